// A new user's first sessions, end to end through the real application object,
// menu bar, ledger window and entry window: File > New, the entry window with a
// wrong day and a wrong amount, operations inserted in date order, pointing,
// deleting, File > Save As..., quitting, opening the document again; and an
// account whose automatic operations are behind when it is opened.

#include "app/apptest.h"
#include "shell/menubar1.h"
#include "document/account.h"
#include "entry/wsaisie.h"
#include "entrytest.h"
#include "foundations/errorwindow.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "foundations/sheets.h"
#include "ledger/ecritopautosdial.h"
#include "ledger/fenetre1.h"
#include "testsupport.h"

#include <optional>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QList<Fenetre1 *> ledgers()
{
    QList<Fenetre1 *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *ledger = qobject_cast<Fenetre1 *>(w); ledger && ledger->isVisible())
            out << ledger;
    return out;
}

using testsupport::typeInto;

void choose(QComboBox *popup, const QString &text)
{
    const int i = popup->findText(text, Qt::MatchFixedString);
    QVERIFY2(i >= 0, qPrintable(text));
    popup->setCurrentIndex(i);
}

using testsupport::errorShown;

void dismissError()
{
    if (ErreurWindow *sheet = ErreurWindow::existing(); sheet && sheet->isVisible())
        QTest::mouseClick(sheet->PushButton1(), Qt::LeftButton);
}

// Date, type, description, debit, credit and running balance of every row.
QStringList rows(const Account &a)
{
    QStringList out;
    for (int r = 0; r < a.count(); ++r)
        out << QStringList{a.cell(r, 0), a.cell(r, 1), a.cell(r, 2), a.cell(r, 3), a.cell(r, 4),
                           a.cell(r, 5), a.cell(r, 6), a.cell(r, 7)}
                   .join(QLatin1Char('|'));
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void activate(QWidget *w)
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

} // namespace

class TestJourney : public QObject {
    Q_OBJECT

    std::optional<testsupport::WindowFixture> m_fx;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Capplication::setPrefsFolder(m_dir.path());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        testsupport::WindowFixture::Options options;
        options.screen = QRect(0, 0, 1280, 800);
        m_fx.emplace(options);
        // What a first start reads when there is no preferences file, with
        // sounds chosen so that the test hears them.
        Capplication::ReadPrefs();
        routines::gSonorisation = {QStringLiteral("Glass"), QStringLiteral("Pop"), QStringLiteral("Frog"),
                                   QStringLiteral("Funk"), QStringLiteral("Ping"), QStringLiteral("Basso"),
                                   QStringLiteral("---")};
    }

    void cleanup()
    {
        dismissError();
        deleteLedgersQuietly();
        m_fx.reset();
    }

    void automaticOperationsBehind_data();
    void automaticOperationsBehind();
    // Runs last: it quits the application.
    void firstSession();
};

// An account saved with monthly automatic operations, opened again when the
// last month they were written lies one or two months back.
void TestJourney::automaticOperationsBehind_data()
{
    QTest::addColumn<qint64>("lastPosted");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("answer");     // how the sheet is answered
    QTest::addColumn<QStringList>("dates");  // the account's dates afterwards
    QTest::addColumn<qint64>("lastPostedAfter");

    const QStringList before{"02/01/2024", "03/01/2024"};
    QTest::newRow("two months, OK") << qint64(202401) << true << "OK"
                                    << (before + QStringList{"29/02/2024", "31/03/2024"}) << qint64(202403);
    QTest::newRow("two months, Return") << qint64(202401) << true << "Return"
                                        << (before + QStringList{"29/02/2024", "31/03/2024"}) << qint64(202403);
    QTest::newRow("two months, Cancel") << qint64(202401) << true << "Cancel" << before << qint64(202401);
    QTest::newRow("two months, Escape") << qint64(202401) << true << "Escape" << before << qint64(202401);
    QTest::newRow("one month, no question") << qint64(202402) << false << QString()
                                            << (before + QStringList{"31/03/2024"}) << qint64(202403);
}

