// The ledger's commands driven on a real window offscreen: the initial
// balance field, search, the date range lookup, pointing, modifying and
// deleting operations.

#include "document/account.h"
#include "testsupport.h"

#include <optional>
#include "entry/wsaisie.h"
#include "entrytest.h"
#include "foundations/erreurs.h"
#include "foundations/mfenetre1.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "foundations/sheets.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// One operation as the tests describe it: the mark column, a dd/MM/yyyy date, a description, and a
// debit or a credit, each kept as the display text the ledger stores.
struct Op {
    QString mark, date, description, debit, credit;
};

// A ledger window holding `ops` in list order, sorted by date ascending
// (sortState 1) or descending (-1), balances computed, not modified.
Fenetre1 *makeLedger(const QList<Op> &ops, qint64 sortState = 1,
                     const QString &initial = QStringLiteral("100.00"))
{
    // The window is created without a parent and is deleted only through the list that ledger()
    // keeps, so a test that calls makeLedger directly owns the result.
    auto *w = new Fenetre1;
    Account &a = w->account();
    // The sort state is set on the account before rows are added and before the window is settled,
    // so the rows must already be in the order that this state describes.
    a.TriListOperation = sortState;
    a.FieldSoldeInit = initial;
    a.FieldSoldeBanque = initial;
    // Ranks run 1, 2, 3 in list order and fill column 8; the balance column 7 is appended empty.
    int rank = 1;
    for (const Op &op : ops)
        a.appendOperationRow({op.mark, op.date, QStringLiteral("Card"), op.description,
                              QStringLiteral("Misc"), op.debit, op.credit, QString(),
                              QString::number(rank++)});
    // The initial balance is also written as the bank balance; the returned window is what
    // settleAndShow hands back, so tests read the balances from there.
    return ledgertest::settleAndShow(w);
}

// Starting from 100.00, the running balances are 50.00, 40.00, 1,040.00, 1,045.00, 1,025.00 and
// 995.00. Only Bread (x) and Cinema (X) are pointed, so the bank balance is 100 - 10 - 20 = 70.00.
QList<Op> sixOps()
{
    return {{" ", "01/03/2024", "Rent", "50.00", ""},       {"x", "02/03/2024", "Bread", "10.00", ""},
            {" ", "03/03/2024", "Salary", "", "1,000.00"}, {" ", "04/03/2024", "rent refund", "", "5.00"},
            {"X", "05/03/2024", "Cinema", "20.00", ""},     {" ", "06/03/2024", "Gas", "30.00", ""}};
}

QPoint rowPoint(Fenetre1 *w, int row)
{
    QTableView *list = w->ListOperation();
    // The click lands in the middle of the description cell (column 3), which is never the mark
    // column. visualRect gives an empty rectangle for a row that is scrolled out of view, so
    // callers click rows that are visible.
    return list->visualRect(list->model()->index(row, 3)).center();
}

// Clicks a row of the list; Ctrl adds it to the selection.
void clickRow(Fenetre1 *w, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mouseClick(w->ListOperation()->viewport(), Qt::LeftButton, mods, rowPoint(w, row));
}

void selectRows(Fenetre1 *w, const QList<int> &rows)
{
    // The old selection is cleared first, so the result is exactly the rows listed. The first
    // click is plain and the others carry Ctrl, so each one adds to the selection instead of
    // replacing it.
    w->ListOperation()->clearSelection();
    for (int i = 0; i < rows.size(); ++i)
        clickRow(w, rows[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
}

// Reads the account's cells rather than the view, in the account's own row order, so what it
// returns follows any re-sort or deletion the window has made.
QStringList column(Fenetre1 *w, int col)
{
    QStringList out;
    for (int r = 0; r < w->account().count(); ++r)
        out << w->account().cell(r, col);
    return out;
}

// Two clicks on the initial balance field 100 ms apart, quick enough to
// unlock it.
void unlockByQuickClicks(QLineEdit *field)
{
    // The fake clock is set before each click, so the gap the field sees is exactly 100 ms and
    // does not depend on real time.
    seams::setTicks(5000);
    QTest::mouseClick(field, Qt::LeftButton);
    seams::setTicks(5100);
    QTest::mouseClick(field, Qt::LeftButton);
}

bool isRed(QLineEdit *field)
{
    // The colour is compared exactly on the Base role, so a field tinted any other shade counts as
    // neither red nor white.
    return field->palette().color(QPalette::Base) == QColor(0xFF, 0, 0);
}

bool isWhite(QLineEdit *field)
{
    return field->palette().color(QPalette::Base) == QColor(0xFF, 0xFF, 0xFF);
}

} // namespace

// Each test builds its ledgers through ledger(), which records them for cleanup(). The fixture is
// rebuilt for every test, so sound counts and queued answers never carry over from one test to the
// next.
class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialBalanceQuickSecondClick_data();
    void initialBalanceQuickSecondClick();
    void initialBalanceFirstClickAndTripleClick();
    void initialBalanceCommit_data();
    void initialBalanceCommit();
    void initialBalanceCommitWithoutChangeKeepsDocument();
    void initialBalanceFocusLostLocksWithoutRecomputing();
    void initialBalanceBeyondTheLargestAmount_data();
    void initialBalanceBeyondTheLargestAmount();
    void initialBalanceCommitOnEmptyLedger();

    void searchTypingForwardFromSelection();
    void searchNextPreviousWrap();
    void searchNoMatchBeepsAndEmptyTextDoesNothing();
    void searchBringsTheFoundRowIntoView();

    void dateRangeBothOrders_data();
    void dateRangeBothOrders();
    void dateRangeResortsOtherColumn_data();
    void dateRangeResortsOtherColumn();
    void dateRangeEmptyLedger();

    void pointingSelection_data();
    void pointingSelection();
    void pointingToggleBackAndCaption();
    void nothingSelectedDoesNothing();
    void deleteConfirmed();
    void deleteCancelled();
    void deleteThroughTheSheetButtons_data();
    void deleteThroughTheSheetButtons();
    void deleteAllLeavesBankBalanceAtInitial();
    void deleteWhileTheEntryWindowAddsRemovesTheRowsAsked();
    void modifyLoadsLowestSelectedRow();
    void replaceByIdentity();
    void entryOkReplacesTheLoadedOperation();

private:
    // Held in an optional so that init() can emplace a fresh fixture and cleanup() can destroy it,
    // after the windows that use it.
    std::optional<testsupport::WindowFixture> m_fx;
    // QPointer entries become null when a window is deleted during a test, so cleanup never
    // touches a window that is already gone.
    QList<QPointer<Fenetre1>> m_windows;
    Fenetre1 *ledger(const QList<Op> &ops, qint64 sortState = 1,
                     const QString &initial = QStringLiteral("100.00"))
    {
        Fenetre1 *w = makeLedger(ops, sortState, initial);
        m_windows << w;
        return w;
    }
    // Rent, Bread, Salary and Cinema on the 1st to the 4th of March, 10.00
    // each, of the default lists' first type and category.
    Fenetre1 *fourOperationsLedger()
    {
        // The default lists must exist before the rows are built, because nature01() and
        // Categorie01() read from them and the entry window has to find both names in its menus.
        routines::ListesParDefaut();
        Fenetre1 *w = ledger({});
        Account &a = w->account();
        const QStringList descriptions{"Rent", "Bread", "Salary", "Cinema"};
        for (int i = 0; i < descriptions.size(); ++i)
            a.appendOperationRow({" ", QStringLiteral("0%1/03/2024").arg(i + 1), routines::nature01(),
                                  descriptions[i], routines::Categorie01(), "10.00", "", "", "1"});
        // The ledger was settled while it was still empty, so the balances of the four rows
        // appended afterwards are computed here: 90.00, 80.00, 70.00 and 60.00 from the initial
        // 100.00.
        w->CalcSolde();
        // Appending and recomputing are not meant to count as user changes: every test that uses
        // this ledger starts from an unmodified document.
        a.bmodif = false;
        return w;
    }
};

