#pragma once
// The statistics detail window: one shared window listing the ledger
// operations behind one statistics line (a category, a type or a
// description), then a separator row and a Total row, with a running
// accumulation. The statistics window opens it with a double-click on a line:
//
//     DetailStat *d = DetailStat::instance();
//     d->Get(ledger, indexDebut, indexFin, label, kind, period);
//     d->show(); d->raise(); d->activateWindow();
//
// The list shows a statdetail::DetailRows model: the rows it selected, never
// a copy of the account. The window keeps its ledger through a QPointer: when
// that ledger closes, the window stays open with its rows, but File > Save is
// no longer offered and its frame is no longer written anywhere.

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

#include "shell/menuhandler.h"
#include "statdetail/core/detailrows.h"

class Fenetre1;
class QAction;
class QPainter;
class QPrinter;
class QRect;
class QTableView;
namespace tableprint { class PrintSurface; }

class DetailStat : public QMainWindow, public MenuHandler {
    Q_OBJECT
public:
    // The single detail window, created (and opened) when none exists. A
    // window that has closed is forgotten, so the next call makes a new one.
    static DetailStat *instance();
    // The window while one exists, else nullptr.
    static DetailStat *existing();
    // What a double-click on a statistics line does: the shared window, Get,
    // then the window shown in front. Returns the window.
    static DetailStat *open(Fenetre1 *ledger, qint64 first, qint64 last, const QString &label, int kind,
                            const stats::PeriodTexts &period);

    ~DetailStat() override;

    // Gives the window its ledger, the rows of the statistics period (1-based,
    // inclusive) and the statistics line (its label and kind: 1 category,
    // 2 type, 3 description), places the window at the frame kept in the
    // ledger and fills the list. Does not show the window.
    //
    // The operations are chosen by the dates of `period`, the period the
    // statistics line was computed for, so that an edit of the ledger since
    // then cannot shift the rows; when its texts form no period the rows
    // `first` to `last` are read.
    void Get(Fenetre1 *ledger, qint64 first, qint64 last, const QString &label, int kind,
             const stats::PeriodTexts &period);

    // ---- controls and state ------------------------------------------------
    QTableView *ListOpSel() const { return m_list; }
    statdetail::DetailRows *rows() const { return m_rows; }
    Fenetre1 *ledger() const { return pCompte; }
    qint64 indexdebut() const { return m_indexdebut; }
    qint64 indexFin() const { return m_indexFin; }
    // The window's page set-up: File > Print setup edits it, File > Print
    // starts from it. Made when the window opens.
    QPrinter *PageSetup = nullptr;

    // Sort direction the list holds for a column: 1 ascending, -1
    // descending, 0 none yet.
    int columnSortDirection(int column) const;
    int sortColumn() const { return m_sortColumn; }

    // ---- list handlers -----------------------------------------------------
    bool ListOpSel_HeaderPressed(int column);
    bool ListOpSel_RowComparison(int row1, int row2, int column, int &result) const;
    bool ListOpSel_PaintCellBackground(QPainter &g, const QRect &cell, int row, int column) const;
    void CalCumul();

    // ---- items of the menu bar, by name --------------------------------------
#define QF_DETAILSTAT_MENU_ITEMS(X) \
    X(Options) X(aproposquillfen) X(OptPrefs) X(OpAutoAnnee) X(OpAutoMois) X(Calcul) \
    X(CalculStatistiques) X(CalculBudget) X(UntitledSeparator1) X(CalculSoldes) \
    X(CalculSoldeBanque) X(EditMenu) X(EditClear) X(EditPaste) X(EditCopym) X(EditCut) \
    X(EditSeparator1) X(EditUndo) X(FileMenu) X(FileQuit) X(FilePrintSelect) X(FilePrint) \
    X(FilePrintSetup) X(UntitledSeparator0) X(FileSaveAs) X(FileSave) X(FileExporter) \
    X(FileImport) X(UntitledSeparator) X(FileFermer) X(FileOuvrir) X(FileNew)
#define QF_DETAILSTAT_DECLARE_ITEM(name) QAction *name() const;
    QF_DETAILSTAT_MENU_ITEMS(QF_DETAILSTAT_DECLARE_ITEM)
#undef QF_DETAILSTAT_DECLARE_ITEM

    // ---- window events and menu actions ----------------------------------------
    void AddMenuHandlers();
    void Event_Opening();
    void Event_Closing();
    void Event_MenuBarSelected() override;
    bool _FilePrint_Action();
    bool _FilePrintSetup_Action();
    bool _FileFermer_Action();
    bool _FileSave_Action();

    // ---- printing ----------------------------------------------------------------
    // File > Print: the print dialog, then the whole list as it stands.
    void Print();
    // File > Print setup: the page-setup dialog on PageSetup.
    void PrintSetup();
    // Prints the list onto an opened printer (the dialog already answered).
    void printOn(QPrinter &printer);
    // The pieces of the printout on an open print surface: the page header
    // (line becomes 3), the boxed table header (line + 1), and every row
    // from the given position with its page breaks.
    void PrintEntetePage(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void PrintEnteteTableau(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void PrintOperations(tableprint::PrintSurface &g, qint64 &page, qint64 &line);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DetailStat();
    void Layout();
    void CreateControls();
    void placeControls();
    void applyColumnWidths();
    int menuBarHeight() const;

    QPointer<Fenetre1> pCompte;
    qint64 m_indexdebut = 0;
    qint64 m_indexFin = 0;
    QWidget *m_central = nullptr;
    QTableView *m_list = nullptr;
    statdetail::DetailRows *m_rows = nullptr;
    int m_sortDirection[statdetail::DetailRows::kColumns] = {};
    int m_sortColumn = -1;
    bool m_closingHandled = false;
};

// Has the statistics window open this window on a double-clicked line
// (stats::setDetailOpener). The application calls it at start-up.
void installStatisticsDetail();

// The column-width setting of the detail list.
inline const QString kDetailColumnWidths = QStringLiteral("2%,10%,9%,1*,11%,11%,11%");
