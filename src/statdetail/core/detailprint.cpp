#include "statdetail/core/detailprint.h"

#include "foundations/mdialogs.h"
#include "statdetail/core/detailrows.h"
#include "statdetail/core/printkit.h"
#include "statdetail/core/printsurface.h"

#include <vector>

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
    printPageHeader(g, title, page, line);
}

void detailTableHeader(PrintSurface &g, qint64 &page, qint64 &line)
{
    printTableHeader(g, mDialogs::efenteteDetailStat(), kWidths, DetailRows::kColumns, page, line,
                     int(kRowOffset));
}

void detailOperations(PrintSurface &g, const DetailRows &rows, const QString &title, qint64 &page,
                      qint64 &line)
{
    const int n = rows.count();
    if (n == 0)
        return;
    const std::vector<int> widths = printColumnWidths(kWidths, DetailRows::kColumns, g.width());
    const QColor black(0, 0, 0);
    const double W = g.width();
    const double H = g.height();
    for (int r = 0; r < n; ++r) {
        double th = g.textHeight();
        if (th * line > H) {
            breakPage(g, page, line, [&](qint64 &p, qint64 &l) {
                detailPageHeader(g, title, p, l);
                detailTableHeader(g, p, l);
            });
            th = g.textHeight();
        }
        const bool printed = g.pagePrinted(page);
        const QColor fill = rows.printFill(r);
        const double top = th * (line - 1) + kRowOffset;
        const double bottom = th * line + kRowOffset;
        double x = kPrintLeft;
        if (printed)
            g.drawLine(x, top, x, bottom);
        for (int c = 0; c < DetailRows::kColumns; ++c) {
            const double w = widths[size_t(c)];
            const QString &s = rows.cell(r, c);
            g.setColor(fill);
            if (printed)
                g.fillRect(x + 1, top, w, th);
            g.setColor(black);
            if (printed && !s.isEmpty()) {
                if (c < DetailRows::ColDebit)
                    g.drawText(s, x + 3, th * line);
                else
                    g.drawText(s, x + w - g.textWidth(s), th * line);
            }
            x += w;
            if (printed)
                g.drawLine(x, top, x, bottom);
        }
        if (r == n - 1 && printed)
            g.drawLine(kPrintLeft, bottom, W - 10, bottom);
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
