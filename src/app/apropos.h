#pragma once
// The About window, which is also the start-up splash. One instance at a
// time: apropos::instance() returns the open one or creates a new one, which
// shows itself centred on the main screen, above the document windows (a
// document window that comes to the front puts it back above; a dialog stays
// above it). While Temporisation is true its
// single-shot timer (2000 ms) closes it; a click in it always closes it.
// Closing ends the instance.

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;
class QWindow;

class apropos : public QWidget {
    Q_OBJECT
public:
    // The open About window, or a new one (shown at once).
    static apropos *instance();
    // The open About window, or nullptr.
    static apropos *existing();
    // The start-up splash: opened (or the open window taken) and kept above
    // every window while `thenRead` reads the documents given at launch.
    // `thenRead` runs from the event loop once the splash is drawn on the
    // screen (at the latest a second later, or when it closes first), since
    // nothing repaints the splash while documents are read.
    static apropos *showSplash(std::function<void()> thenRead);

    // True: the timer closes the window (splash); false: it stays (About box).
    bool Temporisation = true;

    QLabel *StaticText2() const { return m_staticText2; }
    QLabel *StaticText3() const { return m_staticText3; }
    QLabel *StaticText5() const { return m_staticText5; }
    QLabel *StaticText6() const { return m_staticText6; }
    QLabel *StVersion() const { return m_stVersion; }
    QLabel *StaticText7() const { return m_staticText7; }
    QTimer *Timer1() const { return m_timer1; }

    void Timer1_Action();
    bool Event_MouseDown(int x, int y);
    void Event_Opening();

    // The timer's period for windows created from now on (tests); 0 restores 2000 ms.
    static void setSplashInterval(int ms);
    // The longest showSplash waits for the first paint from now on (tests);
    // 0 restores 1000 ms.
    static void setLongestPaintWait(int ms);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

public:
    ~apropos() override;

private:
    explicit apropos(bool launching = false);
    void stayAbove(QWindow *front);
    void leaveTheTop();
    QLabel *makeLabel(const QString &text, int left, int top, int width, int height,
                      int fontSize, bool bold, const QColor &colour, Qt::Alignment alignment,
                      bool multiLine);

    QLabel *m_staticText2 = nullptr;
    QLabel *m_staticText3 = nullptr;
    QLabel *m_staticText5 = nullptr;
    QLabel *m_staticText6 = nullptr;
    QLabel *m_stVersion = nullptr;
    QLabel *m_staticText7 = nullptr;
    QTimer *m_timer1 = nullptr;
    bool m_opened = false;
    std::function<void()> m_afterFirstPaint;
};
