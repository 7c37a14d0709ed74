#pragma once
// The modal dialogs and the clipboard, asked for in one place. Each function
// takes the answer a test has queued (seams::queueFileAnswer,
// queueDialogAnswer, queueColorAnswer) when there is one, and otherwise shows
// the real dialog, telling the dialog observer first.

#include <QColor>
#include <QString>

class QPageSetupDialog;
class QPrinter;
class QWidget;

namespace shell {

// A file to open; empty when cancelled. `folder` is where the dialog starts.
QString askOpenFile(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &folder = QString());
// A file to save to; empty when cancelled. `suggested` is a name or a path.
QString askSaveFile(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &suggested = QString());
// The print dialog for `printer`; true when the user asked to print.
bool askPrint(QWidget *parent, QPrinter &printer, bool selectionOnly = false);
// The page set-up dialog for `printer`; true when accepted.
bool askPageSetup(QWidget *parent, QPrinter &printer);
// A colour; an invalid colour when cancelled.
QColor askColor(QWidget *parent, const QColor &initial, const QString &caption = QString());

// The clipboard as text.
QString clipboardText();
void setClipboardText(const QString &text);

} // namespace shell
