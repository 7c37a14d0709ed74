#pragma once
// The entry dialog of one monthly automatic operation: a floating window,
// one shared instance, shown by the monthly window's Add and Modify and
// loaded through Get(). OK validates the fields in a fixed order and hands
// the operation back to the monthly window, which inserts or replaces it and
// writes the list back into the ledger; the ledger is marked modified.
//
// An operation loaded for modification is remembered by the identity of its
// row in the monthly window's list and by the ledger it came from: OK
// replaces that very operation wherever it has moved, and refuses with a
// message when it was deleted or when the window no longer shows that
// ledger. A type that is not in the list of types is kept as it was.

#include <QPointer>
#include <QString>
#include <QWidget>

class Fenetre1;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDownArrows;
class WAutoMois;
struct oLigne;

class SaisieAutoMois : public QWidget {
    Q_OBJECT
public:
    // The shared dialog: the open one (shown or hidden), else a new one.
    static SaisieAutoMois *instance();
    static SaisieAutoMois *existing();
    ~SaisieAutoMois() override;

    // ---- properties ----------------------------------------------------------
    WAutoMois *pCompte() const { return m_compte.data(); }
    qint64 pNumOp() const { return m_numOp; }
    // Identity of the row loaded for modification (0 for a new operation).
    quint64 pIdOp() const { return m_idOp; }

    // ---- controls --------------------------------------------------------------
    QLineEdit *FieldJour() const { return m_fieldJour; }
    QLineEdit *FieldLibelle() const { return m_fieldLibelle; }
    QLineEdit *FieldDebit() const { return m_fieldDebit; }
    QLineEdit *FieldCredit() const { return m_fieldCredit; }
    QLineEdit *FieldMois() const { return m_fieldMois; }
    QLineEdit *FieldAnnee() const { return m_fieldAnnee; }
    QLabel *StaticText1() const { return m_staticText1; }
    UpDownArrows *ArrowsJour() const { return m_arrowsJour; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QComboBox *MenuLibelle() const { return m_menuLibelle; }
    QComboBox *MenuCategorie() const { return m_menuCategorie; }
    QLabel *StaticText5() const { return m_staticText5; }
    QLabel *StaticText6() const { return m_staticText6; }
    QLineEdit *FieldPointage() const { return m_fieldPointage; }
    QComboBox *MenuType() const { return m_menuType; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QLabel *LabelCompte() const { return m_labelCompte; }

    // ---- methods -----------------------------------------------------------------
    // Loads the dialog for `owner`: row -1 for a new operation, else the row
    // of owner's list being modified; `record` is only read.
    void Get(WAutoMois *owner, qint64 row, const oLigne &record);
    void SelCategorie(const QString &category);
    void SelNature(const QString &type);
    void SelType(const QString &type);
    void JourUp();
    void Jourdown();

    // ---- handlers ------------------------------------------------------------------
    // Whether the dialog answers the event of that name: a handler's name
    // ("PushButton1_Pressed"), a dialog event ("Closing") or a control's
    // event ("ArrowsJour.UpPressed"); case ignored.
    static bool IsEventImplemented(const QString &eventName);

    bool FieldJour_MouseWheel(int x, int y, int dx, int dy);
    bool ArrowsJour_MouseWheel(int x, int y, int dx, int dy);
    void ArrowsJour_UpPressed();
    void ArrowsJour_DownPressed();
    void PushButton1_Pressed();
    void MenuLibelle_SelectionChanged();
    void PushButton2_Pressed();
    void Event_Opening();
    void Event_Closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SaisieAutoMois();
    void Layout();
    void CreateControls();

    QPointer<WAutoMois> m_compte;
    QPointer<Fenetre1> m_ledger;
    qint64 m_numOp = -1;
    quint64 m_idOp = 0;
    // A loaded type that the list of types does not hold, kept for OK while
    // no row of MenuType is chosen.
    QString m_keptType;
    bool m_closed = false;

    QLineEdit *m_fieldJour = nullptr;
    QLineEdit *m_fieldLibelle = nullptr;
    QLineEdit *m_fieldDebit = nullptr;
    QLineEdit *m_fieldCredit = nullptr;
    QLineEdit *m_fieldMois = nullptr;
    QLineEdit *m_fieldAnnee = nullptr;
    QLabel *m_staticText1 = nullptr;
    UpDownArrows *m_arrowsJour = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QComboBox *m_menuLibelle = nullptr;
    QComboBox *m_menuCategorie = nullptr;
    QLabel *m_staticText5 = nullptr;
    QLabel *m_staticText6 = nullptr;
    QLineEdit *m_fieldPointage = nullptr;
    QComboBox *m_menuType = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QLabel *m_labelCompte = nullptr;
};
