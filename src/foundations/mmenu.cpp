/*
 * Defines the function for each menu text listed in the header.
 */
#include "foundations/mmenu.h"

#define QF_MMENU_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(mMenu, name, text)

namespace mMenu {
QF_MMENU_TEXTS(QF_MMENU_DEFINE)
} // namespace mMenu
