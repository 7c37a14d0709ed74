#pragma once
// The texts of an operation form (the entry window, and the forms of the
// automatic-operation windows): reading its fields as numbers, the
// seven-digit cheque form, and the checks of OK as one pure function from the
// field texts to an operation or the first error message. No widget here.

#include <QString>

#include "foundations/oligne.h"

#include "document/documentfwd.h"

namespace document::operationform {

// The value of a date field: its leading number truncated toward zero
// (within +-9e15).
qint64 fieldValue(const QString &text);
// A field read for the checks of OK: its leading number in the user's
// decimal separator, not truncated.
double checkedValue(const QString &text);

// Seven-digit form of a value: a whole number of at least seven digits with
// leading zeros ("0000043"); a longer number is written in full.
QString sevenDigitsOf(double value);
// Seven-digit form of the leading number of a text ("43" -> "0000043").
QString sevenDigits(const QString &text);

// The days of the month that a month and a year field hold.
qint64 daysInMonth(const QString &month, const QString &year);
// The day field after the month or year changed: below 1 it becomes "1",
// beyond the month's length that length; otherwise it stays as typed.
QString clampedDay(const QString &day, const QString &month, const QString &year);

// What the form holds when OK is pressed.
struct Fields {
    QString mark;              // the pointing mark
    QString day, month, year;
    int typeRow = -1;          // selected row of the type popup, -1 for none
    QString typeText;          // that row's text
    QString chequeNumber;      // the cheque number field
    QString description;
    int categoryRow = -1;
    QString categoryText;
    QString debit, credit;
};

// The outcome of the checks, in the order OK makes them (month, year, day,
// type, description, category, amounts). The date fields are rewritten in
// their checked form as each check passes; a month or year that changed on
// the way clamps the day first, as typing it would.
struct Check {
    QString error;             // the first error message; empty when accepted
    bool accepted() const { return error.isEmpty(); }
    // The date fields to write back, in this order, null for a field the
    // checks did not reach.
    QString month, year, day;
    // The day as the month and year rewriting left it (before its own check).
    QString dayBeforeCheck;
    bool cheque = false;       // the type is the cheque type
    bool debitCleared = false; // a debit or credit of one blank was emptied
    bool creditCleared = false;
    oLigne record;             // the operation, complete when accepted
};

Check check(const Fields &fields);

// What OK did with an accepted operation.
struct Written {
    bool outOfRange = false;   // refused: a balance would leave the range, nothing written
    int row = -1;              // the operation's row once written
    bool replaced = false;     // it took the place of the operation loaded
    int indexRow = -1;         // the new description's row in the index, -1 when it was there
};
// OK's hand-over as one command: the operation as a new one, or in place
// of the operation loaded for modification (`loadedId`, found wherever the
// list has moved it; gone, it is written as a new one), both balances and
// the description index. A modification marks the account modified.
// Refused, the account as it was, when a balance would leave the range;
// without the memory, std::bad_alloc with the account as it was.
Written write(Account &account, oLigne record, quint64 loadedId, bool modification);

} // namespace document::operationform

// The older, shorter name.
namespace operationform = document::operationform;
