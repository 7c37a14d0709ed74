// Benchmark: the statistics detail of the largest category of a ledger of
// 100,000 operations, from the double-click's Get to the window painted on
// screen (target: at most 100 ms), and a sort of that detail by date.

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "document/account.h"
#include "foundations/memoryuse.h"
#include "foundations/routines.h"
#include "ledger/fenetre1.h"
#include "statdetail/detailstat.h"

// Builds a 100,000-operation ledger and runs seven rounds. Each round times Get, show and painting
// of the "Food" detail, then two header sorts.
int main(int argc, char **argv)
{
    memoryuse::keepFreedMemory();   // as the program does
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    routines::InitSettings();
    routines::ListesParDefaut();
    routines::gColorDebit = QColor(255, 220, 220);
    routines::gColorCredit = QColor(220, 255, 220);
    routines::gColorPaires = QColor(245, 245, 245);

    constexpr int kOperations = 100000;
    Fenetre1 ledger;
    ledger.setTitle(QStringLiteral("Bench"));
    Account &a = ledger.account();
    // Food takes 40 % of the operations, the four other categories 15 % each.
    const QStringList categories{"Food", "House", "Food", "Car", "Food", "Leisure", "Work", "Food"};
    const QStringList descriptions{"Rent", "Groceries", "Salary", "Fuel", "Phone", "Restaurant"};
    for (int i = 0; i < kOperations; ++i) {
        const QDate d = QDate(2004, 1, 1).addDays(i * 7305 / kOperations);
        const bool credit = i % 9 == 0;
        const double amount = 1.0 + (i * 37 % 50000) / 100.0;
        a.appendOperationRow(QStringList{i % 3 == 0 ? QStringLiteral("X") : QStringLiteral(" "),
                                         d.toString(QStringLiteral("dd/MM/yyyy")),
                                         i % 11 == 0 ? QString::number(1000000 + i) : QStringLiteral("Card"),
                                         descriptions.at(i % descriptions.size()),
                                         categories.at(i % categories.size()),
                                         credit ? QString() : routines::Dble2Util(amount),
                                         credit ? routines::Dble2Util(amount * 10) : QString(), QString(),
                                         QString::number(i % 5 + 1)});
    }
    a.TriListOperation = 1;
    // The whole period, as the statistics window saves it.
    routines::StatJourDebut = QStringLiteral("1");
    routines::StatMoisDebut = QStringLiteral("1");
    routines::statAnneeDebut = QStringLiteral("2004");
    routines::StatJourFin = QStringLiteral("31");
    routines::statMoisFin = QStringLiteral("12");
    routines::statAnneeFin = QStringLiteral("2023");

    std::vector<double> openMs, sortMs;
    int rows = 0;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        DetailStat *d = DetailStat::instance();
        // fromSettings reads the period strings set just above.
        d->Get(&ledger, 1, kOperations, QStringLiteral("Food"), 1, stats::PeriodTexts::fromSettings());
        d->show();
        d->raise();
        // repaint paints at once, so the measured time includes the painting.
        d->repaint();
        QCoreApplication::processEvents();
        openMs.push_back(t.nsecsElapsed() / 1e6);
        rows = d->rows()->count();

        t.restart();
        // The header is pressed on column 4 and then on column 1, the order the report calls debit
        // then date.
        d->ListOpSel_HeaderPressed(4);
        d->ListOpSel_HeaderPressed(1);
        d->repaint();
        sortMs.push_back(t.nsecsElapsed() / 1e6);
        // Odd runs close the window, so the runs alternate between the window left open from the
        // run before and one that was closed.
        if (run % 2 == 1) {
            d->close();
            QCoreApplication::processEvents();
            // Deferred deletions are delivered here, so any deleteLater issued on close takes
            // effect before the next run.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Seven runs each, so index 3 is the median.
    std::sort(openMs.begin(), openMs.end());
    std::sort(sortMs.begin(), sortMs.end());
    std::printf("statistics detail: open the largest category (%d rows) of a %d-operation ledger: "
                "median %.2f ms, worst %.2f ms (target <= 100 ms)\n",
                rows, kOperations, openMs[openMs.size() / 2], openMs.back());
    std::printf("statistics detail: sort it by debit then by date with the accumulation: "
                "median %.2f ms, worst %.2f ms\n",
                sortMs[sortMs.size() / 2], sortMs.back());
    // The window left open at the end is deleted before the application object is destroyed.
    if (DetailStat *d = DetailStat::existing())
        delete d;
    return 0;
}
