// The menu bar: its four menus and 28 items, lookup by name, enabling with
// and without a ledger, and dispatch of commands to the window in front.

#include "app/apptest.h"
#include "testsupport.h"

#include <memory>
#include <optional>

#include <QAction>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "app/apropos.h"
#include "shell/menubar1.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "prefs/preferences.h"

namespace {

// A document window of the kind the program's windows are: it carries the
// bar, registers handlers by name and enables its items.
class HandlerWindow : public QMainWindow, public MenuHandler {
public:
    HandlerWindow()
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        MenuBar1::instance()->attachTo(this);
        setCentralWidget(new QWidget(this));
        resize(400, 200);
        registerMenuHandler(QStringLiteral("EditCopyM"), [this] { runs << "copy"; return false; });
        registerMenuHandler(QStringLiteral("FileFermer"), [this] { runs << "close"; return false; });
        registerMenuHandler(QStringLiteral("FileSave"), [this] { runs << "save"; return false; });
    }
    void Event_MenuBarSelected() override
    {
        ++enablings;
        if (enableSave)
            MenuBar1::Item(QStringLiteral("FileSave"))->setEnabled(true);
        MenuBar1::Item(QStringLiteral("EditCopym"))->setEnabled(true);
    }
    QStringList runs;
    int enablings = 0;
    bool enableSave = true;
};

QStringList enabledItems()
{
    QStringList names;
    for (const QString &name : MenuBar1::instance()->itemNames()) {
        QAction *a = MenuBar1::Item(name);
        if (!a->isSeparator() && a->isEnabled())
            names << name;
    }
    return names;
}

int ledgerCount()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<Fenetre1 *>(w) ? 1 : 0;
    return n;
}

void activate(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    MenuBar1::instance()->UpdateEnabling();
}

} // namespace

class TestMenuBar : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;

