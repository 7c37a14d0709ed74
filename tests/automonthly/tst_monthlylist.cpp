// The working copy of the monthly automatic operations, without a screen:
// placing rows by day, replacing and moving them, totals in whole cents,
// identities, and the clipboard lines the monthly list writes and reads.

#include "automonthly/core/monthlylist.h"
#include "document/account.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"

#include <QtTest>

namespace {

// Reads column 1 of each row in list order, so a test can compare the whole order of days as one
// list.
QStringList days(const MonthlyAutoList &list)
{
    QStringList out;
    for (int r = 0; r < list.count(); ++r)
        out << list.cell(r, 1);
    return out;
}

// Builds one seven-cell row per day: a blank mark, the day, type Card, a description "op " plus
// the day so rows can be told apart, category Cash, and empty debit and credit.
QList<QStringList> rowsOfDays(const QStringList &dayList)
{
    QList<QStringList> rows;
    for (const QString &d : dayList)
        rows << QStringList{" ", d, "Card", "op " + d, "Cash", "", ""};
    return rows;
}

// Builds a record the way the entry dialog would fill it. Debit and credit default to empty, and
// the description defaults to "new" so the inserted row can be found by it.
oLigne record(const QString &day, const QString &description = QStringLiteral("new"),
              const QString &debit = QString(), const QString &credit = QString())
{
    oLigne r;
    r.pointage = QStringLiteral(" ");
    r.jour = day;
    r.nature = QStringLiteral("Card");
    r.description = description;
    r.code = QStringLiteral("Cash");
    r.debit = debit;
    r.credit = credit;
    return r;
}

} // namespace

