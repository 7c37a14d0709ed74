#pragma once
// Tests that open a ledger's entry window: the application's opener is
// installed as the test program starts (as Capplication does), and entryOf()
// gives the entry window a ledger opened.

#include "app/windowwiring.h"
#include "entry/wsaisie.h"
#include "ledger/fenetre1.h"

inline const bool g_entryWindowInstalled = (installEntryWindow(), true);

inline wSaisie *entryOf(const Fenetre1 *ledger)
{
    return ledger ? qobject_cast<wSaisie *>(ledger->myWsaisie.data()) : nullptr;
}