void TestCommands::initTestCase()
{
    // With the US English locale, amounts are formatted with a comma for thousands and a point for
    // decimals, as in "1,000.00", which the expected strings rely on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestCommands::init()
{
    testsupport::WindowFixture::Options options;
    // Fixes today's date for every test, so anything the window derives from the current date is
    // the same on each run.
    options.today = QDate(2024, 3, 15);
    m_fx.emplace(options);
    // Sounds are recorded by name. By position in this list, "Morse" is slot 2, "Purr" slot 3,
    // "Pop" slot 4 and "Basso" slot 5, which the sound checks below rely on.
    routines::gSonorisation = QStringList{"Glass", "Hero", "Morse", "Purr", "Pop", "Basso", "---"};
}

void TestCommands::cleanup()
{
    // The windows are deleted while the fixture still exists; the fixture is reset only
    // afterwards.
    ledgertest::deleteLedgers(m_windows);
    m_fx.reset();
}

// ---- initial balance field ----------------------------------------------------

void TestCommands::initialBalanceQuickSecondClick_data()
{
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<qint64>("gapMs");
    QTest::addColumn<bool>("unlocked");
    // The row names give the limit: 334 ms counts as 20 ticks and still unlocks, while 350 ms
    // counts as 21 ticks and does not, so the threshold lies between them.
    QTest::newRow("20 ticks apart") << qint64(10000) << qint64(334) << true;   // 1/3 s
    QTest::newRow("quick double click") << qint64(10000) << qint64(120) << true;
    QTest::newRow("21 ticks apart") << qint64(10000) << qint64(350) << false;
    QTest::newRow("a second apart") << qint64(10000) << qint64(1000) << false;
    // The clock may read 0 at the first click it is asked about.
    QTest::newRow("first click at tick 0") << qint64(0) << qint64(120) << true;
}

void TestCommands::initialBalanceQuickSecondClick()
{
    QFETCH(qint64, startMs);
    QFETCH(qint64, gapMs);
    QFETCH(bool, unlocked);
    Fenetre1 *w = ledger(sixOps());
    QLineEdit *field = w->FieldSoldeInit();
    QVERIFY(field->isReadOnly());
    QVERIFY(isWhite(field));

    seams::setTicks(startMs);
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->isReadOnly());
    seams::setTicks(startMs + gapMs);
    QTest::mouseClick(field, Qt::LeftButton);
    // A single fetched flag drives all three checks: an unlock makes the field editable, paints it
    // red and beeps once, and a slow second click does none of these things.
    QCOMPARE(!field->isReadOnly(), unlocked);
    QCOMPARE(isRed(field), unlocked);
    // The beep counter and the list of named sounds are kept apart in the fixture, so this asserts
    // which of the two channels the unlock uses.
    QCOMPARE(m_fx->sounds.beeps, unlocked ? 1 : 0);
    QVERIFY(m_fx->sounds.sounds.isEmpty());   // the platform beep, no sound slot
}

void TestCommands::initialBalanceFirstClickAndTripleClick()
{
    Fenetre1 *w = ledger(sixOps());
    QLineEdit *field = w->FieldSoldeInit();
    // The very first click compares with nothing, however early it comes.
    seams::setTicks(50);
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->isReadOnly());
    QCOMPARE(m_fx->sounds.beeps, 0);
    // Two more quick clicks: each unlocks and beeps.
    seams::setTicks(200);
    QTest::mouseClick(field, Qt::LeftButton);
    seams::setTicks(350);
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(!field->isReadOnly());
    QCOMPARE(m_fx->sounds.beeps, 2);
}

