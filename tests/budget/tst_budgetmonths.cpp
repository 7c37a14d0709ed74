// The thirteen-month comparison without a window: the month slots, the
// debit and credit sums of a category (or of every category) per slot over a
// range of the account's rows, the two totals, and the chart's series.

#include <QtTest>

#include <QLocale>

#include "budget/core/budgetmonths.h"
#include "document/account.h"
#include "foundations/mdialogs.h"
#include "foundations/routines.h"

namespace {

QStringList opRow(const QString &date, const QString &cat, const QString &debit,
                  const QString &credit)
{
    return {QString(), date, QStringLiteral("CB"), QStringLiteral("op"), cat, debit, credit,
            QString(), QStringLiteral("1")};
}

// Rows in date order (ascending); the range the budget window takes on
// 15 January 2025 covers January 2024 to January 2025.
void fill(Account &a, const QList<QStringList> &rows, bool descending = false)
{
    for (const QStringList &r : rows)
        a.appendOperationRow(r);
    a.TriListOperation = descending ? -1 : 1;
    if (descending)
        a.TriParDateDown();
    else
        a.TriParDateUp();
}

struct Range {
    qint64 first, last;
};
Range windowRange(Account &a, int month, int year)
{
    return {a.CalIndexDebut(QStringLiteral("01"), QString::number(month), QString::number(year - 1)),
            a.CalIndexFin(QStringLiteral("31"), QString::number(month), QString::number(year))};
}

QList<double> values(const std::array<qint64, 14> &cents)
{
    QList<double> out;
    for (int i = 1; i <= 13; ++i)
        out << double(cents[i]) / 100.0;
    return out;
}

} // namespace

