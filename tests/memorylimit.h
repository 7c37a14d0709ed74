#pragma once
// Runs a piece of a test in a child process whose address space is what it
// already maps plus `room` bytes, so that the limit touches only the child.
// The body returns the child's exit code (0 for success). The child's abort
// is not caught by the test's own handler, and a child that neither returns
// nor ends within a minute is ended and reported.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace memorylimit {

struct ChildResult {
    bool ended = false;       // false: it hung, and was ended
    bool signalled = false;   // ended by a signal (an abort, say)
    int exitCode = -1;
    QString describe() const
    {
        if (!ended)
            return QStringLiteral("the child neither returned nor ended");
        if (signalled)
            return QStringLiteral("the child was ended by a signal");
        return QStringLiteral("the child exited with %1").arg(exitCode);
    }
    bool succeeded() const { return ended && !signalled && exitCode == 0; }
};

inline ChildResult runWithMemoryRoom(qint64 room, const std::function<int()> &body)
{
    ChildResult result;
    const pid_t child = ::fork();
    if (child < 0)
        return result;
    if (child == 0) {
        ::signal(SIGABRT, SIG_DFL);
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            ::_exit(100);
        const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
        const rlim_t limit = rlim_t(pages * ::sysconf(_SC_PAGESIZE) + room);
        struct rlimit memory {limit, limit};
        if (pages <= 0 || ::setrlimit(RLIMIT_AS, &memory) != 0)
            ::_exit(101);
        ::_exit(body());
    }
    int status = 0;
    QDeadlineTimer deadline(60000);
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && !deadline.hasExpired())
        QThread::msleep(20);
    if (ended != child) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return result;
    }
    result.ended = true;
    result.signalled = WIFSIGNALED(status);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace memorylimit
