// The budget window, built for real and driven offscreen through its
// controls: opened by the ledger's Budget command, budget lines in and out
// (the Total row, "Validate modif.", OK, Cancel), the thirteen-month totals
// and chart, the splitter, the frame kept in the ledger, and its closing.

#include <QtTest>

#include <QAction>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QValueAxis>

#include "shell/menubar1.h"
#include "shell/textlook.h"
#include "budget/wbudget.h"
#include "document/account.h"
#include "foundations/errorwindow.h"
#include "foundations/mdialogs.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "shell/windowhooks.h"
#include "testsupport.h"

#include <optional>

namespace {

// One ledger operation as a list of cells: date second, category fifth, debit sixth and credit
// seventh; dates are written day/month/year.
QStringList opRow(const QString &date, const QString &cat, const QString &debit,
                  const QString &credit)
{
    return {QString(), date, QStringLiteral("CB"), QStringLiteral("op"), cat, debit, credit,
            QString(), QStringLiteral("1")};
}

// The Total row's label, as the budget window shows it in its last row.
QString total() { return mDialogs::Total(); }

// The texts of one column, top row first, so a whole column is compared at once with the Total row
// last.
QStringList cells(const QTreeWidget *list, int column)
{
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        out << list->topLevelItem(r)->text(column);
    return out;
}

// Only the y values are kept; a drawn series has one point per month slot, thirteen in all.
QList<double> seriesValues(QLineSeries *series)
{
    QList<double> out;
    for (const QPointF &p : series->points())
        out << p.y();
    return out;
}

// Every series on the chart in the chart's own order; one of another type would come back as null.
QList<QLineSeries *> lineSeries(WBudget *b)
{
    QList<QLineSeries *> out;
    for (QAbstractSeries *s : b->chart()->series())
        out << qobject_cast<QLineSeries *>(s);
    return out;
}

// The amount a line's monthly field holds, as the budget reads it.
double storedMonthly(const QString &line)
{
    // The second TAB-separated field of a budget line, read as a number the way Asc2Dble reads
    // stored amounts.
    return routines::Asc2Dble(line.section(QLatin1Char('\t'), 1, 1));
}

} // namespace

class TestWBudget : public QObject {
    Q_OBJECT

private:
    // Held in an optional so init can build a fresh fixture for each test and cleanup can destroy
    // it afterwards.
    std::optional<testsupport::WindowFixture> m_fx;
    // QPointer, so a ledger that a test closes and deletes reads as null and cleanup skips it.
    QList<QPointer<Fenetre1>> m_ledgers;

    Fenetre1 *newLedger(const QString &title, const QList<QStringList> &rows = {})
    {
        auto *w = new Fenetre1;
        // Recorded at once, so cleanup deletes the ledger even when the test fails before its end.
        m_ledgers << w;
        w->setTitle(title);
        for (const QStringList &r : rows)
            w->account().appendOperationRow(r);
        // Sorted ascending by date, then balanced; tests that need the other order sort again
        // themselves.
        w->TriListOperation = 1;
        w->TriParDateUp();
        w->CalcSolde();
        // Cleared, so a test can tell whether the budget window marked the ledger modified.
        w->bmodif = false;
        w->show();
        // A ledger that never shows only gives a warning; the test goes on and fails where it
        // needs the window.
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("ledger not exposed");
        return w;
    }

    // The ledger's Budget command, chosen in the menu bar with the ledger in front.
    WBudget *openBudget(Fenetre1 *ledger)
    {
        // The Budget item's enabling follows the front window, so the ledger is made active before
        // the enabling is refreshed.
        ledger->activateWindow();
        if (!QTest::qWaitForWindowActive(ledger))
            qWarning("ledger not active");
        MenuBar1 *bar = MenuBar1::instance();
        bar->UpdateEnabling();
        // A disabled item gives null, which the tests check with QVERIFY.
        if (!ledger->CalculBudget()->isEnabled())
            return nullptr;
        ledger->CalculBudget()->trigger();
        // The window the command shows is the shared one that WBudget::existing() returns.
        WBudget *b = WBudget::existing();
        if (b && !QTest::qWaitForWindowExposed(b))
            qWarning("budget window not exposed");
        return b;
    }

