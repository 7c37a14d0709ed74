// Annual automatic operations as data: the rendered row (mask, total, codes),
// the order in which rows are added, the month-by-month recapitulation and
// the clipboard lines both ways.

#include "autoannual/core/annualclipboard.h"
#include "autoannual/core/annualmodel.h"
#include "autoannual/core/annualrows.h"
#include "document/account.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"

#include <QLocale>
#include <QMimeData>
#include <QtTest>

using namespace autoannual;

namespace {

// The check mark that tests put in a row's first cell. A paste never keeps it: the pasted rows'
// first cell comes back as a blank.
const QString kBeep = QString(QChar(0x266A));

// Builds a record with a fixed nature, code and blank check mark, so each test sets only what it
// checks. `codes` goes into `mois` two characters per month, and the amounts stay empty unless
// given.
oLigne record(const QString &day, const QString &codes, const QString &debit = QString(),
              const QString &credit = QString(), const QString &description = QStringLiteral("Op"))
{
    oLigne r;
    r.pointage = QString();
    r.jour = day;
    r.mois = codes;
    r.nature = QStringLiteral("Transfer");
    r.description = description;
    r.code = QStringLiteral("Taxes");
    r.debit = debit;
    r.credit = credit;
    return r;
}

// Adds records to a plain list of rows as the window adds them.
void add(QList<QStringList> &rows, oLigne r)
{
    // The day is padded first, as the window does, so "5" becomes "05" and matches the first two
    // characters of the stored cells it is compared with.
    r.jour = twoDigitDay(r.jour);
    // Only the new row's day and its first month code (two characters) choose the place. The
    // existing rows are read through their cell 1, the day followed by the twelve-letter mask.
    const int at = insertionIndex(int(rows.size()), [&rows](int i) { return rows.at(i).at(1); },
                                  r.jour, r.mois.left(2));
    // Stores the rendered row of nine cells, not the record, so the list looks like the window's.
    rows.insert(at, renderRow(r));
}

// Cell 3 of a rendered row is the description, which the order tests use to name rows.
QStringList descriptions(const QList<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &row : rows)
        out << row.at(3);
    return out;
}

} // namespace

// Each slot checks one function of the annual core without a window. Rows are compared as the
// rendered string lists the window would hold.
class TestAnnualRows : public QObject {
    Q_OBJECT
private slots:
    // Set before every test because the expected amounts use grouped, point-decimal text such as
    // "1,234.50", and the formatting follows the default locale.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Put back once all tests are done, so later code in the process sees the system locale again.
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void maskAndTotal_data();
    void maskAndTotal();
    void renderedCells();
    void dayInTwoDigits_data();
    void dayInTwoDigits();
    void insertionOrder();
    void insertionIndexEdges();
    void recapitulation_data();
    void recapitulation();
    void recapitulationAgreesWithTotals();
    void copyLines();
    void pasteByTag();
    void pasteStops_data();
    void pasteStops();
    void copyThenPasteKeepsTheOperation();
    void pasteChecksEachLine_data();
    void pasteChecksEachLine();
    void pastedRowsReadBackFromTheDocument();
    void modelKeepsIdentitiesAndMovesRows();
};

// The mask marks each distinct valid month once. The total is (credit − debit) times the number of
// marked months: "01040710" with debit 10.00 marks four months, giving −40.00. With no months or
// an unreadable amount, the total is blank rather than zero.
void TestAnnualRows::maskAndTotal_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("total");
    QTest::newRow("four months, debit") << "01040710" << "10.00" << "" << "J..A..J..O.." << "-40.00";
    QTest::newRow("november and december") << "1112" << "5.00" << "" << "..........ND" << "-10.00";
    QTest::newRow("repeated january counts once") << "0101" << "10.00" << "" << "J..........." << "-10.00";
    QTest::newRow("13 and 00 mark nothing") << "13000113" << "" << "1.50" << "J..........." << "1.50";
    QTest::newRow("letters and blanks") << "ab  " << "3.00" << "" << "............" << "";
    // "015" reads as "01" and then a lone "5", which marks May. Two months at −1.00 each give
    // −2.00.
    QTest::newRow("odd last character alone") << "015" << "1.00" << "" << "J...M......." << "-2.00";
    // Each month nets to 25.00 − 10.00 = 15.00, and three months give 45.00.
    QTest::newRow("both amounts, three months") << "020304" << "10.00" << "25.00" << ".FMA........" << "45.00";
    QTest::newRow("no months") << "" << "10.00" << "" << "............" << "";
    QTest::newRow("grouped amount") << "12" << "1,234.50" << "" << "...........D" << "-1,234.50";
    QTest::newRow("unreadable amount counts 0") << "01" << "abc" << "" << "J..........." << "";
    QTest::newRow("all twelve") << "010203040506070809101112" << "" << "1.00" << "JFMAMJJASOND" << "12.00";
}

