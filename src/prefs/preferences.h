#pragma once
// The Preferences window: one shared instance that edits working copies of the
// type, category and description-template lists, the option flags, the list
// position and the sounds, and commits them to the settings on OK. Colours and
// the cheque flag are written at once. Closing the window (OK, Cancel,
// File > Close, quitting) destroys it; the next opening loads the settings
// afresh.

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

#include "shell/menuhandler.h"

class QButtonGroup;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace prefs {
struct PrefsCopy;
}

// A colour rectangle: a fill with a thin black border; a press reports itself.
// It is a button to the keyboard and to screen readers: it takes the focus,
// and Space, Return, Enter or its accessible press action report a press as
// a click does.
class ColorRect : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorRect(QWidget *parent = nullptr);
    QColor fill() const { return m_fill; }
    void setFill(const QColor &colour);

signals:
    void mouseDown(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_fill = Qt::white;
};

class Preferences : public QWidget, public MenuHandler {
    Q_OBJECT
public:
    // The live window, created and filled from the settings when none is open.
    static Preferences *instance();
    // The live window, or nullptr.
    static Preferences *existing();

    ~Preferences() override;

    // ---- properties ----------------------------------------------------------------
    bool pInitialisation = false;   // true while the window selects the sound popups
    QString TypeOfColor;            // the rectangle the colour picker edits

