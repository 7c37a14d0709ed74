#include "shell/windowrole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kRoleProperty[] = "quillfenAccessibleRole";

// Answers only for the widget's own class, the first name Qt asks about:
// every other widget, and every class Qt knows itself, keeps Qt's interface.
QAccessibleInterface *windowFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

void expose(QWidget *window, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(installed);
    window->setProperty(kRoleProperty, int(role));
}

} // namespace

namespace shell {

void exposeAsFrame(QWidget *window) { expose(window, QAccessible::Window); }
void exposeAsDialog(QWidget *window) { expose(window, QAccessible::Dialog); }
void exposeAsGroup(QWidget *widget) { expose(widget, QAccessible::Grouping); }

} // namespace shell
