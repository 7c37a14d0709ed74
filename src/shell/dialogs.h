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

// A file to open; empty when cancelled. `folder` is where the dialog starts;
// without one, the folder of the last file chosen in this run (else the
// home folder).
QString askOpenFile(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &folder = QString());
// A file to save to; empty when cancelled. `suggested` is a path (the dialog
// starts in its folder) or a bare name (suggested in the folder of the last
// file chosen in this run, else the home folder).
QString askSaveFile(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &suggested = QString());
// The folder of the last file chosen in a file dialog this run ("" for none).
QString lastFolder();
void setLastFolder(const QString &folder);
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
