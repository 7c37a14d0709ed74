// The annual automatic operations window and its dialog, built offscreen and
// driven through their controls: opening from a ledger, adding, modifying,
// deleting, copying and pasting operations, the recapitulation, the menus,
// closing, and the dialog's loading, day stepping and validation.

#include "shell/menubar1.h"
#include "autoannual/core/annualmodel.h"
#include "autoannual/core/annualrows.h"
#include "autoannual/core/mautoannee.h"
#include "autoannual/saisieautoannee.h"
#include "autoannual/wautoannee.h"
#include "automonthly/core/mautomois.h"
#include "document/account.h"
#include "shell/updownarrows.h"
#include "foundations/errorwindow.h"
#include "foundations/erreurs.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"
#include "shell/dialogs.h"
#include "shell/windowhooks.h"
#include "testsupport.h"

#include <optional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The mark a row carries in its first column when it plays a beep: Get ticks cbBeep for it, and an
// accepted OK with the box ticked writes it back into the row.
const QString kBeep = QString(QChar(0x266A));

// A stored annual row as the window writes it.
QStringList storedRow(const QString &day, const QString &codes, const QString &description,
                      const QString &debit, const QString &credit = QString(),
                      const QString &mark = QString())
{
    // Fills an oLigne with the given day, month codes and amounts, always with nature "Transfer"
    // and code "Taxes", and renders it with autoannual::renderRow. The ledger's list then starts
    // with exactly what the window would store. For example, day "20" with codes "0406" shows as
    // "20 ...A.J......" in column 1.
    oLigne r;
    r.pointage = mark;
    r.jour = day;
    r.mois = codes;
    r.nature = QStringLiteral("Transfer");
    r.description = description;
    r.code = QStringLiteral("Taxes");
    r.debit = debit;
    r.credit = credit;
    return autoannual::renderRow(r);
}

// Reads one column of the model top to bottom through count() and cell(). The tests use column 3
// for descriptions, column 1 for the day-and-months render and column 8 for the raw month codes.
QStringList column(const AnnualModel *model, int col)
{
    QStringList out;
    for (int r = 0; r < model->count(); ++r)
        out << model->cell(r, col);
    return out;
}

// Reads one row of the recapitulation table, giving an empty string where no item was ever set, so
// untouched months compare equal to "". Column 0 holds the row's label, columns 1 to 12 the months
// and column 13 the year's total.
QStringList recapRow(QTableWidget *total, int row)
{
    QStringList out;
    for (int c = 0; c < total->columnCount(); ++c)
        out << (total->item(row, c) ? total->item(row, c)->text() : QString());
    return out;
}

// Runs the pending deleteLater calls, so that existing() and QPointer checks made afterwards see
// closed windows and dialogs as destroyed.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test builds its own ledgers through makeLedger, and cleanup tears them down together with
// any window, dialog or error sheet left open. Tests reach the window through the ledger's menu
// action, as a user would.
class TestWAutoAnnee : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ledgerItemOpensTheWindow();
    void emptyAccountAndRebinding();
    void layoutAndMinimumSize();
    void newUserJourney();
    void modifyKeepsPlaceAndRecap();
    void deleteAsksAndMarksModified();
    void pasteAddsAndMarksModified();
    void pasteRefusesLinesItCannotKeep();
    void dragReorderWritesBackAndMarksModified();
    void contextMenuWithoutSelection();
    void contextMenuDispatch();
    void menuEnabling();
    void closeStoresFrameAndClosesDialog();
    void closingLedgerWritesBackBeforeSaving();
    void closingAnotherLedgerClosesTheWindow();
    void dialogModifiesTheLoadedOperationByIdentity();
    void dialogRefusesWhenOperationOrAccountIsGone();

    void dialogLayout();
    void dialogLoading_data();
    void dialogLoading();
    void dialogSelections();
    void dayStepping_data();
    void dayStepping();
    void dayWheelAndToday();
    void validation_data();
    void validation();
    void validationAcceptsAndBuildsRecord();
    void tabsAndLineFeedsStoredAsBlanks();
    void templates();
    void templatesChangedWhileOpen();
    void dialogClosingStoresPosition();
    void eventsAnswered_data();
    void eventsAnswered();

private:
    Fenetre1 *makeLedger(const QString &title, const QList<QStringList> &rows = {});
    WAutoAnnee *open(Fenetre1 *ledger);
    SaisieAutoAnnee *pressAdd(WAutoAnnee *w);
    void grab(QWidget *w, const QString &name);

    std::optional<testsupport::WindowFixture> m_fx;
    QList<QPointer<Fenetre1>> m_ledgers;
};

void TestWAutoAnnee::initTestCase()
{
    // With the US locale, amounts render with a comma between thousands and a point before the
    // cents, such as "1,234.50". The typed-amount checks later in this file rely on it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The shared menu bar is made once for the whole run; menuEnabling reads and toggles its items
    // by name.
    MenuBar1::instance();
}

void TestWAutoAnnee::init()
{
    testsupport::WindowFixture::Options options;
    // Today is 15 March 2024, which is the same date makeLedger gives as the ledger's entry date;
    // dayWheelAndToday moves it for its own check.
    options.today = QDate(2024, 3, 15);
    m_fx.emplace(options);
    // The sound slots the tests assert by name: Add plays slot 1 "Hero", an accepted OK slot 0
    // "Glass", Modif slot 2 "Morse", a confirmed delete slot 5 "Basso" then slot 3 "Purr", and a
    // refused OK slot 5.
    routines::gSonorisation = QStringList{"Glass", "Hero", "Morse", "Purr", "Pop", "Basso", "---"};
    // Registers the opener for WindowKind::AnnualAuto; ledgerItemOpensTheWindow shows that the
    // ledger's OpAutoAnnee item is offered only while an opener is set.
    installAnnualAutoWindow();
    // The clipboard starts empty, so menuEnabling's Paste item and the copy checks do not see text
    // from an earlier test.
    shell::setClipboardText(QString());
}

void TestWAutoAnnee::cleanup()
{
    // A sheet left shown by a test that expected a refusal is hidden before the next test runs.
    if (ErreurWindow *sheet = ErreurWindow::existing())
        sheet->hide();
    // The dialog is closed before the window that owns its operation, and both are closed before
    // their ledgers go.
    if (SaisieAutoAnnee *d = SaisieAutoAnnee::existing())
        d->close();
    if (WAutoAnnee *w = WAutoAnnee::existing())
        w->close();
    // The first flush destroys the window and dialog while the ledgers they point at still exist;
    // the second flush handles anything that deleting the ledgers queued.
    flushDeletes();
    ledgertest::deleteLedgers(m_ledgers);
    flushDeletes();
    // Undoes the registration made in init, so no test inherits another test's opener.
    shell::setWindowOpener(shell::WindowKind::AnnualAuto, {});
    // Answers queued for a sheet or file prompt that never appeared would otherwise be consumed by
    // the next test.
    seams::clearQueuedAnswers();
    // The fixture goes last, after every widget built under it is gone.
    m_fx.reset();
}

// Builds a shown ledger whose account holds the given stored annual rows. Its entry date is
// 15/03/2024 and its opening balance is 100.00, and it is recorded for cleanup.
Fenetre1 *TestWAutoAnnee::makeLedger(const QString &title, const QList<QStringList> &rows)
{
    auto *ledger = new Fenetre1;
    ledger->setTitle(title);
    Account &a = ledger->account();
    // The ledger's copy of the annual list: the window loads from it on opening and writes back to
    // it on every change.
    a.FieldOpAutoAnnee = rows;
    // The entry day and month are what Add proposes. newUserJourney sees "15" in the day field,
    // and validation sees the March box ticked.
    a.joursaisie = QStringLiteral("15");
    a.moissaisie = QStringLiteral("03");
    a.anneesaisie = QStringLiteral("2024");
    a.FieldSoldeInit = QStringLiteral("100.00");
    ledgertest::settleAndShow(ledger);
    // Held through QPointer, so a ledger that a test closes and destroys reads as null instead of
    // dangling when cleanup runs.
    m_ledgers << ledger;
    return ledger;
}

// Goes through the ledger's menu action and returns the single window; a second call on the same
// or another ledger returns the same window.
WAutoAnnee *TestWAutoAnnee::open(Fenetre1 *ledger)
{
    ledger->_OpAutoAnnee_Action();
    return WAutoAnnee::existing();
}

// Clicks the window's Add button and returns the dialog, which is a single instance reused on
// every Add.
SaisieAutoAnnee *TestWAutoAnnee::pressAdd(WAutoAnnee *w)
{
    QTest::mouseClick(w->Boutonsaisie(), Qt::LeftButton);
    return SaisieAutoAnnee::existing();
}

