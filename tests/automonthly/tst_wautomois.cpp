// The monthly automatic operations window and its entry dialog, built
// offscreen on a real ledger and driven through their controls.

#include "automonthly/core/monthlylist.h"
#include "automonthly/saisieautomois.h"
#include "automonthly/wautomois.h"
#include "shell/menubar1.h"
#include "document/account.h"
#include "shell/updownarrows.h"
#include "foundations/errorwindow.h"
#include "foundations/erreurs.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "shell/dialogs.h"
#include "shell/windowhooks.h"
#include "testsupport.h"

#include <optional>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>

namespace {

using testsupport::errorShown;
using testsupport::typeInto;

// Hides the error sheet, if one was made, so that a message expected by one step is not left up
// for the next step or test.
void dismissError()
{
    if (ErreurWindow *sheet = ErreurWindow::existing())
        sheet->hide();
}

// Sends one wheel event at the widget's centre. A dy of 120 is one notch up and -120 one notch
// down. sendEvent delivers it at once, so the test can check the result on the next line.
void wheel(QWidget *w, int dy)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent ev(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &ev);
}

// The monthly rows as stored in the ledger, one column at a time. value() gives an empty string
// for a short row.
QStringList ledgerColumn(Fenetre1 *ledger, int c)
{
    QStringList out;
    for (const QStringList &row : ledger->FieldOpAutoMois())
        out << row.value(c);
    return out;
}

// The same column read from the window's list, to compare with what the ledger stores.
QStringList listColumn(WAutoMois *w, int c)
{
    QStringList out;
    for (int r = 0; r < w->model()->count(); ++r)
        out << w->model()->cell(r, c);
    return out;
}

// Three rows already in day order (05, 12, 25). Debits 800.00 + 29.99 give the 829.99 total, and
// the single credit gives 2,100.00.
const QList<QStringList> kSample{
    {" ", "05", "Transfer", "Rent", "House", "800.00", "", ""},
    {" ", "12", "Card", "Phone", "Ordinary spent", "29.99", "", ""},
    {" ", "25", "Transfer", "Salary", "Profes. operation", "", "2,100.00", ""},
};

} // namespace

class TstWAutoMois : public QObject {
    Q_OBJECT

private:
    // A guarded pointer: it becomes null if the ledger is deleted, for example when a test closes
    // it.
    QPointer<Fenetre1> ledger;
    // Made in init and reset in cleanup, so each test has a fresh fixture with its own fixed date
    // and recorded sounds.
    std::optional<testsupport::WindowFixture> m_fx;

    Account &acc() { return ledger->account(); }

    // The entry day 17 set here is the day the Add dialog proposes. The rows are assigned
    // directly, with no window involved. The ledger is shown so it can be activated and can own
    // the window.
    Fenetre1 *newLedger(const QString &title, const QList<QStringList> &rows)
    {
        auto *l = new Fenetre1;
        l->account().seedNew();
        l->account().joursaisie = QStringLiteral("17");
        l->account().moissaisie = QStringLiteral("03");
        l->account().anneesaisie = QStringLiteral("2026");
        l->account().gDateAuto = 202603;
        l->FieldOpAutoMois() = rows;
        l->setTitle(title);
        l->show();
        return l;
    }

    // The ledger's Options item, as the user chooses it.
    WAutoMois *open(Fenetre1 *l = nullptr)
    {
        // Runs the ledger's own "OpAutoMois" menu handler, the same path as choosing the menu
        // item. It then returns the one window, or null if none was made.
        Fenetre1 *which = l ? l : ledger.data();
        which->runMenuHandler(QStringLiteral("OpAutoMois"));
        return WAutoMois::existing();
    }

    void clickRow(WAutoMois *w, int row)
    {
        // Clicks the centre of the row's description cell, so the selection comes from a real
        // click and the window's selection handling runs.
        QTableView *list = w->ListOperation();
        const QRect r = list->visualRect(w->model()->index(row, 3));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

    SaisieAutoMois *pressAdd(WAutoMois *w)
    {
        QTest::mouseClick(w->Boutonsaisie(), Qt::LeftButton);
        // Add reuses a single dialog, which existing() returns.
        return SaisieAutoMois::existing();
    }

    void fill(SaisieAutoMois *d, const QString &day, const QString &description, const QString &category,
              const QString &debit, const QString &credit)
    {
        typeInto(d->FieldJour(), day);
        typeInto(d->FieldLibelle(), description);
        // An empty category clears the popup's selection (index -1). The type popup is left
        // untouched, so a new operation keeps its default type.
        d->MenuCategorie()->setCurrentIndex(category.isEmpty() ? -1
                                                               : d->MenuCategorie()->findText(category));
        typeInto(d->FieldDebit(), debit);
        typeInto(d->FieldCredit(), credit);
    }

    void pressOK(SaisieAutoMois *d) { QTest::mouseClick(d->PushButton1(), Qt::LeftButton); }

private slots:
    void init()
    {
        // Fixes today's date for the fixture. The sound names are set so that tests can check
        // which sound each action plays.
        testsupport::WindowFixture::Options options;
        options.today = QDate(2026, 3, 10);
        m_fx.emplace(options);
        routines::gSonorisation = {QStringLiteral("Glass"), QStringLiteral("Pop"), QStringLiteral("Frog"),
                                   QStringLiteral("Funk"), QStringLiteral("Ping"), QStringLiteral("Basso"),
                                   QStringLiteral("---")};
        installMonthlyAutoWindow();
        // An empty clipboard, so paste enabling starts the same in every test.
        shell::setClipboardText(QString());
        ledger = newLedger(QStringLiteral("Checking.qxv"), kSample);
    }

    // The dialog is deleted before the window, and the window is closed before it is deleted, so
    // its close handling runs first.
    void cleanup()
    {
        dismissError();
        if (SaisieAutoMois *d = SaisieAutoMois::existing())
            delete d;
        if (WAutoMois *w = WAutoMois::existing()) {
            w->close();
            delete w;
        }
        // The ledgers are first collected as guarded pointers, and each is checked before deletion
        // in case deleting one has already removed another.
        QList<QPointer<Fenetre1>> ledgers;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<Fenetre1 *>(top))
                ledgers << l;
        for (const QPointer<Fenetre1> &l : std::as_const(ledgers))
            if (l) {
                // Clearing the modified flag keeps deletion from asking whether to save.
                l->bmodif = false;
                delete l.data();
            }
        seams::setSoundSink(nullptr);
        m_fx.reset();
    }

    // ---- the window ------------------------------------------------------------

