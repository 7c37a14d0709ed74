#pragma once
// Runs a piece of a test in a child process whose address space is what it
// already maps plus `room` bytes, so that the limit touches only the child.
// The memory the process freed before (kept by the allocator, still mapped)
// is taken first, so that the body has `room` and no more, whatever the
// test did before. The body returns the child's exit code (0 for success).
// The child's abort is not caught by the test's own handler, and a child
// that neither returns nor ends within a minute is ended and reported.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <csignal>
#include <cstdlib>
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
        const qint64 mapped = statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
        const auto limitTo = [](qint64 bytes) {
            struct rlimit memory {rlim_t(bytes), RLIM_INFINITY};
            return bytes > 0 && ::setrlimit(RLIMIT_AS, &memory) == 0;
        };
        // Nothing beyond what is mapped: every allocation the allocator can
        // still make comes from the memory freed before, taken here for good
        // (a list threaded through the blocks themselves), largest first.
        if (!limitTo(mapped))
            ::_exit(101);
        void *taken = nullptr;
        for (size_t size = size_t(64) << 20; size >= sizeof(void *); size /= 2) {
            while (void *p = std::malloc(size)) {
                *static_cast<void **>(p) = taken;
                taken = p;
            }
        }
        // The limit keeps the mapping as it was: the room is beyond it.
        if (!limitTo(mapped + room))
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
