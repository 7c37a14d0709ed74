#pragma once
// The period popups of the statistics window: a popup menu whose selection
// also steps one row with the mouse wheel, wrapping around at both ends. A
// step is an ordinary change of the selected row, so the popup reports it
// like a choice from its menu.

#include <QComboBox>

class myPopUpMenu : public QComboBox {
    Q_OBJECT
public:
    explicit myPopUpMenu(QWidget *parent = nullptr);

    // A turn of the wheel over the popup: a positive vertical delta (the
    // wheel turned away from the user) selects the next row, a negative one
    // the previous row; one row per event; the horizontal delta and the
    // position are not used.
    // Returns false: the event is not taken from the platform.
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    // The next row, the first after the last (or with nothing selected).
    void Incrementation();
    // The previous row, the last before the first (or with nothing selected).
    void decrementation();

protected:
    void wheelEvent(QWheelEvent *event) override;
};