    void layout_builtWindow()
    {
        // instance() makes the window with no ledger, so the account label reads "Untitled".
        WAutoMois *w = WAutoMois::instance();
        QCOMPARE(w->windowTitle(), QStringLiteral("Montly automatic operations"));
        QCOMPARE(w->centralWidget()->size(), QSize(750, 300));
        QCOMPARE(w->centralWidget()->minimumSize(), QSize(750, 300));
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        // The list starts one pixel left of the central widget, and the totals line sits at its
        // bottom: 270 + 30 = 300.
        QCOMPARE(w->ListOperation()->geometry(), QRect(-1, 80, 750, 171));
        QCOMPARE(w->Boutonsaisie()->geometry(), QRect(8, 42, 120, 34));
        QCOMPARE(w->ButtonModif()->geometry(), QRect(135, 42, 120, 34));
        QCOMPARE(w->ButtonSup()->geometry(), QRect(260, 42, 120, 34));
        QCOMPARE(w->TotalOperation()->geometry(), QRect(0, 270, 750, 30));
        QCOMPARE(w->LabelCompte()->geometry(), QRect(82, 6, 624, 34));
        QCOMPARE(w->LabelCompte()->text(), QStringLiteral("Untitled"));

        QCOMPARE(w->Boutonsaisie()->text(), QStringLiteral("Add"));
        QCOMPARE(w->Boutonsaisie()->toolTip(), QStringLiteral("Added a window to enter new operations."));
        QCOMPARE(w->ButtonModif()->text(), QStringLiteral("Modif."));
        QCOMPARE(w->ButtonModif()->toolTip(), QStringLiteral("Let edition of selected operation"));
        QCOMPARE(w->ButtonSup()->text(), QStringLiteral("Delete"));
        QCOMPARE(w->ButtonSup()->toolTip(), QStringLiteral("Let to delete a selected operation(s)."));
        QVERIFY(w->Boutonsaisie()->isEnabled());
        // Modif. and Delete stay disabled until a row is selected.
        QVERIFY(!w->ButtonModif()->isEnabled());
        QVERIFY(!w->ButtonSup()->isEnabled());

        QStringList headings;
        for (int c = 0; c < 8; ++c)
            headings << w->model()->headerData(c, Qt::Horizontal).toString();
        // The Category heading keeps its trailing space.
        QCOMPARE(headings, (QStringList{" ", "Date", "Type", "Description", "Category ", "Debit", "Credit",
                                        "Balance"}));
        QCOMPARE(w->ListOperation()->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!w->TotalOperation()->horizontalHeader()->isVisible());
        QCOMPARE(w->TotalOperation()->verticalHeader()->defaultSectionSize(), 20);
        // With no ledger loaded the totals table has no row.
        QCOMPARE(w->TotalOperation()->model()->rowCount(), 0);
        for (QWidget *c : {static_cast<QWidget *>(w->ListOperation()), static_cast<QWidget *>(w->Boutonsaisie()),
                           static_cast<QWidget *>(w->ButtonModif()), static_cast<QWidget *>(w->ButtonSup()),
                           static_cast<QWidget *>(w->TotalOperation()), static_cast<QWidget *>(w->LabelCompte())})
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
        // Every item of the menu bar is reachable by its name.
        QVERIFY(w->FileNew() && w->aproposquillfen() && w->UntitledSeparator() && w->EditMenu());
        // Each menu item is reachable from the window, and Copy keeps "EditCopym" as its object
        // name, which the menu bar dispatches on.
        QCOMPARE(w->EditCopym()->objectName(), QStringLiteral("EditCopym"));

        // Growing keeps the edge locks; the eighth column never shows.
        w->resize(w->width() + 200, w->height() + 100);
        // After growing by 200 by 100, the list widens 750 to 950 and heightens 171 to 271. The
        // totals line moves down 270 to 370, the label widens 624 to 824, and Add does not move.
        QCOMPARE(w->ListOperation()->geometry(), QRect(-1, 80, 950, 271));
        QCOMPARE(w->TotalOperation()->geometry(), QRect(0, 370, 950, 30));
        QCOMPARE(w->LabelCompte()->geometry(), QRect(82, 6, 824, 34));
        QCOMPARE(w->Boutonsaisie()->geometry(), QRect(8, 42, 120, 34));
        QVERIFY(w->ListOperation()->isColumnHidden(7)
                || w->ListOperation()->horizontalHeader()->sectionSize(7) == 0);
        // The list and the totals line keep equal column widths, so each total stays under its
        // column.
        QCOMPARE(w->ListOperation()->horizontalHeader()->sectionSize(4),
                 w->TotalOperation()->horizontalHeader()->sectionSize(4));
    }

    void opening_loadsTheLedger()
    {
        // The stored frame is applied on opening: left and top place the window, while width and
        // height size its central widget, not the outer frame.
        acc().wAutoMoisLeft = 120;
        acc().wAutoMoisTop = 90;
        acc().wAutoMoisWidth = 800;
        acc().wAutoMoisHeight = 350;
        WAutoMois *w = open();
        QVERIFY(w);
        QCOMPARE(ledger->myWautoMois.data(), static_cast<QWidget *>(w));
        QCOMPARE(w->pWindow(), ledger.data());
        QCOMPARE(w->LabelCompte()->text(), QStringLiteral("Checking.qxv"));
        QCOMPARE(listColumn(w, 3), (QStringList{"Rent", "Phone", "Salary"}));
        QCOMPARE(w->totalCell(3), QStringLiteral("Monthly total : "));
        QCOMPARE(w->totalCell(5), QStringLiteral("829.99"));
        QCOMPARE(w->totalCell(6), QStringLiteral("2,100.00"));
        QCOMPARE(w->geometry().topLeft(), QPoint(120, 90));
        QCOMPARE(w->centralWidget()->size(), QSize(800, 350));
        // Opening and loading the rows does not mark the document modified.
        QVERIFY(!ledger->bmodif);

        // Choosing the item again from another ledger fills the same window,
        // with no row selected.
        clickRow(w, 1);
        QVERIFY(w->ButtonSup()->isEnabled());
        Fenetre1 *other = newLedger(QStringLiteral("Savings.qxv"), {});
        QCOMPARE(open(other), w);
        QCOMPARE(w->selectedRow(), -1);
        QVERIFY(!w->ButtonModif()->isEnabled());
        QVERIFY(!w->ButtonSup()->isEnabled());
        QCOMPARE(w->pWindow(), other);
        QCOMPARE(w->model()->count(), 0);
        QCOMPARE(w->totalCell(3), QStringLiteral("Monthly total : "));
        QCOMPARE(w->totalCell(5), QString());
        QCOMPARE(w->LabelCompte()->text(), QStringLiteral("Savings.qxv"));
        // The totals line keeps its one row, with its label and empty amounts, even for an empty
        // list.
        QCOMPARE(w->TotalOperation()->model()->rowCount(), 1);
        // Filling the window for another ledger leaves the first ledger's rows untouched.
        QCOMPARE(ledger->FieldOpAutoMois().size(), 3);
    }

    void picture()
    {
        WAutoMois *w = open();
        clickRow(w, 1);
        SaisieAutoMois *d = pressAdd(w);
        QVERIFY(d && d->isVisible());
        // Pictures are saved to the temporary directory only when QF_SHOTS is set, so normal runs
        // write no files.
        if (qEnvironmentVariableIsSet("QF_SHOTS")) {
            QVERIFY(w->grab().save(QDir::temp().filePath(QStringLiteral("wautomois.png"))));
            QVERIFY(d->grab().save(QDir::temp().filePath(QStringLiteral("saisieautomois.png"))));
        }
        QCOMPARE(d->size(), QSize(430, 364));

        // Loaded for modification, with a type no longer in the list.
        ledger->FieldOpAutoMois()[2][2] = QStringLiteral("Standing order");
        open();
        clickRow(w, 2);
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        QCOMPARE(d->MenuType()->placeholderText(), QStringLiteral("Standing order"));
        w->resize(w->width() + 150, w->height() + 60);
        if (qEnvironmentVariableIsSet("QF_SHOTS")) {
            QVERIFY(d->grab().save(QDir::temp().filePath(QStringLiteral("saisieautomois-modif.png"))));
            QVERIFY(w->grab().save(QDir::temp().filePath(QStringLiteral("wautomois-wide.png"))));
        }
    }

    // ---- commands ----------------------------------------------------------------

    void selection_enablesModifAndDelete()
    {
        // Under single selection, a Ctrl-click on the selected row deselects it, and both buttons
        // are disabled again.
        WAutoMois *w = open();
        clickRow(w, 0);
        QCOMPARE(w->selectedRow(), 0);
        QVERIFY(w->ButtonModif()->isEnabled());
        QVERIFY(w->ButtonSup()->isEnabled());
        QTest::mouseClick(w->ListOperation()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          w->ListOperation()->visualRect(w->model()->index(0, 3)).center());
        QCOMPARE(w->selectedRow(), -1);
        QVERIFY(!w->ButtonModif()->isEnabled());
        QVERIFY(!w->ButtonSup()->isEnabled());
    }

