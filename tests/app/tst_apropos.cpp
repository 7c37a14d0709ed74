// The About window and start-up splash: its look, its timer, a click, and
// the About command that keeps it open.

#include "app/apptest.h"
#include "testsupport.h"

#include <optional>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include "app/apropos.h"
#include "shell/menubar1.h"
#include "foundations/pictures.h"
#include "foundations/seams.h"

class TestApropos : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;

private slots:
    void init()
    {
        testsupport::WindowFixture::Options options;
        options.screen = QRect(0, 30, 1200, 770);
        m_fx.emplace(options);
        apropos::setSplashInterval(0);
    }
    void cleanup()
    {
        delete apropos::existing();
        apropos::setSplashInterval(0);
        apropos::setLongestPaintWait(0);
        m_fx.reset();
    }

    // At launch the documents are read once, from the event loop, after the
    // splash has been drawn, or after it closed when it closes first.
    void launchReadingWaitsForTheSplash_data()
    {
        QTest::addColumn<bool>("closedFirst");
        QTest::newRow("drawn") << false;
        QTest::newRow("closed before it was drawn") << true;
    }
    void launchReadingWaitsForTheSplash()
    {
        QFETCH(bool, closedFirst);
        // Neither the splash's own timer nor the wait for a paint that never
        // comes may step in before the paint, however slowly this machine
        // paints: only the order of the paint, the closing and the reading
        // counts here.
        apropos::setSplashInterval(600000);
        if (!closedFirst)
            apropos::setLongestPaintWait(600000);
        int reads = 0;
        bool drawnWhenRead = false;
        QPointer<apropos> splash = apropos::showSplash([&] {
            ++reads;
            drawnWhenRead = apropos::existing() && apropos::existing()->windowHandle()->isExposed();
        });
        QVERIFY(splash);
        QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);   // nothing covers it meanwhile
        if (closedFirst)
            splash->Event_MouseDown(10, 10);
        QCOMPARE(reads, 0);
        QTRY_COMPARE(reads, 1);
        QCOMPARE(drawnWhenRead, !closedFirst);
        QTest::qWait(1200);   // past the wait for the first paint when it was not drawn
        QCOMPARE(reads, 1);
        if (!closedFirst) {
            QVERIFY(splash);
            QVERIFY(!(splash->windowFlags() & Qt::WindowStaysOnTopHint));
            // Closed once read: nothing is read again.
            splash->Event_MouseDown(10, 10);
            QTRY_VERIFY(!splash);
            QCoreApplication::processEvents();
            QCOMPARE(reads, 1);
        }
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
        testsupport::saveShot(w, QStringLiteral("apropos"));
    }

    // Each label at its frame, with its font, colour and alignment; its
    // text fits inside the frame (sizes are in the window's units, so a
    // screen's logical resolution cannot push a text out of its frame).
    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("multiLine");
        const QColor green(0, 255, 0), black(0, 0, 0), yellow(255, 255, 0);
        const int centred = Qt::AlignHCenter, left = Qt::AlignLeft;
        QTest::newRow("StaticText2") << "StaticText2" << QRect(290, 130, 106, 72) << 11 << false << green << centred << true;
        QTest::newRow("StaticText3") << "StaticText3" << QRect(9, 264, 382, 34) << 12 << false << black << centred << false;
        QTest::newRow("StaticText5") << "StaticText5" << QRect(9, 130, 116, 34) << 12 << false << yellow << left << true;
        QTest::newRow("StaticText6") << "StaticText6" << QRect(9, 170, 310, 90) << 12 << false << yellow << left << true;
        QTest::newRow("StVersion") << "StVersion" << QRect(290, 77, 110, 41) << 18 << true << yellow << centred << true;
        QTest::newRow("StaticText7") << "StaticText7" << QRect(9, 232, 382, 20) << 12 << false << black << left << false;
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QRect, frame);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        QFETCH(int, alignment);
        QFETCH(bool, multiLine);
        // A large logical resolution must not change the layout.
        QFont big = QApplication::font();
        big.setPointSize(16);
        QApplication::setFont(big);
        apropos *w = apropos::instance();
        QApplication::setFont(QFont());
        auto *label = w->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->geometry(), frame);
        QCOMPARE(label->font().pixelSize(), size);
        QCOMPARE(label->font().bold(), bold);
        QVERIFY(!label->font().italic());
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(label->wordWrap(), multiLine);
        QVERIFY(!label->autoFillBackground());
        const int flags = int(label->alignment()) | (multiLine ? int(Qt::TextWordWrap) : 0);
        const QRect needed =
            QFontMetrics(label->font()).boundingRect(QRect(0, 0, frame.width(), 10000), flags, label->text());
        QVERIFY2(needed.width() <= frame.width() && needed.height() <= frame.height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3").arg(name).arg(needed.width()).arg(needed.height())));
    }

    // The credit texts stand on plain backdrop: no drawing of the picture
    // lies under them (the backdrop only shades from top to bottom there).
    void creditsStandOnPlainBackdrop_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"StaticText5", "StaticText6", "StaticText7", "StaticText3"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void creditsStandOnPlainBackdrop()
    {
        QFETCH(QString, name);
        const QImage backdrop = Images::ZQVInfo2().toImage();
        if (backdrop.isNull())
            QSKIP("no backdrop picture");
        QCOMPARE(backdrop.size(), QSize(400, 300));
        apropos *w = apropos::instance();
        auto *label = w->findChild<QLabel *>(name);
        QVERIFY(label);
        if (label->text().trimmed().isEmpty())
            return;
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect text = QFontMetrics(label->font())
                               .boundingRect(QRect(QPoint(0, 0), label->size()), flags, label->text())
                               .translated(label->pos())
                               .intersected(QRect(0, 0, 400, 300));
        for (int y = text.top(); y <= text.bottom(); ++y) {
            const QColor first = backdrop.pixelColor(text.left(), y);
            for (int x = text.left(); x <= text.right(); ++x) {
                const QColor c = backdrop.pixelColor(x, y);
                const int d = qAbs(c.red() - first.red()) + qAbs(c.green() - first.green())
                              + qAbs(c.blue() - first.blue());
                QVERIFY2(d <= 12, qPrintable(QStringLiteral("%1: picture under its text at %2,%3")
                                                 .arg(name).arg(x).arg(y)));
            }
        }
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
