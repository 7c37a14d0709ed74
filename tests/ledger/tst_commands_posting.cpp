// Posting the due automatic operations into a real ledger window, and the
// due-months sheet of each ledger, driven by its buttons and keys.

#include "document/account.h"
#include "testsupport.h"

#include <optional>
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/ecritopautosdial.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList monthly(const QString &day, const QString &description, const QString &debit)
{
    // Eight fields: mark, day, type, description, category, debit, credit and an empty last field;
    // there are no month codes, and the posted rows show such an operation every month.
    return {QString(), day, QStringLiteral("Transfer"), description, QStringLiteral("Home"), debit,
            QString(), QString()};
}

QStringList annual(const QString &mark, const QString &day, const QString &description,
                   const QString &codes, const QString &debit)
{
    // Nine fields: the day is followed by a space and twelve dashes, and the ninth field holds
    // months as two-digit numbers run together, so "0212" names February and December and "01"
    // January, as the posted rows bear out.
    return {mark, day + QStringLiteral(" ") + QString(12, QLatin1Char('-')), QStringLiteral("Card"),
            description, QStringLiteral("Tax"), debit, QString(), QString(), codes};
}

void addRow(Account &a, const QString &date, const QString &description, const QString &debit,
            const QString &rank = QStringLiteral("1"))
{
    // A nine-field ledger row: blank mark " " (unpointed), date, type, description, category,
    // debit, empty credit, empty running balance, then the rank within the day.
    a.appendOperationRow({QStringLiteral(" "), date, QStringLiteral("Card"), description,
                          QStringLiteral("Misc"), debit, QString(), QString(), rank});
}

// A ledger with two operations and the automatic operations of the example:
// monthly Rent on the 31st and Phone on the 5th; annual Insurance (beeping)
// on the 31st of February and December, Tax on the 5th of January.
Fenetre1 *makeLedger(qint64 sortState, const QString &title)
{
    auto *w = new Fenetre1;
    w->setTitle(title);
    Account &a = w->account();
    // Positive sorts oldest first, negative newest first; the two rows below are appended already
    // in the order that state gives.
    a.TriListOperation = sortState;
    a.FieldSoldeInit = QStringLiteral("1000.00");
    if (sortState > 0) {
        addRow(a, "15/11/2023", "Old", "1.00");
        addRow(a, "20/02/2024", "Late Feb", "2.00");
    } else {
        addRow(a, "20/02/2024", "Late Feb", "2.00");
        addRow(a, "15/11/2023", "Old", "1.00");
    }
    // Rent on the 31st meets short months: the posted February row shows it on 29/02/2024, the
    // last day of a leap February.
    a.FieldOpAutoMois = {monthly("31", "Rent", "500.00"), monthly("05", "Phone", "20.00")};
    a.FieldOpAutoAnnee = {annual("♪", "31", "Insurance", "0212", "300.00"),
                          annual(QString(), "05", "Tax", "01", "100.00")};
    // Last month already posted, as yyyymm; with today at 10 February 2024 from init, December
    // 2023, January 2024 and February 2024 are due, three months.
    a.gDateAuto = 202311;
    return ledgertest::settleAndShow(w);
}

// Date and description of each row, in list order, which is the form every expected list uses.
QStringList rowsText(Fenetre1 *w)
{
    QStringList out;
    for (int r = 0; r < w->account().count(); ++r)
        out << w->account().cell(r, 1) + QLatin1Char(' ') + w->account().cell(r, 3);
    return out;
}

// Two ledger rows plus three posted months: Phone, Insurance, Rent in December; Tax, Phone, Rent
// in January; Phone, Insurance, Rent in February. Rent's 31st becomes 29/02/2024, and on a shared
// day the annual row comes before the monthly one.
const QStringList kPostedAscending{
    "15/11/2023 Old",     "05/12/2023 Phone",     "31/12/2023 Insurance", "31/12/2023 Rent",
    "05/01/2024 Tax",     "05/01/2024 Phone",     "31/01/2024 Rent",      "05/02/2024 Phone",
    "20/02/2024 Late Feb", "29/02/2024 Insurance", "29/02/2024 Rent"};

// Takes its argument by value, so the constant list it is given is left in place.
QStringList reversed(QStringList l)
{
    std::reverse(l.begin(), l.end());
    return l;
}

EcritOpAutosDial *sheetOf(Fenetre1 *w)
{
    const QList<EcritOpAutosDial *> sheets = w->findChildren<EcritOpAutosDial *>();
    // Null when the ledger has no sheet or more than one, so a second sheet for the same ledger
    // fails the checks.
    return sheets.size() == 1 ? sheets.first() : nullptr;
}

} // namespace