// Saves a picture of the widget only when QF_GRAB_DIR is set; otherwise it does nothing, so the
// tests never depend on it.
void TestWAutoAnnee::grab(QWidget *w, const QString &name)
{
    const QByteArray dir = qgetenv("QF_GRAB_DIR");
    if (dir.isEmpty())
        return;
    w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// ---- the window ------------------------------------------------------------

void TestWAutoAnnee::ledgerItemOpensTheWindow()
{
    // Two rows: a January debit, and a credit due in April and June that carries the beep mark.
    Fenetre1 *ledger = makeLedger(QStringLiteral("Home.qxv"),
                                  {storedRow("05", "01", "Insurance", "100.00"),
                                   storedRow("20", "0406", "Tax", "", "50.00", kBeep)});
    // Left and top place the window's frame, while width and height size its central widget, as
    // the two geometry checks below show.
    ledger->account().wAutoAnneeLeft = 120;
    ledger->account().wAutoAnneeTop = 90;
    ledger->account().wAutoAnneeWidth = 800;
    ledger->account().wAutoAnneeHeight = 400;

    // The ledger's item follows the registered opener: removing the opener disables the item, and
    // it is reinstalled before the window is opened.
    QVERIFY(Fenetre1::windowItemAvailable(QStringLiteral("OpAutoAnnee")));
    shell::setWindowOpener(shell::WindowKind::AnnualAuto, {});
    QVERIFY(!Fenetre1::windowItemAvailable(QStringLiteral("OpAutoAnnee")));
    installAnnualAutoWindow();

    WAutoAnnee *w = open(ledger);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Yearly automatic operations"));
    QCOMPARE(w->pWindow(), ledger);
    QCOMPARE(ledger->myWautoAnnee.data(), static_cast<QWidget *>(w));
    QCOMPARE(w->LabelCompte()->text(), QStringLiteral("Home.qxv"));
    QCOMPARE(column(w->model(), 3), QStringList({"Insurance", "Tax"}));
    // The month render puts one character per month after the day, a letter where the month is
    // ticked and a dot otherwise. So codes "0406" give "...A.J......".
    QCOMPARE(column(w->model(), 1), QStringList({"05 J...........", "20 ...A.J......"}));
    // After a load the last row is selected (row 1 of two), which is why Modif and Sup start
    // enabled.
    QCOMPARE(w->selectedRow(), 1);
    QVERIFY(w->ButtonModif()->isEnabled());
    QVERIFY(w->ButtonSup()->isEnabled());
    // The recapitulation holds one Debit row and one Credit row whenever the list has operations.
    QCOMPARE(w->TotalOperation()->rowCount(), 2);
    QCOMPARE(w->geometry().topLeft(), QPoint(120, 90));
    QCOMPARE(w->centralWidget()->size(), QSize(800, 400));
    // Opening the window marks nothing modified.
    QVERIFY(!ledger->bmodif);

    // Choosing the item again reloads the ledger's rows into the same window.
    ledger->account().FieldOpAutoAnnee.removeFirst();
    // The window is a single instance, so choosing the item again returns the same pointer.
    QCOMPARE(open(ledger), w);
    QCOMPARE(column(w->model(), 3), QStringList({"Tax"}));
}

void TestWAutoAnnee::emptyAccountAndRebinding()
{
    // The second ledger has no rows but has a stored position of its own.
    Fenetre1 *first = makeLedger(QStringLiteral("First.qxv"), {storedRow("05", "01", "Insurance", "100.00")});
    Fenetre1 *second = makeLedger(QStringLiteral("Second.qxv"));
    second->account().wAutoAnneeLeft = 300;
    second->account().wAutoAnneeTop = 200;
    WAutoAnnee *w = open(first);
    QCOMPARE(w->model()->count(), 1);

    // A dialog open for the first account is hidden when the second takes
    // the window over.
    QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
    // Modif works on the first ledger's last row, which is selected on opening.
    SaisieAutoAnnee *dialog = SaisieAutoAnnee::existing();
    QVERIFY(dialog && dialog->isVisible());

    QCOMPARE(open(second), w);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(w->pWindow(), second);
    QCOMPARE(w->LabelCompte()->text(), QStringLiteral("Second.qxv"));
    QCOMPARE(w->model()->count(), 0);
    QCOMPARE(w->TotalOperation()->rowCount(), 0);
    // With an empty list nothing can be selected, so Modif and Sup are disabled while Add stays
    // enabled.
    QCOMPARE(w->selectedRow(), -1);
    QVERIFY(!w->ButtonModif()->isEnabled());
    QVERIFY(!w->ButtonSup()->isEnabled());
    QVERIFY(w->Boutonsaisie()->isEnabled());
    // The position now comes from the second ledger's stored frame.
    QCOMPARE(w->geometry().topLeft(), QPoint(300, 200));
    // Nothing was written to the first account on the way.
    QCOMPARE(first->account().FieldOpAutoAnnee.size(), 1);
    // Both ledgers still point at the window; closingAnotherLedgerClosesTheWindow depends on the
    // first ledger's pointer staying set.
    QCOMPARE(second->myWautoAnnee.data(), static_cast<QWidget *>(w));
    QCOMPARE(first->myWautoAnnee.data(), static_cast<QWidget *>(w));
}

void TestWAutoAnnee::layoutAndMinimumSize()
{
    // One row over four months with a grouped amount, one credit-only row, and one row with both a
    // debit and a credit.
    Fenetre1 *ledger = makeLedger(QStringLiteral("Layout.qxv"),
                                  {storedRow("05", "01040710", "Insurance", "1,234.50", "", kBeep),
                                   storedRow("20", "0406", "Salary bonus", "", "50.00"),
                                   storedRow("31", "12", "Gift", "20.00", "5.00")});
    WAutoAnnee *w = open(ledger);
    w->resize(750, 300);
    // The central widget's minimum is 750×300, the size just asked for.
    QCOMPARE(w->centralWidget()->minimumSize(), QSize(750, 300));
    // Fixed pixel rectangles pin the layout: the three buttons share y = 40 and height 34, with
    // the account label above them.
    QCOMPARE(w->Boutonsaisie()->geometry(), QRect(9, 40, 101, 34));
    QCOMPARE(w->ButtonModif()->geometry(), QRect(128, 40, 71, 34));
    QCOMPARE(w->ButtonSup()->geometry(), QRect(211, 40, 88, 34));
    QCOMPARE(w->LabelCompte()->geometry(), QRect(76, 6, 624, 34));
    // The list starts at y = 80 and is 157 high, so it ends at 237, which is exactly where the
    // recapitulation, 65 high, begins.
    QCOMPARE(w->ListOperation()->geometry(), QRect(-1, 80, 750, 157));
    QCOMPARE(w->TotalOperation()->geometry(), QRect(0, 237, 750, 65));
    QCOMPARE(w->Boutonsaisie()->toolTip(), QStringLiteral("Added a window to enter new operations."));
    QCOMPARE(w->ButtonModif()->text(), QStringLiteral("Modif."));
    // Column 8 holds the month codes; it is hidden in the view but still present in the model,
    // where column(…, 8) reads it.
    QVERIFY(w->ListOperation()->isColumnHidden(8));
    QCOMPARE(w->ListOperation()->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral(" Category"));
    QCOMPARE(w->TotalOperation()->horizontalHeaderItem(7)->text(), QStringLiteral("Jui"));
    QCOMPARE(w->ListOperation()->font().family(), QStringLiteral("Courier"));
    QCOMPARE(w->ListOperation()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(w->ListOperation()->dragDropMode(), QAbstractItemView::InternalMove);
    grab(w, QStringLiteral("wautoannee"));

    // Taller: only the list grows; the recapitulation follows the bottom.
    w->resize(900, w->height() + 100);
    // With 100 pixels more height, only the list grows (157 to 257) and the recapitulation moves
    // from 237 to 337. Every width follows the new 900.
    QCOMPARE(w->ListOperation()->geometry(), QRect(-1, 80, 900, 257));
    QCOMPARE(w->TotalOperation()->geometry(), QRect(0, 337, 900, 65));
    // The label grows by the same 150 pixels as the window (624 to 774), while the buttons keep
    // their place.
    QCOMPARE(w->LabelCompte()->width(), 774);
    QCOMPARE(w->Boutonsaisie()->geometry(), QRect(9, 40, 101, 34));
    // The recapitulation's cells: labels and totals bold, months centred.
    QTableWidget *total = w->TotalOperation();
    // Item (0, 0) is the Debit label and item (1, 13) the Credit total; item (0, 5) is May's debit
    // cell.
    QVERIFY(total->item(0, 0)->font().bold());
    QVERIFY(total->item(1, 13)->font().bold());
    QVERIFY(!total->item(0, 5)->font().bold());
    QCOMPARE(Qt::Alignment(total->item(0, 5)->textAlignment()) & Qt::AlignHCenter, Qt::AlignHCenter);
}

void TestWAutoAnnee::newUserJourney()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Journey.qxv"));
    ledger->gDateAuto = 202402;
    WAutoAnnee *w = open(ledger);

    // Add: the dialog opens on the ledger's entry day, slot 1 plays.
    m_fx->sounds.clear();
    // The sound list is cleared first, so Add's sound is the only one recorded.
    SaisieAutoAnnee *d = pressAdd(w);
    QVERIFY(d && d->isVisible());
    QCOMPARE(m_fx->sounds.sounds, QStringList({"Hero"}));
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("15"));
    QCOMPARE(d->LabelCompte()->text(), QStringLiteral("Journey.qxv"));
    // pNumOp is -1 for a new operation; Modif loads the selected row's index instead, as
    // modifyKeepsPlaceAndRecap checks with 0.
    QCOMPARE(d->pNumOp(), -1);
    grab(d, QStringLiteral("saisieautoannee"));

    // A single digit is accepted here; the accepted OK stores it padded to two digits, giving "05"
    // in the row below.
    testsupport::typeInto(d->FieldJour(), QStringLiteral("5"));
    // The ledger's entry month is proposed; the user unticks it.
    QVERIFY(d->monthBox(3)->isChecked());
    // The click lands at (8, 10), inside the box's indicator, so it toggles the box.
    QTest::mouseClick(d->monthBox(3), Qt::LeftButton, {}, QPoint(8, 10));
    QVERIFY(!d->monthBox(3)->isChecked());
    // January, April and July are ticked with March off, giving the codes "010407".
    for (int m : {1, 4, 7})
        QTest::mouseClick(d->monthBox(m), Qt::LeftButton, {}, QPoint(8, 10));
    QTest::mouseClick(d->cbBeep(), Qt::LeftButton, {}, QPoint(8, 17));
    QVERIFY(d->cbBeep()->isChecked());
    testsupport::typeInto(d->FieldLibelle(), QStringLiteral("Car insurance"));
    d->MenuCategorie()->setCurrentIndex(d->MenuCategorie()->findText(QStringLiteral("Car")));
    testsupport::typeInto(d->FieldDebit(), QStringLiteral("120"));
    m_fx->sounds.clear();
    QTest::mouseClick(d->PushButton1(), Qt::LeftButton);

    QCOMPARE(testsupport::errorShown(), QString());
    QVERIFY(!d->isVisible());
    QCOMPARE(m_fx->sounds.sounds, QStringList({"Glass"}));
    QVERIFY(ledger->bmodif);
    QCOMPARE(w->model()->count(), 1);
    const QStringList row = w->model()->rowCells(0);
    // Column 7 holds -360.00, which is the debit of 120.00 taken in each of the three months.
    // Column 2 holds "Auto Transf.", the type the dialog had selected.
    QCOMPARE(row, QStringList({kBeep, "05 J..A..J.....", "Auto Transf.", "Car insurance", "Car",
                               "120.00", "", "-360.00", "010407"}));
    QCOMPARE(w->selectedRow(), 0);
    // The ledger's list already holds exactly the displayed row, so the accepted OK wrote back at
    // once.
    QCOMPARE(ledger->account().FieldOpAutoAnnee, QList<QStringList>({row}));
    // The Debit row shows 120.00 in the January, April and July columns (1, 4 and 7), and the
    // year's total of 360.00 in column 13.
    QCOMPARE(recapRow(w->TotalOperation(), 0),
             QStringList({"Debit", "120.00", "", "", "120.00", "", "", "120.00", "", "", "", "", "", "360.00"}));
    QCOMPARE(recapRow(w->TotalOperation(), 1).first(), QStringLiteral("Credit"));
    grab(w, QStringLiteral("wautoannee-journey"));

    // Posted by the ledger when April is due: one operation, and the beep.
    m_fx->sounds.clear();
    // Posting for April 2024 turns the row ticked for April into one ledger line, dated with the
    // row's day (05/04/2024). The beep mark makes it play "Blow".
    ledger->EcritOpAutoAnnee(QStringLiteral("04"), QStringLiteral("2024"));
    QCOMPARE(ledger->account().count(), 1);
    QCOMPARE(ledger->account().cell(0, 1), QStringLiteral("05/04/2024"));
    QCOMPARE(ledger->account().cell(0, 3), QStringLiteral("Car insurance"));
    QCOMPARE(m_fx->sounds.sounds, QStringList({"Blow"}));
    // Not in March.
    m_fx->sounds.clear();
    // March is not among the row's months, so nothing is posted and no sound plays.
    ledger->EcritOpAutoAnnee(QStringLiteral("03"), QStringLiteral("2024"));
    QCOMPARE(ledger->account().count(), 1);
    QVERIFY(m_fx->sounds.sounds.isEmpty());

    // Copied to the clipboard as one tagged line the ledger can read.
    w->selectRow(0);
    // The copied line holds nine tab-separated fields: the model's columns 0 to 6, then the codes
    // from column 8, then the tag "autoannee". Column 7's yearly figure is left out.
    w->_EditCopyM_Action();
    QCOMPARE(shell::clipboardText(),
             kBeep + "\t05 J..A..J.....\tAuto Transf.\tCar insurance\tCar\t120.00\t\t010407\tautoannee\r");

    // Pasted into the ledger: an operation of the current month.
    ledger->Paste4Clipboard(-1);
    QCOMPARE(ledger->account().count(), 2);
    QStringList dates;
    // The test does not depend on the order of the ledger's rows, so it collects the dates and
    // searches among them.
    for (int r = 0; r < ledger->account().count(); ++r)
        dates << ledger->account().cell(r, 1);
    QVERIFY(dates.contains(QStringLiteral("05/03/2024")));
}

