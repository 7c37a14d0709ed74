#include "transfer/ledgerprint.h"

#include "document/account.h"
#include "foundations/mfenetre1.h"
#include "foundations/routines.h"
#include "transfer/texttransfer.h"

namespace transfer {

namespace {

constexpr int kLedgerColumns = 8;
const QColor kGrey(179, 179, 179);

bool pointed(const QString &mark)
{
    return mark == QLatin1String("X") || mark == QLatin1String("x");
}

void greyLine(tableprint::PrintSurface &s, double x1, double y1, double x2, double y2)
{
    const QColor previous = s.color();
    s.setColor(kGrey);
    s.drawLine(x1, y1, x2, y2);
    s.setColor(previous);
}

void headers(tableprint::PrintSurface &s, const LedgerPrintInfo &info, qint64 page, qint64 &line)
{
    tableprint::pageHeader(s, info.title, page, line, info.today);
    tableprint::tableHeader(s, page, line,
                            tableprint::columnWidths(info.columnWidths, kLedgerColumns, s.width()),
                            mFenetre1::efentete());
}

} // namespace

QColor rowColour(const Account &account, int row)
{
    QColor colour(255, 255, 255);
    if (routines::gNoPrintColor)
        return colour;
    const double d = routines::Util2Dble(account.cell(row, 5));
    const double c = routines::Util2Dble(account.cell(row, 6));
    if (d != 0 && c == 0)
        colour = routines::gColorDebit;
    else if (d == 0 && c != 0)
        colour = routines::gColorCredit;
    if ((row + 1) % 2 == 0)
        colour = tableprint::blend(colour, routines::gColorPaires);
    if (pointed(account.cell(row, 0)))
        colour = tableprint::blend(colour, routines::gColorPointees);
    return colour;
}

void PrintOperations(tableprint::PrintSurface &s, const Account &account, const LedgerPrintInfo &info,
                     qint64 &page, qint64 &line, qint64 first, qint64 last)
{
    int columns = kLedgerColumns;
    if (last < 0) {
        columns -= 1;
        last = -last;
    }
    if (account.count() == 0)
        return;
    last = std::min<qint64>(last, account.count());
    const QList<qint64> widths = tableprint::columnWidths(info.columnWidths, kLedgerColumns, s.width());
    const double t = s.textHeight();
    for (qint64 r = std::max<qint64>(first, 1); r <= last; ++r) {
        if (t * double(line) > s.height()) {
            s.breakPage(page, line);
            headers(s, info, page, line);
        }
        const int row = int(r - 1);
        const QColor colour = rowColour(account, row);
        const bool draw = s.drawn(page);
        const double top = t * double(line - 1) + 2;
        const double bottom = t * double(line) + 2;
        if (routines::gLignesVerti && draw)
            greyLine(s, 15, top, 15, bottom);
        // The cells' fills (each from 1 unit inside its left edge, as wide as
        // its column) meet, so the row is filled at once.
        if (draw && columns > 0) {
            double total = 0;
            for (int k = 0; k < columns; ++k)
                total += double(widths[k]);
            s.fillRect(15 + 1, t * double(line - 1) + 4, total, t, colour);
        }
        double x = 15;
        for (int k = 0; k < columns; ++k) {
            const double w = double(widths[k]);
            const QString &text = account.cell(row, k);
            s.setColor(Qt::black);
            if (draw && !text.isEmpty()) {
                if (k >= 5)
                    s.drawText(x + w - s.textWidth(text) - 3, t * double(line), text);
                else
                    s.drawText(x + 3, t * double(line), text);
            }
            if (routines::gLignesHori && draw)
                greyLine(s, x, bottom, x + w, bottom);
            x += w;
            if (routines::gLignesVerti && draw)
                greyLine(s, x, top, x, bottom);
        }
        line += 1;
    }
}

void printLedger(tableprint::PrintSurface &s, const Account &account, const LedgerPrintInfo &info,
                 qint64 first, qint64 n)
{
    s.setFont(QStringLiteral("Courrier"), 9);
    qint64 page = 1;
    qint64 line = 1;
    tableprint::pageHeader(s, info.title, page, line, info.today);
    if (n > 0)
        tableprint::balancesBlock(s, page, line, mFenetre1::soldebanque(), info.bankBalance,
                                  mFenetre1::SoldeInit(), info.initBalance);
    tableprint::tableHeader(s, page, line,
                            tableprint::columnWidths(info.columnWidths, kLedgerColumns, s.width()),
                            mFenetre1::efentete());
    if (n > 0) {
        PrintOperations(s, account, info, page, line, first, n);
    } else if (n < 0) {
        for (int row : chosenRows(account.count(), first, n, info.selectedRows))
            PrintOperations(s, account, info, page, line, row + 1, -(row + 1));
    }
}

} // namespace transfer
