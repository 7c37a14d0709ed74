#pragma once
// The ledger window: one per open account document. The account itself (rows,
// hidden lists of automatic operations, balances, saved properties) lives in
// an Account model; the window shows it, forwards the account's methods under
// their usual names and handles the user's actions.

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

#include <QList>

#include "foundations/safefile.h"
#include "shell/menuhandler.h"

#include "document/account.h"
class QAction;
class QIODevice;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPrinter;
namespace tableprint { class PrintSurface; }
namespace transfer { struct LedgerPrintInfo; }
class QPushButton;
class QRect;
class QTableView;
class QTimer;
class QToolButton;
class EcritOpAutosDial;
struct oLigne;
class LedgerDelegate;

class Fenetre1 : public QMainWindow, public MenuHandler {
    Q_OBJECT
    // First member: the property references below are bound to it.
    Account *m_account = nullptr;

public:
    explicit Fenetre1(QWidget *parent = nullptr);
    ~Fenetre1() override;

    // ---- the account ------------------------------------------------------
    Account &account();
    const Account &account() const;

    // ---- controls ---------------------------------------------------------
    QTableView *ListOperation() const { return m_list; }
    QLabel *StaticText1() const { return m_staticText1; }
    QPushButton *Boutonsaisie() const { return m_boutonsaisie; }
    QPushButton *ButtonModif() const { return m_buttonModif; }
    QLabel *StaticText2() const { return m_staticText2; }
    QPushButton *ButtonSup() const { return m_buttonSup; }
    QLineEdit *FieldSoldeBanque() const { return m_fieldSoldeBanque; }
    QLabel *StaticText3() const { return m_staticText3; }
    QPushButton *ButtonPointage() const { return m_buttonPointage; }
    QTimer *Timer1() const { return m_timer1; }
    QPushButton *BoutonPrint() const { return m_boutonPrint; }
    QLabel *Canvas1() const { return m_canvas1; }
    QLineEdit *FieldSoldeInit() const { return m_fieldSoldeInit; }
    QLineEdit *SearchField1() const { return m_searchField1; }
    QToolButton *SearchNext() const { return m_searchNext; }
    QToolButton *SearchPrevious() const { return m_searchPrevious; }
    // The hidden lists of automatic operations (rows of 8 and 9 cells).
    QList<QStringList> &FieldOpAutoMois();
    QList<QStringList> &FieldOpAutoAnnee();

    // ---- items of the menu bar, by name ------------------------------------
#define QF_FENETRE1_MENU_ITEMS(X) \
    X(Options) X(aproposquillfen) X(OptPrefs) X(OpAutoAnnee) X(OpAutoMois) X(Calcul) \
    X(CalculStatistiques) X(CalculBudget) X(UntitledSeparator1) X(CalculSoldes) \
    X(CalculSoldeBanque) X(EditMenu) X(EditClear) X(EditPaste) X(EditCopym) X(EditCut) \
    X(EditSeparator1) X(EditUndo) X(FileMenu) X(FileQuit) X(FilePrintSelect) X(FilePrint) \
    X(FilePrintSetup) X(UntitledSeparator0) X(FileSaveAs) X(FileSave) X(FileExporter) \
    X(FileImport) X(UntitledSeparator) X(FileFermer) X(FileOuvrir) X(FileNew)
#define QF_FENETRE1_DECLARE_ITEM(name) QAction *name() const;
    QF_FENETRE1_MENU_ITEMS(QF_FENETRE1_DECLARE_ITEM)
#undef QF_FENETRE1_DECLARE_ITEM

    // ---- window state -----------------------------------------------------
    // The document's file; empty while the account has none.
    QString myFile;
    // This ledger's entry window, while one exists (the application's
    // opener of shell::WindowKind::Entry creates it and sets this).
    QPointer<QWidget> myWsaisie;
    // The shared automatic-operation windows as last opened for this ledger.
    QPointer<QWidget> myWautoMois;
    QPointer<QWidget> myWautoAnnee;
    // Initial-balance field: time of the last click, pending recomputation.
    qint64 TicksFieldInit = 0;
    bool bModifSoldeInit = false;
    // Account properties most often used, as references into the account.
    // Account::bmodif (reads as a bool; assigning calls setModified). New
    // code: account().isModified() / account().setModified(true).
    ModifiedFlag &bmodif;
    qint64 &TriListOperation;
    qint64 &gDateAuto;
    qint64 &NumLigneAjourdhui;

