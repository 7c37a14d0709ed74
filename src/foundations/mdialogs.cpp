/*
 * Defines each mDialogs text function from the list in the header.
 */
#include "foundations/mdialogs.h"

#define QF_MDIALOGS_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(mDialogs, name, text)

namespace mDialogs {
QF_MDIALOGS_TEXTS(QF_MDIALOGS_DEFINE)
} // namespace mDialogs
