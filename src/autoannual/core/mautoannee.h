#pragma once
// Catalogue module mAutoAnnee: the texts of the annual automatic operations
// that the other modules do not hold.
//
// Every text is a function of the namespace that returns the text for its key
// "mAutoAnnee.<name>" (see catalogue.h).
#include "foundations/catalogue.h"
#include <QString>
// clang-format off
#define QF_MAUTOANNEE_TEXTS(X) \
    X(OperationDisparue, "This operation no longer exists in its account: it was deleted or the list was loaded again.") \
    X(CompteDisparu, "The account of this operation is no longer shown in the list of annual operations.")
// clang-format on
namespace mAutoAnnee {
QF_MAUTOANNEE_TEXTS(QF_CATALOGUE_DECLARE_TEXT)
} // namespace mAutoAnnee
