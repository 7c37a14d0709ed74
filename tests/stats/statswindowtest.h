#pragma once
// What a test of the statistics window closes after each case: the error
// sheet, the window, the ledgers, and the windows they left to be deleted.

#include "foundations/errorwindow.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"
#include "stats/wstatresult.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>

namespace statswindowtest {

inline void closeStatisticsWindows(QList<QPointer<Fenetre1>> &ledgers)
{
    if (ErreurWindow *sheet = ErreurWindow::existing())
        sheet->hide();
    if (WStatResult *w = WStatResult::existing())
        w->close();
    ledgertest::deleteLedgers(ledgers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace statswindowtest
