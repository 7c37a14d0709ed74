#include "app/capplication.h"

#include "app/apropos.h"
#include "app/election.h"
#include "app/windowwiring.h"
#include "shell/dialogs.h"
#include "shell/menubar1.h"
#include "shell/textlook.h"
#include "shell/windowhooks.h"
#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/filetypes.h"
#include "foundations/mmenu.h"
#include "foundations/routines.h"
#include "foundations/safefile.h"
#include "foundations/seams.h"
#include "foundations/sounds.h"
#include "ledger/fenetre1.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMainWindow>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWindow>

#include <memory>
#include <new>
#include <utility>

namespace {

QString g_instanceName;

// A path given in the command shell's form ("/My\ Music/a.mp3") as a plain path.
QString unescapeShellPath(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            out += text.at(++i);
            continue;
        }
        out += text.at(i);
    }
    return out;
}

} // namespace

Capplication *App() { return qobject_cast<Capplication *>(QCoreApplication::instance()); }

Capplication::Capplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quillfen"));
    setApplicationVersion(ShortVersion());
    setDesktopFileName(QStringLiteral("quillfen"));
    // With no document open the program stays, showing its menu bar.
    setQuitOnLastWindowClosed(false);

    MenuBar1::instance();
    registerMenuHandler(QStringLiteral("FileOuvrir"), [this] { return _FileOuvrir_Action(); });
    registerMenuHandler(QStringLiteral("FileNew"), [this] { return _FileNew_Action(); });
    registerMenuHandler(QStringLiteral("OptPrefs"), [this] { return _OptPrefs_Action(); });
    registerMenuHandler(QStringLiteral("aproposquillfen"), [this] { return _aproposquillfen_Action(); });
    shell::setQuitHandler([this] { return Quitter(); });
    installWindows();
    MenuBar1::instance()->UpdateEnabling();
    // Long tooltips wrap in every window.
    shell::wrapLongToolTips();
    // The ledger the user worked in last, the one a new launch brings forward.
    connect(this, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (!window)
            return;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (auto *ledger = qobject_cast<Fenetre1 *>(w); ledger && ledger->windowHandle() == window)
                m_lastLedger = ledger;
        }
    });

    // Other launches are answered from the listener's thread; what they hand
    // over is opened here, from the event loop.
    // The threads the program needs to show its windows are started before
    // the listener's: the window system's reader (with the application), the
    // one of Qt's drawing pool (KeepOneDrawingThread), and the screen
    // readers' bus, asked for here. Where the user's process limit leaves
    // room for no more, the listener is the thread that cannot start, and
    // this copy runs alone rather than waiting for ever for one of those.
    QAccessible::isActive();
    m_listener = new InstanceListener(this);
    connect(m_listener, &InstanceListener::requestWaiting, this, [this] { openRequests(); }, Qt::QueuedConnection);

    // However the run ends, the preferences are written once, and launches
    // from then on find no copy to hand their documents to.
    connect(this, &QCoreApplication::aboutToQuit, this, [this] {
        m_listener->setAccepting(false);
        Event_Closing();
    });
}

Capplication::~Capplication()
{
    shell::setQuitHandler({});
    StopListening();
    delete m_listener;
    m_listener = nullptr;
}

// Qt hands parts of large drawings (image conversions and scalings) to the
// threads of its global pool and waits for them; a thread the pool cannot
// start (a process limit reached, by this program or by other programs of
// the user) would leave the drawing waiting for ever. One thread is started
// now, before any other, and kept for the whole run, and the pool uses that
// one alone: a drawing then never needs a new thread.
void Capplication::KeepOneDrawingThread()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(1);
    auto started = std::make_shared<QSemaphore>();
    pool->start([started] { started->release(); });
    // A thread that could not start never runs its task; nothing that
    // follows could draw then either (the window system's reader is a
    // thread too).
    if (!started->tryAcquire(1, 10000))
        qWarning("Quillfen: no thread can be started; the windows may not be drawn");
}

