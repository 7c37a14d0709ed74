/*
 * Defines each mFenetre1 text function from the list in the header.
 */
#include "foundations/mfenetre1.h"

#define QF_MFENETRE1_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(mFenetre1, name, text)

namespace mFenetre1 {
QF_MFENETRE1_TEXTS(QF_MFENETRE1_DEFINE)
} // namespace mFenetre1
