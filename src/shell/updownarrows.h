#pragma once
// A pair of small stacked arrows (up above, down below) beside a date field.
// Pressing the upper half emits upPressed(), the lower half downPressed(); a
// wheel turn emits wheelTurned() with its deltas. It never takes the focus.
//
// Each half is a button of its own to screen readers and voice control (a
// named button with a press action); the keyboard reaches them through the
// field they step (stepWithKeys: Up and Down in that field).

#include <QWidget>

class QAbstractButton;

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // Presses an arrow as a click on that half does.
    void pressUp();
    void pressDown();

    // The names screen readers speak: the pair's (what it steps), and each
    // arrow's.
    void setSpokenNames(const QString &pair, const QString &up, const QString &down);
    // The Up and Down keys in `field` press the upper and lower arrow.
    void stepWithKeys(QWidget *field);

    QAbstractButton *upButton() const { return m_up; }
    QAbstractButton *downButton() const { return m_down; }
    // 1 while the upper half is held, -1 the lower, 0 none.
    int pressedPart() const { return m_pressed; }

signals:
    void upPressed();
    void downPressed();
    // x, y: the pointer in the control; dx, dy: the wheel's angle deltas.
    void wheelTurned(int x, int y, int dx, int dy);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void setPressed(int part);

    int m_pressed = 0;   // 1 up, -1 down, 0 none (drawn sunken while held)
    QAbstractButton *m_up = nullptr;
    QAbstractButton *m_down = nullptr;
    QWidget *m_field = nullptr;
};