int Capplication::run(int argc, char **argv)
{
    KeepOneDrawingThread();
    // Module initialisers have given the settings their start values.
    FileTypes::Declare();
    Sons::InstallDefaultSink();

    Capplication app(argc, argv);

    // The user's language, when the program has a translation for it.
    InstallTranslator();

    const QStringList documents = DocumentArguments(app.arguments().mid(1));
    // Before anything is opened: another Quillfen that runs takes the
    // documents and this launch ends; otherwise this one listens from now
    // on, and a launch that comes while it opens its documents hands them
    // over and waits for no event loop.
    const election::Place place = InstancePlace();
    const election::Outcome outcome = place.socket.isEmpty()
                                          ? election::Outcome::Alone
                                          : election::run(place.socket, place.lock, documents, *app.m_listener);
    switch (outcome) {
    case election::Outcome::HandedOver:
        return 0;
    case election::Outcome::Unanswered:
        qWarning("Quillfen: another copy of the program runs but does not answer; this one ends");
        return 1;
    case election::Outcome::Alone:
        qWarning("Quillfen: this copy runs alone: later launches do not hand their documents to it");
        break;
    case election::Outcome::Running:
        break;
    }

    app.Event_Opening();
    MenuBar1::instance()->setApplicationWindowManaged(true);
    // The documents given at launch are read once the splash is drawn: nothing
    // could repaint it while they are read.
    apropos::showSplash([&app, documents] {
        if (documents.isEmpty())
            app.Event_DocumentCreated();
        for (const QString &path : documents)
            app.Event_DocumentOpened(path);
        // The documents handed over at launch open under the splash, not over it.
        if (apropos *splash = apropos::existing())
            splash->raise();
    });

    const int code = app.exec();
    app.Event_Closing();
    return code;
}

// ---- application events ---------------------------------------------------------

void Capplication::Event_MenuBarSelected()
{
    MenuBar1 *bar = MenuBar1::instance();
    auto enable = [bar](const char *name) {
        if (QAction *a = bar->item(QString::fromLatin1(name)))
            a->setEnabled(true);
    };
    enable("FileOuvrir");
    enable("aproposquillfen");
    enable("FileNew");
    if (hasPreferencesWindow())
        enable("OptPrefs");
    enable("FileQuit");
}

void Capplication::Event_Opening()
{
    ReadPrefs();
    playStartupMusic();
}

void Capplication::playStartupMusic()
{
    const QString text = routines::gSonorisation.value(6).trimmed();
    if (text.isEmpty() || text == QLatin1String("---"))
        return;
    QStringList candidates{text};
    const QUrl url(text);
    if (url.isLocalFile())
        candidates << url.toLocalFile();
    candidates << unescapeShellPath(text);
    for (const QString &candidate : std::as_const(candidates)) {
        const QFileInfo info(candidate);
        if (!info.isAbsolute() || !info.exists())
            continue;
        // A link is followed to the file it names.
        const QString target = info.canonicalFilePath();
        if (target.isEmpty() || !QFileInfo(target).isFile())
            continue;
        seams::soundSink().playMusic(target);
        return;
    }
}

void Capplication::Event_Closing()
{
    if (m_prefsWritten)
        return;
    m_prefsWritten = true;
    SavePrefs();
}

void Capplication::Event_DocumentOpened(const QString &path)
{
    if (path.isEmpty())
        return;
    // Asked for while a quit closes the windows: the quit ends once the
    // window being closed is settled, and the document stays open.
    if (shell::isQuitting()) {
        m_quitInterrupted = true;
        m_askedDuringQuit << path;
    }
    if (Fenetre1 *open = findOpenDocument(path)) {
        if (open->isMinimized())
            open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    openDocument(path);
}

bool Capplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        Erreurs::refusedForMemory(QApplication::activeWindow());
        return true;
    }
}

bool Capplication::event(QEvent *e)
{
    if (e->type() == QEvent::FileOpen) {
        auto *open = static_cast<QFileOpenEvent *>(e);
        QString path = open->file();
        if (path.isEmpty() && open->url().isLocalFile())
            path = open->url().toLocalFile();
        Event_DocumentOpened(path);
        return true;
    }
    return QApplication::event(e);
}

// ---- menu handlers ------------------------------------------------------------------

bool Capplication::_FileOuvrir_Action()
{
    FichierOuvrir();
    return false;
}

bool Capplication::_FileNew_Action()
{
    NewDoc();
    return false;
}

bool Capplication::_OptPrefs_Action()
{
    EditPreferences();
    return false;
}

bool Capplication::_aproposquillfen_Action()
{
    apropos *window = apropos::instance();
    window->show();
    window->raise();
    window->activateWindow();
    window->Temporisation = false;
    return false;
}

void Capplication::EditPreferences()
{
    shell::openWindow(shell::WindowKind::Preferences, FrontWindow());
}

void Capplication::setPreferencesWindowOpener(std::function<void()> opener)
{
    shell::WindowOpener adapted;
    if (opener)
        adapted = [opener](QWidget *) { opener(); };
    shell::setWindowOpener(shell::WindowKind::Preferences, std::move(adapted));
}

bool Capplication::hasPreferencesWindow()
{
    return shell::hasWindowOpener(shell::WindowKind::Preferences);
}

// ---- documents --------------------------------------------------------------------------

