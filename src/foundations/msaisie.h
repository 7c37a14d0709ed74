#pragma once
// Catalogue module mSaisie.
// Texts of the entry windows (operations, monthly and annual automatic
// operations), the titles of the lists of automatic operations, and the date
// and amount words that the statistics, budget and preferences borrow.
//
// Every text is a function of the namespace that returns the text for its key
// "mSaisie.<name>" (see catalogue.h); the English defaults are listed once,
// below, character for character (TAB is \t, CR is \r).

#include "foundations/catalogue.h"

#include <QString>

// clang-format off
#define QF_MSAISIE_TEXTS(X) \
    X(efJour, "Day") \
    X(efMois, "Month") \
    X(efAnnee, "Year") \
    X(efNcheque, "Bank Check") \
    X(efDebit, "Debit") \
    X(efCredit, "Credit") \
    X(bEcritureOpeAuto, "Writing monthly auto operations") \
    X(HelpAnnee, "Click on the arrows or scroll up / down to increase or decrease.") \
    X(HelpMenuType, "Select the item that you want. If You want to add,  del or modify some items, choose \"Preferences\" in menu application.") \
    X(helpMenuLibelle, "Select the item that you want or enter directly in top field. If You want to add, del or modify some items, choose \"Preferences\" in menu application.") \
    X(helpFieldCheque, "Number of next bank check") \
    X(HelpFieldLibelle, "Enter your comment or select the item that you want in menu below.") \
    X(helpMenuCategorie, "Select the item that you want. If You want to add,  del or modify some items, choose \"Preferences\" in menu application.") \
    X(helpFieldDebit, "Enter here the debit value.") \
    X(helpFieldCredit, "Enter here the credit value.") \
    X(HelpOpMens, "The monthly and annual automatic operations will add. Only operation correspondent with select month will write. \rTo edit automatic operations, see the item \"Auto. Monthly/Annual Operations\" in menu \"Options\". It is possible to activate the button by maintaining the key \"Option\" or \"Alt\" inserted.") \
    X(TitreWAutoMois, "Montly automatic operations") \
    X(TitreWAutoAnnee, "Yearly automatic operations") \
    X(TitreSaisieOpMensuelles, "Seizure / Modif montly automatic operations") \
    X(TitreSaisieOpAnnuelles, "Seizure / modif. Yearly automatic operation") \
    X(emettreson, "Play a beep when is writing.") \
    X(HelpcbBeep, "You will warn by a beep when this operation will write.") \
    X(efPointage, "Pointing") \
    X(efM1, "J") \
    X(TitreSaisieOp, "Seizure / Modification") \
    X(Aujourdhui, "Today") \
    X(HelpJour, "Click on the arrows or scroll up / down to increase or decrease.") \
    X(HelpMois, "Click on the arrows or scroll up / down to increase or decrease.")
// clang-format on

namespace mSaisie {
QF_MSAISIE_TEXTS(QF_CATALOGUE_DECLARE_TEXT)
} // namespace mSaisie
