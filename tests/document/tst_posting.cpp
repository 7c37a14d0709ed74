// Data side of the ledger commands: reading numbers, the months due, the
// records written for monthly and annual automatic operations, the search
// scans, the bounds of a date range and pointing, over a plain Account.

#include "document/account.h"
#include "document/amountcodec.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "document/posting.h"

#include <QtTest>

namespace {

// Builds a monthly automatic row of eight columns: mark, day, nature, description, code, debit,
// credit and an empty last column; EcritOpAutoMois reads the day from index 1.
QStringList autoMois(const QString &day, const QString &description, const QString &debit)
{
    return {QString(), day, QStringLiteral("Card"), description, QStringLiteral("Food"), debit,
            QString(), QString()};
}

// Builds an annual automatic row of nine columns; the day carries " JFMAMJJASOND" after the
// number, which leadingNumber reads past (31 from "31 JFMAMJJASOND"), and the last column holds
// the month codes.
QStringList autoAnnee(const QString &mark, const QString &day, const QString &description,
                      const QString &codes)
{
    return {mark, day + QStringLiteral(" JFMAMJJASOND"), QStringLiteral("Transfer"), description,
            QStringLiteral("Tax"), QStringLiteral("10.00"), QString(), QStringLiteral("120.00"), codes};
}

// An account whose rows carry the given dates ("dd/mm/yyyy") in list order.
void fill(Account &account, const QStringList &dates, qint64 sortState)
{
    // The sort state is set before the rows go in; in dateRange's data, 1 goes with ascending
    // dates and -1 with descending ones.
    account.TriListOperation = sortState;
    // Each row has nine cells; the last one, "1", sits in the column that
    // searchIgnoresRankColumnAndCase shows the search skipping.
    for (const QString &date : dates)
        account.appendOperationRow({QStringLiteral(" "), date, QStringLiteral("Card"),
                                    QStringLiteral("Row ") + date, QStringLiteral("Food"),
                                    QStringLiteral("1.00"), QString(), QString(), QStringLiteral("1")});
}

} // namespace

// Each check that has a _data slot runs once per row that slot adds, and QFETCH pulls that row's
// columns by name.
class TestPosting : public QObject {
    Q_OBJECT
private slots:
    void valeur_data();
    void valeur();

    void dueMonths_data();
    void dueMonths();

    void monthlyDayClamped_data();
    void monthlyDayClamped();
    void monthlyRecordFields();
    void annualMonthCodes_data();
    void annualMonthCodes();
    void annualBlowOnlyForMarkedRowsWritten();

    void searchScans_data();
    void searchScans();
    void searchIgnoresRankColumnAndCase();

    void dateRange_data();
    void dateRange();

    void pointingTakesStateOppositeToFirst_data();
    void pointingTakesStateOppositeToFirst();
    void pointingBeyondTheRangeIsRefused_data();
    void pointingBeyondTheRangeIsRefused();

    void chosenMonthPostsBothListsOrNeither_data();
    void chosenMonthPostsBothListsOrNeither();
};

void TestPosting::valeur_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // leadingNumber skips leading blanks, reads an optional sign, digits and a '.' point, and
    // stops at the first other character; no digits, a lone sign or a value too large gives 0.
    QTest::newRow("two digits") << "03" << 3.0;
    QTest::newRow("plain") << "3" << 3.0;
    QTest::newRow("trailing text") << "31 JFMAMJJASOND" << 31.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("leading blanks") << "  12" << 12.0;
    QTest::newRow("decimals") << "2024.5x" << 2024.5;
    QTest::newRow("negative") << "-4" << -4.0;
    QTest::newRow("single char group") << "1" << 1.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("fraction only") << ".5" << 0.5;
    QTest::newRow("point after digits") << "5." << 5.0;
    // Tab and no-break space count as leading blanks like the plain space.
    QTest::newRow("tab and no-break space") << QString::fromUtf8("\t\u00a012") << 12.0;
    // QCOMPARE on doubles needs the reading of "1.15" to give exactly the same double as the
    // literal 1.15.
    QTest::newRow("exact decimal") << "1.15" << 1.15;
    // With '.' as the point, a comma ends the number, so "3,75" reads 3.
    QTest::newRow("comma is not the point") << "3,75" << 3.0;
    // Four hundred nines are too large for a double and read as 0.
    QTest::newRow("huge") << QString(400, u'9') << 0.0;
}