void TestCommands::initialBalanceCommit_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void TestCommands::initialBalanceCommit()
{
    QFETCH(int, key);
    Fenetre1 *w = ledger(sixOps());
    QLineEdit *field = w->FieldSoldeInit();
    // The balances are checked against the six-operation figures first, so that a difference seen
    // after the commit comes from the new initial balance.
    QCOMPARE(w->account().cell(5, 7), QStringLiteral("995.00"));
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("70.00"));

    unlockByQuickClicks(field);
    QVERIFY(!field->isReadOnly());
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("200.00"));
    QCOMPARE(field->text(), QStringLiteral("200.00"));
    // Typing into the unlocked field only changes its text; the document stays unmodified until
    // the value is committed.
    QVERIFY(!w->account().bmodif);

    QTest::keyClick(field, Qt::Key(key));
    QVERIFY(field->isReadOnly());
    QVERIFY(isWhite(field));
    QVERIFY(!field->hasSelectedText());
    QVERIFY(w->bModifSoldeInit);
    QVERIFY(w->account().bmodif);   // a committed change is a change of the document
    // Each balance rises by the same 100.00 as the initial balance: 50.00 becomes 150.00, and
    // 995.00 becomes 1,095.00. The bank balance moves from 70.00 to 170.00.
    QCOMPARE(column(w, 7), (QStringList{"150.00", "140.00", "1,140.00", "1,145.00", "1,125.00",
                                        "1,095.00"}));
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("170.00"));
    QCOMPARE(w->account().FieldSoldeInit, QStringLiteral("200.00"));

    // The next key press that reaches the window recomputes once more and
    // clears the pending flag.
    w->account().setCell(0, 7, QStringLiteral("stale"));
    // The stale text written just before proves that this key press really recomputes the column,
    // rather than leaving the values from the commit in place.
    QTest::keyClick(w->ListOperation(), Qt::Key_Down);
    QVERIFY(!w->bModifSoldeInit);
    QCOMPARE(w->account().cell(0, 7), QStringLiteral("150.00"));
}

void TestCommands::initialBalanceCommitWithoutChangeKeepsDocument()
{
    Fenetre1 *w = ledger(sixOps());
    QLineEdit *field = w->FieldSoldeInit();
    unlockByQuickClicks(field);
    // Return with the value unchanged still locks the field and recomputes every balance, as the
    // restored 1,040.00 shows, but it leaves the document unmodified.
    w->account().setCell(2, 7, QStringLiteral("stale"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(field->isReadOnly());
    QVERIFY(!w->account().bmodif);
    QCOMPARE(w->account().cell(2, 7), QStringLiteral("1,040.00"));   // recomputed all the same
    // Other keys change nothing.
    QTest::keyClick(field, Qt::Key_A);
    QVERIFY(field->isReadOnly());
}

void TestCommands::initialBalanceFocusLostLocksWithoutRecomputing()
{
    Fenetre1 *w = ledger(sixOps());
    // Focus changes reach the field only in an active window, and this test depends on the
    // focus-out that follows when the search field takes focus.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QLineEdit *field = w->FieldSoldeInit();
    unlockByQuickClicks(field);
    field->setFocus();
    QVERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("0.00"));

    w->SearchField1()->setFocus();
    QVERIFY(!field->hasFocus());
    QVERIFY(field->isReadOnly());
    QVERIFY(isWhite(field));
    QCOMPARE(field->text(), QStringLiteral("0.00"));             // stays in the field
    QCOMPARE(w->account().FieldSoldeInit, QStringLiteral("0.00"));   // and goes with the document
    // Row 0 still holds 100.00 - 50.00, which shows that leaving the field stores the new value
    // without running the balance computation.
    QCOMPARE(w->account().cell(0, 7), QStringLiteral("50.00"));   // not recomputed
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("70.00"));
    QVERIFY(!w->bModifSoldeInit);
    QVERIFY(w->account().bmodif);   // not lost silently when the window closes
}

// An initial balance beyond the range of amounts and balances is refused,
// whether the field is committed or left: it never reaches the document, and
// the balances stay those of the value before.
void TestCommands::initialBalanceBeyondTheLargestAmount_data()
{
    QTest::addColumn<bool>("commit");
    QTest::newRow("Return") << true;
    QTest::newRow("field left") << false;
}

void TestCommands::initialBalanceBeyondTheLargestAmount()
{
    QFETCH(bool, commit);
    Fenetre1 *w = ledger(sixOps());
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QLineEdit *field = w->FieldSoldeInit();
    const QString before = field->text();
    unlockByQuickClicks(field);
    field->setFocus();
    field->selectAll();
    // The number has seventeen digits before the decimal point. It is refused on commit and on
    // focus loss alike, and the field falls back to the text it held before it was unlocked.
    QTest::keyClicks(field, QStringLiteral("12345678901234567.89"));
    if (commit) {
        QTest::keyClick(field, Qt::Key_Return);
        // On Return the error is already shown when the key press returns, and the pending
        // recompute flag is not set.
        QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
        QVERIFY(!w->bModifSoldeInit);
    }
    w->SearchField1()->setFocus();
    // When the field is left instead, the error is polled with QTRY_COMPARE rather than checked at
    // once, since it may appear only after further events are processed.
    if (!commit)
        QTRY_COMPARE(testsupport::errorShown(), Erreurs::erreur10());
    QVERIFY(field->isReadOnly());
    QCOMPARE(field->text(), before);
    QCOMPARE(w->account().FieldSoldeInit, before);
    QCOMPARE(w->account().cell(5, 7), QStringLiteral("995.00"));
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("70.00"));
    // A value whose balances stay within the range still commits as before.
    unlockByQuickClicks(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("9999999999000.00"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(field->isReadOnly());
    QCOMPARE(w->account().FieldSoldeInit, QStringLiteral("9999999999000.00"));
    // Accepted because the balances still fit: the sum of the six operations is +895.00, so the
    // last balance is 9,999,999,999,000.00 + 895.00.
    QCOMPARE(w->account().cell(5, 7), QStringLiteral("9,999,999,999,895.00"));
}

void TestCommands::initialBalanceCommitOnEmptyLedger()
{
    Fenetre1 *w = ledger({}, 1, QStringLiteral("100.00"));
    QLineEdit *field = w->FieldSoldeInit();
    unlockByQuickClicks(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("1234.5"));
    QTest::keyClick(field, Qt::Key_Return);
    // With no operations there is nothing to add, so the bank balance equals the new initial
    // balance, formatted: "1234.5" becomes "1,234.50".
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("1,234.50"));
    QVERIFY(w->account().bmodif);
}

// ---- search -------------------------------------------------------------------------

