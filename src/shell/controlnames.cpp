/*
 * Gives form controls screen-reader names. Each control is tied to a label as that label's buddy,
 * and the same name is set on both. For a control with nothing on screen, nameWithoutLabel creates
 * a hidden, unfocusable, click-through label that carries the relation.
 */
#include "shell/controlnames.h"

#include <QLabel>
#include <QString>
#include <QWidget>

namespace shell {

void nameByLabel(QWidget *control, QLabel *label, const QString &spoken)
{
    // An empty spoken falls back to the label's visible text.
    const QString name = spoken.isEmpty() ? label->text() : spoken;
    label->setBuddy(control);
    label->setAccessibleName(name);
    control->setAccessibleName(name);
}

void nameByLabel(QWidget *control, QLabel *label) { nameByLabel(control, label, QString()); }

QLabel *nameWithoutLabel(QWidget *control, const QString &name)
{
    // The relation is read among the control's siblings.
    auto *label = new QLabel(name, control->parentWidget());
    // An unnamed control leaves the label unnamed rather than calling it just "Name".
    if (!control->objectName().isEmpty())
        label->setObjectName(control->objectName() + QLatin1String("Name"));
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    label->setBuddy(control);
    label->setAccessibleName(name);
    control->setAccessibleName(name);
    return label;
}

} // namespace shell
