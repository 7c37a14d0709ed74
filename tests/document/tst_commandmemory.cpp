// Commands on the account are all or nothing: each is run once for every
// allocation it makes, with that allocation failing (or every one from it
// on), and must either be done whole or leave the account exactly as it
// was (rows, cells, order, sort state, balances, modified flag), never
// ending the program.

#include "document/account.h"
#include "document/columns.h"
#include "document/documenttest.h"
#include "document/operationform.h"
#include "document/posting.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "transfer/clipboardcodec.h"
#include "transfer/texttransfer.h"

#include "allocationfailure.h"

#include <QtTest>

using namespace documenttest;

namespace {

enum class Command {
    Modify,
    ModifyWithBalances,   // the entry window's OK on a modification
    EntryAdd,             // the entry window's OK on a new operation
    InsertSeveral,
    Paste,
    Import,
    DeleteOne,
    DeleteSeveral,
    PointOne,             // a double click on a mark
    PointSeveral,         // the Pointing button or menu on a selection
    UnpointSeveral,
    CommitInitial,        // Return in the initial balance field
    PostMonth,            // the entry window's button for a chosen month
    PostDueMonths,        // the months due when the document is read
    SortByMark,           // a press on a column's heading, each column
    SortByDate,
    SortByType,
    SortByDescription,
    SortByCategory,
    SortByDebit,
    SortByCredit,
    SortByBalance,
};
// ReadBack: in date order, written and read again (the reader leaves the
// amount texts to be made when first read).
enum class Order { DateUp, DateDown, ByDescription, ReadBack };

// Everything of the account a command may change, as texts: the rows in
// list order with their cells (the balances among them), the sort state,
// both balances, the last month of automatic operations posted and the
// modified flag. (The description index is the
// popup's, made again when the account is read: without room, it goes
// without the new description.)
QStringList state(const Account &a)
{
    QStringList out;
    out << QStringLiteral("sort %1").arg(a.TriListOperation)
        << QStringLiteral("modified %1").arg(a.isModified()) << QStringLiteral("initial ") + a.FieldSoldeInit
        << QStringLiteral("bank ") + a.FieldSoldeBanque << QStringLiteral("posted to %1").arg(a.gDateAuto);
    for (int r = 0; r < a.count(); ++r) {
        QStringList cells;
        for (int c = 0; c < Account::kColumns; ++c)
            cells << a.cell(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

oLigne record(int day, const QString &description, const QString &debit, const QString &credit,
              const QString &mark = QStringLiteral(" "))
{
    return op(QString::number(day), QStringLiteral("3"), QStringLiteral("2024"), description, debit, credit, mark);
}

// Forty operations over the month, a few a day, some pointed, in the
// order asked for, balances counted and the document saved.
void fill(Account &a, Order order)
{
    a.FieldSoldeInit = QStringLiteral("1,000.00");
    a.TriListOperation = 1;
    std::vector<oLigne> records;
    for (int i = 0; i < 40; ++i)
        records.push_back(record(1 + i * 28 / 40, QStringLiteral("Operation %1").arg((i * 17) % 40),
                                 i % 3 ? QStringLiteral("%1.25").arg(i + 1) : QString(),
                                 i % 3 ? QString() : QStringLiteral("%1.50").arg(10 * i + 3), i % 4 ? "X" : " "));
    for (oLigne &r : records)
        a.EcritOperation(r);
    // A monthly operation and an annual one active in March, for the
    // entry window's posting of a month.
    a.FieldOpAutoMois = {{" ", "10", "Transfer", "Savings", "Bank", "25.00", "", ""}};
    a.FieldOpAutoAnnee = {{" ", "12", "Card", "Insurance", "Car", "80.00", "", "", "0309"}};
    a.gDateAuto = 202402;
    a.CalcSolde();
    a.CalcSoldeBanque();
    // A sort by another column leaves each row its balance in date order,
    // which a count in the list's order would not give again.
    if (order == Order::DateDown)
        a.headerPressed(1, false);
    else if (order == Order::ByDescription)
        a.headerPressed(3, true);
    if (order == Order::ReadBack) {
        const QByteArray bytes = a.documentBytes(1, a.count());
        QVERIFY(a.LectureBytes(bytes).accepted);
        a.CalcSolde();
        a.CalcSoldeBanque();
    }
    a.setModified(false);
}

const QString kPaste = QStringLiteral("x\t05/03/2024\tT\tPasted one\tFood\t\t12.00\t \tgeneral\r"
                                      " \t09/03/2024\tT\tPasted two\tFood\t3.40\t\t \tgeneral\r"
                                      " \t09/03/2024\tT\tPasted three\tCar\t1.00\t\t \tgeneral\r"
                                      "x\t20/03/2024\tT\tPasted four\tFood\t\t7.00\t \tgeneral\r"
                                      " \t31/03/2024\tT\tPasted five\tHouse\t100.00\t\t \tgeneral\r");

// The rows from the first whose mark is pointed (or not), `n` of them.
QList<int> rowsFrom(const Account &a, bool pointed, int n)
{
    QList<int> rows;
    for (int r = 0; r + n <= a.count() && rows.isEmpty(); ++r)
        if (Account::isPointedMark(a.cell(r, document::kMark)) == pointed)
            for (int k = 0; k < n; ++k)
                rows.append(r + k);
    return rows;
}

// The rows a command is given, as the ledger hands them over (made before
// the command runs, as the selection is).
QList<int> rowsFor(Command command, const Account &a)
{
    switch (command) {
    case Command::DeleteOne:
        return QList<int>{7};
    case Command::DeleteSeveral:
        return QList<int>{2, 5, 6, 30};
    case Command::PointOne:
        return rowsFrom(a, false, 1);
    case Command::PointSeveral:
        return rowsFrom(a, false, 3);
    case Command::UnpointSeveral:
        return rowsFrom(a, true, 3);
    default:
        return {};
    }
}

// The command, run on `a` with the rows `rowsFor` gave; false when it says
// it refused.
bool run(Command command, Account &a, const QList<int> &rows, const QByteArray &importBytes)
{
    const auto sortBy = [&a](int column) {
        a.headerPressed(column, column == document::kDate ? a.TriListOperation != 1 : true);
        return true;
    };
    switch (command) {
    case Command::Modify: {
        oLigne changed = record(17, QStringLiteral("Changed"), QStringLiteral("55.55"), QString());
        return a.RemplaceOperation(5, changed) >= 0;
    }
    case Command::ModifyWithBalances: {
        // As the entry window's OK: the replacement, both balances and the
        // description index, one command.
        oLigne changed = record(17, QStringLiteral("Changed"), QStringLiteral("55.55"), QString());
        const operationform::Written written = operationform::write(a, changed, a.idAt(5), true);
        return !written.outOfRange && written.row >= 0;
    }
    case Command::EntryAdd: {
        oLigne added = record(12, QStringLiteral("New one"), QString(), QStringLiteral("7.25"), QStringLiteral("x"));
        const operationform::Written written = operationform::write(a, added, 0, false);
        return !written.outOfRange && written.row >= 0;
    }
    case Command::InsertSeveral: {
        std::vector<oLigne> more;
        for (int i = 0; i < 5; ++i)
            more.push_back(record(3 + 5 * i, QStringLiteral("More %1").arg(i), QStringLiteral("2.00"), QString()));
        a.insertOperations(more);
        return true;
    }
    case Command::Paste:
        return !clip::pasteIntoLedger(a, kPaste, QDate(2024, 3, 31)).rows.isEmpty();
    case Command::Import:
        return transfer::importBytes(a, importBytes, transfer::TextForm::Tab).added > 0;
    case Command::DeleteOne:
    case Command::DeleteSeveral:
        return a.deleteOperations(rows);
    case Command::PointOne:
    case Command::PointSeveral:
        return posting::togglePointed(a, rows) == posting::Pointing::Pointed;
    case Command::UnpointSeveral:
        return posting::togglePointed(a, rows) == posting::Pointing::Unpointed;
    case Command::CommitInitial:
        return a.commitInitialBalance(QStringLiteral("1,250.00"));
    case Command::PostMonth: {
        const posting::MonthPosted posted = posting::postChosenMonth(a, QStringLiteral("3"), QStringLiteral("2024"), {});
        return !posted.outOfRange && posted.lastMonthly != 0 && posted.lastAnnual != 0;
    }
    case Command::PostDueMonths:
        return posting::postDueMonths(a, QDate(2024, 5, 31), {}).last != 0 && a.gDateAuto == 202405;
    case Command::SortByMark:
        return sortBy(document::kMark);
    case Command::SortByDate:
        return sortBy(document::kDate);
    case Command::SortByType:
        return sortBy(document::kType);
    case Command::SortByDescription:
        return sortBy(document::kDescription);
    case Command::SortByCategory:
        return sortBy(document::kCategory);
    case Command::SortByDebit:
        return sortBy(document::kDebit);
    case Command::SortByCredit:
        return sortBy(document::kCredit);
    case Command::SortByBalance:
        return sortBy(document::kBalance);
    }
    return false;
}

} // namespace

class TestCommandMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!allocfail::kAvailable)
            QSKIP("the address sanitizer keeps the allocator for its own");
        resetState();
    }

