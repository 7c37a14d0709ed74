#include "app/election.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QPointer>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kAck[] = "ok\n";
// A request is a few paths; anything larger is not one of ours.
constexpr qsizetype kMaxRequest = 1 << 20;
// How long a socket found under the name has to take a connection.
constexpr int kProbeMs = 500;
// How often a launch looks at the election lock while another holds it.
constexpr int kLockPollMs = 10;

// Whether the process at the other end of the connected local socket `fd`
// runs as this user.
bool peerIsThisUser(qintptr fd)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return fd >= 0 && ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof(peer)
           && peer.uid == ::geteuid();
}

// Why `path` is not a folder of this user's alone (a real folder, not a
// link, owned by this user, that nobody else may enter, read or change);
// empty when it is one.
QString notPrivate(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("it is not a folder");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if ((st.st_mode & 077) != 0)
        return QStringLiteral("other users may use it");
    return {};
}

} // namespace

struct InstanceListener::Shared {
    QMutex mutex;
    bool accepting = true;
    QList<QStringList> requests;
};

// Lives in the listener's thread: the server and its sockets are made,
// used and deleted there.
class InstanceListener::Worker : public QObject {
public:
    Worker(InstanceListener *owner, std::shared_ptr<Shared> shared) : m_owner(owner), m_shared(std::move(shared)) {}

    Listen start(const QString &socketPath, bool takeOverLeftSocket)
    {
        stop();
        const QString path = QDir::cleanPath(socketPath);
        const QByteArray encodedPath = QFile::encodeName(path);
        // The socket is made, listening and private, in a folder of its own
        // beside the name, and only then linked in under the name: the link
        // fails when any file holds the name, so two copies never both get
        // it, and nobody can connect before it answers.
        QTemporaryDir folder(QFileInfo(path).absolutePath() + u'/' + QFileInfo(path).fileName()
                             + QStringLiteral("-XXXXXX"));
        if (!folder.isValid()) {
            qWarning("Quillfen: cannot listen for other launches: %s", qPrintable(folder.errorString()));
            return Listen::Failed;
        }
        const QByteArray made = QFile::encodeName(folder.filePath(QStringLiteral("s")));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(made.size()) >= sizeof(address.sun_path) || size_t(encodedPath.size()) >= sizeof(address.sun_path)) {
            qWarning("Quillfen: cannot listen for other launches: the socket path %s is too long", qPrintable(path));
            return Listen::Failed;
        }
        std::memcpy(address.sun_path, made.constData(), size_t(made.size()) + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
            || ::chmod(made.constData(), S_IRWXU) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            qWarning("Quillfen: cannot listen for other launches: %s", std::strerror(errno));
            if (fd >= 0)
                ::close(fd);
            return Listen::Failed;
        }
        auto fail = [fd](const char *why) {
            qWarning("Quillfen: cannot listen for other launches: %s", why);
            ::close(fd);
            return Listen::Failed;
        };
        // A socket left by a run that ended abnormally goes, then the name is
        // tried again; a few rounds at most.
        bool linked = false;
        for (int round = 0; round < 4 && !linked; ++round) {
            if (::link(made.constData(), encodedPath.constData()) == 0) {
                linked = true;
                break;
            }
            if (errno != EEXIST)
                return fail(std::strerror(errno));
            struct stat before {};
            if (::lstat(encodedPath.constData(), &before) != 0)
                continue;   // gone meanwhile: try again
            if (!S_ISSOCK(before.st_mode))
                return fail("a file that is not a socket holds the name");
            switch (answers(path)) {
            case Answer::ThisUser:
                ::close(fd);
                return Listen::NameTaken;
            case Answer::OtherUser:
                return fail("a copy of another user answers on the name");
            case Answer::Nobody:
                break;
            }
            // Nobody answers on it. Only a socket of this user is taken away,
            // and only the very one that was probed; the election lock keeps
            // any other launch from doing the same meanwhile.
            if (!takeOverLeftSocket)
                return fail("a socket that nobody answers on holds the name");
            struct stat after {};
            if (::lstat(encodedPath.constData(), &after) != 0)
                continue;
            if (after.st_uid != ::geteuid())
                return fail("a socket of another user that nobody answers on holds the name");
            if (after.st_dev == before.st_dev && after.st_ino == before.st_ino)
                ::unlink(encodedPath.constData());
        }
        if (!linked)
            return fail("the name stays taken by sockets that nobody answers on");
        struct stat own {};
        if (::stat(made.constData(), &own) != 0) {
            ::unlink(encodedPath.constData());
            return fail(std::strerror(errno));
        }
        // The folder (and the first name of the socket) goes with `folder`.
        ::unlink(made.constData());

