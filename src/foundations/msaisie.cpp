/*
 * Defines the function for each entry-window text listed in the header.
 */
#include "foundations/msaisie.h"

#define QF_MSAISIE_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(mSaisie, name, text)

namespace mSaisie {
QF_MSAISIE_TEXTS(QF_MSAISIE_DEFINE)
} // namespace mSaisie
