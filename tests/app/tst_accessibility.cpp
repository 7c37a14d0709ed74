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
#include <QTabWidget>
#include <QTabBar>
#include <QLineEdit>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QGraphicsView>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/apropos.h"
#include "autoannual/saisieautoannee.h"
#include "autoannual/wautoannee.h"
#include "automonthly/saisieautomois.h"
#include "automonthly/wautomois.h"
#include "budget/wbudget.h"
#include "foundations/erreurs.h"
#include "foundations/errorwindow.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "foundations/sheets.h"
#include "entry/wsaisie.h"
#include "foundations/mdialogs.h"
#include "foundations/msaisie.h"
#include "ledger/ecritopautosdial.h"
#include "ledger/fenetre1.h"
#include "prefs/preferences.h"
#include "shell/menubar1.h"
#include "shell/updownarrows.h"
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


// Whether `c` is a part Qt builds inside a control of `window` (a list's
// header and scroll bars, a drop-down list's popup and line edit, a tab
// bar's arrows).
bool isInner(QWidget *c, QWidget *window)
{
    for (QWidget *p = c->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractItemView *>(p) || qobject_cast<QTabBar *>(p)
            || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QGraphicsView *>(p))
            return true;
    return false;
}

// The controls of `window` a user works with, as screen readers list them:
// fields, lists, buttons, check boxes, the halves of the date arrows. The
// parts Qt builds inside a control (a list's header and scroll bars, a drop-
// down list's popup and line edit, a tab bar's arrows) and the windows of
// their own (the colour picker) are left out.
QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *c : window->findChildren<QWidget *>()) {
        if (c->window() != window || !c->isVisibleTo(window))
            continue;
        if (!qobject_cast<QLineEdit *>(c) && !qobject_cast<QComboBox *>(c) && !qobject_cast<QAbstractButton *>(c)
            && !qobject_cast<QAbstractItemView *>(c))
            continue;
        if (!isInner(c, window))
            controls << c;
    }
    return controls;
}

// What is wrong with what a reader says for `control`; empty when nothing.
QString spokenFault(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    const QString what = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                          : control->objectName();
    if (!iface)
        return what + QStringLiteral(": no interface");
    const QString name = iface->text(QAccessible::Name);
    const QString value = iface->text(QAccessible::Value);
    if (iface->role() == QAccessible::ComboBox) {
        // On Linux a list's name is its current text: the label it is
        // linked to says what it is.
        const auto labels = iface->relations(QAccessible::Label);
        if (labels.isEmpty())
            return what + QStringLiteral(": drop-down list without a label");
        const QString label = labels.first().first->text(QAccessible::Name);
        if (label.isEmpty() || label == value)
            return what + QStringLiteral(": labelled \"%1\", value \"%2\"").arg(label, value);
        if (control->accessibleName().isEmpty())
            return what + QStringLiteral(": no accessible name");
        return {};
    }
    if (name.trimmed().isEmpty())
        return what + QStringLiteral(": no name");
    // A text field's value is what it holds (other controls give their
    // name again there).
    if (qobject_cast<QLineEdit *>(control) && !value.isEmpty() && name == value)
        return what + QStringLiteral(": named by its value \"%1\"").arg(value);
    return {};
}

// Whether `w` shows a picture: a label showing a pixmap or a movie, a chart
// or other graphics view, a widget whose interface says it is a graphic,
// or a widget of the program's own class that is no control and holds no
// visible widget (it draws what it shows: an icon, a colour, a handle).
bool isPicture(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return !label->pixmap().isNull() || label->movie();
    if (qobject_cast<QGraphicsView *>(w))
        return true;
    const QAccessible::Role role = roleOf(w);
    if (role == QAccessible::Graphic || role == QAccessible::Chart || role == QAccessible::Canvas)
        return true;
    if (QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1Char('Q')))
        return false;
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w)
        || qobject_cast<QAbstractItemView *>(w) || w->isWindow())
        return false;
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(w))
            return false;
    return true;
}

// The pictures of `window` a user sees, as controlsOf() finds the controls.
QList<QWidget *> picturesOf(QWidget *window)
{
    QList<QWidget *> pictures;
    for (QWidget *c : window->findChildren<QWidget *>()) {
        if (c->window() != window || !c->isVisibleTo(window) || !isPicture(c))
            continue;
        if (!isInner(c, window))
            pictures << c;
    }
    return pictures;
}

