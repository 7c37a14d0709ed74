#pragma once
// Writing a whole file so that a failure never damages the file it replaces.

#include <QByteArray>
#include <QString>

namespace SafeFile {

// Writes `bytes` to `path` through a temporary file that replaces the old one
// only when every byte reached the disk. A symbolic link is followed, so the
// link stays a link. On failure the old file is untouched, false is returned
// and `error` (when given) says why.
bool Write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace SafeFile