    QString Title() const;
    void setTitle(const QString &title);

    // ---- selection of the list ---------------------------------------------
    int firstSelectedRow() const;          // lowest selected row, -1 for none
    int selectedRowCount() const;
    bool isRowSelected(int row) const;
    QList<int> selectedRows() const;       // ascending
    void selectRow(int row);               // selects only that row (-1 clears)
    // Scrolls so that `row` shows near the middle of the list.
    void scrollRowToMiddle(int row);

    // ---- account methods, forwarded ---------------------------------------
    qint64 CalIndex(const QString &day, const QString &month, const QString &year);
    void CalcSolde();
    void CalcSoldeBanque();
    // Inserts the operation at its date, then scrolls to it and selects it.
    int EcritOperation(oLigne &record);
    int RemplaceOperation(int row, oLigne &record);
    void TriParDateUp();
    void TriParDateDown();
    void InitlbIndex();
    // Writes the document (rows first..last; last <= 0: the selected rows).
    bool SaveOperations(QIODevice &device, qint64 first, qint64 last, bool flag = false);
    // Save: to myFile, or through Save As when there is none. True when the
    // account was written; nothing changes when it was not.
    bool Enregistre(bool flag);
    // Save As: asks for a file, writes there, then takes it as the document's
    // file and title. False when cancelled or not written.
    bool EnregistreSous();
    // Reads a document from `path`. True: the document was accepted and is
    // attached (myFile, title). False: refused and reported on this window,
    // titled "Untitled" and not attached.
    bool Lecture(const QString &path);
    // Whether the document's file changed on disk since this window read or
    // saved it (another program, or another copy of this one, wrote it).
    bool fileChangedOnDisk() const;
    // Whether `path` is the file of a document open in a ledger window, by
    // whatever name (link, hard link, relative path) it is reached.
    static bool isOpenDocumentFile(const QString &path);

    // Copies the balance texts of the account into the two balance fields.
    void refreshBalanceFields();
    // Column widths as a width list ("2%,10%,8%,1*,...").
    void setColumnWidths(const QString &widthList);
    QString columnWidths() const;

    // ---- list handlers ------------------------------------------------------
    bool ListOperation_HeaderPressed(int column);
    bool ListOperation_RowComparison(int row1, int row2, int column, int &result) const;
    bool ListOperation_PaintCellBackground(QPainter &g, const QRect &cell, int row, int column);
    bool ListOperation_PaintCellText(QPainter &g, int row, int column, int x, int y);
    void ListOperation_DoublePressed();
    void ListOperation_SelectionChanged();
    bool ListOperation_ConstructContextualMenu(QMenu *base, int x, int y);
    bool ListOperation_ContextualMenuItemSelected(const QString &itemText);
    // Background colour of a cell as the painting chooses it.
    QColor cellBackground(int row, int column) const;
    // Sort direction the list holds for a column: 1 ascending, -1 descending, 0 none.
    int columnSortDirection(int column) const;
    void setColumnSortDirection(int column, int direction);

    // ---- buttons ------------------------------------------------------------
    void Boutonsaisie_Pressed();
    void ButtonModif_Pressed();
    void ButtonSup_Pressed();
    void ButtonPointage_Pressed();
    // Creates (once, through the opener of shell::WindowKind::Entry) and shows
    // this ledger's entry window; nullptr when no opener is installed.
    QWidget *showEntryWindow();
    // Selects an operation the entry window (or a posting) wrote and brings
    // it into view: `centre` always scrolls it to the middle, otherwise only
    // when it is not visible.
    void showWrittenOperation(quint64 id, bool centre);

    // ---- window events -------------------------------------------------------
    void AddMenuHandlers();
    void Event_Opening();
    void Event_Activated();
    void Event_Deactivated();
    void Event_Minimized();
    void Event_Maximized();
    bool Event_KeyDown(const QString &key);
    bool Event_CancelClosing(bool quitting);
    // Emitted first by Event_CancelClosing, before the save question: the
    // windows that edit a copy of this ledger's lists write it back now.
    Q_SIGNAL void closeRequested();
    void Event_Closing();
    void Event_MenuBarSelected() override;
    void Timer1_Action();

    // ---- menu handlers -------------------------------------------------------
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _FileFermer_Action();
    bool _CalculSoldes_Action();
    bool _CalculSoldeBanque_Action();
    bool _EditClear_Action();
    bool _OpAutoMois_Action();
    bool _OpAutoAnnee_Action();
    bool _CalculStatistiques_Action();
    bool _CalculBudget_Action();
    // False for an item that opens a shared window no opener is installed for.
    static bool windowItemAvailable(const QString &itemName);