class TstMonthlyList : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. It fixes the locale to US English so that amounts read and print as
    // "1,234.56", with comma grouping and a dot for cents, and resets the settings so no test sees
    // another's changes.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        routines::InitSettings();
    }

    // ---- placing by day ------------------------------------------------------

    void ecritOperation_placesByBisection_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("row");

        // The expected rows match a search over rows 0..count-1 that stops at the first middle row
        // whose day equals the new one. For five rows the middle is (0+4)/2 = 2, for two rows
        // (0+1)/2 = 0, and for three rows (0+2)/2 = 1. "7" is compared as the number 7, so it
        // lands after the last 05 and before the 20.
        QTest::newRow("empty list") << QStringList{} << "17" << 0;
        QTest::newRow("equal day meets the middle row first")
            << QStringList{"01", "05", "05", "05", "20"} << "05" << 2;
        QTest::newRow("07 just before the 20") << QStringList{"01", "05", "05", "05", "20"} << "7" << 4;
        QTest::newRow("past every row") << QStringList{"01", "05", "05", "05", "20"} << "25" << 5;
        QTest::newRow("before every row") << QStringList{"03", "10"} << "1" << 0;
        QTest::newRow("two equal days") << QStringList{"05", "05"} << "05" << 0;
        QTest::newRow("three equal days") << QStringList{"05", "05", "05"} << "05" << 1;
        // A day of 0 names no place: it goes first instead of outside the list.
        QTest::newRow("day 0 on a filled list") << QStringList{"05", "09"} << "0" << 0;
    }

    // For each case: load the days, insert one record, check the returned row, that exactly one
    // row was added, and that the new row is there.
    void ecritOperation_placesByBisection()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, day);
        QFETCH(int, row);
        MonthlyAutoList list;
        list.load(rowsOfDays(before));
        // The record is taken by reference because EcritOperation rewrites its day.
        oLigne r = record(day);
        QCOMPARE(list.EcritOperation(r), row);
        QCOMPARE(list.count(), before.size() + 1);
        QCOMPARE(list.cell(row, 3), QStringLiteral("new"));
        // The caller's record keeps the two-digit day.
        QCOMPARE(r.jour, routines::formatagedate(day, 2));
        // The row stores that same two-digit day, so "7" is shown as "07".
        QCOMPARE(list.cell(row, 1), r.jour);
        QCOMPARE(list.cell(row, 7), QString());
    }

    // CalIndex counts places from 1, while EcritOperation returns rows from 0. An empty list gives
    // place 1. "05" gives 3, one past the middle row 2. "31" gives 6, past all five rows. A day of
    // 00 or text gives 0, meaning no place.
    void calIndex_positionsFromOne()
    {
        MonthlyAutoList list;
        QCOMPARE(list.CalIndex("12"), qint64(1));
        list.load(rowsOfDays({"01", "05", "05", "05", "20"}));
        QCOMPARE(list.CalIndex("05"), qint64(3));
        QCOMPARE(list.CalIndex("31"), qint64(6));
        QCOMPARE(list.CalIndex("00"), qint64(0));
        QCOMPARE(list.CalIndex("abc"), qint64(0));
    }

    // A modified operation goes to the place of its new day, keeping its
    // identity; one whose day still fits stays where it is.
    void remplace_movesToItsDaysPlace()
    {
        // Row 0 (day 03) gets day 28. It is taken out, goes after the 20, and the call returns its
        // new row, 2.
        MonthlyAutoList list;
        list.load(rowsOfDays({"03", "10", "20"}));
        const quint64 id = list.idAt(0);
        oLigne r = record("28", QStringLiteral("moved"), QStringLiteral("12.50"));
        QCOMPARE(list.RemplaceOperation(0, r), 2);
        QCOMPARE(days(list), (QStringList{"10", "20", "28"}));
        // The moved row keeps the identity it had at row 0.
        QCOMPARE(list.idAt(2), id);
        QCOMPARE(list.cell(2, 3), QStringLiteral("moved"));
        QCOMPARE(list.cell(2, 5), QStringLiteral("12.50"));

        // "4" is stored as "04" and goes back before the 10, so rowOfId finds the same identity at
        // row 0.
        oLigne same = record("4", QStringLiteral("back"));
        QCOMPARE(list.RemplaceOperation(2, same), 0);
        QCOMPARE(days(list), (QStringList{"04", "10", "20"}));
        QCOMPARE(list.rowOfId(id), 0);

        // Among equal days a row modified without changing its day stays put.
        list.load(rowsOfDays({"05", "05", "05"}));
        // The last of three equal days keeps its row and identity when only its amount changes.
        const quint64 last = list.idAt(2);
        oLigne amount = record("05", QStringLiteral("third"), QStringLiteral("1.00"));
        QCOMPARE(list.RemplaceOperation(2, amount), 2);
        QCOMPARE(list.idAt(2), last);

        // Row 3 is past the end of a three-row list: the call returns -1 and adds nothing.
        oLigne none = record("01");
        QCOMPARE(list.RemplaceOperation(3, none), -1);
        QCOMPARE(list.count(), 3);
    }

    void identities_surviveInsertionsAndDeletions()
    {
        MonthlyAutoList list;
        list.load(rowsOfDays({"05", "15", "25"}));
        // Identities follow rows, not row numbers. Inserting day 01 in front pushes the 15 to row
        // 2. Removing the 01 and the 05 brings it to row 0. Removing it makes rowOfId return -1.
        const quint64 id15 = list.idAt(1);
        oLigne r = record("01");
        list.EcritOperation(r);
        QCOMPARE(list.rowOfId(id15), 2);
        list.removeAt(0);
        list.removeAt(0);
        QCOMPARE(list.rowOfId(id15), 0);
        list.removeAt(0);
        QCOMPARE(list.rowOfId(id15), -1);
        // Loading again gives new identities.
        list.load(rowsOfDays({"15"}));
        QVERIFY(list.idAt(0) != id15);
    }

    void sortByDay_stableAndReportsAChange()
    {
        MonthlyAutoList list;
        // Two rows share day 05 and get distinct descriptions, so the test can see whether the
        // sort keeps their input order.
        QList<QStringList> rows = rowsOfDays({"20", "05", "10", "05"});
        rows[1][3] = "first 05";
        rows[3][3] = "second 05";
        list.load(rows);
        // sortByDay returns true only when the order changed, so a second call on the sorted list
        // returns false.
        QVERIFY(list.sortByDay());
        QCOMPARE(days(list), (QStringList{"05", "05", "10", "20"}));
        QCOMPARE(list.cell(0, 3), QStringLiteral("first 05"));
        QCOMPARE(list.cell(1, 3), QStringLiteral("second 05"));
        QVERIFY(!list.sortByDay());
    }

    // ---- the ledger's rows ---------------------------------------------------

    void load_keepsOrderAndLedgerRowsRoundTrip()
    {
        MonthlyAutoList list;
        // The first row carries a mark "x", grouping in its amount and a "junk" eighth cell. load
        // keeps the given order (28 before 02) and does not sort.
        const QList<QStringList> rows{{"x", "28", "Card", "late", "Car", "1,000.00", "", "junk"},
                                      {" ", "02", "Transfer", "early", "Cash", "", "3.00"}};
        list.load(rows);
        QCOMPARE(days(list), (QStringList{"28", "02"}));
        // Column 7 holds nothing, whatever was given.
        QCOMPARE(list.cell(0, 7), QString());
        // ledgerRows gives eight cells per row, with column 7 always empty.
        const QList<QStringList> back = list.ledgerRows();
        QCOMPARE(back.size(), 2);
        QCOMPARE(back.at(0), (QStringList{"x", "28", "Card", "late", "Car", "1,000.00", "", ""}));
        // holds compares row counts and cells 0..6, so a changed credit or a missing row makes it
        // false.
        QVERIFY(list.holds(back));
        QVERIFY(list.holds(rows));   // column 7 is not compared
        QList<QStringList> other = back;
        other[1][6] = "4.00";
        QVERIFY(!list.holds(other));
        QVERIFY(!list.holds(back.mid(0, 1)));
    }

    // ---- totals ----------------------------------------------------------------

    void totals_inWholeCents_data()
    {
        QTest::addColumn<QStringList>("debits");
        QTest::addColumn<QString>("total");

        // An empty total is an empty string, not "0.00".
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("empty cells") << QStringList{"", ""} << "";
        QTest::newRow("opposite amounts give no total, not -0.00")
            << QStringList{"1,234.56", "-1,234.56"} << "";
        // In cents this is 10 + 20 - 30 = 0 exactly. Adding the same values as binary doubles
        // would not give exactly zero, which could print as "-0.00" or as a stray cent.
        QTest::newRow("tenths add up exactly") << QStringList{"0.10", "0.20", "-0.30"} << "";
        QTest::newRow("many cents") << QStringList{"0.10", "0.20", "0.05"} << "0.35";
        // 99999 + 1 + 100000 = 200000 cents, printed with grouping as "2,000.00".
        QTest::newRow("grouping") << QStringList{"999.99", "0.01", "1,000.00"} << "2,000.00";
        QTest::newRow("text reads as 0") << QStringList{"abc", "2.00"} << "2.00";
        QTest::newRow("negative") << QStringList{"-5.25"} << "-5.25";
    }

    // Each row holds the same value as debit and credit, so the two totals must agree with each
    // other and with the expected text.
    void totals_inWholeCents()
    {
        QFETCH(QStringList, debits);
        QFETCH(QString, total);
        QList<QStringList> rows;
        for (const QString &d : debits)
            rows << QStringList{" ", "01", "", "d", "", d, d};
        MonthlyAutoList list;
        list.load(rows);
        QCOMPARE(list.debitTotal(), total);
        QCOMPARE(list.creditTotal(), total);
    }

    // ---- clipboard lines ---------------------------------------------------------

    void copyText_oneLinePerRow()
    {
        // Each row becomes cells 0..6 joined by tabs, then a blank and the given tag, and ends
        // with a carriage return. The second row has an empty type and debit, which show as
        // adjacent tabs.
        const QString text = monthlyCopyText({{" ", "05", "Card", "Rent", "House", "800.00", ""},
                                              {"x", "17", "", "Pay", "Cash", "", "1,500.00"}},
                                             QStringLiteral("automois"));
        QCOMPARE(text, QStringLiteral(" \t05\tCard\tRent\tHouse\t800.00\t\t \tautomois\r"
                                      "x\t17\t\tPay\tCash\t\t1,500.00\t \tautomois\r"));
        // No rows give an empty string, not a lone tag.
        QCOMPARE(monthlyCopyText({}, QStringLiteral("automois")), QString());
    }

    void paste_linesReadByTheirOwnTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("dayList");       // accepted lines' days
        QTest::addColumn<QStringList>("statuses");      // per line read: A, D (day), M (amount)

        // One line in each of three clipboard formats: the general list with a full date, the
        // monthly list with a bare day, and the annual list, whose day cell starts with the
        // two-digit day. The annual tag is upper case here and is still read.
        const QString g = QStringLiteral("x\t17/03/2026\tCard\tBread\tCash\t3.20\t\t0\tgeneral\r");
        const QString m = QStringLiteral(" \t05\tTransfer\tRent\tHouse\t800.00\t\t \tautomois\r");
        const QString a = QStringLiteral("\xe2\x99\xaa\t12JFMAMJJASOND\tCard\tTax\tTaxes\t100.00\t\t0104\tAUTOANNEE\r");
        QTest::newRow("one of each tag") << g + m + a << QStringList{"17", "05", "12"}
                                         << QStringList{"A", "A", "A"};
        // If the first line has no known tag, nothing at all is read, not even the valid monthly
        // line after it.
        QTest::newRow("first line not a tag: nothing") << QStringLiteral("hello\tworld\r") + m
                                                       << QStringList{} << QStringList{};
        // Reading stops at the first line with an unknown tag or an empty line, so the general
        // line after it is never read.
        QTest::newRow("stops at a line without a tag")
            << m + QStringLiteral(" \t07\tCard\tX\tCash\t1.00\t\t \tother\r") + g
            << QStringList{"05"} << QStringList{"A"};
        QTest::newRow("stops at an empty line") << m + QStringLiteral("\r") + g << QStringList{"05"}
                                                << QStringList{"A"};
        // The last line is read even without its carriage return.
        QTest::newRow("no final return") << m.chopped(1) << QStringList{"05"} << QStringList{"A"};
        // A line with a bad day or amount is reported and skipped, but reading goes on to the next
        // line, unlike an unknown tag.
        QTest::newRow("day 00 skipped, the rest read")
            << QStringLiteral(" \t00/00/0000\tCard\tZero\tCash\t1.00\t\t0\tgeneral\r") + m
            << QStringList{"05"} << QStringList{"D", "A"};
        QTest::newRow("day 32 skipped") << QStringLiteral(" \t32\tCard\tBig\tCash\t1.00\t\t \tautomois\r") + m
                                        << QStringList{"05"} << QStringList{"D", "A"};
        QTest::newRow("day 31 kept") << QStringLiteral(" \t31\tCard\tEnd\tCash\t1.00\t\t \tautomois\r")
                                     << QStringList{"31"} << QStringList{"A"};
        QTest::newRow("refused amount skipped")
            << QStringLiteral(" \t08\tCard\tBad\tCash\t12a\t\t \tautomois\r") + m
            << QStringList{"05"} << QStringList{"M", "A"};
        QTest::newRow("refused credit skipped")
            << QStringLiteral(" \t08\tCard\tBad\tCash\t\t1.2.3,4\t \tautomois\r")
            << QStringList{} << QStringList{"M"};
    }

    // Each line that was read gets one letter. Any status other than Accepted or BadDay counts as
    // "M", and only accepted lines add their day.
    void paste_linesReadByTheirOwnTag()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, dayList);
        QFETCH(QStringList, statuses);
        const QList<MonthlyPasteLine> lines = readMonthlyPaste(text);
        QStringList seen, accepted;
        for (const MonthlyPasteLine &l : lines) {
            seen << (l.status == MonthlyPasteLine::Accepted ? "A"
                     : l.status == MonthlyPasteLine::BadDay ? "D" : "M");
            if (l.status == MonthlyPasteLine::Accepted) {
                accepted << l.cells.at(1);
                // Every pasted operation gets the blank mark.
                QCOMPARE(l.cells.at(0), QStringLiteral(" "));
            }
        }
        QCOMPARE(seen, statuses);
        QCOMPARE(accepted, dayList);
    }

    void paste_fieldsAndAmountsAsTyped()
    {
        // A general line with mark "x", a full date, a debit with blanks and one decimal, and a
        // credit of "0".
        const QList<MonthlyPasteLine> lines = readMonthlyPaste(
            QStringLiteral("x\t09/11/2025\tCard\tBooks\tHobby\t 1,234.5 \t0\t0\tgeneral\r"));
        QCOMPARE(lines.size(), 1);
        // The mark becomes a blank and the date gives day "9", not yet padded (EcritOperation pads
        // it later). The debit is trimmed and printed with two decimals, and the zero credit
        // becomes empty.
        QCOMPARE(lines.at(0).cells,
                 (QStringList{" ", "9", "Card", "Books", "Hobby", "1,234.50", ""}));
    }

    // A NUL byte or another control character pasted into a field becomes a
    // blank: the list written into the document reads back as it is shown.
    void paste_controlCharactersBecomeBlanksAndTheDocumentReadsBack()
    {
        // The fields hold a NUL, an ESC, a NEL and, at the end of the category, a DEL.
        const QString text = QStringLiteral(" \t05\tCa") + QChar(0) + QStringLiteral("rd\tRe\u001bnt\tHo\u0085use\u007f"
                                            "\t1.00\t\t \tautomois\r");
        MonthlyAutoList list;
        for (const MonthlyPasteLine &l : readMonthlyPaste(text)) {
            QCOMPARE(l.status, MonthlyPasteLine::Accepted);
            oLigne r = l.record();
            list.EcritOperation(r);
        }
        QCOMPARE(list.count(), 1);
        // Each control character becomes one blank, so the trailing DEL leaves "Ho use " with a
        // final space. The row gains its empty eighth cell.
        QCOMPARE(list.rowCells(0), (QStringList{" ", "05", "Ca rd", "Re nt", "Ho use ", "1.00", "", ""}));
        Account a;
        a.FieldOpAutoMois = list.ledgerRows();
        Account b;
        // The rows are written into document bytes and read back into a second account. Reading
        // must accept them without damage and give the same rows.
        const LectureResult r = b.LectureBytes(a.documentBytes(1, 0));
        QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
        QCOMPARE(b.FieldOpAutoMois, a.FieldOpAutoMois);
    }
};

// The list and the paste reader need no widgets, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TstMonthlyList)
#include "tst_monthlylist.moc"
