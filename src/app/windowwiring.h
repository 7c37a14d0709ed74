#pragma once
// The application wires windows together: the ledger and the entry window
// never include each other; the opener installed here creates a ledger's
// entry window and connects the two.

// Installs the opener of shell::WindowKind::Entry. Capplication does it at
// start-up; tests that build ledgers without the application call it too.
void installEntryWindow();

// Installs the openers of every window the application wires together (the
// entry window and the shared windows). Capplication does it at start-up.
void installWindows();
