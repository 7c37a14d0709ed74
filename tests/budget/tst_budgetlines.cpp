// Budget lines without a window: the rows made from the preferences'
// categories and the account's lines, the Total row, the text "Validate
// modif." stores for a typed amount, and the lines OK writes.

#include <QtTest>

#include <QLocale>

#include "budget/core/budgetlines.h"
#include "foundations/mdialogs.h"
#include "foundations/routines.h"

using budget::BudgetRow;

namespace {

// The three preference categories most cases use; budgetRows gives one row per category in this
// order, then the Total row.
const QStringList kCategories{QStringLiteral("Car"), QStringLiteral("House"), QStringLiteral("Food")};

// The Total row's label is whatever mDialogs::Total() returns, so every expected row and line here
// is built from it instead of from fixed text.
QString total() { return mDialogs::Total(); }

} // namespace

class TestBudgetLines : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Amounts in the cases are written for en_US: a comma groups thousands and a point marks
        // decimals, so "1,200.50" is one thousand two hundred and a half.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        routines::InitSettings();
    }

    void fieldsOfALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        // Fields are split at TAB and numbered from 1; here n = 1, 2 and 3 give "Car", "100" and
        // "1200".
        QTest::newRow("three fields") << "Car\t100\t1200" << QStringList{"Car", "100", "1200"};
        // A fourth field, such as this comment, is never returned for n = 1 to 3.
        QTest::newRow("with comment") << "Car\t100\t1200\t// one line of budget"
                                      << QStringList{"Car", "100", "1200"};
        // A field past the end of the line comes back empty, not as an error.
        QTest::newRow("monthly only") << "Car\t100" << QStringList{"Car", "100", ""};
        QTest::newRow("category only") << "Car" << QStringList{"Car", "", ""};
        // Field text is returned as stored, so a lone space stays a space.
        QTest::newRow("spaces kept") << "Car\t \t " << QStringList{"Car", " ", " "};
        QTest::newRow("empty") << "" << QStringList{"", "", ""};
    }

    void fieldsOfALine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        // Only fields 1 to 3 are checked, the ones a budget line carries.
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(budget::lineField(line, n), fields.at(n - 1));
    }

    void rowsFromTheLines_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("lines");
        // count is how many entries of lines are read, counted from the first.
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QList<BudgetRow>>("rows");

        // Six empty lines with a count of 0: nothing is read, and the Total row stays empty
        // because its sums are zero.
        QTest::newRow("no lines") << kCategories << QStringList(6) << qint64(0)
                                  << QList<BudgetRow>{{"Car", "", ""}, {"House", "", ""},
                                                      {"Food", "", ""}, {total(), "", ""}};
        // "car" and "FOOD" find their categories in any letter case, but the rows keep the
        // preference's spelling; "Boat" matches no category, so its 5 shows nowhere, Total
        // included. The monthly total is 100 + 0 + 0 = "100.00"; Food's spaces count as zero, so a
        // yearly sum of 0 leaves that cell empty.
        QTest::newRow("letter case, missing yearly, unknown category")
            << kCategories << QStringList{"car\t100", "Boat\t5\t5", "FOOD\t \t "} << qint64(3)
            << QList<BudgetRow>{{"Car", "100", ""}, {"House", "", ""}, {"Food", " ", " "},
                                {total(), "100.00", ""}};
        // Both lines name Car; the second is read after the first and replaces it, so Car shows 3
        // and 4 and the totals count only those.
        QTest::newRow("later line wins, comment ignored")
            << kCategories << QStringList{"Car\t1\t2", "Car\t3\t4\t// one line of budget"} << qint64(2)
            << QList<BudgetRow>{{"Car", "3", "4"}, {"House", "", ""}, {"Food", "", ""},
                                {total(), "3.00", "4.00"}};
        // One line fills every category whose name matches it, so both rows take 7 and the monthly
        // total counts it twice: 14.00.
        QTest::newRow("two categories of one name")
            << QStringList{"Car", "car"} << QStringList{"CAR\t7\t"} << qint64(1)
            << QList<BudgetRow>{{"Car", "7", ""}, {"car", "7", ""}, {total(), "14.00", ""}};
        // A line labelled with the Total's own text does not fill the Total row: its 999.00 is
        // dropped and the sum, 50 here, is shown instead.
        QTest::newRow("stored Total replaced by the sums")
            << kCategories << QStringList{"House\t50\t", total() + "\t999.00\t999.00"} << qint64(2)
            << QList<BudgetRow>{{"Car", "", ""}, {"House", "50", ""}, {"Food", "", ""},
                                {total(), "50.00", ""}};
        // With a count of 1 the House line is never read, though the list holds it.
        QTest::newRow("only the counted lines")
            << kCategories << QStringList{"Car\t1\t", "House\t2\t"} << qint64(1)
            << QList<BudgetRow>{{"Car", "1", ""}, {"House", "", ""}, {"Food", "", ""},
                                {total(), "1.00", ""}};
        // A count of 9 over a one-line list reads that line and stops there.
        QTest::newRow("count beyond the lines")
            << kCategories << QStringList{"Car\t1\t"} << qint64(9)
            << QList<BudgetRow>{{"Car", "1", ""}, {"House", "", ""}, {"Food", "", ""},
                                {total(), "1.00", ""}};
        // Without categories only the Total row is built; the Car line has no row to fill, so the
        // Total stays empty.
        QTest::newRow("no category") << QStringList() << QStringList{"Car\t1\t2"} << qint64(1)
                                     << QList<BudgetRow>{{total(), "", ""}};
    }

    void rowsFromTheLines()
    {
        QFETCH(QStringList, categories);
        QFETCH(QStringList, lines);
        QFETCH(qint64, count);
        QFETCH(QList<BudgetRow>, rows);
        const QList<BudgetRow> got = budget::budgetRows(categories, total(), lines, count);
        // Sizes are compared first, so a missing or extra row fails here and not at an index out
        // of range below.
        QCOMPARE(got.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(got.at(i).label, rows.at(i).label);
            QCOMPARE(got.at(i).monthly, rows.at(i).monthly);
            QCOMPARE(got.at(i).yearly, rows.at(i).yearly);
        }
    }

    void preferenceCategoriesInUse()
    {
        // Four entries, the last an empty name; only the first NbCategories are in use.
        routines::ListeCategories = QStringList{"A", "B", "C", ""};
        routines::NbCategories = 2;
        QCOMPARE(budget::preferenceCategories(), (QStringList{"A", "B"}));
        routines::NbCategories = 10;   // never more than the list holds
        // With NbCategories at 10 the result stops at the list's four entries, the empty name
        // among them.
        QCOMPARE(budget::preferenceCategories().size(), 4);
    }

    void totalsOfTheRows_data()
    {
        QTest::addColumn<QStringList>("monthly");
        QTest::addColumn<QStringList>("yearly");
        QTest::addColumn<QString>("monthlyTotal");
        QTest::addColumn<QString>("yearlyTotal");
        // Sums come back in display form with two decimals and grouping: 100 + 50 = "150.00" and
        // 1200 + 0.5 = "1,200.50".
        QTest::newRow("display form of the sums")
            << QStringList{"100", "50"} << QStringList{"1200", "0.5"} << "150.00" << "1,200.50";
        // Text that is not a clean amount still counts by its number, "12abc" as 12, and a space
        // counts as 0; a zero sum leaves its cell empty.
        QTest::newRow("refused text counts by its number")
            << QStringList{"12abc", " "} << QStringList{"", ""} << "12.00" << "";
        // When both sums are zero, both Total cells are empty, not "0.00".
        QTest::newRow("both zero") << QStringList{" ", ""} << QStringList{"", " "} << "" << "";
        QTest::newRow("negative") << QStringList{"-10", "4"} << QStringList{"", ""} << "-6.00" << "";
        // 0.1 + 0.2 shows as "0.30", with no stray digit in the cents.
        QTest::newRow("cents exact") << QStringList{"0.1", "0.2"} << QStringList{"", ""} << "0.30" << "";
        // A 31-digit amount plus 5: in a double the 5 is lost against 1e30, and the expected text
        // is what Dble2Util makes of that sum.
        QTest::newRow("beyond whole cents")
            << QStringList{QStringLiteral("1") + QString(30, QLatin1Char('0')), "5"}
            << QStringList{"", ""} << routines::Dble2Util(1e30 + 5) << "";
    }

    void totalsOfTheRows()
    {
        QFETCH(QStringList, monthly);
        QFETCH(QStringList, yearly);
        QFETCH(QString, monthlyTotal);
        QFETCH(QString, yearlyTotal);
        QList<BudgetRow> rows;
        for (qsizetype i = 0; i < monthly.size(); ++i)
            rows.append({QStringLiteral("C%1").arg(i), monthly.at(i), yearly.at(i)});
        // The Total row starts with "stale" in both cells, so the checks below show computeTotals
        // writing them; it is the last row.
        rows.append({total(), QStringLiteral("stale"), QStringLiteral("stale")});
        budget::computeTotals(rows);
        QCOMPARE(rows.last().monthly, monthlyTotal);
        QCOMPARE(rows.last().yearly, yearlyTotal);
        // Only the last row is written; the first keeps its text.
        QCOMPARE(rows.first().monthly, monthly.first());   // the other rows are not touched
    }

    void storedAmounts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "en_US" << "100" << "100" << false;
        // Grouping commas are dropped from the stored text; the decimal point stays.
        QTest::newRow("grouping dropped") << "en_US" << "1,234.50" << "1234.50" << false;
        // In en_US the comma of "1,5" is read as grouping and dropped, so 15 is stored, not 1.5.
        QTest::newRow("comma is grouping in en_US") << "en_US" << "1,5" << "15" << false;
        // In fr_FR the comma is the decimal mark, and the text is stored as typed.
        QTest::newRow("comma is decimal in fr_FR") << "fr_FR" << "1,5" << "1,5" << false;
        QTest::newRow("blanks dropped") << "en_US" << " 2 5 " << "25" << false;
        // An empty or zero amount is stored as a single space, not as an empty text.
        QTest::newRow("empty") << "en_US" << "" << " " << false;
        QTest::newRow("zero") << "en_US" << "0.00" << " " << false;
        // A refused amount is stored as typed and sets the refusal flag; one whose number is zero,
        // like "abc", becomes a space.
        QTest::newRow("refused, kept") << "en_US" << "12abc" << "12abc" << true;
        QTest::newRow("refused, zero") << "en_US" << "abc" << " " << true;
        QTest::newRow("two decimal points") << "en_US" << "1.2.3" << "1.2.3" << true;
        // TAB, CR and LF become spaces in the stored text, so a budget line written from it keeps
        // its TAB-separated fields in place.
        QTest::newRow("TAB stored as a space") << "en_US" << "12\t5" << "12 5" << true;
        QTest::newRow("CR and LF stored as spaces") << "en_US" << "7\r\n8" << "7  8" << true;
    }

    void storedAmounts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        QLocale::setDefault(QLocale(locale));
        // wasRefused starts opposite to the expected answer, so the check fails unless
        // storedAmount writes the flag.
        bool wasRefused = !refused;
        QCOMPARE(budget::storedAmount(typed, &wasRefused), stored);
        QCOMPARE(wasRefused, refused);
    }

    // The chart counts an edit field as the row stores it: the cell itself
    // while the field still holds it, else what "Validate modif." stores.
    void fieldAmounts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<double>("amount");
        // The cell holds "15", not the field's text, so the field counts as what it would be
        // stored as: 15 in en_US.
        QTest::newRow("typed 1,5 is stored as 15") << "1,5" << "15" << 15.0;
        QTest::newRow("typed 1,5 before validation") << "1,5" << "" << 15.0;
        // Field and cell hold the same text, so the cell's own reading counts and "1,5" gives 1.5.
        QTest::newRow("cell read from a document") << "1,5" << "1,5" << 1.5;
        QTest::newRow("Total row display form") << "1,200.50" << "1,200.50" << 1200.5;
        QTest::newRow("refused text") << "12abc" << "12abc" << 12.0;
        QTest::newRow("nothing") << "" << "" << 0.0;
        // A field too long to be taken is never stored, so the cell's 50 counts.
        QTest::newRow("too large: the cell counts") << "12345678901234" << "50" << 50.0;
    }

    void fieldAmounts()
    {
        QFETCH(QString, field);
        QFETCH(QString, cell);
        QFETCH(double, amount);
        QCOMPARE(budget::fieldAmount(field, cell), amount);
    }

    void takableAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("takable");
        // Thirteen digits before the decimal point is the most taken; grouping commas do not
        // count.
        QTest::newRow("thirteen digits") << "9,999,999,999,999.99" << true;
        QTest::newRow("fourteen digits") << "12345678901234" << false;
        QTest::newRow("fourteen with grouping") << "12,345,678,901,234.00" << false;
        // Leading zeros do not count toward the limit: fifteen characters, one significant digit.
        QTest::newRow("leading zeros") << "000000000000001" << true;
        // Refusal is not this check's matter: "12abc" passes.
        QTest::newRow("refused text") << "12abc" << true;
    }

    void takableAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, takable);
        QCOMPARE(budget::amountTakable(typed), takable);
    }

    void linesWrittenByOk()
    {
        // House is empty in both cells, Food holds spaces, and Taxes has only a refused yearly
        // text.
        const QList<BudgetRow> rows{{"Car", "100", ""},   {"House", "", ""},
                                    {"Food", " ", " "},   {"Taxes", "", "12abc"},
                                    {total(), "100.00", "12.00"}};
        // A row is written when either cell holds any text, spaces included; House is left out,
        // and the Total row comes last with its cells as they stand.
        QCOMPARE(budget::budgetLines(rows),
                 (QStringList{"Car\t100\t", "Food\t \t ", "Taxes\t\t12abc",
                              total() + "\t100.00\t12.00"}));
        // Nothing given anywhere: no line at all, not even the Total line.
        const QList<BudgetRow> empty{{"Car", "", ""}, {total(), "", ""}};
        QVERIFY(budget::budgetLines(empty).isEmpty());
    }

    void linesReadBackGiveTheSameRows()
    {
        // Rows built from no lines, two cells set, totals computed, then written and read back:
        // the rows read back must equal these, field for field.
        QList<BudgetRow> rows = budget::budgetRows(kCategories, total(), {}, 0);
        rows[0].monthly = QStringLiteral("100");
        rows[2].yearly = QStringLiteral(" ");
        budget::computeTotals(rows);
        const QStringList lines = budget::budgetLines(rows);
        // lines.size() is passed as the count so every written line, the Total line included, is
        // read.
        QCOMPARE(budget::budgetRows(kCategories, total(), lines, lines.size()), rows);
    }
};

// No window is needed, so the test runs under the GUI-less main.
QTEST_GUILESS_MAIN(TestBudgetLines)
#include "tst_budgetlines.moc"
