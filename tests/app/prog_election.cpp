// A helper program for tst_singleinstance: the program's own election of the
// running copy (election::run with its listener, the socket and the lock of
// Capplication::InstancePlace), around a stand-in for opening documents that holds the
// window thread for QF_OPEN_MS milliseconds, as a very large document does.
// The arguments are the documents. Each event is one line on standard output:
//   handed          the documents went to the running copy; this launch ends
//   running         this launch is the running copy
//   opened PATH     the running copy opened a document (never twice the same)
//   alone, unanswered   the other outcomes of the election
//   time running T, time opened T, time stopping T   when the running copy
//                   started to answer as the running copy, was done opening
//                   its own documents, and stopped taking documents
//   time handed T   when a launch's documents were handed over
//                   (T: milliseconds of the system's monotonic clock)
// The running copy ends QF_LIFE_MS milliseconds after its event loop started,
// or as soon as it opened QF_EXPECT documents when that is set.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <utility>

#include "app/capplication.h"
#include "app/election.h"

namespace {

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void sayTime(const char *what)
{
    QElapsedTimer now;
    now.start();
    say(QByteArray("time ") + what + ' ' + QByteArray::number(now.msecsSinceReference()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList documents = app.arguments().mid(1);
    InstanceListener listener;
    const election::Place place = Capplication::InstancePlace();
    switch (election::run(place.socket, place.lock, documents, listener)) {
    case election::Outcome::HandedOver:
        say("handed");
        sayTime("handed");
        return 0;
    case election::Outcome::Unanswered:
        say("unanswered");
        return 1;
    case election::Outcome::Alone:
        say("alone");
        break;
    case election::Outcome::Running:
        say("running");
        sayTime("running");
        break;
    }

    const int expected = qEnvironmentVariableIntValue("QF_EXPECT");
    QSet<QString> opened;
    bool stopped = false;
    auto stop = [&] {
        if (std::exchange(stopped, true))
            return;
        sayTime("stopping");
        listener.setAccepting(false);
        for (const QStringList &paths : listener.takeRequests())
            for (const QString &path : paths) {
                if (!opened.contains(path)) {
                    opened.insert(path);
                    say("opened " + path.toUtf8());
                }
            }
        app.quit();
    };
    auto open = [&opened, expected, &stop](const QString &path) {
        if (!opened.contains(path)) {
            opened.insert(path);
            say("opened " + path.toUtf8());
            if (expected > 0 && opened.size() == expected)
                QTimer::singleShot(0, QCoreApplication::instance(), stop);
        }
    };
    // Opening the documents of this launch: the window thread is busy.
    QThread::msleep(qEnvironmentVariableIntValue("QF_OPEN_MS"));
    sayTime("opened");
    for (const QString &path : documents)
        open(path);
    QObject::connect(&listener, &InstanceListener::requestWaiting, &app, [&] {
        for (const QStringList &paths : listener.takeRequests())
            for (const QString &path : paths)
                open(path);
    }, Qt::QueuedConnection);
    // Whatever was handed over before the loop ran is taken at its start.
    QTimer::singleShot(0, &app, [&] {
        for (const QStringList &paths : listener.takeRequests())
            for (const QString &path : paths)
                open(path);
    });
    QTimer::singleShot(qEnvironmentVariableIntValue("QF_LIFE_MS"), &app, stop);
    return app.exec();
}
