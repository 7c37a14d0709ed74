#pragma once
// The printed ledger: page header, balances block (whole ledger only), boxed
// table header, then one band of cells per operation in the row's colour,
// with page breaks and the page range of the surface. Built on tableprint.

#include "transfer/printsurface.h"
#include "transfer/tableprint.h"

#include <QDate>
#include <QList>
#include <QString>

#include "document/documentfwd.h"

namespace transfer {

// What the printout shows besides the rows.
struct LedgerPrintInfo {
    QString title;          // the window's title
    QString bankBalance;    // the balance fields as they show
    QString initBalance;
    QString columnWidths;   // the list's column-width text
    QList<int> selectedRows;   // 0-based, for a printout of the selection
    QDate today;
};

// The fill colour of 0-based row `row` (its number in the whole ledger is
// row + 1): the debit or credit colour for a row with only one of them,
// tinted for even rows and pointed rows; white when colours are off.
QColor rowColour(const Account &account, int row);

// Prints 1-based rows first..|last| from line `line` of page `page`, breaking
// pages as needed; a negative `last` leaves out the last column.
void PrintOperations(tableprint::PrintSurface &s, const Account &account, const LedgerPrintInfo &info,
                     qint64 &page, qint64 &line, qint64 first, qint64 last);

// The whole printout on a surface: n > 0 rows first..n with the balances block
// and all columns; n < 0 the -n selected rows from row first on, without the
// balances block and the balance column; n = 0 the headers only.
void printLedger(tableprint::PrintSurface &s, const Account &account, const LedgerPrintInfo &info,
                 qint64 first, qint64 n);

} // namespace transfer