void TestWAutoAnnee::modifyKeepsPlaceAndRecap()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Modify.qxv"),
                                  {storedRow("05", "01", "First", "10.00"),
                                   storedRow("06", "02", "Second", "20.00")});
    WAutoAnnee *w = open(ledger);
    w->selectRow(0);
    m_fx->sounds.clear();
    QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
    // Modif plays slot 2 before the dialog is shown.
    QCOMPARE(m_fx->sounds.sounds, QStringList({"Morse"}));
    SaisieAutoAnnee *d = SaisieAutoAnnee::existing();
    QVERIFY(d && d->isVisible());
    // The dialog holds the index of the row it loaded, here 0.
    QCOMPARE(d->pNumOp(), 0);
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("05"));
    QVERIFY(d->monthBox(1)->isChecked());
    QCOMPARE(d->FieldLibelle()->text(), QStringLiteral("First"));
    // The category comes from storedRow's fixed code "Taxes".
    QCOMPARE(d->MenuCategorie()->currentText(), QStringLiteral("Taxes"));

    // January becomes March: the row is rendered in place, not moved.
    d->monthBox(1)->setChecked(false);
    d->monthBox(3)->setChecked(true);
    // Calls the OK handler directly, which behaves the same as clicking OK.
    d->PushButton1_Pressed();
    QCOMPARE(testsupport::errorShown(), QString());
    QCOMPARE(column(w->model(), 3), QStringList({"First", "Second"}));
    // The row keeps its place and only its month render changes, to "..M.........".
    QCOMPARE(w->model()->cell(0, 1), QStringLiteral("05 ..M........."));
    // The recapitulation is recomputed rather than added to: March (column 3) gains 10.00 and
    // January (column 1) is emptied.
    QCOMPARE(w->TotalOperation()->item(0, 3)->text(), QStringLiteral("10.00"));
    QCOMPARE(w->TotalOperation()->item(0, 1)->text(), QString());
    // The stored codes become "03" in the ledger's copy at once.
    QCOMPARE(ledger->account().FieldOpAutoAnnee.at(0).at(8), QStringLiteral("03"));

    // The row stays in place after the next load too.
    open(ledger);
    QCOMPARE(column(w->model(), 3), QStringList({"First", "Second"}));
}

void TestWAutoAnnee::deleteAsksAndMarksModified()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Delete.qxv"),
                                  {storedRow("05", "01", "First", "10.00"),
                                   storedRow("06", "02", "Second", "20.00")});
    WAutoAnnee *w = open(ledger);
    w->selectRow(0);

    // The queued answer replies to the confirmation sheet. Choosing Cancel leaves both the list
    // and the modified flag untouched.
    seams::queueSheetAnswer(QStringLiteral("Cancel"));
    QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
    QCOMPARE(w->model()->count(), 2);
    QVERIFY(!ledger->bmodif);

    m_fx->sounds.clear();
    // Choosing Delete removes the selected row, then plays slot 5 and slot 3.
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
    QCOMPARE(column(w->model(), 3), QStringList({"Second"}));
    QCOMPARE(ledger->account().FieldOpAutoAnnee.size(), 1);
    QVERIFY(ledger->bmodif);
    QCOMPARE(m_fx->sounds.sounds, QStringList({"Basso", "Purr"}));
    // Only the February row remains, so January's debit cell is empty and February's shows 20.00.
    QCOMPARE(recapRow(w->TotalOperation(), 0).at(1), QString());
    QCOMPARE(recapRow(w->TotalOperation(), 0).at(2), QStringLiteral("20.00"));

    // Deleting the last row empties the ledger's list and the recapitulation.
    w->selectRow(0);
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    // With the last row gone, the ledger's list is emptied and the recapitulation drops its rows.
    // Sup is disabled because nothing is left to select.
    w->SupOperations();
    QVERIFY(ledger->account().FieldOpAutoAnnee.isEmpty());
    QCOMPARE(w->TotalOperation()->rowCount(), 0);
    QVERIFY(!w->ButtonSup()->isEnabled());
}

