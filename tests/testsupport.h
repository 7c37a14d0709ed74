#pragma once
// Helpers shared by the tests that drive windows: the fixture every window
// test starts from, typing as a user does, reading the error sheet, a plain
// window for sheets to attach to, and pictures of windows on request.

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtTest>

#include "foundations/errorwindow.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

namespace testsupport {

// What a window test runs in, set when it is made (in init()) and undone
// when it goes (in cleanup()): today's date, the main screen's area, the
// locale, the settings at their defaults, the recording sound sink, and a
// dialog observer. A sheet or dialog the program waits for that the test
// did not answer (no queued answer, no observer of its own) would block the
// test: the fixture cancels it so the test goes on, and fails the test.
class WindowFixture {
public:
    struct Options {
        QDate today = QDate(2024, 3, 5);
        QRect screen = QRect(0, 0, 1920, 1080);
        QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates);
        bool defaultSettings = true;        // routines::InitSettings and the default lists
        bool unansweredSheetsFail = true;   // false: they are only counted (and cancelled)
    };

    WindowFixture() : WindowFixture(Options()) {}
    explicit WindowFixture(const Options &options) : m_options(options), m_locale(QLocale())
    {
        seams::resetAll();
        seams::setToday(options.today);
        seams::setMainScreenArea(options.screen);
        seams::setSoundSink(&sounds);
        QLocale::setDefault(options.locale);
        if (options.defaultSettings) {
            routines::InitSettings();
            routines::ListesParDefaut();
        }
        seams::setDialogObserver([this](QWidget *dialog) {
            if (!seams::dialogWaits())
                return;
            ++unansweredSheets;
            unanswered << (dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                                          : dialog->objectName());
            if (auto *d = qobject_cast<QDialog *>(dialog)) {
                QPointer<QDialog> guard(d);
                QTimer::singleShot(0, d, [guard] {
                    if (guard)
                        guard->reject();
                });
            }
        });
    }
    ~WindowFixture()
    {
        seams::setDialogObserver({});
        seams::setSoundSink(nullptr);
        seams::resetAll();
        QLocale::setDefault(m_locale);
        if (m_options.unansweredSheetsFail && unansweredSheets > 0)
            QTest::qFail(qPrintable(QStringLiteral("a sheet the test did not answer would have blocked it: ")
                                    + unanswered.join(QStringLiteral(", "))),
                         __FILE__, __LINE__);
    }
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    seams::RecordingSoundSink sounds;
    int unansweredSheets = 0;
    QStringList unanswered;

private:
    Options m_options;
    QLocale m_locale;
};

// Saves a picture of `widget` as <temp>/quillfen-<name>.png when QF_SHOTS is
// set (to look at a window); tests write no picture otherwise.
inline void saveShot(QWidget *widget, const QString &name)
{
    if (qEnvironmentVariableIsSet("QF_SHOTS"))
        widget->grab().save(QDir::temp().filePath(QStringLiteral("quillfen-%1.png").arg(name)));
}

// Types a whole new text into a field, as a user who first selects it all.
inline void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
}

// Opens a field that opens on a second click within a third of a second
// (the ledger's initial balance) by two quick clicks, and types `text`.
inline void openAndType(QLineEdit *field, const QString &text)
{
    seams::setTicks(5000);
    QTest::mouseClick(field, Qt::LeftButton);
    seams::setTicks(5100);
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(!field->isReadOnly());
    typeInto(field, text);
}

// The message of the error sheet while it is shown, else "".
inline QString errorShown()
{
    ErreurWindow *sheet = ErreurWindow::existing();
    return sheet && sheet->isVisible() ? sheet->message() : QString();
}

// A shown 750x300 window with that title, for sheets to attach to.
inline QMainWindow *makeWindow(const QString &title)
{
    auto *w = new QMainWindow;
    w->setWindowTitle(title);
    w->setCentralWidget(new QWidget);
    w->resize(750, 300);
    w->show();
    return w;
}

} // namespace testsupport
