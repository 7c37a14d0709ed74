#pragma once
// The thirteen-month comparison of the budget: the account's debits and
// credits of one category (or of every category, for the Total row) summed
// per calendar month over the current month of last year through the current
// month, and the three series the budget chart draws from them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

#include "document/documentfwd.h"

namespace budget {

constexpr int kSlots = 13;

// Month slots 1 .. 13, oldest first; index 0 is not used.
struct MonthSlots {
    std::array<qint64, kSlots + 1> month{};
    std::array<qint64, kSlots + 1> year{};
    // The slot (1 .. 13) of a month, 0 when it is none of them.
    int slotOf(qint64 m, qint64 y) const;
};

// Slot 1 is (month, year - 1), each next slot the next calendar month, slot
// 13 is (month, year).
MonthSlots thirteenMonths(int month, int year);

// "2024-5": the slot's year, "-", its month without a leading zero.
QString slotLabel(const MonthSlots &months, int slot);

// Debit and credit sums per slot, in whole cents (index 0 not used), and the
// two totals, which are the sums of the thirteen slots.
struct MonthSums {
    std::array<qint64, kSlots + 1> debit{};
    std::array<qint64, kSlots + 1> credit{};
    qint64 debitTotal = 0;
    qint64 creditTotal = 0;
};

// Sums the rows `first` .. `last` (1-based, in either order) of the account
// whose category (column 4) equals `category` without regard to case, or
// every row when `category` is the Total row's label. Only the rows the
// account has are read (the range is clamped to 1 .. row count, so an empty
// account reads nothing), and a row counts only when its date (column 1)
// falls in one of the thirteen slots. Debits and credits (columns 5 and 6,
// display form) are read as routines::Util2Dble reads them.
MonthSums sumThirteenMonths(const Account &account, qint64 first, qint64 last,
                            const QString &category, const QString &totalLabel,
                            const MonthSlots &months);

// The chart's three series of thirteen values and its thirteen labels:
// the monthly balance (debit - credit), its progressive average (every slot
// counts in the divisor), and the objective (yearly / 12 + monthly, the same
// at every slot).
struct ChartSeries {
    QList<double> balances;
    QList<double> averages;
    QList<double> objectives;
    QStringList labels;
};
ChartSeries chartSeries(const MonthSums &sums, const MonthSlots &months, double monthly,
                        double yearly);
// The same from the debit and credit of each slot as amounts (index 0 not used).
ChartSeries chartSeries(const std::array<double, kSlots + 1> &debit,
                        const std::array<double, kSlots + 1> &credit, const MonthSlots &months,
                        double monthly, double yearly);

} // namespace budget