void TestWAutoAnnee::pasteAddsAndMarksModified()
{
    // A 10.00 debit on day 15 in January, April, July and October, with the beep mark.
    Fenetre1 *ledger = makeLedger(QStringLiteral("Paste.qxv"), {storedRow("15", "01040710", "Tax", "10.00", "", kBeep)});
    WAutoAnnee *w = open(ledger);
    w->selectRow(0);
    w->_EditCopyM_Action();
    // Pasting the copied row appends it at the end and selects it, rather than inserting it at the
    // selection.
    w->_EditPaste_Action();
    QCOMPARE(w->model()->count(), 2);
    QStringList expected = w->model()->rowCells(0);
    // The pasted copy matches the original except in column 0, where the beep mark becomes a
    // single blank.
    expected[0] = QStringLiteral(" ");
    QCOMPARE(w->model()->rowCells(1), expected);
    QCOMPARE(w->selectedRow(), 1);
    QCOMPARE(ledger->account().FieldOpAutoAnnee.size(), 2);
    QVERIFY(ledger->bmodif);
    // The year's debit total is 80.00: two rows of 10.00 over four months each.
    QCOMPARE(recapRow(w->TotalOperation(), 0).at(13), QStringLiteral("80.00"));

    // Ledger lines become operations of their own month; monthly lines of
    // the current month.
    ledger->bmodif = false;
    // There are two ledger lines tagged "general" with full dates in March and June 2025, and one
    // monthly line tagged "automois" that carries only day 28.
    shell::setClipboardText(QStringLiteral("x\t07/03/2025\tCard\tShop\tFood\t12.50\t\t \tgeneral\r"
                                           " \t09/06/2025\tCard\tBook\tFood\t3.00\t\t \tgeneral\r"
                                           " \t28\tTransfer\tRent\tHouse\t500.00\t\t \tautomois\r"));
    w->Paste4Clipboard(-1);
    QCOMPARE(column(w->model(), 3), QStringList({"Tax", "Tax", "Shop", "Book", "Rent"}));
    // mid(2) skips the two Tax rows. The ledger lines take the months of their dates (03 and 06),
    // and the monthly line takes March.
    QCOMPARE(column(w->model(), 8).mid(2), QStringList({"03", "06", "03"}));
    // The day of the pasted date is kept, so 07/03/2025 becomes "07" with March ticked.
    QCOMPARE(w->model()->cell(2, 1), QStringLiteral("07 ..M........."));
    // After a paste of several lines, the last one pasted is selected.
    QCOMPARE(w->selectedRow(), 4);
    QVERIFY(ledger->bmodif);

    // Modifying a pasted ledger line opens the dialog with its month ticked.
    w->selectRow(2);
    w->ModifOperation();
    SaisieAutoAnnee *d = SaisieAutoAnnee::existing();
    QVERIFY(d->monthBox(3)->isChecked());
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("07"));

    // Text that is not made of tagged lines changes nothing.
    ledger->bmodif = false;
    shell::setClipboardText(QStringLiteral("hello world"));
    // No line carries a known tag, so nothing is added and the modified flag stays false.
    w->Paste4Clipboard(0);
    QCOMPARE(w->model()->count(), 5);
    QVERIFY(!ledger->bmodif);
}

// A pasted line whose amount, day or months the list cannot keep is left
// out with the monthly list's message; the good lines go in, and the ledger's
// document still reads back.
void TestWAutoAnnee::pasteRefusesLinesItCannotKeep()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Refuse.qxv"), {storedRow("15", "01", "Tax", "10.00")});
    WAutoAnnee *w = open(ledger);
    // The four lines carry a 17-digit amount, a good amount "2", day 77, and an amount made of
    // letters. Only the second one can be kept.
    shell::setClipboardText(QStringLiteral("\t15 J...........\tT\tHuge\tC\t99999999999999999\t\t01\tautoannee\r"
                                           "\t16 J...........\tT\tGood\tC\t2\t\t01\tautoannee\r"
                                           "\t77 J...........\tT\tDay\tC\t1.00\t\t01\tautoannee\r"
                                           "\t17 J...........\tT\tLetters\tC\tabc\t\t01\tautoannee\r"));
    w->Paste4Clipboard(-1);
    QCOMPARE(column(w->model(), 3), QStringList({"Tax", "Good"}));
    // The accepted amount is stored normalised, so "2" becomes "2.00".
    QCOMPARE(w->model()->cell(1, 5), QStringLiteral("2.00"));
    // The refusal uses the monthly list's message, mAutoMois::efCollageRefuse, and the good line
    // still goes in.
    QCOMPARE(testsupport::errorShown(), mAutoMois::efCollageRefuse());
    QCOMPARE(ledger->account().FieldOpAutoAnnee.size(), 2);
    Account back;
    // Writes the ledger's whole document and reads it back. The read must be accepted and
    // undamaged, and must give back the same annual rows, so no refused line left anything
    // unreadable behind.
    const LectureResult r = back.LectureBytes(ledger->account().documentBytes(1, ledger->account().count()));
    QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
    QCOMPARE(back.FieldOpAutoAnnee, ledger->account().FieldOpAutoAnnee);
}

void TestWAutoAnnee::dragReorderWritesBackAndMarksModified()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Drag.qxv"),
                                  {storedRow("05", "01", "A", "1.00"), storedRow("06", "02", "B", "2.00"),
                                   storedRow("07", "03", "C", "3.00")});
    WAutoAnnee *w = open(ledger);
    // A drop of row C before row A, as the list makes it.
    std::unique_ptr<QMimeData> mime(w->model()->mimeData({w->model()->index(2, 0)}));
    w->model()->dropMimeData(mime.get(), Qt::MoveAction, 0, 0, QModelIndex());
    QCOMPARE(column(w->model(), 3), QStringList({"C", "A", "B"}));
    // The drop writes the new order back to the ledger at once and marks it modified.
    QCOMPARE(ledger->account().FieldOpAutoAnnee.at(0).at(3), QStringLiteral("C"));
    QVERIFY(ledger->bmodif);
    // The new order comes back at the next load.
    w->close();
    // The window is destroyed before reopening, so the order shown next comes from the ledger's
    // stored list.
    flushDeletes();
    w = open(ledger);
    QCOMPARE(column(w->model(), 3), QStringList({"C", "A", "B"}));
}

void TestWAutoAnnee::contextMenuWithoutSelection()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Context.qxv"), {storedRow("05", "01", "A", "1.00")});
    WAutoAnnee *w = open(ledger);
    // selectRow(-1) clears the selection.
    w->selectRow(-1);
    QMenu menu;
    // The menu is built even with no selection: Modify, Delete, a separator, "Copie" and Paste.
    QVERIFY(w->ListOperation_ConstructContextualMenu(&menu, 10, 10));
    QStringList texts;
    for (QAction *a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, QStringList({"Modify", "Delete", "-", "Copie", "Paste"}));

    // Modify and Delete do nothing; Copy leaves the clipboard as it was.
    shell::setClipboardText(QStringLiteral("kept"));
    m_fx->sounds.clear();
    // Item names are matched without regard to case, so "modify" still names Modify. With nothing
    // selected it returns false and opens no dialog.
    QVERIFY(!w->ListOperation_ContextualMenuItemSelected(QStringLiteral("modify")));
    QVERIFY(!SaisieAutoAnnee::existing());
    w->ListOperation_ContextualMenuItemSelected(QStringLiteral("Delete"));
    w->ListOperation_ContextualMenuItemSelected(QStringLiteral("Copie"));
    QCOMPARE(shell::clipboardText(), QStringLiteral("kept"));
    QCOMPARE(w->model()->count(), 1);
    // No item played a sound or marked the ledger modified.
    QVERIFY(m_fx->sounds.sounds.isEmpty());
    QVERIFY(!ledger->bmodif);
}

void TestWAutoAnnee::contextMenuDispatch()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Context.qxv"), {storedRow("05", "01", "A", "1.00")});
    WAutoAnnee *w = open(ledger);
    w->selectRow(0);
    // The name is matched without regard to case, so "COPIE" copies the selected row as a tagged
    // line.
    w->ListOperation_ContextualMenuItemSelected(QStringLiteral("COPIE"));
    QVERIFY(shell::clipboardText().endsWith(QStringLiteral("\tautoannee\r")));
    w->ListOperation_ContextualMenuItemSelected(QStringLiteral("paste"));
    QCOMPARE(w->model()->count(), 2);
    // Modify opens the dialog on the selected row.
    w->ListOperation_ContextualMenuItemSelected(QStringLiteral("Modify"));
    QVERIFY(SaisieAutoAnnee::existing() && SaisieAutoAnnee::existing()->isVisible());
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    w->ListOperation_ContextualMenuItemSelected(QStringLiteral("delete"));
    QCOMPARE(w->model()->count(), 1);
    // A name that matches no item changes nothing.
    w->ListOperation_ContextualMenuItemSelected(QStringLiteral("Something else"));
    QCOMPARE(w->model()->count(), 1);
}

void TestWAutoAnnee::menuEnabling()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Menus.qxv"), {storedRow("05", "01", "A", "1.00")});
    WAutoAnnee *w = open(ledger);
    MenuBar1 *bar = MenuBar1::instance();
    // Reads whether a menu-bar item is enabled, looked up by its name.
    auto enabled = [bar](const char *name) { return bar->item(QString::fromLatin1(name))->isEnabled(); };
    // Puts the four items into the opposite of the expected state before each call, so every check
    // shows that Event_MenuBarSelected set the item itself.
    auto reset = [bar] {
        for (const char *name : {"FileSave", "OpAutoAnnee", "EditCopym", "EditPaste"})
            bar->item(QString::fromLatin1(name))->setEnabled(false);
        bar->item(QStringLiteral("OpAutoAnnee"))->setEnabled(true);
    };

    w->selectRow(-1);
    reset();
    // With no selection and an empty clipboard, Save is enabled, the window's own item is
    // disabled, and Copy and Paste are off.
    w->Event_MenuBarSelected();
    QVERIFY(enabled("FileSave"));
    QVERIFY(!enabled("OpAutoAnnee"));
    QVERIFY(!enabled("EditCopym"));
    QVERIFY(!enabled("EditPaste"));

    w->selectRow(0);
    // A selection alone enables Copy; Paste stays off while the clipboard is empty.
    shell::setClipboardText(QString());
    reset();
    w->Event_MenuBarSelected();
    QVERIFY(enabled("EditCopym"));
    QVERIFY(!enabled("EditPaste"));

    // Any clipboard text enables Paste, tagged or not.
    shell::setClipboardText(QStringLiteral("text"));
    reset();
    w->Event_MenuBarSelected();
    QVERIFY(enabled("EditCopym"));
    QVERIFY(enabled("EditPaste"));

    // The handlers are registered under the items' names.
    for (const char *name : {"FileFermer", "FileSave", "EditCopym", "EditPaste"})
        QVERIFY(w->hasMenuHandler(QString::fromLatin1(name)));

    // File > Save saves the ledger the window serves: Save As for one
    // never saved.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menus.qxv"));
    // The ledger has no file yet, so Save asks for a path through Save As; the queued answer
    // supplies that path.
    seams::queueFileAnswer(path);
    ledger->bmodif = true;
    w->runMenuHandler(QStringLiteral("FileSave"));
    QVERIFY(QFile::exists(path));
    // After the save, the file exists and the modified flag is cleared.
    QVERIFY(!ledger->bmodif);
}

