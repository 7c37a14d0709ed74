#pragma once
// One operation on its way between an entry window and the window that stores
// it (ledger row, monthly or annual automatic operation). Ten text fields, in
// this order; a new record holds ten empty texts. Records are shared by pointer
// (std::shared_ptr<oLigne> or a plain reference), never copied into storage:
// the lists keep the fields as cells.

#include <QString>

struct oLigne {
    QString jour;         // day ("05")
    QString mois;         // month; for an annual automatic operation its months ("010407")
    QString annee;        // year ("2024"); empty for automatic operations
    QString pointage;     // "x"/"X" pointed, " " or "" not; "♪" beep mark for annual ones
    QString nature;       // type name, or the cheque number
    QString description;  // free text
    QString code;         // category name
    QString debit;        // display form, empty for no amount
    QString credit;       // display form, empty for no amount
    QString solde;        // running balance (balance form); "" or "0" before recomputation
};
