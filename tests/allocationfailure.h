#pragma once
// Proves that a command keeps its all-or-nothing promise however its memory
// runs short: the command is run once for each allocation it makes, in a
// child process where that allocation fails (or every allocation from it
// on), and a check of the caller's judges each outcome.
//
// The test executable's C allocator is replaced by the functions below,
// which forward to glibc's own and, while a child has armed them, count
// each call and fail the one it was asked to (nullptr; ENOMEM for
// posix_memalign). libstdc++'s operator new and Qt's containers allocate
// through malloc, so a failure reaches C++ code as std::bad_alloc. `free`
// stays glibc's.
//
// Include this header in exactly one source file of a test executable: it
// defines the allocator's functions.
//
// Use: build the fixture first (the children inherit it), then
//     const allocfail::Report r = allocfail::failEachAllocation(
//         allocfail::Mode::OnlyNth, [&] { command(); },
//         [&](bool threw) { return outcomeIsSound(threw) ? QString() : QStringLiteral("why"); });
//     QVERIFY2(r.faults.isEmpty(), qPrintable(r.faults.join(u'\n')));
// A child ended by a signal (std::terminate, an abort, a crash) is a fault
// "terminated at allocation N"; so is one that has not ended two minutes
// after it started (a hang, never a matter of the machine's speed).
//
// Spared libraries: some library code does not survive a failed allocation
// of its own (it writes through the null pointer, or allocates inside a
// noexcept function), and no caller can change that. The shared objects
// named in `spared` (pieces of their file names, "libQt6Charts.so") are
// spared: an allocation made while their code runs, anywhere between the
// command and the allocation, never fails and is not a point; the next
// allocation that may fail takes its place. Allocation N still counts every
// call, spared or not, so that a fault names the same allocation in every
// run.
//
// To look at one fault: QF_ALLOCFAIL_POINT=N runs the point at allocation
// N alone (a debugger that follows the fork stops where the child ends);
// QF_ALLOCFAIL_TRACE=1 has every child that is ended by a fault write the
// stack of the fault to its standard error.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <functional>
#include <link.h>
#include <new>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unwind.h>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
}

#if defined(__SANITIZE_ADDRESS__)
#define QF_ALLOCFAIL_UNAVAILABLE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QF_ALLOCFAIL_UNAVAILABLE 1
#endif
#endif

namespace allocfail {

// The address sanitizer has the allocator for its own: under it nothing is
// replaced, and the tests that fail allocations skip themselves.
#ifdef QF_ALLOCFAIL_UNAVAILABLE
inline constexpr bool kAvailable = false;
#else
inline constexpr bool kAvailable = true;
#endif

enum class Mode {
    OnlyNth,     // the N-th allocation fails, the others succeed
    FromNthOn,   // the N-th allocation and every one after it fail
};

} // namespace allocfail

Q_DECLARE_METATYPE(allocfail::Mode)

namespace allocfail {

// A mode's name, for the rows of a test's data.
inline const char *modeName(Mode mode) { return mode == Mode::OnlyNth ? "only the N-th" : "from the N-th on"; }

// A test's data of one column, "mode": a row for each mode.
inline void addModeRows()
{
    QTest::addColumn<Mode>("mode");
    for (Mode mode : {Mode::OnlyNth, Mode::FromNthOn})
        QTest::newRow(modeName(mode)) << mode;
}

struct Report {
    int points = 0;        // allocation points tried (the command's allocations)
    QStringList faults;    // one line per unsound outcome, naming its allocation
};

namespace detail {

inline std::atomic<bool> armed{false};
inline long calls = 0;          // allocations counted in this child
inline long failAt = 0;         // the first that may fail
inline long firstFailed = 0;    // the first that did
inline Mode mode = Mode::OnlyNth;
inline int reportFd = -1;       // the child's report pipe
inline thread_local bool inHarness = false;

// The executable code of the spared shared objects.
struct CodeRange {
    uintptr_t begin = 0, end = 0;
};
constexpr int kMaxRanges = 64;
inline CodeRange sparedCode[kMaxRanges];
inline int sparedCount = 0;
inline uintptr_t commandStack = 0;   // the stack where the command was called

inline void findSparedCode(const QStringList &libraries)
{
    sparedCount = 0;
    QList<QByteArray> names;
    for (const QString &l : libraries)
        names << l.toLocal8Bit();
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            const auto &wanted = *static_cast<QList<QByteArray> *>(data);
            const char *file = info->dlpi_name ? info->dlpi_name : "";
            if (!std::any_of(wanted.cbegin(), wanted.cend(),
                             [file](const QByteArray &w) { return std::strstr(file, w.constData()); }))
                return 0;
            for (int i = 0; i < info->dlpi_phnum && sparedCount < kMaxRanges; ++i) {
                const auto &segment = info->dlpi_phdr[i];
                if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X))
                    sparedCode[sparedCount++] = {uintptr_t(info->dlpi_addr + segment.p_vaddr),
                                                 uintptr_t(info->dlpi_addr + segment.p_vaddr + segment.p_memsz)};
            }
            return 0;
        },
        &names);
}

