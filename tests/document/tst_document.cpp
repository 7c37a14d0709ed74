// The account document: writer layout, reader of every layout, refusals,
// round trips, window frames, closing steps and saving.

#include "document/account.h"
#include "document/amountcodec.h"
#include "document/mdocument.h"
#include "foundations/erreurs.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "document/documenttest.h"

#include <QBuffer>
#include <array>
#include <csignal>
#include <sys/resource.h>
#include <QTemporaryDir>
#include <QtTest>
#include <QDir>

namespace {

// Reads a fixture document from the test data directory set at build time. A missing file stops
// the whole run through qFatal instead of failing one test, because every caller needs the bytes
// to go on.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(QF_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

using documenttest::column;
using documenttest::op;

// An account from 0.00 with three swings of 9,000,000,000,000.00 on the
// first three days of `month` 2024: in, out, in, described as `names` says.
void seedSwings(Account &a, const char *month, const std::array<const char *, 3> &names)
{
    // seedNew starts from a fresh account, and the initial balance is then forced to 0.00 so the
    // swings alone make the balances. In date order they are 9,000,000,000,000.00, then 0.00, then
    // 9,000,000,000,000.00. Each stays within the range that other tests put at
    // ±9,999,999,999,999.99, while the sum of the two credits, 18e12, does not.
    a.seedNew();
    a.FieldSoldeInit = QStringLiteral("0.00");
    const QString big = QStringLiteral("9,000,000,000,000.00");
    // op takes day, month, year, description, debit and credit, so this row is a credit.
    // Dereferencing the make_unique result gives EcritOperation an lvalue that lives until the end
    // of the statement.
    a.EcritOperation(*std::make_unique<oLigne>(op("1", month, "2024", names[0], "", big)));
    // The middle swing is the debit, so the date-order balance falls back to 0.00 between the two
    // credits.
    a.EcritOperation(*std::make_unique<oLigne>(op("2", month, "2024", names[1], big, "")));
    a.EcritOperation(*std::make_unique<oLigne>(op("3", month, "2024", names[2], "", big)));
}

// A small account as the program makes it: operations over two days,
// automatic operations, budget lines.
void buildSample(Account &a)
{
    // In date order from 1000.00 the running balances are Café 996.80, Bakery 984.30, Rent 484.30
    // and Salary 2484.30. Only Bakery carries the X mark, so the bank balance is 1000.00 - 12.50 =
    // 987.50, the values writerLayout expects.
    a.seedNew();
    a.FieldSoldeInit = QStringLiteral("1000.00");
    // Bakery and Rent share 2 March, so their order within the day is kept by rank. The Café
    // operation, entered last but dated the 1st, still comes first in date order.
    a.EcritOperation(*std::make_unique<oLigne>(op("2", "3", "2024", "Bakery", "12.50", "", "X")));
    a.EcritOperation(*std::make_unique<oLigne>(op("2", "3", "2024", "Rent", "500.00", "")));
    a.EcritOperation(*std::make_unique<oLigne>(op("5", "3", "2024", "Salary", "", "2,000.00")));
    // A description beyond Latin-1, an accented letter and a music sign, checks that the writer
    // encodes UTF-8; writerLayout compares its exact bytes.
    a.EcritOperation(*std::make_unique<oLigne>(op("1", "3", "2024", "Caf\u00e9 \u266a", "3.20", "")));
    // Both balances are counted here, so the writer has running balances and a bank balance to put
    // in the document.
    a.CalcSolde();
    a.CalcSoldeBanque();
    // A monthly automatic operation of eight fields. writerLayout expects its empty credit written
    // as 0.00 and its last, empty field not written at all.
    a.FieldOpAutoMois << QStringList{" ", "01", "PR", "Loan", "House", "300.00", "", ""};
    // An annual automatic operation has nine fields. Its empty credit is written as 0.00 and the
    // rest as given, at index 17 of the written document.
    a.FieldOpAutoAnnee << QStringList{"\u266a", "10 J.....J.....", "CB", "Tax", "House", "120.00", "", "240.00", "0107"};
    // NbBudget gives the number of budget lines to write. ListeBudget holds them followed by an
    // empty entry, which is why later checks compare only its first NbBudget entries.
    a.NbBudget = 2;
    a.ListeBudget = QStringList{"Food\t100.00\t1,200.00", "House\t50.00\t600.00", ""};
    // The last month of automatic operations in the yyyymm form 202403 shows. It comes back at
    // index 56 of the written document.
    a.gDateAuto = 202403;
    // Frames as the companion windows store them (the reader raises smaller
    // sizes to the windows' minimums).
    a.wAutoMoisWidth = a.wAutoAnneeWidth = a.wDetailStatWidth = a.wBudgetWidth = 750;
    a.wDetailStatHeight = 300;
    a.wStatistiquesHeight = 700;
}

// Splits bytes into lines on LF and drops the one empty element a final line end leaves, so a
// 60-line document gives 60 entries. A second trailing LF would leave one empty entry in place.
QList<QByteArray> linesOf(const QByteArray &b)
{
    QList<QByteArray> l = b.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Where a document written back differs from the one it was read from,
// leaving aside comments and what the reader makes canonical: a mark "x"
// written "X", an amount written in file form, an impossible day lowered, the
// operations sorted by date with their running balances computed again, and
// the frames, statistics period and last automatic month corrected.
QString lineDifference(const QByteArray &read, const QByteArray &written)
{
    // CRLF is turned into LF before lone CR is. The other order would make each CRLF into two line
    // ends and double the line count.
    QByteArray lf = read;
    lf.replace("\r\n", "\n").replace('\r', '\n');
    QList<QByteArray> a = linesOf(lf), b = linesOf(written);
    while (!a.isEmpty() && a.last().trimmed().isEmpty())   // blank lines after the last
        a.removeLast();
    // A different number of lines means a count or a line moved somewhere, so the comparison stops
    // before pairing lines that no longer correspond.
    if (a.size() != b.size())
        return QStringLiteral("%1 lines, %2 written back").arg(a.size()).arg(b.size());
    // The operations, each in its canonical form, in any order.
    auto canonical = [](const QByteArray &line) {
        // Lines of fewer than nine TAB fields are not operation lines and are returned untouched.
        QList<QByteArray> f = line.split('\t');
        if (f.size() < 9)
            return line;
        // The reader writes a lowercase x mark as X, so both sides use X before comparing.
        if (f[0] == "x")
            f[0] = "X";
        // CorrectionDate lowers an impossible day as the reader does. A date that a byte change
        // made impossible then compares equal to its corrected form.
        f[1] = routines::CorrectionDate(QString::fromUtf8(f[1])).toUtf8();
        // Debit and credit become plain numbers with two decimals through Asc2Dble. A read form
        // and the written file form of the same amount then compare equal.
        for (int k : {5, 6})
            f[k] = QByteArray::number(routines::Asc2Dble(QString::fromUtf8(f[k])), 'f', 2);
        // The running balance is cleared because the reader counts it again in date order, so the
        // stored value need not survive.
        f[7].clear();
        return f.join('\t');
    };
    // The operation count comes from the written document's fourth line (index 3), which the
    // writer fills with the number of rows it wrote.
    const int n = b.value(3).split('\t').first().toInt();
    QList<QByteArray> x, y;
    // Operation lines sit at indices 4 to 3 + n in both documents.
    for (int i = 4; i < 4 + n && i < a.size(); ++i) {
        x << canonical(a[i]);
        y << canonical(b[i]);
    }
    // Both sides are sorted because the reader orders operations by date and rank. A changed date
    // may move a line without the account differing.
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    if (x != y)
        return QStringLiteral("operations read as \"%1\", written back as \"%2\"")
            .arg(QString::fromUtf8(x.join('|')), QString::fromUtf8(y.join('|')));
    // The remaining lines are paired by index. Identical pairs, and the operation block already
    // compared, are passed over.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i] || (i >= 4 && i < 4 + n))
            continue;
        const QList<QByteArray> x = a[i].split('\t'), y = b[i].split('\t');
        // The comment is taken from the written line. Its comments are the writer's own, so they
        // name the value even when the changed byte fell inside the read line's comment.
        const QByteArray comment = y.value(1);
        // Frames, the statistics period, column widths and the last automatic month are values the
        // reader may correct, so a difference on those lines is accepted.
        const bool corrected = comment.contains("window") || comment.contains("statistics") || comment.contains("columns width")
                               || comment.contains("automatic operations were written");
        // Every version from -381 to -599 is read as the current layout.
        const bool currentLayout = i == 0 && x[0].toInt() <= -381 && x[0].toInt() >= -599;
        bool same;
        bool okX = false, okY = false;
        // A value line also matches when both first fields parse to the same double, as "1000.0"
        // and "1000.00" do.
        const bool sameNumber = x[0].toDouble(&okX) == y[0].toDouble(&okY) && okX && okY;
        // Lines of two fields or fewer are value lines: only the first field, the value, is
        // compared.
        if (y.size() <= 2)              // a value line: its comment aside
            same = x[0] == y[0] || sameNumber || corrected || currentLayout;
        else if (y.size() >= 9)         // an automatic operation
            same = canonical(a[i]) == canonical(b[i]) && x.value(7) == y.value(7);
        else                            // a budget line: its comment aside
            same = x.mid(0, 3) == y.mid(0, 3);
        if (!same)
            return QStringLiteral("line %1 read as \"%2\", written back as \"%3\"")
                .arg(i)
                .arg(QString::fromUtf8(a[i]), QString::fromUtf8(b[i]));
    }
    // An empty string means no difference was found.
    return QString();
}

// A document built line by line for a version, to check the gates.
// How a document is taken: read exactly, read but damaged (what it holds,
// never to be attached to its file), or refused whole.
enum Outcome { Exact, Damaged, Refused };

// A synthetic document for doc(). Each field holds the text of one line or group, and the defaults
// give a well-formed version -500 document holding only what a test sets.
struct Doc {
    // Negative values are versioned layouts. A positive value makes doc() write the unversioned
    // layout, whose first line is the operation count.
    qint64 v = -500;
    QStringList ops;
    QString opCount;        // empty: the number of ops
    QString monthlyCount = QStringLiteral("0");
    QStringList monthly;
    QString annualCount = QStringLiteral("0");
    QStringList annual;
    QStringList frames;     // empty: "100" for every frame row of the version
    QString lastMonth = QStringLiteral("202403");
    QString budgetCount = QStringLiteral("0");
    QStringList budget;
};
QByteArray doc(const Doc &d)
{
    QStringList l;
    // An explicit opCount lets a test announce more or fewer operations than it writes, which
    // versionGates expects to read as damage.
    const QString count = d.opCount.isEmpty() ? QString::number(d.ops.size()) : d.opCount;
    // Header for versioned layouts: the version, then a sort-state line from -350 on, a
    // column-widths line from -180 on, then the count. For example, -500 gets all four lines with
    // the count at index 3, and -223 gets three lines with the count at index 2.
    if (d.v < 0) {
        l << QString::number(d.v) + "\t";
        if (d.v <= -350)
            l << "1.00\t";
        if (d.v <= -180)
            l << "2%,10%,8%,1*,10%,10%,10%,10%,0\t";
        l << count + "\t";
    } else {
        // The unversioned layout starts directly with the count, with no TAB after it.
        l << count;
    }
    l << d.ops;
    // Six value lines follow the operations: initial balance 0, bank balance 0, the entry fields
    // 1, 1 and 2024 (the entry day first), and cheque number 1. balanceLines relies on this order.
    l << "0\t" << "0\t" << "1\t" << "1\t" << "2024\t" << "1\t";
    // Each automatic-operation group is its count line followed by its lines. The counts are kept
    // as texts so a test can write one that disagrees with the lines.
    l << d.monthlyCount + "\t" << d.monthly << d.annualCount + "\t" << d.annual;
    // Six statistics lines, each 0.
    for (int i = 0; i < 6; ++i)
        l << "0\t";
    // The frame row count follows the layout: 32 below -380, 28 from -371 to -380, and 10 from
    // -370 up. So -500 gets 32, -375 gets 28 and -200 gets 10, the same counts olderLayouts
    // expects from its fixtures.
    if (d.frames.isEmpty()) {
        const int frames = d.v < -380 ? 32 : (d.v < -370 ? 28 : 10);
        for (int i = 0; i < frames; ++i)
            l << "100\t";
    } else {
        // Explicit frames replace the per-version count, so a test can write too few of them.
        for (const QString &f : d.frames)
            l << f + "\t";
    }
    // The last automatic month comes next, then from -290 on the budget count and its lines. Older
    // layouts end at the month.
    l << d.lastMonth + "\t";
    if (d.v <= -290)
        l << d.budgetCount + "\t" << d.budget;
    // Lines are joined with LF, end with one, and are encoded as UTF-8.
    return (l.join('\n') + '\n').toUtf8();
}
// Shorthand for a default document of version v holding the given operation lines.
QByteArray doc(qint64 v, const QStringList &ops)
{
    Doc d;
    d.v = v;
    d.ops = ops;
    return doc(d);
}

} // namespace

