// The statistics detail window, built for real and driven offscreen: the
// shared instance, Get (title, frame, rows), the frame written back at
// closing, resizing, header sorting, painting, the menu items, Save, the
// ledger closed under an open detail, and printing to a real PDF.

#include <QtTest>

#include <QAction>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include "testsupport.h"

#include <optional>
#include "shell/menubar1.h"
#include "document/account.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "statdetail/detailstat.h"
#include "transfer/recordingsurface.h"
#include "stats/core/detailrequest.h"
#include "stats/statslist.h"
#include "stats/wstatresult.h"

namespace {

// Builds the nine-field row that appendOperationRow and insertOperationRow take, in this order: an
// empty first field, date, type, description, category, debit, credit, an empty field and a
// trailing "1". Amounts are passed as display text, and one of debit or credit is left empty.
QStringList op(const QString &date, const QString &type, const QString &desc, const QString &cat,
               const QString &debit, const QString &credit)
{
    return {"", date, type, desc, cat, debit, credit, QString(), "1"};
}

// The seven rows mix letter case on purpose ("card", "supermarket", "food", "CAR") so the grouping
// the tests expect is checked. Car gets 300.00 + 45.00 = 345.00 over two rows. Food gets three
// debits (12.50, 7.50, 30.00) and one credit of 1,000.00, so its detail shows four operations plus
// the separator and Total rows, six rows in all.
void fillSample(Fenetre1 &w)
{
    Account &a = w.account();
    a.appendOperationRow(op("02/01/2024", "Card", "Supermarket", "Food", "12.50", ""));
    a.appendOperationRow(op("05/01/2024", "0001234", "Garage", "Car", "300.00", ""));
    a.appendOperationRow(op("07/01/2024", "Transfer", "Salary", "Work", "", "2,000.00"));
    a.appendOperationRow(op("10/01/2024", "card", "supermarket", "food", "7.50", ""));
    a.appendOperationRow(op("15/01/2024", "Cheque", "Garage", "CAR", "45.00", ""));
    a.appendOperationRow(op("02/02/2024", "Card", "Restaurant", "Food", "30.00", ""));
    a.appendOperationRow(op("03/03/2024", "Card", "Supermarket", "Food", "", "1,000.00"));
    // Both are set after filling, so a test that checks bmodif starts from a ledger that is not
    // marked modified.
    a.TriListOperation = 1;
    a.bmodif = false;
}

// Reads one column of the detail's rows from top to bottom, so the expected lists also include the
// separator and Total rows.
QStringList column(DetailStat *d, int col)
{
    QStringList out;
    for (int r = 0; r < d->rows()->count(); ++r)
        out << d->rows()->cell(r, col);
    return out;
}

// Gives the centre of a header section in viewport coordinates, the point mouseClick needs.
// sectionViewportPosition already takes any horizontal scroll into account.
QPoint headerPoint(QHeaderView *h, int section)
{
    return QPoint(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
}

// Counts page objects in the raw PDF bytes and returns -1 when the file cannot be opened. The
// lookahead keeps "/Type /Pages" (the page tree) out of the count. Latin-1 maps every byte to one
// character, so binary streams do not break the scan.
int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    return int(QString::fromLatin1(bytes).count(page));
}

} // namespace

// m_fx is an optional so that init can emplace a fresh fixture for each test and cleanup can reset
// it.
class TestDetailStat : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;

private:
    // The ledgers are held through QPointer because a test may close and destroy one itself.
    // cleanup then skips the pointers that have gone null.
    QList<QPointer<Fenetre1>> m_ledgers;
    // Holds the saved documents and PDFs; the directory is removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;

    // Each ledger is recorded in m_ledgers before use, so cleanup deletes it even if the test
    // fails early.
    Fenetre1 *newLedger(const QString &title)
    {
        auto *w = new Fenetre1;
        m_ledgers << w;
        w->setTitle(title);
        fillSample(*w);
        w->show();
        return w;
    }

    // The defaults 1 and 7 span the seven sample rows. kind is passed through unchanged: the tests
    // use 1 with category names and 3 with "Salary". The period comes from the saved settings.
    DetailStat *openDetail(Fenetre1 *ledger, const QString &label, int kind, qint64 first = 1,
                           qint64 last = 7)
    {
        return DetailStat::open(ledger, first, last, label, kind, stats::PeriodTexts::fromSettings());
    }