void TestPosting::valeur()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // One reader of leading numbers for the whole program; the document
    // layer's name reads the same.
    QCOMPARE(routines::leadingNumber(text), value);
    QCOMPARE(document::leadingNumber(text), value);
    // In the user's decimal separator (the entry window's checks).
    QString commaText = text;
    // Every '.' is swapped for ',' and read with ',' as the point; texts that already hold a comma
    // are skipped, since "3,75" would then read 3.75 and not 3.
    commaText.replace(u'.', u',');
    if (!text.contains(u','))
        QCOMPARE(routines::leadingNumber(commaText, u','), value);
}

void TestPosting::dueMonths_data()
{
    // gDateAuto is a yyyymm number for the last month handled; the due months run from the month
    // after it through today's month, as "mm/yyyy". For 202311 on 10 February 2024 they are
    // 12/2023, 01/2024 and 02/2024.
    QTest::addColumn<qint64>("gDateAuto");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("months");   // "mm/yyyy"
    QTest::newRow("across the year end") << qint64(202311) << QDate(2024, 2, 10)
                                         << QStringList{"12/2023", "01/2024", "02/2024"};
    // Month 00 makes January of that year the first due month.
    QTest::newRow("new account in January") << qint64(202500) << QDate(2025, 1, 15)
                                             << QStringList{"01/2025"};
    QTest::newRow("nothing due") << qint64(202402) << QDate(2024, 2, 29) << QStringList{};
    // A last month later than today gives nothing until today passes it: 202512 is due again only
    // from January 2026.
    QTest::newRow("in the future") << qint64(202512) << QDate(2025, 10, 1) << QStringList{};
    QTest::newRow("future then one due") << qint64(202512) << QDate(2026, 1, 3)
                                         << QStringList{"01/2026"};
    // Month 13 is stepped over to January of the next year.
    QTest::newRow("month 13 stepped over") << qint64(202313) << QDate(2024, 1, 1)
                                           << QStringList{"01/2024"};
    // Zero and a five-digit value are not read as a year and month, so nothing is due.
    QTest::newRow("zero is no month") << qint64(0) << QDate(2024, 3, 1) << QStringList{};
    QTest::newRow("five digits is no month") << qint64(20243) << QDate(2024, 3, 1) << QStringList{};
    QTest::newRow("two years") << qint64(202201) << QDate(2024, 1, 31)
                               << QStringList{"02/2022", "03/2022", "04/2022", "05/2022", "06/2022",
                                              "07/2022", "08/2022", "09/2022", "10/2022", "11/2022",
                                              "12/2022", "01/2023", "02/2023", "03/2023", "04/2023",
                                              "05/2023", "06/2023", "07/2023", "08/2023", "09/2023",
                                              "10/2023", "11/2023", "12/2023", "01/2024"};
}

void TestPosting::dueMonths()
{
    QFETCH(qint64, gDateAuto);
    QFETCH(QDate, today);
    QFETCH(QStringList, months);
    QStringList got;
    // Each due month comes back as a (month, year) pair of strings, the month in two digits.
    for (const auto &[mois, annee] : posting::dueMonths(gDateAuto, today))
        got << mois + QLatin1Char('/') + annee;
    QCOMPARE(got, months);
}

void TestPosting::monthlyDayClamped_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("written");
    // A day past the month's end is cut to its last day under the Gregorian leap rule: 2024 and
    // 2000 give 29, 2023 and 2100 give 28, and 31 April gives 30.
    QTest::newRow("31 Feb leap year") << "31" << "02" << "2024" << "29";
    QTest::newRow("31 Feb common year") << "31" << "02" << "2023" << "28";
    QTest::newRow("31 Feb 2100") << "31" << "2" << "2100" << "28";
    QTest::newRow("31 Feb 2000") << "31" << "02" << "2000" << "29";
    QTest::newRow("31 April") << "31" << "04" << "2024" << "30";
    QTest::newRow("30 January stays") << "30" << "01" << "2024" << "30";
    // A day within the month keeps its text, so "05" stays "05"; the month is written as given,
    // "2" included.
    QTest::newRow("05 stays as written") << "05" << "02" << "2023" << "05";
}

