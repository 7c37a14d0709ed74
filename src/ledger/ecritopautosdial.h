#pragma once
// The sheet that asks, on one ledger window, whether to write the automatic
// operations of the months that have fallen due. Every ledger has its own
// sheet (a child of the ledger); OK posts into that ledger only.

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class Fenetre1;

class EcritOpAutosDial : public QDialog {
    Q_OBJECT
public:
    explicit EcritOpAutosDial(Fenetre1 *ledger);

    // Points the sheet at `f` and shows f's title. Shows nothing.
    void Get(Fenetre1 *f);
    Fenetre1 *pcompte() const { return m_compte.data(); }

    QWidget *Canvas1() const { return m_canvas; }
    QLabel *STerreur() const { return m_question; }
    QPushButton *PushButton1() const { return m_ok; }      // OK
    QPushButton *PushButton2() const { return m_cancel; }  // Cancel
    QLabel *LabelCompte() const { return m_compteLabel; }

public slots:
    void PushButton1_Pressed();
    void PushButton2_Pressed();

protected:
    void reject() override;

private:
    QPointer<Fenetre1> m_compte;
    QWidget *m_canvas = nullptr;
    QLabel *m_question = nullptr;
    QLabel *m_compteLabel = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
