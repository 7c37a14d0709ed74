// What another local user can do to the program's launches: whatever that
// user puts in the shared temporary folder under the names the running copy
// once had (a listener, a lock file, a socket, a file, a folder), or as the
// runtime folder Qt would make there, the user's launch opens its window and
// the other user receives nothing. A launch whose listener thread cannot
// start (a limit on the user's processes) goes on, and says that it runs
// alone.
//
// The real start-up runs (prog_quitscript) as a user of its own, and the other
// user's part as a second one: the test makes both users, so it runs only as
// root and skips otherwise.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct User {
    QString name;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The user `name`, made when missing (a system user without a home or a
// login shell).
std::optional<User> user(const QString &name)
{
    auto find = [&name]() -> std::optional<User> {
        if (const passwd *pw = ::getpwnam(QFile::encodeName(name).constData()))
            return User{name, pw->pw_uid, pw->pw_gid};
        return std::nullopt;
    };
    if (auto found = find())
        return found;
    QProcess::execute(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--user-group"),
                                                   QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
                                                   QStringLiteral("/usr/sbin/nologin"), name});
    return find();
}

// Takes on `u` for good (in a child process about to run something).
bool become(const User &u)
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(u.gid) == 0 && ::setuid(u.uid) == 0;
}

// Runs `work` as `u` in a child process and waits for it; true when it
// returned true.
bool asUser(const User &u, const std::function<bool()> &work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(become(u) && work() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int boundSocket(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
        return -1;
    ::chmod(path.constData(), 0777);   // anybody may connect
    return fd;
}

// A listener of the other user on a socket at `path`: it tells the test,
// through a pipe, of every connection it gets and everything sent to it.
class Eavesdropper {
public:
    bool start(const User &other, const QByteArray &path)
    {
        int out[2];
        int ready[2];
        if (::pipe(out) != 0 || ::pipe(ready) != 0)
            return false;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(out[0]);
            ::close(ready[0]);
            const int fd = become(other) ? boundSocket(path) : -1;
            const char ok = fd >= 0 && ::listen(fd, 16) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            for (;;) {
                const int peer = ::accept(fd, nullptr, nullptr);
                if (peer < 0)
                    ::_exit(1);
                (void)!::write(out[1], "[connection]", 12);
                char buffer[4096];
                for (ssize_t n; (n = ::read(peer, buffer, sizeof buffer)) > 0;)
                    (void)!::write(out[1], buffer, size_t(n));
                ::close(peer);
            }
        }
        ::close(out[1]);
        ::close(ready[1]);
        m_out = out[0];
        char ok = 0;
        const bool started = m_pid > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
        return started;
    }
    // Stops it; what it received.
    QByteArray stop()
    {
        QByteArray heard;
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
        if (m_out >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(m_out, buffer, sizeof buffer)) > 0;)
                heard.append(buffer, n);
            ::close(m_out);
            m_out = -1;
        }
        return heard;
    }
    ~Eavesdropper() { stop(); }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

QString program() { return QDir(QStringLiteral(QF_TEST_PROGRAMS)).filePath(QStringLiteral("prog_quitscript")); }

} // namespace

class TestOtherUser : public QObject {
    Q_OBJECT
    std::optional<User> m_owner;
    std::optional<User> m_other;
    std::optional<QTemporaryDir> m_root;
    QString m_shared;   // the temporary folder every user shares
    QString m_home;     // the owner's
    QString m_document;

