#include "shell/windowrole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QList>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kRoleProperty[] = "quillfenAccessibleRole";
// Set on a picture that only decorates, and on its parent, which leaves it
// out of its children.
constexpr char kDecorationProperty[] = "quillfenDecoration";
constexpr char kHidesDecorationsProperty[] = "quillfenHidesDecorations";

bool isDecoration(const QAccessibleInterface *iface)
{
    return iface && iface->object() && iface->object()->property(kDecorationProperty).toBool();
}

// A widget's interface as Qt makes it, but without the decorations among
// its children: a reader walking the window, or asking what lies under the
// pointer, never meets them.
class WithoutDecorations : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> all = children();
        return index >= 0 && index < all.size() ? all.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(children().indexOf(const_cast<QAccessibleInterface *>(child)));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QAccessibleInterface *> all = children();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if ((*it)->isValid() && (*it)->rect().contains(x, y))
                return *it;
        return nullptr;
    }

private:
    QList<QAccessibleInterface *> children() const
    {
        QList<QAccessibleInterface *> shown;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *c = QAccessibleWidget::child(i);
            if (c && !isDecoration(c))
                shown << c;
        }
        return shown;
    }
};

// Answers only for the widget's own class, the first name Qt asks about:
// every other widget, and every class Qt knows itself, keeps Qt's interface.
QAccessibleInterface *windowFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QVariant role = object->property(kRoleProperty);
    if (object->property(kHidesDecorationsProperty).toBool()) {
        // The role Qt gives such a widget, unless it was named here.
        const QAccessible::Role r = role.isValid() ? QAccessible::Role(role.toInt())
                                    : qobject_cast<QDialog *>(widget) ? QAccessible::Dialog
                                                                       : QAccessible::Client;
        return new WithoutDecorations(widget, r);
    }
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void expose(QWidget *window, QAccessible::Role role)
{
    installFactory();
    window->setProperty(kRoleProperty, int(role));
}

} // namespace

namespace shell {

void exposeAsFrame(QWidget *window) { expose(window, QAccessible::Window); }
void exposeAsDialog(QWidget *window) { expose(window, QAccessible::Dialog); }
void exposeAsGroup(QWidget *widget) { expose(widget, QAccessible::Grouping); }

void hideFromScreenReaders(QWidget *decoration)
{
    installFactory();
    decoration->setProperty(kDecorationProperty, true);
    if (QWidget *parent = decoration->parentWidget())
        parent->setProperty(kHidesDecorationsProperty, true);
}

} // namespace shell