    void add_throughTheDialog()
    {
        WAutoMois *w = open();
        SaisieAutoMois *d = pressAdd(w);
        QVERIFY(d);
        // Add plays "Pop" when it shows the dialog.
        QCOMPARE(m_fx->sounds.sounds, QStringList{"Pop"});
        // The ledger's proposed day, no description, category or amounts.
        QCOMPARE(d->FieldJour()->text(), QStringLiteral("17"));
        QCOMPARE(d->FieldLibelle()->text(), QString());
        QCOMPARE(d->MenuCategorie()->currentIndex(), -1);
        QCOMPARE(d->MenuType()->currentText(), QStringLiteral("Auto Transf."));
        QCOMPARE(d->FieldPointage()->text(), QStringLiteral(" "));
        QCOMPARE(d->LabelCompte()->text(), QStringLiteral("Checking.qxv"));
        // -1 marks a new operation. Modify loads a row number instead (0 in the modify test).
        QCOMPARE(d->pNumOp(), qint64(-1));

        // Day "7" and debit "45.5" come back as "07" and "45.50", and the type stays the default
        // "Auto Transf.".
        fill(d, "7", "Insurance", "Car", "45.5", "");
        pressOK(d);
        QCOMPARE(errorShown(), QString());
        QVERIFY(!d->isVisible());
        // The new day 07 goes between 05 and 12. The row is selected and written into the ledger
        // at once.
        QCOMPARE(listColumn(w, 3), (QStringList{"Rent", "Insurance", "Phone", "Salary"}));
        QCOMPARE(w->model()->rowCells(1),
                 (QStringList{" ", "07", "Auto Transf.", "Insurance", "Car", "45.50", "", ""}));
        QCOMPARE(w->selectedRow(), 1);
        QCOMPARE(ledger->FieldOpAutoMois().at(1), w->model()->rowCells(1));
        // 829.99 + 45.50 = 875.49.
        QCOMPARE(w->totalCell(5), QStringLiteral("875.49"));
        QVERIFY(ledger->bmodif);
        QCOMPARE(m_fx->sounds.sounds.last(), QStringLiteral("Glass"));

        // A second Add shows the same dialog again, at the stored place.
        ledger->account().SaisieAutoMensLeft = 300;
        ledger->account().SaisieAutoMensTop = 200;
        QCOMPARE(pressAdd(w), d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->pos(), QPoint(300, 200));
        QCOMPARE(d->FieldLibelle()->text(), QString());
    }

    void add_closingTheDialogAddsNothing()
    {
        WAutoMois *w = open();
        SaisieAutoMois *d = pressAdd(w);
        // The dialog is moved before closing, so the stored position can be checked against where
        // it was.
        fill(d, "3", "Never", "Car", "1", "");
        d->move(222, 111);
        d->close();
        QCOMPARE(w->model()->count(), 3);
        QCOMPARE(ledger->FieldOpAutoMois().size(), 3);
        QVERIFY(!ledger->bmodif);
        // Closing without OK adds nothing and leaves the document unmodified, but stores the
        // dialog's position in the account.
        QCOMPARE(acc().SaisieAutoMensLeft, qint64(d->pos().x()));
        QCOMPARE(acc().SaisieAutoMensTop, qint64(d->pos().y()));
        QVERIFY(!SaisieAutoMois::existing());
    }

    void modify_movesToItsDaysPlace()
    {
        // Row 0 gets the mark "x", to show that modifying keeps the mark.
        ledger->FieldOpAutoMois()[0][0] = QStringLiteral("x");
        WAutoMois *w = open();
        clickRow(w, 0);
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        SaisieAutoMois *d = SaisieAutoMois::existing();
        QVERIFY(d && d->isVisible());
        // Modify plays "Frog" and loads every field of the row. pNumOp is the loaded row, 0.
        QCOMPARE(m_fx->sounds.sounds, QStringList{"Frog"});
        QCOMPARE(d->FieldJour()->text(), QStringLiteral("05"));
        QCOMPARE(d->FieldLibelle()->text(), QStringLiteral("Rent"));
        QCOMPARE(d->MenuCategorie()->currentText(), QStringLiteral("House"));
        QCOMPARE(d->MenuType()->currentText(), QStringLiteral("Transfer"));
        QCOMPARE(d->FieldDebit()->text(), QStringLiteral("800.00"));
        QCOMPARE(d->pNumOp(), qint64(0));

        typeInto(d->FieldJour(), QStringLiteral("28"));
        typeInto(d->FieldDebit(), QStringLiteral("850"));
        pressOK(d);
        QCOMPARE(errorShown(), QString());
        // Day 28 moves Rent to the end, and the ledger stores the new order. The total becomes
        // 850.00 + 29.99 = 879.99.
        QCOMPARE(listColumn(w, 1), (QStringList{"12", "25", "28"}));
        QCOMPARE(w->model()->rowCells(2),
                 (QStringList{"x", "28", "Transfer", "Rent", "House", "850.00", "", ""}));
        QCOMPARE(w->selectedRow(), 2);
        QCOMPARE(ledgerColumn(ledger, 3), (QStringList{"Phone", "Salary", "Rent"}));
        QCOMPARE(w->totalCell(5), QStringLiteral("879.99"));
        QVERIFY(ledger->bmodif);
    }

    // A type no longer in the list stays the operation's type.
    void modify_keepsATypeNotInTheList()
    {
        // "Direct debit" is not in the type popup.
        ledger->FieldOpAutoMois()[1][2] = QStringLiteral("Direct debit");
        WAutoMois *w = open();
        clickRow(w, 1);
        // The context menu's "modify" takes the same path as the Modif. button.
        w->ListOperation_ContextualMenuItemSelected(QStringLiteral("modify"));
        SaisieAutoMois *d = SaisieAutoMois::existing();
        // A type missing from the popup selects nothing and is shown as the placeholder. OK keeps
        // it as the operation's type.
        QCOMPARE(d->MenuType()->currentIndex(), -1);
        QCOMPARE(d->MenuType()->placeholderText(), QStringLiteral("Direct debit"));
        typeInto(d->FieldDebit(), QStringLiteral("31.00"));
        pressOK(d);
        QCOMPARE(errorShown(), QString());
        QCOMPARE(w->model()->cell(1, 2), QStringLiteral("Direct debit"));
        QCOMPARE(w->model()->cell(1, 5), QStringLiteral("31.00"));

        // Choosing a type in the popup replaces it.
        clickRow(w, 1);
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        QCOMPARE(d->MenuType()->placeholderText(), QStringLiteral("Direct debit"));
        // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice.
        // The signal is emitted by hand so the dialog takes the choice as the user's.
        d->MenuType()->setCurrentIndex(d->MenuType()->findText(QStringLiteral("Card")));
        emit d->MenuType()->activated(d->MenuType()->currentIndex());
        pressOK(d);
        QCOMPARE(w->model()->cell(1, 2), QStringLiteral("Card"));
    }

