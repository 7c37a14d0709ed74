// Writing files whole: a failure at any step keeps the old file, says why and
// leaves no temporary file behind; reading takes only regular files of a sane
// size; stamps tell another writer's change.

#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "foundations/safefile.h"
#include "memorylimit.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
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

// A link's own text, as written.
QString linkText(const QString &link)
{
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buffer, n));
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

    // The same refusal for an ordinary user, whom the system itself answers
    // (faccessat). Run as the administrator, each case runs in a child that
    // gives up its privileges for user and group "nobody", on files it owns
    // (or not) in a folder it may write.
    void ordinaryUserIsRefusedWhatTheSystemRefuses_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ownedByAnother");
        QTest::addColumn<bool>("written");
        QTest::newRow("own file, read-only") << 0444 << false << false;
        QTest::newRow("own file, others may write, not the owner") << 0466 << false << false;
        QTest::newRow("own file, writable") << 0644 << false << true;
        QTest::newRow("another's file, others read") << 0644 << true << false;
        QTest::newRow("another's file, others write") << 0646 << true << true;
    }
    void ordinaryUserIsRefusedWhatTheSystemRefuses()
    {
        QFETCH(int, mode);
        QFETCH(bool, ownedByAnother);
        QFETCH(bool, written);
        constexpr uid_t kNobody = 65534;
        const bool administrator = ::geteuid() == 0;
        if (ownedByAnother && !administrator)
            QSKIP("a file owned by another user can be made only by the administrator");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Account.qxv"));
        writeRaw(path, "old\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        if (administrator) {
            // The folder is nobody's, the file nobody's or the administrator's.
            const QByteArray folder = QFile::encodeName(dir.path());
            QVERIFY(::chown(folder.constData(), kNobody, kNobody) == 0);
            if (!ownedByAnother)
                QVERIFY(::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0);
        }
        int pipeFds[2];
        QVERIFY(::pipe(pipeFds) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // 3: the privileges could not be given up.
            if (administrator
                && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0
                    || ::geteuid() == 0))
                ::_exit(3);
            // 4: the temporary folder lies where that user cannot reach.
            if (::access(QFile::encodeName(dir.path()).constData(), W_OK | X_OK) != 0)
                ::_exit(4);
            QString error;
            const bool ok = SafeFile::Write(path, "new\n", &error);
            const QByteArray why = error.toUtf8();
            (void)!::write(pipeFds[1], why.constData(), size_t(why.size()));
            ::_exit(ok ? 0 : 1);
        }
        ::close(pipeFds[1]);
        QByteArray why;
        char buffer[256];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
            if (n > 0)
                why.append(buffer, n);
            else if (errno != EINTR)
                break;
        }
        ::close(pipeFds[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == 3)
            QSKIP("this system lets no process give up the administrator's privileges for user nobody");
        if (WEXITSTATUS(status) == 4)
            QSKIP("the temporary folder lies where user nobody cannot reach it");
        QCOMPARE(WEXITSTATUS(status), written ? 0 : 1);
        QCOMPARE(readAll(path), written ? QByteArray("new\n") : QByteArray("old\n"));
        if (!written)
            QCOMPARE(QString::fromUtf8(why), reason(EACCES));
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
        QCOMPARE(SafeFile::Locate(first).path, QFileInfo(dir.path()).canonicalFilePath() + "/real/Account.qxv");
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

    // Links are followed as the system follows them, a link met in a folder
    // first: a link whose target climbs with ".." out of a linked folder
    // climbs from the folder the link really stands in. The save writes the
    // real document (or makes the file a dangling link names) and touches
    // nothing else; a path that leads to no file is refused and left as it
    // is. Each entry makes a folder ("d name"), a file ("f name") or a link
    // ("l name target", "@" standing for the test's folder).
    void linksAreFollowedAsTheSystemFollowsThem_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("saved");     // the name saved to
        QTest::addColumn<QString>("written");   // the file written, or empty
        QTest::addColumn<int>("code");          // the reason of a refusal
        const QStringList linkedFolder{"d data/u/archive", "d data/u/docs", "d home/u",
                                       "l home/u/Docs ../../data/u/docs",
                                       "l data/u/docs/acct.qxv ../archive/acct.qxv"};
        QTest::newRow("linked folder, document link climbing with ..")
            << (linkedFolder + QStringList{"f data/u/archive/acct.qxv"}) << "home/u/Docs/acct.qxv"
            << "data/u/archive/acct.qxv" << 0;
        QTest::newRow("... beside a file the text's reading of the link would name")
            << (linkedFolder + QStringList{"f data/u/archive/acct.qxv", "d home/u/archive", "f home/u/archive/acct.qxv"})
            << "home/u/Docs/acct.qxv" << "data/u/archive/acct.qxv" << 0;
        QTest::newRow("... document not there yet") << linkedFolder << "home/u/Docs/acct.qxv"
                                                    << "data/u/archive/acct.qxv" << 0;
        const QStringList backThrough{"d x/inner", "l sub x/inner", "l doc.qxv sub/../doc.qxv"};
        QTest::newRow("link back through a linked folder")
            << (backThrough + QStringList{"f x/doc.qxv"}) << "doc.qxv" << "x/doc.qxv" << 0;
        QTest::newRow("... not there yet") << backThrough << "doc.qxv" << "x/doc.qxv" << 0;
        QTest::newRow("absolute link, then relative, not there yet")
            << QStringList{"d a", "d b", "d c", "l a/first.qxv @/b/second.qxv", "l b/second.qxv ../c/file.qxv"}
            << "a/first.qxv" << "c/file.qxv" << 0;
        QTest::newRow("saved through a name holding ..")
            << QStringList{"d x/inner", "l sub x/inner", "f x/doc.qxv"} << "sub/../doc.qxv" << "x/doc.qxv" << 0;
        QTest::newRow("plain file") << QStringList{"f doc.qxv"} << "doc.qxv" << "doc.qxv" << 0;
        QTest::newRow("loop of two links") << QStringList{"l a.qxv b.qxv", "l b.qxv a.qxv"} << "a.qxv" << QString()
                                           << ELOOP;
        QTest::newRow("link to itself") << QStringList{"l self.qxv self.qxv"} << "self.qxv" << QString() << ELOOP;
        QTest::newRow("dangling chain ending in a loop")
            << QStringList{"d d", "l a.qxv d/b.qxv", "l d/b.qxv ../c.qxv", "l c.qxv d/b.qxv"} << "a.qxv" << QString()
            << ELOOP;
        QTest::newRow("dangling link into a missing folder")
            << QStringList{"l a.qxv missing/doc.qxv"} << "a.qxv" << QString() << ENOENT;
        QTest::newRow("through a dangling linked folder")
            << QStringList{"l sub missing", "l a.qxv sub/doc.qxv"} << "a.qxv" << QString() << ENOENT;
    }
    void linksAreFollowedAsTheSystemFollowsThem()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, saved);
        QFETCH(QString, written);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        for (const QString &entry : std::as_const(entries)) {
            const QStringList part = entry.split(u' ');
            const QString name = root + u'/' + part.at(1);
            if (part.at(0) == u'd') {
                QVERIFY(QDir().mkpath(name));
            } else if (part.at(0) == u'f') {
                writeRaw(name, "old " + part.at(1).toUtf8() + '\n');
            } else {
                const QString target = QString(part.at(2)).replace(u'@', root);
                QVERIFY2(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0,
                         qPrintable(entry));
            }
        }
        // Everything under the folder as it stands: a link's target, a file's
        // content.
        auto tree = [&root] {
            QStringList out;
            QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString name = it.next();
                const QFileInfo info = it.fileInfo();
                const QString rel = name.mid(root.size() + 1);
                if (info.isSymLink())
                    out << rel + " -> " + linkText(name);
                else if (info.isDir())
                    out << rel + '/';
                else
                    out << rel + " = " + QString::fromUtf8(readAll(name));
            }
            out.sort();
            return out;
        };
        QStringList expected = tree();
        const QString path = root + u'/' + saved;
        const SafeFile::Location where = SafeFile::Locate(path);
        QString error;
        SafeFile::Written done;
        const bool ok = SafeFile::Write(path, "new\n", &error, &done);
        if (written.isEmpty()) {
            QVERIFY(!ok);
            QCOMPARE(error, reason(code));
            QCOMPARE(where.error, code);
            QVERIFY(where.path.isEmpty());
            QVERIFY(!SafeFile::Stamp::of(path).exists);
        } else {
            QVERIFY2(ok, qPrintable(error));
            QCOMPARE(where.path, root + u'/' + written);
            expected.removeIf([&written](const QString &line) { return line.startsWith(written + " = "); });
            expected << written + " = new\n";
            expected.sort();
            QCOMPARE(readAll(path), QByteArray("new\n"));
            // The change check and "already open" see the file just written.
            QCOMPARE(SafeFile::Stamp::of(path), done.stamp);
            QVERIFY(SafeFile::SameFile(path, root + u'/' + written));
            QVERIFY(SafeFile::Locate(root + u'/' + written).sameFileAs(SafeFile::Locate(path)));
        }
        QCOMPARE(tree(), expected);
    }

    // A save that was ended while writing leaves its temporary file; the next
    // save of that file removes it, and only the program's own temporary
    // files of that file that no save holds any more and that are older
    // than a save in progress could be.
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
                               prefix + "Held00",      // a save still writing it
                               prefix + "Young0"};     // just made by another save
        // Left a while ago, but for the young one.
        struct timespec old[2];
        QVERIFY(::clock_gettime(CLOCK_REALTIME, &old[0]) == 0);
        old[0].tv_sec -= SafeFile::kStaleTemporarySeconds + 5;
        old[1] = old[0];
        for (const QString &name : stale + kept) {
            writeRaw(dir.filePath(name), QByteArray(1000, 'n'));
            if (!name.endsWith(QLatin1String("Young0")))
                QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(name)).constData(), old, 0) == 0);
        }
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
        QVERIFY(QFileInfo::exists(dir.filePath(prefix + "Young0")));
    }

    // Two copies of the program saving one document at once: neither save's
    // clean-up of temporary files left behind may take the other's temporary
    // file while it is being written, whatever the timing.
    void simultaneousSavesNeverTakeEachOthersTemporaryFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Account.qxv"));
        writeRaw(path, "old\n");
        constexpr int kSaves = 400;
        std::atomic<int> failures{0};
        QString firstError;
        std::mutex errorLock;
        auto saver = [&](char fill) {
            const QByteArray bytes(2000, fill);
            for (int i = 0; i < kSaves; ++i) {
                QString error;
                if (!SafeFile::Write(path, bytes, &error)) {
                    ++failures;
                    std::lock_guard<std::mutex> hold(errorLock);
                    if (firstError.isEmpty())
                        firstError = error;
                }
            }
        };
        std::thread a(saver, 'a');
        std::thread b(saver, 'b');
        a.join();
        b.join();
        QVERIFY2(failures == 0, qPrintable(QStringLiteral("%1 of %2 saves failed: %3")
                                               .arg(failures.load()).arg(2 * kSaves).arg(firstError)));
        const QByteArray last = readAll(path);
        QVERIFY(last == QByteArray(2000, 'a') || last == QByteArray(2000, 'b'));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Account.qxv")});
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

    // A read takes the memory its file needs, not the limit's: under a limit
    // of memory a small document is read, and a file there is no memory for
    // is refused with a reason instead of ending the program. Run in a child
    // process, so that the limit touches only it.
    void readTakesTheMemoryOfTheFileNotOfTheLimit()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than any limit left to the test");