QWidget *Capplication::FrontWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (!w->isVisible())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            continue;
        if (MenuBar1 *bar = MenuBar1::existing(); bar && w == bar->existingApplicationWindow())
            continue;
        return w;
    }
    return nullptr;
}

Fenetre1 *Capplication::findOpenDocument(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    const SafeFile::Location wanted = SafeFile::Locate(path);
    if (!wanted.ok())
        return nullptr;
    // The window in front first, then the others.
    QList<Fenetre1 *> ledgers;
    if (auto *active = qobject_cast<Fenetre1 *>(QApplication::activeWindow()))
        ledgers << active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (auto *ledger = qobject_cast<Fenetre1 *>(w); ledger && !ledgers.contains(ledger))
            ledgers << ledger;
    }
    for (Fenetre1 *ledger : std::as_const(ledgers)) {
        if (ledger->myFile.isEmpty())
            continue;
        // The same file may be reached by another name: a link, a hard link or
        // a second mount of its file system.
        if (SafeFile::Locate(ledger->myFile).sameFileAs(wanted))
            return ledger;
    }
    return nullptr;
}

void Capplication::FichierOuvrir()
{
    // The dialog starts in the folder of the document in front.
    QString folder;
    if (Fenetre1 *ledger = FrontLedger(); ledger && !ledger->myFile.isEmpty())
        folder = QFileInfo(ledger->myFile).absolutePath();
    const QString path = shell::askOpenFile(FrontWindow(), mMenu::mOuvrir(),
                                            FileTypes::Filter(QStringLiteral("Document")), folder);
    if (path.isEmpty())
        return;
    if (findOpenDocument(path)) {
        Erreurs::ErreurStr(Erreurs::Erreur16(), FrontWindow());
        return;
    }
    // The next dialog starts where a document was really read.
    if (const Fenetre1 *window = openDocument(path); window && !window->myFile.isEmpty())
        shell::rememberFolder(path);
}

Fenetre1 *Capplication::openDocument(const QString &path)
{
    if (shell::isQuitting())
        m_quitInterrupted = true;
    const QFileInfo info(path);
    auto *window = new Fenetre1();
    if (!window->isVisible())
        window->show();
    window->setTitle(info.fileName());
    const bool accepted = window->Lecture(info.absoluteFilePath());
    if (!accepted) {
        // A refused or unreadable document is never attached: no save or
        // autosave of this window can write over it.
        window->myFile.clear();
        window->setTitle(routines::SansTitre());
    }
    if (MenuBar1 *bar = MenuBar1::existing())
        bar->UpdateEnabling();
    return window;
}

Fenetre1 *Capplication::NewDoc()
{
    if (shell::isQuitting())
        m_quitInterrupted = true;
    auto *window = new Fenetre1();
    if (!window->isVisible())
        window->show();

    const QRect area = seams::mainScreenArea();
    // 300 high below the window's own menu bar.
    const int barHeight = window->menuWidget() ? window->menuWidget()->sizeHint().height() : 0;
    window->setGeometry(10, area.top() + 23, window->width(), 300 + barHeight);

    // The new account's starting values: entry windows' places, initial
    // balance, entry date, statistics period and automatic-operations month.
    window->account().seedNew();
    window->refreshBalanceFields();

    if (MenuBar1 *bar = MenuBar1::existing())
        bar->UpdateEnabling();
    return window;
}

// ---- quitting ------------------------------------------------------------------------------

bool Capplication::isQuitting() const { return shell::isQuitting(); }