// Every object a screen reader reaches from `window` by walking its
// accessible children.
QSet<QObject *> reachable(QWidget *window)
{
    QSet<QObject *> found;
    QList<QAccessibleInterface *> todo{QAccessible::queryAccessibleInterface(window)};
    while (!todo.isEmpty()) {
        QAccessibleInterface *iface = todo.takeLast();
        if (!iface || !iface->isValid())
            continue;
        QObject *object = iface->object();
        if (object && found.contains(object))
            continue;
        if (object)
            found << object;
        for (int i = 0; i < iface->childCount(); ++i)
            todo << iface->child(i);
    }
    return found;
}

// What is wrong with what a reader meets of a picture: one in the tree must
// say what it shows; a picture that only decorates is left out of it.
QString pictureFault(QWidget *picture, const QSet<QObject *> &inTree)
{
    if (!inTree.contains(picture))
        return {};
    const QString name = QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Name);
    if (name.trimmed().isEmpty())
        return (picture->objectName().isEmpty() ? QString::fromLatin1(picture->metaObject()->className())
                                                : picture->objectName())
            + QStringLiteral(": picture without a name");
    return {};
}

// The name a reader gives a control or a picture: a drop-down list's is the
// name it is given (its Name on Linux being its current text).
QString spokenName(QWidget *w)
{
    if (qobject_cast<QComboBox *>(w))
        return w->accessibleName();
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// Names that two of `shown` (the controls and named pictures a reader meets
// at once) share: each such name with the two or more that speak it.
QStringList sharedNames(const QList<QWidget *> &shown)
{
    QMap<QString, QStringList> byName;
    for (QWidget *w : shown) {
        const QString name = spokenName(w).trimmed();
        if (!name.isEmpty())
            byName[name.toCaseFolded()]
                << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    QStringList faults;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1)
            faults << QStringLiteral("\"%1\" names %2").arg(it.key(), it.value().join(QStringLiteral(" and ")));
    return faults;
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
        if (kind == "error sheet") {
            ErreurWindow::instance()->Initialisation(Erreurs::erreur01());
            return ErreurWindow::instance();
        }
        QWidget *made = nullptr;
        if (kind == "save sheet")
            made = new SaveChanges(ledger());
        else if (kind == "file changed sheet")
            made = new FileChanged(ledger());
        else if (kind == "delete sheet")
            made = new Suppression(ledger());
        else if (kind == "posting sheet") {
            auto *sheet = new EcritOpAutosDial(ledger());
            sheet->Get(ledger());
            made = sheet;
        }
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
        // The window speaks its title; a sheet without one, its message.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
        if (window->windowTitle().isEmpty())
            QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        else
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


    // Every control of every window says what it is: a name that is not
    // merely its value, and for a drop-down list a label linked to it. A
    // picture says what it shows, or, when it only decorates, is not in the
    // tree a reader walks. No two controls or pictures shown together share
    // a name (two "Today" buttons a reader could not tell apart).
    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"ledger", "entry", "monthly", "monthly form", "annual", "annual form",
                                 "statistics", "statistics detail", "budget", "preferences",
                                 "error sheet", "save sheet", "file changed sheet", "delete sheet",
                                 "posting sheet"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void everyControlHasAName()
    {
        QFETCH(QString, kind);
        QWidget *window = open(kind);
        QVERIFY(window);
        window->show();
        // Preferences shows one page at a time: each page is read.
        auto *tabs = kind == "preferences" ? window->findChild<QTabWidget *>() : nullptr;
        const int pages = tabs ? tabs->count() : 1;
        QStringList faults;
        int controls = 0;
        for (int page = 0; page < pages; ++page) {
            if (tabs)
                tabs->setCurrentIndex(page);
            QList<QWidget *> shown;
            auto note = [&faults](const QString &fault) {
                if (!fault.isEmpty() && !faults.contains(fault))
                    faults << fault;
            };
            for (QWidget *c : controlsOf(window)) {
                ++controls;
                note(spokenFault(c));
                shown << c;
            }
            const QSet<QObject *> inTree = reachable(window);
            for (QWidget *picture : picturesOf(window)) {
                note(pictureFault(picture, inTree));
                if (inTree.contains(picture) && !shown.contains(picture))
                    shown << picture;
            }
            // And whatever else a reader meets as one thing (a splitter
            // handle), labels aside: a label shares its control's name.
            for (QWidget *w : window->findChildren<QWidget *>()) {
                if (w->window() != window || !w->isVisibleTo(window) || !inTree.contains(w) || shown.contains(w)
                    || isInner(w, window))
                    continue;
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
                if (iface->childCount() == 0 && iface->role() != QAccessible::StaticText)
                    shown << w;
            }
            for (const QString &fault : sharedNames(shown))
                note(fault);
        }
        QVERIFY(controls > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The fields of the entry window and of the two forms of automatic
    // operations, by the name a reader gives them (the label beside each).
    void formFieldsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("entry") << "entry"
                               << QStringList{"Day", "Month", "Year", "Bank Check", "Debit", "Credit"};
        QTest::newRow("monthly form") << "monthly form" << QStringList{"Day", "Debit", "Credit"};
        QTest::newRow("annual form") << "annual form" << QStringList{"Day", "Debit", "Credit"};
    }

    void formFieldsAreNamedByTheirLabels()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, names);
        QWidget *window = open(kind);
        QStringList spoken;
        for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
            if (!field->isVisibleTo(window) || qobject_cast<QComboBox *>(field->parentWidget()))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
            const QString name = iface->text(QAccessible::Name);
            // A field named by a label is linked to it.
            const auto labels = iface->relations(QAccessible::Label);
            if (names.contains(name))
                QVERIFY2(!labels.isEmpty() && labels.first().first->text(QAccessible::Name) == name, qPrintable(name));
            spoken << name;
        }
        for (const QString &name : names)
            QVERIFY2(spoken.contains(name), qPrintable(spoken.join(QLatin1Char('|'))));
        // No field is named by its tooltip.
        for (QLineEdit *field : window->findChildren<QLineEdit *>())
            if (!field->toolTip().isEmpty())
                QVERIFY2(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name) != field->toolTip(),
                         qPrintable(field->toolTip()));
    }

    // The drop-down lists a reader used to announce by their value ("2026",
    // "---") are named by the label they are linked to.
    void dropDownListsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("statistics") << "statistics"
                                    << QStringList{mDialogs::efDebut() + " Day", mDialogs::efDebut() + " Month",
                                                   mDialogs::efDebut() + " Year", mDialogs::efFin() + " Day",
                                                   mDialogs::efFin() + " Month", mDialogs::efFin() + " Year"};
        QTest::newRow("preferences sounds")
            << "preferences"
            << QStringList{mDialogs::efValidSaisie(), mDialogs::efOpenSaisie(), mDialogs::efModifOpe(),
                           mDialogs::efSupOpe(), mSaisie::efPointage(), mDialogs::efAlerte()};
        QTest::newRow("entry") << "entry"
                               << QStringList{"Type", "Category", "Description", "Description template"};
        QTest::newRow("monthly form") << "monthly form" << QStringList{"Type", "Category", "Description template"};
        QTest::newRow("annual form") << "annual form" << QStringList{"Type", "Category", "Description template"};
    }

    void dropDownListsAreNamedByTheirLabels()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, labels);
        QWidget *window = open(kind);
        QStringList found;
        for (QComboBox *list : window->findChildren<QComboBox *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
            for (const auto &[label, relation] : iface->relations(QAccessible::Label)) {
                found << label->text(QAccessible::Name);
                QCOMPARE(list->accessibleName(), label->text(QAccessible::Name));
            }
        }
        for (const QString &label : labels)
            QVERIFY2(found.contains(label), qPrintable(label + QStringLiteral(" among ") + found.join(QLatin1Char('|'))));
    }

    // The arrows beside the date fields are named buttons that a reader or
    // voice control presses; each press steps its field.
    void dateArrowsArePressableButtons_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("arrows");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("step");
        QTest::newRow("entry day up") << "entry" << "ArrowsJour" << "Day" << "Increase day" << 1;
        QTest::newRow("entry day down") << "entry" << "ArrowsJour" << "Day" << "Decrease day" << -1;
        QTest::newRow("entry month up") << "entry" << "ArrowsMois" << "Month" << "Increase month" << 1;
        QTest::newRow("entry month down") << "entry" << "ArrowsMois" << "Month" << "Decrease month" << -1;
        QTest::newRow("entry year up") << "entry" << "ArrowsAnnee" << "Year" << "Increase year" << 1;
        QTest::newRow("entry year down") << "entry" << "ArrowsAnnee" << "Year" << "Decrease year" << -1;
        QTest::newRow("monthly form day up") << "monthly form" << "ArrowsJour" << "Day" << "Increase day" << 1;
        QTest::newRow("annual form day down") << "annual form" << "ArrowsJour" << "Day" << "Decrease day" << -1;
    }

    void dateArrowsArePressableButtons()
    {
        QFETCH(QString, kind);
        QFETCH(QString, arrows);
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(int, step);
        QWidget *window = open(kind);
        if (auto *entry = qobject_cast<wSaisie *>(window)) {
            // Arrows identified by their accessors (the entry window's
            // controls carry no object names).
            entry->ArrowsJour()->setObjectName(QStringLiteral("ArrowsJour"));
            entry->ArrowsMois()->setObjectName(QStringLiteral("ArrowsMois"));
            entry->ArrowsAnnee()->setObjectName(QStringLiteral("ArrowsAnnee"));
        }
        auto *pair = window->findChild<UpDownArrows *>(arrows);
        QVERIFY(pair);
        QLineEdit *edit = nullptr;
        for (QLineEdit *e : window->findChildren<QLineEdit *>())
            if (e->isVisibleTo(window) && e->accessibleName() == field)
                edit = e;
        QVERIFY(edit);
        edit->setText(QStringLiteral("10"));
        if (field == "Year")
            edit->setText(QStringLiteral("2024"));
        const int before = edit->text().toInt();

        QAccessibleInterface *group = QAccessible::queryAccessibleInterface(pair);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), field);
        QAccessibleInterface *press = nullptr;
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->text(QAccessible::Name) == button)
                press = group->child(i);
        QVERIFY(press);
        QCOMPARE(press->role(), QAccessible::Button);
        QVERIFY(press->actionInterface());
        press->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(edit->text().toInt(), before + step);
    }


    // The two sheets without a title are named by what they say.
    void untitledSheetsAreNamedByTheirMessage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("error sheet") << "error sheet" << Erreurs::erreur01();
        QTest::newRow("posting sheet") << "posting sheet" << mDialogs::EcrireAutos() + " Household.qxv";
    }

    void untitledSheetsAreNamedByTheirMessage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QWidget *sheet = open(kind);
        QCOMPARE(QAccessible::queryAccessibleInterface(sheet)->text(QAccessible::Name), name);
        if (kind == "error sheet") {
            // The next report renames it.
            Erreurs::ErreurStr(Erreurs::erreur02(), ledger());
            QCOMPARE(QAccessible::queryAccessibleInterface(sheet)->text(QAccessible::Name), Erreurs::erreur02());
        }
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
        // The picture in the corner only decorates: it shows, but a reader
        // walking the window does not meet it.
        QVERIFY(w->Canvas1()->isVisibleTo(w));
        QVERIFY(!w->Canvas1()->pixmap().isNull());
        QVERIFY(!reachable(w).contains(w->Canvas1()));
        // Every control the keyboard reaches in the ledger has a name.
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (c->focusPolicy() == Qt::NoFocus || !c->isVisibleTo(w))
                continue;
            QVERIFY2(!QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name).isEmpty(),
                     qPrintable(c->objectName()));
        }
    }

    // The save question is titled, to the eye and to a screen reader, with
    // the document's name, or the catalogue's name for an untitled one.
    void saveQuestionIsTitledWithTheDocument_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("title");
        QTest::newRow("named") << "Household.qxv" << "Household.qxv";
        QTest::newRow("untitled") << routines::SansTitre() << "Untitled";
        QTest::newRow("no title") << QString() << routines::SansTitre();
    }

    void saveQuestionIsTitledWithTheDocument()
    {
        QFETCH(QString, document);
        QFETCH(QString, title);
        ledger()->setTitle(document);
        auto *sheet = qobject_cast<SaveChanges *>(open("save sheet"));
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), title);
        QCOMPARE(QAccessible::queryAccessibleInterface(sheet)->text(QAccessible::Name), title);
    }

    // Two modified documents close (as quitting closes them): each question
    // names its own document, whichever is open beside it.
    void eachSaveQuestionNamesItsOwnDocument()
    {
        Fenetre1 *named = makeLedger(QStringLiteral("Household.qxv"));
        Fenetre1 *untitled = makeLedger(routines::SansTitre());
        QStringList asked;
        seams::setDialogObserver([&asked](QWidget *dialog) {
            auto *sheet = qobject_cast<SaveChanges *>(dialog);
            if (!sheet)
                return;
            asked << QAccessible::queryAccessibleInterface(sheet)->text(QAccessible::Name);
            QTimer::singleShot(0, sheet, [sheet] { sheet->Cancel()->click(); });
        });
        for (Fenetre1 *w : {untitled, named, untitled}) {
            w->bmodif = true;
            QVERIFY(!w->close());   // cancelled: the document stays open
        }
        QCOMPARE(asked, (QStringList{routines::SansTitre(), QStringLiteral("Household.qxv"), routines::SansTitre()}));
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