#endif
        QTemporaryDir dir;
        const QString small = dir.filePath(QStringLiteral("small.qxv"));
        writeRaw(small, "ten bytes\n");
        // Larger than the memory left to the child, but within the limit of
        // a read: made without its blocks, so it costs no disk.
        constexpr qint64 kLarge = 160LL * 1024 * 1024;
        const QString large = dir.filePath(QStringLiteral("large.qxv"));
        {
            QFile f(large);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(kLarge));
        }
        // What the child already maps, and 64 MB more.
        const memorylimit::ChildResult child = memorylimit::runWithMemoryRoom(64LL * 1024 * 1024, [&] {
            QByteArray bytes;
            QString error;
            if (!SafeFile::ReadRegular(small, bytes, SafeFile::kMaxReadSize, &error) || bytes != "ten bytes\n")
                return 1;
            if (!SafeFile::HashOfFile(small))
                return 2;
            if (SafeFile::ReadRegular(large, bytes, SafeFile::kMaxReadSize, &error) || !bytes.isEmpty())
                return 3;
            if (error != reason(ENOMEM))
                return 4;
            return 0;
        });
        QVERIFY2(child.succeeded(), qPrintable(child.describe()));
    }

    // A file that grows or shrinks between its measure and its reading is
    // read as it is, within the limit.
    void readFollowsTheFileNotItsMeasure()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.qxv"));
        QByteArray bytes;
        QString error;
        for (const int size : {0, 1, 65536, 200001}) {
            QByteArray content(size, 'x');
            for (int i = 0; i < size; i += 97)
                content[i] = char('a' + i % 26);
            writeRaw(path, content);
            QVERIFY(SafeFile::ReadRegular(path, bytes, size, &error));
            QCOMPARE(bytes, content);
            QCOMPARE(SafeFile::HashOfFile(path), std::optional<quint64>(SafeFile::ContentHash(content)));
        }
        // A file the system makes up as it is read measures 0: it is read
        // whole all the same, and refused past the limit.
        QVERIFY(SafeFile::ReadRegular(QStringLiteral("/proc/self/status"), bytes, 1 << 20, &error));
        QVERIFY(bytes.startsWith("Name:"));
        QVERIFY(!SafeFile::ReadRegular(QStringLiteral("/proc/self/status"), bytes, 10, &error));
        QCOMPARE(error, reason(EFBIG));
        QVERIFY(bytes.isEmpty());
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
