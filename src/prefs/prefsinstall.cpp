#include "prefs/preferences.h"

#include "app/capplication.h"

void installPreferencesWindow()
{
    Capplication::setPreferencesWindowOpener([] {
        Preferences *window = Preferences::instance();
        if (window->isMinimized())
            window->showNormal();
        window->show();
        window->raise();
        window->activateWindow();
    });
}
