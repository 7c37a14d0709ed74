// The rows of the statistics detail without a window: which operations a
// line lists (by rows or by the period's dates, kinds 1/2/3, the cheque line),
// the separator and Total rows, the running accumulation, the ordering by a
// column, and the line colours.

#include <QtTest>

#include "document/account.h"
#include "foundations/routines.h"
#include "statdetail/core/detailrows.h"

using statdetail::DetailQuery;
using statdetail::DetailRows;

namespace {

// Builds one ledger row of nine cells in the order the account takes them: mark, date, type,
// description, category, debit, credit, an empty eighth cell and "1" as the ninth; an empty debit
// or credit text means that side has no amount.
QStringList op(const QString &mark, const QString &date, const QString &type, const QString &desc,
               const QString &cat, const QString &debit, const QString &credit)
{
    return {mark, date, type, desc, cat, debit, credit, QString(), QStringLiteral("1")};
}

// Eight operations in date order (rows 1 to 8):
//   1 02/01/2024 Card     Supermarket  Food      12.50 debit
//   2 05/01/2024 0001234  Garage       Car       300.00 debit
//   3 07/01/2024 Transfer Salary       Work      2,000.00 credit
//   4 10/01/2024 card     supermarket  food      7.50 debit
//   5 15/01/2024 Cheque   Garage       CAR       45.00 debit, 5.00 credit
//   6 02/02/2024 Card     Restaurant   Food      30.00 debit
//   7 20/02/2024 0001235  Rent         House     800.00 debit
//   8 03/03/2024 Card     Supermarket  Food      1,000.00 debit
void fillSample(Account &a)
{
    a.appendOperationRow(op("x", "02/01/2024", "Card", "Supermarket", "Food", "12.50", ""));
    // Rows 2 and 7 have all-digit types, which isChequeNumber counts as cheque numbers; row 4
    // repeats row 1's texts in lower case so that matching without regard to case is exercised;
    // row 5 is the only row with both a debit and a credit.
    a.appendOperationRow(op("X", "05/01/2024", "0001234", "Garage", "Car", "300.00", ""));
    a.appendOperationRow(op(" ", "07/01/2024", "Transfer", "Salary", "Work", "", "2,000.00"));
    a.appendOperationRow(op("", "10/01/2024", "card", "supermarket", "food", "7.50", ""));
    a.appendOperationRow(op("", "15/01/2024", "Cheque", "Garage", "CAR", "45.00", "5.00"));
    a.appendOperationRow(op("", "02/02/2024", "Card", "Restaurant", "Food", "30.00", ""));
    a.appendOperationRow(op("x", "20/02/2024", "0001235", "Rent", "House", "800.00", ""));
    a.appendOperationRow(op("", "03/03/2024", "Card", "Supermarket", "Food", "1,000.00", ""));
}

// Reads one column over every row, the separator and Total rows included, so a comparison that
// wants only the operations must cut off the last two entries.
QStringList column(const DetailRows &rows, int col)
{
    QStringList out;
    for (int r = 0; r < rows.count(); ++r)
        out << rows.cell(r, col);
    return out;
}

// Leaves fromDate and toDate unset, so the operations are chosen by the row range first..last,
// counted from 1; the period test sets the dates itself.
DetailQuery query(const QString &label, int kind, qint64 first, qint64 last)
{
    DetailQuery q;
    q.label = label;
    q.kind = kind;
    q.first = first;
    q.last = last;
    return q;
}

// Writes the saved statistics period as six texts, start day, month and year, then end day, month
// and year, into the globals that savedStatisticsPeriod reads.
void setPeriod(const QString &d1, const QString &m1, const QString &y1, const QString &d2,
               const QString &m2, const QString &y2)
{
    routines::StatJourDebut = d1;
    routines::StatMoisDebut = m1;
    routines::statAnneeDebut = y1;
    routines::StatJourFin = d2;
    routines::statMoisFin = m2;
    routines::statAnneeFin = y2;
}

} // namespace