    // BEGIN commands
    // Initial balance field, search, date range lookup, pointing, modifying,
    // deleting and posting of automatic operations (fenetre1_commands.cpp).

    // Initial balance field: a second mouse-down within 20 ticks (1/3 s)
    // unlocks it; Return or Enter commits (marks the document modified and
    // recomputes both balances); losing the focus locks it again.
    bool FieldSoldeInit_MouseDown(int x, int y);
    bool FieldSoldeInit_KeyDown(const QString &key);
    void FieldSoldeInit_FocusLost();
    // Whether the open initial balance field's text keeps every balance
    // within the range (Account::changeLeavesRange).
    bool soldeInitFits() const;
    // Return's commit: the field locked, its value taken, balances computed.
    // False, the field open as typed and the account as it was, when it is
    // refused (the range, or no memory for it; the message is shown).
    bool commitSoldeInit();
    // A field still open when the document is written by Save, Save As or
    // closing: committed as Return would, or, when it does not fit, given
    // back its value from before, as leaving it would. The timer's autosave
    // leaves an open field as typed and writes the committed value: what is
    // typed is the account's initial balance only once committed. False,
    // the field open as typed, when there was no memory to commit it (the
    // message is shown): the save or the closing does not go on.
    bool settleSoldeInit();

    // Search in the visible cells, wrapping around; rows counted from 1,
    // -1 when nothing matches.
    void SearchField1_TextChanged();
    void SearchNext_Pressed();
    void SearchPrevious_Pressed();
    qint64 ChercherSuivant(const QString &text, qint64 first);
    qint64 ChercherPrecedent(const QString &text, qint64 first);

    // Rows (from 1) bounding the operations on/after and on/before a date.
    qint64 CalIndexDebut(const QString &jour, const QString &mois, const QString &annee);
    qint64 CalIndexFin(const QString &jour, const QString &mois, const QString &annee);

    // Commands on the selected rows (nothing happens without a selection).
    void PointageOperations();
    // Points or unpoints `rows` as the Pointing button does (the double
    // click on a mark gives its row alone): refused with a message, the
    // rows as they were, when the bank balance would leave the range.
    void pointRows(const QList<int> &rows);
    void ModifOperation();
    void SupOperations();
    // Replaces the operation of stable identity `id` (Account::idAt) by
    // `ligne`, inserted at its date as the last of its day; when that
    // operation is gone, adds `ligne` as a new operation. Marks the document
    // modified; returns the row of the operation written.
    int RemplaceOperationId(quint64 id, oLigne &ligne);

    // Posting of automatic operations into this ledger.
    void EcritOpAutoMois(const QString &mois, const QString &annee);
    void EcritOpAutoAnnee(const QString &mois, const QString &annee);
    void AjouteOpAuto();
    // This ledger's own due-months sheet (created on first use, a child of
    // the ledger), and asking through it without waiting for the answer.
    EcritOpAutosDial *OpAutosDial();
    void ShowEcritOpAutosDial();
private:
    QPointer<EcritOpAutosDial> m_opAutosDial;
    // Initial balance as it stood when the field was last unlocked.
    QString m_soldeInitAvant;
    bool m_soldeInitDeverrouille = false;
    bool m_soldeInitRefused = false;   // the open field's text was refused at Return
    bool m_soldeInitClic = false;   // a mouse-down in the field has been seen
    void noteSoldeInit();
public:
    // END commands

    // BEGIN transfer
    // Export, import, clipboard and printing of operations
    // (fenetre1_transfer.cpp, over the functions of transfer/).

