#pragma once
// The program's contact points with the outside world that tests must be able
// to fix: today's date, the tick count, the keyboard modifiers, the main
// screen's available area, sounds, and the answers of modal sheets and file
// dialogs. Production code asks these functions instead of Qt directly.

#include <QColor>
#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <optional>

class QWidget;

namespace seams {

// ---- time ---------------------------------------------------------------
// Today's date: the real date unless a test fixed one.
QDate today();
void setToday(std::optional<QDate> date);

// Milliseconds of a monotonic clock (used for double-click timing and the like).
qint64 ticks();
void setTicks(std::optional<qint64> value);

// ---- keyboard -----------------------------------------------------------
Qt::KeyboardModifiers keyboardModifiers();
void setKeyboardModifiers(std::optional<Qt::KeyboardModifiers> mods);

// ---- screen -------------------------------------------------------------
// The main screen's available area (below the desktop's panels).
QRect mainScreenArea();
void setMainScreenArea(std::optional<QRect> area);
// The available area of the screen holding `point`, else the main screen's.
// An area set by setMainScreenArea stands for every screen.
QRect screenAreaAt(const QPoint &point);

// ---- sound --------------------------------------------------------------
// Everything audible goes through one sink. The default sink plays through
// Qt Multimedia; tests install a RecordingSoundSink and read back what was asked.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void playSound(const QString &name) = 0;   // one of the named sounds
    virtual void playMusic(const QString &path) = 0;   // a music file chosen by the user
    virtual void beep() = 0;                           // the system beep
};

class RecordingSoundSink : public SoundSink {
public:
    void playSound(const QString &name) override { sounds << name; events << name; }
    void playMusic(const QString &path) override { music << path; events << QStringLiteral("music:") + path; }
    void beep() override { ++beeps; events << QStringLiteral("beep"); }
    void clear() { sounds.clear(); music.clear(); events.clear(); beeps = 0; }
    QStringList sounds;
    QStringList music;
    QStringList events;
    int beeps = 0;
};

SoundSink &soundSink();
// Installs a sink (not owned); nullptr restores the default one.
void setSoundSink(SoundSink *sink);
// The default sink's factory, set by the sound module at start-up.
void setDefaultSoundSinkFactory(std::function<SoundSink *()> factory);

// ---- modal answers ------------------------------------------------------
// Scripted answers for confirmation sheets and file dialogs. When a test has
// queued an answer, the sheet or dialog takes it instead of waiting for the
// user (the dialog is not shown). Sheet answers are the button texts the sheet
// reports ("Save", "NoSave", "Cancel", "Delete", "OK", ...). A file-dialog
// answer is a path, or an empty string for a cancelled dialog.
void queueSheetAnswer(const QString &answer);
std::optional<QString> takeSheetAnswer();
void queueFileAnswer(const QString &path);
std::optional<QString> takeFileAnswer();
// Print and page set-up dialogs: true for OK, false for Cancel.
void queueDialogAnswer(bool accept);
std::optional<bool> takeDialogAnswer();
// Colour dialog: the colour chosen, or an invalid QColor for Cancel.
void queueColorAnswer(const QColor &color);
std::optional<QColor> takeColorAnswer();
void clearQueuedAnswers();

// Called with every sheet or dialog the program opens modally (for tests that
// prefer to drive the real dialog: find its buttons and click them).
void setDialogObserver(std::function<void(QWidget *dialog)> observer);
// `waits`: the program waits for the answer (a sheet asked with Ask, a file
// dialog); false for a sheet that answers later through its own signals.
void notifyDialogShown(QWidget *dialog, bool waits = true);
// While an observer runs: whether the program waits for that dialog.
bool dialogWaits();

// Restores every seam to production behaviour (tests call it in init()).
void resetAll();

} // namespace seams
