#pragma once
// How a window opens a window of a higher layer without including it.
//
// The ledger and the entry window never include the shared windows they open
// (automatic operations, statistics, detail, budget, preferences): the
// application installs one opener per kind of window at start-up, and a window
// asks for a kind by name. Tests install their own openers or the real ones.

#include <QWidget>

#include <functional>

namespace shell {

enum class WindowKind {
    MonthlyAuto,    // monthly automatic operations of a ledger
    AnnualAuto,     // annual automatic operations of a ledger
    Statistics,     // statistics of a ledger
    Budget,         // budget of a ledger
    Preferences,    // application-wide preferences (ledger may be null)
    Entry,          // the operation entry window of a ledger
};

// Opens (or brings forward) the window of `kind` for `ledger`.
using WindowOpener = std::function<void(QWidget *ledger)>;

// Installs or replaces the opener of `kind`; an empty function removes it.
void setWindowOpener(WindowKind kind, WindowOpener opener);
bool hasWindowOpener(WindowKind kind);
// Runs the opener of `kind`; false when none is installed.
bool openWindow(WindowKind kind, QWidget *ledger);

// ---- quitting ---------------------------------------------------------------
// Quitting is the application's: it installs what Quit does (ask the
// documents, write the preferences, end the event loop) and says while it is
// under way, so that the windows it closes then accept closing.
void setQuitHandler(std::function<bool()> handler);
bool hasQuitHandler();
// Runs the installed handler, else ends the event loop; false when a
// document refused.
bool requestQuit();
void setQuitting(bool quitting);
bool isQuitting();
// Closes the shared window of `kind`, whichever ledger it shows (a ledger
// that closes closes them). Installed like the openers; an empty function
// removes it. closeWindow is false when none is installed.
using WindowCloser = std::function<void()>;
void setWindowCloser(WindowKind kind, WindowCloser closer);
bool closeWindow(WindowKind kind);

} // namespace shell