    // The dialog modifies the operation it loaded, found by identity, in
    // the ledger it loaded it from; it refuses when either is gone.
    void modify_followsTheLoadedOperation()
    {
        WAutoMois *w = open();
        clickRow(w, 1);   // Phone, 12
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        SaisieAutoMois *d = SaisieAutoMois::existing();
        // Meanwhile a row is pasted before it.
        shell::setClipboardText(QStringLiteral(" \t01\tCard\tBank fee\tCash\t2.00\t\t \tautomois\r"));
        w->Paste4Clipboard(-1);
        QCOMPARE(listColumn(w, 3), (QStringList{"Bank fee", "Rent", "Phone", "Salary"}));
        typeInto(d->FieldLibelle(), QStringLiteral("Mobile"));
        pressOK(d);
        QCOMPARE(errorShown(), QString());
        // OK edits Phone at its new row: the dialog finds its operation by identity, not by the
        // row it was loaded from.
        QCOMPARE(listColumn(w, 3), (QStringList{"Bank fee", "Rent", "Mobile", "Salary"}));

        // The item chosen again for the same, unchanged ledger keeps the
        // rows the dialog knows.
        clickRow(w, 2);
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        // Opening again for the same unchanged ledger keeps the rows' identities, so OK still
        // finds Cell phone.
        open();
        typeInto(d->FieldLibelle(), QStringLiteral("Cell phone"));
        pressOK(d);
        QCOMPARE(errorShown(), QString());
        QCOMPARE(listColumn(w, 3), (QStringList{"Bank fee", "Rent", "Cell phone", "Salary"}));

        // Loaded again, then deleted before OK.
        clickRow(w, 2);
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        // The queued answer confirms the deletion question.
        seams::queueSheetAnswer(QStringLiteral("Delete"));
        QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
        QCOMPARE(listColumn(w, 3), (QStringList{"Bank fee", "Rent", "Salary"}));
        // The flag is cleared so the next check shows the refused OK wrote nothing.
        ledger->bmodif = false;
        typeInto(d->FieldLibelle(), QStringLiteral("Ghost"));
        pressOK(d);
        QCOMPARE(errorShown(), QStringLiteral("This monthly automatic operation no longer exists: it was not modified."));
        QCOMPARE(listColumn(w, 3), (QStringList{"Bank fee", "Rent", "Salary"}));
        // After this error the dialog stays open with its text, and neither the list nor the
        // document changes.
        QVERIFY(d->isVisible());
        QVERIFY(!ledger->bmodif);
        dismissError();

        // Loaded for this ledger, then the window is filled for another.
        clickRow(w, 0);
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        // The window is filled for another ledger that holds a copy of Rent. The dialog still
        // refers to the first ledger, and OK is refused rather than writing into the new one.
        Fenetre1 *other = newLedger(QStringLiteral("Savings.qxv"), {kSample.at(0)});
        open(other);
        pressOK(d);
        QCOMPARE(errorShown(),
                 QStringLiteral("The account of this monthly automatic operation is no longer shown: nothing was written."));
        QCOMPARE(ledgerColumn(other, 3), QStringList{"Rent"});
        QVERIFY(!other->bmodif);
        dismissError();

        // A new operation started for a ledger is not written into another.
        open(ledger);
        SaisieAutoMois *add = pressAdd(w);
        fill(add, "9", "Gym", "Holidays", "30", "");
        // A new operation started for the first ledger is refused once the window shows another.
        // Neither ledger changes: the first keeps the three rows left after the deletion above.
        open(other);
        pressOK(add);
        QVERIFY(!errorShown().isEmpty());
        QCOMPARE(other->FieldOpAutoMois().size(), 1);
        QCOMPARE(ledger->FieldOpAutoMois().size(), 3);
    }

    void delete_asksThenMarksModified()
    {
        WAutoMois *w = open();
        clickRow(w, 1);
        // A Cancel answer leaves the list and the document as they were. The question itself plays
        // "Basso".
        seams::queueSheetAnswer(QStringLiteral("Cancel"));
        QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
        QCOMPARE(w->model()->count(), 3);
        QCOMPARE(m_fx->sounds.sounds, QStringList{"Basso"});
        QVERIFY(!ledger->bmodif);

        seams::queueSheetAnswer(QStringLiteral("Delete"));
        QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
        // Each question plays "Basso", and the deletion plays "Funk".
        QCOMPARE(m_fx->sounds.sounds, (QStringList{"Basso", "Basso", "Funk"}));
        QCOMPARE(listColumn(w, 3), (QStringList{"Rent", "Salary"}));
        QCOMPARE(ledgerColumn(ledger, 3), (QStringList{"Rent", "Salary"}));
        // Only Rent's 800.00 debit remains, and the selection is cleared with the deleted row.
        QCOMPARE(w->totalCell(5), QStringLiteral("800.00"));
        QVERIFY(ledger->bmodif);
        QCOMPARE(w->selectedRow(), -1);
        QVERIFY(!w->ButtonSup()->isEnabled());

        // The last rows gone, the totals are empty.
        for (int i = 0; i < 2; ++i) {
            clickRow(w, 0);
            seams::queueSheetAnswer(QStringLiteral("Delete"));
            QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
        }
        QVERIFY(ledger->FieldOpAutoMois().isEmpty());
        QCOMPARE(w->totalCell(5), QString());
        QCOMPARE(w->totalCell(6), QString());
    }

    void reorder_dateHeadingSortsAndMarksModified()
    {
        // The rows are given out of day order. Opening keeps that order and does not sort.
        ledger->FieldOpAutoMois() = {kSample.at(2), kSample.at(0), kSample.at(1)};
        WAutoMois *w = open();
        QCOMPARE(listColumn(w, 1), (QStringList{"25", "05", "12"}));
        QHeaderView *header = w->ListOperation()->horizontalHeader();
        // A heading other than the date changes nothing.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
        QCOMPARE(listColumn(w, 1), (QStringList{"25", "05", "12"}));
        QVERIFY(!ledger->bmodif);
        // A click on the Date heading sorts by day, writes the sorted rows into the ledger, and
        // marks it modified.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(listColumn(w, 1), (QStringList{"05", "12", "25"}));
        QCOMPARE(ledgerColumn(ledger, 1), (QStringList{"05", "12", "25"}));
        QVERIFY(ledger->bmodif);
    }

    // ---- context menu, menus, copy and paste --------------------------------------

    void contextMenu_itemsAndRealPopup()
    {
        WAutoMois *w = open();
        QMenu menu;
        // The menu is built for row 0, column 0. Copy is labelled "Copie".
        QVERIFY(w->ListOperation_ConstructContextualMenu(&menu, 0, 0));
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts, (QStringList{"Modify", "Delete", "-", "Copie", "Paste"}));

        // Without a selection, Modify and Delete do nothing; Copie leaves the
        // clipboard as it was.
        shell::setClipboardText(QStringLiteral("keep me"));
        // Item names are matched regardless of case. With no selection, Modify, Delete and Copie
        // return false and do nothing: no dialog, no sound, and the clipboard keeps "keep me".
        QCOMPARE(w->ListOperation_ContextualMenuItemSelected(QStringLiteral("MODIFY")), false);
        QCOMPARE(w->ListOperation_ContextualMenuItemSelected(QStringLiteral("delete")), false);
        QCOMPARE(w->ListOperation_ContextualMenuItemSelected(QStringLiteral("copie")), false);
        QVERIFY(!SaisieAutoMois::existing());
        QVERIFY(m_fx->sounds.sounds.isEmpty());
        QCOMPARE(shell::clipboardText(), QStringLiteral("keep me"));

        // The real popup: Copie chosen from the keyboard.
        clickRow(w, 0);
        bool popupSeen = false;
        // The popup runs its own event loop once opened, so this timer fires inside it. Three Down
        // keys step over Modify and Delete to Copie, skipping the separator, and Return chooses
        // it.
        QTimer::singleShot(50, this, [&popupSeen] {
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!popup)
                return;
            popupSeen = true;
            for (int i = 0; i < 3; ++i)   // Modify, Delete, Copie (the separator is skipped)
                QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QTableView *list = w->ListOperation();
        // Emitting the signal shows the real popup and returns only after it closes, so popupSeen
        // can be checked right after.
        emit list->customContextMenuRequested(list->visualRect(w->model()->index(0, 3)).center());
        QVERIFY(popupSeen);
        QCOMPARE(shell::clipboardText(),
                 QStringLiteral(" \t05\tTransfer\tRent\tHouse\t800.00\t\t \tautomois\r"));

        // Paste works without a selection, into an empty list too.
        Fenetre1 *other = newLedger(QStringLiteral("Empty.qxv"), {});
        open(other);
        QCOMPARE(w->ListOperation_ContextualMenuItemSelected(QStringLiteral("paste")), false);
        QCOMPARE(ledgerColumn(other, 3), QStringList{"Rent"});
        QCOMPARE(w->selectedRow(), 0);
        QVERIFY(other->bmodif);
    }