void TestCommands::searchTypingForwardFromSelection()
{
    Fenetre1 *w = ledger(sixOps());
    clickRow(w, 3);   // "rent refund"
    QCOMPARE(w->firstSelectedRow(), 3);
    QLineEdit *search = w->SearchField1();
    // Each typed character starts a new search. Because the search begins at the selected row
    // itself, "r" and then "re" both stay on row 3 rather than moving on.
    QTest::keyClicks(search, QStringLiteral("re"));
    QCOMPARE(w->firstSelectedRow(), 3);   // the selected row itself still matches
    QTest::keyClicks(search, QStringLiteral("nt r"));
    QCOMPARE(w->firstSelectedRow(), 3);
    search->clear();
    // Matching ignores case: "RENT" finds "rent refund".
    QTest::keyClicks(search, QStringLiteral("RENT"));
    QCOMPARE(w->firstSelectedRow(), 3);
    // "ga" no longer matches row 3: the next match below it is row 5 (Gas).
    search->clear();
    QTest::keyClicks(search, QStringLiteral("ga"));
    QCOMPARE(w->firstSelectedRow(), 5);
    // "sal" is above: found after the wrap.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("sal"));
    QCOMPARE(w->firstSelectedRow(), 2);
    QCOMPARE(m_fx->sounds.beeps, 0);
    // The mark column: "x" finds the pointed rows, "X" included.
    clickRow(w, 2);
    search->clear();
    QTest::keyClicks(search, QStringLiteral("x"));
    // Searching from row 2, neither row 2 nor row 3 has an "x" in any column that is searched, so
    // the first match is Cinema's mark "X" on row 4. This shows the match ignores case in the mark
    // column too.
    QCOMPARE(w->firstSelectedRow(), 4);
}

void TestCommands::searchNextPreviousWrap()
{
    Fenetre1 *w = ledger(sixOps());
    QLineEdit *search = w->SearchField1();
    // Signals are blocked so that setting the text does not run a search of its own; only the
    // button clicks below move the selection.
    search->blockSignals(true);
    search->setText(QStringLiteral("rent"));
    search->blockSignals(false);
    w->ListOperation()->clearSelection();

    // Nothing selected: Next starts at the top, Previous at the bottom.
    QTest::mouseClick(w->SearchNext(), Qt::LeftButton);
    QCOMPARE(w->firstSelectedRow(), 0);
    QTest::mouseClick(w->SearchNext(), Qt::LeftButton);
    // Next starts below the current match, so from row 0 it goes to rent refund on row 3. The two
    // "rent" rows, 0 and 3, then alternate as Next and Previous wrap around.
    QCOMPARE(w->firstSelectedRow(), 3);
    QTest::mouseClick(w->SearchNext(), Qt::LeftButton);   // wraps to the top
    QCOMPARE(w->firstSelectedRow(), 0);
    QTest::mouseClick(w->SearchPrevious(), Qt::LeftButton);   // from row 0: the bottom
    QCOMPARE(w->firstSelectedRow(), 3);
    QTest::mouseClick(w->SearchPrevious(), Qt::LeftButton);
    QCOMPARE(w->firstSelectedRow(), 0);
    w->ListOperation()->clearSelection();
    QTest::mouseClick(w->SearchPrevious(), Qt::LeftButton);
    QCOMPARE(w->firstSelectedRow(), 3);

    // Last row selected: Next starts at row 1.
    clickRow(w, 5);
    QTest::mouseClick(w->SearchNext(), Qt::LeftButton);
    // From the last row, Next wraps to the top, where Rent on row 0 matches.
    QCOMPARE(w->firstSelectedRow(), 0);

    // Several rows selected: the start comes from the lowest one.
    selectRows(w, {1, 4});
    QTest::mouseClick(w->SearchNext(), Qt::LeftButton);
    // With rows 1 and 4 selected, Next searches below row 1 and finds row 3, the next "rent" row.
    QCOMPARE(w->firstSelectedRow(), 3);

    // Only the selected row matches: selected again, no beep.
    search->blockSignals(true);
    search->setText(QStringLiteral("cinema"));
    search->blockSignals(false);
    clickRow(w, 4);
    QTest::mouseClick(w->SearchNext(), Qt::LeftButton);
    QCOMPARE(w->firstSelectedRow(), 4);
    QTest::mouseClick(w->SearchPrevious(), Qt::LeftButton);
    QCOMPARE(w->firstSelectedRow(), 4);
    QCOMPARE(m_fx->sounds.beeps, 0);
}

void TestCommands::searchNoMatchBeepsAndEmptyTextDoesNothing()
{
    Fenetre1 *w = ledger(sixOps());
    clickRow(w, 2);
    QLineEdit *search = w->SearchField1();
    QTest::keyClicks(search, QStringLiteral("zq"));
    // Each change of the text, "z" and then "zq", runs a search that finds nothing, and each
    // failure beeps once. The selection stays on row 2.
    QCOMPARE(m_fx->sounds.beeps, 2);   // one per change
    QCOMPARE(w->firstSelectedRow(), 2);
    QTest::mouseClick(w->SearchNext(), Qt::LeftButton);
    QTest::mouseClick(w->SearchPrevious(), Qt::LeftButton);
    QCOMPARE(m_fx->sounds.beeps, 4);
    QCOMPARE(w->firstSelectedRow(), 2);

    // Cleared: nothing at all.
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    QCOMPARE(search->text(), QString());
    QTest::mouseClick(w->SearchNext(), Qt::LeftButton);
    QTest::mouseClick(w->SearchPrevious(), Qt::LeftButton);
    // Deleting the "q" leaves "z", which still searches and beeps. Deleting the "z" empties the
    // field, and with no text neither typing nor the Next and Previous buttons beep.
    QCOMPARE(m_fx->sounds.beeps, 5);   // only the "z" that remained after the first Backspace
    QCOMPARE(w->firstSelectedRow(), 2);

    // The hidden rank column is not searched.
    search->clear();
    m_fx->sounds.clear();
    // The search starts from row 2 and the first row after it containing a "6" is row 5, through
    // its date; the rank "6" in the same row does not decide the result, which the next two lines
    // check.
    QTest::keyClicks(search, QStringLiteral("6"));   // rank 6 exists; "6" also in 06/03/2024
    QCOMPARE(w->firstSelectedRow(), 5);
    w->account().setCell(0, 8, QStringLiteral("98765"));
    // setText emits a single change, so the search runs once. "98765" exists only in the hidden
    // rank column of row 0, so that one search fails and beeps once.
    search->setText(QStringLiteral("98765"));   // one change of the text
    QCOMPARE(m_fx->sounds.beeps, 1);

    // An empty ledger beeps for every search with a text.
    Fenetre1 *empty = ledger({});
    m_fx->sounds.clear();
    QTest::keyClicks(empty->SearchField1(), QStringLiteral("a"));
    QTest::mouseClick(empty->SearchNext(), Qt::LeftButton);
    QTest::mouseClick(empty->SearchPrevious(), Qt::LeftButton);
    // One beep for the typed "a" and one for each of the Next and Previous clicks: with no rows,
    // every search that has a text fails.
    QCOMPARE(m_fx->sounds.beeps, 3);
}

