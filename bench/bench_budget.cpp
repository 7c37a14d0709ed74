// Speed of the budget's thirteen-month comparison: the debit and credit sums
// per month of one category, and of every category (the Total row), over an
// account of 100,000 operations that all fall in the thirteen months, which
// is the most the comparison ever reads. Each figure is printed beside its
// target.

#include "budget/core/budgetmonths.h"
#include "document/account.h"
#include "foundations/mdialogs.h"
#include "foundations/memoryuse.h"
#include "foundations/routines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kOperations = 100000;
// Each figure is the best of five runs (see bestOf).
constexpr int kRuns = 5;

class Lcg {
public:
    quint32 next() { return m_state = m_state * 1664525u + 1013904223u; }
    int below(int n) { return int((next() >> 8) % quint32(n)); }

private:
    // A fixed seed, so every run builds the same account.
    quint32 m_state = 20250115u;
};

void fill(Account &a)
{
    // Eight entries, the last one empty, so below(8) leaves about one operation in eight without a
    // category.
    static const char *const categories[] = {"Ordinary spent", "Cash", "Car", "House", "Taxes",
                                             "Holidays", "Bank transfer", ""};
    Lcg rnd;
    for (int i = 0; i < kOperations; ++i) {
        // January 2024 .. January 2025.
        const int slot = rnd.below(13);
        const int month = slot % 12 + 1;
        const int year = 2024 + (slot == 12 ? 1 : 0);
        const QString date = QStringLiteral("%1/%2/%3")
                                 .arg(rnd.below(28) + 1, 2, 10, QLatin1Char('0'))
                                 .arg(month, 2, 10, QLatin1Char('0'))
                                 .arg(year);
        // From 0.01 up to 5000.00.
        const double amount = double(rnd.below(500000)) / 100.0 + 0.01;
        // About one operation in five is a credit; the amount goes in exactly one of the debit and
        // credit columns.
        const bool credit = rnd.below(5) == 0;
        a.appendOperationRow({QString(), date, QStringLiteral("Card"), QStringLiteral("op"),
                              QString::fromLatin1(categories[rnd.below(8)]),
                              credit ? QString() : routines::Dble2Util(amount),
                              credit ? routines::Dble2Util(amount) : QString(), QString(),
                              QStringLiteral("1")});
    }
    a.TriListOperation = 1;
    // Sorts the rows by date before main computes the first and last row indexes from dates.
    a.TriParDateUp();
}

double bestOf(const std::function<void()> &run)
{
    // The first run is always below this start value; keeping the minimum lessens the effect of
    // other load on the machine.
    double best = 1e9;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    memoryuse::keepFreedMemory();   // as the program does
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    routines::InitSettings();

    Account account;
    fill(account);
    const qint64 first = account.CalIndexDebut(QStringLiteral("01"), QStringLiteral("1"),
                                               QStringLiteral("2024"));
    const qint64 last = account.CalIndexFin(QStringLiteral("31"), QStringLiteral("1"),
                                            QStringLiteral("2025"));
    // The thirteen month slots ending in January 2025.
    const budget::MonthSlots months = budget::thirteenMonths(1, 2025);
    const QString totalLabel = mDialogs::Total();

    qint64 check = 0;
    const double oneCategory = bestOf([&] {
        const budget::MonthSums s =
            budget::sumThirteenMonths(account, first, last, QStringLiteral("car"), totalLabel, months);
        check += s.debitTotal;
    });
    const double everyCategory = bestOf([&] {
        const budget::MonthSums s =
            budget::sumThirteenMonths(account, first, last, totalLabel, totalLabel, months);
        const budget::ChartSeries c = budget::chartSeries(s, months, 100.0, 1200.0);
        check += s.debitTotal + qint64(c.balances.size());
    });

    // last - first + 1 is the number of rows between the two indexes, both ends included.
    std::printf("budget: rows scanned                         %lld of %d\n",
                static_cast<long long>(last - first + 1), kOperations);
    std::printf("budget: thirteen months, one category         %8.2f ms   (target <= 50 ms)\n",
                oneCategory);
    std::printf("budget: thirteen months, Total row + series   %8.2f ms   (target <= 50 ms)\n",
                everyCategory);
    return check == 0 ? 1 : 0;
}
