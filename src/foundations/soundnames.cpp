#include "foundations/soundnames.h"

namespace Sons {

QStringList Noms()
{
    QStringList names;
    for (const char *n : kSoundNames)
        names << QString::fromLatin1(n);
    return names;
}

QString NomCanonique(const QString &name)
{
    for (const char *n : kSoundNames)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(n);
    return QString();
}

} // namespace Sons