void TestWAutoAnnee::closeStoresFrameAndClosesDialog()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Close.qxv"), {storedRow("05", "01", "A", "1.00")});
    WAutoAnnee *w = open(ledger);
    // The window's height is chosen so that its central widget comes out exactly 360 high: 360
    // plus the difference between the window's height and its central widget's height.
    w->setGeometry(210, 160, 820, 360 + (w->height() - w->centralWidget()->height()));
    // File > Close with the dialog never opened: no dialog stays behind and
    // no dialog position is stored.
    w->runMenuHandler(QStringLiteral("FileFermer"));
    flushDeletes();
    QVERIFY(!WAutoAnnee::existing());
    QVERIFY(!SaisieAutoAnnee::existing());
    const Account &acc = ledger->account();
    // Left and top are stored from the window's frame, and width and height from its central
    // widget, matching how they are applied on opening.
    QCOMPARE(acc.wAutoAnneeLeft, 210);
    QCOMPARE(acc.wAutoAnneeTop, 160);
    QCOMPARE(acc.wAutoAnneeWidth, 820);
    QCOMPARE(acc.wAutoAnneeHeight, 360);
    // The dialog's stored left keeps 50, the place dialogClosingStoresPosition shows for a first
    // Add.
    QCOMPARE(acc.SaisieAutoAnneeLeft, 50);
    // Storing the frame does not mark the ledger modified.
    QVERIFY(!ledger->bmodif);

    // Reopened at that frame; the dialog closes with the window.
    w = open(ledger);
    QCOMPARE(w->geometry().topLeft(), QPoint(210, 160));
    QCOMPARE(w->centralWidget()->size(), QSize(820, 360));
    pressAdd(w);
    QPointer<SaisieAutoAnnee> d = SaisieAutoAnnee::existing();
    QVERIFY(d);
    // Closing the window also destroys its dialog, so the QPointer becomes null after the flush.
    w->close();
    flushDeletes();
    QVERIFY(!d);
    QVERIFY(!SaisieAutoAnnee::existing());

    // Closing an already closed window through the ledger's stale
    // reference does nothing.
    QVERIFY(!ledger->myWautoAnnee);
}

void TestWAutoAnnee::closingLedgerWritesBackBeforeSaving()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("closing.qxv"));
    Fenetre1 *ledger = makeLedger(QStringLiteral("closing.qxv"), {storedRow("05", "01", "A", "1.00")});
    // Saving to a real file first and setting myFile lets the later Save write there without
    // asking for a path.
    QVERIFY(ledger->account().saveToFile(path));
    ledger->myFile = path;
    WAutoAnnee *w = open(ledger);

    // A change through the dialog, then the window moved; the ledger asks
    // to save and is saved: the file holds both.
    w->selectRow(0);
    w->ModifOperation();
    SaisieAutoAnnee *d = SaisieAutoAnnee::existing();
    testsupport::typeInto(d->FieldLibelle(), QStringLiteral("Changed"));
    d->PushButton1_Pressed();
    QVERIFY(ledger->bmodif);
    // The window is moved after the change, so the saved file must carry both the new description
    // and the new frame.
    w->setGeometry(333, 222, w->width(), w->height());
    // The ledger asks whether to save on closing; the queued answer is Save, and close() returns
    // true.
    seams::queueSheetAnswer(QStringLiteral("Save"));
    QVERIFY(ledger->close());
    flushDeletes();
    QVERIFY(!WAutoAnnee::existing());

    // Reading the file back shows that the window wrote its rows and frame into the account before
    // the ledger saved.
    Account reread;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(reread.LectureBytes(file.readAll()).accepted);
    QCOMPARE(reread.FieldOpAutoAnnee.size(), 1);
    QCOMPARE(reread.FieldOpAutoAnnee.at(0).at(3), QStringLiteral("Changed"));
    QCOMPARE(reread.wAutoAnneeLeft, 333);
    QCOMPARE(reread.wAutoAnneeTop, 222);
}

void TestWAutoAnnee::closingAnotherLedgerClosesTheWindow()
{
    Fenetre1 *first = makeLedger(QStringLiteral("First.qxv"), {storedRow("05", "01", "A", "1.00")});
    Fenetre1 *second = makeLedger(QStringLiteral("Second.qxv"), {storedRow("06", "02", "B", "2.00")});
    // The window is opened for the first ledger and then taken over by the second, so both ledgers
    // point at it.
    open(first);
    WAutoAnnee *w = open(second);
    w->setGeometry(140, 130, w->width(), w->height());
    // The first ledger closes: the window it once opened closes with it, and
    // the ledger it serves receives the rows and the frame.
    QVERIFY(first->close());
    flushDeletes();
    QVERIFY(!WAutoAnnee::existing());
    QCOMPARE(second->account().wAutoAnneeLeft, 140);
    QCOMPARE(second->account().wAutoAnneeTop, 130);
    QCOMPARE(second->account().FieldOpAutoAnnee.size(), 1);
    QCOMPARE(second->account().FieldOpAutoAnnee.at(0).at(3), QStringLiteral("B"));
    // Writing back unchanged rows and a frame does not mark the ledger modified.
    QVERIFY(!second->bmodif);
}

void TestWAutoAnnee::dialogModifiesTheLoadedOperationByIdentity()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Identity.qxv"),
                                  {storedRow("05", "01", "A", "1.00"), storedRow("06", "02", "B", "2.00"),
                                   storedRow("07", "03", "C", "3.00")});
    WAutoAnnee *w = open(ledger);
    // Row C is loaded into the dialog while it sits at index 2.
    w->selectRow(2);
    w->ModifOperation();
    SaisieAutoAnnee *d = SaisieAutoAnnee::existing();
    QCOMPARE(d->FieldLibelle()->text(), QStringLiteral("C"));

    // Row A is deleted and C dragged to the top while the dialog is open:
    // OK still changes C.
    w->selectRow(0);
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    // Deleting A moves C to index 1, and the drag then moves it to index 0.
    w->SupOperations();
    std::unique_ptr<QMimeData> mime(w->model()->mimeData({w->model()->index(1, 0)}));
    w->model()->dropMimeData(mime.get(), Qt::MoveAction, 0, 0, QModelIndex());
    QCOMPARE(column(w->model(), 3), QStringList({"C", "B"}));
    d->show();
    testsupport::typeInto(d->FieldLibelle(), QStringLiteral("C changed"));
    // The dialog loaded index 2, yet OK updates C at row 0, so it follows the operation itself
    // rather than the row number it loaded.
    d->PushButton1_Pressed();
    QCOMPARE(testsupport::errorShown(), QString());
    QCOMPARE(column(w->model(), 3), QStringList({"C changed", "B"}));
    QCOMPARE(ledger->account().FieldOpAutoAnnee.at(0).at(3), QStringLiteral("C changed"));

    // Loading the same account again keeps the dialog on its operation.
    w->selectRow(1);
    // B is loaded and the same account is opened again; the reload keeps the dialog's hold on B.
    w->ModifOperation();
    open(ledger);
    testsupport::typeInto(d->FieldLibelle(), QStringLiteral("B changed"));
    d->PushButton1_Pressed();
    QCOMPARE(testsupport::errorShown(), QString());
    QCOMPARE(column(w->model(), 3), QStringList({"C changed", "B changed"}));
}

void TestWAutoAnnee::dialogRefusesWhenOperationOrAccountIsGone()
{
    Fenetre1 *first = makeLedger(QStringLiteral("First.qxv"), {storedRow("05", "01", "A", "1.00"),
                                                               storedRow("06", "02", "B", "2.00")});
    Fenetre1 *second = makeLedger(QStringLiteral("Second.qxv"), {storedRow("07", "03", "X", "3.00")});
    WAutoAnnee *w = open(first);

    // The loaded operation deleted meanwhile: refused, nothing else changed.
    w->selectRow(1);
    w->ModifOperation();
    SaisieAutoAnnee *d = SaisieAutoAnnee::existing();
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    w->SupOperations();
    // The flag is cleared so that the check after OK shows that the refused OK marked nothing.
    first->bmodif = false;
    d->show();
    d->PushButton1_Pressed();
    // The OK is refused with mAutoAnnee::OperationDisparue, and A stays as it was.
    QCOMPARE(testsupport::errorShown(), mAutoAnnee::OperationDisparue());
    QCOMPARE(column(w->model(), 3), QStringList({"A"}));
    QVERIFY(!first->bmodif);
    // The sheet is hidden before the next refusal is checked.
    ErreurWindow::existing()->hide();

    // The window taken over by another account: the dialog was hidden, and
    // its OK (new operation or modification) writes into neither account.
    w->selectRow(0);
    w->ModifOperation();
    // Another account takes the window over while the dialog holds the first account's operation;
    // the dialog is hidden.
    open(second);
    QVERIFY(!d->isVisible());
    d->show();
    d->PushButton1_Pressed();
    // The OK is refused with mAutoAnnee::CompteDisparu. The window keeps the second account's X,
    // and each account still has its one row.
    QCOMPARE(testsupport::errorShown(), mAutoAnnee::CompteDisparu());
    QCOMPARE(column(w->model(), 3), QStringList({"X"}));
    QCOMPARE(first->account().FieldOpAutoAnnee.size(), 1);
    QCOMPARE(second->account().FieldOpAutoAnnee.size(), 1);
}

