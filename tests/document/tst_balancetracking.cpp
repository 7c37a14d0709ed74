// The running balances and the bank balance redo only what changed since
// they were last computed: after any mix of insertions, removals, amount and
// mark edits, initial-balance changes and sorts, every row's balance and the
// bank balance equal a computation from scratch.

#include "document/account.h"
#include "document/amountcodec.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "document/documenttest.h"

#include <QRandomGenerator>
#include <QtTest>

#include <vector>

namespace {

class Script {
public:
    explicit Script(quint32 seed) : m_random(seed) {}

    int below(int n) { return n <= 0 ? 0 : int(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }

    QString amount()
    {
        switch (below(6)) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("0.10");
        case 2:
            return QStringLiteral("9,999,999,999,999.99");   // the largest amount a field takes
        default:
            return routines::Dble2Util(double(below(500000)) / 100.0);
        }
    }
    QString mark()
    {
        static const char *marks[] = {" ", "", "x", "X", "v", "x "};
        return QString::fromLatin1(marks[below(6)]);
    }
    oLigne record()
    {
        oLigne o = documenttest::op(QString::number(1 + below(28)), QString::number(1 + below(3)),
                                    QStringLiteral("2024"), QStringLiteral("d%1").arg(below(50)),
                                    chance(60) ? amount() : QString(), chance(40) ? amount() : QString(), mark());
        return o;
    }

private:
    QRandomGenerator m_random;
};

// Every row's balance (text and cents) and the bank balance, against a fresh
// account holding the same rows and a plain reference loop.
void compareWithScratch(Account &a)
{
    const int n = a.count();
    Account fresh;
    fresh.TriListOperation = a.TriListOperation;
    fresh.FieldSoldeInit = a.FieldSoldeInit;
    for (int r = 0; r < n; ++r) {
        QStringList cells = a.rowCells(r);
        cells[7] = QStringLiteral("stale");
        fresh.appendOperationRow(cells);
    }
    fresh.CalcSolde();
    fresh.CalcSoldeBanque();

    const document::AmountCodec codec;
    const qint64 init = codec.utilCents(a.FieldSoldeInit);
    qint64 running = init;
    qint64 bank = init;
    bool exact = true;   // no sum came near the saturation limit
    auto add = [&](qint64 &sum, qint64 v) {
        if (__builtin_add_overflow(sum, v, &sum) || sum > std::numeric_limits<qint64>::max() / 2
            || sum < -std::numeric_limits<qint64>::max() / 2)
            exact = false;
    };
    const bool ascending = a.TriListOperation > 0;
    for (int k = 0; k < n; ++k) {
        const int r = ascending ? k : n - 1 - k;
        const qint64 debit = codec.utilCents(a.cell(r, 5));
        const qint64 credit = codec.utilCents(a.cell(r, 6));
        add(running, credit - debit);
        if (exact)
            QCOMPARE(a.cellCents(r, 7), running);
        if (Account::isPointedMark(a.cell(r, 0)))
            add(bank, credit - debit);
    }
    for (int r = 0; r < n; ++r) {
        QCOMPARE(a.cell(r, 7), fresh.cell(r, 7));
        QCOMPARE(a.cellCents(r, 7), fresh.cellCents(r, 7));
    }
    if (n > 0) {
        QCOMPARE(a.FieldSoldeBanque, fresh.FieldSoldeBanque);
        if (exact)
            QCOMPARE(a.FieldSoldeBanque, codec.centsToSolde(bank));
    }
}

} // namespace

class tst_BalanceTracking : public QObject {
    Q_OBJECT
private slots:
    void init() { documenttest::resetState(); }

