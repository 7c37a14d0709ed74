/*
 * Sums an account's debits and credits into kSlots consecutive month slots and turns those sums
 * into chart series. thirteenMonths lays the slots out from the given month one year earlier
 * onward. slotOf maps a month and year back to its slot by counting from the first slot.
 * sumThirteenMonths walks a range of account rows, filters them by category, and adds each row's
 * cents to its slot and to the totals. chartSeries turns cents into amounts and derives per-slot
 * balances, running averages and a constant objective. Index 0 means no slot, and the arrays are
 * read from 1 to kSlots.
 */
#include "budget/core/budgetmonths.h"

#include "document/account.h"
#include "foundations/routines.h"

#include <algorithm>
#include <limits>

namespace budget {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Month and year of a "dd/mm/yyyy" cell as routines::Date2mois and
// routines::Date2annee read them; the plain form is read directly.
void monthAndYear(const QString &date, qint64 &month, qint64 &year)
{
    // The fast path checks only the length and the month and year digits; the day and the
    // separators are not checked.
    const QChar *d = date.constData();
    if (date.size() == 10 && isDigit(d[3]) && isDigit(d[4]) && isDigit(d[6]) && isDigit(d[7])
        && isDigit(d[8]) && isDigit(d[9])) {
        // For example, "05/03/2024" gives month 3 and year 2024.
        month = (d[3].unicode() - '0') * 10 + (d[4].unicode() - '0');
        year = (d[6].unicode() - '0') * 1000 + (d[7].unicode() - '0') * 100
               + (d[8].unicode() - '0') * 10 + (d[9].unicode() - '0');
        return;
    }
    month = routines::Date2mois(date);
    year = routines::Date2annee(date);
}

// Adds cents, staying at the largest sum whole cents hold rather than
// wrapping round.
void addTo(qint64 &sum, qint64 cents)
{
    // On overflow the sum is pinned at the limit on the side the cents push toward.
    if (__builtin_add_overflow(sum, cents, &sum))
        sum = cents > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

} // namespace

int MonthSlots::slotOf(qint64 m, qint64 y) const
{
    // A month outside 1 to 12 gets slot 0, which callers skip.
    if (m < 1 || m > 12)
        return 0;
    // With slot 1 at 4/2023, the date 3/2024 gives (2024*12+2) - (2023*12+3) = 11, so it falls in
    // slot 12.
    const qint64 offset = (y * 12 + (m - 1)) - (year[1] * 12 + (month[1] - 1));
    return offset >= 0 && offset < kSlots ? int(offset) + 1 : 0;
}

MonthSlots thirteenMonths(int month, int year)
{
    MonthSlots months;
    months.month[1] = month;
    // For month 4 and year 2024, slot 1 is 4/2023 and slot 10 wraps to 1/2024.
    months.year[1] = year - 1;
    for (int j = 2; j <= kSlots; ++j) {
        months.month[j] = months.month[j - 1] + 1;
        months.year[j] = months.year[j - 1];
        if (months.month[j] > 12) {
            months.month[j] = 1;
            months.year[j] += 1;
        }
    }
    return months;
}

QString slotLabel(const MonthSlots &months, int slot)
{
    if (slot < 1 || slot > kSlots)
        return QString();
    return QString::number(months.year[slot]) + QLatin1Char('-') + QString::number(months.month[slot]);
}

MonthSums sumThirteenMonths(const Account &account, qint64 first, qint64 last,
                            const QString &category, const QString &totalLabel,
                            const MonthSlots &months)
{
    MonthSums sums;
    // Reversed bounds are swapped, then clamped to rows 1 to count(); the cell rows themselves
    // count from 0.
    if (first > last)
        std::swap(first, last);
    first = std::max<qint64>(first, 1);
    last = std::min<qint64>(last, account.count());
    if (first > last)
        return sums;

    // A category equal to the Total label, case ignored, takes every row.
    const bool everyCategory = category.compare(totalLabel, Qt::CaseInsensitive) == 0;
    for (qint64 k = first; k <= last; ++k) {
        const int row = int(k - 1);
        if (!everyCategory && account.cell(row, 4).compare(category, Qt::CaseInsensitive) != 0)
            continue;
        qint64 m = 0, y = 0;
        monthAndYear(account.cell(row, 1), m, y);
        const int slot = months.slotOf(m, y);
        // Rows whose date falls outside the slots add nothing, not even to the totals.
        if (slot == 0)
            continue;
        const qint64 d = account.cellCents(row, 5);
        const qint64 c = account.cellCents(row, 6);
        addTo(sums.debit[slot], d);
        addTo(sums.credit[slot], c);
        addTo(sums.debitTotal, d);
        addTo(sums.creditTotal, c);
    }
    return sums;
}

ChartSeries chartSeries(const MonthSums &sums, const MonthSlots &months, double monthly,
                        double yearly)
{
    std::array<double, kSlots + 1> debit{}, credit{};
    for (int i = 1; i <= kSlots; ++i) {
        debit[i] = double(sums.debit[i]) / 100.0;
        credit[i] = double(sums.credit[i]) / 100.0;
    }
    return chartSeries(debit, credit, months, monthly, yearly);
}

ChartSeries chartSeries(const std::array<double, kSlots + 1> &debit,
                        const std::array<double, kSlots + 1> &credit, const MonthSlots &months,
                        double monthly, double yearly)
{
    ChartSeries series;
    // For example, yearly 1200 and monthly 50 give an objective of 150 in every slot.
    const double objective = yearly / 12.0 + monthly;
    double running = 0.0;
    for (int i = 1; i <= kSlots; ++i) {
        // A balance is positive when debits exceed credits.
        const double balance = debit[i] - credit[i];
        running += balance;
        series.balances.append(balance);
        // Slot i gets the mean of the balances of slots 1 through i.
        series.averages.append(running / double(i));
        series.objectives.append(objective);
        series.labels.append(slotLabel(months, i));
    }
    return series;
}

} // namespace budget