class TestCommandsPosting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void catchUpAcrossYearEnd_data();
    void catchUpAcrossYearEnd();
    void oneMonthFromNewAccountInJanuary();
    void nothingDueOrNoAutomaticOperations();
    void monthMethodsAlone();
    void postingIntoLargeLedgerIsNotQuadratic();

    void eachLedgerHasItsOwnSheet();
    void sheetCancelAndKeys();
    void sheetLayout();
    void readingADocumentWithMonthsDueAsks();
    void readingADocumentWithOneMonthDuePostsAtOnce();

private:
    // Rebuilt in each init and destroyed in each cleanup, so every test starts from the same
    // fixture and the same date.
    std::optional<testsupport::WindowFixture> m_fx;
    // Guarded pointers: a test may delete a ledger itself, and the pointer then reads null.
    QList<QPointer<Fenetre1>> m_windows;
    Fenetre1 *ledger(qint64 sortState = 1, const QString &title = QStringLiteral("Untitled"))
    {
        Fenetre1 *w = makeLedger(sortState, title);
        m_windows << w;
        return w;
    }
};

void TestCommandsPosting::initTestCase()
{
    // English (United States) formatting gives amounts such as "-1,263.00", with comma thousands
    // and a dot before the cents.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestCommandsPosting::init()
{
    testsupport::WindowFixture::Options options;
    // Today is 10 February 2024, month 202402, in every test that does not set another date.
    options.today = QDate(2024, 2, 10);
    m_fx.emplace(options);
    routines::gSonorisation = QStringList{"---", "---", "---", "---", "---", "---", "---"};
}

void TestCommandsPosting::cleanup()
{
    ledgertest::deleteLedgers(m_windows);
    m_fx.reset();
}

void TestCommandsPosting::catchUpAcrossYearEnd_data()
{
    QTest::addColumn<qint64>("sortState");
    QTest::newRow("oldest first") << qint64(1);
    QTest::newRow("newest first") << qint64(-1);
}

void TestCommandsPosting::catchUpAcrossYearEnd()
{
    QFETCH(qint64, sortState);
    Fenetre1 *w = ledger(sortState);
    // AjouteOpAuto posts every due month; CalcSolde then fills the running balances the final
    // amount is read from.
    w->AjouteOpAuto();
    w->CalcSolde();
    QCOMPARE(rowsText(w), sortState > 0 ? kPostedAscending : reversed(kPostedAscending));
    // Advanced to the current month, so the same months are not due again.
    QCOMPARE(w->gDateAuto, qint64(202402));
    // One sound per posted Insurance, the only row marked "♪": December and February.
    QCOMPARE(m_fx->sounds.sounds, (QStringList{"Blow", "Blow"}));
    QVERIFY(w->account().bmodif);

    // Written unpointed, without the beep mark, with ranks within the day.
    const int insurance = int(rowsText(w).indexOf("29/02/2024 Insurance"));
    const int rent = int(rowsText(w).indexOf("29/02/2024 Rent"));
    // Column 0, the mark, is empty: the posted row is unpointed and the "♪" is not copied.
    QCOMPARE(w->account().cell(insurance, 0), QString());
    // Column 8, the rank within the day: Insurance 1 and Rent 2, both on 29/02/2024.
    QCOMPARE(w->account().cell(insurance, 8), QStringLiteral("1"));
    QCOMPARE(w->account().cell(rent, 8), QStringLiteral("2"));
    QCOMPARE(w->account().cell(rent, 5), QStringLiteral("500.00"));

    // The last operation written is the selected row.
    QCOMPARE(w->firstSelectedRow(), int(rowsText(w).indexOf("05/02/2024 Phone")));
    QCOMPARE(w->selectedRowCount(), 1);

    // Balances: 1000 - 1 - 20 - 300 - 500 - 100 - 20 - 500 - 20 - 2 - 300 - 500 = -1263
    const int newest = sortState > 0 ? w->account().count() - 1 : 0;
    // The newest row carries the final balance: the last row when oldest first, row 0 when newest
    // first.
    QCOMPARE(w->account().cell(newest, 7), QStringLiteral("-1,263.00"));
    // The bank balance counts pointed rows only; none is pointed here, so it stays at the initial
    // 1,000.00.
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("1,000.00"));
}