// The same record is rendered once per data row with the day fixed at 15. Cell 1 is the day, a
// space and the mask; cell 7 is the total; cell 8 is the raw month codes.
void TestAnnualRows::maskAndTotal()
{
    QFETCH(QString, codes);
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, mask);
    QFETCH(QString, total);
    const QStringList row = renderRow(record(QStringLiteral("15"), codes, debit, credit));
    QCOMPARE(row.at(1), QStringLiteral("15 ") + mask);
    QCOMPARE(row.at(7), total);
    QCOMPARE(row.at(8), codes);
    QCOMPARE(row.at(5), debit);   // amounts stay as handed in
    QCOMPARE(row.at(6), credit);
}

void TestAnnualRows::renderedCells()
{
    oLigne r = record(QStringLiteral("15"), QStringLiteral("01040710"), QStringLiteral("10.00"));
    r.pointage = kBeep;
    const QStringList row = renderRow(r);
    // The nine cells in order: check mark, day and mask, nature, description, code, debit, credit,
    // annual total, month codes.
    QCOMPARE(row, QStringList({kBeep, "15 J..A..J..O..", "Transfer", "Op", "Taxes", "10.00", "",
                               "-40.00", "01040710"}));
    // 2 day digits + 1 space + 12 month letters = 15.
    QCOMPARE(row.at(1).size(), 15);
    // A stored row read back gives the record it was made from.
    const oLigne back = recordOfRow(row);
    QCOMPARE(back.pointage, kBeep);
    QCOMPARE(back.mois, QStringLiteral("01040710"));
    QCOMPARE(recordForModify(row).jour, QStringLiteral("15"));
    QCOMPARE(renderRow(back), row);
}

// A day gets a leading zero when it has one digit, "00" when empty, and is cut to its first two
// characters when longer.
void TestAnnualRows::dayInTwoDigits_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one digit") << "7" << "07";
    QTest::newRow("two digits") << "15" << "15";
    QTest::newRow("empty") << "" << "00";
    QTest::newRow("longer text cut") << "153" << "15";
}

void TestAnnualRows::dayInTwoDigits()
{
    QFETCH(QString, day);
    QFETCH(QString, expected);
    QCOMPARE(twoDigitDay(day), expected);
}

void TestAnnualRows::insertionOrder()
{
    // Rows with months are appended in the order they were added.
    QList<QStringList> rows;
    // March is added before January and stays first, so a row with months is not moved ahead of
    // earlier rows by its month.
    add(rows, record("5", "03", "1.00", "", "March 5"));
    add(rows, record("20", "01", "1.00", "", "January 20"));
    add(rows, record("5", "01", "1.00", "", "January 5"));
    QCOMPARE(descriptions(rows), QStringList({"March 5", "January 20", "January 5"}));

    // Loading the rows again keeps their order.
    QList<QStringList> loaded;
    // Each stored row is read back and added through the same path, which must rebuild the list
    // unchanged.
    for (const QStringList &row : rows)
        add(loaded, recordOfRow(row));
    QCOMPARE(loaded, rows);

    // The same first month and day as the only row: after it.
    QList<QStringList> one;
    add(one, record("10", "04", "1.00", "", "first"));
    add(one, record("10", "04", "1.00", "", "second"));
    QCOMPARE(descriptions(one), QStringList({"first", "second"}));

    // Without month codes the key is the day: between days 5 and 20.
    QList<QStringList> days;
    add(days, record("5", "", "1.00", "", "day 5"));
    add(days, record("20", "", "1.00", "", "day 20"));
    add(days, record("10", "", "1.00", "", "day 10"));
    QCOMPARE(descriptions(days), QStringList({"day 5", "day 10", "day 20"}));
}

