// The account's sort by date when memory runs short, each of its
// allocations failing in turn (tests/allocationfailure.h): the rows move
// whole with their sort state, or not at all; the views hear the end of
// every change they were told of, and a persistent index keeps its
// operation.

#include "allocationfailure.h"

#include "document/account.h"

#include <QPersistentModelIndex>
#include <QtTest>


namespace {

// The operations' identities in row order, the sort state and the
// modified flag.
QString rowsOf(const Account &a)
{
    QStringList ids;
    for (int r = 0; r < a.count(); ++r)
        ids << QString::number(a.idAt(r));
    return QStringLiteral("%1 (sort %2, modified %3)").arg(ids.join(u' ')).arg(a.TriListOperation).arg(a.isModified());
}

} // namespace

class TestSortMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!allocfail::kAvailable)
            QSKIP("the address sanitizer keeps the allocator for its own");
    }

    void dateSortWithoutMemory_data()
    {
        allocfail::addModeRows();
    }
    void dateSortWithoutMemory()
    {
        QFETCH(allocfail::Mode, mode);
        // Sorted by description, as the ledger's list may be when the
        // statistics ask for the date order.
        Account a;
        const QStringList days{"05/01/2024", "01/01/2024", "20/01/2024", "10/01/2024", "15/01/2024"};
        const QStringList descriptions{"Rent", "Supermarket", "supermarket", "Fuel", "Salary"};
        for (int i = 0; i < days.size(); ++i)
            a.appendOperationRow({" ", days[i], "Card", descriptions[i], "Food", "1.00", "", "", QString::number(i + 1)});
        a.TriListOperation = 1;
        a.headerPressed(3, true);
        a.setModified(false);
        const QString before = rowsOf(a);
        const quint64 watchedId = a.idAt(2);
        const QPersistentModelIndex watched(a.index(2, 3));
        int told = 0, ended = 0;
        connect(&a, &QAbstractItemModel::layoutAboutToBeChanged, this, [&told] { ++told; });
        connect(&a, &QAbstractItemModel::layoutChanged, this, [&ended] { ++ended; });

        a.TriParDateUp();
        const QString after = rowsOf(a);
        QVERIFY(after != before);
        QCOMPARE(a.idAt(watched.row()), watchedId);
        a.headerPressed(3, true);   // back to the order of descriptions
        a.setModified(false);
        QCOMPARE(rowsOf(a), before);
        told = ended = 0;

        const allocfail::Report r = allocfail::failEachAllocation(
            mode, [&] { a.TriParDateUp(); },
            [&](bool threw) {
                QStringList wrong;
                const QString now = rowsOf(a);
                if (now != (threw ? before : after))
                    wrong << QStringLiteral("threw %1, rows %2").arg(threw).arg(now);
                if (told != ended)
                    wrong << QStringLiteral("%1 layout changes begun, %2 ended").arg(told).arg(ended);
                if (!watched.isValid() || a.idAt(watched.row()) != watchedId)
                    wrong << QStringLiteral("the persistent index moved to row %1").arg(watched.row());
                return wrong.join(QLatin1String("; "));
            });
        QVERIFY(r.points > 0);
        QVERIFY2(r.faults.isEmpty(), qPrintable(r.faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestSortMemory)
#include "tst_sortmemory.moc"
