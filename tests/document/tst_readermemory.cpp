// The reader under a memory limit. A process of its own: what an earlier
// test freed would otherwise be there for the reader to take again.

#include "document/account.h"
#include "document/documenttest.h"

#include "memorylimit.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace documenttest;

class TestReaderMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { resetState(); }

    // A document larger than the memory left to read it is refused with the
    // system's reason, and nothing of it stays in the account: never an abort.
    void documentBeyondTheMemoryLeftIsRefused()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than any limit left to the test");
#endif
        // Made as text, so that no freed account is left for the reader to
        // take again: a document of one operation, its line repeated.
        Account one;
        std::vector<oLigne> record{op(QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("2024"),
                                      QStringLiteral("Groceries"), QStringLiteral("12.34"), QString())};
        one.insertOperations(record);
        const QList<QByteArray> lines = one.documentBytes(1, one.count()).split('\n');
        QVERIFY(lines.size() > 5 && lines[3].startsWith("1\t"));
        constexpr int kRows = 200000;
        QByteArray bytes;
        bytes.reserve(lines.size() * 64 + kRows * 64);
        for (int i = 0; i < lines.size(); ++i) {
            if (i == 3) {
                bytes += QByteArray::number(kRows) + lines[3].mid(1) + '\n';
            } else if (i == 4) {
                const QList<QByteArray> cells = lines[4].split('\t');
                for (int r = 1; r <= kRows; ++r) {
                    QList<QByteArray> row = cells;
                    row[3] += ' ' + QByteArray::number(r);
                    row[8] = QByteArray::number(r);
                    bytes += row.join('\t') + '\n';
                }
            } else {
                bytes += lines[i];
                if (i + 1 < lines.size())
                    bytes += '\n';
            }
        }
        // Room for the reader to start, not for the account it would build.
        const memorylimit::ChildResult child = memorylimit::runWithMemoryRoom(2LL * 1024 * 1024, [&] {
            Account a;
            const LectureResult r = a.LectureBytes(bytes);
            if (r.accepted)
                return 1;
            if (!r.message.contains(QString::fromLocal8Bit(std::strerror(ENOMEM))))
                return 2;
            if (a.count() != 0 || !a.FieldOpAutoMois.isEmpty() || !a.FieldOpAutoAnnee.isEmpty())
                return 3;
            return 0;
        });
        QVERIFY2(child.succeeded(), qPrintable(child.describe()));
        // With the memory it needs, the same document reads whole.
        Account a;
        const LectureResult r = a.LectureBytes(bytes);
        QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
        QCOMPARE(a.count(), kRows);
    }
};

QTEST_GUILESS_MAIN(TestReaderMemory)
#include "tst_readermemory.moc"
