#pragma once
// Annual automatic operations on the clipboard: the lines a copy writes
// (tag "autoannee") and the records a paste makes of lines tagged "general",
// "automois" or "autoannee".
//
// The line format itself is the clipboard codec's (transfer/clipboardcodec.h):
// nine TAB-separated fields ended by a carriage return, the eighth holding the
// month codes of an annual row, the ninth the tag.

#include <QList>
#include <QString>
#include <QStringList>

struct oLigne;

namespace autoannual {

// The clipboard text of rows (nine cells each): cells 0..6 and 8, each
// followed by a TAB, then `tag` and a carriage return, one line per row. A
// TAB, CR or LF inside a cell is written as a blank.
QString clipboardLines(const QList<QStringList> &rows, const QString &tag);

// Whether month codes are what the dialog writes: at least one, each two
// digits naming a month 01..12.
bool validMonthCodes(const QString &codes);

// The records that pasting `text` adds, in order. `currentMonth` (1..12) is
// the month an "automois" line recurs in. Nothing when the first line's tag
// is not one of the three; otherwise the lines up to the first empty line or
// the first line with another tag. A line is checked as the monthly list
// checks its pasted lines: its day must read as 1 to 31, its debit and
// credit pass as typed amounts do (and come in the display form), and its
// month codes must be valid; a line that fails is left out and `refused`,
// when given, set.
QList<oLigne> pastedRecords(const QString &text, int currentMonth, bool *refused = nullptr);

} // namespace autoannual
