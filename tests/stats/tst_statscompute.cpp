// The statistics computation on a small hand-made account: every list, the
// totals, the prorated budgets, the refused periods, the pie slices and the
// line colours.

#include "document/account.h"
#include "foundations/mdialogs.h"
#include "foundations/routines.h"
#include "stats/core/statscompute.h"
#include "stats/statstest.h"

#include <QtTest>

#include <cstdlib>
#include <ctime>

using stats::PeriodTexts;
using stats::StatsOutcome;
using stats::StatsResult;

namespace {

// Builds the six period texts in the order start day, month, year, then end day, month, year, as
// plain numbers with no leading zeros.
PeriodTexts period(int d1, int m1, int y1, int d2, int m2, int y2)
{
    return {QString::number(d1), QString::number(m1), QString::number(y1),
            QString::number(d2), QString::number(m2), QString::number(y2)};
}

// With `readBack`, the account is written and read again first (the reader
// leaves the amounts' texts to be made when first shown).
StatsResult computeJanuary(qint64 sortState, Account &a, bool readBack = false)
{
    // Five of the six operations fall in January; with a negative sortState, fill reverses them,
    // so the February one becomes the first row.
    statstest::fill(a, statstest::januaryOps(), sortState);
    // The account is written as bytes from row 1 to its last row, then read back into the same
    // account; if the reader does not accept the bytes, a default-constructed result is returned
    // instead of a computation.
    if (readBack && !a.LectureBytes(a.documentBytes(1, a.count())).accepted)
        return {};
    // The period from 1 to 31 January 2024 holds the five January operations and leaves out the
    // one of 3 February.
    return stats::computeStatistics(a, period(1, 1, 2024, 31, 1, 2024),
                                    stats::StatsSettings::fromRoutines());
}

StatsResult computeBudget(const QStringList &budgetLines, const PeriodTexts &p)
{
    Account a;
    // The dates put two operations in 2023 (1 and 2 January) and four in 2024, and 1 March and 1
    // April 2024 are both present. Each budget period used below therefore holds at least two
    // operations, the fewest that refusedPeriods shows are accepted.
    statstest::fill(a, {{"01/01/2023", "Card", "x", "Food", "1.00", ""},
                        {"02/01/2023", "Card", "x", "Food", "1.00", ""},
                        {"01/03/2024", "Card", "x", "Food", "1.00", ""},
                        {"01/04/2024", "Card", "x", "Food", "1.00", ""},
                        {"01/06/2024", "Card", "x", "Food", "1.00", ""},
                        {"31/12/2024", "Card", "x", "Food", "1.00", ""}});
    // The count is set along with the list, so all the given budget lines are read.
    a.ListeBudget = budgetLines;
    a.NbBudget = budgetLines.size();
    return stats::computeStatistics(a, p, stats::StatsSettings::fromRoutines());
}

} // namespace

