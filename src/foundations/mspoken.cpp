/*
 * Defines each Spoken text and registers the module's table of keys and texts with the catalogue
 * when the program's statics are initialized.
 */
#include "foundations/mspoken.h"

#define QF_SPOKEN_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(Spoken, name, text)

namespace Spoken {
QF_SPOKEN_TEXTS(QF_SPOKEN_DEFINE)
} // namespace Spoken

#define QF_SPOKEN_ROW(name, text) QF_CATALOGUE_ENTRY(Spoken, name, text)
static const CatalogueEntry kSpokenTable[] = {QF_SPOKEN_TEXTS(QF_SPOKEN_ROW)};
static const bool kSpokenRegistered = catalogue::registerTable(kSpokenTable);
