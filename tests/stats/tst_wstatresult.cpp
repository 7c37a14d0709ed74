// The statistics window driven offscreen: building, attaching a ledger and
// restoring the period, the period popups, the result lists (sorting,
// painting, double click), the splitter, resizing, the menus and closing.

#include "shell/menubar1.h"
#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/mdialogs.h"
#include "foundations/mfenetre1.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"
#include "shell/dialogs.h"
#include "shell/windowhooks.h"
#include "stats/core/detailrequest.h"
#include "stats/mypopupmenu.h"
#include "stats/statslist.h"
#include "stats/statstest.h"
#include "stats/statswindowtest.h"
#include "stats/wstatresult.h"
#include "testsupport.h"

#include <optional>

#include <QAccessible>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One detail request as the recorder installed in init sees it: the ledger it names, the first and
// last values the request carries, the line's label, its kind (1 for a category, 2 for a type, 3
// for a description in the double-click data) and the period texts the request carries, so a test
// can check what would have been opened without opening anything.
struct DetailCall {
    Fenetre1 *ledger;
    qint64 first, last;
    QString label;
    int kind;
    stats::PeriodTexts period;
};

// Collects every row text of a popup in row order, so a whole year or month list can be compared
// with one QCOMPARE.
QStringList texts(const QComboBox *popup)
{
    QStringList out;
    for (int i = 0; i < popup->count(); ++i)
        out << popup->itemText(i);
    return out;
}

// Reads column `c` of every row in the order the list shows them now, so after a header press the
// result follows the sorted order rather than the computed one.
QStringList cells(const StatsList *list, int c)
{
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        out << list->cell(r, c);
    return out;
}

// Writes the six saved period texts the window reads when a ledger is attached and writes back
// when it closes; the arguments run day, month, year for the start, then the same for the end.
void setSavedPeriod(const QString &d1, const QString &m1, const QString &y1, const QString &d2,
                    const QString &m2, const QString &y2)
{
    routines::StatJourDebut = d1;
    routines::StatMoisDebut = m1;
    routines::statAnneeDebut = y1;
    routines::StatJourFin = d2;
    routines::statMoisFin = m2;
    routines::statAnneeFin = y2;
}

// Gives the chart's pie only when the chart holds exactly one series and that series is a pie;
// with no series, several, or another kind, it returns null.
QPieSeries *pie(QChartView *view)
{
    const QList<QAbstractSeries *> series = view->chart()->series();
    return series.size() == 1 ? qobject_cast<QPieSeries *>(series.first()) : nullptr;
}

// Slice labels in slice order; an empty list when the chart has no single pie, so a missing pie
// and an empty pie compare the same here.
QStringList sliceLabels(QChartView *view)
{
    QStringList out;
    if (QPieSeries *s = pie(view))
        for (QPieSlice *slice : s->slices())
            out << slice->label();
    return out;
}

// Sends a vertical wheel turn of `angleY` eighths of a degree (120 is one notch) at the widget's
// centre, with no pixel delta and no button held; sendEvent delivers it at once, so the popup has
// stepped and any computation has run when this returns.
void wheel(QWidget *w, int angleY)
{
    const QPoint pos = w->rect().center();
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, angleY), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Centre of the cell's visual rectangle, in the list viewport's coordinates, which is where QTest
// mouse events on the viewport are aimed.
QPoint rowPoint(StatsList *list, int row, int column = 0)
{
    return list->visualRect(list->model()->index(row, column)).center();
}

// A left click on the row's centre, which selects the row the way a user's click does.
void clickRow(StatsList *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(list, row));
}

// Selects the row with a single click first, so the row is already the selected one when the
// double click reaches the list.
void doubleClickRow(StatsList *list, int row)
{
    clickRow(list, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(list, row));
}

// The keys a keyboard user opens a line with: the row selected, then Return
// (or Enter on the keypad) with the focus in the list.
void pressReturnOnRow(StatsList *list, int row, Qt::Key key = Qt::Key_Return,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The list gets the focus a keyboard user would have given it before pressing the key.
    list->setFocus();
    // A row of -1 is passed for the no-selection case, leaving no row selected before the key
    // arrives.
    list->selectRow(row);
    // Enter on the keypad is reported with the keypad modifier, so it is added here to match a
    // real key press; Return goes without it.
    if (key == Qt::Key_Enter)
        modifiers |= Qt::KeypadModifier;
    // The key goes straight to the list with the modifiers asked, so the key handling itself
    // decides whether a detail is opened.
    QTest::keyClick(list, key, modifiers);
}

void pressHeader(StatsList *list, int column)
{
    // Header positions come from the view, so the click lands on the section even if the header
    // has been scrolled or resized.
    QHeaderView *h = list->horizontalHeader();
    // Horizontal middle of the column's section: its viewport position plus half its width.
    const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
    // Each press on a section sorts by that column; a second press on the same section reverses
    // the order (one press gives the ascending rows, two the descending rows in headerSorts).
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, h->height() / 2));
}

} // namespace

// Drives the statistics window the way a user does, against a fresh fixture per test: init builds
// the fixture with a fixed today and screen, installs the window and replaces the detail opener
// with a recorder; cleanup closes the windows, removes the recorder and drops the fixture.
class TestWStatResult : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;

    // Every ledger made by makeLedger, held by QPointer so the entries of ledgers closed and
    // deleted during a test read as null when cleanup passes the list to closeStatisticsWindows.
    QList<QPointer<Fenetre1>> m_ledgers;
    // Detail requests captured by the recorder set in init; cleared at each init so counts start
    // from zero in every test.
    QList<DetailCall> m_details;

    // A ledger holding `ops`, titled, shown, sorted by date as asked.
    Fenetre1 *makeLedger(const QList<statstest::Op> &ops, qint64 sortState = 1,
                         const QString &title = QStringLiteral("Account.qxv"))
    {
        // A fresh ledger window per call; several may be open at once when a test needs a second
        // ledger.
        auto *w = new Fenetre1;
        // sortState orders the ledger by date, 1 ascending and -1 descending in the data rows that
        // use it.
        statstest::fill(w->account(), ops, sortState);
        w->setTitle(title);
        // Registered so cleanup can close statistics windows tied to this ledger.
        m_ledgers << w;
        // Returns the ledger once it has settled and is shown, so a menu command can run on it
        // straight away.
        return ledgertest::settleAndShow(w);
    }

    // The ledger's Statistics command, as the menu runs it.
    WStatResult *openStatistics(Fenetre1 *ledger)
    {
        // Runs the ledger's own Statistics handler by name, as its menu item would.
        ledger->runMenuHandler(QStringLiteral("CalculStatistiques"));
        // existing() returns the open statistics window, or null when the command opened none (as
        // for an empty ledger).
        return WStatResult::existing();
    }

    // The common start of many tests: saved period 1/1/2024 to 31/1/2024 and a ledger of January
    // operations, so the window opens on January.
    WStatResult *openJanuary(qint64 sortState = 1)
    {
        // The period is saved before the command runs, because the window reads the saved texts
        // when the ledger is attached.
        setSavedPeriod("1", "1", "2024", "31", "1", "2024");
        return openStatistics(makeLedger(statstest::januaryOps(), sortState));
    }

