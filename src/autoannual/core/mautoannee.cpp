/*
 * Expands the text list twice: once into this namespace's text functions, and once into a table
 * registered with the catalogue during static initialization.
 */
#include "autoannual/core/mautoannee.h"

#define QF_MAUTOANNEE_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(mAutoAnnee, name, text)

namespace mAutoAnnee {
QF_MAUTOANNEE_TEXTS(QF_MAUTOANNEE_DEFINE)
} // namespace mAutoAnnee

#define QF_MAUTOANNEE_ROW(name, text) QF_CATALOGUE_ENTRY(mAutoAnnee, name, text)
static const CatalogueEntry kMAutoAnneeTable[] = {QF_MAUTOANNEE_TEXTS(QF_MAUTOANNEE_ROW)};
static const bool kMAutoAnneeRegistered = catalogue::registerTable(kMAutoAnneeTable);
