/*
 * Gives a layout's text size as pixels unchanged; size 0 keeps the font's own size.
 */
#include "foundations/textsize.h"

namespace textsize {

int layoutPixelSize(int size) { return size; }

QFont layoutFont(QFont base, int size)
{
    if (size > 0)
        base.setPixelSize(layoutPixelSize(size));
    return base;
}

} // namespace textsize