    // Prepares `process` to run the real start-up as the owner, with the
    // document and the quit script `script`; with `processLimit`, the owner
    // may run that many processes and threads at most.
    void prepare(QProcess &process, const QString &script, int processLimit = 0)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.remove(QStringLiteral("XDG_CACHE_HOME"));
        env.remove(QStringLiteral("QUILLFEN_INSTANCE_NAME"));
        env.insert(QStringLiteral("HOME"), m_home);
        env.insert(QStringLiteral("USER"), m_owner->name);
        env.insert(QStringLiteral("LOGNAME"), m_owner->name);
        env.insert(QStringLiteral("TMPDIR"), m_shared);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QF_QUIT_SCRIPT"), script);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_home);
        const User owner = *m_owner;
        process.setChildProcessModifier([owner, processLimit] {
            const rlimit limit{rlim_t(processLimit), rlim_t(processLimit)};
            if (!become(owner) || (processLimit > 0 && ::setrlimit(RLIMIT_NPROC, &limit) != 0))
                ::_exit(120);
        });
        process.setProgram(program());
        process.setArguments({m_document});
    }

    // One launch that ends once its window showed; its standard output and
    // error once it ended.
    struct Run {
        int code = -1;
        QString out;
        QString err;
    };
    Run launch()
    {
        QProcess process;
        prepare(process, QStringLiteral("shown,answer:NoSave,menu"));
        process.start();
        Run run;
        // However long the machine takes: the launch ends by itself once
        // its window showed (the script then quits), or, as it used to, once
        // it gave up waiting for the copy it believed there.
        if (!process.waitForFinished(180000)) {
            process.kill();
            process.waitForFinished();
        }
        run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("runs only as root: it makes two users and runs the program as each");
        if (!QFileInfo(program()).isExecutable())
            QSKIP("prog_quitscript is not built");
        m_owner = user(QStringLiteral("quillfen-test-owner"));
        m_other = user(QStringLiteral("quillfen-test-other"));
        QVERIFY2(m_owner && m_other, "cannot make the two users");
        m_root.emplace();
        QVERIFY(m_root->isValid());
        QCOMPARE(::chmod(QFile::encodeName(m_root->path()).constData(), 0755), 0);
        QVERIFY2(QFileInfo(program()).permission(QFile::ExeOther), "the owner cannot run the program");
    }

    // A fresh shared folder and home for each case.
    void init()
    {
        static int round = 0;
        const QString folder = m_root->filePath(QString::number(++round));
        m_shared = folder + QStringLiteral("/tmp");
        m_home = folder + QStringLiteral("/home");
        QVERIFY(QDir().mkpath(m_shared));
        QVERIFY(QDir().mkpath(m_home));
        QCOMPARE(::chmod(QFile::encodeName(m_shared).constData(), 01777), 0);
        m_document = m_home + QStringLiteral("/Account.qxv");
        QFile f(m_document);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1\nX\t01/03/2024\tCB\tBread\tFood\t1.00\t0.00\t\t\n0\n0\n1\n3\n2024\n1\n0\n0\n"
                "0\n0\n0\n0\n0\n0\n100\n100\n750\n300\n100\n100\n100\n100\n100\n100\n202403\n");
        f.close();
        for (const QString &path : {m_home, m_document})
            QCOMPARE(::chown(QFile::encodeName(path).constData(), m_owner->uid, m_owner->gid), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_home).constData(), 0700), 0);
    }

    // Under the old socket name (quillfen-<user>), the old lock name, or as
    // Qt's runtime folder of the owner, the other user leaves a listener, a
    // lock, a socket nobody listens on, a file or a folder. The owner's launch
    // opens its window and ends normally; the other user gets nothing.
    void launchOpensWhateverAnotherUserLeft_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("where");
        QTest::newRow("a listener under the socket name") << "listener" << "socket";
        QTest::newRow("a listener under the lock name") << "listener" << "lock";
        QTest::newRow("an empty lock") << "file" << "lock";
        QTest::newRow("a lock nobody may read") << "unreadable" << "lock";
        QTest::newRow("a socket under the socket name") << "socket" << "socket";
        QTest::newRow("a socket under the lock name") << "socket" << "lock";
        QTest::newRow("a file under the socket name") << "file" << "socket";
        QTest::newRow("a folder under the socket name") << "folder" << "socket";
        QTest::newRow("a folder under the lock name") << "folder" << "lock";
        QTest::newRow("a listener in the runtime folder") << "listener" << "runtime";
        QTest::newRow("a link as the runtime folder") << "link" << "runtime";
    }
    void launchOpensWhateverAnotherUserLeft()
    {
        QFETCH(QString, what);
        QFETCH(QString, where);
        const QString oldSocket = m_shared + QStringLiteral("/quillfen-") + m_owner->name;
        QString path = oldSocket;
        if (where == QLatin1String("lock")) {
            path = oldSocket + QStringLiteral(".lock");
        } else if (where == QLatin1String("runtime")) {
            // The folder Qt uses when the session names no runtime folder.
            const QString runtime = m_shared + QStringLiteral("/runtime-") + m_owner->name;
            if (what == QLatin1String("link")) {
                // A link to a folder of the owner's: it would pass as theirs.
                const QString owners = m_home + QStringLiteral("/private");
                QVERIFY(QDir().mkpath(owners));
                QCOMPARE(::chown(QFile::encodeName(owners).constData(), m_owner->uid, m_owner->gid), 0);
                QCOMPARE(::chmod(QFile::encodeName(owners).constData(), 0700), 0);
                const QByteArray target = QFile::encodeName(owners);
                const QByteArray link = QFile::encodeName(runtime);
                QVERIFY(asUser(*m_other, [&] { return ::symlink(target.constData(), link.constData()) == 0; }));
            } else {
                const QByteArray folder = QFile::encodeName(runtime);
                QVERIFY(asUser(*m_other, [&] {
                    return ::mkdir(folder.constData(), 0700) == 0 && ::chmod(folder.constData(), 0777) == 0;
                }));
                path = runtime + QStringLiteral("/quillfen");
            }
        }
        const QByteArray encoded = QFile::encodeName(path);
        Eavesdropper listener;
        if (what == QLatin1String("listener")) {
            QVERIFY(listener.start(*m_other, encoded));
        } else if (what == QLatin1String("file") || what == QLatin1String("unreadable")) {
            const mode_t mode = what == QLatin1String("file") ? 0644 : 0600;
            QVERIFY(asUser(*m_other, [&] {
                const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL, mode);
                const bool written = fd >= 0 && (mode == 0644 || ::write(fd, "1\n", 2) == 2);
                return written && ::close(fd) == 0;
            }));
        } else if (what == QLatin1String("socket")) {
            QVERIFY(asUser(*m_other, [&] { return boundSocket(encoded) >= 0; }));
        } else if (what == QLatin1String("folder")) {
            QVERIFY(asUser(*m_other, [&] { return ::mkdir(encoded.constData(), 0755) == 0; }));
        }

        const Run first = launch();
        QVERIFY2(first.code == 0 && first.out.contains(QLatin1String("shown Account.qxv")),
                 qPrintable(QStringLiteral("code %1\n%2\n%3").arg(first.code).arg(first.out, first.err)));
        QVERIFY2(!first.err.contains(QLatin1String("runs alone")), qPrintable(first.err));
        // And again: what the first launch left does not stop the next.
        const Run second = launch();
        QVERIFY2(second.code == 0 && second.out.contains(QLatin1String("shown Account.qxv")),
                 qPrintable(QStringLiteral("code %1\n%2\n%3").arg(second.code).arg(second.out, second.err)));
        QCOMPARE(listener.stop(), QByteArray());
    }

    // A launch that finds the owner's copy running hands its document over,
    // also when the owner's runtime folder could not be used; the other user's
    // listener under the old name gets nothing.
    void launchesStillFindTheRunningCopy_data()
    {
        QTest::addColumn<bool>("runtimeTaken");
        QTest::newRow("in the runtime folder") << false;
        QTest::newRow("the runtime folder taken by the other user") << true;
    }
    void launchesStillFindTheRunningCopy()
    {
        QFETCH(bool, runtimeTaken);
        if (runtimeTaken) {
            const QByteArray folder = QFile::encodeName(m_shared + QStringLiteral("/runtime-") + m_owner->name);
            QVERIFY(asUser(*m_other, [&] { return ::mkdir(folder.constData(), 0700) == 0; }));
        }
        Eavesdropper listener;
        QVERIFY(listener.start(*m_other, QFile::encodeName(m_shared + QStringLiteral("/quillfen-") + m_owner->name)));
        // The first launch stays until it was handed the document again.
        QProcess running;
        prepare(running, QStringLiteral("shown,modify,answer:NoSave@launch:Account.qxv,menu,wait:200,answer:NoSave,menu"));
        running.start();
        QVERIFY(running.waitForFinished(180000));
        const QString out = QString::fromLocal8Bit(running.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(running.readAllStandardError());
        QVERIFY2(out.contains(QLatin1String("launch ended 0")), qPrintable(out + err));
        QCOMPARE(listener.stop(), QByteArray());
    }

    // Allowed one thread besides its own (offscreen, the program starts the
    // one of the drawing pool first, and that takes it), the owner's launch
    // cannot start the thread that answers other launches: it does not wait
    // for it, says that it runs alone, and opens its window, which draws.
    void launchWithoutListenerThreadGoesOn()
    {
        QProcess process;
        prepare(process, QStringLiteral("shown,answer:NoSave,menu"), 2);
        process.start();
        if (!process.waitForFinished(180000)) {
            process.kill();
            process.waitForFinished();
        }
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.contains(QLatin1String("the thread that answers other launches cannot start")), qPrintable(err));
        QVERIFY2(err.contains(QLatin1String("runs alone")), qPrintable(err));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                     && out.contains(QLatin1String("shown Account.qxv")),
                 qPrintable(out + err));
    }
};

QTEST_GUILESS_MAIN(TestOtherUser)
#include "tst_otheruser.moc"
