#pragma once
// Annual automatic operations as data: the nine cells of a row, its month
// codes, month mask and annual total, the key by which a new row finds its
// place, and the month-by-month recapitulation of a list of rows. No widget
// here; the annual operations window shows what these functions compute.
//
// A row has nine text cells:
//   0 beep mark "♪" or empty
//   1 the two-digit day, a blank and the twelve-letter month mask
//     ("15 J..A..J..O..": an active month shows its letter, others ".")
//   2 type, 3 description, 4 category
//   5 debit, 6 credit (display form, as handed in)
//   7 annual total: credit minus debit once per active month, display form,
//     empty for zero
//   8 month codes: two-digit month numbers run together ("01040710")
//
// Month codes are read from the start two characters at a time (a last
// single character alone); each piece is the number it begins with. Pieces
// outside 1..12 mark no month.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

struct oLigne;

namespace autoannual {

inline constexpr int kRowCells = 9;
inline constexpr int kRecapCells = 14;
// The beep mark of a row (U+266A).
QString beepMark();

// ---- month codes --------------------------------------------------------
// The number each piece of `codes` reads as, in order (a repeated month
// appears as often as it is written).
QList<int> monthPieces(const QString &codes);
// Months 1..12 (index 0 = January) that at least one piece names.
std::array<bool, 12> activeMonths(const QString &codes);
// The twelve-character mask: the month's letter of routines::kLettresMois
// when active, "." otherwise.
QString monthMask(const QString &codes);
// The month codes of a set of months, ascending: {1,4,7} -> "010407".
QString codesOfMonths(const std::array<bool, 12> &months);

// ---- amounts ------------------------------------------------------------
// A display-form amount in whole cents, read as routines::Util2Dble reads it
// (empty or unreadable text: 0).
qint64 amountCents(const QString &displayAmount);
// Cents in the display form (empty for zero).
QString centsText(qint64 cents);
// Credit minus debit once for each active month, in cents.
qint64 annualTotalCents(const QString &debit, const QString &credit, const QString &codes);

// ---- rows ----------------------------------------------------------------
// The day in two digits: "7" -> "07", "" -> "00", "153" -> "15".
QString twoDigitDay(const QString &day);
// The nine cells rendered from a record (its day's first two characters,
// mask, total and codes as the record holds them).
QStringList renderRow(const oLigne &record);
// The record a stored row stands for (cells 0..6 and 8; the mask and the
// annual total are not read).
oLigne recordOfRow(const QStringList &cells);
// The record the entry dialog is loaded with to modify a row.
oLigne recordForModify(const QStringList &cells);

// ---- order -----------------------------------------------------------------
// Key of a record being added: first month x 100 + day.
qint64 newRowKey(const QString &day, const QString &monthCode);
// Key of a row in the list, read from its cell 1: the number the last two
// characters read as x 100 + the day (mask letters read 0, so: the day).
qint64 rowKey(const QString &cell1);
// Where a new row with that day and first month code goes among `rowCount`
// rows whose cell 1 `cell1At` gives: a bisection on the keys, the result
// always within 0..rowCount.
int insertionIndex(int rowCount, const std::function<QString(int)> &cell1At,
                   const QString &day, const QString &monthCode);

// ---- recapitulation ----------------------------------------------------------
// Debit and credit sums per month over the rows, in cents. Every piece of a
// row's codes counts, so a month written twice counts twice.
struct Recap {
    std::array<qint64, 12> debit{};
    std::array<qint64, 12> credit{};
    bool empty = true;   // no rows at all
    qint64 totalDebit() const;
    qint64 totalCredit() const;
};
// `cellAt(row, column)` gives the cells of `rowCount` rows (5, 6 and 8 read).
Recap recapitulation(int rowCount, const std::function<QString(int, int)> &cellAt);
Recap recapitulation(const QList<QStringList> &rows);
// The recapitulation's rows as texts: none for an empty list, else the Debit
// row and the Credit row, 14 cells each (label, twelve months, total).
QList<QStringList> recapRows(const Recap &recap);

} // namespace autoannual