private slots:
    void init()
    {
        // Today is 15/03/2024 and the available screen 1440 x 875 in every test; the Today buttons
        // and the frame corrections are checked against these values.
        testsupport::WindowFixture::Options options;
        options.today = QDate(2024, 3, 15);
        options.screen = QRect(0, 0, 1440, 875);
        // emplace builds a new fixture per test; the optional lets cleanup destroy it with reset.
        m_fx.emplace(options);
        statstest::resetState();
        // Installs the statistics window before each test, so instance() and the menu command have
        // a window type to build.
        installStatisticsWindow();
        m_details.clear();
        // Detail requests are recorded instead of opening any ledger view, so tests see exactly
        // what a double click or Return asked for.
        stats::setDetailOpener([this](Fenetre1 *l, const stats::DetailRequest &r) {
            m_details << DetailCall{l, r.first, r.last, r.label, r.kind, r.period};
        });
    }

    void cleanup()
    {
        // Closes the statistics windows left by the test, using the ledgers it made, before the
        // fixture goes.
        statswindowtest::closeStatisticsWindows(m_ledgers);
        // An empty opener removes the recorder, which captures this test object.
        stats::setDetailOpener({});
        // The fixture is dropped last, after the windows it supports are closed.
        m_fx.reset();
    }


    // ---- building -----------------------------------------------------------------

    void builtWindow()
    {
        // instance() yields a window even without a ledger, unlike existing(), which only reports
        // one already open.
        WStatResult *w = WStatResult::instance();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), mDialogs::TitreStatistiques());
        // 858 x 766 as built and 660 x 700 at least; the same sizes are the "as built" and
        // "smallest" rows of resizing.
        QCOMPARE(w->content()->size(), QSize(858, 766));
        QCOMPARE(w->content()->minimumSize(), QSize(660, 700));
        // No ledger is attached yet, so the window cannot display results and pCompte is null.
        QVERIFY(!w->AffichagePossible);
        QVERIFY(!w->pCompte);
        QCOMPARE(w->TabPanel2()->count(), 3);
        QCOMPARE(w->TabPanel2()->tabText(0), mFenetre1::Tabcategorie());
        QCOMPARE(w->TabPanel2()->tabText(2), mFenetre1::TabDescription());
        QCOMPARE(w->TabPanel2()->currentIndex(), 0);
        QCOMPARE(w->ListResultatCategory()->headings(),
                 (QStringList{"Category", "Real Debit", "Real Credit", "Budgeted Debit"}));
        QCOMPARE(w->ListResultatType()->headings(), (QStringList{"Type", "Number", "Debit", "Credit"}));
        QCOMPARE(w->ListResultatDescription()->headings(),
                 (QStringList{"Description", "Number", "Debit", "Credit"}));
        QCOMPARE(w->ListResultatCategory()->toolTip(), QStringLiteral("Find"));
        // A single line can be selected in the category list, several in the type list.
        QCOMPARE(w->ListResultatCategory()->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(w->ListResultatType()->selectionMode(), QAbstractItemView::ExtendedSelection);
        for (StatsList *l : {w->ListResultatCategory(), w->ListResultatType(), w->ListResultatDescription()})
            QCOMPARE(l->rowCount(), 0);
        QCOMPARE(w->GraphiqueDebit()->chart()->title(), QStringLiteral("Debit"));
        QCOMPARE(w->GraphiqueCredit()->chart()->title(), QStringLiteral("Credit"));
        // The debit chart already holds a pie, with no slice until a computation fills it.
        QVERIFY(pie(w->GraphiqueDebit()) && pie(w->GraphiqueDebit())->count() == 0);
        QCOMPARE(pie(w->GraphiqueCredit())->name(), QStringLiteral("$"));
        QCOMPARE(w->StaticText7()->text(), QStringLiteral("Beginning"));
        QCOMPARE(w->StaticText8()->text(), QStringLiteral("End"));
        QCOMPARE(w->PushButtonTodayDeb()->text(), QStringLiteral("Today"));
        // The day popup starts with 31 rows, which dayRefit relies on when it picks day rows in
        // January.
        QCOMPARE(texts(w->PopJourDeb()).size(), 31);
        QCOMPARE(texts(w->PopMoisFin()), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
        // Where the controls stand as built.
        QCOMPARE(w->frameOf(w->TabPanel2()), QRect(14, 127, 824, 619));
        // The category list ends where the separator starts: 168 + 223 = 391; with the separator
        // 10 high the charts start at 401, as the resizing data expects.
        QCOMPARE(w->frameOf(w->ListResultatCategory()), QRect(20, 168, 812, 223));
        QCOMPARE(w->frameOf(w->LigneSeparatrice()), QRect(20, 391, 812, 10));
        QCOMPARE(w->frameOf(w->PopAnneeFin()), QRect(565, 46, 83, 34));
        // The pages show their own controls.
        QVERIFY(w->ListResultatCategory()->isVisible() && !w->ListResultatType()->isVisible());
        // Only the current page's controls are visible: page 1 shows the type list and hides the
        // charts of page 0.
        w->TabPanel2()->setCurrentIndex(1);
        QVERIFY(w->ListResultatType()->isVisible() && !w->GraphiqueDebit()->isVisible());
        // Every control can be named by assistive technology.
        for (QWidget *c : w->content()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
        // Selections before a ledger is attached compute nothing.
        wheel(w->PopMoisDeb(), 120);
        // One forward notch moves the start month from 1 to 2.
        QCOMPARE(w->PopMoisDeb()->currentText(), QStringLiteral("2"));
        // With no ledger the change is only shown; no computation runs and no error appears.
        QCOMPARE(w->computationCount(), 0);
        QVERIFY(testsupport::errorShown().isEmpty());
    }

    void columnAlignment()
    {
        WStatResult *w = WStatResult::instance();
        for (StatsList *l : {w->ListResultatCategory(), w->ListResultatType(), w->ListResultatDescription()}) {
            // Column 0 holds names and keeps the default alignment; columns 1 to 3 are aligned on
            // their decimal separator.
            QCOMPARE(l->columnAlignment(0), StatsList::Alignment::Default);
            for (int c = 1; c <= 3; ++c)
                QCOMPARE(l->columnAlignment(c), StatsList::Alignment::Decimal);
            // The category list's column 1 is an amount and takes the -20 offset; in the type and
            // description lists column 1 is a count and takes none.
            QCOMPARE(l->columnAlignmentOffset(1), l == w->ListResultatCategory() ? -20 : 0);
            QCOMPARE(l->columnAlignmentOffset(2), -20);
            QCOMPARE(l->columnAlignmentOffset(3), -20);
        }
        // Decimal separators stand one above the other.
        StatsList *l = w->ListResultatCategory();
        // Any cell rectangle will do; only the difference between the two texts' left edges
        // matters.
        const QRect cell(0, 0, 120, 20);
        const QFontMetrics fm(l->font());
        // Each left edge plus the width of the integer part must give the same x: the separators
        // of "1,234.50" and "9.50" line up.
        QCOMPARE(l->textLeft(cell, 1, "1,234.50") + fm.horizontalAdvance("1,234"),
                 l->textLeft(cell, 1, "9.50") + fm.horizontalAdvance("9"));
    }

    // ---- attaching a ledger ------------------------------------------------------------

    void statisticsCommandFillsTheWindowOnce_data()
    {
        // The computation must give the same window whichever way the ledger is sorted.
        QTest::addColumn<qint64>("sortState");
        QTest::newRow("ascending dates") << qint64(1);
        QTest::newRow("descending dates") << qint64(-1);
    }
    void statisticsCommandFillsTheWindowOnce()
    {
        QFETCH(qint64, sortState);
        WStatResult *w = openJanuary(sortState);
        QVERIFY(w && w->isVisible());
        QVERIFY(w->AffichagePossible);
        // Attaching the ledger sets the popups and computes, yet only one computation runs.
        QCOMPARE(w->computationCount(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Statistics - Account.qxv"));
        // The ledger's year and one more: 2024 and 2025.
        QCOMPARE(texts(w->PopAnneeDeb()), (QStringList{"2024", "2025"}));
        QCOMPARE(texts(w->PopAnneeFin()), texts(w->PopAnneeDeb()));
        QCOMPARE(w->PopJourFin()->currentText(), QStringLiteral("31"));
        // The last row is the total: 10.00 + 40.00 + 500.00 + 5.00 = 555.00, equal to TotalDebit.
        QCOMPARE(cells(w->ListResultatCategory(), 1),
                 (QStringList{"10.00", "40.00", "500.00", "5.00", "555.00"}));
        QCOMPARE(cells(w->ListResultatType(), 1), (QStringList{"1", "2", "1"}));
        QCOMPARE(cells(w->ListResultatDescription(), 0).first(), QStringLiteral("Supermarket"));
        QCOMPARE(w->TotalDebit, 555.0);
        QCOMPARE(w->TotalCredit, 2000.0);
        // The start index stays below the end index with ascending and with descending dates
        // alike.
        QVERIFY(w->indexDebut < w->indexFin);
        // Debit slices follow the category rows; the credit side shows a single slice under the
        // other-codes label.
        QCOMPARE(sliceLabels(w->GraphiqueDebit()),
                 (QStringList{"Food", "Car", "Home", mDialogs::AutresCodes()}));
        QCOMPARE(sliceLabels(w->GraphiqueCredit()), QStringList{mDialogs::AutresCodes()});
        // Slice 1's colour is the fully saturated, full-value HSV colour whose hue sliceHue gives
        // for the arguments 1 and 3.
        QCOMPARE(pie(w->GraphiqueDebit())->slices().at(1)->color(),
                 QColor::fromHsvF(float(stats::sliceHue(1, 3)), 1.0f, 1.0f));
        QVERIFY(testsupport::errorShown().isEmpty());
    }

    void statisticsOfAnEmptyLedgerOpenNothing()
    {
        // A ledger with no operations.
        Fenetre1 *ledger = makeLedger({});
        ledger->runMenuHandler(QStringLiteral("CalculStatistiques"));
        // The command opens no statistics window for it.
        QVERIFY(!WStatResult::existing());
    }

    // A second ledger's command takes the open window over, its title naming
    // that ledger only.
    void secondLedgerTakesTheWindowOver()
    {
        // The window is opened from one ledger first.
        WStatResult *w = openJanuary();
        Fenetre1 *second = makeLedger(statstest::januaryOps(), 1, QStringLiteral("Other.qxv"));
        // The second ledger's command returns the same window rather than a new one.
        QCOMPARE(openStatistics(second), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Statistics - Other.qxv"));
        QCOMPARE(w->pCompte.data(), second);
        // One computation for each command: two in all.
        QCOMPARE(w->computationCount(), 2);
    }

    // The stored frame is kept on the screen (1440 x 875 available) and written back.
    void storedFrameCorrected_data()
    {
        // Each row lists left, top, width, height and middle; middle is the separator's top.
        QTest::addColumn<QList<qint64>>("stored");     // left, top, width, height, middle
        QTest::addColumn<QList<qint64>>("corrected");
        // A stored middle of 0 becomes 300; the rest of this frame is kept.
        QTest::newRow("new ledger") << QList<qint64>{50, 50, 660, 505, 0} << QList<qint64>{50, 50, 660, 505, 300};
        // Left 0 and top 10 move to 5 and 23, a width of 600 and height of 480 grow to 660 and
        // 505, and a middle of 250 is raised to 300.
        QTest::newRow("left 0, top 10") << QList<qint64>{0, 10, 600, 480, 250} << QList<qint64>{5, 23, 660, 505, 300};
        // On the 1440 x 875 screen, left 1400 comes back to 1340 and top 900 to 825; the middle of
        // 650 comes down to 500.
        QTest::newRow("far right and low") << QList<qint64>{1400, 900, 900, 700, 650} << QList<qint64>{1340, 825, 900, 700, 500};
        // A top of 860 is still inside the 875 available and stays, with every other value.
        QTest::newRow("top just below the screen's height") << QList<qint64>{100, 860, 858, 766, 391}
                                                            << QList<qint64>{100, 860, 858, 766, 391};
    }
    void storedFrameCorrected()
    {
        QFETCH(QList<qint64>, stored);
        QFETCH(QList<qint64>, corrected);
        Fenetre1 *ledger = makeLedger(statstest::januaryOps());
        Account &a = ledger->account();
        // The stored frame is written into the ledger's account before the command, since the
        // window reads it when it opens.
        a.wStatistiquesLeft = stored[0];
        a.wStatistiquesTop = stored[1];
        a.wStatistiquesWidth = stored[2];
        a.wStatistiquesHeight = stored[3];
        a.wStatistiquesMiddle = stored[4];
        setSavedPeriod("1", "1", "2024", "31", "1", "2024");
        WStatResult *w = openStatistics(ledger);
        // The corrected values are written back into the account, not only used for the window.
        QCOMPARE((QList<qint64>{a.wStatistiquesLeft, a.wStatistiquesTop, a.wStatistiquesWidth,
                                a.wStatistiquesHeight, a.wStatistiquesMiddle}),
                 corrected);
        // The separator stands at the corrected middle, 10 high.
        QCOMPARE(w->frameOf(w->LigneSeparatrice()).top(), int(corrected[4]));
        QCOMPARE(w->frameOf(w->LigneSeparatrice()).height(), 10);
        // The category list ends just above the separator, whatever the middle.
        QCOMPARE(w->frameOf(w->ListResultatCategory()).bottom() + 1, int(corrected[4]));
        QCOMPARE(w->content()->width(), int(corrected[2]));
        // The debit chart starts right under the separator: middle + 10.
        QCOMPARE(w->frameOf(w->GraphiqueDebit()).top(), int(corrected[4]) + 10);
    }

    // The year rows: the ledger's years and one more, widened to the saved
    // years and the current year (2024 in these tests).
    void yearRows_data()
    {
        // Operation dates, the saved start and end years, and the first and last year rows
        // expected.
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("savedStart");
        QTest::addColumn<QString>("savedEnd");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Ledger years 2019 to 2024, saved start 2015: rows from 2015 to 2024 + 1 = 2025.
        QTest::newRow("2019 to 2024, saved from 2015") << QStringList{"14/03/2019", "02/11/2024"} << "2015" << "2024" << "2015" << "2025";
        QTest::newRow("one year") << QStringList{"01/02/2023", "05/02/2023"} << "2023" << "2023" << "2023" << "2024";
        // A saved end of 2030 stretches the rows past the ledger's 2021 + 1.
        QTest::newRow("saved end far ahead") << QStringList{"01/02/2020", "05/02/2021"} << "2020" << "2030" << "2020" << "2030";
        // The ledger ends in 2011, but the rows reach the current year 2024 and stop there.
        QTest::newRow("old ledger, current year added") << QStringList{"01/02/2010", "05/02/2011"} << "2010" << "2011" << "2010" << "2024";
        // Empty saved years add nothing: the ledger's 2024 and one more.
        QTest::newRow("empty saved years") << QStringList{"01/02/2024", "05/02/2024"} << "" << "" << "2024" << "2025";
    }
    void yearRows()
    {
        QFETCH(QStringList, dates);
        QFETCH(QString, savedStart);
        QFETCH(QString, savedEnd);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // Both date orders must give the same year rows.
        for (qint64 sortState : {1, -1}) {
            QList<statstest::Op> ops;
            for (const QString &d : dates)
                ops << statstest::Op{d, "Card", "x", "Food", "1.00", ""};
            setSavedPeriod("1", "1", savedStart, "31", "12", savedEnd);
            WStatResult *w = openStatistics(makeLedger(ops, sortState));
            const QStringList years = texts(w->PopAnneeDeb());
            QCOMPARE(years.first(), first);
            QCOMPARE(years.last(), last);
            // The rows have no gap: their count is last - first + 1, one per year.
            QCOMPARE(years.size(), last.toInt() - first.toInt() + 1);
            // When an end year is saved, the end year popup shows it.
            if (!savedEnd.isEmpty())
                QCOMPARE(w->PopAnneeFin()->currentText(), savedEnd);
            // Closed so the next pass of the loop opens a window for its own ledger.
            w->close();
        }
    }

    // Saved texts that name no row are held to the rows there are; each day
    // list fits its month.
    void savedPeriodClamped_data()
    {
        // The six saved texts, the six texts the popups show, and the number of day rows at the
        // end.
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("endDays");
        // 29 February exists in 2024, so the saved days stay and the end day list has 29 rows.
        QTest::newRow("31 January, 29 February 2024") << QStringList{"31", "1", "2024", "29", "2", "2024"}
                                                      << QStringList{"31", "1", "2024", "29", "2", "2024"} << 29;
        // 31 in April and in June is held to 30, the last row there.
        QTest::newRow("31 of a 30-day month") << QStringList{"31", "4", "2024", "31", "6", "2024"}
                                              << QStringList{"30", "4", "2024", "30", "6", "2024"} << 30;
        // Leading zeros are dropped: "01" shows as "1".
        QTest::newRow("document forms") << QStringList{"01", "01", "2024", "31", "12", "2024"}
                                        << QStringList{"1", "1", "2024", "31", "12", "2024"} << 31;
        // Day 0 rises to 1, month 13 falls to 12, month -3 rises to 1, day 45 falls to 31, and
        // years that name no row ("1", "x") show 2024.
        QTest::newRow("out of range") << QStringList{"0", "13", "1", "45", "-3", "x"}
                                      << QStringList{"1", "12", "2024", "31", "1", "2024"} << 31;
        // Empty texts fall to the first day and month; the year shows 2024 and January's 31 days
        // fill the end list.
        QTest::newRow("empty") << QStringList{"", "", "", "", "", ""}
                               << QStringList{"1", "1", "2024", "1", "1", "2024"} << 31;
    }
    void savedPeriodClamped()
    {
        QFETCH(QStringList, saved);
        QFETCH(QStringList, shown);
        QFETCH(int, endDays);
        setSavedPeriod(saved[0], saved[1], saved[2], saved[3], saved[4], saved[5]);
        WStatResult *w = openStatistics(makeLedger(statstest::januaryOps()));
        const QStringList now{w->PopJourDeb()->currentText(), w->PopMoisDeb()->currentText(),
                              w->PopAnneeDeb()->currentText(), w->PopJourFin()->currentText(),
                              w->PopMoisFin()->currentText(), w->PopAnneeFin()->currentText()};
        QCOMPARE(now, shown);
        QCOMPARE(w->PopJourFin()->count(), endDays);
        // Clamping sets several popups, yet the attachment still computes once.
        QCOMPARE(w->computationCount(), 1);
        // The computation stored what the popups show.
        QCOMPARE(routines::StatJourDebut, shown[0]);
        QCOMPARE(routines::statAnneeFin, shown[5]);
    }

    // An illogical saved period is reported once, by the first computation.
    void illogicalSavedPeriodReportedOnce()
    {
        // The sink records the sounds played instead of playing them.
        seams::RecordingSoundSink sink;
        seams::setSoundSink(&sink);
        // The sound name stored in this slot is what the sink is expected to record with the
        // error.
        routines::gSonorisation[5] = QStringLiteral("Basso");
        // The saved start, 31/12/2024, comes after the saved end, 1/1/2024.
        setSavedPeriod("31", "12", "2024", "1", "1", "2024");
        WStatResult *w = openStatistics(makeLedger(statstest::januaryOps()));
        QCOMPARE(w->computationCount(), 1);
        // The error is shown once, by the one computation, with its sound.
        QCOMPARE(testsupport::errorShown(), Erreurs::erreur01());
        QCOMPARE(sink.sounds, QStringList{"Basso"});
        // Nothing is displayed for an illogical period: no rows, no slices, a zero debit total.
        QCOMPARE(w->ListResultatCategory()->rowCount(), 0);
        QCOMPARE(pie(w->GraphiqueDebit())->count(), 0);
        QCOMPARE(w->TotalDebit, 0.0);
        // The local sink must not stay installed once it goes out of scope.
        seams::setSoundSink(nullptr);
    }

    // A Get on the open window restores the period saved when it was asked,
    // whatever passes through the popups meanwhile, with no message and one
    // computation.
    void getOnTheOpenWindowRestoresTheSavedPeriod()
    {
        // The window first shows 1/1 to 31/1.
        WStatResult *w = openJanuary();
        Fenetre1 *ledger = w->pCompte;
        // The window shows 1/1..31/1; the saved period asks for 15/2..10/3,
        // whose start comes after the end shown now.
        setSavedPeriod("15", "2", "2024", "10", "3", "2024");
        // The other ledger adds two Car operations in February and March, both inside the saved
        // period.
        Fenetre1 *other = makeLedger(statstest::januaryOps() + QList<statstest::Op>{
                                         {"20/02/2024", "Card", "Fuel", "Car", "7.00", ""},
                                         {"01/03/2024", "Card", "Fuel", "Car", "8.00", ""}});
        // The second command reuses the open window.
        QCOMPARE(openStatistics(other), w);
        // Passing through a start after the shown end while the popups are set raises no message.
        QVERIFY(testsupport::errorShown().isEmpty());
        // The first command computed once and this one once more.
        QCOMPARE(w->computationCount(), 2);
        QCOMPARE((QStringList{w->PopJourDeb()->currentText(), w->PopMoisDeb()->currentText(),
                              w->PopJourFin()->currentText(), w->PopMoisFin()->currentText()}),
                 (QStringList{"15", "2", "10", "3"}));
        // The row's real debit is 7.00 + 8.00 = 15.00: the operations of 20/02 and 01/03, both
        // within 15/2 to 10/3.
        QCOMPARE(w->ListResultatCategory()->cell(1, 1), QStringLiteral("15.00"));
        QVERIFY(ledger);
    }

    // ---- period popups ----------------------------------------------------------------

    void dayListFollowsTheMonth_data()
    {
        // Start day, month and year to set, then the day row count and the day selected after the
        // refit.
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("selected");
        QTest::newRow("31 to April") << 31 << "4" << "2024" << 30 << "30";
        QTest::newRow("15 stays") << 15 << "2" << "2025" << 28 << "15";
        // Month 2 and year 2025 both differ from 1/2024, so two changes: February 2025 has 28 days
        // and day 29 comes down to 28.
        QTest::newRow("29 February to a common year") << 29 << "2" << "2025" << 28 << "28";
        QTest::newRow("29 February of a leap year") << 29 << "2" << "2024" << 29 << "29";
    }
    void dayListFollowsTheMonth()
    {
        QFETCH(int, day);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(int, days);
        QFETCH(QString, selected);
        // The end stays at 31/12/2025, so both years' rows exist in the popups.
        setSavedPeriod(QString::number(day), "1", "2024", "31", "12", "2025");
        // Operations on 1/1/2024, 1/3/2025 and 31/12/2025 give year rows 2024 to 2026.
        WStatResult *w = openStatistics(makeLedger(
            {{"01/01/2024", "Card", "x", "Food", "1.00", ""}, {"01/03/2025", "Card", "x", "Food", "1.00", ""},
             {"31/12/2025", "Card", "x", "Food", "1.00", ""}}));
        // Counts computations after the attachment's own.
        const int before = w->computationCount();
        int changes = 0;
        // Only popups whose text differs are changed, and each change is counted.
        if (w->PopMoisDeb()->currentText() != month) {
            w->PopMoisDeb()->setCurrentIndex(w->PopMoisDeb()->findText(month));
            ++changes;
        }
        if (w->PopAnneeDeb()->currentText() != year) {
            w->PopAnneeDeb()->setCurrentIndex(w->PopAnneeDeb()->findText(year));
            ++changes;
        }
        QVERIFY(changes > 0);
        QCOMPARE(w->PopJourDeb()->count(), days);
        QCOMPARE(w->PopJourDeb()->currentText(), selected);
        // The refitted day is written back to the saved start day by the computation.
        QCOMPARE(routines::StatJourDebut, selected);
        // One computation per changed popup, even when the day list refits as well.
        QCOMPARE(w->computationCount() - before, changes);
        QVERIFY(testsupport::errorShown().isEmpty());
    }


    // The day list refitted from the month and year beside it.
    void dayRefit_data()
    {
        // Rows as indices: day row 30 is the 31st, month row 3 is April, month row 1 February.
        QTest::addColumn<int>("dayRow");     // -1: none selected
        QTest::addColumn<int>("monthRow");   // -1: none selected
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("selectedRow");
        QTest::newRow("31 January to April") << 30 << 3 << "2024" << 30 << 29;
        QTest::newRow("February 2024") << 30 << 1 << "2024" << 29 << 28;
        // 2000 is divisible by 400, so its February has 29 days; day row 10 stays.
        QTest::newRow("February 2000") << 10 << 1 << "2000" << 29 << 10;
        // 1900 is divisible by 100 but not by 400, so its February has 28 days; the 29th (row 28)
        // comes down to row 27.
        QTest::newRow("February 1900") << 28 << 1 << "1900" << 28 << 27;
        QTest::newRow("February 2023") << 0 << 1 << "2023" << 28 << 0;
        // No month selected leaves the 31 rows and the selection as they were.
        QTest::newRow("no month") << 30 << -1 << "2023" << 31 << 30;
        // No day selected stays unselected while the list becomes April's 30 days.
        QTest::newRow("no day") << -1 << 3 << "2024" << 30 << -1;
    }
    void dayRefit()
    {
        QFETCH(int, dayRow);
        QFETCH(int, monthRow);
        QFETCH(QString, year);
        QFETCH(int, days);
        QFETCH(int, selectedRow);
        // No ledger is attached, so the refit runs without computing anything.
        WStatResult *w = WStatResult::instance();
        // Year rows added by hand, since a window without a ledger has none.
        w->PopAnneeDeb()->addItems({"1900", "2000", "2023", "2024"});
        w->PopAnneeDeb()->setCurrentIndex(w->PopAnneeDeb()->findText(year));
        w->PopJourDeb()->setCurrentIndex(dayRow);   // in the 31 days of January
        w->PopMoisDeb()->setCurrentIndex(monthRow);
        // The day list is refitted directly from the month and year beside it.
        w->NbreJoursDebut();
        QCOMPARE(w->PopJourDeb()->count(), days);
        // The last row's text equals the number of days.
        QCOMPARE(w->PopJourDeb()->itemText(days - 1), QString::number(days));
        QCOMPARE(w->PopJourDeb()->currentIndex(), selectedRow);
        QCOMPARE(w->computationCount(), 0);
    }

    // Each change of a popup computes once, whoever makes it.
    void oneComputationPerChange()
    {
        WStatResult *w = openJanuary();
        int count = w->computationCount();
        // A change made in code computes once, just as a user's would.
        w->PopJourDeb()->setCurrentIndex(1);
        QCOMPARE(w->computationCount(), ++count);
        // A day change leaves January's 31 rows in place.
        QCOMPARE(w->PopJourDeb()->count(), 31);
        // The end month moves to February 2024: the end day 31 is refitted to 29 and the refit
        // adds no computation.
        w->PopMoisFin()->setCurrentIndex(1);   // February: the day list refits too
        QCOMPARE(w->computationCount(), ++count);
        QCOMPARE(w->PopJourFin()->currentText(), QStringLiteral("29"));
        // The end year steps from 2024 to 2025, so the end day 29 falls to 28, still with one
        // computation.
        wheel(w->PopAnneeFin(), 120);
        QCOMPARE(w->computationCount(), ++count);
        QCOMPARE(w->PopAnneeFin()->currentText(), QStringLiteral("2025"));
        QCOMPARE(w->PopJourFin()->currentText(), QStringLiteral("28"));
        // The Today button sets three popups with a single computation.
        QTest::mouseClick(w->PushButtonTodayFin(), Qt::LeftButton);
        QCOMPARE(w->computationCount(), ++count);
    }

    void wheelSteps_data()
    {
        // Popup rows, the row before the turn, the wheel angle and the row after it.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("to");
        // Forward past the last row wraps to the first, and back from the first wraps to the last.
        QTest::newRow("12 forward to 1") << QStringList{"1", "2", "12"} << 2 << 120 << 0;
        QTest::newRow("1 back to 12") << QStringList{"1", "2", "12"} << 0 << -120 << 2;
        // A turn of 960 (eight notches) still moves one row.
        QTest::newRow("a big turn steps once") << QStringList{"1", "2", "3"} << 0 << 960 << 1;
        QTest::newRow("single row forward") << QStringList{"7"} << 0 << 120 << 0;
        QTest::newRow("single row back") << QStringList{"7"} << 0 << -120 << 0;
        // With nothing selected, forward goes to the first row and back to the last.
        QTest::newRow("nothing selected, forward") << QStringList{"1", "2", "3"} << -1 << 120 << 0;
        QTest::newRow("nothing selected, back") << QStringList{"1", "2", "3"} << -1 << -120 << 2;
        // With no rows there is nothing to step to and the index stays -1.
        QTest::newRow("no rows") << QStringList{} << -1 << 120 << -1;
    }
    void wheelSteps()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, from);
        QFETCH(int, angle);
        QFETCH(int, to);
        myPopUpMenu popup;
        popup.addItems(rows);
        popup.setCurrentIndex(from);
        // Counts index changes, so a turn that lands on the same row must emit nothing.
        QSignalSpy changed(&popup, &QComboBox::currentIndexChanged);
        wheel(&popup, angle);
        QCOMPARE(popup.currentIndex(), to);
        // One signal exactly when the row changes; none when it stays.
        QCOMPARE(changed.size(), from == to ? 0 : 1);
        // Sideways turns and still wheels change nothing.
        QVERIFY(!popup.Event_MouseWheel(0, 0, 120, 0));
        QCOMPARE(popup.currentIndex(), to);
        // Stepping never adds or removes rows.
        QCOMPARE(popup.count(), rows.size());
    }

    void todayButtons()
    {
        // The end group shows January and today is 15/03/2024.
        WStatResult *w = openJanuary();
        // Both read "Today"; a screen reader hears which date each one sets.
        QCOMPARE(w->PushButtonTodayDeb()->text(), QStringLiteral("Today"));
        QCOMPARE(w->PushButtonTodayFin()->text(), QStringLiteral("Today"));
        // The visible texts are alike, so the accessible names tell the two buttons apart.
        QCOMPARE(QAccessible::queryAccessibleInterface(w->PushButtonTodayDeb())->text(QAccessible::Name),
                 QStringLiteral("Set the beginning to today"));
        QCOMPARE(QAccessible::queryAccessibleInterface(w->PushButtonTodayFin())->text(QAccessible::Name),
                 QStringLiteral("Set the end to today"));
        // The end group shows a month of 31 days; today is 15/03/2024.
        QTest::mouseClick(w->PushButtonTodayFin(), Qt::LeftButton);
        QCOMPARE((QStringList{w->PopJourFin()->currentText(), w->PopMoisFin()->currentText(),
                              w->PopAnneeFin()->currentText()}),
                 (QStringList{"15", "3", "2024"}));
        // The end month picked by Today is written to the saved end month.
        QCOMPARE(routines::statMoisFin, QStringLiteral("3"));
        QCOMPARE(w->ListResultatCategory()->cell(0, 1), QStringLiteral("30.00"));   // with 03/02
        // On the 31st while the start group shows a 30-day month, the day is still found.
        seams::setToday(QDate(2024, 1, 31));
        // Month row 3 is April, whose day list stops at 30.
        w->PopMoisDeb()->setCurrentIndex(3);
        // Day 31 is selected once the month is January again, even though April's list had no 31.
        QTest::mouseClick(w->PushButtonTodayDeb(), Qt::LeftButton);
        QCOMPARE((QStringList{w->PopJourDeb()->currentText(), w->PopMoisDeb()->currentText()}),
                 (QStringList{"31", "1"}));
        // A year without a row leaves the year as it is.
        seams::setToday(QDate(2031, 5, 2));
        QTest::mouseClick(w->PushButtonTodayDeb(), Qt::LeftButton);
        QCOMPARE((QStringList{w->PopJourDeb()->currentText(), w->PopMoisDeb()->currentText(),
                              w->PopAnneeDeb()->currentText()}),
                 (QStringList{"2", "5", "2024"}));
    }

    // ---- result lists --------------------------------------------------------------------

    // Amount columns sort as numbers; equal values keep their order; the
    // selected line stays selected.
    void headerSorts_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QStringList>("names");
        // The other-codes and total lines carry labels from mDialogs, read here so the expected
        // order uses the same texts.
        const QString other = mDialogs::AutresCodes();
        const QString total = mDialogs::Total();
        // Real debits 9.50, 10.00, 10.00, 500.00 and the 529.50 total: Car and Home tie at 10.00
        // and keep their computed order.
        QTest::newRow("real debit up") << 1 << 1 << QStringList{"Food", "Car", "Home", other, total};
        // The second press reverses the order, yet the tie between Car and Home keeps Car first.
        QTest::newRow("real debit down") << 1 << 2 << QStringList{total, other, "Car", "Home", "Food"};
        // Home has no credit and counts as zero, then Food 1.00, Car 9.50, the other codes
        // 1,000.00, the total.
        QTest::newRow("real credit up") << 2 << 1 << QStringList{"Home", "Food", "Car", other, total};
        // Budget cells 10.19, 9.68, empty, empty and 1.02 order as Home and the other codes (both
        // zero), the total, Car, Food.
        QTest::newRow("budget up") << 3 << 1 << QStringList{"Home", other, total, "Car", "Food"};
        QTest::newRow("names") << 0 << 1 << QStringList{"Car", "Food", "Home", other, total};
    }
    void headerSorts()
    {
        QFETCH(int, column);
        QFETCH(int, presses);
        QFETCH(QStringList, names);
        // Misc has no budget or category row of its own; its 500.00 and 1,000.00 fall to the
        // other-codes line.
        Fenetre1 *ledger = makeLedger({{"01/01/2024", "Card", "x", "Food", "9.50", ""},
                                       {"02/01/2024", "Card", "x", "Car", "10.00", "9.50"},
                                       {"03/01/2024", "Card", "x", "Home", "10.00", ""},
                                       {"04/01/2024", "Card", "x", "Food", "", "1.00"},
                                       {"05/01/2024", "Card", "x", "Misc", "500.00", "1,000.00"}});
        // Each budget entry is a name and an amount separated by tabs; NbBudget gives how many
        // entries there are.
        ledger->account().ListeBudget = QStringList{"Car\t9.50\t", "Food\t10\t", mDialogs::Total() + "\t1\t"};
        ledger->account().NbBudget = 3;
        setSavedPeriod("1", "1", "2024", "1", "2", "2024");   // 31 days
        WStatResult *w = openStatistics(ledger);
        StatsList *list = w->ListResultatCategory();
        // Over this 31-day period the budget amounts 10, 9.50 and 1 show as 10.19, 9.68 and 1.02.
        QCOMPARE(cells(list, 3), (QStringList{"10.19", "9.68", "", "", "1.02"}));
        // Row 1 is Car before any sort.
        clickRow(list, 1);   // Car
        for (int i = 0; i < presses; ++i)
            pressHeader(list, column);
        QCOMPARE(cells(list, 0), names);
        // The selection follows Car to wherever the sort puts it.
        QCOMPARE(list->cell(list->listIndex(), 0), QStringLiteral("Car"));
        QCOMPARE(list->sortColumn(), column);
        // The charts keep their slices.
        QCOMPARE(sliceLabels(w->GraphiqueDebit()).first(), QStringLiteral("Food"));
        // The next computation brings the computed order back.
        w->UpdateWStatResult();
        QCOMPARE(cells(list, 0).first(), QStringLiteral("Food"));
        QCOMPARE(list->sortColumn(), -1);
    }

    void rowComparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("9.50 < 10.00") << "9.50" << "10.00" << -1;
        QTest::newRow("grouped") << "1,000.00" << "999.00" << 1;
        QTest::newRow("equal") << "10.00" << "10.00" << 0;
        QTest::newRow("empty is zero") << "" << "-1.00" << 1;
        QTest::newRow("both empty") << "" << "" << 0;
    }
    void rowComparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        WStatResult *w = WStatResult::instance();
        StatsList *list = w->ListResultatType();
        // Two rows with the amounts in columns 2 and 3 of the type list.
        list->setRows({{"x", "1", a, a}, {"y", "2", b, b}});
        for (int c : {2, 3}) {
            // 99 is no valid result, so the check fails if the comparison leaves the value unset.
            int r = 99;
            // Columns 2 and 3 are compared as amounts and the call reports that it set the result.
            QVERIFY(w->ListResultatType_RowComparison(0, 1, c, r));
            QCOMPARE(r, result);
            // Swapping the rows negates the result.
            QVERIFY(w->ListResultatType_RowComparison(1, 0, c, r));
            QCOMPARE(r, -result);
        }
        int r = 99;
        // Column 0 is not compared as an amount: the call returns false.
        QVERIFY(!w->ListResultatType_RowComparison(0, 1, 0, r));
    }

    // Even rows (from 0) take the even-row colour, odd rows white, the
    // selected row the selection's highlight.
    void painting()
    {
        WStatResult *w = openJanuary();
        StatsList *list = w->ListResultatDescription();
        // The description page is brought in front so its list is painted.
        w->TabPanel2()->setCurrentIndex(2);
        // Row 3 is selected to check the selection's colour.
        clickRow(list, 3);
        // Gives the viewport time to repaint before it is grabbed.
        QTest::qWait(10);
        const QImage image = list->viewport()->grab().toImage();
        auto background = [&](int row) {
            const QRect r = list->visualRect(list->model()->index(row, 0));
            // A pixel 2 in from the cell's right edge and 1 below its top, away from the text at
            // the left.
            return QColor(image.pixel(r.right() - 2, r.top() + 1));
        };
        QCOMPARE(background(0), routines::gColorPaires);
        QCOMPARE(background(1), QColor(Qt::white));
        QCOMPARE(background(2), routines::gColorPaires);
        const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
        const QColor selected = background(3);
        // The selected row must be close to the palette's highlight: the sum of the three channel
        // differences under 30.
        QVERIFY(qAbs(selected.red() - highlight.red()) + qAbs(selected.green() - highlight.green())
                    + qAbs(selected.blue() - highlight.blue()) < 30);
        QCOMPARE(background(4), routines::gColorPaires);
    }

    void doubleClicks_data()
    {
        // Page, row, expected label and kind, and the key to press.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("kind");
        // Kinds run 1 for category, 2 for type, 3 for description.
        QTest::addColumn<int>("key");   // 0: a double click
        QTest::newRow("category") << 0 << 1 << "Car" << 1 << 0;
        QTest::newRow("type") << 1 << 0 << "Cheque" << 2 << 0;
        QTest::newRow("description") << 2 << 2 << "Salary" << 3 << 0;
        QTest::newRow("category, Return") << 0 << 1 << "Car" << 1 << int(Qt::Key_Return);
        QTest::newRow("type, Enter") << 1 << 0 << "Cheque" << 2 << int(Qt::Key_Enter);
        QTest::newRow("description, Return") << 2 << 2 << "Salary" << 3 << int(Qt::Key_Return);
    }
    // A double click on a line, or Return or Enter on the selected line,
    // asks for its detail.
    void doubleClicks()
    {
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(int, kind);
        QFETCH(int, key);
        // The ledger is sorted by descending date here.
        WStatResult *w = openJanuary(-1);
        w->TabPanel2()->setCurrentIndex(page);
        // The list on the chosen page: category, type or description.
        StatsList *list = page == 0 ? w->ListResultatCategory()
                                    : page == 1 ? w->ListResultatType() : w->ListResultatDescription();
        // Another document replaced the saved period since: the detail is
        // still asked for the period of the lines shown.
        setSavedPeriod("1", "6", "2025", "30", "6", "2025");
        // A non-zero key opens the line from the keyboard; zero double-clicks it.
        if (key)
            pressReturnOnRow(list, row, Qt::Key(key));
        else
            doubleClickRow(list, row);
        // Exactly one request per open.
        QCOMPARE(m_details.size(), 1);
        const stats::PeriodTexts &p = m_details.first().period;
        // The request carries the period shown, 1/1 to 31/1/2024, and not the June 2025 texts
        // saved meanwhile.
        QCOMPARE((QStringList{p.startDay, p.startMonth, p.startYear, p.endDay, p.endMonth, p.endYear}),
                 (QStringList{"1", "1", "2024", "31", "1", "2024"}));
        // The request names the ledger the window shows.
        QCOMPARE(m_details.first().ledger, w->pCompte.data());
        // The same first and last values for every page, row and key.
        QCOMPARE(m_details.first().first, 2);
        QCOMPARE(m_details.first().last, 6);
        QCOMPARE(m_details.first().label, label);
        QCOMPARE(m_details.first().kind, kind);
        QVERIFY(testsupport::errorShown().isEmpty());
    }

    // Only Return and Enter open a line from the keyboard, on a selected
    // row and without a modifier; the other keys a user might try do what
    // they did (Space and the arrows select, Ctrl+Return nothing).
    void otherKeysOpenNothing_data()
    {
        // Key, modifiers and whether a row is selected.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("Menu") << int(Qt::Key_Menu) << 0 << true;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Alt+Enter") << int(Qt::Key_Enter) << int(Qt::AltModifier) << true;
        // Return with no selected row opens nothing either.
        QTest::newRow("Return, no row selected") << int(Qt::Key_Return) << 0 << false;
    }
    void otherKeysOpenNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, selected);
        WStatResult *w = openJanuary();
        StatsList *list = w->ListResultatCategory();
        // Without a selection the row passed is -1, so no row is selected.
        pressReturnOnRow(list, selected ? 1 : -1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(m_details.isEmpty());
        QVERIFY(testsupport::errorShown().isEmpty());
        // None of these keys makes the window beep.
        QCOMPARE(m_fx->sounds.beeps, 0);
    }

    void doubleClicksOnSpecialLines()
    {
        // Sounds go to the local sink for this test.
        seams::RecordingSoundSink sink;
        seams::setSoundSink(&sink);
        WStatResult *w = openJanuary();
        StatsList *list = w->ListResultatDescription();
        w->TabPanel2()->setCurrentIndex(2);
        // Row 4 is the Total line: a double click there beeps once and shows no error.
        doubleClickRow(list, 4);   // Total
        QCOMPARE(sink.beeps, 1);
        QVERIFY(testsupport::errorShown().isEmpty());
        // Row 3 is the other-codes line: its double click shows Erreur15.
        doubleClickRow(list, 3);   // other codes
        QCOMPARE(testsupport::errorShown(), Erreurs::Erreur15());
        // The error window is hidden before the next double click.
        ErreurWindow::existing()->hide();
        // A template removed since the computation.
        routines::NbLibelles = 1;
        // Row 1 gives Erreur15 as well.
        doubleClickRow(list, 1);
        QCOMPARE(testsupport::errorShown(), Erreurs::Erreur15());
        // None of the three lines reached the detail opener.
        QVERIFY(m_details.isEmpty());
        // The errors add no beep; the single beep is the Total line's.
        QCOMPARE(sink.beeps, 1);
        // The local sink is removed before it goes out of scope.
        seams::setSoundSink(nullptr);
    }

    // ---- copy ------------------------------------------------------------------------------

    void copy()
    {
        WStatResult *w = openJanuary();
        StatsList *list = w->ListResultatCategory();
        // Known clipboard text shows whether a copy wrote anything.
        shell::setClipboardText(QStringLiteral("before"));
        // With no line selected the handler runs but leaves the clipboard as it was.
        QVERIFY(w->runMenuHandler(QStringLiteral("EditCopyM")));
        QCOMPARE(shell::clipboardText(), QStringLiteral("before"));
        clickRow(list, 4);   // Total: nothing to copy
        w->runMenuHandler(QStringLiteral("EditCopym"));
        QCOMPARE(shell::clipboardText(), QStringLiteral("before"));
        clickRow(list, 2);
        w->runMenuHandler(QStringLiteral("EditCopym"));
        // A copied line holds the name, real debit and real credit separated by tabs and ends with
        // a carriage return; the budget is left out.
        QCOMPARE(shell::clipboardText(), QStringLiteral("Home\t500.00\t\r"));
        // After a sort that puts a category last, that line is copied.
        pressHeader(list, 0);
        pressHeader(list, 0);
        clickRow(list, 4);
        QCOMPARE(list->cell(4, 0), QStringLiteral("Car"));
        // The type page is in front, yet the copy takes the category list's selected line, Car
        // with its 40.00.
        w->TabPanel2()->setCurrentIndex(1);
        w->runMenuHandler(QStringLiteral("EditCopym"));
        QCOMPARE(shell::clipboardText(), QStringLiteral("Car\t40.00\t\r"));
        // The item's shortcut, with the list in front.
        w->TabPanel2()->setCurrentIndex(0);
        // The shortcut acts only in the active window, so the test waits for activation.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        clickRow(list, 2);
        list->setFocus();
        // Ctrl+C with the list focused does what the menu item does.
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        // The copied text is built from the row's first three cells.
        QCOMPARE(shell::clipboardText(), list->cell(2, 0) + "\t" + list->cell(2, 1) + "\t" + list->cell(2, 2) + "\r");
    }

    // ---- splitter and resizing ---------------------------------------------------------

    void splitterDrag()
    {
        WStatResult *w = WStatResult::instance();
        // The separator bar between the category list and the charts.
        StatsSplitter *bar = w->LigneSeparatrice();
        // The bar's top, in the window's content coordinates.
        auto barTop = [&] { return w->frameOf(bar).top(); };
        // Presses at `grasp` within the bar, moves by `by` with the left button held, and releases
        // there.
        auto drag = [&](int grasp, int by) {
            QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(100, grasp));
            // A move event carrying the held left button, sent straight to the bar.
            QMouseEvent move(QEvent::MouseMove, QPointF(130, grasp + by), bar->mapToGlobal(QPointF(130, grasp + by)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
            QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(130, grasp + by));
        };
        // The bar starts at 391 as built.
        QCOMPARE(barTop(), 391);
        // Grasped 8 points down in the 10-point bar and moved 40: the bar moves by the drag only,
        // to 431.
        drag(8, 40);   // grasped near its bottom edge
        QCOMPARE(barTop(), 431);
        // The list grows with the bar: 431 - 168 = 263.
        QCOMPARE(w->frameOf(w->ListResultatCategory()).height(), 431 - 168);
        // The charts start 10 below the bar: 431 + 10 = 441.
        QCOMPARE(w->frameOf(w->GraphiqueDebit()).top(), 441);
        const QRect panel = w->frameOf(w->TabPanel2());
        // The credit chart still ends at the panel's bottom.
        QCOMPARE(w->frameOf(w->GraphiqueCredit()).bottom() + 1, panel.bottom() + 1);
        // A drag up 400 would put the bar at 31; it stops at 300.
        drag(2, -400);
        QCOMPARE(barTop(), 300);
        // At 300 the list is 300 - 168 = 132 high.
        QCOMPARE(w->frameOf(w->ListResultatCategory()).height(), 132);
        // Downward the charts keep 200.
        const int chartBottom = w->frameOf(w->GraphiqueDebit()).bottom() + 1;
        drag(2, 900);
        // A drag down 900 stops where the charts keep 200 points: the bar sits at their bottom
        // minus 200 minus its 10.
        QCOMPARE(barTop(), chartBottom - 200 - 10);
        QCOMPARE(w->frameOf(w->GraphiqueDebit()).height(), 200);
        // Entering the bar shows the vertical split cursor.
        w->LigneSeparatrice_MouseEnter();
        QCOMPARE(bar->cursor().shape(), Qt::SplitVCursor);
    }

    void resizing_data()
    {
        // The content size asked for, then the debit and credit chart frames expected.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("debit");
        QTest::addColumn<QRect>("credit");
        QTest::newRow("as built") << QSize(858, 766) << QRect(19, 401, 407, 340) << QRect(426, 401, 407, 340);
        // 858 - 660 = 198 narrower, 99 per chart: 407 - 99 = 308 wide; 766 - 700 = 66 lower: 340 -
        // 66 = 274 high.
        QTest::newRow("smallest") << QSize(660, 700) << QRect(19, 401, 308, 274) << QRect(327, 401, 308, 274);
        // One point wider keeps 407 per chart; the odd point does not go to the charts.
        QTest::newRow("panel 825 wide") << QSize(859, 766) << QRect(19, 401, 407, 340) << QRect(426, 401, 407, 340);
    }
    void resizing()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, debit);
        QFETCH(QRect, credit);
        WStatResult *w = WStatResult::instance();
        // Moves away from the target first, so the size asked next is always a change.
        w->resize(900, 900);
        // Adds the difference between window and content heights so the content itself gets the
        // asked size.
        w->resize(size.width(), size.height() + (w->height() - w->content()->height()));
        // The layout follows the resize asynchronously, so the check retries until it holds.
        QTRY_COMPARE(w->content()->size(), size);
        QCOMPARE(w->frameOf(w->GraphiqueDebit()), debit);
        QCOMPARE(w->frameOf(w->GraphiqueCredit()), credit);
        // The type list grows and shrinks with the content, from 812 x 576 as built.
        QCOMPARE(w->frameOf(w->ListResultatType()).size(), QSize(812 + size.width() - 858, 576 + size.height() - 766));
        // The separator keeps its top at 391 and its height of 10, its width following the
        // content.
        QCOMPARE(w->frameOf(w->LigneSeparatrice()), QRect(20, 391, 812 + size.width() - 858, 10));
    }

    // A resize brings a splitter above 300 down to it and never lets a chart's
    // height go below zero.
    void resizeKeepsTheSplitterLimit()
    {
        WStatResult *w = WStatResult::instance();
        // The bar is put at 250, above the limit of 300.
        w->setFrameOf(w->LigneSeparatrice(), QRect(20, 250, 812, 10));
        // A resize of 10 points is enough to apply the limit.
        w->resize(w->width() + 10, w->height());
        QTRY_COMPARE(w->frameOf(w->LigneSeparatrice()).top(), 300);
        // At 300 the category list is 300 - 168 = 132 high.
        QCOMPARE(w->frameOf(w->ListResultatCategory()).height(), 132);
        // The bar is put at 690, near the bottom of a 700-high content.
        w->setFrameOf(w->LigneSeparatrice(), QRect(20, 690, 812, 10));
        w->resize(w->width(), 700 + (w->height() - w->content()->height()));
        QTRY_COMPARE(w->content()->height(), 700);
        QCOMPARE(w->frameOf(w->LigneSeparatrice()).top(), 690);
        // The debit chart's height stops at zero rather than going negative.
        QCOMPARE(w->frameOf(w->GraphiqueDebit()).height(), 0);
    }

    // ---- menus and closing ----------------------------------------------------------------

    void menuItemsEnabled()
    {
        WStatResult *w = WStatResult::instance();
        // The menu items are enabled for the active window, so the window is activated first.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Enabling is recomputed now that the statistics window is in front.
        MenuBar1::instance()->UpdateEnabling();
        QVERIFY(w->FileSave()->isEnabled());
        QVERIFY(w->FilePrint()->isEnabled());
        QVERIFY(w->EditCopym()->isEnabled());
        // The window has handlers for closing, copying, saving and printing.
        for (const char *name : {"EditCopym", "FileFermer", "FileSave", "FilePrint"})
            QVERIFY(w->hasMenuHandler(QString::fromLatin1(name)));
        // Save As has no handler and its item is disabled.
        QVERIFY(!w->hasMenuHandler(QStringLiteral("FileSaveAs")));
        QVERIFY(!w->FileSaveAs()->isEnabled());
        // File > Print reaches the window's printing (cancelled here).
        seams::queueDialogAnswer(false);
        QVERIFY(MenuBar1::instance()->Dispatch(QStringLiteral("FilePrint")));
        // The answer was used up, so the print dialog was asked for.
        QVERIFY(!seams::takeDialogAnswer().has_value());
    }

    void saveAsksForAFileForANewLedger()
    {
        WStatResult *w = openJanuary();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.qxv"));
        // The file dialog's answer is this path, as for a ledger never saved.
        seams::queueFileAnswer(path);
        w->runMenuHandler(QStringLiteral("FileSave"));
        // Saving from the statistics window writes the ledger to the chosen file.
        QVERIFY(QFileInfo::exists(path));
        // After the save, the ledger reads as unmodified.
        QVERIFY(!w->pCompte->bmodif);
    }

    void closingStoresFrameAndPeriod()
    {
        WStatResult *w = openJanuary();
        Fenetre1 *ledger = w->pCompte;
        // Row 4 is day 5 and row 2 month 3; the end becomes row 30, day 31, and row 11, month 12.
        w->PopJourDeb()->setCurrentIndex(4);
        w->PopMoisDeb()->setCurrentIndex(2);
        w->PopJourFin()->setCurrentIndex(30);
        w->PopMoisFin()->setCurrentIndex(11);
        // The saved texts are cleared, so whatever they hold after closing comes from the close.
        setSavedPeriod("", "", "", "", "", "");
        // Cleared to show that storing the frame does not mark the ledger as modified.
        ledger->account().bmodif = false;
        const QRect frame = w->geometry();
        // The window's own close handler.
        QVERIFY(w->runMenuHandler(QStringLiteral("FileFermer")));
        QVERIFY(!WStatResult::existing());
        // The close writes the popups' texts to the saved period: 5/3/2024 to 31/12/2024.
        QCOMPARE((QStringList{routines::StatJourDebut, routines::StatMoisDebut, routines::statAnneeDebut,
                              routines::StatJourFin, routines::statMoisFin, routines::statAnneeFin}),
                 (QStringList{"5", "3", "2024", "31", "12", "2024"}));
        Account &a = ledger->account();
        QCOMPARE(a.wStatistiquesLeft, frame.left());
        QCOMPARE(a.wStatistiquesTop, frame.top());
        // The ledger's stored middle of 0 became 300 when the window opened, and closing writes
        // 300 back.
        QCOMPARE(a.wStatistiquesMiddle, 300);
        QVERIFY(!a.bmodif);
        // The next command builds a new window.
        QVERIFY(openStatistics(ledger) != nullptr);
        // The new window computes once, like the first.
        QCOMPARE(WStatResult::existing()->computationCount(), 1);
    }

    void closedBeforeFilledStoresNothing()
    {
        // Saved texts that the close must leave unchanged.
        setSavedPeriod("2", "3", "2020", "4", "5", "2021");
        WStatResult *w = WStatResult::instance();
        // A popup change in a window with no ledger.
        w->PopJourDeb()->setCurrentIndex(9);
        w->close();
        // Closing such a window writes no period, so the saved texts stay.
        QCOMPARE(routines::StatJourDebut, QStringLiteral("2"));
        QCOMPARE(routines::statAnneeFin, QStringLiteral("2021"));
    }

    // Closing any ledger closes the statistics window, which first writes
    // its frame into the ledger it shows.
    void closingALedgerClosesTheWindow_data()
    {
        // Whether the ledger closed is the one the window shows or another one.
        QTest::addColumn<bool>("shownLedger");
        QTest::newRow("the ledger shown") << true;
        QTest::newRow("another ledger") << false;
    }
    void closingALedgerClosesTheWindow()
    {
        QFETCH(bool, shownLedger);
        // The other ledger is made before the window opens, so the window shows the January
        // ledger.
        Fenetre1 *other = makeLedger(statstest::januaryOps(), 1, QStringLiteral("Other.qxv"));
        WStatResult *w = openJanuary();
        // Turns null once the window is deleted, which the last checks rely on.
        QPointer<WStatResult> guard(w);
        Fenetre1 *shown = w->pCompte;
        // The bar at 333, a value the close must write into the shown ledger.
        w->setFrameOf(w->LigneSeparatrice(), QRect(20, 333, 812, 10));
        Fenetre1 *closing = shownLedger ? shown : other;
        // A close the user cancels leaves the window open.
        closing->account().bmodif = true;
        // The queued answer cancels that close.
        seams::queueSheetAnswer(QStringLiteral("Cancel"));
        closing->close();
        // After a cancelled close the window is still there and visible.
        QVERIFY(guard && guard->isVisible());
        // An unmodified ledger closes without asking.
        closing->account().bmodif = false;
        closing->close();
        // The window is closed with the ledger, whichever ledger it was.
        QVERIFY(!guard || !guard->isVisible());
        // The frame goes to the ledger shown, even when another ledger was closed.
        QCOMPARE(shown->account().wStatistiquesMiddle, 333);
        // Runs pending deferred deletions, after which the window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        QVERIFY(!WStatResult::existing());
    }


    // A year's statistics as a user gets them: the menu item of the ledger
    // in front, the three tables with totals and budgets, the charts, a
    // period changed with a popup and the wheel, a category double-clicked.
    void aYearsStatistics()
    {
        setSavedPeriod("1", "1", "2024", "31", "12", "2024");
        // A December 2023 purchase, outside the saved 2024 period.
        QList<statstest::Op> ops{{"20/12/2023", "Card", "Supermarket", "Food", "99.00", ""}};
        for (int m = 1; m <= 12; ++m) {
            // Month numbers with two digits: 01 to 12.
            const QString month = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            // Each month of 2024: a 100.00 purchase on the 5th and a 1,500.00 salary on the 25th.
            ops << statstest::Op{"05/" + month + "/2024", "Card", "Supermarket", "Food", "100.00", ""}
                << statstest::Op{"25/" + month + "/2024", "Transfer", "Salary", "Work", "", "1,500.00"};
        }
        Fenetre1 *ledger = makeLedger(ops);
        // A Food budget of 110 per entry: 12 x 110 = 1,320.00 over the year.
        ledger->account().ListeBudget = QStringList{"Food\t110\t"};
        ledger->account().NbBudget = 1;
        // The menu command goes to the ledger in front, so it is activated and the test waits for
        // it.
        ledger->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ledger));
        QVERIFY(MenuBar1::instance()->Dispatch(QStringLiteral("CalculStatistiques")));
        WStatResult *w = WStatResult::existing();
        QVERIFY(w && w->isVisible());
        // Food's real debit is 12 x 100.00 = 1,200.00; the 2023 purchase is left out.
        QCOMPARE(w->ListResultatCategory()->rows().first(), (QStringList{"Food", "1,200.00", "", "1,320.00"}));
        // The total line holds 1,200.00 debit and 12 x 1,500.00 = 18,000.00 credit.
        QCOMPARE(w->ListResultatCategory()->rows().last().mid(1, 2), (QStringList{"1,200.00", "18,000.00"}));
        // The Transfer type counts 12 operations.
        QCOMPARE(w->ListResultatType()->rows().at(2), (QStringList{"Transfer", "12", "", "18,000.00"}));
        QCOMPARE(w->ListResultatDescription()->rows().at(0), (QStringList{"Supermarket", "12", "1,200.00", ""}));
        // One debit slice, Food; the credit side shows the other-codes slice.
        QCOMPARE(sliceLabels(w->GraphiqueDebit()), QStringList{"Food"});
        QCOMPARE(sliceLabels(w->GraphiqueCredit()), QStringList{mDialogs::AutresCodes()});

        // The end month chosen from the popup's menu: June, six rows up from December.
        w->PopMoisFin()->showPopup();
        QAbstractItemView *menu = w->PopMoisFin()->view();
        QTRY_VERIFY(menu->isVisible());
        // Six steps up from December reach June.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(w->PopMoisFin()->currentText(), QStringLiteral("6"));
        // June has 30 days, so the end day 31 is refitted to 30.
        QCOMPARE(w->PopJourFin()->currentText(), QStringLiteral("30"));
        // Six purchases: 6 x 100.00 = 600.00.
        QCOMPARE(w->ListResultatCategory()->cell(0, 1), QStringLiteral("600.00"));
        // One more month with the wheel.
        wheel(w->PopMoisFin(), 120);
        // Seven purchases: 700.00.
        QCOMPARE(w->ListResultatCategory()->cell(0, 1), QStringLiteral("700.00"));
        // July has 31 days, yet the day stays the 30 set for June.
        QCOMPARE(w->PopJourFin()->currentText(), QStringLiteral("30"));

        doubleClickRow(w->ListResultatCategory(), 0);
        QCOMPARE(m_details.size(), 1);
        QCOMPARE(m_details.first().label, QStringLiteral("Food"));
        // The request for Food carries 2 and 15 as its first and last values.
        QCOMPARE(m_details.first().first, 2);
        QCOMPARE(m_details.first().last, 15);
        QVERIFY(testsupport::errorShown().isEmpty());
    }

    // Pictures of the window for a look, when asked for.
    void look()
    {
        // Pictures are taken only when this environment variable names a folder.
        const QByteArray dir = qgetenv("QF_STATS_GRAB");
        if (dir.isEmpty())
            QSKIP("set QF_STATS_GRAB to a folder to get pictures of the window");
        // The default lists with three named categories.
        routines::ListesParDefaut();
        routines::NbCategories = 3;
        routines::ListeCategories = QStringList{"Food", "Car", "Home", QString()};
        setSavedPeriod("1", "1", "2024", "31", "1", "2024");
        Fenetre1 *ledger = makeLedger(statstest::januaryOps());
        // The stored frame as built: 858 x 766 with the bar at 391.
        ledger->account().wStatistiquesWidth = 858;
        ledger->account().wStatistiquesHeight = 766;
        ledger->account().wStatistiquesMiddle = 391;
        WStatResult *w = openStatistics(ledger);
        // The budget is set after the window opened, so a new computation is run to show it.
        ledger->account().ListeBudget = QStringList{"Food\t100\t1200"};
        ledger->account().NbBudget = 1;
        w->UpdateWStatResult();
        // Waits for painting before the window is grabbed.
        QTest::qWait(50);
        // One picture per page, saved in the given folder.
        w->grab().save(QString::fromLocal8Bit(dir) + "/stats-category.png");
        w->TabPanel2()->setCurrentIndex(1);
        QTest::qWait(20);
        w->grab().save(QString::fromLocal8Bit(dir) + "/stats-type.png");
        w->TabPanel2()->setCurrentIndex(2);
        QTest::qWait(20);
        w->grab().save(QString::fromLocal8Bit(dir) + "/stats-description.png");
    }
};

// A full application, since these tests show and paint widgets.
QTEST_MAIN(TestWStatResult)
#include "tst_wstatresult.moc"