// The rows' cell 1 values stand for a list already holding days 5 and 20, in January.
void TestAnnualRows::insertionIndexEdges()
{
    const QStringList cells = {"05 J...........", "20 J..........."};
    auto at = [&cells](int i) { return cells.at(i); };
    // With zero rows the only place is 0, whatever the key.
    QCOMPARE(insertionIndex(0, at, "10", "01"), 0);
    // A key of 0 (day 0, no month) would give -1: kept at the start.
    QCOMPARE(insertionIndex(2, at, "00", ""), 0);
    // Day 25 with no month sorts after both stored rows.
    QCOMPARE(insertionIndex(2, at, "25", ""), 2);
    QCOMPARE(insertionIndex(2, at, "01", "12"), 2);
    // A stored cell's key here is its day alone. A new row's key is month × 100 + day: "07" in
    // month "06" gives 6 × 100 + 7 = 607.
    QCOMPARE(rowKey("07 .....J......"), 7);
    QCOMPARE(newRowKey("07", "06"), 607);
}

void TestAnnualRows::recapitulation_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("debitRow");
    QTest::addColumn<QStringList>("creditRow");

    // Every row here is on day 10; only the codes and amounts vary.
    auto row = [](const QString &codes, const QString &debit, const QString &credit) {
        return renderRow(record("10", codes, debit, credit));
    };
    // Builds the 14 cells of a recap line: the label at 0, months 1 to 12, and the total at 13.
    // Months not listed stay empty, and so does the total of a line with no amounts.
    auto line = [](const QString &label, QList<QPair<int, QString>> cells, const QString &total) {
        QStringList out{label};
        for (int m = 1; m <= 12; ++m)
            out << QString();
        for (const auto &[m, text] : cells)
            out[m] = text;
        out << total;
        return out;
    };
    QTest::newRow("january and july debit")
        << QList<QStringList>{row("0107", "10.00", "")}
        << line("Debit", {{1, "10.00"}, {7, "10.00"}}, "20.00") << line("Credit", {}, "");
    QTest::newRow("two operations in march")
        << QList<QStringList>{row("03", "12.50", ""), row("03", "", "100.00")}
        << line("Debit", {{3, "12.50"}}, "12.50") << line("Credit", {{3, "100.00"}}, "100.00");
    QTest::newRow("both amounts are not netted")
        << QList<QStringList>{row("06", "5.00", "8.00")}
        << line("Debit", {{6, "5.00"}}, "5.00") << line("Credit", {{6, "8.00"}}, "8.00");
    QTest::newRow("a repeated code counts twice")
        << QList<QStringList>{row("0101", "10.00", "")}
        << line("Debit", {{1, "20.00"}}, "20.00") << line("Credit", {}, "");
    QTest::newRow("13 and 00 skipped, other months kept")
        << QList<QStringList>{row("130002", "3.00", "")}
        << line("Debit", {{2, "3.00"}}, "3.00") << line("Credit", {}, "");
    QTest::newRow("grouped amounts")
        << QList<QStringList>{row("05", "1,234.50", ""), row("05", "1,000.00", "")}
        << line("Debit", {{5, "2,234.50"}}, "2,234.50") << line("Credit", {}, "");
}

void TestAnnualRows::recapitulation()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, debitRow);
    QFETCH(QStringList, creditRow);
    // recapRows turns the sums into the Debit and Credit display lines, in that order.
    const QList<QStringList> recap = recapRows(autoannual::recapitulation(rows));
    QCOMPARE(recap.size(), 2);
    QCOMPARE(recap.at(0), debitRow);
    QCOMPARE(recap.at(1), creditRow);

    // No operations: no rows at all, not two blank ones.
    QVERIFY(recapRows(autoannual::recapitulation(QList<QStringList>{})).isEmpty());
}

