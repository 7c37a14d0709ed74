#pragma once
// The operation entry window of one ledger: a small floating tool window in
// which the user types a new operation or changes an existing one, and from
// which the automatic operations of a chosen month are written into the
// account.
//
// It works on the Account it is given with Set() and knows no window: what it
// writes into the account it announces with operationWritten() (the ledger
// selects and shows that operation), and the account announces the new
// balances itself. The application creates one per ledger on first use,
// attaches it once with Set(), connects it to its ledger, and from then on the
// ledger shows it and asks for Get(-1) (new operation) or Get(row) (modify the
// operation of that list row). Closing the window stores its position in the
// account and emits closing(); the window then deletes itself.
//
// An operation loaded for modification is remembered by the stable identity of
// its account row, not by its row number: OK replaces that very operation even
// after the list was sorted, posted into or had rows deleted, and adds the
// entry as a new operation when the loaded one no longer exists.

#include "document/documentfwd.h"
#include "document/operationform.h"
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDownArrows;
namespace formkit { class DateFields; }

class wSaisie : public QWidget {
    Q_OBJECT
public:
    // Builds the window with every control at its place, then runs
    // Event_Opening (the popups get their rows). No ledger is attached yet.
    explicit wSaisie(QWidget *parent = nullptr);
    ~wSaisie() override;

    // ---- the ledger's entry points ------------------------------------------
    // Attaches the window to `account` (never null) and prepares a blank
    // form: placed at the account's SaisieLeft/SaisieTop, `title` (the
    // ledger's) in LabelCompte, its descriptions in FieldLibelle, its
    // proposed date and cheque number.
    void Set(Account *account, const QString &title);
    // row == -1: prepares a new operation; row >= 0: loads that row (counted
    // from 0) of the account's list for modification.
    void Get(int row);

    // ---- properties ----------------------------------------------------------
    Account *pCompte() const;
    // -1 while a new operation is entered; else the row the operation had
    // when it was loaded (informative: OK finds it again by identity).
    qint64 pNumOp() const { return m_numOp; }
    // Stable identity of the operation loaded for modification (0: none).
    quint64 pIdOp() const { return m_idOp; }
    QString PointageSave() const { return m_pointageSave; }
    qint64 NbreJoursDuMoisSaisie() const;
    bool DebitSaisie() const { return m_debitSaisie; }
    bool CreditSaisie() const { return m_creditSaisie; }

    // ---- controls ------------------------------------------------------------
    QLineEdit *FieldJour() const { return m_fieldJour; }
    QLabel *StaticText1() const { return m_staticText1; }
    QLineEdit *FieldMois() const { return m_fieldMois; }
    QLabel *StaticText2() const { return m_staticText2; }
    QLineEdit *FieldAnnee() const { return m_fieldAnnee; }
    QLabel *StaticText3() const { return m_staticText3; }
    QLabel *StaticText4() const { return m_staticText4; }
    QLineEdit *FieldDebit() const { return m_fieldDebit; }
    QLabel *StaticText5() const { return m_staticText5; }
    QLabel *StaticText6() const { return m_staticText6; }
    QLineEdit *FieldCredit() const { return m_fieldCredit; }
    UpDownArrows *ArrowsJour() const { return m_arrowsJour; }
    UpDownArrows *ArrowsMois() const { return m_arrowsMois; }
    UpDownArrows *ArrowsAnnee() const { return m_arrowsAnnee; }
    QComboBox *MenuType() const { return m_menuType; }
    QLineEdit *FieldCheque() const { return m_fieldCheque; }
    QComboBox *MenuCategorie() const { return m_menuCategorie; }
    QComboBox *MenuLibelle() const { return m_menuLibelle; }
    QPushButton *BouttonOK() const { return m_bouttonOK; }
    QPushButton *PushButtonToday() const { return m_pushButtonToday; }
    QCheckBox *CBpointage() const { return m_cbPointage; }
    QComboBox *FieldLibelle() const { return m_fieldLibelle; }
    QPushButton *EcritOpMens() const { return m_ecritOpMens; }
    QLabel *LabelCompte() const { return m_labelCompte; }
    QLineEdit *FieldPointage() const { return m_fieldPointage; }

