// The annual operations window inside the running application: the ledger's
// Options item is enabled, opens the window through the menu bar, and while
// the window is in front the bar enables its own items and disables the
// ledger's.

#include "app/apptest.h"
#include "shell/menubar1.h"
#include "autoannual/core/annualmodel.h"
#include "autoannual/core/annualrows.h"
#include "autoannual/wautoannee.h"
#include "document/account.h"
#include "foundations/oligne.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "shell/dialogs.h"
#include "testsupport.h"

#include <QAction>

#include <optional>

class TestAnnualApp : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;
private slots:
    void init() { m_fx.emplace(); }
    void cleanup()
    {
        if (WAutoAnnee *w = WAutoAnnee::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        deleteLedgersQuietly();
        m_fx.reset();
    }

    void optionsItemOpensTheWindow()
    {
        auto *ledger = new Fenetre1;
        ledger->setTitle(QStringLiteral("App.qxv"));
        oLigne r;
        r.jour = QStringLiteral("05");
        r.mois = QStringLiteral("0612");
        r.description = QStringLiteral("Insurance");
        r.code = QStringLiteral("Car");
        r.debit = QStringLiteral("10.00");
        ledger->account().FieldOpAutoAnnee = {autoannual::renderRow(r)};
        ledger->show();
        ledger->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ledger));

        MenuBar1 *bar = MenuBar1::instance();
        bar->UpdateEnabling();
        QVERIFY(bar->item(QStringLiteral("OpAutoAnnee"))->isEnabled());
        QVERIFY(bar->Dispatch(QStringLiteral("OpAutoAnnee")));

        WAutoAnnee *w = WAutoAnnee::existing();
        QVERIFY(w);
        QCOMPARE(w->pWindow(), ledger);
        QCOMPARE(w->model()->count(), 1);
        QCOMPARE(w->model()->cell(0, 1), QStringLiteral("05 .....J.....D"));

        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        shell::setClipboardText(QStringLiteral("something"));
        w->selectRow(0);
        bar->UpdateEnabling();
        QVERIFY(!bar->item(QStringLiteral("OpAutoAnnee"))->isEnabled());
        QVERIFY(bar->item(QStringLiteral("FileSave"))->isEnabled());
        QVERIFY(bar->item(QStringLiteral("FileFermer"))->isEnabled());
        QVERIFY(bar->item(QStringLiteral("EditCopym"))->isEnabled());
        QVERIFY(bar->item(QStringLiteral("EditPaste"))->isEnabled());

        // Edit > Copie through the bar reaches the window's handler.
        QVERIFY(bar->Dispatch(QStringLiteral("EditCopym")));
        QVERIFY(shell::clipboardText().endsWith(QStringLiteral("\t0612\tautoannee\r")));
        // File > Close closes the window, not the ledger.
        QVERIFY(bar->Dispatch(QStringLiteral("FileFermer")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WAutoAnnee::existing());
        QVERIFY(ledger->isVisible());
    }
};

QF_APP_TEST_MAIN(TestAnnualApp)
#include "tst_annualapp.moc"
