// What screen readers are told, through the accessible interfaces Qt hands
// to the accessibility bus: every top-level window is a frame or a dialog,
// the menu bar of a window stays readable after another window carrying the
// bar closed, the search arrows have names, and the save question's title
// comes from the catalogue.

#include "app/apptest.h"
#include "testsupport.h"

#include <functional>
#include <optional>

#include <QAccessible>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "app/apropos.h"
#include "autoannual/saisieautoannee.h"
#include "autoannual/wautoannee.h"
#include "automonthly/saisieautomois.h"
#include "automonthly/wautomois.h"
#include "budget/wbudget.h"
#include "foundations/errorwindow.h"
#include "foundations/routines.h"
#include "foundations/sheets.h"
#include "ledger/ecritopautosdial.h"
#include "ledger/fenetre1.h"
#include "prefs/preferences.h"
#include "shell/menubar1.h"
#include "shell/windowhooks.h"
#include "statdetail/detailstat.h"
#include "stats/wstatresult.h"

namespace {

QAccessible::Role roleOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->role() : QAccessible::NoRole;
}

// The names of a bar's items as screen readers get them, with a check that
// each item is alive, belongs to that bar and opens a menu with items.
QStringList readBar(QMenuBar *bar)
{
    QStringList names;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
    if (!iface || iface->role() != QAccessible::MenuBar)
        return {QStringLiteral("<no menu bar>")};
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *item = iface->child(i);
        if (!item || !item->isValid()) {
            names << QStringLiteral("<dead item>");
            continue;
        }
        QAccessibleInterface *parent = item->parent();
        if (!parent || parent->object() != bar)
            names << QStringLiteral("<item of another bar>");
        QAccessibleInterface *menu = item->childCount() == 1 ? item->child(0) : nullptr;
        if (!menu || menu->role() != QAccessible::PopupMenu || menu->childCount() == 0)
            names << QStringLiteral("<no menu>");
        names << item->text(QAccessible::Name);
    }
    return names;
}


// An item of a bar's menu as screen readers reach it: the bar's title `title`
// (opened with its ShowMenu action when `open`), then the item named `name`.
QAccessibleInterface *menuItem(QMenuBar *bar, const QString &title, const QString &name)
{
    QAccessibleInterface *barIface = QAccessible::queryAccessibleInterface(bar);
    for (int i = 0; barIface && i < barIface->childCount(); ++i) {
        QAccessibleInterface *titleItem = barIface->child(i);
        if (titleItem->text(QAccessible::Name) != title)
            continue;
        if (name.isEmpty())
            return titleItem;
        QAccessibleInterface *menu = titleItem->childCount() == 1 ? titleItem->child(0) : nullptr;
        for (int j = 0; menu && j < menu->childCount(); ++j)
            if (menu->child(j)->text(QAccessible::Name) == name)
                return menu->child(j);
    }
    return nullptr;
}

