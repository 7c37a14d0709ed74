#pragma once
// A print surface that records what a printout draws, page by page, with
// fixed measures: every character is 6 points wide (7 in bold), a line of
// text 10 points high (12 in bold), its glyphs from 8 points above the
// baseline to 2 below (9.6 and 2.4 in bold), at the size the font is set
// to; a smaller size or a condensed face narrows the characters in
// proportion. A text cut at both sides (drawTextWithin) keeps its cut.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <limits>

#include "transfer/printsurface.h"

struct DrawnItem {
    enum Kind { Text, Line, Fill, Vector } kind = Text;
    int sheet = 0;          // sheets counted from 0
    QString text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // text: x1, y1 = baseline; fill: rect x, y, w, h
    QColor color;
    double penWidth = 1;
    bool bold = false;
    int size = 0;           // text: the size it was drawn at
    int stretch = 100;      // text: per cent of the font's width
    // text: drawn only between these (drawTextWithin)
    double clipLeft = -std::numeric_limits<double>::infinity();
    double clipRight = std::numeric_limits<double>::infinity();
    // A text's width as drawn (6 points a character, 7 in bold, at size
    // `fontSize`).
    double width(int fontSize) const
    {
        return (bold ? 7 : 6) * text.size() * (double(size) / fontSize) * (stretch / 100.0);
    }
    // The box of a text's glyphs (at size `fontSize`), cut as it was drawn:
    // x1..x2, from top to bottom.
    QRectF inkBox(int fontSize) const
    {
        const double scale = double(size) / fontSize;
        const double height = (bold ? 12 : 10) * scale;
        const double left = std::max(x1, clipLeft);
        const double right = std::min(x1 + width(fontSize), clipRight);
        return QRectF(QPointF(left, y1 - 0.8 * height), QPointF(std::max(left, right), y1 + 0.2 * height));
    }
    // A fill's rectangle.
    QRectF rect() const { return QRectF(x1, y1, x2, y2); }
};

class RecordingSurface : public tableprint::PrintSurface {
public:
    RecordingSurface(double w = 500, double h = 200, qint64 first = 1, qint64 last = LLONG_MAX)
        : tableprint::PrintSurface(first, last), m_w(w), m_h(h) {}

    QList<DrawnItem> items;
    QString family;
    int pointSize = 0;
    mutable qint64 measures = 0;   // texts measured

