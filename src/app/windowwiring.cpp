/*
 * Installs every window opener; the entry opener makes one entry window per ledger, binds it to
 * the ledger's account and title, and connects the two both ways. The ledger's myWsaisie holds
 * that window until the same window signals that it is closing.
 */
#include "app/windowwiring.h"

#include "autoannual/wautoannee.h"
#include "automonthly/wautomois.h"
#include "budget/wbudget.h"
#include "document/account.h"
#include "entry/wsaisie.h"
#include "ledger/fenetre1.h"
#include "prefs/preferences.h"
#include "statdetail/detailstat.h"
#include "stats/wstatresult.h"
#include "shell/windowhooks.h"

#include <QPointer>

void installEntryWindow()
{
    shell::setWindowOpener(shell::WindowKind::Entry, [](QWidget *window) {
        auto *ledger = qobject_cast<Fenetre1 *>(window);
        if (!ledger || ledger->myWsaisie)
            return;
        auto *entry = new wSaisie();
        entry->Set(&ledger->account(), ledger->Title());
        // What the entry window writes, the ledger selects and shows.
        QObject::connect(entry, &wSaisie::operationWritten, ledger, &Fenetre1::showWrittenOperation);
        QObject::connect(ledger, &Fenetre1::entryFormRequested, entry, &wSaisie::Get);
        QPointer<wSaisie> guard(entry);
        // The pointer is cleared only while it still matches, so an older window's closing never
        // drops a newer entry window.
        QObject::connect(entry, &wSaisie::closing, ledger, [ledger, guard] {
            if (ledger->myWsaisie == guard.data())
                ledger->myWsaisie = nullptr;
        });
        ledger->myWsaisie = entry;
    });
}

void installWindows()
{
    installEntryWindow();
    installAnnualAutoWindow();
    installBudgetWindow();
    installStatisticsWindow();
    installStatisticsDetail();
    installPreferencesWindow();
    installMonthlyAutoWindow();
}
