// The About window and splash on a real X server with a window manager: a
// real click (sent through the server) closes the splash, and the window
// stays above the ledgers opened after it. Offscreen, or on a display
// without a window manager, every test skips: nothing is started here.
//
//     xvfb-run -a sh -c 'openbox & sleep 1; ./tst_splashwindowsystem'

#include "testsupport.h"

#include <optional>

#include <QApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "app/apropos.h"
#include "ledger/fenetre1.h"

namespace {

// The few Xlib and XTest calls the tests need, found at run time so the
// build needs no X headers or libraries.
class XServer {
public:
    using XWindow = unsigned long;

    XServer()
    {
        QLibrary x11(QStringLiteral("X11"), 6);
        QLibrary xtst(QStringLiteral("Xtst"), 6);
        m_open = reinterpret_cast<OpenFn>(x11.resolve("XOpenDisplay"));
        m_close = reinterpret_cast<CloseFn>(x11.resolve("XCloseDisplay"));
        m_root = reinterpret_cast<RootFn>(x11.resolve("XDefaultRootWindow"));
        m_atom = reinterpret_cast<AtomFn>(x11.resolve("XInternAtom"));
        m_property = reinterpret_cast<PropertyFn>(x11.resolve("XGetWindowProperty"));
        m_free = reinterpret_cast<FreeFn>(x11.resolve("XFree"));
        m_sync = reinterpret_cast<SyncFn>(x11.resolve("XSync"));
        m_motion = reinterpret_cast<MotionFn>(xtst.resolve("XTestFakeMotionEvent"));
        m_button = reinterpret_cast<ButtonFn>(xtst.resolve("XTestFakeButtonEvent"));
        if (m_open && m_close && m_root && m_atom && m_property && m_free && m_sync && m_motion && m_button)
            m_display = m_open(nullptr);
    }
    ~XServer()
    {
        if (m_display)
            m_close(m_display);
    }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool connected() const { return m_display != nullptr; }

    // The windows a root property lists (a window manager's check window,
    // its stacking order from bottom to top).
    QList<XWindow> rootWindows(const char *property) const
    {
        QList<XWindow> windows;
        unsigned long type = 0, count = 0, after = 0;
        int format = 0;
        unsigned char *data = nullptr;
        const int kWindowType = 33;   // XA_WINDOW
        if (m_property(m_display, m_root(m_display), m_atom(m_display, property, 0), 0, 4096, 0, kWindowType,
                       &type, &format, &count, &after, &data) == 0
            && data) {
            if (format == 32) {
                const auto *ids = reinterpret_cast<const unsigned long *>(data);
                for (unsigned long i = 0; i < count; ++i)
                    windows << ids[i];
            }
            m_free(data);
        }
        return windows;
    }

    bool windowManagerRuns() const { return !rootWindows("_NET_SUPPORTING_WM_CHECK").isEmpty(); }

    // A press and release of the first button at a point of the screen, as
    // a user's click reaches the server.
    void click(const QPoint &global)
    {
        m_motion(m_display, -1, global.x(), global.y(), 0);
        m_button(m_display, 1, 1, 0);
        m_button(m_display, 1, 0, 0);
        m_sync(m_display, 0);
    }

private:
    using OpenFn = Display *(*)(const char *);
    using CloseFn = int (*)(Display *);
    using RootFn = XWindow (*)(Display *);
    using AtomFn = unsigned long (*)(Display *, const char *, int);
    using PropertyFn = int (*)(Display *, XWindow, unsigned long, long, long, int, unsigned long, unsigned long *,
                               int *, unsigned long *, unsigned long *, unsigned char **);
    using FreeFn = int (*)(void *);
    using SyncFn = int (*)(Display *, int);
    using MotionFn = int (*)(Display *, int, int, int, unsigned long);
    using ButtonFn = int (*)(Display *, unsigned int, int, unsigned long);

    OpenFn m_open = nullptr;
    CloseFn m_close = nullptr;
    RootFn m_root = nullptr;
    AtomFn m_atom = nullptr;
    PropertyFn m_property = nullptr;
    FreeFn m_free = nullptr;
    SyncFn m_sync = nullptr;
    MotionFn m_motion = nullptr;
    ButtonFn m_button = nullptr;
    Display *m_display = nullptr;
};

} // namespace

class TestSplashWindowSystem : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;
    std::optional<XServer> m_x;
    QList<QPointer<Fenetre1>> m_ledgers;

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (the platform is not xcb)");
        m_x.emplace();
        if (!m_x->connected())
            QSKIP("the X server cannot be reached through Xlib and XTest");
        if (!m_x->windowManagerRuns())
            QSKIP("no window manager runs on this display");
    }

    void init()
    {
        testsupport::WindowFixture::Options options;
        // The real screen: the window manager places the windows on it.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            options.screen = screen->availableGeometry();
        m_fx.emplace(options);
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
        apropos::setSplashInterval(0);
        m_fx.reset();
    }

    // A ledger opened over the splash's place, as at launch.
    Fenetre1 *ledgerOver(QWidget *window)
    {
        auto *ledger = new Fenetre1;
        m_ledgers << ledger;
        ledger->setGeometry(window->geometry().adjusted(-100, -100, 100, 100));
        ledger->show();
        ledger->raise();
        ledger->activateWindow();
        if (!QTest::qWaitForWindowExposed(ledger))
            return nullptr;
        QTest::qWait(300);   // the window manager has framed, placed and stacked it
        return ledger;
    }

    bool isAbove(QWidget *upper, QWidget *lower) const
    {
        const QList<XServer::XWindow> stack = m_x->rootWindows("_NET_CLIENT_LIST_STACKING");
        const qsizetype u = stack.indexOf(XServer::XWindow(upper->winId()));
        const qsizetype l = stack.indexOf(XServer::XWindow(lower->winId()));
        return u >= 0 && l >= 0 && u > l;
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
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QTest::qWait(200);
        if (ledger)
            QVERIFY(ledgerOver(splash));
        m_x->click(splash->mapToGlobal(QPoint(200, 40)));
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 3000);
    }

    // A ledger opened while the window shows (at launch under the splash,
    // by File > New under the About box) does not cover it.
    void staysAboveTheLedgers_data()
    {
        QTest::addColumn<bool>("aboutBox");
        QTest::newRow("splash, ledger opened at launch") << false;
        QTest::newRow("About box, File > New") << true;
    }
    void staysAboveTheLedgers()
    {
        QFETCH(bool, aboutBox);
        QPointer<apropos> window = apropos::instance();
        if (aboutBox)
            window->Temporisation = false;
        QVERIFY(QTest::qWaitForWindowExposed(window));

        Fenetre1 *ledger = ledgerOver(window);
        QVERIFY(ledger);
        const auto above = [&] { return isAbove(window, ledger); };
        QTRY_VERIFY_WITH_TIMEOUT(above(), 3000);
        // A click on the ledger brings it forward, still under the window.
        m_x->click(ledger->mapToGlobal(QPoint(20, ledger->height() - 20)));
        QTest::qWait(300);
        QVERIFY(window);
        QVERIFY(above());
    }
};

// Without a reachable X server the application could not even start on the
// default platform: it then runs offscreen, where every test skips.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !XServer().connected())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSplashWindowSystem test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_splashwindowsystem.moc"