// Summing the rows' annual totals must match credit minus debit in the recap. Here: −12.34 × 3 +
// 99.99 × 2 + (1.00 − 0.01) = 163.95, that is 16395 cents. No code repeats here, so mask counts
// and code counts agree.
void TestAnnualRows::recapitulationAgreesWithTotals()
{
    QList<QStringList> rows;
    add(rows, record("1", "010407", "12.34", ""));
    add(rows, record("2", "1112", "", "99.99"));
    add(rows, record("3", "05", "0.01", "1.00"));
    qint64 sum = 0;
    for (const QStringList &row : rows)
        sum += amountCents(row.at(7));
    const Recap recap = autoannual::recapitulation(rows);
    QCOMPARE(recap.totalCredit() - recap.totalDebit(), sum);
}

void TestAnnualRows::copyLines()
{
    oLigne r = record("15", "01040710", "10.00");
    r.pointage = kBeep;
    const QList<QStringList> rows{renderRow(r), renderRow(record("03", "12", "", "5.00", "Second"))};
    // A copied line is cells 0–6 and 8 joined by TABs, then the tag and a carriage return. The
    // total in cell 7 is left out.
    QCOMPARE(clipboardLines(rows.mid(0, 1), "autoannee"),
             kBeep + "\t15 J..A..J..O..\tTransfer\tOp\tTaxes\t10.00\t\t01040710\tautoannee\r");
    // One line per row, the annual total never in it.
    const QString two = clipboardLines(rows, "autoannee");
    QCOMPARE(two.count(u'\r'), 2);
    QVERIFY(two.endsWith("\t\t5.00\t12\tautoannee\r"));
    QVERIFY(!two.contains("-40.00"));
    QVERIFY(clipboardLines({}, "autoannee").isEmpty());
}

void TestAnnualRows::pasteByTag()
{
    // Lines are recognised by their last field, whatever its letter case. A ledger line carries a
    // full date, a monthly line only a day, and an annual line its month codes.
    const QString text = QStringLiteral(
        "x\t07/03/2025\tCard\tShop\tFood\t12.50\t\t \tgeneral\r"
        "X\t7/3/2025\tCard\tShort date\tFood\t1.00\t\t \tGENERAL\r"
        " \t05\tTransfer\tRent\tHouse\t500.00\t\t \tautomois\r"
        "\u266A\t15 J..A..J..O..\tTransfer\tTax\tTaxes\t\t40.00\t01040710\tAutoAnnee\r");
    bool refused = false;
    // 11 is the month given to monthly lines. `refused` is set when any line is left out.
    const QList<oLigne> records = pastedRecords(text, 11, &refused);
    // The short date reads as month 0 (the month is characters 4 and 5): a
    // row of no month is refused.
    QVERIFY(refused);
    QCOMPARE(records.size(), 3);
    // A ledger line: its day, its month as the only month code.
    QCOMPARE(records[0].jour, QStringLiteral("7"));
    QCOMPARE(records[0].mois, QStringLiteral("03"));
    QCOMPARE(records[0].description, QStringLiteral("Shop"));
    QCOMPARE(records[0].debit, QStringLiteral("12.50"));
    // A monthly line: the current month.
    QCOMPARE(records[1].jour, QStringLiteral("05"));
    QCOMPARE(records[1].mois, QStringLiteral("11"));
    // An annual line: its month codes; never the beep mark.
    QCOMPARE(records[2].jour, QStringLiteral("15"));
    QCOMPARE(records[2].mois, QStringLiteral("01040710"));
    QCOMPARE(records[2].credit, QStringLiteral("40.00"));
    for (const oLigne &r : records)
        QCOMPARE(r.pointage, QStringLiteral(" "));
}

// The first line must carry the tag. After it, the first line with another tag, too few fields, or
// nothing at all ends the paste. A missing final carriage return still lets the last line be read.
void TestAnnualRows::pasteStops_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    const QString line = QStringLiteral("\t15 J...........\tT\tD\tC\t1.00\t\t01\tautoannee\r");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("no TABs") << "just some text" << 0;
    QTest::newRow("first line not tagged") << "a\tb\tc\td\te\tf\tg\th\tother\r" + line << 0;
    QTest::newRow("a later line with another tag ends it") << line + line + "a\tb\tc\td\te\tf\tg\th\tother\r" + line << 2;
    QTest::newRow("a later short line ends it") << line + "a\tb\r" + line << 1;
    QTest::newRow("an empty line ends it") << line + "\r" + line << 1;
    QTest::newRow("no final carriage return") << line.chopped(1) << 1;
}