// ---- the dialog --------------------------------------------------------------

void TestWAutoAnnee::dialogLayout()
{
    // instance() builds and shows the dialog without any window, so its account label reads
    // "Untitled".
    SaisieAutoAnnee *d = SaisieAutoAnnee::instance();
    QVERIFY(d->isVisible());
    QCOMPARE(d->size(), QSize(449, 372));
    // The minimum and maximum sizes are equal, so the dialog cannot be resized.
    QCOMPARE(d->minimumSize(), d->maximumSize());
    QCOMPARE(d->windowTitle(), QStringLiteral("Seizure / modif. Yearly automatic operation"));
    QCOMPARE(d->FieldJour()->geometry(), QRect(36, 70, 27, 34));
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("15"));
    QCOMPARE(d->FieldJour()->maxLength(), 2);
    QCOMPARE(d->ArrowsJour()->geometry(), QRect(64, 70, 13, 34));
    QCOMPARE(d->PushButton1()->geometry(), QRect(330, 300, 71, 34));
    QCOMPARE(d->MenuCategorie()->geometry(), QRect(229, 165, 189, 34));
    QCOMPARE(d->MenuType()->geometry(), QRect(229, 125, 186, 34));
    QCOMPARE(d->cbBeep()->text(), QStringLiteral("Play a beep when is writing."));
    QCOMPARE(d->FieldCredit()->toolTip(), QStringLiteral("Enter here the credit value."));
    QCOMPARE(d->FieldDebit()->toolTip(), QStringLiteral("Enter here the debit value."));
    QCOMPARE(d->LabelCompte()->text(), QStringLiteral("Untitled"));
    // The month and year fields are hidden and disabled but still carry values: dialogLoading
    // reads the codes from FieldMois, and dialogSelections reads the year from FieldAnnee.
    QVERIFY(d->FieldMois()->isHidden() && !d->FieldMois()->isEnabled());
    QVERIFY(d->FieldAnnee()->isHidden() && !d->FieldAnnee()->isEnabled());
    QStringList letters;
    for (int m = 1; m <= 12; ++m) {
        letters << d->monthLabel(m)->text();
        // Month m sits at x = 112 + 20 × (m − 1); December is at 332. The label is at y = 40 and
        // the box at y = 75.
        QCOMPARE(d->monthLabel(m)->geometry(), QRect(112 + 20 * (m - 1), 40, 16, 34));
        QCOMPARE(d->monthBox(m)->geometry(), QRect(112 + 20 * (m - 1), 75, 20, 20));
        QVERIFY(d->monthBox(m)->text().isEmpty());
        QVERIFY(!d->monthBox(m)->isChecked());
    }
    QCOMPARE(letters.join(QString()), QStringLiteral("JFMAMJJASOND"));
    // Popups hold exactly their lists, nothing selected.
    QCOMPARE(d->MenuType()->count(), int(routines::nbNature));
    QCOMPARE(d->MenuCategorie()->count(), int(routines::NbCategories));
    QCOMPARE(d->MenuLibelle()->count(), int(routines::NbLibelles));
    QCOMPARE(d->MenuType()->currentIndex(), -1);
    QCOMPARE(d->MenuLibelle()->currentIndex(), -1);
    // A third character typed in the day is refused.
    testsupport::typeInto(d->FieldJour(), QStringLiteral("123"));
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("12"));
    QVERIFY(d->PushButton1()->isDefault());
}

void TestWAutoAnnee::dialogLoading_data()
{
    QTest::addColumn<QString>("codes");
    // Codes are read two digits at a time. 13 is outside January to December and is ignored, a
    // lone leftover character is ignored, and a repeated month ticks once. So "1012" ticks October
    // and December.
    QTest::addColumn<QString>("ticked");   // months as letters of "123456789abc"
    QTest::newRow("january april july") << "010407" << "147";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("13 ignored") << "0113" << "1";
    QTest::newRow("single character") << "1" << "";
    QTest::newRow("repeated") << "0101" << "1";
    QTest::newRow("october december") << "1012" << "ac";
}

void TestWAutoAnnee::dialogLoading()
{
    QFETCH(QString, codes);
    QFETCH(QString, ticked);
    Fenetre1 *ledger = makeLedger(QStringLiteral("Load.qxv"));
    WAutoAnnee *w = open(ledger);
    SaisieAutoAnnee *d = SaisieAutoAnnee::instance();
    // Every box is ticked first, so the check also shows that Get unticks the months missing from
    // the codes.
    for (int m = 1; m <= 12; ++m)
        d->monthBox(m)->setChecked(true);   // whatever was ticked before
    oLigne line;
    line.mois = codes;
    line.jour = QStringLiteral("7");
    // Get loads a line as a new operation (-1) for the window.
    d->Get(w, -1, line);
    QString actual;
    for (int m = 1; m <= 12; ++m)
        if (d->monthBox(m)->isChecked())
            actual += QStringLiteral("123456789abc").at(m - 1);
    QCOMPARE(actual, ticked);
    // FieldMois receives the codes exactly as given, even "0113" or "1".
    QCOMPARE(d->FieldMois()->text(), codes);
    // Loading does not pad the day, so "7" stays "7".
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("7"));   // unchanged
}

void TestWAutoAnnee::dialogSelections()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Select.qxv"));
    // The dialog's stored position is applied by Get, as the later pos() check shows.
    ledger->account().SaisieAutoAnneeLeft = 400;
    ledger->account().SaisieAutoAnneeTop = 120;
    WAutoAnnee *w = open(ledger);
    SaisieAutoAnnee *d = SaisieAutoAnnee::instance();

    oLigne line;
    line.pointage = kBeep;
    // A nature that is not in the type list, like this number, selects entry 4, "Auto Transf.". A
    // new operation with no nature lands on the same entry.
    line.nature = QStringLiteral("123456");      // a cheque number: not in the list
    // The category is matched without regard to case, so "taxes" selects "Taxes".
    line.code = QStringLiteral("taxes");         // case ignored
    line.description = QStringLiteral("A very long description that does not fit in the field at all");
    line.annee = QStringLiteral("2031");
    d->Get(w, -1, line);
    QVERIFY(d->cbBeep()->isChecked());
    QCOMPARE(d->MenuType()->currentIndex(), 4);
    QCOMPARE(d->MenuType()->currentText(), QStringLiteral("Auto Transf."));
    QCOMPARE(d->MenuCategorie()->currentText(), QStringLiteral("Taxes"));
    // The cursor goes to position 0, so a description longer than the field shows from its start.
    QCOMPARE(d->FieldLibelle()->cursorPosition(), 0);
    QCOMPARE(d->FieldAnnee()->text(), QStringLiteral("2031"));
    QCOMPARE(d->pos(), QPoint(400, 120));
    QCOMPARE(d->LabelCompte()->text(), QStringLiteral("Select.qxv"));
    QVERIFY(d->FieldJour()->hasSelectedText() || d->FieldJour()->text().isEmpty());

    // A new operation: empty type and category.
    line = oLigne();
    // A blank mark, unlike the beep mark, leaves the beep box unticked.
    line.pointage = QStringLiteral(" ");
    d->Get(w, -1, line);
    QVERIFY(!d->cbBeep()->isChecked());
    QCOMPARE(d->MenuType()->currentIndex(), 4);
    // No code selects no category.
    QCOMPARE(d->MenuCategorie()->currentIndex(), -1);
    // SelType selects nothing when no entry matches, and ignores case when one does: "CARD"
    // selects "Card".
    d->SelType(QStringLiteral("nothing like it"));
    QCOMPARE(d->MenuType()->currentIndex(), -1);
    d->SelType(QStringLiteral("CARD"));
    QCOMPARE(d->MenuType()->currentText(), QStringLiteral("Card"));

    // Of two categories that differ only in case, the first is taken.
    routines::ListeCategories[int(routines::NbCategories) - 1] = QStringLiteral("CAR");
    d->SelCategorie(QStringLiteral("car"));
    QCOMPARE(d->MenuCategorie()->currentIndex(), int(routines::ListeCategories.indexOf(QStringLiteral("Car"))));
}

void TestWAutoAnnee::dayStepping_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("down");
    // The table pins the stepping rule. Up adds one and wraps to 1 past 31; down subtracts one and
    // wraps to 31 below 1. Empty or letters count as 0, so 45 goes up to 1 but down to 44, and -3
    // goes up to -2 but down to 31.
    QTest::newRow("empty") << "" << "1" << "31";
    QTest::newRow("31") << "31" << "1" << "30";
    QTest::newRow("1") << "1" << "2" << "31";
    QTest::newRow("9") << "9" << "10" << "8";
    QTest::newRow("10") << "10" << "11" << "9";
    QTest::newRow("45") << "45" << "1" << "44";
    QTest::newRow("-3") << "-3" << "-2" << "31";
    // Steps produce plain numbers, so "05" becomes 6 or 4, without a leading zero.
    QTest::newRow("leading zero") << "05" << "6" << "4";
    QTest::newRow("letters") << "ab" << "1" << "31";
}

void TestWAutoAnnee::dayStepping()
{
    QFETCH(QString, day);
    QFETCH(QString, up);
    QFETCH(QString, down);
    SaisieAutoAnnee *d = SaisieAutoAnnee::instance();
    // The field is reset before each press, so the up and down results both start from the same
    // day.
    d->FieldJour()->setText(day);
    d->ArrowsJour()->pressUp();
    QCOMPARE(d->FieldJour()->text(), up);
    d->FieldJour()->setText(day);
    d->ArrowsJour()->pressDown();
    QCOMPARE(d->FieldJour()->text(), down);
}

