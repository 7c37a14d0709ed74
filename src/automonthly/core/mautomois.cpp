/*
 * Defines each mAutoMois text from the QF_MAUTOMOIS_TEXTS list and, during static initialisation,
 * registers a table of the same entries with the catalogue.
 */
#include "automonthly/core/mautomois.h"

#define QF_MAUTOMOIS_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(mAutoMois, name, text)

namespace mAutoMois {
QF_MAUTOMOIS_TEXTS(QF_MAUTOMOIS_DEFINE)
} // namespace mAutoMois

#define QF_MAUTOMOIS_ROW(name, text) QF_CATALOGUE_ENTRY(mAutoMois, name, text)
static const CatalogueEntry kMAutoMoisTable[] = {QF_MAUTOMOIS_TEXTS(QF_MAUTOMOIS_ROW)};
static const bool kMAutoMoisRegistered = catalogue::registerTable(kMAutoMoisTable);
