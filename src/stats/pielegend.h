#pragma once
// The legend of a statistics pie, drawn inside its chart: the colour and the
// whole name of every slice, under the pie or beside it, in as many columns
// as the names need and in a smaller font when the chart is small, so that
// the pie keeps most of the chart and no name is cut. It also sizes and
// places the pie, on screen and on paper alike (the printout draws the
// chart's scene).

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QRectF>
#include <QString>

class QChart;

class PieLegend : public QGraphicsItem {
public:
    struct Entry {
        QColor colour;
        QString name;
    };
    // One legend line as laid out: its colour box and its text's rectangle.
    struct Line {
        QRectF box;
        QRectF text;
        QString name;   // whole, unless no size and no column holds it
    };
    struct Layout {
        QRectF plot;    // the pie's square
        QFont font;
        QList<Line> lines;
    };

    // Lays the pie and its legend out in `area`, the legend's texts in
    // `font` or smaller. A pure function of its arguments.
    static Layout layOut(const QRectF &area, const QList<Entry> &entries, const QFont &font);

    // A legend in `chart`, in `font` at most; it follows the chart's size.
    PieLegend(QChart *chart, const QFont &font);

    // The layout of `entries` in the chart's plot area as it is now.
    Layout layoutOf(const QList<Entry> &entries) const;
    void setEntries(const QList<Entry> &entries);
    // The entries with a layout made for them by layoutOf(): what may run
    // short of memory is done before, and the legend changes whole.
    void setEntries(const QList<Entry> &entries, Layout layout);
    const Layout &layout() const { return m_layout; }
    // Lays out again in the chart's plot area and sizes its pies to match.
    void relayout();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    // Takes `layout` and sizes the chart's pies to match.
    void place(Layout layout);

    QChart *m_chart;
    QFont m_font;
    QList<Entry> m_entries;
    Layout m_layout;
};