private slots:
    void init()
    {
        testsupport::WindowFixture::Options options;
        options.screen = QRect(0, 0, 1280, 800);
        m_fx.emplace(options);
        Capplication::PrefsParDefaut();
    }
    void cleanup()
    {
        deleteLedgersQuietly();
        if (apropos *a = apropos::existing())
            delete a;
        m_fx.reset();
    }

    // Four menus, their titles and the items in order.
    void structure()
    {
        MenuBar1 *bar = MenuBar1::instance();
        QCOMPARE(bar, MenuBar1::instance());
        const QList<QMenu *> menus = bar->menus();
        QCOMPARE(menus.size(), 4);
        QStringList titles, captions;
        for (QMenu *m : menus) {
            titles << m->objectName();
            captions << m->title();
        }
        QCOMPARE(titles, QStringList({"FileMenu", "EditMenu", "Calcul", "Options"}));
        QCOMPARE(captions, QStringList({"File", "Edit", "Calculation", "Options"}));
        QCOMPARE(bar->itemNames(),
                 QStringList({"FileNew", "FileOuvrir", "FileFermer", "UntitledSeparator", "FileImport",
                              "FileExporter", "FileSave", "FileSaveAs", "UntitledSeparator0", "FilePrintSetup",
                              "FilePrint", "FilePrintSelect", "FileQuit", "EditUndo", "EditSeparator1",
                              "EditCut", "EditCopym", "EditPaste", "EditClear", "CalculSoldeBanque",
                              "CalculSoldes", "UntitledSeparator1", "CalculBudget", "CalculStatistiques",
                              "OpAutoMois", "OpAutoAnnee", "OptPrefs", "aproposquillfen"}));
        QCOMPARE(menus.at(0)->actions().size(), 13);
        QCOMPARE(menus.at(1)->actions().size(), 6);
        QCOMPARE(menus.at(2)->actions().size(), 5);
        QCOMPARE(menus.at(3)->actions().size(), 4);
        QCOMPARE(menus.at(1)->actions().at(3), bar->item("EditCopym"));
    }

    void items_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("autoEnabled");
        QTest::addColumn<int>("role");
        const int no = QAction::NoRole;
        auto row = [](const char *name, const char *caption, const char *shortcut, bool autoEnabled, int role) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption)
                                << QString::fromLatin1(shortcut) << autoEnabled << role;
        };
        row("FileNew", "New", "Ctrl+N", false, no);
        row("FileOuvrir", "Open...", "Ctrl+O", false, no);
        row("FileFermer", "Close", "Ctrl+W", true, no);
        row("FileImport", "Import...", "", false, no);
        row("FileExporter", "Export...", "", false, no);
        row("FileSave", "Save", "Ctrl+S", false, no);
        row("FileSaveAs", "Save As...", "", false, no);
        row("FilePrintSetup", "Print setup...", "", true, no);
        row("FilePrint", "Print...", "Ctrl+P", false, no);
        row("FilePrintSelect", "Print the selection...", "", false, no);
        row("FileQuit", "Quit", "Ctrl+Q", true, QAction::QuitRole);
        row("EditUndo", "Undo", "Ctrl+Z", false, no);
        row("EditCut", "Cut", "Ctrl+X", false, no);
        row("EditCopym", "Copie", "Ctrl+C", false, no);
        row("EditPaste", "Paste", "Ctrl+V", false, no);
        row("EditClear", "Delete", "", false, no);
        row("CalculSoldeBanque", "Bank balance", "", false, no);
        row("CalculSoldes", "Progressive balance", "", false, no);
        row("CalculBudget", "Budget", "", true, no);
        row("CalculStatistiques", "Statistics", "", false, no);
        row("OpAutoMois", "Monthly Auto Operations", "", false, no);
        row("OpAutoAnnee", "Annual Auto Operations", "", false, no);
        row("OptPrefs", "Preferences...", "", false, QAction::PreferencesRole);
        row("aproposquillfen", "About Quillfen...", "", false, QAction::AboutRole);
    }
    void items()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, autoEnabled);
        QFETCH(int, role);
        QAction *a = MenuBar1::Item(name);
        QVERIFY(a);
        QCOMPARE(a->objectName(), name);
        QCOMPARE(a->text(), caption);
        QVERIFY(a->isVisible());
        QCOMPARE(int(a->menuRole()), role);
        QCOMPARE(MenuBar1::instance()->isAutoEnabled(name), autoEnabled);
        if (shortcut.isEmpty()) {
            QVERIFY(a->shortcuts().isEmpty());
        } else {
            // The menu shows the first one.
            QCOMPARE(a->shortcut(), QKeySequence(shortcut));
        }
        // Names are looked up without regard to case.
        QCOMPARE(MenuBar1::Item(name.toUpper()), a);
        QCOMPARE(MenuBar1::Item(name.toLower()), a);
    }

    void separatorsAndUnknownNames()
    {
        for (const char *name : {"UntitledSeparator", "UntitledSeparator0", "EditSeparator1", "UntitledSeparator1"})
            QVERIFY(MenuBar1::Item(QString::fromLatin1(name))->isSeparator());
        QCOMPARE(MenuBar1::Item("EditCopyM"), MenuBar1::Item("EditCopym"));
        QCOMPARE(MenuBar1::Item("FileMenu")->menu(), MenuBar1::instance()->menus().at(0));
        QCOMPARE(MenuBar1::Item("NoSuchItem"), nullptr);
        QVERIFY(!MenuBar1::instance()->Dispatch("NoSuchItem"));
    }

    // No window at all, or only the About window: the application's items only.
    void enablingWithoutLedger()
    {
        const QStringList application({"FileNew", "FileOuvrir", "FileQuit", "OptPrefs", "aproposquillfen"});
        MenuBar1::instance()->UpdateEnabling();
        QCOMPARE(enabledItems(), application);
        activate(apropos::instance());
        QCOMPARE(enabledItems(), application);
        for (QMenu *m : MenuBar1::instance()->menus())
            QVERIFY(m->menuAction()->isEnabled());

        // Without a Preferences window its item is disabled; with one, the
        // item is enabled and opens it.
        Capplication::setPreferencesWindowOpener(nullptr);
        QVERIFY(!MenuBar1::Item("OptPrefs")->isEnabled());
        int opened = 0;
        Capplication::setPreferencesWindowOpener([&opened] { ++opened; });
        QVERIFY(MenuBar1::Item("OptPrefs")->isEnabled());
        MenuBar1::Item("OptPrefs")->trigger();
        QCOMPARE(opened, 1);
        installPreferencesWindow();
        QVERIFY(MenuBar1::Item("OptPrefs")->isEnabled());
    }

    // A ledger in front adds its own items; the application's stay.
    void enablingWithLedger()
    {
        Fenetre1 *ledger = App()->NewDoc();
        activate(ledger);
        const QStringList enabled = enabledItems();
        for (const char *name : {"FileNew", "FileOuvrir", "FileQuit", "OptPrefs", "aproposquillfen", "FileSave",
                                 "FileSaveAs", "FileFermer", "CalculSoldes", "CalculSoldeBanque", "EditClear"})
            QVERIFY2(enabled.contains(QString::fromLatin1(name)), name);
        for (const char *name : {"EditUndo", "EditCut", "EditCopym", "EditPaste", "FilePrintSelect"})
            QVERIFY2(!enabled.contains(QString::fromLatin1(name)), name);
    }

    // The handler registered by the window in front runs, found by name
    // without regard to case; application items run the application's.
    void dispatchToFrontWindow()
    {
        HandlerWindow window;
        activate(&window);
        QVERIFY(MenuBar1::Item("EditCopym")->isEnabled());    // "EditCopyM" reaches "EditCopym"
        QVERIFY(MenuBar1::Item("FileFermer")->isEnabled());   // AutoEnabled, handled here
        QVERIFY(!MenuBar1::Item("FilePrintSetup")->isEnabled());   // AutoEnabled, no handler
        QVERIFY(window.enablings > 0);

        MenuBar1::Item("EditCopym")->trigger();
        QCOMPARE(window.runs, QStringList({"copy"}));
        // The shortcut reaches the same handler.
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(window.runs, QStringList({"copy", "copy"}));
        QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(window.runs, QStringList({"copy", "copy", "close"}));

        // A disabled item's shortcut does nothing.
        window.enableSave = false;
        MenuBar1::instance()->UpdateEnabling();
        QVERIFY(!MenuBar1::Item("FileSave")->isEnabled());
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(window.runs.count("save"), 0);
        // Nor does the shortcut of an item the window stopped enabling since
        // the last enabling: choosing it runs the enabling first.
        window.enableSave = true;
        MenuBar1::instance()->UpdateEnabling();
        QVERIFY(MenuBar1::Item("FileSave")->isEnabled());
        window.enableSave = false;
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(window.runs.count("save"), 0);
        QVERIFY(!MenuBar1::Item("FileSave")->isEnabled());
        window.enableSave = true;
        MenuBar1::instance()->UpdateEnabling();
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(window.runs.count("save"), 1);

        // An application item runs the application's handler.
        const int ledgers = ledgerCount();
        QSignalSpy spy(MenuBar1::instance(), &MenuBar1::commandDispatched);
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("FileNew"));
        QCOMPARE(ledgerCount(), ledgers + 1);
    }

    // With a floating window in front, commands go to the window it belongs to.
    void floatingWindowFollowsItsParent()
    {
        HandlerWindow window;
        activate(&window);
        auto *palette = new QWidget(&window, Qt::Tool);
        palette->resize(100, 100);
        activate(palette);
        QVERIFY(MenuBar1::instance()->Dispatch("editcopym"));
        QCOMPARE(window.runs, QStringList({"copy"}));
    }

    // With no active window (no window manager has activated anything), the
    // window in front is the one whose menu bar the user is working in.
    void noActiveWindowFollowsTheBarInUse()
    {
        HandlerWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(nullptr);
        QCOMPARE(QApplication::activeWindow(), nullptr);
        QVERIFY(!MenuBar1::instance()->Dispatch("EditCopym"));   // nobody in front
        QVERIFY(window.runs.isEmpty());

        window.menuBar()->setActiveAction(window.menuBar()->actions().at(1));
        QCOMPARE(QApplication::activeWindow(), nullptr);
        MenuBar1::instance()->UpdateEnabling();
        QVERIFY(MenuBar1::Item("EditCopym")->isEnabled());
        QVERIFY(MenuBar1::instance()->Dispatch("EditCopym"));
        QCOMPARE(window.runs, QStringList({"copy"}));
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Each bar has title items of its own; the shortcuts keep answering in a
    // window whatever bar was built last and whether that one shows.
    void shortcutsWhicheverBarWasBuiltLast()
    {
        HandlerWindow window;
        activate(&window);
        auto later = std::make_unique<HandlerWindow>();   // built last, never shown
        QVERIFY(window.menuBar()->actions().at(0) != later->menuBar()->actions().at(0));
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        later.reset();
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(window.runs, QStringList({"copy", "copy"}));
    }

    // A modal dialog in front blocks every command.
    void modalDialogBlocksCommands()
    {
        HandlerWindow window;
        activate(&window);
        QMessageBox box(QMessageBox::Information, "x", "y", QMessageBox::Ok, &window);
        box.setWindowModality(Qt::WindowModal);
        activate(&box);
        QVERIFY(!MenuBar1::instance()->Dispatch("EditCopym"));
        QVERIFY(!MenuBar1::instance()->Dispatch("FileNew"));
        QVERIFY(window.runs.isEmpty());
        box.close();
    }

    // Every window that carries the bar gets its own QMenuBar over the same
    // menus; the application window shows while no other window carries it.
    void barsAndApplicationWindow()
    {
        MenuBar1 *bar = MenuBar1::instance();
        HandlerWindow one;
        HandlerWindow two;
        QCOMPARE(one.menuBar()->actions().size(), 4);
        QVERIFY(one.menuBar() != two.menuBar());
        QCOMPARE(one.menuBar()->actions().at(0)->menu(), two.menuBar()->actions().at(0)->menu());

        bar->setApplicationWindowManaged(true);
        QMainWindow *appWindow = bar->applicationWindow();
        QTRY_VERIFY(appWindow->isVisible());
        QCOMPARE(appWindow->menuBar()->actions().size(), 4);
        QCOMPARE(appWindow->pos(), QPoint(0, 0));
        testsupport::saveShot(appWindow, QStringLiteral("menubar"));
        one.show();
        QTRY_VERIFY(!appWindow->isVisible());
        one.hide();
        QTRY_VERIFY(appWindow->isVisible());
        bar->setApplicationWindowManaged(false);
        appWindow->hide();
    }
};

QF_APP_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
