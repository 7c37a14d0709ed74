#pragma once
// What the operation forms share (the entry window, and the forms of the
// monthly and annual automatic-operation windows): finding and selecting an
// entry of a preference list in a popup, the up/down arrows of the date
// fields, and (from document/operationform.h) reading the fields, the
// seven-digit cheque form and the checks of OK.

#include <QStringList>

#include "document/operationform.h"
#include "shell/updownarrows.h"

class QComboBox;

namespace formkit {

// Index of the first entry of list[0..count-1] equal to `text`, case
// ignored; -1 when none. Never reaches past the list's real size.
int findInList(const QStringList &list, qint64 count, const QString &text);
// Selects row `index` of `popup`, or none when it has no such row.
void selectRow(QComboBox *popup, int index);
// Selects in `popup` the row of the entry of list[0..count-1] equal to
// `text` (case ignored). The popup's rows were taken from the list when the
// window opened; when the preferences have changed the list since, the row
// of that index may hold another entry: the popup's own row of that text is
// taken then, and none when it has no such row.
void selectFromList(QComboBox *popup, const QStringList &list, qint64 count, const QString &text);

} // namespace formkit
