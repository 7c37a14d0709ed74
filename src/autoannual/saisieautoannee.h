#pragma once
// The annual operation dialog: one shared floating window in which the user
// enters a new annual automatic operation or changes one, for the annual
// operations window that loaded it (Get). OK validates the fields in order,
// hands the operation to that window, which writes its list back into the
// ledger, marks the ledger modified, plays the validation sound and hides.
//
// An operation loaded for modification is remembered by its row's identity
// and the ledger it was loaded from: OK rewrites that very operation wherever
// it now stands, and refuses with a message when the operation was deleted or
// the list window now shows another account.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class Fenetre1;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDownArrows;
class WAutoAnnee;
struct oLigne;

class SaisieAutoAnnee : public QWidget {
    Q_OBJECT
public:
    // The open instance, or a new one built, shown and opened.
    static SaisieAutoAnnee *instance();
    // The open instance, or nullptr.
    static SaisieAutoAnnee *existing();

    ~SaisieAutoAnnee() override;

    // Whether the dialog answers the event of that name: a handler's name
    // ("PushButton1_Pressed", "Event_Moved"), a window event ("Opening") or a
    // control's event ("ArrowsJour.UpPressed"); case ignored.
    static bool IsEventImplemented(const QString &eventName);

    // ---- properties ------------------------------------------------------------
    WAutoAnnee *pCompte() const { return m_compte.data(); }
    int pNumOp() const { return m_numOp; }
    // Identity of the row loaded for modification (0 for a new operation).
    quint64 pIdOp() const { return m_idOp; }
    // The ledger whose operation is being edited.
    Fenetre1 *ledger() const { return m_ledger.data(); }

    // ---- controls ----------------------------------------------------------------
    QLineEdit *FieldJour() const { return m_fieldJour; }
    QLineEdit *FieldLibelle() const { return m_fieldLibelle; }
    QLineEdit *FieldDebit() const { return m_fieldDebit; }
    QLineEdit *FieldCredit() const { return m_fieldCredit; }
    QLabel *StaticText1() const { return m_staticText1; }
    UpDownArrows *ArrowsJour() const { return m_arrowsJour; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QComboBox *MenuLibelle() const { return m_menuLibelle; }
    QComboBox *MenuCategorie() const { return m_menuCategorie; }
    QLabel *StaticText5() const { return m_staticText5; }
    QLabel *StaticText6() const { return m_staticText6; }
    QLineEdit *FieldMois() const { return m_fieldMois; }
    QLineEdit *FieldAnnee() const { return m_fieldAnnee; }
    QComboBox *MenuType() const { return m_menuType; }
    // Month m (1..12): its letter label and its box.
    QLabel *monthLabel(int m) const;
    QCheckBox *monthBox(int m) const;
    QCheckBox *cbBeep() const { return m_cbBeep; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QLabel *LabelCompte() const { return m_labelCompte; }

    // ---- handlers ------------------------------------------------------------------
    bool FieldJour_MouseWheel(int x, int y, int deltaX, int deltaY);
    bool ArrowsJour_MouseWheel(int x, int y, int deltaX, int deltaY);
    void ArrowsJour_UpPressed();
    void ArrowsJour_DownPressed();
    void PushButton1_Pressed();
    void MenuLibelle_SelectionChanged();
    void PushButton2_Pressed();
    void Event_Moved();
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    void Event_Opening();
    void Event_Closing();

    // ---- methods ---------------------------------------------------------------------
    // Attaches the dialog to `owner` and loads `line` (row -1: a new operation).
    void Get(WAutoAnnee *owner, int row, const oLigne &line);
    void JourDown();
    void JourUp();
    void SelCategorie(const QString &text);
    void SelNature(const QString &text);
    void SelType(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SaisieAutoAnnee();
    void Layout();
    void CreateControls();
    void stepDay(int deltaY);

    QPointer<WAutoAnnee> m_compte;
    QPointer<Fenetre1> m_ledger;
    int m_numOp = 0;
    quint64 m_idOp = 0;
    bool m_closed = false;

    QLineEdit *m_fieldJour = nullptr;
    QLineEdit *m_fieldLibelle = nullptr;
    QLineEdit *m_fieldDebit = nullptr;
    QLineEdit *m_fieldCredit = nullptr;
    QLabel *m_staticText1 = nullptr;
    UpDownArrows *m_arrowsJour = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QComboBox *m_menuLibelle = nullptr;
    QComboBox *m_menuCategorie = nullptr;
    QLabel *m_staticText5 = nullptr;
    QLabel *m_staticText6 = nullptr;
    QLineEdit *m_fieldMois = nullptr;
    QLineEdit *m_fieldAnnee = nullptr;
    QComboBox *m_menuType = nullptr;
    std::array<QLabel *, 12> m_monthLabels{};
    std::array<QCheckBox *, 12> m_monthBoxes{};
    QCheckBox *m_cbBeep = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QLabel *m_labelCompte = nullptr;
};