    void menus_enabling()
    {
        WAutoMois *w = open();
        // The window must be active for the menu bar to enable its items from it.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        MenuBar1 *bar = MenuBar1::instance();
        shell::setClipboardText(QStringLiteral("text"));
        bar->UpdateEnabling();
        QVERIFY(w->FileSave()->isEnabled());
        // While the window is in front, its own menu item is disabled. Copy and Paste stay
        // disabled with no selection, even with text on the clipboard.
        QVERIFY(!w->OpAutoMois()->isEnabled());
        QVERIFY(!w->EditCopym()->isEnabled());
        QVERIFY(!w->EditPaste()->isEnabled());
        QVERIFY(bar->item(QStringLiteral("FileFermer"))->isEnabled());

        clickRow(w, 2);
        bar->UpdateEnabling();
        // With a row selected, Copy is enabled, while Paste is enabled only when the clipboard
        // holds text.
        QVERIFY(w->EditCopym()->isEnabled());
        QVERIFY(w->EditPaste()->isEnabled());
        shell::setClipboardText(QString());
        bar->UpdateEnabling();
        QVERIFY(w->EditCopym()->isEnabled());
        QVERIFY(!w->EditPaste()->isEnabled());

        // Edit > Copy copies exactly the selected row; Paste adds a copy.
        QVERIFY(bar->Dispatch(QStringLiteral("EditCopym")));
        QCOMPARE(shell::clipboardText(),
                 QStringLiteral(" \t25\tTransfer\tSalary\tProfes. operation\t\t2,100.00\t \tautomois\r"));
        // The pasted Salary has the same day 25 and lands next to the first one, so the credit
        // total doubles to 4,200.00.
        QVERIFY(bar->Dispatch(QStringLiteral("EditPaste")));
        QCOMPARE(listColumn(w, 3), (QStringList{"Rent", "Phone", "Salary", "Salary"}));
        QCOMPARE(w->totalCell(6), QStringLiteral("4,200.00"));

        // File > Save saves the ledger shown, monthly rows included.
        QTemporaryDir dir;
        // The ledger is saved into a temporary directory, and saving clears the modified flag.
        ledger->myFile = dir.filePath(QStringLiteral("Checking.qxv"));
        QVERIFY(ledger->bmodif);
        QVERIFY(bar->Dispatch(QStringLiteral("FileSave")));
        QVERIFY(!ledger->bmodif);
        QFile saved(ledger->myFile);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // The saved bytes hold the Salary row twice, so the pasted row reached the file.
        QCOMPARE(bytes.count("Salary\tProfes. operation\t"), 2);

        // File > Close closes the window.
        QVERIFY(bar->Dispatch(QStringLiteral("FileFermer")));
        QVERIFY(!WAutoMois::existing());
    }

    void paste_linesFromEveryList()
    {
        WAutoMois *w = open();
        // Lines: general (Bread, day 17), annual (Tax, day 02, "1,100"), general with an
        // upper-case tag and no day, monthly (Gym, 30), then a line with an unknown tag. Reading
        // stops at the unknown tag, so "Nor this" is never read.
        shell::setClipboardText(
            QStringLiteral("x\t17/03/2026\tCard\tBread\tOrdinary spent\t3.20\t\t0\tgeneral\r"
                           "\xe2\x99\xaa\t02JFMAMJJASOND\tCard\tTax\tTaxes\t1,100\t\t0104\tAutoAnnee\r"
                           " \t00/00/0000\tCard\tUndated\tCash\t1.00\t\t0\tGENERAL\r"
                           " \t30\tCard\tGym\tHolidays\t25\t\t \tautomois\r"
                           " \t08\tCard\tNot this\tCash\t1.00\t\t \tnotatag\r"
                           " \t09\tCard\tNor this\tCash\t1.00\t\t \tautomois\r"));
        w->Paste4Clipboard(-1);
        // The accepted lines are placed by day among the three rows. Tax goes first, and the
        // annual "1,100" becomes "1,100.00".
        QCOMPARE(listColumn(w, 3), (QStringList{"Tax", "Rent", "Phone", "Bread", "Salary", "Gym"}));
        QCOMPARE(w->model()->rowCells(3),
                 (QStringList{" ", "17", "Card", "Bread", "Ordinary spent", "3.20", "", ""}));
        QCOMPARE(w->model()->rowCells(0),
                 (QStringList{" ", "02", "Card", "Tax", "Taxes", "1,100.00", "", ""}));
        // The selection ends on Gym at row 5.
        QCOMPARE(w->selectedRow(), 5);
        QCOMPARE(ledger->FieldOpAutoMois().size(), 6);
        // 800.00 + 29.99 + 3.20 + 1,100.00 + 25.00 = 1,958.19.
        QCOMPARE(w->totalCell(5), QStringLiteral("1,958.19"));
        QVERIFY(ledger->bmodif);
        // The undated line was left out and said so.
        QCOMPARE(errorShown(), QStringLiteral("Some pasted lines were not added: their day or their amount is not correct."));
        dismissError();

        // A refused amount is left out too; nothing else changes.
        ledger->bmodif = false;
        // A refused amount leaves no accepted line: nothing is added, and the document stays
        // unmodified, but the error is shown.
        shell::setClipboardText(QStringLiteral(" \t04\tCard\tOdd\tCash\t4,5x\t\t \tautomois\r"));
        w->Paste4Clipboard(-1);
        QCOMPARE(w->model()->count(), 6);
        QVERIFY(!ledger->bmodif);
        QVERIFY(!errorShown().isEmpty());
        dismissError();

        // Text that is no clipboard line changes nothing, silently.
        shell::setClipboardText(QStringLiteral("just some words"));
        w->Paste4Clipboard(-1);
        QCOMPARE(w->model()->count(), 6);
        QCOMPARE(errorShown(), QString());
    }

    // ---- closing ----------------------------------------------------------------------

    void closing_storesTheFrameAndClosesTheDialog()
    {
        WAutoMois *w = open();
        SaisieAutoMois *d = pressAdd(w);
        QVERIFY(d);
        // The height adds the frame's extra height to 400, so the central widget ends up exactly
        // 400 high.
        w->setGeometry(200, 150, 900, 400 + (w->height() - w->centralWidget()->height()));
        QPointer<SaisieAutoMois> dialog = d;
        w->close();
        QVERIFY(!WAutoMois::existing());
        QVERIFY(!SaisieAutoMois::existing());
        // Closing stores the frame as left, top and central widget size, without marking the
        // document modified. It also removes the entry dialog.
        QCOMPARE(acc().wAutoMoisLeft, qint64(200));
        QCOMPARE(acc().wAutoMoisTop, qint64(150));
        QCOMPARE(acc().wAutoMoisWidth, qint64(900));
        QCOMPARE(acc().wAutoMoisHeight, qint64(400));
        QVERIFY(!ledger->bmodif);
        // Runs the pending deferred deletions, so the closed window is gone before the next open
        // makes a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        WAutoMois *again = open();
        QVERIFY(again);
        // The new window is placed from the stored frame.
        QCOMPARE(again->geometry().topLeft(), QPoint(200, 150));
        QCOMPARE(again->centralWidget()->size(), QSize(900, 400));
    }

