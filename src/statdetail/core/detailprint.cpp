#include "statdetail/core/detailprint.h"

#include "foundations/mdialogs.h"
#include "foundations/seams.h"
#include "statdetail/core/detailrows.h"
#include "transfer/printsurface.h"
#include "transfer/tableprint.h"

namespace statdetail {

namespace {
// The column-width setting of the detail list.
const QString kWidths = QStringLiteral("2%,10%,9%,1*,11%,11%,11%");

// Cells and rules of a row span its line's band (tableprint::lineBand),
// from the font's descent below the previous baseline to its descent below
// the row's own; the header's vertical rules end where the first row's
// begin.
double rowOffset(const PrintSurface &g)
{
    return g.textHeight() - g.textAscent();
}
} // namespace

void detailPageHeader(PrintSurface &g, const QString &title, qint64 &page, qint64 &line)
{
    tableprint::pageHeader(g, title, page, line, seams::today());
}

void detailTableHeader(PrintSurface &g, qint64 &page, qint64 &line)
{
    tableprint::tableHeader(g, page, line, tableprint::columnWidths(kWidths, DetailRows::kColumns, g.width()),
                            mDialogs::efenteteDetailStat(), rowOffset(g));
}

void detailOperations(PrintSurface &g, const DetailRows &rows, const QString &title, qint64 &page,
                      qint64 &line)
{
    const int n = rows.count();
    if (n == 0)
        return;
    const QList<qint64> widths = tableprint::columnWidths(kWidths, DetailRows::kColumns, g.width());
    const QColor black(0, 0, 0);
    const double W = g.width();
    for (int r = 0; r < n; ++r) {
        tableprint::breakWhenFull(g, page, line, [&](qint64 &p, qint64 &l) {
            detailPageHeader(g, title, p, l);
            detailTableHeader(g, p, l);
        });
        const double th = g.textHeight();
        const bool printed = g.drawn(page);
        const QColor fill = rows.printFill(r);
        const tableprint::Band band = tableprint::lineBand(g, line);
        const double top = band.top;
        const double bottom = band.bottom();
        double right = tableprint::kLeft;
        for (int c = 0; c < DetailRows::kColumns; ++c)
            right += double(widths[c]);
        // A description or another left-aligned text may run on past the
        // next cell's left edge; an amount stays in its cell.
        const auto runsOn = [&](int c) {
            return c < DetailRows::ColDebit
                   && tableprint::isWider(g, rows.cell(r, c), double(widths[c]) - tableprint::kCellMargin + 1);
        };
        double x = tableprint::kLeft;
        if (printed)
            g.drawLine(x, top, x, bottom);
        int filled = -1;
        for (int c = 0; c < DetailRows::kColumns; ++c) {
            const double w = double(widths[c]);
            const QString &s = rows.cell(r, c);
            // Filled before its text, and after the text before it when that
            // one may run on.
            if (printed && c > filled)
                filled = tableprint::fillRun(g, widths, c, DetailRows::kColumns, x, band, fill, runsOn);
            g.setColor(black);
            if (printed && !s.isEmpty()) {
                // A text running on is hidden by the next cell's fill, and
                // ended at the table's edge, which no cell covers; an amount
                // wider than its cell is drawn inside it in a smaller font.
                if (c < DetailRows::ColDebit)
                    tableprint::drawRunningOn(g, x + 3, th * line, s, right);
                else
                    tableprint::drawFittedToEnd(g, x + w, th * line, s, w - 1 - tableprint::kCellMargin, x + 1,
                                                x + w);
            }
            x += w;
            if (printed)
                g.drawLine(x, top, x, bottom);
        }
        if (r == n - 1 && printed)
            g.drawLine(tableprint::kLeft, bottom, W - 10, bottom);
        line += 1;
    }
}

void printDetail(PrintSurface &g, const DetailRows &rows, const QString &title)
{
    g.setFont(kDetailPrintFont, kDetailPrintFontSize);
    qint64 page = 1;
    qint64 line = 1;
    detailPageHeader(g, title, page, line);
    detailTableHeader(g, page, line);
    detailOperations(g, rows, title, page, line);
}

} // namespace statdetail