    void clickRow(WBudget *b, int row)
    {
        QTreeWidget *list = b->ListCategories();
        // The row's centre in viewport coordinates, so the click goes through the list as a user's
        // would and selects the row.
        const QRect r = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    // A press on the splitter at `pressY`, then a drag of the pointer to
    // `toY` (both in the splitter's coordinates at the press).
    void dragSplitter(WBudget *b, int pressY, int toY)
    {
        QWidget *canvas = b->Canvas1();
        // x = 50 lies within the splitter's 640-pixel width; the callers press at y 4, inside its
        // 10-pixel height.
        const QPoint press(50, pressY);
        QTest::mousePress(canvas, Qt::LeftButton, {}, press);
        // The splitter moves under the pointer: the drag position is given
        // in its coordinates as they stand when the event arrives.
        const QPoint global = canvas->mapToGlobal(QPoint(50, toY));
        // The move carries the left button as held, which a drag needs, and no button of its own.
        QMouseEvent move(QEvent::MouseMove, canvas->mapFromGlobal(global), global, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        // The release point is mapped again, since the splitter may have moved since the press.
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, canvas->mapFromGlobal(global));
    }

    static void checkBelowSplitter(WBudget *b)
    {
        // The splitter's top; every control below is placed from it. With t = 300: list 300 high,
        // the fields and "Validate modif." at 314, the chart from 375 down to 80 above the
        // window's foot.
        const int t = b->Canvas1()->y();
        QCOMPARE(b->Canvas1()->height(), 10);
        QCOMPARE(b->ListCategories()->height(), t);
        QCOMPARE(b->efCategorie()->y(), t + 14);
        QCOMPARE(b->efMensuel()->y(), t + 14);
        QCOMPARE(b->efAnnuel()->y(), t + 14);
        QCOMPARE(b->ButBudgetModif()->y(), t + 14);   // on the fields' row
        QCOMPARE(b->graphique()->y(), t + 75);
        QCOMPARE(b->graphique()->y() + b->graphique()->height(), b->height() - 80);
    }

private slots:
    // Runs once before all tests, not before each.
    void initTestCase() { installBudgetWindow(); }

    void init()
    {
        testsupport::WindowFixture::Options options;
        // A fixed today, 15 January 2025, puts the thirteen months at January 2024 to January 2025
        // in every test.
        options.today = QDate(2025, 1, 15);
        options.screen = QRect(0, 0, 1920, 1200);
        m_fx.emplace(options);
        // Four categories with the last an empty name; NbCategories 3 keeps that one out until a
        // test raises the count.
        routines::ListeCategories = QStringList{"Car", "House", "Food", ""};
        routines::NbCategories = 3;
    }

    void cleanup()
    {
        if (WBudget *b = WBudget::existing()) {
            // Cleared before the delete, so the window is destroyed without pointing at a ledger.
            b->pCompte = nullptr;
            delete b;
        }
        for (const QPointer<Fenetre1> &w : std::as_const(m_ledgers))
            if (w) {
                // Each ledger still alive is made unmodified before it is deleted.
                w->bmodif = false;
                delete w.data();
            }
        m_ledgers.clear();
        // An error window left open by a test is hidden, not deleted.
        if (ErreurWindow *e = ErreurWindow::existing())
            e->hide();
        // The fixture goes last, after every window built under it.
        m_fx.reset();
    }

    // ---- building -----------------------------------------------------------------

    void controlsAtTheirFrames()
    {
        // Built directly, with no ledger behind it, so the frames checked are the ones it is built
        // with.
        WBudget *b = WBudget::instance();
        QCOMPARE(b->size(), QSize(766, 716));
        QCOMPARE(b->minimumSize(), QSize(750, 600));
        QCOMPARE(b->windowTitle(), QStringLiteral("Budget"));
        // The title bar offers minimize only: no close and no maximize.
        QVERIFY(!(b->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(b->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(b->windowFlags() & Qt::WindowMinimizeButtonHint);
        // Each control's frame at the built size of 766 by 716: the list fills the top down to the
        // splitter at y 331, the fields row sits at 345, the chart at 420, and the bottom buttons
        // at y 675.
        const struct {
            QWidget *control;
            QRect frame;
        } frames[] = {
            {b->ListCategories(), QRect(5, 0, 756, 331)}, {b->efCategorie(), QRect(31, 345, 337, 34)},
            {b->efMensuel(), QRect(388, 345, 100, 34)},   {b->efAnnuel(), QRect(511, 345, 100, 34)},
            {b->ButBudgetModif(), QRect(630, 345, 131, 34)}, {b->PushButton1(), QRect(643, 675, 100, 34)},
            {b->PushButton2(), QRect(515, 675, 100, 34)},  {b->Label1(), QRect(9, 640, 255, 34)},
            {b->Label2(), QRect(10, 675, 75, 34)},         {b->Label3(), QRect(210, 675, 75, 34)},
            {b->TFdebit(), QRect(90, 675, 100, 34)},       {b->TFcredit(), QRect(290, 675, 100, 34)},
            {b->Canvas1(), QRect(5, 331, 640, 10)},        {b->graphique(), QRect(5, 420, 756, 215)},
        };
        for (const auto &f : frames) {
            QCOMPARE(f.control->geometry(), f.frame);
            // The object name labels a failure, so a missing accessible name points to its
            // control.
            QVERIFY2(!f.control->accessibleName().isEmpty(), qPrintable(f.control->objectName()));
        }
        QCOMPARE(b->ButBudgetModif()->text(), QStringLiteral("Validate modif."));
        QCOMPARE(b->ButBudgetModif()->font().pixelSize(), shell::layoutPixelSize(12));   // the layout's size 12
        QCOMPARE(b->PushButton1()->text(), QStringLiteral("OK"));
        QCOMPARE(b->PushButton2()->text(), QStringLiteral("Cancel"));
        QCOMPARE(b->Label1()->text(), QStringLiteral("Total over the last 12 months"));
        QCOMPARE(b->Label2()->text(), QStringLiteral("Debit"));
        QCOMPARE(b->Label3()->text(), QStringLiteral("Credit"));
        QVERIFY(b->efCategorie()->isReadOnly());
        QVERIFY(!b->efMensuel()->isReadOnly());
        QVERIFY(b->TFdebit()->isReadOnly() && b->TFcredit()->isReadOnly());
        QCOMPARE(b->TFdebit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(b->Canvas1()->focusPolicy(), Qt::NoFocus);

        QTreeWidget *list = b->ListCategories();
        QCOMPARE(list->columnCount(), 3);
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Category"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Montly"));
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("Yearly"));
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Columns in shares 3, 1, 1 of the list's width.
        const int w0 = list->columnWidth(0), w1 = list->columnWidth(1), w2 = list->columnWidth(2);
        // Widths in shares 3, 1, 1: the first within 5 pixels of three times the second, the last
        // two equal.
        QVERIFY(qAbs(w0 - 3 * w1) <= 5 && w1 == w2);

        QChart *chart = b->chart();
        QVERIFY(chart->legend()->isVisible());
        // White background, and grey 166 grid lines on both axes.
        QCOMPARE(chart->backgroundBrush().color(), QColor(255, 255, 255));
        QCOMPARE(b->valueAxis()->gridLineColor(), QColor(166, 166, 166));
        QCOMPARE(b->monthAxis()->gridLineColor(), QColor(166, 166, 166));
        QCOMPARE(chart->font().pixelSize(), shell::layoutPixelSize(11));
    }

    // ---- opening from the ledger ------------------------------------------------------

    // The ledger's Budget command opens the shared window on that ledger:
    // title, one row per category and the Total row, the first row selected
    // with its thirteen-month figures and chart.
    // At the frame the window opens with, every control lies whole inside
    // the window and apart from every other: "Validate modif." clear of the
    // yearly field and of the chart, the totals clear of the chart's foot.
    void controlsWholeAndApart_data()
    {
        // Each case stores a frame that the window must lay out whole, including sizes below the
        // minimum and a splitter at either end.
        QTest::addColumn<QList<qint64>>("stored");   // width, height, splitter
        QTest::newRow("as built") << QList<qint64>{766, 716, 331};
        // Width 650 and height 500 are raised at opening, and the splitter is pulled up from 450.
        QTest::newRow("smallest, splitter lowest") << QList<qint64>{650, 500, 450};
        // A splitter stored at 0 is placed at 100, as frameRestoredAndCorrected shows.
        QTest::newRow("tall, splitter highest") << QList<qint64>{1000, 1000, 0};
    }
    void controlsWholeAndApart()
    {
        QFETCH(QList<qint64>, stored);
        Fenetre1 *ledger = newLedger(QStringLiteral("A"), {opRow("10/12/2024", "Car", "12.00", "")});
        Account &a = ledger->account();
        a.wBudgetLeft = 20;
        a.wBudgetTop = 60;
        a.wBudgetWidth = stored[0];
        a.wBudgetHeight = stored[1];
        a.wBudgetMiddle = stored[2];
        WBudget *b = openBudget(ledger);
        QVERIFY(b);
        // Direct children only, those shown and not windows of their own: the 14 controls of the
        // frame table.
        QList<QWidget *> controls;
        for (QWidget *w : b->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && w->isVisible())
                controls << w;
        QCOMPARE(controls.size(), 14);
        // Each control lies inside the window's rect and touches no other; a failing pair is named
        // in the message.
        for (QWidget *c : std::as_const(controls)) {
            QVERIFY2(b->rect().contains(c->geometry()),
                     qPrintable(QStringLiteral("%1 is not whole in the window").arg(c->objectName())));
            for (QWidget *other : std::as_const(controls))
                QVERIFY2(c == other || !c->geometry().intersects(other->geometry()),
                         qPrintable(QStringLiteral("%1 overlaps %2").arg(c->objectName(), other->objectName())));
        }
        // Each button's text has room inside it.
        for (QPushButton *button : {b->ButBudgetModif(), b->PushButton1(), b->PushButton2()})
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width(),
                     qPrintable(button->text()));
        // One picture per case, named by its data tag.
        testsupport::saveShot(b, QStringLiteral("budget-opening-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    void budgetCommandOpensTheWindow()
    {
        // Three operations in January and February 2024: Car in three letter cases, and one House.
        Fenetre1 *ledger = newLedger(QStringLiteral("Home.qxv"),
                                     {opRow("20/01/2024", "car", "150.00", ""),
                                      opRow("03/02/2024", "Car", "90.00", "10.00"),
                                      opRow("03/02/2024", "House", "40.00", "")});
        // The second entry is empty and NbBudget is 1, so only the first line is read; its comment
        // is ignored.
        ledger->account().ListeBudget = QStringList{"Car\t100\t1200\t// one line of budget", ""};
        ledger->account().NbBudget = 1;
        QVERIFY(shell::hasWindowOpener(shell::WindowKind::Budget));
        WBudget *b = openBudget(ledger);
        QVERIFY(b);
        QVERIFY(b->isVisible());
        QCOMPARE(b->pCompte.data(), ledger);
        QCOMPARE(b->windowTitle(), QStringLiteral("Budget - Home.qxv"));
        QTreeWidget *list = b->ListCategories();
        QCOMPARE(cells(list, 0), (QStringList{"Car", "House", "Food", total()}));
        // Total monthly 100.00 and yearly 1,200.00: the sums of the rows, in display form.
        QCOMPARE(cells(list, 1), (QStringList{"100", "", "", "100.00"}));
        QCOMPARE(cells(list, 2), (QStringList{"1200", "", "", "1,200.00"}));
        // The first row is selected on opening, and the fields show its cells.
        QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem *>{list->topLevelItem(0)});
        QCOMPARE(b->efCategorie()->text(), QStringLiteral("Car"));
        QCOMPARE(b->efMensuel()->text(), QStringLiteral("100"));
        QCOMPARE(b->efAnnuel()->text(), QStringLiteral("1200"));
        QVERIFY(b->ButBudgetModif()->isEnabled());
        // Car's debits 150 + 90 = 240.00 whatever the letter case; House's 40 is not counted. The
        // credit is February's 10.
        QCOMPARE(b->TFdebit()->text(), QStringLiteral("240.00"));
        QCOMPARE(b->TFcredit()->text(), QStringLiteral("10.00"));
        // Slot 1 is the month a year before today's, slot 13 today's month.
        QCOMPARE(b->numMois[1], 1);
        QCOMPARE(b->numAnnee[1], 2024);
        QCOMPARE(b->numMois[13], 1);
        QCOMPARE(b->numAnnee[13], 2025);
        // The range runs from the first row to the third, covering all three operations.
        QCOMPARE(b->indexDateDebut, 1);
        QCOMPARE(b->indexDateFin, 3);

        const QList<QLineSeries *> series = lineSeries(b);
        QCOMPARE(series.size(), 3);
        QCOMPARE(series.at(0)->name(), QStringLiteral("Monthly balance (Debit-Credit)"));
        QCOMPARE(series.at(1)->name(), QStringLiteral("Progressive average"));
        QCOMPARE(series.at(2)->name(), QStringLiteral("Objective"));
        QCOMPARE(series.at(0)->pen().color(), QColor(0, 0, 255));
        QCOMPARE(series.at(1)->pen().color(), QColor(0, 255, 0));
        QCOMPARE(series.at(2)->pen().color(), QColor(255, 0, 0));
        // Balances are debit minus credit per slot: 150 in January, 90 - 10 = 80 in February, then
        // zeros.
        QCOMPARE(seriesValues(series.at(0)), (QList<double>{150, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        // The progressive average at slot k is the sum of the balances up to k over k: (150 + 80)
        // / 2 = 115, and 230 / 13 at slot 13.
        QCOMPARE(seriesValues(series.at(1)).at(1), 115.0);
        QCOMPARE(seriesValues(series.at(1)).at(12), 230.0 / 13.0);
        // The objective is yearly / 12 + monthly: 1200 / 12 + 100 = 200 in every slot.
        QCOMPARE(seriesValues(series.at(2)), QList<double>(13, 200.0));
        QCOMPARE(b->monthAxis()->categories().size(), 13);
        QCOMPARE(b->monthAxis()->categories().first(), QStringLiteral("2024-1"));
        QCOMPARE(b->monthAxis()->categories().last(), QStringLiteral("2025-1"));
        // The axes stay the chart's own across redraws.
        QCOMPARE(b->chart()->axes().size(), 2);
        QCOMPARE(series.at(0)->attachedAxes().size(), 2);

        // Setting QF_SHOTS saves a picture to the temporary directory.
        if (qEnvironmentVariableIsSet("QF_SHOTS"))
            b->grab().save(QDir::temp().filePath(QStringLiteral("budget.png")));
    }

    void budgetItemEnabledWithTheLedgerInFront()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        ledger->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ledger));
        MenuBar1::instance()->UpdateEnabling();
        // With the ledger active the Budget item is enabled.
        QVERIFY(ledger->CalculBudget()->isEnabled());
        // With the budget window in front, the item has no handler there.
        WBudget *b = openBudget(ledger);
        QVERIFY(b);
        b->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b));
        MenuBar1::instance()->UpdateEnabling();
        // With the budget window active the Budget item is off and File > Close is on.
        QVERIFY(!ledger->CalculBudget()->isEnabled());
        QVERIFY(MenuBar1::instance()->item(QStringLiteral("FileFermer"))->isEnabled());
    }

    // With an empty ledger the range is 1 to 1 and nothing is read; with no
    // category in the preferences only the Total row shows, selected.
    void emptyLedgerAndNoCategory()
    {
        // No category in use, so only the Total row is built.
        routines::NbCategories = 0;
        Fenetre1 *ledger = newLedger(QStringLiteral("Empty"));
        WBudget *b = openBudget(ledger);
        QVERIFY(b);
        QCOMPARE(b->indexDateDebut, 1);
        QCOMPARE(b->indexDateFin, 1);
        QCOMPARE(cells(b->ListCategories(), 0), QStringList{total()});
        QCOMPARE(b->efCategorie()->text(), total());
        // Zero sums leave both totals empty, not 0.00.
        QCOMPARE(b->TFdebit()->text(), QString());
        QCOMPARE(b->TFcredit()->text(), QString());
        const QList<QLineSeries *> series = lineSeries(b);
        QCOMPARE(series.size(), 3);
        QCOMPARE(seriesValues(series.at(0)), QList<double>(13, 0.0));
        // With no budget line the objective is 0 in all thirteen slots.
        QCOMPARE(seriesValues(series.at(2)), QList<double>(13, 0.0));
    }

    // ---- budget lines in and out ----------------------------------------------------

    // A user sets a monthly budget for a category, sees it in the Total row
    // and the objective curve, confirms with OK, reopens the window, then
    // saves the document and opens it again: the budget is kept.
    void setBudgetOkReopenAndSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("budget.qxv"));
        // One House operation in June 2024, inside the thirteen months.
        Fenetre1 *ledger = newLedger(QStringLiteral("budget.qxv"),
                                     {opRow("05/06/2024", "House", "300.00", "")});
        WBudget *b = openBudget(ledger);
        QVERIFY(b);
        // Row 1 is House, the second category.
        clickRow(b, 1);
        QCOMPARE(b->efCategorie()->text(), QStringLiteral("House"));
        testsupport::typeInto(b->efMensuel(), QStringLiteral("250"));
        // Typed with a grouping comma; it is stored as 1200.
        testsupport::typeInto(b->efAnnuel(), QStringLiteral("1,200"));
        QTest::mouseClick(b->ButBudgetModif(), Qt::LeftButton);
        QTreeWidget *list = b->ListCategories();
        QCOMPARE(cells(list, 1), (QStringList{"", "250", "", "250.00"}));
        QCOMPARE(cells(list, 2), (QStringList{"", "1200", "", "1,200.00"}));
        // House's objective: 1200 / 12 + 250 = 350.
        QCOMPARE(seriesValues(lineSeries(b).at(2)), QList<double>(13, 350.0));
        QCOMPARE(b->TFdebit()->text(), QStringLiteral("300.00"));
        QCOMPARE(m_fx->sounds.beeps, 0);
        // Validating changes only the window's rows; the ledger is not marked yet.
        QVERIFY(!ledger->bmodif);

