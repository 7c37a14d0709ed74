// Benchmark: OK in the Preferences window holding 500 categories and 500
// description templates, with three ledger windows open, up to the moment
// every ledger has painted its list again (target: at most 100 ms).

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "document/account.h"
#include "foundations/memoryuse.h"
#include "foundations/routines.h"
#include "ledger/fenetre1.h"
#include "prefs/preferences.h"

namespace {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *w) : m_w(w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_w && e->type() == QEvent::Paint)
            ++count;
        return false;
    }

private:
    QWidget *m_w;
};

} // namespace

int main(int argc, char **argv)
{
    memoryuse::keepFreedMemory();   // as the program does
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    routines::InitSettings();
    routines::ListesParDefaut();

    constexpr int kCategories = 500;
    constexpr int kTemplates = 500;
    constexpr int kLedgers = 3;
    constexpr int kRows = 2000;
    QStringList categories;
    for (int i = 0; i < kCategories; ++i)
        categories << QStringLiteral("Category %1").arg(i, 3, 10, QLatin1Char('0'));
    QStringList templates;
    for (int i = 0; i < kTemplates; ++i)
        templates << QStringLiteral("Description %1\tCategory %2\tCard\t%3.50\t ")
                         .arg(i)
                         .arg(i % kCategories, 3, 10, QLatin1Char('0'))
                         .arg(i * 7 % 1000);
    routines::ListeCategories = categories + QStringList{QString()};
    routines::NbCategories = kCategories;
    routines::ListeLibelles = templates + QStringList{QString()};
    routines::NbLibelles = kTemplates;

    std::vector<std::unique_ptr<Fenetre1>> ledgers;
    std::vector<std::unique_ptr<PaintCounter>> counters;
    for (int l = 0; l < kLedgers; ++l) {
        auto w = std::make_unique<Fenetre1>();
        Account &a = w->account();
        for (int i = 0; i < kRows; ++i) {
            const QDate d = QDate(2020, 1, 1).addDays(i / 3);
            a.appendOperationRow(QStringList{i % 4 == 0 ? QStringLiteral("x") : QStringLiteral(" "),
                                             d.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Card"),
                                             QStringLiteral("Shop"), categories.at(i % kCategories),
                                             routines::Dble2Util(1 + i % 97), QString(), QString(),
                                             QString::number(i % 3 + 1)});
        }
        a.FieldSoldeInit = QStringLiteral("100.00");
        a.TriListOperation = 1;
        a.CalcSolde();
        w->resize(900, 600);
        w->move(40 * l, 40 * l);
        w->show();
        counters.push_back(std::make_unique<PaintCounter>(w->ListOperation()->viewport()));
        ledgers.push_back(std::move(w));
    }
    QCoreApplication::processEvents();

    std::vector<double> times;
    for (int round = 0; round < 12; ++round) {
        Preferences *prefs = Preferences::instance();
        prefs->show();
        QCoreApplication::processEvents();
        std::vector<int> before;
        for (const auto &c : counters)
            before.push_back(c->count);

        QElapsedTimer t;
        t.start();
        prefs->ButtonOK()->click();
        // Until every open ledger has painted its list again.
        for (;;) {
            QCoreApplication::processEvents();
            bool all = true;
            for (size_t i = 0; i < counters.size(); ++i)
                all = all && counters[i]->count > before[i];
            if (all || t.elapsed() > 5000)
                break;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        if (round >= 2)   // warm-up rounds left out
            times.push_back(ms);
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf("preferences OK: %d categories, %d templates, %d open ledgers repainted: "
                "median %.2f ms, worst %.2f ms (target <= 100 ms)\n",
                int(routines::NbCategories), int(routines::NbLibelles), kLedgers, times[times.size() / 2],
                times.back());
    for (auto &w : ledgers)
        w->bmodif = false;
    return 0;
}
