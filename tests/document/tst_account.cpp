// The account as data: insertion, ranks, bisection, balances, description
// index, sorting and row identity, category codes.

#include "document/account.h"
#include "document/amountcodec.h"
#include "document/columns.h"
#include "document/windowframes.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "document/documenttest.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

using documenttest::column;

// The operation of a "day/month/year" date.
oLigne op(const QString &date, const QString &desc = QStringLiteral("d"), const QString &debit = QString(),
          const QString &credit = QString(), const QString &mark = QStringLiteral(" "))
{
    // Missing parts come back empty from value(), so "5/3" gives an empty year rather than
    // failing; the parts are passed exactly as written, one-digit day and month included.
    const QStringList p = date.split(QLatin1Char('/'));
    // The unpadded "5" and "3" are what insertionNormalisesTheRecordInPlace expects EcritOperation
    // to pad to "05" and "03".
    return documenttest::op(p.value(0), p.value(1), p.value(2), desc, debit, credit, mark);
}

// Rows given as "date rank" pairs, appended as they stand.
void fill(Account &a, const QStringList &rows)
{
    // Each row string is split on spaces into date, rank and an optional description; any further
    // word is dropped, so descriptions used here must be single words.
    for (const QString &r : rows) {
        const QStringList p = r.split(QLatin1Char(' '));
        // Nine empty cells, one per model column; only the mark, date, description and rank are
        // filled, so amounts stay empty until a test sets them.
        QStringList cells(9);
        // A blank mark, so filled rows count as not pointed in the bank balance and painting
        // tests.
        cells[0] = QStringLiteral(" ");
        cells[1] = p.value(0);
        cells[3] = p.value(2, QStringLiteral("d"));
        cells[8] = p.value(1);
        // The rows go in at the end in the order given, with no ranking and no resort; tests that
        // need a sorted list give it already sorted.
        a.appendOperationRow(cells);
    }
}

} // namespace

// Qt Test runs each private slot as a test; a slot named X_data supplies rows that X reads back
// with QFETCH or QTEST.
class TestAccount : public QObject {
    Q_OBJECT
private slots:
    // The expected amounts such as "2,234.50" use comma thousands and a dot decimal, so every test
    // starts from the US English default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test calls init before each test function and each data row, so every test starts from
    // the same shared state whatever earlier tests set.
    void init() { documenttest::resetState(); }

    void freshAccountHoldsTheInitialValues()
    {
        Account a;
        QCOMPARE(a.TriListOperation, 0);
        QCOMPARE(a.NbBudget, 0);
        QCOMPARE(a.ListeBudget.size(), 6);
        QCOMPARE(a.NumOpEdit, -1);
        QCOMPARE(a.wAutoMoisHeight, 378);
        QCOMPARE(a.wDetailStatWidth, 747);
        QCOMPARE(a.columnCount(), 9);
        // No sort state: the operation goes in without a rank.
        oLigne o = op(QStringLiteral("5/3/2024"));
        // On an empty list the record lands at row 0; with state 0 no rank is written and the
        // state stays 0, unlike a non-empty list where state 0 becomes 1 (see
        // insertionResortsByTheSignOfTheState).
        QCOMPARE(a.EcritOperation(o), 0);
        QCOMPARE(a.cell(0, 8), QString());
        QCOMPARE(a.TriListOperation, 0);
        // Any insertion marks the account modified.
        QVERIFY(a.bmodif);
    }

    void seedNewAccount()
    {
        // Fixing today makes the seeded values predictable: here 5 January 2024.
        seams::setToday(QDate(2024, 1, 5));
        Account a;
        a.seedNew();
        // 2024·100 + 0: a month part of 0 is the December before, the same reading dueMonths
        // checks for 202400.
        QCOMPARE(a.gDateAuto, 202400);
        // Day and month are kept unpadded, "5" and "1".
        QCOMPARE(a.joursaisie, QStringLiteral("5"));
        QCOMPARE(a.moissaisie, QStringLiteral("1"));
        QCOMPARE(a.FieldSoldeInit, QStringLiteral("123456.78"));
        // A seeded account lists oldest first.
        QCOMPARE(a.TriListOperation, 1);
        QCOMPARE(a.numerocheque, QStringLiteral("123456"));
        QCOMPARE(routines::statAnneeFin, QStringLiteral("2024"));
    }

    void insertionNormalisesTheRecordInPlace()
    {
        Account a;
        a.TriListOperation = 1;
        oLigne o = op(QStringLiteral("5/3/2024"));
        // The record is taken by reference and changed: its day and month come back zero-padded.
        a.EcritOperation(o);
        QCOMPARE(o.jour, QStringLiteral("05"));
        QCOMPARE(o.mois, QStringLiteral("03"));
        // The date cell is written as dd/mm/yyyy from the padded parts, and as the only row of its
        // day it gets rank 1.
        QCOMPARE(a.cell(0, 1), QStringLiteral("05/03/2024"));
        QCOMPARE(a.cell(0, 8), QStringLiteral("1"));
    }

