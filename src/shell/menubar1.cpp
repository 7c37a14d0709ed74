#include "shell/menubar1.h"

#include "shell/menuhandler.h"
#include "shell/windowhooks.h"
#include "foundations/erreurs.h"
#include "foundations/mmenu.h"
#include "foundations/seams.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <new>

MenuBar1 *MenuBar1::s_instance = nullptr;

void destroyMenuBar1()
{
    delete MenuBar1::s_instance;
    MenuBar1::s_instance = nullptr;
}

namespace {

// Widgets must go before the QApplication does.
void cleanupMenuBar1() { destroyMenuBar1(); }

enum class Kind { Ordinary, Separator, Quit, Preferences, About };

// The window that carries the menu bar while no document window is open.
// Closing it asks the application to quit.
class ApplicationBarWindow : public QMainWindow {
public:
    ApplicationBarWindow()
    {
        setAttribute(Qt::WA_QuitOnClose, false);
        setWindowTitle(QGuiApplication::applicationDisplayName());
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // While the application quits, the event loop closes every window
        // left on screen, this one included, and ends only if all accept.
        // Any other close (the user's close button, the desktop) asks the
        // application to quit, which first asks the documents.
        if (shell::hasQuitHandler() && !shell::isQuitting()) {
            event->ignore();
            QTimer::singleShot(0, QCoreApplication::instance(), [] { shell::requestQuit(); });
            return;
        }
        QMainWindow::closeEvent(event);
    }
};

// Tracks the bars built from the shared menus, so the application window can
// step back while a document window shows the bar.
QList<QPointer<QMenuBar>> g_bars;

} // namespace

struct MenuBar1::ItemInfo {
    QString name;
    QString caption;
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    QString shortcut;   // "Ctrl+N" style, empty for none
    bool autoEnabled = false;
    Kind kind = Kind::Ordinary;
};

MenuBar1 *MenuBar1::instance()
{
    if (!s_instance) {
        s_instance = new MenuBar1();
        qAddPostRoutine(cleanupMenuBar1);
        s_instance->UpdateEnabling();
    }
    return s_instance;
}

MenuBar1 *MenuBar1::existing() { return s_instance; }

MenuBar1::MenuBar1()
{
    using SK = QKeySequence;
    auto sep = [](const char *name) {
        return ItemInfo{QString::fromLatin1(name), QStringLiteral("-"), SK::UnknownKey, QString(), true,
                        Kind::Separator};
    };
    buildMenu(QStringLiteral("FileMenu"), mMenu::mFichier(),
              {
                  {QStringLiteral("FileNew"), mMenu::mNouveau(), SK::New, QStringLiteral("Ctrl+N"), false},
                  {QStringLiteral("FileOuvrir"), mMenu::mOuvrir(), SK::Open, QStringLiteral("Ctrl+O"), false},
                  {QStringLiteral("FileFermer"), mMenu::mFermer(), SK::Close, QStringLiteral("Ctrl+W"), true},
                  sep("UntitledSeparator"),
                  {QStringLiteral("FileImport"), mMenu::mImporter(), SK::UnknownKey, QString(), false},
                  {QStringLiteral("FileExporter"), mMenu::mExporter(), SK::UnknownKey, QString(), false},
                  {QStringLiteral("FileSave"), mMenu::mSauvegarder(), SK::Save, QStringLiteral("Ctrl+S"), false},
                  {QStringLiteral("FileSaveAs"), mMenu::mSauvegarderSous(), SK::UnknownKey, QString(), false},
                  sep("UntitledSeparator0"),
                  {QStringLiteral("FilePrintSetup"), mMenu::mFormatImpression(), SK::UnknownKey, QString(), true},
                  {QStringLiteral("FilePrint"), mMenu::mImprimer(), SK::Print, QStringLiteral("Ctrl+P"), false},
                  {QStringLiteral("FilePrintSelect"), mMenu::mImprimerSelect(), SK::UnknownKey, QString(), false},
                  {QStringLiteral("FileQuit"), mMenu::mQuitter(), SK::Quit, QStringLiteral("Ctrl+Q"), true,
                   Kind::Quit},
              });
    buildMenu(QStringLiteral("EditMenu"), mMenu::mEdition(),
              {
                  {QStringLiteral("EditUndo"), mMenu::mAnnuler(), SK::Undo, QStringLiteral("Ctrl+Z"), false},
                  sep("EditSeparator1"),
                  {QStringLiteral("EditCut"), mMenu::mCouper(), SK::Cut, QStringLiteral("Ctrl+X"), false},
                  {QStringLiteral("EditCopym"), mMenu::mCopier(), SK::Copy, QStringLiteral("Ctrl+C"), false},
                  {QStringLiteral("EditPaste"), mMenu::mColler(), SK::Paste, QStringLiteral("Ctrl+V"), false},
                  {QStringLiteral("EditClear"), mMenu::mEffacer(), SK::UnknownKey, QString(), false},
              });
    buildMenu(QStringLiteral("Calcul"), mMenu::mCalcul(),
              {
                  {QStringLiteral("CalculSoldeBanque"), mMenu::mSoldeBanque(), SK::UnknownKey, QString(), false},
                  {QStringLiteral("CalculSoldes"), mMenu::mSoldeProgressif(), SK::UnknownKey, QString(), false},
                  sep("UntitledSeparator1"),
                  {QStringLiteral("CalculBudget"), mMenu::mBudget(), SK::UnknownKey, QString(), true},
                  {QStringLiteral("CalculStatistiques"), mMenu::mStatistiques(), SK::UnknownKey, QString(), false},
              });
    buildMenu(QStringLiteral("Options"), mMenu::mOptions(),
              {
                  {QStringLiteral("OpAutoMois"), mMenu::mOperationsAutoMensuelles(), SK::UnknownKey, QString(), false},
                  {QStringLiteral("OpAutoAnnee"), mMenu::mOperationsAutoAnnuelles(), SK::UnknownKey, QString(), false},
                  {QStringLiteral("OptPrefs"), mMenu::mPreferences(), SK::UnknownKey, QString(), false,
                   Kind::Preferences},
                  {QStringLiteral("aproposquillfen"), mMenu::mApropos(), SK::UnknownKey, QString(), false,
                   Kind::About},
              });

    // The enabled states follow the window in front and the clipboard.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::focusWindowChanged, this, &MenuBar1::scheduleEnabling);
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            connect(clipboard, &QClipboard::dataChanged, this, &MenuBar1::scheduleEnabling);
    }
}