void TestPosting::monthlyDayClamped()
{
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, written);
    QList<oLigne> out;
    // The callback receives each written record; one input row gives one record here.
    posting::EcritOpAutoMois({autoMois(day, QStringLiteral("Rent"), QStringLiteral("500.00"))},
                             month, year, [&](oLigne &l) { out << l; });
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].jour, written);
    QCOMPARE(out[0].mois, month);
    QCOMPARE(out[0].annee, year);
}

void TestPosting::monthlyRecordFields()
{
    QStringList row = autoMois(QStringLiteral("12"), QStringLiteral("Gym"), QString());
    row[0] = QStringLiteral("x");   // the mark is never copied
    // The credit text is copied as written, group separator included, and is not reformatted.
    row[6] = QStringLiteral("1,234.50");
    QList<oLigne> out;
    posting::EcritOpAutoMois({row, autoMois(QStringLiteral("01"), QStringLiteral("Rent"),
                                            QStringLiteral("500.00"))},
                             QStringLiteral("3"), QStringLiteral("2025"), [&](oLigne &l) { out << l; });
    // Records come out in input order, so the credit row is first.
    QCOMPARE(out.size(), 2);
    QCOMPARE(out[0].pointage, QString());
    QCOMPARE(out[0].jour, QStringLiteral("12"));
    QCOMPARE(out[0].mois, QStringLiteral("3"));
    QCOMPARE(out[0].nature, QStringLiteral("Card"));
    QCOMPARE(out[0].description, QStringLiteral("Gym"));
    QCOMPARE(out[0].code, QStringLiteral("Food"));
    QCOMPARE(out[0].debit, QString());
    QCOMPARE(out[0].credit, QStringLiteral("1,234.50"));
    // The written record carries no balance, so solde stays empty.
    QCOMPARE(out[0].solde, QString());
    QCOMPARE(out[1].description, QStringLiteral("Rent"));

    out.clear();
    // An empty list writes nothing and never calls the callback.
    posting::EcritOpAutoMois({}, QStringLiteral("3"), QStringLiteral("2025"), [&](oLigne &l) { out << l; });
    QVERIFY(out.isEmpty());
}

void TestPosting::annualMonthCodes_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QStringList>("writtenMonths");
    // Codes are read in two-character groups, and each group whose value equals the month writes
    // one record with that group's own text as its month: "011" gives "01" and "1", both of which
    // match month 1.
    QTest::newRow("January of 0112") << "0112" << "01" << QStringList{"01"};
    QTest::newRow("December of 0112") << "0112" << "12" << QStringList{"12"};
    QTest::newRow("June of 0112") << "0112" << "06" << QStringList{};
    // Month "3" matches the group "03", and the record takes "03".
    QTest::newRow("month given as 3") << "010307" << "3" << QStringList{"03"};
    QTest::newRow("month twice") << "0303" << "03" << QStringList{"03", "03"};
    QTest::newRow("trailing single character") << "011" << "1" << QStringList{"01", "1"};
    QTest::newRow("no codes") << "" << "01" << QStringList{};
}

void TestPosting::annualMonthCodes()
{
    QFETCH(QString, codes);
    QFETCH(QString, month);
    QFETCH(QStringList, writtenMonths);
    QStringList got;
    // The last argument is an empty blow callback, since these rows are unmarked.
    posting::EcritOpAutoAnnee({autoAnnee(QString(), QStringLiteral("15"), QStringLiteral("Tax"), codes)},
                              month, QStringLiteral("2024"), [&](oLigne &l) { got << l.mois; }, {});
    QCOMPARE(got, writtenMonths);
}

