// Printing of the statistics window: the tab in front decides what is
// printed, under a page header on every page: the category table followed
// by the two pie charts (drawn as vectors), the type table, or the
// description table. Every table starts with a boxed header, again after
// each page break.

#include "stats/wstatresult.h"

#include "foundations/mfenetre1.h"
#include "shell/dialogs.h"
#include "stats/statslist.h"
#include "foundations/seams.h"
#include "stats/core/statsprint.h"
#include "transfer/printsurface.h"
#include "transfer/tableprint.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QPieSeries>
#include <QPrinter>
#include <QTabWidget>

namespace {

// The font of the whole printout.
const QString kStatsPrintFont = QStringLiteral("Courrier");
constexpr int kStatsPrintFontSize = 9;

stats::PrintedTable tableOf(const StatsList *list, int debitColumn, int creditColumn)
{
    stats::PrintedTable t;
    if (!list)
        return t;
    t.rows = list->rowCount();
    t.columns = list->listModel()->columnCount();
    t.widthSetting = list->columnWidths();
    t.cell = [list](int row, int column) { return list->cell(row, column); };
    t.debitColumn = debitColumn;
    t.creditColumn = creditColumn;
    return t;
}

// The boxed header of a list's table, from its column widths.
void tableHeader(tableprint::PrintSurface &g, const StatsList *list, const QString &headings, qint64 page,
                 qint64 &line)
{
    const int columns = list ? list->listModel()->columnCount() : 0;
    const QString widths = list ? list->columnWidths() : QString();
    tableprint::tableHeader(g, page, line, tableprint::columnWidths(widths, columns, g.width()), headings);
}

// A chart with no slice of any value draws nothing worth printing.
bool chartIsEmpty(const QChartView *view)
{
    if (!view || !view->chart())
        return true;
    for (QAbstractSeries *series : view->chart()->series())
        if (auto *pie = qobject_cast<QPieSeries *>(series))
            for (const QPieSlice *slice : pie->slices())
                if (slice->value() > 0)
                    return false;
    return true;
}

// The chart's scene drawn onto the printer's painter, scaled from `source`
// (the debit chart's area) into the target rectangle.
tableprint::PrintSurface::VectorPaint chartPaint(QChartView *view, const QRectF &source)
{
    return [view, source](QPainter &painter, const QRectF &target) {
        if (!view || !view->chart() || !view->chart()->scene())
            return;
        view->chart()->scene()->render(&painter, target, source, Qt::IgnoreAspectRatio);
    };
}

} // namespace

void WStatResult::Print()
{
    // Every printout starts from the platform's defaults.
    QPrinter printer(QPrinter::HighResolution);
    if (!shell::askPrint(this, printer))
        return;
    tableprint::PainterSurface surface(printer, printer.fromPage(), printer.toPage());
    if (!surface.isActive())
        return;
    printOn(surface);
}

void WStatResult::printOn(tableprint::PrintSurface &g)
{
    g.setFont(kStatsPrintFont, kStatsPrintFontSize);
    qint64 page = 1;
    qint64 line = 1;
    PrintEntetePage(g, page, line);
    switch (m_tabPanel2 ? m_tabPanel2->currentIndex() : 0) {
    case 0:
        PrintEnteteTableau(g, page, line);
        PrintCategories(g, page, line);
        PrintGraph(g, page, line);
        break;
    case 2:
        printDescriptionHeader(g, page, line);
        printDescriptions(g, page, line);
        break;
    default:
        PrintEnteteTabType(g, page, line);
        PrintType(g, page, line);
        break;
    }
}

void WStatResult::PrintEntetePage(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    tableprint::pageHeader(g, windowTitle(), page, line, seams::today());
}

void WStatResult::PrintEnteteTableau(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    tableHeader(g, m_listCategory, mFenetre1::efEnteteStat(), page, line);
}

void WStatResult::PrintEnteteTabType(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    tableHeader(g, m_listType, mFenetre1::efEnteteStatType(), page, line);
}

void WStatResult::printDescriptionHeader(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    tableHeader(g, m_listDescription, mFenetre1::efEnteteStatDescription(), page, line);
}

void WStatResult::PrintCategories(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    stats::printTableRows(
        g, tableOf(m_listCategory, 1, 2),
        [this, &g](qint64 &p, qint64 &l) {
            PrintEntetePage(g, p, l);
            PrintEnteteTableau(g, p, l);
        },
        page, line);
}

void WStatResult::PrintType(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    stats::printTableRows(
        g, tableOf(m_listType, 2, 3),
        [this, &g](qint64 &p, qint64 &l) {
            PrintEntetePage(g, p, l);
            PrintEnteteTabType(g, p, l);
        },
        page, line);
}

void WStatResult::printDescriptions(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    stats::printTableRows(
        g, tableOf(m_listDescription, 2, 3),
        [this, &g](qint64 &p, qint64 &l) {
            PrintEntetePage(g, p, l);
            printDescriptionHeader(g, p, l);
        },
        page, line);
}

void WStatResult::PrintGraph(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    if (!m_graphDebit || !m_graphCredit)
        return;
    // Both charts are printed kChartPrintWidth wide, at the debit chart's
    // proportions.
    const QSize size = m_graphDebit->size();
    const int SIZEPICTURE_HEIGHT = stats::chartPrintHeight(size.width(), size.height());
    const QRectF source(QPointF(0, 0), QSizeF(size));
    stats::PrintedChart debit{chartPaint(m_graphDebit, source), chartIsEmpty(m_graphDebit)};
    stats::PrintedChart credit{chartPaint(m_graphCredit, source), chartIsEmpty(m_graphCredit)};
    stats::printChartsSideBySide(
        g, debit, credit, SIZEPICTURE_HEIGHT, [this, &g](qint64 &p, qint64 &l) { PrintEntetePage(g, p, l); },
        page, line);
}