MenuBar1::~MenuBar1()
{
    delete m_appWindow;
    for (const QPointer<QMenuBar> &bar : std::as_const(g_bars)) {
        if (bar)
            bar->clear();
    }
    g_bars.clear();
    qDeleteAll(m_menus);
    m_menus.clear();
}

void MenuBar1::buildMenu(const QString &titleName, const QString &caption, const QList<ItemInfo> &items)
{
    auto *menu = new QMenu(caption);
    menu->setObjectName(titleName);
    menu->menuAction()->setObjectName(titleName);
    menu->menuAction()->setMenuRole(QAction::NoRole);
    m_menus.append(menu);
    m_titles.append(menu->menuAction());
    connect(menu, &QMenu::aboutToShow, this, &MenuBar1::UpdateEnabling);

    for (const ItemInfo &info : items) {
        QAction *action = nullptr;
        if (info.kind == Kind::Separator) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(info.caption);
            QList<QKeySequence> keys;
            if (info.standardKey != QKeySequence::UnknownKey)
                keys = QKeySequence::keyBindings(info.standardKey);
            if (!info.shortcut.isEmpty()) {
                // The item's own shortcut comes first: it is the one the menu shows.
                const QKeySequence own(info.shortcut);
                keys.removeAll(own);
                keys.prepend(own);
            }
            action->setShortcuts(keys);
            // Menu commands answer their shortcut from any window of the
            // program (the About window, an entry window); the dispatcher
            // finds the window in front.
            action->setShortcutContext(Qt::ApplicationShortcut);
            switch (info.kind) {
            case Kind::Quit: action->setMenuRole(QAction::QuitRole); break;
            case Kind::Preferences: action->setMenuRole(QAction::PreferencesRole); break;
            case Kind::About: action->setMenuRole(QAction::AboutRole); break;
            default: action->setMenuRole(QAction::NoRole); break;
            }
            // A shortcut does not show the menu, so the enabling is run
            // again here: an item whose window no longer enables it (its
            // selection or the clipboard changed since) does nothing.
            const QString name = info.name;
            connect(action, &QAction::triggered, this, [this, action, name] {
                closeOpenMenus();
                UpdateEnabling();
                if (action->isEnabled())
                    Dispatch(name);
            });
        }
        action->setObjectName(info.name);
        action->setVisible(true);
        m_items.append(action);
        m_autoEnabled.append(info.autoEnabled);
    }
}