void TestPosting::annualBlowOnlyForMarkedRowsWritten()
{
    // The first, third and fourth rows carry the "♪" mark; the fourth row's codes leave out
    // February.
    const QList<QStringList> rows{
        autoAnnee(QStringLiteral("♪"), QStringLiteral("31"), QStringLiteral("Insurance"), QStringLiteral("0206")),
        autoAnnee(QString(), QStringLiteral("10"), QStringLiteral("Water"), QStringLiteral("02")),
        autoAnnee(QStringLiteral("♪"), QStringLiteral("05"), QStringLiteral("Car tax"), QStringLiteral("02")),
        autoAnnee(QStringLiteral("♪"), QStringLiteral("05"), QStringLiteral("Not now"), QStringLiteral("03")),
    };
    QStringList events;
    posting::EcritOpAutoAnnee(
        rows, QStringLiteral("02"), QStringLiteral("2023"),
        [&](oLigne &l) { events << l.description + QLatin1Char('@') + l.jour + l.pointage; },
        [&] { events << QStringLiteral("Blow"); });
    // Each marked row that is written sounds the blow just before its record. The unmarked Water
    // row is written without a blow, and the marked "Not now" row, not due in February, does
    // neither. The Insurance row's 31 is clamped to 28 for February 2023, and the pointage
    // appended to each event is empty.
    QCOMPARE(events, (QStringList{"Blow", "Insurance@28", "Water@10", "Blow", "Car tax@05"}));
}

void TestPosting::searchScans_data()
{
    // Rows (from 1): 1 Rent, 2 Food, 3 rent, 4 Salary, 5 Food
    QTest::addColumn<QString>("text");
    // first is a 1-based start row. next scans forward from it and previous scans backward, each
    // testing the start row itself first and wrapping round the ends; the result is -1 when
    // nothing matches or first lies outside 1 to 5.
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("next");
    QTest::addColumn<qint64>("previous");
    QTest::newRow("from itself") << "rent" << qint64(3) << qint64(3) << qint64(3);
    // From row 4, forward meets 4 Salary, 5 Food, then wraps to 1 Rent; backward meets 4 and then
    // 3 rent.
    QTest::newRow("wraps") << "rent" << qint64(4) << qint64(1) << qint64(3);
    // From row 2, backward goes 2, 1, then wraps to 5 and reaches 4 Salary.
    QTest::newRow("wrap backward") << "salary" << qint64(2) << qint64(4) << qint64(4);
    QTest::newRow("nothing") << "zzz" << qint64(1) << qint64(-1) << qint64(-1);
    QTest::newRow("first below 1") << "rent" << qint64(0) << qint64(-1) << qint64(-1);
    QTest::newRow("first beyond N") << "rent" << qint64(6) << qint64(-1) << qint64(-1);
    // The date column is searched too, and only row 3 falls in March.
    QTest::newRow("date text") << "/03/2024" << qint64(1) << qint64(3) << qint64(3);
}

void TestPosting::searchScans()
{
    QFETCH(QString, text);
    QFETCH(qint64, first);
    QFETCH(qint64, next);
    QFETCH(qint64, previous);
    Account account;
    const QStringList descriptions{"Rent", "Food", "rent", "Salary", "Food"};
    for (int i = 0; i < descriptions.size(); ++i)
        account.appendOperationRow({" ", QStringLiteral("0%1/0%2/2024").arg(i + 1).arg(i == 2 ? 3 : 2),
                                    "Card", descriptions[i], "Misc", "1.00", "", "", "1"});
    QCOMPARE(posting::ChercherSuivant(account, text, first), next);
    QCOMPARE(posting::ChercherPrecedent(account, text, first), previous);
}

void TestPosting::searchIgnoresRankColumnAndCase()
{
    Account account;
    account.appendOperationRow({"X", "01/01/2024", "Card", "RENT", "Home", "1.00", "", "", "777"});
    account.appendOperationRow({" ", "02/01/2024", "Card", "Bread", "Food", "2.00", "", "", "1"});
    // The match ignores case: "rent" finds "RENT" on row 1, reached by wrapping from row 2.
    QCOMPARE(posting::ChercherSuivant(account, "rent", 2), qint64(1));
    // The ninth column, here "777", is not searched.
    QCOMPARE(posting::ChercherSuivant(account, "777", 1), qint64(-1));
    QCOMPARE(posting::ChercherSuivant(account, "x", 2), qint64(1));   // the mark column
    // No searched cell of row 1 holds a blank, so the blank mark of row 2 is the first hit.
    QCOMPARE(posting::ChercherSuivant(account, " ", 1), qint64(2));   // unpointed mark " "
    Account empty;
    // An empty account gives -1 whatever the start row.
    QCOMPARE(posting::ChercherSuivant(empty, "a", 1), qint64(-1));
}

