// The paths that must stay fast as an account grows give exactly what the
// plain ways of doing the same give: the description index (built, and
// grown one description at a time), the text sorts of the list, and the
// posting of many due months at once.

#include "document/account.h"
#include "document/amountcodec.h"
#include "document/columns.h"
#include "document/posting.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

// ---- references: the plain ways ----------------------------------------------

bool indexBefore(const QString &x, const QString &y)
{
    // Orders two texts ignoring case first; only when they are equal that way does plain UTF-16
    // code-unit order decide, so "RENT" sorts before "Rent", which sorts before "rent", because
    // 'E' (0x45) is below 'e' (0x65) and 'R' is below 'r'.
    const int c = x.compare(y, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : x < y;
}

// The index as the comparison made at every step gives it.
QStringList plainIndex(QStringList texts)
{
    // After sorting, texts that are equal ignoring case sit next to each other. The loop keeps the
    // first of each such run, which is the lowest by code units. For example, "rent", "Rent" and
    // "RENT" leave only "RENT", and two empty texts leave one.
    std::sort(texts.begin(), texts.end(), indexBefore);
    QStringList out;
    for (const QString &t : texts)
        if (out.isEmpty() || t.compare(out.last(), Qt::CaseInsensitive) != 0)
            out << t;
    return out;
}

// A description added the plain way: appended, the whole index sorted again.
void plainAdd(QStringList &index, const QString &description)
{
    // Any text already present in some letter case is refused, so the spelling that came first
    // keeps its place. This differs from plainIndex, which keeps the lowest spelling; the
    // insertion test compares against this rule, not against plainIndex.
    if (index.contains(description, Qt::CaseInsensitive))
        return;
    index.append(description);
    std::stable_sort(index.begin(), index.end(), indexBefore);
}

// The rank a row orders its day by: its leading number, within 0 and the
// largest rank.
qint64 plainRank(const Account &a, int r)
{
    // The clamp bounds the rank whatever leadingInt returns: a negative leading number becomes 0,
    // and one above kMaxRank becomes kMaxRank.
    return std::clamp<qint64>(document::leadingInt(a.cell(r, 8)), 0, document::kMaxRank);
}

// The identities of the rows in the order a text sort puts them, each row's
// key being its whole case-folded text made at every comparison: the cell,
// then the date number and the rank as digits, the rank's digits as many as
// the account's largest rank needs (at least four).
QList<quint64> plainTextSort(const Account &a, int column, bool ascending)
{
    // The rank field is at least four digits and widens to the digit count of the largest clamped
    // rank in the account. For example, if one rank is 12000, rank 7 is written "00007", so
    // zero-padded ranks of one width compare as text in numeric order.
    int rankDigits = 4;
    for (int r = 0; r < a.count(); ++r)
        rankDigits = std::max(rankDigits, int(QString::number(plainRank(a, r)).size()));
    auto key = [&](int r) {
        // The date number is zero-padded to eight digits and followed by the rank. A cell that is
        // a prefix of another ("Rent" before "Rent0") is therefore compared against the digits, as
        // the sort under test must do.
        const QString digits = QStringLiteral("%1%2")
                                   .arg(document::dateNum(a.cell(r, 1)), 8, 10, QLatin1Char('0'))
                                   .arg(plainRank(a, r), rankDigits, 10, QLatin1Char('0'));
        // Case folding makes "Rent" and "rent" equal in the cell part, so their date and rank
        // digits decide. The key is rebuilt on every comparison, which is slow but leaves no
        // cached state to go wrong.
        return (a.cell(r, column) + digits).toCaseFolded();
    };
    std::vector<int> order(size_t(a.count()));
    std::iota(order.begin(), order.end(), 0);
    // A stable sort over row numbers in their appended order keeps rows with equal keys in that
    // order. Going down swaps the comparison arguments instead of reversing the result, so ties
    // are not reversed either.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return ascending ? key(x) < key(y) : key(y) < key(x);
    });
    QList<quint64> ids;
    for (int r : order)
        ids << a.idAt(r);
    return ids;
}

// Row identities from top to bottom, so orders can be compared without depending on cell text.
QList<quint64> idsInOrder(const Account &a)
{
    QList<quint64> ids;
    for (int r = 0; r < a.count(); ++r)
        ids << a.idAt(r);
    return ids;
}

// Every row's cells in display order, used to compare two accounts row by row after posting.
QList<QStringList> allRows(const Account &a)
{
    QList<QStringList> rows;
    for (int r = 0; r < a.count(); ++r)
        rows << a.rowCells(r);
    return rows;
}