QMenu *MenuBar1::menu(const QString &name) const
{
    for (QMenu *m : m_menus) {
        if (m->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return m;
    }
    return nullptr;
}

QAction *MenuBar1::item(const QString &name) const
{
    for (QAction *a : m_items) {
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    }
    for (QAction *a : m_titles) {
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    }
    return nullptr;
}

QStringList MenuBar1::itemNames() const
{
    QStringList names;
    for (QAction *a : m_items)
        names << a->objectName();
    return names;
}

bool MenuBar1::isAutoEnabled(const QString &name) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return m_autoEnabled.at(i);
    }
    for (QAction *a : m_titles) {
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QMenuBar *MenuBar1::createMenuBar(QWidget *parent)
{
    auto *bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("MenuBar1"));
    // The menus are shared, their titles are the bar's own: screen readers
    // know an item of a bar by its action and tie it to the bar that first
    // showed it, so a title shared by two bars would drop out of the other
    // bar (no items left to read) once the first bar's window closed.
    for (QMenu *m : std::as_const(m_menus)) {
        auto *title = new QAction(m->title(), bar);
        title->setObjectName(m->objectName());
        title->setMenuRole(QAction::NoRole);
        title->setMenu(m);
        bar->addAction(title);
    }
    // A shortcut works while its action sits on a visible widget: the items
    // sit on the window too, as they sat on every bar through the menus'
    // own titles, so Ctrl+Q and the others answer while the window shows.
    if (parent) {
        for (QAction *item : std::as_const(m_items))
            if (!item->isSeparator())
                parent->addAction(item);
    }
    g_bars.removeAll(QPointer<QMenuBar>());
    g_bars.append(bar);
    return bar;
}

QMenuBar *MenuBar1::attachTo(QMainWindow *window)
{
    QMenuBar *bar = createMenuBar(window);
    window->setMenuBar(bar);
    return bar;
}

QMainWindow *MenuBar1::applicationWindow()
{
    if (!m_appWindow) {
        auto *window = new ApplicationBarWindow();
        window->setObjectName(QStringLiteral("QuillfenMenuBarWindow"));
        QMenuBar *bar = attachTo(window);
        auto *spacer = new QWidget(window);
        spacer->setFixedHeight(0);
        window->setCentralWidget(spacer);
        const QRect area = seams::mainScreenArea();
        const int width = qMax(bar->sizeHint().width() + 24, 360);
        window->setFixedSize(width, bar->sizeHint().height());
        window->move(area.topLeft());
        m_appWindow = window;
    }
    return m_appWindow;
}

void MenuBar1::closeOpenMenus()
{
    // A click on an item closes its menus before the item triggers; an item
    // pressed by a screen reader or voice control (its accessible action)
    // triggers with its menu still open. Left open, the shared menu would
    // outlive a window that the command closes, and hold the pointer grab:
    // the next click on another window's bar would only close it, and that
    // bar's accessible "File" would hide it instead of opening it.
    for (int guard = 0; guard < 8; ++guard) {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !m_menus.contains(menu))
            break;
        menu->close();
    }
}

MenuHandler *MenuBar1::applicationHandler()
{
    return dynamic_cast<MenuHandler *>(QCoreApplication::instance());
}

namespace {
// The active window, unless a modal dialog is in front of it or is it.
QWidget *activeUnblockedWindow(bool *blocked)
{
    *blocked = false;
    QWidget *w = QApplication::activeWindow();
    if (!w) {
        // Without a window manager (or before one has activated anything)
        // no window is active: the front window is then the one whose menu
        // bar the user is working in.
        for (const QPointer<QMenuBar> &bar : std::as_const(g_bars)) {
            if (bar && bar->isVisible() && bar->activeAction()) {
                w = bar->window();
                break;
            }
        }
    }
    auto isModal = [](QWidget *window) {
        auto *dialog = qobject_cast<QDialog *>(window);
        return window->windowModality() != Qt::NonModal || (dialog && dialog->isModal());
    };
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        if (modal->windowModality() == Qt::ApplicationModal || !w) {
            *blocked = true;
            return nullptr;
        }
        // A window-modal dialog blocks the windows it belongs to.
        for (QWidget *p = modal; p; p = p->parentWidget()) {
            if (p->window() == w) {
                *blocked = true;
                return nullptr;
            }
        }
    }
    if (!w)
        return nullptr;
    if (isModal(w)) {
        *blocked = true;
        return nullptr;
    }
    return w;
}
} // namespace

