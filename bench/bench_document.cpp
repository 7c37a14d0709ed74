// Speed and memory of the account document: open, write, insert, sort.
// A deterministic generator writes a document of 100,000 operations over
// twenty years with 50 monthly and 50 annual automatic operations and 20
// budget lines; each figure is printed beside its target.

#include "document/account.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kOperations = 100000;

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

// Writes the generated document to `path` line by line (little memory).
void generate(const QString &path)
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
    line(QStringLiteral("%1\t // number of operations: number of lines").arg(kOperations));
    const QDate start(2004, 1, 1);
    const int days = int(start.daysTo(QDate(2023, 12, 31)));
    qint64 balance = 100000;
    int previousDay = -1, rank = 0;
    for (int i = 0; i < kOperations; ++i) {
        const int day = int(qint64(i) * days / kOperations);
        rank = day == previousDay ? rank + 1 : 1;
        previousDay = day;
        const QDate d = start.addDays(day);
        const bool credit = rnd.below(10) == 0;
        const qint64 amount = credit ? 100000 + rnd.below(300000) : 100 + rnd.below(20000);
        balance += credit ? amount : -amount;
        const QString type = rnd.below(8) == 0 ? QString::number(1000000 + i) : types[rnd.below(types.size())];
        line(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t")
                 .arg(i < kOperations - 300 ? QStringLiteral("X") : QStringLiteral(" "),
                      d.toString(QStringLiteral("dd/MM/yyyy")), type, descriptions[rnd.below(descriptions.size())],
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

qint64 vmHwmKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1.0e6; }

// Read, decode and split into lines and TAB fields as views: no conversion.
double baseline(const QString &path, qint64 *fields)
{
    QElapsedTimer t;
    t.start();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    qint64 n = 0;
    for (QStringView l : QStringTokenizer(text, u'\n'))
        for (QStringView field : QStringTokenizer(l, u'\t')) {
            n += field.size() > 0;
        }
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

void report(const char *what, double value, const char *unit, double target)
{
    std::printf("%-52s %10.1f %-3s target <= %.0f %s  %s\n", what, value, unit, target, unit,
                value <= target ? "ok" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    seams::setToday(QDate(2024, 3, 15));
    seams::setMainScreenArea(QRect(0, 25, 1440, 875));
    routines::InitSettings();
    routines::ListesParDefaut();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qxv"));
    generate(path);
    std::printf("document: %lld bytes, %d operations\n", QFileInfo(path).size(), kOperations);

    if (qEnvironmentVariableIsSet("QF_BENCH_OPEN_ONLY")) {   // for profiling the reader
        for (int i = 0; i < 20; ++i) {
            double e = 0;
            open(path, &e);
            std::printf("open %.1f ms\n", e);
        }
        return 0;
    }

    // One-time start-up of the conversions (locale data and the like) is not
    // the document's: a tiny document is read first.
    {
        Account warm;
        warm.seedNew();
        const QByteArray tiny = warm.documentBytes(1, 0);
        Account again;
        again.LectureBytes(tiny);
    }

    // Peak memory added by the loaded document (first load, fresh process).
    const qint64 hwm0 = vmHwmKb();
    double openMs = 0;
    std::unique_ptr<Account> account = open(path, &openMs);
    const qint64 hwm1 = vmHwmKb();

    // Best of five opens, as the baseline is the best of five reads.
    double best = openMs;
    for (int i = 0; i < 4; ++i) {
        double e = 0;
        auto again = open(path, &e);
        best = std::min(best, e);
    }
    double base = 1e9;
    qint64 fields = 0;
    for (int i = 0; i < 5; ++i)
        base = std::min(base, baseline(path, &fields));

    // Write.
    double writeMs = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        if (!account->saveToFile(dir.filePath(QStringLiteral("out.qxv"))))
            qFatal("save failed");
        writeMs = std::min(writeMs, ms(t));
    }

    // Insert one operation in the middle, then both balances.
    double insertMs;
    {
        oLigne o;
        o.jour = QStringLiteral("15");
        o.mois = QStringLiteral("06");
        o.annee = QStringLiteral("2014");
        o.pointage = QStringLiteral(" ");
        o.nature = QStringLiteral("CB");
        o.description = QStringLiteral("Inserted");
        o.code = QStringLiteral("Food");
        o.debit = QStringLiteral("12.34");
        QElapsedTimer t;
        t.start();
        const int row = account->EcritOperation(o);
        account->CalcSolde();
        account->CalcSoldeBanque();
        insertMs = ms(t);
        std::printf("inserted at row %d of %d\n", row, account->count());
    }

    // Sort by description, then back by date.
    double sortMs;
    {
        QElapsedTimer t;
        t.start();
        account->headerPressed(3, true);
        account->TriParDateUp();
        sortMs = ms(t);
    }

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

    std::printf("baseline (read, decode, split %lld fields): %.1f ms\n", fields, base);
    std::printf("first open, into fresh memory: %.1f ms\n", openMs);
    report("open (read, convert, model, closing steps)", best, "ms", 250);
    std::printf("%-52s %10.2f     target <= 4  %s\n", "open / baseline ratio", best / base,
                best / base <= 4.0 ? "ok" : "OVER");
    report("write", writeMs, "ms", 150);
    report("insert one in the middle + both balances", insertMs, "ms", 30);
    report("sort by description, then back by date", sortMs, "ms", 300);
    std::printf("%-52s %10.1f ms  (no target; must stay linear)\n", "delete every other operation + both balances",
                deleteMs);
    report("peak memory added by the loaded document", double(hwm1 - hwm0) / 1024.0, "MB", 60);
    return 0;
}
