#pragma once
// A pair of small stacked arrows (up above, down below) beside a date field.
// Pressing the upper half emits upPressed(), the lower half downPressed(); a
// wheel turn emits wheelTurned() with its deltas. It never takes the focus.

#include <QWidget>

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // Presses an arrow as a click on that half does.
    void pressUp();
    void pressDown();

signals:
    void upPressed();
    void downPressed();
    // x, y: the pointer in the control; dx, dy: the wheel's angle deltas.
    void wheelTurned(int x, int y, int dx, int dy);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_pressed = 0;   // 1 up, -1 down, 0 none (drawn sunken while held)
};