// Whether code of a spared library runs between the command and here.
inline bool inSparedCode() noexcept
{
    if (sparedCount == 0)
        return false;
    bool spared = false;
    _Unwind_Backtrace(
        [](_Unwind_Context *context, void *found) {
            if (_Unwind_GetCFA(context) > commandStack)
                return _URC_END_OF_STACK;
            const uintptr_t ip = _Unwind_GetIP(context);
            for (int i = 0; i < sparedCount; ++i)
                if (ip >= sparedCode[i].begin && ip < sparedCode[i].end) {
                    *static_cast<bool *>(found) = true;
                    return _URC_END_OF_STACK;
                }
            return _URC_NO_REASON;
        },
        &spared);
    return spared;
}

// Counts one allocation while armed; true when it is to fail.
inline bool failsNow() noexcept
{
    if (!armed.load(std::memory_order_relaxed) || inHarness)
        return false;
    const long n = ++calls;
    if (n < failAt || (mode == Mode::OnlyNth && firstFailed > 0))
        return false;
    inHarness = true;
    const bool spared = inSparedCode();
    if (!spared && firstFailed == 0) {
        // Told at once, so that the parent knows the point was reached
        // even if the command then ends the child.
        firstFailed = n;
        char report[1 + sizeof n] = {'R'};
        std::memcpy(report + 1, &n, sizeof n);
        [[maybe_unused]] const ssize_t written = ::write(reportFd, report, sizeof report);
    }
    inHarness = false;
    return !spared;
}

inline size_t pageSize() noexcept { return size_t(::sysconf(_SC_PAGESIZE)); }

constexpr int kDeadlineMs = 120000;

// What one child reported.
struct ChildOutcome {
    long failed = 0;           // the allocation that failed first, 0 for none
    bool reported = false;     // the child ran the check and wrote its verdict
    bool ended = false;        // false: still running at the deadline, ended
    bool signalled = false;
    int signal = 0;
    int exitCode = -1;
    QString verdict;           // the check's text ("" = sound)
};

inline void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

inline void writeFaultStack(int signal)
{
    void *frames[64];
    const int n = backtrace(frames, 64);
    char head[96];
    const int length = std::snprintf(head, sizeof head, "\nsignal %d at allocation %ld (first failed %ld):\n",
                                     signal, calls, firstFailed);
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, head, size_t(length));
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// What the child runs: it never returns.
[[noreturn]] inline void runChild(int fd, Mode m, long n, const std::function<void()> &command,
                                  const std::function<QString(bool threw)> &verify)
{
    // A fatal signal ends the child as the system would end the program,
    // without the test framework's handlers.
    for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP})
        ::signal(s, qEnvironmentVariableIsSet("QF_ALLOCFAIL_TRACE") ? writeFaultStack : SIG_DFL);
    // The first stack walk loads what it needs before the allocator is armed.
    void *warm[2];
    backtrace(warm, 2);
    reportFd = fd;
    mode = m;
    failAt = n;
    calls = 0;
    firstFailed = 0;
    commandStack = uintptr_t(__builtin_frame_address(0));
    bool threw = false;
    QString other;
    armed.store(true);
    try {
        command();
    } catch (const std::bad_alloc &) {
        threw = true;
    } catch (...) {
        armed.store(false);
        other = QStringLiteral("an exception other than std::bad_alloc left the command");
    }
    armed.store(false);
    QString verdict;
    try {
        verdict = verify(threw);
    } catch (...) {
        verdict = QStringLiteral("the check itself threw");
    }
    if (!other.isEmpty())
        verdict = verdict.isEmpty() ? other : other + QStringLiteral("; ") + verdict;
    writeAll(fd, QByteArray("V") + verdict.toUtf8());
    // No atexit handler, no global destructor: they belong to the parent.
    ::_exit(0);
}