void TestCommands::searchBringsTheFoundRowIntoView()
{
    QList<Op> ops;
    // 300 rows put row 280 far below the visible part of the list, so finding it is only seen if
    // the view scrolls to it.
    for (int i = 0; i < 300; ++i)
        ops << Op{" ", QStringLiteral("01/01/2024"), QStringLiteral("Row %1").arg(i), "1.00", ""};
    ops[280].description = QStringLiteral("Needle");
    Fenetre1 *w = ledger(ops);
    clickRow(w, 0);
    QTest::keyClicks(w->SearchField1(), QStringLiteral("needle"));
    QCOMPARE(w->firstSelectedRow(), 280);
    QTableView *list = w->ListOperation();
    // The found cell's rectangle must lie inside the viewport, which holds only once the list has
    // scrolled to row 280.
    QVERIFY(list->viewport()->rect().contains(list->visualRect(list->model()->index(280, 3))));
}

// ---- date range ---------------------------------------------------------------------------

void TestCommands::dateRangeBothOrders_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<qint64>("sortState");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<qint64>("debut");
    QTest::addColumn<qint64>("fin");
    const QStringList asc{"01/01/2024", "05/01/2024", "05/01/2024", "09/01/2024"};
    const QStringList desc{"09/01/2024", "05/01/2024", "05/01/2024", "01/01/2024"};
    // Indices are 1-based. debut is the first row dated on or after the date asked, and fin is the
    // last row dated on or before it: for 5 Jan that is rows 2 and 3, the two rows of that day.
    QTest::newRow("asc 5 Jan") << asc << qint64(1) << "5" << "1" << "2024" << qint64(2) << qint64(3);
    QTest::newRow("asc 05 01") << asc << qint64(1) << "05" << "01" << "2024" << qint64(2) << qint64(3);
    // With no row on 3 Jan, debut (2) comes after fin (1), and the range between them holds no
    // rows.
    QTest::newRow("asc 3 Jan") << asc << qint64(1) << "3" << "1" << "2024" << qint64(2) << qint64(1);
    QTest::newRow("asc 6 Jan") << asc << qint64(1) << "6" << "1" << "2024" << qint64(4) << qint64(3);
    QTest::newRow("asc 31 Dec 2023") << asc << qint64(1) << "31" << "12" << "2023" << qint64(1) << qint64(1);
    // A date after every row gives debut and fin 4, the last row. A date before every row gives 1
    // and 1, and empty texts give the same.
    QTest::newRow("asc 10 Jan") << asc << qint64(1) << "10" << "1" << "2024" << qint64(4) << qint64(4);
    QTest::newRow("asc empty texts") << asc << qint64(1) << "" << "" << "" << qint64(1) << qint64(1);
    // In descending order the two bounds swap sides: 5 Jan gives debut 3, the lower of the two 5
    // Jan rows, and fin 2, the upper one.
    QTest::newRow("desc 5 Jan") << desc << qint64(-1) << "5" << "1" << "2024" << qint64(3) << qint64(2);
    // With no row on 3 Jan in descending order, debut is 3 and fin is 4.
    QTest::newRow("desc 3 Jan") << desc << qint64(-1) << "3" << "1" << "2024" << qint64(3) << qint64(4);
    QTest::newRow("desc 10 Jan") << desc << qint64(-1) << "10" << "1" << "2024" << qint64(1) << qint64(1);
    QTest::newRow("desc 31 Dec 2023") << desc << qint64(-1) << "31" << "12" << "2023" << qint64(4) << qint64(4);
    // The day asked is the newest in the list, so its two rows are 1 and 2, yet the expected
    // values are debut 2 and fin 1.
    QTest::newRow("desc day on top") << QStringList{"05/01/2024", "05/01/2024", "01/01/2024"} << qint64(-1)
                                     << "5" << "1" << "2024" << qint64(2) << qint64(1);
    // 31 April does not exist. It is expected to fall between the row of 30/04 and the row of
    // 01/05, giving debut 2 and fin 1.
    QTest::newRow("asc 31 April") << QStringList{"30/04/2024", "01/05/2024"} << qint64(1) << "31" << "4"
                                  << "2024" << qint64(2) << qint64(1);
}

void TestCommands::dateRangeBothOrders()
{
    QFETCH(QStringList, dates);
    QFETCH(qint64, sortState);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(qint64, debut);
    QFETCH(qint64, fin);
    QList<Op> ops;
    for (const QString &d : dates)
        ops << Op{" ", d, "Op " + d, "1.00", ""};
    Fenetre1 *w = ledger(ops, sortState);
    // The lookups are given the raw texts of the date fields. The next checks prove that neither
    // lookup re-sorts a list already sorted by date, nor marks the document as modified.
    QCOMPARE(w->CalIndexDebut(day, month, year), debut);
    QCOMPARE(w->CalIndexFin(day, month, year), fin);
    QCOMPARE(w->TriListOperation, sortState);
    QVERIFY(!w->account().bmodif);
    // The account's own lookup (used at activation) agrees.
    QCOMPARE(w->account().CalIndexDebut(day, month, year), debut);
    QCOMPARE(w->account().CalIndexFin(day, month, year), fin);
}

