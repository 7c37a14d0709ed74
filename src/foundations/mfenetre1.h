#pragma once
// Catalogue module mFenetre1.
// Texts of the ledger window, and those that other windows share with it:
// the buttons of the lists of automatic operations, the delete buttons of the
// preferences, the tabs and headings of the statistics, the headings, title and
// chart series of the budget, and the About window's title.
//
// Every text is a function of the namespace that returns the text for its key
// "mFenetre1.<name>" (see catalogue.h); the English defaults are listed once,
// below, character for character (TAB is \t, CR is \r).

#include "foundations/catalogue.h"

#include <QString>

// clang-format off
#define QF_MFENETRE1_TEXTS(X) \
    X(soldebanque, "Bank balance") \
    X(SoldeInit, "Init. balance") \
    X(efListeOperations, "Operations list") \
    X(bSaisie, "Add") \
    X(bModifNom, "Modif.") \
    X(bSupprimer, "Delete") \
    X(bPointage, "Pointing") \
    X(efentete, "P\tDate\ttype\tDescription\tCategory\tDebit\tCredit\tProgressive Balance") \
    X(helpSoldeBanque, "Quillfen comput the balance by added only the pointed operations. That you let to compare this amount with your bank balance. If you observe a gap, it's on erreur somewhere, it's your challenge to find her.") \
    X(helpBSaisie, "Added a window to enter new operations.") \
    X(helpbModif, "Let edition of selected operation") \
    X(helpbSupprimer, "Let to delete a selected operation(s).") \
    X(helpbPointage, "Point the operation by adding a cross in start of the line. The bank balance is calculate by adding only the pointed operations. That let to compare the amount calculate by your bank and the amount calculate by Quillfen.") \
    X(HelpSoldeInit, "Balance before you enter a first operation. To edit just double click") \
    X(bPrint, "Print") \
    X(bPrintSelection, "Print the selection") \
    X(HelpbPrint, "Print the entirely file or some selected lines") \
    X(bDePointage, "Del. Pointing") \
    X(Budget, "Budget") \
    X(efentetebudget, "Category\tMontly\tYearly") \
    X(Tabcategorie, "Category") \
    X(TabType, "Type") \
    X(efEnteteStat, "Category\tReal Debit\tReal Credit\tBudgeted Debit\tBudgeted Credit") \
    X(efEnteteStatType, "Type\tNumber\tDebit\tCredit") \
    X(objectif, "Objective") \
    X(BilanMensuel, "Monthly balance (Debit-Credit)") \
    X(MoyenneProgressive, "Progressive average") \
    X(bTotalMensuel, "Monthly total : ") \
    X(HelpTableauStatistiques, "Find") \
    X(Titleapropos, "About Quillfen") \
    X(TabDescription, "Description") \
    X(efEnteteStatDescription, "Description\tNumber\tDebit\tCredit")
// clang-format on

namespace mFenetre1 {
QF_MFENETRE1_TEXTS(QF_CATALOGUE_DECLARE_TEXT)
} // namespace mFenetre1
