#include "foundations/safefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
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

bool Write(const QString &path, const QByteArray &bytes, QString *error)
{
    auto fail = [error](int code) {
        if (error)
            *error = systemReason(code);
        return false;
    };
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    const QFileInfo targetInfo(target);
    const QByteArray folder = QFile::encodeName(targetInfo.absolutePath());
    QByteArray temp = folder + "/." + QFile::encodeName(targetInfo.fileName()) + ".XXXXXX";

    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return fail(errno);
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temp.constData());
        return fail(code);
    };

    // The new file takes the old one's permissions, or the usual ones for a
    // new file (mkstemp makes it readable by its owner only).
    struct stat old {};
    mode_t mode;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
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
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(code);
    }
    if (injected(Step::Rename) || ::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(code);
    }
    // The rename itself reaches the disk only with its folder.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fail(errno);
    const bool folderFailed = injected(Step::FolderSync) || syncFailed(::fsync(dir));
    const int code = errno;
    ::close(dir);
    if (folderFailed)
        return fail(code);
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
    Stamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.size = st.st_size;
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    return s;
}

bool SameFile(const QString &a, const QString &b)
{
    const Stamp x = Stamp::of(a), y = Stamp::of(b);
    return x.exists && y.exists && x.device == y.device && x.inode == y.inode;
}

void FailNextWriteAt(Step step) { g_failAt = step; }

} // namespace SafeFile
