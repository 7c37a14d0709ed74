// Writing files whole: a failure at any step keeps the old file, says why and
// leaves no temporary file behind; reading takes only regular files of a sane
// size; stamps tell another writer's change.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundations/safefile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QString reason(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

} // namespace

class TestSafeFile : public QObject {
    Q_OBJECT

private slots:
    void init() { SafeFile::FailNextWriteAt(SafeFile::Step::None); }

    void failureAtEveryStepKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("code");
        QTest::newRow("write: disk full") << int(SafeFile::Step::Write) << ENOSPC;
        QTest::newRow("sync to disk") << int(SafeFile::Step::Sync) << EIO;
        QTest::newRow("rename") << int(SafeFile::Step::Rename) << EIO;
    }
    void failureAtEveryStepKeepsTheOldFile()
    {
        QFETCH(int, step);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Account.qxv"));
        writeRaw(path, "old contents\n");
        SafeFile::FailNextWriteAt(SafeFile::Step(step));
        QString error;
        QVERIFY(!SafeFile::Write(path, QByteArray(100000, 'n'), &error));
        QCOMPARE(error, reason(code));
        QCOMPARE(readAll(path), QByteArray("old contents\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Account.qxv")});
    }

    void folderSyncFailureIsReported()
    {
        // The new file is in place, but not known to be on the disk: the save
        // must not report success.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Account.qxv"));
        SafeFile::FailNextWriteAt(SafeFile::Step::FolderSync);
        QString error;
        QVERIFY(!SafeFile::Write(path, "new\n", &error));
        QCOMPARE(error, reason(EIO));
    }

    void writeKeepsPermissionsAndLinks()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("real.qxv"));
        const QString link = dir.filePath(QStringLiteral("link.qxv"));
        writeRaw(target, "old\n");
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
        QVERIFY(QFile::link(target, link));
        QVERIFY(SafeFile::Write(link, "new\n"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new\n"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
    }

    // A file size limit below the document's size: the write fails and is
    // reported; the program goes on and the old file is kept. Run in a child
    // process so that the limit and a missed signal touch only it.
    void fileSizeLimitFailsTheWriteInsteadOfEndingTheProgram()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Account.qxv"));
        writeRaw(path, "old contents\n");
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            SafeFile::IgnoreFileSizeSignal();
            struct rlimit limit {4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            QString error;
            const bool written = SafeFile::Write(path, QByteArray(100000, 'n'), &error);
            ::_exit(!written && error == reason(EFBIG) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), "the child was ended by a signal");
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(readAll(path), QByteArray("old contents\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void readTakesOnlyRegularFilesOfASaneSize()
    {
        QTemporaryDir dir;
        QByteArray bytes;
        QString error;

        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(!SafeFile::ReadRegular(fifo, bytes, SafeFile::kMaxReadSize, &error));   // returns at once
        QVERIFY(!error.isEmpty());

        const QString zero = dir.filePath(QStringLiteral("zero"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
        QVERIFY(!SafeFile::ReadRegular(zero, bytes, SafeFile::kMaxReadSize, &error));
        QVERIFY(bytes.isEmpty());

        QVERIFY(!SafeFile::ReadRegular(dir.path(), bytes, SafeFile::kMaxReadSize, &error));

        const QString big = dir.filePath(QStringLiteral("big"));
        writeRaw(big, QByteArray(2000, 'x'));
        QVERIFY(!SafeFile::ReadRegular(big, bytes, 1000, &error));
        QCOMPARE(error, reason(EFBIG));
        QVERIFY(SafeFile::ReadRegular(big, bytes, 2000, &error));
        QCOMPARE(bytes.size(), 2000);
    }

    void stampsTellAnotherWritersChange()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.qxv"));
        writeRaw(path, "one\n");
        const SafeFile::Stamp before = SafeFile::Stamp::of(path);
        QVERIFY(before.exists);
        QCOMPARE(SafeFile::Stamp::of(path), before);
        // Same size, replaced by another file: the inode tells.
        const QString other = dir.filePath(QStringLiteral("b.qxv"));
        writeRaw(other, "two\n");
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
        QVERIFY(SafeFile::Stamp::of(path) != before);
        QVERIFY(!SafeFile::Stamp::of(dir.filePath(QStringLiteral("none"))).exists);

        const QString hard = dir.filePath(QStringLiteral("hard.qxv"));
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(hard).constData()) == 0);
        QVERIFY(SafeFile::SameFile(path, hard));
        writeRaw(other, "two\n");
        QVERIFY(!SafeFile::SameFile(path, other));
    }
};

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
