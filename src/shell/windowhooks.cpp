/*
 * Keeps process-wide tables, each with one opener and one closer per window kind, keyed by
 * int(kind), plus a single quit handler and a quitting flag held in file globals. Installing or
 * removing an opener refreshes the menu bar's enabling. openWindow and closeWindow look up the
 * callable and run a copy of it.
 */
#include "shell/windowhooks.h"

#include "shell/menubar1.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QHash>

namespace shell {

namespace {
// A function-local static is built on first use, so the table exists whenever it is first called.
QHash<int, WindowOpener> &openers()
{
    static QHash<int, WindowOpener> table;
    return table;
}
QHash<int, WindowCloser> &closers()
{
    static QHash<int, WindowCloser> table;
    return table;
}
} // namespace

void setWindowOpener(WindowKind kind, WindowOpener opener)
{
    if (opener)
        openers().insert(int(kind), std::move(opener));
    else
        openers().remove(int(kind));
    // Items that open a window are enabled only while it has an opener.
    if (MenuBar1 *bar = MenuBar1::existing())
        bar->UpdateEnabling();
}

bool hasWindowOpener(WindowKind kind)
{
    return openers().contains(int(kind));
}

bool openWindow(WindowKind kind, QWidget *ledger)
{
    auto it = openers().constFind(int(kind));
    if (it == openers().constEnd())
        return false;
    // Copied first: an opener may replace itself while it runs.
    const WindowOpener opener = *it;
    opener(ledger);
    return true;
}

namespace {
std::function<bool()> g_quitHandler;
bool g_quitting = false;
} // namespace

void setQuitHandler(std::function<bool()> handler) { g_quitHandler = std::move(handler); }
bool hasQuitHandler() { return bool(g_quitHandler); }

bool requestQuit()
{
    if (g_quitHandler) {
        // The handler is copied for the same reason as the openers: it may replace itself while it
        // runs.
        const std::function<bool()> handler = g_quitHandler;
        return handler();
    }
    // With no handler, nothing can refuse, so the event loop ends at once and the result is true.
    QCoreApplication::quit();
    return true;
}

void setQuitting(bool quitting) { g_quitting = quitting; }
bool isQuitting() { return g_quitting; }

void setWindowCloser(WindowKind kind, WindowCloser closer)
{
    if (closer)
        closers().insert(int(kind), std::move(closer));
    else
        closers().remove(int(kind));
}

bool closeWindow(WindowKind kind)
{
    auto it = closers().constFind(int(kind));
    if (it == closers().constEnd())
        return false;
    // The closer is copied, so one that removes or replaces itself while it runs is not destroyed
    // mid-call.
    const WindowCloser closer = *it;
    closer();
    return true;
}

} // namespace shell