// ---- fixtures -----------------------------------------------------------------------

// Texts that fold, compare and begin one another in the awkward ways.
QStringList awkwardTexts()
{
    // Case variants and prefixes of one another, letters whose case folding is not a one-to-one
    // lowering, characters outside the basic plane, lone halves of surrogate pairs, an embedded
    // null, non-characters, and digit strings, plus an empty text and a single space.
    return {QStringLiteral("Rent"), QStringLiteral("rent"), QStringLiteral("RENT"), QStringLiteral("Rent 2024"),
            QStringLiteral("rent2"), QStringLiteral("Rent0"), QStringLiteral("Rent:"), QStringLiteral("Ren"),
            QString(), QStringLiteral(" "), QStringLiteral("École"), QStringLiteral("école"),
            QStringLiteral("ÉCOLE"), QStringLiteral("Ecole"), QStringLiteral("straße"), QStringLiteral("STRASSE"),
            QStringLiteral("Straẞe"), QString(QChar(0x212A)) + QStringLiteral("elvin"), QStringLiteral("kelvin"),
            QStringLiteral("Σίσυφος"), QStringLiteral("σίσυφοσ"), QStringLiteral("ΣΊΣΥΦΟΣ"),
            QStringLiteral("ı"), QStringLiteral("I"), QStringLiteral("İ"), QStringLiteral("i"),
            QString::fromUcs4(U"\U00010400x"), QString::fromUcs4(U"\U00010428x"), QString::fromUcs4(U"\U0001F600"),
            QString(QChar(0xFF21)), QString(QChar(0xFF41)), QString(QChar(0xD83D)) + QStringLiteral("a"),
            QString(QChar(0xDE00)) + QStringLiteral("b"), QStringLiteral("a\u0000b"), QStringLiteral("\uFFFE"),
            QStringLiteral("\uFFFF"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("0")};
}

// Random texts over an alphabet of letters of both cases, marks, digits,
// a space and characters outside the basic plane (and, with
// `loneSurrogates`, halves of pairs standing alone).
QStringList randomTexts(int count, quint32 seed, bool loneSurrogates = true)
{
    const QString alphabet = QStringLiteral("aAbBzZ09 :éÉßẞſsSK") + QChar(0x212A) + QStringLiteral("ΣσςıIİi")
                             + QChar(0xFFFE) + QChar(0xFF21) + QChar(0xFF41);
    QList<QString> astral = {QString::fromUcs4(U"\U00010400"), QString::fromUcs4(U"\U00010428"),
                             QString::fromUcs4(U"\U0001F600")};
    // Lone halves are added only on request. textSortsUnchanged passes false because text order is
    // not consistent for them.
    if (loneSurrogates)
        astral << QString(QChar(0xD800)) << QString(QChar(0xDC00));
    // A linear congruential generator with fixed constants, so a given seed always yields the same
    // texts. The low 8 bits of the state are dropped because they repeat with a short period.
    quint32 state = seed;
    auto next = [&](int n) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(n));
    };
    QStringList out;
    for (int i = 0; i < count; ++i) {
        QString s;
        // Lengths run from 0 to 6, so empty texts are among those drawn.
        const int length = next(7);
        for (int k = 0; k < length; ++k)
            s += next(8) == 0 ? astral.at(next(astral.size())) : QString(alphabet.at(next(alphabet.size())));
        out << s;
    }
    return out;
}

