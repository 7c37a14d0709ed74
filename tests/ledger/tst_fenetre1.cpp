// The ledger window, built for real and driven offscreen: its controls and
// their frames, header sorting, painting, selection, double-click, the close
// request with its save question, Save / Save As, autosave, reading a
// document, and the menu items it enables.

#include <QtTest>

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#include "shell/menubar1.h"
#include "testsupport.h"

#include <optional>
#include "document/account.h"
#include "document/mdocument.h"
#include "foundations/errorwindow.h"
#include "foundations/erreurs.h"
#include "foundations/mfiles.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/safefile.h"
#include "foundations/seams.h"
#include "ledger/ecritopautosdial.h"
#include "entry/wsaisie.h"
#include "entrytest.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgerdelegate.h"
#include "testsupport.h"

namespace {

QStringList opRow(const QString &mark, const QString &date, const QString &type, const QString &desc,
                  const QString &cat, const QString &debit, const QString &credit, const QString &rank)
{
    // Nine fields in ledger column order; the running balance at index 7 is left empty and the
    // rank within the day comes last.
    return {mark, date, type, desc, cat, debit, credit, QString(), rank};
}

// Four operations, in date order once sorted:
//   03/01/2024 #1 Salary  credit 2,000.00  " "
//   03/01/2024 #2 bread   debit  2.00      "X"
//   05/01/2024 #1 rent    debit  500.00    "x"
//   10/02/2024 #1 Rent    debit  12.50     ""
void fillSample(Fenetre1 &w)
{
    Account &a = w.account();
    // Appended out of date order; TriParDateUp below sorts them by date, then rank, into Salary,
    // bread, rent, Rent.
    a.appendOperationRow(opRow("x", "05/01/2024", "CB", "rent", "Home", "500.00", "", "1"));
    a.appendOperationRow(opRow(" ", "03/01/2024", "VIR", "Salary", "Work", "", "2,000.00", "1"));
    a.appendOperationRow(opRow("", "10/02/2024", "CHQ", "Rent", "Home", "12.50", "", "1"));
    a.appendOperationRow(opRow("X", "03/01/2024", "CB", "bread", "Food", "2.00", "", "2"));
    a.FieldSoldeInit = QStringLiteral("1000.00");
    a.TriListOperation = 1;
    w.TriParDateUp();
    // Bank balance over the pointed rows, "X" bread and "x" rent: 1000.00 - 2.00 - 500.00 =
    // 498.00.
    w.CalcSoldeBanque();
    w.refreshBalanceFields();
    // Cleared last, so each test starts unmodified and any bmodif it sees comes from the action it
    // checks.
    a.bmodif = false;
}

QStringList column(const Fenetre1 &w, int col)
{
    QStringList out;
    // One column's texts, row by row, top down.
    for (int r = 0; r < w.account().count(); ++r)
        out << w.account().cell(r, col);
    return out;
}

QPoint headerPoint(QHeaderView *h, int section)
{
    // sectionViewportPosition is relative to the header's viewport, where the click is sent, so
    // the point lands in the middle of the section even after a scroll.
    return QPoint(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // Empty when the file cannot be opened, so a missing file compares unequal to any content
    // written.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test builds its ledgers through newWindow, so cleanup can delete them, and drives them
// through their methods, clicks and keys, with questions and file dialogs answered from the seams
// queues.
class TestFenetre1 : public QObject {
    Q_OBJECT

private:
    std::optional<testsupport::WindowFixture> m_fx;
    QList<QPointer<Fenetre1>> m_windows;

    // Shown and exposed by default; tests that only call methods, or need the window's position
    // before it is shown, pass false.
    Fenetre1 *newWindow(bool show = true)
    {
        auto *w = new Fenetre1;
        m_windows << w;
        if (show) {
            w->show();
            if (!QTest::qWaitForWindowExposed(w))
                qWarning("window not exposed");
        }
        return w;
    }

private slots:
    void init()
    {
        testsupport::WindowFixture::Options options;
        // Today is 15 February 2024: month 202402 for the automatic operations, and the date
        // behind the today mark unless a test sets another.
        options.today = QDate(2024, 2, 15);
        m_fx.emplace(options);
        // Named slots, so the sounds can be told apart: Ping is slot 1 (the Add button), Tink slot
        // 4 (pointing), Funk slot 5 (counted as errors below).
        const QStringList names{"Glass", "Ping", "Pop", "Basso", "Tink", "Funk", "---"};
        for (int i = 0; i < 7; ++i)
            routines::gSonorisation[i] = names.at(i);
        // Every colour white, so the painting checks start from a neutral palette and set only the
        // colours they read.
        const QColor white(255, 255, 255);
        routines::gColorDebit = routines::gColorCredit = routines::gColorPaires = white;
        routines::gColorPointees = routines::gColorSoldeNegatif = routines::gColorSoldePositif = white;
    }

    void cleanup()
    {
        for (const QPointer<Fenetre1> &w : std::as_const(m_windows)) {
            if (w) {
                // Unmodified and without a file before deletion, so destroying the window finds no
                // changes and no file to deal with.
                w->bmodif = false;
                w->myFile.clear();
                delete w.data();
            }
        }
        m_windows.clear();
        // The error window outlives each ledger; it is hidden so the next test's error checks
        // start with nothing shown.
        if (ErreurWindow *e = ErreurWindow::existing())
            e->hide();
        m_fx.reset();
    }

    // ---- building ---------------------------------------------------------

    void controlsAtTheirFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("followsRight");
        // Frames with the central widget at 750 x 300; the third value tells whether the control
        // is locked to the right edge.
        QTest::newRow("ListOperation") << "ListOperation" << QRect(0, 110, 750, 194) << false;
        QTest::newRow("StaticText1") << "StaticText1" << QRect(13, 13, 180, 28) << false;
        QTest::newRow("Boutonsaisie") << "Boutonsaisie" << QRect(4, 53, 96, 34) << false;
        QTest::newRow("ButtonModif") << "ButtonModif" << QRect(106, 53, 80, 34) << false;
        QTest::newRow("StaticText2") << "StaticText2" << QRect(630, 55, 105, 16) << true;
        QTest::newRow("ButtonSup") << "ButtonSup" << QRect(192, 53, 83, 34) << false;
        QTest::newRow("FieldSoldeBanque") << "FieldSoldeBanque" << QRect(460, 5, 90, 34) << false;
        QTest::newRow("StaticText3") << "StaticText3" << QRect(363, 13, 90, 16) << false;
        QTest::newRow("ButtonPointage") << "ButtonPointage" << QRect(280, 53, 119, 34) << false;
        QTest::newRow("BoutonPrint") << "BoutonPrint" << QRect(176, 5, 169, 34) << false;
        QTest::newRow("Canvas1") << "Canvas1" << QRect(656, 0, 55, 45) << true;
        QTest::newRow("FieldSoldeInit") << "FieldSoldeInit" << QRect(630, 71, 100, 34) << true;
        QTest::newRow("SearchField1") << "SearchField1" << QRect(411, 53, 204, 34) << false;
        QTest::newRow("SearchNext") << "SearchNext" << QRect(524, 88, 26, 19) << false;
        QTest::newRow("SearchPrevious") << "SearchPrevious" << QRect(497, 88, 26, 19) << false;
    }

    void controlsAtTheirFrames()
    {
        QFETCH(QString, name);
        QFETCH(QRect, frame);
        QFETCH(bool, followsRight);
        Fenetre1 *w = newWindow();
        // Looked up by object name among the central widget's children.
        QWidget *control = w->centralWidget()->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(w->centralWidget()->size(), QSize(750, 300));
        QCOMPARE(control->geometry(), frame);

        // Wider by 100 and taller by 60: only the list grows; the controls
        // locked to the right edge move with it, the others stay.
        w->resize(w->width() + 100, w->height() + 60);
        // Waited for, since the new size reaches the central widget through events.
        QTRY_COMPARE(w->centralWidget()->size(), QSize(850, 360));
        QRect expected = frame;
        // After growing by 100 x 60, the list takes both; right-locked controls move 100 to the
        // right, and the others keep their frame.
        if (name == QLatin1String("ListOperation"))
            expected.setSize(frame.size() + QSize(100, 60));
        else if (followsRight)
            expected.translate(100, 0);
        QCOMPARE(control->geometry(), expected);
    }

    void windowLimitsAndInitialState()
    {
        Fenetre1 *w = newWindow();
        // The built size is also the minimum: the resize to 500 x 200 below still leaves 750 x
        // 300.
        QCOMPARE(w->centralWidget()->minimumSize(), QSize(750, 300));
        QCOMPARE(w->Title(), routines::SansTitre());
        QVERIFY(w->Boutonsaisie()->isEnabled());
        QVERIFY(w->BoutonPrint()->isEnabled());
        QVERIFY(!w->ButtonModif()->isEnabled());
        QVERIFY(!w->ButtonSup()->isEnabled());
        QVERIFY(!w->ButtonPointage()->isEnabled());
        QCOMPARE(w->Boutonsaisie()->text(), QStringLiteral("Add"));
        QCOMPARE(w->ButtonModif()->text(), QStringLiteral("Modif."));
        QCOMPARE(w->ButtonPointage()->text(), QStringLiteral("Pointing"));
        QCOMPARE(w->BoutonPrint()->text(), QStringLiteral("Print"));
        QCOMPARE(w->StaticText2()->text(), QStringLiteral("Init. balance"));
        QCOMPARE(w->StaticText3()->text(), QStringLiteral("Bank balance"));
        QCOMPARE(w->SearchField1()->placeholderText(), QStringLiteral("Search"));
        QVERIFY(w->FieldSoldeInit()->isReadOnly());
        QVERIFY(w->FieldSoldeBanque()->isReadOnly());
        QVERIFY(!w->Boutonsaisie()->toolTip().isEmpty());
        QVERIFY(w->StaticText1()->toolTip().isEmpty());
        // Column 8, the rank within the day, is hidden; the eight others are shown.
        QVERIFY(w->ListOperation()->isColumnHidden(8));
        for (int c = 0; c < 8; ++c)
            QVERIFY(!w->ListOperation()->isColumnHidden(c));
        QCOMPARE(w->ListOperation()->model()->headerData(7, Qt::Horizontal).toString(),
                 QStringLiteral("Progressive Balance"));
        // Timer1 drives the autosave, as Timer1_Action below: repeating, every 30 seconds.
        QVERIFY(w->Timer1()->isActive());
        QCOMPARE(w->Timer1()->interval(), 30000);
        QVERIFY(!w->Timer1()->isSingleShot());
        // Tooltips on the five buttons and the two balance fields only.
        for (QWidget *c : w->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Exactly these seven controls carry a tooltip; any other direct child that has one,
            // or one of these without it, fails.
            const bool tip = c == w->Boutonsaisie() || c == w->ButtonModif() || c == w->ButtonSup()
                             || c == w->ButtonPointage() || c == w->BoutonPrint()
                             || c == w->FieldSoldeBanque() || c == w->FieldSoldeInit();
            QVERIFY2(c->toolTip().isEmpty() != tip, qPrintable(c->objectName()));
        }
        // It cannot be made smaller than it is built.
        w->resize(500, 200);
        QTest::qWait(10);
        QCOMPARE(w->centralWidget()->size(), QSize(750, 300));
        QCOMPARE(w->ListOperation()->geometry(), QRect(0, 110, 750, 194));
    }

    // Tab walks the controls in their order, from the list on; disabled
    // buttons are passed over.
    void tabWalksTheControls()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        // The window must be active for Tab to move focus between its controls.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->ListOperation()->setFocus();
        QTRY_VERIFY(w->ListOperation()->hasFocus());
        // Modif., Sup. and Pointing are absent: with no row selected they are disabled and passed
        // over, while the read-only balance fields still take focus.
        const QList<QWidget *> order{w->Boutonsaisie(), w->FieldSoldeBanque(), w->BoutonPrint(),
                                     w->FieldSoldeInit(), w->SearchField1(), w->SearchNext(),
                                     w->SearchPrevious(), w->ListOperation()};
        for (QWidget *next : order) {
            // Tab is sent to whichever widget holds focus, so each step starts from the one
            // before.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == next,
                     qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                            : QStringLiteral("none")));
        }
    }

    void windowKeepsItsTopBelowThePanel()
    {
        // Available screen area starting at y = 100.
        seams::setMainScreenArea(QRect(0, 100, 1920, 980));
        Fenetre1 *w = newWindow(false);
        // A new window is placed 23 pixels below the top of the available area: 100 + 23 = 123.
        QCOMPARE(w->pos().y(), 123);
        w->move(40, 300);
        // A position chosen afterwards is kept as given.
        QCOMPARE(w->pos().y(), 300);
    }

    void columnWidthsFollowTheWidthList()
    {
        Fenetre1 *w = newWindow();
        QHeaderView *h = w->ListOperation()->horizontalHeader();
        const int total = w->ListOperation()->viewport()->width();
        // By default column 1, the date, gets 10% of the viewport's width.
        QCOMPARE(h->sectionSize(1), qRound(total * 0.10));
        int sum = 0;
        for (int c = 0; c < 8; ++c)
            sum += h->sectionSize(c);
        QCOMPARE(sum, total);   // the "1*" column takes what is left
        // Widths text: one entry per column, in pixels, as a percentage, or "1*" for what is left,
        // the ninth for the hidden rank column; set as absolute pixels, it reads back unchanged.
        w->setColumnWidths(QStringLiteral("20,80,60,1*,70,70,70,90,0"));
        QCOMPARE(h->sectionSize(0), 20);
        QCOMPARE(h->sectionSize(7), 90);
        QCOMPARE(w->columnWidths(), QStringLiteral("20,80,60,1*,70,70,70,90,0"));

        // Widths out of all reason (a damaged document) stay within the
        // window's largest width, and the list still paints.
        w->setColumnWidths(QStringLiteral("2000000000,1e308%,-5,abc,nan%,1*,2147483647,inf,0"));
        // Each visible column ends between 0 and 32,000 pixels whatever the text: 2000000000 caps
        // at 32000 and -5 becomes 0.
        for (int c = 0; c < 8; ++c) {
            QVERIFY2(h->sectionSize(c) >= 0 && h->sectionSize(c) <= 32000, qPrintable(QString::number(c)));
        }
        QCOMPARE(h->sectionSize(0), 32000);
        QCOMPARE(h->sectionSize(2), 0);
        QCOMPARE(h->sectionSize(5), 20);   // nothing left for the "1*" column
        // Grabbing the viewport makes the list paint with those widths.
        QVERIFY(!w->ListOperation()->viewport()->grab().isNull());
    }

    // ---- sorting ------------------------------------------------------------

    void headerClickSortsByColumn_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("descriptions");
        // Mark column: " " before "", then "X" and "x" together by date, bread 03/01 before rent
        // 05/01.
        QTest::newRow("mark") << 0 << QStringList{"Salary", "Rent", "bread", "rent"};
        // Type: CB (bread, rent, by date) before CHQ and VIR.
        QTest::newRow("type") << 2 << QStringList{"bread", "rent", "Rent", "Salary"};
        // Descriptions compare without regard to case; rent and Rent tie and go by date, 05/01
        // before 10/02.
        QTest::newRow("description") << 3 << QStringList{"bread", "rent", "Rent", "Salary"};
        // Running balance by value: 2,485.50, 2,498.00, 2,998.00, 3,000.00.
        QTest::newRow("balance") << 7 << QStringList{"Rent", "rent", "bread", "Salary"};
        // Debit by value, Salary's empty debit counting as 0: 0, 2.00, 12.50, 500.00.
        QTest::newRow("debit") << 5 << QStringList{"Salary", "bread", "Rent", "rent"};
        QTest::newRow("credit") << 6 << QStringList{"bread", "rent", "Rent", "Salary"};
        // Category: Food, Home (rent, Rent by date), Work.
        QTest::newRow("category") << 4 << QStringList{"bread", "rent", "Rent", "Salary"};
    }

    void headerClickSortsByColumn()
    {
        QFETCH(int, col);
        QFETCH(QStringList, descriptions);
        Fenetre1 *w = newWindow();
        fillSample(*w);
        // fillSample's date order, before any press.
        QCOMPARE(column(*w, 3), (QStringList{"Salary", "bread", "rent", "Rent"}));
        QHeaderView *h = w->ListOperation()->horizontalHeader();

        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, col));
        if (col == 6) {
            // Rows without a credit count as 0 and come first, in date order.
            QCOMPARE(column(*w, 3).last(), QStringLiteral("Salary"));
        } else {
            QCOMPARE(column(*w, 3), descriptions);
        }
        // A press on a non-date column from state 1 gives state 2 and marks the document modified.
        QCOMPARE(w->TriListOperation, qint64(2));
        QVERIFY(w->bmodif);

        // Back by date (the date column kept its ascending direction): date
        // order, rank within the day, balances recomputed top down.
        for (int r = 0; r < w->account().count(); ++r)
            w->account().setCell(r, 7, QString());
        // The balances were blanked first, so this date press must recompute them: 1000 + 2000 =
        // 3000, - 2 = 2998, - 500 = 2498, - 12.50 = 2485.50.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, 1));
        QCOMPARE(w->TriListOperation, qint64(1));
        QCOMPARE(column(*w, 3), (QStringList{"Salary", "bread", "rent", "Rent"}));
        QCOMPARE(column(*w, 7), (QStringList{"3,000.00", "2,998.00", "2,498.00", "2,485.50"}));
        // Other columns take the date column's direction, ascending here.
        QCOMPARE(w->columnSortDirection(0), 1);
        QCOMPARE(w->columnSortDirection(4), 1);

        // A second press on the date reverses it: newest first, balances
        // accumulated from the bottom.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, 1));
        QCOMPARE(w->TriListOperation, qint64(-1));
        QCOMPARE(column(*w, 3), (QStringList{"Rent", "rent", "bread", "Salary"}));
        // Each row keeps its balance; they now read from the bottom up.
        QCOMPARE(column(*w, 7), (QStringList{"2,485.50", "2,498.00", "2,998.00", "3,000.00"}));
        QCOMPARE(w->columnSortDirection(0), -1);
        QCOMPARE(w->columnSortDirection(4), -1);
        // The header's indicator shows the date column, descending.
        QCOMPARE(h->sortIndicatorSection(), 1);
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);

        // The category column then sorts in the direction the date press
        // gave it: descending, equal categories newest first.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, 4));
        QCOMPARE(w->TriListOperation, qint64(-2));
        // Work, then Home newest first (Rent 10/02, rent 05/01), then Food.
        QCOMPARE(column(*w, 3), (QStringList{"Salary", "Rent", "rent", "bread"}));
        QCOMPARE(h->sortIndicatorSection(), 4);
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void sortStateDoublesAndNeverOverflows()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        // From -1, each non-date press doubles the state and keeps its sign: -2, then -4.
        w->TriListOperation = -1;
        w->ListOperation_HeaderPressed(3);
        QCOMPARE(w->TriListOperation, qint64(-2));
        w->ListOperation_HeaderPressed(7);
        QCOMPARE(w->TriListOperation, qint64(-4));

        // Near the top of qint64: five more presses must neither wrap to the other sign nor fall
        // back to 1.
        w->TriListOperation = qint64(1) << 62;
        for (int i = 0; i < 5; ++i)
            w->ListOperation_HeaderPressed(2);
        QVERIFY(w->TriListOperation > 1);
        w->TriListOperation = -(qint64(1) << 62);
        for (int i = 0; i < 5; ++i)
            w->ListOperation_HeaderPressed(2);
        QVERIFY(w->TriListOperation < -1);
    }

    // The comparison hook on pairs of rows, in both orders: text keys with the
    // date key behind them, numeric keys, equal keys answered -1 both ways.
    void rowComparison_data()
    {
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QStringList>("row2");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("forward");    // compare(row1, row2)
        QTest::addColumn<int>("backward");   // compare(row2, row1)
        // Row builder for the mark, date, description, debit, balance and rank each case compares
        // on.
        const auto op = [](const QString &mark, const QString &date, const QString &desc,
                           const QString &debit, const QString &balance, const QString &rank) {
            QStringList r = opRow(mark, date, "CB", desc, "Home", debit, "", rank);
            r[7] = balance;
            return r;
        };
        // rent and Rent tie as text; 05/01/2024 is later than 03/02/2023, so forward answers 1.
        QTest::newRow("same text: the date decides")
            << op(" ", "05/01/2024", "rent", "", "", "1") << op(" ", "03/02/2023", "Rent", "", "", "1")
            << 3 << 1 << -1;
        // Equal text and day: rank 2 before rank 10, so the ranks are compared as numbers, not as
        // text.
        QTest::newRow("same text and day: the rank decides")
            << op(" ", "05/01/2024", "Rent", "", "", "2") << op(" ", "05/01/2024", "RENT", "", "", "10")
            << 3 << -1 << 1;
        // apple before Banana whatever the case, though apple's date is thirty years later.
        QTest::newRow("different texts: the text decides, not the date")
            << op(" ", "01/01/2030", "apple", "", "", "1") << op(" ", "01/01/2000", "Banana", "", "", "1")
            << 3 << -1 << 1;
        QTest::newRow("a shorter text meets the key's first digit")
            << op(" ", "01/01/2024", "Rent", "", "", "1") << op(" ", "01/01/2024", "Rentals", "", "", "1")
            << 3 << -1 << 1;
        // x and X tie, so the later date, 05/01, answers 1.
        QTest::newRow("x and X sort together, by date")
            << op("x", "05/01/2024", "a", "", "", "1") << op("X", "03/01/2024", "a", "", "", "1")
            << 0 << 1 << -1;
        // A blank mark " " sorts before the empty mark, although its date is later.
        QTest::newRow("a blank mark before an empty one")
            << op(" ", "05/01/2024", "a", "", "", "1") << op("", "03/01/2024", "a", "", "", "1")
            << 0 << -1 << 1;
        // On the date column the day decides first: 04/01 with rank 1 comes after 03/01 with rank
        // 9999.
        QTest::newRow("date: the day before the rank")
            << op(" ", "04/01/2024", "a", "", "", "1") << op(" ", "03/01/2024", "a", "", "", "9999")
            << 1 << 1 << -1;
        // An empty rank against "1.00": 0 below 1.
        QTest::newRow("date: empty rank counts as 0")
            << op(" ", "03/01/2024", "a", "", "", "") << op(" ", "03/01/2024", "a", "", "", "1.00")
            << 1 << -1 << 1;
        // Rank "0" and an empty rank are both 0: a full tie answers -1 whichever row comes first,
        // so -1 alone does not prove strictly less.
        QTest::newRow("date: equal keys answer -1 both ways")
            << op(" ", "03/01/2024", "a", "", "", "0") << op(" ", "03/01/2024", "b", "", "", "")
            << 1 << -1 << -1;
        // 12.50 below 1,234.56 by value, though "1,234.56" comes first as text.
        QTest::newRow("debit by value, not by text")
            << op(" ", "01/01/2024", "a", "12.50", "", "1") << op(" ", "01/01/2024", "b", "1,234.56", "", "2")
            << 5 << -1 << 1;
        // An empty debit is 0, below 0.01.
        QTest::newRow("no debit counts as 0")
            << op(" ", "01/01/2024", "a", "", "", "1") << op(" ", "01/01/2024", "b", "0.01", "", "2")
            << 5 << -1 << 1;
        // -1,000.00 below 2.00.
        QTest::newRow("balance: negative below positive")
            << op(" ", "01/01/2024", "a", "", "-1,000.00", "1") << op(" ", "01/01/2024", "b", "", "2.00", "2")
            << 7 << -1 << 1;
        // Equal balances tie at -1 both ways; the different dates do not break the tie.
        QTest::newRow("balance: equal answers -1 both ways")
            << op(" ", "01/01/2024", "a", "", "5.00", "1") << op(" ", "09/09/2024", "b", "", "5.00", "2")
            << 7 << -1 << -1;
    }

    void rowComparison()
    {
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row2);
        QFETCH(int, col);
        QFETCH(int, forward);
        QFETCH(int, backward);
        Fenetre1 *w = newWindow(false);
        w->account().appendOperationRow(row1);
        w->account().appendOperationRow(row2);
        int result = 0;
        // True when the hook handles the column; it then writes -1 or 1 into result.
        QVERIFY(w->ListOperation_RowComparison(0, 1, col, result));
        QCOMPARE(result, forward);
        QVERIFY(w->ListOperation_RowComparison(1, 0, col, result));
        QCOMPARE(result, backward);
        // The list compares any other column itself.
        result = 7;
        // Column 8 is left to the list: false, and result keeps its value.
        QVERIFY(!w->ListOperation_RowComparison(0, 1, 8, result));
        QCOMPARE(result, 7);
    }

    // Whatever column the header sorts by, in either direction, every pair of
    // neighbouring rows is in the order the comparison hook gives.
    void headerSortAgreesWithTheComparison()
    {
        Fenetre1 *w = newWindow();
        Account &a = w->account();
        const QStringList marks{" ", "x", "X", ""};
        // Repeated, case-varied and empty descriptions, so that ties occur.
        const QStringList descs{"rent", "Rent", "bread", "Rentals", "", "salary", "bread"};
        for (int i = 0; i < 40; ++i) {
            // Dates spread over 2022 to 2024: day 1 + 7i mod 28, month 1 + 5i mod 12.
            const QString date = QStringLiteral("%1/%2/%3")
                                     .arg(1 + (i * 7) % 28, 2, 10, QLatin1Char('0'))
                                     .arg(1 + (i * 5) % 12, 2, 10, QLatin1Char('0'))
                                     .arg(2022 + i % 3);
            // A debit on every third row only, some of them negative (i = 0 gives -300).
            const QString amount = i % 3 ? QString() : routines::Dble2Util(i * 37.25 - 300);
            QStringList r = opRow(marks.at(i % 4), date, i % 2 ? "CB" : "chq", descs.at(i % 7),
                                  i % 5 ? "Home" : "food", amount, i % 3 ? routines::Dble2Util(i * 3.5) : QString(),
                                  QString::number(1 + i % 3));
            // Running balances alternating above and below 1000.
            r[7] = routines::Dble2Util_solde(1000 - i * 13.5 * (i % 2 ? 1 : -1));
            a.appendOperationRow(r);
        }
        QHeaderView *h = w->ListOperation()->horizontalHeader();
        for (int col = 0; col < 8; ++col) {
            // Two presses per column cover both directions.
            for (int press = 0; press < 2; ++press) {
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, col));
                const int dir = w->columnSortDirection(col);
                QVERIFY(dir != 0);
                for (int r = 0; r + 1 < a.count(); ++r) {
                    int result = 0;
                    QVERIFY(w->ListOperation_RowComparison(r, r + 1, col, result));
                    // Ties answer -1 both ways, so only a 1 between neighbours is out of order;
                    // descending compares the pair the other way round.
                    if (dir == 1 && result == 1)
                        QFAIL(qPrintable(QStringLiteral("column %1 ascending, rows %2/%3").arg(col).arg(r).arg(r + 1)));
                    if (dir == -1) {
                        QVERIFY(w->ListOperation_RowComparison(r + 1, r, col, result));
                        if (result == 1)
                            QFAIL(qPrintable(QStringLiteral("column %1 descending, rows %2/%3").arg(col).arg(r).arg(r + 1)));
                    }
                }
            }
        }
    }

    void headerPressOnEmptyListMarksModified()
    {
        Fenetre1 *w = newWindow();
        w->TriListOperation = 1;
        QHeaderView *h = w->ListOperation()->horizontalHeader();
        // Even with no rows, the press moves the state from 1 to 2 and marks the document
        // modified.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, 3));
        QVERIFY(w->bmodif);
        QCOMPARE(w->TriListOperation, qint64(2));
    }

    // ---- painting -----------------------------------------------------------

    void cellBackgrounds_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("credit");    // null: as filled
        QTest::addColumn<QString>("balance");   // null: as computed
        QTest::addColumn<QColor>("expected");
        // Rows after fillSample: 0 Salary credit " ", 1 bread debit "X",
        // 2 rent debit "x", 3 Rent debit "".
        // debit (255,200,200), credit (200,255,200), even (240,240,240),
        // pointed (230,230,255), negative (255,0,0), positive (0,128,0).
        const QString keep;
        // The credit colour less the even colour's distance from white, 15 on each channel: 185,
        // 240, 185.
        QTest::newRow("credit, even row") << 0 << 3 << keep << keep << QColor(200 - 15, 255 - 15, 200 - 15);
        // Odd and pointed: the debit colour less the pointed colour's distance from white, 25, 25
        // and 0: 230, 175, 200.
        QTest::newRow("debit, odd, pointed X") << 1 << 3 << keep << keep << QColor(255 - 25, 200 - 25, 200);
        // Even and pointed take both offsets: 255 - 15 - 25 = 215, 200 - 15 - 25 = 160, 200 - 15 =
        // 185; column 0 is shaded like the rest.
        QTest::newRow("debit, even, pointed x") << 2 << 0 << keep << keep << QColor(240 - 25, 185 - 25, 185);
        QTest::newRow("debit, odd") << 3 << 5 << keep << keep << QColor(255, 200, 200);
        // Row 3 given a credit beside its debit: white, the base with neither colour.
        QTest::newRow("debit and credit: neither colour") << 3 << 2 << QStringLiteral("1.00") << keep
                                                          << QColor(255, 255, 255);
        // Salary's credit emptied: only the even shading on white, 240, 240, 240.
        QTest::newRow("no amount, even: only the even colour") << 0 << 6 << QString("") << keep
                                                               << QColor(240, 240, 240);
        // In the balance column only the sign counts: 2,498.00 gives the positive colour.
        QTest::newRow("balance positive ignores the rest") << 2 << 7 << keep << keep << QColor(0, 128, 0);
        QTest::newRow("balance negative") << 0 << 7 << keep << QStringLiteral("-0.01") << QColor(255, 0, 0);
        // An empty balance counts as 0, which takes the positive colour.
        QTest::newRow("empty balance counts as 0") << 1 << 7 << keep << QString("") << QColor(0, 128, 0);
        // Row 4 does not exist: an invalid QColor.
        QTest::newRow("below the last row") << 4 << 3 << keep << keep << QColor();
    }

    void cellBackgrounds()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, credit);
        QFETCH(QString, balance);
        QFETCH(QColor, expected);
        routines::gColorDebit = QColor(255, 200, 200);
        routines::gColorCredit = QColor(200, 255, 200);
        routines::gColorPaires = QColor(240, 240, 240);
        routines::gColorPointees = QColor(230, 230, 255);
        routines::gColorSoldeNegatif = QColor(255, 0, 0);
        routines::gColorSoldePositif = QColor(0, 128, 0);
        Fenetre1 *w = newWindow();
        fillSample(*w);
        // A null string keeps the cell as filled; QString("") is not null, so it empties the cell.
        if (!credit.isNull())
            w->account().setCell(row, 6, credit);
        if (!balance.isNull())
            w->account().setCell(row, 7, balance);
        QCOMPARE(w->cellBackground(row, col), expected);
    }

    void darkeningStopsAtZeroAndNegativeBalance()
    {
        routines::gColorDebit = QColor(100, 100, 100);
        routines::gColorPaires = QColor(100, 100, 100);
        routines::gColorSoldeNegatif = QColor(255, 0, 0);
        Fenetre1 *w = newWindow();
        w->account().appendOperationRow(opRow("", "01/01/2024", "CB", "a", "c", "5.00", "", "1"));
        w->account().setCell(0, 7, QStringLiteral("-5.00"));
        // Debit 100 less the even offset of 155 clamps at 0 on each channel: black.
        QCOMPARE(w->cellBackground(0, 2), QColor(0, 0, 0));
        // The negative balance colour is used as it is, unshaded by the even row.
        QCOMPARE(w->cellBackground(0, 7), QColor(255, 0, 0));
    }

    void paintedListShowsTheColours()
    {
        routines::gColorDebit = QColor(255, 200, 200);
        routines::gColorCredit = QColor(200, 255, 200);
        routines::gColorPaires = QColor(240, 240, 240);
        routines::gColorSoldePositif = QColor(200, 200, 255);
        // The today mark is drawn; row 1 is made today's row just below.
        routines::gRepereDateJour = true;
        Fenetre1 *w = newWindow();
        fillSample(*w);
        w->NumLigneAjourdhui = 1;
        QTableView *list = w->ListOperation();
        // No selection highlight over the colours read.
        list->clearSelection();
        const QImage img = list->viewport()->grab().toImage();
        // Viewport coordinates are scaled by the device pixel ratio to address the grabbed image.
        const qreal dpr = img.devicePixelRatio();
        auto pixel = [&](int row, int col, int dx) {
            const QRect r = list->visualRect(list->model()->index(row, col));
            return QColor(img.pixel(QPoint(r.left() + dx, r.top() + 1) * dpr));
        };
        QCOMPARE(pixel(0, 3, 1), QColor(185, 240, 185));   // credit, even
        QCOMPARE(pixel(3, 3, 1), QColor(255, 200, 200));   // debit, odd
        QCOMPARE(pixel(3, 7, 1), QColor(200, 200, 255));   // balance colour
        // The today mark: a black line at the right edge of column 0 of its row.
        const QRect mark = list->visualRect(list->model()->index(1, 0));
        // Three pixels in from the right edge of column 0, at mid-height.
        QCOMPARE(QColor(img.pixel(QPoint(mark.left() + mark.width() - 3, mark.center().y()) * dpr)),
                 QColor(Qt::black));
        const QRect other = list->visualRect(list->model()->index(2, 0));
        QVERIFY(QColor(img.pixel(QPoint(other.left() + other.width() - 3, other.center().y()) * dpr))
                != QColor(Qt::black));
        // With the preference off, no row carries the mark.
        routines::gRepereDateJour = false;
        const QImage off = list->viewport()->grab().toImage();
        // The pointed colour is white in this test, so the "X" adds no shading and odd row 1 shows
        // the plain debit colour where the mark was.
        QCOMPARE(QColor(off.pixel(QPoint(mark.left() + mark.width() - 3, mark.center().y()) * dpr)),
                 QColor(255, 200, 200));   // row 1: a debit at an odd row
        testsupport::saveShot(w, QStringLiteral("ledger"));
    }

    // The delegate paints from the model alone: a plain list showing an
    // account, with no ledger window, gets the same colours.
    void delegatePaintsFromTheModelAlone()
    {
        routines::gColorDebit = QColor(255, 200, 200);
        routines::gColorPaires = QColor(240, 240, 240);
        routines::gColorSoldePositif = QColor(200, 200, 255);
        // The Account is the list's model and LedgerDelegate paints it, with no Fenetre1 involved.
        Account account;
        account.FieldSoldeInit = QStringLiteral("100.00");
        account.TriListOperation = 1;
        for (const QString &day : {QStringLiteral("1"), QStringLiteral("2")}) {
            oLigne o;
            o.jour = day;
            o.mois = QStringLiteral("3");
            o.annee = QStringLiteral("2024");
            o.pointage = QStringLiteral(" ");
            o.nature = QStringLiteral("Card");
            o.description = QStringLiteral("Bakery");
            o.code = QStringLiteral("Food");
            o.debit = QStringLiteral("2.00");
            // Inserted through EcritOperation, which places each row by its date.
            account.EcritOperation(o);
        }
        // Running balances computed before painting: 100 - 2 = 98.00, then 96.00, both positive.
        account.CalcSolde();
        QTableView list;
        LedgerDelegate delegate;
        list.setModel(&account);
        list.setItemDelegate(&delegate);
        list.resize(1100, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QImage img = list.viewport()->grab().toImage();
        const qreal dpr = img.devicePixelRatio();
        auto pixel = [&](int row, int col) {
            const QRect r = list.visualRect(account.index(row, col));
            return QColor(img.pixel(QPoint(r.left() + 1, r.top() + 1) * dpr));
        };
        // The painted pixel matches the colour the model reports for that cell.
        QCOMPARE(pixel(0, 3), account.cellBackground(0, 3));
        QCOMPARE(pixel(0, 3), QColor(240, 185, 185));   // a debit on an even row
        QCOMPARE(pixel(1, 3), QColor(255, 200, 200));   // a debit on an odd row
        QCOMPARE(pixel(1, 7), QColor(200, 200, 255));   // the balance colour
    }

    // The list as drawn: the text of a row pointed in this session ("x") is
    // red on columns 0 to 6 but not in the balance; an "X" row keeps the
    // normal text; a negative balance takes its own colour.
    void paintedTextFollowsTheMark()
    {
        routines::gColorPointees = QColor(230, 230, 255);
        routines::gColorSoldeNegatif = QColor(255, 190, 190);
        routines::gColorSoldePositif = QColor(210, 255, 210);
        routines::gRepereDateJour = true;
        Fenetre1 *w = newWindow();
        fillSample(*w);   // rows: " " Salary, "X" bread, "x" rent, "" Rent
        w->account().setCell(3, 7, QStringLiteral("-12.50"));
        w->NumLigneAjourdhui = 3;
        QTableView *list = w->ListOperation();
        list->clearSelection();
        const QImage img = list->viewport()->grab().toImage();
        const qreal dpr = img.devicePixelRatio();
        // Looks for a strongly red pixel anywhere in the cell, stopping 4 pixels short of its
        // right edge.
        auto hasRedText = [&](int row, int col) {
            const QRect r = list->visualRect(list->model()->index(row, col));
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x < r.right() - 4; ++x) {
                    const QColor c(img.pixel(QPoint(x, y) * dpr));
                    if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                        return true;
                }
            return false;
        };
        // Row 2 is marked "x": red text in the mark, date, description and debit columns.
        for (int col : {0, 1, 3, 5})
            QVERIFY2(hasRedText(2, col), qPrintable(QString::number(col)));
        // Its balance keeps the normal text colour.
        QVERIFY(!hasRedText(2, 7));
        QVERIFY(!hasRedText(1, 0));
        QVERIFY(!hasRedText(1, 3));
        const QRect bal = list->visualRect(list->model()->index(3, 7));
        // Row 3's balance, set to -12.50, shows the negative colour behind it.
        QCOMPARE(QColor(img.pixel(QPoint(bal.left() + 1, bal.top() + 1) * dpr)), QColor(255, 190, 190));
        // A screenshot only when QF_SHOTS is set in the environment.
        if (qEnvironmentVariableIsSet("QF_SHOTS")) {
            w->selectRow(0);
            testsupport::saveShot(w, QStringLiteral("ledger-marks"));
        }
    }

    void textColourOfPointedRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("red");
        QTest::newRow("x, description") << 2 << 3 << true;
        QTest::newRow("x, balance") << 2 << 7 << false;
        QTest::newRow("X keeps the normal colour") << 1 << 3 << false;
        QTest::newRow("blank mark") << 0 << 0 << false;
    }

    void textColourOfPointedRows()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, red);
        Fenetre1 *w = newWindow(false);
        fillSample(*w);
        QImage img(10, 10, QImage::Format_ARGB32);
        QPainter p(&img);
        p.setPen(Qt::black);
        // Returns false, so the list still draws the text itself, with the pen set here.
        QCOMPARE(w->ListOperation_PaintCellText(p, row, col, 0, 0), false);
        // Red for an "x" row outside the balance column; the pen stays black otherwise.
        QCOMPARE(p.pen().color(), red ? QColor(255, 0, 0) : QColor(Qt::black));
    }

    // ---- selection, double-click, context menu --------------------------------

    void selectionDrivesButtons()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        QTableView *list = w->ListOperation();
        // One unpointed row, by a click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 3)).center());
        // A single click selects row 0, Salary, which is unpointed.
        QCOMPARE(w->firstSelectedRow(), 0);
        QVERIFY(w->ButtonModif()->isEnabled());
        QVERIFY(w->ButtonSup()->isEnabled());
        QVERIFY(w->ButtonPointage()->isEnabled());
        QCOMPARE(w->ButtonPointage()->text(), QStringLiteral("Pointing"));
        QCOMPARE(w->BoutonPrint()->text(), QStringLiteral("Print"));

        // Three rows whose first is pointed ("X").
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 3)).center());
        // Shift-click extends from row 1 to row 3: three rows.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          list->visualRect(list->model()->index(3, 3)).center());
        QCOMPARE(w->selectedRowCount(), 3);
        // The caption follows the first selected row, bread, marked "X".
        QCOMPARE(w->ButtonPointage()->text(), QStringLiteral("Del. Pointing"));
        // More than one row selected: Print acts on the selection.
        QCOMPARE(w->BoutonPrint()->text(), QStringLiteral("Print the selection"));

        list->clearSelection();
        // The emptied selection disables the row buttons and restores both captions.
        QVERIFY(!w->ButtonModif()->isEnabled());
        QVERIFY(!w->ButtonSup()->isEnabled());
        QVERIFY(!w->ButtonPointage()->isEnabled());
        QCOMPARE(w->ButtonPointage()->text(), QStringLiteral("Pointing"));
        QCOMPARE(w->BoutonPrint()->text(), QStringLiteral("Print"));
    }

    void doubleClickTogglesTheMark()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        QTableView *list = w->ListOperation();
        const QPoint salary = list->visualRect(list->model()->index(0, 4)).center();
        // The first click selects Salary, so the double-click has a row to act on.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, salary);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, salary);
        // " " becomes "x".
        QCOMPARE(w->account().cell(0, 0), QStringLiteral("x"));
        QCOMPARE(w->ButtonPointage()->text(), QStringLiteral("Del. Pointing"));
        // Pointing plays slot 4, Tink.
        QCOMPARE(m_fx->sounds.sounds, QStringList{QStringLiteral("Tink")});
        QVERIFY(w->bmodif);
        // Bank balance: 1000 - 2 (X) - 500 (x) + 2000 (now x).
        QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("2,498.00"));
        // The running balance did not move.
        QCOMPARE(w->account().cell(0, 7), QStringLiteral("3,000.00"));

        // A second double-click brings the mark back to " ".
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, salary);
        QCOMPARE(w->account().cell(0, 0), QStringLiteral(" "));
        QCOMPARE(w->ButtonPointage()->text(), QStringLiteral("Pointing"));

        // An "X" read from a document unpoints to " "; with rows 1 and 3
        // selected only row 1 changes.
        w->selectRow(1);
        list->selectionModel()->select(list->model()->index(3, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Only the first selected row is toggled: row 3's empty mark stays.
        w->ListOperation_DoublePressed();
        QCOMPARE(w->account().cell(1, 0), QStringLiteral(" "));
        QCOMPARE(w->account().cell(3, 0), QString());
    }

    // The mark colours the whole row: changing it repaints every cell of the
    // row, not only the mark's cell.
    void pointingRepaintsTheWholeRow()
    {
        routines::gColorPointees = QColor(230, 230, 255);
        Fenetre1 *w = newWindow();
        fillSample(*w);
        QTableView *list = w->ListOperation();
        w->selectRow(0);
        // Lets the paints from the selection finish before the watch starts collecting.
        QTest::qWait(20);

        struct PaintWatch : QObject {
            QRegion painted;
            // Collects every region painted on the viewport and returns false, so painting goes
            // on.
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent *>(e)->region();
                return false;
            }
        } watch;
        list->viewport()->installEventFilter(&watch);
        const QRect balance = list->visualRect(w->account().index(0, 7));
        const QRect description = list->visualRect(w->account().index(0, 3));
        w->ListOperation_DoublePressed();
        // Waited for, since the repaint arrives through the event loop; both the description and
        // the balance of row 0 are repainted.
        QTRY_VERIFY(watch.painted.contains(description));
        QVERIFY(watch.painted.contains(balance));
        // Not the rows below.
        QVERIFY(!watch.painted.intersects(list->visualRect(w->account().index(2, 3))));
        list->viewport()->removeEventFilter(&watch);
    }

    void doubleClickWithoutSelectionDoesNothing()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        // No selected row: the double-press changes no mark and leaves the document unmodified.
        w->ListOperation_DoublePressed();
        QVERIFY(!w->bmodif);
        QCOMPARE(column(*w, 0), (QStringList{" ", "X", "x", ""}));
    }

    void contextMenuItems()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        w->ListOperation()->clearSelection();
        QMenu menu;
        // The menu is built without a selection, and every item is still enabled.
        QVERIFY(w->ListOperation_ConstructContextualMenu(&menu, 0, 0));
        QStringList texts;
        for (QAction *a : menu.actions()) {
            QVERIFY(a->isEnabled());
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        // Item texts in order, with "-" for the separator.
        QCOMPARE(texts, (QStringList{"Pointing", "Modify", "Delete", "-", "Copie", "Paste"}));
        // Without a selection, Pointing and Delete change nothing.
        QCOMPARE(w->ListOperation_ContextualMenuItemSelected(QStringLiteral("pointing")), false);
        QCOMPARE(w->ListOperation_ContextualMenuItemSelected(QStringLiteral("Delete")), false);
        // All four rows are still there.
        QCOMPARE(w->account().count(), 4);
        QVERIFY(!w->bmodif);
        // No question was asked: there was nothing to delete.
        QCOMPARE(m_fx->unansweredSheets, 0);
    }

    // The real popup, opened by a right-click request on the list and
    // answered from the keyboard; then the other items by their texts.
    void contextMenuActsOnTheSelection()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        QTableView *list = w->ListOperation();
        w->selectRow(0);   // " " Salary
        list->selectionModel()->select(w->account().index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);   // "X" bread
        // The popup runs its own loop inside the emit below; this timer answers it 50 ms later
        // with Down to the first item, then Return.
        bool popupSeen = false;
        QTimer::singleShot(50, this, [&popupSeen] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            popupSeen = true;
            QTest::keyClick(menu, Qt::Key_Down);     // "Pointing"
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint at = list->visualRect(w->account().index(0, 3)).center();
        emit list->customContextMenuRequested(at);
        // False if no popup was active when the timer fired.
        QVERIFY(popupSeen);
        // Decided by the first selected row (unpointed): both become "x".
        QCOMPARE(column(*w, 0), (QStringList{"x", "x", "x", ""}));
        QVERIFY(w->bmodif);
        // The caption follows the first selected row, now "x".
        QCOMPARE(w->ButtonPointage()->text(), QStringLiteral("Del. Pointing"));

        // Modify loads the first selected row into this ledger's entry window.
        QCOMPARE(w->ListOperation_ContextualMenuItemSelected(QStringLiteral("MODIFY")), false);
        // "MODIFY" in capitals still works: item names are matched without regard to case, and the
        // entry window edits row 0's operation by its id.
        QVERIFY(w->myWsaisie);
        QCOMPARE(entryOf(w)->pIdOp(), w->account().idAt(0));

        // Delete asks first.
        seams::queueSheetAnswer(QStringLiteral("Delete"));
        // The queued "Delete" answers the question, and both selected rows, Salary and bread, are
        // removed.
        w->ListOperation_ContextualMenuItemSelected(QStringLiteral("Delete"));
        QCOMPARE(column(*w, 3), (QStringList{"rent", "Rent"}));

        // With nothing selected, Modify opens the entry window on a new,
        // blank operation, as the Add button does, and changes nothing.
        Fenetre1 *other = newWindow();
        fillSample(*other);
        other->ListOperation()->clearSelection();
        m_fx->sounds.sounds.clear();
        other->ListOperation_ContextualMenuItemSelected(QStringLiteral("Modify"));
        QVERIFY(other->myWsaisie);
        QVERIFY(entryOf(other)->isVisible());
        // Id 0 and empty fields: a new operation.
        QCOMPARE(entryOf(other)->pIdOp(), quint64(0));
        QCOMPARE(entryOf(other)->FieldLibelle()->currentText(), QString());
        QCOMPARE(entryOf(other)->FieldDebit()->text(), QString());
        QCOMPARE(m_fx->sounds.sounds, QStringList{"Ping"});   // slot 1, the Add button's sound
        // Opening the entry window alone leaves the document unmodified.
        QVERIFY(!other->bmodif);
        QCOMPARE(other->account().count(), 4);
    }

    void insertionSelectsTheNewRow()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        oLigne op;
        op.jour = QStringLiteral("4");
        op.mois = QStringLiteral("1");
        op.annee = QStringLiteral("2024");
        op.nature = QStringLiteral("CB");
        op.description = QStringLiteral("coffee");
        op.code = QStringLiteral("Food");
        op.debit = QStringLiteral("3.00");
        const int row = w->EcritOperation(op);
        // 04/01/2024 goes after the two 03/01 rows and before 05/01: row 2.
        QCOMPARE(row, 2);
        // The inserted row becomes the only selected one.
        QCOMPARE(w->selectedRows(), QList<int>{2});
        QCOMPARE(w->account().cell(2, 3), QStringLiteral("coffee"));
    }

    // ---- closing, saving, autosave ------------------------------------------

    void closeRequest_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("autosave");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("answer");       // "" = no question expected
        QTest::addColumn<QString>("saveAsAnswer"); // "-" no Save As, "" cancelled, "new" a new file
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("errorShown");

        // Nothing modified and no file: closes without a question.
        QTest::newRow("unmodified, no file") << false << true << false << false << "" << "-" << true << false << false;
        // Modified, no file: NoSave discards the changes and closes.
        QTest::newRow("no file, don't record") << false << true << false << true << "NoSave" << "-" << true << false << false;
        // Cancel keeps the window open.
        QTest::newRow("no file, cancel") << false << true << false << true << "Cancel" << "-" << false << false << false;
        // Save with no file runs Save As; cancelling it keeps the window open.
        QTest::newRow("no file, record, Save As cancelled") << false << true << false << true << "Save" << "" << false << false << false;
        // Save As to New.qxv: written, then closed.
        QTest::newRow("no file, record, Save As") << false << true << false << true << "Save" << "new" << true << true << false;
        // Modified, with a file: written in place, then closed.
        QTest::newRow("file, record") << true << true << false << true << "Save" << "-" << true << true << false;
        // The path cannot be written: the window stays and the error is shown.
        QTest::newRow("file, record, write fails") << true << false << false << true << "Save" << "-" << false << false << true;
        // Autosave on: a window with a file is written at close without a question.
        QTest::newRow("file, autosave: no question") << true << true << true << true << "" << "-" << true << true << false;
        // Autosave on but the write fails: the question comes after all, and NoSave closes with
        // the error shown.
        QTest::newRow("file, autosave fails, don't record") << true << false << true << true << "NoSave" << "-" << true << false << true;
        QTest::newRow("file, unmodified: not written") << true << true << false << false << "" << "-" << true << false << false;
    }

    void closeRequest()
    {
        QFETCH(bool, withFile);
        QFETCH(bool, writable);
        QFETCH(bool, autosave);
        QFETCH(bool, modified);
        QFETCH(QString, answer);
        QFETCH(QString, saveAsAnswer);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        QFETCH(bool, errorShown);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The missing/ folder does not exist, so writing there fails with ENOENT.
        const QString path = writable ? dir.filePath(QStringLiteral("Account.qxv"))
                                      : dir.filePath(QStringLiteral("missing/Account.qxv"));
        const QString newPath = dir.filePath(QStringLiteral("New.qxv"));
        // Autosave preference, read when the window closes.
        routines::gSauvegardeAuto = autosave;

        // Guarded, since a closed window may be deleted.
        QPointer<Fenetre1> w = newWindow();
        fillSample(*w);
        if (withFile) {
            // Attached to the file and titled after it.
            w->myFile = path;
            w->setTitle(QStringLiteral("Account.qxv"));
        } else {
            w->setTitle(QStringLiteral("Account"));
        }
        w->bmodif = modified;
        if (!answer.isEmpty())
            seams::queueSheetAnswer(answer);
        if (saveAsAnswer != QLatin1String("-"))
            seams::queueFileAnswer(saveAsAnswer == QLatin1String("new") ? newPath : QString());

        const bool closed = w->close();
        // close() returns whether the window agreed to close.
        QCOMPARE(closed, closes);
        QCOMPARE(m_fx->unansweredSheets, 0);   // every question was answered from the queue
        QVERIFY(!seams::takeSheetAnswer());
        QVERIFY(!seams::takeFileAnswer());
        // After Save As the new path is checked, otherwise the document's own path.
        QCOMPARE(QFileInfo::exists(saveAsAnswer == QLatin1String("new") ? newPath : path), written);
        const bool errorVisible = ErreurWindow::existing() && ErreurWindow::existing()->isVisible();
        QCOMPARE(errorVisible, errorShown);
        if (errorShown) {
            // The message, then the system's reason on a line of its own.
            const QStringList lines = ErreurWindow::existing()->STerreur()->text().split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 2);
            QCOMPARE(lines.at(0), Erreurs::erreur11());
            QCOMPARE(lines.at(1), Files::efReason().arg(QString::fromLocal8Bit(std::strerror(ENOENT))));
        }
        if (!closes) {
            QVERIFY(w);
            QVERIFY(w->isVisible());
            // The changes stay unsaved in the open window.
            QVERIFY(w->bmodif);   // the changes are kept
            QCOMPARE(w->account().count(), 4);
        }
        if (saveAsAnswer == QLatin1String(""))
            QCOMPARE(w->Title(), QStringLiteral("Account.qxv"));
    }

    void saveAndSaveAs()
    {
        QTemporaryDir dir;
        Fenetre1 *w = newWindow();
        fillSample(*w);
        w->setTitle(QStringLiteral("Bank.QXV"));
        w->bmodif = true;

        // Save without a file is Save As; a cancelled dialog changes nothing
        // but the title's extension.
        seams::queueFileAnswer(QString());
        // No file yet, so Save runs Save As; the empty answer cancels it and false comes back.
        QCOMPARE(w->Enregistre(false), false);
        // The title already ends in ".QXV", whatever the case, so nothing is added.
        QCOMPARE(w->Title(), QStringLiteral("Bank.QXV"));
        QVERIFY(w->myFile.isEmpty());
        QVERIFY(w->bmodif);

        const QString home = dir.filePath(QStringLiteral("Home.qxv"));
        seams::queueFileAnswer(home);
        QVERIFY(w->_FileSaveAs_Action() == false);
        // Save As attaches the new file and names the window after it.
        QCOMPARE(w->myFile, home);
        QCOMPARE(w->Title(), QStringLiteral("Home.qxv"));
        QVERIFY(!w->bmodif);
        const QByteArray first = readAll(home);
        // The file starts with its version line, -500.
        QVERIFY(first.startsWith("-500"));

        // The next Save writes there without a dialog.
        w->account().setCell(0, 3, QStringLiteral("Salary March"));
        w->bmodif = true;
        w->_FileSave_Action();
        // No file answer was used and none is left: Save wrote without a dialog.
        QVERIFY(!seams::takeFileAnswer());
        QVERIFY(!w->bmodif);
        QVERIFY(readAll(home).contains("Salary March"));

        // Save As to a place that cannot be written: reported, file and title kept.
        w->bmodif = true;
        seams::queueFileAnswer(dir.filePath(QStringLiteral("nowhere/Other.qxv")));
        // The folder does not exist: false, with the old file and title kept and the changes still
        // unsaved.
        QCOMPARE(w->EnregistreSous(), false);
        QCOMPARE(w->myFile, home);
        QCOMPARE(w->Title(), QStringLiteral("Home.qxv"));
        QVERIFY(w->bmodif);
        QVERIFY(ErreurWindow::existing() && ErreurWindow::existing()->isVisible());
        // The first line is the failed-save message; the system's reason follows on the next.
        QVERIFY(ErreurWindow::existing()->STerreur()->text().startsWith(Erreurs::erreur11() + QLatin1Char('\n')));
    }

    void untitledSaveAsGetsExtensionEvenWhenCancelled()
    {
        Fenetre1 *w = newWindow();
        w->setTitle(QStringLiteral("Account"));
        seams::queueFileAnswer(QString());
        w->EnregistreSous();
        QCOMPARE(w->Title(), QStringLiteral("Account.qxv"));
    }

    void autosave_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("autosave");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("written");
        // File, preference on, modified: written, and the flag cleared.
        QTest::newRow("file, on, modified") << true << true << true << true;
        // Written even when unmodified, as long as there is a file and the preference is on.
        QTest::newRow("file, on, unmodified") << true << true << false << true;
        // Autosave off: nothing is written.
        QTest::newRow("file, off") << true << false << true << false;
        // No file: there is nowhere to write.
        QTest::newRow("no file, on") << false << true << true << false;
    }

    void autosave()
    {
        QFETCH(bool, withFile);
        QFETCH(bool, autosave);
        QFETCH(bool, modified);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Auto.qxv"));
        routines::gSauvegardeAuto = autosave;
        Fenetre1 *w = newWindow();
        fillSample(*w);
        if (withFile)
            w->myFile = path;
        w->bmodif = modified;
        // One tick of the autosave timer, called directly.
        w->Timer1_Action();
        QCOMPARE(QFileInfo::exists(path), written);
        // A write clears the modified flag; without a write the flag is unchanged.
        QCOMPARE(w->bmodif, written ? false : modified);
        QCOMPARE(m_fx->unansweredSheets, 0);
    }

    // ---- reading a document -----------------------------------------------

    void refusedDocumentIsNotAttached_data()
    {
        QTest::addColumn<QByteArray>("content");
        // No leading number.
        QTest::newRow("no number") << QByteArray("garbage\tcomment\nmore\n");
        // Version -9999, newer than the reader accepts.
        QTest::newRow("too new a version") << QByteArray("-9999\t// version\n");
        QTest::newRow("empty") << QByteArray();
        // 512 NUL bytes.
        QTest::newRow("nothing but NUL bytes") << QByteArray(512, '\0');
    }

    void refusedDocumentIsNotAttached()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Broken.qxv"));
        {
            // Written raw, without going through the document writer.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Autosave on, so the tick below would write if the file had been attached.
        routines::gSauvegardeAuto = true;
        QPointer<Fenetre1> w = newWindow();
        w->setTitle(QStringLiteral("Broken.qxv"));
        QCOMPARE(w->Lecture(path), false);
        QVERIFY(w->myFile.isEmpty());
        // The title set before reading goes back to the untitled name.
        QCOMPARE(w->Title(), routines::SansTitre());
        QVERIFY(ErreurWindow::existing() && ErreurWindow::existing()->isVisible());
        QVERIFY(!ErreurWindow::existing()->STerreur()->text().isEmpty());
        QCOMPARE(w->account().count(), 0);

        // Neither the autosave nor closing may write over the unread file.
        w->Timer1_Action();
        QVERIFY(w->close());
        // Byte for byte what was written before reading.
        QCOMPARE(readAll(path), content);
    }

    // A damaged document opens as a recovered, untitled account: what it holds
    // is shown and kept modified, the file is left as it is, and Save As
    // keeps the account elsewhere.
    void damagedDocumentOpensRecovered_data()
    {
        QTest::addColumn<QByteArray>("find");
        QTest::addColumn<QByteArray>("replaceWith");
        // The line end after the budget window's splitter becomes a space.
        QTest::newRow("a line end lost") << QByteArray("\t// middle of the budget window\n")
                                         << QByteArray("\t// middle of the budget window ");
        // Values that would be read as others: never written back over the file.
        QTest::newRow("initial balance 1e18") << QByteArray("\n1000.00\t// Initial balance")
                                              << QByteArray("\n1e18\t// Initial balance");
        // The hexadecimal form of 500 in place of the debit.
        QTest::newRow("debit 0x1f4") << QByteArray("\t500.00\t") << QByteArray("\t0x1f4\t");
        // A damaged version line is damage like any other, not a refusal.
        QTest::newRow("version line -5x0") << QByteArray("-500\t") << QByteArray("-5x0\t");
        // A NUL byte is damage: what is around it is recovered.
        QTest::newRow("a NUL byte in a debit") << QByteArray("\t500.00\t") << QByteArray("\t50\0.00\t", 8);
        // 4096 NUL bytes after an intact line.
        QTest::newRow("NUL bytes between two lines") << QByteArray("\t// middle of the budget window\n")
                                                     << QByteArray("\t// middle of the budget window\n")
                                                            + QByteArray(4096, '\0');
    }
    // A document opened from its file shows its amounts as they were entered
    // (the reader leaves their texts to be made when the list first shows
    // them), and the list sorted by an amount column orders by the amounts.
    void openedDocumentShowsItsAmounts()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Shown.qxv"));
        QStringList debits, credits;
        {
            Fenetre1 *source = newWindow();
            fillSample(*source);
            debits = column(*source, 5);
            credits = column(*source, 6);
            // Saved through the Account directly, not through the window.
            QVERIFY(source->account().saveToFile(path));
            source->close();
        }
        Fenetre1 *w = newWindow();
        // The opened window shows the same texts the source held in its cells.
        QVERIFY(w->Lecture(path));
        const QAbstractItemModel *model = w->ListOperation()->model();
        QCOMPARE(model->rowCount(), debits.size());
        for (int r = 0; r < debits.size(); ++r) {
            QCOMPARE(model->index(r, 5).data().toString(), debits.at(r));
            QCOMPARE(model->index(r, 6).data().toString(), credits.at(r));
        }
        QCOMPARE(debits, (QStringList{"", "2.00", "500.00", "12.50"}));
        testsupport::saveShot(w, QStringLiteral("ledger-opened"));
        // Sorted by debit, ascending.
        w->account().headerPressed(5, true);
        // Empty as 0, then 2.00, 12.50, 500.00; the credit column follows its rows, Salary's
        // 2,000.00 first.
        QCOMPARE(column(*w, 5), (QStringList{"", "2.00", "12.50", "500.00"}));
        QCOMPARE(column(*w, 6), (QStringList{"2,000.00", "", "", ""}));
    }

    void damagedDocumentOpensRecovered()
    {
        QFETCH(QByteArray, find);
        QFETCH(QByteArray, replaceWith);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Damaged.qxv"));
        QByteArray content;
        {
            Fenetre1 *source = newWindow();
            fillSample(*source);
            // The sample's document bytes, built in memory without writing a file.
            content = source->account().documentBytes(1, source->account().count());
            source->bmodif = false;
            source->close();
        }
        // Only the first occurrence is replaced, and each find string must occur.
        const qsizetype at = content.indexOf(find);
        QVERIFY(at >= 0);
        // The replacement may differ in size from what it replaces.
        content.replace(at, find.size(), replaceWith);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        routines::gSauvegardeAuto = true;
        QPointer<Fenetre1> w = newWindow();
        QVERIFY(w->Lecture(path));
        // Read but not attached: no file, untitled, modified.
        QVERIFY(w->myFile.isEmpty());
        QCOMPARE(w->Title(), routines::SansTitre());
        QVERIFY(w->bmodif);
        QVERIFY(w->account().count() > 0);
        // The recovery notice is the message shown.
        QCOMPARE(testsupport::errorShown(), Document::efDocumentRecovered());

        w->Timer1_Action();
        // The autosave has no file to write, so the damaged file is unchanged.
        QCOMPARE(readAll(path), content);

        const QString elsewhere = dir.filePath(QStringLiteral("Recovered.qxv"));
        seams::queueFileAnswer(elsewhere);
        QVERIFY(w->EnregistreSous());
        QCOMPARE(w->myFile, elsewhere);
        // Save As writes elsewhere and leaves the damaged file as it was.
        QCOMPARE(readAll(path), content);
        Account back;
        QFile f(elsewhere);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const LectureResult r = back.Lecture(f);
        // The saved copy reads back whole: accepted, not damaged, with the same number of rows.
        QVERIFY(r.accepted && !r.damaged);
        QCOMPARE(back.count(), w->account().count());
        w->bmodif = false;
        w->close();
    }

    // Another writer's version of the file is never replaced silently: the
    // autosave leaves it, Save asks (overwrite, keep theirs and Save As, or
    // cancel), and a save of our own is not taken for another writer's.
    void anotherWritersChangeIsNeverOverwrittenSilently_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("overwritten");
        QTest::addColumn<bool>("savedElsewhere");
        QTest::newRow("overwrite") << "Overwrite" << true << false;
        QTest::newRow("keep theirs, save as") << "SaveAs" << false << true;
        QTest::newRow("cancel") << "Cancel" << false << false;
    }
    void anotherWritersChangeIsNeverOverwrittenSilently()
    {
        QFETCH(QString, answer);
        QFETCH(bool, overwritten);
        QFETCH(bool, savedElsewhere);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Shared.qxv"));
        const QString elsewhere = dir.filePath(QStringLiteral("Mine.qxv"));
        routines::gSauvegardeAuto = true;
        QPointer<Fenetre1> w = newWindow();
        fillSample(*w);
        w->setTitle(QStringLiteral("Shared.qxv"));
        seams::queueFileAnswer(path);
        // Save As attaches path, which the window then follows on disk.
        QVERIFY(w->EnregistreSous());
        // Just written by this window: not another writer's change.
        QVERIFY(!w->fileChangedOnDisk());

        // Our own saves are not another writer's.
        w->bmodif = true;
        // The autosave's own write does not count as a change on disk either.
        w->Timer1_Action();
        QVERIFY(!w->bmodif);
        QVERIFY(!w->fileChangedOnDisk());

        QByteArray theirs = readAll(path);
        // A swap of the same length: "Salary" to "Bonus!".
        theirs.replace("Salary", "Bonus!");
        {
            QFile f(dir.filePath(QStringLiteral("theirs.tmp")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(theirs);
        }
        // A new file put in place under the same name: remove, then rename.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("theirs.tmp")), path));
        QVERIFY(w->fileChangedOnDisk());

        w->bmodif = true;
        w->Timer1_Action();
        // The autosave leaves their version and keeps ours unsaved.
        QCOMPARE(readAll(path), theirs);
        QVERIFY(w->bmodif);

        // The sheet's answer: Overwrite, SaveAs (with the file answer below) or Cancel.
        seams::queueSheetAnswer(answer);
        if (savedElsewhere)
            seams::queueFileAnswer(elsewhere);
        // Save with their version on disk asks through the sheet first.
        const bool saved = w->Enregistre(false);
        // Succeeds only for Overwrite or SaveAs.
        QCOMPARE(saved, overwritten || savedElsewhere);
        QVERIFY(!seams::takeSheetAnswer());
        // Their content survives unless it was overwritten.
        QCOMPARE(readAll(path) == theirs, !overwritten);
        QCOMPARE(QFileInfo::exists(elsewhere), savedElsewhere);
        // Still modified when the save did not succeed.
        QCOMPARE(w->bmodif, !saved);
        if (saved)
            QVERIFY(!w->fileChangedOnDisk());
        w->bmodif = false;
        w->close();
    }

    // Another program rewrote the file in place, at the same size, and put
    // its modification time back: only the content tells, and the autosave
    // leaves it. Rewriting the same bytes, or changing only the permissions,
    // is no change: no question about it.
    void sameSizeRewriteWithItsTimePutBack_data()
    {
        QTest::addColumn<QString>("rewrite");
        QTest::addColumn<bool>("changed");
        QTest::newRow("one letter changed") << "letter" << true;
        QTest::newRow("the same bytes written again") << "same" << false;
        QTest::newRow("permissions only") << "chmod" << false;
    }
    void sameSizeRewriteWithItsTimePutBack()
    {
        QFETCH(QString, rewrite);
        QFETCH(bool, changed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Shared.qxv"));
        routines::gSauvegardeAuto = true;
        // Two rounds: first the window writes the file, then a new window reads it; both must
        // notice the same changes.
        for (bool reopened : {false, true}) {
            QPointer<Fenetre1> w = newWindow();
            if (reopened) {
                // Read from the file rather than written to it.
                QVERIFY(w->Lecture(path));
            } else {
                fillSample(*w);
                w->setTitle(QStringLiteral("Shared.qxv"));
                seams::queueFileAnswer(path);
                // In the first round, Save As writes the file and attaches it.
                QVERIFY(w->EnregistreSous());
            }
            const QByteArray mine = readAll(path);
            QByteArray theirs = mine;
            if (rewrite == QLatin1String("letter"))
                theirs.replace("Salary", "Salarz");
            // Times taken before the change, to be put back after it.
            struct stat st {};
            QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
            if (rewrite == QLatin1String("chmod")) {
                QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
            } else {
                QFile f(path);
                // ReadWrite without truncation writes over the file in place; the replacement has
                // the same length, so the size stays.
                QVERIFY(f.open(QIODevice::ReadWrite));
                QCOMPARE(f.write(theirs), theirs.size());
            }
            // Access and modification times restored: only the content, or the mode, differs.
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);

            // The content decides: a changed letter counts, the same bytes or a new mode do not.
            QCOMPARE(w->fileChangedOnDisk(), changed);
            w->bmodif = true;
            w->Timer1_Action();
            // Saved when nothing changed; theirs kept when it did.
            QCOMPARE(w->bmodif, changed);
            if (changed) {
                QCOMPARE(readAll(path), theirs);
                // Save asks; kept as theirs here.
                seams::queueSheetAnswer(QStringLiteral("Cancel"));
                QVERIFY(!w->Enregistre(false));
                QVERIFY(!seams::takeSheetAnswer());
                QCOMPARE(readAll(path), theirs);
                // Back to our version for the next round.
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // Our bytes put back, so the reopened round starts from them.
                f.write(mine);
            }
            QCOMPARE(m_fx->unansweredSheets, 0);
            w->bmodif = false;
            w->close();
        }
    }

    // A document its owner may not write is not replaced: Save says so (the
    // failed-save message) and keeps the changes; the autosave says it once,
    // then goes on trying silently, and saves again once the file may be
    // written. Save As stays open. The permissions are checked whoever runs
    // the program, the administrator included.
    void readOnlyDocumentIsNotReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Locked.qxv"));
        routines::gSauvegardeAuto = true;
        QPointer<Fenetre1> w = newWindow();
        fillSample(*w);
        w->setTitle(QStringLiteral("Locked.qxv"));
        seams::queueFileAnswer(path);
        QVERIFY(w->EnregistreSous());
        const QByteArray before = readAll(path);
        // Read-only for everyone.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        // The file's stamp now, to show later that nothing touched it.
        const SafeFile::Stamp stamp = SafeFile::Stamp::of(path);
        // Errors counted by the Funk sound, slot 5.
        auto errors = [this] { return int(m_fx->sounds.sounds.count(QStringLiteral("Funk"))); };

        w->account().setCell(0, 3, QStringLiteral("Changed"));
        w->bmodif = true;
        QVERIFY(!w->Enregistre(false));
        QVERIFY(w->bmodif);
        // The failed-save message with the reason EACCES.
        QCOMPARE(testsupport::errorShown(), Erreurs::erreur11() + QLatin1Char('\n')
                                                + Files::efReason().arg(QString::fromLocal8Bit(std::strerror(EACCES))));
        QCOMPARE(errors(), 1);
        ErreurWindow::existing()->hide();

        // The autosave: nothing new to tell, over several ticks.
        for (int tick = 0; tick < 3; ++tick)
            w->Timer1_Action();
        // Three ticks, no new error.
        QCOMPARE(errors(), 1);
        QVERIFY(w->bmodif);
        QCOMPARE(readAll(path), before);
        // The stamp is unchanged: the file was not even rewritten.
        QCOMPARE(SafeFile::Stamp::of(path), stamp);

        // Save As elsewhere is the way out.
        const QString copy = dir.filePath(QStringLiteral("Copy.qxv"));
        seams::queueFileAnswer(copy);
        QVERIFY(w->EnregistreSous());
        // The copy holds the change, the locked file does not.
        QVERIFY(readAll(copy).contains("Changed"));
        QCOMPARE(readAll(path), before);

        // Back on the locked file, its autosave reports once again, and once
        // the file may be written the autosave writes it.
        w->bmodif = false;
        w->close();
        QPointer<Fenetre1> again = newWindow();
        QVERIFY(again->Lecture(path));
        again->account().setCell(0, 3, QStringLiteral("Again"));
        again->bmodif = true;
        again->Timer1_Action();
        again->Timer1_Action();
        // A new window reading the locked file reports once over two ticks: two errors in all.
        QCOMPARE(errors(), 2);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        again->Timer1_Action();
        // Once the file is writable, the autosave saves it: flag cleared, content there, no new
        // error.
        QVERIFY(!again->bmodif);
        QVERIFY(readAll(path).contains("Again"));
        QCOMPARE(errors(), 2);
        again->close();
    }

    // A document reached through a linked folder whose links climb with "..":
    // Save writes the real document, every link stays a link, the next Save
    // asks nothing about another program and the autosave goes on; the file
    // counts as open by every name that leads to it, and by no other. A
    // name that leads to no file (a loop of links) is refused as any failed
    // save is, and nothing is written.
    void documentReachedThroughLinksIsTheOneSaved_data()
    {
        QTest::addColumn<QStringList>("links");   // "name target"
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("real");
        // Docs links to data/u/docs; acct.qxv there links to ../archive from data/u/docs, giving
        // data/u/archive/acct.qxv. Folding home/u/Docs/../archive as text would give
        // home/u/archive/acct.qxv, the unrelated file.
        QTest::newRow("linked folder, document link climbing with ..")
            << QStringList{"home/u/Docs ../../data/u/docs", "data/u/docs/acct.qxv ../archive/acct.qxv"}
            << "home/u/Docs/acct.qxv" << "data/u/archive/acct.qxv";
        // sub links to data/u/docs; doc.qxv's target sub/../archive goes through that link to
        // data/u, then into archive.
        QTest::newRow("link back through a linked folder")
            << QStringList{"sub data/u/docs", "doc.qxv sub/../archive/acct.qxv"} << "doc.qxv"
            << "data/u/archive/acct.qxv";
    }
    void documentReachedThroughLinksIsTheOneSaved()
    {
        QFETCH(QStringList, links);
        QFETCH(QString, opened);
        QFETCH(QString, real);
        QTemporaryDir dir;
        // A canonical root, so the compared paths carry no link of their own.
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        for (const char *folder : {"data/u/archive", "data/u/docs", "home/u/archive"})
            QVERIFY(QDir(root).mkpath(QLatin1String(folder)));
        for (const QString &link : std::as_const(links)) {
            // Each entry is "name target"; QFile::link takes the target first.
            const QStringList part = link.split(u' ');
            QVERIFY(QFile::link(part.at(1), root + u'/' + part.at(0)));
        }
        // What reading the links as text would name instead.
        const QString unrelated = root + QStringLiteral("/home/u/archive/acct.qxv");
        {
            QFile f(unrelated);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a document\n");
        }
        routines::gSauvegardeAuto = true;
        QPointer<Fenetre1> w = newWindow();
        fillSample(*w);
        w->setTitle(QStringLiteral("acct.qxv"));
        // Written first at the real path.
        seams::queueFileAnswer(root + u'/' + real);
        QVERIFY(w->EnregistreSous());
        // Closed, so the document is read anew by its linked name below.
        w->close();

        const QString path = root + u'/' + opened;
        QPointer<Fenetre1> again = newWindow();
        // Opened through the linked name.
        QVERIFY(again->Lecture(path));
        QVERIFY(Fenetre1::isOpenDocumentFile(path));
        // Both the linked and the real name count as the open document.
        QVERIFY(Fenetre1::isOpenDocumentFile(root + u'/' + real));
        QVERIFY(!Fenetre1::isOpenDocumentFile(unrelated));
        for (int round = 0; round < 2; ++round) {
            again->account().setCell(0, 3, QStringLiteral("Round %1").arg(round));
            again->bmodif = true;
            // Save by the linked name succeeds, asks nothing, and updates the real file.
            QVERIFY(again->Enregistre(false));
            QVERIFY(readAll(root + u'/' + real).contains(QStringLiteral("Round %1").arg(round).toUtf8()));
            QVERIFY(!again->fileChangedOnDisk());
        }
        again->account().setCell(0, 3, QStringLiteral("By the autosave"));
        again->bmodif = true;
        again->Timer1_Action();
        QVERIFY(!again->bmodif);
        QVERIFY(readAll(root + u'/' + real).contains("By the autosave"));
        // The look-alike file is left untouched.
        QCOMPARE(readAll(unrelated), QByteArray("not a document\n"));
        for (const QString &link : std::as_const(links))
            QVERIFY(QFileInfo(root + u'/' + link.section(u' ', 0, 0)).isSymLink());
        QCOMPARE(m_fx->unansweredSheets, 0);
        QVERIFY(testsupport::errorShown().isEmpty());

        // Save As onto a loop of links: the failed-save message, the links
        // kept.
        const QString loop = root + QStringLiteral("/loop.qxv");
        // loop.qxv and loop2.qxv point at each other, so no file lies at their end.
        QVERIFY(QFile::link(root + QStringLiteral("/loop2.qxv"), loop));
        QVERIFY(QFile::link(loop, root + QStringLiteral("/loop2.qxv")));
        again->bmodif = true;
        seams::queueFileAnswer(loop);
        QVERIFY(!again->EnregistreSous());
        QCOMPARE(testsupport::errorShown(), Erreurs::erreur11() + QLatin1Char('\n')
                                                + Files::efReason().arg(QString::fromLocal8Bit(std::strerror(ELOOP))));
        QVERIFY(QFileInfo(loop).isSymLink());
        QVERIFY(QFileInfo(root + QStringLiteral("/loop2.qxv")).isSymLink());
        // The changes stay unsaved.
        QVERIFY(again->bmodif);
        ErreurWindow::existing()->hide();
        again->bmodif = false;
        again->close();
    }

    // The folder's sync after the rename fails: the file was replaced, so
    // the save counts as done (changes saved, no question about another
    // writer at the next Save, the autosave going on), with one note that
    // the disk did not confirm it.
    void unconfirmedSaveCountsAsSaved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Account.qxv"));
        routines::gSauvegardeAuto = true;
        QPointer<Fenetre1> w = newWindow();
        fillSample(*w);
        w->setTitle(QStringLiteral("Account.qxv"));
        seams::queueFileAnswer(path);
        QVERIFY(w->EnregistreSous());

        for (int round = 0; round < 2; ++round) {
            w->account().setCell(0, 3, QStringLiteral("Round %1").arg(round));
            w->bmodif = true;
            // Fails the next save at the folder sync, after the rename.
            SafeFile::FailNextWriteAt(SafeFile::Step::FolderSync);
            // Counted as saved: true, flag cleared, content on disk.
            QVERIFY(w->Enregistre(false));
            QVERIFY(!w->bmodif);
            QVERIFY(readAll(path).contains(QStringLiteral("Round %1").arg(round).toUtf8()));
            QVERIFY(!w->fileChangedOnDisk());
            // Told once, not at every save.
            QCOMPARE(testsupport::errorShown(), round == 0 ? Files::efSavedNotConfirmed() : QString());
            if (ErreurWindow *e = ErreurWindow::existing())
                e->hide();
        }
        // The next Save asks nothing, and the autosave goes on.
        w->account().setCell(0, 3, QStringLiteral("By the autosave"));
        w->bmodif = true;
        w->Timer1_Action();
        QVERIFY(!w->bmodif);
        QVERIFY(readAll(path).contains("By the autosave"));
        QVERIFY(w->Enregistre(false));
        // No question about another writer.
        QCOMPARE(m_fx->unansweredSheets, 0);
        QVERIFY(testsupport::errorShown().isEmpty());
        w->close();
    }

    // A file that cannot be read at all is refused with the system's
    // reason, as a failed save is, and no word of damage.
    void unreadableFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("absent") << "absent" << ENOENT;
        QTest::newRow("a loop of links") << "loop" << ELOOP;
        QTest::newRow("a folder") << "folder" << EISDIR;
    }
    void unreadableFileIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.qxv"));
        if (kind == QLatin1String("loop")) {
            // Links pointing at each other: ELOOP.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("other.qxv")), path));
            QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("other.qxv"))));
        } else if (kind == QLatin1String("folder")) {
            // A folder under the document's name: EISDIR.
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("doc.qxv")));
        }
        Fenetre1 *w = newWindow();
        // Refused: false, no file attached, untitled.
        QCOMPARE(w->Lecture(path), false);
        QVERIFY(w->myFile.isEmpty());
        QCOMPARE(w->Title(), routines::SansTitre());
        // The message built from the system's reason for this row's error code.
        QCOMPARE(testsupport::errorShown(), document::unreadableFileMessage(SafeFile::SystemReason(error)));
        // No wording about damage.
        QVERIFY(!testsupport::errorShown().contains(Document::efDocumentIllisible()));
        ErreurWindow::existing()->hide();
    }

    void acceptedDocumentIsAttached()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Compte.qxv"));
        Fenetre1 *a = newWindow();
        fillSample(*a);
        // The current month: nothing is due when the file is read, so no sheet asks.
        a->account().gDateAuto = 202402;
        seams::queueFileAnswer(path);
        QVERIFY(a->EnregistreSous());

        Fenetre1 *b = newWindow();
        b->setTitle(QStringLiteral("Compte.qxv"));
        QVERIFY(b->Lecture(path));
        QCOMPARE(b->myFile, path);
        // The title is kept as set.
        QCOMPARE(b->Title(), QStringLiteral("Compte.qxv"));
        QCOMPARE(column(*b, 3), column(*a, 3));
        // The initial balance shown as stored, without a thousands separator.
        QCOMPARE(b->FieldSoldeInit()->text(), QStringLiteral("1000.00"));
        // The central width stays at 750.
        QCOMPARE(b->centralWidget()->width(), 750);
        // Read without any change.
        QVERIFY(!b->bmodif);
        QCOMPARE(m_fx->unansweredSheets, 0);
    }

    void twoDueMonthsAskThroughTheSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Due.qxv"));
        Fenetre1 *a = newWindow();
        fillSample(*a);
        a->FieldOpAutoMois() << QStringList{"", "10", "VIR", "Rent", "Home", "400.00", "", ""};
        a->account().gDateAuto = 202312;   // today is February 2024
        seams::queueFileAnswer(path);
        QVERIFY(a->EnregistreSous());

        Fenetre1 *b = newWindow();
        QVERIFY(b->Lecture(path));
        // January and February are due: the sheet is shown and waits for an answer.
        QVERIFY(b->OpAutosDial()->isVisible());
        // The sheet belongs to the ledger that read the file.
        QCOMPARE(b->OpAutosDial()->pcompte(), b);
        QCOMPARE(b->account().count(), 4);   // nothing posted before the answer
    }

    void oneDueMonthIsPostedSilently()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("OneDue.qxv"));
        Fenetre1 *a = newWindow();
        fillSample(*a);
        a->FieldOpAutoMois() << QStringList{"", "10", "VIR", "Loan", "Home", "400.00", "", ""};
        a->account().gDateAuto = 202401;   // today is February 2024
        seams::queueFileAnswer(path);
        QVERIFY(a->EnregistreSous());

        Fenetre1 *b = newWindow();
        QVERIFY(b->Lecture(path));
        QCOMPARE(m_fx->unansweredSheets, 0);
        QVERIFY(!b->OpAutosDial()->isVisible());
        // February alone is posted on reading: four rows plus Loan.
        QCOMPARE(b->account().count(), 5);
        QCOMPARE(b->gDateAuto, qint64(202402));
        QCOMPARE(b->account().cell(4, 3), QStringLiteral("Loan"));
        // Day 10 of the posted month.
        QCOMPARE(b->account().cell(4, 1), QStringLiteral("10/02/2024"));
        // 2,485.50 - 400.00 = 2,085.50; Loan comes after Rent, both on 10/02.
        QCOMPARE(b->account().cell(4, 7), QStringLiteral("2,085.50"));
    }

    void listOpensAtTheFirstUnpointedOperation()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Long.qxv"));
        Fenetre1 *a = newWindow();
        // Rows 0 to 59 are pointed "X" and 60 to 79 blank, so row 60 is the first unpointed one.
        for (int i = 0; i < 80; ++i)
            a->account().appendOperationRow(opRow(i < 60 ? "X" : " ", QDate(2023, 1, 1).addDays(i).toString("dd/MM/yyyy"),
                                                  "CB", QStringLiteral("op %1").arg(i), "Food", "1.00", "", "1"));
        a->account().FieldSoldeInit = QStringLiteral("0.00");
        a->TriListOperation = 1;
        seams::queueFileAnswer(path);
        QVERIFY(a->EnregistreSous());

        // Preference: open at the first unpointed row.
        routines::gDebutOrFin = routines::kNonPointee;
        Fenetre1 *b = newWindow();
        QVERIFY(b->Lecture(path));
        QTableView *list = b->ListOperation();
        const QRect target = list->visualRect(list->model()->index(60, 0));
        // Row 60 is on screen and the list has scrolled down to it.
        QVERIFY(list->viewport()->rect().contains(target));
        QVERIFY(list->verticalScrollBar()->value() > 0);

        // The chosen row stands near the middle of the list.
        auto nearMiddle = [](QTableView *l, int row) {
            // True when the row's centre lies between a third and two thirds of the viewport's
            // height.
            const int y = l->visualRect(l->model()->index(row, 0)).center().y();
            const int h = l->viewport()->height();
            return y > h / 3 && y < 2 * h / 3;
        };
        QVERIFY(nearMiddle(list, 60));

        routines::gDebutOrFin = routines::kDebutListe;
        Fenetre1 *c = newWindow();
        QVERIFY(c->Lecture(path));
        // Start of the list: no scroll.
        QCOMPARE(c->ListOperation()->verticalScrollBar()->value(), 0);

        // Today's date (20/02/2023, the 51st day): the row where an operation
        // of today would go, after the 51 rows dated on or before it.
        seams::setToday(QDate(2023, 2, 20));
        routines::gDebutOrFin = routines::kDateJour;
        Fenetre1 *d = newWindow();
        QVERIFY(d->Lecture(path));
        QVERIFY(d->ListOperation()->verticalScrollBar()->value() > 0);
        QVERIFY(nearMiddle(d->ListOperation(), 51));
    }

    void addButtonBringsUpOneEntryWindow()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        QTest::mouseClick(w->Boutonsaisie(), Qt::LeftButton);
        // Guarded, so a closed entry window reads as null.
        QPointer<wSaisie> entry = entryOf(w);
        QVERIFY(entry);
        QVERIFY(entry->isVisible());
        // The entry window edits this ledger's account.
        QCOMPARE(entry->pCompte(), &w->account());
        QTest::mouseClick(w->Boutonsaisie(), Qt::LeftButton);
        // A second Add reuses the same entry window, with another Ping.
        QCOMPARE(entryOf(w), entry.data());
        QCOMPARE(m_fx->sounds.sounds.count(QStringLiteral("Ping")), 2);

        // Another ledger gets an entry window of its own.
        Fenetre1 *other = newWindow();
        QTest::mouseClick(other->Boutonsaisie(), Qt::LeftButton);
        QVERIFY(other->myWsaisie);
        QVERIFY(entryOf(other) != entry.data());
        QCOMPARE(entryOf(other)->pCompte(), &other->account());

        // Minimising the ledger hides its entry window without closing it.
        w->setWindowState(Qt::WindowMinimized);
        // Hiding follows the state change through events.
        QTRY_VERIFY(!entry->isVisible());
        QVERIFY(entry);
        QCOMPARE(entryOf(w), entry.data());

        // Closing the ledger closes its entry window.
        w->setWindowState(Qt::WindowNoState);
        QVERIFY(w->close());
        // Gone or hidden both pass.
        QTRY_VERIFY(!entry || !entry->isVisible());
    }

    void modifyButtonLoadsTheFirstSelectedRow()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        w->selectRow(2);
        QVERIFY(w->ButtonModif()->isEnabled());
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        QVERIFY(w->myWsaisie);
        // Row 2's operation, by its id.
        QCOMPARE(entryOf(w)->pIdOp(), w->account().idAt(2));
        // The document counts as modified once Modif. is pressed.
        QVERIFY(w->bmodif);
    }

    void deleteThroughTheMenuAsksFirst()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        w->selectRow(1);
        seams::queueSheetAnswer(QStringLiteral("Cancel"));
        // Delete through the menu; Cancel keeps all four rows.
        w->_EditClear_Action();
        QCOMPARE(w->account().count(), 4);
        seams::queueSheetAnswer(QStringLiteral("Delete"));
        // Through the button, with Delete: bread is removed.
        QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
        QCOMPARE(w->account().count(), 3);
        QCOMPARE(column(*w, 3), (QStringList{"Salary", "rent", "Rent"}));
        // No selection remains, so the button is disabled.
        QVERIFY(!w->ButtonSup()->isEnabled());
        QCOMPARE(m_fx->unansweredSheets, 0);
    }

    // Rows picked one by one (not one block) go in one deletion; the buttons
    // and captions follow the emptied selection once it is done.
    void deletingAScatteredSelection()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        QTableView *list = w->ListOperation();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 3)).center());
        // Ctrl-click adds row 2 without row 1.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualRect(list->model()->index(2, 3)).center());
        QCOMPARE(w->selectedRows(), (QList<int>{0, 2}));
        QCOMPARE(w->BoutonPrint()->text(), QStringLiteral("Print the selection"));
        seams::queueSheetAnswer(QStringLiteral("Delete"));
        QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
        QCOMPARE(column(*w, 3), (QStringList{"bread", "Rent"}));
        // Lets the selection change reach the buttons before they are checked.
        QCoreApplication::processEvents();
        QVERIFY(w->selectedRows().isEmpty());
        QVERIFY(!w->ButtonModif()->isEnabled());
        QVERIFY(!w->ButtonSup()->isEnabled());
        QVERIFY(!w->ButtonPointage()->isEnabled());
        QCOMPARE(w->BoutonPrint()->text(), QStringLiteral("Print"));
        // Bank balance over what is left: 1000.00 - 2.00 ("X" bread).
        QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("998.00"));
    }

    void activationSetsGridAndTodayMark()
    {
        // Horizontal grid lines on, vertical off: activation hands both to the delegate.
        routines::gLignesHori = true;
        routines::gLignesVerti = false;
        // Today is 04/01/2024, after the two 03/01 rows and before 05/01.
        seams::setToday(QDate(2024, 1, 4));
        Fenetre1 *w = newWindow();
        fillSample(*w);
        w->ListOperation_HeaderPressed(4);   // sorted by category
        QCOMPARE(w->TriListOperation, qint64(2));
        // Activation puts the list back in date order and finds today's row.
        w->Event_Activated();
        // Back in date order; today's operations would start at row 2.
        QCOMPARE(w->TriListOperation, qint64(1));
        QCOMPARE(column(*w, 3), (QStringList{"Salary", "bread", "rent", "Rent"}));
        // Two rows are dated before 04/01, so today's operations would start at row 2.
        QCOMPARE(w->NumLigneAjourdhui, qint64(2));
        auto *delegate = qobject_cast<LedgerDelegate *>(w->ListOperation()->itemDelegate());
        QVERIFY(delegate);
        QVERIFY(delegate->horizontalLines());
        QVERIFY(!delegate->verticalLines());

        Fenetre1 *empty = newWindow();
        empty->Event_Activated();
        // No rows: 0.
        QCOMPARE(empty->NumLigneAjourdhui, qint64(0));
    }

    void keyPressAfterBalanceCommitRecomputes()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        w->account().FieldSoldeInit = QStringLiteral("0.00");   // committed, not yet counted
        // Flag saying the initial balance is waiting to be counted.
        w->bModifSoldeInit = true;
        // A key pressed on the list runs the recount and clears the flag.
        QTest::keyClick(w->ListOperation(), Qt::Key_Down);
        QVERIFY(!w->bModifSoldeInit);
        // 0 + 2,000.00 = 2,000.00.
        QCOMPARE(w->account().cell(0, 7), QStringLiteral("2,000.00"));
        // Pointed rows only: 0 - 2.00 - 500.00 = -502.00.
        QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("-502.00"));
    }

    // The widths a document keeps stay in their relative form whatever the
    // order of events: here a press on the last heading handled in the same
    // pass as rows that bring the scroll bar, at every window width around
    // those where a narrower column breaks its heading onto two lines (the
    // header then grows while the widths are being applied).
    void widthsStayRelativeWhenTheScrollBarComesWithAHeaderPress()
    {
        Fenetre1 *w = newWindow();
        QHeaderView *h = w->ListOperation()->horizontalHeader();
        const QString relative = QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0");
        // Every other width from 750 to 1100.
        for (int width = 750; width <= 1100; width += 2) {
            // An empty list, so no scroll bar before the rows arrive.
            w->account().clearOperations();
            w->resize(width, 400);
            QCoreApplication::processEvents();
            QVERIFY(!w->ListOperation()->verticalScrollBar()->isVisible());
            for (int i = 0; i < 40; ++i)
                w->account().appendOperationRow(
                    opRow(" ", QStringLiteral("%1/01/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')), "CB", "d",
                          "Food", QStringLiteral("%1.00").arg(i + 1), "", "1"));
            // The header press is handled in the same pass as the 40 new rows.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, 7));
            // The rows bring the scroll bar.
            QTRY_VERIFY(w->ListOperation()->verticalScrollBar()->isVisible());
            QVERIFY2(w->columnWidths() == relative,
                     qPrintable(QStringLiteral("width %1: %2").arg(width).arg(w->columnWidths())));
            // And the columns fill the list as the widths say.
            int sum = 0;
            for (int c = 0; c < 8; ++c)
                sum += h->sectionSize(c);
            // The columns still fill the narrower viewport.
            QCOMPARE(sum, w->ListOperation()->viewport()->width());
        }
    }

    void maximisingRestoresDefaultWidths()
    {
        Fenetre1 *w = newWindow();
        w->setColumnWidths(QStringLiteral("20,80,60,1*,70,70,70,90,0"));
        // Maximised, the widths text returns to the relative default.
        w->setWindowState(Qt::WindowMaximized);
        QTRY_COMPARE(w->columnWidths(), QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%"));
    }

    // ---- menu -----------------------------------------------------------------

    void menuEnablingWithTheLedgerInFront()
    {
        Fenetre1 *w = newWindow();
        fillSample(*w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The single menu bar, enabling its items for the window in front.
        MenuBar1 *bar = MenuBar1::instance();
        bar->UpdateEnabling();
        for (const char *name : {"FileSave", "FileSaveAs", "CalculSoldes", "CalculSoldeBanque", "EditClear",
                                 "FileFermer"})
            QVERIFY2(bar->item(QString::fromLatin1(name))->isEnabled(), name);
        for (const char *name : {"EditUndo", "EditCut", "FilePrintSelect"})
            QVERIFY2(!bar->item(QString::fromLatin1(name))->isEnabled(), name);
        // One row or none: the plain caption.
        QCOMPARE(w->FileExporter()->text(), QStringLiteral("Export..."));

        // Two rows selected: the Export caption follows (Print the selection
        // is enabled once printing registers its handler).
        w->selectRow(0);
        w->ListOperation()->selectionModel()->select(w->account().index(1, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        bar->UpdateEnabling();
        // Two rows selected: Export acts on the selection.
        QCOMPARE(w->FileExporter()->text(), QStringLiteral("Export the selection..."));
        w->selectRow(0);
        bar->UpdateEnabling();
        QCOMPARE(w->FileExporter()->text(), QStringLiteral("Export..."));

        // The ledger's handlers run through the bar.
        w->account().FieldSoldeInit = QStringLiteral("0.00");
        // Dispatch runs the front ledger's handler for the item; with the initial balance at 0,
        // row 0 becomes 2,000.00.
        QVERIFY(bar->Dispatch(QStringLiteral("CalculSoldes")));
        QCOMPARE(w->account().cell(0, 7), QStringLiteral("2,000.00"));
    }

    void closeItemClosesTheWindow()
    {
        QPointer<Fenetre1> w = newWindow();
        w->bmodif = true;
        // The save question is answered NoSave, so the window closes without saving.
        seams::queueSheetAnswer(QStringLiteral("NoSave"));
        w->_FileFermer_Action();
        // Waited for; the window may be gone or only hidden.
        QTRY_VERIFY(!w || !w->isVisible());
    }
};

QTEST_MAIN(TestFenetre1)
#include "tst_fenetre1.moc"
