/*
 * Prints statistics tables and the two pie charts onto a tableprint surface, moving the caller's
 * page and line counters, which count text lines. printTableRows gets column widths from the width
 * setting, breaks the page before each row as needed, and colours each row by whether its debit
 * and credit cells hold nonzero cents. chartPrintHeight scales a chart to the fixed print width,
 * and printChartsSideBySide places both charts at that height.
 */
#include "stats/core/statsprint.h"

#include "document/amountcodec.h"
#include "foundations/routines.h"

#include <algorithm>
#include <cmath>

namespace stats {

void printTableRows(tableprint::PrintSurface &g, const PrintedTable &table,
                    const tableprint::PageStart &pageStart, qint64 &page, qint64 &line)
{
    // With no rows or no cell function nothing is measured, so page and line stay as given.
    if (table.rows <= 0 || !table.cell)
        return;
    const QList<qint64> widths = tableprint::columnWidths(table.widthSetting, table.columns, g.width());
    const document::AmountCodec codec;
    for (int r = 1; r <= table.rows; ++r) {
        tableprint::breakWhenFull(g, page, line, pageStart);
        QColor fill(255, 255, 255);
        if (!routines::gNoPrintColor) {
            const qint64 d = codec.utilCents(table.cell(r - 1, table.debitColumn));
            const qint64 c = codec.utilCents(table.cell(r - 1, table.creditColumn));
            // The amounts are read back from their display text; r % 2 == 0 tints the second,
            // fourth, ... rows.
            fill = tableprint::rowFill(d != 0, c != 0, r % 2 == 0);
        }
        tableprint::printRow(g, page, line, widths, table.columns,
                             [&table, r](int column) { return table.cell(r - 1, column); }, fill);
        line += 1;
    }
}

int chartPrintHeight(double chartWidth, double chartHeight)
{
    if (!(chartWidth > 0) || !(chartHeight > 0))
        return 0;
    // Example: a 400×300 chart prints trunc(300 / 400 * 250) = 187 high; the 1e6 cap keeps the int
    // conversion in range.
    const double h = std::trunc(chartHeight / chartWidth * kChartPrintWidth);
    return std::isfinite(h) && h > 0 ? int(std::min(h, 1e6)) : 0;
}

void printChartsSideBySide(tableprint::PrintSurface &g, const PrintedChart &debit, const PrintedChart &credit,
                           int chartHeight, const tableprint::PageStart &pageHeader, qint64 &page,
                           qint64 &line)
{
    const bool showDebit = !debit.empty && debit.paint;
    const bool showCredit = !credit.empty && credit.paint;
    if ((!showDebit && !showCredit) || chartHeight <= 0)
        return;
    const double th = g.textHeight();
    // Below the rows when they fit there; else on a new page, under its
    // header, when they fit under a header at all.
    if (th * line + chartHeight > g.height() && th * 3 + chartHeight <= g.height())
        tableprint::breakPage(g, page, line, pageHeader);
    const double top = g.textHeight() * line;
    const double left = tableprint::kLeft;
    // Line still advances on pages the surface does not draw.
    if (g.drawn(page)) {
        if (showDebit)
            g.drawVector(QRectF(left, top, kChartPrintWidth, chartHeight), debit.paint);
        if (showCredit)
            g.drawVector(QRectF(kChartPrintWidth + left, top, kChartPrintWidth, chartHeight), credit.paint);
    }
    // Example: height 187 with text height 12 moves line by ceil(15.58) = 16.
    line += int(std::ceil(double(chartHeight) / g.textHeight()));
}

} // namespace stats
