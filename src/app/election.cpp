#include "app/election.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMutex>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <cstring>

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

// Where the socket of `name` lies: as QLocalSocket finds it.
QString socketPath(const QString &name)
{
    return name.startsWith(u'/') ? name : QDir::cleanPath(QDir::tempPath() + u'/' + name);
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

    Listen start(const QString &name, bool takeOverLeftSocket)
    {
        stop();
        const QString path = socketPath(name);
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
            if (answers(path)) {
                ::close(fd);
                return Listen::NameTaken;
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

    // Whether a live copy answers on `name`.
    static bool answers(const QString &name)
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(kProbeMs))
            return true;
        // Refused or not found: nobody listens. Anything else (a copy too
        // busy to take the connection in time) counts as a copy that is there.
        const QLocalSocket::LocalSocketError error = probe.error();
        return error != QLocalSocket::ServerNotFoundError && error != QLocalSocket::ConnectionRefusedError;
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
    m_worker = new Worker(this, m_shared);
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

InstanceListener::~InstanceListener()
{
    close();
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

InstanceListener::Listen InstanceListener::listen(const QString &name, bool takeOverLeftSocket)
{
    Listen result = Listen::Failed;
    QMetaObject::invokeMethod(m_worker, [&] { result = m_worker->start(name, takeOverLeftSocket); },
                              Qt::BlockingQueuedConnection);
    return result;
}

void InstanceListener::close()
{
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->stop(); }, Qt::BlockingQueuedConnection);
}

bool InstanceListener::isListening() const
{
    bool listening = false;
    QMetaObject::invokeMethod(m_worker, [&] { listening = m_worker->listening(); }, Qt::BlockingQueuedConnection);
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

HandOver handOver(const QString &name, const QStringList &paths, int patienceMs)
{
    const QDeadlineTimer deadline(patienceMs);
    auto remaining = [&deadline] { return int(std::max<qint64>(1, deadline.remainingTime())); };
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(remaining())) {
        const QLocalSocket::LocalSocketError error = socket.error();
        return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError
                   ? HandOver::NoCopy
                   : HandOver::TurnedAway;
    }
    QByteArray payload;
    for (const QString &path : paths)
        payload += QUrl::toPercentEncoding(path, "/") + '\n';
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

Outcome run(const QString &name, const QString &lockPath, const QStringList &paths, InstanceListener &listener,
            int patienceMs)
{
    // Each launch looks for a running copy and, finding none, starts
    // listening before the next one looks. The lock is held for moments and
    // looked at often (a launch never sleeps long past its turn); one left by
    // a launch that died is taken over (its process is gone).
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    const QDeadlineTimer deadline(patienceMs);
    bool locked = false;
    for (;;) {
        if (lock.tryLock(0)) {
            locked = true;
            break;
        }
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            break;
        QThread::msleep(kLockPollMs);
    }
    if (!locked && lock.error() == QLockFile::LockFailedError) {
        // Another launch held the lock all along: it settles who runs. A copy
        // that answers now takes the documents; none never lets this launch
        // run beside whatever that launch became.
        return handOver(name, paths, kProbeMs) == HandOver::Delivered ? Outcome::HandedOver : Outcome::Unanswered;
    }
    if (!locked) {
        // No lock can be made here: the socket name alone still keeps a
        // second copy out, but a socket left by an ended run stays.
        qWarning("Quillfen: cannot take the launch lock %s; a left socket will not be taken over",
                 qPrintable(lockPath));
    }

    // Every look that neither hands over nor listens found a copy there.
    for (;;) {
        const int patience = int(std::max<qint64>(1, deadline.remainingTime()));
        switch (handOver(name, paths, patience)) {
        case HandOver::Delivered:
            return Outcome::HandedOver;
        case HandOver::NoCopy:
            switch (listener.listen(name, locked)) {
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
