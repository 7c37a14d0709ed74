/*
 * Defines the Document catalogue texts from the QF_DOCUMENT_TEXTS list and registers them with the
 * catalogue during static initialisation, through one table.
 */
#include "document/mdocument.h"

#define QF_DOCUMENT_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(Document, name, text)

namespace Document {
QF_DOCUMENT_TEXTS(QF_DOCUMENT_DEFINE)
} // namespace Document

#define QF_DOCUMENT_ROW(name, text) QF_CATALOGUE_ENTRY(Document, name, text)
static const CatalogueEntry kDocumentTable[] = {QF_DOCUMENT_TEXTS(QF_DOCUMENT_ROW)};
static const bool kDocumentRegistered = catalogue::registerTable(kDocumentTable);
