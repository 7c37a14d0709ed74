#pragma once
// How the windows' texts look, the same in every window: the text sizes the
// window layouts give, and the tooltips.

#include <QFont>
#include <QString>

#include "foundations/textsize.h"

class QWidget;

namespace shell {

// A layout's text size is in the unit of its frames: a size of 12 is 12
// pixels, which the frames the layouts give such a text hold. Size 0 is the
// system's size, left as it is (foundations/textsize.h).
using textsize::layoutFont;
using textsize::layoutPixelSize;
// Gives `widget` its own font at the layout's text size `size`.
void setLayoutFontSize(QWidget *widget, int size);

// Width at which a tooltip's lines wrap.
constexpr int kToolTipWidth = 400;
// A tooltip's text as rich text that wraps at kToolTipWidth (its own line
// breaks kept); a text already in rich text is returned as it is.
QString wrappedToolTip(const QString &text);
// From now on every tooltip the program shows wraps at kToolTipWidth; the
// texts the widgets hold stay as they were set. Installed once per run.
void wrapLongToolTips();

} // namespace shell
