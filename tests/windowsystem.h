#pragma once
// What the tests that run on a real X server with a window manager share
// (scripts/with-window-manager.sh; CTest label `windowsystem`): the few Xlib
// and XTest calls they make, the check that the run has such a system (a
// run that must have it fails without it, others skip), and their main().

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QLibrary>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QThread>
#include <QtTest>

#include "testsupport.h"

struct _XDisplay;
using Display = _XDisplay;

// The longest the window system and its window manager may take to show,
// stack, activate or close a window: long enough for a busy machine. Only a
// wait for something that must happen ends at it; what must not happen is
// watched for a short while.
constexpr int kWindowSystemMs = 30000;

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
        m_create = reinterpret_cast<CreateFn>(x11.resolve("XCreateSimpleWindow"));
        m_name = reinterpret_cast<NameFn>(x11.resolve("XStoreName"));
        m_map = reinterpret_cast<MapFn>(x11.resolve("XMapRaised"));
        m_destroy = reinterpret_cast<DestroyFn>(x11.resolve("XDestroyWindow"));
        m_moveResize = reinterpret_cast<MoveResizeFn>(x11.resolve("XMoveResizeWindow"));
        m_motion = reinterpret_cast<MotionFn>(xtst.resolve("XTestFakeMotionEvent"));
        m_button = reinterpret_cast<ButtonFn>(xtst.resolve("XTestFakeButtonEvent"));
        m_keycode = reinterpret_cast<KeycodeFn>(x11.resolve("XKeysymToKeycode"));
        m_key = reinterpret_cast<KeyFn>(xtst.resolve("XTestFakeKeyEvent"));
        if (m_open && m_close && m_root && m_atom && m_property && m_free && m_sync && m_create && m_name && m_map
            && m_destroy && m_moveResize && m_motion && m_button && m_keycode && m_key)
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

    // A press and release of the key of an X keysym (a Latin-1 character's
    // keysym is its code: ' ' is the space bar, '7' the key 7), as a user's
    // key reaches the server: it goes to the window the server gives the
    // keyboard focus.
    void key(unsigned long keysym)
    {
        const unsigned char code = m_keycode(m_display, keysym);
        m_key(m_display, code, 1, 0);
        m_key(m_display, code, 0, 0);
        m_sync(m_display, 0);
    }
    void type(const QString &text)
    {
        for (QChar c : text)
            key(c.unicode());
    }

    // The window the window manager holds active (_NET_ACTIVE_WINDOW), 0
    // when none.
    XWindow activeWindow() const
    {
        const QList<XWindow> active = rootWindows("_NET_ACTIVE_WINDOW");
        return active.isEmpty() ? 0 : active.first();
    }

    // A window of another program: this connection is a client of its own,
    // outside the program's window group.
    XWindow openWindow(const QRect &frame)
    {
        const XWindow window = m_create(m_display, m_root(m_display), frame.x(), frame.y(), unsigned(frame.width()),
                                        unsigned(frame.height()), 0, 0, 0x808080);
        m_name(m_display, window, "another program");
        m_map(m_display, window);
        m_sync(m_display, 0);
        // The window manager placed it by its own rule: it asks for its place.
        QThread::msleep(200);
        m_moveResize(m_display, window, frame.x(), frame.y(), unsigned(frame.width()), unsigned(frame.height()));
        m_sync(m_display, 0);
        return window;
    }
    void closeWindow(XWindow window)
    {
        m_destroy(m_display, window);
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
    using CreateFn = XWindow (*)(Display *, XWindow, int, int, unsigned int, unsigned int, unsigned int,
                                 unsigned long, unsigned long);
    using NameFn = int (*)(Display *, XWindow, const char *);
    using MapFn = int (*)(Display *, XWindow);
    using DestroyFn = int (*)(Display *, XWindow);
    using MoveResizeFn = int (*)(Display *, XWindow, int, int, unsigned int, unsigned int);
    using MotionFn = int (*)(Display *, int, int, int, unsigned long);
    using ButtonFn = int (*)(Display *, unsigned int, int, unsigned long);
    using KeycodeFn = unsigned char (*)(Display *, unsigned long);
    using KeyFn = int (*)(Display *, unsigned int, int, unsigned long);

    OpenFn m_open = nullptr;
    CloseFn m_close = nullptr;
    RootFn m_root = nullptr;
    AtomFn m_atom = nullptr;
    PropertyFn m_property = nullptr;
    FreeFn m_free = nullptr;
    SyncFn m_sync = nullptr;
    CreateFn m_create = nullptr;
    NameFn m_name = nullptr;
    MapFn m_map = nullptr;
    DestroyFn m_destroy = nullptr;
    MoveResizeFn m_moveResize = nullptr;
    MotionFn m_motion = nullptr;
    ButtonFn m_button = nullptr;
    KeycodeFn m_keycode = nullptr;
    KeyFn m_key = nullptr;
    Display *m_display = nullptr;
};


// Whether the run must have a real window system: `make test` asks for it,
// so that a missing server or window manager fails instead of skipping.
inline bool windowSystemRequired() { return qEnvironmentVariableIsSet("QF_REQUIRE_WINDOW_SYSTEM"); }

#define NEED_WINDOW_SYSTEM(condition, why)                                                                            \
    do {                                                                                                          \
        if (!(condition)) {                                                                                       \
            if (windowSystemRequired())                                                                           \
                QFAIL(why);                                                                                       \
            QSKIP(why);                                                                                           \
        }                                                                                                         \
    } while (false)

// Opens the connection to the X server in `x` (a std::optional<XServer>),
// in initTestCase(): without an X server and its window manager the tests
// skip, or fail when the run must have them.
#define CONNECT_TO_WINDOW_SYSTEM(x)                                                                             \
    do {                                                                                                        \
        NEED_WINDOW_SYSTEM(QGuiApplication::platformName() == QLatin1String("xcb"),                             \
                           "needs a real X server (the platform is not xcb)");                                  \
        (x).emplace();                                                                                          \
        NEED_WINDOW_SYSTEM((x)->connected(), "the X server cannot be reached through Xlib and XTest");          \
        NEED_WINDOW_SYSTEM((x)->windowManagerRuns(), "no window manager runs on this display");                 \
    } while (false)

// The window fixture's settings on the real screen: the window manager
// places the windows on it.
inline testsupport::WindowFixture::Options onTheRealScreen()
{
    testsupport::WindowFixture::Options options;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        options.screen = screen->availableGeometry();
    return options;
}

// The whole screen, window manager's frames included, saved as
// <temp>/quillfen-<name>.png when QF_SHOTS is set.
inline void screenShot(const QString &name)
{
    if (qEnvironmentVariableIsSet("QF_SHOTS"))
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir::temp().filePath(QStringLiteral("quillfen-%1.png").arg(name)));
}

// main() for a window-system test: without a reachable X server the
// application could not even start on the default platform, so it then runs
// offscreen, where every test skips.
#define QF_WINDOW_SYSTEM_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char **argv)                                                                            \
    {                                                                                                          \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !XServer().connected())                          \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                           \
        QApplication app(argc, argv);                                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                               \
        TestObject test;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                             \
        return QTest::qExec(&test, argc, argv);                                                                \
    }
