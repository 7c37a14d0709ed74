#pragma once
// Writing a whole file so that a failure never damages the file it replaces,
// and knowing whether a file changed since it was last read or written.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace SafeFile {

// What identifies a file's contents on disk without reading it: its size,
// modification time, device and inode. Two stamps of one path differ when
// another program (or another copy of this one) wrote or replaced the file.
// A rewrite of the same size whose modification time was put back keeps the
// stamp: only the content's hash (ContentHash) tells it.
struct Stamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    // The stamp of the file Locate finds for `path`.
    static Stamp of(const QString &path);
    bool operator==(const Stamp &other) const = default;
};

// Where a path leads, as the system itself resolves it: every symbolic link
// followed, a link met in a folder before the rest of the path (so a target
// climbing with ".." climbs from the folder the link really stands in).
// Saving, "File already open" and the check for another program's change
// all ask this one function, so that they always speak of the same file.
struct Location {
    // The file's real path: no link, no "." or "..". For a name not there
    // yet, or a link (or chain of links) to one, the real folder it is to
    // be made in and its last name: the file a save creates, which every
    // link of the chain then leads to.
    QString path;
    // The file's stamp; `exists` is false for a file not there yet.
    Stamp stamp;
    // Why the path leads to no file that can be written, as the system says
    // (errno): a loop of links (ELOOP), a missing or unreachable folder
    // (ENOENT, EACCES, ENOTDIR), a name too long. `path` is then empty.
    int error = 0;

    bool ok() const { return error == 0; }
    // The same file: the same device and inode when both exist, else the
    // same real path for two names of a file not there yet.
    bool sameFileAs(const Location &other) const;
};
Location Locate(const QString &path);

// Whether two paths name one file (Locate's answer for both), whatever links,
// hard links or mounts lead to it.
bool SameFile(const QString &a, const QString &b);

// What a successful Write leaves behind.
struct Written {
    // The stamp of the file just written and the hash of its bytes.
    Stamp stamp;
    quint64 hash = 0;
    // The file is in place, but its folder could not be synced after the
    // rename: a power loss could still bring the old file back.
    bool folderUnsynced = false;
};

// Writes `bytes` to `path` through a temporary file in the same folder that
// replaces the old one only when every byte was written and synced to the
// disk; the folder is synced after the rename, so that a power loss after a
// successful save keeps the new file. The file replaced is the one Locate
// finds: links stay links, a link to a file not there yet makes that file
// (in a folder that exists: no folder is created), and a path Locate finds
// no file for (a loop of links) is refused with its reason.
// The old file's permissions are kept, and a file whose permissions forbid
// this user to write it is refused (EACCES), even where the system would let
// the folder's owner or the administrator replace it.
// The program's own temporary files of that file left by a save that never
// finished (the program was ended while writing) are removed first: only
// those no save holds locked and that are older than a few minutes, so that
// another copy of the program saving the same file at once keeps its own.
// On failure the old file is untouched, the temporary file is removed, false
// is returned and `error` (when given) says why, in the system's words. Once
// the file is replaced the write counts as done: a failed sync of the folder
// afterwards is told through `written->folderUnsynced`, not as a failure.
bool Write(const QString &path, const QByteArray &bytes, QString *error = nullptr, Written *written = nullptr);

// The name of the program's temporary files for `fileName` in its folder
// start with this (then six characters chosen by the system).
QString TemporaryPrefix(const QString &fileName);

// Reads a whole regular file of at most `maxSize` bytes, taking the memory
// its size needs. A folder, a pipe, a device or a larger file is refused
// without reading it (false, `error` says why), and so is a file there is no
// memory for. Links are followed.
bool ReadRegular(const QString &path, QByteArray &bytes, qint64 maxSize, QString *error = nullptr);

// The largest document or preferences file the program reads.
constexpr qint64 kMaxReadSize = 256LL * 1024 * 1024;

// A hash of a file's content, to tell a change the stamp cannot see; the
// same bytes give the same hash within one run of the program. Not meant to
// resist a forger, only to tell one content from another.
quint64 ContentHash(QByteArrayView bytes);
// The same hash of a regular file's content, read piece by piece; none when
// the file cannot be read or is larger than `maxSize`.
std::optional<quint64> HashOfFile(const QString &path, qint64 maxSize = kMaxReadSize);

// The system's words for an error number (errno), as every refusal of a
// file or of memory gives them: ENOMEM is "Cannot allocate memory".
QString SystemReason(int error);

// Ignores SIGXFSZ, so that a write beyond the process's file size limit fails
// with an error (and the save reports it) instead of ending the program.
void IgnoreFileSizeSignal();

// Temporary files younger than this are never taken for ones left behind.
constexpr int kStaleTemporarySeconds = 5 * 60;

// For tests: makes the next Write fail at one step as the system would.
enum class Step { None, Write, Sync, Rename, FolderSync };
void FailNextWriteAt(Step step);

} // namespace SafeFile