class TestDetailRows : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so no test sees the period, type list or colours that
    // another one set.
    void init()
    {
        // The US locale makes amounts read and print with a comma for thousands and a dot for
        // cents, as in "1,050.00".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        routines::InitSettings();
        routines::ListesParDefaut();
        const QColor white(255, 255, 255);
        // White debit, credit and tint colours keep fills neutral for the tests that do not set
        // their own.
        routines::gColorDebit = routines::gColorCredit = routines::gColorPaires = white;
    }

    // ---- which operations --------------------------------------------------

    void listsTheOperationsOfTheLine_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("totalDebit");
        QTest::addColumn<QString>("totalCredit");

        // FOOD matches "Food" and "food" (rows 1, 4, 6, 8): 12.50 + 7.50 + 30.00 + 1,000.00 =
        // 1,050.00; none of them has a credit, so the credit sum shows as empty.
        QTest::newRow("category, any case") << "FOOD" << 1 << 1 << 8
            << QStringList{"02/01/2024", "10/01/2024", "02/02/2024", "03/03/2024"} << "1,050.00" << "";
        // Only rows 4 and 6 of the range 2..6 are Food: 7.50 + 30.00 = 37.50.
        QTest::newRow("category within rows 2-6") << "Food" << 1 << 2 << 6
            << QStringList{"10/01/2024", "02/02/2024"} << "37.50" << "";
        // Row 2 "Car" and row 5 "CAR": debits 300.00 + 45.00 = 345.00, and row 5's credit of 5.00
        // goes into the credit sum.
        QTest::newRow("both amounts in both sums") << "car" << 1 << 1 << 8
            << QStringList{"05/01/2024", "15/01/2024"} << "345.00" << "5.00";
        // Kind 2 matches the type column: "Card" and "card" pick the same four rows as the Food
        // category.
        QTest::newRow("type") << "Card" << 2 << 1 << 8
            << QStringList{"02/01/2024", "10/01/2024", "02/02/2024", "03/03/2024"} << "1,050.00" << "";
        // Kind 3 matches the description column: rows 2 and 5, whose sums are those of the Car
        // case.
        QTest::newRow("description") << "Garage" << 3 << 1 << 8
            << QStringList{"05/01/2024", "15/01/2024"} << "345.00" << "5.00";
        // A sum of zero prints as an empty cell, here the debit total.
        QTest::newRow("credit only") << "Salary" << 3 << 1 << 8
            << QStringList{"07/01/2024"} << "" << "2,000.00";
        QTest::newRow("no match") << "Holidays" << 1 << 1 << 8 << QStringList{} << "" << "";
        // A range whose first row is after its last lists nothing, yet the separator and Total
        // rows still follow.
        QTest::newRow("first after last") << "Food" << 1 << 6 << 2 << QStringList{} << "" << "";
        // A last row past the ledger's end is cut at row 8, leaving only its 1,000.00.
        QTest::newRow("range past the end") << "Food" << 1 << 7 << 40
            << QStringList{"03/03/2024"} << "1,000.00" << "";
        // The label must equal the cell's whole text; a shared beginning is not a match.
        QTest::newRow("no prefix match") << "Foo" << 1 << 1 << 8 << QStringList{} << "" << "";
    }

    void listsTheOperationsOfTheLine()
    {
        QFETCH(QString, label);
        QFETCH(int, kind);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, dates);
        QFETCH(QString, totalDebit);
        QFETCH(QString, totalCredit);

        Account a;
        fillSample(a);
        DetailRows rows;
        rows.fill(a, query(label, kind, first, last));

        // Two summary rows always follow the operations, even when none matched.
        QCOMPARE(rows.count(), dates.size() + 2);
        QCOMPARE(column(rows, 1).mid(0, dates.size()), dates);
        // Separator, then Total.
        const int s = int(dates.size());
        // The separator has a blank mark, a bullet in the date column, dashes under both amounts
        // and an empty accumulation.
        QCOMPARE((QStringList{rows.cell(s, 0), rows.cell(s, 1), rows.cell(s, 2), rows.cell(s, 3),
                              rows.cell(s, 4), rows.cell(s, 5), rows.cell(s, 6)}),
                 (QStringList{" ", QStringLiteral("\u2022"), "", "", "---------", "---------", ""}));
        // The Total row's date cell is a bullet followed by a space, which tells it apart from the
        // separator's bullet; it holds the two sums and no accumulation.
        QCOMPARE((QStringList{rows.cell(s + 1, 0), rows.cell(s + 1, 1), rows.cell(s + 1, 2),
                              rows.cell(s + 1, 3), rows.cell(s + 1, 4), rows.cell(s + 1, 5),
                              rows.cell(s + 1, 6)}),
                 (QStringList{" ", QStringLiteral("\u2022 "), "", "Total", totalDebit, totalCredit, ""}));
        QVERIFY(rows.isSummaryRow(s));
        QVERIFY(rows.isSummaryRow(s + 1));
        for (int r = 0; r < s; ++r)
            QVERIFY(!rows.isSummaryRow(r));
    }

    void operationRowsCopyTheLedgerCells()
    {
        Account a;
        fillSample(a);
        DetailRows rows;
        rows.fill(a, query("Garage", 3, 1, 8));
        // The detail drops the category column: its cells run mark, date, type, description,
        // debit, credit, and the mark "X" is kept as the ledger holds it.
        QCOMPARE((QStringList{rows.cell(0, 0), rows.cell(0, 1), rows.cell(0, 2), rows.cell(0, 3),
                              rows.cell(0, 4), rows.cell(0, 5)}),
                 (QStringList{"X", "05/01/2024", "0001234", "Garage", "300.00", ""}));
        // Row 0 came from ledger row 2, which is index 1 in zero-based account indexing.
        QCOMPARE(rows.sourceId(0), a.idAt(1));
        // With two Garage operations, row 2 is the separator, which has no source operation and
        // gives 0.
        QCOMPARE(rows.sourceId(2), quint64(0));
        // The model's headings are the detail's.
        QCOMPARE(rows.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Accumulation"));
        QCOMPARE(rows.columnCount(), 7);
    }

    // A second fill empties the rows first.
    void refillReplacesTheRows()
    {
        Account a;
        fillSample(a);
        DetailRows rows;
        rows.fill(a, query("Food", 1, 1, 8));
        rows.fill(a, query("House", 1, 1, 8));
        // Only row 7 is House, and nothing of the earlier Food fill remains.
        QCOMPARE(column(rows, 1), (QStringList{"20/02/2024", QStringLiteral("\u2022"), QStringLiteral("\u2022 ")}));
    }

    // The cheque line also takes the operations whose type is a cheque
    // number, as the statistics count them; other lines never do.
    void chequeLineTakesNumberedCheques_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("totalDebit");

        // A type list whose first entry is "Cheque", so the cheque line is the one labelled
        // "Cheque".
        const QStringList defaults{"Cheque", "Depot Count", "Transfer", "Card", "Auto Transf."};
        // The label in lower case still finds the cheque line: row 5's "Cheque" plus the numbered
        // rows 2 and 7, 45.00 + 300.00 + 800.00 = 1,145.00.
        QTest::newRow("cheque line") << defaults << "cheque"
            << QStringList{"05/01/2024", "15/01/2024", "20/02/2024"} << "1,145.00";
        // Transfer takes only row 3, a credit, so the debit sum is empty.
        QTest::newRow("another line") << defaults << "Transfer" << QStringList{"07/01/2024"} << "";
        // A type named like a cheque number has no operation of its own.
        QTest::newRow("numbered type") << (QStringList{"Cheque", "0001234"}) << "0001234" << QStringList{} << "";
        // Without a type named as the cheque, the first type takes them.
        QTest::newRow("first type") << QStringList{"Card", "Transfer"} << "Card"
            << QStringList{"02/01/2024", "05/01/2024", "10/01/2024", "02/02/2024", "20/02/2024", "03/03/2024"}
            << "2,150.00";
    }

    void chequeLineTakesNumberedCheques()
    {
        QFETCH(QStringList, types);
        QFETCH(QString, label);
        QFETCH(QStringList, dates);
        QFETCH(QString, totalDebit);
        // Replaces the type list and its count; one empty entry is appended after the types.
        routines::nbNature = types.size();
        routines::ListeNature = types;
        routines::ListeNature << QString();

        Account a;
        fillSample(a);
        DetailRows rows;
        rows.fill(a, query(label, 2, 1, 8));
        // Compares the dates of the operation rows only, leaving out the two summary rows.
        QCOMPARE(column(rows, 1).mid(0, rows.count() - 2), dates);
        // Here 12.50 + 300.00 + 7.50 + 30.00 + 800.00 + 1,000.00 = 2,150.00: Card's own rows plus
        // both numbered cheques, while row 5, typed "Cheque", is in no listed type and stays out.
        QCOMPARE(rows.cell(rows.count() - 1, 4), totalDebit);
    }

    void chequeNumbers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("number");
        QTest::newRow("digits") << "0001234" << true;
        QTest::newRow("one digit") << "7" << true;
        // An empty type is not a number: at least one digit is needed.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("word") << "Card" << false;
        QTest::newRow("digits and letters") << "12a" << false;
        // Blanks around the digits are ignored before the check.
        QTest::newRow("blanks around") << " 12 " << true;
    }

    void chequeNumbers()
    {
        QFETCH(QString, type);
        QFETCH(bool, number);
        QCOMPARE(statdetail::isChequeNumber(type), number);
    }

    // With a saved statistics period, the operations are those dated within
    // it, whatever rows they stand on now: rows numbered before an edit of
    // the ledger no longer say which operations the period holds.
    void periodDatesChooseTheOperations()
    {
        Account a;
        fillSample(a);
        // The statistics of 01/01/2024 - 31/01/2024 found rows 1 to 5.
        setPeriod("1", "1", "2024", "31", "1", "2024");
        // Then two January operations were added at the top and one moved.
        a.insertOperationRow(0, op("", "01/01/2024", "Card", "Bakery", "Food", "3.00", ""));
        // Both inserts go to index 0, so the former rows 1 to 5 now stand on rows 3 to 7.
        a.insertOperationRow(0, op("", "01/01/2024", "Card", "Bakery", "Food", "4.00", ""));

        // By rows alone, 1..5 would now give the two new rows and old row 1, 4.00 + 3.00 + 12.50 =
        // 19.50.
        DetailQuery q = query("Food", 1, 1, 5);
        const auto period = statdetail::savedStatisticsPeriod();
        QVERIFY(period);
        // Each bound is an integer of the form yyyymmdd, so 1 January 2024 is 20240101 and bounds
        // compare as plain numbers.
        QCOMPARE(period->first, 20240101);
        QCOMPARE(period->second, 20240131);
        q.fromDate = period->first;
        q.toDate = period->second;
        DetailRows rows;
        rows.fill(a, q);
        QCOMPARE(column(rows, 1).mid(0, rows.count() - 2),
                 (QStringList{"01/01/2024", "01/01/2024", "02/01/2024", "10/01/2024"}));
        // By dates the January Food operations are 4.00 + 3.00 + 12.50 + 7.50 = 27.00; old row 4,
        // now on row 6 and outside 1..5, is included, while 03/03 falls outside the period.
        QCOMPARE(rows.cell(rows.count() - 1, 4), QStringLiteral("27.00"));

        // A period the statistics found empty stays empty.
        q.first = 5;
        // With the dates still set, a first row after the last still lists nothing.
        q.last = 1;
        rows.fill(a, q);
        // The two summary rows alone.
        QCOMPARE(rows.count(), 2);
    }

    void savedPeriodMustBeARealRange_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("valid");
        // Empty texts are no period, so callers fall back to the row range.
        QTest::newRow("empty") << QStringList{"", "", "", "", "", ""} << false;
        QTest::newRow("whole year") << QStringList{"1", "1", "2024", "31", "12", "2024"} << true;
        QTest::newRow("one day") << QStringList{"5", "3", "2024", "5", "3", "2024"} << true;
        // The start must not be after the end; a single day, as in the case above, is allowed.
        QTest::newRow("start after end") << QStringList{"2", "3", "2024", "1", "3", "2024"} << false;
        // Each date must exist in the calendar: 31 February does not.
        QTest::newRow("impossible day") << QStringList{"31", "2", "2024", "1", "3", "2024"} << false;
        QTest::newRow("month 13") << QStringList{"1", "13", "2024", "1", "3", "2025"} << false;
    }

    void savedPeriodMustBeARealRange()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, valid);
        setPeriod(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
        // The result is a value that may be absent; only its presence is tested here.
        QCOMPARE(bool(statdetail::savedStatisticsPeriod()), valid);
    }

    // ---- accumulation ------------------------------------------------------

    void accumulationRunsFromZero()
    {
        Account a;
        a.appendOperationRow(op("", "01/01/2024", "Card", "A", "Food", "10.00", ""));
        a.appendOperationRow(op("", "02/01/2024", "Card", "B", "Food", "5.00", ""));
        a.appendOperationRow(op("", "03/01/2024", "Card", "C", "Food", "", "20.00"));
        a.appendOperationRow(op("", "04/01/2024", "Card", "D", "Food", "5.00", ""));
        a.appendOperationRow(op("", "05/01/2024", "Card", "E", "Food", "0.10", "0.20"));
        DetailRows rows;
        rows.fill(a, query("Food", 1, 1, 5));
        // Back to exactly 0 shows an empty cell; summary rows stay empty.
        QCOMPARE(column(rows, 6), (QStringList{"-10.00", "-15.00", "5.00", "", "0.10", "", ""}));
        // Row 6 is the Total: debits 10 + 5 + 5 + 0.10 = 20.10, credits 20 + 0.20 = 20.20.
        QCOMPARE(rows.cell(6, 4), QStringLiteral("20.10"));
        QCOMPARE(rows.cell(6, 5), QStringLiteral("20.20"));
    }

    // Whole cents: many small amounts never drift.
    void sumsInWholeCents()
    {
        Account a;
        for (int i = 0; i < 1000; ++i)
            a.appendOperationRow(op("", "01/01/2024", "Card", "A", "Food", "0.10", "0.07"));
        DetailRows rows;
        rows.fill(a, query("Food", 1, 1, 1000));
        // 1000 x 10 cents = 10,000 cents, an exact integer that a running floating sum of 0.10
        // would not give.
        QCOMPARE(rows.totalDebitCents(), 10000);
        // Row 1000 is the separator and row 1001 the Total; row 999, the last operation, ends at
        // 1000 x (0.07 - 0.10) = -30.00.
        QCOMPARE(rows.cell(1001, 4), QStringLiteral("100.00"));
        QCOMPARE(rows.cell(1001, 5), QStringLiteral("70.00"));
        QCOMPARE(rows.cell(999, 6), QStringLiteral("-30.00"));
    }

    // ---- ordering ------------------------------------------------------------

    void dateSortPutsSummaryRowsLast()
    {
        Account a;
        fillSample(a);
        DetailRows rows;
        // Descending ledger order, as a ledger sorted newest first gives it.
        a.sortByColumn(1, false);
        rows.fill(a, query("Food", 1, 1, 8));
        QCOMPARE(column(rows, 6).mid(0, 4), (QStringList{"-1,000.00", "-1,030.00", "-1,037.50", "-1,050.00"}));

        // Sorting by date keeps both summary rows after every operation.
        rows.sortByColumn(1, true);
        QCOMPARE(column(rows, 1), (QStringList{"02/01/2024", "10/01/2024", "02/02/2024", "03/03/2024",
                                               QStringLiteral("\u2022"), QStringLiteral("\u2022 ")}));
        // CalCumul recomputes the running sum in the rows' new order: -12.50, -20.00, -50.00,
        // -1,050.00.
        rows.CalCumul();
        QCOMPARE(column(rows, 6).mid(0, 4), (QStringList{"-12.50", "-20.00", "-50.00", "-1,050.00"}));

        rows.sortByColumn(1, false);
        // A descending sort reverses the summary rows too: Total first, then the separator, then
        // the operations newest first.
        QCOMPARE(column(rows, 1), (QStringList{QStringLiteral("\u2022 "), QStringLiteral("\u2022"), "03/03/2024",
                                               "02/02/2024", "10/01/2024", "02/01/2024"}));
        // The accumulation moved with its rows.
        QCOMPARE(column(rows, 6), (QStringList{"", "", "-1,050.00", "-50.00", "-20.00", "-12.50"}));
    }

    // Amounts order as numbers, not as texts; the Total row by its sum and
    // the separator as 0.
    void amountSortIsNumeric()
    {
        Account a;
        a.appendOperationRow(op("", "01/01/2024", "Card", "A", "Food", "9.00", ""));
        a.appendOperationRow(op("", "02/01/2024", "Card", "B", "Food", "1,000.00", ""));
        a.appendOperationRow(op("", "03/01/2024", "Card", "C", "Food", "", "4.00"));
        a.appendOperationRow(op("", "04/01/2024", "Card", "D", "Food", "10.00", ""));
        a.appendOperationRow(op("", "05/01/2024", "Card", "E", "Food", "-2.00", ""));
        DetailRows rows;
        rows.fill(a, query("Food", 1, 1, 5));
        // Keys: E -2, C 0 (no debit), separator 0, A 9, D 10, B 1,000, Total 9 + 1,000 + 10 - 2 =
        // 1,017; C stays ahead of the separator because equal keys keep their order.
        rows.sortByColumn(4, true);
        QCOMPARE(column(rows, 3), (QStringList{"E", "C", "", "A", "D", "B", "Total"}));
        rows.sortByColumn(4, false);
        // Descending puts Total first, and C still precedes the separator, as equal keys keep
        // their order in this direction too.
        QCOMPARE(column(rows, 3), (QStringList{"Total", "B", "D", "A", "C", "", "E"}));
        rows.sortByColumn(6, true);
        // The accumulations are still those of the fill order: A -9, B -1,009, C -1,005, D -1,015,
        // E -1,013; the smallest, D's -1,015.00, comes first.
        QCOMPARE(column(rows, 6).first(), QStringLiteral("-1,015.00"));
    }

    // A strict ordering sorted stably: rows with equal keys keep their
    // order, in both directions, whatever their number.
    void equalKeysKeepTheirOrder_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        // Date, description and debit columns, each up and down: six cases.
        for (int c : {1, 3, 4})
            for (bool up : {true, false})
                QTest::addRow("column %d %s", c, up ? "up" : "down") << c << up;
    }

    void equalKeysKeepTheirOrder()
    {
        QFETCH(int, column);
        QFETCH(bool, ascending);
        Account a;
        // Two hundred identical operations, so any reordering by the sort would show.
        for (int i = 0; i < 200; ++i)
            a.appendOperationRow(op("", "01/01/2024", "Card", "same", "Food", "5.00", ""));
        DetailRows rows;
        rows.fill(a, query("Food", 1, 1, 200));
        QList<quint64> before;
        for (int r = 0; r < 200; ++r)
            before << rows.sourceId(r);
        rows.sortByColumn(column, ascending);
        QList<quint64> after;
        // Summary rows are skipped wherever the sort placed them.
        for (int r = 0; r < rows.count(); ++r)
            if (!rows.isSummaryRow(r))
                after << rows.sourceId(r);
        QCOMPARE(after, before);
    }

    // The list hook: 1 or -1 for dates and amounts (equal keys -1), nothing
    // for the text columns.
    void rowComparison_data()
    {
        QTest::addColumn<int>("row1");
        QTest::addColumn<int>("row2");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("result");
        // Rows of "Food" 1..8: 0 02/01 12.50, 1 10/01 7.50, 2 02/02 30.00,
        // 3 03/03 1,000.00, 4 separator, 5 Total 1,050.00.
        QTest::newRow("earlier date") << 0 << 1 << 1 << -1;
        QTest::newRow("later date") << 1 << 0 << 1 << 1;
        // Equal keys give -1, even for a row compared with itself.
        QTest::newRow("same row") << 2 << 2 << 1 << -1;
        // The separator comes after every operation by date, and before the Total.
        QTest::newRow("separator after operation") << 4 << 3 << 1 << 1;
        QTest::newRow("operation before total") << 3 << 5 << 1 << -1;
        QTest::newRow("separator before total") << 4 << 5 << 1 << -1;
        QTest::newRow("total after separator") << 5 << 4 << 1 << 1;
        QTest::newRow("greater debit") << 2 << 1 << 4 << 1;
        // The separator's debit counts as 0, below row 1's 7.50.
        QTest::newRow("separator debit is 0") << 4 << 1 << 4 << -1;
        // The Total's sum of 1,050.00 is above row 3's 1,000.00.
        QTest::newRow("total debit") << 5 << 3 << 4 << 1;
        // Two empty credits are equal, so -1 in either order.
        QTest::newRow("equal credits") << 0 << 1 << 5 << -1;
        QTest::newRow("equal credits swapped") << 1 << 0 << 5 << -1;
        // Text columns get 0: the hook gives no ordering for them.
        QTest::newRow("text column") << 0 << 1 << 3 << 0;
        QTest::newRow("mark column") << 0 << 1 << 0 << 0;
    }

    void rowComparison()
    {
        QFETCH(int, row1);
        QFETCH(int, row2);
        QFETCH(int, column);
        QFETCH(int, result);
        Account a;
        fillSample(a);
        DetailRows rows;
        rows.fill(a, query("Food", 1, 1, 8));
        QCOMPARE(rows.compareRows(row1, row2, column), result);
    }

    // ---- colours ---------------------------------------------------------------

    void lineColours_data()
    {
        QTest::addColumn<qint64>("debit");
        QTest::addColumn<qint64>("credit");
        QTest::addColumn<bool>("even");
        QTest::addColumn<QColor>("fill");
        const QColor debit(255, 200, 200), credit(200, 255, 200);
        // Debit only takes the debit colour, credit only the credit colour.
        QTest::newRow("debit") << qint64(100) << qint64(0) << false << debit;
        QTest::newRow("credit") << qint64(0) << qint64(100) << false << credit;
        // Both amounts, or neither, leave the row white.
        QTest::newRow("both") << qint64(100) << qint64(100) << false << QColor(255, 255, 255);
        QTest::newRow("neither") << qint64(0) << qint64(0) << false << QColor(255, 255, 255);
        // A negative debit is still a debit and keeps the debit colour.
        QTest::newRow("negative debit") << qint64(-100) << qint64(0) << false << debit;
        // Tint (230, 240, 250): 255 - 25, 200 - 15 ...
        QTest::newRow("debit tinted") << qint64(100) << qint64(0) << true << QColor(230, 185, 195);
        // Tinting white gives the tint colour itself.
        QTest::newRow("white tinted") << qint64(0) << qint64(0) << true << QColor(230, 240, 250);
    }

    void lineColours()
    {
        QFETCH(qint64, debit);
        QFETCH(qint64, credit);
        QFETCH(bool, even);
        QFETCH(QColor, fill);
        routines::gColorDebit = QColor(255, 200, 200);
        routines::gColorCredit = QColor(200, 255, 200);
        routines::gColorPaires = QColor(230, 240, 250);
        QCOMPARE(statdetail::lineFill(debit, credit, even), fill);
    }

    // A dark row under a dark tint goes below 0: each channel is kept at 0.
    void tintIsClamped()
    {
        // Each channel loses the tint's distance from 255: 40 - 155 goes below 0 and is kept at 0,
        // 100 - 55 = 45, 255 - 255 = 0.
        QCOMPARE(statdetail::tinted(QColor(40, 100, 255), QColor(100, 200, 0)), QColor(0, 45, 0));
        // A white tint subtracts nothing.
        QCOMPARE(statdetail::tinted(QColor(255, 255, 255), QColor(255, 255, 255)), QColor(255, 255, 255));
    }

    // The window tints rows 0, 2, ...; the printout rows 2, 4, ... counted
    // from 1; without print colours every printed row is white.
    void windowAndPrintTintDifferentRows()
    {
        routines::gColorPaires = QColor(235, 235, 235);
        routines::gColorDebit = QColor(255, 0, 0);
        Account a;
        fillSample(a);
        DetailRows rows;
        rows.fill(a, query("Food", 1, 1, 8));
        // Window row 0 is tinted: red 255 - (255 - 235) = 235, while green and blue cannot go
        // below 0.
        QCOMPARE(rows.windowFill(0), QColor(235, 0, 0));
        QCOMPARE(rows.windowFill(1), QColor(255, 0, 0));
        QCOMPARE(rows.printFill(0), QColor(255, 0, 0));
        // The printout counts from 1, so its second row, index 1, is tinted and index 0 is not.
        QCOMPARE(rows.printFill(1), QColor(235, 0, 0));
        // Separator (row 4): neither amount, tinted in the window.
        QCOMPARE(rows.windowFill(4), QColor(235, 235, 235));
        // Total row: debits only, so the debit colour.
        QCOMPARE(rows.printFill(5), QColor(235, 0, 0));
        // With print colours turned off, every printed fill is white whatever the row's amounts or
        // place.
        routines::gNoPrintColor = true;
        QCOMPARE(rows.printFill(0), QColor(255, 255, 255));
        QCOMPARE(rows.printFill(1), QColor(255, 255, 255));
    }
};

// Runs the test object without a GUI application, since the rows and colours need no window.
QTEST_GUILESS_MAIN(TestDetailRows)
#include "tst_detailrows.moc"