class TestStatsCompute : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so settings that a case changes, such as the category or
    // type lists, do not carry over to the next one.
    void init() { statstest::resetState(); }

    void everyListOfAMonth_data()
    {
        QTest::addColumn<qint64>("sortState");
        QTest::addColumn<bool>("readBack");
        QTest::newRow("ascending dates") << qint64(1) << false;
        QTest::newRow("descending dates") << qint64(-1) << false;
        // The read-back row checks that amounts left unformatted by the reader still produce the
        // same texts.
        QTest::newRow("ascending dates, read from its file") << qint64(1) << true;
    }
    // The same period gives the same lines in either date order; the rows
    // found for the period run from the smaller to the larger.
    void everyListOfAMonth()
    {
        QFETCH(qint64, sortState);
        QFETCH(bool, readBack);
        Account a;
        const StatsResult r = computeJanuary(sortState, a, readBack);
        QCOMPARE(r.outcome, StatsOutcome::Computed);
        QVERIFY(r.indexDebut < r.indexFin);
        // The five January rows give a difference of 4, so both ends of the range are inclusive.
        // In descending order the February row comes first, which moves the start from 1 to 2.
        QCOMPARE(r.indexFin - r.indexDebut, 4);
        QCOMPARE(r.indexDebut, sortState > 0 ? 1 : 2);

        const QString other = mDialogs::AutresCodes();
        const QString total = mDialogs::Total();
        // "car" is matched to Car without regard to letter case. Mystery's 5.00 has no category
        // and the 2,000.00 belongs to the unlisted Work, so both go to the other-codes row. The
        // Total debit is 10 + 40 + 500 + 5 = 555. With no budget lines, every budget cell is
        // empty.
        const QList<QStringList> categories{
            {"Food", "10.00", "", ""},
            {"Car", "40.00", "", ""},
            {"Home", "500.00", "", ""},
            {other, "5.00", "2,000.00", ""},
            {total, "555.00", "2,000.00", ""},
        };
        QCOMPARE(stats::categoryRows(r), categories);
        // The cheque number is counted on the Cheque row; "Mystery" on none.
        const QList<QStringList> types{
            {"Cheque", "1", "500.00", ""},
            {"Card", "2", "50.00", ""},
            {"Transfer", "1", "", "2,000.00"},
        };
        QCOMPARE(stats::typeRows(r), types);
        // The other-codes line sums without counting.
        const QList<QStringList> descriptions{
            {"Supermarket", "2", "15.00", ""},
            {"Fuel", "1", "40.00", ""},
            {"Salary", "1", "", "2,000.00"},
            {other, "", "500.00", ""},
            {total, "", "555.00", "2,000.00"},
        };
        QCOMPARE(stats::descriptionRows(r), descriptions);
        // The three at once, as the window fills its lists.
        const stats::StatsRows all = stats::rowsOf(r);
        QCOMPARE(all.categories, categories);
        QCOMPARE(all.types, types);
        QCOMPARE(all.descriptions, descriptions);
        // The totals are kept in cents: 555.00 gives 55500 and 2,000.00 gives 200000.
        QCOMPARE(r.totalDebitCents, 55500);
        QCOMPARE(r.totalCreditCents, 200000);
    }

    // Amounts that cancel leave an empty cell; a name twice in the settings
    // gives two lines with the same sums.
    void cancellingAmountsAndTwinNames()
    {
        // The two names differ only in letter case, so each of them matches both operations.
        routines::ListeCategories = QStringList{"Food", "food", QString()};
        routines::NbCategories = 2;
        Account a;
        statstest::fill(a, {{"01/01/2024", "Card", "x", "Food", "10.00", ""},
                            {"02/01/2024", "Card", "x", "FOOD", "-10.00", "3.00"}});
        const StatsResult r = stats::computeStatistics(a, period(1, 1, 2024, 2, 1, 2024),
                                                       stats::StatsSettings::fromRoutines());
        const QList<QStringList> rows = stats::categoryRows(r);
        // Debits of 10.00 and -10.00 add up to zero, which is shown as an empty cell, while the
        // 3.00 credit is kept.
        QCOMPARE(rows.at(0), (QStringList{"Food", "", "3.00", ""}));
        QCOMPARE(rows.at(1), (QStringList{"food", "", "3.00", ""}));
        // Row 3 is the Total, after Food, food and the other-codes row.
        QCOMPARE(rows.at(3).at(1), QString());   // the Total's debits cancel too
    }

    // A numbered type goes to the last type named as the cheque type, or to
    // row 0 when none is; a type named like the number does not take it.
    void chequeRow_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<int>("chequeRow");
        // Both "1234" and " 0000042 " count as numbers, so the cheque row is expected to count 2.
        // The type literally named "1234" at row 2 takes neither of them.
        QTest::newRow("cheque type first") << QStringList{"Cheque", "Card", "1234"} << 0;
        QTest::newRow("cheque type twice") << QStringList{"cheque", "Card", "CHEQUE"} << 2;
        // With no cheque type, both numbered operations go to row 0, Card.
        QTest::newRow("no cheque type") << QStringList{"Card", "Transfer"} << 0;
    }
    void chequeRow()
    {
        QFETCH(QStringList, types);
        QFETCH(int, chequeRow);
        routines::ListeNature = types;
        routines::nbNature = types.size();
        Account a;
        statstest::fill(a, {{"01/01/2024", "1234", "x", "Food", "10.00", ""},
                            {"02/01/2024", " 0000042 ", "x", "Food", "1.00", ""}});
        const StatsResult r = stats::computeStatistics(a, period(1, 1, 2024, 2, 1, 2024),
                                                       stats::StatsSettings::fromRoutines());
        const QList<QStringList> rows = stats::typeRows(r);
        // Every row other than the cheque row must have an empty count.
        for (int k = 0; k < rows.size(); ++k)
            QCOMPARE(rows.at(k).at(1), k == chequeRow ? QStringLiteral("2") : QString());
    }

    // Fewer than two operations in the period, or an end before the start,
    // is refused; an empty account gives nothing to refuse.
    void refusedPeriods_data()
    {
        QTest::addColumn<PeriodTexts>("p");
        QTest::addColumn<qint64>("sortState");
        QTest::newRow("end before start") << period(31, 1, 2024, 1, 1, 2024) << qint64(1);
        QTest::newRow("end before start, descending") << period(31, 1, 2024, 1, 1, 2024) << qint64(-1);
        // From 2 to 9 January only the operation of 5 January falls inside the period.
        QTest::newRow("one operation") << period(2, 1, 2024, 9, 1, 2024) << qint64(1);
        QTest::newRow("one operation, descending") << period(2, 1, 2024, 9, 1, 2024) << qint64(-1);
        // The operations of the 10th and the 15th both fall outside 11 to 14 January.
        QTest::newRow("none, between two") << period(11, 1, 2024, 14, 1, 2024) << qint64(1);
        QTest::newRow("none, before the first") << period(1, 1, 2020, 31, 12, 2020) << qint64(1);
        QTest::newRow("none, after the last") << period(1, 1, 2025, 31, 12, 2025) << qint64(-1);
    }
    void refusedPeriods()
    {
        QFETCH(PeriodTexts, p);
        QFETCH(qint64, sortState);
        Account a;
        statstest::fill(a, statstest::januaryOps(), sortState);
        const StatsResult r = stats::computeStatistics(a, p, stats::StatsSettings::fromRoutines());
        QCOMPARE(r.outcome, StatsOutcome::Refused);
        QVERIFY(r.categories.isEmpty() && r.types.isEmpty() && r.descriptions.isEmpty());

        // An empty account reports NoOperations, whatever period is given.
        Account empty;
        QCOMPARE(stats::computeStatistics(empty, p, stats::StatsSettings::fromRoutines()).outcome,
                 StatsOutcome::NoOperations);
    }

    // A one-day period holding two operations is computed, its budgets empty.
    void oneDayPeriod()
    {
        Account a;
        statstest::fill(a, {{"05/01/2024", "Card", "x", "Food", "1.00", ""},
                            {"05/01/2024", "Card", "x", "Food", "2.00", ""}});
        // The start and end are the same day, so the period has no counted days and the Food
        // budget cell stays empty even though a budget is set.
        a.ListeBudget = QStringList{"Food\t100\t1200"};
        a.NbBudget = 1;
        const StatsResult r = stats::computeStatistics(a, period(5, 1, 2024, 5, 1, 2024),
                                                       stats::StatsSettings::fromRoutines());
        QCOMPARE(r.outcome, StatsOutcome::Computed);
        QCOMPARE(stats::categoryRows(r).at(0), (QStringList{"Food", "3.00", "", ""}));
    }

    // Budgets over the days of the period (the end day not counted), read in
    // the form the budget window writes them.
    void budgets_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<PeriodTexts>("p");
        QTest::addColumn<QStringList>("budgetColumn");   // Food, Car, Home, other, Total
        // The budget is the monthly amount × 12 plus the yearly amount, scaled by days/365: (100 ×
        // 12 + 1200) × 365/365 = 2,400.00. The end day is not counted, so 2024 gives 365 days, not
        // 366.
        QTest::newRow("a leap year of 365 days")
            << QStringList{"Food\t100\t1200"} << period(1, 1, 2024, 31, 12, 2024)
            << QStringList{"2,400.00", "", "", "", ""};
        // 2023 gives 364 counted days, so the budget is 2,400 × 364/365.
        QTest::newRow("a common year of 364 days")
            << QStringList{"Food\t100\t1200"} << period(1, 1, 2023, 31, 12, 2023)
            << QStringList{routines::Dble2Util(2400.0 * 364 / 365), "", "", "", ""};
        // The FOOD line replaces the Food line: 10 × 12 = 120.00. The Car line has blank amounts
        // and gives an empty cell.
        QTest::newRow("the later line counts, letter case ignored")
            << QStringList{"Food\t100\t1200", "FOOD\t10\t \tcomment", "Car\t \t "}
            << period(1, 1, 2024, 31, 12, 2024) << QStringList{"120.00", "", "", "", ""};
        // The Total's budget comes from its own line, 1,250.00, and not from the category lines.
        // The line under SansTitre matches none of the rows shown.
        QTest::newRow("a Total line with grouping")
            << QStringList{routines::SansTitre() + "\t1\t1", mDialogs::Total() + "\t \t1,250.00"}
            << period(1, 1, 2024, 31, 12, 2024) << QStringList{"", "", "", "", "1,250.00"};
        // The grouped monthly amount is read as 1000.50, and 1000.50 × 12 = 12,006.00.
        QTest::newRow("a monthly amount with grouping")
            << QStringList{"Home\t1,000.50\t"} << period(1, 1, 2024, 31, 12, 2024)
            << QStringList{"", "", "12,006.00", "", ""};
    }
    void budgets()
    {
        QFETCH(QStringList, lines);
        QFETCH(PeriodTexts, p);
        QFETCH(QStringList, budgetColumn);
        const StatsResult r = computeBudget(lines, p);
        QCOMPARE(r.outcome, StatsOutcome::Computed);
        QStringList column;
        for (const QStringList &row : stats::categoryRows(r))
            column << row.at(3);
        QCOMPARE(column, budgetColumn);
    }

    // Amounts in the display form of other locales read back whole.
    void budgetLineInOtherLocales_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    }
    void budgetLineInOtherLocales()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        // Dble2Util and Dble2UtilSple format with the default locale just set, so the grouping and
        // decimal signs change with each row. The trailing field is a comment that the parser
        // skips.
        const QString line = QStringLiteral("Food\t") + routines::Dble2Util(1250.5) + QStringLiteral("\t")
                             + routines::Dble2UtilSple(99.25) + QStringLiteral("\t// one line of budget");
        const stats::BudgetLine b = stats::parseBudgetLine(line);
        QCOMPARE(b.category, QStringLiteral("Food"));
        QCOMPARE(b.monthly, 1250.5);
        QCOMPARE(b.yearly, 99.25);
        // A blank monthly field reads as zero.
        QCOMPARE(stats::parseBudgetLine(QStringLiteral("Food\t \t")).monthly, 0.0);
    }

    // The days are counted on the calendar: a period across a change of
    // daylight-saving time is a whole number of days in any time zone.
    void periodAcrossDaylightSaving_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Paris") << QByteArray("Europe/Paris");
        QTest::newRow("New York") << QByteArray("America/New_York");
        QTest::newRow("UTC") << QByteArray("UTC");
    }
    void periodAcrossDaylightSaving()
    {
        QFETCH(QByteArray, zone);
        // The previous TZ value is saved here so that it can be restored once this test is done.
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        // 1 March to 1 April 2024 is 31 days, and 20 October to 10 November is 21 days. Each of
        // these periods includes a daylight-saving change in Paris and in New York.
        QCOMPARE(stats::periodDays(period(1, 3, 2024, 1, 4, 2024)), 31);
        QCOMPARE(stats::periodDays(period(20, 10, 2024, 10, 11, 2024)), 21);
        // 365 a month over 31 days: exactly 372.
        const StatsResult r = computeBudget({"Food\t365\t"}, period(1, 3, 2024, 1, 4, 2024));
        // 365 × 12 × 31 / 365 = 372.
        QCOMPARE(stats::categoryRows(r).at(0).at(3), QStringLiteral("372.00"));
        // If TZ was not set before, it is removed rather than set to an empty value, and tzset
        // applies the change.
        if (before.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", before);
        tzset();
    }

    // Hues follow the row's place among the rows; only rows with an amount
    // above zero become slices, never the Total row.
    void pieSlices()
    {
        const QString other = mDialogs::AutresCodes();
        const QString total = mDialogs::Total();
        const QList<QStringList> rows{
            {"Food", "10.00", "", ""},   {"Car", "", "1.00", ""},   {"Home", "-3.00", "", ""},
            {"Fuel", "2.50", "", ""},    {other, "1,000.00", "", ""}, {"••odd", "5.00", "", ""},
            {total, "1,012.50", "1.00", ""},
        };
        // Column 1 holds the debits. Rows 0, 3 and 4 become slices. Home's -3.00 does not, neither
        // does the "••odd" row with 5.00, and the Total row never does. The last argument is the
        // count passed to sliceHue.
        const QList<stats::PieSlice> debit = stats::pieSlices(rows, 1, 4);
        QCOMPARE(debit.size(), 3);
        QCOMPARE(debit.at(0).row, 0);
        QCOMPARE(debit.at(1).row, 3);
        QCOMPARE(debit.at(1).label, QStringLiteral("Fuel"));
        QCOMPARE(debit.at(2).label, other);
        QCOMPARE(debit.at(2).value, 1000.0);
        QCOMPARE(debit.at(1).hue, stats::sliceHue(3, 4));
        // The colour uses the hue with full saturation and full value.
        QCOMPARE(debit.at(1).color, QColor::fromHsvF(float(stats::sliceHue(3, 4)), 1.0f, 1.0f));
        // In the credit column only Car has an amount, so it gives the single slice.
        const QList<stats::PieSlice> credit = stats::pieSlices(rows, 2, 4);
        QCOMPARE(credit.size(), 1);
        QCOMPARE(credit.at(0).label, QStringLiteral("Car"));
        // No rows give no slices.
        QVERIFY(stats::pieSlices({}, 1, 4).isEmpty());
    }

    void hues_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("hue");
        // Even rows rise by 0.075 starting from 0, and odd rows rise by 0.075 starting from
        // 0.5325, so adjacent rows end up about half the circle apart.
        const double hues[] = {0, 0.5325, 0.075, 0.6075, 0.15, 0.6825, 0.225, 0.7575, 0.3, 0.8325, 0.375, 0.9075};
        for (int i = 0; i < 12; ++i)
            QTest::addRow("row %d of 11", i) << i << 11 << hues[i];
        // A count of 0 gives a hue of 0.
        QTest::newRow("other codes with no category") << 0 << 0 << 0.0;
    }
    void hues()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(double, hue);
        QVERIFY(qAbs(stats::sliceHue(row, count) - hue) < 1e-12);
    }

    // Tinting keeps every channel within 0..255.
    void lineColours_data()
    {
        QTest::addColumn<bool>("debit");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<bool>("tinted");
        QTest::addColumn<QColor>("colour");
        // A line with no amount, or with both a debit and a credit, stays white when it is not
        // tinted.
        QTest::newRow("plain") << false << false << false << QColor(255, 255, 255);
        QTest::newRow("both amounts") << true << true << false << QColor(255, 255, 255);
        QTest::newRow("debit") << true << false << false << QColor(250, 200, 100);
        // With a credit colour of (5,40,80) and a tint of (10,20,225), the red and green channels
        // end at the bottom of the range, which is 0.
        QTest::newRow("credit, tinted") << false << true << true << QColor(0, 0, 50);
        // A tinted line with no amount takes the tint colour itself.
        QTest::newRow("plain, tinted") << false << false << true << QColor(10, 20, 225);
    }
    void lineColours()
    {
        QFETCH(bool, debit);
        QFETCH(bool, credit);
        QFETCH(bool, tinted);
        QFETCH(QColor, colour);
        routines::gColorDebit = QColor(250, 200, 100);
        routines::gColorCredit = QColor(5, 40, 80);
        routines::gColorPaires = QColor(10, 20, 225);
        QCOMPARE(stats::lineColour(debit, credit, tinted), colour);
    }

    void numberTexts()
    {
        QVERIFY(stats::isNumberText(QStringLiteral("1234")));
        // Surrounding spaces and leading zeros still count as a number, which is how " 0000042 "
        // counts as a cheque in chequeRow.
        QVERIFY(stats::isNumberText(QStringLiteral(" 0000042 ")));
        QVERIFY(!stats::isNumberText(QString()));
        QVERIFY(!stats::isNumberText(QStringLiteral("12a")));
        // Empty text, digits mixed with letters, and plain words are not numbers.
        QVERIFY(!stats::isNumberText(QStringLiteral("Card")));
    }
};

// No window is opened: only the computation and its text and colour helpers are tested.
QTEST_GUILESS_MAIN(TestStatsCompute)
#include "tst_statscompute.moc"