// An account whose rows carry the given descriptions, some sharing one
// stored text (as read documents do), some stored apart.
void fillDescriptions(Account &a, const QStringList &texts)
{
    // Sets the sort state to 1, the state the posting data rows call "oldest first", before any
    // row is appended.
    a.TriListOperation = 1;
    for (int i = 0; i < texts.size(); ++i) {
        // Days cycle from 01 to 28, so from the 29th text on, several rows share a day.
        const QString day = QStringLiteral("%1/03/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        QString text = texts.at(i);
        // Detaching gives odd rows their own copy of the string data, while even rows still share
        // the list's copy. The index must come out the same whether or not descriptions share
        // storage.
        if (i % 2)
            text.detach();
        // The rank in cell 8 is the text's position plus one, so no two rows share a rank.
        a.appendOperationRow({QStringLiteral(" "), day, QStringLiteral("CB"), text, QStringLiteral("Food"),
                              QStringLiteral("1.00"), QStringLiteral("0.00"), QString(), QString::number(i + 1)});
    }
}

// Eight cells, with the given day in the second cell and the amount in the debit cell.
QStringList autoMonthly(const QString &day, const QString &description, const QString &debit)
{
    return {QString(), day, QStringLiteral("PR"), description, QStringLiteral("House"), debit, QStringLiteral("0.00"),
            QString()};
}

// Nine cells. The day carries a fixed suffix, and the last cell holds the codes text passed in.
QStringList autoAnnual(const QString &mark, const QString &day, const QString &description, const QString &codes)
{
    return {mark, day + QStringLiteral(" J.....J....."), QStringLiteral("CB"), description, QStringLiteral("Tax"),
            QStringLiteral("10.00"), QStringLiteral("0.00"), QStringLiteral("20.00"), codes};
}

// An account of a few operations in the given sort state, with automatic
// operations whose days are awkward.
void fillForPosting(Account &a, qint64 sortState, bool withRows)
{
    // Starting balance, so the balances compared after posting depend on every posted amount.
    a.FieldSoldeInit = QStringLiteral("1000.00");
    a.TriListOperation = 1;
    if (withRows) {
        // Repeated days, month ends, and a date without leading zeros ("1/4/2024"), all posted
        // through EcritOperation.
        const QStringList dates = {"03/01/2024", "03/01/2024", "15/02/2024", "28/02/2024", "28/02/2024",
                                   "01/03/2024", "31/03/2024", "1/4/2024",   "05/05/2024", "05/05/2024"};
        for (int i = 0; i < dates.size(); ++i) {
            oLigne o;
            const QStringList parts = dates.at(i).split(QLatin1Char('/'));
            o.jour = parts.at(0);
            o.mois = parts.at(1);
            o.annee = parts.at(2);
            // Two rows in three are marked "x"; the others get a space.
            o.pointage = i % 3 ? QStringLiteral("x") : QStringLiteral(" ");
            o.nature = QStringLiteral("CB");
            o.description = QStringLiteral("Existing %1").arg(i);
            o.code = QStringLiteral("Food");
            o.debit = QStringLiteral("%1.25").arg(i + 1);
            o.credit = QStringLiteral("0.00");
            // Each row goes through the normal insertion, which files it by date; the return value
            // is not checked.
            a.EcritOperation(o);
        }
        // A row whose date text differs from the others of its day.
        a.appendOperationRow({QStringLiteral(" "), QStringLiteral("5/5/2024"), QStringLiteral("CB"),
                              QStringLiteral("Odd date"), QStringLiteral("Food"), QStringLiteral("3.00"),
                              QStringLiteral("0.00"), QString(), QStringLiteral("7")});
        // Sorts by date after the appended row, which has a different date text ("5/5/2024") for a
        // day that already has rows.
        a.TriParDateUp();
    }
    // Only -1 and, when there are rows, states other than 1 reorder the list; other states change
    // nothing.
    if (sortState == -1)
        a.TriParDateDown();
    else if (sortState != 1 && withRows)
        a.headerPressed(3, sortState > 0);
    // The state is written whatever sort ran, so the empty-list rows carry states 0 and 8 without
    // any sort having happened.
    a.TriListOperation = sortState;
    // Monthly days include 31 (past the end of short months), empty, letters, one digit and a
    // negative number, so posting must handle each the same way in bulk as month by month.
    a.FieldOpAutoMois = {autoMonthly(QStringLiteral("05"), QStringLiteral("Rent"), QStringLiteral("500.00")),
                         autoMonthly(QStringLiteral("31"), QStringLiteral("End of month"), QStringLiteral("1.00")),
                         autoMonthly(QStringLiteral("05"), QStringLiteral("Rent parking"), QStringLiteral("20.00")),
                         autoMonthly(QString(), QStringLiteral("No day"), QStringLiteral("2.00")),
                         autoMonthly(QStringLiteral("ab"), QStringLiteral("Letters"), QStringLiteral("3.00")),
                         autoMonthly(QStringLiteral("7"), QStringLiteral("One digit"), QStringLiteral("4.00")),
                         autoMonthly(QStringLiteral("-3"), QStringLiteral("Negative"), QStringLiteral("5.00"))};
    a.FieldOpAutoAnnee = {autoAnnual(QStringLiteral("♪"), QStringLiteral("05"), QStringLiteral("Insurance"),
                                     QStringLiteral("0107")),
                          autoAnnual(QString(), QStringLiteral("30"), QStringLiteral("Twice in February"),
                                     QStringLiteral("0202")),
                          autoAnnual(QStringLiteral("♪"), QStringLiteral("01"), QStringLiteral("Never"),
                                     QStringLiteral("13"))};
    // Clears the modified flag last, so the comparison sees only what posting sets.
    a.bmodif = false;
}

} // namespace

