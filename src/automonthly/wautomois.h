#pragma once
// The window of one account's monthly automatic operations: a single shared
// instance that shows the ledger that last opened it. It edits a working copy
// of the ledger's hidden list (a MonthlyAutoList) and writes the whole copy
// back into the ledger after every change, when the ledger is about to ask
// whether to save, and when the window closes.
//
// Deleting, pasting and reordering rows mark the ledger's document modified;
// the entry dialog's OK does too. Closing the window (close box, File > Close,
// or the closing of the ledger that holds it in myWautoMois) stores its frame
// in the ledger it shows and closes the entry dialog; the next use builds a
// new window.

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "shell/listwindow.h"
#include "shell/menuhandler.h"

class Fenetre1;
class MonthlyAutoList;
class QLabel;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QAction;
struct oLigne;

// Installs the opener of the ledger's Options item OpAutoMois: it shows the
// shared window, stores it in the ledger's myWautoMois and loads the ledger.
void installMonthlyAutoWindow();

class WAutoMois : public QMainWindow, public MenuHandler {
    Q_OBJECT
public:
    // The shared window: the open one, else a new one built and shown.
    static WAutoMois *instance();
    // The open window, or nullptr.
    static WAutoMois *existing();
    ~WAutoMois() override;

    // The ledger whose monthly automatic operations the window shows.
    Fenetre1 *pWindow() const { return m_ledger.data(); }
    // The working copy shown in ListOperation.
    MonthlyAutoList *model() const { return m_model; }

    // ---- controls ---------------------------------------------------------
    QTableView *ListOperation() const { return m_list; }
    QPushButton *Boutonsaisie() const { return m_boutonsaisie; }
    QPushButton *ButtonModif() const { return m_buttonModif; }
    QPushButton *ButtonSup() const { return m_buttonSup; }
    QTableView *TotalOperation() const { return m_total; }
    QLabel *LabelCompte() const { return m_labelCompte; }
    // Cell of the total line (columns 0 to 7).
    QString totalCell(int column) const;

    // ---- items of the menu bar, by name -----------------------------------
#define QF_WAUTOMOIS_MENU_ITEMS(X) \
    X(Options) X(aproposquillfen) X(OptPrefs) X(OpAutoAnnee) X(OpAutoMois) X(Calcul) \
    X(CalculStatistiques) X(CalculBudget) X(UntitledSeparator1) X(CalculSoldes) \
    X(CalculSoldeBanque) X(EditMenu) X(EditClear) X(EditPaste) X(EditCopym) X(EditCut) \
    X(EditSeparator1) X(EditUndo) X(FileMenu) X(FileQuit) X(FilePrintSelect) X(FilePrint) \
    X(FilePrintSetup) X(UntitledSeparator0) X(FileSaveAs) X(FileSave) X(FileExporter) \
    X(FileImport) X(UntitledSeparator) X(FileFermer) X(FileOuvrir) X(FileNew)
#define QF_WAUTOMOIS_DECLARE_ITEM(name) QAction *name() const;
    QF_WAUTOMOIS_MENU_ITEMS(QF_WAUTOMOIS_DECLARE_ITEM)
#undef QF_WAUTOMOIS_DECLARE_ITEM

    // ---- list methods -------------------------------------------------------
    // Loads `ledger`'s rows, totals, title and frame into the window.
    void Get(Fenetre1 *ledger);
    qint64 CalIndex(const QString &day) const;
    void Classement(qint64 position, const oLigne &record);
    // Inserts the record at the place of its day, selects it, writes back.
    void EcritOperation(oLigne &record);
    // Replaces `row` by the record (moved to its day's place when its day
    // no longer fits there), keeps it selected, writes back.
    void RemplaceOperation(int row, oLigne &record);
    // Asks, then deletes the selected row, writes back, marks modified.
    void SupOperations();
    // Writes every row back into the ledger's list and updates the totals.
    // True when the ledger's list changed.
    bool CopyOpAuto();
    // Opens the entry dialog on the selected row.
    void ModifOperation();
    // Copies rows first..first+count-1; with count < 1 the clipboard stays.
    void Copy2Clipboard(int first, int count, const QString &tag);
    // Inserts the clipboard's operations; `row` is not read.
    void Paste4Clipboard(int row);
    // Sorts the rows by day (a click on the Date heading); writes back and
    // marks the document modified when the order changed.
    void TriParJour();

    // The selected row, -1 for none (the list selects one row at most).
    int selectedRow() const;
    void selectRow(int row);

    // Whether the window answers the event of that name: a handler's name
    // ("Event_Opening", "ListOperation_SelectionChanged"), a window event
    // ("Opening") or a control's event ("ButtonSup.Pressed"); case ignored.
    static bool IsEventImplemented(const QString &eventName);

    // ---- handlers -------------------------------------------------------------
    void Boutonsaisie_Pressed();
    void ButtonModif_Pressed();
    void ButtonSup_Pressed();
    void ListOperation_SelectionChanged();
    bool ListOperation_ConstructContextualMenu(QMenu *base, int x, int y);
    bool ListOperation_ContextualMenuItemSelected(const QString &itemText);
    void AddMenuHandlers();
    void Event_Opening();
    void Event_Closing();
    void Event_MenuBarSelected() override;
    bool _FileFermer_Action();
    bool _FileSave_Action();
    bool _EditCopyM_Action();
    bool _EditPaste_Action();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    WAutoMois();
    void Layout();
    void CreateControls();
    void placeControls();
    void applyColumnWidths();
    void updateTotals();
    void markModified();
    // The window's frame into the ledger shown (content area, as stored).
    void storeFrame();

    QPointer<Fenetre1> m_ledger;
    MonthlyAutoList *m_model = nullptr;
    QStandardItemModel *m_totalModel = nullptr;
    QWidget *m_central = nullptr;
    QTableView *m_list = nullptr;
    listwindow::RowButtons m_buttons;
    QPushButton *m_boutonsaisie = nullptr;
    QPushButton *m_buttonModif = nullptr;
    QPushButton *m_buttonSup = nullptr;
    QTableView *m_total = nullptr;
    QLabel *m_labelCompte = nullptr;
    bool m_closed = false;
};
