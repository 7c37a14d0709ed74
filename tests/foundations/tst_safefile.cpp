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
#include <fcntl.h>
#include <sys/file.h>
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

    // Once the rename is done the file is replaced: a folder that cannot be
    // synced afterwards makes no failure of it, only a note.
    void folderSyncFailureStillReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Account.qxv"));
        writeRaw(path, "old\n");
        SafeFile::FailNextWriteAt(SafeFile::Step::FolderSync);
        SafeFile::Written written;
        QString error;
        QVERIFY(SafeFile::Write(path, "new\n", &error, &written));
        QVERIFY(written.folderUnsynced);
        QCOMPARE(readAll(path), QByteArray("new\n"));
        QCOMPARE(written.stamp, SafeFile::Stamp::of(path));
        QCOMPARE(written.hash, SafeFile::ContentHash("new\n"));

        QVERIFY(SafeFile::Write(path, "again\n", &error, &written));
        QVERIFY(!written.folderUnsynced);
    }

    // A file its owner may not write is refused, whoever runs the program
    // (the administrator included, whom the system would let replace it);
    // what the owner may write is replaced as usual.
    void permissionsOfTheFileDecide_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("written");
        QTest::newRow("read-only for all") << 0444 << false;
        QTest::newRow("owner reads only") << 0400 << false;
        QTest::newRow("others may write, not the owner") << 0466 << false;
        QTest::newRow("owner reads and writes") << 0600 << true;
        QTest::newRow("usual") << 0644 << true;
    }
    void permissionsOfTheFileDecide()
    {
        QFETCH(int, mode);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Account.qxv"));
        writeRaw(path, "old\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        const SafeFile::Stamp before = SafeFile::Stamp::of(path);
        QString error;
        QCOMPARE(SafeFile::Write(path, "new\n", &error), written);
        QCOMPARE(readAll(path), written ? QByteArray("new\n") : QByteArray("old\n"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), mode);
        if (!written) {
            QCOMPARE(error, reason(EACCES));
            QCOMPARE(SafeFile::Stamp::of(path), before);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Account.qxv")});
    }

    // A chain of links is followed to its end: the file at the end is the
    // one replaced, and every link stays a link, relative or absolute.
    void chainsOfLinksAreFollowed_data()
    {
        QTest::addColumn<QStringList>("links");   // each names the next; the last names the file
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("one link") << QStringList{"a/link.qxv"} << true;
        QTest::newRow("three links, relative, across folders")
            << QStringList{"a/first.qxv", "b/second.qxv", "a/third.qxv"} << true;
        QTest::newRow("two links to a file not there yet") << QStringList{"a/first.qxv", "b/second.qxv"} << false;
    }
    void chainsOfLinksAreFollowed()
    {
        QFETCH(QStringList, links);
        QFETCH(bool, fileExists);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a")) && QDir(dir.path()).mkpath(QStringLiteral("b"))
                && QDir(dir.path()).mkpath(QStringLiteral("real")));
        const QString file = dir.filePath(QStringLiteral("real/Account.qxv"));
        if (fileExists) {
            writeRaw(file, "old\n");
            QVERIFY(::chmod(QFile::encodeName(file).constData(), 0640) == 0);
        }
        // Relative targets, read from each link's own folder.
        for (int i = 0; i < links.size(); ++i) {
            const QString link = dir.filePath(links.at(i));
            const QString next = i + 1 < links.size() ? dir.filePath(links.at(i + 1)) : file;
            const QString relative = QFileInfo(link).absoluteDir().relativeFilePath(next);
            QVERIFY(::symlink(QFile::encodeName(relative).constData(), QFile::encodeName(link).constData()) == 0);
        }
        const QString first = dir.filePath(links.first());
        QCOMPARE(SafeFile::Resolve(first), QDir::cleanPath(file));
        QVERIFY(SafeFile::Write(first, "new\n"));
        for (const QString &link : std::as_const(links))
            QVERIFY2(QFileInfo(dir.filePath(link)).isSymLink(), qPrintable(link));
        QCOMPARE(readAll(file), QByteArray("new\n"));
        QCOMPARE(readAll(first), QByteArray("new\n"));
        if (fileExists) {
            struct stat st {};
            QVERIFY(::stat(QFile::encodeName(file).constData(), &st) == 0);
            QCOMPARE(int(st.st_mode & 0777), 0640);
        }
        for (const char *folder : {"a", "b", "real"})
            for (const QString &name : QDir(dir.filePath(QLatin1String(folder))).entryList(QDir::Files | QDir::Hidden))
                QVERIFY2(!name.startsWith(u'.'), qPrintable(name));
    }

    // A save that was ended while writing leaves its temporary file; the next
    // save of that file removes it, and only the program's own temporary
    // files of that file that no save holds any more.
    void nextSaveRemovesTemporaryFilesLeftBehind()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Account.qxv"));
        writeRaw(path, "old\n");
        const QString prefix = SafeFile::TemporaryPrefix(QStringLiteral("Account.qxv"));
        const QStringList stale{prefix + "Ab12Cd", prefix + "zzzzzz"};
        const QStringList kept{SafeFile::TemporaryPrefix(QStringLiteral("Other.qxv")) + "Ab12Cd",
                               prefix + "Ab12C",       // not the system's six characters
                               prefix + "Ab12Cd7",
                               prefix + "Ab-2Cd",
                               ".Account.qxv.Ab12Cd",  // another program's naming
                               ".Account.qxv.swp",
                               "Account.qxv~",
                               prefix + "Held00"};     // a save still writing it
        for (const QString &name : stale + kept)
            writeRaw(dir.filePath(name), QByteArray(1000, 'n'));
        // A link in the place of a temporary file is never followed or removed.
        const QString victim = dir.filePath(QStringLiteral("victim"));
        writeRaw(victim, "keep me\n");
        QVERIFY(QFile::link(victim, dir.filePath(prefix + "Link00")));

        QFile held(dir.filePath(prefix + "Held00"));
        QVERIFY(held.open(QIODevice::ReadWrite));
        QVERIFY(::flock(held.handle(), LOCK_EX | LOCK_NB) == 0);

        QVERIFY(SafeFile::Write(path, "new\n"));
        QStringList expected = kept;
        expected << QStringLiteral("Account.qxv") << QStringLiteral("victim") << prefix + "Link00";
        expected.sort();
        QStringList found = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        found.sort();
        QCOMPARE(found, expected);
        QCOMPARE(readAll(victim), QByteArray("keep me\n"));
        QCOMPARE(readAll(path), QByteArray("new\n"));

        // Once its save is over, the next save takes it.
        held.close();
        QVERIFY(SafeFile::Write(path, "newer\n"));
        QVERIFY(!QFileInfo::exists(dir.filePath(prefix + "Held00")));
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

    // The content hash tells what the stamp cannot: a rewrite of the same
    // size whose time was put back. Read piece by piece, a file hashes as
    // its bytes do, across the pieces' edges.
    void contentHashSeesWhatTheStampMisses_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("small") << 100;
        QTest::newRow("one piece exactly") << (1 << 20);
        QTest::newRow("across pieces") << (3 << 20) + 17;
    }
    void contentHashSeesWhatTheStampMisses()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.qxv"));
        QByteArray bytes(size, 'a');
        for (int i = 0; i < size; i += 4093)
            bytes[i] = char('0' + i % 10);
        SafeFile::Written written;
        QVERIFY(SafeFile::Write(path, bytes, nullptr, &written));
        QCOMPARE(SafeFile::HashOfFile(path), std::optional<quint64>(written.hash));
        QCOMPARE(written.hash, SafeFile::ContentHash(bytes));

        // Another program rewrites one byte at the end in place, then puts
        // the time back.
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(size - 1));
            QVERIFY(f.write("b") == 1);
        }
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
        QCOMPARE(SafeFile::Stamp::of(path), written.stamp);
        QVERIFY(SafeFile::HashOfFile(path) != std::optional<quint64>(written.hash));

        QVERIFY(!SafeFile::HashOfFile(path, size - 1));   // beyond the limit
        QVERIFY(!SafeFile::HashOfFile(dir.path()));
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
