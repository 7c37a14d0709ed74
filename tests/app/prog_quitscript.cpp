// A helper program for tst_quit: the program's real start-up and event loop
// (Capplication::run), with a script of user actions played once the loop
// runs. It prints what it was asked and returns what the loop returned, so
// the test sees whether quitting really ends the program.
//
// QF_QUIT_SCRIPT holds the steps, separated by commas:
//   wait:MS      let the loop run for MS milliseconds
//   splash:MS    the splash closes itself after MS ms (before start-up only)
//   modify       marks every open ledger modified
//   answer:TEXT  the next save sheet is answered by clicking its TEXT button
//                ("Save", "NoSave", "Cancel")
//   answer:TEXT@launch:FILE  while that sheet is up, a second launch of the
//                program hands over FILE (of the working folder); once it
//                ended and FILE's window is there, TEXT is clicked
//   answer:TEXT@open:FILE    the same with the desktop's open-file event
//   ledgers      prints "ledgers" and the titles of the open ledgers
//   shown        waits until a ledger window shows, then prints "shown" and
//                its title
//   key          Ctrl+Q pressed in the window in front
//   menu         File > Quit chosen
//   closeledgers every ledger window closed
//   closebar     the menu bar's own window closed from its title bar
// Every sheet shown prints "asked <window title>", a second launch "launch
// ended <code>"; the end prints "ended".

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileOpenEvent>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QQueue>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>

#include "app/apropos.h"
#include "app/capplication.h"
#include "shell/menubar1.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"

namespace {

QStringList g_steps;
QQueue<QString> g_answers;
seams::RecordingSoundSink g_sink;

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

QWidget *frontWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *front = Capplication::FrontWindow())
        return front;
    return MenuBar1::instance()->existingApplicationWindow();
}

void runNextStep();

void scheduleNext(int ms) { QTimer::singleShot(ms, qApp, runNextStep); }

void runNextStep()
{
    if (g_steps.isEmpty())
        return;
    const QString step = g_steps.takeFirst();
    const QString verb = step.section(u':', 0, 0);
    const QString arg = step.section(u':', 1);
    if (verb == QLatin1String("wait")) {
        scheduleNext(arg.toInt());
        return;
    }
    if (verb == QLatin1String("shown")) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *ledger = qobject_cast<Fenetre1 *>(w); ledger && ledger->isVisible()) {
                say(QStringLiteral("shown ") + ledger->windowTitle());
                scheduleNext(0);
                return;
            }
        }
        g_steps.prepend(step);
        scheduleNext(20);
        return;
    }
    if (verb == QLatin1String("modify")) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *ledger = qobject_cast<Fenetre1 *>(w))
                ledger->bmodif = true;
        }
    } else if (verb == QLatin1String("answer")) {
        g_answers.enqueue(arg);
    } else if (verb == QLatin1String("key")) {
        // As a window manager does, the window in front gets the keyboard
        // first (without one, a closed sheet hands it back to nobody).
        QWidget *front = frontWindow();
        if (front && QGuiApplication::focusWindow() != front->windowHandle()) {
            front->activateWindow();
            g_steps.prepend(QStringLiteral("key"));
            scheduleNext(50);
            return;
        }
        say(QStringLiteral("key in %1").arg(front ? front->windowTitle() : QStringLiteral("nothing")));
        if (front)
            QTest::keyClick(front, Qt::Key_Q, Qt::ControlModifier);
    } else if (verb == QLatin1String("menu")) {
        MenuBar1::Item(QStringLiteral("FileQuit"))->trigger();
    } else if (verb == QLatin1String("closeledgers")) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *ledger = qobject_cast<Fenetre1 *>(w); ledger && ledger->isVisible())
                ledger->close();
        }
    } else if (verb == QLatin1String("ledgers")) {
        QStringList titles;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *ledger = qobject_cast<Fenetre1 *>(w); ledger && ledger->isVisible())
                titles << ledger->windowTitle();
        }
        titles.sort();
        say(QStringLiteral("ledgers ") + titles.join(u' '));
    } else if (verb == QLatin1String("closebar")) {
        if (QMainWindow *bar = MenuBar1::instance()->existingApplicationWindow())
            bar->close();
    }
    scheduleNext(0);
}

void start()
{
    seams::setSoundSink(&g_sink);
    seams::setDialogObserver([](QWidget *dialog) {
        QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        say(QStringLiteral("asked %1").arg(owner ? owner->windowTitle() : QString()));
        const QString step = g_answers.isEmpty() ? QStringLiteral("Cancel") : g_answers.dequeue();
        const QString answer = step.section(u'@', 0, 0);
        QPointer<QWidget> sheet(dialog);
        auto click = [sheet, answer] {
            if (auto *button = sheet ? sheet->findChild<QPushButton *>(answer) : nullptr)
                button->click();
        };
        const QString during = step.section(u'@', 1);
        if (during.isEmpty()) {
            QTimer::singleShot(0, dialog, click);
            return;
        }
        // A document comes while the sheet waits for its answer.
        const QString file = QDir::current().absoluteFilePath(during.section(u':', 1));
        auto launch = std::make_shared<bool>(false);
        if (during.startsWith(QLatin1String("launch:"))) {
            auto *process = new QProcess(qApp);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QF_QUIT_SCRIPT"), QString());
            process->setProcessEnvironment(env);
            process->setStandardOutputFile(QProcess::nullDevice());
            *launch = true;
            QObject::connect(process, &QProcess::finished, qApp, [launch](int code) {
                say(QStringLiteral("launch ended %1").arg(code));
                *launch = false;
            });
            process->start(QCoreApplication::applicationFilePath(), {file});
        } else {
            QCoreApplication::postEvent(qApp, new QFileOpenEvent(file));
        }
        // The answer once the launch ended and the document's window is there.
        auto *poll = new QTimer(dialog);
        QObject::connect(poll, &QTimer::timeout, dialog, [poll, launch, file, click] {
            if (*launch)
                return;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *ledger = qobject_cast<Fenetre1 *>(w);
                if (ledger && ledger->isVisible() && ledger->windowTitle() == QFileInfo(file).fileName()) {
                    poll->stop();
                    QTimer::singleShot(100, poll, click);
                    return;
                }
            }
        });
        poll->start(20);
    });
    scheduleNext(0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_steps = qEnvironmentVariable("QF_QUIT_SCRIPT").split(u',', Qt::SkipEmptyParts);
    while (!g_steps.isEmpty() && g_steps.constFirst().startsWith(QLatin1String("splash:")))
        apropos::setSplashInterval(g_steps.takeFirst().section(u':', 1).toInt());
    // Runs as the application object is built; the script starts with the loop.
    qAddPreRoutine([] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), start, Qt::QueuedConnection);
    });
    const int code = Capplication::run(argc, argv);
    say(QStringLiteral("ended %1").arg(code));
    return code;
}
