/*
 * Registers the Preferences opener: it fetches or creates the shared window, restores it if
 * minimised, then raises and activates it.
 */
#include "prefs/preferences.h"

#include "shell/windowhooks.h"

void installPreferencesWindow()
{
    shell::setWindowOpener(shell::WindowKind::Preferences, [](QWidget *) {
        Preferences *window = Preferences::instance();
        if (window->isMinimized())
            window->showNormal();
        window->show();
        window->raise();
        window->activateWindow();
    });
}
