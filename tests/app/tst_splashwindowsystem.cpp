// The About window and splash on a real X server with a window manager: a
// real click (sent through the server) closes the splash; the window stays
// above the ledgers opened or clicked after it, but a dialog opened while it
// shows (Print, Print setup) and another program's window come above it; the
// splash is drawn before the program reads the documents given at launch.
// `make test` runs it on a private X server with a window manager
// (scripts/with-window-manager.sh), which asks that it run: there, a missing
// server or window manager fails it. Run by hand offscreen, or on a display
// without a window manager, every test skips.
//
//     scripts/with-window-manager.sh build/tst_splashwindowsystem

#include "testsupport.h"
#include "windowsystem.h"

#include <optional>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLibrary>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "app/apropos.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"

class TestSplashWindowSystem : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;
    std::optional<XServer> m_x;
    QList<QPointer<Fenetre1>> m_ledgers;
    QList<XServer::XWindow> m_otherWindows;

private slots:
    void initTestCase() { CONNECT_TO_WINDOW_SYSTEM(m_x); }

    void init()
    {
        m_fx.emplace(onTheRealScreen());
        apropos::setSplashInterval(60000);   // only a click closes it here
    }

    void cleanup()
    {
        delete apropos::existing();
        for (const QPointer<Fenetre1> &w : std::as_const(m_ledgers))
            if (w) {
                w->account().bmodif = false;
                delete w.data();
            }
        m_ledgers.clear();
        for (XServer::XWindow window : std::as_const(m_otherWindows))
            m_x->closeWindow(window);
        m_otherWindows.clear();
        seams::setDialogObserver({});
        apropos::setSplashInterval(0);
        m_fx.reset();
    }

    // A click where the splash shows closes it, also after a ledger opened
    // at launch: the click reaches the splash, not the ledger behind.
    void clickClosesTheSplash_data()
    {
        QTest::addColumn<bool>("ledger");
        QTest::newRow("alone") << false;
        QTest::newRow("a ledger opened after it") << true;
    }
    void clickClosesTheSplash()
    {
        QFETCH(bool, ledger);
        QPointer<apropos> splash = apropos::instance();
        QVERIFY(QTest::qWaitForWindowExposed(splash, kWindowSystemMs));
        QTest::qWait(200);
        if (ledger)
            QVERIFY(ledgerOver(splash));
        m_x->click(splash->mapToGlobal(QPoint(200, 40)));
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), kWindowSystemMs);
    }

    // Ledgers opened while the window shows (at launch under the splash, by
    // File > New under the About box) do not cover it, nor does a ledger
    // brought forward by a click in it or on its title bar.
    void staysAboveTheLedgers_data()
    {
        QTest::addColumn<bool>("aboutBox");
        QTest::addColumn<int>("ledgers");
        QTest::newRow("splash, ledger opened at launch") << false << 1;
        QTest::newRow("About box, File > New") << true << 1;
        QTest::newRow("About box, two ledgers") << true << 2;
    }
    void staysAboveTheLedgers()
    {
        QFETCH(bool, aboutBox);
        QFETCH(int, ledgers);
        QPointer<apropos> window = apropos::instance();
        if (aboutBox)
            window->Temporisation = false;
        QVERIFY(QTest::qWaitForWindowExposed(window, kWindowSystemMs));

        QList<Fenetre1 *> opened;
        for (int i = 0; i < ledgers; ++i) {
            Fenetre1 *ledger = ledgerOver(window, i * 60);
            QVERIFY(ledger);
            opened << ledger;
            QTRY_VERIFY_WITH_TIMEOUT(isAbove(window, ledger), kWindowSystemMs);
        }
        screenShot(QStringLiteral("about-over-ledgers"));
        // Each ledger in turn brought forward by a click in it, then by a
        // click on its title bar: each time still under the window.
        for (Fenetre1 *ledger : std::as_const(opened)) {
            for (const QPoint &at : {ledger->mapToGlobal(QPoint(20, ledger->height() - 20)),
                                     QPoint(ledger->frameGeometry().center().x(), ledger->frameGeometry().top() + 6)}) {
                m_x->click(at);
                QTRY_VERIFY_WITH_TIMEOUT(topOfStack(opened) == ledger, kWindowSystemMs);
                QTRY_VERIFY_WITH_TIMEOUT(isAbove(window, ledger), kWindowSystemMs);
                QTest::qWait(200);   // and it stays so
                QVERIFY(window);
                QVERIFY(isAbove(window, ledger));
            }
        }
    }

    // File > Print or Print setup chosen in a ledger while the About box
    // shows: the dialog comes above the About box, also after a click on
    // what shows of the About box; once it is closed, the About box is back
    // above the ledger and a click closes it.
    void dialogsComeAbove_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Print setup") << QStringLiteral("FilePrintSetup");
        QTest::newRow("Print") << QStringLiteral("FilePrint");
    }
    void dialogsComeAbove()
    {
        QFETCH(QString, item);
        Fenetre1 *ledger = ledgerOver(nullptr);
        QVERIFY(ledger);
        QPointer<apropos> about = apropos::instance();   // Help > About, the ledger in front
        about->Temporisation = false;
        QVERIFY(QTest::qWaitForWindowExposed(about, kWindowSystemMs));
        QTRY_VERIFY_WITH_TIMEOUT(isAbove(about, ledger), kWindowSystemMs);

        // The user goes back to the ledger to choose the item.
        m_x->click(ledger->mapToGlobal(QPoint(20, ledger->height() - 20)));
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == ledger->windowHandle(), kWindowSystemMs);
        bool shown = false;
        seams::setDialogObserver([&](QWidget *dialog) {
            shown = true;
            QPointer<QDialog> d = qobject_cast<QDialog *>(dialog);
            QTimer::singleShot(0, dialog, [this, d, about] {
                dialogOverAbout(d, about);
                if (d)
                    d->reject();
            });
        });
        QVERIFY(ledger->runMenuHandler(item));
        seams::setDialogObserver({});
        QVERIFY(shown);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(about);
        QTRY_VERIFY_WITH_TIMEOUT(isAbove(about, ledger), kWindowSystemMs);
        m_x->click(about->mapToGlobal(QPoint(200, 40)));
        QTRY_VERIFY_WITH_TIMEOUT(about.isNull(), kWindowSystemMs);
    }

    // Another program's window brought forward comes above the About box:
    // the box stays above the program's own windows only.
    void anotherProgramComesAbove()
    {
        Fenetre1 *ledger = ledgerOver(nullptr);
        QVERIFY(ledger);
        QPointer<apropos> about = apropos::instance();
        about->Temporisation = false;
        QVERIFY(QTest::qWaitForWindowExposed(about, kWindowSystemMs));
        QTRY_VERIFY_WITH_TIMEOUT(isAbove(about, ledger), kWindowSystemMs);

        const QRect box(about->mapToGlobal(QPoint(0, 0)), about->size());
        const XServer::XWindow other = m_x->openWindow(box.translated(box.width() / 2, box.height() / 2));
        m_otherWindows << other;
        QTest::qWait(300);
        // A click on the part of it that the box does not cover.
        m_x->click(box.bottomRight() + QPoint(box.width() / 4, box.height() / 4));
        QTRY_VERIFY_WITH_TIMEOUT(isAbove(other, XServer::XWindow(about->windowHandle()->winId())), kWindowSystemMs);
        screenShot(QStringLiteral("about-under-another-program"));
    }

    // The splash at launch is on the screen, drawn, while the program reads
    // the documents given at launch without its event loop: the ledgers
    // opened meanwhile (shown, then placed and sized by their documents) and
    // the program's own window shown before it neither blank nor cover it.
    // What the screen shows where it stands is its picture.
    void splashDrawnWhileTheLaunchReads()
    {
        QWidget early;   // as the menu bar's own window, shown before the splash
        early.setWindowTitle(QStringLiteral("early"));
        early.setGeometry(0, 0, 300, 40);
        early.show();
        QRect area;
        QImage onScreen;
        Fenetre1 *ledger = nullptr;
        QPointer<apropos> splash = apropos::showSplash([&] {
            // As the documents given at launch are read: no event is
            // processed from here on.
            area = QRect(apropos::existing()->mapToGlobal(QPoint(0, 0)), apropos::existing()->size());
            ledger = new Fenetre1;
            m_ledgers << ledger;
            ledger->setGeometry(area.adjusted(-100, -100, 100, 100));
            ledger->show();
            settleWithoutEvents();
            ledger->setGeometry(QRect(area.topLeft() - QPoint(150, 150), QSize(300, 200)));
            settleWithoutEvents();
            onScreen = QGuiApplication::primaryScreen()
                           ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
            screenShot(QStringLiteral("splash-while-reading"));
        });
        QVERIFY(splash);
        QVERIFY(!ledger);   // read from the event loop, not before
        QTRY_VERIFY_WITH_TIMEOUT(ledger, kWindowSystemMs);
        const QImage drawn = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen.size(), drawn.size());
        qsizetype differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor a = onScreen.pixelColor(x, y), b = drawn.pixelColor(x, y);
                if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 48)
                    ++differing;
            }
        QVERIFY2(differing * 50 < qsizetype(drawn.width()) * drawn.height(),
                 qPrintable(QStringLiteral("%1 pixels differ from the splash's picture").arg(differing)));

        // Once the event loop runs, the splash takes its place among the
        // windows: above the ledger, no longer above every window.
        QTRY_VERIFY_WITH_TIMEOUT(!(splash->windowFlags() & Qt::WindowStaysOnTopHint), kWindowSystemMs);
        QVERIFY(!(splash->windowHandle()->flags() & Qt::WindowStaysOnTopHint));
        QTest::qWait(300);
        QTRY_VERIFY_WITH_TIMEOUT(isAbove(splash, ledger), kWindowSystemMs);
    }

