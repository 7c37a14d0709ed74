#include "foundations/safefile.h"

#include <QFile>
#include <QHashFunctions>

#include <algorithm>
#include <atomic>
#include <cctype>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

namespace {

std::atomic<Step> g_failAt = Step::None;

// Whether this step is to fail for a test; it fails once.
bool injected(Step step)
{
    Step expected = step;
    if (!g_failAt.compare_exchange_strong(expected, Step::None))
        return false;
    errno = step == Step::Write ? ENOSPC : EIO;
    return true;
}

// fsync-type calls report EINVAL where the file system cannot sync at all.
bool syncFailed(int result)
{
    return result != 0 && errno != EINVAL;
}

Stamp stampOf(const struct stat &st)
{
    Stamp s;
    s.exists = true;
    s.size = st.st_size;
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    return s;
}

// A chain longer than this is taken for a loop, as the system does.
constexpr int kMaxLinks = 40;

// The system's real path of `name` (every link followed); empty, with the
// reason in `code`, when it cannot give one.
QByteArray realPath(const QByteArray &name, int *code)
{
    char *real = ::realpath(name.constData(), nullptr);
    if (!real) {
        *code = errno;
        return QByteArray();
    }
    QByteArray out(real);
    std::free(real);
    return out;
}

// The text of a symbolic link, whatever its length.
bool readLink(const QByteArray &name, qint64 sizeHint, QByteArray *target, int *code)
{
    QByteArray buffer(qMax<qint64>(sizeHint, 255) + 1, '\0');
    for (;;) {
        const ssize_t n = ::readlink(name.constData(), buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            *code = errno;
            return false;
        }
        if (n < buffer.size()) {
            buffer.truncate(n);
            *target = buffer;
            return true;
        }
        // Changed since it was measured: take more room.
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

Location Locate(const QString &path)
{
    Location where;
    auto refuse = [&where](int code) {
        where = Location();
        where.error = code;
        return where;
    };
    if (path.isEmpty())
        return refuse(ENOENT);
    QByteArray current = QFile::encodeName(path);
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        int code = 0;
        const QByteArray real = realPath(current, &code);
        if (!real.isEmpty()) {
            struct stat st {};
            if (::stat(real.constData(), &st) != 0)
                return refuse(errno);
            where.path = QFile::decodeName(real);
            where.stamp = stampOf(st);
            return where;
        }
        if (code != ENOENT)
            return refuse(code);
        // Something on the way is not there: the file itself, the file a
        // link names, or a folder. The folder is the system's to resolve
        // (links and ".." in it included); a missing folder is not made.
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : current.left(slash);
        const QByteArray last = current.mid(slash + 1);
        QByteArray realFolder = realPath(folder, &code);
        if (realFolder.isEmpty())
            return refuse(code);
        if (last.isEmpty() || last == "." || last == "..")
            return refuse(EISDIR);
        if (!realFolder.endsWith('/'))
            realFolder += '/';
        const QByteArray candidate = realFolder + last;
        struct stat st {};
        if (::lstat(candidate.constData(), &st) != 0) {
            if (errno != ENOENT)
                return refuse(errno);
            // A file not there yet, in a folder that is.
            where.path = QFile::decodeName(candidate);
            return where;
        }
        if (!S_ISLNK(st.st_mode)) {
            // Made meanwhile: look again.
            current = candidate;
            continue;
        }
        // A link to a file not there yet: follow it from its own folder.
        QByteArray target;
        if (!readLink(candidate, st.st_size, &target, &code))
            return refuse(code);
        if (target.isEmpty())
            return refuse(ENOENT);
        current = target.startsWith('/') ? target : realFolder + target;
    }
    return refuse(ELOOP);
}

bool Location::sameFileAs(const Location &other) const
{
    if (!ok() || !other.ok() || stamp.exists != other.stamp.exists)
        return false;
    if (stamp.exists)
        return stamp.device == other.stamp.device && stamp.inode == other.stamp.inode;
    return path == other.path;
}

bool SameFile(const QString &a, const QString &b) { return Locate(a).sameFileAs(Locate(b)); }

QString TemporaryPrefix(const QString &fileName)
{
    return u'.' + fileName + QStringLiteral(".quillfen-");
}

namespace {

// Whether the permissions of an existing file let this user write it. The
// administrator is held to the owner's bits: the system would let it write
// anything, but a file its owner made read-only is not to be replaced.
bool writableByPermissions(const QByteArray &target, const struct stat &st, int *code)
{
    if (::geteuid() == 0) {
        *code = EACCES;
        return (st.st_mode & S_IWUSR) != 0;
    }
    if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) == 0)
        return true;
    *code = errno;
    return errno != EACCES && errno != EPERM && errno != EROFS;
}

// Removes the temporary files of `fileName` in `folder` that a save which
// never finished left behind. A save in progress is never taken for one: its
// temporary file is locked for as long as the save runs, and it is young
// (written just now) in the moment between its making and its locking, when
// another copy of the program saving the same file may see it.
void removeStaleTemporaries(const QByteArray &folder, const QString &fileName)
{
    const QByteArray prefix = QFile::encodeName(TemporaryPrefix(fileName));
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const qint64 now = qint64(std::time(nullptr));
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const QByteArray tail = name.mid(prefix.size());
        if (!std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // A time ahead of the clock (the clock was put back) counts as young.
        const bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
                           && now - qint64(st.st_mtim.tv_sec) >= kStaleTemporarySeconds;
        if (stale && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, name.constData(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

bool Write(const QString &path, const QByteArray &bytes, QString *error, Written *written)
{
    auto fail = [error](int code) {
        if (error)
            *error = SystemReason(code);
        return false;
    };
    // The real file, reached as the system reaches it; with no link or
    // ".." left in its path, the rename below replaces that very file.
    const Location where = Locate(path);
    if (!where.ok())
        return fail(where.error);
    const QByteArray targetName = QFile::encodeName(where.path);
    const qsizetype slash = targetName.lastIndexOf('/');
    const QByteArray folder = slash == 0 ? QByteArray("/") : targetName.left(slash);
    const QString fileName = QFile::decodeName(targetName.mid(slash + 1));

    // The new file takes the old one's permissions, or the usual ones for a
    // new file (mkstemp makes it readable by its owner only). A file this
    // user may not write is never replaced.
    struct stat old {};
    mode_t mode;
    if (::stat(targetName.constData(), &old) == 0) {
        int code = 0;
        if (!writableByPermissions(targetName, old, &code))
            return fail(code);
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    removeStaleTemporaries(folder, fileName);
    QByteArray temp = targetName.left(slash + 1) + QFile::encodeName(TemporaryPrefix(fileName)) + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return fail(errno);
    // Held until the file has its place: a later save tells a temporary
    // file still being written from one left by a save that never ended.
    ::flock(fd, LOCK_EX);
    auto abandon = [&](int code) {
        ::unlink(temp.constData());
        ::close(fd);
        return fail(code);
    };
    if (::fchmod(fd, mode) != 0)
        return abandon(errno);

    const char *p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        if (injected(Step::Write))
            return abandon(errno);
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        if (n == 0)
            return abandon(ENOSPC);
        p += n;
        left -= n;
    }
    if (injected(Step::Sync) || syncFailed(::fdatasync(fd)))
        return abandon(errno);
    if (injected(Step::Rename) || ::rename(temp.constData(), targetName.constData()) != 0)
        return abandon(errno);
    ::close(fd);
    if (written) {
        // Taken by name, as every later look at the file is (some file
        // systems number an open file differently). Should another writer
        // replace it in between, the hash of these bytes still tells.
        written->stamp = Stamp::of(where.path);
        written->hash = ContentHash(bytes);
        written->folderUnsynced = false;
    }
    // The rename itself reaches the disk only with its folder. The file is
    // in place whatever comes of it.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool folderFailed = dir < 0;
    if (dir >= 0) {
        folderFailed = injected(Step::FolderSync) || syncFailed(::fsync(dir));
        ::close(dir);
    }
    if (folderFailed && written)
        written->folderUnsynced = true;
    return true;
}

bool ReadRegular(const QString &path, QByteArray &bytes, qint64 maxSize, QString *error)
{
    bytes.clear();
    auto fail = [error](int code) {
        if (error)
            *error = SystemReason(code);
        return false;
    };
    // Opened without blocking, so that a pipe with no writer never holds the
    // program; the kind and size are checked on what was opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    auto refuse = [&](int code) {
        ::close(fd);
        bytes.clear();
        return fail(code);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(errno);
    if (!S_ISREG(st.st_mode))
        return refuse(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (st.st_size > maxSize)
        return refuse(EFBIG);
    try {
        // The room the file's size needs, and more only if it grows while
        // it is read; never beyond the limit.
        QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
        qint64 got = 0;
        for (;;) {
            if (got == data.size()) {
                if (got > maxSize)
                    return refuse(EFBIG);
                data.resize(qsizetype(std::min<qint64>(maxSize + 1, got + std::max<qint64>(got, 1 << 16))));
            }
            const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return refuse(errno);
            }
            if (n == 0)
                break;
            got += n;
        }
        if (got > maxSize)
            return refuse(EFBIG);
        data.truncate(qsizetype(got));
        bytes = std::move(data);
    } catch (const std::bad_alloc &) {
        // Refused like any file that cannot be read; the program goes on.
        return refuse(ENOMEM);
    }
    ::close(fd);
    return true;
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

void IgnoreFileSizeSignal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

Stamp Stamp::of(const QString &path) { return Locate(path).stamp; }

namespace {

constexpr qint64 kHashPiece = 1 << 20;
constexpr size_t kHashStart = 0x5146;

// Each piece's hash seeds the next, so that a file read piece by piece
// hashes as its bytes held whole do.
size_t hashPiece(QByteArrayView piece, size_t seed) { return qHashBits(piece.data(), size_t(piece.size()), seed); }

} // namespace

quint64 ContentHash(QByteArrayView bytes)
{
    size_t h = kHashStart;
    for (qint64 at = 0; at < bytes.size(); at += kHashPiece)
        h = hashPiece(bytes.sliced(at, std::min(kHashPiece, bytes.size() - at)), h);
    return quint64(h);
}

std::optional<quint64> HashOfFile(const QString &path, qint64 maxSize)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxSize) {
        ::close(fd);
        return std::nullopt;
    }
    std::optional<quint64> result;
    try {
        QByteArray piece(qsizetype(std::min<qint64>(kHashPiece, qMax<qint64>(st.st_size, 1))), Qt::Uninitialized);
        size_t h = kHashStart;
        qint64 total = 0;
        qint64 filled = 0;
        bool failed = false;
        // Whole pieces hash as ContentHash cuts them.
        for (;;) {
            const ssize_t n = ::read(fd, piece.data() + filled, size_t(piece.size() - filled));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                failed = true;
                break;
            }
            total += n;
            filled += n;
            if (total > maxSize) {
                failed = true;
                break;
            }
            if (n == 0 || filled == kHashPiece) {
                if (filled > 0)
                    h = hashPiece(QByteArrayView(piece.constData(), filled), h);
                filled = 0;
                if (n == 0)
                    break;
            } else if (filled == piece.size()) {
                // The file grew beyond its size: room for a whole piece.
                piece.resize(kHashPiece);
            }
        }
        if (!failed)
            result = quint64(h);
    } catch (const std::bad_alloc &) {
        result = std::nullopt;
    }
    ::close(fd);
    return result;
}

void FailNextWriteAt(Step step) { g_failAt = step; }

} // namespace SafeFile