private slots:
    // Pinning today to 15 February 2024 keeps date-dependent code repeatable. The line colours are
    // reset to white so painting does not depend on an earlier test; paintingFollowsTheLineColours
    // sets its own.
    void init()
    {
        testsupport::WindowFixture::Options options;
        options.today = QDate(2024, 2, 15);
        m_fx.emplace(options);
        const QColor white(255, 255, 255);
        routines::gColorDebit = routines::gColorCredit = routines::gColorPaires = white;
    }

    // The shared detail is deleted first, while its ledger still exists. Each surviving ledger
    // then has bmodif and myFile cleared before deletion, so teardown holds no pending change or
    // file path. The fixture is reset last.
    void cleanup()
    {
        if (DetailStat *d = DetailStat::existing())
            delete d;
        for (const QPointer<Fenetre1> &w : std::as_const(m_ledgers))
            if (w) {
                w->bmodif = false;
                w->myFile.clear();
                delete w.data();
            }
        m_ledgers.clear();
        m_fx.reset();
    }

    // ---- the window -------------------------------------------------------

    void builtAsLaidOut()
    {
        // Two calls returning the same pointer show the window is a single shared instance.
        DetailStat *d = DetailStat::instance();
        QCOMPARE(DetailStat::instance(), d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Statistics detail"));
        QCOMPARE(d->centralWidget()->minimumSize(), QSize(750, 300));
        // The list starts at the origin of the central widget, as wide as it but 14 pixels
        // shorter.
        QCOMPARE(d->ListOpSel()->geometry(), QRect(0, 0, 750, 286));
        QCOMPARE(d->ListOpSel()->model()->columnCount(), 7);
        QStringList headings;
        for (int c = 0; c < 7; ++c)
            headings << d->ListOpSel()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"P", "Date", "Type", "Description", "Debit", "Credit", "Accumulation"}));
        QCOMPARE(d->ListOpSel()->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(d->PageSetup);
        QVERIFY(!d->ListOpSel()->accessibleName().isEmpty());
        // Percent widths of the list, the description taking the rest.
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const int inner = d->ListOpSel()->viewport()->width();
        // The width is truncated to an int: for example, an inner width of 748 gives 74 for Date
        // and 82 for Accumulation.
        QCOMPARE(d->ListOpSel()->horizontalHeader()->sectionSize(1), int(inner * 0.10));
        QCOMPARE(d->ListOpSel()->horizontalHeader()->sectionSize(6), int(inner * 0.11));
    }

    void resizingCarriesTheList()
    {
        DetailStat *d = DetailStat::instance();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // The height adds the frame difference (window height minus central widget height), so the
        // central widget itself ends at exactly 900 x 400. QTRY waits because resizing is
        // asynchronous on some platforms.
        d->resize(900, 400 + (d->height() - d->centralWidget()->height()));
        QTRY_COMPARE(d->centralWidget()->size(), QSize(900, 400));
        // The list follows the resize and keeps its 14-pixel difference in height: 400 - 14 = 386.
        QCOMPARE(d->ListOpSel()->size(), QSize(900, 386));
    }

    // Get: title, ledger, rows, frame from the ledger.
    void getFillsTitleFrameAndRows()
    {
        Fenetre1 *bank = newLedger(QStringLiteral("Bank"));
        // The saved left and top set the window position, while the saved width and height set the
        // central widget's size, as the two checks below show.
        bank->account().wDetailStatLeft = 120;
        bank->account().wDetailStatTop = 80;
        bank->account().wDetailStatWidth = 900;
        bank->account().wDetailStatHeight = 400;
        DetailStat *d = openDetail(bank, QStringLiteral("Car"), 1);
        QCOMPARE(d->windowTitle(), QStringLiteral("Car - Bank"));
        QCOMPARE(d->ledger(), bank);
        QCOMPARE(d->indexdebut(), 1);
        QCOMPARE(d->indexFin(), 7);
        QCOMPARE(d->geometry().topLeft(), QPoint(120, 80));
        QCOMPARE(d->centralWidget()->size(), QSize(900, 400));
        // The two Car operations are followed by the separator row ("•") and the Total row ("• ",
        // with a trailing space).
        QCOMPARE(column(d, 1), (QStringList{"05/01/2024", "15/01/2024", QStringLiteral("\u2022"),
                                            QStringLiteral("\u2022 ")}));
        // The Total row's debit is 300.00 + 45.00.
        QCOMPARE(column(d, 4).last(), QStringLiteral("345.00"));
        // Accumulation is a running balance, with debits counted negative: -300.00, then -300.00 -
        // 45.00.
        QCOMPARE(column(d, 6).mid(0, 2), (QStringList{"-300.00", "-345.00"}));
        // Opening a detail only reads the ledger's frame; it does not mark the ledger modified.
        QVERIFY(!bank->bmodif);

        // Another line, another ledger: same window, new rows and title.
        Fenetre1 *home = newLedger(QStringLiteral("Home"));
        DetailStat *again = openDetail(home, QStringLiteral("Salary"), 3);
        QCOMPARE(again, d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Salary - Home"));
        QCOMPARE(d->ledger(), home);
        // One Salary operation, plus the separator and Total rows.
        QCOMPARE(d->rows()->count(), 3);
        // A new account's frame (747 x 297) is raised to the minimum size.
        QCOMPARE(d->centralWidget()->size(), QSize(750, 300));
    }

    // Closing writes the frame into the ledger (left, top, height, width)
    // without marking it modified; the next window is a new one, with a new
    // page set-up, placed at that frame.
    void closingKeepsTheFrameInTheLedger()
    {
        Fenetre1 *bank = newLedger(QStringLiteral("Bank"));
        QPointer<DetailStat> d = openDetail(bank, QStringLiteral("Food"), 1);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QPrinter *setup = d->PageSetup;
        // As above, the frame difference is added so the central widget gets exactly 900 x 400.
        d->setGeometry(120, 80, 900, 400 + (d->height() - d->centralWidget()->height()));
        QTRY_COMPARE(d->centralWidget()->size(), QSize(900, 400));
        // The close action destroys the window, which is why d is a QPointer and the next check
        // waits for it to go null.
        d->_FileFermer_Action();
        QTRY_VERIFY(!d);
        const Account &a = bank->account();
        // The expected list follows the order left, top, height, width.
        QCOMPARE((QList<qint64>{a.wDetailStatLeft, a.wDetailStatTop, a.wDetailStatHeight, a.wDetailStatWidth}),
                 (QList<qint64>{120, 80, 400, 900}));
        QVERIFY(!bank->bmodif);
        // The document keeps it.
        const QString doc = QString::fromUtf8(a.documentBytes(1, a.count()));
        QVERIFY(doc.contains(QStringLiteral("120\t// horizontal position of the statistics detail window")));
        QVERIFY(doc.contains(QStringLiteral("400\t// height of the statistics detail window")));

        // The old window is gone, so open builds a new one; that it has its own PageSetup is
        // checked next.
        DetailStat *next = openDetail(bank, QStringLiteral("Food"), 1);
        QVERIFY(next != d.data());
        QVERIFY(next->PageSetup && next->PageSetup != setup);
        QCOMPARE(next->geometry().topLeft(), QPoint(120, 80));
        QCOMPARE(next->centralWidget()->size(), QSize(900, 400));
        // Four Food operations plus the separator and Total rows.
        QCOMPARE(next->rows()->count(), 6);
    }

    // ---- sorting ------------------------------------------------------------

    void headerPressesSort()
    {
        Fenetre1 *bank = newLedger(QStringLiteral("Bank"));
        DetailStat *d = openDetail(bank, QStringLiteral("Food"), 1);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QHeaderView *h = d->ListOpSel()->horizontalHeader();

        // Debit, ascending: as numbers, the separator among the zeros.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, 4));
        // The values are compared as numbers, not text, since 7.50 comes before 12.50. The empty
        // debit of the credit row and the "---------" separator sort as zero, ahead of all
        // amounts. The Total (12.50 + 7.50 + 30.00 = 50.00) sorts in among them by its value.
        QCOMPARE(column(d, 4), (QStringList{"", "---------", "7.50", "12.50", "30.00", "50.00"}));
        // Again: descending.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, 4));
        QCOMPARE(column(d, 4).first(), QStringLiteral("50.00"));
        // A descending sort is reported as -1.
        QCOMPARE(d->columnSortDirection(4), -1);

        // Date, ascending: operations by date, then the separator and the
        // Total row, the accumulation computed again from the top.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, 1));
        QCOMPARE(column(d, 1), (QStringList{"02/01/2024", "10/01/2024", "02/02/2024", "03/03/2024",
                                            QStringLiteral("\u2022"), QStringLiteral("\u2022 ")}));
        // Recomputed from the top: -12.50, -12.50 - 7.50 = -20.00, -20.00 - 30.00 = -50.00, then
        // -50.00 + 1,000.00 = 950.00. The separator and Total rows get no accumulation.
        QCOMPARE(column(d, 6), (QStringList{"-12.50", "-20.00", "-50.00", "950.00", "", ""}));
        // Descending: Total first; the accumulation stays with its rows.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint(h, 1));
        QCOMPARE(column(d, 1).first(), QStringLiteral("\u2022 "));
        // Descending reverses the rows without recomputing, so each balance stays on the row it
        // belonged to.
        QCOMPARE(column(d, 6), (QStringList{"", "", "950.00", "-50.00", "-20.00", "-12.50"}));

        // The list hook.
        int result = 0;
        // In the current descending order, row 2 is 03/03 and row 3 is 02/02. The hook handles the
        // Date column and reports 1 for the later date.
        QVERIFY(d->ListOpSel_RowComparison(2, 3, 1, result));
        QCOMPARE(result, 1);
        // For column 3 the hook returns false, leaving the comparison to the list.
        QVERIFY(!d->ListOpSel_RowComparison(2, 3, 3, result));
    }

    // ---- painting ------------------------------------------------------------

    void paintingFollowsTheLineColours()
    {
        routines::gColorDebit = QColor(255, 200, 200);
        routines::gColorCredit = QColor(200, 255, 200);
        routines::gColorPaires = QColor(235, 235, 235);
        Fenetre1 *bank = newLedger(QStringLiteral("Bank"));
        DetailStat *d = openDetail(bank, QStringLiteral("Food"), 1);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // The image is filled blue first, so any pixel the hook leaves unpainted stays blue.
        auto colourOf = [d](int row) {
            QImage image(20, 10, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QPainter p(&image);
            d->ListOpSel_PaintCellBackground(p, QRect(0, 0, 20, 10), row, 3);
            p.end();
            return QColor(image.pixel(5, 5));
        };
        // Row 0 is a debit row drawn 20 lower on each channel than the debit colour; row 1 gets
        // the plain debit colour.
        QCOMPARE(colourOf(0), QColor(235, 180, 180));    // debit, first row tinted
        QCOMPARE(colourOf(1), QColor(255, 200, 200));
        QCOMPARE(colourOf(3), QColor(200, 255, 200));    // credit only
        QCOMPARE(colourOf(4), QColor(235, 235, 235));    // separator
        // The detail has six rows, so row 9 gets no background.
        QCOMPARE(colourOf(9), QColor(Qt::blue));         // beyond the rows
        // The selected row is left to the list.
        d->ListOpSel()->selectRow(1);
        QCOMPARE(colourOf(1), QColor(Qt::blue));

        // Saves a screenshot only when the environment variable is set, for checking the look by
        // eye.
        if (qEnvironmentVariableIsSet("QF_SHOW_WINDOWS"))
            d->grab().save(QStringLiteral("/tmp/statdetail-window.png"));
    }

    // ---- menus ----------------------------------------------------------------

    void menuItemsInFront()
    {
        Fenetre1 *bank = newLedger(QStringLiteral("Bank"));
        DetailStat *d = openDetail(bank, QStringLiteral("Food"), 1);
        // The enabling checks below expect the detail to be the active window when UpdateEnabling
        // runs, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(d));
        MenuBar1 *bar = MenuBar1::instance();
        bar->UpdateEnabling();
        for (const char *name : {"FileSave", "FilePrint", "FileFermer", "FilePrintSetup"})
            QVERIFY2(bar->item(QString::fromLatin1(name))->isEnabled(), name);
        for (const char *name : {"FileSaveAs", "FileExporter", "FileImport", "FilePrintSelect", "EditCopym",
                                 "EditClear", "EditPaste"})
            QVERIFY2(!bar->item(QString::fromLatin1(name))->isEnabled(), name);
        // The window's FileSave returns the menu bar's shared item rather than an item of its own.
        QCOMPARE(d->FileSave(), bar->item(QStringLiteral("FileSave")));
    }

    void saveWritesTheLedgersDocument()
    {
        Fenetre1 *bank = newLedger(QStringLiteral("Bank"));
        // The ledger gets a file path in the temporary directory and is marked modified, so the
        // save has something to write.
        bank->myFile = m_dir.filePath(QStringLiteral("bank.qxv"));
        bank->bmodif = true;
        DetailStat *d = openDetail(bank, QStringLiteral("Food"), 1);
        // Saving from the detail writes the ledger's document to myFile and clears bmodif.
        d->_FileSave_Action();
        QVERIFY(QFile::exists(bank->myFile));
        QVERIFY(!bank->bmodif);
    }

    // The ledger closes while its detail stays open: the rows stay shown,
    // Save is no longer offered nor done, and closing the detail writes no
    // frame anywhere.
    void ledgerClosedUnderAnOpenDetail()
    {
        QPointer<Fenetre1> bank = newLedger(QStringLiteral("Bank"));
        QPointer<DetailStat> d = openDetail(bank, QStringLiteral("Food"), 1);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Closing destroys the ledger (bank goes null), while the detail keeps the rows it already
        // built.
        bank->close();
        QTRY_VERIFY(!bank);
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->ledger(), nullptr);
        QCOMPARE(d->rows()->count(), 6);
        QCOMPARE(d->rows()->cell(0, 3), QStringLiteral("Supermarket"));
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        MenuBar1::instance()->UpdateEnabling();
        // With no ledger there is nothing to save, but printing uses only the detail's own rows.
        QVERIFY(!d->FileSave()->isEnabled());
        QVERIFY(d->FilePrint()->isEnabled());
        // Saving and sorting are called with no ledger to show that both still run to completion.
        d->_FileSave_Action();
        d->ListOpSel_HeaderPressed(1);
        d->close();
        QTRY_VERIFY(!d);
    }

    // ---- from the statistics window ------------------------------------------

    // A double-click on a statistics line opens the detail of that line: its
    // Total equals the line, the Cheque line's included (numbered cheques
    // count on it), and the operations are those of the period's dates even
    // after the ledger gained rows since the statistics were computed.
    void openedFromTheStatistics()
    {
        // Paired with setDetailOpener({}) at the end of the test, which clears the opener again.
        installStatisticsDetail();
        Fenetre1 *bank = newLedger(QStringLiteral("Bank"));
        // The period is given as day, month and year text: 1 January to 31 January 2024.
        routines::StatJourDebut = QStringLiteral("1");
        routines::StatMoisDebut = QStringLiteral("1");
        routines::statAnneeDebut = QStringLiteral("2024");
        routines::StatJourFin = QStringLiteral("31");
        routines::statMoisFin = QStringLiteral("1");
        routines::statAnneeFin = QStringLiteral("2024");
        QPointer<WStatResult> stats = WStatResult::instance();
        stats->show();
        stats->Get(bank);

        auto rowNamed = [](StatsList *list, const QString &name) {
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->cell(r, 0).compare(name, Qt::CaseInsensitive) == 0)
                    return r;
            return -1;
        };
        // The Cheque line: one cheque named as such and one numbered.
        StatsList *types = stats->ListResultatType();
        const int cheque = rowNamed(types, QStringLiteral("Cheque"));
        QVERIFY(cheque >= 0);
        // The 45.00 "Cheque" row plus the 300.00 row whose type is the number "0001234".
        QCOMPARE(types->cell(cheque, 2), QStringLiteral("345.00"));
        types->selectRow(cheque);
        stats->ListResultatType_DoublePressed();
        DetailStat *d = DetailStat::existing();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Cheque - Bank"));
        // The last row is the Total; its debit must equal the amount on the statistics line.
        QCOMPARE(d->rows()->cell(d->rows()->count() - 1, 4), types->cell(cheque, 2));

        // Two January operations added at the top after the computation:
        // the rows the statistics found are stale, the dates are not.
        bank->account().insertOperationRow(0, op("01/01/2024", "Card", "Bakery", "Food", "3.00", ""));
        bank->account().insertOperationRow(0, op("01/01/2024", "Card", "Bakery", "Food", "4.00", ""));
        StatsList *categories = stats->ListResultatCategory();
        const int car = rowNamed(categories, QStringLiteral("Car"));
        QVERIFY(car >= 0);
        categories->selectRow(car);
        stats->ListResultatCategory_DoublePressed();
        QCOMPARE(d->windowTitle(), QStringLiteral("Car - Bank"));
        QCOMPARE(column(d, 1), (QStringList{"05/01/2024", "15/01/2024", QStringLiteral("\u2022"),
                                            QStringLiteral("\u2022 ")}));
        // Row 3 is the Total, and its debit equals the category's amount.
        QCOMPARE(d->rows()->cell(3, 4), categories->cell(car, 1));
        // The statistics window is deleted and the opener cleared, so neither carries over to the
        // next test.
        delete stats.data();
        stats::setDetailOpener({});
    }

    // The detail lists the operations of the period the statistics window
    // computed its lines for, even when the saved statistics period has been
    // replaced since by File > New or by reading another document.
    void detailFollowsTheWindowsPeriod_data()
    {
        // Each case names what happens to the saved period after the statistics are computed.
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("unchanged") << QString();
        QTest::newRow("after File > New") << QStringLiteral("new");
        QTest::newRow("after reading another document") << QStringLiteral("read");
    }
    void detailFollowsTheWindowsPeriod()
    {
        QFETCH(QString, afterwards);
        installStatisticsDetail();
        auto setPeriod = [](const char *d1, const char *m1, const char *y1, const char *d2, const char *m2,
                            const char *y2) {
            // Writes the six period texts into the saved settings.
            stats::PeriodTexts{d1, m1, y1, d2, m2, y2}.toSettings();
        };
        // Another document, saved with February as its statistics period.
        const QString otherPath = m_dir.filePath(QStringLiteral("february.qxv"));
        {
            // The other document is saved while February is the period, so reading it back later
            // brings February with it.
            setPeriod("1", "2", "2024", "29", "2", "2024");
            Fenetre1 *other = newLedger(QStringLiteral("Other"));
            QVERIFY(other->account().saveToFile(otherPath));
        }
        // The statistics for Bank are computed over January.
        setPeriod("1", "1", "2024", "31", "1", "2024");
        Fenetre1 *bank = newLedger(QStringLiteral("Bank"));
        QPointer<WStatResult> stats = WStatResult::instance();
        stats->show();
        stats->Get(bank);

        if (afterwards == QLatin1String("new")) {
            Fenetre1 *fresh = newLedger(QStringLiteral("Untitled"));
            // Clears the new ledger and seeds it as a new document would be, which replaces the
            // saved period.
            fresh->account().clearOperations();
            fresh->account().seedNew();
        } else if (afterwards == QLatin1String("read")) {
            auto *read = new Fenetre1;
            m_ledgers << read;
            // Reading the saved document restores its February period.
            QVERIFY(read->Lecture(otherPath));
        }

        StatsList *categories = stats->ListResultatCategory();
        int car = -1;
        for (int r = 0; r < categories->rowCount(); ++r)
            if (categories->cell(r, 0) == QLatin1String("Car"))
                car = r;
        QVERIFY(car >= 0);
        // The line still shows January's 345.00, whatever was done to the settings afterwards.
        QCOMPARE(categories->cell(car, 1), QStringLiteral("345.00"));
        categories->selectRow(car);
        stats->ListResultatCategory_DoublePressed();
        DetailStat *d = DetailStat::existing();
        QVERIFY(d);
        // The detail lists the January operations, not those of the replaced period.
        QCOMPARE(column(d, 1), (QStringList{"05/01/2024", "15/01/2024", QStringLiteral("\u2022"),
                                            QStringLiteral("\u2022 ")}));
        QCOMPARE(d->rows()->cell(3, 4), categories->cell(car, 1));
        delete stats.data();
        stats::setDetailOpener({});
    }

    // ---- printing ---------------------------------------------------------------

    void printsToPdf()
    {
        Fenetre1 *bank = newLedger(QStringLiteral("Bank"));
        // The 150 extra Food debits give 154 Food operations; with the separator and Total rows
        // that is 156 rows. The range 1 to 157 covers the 7 sample rows plus the 150 new ones.
        for (int i = 0; i < 150; ++i)
            bank->account().appendOperationRow(op("20/02/2024", "Card", QStringLiteral("Extra %1").arg(i), "Food",
                                                  "1.00", ""));
        DetailStat *d = openDetail(bank, QStringLiteral("Food"), 1, 1, 157);
        QCOMPARE(d->rows()->count(), 156);
        const QString pdf = m_dir.filePath(QStringLiteral("detail.pdf"));

        // Cancelled: nothing.
        d->PageSetup->setOutputFileName(pdf);
        // The queued false answers the next dialog as cancelled, so no file is written.
        seams::queueDialogAnswer(false);
        d->Print();
        QVERIFY(!QFile::exists(pdf));

        seams::queueDialogAnswer(true);
        d->_FilePrint_Action();
        QVERIFY(QFile::exists(pdf));
        // Monaco 9 on A4 or Letter: about 65 lines of text a page.
        const int pages = pdfPageCount(pdf);
        // The page count is checked within a range, since the exact count depends on the paper
        // size and the font.
        QVERIFY2(pages >= 2 && pages <= 4, qPrintable(QString::number(pages)));

        // Landscape chosen in the real Print setup dialog: fewer lines a
        // page, so more pages.
        QCOMPARE(d->PageSetup->pageLayout().orientation(), QPageLayout::Portrait);
        // The dialog opens after the observer is called, so the click and accept are posted with a
        // zero timer. They then run inside the dialog's own event loop.
        seams::setDialogObserver([](QWidget *dialog) {
            QTimer::singleShot(0, dialog, [dialog] {
                auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape"));
                QVERIFY(landscape);
                landscape->click();
                qobject_cast<QDialog *>(dialog)->accept();
            });
        });
        d->PrintSetup();
        // The observer is cleared so later dialogs are not answered by it.
        seams::setDialogObserver({});
        QCOMPARE(d->PageSetup->pageLayout().orientation(), QPageLayout::Landscape);
        const QString wide = m_dir.filePath(QStringLiteral("detail-landscape.pdf"));
        d->PageSetup->setOutputFileName(wide);
        seams::queueDialogAnswer(true);
        d->Print();
        // Landscape fits fewer lines on a page, so the same rows take more pages.
        QVERIFY(pdfPageCount(wide) > pages);
        if (qEnvironmentVariableIsSet("QF_SHOW_WINDOWS"))
            QFile::copy(pdf, QStringLiteral("/tmp/statdetail-print.pdf"));
    }

    // The window's own print steps: the page header leaves line 3, the table
    // header one line more, the rows one line each below it.
    void printStepsOfTheWindow()
    {
        Fenetre1 *bank = newLedger(QStringLiteral("Bank"));
        DetailStat *d = openDetail(bank, QStringLiteral("Food"), 1);
        // A 500 x 1000 surface that records each text drawn, with its position, so the calls below
        // can be checked.
        RecordingSurface g(500, 1000);
        qint64 page = 1, line = 1;
        // page and line are in-out counters that each step advances.
        d->PrintEntetePage(g, page, line);
        QCOMPARE(line, 3);
        QVERIFY(g.findText(QStringLiteral("Food - Bank")));
        QVERIFY(g.findText(QStringLiteral("Page 1")));
        d->PrintEnteteTableau(g, page, line);
        QCOMPARE(line, 4);
        QVERIFY(g.findText(QStringLiteral("Accumulation")));
        d->PrintOperations(g, page, line);
        // One line per row, six rows in all, and all of it fits on page 1.
        QCOMPARE(line, 4 + d->rows()->count());
        QCOMPARE(page, 1);
        QCOMPARE(g.findText(QStringLiteral("Total"))->y1, 10.0 * (3 + d->rows()->count()));
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDetailStat)
#include "tst_detailstat.moc"