    // Closing the ledger first writes back the window it serves, so the save
    // question covers what the window holds.
    void ledgerClosing_writesBackBeforeAsking()
    {
        WAutoMois *w = open();
        w->move(333, 222);
        oLigne r;
        r.pointage = QStringLiteral(" ");
        r.jour = QStringLiteral("20");
        r.description = QStringLiteral("Unwritten");
        r.code = QStringLiteral("Cash");
        r.debit = QStringLiteral("5.00");
        // Day 20 still lands after Salary's 25, so Classement puts the row where it is told rather
        // than by its day.
        w->Classement(4, r);   // into the window's list only
        QCOMPARE(ledger->FieldOpAutoMois().size(), 3);
        QVERIFY(!ledger->bmodif);

        seams::queueSheetAnswer(QStringLiteral("Cancel"));
        ledger->close();
        // The write-back marked the document modified, so the question was
        // asked (and answered Cancel, which keeps the ledger open).
        QVERIFY(!seams::takeSheetAnswer());
        QVERIFY(ledger && ledger->isVisible());
        QVERIFY(ledger->bmodif);
        // The ledger now holds the window's four rows.
        QCOMPARE(ledgerColumn(ledger, 3), (QStringList{"Rent", "Phone", "Salary", "Unwritten"}));
        // The frame too, so that a save at this point keeps it.
        QCOMPARE(acc().wAutoMoisLeft, qint64(w->geometry().left()));
        QCOMPARE(acc().wAutoMoisWidth, qint64(w->centralWidget()->width()));

        // Not saving: the window closes with the ledger, its frame stored.
        seams::queueSheetAnswer(QStringLiteral("NoSave"));
        // Answering NoSave lets the ledger close, and the window closes with it.
        ledger->close();
        QVERIFY(!WAutoMois::existing());
    }

    // ---- the entry dialog ----------------------------------------------------------------

    void dialog_layout()
    {
        WAutoMois *w = open();
        SaisieAutoMois *d = pressAdd(w);
        // The dialog has a fixed size (minimum equals maximum) and is a tool window.
        QCOMPARE(d->windowTitle(), QStringLiteral("Seizure / Modif montly automatic operations"));
        QCOMPARE(d->minimumSize(), QSize(430, 364));
        QCOMPARE(d->maximumSize(), QSize(430, 364));
        QVERIFY(d->windowFlags() & Qt::Tool);
        // Each control's expected rectangle and object name.
        const struct { QWidget *c; QRect r; const char *name; } frames[] = {
            {d->FieldJour(), {6, 70, 27, 34}, "FieldJour"},        {d->FieldLibelle(), {12, 140, 195, 34}, "FieldLibelle"},
            {d->FieldDebit(), {83, 240, 80, 34}, "FieldDebit"},     {d->FieldCredit(), {294, 240, 80, 34}, "FieldCredit"},
            {d->FieldMois(), {70, 70, 27, 34}, "FieldMois"},       {d->FieldAnnee(), {127, 70, 48, 34}, "FieldAnnee"},
            {d->StaticText1(), {1, 34, 48, 34}, "StaticText1"},      {d->ArrowsJour(), {41, 70, 13, 34}, "ArrowsJour"},
            {d->PushButton1(), {282, 300, 118, 34}, "PushButton1"},  {d->MenuLibelle(), {12, 180, 195, 34}, "MenuLibelle"},
            {d->MenuCategorie(), {221, 140, 189, 34}, "MenuCategorie"}, {d->StaticText5(), {20, 240, 60, 34}, "StaticText5"},
            {d->StaticText6(), {223, 240, 60, 34}, "StaticText6"},   {d->FieldPointage(), {6, 300, 80, 22}, "FieldPointage"},
            {d->MenuType(), {216, 70, 186, 34}, "MenuType"},      {d->PushButton2(), {41, 105, 117, 34}, "PushButton2"},
            {d->LabelCompte(), {51, 0, 350, 34}, "LabelCompte"},
        };
        for (const auto &f : frames) {
            QCOMPARE(f.c->geometry(), f.r);
            QVERIFY(!f.c->accessibleName().isEmpty());
            // Each control is found under its name among the dialog's children.
            QCOMPARE(d->findChild<QWidget *>(QLatin1String(f.name)), f.c);
        }
        QCOMPARE(d->StaticText1()->text(), QStringLiteral("Day"));
        QCOMPARE(d->StaticText5()->text(), QStringLiteral("Debit"));
        QCOMPARE(d->StaticText6()->text(), QStringLiteral("Credit"));
        QCOMPARE(d->PushButton1()->text(), QStringLiteral("OK"));
        QCOMPARE(d->PushButton2()->text(), QStringLiteral("Today"));
        QVERIFY(d->PushButton1()->isDefault());
        QCOMPARE(d->FieldJour()->toolTip(),
                 QStringLiteral("Click on the arrows or scroll up / down to increase or decrease."));
        // Month, year and mark are hidden and take no focus, and the arrows take no focus, so Tab
        // moves only through the visible fields.
        for (QWidget *hidden : {static_cast<QWidget *>(d->FieldMois()), static_cast<QWidget *>(d->FieldAnnee()),
                                static_cast<QWidget *>(d->FieldPointage())}) {
            QVERIFY(hidden->isHidden());
            QCOMPARE(hidden->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(d->ArrowsJour()->focusPolicy(), Qt::NoFocus);
        // The popups list every category, template and type from the settings.
        QCOMPARE(d->MenuCategorie()->count(), int(routines::NbCategories));
        QCOMPARE(d->MenuLibelle()->count(), int(routines::NbLibelles));
        QCOMPARE(d->MenuType()->count(), int(routines::nbNature));
        QCOMPARE(d->MenuLibelle()->currentIndex(), -1);
        // A third character can't be typed into the day.
        d->FieldJour()->clear();
        // The day field takes at most two characters, so the third key is dropped.
        QTest::keyClicks(d->FieldJour(), QStringLiteral("123"));
        QCOMPARE(d->FieldJour()->text(), QStringLiteral("12"));
        // Asking again yields the same dialog, contents unchanged.
        QCOMPARE(SaisieAutoMois::instance(), d);
        QCOMPARE(d->FieldJour()->text(), QStringLiteral("12"));
    }

    void eventsAnswered_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("answered");
        // Event names are matched regardless of case, with "_" or "." before the event, and with
        // or without the "Event_" prefix. The dialog has no menu bar, and neither the totals line
        // nor the type popup handles events.
        QTest::newRow("window opening") << false << "Event_Opening" << true;
        QTest::newRow("window closing, bare") << false << "closing" << true;
        QTest::newRow("window menu bar") << false << "MenuBarSelected" << true;
        QTest::newRow("list selection") << false << "ListOperation_SelectionChanged" << true;
        QTest::newRow("list context menu, dotted") << false << "ListOperation.ConstructContextualMenu" << true;
        QTest::newRow("delete button") << false << "ButtonSup_Pressed" << true;
        QTest::newRow("total line answers nothing") << false << "TotalOperation_SelectionChanged" << false;
        QTest::newRow("window: no key handler") << false << "KeyDown" << false;
        QTest::newRow("dialog OK") << true << "PushButton1_Pressed" << true;
        QTest::newRow("dialog arrows, dotted") << true << "ArrowsJour.UpPressed" << true;
        QTest::newRow("dialog day wheel") << true << "FieldJour_MouseWheel" << true;
        QTest::newRow("dialog template") << true << "menulibelle_selectionchanged" << true;
        QTest::newRow("dialog closing, bare") << true << "Closing" << true;
        QTest::newRow("dialog: type popup answers nothing") << true << "MenuType_SelectionChanged" << false;
        QTest::newRow("dialog: no menu bar") << true << "Event_MenuBarSelected" << false;
    }
    void eventsAnswered()
    {
        QFETCH(bool, dialog);
        QFETCH(QString, event);
        QFETCH(bool, answered);
        QCOMPARE(dialog ? SaisieAutoMois::IsEventImplemented(event) : WAutoMois::IsEventImplemented(event),
                 answered);
    }

    void dialog_validation_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("row");   // cells 0..6 stored

        // The seven stored cells of a new row, with the default type "Auto Transf.".
        auto row = [](const QString &day, const QString &desc, const QString &cat, const QString &d,
                      const QString &c) { return QStringList{" ", day, "Auto Transf.", desc, cat, d, c}; };
        // Days outside 1..31, empty or not numbers are refused. 31 is accepted whatever the month.
        QTest::newRow("day 0") << "0" << "Rent" << "House" << "1" << "" << "Incorrect day" << QStringList{};
        QTest::newRow("day empty") << "" << "Rent" << "House" << "1" << "" << "Incorrect day" << QStringList{};
        QTest::newRow("day 32") << "32" << "Rent" << "House" << "1" << "" << "Incorrect day" << QStringList{};
        QTest::newRow("day not a number") << "ab" << "Rent" << "House" << "1" << "" << "Incorrect day"
                                          << QStringList{};
        QTest::newRow("day 31 whatever the month") << "31" << "Rent" << "House" << "1" << ""
                                                   << "" << row("31", "Rent", "House", "1.00", "");
        QTest::newRow("day 7 as 07") << "7" << "Rent" << "House" << "" << "2" << ""
                                     << row("07", "Rent", "House", "", "2.00");
        // Only an empty description is refused, so a single blank passes.
        QTest::newRow("no description") << "7" << "" << "House" << "1" << "" << "The wording is empty"
                                        << QStringList{};
        QTest::newRow("blank description passes") << "7" << " " << "House" << "1" << "" << ""
                                                  << row("07", " ", "House", "1.00", "");
        QTest::newRow("no category") << "7" << "Rent" << "" << "1" << "" << "Select one category"
                                     << QStringList{};
        QTest::newRow("no amount") << "7" << "Rent" << "House" << "" << "" << "Debit and credit are empty"
                                   << QStringList{};
        // A blank or zero debit passes and is stored empty. Both amounts empty is refused.
        QTest::newRow("a blank debit passes") << "7" << "Rent" << "House" << " " << "" << ""
                                              << row("07", "Rent", "House", "", "");
        QTest::newRow("a zero debit passes") << "7" << "Rent" << "House" << "0" << "" << ""
                                             << row("07", "Rent", "House", "", "");
        QTest::newRow("debit refused") << "7" << "Rent" << "House" << "12a" << "oops" << "Incorrect numeric value."
                                       << QStringList{};
        QTest::newRow("credit refused") << "7" << "Rent" << "House" << "" << "1.2.3"
                                        << "Incorrect numeric value." << QStringList{};
        // A 14-digit debit is refused as too large.
        QTest::newRow("debit too large") << "7" << "Rent" << "House" << "12345678901234" << ""
                                         << "Incorrect numeric value." << QStringList{};
        // "1,234.5" is stored as "1,234.50" and "+3" as "3.00". A negative debit keeps its sign.
        QTest::newRow("amounts cleaned") << "7" << "Rent" << "House" << "1,234.5" << "+3" << ""
                                         << row("07", "Rent", "House", "1,234.50", "3.00");
        QTest::newRow("negative debit") << "7" << "Rent" << "House" << "-5" << "" << ""
                                        << row("07", "Rent", "House", "-5.00", "");
        // The day is checked before the other fields, so only the day error is reported.
        QTest::newRow("day first, then the rest") << "40" << "" << "" << "" << "" << "Incorrect day"
                                                  << QStringList{};
    }