void TestPosting::dateRange_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<qint64>("sortState");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<qint64>("debut");
    QTest::addColumn<qint64>("fin");
    const QStringList asc{"01/01/2024", "05/01/2024", "05/01/2024", "09/01/2024"};
    const QStringList desc{"09/01/2024", "05/01/2024", "05/01/2024", "01/01/2024"};
    // debut and fin are 1-based row bounds for the given day and month of 2024. In ascending order
    // the two rows of the 5th give 2 and 3, and a day with no rows gives a fin one below debut, as
    // the 3rd gives 2 and 1.
    QTest::newRow("asc on a day") << asc << qint64(1) << "5" << "1" << qint64(2) << qint64(3);
    QTest::newRow("asc in a gap") << asc << qint64(1) << "3" << "1" << qint64(2) << qint64(1);
    QTest::newRow("asc before the 9th") << asc << qint64(1) << "6" << "1" << qint64(4) << qint64(3);
    QTest::newRow("asc after all") << asc << qint64(1) << "10" << "1" << qint64(4) << qint64(4);
    QTest::newRow("asc two digit texts") << asc << qint64(1) << "05" << "01" << qint64(2) << qint64(3);
    QTest::newRow("asc first of two") << QStringList{"01/01/2024", "09/01/2024", "09/01/2024"}
                                      << qint64(1) << "9" << "1" << qint64(2) << qint64(3);
    // In descending order the bounds come out the other way round: the 5th's rows 2 and 3 give
    // debut 3 and fin 2.
    QTest::newRow("desc on a day") << desc << qint64(-1) << "5" << "1" << qint64(3) << qint64(2);
    QTest::newRow("desc in a gap") << desc << qint64(-1) << "3" << "1" << qint64(3) << qint64(4);
    QTest::newRow("desc after all") << desc << qint64(-1) << "10" << "1" << qint64(1) << qint64(1);
    QTest::newRow("desc three rows 6th") << QStringList{"09/01/2024", "05/01/2024", "01/01/2024"}
                                         << qint64(-1) << "6" << "1" << qint64(1) << qint64(2);
    QTest::newRow("desc three rows 2nd") << QStringList{"09/01/2024", "05/01/2024", "01/01/2024"}
                                         << qint64(-1) << "2" << "1" << qint64(2) << qint64(3);
    QTest::newRow("desc day at the top") << QStringList{"05/01/2024", "05/01/2024", "01/01/2024"}
                                         << qint64(-1) << "5" << "1" << qint64(2) << qint64(1);
    QTest::newRow("desc day at the bottom") << QStringList{"09/01/2024", "05/01/2024", "05/01/2024"}
                                            << qint64(-1) << "5" << "1" << qint64(3) << qint64(2);
    QTest::newRow("one row") << QStringList{"05/01/2024"} << qint64(1) << "1" << "1" << qint64(1) << qint64(1);
    // An impossible 31 April still gets bounds, falling between the rows of 30 April and 1 May.
    QTest::newRow("31 April") << QStringList{"30/04/2024", "01/05/2024"} << qint64(1) << "31" << "4"
                              << qint64(2) << qint64(1);
}

void TestPosting::dateRange()
{
    QFETCH(QStringList, dates);
    QFETCH(qint64, sortState);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(qint64, debut);
    QFETCH(qint64, fin);
    Account account;
    fill(account, dates, sortState);
    const QString year = QStringLiteral("2024");
    // One implementation of the bounds: the account's bisection.
    QCOMPARE(account.CalIndexDebut(day, month, year), debut);
    QCOMPARE(account.CalIndexFin(day, month, year), fin);
}