    void insertionRanks_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("expectedRow");
        QTest::addColumn<QStringList>("expectedRanks");
        // Oldest first: two rows already on 05/03 with ranks 1 and 2, so the new one goes after
        // them at row 2 with rank 3, before 06/03.
        QTest::newRow("oldest first, third of its day")
            << 1 << QStringList{"05/03/2024 1", "05/03/2024 2", "06/03/2024 1"} << "05/03/2024" << 2
            << QStringList{"1", "2", "3", "1"};
        // Newest first: the new 05/03 record goes to row 2, the top of its day above the rows
        // ranked 2 and 1, and takes rank 3, one past the highest of the day.
        QTest::newRow("newest first, head of its day")
            << -1 << QStringList{"07/03/2024 1", "06/03/2024 1", "05/03/2024 2", "05/03/2024 1"} << "05/03/2024"
            << 2 << QStringList{"1", "1", "3", "2", "1"};
        // No row shares 06/03, so the record goes between the two days at row 1 with rank 1.
        QTest::newRow("new day gets 1") << 1 << QStringList{"05/03/2024 1", "07/03/2024 1"} << "06/03/2024" << 1
                                        << QStringList{"1", "1", "1"};
        // The rank "1.00" is read as the number 1, so the next is "2"; the existing cell keeps its
        // text.
        QTest::newRow("rank read as 1.00") << 1 << QStringList{"05/03/2024 1.00"} << "05/03/2024" << 1
                                           << QStringList{"1.00", "2"};
        QTest::newRow("empty list oldest first") << 1 << QStringList{} << "05/03/2024" << 0 << QStringList{"1"};
        QTest::newRow("empty list newest first") << -1 << QStringList{} << "05/03/2024" << 0 << QStringList{"1"};
    }
    // For each row: the returned row index, the whole rank column, and that a state already of
    // magnitude 1 is left as it was.
    void insertionRanks()
    {
        QFETCH(int, state);
        QFETCH(QStringList, rows);
        QFETCH(QString, date);
        QFETCH(int, expectedRow);
        QFETCH(QStringList, expectedRanks);
        Account a;
        a.TriListOperation = state;
        fill(a, rows);
        oLigne o = op(date);
        QCOMPARE(a.EcritOperation(o), expectedRow);
        QCOMPARE(column(a, 8), expectedRanks);
        QCOMPARE(a.TriListOperation, state);
    }

    // The account's fast amount forms must give exactly what the shared
    // conversions give, in every locale, for written and typed amounts alike.
    void amountFormsMatchTheSharedConversions_data()
    {
        QTest::addColumn<QString>("locale");
        // The locales differ in decimal and group separators and digit forms, including C and an
        // Arabic locale, so both implementations must agree on all of them.
        for (const char *l : {"en_US", "fr_FR", "de_DE", "de_CH", "en_IN", "C", "ar_EG"})
            QTest::newRow(l) << QString::fromLatin1(l);
    }
    void amountFormsMatchTheSharedConversions()
    {
        QFETCH(QString, locale);
        // Both the codec and routines read the default locale, so it is switched before the codec
        // is built.
        QLocale::setDefault(QLocale(locale));
        const document::AmountCodec codec;
        quint32 seed = 7;
        // A linear congruential generator with a fixed seed: the 400 amounts are the same on every
        // run.
        auto rnd = [&]() { return seed = seed * 1664525u + 1013904223u; };
        QStringList texts{"", "0", "0.00", "-0.00", "5", "5.", "5.5", "12.345", "1,234.50", "1.234,50", "1 234,50",
                          "-1,234.5", "+3.00", " 7.00", "abc", "12abc", "1e5", "9999999999.99", "1,23",
                          "12,345,678.90", "00012.30"};
        for (int i = 0; i < 400; ++i) {
            // Cents drawn from -1,000,000,000 to 1,000,000,000, that is up to ten million in
            // either direction; the modulus gives 2,000,000,001 possible values.
            const qint64 cents = qint64(rnd() % 2000000001u) - 1000000000;
            const double x = double(cents) / 100.0;
            // Each cents form is checked against the routines conversion of the same amount held
            // as a double.
            QCOMPARE(codec.centsToUtil(cents), routines::Dble2Util(x));
            QCOMPARE(codec.centsToSolde(cents), routines::Dble2Util_solde(x));
            QCOMPARE(codec.centsToSimple(cents), routines::Dble2UtilSple(x));
            QCOMPARE(document::AmountCodec::centsToFile(cents), routines::Dble2File(x));
            // The formatted outputs are added to the hand-written texts, so the reading direction
            // is also tested on strings the formatters really produce.
            texts << routines::Dble2File(x) << routines::Dble2Util(x) << routines::Dble2Util_solde(x);
        }
        for (const QString &t : std::as_const(texts)) {
            // The codec reads UTF-8 bytes while routines take a QString, so both get the same text
            // in their own form.
            const QByteArray b = t.toUtf8();
            QCOMPARE(codec.file2Util(b), routines::File2Util(t));
            QCOMPARE(codec.file2Solde(b), routines::File2Util_solde(t));
            QCOMPARE(codec.file2Simple(b), routines::File2UtilSple(t));
            QCOMPARE(codec.file2Util(b), routines::Asc2Util(t));
            QCOMPARE(codec.file2Simple(b), routines::Asc2UtilSple(t));
            // The routines value is a double; it is turned into cents with llround so the codec's
            // integer must match to the cent.
            QCOMPARE(codec.utilCents(t), qint64(std::llround(routines::Util2Dble(t) * 100.0)));
            QString out;
            // appendUtil2File appends; out starts empty, so it must equal the whole Util2File
            // result.
            codec.appendUtil2File(out, t);
            QCOMPARE(out, routines::Util2File(t));
        }
        // The default locale is put back so later tests see US English forms.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void classementRenumbersTheNewerSideOfTheDay_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("ranks");
        // Oldest first, position 6 is 1-based: the record goes in at row 5 with rank 2, and the
        // two 05/03 rows below it move from 2 and 3 to 3 and 4; rows above keep their ranks.
        QTest::newRow("oldest first: the rows below")
            << 1
            << QStringList{"01/03/2024 1", "02/03/2024 1", "03/03/2024 1", "04/03/2024 1", "05/03/2024 1",
                           "05/03/2024 2", "05/03/2024 3"}
            << 6 << QStringList{"1", "1", "1", "1", "1", "2", "3", "4"};
        // Newest first, position 4 puts the record at row 3 with rank 2; the 05/03 rows above it,
        // once 3 and 2, become 4 and 3, while the row below keeps 1.
        QTest::newRow("newest first: the rows above")
            << -1 << QStringList{"06/03/2024 1", "05/03/2024 3", "05/03/2024 2", "05/03/2024 1", "04/03/2024 1"}
            << 4 << QStringList{"1", "4", "3", "2", "1", "1"};
        // A record put after the last row in newest-first order gets rank 1, and the row above it
        // keeps its own 1.
        QTest::newRow("newest first: last row is 1 whatever the day")
            << -1 << QStringList{"05/03/2024 1"} << 2 << QStringList{"1", "1"};
    }
    void classementRenumbersTheNewerSideOfTheDay()
    {
        QFETCH(int, state);
        QFETCH(QStringList, rows);
        QFETCH(int, position);
        Account a;
        a.TriListOperation = state;
        fill(a, rows);
        // Classement takes a 1-based position, so the new date is read back from row position - 1.
        a.Classement(position, op(QStringLiteral("05/03/2024")));
        QCOMPARE(a.cell(position - 1, 1), QStringLiteral("05/03/2024"));
        // QTEST compares with the "ranks" value of the current data row.
        QTEST(column(a, 8), "ranks");
    }

    // Ranks count the operations added to a day; past 9999 they go on, and
    // a day whose next rank would pass the largest is numbered again from 1
    // in its order, one insertion at a time or many together.
    void insertionPastTheLargestRank_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("together");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("ranks");
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<int>("added");   // records "new", "new2", ... on 05/03/2024
        // The largest rank as text, so rows can be placed exactly at the limit.
        const QString largest = QString::number(document::kMaxRank);
        for (bool together : {false, true}) {
            const char *how = together ? "together" : "one by one";
            // Rank 10050 is already past 9999 and is not renumbered: the new record simply takes
            // 10051.
            QTest::addRow("past 9999, %s", how)
                << 1 << together << QStringList{"05/03/2024 10050 a", "06/03/2024 1 b"}
                << QStringList{"10050", "10051", "1"} << QStringList{"a", "new", "b"} << 1;
            // The next rank after the largest would pass it, so the day is renumbered 1 and 2 in
            // its order, closing the gap after 7, and the new record follows with 3.
            QTest::addRow("oldest first, %s", how)
                << 1 << together << QStringList{"05/03/2024 7 a", "05/03/2024 " + largest + " b", "06/03/2024 1 c"}
                << QStringList{"1", "2", "3", "1"} << QStringList{"a", "b", "new", "c"} << 1;
            // Newest first, renumbering counts from the bottom of the day: a gets 1, b gets 2, and
            // the new record at the top gets 3.
            QTest::addRow("newest first, %s", how)
                << -1 << together << QStringList{"06/03/2024 1 c", "05/03/2024 " + largest + " b", "05/03/2024 7 a"}
                << QStringList{"1", "3", "2", "1"} << QStringList{"c", "new", "b", "a"} << 1;
            // Several records at the largest rank: the day is numbered again
            // once, and the records after the first follow on from it.
            QTest::addRow("oldest first, three records, %s", how)
                << 1 << together << QStringList{"05/03/2024 7 a", "05/03/2024 " + largest + " b", "06/03/2024 1 c"}
                << QStringList{"1", "2", "3", "4", "5", "1"} << QStringList{"a", "b", "new", "new2", "new3", "c"}
                << 3;
            QTest::addRow("newest first, three records, %s", how)
                << -1 << together << QStringList{"06/03/2024 1 c", "05/03/2024 " + largest + " b", "05/03/2024 7 a"}
                << QStringList{"1", "5", "4", "3", "2", "1"} << QStringList{"c", "new3", "new2", "new", "b", "a"}
                << 3;
        }
    }
    void insertionPastTheLargestRank()
    {
        QFETCH(int, state);
        QFETCH(bool, together);
        QFETCH(QStringList, rows);
        QFETCH(int, added);
        Account a;
        a.TriListOperation = state;
        fill(a, rows);
        std::vector<oLigne> records;
        for (int i = 0; i < added; ++i)
            records.push_back(op(QStringLiteral("05/03/2024"), i == 0 ? QStringLiteral("new")
                                                                      : QStringLiteral("new%1").arg(i + 1)));
        if (together) {
            // Past the few that go in one by one, so that the bulk merge runs.
            std::vector<oLigne> many = records;
            // Sixty-four extra records push the call past its one-by-one path into the bulk merge.
            for (int i = 0; i < 64; ++i)
                many.push_back(op(QStringLiteral("01/01/2030"), QStringLiteral("later")));
            a.insertOperations(many);
            // Removes from the end where the 2030 rows sit until only the filled rows and the
            // added records are left.
            while (a.count() > int(rows.size()) + added)
                a.removeOperationRow(state > 0 ? a.count() - 1 : 0);
        } else {
            for (oLigne &o : records)
                a.EcritOperation(o);
        }
        QTEST(column(a, 8), "ranks");
        QTEST(column(a, 3), "descriptions");
        // The order stays as a sort by date gives it.
        const QStringList before = column(a, 3);
        a.sortByColumn(1, state > 0);
        QCOMPARE(column(a, 3), before);
    }

    void insertionResortsByTheSignOfTheState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("dates");
        // A state of 2 is a doubled header state; inserting resets it to 1 and resorts the whole
        // list oldest first.
        QTest::newRow("2 -> oldest first") << 2 << 1
                                           << QStringList{"01/01/2024", "02/01/2024", "03/01/2024", "04/01/2024"};
        // -2 keeps its sign: the list is resorted newest first and the state becomes -1.
        QTest::newRow("-2 -> newest first") << -2 << -1
                                            << QStringList{"04/01/2024", "03/01/2024", "02/01/2024", "01/01/2024"};
        // State 0 on a non-empty list is treated as oldest first.
        QTest::newRow("0 -> oldest first") << 0 << 1
                                           << QStringList{"01/01/2024", "02/01/2024", "03/01/2024", "04/01/2024"};
    }
    void insertionResortsByTheSignOfTheState()
    {
        QFETCH(int, state);
        QFETCH(int, after);
        QFETCH(QStringList, dates);
        Account a;
        // The rows go in out of date order and before the state is set, so only the insertion can
        // have sorted them.
        fill(a, {"03/01/2024 1 c", "01/01/2024 1 a", "04/01/2024 1 b"});
        a.TriListOperation = state;
        oLigne o = op(QStringLiteral("02/01/2024"));
        a.EcritOperation(o);
        QCOMPARE(a.TriListOperation, after);
        QCOMPARE(column(a, 1), dates);
    }

    void replaceGoesToTheEndOfItsDay()
    {
        Account a;
        a.TriListOperation = 1;
        fill(a, {"05/03/2024 1 a", "05/03/2024 2 b", "06/03/2024 1 c"});
        // Row identities survive moves, so b can be found again after the replacement.
        const quint64 idB = a.idAt(1);
        oLigne o = op(QStringLiteral("05/03/2024"), QStringLiteral("A2"));
        // Replacing row 0 with a record on the same day takes it out and puts the new one at the
        // end of its day, returning its new row.
        const int r = a.RemplaceOperation(0, o);
        QCOMPARE(r, 1);
        QCOMPARE(column(a, 3), (QStringList{"b", "A2", "c"}));
        // b keeps rank 2 and moves up to row 0; the replacement gets 3, one past the day's
        // highest.
        QCOMPARE(column(a, 8), (QStringList{"2", "3", "1"}));
        QCOMPARE(a.rowOfId(idB), 0);
        // The edited-row index is cleared once the replacement is done.
        QCOMPARE(a.NumOpEdit, -1);
    }

    void bisection_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("position");
        const QStringList up{"02/01/2024 1", "05/01/2024 1", "05/01/2024 2", "09/01/2024 1"};
        // Oldest first, a date already present lands after its last row: 1-based position 4, just
        // before 09/01.
        QTest::newRow("up same day") << true << up << "05/01/2024" << 4;
        QTest::newRow("up before all") << true << up << "01/01/2024" << 1;
        QTest::newRow("up between") << true << up << "06/01/2024" << 4;
        // A date after every row gives count + 1.
        QTest::newRow("up after all") << true << up << "12/01/2024" << 5;
        // Unpadded "5/1/2024" gives the same position as "05/01/2024", so dates are compared by
        // value, not as text.
        QTest::newRow("up short texts") << true << up << "5/1/2024" << 4;
        // Date 0/0/0 comes before every real date, so position 1.
        QTest::newRow("up date zero") << true << up << "0/0/0" << 1;
        const QStringList down{"09/01/2024 1", "05/01/2024 2", "05/01/2024 1", "02/01/2024 1"};
        // Newest first, a date already present lands at the head of its day: position 2, just
        // after 09/01.
        QTest::newRow("down same day") << false << down << "05/01/2024" << 2;
        QTest::newRow("down before all") << false << down << "10/01/2024" << 1;
        QTest::newRow("down between") << false << down << "03/01/2024" << 4;
        // A date older than every row goes after them all, at count + 1.
        QTest::newRow("down after all") << false << down << "01/01/2024" << 5;
        QTest::newRow("down date zero") << false << down << "0/0/0" << 1;
        QTest::newRow("down five rows") << false
                                        << QStringList{"09/01/2024 1", "05/01/2024 1", "04/01/2024 1", "03/01/2024 1",
                                                       "02/01/2024 1"}
                                        << "05/01/2024" << 2;
        // Every row on the date: the head of the day is position 1.
        QTest::newRow("down all same day") << false << QStringList{"05/01/2024 1", "05/01/2024 1", "05/01/2024 1"}
                                           << "05/01/2024" << 1;
        // A single row: up places a same-day record after it (2), down places it before a same-day
        // row only when the date is newer (1).
        QTest::newRow("one row up same") << true << QStringList{"05/01/2024 1"} << "05/01/2024" << 2;
        QTest::newRow("one row up earlier") << true << QStringList{"05/01/2024 1"} << "04/01/2024" << 1;
        QTest::newRow("one row down earlier") << false << QStringList{"05/01/2024 1"} << "04/01/2024" << 2;
        QTest::newRow("one row down later") << false << QStringList{"05/01/2024 1"} << "06/01/2024" << 1;
    }
    void bisection()
    {
        QFETCH(bool, up);
        QFETCH(QStringList, rows);
        QFETCH(QString, date);
        QFETCH(int, position);
        Account a;
        fill(a, rows);
        const QStringList p = date.split(QLatin1Char('/'));
        // No sort state is set: the direction comes only from which function is called, and the
        // result is a 1-based position.
        const qint64 got = up ? a.CalIndexUp(p[0], p[1], p[2]) : a.CalindexDown(p[0], p[1], p[2]);
        QCOMPARE(got, qint64(position));
    }

    void sortByDateResetsStateBalancesAndFlag()
    {
        Account a;
        a.FieldSoldeInit = QStringLiteral("100.00");
        fill(a, {"03/01/2024 1 c", "01/01/2024 1 a", "02/01/2024 1 b"});
        // Row 0 is c on 03/01 with a 10.00 debit; after sorting it is the only movement.
        a.setCell(0, 5, QStringLiteral("10.00"));
        // A doubled state, so the test can see the sort set it back to 1.
        a.TriListOperation = 2;
        QSignalSpy spy(&a, &Account::sortedByColumn);
        a.TriParDateUp();
        QCOMPARE(a.TriListOperation, 1);
        QVERIFY(a.bmodif);
        QCOMPARE(column(a, 3), (QStringList{"a", "b", "c"}));
        // Oldest first: 100 stays through a and b, then c's debit gives 90.
        QCOMPARE(column(a, 7), (QStringList{"100.00", "100.00", "90.00"}));
        // Each sort emits sortedByColumn once.
        QCOMPARE(spy.count(), 1);
        a.TriParDateDown();
        QCOMPARE(column(a, 3), (QStringList{"c", "b", "a"}));
        // Newest first the running balance starts from the bottom row, so c, now at the top, shows
        // 90 and a and b show 100.
        QCOMPARE(column(a, 7), (QStringList{"90.00", "100.00", "100.00"}));
    }

    void sortIsStableKeepsIdentityAndPersistentIndexes()
    {
        Account a;
        a.TriListOperation = 1;
        // Same description and date: the rank decides; equal amounts keep order.
        fill(a, {"02/01/2024 2 rent", "01/01/2024 1 Rent", "02/01/2024 1 RENT", "01/01/2024 2 bread"});
        for (int r = 0; r < a.count(); ++r)
            a.setCell(r, 5, QStringLiteral("5.00"));
        const quint64 id0 = a.idAt(0);
        // A persistent index taken before the sort must follow its row, which needs the sort to
        // update persistent indexes.
        QPersistentModelIndex p(a.index(0, 3));
        a.sortByColumn(3, true);
        // Case is ignored, so the three spellings tie and fall back to date then rank: Rent on
        // 01/01, then RENT ranked 1 on 02/01, then rent ranked 2.
        QCOMPARE(column(a, 3), (QStringList{"bread", "Rent", "RENT", "rent"}));
        // Row 0 held rent on 02/01 rank 2; its identity now sits at row 3.
        QCOMPARE(a.rowOfId(id0), 3);
        QCOMPARE(p.row(), 3);
        // Equal amounts: a stable sort keeps the current order in both directions.
        const QList<quint64> before{a.idAt(0), a.idAt(1), a.idAt(2), a.idAt(3)};
        a.sortByColumn(5, false);
        QCOMPARE((QList<quint64>{a.idAt(0), a.idAt(1), a.idAt(2), a.idAt(3)}), before);
        a.sortByColumn(5, true);
        QCOMPARE((QList<quint64>{a.idAt(0), a.idAt(1), a.idAt(2), a.idAt(3)}), before);
        // The rank column cannot be sorted: the call returns false.
        QVERIFY(!a.sortByColumn(8, true));
    }

    void amountColumnsSortByValue()
    {
        Account a;
        fill(a, {"01/01/2024 1 a", "01/01/2024 2 b", "01/01/2024 3 c", "01/01/2024 4 d"});
        a.setCell(0, 5, QStringLiteral("1,234.56"));
        a.setCell(1, 5, QStringLiteral("12.50"));
        a.setCell(2, 5, QStringLiteral("2.00"));
        a.sortByColumn(5, true);
        // By value d's empty amount comes first, then 2.00, 12.50 and 1,234.56; as text "1,234.56"
        // would come before "12.50".
        QCOMPARE(column(a, 3), (QStringList{"d", "c", "b", "a"}));
        // After the sort row 0 is d and row 1 is c, so the amount comparison gives -1 one way and
        // 1 the other.
        QCOMPARE(a.compareRows(0, 1, 5), -1);
        QCOMPARE(a.compareRows(1, 0, 5), 1);
        QCOMPARE(a.compareRows(0, 0, 3), -1);
        // Rows with different ranks still compare equal on column 8, so ranks are not compared.
        QCOMPARE(a.compareRows(0, 1, 8), 0);
    }

    void headerPressDoublesWithoutOverflow()
    {
        Account a;
        a.TriListOperation = 1;
        // A header press doubles the state whatever column other than the date: 1 gives 2, then 4.
        a.headerPressed(3, true);
        QCOMPARE(a.TriListOperation, 2);
        a.headerPressed(0, false);
        QCOMPARE(a.TriListOperation, 4);
        QVERIFY(a.bmodif);
        // A hundred doublings would overflow an int, yet the state stays above 1.
        for (int i = 0; i < 100; ++i)
            a.headerPressed(2, true);
        QVERIFY(a.TriListOperation > 1);
        a.TriListOperation = -1;
        // The same holds for negative states: they stay below -1.
        for (int i = 0; i < 100; ++i)
            a.headerPressed(2, true);
        QVERIFY(a.TriListOperation < -1);
        // Pressing the date column resets the state to 1.
        a.headerPressed(1, true);
        QCOMPARE(a.TriListOperation, 1);
    }

    void balances_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("expected");
        // Oldest first from 100: 30 debit gives 70, 10 credit gives 80, 80 debit gives 0.
        QTest::newRow("oldest first") << 1 << QStringList{"70.00", "80.00", "0.00"};
        // Newest first the rows count from the bottom: row 2 is 100 - 80 = 20, row 1 is 20 + 10 =
        // 30, row 0 is 30 - 30 = 0.
        QTest::newRow("newest first") << -1 << QStringList{"0.00", "30.00", "20.00"};
        // With no state the balance cells are left as they were.
        QTest::newRow("no state") << 0 << QStringList{"x", "x", "x"};
    }
    void balances()
    {
        QFETCH(int, state);
        QFETCH(QStringList, expected);
        Account a;
        a.FieldSoldeInit = QStringLiteral("100.00");
        a.TriListOperation = state;
        fill(a, {"01/01/2024 1", "02/01/2024 1", "03/01/2024 1"});
        const QStringList debit{"30.00", "", "80.00"}, credit{"", "10.00", ""};
        for (int r = 0; r < 3; ++r) {
            a.setCell(r, 5, debit[r]);
            a.setCell(r, 6, credit[r]);
            // A placeholder, so the test can tell which cells CalcSolde wrote.
            a.setCell(r, 7, QStringLiteral("x"));
        }
        a.CalcSolde();
        QCOMPARE(column(a, 7), expected);
    }

    void balancesFollowTheLocaleAndEditedCells()
    {
        Account a;
        a.TriListOperation = 1;
        a.FieldSoldeInit = QStringLiteral("1000.00");
        fill(a, {"01/01/2024 1", "02/01/2024 1"});
        a.setCell(0, 6, QStringLiteral("1,234.50"));
        a.CalcSolde();
        // 1,000.00 plus a 1,234.50 credit gives 2,234.50, written in the locale's form with
        // thousands grouping.
        QCOMPARE(a.cell(0, 7), QStringLiteral("2,234.50"));
        // The second row has no movement and shows the same balance through the model's data().
        QCOMPARE(a.data(a.index(1, 7)).toString(), QStringLiteral("2,234.50"));
        // An edited amount is read again at the next computation.
        a.setCell(1, 5, QStringLiteral("0.50"));
        a.CalcSolde();
        // Row 1 now has a 0.50 debit: 2,234.50 - 0.50 = 2,234.00.
        QCOMPARE(a.cell(1, 7), QStringLiteral("2,234.00"));
        // A balance cell set by hand is what the list shows and sorts by.
        a.setCell(0, 7, QStringLiteral("5.00"));
        a.sortByColumn(7, true);
        // The hand-set 5.00 is smaller than 2,234.00, so an ascending balance sort keeps it at row
        // 0.
        QCOMPARE(a.cell(0, 7), QStringLiteral("5.00"));
        // Another locale: the next computation writes its forms.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Account g;
        g.TriListOperation = 1;
        // Initial balance and credit in German form, with a dot for thousands and a comma for
        // decimals.
        g.FieldSoldeInit = QStringLiteral("1000,00");
        fill(g, {"01/01/2024 1"});
        g.setCell(0, 6, QStringLiteral("1.234,50"));
        g.CalcSolde();
        g.CalcSoldeBanque();
        // The expected text is built while the German locale is still the default, before
        // switching back.
        const QString expected = routines::Dble2Util_solde(2234.5);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(g.cell(0, 7), expected);
        // No row is pointed (fill leaves a blank mark), so the bank balance is the initial amount
        // written in German form.
        QCOMPARE(g.FieldSoldeBanque, QStringLiteral("1.000,00"));
    }

    void bankBalanceCountsPointedRowsOnly()
    {
        Account a;
        a.FieldSoldeBanque = QStringLiteral("kept");
        // With no rows the bank balance is left as it was.
        a.CalcSoldeBanque();
        QCOMPARE(a.FieldSoldeBanque, QStringLiteral("kept"));
        // An empty initial balance counts as zero.
        a.FieldSoldeInit = QString();
        fill(a, {"01/01/2024 1", "02/01/2024 1", "03/01/2024 1", "04/01/2024 1"});
        // Only "X" and "x" count as pointed; a blank and an empty mark do not.
        const QStringList marks{"X", "x", " ", ""};
        for (int r = 0; r < 4; ++r) {
            a.setCell(r, 0, marks[r]);
            a.setCell(r, 5, QStringLiteral("1,000.10"));
        }
        a.setCell(1, 6, QStringLiteral("0.05"));
        a.CalcSoldeBanque();
        // The two pointed rows: -1,000.10 - 1,000.10 + 0.05 = -2,000.15; rows 2 and 3 are left
        // out.
        QCOMPARE(a.FieldSoldeBanque, QStringLiteral("-2,000.15"));
        // Whole cents: a long run of 0.10 debits stays exact.
        Account b;
        b.TriListOperation = 1;
        b.FieldSoldeInit = QStringLiteral("0.30");
        fill(b, {"01/01/2024 1", "01/01/2024 2", "01/01/2024 3"});
        for (int r = 0; r < 3; ++r)
            b.setCell(r, 5, QStringLiteral("0.10"));
        b.CalcSolde();
        // 0.30 minus three 0.10 debits ends at exactly 0.00 on the last row.
        QCOMPARE(b.cell(2, 7), QStringLiteral("0.00"));
    }

    void descriptionIndex_data()
    {
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QStringList>("index");
        // One entry per description regardless of case, in sorted order.
        QTest::newRow("case collapse") << QStringList{"Rent", "bakery", "Bakery", "Rent"} << QStringList{"Bakery", "Rent"};
        // The empty description is kept and sorts first.
        QTest::newRow("empty first") << QStringList{"Rent", "", "Salary"} << QStringList{"", "Rent", "Salary"};
        QTest::newRow("single") << QStringList{"Rent"} << QStringList{"Rent"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void descriptionIndex()
    {
        QFETCH(QStringList, descriptions);
        QFETCH(QStringList, index);
        Account a;
        for (const QString &d : descriptions) {
            QStringList cells(9);
            cells[3] = d;
            a.appendOperationRow(cells);
        }
        a.InitlbIndex();
        // Building twice gives the same list, so earlier entries are not kept and added again.
        QCOMPARE(a.LbIndex, index);
        a.InitlbIndex();
        QCOMPARE(a.LbIndex, index);
        // Building the index does not mark the account modified.
        QVERIFY(!a.bmodif);

        // Added one by one (as the entry window adds), in any order, the
        // index takes the same order; a description it holds in any case is
        // not added again.
        Account b;
        // Added in reverse sorted order, each one is new and accepted, yet they end up in sorted
        // order.
        for (auto it = index.crbegin(); it != index.crend(); ++it)
            QVERIFY(b.addToDescriptionIndex(*it));
        // Each original description, in whatever case, is already present and is refused.
        for (const QString &d : descriptions)
            QVERIFY(!b.addToDescriptionIndex(d));
        QCOMPARE(b.LbIndex, index);
    }

    void categoryCodes_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        // "Ca" fits both Cash and Car but gives Cash, which the list puts ahead of Car.
        QTest::newRow("Ca") << "Ca" << "Cash";
        // The code is matched without regard to case.
        QTest::newRow("ca") << "ca" << "Cash";
        QTest::newRow("Ho") << "Ho" << "House";
        // A cell already holding a full category name is left as it is.
        QTest::newRow("already a name") << "Car" << "Car";
        // A code that fits no category, an empty cell and a single letter are all left unchanged.
        QTest::newRow("unknown") << "Tx" << "Tx";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one char") << "H" << "H";
    }
    void categoryCodes()
    {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        routines::ListeCategories = QStringList{"Cash", "Car", "House", ""};
        routines::NbCategories = 3;
        Account a;
        QStringList cells(9);
        cells[4] = cell;
        a.appendOperationRow(cells);
        // A monthly automatic operation (8 cells) and a yearly one (9 cells), each with the code
        // in cell 4, so all three places are checked.
        a.FieldOpAutoMois << QStringList{" ", "01", "", "", cell, "", "", ""};
        a.FieldOpAutoAnnee << QStringList{"", "01", "", "", cell, "", "", "", "01"};
        a.UtiliserLibelleCategories();
        QCOMPARE(a.cell(0, 4), expected);
        QCOMPARE(a.FieldOpAutoMois[0][4], expected);
        QCOMPARE(a.FieldOpAutoAnnee[0][4], expected);
        // The call also leaves columnWidths at this value.
        QCOMPARE(a.columnWidths, QStringLiteral("2%,10%,8%,1*,72,10%,10%,10%"));
        // Replacing codes with names does not mark the account modified.
        QVERIFY(!a.bmodif);
    }

    void dateIndexBounds()
    {
        Account a;
        a.TriListOperation = 1;
        fill(a, {"02/01/2024 1", "05/01/2024 1", "05/01/2024 2", "09/01/2024 1"});
        // Oldest first: 05/01 starts at 1-based row 2 and ends at 3; the day and month are given
        // unpadded.
        QCOMPARE(a.CalIndexDebut("5", "1", "2024"), 2);
        QCOMPARE(a.CalIndexFin("5", "1", "2024"), 3);
        // A start after every row gives the last row, 4, and an end before every row gives the
        // first, 1.
        QCOMPARE(a.CalIndexDebut("20", "1", "2024"), 4);
        QCOMPARE(a.CalIndexFin("1", "1", "2024"), 1);
        Account d;
        d.TriListOperation = -1;
        fill(d, {"09/01/2024 1", "05/01/2024 2", "05/01/2024 1", "02/01/2024 1"});
        // Newest first the bounds swap ends: the start of 05/01 is the lower row, 3, and its end
        // the upper, 2.
        QCOMPARE(d.CalIndexDebut("5", "1", "2024"), 3);
        QCOMPARE(d.CalIndexFin("5", "1", "2024"), 2);
    }

    void removingRowsKeepsIdentities_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("remove");
        // The list has a repeat (1), a negative row and one past the end; only rows 1, 3 and 4 are
        // removed.
        QTest::newRow("a few runs") << 5 << QList<int>{3, 1, 4, 1, -2, 9};
        QList<int> scattered;
        for (int r = 1; r < 600; r += 2)
            scattered << r;
        // Every odd row below 600, plus the even row 598 and one far out of range: 301 rows go.
        scattered << 598 << 5000;
        QTest::newRow("many scattered rows") << 600 << scattered;
    }
    void removingRowsKeepsIdentities()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, remove);
        Account a;
        QStringList all;
        for (int r = 0; r < rows; ++r)
            all << QStringLiteral("01/01/2024 1 d%1").arg(r);
        fill(a, all);
        // The model tester checks that the removal signals agree with the row counts the model
        // reports.
        QAbstractItemModelTester tester(&a, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<quint64> ids;
        for (int r = 0; r < rows; ++r)
            ids << a.idAt(r);
        a.removeOperationRows(remove);
        QStringList expected;
        QList<quint64> expectedIds;
        for (int r = 0; r < rows; ++r)
            if (!remove.contains(r)) {
                expected << QStringLiteral("d%1").arg(r);
                expectedIds << ids[r];
            }
        QCOMPARE(column(a, 3), expected);
        for (int r = 0; r < rows; ++r)
            QCOMPARE(a.rowOfId(ids[r]), int(expectedIds.indexOf(ids[r])));
        // 0 is not an identity any row holds.
        QCOMPARE(a.rowOfId(0), -1);
    }

    // The account announces its changes: the modified flag once per change
    // (however it is set), the balances after each computation.
    void announcesModifiedAndBalances()
    {
        Account a;
        QSignalSpy modified(&a, &Account::modifiedChanged);
        QSignalSpy balances(&a, &Account::balancesChanged);
        oLigne o = op(QStringLiteral("5/3/2024"), QStringLiteral("d"), QStringLiteral("10.00"));
        // Two insertions, each of which sets the modified flag.
        a.EcritOperation(o);
        oLigne o2 = op(QStringLiteral("6/3/2024"), QStringLiteral("e"), QString(), QStringLiteral("4.00"));
        a.EcritOperation(o2);
        QVERIFY(a.isModified());
        // The flag changed once, so one signal carrying true.
        QCOMPARE(modified.size(), 1);
        QCOMPARE(modified.at(0).at(0).toBool(), true);

        a.bmodif = false;   // the old name goes through setModified too
        QCOMPARE(modified.size(), 2);
        QVERIFY(!a.isModified());
        QVERIFY(!a.bmodif);
        // Setting the flag to the value it already has emits nothing.
        a.setModified(false);
        QCOMPARE(modified.size(), 2);

        a.FieldSoldeInit = QStringLiteral("100.00");
        a.TriListOperation = 1;
        balances.clear();
        a.CalcSolde();
        a.CalcSoldeBanque();
        // CalcSolde and CalcSoldeBanque each emit balancesChanged once.
        QCOMPARE(balances.size(), 2);

        // The directory and the saved file go away when the test ends.
        QTemporaryDir dir;
        a.setModified(true);
        // Saving clears the flag, and its last signal carries false.
        QVERIFY(a.saveToFile(dir.filePath(QStringLiteral("a.qxv"))));
        QVERIFY(!a.isModified());
        QCOMPARE(modified.constLast().at(0).toBool(), false);
    }

    // What the ledger list paints comes from the model: marks, amounts in
    // cents, the text colour of rows pointed in this session only, the
    // today mark on column 0 of today's row only.
    void paintingRoles()
    {
        Account a;
        a.FieldSoldeInit = QStringLiteral("0.00");
        a.TriListOperation = 1;
        fill(a, {QStringLiteral("01/03/2024 1"), QStringLiteral("02/03/2024 1"), QStringLiteral("03/03/2024 1")});
        // Lowercase x on row 0 and uppercase X on row 1; row 2 is not pointed.
        a.setCell(0, 0, QStringLiteral("x"));
        a.setCell(1, 0, QStringLiteral("X"));
        a.setCell(2, 0, QStringLiteral(" "));
        a.setCell(0, 5, QStringLiteral("12.34"));
        a.setCell(1, 6, QStringLiteral("1,000.05"));
        a.CalcSolde();
        routines::gColorPointage = QColor(200, 0, 0);
        routines::gRepereDateJour = true;
        // Row 1 is today's row, and the today mark is switched on.
        a.NumLigneAjourdhui = 1;
        auto role = [&a](int row, int column, int r) { return a.data(a.index(row, column), r); };

        QCOMPARE(role(0, 3, Account::PointedRole).toBool(), true);
        QCOMPARE(role(1, 3, Account::PointedRole).toBool(), true);
        QCOMPARE(role(2, 3, Account::PointedRole).toBool(), false);
        QCOMPARE(role(0, 5, Account::DebitCentsRole).toLongLong(), 1234);
        QCOMPARE(role(1, 5, Account::CreditCentsRole).toLongLong(), 100005);
        // The balance on row 1 is 0 - 12.34 + 1,000.05 = 987.71, that is 98,771 cents.
        QCOMPARE(role(1, 7, Account::BalanceCentsRole).toLongLong(), 100005 - 1234);
        // Only the lowercase mark gets the pointing colour on its text.
        QCOMPARE(role(0, 3, Qt::ForegroundRole).value<QColor>(), QColor(200, 0, 0));
        QVERIFY(!role(0, 7, Qt::ForegroundRole).isValid());   // never the balance
        QVERIFY(!role(1, 3, Qt::ForegroundRole).isValid());   // "X" came from the file
        // The today mark shows on column 0 of row 1 only.
        QCOMPARE(role(1, 0, Account::TodayMarkRole).toBool(), true);
        QCOMPARE(role(1, 1, Account::TodayMarkRole).toBool(), false);
        QCOMPARE(role(0, 0, Account::TodayMarkRole).toBool(), false);
        // The background the list paints is the one cellBackground gives for the same cell.
        QCOMPARE(role(2, 4, Qt::BackgroundRole).value<QColor>(), a.cellBackground(2, 4));
    }

    // A window's frame is one record, kept in the properties the document
    // writes and reads through one table: what a window sets comes back
    // from the document unchanged when it lies on the screen.
    void frameRecordsTravelThroughTheDocument_data()
    {
        using document::FrameWindow;
        QTest::addColumn<int>("window");
        QTest::addColumn<QList<qint64>>("frame");   // left, top, width, height, middle
        // Entry and annual form keep width and height at 0; only position is set for them.
        QTest::newRow("entry") << int(FrameWindow::Entry) << QList<qint64>{120, 90, 0, 0, 0};
        QTest::newRow("monthly") << int(FrameWindow::Monthly) << QList<qint64>{70, 80, 760, 400, 0};
        QTest::newRow("annual form") << int(FrameWindow::AnnualForm) << QList<qint64>{66, 77, 0, 0, 0};
        QTest::newRow("statistics") << int(FrameWindow::Statistics) << QList<qint64>{100, 100, 700, 720, 300};
        QTest::newRow("detail") << int(FrameWindow::Detail) << QList<qint64>{55, 65, 800, 320, 0};
        QTest::newRow("budget") << int(FrameWindow::Budget) << QList<qint64>{60, 60, 800, 650, 200};
    }
    void frameRecordsTravelThroughTheDocument()
    {
        QFETCH(int, window);
        QFETCH(QList<qint64>, frame);
        const auto w = document::FrameWindow(window);
        Account a;
        a.TriListOperation = 1;
        // The record is stored through setFrame and read back unchanged by frame().
        a.setFrame(w, {frame[0], frame[1], frame[2], frame[3], frame[4]});
        const document::FrameRecord set = a.frame(w);
        QCOMPARE((QList<qint64>{set.left, set.top, set.width, set.height, set.middle}), frame);
        Account b;
        // The account written to bytes and read by a fresh one must be accepted, with the frame
        // coming through.
        QVERIFY(b.LectureBytes(a.documentBytes(1, 0)).accepted);
        const document::FrameRecord read = b.frame(w);
        QCOMPARE((QList<qint64>{read.left, read.top, read.width, read.height, read.middle}), frame);
        // Every line of the table is written once, with its comment.
        const QByteArray bytes = a.documentBytes(1, 0);
        for (const document::FrameLine &line : document::frameLines())
            QVERIFY2(bytes.contains(line.comment), line.comment);
    }

    void dueMonths_data()
    {
        QTest::addColumn<qint64>("gDateAuto");
        QTest::addColumn<int>("due");
        // With the date the reset state gives, 202403 is the current month and nothing is due.
        QTest::newRow("current") << qint64(202403) << 0;
        QTest::newRow("one") << qint64(202402) << 1;
        QTest::newRow("two") << qint64(202401) << 2;
        // 202400 reads as December 2023, three months back.
        QTest::newRow("month zero is december") << qint64(202400) << 3;
        // A month after the current one gives 0, not a negative count.
        QTest::newRow("future") << qint64(202405) << 0;
    }
    void dueMonths()
    {
        QFETCH(qint64, gDateAuto);
        QFETCH(int, due);
        Account a;
        a.gDateAuto = gDateAuto;
        QCOMPARE(a.dueMonthCount(), due);
    }
};

// Runs the tests under a QCoreApplication; no windows are opened.
QTEST_GUILESS_MAIN(TestAccount)
#include "tst_account.moc"
