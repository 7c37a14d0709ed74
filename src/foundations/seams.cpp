/*
 * Keeps one process-wide override slot for each outside input (date, ticks, modifiers, screen
 * area, sound sink) and falls back to Qt, or to a silent sink, while a slot is empty. Scripted
 * answers wait in four FIFO queues, and the asking code drains them one answer per request through
 * the take functions. A dialog observer, when set, is called synchronously as each modal is shown,
 * and dialogWaits() tells it how that dialog is awaited. resetAll() empties every override, queue
 * and observer but leaves the default sound factory installed.
 */
#include "foundations/seams.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQueue>
#include <QScreen>

namespace seams {
namespace {

std::optional<QDate> g_today;
std::optional<qint64> g_ticks;
std::optional<Qt::KeyboardModifiers> g_modifiers;
std::optional<QRect> g_screenArea;
SoundSink *g_sink = nullptr;
std::function<SoundSink *()> g_defaultFactory;
QQueue<QString> g_sheetAnswers;
QQueue<QString> g_fileAnswers;
QQueue<bool> g_dialogAnswers;
QQueue<QColor> g_colorAnswers;
std::function<void(QWidget *)> g_dialogObserver;

class SilentSink : public SoundSink {
public:
    void playSound(const QString &) override {}
    void playMusic(const QString &) override {}
    void beep() override {}
};

} // namespace

QDate today() { return g_today ? *g_today : QDate::currentDate(); }
void setToday(std::optional<QDate> date) { g_today = date; }

qint64 ticks()
{
    if (g_ticks)
        return *g_ticks;
    // Started on the first call that reads the real clock, so real ticks count from that call, not
    // from program start.
    static QElapsedTimer timer = [] { QElapsedTimer t; t.start(); return t; }();
    return timer.elapsed();
}
void setTicks(std::optional<qint64> value) { g_ticks = value; }

Qt::KeyboardModifiers keyboardModifiers()
{
    return g_modifiers ? *g_modifiers : QGuiApplication::queryKeyboardModifiers();
}
void setKeyboardModifiers(std::optional<Qt::KeyboardModifiers> mods) { g_modifiers = mods; }

QRect mainScreenArea()
{
    if (g_screenArea)
        return *g_screenArea;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    // Without a primary screen the area is a fixed 1280 by 800 rectangle at the origin.
    return QRect(0, 0, 1280, 800);
}
void setMainScreenArea(std::optional<QRect> area) { g_screenArea = area; }

QRect screenAreaAt(const QPoint &point)
{
    if (g_screenArea)
        return *g_screenArea;
    if (QScreen *screen = QGuiApplication::screenAt(point))
        return screen->availableGeometry();
    // A point that lies on no screen gets the main screen's area.
    return mainScreenArea();
}

SoundSink &soundSink()
{
    if (g_sink)
        return *g_sink;
    // The default sink is made on the first call after its factory is known,
    // so a sound asked for before start-up installed the factory stays silent
    // without making the whole run silent.
    static SoundSink *defaultSink = nullptr;
    if (!defaultSink && g_defaultFactory)
        defaultSink = g_defaultFactory();
    if (defaultSink)
        return *defaultSink;
    // Reached while no sink is installed and the factory is unset or returned null; it plays
    // nothing.
    static SilentSink silent;
    return silent;
}
void setSoundSink(SoundSink *sink) { g_sink = sink; }
void setDefaultSoundSinkFactory(std::function<SoundSink *()> factory) { g_defaultFactory = std::move(factory); }

void queueSheetAnswer(const QString &answer) { g_sheetAnswers.enqueue(answer); }
std::optional<QString> takeSheetAnswer()
{
    // Answers come out in the order they were queued; an empty queue yields nullopt, so the caller
    // shows the real dialog.
    if (g_sheetAnswers.isEmpty())
        return std::nullopt;
    return g_sheetAnswers.dequeue();
}
void queueFileAnswer(const QString &path) { g_fileAnswers.enqueue(path); }
std::optional<QString> takeFileAnswer()
{
    if (g_fileAnswers.isEmpty())
        return std::nullopt;
    return g_fileAnswers.dequeue();
}
void queueDialogAnswer(bool accept) { g_dialogAnswers.enqueue(accept); }
std::optional<bool> takeDialogAnswer()
{
    if (g_dialogAnswers.isEmpty())
        return std::nullopt;
    return g_dialogAnswers.dequeue();
}
void queueColorAnswer(const QColor &color) { g_colorAnswers.enqueue(color); }
std::optional<QColor> takeColorAnswer()
{
    if (g_colorAnswers.isEmpty())
        return std::nullopt;
    return g_colorAnswers.dequeue();
}
void clearQueuedAnswers()
{
    g_dialogAnswers.clear();
    g_colorAnswers.clear();
    g_sheetAnswers.clear();
    g_fileAnswers.clear();
}

void setDialogObserver(std::function<void(QWidget *)> observer) { g_dialogObserver = std::move(observer); }
namespace {
bool g_dialogWaits = true;
}

void notifyDialogShown(QWidget *dialog, bool waits)
{
    if (!g_dialogObserver)
        return;
    // The previous value is restored after the observer returns, so a dialog shown from inside the
    // observer does not leave its flag on the outer one.
    const bool before = g_dialogWaits;
    g_dialogWaits = waits;
    g_dialogObserver(dialog);
    g_dialogWaits = before;
}

bool dialogWaits() { return g_dialogWaits; }

void resetAll()
{
    g_today.reset();
    g_ticks.reset();
    g_modifiers.reset();
    g_screenArea.reset();
    g_sink = nullptr;
    clearQueuedAnswers();
    g_dialogObserver = nullptr;
}

} // namespace seams