void TestCommands::dateRangeResortsOtherColumn_data()
{
    QTest::addColumn<qint64>("sortState");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<QString>("firstDate");
    QTest::newRow("4 after an ascending sort") << qint64(4) << qint64(1) << "01/01/2024";
    QTest::newRow("-2 after a descending sort") << qint64(-2) << qint64(-1) << "09/01/2024";
}

void TestCommands::dateRangeResortsOtherColumn()
{
    QFETCH(qint64, sortState);
    QFETCH(qint64, after);
    QFETCH(QString, firstDate);
    // Sorted by description: the dates are out of order.
    Fenetre1 *w = ledger({{" ", "05/01/2024", "A", "1.00", ""},
                          {" ", "09/01/2024", "B", "1.00", ""},
                          {" ", "01/01/2024", "C", "1.00", ""}},
                         sortState);
    // A sort state on another column, 4 or -2, is replaced by a date sort that keeps its
    // direction: 1 or -1. The lookup then finds 5 Jan as the middle row, number 2, in either
    // order.
    const qint64 debut = w->CalIndexDebut("5", "1", "2024");
    QCOMPARE(w->TriListOperation, after);
    QCOMPARE(w->account().cell(0, 1), firstDate);
    QCOMPARE(debut, qint64(2));
    QCOMPARE(w->CalIndexFin("5", "1", "2024"), qint64(2));
    QVERIFY(w->account().bmodif);   // the re-sort is a header press
}

void TestCommands::dateRangeEmptyLedger()
{
    Fenetre1 *w = ledger({}, 4);
    // With no rows both lookups return 1. The sort state stays 4 because an empty list is not
    // re-sorted.
    QCOMPARE(w->CalIndexDebut("1", "1", "2024"), qint64(1));
    QCOMPARE(w->CalIndexFin("1", "1", "2024"), qint64(1));
    QCOMPARE(w->TriListOperation, qint64(4));
}

// ---- pointing, deleting, modifying -------------------------------------------------------

void TestCommands::pointingSelection_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("bank");
    // Marks of sixOps: " ", "x", " ", " ", "X", " "; bank balance 70.00.
    QTest::newRow("one unpointed") << QList<int>{0} << QStringList{"x", "x", " ", " ", "X", " "}
                                   << mFenetre1::bDePointage() << "20.00";
    QTest::newRow("one pointed X") << QList<int>{4} << QStringList{" ", "x", " ", " ", " ", " "}
                                   << mFenetre1::bPointage() << "90.00";
    // Row 2 is unpointed, so rows 2, 4 and 5 all end up as "x", the pointed "X" of row 4 included.
    // The bank balance becomes 100 - 10 + 1,000 - 20 - 30 = 1,040.00.
    QTest::newRow("mixed, first unpointed") << QList<int>{2, 4, 5}
                                            << QStringList{" ", "x", "x", " ", "x", "x"}
                                            << mFenetre1::bDePointage() << "1,040.00";
    // Row 1 is pointed, so rows 1, 2 and 3 are all unpointed. Only Cinema stays pointed, leaving a
    // bank balance of 100 - 20 = 80.00.
    QTest::newRow("mixed, first pointed") << QList<int>{1, 2, 3}
                                          << QStringList{" ", " ", " ", " ", "X", " "}
                                          << mFenetre1::bPointage() << "80.00";
}

void TestCommands::pointingSelection()
{
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, marks);
    QFETCH(QString, caption);
    QFETCH(QString, bank);
    Fenetre1 *w = ledger(sixOps());
    const QStringList balances = column(w, 7);
    selectRows(w, rows);
    // The selection is compared in the order the rows were clicked, which is also ascending in
    // these data rows.
    QCOMPARE(w->selectedRows(), rows);
    QVERIFY(w->ButtonPointage()->isEnabled());
    QTest::mouseClick(w->ButtonPointage(), Qt::LeftButton);
    QCOMPARE(column(w, 0), marks);
    QCOMPARE(w->ButtonPointage()->text(), caption);
    QCOMPARE(w->FieldSoldeBanque()->text(), bank);
    // Pointing affects only the bank balance: the running balances in column 7 keep the values
    // they had before the click.
    QCOMPARE(column(w, 7), balances);   // running balances untouched
    QCOMPARE(m_fx->sounds.sounds, QStringList{"Pop"});   // slot 4
    QVERIFY(w->account().bmodif);
}

void TestCommands::pointingToggleBackAndCaption()
{
    Fenetre1 *w = ledger(sixOps());
    clickRow(w, 0);
    QCOMPARE(w->ButtonPointage()->text(), mFenetre1::bPointage());
    QTest::mouseClick(w->ButtonPointage(), Qt::LeftButton);
    QCOMPARE(w->account().cell(0, 0), QStringLiteral("x"));
    QCOMPARE(w->ButtonPointage()->text(), mFenetre1::bDePointage());
    QTest::mouseClick(w->ButtonPointage(), Qt::LeftButton);
    QCOMPARE(w->account().cell(0, 0), QStringLiteral(" "));   // a blank, not an empty text
    QCOMPARE(w->ButtonPointage()->text(), mFenetre1::bPointage());
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("70.00"));
}

void TestCommands::nothingSelectedDoesNothing()
{
    Fenetre1 *w = ledger(sixOps());
    w->ListOperation()->clearSelection();
    QVERIFY(!w->ButtonPointage()->isEnabled());
    QVERIFY(!w->ButtonSup()->isEnabled());
    QVERIFY(!w->ButtonModif()->isEnabled());
    const QStringList marks = column(w, 0);
    const QString bank = w->FieldSoldeBanque()->text();

    // The commands can still be reached without a selection (Edit > Delete,
    // the context menu): they change nothing, ask nothing, sound nothing.
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    w->PointageOperations();
    w->SupOperations();
    w->ModifOperation();
    w->_EditClear_Action();
    QCOMPARE(column(w, 0), marks);
    QCOMPARE(w->account().count(), 6);
    QCOMPARE(w->FieldSoldeBanque()->text(), bank);
    QVERIFY(!w->account().bmodif);
    QVERIFY(m_fx->sounds.sounds.isEmpty());
    // Taking the answer here also empties the queue, so nothing is left over for later code.
    QCOMPARE(seams::takeSheetAnswer(), std::optional<QString>(QStringLiteral("Delete")));
}