        QTest::mouseClick(b->PushButton1(), Qt::LeftButton);
        QVERIFY(!b->isVisible());
        // OK hides the window and keeps it: WBudget::existing() still returns the same one.
        QCOMPARE(WBudget::existing(), b);   // hidden, not closed
        QVERIFY(ledger->bmodif);
        QCOMPARE(ledger->account().NbBudget, 2);
        // Only House has amounts, so two lines are written: House as stored and the Total in
        // display form.
        QCOMPARE(ledger->account().ListeBudget,
                 (QStringList{"House\t250\t1200", total() + "\t250.00\t1,200.00"}));

        // Reopening fills the rows again from the ledger's lines.
        b = openBudget(ledger);
        QVERIFY(b);
        QCOMPARE(cells(b->ListCategories(), 1), (QStringList{"", "250", "", "250.00"}));

        QVERIFY(ledger->account().saveToFile(path));
        // A second ledger reads the saved file; it is kept in m_ledgers for cleanup.
        auto *again = new Fenetre1;
        m_ledgers << again;
        QVERIFY(again->Lecture(path));
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again));
        b = openBudget(again);
        QVERIFY(b);
        QCOMPARE(b->pCompte.data(), again);
        // The budget lines come back from the file unchanged.
        QCOMPARE(cells(b->ListCategories(), 1), (QStringList{"", "250", "", "250.00"}));
        QCOMPARE(cells(b->ListCategories(), 2), (QStringList{"", "1200", "", "1,200.00"}));
    }

    // OK writes one line per row with an amount, a validated empty row as
    // label, TAB, space, TAB, space, the Total row last; a row validated
    // with a refused amount beeps and keeps the text.
    void okCountsTheRowsWithAmounts()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        // "car" fills the Car row; "Boat" has no category, so it fills no row and OK drops it.
        ledger->account().ListeBudget = QStringList{"car\t5\t", "Boat\t1\t1"};
        ledger->account().NbBudget = 2;
        WBudget *b = openBudget(ledger);
        QVERIFY(b);
        // Food's two fields are emptied and validated, so both cells become a space and OK writes
        // Food.
        clickRow(b, 2);
        testsupport::typeInto(b->efMensuel(), QString());
        testsupport::typeInto(b->efAnnuel(), QString());
        QTest::mouseClick(b->ButBudgetModif(), Qt::LeftButton);
        clickRow(b, 1);
        testsupport::typeInto(b->efMensuel(), QStringLiteral("12abc"));
        // Return in the monthly field does what the button does.
        QTest::keyClick(b->efMensuel(), Qt::Key_Return);   // Return validates the row
        // "12abc" is refused with one beep, but the cell takes it as typed.
        QCOMPARE(m_fx->sounds.beeps, 1);
        QCOMPARE(b->ListCategories()->topLevelItem(1)->text(1), QStringLiteral("12abc"));
        QCOMPARE(b->efMensuel()->text(), QStringLiteral("12abc"));   // the field keeps the typing
        // The Total counts Car's 5 and House's 12abc as 12: 17.00.
        QCOMPARE(b->ListCategories()->topLevelItem(3)->text(1), QStringLiteral("17.00"));
        QTest::mouseClick(b->PushButton1(), Qt::LeftButton);
        QCOMPARE(ledger->account().ListeBudget,
                 (QStringList{"Car\t5\t", "House\t12abc\t ", "Food\t \t ", total() + "\t17.00\t"}));
        QCOMPARE(ledger->account().NbBudget, 4);
        // OK also stores the frame, as closing does.
        const Account &a = ledger->account();
        // The frame goes to the ledger: position, size, and the splitter as the list's height.
        QCOMPARE((QList<qint64>{a.wBudgetLeft, a.wBudgetTop, a.wBudgetWidth, a.wBudgetHeight,
                                a.wBudgetMiddle}),
                 (QList<qint64>{b->geometry().x(), b->geometry().y(), b->width(), b->height(),
                                b->ListCategories()->height()}));
    }

    void okWithoutAmountsWritesNothing()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        // The only line names a category not in the preferences, so no row holds an amount.
        ledger->account().ListeBudget = QStringList{"Gone\t5\t5"};
        ledger->account().NbBudget = 1;
        WBudget *b = openBudget(ledger);
        QVERIFY(b);
        QTest::mouseClick(b->PushButton1(), Qt::LeftButton);
        // There is nothing to write, so the list is empty and the count 0, yet OK still marks the
        // ledger modified.
        QCOMPARE(ledger->account().NbBudget, 0);
        QVERIFY(ledger->account().ListeBudget.isEmpty());
        QVERIFY(ledger->bmodif);
    }

    // Cancel hides the window and leaves the ledger alone; the next opening
    // drops what was validated.
    void cancelKeepsTheLedger()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        WBudget *b = openBudget(ledger);
        QVERIFY(b);
        // The first row, Car, is selected on opening and takes 40.
        testsupport::typeInto(b->efMensuel(), QStringLiteral("40"));
        QTest::mouseClick(b->ButBudgetModif(), Qt::LeftButton);
        QTest::mouseClick(b->PushButton2(), Qt::LeftButton);
        QVERIFY(!b->isVisible());
        // Cancel writes nothing and does not mark the ledger.
        QCOMPARE(ledger->account().NbBudget, 0);
        QVERIFY(!ledger->bmodif);
        b = openBudget(ledger);
        // The reopened window reads the ledger, where the 40 never went.
        QCOMPARE(b->ListCategories()->topLevelItem(0)->text(1), QString());
    }

    // Validating the Total row changes nothing that lasts.
    void validatingTheTotalRow()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        ledger->account().ListeBudget = QStringList{"Car\t10\t"};
        ledger->account().NbBudget = 1;
        WBudget *b = openBudget(ledger);
        // With three categories, row 3 is the Total row.
        clickRow(b, 3);
        testsupport::typeInto(b->efMensuel(), QStringLiteral("999"));
        QTest::mouseClick(b->ButBudgetModif(), Qt::LeftButton);
        // The Total cell shows the rows' sum, 10.00; the 999 typed is not kept.
        QCOMPARE(b->ListCategories()->topLevelItem(3)->text(1), QStringLiteral("10.00"));
    }

    // Mended: "Validate modif." with no row selected does nothing; an amount
    // typed with a TAB, CR or LF is stored with a space, so the line written
    // by OK keeps its three fields.
    void validationGuards()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        WBudget *b = openBudget(ledger);
        QTreeWidget *list = b->ListCategories();
        list->clearSelection();
        // With no row selected the button is disabled.
        QVERIFY(!b->ButBudgetModif()->isEnabled());
        b->efMensuel()->setText(QStringLiteral("50"));
        // The slot is called directly, past the disabled button, to show that it changes no row
        // and draws no curve.
        b->ButBudgetModif_Pressed();
        QCOMPARE(cells(list, 1), (QStringList{"", "", "", ""}));
        QCOMPARE(b->chart()->series().size(), 0);

        clickRow(b, 0);
        b->efMensuel()->setText(QStringLiteral("12\t5"));
        b->efAnnuel()->setText(QStringLiteral("3\r\n4"));
        QTest::mouseClick(b->ButBudgetModif(), Qt::LeftButton);
        // Both amounts hold a control character and are refused: two beeps, one per field.
        QCOMPARE(m_fx->sounds.beeps, 2);
        QTest::mouseClick(b->PushButton1(), Qt::LeftButton);
        const QString line = ledger->account().ListeBudget.value(0);
        // The TAB became a space and CR and LF two spaces, so the line has exactly three fields.
        QCOMPARE(line, QStringLiteral("Car\t12 5\t3  4"));
        QCOMPARE(line.count(QLatin1Char('\t')), 2);

        // An amount larger than the program takes beeps and is not stored.
        clickRow(b, 1);
        testsupport::typeInto(b->efMensuel(), QStringLiteral("12345678901234"));
        testsupport::typeInto(b->efAnnuel(), QStringLiteral("8"));
        // The count starts over, so only this validation's beeps are counted.
        m_fx->sounds.clear();
        QTest::mouseClick(b->ButBudgetModif(), Qt::LeftButton);
        QCOMPARE(m_fx->sounds.beeps, 1);
        // The 14-digit monthly amount is not taken, so its cell stays empty while the yearly 8 is
        // stored.
        QCOMPARE(list->topLevelItem(1)->text(1), QString());
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("8"));
        // The objective follows what is stored: 8 / 12 + 0.
        QCOMPARE(seriesValues(lineSeries(b).at(2)), QList<double>(13, 8.0 / 12.0));
        // Cancel, so the 8 is never written and the next opening reads the ledger again.
        b->PushButton2()->click();

        // A category may have an empty name: its row takes an amount like
        // any other.
        routines::NbCategories = 4;
        b = openBudget(ledger);
        clickRow(b, 3);
        QVERIFY(b->efCategorie()->text().isEmpty());
        QVERIFY(b->ButBudgetModif()->isEnabled());
        testsupport::typeInto(b->efMensuel(), QStringLiteral("9"));
        QTest::mouseClick(b->ButBudgetModif(), Qt::LeftButton);
        QCOMPARE(b->ListCategories()->topLevelItem(3)->text(1), QStringLiteral("9"));
        // 134.00 is 9 plus Car's "12 5", written by the earlier OK and read as 125.
        QCOMPARE(b->ListCategories()->topLevelItem(4)->text(1), QStringLiteral("134.00"));
    }

    // Mended: the objective drawn is the amount OK stores. In en_US "1,5" is
    // stored as 15, so the chart shows 15, not 1.5.
    void objectiveAsStored_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("objective");
        // In en_US "1,5" is stored as 15, and the objective follows: 15.
        QTest::newRow("en_US") << "en_US" << "1,5" << "15" << 15.0;
        // In fr_FR the comma is decimal: stored as typed, objective 1.5.
        QTest::newRow("fr_FR") << "fr_FR" << "1,5" << "1,5" << 1.5;
        // A refused "7x" stays as typed and counts as 7.
        QTest::newRow("refused") << "en_US" << "7x" << "7x" << 7.0;
    }

    void objectiveAsStored()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(double, objective);
        QLocale::setDefault(QLocale(locale));
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        WBudget *b = openBudget(ledger);
        testsupport::typeInto(b->efMensuel(), typed);
        QTest::mouseClick(b->ButBudgetModif(), Qt::LeftButton);
        QCOMPARE(b->ListCategories()->topLevelItem(0)->text(1), stored);
        QCOMPARE(seriesValues(lineSeries(b).at(2)), QList<double>(13, objective));
        QTest::mouseClick(b->PushButton1(), Qt::LeftButton);
        // The amount OK writes reads back as the objective drawn.
        QCOMPARE(storedMonthly(ledger->account().ListeBudget.value(0)), objective);
    }

    // ---- thirteen-month comparison --------------------------------------------------

    // The Total row sums every operation of the thirteen months, an empty
    // category included; its objective is the Total row's yearly / 12 +
    // monthly. Rows outside the months count nowhere; a descending ledger
    // gives the same figures.
    void totalRowOverEveryCategory_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::newRow("ascending") << false;
        QTest::newRow("descending") << true;
    }

    void totalRowOverEveryCategory()
    {
        QFETCH(bool, descending);
        // Two operations fall outside the months, one before January 2024 and one after January
        // 2025; of the rest, one has no category.
        Fenetre1 *ledger = newLedger(QStringLiteral("A"),
                                     {opRow("31/12/2023", "Car", "1,000.00", ""),
                                      opRow("01/01/2024", "Car", "10.00", ""),
                                      opRow("15/07/2024", "", "20.00", ""),
                                      opRow("31/01/2025", "House", "", "50.00"),
                                      opRow("01/02/2025", "Food", "2,000.00", "")});
        if (descending) {
            // Sorted again newest first, so the range runs backward.
            ledger->TriListOperation = -1;
            ledger->TriParDateDown();
        }
        ledger->account().ListeBudget = QStringList{"Car\t10\t120", "Food\t5\t"};
        ledger->account().NbBudget = 2;
        WBudget *b = openBudget(ledger);
        // Only a descending ledger gives a start index above the end index.
        QCOMPARE(b->indexDateDebut > b->indexDateFin, descending);
        // Row 3 is the Total row.
        clickRow(b, 3);
        QCOMPARE(b->efCategorie()->text(), total());
        // Debits 10 + 20 = 30 from January and July 2024, the one without a category included; the
        // 1,000 and 2,000 lie outside and count nowhere.
        QCOMPARE(b->TFdebit()->text(), QStringLiteral("30.00"));
        QCOMPARE(b->TFcredit()->text(), QStringLiteral("50.00"));
        const QList<QLineSeries *> series = lineSeries(b);
        // Slot 1 (January 2024) holds 10, slot 7 (July) 20, slot 13 (January 2025) minus the 50
        // credit.
        QCOMPARE(seriesValues(series.at(0)),
                 (QList<double>{10, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, -50}));
        // The Total row's amounts are 10 + 5 monthly and 120 yearly: 120 / 12 + 15 = 25.
        QCOMPARE(seriesValues(series.at(2)), QList<double>(13, 25.0));
        // Each slot's sum is held as an amount: 20.0 for 20.00.
        QCOMPARE(b->debitMois[7], 20.0);
        QCOMPARE(b->creditMois[13], 50.0);
        if (qEnvironmentVariableIsSet("QF_SHOTS") && !descending) {
            // Enlarged only for the picture, and only in the ascending case.
            b->resize(1000, 760);
            QTRY_COMPARE(b->height(), 760);
            b->grab().save(QDir::temp().filePath(QStringLiteral("budget-total.png")));
        }
    }

    // Operations deleted while the window stays open leave the stored range
    // past the ledger's last row: only the rows still there are read.
    void rowsDeletedWhileOpen()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"),
                                     {opRow("01/03/2024", "Car", "5.00", ""),
                                      opRow("01/04/2024", "Car", "7.00", ""),
                                      opRow("01/05/2024", "Car", "11.00", "")});
        WBudget *b = openBudget(ledger);
        // The stored range ends at row 3.
        QCOMPARE(b->indexDateFin, 3);
        QCOMPARE(b->TFdebit()->text(), QStringLiteral("23.00"));
        // Two of the three operations go, leaving the 5.00 one; the window's stored end 3 now lies
        // past the last row.
        ledger->account().removeOperationRows({1, 2});
        // Clicking another row and back computes the figures again.
        clickRow(b, 1);
        clickRow(b, 0);
        QCOMPARE(b->TFdebit()->text(), QStringLiteral("5.00"));
        ledger->account().clearOperations();
        // With no operation left, the Total row gives empty totals and a flat balance.
        clickRow(b, 3);
        QCOMPARE(b->TFdebit()->text(), QString());
        QCOMPARE(seriesValues(lineSeries(b).at(0)), QList<double>(13, 0.0));
    }

    // Clearing the selection empties the fields and totals, disables
    // "Validate modif." and takes the curves off, keeping the month labels.
    void clearingTheSelection()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"), {opRow("01/06/2024", "Car", "5.00", "")});
        WBudget *b = openBudget(ledger);
        QCOMPARE(b->TFdebit()->text(), QStringLiteral("5.00"));
        QTreeWidget *list = b->ListCategories();
        const QRect r = list->visualItemRect(list->topLevelItem(0));
        // A Ctrl-click on the selected row clears the single selection.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
        QVERIFY(list->selectedItems().isEmpty());
        for (QLineEdit *f : {b->efCategorie(), b->efMensuel(), b->efAnnuel(), b->TFdebit(), b->TFcredit()})
            QCOMPARE(f->text(), QString());
        QVERIFY(!b->ButBudgetModif()->isEnabled());
        QCOMPARE(b->chart()->series().size(), 0);
        // The curves go, but the month axis keeps its thirteen labels.
        QCOMPARE(b->monthAxis()->categories().size(), 13);
        clickRow(b, 0);
        // Selecting again brings back three series on the same two axes.
        QCOMPARE(b->chart()->series().size(), 3);
        QCOMPARE(b->chart()->axes().size(), 2);
    }

    // A header click never reorders the rows: the Total row stays last.
    void headerClickKeepsTheOrder()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        WBudget *b = openBudget(ledger);
        QHeaderView *header = b->ListCategories()->header();
        // The click lands inside section 0, the Category column.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
        QCOMPARE(cells(b->ListCategories(), 0), (QStringList{"Car", "House", "Food", total()}));
    }

    // ---- splitter and frame --------------------------------------------------------

    void splitterDragLimits()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        ledger->account().wBudgetMiddle = 300;
        WBudget *b = openBudget(ledger);
        // The window opens 606 high; only the splitter's place is set.
        QCOMPARE(b->height(), 606);
        QCOMPARE(b->Canvas1()->y(), 300);
        checkBelowSplitter(b);

        // Up by 50: the splitter moves from 300 to 250.
        dragSplitter(b, 4, 4 - 50);   // up by 50
        QCOMPARE(b->Canvas1()->y(), 250);
        checkBelowSplitter(b);
        // Up by 400 would pass 100, the highest the splitter goes.
        dragSplitter(b, 4, 4 - 400);
        QCOMPARE(b->Canvas1()->y(), 100);
        checkBelowSplitter(b);
        // Down by 600 stops 300 above the window's foot: 606 - 300 = 306.
        dragSplitter(b, 4, 4 + 600);
        QCOMPARE(b->Canvas1()->y(), b->height() - 300);
        checkBelowSplitter(b);
        // Dragging stores nothing in the ledger.
        QCOMPARE(ledger->account().wBudgetMiddle, 300);
        // The arrow shows until an enter event reaches the splitter; after it the vertical split
        // cursor shows.
        QCOMPARE(b->Canvas1()->cursor().shape(), Qt::ArrowCursor);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(b->Canvas1(), &enter);
        QCOMPARE(b->Canvas1()->cursor().shape(), Qt::SplitVCursor);
    }

    void resizingFollowsTheLocks()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        ledger->account().wBudgetHeight = 700;
        ledger->account().wBudgetMiddle = 380;
        WBudget *b = openBudget(ledger);
        QCOMPARE(b->Canvas1()->y(), 380);
        const QRect okBefore = b->PushButton1()->geometry();
        // The gap between the chart's bottom and the window's foot, which a resize must keep.
        const int chartBottomGap = b->height() - b->graphique()->geometry().bottom();

        // Enlarging only stretches the chart and moves the bottom and right controls.
        b->resize(b->width() + 100, 800);
        QTRY_COMPARE(b->height(), 800);
        // The top part keeps its size: splitter at 380, list 380 high.
        QCOMPARE(b->Canvas1()->y(), 380);
        QCOMPARE(b->ListCategories()->height(), 380);
        QCOMPARE(b->ListCategories()->width(), b->width() - 10);
        // The chart sits at 380 + 75 = 455 and stretches down, its gap to the foot unchanged.
        QCOMPARE(b->graphique()->y(), 455);
        QCOMPARE(b->height() - b->graphique()->geometry().bottom(), chartBottomGap);
        QCOMPARE(b->graphique()->width(), b->width() - 10);
        // OK moves right and down by exactly the growth.
        QCOMPARE(b->PushButton1()->geometry(), okBefore.translated(100, 100));
        QCOMPARE(b->ButBudgetModif()->x(), b->width() - 136);
        // Label1 stays 76 above the foot.
        QCOMPARE(b->Label1()->y(), 800 - 76);

        // Shrinking until the splitter is less than 300 from the bottom pushes it up.
        b->resize(b->width(), 620);
        QTRY_COMPARE(b->height(), 620);
        QCOMPARE(b->Canvas1()->y(), 320);
        checkBelowSplitter(b);
        QCOMPARE(b->TFdebit()->y(), 620 - 41);
    }

    void frameRestoredAndCorrected_data()
    {
        // Five numbers as stored in the account, and as they must read after opening.
        QTest::addColumn<QList<qint64>>("stored");     // left, top, width, height, middle
        QTest::addColumn<QList<qint64>>("restored");
        // Left 0 is moved to 5.
        QTest::newRow("left 0") << QList<qint64>{0, 60, 800, 650, 200}
                                << QList<qint64>{5, 60, 800, 650, 200};
        // Top 20 is moved down to 50.
        QTest::newRow("top 20") << QList<qint64>{30, 20, 800, 650, 200}
                                << QList<qint64>{30, 50, 800, 650, 200};
        // Height 500 is raised to 606.
        QTest::newRow("height 500") << QList<qint64>{30, 60, 800, 500, 200}
                                    << QList<qint64>{30, 60, 800, 606, 200};
        // A splitter at 0 goes down to 100.
        QTest::newRow("splitter 0") << QList<qint64>{30, 60, 800, 650, 0}
                                    << QList<qint64>{30, 60, 800, 650, 100};
        // At height 606 the splitter may lie at most 200 above the foot: 606 - 200 = 406.
        QTest::newRow("splitter 450 at 606") << QList<qint64>{30, 60, 800, 606, 450}
                                             << QList<qint64>{30, 60, 800, 606, 406};
        // Width 650 is raised to the minimum of 750.
        QTest::newRow("width below the minimum") << QList<qint64>{30, 60, 650, 650, 200}
                                                 << QList<qint64>{30, 60, 750, 650, 200};
    }

    void frameRestoredAndCorrected()
    {
        QFETCH(QList<qint64>, stored);
        QFETCH(QList<qint64>, restored);
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        Account &a = ledger->account();
        a.wBudgetLeft = stored[0];
        a.wBudgetTop = stored[1];
        a.wBudgetWidth = stored[2];
        a.wBudgetHeight = stored[3];
        a.wBudgetMiddle = stored[4];
        WBudget *b = openBudget(ledger);
        QVERIFY(b);
        // The corrected frame is written back to the account.
        QCOMPARE((QList<qint64>{a.wBudgetLeft, a.wBudgetTop, a.wBudgetWidth, a.wBudgetHeight,
                                a.wBudgetMiddle}),
                 restored);
        QCOMPARE(b->geometry(), QRect(int(restored[0]), int(restored[1]), int(restored[2]),
                                      int(restored[3])));
        QCOMPARE(b->Canvas1()->y(), int(restored[4]));
        checkBelowSplitter(b);
        // Correcting the frame does not mark the ledger modified.
        QVERIFY(!ledger->bmodif);
    }

    // Moving stores left, top and splitter without marking the account
    // modified; File > Close stores all five and closes the window, and the
    // next use makes a new one.
    void moveAndCloseStoreTheFrame()
    {
        Fenetre1 *ledger = newLedger(QStringLiteral("A"));
        QPointer<WBudget> b = openBudget(ledger);
        QVERIFY(b);
        // The splitter goes down 60 from where it opened.
        dragSplitter(b, 4, 4 + 60);
        const int middle = b->Canvas1()->y();
        b->move(200, 150);
        // The move may reach the ledger later, so the test waits for the stored left.
        QTRY_COMPARE(ledger->account().wBudgetLeft, qint64(b->geometry().x()));
        QCOMPARE(ledger->account().wBudgetTop, qint64(b->geometry().y()));
        QCOMPARE(ledger->account().wBudgetMiddle, qint64(middle));
        // Those stores leave the ledger unmodified.
        QVERIFY(!ledger->bmodif);

        b->resize(900, 650);
        QTRY_COMPARE(b->width(), 900);
        b->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b));
        // File > Close is dispatched with the budget window in front.
        QVERIFY(MenuBar1::instance()->Dispatch(QStringLiteral("FileFermer")));
        // The shared window is gone at once; the object itself may go later, so its QPointer is
        // waited on.
        QVERIFY(!WBudget::existing());
        QTRY_VERIFY(!b);
        // Closing stored the size and the splitter.
        QCOMPARE(ledger->account().wBudgetWidth, 900);
        QCOMPARE(ledger->account().wBudgetHeight, 650);
        QCOMPARE(ledger->account().wBudgetMiddle, qint64(middle));
        QVERIFY(!ledger->bmodif);
        WBudget *again = openBudget(ledger);
        QVERIFY(again);
        // A new window opens at the stored 900 width.
        QCOMPARE(again->width(), 900);
    }

    // One window serves every ledger: opened from a second ledger it is
    // filled again from that ledger and placed by its frame; any ledger that
    // closes closes it, storing the frame into the ledger it shows.
    void sharedBetweenLedgers()
    {
        Fenetre1 *first = newLedger(QStringLiteral("First"));
        first->account().ListeBudget = QStringList{"Car\t1\t"};
        first->account().NbBudget = 1;
        Fenetre1 *second = newLedger(QStringLiteral("Second"));
        second->account().ListeBudget = QStringList{"Food\t2\t"};
        second->account().NbBudget = 1;
        // Only the second ledger has its left and height set.
        second->account().wBudgetLeft = 120;
        second->account().wBudgetHeight = 680;
        Fenetre1 *third = newLedger(QStringLiteral("Third"));

        WBudget *b = openBudget(first);
        // Opening from another ledger returns the same window, now showing that ledger.
        QCOMPARE(openBudget(second), b);
        QCOMPARE(b->pCompte.data(), second);
        QCOMPARE(b->windowTitle(), QStringLiteral("Budget - Second"));
        // Filled from the second ledger's lines only: Food with 2 and nothing from the first.
        QCOMPARE(cells(b->ListCategories(), 1), (QStringList{"", "", "2", "2.00"}));
        QCOMPARE(b->geometry().x(), 120);
        QCOMPARE(b->height(), 680);

        // Cancel hides the window without closing it.
        b->PushButton2()->click();   // hidden: closing a ledger still closes it
        QPointer<WBudget> watch = b;
        // Set to 0, so the store made by the closing shows in the second ledger.
        second->account().wBudgetHeight = 0;
        // Closing a ledger other than the one shown still closes the window.
        third->close();
        QVERIFY(!WBudget::existing());
        QTRY_VERIFY(!watch);
        // The frame went to the ledger the window showed, the second, at 680 high.
        QCOMPARE(second->account().wBudgetHeight, 680);
        // The first ledger still reads 606, written when its opening corrected the frame.
        QCOMPARE(first->account().wBudgetHeight, 606);

        // A closing ledger with no budget window stores nothing anywhere.
        second->close();
        QVERIFY(!WBudget::existing());
    }
};

// The widgets need a full application object, hence QTEST_MAIN.
QTEST_MAIN(TestWBudget)
#include "tst_wbudget.moc"
