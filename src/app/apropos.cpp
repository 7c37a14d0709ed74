#include "app/apropos.h"

#include "app/capplication.h"
#include "foundations/mdialogs.h"
#include "foundations/mfenetre1.h"
#include "foundations/pictures.h"
#include "foundations/seams.h"
#include "shell/windowrole.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>
#include <QWindow>

namespace {
QPointer<apropos> g_open;
int g_interval = 0;
int g_paintWait = 0;
constexpr int kSplashMs = 2000;
// The longest the documents given at launch wait for the splash's first paint.
constexpr int kLongestPaintWaitMs = 1000;
} // namespace

apropos *apropos::instance()
{
    if (!g_open)
        g_open = new apropos();
    return g_open;
}

apropos *apropos::existing() { return g_open; }

apropos *apropos::showSplash(std::function<void()> thenRead)
{
    if (!g_open)
        g_open = new apropos(true);
    apropos *splash = g_open;
    // Runs once: after the first paint, or when the window system never
    // shows the window, or when it closes first.
    auto pending = std::make_shared<std::function<void()>>(std::move(thenRead));
    const QPointer<apropos> guard(splash);
    auto readOnce = [pending, guard] {
        if (!*pending)
            return;
        const std::function<void()> read = std::exchange(*pending, {});
        // Once an event loop runs again (this one, or a dialog's that the
        // reading opens), the window takes its place among the program's
        // windows, and a dialog comes above it.
        if (guard)
            QTimer::singleShot(0, guard.data(), &apropos::leaveTheTop);
        read();
    };
    // A turn of the loop after the paint: what it drew reaches the screen
    // first.
    splash->m_afterFirstPaint = [readOnce] { QTimer::singleShot(0, qApp, readOnce); };
    connect(splash, &QObject::destroyed, qApp, [pending, readOnce] {
        if (*pending)
            QTimer::singleShot(0, qApp, readOnce);
    });
    QTimer::singleShot(g_paintWait > 0 ? g_paintWait : kLongestPaintWaitMs, qApp, readOnce);
    return splash;
}

void apropos::setSplashInterval(int ms) { g_interval = ms; }

void apropos::setLongestPaintWait(int ms) { g_paintWait = ms; }

// A utility window kept above the program's document windows: a ledger
// opened at launch or by File > New, or brought forward by a click, must not
// cover it, or a click meant for it would land on the ledger. It is not kept
// above every window: a dialog opened while it shows (Print, Print setup)
// comes above it, and so does another program's window. Only the splash
// shown at launch starts above every window, until an event loop runs: no
// window the program opens meanwhile may cover it, since nothing could
// repaint what it uncovers.
apropos::apropos(bool launching)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | (launching ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()))
{
    shell::exposeAsDialog(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("apropos"));
    Temporisation = true;
    setWindowTitle(mFenetre1::Titleapropos());
    setFixedSize(400, 300);

    const QColor green(0x00, 0xFF, 0x00);
    const QColor black(0x00, 0x00, 0x00);
    const QColor yellow(0xFF, 0xFF, 0x00);
    m_staticText2 = makeLabel(mDialogs::efProposDesc(), 290, 130, 106, 72, 11, false, green,
                              Qt::AlignHCenter | Qt::AlignTop, true);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    // The bottom credit sits on the lower edge of its frame, clear of the
    // coins of the backdrop that reach into the frame's upper part.
    m_staticText3 = makeLabel(mDialogs::efEcritiMac(), 9, 264, 382, 34, 12, false, black,
                              Qt::AlignHCenter | Qt::AlignBottom, false);
    m_staticText3->setObjectName(QStringLiteral("StaticText3"));
    m_staticText5 = makeLabel(mDialogs::efAuteur(), 9, 130, 116, 34, 12, false, yellow,
                              Qt::AlignLeft | Qt::AlignTop, true);
    m_staticText5->setObjectName(QStringLiteral("StaticText5"));
    // The credit lines belong to the window's layout, in every language. One
    // line: the coins of the backdrop fill the rest of the frame.
    m_staticText6 = makeLabel(QStringLiteral("The Quillfen developers"),
                              9, 170, 310, 90, 12, false, yellow, Qt::AlignLeft | Qt::AlignTop, true);
    m_staticText6->setObjectName(QStringLiteral("StaticText6"));
    m_stVersion = makeLabel(QStringLiteral("version"), 290, 77, 110, 41, 18, true, yellow,
                            Qt::AlignHCenter | Qt::AlignTop, true);
    m_stVersion->setObjectName(QStringLiteral("StVersion"));
    m_staticText7 = makeLabel(mDialogs::efTraducteur(), 9, 232, 382, 20, 12, false, black,
                              Qt::AlignLeft | Qt::AlignTop, false);
    m_staticText7->setObjectName(QStringLiteral("StaticText7"));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(g_interval > 0 ? g_interval : kSplashMs);
    connect(m_timer1, &QTimer::timeout, this, &apropos::Timer1_Action);
    m_timer1->start();

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &apropos::stayAbove);

    // Centred on the main screen, in front.
    const QRect area = seams::mainScreenArea();
    setGeometry(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2, width(),
                height());
    // Above the document window in front, when there is one.
    if (QWindow *front = QGuiApplication::focusWindow(); front && front->type() == Qt::Window) {
        create();
        windowHandle()->setTransientParent(front);
    }
    show();
    raise();
    activateWindow();
}