class TestGrowthPaths : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function. It resets the seams and fixes an English (US) locale, so
    // formatting does not follow the machine running the tests.
    void init()
    {
        seams::resetAll();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        routines::InitSettings();
        routines::ListesParDefaut();
    }

    void indexEqualsPlainIndex_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("awkward texts") << awkwardTexts();
        // Reversed order followed by the original list gives every text twice, so duplicates and
        // input order are exercised.
        QTest::newRow("awkward texts twice, reversed") << [] {
            QStringList t = awkwardTexts();
            std::reverse(t.begin(), t.end());
            return t + awkwardTexts();
        }();
        QTest::newRow("random texts") << randomTexts(3000, 7u);
        QTest::newRow("one text") << QStringList{QStringLiteral("Rent")};
        // Two empty texts must give an index with a single empty entry.
        QTest::newRow("only empty") << QStringList{QString(), QString()};
    }

    void indexEqualsPlainIndex()
    {
        QFETCH(QStringList, texts);
        Account a;
        fillDescriptions(a, texts);
        // Builds the index from the account's rows and compares it with the plain index of the
        // same texts.
        a.InitlbIndex();
        QCOMPARE(a.LbIndex, plainIndex(texts));
    }

    // Growing the index one description at a time gives what appending and
    // sorting the whole index gave, and says where each one went.
    void insertionEqualsPlainAddition()
    {
        Account a;
        const QStringList start = randomTexts(400, 11u) + awkwardTexts();
        fillDescriptions(a, start);
        a.InitlbIndex();
        // The reference starts from the built index, so only insertion is checked here.
        QStringList plain = a.LbIndex;
        // Each awkward text is already present, so those additions must be refused; "rENT" is a
        // case variant of a text present.
        const QStringList added = randomTexts(600, 12u) + awkwardTexts()
                                  + QStringList{QStringLiteral("rENT"), QStringLiteral("Zebra"), QStringLiteral("aaa")};
        for (const QString &d : added) {
            const qsizetype before = plain.size();
            plainAdd(plain, d);
            const int row = a.insertIntoIndex(d);
            // The reference did not grow, so insertIntoIndex must return -1. Otherwise it must
            // return the row where the new text now sits. The whole index is compared after every
            // step.
            if (plain.size() == before) {
                QCOMPARE(row, -1);
            } else {
                QVERIFY(row >= 0);
                QCOMPARE(a.LbIndex.at(row), d);
            }
            QCOMPARE(a.LbIndex, plain);
        }
        // On an empty index the first text lands at row 0, and a case variant of it is then
        // refused.
        Account empty;
        QCOMPARE(empty.insertIntoIndex(QStringLiteral("First")), 0);
        QCOMPARE(empty.LbIndex, QStringList{QStringLiteral("First")});
        QCOMPARE(empty.insertIntoIndex(QStringLiteral("FIRST")), -1);
    }

    void textSortsUnchanged_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        // Sorting is checked on columns 0, 2, 3 and 4, both up and down.
        for (int column : {0, 2, 3, 4})
            for (bool ascending : {true, false})
                QTest::addRow("column %d %s", column, ascending ? "up" : "down") << column << ascending;
    }

    // Texts that begin one another (where the date digits take part), that
    // differ by letter case only, and dates and ranks outside the usual
    // twelve digits. (Halves of surrogate pairs standing alone, which no
    // document or keyboard gives, have no consistent text order to keep.)
    void textSortsUnchanged()
    {
        QFETCH(int, column);
        QFETCH(bool, ascending);
        Account a;
        QStringList texts = awkwardTexts() + randomTexts(1500, 21u, false);
        // Removes the awkward texts that hold lone surrogate halves; the random texts are drawn
        // without them.
        texts.removeIf([](const QString &t) { return !t.isValidUtf16(); });
        // Dates cycle every row and ranks every three rows, so text, date and rank combine in
        // varied ways. Ranks "12000" and "99999999" widen the rank digits, and "" and "-4" test
        // the lower clamp.
        const QStringList dates = {"15/03/2024", "15/03/2024", "01/01/0999", "1/2/3",      "",
                                   "31/12/9999", "02/02/2000", "05/05/2024", "5/5/2024", "10/10/2010"};
        const QStringList ranks = {"1", "2", "1", "12000", "", "3", "-4", "1", "99999999", "7"};
        for (int i = 0; i < texts.size(); ++i) {
            QStringList cells{QStringLiteral(" "), dates.at(i % dates.size()), QStringLiteral("CB"),
                              QStringLiteral("Shop"), QStringLiteral("Food"), QStringLiteral("1.00"),
                              QStringLiteral("0.00"), QString(), ranks.at((i / 3) % ranks.size())};
            // Only the column under test carries the varied text; the other cells stay fixed.
            cells[column] = texts.at(i);
            a.appendOperationRow(cells);
        }
        const QList<quint64> expected = plainTextSort(a, column, ascending);
        // The spy checks that a sort emits sortedByColumn exactly once.
        QSignalSpy sorted(&a, &Account::sortedByColumn);
        QVERIFY(a.sortByColumn(column, ascending));
        QCOMPARE(idsInOrder(a), expected);
        QCOMPARE(sorted.count(), 1);
        // Sorting sorted rows again keeps them as they are.
        QVERIFY(a.sortByColumn(column, ascending));
        QCOMPARE(idsInOrder(a), expected);
    }

    void numberSortsUnchanged_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<bool>("wideKeys");
        for (int column : {1, 5, 6, 7})
            for (bool ascending : {true, false})
                for (bool wide : {false, true})
                    QTest::addRow("column %d %s%s", column, ascending ? "up" : "down", wide ? ", wide keys" : "")
                        << column << ascending << wide;
    }

    // Dates with ranks, amounts of either sign, many equal keys (which keep
    // their order), and keys far apart (beyond what the digit passes take).
    void numberSortsUnchanged()
    {
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(bool, wideKeys);
        Account a;
        // The same generator as randomTexts, with its own seed.
        quint32 state = 99u;
        auto next = [&](int n) {
            state = state * 1664525u + 1013904223u;
            return int((state >> 8) % quint32(n));
        };
        for (int i = 0; i < 3000; ++i) {
            // About one date in fifty is "1/2/3". With wide keys, about a third of years are 9999,
            // which spreads the date keys far apart.
            const QString date = next(50) == 0 ? QStringLiteral("1/2/3")
                                               : QStringLiteral("%1/%2/%3")
                                                     .arg(1 + next(28), 2, 10, QLatin1Char('0'))
                                                     .arg(1 + next(12), 2, 10, QLatin1Char('0'))
                                                     .arg(wideKeys && next(3) == 0 ? 9999 : 2020 + next(3));
            // About one amount in four is negative. With wide keys, about one in five has
            // 900000000000000 before the decimal point. The cents are "00" or "50", giving texts
            // such as "-12.50".
            const QString amount = QStringLiteral("%1%2.%3")
                                       .arg(next(4) == 0 ? QStringLiteral("-") : QString())
                                       .arg(wideKeys && next(5) == 0 ? 900000000000000LL : qint64(next(30)))
                                       .arg(next(2) * 50, 2, 10, QLatin1Char('0'));
            // The generated amount goes only in the column being sorted; the other amount cells
            // hold fixed values.
            a.appendOperationRow({QStringLiteral(" "), date, QStringLiteral("CB"), QStringLiteral("Shop"),
                                  QStringLiteral("Food"), column == 5 ? amount : QStringLiteral("1.00"),
                                  column == 6 ? amount : QStringLiteral("0.00"), column == 7 ? amount : QString(),
                                  QString::number(next(wideKeys ? 20000 : 4))});
        }
        std::vector<qint64> keys;
        for (int r = 0; r < a.count(); ++r)
            keys.push_back(column == 1 ? document::dateNum(a.cell(r, 1)) * (document::kMaxRank + 1) + plainRank(a, r)
                                       : a.cellCents(r, column));
        std::vector<int> order(size_t(a.count()));
        std::iota(order.begin(), order.end(), 0);
        // Stable again, so equal keys keep their appended order in both directions.
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            return ascending ? keys[size_t(x)] < keys[size_t(y)] : keys[size_t(y)] < keys[size_t(x)];
        });
        QList<quint64> expected;
        for (int r : order)
            expected << a.idAt(r);
        QVERIFY(a.sortByColumn(column, ascending));
        QCOMPARE(idsInOrder(a), expected);
    }

    void postingManyMonthsEqualsMonthByMonth_data()
    {
        // Each row's third value is the gDateAuto passed to dueMonths, with today fixed. The row
        // names give the span of months this yields, from one month to forty years.
        QTest::addColumn<qint64>("sortState");
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<qint64>("gDateAuto");
        QTest::newRow("oldest first, two years") << qint64(1) << true << qint64(202203);
        QTest::newRow("newest first, two years") << qint64(-1) << true << qint64(202203);
        QTest::newRow("by description, two years") << qint64(4) << true << qint64(202203);
        QTest::newRow("by description down, two years") << qint64(-2) << true << qint64(202203);
        QTest::newRow("oldest first, one month") << qint64(1) << true << qint64(202402);
        QTest::newRow("newest first, three months") << qint64(-1) << true << qint64(202312);
        QTest::newRow("empty list, oldest first") << qint64(1) << false << qint64(202203);
        QTest::newRow("empty list, newest first") << qint64(-1) << false << qint64(202203);
        QTest::newRow("empty list, unsorted") << qint64(0) << false << qint64(202203);
        QTest::newRow("empty list, other sort") << qint64(8) << false << qint64(202203);
        QTest::newRow("empty list, unsorted, one month") << qint64(0) << false << qint64(202402);
        QTest::newRow("forty years") << qint64(1) << true << qint64(198403);
    }

    // Rows, order, ranks within a day, both balances, the sort state, the
    // last operation and the sounds: as posting month after month gave.
    void postingManyMonthsEqualsMonthByMonth()
    {
        QFETCH(qint64, sortState);
        QFETCH(bool, withRows);
        QFETCH(qint64, gDateAuto);
        // A fixed today makes the due months independent of the day the test runs. An empty list
        // would make the comparison prove nothing.
        const QDate today(2024, 3, 15);
        const auto months = posting::dueMonths(gDateAuto, today);
        QVERIFY(!months.isEmpty());

        Account plain;
        fillForPosting(plain, sortState, withRows);
        int plainSounds = 0;
        quint64 plainLast = 0;
        // The reference posts the annual operations, then the monthly ones, for each month, and
        // recomputes the balance after every month. It keeps the last nonzero identity returned.
        for (const auto &[mois, annee] : months) {
            if (const quint64 id = posting::postAnnual(plain, mois, annee, [&] { ++plainSounds; }))
                plainLast = id;
            if (const quint64 id = posting::postMonthly(plain, mois, annee))
                plainLast = id;
            plain.CalcSolde();
        }
        // The bank balance is computed once, after all months, in both accounts.
        plain.CalcSoldeBanque();

        Account bulk;
        fillForPosting(bulk, sortState, withRows);
        int bulkSounds = 0;
        // All months in one call. Its return value plays the role of plainLast.
        const quint64 bulkLast = posting::postMonths(bulk, months, [&] { ++bulkSounds; });
        bulk.CalcSolde();
        bulk.CalcSoldeBanque();

        QCOMPARE(bulk.count(), plain.count());
        QCOMPARE(allRows(bulk), allRows(plain));
        QCOMPARE(bulk.TriListOperation, plain.TriListOperation);
        QCOMPARE(bulk.FieldSoldeBanque, plain.FieldSoldeBanque);
        QCOMPARE(bulk.bmodif, plain.bmodif);
        QCOMPARE(bulkSounds, plainSounds);
        // Requires that something was posted, so the comparison of last operations is not empty.
        QVERIFY(plainLast != 0);
        // Identities differ between the two accounts, so the last operation is compared by its row
        // and its cells.
        QCOMPARE(bulk.rowOfId(bulkLast), plain.rowOfId(plainLast));
        QCOMPARE(bulk.rowCells(bulk.rowOfId(bulkLast)), plain.rowCells(plain.rowOfId(plainLast)));
    }

    void postingNothingWritesNothing()
    {
        Account a;
        fillForPosting(a, 1, true);
        // With no automatic operations, postMonths must return 0, leave every row as it was, and
        // leave the modified flag that fillForPosting cleared unset.
        a.FieldOpAutoMois.clear();
        a.FieldOpAutoAnnee.clear();
        const QList<QStringList> before = allRows(a);
        QCOMPARE(posting::postMonths(a, posting::dueMonths(202201, QDate(2024, 3, 15)), {}), quint64(0));
        QCOMPARE(allRows(a), before);
        QVERIFY(!a.bmodif);
    }
};

// QTEST_GUILESS_MAIN runs the test functions under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestGrowthPaths)
#include "tst_growthpaths.moc"
