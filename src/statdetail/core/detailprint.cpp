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
// Cells and rules of a row span from 4 points below the previous baseline
// to 4 points below the row's own.
constexpr double kRowOffset = 4;
} // namespace

void detailPageHeader(PrintSurface &g, const QString &title, qint64 &page, qint64 &line)
{
    tableprint::pageHeader(g, title, page, line, seams::today());
}

void detailTableHeader(PrintSurface &g, qint64 &page, qint64 &line)
{
    tableprint::tableHeader(g, page, line, tableprint::columnWidths(kWidths, DetailRows::kColumns, g.width()),
                            mDialogs::efenteteDetailStat(), kRowOffset);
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
        const double top = th * (line - 1) + kRowOffset;
        const double bottom = th * line + kRowOffset;
        double x = tableprint::kLeft;
        if (printed)
            g.drawLine(x, top, x, bottom);
        for (int c = 0; c < DetailRows::kColumns; ++c) {
            const double w = double(widths[c]);
            const QString &s = rows.cell(r, c);
            if (printed)
                g.fillRect(x + 1, top, w, th, fill);
            g.setColor(black);
            if (printed && !s.isEmpty()) {
                if (c < DetailRows::ColDebit) {
                    g.drawText(x + 3, th * line, s);
                } else {
                    // An amount wider than its cell in a smaller font, inside it.
                    const tableprint::FittedFont fitted(g, s, w - 1 - tableprint::kCellMargin);
                    g.drawText(x + w - fitted.width(), th * line, s);
                }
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
