#include "foundations/sounds.h"
#include "foundations/soundnames.h"

#include "foundations/erreurs.h"
#include "foundations/seams.h"

#include <QApplication>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QHash>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <array>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void qfInitResources()
{
    Q_INIT_RESOURCE(quillfen);
}

namespace Sons {
namespace {

constexpr int kCount = 14;
const auto &kNames = kSoundNames;
static_assert(kSoundNames.size() == kCount);

// One resource per name: `loaded` is set before the file is looked for, so a
// missing file is never looked for again during the run.
struct Resource {
    bool loaded = false;
    const Son *son = nullptr;
};

std::array<Resource, kCount> &resources()
{
    static std::array<Resource, kCount> r;
    return r;
}

const Son *resource(int index)
{
    Resource &r = resources()[index];
    if (r.loaded)
        return r.son;
    r.loaded = true;
    InitResources();
    const Son candidate{QString::fromLatin1(kNames[index])};
    if (QFile::exists(candidate.resourcePath()))
        r.son = new Son(candidate);   // kept for the whole run
    return r.son;
}

int indexOf(const QString &name)
{
    for (int i = 0; i < kCount; ++i)
        if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The sink that really plays: one QSoundEffect per named sound, created on
// first use and kept; a media player for the start-up music. Nothing here
// waits for playback, and a missing audio device only leaves things silent.
class QtSoundSink : public seams::SoundSink {
public:
    void playSound(const QString &name) override
    {
        if (!QCoreApplication::instance())
            return;
        const int index = indexOf(name);
        if (index < 0)
            return;
        QSoundEffect *&effect = m_effects[index];
        if (!effect) {
            const Son *son = resource(index);
            if (!son)
                return;
            effect = new QSoundEffect(QCoreApplication::instance());
            effect->setSource(QUrl(QStringLiteral("qrc") + son->resourcePath()));
        }
        effect->play();
    }

    void playMusic(const QString &path) override
    {
        if (!QCoreApplication::instance() || path.isEmpty() || path == QLatin1String("---"))
            return;
        if (!m_player) {
            m_player = new QMediaPlayer(QCoreApplication::instance());
            m_output = new QAudioOutput(m_player);
            m_player->setAudioOutput(m_output);
        }
        m_player->stop();
        m_player->setSource(QUrl::fromLocalFile(path));
        m_player->play();
    }

    void beep() override
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::beep();
    }

private:
    std::array<QSoundEffect *, kCount> m_effects{};
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};

#ifdef Q_OS_LINUX
// Qt's GStreamer back end crashes when it builds a media player on a system
// without GStreamer's playback elements (the "playbin" of its base plugins).
// When those are missing, and the user chose no back end, the FFmpeg back end
// is asked for instead; this must happen before Qt Multimedia is first used.
bool gstreamerCanPlay()
{
    QStringList dirs;
    for (const char *var : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH", "GST_PLUGIN_PATH_1_0",
                            "GST_PLUGIN_PATH"})
        dirs << QString::fromLocal8Bit(qgetenv(var)).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dirs << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/gstreamer-1.0")
         << QStringLiteral("/usr/lib/gstreamer-1.0") << QStringLiteral("/usr/lib64/gstreamer-1.0")
         << QStringLiteral("/usr/local/lib/gstreamer-1.0")
         << QDir::homePath() + QStringLiteral("/.local/share/gstreamer-1.0/plugins");
    for (const QString &dir : dirs)
        if (QFile::exists(dir + QStringLiteral("/libgstplayback.so")))
            return true;
    return false;
}
#endif

void chooseMediaBackend()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        return;
    if (!gstreamerCanPlay())
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
#endif
}

} // namespace

Son::Son(const QString &name) : m_name(name) {}

QString Son::resourcePath() const
{
    return QStringLiteral(":/sounds/") + m_name + QStringLiteral(".wav");
}

void Son::Play() const
{
    seams::soundSink().playSound(m_name);
}


const Son *find(const QString &name)
{
    const int index = indexOf(name);
    return index < 0 ? nullptr : resource(index);
}

const Son *Basso() { return resource(0); }
const Son *Blow() { return resource(1); }
const Son *Bottle() { return resource(2); }
const Son *Frog() { return resource(3); }
const Son *Funk() { return resource(4); }
const Son *Glass() { return resource(5); }
const Son *Hero() { return resource(6); }
const Son *Morse() { return resource(7); }
const Son *Ping() { return resource(8); }
const Son *Pop() { return resource(9); }
const Son *Purr() { return resource(10); }
const Son *Sosumi() { return resource(11); }
const Son *Submarine() { return resource(12); }
const Son *Tink() { return resource(13); }

void InitResources()
{
    static const bool done = [] {
        qfInitResources();
        return true;
    }();
    (void)done;
}

void InstallDefaultSink()
{
    InitResources();
    chooseMediaBackend();
    seams::setDefaultSoundSinkFactory([]() -> seams::SoundSink * {
        static QtSoundSink sink;
        return &sink;
    });
}

} // namespace Sons

void Erreurs::JoueSon(const QString &name)
{
    if (const Sons::Son *son = Sons::find(name))
        son->Play();
}
