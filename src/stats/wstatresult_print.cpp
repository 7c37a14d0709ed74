// Printing of the statistics window: the tab in front decides what is
// printed, under a page header on every page: the category table followed
// by the two pie charts (drawn as vectors), the type table, or the
// description table. Every table starts with a boxed header, again after
// each page break.

#include "stats/wstatresult.h"

#include "foundations/mfenetre1.h"
#include "shell/dialogs.h"
#include "stats/statslist.h"
#include "statdetail/core/printkit.h"
#include "statdetail/core/printsurface.h"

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

statdetail::PrintedTable tableOf(const StatsList *list, int debitColumn, int creditColumn)
{
    statdetail::PrintedTable t;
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

int columnsOf(const StatsList *list)
{
    return list ? list->listModel()->columnCount() : 0;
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
statdetail::PrintSurface::VectorPaint chartPaint(QChartView *view, const QRectF &source)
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
    statdetail::PainterSurface surface(printer, printer.fromPage(), printer.toPage());
    if (!surface.isActive())
        return;
    printOn(surface);
}

void WStatResult::printOn(statdetail::PrintSurface &g)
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

void WStatResult::PrintEntetePage(statdetail::PrintSurface &g, qint64 &page, qint64 &line)
{
    statdetail::printPageHeader(g, windowTitle(), page, line);
}

void WStatResult::PrintEnteteTableau(statdetail::PrintSurface &g, qint64 &page, qint64 &line)
{
    statdetail::printTableHeader(g, mFenetre1::efEnteteStat(), m_listCategory->columnWidths(),
                                 columnsOf(m_listCategory), page, line);
}

void WStatResult::PrintEnteteTabType(statdetail::PrintSurface &g, qint64 &page, qint64 &line)
{
    statdetail::printTableHeader(g, mFenetre1::efEnteteStatType(), m_listType->columnWidths(),
                                 columnsOf(m_listType), page, line);
}

void WStatResult::printDescriptionHeader(statdetail::PrintSurface &g, qint64 &page, qint64 &line)
{
    statdetail::printTableHeader(g, mFenetre1::efEnteteStatDescription(), m_listDescription->columnWidths(),
                                 columnsOf(m_listDescription), page, line);
}

void WStatResult::PrintCategories(statdetail::PrintSurface &g, qint64 &page, qint64 &line)
{
    statdetail::printTableRows(
        g, tableOf(m_listCategory, 1, 2),
        [this, &g](qint64 &p, qint64 &l) {
            PrintEntetePage(g, p, l);
            PrintEnteteTableau(g, p, l);
        },
        page, line);
}

void WStatResult::PrintType(statdetail::PrintSurface &g, qint64 &page, qint64 &line)
{
    statdetail::printTableRows(
        g, tableOf(m_listType, 2, 3),
        [this, &g](qint64 &p, qint64 &l) {
            PrintEntetePage(g, p, l);
            PrintEnteteTabType(g, p, l);
        },
        page, line);
}

void WStatResult::printDescriptions(statdetail::PrintSurface &g, qint64 &page, qint64 &line)
{
    statdetail::printTableRows(
        g, tableOf(m_listDescription, 2, 3),
        [this, &g](qint64 &p, qint64 &l) {
            PrintEntetePage(g, p, l);
            printDescriptionHeader(g, p, l);
        },
        page, line);
}

void WStatResult::PrintGraph(statdetail::PrintSurface &g, qint64 &page, qint64 &line)
{
    if (!m_graphDebit || !m_graphCredit)
        return;
    // Both charts are printed kChartPrintWidth wide, at the debit chart's
    // proportions.
    const QSize size = m_graphDebit->size();
    const int SIZEPICTURE_HEIGHT = statdetail::chartPrintHeight(size.width(), size.height());
    const QRectF source(QPointF(0, 0), QSizeF(size));
    statdetail::PrintedChart debit{chartPaint(m_graphDebit, source), chartIsEmpty(m_graphDebit)};
    statdetail::PrintedChart credit{chartPaint(m_graphCredit, source), chartIsEmpty(m_graphCredit)};
    statdetail::printChartsSideBySide(
        g, debit, credit, SIZEPICTURE_HEIGHT, [this, &g](qint64 &p, qint64 &l) { PrintEntetePage(g, p, l); },
        page, line);
}