void TestJourney::automaticOperationsBehind()
{
    QFETCH(qint64, lastPosted);
    QFETCH(bool, asks);
    QFETCH(QString, answer);
    QFETCH(QStringList, dates);
    QFETCH(qint64, lastPostedAfter);

    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("Behind.qxv"));
    {
        Fenetre1 *source = App()->NewDoc();
        Account &a = source->account();
        a.FieldSoldeInit = QStringLiteral("100.00");
        a.appendOperationRow({" ", "02/01/2024", "Card", "Bread", "Cash", "1.00", "", "", "1"});
        a.appendOperationRow({" ", "03/01/2024", "Card", "Milk", "Cash", "2.00", "", "", "1"});
        a.FieldOpAutoMois = {{QString(), "31", "Transfer", "Rent", "House", "500.00", QString(), QString()}};
        a.gDateAuto = lastPosted;
        source->CalcSolde();
        source->CalcSoldeBanque();
        QVERIFY(a.saveToFile(path));
        QVERIFY(fileBytes(path).contains(QByteArray::number(lastPosted)
                                         + "\t// last month where automatic operations were written\n"));
        source->bmodif = false;
        source->close();
    }

    // Opened as the desktop hands a document to the program.
    App()->Event_DocumentOpened(path);
    QCOMPARE(ledgers().size(), 1);
    Fenetre1 *w = ledgers().first();
    QCOMPARE(w->Title(), QStringLiteral("Behind.qxv"));
    QCOMPARE(QFileInfo(w->myFile).canonicalFilePath(), QFileInfo(path).canonicalFilePath());

    const QList<EcritOpAutosDial *> sheets = w->findChildren<EcritOpAutosDial *>();
    EcritOpAutosDial *sheet = sheets.isEmpty() ? nullptr : sheets.first();
    if (!asks) {
        QVERIFY(!sheet || !sheet->isVisible());
    } else {
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->STerreur()->text(), QStringLiteral("Would you want to write auto operations to ?"));
        QCOMPARE(sheet->LabelCompte()->text(), QStringLiteral("Behind.qxv"));
        // Nothing is written before the answer.
        QCOMPARE(w->account().count(), 2);
        QVERIFY(!w->bmodif);
        if (answer == QLatin1String("OK"))
            QTest::mouseClick(sheet->PushButton1(), Qt::LeftButton);
        else if (answer == QLatin1String("Cancel"))
            QTest::mouseClick(sheet->PushButton2(), Qt::LeftButton);
        else
            QTest::keyClick(sheet, answer == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(!sheet->isVisible());
    }

    QStringList shown;
    for (int r = 0; r < w->account().count(); ++r)
        shown << w->account().cell(r, 1);
    QCOMPARE(shown, dates);
    QCOMPARE(w->gDateAuto, lastPostedAfter);
    QCOMPARE(w->bmodif, dates.size() > 2);
    if (dates.size() > 2)
        QCOMPARE(w->account().cell(w->account().count() - 1, 7),
                 dates.size() == 4 ? QStringLiteral("-903.00") : QStringLiteral("-403.00"));
}