void TestPosting::pointingTakesStateOppositeToFirst_data()
{
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("pointed");
    // The selected rows all take the state opposite to the first selected row's mark: a blank or
    // empty first mark points them all with "x", and an "x" or "X" unpoints them all with " ".
    QTest::newRow("first unpointed") << QStringList{" ", "x", "X"} << "x" << true;
    QTest::newRow("first empty") << QStringList{"", "x"} << "x" << true;
    QTest::newRow("first pointed") << QStringList{"x", " ", " "} << " " << false;
    QTest::newRow("first pointed upper") << QStringList{"X"} << " " << false;
}

void TestPosting::pointingTakesStateOppositeToFirst()
{
    QFETCH(QStringList, marks);
    QFETCH(QString, expected);
    QFETCH(bool, pointed);
    Account account;
    QList<int> rows;
    // Row 0 is never selected; its "?" mark checks that only the listed rows change.
    account.appendOperationRow({"?", "01/01/2024", "", "untouched", "", "", "", "", "1"});
    for (const QString &mark : marks) {
        // count() before the append is the 0-based index the new row gets.
        rows << account.count();
        account.appendOperationRow({mark, "02/01/2024", "", "", "", "1.00", "", "", "1"});
    }
    QCOMPARE(posting::togglePointed(account, rows) == posting::Pointing::Pointed, pointed);
    for (int row : rows)
        QCOMPARE(account.cell(row, 0), expected);
    QCOMPARE(account.cell(0, 0), QStringLiteral("?"));
}

// Pointing and unpointing move the bank balance: beyond the range of
// balances they are refused, the marks as they were. Three swings of
// 6,000,000,000,000.00 whose running balances stay within it.
void TestPosting::pointingBeyondTheRangeIsRefused_data()
{
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("refused");
    // The bank balance counts pointed rows. With marks X, blank, blank it is 6,000,000,000,000.00,
    // and pointing the second credit would make it 12,000,000,000,000.00. Likewise, unpointing the
    // debit when all three are pointed takes it from 6 to 12 trillion.
    QTest::newRow("pointing the second credit") << QStringList{"X", " ", " "} << QList<int>{2} << true;
    QTest::newRow("unpointing the debit") << QStringList{"X", "X", "X"} << QList<int>{1} << true;
    // Pointing the debit brings the bank balance down to 0.00; pointing the second credit as well
    // brings it back to 6,000,000,000,000.00.
    QTest::newRow("pointing the debit") << QStringList{"X", " ", " "} << QList<int>{1} << false;
    QTest::newRow("pointing both together") << QStringList{"X", " ", " "} << QList<int>{1, 2} << false;
    QTest::newRow("unpointing the first credit") << QStringList{"X", "X", "X"} << QList<int>{0} << false;
}

void TestPosting::pointingBeyondTheRangeIsRefused()
{
    QFETCH(QStringList, marks);
    QFETCH(QList<int>, rows);
    QFETCH(bool, refused);
    // The amounts use ',' between groups and '.' as the point, so the locale is fixed for this
    // test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Account account;
    account.FieldSoldeInit = QStringLiteral("0.00");
    account.TriListOperation = 1;
    const QStringList debits{"", "6,000,000,000,000.00", ""};
    const QStringList credits{"6,000,000,000,000.00", "", "6,000,000,000,000.00"};
    for (int r = 0; r < 3; ++r)
        account.appendOperationRow({marks[r], QStringLiteral("0%1/03/2024").arg(r + 1), "", "Swing", "", debits[r],
                                    credits[r], "", "1"});
    // Both balances are computed before toggling, so the toggle starts from a known bank balance.
    account.CalcSolde();
    account.CalcSoldeBanque();
    QVERIFY(account.balancesInRange());
    const posting::Pointing done = posting::togglePointed(account, rows);
    QCOMPARE(done == posting::Pointing::OutOfRange, refused);
    // A refused toggle leaves every mark as it was.
    if (refused) {
        for (int r = 0; r < 3; ++r)
            QCOMPARE(account.cell(r, 0), marks[r]);
    }
    // The bank balance is recomputed from the marks, showing that an accepted toggle also stays
    // within the range.
    account.CalcSoldeBanque();
    QVERIFY(account.balancesInRange());
}