void TestCommandsPosting::oneMonthFromNewAccountInJanuary()
{
    // Today overridden for this test alone: January 2025.
    seams::setToday(QDate(2025, 1, 20));
    Fenetre1 *w = ledger();
    // Month 00 of 2025: the next month, January, is the only one due, and 202501 results.
    w->gDateAuto = 202500;
    w->AjouteOpAuto();
    QCOMPARE(w->gDateAuto, qint64(202501));
    QCOMPARE(w->account().count(), 2 + 3);   // Tax, Rent, Phone of January 2025
    QVERIFY(rowsText(w).contains("31/01/2025 Rent"));
    QVERIFY(rowsText(w).contains("05/01/2025 Tax"));
    QVERIFY(m_fx->sounds.sounds.isEmpty());   // Insurance is not due in January
}

void TestCommandsPosting::nothingDueOrNoAutomaticOperations()
{
    // gDateAuto in the future: nothing.
    Fenetre1 *w = ledger();
    w->gDateAuto = 202412;
    w->AjouteOpAuto();
    // A month later than today is left unchanged, and nothing is posted.
    QCOMPARE(w->gDateAuto, qint64(202412));
    QCOMPARE(w->account().count(), 2);
    QVERIFY(!w->account().bmodif);

    // Not a six-digit month: taken as the current month, nothing written.
    Fenetre1 *zero = ledger();
    zero->gDateAuto = 0;
    zero->AjouteOpAuto();
    // Replaced by the current month, 202402, with no catch-up behind it.
    QCOMPARE(zero->gDateAuto, qint64(202402));
    QCOMPARE(zero->account().count(), 2);

    // No automatic operations: gDateAuto still advances, nothing is modified.
    Fenetre1 *none = ledger();
    // The accessors return the ledger's own lists, so clearing them leaves no automatic operation
    // at all.
    none->FieldOpAutoMois().clear();
    none->FieldOpAutoAnnee().clear();
    none->AjouteOpAuto();
    QCOMPARE(none->gDateAuto, qint64(202402));
    QCOMPARE(none->account().count(), 2);
    QVERIFY(!none->account().bmodif);
}

void TestCommandsPosting::monthMethodsAlone()
{
    Fenetre1 *w = ledger();
    // Month given as "3": padded by the insertion; monthly methods recompute nothing.
    w->account().setCell(0, 7, QStringLiteral("stale"));
    // Row 0's balance was set to "stale" just above; it stays only if no recomputation runs.
    w->EcritOpAutoMois(QStringLiteral("3"), QStringLiteral("2024"));
    QVERIFY(rowsText(w).contains("31/03/2024 Rent"));
    QVERIFY(rowsText(w).contains("05/03/2024 Phone"));
    QCOMPARE(w->account().cell(0, 7), QStringLiteral("stale"));
    QCOMPARE(w->gDateAuto, qint64(202311));   // only the catch-up moves it

    // Writing the same month twice inserts twice.
    w->EcritOpAutoMois(QStringLiteral("03"), QStringLiteral("2024"));
    QCOMPARE(rowsText(w).count("31/03/2024 Rent"), 2);

    // The annual method recomputes the running balance, even writing nothing.
    w->account().setCell(0, 7, QStringLiteral("stale"));
    w->EcritOpAutoAnnee(QStringLiteral("06"), QStringLiteral("2024"));
    // June is in neither code list, yet the balance is redone: row 0, Old, gets 1000.00 - 1.00 =
    // 999.00.
    QCOMPARE(w->account().cell(0, 7), QStringLiteral("999.00"));
    QVERIFY(m_fx->sounds.sounds.isEmpty());

    // December of a leap year and of 2100: the 31st stays.
    w->EcritOpAutoAnnee(QStringLiteral("12"), QStringLiteral("2100"));
    QVERIFY(rowsText(w).contains("31/12/2100 Insurance"));
    w->EcritOpAutoAnnee(QStringLiteral("2"), QStringLiteral("2100"));
    // 2100 is divisible by 100 but not by 400, so February has 28 days and Insurance's 31st
    // becomes the 28th.
    QVERIFY(rowsText(w).contains("28/02/2100 Insurance"));
    // Both Insurance postings of 2100 sound, nothing else has.
    QCOMPARE(m_fx->sounds.sounds, (QStringList{"Blow", "Blow"}));
}