private:
    // A ledger opened over a window's place (or in the middle of the screen),
    // as at launch, shifted right and down by `offset`.
    Fenetre1 *ledgerOver(QWidget *window, int offset = 0)
    {
        auto *ledger = new Fenetre1;
        m_ledgers << ledger;
        const QRect place = window ? window->geometry()
                                   : QRect(QPoint(0, 0), QSize(400, 300)).translated(
                                         QGuiApplication::primaryScreen()->availableGeometry().center()
                                         - QPoint(200, 150));
        ledger->setGeometry(place.adjusted(-100, -100, 100, 100).translated(offset, offset));
        ledger->show();
        ledger->raise();
        ledger->activateWindow();
        if (!QTest::qWaitForWindowExposed(ledger, kWindowSystemMs))
            return nullptr;
        QTest::qWait(300);   // the window manager has framed, placed and stacked it
        return ledger;
    }

    qsizetype stackIndex(XServer::XWindow window) const
    {
        return m_x->rootWindows("_NET_CLIENT_LIST_STACKING").indexOf(window);
    }
    bool isAbove(XServer::XWindow upper, XServer::XWindow lower) const
    {
        const qsizetype u = stackIndex(upper), l = stackIndex(lower);
        return u >= 0 && l >= 0 && u > l;
    }
    bool isAbove(QWidget *upper, QWidget *lower) const
    {
        return upper && lower && upper->windowHandle() && lower->windowHandle()
               && isAbove(XServer::XWindow(upper->windowHandle()->winId()),
                          XServer::XWindow(lower->windowHandle()->winId()));
    }
    // The highest of `ledgers` in the stacking order.
    Fenetre1 *topOfStack(const QList<Fenetre1 *> &ledgers) const
    {
        Fenetre1 *top = nullptr;
        for (Fenetre1 *ledger : ledgers)
            if (!top || isAbove(ledger, top))
                top = ledger;
        return top;
    }

    // Lets the server and the window manager act on what the program asked
    // (a round trip sends the requests still waiting in the program), while
    // the program itself processes no event.
    static void settleWithoutEvents()
    {
        QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1, 1);
        QThread::msleep(400);
        QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1, 1);
    }

    // Run while the dialog waits for its answer.
    void dialogOverAbout(QDialog *dialog, apropos *about)
    {
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog, kWindowSystemMs));
        QTRY_VERIFY_WITH_TIMEOUT(isAbove(dialog, about), kWindowSystemMs);
        screenShot(QStringLiteral("dialog-over-about-%1").arg(QString::fromLatin1(dialog->metaObject()->className())));
        // A click on what shows of the About box leaves the dialog in front.
        const QRect box(about->mapToGlobal(QPoint(0, 0)), about->size());
        const QRect covered = dialog->frameGeometry();
        for (const QPoint &at : {box.topLeft() + QPoint(8, 8), box.topRight() + QPoint(-8, 8),
                                 box.bottomLeft() + QPoint(8, -8), box.bottomRight() + QPoint(-8, -8)}) {
            if (covered.contains(at))
                continue;
            m_x->click(at);
            QTest::qWait(300);
            QVERIFY(about);
            QTRY_VERIFY_WITH_TIMEOUT(isAbove(dialog, about), kWindowSystemMs);
            break;
        }
    }
};

QF_WINDOW_SYSTEM_TEST_MAIN(TestSplashWindowSystem)

#include "tst_splashwindowsystem.moc"
