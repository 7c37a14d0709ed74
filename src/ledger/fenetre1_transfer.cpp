// The ledger's export, import, clipboard and print commands. The formats and
// the page layout are functions of transfer/ over the account; this file
// asks the user (file, print and page set-up dialogs, the clipboard) and
// reports what went wrong.

#include "ledger/fenetre1.h"

#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/filetypes.h"
#include "foundations/mfenetre1.h"
#include "foundations/oligne.h"
#include "foundations/safefile.h"
#include "foundations/seams.h"
#include "shell/dialogs.h"
#include "transfer/clipboardcodec.h"
#include "transfer/ledgerprint.h"
#include "transfer/mtransfer.h"
#include "transfer/tableprint.h"
#include "transfer/texttransfer.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QTableView>

#include <algorithm>

// ---------------------------------------------------------------------------
// Export and import

static bool exportAs(Fenetre1 *w, transfer::TextForm form, const QString &path, qint64 first, qint64 last)
{
    // The error text from the transfer call is collected but not shown; every failure is reported
    // with the single write-failure message, and false goes back to the caller.
    QString error;
    if (!transfer::exportToFile(w->account(), path, form, first, last, w->selectedRows(), &error)) {
        Erreurs::ErreurStr(mTransfer::efEcritureImpossible(), w);
        return false;
    }
    return true;
}

// Tab-separated text. ExporterCSV below differs only in the form passed to exportAs, and both use
// the same first and last convention as the menu export.
bool Fenetre1::ExporterTXT(const QString &path, qint64 first, qint64 last)
{
    return exportAs(this, transfer::TextForm::Tab, path, first, last);
}

bool Fenetre1::ExporterCSV(const QString &path, qint64 first, qint64 last)
{
    return exportAs(this, transfer::TextForm::Csv, path, first, last);
}

// The balance fields are refreshed even when the import added nothing. An empty message means
// there is nothing to say.
void Fenetre1::reportImport(const QString &message)
{
    refreshBalanceFields();
    if (!message.isEmpty())
        Erreurs::ErreurStr(message, this);
}

// Unlike _FileImport_Action, this path does not set bmodif. The bytes are taken as given, with no
// size or file check.
void Fenetre1::ImporterTXT(const QByteArray &bytes)
{
    const transfer::ImportResult r = transfer::importBytes(account(), bytes, transfer::TextForm::Tab);
    reportImport(r.message);
}

void Fenetre1::ImporterCSV(const QByteArray &bytes)
{
    const transfer::ImportResult r = transfer::importBytes(account(), bytes, transfer::TextForm::Csv);
    reportImport(r.message);
}

// With no rows, there is nothing to export and no dialog appears.
bool Fenetre1::_FileExporter_Action()
{
    const int count = account().count();
    if (count == 0)
        return false;
    const QList<int> rows = selectedRows();
    qint64 first = 1;
    qint64 last = count;
    // A selection of several rows becomes its first row (one-based) and a negative row count. For
    // example, selected rows 4, 5 and 6 give first 5 and last -3. With one row or none selected,
    // the whole account from 1 to count is exported.
    if (rows.size() > 1) {
        first = rows.first() + 1;
        last = -qint64(rows.size());
    }
    // The dialog starts in the document's folder when it has one.
    const QString path = shell::askSaveFile(this, QString(),
                                            FileTypes::Filter(QStringLiteral("Document;text/tab;text/csv")),
                                            myFile.isEmpty() ? Title()
                                                             : QFileInfo(myFile).absoluteDir().filePath(Title()));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return false;
    // An open document's file is never written over by an export: its window
    // would go on unaware, and asks nothing when it closes.
    if (isOpenDocumentFile(path)) {
        Erreurs::ErreurStr(Erreurs::Erreur16(), this);
        return false;
    }
    // The name is checked before any file is touched. Only a file written
    // makes its folder the next dialog's.
    if (const std::optional<transfer::TextForm> form = transfer::textFormOfName(path)) {
        // exportAs reports its own failure, so only a success remembers the folder.
        if (exportAs(this, *form, path, first, last))
            shell::rememberFolder(path);
    } else if (path.right(4).compare(QLatin1String(".qxv"), Qt::CaseInsensitive) == 0) {
        // A part whose own balances would leave the range is not written:
        // it would read back as damage.
        if (!account().partStaysInRange(first, last, rows))
            Erreurs::ErreurStr(Erreurs::erreur10(), this);
        else if (account().exportToFile(path, first, last, rows))
            shell::rememberFolder(path);
        else
            Erreurs::ErreurStr(mTransfer::efEcritureImpossible(), this);
    } else {
        // A name that is neither tab or CSV text nor ".qxv" is refused before anything is written.
        Erreurs::ErreurStr(Erreurs::erreur11(), this);
    }
    // Every path answers false.
    return false;
}

