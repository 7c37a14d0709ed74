#include "shell/updownarrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

UpDownArrows::UpDownArrows(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QSize UpDownArrows::sizeHint() const
{
    return QSize(16, 34);
}

void UpDownArrows::pressUp()
{
    emit upPressed();
}

void UpDownArrows::pressDown()
{
    emit downPressed();
}

void UpDownArrows::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int half = height() / 2;
    const QRect up(0, 0, width(), half);
    const QRect down(0, half, width(), height() - half);

    for (int part : {1, -1}) {
        const QRect r = part == 1 ? up : down;
        QStyleOptionButton frame;
        frame.initFrom(this);
        frame.rect = r;
        frame.state |= (m_pressed == part) ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &frame, &p, this);

        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = r.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(part == 1 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &p, this);
    }
}

void UpDownArrows::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = event->position().y() < height() / 2 ? 1 : -1;
    update();
    if (m_pressed == 1)
        emit upPressed();
    else
        emit downPressed();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    m_pressed = 0;
    update();
}

void UpDownArrows::wheelEvent(QWheelEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit wheelTurned(pos.x(), pos.y(), event->angleDelta().x(), event->angleDelta().y());
    event->ignore();
}