    double width() const override { return m_w; }
    double height() const override { return m_h; }
    void setFontFace(const QString &f, int size) override
    {
        family = f;
        pointSize = size;
        m_size = size;
        m_stretch = 100;
        m_bold = false;
    }
    void setBold(bool b) override { m_bold = b; }
    bool bold() const override { return m_bold; }
    double textHeight() const override { return (m_bold ? 12 : 10) * scale(); }
    double textAscent() const override { return 0.8 * textHeight(); }
    double textWidth(const QString &t) const override
    {
        ++measures;
        return (m_bold ? 7 : 6) * t.size() * scale() * (m_stretch / 100.0);
    }
    double charWidthBound() const override { return (m_bold ? 7 : 6) * scale() * (m_stretch / 100.0); }
    void setTextSize(int size, int stretch = 100) override
    {
        m_size = size;
        m_stretch = stretch;
    }
    int textSize() const override { return m_size; }
    int textStretch() const override { return m_stretch; }
    void setColor(const QColor &c) override { m_color = c; }
    QColor color() const override { return m_color; }
    void setPenWidth(double w) override { m_pen = w; }
    double penWidth() const override { return m_pen; }
    void drawText(double x, double y, const QString &t) override
    {
        drawTextWithin(x, y, t, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    }
    void drawTextWithin(double x, double y, const QString &t, double left, double right) override
    {
        DrawnItem i;
        i.kind = DrawnItem::Text;
        i.text = t;
        i.x1 = x;
        i.y1 = y;
        i.clipLeft = left;
        i.clipRight = right;
        add(i);
    }
    void drawLine(double x1, double y1, double x2, double y2) override
    {
        DrawnItem i;
        i.kind = DrawnItem::Line;
        i.x1 = x1;
        i.y1 = y1;
        i.x2 = x2;
        i.y2 = y2;
        add(i);
    }
    void fillRect(double x, double y, double w, double h, const QColor &colour) override
    {
        DrawnItem i;
        i.color = colour;
        i.kind = DrawnItem::Fill;
        i.x1 = x;
        i.y1 = y;
        i.x2 = w;
        i.y2 = h;
        add(i);
    }
    void drawVector(const QRectF &target, const VectorPaint &) override
    {
        DrawnItem i;
        i.kind = DrawnItem::Vector;
        i.x1 = target.x();
        i.y1 = target.y();
        i.x2 = target.width();
        i.y2 = target.height();
        add(i);
    }

    // The texts drawn, in order (on one sheet, or on all when sheet < 0).
    QStringList texts(int sheet = -1) const
    {
        QStringList out;
        for (const DrawnItem &i : items)
            if (i.kind == DrawnItem::Text && (sheet < 0 || i.sheet == sheet))
                out << i.text;
        return out;
    }
    const DrawnItem *findText(const QString &t, int nth = 0) const
    {
        for (const DrawnItem &i : items)
            if (i.kind == DrawnItem::Text && i.text == t && nth-- == 0)
                return &i;
        return nullptr;
    }
    QList<DrawnItem> ofKind(DrawnItem::Kind k) const
    {
        QList<DrawnItem> out;
        for (const DrawnItem &i : items)
            if (i.kind == k)
                out << i;
        return out;
    }

protected:
    void newSheet() override {}

private:
    void add(DrawnItem i)
    {
        i.sheet = int(sheets()) - 1;
        if (i.kind != DrawnItem::Fill)
            i.color = m_color;
        i.penWidth = m_pen;
        i.bold = m_bold;
        i.size = m_size;
        i.stretch = m_stretch;
        items << i;
    }
    // The measures above hold at the size the font was set to.
    double scale() const { return pointSize > 0 && m_size > 0 ? double(m_size) / pointSize : 1.0; }
    double m_w, m_h;
    bool m_bold = false;
    int m_size = 9;
    int m_stretch = 100;
    QColor m_color = QColor(0, 0, 0);
    double m_pen = 1;
};

// Seen on paper, the fill of each cell of a printed row, whose band begins
// at `top` on `sheet`, cell k running from lefts[k] to lefts[k + 1]: the
// index in g.items of the last fill drawn there that covers the cell from 1
// point inside its left edge to 1 point inside the next (-1 where none
// does). A row may fill several cells at once.
inline QList<qsizetype> cellFills(const RecordingSurface &g, int sheet, double top, const QList<double> &lefts)
{
    QList<qsizetype> out(lefts.size() - 1, -1);
    for (qsizetype i = 0; i < g.items.size(); ++i) {
        const DrawnItem &f = g.items[i];
        if (f.kind != DrawnItem::Fill || f.sheet != sheet || f.y1 != top)
            continue;
        for (qsizetype k = 0; k + 1 < lefts.size(); ++k)
            if (f.x1 <= lefts[k] + 1 + 1e-9 && f.x1 + f.x2 >= lefts[k + 1] + 1 - 1e-9)
                out[k] = i;
    }
    return out;
}

// The first fill drawn on the band that begins at `top`: it shows the
// row's colour.
inline const DrawnItem *firstFillAt(const RecordingSurface &g, double top)
{
    for (const DrawnItem &i : g.items)
        if (i.kind == DrawnItem::Fill && i.y1 == top)
            return &i;
    return nullptr;
}

// What a reader of the sheets sees of a printed table: the faults found in
// what `g` recorded, one text each (none: no fault), where `right` is the
// table's right edge:
//  - a fill that does not cover, from top to bottom, the glyphs of a text
//    whose baseline lies within it (a text running on into the next cell
//    would show above or below that cell's fill);
//  - a text that shows past the table's right edge, a fill or a rule
//    reaching past its border (a rule of 2 points centred on it);
//  - two texts that show over each other, where no fill drawn after the
//    one hides it.
inline QStringList tableFaults(const RecordingSurface &g, double right)
{
    constexpr double eps = 1e-6;
    const int size = g.pointSize > 0 ? g.pointSize : 9;
    QStringList faults;
    const QList<DrawnItem> &items = g.items;
    // What shows of each text: its glyphs as cut, less what the fills drawn
    // later over their whole height cover (one piece or more).
    QList<QList<QRectF>> shown(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].kind != DrawnItem::Text)
            continue;
        QList<QRectF> pieces{items[i].inkBox(size)};
        for (qsizetype j = i + 1; j < items.size(); ++j) {
            const DrawnItem &f = items[j];
            if (f.kind != DrawnItem::Fill || f.sheet != items[i].sheet)
                continue;
            const QRectF fill = f.rect();
            QList<QRectF> left;
            for (const QRectF &r : pieces) {
                if (fill.top() > r.top() + eps || fill.bottom() < r.bottom() - eps || fill.right() <= r.left()
                    || fill.left() >= r.right()) {
                    left << r;
                    continue;
                }
                if (fill.left() > r.left() + eps)
                    left << QRectF(QPointF(r.left(), r.top()), QPointF(fill.left(), r.bottom()));
                if (fill.right() < r.right() - eps)
                    left << QRectF(QPointF(fill.right(), r.top()), QPointF(r.right(), r.bottom()));
            }
            pieces = left;
        }
        for (const QRectF &r : pieces)
            if (r.width() > eps)
                shown[i] << r;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const DrawnItem &d = items[i];
        switch (d.kind) {
        case DrawnItem::Fill: {
            const QRectF fill = d.rect();
            if (fill.right() > right + 1 + eps)
                faults << QStringLiteral("a fill reaches %1, past the table's edge %2").arg(fill.right()).arg(right);
            for (const DrawnItem &t : items) {
                if (t.kind != DrawnItem::Text || t.sheet != d.sheet || !(t.y1 > fill.top() && t.y1 < fill.bottom()))
                    continue;
                const QRectF ink = t.inkBox(size);
                if (fill.top() > ink.top() + eps || fill.bottom() < ink.bottom() - eps)
                    faults << QStringLiteral("the fill from %1 to %2 leaves out glyphs of \"%3\" (%4 to %5)")
                                  .arg(fill.top()).arg(fill.bottom()).arg(t.text).arg(ink.top()).arg(ink.bottom());
            }
            break;
        }
        case DrawnItem::Line:
            if (std::max(d.x1, d.x2) > right + eps)
                faults << QStringLiteral("a rule reaches %1, past the table's edge %2").arg(std::max(d.x1, d.x2)).arg(right);
            break;
        case DrawnItem::Text:
            for (const QRectF &piece : shown[i]) {
                if (piece.right() > right + eps)
                    faults << QStringLiteral("\"%1\" shows up to %2, past the table's edge %3")
                                  .arg(d.text).arg(piece.right()).arg(right);
                for (qsizetype j = i + 1; j < items.size(); ++j) {
                    if (items[j].kind != DrawnItem::Text || items[j].sheet != d.sheet)
                        continue;
                    for (const QRectF &other : shown[j]) {
                        const QRectF both = piece.intersected(other);
                        if (both.width() > eps && both.height() > eps)
                            faults << QStringLiteral("\"%1\" and \"%2\" show over each other")
                                          .arg(d.text, items[j].text);
                    }
                }
            }
            break;
        case DrawnItem::Vector:
            break;
        }
    }
    return faults;
}
