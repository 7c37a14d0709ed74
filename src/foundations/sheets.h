#pragma once
// The two confirmation sheets: SaveChanges (save a modified account before
// closing?) and Suppression (delete the selected operations?).
//
// Each question gets its own sheet, window-modal to the asking window, so an
// answer given on one window can never reach another. Ask() does the whole
// request: plays sound slot 5, takes a queued test answer if there is one,
// otherwise shows the sheet (reporting it to seams::notifyDialogShown) and
// waits for a button. It returns the answer text:
//   SaveChanges::Ask -> "Save", "NoSave" or "Cancel"
//   Suppression::Ask -> "Delete" or "Cancel"
// Return presses the default button (Save / Delete), Escape answers "Cancel".
// The save question is titled with the name of the document it asks about
// (the catalogue's untitled name for a document without one).
// A sheet that disappears with its window answers "Cancel". Callers do not play
// the alert themselves. The very first SaveChanges sheet built in a run also
// plays slot 5 as it opens, so that first request is heard twice.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The caution icon drawn in the top-left canvas of both sheets.
class CautionCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CautionCanvas(QWidget *parent);
protected:
    void paintEvent(QPaintEvent *event) override;
};

class SaveChanges : public QDialog {
    Q_OBJECT
public:
    explicit SaveChanges(QWidget *window);

    // Asks on `window` (may be null: then application-modal) and returns the answer.
    static QString Ask(QWidget *window);

    QString ButtonPressed() const { return m_buttonPressed; }

    QLabel *StaticText1() const { return m_text; }
    QPushButton *Save() const { return m_save; }
    QPushButton *Cancel() const { return m_cancel; }
    QPushButton *NoSave() const { return m_noSave; }
    QWidget *Canvas1() const { return m_canvas; }

public slots:
    void Save_Pressed();
    void Cancel_Pressed();
    void NoSave_Pressed();

    void reject() override;   // Escape and closing the window answer "Cancel"

private:
    void Event_Opening();
    void answer(const QString &text);

    QString m_buttonPressed;
    QLabel *m_text = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_noSave = nullptr;
    QWidget *m_canvas = nullptr;
};

// Asked before Save writes over a document that another program (or another
// copy of this one) changed since this window read or saved it. Answers
// "Overwrite" (write this account over it), "SaveAs" (keep the other version
// and save this account under another name) or "Cancel". Return presses
// Save As, the choice that loses nothing.
class FileChanged : public QDialog {
    Q_OBJECT
public:
    explicit FileChanged(QWidget *window);

    static QString Ask(QWidget *window);

    QString ButtonPressed() const { return m_buttonPressed; }

    QLabel *StaticText1() const { return m_text; }
    QPushButton *Overwrite() const { return m_overwrite; }
    QPushButton *SaveAs() const { return m_saveAs; }
    QPushButton *Cancel() const { return m_cancel; }

    void reject() override;

private:
    void answer(const QString &text);

    QString m_buttonPressed;
    QLabel *m_text = nullptr;
    QPushButton *m_overwrite = nullptr;
    QPushButton *m_saveAs = nullptr;
    QPushButton *m_cancel = nullptr;
};

class Suppression : public QDialog {
    Q_OBJECT
public:
    explicit Suppression(QWidget *window);

    static QString Ask(QWidget *window);

    QString ButtonPressed() const { return m_buttonPressed; }

    QWidget *Canvas1() const { return m_canvas; }
    QLabel *StaticText1() const { return m_text; }
    QPushButton *Cancel() const { return m_cancel; }
    QPushButton *Save() const { return m_save; }   // the "Delete" button

public slots:
    void Cancel_Pressed();
    void Save_Pressed();
    void reject() override;

private:
    void answer(const QString &text);

    QString m_buttonPressed;
    QWidget *m_canvas = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
};
