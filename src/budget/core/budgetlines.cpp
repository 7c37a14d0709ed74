/*
 * Builds the budget window's rows from TAB-separated budget lines, totals them, turns typed
 * amounts into the texts they are stored as, and writes the rows back as lines. budgetRows lays
 * out one empty row per category plus the Total row, fills them from the lines, and then calls
 * computeTotals. computeTotals adds every row but the last through AmountSum, so ordinary amounts
 * are summed in whole cents rather than in binary floating point. storedAmount, amountTakable and
 * fieldAmount together decide what a typed amount becomes and which value it counts for.
 */
#include "budget/core/budgetlines.h"

#include "foundations/routines.h"

#include <cmath>

namespace budget {

namespace {

// Sums amounts in whole cents; an amount beyond what whole cents hold
// (about 9e15, or not finite) makes the sum fall back to floating point.
class AmountSum {
public:
    // The double sum is always kept, so it is ready once exactness is lost; m_exact never becomes
    // true again after that.
    void add(double value)
    {
        m_double += value;
        const double c = value * 100.0;
        if (!m_exact || !std::isfinite(c) || std::fabs(c) > 9.0e15) {
            m_exact = false;
            return;
        }
        // Each amount is rounded to the nearest cent before it is added, so 0.1 plus 0.2 gives 10
        // + 20 = 30 cents and reads back as 0.3, not 0.30000000000000004.
        if (__builtin_add_overflow(m_cents, std::llround(c), &m_cents))
            m_exact = false;
    }
    double value() const { return m_exact ? double(m_cents) / 100.0 : m_double; }

private:
    qint64 m_cents = 0;
    double m_double = 0;
    bool m_exact = true;
};

} // namespace

QString lineField(const QString &line, int n)
{
    // Fields count from 1, so n of 0 or less has no field.
    if (n < 1)
        return QString();
    qsizetype start = 0;
    // Skips n - 1 TABs. For "Food\t12\t" and n = 3, start lands after the second TAB, no TAB
    // follows, and mid returns "".
    for (int field = 1; field < n; ++field) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
        if (tab < 0)
            return QString();
        start = tab + 1;
    }
    const qsizetype end = line.indexOf(QLatin1Char('\t'), start);
    return line.mid(start, end < 0 ? -1 : end - start);
}

QStringList preferenceCategories()
{
    // The clamp keeps a negative or too large NbCategories from reaching past the list.
    const qint64 n = std::clamp<qint64>(routines::NbCategories, 0, routines::ListeCategories.size());
    return routines::ListeCategories.mid(0, n);
}

QList<BudgetRow> budgetRows(const QStringList &categories, const QString &totalLabel,
                            const QStringList &lines, qint64 lineCount)
{
    QList<BudgetRow> rows;
    rows.reserve(categories.size() + 1);
    for (const QString &category : categories)
        rows.append(BudgetRow{category, QString(), QString()});
    rows.append(BudgetRow{totalLabel, QString(), QString()});

    const qint64 n = std::clamp<qint64>(lineCount, 0, lines.size());
    for (qint64 i = 0; i < n; ++i) {
        const QString &line = lines.at(i);
        const QString category = lineField(line, 1);
        const QString monthly = lineField(line, 2);
        const QString yearly = lineField(line, 3);
        // No break here: every row whose label matches is filled, and that includes the Total row,
        // whose amounts computeTotals then overwrites.
        for (BudgetRow &row : rows) {
            if (row.label.compare(category, Qt::CaseInsensitive) == 0) {
                row.monthly = monthly;
                row.yearly = yearly;
            }
        }
    }
    computeTotals(rows);
    return rows;
}

void computeTotals(QList<BudgetRow> &rows)
{
    if (rows.isEmpty())
        return;
    AmountSum monthly, yearly;
    // i + 1 < size leaves out the last row, which is the Total row.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        monthly.add(routines::Asc2Dble(rows.at(i).monthly));
        yearly.add(routines::Asc2Dble(rows.at(i).yearly));
    }
    BudgetRow &total = rows.last();
    total.monthly = routines::Dble2Util(monthly.value());
    total.yearly = routines::Dble2Util(yearly.value());
}

QString storedAmount(const QString &typed, bool *refused)
{
    QString text = typed;
    // The text may be cleaned in place; on refusal it is put back to the typed text.
    const bool accepted = routines::CheckFloat(text);
    if (!accepted)
        text = typed;
    if (refused)
        *refused = !accepted;
    // A zero amount is stored as " " rather than "", so budgetLines still writes its line.
    if (routines::Util2Dble(text) == 0.0)
        return QStringLiteral(" ");
    for (QChar &c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

double amountValue(const QString &text) { return routines::Asc2Dble(text); }

bool amountTakable(const QString &typed) { return !routines::AmountTooLarge(typed); }

double fieldAmount(const QString &fieldText, const QString &cellText)
{
    // A field left unchanged, or holding an amount too large to take, counts for the cell's
    // existing amount.
    if (fieldText == cellText || !amountTakable(fieldText))
        return amountValue(cellText);
    return amountValue(storedAmount(fieldText));
}

QStringList budgetLines(const QList<BudgetRow> &rows)
{
    QStringList lines;
    for (const BudgetRow &row : rows) {
        // Only a row with both texts empty is dropped; " " counts as given.
        if (row.monthly.isEmpty() && row.yearly.isEmpty())
            continue;
        lines.append(row.label + QLatin1Char('\t') + row.monthly + QLatin1Char('\t') + row.yearly);
    }
    return lines;
}

} // namespace budget
