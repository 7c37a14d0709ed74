#pragma once
// The program's pictures, one operation per picture. Each loads its resource on
// first use and keeps it once loaded; a missing picture gives a null QPixmap
// (and is looked for again at the next call).

#include <QPixmap>

namespace Images {

QPixmap ZQVInfo2();      // About window background, 400 x 300
QPixmap poignee();       // splitter bar background, tiles horizontally (height 10)
QPixmap FlecheGauche();  // "previous" search button icon, fits 26 x 19
QPixmap FlecheDroite();  // "next" search button icon, fits 26 x 19
QPixmap Piggy_small();   // ledger window decoration, 55 x 45
QPixmap RepereDate();    // today-mark sample in the Preferences window, 130 x 39

// The resource path of a picture by its operation's name (e.g. "poignee").
QString resourcePath(const QString &name);

} // namespace Images
