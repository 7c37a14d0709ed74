// The allocation-failure harness (tests/allocationfailure.h) judged on
// commands whose outcome is known: every entry point of the allocator is
// counted and failed, an all-or-nothing command passes, one that leaves half
// its work done is caught, a spared library's allocations never fail, and a
// command that ends the program is reported.

#include "allocationfailure.h"

#include <QStringList>
#include <QtTest>

#include <cstring>
#include <malloc.h>


namespace {

void *volatile g_kept = nullptr;
char *g_block = nullptr;

// One call of an allocator's entry point; true when it gave memory.
bool allocateOnce(const QString &entry)
{
    if (entry == QLatin1String("malloc"))
        g_kept = std::malloc(40);
    else if (entry == QLatin1String("calloc"))
        g_kept = std::calloc(5, 8);
    else if (entry == QLatin1String("realloc"))
        g_kept = std::realloc(nullptr, 40);
    else if (entry == QLatin1String("realloc of a block")) {
        void *grown = std::realloc(g_block, 1 << 20);
        if (grown)
            g_block = static_cast<char *>(grown);
        g_kept = grown;
    } else if (entry == QLatin1String("aligned_alloc"))
        g_kept = aligned_alloc(64, 128);
    else if (entry == QLatin1String("posix_memalign")) {
        void *p = nullptr;
        const int error = posix_memalign(&p, 64, 128);
        if (error != 0 && error != ENOMEM)
            return false;
        g_kept = error == 0 ? p : nullptr;
    } else if (entry == QLatin1String("memalign"))
        g_kept = memalign(64, 128);
    else if (entry == QLatin1String("valloc"))
        g_kept = valloc(100);
    else if (entry == QLatin1String("pvalloc"))
        g_kept = pvalloc(100);
    else if (entry == QLatin1String("operator new"))
        g_kept = new char[40];
    else if (entry == QLatin1String("QByteArray"))
        g_kept = QByteArray(40, 'x').data();   // freed at once: only the outcome counts
    return g_kept != nullptr;
}

// Two lists that a command extends together.
struct Pair {
    QStringList first{QStringLiteral("a")};
    QStringList second{QStringLiteral("b")};
};

QStringList extended(QStringList list)
{
    for (int i = 0; i < 20; ++i)
        list << QString::number(i * 1000003);
    return list;
}

// Keeps the noexcept promise only while memory lasts: a lack of memory
// ends the program.
void labelEverything(QStringList &list) noexcept
{
    for (int i = 0; i < 5; ++i)
        list << QString::number(i * 7919);
}

} // namespace