void TestCommandsPosting::postingIntoLargeLedgerIsNotQuadratic()
{
    // Built by hand rather than through makeLedger, so its own rows and automatic operations are
    // used.
    auto *w = new Fenetre1;
    m_windows << w;
    Account &a = w->account();
    a.TriListOperation = 1;
    a.FieldSoldeInit = QStringLiteral("0.00");
    // 60,000 rows, eight a day with ranks 1 to 8, from 2 January 2000: the day advances before the
    // first row.
    const int n = 60000;
    QDate d(2000, 1, 1);
    for (int i = 0; i < n; ++i) {
        if (i % 8 == 0)
            d = d.addDays(1);
        addRow(a, d.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Op"), QStringLiteral("1.00"),
               QString::number(i % 8 + 1));
    }
    QList<QStringList> many;
    // Days 01 to 28 only, so every monthly row fits every month, February included.
    for (int i = 1; i <= 28; ++i)
        many << monthly(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Auto"),
                        QStringLiteral("1.00"));
    a.FieldOpAutoMois = many;
    // All twelve month codes: this annual row is due every month.
    a.FieldOpAutoAnnee = {annual(QString(), "15", "Yearly", "010203040506070809101112", "5.00")};
    a.gDateAuto = 200801;   // 24 months due, in the middle of the ledger
    w->show();
    // Today, 5 January 2010, is set after showing; months from 200802 through 201001 are then due.
    seams::setToday(QDate(2010, 1, 5));

    QElapsedTimer timer;
    timer.start();
    w->AjouteOpAuto();
    w->CalcSolde();
    const qint64 elapsed = timer.elapsed();
    // 24 months of 28 monthly rows plus 1 annual: 24 * 29 = 696 new rows.
    QCOMPARE(a.count(), n + 24 * 29);
    QCOMPARE(w->gDateAuto, qint64(201001));
    // Posting and recomputing together must stay under four seconds.
    QVERIFY2(elapsed < 4000, qPrintable(QStringLiteral("posting took %1 ms").arg(elapsed)));
    // Still in date order.
    for (int r = 1; r < a.count(); ++r)
        QVERIFY(routines::DateNum(a.cell(r - 1, 1)) <= routines::DateNum(a.cell(r, 1)));
}

void TestCommandsPosting::eachLedgerHasItsOwnSheet()
{
    Fenetre1 *a = ledger(1, QStringLiteral("first.qxv"));
    Fenetre1 *b = ledger(1, QStringLiteral("second.qxv"));
    a->ShowEcritOpAutosDial();
    b->ShowEcritOpAutosDial();
    EcritOpAutosDial *sheetA = sheetOf(a);
    EcritOpAutosDial *sheetB = sheetOf(b);
    QVERIFY(sheetA && sheetB);
    QVERIFY(sheetA != sheetB);
    QCOMPARE(a->OpAutosDial(), sheetA);
    QVERIFY(sheetA->isVisible());
    QVERIFY(sheetB->isVisible());
    // Window-modal: each sheet blocks only its own ledger, so both can be shown at once.
    QCOMPARE(sheetA->windowModality(), Qt::WindowModal);
    QCOMPARE(sheetA->LabelCompte()->text(), QStringLiteral("first.qxv"));
    QCOMPARE(sheetB->LabelCompte()->text(), QStringLiteral("second.qxv"));
    // The sheet points back to the ledger it posts into.
    QCOMPARE(sheetA->pcompte(), a);

    // OK on the first ledger's sheet posts into the first ledger only.
    QTest::mouseClick(sheetA->PushButton1(), Qt::LeftButton);
    QVERIFY(!sheetA->isVisible());
    QCOMPARE(rowsText(a), kPostedAscending);
    QCOMPARE(a->gDateAuto, qint64(202402));
    // The same final balance as the direct catch-up: -1,263.00.
    QCOMPARE(a->account().cell(a->account().count() - 1, 7), QStringLiteral("-1,263.00"));
    QVERIFY(a->account().bmodif);
    QCOMPARE(b->account().count(), 2);
    QCOMPARE(b->gDateAuto, qint64(202311));
    QVERIFY(sheetB->isVisible());

    // The second sheet still posts into its own ledger.
    QTest::mouseClick(sheetB->PushButton1(), Qt::LeftButton);
    QCOMPARE(rowsText(b), kPostedAscending);
    // The first ledger keeps its eleven rows when the second posts.
    QCOMPARE(a->account().count(), kPostedAscending.size());

    // A ledger closed while its sheet is shown takes its sheet with it.
    b->ShowEcritOpAutosDial();
    QPointer<EcritOpAutosDial> gone = sheetB;
    b->account().bmodif = false;
    delete b;
    // The guarded pointer is null: the sheet was destroyed with its ledger.
    QVERIFY(!gone);
    QCOMPARE(a->account().count(), kPostedAscending.size());
}

