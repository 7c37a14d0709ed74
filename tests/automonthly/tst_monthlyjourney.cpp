// A user's road through the monthly automatic operations, in the running
// application: a new account, the Options item, operations added, pasted,
// modified, copied and deleted in the window, the account saved and opened
// again, and the ledger posting the month's operations.

#include "app/apptest.h"
#include "shell/menubar1.h"
#include "automonthly/saisieautomois.h"
#include "automonthly/wautomois.h"
#include "automonthly/core/monthlylist.h"
#include "document/account.h"
#include "foundations/errorwindow.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "shell/dialogs.h"
#include "testsupport.h"

#include <optional>

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// A failing QVERIFY here only returns from this helper, so the calling test keeps running after a
// failed activation.
void activate(QWidget *w)
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Clicks the centre of the row's column 3 cell through the table's viewport, so the selection goes
// through the table's real mouse handling rather than being set on the model.
void clickRow(WAutoMois *w, int row)
{
    QTableView *list = w->ListOperation();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(w->model()->index(row, 3)).center());
}

// Builds one string per row from columns 1, 3, 5 and 6, with no space between 5 and 6, so an empty
// column drops out; for example "03", "Rent", "500.00" and "" give "03 Rent 500.00".
QStringList descriptions(const QList<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &r : rows)
        out << r.value(1) + " " + r.value(3) + " " + r.value(5) + r.value(6);
    return out;
}

} // namespace

class TestMonthlyJourney : public QObject {
    Q_OBJECT

    std::optional<testsupport::WindowFixture> m_fx;
    // Holds the saved account file; the directory and its contents go away when the test object is
    // destroyed.
    QTemporaryDir m_dir;

private slots:
    // Preferences are read only after the fixture exists, so they are read against its 1280 by 800
    // screen.
    void init()
    {
        testsupport::WindowFixture::Options options;
        options.screen = QRect(0, 0, 1280, 800);
        m_fx.emplace(options);
        Capplication::ReadPrefs();
    }

    // Teardown runs from the innermost window outwards, and the fixture is reset only after every
    // window that uses it is gone.
    void cleanup()
    {
        if (ErreurWindow *sheet = ErreurWindow::existing())
            sheet->hide();
        if (WAutoMois *w = WAutoMois::existing())
            delete w;
        deleteLedgersQuietly();
        m_fx.reset();
    }

    void newAccount_editSaveAndPost()
    {
        MenuBar1 *bar = MenuBar1::instance();
        Fenetre1 *ledger = App()->NewDoc();
        activate(ledger);
        bar->UpdateEnabling();
        // The menu item has to be enabled before it is dispatched, which is why the enabling is
        // refreshed on the line above.
        QVERIFY(ledger->OpAutoMois()->isEnabled());
        QVERIFY(bar->Dispatch(QStringLiteral("OpAutoMois")));
        WAutoMois *w = WAutoMois::existing();
        QVERIFY(w);
        QCOMPARE(ledger->myWautoMois.data(), static_cast<QWidget *>(w));
        QCOMPARE(w->LabelCompte()->text(), QStringLiteral("Untitled"));

        // Add: the rent on the 3rd, typed and confirmed with Return.
        QTest::mouseClick(w->Boutonsaisie(), Qt::LeftButton);
        SaisieAutoMois *d = SaisieAutoMois::existing();
        QVERIFY(d && d->isVisible());
        testsupport::typeInto(d->FieldJour(), QStringLiteral("3"));
        testsupport::typeInto(d->FieldLibelle(), QStringLiteral("Rent"));
        d->MenuCategorie()->setCurrentIndex(d->MenuCategorie()->findText(QStringLiteral("House")));
        testsupport::typeInto(d->FieldDebit(), QStringLiteral("500"));
        QTest::keyClick(d->FieldDebit(), Qt::Key_Return);
        // Return confirms the entry dialog, and the dialog hides itself once the operation is
        // accepted.
        QVERIFY(!d->isVisible());

        // Paste a salary line copied from a ledger.
        shell::setClipboardText(
            QStringLiteral(" \t28/02/2024\tTransfer\tSalary\tProfes. operation\t\t1,800.00\t \tgeneral\r"));
        // The paste handler returns false here. The pasted line keeps the day 28 from its date
        // 28/02/2024, and the test expects the two rows in the order "03 Rent", then "28 Salary".
        QVERIFY(w->ListOperation_ContextualMenuItemSelected(QStringLiteral("Paste")) == false);
        QCOMPARE(descriptions(ledger->FieldOpAutoMois()),
                 (QStringList{"03 Rent 500.00", "28 Salary 1,800.00"}));

        // Modify the rent.
        clickRow(w, 0);
        // The same dialog object d is shown again for the modification, so the pointer from the
        // add step is still used.
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        testsupport::typeInto(d->FieldDebit(), QStringLiteral("525.50"));
        QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
        QCOMPARE(w->totalCell(5), QStringLiteral("525.50"));

        // Copy it and paste it back, then delete the copy.
        activate(w);
        clickRow(w, 0);
        QVERIFY(bar->Dispatch(QStringLiteral("EditCopym")));
        QVERIFY(bar->Dispatch(QStringLiteral("EditPaste")));
        QCOMPARE(w->model()->count(), 3);
        // After the copy is pasted back, the rent appears twice, and column 5 totals 525.50 × 2 =
        // 1,051.00.
        QCOMPARE(w->totalCell(5), QStringLiteral("1,051.00"));
        // The queued answer is consumed by the confirmation sheet that the delete button raises.
        seams::queueSheetAnswer(QStringLiteral("Delete"));
        QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
        QCOMPARE(descriptions(ledger->FieldOpAutoMois()),
                 (QStringList{"03 Rent 525.50", "28 Salary 1,800.00"}));
        QVERIFY(ledger->bmodif);

        // Close the window, save the account and close it.
        QVERIFY(bar->Dispatch(QStringLiteral("FileFermer")));
        QVERIFY(!WAutoMois::existing());
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("Home.qxv"));
        seams::queueFileAnswer(path);
        QVERIFY(ledger->Enregistre(false));
        QVERIFY(!ledger->bmodif);
        ledger->close();
        // Flushing deferred deletions destroys the closed ledger, so the search below finds only
        // the reopened one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Opened again: March is due, and posted.
        App()->Event_DocumentOpened(path);
        Fenetre1 *again = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<Fenetre1 *>(top); l && l->isVisible())
                again = l;
        QVERIFY(again);
        QCOMPARE(descriptions(again->FieldOpAutoMois()),
                 (QStringList{"03 Rent 525.50", "28 Salary 1,800.00"}));
        QStringList posted;
        for (int r = 0; r < again->account().count(); ++r)
            posted << again->account().cell(r, 1) + " " + again->account().cell(r, 3);
        QCOMPARE(posted, (QStringList{"03/03/2024 Rent", "28/03/2024 Salary"}));
        // The value follows year × 100 + month, so March 2024 gives 202403, the month just posted.
        QCOMPARE(again->gDateAuto, qint64(202403));
    }
};

QF_APP_TEST_MAIN(TestMonthlyJourney)
#include "tst_monthlyjourney.moc"
