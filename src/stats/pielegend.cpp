#include "stats/pielegend.h"

#include "shell/amountdisplay.h"
#include "shell/textfit.h"

#include <QChart>
#include <QPieSeries>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <utility>

namespace {

// Room kept between the pie and its legend; the share of its square the
// pie fills (the rest is for the label of the slice under the pointer).
constexpr qreal kGap = 6;
constexpr qreal kPieFill = 0.9;
// The pie is at least this share of the smaller side of its area before
// the legend's font gets smaller.
constexpr qreal kPieShare = 0.7;

struct Candidate {
    bool below = true;
    int columns = 1;
    qreal pie = 0;
    QFont font;
    qreal lineHeight = 0;
    qreal columnWidth = 0;
};

} // namespace

PieLegend::Layout PieLegend::layOut(const QRectF &area, const QList<Entry> &entries, const QFont &font)
{
    Layout out;
    out.font = font;
    const qreal side = std::max<qreal>(0, std::min(area.width(), area.height()));
    if (entries.isEmpty()) {
        out.plot = QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        return out;
    }
    const int n = int(entries.size());
    const int largest = shell::pixelSizeOf(font);
    std::optional<Candidate> chosen;
    Candidate biggestPie;
    for (int pixels = largest; pixels >= shell::kReadableTextPixels; --pixels) {
        QFont f = font;
        f.setPixelSize(pixels);
        const QFontMetricsF fm(f);
        const qreal lineHeight = std::ceil(fm.height()) + 2;
        const qreal box = std::ceil(fm.height() * 0.8);
        qreal widest = 0;
        for (const Entry &e : entries)
            widest = std::max(widest, std::ceil(fm.horizontalAdvance(e.name)));
        const qreal entryWidth = box + 4 + widest + 4;
        std::optional<Candidate> best;
        for (bool below : {true, false}) {
            Candidate c;
            c.below = below;
            c.font = f;
            c.lineHeight = lineHeight;
            c.columnWidth = entryWidth;
            if (below) {
                // As many columns as fit across: the fewest rows.
                c.columns = std::clamp(int(area.width() / entryWidth), 1, n);
                const int rows = (n + c.columns - 1) / c.columns;
                c.pie = std::min(area.width(), area.height() - rows * lineHeight - kGap);
                if (entryWidth > area.width())
                    c.pie = -1;   // even one column is too narrow
            } else {
                // As few columns as the height holds: the widest pie.
                const int rowsThatFit = int(area.height() / lineHeight);
                if (rowsThatFit < 1)
                    continue;
                c.columns = (n + rowsThatFit - 1) / rowsThatFit;
                c.pie = std::min(area.height(), area.width() - c.columns * entryWidth - kGap);
            }
            if (c.pie > biggestPie.pie)
                biggestPie = c;
            if (!best || c.pie > best->pie)
                best = c;
        }
        if (best && best->pie >= kPieShare * side) {
            chosen = best;
            break;
        }
    }
    Candidate c = chosen ? *chosen : biggestPie;
    if (c.pie <= 0) {
        // Nothing fits whole: one column under the pie, the smallest font,
        // the names elided to the width there is.
        c = Candidate();
        c.font = font;
        c.font.setPixelSize(shell::kReadableTextPixels);
        c.lineHeight = std::ceil(QFontMetricsF(c.font).height()) + 2;
        c.columnWidth = area.width();
        c.columns = 1;
        c.pie = std::max<qreal>(0, std::min(area.width(), area.height() - n * c.lineHeight - kGap));
    }
    out.font = c.font;
    const QFontMetricsF fm(c.font);
    const qreal box = std::ceil(fm.height() * 0.8);
    const int rows = (n + c.columns - 1) / c.columns;
    const qreal pie = std::max<qreal>(0, c.pie);
    QRectF legend;
    if (c.below) {
        const qreal width = std::min(area.width(), c.columns * c.columnWidth);
        const qreal height = rows * c.lineHeight;
        const qreal top = area.top() + pie + kGap + std::max<qreal>(0, (area.height() - pie - kGap - height) / 2);
        legend = QRectF(area.center().x() - width / 2, std::min(top, area.bottom() - height), width, height);
        const qreal pieTop = area.top() + std::max<qreal>(0, (legend.top() - kGap - area.top() - pie) / 2);
        out.plot = QRectF(area.center().x() - pie / 2, pieTop, pie, pie);
    } else {
        const qreal width = c.columns * c.columnWidth;
        const qreal height = std::min<qreal>(rows, n) * c.lineHeight;
        const qreal left = area.right() - width;
        legend = QRectF(left, area.center().y() - height / 2, width, height);
        const qreal pieLeft = area.left() + std::max<qreal>(0, (left - kGap - area.left() - pie) / 2);
        out.plot = QRectF(pieLeft, area.center().y() - pie / 2, pie, pie);
    }
    const qreal textRoom = std::max<qreal>(0, std::min(c.columnWidth, legend.width()) - box - 8);
    for (int i = 0; i < n; ++i) {
        // Down the first column, then the next.
        const int column = i / rows;
        const int row = i % rows;
        const QPointF at(legend.left() + column * c.columnWidth, legend.top() + row * c.lineHeight);
        Line line;
        line.box = QRectF(at.x() + 2, at.y() + (c.lineHeight - box) / 2, box, box);
        line.text = QRectF(line.box.right() + 4, at.y(), textRoom + 2, c.lineHeight);
        line.name = fm.horizontalAdvance(entries.at(i).name) <= textRoom + 1
                        ? entries.at(i).name
                        : fm.elidedText(entries.at(i).name, Qt::ElideRight, textRoom);
        out.lines << line;
    }
    return out;
}