    void randomEditsKeepEveryBalance_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("startRows");
        QTest::newRow("small") << 1u << 1500 << 0;
        QTest::newRow("medium") << 7u << 1200 << 120;
        QTest::newRow("larger") << 42u << 500 << 600;
    }
    void randomEditsKeepEveryBalance()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        QFETCH(int, startRows);
        Script s(seed);
        Account a;
        a.TriListOperation = 1;
        a.FieldSoldeInit = QStringLiteral("1,000.00");
        for (int i = 0; i < startRows; ++i) {
            oLigne o = s.record();
            a.EcritOperation(o);
        }
        a.CalcSolde();
        a.CalcSoldeBanque();
        for (int step = 0; step < steps; ++step) {
            const int n = a.count();
            const int what = s.below(15);
            QString did;
            switch (what) {
            case 0:
            case 1:
            case 2: {
                oLigne o = s.record();
                a.EcritOperation(o);
                did = QStringLiteral("insert");
                break;
            }
            case 3:
                if (n > 0)
                    a.removeOperationRow(s.below(n));
                did = QStringLiteral("remove");
                break;
            case 4: {
                // Several rows, sometimes scattered enough to be removed in one pass.
                QList<int> rows;
                const int k = s.below(std::min(n, s.chance(20) ? 200 : 6) + 1);
                for (int i = 0; i < k; ++i)
                    rows << s.below(n);
                a.removeOperationRows(rows);
                did = QStringLiteral("remove rows");
                break;
            }
            case 5:
            case 6:
                if (n > 0)
                    a.setCell(s.below(n), s.chance(50) ? 5 : 6, s.amount());
                did = QStringLiteral("amount");
                break;
            case 7:
            case 8:
                if (n > 0)
                    a.setCell(s.below(n), 0, s.mark());
                did = QStringLiteral("mark");
                break;
            case 9:
                a.FieldSoldeInit = s.chance(20) ? QString() : routines::Dble2Util(double(s.below(2000000) - 1000000) / 100.0);
                did = QStringLiteral("initial balance");
                break;
            case 10:
                if (s.chance(50))
                    a.headerPressed(1, s.chance(50));
                else
                    a.headerPressed(s.below(8), s.chance(50));
                did = QStringLiteral("sort");
                break;
            case 11:
                if (n > 0) {
                    oLigne o = s.record();
                    a.RemplaceOperation(s.below(n), o);
                }
                did = QStringLiteral("replace");
                break;
            case 12: {
                std::vector<oLigne> batch;
                for (int i = s.below(5); i >= 0; --i)
                    batch.push_back(s.record());
                a.insertOperations(batch);
                did = QStringLiteral("insert many");
                break;
            }
            case 13:
                if (n > 0)
                    a.setCell(s.below(n), 7, QStringLiteral("by hand"));
                did = QStringLiteral("balance cell");
                break;
            default: {
                QStringList cells(9);
                cells[0] = s.mark();
                cells[1] = QStringLiteral("01/01/2024");
                cells[5] = s.amount();
                cells[6] = s.amount();
                a.insertOperationRow(s.below(n + 1), cells);
                did = QStringLiteral("row at a place");
                break;
            }
            }
            // Now and then several changes pile up before the balances are asked for.
            if (s.chance(30))
                continue;
            // And now and then only one of the two is asked for.
            if (!s.chance(10))
                a.CalcSolde();
            if (!s.chance(10))
                a.CalcSoldeBanque();
            if (a.TriListOperation == 1 || a.TriListOperation == -1 || s.chance(50)) {
                a.CalcSolde();
                a.CalcSoldeBanque();
                compareWithScratch(a);
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(QStringLiteral("after step %1 (%2)").arg(step).arg(did)));
            }
        }
    }

    void bankBalanceNearTheLimitFollowsTheListOrder()
    {
        // Thousands of the largest credits: the sum saturates on the way,
        // so a debit among them changes the result only when it comes after
        // the sum reached the limit. The total kept between computations
        // must give way to the pass in list order there.
        Account a;
        a.TriListOperation = 1;
        a.FieldSoldeInit = QStringLiteral("0.00");
        QStringList cells(9);
        cells[0] = QStringLiteral("x");
        cells[1] = QStringLiteral("01/01/2024");
        cells[6] = QStringLiteral("9,999,999,999,999.99");
        for (int i = 0; i < 5000; ++i)
            a.appendOperationRow(cells);
        a.CalcSolde();
        a.CalcSoldeBanque();
        compareWithScratch(a);
        for (const int row : {4990, 10, 4999}) {
            a.setCell(row, 6, QString());
            a.setCell(row, 5, QStringLiteral("9,999,999,999,999.99"));
            a.CalcSolde();
            a.CalcSoldeBanque();
            compareWithScratch(a);
        }
        // Back below the limit, with the rows that brought it there gone.
        a.removeOperationRows([] {
            QList<int> rows;
            for (int r = 100; r < 5000; ++r)
                rows << r;
            return rows;
        }());
        a.CalcSolde();
        a.CalcSoldeBanque();
        compareWithScratch(a);
        a.setCell(3, 0, QStringLiteral(" "));
        a.CalcSoldeBanque();
        compareWithScratch(a);
    }
};

QTEST_GUILESS_MAIN(tst_BalanceTracking)
#include "tst_balancetracking.moc"
