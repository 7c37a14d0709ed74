#pragma once
// Helpers shared by the ledger window's tests: a ledger made ready to be
// driven, and the windows a test opened closed again without any question.

#include <QList>
#include <QPointer>

#include "document/account.h"
#include "ledger/fenetre1.h"

namespace ledgertest {

// Balances computed and shown, the account not modified, the window shown.
inline Fenetre1 *settleAndShow(Fenetre1 *w)
{
    w->CalcSolde();
    w->CalcSoldeBanque();
    w->refreshBalanceFields();
    w->account().bmodif = false;
    w->show();
    return w;
}

// Deletes the windows still open, unmodified so none asks to be saved.
inline void deleteLedgers(QList<QPointer<Fenetre1>> &windows)
{
    for (const QPointer<Fenetre1> &w : std::as_const(windows))
        if (w) {
            w->account().bmodif = false;
            delete w.data();
        }
    windows.clear();
}

} // namespace ledgertest