        auto *server = new QLocalServer(this);
        // The server knows the socket by its first name only (gone now), so
        // its close() never removes a file under the name: stop() does, and
        // only while that file is still this socket.
        if (!server->listen(qintptr(fd))) {
            ::unlink(encodedPath.constData());
            ::close(fd);
            delete server;
            return Listen::Failed;
        }
        connect(server, &QLocalServer::newConnection, this, [this] { accept(); });
        m_server = server;
        m_path = encodedPath;
        m_device = own.st_dev;
        m_inode = own.st_ino;
        return Listen::Listening;
    }

    void stop()
    {
        if (!m_server)
            return;
        // The socket file goes first, while this copy still answers on it: no
        // other launch takes a name that a live copy holds, so the file under
        // the name is still this one unless someone else removed it.
        struct stat st {};
        if (!m_path.isEmpty() && ::lstat(m_path.constData(), &st) == 0 && st.st_dev == m_device
            && st.st_ino == m_inode)
            ::unlink(m_path.constData());
        m_path.clear();
        m_server->close();
        delete m_server;
    }

    bool listening() const { return m_server && m_server->isListening(); }

private:
    void accept()
    {
        while (m_server && m_server->hasPendingConnections()) {
            QLocalSocket *socket = m_server->nextPendingConnection();
            // Documents come from this user's launches only.
            if (!peerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] { read(socket, *buffer); });
        }
    }

    void read(QLocalSocket *socket, QByteArray &buffer)
    {
        buffer += socket->readAll();
        if (buffer.size() > kMaxRequest) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        // One percent-encoded path per line, then an empty line.
        const qsizetype end = buffer.startsWith('\n') ? 0 : buffer.indexOf("\n\n");
        if (end < 0)
            return;   // more to come
        QStringList paths;
        for (const QByteArray &line : buffer.left(end).split('\n')) {
            if (!line.isEmpty())
                paths << QString::fromUtf8(QByteArray::fromPercentEncoding(line));
        }
        buffer.clear();
        {
            QMutexLocker lock(&m_shared->mutex);
            if (!m_shared->accepting) {
                socket->abort();
                socket->deleteLater();
                return;
            }
            // Answered only once held: from here on the request is this copy's.
            m_shared->requests.append(paths);
            socket->write(kAck);
            socket->flush();
        }
        emit m_owner->requestWaiting();
    }

    // Whether a live copy answers on the socket at `path`, and whose.
    enum class Answer { Nobody, ThisUser, OtherUser };
    static Answer answers(const QString &path)
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kProbeMs))
            return peerIsThisUser(probe.socketDescriptor()) ? Answer::ThisUser : Answer::OtherUser;
        // Refused or not found: nobody listens. Anything else (a copy too
        // busy to take the connection in time) counts as a copy that is there.
        const QLocalSocket::LocalSocketError error = probe.error();
        return error != QLocalSocket::ServerNotFoundError && error != QLocalSocket::ConnectionRefusedError
                   ? Answer::ThisUser
                   : Answer::Nobody;
    }

    InstanceListener *m_owner;
    std::shared_ptr<Shared> m_shared;
    QPointer<QLocalServer> m_server;
    // The socket file this copy linked in under the name, and its identity.
    QByteArray m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

InstanceListener::InstanceListener(QObject *parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("InstanceListener"));
    m_thread->start();
    // Under a limit on processes or memory the thread may not start: then
    // nothing listens, and no request is ever sent to a thread that would
    // never answer it.
    if (!m_thread->isRunning()) {
        qWarning("Quillfen: the thread that answers other launches cannot start");
        delete m_thread;
        m_thread = nullptr;
        return;
    }
    m_worker = new Worker(this, m_shared);
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
}

InstanceListener::~InstanceListener()
{
    if (!m_thread)
        return;
    close();
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

InstanceListener::Listen InstanceListener::listen(const QString &path, bool takeOverLeftSocket)
{
    if (!m_worker)
        return Listen::Failed;
    Listen result = Listen::Failed;
    QMetaObject::invokeMethod(m_worker, [&] { result = m_worker->start(path, takeOverLeftSocket); },
                              Qt::BlockingQueuedConnection);
    return result;
}

void InstanceListener::close()
{
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [this] { m_worker->stop(); }, Qt::BlockingQueuedConnection);
}

bool InstanceListener::isListening() const
{
    bool listening = false;
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [&] { listening = m_worker->listening(); },
                                  Qt::BlockingQueuedConnection);
    return listening;
}

void InstanceListener::setAccepting(bool accepting)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->accepting = accepting;
}

QList<QStringList> InstanceListener::takeRequests()
{
    QMutexLocker lock(&m_shared->mutex);
    return std::exchange(m_shared->requests, {});
}

namespace election {

QString privateFolder()
{
    // The session's runtime folder, or the one Qt makes in the temporary
    // folder when the session names none: another user may have made that
    // one first, so it is checked here as well.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString why = runtime.isEmpty() ? QStringLiteral("none") : notPrivate(runtime);
    if (why.isEmpty())
        return runtime;
    if (runtime.isEmpty())
        qWarning("Quillfen: there is no runtime folder of this user's alone; using one in the cache folder");
    else
        qWarning("Quillfen: the runtime folder %s is not this user's alone (%s); using one in the cache folder",
                 qPrintable(runtime), qPrintable(why));
    // A folder in the user's own cache folder, which nobody else can make;
    // one per machine, for a home folder shared between machines.
    QString host;
    for (QChar c : QSysInfo::machineHostName())
        host += (c.isLetterOrNumber() || c == u'-' || c == u'.') ? c : u'_';
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache)) {
        qWarning("Quillfen: there is no cache folder to keep the running copy's socket in");
        return {};
    }
    const QString folder = QDir(cache).filePath(QStringLiteral("quillfen-run-")
                                                             + (host.isEmpty() ? QStringLiteral("host") : host));
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        qWarning("Quillfen: cannot make the folder %s: %s", qPrintable(folder), std::strerror(errno));
        return {};
    }
    why = notPrivate(folder);
    if (!why.isEmpty()) {
        qWarning("Quillfen: the folder %s is not this user's alone (%s)", qPrintable(folder), qPrintable(why));
        return {};
    }
    return folder;
}

