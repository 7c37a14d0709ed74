// The reader under a memory limit. A process of its own: what an earlier
// test freed would otherwise be there for the reader to take again.

#include "document/account.h"
#include "document/documenttest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // An abort ends the child at once, without the test's own handler.
            ::signal(SIGABRT, SIG_DFL);
            QFile statm(QStringLiteral("/proc/self/statm"));
            if (!statm.open(QIODevice::ReadOnly))
                ::_exit(10);
            const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
            // Room for the reader to start, not for the account it would build.
            const rlim_t limit = rlim_t(pages * ::sysconf(_SC_PAGESIZE) + 2LL * 1024 * 1024);
            struct rlimit memory {limit, limit};
            if (pages <= 0 || ::setrlimit(RLIMIT_AS, &memory) != 0)
                ::_exit(11);
            Account a;
            const LectureResult r = a.LectureBytes(bytes);
            if (r.accepted)
                ::_exit(1);
            if (!r.message.contains(QString::fromLocal8Bit(std::strerror(ENOMEM))))
                ::_exit(2);
            if (a.count() != 0 || !a.FieldOpAutoMois.isEmpty() || !a.FieldOpAutoAnnee.isEmpty())
                ::_exit(3);
            ::_exit(0);
        }
        int status = 0;
        QDeadlineTimer deadline(60000);
        pid_t ended = 0;
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && !deadline.hasExpired())
            QThread::msleep(20);
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            QFAIL("the reader neither refused nor ended");
        }
        QCOMPARE(ended, child);
        QVERIFY2(WIFEXITED(status), "the reader ended on a signal instead of refusing");
        QCOMPARE(WEXITSTATUS(status), 0);
        // With the memory it needs, the same document reads whole.
        Account a;
        const LectureResult r = a.LectureBytes(bytes);
        QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
        QCOMPARE(a.count(), kRows);
    }

};

QTEST_GUILESS_MAIN(TestReaderMemory)
#include "tst_readermemory.moc"