    void dialog_validation()
    {
        QFETCH(QString, day);
        QFETCH(QString, description);
        QFETCH(QString, category);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, error);
        QFETCH(QStringList, row);

        // The ledger starts empty, so an accepted operation is always row 0.
        ledger->FieldOpAutoMois().clear();
        WAutoMois *w = open();
        SaisieAutoMois *d = pressAdd(w);
        fill(d, day, description, category, debit, credit);
        // The sounds are cleared after Add's sound, so only OK's sound is checked.
        m_fx->sounds.clear();
        pressOK(d);
        QCOMPARE(errorShown(), error);
        if (!error.isEmpty()) {
            // On refusal the dialog stays open, nothing is stored, "Basso" plays, and the debit
            // keeps what was typed.
            QVERIFY(d->isVisible());
            QCOMPARE(w->model()->count(), 0);
            QVERIFY(ledger->FieldOpAutoMois().isEmpty());
            QVERIFY(!ledger->bmodif);
            QCOMPARE(m_fx->sounds.sounds, QStringList{"Basso"});
            QCOMPARE(d->FieldDebit()->text(), debit);   // as typed
            return;
        }
        QVERIFY(!d->isVisible());
        QCOMPARE(w->model()->count(), 1);
        QCOMPARE(w->model()->rowCells(0).mid(0, 7), row);
        QCOMPARE(ledger->FieldOpAutoMois().value(0).mid(0, 7), row);
        QVERIFY(ledger->bmodif);
        // After OK the day field shows the stored day, so "7" reads "07".
        QCOMPARE(d->FieldJour()->text(), row.at(1));
    }

    void dialog_returnPressesOK()
    {
        WAutoMois *w = open();
        SaisieAutoMois *d = pressAdd(w);
        fill(d, "3", "Water", "House", "20", "");
        // Escape does not close the dialog. Return presses OK, the default button.
        QTest::keyClick(d->FieldCredit(), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QTest::keyClick(d->FieldCredit(), Qt::Key_Return);
        QCOMPARE(errorShown(), QString());
        QVERIFY(!d->isVisible());
        QCOMPARE(w->model()->cell(0, 3), QStringLiteral("Water"));
    }

    // A TAB, CR or LF that reaches a field is kept as a space.
    void dialog_lineBreaksBecomeSpaces()
    {
        WAutoMois *w = open();
        SaisieAutoMois *d = pressAdd(w);
        fill(d, "3", "", "House", "", "");
        // TAB, CR and LF each become one blank, so "\r\n" gives two spaces. A tab left in the
        // stored row would split the tab-separated clipboard line into extra fields.
        d->FieldLibelle()->insert(QStringLiteral("Water\tand\r\npower"));
        QCOMPARE(d->FieldLibelle()->text(), QStringLiteral("Water and  power"));
        // "20\t" becomes "20 ", which is still read as the amount 20.
        d->FieldDebit()->insert(QStringLiteral("20\t"));
        pressOK(d);
        QCOMPARE(errorShown(), QString());
        QCOMPARE(w->model()->cell(0, 3), QStringLiteral("Water and  power"));
        QCOMPARE(w->model()->cell(0, 5), QStringLiteral("20.00"));
        QVERIFY(!ledger->FieldOpAutoMois().at(0).at(3).contains(QLatin1Char('\t')));
    }

    void dialog_dayStepping_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("control");   // up, down, wheelUp, wheelDown, arrowWheel
        QTest::addColumn<QString>("result");
        // Stepping wraps from 31 to 1 and from 1 to 31. An empty or non-numeric day steps to 1
        // going up and to 31 going down. A stepped day has no leading zero, so "07" goes up to
        // "8".
        QTest::newRow("31 up") << "31" << "up" << "1";
        QTest::newRow("1 down") << "1" << "down" << "31";
        QTest::newRow("empty up") << "" << "up" << "1";
        QTest::newRow("empty down") << "" << "down" << "31";
        QTest::newRow("07 up") << "07" << "up" << "8";
        QTest::newRow("5 wheel up") << "5" << "wheelUp" << "6";
        QTest::newRow("5 wheel down") << "5" << "wheelDown" << "4";
        QTest::newRow("5 wheel over the arrows") << "5" << "arrowWheel" << "6";
        QTest::newRow("text down") << "ab" << "down" << "31";
    }

    void dialog_dayStepping()
    {
        QFETCH(QString, start);
        QFETCH(QString, control);
        QFETCH(QString, result);
        WAutoMois *w = open();
        SaisieAutoMois *d = pressAdd(w);
        d->FieldJour()->setText(start);
        UpDownArrows *a = d->ArrowsJour();
        // Up is a click 4 pixels from the arrows' top, and down a click 4 pixels from their
        // bottom. The wheel steps the day when turned over the field or over the arrows.
        if (control == "up")
            QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, QPoint(a->width() / 2, 4));
        else if (control == "down")
            QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, QPoint(a->width() / 2, a->height() - 4));
        else if (control == "wheelUp")
            wheel(d->FieldJour(), 120);
        else if (control == "wheelDown")
            wheel(d->FieldJour(), -120);
        else
            wheel(a, 120);
        QCOMPARE(d->FieldJour()->text(), result);
    }

    void dialog_todayAndTemplates()
    {
        WAutoMois *w = open();
        SaisieAutoMois *d = pressAdd(w);
        // Today fills day 5, month 4 and year 2026, without leading zeros, into the field and the
        // two hidden fields.
        seams::setToday(QDate(2026, 4, 5));
        QTest::mouseClick(d->PushButton2(), Qt::LeftButton);
        QCOMPARE(d->FieldJour()->text(), QStringLiteral("5"));
        QCOMPARE(d->FieldMois()->text(), QStringLiteral("4"));
        QCOMPARE(d->FieldAnnee()->text(), QStringLiteral("2026"));

        // "Gasoline": category CAR selects Car; type Card.
        d->MenuLibelle()->setCurrentIndex(d->MenuLibelle()->findText(QStringLiteral("Gasoline")));
        QCOMPARE(d->FieldLibelle()->text(), QStringLiteral("Gasoline"));
        QCOMPARE(d->MenuCategorie()->currentText(), QStringLiteral("Car"));
        QCOMPARE(d->MenuType()->currentText(), QStringLiteral("Card"));
        // "Personnel cash": 60 into the empty debit, the credit stays empty.
        d->MenuLibelle()->setCurrentIndex(d->MenuLibelle()->findText(QStringLiteral("Personnel cash")));
        QCOMPARE(d->FieldDebit()->text(), QStringLiteral("60.00"));
        QCOMPARE(d->FieldCredit()->text(), QString());
        // A typed amount is never replaced.
        typeInto(d->FieldDebit(), QStringLiteral("75"));
        d->MenuLibelle()->setCurrentIndex(d->MenuLibelle()->findText(QStringLiteral("Supermarket")));
        d->MenuLibelle()->setCurrentIndex(d->MenuLibelle()->findText(QStringLiteral("Personnel cash")));
        QCOMPARE(d->FieldDebit()->text(), QStringLiteral("75"));
        // "Telephone": its type is not in the list, none is selected, and
        // OK still takes the operation.
        d->MenuLibelle()->setCurrentIndex(d->MenuLibelle()->findText(QStringLiteral("Telephone")));
        QCOMPARE(d->MenuType()->currentIndex(), -1);
        pressOK(d);
        QCOMPARE(errorShown(), QString());
        // Day 5 from Today is stored as "05", and the typed 75 as "75.00".
        QCOMPARE(w->model()->rowCells(0).mid(0, 7),
                 (QStringList{" ", "05", "", "Telephone", "Ordinary spent", "75.00", ""}));
    }

    // The templates changed by the preferences while the dialog exists.
    void dialog_templatesChangedWhileOpen()
    {
        WAutoMois *w = open();
        SaisieAutoMois *d = pressAdd(w);
        const int gasoline = d->MenuLibelle()->findText(QStringLiteral("Gasoline"));
        const int restaurant = d->MenuLibelle()->findText(QStringLiteral("Restaurant"));
        // Gasoline moves to the front; Restaurant is removed.
        const QString entry = routines::ListeLibelles.takeAt(gasoline);
        routines::ListeLibelles.prepend(entry);
        routines::ListeLibelles.removeAt(routines::ListeLibelles.indexOf(
            QRegularExpression(QStringLiteral("^Restaurant\t.*"))));
        routines::NbLibelles = routines::ListeLibelles.size();

        // The popup's old position of Gasoline still fills Gasoline and Car, even though Gasoline
        // is now first in the list. Restaurant, gone from the list, fills nothing.
        d->MenuLibelle()->setCurrentIndex(gasoline);
        QCOMPARE(d->FieldLibelle()->text(), QStringLiteral("Gasoline"));
        QCOMPARE(d->MenuCategorie()->currentText(), QStringLiteral("Car"));
        d->FieldLibelle()->clear();
        d->MenuLibelle()->setCurrentIndex(restaurant);
        QCOMPARE(d->FieldLibelle()->text(), QString());
    }

    // ---- the road of an operation -------------------------------------------------------

    // Added, modified, copied and pasted in the window, then posted by the
    // ledger as operations of a month.
    void journey_addModifyCopyPasteAndPost()
    {
        ledger->FieldOpAutoMois().clear();
        MenuBar1 *bar = MenuBar1::instance();
        // The ledger must be active for the menu bar to enable its item and dispatch to it.
        ledger->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ledger));
        bar->UpdateEnabling();
        QVERIFY(ledger->OpAutoMois()->isEnabled());
        QVERIFY(bar->Dispatch(QStringLiteral("OpAutoMois")));
        WAutoMois *w = WAutoMois::existing();
        QVERIFY(w);
        QCOMPARE(w->pWindow(), ledger.data());
        SaisieAutoMois *d = pressAdd(w);
        // Day 31 goes after day 1, so Salary comes first.
        fill(d, "31", "Rent", "House", "800", "");
        pressOK(d);
        pressAdd(w);
        fill(d, "1", "Salary", "Profes. operation", "", "2100");
        pressOK(d);
        QCOMPARE(listColumn(w, 3), (QStringList{"Salary", "Rent"}));

        // Row 1 is Rent. Its debit becomes 825.00.
        clickRow(w, 1);
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        typeInto(d->FieldDebit(), QStringLiteral("825"));
        pressOK(d);
        QCOMPARE(w->model()->cell(1, 5), QStringLiteral("825.00"));

        // Copy and Paste go to the active window, so the monthly window is activated first.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        clickRow(w, 0);
        QVERIFY(bar->Dispatch(QStringLiteral("EditCopym")));
        QVERIFY(bar->Dispatch(QStringLiteral("EditPaste")));
        QCOMPARE(listColumn(w, 3), (QStringList{"Salary", "Salary", "Rent"}));

        const int before = acc().count();
        // Posting for February 2026 adds one operation per monthly row, three in all.
        ledger->EcritOpAutoMois(QStringLiteral("02"), QStringLiteral("2026"));
        QCOMPARE(acc().count(), before + 3);
        QStringList posted;
        for (int r = 0; r < acc().count(); ++r)
            posted << acc().cell(r, 1) + " " + acc().cell(r, 3);
        // Rent's day 31 is posted on 28 February, the month's last day, and both Salary rows are
        // posted on the 1st.
        QVERIFY(posted.contains(QStringLiteral("28/02/2026 Rent")));
        QCOMPARE(posted.count(QStringLiteral("01/02/2026 Salary")), 2);
    }
};

// The window and dialog are widgets, so the tests need a full GUI application.
QTEST_MAIN(TstWAutoMois)
#include "tst_wautomois.moc"