// Each _data slot fills QTest rows, and the slot of the same name runs once per row, reading and
// writing documents through Account.
class TestDocument : public QObject {
    Q_OBJECT
private slots:
    // The expected texts assume en_US grouping and decimal point (1,234.50), so that locale is the
    // default before the first test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        documenttest::resetState();
        // The category list ends with an empty entry, and NbCategories counts the four named ones.
        // olderLayouts and annualLayoutGate expect short categories of older documents to come out
        // as these names.
        routines::ListeCategories = QStringList{"Cash", "Car", "House", "Food", ""};
        routines::NbCategories = 4;
    }
    // Some tests switch to French, German or other locales. cleanup runs after each test, passed
    // or not, and puts en_US back so the next test does not inherit the change.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // ---- writer -----------------------------------------------------------

    void writerLayout()
    {
        Account a;
        buildSample(a);
        const QList<QByteArray> l = linesOf(a.documentBytes(1, a.count()));
        // An empty document has 52 lines (see writerValueRules). The sample adds 4 operations, 1
        // monthly and 1 annual automatic operation and 2 budget lines, giving 60.
        QCOMPARE(l.size(), 52 + 4 + 1 + 1 + 2);
        // The version and sort-state lines put a TAB and a space before their comment; most value
        // lines further down use a TAB alone.
        QCOMPARE(l[0], QByteArray("-500\t // version number"));
        QCOMPARE(l[1], QByteArray("1.00\t // direction of sorting (1 from oldest to newest, -1 from newest to oldest, 2 or -2 other sorts)"));
        // Operations take indices 4 to 7 in date order. Café, dated the 1st, comes first although
        // it was entered last.
        QCOMPARE(l[3], QByteArray("4\t // number of operations: number of lines"));
        // The description bytes are UTF-8. The debit is written without grouping, the empty credit
        // as 0.00, the running balance as 1000.00 - 3.20 = 996.80, and then rank 1.
        QCOMPARE(l[4], QByteArray(" \t01/03/2024\tCB\tCaf\xc3\xa9 \xe2\x99\xaa\tFood\t3.20\t0.00\t996.80\t1\t"));
        // Bakery's balance is 996.80 - 12.50 = 984.30, and its X mark is written as given.
        QCOMPARE(l[5], QByteArray("X\t02/03/2024\tCB\tBakery\tFood\t12.50\t0.00\t984.30\t1\t"));
        // After Rent's 500.00 brings the balance to 484.30, Salary adds 2,000.00, written without
        // grouping as 2000.00, giving 2484.30.
        QCOMPARE(l[7], QByteArray(" \t05/03/2024\tCB\tSalary\tFood\t0.00\t2000.00\t2484.30\t1\t"));
        // Value lines follow the operations, starting with the initial balance at index 8.
        QCOMPARE(l[8], QByteArray("1000.00\t// Initial balance"));
        // Only the X-marked Bakery counts toward the bank balance: 1000.00 - 12.50 = 987.50.
        QCOMPARE(l[9], QByteArray("987.50\t// bank balance"));
        // The cheque number is written padded to seven digits, as writerValueRules shows.
        QCOMPARE(l[13], QByteArray("0123456\t// next cheque number"));
        // The monthly operation sits at index 15, after its count at 14. The empty credit is
        // written as 0.00 and the eighth, empty field not at all.
        QCOMPARE(l[15], QByteArray(" \t01\tPR\tLoan\tHouse\t300.00\t0.00\t"));
        // The annual operation sits at index 17, after its count at 16, with all nine fields and
        // its empty credit as 0.00.
        QCOMPARE(l[17], QByteArray("\xe2\x99\xaa\t10 J.....J.....\tCB\tTax\tHouse\t120.00\t0.00\t240.00\t0107\t"));
        // Frame lines start at index 24, after six statistics lines at 18 to 23. These two frames,
        // which the sample does not set, are written as 50.
        QCOMPARE(l[32], QByteArray("50\t// horizontal position of the window for entering monthly  operations"));
        QCOMPARE(l[33], QByteArray("50\t// horizontal position of the window for entering monthly  operations"));
        // After 32 frame lines (24 to 55) come the last automatic month at 56, the budget count at
        // 57 and its two lines at 58 and 59.
        QCOMPARE(l[56], QByteArray("202403\t// last month where automatic operations were written"));
        QCOMPARE(l[57], QByteArray("2\t// number of lines for budget"));
        QCOMPARE(l[59], QByteArray("House\t50.00\t600.00\t// one line of budget"));
        // The writer ends lines with LF alone, never CR.
        QVERIFY(!a.documentBytes(1, a.count()).contains('\r'));
    }

    // Each row gives a cheque number, a sort state and a last month, with the first field the
    // writer must put on the cheque, sort-state and last-month lines.
    void writerValueRules_data()
    {
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<qint64>("state");
        QTest::addColumn<qint64>("lastMonth");
        QTest::addColumn<QByteArray>("chequeLine");
        QTest::addColumn<QByteArray>("stateLine");
        QTest::addColumn<QByteArray>("monthLine");
        QTest::newRow("usual") << "123456" << qint64(1) << qint64(202403) << QByteArray("0123456") << QByteArray("1.00")
                               << QByteArray("202403");
        // An empty cheque number is written as seven zeros, and a last month of 0 is written as
        // 202403.
        QTest::newRow("empty cheque, -4, no month") << "" << qint64(-4) << qint64(0) << QByteArray("0000000")
                                                    << QByteArray("-4.00") << QByteArray("202403");
        // A cheque number longer than seven digits is written whole, and the five-digit last month
        // 20243 is written as 202403.
        QTest::newRow("long cheque, five digits") << "123456789" << qint64(-1) << qint64(20243)
                                                  << QByteArray("123456789") << QByteArray("-1.00") << QByteArray("202403");
    }
    void writerValueRules()
    {
        QFETCH(QString, cheque);
        QFETCH(qint64, state);
        QFETCH(qint64, lastMonth);
        Account a;
        a.numerocheque = cheque;
        a.TriListOperation = state;
        a.gDateAuto = lastMonth;
        // The range 1 to 0 selects no operations, so only the 52 fixed lines are written. The sort
        // state is at index 1, the cheque number at 9, the statistics start day at 12, the last
        // month at 50 and the budget count at 51.
        const QList<QByteArray> l = linesOf(a.documentBytes(1, 0));
        QCOMPARE(l.size(), 52);
        QTEST(l[9].split('\t').first(), "chequeLine");
        QTEST(l[1].split('\t').first(), "stateLine");
        QTEST(l[50].split('\t').first(), "monthLine");
        QCOMPARE(l[51], QByteArray("0\t// number of lines for budget"));
        // A fresh account's statistics start day is empty, so its line holds only the TAB and the
        // comment.
        QCOMPARE(l[12], QByteArray("\t// start day for statistics"));
    }

    // A TAB, LF or CR would split a field or a line, so the writer turns each into a space in
    // descriptions, automatic operations and the entry day. The result is 54 lines: 52 + 1
    // operation + 1 monthly operation.
    void tabsAndLineEndsInCellsBecomeSpaces()
    {
        Account a;
        a.TriListOperation = 1;
        a.EcritOperation(*std::make_unique<oLigne>(op("1", "3", "2024", "a\tb\nc\rd", "1.00", "")));
        a.joursaisie = QStringLiteral("1\n2");
        a.FieldOpAutoMois << QStringList{" ", "01", "P\tR", "x", "y", "", "", ""};
        const QByteArray bytes = a.documentBytes(1, 1);
        QCOMPARE(linesOf(bytes).size(), 52 + 1 + 1);
        // "a\tb\nc\rd" is written as "a b c d", followed by its TAB and category.
        QVERIFY(bytes.contains("a b c d\tFood"));
        Account b;
        QVERIFY(b.LectureBytes(bytes).accepted);
        QCOMPARE(b.cell(0, 3), QStringLiteral("a b c d"));
        QCOMPARE(b.FieldOpAutoMois[0][2], QStringLiteral("P R"));
        QCOMPARE(b.joursaisie, QStringLiteral("1 2"));
    }

    void exportedSelectionStartsAtItsEarliestRow_data()
    {
        QTest::addColumn<bool>("newestFirst");
        QTest::newRow("oldest first") << false;
        QTest::newRow("newest first") << true;
    }
    // Rows 2 and 3 (1-based) are Bakery and Rent in both list orders, because the two share 2
    // March between Café and Salary.
    void exportedSelectionStartsAtItsEarliestRow()
    {
        QFETCH(bool, newestFirst);
        Account a;
        buildSample(a);   // balances 996.80, 984.30, 484.30, 2484.30 oldest first
        if (newestFirst)
            a.TriParDateDown();
        // bmodif is set by hand so the checks below show that writing and exporting leave it as it
        // is.
        a.bmodif = true;
        // The two middle operations (02/03), as a range and as a selection.
        const QList<QByteArray> range = linesOf(a.documentBytes(2, 3));
        QCOMPARE(range[3], QByteArray("2\t // number of operations: number of lines"));
        // The part starts from the balance before its earliest operation, Café's 996.80, not the
        // account's 1000.00. Its bank balance is 0.00.
        QCOMPARE(range[6], QByteArray("996.80\t// Initial balance"));
        QCOMPARE(range[7], QByteArray("0.00\t// bank balance"));
        // The selection form takes 0-based row indices, here 1 and 2, which are the same two
        // operations, and gives the same starting balance.
        const QList<QByteArray> sel = linesOf(a.documentBytes(2, -2, false, {1, 2}));
        QCOMPARE(sel[6], QByteArray("996.80\t// Initial balance"));
        // A part that holds the earliest operation starts from the initial balance.
        const int earliest = newestFirst ? 3 : 0;
        const QList<QByteArray> head = linesOf(a.documentBytes(1, -1, false, {earliest}));
        QCOMPARE(head[5], QByteArray("1000.00\t// Initial balance"));
        // Writing or exporting does not touch the modified flag.
        QVERIFY(a.bmodif);
        QTemporaryDir dir;
        // exportToFile writes the same part into the temporary directory. It must succeed and
        // still leave bmodif set.
        QVERIFY(a.exportToFile(dir.filePath("part.qxv"), 2, 3));
        QVERIFY(a.bmodif);
    }

    void amountsBeyondWholeCentsAreWrittenAsHeld()
    {
        // An operation or automatic operation whose amount whole cents cannot
        // hold is written as it stands, not as a silent 0.00.
        const QString huge = routines::Asc2Util(QStringLiteral("1e20"));
        // The 1e20 amount goes into an operation debit, a monthly debit and an annual credit. Each
        // must be written and read back as the same text.
        Account a;
        a.EcritOperation(*std::make_unique<oLigne>(op("5", "3", "2024", "Odd", huge, "")));
        a.EcritOperation(*std::make_unique<oLigne>(op("6", "3", "2024", "Zero written", "0.00", "")));
        a.FieldOpAutoMois << QStringList{" ", "01", "PR", "Loan", "House", huge, "", ""};
        a.FieldOpAutoAnnee << QStringList{"", "02 J..........", "PR", "Tax", "House", "", huge, "", "01"};
        Account b;
        QVERIFY(b.LectureBytes(a.documentBytes(1, a.count())).accepted);
        QCOMPARE(b.cell(0, 5), huge);
        // Row 1 is the 6 March operation whose debit was typed as 0.00; the reader shows a written
        // zero as an empty cell.
        QVERIFY(b.cell(1, 5).isEmpty());   // a written zero reads back as no amount
        QCOMPARE(b.FieldOpAutoMois.value(0).value(5), huge);
        QCOMPARE(b.FieldOpAutoAnnee.value(0).value(6), huge);
    }

    void balancesBeyondTheRangeAreDamage()
    {
        // No door lets such balances in. Set by hand, they are written as
        // held, and the document reads as damaged, without them.
        Account a;
        // Both fields are set directly, bypassing every check that would refuse them. In an
        // account with no operations, indices 4 and 5 are the initial and bank balance lines.
        a.FieldSoldeInit = routines::Asc2UtilSple(QStringLiteral("12345678901234567.00"));
        a.FieldSoldeBanque = routines::Asc2Util(QStringLiteral("-98765432109876543.00"));
        const QList<QByteArray> l = linesOf(a.documentBytes(1, 0));
        // The initial balance is written in its file form through Util2File, with its leading
        // sixteen digits intact.
        QCOMPARE(QString::fromUtf8(l[4].split('\t').first()), routines::Util2File(a.FieldSoldeInit));
        QVERIFY(l[4].startsWith("1234567890123456"));
        QVERIFY(l[5].startsWith("-9876543210987654"));
        Account b;
        // The reader accepts the document, marks it damaged, and sets both balances to 0.00
        // instead of taking them.
        const LectureResult r = b.LectureBytes(a.documentBytes(1, 0));
        QVERIFY(r.accepted);
        QVERIFY(r.damaged);
        QCOMPARE(b.FieldSoldeInit, QStringLiteral("0.00"));
        QCOMPARE(b.FieldSoldeBanque, QStringLiteral("0.00"));
    }

    // The initial balance line, typed or the running balance before an
    // exported part of the account, reads back as written: within the range,
    // attached, every running balance the exact sum of the initial balance
    // and the rows up to it; beyond it (the sum of the rows, or the line
    // itself), as damage.
    void balancesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("typedInitial");   // empty: the sample's
        QTest::addColumn<int>("credits");            // operations before the part, of `credit` each
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QByteArray>("initialLine");  // empty: not compared
        QTest::addColumn<bool>("attached");
        // The sample's balances run from the initial balance -515.70 to +1,484.30.
        QTest::newRow("typed, grouped") << "-1,234,567.5" << 0 << "" << QByteArray("-1234567.50") << true;
        // The running balances count the cents the balance is written with.
        QTest::newRow("typed, a half cent") << "1.005" << 0 << "" << QByteArray("1.01") << true;
        // The sample's highest balance is the initial one plus 1,484.30. Here 9,999,999,998,515.69
        // + 1,484.30 = 9,999,999,999,999.99, the top of the range, so the document stays attached.
        QTest::newRow("typed, the last balance at the end of the range")
            << "9999999998515.69" << 0 << "" << QByteArray("9999999998515.69") << true;
        // One cent more makes the last balance 10,000,000,000,000.00, past the range, so the
        // document reads as damaged.
        QTest::newRow("typed, a balance one cent past it")
            << "9999999998515.70" << 0 << "" << QByteArray("9999999998515.70") << false;
        // The lowest balance is the initial one minus 515.70, after Rent: -9,999,999,999,484.29 -
        // 515.70 = -9,999,999,999,999.99, the bottom of the range.
        QTest::newRow("typed, the lowest balance at the end of the range")
            << "-9999999999484.29" << 0 << "" << QByteArray("-9999999999484.29") << true;
        // A 17-digit balance is written as a double holds it, ending in 8, and is beyond the
        // range.
        QTest::newRow("typed, 17 digits") << "12345678901234567" << 0 << "" << QByteArray("12345678901234568.00")
                                          << false;
        // 9,000,000,000,000,002 is written exactly and is beyond the range as well.
        QTest::newRow("typed, 9e15 + 2") << "9000000000000002" << 0 << "" << QByteArray("9000000000000002.00")
                                         << false;
        // Where the written form is not compared, only the damage is checked: the value is beyond
        // the range in any form.
        QTest::newRow("typed, just below 9e15") << "8999999999999999.99" << 0 << "" << QByteArray() << false;
        QTest::newRow("typed, 23 digits") << "99999999999999999999999" << 0 << "" << QByteArray() << false;
        // The sum before the sample's last operation: 484.30 and the credits.
        QTest::newRow("exported part, its last balance at the end of the range")
            << "" << 1 << "9,999,999,997,515.69" << QByteArray("9999999997999.99") << true;
        // Two credits of 9,999,999,999,999.99 give 19,999,999,999,999.98 + 484.30 =
        // 20,000,000,000,484.28 as the starting balance: 14 integer digits, beyond the range.
        QTest::newRow("exported part, a 14-digit sum")
            << "" << 2 << "9,999,999,999,999.99" << QByteArray("20000000000484.28") << false;
        // 901 credits give 9,009,999,999,999,990.99 + 484.30 = 9,010,000,000,000,475.29, still
        // written to the cent.
        QTest::newRow("exported part, past 9e15")
            << "" << 901 << "9,999,999,999,999.99" << QByteArray("9010000000000475.29") << false;
        // 899 credits give 8,989,999,999,999,991.01 + 484.30 = 8,990,000,000,000,475.31.
        QTest::newRow("exported part, just below 9e15")
            << "" << 899 << "9,999,999,999,999.99" << QByteArray("8990000000000475.31") << false;
    }
    void balancesReadBackAsWritten()
    {
        QFETCH(QString, typedInitial);
        QFETCH(int, credits);
        QFETCH(QString, credit);
        QFETCH(QByteArray, initialLine);
        QFETCH(bool, attached);
        Account a;
        buildSample(a);
        // The credits are dated 1 January, before all of the sample's March operations, so they
        // raise every balance the part can start from.
        for (int i = 0; i < credits; ++i)
            a.EcritOperation(*std::make_unique<oLigne>(op("1", "1", "2024", "Big", "", credit)));
        // A typed initial balance replaces the sample's 1000.00 before the balances are counted
        // again.
        if (!typedInitial.isEmpty())
            a.FieldSoldeInit = typedInitial;
        a.CalcSolde();
        a.CalcSoldeBanque();
        // The whole account, or its last operation alone (after the credits).
        const bool part = credits > 0;
        // With credits, only the last row (Salary) is written, so its initial balance line carries
        // the sum of everything before it. Without credits the whole account is written.
        const QByteArray written = part ? a.documentBytes(a.count(), a.count()) : a.documentBytes(1, a.count());
        const QList<QByteArray> l = linesOf(written);
        // The initial balance line follows the operations: index 5 for a one-row part, 4 + count
        // (8 for the sample) for the whole account.
        const int at = 4 + (part ? 1 : a.count());
        QVERIFY(l[at].endsWith("// Initial balance"));
        if (!initialLine.isEmpty())
            QCOMPARE(l[at].split('\t').first(), initialLine);
        Account b;
        const LectureResult r = b.LectureBytes(written);
        QVERIFY(r.accepted);
        // damaged must be the exact opposite of attached: a document within the range is not
        // damaged, and one past it is.
        QCOMPARE(r.damaged, !attached);
        if (!attached)
            return;
        QCOMPARE(b.FieldSoldeInit, QString::fromLatin1(initialLine));   // the simple form of en_US
        // Every running balance is the exact sum, counted here on the digits.
        auto cents = [](const QString &shown) {
            qint64 c = 0;
            for (const QChar ch : shown)
                if (ch.isDigit())
                    c = c * 10 + ch.digitValue();
            return shown.startsWith(QLatin1Char('-')) ? -c : c;
        };
        // The check sum starts from the initial line's cents and adds credit minus debit per row.
        // Each balance is thus checked exactly in integers, independently of the account's own
        // arithmetic.
        qint64 sum = cents(QString::fromLatin1(initialLine));
        for (int row = 0; row < b.count(); ++row) {
            sum += cents(b.cell(row, 6)) - cents(b.cell(row, 5));
            QCOMPARE(cents(b.cell(row, 7)), sum);
        }
        // The whole account must read back the writer's balances, and a part's single row must
        // show the balance of the row it came from.
        if (!part)
            QCOMPARE(column(b, 7), column(a, 7));
        else
            QCOMPARE(b.cell(0, 7), a.cell(a.count() - 1, 7));
        // Written again, the same lines.
        QCOMPARE(b.documentBytes(1, b.count()).split('\n').mid(at, 2), written.split('\n').mid(at, 2));
    }

    // Sorted by another column, the running balances run in the list's
    // order and may pass the range there, though in date order they stay
    // within it: what is saved so reads back attached, its balances counted
    // again in date order.
    void sortedListReadsBackAttached()
    {
        Account a;
        seedSwings(a, "3", {"A", "C", "B"});
        // Sorted by description, the rows run A (+9e12), B (+9e12), C (-9e12). The list-order sum
        // at row 1 is 18e12, past the range, though no date-order balance is.
        a.headerPressed(3, true);   // by description: A, B, C
        a.CalcSolde();
        a.CalcSoldeBanque();
        QCOMPARE(a.cell(1, 7), QStringLiteral("18,000,000,000,000.00"));
        // The written running balances include the list-order 18000000000000.00, which the
        // replacement below depends on.
        const QByteArray written = a.documentBytes(1, a.count());

        Account b;
        const LectureResult r = b.LectureBytes(written);
        QVERIFY(r.accepted);
        QVERIFY(!r.damaged);
        // Read back, the rows come in date order A, C, B, and their balances are counted again in
        // that order: 9e12, 0.00, 9e12. All are within the range, so the document is not damaged.
        QCOMPARE(column(b, 3), QStringList({"A", "C", "B"}));
        QCOMPARE(column(b, 7), QStringList({"9,000,000,000,000.00", "0.00", "9,000,000,000,000.00"}));

        // A stored running balance longer than any sum is still damage.
        QByteArray longer = written;
        // The stored 18000000000000.00 is turned into an 18-digit value, longer than any sum of
        // rows could be.
        longer.replace("18000000000000.00", "123456789012345678.00");
        QVERIFY(longer != written);
        Account c;
        // That stays damage even though running balances are counted again on reading.
        QVERIFY(c.LectureBytes(longer).damaged);
    }

    // A door refuses what would take a balance out of the range; an account
    // already beyond it (a damaged document's, read for what it holds) takes
    // any change, so that it can be mended.
    void changesBeyondTheRange_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("refused");   // a credit of 0.01 more, a debit deleted, the initial balance raised
        // Initial 9,999,999,997,999.99, then -1.00 and +2,001.00: the balances run
        // 9,999,999,997,998.99 and 9,999,999,999,999.99, the top of the range. Every change that
        // raises them is refused.
        QTest::newRow("at the end of the range") << "9,999,999,997,999.99" << true;
        // One cent higher, the last balance is 10,000,000,000,000.00, already beyond the range, so
        // each door takes the change.
        QTest::newRow("already beyond it") << "9,999,999,998,000.00" << false;
    }
    void changesBeyondTheRange()
    {
        QFETCH(QString, initial);
        QFETCH(bool, refused);
        Account a;
        a.seedNew();
        a.FieldSoldeInit = initial;
        a.EcritOperation(*std::make_unique<oLigne>(op("1", "3", "2024", "Spent", "1.00", "")));
        a.EcritOperation(*std::make_unique<oLigne>(op("2", "3", "2024", "Gift", "", "2,001.00")));
        a.CalcSolde();
        // balancesInRange is true exactly in the row where changes are refused, so the same column
        // serves for both checks.
        QCOMPARE(a.balancesInRange(), refused);
        // A credit of 0.01 on 3 March would lift the last balance one cent past the top.
        const std::vector<oLigne> more{op("3", "3", "2024", "More", "", "0.01")};
        QCOMPARE(a.changeLeavesRange(more), refused);
        // Removing row 0, the 1.00 debit, lifts the later balance by 1.00.
        QCOMPARE(a.removalLeavesRange({0}), refused);
        // Raising the initial balance to 9,999,999,998,001.00 adds 1.01 to every balance, so the
        // last becomes 10,000,000,000,001.00.
        QCOMPARE(a.initialLeavesRange(QStringLiteral("9,999,999,998,001.00")), refused);
        // Taking out the row that brings the balances back is always taken.
        QVERIFY(!a.removalLeavesRange({1}));
    }

    // A selection leaves rows out: its running balances are other sums than
    // the account's, and may leave the range where the account's do not.
    // Such a part is not exported; written all the same, it reads as damage.
    void exportedSelectionStaysInTheRange()
    {
        Account a;
        seedSwings(a, "1", {"In", "Out", "In"});
        a.CalcSolde();
        a.CalcSoldeBanque();
        // In date order the balances are 9e12, 0.00 and 9e12, all in range.
        QVERIFY(a.balancesInRange());
        // partStaysInRange(1, 3) takes the whole account as a range of rows, with the same sums.
        QVERIFY(a.partStaysInRange(1, 3));
        QVERIFY(a.partStaysInRange(2, -2, {1, 2}));   // from 9,000,000,000,000.00: 0, then back
        QVERIFY(!a.partStaysInRange(1, -2, {0, 2}));  // 0, 9e12, 18e12
        Account b;
        // The selection of rows 0 and 2 is written all the same, and its 18e12 balance reads as
        // damage.
        const LectureResult r = b.LectureBytes(a.documentBytes(1, -2, false, {0, 2}));
        QVERIFY(r.accepted);
        QVERIFY(r.damaged);

        // Sorted by description (In, In, Out) the list's own sums pass the
        // range; the part of the second credit and the debit still starts
        // from its balance in date order, 9,000,000,000,000.00.
        a.headerPressed(3, true);
        a.CalcSolde();   // the list's own running sums: 9e12, 18e12, 9e12
        QCOMPARE(a.cell(2, 3), QStringLiteral("Out"));
        // Indices 1 and 2 now hold the 3 January credit and the 2 January debit. The part starts
        // from the date-order balance before the debit, 9e12, then goes to 0.00 and back to 9e12,
        // so it stays within the range.
        QVERIFY(a.partStaysInRange(2, -2, {1, 2}));
        Account c;
        const LectureResult part = c.LectureBytes(a.documentBytes(2, -2, false, {1, 2}));
        QVERIFY(part.accepted);
        QVERIFY(!part.damaged);
        QCOMPARE(c.count(), 2);
        // The part's initial balance line holds 9000000000000.00, the date-order balance before
        // its earliest row.
        QCOMPARE(c.FieldSoldeInit, QStringLiteral("9000000000000.00"));
        QVERIFY(c.balancesInRange());
    }

    // Amounts beyond what whole cents hold are refused where they enter; the
    // largest that is taken sums without ever wrapping round.
    void amountsAreLimitedAndSumsNeverWrap_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("largest") << "9999999999999.99" << true;
        QTest::newRow("largest, grouped") << "9,999,999,999,999.99" << true;
        // Leading zeros do not count toward the digits, so 12.50 is taken.
        QTest::newRow("leading zeros") << "00000000000000012.50" << true;
        // Fourteen integer digits are one more than the largest amount allows, so CheckFloat
        // refuses the value.
        QTest::newRow("one digit more") << "10000000000000" << false;
        QTest::newRow("far beyond") << "-100000000000000000000" << false;
    }
    void amountsAreLimitedAndSumsNeverWrap()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QString text = typed;
        // CheckFloat is the check where an amount enters, and its verdict must match taken.
        QCOMPARE(routines::CheckFloat(text), taken);

        // The same amount in a document: read, or the document recovered as
        // damaged without it.
        const QString op = QStringLiteral("X\t01/03/2024\tCB\td\tFood\t%1\t\t\t1\t").arg(routines::Util2File(typed));
        Account a;
        const LectureResult r = a.LectureBytes(doc(-500, {op}));
        QVERIFY(r.accepted);
        // An amount CheckFloat refuses makes the document damaged. The row is still read, with an
        // empty debit.
        QCOMPARE(r.damaged, !taken);
        QCOMPARE(a.count(), 1);
        if (!taken)
            QVERIFY(a.cell(0, 5).isEmpty());
    }

    // A sort state is read within a range that a save and a reopen keep as it is.
    void sortStateIsStableFromSaveToSave_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("just above 2^62") << QByteArray("4611686018427387905.00");
        QTest::newRow("near the top") << QByteArray("9223372036854775807.00");
        QTest::newRow("far below") << QByteArray("-99999999999999999999.00");
        QTest::newRow("a header's doubling") << QByteArray("-64.00");
    }
    void sortStateIsStableFromSaveToSave()
    {
        QFETCH(QByteArray, stored);
        const QString op = QStringLiteral("X\t01/03/2024\tCB\td\tFood\t1.00\t\t\t1\t");
        QByteArray bytes = doc(-500, {op});
        // In a -500 document the sort state is "1.00\t" on a line of its own. The replacement puts
        // the stored value there, and the next check confirms it happened.
        bytes.replace("\n1.00\t\n", "\n" + stored + "\t\n");
        QVERIFY(bytes.contains(stored));
        Account a;
        QVERIFY(a.LectureBytes(bytes).accepted);
        // Whatever is stored, the state read must lie within ±2^62. Writing and reading it again
        // three times must give the same value each time.
        const qint64 first = a.TriListOperation;
        QVERIFY(first >= -(qint64(1) << 62) && first <= (qint64(1) << 62));
        for (int round = 0; round < 3; ++round) {
            Account b;
            QVERIFY(b.LectureBytes(a.documentBytes(1, a.count())).accepted);
            QCOMPARE(b.TriListOperation, first);
        }
    }

    void runningBalanceNeverWraps()
    {
        // A hundred thousand of the largest debits: the balance stays negative.
        QStringList ops;
        // Each debit is 999,999,999,999,999 cents. A hundred thousand of them total about 1e20
        // cents, past the largest 64-bit integer (about 9.2e18), so a sum that wrapped would turn
        // positive.
        for (int i = 0; i < 100000; ++i)
            ops << QStringLiteral("X\t01/03/2024\tCB\td\tFood\t9999999999999.99\t\t\t1\t");
        Account a;
        QVERIFY(a.LectureBytes(doc(-500, ops)).accepted);
        QVERIFY(a.cell(a.count() - 1, 7).startsWith(QLatin1Char('-')));
        // Every row is marked X, so the bank balance sums the same debits and must stay negative
        // too.
        a.CalcSoldeBanque();
        QVERIFY(a.FieldSoldeBanque.startsWith(QLatin1Char('-')));
    }

    void shortBudgetLinesDoNotGrowFromSaveToSave()
    {
        Account a;
        // NbBudget 3 covers the three lines; the fourth, empty entry ends the list.
        a.NbBudget = 3;
        a.ListeBudget = QStringList{"Food", "Car\t10.00", "House\t1.00\t12.00", ""};
        QByteArray bytes = a.documentBytes(1, 0);
        for (int round = 0; round < 3; ++round) {
            Account b;
            QVERIFY(b.LectureBytes(bytes).accepted);
            // Each budget line is read with three fields, missing ones left empty, so "Food"
            // becomes "Food\t\t". Saved and read again, it keeps exactly three, round after round.
            QCOMPARE(b.ListeBudget.mid(0, 3), (QStringList{"Food\t\t", "Car\t10.00\t", "House\t1.00\t12.00"}));
            bytes = b.documentBytes(1, 0);
        }
        // The last budget line is written with its three fields, a TAB and the comment.
        QVERIFY(bytes.endsWith("House\t1.00\t12.00\t// one line of budget\n"));
    }

    void saveIsAtomic()
    {
        QTemporaryDir dir;
        Account a;
        buildSample(a);
        a.bmodif = true;
        const QString path = dir.filePath(QStringLiteral("Home.qxv"));
        // A successful save writes the document and clears the modified flag.
        QVERIFY(a.saveToFile(path));
        QVERIFY(!a.bmodif);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file holds exactly the bytes documentBytes gives for the whole account.
        QCOMPARE(f.readAll(), a.documentBytes(1, a.count()));
        f.close();
        // A failing save changes nothing.
        a.bmodif = true;
        // A save into a directory that does not exist fails, and the flag stays set.
        QVERIFY(!a.saveToFile(dir.filePath(QStringLiteral("missing/dir/x.qxv"))));
        QVERIFY(a.bmodif);
        // The directory is made read-only for its owner, so no new file can be created in it.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool writable = QFileInfo(dir.path()).isWritable() && QFile(dir.filePath("probe")).open(QIODevice::WriteOnly);
        // Where the permissions do not actually stop writing, as isWritable or the probe file
        // shows, the read-only case is not checked.
        if (!writable) {
            // A new operation makes the account differ from the file, so a save that wrote
            // anything would show up.
            a.EcritOperation(*std::make_unique<oLigne>(op("6", "3", "2024", "More", "1.00", "")));
            QVERIFY(!a.saveToFile(path));
            QVERIFY(a.bmodif);
            QFile g(path);
            QVERIFY(g.open(QIODevice::ReadOnly));
            // The file on disk still holds the earlier document, without "More".
            QVERIFY(!g.readAll().contains("More"));
        }
        // Write permission is given back so QTemporaryDir can remove the directory.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void saveCutShortKeepsThePreviousFile()
    {
        // A disk that fills up mid-write (here: a file size limit) must leave
        // the previous document whole and the account still modified.
        QTemporaryDir dir;
        Account a;
        buildSample(a);
        const QString path = dir.filePath(QStringLiteral("Home.qxv"));
        QVERIFY(a.saveToFile(path));
        const QByteArray before = a.documentBytes(1, a.count());
        // Two hundred more operations make the new document larger than the old one plus 100
        // bytes, the limit set below.
        for (int i = 0; i < 200; ++i)
            a.EcritOperation(*std::make_unique<oLigne>(op("7", "3", "2024", "Grocer", "12.50", "")));
        a.bmodif = true;

        // The current file size limit is saved so it can be put back right after the two writes.
        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With
        // the signal ignored, the write fails with an error instead, which saveToFile must report.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // The limit allows the old document's size plus 100 bytes, so writing the larger new
        // document is cut short.
        small.rlim_cur = before.size() + 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool saved1 = a.saveToFile(path);
        // An export to the same path meets the same limit and must fail the same way.
        const bool exported = a.exportToFile(path, 1, a.count(), {});
        // The limit and the handler are restored before any check, so a failing check cannot leave
        // them in place for later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!saved1);
        QVERIFY(!exported);
        QVERIFY(a.bmodif);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file still holds the previous document byte for byte.
        QCOMPARE(f.readAll(), before);
    }

    // ---- round trips --------------------------------------------------------

    void roundTripOfAWrittenDocument()
    {
        Account a;
        buildSample(a);
        const QByteArray first = a.documentBytes(1, a.count());
        Account b;
        // Reading then writing must reproduce every line, so the writer's output reads back
        // unchanged.
        const LectureResult r = b.LectureBytes(first);
        QVERIFY2(r.accepted, qPrintable(r.message));
        const QList<QByteArray> again = linesOf(b.documentBytes(1, b.count())), before = linesOf(first);
        QCOMPARE(again.size(), before.size());
        for (int i = 0; i < again.size(); ++i)
            QCOMPARE(again[i], before[i]);
        QCOMPARE(column(b, 3), column(a, 3));
        QCOMPARE(column(b, 7), column(a, 7));
        // Marks in date order: only Bakery, the second row, carries X.
        QCOMPARE(column(b, 0), (QStringList{" ", "X", " ", " "}));
        QCOMPARE(b.FieldSoldeBanque, a.FieldSoldeBanque);
        QCOMPARE(b.ListeBudget.mid(0, 2), a.ListeBudget.mid(0, 2));
        QCOMPARE(b.FieldOpAutoAnnee, a.FieldOpAutoAnnee);
        // A freshly read document is not modified.
        QVERIFY(!b.bmodif);
        // LbIndex lists the descriptions sorted, with Café between Bakery and Rent.
        QCOMPARE(b.LbIndex, (QStringList{"Bakery", "Caf\u00e9 \u266a", "Rent", "Salary"}));
    }

    // The reader makes a plain amount's text only when its cell is first read.
    // Changing one amount of a row keeps the other as read, and the texts are
    // those of the forms the document was read in, whatever the locale is by
    // the time they are shown or written.
    void amountTextsMadeWhenReadKeepTheirForms()
    {
        Account a;
        const QStringList ops{" \t01/03/2024\tCB\tBoth\tFood\t1234.50\t2.50\t-1232.00\t1\t",
                              " \t02/03/2024\tCB\tCredit\tFood\t0.00\t7.00\t-1225.00\t1\t"};
        // A -500 document with an initial balance of 0. "Both" has a 1234.50 debit and a 2.50
        // credit; "Credit" has only a 7.00 credit, its debit written as 0.00.
        const LectureResult r = a.LectureBytes(doc(-500, ops));
        QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
        // Changing row 0's debit to 3.00 leaves its credit as read: 250 cents, shown as 2.50.
        a.setCell(0, 5, QStringLiteral("3.00"));
        QCOMPARE(a.cellCents(0, 5), 300);
        QCOMPARE(a.cellCents(0, 6), 250);
        QCOMPARE(a.cell(0, 6), QStringLiteral("2.50"));
        // Switched to French after reading, row 1 still shows its credit as 7.00 and its zero
        // debit as an empty cell.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(a.cell(1, 6), QStringLiteral("7.00"));
        QCOMPARE(a.cell(1, 5), QString());
        // Row 1's running balance, from 0: -300 + 250 for row 0 and +700 for row 1, which is 650
        // cents.
        a.CalcSolde();
        QCOMPARE(a.cellCents(1, 7), -300 + 250 + 700);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QList<QByteArray> written = linesOf(a.documentBytes(1, a.count()));
        // Written with en_US back in force, row 1 carries that balance as 6.50.
        QVERIFY(written.contains(QByteArray(" \t02/03/2024\tCB\tCredit\tFood\t0.00\t7.00\t6.50\t1\t")));
    }

    // The writer encodes a large document a part at a time: every character,
    // those beyond one UTF-16 unit among them, comes through whatever part
    // its line falls in.
    void largeDocumentIsWrittenWhole()
    {
        Account a;
        // Each description holds U+1F600, two UTF-16 units. The 3000 rows spread over 28 days, and
        // rank 1 + i/28 gives the rows of one day distinct ranks.
        for (int i = 0; i < 3000; ++i)
            a.appendOperationRow({QStringLiteral(" "), QStringLiteral("%1/01/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("CB"), QStringLiteral("Caf\u00e9 \U0001F600 %1").arg(i),
                                  QStringLiteral("Food"), QStringLiteral("1.00"), QString(), QString(),
                                  QString::number(1 + i / 28)});
        a.CalcSolde();
        const QByteArray bytes = a.documentBytes(1, a.count());
        // Over 40 bytes per row on average, which makes the document large.
        QVERIFY(bytes.size() > 3000 * 40);
        const QString text = QString::fromUtf8(bytes);
        // A surrogate pair split between two encoded parts would turn into replacement characters
        // and lose the emoji. Neither may happen.
        QVERIFY(!text.contains(QChar(QChar::ReplacementCharacter)));
        QCOMPARE(text.count(QStringLiteral("\U0001F600")), 3000);
        // The document still ends with the budget count line, so its end was written too.
        QVERIFY(text.endsWith(QLatin1String("// number of lines for budget\n")));
        Account b;
        const LectureResult r = b.LectureBytes(bytes);
        QVERIFY2(r.accepted, qPrintable(r.message));
        // Descriptions are compared sorted, because the reader orders rows by date and rank, not
        // by the order they were appended.
        QStringList read = column(b, 3), written = column(a, 3);
        read.sort();
        written.sort();
        QCOMPARE(read, written);
        // Read back, it writes the same bytes again.
        const QByteArray again = b.documentBytes(1, b.count());
        Account c;
        QVERIFY(c.LectureBytes(again).accepted);
        QCOMPARE(c.documentBytes(1, c.count()), again);
    }

    void canonicalDocumentReadsAndWritesBackByteForByte()
    {
        // The fixture is read through a QBuffer with Lecture, the device-based reader, rather than
        // LectureBytes.
        const QByteArray bytes = fixture("v500.qxv");
        Account a;
        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        const LectureResult r = a.Lecture(buf);
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(a.count(), 3);
        // Ranks are shown as amounts with two decimals: 1.00, 2.00, 1.00.
        QCOMPARE(column(a, 8), (QStringList{"1.00", "2.00", "1.00"}));
        QCOMPARE(column(a, 7), (QStringList{"987.50", "487.50", "2,487.50"}));
        // The first row's credit reads as an empty cell.
        QCOMPARE(a.cell(0, 6), QString());
        QCOMPARE(a.FieldSoldeInit, QStringLiteral("1000.00"));
        QCOMPARE(a.gDateAuto, 202403);
        QCOMPARE(r.dueMonths, 0);
        QCOMPARE(a.NbBudget, 1);
        QCOMPARE(a.ListeBudget, (QStringList{"Food\t100.00\t1200.00", ""}));
        QCOMPARE(r.windowFrame, QRect(10, 48, 750, 300));
        // Written back, the fixture comes out byte for byte, so it is exactly in the writer's
        // form.
        QCOMPARE(a.documentBytes(1, a.count()), bytes);
    }

    // ---- older layouts --------------------------------------------------------

    void unversionedDocumentWithCarriageReturnsAndMacRoman()
    {
        Account a;
        const LectureResult r = a.LectureBytes(fixture("unversioned_cr.qxv"));
        QVERIFY2(r.accepted, qPrintable(r.message));
        // No sort state: the list opens newest first, balances as read.
        QCOMPARE(a.TriListOperation, 0);
        QCOMPARE(column(a, 1), (QStringList{"28/02/2023", "05/03/2021"}));
        QCOMPARE(column(a, 3), (QStringList{"Rent", "Caf\u00e9"}));
        QCOMPARE(column(a, 4), (QStringList{"House", "Food"}));
        QCOMPARE(column(a, 0), (QStringList{" ", "X"}));
        QCOMPARE(column(a, 5), (QStringList{"", "12.50"}));
        QCOMPARE(column(a, 6), (QStringList{"500.00", ""}));
        // The running balances keep the stored 600.00 and 100.00 in newest-first order.
        QCOMPARE(column(a, 7), (QStringList{"600.00", "100.00"}));
        QCOMPARE(column(a, 8), (QStringList{"1.00", "1.00"}));
        QCOMPARE(a.FieldSoldeInit, QStringLiteral("1000.00"));
        QCOMPARE(a.FieldSoldeBanque, QStringLiteral("600.00"));
        // A short cheque number is padded to seven digits, as the writer pads it.
        QCOMPARE(a.numerocheque, QStringLiteral("0000123"));
        QCOMPARE(a.FieldOpAutoMois[0], (QStringList{" ", "10", "PR", "Salary", "Cash", "", "2,000.00", ""}));
        QCOMPARE(a.FieldOpAutoAnnee[0], (QStringList{" ", "15", "CB", "Insurance", "House", "300.00", "", " ", "06"}));
        QCOMPARE(routines::StatJourDebut, QStringLiteral("01"));
        QCOMPARE(routines::statMoisFin, QStringLiteral("12"));
        QCOMPARE(routines::statAnneeFin, QStringLiteral("2024"));
        QCOMPARE(r.windowFrame, QRect(100, 48, 750, 300));
        QCOMPARE(a.SaisieTop, 48);
        QCOMPARE(a.SaisieAutoAnneeLeft, 70);
        QCOMPARE(a.wAutoMoisWidth, 745);   // not in this layout
        QCOMPARE(a.gDateAuto, 202102);     // flag 1 and entry date 03/2021
        QCOMPARE(r.dueMonths, 37);
        QVERIFY(r.askForDueMonths);
        // This layout gives eight widths, with 72 in fifth place; olderLayouts shows the
        // nine-entry form from -280 on.
        QCOMPARE(a.columnWidths, QStringLiteral("2%,10%,8%,1*,72,10%,10%,10%"));
        QCOMPARE(a.NbBudget, 0);
        // The description index is sorted: Café before Rent.
        QCOMPARE(a.LbIndex, (QStringList{"Caf\u00e9", "Rent"}));
    }

    void version200()
    {
        Account a;
        const LectureResult r = a.LectureBytes(fixture("v200.qxv"));
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(a.TriListOperation, 0);
        QCOMPARE(column(a, 3), (QStringList{"Pay", "Milk", "Bread"}));
        QCOMPARE(column(a, 8), (QStringList{"1.00", "2.00", "1.00"}));
        // The second row's empty mark stays empty rather than becoming a space.
        QCOMPARE(column(a, 0), (QStringList{"X", "", "X"}));
        QCOMPARE(column(a, 5), (QStringList{"", "2.50", "1,234.50"}));
        QCOMPARE(column(a, 6), (QStringList{"1,234.50", "", ""}));
        // The category zz, which is not in the ledger's list, is kept as written.
        QCOMPARE(column(a, 4), (QStringList{"zz", "Cash", "Food"}));
        // This layout holds no running balances, so every balance cell is empty, and so is the
        // bank balance.
        QCOMPARE(column(a, 7), (QStringList{"", "", ""}));
        QCOMPARE(a.FieldSoldeInit, QStringLiteral("100.50"));
        QCOMPARE(a.FieldSoldeBanque, QString());
        QCOMPARE(a.numerocheque, QStringLiteral("0000042"));
        QCOMPARE(a.FieldOpAutoMois.size(), 0);
        // The annual operation comes back in its nine-field form.
        QCOMPARE(a.FieldOpAutoAnnee[0],
                 (QStringList{"\u266a", "20 .....J......", "CB", "Tax", "House", "50.00", "", "50.00", "06"}));
        QCOMPARE((QStringList{routines::StatJourDebut, routines::StatMoisDebut, routines::statAnneeDebut,
                              routines::StatJourFin, routines::statMoisFin, routines::statAnneeFin}),
                 (QStringList{"1", "3", "2019", "30", "12", "2024"}));
        QCOMPARE(a.columnWidths, QStringLiteral("5%,10%,8%,1*,72,10%,10%,10%"));
        QCOMPARE(a.gDateAuto, 202400);
        QCOMPARE(r.dueMonths, 3);
    }

    void version375()
    {
        Account a;
        const LectureResult r = a.LectureBytes(fixture("v375.qxv"));
        QVERIFY2(r.accepted, qPrintable(r.message));
        // -375 holds a sort state, here -2.
        QCOMPARE(a.TriListOperation, -2);
        QCOMPARE(column(a, 3), (QStringList{"A", "B"}));
        // Ranks are stored from -300 on, so 3.00 and 1.00 come from the file, not from counting.
        QCOMPARE(column(a, 8), (QStringList{"3.00", "1.00"}));
        QCOMPARE(column(a, 4), (QStringList{"Car", "Car"}));
        QCOMPARE(column(a, 7), (QStringList{"85.00", "95.00"}));
        // 297 is the value a new window keeps: 28-row layouts do not hold this window's frame.
        QCOMPARE(a.wDetailStatHeight, 297);
        QCOMPARE(a.wBudgetHeight, 606);
        QCOMPARE(a.NbBudget, 2);
        QCOMPARE(a.ListeBudget, (QStringList{"Car\t10.00\t120.00", "Food\t5.00\t60.00", ""}));
        QCOMPARE(a.numerocheque, QStringLiteral("0000000"));
        QCOMPARE(a.gDateAuto, 202401);
        QCOMPARE(r.dueMonths, 0);   // no automatic operation
        QCOMPARE(a.columnWidths, QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0"));
    }

    // One small document per layout, at both sides of every version gate:
    // which lines each holds and how each is converted.
    void olderLayouts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("sortState");
        QTest::addColumn<QString>("widths");
        QTest::addColumn<QStringList>("ranks");        // rows CB, VIR, 123
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QStringList>("annual");
        QTest::addColumn<qint64>("lastMonth");
        QTest::addColumn<qint64>("budgetLines");
        QTest::addColumn<int>("frameRows");
        // Each row is one fixture on one side of a version gate. The columns hold the sort state,
        // column widths, ranks (rows CB, VIR, 123), categories, balances, bank balance, annual
        // line, last month, budget lines and frame row count. At -169 the annual line is the short
        // form, with no mark and with day and month split.
        QTest::newRow("-169") << "v169.qxv" << qint64(0) << QStringLiteral("2%,10%,8%,1*,72,10%,10%,10%")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Food", "Car", "House"} << QStringList{"", "766.50", "266.50"} << QStringLiteral("")
            << QStringList{"", "15", "CB", "Tax", "Food", "1,234.50", "", " ", "06"} << qint64(202402) << qint64(0) << 10;
        // -170 is the first layout whose annual line is read as nine fields with its own mark and
        // amounts.
        QTest::newRow("-170") << "v170.qxv" << qint64(0) << QStringLiteral("2%,10%,8%,1*,72,10%,10%,10%")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Food", "Car", "House"} << QStringList{"", "766.50", "266.50"} << QStringLiteral("")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Food", "12.50", "", "12.50", "06"} << qint64(202402) << qint64(0) << 10;
        // At -180 the stored column widths appear, starting with 5% instead of 2%.
        QTest::newRow("-180") << "v180.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,72,10%,10%,10%")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Food", "Car", "House"} << QStringList{"", "766.50", "266.50"} << QStringLiteral("")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Food", "12.50", "", "12.50", "06"} << qint64(202402) << qint64(0) << 10;
        QTest::newRow("-209") << "v209.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,72,10%,10%,10%")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Food", "Car", "House"} << QStringList{"", "766.50", "266.50"} << QStringLiteral("")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Food", "12.50", "", "12.50", "06"} << qint64(202402) << qint64(0) << 10;
        // The last automatic month read changes from 202402 to 202401 at -210.
        QTest::newRow("-210") << "v210.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,72,10%,10%,10%")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Food", "Car", "House"} << QStringList{"", "766.50", "266.50"} << QStringLiteral("")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Food", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(0) << 10;
        QTest::newRow("-223") << "v223.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,72,10%,10%,10%")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Food", "Car", "House"} << QStringList{"", "766.50", "266.50"} << QStringLiteral("")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Food", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(0) << 10;
        // From -224 on, the first balance and the bank balance read as 0.00 instead of empty.
        QTest::newRow("-224") << "v224.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,72,10%,10%,10%")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Food", "Car", "House"} << QStringList{"0.00", "766.50", "266.50"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Food", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(0) << 10;
        QTest::newRow("-279") << "v279.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,72,10%,10%,10%")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Food", "Car", "House"} << QStringList{"0.00", "766.50", "266.50"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Food", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(0) << 10;
        // From -280 on there are nine widths, and categories keep their stored short forms Fo and
        // Ho instead of becoming Food and House.
        QTest::newRow("-280") << "v280.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"0.00", "766.50", "266.50"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(0) << 10;
        QTest::newRow("-289") << "v289.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"0.00", "766.50", "266.50"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(0) << 10;
        // From -290 on, two budget lines are read.
        QTest::newRow("-290") << "v290.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"0.00", "766.50", "266.50"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(2) << 10;
        QTest::newRow("-299") << "v299.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"1.00", "2.00", "1.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"0.00", "766.50", "266.50"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(2) << 10;
        // From -300 on, ranks are stored in the file: 7, 9, 3.
        QTest::newRow("-300") << "v300.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"7.00", "9.00", "3.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"0.00", "766.50", "266.50"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(2) << 10;
        QTest::newRow("-349") << "v349.qxv" << qint64(0) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"7.00", "9.00", "3.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"0.00", "766.50", "266.50"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(2) << 10;
        // From -350 on, a sort state of 1 is read and the balances are counted again in date order
        // from 1250.50: 1250.50 - 1234.50 = 16.00, + 2,000.00 = 2,016.00, - 500.00 = 1,516.00.
        QTest::newRow("-350") << "v350.qxv" << qint64(1) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"7.00", "9.00", "3.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"16.00", "2,016.00", "1,516.00"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(2) << 10;
        QTest::newRow("-370") << "v370.qxv" << qint64(1) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"7.00", "9.00", "3.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"16.00", "2,016.00", "1,516.00"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(2) << 10;
        // From -371 on there are 28 frame rows.
        QTest::newRow("-371") << "v371.qxv" << qint64(1) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"7.00", "9.00", "3.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"16.00", "2,016.00", "1,516.00"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(2) << 28;
        QTest::newRow("-380") << "v380.qxv" << qint64(1) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"7.00", "9.00", "3.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"16.00", "2,016.00", "1,516.00"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(2) << 28;
        // From -381 on there are 32 frame rows.
        QTest::newRow("-381") << "v381.qxv" << qint64(1) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"7.00", "9.00", "3.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"16.00", "2,016.00", "1,516.00"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(2) << 32;
        // -599 reads like the current layout.
        QTest::newRow("-599") << "v599.qxv" << qint64(1) << QStringLiteral("5%,10%,8%,1*,10%,10%,10%,10%,0")
            << QStringList{"7.00", "9.00", "3.00"} << QStringList{"Fo", "Car", "Ho"} << QStringList{"16.00", "2,016.00", "1,516.00"} << QStringLiteral("0.00")
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "Fo", "12.50", "", "12.50", "06"} << qint64(202401) << qint64(2) << 32;
    }
    void olderLayouts()
    {
        QFETCH(QString, file);
        QFETCH(qint64, sortState);
        QFETCH(QString, widths);
        QFETCH(QStringList, ranks);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, balances);
        QFETCH(QString, bank);
        QFETCH(QStringList, annual);
        QFETCH(qint64, lastMonth);
        QFETCH(qint64, budgetLines);
        QFETCH(int, frameRows);
        Account a;
        const LectureResult r = a.LectureBytes(fixture(file));
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(a.TriListOperation, sortState);
        QCOMPARE(a.columnWidths, widths);
        QCOMPARE(a.count(), 3);
        // The rows by their type, whatever order the final sort left them in.
        const QStringList types{"CB", "VIR", "123"};
        // The types CB, VIR and 123 are unique, so each row is found by its type whatever order
        // the sort left.
        auto rowOf = [&](int k) {
            for (int i = 0; i < a.count(); ++i)
                if (a.cell(i, 2) == types.at(k))
                    return i;
            return -1;
        };
        // Oldest first, CB (30/04/2021, ranked before VIR) leads. Without a sort state the list
        // runs newest first, and 123 (01/05/2021) leads.
        QCOMPARE(a.cell(0, 2), sortState > 0 ? QStringLiteral("CB") : QStringLiteral("123"));
        const QStringList marks{"X", " ", "X"}, dates{"30/04/2021", "30/04/2021", "01/05/2021"};
        const QStringList debits{"1,234.50", "", "500.00"}, credits{"", "2,000.00", ""};
        for (int k = 0; k < 3; ++k) {
            const int i = rowOf(k);
            QVERIFY(i >= 0);
            QCOMPARE(a.cell(i, 0), marks.at(k));
            QCOMPARE(a.cell(i, 1), dates.at(k));
            QCOMPARE(a.cell(i, 4), categories.at(k));
            QCOMPARE(a.cell(i, 5), debits.at(k));
            QCOMPARE(a.cell(i, 6), credits.at(k));
            QCOMPARE(a.cell(i, 7), balances.at(k));
            QCOMPARE(a.cell(i, 8), ranks.at(k));
        }
        QCOMPARE(a.FieldSoldeInit, QStringLiteral("1250.50"));
        QCOMPARE(a.FieldSoldeBanque, bank);
        QCOMPARE(a.joursaisie, QStringLiteral("15"));
        QCOMPARE(a.numerocheque, QStringLiteral("0000123"));
        // The monthly mark stays as written; its category follows the ledger's.
        QCOMPARE(a.FieldOpAutoMois.size(), 1);
        QCOMPARE(a.FieldOpAutoMois[0],
                 (QStringList{"x", "05", "PR", "Loan", categories.at(2), "300.00", "", ""}));
        QCOMPARE(a.FieldOpAutoAnnee.size(), 1);
        QCOMPARE(a.FieldOpAutoAnnee[0], annual);
        QCOMPARE((QStringList{routines::StatJourDebut, routines::StatMoisDebut, routines::statAnneeDebut,
                              routines::StatJourFin, routines::statMoisFin, routines::statAnneeFin}),
                 (QStringList{"01", "3", "2019", "31", "12", "2023"}));
        // The main window's frame comes back in the LectureResult and is the same in every layout.
        QCOMPARE(r.windowFrame, QRect(10, 48, 900, 600));
        // The frames the layout holds are taken; the others keep a new
        // window's values.
        const QList<qint64> got{a.SaisieLeft, a.SaisieTop, a.SaisieAutoMensLeft, a.SaisieAutoMensTop,
                                a.SaisieAutoAnneeLeft, a.SaisieAutoAnneeTop,
                                a.wAutoMoisLeft, a.wAutoMoisTop, a.wAutoMoisWidth, a.wAutoMoisHeight,
                                a.wAutoAnneeLeft, a.wAutoAnneeTop, a.wAutoAnneeWidth, a.wAutoAnneeHeight,
                                a.wStatistiquesLeft, a.wStatistiquesTop, a.wStatistiquesWidth,
                                a.wStatistiquesHeight, a.wStatistiquesMiddle,
                                a.wBudgetLeft, a.wBudgetTop, a.wBudgetWidth, a.wBudgetHeight, a.wBudgetMiddle,
                                a.wDetailStatLeft, a.wDetailStatTop, a.wDetailStatWidth, a.wDetailStatHeight};
        // The six entry-window frames are in every layout, in the order of the fields listed
        // above.
        QList<qint64> expected{101, 102, 103, 104, 107, 108};
        // 28 or more frame rows add the monthly, annual, statistics and budget windows. Fewer
        // leave the values a new window gets.
        expected << (frameRows >= 28 ? QList<qint64>{105, 106, 800, 400, 109, 110, 801, 401, 111, 112, 700, 710, 300,
                                                     115, 116, 803, 607, 200}
                                     : QList<qint64>{50, 50, 745, 378, 50, 50, 745, 342, 50, 50, 660, 505, 0,
                                                     50, 50, 650, 606, 0});
        // Only the 32-row layouts add the detail statistics window.
        expected << (frameRows == 32 ? QList<qint64>{113, 114, 802, 302} : QList<qint64>{50, 50, 747, 297});
        QCOMPARE(got, expected);
        QCOMPARE(a.gDateAuto, lastMonth);
        // Two due months when the last automatic month is 202401, one when it is 202402.
        QCOMPARE(r.dueMonths, lastMonth == 202401 ? 2 : 1);
        QCOMPARE(a.NbBudget, budgetLines);
        if (budgetLines)
            QCOMPARE(a.ListeBudget, (QStringList{"Food\t100.00\t1200.00", "Car\t10.00\t120.00", ""}));
    }

    // Balance lines: older documents give the whole line to the lenient
    // reading, newer ones only the first field.
    void balanceLines_data()
    {
        QTest::addColumn<qint64>("version");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("bank");
        QTest::newRow("unversioned") << qint64(0) << "1250.00" << "5.00";
        QTest::newRow("-223") << qint64(-223) << "1250.00" << "5.00";
        QTest::newRow("-224") << qint64(-224) << "12.00" << "0.00";
    }
    void balanceLines()
    {
        QFETCH(qint64, version);
        QFETCH(QString, initial);
        QFETCH(QString, bank);
        QList<QByteArray> l = linesOf(doc(version, {}));
        // Index of the initial balance line in a document without operations: right after the
        // count. That gives 1 unversioned, 4 for -500, 3 for -224 and -223.
        const int at = version < 0 ? 2 + (version <= -350) + (version <= -180) : 1;
        // Two fields on each balance line. The older layouts read the whole line, so "12\t50"
        // gives 1250.00 and "0\t5" gives 5.00. From -224 on only the first fields, 12 and 0, are
        // taken.
        l[at] = "12\t50";
        l[at + 1] = "0\t5";
        Account a;
        const LectureResult r = a.LectureBytes(l.join('\n') + '\n');
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(a.count(), 0);
        QCOMPARE(a.FieldSoldeInit, initial);
        QCOMPARE(a.FieldSoldeBanque, bank);
        // The line after the bank balance still reads as the entry day, so no line was taken twice
        // or skipped.
        QCOMPARE(a.joursaisie, QStringLiteral("1"));
    }

    void rankGate_data()
    {
        QTest::addColumn<qint64>("version");
        QTest::addColumn<QStringList>("ranks");
        // -250 counts ranks while reading, per day in file order. a and b on 5 March get 1 and 2,
        // and c gets 1. d's corrected date lands on e's day, so d gets 1 and e gets 2.
        QTest::newRow("-250 counts") << qint64(-250) << QStringList{"1.00", "2.00", "1.00", "1.00", "2.00"};
        // -400 takes the stored ranks, and c's empty rank stays empty.
        QTest::newRow("-400 stored") << qint64(-400) << QStringList{"7.00", "9.00", "", "3.00", "4.00"};
    }
    void rankGate()
    {
        QFETCH(qint64, version);
        QFETCH(QStringList, ranks);
        Account a;
        // The types a to e identify the rows. d's date 31/02/2023 is impossible and is corrected,
        // and c has no stored rank.
        const QStringList ops{" \t05/03/2021\ta\t\t\t\t\t\t7\t", " \t05/03/2021\tb\t\t\t\t\t\t9\t",
                              " \t06/03/2021\tc\t\t\t\t\t\t\t", " \t31/02/2023\td\t\t\t\t\t\t3\t",
                              " \t28/02/2023\te\t\t\t\t\t\t4\t"};
        const LectureResult r = a.LectureBytes(doc(version, ops));
        QVERIFY2(r.accepted, qPrintable(r.message));
        // The rows as read (sorted by date afterwards): look them up by type.
        QStringList got;
        for (const QString t : {"a", "b", "c", "d", "e"})
            for (int i = 0; i < a.count(); ++i)
                if (a.cell(i, 2) == t)
                    got << a.cell(i, 8);
        QCOMPARE(got, ranks);
    }

    // A busy day: its operations keep their order and their ranks through a
    // save and a reopen, and a sort by date afterwards changes nothing. From
    // the thousandth on, a rank read back is held with grouping ("1,001.00").
    void manyOperationsOfOneDayKeepTheirOrder_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("sortState");
        QTest::newRow("120 oldest first") << QStringLiteral("en_US") << 120 << qint64(1);
        QTest::newRow("1005 oldest first") << QStringLiteral("en_US") << 1005 << qint64(1);
        QTest::newRow("1005 newest first") << QStringLiteral("en_US") << 1005 << qint64(-1);
        QTest::newRow("1005 de_DE") << QStringLiteral("de_DE") << 1005 << qint64(1);
        QTest::newRow("1005 fr_FR") << QStringLiteral("fr_FR") << 1005 << qint64(-1);
    }
    void manyOperationsOfOneDayKeepTheirOrder()
    {
        QFETCH(QString, locale);
        QFETCH(int, count);
        QFETCH(qint64, sortState);
        // The locale changes grouping and decimal signs. Ranks must still be written as plain
        // integers.
        QLocale::setDefault(QLocale(locale));
        Account a;
        a.seedNew();
        // The sort state set before inserting decides where each new row goes.
        a.TriListOperation = sortState;
        oLigne before = op("1", "3", "2024", "before", "1.00", "");
        a.EcritOperation(before);
        // All count operations share 2 March, between one operation on the 1st and one on the 3rd.
        for (int i = 1; i <= count; ++i) {
            oLigne o = op("2", "3", "2024", QStringLiteral("op%1").arg(i), "1.00", "");
            a.EcritOperation(o);
        }
        oLigne after = op("3", "3", "2024", "after", "1.00", "");
        a.EcritOperation(after);
        a.CalcSolde();
        const QStringList order = column(a, 3);
        QCOMPARE(order.size(), count + 2);
        const QByteArray saved = a.documentBytes(1, a.count());
        // The operation lines as written (the frames read back are raised
        // to the windows' minimums, so only these are compared).
        auto operationLines = [&](const QByteArray &bytes) { return linesOf(bytes).mid(4, count + 2); };
        const QList<QByteArray> savedOps = operationLines(saved);
        // The day's ranks as written, in the order of the list.
        QList<QByteArray> ops = savedOps;
        // Newest first, the written lines are reversed, which puts the day's operations back at
        // indices 1 to count in entry order.
        if (sortState < 0)
            std::reverse(ops.begin(), ops.end());
        // The i-th operation of the day is written with rank i, so 1001 is "1001", not "1,001.00".
        for (int i = 1; i <= count; ++i)
            QCOMPARE(ops[i].split('\t').value(8), QByteArray::number(i));

        Account b;
        const LectureResult r = b.LectureBytes(saved);
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(column(b, 3), order);
        QCOMPARE(operationLines(b.documentBytes(1, b.count())), savedOps);
        // Sorting by date, either way, brings back the same order.
        if (sortState > 0) {
            b.TriParDateDown();
            b.TriParDateUp();
        } else {
            b.TriParDateUp();
            b.TriParDateDown();
        }
        QCOMPARE(column(b, 3), order);
        QCOMPARE(operationLines(b.documentBytes(1, b.count())), savedOps);
        // A new operation of that day comes after all of them.
        oLigne late = op("2", "3", "2024", "late", "1.00", "");
        const int row = b.EcritOperation(late);
        // A new operation on 2 March goes after all of that day's rows. That is row count + 1
        // oldest first (after "before" and the day) and row 1 newest first (right after "after").
        QCOMPARE(row, sortState > 0 ? count + 1 : 1);
    }

    // Stored ranks of one day, written higher first, read back in rank order
    // and written back as they were.
    void storedRanksOrderTheirDay_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("low");
        QTest::addColumn<QByteArray>("high");
        for (const char *l : {"en_US", "de_DE", "fr_FR", "de_CH", "en_IN"}) {
            QTest::addRow("%s 99 100", l) << QString::fromLatin1(l) << QByteArray("99") << QByteArray("100");
            QTest::addRow("%s 2 1001", l) << QString::fromLatin1(l) << QByteArray("2") << QByteArray("1001");
            QTest::addRow("%s 999 1000", l) << QString::fromLatin1(l) << QByteArray("999") << QByteArray("1000");
            QTest::addRow("%s 1001 9999", l) << QString::fromLatin1(l) << QByteArray("1001") << QByteArray("9999");
            // Past 9999 a day's rank no longer reaches into the next day's.
            QTest::addRow("%s 1 10050", l) << QString::fromLatin1(l) << QByteArray("1") << QByteArray("10050");
            QTest::addRow("%s 9999 10000", l) << QString::fromLatin1(l) << QByteArray("9999") << QByteArray("10000");
            QTest::addRow("%s 2 largest", l) << QString::fromLatin1(l) << QByteArray("2") << QByteArray("2147483647");
        }
    }
    void storedRanksOrderTheirDay()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, low);
        QFETCH(QByteArray, high);
        QLocale::setDefault(QLocale(locale));
        // The day's operations are written high rank first. "first" carries the high rank too but
        // an earlier date, so date decides before rank.
        const QStringList ops{" \t05/03/2021\tCB\thigh\tFood\t1.00\t0.00\t0.00\t" + QString::fromLatin1(high) + "\t",
                              " \t05/03/2021\tCB\tlow\tFood\t1.00\t0.00\t0.00\t" + QString::fromLatin1(low) + "\t",
                              " \t04/03/2021\tCB\tfirst\tFood\t1.00\t0.00\t0.00\t" + QString::fromLatin1(high) + "\t"};
        Account a;
        const LectureResult r = a.LectureBytes(doc(-500, ops));
        QVERIFY2(r.accepted, qPrintable(r.message));
        // Read back in date and rank order: first, low, high.
        QCOMPARE(column(a, 3), (QStringList{"first", "low", "high"}));
        // Compared on the date column, low comes before high on rank alone.
        QVERIFY(a.compareRows(1, 2, 1) < 0);
        a.TriParDateDown();
        QCOMPARE(column(a, 3), (QStringList{"high", "low", "first"}));
        // Newest first, high is written first, and each rank is written back as read.
        const QList<QByteArray> written = linesOf(a.documentBytes(1, a.count())).mid(4, 3);
        QCOMPARE(written[0].split('\t').value(8), high);
        QCOMPARE(written[1].split('\t').value(8), low);
    }

    // A document that numbers its ranks while read: past a thousand
    // operations of one day they still count up.
    void countedRanksPastAThousand()
    {
        QStringList ops;
        // The ninth field, the rank, is empty on every line of one day, so the -250 reader numbers
        // them.
        for (int i = 1; i <= 1002; ++i)
            ops << QStringLiteral(" \t05/03/2021\tCB\top%1\tFood\t1.00\t0.00\t0.00\t\t").arg(i);
        Account a;
        const LectureResult r = a.LectureBytes(doc(-250, ops));
        QVERIFY2(r.accepted, qPrintable(r.message));
        // Without a sort state the newest come first.
        QCOMPARE(a.cell(0, 3), QStringLiteral("op1002"));
        // The counted rank 1002 is shown grouped, as the amount form does.
        QCOMPARE(a.cell(0, 8), QStringLiteral("1,002.00"));
        QCOMPARE(a.cell(1, 3), QStringLiteral("op1001"));
        a.TriParDateUp();
        const QList<QByteArray> written = linesOf(a.documentBytes(1, a.count())).mid(4, 1002);
        for (int i = 0; i < 1002; ++i) {
            QCOMPARE(a.cell(i, 3), QStringLiteral("op%1").arg(i + 1));
            // Written ranks are plain integers, 1 to 1002 in order.
            QCOMPARE(written[i].split('\t').value(8), QByteArray::number(i + 1));
        }
    }

    // A day of more than 10,000 operations: the rows of the days around it
    // stay on their side of it, in a sort by date and in a sort by a text
    // that every row shares (where date and rank break the tie).
    void daysPastTenThousandOperationsKeepTheirPlace_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<bool>("ascending");
        QTest::newRow("date, oldest first") << 1 << true;
        QTest::newRow("date, newest first") << 1 << false;
        QTest::newRow("category, oldest first") << 4 << true;
        QTest::newRow("category, newest first") << 4 << false;
    }
    void daysPastTenThousandOperationsKeepTheirPlace()
    {
        QFETCH(int, sortColumn);
        QFETCH(bool, ascending);
        constexpr int kDay = 10050;
        QStringList ops;
        // "before" carries rank 20000, higher than any rank of 5 March, so only its earlier date
        // keeps it first.
        ops << QStringLiteral(" \t04/03/2021\tCB\tbefore\tFood\t1.00\t0.00\t0.00\t20000\t");
        for (int i = kDay; i >= 1; --i)   // written newest first: the sort has work to do
            ops << QStringLiteral(" \t05/03/2021\tCB\top%1\tFood\t1.00\t0.00\t0.00\t%1\t").arg(i);
        // next1 to next3 on 6 March carry ranks 1 to 3, below most of 5 March's ranks.
        for (int i = 3; i >= 1; --i)
            ops << QStringLiteral(" \t06/03/2021\tCB\tnext%1\tFood\t1.00\t0.00\t0.00\t%1\t").arg(i);
        Account a;
        const LectureResult r = a.LectureBytes(doc(-500, ops));
        QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
        // The sort uses column 1 (date) or column 4 (category). Every row has Food, so in the
        // category sort date and rank decide.
        a.sortByColumn(sortColumn, ascending);
        QStringList expected{QStringLiteral("before")};
        for (int i = 1; i <= kDay; ++i)
            expected << QStringLiteral("op%1").arg(i);
        expected << QStringLiteral("next1") << QStringLiteral("next2") << QStringLiteral("next3");
        if (!ascending)
            std::reverse(expected.begin(), expected.end());
        const QStringList got = column(a, 3);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(got[i] == expected[i], qPrintable(QStringLiteral("row %1: %2, not %3").arg(i).arg(got[i], expected[i])));
        // The row comparison of the list agrees.
        const int last = ascending ? a.count() - 4 : 3;   // op10050
        QCOMPARE(a.cell(last, 3), QStringLiteral("op10050"));
        // compareRows follows the ascending date and rank order in both directions. op10050
        // compares -1 against next1 and 1 against op10049.
        QCOMPARE(a.compareRows(last, ascending ? last + 1 : last - 1, sortColumn), -1);
        QCOMPARE(a.compareRows(last, ascending ? last - 1 : last + 1, sortColumn), 1);
    }

    // The largest rank insertion gives is read; one beyond it, below 0 or too
    // long to hold is damage, and its row is read without it.
    void ranksNoInsertionGivesAreDamage_data()
    {
        QTest::addColumn<qint64>("version");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QString>("cell");
        // 2147483647, the largest 32-bit int, is read and shown grouped with two decimals.
        QTest::newRow("largest") << qint64(-500) << "2147483647" << false << "2,147,483,647.00";
        // A rank of 0 and an empty rank both read as an empty cell, without damage.
        QTest::newRow("0") << qint64(-500) << "0" << false << "";
        QTest::newRow("empty") << qint64(-500) << "" << false << "";
        // One past the largest, 20 digits or a negative rank are damage, and the row is left
        // without a rank.
        QTest::newRow("one beyond") << qint64(-500) << "2147483648" << true << "";
        QTest::newRow("20 digits") << qint64(-500) << "12345678901234567890" << true << "";
        QTest::newRow("-1") << qint64(-500) << "-1" << true << "";
        // -400 stores ranks in amount form, and the same limit applies.
        QTest::newRow("largest, amount form of -400") << qint64(-400) << "2147483647.00" << false
                                                      << "2,147,483,647.00";
        QTest::newRow("one beyond, amount form of -400") << qint64(-400) << "2147483648.00" << true << "";
    }
    void ranksNoInsertionGivesAreDamage()
    {
        QFETCH(qint64, version);
        QFETCH(QString, rank);
        QFETCH(bool, damaged);
        QFETCH(QString, cell);
        // The row of that rank was written first, on the earlier day.
        const QStringList ops{" \t04/03/2004\tCB\tranked\tFood\t1.00\t0.00\t0.00\t" + rank + "\t",
                              " \t05/03/2023\tCB\tlater\tFood\t1.00\t0.00\t0.00\t1\t"};
        Account a;
        const LectureResult r = a.LectureBytes(doc(version, ops));
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(r.damaged, damaged);
        QCOMPARE(column(a, 3), (QStringList{"ranked", "later"}));
        QCOMPARE(a.cell(0, 8), cell);
        // What was taken is written so that it reads back whole.
        Account b;
        const LectureResult again = b.LectureBytes(a.documentBytes(1, a.count()));
        // What was read, including a dropped rank, must be written so that it reads back exactly.
        QVERIFY(again.accepted && !again.damaged);
        QCOMPARE(column(b, 3), (QStringList{"ranked", "later"}));
    }

    // A part of the account starts from the balance before its earliest
    // operation, by date and then rank, past 9999 too.
    void exportedPartStartsBeforeItsEarliestRankedRow()
    {
        Account a;
        a.TriListOperation = 1;
        a.FieldSoldeInit = QStringLiteral("1,000.00");
        // Rows are appended directly with their ranks; the busy row's 10050 is past 9999.
        for (const QStringList &row : {QStringList{" ", "04/03/2021", "CB", "first", "Food", "1.00", "", "", "1"},
                                       QStringList{" ", "05/03/2021", "CB", "busy", "Food", "10.00", "", "", "10050"},
                                       QStringList{" ", "06/03/2021", "CB", "next", "Food", "100.00", "", "", "1"}})
            a.appendOperationRow(row);
        a.CalcSolde();
        // 1000.00 - 1.00 = 999.00, - 10.00 = 989.00, - 100.00 = 889.00.
        QCOMPARE(column(a, 7), (QStringList{"999.00", "989.00", "889.00"}));
        // Rows 1 and 2 start after "first", so the part's initial balance is 999.00, at index 6
        // after its two operations.
        const QList<QByteArray> part = linesOf(a.documentBytes(1, -2, false, {1, 2}));
        QCOMPARE(part[6], QByteArray("999.00\t// Initial balance"));
    }

    void annualLayoutGate_data()
    {
        QTest::addColumn<qint64>("version");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("row");
        // A -170 annual line has nine fields and is read as they are.
        QTest::newRow("-170 nine fields")
            << qint64(-170) << "\u266a\t15 .....J......\tCB\tTax\tHouse\t12.50\t\t12.50\t06\t"
            << QStringList{"\u266a", "15 .....J......", "CB", "Tax", "House", "12.50", "", "12.50", "06"};
        // A -169 annual line has seven fields. The date 15/06 splits into day 15 and month 06 at
        // the end, Ho becomes the ledger's House, 1,5 becomes 1.50, the credit 0 comes out empty
        // and the eighth field becomes a space.
        QTest::newRow("-169 seven fields") << qint64(-169) << " \t15/06\tCB\tTax\tHo\t1,5\t0\t"
                                           << QStringList{" ", "15", "CB", "Tax", "House", "1.50", "", " ", "06"};
    }
    void annualLayoutGate()
    {
        QFETCH(qint64, version);
        QFETCH(QString, line);
        QFETCH(QStringList, row);
        Doc d;
        d.v = version;
        d.annualCount = "1";
        d.annual = QStringList{line};
        d.lastMonth = "1";
        Account a;
        const LectureResult r = a.LectureBytes(doc(d));
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(a.FieldOpAutoAnnee.size(), 1);
        QCOMPARE(a.FieldOpAutoAnnee[0], row);
    }

    void manyDistinctTextsReadWhole()
    {
        // Enough rows for the reader to stop sharing texts that do not repeat.
        Doc d;
        // Dates run over 28 days and ranks are 1 + i/28, so each date and rank pair is unique; all
        // descriptions differ.
        for (int i = 0; i < 6000; ++i)
            d.ops << QStringLiteral(" \t%1/01/2024\t%2\tShop %3\tFood\t1.00\t0.00\t0.00\t%4\t")
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                         .arg(i % 3 ? QStringLiteral("CB") : QString::number(1000000 + i))
                         .arg(i)
                         .arg(1 + i / 28);
        Account a;
        const LectureResult r = a.LectureBytes(doc(d));
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(a.count(), 6000);
        QSet<QString> descriptions, types;
        for (int i = 0; i < a.count(); ++i) {
            descriptions << a.cell(i, 3);
            types << a.cell(i, 2);
            QCOMPARE(a.cell(i, 4), QStringLiteral("Food"));
        }
        QCOMPARE(descriptions.size(), 6000);
        QCOMPARE(types.size(), 2001);
        QCOMPARE(a.LbIndex.size(), 6000);
        // 6000 debits of 1.00 from an initial balance of 0 give -6,000.00.
        QCOMPARE(a.cell(a.count() - 1, 7), QStringLiteral("-6,000.00"));
    }

    void largeTextReadsTheSameWhetherHandedOverOrKept()
    {
        // Large enough for the reader to give back the memory of the part of
        // a text handed over to it as it reads, and for rows to fill blocks
        // of every size. Dates repeat over runs of 90 lines, amounts repeat,
        // some lines end in CRLF, descriptions are long.
        Doc d;
        // A 300-character run makes every line long, so the document passes 33 MiB.
        const QString street = QStringLiteral("%1 in the high street").arg(QString(300, QLatin1Char('-')));
        // The mark is X every fifth line, and 90 lines share each date. Every ninth line has a
        // number as its type, and every seventh a large credit instead of a debit. Rank 1 + i % 90
        // makes file order equal date order, and every eleventh line ends in CR before its LF.
        for (int i = 0; i < 100000; ++i)
            d.ops << QStringLiteral("%1\t%2\t%3\tShop %4 %9\tFood\t%5\t%6\t0.00\t%7\t%8")
                         .arg(i % 5 ? QStringLiteral(" ") : QStringLiteral("X"))
                         .arg(QDate(2020, 1, 1).addDays(i / 90).toString(QStringLiteral("dd/MM/yyyy")))
                         .arg(i % 9 ? QStringLiteral("CB") : QString::number(1000000 + i))
                         .arg(i % 400)
                         .arg(i % 7 ? QStringLiteral("%1.%2").arg(i % 613).arg(i % 100, 2, 10, QLatin1Char('0'))
                                    : QStringLiteral("0.00"))
                         .arg(i % 7 ? QStringLiteral("0.00") : QStringLiteral("%1.05").arg(100000 + i))
                         .arg(1 + i % 90)
                         .arg(i % 11 ? QString() : QStringLiteral("\r"), street);
        const QByteArray text = doc(d);
        QVERIFY(text.size() > 33 * 1024 * 1024);
        // The pointer-and-size constructor copies the bytes, so untouched shares nothing with text
        // and shows whether a reader altered it.
        const QByteArray untouched = QByteArray(text.constData(), text.size());

        Account kept;
        // text stays referenced by the test, so the reader gets data it must leave untouched.
        const LectureResult r1 = kept.LectureBytes(text);
        QVERIFY2(r1.accepted && !r1.damaged, qPrintable(r1.message));
        QCOMPARE(kept.count(), 100000);

        // Handed over while the caller still shares it: never given back.
        QByteArray shared = text;
        Account fromShared;
        // shared is moved in while text still refers to the same data. The reader must not give
        // back memory that text still uses, as the next check confirms.
        QVERIFY(fromShared.LectureBytes(std::move(shared)).accepted);
        QCOMPARE(text, untouched);

        Account handedOver;
        // A fresh copy passed as a temporary is owned by the reader alone, which may release what
        // it has already read.
        const LectureResult r2 = handedOver.LectureBytes(QByteArray(text.constData(), text.size()));
        QVERIFY2(r2.accepted && !r2.damaged, qPrintable(r2.message));
        QCOMPARE(handedOver.count(), kept.count());
        const QByteArray keptBytes = kept.documentBytes(1, kept.count());
        QVERIFY(handedOver.documentBytes(1, handedOver.count()) == keptBytes);
        QVERIFY(fromShared.documentBytes(1, fromShared.count()) == keptBytes);
        QCOMPARE(handedOver.FieldSoldeBanque, kept.FieldSoldeBanque);
        QCOMPARE(kept.cell(0, 1), QStringLiteral("01/01/2020"));
        // Row 99999 is dated 1 January 2020 plus 99999/90 = 1111 days, which is 16 January 2023.
        QCOMPARE(kept.cell(99999, 1), QStringLiteral("16/01/2023"));
        // Row 1 has debit 1 % 613 = 1 with cents 01, shown as 1.01.
        QCOMPARE(kept.cell(1, 5), QStringLiteral("1.01"));
        // Row 7 is a multiple of seven, so it has credit 100000 + 7 with cents 05, shown as
        // 100,007.05.
        QCOMPARE(kept.cell(7, 6), QStringLiteral("100,007.05"));
        // Row 9 is a multiple of nine, so its type is 1000000 + 9.
        QCOMPARE(kept.cell(9, 2), QStringLiteral("1000009"));

        // Rows given back and taken again from the blocks keep the balances
        // right.
        QList<int> every3rd;
        for (int r = 0; r < handedOver.count(); r += 3)
            every3rd << r;
        // The same rows go from both accounts, and the 50 rows added below may reuse the space
        // they leave.
        handedOver.removeOperationRows(every3rd);
        kept.removeOperationRows(every3rd);
        for (int i = 0; i < 50; ++i) {
            oLigne o = op(QStringLiteral("15"), QStringLiteral("06"), QStringLiteral("2023"), QStringLiteral("Again"),
                          QStringLiteral("1.25"), QString(), i % 2 ? QStringLiteral("X") : QStringLiteral(" "));
            handedOver.EcritOperation(o);
            // A separate copy for the second account, so each EcritOperation call gets its own
            // object.
            oLigne p = o;
            kept.EcritOperation(p);
        }
        handedOver.CalcSolde();
        handedOver.CalcSoldeBanque();
        kept.CalcSolde();
        kept.CalcSoldeBanque();
        QCOMPARE(column(handedOver, 7), column(kept, 7));
        QCOMPARE(handedOver.FieldSoldeBanque, kept.FieldSoldeBanque);
    }

    void versionGates_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        const QString op = "X\t01/03/2024\tCB\td\tFood\t1.00\t\t\t1\t";
        const QString old = Erreurs::Erreur18();
        const QString bad = Document::efDocumentIllisible();
        // Each version from -599 to -1, and the unversioned layout, must read one operation
        // exactly.
        for (qint64 v : {-599, -500, -381, -375, -290, -224, -170, -100, -1})
            QTest::addRow("%lld", v) << doc(v, {op}) << int(Exact) << QString();
        QTest::newRow("unversioned") << doc(1, {op}) << int(Exact) << QString();
        // A version outside that span is refused with Erreur18's text: -600 below it, and 600 as
        // an unversioned first line.
        QTest::newRow("-600") << QByteArray("-600\t // version number\n") << int(Refused) << old;
        QTest::newRow("600") << QByteArray("600\n") << int(Refused) << old;
        // An empty file, no number, or NUL bytes alone are refused as unreadable.
        QTest::newRow("empty file") << QByteArray() << int(Refused) << bad;
        QTest::newRow("no number") << QByteArray("hello\nworld\n") << int(Refused) << bad;
        // The 4-byte size keeps the NUL inside "Fo\0d". A NUL in an otherwise good document is
        // damage, not a refusal.
        QTest::newRow("NUL byte") << doc(-500, {op}).replace("Food", QByteArray("Fo\0d", 4)) << int(Damaged) << QString();
        QTest::newRow("only NUL bytes") << QByteArray(4096, '\0') << int(Refused) << bad;
        // A 20-digit operation count is damage.
        QTest::newRow("huge count") << QByteArray("-500\t\n1\t\nw\t\n99999999999999999999\t\n") << int(Damaged)
                                    << QString();
        Doc more;
        more.ops = QStringList{op};
        // Five announced, one written: the reader meets value lines where operations were due.
        more.opCount = "5";
        QTest::newRow("more operations announced") << doc(more) << int(Damaged) << QString();
        Doc fewer;
        fewer.ops = QStringList{op, op};
        fewer.opCount = "1";
        QTest::newRow("fewer operations announced") << doc(fewer) << int(Damaged) << QString();
        Doc budget;
        budget.budgetCount = "3";
        budget.budget = QStringList{"Food\t1.00\t12.00\t// one line of budget"};
        QTest::newRow("budget cut short") << doc(budget) << int(Damaged) << QString();
        Doc emptyCount;
        emptyCount.budgetCount = "";
        emptyCount.budget = QStringList{"Food\t1.00\t12.00\t// one line of budget"};
        QTest::newRow("budget count emptied") << doc(emptyCount) << int(Damaged) << QString();
        Doc scientific;
        scientific.annualCount = "1e18";
        QTest::newRow("count in scientific form") << doc(scientific) << int(Damaged) << QString();
        Doc lastCut;
        lastCut.budgetCount = "1";
        lastCut.budget = QStringList{"Food\t1.00\t12.00\t// one line of budget"};
        QByteArray cutLast = doc(lastCut);
        // The document is cut just before "\t12.00", the budget line's last amount, so it ends
        // mid-line.
        cutLast.chop(cutLast.size() - cutLast.lastIndexOf("\t12.00"));
        QTest::newRow("last line cut before its yearly amount") << cutLast << int(Damaged) << QString();
        // A budget line beyond the announced count is damage.
        QTest::newRow("a line left over") << doc(lastCut) + "Rent\t5.00\t60.00\t\n" << int(Damaged) << QString();
        Doc months;
        months.monthlyCount = "2";
        // A monthly count of 2 with one line, so the annual count line would be taken as a monthly
        // operation.
        months.monthly = QStringList{" \t01\tPR\tLoan\tHouse\t1.00\t0.00\t"};
        QTest::newRow("automatic operations take the following lines") << doc(months) << int(Damaged) << QString();
        Doc frames;
        frames.frames = QStringList(31, "100");
        // 31 frames plus a last month of "100" look like 32 frame rows, leaving the last-month
        // line missing. chop(3) then removes "0\t\n", the budget count line.
        frames.lastMonth = "100";   // the 32nd frame row; row 54 is then missing
        QByteArray cut = doc(frames);
        cut.chop(3);   // and the budget count line
        QTest::newRow("frames cut short") << cut << int(Damaged) << QString();
    }
    void versionGates()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        Account a;
        // StatJourDebut is shared state the reader sets; a refused document must leave it as it
        // was.
        routines::StatJourDebut = QStringLiteral("kept");
        const LectureResult r = a.LectureBytes(bytes);
        QCOMPARE(r.accepted, outcome != Refused);
        QCOMPARE(r.damaged, outcome == Damaged);
        QCOMPARE(r.message, message);
        if (outcome == Exact) {
            // The exact reads hold one operation with its 1.00 debit.
            QCOMPARE(a.count(), 1);
            QCOMPARE(a.cell(0, 5), QStringLiteral("1.00"));
        } else if (outcome == Damaged) {
            // What is there is read; nothing is made up from missing lines.
            QVERIFY(a.count() <= 2);
            for (int i = 0; i < a.count(); ++i)
                QCOMPARE(a.cell(i, 5), QStringLiteral("1.00"));
            // A damaged account must still be writable.
            a.documentBytes(1, a.count());
        } else {
            // Refused: the account is as it was created.
            QCOMPARE(a.count(), 0);
            // A refused read leaves what a new Account holds: no rows, sort state 0, six budget
            // entries and no monthly operations.
            QCOMPARE(a.TriListOperation, 0);
            QCOMPARE(a.ListeBudget.size(), 6);
            QCOMPARE(a.FieldOpAutoMois.size(), 0);
            QCOMPARE(routines::StatJourDebut, QStringLiteral("kept"));
        }
    }

    // Values that no writer wrote in their place are not taken for other
    // values: the document is read as damaged. The lenient forms that the
    // older layouts hold, the dates the program writes and the corrections of
    // impossible days still read exactly.
    void valuesInNoWrittenFormAreDamage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged");
        // An operation line taking its date and debit as arguments.
        const QString op = "X\t%1\tCB\td\tFood\t%2\t\t\t1\t";
        auto withOp = [&](qint64 v, const QString &date, const QString &debit) {
            return doc(v, {op.arg(date, debit)});
        };
        // Replaces the first field of a written line and keeps everything from its first TAB on,
        // so the comment stays.
        auto replaced = [](const QByteArray &b, int line, const QByteArray &value) {
            QList<QByteArray> l = linesOf(b);
            const qsizetype t = l[line].indexOf('\t');
            l[line] = value + (t < 0 ? QByteArray() : l[line].mid(t));
            return l.join('\n') + '\n';
        };
        Account sample;
        buildSample(sample);
        // Indices in the written sample: 0 version, 1 sort state, 8 initial balance, 9 bank
        // balance, 12 entry year, 13 cheque number, 24 to 55 frames, and the fourth-last line is
        // the last automatic month.
        const QByteArray written = sample.documentBytes(1, sample.count());
        // Rows of the written sample: 4 operations, then the balances at 8.
        QTest::newRow("initial balance 1e18") << replaced(written, 8, "1e18") << true;
        QTest::newRow("initial balance 12,5.0") << replaced(written, 8, "12,5.0") << true;
        QTest::newRow("bank balance -") << replaced(written, 9, "-") << true;
        QTest::newRow("cheque number 12x") << replaced(written, 13, "12x") << true;
        QTest::newRow("sort state 1.00x") << replaced(written, 1, "1.00x") << true;
        QTest::newRow("version -500x") << replaced(written, 0, "-500x") << true;
        QTest::newRow("frame 1e3") << replaced(written, 25, "1e3") << true;
        QTest::newRow("frame empty") << replaced(written, 40, "") << true;
        QTest::newRow("last month 2024x3") << replaced(written, linesOf(written).size() - 4, "2024x3") << true;
        QByteArray monthly = written;
        // The monthly debit 300.00 is replaced by a hexadecimal form that no writer produced.
        monthly.replace("\t300.00\t0.00\t", "\t0x7fffffff\t0.00\t");
        QTest::newRow("monthly amount 0x7fffffff") << monthly << true;
        QByteArray annual = written;
        // 120.00 with a letter O in place of a zero.
        annual.replace("\tTax\tHouse\t120.00\t", "\tTax\tHouse\t12O.00\t");
        QTest::newRow("annual amount with a letter O") << annual << true;
        QTest::newRow("debit 12.5x") << withOp(-500, "01/03/2024", "12.5x") << true;
        // 1.234,50 is an older writer's form and is damage in the current layout.
        QTest::newRow("debit 1.234,50 in the current layout") << withOp(-500, "01/03/2024", "1.234,50") << true;
        QTest::newRow("debit beyond whole cents") << withOp(-500, "01/03/2024", "99999999999999999.00") << true;
        QTest::newRow("a number in the date") << withOp(-500, "3199999", "1.00") << true;
        // The program writes day and month with two digits, so 1/3/2024 is damage.
        QTest::newRow("date 1/3/2024") << withOp(-500, "1/3/2024", "1.00") << true;
        QTest::newRow("date with a letter") << withOp(-500, "01/O3/2024", "1.00") << true;
        QTest::newRow("empty date") << withOp(-500, "", "1.00") << true;
        QTest::newRow("rank 1x") << doc(-500, {"X\t01/03/2024\tCB\td\tFood\t1.00\t\t\t1x\t"}) << true;
        // Damage in the last operation alone still marks the whole document.
        QTest::newRow("the last of three operations with a letter in its date")
            << doc(-500, {"X\t01/03/2024\tCB\td\tFood\t1.00\t\t\t1\t", "X\t02/03/2024\tCB\td\tFood\t1.00\t\t\t1\t",
                          "X\t03/O3/2024\tCB\td\tFood\t1.00\t\t\t1\t"})
            << true;
        // In the current layout a TAB more or less moves a value into the
        // field of another.
        QTest::newRow("an operation with a TAB more")
            << doc(-500, {"X\t01/03/2024\tCB\td\tFo\tod\t1.00\t\t\t1\t"}) << true;
        QTest::newRow("an operation with a TAB less")
            << doc(-500, {"X\t01/03/2024\tCB\td Food\t1.00\t0.00\t0.00\t1\t"}) << true;
        QTest::newRow("a TAB inside the entry year") << replaced(written, 12, "20\t24") << true;
        QByteArray budgetTab = written;
        budgetTab.replace("Food\t100.00", "Fo\tod\t100.00");
        QTest::newRow("a TAB inside a budget category") << budgetTab << true;
        QByteArray latin1 = written;
        latin1.replace("Caf\xc3\xa9", "Caf\xe9");
        QTest::newRow("a byte of no UTF-8 in the current layout") << latin1 << true;
        // 9e9 is scientific notation, which no writer used for a running balance.
        QTest::newRow("running balance 9e9")
            << doc(-500, {"X\t01/03/2024\tCB\td\tFood\t1.00\t\t9e9\t1\t"}) << true;
        // Numbers longer than the program writes them, which would be read
        // as other numbers.
        QTest::newRow("bank balance of 23 nines") << replaced(written, 9, "99999999999999999999999.00") << true;
        QTest::newRow("initial balance of 23 nines") << replaced(written, 8, "99999999999999999999999") << true;
        // As a double holds it, this 17-digit value would end in 8. Ending in 7, it is not the
        // writer's form.
        QTest::newRow("initial balance of 17 digits, not as a double holds it")
            << replaced(written, 8, "12345678901234567.00") << true;
        // Beyond the range, in whatever form.
        QTest::newRow("bank balance of 23 digits as a double holds it")
            << replaced(written, 9, "99999999999999991611392.00") << true;
        QTest::newRow("initial balance of 17 digits as a double holds it")
            << replaced(written, 8, "12345678901234568.00") << true;
        // Fourteen integer digits pass the range's thirteen.
        QTest::newRow("initial balance of 14 digits") << replaced(written, 8, "10000000000000.00") << true;
        // A running balance is counted again in date order: as written, it
        // may be the sum of a list sorted by another column, of any length
        // whole cents hold.
        QTest::newRow("running balance of 14 digits")
            << doc(-500, {"X\t01/03/2024\tCB\td\tFood\t1.00\t\t-10000000000000.00\t1\t"}) << false;
        QTest::newRow("running balance of 17 digits")
            << doc(-500, {"X\t01/03/2024\tCB\td\tFood\t1.00\t\t-46116860184273879.03\t1\t"}) << false;
        QTest::newRow("running balance of 18 digits")
            << doc(-500, {"X\t01/03/2024\tCB\td\tFood\t1.00\t\t-461168601842738790.03\t1\t"}) << true;
        QTest::newRow("running balance of 23 nines")
            << doc(-500, {"X\t01/03/2024\tCB\td\tFood\t1.00\t\t99999999999999999999999.00\t1\t"}) << true;
        // Sort states and frames are read up to 2^62; one more is damage.
        QTest::newRow("sort state past 2^62") << replaced(written, 1, "4611686018427387905.00") << true;
        QTest::newRow("sort state of 20 digits") << replaced(written, 1, "-99999999999999999999.00") << true;
        QTest::newRow("frame past 2^62") << replaced(written, 30, "4611686018427387905") << true;
        QTest::newRow("frame of 19 nines") << replaced(written, 30, "9999999999999999999") << true;

        // Long numbers as the program writes them.
        QTest::newRow("initial balance at the end of the range")
            << replaced(written, 8, "-9999999999484.29") << false;
        QTest::newRow("running balance at the end of the range")
            << doc(-500, {"X\t01/03/2024\tCB\td\tFood\t1.00\t\t-9999999999999.99\t1\t"}) << false;
        QTest::newRow("sort state 2^62") << replaced(written, 1, "4611686018427387904.00") << false;
        QTest::newRow("sort state -2^62") << replaced(written, 1, "-4611686018427387904.00") << false;
        QTest::newRow("frame 2^62") << replaced(written, 30, "4611686018427387904") << false;

        // Kept: what the writers wrote, the program's own dates, the
        // corrections of the reader.
        QTest::newRow("written sample") << written << false;
        // Impossible dates are corrected by the reader without damage.
        QTest::newRow("31/02/2023 is corrected") << withOp(-500, "31/02/2023", "1.00") << false;
        QTest::newRow("00/00/0000") << withOp(-500, "00/00/0000", "1.00") << false;
        QTest::newRow("day 00") << withOp(-500, "00/03/2024", "1.00") << false;
        QTest::newRow("month 13") << withOp(-500, "05/13/2024", "1.00") << false;
        QTest::newRow("year 0024") << withOp(-500, "05/03/0024", "1.00") << false;
        // 1234.5 with one decimal is taken in the current layout.
        QTest::newRow("debit 1234.5 in the current layout") << withOp(-500, "01/03/2024", "1234.5") << false;
        // Each older layout's amount form reads exactly in its own layout.
        QTest::newRow("debit 1.234,50 in -180") << withOp(-180, "01/03/2024", "1.234,50") << false;
        QTest::newRow("debit 1,234.50 in -223") << withOp(-223, "01/03/2024", "1,234.50") << false;
        QTest::newRow("debit 1 234,50 unversioned") << withOp(1, "01/03/2024", "1 234,50") << false;
        Doc lenientMonthly;
        lenientMonthly.monthlyCount = "1";
        lenientMonthly.monthly = QStringList{"x\t05\tPR\tLoan\tHouse\t1.234,50\t0,00\t"};
        // A monthly line in the comma form is taken in the current layout.
        QTest::newRow("monthly 1.234,50 in the current layout") << doc(lenientMonthly) << false;
        // An empty cheque number reads exactly; the writer pads it to seven zeros.
        QTest::newRow("empty cheque number") << replaced(written, 13, "") << false;
        // A five-digit last month reads exactly as well.
        QTest::newRow("five-digit last month") << replaced(written, linesOf(written).size() - 4, "20243") << false;
    }
    void valuesInNoWrittenFormAreDamage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        Account a;
        const LectureResult r = a.LectureBytes(bytes);
        // Every case is accepted; only the damaged flag differs.
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(r.damaged, damaged);
        // Whatever was taken is written so that it reads back whole.
        Account b;
        // Written back, the account must read exactly with the same number of rows.
        const LectureResult again = b.LectureBytes(a.documentBytes(1, a.count()));
        QVERIFY(again.accepted && !again.damaged);
        QCOMPARE(b.count(), a.count());
    }

    // Sort states and frames as written are read exactly, past what a double
    // holds too, and written back the same.
    void largeWholeNumbersReadExactly()
    {
        Account sample;
        buildSample(sample);
        QList<QByteArray> l = linesOf(sample.documentBytes(1, sample.count()));
        // -4611686018427387903 lies within ±2^62 but has more digits than a double holds exactly.
        l[1] = "-4611686018427387903.00\t // direction of sorting";
        // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold exactly. A read
        // through double would come back as ...992.
        l[44] = "9007199254740993\t" + l[44].split('\t').value(1);   // the statistics window's width
        Account a;
        const LectureResult r = a.LectureBytes(l.join('\n') + '\n');
        QVERIFY(r.accepted);
        QVERIFY(!r.damaged);
        QCOMPARE(a.TriListOperation, -4611686018427387903LL);
        QCOMPARE(a.wStatistiquesWidth, 9007199254740993LL);
        const QList<QByteArray> back = linesOf(a.documentBytes(1, a.count()));
        // Both values are written back digit for digit.
        QCOMPARE(back[1].split('\t').first(), QByteArray("-4611686018427387903.00"));
        QCOMPARE(back[44].split('\t').first(), QByteArray("9007199254740993"));
    }

    // A document of every layout the program reads, as its writer wrote it,
    // is read exactly (and so stays attached to its file).
    void everyLayoutAsWrittenReadsExactly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Every fixture layout, as its own writer wrote it.
        for (const char *name : {"unversioned_cr", "v169", "v170", "v180", "v200", "v209", "v210", "v223", "v224",
                                 "v279", "v280", "v289", "v290", "v299", "v300", "v349", "v350", "v370", "v371",
                                 "v375", "v380", "v381", "v500", "v599"})
            QTest::newRow(name) << fixture(QString::fromLatin1(name) + ".qxv");
        Account sample;
        buildSample(sample);
        QTest::newRow("this program's own") << sample.documentBytes(1, sample.count());
        QByteArray crlf = sample.documentBytes(1, sample.count());
        // The same bytes with CRLF line ends.
        QTest::newRow("this program's own, CRLF") << crlf.replace("\n", "\r\n");
    }
    void everyLayoutAsWrittenReadsExactly()
    {
        QFETCH(QByteArray, bytes);
        Account a;
        const LectureResult r = a.LectureBytes(bytes);
        QVERIFY2(r.accepted, qPrintable(r.message));
        // Not damaged, so such a document stays attached to its file.
        QVERIFY(!r.damaged);
    }

    // Bytes at the end that change nothing of the account, and value lines
    // without their comments, read as the same account; a line with content
    // after the last one is still damage.
    // Operation lines of every length from 20 to 70 bytes, so that their
    // TABs and line ends fall at every place of the reader's blocks of
    // bytes, read the same with LF, CRLF and CR line ends, and a CR inside a
    // line ends it there (the document is then damaged, as a LF there makes
    // it).
    void lineEndsAndTabsAtEveryOffset_data()
    {
        QTest::addColumn<QByteArray>("ending");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CRLF") << QByteArray("\r\n");
        QTest::newRow("CR") << QByteArray("\r");
    }
    void lineEndsAndTabsAtEveryOffset()
    {
        QFETCH(QByteArray, ending);
        QStringList ops;
        // The description is k d's for k from 0 to 50, with running balance -(k+1).00 and rank k +
        // 1. Each line is one byte longer than the one before.
        for (int k = 0; k <= 50; ++k)
            ops << QStringLiteral(" \t01/03/2024\t\t%1\t\t1.00\t\t%2\t%3\t")
                       .arg(QString(k, QLatin1Char('d')), QString::number(-(k + 1)) + QStringLiteral(".00"))
                       .arg(k + 1);
        const QByteArray lf = doc(-500, ops);
        Account a;
        // Every LF becomes the line end under test, lone CR included.
        const LectureResult r = a.LectureBytes(QByteArray(lf).replace("\n", ending));
        QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
        QCOMPARE(a.count(), 51);
        for (int k = 0; k <= 50; ++k) {
            QCOMPARE(a.cell(k, 3), QString(k, QLatin1Char('d')));
            QCOMPARE(a.cellCents(k, 5), 100);
            // Ranks read as k + 1 with two decimals, so the rows come in file order.
            QCOMPARE(a.cell(k, 8), QString::number(k + 1) + QStringLiteral(".00"));
        }

        // A line end in the middle of the 31st line.
        QByteArray cut = lf;
        // A thirty-d run before its TAB is split into two halves with a line end between them.
        cut.replace(QByteArray(30, 'd') + '\t', QByteArray(15, 'd') + '\n' + QByteArray(15, 'd') + '\t');
        QVERIFY(cut != lf);
        Account b;
        // The replacement runs after the cut, so the inserted line end takes the same form as the
        // others.
        const LectureResult damaged = b.LectureBytes(cut.replace("\n", ending));
        QVERIFY(damaged.accepted && damaged.damaged);
    }

    void harmlessEndingsReadWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged");
        Account sample;
        buildSample(sample);
        const QByteArray w = sample.documentBytes(1, sample.count());
        QTest::newRow("as written") << w << false;
        // Without its final LF the document still reads whole.
        QTest::newRow("no final line end") << w.chopped(1) << false;
        QTest::newRow("a blank line after") << w + "\n" << false;
        QTest::newRow("blank lines after") << w + "\n\n\n" << false;
        QTest::newRow("blank CRLF lines after") << w + "\r\n\r\n" << false;
        // A trailing line of spaces or TABs counts as blank.
        QTest::newRow("a line of spaces") << w + "    \n" << false;
        QTest::newRow("a line of spaces, no line end") << w + "  " << false;
        QTest::newRow("a line of TABs") << w + "\t\t\n" << false;
        // Every value and budget line without its TAB and comment.
        QList<QByteArray> l = linesOf(w);
        for (QByteArray &line : l) {
            // The version, sort-state and operation-count lines have "\t //", and the other value
            // lines "\t//". Operation lines have neither and stay whole.
            const qsizetype t = line.indexOf("\t//");
            const qsizetype t2 = line.indexOf("\t //");
            if (t2 >= 0)
                line.truncate(t2);
            else if (t >= 0)
                line.truncate(t);
        }
        const QByteArray bare = l.join('\n') + '\n';
        QTest::newRow("no comments") << bare << false;
        QTest::newRow("no comments, blank lines after") << bare + "\n \n" << false;
        // Without comments, dropping the last two bytes cuts the last budget amount "600.00" to
        // "600.0", which is damage.
        QTest::newRow("no comments, the last amount cut short") << bare.chopped(2) << true;
        // Content after the last budget line is damage.
        QTest::newRow("a line with content after") << w + "Rent\t5.00\t60.00\t\n" << true;
        QTest::newRow("a word after") << w + "x" << true;
        QByteArray glued = w;
        // Without its TAB, the comment joins the amount field.
        glued.replace("600.00\t// one line of budget", "600.00// one line of budget");
        QTest::newRow("a budget comment glued to its amount") << glued << true;
    }
    void harmlessEndingsReadWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        Account sample;
        buildSample(sample);
        Account a;
        const LectureResult r = a.LectureBytes(bytes);
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(r.damaged, damaged);
        if (damaged)
            return;
        // The account read must match the sample's groups, as the same account.
        QCOMPARE(a.count(), sample.count());
        QCOMPARE(a.FieldSoldeInit, sample.FieldSoldeInit);
        QCOMPARE(a.FieldOpAutoMois.size(), 1);
        QCOMPARE(a.FieldOpAutoAnnee, sample.FieldOpAutoAnnee);
        QCOMPARE(a.NbBudget, 2);
        QCOMPARE(a.ListeBudget.mid(0, 2), sample.ListeBudget.mid(0, 2));
        QCOMPARE(a.wBudgetHeight, sample.wBudgetHeight);
        QCOMPARE(a.gDateAuto, sample.gDateAuto);
    }

    // A damaged document gives back every group that can still be placed,
    // the budget lines after the damage among them; a damaged version line is
    // damage like any other, and only a version out of range is refused.
    void recoveryKeepsEveryReadableGroup_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("operations");
        QTest::addColumn<bool>("commentsKept");   // false: every group but the budget read
        Account sample;
        buildSample(sample);
        // Four budget lines, to check that the lines after the damage are recovered.
        sample.NbBudget = 4;
        sample.ListeBudget = QStringList{"Food\t100.00\t1,200.00", "House\t50.00\t600.00", "Car\t5.00\t60.00",
                                         "Cash\t1.00\t12.00", ""};
        const QByteArray w = sample.documentBytes(1, sample.count());
        auto lineAt = [](const QByteArray &b, int i, const QByteArray &text) {
            QList<QByteArray> l = linesOf(b);
            l[i] = text;
            return l.join('\n') + '\n';
        };
        auto inserted = [](const QByteArray &b, int i, const QByteArray &text) {
            QList<QByteArray> l = linesOf(b);
            l.insert(i, text);
            return l.join('\n') + '\n';
        };
        const QList<QByteArray> l = linesOf(w);
        // The count line is at index 3, and the four operations follow it.
        QTest::newRow("operation count too small") << lineAt(w, 3, "1\t // number of operations: number of lines") << 4 << true;
        QTest::newRow("operation count too large") << lineAt(w, 3, "9\t // number of operations: number of lines") << 4 << true;
        QTest::newRow("operation count 1e18") << lineAt(w, 3, "1e18\t // number of operations: number of lines") << 4 << true;
        // A stray line among the operations still lets all four operations come back.
        QTest::newRow("a stray line among the operations") << inserted(w, 5, "garbage") << 4 << true;
        qsizetype cut = -1;
        for (int k = 0; k < 5; ++k)
            cut = l[5].indexOf('\t', cut + 1);
        // Bakery's line is split at its fifth TAB into two lines. Neither half is an operation, so
        // three operations are recovered.
        QTest::newRow("an operation split in two") << inserted(lineAt(w, 5, l[5].left(cut)), 6, l[5].mid(cut)) << 3 << true;
        // The stray line at index 10 sits right after the bank balance.
        QTest::newRow("a stray line before the entry day") << inserted(w, 10, "7") << 4 << true;
        QTest::newRow("monthly count too large") << lineAt(w, 14, "5\t// number of monthly automatic operations") << 4 << true;
        // The frame lines at indices 30 and 31 are run together into one line.
        QTest::newRow("two frame lines run together") << lineAt(w, 30, l[30] + l[31]).replace(l[31] + "\n" + l[32], l[32]) << 4 << true;
        QTest::newRow("version -5x0") << lineAt(w, 0, "-5x0\t // version number") << 4 << true;
        QTest::newRow("version x500") << lineAt(w, 0, "x500\t // version number") << 4 << true;
        // A version from another layout, or a lost version line, is damage, and the groups are
        // still found.
        QTest::newRow("version -300") << lineAt(w, 0, "-300\t // version number") << 4 << true;
        QTest::newRow("version 500") << lineAt(w, 0, "500\t // version number") << 4 << true;
        // mid after the first LF drops the version line.
        QTest::newRow("version line lost") << w.mid(w.indexOf('\n') + 1) << 4 << true;
        // Without comments the budget is still found at the end of the text.
        QList<QByteArray> bare = l;
        for (QByteArray &line : bare) {
            const qsizetype t = line.indexOf("\t/");
            const qsizetype t2 = line.indexOf("\t /");
            if (t2 >= 0)
                line.truncate(t2);
            else if (t >= 0)
                line.truncate(t);
        }
        const QByteArray b = bare.join('\n') + '\n';
        QTest::newRow("no comments, operation count too small") << lineAt(b, 3, "1") << 4 << false;
        // The stray line goes right after the annual operation at index 17.
        QTest::newRow("no comments, a stray line after the annual operations") << inserted(b, 18, "7") << 4 << false;
    }
    void recoveryKeepsEveryReadableGroup()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, operations);
        QFETCH(bool, commentsKept);
        Account sample;
        buildSample(sample);
        Account a;
        const LectureResult r = a.LectureBytes(bytes);
        QVERIFY2(r.accepted, qPrintable(r.message));
        QVERIFY(r.damaged);
        QCOMPARE(a.count(), operations);
        // All four budget lines come back in every case.
        QCOMPARE(a.NbBudget, 4);
        QCOMPARE(a.ListeBudget.mid(0, 4), (QStringList{"Food\t100.00\t1,200.00", "House\t50.00\t600.00",
                                                      "Car\t5.00\t60.00", "Cash\t1.00\t12.00"}));
        QCOMPARE(a.FieldOpAutoMois.size(), 1);
        QCOMPARE(a.FieldOpAutoAnnee, sample.FieldOpAutoAnnee);
        // When the comments were stripped, the initial balance, cheque number and last month are
        // not checked.
        if (commentsKept) {
            QCOMPARE(a.FieldSoldeInit, sample.FieldSoldeInit);
            QCOMPARE(a.numerocheque, QStringLiteral("0123456"));
            QCOMPARE(a.gDateAuto, sample.gDateAuto);
        }
        // What was recovered is written so that it reads back whole.
        Account b;
        // The recovered account must write a document that reads exactly, with all four budget
        // lines.
        const LectureResult again = b.LectureBytes(a.documentBytes(1, a.count()));
        QVERIFY(again.accepted && !again.damaged);
        QCOMPARE(b.NbBudget, 4);
    }

    // A NUL byte is damage like any other: what can be read around it is
    // recovered, and the recovered account is written without it.
    void nulBytesAreDamageAndRecovered_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("operations");
        QTest::addColumn<int>("budgetLines");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("description");   // one the account holds after, when not empty
        Account sample;
        buildSample(sample);
        const QByteArray w = sample.documentBytes(1, sample.count());
        QByteArray middle = w;
        middle.replace("Bakery", QByteArray("Bak\0ry", 6));
        // The NUL becomes U+FFFD in the description.
        QTest::newRow("NUL in a description") << middle << 4 << 2 << "1000.00" << QStringLiteral("Bak\uFFFDry");
        // A run stands for one character, and what follows it stays.
        QByteArray run = w;
        // Four NULs in a row give a single U+FFFD.
        run.replace("Salary", QByteArray("Sa\0\0\0\0ry", 8));
        QTest::newRow("a run of NULs in a description")
            << run << 4 << 2 << "1000.00" << QStringLiteral("Sa\uFFFDry");
        QTest::newRow("zero-filled tail after the document")
            << w + QByteArray(4096, '\0') << 4 << 2 << "1000.00" << QString();
        QByteArray tail = w;
        // Zeros from the second budget line to the end leave only the first budget line.
        tail.replace(tail.indexOf("House\t50.00"), tail.size() - tail.indexOf("House\t50.00"),
                     QByteArray(tail.size() - tail.indexOf("House\t50.00"), '\0'));
        QTest::newRow("zero-filled tail over the last budget line") << tail << 4 << 1 << "1000.00" << QString();
        QByteArray value = w;
        // The literal is split after "\0" so the following "0" is not swallowed into an octal
        // escape.
        value.replace("1000.00\t// Initial", QByteArray("10\0""0.00\t// Initial", 19));
        QTest::newRow("NUL in the initial balance") << value << 4 << 2 << "" << QString();
        QByteArray lineEnd = w;
        // A NUL in place of the LF after Bakery's line joins it with the next, leaving three
        // operations.
        lineEnd[lineEnd.indexOf("\n", lineEnd.indexOf("Bakery"))] = '\0';
        QTest::newRow("NUL over a line end") << lineEnd << 3 << 2 << "1000.00" << QString();
    }
    void nulBytesAreDamageAndRecovered()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, operations);
        QFETCH(int, budgetLines);
        QFETCH(QString, initial);
        Account sample;
        buildSample(sample);
        Account a;
        const LectureResult r = a.LectureBytes(bytes);
        QVERIFY2(r.accepted, qPrintable(r.message));
        QVERIFY(r.damaged);
        QCOMPARE(a.count(), operations);
        QCOMPARE(a.FieldOpAutoMois.size(), 1);
        QCOMPARE(a.FieldOpAutoAnnee, sample.FieldOpAutoAnnee);
        QCOMPARE(a.NbBudget, qint64(budgetLines));
        QCOMPARE(a.ListeBudget.mid(0, budgetLines), sample.ListeBudget.mid(0, budgetLines));
        if (!initial.isEmpty())
            QCOMPARE(a.FieldSoldeInit, initial);
        QFETCH(QString, description);
        if (!description.isEmpty())
            QVERIFY2(column(a, 3).contains(description), qPrintable(column(a, 3).join(QLatin1Char('|'))));
        QCOMPARE(a.numerocheque, QStringLiteral("0123456"));
        const QByteArray back = a.documentBytes(1, a.count());
        // The written account holds no NUL byte.
        QVERIFY(!back.contains('\0'));
        Account b;
        const LectureResult again = b.LectureBytes(back);
        QVERIFY(again.accepted && !again.damaged);
        QCOMPARE(b.count(), operations);
    }

    // The forms the older writers wrote, as their readers took them: each
    // reads exactly, and the document stays attached. The same forms where
    // no writer wrote them are damage.
    void olderWritersFormsReadExactly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("damaged");
        // A 2021 operation line taking its debit and rank as arguments.
        const QString op = "X\t01/03/2021\tCB\td\tFood\t%1\t\t\t%2\t";
        auto withOp = [&](qint64 v, const QString &debit, const QString &rank = QStringLiteral("1")) {
            return doc(v, {op.arg(debit, rank)});
        };
        // A value line of the document replaced, its comment kept.
        auto replaced = [](const QByteArray &b, int line, const QByteArray &value) {
            QList<QByteArray> l = linesOf(b);
            const qsizetype t = l[line].indexOf('\t');
            l[line] = value + (t < 0 ? QByteArray() : l[line].mid(t));
            return l.join('\n') + '\n';
        };
        auto commented = [](QByteArray b, const QByteArray &from, const QByteArray &to) {
            return b.replace(from, to);
        };
        const QByteArray quote = "\xE2\x80\x99", macQuote = "\xD5";
        // Amounts of layouts older than -224: grouped as the user's locale
        // showed them, the Swiss ’ among them, in UTF-8 or Mac Roman.
        QTest::newRow("-223 debit 1’234.50") << withOp(-223, QString::fromUtf8("1\u2019234.50")) << "debit" << "1,234.50" << false;
        // arg takes a QString, so a placeholder Q is written first and replaced by the single byte
        // macQuote in the encoded document.
        QTest::newRow("-223 debit 1’234.50, Mac Roman")
            << withOp(-223, "1Q234.50").replace("1Q234.50", "1" + macQuote + "234.50") << "debit" << "1,234.50" << false;
        QTest::newRow("unversioned debit 1’234,50, Mac Roman")
            << withOp(1, "1Q234,50").replace("1Q234,50", "1" + macQuote + "234,50") << "debit" << "1,234.50" << false;
        Doc monthly;
        monthly.v = -223;
        monthly.monthlyCount = "1";
        monthly.monthly = QStringList{QString::fromUtf8(" \t05\tPR\tLoan\tHouse\t12\u2019345.00\t\t")};
        QTest::newRow("-223 monthly 12’345.00") << doc(monthly) << "monthly debit" << "12,345.00" << false;
        // In a -223 document without operations, the initial balance is at index 3.
        QTest::newRow("-223 initial balance 1’250.50")
            << replaced(doc(-223, {}), 3, "1" + quote + "250.50") << "initial" << "1250.50" << false;
        // Ranks of -300 to -499 as the list showed them.
        QTest::newRow("-300 rank 1,001.00") << withOp(-300, "1.00", "1,001.00") << "rank" << "1001" << false;
        QTest::newRow("-499 rank 1,001.00") << withOp(-499, "1.00", "1,001.00") << "rank" << "1001" << false;
        QTest::newRow("-400 rank 1.001,00") << withOp(-400, "1.00", "1.001,00") << "rank" << "1001" << false;
        QTest::newRow("-400 rank 1 001,00") << withOp(-400, "1.00", "1 001,00") << "rank" << "1001" << false;
        // Sort states of -350 to -499 with the decimal comma.
        QTest::newRow("-350 sort state 1,00") << replaced(withOp(-350, "1.00"), 1, "1,00") << "sort" << "1" << false;
        QTest::newRow("-499 sort state -4,00") << replaced(withOp(-499, "1.00"), 1, "-4,00") << "sort" << "-4" << false;
        // A value followed by a blank, with its comment or without.
        const QByteArray v400 = withOp(-400, "1.00");
        // In a -400 document with one operation, frames start at index 19: 4 header lines, 1
        // operation, 6 value lines, 2 counts and 6 statistics. SaisieLeft is the fifth frame line.
        const int frame = 4 + 1 + 6 + 2 + 6 + 4;   // SaisieLeft in a -400 document with one operation
        QTest::newRow("-400 frame 650 with a comment")
            << replaced(v400, frame, "650 ") << "SaisieLeft" << "650" << false;
        QTest::newRow("-400 frame 650 without a comment")
            << commented(replaced(v400, frame, "650 "), "650 \t\n", "650 \n") << "SaisieLeft" << "650" << false;
        QTest::newRow("-400 version -400 ") << replaced(v400, 0, "-400 ") << "sort" << "1" << false;
        QTest::newRow("-400 sort state 1.00 ") << replaced(v400, 1, "1.00 ") << "sort" << "1" << false;
        // Index 10 is the cheque number here, after the initial balance at 5, the bank balance at
        // 6 and three entry lines.
        QTest::newRow("-400 cheque number 123 ") << replaced(v400, 10, "123 ") << "cheque" << "0000123" << false;
        QTest::newRow("-400 initial balance 12.50 ") << replaced(v400, 5, "12.50 ") << "initial" << "12.50" << false;
        QTest::newRow("-400 bank balance 12.50 ") << replaced(v400, 6, "12.50 ") << "bank" << "12.50" << false;
        // In the unversioned layout frames start at index 16, after a lone count line, so
        // SaisieLeft is at 20.
        QTest::newRow("unversioned frame 650 ")
            << replaced(doc(1, {op.arg("1.00", "")}), 1 + 1 + 6 + 2 + 6 + 4, "650 ") << "SaisieLeft" << "650" << false;

        // No writer wrote these in the current layout.
        const QByteArray v500 = withOp(-500, "1.00");
        QTest::newRow("-500 debit 1’234.50") << withOp(-500, QString::fromUtf8("1\u2019234.50")) << "debit" << "1,234.50" << true;
        QTest::newRow("-500 rank 1,001.00") << withOp(-500, "1.00", "1,001.00") << "" << "" << true;
        QTest::newRow("-500 sort state 1,00") << replaced(v500, 1, "1,00") << "sort" << "1" << true;
        QTest::newRow("-500 frame 650 ") << replaced(v500, frame + 0, "650 ") << "SaisieLeft" << "650" << true;
        QTest::newRow("-500 cheque number 123 ") << replaced(v500, 10, "123 ") << "cheque" << "0000123" << true;
        // Nor in an older one.
        QTest::newRow("-400 frame 6 50") << replaced(v400, frame, "6 50") << "" << "" << true;
        QTest::newRow("-400 sort state 1;00") << replaced(v400, 1, "1;00") << "" << "" << true;
        QTest::newRow("-223 debit 1’234.50x") << withOp(-223, QString::fromUtf8("1\u2019234.50x")) << "" << "" << true;
    }
    void olderWritersFormsReadExactly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        QFETCH(bool, damaged);
        Account a;
        const LectureResult r = a.LectureBytes(bytes);
        QVERIFY2(r.accepted, qPrintable(r.message));
        QCOMPARE(r.damaged, damaged);
        QString got;
        if (what == "debit")
            got = a.cell(0, 5);
        else if (what == "rank")
            got = QString::number(document::leadingInt(a.cell(0, 8)));
        else if (what == "monthly debit")
            got = a.FieldOpAutoMois.value(0).value(5);
        else if (what == "initial")
            got = a.FieldSoldeInit;
        else if (what == "bank")
            got = a.FieldSoldeBanque;
        else if (what == "sort")
            got = QString::number(a.TriListOperation);
        else if (what == "SaisieLeft")
            got = QString::number(a.SaisieLeft);
        else if (what == "cheque")
            got = a.numerocheque;
        QCOMPARE(got, expected);
        // Written back by this program, it reads exactly.
        Account b;
        // Written back by this program, every form above must read exactly.
        const LectureResult again = b.LectureBytes(a.documentBytes(1, a.count()));
        QVERIFY(again.accepted && !again.damaged);
    }

    // A text cut inside the comment of a value line keeps that value and
    // every one before it.
    void cutInsideACommentKeepsItsValue()
    {
        Account sample;
        buildSample(sample);
        const QByteArray full = sample.documentBytes(1, sample.count());
        const QList<QByteArray> l = linesOf(full);
        Account original;
        QVERIFY(original.LectureBytes(full).accepted);
        // The expected lines come from reading and writing the full document, the forms a reader
        // gives.
        const QList<QByteArray> expected = linesOf(original.documentBytes(1, original.count()));
        // From the initial balance (after the four operations) to the last
        // automatic month, but for the counts of the automatic operations.
        qsizetype at = 0;
        for (int i = 0; i < l.size(); ++i) {
            const qsizetype lineStart = at;
            at += l[i].size() + 1;
            const qsizetype tab = l[i].indexOf('\t');
            // Only single-TAB value lines from index 8 (initial balance) to 56 (last month) are
            // cut, skipping the monthly and annual count lines at 14 and 16.
            if (i < 8 || i > 56 || i == 14 || i == 16 || tab < 0 || l[i].count('\t') != 1)
                continue;
            // The cut falls halfway through the comment after the TAB.
            const QByteArray cut = full.first(lineStart + tab + 1 + (l[i].size() - tab - 1) / 2);
            Account a;
            const LectureResult r = a.LectureBytes(cut);
            const QString where = QStringLiteral("cut in the comment of line %1").arg(i);
            QVERIFY2(r.accepted && r.damaged, qPrintable(where));
            const QList<QByteArray> back = linesOf(a.documentBytes(1, a.count()));
            for (int j = 8; j <= i; ++j) {
                // The automatic-operation counts and lines, 14 to 17, are left out of the
                // comparison.
                if (j == 14 || j == 16 || j == 15 || j == 17)
                    continue;
                // Every value line up to the cut keeps its value in the written-back account.
                QVERIFY2(back.value(j).split('\t').first() == expected[j].split('\t').first(),
                         qPrintable(where + QStringLiteral(": line %1 reads \"%2\", was \"%3\"")
                                                .arg(j)
                                                .arg(QString::fromUtf8(back.value(j)), QString::fromUtf8(expected[j]))));
            }
        }
    }

    // Every one-byte change of a real document is read exactly as an account
    // of the same shape, read as damaged, or refused; none that shifts a
    // count or a line is taken for the account.
    void everyOneByteChangeIsExactDamagedOrRefused()
    {
        Account sample;
        buildSample(sample);
        sample.NbBudget = 2;
        sample.ListeBudget = QStringList{QStringLiteral("Food\t100.00\t1200.00"), QStringLiteral("Rent\t5.00\t60.00"),
                                         QString()};
        const QByteArray full = sample.documentBytes(1, sample.count());
        Account original;
        QVERIFY(original.LectureBytes(full).accepted);
        // Eleven replacement bytes that can change a number, a field or a line.
        static const char pool[] = "\t\n\r -019x.e";
        int exact = 0, damaged = 0, refused = 0;
        for (qsizetype pos = 0; pos < full.size(); ++pos) {
            for (const char c : QByteArrayView(pool)) {
                // A byte equal to the original would be no change.
                if (full[pos] == c)
                    continue;
                QByteArray b = full;
                b[pos] = c;
                Account a;
                const LectureResult r = a.LectureBytes(b);
                if (!r.accepted) {
                    ++refused;
                    // A refusal must carry a message.
                    QVERIFY(!r.message.isEmpty());
                    continue;
                }
                if (r.damaged) {
                    ++damaged;
                    continue;
                }
                ++exact;
                const QString where = QStringLiteral("byte %1 as %2").arg(pos).arg(int(c));
                // A change taken as exact must not alter any count.
                QVERIFY2(a.count() == original.count(), qPrintable(where));
                QVERIFY2(a.FieldOpAutoMois.size() == original.FieldOpAutoMois.size(), qPrintable(where));
                QVERIFY2(a.FieldOpAutoAnnee.size() == original.FieldOpAutoAnnee.size(), qPrintable(where));
                QVERIFY2(a.NbBudget == original.NbBudget, qPrintable(where + QString::fromUtf8(b.mid(pos - 60, 120))));
                // What is taken whole is written and read back whole.
                const QByteArray rewritten = a.documentBytes(1, a.count());
                Account again;
                const LectureResult r2 = again.LectureBytes(rewritten);
                QVERIFY2(r2.accepted && !r2.damaged, qPrintable(where));
                // And it is what the file says: the autosave writes back the
                // same lines, but for comments and the canonical forms.
                const QString differs = lineDifference(b, rewritten);
                QVERIFY2(differs.isEmpty(), qPrintable(where + QStringLiteral(": ") + differs));
            }
        }
        // Each of the three outcomes must occur at least once.
        QVERIFY(exact > 0 && damaged > 0 && refused > 0);
    }

    // Every cut of a written document is read as the same account (when only
    // a comment is lost), read as damaged, or refused; never as another account.
    void everyTruncationIsReadOrRefused()
    {
        Account sample;
        buildSample(sample);
        const QByteArray full = sample.documentBytes(1, sample.count());
        int same = 0, damaged = 0;
        // Every prefix shorter than the full document is tried.
        for (qsizetype size = 0; size < full.size(); ++size) {
            Account a;
            const LectureResult r = a.LectureBytes(full.first(size));
            const QString where = QStringLiteral("cut at %1").arg(size);
            if (!r.accepted) {
                QVERIFY2(!r.message.isEmpty(), qPrintable(where));
                continue;
            }
            if (r.damaged) {
                ++damaged;
                continue;
            }
            ++same;
            // A cut accepted as exact may lose only comment text: written back, it must give the
            // full document.
            QVERIFY2(a.documentBytes(1, a.count()) == full, qPrintable(where));
        }
        // Both accepted kinds, exact and damaged, must occur.
        QVERIFY(same > 0 && damaged > 0);
    }

    // Documents the fuzzer found: what is taken, even from a damaged
    // document, is written so that it reads back whole.
    void foundDocumentsReadBackWhole_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(QStringLiteral(QF_TEST_DATA "/readback"));
        // Files are listed sorted by name, so the rows come in a stable order.
        for (const QString &name : dir.entryList({QStringLiteral("*.qxv")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
    void foundDocumentsReadBackWhole()
    {
        QFETCH(QString, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        Account a;
        const LectureResult r = a.LectureBytes(f.readAll());
        // A refused document needs only a message.
        if (!r.accepted) {
            QVERIFY(!r.message.isEmpty());
            return;
        }
        Account b;
        const LectureResult again = b.LectureBytes(a.documentBytes(1, a.count()));
        QVERIFY2(again.accepted, qPrintable(again.message));
        QVERIFY(!again.damaged);
        QCOMPARE(b.count(), a.count());
    }

    void garbageNeverCrashes()
    {
        QByteArray full;
        {
            Account s;
            buildSample(s);
            full = s.documentBytes(1, s.count());
        }
        quint32 seed = 12345;
        // A fixed-seed linear congruential generator giving 15 bits per call, so every run makes
        // the same 300 documents.
        auto rnd = [&]() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
        for (int i = 0; i < 300; ++i) {
            QByteArray b = full;
            // One to eight byte changes per document.
            const int edits = 1 + int(rnd() % 8);
            for (int e = 0; e < edits; ++e) {
                const int pos = int(rnd() % quint32(b.size()));
                static const char pool[] = "\t\n\r-0123456789x.,/\xff\xc3";
                // sizeof(pool) - 1 leaves out the terminating NUL. 0xff and 0xc3 bring bytes that
                // can break UTF-8.
                b[pos] = pool[rnd() % (sizeof(pool) - 1)];
            }
            Account a;
            const LectureResult r = a.LectureBytes(b);
            // A document is either accepted or refused with a message.
            QVERIFY(r.accepted || !r.message.isEmpty());
            // Writing an accepted account must not crash.
            if (r.accepted)
                a.documentBytes(1, a.count());
        }
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