    // ---- controls ----------------------------------------------------------------------
    QPushButton *ButtonOK() const { return m_buttonOK; }
    QPushButton *ButtonAnnuler() const { return m_buttonAnnuler; }
    QTabWidget *TabPanel1() const { return m_tabPanel; }
    // Page 1: Type
    QTreeWidget *ListTypes() const { return m_listTypes; }
    QPushButton *ButAjoutCheque() const { return m_butAjoutCheque; }
    QLineEdit *EditTypes() const { return m_editTypes; }
    QPushButton *ButTypeNew() const { return m_butTypeNew; }
    QPushButton *ButTypeDel() const { return m_butTypeDel; }
    QPushButton *ButTypeModif() const { return m_butTypeModif; }
    // Page 2: Category
    QTreeWidget *ListCategories() const { return m_listCategories; }
    QLineEdit *EditCategories() const { return m_editCategories; }
    QPushButton *ButCatNew() const { return m_butCatNew; }
    QPushButton *ButCatDel() const { return m_butCatDel; }
    QPushButton *ButCatModif() const { return m_butCatModif; }
    // Page 3: Description
    QTreeWidget *ListLibelles() const { return m_listLibelles; }
    QLineEdit *EditLibelles() const { return m_editLibelles; }
    QComboBox *MenuCategories() const { return m_menuCategories; }
    QComboBox *MenuTypes() const { return m_menuTypes; }
    QLineEdit *EditDebit() const { return m_editDebit; }
    QLineEdit *EditCredit() const { return m_editCredit; }
    QPushButton *ButLibNew() const { return m_butLibNew; }
    QPushButton *ButLibDel() const { return m_butLibDel; }
    QPushButton *ButLibModif() const { return m_butLibModif; }
    // Page 4: Miscellaneous
    ColorRect *RectCredit() const { return m_rectCredit; }
    ColorRect *RectDebit() const { return m_rectDebit; }
    ColorRect *RectSoldeNegatif() const { return m_rectSoldeNegatif; }
    ColorRect *RectSoldePositif() const { return m_rectSoldePositif; }
    ColorRect *RectPaires() const { return m_rectPaires; }
    ColorRect *RectPointees() const { return m_rectPointees; }
    QCheckBox *CbNoPrintColor() const { return m_cbNoPrintColor; }
    QCheckBox *CbLignesHori() const { return m_cbLignesHori; }
    QCheckBox *CbLignesVerti() const { return m_cbLignesVerti; }
    QCheckBox *CbRepereDateJour() const { return m_cbRepereDateJour; }
    QCheckBox *CbSaisieDateJour() const { return m_cbSaisieDateJour; }
    QCheckBox *cbSaveAuto() const { return m_cbSaveAuto; }
    QLabel *Canvas1() const { return m_canvas1; }
    QGroupBox *GroupBox1() const { return m_groupBox1; }
    QRadioButton *rbDebutListe() const { return m_rbDebutListe; }
    QRadioButton *rbFinListe() const { return m_rbFinListe; }
    QRadioButton *rbNonPointee() const { return m_rbNonPointee; }
    QRadioButton *rbDateJour() const { return m_rbDateJour; }
    // Page 5: Sounding
    QComboBox *Son(int index) const { return m_son.at(size_t(index)); }
    QLineEdit *efMusiqueIntro() const { return m_efMusiqueIntro; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    // The colour picker: a non-modal colour dialog of this window, shown beside it.
    QColorDialog *ColorPicker1() const;

    // ---- handlers -------------------------------------------------------------------------
    void ButtonOK_Pressed();
    void TabPanel1_PanelChanged();
    void ListCategories_SelectionChanged();
    void EditCategories_TextChanged();
    void ButCatNew_Pressed();
    void ButCatModif_Pressed();
    void ButCatDel_Pressed();
    void EditTypes_TextChanged();
    void ButTypeNew_Pressed();
    void ButTypeModif_Pressed();
    void ButTypeDel_Pressed();
    void EditLibelles_TextChanged();
    void ListLibelles_SelectionChanged();
    void ButLibNew_Pressed();
    void ButLibModif_Pressed();
    void ButLibDel_Pressed();
    bool RectCredit_MouseDown(int x, int y);
    bool RectDebit_MouseDown(int x, int y);
    void EditDebit_FocusReceived();
    void EditCredit_FocusReceived();
    bool RectPaires_MouseDown(int x, int y);
    void Son_SelectionChanged(int index);
    void PushButton1_Pressed();
    bool RectPointees_MouseDown(int x, int y);
    void ListTypes_SelectionChanged();
    void ButAjoutCheque_Pressed();
    bool RectSoldeNegatif_MouseDown(int x, int y);
    bool RectSoldePositif_MouseDown(int x, int y);
    void ButtonAnnuler_Pressed();
    void ColorPicker1_ColorSelected(const QColor &colour);

    void AddMenuHandlers();
    void Event_Opening();
    void Event_Closing();
    bool _FileFermer_Action();
    void SelType(const QString &text);
    void SelCategorie(const QString &text);

    // The controls' state as a copy of the settings (what OK commits).
    prefs::PrefsCopy workingCopy() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Preferences();
    void Layout();
    void CreateControls();
    void showPage(int page);
    void place(QWidget *w, int page, int left, int top, int width, int height);
    void loadSounds();
    void rebuildPopups(bool keepChoice);
    void closeColorPicker();
    bool openColorPicker(const QString &rectName);
    static void repaintLedgers();

    QPushButton *m_buttonOK = nullptr;
    QPushButton *m_buttonAnnuler = nullptr;
    QTabWidget *m_tabPanel = nullptr;
    QTreeWidget *m_listTypes = nullptr;
    QPushButton *m_butAjoutCheque = nullptr;
    QLineEdit *m_editTypes = nullptr;
    QPushButton *m_butTypeNew = nullptr;
    QPushButton *m_butTypeDel = nullptr;
    QPushButton *m_butTypeModif = nullptr;
    QTreeWidget *m_listCategories = nullptr;
    QLineEdit *m_editCategories = nullptr;
    QPushButton *m_butCatNew = nullptr;
    QPushButton *m_butCatDel = nullptr;
    QPushButton *m_butCatModif = nullptr;
    QTreeWidget *m_listLibelles = nullptr;
    QLineEdit *m_editLibelles = nullptr;
    QComboBox *m_menuCategories = nullptr;
    QComboBox *m_menuTypes = nullptr;
    QLineEdit *m_editDebit = nullptr;
    QLineEdit *m_editCredit = nullptr;
    QPushButton *m_butLibNew = nullptr;
    QPushButton *m_butLibDel = nullptr;
    QPushButton *m_butLibModif = nullptr;
    ColorRect *m_rectCredit = nullptr;
    ColorRect *m_rectDebit = nullptr;
    ColorRect *m_rectSoldeNegatif = nullptr;
    ColorRect *m_rectSoldePositif = nullptr;
    ColorRect *m_rectPaires = nullptr;
    ColorRect *m_rectPointees = nullptr;
    QCheckBox *m_cbNoPrintColor = nullptr;
    QCheckBox *m_cbLignesHori = nullptr;
    QCheckBox *m_cbLignesVerti = nullptr;
    QCheckBox *m_cbRepereDateJour = nullptr;
    QCheckBox *m_cbSaisieDateJour = nullptr;
    QCheckBox *m_cbSaveAuto = nullptr;
    QLabel *m_canvas1 = nullptr;
    QGroupBox *m_groupBox1 = nullptr;
    QButtonGroup *m_positionGroup = nullptr;
    QRadioButton *m_rbDebutListe = nullptr;
    QRadioButton *m_rbFinListe = nullptr;
    QRadioButton *m_rbNonPointee = nullptr;
    QRadioButton *m_rbDateJour = nullptr;
    std::array<QComboBox *, 6> m_son{};
    QLineEdit *m_efMusiqueIntro = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QPointer<QColorDialog> m_colorPicker;

    // The controls of each page (index 1..5); page 0 is outside the tab panel.
    std::array<QList<QWidget *>, 6> m_pages;
    bool m_closing = false;
};

// Makes the application's Preferences item open the shared Preferences window.
void installPreferencesWindow();