void TestCommands::deleteConfirmed()
{
    Fenetre1 *w = ledger(sixOps());
    // Bread and Cinema are deleted, which also removes every pointed operation from the ledger.
    selectRows(w, {1, 4});
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
    QCOMPARE(column(w, 3), (QStringList{"Rent", "Salary", "rent refund", "Gas"}));
    QCOMPARE(column(w, 8), (QStringList{"1", "3", "4", "6"}));   // ranks not renumbered
    // The balances are recomputed without the two deleted debits: 50.00, then 50 + 1,000, then +
    // 5, then - 30.
    QCOMPARE(column(w, 7), (QStringList{"50.00", "1,050.00", "1,055.00", "1,025.00"}));
    // With no pointed operation left, the bank balance equals the initial balance.
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("100.00"));
    QVERIFY(w->account().bmodif);
    QCOMPARE(m_fx->sounds.sounds, (QStringList{"Basso", "Purr"}));   // alert, then deletion
    // The queued "Delete" was consumed by the sheet, so nothing remains in the queue.
    QVERIFY(!seams::takeSheetAnswer());
}

void TestCommands::deleteCancelled()
{
    Fenetre1 *w = ledger(sixOps());
    selectRows(w, {0, 2});
    seams::queueSheetAnswer(QStringLiteral("Cancel"));
    QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
    QCOMPARE(w->account().count(), 6);
    QVERIFY(!w->account().bmodif);
    QCOMPARE(m_fx->sounds.sounds, QStringList{"Basso"});   // the alert only
    // Cancelling leaves the two selected rows selected, in addition to keeping every operation.
    QCOMPARE(w->selectedRows(), (QList<int>{0, 2}));
}

void TestCommands::deleteThroughTheSheetButtons_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("remaining");
    QTest::newRow("Delete") << true << 4;
    QTest::newRow("Cancel") << false << 6;
}

void TestCommands::deleteThroughTheSheetButtons()
{
    QFETCH(bool, confirm);
    QFETCH(int, remaining);
    Fenetre1 *w = ledger(sixOps());
    selectRows(w, {0, 5});
    QPointer<QWidget> shownOn;
    seams::setDialogObserver([&](QWidget *dialog) {
        // The observer is called for each dialog that the window shows, and here it must be the
        // delete sheet.
        auto *sheet = qobject_cast<Suppression *>(dialog);
        QVERIFY(sheet);
        shownOn = sheet->parentWidget();
        // The click is posted with a zero timer so that it runs only after the sheet has been
        // shown and its own event loop is processing events.
        QTimer::singleShot(0, sheet, [sheet, confirm] {
            QTest::mouseClick(confirm ? sheet->Save() : sheet->Cancel(), Qt::LeftButton);
        });
    });
    QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
    seams::setDialogObserver({});
    // The sheet's parent is the ledger window, which makes it a sheet on that window rather than a
    // free dialog.
    QCOMPARE(shownOn.data(), static_cast<QWidget *>(w));
    QCOMPARE(w->account().count(), remaining);
    QCOMPARE(w->account().bmodif, confirm);
    if (confirm)
        QCOMPARE(column(w, 3), (QStringList{"Bread", "Salary", "rent refund", "Cinema"}));
}

void TestCommands::deleteAllLeavesBankBalanceAtInitial()
{
    // With an initial balance of 250.00, the pointed Bread and Cinema leave a bank balance of 250
    // - 30 = 220.00.
    Fenetre1 *w = ledger(sixOps(), 1, QStringLiteral("250.00"));
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("220.00"));
    w->ListOperation()->selectAll();
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
    QCOMPARE(w->account().count(), 0);
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("250.00"));
    QCOMPARE(w->account().FieldSoldeBanque, QStringLiteral("250.00"));
    QVERIFY(w->account().bmodif);
    // With no rows left there is no selection, so the delete button is disabled again.
    QVERIFY(!w->ButtonSup()->isEnabled());
}

// The delete sheet blocks the ledger, not its floating entry window: an
// operation added there while the sheet waits must not shift the deletion
// onto other rows.
void TestCommands::deleteWhileTheEntryWindowAddsRemovesTheRowsAsked()
{
    Fenetre1 *w = fourOperationsLedger();
    Account &a = w->account();
    const QString type = routines::nature01();
    const QString category = routines::Categorie01();

    QTest::mouseClick(w->Boutonsaisie(), Qt::LeftButton);
    wSaisie *entry = entryOf(w);
    QVERIFY(entry);
    entry->FieldJour()->setText(QStringLiteral("1"));
    entry->FieldMois()->setText(QStringLiteral("3"));
    entry->FieldAnnee()->setText(QStringLiteral("2024"));
    entry->MenuType()->setCurrentIndex(entry->MenuType()->findText(type, Qt::MatchFixedString));
    entry->MenuCategorie()->setCurrentIndex(entry->MenuCategorie()->findText(category, Qt::MatchFixedString));
    entry->FieldLibelle()->setEditText(QStringLiteral("Coffee"));
    entry->FieldDebit()->setText(QStringLiteral("3.00"));

    selectRows(w, {1, 3});   // Bread, Cinema
    int countWhileAsking = -1;
    // The observer may see other dialogs as well, so it acts only when the dialog is the delete
    // sheet.
    seams::setDialogObserver([&](QWidget *dialog) {
        auto *sheet = qobject_cast<Suppression *>(dialog);
        if (!sheet)
            return;
        QTimer::singleShot(0, sheet, [&, sheet] {
            // Coffee goes in as the last operation of 01/03, above Bread.
            QTest::mouseClick(entry->BouttonOK(), Qt::LeftButton);
            countWhileAsking = a.count();
            QTest::mouseClick(sheet->Save(), Qt::LeftButton);
        });
    });
    QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
    seams::setDialogObserver({});
    // While the sheet waits, Coffee has already been added, making five rows. Bread has moved from
    // row 1 to row 2, yet the deletion still removes Bread and Cinema.
    QCOMPARE(countWhileAsking, 5);
    QCOMPARE(column(w, 3), (QStringList{"Rent", "Coffee", "Salary"}));
    // Recomputed from 100.00: Rent 90.00, Coffee 3.00 less at 87.00, and Salary 10.00 less at
    // 77.00.
    QCOMPARE(column(w, 7), (QStringList{"90.00", "87.00", "77.00"}));
    QVERIFY(a.bmodif);
}

