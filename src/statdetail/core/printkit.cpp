/*
 * Lays out the statistics printouts on a `PrintSurface`. It covers the column widths, the page
 * header, the boxed table header, the table rows with page breaks, and two charts side by side.
 * The page and line counters are passed by reference and always advance, while each drawing call
 * is guarded by `pagePrinted(page)`. This way the pagination is the same whether or not a page
 * lies in the printed range. After `breakPage`, the `PageStart` callback redraws the headers of
 * the new page.
 */
#include "statdetail/core/printkit.h"

#include "document/amountcodec.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "statdetail/core/detailrows.h"
#include "statdetail/core/printsurface.h"

#include <QLocale>

#include <algorithm>

#include <cmath>

namespace statdetail {

std::vector<int> printColumnWidths(const QString &setting, int columns, double pageWidth)
{
    // The rule of the ledger's printout.
    const QList<qint64> widths = tableprint::columnWidths(setting, columns, pageWidth);
    std::vector<int> out;
    out.reserve(size_t(widths.size()));
    for (qint64 w : widths)
        out.push_back(int(std::clamp<qint64>(w, -1000000, 1000000)));
    return out;
}

QString printDateText()
{
    return QLocale().toString(seams::today(), QLocale::ShortFormat);
}

void printPageHeader(PrintSurface &g, const QString &title, qint64 page, qint64 &line)
{
    const bool printed = g.pagePrinted(page);
    const double W = g.width();
    const double tw = std::trunc(g.textWidth(title));
    g.setBold(true);
    if (printed)
        g.drawText(title, (W - tw) / 2, g.textHeight());
    g.setBold(false);
    const double th = g.textHeight();
    if (printed)
        g.drawText(printDateText(), kPrintLeft, th);
    const QString pageText = routines::PageN() + QString::number(page);
    const double pw = std::trunc(g.textWidth(pageText));
    if (printed)
        g.drawText(pageText, W - pw - 10, th);
    line = 3;
}

void printTableHeader(PrintSurface &g, const QString &headings, const QString &widthSetting,
                      int columns, qint64 page, qint64 &line, int verticalOffset)
{
    const bool printed = g.pagePrinted(page);
    const std::vector<int> widths = printColumnWidths(widthSetting, columns, g.width());
    const QStringList titles = headings.split(QLatin1Char('\t'));
    const double th = g.textHeight();
    const double top = th * (line - 1) + 2;
    const double bottom = th * line + 2;
    const double ruleTop = th * (line - 1) + verticalOffset;
    const double ruleBottom = th * line + verticalOffset;
    g.setPenWidth(2);
    if (printed)
        g.drawLine(kPrintLeft, ruleTop, kPrintLeft, ruleBottom);
    double x = kPrintLeft;
    for (int i = 0; i < columns; ++i) {
        const double w = widths[size_t(i)];
        if (printed) {
            g.drawLine(x, top, x + w, top);
            g.drawLine(x, bottom, x + w, bottom);
        }
        const QString heading = titles.value(i);
        const double hw = std::trunc(g.textWidth(heading));
        if (printed)
            g.drawText(heading, x + (w - hw) / 2, th * line);
        x += w;
        if (printed)
            g.drawLine(x, ruleTop, x, ruleBottom);
    }
    // The pen goes back to width 1 for the rows drawn after the header.
    g.setPenWidth(1);
    line += 1;
}

void breakPage(PrintSurface &g, qint64 &page, qint64 &line, const PageStart &header)
{
    // The surface advances page and line first, so the callback draws on the new page.
    g.breakPage(page, line);
    if (header)
        header(page, line);
}

void printTableRows(PrintSurface &g, const PrintedTable &table, const PageStart &pageStart, qint64 &page,
                    qint64 &line)
{
    // Nothing to do without rows or without a `cell` function.
    if (table.rows <= 0 || !table.cell)
        return;
    const std::vector<int> widths = printColumnWidths(table.widthSetting, table.columns, g.width());
    const document::AmountCodec codec;
    const QColor black(0, 0, 0);
    const QColor grey(0xB3, 0xB3, 0xB3);
    auto greyLine = [&](double x1, double y1, double x2, double y2) {
        // The colour is restored, so the current fill or text colour survives the rule.
        const QColor saved = g.color();
        g.setColor(grey);
        g.drawLine(x1, y1, x2, y2);
        g.setColor(saved);
    };
    for (int r = 1; r <= table.rows; ++r) {
        if (g.textHeight() * line > g.height())
            breakPage(g, page, line, pageStart);
        const double th = g.textHeight();
        const bool printed = g.pagePrinted(page);
        QColor fill(255, 255, 255);
        if (!routines::gNoPrintColor) {
            // The fill is taken from the cell texts parsed again; r even tints the second, fourth
            // and later rows.
            const qint64 d = codec.utilCents(table.cell(r - 1, table.debitColumn));
            const qint64 c = codec.utilCents(table.cell(r - 1, table.creditColumn));
            fill = lineFill(d, c, r % 2 == 0);
        }
        if (routines::gLignesVerti && printed)
            greyLine(kPrintLeft, th * (line - 1) + 2, kPrintLeft, th * line + 2);
        double x = kPrintLeft;
        for (int i = 0; i < table.columns; ++i) {
            const double w = widths[size_t(i)];
            const QString s = table.cell(r - 1, i);
            g.setColor(fill);
            if (printed)
                g.fillRect(x + 1, th * (line - 1) + 4, w, th);
            g.setColor(black);
            if (printed && !s.isEmpty()) {
                // Column 0 starts 3 points in from the left edge; the others end 3 points short of
                // the right edge.
                if (i == 0)
                    g.drawText(s, x + 3, th * line);
                else
                    g.drawText(s, x + w - g.textWidth(s) - 3, th * line);
            }
            if (routines::gLignesHori && printed)
                greyLine(x, th * line + 2, x + w, th * line + 2);
            x += w;
            if (routines::gLignesVerti && printed)
                greyLine(x, th * (line - 1) + 2, x, th * line + 2);
        }
        line += 1;
    }
}

int chartPrintHeight(double chartWidth, double chartHeight)
{
    // Written as `!(x > 0)`, so NaN, zero and negative sizes all give 0.
    if (!(chartWidth > 0) || !(chartHeight > 0))
        return 0;
    // Keeps the chart's proportions at width 250: a 400 by 300 chart gives 187.5, truncated to
    // 187.
    const double h = std::trunc(chartHeight / chartWidth * kChartPrintWidth);
    return std::isfinite(h) && h > 0 ? int(std::min(h, 1e6)) : 0;
}

void printChartsSideBySide(PrintSurface &g, const PrintedChart &debit, const PrintedChart &credit,
                           int chartHeight, const PageStart &pageHeader, qint64 &page, qint64 &line)
{
    const bool showDebit = !debit.empty && debit.paint;
    const bool showCredit = !credit.empty && credit.paint;
    if ((!showDebit && !showCredit) || chartHeight <= 0)
        return;
    const double th = g.textHeight();
    // Below the rows when they fit there; else on a new page, under its
    // header, when they fit under a header at all.
    if (th * line + chartHeight > g.height() && th * 3 + chartHeight <= g.height())
        breakPage(g, page, line, pageHeader);
    // Read after any page break, so the top uses the new line.
    const double top = g.textHeight() * line;
    if (g.pagePrinted(page)) {
        if (showDebit)
            g.drawVector(QRectF(kPrintLeft, top, kChartPrintWidth, chartHeight), debit.paint);
        if (showCredit)
            g.drawVector(QRectF(kChartPrintWidth + kPrintLeft, top, kChartPrintWidth, chartHeight), credit.paint);
    }
    // Rounded up to whole lines: 187 / 12 = 15.58 gives 16 lines.
    line += int(std::ceil(double(chartHeight) / g.textHeight()));
}

} // namespace statdetail