// Chooses File > `name` in `window`'s bar as voice control does: the title's
// ShowMenu action, then the item's Press action.
bool chooseThroughActions(QMainWindow *window, const QString &name)
{
    QAccessibleInterface *file = menuItem(window->menuBar(), QStringLiteral("File"), QString());
    if (!file || !file->actionInterface())
        return false;
    file->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QAccessibleInterface *item = menuItem(window->menuBar(), QStringLiteral("File"), name);
    if (!item || !item->actionInterface())
        return false;
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

const QStringList kMenuTitles{"File", "Edit", "Calculation", "Options"};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;
    QPointer<Fenetre1> m_ledger;
    QList<QPointer<Fenetre1>> m_ledgers;
    QList<QPointer<QWidget>> m_made;

    // A shown ledger holding one operation (the statistics open only on an
    // account that has operations).
    Fenetre1 *makeLedger(const QString &title)
    {
        auto *w = new Fenetre1;
        m_ledgers << w;
        w->setTitle(title);
        w->account().appendOperationRow({" ", "02/03/2024", "Card", "Supermarket", "Food", "12.50", "", "", "1"});
        w->CalcSolde();
        w->bmodif = false;
        w->show();
        return w;
    }

    Fenetre1 *ledger()
    {
        if (!m_ledger)
            m_ledger = makeLedger(QStringLiteral("Household.qxv"));
        return m_ledger;
    }

    // Opens the window a row names, as the program does.
    QWidget *open(const QString &kind)
    {
        using shell::WindowKind;
        auto opened = [](WindowKind k, QWidget *ledger, const std::function<QWidget *()> &which) {
            shell::openWindow(k, ledger);
            return which();
        };
        if (kind == "ledger")
            return ledger();
        if (kind == "entry")
            return opened(WindowKind::Entry, ledger(), [this] { return ledger()->myWsaisie.data(); });
        if (kind == "monthly")
            return opened(WindowKind::MonthlyAuto, ledger(), [] { return WAutoMois::existing(); });
        if (kind == "monthly form")
            return SaisieAutoMois::instance();
        if (kind == "annual")
            return opened(WindowKind::AnnualAuto, ledger(), [] { return WAutoAnnee::existing(); });
        if (kind == "annual form")
            return SaisieAutoAnnee::instance();
        if (kind == "statistics")
            return opened(WindowKind::Statistics, ledger(), [] { return WStatResult::existing(); });
        if (kind == "statistics detail")
            return DetailStat::open(ledger(), 1, 0, QStringLiteral("Food"), 1, stats::PeriodTexts::fromSettings());
        if (kind == "budget")
            return opened(WindowKind::Budget, ledger(), [] { return WBudget::existing(); });
        if (kind == "preferences")
            return opened(WindowKind::Preferences, nullptr, [] { return Preferences::existing(); });
        if (kind == "about")
            return apropos::instance();
        if (kind == "menu bar window")
            return MenuBar1::instance()->applicationWindow();
        if (kind == "error sheet")
            return ErreurWindow::instance();
        QWidget *made = nullptr;
        if (kind == "save sheet")
            made = new SaveChanges(ledger());
        else if (kind == "file changed sheet")
            made = new FileChanged(ledger());
        else if (kind == "delete sheet")
            made = new Suppression(ledger());
        else if (kind == "posting sheet")
            made = new EcritOpAutosDial(ledger());
        m_made << made;
        return made;
    }

private slots:
    void init()
    {
        m_fx.emplace();
        apropos::setSplashInterval(0);
    }

    void cleanup()
    {
        for (const QPointer<QWidget> &w : std::as_const(m_made))
            delete w.data();
        m_made.clear();
        delete DetailStat::existing();
        delete WStatResult::existing();
        delete WBudget::existing();
        delete SaisieAutoMois::existing();
        delete WAutoMois::existing();
        delete SaisieAutoAnnee::existing();
        delete WAutoAnnee::existing();
        delete Preferences::existing();
        delete apropos::existing();
        if (ErreurWindow *sheet = ErreurWindow::existing())
            sheet->hide();
        for (const QPointer<Fenetre1> &w : std::as_const(m_ledgers))
            if (w) {
                w->bmodif = false;
                delete w.data();
            }
        m_ledgers.clear();
        m_fx.reset();
    }

    void everyWindowIsAFrameOrADialog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("role");
        const int frame = QAccessible::Window;    // "frame" on the bus
        const int dialog = QAccessible::Dialog;
        QTest::newRow("ledger") << "ledger" << frame;
        QTest::newRow("entry") << "entry" << frame;
        QTest::newRow("monthly") << "monthly" << frame;
        QTest::newRow("monthly form") << "monthly form" << dialog;
        QTest::newRow("annual") << "annual" << frame;
        QTest::newRow("annual form") << "annual form" << dialog;
        QTest::newRow("statistics") << "statistics" << frame;
        QTest::newRow("statistics detail") << "statistics detail" << frame;
        QTest::newRow("budget") << "budget" << frame;
        QTest::newRow("preferences") << "preferences" << frame;
        QTest::newRow("about") << "about" << dialog;
        QTest::newRow("menu bar window") << "menu bar window" << frame;
        QTest::newRow("error sheet") << "error sheet" << dialog;
        QTest::newRow("save sheet") << "save sheet" << dialog;
        QTest::newRow("file changed sheet") << "file changed sheet" << dialog;
        QTest::newRow("delete sheet") << "delete sheet" << dialog;
        QTest::newRow("posting sheet") << "posting sheet" << dialog;
    }

    void everyWindowIsAFrameOrADialog()
    {
        QFETCH(QString, kind);
        QFETCH(int, role);
        QWidget *window = open(kind);
        QVERIFY(window);
        QVERIFY(window->isWindow());
        QCOMPARE(int(roleOf(window)), role);
        // Its controls keep the interfaces Qt gives them.
        for (QWidget *child : window->findChildren<QPushButton *>())
            QCOMPARE(roleOf(child), QAccessible::Button);
        // The window speaks its title.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(iface->text(QAccessible::Name), window->windowTitle());
        QVERIFY(iface->childCount() > 0);
    }

    // Screen readers met the menu titles in one ledger's bar; that ledger
    // closes (the statistics close with any ledger): every bar still on
    // screen or built later keeps its titles and their menus, tied to its
    // own bar, as they are to the mouse.
    void menuBarStaysReadableAfterTheLedgerCloses()
    {
        QPointer<Fenetre1> first = makeLedger(QStringLiteral("First.qxv"));
        Fenetre1 *second = makeLedger(QStringLiteral("Second.qxv"));
        QCOMPARE(readBar(first->menuBar()), kMenuTitles);
        QCOMPARE(readBar(second->menuBar()), kMenuTitles);

        QVERIFY(first->close());
        QTRY_VERIFY(!first);
        QCOMPARE(readBar(second->menuBar()), kMenuTitles);
        shell::openWindow(shell::WindowKind::Statistics, second);
        WStatResult *stats = WStatResult::existing();
        DetailStat *detail = DetailStat::open(second, 1, 1, QStringLiteral("Food"), 1, stats::PeriodTexts::fromSettings());
        QVERIFY(stats && detail);
        QCOMPARE(readBar(stats->menuBar()), kMenuTitles);
        QCOMPARE(readBar(detail->menuBar()), kMenuTitles);

        // The menus still hold their items, and the bar still opens them.
        QAccessibleInterface *file = QAccessible::queryAccessibleInterface(stats->menuBar())->child(0);
        QCOMPARE(file->child(0)->child(0)->text(QAccessible::Name), QStringLiteral("New"));
        QCOMPARE(stats->menuBar()->actions().at(0)->menu(), MenuBar1::instance()->menus().at(0));

        // The detail's bar stays readable when the statistics window closes.
        QVERIFY(stats->close());
        QTRY_VERIFY(!WStatResult::existing());
        if (DetailStat::existing())
            QCOMPARE(readBar(DetailStat::existing()->menuBar()), kMenuTitles);
    }


    // File > Close pressed through the accessible actions (as voice control
    // does) on a window in front of a ledger: the menu closes with the
    // window, and the ledger left answers its bar at once, to the
    // accessible actions and to the mouse.
    void closeThroughAccessibleActionLeavesTheBarWorking_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("monthly list") << "monthly";
        QTest::newRow("annual list") << "annual";
        QTest::newRow("second ledger") << "second ledger";
    }

    void closeThroughAccessibleActionLeavesTheBarWorking()
    {
        QFETCH(QString, kind);
        Fenetre1 *remaining = ledger();
        auto *front = qobject_cast<QMainWindow *>(kind == "second ledger" ? makeLedger(QStringLiteral("Second.qxv"))
                                                                          : open(kind));
        QVERIFY(front);
        QPointer<QMainWindow> closing(front);
        front->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), front);

        if (auto *second = qobject_cast<Fenetre1 *>(front))
            second->bmodif = false;
        QVERIFY(chooseThroughActions(front, QStringLiteral("Close")));
        QTRY_VERIFY(!closing);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);

        // The remaining ledger's File menu opens from its own bar.
        remaining->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), remaining);
        QMenu *fileMenu = MenuBar1::instance()->menus().at(0);
        menuItem(remaining->menuBar(), QStringLiteral("File"), QString())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(fileMenu->isVisible());
        fileMenu->close();
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);

        // A click on its "File" title opens the menu, not the list below.
        QMenuBar *bar = remaining->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().at(0)).center());
        QTRY_VERIFY(fileMenu->isVisible());
        fileMenu->close();
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);

        // Its first File command runs: Close closes it (nothing to save).
        QPointer<Fenetre1> guard(remaining);
        remaining->bmodif = false;
        QVERIFY(chooseThroughActions(remaining, QStringLiteral("Close")));
        QTRY_VERIFY(!guard);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void ledgerControlsHaveNames()
    {
        Fenetre1 *w = ledger();
        const QList<std::pair<const char *, const char *>> arrows{{"SearchPrevious", "Find previous"},
                                                                   {"SearchNext", "Find next"}};
        for (const auto &[name, spoken] : arrows) {
            auto *arrow = w->findChild<QToolButton *>(QString::fromLatin1(name));
            QVERIFY2(arrow, name);
            QCOMPARE(QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Name),
                     QString::fromLatin1(spoken));
        }
        // Every control the keyboard reaches in the ledger has a name.
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (c->focusPolicy() == Qt::NoFocus || !c->isVisibleTo(w))
                continue;
            QVERIFY2(!QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name).isEmpty(),
                     qPrintable(c->objectName()));
        }
    }

    // The save question of an untitled ledger is titled from the catalogue,
    // in the user's language.
    void saveQuestionTitleComesFromTheCatalogue()
    {
        Fenetre1 *w = ledger();
        w->setTitle(routines::SansTitre());
        auto *sheet = qobject_cast<SaveChanges *>(open("save sheet"));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Untitled"));
        QCOMPARE(QAccessible::queryAccessibleInterface(sheet)->text(QAccessible::Name), routines::SansTitre());
    }

    // The question asked when another program changed the document's file is
    // titled, to the eye and to a screen reader, with the document's name.
    void fileChangedQuestionIsTitledWithTheDocument_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("title");
        QTest::newRow("named") << "Household.qxv" << "Household.qxv";
        QTest::newRow("untitled") << QString() << routines::SansTitre();
    }

    void fileChangedQuestionIsTitledWithTheDocument()
    {
        QFETCH(QString, document);
        QFETCH(QString, title);
        ledger()->setTitle(document);
        auto *sheet = qobject_cast<FileChanged *>(open("file changed sheet"));
        QVERIFY(sheet);
        QVERIFY(!title.isEmpty());
        QCOMPARE(sheet->windowTitle(), title);
        QCOMPARE(QAccessible::queryAccessibleInterface(sheet)->text(QAccessible::Name), title);
    }
};

QF_APP_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
