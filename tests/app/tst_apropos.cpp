// The About window and start-up splash: its look, its timer, a click, and
// the About command that keeps it open.

#include "app/apptest.h"

#include <QLabel>
#include <QTimer>

#include "app/apropos.h"
#include "app/menubar1.h"
#include "foundations/seams.h"

class TestApropos : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        seams::resetAll();
        seams::setMainScreenArea(QRect(0, 30, 1200, 770));
        apropos::setSplashInterval(0);
    }
    void cleanup()
    {
        delete apropos::existing();
        apropos::setSplashInterval(0);
        seams::resetAll();
    }

    void looksAsDesigned()
    {
        apropos *w = apropos::instance();
        QVERIFY(w->isVisible());
        QCOMPARE(apropos::instance(), w);   // one at a time
        QCOMPARE(w->size(), QSize(400, 300));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->windowTitle(), QStringLiteral("About Quillfen"));
        QCOMPARE(w->geometry().center(), QRect(0, 30, 1200, 770).center());
        QVERIFY(w->Temporisation);
        QCOMPARE(w->StVersion()->text(), QStringLiteral("5.1.6"));
        QCOMPARE(w->StaticText7()->text(), QStringLiteral(" "));
        QCOMPARE(w->StaticText2()->text(), QStringLiteral("Software to manage your banking account."));
        QCOMPARE(w->StaticText5()->text(), QStringLiteral("Author"));
        QCOMPARE(w->StaticText2()->geometry(), QRect(290, 130, 106, 72));
        QCOMPARE(w->StVersion()->geometry(), QRect(290, 77, 110, 41));
        QVERIFY(w->StVersion()->font().bold());
        QCOMPARE(w->StaticText2()->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QCOMPARE(w->Timer1()->interval(), 2000);
        QVERIFY(w->Timer1()->isSingleShot());
        QVERIFY(w->Timer1()->isActive());
        w->grab().save(QDir::temp().filePath("quillfen-apropos.png"));
    }

    // The splash closes itself when its timer fires.
    void splashClosesOnTimer()
    {
        apropos::setSplashInterval(50);
        QPointer<apropos> w = apropos::instance();
        QCOMPARE(w->Timer1()->interval(), 50);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(apropos::existing(), nullptr);
    }

    // A click closes it at once; no later timer event brings anything back.
    void clickCloses()
    {
        apropos::setSplashInterval(50);
        QPointer<apropos> w = apropos::instance();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(200, 150));
        QTRY_VERIFY(w.isNull());
        QTest::qWait(120);
        QCOMPARE(apropos::existing(), nullptr);
        // A click on a label closes it too.
        QPointer<apropos> again = apropos::instance();
        QTest::mouseClick(again->StVersion(), Qt::LeftButton);
        QTRY_VERIFY(again.isNull());
    }

    // The About command while the splash is open keeps the same window past
    // its timer; it then closes on a click.
    void aboutKeepsTheSplashOpen()
    {
        apropos::setSplashInterval(50);
        QPointer<apropos> splash = apropos::instance();
        QVERIFY(MenuBar1::instance()->Dispatch("aproposquillfen"));
        QCOMPARE(apropos::existing(), splash.data());
        QVERIFY(!splash->Temporisation);
        QTest::qWait(150);
        QVERIFY(!splash.isNull());
        QVERIFY(splash->isVisible());
        // Chosen again, it stays the same window.
        QVERIFY(MenuBar1::instance()->Dispatch("aproposquillfen"));
        QCOMPARE(apropos::existing(), splash.data());
        QTest::mouseClick(splash, Qt::LeftButton);
        QTRY_VERIFY(splash.isNull());
    }

    // After the splash has gone, About opens a new window that stays.
    void aboutAfterSplash()
    {
        apropos::setSplashInterval(30);
        QPointer<apropos> splash = apropos::instance();
        QTRY_VERIFY(splash.isNull());
        App()->_aproposquillfen_Action();
        QPointer<apropos> about = apropos::existing();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QTest::qWait(100);
        QVERIFY(about);
        about->close();
        QTRY_VERIFY(about.isNull());
    }
};

QF_APP_TEST_MAIN(TestApropos)
#include "tst_apropos.moc"