void TestJourney::firstSession()
{
    // ---- File > New, with no window open yet -------------------------------
    QVERIFY(ledgers().isEmpty());
    QVERIFY(MenuBar1::instance()->Dispatch(QStringLiteral("FileNew")));
    QCOMPARE(ledgers().size(), 1);
    Fenetre1 *w = ledgers().first();
    Account &a = w->account();
    QCOMPARE(w->Title(), QStringLiteral("Untitled"));
    QCOMPARE(a.count(), 0);
    QVERIFY(!w->bmodif);
    activate(w);

    // The initial balance: a quick second click unlocks it, Return commits.
    QLineEdit *init = w->FieldSoldeInit();
    QVERIFY(init->isReadOnly());
    seams::setTicks(10000);
    QTest::mouseClick(init, Qt::LeftButton);
    seams::setTicks(10100);
    QTest::mouseClick(init, Qt::LeftButton);
    QVERIFY(!init->isReadOnly());
    init->selectAll();
    QTest::keyClicks(init, QStringLiteral("1000"));
    QTest::keyClick(init, Qt::Key_Return);
    QVERIFY(w->bmodif);
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("1,000.00"));

    // ---- Add: the entry window -------------------------------------------------
    QTest::mouseClick(w->Boutonsaisie(), Qt::LeftButton);
    wSaisie *e = entryOf(w);
    QVERIFY(e);
    QVERIFY(e->isVisible());
    QCOMPARE(e->pCompte(), &w->account());
    QCOMPARE(e->LabelCompte()->text(), QStringLiteral("Untitled"));
    activate(e);

    auto fill = [&](const QString &day, const QString &month, const QString &type, const QString &description,
                    const QString &category, const QString &debit, const QString &credit) {
        typeInto(e->FieldMois(), month);
        typeInto(e->FieldAnnee(), QStringLiteral("2024"));
        typeInto(e->FieldJour(), day);
        choose(e->MenuType(), type);
        typeInto(e->FieldLibelle()->lineEdit(), description);
        choose(e->MenuCategorie(), category);
        typeInto(e->FieldDebit(), debit);
        typeInto(e->FieldCredit(), credit);
    };

    // A wrong day typed last, Return pressed in the day field: its message,
    // nothing added. (Leaving the field would have corrected the day.)
    m_fx->sounds.clear();
    fill("12", "02", "Card", "Bread", "Cash", "2.50", "");
    typeInto(e->FieldJour(), QStringLiteral("30"));
    QTest::keyClick(e->FieldJour(), Qt::Key_Return);
    QCOMPARE(errorShown(), QStringLiteral("Incorrect day"));
    QCOMPARE(m_fx->sounds.sounds, QStringList{QStringLiteral("Basso")});
    QCOMPARE(a.count(), 0);
    dismissError();

    // A wrong amount, OK clicked: its message, nothing added, the text kept.
    m_fx->sounds.clear();
    typeInto(e->FieldJour(), QStringLiteral("12"));
    typeInto(e->FieldDebit(), QStringLiteral("2.5x"));
    QTest::mouseClick(e->BouttonOK(), Qt::LeftButton);
    QCOMPARE(errorShown(), QStringLiteral("Incorrect numeric value."));
    QCOMPARE(m_fx->sounds.sounds, QStringList{QStringLiteral("Basso")});
    QCOMPARE(a.count(), 0);
    QCOMPARE(e->FieldDebit()->text(), QStringLiteral("2.5x"));
    dismissError();

    // Corrected: OK adds it, the form is ready for the next one.
    m_fx->sounds.clear();
    typeInto(e->FieldDebit(), QStringLiteral("2.5"));
    QTest::mouseClick(e->BouttonOK(), Qt::LeftButton);
    QCOMPARE(errorShown(), QString());
    QCOMPARE(m_fx->sounds.sounds, QStringList{QStringLiteral("Glass")});
    QCOMPARE(a.count(), 1);
    QCOMPARE(e->FieldLibelle()->currentText(), QString());
    QCOMPARE(e->FieldDebit()->text(), QString());
    QCOMPARE(e->FieldJour()->text() + e->FieldMois()->text() + e->FieldAnnee()->text(),
             QStringLiteral("12022024"));

    // Two more, out of date order; the cheque takes the next cheque number.
    fill("01", "03", "Cheque", "Rent", "House", "500", "");
    const QString cheque = e->FieldCheque()->text();
    QTest::mouseClick(e->BouttonOK(), Qt::LeftButton);
    QCOMPARE(errorShown(), QString());
    fill("20", "02", "Transfer", "Salary", "Profes. operation", "", "2000");
    QTest::mouseClick(e->BouttonOK(), Qt::LeftButton);
    QCOMPARE(errorShown(), QString());

    // The first entry of a fresh form is marked " "; OK empties the mark, so
    // the following ones carry none.
    const QStringList entered{
        " |12/02/2024|Card|Bread|Cash|2.50||997.50",
        "|20/02/2024|Transfer|Salary|Profes. operation||2,000.00|2,997.50",
        "|01/03/2024|" + cheque + "|Rent|House|500.00||2,497.50",
    };
    QCOMPARE(rows(a), entered);
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("1,000.00"));   // nothing pointed yet
    QCOMPARE(w->firstSelectedRow(), 1);                                   // the last one added
    QVERIFY(w->bmodif);
    QCOMPARE(e->FieldLibelle()->count(), 3);   // the descriptions entered, offered again

    // ---- a double-click points the salary; the bank balance follows -----------
    activate(w);
    m_fx->sounds.clear();
    QTableView *list = w->ListOperation();
    const QPoint salary = list->visualRect(a.index(1, 3)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, salary);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, salary);
    QCOMPARE(a.cell(1, 0), QStringLiteral("x"));
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("3,000.00"));
    QCOMPARE(m_fx->sounds.sounds, QStringList{QStringLiteral("Ping")});

    // ---- Delete asks first: Cancel keeps the row, Delete removes it ------------
    const QPoint bread = list->visualRect(a.index(0, 3)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, bread);
    QCOMPARE(w->selectedRows(), QList<int>{0});
    for (const bool confirm : {false, true}) {
        bool asked = false;
        seams::setDialogObserver([&asked, confirm](QWidget *dialog) {
            auto *sheet = qobject_cast<Suppression *>(dialog);
            if (!sheet)
                return;
            asked = true;
            QTimer::singleShot(0, sheet, [sheet, confirm] {
                QTest::mouseClick(confirm ? sheet->Save() : sheet->Cancel(), Qt::LeftButton);
            });
        });
        QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
        seams::setDialogObserver({});
        QVERIFY2(asked, "Delete removed without asking");
        QCOMPARE(a.count(), confirm ? 2 : 3);
    }
    const QStringList kept{
        "x|20/02/2024|Transfer|Salary|Profes. operation||2,000.00|3,000.00",
        "|01/03/2024|" + cheque + "|Rent|House|500.00||2,500.00",
    };
    QCOMPARE(rows(a), kept);
    QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("3,000.00"));

    // ---- File > Save As... ---------------------------------------------------------
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("Journey.qxv"));
    activate(w);
    MenuBar1::instance()->UpdateEnabling();
    QVERIFY(MenuBar1::Item(QStringLiteral("FileSaveAs"))->isEnabled());
    seams::queueFileAnswer(path);
    QVERIFY(MenuBar1::instance()->Dispatch(QStringLiteral("FileSaveAs")));
    QVERIFY(QFile::exists(path));
    QCOMPARE(w->Title(), QStringLiteral("Journey.qxv"));
    QVERIFY(!w->bmodif);
    const QByteArray saved = fileBytes(path);
    QVERIFY(saved.startsWith("-500\t // version number\n"));
    QCOMPARE(saved, a.documentBytes(1, a.count()));
    const QRect frame = w->geometry();

    // ---- quitting writes the preferences -------------------------------------------
    const QString prefs = QDir(m_dir.path()).filePath(QStringLiteral("Quillfen prefs"));
    QVERIFY(!QFile::exists(prefs));
    QPointer<Fenetre1> guard(w);
    QPointer<wSaisie> entry(e);
    QVERIFY(MenuBar1::instance()->Dispatch(QStringLiteral("FileQuit")));
    QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    QVERIFY(entry.isNull() || !entry->isVisible());
    QVERIFY(QFile::exists(prefs));
    QCOMPARE(fileBytes(prefs).count('\n'), 70);
    QCOMPARE(fileBytes(path), saved);   // quitting a saved ledger writes nothing more
    if (guard) {
        guard->bmodif = false;
        delete guard.data();
    }

    // ---- the document, opened again as the desktop hands it over, is unchanged --
    App()->Event_DocumentOpened(path);
    QCOMPARE(ledgers().size(), 1);
    Fenetre1 *again = ledgers().first();
    QCOMPARE(again->Title(), QStringLiteral("Journey.qxv"));
    // A mark "x" made in the window reads back as "X" (pointed in an earlier
    // session); everything else is as it was saved.
    QStringList keptRead = kept;
    keptRead[0].replace(0, 1, QStringLiteral("X"));
    QCOMPARE(rows(again->account()), keptRead);
    QCOMPARE(again->FieldSoldeInit()->text(), QStringLiteral("1000.00"));
    QCOMPARE(again->FieldSoldeBanque()->text(), QStringLiteral("3,000.00"));
    QCOMPARE(again->geometry(), frame);
    QVERIFY(!again->bmodif);
    // Written again: the account's lines are those saved (the mark aside);
    // the companion windows' sizes below their minimums were raised on
    // reading. Then saving and reading give the same bytes for ever.
    const QByteArray rewritten = again->account().documentBytes(1, again->account().count());
    auto accountPart = [](QByteArray bytes) {
        bytes.replace("\nx\t", "\nX\t");
        return bytes.left(bytes.indexOf("// number of annual automatic operations"));
    };
    QCOMPARE(accountPart(rewritten), accountPart(saved));
    const QString path2 = QDir(m_dir.path()).filePath(QStringLiteral("Journey 2.qxv"));
    seams::queueFileAnswer(path2);
    activate(again);
    QVERIFY(MenuBar1::instance()->Dispatch(QStringLiteral("FileSaveAs")));
    QCOMPARE(fileBytes(path2), rewritten);
    QVERIFY(!again->bmodif);
    QVERIFY(again->close());
    QTRY_VERIFY(!App()->findOpenDocument(path2));   // the closed window is gone
    App()->Event_DocumentOpened(path2);
    Fenetre1 *third = App()->findOpenDocument(path2);
    QVERIFY(third);
    QCOMPARE(third->account().documentBytes(1, third->account().count()), rewritten);
}

QF_APP_TEST_MAIN(TestJourney)
#include "tst_journey.moc"