    void doneWholeOrNotAtAll_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<Order>("order");
        QTest::addColumn<allocfail::Mode>("mode");
        const std::pair<const char *, Command> commands[] = {
            {"modify", Command::Modify},
            {"entry window's OK, modification", Command::ModifyWithBalances},
            {"entry window's OK, new operation", Command::EntryAdd},
            {"insert several", Command::InsertSeveral},
            {"paste", Command::Paste},
            {"import", Command::Import},
            {"delete one", Command::DeleteOne},
            {"delete several", Command::DeleteSeveral},
            {"point one (double click)", Command::PointOne},
            {"point several (button, menu)", Command::PointSeveral},
            {"unpoint several", Command::UnpointSeveral},
            {"commit the initial balance", Command::CommitInitial},
            {"post a chosen month", Command::PostMonth},
            {"post the months due", Command::PostDueMonths},
            {"sort by mark", Command::SortByMark},
            {"sort by date", Command::SortByDate},
            {"sort by type", Command::SortByType},
            {"sort by description", Command::SortByDescription},
            {"sort by category", Command::SortByCategory},
            {"sort by debit", Command::SortByDebit},
            {"sort by credit", Command::SortByCredit},
            {"sort by balance", Command::SortByBalance}};
        const std::pair<const char *, Order> orders[] = {
            {"date order", Order::DateUp}, {"newest first", Order::DateDown}, {"sorted by description", Order::ByDescription},
            {"read from its file", Order::ReadBack}};
        for (const auto &[cn, c] : commands)
            for (const auto &[on, o] : orders)
                for (allocfail::Mode m : {allocfail::Mode::OnlyNth, allocfail::Mode::FromNthOn})
                    QTest::addRow("%s, %s, %s", cn, on, allocfail::modeName(m)) << c << o << m;
    }

    void doneWholeOrNotAtAll()
    {
        QFETCH(Command, command);
        QFETCH(Order, order);
        QFETCH(allocfail::Mode, mode);
        // What an export of a few operations reads as, for the import.
        QByteArray importBytes;
        {
            Account source;
            source.TriListOperation = 1;
            clip::pasteIntoLedger(source, kPaste, QDate(2024, 3, 31));
            importBytes = transfer::exportFileBytes(source, transfer::TextForm::Tab, 1, source.count());
        }
        // The command done whole, for comparison.
        QStringList after;
        {
            Account whole;
            fill(whole, order);
            QVERIFY(run(command, whole, rowsFor(command, whole), importBytes));
            after = state(whole);
        }
        Account a;
        fill(a, order);
        const QList<int> rows = rowsFor(command, a);
        const QStringList before = state(a);
        QVERIFY(before != after);
        bool done = false;
        const allocfail::Report report = allocfail::failEachAllocation(
            mode, [&] { done = run(command, a, rows, importBytes); },
            [&](bool threw) -> QString {
                const QStringList now = state(a);
                const bool whole = !threw && done;
                const QStringList &expected = whole ? after : before;
                for (qsizetype i = 0; i < std::max(now.size(), expected.size()); ++i)
                    if (now.value(i) != expected.value(i))
                        return QStringLiteral("%1: line %2 should be \"%3\", is \"%4\"")
                            .arg(whole ? QStringLiteral("reported done, but not done whole")
                                       : QStringLiteral("refused, but the account changed"))
                            .arg(i)
                            .arg(expected.value(i), now.value(i));
                return {};
            });
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.mid(0, 12).join(QLatin1Char('\n'))));
        QVERIFY(report.points > 0);
    }

    // The texts a read document leaves to be made (amounts, balances), asked
    // for by a view without the memory to make them: the cell shows nothing
    // that time and nothing ends; asked again, it shows its text.
    void textsMadeWhenShownWithoutMemory()
    {
        Account a;
        fill(a, Order::ReadBack);
        QStringList shown;
        for (int c : {5, 6, 7})
            shown << a.cell(2, c);
        QVERIFY(!shown.at(0).isEmpty() || !shown.at(1).isEmpty());
        Account b;
        fill(b, Order::ReadBack);
        std::array<QString, 3> seen;   // room made beforehand: only the view's question asks for memory
        const allocfail::Report report = allocfail::failEachAllocation(
            allocfail::Mode::FromNthOn,
            [&] {
                for (int k = 0; k < 3; ++k)
                    seen[size_t(k)] = b.data(b.index(2, 5 + k), Qt::DisplayRole).toString();
            },
            [&](bool threw) -> QString {
                if (threw)
                    return QStringLiteral("the view's question threw");
                for (int k = 0; k < 3; ++k)
                    if (!seen[size_t(k)].isEmpty() && seen[size_t(k)] != shown.at(k))
                        return QStringLiteral("column %1 shows \"%2\"").arg(5 + k).arg(seen[size_t(k)]);
                for (int k = 0; k < 3; ++k)
                    if (b.cell(2, 5 + k) != shown.at(k))
                        return QStringLiteral("column %1 is then \"%2\"").arg(5 + k).arg(b.cell(2, 5 + k));
                return {};
            });
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.mid(0, 12).join(QLatin1Char('\n'))));
        QVERIFY(report.points > 0);
    }
};

QTEST_GUILESS_MAIN(TestCommandMemory)
#include "tst_commandmemory.moc"
