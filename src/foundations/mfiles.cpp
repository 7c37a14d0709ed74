/*
 * Defines each Files text and registers the module's table of keys and texts with the catalogue
 * during static initialization.
 */
#include "foundations/mfiles.h"

#define QF_FILES_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(Files, name, text)

namespace Files {
QF_FILES_TEXTS(QF_FILES_DEFINE)
} // namespace Files

#define QF_FILES_ROW(name, text) QF_CATALOGUE_ENTRY(Files, name, text)
static const CatalogueEntry kFilesTable[] = {QF_FILES_TEXTS(QF_FILES_ROW)};
static const bool kFilesRegistered = catalogue::registerTable(kFilesTable);
