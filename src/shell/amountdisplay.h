#pragma once
// Amounts shown so that they cannot be misread: list cells aligned on the
// decimal separator, and amount fields that never hide a sign or a leading
// digit. A text too wide for its room is shown whole in a smaller font,
// never cut into another number.

#include <QFont>
#include <QRect>
#include <QString>

class QLineEdit;
class QPainter;

namespace shell {

// The smallest pixel size an amount is stepped down to.
constexpr int kSmallestAmountPixels = 7;
// Room kept between an amount and the edges of its cell.
constexpr int kAmountMargin = 2;

// The pixel size `font` draws at.
int pixelSizeOf(const QFont &font);

// Where an amount is drawn in a list cell whose amounts are aligned on their
// decimal separator: the separator's left edge stands `offset` pixels from
// the cell's right edge (a negative offset is to its left), so that every
// row's separator is in one vertical line. An amount whose integer part does
// not fit at the left of that line moves right; one that does not fit the
// cell at all is drawn in a smaller font; when even the smallest does not
// hold it, `text` is a row of "#" filling the cell.
struct AmountPlacement {
    QFont font;
    QString text;
    int left = 0;   // x of the text's left edge
};
AmountPlacement placeAmount(const QRect &cell, const QString &text, const QFont &font, int offset);

// Draws `text` in `cell` as placeAmount places it, in the painter's pen.
void drawAmount(QPainter &painter, const QRect &cell, const QString &text, const QFont &font,
                int offset);

// Keeps the whole text of an amount field in view: when its text is wider
// than the field's room, the field's font steps down until it fits; when
// even the smallest size is too wide, the field shows the text's start (its
// sign and leading digits) unless the user is typing in it. The field's font when this is called is the one
// it comes back to.
void keepAmountWhole(QLineEdit *field);
// The width the field's text has for itself (inside its frame and margins).
int textRoom(const QLineEdit *field);

} // namespace shell