class TestAllocationFailure : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!allocfail::kAvailable)
            QSKIP("the address sanitizer keeps the allocator for its own");
    }

    // Each entry point counts as one allocation and, at that point, fails
    // (a failed `new` throws); the next run, with nothing failing, has its
    // memory. The check's texts are the children's own reports.
    void eachEntryPointFails_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<allocfail::Mode>("mode");
        for (const char *entry : {"malloc", "calloc", "realloc", "realloc of a block", "aligned_alloc",
                                  "posix_memalign", "memalign", "valloc", "pvalloc", "operator new",
                                  "QByteArray"}) {
            QTest::addRow("%s, only the N-th", entry) << QString::fromLatin1(entry) << allocfail::Mode::OnlyNth;
            QTest::addRow("%s, from the N-th on", entry) << QString::fromLatin1(entry) << allocfail::Mode::FromNthOn;
        }
    }
    void eachEntryPointFails()
    {
        QFETCH(QString, entry);
        QFETCH(allocfail::Mode, mode);
        g_block = static_cast<char *>(std::malloc(16));
        std::memcpy(g_block, "kept as it was", 15);
        bool gave = false;
        const allocfail::Report r = allocfail::failEachAllocation(
            mode, [&] { gave = allocateOnce(entry); },
            [&](bool threw) {
                QString outcome = gave ? QStringLiteral("gave") : QStringLiteral("failed");
                if (threw)
                    outcome += QStringLiteral(", threw");
                if (std::strcmp(g_block, "kept as it was") != 0)
                    outcome += QStringLiteral(", the block lost");
                return outcome;
            });
        const bool throws = entry == QLatin1String("operator new") || entry == QLatin1String("QByteArray");
        QCOMPARE(r.points, 1);
        QCOMPARE(r.faults, (QStringList{throws ? QStringLiteral("at allocation 1: failed, threw")
                                               : QStringLiteral("at allocation 1: failed"),
                                        QStringLiteral("with no allocation failing: gave")}));
        std::free(g_block);
        g_block = nullptr;
    }

    // The harness passes a command that does all of its work or none, and
    // catches one that extends the first list and then, without the memory
    // for the second, leaves the first extended.
    void judgesAllOrNothing_data()
    {
        QTest::addColumn<allocfail::Mode>("mode");
        QTest::addColumn<bool>("broken");
        QTest::newRow("all or nothing, only the N-th") << allocfail::Mode::OnlyNth << false;
        QTest::newRow("all or nothing, from the N-th on") << allocfail::Mode::FromNthOn << false;
        QTest::newRow("half done, only the N-th") << allocfail::Mode::OnlyNth << true;
        QTest::newRow("half done, from the N-th on") << allocfail::Mode::FromNthOn << true;
    }
    void judgesAllOrNothing()
    {
        QFETCH(allocfail::Mode, mode);
        QFETCH(bool, broken);
        Pair pair;
        const Pair before = pair;
        const Pair after{extended(pair.first), extended(pair.second)};
        const auto command = [&] {
            if (broken) {
                pair.first = extended(pair.first);
                pair.second = extended(pair.second);
                return;
            }
            QStringList first = extended(pair.first);
            QStringList second = extended(pair.second);
            pair.first.swap(first);
            pair.second.swap(second);
        };
        const auto verify = [&](bool threw) {
            if (threw && pair.first == before.first && pair.second == before.second)
                return QString();
            if (!threw && pair.first == after.first && pair.second == after.second)
                return QString();
            return QStringLiteral("threw %1, first list %2 rows, second %3").arg(threw).arg(pair.first.size())
                .arg(pair.second.size());
        };
        const allocfail::Report r = allocfail::failEachAllocation(mode, command, verify);
        // Twenty numbers and at least one list's growth for each list.
        QVERIFY2(r.points >= 42, qPrintable(QString::number(r.points)));
        if (!broken) {
            QVERIFY2(r.faults.isEmpty(), qPrintable(r.faults.join(QLatin1Char('\n'))));
            return;
        }
        // Caught at the points of the second list's numbers, never before them.
        QVERIFY(r.faults.size() >= 20);
        static const QRegularExpression fault(QStringLiteral("^at allocation (\\d+): threw 1, first list 21 rows, second 1$"));
        for (const QString &f : r.faults) {
            const QRegularExpressionMatch m = fault.match(f);
            QVERIFY2(m.hasMatch(), qPrintable(f));
            QVERIFY2(m.captured(1).toInt() > 20, qPrintable(f));
        }
    }

    // Allocations of a spared library's code never fail and are no points,
    // yet count: the command's own allocation after them is allocation 2.
    void sparedLibraryNeverFails_data()
    {
        allocfail::addModeRows();
    }
    void sparedLibraryNeverFails()
    {
        QFETCH(allocfail::Mode, mode);
        QByteArray bytes;
        bool gave = false;
        const allocfail::Report r = allocfail::failEachAllocation(
            mode,
            [&] {
                bytes = QByteArray(40, 'x');   // allocated by Qt Core's code
                gave = allocateOnce(QStringLiteral("malloc"));
            },
            [&](bool threw) {
                return QStringLiteral("%1 bytes, %2%3")
                    .arg(bytes.size())
                    .arg(gave ? QStringLiteral("gave") : QStringLiteral("failed"))
                    .arg(threw ? QStringLiteral(", threw") : QString());
            },
            5000, {QStringLiteral("libQt6Core.so")});
        QCOMPARE(r.points, 1);
        QCOMPARE(r.faults, (QStringList{QStringLiteral("at allocation 2: 40 bytes, failed"),
                                        QStringLiteral("with no allocation failing: 40 bytes, gave")}));
    }

    // A lack of memory in a noexcept function ends the child: every point
    // is a fault, named by its number.
    void terminationIsReported_data()
    {
        allocfail::addModeRows();
    }
    void terminationIsReported()
    {
        QFETCH(allocfail::Mode, mode);
        QStringList list;
        const allocfail::Report r = allocfail::failEachAllocation(
            mode, [&] { labelEverything(list); }, [](bool) { return QString(); });
        QVERIFY(r.points >= 5);
        QCOMPARE(r.faults.size(), r.points);
        for (int n = 1; n <= r.points; ++n)
            QCOMPARE(r.faults.at(n - 1), QStringLiteral("terminated at allocation %1 (signal %2)").arg(n).arg(SIGABRT));
    }
};

QTEST_GUILESS_MAIN(TestAllocationFailure)
#include "tst_allocationfailure.moc"
