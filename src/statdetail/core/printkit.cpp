#include "statdetail/core/printkit.h"

#include "document/amountcodec.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "statdetail/core/printsurface.h"

#include <QLocale>

#include <cmath>

namespace statdetail {

std::vector<int> printColumnWidths(const QString &setting, int columns, double pageWidth)
{
    const QStringList fields = setting.split(QLatin1Char(','));
    std::vector<int> widths(size_t(std::max(columns, 0)), 0);
    qint64 total = 0;
    for (int i = 0; i < columns; ++i) {
        const QString field = fields.value(i);
        double w = 0;
        if (field.endsWith(QLatin1Char('%')))
            w = std::trunc(document::leadingNumber(field.chopped(1)) / 100.0 * pageWidth);
        else if (field.endsWith(QLatin1Char('*')))
            w = 0;
        else
            w = std::trunc(document::leadingNumber(field));
        if (!std::isfinite(w) || std::abs(w) > 1e9)
            w = 0;
        widths[size_t(i)] = int(w);
        total += widths[size_t(i)];
    }
    const int rest = int(std::trunc(pageWidth - double(total) - 25));
    for (int &w : widths)
        if (w == 0)
            w = rest;
    return widths;
}

QString printDateText()
{
    return QLocale().toString(seams::today(), QLocale::ShortFormat);
}

void printPageHeader(PrintSurface &g, const QString &title, int page, int &line)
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
                      int columns, int page, int &line, int verticalOffset)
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
    g.setPenWidth(1);
    line += 1;
}

} // namespace statdetail
