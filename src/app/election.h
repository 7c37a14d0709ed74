#pragma once
// One running copy of the program per user. The copy that runs listens on a
// local socket in the user's private folder (election::placeOf), from a
// thread of its own: it answers another launch at once, even while its own
// window thread is still opening documents, and keeps the paths handed to it
// until its event loop takes them. Launches that start together settle which
// of them runs one at a time, under a lock file beside the socket
// (election::run). Documents pass only between processes of the same user.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

class InstanceListener : public QObject {
    Q_OBJECT
public:
    explicit InstanceListener(QObject *parent = nullptr);
    ~InstanceListener() override;

    enum class Listen { Listening, NameTaken, Failed };
    // Starts listening on the socket at `path`. NameTaken: a live copy of
    // this user answers on it (the name is never taken from it). Failed: the
    // server cannot start, or its thread could not (the reason went to the
    // log). A socket of this user that nobody answers on, left by a copy that
    // ended abnormally, is taken over when `takeOverLeftSocket` (only under
    // the election lock: no other launch may be doing the same); else it
    // makes the listening fail. Only this user's launches are answered.
    Listen listen(const QString &path, bool takeOverLeftSocket = true);
    // Stops listening; requests not taken yet stay for takeRequests. The
    // socket file goes only while it is still the one this listener made.
    void close();
    bool isListening() const;

    // While off, a request is turned away unanswered, and the launch that
    // sent it looks again a moment later (the copy is ending). On at first.
    void setAccepting(bool accepting);
    // The requests answered and not taken yet, oldest first: each one the
    // paths of one launch, none for a launch that named no document.
    QList<QStringList> takeRequests();

signals:
    // A request was answered and waits for takeRequests. Emitted from the
    // listener's thread: a connection to an object of the window thread is
    // queued.
    void requestWaiting();

private:
    struct Shared;
    class Worker;
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
    Worker *m_worker = nullptr;
};

namespace election {

// The folder of this user's alone that holds the running copy's socket and
// the election's lock: the session's runtime folder, else (none, or one that
// is not a real folder owned by this user that nobody else may use) the
// folder "quillfen-run-<host>" in the user's cache folder, made with mode
// 0700 and checked as well. Empty, the reason logged, when neither will do.
QString privateFolder();

// Where the running copy named `name` listens, and the lock that launches
// take in turn: both in privateFolder(), both empty when there is none.
struct Place {
    QString socket;
    QString lock;
};
Place placeOf(const QString &name);

enum class HandOver { Delivered, NoCopy, TurnedAway, OtherUser };
// Hands `paths` to the copy listening on the socket at `path`. Delivered: it
// answered that it holds them. NoCopy: nobody listens there. TurnedAway: a
// copy is there but did not take them (it is ending, or gave no answer
// within `patienceMs`). OtherUser: a process of another user listens there;
// it was sent nothing.
HandOver handOver(const QString &path, const QStringList &paths, int patienceMs);

enum class Outcome {
    HandedOver,   // a running copy holds the documents: this launch ends
    Running,      // this launch is the running copy and listens
    Alone,        // no copy runs and this one cannot listen: it runs unlinked
    Unanswered,   // a copy holds the name but never took the documents
};
// Takes part in the election: under the lock at `lockPath` (a lock whose
// holder ended is free, whatever its file holds), hands `paths` to the
// running copy, or, when there is none, starts `listener` on the socket at
// `path` before the next launch looks. A copy that is there never lets this launch
// carry on as a second copy, however long it takes to answer; after
// `patienceMs` without an answer the launch gives up (Unanswered), as it does
// when another launch holds the lock all that time and no copy answers. When
// no lock can be made at all, the name alone decides (a socket left by an
// ended run then keeps this launch unlinked: Alone). A process of another
// user listening there, or a listener that cannot start, leaves it Alone too.
Outcome run(const QString &path, const QString &lockPath, const QStringList &paths,
            InstanceListener &listener, int patienceMs = 60000);

} // namespace election