bool Fenetre1::_FileImport_Action()
{
    const QString path = shell::askOpenFile(this, QString(), FileTypes::Filter(QStringLiteral("text/tab;text/csv")),
                                            myFile.isEmpty() ? QString() : QFileInfo(myFile).absolutePath());
    if (path.isEmpty())
        return false;
    const std::optional<transfer::TextForm> form = transfer::textFormOfName(path);
    if (!form) {
        Erreurs::ErreurStr(Erreurs::erreur11(), this);
        // A refused name still sets bmodif, while a file that cannot be read does not.
        bmodif = true;
        return false;
    }
    // A regular file of a sane size only: a pipe or a device is refused at
    // once instead of being read without end.
    QByteArray bytes;
    if (!SafeFile::ReadRegular(path, bytes, transfer::kMaxImportSize)) {
        Erreurs::ErreurStr(mTransfer::efLectureImpossible(), this);
        return false;
    }
    // The folder is remembered once the file has been read, before the import's result is known.
    shell::rememberFolder(path);
    const transfer::ImportResult r = transfer::importBytes(account(), bytes, *form);
    // An import refused before any line went in (no text, a first line
    // refused, lines that would take a balance out of the range) changed
    // nothing.
    if (r.added > 0 || !r.refused)
        bmodif = true;
    reportImport(r.message);
    // The import's outcome reaches the user only through reportImport; the action itself always
    // answers false.
    return false;
}

// ---------------------------------------------------------------------------
// Clipboard

void Fenetre1::Copy2Clipboard(const QList<int> &rows, const QString &tag)
{
    // A tag text that names no known tag falls back to General.
    clip::Tag t = clip::tagFromText(tag);
    if (t == clip::Tag::None)
        t = clip::Tag::General;
    clip::LineWriter writer(t);
    writer.reserve(rows.size());
    const Account &a = account();
    for (int r : rows) {
        // Rows outside the account are skipped without a word, so a stale row list copies what is
        // still there.
        if (r < 0 || r >= a.count())
            continue;
        // Each line holds the row's cells from column 0 to column 6, in that order.
        writer.add(std::array<QStringView, 7>{a.cell(r, 0), a.cell(r, 1), a.cell(r, 2), a.cell(r, 3),
                                              a.cell(r, 4), a.cell(r, 5), a.cell(r, 6)});
    }
    shell::setClipboardText(writer.text());
}

void Fenetre1::Copy2Clipboard(int first, int count, const QString &tag)
{
    QList<int> rows;
    // The range is clipped at both ends. For example, first -2 and count 5 give r from 0 while r <
    // 3, so rows 0, 1 and 2 are copied, and fewer if the account has fewer rows.
    for (int r = std::max(first, 0); r < first + count && r < account().count(); ++r)
        rows.append(r);
    Copy2Clipboard(rows, tag);
}

void Fenetre1::Paste4Clipboard(int)
{
    const QString text = shell::clipboardText();
    // An empty clipboard does nothing and says nothing.
    if (text.isEmpty())
        return;
    const clip::LedgerPaste pasted = clip::pasteIntoLedger(account(), text, seams::today());
    if (!pasted.rows.isEmpty()) {
        // The last pasted row is selected. The view scrolls it to the middle only when its
        // rectangle is not wholly inside the viewport.
        const int last = pasted.rows.constLast();
        selectRow(last);
        const QRect visible = ListOperation()->viewport()->rect();
        if (!visible.contains(ListOperation()->visualRect(account().index(last, 0))))
            scrollRowToMiddle(last);
        // The balance fields follow the account's balancesChanged.
    }
    // A message can follow even when some rows went in.
    if (!pasted.message.isEmpty())
        Erreurs::ErreurStr(pasted.message, this);
}

