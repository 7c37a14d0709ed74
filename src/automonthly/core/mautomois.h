#pragma once
// Catalogue module mAutoMois: the messages of the monthly automatic
// operations that the other modules have no text for. Each text is a
// function returning the text for its key "mAutoMois.<name>" (catalogue.h).

#include "foundations/catalogue.h"

#include <QString>

// clang-format off
#define QF_MAUTOMOIS_TEXTS(X) \
    X(efOperationDisparue, "This monthly automatic operation no longer exists: it was not modified.") \
    X(efCompteDisparu, "The account of this monthly automatic operation is no longer shown: nothing was written.") \
    X(efCollageRefuse, "Some pasted lines were not added: their day or their amount is not correct.")
// clang-format on

namespace mAutoMois {
QF_MAUTOMOIS_TEXTS(QF_CATALOGUE_DECLARE_TEXT)
} // namespace mAutoMois