void TestAnnualRows::pasteStops()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    // Month 1 is passed only because pastedRecords needs one; these lines are annual and carry
    // their own codes.
    QCOMPARE(pastedRecords(text, 1).size(), count);
}

void TestAnnualRows::copyThenPasteKeepsTheOperation()
{
    oLigne r = record("15", "01040710", "10.00");
    r.pointage = kBeep;
    const QStringList row = renderRow(r);
    // 6 is only the month that pastedRecords needs; the copied line is annual and carries its own
    // codes.
    const QList<oLigne> back = pastedRecords(clipboardLines({row}, "autoannee"), 6);
    QCOMPARE(back.size(), 1);
    oLigne pasted = back.first();
    // The day is padded as add does before rendering, so only the check mark differs from the
    // original row.
    pasted.jour = twoDigitDay(pasted.jour);
    QStringList expected = row;
    // The copied check mark comes back as a blank.
    expected[0] = " ";
    QCOMPARE(renderRow(pasted), expected);
}

// Each pasted line is checked as the monthly list checks its lines: the day,
// the amounts, and here the month codes too. A refused line is left out and
// reported; the others go in.
void TestAnnualRows::pasteChecksEachLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("debit");   // as taken
    // Builds one annual line with a fixed mask; only the day, amounts and codes vary.
    auto annual = [](const char *day, const char *debit, const char *credit, const char *codes) {
        return QStringLiteral("\t%1 J...........\tT\tD\tC\t%2\t%3\t%4\tautoannee\r")
            .arg(QLatin1String(day), QLatin1String(debit), QLatin1String(credit), QLatin1String(codes));
    };
    QTest::newRow("plain") << annual("15", "1234.5", "", "0104") << true << "1,234.50";
    // 17 digits, more than the 13 the check allows.
    QTest::newRow("amount beyond 13 digits") << annual("15", "99999999999999999", "", "01") << false << "";
    QTest::newRow("letters in the credit") << annual("15", "", "abc", "01") << false << "";
    QTest::newRow("day 77") << annual("77", "1.00", "", "01") << false << "";
    QTest::newRow("day 00") << annual("00", "1.00", "", "01") << false << "";
    QTest::newRow("day in letters") << annual("ab", "1.00", "", "01") << false << "";
    QTest::newRow("month 13") << annual("15", "1.00", "", "0113") << false << "";
    QTest::newRow("month 00") << annual("15", "1.00", "", "00") << false << "";
    QTest::newRow("odd month codes") << annual("15", "1.00", "", "011") << false << "";
    QTest::newRow("no month") << annual("15", "1.00", "", "") << false << "";
    QTest::newRow("letters in the months") << annual("15", "1.00", "", "0a") << false << "";
    QTest::newRow("ledger line of day 77")
        << QStringLiteral("x\t77/03/2025\tT\tD\tC\t1.00\t\t \tgeneral\r") << false << "";
    QTest::newRow("ledger line of month 00")
        << QStringLiteral("x\t00/00/0000\tT\tD\tC\t1.00\t\t \tgeneral\r") << false << "";
    QTest::newRow("monthly line") << QStringLiteral(" \t31\tT\tD\tC\t2\t\t \tautomois\r") << true << "2.00";
}

void TestAnnualRows::pasteChecksEachLine()
{
    QFETCH(QString, line);
    QFETCH(bool, taken);
    QFETCH(QString, debit);
    const QString good = QStringLiteral("\t10 J...........\tT\tGood\tC\t1.00\t\t01\tautoannee\r");
    // The refused line does not end the paste: the line after it goes in.
    bool refused = false;
    // Month 3 is passed for monthly lines. The "Good" line always follows, so it must be the last
    // record whether or not the first line is taken.
    const QList<oLigne> records = pastedRecords(line + good, 3, &refused);
    QCOMPARE(refused, !taken);
    QCOMPARE(records.size(), taken ? 2 : 1);
    QCOMPARE(records.last().description, QStringLiteral("Good"));
    if (taken)
        QCOMPARE(records.first().debit, debit);
}

