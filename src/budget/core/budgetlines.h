#pragma once
// The budget lines of an account and the working rows the budget window edits.
//
// A budget line is one text of three TAB-separated fields: the category (a
// category name of the preferences, or the label of the Total row), the
// monthly amount text and the yearly amount text. Amount texts are kept as
// they were typed or read ("" never given, " " validated as zero, a cleaned
// typed amount, a refused typed text, the display form of a sum on the Total
// row); they are read with routines::Asc2Dble.
//
// The working rows are one per category, in the order of the preferences
// list, then the Total row, always last.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace budget {

struct BudgetRow {
    QString label;
    QString monthly;   // column 1
    QString yearly;    // column 2
    bool operator==(const BudgetRow &) const = default;
};

// Field `n` (from 1) of a budget line; "" when the line has fewer fields.
QString lineField(const QString &line, int n);

// The categories in use of the preferences (entries 0 .. NbCategories - 1).
QStringList preferenceCategories();

// The rows of the category list: one per category with empty amounts, then
// the Total row labelled `totalLabel`; then every line among the first
// `lineCount` of `lines` fills every row bearing its category (compared
// without regard to case; a later line overwrites an earlier one; a line
// that matches no row is ignored); last, the Total row gets the sums.
QList<BudgetRow> budgetRows(const QStringList &categories, const QString &totalLabel,
                            const QStringList &lines, qint64 lineCount);

// The Total row (the last row) gets the display forms of the sums of the
// other rows' monthly and yearly amounts ("" for a zero sum).
void computeTotals(QList<BudgetRow> &rows);

// The text that "Validate modif." stores for a typed amount: the amount as
// routines::CheckFloat cleans it, or the typed text unchanged when CheckFloat
// refuses it (`refused` is then set, the window beeps); " " when its value is
// zero. A TAB, CR or LF left in the text is stored as a space, so the text
// can never split the budget line or the document's line.
QString storedAmount(const QString &typed, bool *refused = nullptr);

// Whether "Validate modif." takes a typed amount at all: an amount with more
// whole digits than the program takes (routines::AmountTooLarge) is not
// stored, and its row keeps the amount it had.
bool amountTakable(const QString &typed);

// The amount the budget counts for an amount text (routines::Asc2Dble).
double amountValue(const QString &text);

// The amount an edit field stands for, as OK would store it: the row's cell
// while the field still holds it or holds an amount that is not taken,
// else the text "Validate modif." stores for it.
double fieldAmount(const QString &fieldText, const QString &cellText);

// The lines OK writes: one per row (the Total row included) whose monthly or
// yearly text is not empty (" " counts), in row order: label, TAB, monthly,
// TAB, yearly.
QStringList budgetLines(const QList<BudgetRow> &rows);

} // namespace budget
