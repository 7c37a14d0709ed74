#pragma once
// Menu commands are routed by item name. A window (or the application object)
// that handles menu items derives from MenuHandler, registers one handler per
// item name when it is created, and enables its items in
// Event_MenuBarSelected(), which the menu bar calls each time it is about to
// show (and whenever a window asks for its enabling to be re-run, because Qt
// ignores the shortcut of a disabled action).

#include <QHash>
#include <QString>
#include <functional>

class MenuHandler {
public:
    virtual ~MenuHandler() = default;

    using Handler = std::function<bool()>;

    // Registers `handler` under `itemName`; names are matched without regard to case.
    void registerMenuHandler(const QString &itemName, Handler handler)
    {
        m_menuHandlers.insert(itemName.toLower(), std::move(handler));
    }
    bool hasMenuHandler(const QString &itemName) const
    {
        return m_menuHandlers.contains(itemName.toLower());
    }
    // Runs the handler of `itemName`; false when there is none.
    bool runMenuHandler(const QString &itemName)
    {
        auto it = m_menuHandlers.constFind(itemName.toLower());
        if (it == m_menuHandlers.constEnd())
            return false;
        (*it)();
        return true;
    }

    // Enables the items this window handles. Called after the menu bar has
    // reset every item to its automatic state.
    virtual void Event_MenuBarSelected() {}

private:
    QHash<QString, Handler> m_menuHandlers;
};
