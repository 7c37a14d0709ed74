// Benchmark: OK in the Preferences window holding 500 categories and 500
// description templates, with three ledger windows open, up to the moment
// every ledger has painted its list again (target: at most 100 ms). Then
// the preferences file at start: a 200 MB file refused (target: at most
// 2 s, the file kept), 200,000 categories written at quit and read back,
// and a file at the size bound made of empty categories.

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/capplication.h"
#include "document/account.h"
#include "foundations/memoryuse.h"
#include "foundations/routines.h"
#include "ledger/fenetre1.h"
#include "prefs/preferences.h"

namespace {

// Counts the Paint events delivered to one widget. main takes a snapshot of count and waits for it
// to grow.
class PaintCounter : public QObject {
public:
    // The counter installs itself as the widget's event filter when it is constructed. It is not
    // the widget's parent.
    explicit PaintCounter(QWidget *w) : m_w(w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Events for any other object, and events of any other type, are not counted.
        if (o == m_w && e->type() == QEvent::Paint)
            ++count;
        // Returning false lets every event, Paint included, go on to the widget, so painting still
        // happens.
        return false;
    }

private:
    QWidget *m_w;
};

// Converts nanoseconds to milliseconds as a double, for example 2,500,000 ns gives 2.5.
double msOf(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1.0e6; }

// The preferences file read at start, in a folder of its own.
void prefsFileFigures()
{
    QTemporaryDir dir;
    // Points the preferences read and save at the temporary folder, which QTemporaryDir removes
    // when the function ends.
    Capplication::setPrefsFolder(dir.path());
    const QString path = Capplication::PrefsFilePath();
    // Each read first resets the settings with InitSettings, so it starts from the same state.
    // Only ReadPrefs itself is timed.
    const auto startRead = [] {
        routines::InitSettings();
        QElapsedTimer t;
        t.start();
        Capplication::ReadPrefs();
        return msOf(t);
    };

    // 200 MB of number lines, as a user's hand or another program could
    // leave them.
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the preferences file");
        // "1\n" is two bytes repeated 2^19 times, which makes 1,048,576 bytes. Writing it 200
        // times gives 200 MiB.
        const QByteArray block = QByteArray("1\n").repeated(1 << 19);   // 1 MB
        for (int i = 0; i < 200; ++i)
            f.write(block);
    }
    // The size is taken before the read, so a SavePrefs that rewrote the file afterwards would
    // show up as a change.
    const qint64 size = QFileInfo(path).size();
    const double refused = startRead();
    Capplication::SavePrefs();
    // Only the size is compared to judge whether the file was kept.
    const bool kept = QFileInfo(path).size() == size;
    std::printf("start with a 200 MB preferences file: refused in %.2f ms (target <= 2000 ms), file %s\n",
                refused, kept ? "kept" : "NOT KEPT");
    QFile::remove(path);

    // 200,000 categories written at quit, read at the next start.
    routines::InitSettings();
    routines::ListesParDefaut();
    QStringList names;
    for (int i = 0; i < 200000; ++i)
        names << QStringLiteral("Category %1").arg(i);
    // The list holds 200,001 entries ending in an empty string, while NbCategories counts only the
    // 200,000 names.
    routines::ListeCategories = names + QStringList{QString()};
    routines::NbCategories = names.size();
    QElapsedTimer t;
    t.start();
    // qFatal ends the run if the save reports failure.
    if (!Capplication::SavePrefs())
        qFatal("200,000 categories were not written");
    const double written = msOf(t);
    const double read = startRead();
    std::printf("200,000 categories (%.1f MB): written at quit in %.1f ms, read at start in %.1f ms "
                "(target <= 2000 ms), %s\n",
                double(QFileInfo(path).size()) / (1024.0 * 1024.0), written, read,
                routines::NbCategories == 200000 && routines::ListeCategories.value(199999) == names.last()
                    ? "read back whole"
                    : "NOT READ BACK");

    // The most a file within the bound asks of a start: every line an
    // empty category.
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the preferences file");
        // One number line followed by that many bare newlines. The total size is kMaxPrefsSize −
        // 16 plus the length of the number line.
        const qint64 lines = Capplication::kMaxPrefsSize - 16;
        f.write(QByteArray::number(-lines) + '\n');
        f.write(QByteArray(lines, '\n'));
    }
    const double bound = startRead();
    std::printf("a file at the size bound, every line an empty category: read at start in %.1f ms "
                "(target <= 2000 ms)\n", bound);
    // The same, every line a template of one letter.
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the preferences file");
        // Each template line takes two bytes, so (bound − 16) / 2 lines fill at most bound − 16
        // bytes, before the two short header lines are added.
        const qint64 lines = (Capplication::kMaxPrefsSize - 16) / 2;
        f.write("0\n" + QByteArray::number(lines) + '\n');
        f.write(QByteArray("a\n").repeated(lines));
    }
    const double templates = startRead();
    std::printf("a file at the size bound, every line a template of one letter: read at start in %.1f ms "
                "(target <= 2000 ms)\n", templates);
    // Resets the folder setting before the temporary folder is removed at the end of the function.
    Capplication::setPrefsFolder(QString());
}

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
    // As in prefsFileFigures, each list ends in an empty entry that the Nb counts leave out.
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
            // Integer division puts three rows on each day, so 2000 rows span 667 days.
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
        // Each window is offset by 40 pixels from the previous one.
        w->move(40 * l, 40 * l);
        w->show();
        // The counter watches the list's viewport, because that is the widget that receives the
        // list's Paint events.
        counters.push_back(std::make_unique<PaintCounter>(w->ListOperation()->viewport()));
        ledgers.push_back(std::move(w));
    }
    // Lets the first paints of all three windows happen before any round begins.
    QCoreApplication::processEvents();

    std::vector<double> times;
    for (int round = 0; round < 12; ++round) {
        Preferences *prefs = Preferences::instance();
        prefs->show();
        QCoreApplication::processEvents();
        // A snapshot of each counter is taken before the click, so only paints that come after OK
        // are counted.
        std::vector<int> before;
        for (const auto &c : counters)
            before.push_back(c->count);

        QElapsedTimer t;
        t.start();
        // The timer covers the click and every event processed until each viewport has painted
        // again.
        prefs->ButtonOK()->click();
        // Until every open ledger has painted its list again.
        for (;;) {
            QCoreApplication::processEvents();
            bool all = true;
            for (size_t i = 0; i < counters.size(); ++i)
                all = all && counters[i]->count > before[i];
            // The 5-second cap ends a round in which some ledger never repaints, so that round
            // records its elapsed time instead of hanging.
            if (all || t.elapsed() > 5000)
                break;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        // Rounds 0 and 1 are dropped. The 10 rounds left give index 5 as the median.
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
    // Destroys the windows before the file measurements begin.
    ledgers.clear();
    prefsFileFigures();
    return 0;
}
