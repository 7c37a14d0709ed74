// Speed and memory of the account document: open, write, insert, sort,
// the description index, the posting of due months.
// A deterministic generator writes documents of 10,000, 100,000 and
// 1,000,000 operations over twenty years with 50 monthly and 50 annual
// automatic operations and 20 budget lines (and one of 100,000 operations
// whose descriptions all differ); each figure is printed beside its target.
// Timed figures are the median of five runs (the machine may be shared);
// the first open of each size is printed as well, and the first open of
// 1,000,000 operations in a fresh process with the peak memory it adds. The
// open of 100,000 is compared with a streamed read, decode and split of the
// same file, each open after a run of it.

#include "document/account.h"
#include "document/posting.h"
#include "entry/wsaisie.h"
#include "foundations/memoryuse.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

class Lcg {
public:
    quint32 next() { return m_state = m_state * 1664525u + 1013904223u; }
    int below(int n) { return int((next() >> 8) % quint32(n)); }

private:
    quint32 m_state = 20240315u;
};

QString fileAmount(qint64 cents)
{
    const bool neg = cents < 0;
    const qint64 a = neg ? -cents : cents;
    return (neg ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Writes the generated document to `path` line by line (little memory):
// `operations` rows; with `distinct`, every description differs from the
// others (letter case varies too).
void generate(const QString &path, int operations, bool distinct = false)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    Lcg rnd;
    QByteArray buf;
    auto flush = [&] {
        f.write(buf);
        buf.clear();
    };
    auto line = [&](const QString &l) {
        buf += l.toUtf8();
        buf += '\n';
        if (buf.size() > (1 << 16))
            flush();
    };
    QStringList descriptions;
    for (int i = 0; i < 400; ++i)
        descriptions << QStringLiteral("Description %1 %2").arg(QChar(u'A' + i % 26)).arg(i * 7919 % 1000);
    const QStringList types{"CB", "VIR", "PR", "ESP", "TIP"};
    const QStringList categories{"Food", "House", "Car", "Health", "Leisure", "Salary", "Taxes", "Gifts",
                                 "Travel", "Clothes", "Other"};

    line(QStringLiteral("-500\t // version number"));
    line(QStringLiteral("1.00\t // direction of sorting (1 from oldest to newest, -1 from newest to oldest, 2 or -2 other sorts)"));
    line(QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0\t // columns width"));
    const QStringList words{"Bakery", "bakery", "Garage", "GARAGE", "Pharmacy", "Rent", "rent", "Cinema",
                            "Books", "Zoo", "Ébénisterie", "école", "Market", "Taxi", "taxi"};
    line(QStringLiteral("%1\t // number of operations: number of lines").arg(operations));
    const QDate start(2004, 1, 1);
    const int days = int(start.daysTo(QDate(2023, 12, 31)));
    qint64 balance = 100000;
    int previousDay = -1, rank = 0;
    for (int i = 0; i < operations; ++i) {
        const int day = int(qint64(i) * days / operations);
        rank = day == previousDay ? rank + 1 : 1;
        previousDay = day;
        const QDate d = start.addDays(day);
        const bool credit = rnd.below(10) == 0;
        const qint64 amount = credit ? 100000 + rnd.below(300000) : 100 + rnd.below(20000);
        balance += credit ? amount : -amount;
        const QString type = rnd.below(8) == 0 ? QString::number(1000000 + i) : types[rnd.below(types.size())];
        line(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t")
                 .arg(i < operations - 300 ? QStringLiteral("X") : QStringLiteral(" "),
                      d.toString(QStringLiteral("dd/MM/yyyy")), type,
                      distinct ? words[rnd.below(words.size())] + QLatin1Char(' ') + QString::number(i * 7919LL % 1000003, 36)
                               : descriptions[rnd.below(descriptions.size())],
                      categories[rnd.below(categories.size())], credit ? QStringLiteral("0.00") : fileAmount(amount),
                      credit ? fileAmount(amount) : QStringLiteral("0.00"), fileAmount(balance),
                      QString::number(rank)));
    }
    line(QStringLiteral("1000.00\t// Initial balance"));
    line(fileAmount(balance) + QStringLiteral("\t// bank balance"));
    line(QStringLiteral("15\t// day for entry"));
    line(QStringLiteral("3\t// month for entry"));
    line(QStringLiteral("2024\t// year for entry"));
    line(QStringLiteral("0123456\t// next cheque number"));
    line(QStringLiteral("50\t// number of monthly automatic operations"));
    for (int i = 0; i < 50; ++i)
        line(QStringLiteral(" \t%1\tPR\tMonthly %2\t%3\t%4\t0.00\t")
                 .arg(QStringLiteral("%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')))
                 .arg(i)
                 .arg(categories[i % categories.size()], fileAmount(1000 + i * 100)));
    line(QStringLiteral("50\t// number of annual automatic operations"));
    for (int i = 0; i < 50; ++i)
        line(QStringLiteral("\u266a\t%1 J.....J.....\tCB\tAnnual %2\t%3\t%4\t0.00\t%5\t0107\t")
                 .arg(QStringLiteral("%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')))
                 .arg(i)
                 .arg(categories[i % categories.size()], fileAmount(5000 + i), fileAmount(2 * (5000 + i))));
    const QStringList stats{"01\t// start day for statistics", "01\t// start month for statistics",
                            "2023\t// start annual for statistics", "31\t// last day for statistics",
                            "12\t// last month for statistics", "2023\t// last annual for statistics"};
    for (const QString &s : stats)
        line(s);
    const int frames[] = {10, 48, 750, 600, 650, 50, 650, 50, 50, 50, 750, 378, 650, 50, 50, 50,
                          750, 342, 50, 50, 660, 700, 0, 50, 50, 750, 300, 50, 50, 750, 606, 0};
    for (int v : frames)
        line(QString::number(v) + QStringLiteral("\t// frame"));
    line(QStringLiteral("202403\t// last month where automatic operations were written"));
    line(QStringLiteral("20\t// number of lines for budget"));
    for (int i = 0; i < 20; ++i)
        line(QStringLiteral("%1\t%2\t%3\t// one line of budget")
                 .arg(categories[i % categories.size()] + QString::number(i), fileAmount(10000 + i), fileAmount(120000 + 12 * i)));
    flush();
}

// A figure of the process's memory in KB, by its name in /proc/self/status
// ("VmHWM" the peak resident memory, "VmRSS" the resident memory now).
qint64 statusKb(const QByteArray &name)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(name + ':'))
            return l.mid(name.size() + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

qint64 vmHwmKb() { return statusKb("VmHWM"); }

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1.0e6; }

// Processor time of the process so far (every thread), in ms.
double cpuMs()
{
    timespec ts {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1.0e3 + double(ts.tv_nsec) / 1.0e6;
}

// The bare work of a reader, for comparison: read the file in chunks into one
// reused buffer, decode each chunk into one reused text buffer, and split it
// into lines and TAB fields as views (no conversion). Streamed, so that it
// costs the same per line at every size: a read of the whole file into fresh
// memory would measure page faults rather than code at 1,000,000 operations.
double baseline(const QString &path, qint64 *fields)
{
    QElapsedTimer t;
    t.start();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        qFatal("cannot read %s", qPrintable(path));
    constexpr qsizetype kChunk = 1 << 16;
    QByteArray bytes(kChunk, Qt::Uninitialized);
    QStringDecoder decode(QStringDecoder::Utf8);
    // Room for a chunk's decoded text and the part line carried over.
    QString text(kChunk * 2, Qt::Uninitialized);
    qsizetype carried = 0;   // decoded characters of a line not ended yet
    qint64 n = 0;
    auto split = [&](QStringView lines) {
        for (QStringView l : QStringTokenizer(lines, u'\n'))
            for (QStringView field : QStringTokenizer(l, u'\t'))
                n += field.size() > 0;
    };
    for (;;) {
        const qint64 got = f.read(bytes.data(), kChunk);
        if (got <= 0)
            break;
        if (text.size() < carried + got + 1)
            text.resize(carried + got + 1);
        QChar *begin = text.data();
        QChar *end = decode.appendToBuffer(begin + carried, QByteArrayView(bytes.constData(), got));
        const QStringView decoded(begin, end);
        const qsizetype lastLf = decoded.lastIndexOf(u'\n');
        if (lastLf < 0) {
            carried = decoded.size();
            continue;
        }
        split(decoded.first(lastLf));
        const QStringView rest = decoded.sliced(lastLf + 1);
        std::copy(rest.begin(), rest.end(), begin);
        carried = rest.size();
    }
    split(QStringView(text.constData(), carried));
    *fields = n;
    return ms(t);
}

std::unique_ptr<Account> open(const QString &path, double *elapsed)
{
    QElapsedTimer t;
    t.start();
    auto a = std::make_unique<Account>();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const LectureResult r = a->Lecture(f);
    *elapsed = ms(t);
    if (!r.accepted)
        qFatal("document refused: %s", qPrintable(r.message));
    return a;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The first open of a document in a fresh process: a child (this program
// again, with --first-open) opens it once and reports the time and the peak
// memory its open added. Medians over `runs` children.
struct FreshOpen {
    double ms = 0;
    double bytesPerOperation = 0;
    std::vector<double> times;
};

FreshOpen openInFreshProcesses(const QString &path, int runs)
{
    FreshOpen out;
    std::vector<double> perOperation;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-open"), path});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            qFatal("the first-open child failed: %s", child.readAllStandardError().constData());
        const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
        if (words.size() != 3)
            qFatal("the first-open child answered nothing usable");
        const double operations = words[2].toDouble();
        out.times.push_back(words[0].toDouble());
        perOperation.push_back(operations > 0 ? words[1].toDouble() * 1024.0 / operations : 0.0);
    }
    out.ms = median(out.times);
    out.bytesPerOperation = median(perOperation);
    return out;
}

constexpr int kRuns = 5;

void report(const char *what, double value, const char *unit, double target)
{
    std::printf("%-58s %10.1f %-3s target <= %.0f %s  %s\n", what, value, unit, target, unit,
                value <= target ? "ok" : "OVER");
}

void reportRatio(const char *what, double value, double target)
{
    std::printf("%-58s %10.2f     target <= %.0f  %s\n", what, value, target, value <= target ? "ok" : "OVER");
}

void info(const char *what, double value, const char *unit, const char *note)
{
    std::printf("%-58s %10.1f %-3s %s\n", what, value, unit, note);
}

// The share of a figure spent checking that the balances stay within their
// range (Account::rangeCheckMilliseconds over the same runs): at most a
// quarter of it.
void rangeCheckShare(double checkMs, double figureMs)
{
    std::printf("%-58s %10.2f ms  target <= %.2f ms (a quarter)  %s\n", "  of which the range check", checkMs,
                figureMs / 4, checkMs <= figureMs / 4 ? "ok" : "OVER");
}

oLigne operation(int k)
{
    oLigne o;
    o.jour = QString::number(1 + k % 28);
    o.mois = QStringLiteral("06");
    o.annee = QStringLiteral("2014");
    o.pointage = QStringLiteral(" ");
    o.nature = QStringLiteral("CB");
    o.description = QStringLiteral("Inserted");
    o.code = QStringLiteral("Food");
    o.debit = QStringLiteral("12.34");
    return o;
}

// Open, insert and sort figures of one document size.
// With `baselines`, each open after the first follows a baseline run of the
// same file, so that the two see the same load of a shared machine; the
// ratios are those of the pairs.
struct SizeFigures {
    double firstOpen = 0, open = 0, insert = 0, sort = 0;
    std::vector<double> opens, bases, ratios;
    qint64 fields = 0;
};

SizeFigures measureSize(const QString &path, std::unique_ptr<Account> *keep = nullptr, bool baselines = false)
{
    SizeFigures f;
    std::unique_ptr<Account> account = open(path, &f.firstOpen);
    f.opens.push_back(f.firstOpen);
    for (int i = 1; i < kRuns; ++i) {
        double e = 0;
        account.reset();
        if (baselines)
            f.bases.push_back(baseline(path, &f.fields));
        account = open(path, &e);
        f.opens.push_back(e);
        if (baselines)
            f.ratios.push_back(e / f.bases.back());
    }
    f.open = median(f.opens);

    // Insert one operation in the middle, then both balances.
    std::vector<double> inserts;
    for (int i = 0; i < kRuns; ++i) {
        oLigne o = operation(i);
        QElapsedTimer t;
        t.start();
        account->EcritOperation(o);
        account->CalcSolde();
        account->CalcSoldeBanque();
        inserts.push_back(ms(t));
    }
    f.insert = median(inserts);

    // Sort by description, then back by date.
    std::vector<double> sorts;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        account->headerPressed(3, true);
        account->TriParDateUp();
        sorts.push_back(ms(t));
    }
    f.sort = median(sorts);
    if (keep)
        *keep = std::move(account);
    return f;
}

// Posts the months due after `gDateAuto` (today being 15/03/2024) and the
// balances, as the ledger does on opening; returns the time taken.
double postDue(Account &account, qint64 gDateAuto, qint64 *written)
{
    account.gDateAuto = gDateAuto;
    const qint64 before = account.count();
    QElapsedTimer t;
    t.start();
    const auto months = posting::dueMonths(gDateAuto, seams::today());
    if (qEnvironmentVariableIsSet("QF_BENCH_MONTH_BY_MONTH")) {   // the month-by-month path, for comparison
        for (const auto &[mois, annee] : months) {
            posting::postAnnual(account, mois, annee, {});
            posting::postMonthly(account, mois, annee);
            account.CalcSolde();
            account.CalcSoldeBanque();
        }
    } else {
        posting::postMonths(account, months, {});
        account.CalcSolde();
        account.CalcSoldeBanque();
    }
    const double e = ms(t);
    *written = account.count() - before;
    return e;
}

// One step of a session with the 1,000,000-operation document, timed: the
// open itself, a sort by description and back by date, a save, or posting
// the 24 months due after 03/2022 (each step after an open of its own).
// Processor time is taken too: on a loaded machine it tells the work apart
// from the waiting.
enum class Step { Open, Sort, Save, Post };
const char *const kStepNames[] = {"open", "sort", "save", "post"};

struct Timed {
    double wall = 0, cpu = 0;
};

Timed timeStep(Account &account, Step step, const QString &savePath)
{
    QElapsedTimer t;
    const double cpu0 = cpuMs();
    t.start();
    switch (step) {
    case Step::Open:
        return {};
    case Step::Sort:
        account.headerPressed(3, true);
        account.TriParDateUp();
        break;
    case Step::Save:
        if (!account.saveToFile(savePath))
            qFatal("save failed");
        break;
    case Step::Post: {
        qint64 written = 0;
        postDue(account, 202203, &written);
        break;
    }
    }
    return {ms(t), cpuMs() - cpu0};
}

Timed timedOpen(const QString &path, std::unique_ptr<Account> *account)
{
    const double cpu0 = cpuMs();
    Timed e;
    *account = open(path, &e.wall);
    e.cpu = cpuMs() - cpu0;
    return e;
}

// The child of the session figures: a fresh process opens the document and
// takes one step; prints the step's time and processor time in ms (the
// open's for Step::Open).
int freshStep(const QString &name, const QString &path)
{
    int step = 0;
    while (step < 4 && name != QLatin1String(kStepNames[step]))
        ++step;
    if (step == 4)
        return 2;
    std::unique_ptr<Account> a;
    const Timed opened = timedOpen(path, &a);
    QTemporaryDir dir;
    const Timed e = Step(step) == Step::Open ? opened
                                             : timeStep(*a, Step(step), dir.filePath(QStringLiteral("out.qxv")));
    std::printf("%.3f %.3f\n", e.wall, e.cpu);
    return 0;
}

Timed freshStepMs(Step step, const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--fresh-step"), QLatin1String(kStepNames[int(step)]), path});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("the fresh-step child failed: %s", child.readAllStandardError().constData());
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 2)
        qFatal("the fresh-step child answered nothing usable");
    return {words[0].toDouble(), words[1].toDouble()};
}

// A session with the document in one process (three opens, then a sort by
// description and back by date, a save and 24 months posted), each step
// beside its figure in a fresh process (which opens the document and takes
// that step alone). Rounds alternate with the fresh processes, so that both
// see the same load of a shared machine; medians of `rounds`.
void sessionFigures(const QString &path, const QString &savePath, int rounds)
{
    std::vector<double> inProcess[4], fresh[4], inProcessCpu[4], freshCpu[4];
    std::vector<double> opens;
    std::unique_ptr<Account> account;
    for (int round = 0; round < rounds; ++round) {
        for (int s = 0; s < 4; ++s) {
            const Timed f = freshStepMs(Step(s), path);
            fresh[s].push_back(f.wall);
            freshCpu[s].push_back(f.cpu);
        }
        for (int i = 0; i < 3; ++i) {
            account.reset();
            const Timed e = timedOpen(path, &account);
            opens.push_back(e.wall);
            if (i > 0) {   // the first open of a round follows the previous round's work
                inProcess[0].push_back(e.wall);
                inProcessCpu[0].push_back(e.cpu);
            }
        }
        for (int s = 1; s < 4; ++s) {
            const Timed e = timeStep(*account, Step(s), savePath);
            inProcess[s].push_back(e.wall);
            inProcessCpu[s].push_back(e.cpu);
        }
    }
    account.reset();
    std::printf("\nsession with 1,000,000 operations in one process, beside a fresh process"
                " (medians of %d; target <= 1.2x fresh)\n", rounds);
    std::printf("  opens in the process:");
    for (double o : opens)
        std::printf(" %.1f", o);
    std::printf(" ms\n");
    const char *labels[] = {"open again (second and third of three)", "sort by description, then back by date",
                            "save", "post 24 months"};
    for (int s = 0; s < 4; ++s) {
        const double in = median(inProcess[s]), alone = median(fresh[s]);
        std::printf("  %-40s %8.1f ms  fresh %8.1f ms  ratio %.2f  target <= 1.2  %s\n", labels[s], in, alone,
                    in / alone, in <= 1.2 * alone ? "ok" : "OVER");
        std::printf("  %-40s %8.1f ms  fresh %8.1f ms  ratio %.2f\n", "  processor time", median(inProcessCpu[s]),
                    median(freshCpu[s]), median(inProcessCpu[s]) / median(freshCpu[s]));
    }
}

// Ctrl+S of the document opened in a ledger window, beside the document's
// own save of the same account; medians of `runs`.
void windowSaveFigures(const QString &largePath, const QString &copyPath, int runs)
{
    QFile::remove(copyPath);
    if (!QFile::copy(largePath, copyPath))
        qFatal("cannot copy the document");
    auto *w = new Fenetre1;
    if (!w->Lecture(copyPath))
        qFatal("the ledger window refused the document");
    QCoreApplication::processEvents();
    QAction *save = w->FileSave();
    if (!save)
        qFatal("no Save item in the menu bar");
    std::vector<double> windowSaves, ownSaves, windowCpu;
    for (int i = 0; i < runs; ++i) {
        w->account().setModified(true);
        QElapsedTimer t;
        const double cpu0 = cpuMs();
        t.start();
        save->trigger();   // what Ctrl+S does
        QCoreApplication::processEvents();
        windowSaves.push_back(ms(t));
        windowCpu.push_back(cpuMs() - cpu0);
        if (w->account().isModified())
            qFatal("the ledger window did not save");
        t.restart();
        if (!w->account().saveToFile(copyPath + QStringLiteral(".own")))
            qFatal("save failed");
        ownSaves.push_back(ms(t));
    }
    w->account().setModified(false);
    delete w;
    QFile::remove(copyPath + QStringLiteral(".own"));
    std::printf("\nsave of 1,000,000 operations (medians of %d)\n", runs);
    info("the document's own save", median(ownSaves), "ms", "");
    report("Ctrl+S in the ledger window", median(windowSaves), "ms", 1500);
    info("  of which processor time", median(windowCpu), "ms", "");
}

qint64 vmRssKb() { return statusKb("VmRSS"); }

// The child of memoryGivenBack, in a fresh process as the program runs: a
// small document open throughout in its ledger window; the large one
// opened in another, saved by Ctrl+S and closed. Prints the resident memory
// in KB before the large one is opened, while it is open, and after.
int memoryGivenBackChild(const QString &smallPath, const QString &largePath)
{
    auto *small = new Fenetre1;
    if (!small->Lecture(smallPath))
        qFatal("the ledger window refused the small document");
    QCoreApplication::processEvents();
    const qint64 before = vmRssKb();
    QPointer<Fenetre1> large = new Fenetre1;
    if (!large->Lecture(largePath))
        qFatal("the ledger window refused the large document");
    QCoreApplication::processEvents();
    large->account().setModified(true);
    large->FileSave()->trigger();   // what Ctrl+S does
    QCoreApplication::processEvents();
    if (large->account().isModified())
        qFatal("the ledger window did not save");
    const qint64 open = vmRssKb();
    QElapsedTimer t;
    t.start();
    large->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (large)
        qFatal("the large document's window did not close");
    const double closing = ms(t);
    QCoreApplication::processEvents();
    const qint64 after = vmRssKb();
    std::printf("%lld %lld %lld %.1f\n", before, open, after, closing);
    small->account().setModified(false);
    delete small;
    return 0;
}

// Resident memory given back when a large document closes: in a fresh
// process, with a 100-operation document open throughout, the
// 1,000,000-operation document opened, saved and closed.
void memoryGivenBack(const QString &largePath, const QString &dirPath)
{
    const QString smallPath = QDir(dirPath).filePath(QStringLiteral("hundred.qxv"));
    generate(smallPath, 100);
    const QString copyPath = QDir(dirPath).filePath(QStringLiteral("closed.qxv"));
    QFile::remove(copyPath);
    if (!QFile::copy(largePath, copyPath))
        qFatal("cannot copy the document");
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-given-back"), smallPath, copyPath});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("the memory child failed: %s", child.readAllStandardError().constData());
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 4)
        qFatal("the memory child answered nothing usable");
    std::printf("\nresident memory, a 100-operation document open throughout\n");
    info("before the 1,000,000-operation document is opened", words[0].toDouble() / 1024.0, "MB", "");
    info("with it open and saved", words[1].toDouble() / 1024.0, "MB", "");
    report("after it is saved and closed", words[2].toDouble() / 1024.0, "MB", 100);
    info("  closing its window, memory given back included", words[3].toDouble(), "ms", "");
    QFile::remove(copyPath);
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does (QF_BENCH_FREE_MEMORY: the allocator's own ways,
    // for comparison).
    if (!qEnvironmentVariableIsSet("QF_BENCH_FREE_MEMORY"))
        memoryuse::keepFreedMemory();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    seams::setToday(QDate(2024, 3, 15));
    seams::setMainScreenArea(QRect(0, 25, 1440, 875));
    seams::RecordingSoundSink sounds;
    seams::setSoundSink(&sounds);
    routines::InitSettings();
    routines::ListesParDefaut();

    // The child of openInFreshProcesses: one open, then its time in ms, the
    // peak memory it added in KB and the number of operations read.
    // For profiling: --write-document PATH OPERATIONS writes the generated
    // document, which --first-open PATH then opens on its own.
    if (argc == 4 && qstrcmp(argv[1], "--write-document") == 0) {
        generate(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
        return 0;
    }
    if (argc == 4 && qstrcmp(argv[1], "--memory-given-back") == 0)
        return memoryGivenBackChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], "--fresh-step") == 0)
        return freshStep(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && qstrcmp(argv[1], "--first-open") == 0) {
        const qint64 before = vmHwmKb();
        double e = 0;
        const std::unique_ptr<Account> a = open(QString::fromLocal8Bit(argv[2]), &e);
        const qint64 after = vmHwmKb();
        std::printf("%.3f %lld %d\n", e, after - before, a->count());
        return 0;
    }

    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("QF_BENCH_MEMORY_ONLY")) {   // the memory given back alone
        const QString largePath = dir.filePath(QStringLiteral("large.qxv"));
        generate(largePath, 1000000);
        memoryGivenBack(largePath, dir.path());
        return 0;
    }
    if (qEnvironmentVariableIsSet("QF_BENCH_SESSION_ONLY")) {   // the session and the window's save alone
        const QString largePath = dir.filePath(QStringLiteral("large.qxv"));
        generate(largePath, 1000000);
        if (qEnvironmentVariable("QF_BENCH_SESSION_ONLY") != QLatin1String("save"))
            sessionFigures(largePath, dir.filePath(QStringLiteral("session.qxv")), 3);
        windowSaveFigures(largePath, dir.filePath(QStringLiteral("window.qxv")), 3);
        return 0;
    }
    const QString path = dir.filePath(QStringLiteral("bench.qxv"));
    generate(path, 100000);
    std::printf("document: %lld bytes, %d operations\n", QFileInfo(path).size(), 100000);

    if (qEnvironmentVariableIsSet("QF_BENCH_OPEN_ONLY")) {   // for profiling the reader
        // QF_BENCH_OPEN_ONLY=distinct: the document whose descriptions all
        // differ; =large: 1,000,000 operations.
        const QString which = qEnvironmentVariable("QF_BENCH_OPEN_ONLY");
        if (which == QLatin1String("distinct"))
            generate(path, 100000, true);
        else if (which == QLatin1String("large"))
            generate(path, 1000000);
        for (int i = 0; i < (which == QLatin1String("large") ? 4 : 20); ++i) {
            double e = 0;
            open(path, &e);
            std::printf("open %.1f ms\n", e);
        }
        double e = 0;
        auto a = open(path, &e);
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            a->InitlbIndex();
            std::printf("description index %.1f ms\n", ms(t));
        }
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            a->headerPressed(3, true);
            const double byDescription = ms(t);
            t.restart();
            a->TriParDateUp();
            std::printf("sort by description %.1f ms, back by date %.1f ms\n", byDescription, ms(t));
        }
        for (int i = 0; i < 5; ++i) {
            oLigne o = operation(i);
            QElapsedTimer t;
            t.start();
            a->EcritOperation(o);
            const double write = ms(t);
            t.restart();
            a->CalcSolde();
            const double running = ms(t);
            t.restart();
            a->CalcSoldeBanque();
            std::printf("insert %.1f ms, running balance %.1f ms, bank balance %.1f ms\n", write, running, ms(t));
        }
        return 0;
    }

    // Peak memory added by the loaded document, and the first open of the
    // process (before any warming up).
    const qint64 hwm0 = vmHwmKb();
    double firstOpenInProcess = 0;
    std::unique_ptr<Account> account = open(path, &firstOpenInProcess);
    const qint64 hwm1 = vmHwmKb();
    account.reset();

    const SizeFigures f100k = measureSize(path, &account, true);
    const double base = median(f100k.bases);
    const qint64 fields = f100k.fields;

    // Write.
    std::vector<double> writes;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        if (!account->saveToFile(dir.filePath(QStringLiteral("out.qxv"))))
            qFatal("save failed");
        writes.push_back(ms(t));
    }
    const double writeMs = median(writes);

    // Delete every other operation (a scattered selection of half the list).
    double deleteMs;
    {
        QList<int> rows;
        for (int r = 0; r < account->count(); r += 2)
            rows << r;
        QElapsedTimer t;
        t.start();
        account->removeOperationRows(rows);
        account->CalcSolde();
        account->CalcSoldeBanque();
        deleteMs = ms(t);
    }
    account.reset();

    // 100,000 operations whose descriptions all differ: open, and adding an
    // operation with a new description through the entry window.
    const QString distinctPath = dir.filePath(QStringLiteral("distinct.qxv"));
    generate(distinctPath, 100000, true);
    std::vector<double> distinctOpens;
    for (int i = 0; i < kRuns; ++i) {
        double e = 0;
        account.reset();
        account = open(distinctPath, &e);
        distinctOpens.push_back(e);
    }
    std::printf("description index of the distinct document: %lld entries\n",
                qint64(account->LbIndex.size()));
    std::vector<double> adds, addChecks;
    {
        wSaisie entry;
        entry.Set(account.get(), QStringLiteral("bench"));
        for (int i = 0; i < kRuns; ++i) {
            entry.Get(-1);
            entry.FieldJour()->setText(QStringLiteral("15"));
            entry.FieldMois()->setText(QStringLiteral("06"));
            entry.FieldAnnee()->setText(QStringLiteral("2014"));
            entry.MenuType()->setCurrentIndex(1);
            entry.MenuCategorie()->setCurrentIndex(1);
            entry.FieldLibelle()->setEditText(QStringLiteral("New description %1").arg(i));
            entry.FieldDebit()->setText(QStringLiteral("12.34"));
            const qsizetype before = account->LbIndex.size();
            const double check0 = Account::rangeCheckMilliseconds();
            QElapsedTimer t;
            t.start();
            entry.BouttonOK_Pressed();
            adds.push_back(ms(t));
            addChecks.push_back(Account::rangeCheckMilliseconds() - check0);
            if (account->LbIndex.size() != before + 1 || entry.FieldLibelle()->count() != before + 1)
                qFatal("the new description was not added to the index and its popup");
        }
    }
    account.reset();

    // Posting 600 due months of the 50 monthly and 50 annual operations.
    qint64 written600 = 0;
    std::vector<double> posts600;
    for (int i = 0; i < kRuns; ++i) {
        double e = 0;
        account = open(path, &e);
        posts600.push_back(postDue(*account, 197403, &written600));
        account.reset();
    }
    const double post600 = median(posts600);
    // The earliest last month the reader accepts.
    qint64 writtenEarliest = 0;
    double postEarliest = -1;
    if (!qEnvironmentVariableIsSet("QF_BENCH_MONTH_BY_MONTH")) {   // hours that way
        double e = 0;
        account = open(path, &e);
        postEarliest = postDue(*account, 100001, &writtenEarliest);
        account.reset();
    }

    // 10,000 and 1,000,000 operations.
    const QString smallPath = dir.filePath(QStringLiteral("small.qxv"));
    generate(smallPath, 10000);
    const SizeFigures f10k = measureSize(smallPath);
    const QString largePath = dir.filePath(QStringLiteral("large.qxv"));
    generate(largePath, 1000000);
    const SizeFigures f1m = measureSize(largePath, &account);
    account.reset();
    std::vector<double> largeBases;
    qint64 largeFields = 0;
    for (int i = 0; i < kRuns; ++i)
        largeBases.push_back(baseline(largePath, &largeFields));
    const double largeBase = median(largeBases);
    const FreshOpen fresh = openInFreshProcesses(largePath, kRuns);
    qint64 written24 = 0;
    std::vector<double> posts24, posts24Checks;
    for (int i = 0; i < kRuns; ++i) {
        double e = 0;
        account = open(largePath, &e);
        const double check0 = Account::rangeCheckMilliseconds();
        posts24.push_back(postDue(*account, 202203, &written24));
        posts24Checks.push_back(Account::rangeCheckMilliseconds() - check0);
        account.reset();
    }
    const double post24 = median(posts24);

    std::printf("\nbaseline (streamed read, decode, split %lld fields), median: %.1f ms\n", fields, base);
    std::printf("first open of the process, into fresh memory: %.1f ms\n", firstOpenInProcess);
    std::printf("opens at 100,000:");
    for (double o : f100k.opens)
        std::printf(" %.1f", o);
    std::printf(" ms\n");
    report("open 100,000 (read, convert, model, closing steps)", f100k.open, "ms", 250);
    reportRatio("open / baseline ratio (median of runs side by side)", median(f100k.ratios), 4);
    report("write", writeMs, "ms", 150);
    report("insert one in the middle + both balances", f100k.insert, "ms", 30);
    report("sort by description, then back by date", f100k.sort, "ms", 300);
    info("delete every other operation + both balances", deleteMs, "ms", "(no target; must stay linear)");
    report("peak memory added by the loaded document", double(hwm1 - hwm0) / 1024.0, "MB", 60);

    std::printf("\n100,000 operations, every description different\n");
    report("open", median(distinctOpens), "ms", 150);
    report("add an operation with a new description (entry window)", median(adds), "ms", 10);
    rangeCheckShare(median(addChecks), median(adds));

    std::printf("\nposting due months (rows + both balances; medians of %d)\n", kRuns);
    std::printf("  24 months: %lld rows; 600 months: %lld rows\n", written24, written600);
    report("24 months into 1,000,000 operations", post24, "ms", 200);
    rangeCheckShare(median(posts24Checks), post24);
    report("600 months into 100,000 operations", post600, "ms", 1500);
    if (postEarliest >= 0)
        info("from month 100001 into 100,000 operations", postEarliest, "ms",
             qPrintable(QStringLiteral("(%1 rows; no target, must end)").arg(writtenEarliest)));

    std::printf("\nsizes (medians of %d; first open in brackets)\n", kRuns);
    const SizeFigures *all[] = {&f10k, &f100k, &f1m};
    const char *names[] = {"10,000", "100,000", "1,000,000"};
    for (int i = 0; i < 3; ++i)
        std::printf("  %-10s open %8.1f ms (first %8.1f)  insert %7.2f ms  sort %8.1f ms\n", names[i],
                    all[i]->open, all[i]->firstOpen, all[i]->insert, all[i]->sort);
    report("sort by description, then back by date, at 1,000,000", f1m.sort, "ms", 1000);
    reportRatio("open 1,000,000 / 100,000 (linear is 10)", f1m.open / f100k.open, 12);
    reportRatio("insert 1,000,000 / 100,000 (linear is 10)", f1m.insert / f100k.insert, 12);
    reportRatio("sort 1,000,000 / 100,000 (linear is 10)", f1m.sort / f100k.sort, 12);

    std::printf("\nfirst open in a fresh process, 1,000,000 operations (%d processes)\n", kRuns);
    std::printf("  times:");
    for (double o : fresh.times)
        std::printf(" %.1f", o);
    std::printf(" ms\n");
    report("first open at 1,000,000 (median)", fresh.ms, "ms", 1500);
    report("peak memory added per operation (median)", fresh.bytesPerOperation, "B", 300);
    info("baseline at 1,000,000 (streamed), median", largeBase, "ms", "");
    reportRatio("baseline 1,000,000 / 100,000 (linear is 10)", largeBase / base, 12);
    std::fflush(stdout);
    sessionFigures(largePath, dir.filePath(QStringLiteral("session.qxv")), 3);
    windowSaveFigures(largePath, dir.filePath(QStringLiteral("window.qxv")), 3);
    memoryGivenBack(largePath, dir.path());
    return 0;
}
