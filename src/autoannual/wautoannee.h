#pragma once
// The annual automatic operations window: one shared instance that shows the
// annual operations of the ledger that opened it last, with a month-by-month
// recapitulation under the list. It edits a working copy (AnnualModel) of the
// ledger's hidden list FieldOpAutoAnnee and writes the whole copy back after
// each change; its dialog SaisieAutoAnnee enters and modifies one operation.
//
// A ledger opens it through its Options item; installAnnualAutoWindow()
// installs the opener that shows the window, remembers it in the ledger's
// myWautoAnnee and points it at that ledger (get).
//
// Every change of the list (the dialog's OK, a deletion, a paste, rows moved
// by dragging) is written back at once and marks the document modified, so
// the ledger's own save question always covers it. Closing the window writes
// the list and its frame back into the ledger it serves.

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "shell/listwindow.h"
#include "shell/menuhandler.h"

class AnnualModel;
class Fenetre1;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;
struct oLigne;

// Installs the opener of the ledger's "Annual Auto Operations" item.
void installAnnualAutoWindow();

class WAutoAnnee : public QMainWindow, public MenuHandler {
    Q_OBJECT
public:
    // The open instance, or a new one built, shown and opened.
    static WAutoAnnee *instance();
    // The open instance, or nullptr.
    static WAutoAnnee *existing();

    ~WAutoAnnee() override;

    // Whether the window answers the event of that name: a handler's name
    // ("Event_Opening", "ListOperation_SelectionChanged"), a window event
    // ("Opening") or a control's event ("ButtonSup.Pressed"); case ignored.
    static bool IsEventImplemented(const QString &eventName);

    // ---- property --------------------------------------------------------------
    Fenetre1 *pWindow() const { return m_window.data(); }

    // ---- controls ----------------------------------------------------------------
    QPushButton *Boutonsaisie() const { return m_boutonsaisie; }
    QPushButton *ButtonModif() const { return m_buttonModif; }
    QPushButton *ButtonSup() const { return m_buttonSup; }
    QTableView *ListOperation() const { return m_list; }
    QTableWidget *TotalOperation() const { return m_total; }
    QLabel *LabelCompte() const { return m_labelCompte; }
    AnnualModel *model() const { return m_model; }

    // ---- selection ----------------------------------------------------------------
    int selectedRow() const;              // -1 for none
    void selectRow(int row);              // -1 clears

    // ---- handlers -------------------------------------------------------------------
    void Boutonsaisie_Pressed();
    void ButtonModif_Pressed();
    void ButtonSup_Pressed();
    // Adds the five entries to `base`; returns true.
    bool ListOperation_ConstructContextualMenu(QMenu *base, int x, int y);
    void ListOperation_SelectionChanged();
    // Runs the entry whose text is `itemText`; returns false.
    bool ListOperation_ContextualMenuItemSelected(const QString &itemText);

    // ---- menus and window events ------------------------------------------------------
    void AddMenuHandlers();
    void Event_MenuBarSelected() override;
    void Event_Opening();
    void Event_Closing();
    bool _FileFermer_Action();
    bool _FileSave_Action();
    bool _EditCopyM_Action();
    bool _EditPaste_Action();

    // ---- rows --------------------------------------------------------------------------
    int CalIndex(const QString &day, const QString &month) const;
    void classement(int index, const oLigne &record);
    // Adds a record where the bisection places it and selects it; returns its row.
    int AjouteOperation(oLigne &record);
    // Points the window at `ledger` and loads its annual operations.
    void get(Fenetre1 *ledger);
    void EcritOperation(int row, const oLigne &record);
    // Writes the whole list back into the ledger's hidden list and hides the dialog.
    void CopyOpAuto();
    void ModifOperation();
    void SupOperations();
    void CalculTotal();
    void Copy2Clipboard(int first, int count, const QString &tag);
    void Paste4Clipboard(int row);

    // The ledger is about to ask whether to save: when this window serves
    // it, the list and the frame are written into it first.
    Q_INVOKABLE void writeBackBeforeClosing(QWidget *ledger);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WAutoAnnee();
    void Layout();
    void CreateControls();
    void placeControls();
    void applyColumnWidths();
    // The rows written into the ledger (no dialog hidden, flag untouched).
    void writeRowsBack();
    void storeFrame();

    QPointer<Fenetre1> m_window;
    AnnualModel *m_model = nullptr;
    QWidget *m_central = nullptr;
    listwindow::RowButtons m_buttons;
    QPushButton *m_boutonsaisie = nullptr;
    QPushButton *m_buttonModif = nullptr;
    QPushButton *m_buttonSup = nullptr;
    QTableView *m_list = nullptr;
    QTableWidget *m_total = nullptr;
    QLabel *m_labelCompte = nullptr;
    bool m_closed = false;
    bool m_batch = false;
    bool m_totalCentred = false;   // months and total centred (set on opening)   // several rows being added: one recapitulation at the end
};
