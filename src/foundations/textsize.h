#pragma once
// The one translation of the text sizes the window layouts give: a layout's
// size is in the unit of its frames, so a size of 12 is 12 pixels, which the
// frames the layouts give such a text hold. Size 0 is the system's size.

#include <QFont>

namespace textsize {

int layoutPixelSize(int size);
// `base` at the layout's text size `size` (unchanged for 0).
QFont layoutFont(QFont base, int size);

} // namespace textsize