bool Fenetre1::_EditCopyM_Action()
{
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        Copy2Clipboard(rows, QStringLiteral("general"));
    return false;
}

bool Fenetre1::_EditPaste_Action()
{
    Paste4Clipboard(firstSelectedRow());
    return false;
}

// ---------------------------------------------------------------------------
// Printing

QPrinter &Fenetre1::PageSetup()
{
    // The printer is created once, at high resolution, and kept, so the page set-up chosen is the
    // one Print uses later.
    if (!m_pageSetup)
        m_pageSetup = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *m_pageSetup;
}

void Fenetre1::PrintSetup()
{
    shell::askPageSetup(nullptr, PageSetup());
}

void Fenetre1::Print(qint64 first, qint64 n)
{
    QPrinter &printer = PageSetup();
    if (!shell::askPrint(this, printer))
        return;
    // When the user chose no page range, 0 and 0 are passed to the surface.
    qint64 fromPage = 0, toPage = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        fromPage = printer.fromPage();
        toPage = printer.toPage();
    }
    tableprint::PainterSurface surface(printer, fromPage, toPage);
    // A surface that could not start prints nothing and reports the print failure.
    if (!surface.isActive()) {
        Erreurs::ErreurStr(mTransfer::efImpressionImpossible(), this);
        return;
    }
    // The header, balances and rows are laid out by printLedger. This method only gathers the
    // printer and the window's data.
    transfer::printLedger(surface, account(), printInfo(), first, n);
}

transfer::LedgerPrintInfo Fenetre1::printInfo() const
{
    // Built afresh at each call from the fields' current texts and the current selection.
    // PrintOperations calls it too, so it sees the same values as Print.
    transfer::LedgerPrintInfo info;
    info.title = Title();
    info.bankBalance = FieldSoldeBanque()->text();
    info.initBalance = FieldSoldeInit()->text();
    info.columnWidths = columnWidths();
    info.selectedRows = selectedRows();
    info.today = seams::today();
    return info;
}

void Fenetre1::PrintEntetePage(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    // page and line are passed by reference, so the caller's counters advance with what was drawn.
    tableprint::pageHeader(g, Title(), page, line, seams::today());
}

void Fenetre1::PrintPresentation(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    tableprint::balancesBlock(g, page, line, mFenetre1::soldebanque(), FieldSoldeBanque()->text(),
                              mFenetre1::SoldeInit(), FieldSoldeInit()->text());
}

void Fenetre1::PrintEnteteTableau(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    // The window's column widths are fitted to the surface's width before the header is drawn.
    tableprint::tableHeader(g, page, line, tableprint::columnWidths(columnWidths(), 8, g.width()),
                            mFenetre1::efentete());
}

void Fenetre1::PrintOperations(tableprint::PrintSurface &g, qint64 &page, qint64 &line, qint64 first,
                               qint64 last)
{
    transfer::PrintOperations(g, account(), printInfo(), page, line, first, last);
}

QString Fenetre1::ExtraireChamp(const QString &line, qint64 &position)
{
    // The position goes through qsizetype and back, so the caller sees how far the extraction
    // advanced.
    qsizetype p = qsizetype(position);
    QString field = transfer::ExtraireChamp(line, p);
    position = p;
    return field;
}

void Fenetre1::BoutonPrint_Pressed()
{
    _FilePrintSelect_Action();
}

bool Fenetre1::_FilePrintSelect_Action()
{
    const QList<int> rows = selectedRows();
    // This uses the same convention as export: selected rows 2 and 3 give Print(3, -2). With one
    // row or none, the whole account is printed.
    if (rows.size() > 1)
        Print(rows.first() + 1, -qint64(rows.size()));
    else
        Print(1, account().count());
    return false;
}

bool Fenetre1::_FilePrint_Action()
{
    // The whole account is printed whatever the selection.
    Print(1, account().count());
    return false;
}

bool Fenetre1::_FilePrintSetup_Action()
{
    PrintSetup();
    return false;
}
