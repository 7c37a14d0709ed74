#pragma once
// Catalogue module Document: the texts of the account document itself.
//
// Every text is a function of the namespace that returns the text for its key
// "Document.<name>" (see foundations/catalogue.h).

#include "foundations/catalogue.h"

#include <QString>

// clang-format off
#define QF_DOCUMENT_TEXTS(X) \
    X(efDocumentIllisible, "This account file cannot be read: it is damaged or incomplete.") \
    X(efDocumentNonLu, "This account file cannot be read.") \
    X(efDocumentRecovered, "This account file is damaged or incomplete: what could be read is shown in a new untitled account. The file itself is left as it is; use Save As to keep the account elsewhere.")
// clang-format on

namespace Document {
QF_DOCUMENT_TEXTS(QF_CATALOGUE_DECLARE_TEXT)
} // namespace Document
