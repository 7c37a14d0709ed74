#pragma once
// The budget window: for one ledger, a monthly and a yearly budget amount per
// category of the preferences with their Total row, and the comparison of the
// selected category (or of every category, on the Total row) with the
// account's debits and credits of the last thirteen calendar months, as two
// totals and a chart of the monthly balance, its progressive average and the
// budget objective.
//
// One window serves every ledger. The ledger's Budget command calls Init with
// itself and shows the window; OK writes the budget lines and the frame into
// the ledger and hides the window; Cancel only hides it; File > Close and the
// closing of any ledger close it (the next use creates a new one).

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

#include "shell/menuhandler.h"
#include "budget/core/budgetmonths.h"

class Fenetre1;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QChart;
class QChartView;
class QValueAxis;
class QBarCategoryAxis;

// Sets the application's opener of the budget window (the ledger's Budget
// command) and its closer (a ledger that closes closes the budget window).
void installBudgetWindow();

class BudgetSplitter;

class WBudget : public QWidget, public MenuHandler {
    Q_OBJECT
public:
    // The one budget window: the existing one, shown or hidden, else a new one.
    static WBudget *instance();
    // The budget window while one exists, else null.
    static WBudget *existing();

    ~WBudget() override;

    // ---- properties ------------------------------------------------------------
    QPointer<Fenetre1> pCompte;
    qint64 indexDateDebut = 0;
    qint64 yy = 0;
    std::array<qint64, 14> numMois{};
    std::array<qint64, 14> numAnnee{};
    std::array<double, 14> debitMois{};
    std::array<double, 14> creditMois{};
    qint64 indexDateFin = 0;

    // ---- controls ---------------------------------------------------------------
    QTreeWidget *ListCategories() const { return m_list; }
    QLineEdit *efCategorie() const { return m_efCategorie; }
    QLineEdit *efMensuel() const { return m_efMensuel; }
    QLineEdit *efAnnuel() const { return m_efAnnuel; }
    QPushButton *ButBudgetModif() const { return m_butBudgetModif; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    QLabel *Label3() const { return m_label3; }
    QLineEdit *TFdebit() const { return m_tfDebit; }
    QLineEdit *TFcredit() const { return m_tfCredit; }
    QWidget *Canvas1() const;
    QChartView *graphique() const { return m_graphique; }

    // ---- handlers ------------------------------------------------------------------
    void ListCategories_SelectionChanged();
    void ButBudgetModif_Pressed();
    void PushButton1_Pressed();
    void PushButton2_Pressed();
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseDrag(int x, int y);
    void Canvas1_MouseEnter();
    void AddMenuHandlers();
    void Event_Moved();
    void Event_Resized();
    void Event_Closing();
    bool _FileFermer_Action();

    // ---- methods ---------------------------------------------------------------------
    // Fills the window from `ledger` (title, rows, month slots, row range,
    // frame) and selects the first row, which draws the comparison.
    void Init(Fenetre1 *ledger);
    // Sums the rows a .. b of the ledger for `category` into the month slots
    // and the two totals.
    void CalculDebitCredit12mois(qint64 a, qint64 b, const QString &category, double &debit,
                                 double &credit);
    void DrawGraphe();
    void CalculTotauxCategories();

    // ---- for the chart's readers ---------------------------------------------------
    QChart *chart() const;
    QValueAxis *valueAxis() const { return m_axisY; }
    QBarCategoryAxis *monthAxis() const { return m_axisX; }
    // The splitter's top (the list's height).
    int splitterTop() const;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WBudget();
    void Layout();
    void CreateControls();
    // Places the controls that follow the splitter, whose top is `top`.
    void placeBelowSplitter(int top);
    // Places the controls locked to the right and bottom edges.
    void placeLockedControls();
    void applyColumnWidths();
    int selectedRow() const;
    int contentHeight() const { return height(); }

    QTreeWidget *m_list = nullptr;
    QLineEdit *m_efCategorie = nullptr;
    QLineEdit *m_efMensuel = nullptr;
    QLineEdit *m_efAnnuel = nullptr;
    QPushButton *m_butBudgetModif = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QLineEdit *m_tfDebit = nullptr;
    QLineEdit *m_tfCredit = nullptr;
    BudgetSplitter *m_canvas1 = nullptr;
    QChartView *m_graphique = nullptr;
    QValueAxis *m_axisY = nullptr;
    QBarCategoryAxis *m_axisX = nullptr;

    budget::MonthSlots m_slots;
    // The size the last resize handling was done for: a resize event that
    // brings no new size (a pending one delivered on showing) is not a resize.
    QSize m_handledSize;
    bool m_restoring = false;
    // Distance from the chart's bottom to the window's bottom.
    int m_chartBottomGap = kBuiltChartGap;
    static constexpr int kBuiltChartGap = 716 - (420 + 215);
};