// What a paste adds is what the document stores and reads back: a NUL byte
// or another control character in a field becomes a blank, so the document
// is still readable, and the amounts come back as they were shown.
void TestAnnualRows::pastedRowsReadBackFromTheDocument()
{
    // U+0001, NUL, U+007F and U+0085 each become one blank, which gives "T ype", "Desc ription"
    // and "C  ".
    const QString text = QStringLiteral("\t15 J...........\tT\u0001ype\tDesc") + QChar(0) + QStringLiteral("ription\tC\u007f\u0085"
                                        "\t12.5\t\t0104\tautoannee\r");
    QList<QStringList> rows;
    for (const oLigne &r : pastedRecords(text, 3))
        add(rows, r);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].at(2), QStringLiteral("T ype"));
    QCOMPARE(rows[0].at(3), QStringLiteral("Desc ription"));
    QCOMPARE(rows[0].at(4), QStringLiteral("C  "));
    // The rows are written to document bytes by one account and read by another. Both the cells
    // and the amounts text must come back as they were.
    Account a;
    a.FieldOpAutoAnnee = rows;
    Account b;
    const LectureResult r = b.LectureBytes(a.documentBytes(1, 0));
    QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
    QCOMPARE(b.FieldOpAutoAnnee, rows);
}

void TestAnnualRows::modelKeepsIdentitiesAndMovesRows()
{
    // The model shows the nine rendered cells and gives each row a nonzero identity. The identity
    // moves with the row and is replaced when rows are loaded without identities.
    AnnualModel model;
    QList<QStringList> rows;
    for (const char *d : {"a", "b", "c", "d"})
        add(rows, record("01", "01", "1.00", "", QString::fromLatin1(d)));
    model.setRows(rows);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.columnCount(), 9);
    QCOMPARE(model.headerData(7, Qt::Horizontal).toString(), QStringLiteral("Annual Total"));
    QVERIFY(model.headerData(8, Qt::Horizontal).toString().isEmpty());
    const quint64 idC = model.idAt(2);
    QVERIFY(idC != 0);

    // Moving "c" to the top: identities travel with the rows.
    QVERIFY(model.moveRows(QModelIndex(), 2, 1, QModelIndex(), 0));
    QCOMPARE(descriptions(model.rows()), QStringList({"c", "a", "b", "d"}));
    QCOMPARE(model.rowOfId(idC), 0);

    // A drop of the list's own rows moves them; the drop reports nothing
    // dropped so the view removes nothing.
    QSignalSpy reordered(&model, &AnnualModel::rowsReordered);
    // The model's mimeData returns a new object owned by the caller, so unique_ptr frees it.
    std::unique_ptr<QMimeData> mime(model.mimeData({model.index(0, 0)}));
    // Dropping at row 4, past the last row, moves "c" to the end. dropMimeData returns false so
    // the view deletes no source rows, and the reorder is announced once by rowsReordered.
    QVERIFY(model.canDropMimeData(mime.get(), Qt::MoveAction, 4, 0, QModelIndex()));
    QVERIFY(!model.dropMimeData(mime.get(), Qt::MoveAction, 4, 0, QModelIndex()));
    QCOMPARE(descriptions(model.rows()), QStringList({"a", "b", "d", "c"}));
    QCOMPARE(reordered.size(), 1);
    QCOMPARE(model.count(), 4);

    // Rows of another list are not taken.
    AnnualModel other;
    // The mime data identifies its own model, so another model refuses it.
    QVERIFY(!other.canDropMimeData(mime.get(), Qt::MoveAction, 0, 0, QModelIndex()));

    // Reloaded with the same identities, or with new ones.
    const QList<quint64> ids = model.ids();
    // Passing the identities back keeps them. Loading without them gives new ones, so idC is no
    // longer found (−1).
    model.setRows(model.rows(), ids);
    QCOMPARE(model.ids(), ids);
    model.setRows(model.rows());
    QCOMPARE(model.rowOfId(idC), -1);
    model.removeRowAt(0);
    QCOMPARE(model.count(), 3);
}

// Runs with a non-GUI application object; the model and the core functions need no window.
QTEST_GUILESS_MAIN(TestAnnualRows)
#include "tst_annualrows.moc"
