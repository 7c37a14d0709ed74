// Benchmark: the statistics of a ledger holding 100,000 operations over
// twenty years, over the whole document (target: at most 50 ms a run), and a
// change of a period popup in the statistics window (one computation).

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "document/account.h"
#include "foundations/memoryuse.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "stats/core/statscompute.h"
#include "stats/mypopupmenu.h"
#include "stats/wstatresult.h"

namespace {

// Takes the vector by value, so sorting leaves the caller's samples in their order. It returns the
// upper middle element; for the twelve timings here that is v[6] after sorting, the seventh
// smallest. The vector must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    memoryuse::keepFreedMemory();   // as the program does
    // Keeps a platform already chosen in the environment and otherwise falls back to offscreen, so
    // the benchmark runs without a display. It must be set before the QApplication is built.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // A fixed default locale keeps any locale-dependent formatting the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    routines::InitSettings();
    routines::ListesParDefaut();
    // Pins today's date, so date-dependent results repeat from run to run.
    seams::setToday(QDate(2024, 6, 30));

    constexpr int kOperations = 100000;
    auto *ledger = new Fenetre1;
    Account &a = ledger->account();
    const QStringList descriptions{"Supermarket", "Restaurant", "Telephone", "Gasoline", "Rent",
                                   "Salary", "Pharmacy", "Books", "Health Insurance", "Cinema"};
    QStringList categories;
    for (int i = 0; i < routines::NbCategories; ++i)
        categories << routines::ListeCategories.at(i);
    // Adds an unlisted category, an empty one and an upper-case one beside the default list.
    categories << "Unlisted" << "" << "HOUSE";
    const QStringList types{"Card", "Transfer", "Depot Count", "Auto Transf.", "Other"};
    for (int i = 0; i < kOperations; ++i) {
        // Spreads the rows evenly over 7305 days from 1 January 2004. Row i lands i*7305/100000
        // days in, so row 50000 gets 3652 days and each day holds about 13 or 14 rows.
        const QDate d = QDate(2004, 1, 1).addDays(qint64(i) * 7305 / kOperations);
        // Every ninth row (i = 0, 9, 18, ...) is a credit, at ten times the amount; the rest are
        // debits.
        const bool credit = i % 9 == 0;
        // Amounts cycle between 1.00 and 500.99. For i = 2, 74 % 50000 = 74 gives 1.74.
        const double amount = 1.0 + (i * 37 % 50000) / 100.0;
        // The cells are the mark, the date as dd/MM/yyyy, a number on every eleventh row or else a
        // type, the description, the category, the debit or credit, an empty cell 7 and a rank of
        // 1 to 5.
        a.appendOperationRow(QStringList{" ", d.toString(QStringLiteral("dd/MM/yyyy")),
                                         i % 11 == 0 ? QString::number(1000000 + i) : types.at(i % types.size()),
                                         descriptions.at(i % descriptions.size()),
                                         categories.at(i % categories.size()),
                                         credit ? QString() : routines::Dble2Util(amount),
                                         credit ? routines::Dble2Util(amount * 10) : QString(), QString(),
                                         QString::number(i % 5 + 1)});
    }
    // Budget entries are a name and two amounts separated by tabs, one amount left blank and one a
    // space. NbBudget must equal the list size.
    a.ListeBudget = QStringList{"Car\t120\t1,200.00", "House\t800\t", "Holidays\t \t2,500.00"};
    a.NbBudget = a.ListeBudget.size();
    a.FieldSoldeInit = QStringLiteral("1000.00");
    a.TriListOperation = 1;
    a.CalcSolde();
    ledger->show();

    // The computation alone, over the whole document.
    const stats::PeriodTexts whole{"1", "1", "2004", "31", "12", "2024"};
    const stats::StatsSettings settings = stats::StatsSettings::fromRoutines();
    std::vector<double> times;
    // Twelve runs: the median smooths out stray slow runs, and the worst is printed beside it.
    for (int i = 0; i < 12; ++i) {
        QElapsedTimer t;
        t.start();
        const stats::StatsResult r = stats::computeStatistics(a, whole, settings);
        times.push_back(t.nsecsElapsed() / 1e6);
        // A refused period means nothing was computed, so the timing would be meaningless and the
        // run aborts.
        if (r.outcome != stats::StatsOutcome::Computed)
            qFatal("the whole period was refused");
    }
    std::printf("statistics computation over %d operations: median %.2f ms, worst %.2f ms (target <= 50 ms)\n",
                kOperations, median(times), *std::max_element(times.begin(), times.end()));

    // The window: its first run, then popup changes.
    installStatisticsWindow();
    // Gives the window the same whole period as the direct computation before it is opened.
    routines::StatJourDebut = "1";
    routines::StatMoisDebut = "1";
    routines::statAnneeDebut = "2004";
    routines::StatJourFin = "31";
    routines::statMoisFin = "12";
    routines::statAnneeFin = "2024";
    QElapsedTimer open;
    open.start();
    ledger->runMenuHandler(QStringLiteral("CalculStatistiques"));
    WStatResult *w = WStatResult::existing();
    // The elapsed time is read after the window lookup, so the lookup is counted as well.
    const double openMs = open.nsecsElapsed() / 1e6;
    std::printf("statistics window opened and filled: %.2f ms, %d computation(s) (target: 1)\n", openMs,
                w->computationCount());

    times.clear();
    int most = 0;
    // Alternates end-month and start-day changes, six of each over the twelve steps.
    for (int i = 0; i < 12; ++i) {
        const int before = w->computationCount();
        QElapsedTimer t;
        t.start();
        if (i % 2 == 0)
            w->PopMoisFin()->Incrementation();   // a month: the day list is refitted too
        else
            w->PopJourDeb()->Incrementation();
        times.push_back(t.nsecsElapsed() / 1e6);
        // Keeps the largest number of computations that any single change caused, taken as the
        // count difference across that change.
        most = std::max(most, w->computationCount() - before);
    }
    std::printf("statistics window, one popup change (lists and charts filled): median %.2f ms, worst %.2f ms "
                "(target <= 50 ms); computations per change: %d (target: 1)\n",
                median(times), *std::max_element(times.begin(), times.end()), most);

    w->close();
    a.bmodif = false;
    delete ledger;
    return 0;
}