class TestBudgetMonths : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        routines::InitSettings();
    }

    void thirteenSlots_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("January") << 1 << 2025
                                 << QStringList{"2024-1", "2024-2", "2024-3", "2024-4", "2024-5",
                                                "2024-6", "2024-7", "2024-8", "2024-9", "2024-10",
                                                "2024-11", "2024-12", "2025-1"};
        QTest::newRow("December") << 12 << 2024
                                  << QStringList{"2023-12", "2024-1", "2024-2", "2024-3", "2024-4",
                                                 "2024-5", "2024-6", "2024-7", "2024-8", "2024-9",
                                                 "2024-10", "2024-11", "2024-12"};
        QTest::newRow("May") << 5 << 2025
                             << QStringList{"2024-5", "2024-6", "2024-7", "2024-8", "2024-9",
                                            "2024-10", "2024-11", "2024-12", "2025-1", "2025-2",
                                            "2025-3", "2025-4", "2025-5"};
    }

    void thirteenSlots()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QStringList, labels);
        const budget::MonthSlots s = budget::thirteenMonths(month, year);
        QStringList got;
        for (int i = 1; i <= 13; ++i) {
            got << budget::slotLabel(s, i);
            QCOMPARE(s.slotOf(s.month[i], s.year[i]), i);
        }
        QCOMPARE(got, labels);
        // The months just before slot 1 and just after slot 13.
        QCOMPARE(s.slotOf(month == 1 ? 12 : month - 1, month == 1 ? year - 2 : year - 1), 0);
        QCOMPARE(s.slotOf(month == 12 ? 1 : month + 1, month == 12 ? year + 1 : year), 0);
        QCOMPARE(s.slotOf(13, year), 0);
        QCOMPARE(s.slotOf(0, year), 0);
    }

    // A category matched in any letter case, two operations of one month
    // added up, a credit above the debit giving a negative balance, and the
    // chart's three series with their values.
    void categorySumsAndSeries()
    {
        Account a;
        fill(a, {opRow("20/01/2024", "car", "150.00", ""),
                 opRow("03/02/2024", "Car", "90.00", ""),
                 opRow("04/02/2024", "CAR", "", "10.00"),
                 opRow("05/02/2024", "House", "500.00", ""),
                 opRow("10/03/2024", "Car", "5.00", "1,005.00")});
        const Range r = windowRange(a, 1, 2025);
        const budget::MonthSlots s = budget::thirteenMonths(1, 2025);
        const budget::MonthSums sums =
            budget::sumThirteenMonths(a, r.first, r.last, QStringLiteral("Car"), mDialogs::Total(), s);
        QCOMPARE(sums.debitTotal, 24500);
        QCOMPARE(sums.creditTotal, 101500);
        QCOMPARE(values(sums.debit),
                 (QList<double>{150, 90, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(values(sums.credit),
                 (QList<double>{0, 10, 1005, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

        const budget::ChartSeries c = budget::chartSeries(sums, s, 100.0, 1200.0);
        QCOMPARE(c.balances, (QList<double>{150, 80, -1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(c.averages.size(), 13);
        QCOMPARE(c.averages.at(0), 150.0);
        QCOMPARE(c.averages.at(1), 115.0);
        QCOMPARE(c.averages.at(2), -770.0 / 3.0);
        QCOMPARE(c.averages.at(12), -770.0 / 13.0);
        QCOMPARE(c.objectives, QList<double>(13, 200.0));
        QCOMPARE(c.labels.first(), QStringLiteral("2024-1"));
        QCOMPARE(c.labels.last(), QStringLiteral("2025-1"));
    }

    // The Total row counts every operation of the range, an empty category
    // included; a descending ledger gives its range the other way round and
    // the same sums.
    void totalRowInBothOrders_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::newRow("ascending") << false;
        QTest::newRow("descending") << true;
    }

    void totalRowInBothOrders()
    {
        QFETCH(bool, descending);
        Account a;
        fill(a, {opRow("01/01/2024", "Car", "1.00", ""), opRow("15/06/2024", "", "2.00", ""),
                 opRow("31/01/2025", "House", "", "4.00"), opRow("01/02/2025", "Car", "8.00", "")},
             descending);
        const Range r = windowRange(a, 1, 2025);
        if (descending)
            QVERIFY(r.first > r.last);
        const budget::MonthSlots s = budget::thirteenMonths(1, 2025);
        const QString totalLabel = mDialogs::Total();
        const budget::MonthSums sums =
            budget::sumThirteenMonths(a, r.first, r.last, totalLabel.toUpper(), totalLabel, s);
        QCOMPARE(sums.debitTotal, 300);
        QCOMPARE(sums.creditTotal, 400);
        QCOMPARE(sums.debit[1], 100);
        QCOMPARE(sums.debit[6], 200);
        QCOMPARE(sums.credit[13], 400);
    }

    // Only the rows the account has are read: an empty account, a range
    // past the last row (rows deleted while the window stayed open) and
    // ends given as 0 or negative read nothing that is not there.
    void rangeKeptToTheRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<qint64>("debit");
        QTest::newRow("empty account, 1 to 1") << 0 << qint64(1) << qint64(1) << qint64(0);
        QTest::newRow("empty account, 0 to -5") << 0 << qint64(0) << qint64(-5) << qint64(0);
        QTest::newRow("past the end") << 2 << qint64(2) << qint64(40) << qint64(200);
        QTest::newRow("wholly past the end") << 2 << qint64(5) << qint64(40) << qint64(0);
        QTest::newRow("from before the first row") << 2 << qint64(-3) << qint64(1) << qint64(100);
        QTest::newRow("far past the end") << 2 << qint64(1) << (qint64(1) << 40) << qint64(300);
    }

    void rangeKeptToTheRows()
    {
        QFETCH(int, rows);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(qint64, debit);
        Account a;
        QList<QStringList> ops;
        for (int i = 0; i < rows; ++i)
            ops << opRow(QStringLiteral("1%1/05/2024").arg(i), "Car", QString::number(i + 1) + ".00", "");
        fill(a, ops);
        const budget::MonthSlots s = budget::thirteenMonths(1, 2025);
        const budget::MonthSums sums =
            budget::sumThirteenMonths(a, first, last, QStringLiteral("Car"), mDialogs::Total(), s);
        QCOMPARE(sums.debitTotal, debit);
        QCOMPARE(sums.debit[5], debit);
    }

    // When no operation lies in the thirteen months, the range still names a
    // row outside them; that row adds to neither the months nor the totals,
    // so the totals always equal the sums of the thirteen months.
    void rowsOutsideTheMonthsCountNowhere_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("older") << "31/12/2023";
        QTest::newRow("later") << "01/02/2025";
        QTest::newRow("no date") << "";
    }

    void rowsOutsideTheMonthsCountNowhere()
    {
        QFETCH(QString, date);
        Account a;
        a.appendOperationRow(opRow(date, "Car", "70.00", "3.00"));
        a.appendOperationRow(opRow(date, "Car", "30.00", ""));
        const Range r = windowRange(a, 1, 2025);
        QVERIFY(r.first >= 1 && r.first <= 2 && r.last >= 1 && r.last <= 2);
        const budget::MonthSlots s = budget::thirteenMonths(1, 2025);
        const budget::MonthSums sums =
            budget::sumThirteenMonths(a, 1, 2, QStringLiteral("Car"), mDialogs::Total(), s);
        QCOMPARE(sums.debitTotal, 0);
        QCOMPARE(sums.creditTotal, 0);
        QCOMPARE(values(sums.debit), QList<double>(13, 0.0));
    }

    // A category without operations: the balances and averages lie at 0 and
    // the objective at yearly / 12 + monthly.
    void categoryWithoutOperations()
    {
        Account a;
        fill(a, {opRow("20/01/2024", "House", "150.00", "")});
        const budget::MonthSlots s = budget::thirteenMonths(1, 2025);
        const budget::MonthSums sums =
            budget::sumThirteenMonths(a, 1, 1, QStringLiteral("Car"), mDialogs::Total(), s);
        QCOMPARE(sums.debitTotal, 0);
        const budget::ChartSeries c = budget::chartSeries(sums, s, 0.0, 60.0);
        QCOMPARE(c.balances, QList<double>(13, 0.0));
        QCOMPARE(c.averages, QList<double>(13, 0.0));
        QCOMPARE(c.objectives, QList<double>(13, 5.0));
    }

    // Amounts are read in the user's display form.
    void amountsInTheDisplayForm()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        Account a;
        fill(a, {opRow("20/01/2024", "Car", routines::Dble2Util(1234.5), ""),
                 opRow("21/01/2024", "Car", "", "0,25")});
        const budget::MonthSlots s = budget::thirteenMonths(1, 2025);
        const budget::MonthSums sums =
            budget::sumThirteenMonths(a, 1, 2, QStringLiteral("Car"), mDialogs::Total(), s);
        QCOMPARE(sums.debit[1], 123450);
        QCOMPARE(sums.credit[1], 25);
    }
};

QTEST_GUILESS_MAIN(TestBudgetMonths)
#include "tst_budgetmonths.moc"
