#include "app/election.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QUrl>

namespace {

constexpr char kAck[] = "ok\n";
// A request is a few paths; anything larger is not one of ours.
constexpr qsizetype kMaxRequest = 1 << 20;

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

    Listen start(const QString &name)
    {
        stop();
        auto *server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(name)) {
            // A socket left by a run that ended abnormally: nobody answers on it.
            QLocalSocket probe;
            probe.connectToServer(name);
            if (probe.waitForConnected(200)) {
                delete server;
                return Listen::NameTaken;
            }
            QLocalServer::removeServer(name);
            if (!server->listen(name)) {
                qWarning("Quillfen: cannot listen for other launches: %s", qPrintable(server->errorString()));
                delete server;
                return Listen::Failed;
            }
        }
        connect(server, &QLocalServer::newConnection, this, [this] { accept(); });
        m_server = server;
        return Listen::Listening;
    }

    void stop()
    {
        if (m_server) {
            m_server->close();
            delete m_server;
        }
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

    InstanceListener *m_owner;
    std::shared_ptr<Shared> m_shared;
    QPointer<QLocalServer> m_server;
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

InstanceListener::Listen InstanceListener::listen(const QString &name)
{
    Listen result = Listen::Failed;
    QMetaObject::invokeMethod(m_worker, [&] { result = m_worker->start(name); }, Qt::BlockingQueuedConnection);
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
    // listening before the next one looks. The lock is held for moments; one
    // left by a launch that died is taken over (its process is gone).
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    const QDeadlineTimer deadline(patienceMs);
    lock.tryLock(int(std::max<qint64>(0, deadline.remainingTime())));

    // Every look that neither hands over nor listens found a copy there.
    for (;;) {
        const int patience = int(std::max<qint64>(1, deadline.remainingTime()));
        switch (handOver(name, paths, patience)) {
        case HandOver::Delivered:
            return Outcome::HandedOver;
        case HandOver::NoCopy:
            switch (listener.listen(name)) {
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
