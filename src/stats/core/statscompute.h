#pragma once
// The statistics of one account over a period, as data: sums by category
// (with the budget of each category prorated over the period), counts and
// sums by type and by description, the totals, and the slices of the two pie
// charts. No widget lives here; the statistics window shows what these
// functions return. Amounts are whole cents.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "document/documentfwd.h"

namespace stats {

// The six texts of a period, as the period popups show them ("1".."31",
// "1".."12", four-digit years).
struct PeriodTexts {
    QString startDay, startMonth, startYear;
    QString endDay, endMonth, endYear;

    // The saved period of the settings (routines::StatJourDebut ...).
    static PeriodTexts fromSettings();
    void toSettings() const;
};

// The names the lines are made of, entries in the settings' order.
struct StatsSettings {
    QStringList categories;     // one category line each
    QStringList types;          // one type line each
    QStringList descriptions;   // the first field of each description template
    QString chequeName;         // the type that numbered types are counted under

    // From routines::ListeCategories, ListeNature, ListeLibelles (entries 0 to count - 1).
    static StatsSettings fromRoutines();
};

// One line of a result list.
struct StatsLine {
    QString name;
    qint64 count = 0;           // operations counted on the line (types, descriptions)
    qint64 debitCents = 0;
    qint64 creditCents = 0;
    bool hasBudget = false;     // category lines: a budget line names it
    qint64 budgetCents = 0;
};

enum class StatsOutcome {
    NoOperations,   // the account is empty: every list empty, no message
    Refused,        // fewer than two operations in the period, or its end before its start
    Computed,
};

struct StatsResult {
    StatsOutcome outcome = StatsOutcome::NoOperations;
    // 1-based rows of the period's first and last operations. After a
    // computed run indexDebut < indexFin whatever the date order; a refused
    // run keeps them as found.
    qint64 indexDebut = 0;
    qint64 indexFin = 0;
    // The categories, then the other-codes line, then the Total line.
    QList<StatsLine> categories;
    // One line per type; no other-codes or Total line.
    QList<StatsLine> types;
    // The description templates, then the other-codes line, then the Total line.
    QList<StatsLine> descriptions;
    qint64 totalDebitCents = 0;
    qint64 totalCreditCents = 0;
    // The period measured for the budgets, in years and months of 365 days.
    double years = 0.0;
    double months = 0.0;
};

// Computes the statistics of `account` over `period`. The account is put back
// in date order first when it is sorted by another column (as the ledger's
// date lookups do); nothing else of it changes.
StatsResult computeStatistics(Account &account, const PeriodTexts &period,
                              const StatsSettings &settings);

// The period's length in days, from calendar dates: the end day itself is
// not counted; 0 when either date is not a valid calendar date.
qint64 periodDays(const PeriodTexts &period);

// A budget line "category TAB monthly TAB yearly[TAB ...]" split into its
// name and amounts. Amounts are read in the display form the budget window
// writes (the locale's grouping and decimal separators); " " or "" is 0.
struct BudgetLine {
    QString category;
    double monthly = 0.0;
    double yearly = 0.0;
};
BudgetLine parseBudgetLine(const QString &line);

// Whether a type text is a number (a cheque number): digits only, blanks
// around them allowed.
bool isNumberText(const QString &text);

// Names compared as the statistics compare them: without regard to case.
bool sameName(const QString &a, const QString &b);

// ---- rows as the lists show them --------------------------------------------------
// Amounts in display form ("" for zero), counts as decimal text ("" for zero).
QList<QStringList> categoryRows(const StatsResult &result);      // name, debit, credit, budget
QList<QStringList> typeRows(const StatsResult &result);          // name, number, debit, credit
QList<QStringList> descriptionRows(const StatsResult &result);   // name, number, debit, credit
// The three at once, with one amount codec (a codec checks itself when built).
struct StatsRows {
    QList<QStringList> categories, types, descriptions;
};
StatsRows rowsOf(const StatsResult &result);

// ---- pie charts --------------------------------------------------------------------
struct PieSlice {
    int row = 0;          // the category row the slice comes from
    QString label;        // the row's name
    double value = 0.0;   // the row's amount
    double hue = 0.0;     // 0..1 over the colour circle
    QColor color;         // that hue at full saturation and value
};

// The hue of category row `row` among `categoryCount` categories: rows with
// an even index take hues from 0 up to 0.45, odd ones from 0.495 up, so that
// neighbouring rows lie on opposite sides of the colour circle.
double sliceHue(int row, qint64 categoryCount);

// The slices of one chart from the category rows in their current order:
// one per row whose amount in `amountColumn` (1 debit, 2 credit) is above
// zero, except the Total row (a name beginning with two bullets).
QList<PieSlice> pieSlices(const QList<QStringList> &categoryRows, int amountColumn,
                          qint64 categoryCount);

// ---- line colours --------------------------------------------------------------------
// The fill of a statistics line in the detail list and the printouts: white;
// routines::gColorDebit for a debit without credit, gColorCredit for a credit
// without debit; a tinted line then has each channel c made c + p - 255 with
// p the channel of routines::gColorPaires, kept within 0..255.
QColor lineColour(bool hasDebit, bool hasCredit, bool tinted);

} // namespace stats