void TestWAutoAnnee::dayWheelAndToday()
{
    SaisieAutoAnnee *d = SaisieAutoAnnee::instance();
    d->FieldJour()->setText(QStringLiteral("10"));
    // A positive fourth argument steps the day up, and the handler returns false. The cursor ends
    // after the two digits.
    QVERIFY(!d->FieldJour_MouseWheel(0, 0, 0, 120));
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("11"));
    QCOMPARE(d->FieldJour()->cursorPosition(), 2);
    // The arrows' wheel handler steps down for a negative fourth argument.
    QVERIFY(!d->ArrowsJour_MouseWheel(0, 0, 50, -120));
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("10"));
    // Only the fourth argument moves the day; a delta in the third alone changes nothing.
    QVERIFY(!d->Event_MouseWheel(0, 0, 120, 0));
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("10"));

    // A real wheel turn over the day field steps once, not twice.
    QWheelEvent wheel(QPointF(5, 5), d->FieldJour()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A single real wheel event over the field moves the day by one, from 10 to 11, not by two.
    QApplication::sendEvent(d->FieldJour(), &wheel);
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("11"));

    // Today: the day of the month, without a leading zero; the months stay.
    d->monthBox(5)->setChecked(true);
    // With today set to 1 June 2024, Today writes "1" and leaves the ticked May box alone.
    seams::setToday(QDate(2024, 6, 1));
    QTest::mouseClick(d->PushButton2(), Qt::LeftButton);
    QCOMPARE(d->FieldJour()->text(), QStringLiteral("1"));
    QVERIFY(d->monthBox(5)->isChecked());
}

void TestWAutoAnnee::validation_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("months");       // month numbers ticked, e.g. "1,4"
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("category");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("dayAfter");
    QTest::addColumn<QString>("monthsAfter");

    // All four bad days share erreur02. The day must be a number from 1 to 31 and is not checked
    // against the months, as the accepted "day 31 in february" shows.
    const QString day = Erreurs::erreur02();
    // In the day rows the months column still shows "03" from Add, so the day is checked before
    // the codes are written. Once the day passes it is padded ("5" to "05") and the codes are
    // written even when a later check fails.
    QTest::newRow("day 0") << "0" << "1" << "D" << true << "1" << "" << day << "0" << "03";
    QTest::newRow("day 32") << "32" << "1" << "D" << true << "1" << "" << day << "32" << "03";
    QTest::newRow("day empty") << "" << "1" << "D" << true << "1" << "" << day << "" << "03";
    QTest::newRow("day letters") << "ab" << "1" << "D" << true << "1" << "" << day << "ab" << "03";
    QTest::newRow("no month") << "5" << "" << "D" << true << "1" << "" << Erreurs::erreur03() << "05" << "";
    QTest::newRow("no description") << "5" << "2" << "" << true << "1" << "" << Erreurs::erreur06() << "05" << "02";
    QTest::newRow("no category") << "5" << "2" << "D" << false << "1" << "" << Erreurs::erreur07() << "05" << "02";
    // Both amounts empty is refused with erreur08. A blank typed in the debit counts as present,
    // as "blank debit only" shows, and a blank description passes too.
    QTest::newRow("no amounts") << "5" << "2" << "D" << true << "" << "" << Erreurs::erreur08() << "05" << "02";
    // A debit that is not a number is refused with erreur10; the ticked months 1 and 10 have
    // already become "0110".
    QTest::newRow("bad debit") << "5" << "10,1" << "D" << true << "12a" << "" << Erreurs::erreur10() << "05" << "0110";
    QTest::newRow("bad credit") << "5" << "2" << "D" << true << "" << "1.2.3" << Erreurs::erreur10() << "05" << "02";
    QTest::newRow("accepted") << "5" << "2" << "D" << true << "" << "12" << "" << "05" << "02";
    QTest::newRow("day 31 in february") << "31" << "2" << "D" << true << "1" << "" << "" << "31" << "02";
    QTest::newRow("blank description") << "1" << "3" << " " << true << "1" << "" << "" << "01" << "03";
    QTest::newRow("blank debit only") << "1" << "3" << "D" << true << " " << "" << "" << "01" << "03";
}

void TestWAutoAnnee::validation()
{
    QFETCH(QString, day);
    QFETCH(QString, months);
    QFETCH(QString, description);
    QFETCH(bool, category);
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, message);
    QFETCH(QString, dayAfter);
    QFETCH(QString, monthsAfter);

    Fenetre1 *ledger = makeLedger(QStringLiteral("Valid.qxv"));
    WAutoAnnee *w = open(ledger);
    SaisieAutoAnnee *d = pressAdd(w);
    // Add proposes the ledger's entry month (March).
    QVERIFY(d->monthBox(3)->isChecked());
    // March, ticked by Add, is cleared so only the row's listed months are ticked.
    d->monthBox(3)->setChecked(false);
    testsupport::typeInto(d->FieldJour(), day);
    for (const QString &m : months.split(QLatin1Char(','), Qt::SkipEmptyParts))
        d->monthBox(m.toInt())->setChecked(true);
    testsupport::typeInto(d->FieldLibelle(), description);
    // Index 0 selects the first category, and -1 leaves none selected.
    d->MenuCategorie()->setCurrentIndex(category ? 0 : -1);
    d->FieldDebit()->setText(debit);
    d->FieldCredit()->setText(credit);
    m_fx->sounds.clear();
    // OK is the default button, so Return in the description field presses it.
    QTest::keyClick(d->FieldLibelle(), Qt::Key_Return);   // Return presses OK

    QCOMPARE(testsupport::errorShown(), message);
    QCOMPARE(d->FieldJour()->text(), dayAfter);
    QCOMPARE(d->FieldMois()->text(), monthsAfter);
    if (message.isEmpty()) {
        QCOMPARE(w->model()->count(), 1);
        QVERIFY(!d->isVisible());
        QVERIFY(ledger->bmodif);
        // An accepted OK adds the row, hides the dialog, marks the ledger and plays slot 0. A
        // refusal keeps everything and plays slot 5.
        QCOMPARE(m_fx->sounds.sounds, QStringList({"Glass"}));
    } else {
        QCOMPARE(w->model()->count(), 0);
        QVERIFY(d->isVisible());
        QVERIFY(!ledger->bmodif);
        QCOMPARE(m_fx->sounds.sounds, QStringList({"Basso"}));
        // The debit field keeps what was typed, so a refused OK does not reformat it.
        QCOMPARE(d->FieldDebit()->text(), debit);   // the field keeps what was typed
    }
}

void TestWAutoAnnee::validationAcceptsAndBuildsRecord()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Record.qxv"));
    WAutoAnnee *w = open(ledger);
    SaisieAutoAnnee *d = pressAdd(w);
    d->FieldJour()->setText(QStringLiteral("5"));
    d->monthBox(3)->setChecked(false);
    d->monthBox(10)->setChecked(true);
    d->monthBox(1)->setChecked(true);
    d->FieldLibelle()->setText(QStringLiteral("No type"));
    // With no type selected, the row's type column is stored empty.
    d->MenuType()->setCurrentIndex(-1);
    d->MenuCategorie()->setCurrentIndex(0);
    d->FieldDebit()->setText(QStringLiteral("0"));
    // In the US locale the blank and the comma are dropped, so "1 234,5" reads as 12345 and is
    // stored as "12,345.00".
    d->FieldCredit()->setText(QStringLiteral("1 234,5"));
    d->PushButton1_Pressed();
    QCOMPARE(testsupport::errorShown(), QString());
    const QStringList row = w->model()->rowCells(0);
    QCOMPARE(row.at(0), QString());          // no beep: empty, not a blank
    QCOMPARE(row.at(1), QStringLiteral("05 J........O.."));
    QCOMPARE(row.at(2), QString());          // no type selected
    // A zero debit is stored as an empty field rather than "0.00".
    QCOMPARE(row.at(5), QString());          // zero debit stored empty
    QCOMPARE(row.at(6), QStringLiteral("12,345.00"));
    // The codes follow month order, "0110", even though October was ticked before January.
    QCOMPARE(row.at(8), QStringLiteral("0110"));
    // The credit field itself keeps the text as typed.
    QCOMPARE(d->FieldCredit()->text(), QStringLiteral("1 234,5"));   // as typed

    // All twelve months: 24 digits in month order.
    pressAdd(w);
    d->FieldJour()->setText(QStringLiteral("1"));
    for (int m = 12; m >= 1; --m)
        d->monthBox(m)->setChecked(true);
    d->FieldLibelle()->setText(QStringLiteral("Every month"));
    d->MenuCategorie()->setCurrentIndex(0);
    d->FieldDebit()->setText(QStringLiteral("1"));
    d->PushButton1_Pressed();
    QCOMPARE(w->model()->cell(1, 8), QStringLiteral("010203040506070809101112"));
}

