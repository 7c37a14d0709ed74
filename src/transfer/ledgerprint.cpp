/*
 * Prints an account's operations as a ledger table on a PrintSurface. printLedger sets the font
 * and draws the page header, the balances block when n > 0 and the boxed column headings. It then
 * hands rows to PrintOperations: one range for a whole ledger, or one single-row call per row for
 * a selection. PrintOperations breaks the page before any row that would pass the bottom,
 * redrawing both headers through headers(), and fills each band with rowColour.
 */
#include "transfer/ledgerprint.h"

#include "document/account.h"
#include "foundations/mfenetre1.h"
#include "foundations/routines.h"
#include "transfer/texttransfer.h"

namespace transfer {

namespace {

// Widths are always computed for eight columns, even when a negative last drops the final column,
// so both printouts share one layout.
constexpr int kLedgerColumns = 8;

bool pointed(const QString &mark)
{
    // Only an upper or lower case X counts; rowColour reads this mark from column 0.
    return mark == QLatin1String("X") || mark == QLatin1String("x");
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
    if (routines::gNoPrintColor)
        return QColor(255, 255, 255);
    // Columns 5 and 6 are debit and credit; a text that reads as zero counts as absent.
    const double d = routines::Util2Dble(account.cell(row, 5));
    const double c = routines::Util2Dble(account.cell(row, 6));
    // The even test uses the 1-based number: row 1 is ledger row 2 and is tinted.
    return tableprint::rowFill(d != 0, c != 0, (row + 1) % 2 == 0, pointed(account.cell(row, 0)));
}

void PrintOperations(tableprint::PrintSurface &s, const Account &account, const LedgerPrintInfo &info,
                     qint64 &page, qint64 &line, qint64 first, qint64 last)
{
    int columns = kLedgerColumns;
    // A negative last drops the last column; e.g. last = -4 prints up to row 4 in seven columns.
    if (last < 0) {
        columns -= 1;
        last = -last;
    }
    if (account.count() == 0)
        return;
    // last is clamped to the row count, and a first below 1 is raised to 1 by the loop.
    last = std::min<qint64>(last, account.count());
    const QList<qint64> widths = tableprint::columnWidths(info.columnWidths, kLedgerColumns, s.width());
    // Debit, credit and balance right-aligned, each in a smaller font when
    // wider than its cell; the other texts may run on, under the next
    // cell's fill.
    const tableprint::RowLook look{5};
    for (qint64 r = std::max<qint64>(first, 1); r <= last; ++r) {
        // This runs before each row, so the page breaks only when this row's baseline would pass
        // the bottom; the new page gets both headers again.
        tableprint::breakWhenFull(s, page, line,
                                  [&](qint64 &p, qint64 &l) { headers(s, info, p, l); });
        // r is 1-based; Account rows are 0-based.
        const int row = int(r - 1);
        tableprint::printRow(s, page, line, widths, columns,
                             [&account, row](int column) { return account.cell(row, column); },
                             rowColour(account, row), look);
        // printRow does not move line, so it is advanced here.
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
        // Each row chosenRows gives is printed alone as the range row+1..row+1, negated to drop
        // the last column.
        for (int row : chosenRows(account.count(), first, n, info.selectedRows))
            PrintOperations(s, account, info, page, line, row + 1, -(row + 1));
    }
}

} // namespace transfer
