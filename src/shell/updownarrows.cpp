/*
 * Builds the stacked arrow pair from two button halves whose pressed signals are forwarded as the
 * pair's upPressed and downPressed. On each resize the pair splits its height between them. The
 * pair's pressed part (m_pressed) is shared with both halves: each paints sunken while its own
 * button is down or while the pair marks its part, so setPressed repaints both. Wheel turns on a
 * half are ignored so that they reach the pair, which reports them as wheelTurned. Key steps come
 * from an event filter on the field given to stepWithKeys.
 */
#include "shell/updownarrows.h"

#include "shell/windowrole.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

namespace {

// One half of the pair: a bevelled arrow that steps as soon as it is
// pressed (the mouse, or a screen reader's press action).
class ArrowHalf : public QAbstractButton {
public:
    // `part` is 1 for the upper half and -1 for the lower, the same values pressedPart() returns,
    // so paintEvent can compare the two directly.
    ArrowHalf(UpDownArrows *pair, int part) : QAbstractButton(pair), m_pair(pair), m_part(part)
    {
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QLatin1String(part == 1 ? "Up" : "Down"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QStyleOptionButton frame;
        frame.initFrom(this);
        frame.rect = rect();
        // Sunken also when the press went to the pair itself (mousePressEvent sets pressedPart),
        // even though this button is not down.
        const bool sunken = isDown() || m_pair->pressedPart() == m_part;
        frame.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &frame, &p, this);

        QStyleOption arrow;
        arrow.initFrom(this);
        // The arrow sits 2 pixels inside the bevel on every side.
        arrow.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(m_part == 1 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                               &p, this);
    }
    // The wheel belongs to the pair.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }

private:
    UpDownArrows *m_pair;
    int m_part;
};

} // namespace

UpDownArrows::UpDownArrows(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    shell::exposeAsGroup(this);
    m_up = new ArrowHalf(this, 1);
    m_down = new ArrowHalf(this, -1);
    connect(m_up, &QAbstractButton::pressed, this, &UpDownArrows::upPressed);
    connect(m_down, &QAbstractButton::pressed, this, &UpDownArrows::downPressed);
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

void UpDownArrows::setSpokenNames(const QString &pair, const QString &up, const QString &down)
{
    setAccessibleName(pair);
    m_up->setAccessibleName(up);
    m_down->setAccessibleName(down);
}

void UpDownArrows::stepWithKeys(QWidget *field)
{
    // Only one field steps the pair at a time: the previous field loses the filter, and a null
    // field just removes it.
    if (m_field)
        m_field->removeEventFilter(this);
    m_field = field;
    if (field)
        field->installEventFilter(this);
}

bool UpDownArrows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is dropped so that keypad arrows count too; any other modifier, such as
        // Shift+Up, leaves the key to the field.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            if (key->key() == Qt::Key_Up)
                emit upPressed();
            else
                emit downPressed();
            // Consumed, so the field never sees the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownArrows::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // For example, with a height of 35 the upper half gets 17 pixels and the lower 18, which takes
    // the odd pixel.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

void UpDownArrows::setPressed(int part)
{
    m_pressed = part;
    m_up->update();
    m_down->update();
}

// A press sent to the pair itself (its halves take the ones on screen).
void UpDownArrows::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // With a height of 34, y 16 presses up and y 17 presses down.
    setPressed(event->position().y() < height() / 2 ? 1 : -1);
    if (m_pressed == 1)
        emit upPressed();
    else
        emit downPressed();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    // Any button's release clears the press, since there is at most one pressed part.
    setPressed(0);
}

void UpDownArrows::wheelEvent(QWheelEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit wheelTurned(pos.x(), pos.y(), event->angleDelta().x(), event->angleDelta().y());
    event->ignore();
}