apropos::~apropos() = default;

// A document window of the program came to the front (opened, clicked,
// activated): this window goes above it and belongs to it, so that the
// window manager keeps it there whatever brings that window forward later (a
// click on it, on its title bar). A dialog, a floating window or a menu that
// comes to the front stays above this one, and while a modal dialog shows
// nothing is moved.
void apropos::stayAbove(QWindow *front)
{
    QWindow *own = windowHandle();
    if (!front || !own || !isVisible() || front == own || front->type() != Qt::Window)
        return;
    // The splash at launch is above every window until an event loop runs.
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        return;
    if (QGuiApplication::modalWindow())
        return;
    if (own->transientParent() != front) {
        // The window manager reads whom a window belongs to when it is
        // shown: shown again, in its place, without taking the focus.
        const QRect frame = geometry();
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        hide();
        own->setTransientParent(front);
        setGeometry(frame);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    raise();
}

void apropos::leaveTheTop()
{
    const Qt::WindowFlags flags = windowFlags() & ~Qt::WindowStaysOnTopHint;
    if (flags == windowFlags())
        return;
    // Told to the window system as it stands, without hiding the window.
    overrideWindowFlags(flags);
    if (QWindow *window = windowHandle())
        window->setFlags(flags);
    // Above the document window in front (a ledger opened at launch), or
    // above the program's windows when none has the focus.
    stayAbove(QGuiApplication::focusWindow());
    raise();
}

QLabel *apropos::makeLabel(const QString &text, int left, int top, int width, int height, int fontSize,
                           bool bold, const QColor &colour, Qt::Alignment alignment, bool multiLine)
{
    auto *label = new QLabel(text, this);
    label->setGeometry(left, top, width, height);
    // The frames are in the window's units, and so are the font sizes: a
    // size in pixels keeps each text inside its frame whatever the screen's
    // logical resolution.
    QFont f = font();
    f.setPixelSize(fontSize);
    f.setBold(bold);
    f.setItalic(false);
    f.setUnderline(false);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAlignment(alignment);
    label->setWordWrap(multiLine);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Clicks on a label close the window like clicks on the backdrop.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void apropos::Event_Opening()
{
    m_stVersion->setText(Capplication::ShortVersion());
}

void apropos::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        Event_Opening();
    }
}

void apropos::Timer1_Action()
{
    if (Temporisation)
        close();
}

bool apropos::Event_MouseDown(int, int)
{
    close();
    return false;
}

void apropos::mousePressEvent(QMouseEvent *event)
{
    Event_MouseDown(int(event->position().x()), int(event->position().y()));
}

void apropos::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap backdrop = Images::ZQVInfo2();
    if (!backdrop.isNull())
        painter.drawPixmap(rect(), backdrop);
    if (m_afterFirstPaint)
        std::exchange(m_afterFirstPaint, {})();
}
