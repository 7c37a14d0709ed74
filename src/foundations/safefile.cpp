#include "foundations/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

#include <algorithm>
#include <cctype>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

namespace {

Step g_failAt = Step::None;

// Whether this step is to fail for a test; it fails once.
bool injected(Step step)
{
    if (g_failAt != step)
        return false;
    g_failAt = Step::None;
    errno = step == Step::Write ? ENOSPC : EIO;
    return true;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// fsync-type calls report EINVAL where the file system cannot sync at all.
bool syncFailed(int result)
{
    return result != 0 && errno != EINVAL;
}

} // namespace

QString Resolve(const QString &path)
{
    // As the system does, a chain longer than 40 links is not followed to
    // its end (it may be a loop); the write then fails on its last link.
    QString current = path;
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray name = QFile::encodeName(current);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        QByteArray target(qMax<qint64>(st.st_size, 255) + 1, '\0');
        const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size())
            return current;
        target.truncate(n);
        const QString next = QFile::decodeName(target);
        current = QDir::cleanPath(QFileInfo(next).isAbsolute() ? next
                                                                : QFileInfo(current).absolutePath() + u'/' + next);
    }
    return current;
}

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
// never finished left behind. A temporary file is locked for as long as its
// save runs, so that one still being written is never taken for such a file.
void removeStaleTemporaries(const QByteArray &folder, const QString &fileName)
{
    const QByteArray prefix = QFile::encodeName(TemporaryPrefix(fileName));
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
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
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, name.constData(), 0);
        ::close(fd);
    }
    ::closedir(dir);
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

} // namespace

bool Write(const QString &path, const QByteArray &bytes, QString *error, Written *written)
{
    auto fail = [error](int code) {
        if (error)
            *error = systemReason(code);
        return false;
    };
    const QString target = Resolve(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QFileInfo targetInfo(target);
    const QByteArray folder = QFile::encodeName(targetInfo.absolutePath());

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

    removeStaleTemporaries(folder, targetInfo.fileName());
    QByteArray temp = folder + '/' + QFile::encodeName(TemporaryPrefix(targetInfo.fileName())) + "XXXXXX";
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
        written->stamp = Stamp::of(target);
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
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Opened without blocking, so that a pipe with no writer never holds the
    // program; the kind and size are checked on what was opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(systemReason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(systemReason(code));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(systemReason(S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
    }
    if (st.st_size > maxSize) {
        ::close(fd);
        return fail(systemReason(EFBIG));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return fail(file.errorString());
    // Never more than the limit, even if the file grows meanwhile.
    bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        bytes.clear();
        return fail(why);
    }
    if (bytes.size() > maxSize) {
        bytes.clear();
        return fail(systemReason(EFBIG));
    }
    return true;
}

void IgnoreFileSizeSignal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

Stamp Stamp::of(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Stamp();
    return stampOf(st);
}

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
    QFile file;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxSize
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray piece(kHashPiece, Qt::Uninitialized);
    size_t h = kHashStart;
    qint64 total = 0;
    for (;;) {
        const qint64 n = file.read(piece.data(), kHashPiece);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        total += n;
        if (total > maxSize)
            return std::nullopt;
        h = hashPiece(QByteArrayView(piece.constData(), n), h);
        if (n < kHashPiece)
            break;
    }
    return quint64(h);
}

bool SameFile(const QString &a, const QString &b)
{
    const Stamp x = Stamp::of(a), y = Stamp::of(b);
    return x.exists && y.exists && x.device == y.device && x.inode == y.inode;
}

void FailNextWriteAt(Step step) { g_failAt = step; }

} // namespace SafeFile
