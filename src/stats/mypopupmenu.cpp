#include "stats/mypopupmenu.h"

#include <QWheelEvent>

myPopUpMenu::myPopUpMenu(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

bool myPopUpMenu::Event_MouseWheel(int x, int y, int deltaX, int deltaY)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(deltaX)
    if (deltaY > 0)
        Incrementation();
    else if (deltaY < 0)
        decrementation();
    return false;
}

void myPopUpMenu::Incrementation()
{
    if (count() == 0)
        return;
    const int i = currentIndex();
    setCurrentIndex(i + 1 < count() ? i + 1 : 0);
}

void myPopUpMenu::decrementation()
{
    if (count() == 0)
        return;
    const int i = currentIndex();
    setCurrentIndex(i <= 0 ? count() - 1 : i - 1);
}

void myPopUpMenu::wheelEvent(QWheelEvent *event)
{
    // Turning the wheel away from the user (a positive angle) steps to the
    // next row, as a spin box steps up.
    const QPoint p = event->position().toPoint();
    const QPoint d = event->angleDelta();
    if (!Event_MouseWheel(p.x(), p.y(), d.x(), d.y()))
        event->ignore();
}