// The entry window's month: its monthly and annual operations are judged
// and inserted together. Beside a credit that brings the balance within
// 1.00 of the range's end, a +2.00 alone would leave it; a -2.00 earlier in
// the month keeps both within.
void TestPosting::chosenMonthPostsBothListsOrNeither_data()
{
    // Each list holds the day, debit and credit of one row dated March 2024.
    QTest::addColumn<QStringList>("monthly");   // day, debit, credit
    QTest::addColumn<QStringList>("annual");
    QTest::addColumn<bool>("posted");
    QTest::newRow("the monthly one alone leaves the range, both keep it")
        << QStringList{"20", "", "2.00"} << QStringList{"10", "2.00", ""} << true;
    QTest::newRow("the annual one alone leaves the range, both keep it")
        << QStringList{"10", "2.00", ""} << QStringList{"20", "", "2.00"} << true;
    // Both +2.00 rows come after the credit and take the balance past the range.
    QTest::newRow("both leave it") << QStringList{"20", "", "2.00"} << QStringList{"21", "", "2.00"} << false;
    QTest::newRow("both keep it") << QStringList{"20", "", "0.50"} << QStringList{"21", "1.00", ""} << true;
}

void TestPosting::chosenMonthPostsBothListsOrNeither()
{
    QFETCH(QStringList, monthly);
    QFETCH(QStringList, annual);
    QFETCH(bool, posted);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Account account;
    account.FieldSoldeInit = QStringLiteral("0.00");
    account.TriListOperation = 1;
    account.appendOperationRow({" ", "15/03/2024", "Transfer", "Inheritance", "Family", "",
                                "9,999,999,999,998.99", "", "1"});
    account.CalcSolde();
    account.CalcSoldeBanque();
    // Cleared here so that isModified afterwards shows whether anything was inserted.
    account.setModified(false);
    account.FieldOpAutoMois = {{" ", monthly[0], "Card", "Monthly", "Food", monthly[1], monthly[2], ""}};
    // The annual codes "0306" include March, so this row is due in month "3".
    account.FieldOpAutoAnnee = {{" ", annual[0], "Card", "Annual", "Tax", annual[1], annual[2], "", "0306"}};
    int sounds = 0;
    const posting::MonthPosted done =
        posting::postChosenMonth(account, QStringLiteral("3"), QStringLiteral("2024"), [&sounds] { ++sounds; });
    QCOMPARE(done.outOfRange, !posted);
    QVERIFY(account.balancesInRange());
    // On refusal neither list is inserted: one row remains, the account is unmodified and both ids
    // are 0.
    if (!posted) {
        QCOMPARE(account.count(), 1);
        QVERIFY(!account.isModified());
        QCOMPARE(done.lastMonthly, 0u);
        QCOMPARE(done.lastAnnual, 0u);
        return;
    }
    // Both, each at its day, the running balance counted after them.
    QCOMPARE(account.count(), 3);
    QVERIFY(account.isModified());
    // done carries the ids of the last inserted monthly and annual rows, and rowOfId turns each id
    // into its current row.
    const int monthlyRow = account.rowOfId(done.lastMonthly), annualRow = account.rowOfId(done.lastAnnual);
    QCOMPARE(account.cell(monthlyRow, 3), QStringLiteral("Monthly"));
    QCOMPARE(account.cell(monthlyRow, 1), monthly[0] + QStringLiteral("/03/2024"));
    QCOMPARE(account.cell(annualRow, 3), QStringLiteral("Annual"));
    QCOMPARE(account.cell(annualRow, 1), annual[0] + QStringLiteral("/03/2024"));
    // Rows are sorted ascending, and every case puts a new row after the 15th, so row 2 is last.
    // Its column 7 holds the final running balance in cents: the credit's 999999999999899 plus
    // each new row's credit minus its debit.
    const qint64 last = account.cellCents(2, 7);
    QCOMPARE(last, qint64(999999999999899) + account.cellCents(monthlyRow, 6) - account.cellCents(monthlyRow, 5)
                       + account.cellCents(annualRow, 6) - account.cellCents(annualRow, 5));
    QCOMPARE(sounds, 0);   // neither is marked to sound
}

QTEST_GUILESS_MAIN(TestPosting)
#include "tst_posting.moc"