Place placeOf(const QString &name)
{
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return {};
    const QString socket = QDir(folder).filePath(name);
    return {socket, socket + QStringLiteral(".lock")};
}

HandOver handOver(const QString &path, const QStringList &paths, int patienceMs)
{
    const QDeadlineTimer deadline(patienceMs);
    auto remaining = [&deadline] { return int(std::max<qint64>(1, deadline.remainingTime())); };
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(remaining())) {
        const QLocalSocket::LocalSocketError error = socket.error();
        return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError
                   ? HandOver::NoCopy
                   : HandOver::TurnedAway;
    }
    // Documents go to a copy of this user only: nothing is sent to another.
    if (!peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return HandOver::OtherUser;
    }
    QByteArray payload;
    for (const QString &document : paths)
        payload += QUrl::toPercentEncoding(document, "/") + '\n';
    payload += '\n';
    socket.write(payload);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining()))
            return HandOver::TurnedAway;
    }
    // The running copy answers once it holds the request; a copy that is
    // ending closes the connection instead.
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (!socket.waitForReadyRead(remaining()))
            break;
        reply += socket.readAll();
    }
    socket.disconnectFromServer();
    return reply == kAck ? HandOver::Delivered : HandOver::TurnedAway;
}

namespace {

// The election lock: an advisory lock on a file, which the system gives up
// when the process holding it ends, however it ends. What the file holds
// never matters, so a file left by a launch that was killed never blocks.
class ElectionLock {
public:
    explicit ElectionLock(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                      S_IRUSR | S_IWUSR);
        struct stat st {};
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
            ::close(m_fd);
            m_fd = -1;
            errno = EPERM;
        }
        if (m_fd < 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~ElectionLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);   // and with it the lock
    }
    ElectionLock(const ElectionLock &) = delete;
    ElectionLock &operator=(const ElectionLock &) = delete;

    // Empty when the file could be opened, else why not.
    QString error() const { return m_error; }
    // True once taken; false while another process holds it.
    bool tryTake() { return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_fd = -1;
    QString m_error;
};

} // namespace

Outcome run(const QString &path, const QString &lockPath, const QStringList &paths, InstanceListener &listener,
            int patienceMs)
{
    // Each launch looks for a running copy and, finding none, starts
    // listening before the next one looks. The lock is held for moments and
    // looked at often (a launch never sleeps long past its turn); one held by
    // a launch that ended is free (the system let it go).
    ElectionLock lock(lockPath);
    const QDeadlineTimer deadline(patienceMs);
    bool locked = false;
    if (lock.error().isEmpty()) {
        for (;;) {
            if (lock.tryTake()) {
                locked = true;
                break;
            }
            if (deadline.hasExpired())
                break;
            QThread::msleep(kLockPollMs);
        }
        if (!locked) {
            // Another launch held the lock all along: it settles who runs. A
            // copy that answers now takes the documents; none never lets this
            // launch run beside whatever that launch became.
            return handOver(path, paths, kProbeMs) == HandOver::Delivered ? Outcome::HandedOver
                                                                           : Outcome::Unanswered;
        }
    } else {
        // No lock can be made here: the socket name alone still keeps a
        // second copy out, but a socket left by an ended run stays.
        qWarning("Quillfen: cannot take the launch lock %s (%s); a left socket will not be taken over",
                 qPrintable(lockPath), qPrintable(lock.error()));
    }

    // Every look that neither hands over nor listens found a copy there.
    for (;;) {
        const int patience = int(std::max<qint64>(1, deadline.remainingTime()));
        switch (handOver(path, paths, patience)) {
        case HandOver::Delivered:
            return Outcome::HandedOver;
        case HandOver::OtherUser:
            qWarning("Quillfen: a program of another user listens on %s; it is sent nothing",
                     qPrintable(path));
            return Outcome::Alone;
        case HandOver::NoCopy:
            switch (listener.listen(path, locked)) {
            case InstanceListener::Listen::Listening:
                return Outcome::Running;
            case InstanceListener::Listen::NameTaken:
                break;
            case InstanceListener::Listen::Failed:
                // No copy runs, and none can listen: this one runs unlinked.
                return Outcome::Alone;
            }
            break;
        case HandOver::TurnedAway:
            break;
        }
        if (deadline.hasExpired())
            break;
        // A copy that is ending turns requests away until its socket is gone.
        QThread::msleep(50);
    }
    return Outcome::Unanswered;
}

} // namespace election
