#pragma once
// The statistics window: for one ledger, the sums of a chosen period by
// category (with the budgets prorated over the period), by type and by
// description, and two pie charts of the debits and credits by category.
// One shared window serves every ledger; the ledger's Statistics command
// shows it and calls Get().
//
// Positions and sizes of the controls are in the window's content
// coordinates (below the menu bar), also for the controls that stand on a
// page of the tab panel: those are children of the content and show only
// while their page is in front.

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>

#include "shell/menuhandler.h"
#include "ledger/fenetre1.h"   // the menu item names
#include "stats/core/statscompute.h"

class QChartView;
namespace tableprint { class PrintSurface; }
class QLabel;
class QPushButton;
class QTabWidget;
class StatsList;
class myPopUpMenu;

// The splitter between the category list and the charts: a bar that reports
// presses, drags and the pointer's entry to the window.
class StatsSplitter : public QWidget {
    Q_OBJECT
public:
    explicit StatsSplitter(QWidget *parent = nullptr);
    std::function<bool(int x, int y)> mouseDown;
    std::function<void(int x, int y)> mouseDrag;
    std::function<void()> mouseEnter;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    bool m_dragging = false;
};

class WStatResult : public QMainWindow, public MenuHandler {
    Q_OBJECT
public:
    // The shared window: the open one, else a new one, built and shown.
    static WStatResult *instance();
    // The open window, or nullptr.
    static WStatResult *existing();

    explicit WStatResult(QWidget *parent = nullptr);
    ~WStatResult() override;

    // ---- controls, in their creation order -------------------------------
    QWidget *Rectangle2() const { return m_rectangle2; }
    QLabel *StaticText8() const { return m_staticText8; }
    QPushButton *PushButtonTodayFin() const { return m_todayFin; }
    myPopUpMenu *PopAnneeFin() const { return m_popAnneeFin; }
    myPopUpMenu *PopMoisFin() const { return m_popMoisFin; }
    QLabel *StaticText6() const { return m_staticText6; }
    QLabel *StaticText5() const { return m_staticText5; }
    QLabel *StaticText4() const { return m_staticText4; }
    myPopUpMenu *PopJourFin() const { return m_popJourFin; }
    QWidget *Rectangle1() const { return m_rectangle1; }
    QPushButton *PushButtonTodayDeb() const { return m_todayDeb; }
    myPopUpMenu *PopAnneeDeb() const { return m_popAnneeDeb; }
    myPopUpMenu *PopMoisDeb() const { return m_popMoisDeb; }
    myPopUpMenu *PopJourDeb() const { return m_popJourDeb; }
    QLabel *StaticText7() const { return m_staticText7; }
    QLabel *StaticText3() const { return m_staticText3; }
    QLabel *StaticText2() const { return m_staticText2; }
    QLabel *StaticText1() const { return m_staticText1; }
    QTabWidget *TabPanel2() const { return m_tabPanel2; }
    StatsList *ListResultatCategory() const { return m_listCategory; }
    StatsList *ListResultatType() const { return m_listType; }
    StatsSplitter *LigneSeparatrice() const { return m_splitter; }
    QChartView *GraphiqueDebit() const { return m_graphDebit; }
    QChartView *GraphiqueCredit() const { return m_graphCredit; }
    StatsList *ListResultatDescription() const { return m_listDescription; }

    // A control's frame in the window's content coordinates, and placing it so.
    QRect frameOf(const QWidget *control) const;
    void setFrameOf(QWidget *control, const QRect &frame);
    // The content area (the window's width and height as stored in the ledger).
    QWidget *content() const { return m_central; }

    // ---- properties ----------------------------------------------------------
    qint64 indexDebut = 0;
    qint64 indexFin = 0;
    QPointer<Fenetre1> pCompte;
    double TotalDebit = 0.0;
    double TotalCredit = 0.0;
    int yy = 0;
    bool AffichagePossible = false;

    // The last computation's result (lines in computed order, whole cents).
    const stats::StatsResult &result() const { return m_result; }
    // The period of the last computation, which the lines show (the saved
    // period may have been replaced since, by another document).
    const stats::PeriodTexts &computedPeriod() const { return m_computedPeriod; }
    // How many computations have run in this window (each fills the lists once).
    int computationCount() const { return m_computations; }

    // ---- control handlers ------------------------------------------------------
    void PushButtonTodayFin_Pressed();
    void PopAnneeFin_SelectionChanged();
    void PopMoisFin_SelectionChanged();
    void PopJourFin_SelectionChanged();
    void PushButtonTodayDeb_Pressed();
    void PopAnneeDeb_SelectionChanged();
    void PopMoisDeb_SelectionChanged();
    void PopJourDeb_SelectionChanged();
    bool ListResultatCategory_HeaderPressed(int column);
    bool ListResultatCategory_PaintCellBackground(QPainter &g, const QRect &cell, int row, int column);
    void ListResultatCategory_DoublePressed();
    bool ListResultatCategory_RowComparison(int row1, int row2, int column, int &result);
    bool ListResultatType_HeaderPressed(int column);
    bool ListResultatType_PaintCellBackground(QPainter &g, const QRect &cell, int row, int column);
    void ListResultatType_DoublePressed();
    bool ListResultatType_RowComparison(int row1, int row2, int column, int &result);
    bool LigneSeparatrice_MouseDown(int x, int y);
    void LigneSeparatrice_MouseDrag(int x, int y);
    void LigneSeparatrice_MouseEnter();
    bool ListResultatDescription_HeaderPressed(int column);
    bool ListResultatDescription_PaintCellBackground(QPainter &g, const QRect &cell, int row, int column);
    void ListResultatDescription_DoublePressed();
    bool ListResultatDescription_RowComparison(int row1, int row2, int column, int &result);

