#pragma once
// Catalogue module mMenu.
// Texts of the menus: titles and items of the menu bar, the modify, copy and
// paste items of the list context menus, and the titles of the open and save
// dialogs.
//
// Every text is a function of the namespace that returns the text for its key
// "mMenu.<name>" (see catalogue.h); the English defaults are listed once,
// below, character for character (TAB is \t, CR is \r).

#include "foundations/catalogue.h"

#include <QString>

// clang-format off
#define QF_MMENU_TEXTS(X) \
    X(mFichier, "File") \
    X(mOuvrir, "Open...") \
    X(mImporter, "Import...") \
    X(mExporter, "Export...") \
    X(mSauvegarder, "Save") \
    X(mSauvegarderSous, "Save As...") \
    X(mImprimer, "Print...") \
    X(mQuitter, "Quit") \
    X(mApropos, "About Quillfen...") \
    X(mEdition, "Edit") \
    X(mAnnuler, "Undo") \
    X(mCouper, "Cut") \
    X(mCopier, "Copie") \
    X(mColler, "Paste") \
    X(mEffacer, "Delete") \
    X(mCalcul, "Calculation") \
    X(mSoldeBanque, "Bank balance") \
    X(mSoldeProgressif, "Progressive balance") \
    X(mStatistiques, "Statistics") \
    X(mOptions, "Options") \
    X(mOperationsAutoMensuelles, "Monthly Auto Operations") \
    X(mOperationsAutoAnnuelles, "Annual Auto Operations") \
    X(mPreferences, "Preferences...") \
    X(mNouveau, "New") \
    X(mImprimerSelect, "Print the selection...") \
    X(mFermer, "Close") \
    X(mFormatImpression, "Print setup...") \
    X(mModifier, "Modify") \
    X(mExporterSelect, "Export the selection...") \
    X(mBudget, "Budget")
// clang-format on

namespace mMenu {
QF_MMENU_TEXTS(QF_CATALOGUE_DECLARE_TEXT)
} // namespace mMenu