void TestCommandsPosting::sheetCancelAndKeys()
{
    Fenetre1 *w = ledger(1, QStringLiteral("keys.qxv"));
    w->ShowEcritOpAutosDial();
    EcritOpAutosDial *sheet = sheetOf(w);
    QVERIFY(sheet);
    // PushButton2 is Cancel: nothing posted, month and modified flag untouched.
    QTest::mouseClick(sheet->PushButton2(), Qt::LeftButton);
    QVERIFY(!sheet->isVisible());
    QCOMPARE(w->account().count(), 2);
    QCOMPARE(w->gDateAuto, qint64(202311));
    QVERIFY(!w->account().bmodif);

    w->ShowEcritOpAutosDial();
    QCOMPARE(sheetOf(w), sheet);   // reused, not a second one
    // Escape closes the sheet as Cancel does, posting nothing.
    QTest::keyClick(sheet, Qt::Key_Escape);
    QVERIFY(!sheet->isVisible());
    QCOMPARE(w->account().count(), 2);

    w->ShowEcritOpAutosDial();
    // Return triggers the default button, OK, and the three due months are posted.
    QTest::keyClick(sheet, Qt::Key_Return);
    QVERIFY(!sheet->isVisible());
    QCOMPARE(rowsText(w), kPostedAscending);
}

void TestCommandsPosting::sheetLayout()
{
    Fenetre1 *w = ledger(1, QStringLiteral("layout.qxv"));
    EcritOpAutosDial *sheet = w->OpAutosDial();
    // The sheet exists before it is first shown, labelled with the untitled name.
    QCOMPARE(sheet->LabelCompte()->text(), routines::SansTitre());
    w->ShowEcritOpAutosDial();
    QCOMPARE(sheet->size(), QSize(496, 186));
    QCOMPARE(sheet->STerreur()->geometry(), QRect(79, 30, 354, 34));
    QCOMPARE(sheet->LabelCompte()->geometry(), QRect(79, 65, 347, 34));
    QCOMPARE(sheet->PushButton2()->geometry(), QRect(288, 122, 85, 34));
    QCOMPARE(sheet->PushButton1()->geometry(), QRect(395, 122, 69, 34));
    QCOMPARE(sheet->STerreur()->text(), QStringLiteral("Would you want to write auto operations to ?"));
    QCOMPARE(sheet->PushButton1()->text(), QStringLiteral("OK"));
    QCOMPARE(sheet->PushButton2()->text(), QStringLiteral("Cancel"));
    QVERIFY(sheet->PushButton1()->isDefault());
    // The question in 12-pixel type fits its label on one line.
    QCOMPARE(sheet->STerreur()->font().pixelSize(), 12);
    QVERIFY(QFontMetrics(sheet->STerreur()->font()).horizontalAdvance(sheet->STerreur()->text())
            <= sheet->STerreur()->width());
    testsupport::saveShot(sheet, QStringLiteral("ecritopautosdial"));
}

void TestCommandsPosting::readingADocumentWithMonthsDueAsks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("due.qxv"));
    {
        // Saved with gDateAuto 202311, so three months are due when the file is read.
        Fenetre1 *source = ledger(1, QStringLiteral("due.qxv"));
        QVERIFY(source->account().saveToFile(path));
    }
    auto *w = new Fenetre1;
    m_windows << w;
    QVERIFY(w->Lecture(path));
    EcritOpAutosDial *sheet = sheetOf(w);
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->LabelCompte()->text(), QStringLiteral("due.qxv"));
    // Nothing is posted until OK is pressed on the sheet.
    QCOMPARE(w->account().count(), 2);
    QTest::mouseClick(sheet->PushButton1(), Qt::LeftButton);
    QCOMPARE(rowsText(w), kPostedAscending);
}

void TestCommandsPosting::readingADocumentWithOneMonthDuePostsAtOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("one.qxv"));
    {
        Fenetre1 *source = ledger(1, QStringLiteral("one.qxv"));
        // With 202401 only February is due, and reading posts it without asking.
        source->gDateAuto = 202401;
        QVERIFY(source->account().saveToFile(path));
    }
    auto *w = new Fenetre1;
    m_windows << w;
    QVERIFY(w->Lecture(path));
    EcritOpAutosDial *sheet = sheetOf(w);
    QVERIFY(!sheet || !sheet->isVisible());
    QCOMPARE(w->gDateAuto, qint64(202402));
    QCOMPARE(rowsText(w), (QStringList{"15/11/2023 Old", "05/02/2024 Phone", "20/02/2024 Late Feb",
                                       "29/02/2024 Insurance", "29/02/2024 Rent"}));
    QCOMPARE(w->account().cell(4, 7), QStringLiteral("177.00"));   // 1000 - 1 - 20 - 2 - 300 - 500
    // February's Insurance is the only row that sounds.
    QCOMPARE(m_fx->sounds.sounds, QStringList{"Blow"});
}

QTEST_MAIN(TestCommandsPosting)
#include "tst_commands_posting.moc"