    // ---- items of the menu bar, by name ----------------------------------------
#define QF_WSTATRESULT_DECLARE_ITEM(name) QAction *name() const;
    QF_FENETRE1_MENU_ITEMS(QF_WSTATRESULT_DECLARE_ITEM)
#undef QF_WSTATRESULT_DECLARE_ITEM

    void AddMenuHandlers();

    // ---- window events -----------------------------------------------------------
    void Event_Resized();
    void Event_MenuBarSelected() override;
    void Event_Closing();
    void Event_Opening();

    // ---- menu actions --------------------------------------------------------------
    bool _EditCopy_Action();
    bool _FileFermer_Action();
    bool _FileSave_Action();
    bool _FilePrint_Action();

    // ---- methods ---------------------------------------------------------------------
    // Attaches the window to a ledger: title, frame, splitter, year rows,
    // the saved period, then one computation.
    void Get(Fenetre1 *ledger);
    void DrawGraphDebit();
    // Prints the statistics (wstatresult_print.cpp).
    void Print();
    // The printout on an open print surface (the dialog already answered):
    // the page header, then the category table and its charts, the type
    // table or the description table, as the tab panel shows.
    void printOn(tableprint::PrintSurface &g);
    void PrintEntetePage(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void PrintEnteteTableau(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void PrintCategories(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void PrintGraph(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void PrintEnteteTabType(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void PrintType(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void printDescriptionHeader(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void printDescriptions(tableprint::PrintSurface &g, qint64 &page, qint64 &line);
    void DrawGraphCredit();
    void NbreJoursDebut();
    void NbreJoursFin();
    // A month or year of the period changed: its day list fits the month
    // again (`fitDays`), then the statistics follow, in one batch.
    void monthOrYearChanged(void (WStatResult::*fitDays)());
    // Computes the statistics of the period the six popups show.
    void UpdateWStatResult();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Batch;
    friend class Batch;

    void Layout();
    void CreateControls();
    void anchorControls(const QSize &oldSize, const QSize &newSize);
    void layOutAroundSplitter(int splitterTop);
    void showPage(int page);
    void refitDays(myPopUpMenu *day, myPopUpMenu *month, myPopUpMenu *year);
    void selectToday(myPopUpMenu *day, myPopUpMenu *month, myPopUpMenu *year);
    void computeNow();
    void showNoResults();
    void fillLists();
    void drawGraph(QChartView *chart, int amountColumn);
    bool rowComparison(StatsList *list, int row1, int row2, int column, int &result) const;
    bool paintCellBackground(StatsList *list, QPainter &g, const QRect &cell, int row) const;
    void doublePressed(StatsList *list, const QStringList &names, int kind);
    int menuBarHeight() const;
    void updateMenuEnabling();

    QWidget *m_central = nullptr;
    QSize m_contentSize;
    QWidget *m_rectangle2 = nullptr;
    QLabel *m_staticText8 = nullptr;
    QPushButton *m_todayFin = nullptr;
    myPopUpMenu *m_popAnneeFin = nullptr;
    myPopUpMenu *m_popMoisFin = nullptr;
    QLabel *m_staticText6 = nullptr;
    QLabel *m_staticText5 = nullptr;
    QLabel *m_staticText4 = nullptr;
    myPopUpMenu *m_popJourFin = nullptr;
    QWidget *m_rectangle1 = nullptr;
    QPushButton *m_todayDeb = nullptr;
    myPopUpMenu *m_popAnneeDeb = nullptr;
    myPopUpMenu *m_popMoisDeb = nullptr;
    myPopUpMenu *m_popJourDeb = nullptr;
    QLabel *m_staticText7 = nullptr;
    QLabel *m_staticText3 = nullptr;
    QLabel *m_staticText2 = nullptr;
    QLabel *m_staticText1 = nullptr;
    QTabWidget *m_tabPanel2 = nullptr;
    StatsList *m_listCategory = nullptr;
    StatsList *m_listType = nullptr;
    StatsSplitter *m_splitter = nullptr;
    QChartView *m_graphDebit = nullptr;
    QChartView *m_graphCredit = nullptr;
    StatsList *m_listDescription = nullptr;

    stats::StatsResult m_result;
    stats::PeriodTexts m_computedPeriod;
    int m_computations = 0;
    int m_batchDepth = 0;
    bool m_computationPending = false;
    bool m_closed = false;
};

// Installs the opener of the ledger's Statistics command: the shared window,
// shown in front and attached to the ledger (nothing for an empty ledger).
void installStatisticsWindow();