bool Capplication::Quitter()
{
    if (shell::isQuitting())
        return false;
    shell::setQuitting(true);
    m_quitInterrupted = false;
    m_askedDuringQuit.clear();
    QWidget *barWindow = MenuBar1::existing() ? MenuBar1::existing()->existingApplicationWindow() : nullptr;

    auto visibleWindows = [barWindow](bool ledgers) {
        QList<QPointer<QWidget>> list;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (!w->isVisible() || w == barWindow)
                continue;
            const Qt::WindowType type = w->windowType();
            if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
                continue;
            if ((qobject_cast<Fenetre1 *>(w) != nullptr) == ledgers)
                list << w;
        }
        return list;
    };
    // The quit stops: the windows not closed yet stay, and a document asked
    // for while its own window was closing opens again.
    auto stop = [this] {
        shell::setQuitting(false);
        m_quitInterrupted = false;
        for (const QString &path : std::exchange(m_askedDuringQuit, {})) {
            // (A window just closed lingers, hidden, until it is deleted.)
            if (const Fenetre1 *open = findOpenDocument(path); !open || !open->isVisible())
                openDocument(path);
        }
        return false;
    };
    // The windows that work on a ledger first (they hand their work back to
    // it when they close), then the ledgers, each of which settles its
    // unsaved changes and may refuse. A document opened meanwhile (another
    // launch, the desktop, or the user while a question is up) ends the
    // quit once the window being closed is settled.
    for (bool ledgers : {false, true}) {
        for (const QPointer<QWidget> &w : visibleWindows(ledgers)) {
            if (m_quitInterrupted)
                return stop();
            if (w && w->isVisible() && !w->close())
                return stop();
        }
    }
    if (m_quitInterrupted)
        return stop();
    // From here on another launch finds no copy to hand its documents to and
    // waits for this one to end. One answered while the windows closed has
    // its documents opened, and the program stays.
    m_listener->setAccepting(false);
    if (const QList<QStringList> waiting = m_listener->takeRequests(); !waiting.isEmpty()) {
        m_listener->setAccepting(true);
        stop();
        openRequests(waiting);
        return false;
    }
    Event_Closing();
    // Ends the event loop: Qt closes the windows still shown (the menu bar's
    // own window, the splash), which accept while the quit is under way.
    quit();
    // Whatever became of that request, a later Quit must be able to run.
    shell::setQuitting(false);
    return true;
}

// ---- translation ------------------------------------------------------------------------

QStringList Capplication::TranslationFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(programFolder + QStringLiteral("/translations")),
            QDir::cleanPath(programFolder + QStringLiteral("/../share/quillfen/translations"))};
}

bool Capplication::InstallTranslator() { return InstallTranslator(QLocale(), TranslationFolders()); }

bool Capplication::InstallTranslator(const QLocale &locale, const QStringList &folders)
{
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    for (const QString &folder : folders) {
        auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
        if (translator->load(locale, QStringLiteral("quillfen"), QStringLiteral("_"), folder)) {
            installed = translator.release();
            QCoreApplication::installTranslator(installed);
            return true;
        }
    }
    return false;
}

// ---- single instance ----------------------------------------------------------------------

QString Capplication::InstanceName()
{
    if (!g_instanceName.isEmpty())
        return g_instanceName;
    const QString fromEnvironment = qEnvironmentVariable("QUILLFEN_INSTANCE_NAME");
    return fromEnvironment.isEmpty() ? QStringLiteral("quillfen") : fromEnvironment;
}

void Capplication::setInstanceName(const QString &name) { g_instanceName = name; }

election::Place Capplication::InstancePlace() { return election::placeOf(InstanceName()); }

bool Capplication::ForwardToRunningInstance(const QStringList &paths, int timeoutMs)
{
    const QString socket = InstancePlace().socket;
    return !socket.isEmpty() && election::handOver(socket, paths, timeoutMs) == election::HandOver::Delivered;
}

bool Capplication::ListenForOtherInstances()
{
    const QString socket = InstancePlace().socket;
    m_listener->setAccepting(true);
    return !socket.isEmpty() && m_listener->listen(socket) == InstanceListener::Listen::Listening;
}

void Capplication::StopListening()
{
    if (m_listener)
        m_listener->close();
}

void Capplication::openRequests() { openRequests(m_listener->takeRequests()); }

void Capplication::openRequests(const QList<QStringList> &requests)
{
    for (const QStringList &paths : requests) {
        for (const QString &path : paths)
            Event_DocumentOpened(path);
        // A launch without a document asks for the program itself (and so
        // ends a quit under way).
        if (paths.isEmpty()) {
            if (shell::isQuitting())
                m_quitInterrupted = true;
            BringToFront();
        }
    }
}

Fenetre1 *Capplication::FrontLedger() const
{
    if (auto *active = qobject_cast<Fenetre1 *>(QApplication::activeWindow()))
        return active;
    if (m_lastLedger && m_lastLedger->isVisible())
        return m_lastLedger;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (auto *ledger = qobject_cast<Fenetre1 *>(w); ledger && ledger->isVisible())
            return ledger;
    }
    return nullptr;
}

QWidget *Capplication::BringToFront()
{
    QWidget *target = FrontLedger();
    if (!target)
        target = MenuBar1::instance()->applicationWindow();
    if (target->isMinimized())
        target->showNormal();
    else
        target->show();
    target->raise();
    target->activateWindow();
    return target;
}

QStringList Capplication::DocumentArguments(const QStringList &arguments)
{
    QStringList paths;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (argument.isEmpty())
            continue;
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.startsWith(u'-'))
            continue;
        QString path = argument;
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(argument);
            if (!url.isLocalFile())
                continue;
            path = url.toLocalFile();
        }
        paths << QFileInfo(path).absoluteFilePath();
    }
    return paths;
}