void TestCommands::modifyLoadsLowestSelectedRow()
{
    Fenetre1 *w = ledger(sixOps());
    // The rows are clicked out of order, and the entry window still loads row 2, the lowest one.
    selectRows(w, {4, 2, 5});
    QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
    QVERIFY(w->myWsaisie);
    QCOMPARE(entryOf(w)->FieldLibelle()->currentText(), QStringLiteral("Salary"));
    // The entry window records the identity of the loaded operation, not its row number, which is
    // what lets a later OK find it after rows have moved.
    QCOMPARE(entryOf(w)->pIdOp(), w->account().idAt(2));
    QCOMPARE(m_fx->sounds.sounds, QStringList{"Morse"});   // slot 2
    QVERIFY(w->account().bmodif);
}

void TestCommands::replaceByIdentity()
{
    Fenetre1 *w = ledger(sixOps());
    // The operation's identity is read before the rows move. After the deletion and the re-sort
    // its row number changes, but rowOfId still finds it.
    const quint64 bread = w->account().idAt(1);
    // Rows move: a deletion above it and a sort by another column.
    selectRows(w, {0});
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    w->SupOperations();
    // Pressing the header of column 3 sorts the list by description.
    w->ListOperation_HeaderPressed(3);
    QVERIFY(w->account().rowOfId(bread) >= 0);
    w->account().bmodif = false;

    oLigne ligne;
    ligne.jour = "2";
    ligne.mois = "3";
    ligne.annee = "2024";
    ligne.pointage = "x";
    ligne.nature = "Card";
    ligne.description = "Croissants";
    ligne.code = "Misc";
    ligne.debit = "12.00";
    // The return value is the row where the replacement now sits, used below because the new date
    // may move it within the list.
    const int row = w->RemplaceOperationId(bread, ligne);
    QCOMPARE(w->account().count(), 5);
    QVERIFY(!column(w, 3).contains("Bread"));
    QCOMPARE(w->account().cell(row, 3), QStringLiteral("Croissants"));
    // The day and month given as "2" and "3" are stored padded, as "02/03/2024".
    QCOMPARE(w->account().cell(row, 1), QStringLiteral("02/03/2024"));
    QVERIFY(w->account().bmodif);

    // Gone: the entry is added as a new operation, nothing else is removed.
    const int gasRow = int(column(w, 3).indexOf("Gas"));
    const quint64 gas = w->account().idAt(gasRow);
    selectRows(w, {gasRow});
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    w->SupOperations();
    QCOMPARE(w->account().count(), 4);
    oLigne again = ligne;
    again.description = "Back again";
    w->RemplaceOperationId(gas, again);
    QCOMPARE(w->account().count(), 5);
    QVERIFY(column(w, 3).contains("Back again"));
    QVERIFY(column(w, 3).contains("Croissants"));
}

// Through the entry window: Modify loads an operation, the list is then
// sorted by another column and another row is deleted; OK still replaces
// the operation that was loaded. Once that operation is gone, OK adds.
void TestCommands::entryOkReplacesTheLoadedOperation()
{
    Fenetre1 *w = fourOperationsLedger();
    Account &a = w->account();

    clickRow(w, 2);   // Salary
    QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
    wSaisie *entry = entryOf(w);
    QVERIFY(entry);
    QCOMPARE(entry->FieldLibelle()->currentText(), QStringLiteral("Salary"));

    // Sort by description (Bread, Cinema, Rent, Salary), then delete Bread.
    QHeaderView *header = w->ListOperation()->horizontalHeader();
    // The click lands 5 px inside the header section of column 3, halfway down the header, which
    // sorts the list by description.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    QCOMPARE(a.cell(0, 3), QStringLiteral("Bread"));
    clickRow(w, 0);
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
    QCOMPARE(a.count(), 3);

    QLineEdit *libelle = entry->FieldLibelle()->lineEdit();
    libelle->selectAll();
    QTest::keyClicks(libelle, QStringLiteral("Salary March"));
    QTest::mouseClick(entry->BouttonOK(), Qt::LeftButton);
    // The count stays at 3: Salary is replaced in place, even though the sort and the deletion
    // have moved it to another row.
    QCOMPARE(a.count(), 3);
    QStringList now = column(w, 3);
    now.sort();
    QCOMPARE(now, (QStringList{"Cinema", "Rent", "Salary March"}));
    const int replaced = int(column(w, 3).indexOf("Salary March"));
    // The replaced operation keeps the date that was loaded from Salary, because only the
    // description was retyped.
    QCOMPARE(a.cell(replaced, 1), QStringLiteral("03/03/2024"));

    // Load Cinema, delete it in the ledger, then OK: added as new.
    clickRow(w, int(column(w, 3).indexOf("Cinema")));
    QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
    QCOMPARE(entry->FieldLibelle()->currentText(), QStringLiteral("Cinema"));
    // Cinema is located again before it is deleted, rather than reusing the row found before
    // loading it into the entry window.
    clickRow(w, int(column(w, 3).indexOf("Cinema")));
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
    QCOMPARE(a.count(), 2);
    libelle->selectAll();
    QTest::keyClicks(libelle, QStringLiteral("Theatre"));
    // The loaded Cinema no longer exists, so OK adds "Theatre" as a new operation and the ledger
    // goes back to three rows.
    QTest::mouseClick(entry->BouttonOK(), Qt::LeftButton);
    now = column(w, 3);
    now.sort();
    QCOMPARE(now, (QStringList{"Rent", "Salary March", "Theatre"}));
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
