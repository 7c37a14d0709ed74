#pragma once
// Texts of the import and export of operations (catalogue module mTransfer).

#include "foundations/catalogue.h"

#include <QString>

// clang-format off
#define QF_MTRANSFER_TEXTS(X) \
    X(efPasTexte, "This file is not a text file of operations: nothing was imported.") \
    X(efEcritureImpossible, "The file could not be written. Nothing was changed on the disk.") \
    X(efLectureImpossible, "The file could not be read.") \
    X(efImpressionImpossible, "The printout could not be started.")
// clang-format on

namespace mTransfer {
QF_MTRANSFER_TEXTS(QF_CATALOGUE_DECLARE_TEXT)
} // namespace mTransfer