inline ChildOutcome runOnce(Mode m, long n, const std::function<void()> &command,
                            const std::function<QString(bool threw)> &verify)
{
    ChildOutcome out;
    int fds[2];
    if (::pipe(fds) != 0) {
        out.verdict = QStringLiteral("no pipe for the child");
        return out;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        out.verdict = QStringLiteral("no child process");
        return out;
    }
    if (child == 0) {
        ::close(fds[0]);
        runChild(fds[1], m, n, command, verify);
    }
    ::close(fds[1]);

    // The report, read as it comes until the child closes its end.
    QByteArray bytes;
    const QDeadlineTimer deadline(kDeadlineMs);
    bool open = true;
    while (open && !deadline.hasExpired()) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::min<qint64>(deadline.remainingTime(), 1000)));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            open = false;
        else
            bytes.append(buffer, got);
    }
    ::close(fds[0]);

    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, open ? WNOHANG : 0)) < 0 && errno == EINTR) {
    }
    if (ended != child) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    } else {
        out.ended = true;
        out.signalled = WIFSIGNALED(status);
        out.signal = out.signalled ? WTERMSIG(status) : 0;
        out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    qsizetype at = 0;
    if (bytes.startsWith('R') && bytes.size() >= qsizetype(1 + sizeof out.failed)) {
        std::memcpy(&out.failed, bytes.constData() + 1, sizeof out.failed);
        at = 1 + sizeof out.failed;
    }
    out.reported = bytes.size() > at && bytes.at(at) == 'V';
    if (out.reported)
        out.verdict = QString::fromUtf8(bytes.mid(at + 1));
    return out;
}

} // namespace detail

// Runs `command` in a child process once for each of its allocations,
// N = 1, 2, ...: in the child the N-th allocation fails (Mode::OnlyNth) or
// every allocation from the N-th on (Mode::FromNthOn); the command runs
// inside a catch of std::bad_alloc, the allocator is disarmed, and
// `verify(threw)` returns "" when the outcome is acceptable, else what is
// wrong. The loop ends with the first child in which nothing failed (the
// command made fewer allocations; that run is checked too), or after
// `maxPoints` points (a fault: the rest were not tried). Allocations made
// by the code of the `spared` libraries never fail (see above).
inline Report failEachAllocation(Mode mode, const std::function<void()> &command,
                                 const std::function<QString(bool threw)> &verify, int maxPoints = 5000,
                                 const QStringList &spared = {})
{
    Report report;
    detail::findSparedCode(spared);
    long next = 1;
    const long only = qEnvironmentVariableIntValue("QF_ALLOCFAIL_POINT");
    if (only > 0) {
        next = only;
        maxPoints = 1;
    }
    while (report.points < maxPoints) {
        const detail::ChildOutcome c = detail::runOnce(mode, next, command, verify);
        // A child in which nothing failed ran the command whole: the last run.
        const QString at = c.failed > 0 ? QStringLiteral("at allocation %1").arg(c.failed)
                                        : QStringLiteral("with no allocation failing");
        if (!c.ended)
            report.faults << QStringLiteral("terminated %1: still running after %2 s, ended")
                                 .arg(at).arg(detail::kDeadlineMs / 1000);
        else if (c.signalled)
            report.faults << QStringLiteral("terminated %1 (signal %2)").arg(at).arg(c.signal);
        else if (!c.reported)
            report.faults << QStringLiteral("terminated %1 (exit code %2, no report)").arg(at).arg(c.exitCode);
        else if (!c.verdict.isEmpty())
            report.faults << QStringLiteral("%1: %2").arg(at, c.verdict);
        if (c.failed == 0)
            return report;
        ++report.points;
        next = c.failed + 1;
    }
    if (only <= 0)
        report.faults << QStringLiteral("stopped after %1 allocation points: the command makes more, not tried")
                             .arg(maxPoints);
    return report;
}

} // namespace allocfail

// ---- the allocator, in the test executable ----------------------------------------

#ifndef QF_ALLOCFAIL_UNAVAILABLE
extern "C" {

void *malloc(size_t size) noexcept
{
    return allocfail::detail::failsNow() ? nullptr : __libc_malloc(size);
}

void *calloc(size_t count, size_t size) noexcept
{
    return allocfail::detail::failsNow() ? nullptr : __libc_calloc(count, size);
}

void *realloc(void *pointer, size_t size) noexcept
{
    // A realloc to size 0 frees: nothing to fail.
    if (pointer && size == 0)
        return __libc_realloc(pointer, size);
    return allocfail::detail::failsNow() ? nullptr : __libc_realloc(pointer, size);
}

void *aligned_alloc(size_t alignment, size_t size) noexcept
{
    return allocfail::detail::failsNow() ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void **result, size_t alignment, size_t size) noexcept
{
    if (alignment == 0 || alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    if (allocfail::detail::failsNow())
        return ENOMEM;
    void *p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *result = p;
    return 0;
}

void *memalign(size_t alignment, size_t size) noexcept
{
    return allocfail::detail::failsNow() ? nullptr : __libc_memalign(alignment, size);
}

void *valloc(size_t size) noexcept
{
    return allocfail::detail::failsNow() ? nullptr : __libc_memalign(allocfail::detail::pageSize(), size);
}

void *pvalloc(size_t size) noexcept
{
    const size_t page = allocfail::detail::pageSize();
    const size_t rounded = size == 0 ? page : (size + page - 1) / page * page;
    return allocfail::detail::failsNow() ? nullptr : __libc_memalign(page, rounded);
}

} // extern "C"
#endif
