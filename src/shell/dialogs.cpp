#include "shell/dialogs.h"

#include "foundations/seams.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace shell {

namespace {

QString g_lastFolder;

// Whether `folder` lies in a file system the kernel makes up (processes,
// devices, drivers): its "files" can block a reader forever, so no dialog
// starts there and none is remembered.
bool isPseudoFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString real = QFileInfo(clean).canonicalFilePath();
    for (const QString &path : {clean, real}) {
        if (path.isEmpty())
            continue;
        for (const QLatin1String root : {QLatin1String("/proc"), QLatin1String("/sys"), QLatin1String("/dev")}) {
            if (path == root || path.startsWith(root + QLatin1Char('/')))
                return true;
        }
    }
    return false;
}

// A folder a dialog may start in: an existing folder outside the
// pseudo-file systems.
bool usableFolder(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() && !isPseudoFolder(folder);
}

// Where a file dialog starts when its caller names no usable folder: the
// folder last remembered, else the home folder.
QString defaultFolder() { return usableFolder(g_lastFolder) ? g_lastFolder : QDir::homePath(); }

QString startFolder(const QString &folder) { return usableFolder(folder) ? folder : defaultFolder(); }

} // namespace

QString lastFolder() { return g_lastFolder; }
void setLastFolder(const QString &folder) { g_lastFolder = folder; }

void rememberFolder(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!isPseudoFolder(folder))
        g_lastFolder = folder;
}

QString askOpenFile(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &folder)
{
    if (std::optional<QString> answer = seams::takeFileAnswer())
        return *answer;
    QFileDialog dialog(parent, caption, startFolder(folder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    seams::notifyDialogShown(&dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return QString();
}

QString askSaveFile(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &suggested)
{
    if (std::optional<QString> answer = seams::takeFileAnswer())
        return *answer;
    // A bare name is suggested in the folder last used.
    const QString name = suggested.isEmpty() ? QString() : QFileInfo(suggested).fileName();
    const QString folder = startFolder(QFileInfo(suggested).isAbsolute() ? QFileInfo(suggested).absolutePath()
                                                                         : QString());
    QFileDialog dialog(parent, caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (!name.isEmpty())
        dialog.selectFile(QDir(folder).filePath(name));
    seams::notifyDialogShown(&dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return QString();
}

bool askPrint(QWidget *parent, QPrinter &printer)
{
    if (std::optional<bool> answer = seams::takeDialogAnswer())
        return *answer;
    QPrintDialog dialog(&printer, parent);
    // The printouts read the page range only: the dialog offers no current
    // page and no selection (the ledger prints its selected rows through its
    // own command).
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    if (printer.printRange() == QPrinter::Selection || printer.printRange() == QPrinter::CurrentPage)
        printer.setPrintRange(QPrinter::AllPages);
    seams::notifyDialogShown(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

bool askPageSetup(QWidget *parent, QPrinter &printer)
{
    if (std::optional<bool> answer = seams::takeDialogAnswer())
        return *answer;
    QPageSetupDialog dialog(&printer, parent);
    seams::notifyDialogShown(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

QColor askColor(QWidget *parent, const QColor &initial, const QString &caption)
{
    if (std::optional<QColor> answer = seams::takeColorAnswer())
        return *answer;
    QColorDialog dialog(initial, parent);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    seams::notifyDialogShown(&dialog);
    if (dialog.exec() == QDialog::Accepted)
        return dialog.selectedColor();
    return QColor();
}

QString clipboardText()
{
    if (const QClipboard *clipboard = QGuiApplication::clipboard())
        return clipboard->text();
    return QString();
}

void setClipboardText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace shell
