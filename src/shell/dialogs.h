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
// without one (or when it is no usable folder), the folder last remembered
// (else the home folder). A dialog never starts in a pseudo-file system
// (/proc, /sys, /dev).
QString askOpenFile(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &folder = QString());
// A file to save to; empty when cancelled. `suggested` is a path (the dialog
// starts in its folder) or a bare name (suggested in the folder last
// remembered, else the home folder); the same folder rules as askOpenFile.
QString askSaveFile(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &suggested = QString());
// The folder of `path` becomes the one the next dialog starts in when its
// caller names none. Callers remember the file of an operation that
// succeeded (a document opened or saved, an export written, an import read),
// never merely the file chosen; a folder of a pseudo-file system is not
// remembered.
void rememberFolder(const QString &path);
// The folder last remembered in this run ("" for none).
QString lastFolder();
void setLastFolder(const QString &folder);
// The print dialog for `printer`; true when the user asked to print. It
// offers all pages or a page range, never the current page or a selection.
bool askPrint(QWidget *parent, QPrinter &printer);
// The page set-up dialog for `printer`; true when accepted.
bool askPageSetup(QWidget *parent, QPrinter &printer);
// A colour; an invalid colour when cancelled.
QColor askColor(QWidget *parent, const QColor &initial, const QString &caption = QString());

// The clipboard as text.
QString clipboardText();
void setClipboardText(const QString &text);

} // namespace shell