MenuHandler *MenuBar1::frontHandler()
{
    bool blocked = false;
    for (QWidget *w = activeUnblockedWindow(&blocked); w; w = w->parentWidget()) {
        if (auto *handler = dynamic_cast<MenuHandler *>(w))
            return handler;
    }
    return nullptr;
}

void MenuBar1::scheduleEnabling()
{
    if (m_enablingScheduled)
        return;
    m_enablingScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_enablingScheduled = false;
        UpdateEnabling();
    });
}

void MenuBar1::UpdateEnabling()
{
    if (m_inEnabling)
        return;
    m_inEnabling = true;
    MenuHandler *front = frontHandler();
    MenuHandler *app = applicationHandler();
    if (front == app)
        front = nullptr;
    for (int i = 0; i < m_items.size(); ++i) {
        QAction *a = m_items.at(i);
        if (a->isSeparator())
            continue;
        const QString name = a->objectName();
        const bool handled = (front && front->hasMenuHandler(name)) || (app && app->hasMenuHandler(name));
        a->setEnabled(m_autoEnabled.at(i) && handled);
    }
    for (QAction *title : std::as_const(m_titles))
        title->setEnabled(true);
    if (app)
        app->Event_MenuBarSelected();
    if (front)
        front->Event_MenuBarSelected();
    m_inEnabling = false;
}

bool MenuBar1::Dispatch(const QString &name)
{
    // Finding the handler asks for memory too: without it, nothing ran.
    // The message itself may find none; then nothing is said.
    try {
        return dispatchNow(name);
    } catch (const std::bad_alloc &) {
        Erreurs::refusedForMemory(nullptr);
        return true;
    }
}

bool MenuBar1::dispatchNow(const QString &name)
{
    QAction *a = item(name);
    const QString itemName = a ? a->objectName() : name;
    bool blocked = false;
    activeUnblockedWindow(&blocked);
    if (blocked)
        return false;
    MenuHandler *front = frontHandler();
    MenuHandler *app = applicationHandler();
    // A command refuses what it has no memory for where it asks for it (a
    // save, an insertion, an open). Whatever runs short elsewhere ends here:
    // the command is refused with a message, never the program.
    const auto run = [&](MenuHandler *handler) {
        const QPointer<QWidget> window = activeUnblockedWindow(&blocked);
        try {
            handler->runMenuHandler(itemName);
        } catch (const std::bad_alloc &) {
            Erreurs::refusedForMemory(window);
        }
        emit commandDispatched(itemName);
    };
    if (front && front != app && front->hasMenuHandler(itemName)) {
        run(front);
        return true;
    }
    if (app && app->hasMenuHandler(itemName)) {
        run(app);
        return true;
    }
    if (itemName.compare(QLatin1String("FileQuit"), Qt::CaseInsensitive) == 0) {
        // Quitting is the application's own: no handler of the program.
        shell::requestQuit();
        emit commandDispatched(itemName);
        return true;
    }
    return false;
}

bool MenuBar1::documentWindowShowsBar() const
{
    for (const QPointer<QMenuBar> &bar : std::as_const(g_bars)) {
        if (!bar)
            continue;
        QWidget *window = bar->window();
        if (window != m_appWindow && window->isVisible())
            return true;
    }
    return false;
}

void MenuBar1::setApplicationWindowManaged(bool on)
{
    if (on == m_appWindowManaged)
        return;
    m_appWindowManaged = on;
    if (on) {
        QCoreApplication::instance()->installEventFilter(this);
        scheduleWindowCheck();
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool MenuBar1::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()
            && watched != m_appWindow)
            scheduleWindowCheck();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MenuBar1::scheduleWindowCheck()
{
    if (m_windowCheckScheduled)
        return;
    m_windowCheckScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_windowCheckScheduled = false;
        if (!m_appWindowManaged)
            return;
        QMainWindow *window = applicationWindow();
        const bool wanted = !documentWindowShowsBar();
        if (wanted && !window->isVisible())
            window->show();
        else if (!wanted && window->isVisible())
            window->hide();
    });
}
