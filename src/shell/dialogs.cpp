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

// Where a file dialog starts when its caller names no folder.
QString defaultFolder() { return g_lastFolder.isEmpty() ? QDir::homePath() : g_lastFolder; }

// The folder of a chosen file becomes the one the next dialog starts in.
QString chosen(const QString &path)
{
    if (!path.isEmpty())
        g_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

QString lastFolder() { return g_lastFolder; }
void setLastFolder(const QString &folder) { g_lastFolder = folder; }

QString askOpenFile(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &folder)
{
    if (std::optional<QString> answer = seams::takeFileAnswer())
        return chosen(*answer);
    QFileDialog dialog(parent, caption, folder.isEmpty() ? defaultFolder() : folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    seams::notifyDialogShown(&dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return chosen(dialog.selectedFiles().constFirst());
    return QString();
}

QString askSaveFile(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &suggested)
{
    if (std::optional<QString> answer = seams::takeFileAnswer())
        return chosen(*answer);
    // A bare name is suggested in the folder last used.
    const QString name = suggested.isEmpty() ? QString() : QFileInfo(suggested).fileName();
    const QString folder = QFileInfo(suggested).isAbsolute() ? QFileInfo(suggested).absolutePath()
                                                              : defaultFolder();
    QFileDialog dialog(parent, caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (!name.isEmpty())
        dialog.selectFile(QDir(folder).filePath(name));
    seams::notifyDialogShown(&dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return chosen(dialog.selectedFiles().constFirst());
    return QString();
}

bool askPrint(QWidget *parent, QPrinter &printer, bool selectionOnly)
{
    if (std::optional<bool> answer = seams::takeDialogAnswer())
        return *answer;
    QPrintDialog dialog(&printer, parent);
    if (selectionOnly)
        dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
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