PieLegend::PieLegend(QChart *chart, const QFont &font) : QGraphicsItem(chart), m_chart(chart), m_font(font)
{
    setZValue(10);
    // The plot area is the chart less its margins and title (its own
    // legend is hidden): the pie and this legend share it. Without the
    // memory for a new layout, the legend keeps the one it has: the lack
    // of memory does not go into the chart's signal.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] {
        try {
            relayout();
        } catch (const std::bad_alloc &) {
        }
    });
}

PieLegend::Layout PieLegend::layoutOf(const QList<Entry> &entries) const
{
    return layOut(m_chart->plotArea(), entries, m_font);
}

void PieLegend::setEntries(const QList<Entry> &entries) { setEntries(entries, layoutOf(entries)); }

void PieLegend::setEntries(const QList<Entry> &entries, Layout layout)
{
    m_entries = entries;
    place(std::move(layout));
}

void PieLegend::relayout() { place(layoutOf(m_entries)); }

void PieLegend::place(Layout layout)
{
    prepareGeometryChange();
    m_layout = std::move(layout);
    // The series draws its pie in the plot area, centred where its
    // positions say and as large as its size says of the area's smaller side.
    const QRectF area = m_chart->plotArea();
    const qreal side = std::min(area.width(), area.height());
    if (side > 0) {
        const QList<QAbstractSeries *> series = m_chart->series();
        for (QAbstractSeries *s : series) {
            auto *pie = qobject_cast<QPieSeries *>(s);
            if (!pie)
                continue;
            pie->setPieSize(std::clamp(kPieFill * m_layout.plot.width() / side, 0.0, 1.0));
            pie->setHorizontalPosition(std::clamp((m_layout.plot.center().x() - area.left()) / area.width(), 0.0, 1.0));
            pie->setVerticalPosition(std::clamp((m_layout.plot.center().y() - area.top()) / area.height(), 0.0, 1.0));
        }
    }
    QGraphicsItem::update();
}

QRectF PieLegend::boundingRect() const
{
    QRectF r;
    for (const Line &line : m_layout.lines)
        r |= line.box | line.text;
    return r;
}

void PieLegend::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setFont(m_layout.font);
    for (int i = 0; i < m_layout.lines.size() && i < m_entries.size(); ++i) {
        const Line &line = m_layout.lines.at(i);
        painter->setPen(QColor(0xA6, 0xA6, 0xA6));
        painter->setBrush(m_entries.at(i).colour);
        painter->drawRect(line.box);
        painter->setPen(QColor(0, 0, 0));
        painter->drawText(line.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line.name);
    }
    painter->restore();
}
