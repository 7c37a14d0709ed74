#pragma once
// Writing a whole file so that a failure never damages the file it replaces,
// and knowing whether a file changed since it was last read or written.

#include <QByteArray>
#include <QString>

namespace SafeFile {

// Writes `bytes` to `path` through a temporary file in the same folder that
// replaces the old one only when every byte was written and synced to the
// disk; the folder is synced after the rename, so that a power loss after a
// successful save keeps the new file. A symbolic link is followed, so the link
// stays a link; the old file's permissions are kept. On failure the old file
// is untouched, the temporary file is removed, false is returned and `error`
// (when given) says why, in the system's words.
bool Write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Reads a whole regular file of at most `maxSize` bytes. A folder, a pipe, a
// device or a larger file is refused without reading it (false, `error` says
// why). Links are followed.
bool ReadRegular(const QString &path, QByteArray &bytes, qint64 maxSize, QString *error = nullptr);

// The largest document or preferences file the program reads.
constexpr qint64 kMaxReadSize = 256LL * 1024 * 1024;

// Ignores SIGXFSZ, so that a write beyond the process's file size limit fails
// with an error (and the save reports it) instead of ending the program.
void IgnoreFileSizeSignal();

// What identifies a file's contents on disk without reading it: its size,
// modification time, device and inode. Two stamps of one path differ when
// another program (or another copy of this one) wrote or replaced the file.
struct Stamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    static Stamp of(const QString &path);
    bool operator==(const Stamp &other) const = default;
};

// Whether two paths name one file (the same device and inode), whatever links,
// hard links or mounts lead to it.
bool SameFile(const QString &a, const QString &b);

// For tests: makes the next Write fail at one step as the system would.
enum class Step { None, Write, Sync, Rename, FolderSync };
void FailNextWriteAt(Step step);

} // namespace SafeFile
