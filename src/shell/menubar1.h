#pragma once
// The program's one menu bar: four menus (File, Edit, Calculation, Options)
// and their 28 items, each known by its name. The bar holds no command code:
// choosing an item runs the handler registered under its name by the front
// window (a MenuHandler), else by the application.
//
// A QMenuBar widget belongs to one window, so the items are shared QActions
// in shared QMenus owned by MenuBar1, and every window that carries the bar
// builds its own QMenuBar from them with attachTo(), with four title items
// of its own that open the shared menus. With no such window on
// screen, the application shows applicationWindow(), a slim top-level window
// holding the same menus.
//
// Enabling: before a menu shows (and whenever UpdateEnabling() is called)
// every item whose AutoEnabled flag is off is disabled, every AutoEnabled item
// is enabled when the front window or the application has a handler for it,
// then the application's and the front window's Event_MenuBarSelected() run.
// Qt ignores the shortcut of a disabled action, so windows call
// UpdateEnabling() when their selection or the clipboard changes.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class MenuHandler;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

class MenuBar1 : public QObject {
    Q_OBJECT
public:
    // The shared menu bar, built on first use (needs a QApplication).
    static MenuBar1 *instance();
    // The shared menu bar if it was built, else nullptr.
    static MenuBar1 *existing();

    // The four menus in order: File, Edit, Calculation, Options.
    QList<QMenu *> menus() const { return m_menus; }
    // A menu by its title's name ("FileMenu", "EditMenu", "Calcul", "Options").
    QMenu *menu(const QString &name) const;
    // An item, separator or menu title (the menu's own title action, which
    // opens the same menu as the titles of the bars) by name, ignoring case;
    // nullptr when there is none.
    QAction *item(const QString &name) const;
    static QAction *Item(const QString &name) { return instance()->item(name); }
    // The names of the 28 items in menu order (separators included).
    QStringList itemNames() const;
    // The AutoEnabled flag of an item (ignoring case); false for unknown names.
    bool isAutoEnabled(const QString &name) const;

    // Builds a QMenuBar from the shared menus and makes it `window`'s menu bar.
    QMenuBar *attachTo(QMainWindow *window);
    // A new QMenuBar holding the shared menus (owned by `parent`).
    QMenuBar *createMenuBar(QWidget *parent);
    // The slim window that shows the bar while no document window is open.
    QMainWindow *applicationWindow();
    QMainWindow *existingApplicationWindow() const { return m_appWindow; }
    // While on, the application window is shown exactly when no other window
    // carrying the bar is visible (re-checked whenever a window shows, hides
    // or closes).
    void setApplicationWindowManaged(bool on);
    // Whether a visible window other than the application window carries the bar.
    bool documentWindowShowsBar() const;

    // The handler of the window in front: the active window, or the nearest
    // MenuHandler among its parents; nullptr when none (or a modal dialog is in front).
    static MenuHandler *frontHandler();
    // The application's handler (the QApplication when it is a MenuHandler).
    static MenuHandler *applicationHandler();

    // Recomputes every item's enabled state (see above).
    void UpdateEnabling();
    // Runs the command of `name` as choosing the item does; true when a
    // handler ran (the quit item always counts as handled).
    bool Dispatch(const QString &name);

signals:
    // After a command was dispatched to a handler (name as the bar spells it).
    void commandDispatched(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Dispatch, without its last guard.
    bool dispatchNow(const QString &name);
    MenuBar1();
    ~MenuBar1() override;
    struct ItemInfo;
    void buildMenu(const QString &titleName, const QString &caption,
                   const QList<ItemInfo> &items);
    void scheduleEnabling();
    // Closes the shared menus left open by an item triggered without a click.
    void closeOpenMenus();
    void scheduleWindowCheck();

    QList<QMenu *> m_menus;
    QList<QAction *> m_titles;
    QList<QAction *> m_items;          // the 28 items in order
    QList<bool> m_autoEnabled;         // parallel to m_items
    QPointer<QMainWindow> m_appWindow;
    bool m_enablingScheduled = false;
    bool m_inEnabling = false;
    bool m_appWindowManaged = false;
    bool m_windowCheckScheduled = false;

    static MenuBar1 *s_instance;
    friend void destroyMenuBar1();
};
