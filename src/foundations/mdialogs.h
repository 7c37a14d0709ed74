#pragma once
// Catalogue module mDialogs.
// Texts of the dialogs and secondary windows: confirmation sheets, the sheet
// that offers to write automatic operations, the About window, statistics,
// statistics detail, budget, the lists of automatic operations, the ledger's
// search field and the Preferences window.
//
// Every text is a function of the namespace that returns the text for its key
// "mDialogs.<name>" (see catalogue.h); the English defaults are listed once,
// below, character for character (TAB is \t, CR is \r).

#include "foundations/catalogue.h"

#include <QString>

// clang-format off
#define QF_MDIALOGS_TEXTS(X) \
    /* Confirmation and question sheets */ \
    X(efEnregistrerModif, "Record modifications before closing ?") \
    X(bNePasEnregistrer, "Don't record") \
    X(bEnregistrer, "Record") \
    X(bAnnuler, "Cancel") \
    X(TitreSuppressionOperation, "Delete Operation") \
    X(efVoulezVousSupprimer, "Do you want to delete operation(s) ?") \
    X(bSupprimerDg, "Delete") \
    X(EcrireAutos, "Would you want to write auto operations to ?") \
    /* Ledger search and lists of automatic operations */ \
    X(efRechercher, "Search") \
    X(efenteteOpAutoMois, " \tDate\tType\tDescription\tCategory \tDebit\tCredit\tBalance") \
    X(efenteteOpAutoAnnuelles, " \tDate\tType\tDescription\t Category\tDebit\tCredit\tAnnual Total") \
    X(efenteteOpAutoAnRecap, " \tJan\tFeb\tMar\tApr\tMay\tJun\tJui\tAug\tSep\tOct\tNov\tDec\tTotal") \
    /* Statistics, statistics detail and budget */ \
    X(TitreStatistiques, "Statistics") \
    X(efDebut, "Beginning") \
    X(efFin, "End") \
    X(AutresCodes, "• Another Codes ---------------------------------------------------------") \
    X(Total, "••Total . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .") \
    X(TitreDetailStat, "Statistics detail") \
    X(efenteteDetailStat, "P\tDate\tType\tDescription\tDebit\tCredit\tAccumulation") \
    X(efTotal12mois, "Total over the last 12 months") \
    X(bValidationModif, "Validate modif.") \
    /* About window */ \
    X(efProposDesc, "Software to manage your banking account.") \
    X(efAuteur, "Author") \
    X(efEcritiMac, "Written in C++ with the Qt toolkit.") \
    X(efTraducteur, " ") \
    /* Preferences: title and tabs */ \
    X(efPreferences, "Preferences") \
    X(efNatures, "Type") \
    X(efCategories, "Category") \
    X(efLibelles, "Description") \
    X(efDivers, "Miscellaneous") \
    X(efSonorisation, "Sounding") \
    /* Preferences: types, categories and descriptions */ \
    X(bCreer, "Create") \
    X(helpBcreerNature, "Enter a new type of expense, and click here.") \
    X(HelpBCreerCat, "Enter a new type of category, and click here.") \
    X(helpBcreerLibelle, "Enter a new description and validate by click here.") \
    X(helpBvalidation, "Validate the modification of selected line.") \
    X(helpbsupprimerPrefs, "Let to delete the selected line.") \
    X(bAjoutNatureCheque, "Add type «\u00A0Cheque\u00A0»") \
    X(helpBAjoutChequeNature, "Adds the \"Check\" expense nature, with serial number management.") \
    X(efEnteteLibellesPrefs, "Description\tCategory\tType\tDebit\tCredit\t\t") \
    /* Preferences: colours */ \
    X(efCouleurLignesCredits, "Color of credit lines") \
    X(ChoisirCouleurCredit, "Choose the color of credit lines") \
    X(efCouleurLignesDebits, "Color of debit lines") \
    X(ChoisirCouleurDebit, "Choose the color of debit lines") \
    X(efCouleurSoldeNegatif, "negative balance color") \
    X(ChoisirCouleurSoldeNegatif, "Choose the color of negative balances") \
    X(efCouleurSoldePositif, "Positive balance color") \
    X(ChoisirCouleurSoldePositif, "Choose the color of positive or null balances") \
    X(efCouleurLignesPaires, "Color of lines paire") \
    X(ChoisirCouleurPaires, "Choose the color of paire lines") \
    X(efCouleurLignesPointees, "Color of lines pointed") \
    X(ChoisirCouleurPointees, "Choose the color of pointed lines") \
    X(HelpSelectCouleur, "Click to open the color dialog.") \
    /* Preferences: options and list position */ \
    X(CbPrintColor, "Don't print the background colors") \
    X(helpNoPrintColorLines, "The color attributed to lines will not print") \
    X(CbLignesHoriNom, "Adds horizontal lines to separate operations.") \
    X(helpLignesHorizontales, "Operations are separate by lines.") \
    X(CbLignesVertiNom, "Adds vertical lines to separate columns.") \
    X(helpLignesVerticales, "Columns are separate by lines.") \
    X(CbRepDateJour, "Displays a mark on the line corresponding to today's date.") \
    X(helpCbRepereDateJour, "Allows you to visually locate the line closest to the current date in the list of operations.") \
    X(gbPositionListe, "Position of operations list when the window open.") \
    X(rbDebutListeNom, "Start of list") \
    X(HelpDebutListe, "When you open account, Quillfen posting the first operation on a list.") \
    X(rbFinListeNom, "End of list") \
    X(HelpFinListe, "When you open account, Quillfen posting the end of operations list.") \
    X(rbNonPointeeNom, "First operation not pointing") \
    X(HelpNonPointee, "When you open account, Quillfen posting the first operation not pointing.") \
    X(rbDateJourNom, "Current date") \
    X(HelpDateJour, "When you open account, the list of the operations will be positioned at the current date.") \
    X(cbProposeDateJour, "Put the daytime date when the data entry window open.") \
    X(helpProposerDateJour, "At the open window of enter.\rIf deactivate, the date will be the last use.\rIf activate, the date will be today's date.") \
    X(cbSauvegardeAuto, "Automatic save every 30 seconds.") \
    X(helpSauvegardeAuto, "Save automatiquely in file.") \
    /* Preferences: sounds */ \
    X(efValidSaisie, "Validation of data entry") \
    X(efOpenSaisie, "Open data entry window") \
    X(efModifOpe, "Modification of operation") \
    X(efSupOpe, "Delete of operation") \
    X(efAlerte, "Error and alert") \
    X(efMusiqueIntroNom, "Played when you open Quillfen") \
    X(bChoisir, "Select") \
    X(efTitreSelectSon, "Select the .mp3 file to play")
// clang-format on

namespace mDialogs {
QF_MDIALOGS_TEXTS(QF_CATALOGUE_DECLARE_TEXT)
} // namespace mDialogs