    // Rows first..last (1-based; last < 0: -last selected rows from first on)
    // written to `path` as .txt / .csv text. False, after reporting it, when
    // the file could not be written.
    bool ExporterTXT(const QString &path, qint64 first, qint64 last);
    bool ExporterCSV(const QString &path, qint64 first, qint64 last);
    // Reads a file's bytes of that form into the account; reports a refused
    // line or a file that is not text.
    void ImporterTXT(const QByteArray &bytes);
    void ImporterCSV(const QByteArray &bytes);
    // Puts the given rows (0-based) on the clipboard as lines tagged `tag`.
    void Copy2Clipboard(const QList<int> &rows, const QString &tag);
    // Puts the block of rows first..first+count-1 (0-based) on the clipboard;
    // with count below 1 the clipboard's text becomes empty.
    void Copy2Clipboard(int first, int count, const QString &tag);
    // Inserts the operations the clipboard holds at their dates (`row` is
    // not used), then recomputes both balances.
    void Paste4Clipboard(int row);
    // Prints rows first..n (n > 0), or the -n selected rows from first on
    // (n < 0), after the print dialog; n = 0 prints the headers only.
    void Print(qint64 first, qint64 n);
    // The page set-up dialog of this window's printer settings.
    void PrintSetup();
    // This window's printer settings, kept while the window lives.
    QPrinter &PageSetup();
    // The parts of a printed page of this ledger, on a surface being printed:
    // page header (line := 3), balances block (line += 2), table header
    // (line += 1), and rows first..|last| (last < 0: without the balance
    // column), breaking pages as needed.
    void PrintEntetePage(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void PrintPresentation(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void PrintEnteteTableau(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void PrintOperations(tableprint::PrintSurface &g, qint64 &page, qint64 &line, qint64 first, qint64 last);
    // The .csv field at the 1-based `position` of `line` (see transfer/).
    static QString ExtraireChamp(const QString &line, qint64 &position);

    bool _FileImport_Action();
    bool _FileExporter_Action();
    bool _FilePrint_Action();
    bool _FilePrintSelect_Action();
    bool _FilePrintSetup_Action();
    bool _EditCopyM_Action();
    bool _EditPaste_Action();
    void BoutonPrint_Pressed();
private:
    void reportImport(const QString &message);
    // What a printout of this ledger shows besides its rows.
    transfer::LedgerPrintInfo printInfo() const;
    std::shared_ptr<QPrinter> m_pageSetup;
public:
    // END transfer
signals:
    // The entry window is to show a blank form (-1) or load that row (from 0).
    void entryFormRequested(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Writes the whole account to `path`: the File menu's Save and Save As
    // (`automatic` false), or the autosave. An automatic save that fails is
    // reported once, not again at every tick until a save went through.
    // `settle`: an open initial balance field is settled first.
    bool writeDocument(const QString &path, bool flag, bool automatic, bool settle = true);
    // The autosave of the timer (`timer`: an open initial balance field is
    // left as typed) and of the closing: to myFile, when there is one,
    // automatic saving is on and no other writer changed the file.
    void autoSave(bool flag, bool timer = false);
    void reportSaveFailure(const QString &reason);
    // What this window last read from or wrote to its file: a change by
    // another writer shows in the stamp or, where the other writer put the
    // size and time back, in the content's hash.
    QString m_stampedFile;
    SafeFile::Stamp m_fileStamp;
    std::optional<quint64> m_fileHash;
    bool m_saveFailureShown = false;
    bool m_unconfirmedSaveShown = false;

    void Layout();
    void CreateControls();
    void placeControls();
    void applyColumnWidths();
    void applyColumnWidthsOnce();
    void updateSortIndicator();
    void updateMenuEnabling();
    void scheduleSelectionChanged();
    int menuBarHeight() const;
    QRect contentFrame() const;

    LedgerDelegate *m_delegate = nullptr;
    QWidget *m_central = nullptr;
    QTableView *m_list = nullptr;
    QLabel *m_staticText1 = nullptr;
    QPushButton *m_boutonsaisie = nullptr;
    QPushButton *m_buttonModif = nullptr;
    QLabel *m_staticText2 = nullptr;
    QPushButton *m_buttonSup = nullptr;
    QLineEdit *m_fieldSoldeBanque = nullptr;
    QLabel *m_staticText3 = nullptr;
    QPushButton *m_buttonPointage = nullptr;
    QTimer *m_timer1 = nullptr;
    QPushButton *m_boutonPrint = nullptr;
    QLabel *m_canvas1 = nullptr;
    QLineEdit *m_fieldSoldeInit = nullptr;
    QLineEdit *m_searchField1 = nullptr;
    QToolButton *m_searchNext = nullptr;
    QToolButton *m_searchPrevious = nullptr;

    QString m_columnWidths;
    std::array<int, 8> m_sortDirection{};   // per visible column: 1, -1, 0
    int m_sortColumn = -1;
    bool m_applyingWidths = false;
    bool m_widthsAgain = false;   // the viewport changed while they were applied
    // Row insertions or removals under way in the model, and a selection
    // update waiting for them to end.
    int m_rowsChanging = 0;
    bool m_selectionChangePending = false;
};