void TestWAutoAnnee::tabsAndLineFeedsStoredAsBlanks()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Tabs.qxv"));
    WAutoAnnee *w = open(ledger);
    SaisieAutoAnnee *d = pressAdd(w);
    d->monthBox(2)->setChecked(true);
    // A tab, a carriage return and a line feed each become a single blank, giving "Two parts and
    // lines".
    d->FieldLibelle()->setText(QStringLiteral("Two\tparts\rand\nlines"));
    d->MenuCategorie()->setCurrentIndex(0);
    // The tab in the amount becomes a blank and is dropped like the one in "1 234,5", so "1\t000"
    // is stored as "1,000.00".
    d->FieldDebit()->setText(QStringLiteral("1\t000"));
    d->PushButton1_Pressed();
    QCOMPARE(testsupport::errorShown(), QString());
    QCOMPARE(w->model()->cell(0, 3), QStringLiteral("Two parts and lines"));
    QCOMPARE(w->model()->cell(0, 5), QStringLiteral("1,000.00"));
    // Its clipboard line keeps nine fields.
    w->selectRow(0);
    w->_EditCopyM_Action();
    // Eight tabs and one carriage return mean nine fields on one line, so no field's text added a
    // separator.
    QCOMPARE(shell::clipboardText().count(u'\t'), 8);
    QCOMPARE(shell::clipboardText().count(u'\r'), 1);
}

void TestWAutoAnnee::templates()
{
    // Each template line is tab-separated: description, category, type, amount, and a last field.
    routines::ListeLibelles[0] = QStringLiteral("Personal cash\tCash\tCard\t60\t ");
    routines::ListeLibelles[1] = QStringLiteral("Unknown\tNo such category\tNo such type\t \t ");
    Fenetre1 *ledger = makeLedger(QStringLiteral("Templates.qxv"));
    WAutoAnnee *w = open(ledger);
    SaisieAutoAnnee *d = pressAdd(w);

    d->FieldDebit()->setText(QStringLiteral("15"));
    // Choosing template 0 fills the description, category and type. The debit keeps 15 because it
    // was not empty, and the credit stays empty.
    d->MenuLibelle()->setCurrentIndex(0);
    QCOMPARE(d->FieldLibelle()->text(), QStringLiteral("Personal cash"));
    QCOMPARE(d->MenuCategorie()->currentText(), QStringLiteral("Cash"));
    QCOMPARE(d->MenuType()->currentText(), QStringLiteral("Card"));
    QCOMPARE(d->FieldDebit()->text(), QStringLiteral("15"));    // kept
    QCOMPARE(d->FieldCredit()->text(), QString());

    // With the debit empty and a credit typed, the template fills the debit.
    d->FieldDebit()->clear();
    d->FieldCredit()->setText(QStringLiteral("3"));
    d->FieldLibelle()->setText(QStringLiteral("typed"));
    // Index 0 is already current, so setCurrentIndex(0) would not signal a change; activated is
    // emitted instead to apply the template again.
    emit d->MenuLibelle()->activated(0);
    QCOMPARE(d->FieldLibelle()->text(), QStringLiteral("Personal cash"));
    // With the debit empty, the template's 60 fills it as "60.00". The typed description is
    // replaced, and the credit keeps its 3.
    QCOMPARE(d->FieldDebit()->text(), QStringLiteral("60.00"));
    QCOMPARE(d->FieldCredit()->text(), QStringLiteral("3"));

    // A template naming nothing known leaves category and type unselected;
    // OK then asks for a category.
    d->MenuLibelle()->setCurrentIndex(1);
    QCOMPARE(d->MenuCategorie()->currentIndex(), -1);
    QCOMPARE(d->MenuType()->currentIndex(), -1);
    d->monthBox(1)->setChecked(true);
    d->PushButton1_Pressed();
    // The template's unknown names leave no category, so OK stops at the category check with
    // erreur07.
    QCOMPARE(testsupport::errorShown(), Erreurs::erreur07());

    // The template chosen stays shown for the next operation; a row past
    // the current list is not read.
    ErreurWindow::existing()->hide();
    pressAdd(w);
    // The template chosen last stays selected on the next Add.
    QCOMPARE(d->MenuLibelle()->currentIndex(), 1);
    // Shrinking NbLibelles to 1 puts the selected row 1 past the list, so running the handler
    // again leaves the description "mine".
    routines::NbLibelles = 1;
    d->FieldLibelle()->setText(QStringLiteral("mine"));
    d->MenuLibelle_SelectionChanged();
    QCOMPARE(d->FieldLibelle()->text(), QStringLiteral("mine"));
}

// The preferences change the templates while the dialog is open: a row stands
// for the template whose description it shows, and a row whose template was
// removed applies nothing.
void TestWAutoAnnee::templatesChangedWhileOpen()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Changed templates.qxv"));
    WAutoAnnee *w = open(ledger);
    SaisieAutoAnnee *d = pressAdd(w);
    const int gasoline = d->MenuLibelle()->findText(QStringLiteral("Gasoline"));
    const int restaurant = d->MenuLibelle()->findText(QStringLiteral("Restaurant"));
    // Gasoline must not already be first, so moving it to the front changes its position in the
    // list.
    QVERIFY(gasoline > 0);
    QVERIFY(restaurant >= 0);

    // As the preferences' OK leaves them: Gasoline moved to the front,
    // Restaurant removed.
    routines::ListeLibelles.prepend(routines::ListeLibelles.takeAt(gasoline));
    for (qsizetype i = 0; i < routines::ListeLibelles.size(); ++i)
        if (routines::ListeLibelles.at(i).startsWith(QStringLiteral("Restaurant\t")))
            routines::ListeLibelles.removeAt(i--);
    routines::NbLibelles = routines::ListeLibelles.size() - 1;

    // The popup's old Gasoline row still applies Gasoline and its Car category, although the list
    // entry now sits at index 0.
    d->MenuLibelle()->setCurrentIndex(gasoline);
    QCOMPARE(d->FieldLibelle()->text(), QStringLiteral("Gasoline"));
    QCOMPARE(d->MenuCategorie()->currentText(), QStringLiteral("Car"));

    d->FieldLibelle()->clear();
    d->MenuCategorie()->setCurrentIndex(-1);
    // Restaurant is gone from the list, so its row fills neither the description nor the category.
    d->MenuLibelle()->setCurrentIndex(restaurant);
    QCOMPARE(d->FieldLibelle()->text(), QString());
    QCOMPARE(d->MenuCategorie()->currentIndex(), -1);
}

void TestWAutoAnnee::dialogClosingStoresPosition()
{
    Fenetre1 *ledger = makeLedger(QStringLiteral("Position.qxv"));
    WAutoAnnee *w = open(ledger);
    SaisieAutoAnnee *d = pressAdd(w);
    // The first Add places the dialog at 50/50.
    QCOMPARE(d->pos(), QPoint(50, 50));
    d->move(260, 140);
    // Hidden by OK or a write-back: nothing stored, and the next Add puts
    // it back where the ledger keeps it.
    w->CopyOpAuto();
    QVERIFY(!d->isVisible());
    pressAdd(w);
    QCOMPARE(d->pos(), QPoint(50, 50));
    d->move(260, 140);
    // Closing the dialog stores its position in the ledger without marking the ledger modified.
    d->close();
    flushDeletes();
    QCOMPARE(ledger->account().SaisieAutoAnneeLeft, 260);
    QCOMPARE(ledger->account().SaisieAutoAnneeTop, 140);
    QVERIFY(!ledger->bmodif);
    // A fresh dialog next time, placed from the ledger.
    d = pressAdd(w);
    QCOMPARE(d->pos(), QPoint(260, 140));
}


// The window and the dialog tell which events they handle, by name.
void TestWAutoAnnee::eventsAnswered_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("answered");
    // Names are matched with or without the Event_ prefix, with a dot or an underscore, and
    // without regard to case. So "closing", "PushButton2.Pressed" and "arrowsjour_downpressed" are
    // all answered.
    QTest::newRow("window opening") << false << "Event_Opening" << true;
    QTest::newRow("window closing, bare") << false << "closing" << true;
    QTest::newRow("window menu bar") << false << "MenuBarSelected" << true;
    QTest::newRow("add button") << false << "Boutonsaisie_Pressed" << true;
    QTest::newRow("list context item, dotted") << false << "ListOperation.ContextualMenuItemSelected" << true;
    QTest::newRow("window: no resize handler") << false << "Event_Resized" << false;
    QTest::newRow("window: no close request") << false << "CancelClose" << false;
    QTest::newRow("total line answers nothing") << false << "TotalOperation_SelectionChanged" << false;
    QTest::newRow("dialog OK") << true << "PushButton1_Pressed" << true;
    QTest::newRow("dialog Today, dotted") << true << "PushButton2.Pressed" << true;
    QTest::newRow("dialog arrows") << true << "arrowsjour_downpressed" << true;
    QTest::newRow("dialog moved, bare") << true << "Moved" << true;
    QTest::newRow("dialog wheel") << true << "Event_MouseWheel" << true;
    QTest::newRow("dialog template") << true << "MenuLibelle_SelectionChanged" << true;
    QTest::newRow("dialog: type popup answers nothing") << true << "MenuType_SelectionChanged" << false;
    QTest::newRow("dialog: no menu bar") << true << "Event_MenuBarSelected" << false;
    // An empty name is answered by neither class.
    QTest::newRow("dialog: empty name") << true << "" << false;
}

void TestWAutoAnnee::eventsAnswered()
{
    QFETCH(bool, dialog);
    QFETCH(QString, event);
    QFETCH(bool, answered);
    // Asks the dialog's class or the window's class, as the row chooses, without building either.
    QCOMPARE(dialog ? SaisieAutoAnnee::IsEventImplemented(event) : WAutoAnnee::IsEventImplemented(event), answered);
}

// QTEST_MAIN creates the application object that the offscreen widgets need, then runs every slot
// in order.
QTEST_MAIN(TestWAutoAnnee)
#include "tst_wautoannee.moc"
