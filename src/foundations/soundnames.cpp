/*
 * Builds the sound list from the fixed name table, and maps any casing of a whole name to its
 * table spelling.
 */
#include "foundations/soundnames.h"

namespace Sons {

QStringList names()
{
    QStringList names;
    for (const char *n : kSoundNames)
        names << QString::fromLatin1(n);
    return names;
}

QString canonicalName(const QString &name)
{
    for (const char *n : kSoundNames)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(n);
    return QString();
}

} // namespace Sons
