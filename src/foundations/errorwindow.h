#pragma once
// The one error sheet of the application. Only Erreurs::ErreurStr shows it;
// tests reach it through ErreurWindow::instance() / existing().

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QWidget;

class ErreurWindow : public QDialog {
    Q_OBJECT
public:
    // The shared sheet, created on first call (parentless until shown).
    static ErreurWindow *instance();
    // The shared sheet if it exists yet, else nullptr.
    static ErreurWindow *existing();

    // Sets the message shown, replacing the previous one.
    void Initialisation(const QString &s);
    // Shows the sheet on `parent`'s window without waiting (no parent: an
    // application-modal, parentless sheet).
    void showOn(QWidget *parent);

    QWidget *Canvas1() const { return m_canvas; }
    QLabel *STerreur() const { return m_label; }
    QPushButton *PushButton1() const { return m_button; }

    QString message() const;

public slots:
    void PushButton1_Pressed();
    void reject() override;        // Escape does not dismiss the error sheet

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit ErreurWindow();
    QWidget *m_canvas = nullptr;
    QLabel *m_label = nullptr;
    QPushButton *m_button = nullptr;
};
