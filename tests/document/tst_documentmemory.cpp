// The account under a memory limit: its reader, its save and its insertion.
// A process of its own: what an earlier test freed would otherwise be there
// for them to take again.

#include "document/account.h"
#include "document/documenttest.h"
#include "document/mdocument.h"
#include "foundations/safefile.h"

#include "memorylimit.h"

#include <QtTest>

#include <cerrno>

using namespace documenttest;

namespace {

constexpr int kRows = 200000;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A digest of the account's rows (cells and identities), to tell whether
// anything changed: made without asking for memory.
size_t rowsDigest(const Account &a)
{
    size_t h = qHash(a.count());
    for (int r = 0; r < a.count(); ++r) {
        h = qHash(a.idAt(r), h);
        for (int c = 0; c < Account::kColumns; ++c)
            h = qHash(QStringView(a.cell(r, c)), h);
    }
    return h;
}

} // namespace

class TestDocumentMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than any limit left to the test");
#endif
        resetState();
    }

    // A document larger than the memory left to read it is refused with the
    // system's reason, and no word of damage, and nothing of it stays in the
    // account: never an abort.
    void documentBeyondTheMemoryLeftIsRefused()
    {
        const QByteArray bytes = repeatedDocument(kRows);
        // Room for the reader to start, not for the account it would build.
        const memorylimit::ChildResult child = memorylimit::runWithMemoryRoom(2LL * 1024 * 1024, [&] {
            Account a;
            const LectureResult r = a.LectureBytes(bytes);
            if (r.accepted)
                return 1;
            if (r.message != document::unreadableFileMessage(SafeFile::SystemReason(ENOMEM)))
                return 2;
            if (a.count() != 0 || !a.FieldOpAutoMois.isEmpty() || !a.FieldOpAutoAnnee.isEmpty())
                return 3;
            return 0;
        });
        QVERIFY2(child.succeeded(), qPrintable(child.describe()));
        QVERIFY(!document::unreadableFileMessage(SafeFile::SystemReason(ENOMEM))
                     .contains(Document::efDocumentIllisible()));
        // With the memory it needs, the same document reads whole.
        Account a;
        const LectureResult r = a.LectureBytes(bytes);
        QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
        QCOMPARE(a.count(), kRows);
    }

    // A save there is no memory for is refused with the system's reason: the
    // account stays modified and the file is untouched, with no temporary
    // file left beside it. With the memory, the same save goes through.
    void saveWithoutMemoryIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.qxv"));
        Account a;
        {
            const QByteArray bytes = repeatedDocument(kRows);
            QVERIFY(a.LectureBytes(bytes).accepted);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        const QByteArray before = readAll(path);
        a.setCell(0, 3, QStringLiteral("Changed"));
        a.setModified(true);
        const memorylimit::ChildResult child = memorylimit::runWithMemoryRoom(2LL * 1024 * 1024, [&] {
            QString error;
            if (a.saveToFile(path, false, &error))
                return 1;
            if (error != SafeFile::SystemReason(ENOMEM))
                return 2;
            if (!a.isModified() || a.cell(0, 3) != QStringLiteral("Changed"))
                return 3;
            return 0;
        });
        QVERIFY2(child.succeeded(), qPrintable(child.describe()));
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("large.qxv")});

        QString error;
        QVERIFY2(a.saveToFile(path, false, &error), qPrintable(error));
        QVERIFY(!a.isModified());
        QVERIFY(readAll(path).contains("Changed"));
    }

    // An operation there is no memory for is refused (-1) with the account
    // as it was: its rows, their ranks, its modified flag. Operations go in
    // one at a time until the memory left runs out (the list of rows, read
    // to its size, grows at the first; the row pool then needs blocks).
    // A replacement then is refused with the old operation kept, or made
    // whole.
    void insertionWithoutMemoryIsRefused()
    {
        Account a;
        QVERIFY(a.LectureBytes(repeatedDocument(kRows)).accepted);
        QCOMPARE(a.TriListOperation, qint64(1));
        // Made beforehand: the child asks for memory only through the
        // account. A day after the document's: they go to the end.
        std::vector<oLigne> records;
        for (int k = 0; k < 30000; ++k)
            records.push_back(op(QStringLiteral("16"), QStringLiteral("4"), QStringLiteral("2024"),
                                 QStringLiteral("Added %1").arg(k), QStringLiteral("1.00"), QString()));
        oLigne replacement = op(QStringLiteral("17"), QStringLiteral("4"), QStringLiteral("2024"),
                                QStringLiteral("Replacement"), QStringLiteral("2.00"), QString());
        a.setModified(false);
        rowsDigest(a);   // the balance and amount texts made, as the list shows them
        const memorylimit::ChildResult child = memorylimit::runWithMemoryRoom(1024 * 1024, [&] {
            size_t added = 0;
            for (;; ++added) {
                if (added == records.size())
                    return 1;
                const size_t before = rowsDigest(a);
                if (a.EcritOperation(records[added]) < 0) {
                    if (rowsDigest(a) != before || a.isModified())
                        return 2;
                    break;
                }
                a.setModified(false);
            }
            // The day of those that went in is ranked 1, 2, 3... as they came.
            for (size_t k = 0; k < added; ++k) {
                const int row = kRows + int(k);
                if (a.cell(row, 8).toInt() != int(k) + 1 || !a.cell(row, 3).startsWith(u"Added "))
                    return 3;
            }
            const size_t before = rowsDigest(a);
            const quint64 first = a.idAt(0);
            const int count = a.count();
            const int row = a.RemplaceOperation(0, replacement);
            if (row < 0 && (rowsDigest(a) != before || a.isModified()))
                return 4;
            if (row >= 0 && (a.count() != count || a.rowOfId(first) >= 0 || a.cell(row, 3) != QLatin1StringView("Replacement")))
                return 5;
            return 0;
        });
        QVERIFY2(child.succeeded(), qPrintable(child.describe()));
    }
};

QTEST_GUILESS_MAIN(TestDocumentMemory)
#include "tst_documentmemory.moc"