    // ---- handlers (bound to the controls; public so that a caller can run
    //      one exactly as the control would) ---------------------------------
    bool FieldJour_MouseWheel(int x, int y, int dx, int dy);
    void FieldJour_FocusLost();
    bool FieldMois_MouseWheel(int x, int y, int dx, int dy);
    void FieldMois_TextChanged();
    void FieldMois_FocusLost();
    bool FieldAnnee_MouseWheel(int x, int y, int dx, int dy);
    void FieldAnnee_TextChanged();
    void FieldDebit_KeyUp(const QString &key);
    void FieldCredit_KeyUp(const QString &key);
    bool ArrowsJour_MouseWheel(int x, int y, int dx, int dy);
    void ArrowsJour_UpPressed();
    void ArrowsJour_DownPressed();
    bool ArrowsMois_MouseWheel(int x, int y, int dx, int dy);
    void ArrowsMois_UpPressed();
    void ArrowsMois_DownPressed();
    bool ArrowsAnnee_MouseWheel(int x, int y, int dx, int dy);
    void ArrowsAnnee_UpPressed();
    void ArrowsAnnee_DownPressed();
    void MenuLibelle_SelectionChanged();
    void BouttonOK_Pressed();
    void PushButtonToday_Pressed();
    void CBpointage_ValueChanged();
    bool EcritOpMens_MouseWheel(int x, int y, int dx, int dy);
    void EcritOpMens_MouseMove(int x, int y);
    void EcritOpMens_Pressed();
    void Event_Moved();
    void Event_Closing();
    void Event_Opening();

    // ---- methods -------------------------------------------------------------
    void JourDown();
    void JourUp();
    void MoisDown();
    void MoisUp();
    void AnneeUp();
    void AnneeDown();
    void SelCategorie(const QString &category);
    void SelNature(const QString &type);
    void SelType(const QString &type);
    void SetBtOpeAutos();
    void SelNatureCheque();
    void NbreJoursSaisie();
    void CorrectJour();

signals:
    // An operation was written into the account (added, replaced or posted):
    // its identity, and whether the list should centre it always (true) or
    // only bring it into view.
    void operationWritten(quint64 id, bool centre);
    // The window is closing (its position is stored in the account).
    void closing();

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void CreateControls();
    // Writes a whole date (day, month, year in this order) so that the
    // fields end holding exactly that date, clamped only to its own month.
    void writeDate(const QString &day, const QString &month, const QString &year);
    void rebuildLibelleRows();
    // After OK wrote the operation: shows it, moves the cheque counter on and
    // empties the form for the next entry.
    void afterWritten(const operationform::Written &written, const QString &description, bool cheque,
                      bool modification, qsizetype popupRows);

    QPointer<Account> m_compte;
    qint64 m_numOp = 0;
    quint64 m_idOp = 0;
    QString m_pointageSave;
    bool m_debitSaisie = false;
    bool m_creditSaisie = false;
    bool m_closed = false;
    // The three date fields stepped as one date (shared with the other forms).
    std::unique_ptr<formkit::DateFields> m_dates;
    int m_okKeyDown = 0;   // Return or Enter that pressed OK, until released

    QLineEdit *m_fieldJour = nullptr;
    QLabel *m_staticText1 = nullptr;
    QLineEdit *m_fieldMois = nullptr;
    QLabel *m_staticText2 = nullptr;
    QLineEdit *m_fieldAnnee = nullptr;
    QLabel *m_staticText3 = nullptr;
    QLabel *m_staticText4 = nullptr;
    QLineEdit *m_fieldDebit = nullptr;
    QLabel *m_staticText5 = nullptr;
    QLabel *m_staticText6 = nullptr;
    QLineEdit *m_fieldCredit = nullptr;
    UpDownArrows *m_arrowsJour = nullptr;
    UpDownArrows *m_arrowsMois = nullptr;
    UpDownArrows *m_arrowsAnnee = nullptr;
    QComboBox *m_menuType = nullptr;
    QLineEdit *m_fieldCheque = nullptr;
    QComboBox *m_menuCategorie = nullptr;
    QComboBox *m_menuLibelle = nullptr;
    QPushButton *m_bouttonOK = nullptr;
    QPushButton *m_pushButtonToday = nullptr;
    QCheckBox *m_cbPointage = nullptr;
    QComboBox *m_fieldLibelle = nullptr;
    QPushButton *m_ecritOpMens = nullptr;
    QLabel *m_labelCompte = nullptr;
    QLineEdit *m_fieldPointage = nullptr;
};
