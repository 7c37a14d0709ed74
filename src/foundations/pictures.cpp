/*
 * Loads the program's pictures from Qt resources on demand and keeps them for reuse. Each public
 * function passes its own name to picture(). picture() first looks in a cache. On a miss it turns
 * the name into a resource path with resourcePath and stores the pixmap only when it loaded.
 */
#include "foundations/pictures.h"

#include "foundations/sounds.h"

#include <QGuiApplication>
#include <QHash>

namespace Images {
namespace {

// Pairs an operation's name with its file name under the ":/pictures/" resource prefix.
struct Entry {
    const char *name;
    const char *file;
};

constexpr Entry kPictures[] = {
    {"ZQVInfo2", "ZQV-Info2.png"},         {"poignee", "poignee.png"},
    {"FlecheGauche", "FlecheGauche.png"}, {"FlecheDroite", "FlecheDroite.png"},
    {"Piggy_small", "Piggy_small.png"},   {"RepereDate", "RepereDate.png"},
};

// A picture once opened is kept; a failure is tried again at the next call.
QPixmap picture(const char *name)
{
    // Keyed by the Latin-1 form of the name, the same text that resourcePath matches against
    // kPictures.
    static QHash<QString, QPixmap> cache;
    const QString key = QString::fromLatin1(name);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // A pixmap needs a GUI application, so without one a null pixmap is returned and nothing is
    // cached.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QPixmap();
    Sons::InitResources();
    QPixmap pic(resourcePath(key));
    if (!pic.isNull())
        cache.insert(key, pic);
    return pic;
}

} // namespace

QString resourcePath(const QString &name)
{
    for (const Entry &e : kPictures)
        if (name == QLatin1String(e.name))
            return QStringLiteral(":/pictures/") + QLatin1String(e.file);
    // An unknown name gives an empty path, which loads as a null pixmap.
    return QString();
}

QPixmap ZQVInfo2() { return picture("ZQVInfo2"); }
QPixmap poignee() { return picture("poignee"); }
QPixmap FlecheGauche() { return picture("FlecheGauche"); }
QPixmap FlecheDroite() { return picture("FlecheDroite"); }
QPixmap Piggy_small() { return picture("Piggy_small"); }
QPixmap RepereDate() { return picture("RepereDate"); }

} // namespace Images
