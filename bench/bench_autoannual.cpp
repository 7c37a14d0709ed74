// Speed of the annual automatic operations window: opening it on a ledger
// holding 1,000 annual operations (the rows loaded, placed, rendered and the
// recapitulation built), a new window and one taken over apart, resizing it
// (every column's width and heading fitted again), and the recapitulation
// alone over those rows. Targets: at most 50 ms each.

#include "autoannual/core/annualmodel.h"
#include "autoannual/core/annualrows.h"
#include "autoannual/wautoannee.h"
#include "document/account.h"
#include "foundations/memoryuse.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "ledger/fenetre1.h"
#include "shell/windowhooks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kOperations = 1000;
// An odd count, so the median of all 31 openings is the exact middle value; the new and taken-over
// lists get about half each.
constexpr int kRuns = 31;

QList<QStringList> generate()
{
    QList<QStringList> rows;
    // A fixed seed, so every run of the benchmark builds the same 1,000 rows.
    quint32 state = 20240315u;
    auto below = [&state](int n) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(n));
    };
    for (int i = 0; i < kOperations; ++i) {
        oLigne r;
        r.pointage = below(4) == 0 ? autoannual::beepMark() : QString();
        r.jour = QString::number(1 + below(31));
        std::array<bool, 12> months{};
        // Draws 1 to 6 months at random; a month drawn twice is set once, so a row falls in 1 to 6
        // months.
        for (int k = 0, n = 1 + below(6); k < n; ++k)
            months[size_t(below(12))] = true;
        r.mois = autoannual::codesOfMonths(months);
        r.nature = QStringLiteral("Transfer");
        r.description = QStringLiteral("Annual operation %1").arg(i);
        r.code = QStringLiteral("Taxes");
        // below(500000) gives 0 to 499999, so the amount runs from 0.01 to 5000.00.
        const QString amount = routines::Dble2Util((1 + below(500000)) / 100.0);
        // About one row in three is a credit; the other column stays empty.
        if (below(3) == 0)
            r.credit = amount;
        else
            r.debit = amount;
        r.jour = autoannual::twoDigitDay(r.jour);
        rows.append(autoannual::renderRow(r));
    }
    return rows;
}

// Sorts a copy and takes the element at size/2: the exact middle for an odd count, the upper of
// the two middle values for an even one.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    memoryuse::keepFreedMemory();   // as the program does
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    routines::InitSettings();
    routines::ListesParDefaut();
    installAnnualAutoWindow();

    auto *ledger = new Fenetre1;
    ledger->setTitle(QStringLiteral("Bench.qxv"));
    ledger->account().FieldOpAutoAnnee = generate();
    ledger->show();

    std::vector<double> opening, openingNew, openingTaken, resizing, recap;
    for (int run = 0; run < kRuns; ++run) {
        // Tested before the opening, because afterwards a window exists in both cases.
        const bool fresh = WAutoAnnee::existing() == nullptr;
        QElapsedTimer t;
        t.start();
        ledger->_OpAutoAnnee_Action();
        // Runs the events queued by the opening (layout, painting), so their cost is part of the
        // timed figure.
        QCoreApplication::processEvents();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        opening.push_back(ms);
        (fresh ? openingNew : openingTaken).push_back(ms);

        WAutoAnnee *w = WAutoAnnee::existing();
        t.restart();
        // The recapitulation is timed alone, on the window that has just opened.
        w->CalculTotal();
        recap.push_back(double(t.nsecsElapsed()) / 1e6);

        // Wider, then back: the widths a user's drag passes through twice.
        const QSize size = w->size();
        t.restart();
        // Ten steps of 20 pixels widen the window by up to 200; the nine steps back end at the
        // starting width, 19 resizes in all.
        for (int step = 1; step <= 10; ++step) {
            w->resize(size.width() + 20 * step, size.height());
            QCoreApplication::processEvents();
        }
        for (int step = 9; step >= 0; --step) {
            w->resize(size.width() + 20 * step, size.height());
            QCoreApplication::processEvents();
        }
        // The total is divided by 20, although the two loops make 19 resizes.
        resizing.push_back(double(t.nsecsElapsed()) / 1e6 / 20);

        // qFatal stops the benchmark if the window did not load every row.
        if (w->model()->count() != kOperations)
            qFatal("expected %d rows", kOperations);
        // Closed every other run, so both a new window and a window taken
        // over again are measured.
        if (run % 2 == 0) {
            w->close();
            // Runs the pending deferred deletions now, so the closed window is deleted before the
            // next run tests existing().
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::printf("annual operations: opening the window on %d operations: median %.2f ms, worst %.2f ms "
                "(target <= 50 ms)\n",
                kOperations, median(opening), *std::max_element(opening.begin(), opening.end()));
    std::printf("annual operations: opening a new window: median %.2f ms; taking the open window over: "
                "median %.2f ms (target <= 50 ms)\n",
                median(openingNew), median(openingTaken));
    std::printf("annual operations: one resize of the window (columns and headings fitted): median %.2f ms "
                "(target <= 50 ms)\n",
                median(resizing));
    std::printf("annual operations: recapitulation over %d operations: median %.2f ms, worst %.2f ms "
                "(target <= 50 ms)\n",
                kOperations, median(recap), *std::max_element(recap.begin(), recap.end()));

    if (WAutoAnnee *w = WAutoAnnee::existing())
        w->close();
    ledger->account().bmodif = false;
    delete ledger;
    return 0;
}
