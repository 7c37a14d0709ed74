/*
 * Builds and drives the shared entry window for annual operations. The constructor fixes the
 * window, creates every control with its tab order and connections, and fills the three popups
 * without applying a template. Get then binds the window to a list window and its ledger and
 * copies one record into the fields, ticking a month box for each two-digit code in the months
 * text. Wheel turns, the arrow buttons and the Today button only rewrite the day field, while the
 * description popup copies a template into the other fields. PushButton1_Pressed reads the fields
 * back into a record, stopping at the first failed check, and passes it to the list window.
 * Closing sets m_closed, so the next instance() builds a fresh window, and saves the position in
 * the ledger's account.
 */
#include "autoannual/saisieautoannee.h"
#include "shell/amountdisplay.h"
#include "shell/controlnames.h"
#include "shell/textlook.h"

#include "autoannual/core/annualmodel.h"
#include "autoannual/core/annualrows.h"
#include "autoannual/core/mautoannee.h"
#include "autoannual/wautoannee.h"
#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/mdialogs.h"
#include "foundations/msaisie.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "shell/formkit.h"
#include "shell/windowrole.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The single pointer that instance() and existing() both read. Because it is a QPointer, it turns
// null once the closed window deletes itself. As a function-local static, it is built on first
// use.
QPointer<SaisieAutoAnnee> &sharedDialog()
{
    static QPointer<SaisieAutoAnnee> dialog;
    return dialog;
}

using formkit::findInList;
using formkit::singleLine;
using formkit::selectRow;

// Returns the font as adjusted by shell::layoutFont. The argument is taken by value, so the
// control's own font is unchanged until the caller sets the result.
QFont sized(QFont font, int pixels)
{
    return shell::layoutFont(font, pixels);
}

using formkit::makeField;
using formkit::makeLabel;
using formkit::makePopup;

} // namespace

// ---------------------------------------------------------------------------
// The shared instance

SaisieAutoAnnee *SaisieAutoAnnee::instance()
{
    QPointer<SaisieAutoAnnee> &shared = sharedDialog();
    // A window that has closed but is not yet deleted still holds the pointer. m_closed makes it
    // count as gone, so a new window is made.
    if (shared && !shared->m_closed)
        return shared;
    // The new window is shown at once, so the caller gets a visible window even before Get loads a
    // record into it.
    shared = new SaisieAutoAnnee;
    shared->show();
    return shared;
}

SaisieAutoAnnee *SaisieAutoAnnee::existing()
{
    const QPointer<SaisieAutoAnnee> &shared = sharedDialog();
    // Unlike instance(), this never creates a window. A closed or deleted window gives nullptr, so
    // callers can hide or close the dialog without opening one.
    return shared && !shared->m_closed ? shared.data() : nullptr;
}

SaisieAutoAnnee::SaisieAutoAnnee() : QWidget(nullptr, Qt::Tool)
{
    shell::exposeAsDialog(this);
    // Closing deletes the widget, and the deletion nulls the shared QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // Order matters here: Layout fixes title, flags and size before controls are placed at
    // absolute positions, and Event_Opening fills popups that CreateControls has just made.
    Layout();
    CreateControls();
    Event_Opening();
}

SaisieAutoAnnee::~SaisieAutoAnnee() = default;

bool SaisieAutoAnnee::IsEventImplemented(const QString &eventName)
{
    // The list names the handlers this class defines. How a name is matched against it is decided
    // by formkit::answersEvent.
    return formkit::answersEvent(eventName, {"FieldJour_MouseWheel", "ArrowsJour_MouseWheel", "ArrowsJour_UpPressed",
                                             "ArrowsJour_DownPressed", "PushButton1_Pressed",
                                             "MenuLibelle_SelectionChanged", "PushButton2_Pressed", "Event_Moved",
                                             "Event_MouseWheel", "Event_Opening", "Event_Closing"});
}

void SaisieAutoAnnee::Layout()
{
    setWindowTitle(mSaisie::TitreSaisieOpAnnuelles());
    // Replaces the flags given to the constructor, keeping Tool and adding title, close and
    // minimize buttons. It is set before the first show, because changing flags on a shown widget
    // hides it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Every control below sits at a fixed pixel position inside this 449 by 372 area, so the
    // window cannot be resized.
    setFixedSize(449, 372);
}

void SaisieAutoAnnee::CreateControls()
{
    m_fieldJour = makeField(this, QStringLiteral("15"), mSaisie::HelpJour());
    m_fieldJour->setObjectName(QStringLiteral("FieldJour"));
    m_fieldJour->setGeometry(36, 70, 27, 34);
    // Two characters are enough for days 1 to 31. The range itself is checked only when OK is
    // pressed.
    m_fieldJour->setMaxLength(2);
    m_fieldJour->setAccessibleName(mSaisie::efJour());

    m_fieldLibelle = makeField(this, QString(), mSaisie::HelpFieldLibelle());
    m_fieldLibelle->setObjectName(QStringLiteral("FieldLibelle"));
    m_fieldLibelle->setGeometry(20, 165, 195, 34);
    m_fieldLibelle->setAccessibleName(mDialogs::efLibelles());

    m_fieldDebit = makeField(this, QString(), mSaisie::helpFieldDebit());
    m_fieldDebit->setObjectName(QStringLiteral("FieldDebit"));
    m_fieldDebit->setGeometry(84, 250, 80, 34);
    m_fieldDebit->setAccessibleName(mSaisie::efDebit());

    m_fieldCredit = makeField(this, QString(), mSaisie::helpFieldCredit());
    m_fieldCredit->setObjectName(QStringLiteral("FieldCredit"));
    m_fieldCredit->setGeometry(290, 250, 80, 34);
    m_fieldCredit->setAccessibleName(mSaisie::efCredit());
    // A long amount keeps its sign and leading digits in view.
    shell::keepAmountWhole(m_fieldDebit);
    shell::keepAmountWhole(m_fieldCredit);

    m_staticText1 = makeLabel(this, mSaisie::efJour(), Qt::AlignHCenter, 12);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(29, 40, 48, 34);

    m_arrowsJour = new UpDownArrows(this);
    m_arrowsJour->setObjectName(QStringLiteral("ArrowsJour"));
    m_arrowsJour->setGeometry(64, 70, 13, 34);
    // The arrows stay out of the focus chain, so focus remains on the day field they step.
    m_arrowsJour->setFocusPolicy(Qt::NoFocus);

    m_pushButton1 = new QPushButton(routines::bOK(), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setGeometry(330, 300, 71, 34);
    m_pushButton1->setFont(sized(m_pushButton1->font(), 12));
    // Marked as the window's default button. Return is routed to it by keyPressEvent.
    m_pushButton1->setDefault(true);
    m_pushButton1->setAccessibleName(m_pushButton1->text());

    m_menuLibelle = makePopup(this, mSaisie::helpMenuLibelle());
    m_menuLibelle->setObjectName(QStringLiteral("MenuLibelle"));
    m_menuLibelle->setGeometry(20, 205, 195, 34);

    m_menuCategorie = makePopup(this, mSaisie::helpMenuCategorie());
    m_menuCategorie->setObjectName(QStringLiteral("MenuCategorie"));
    m_menuCategorie->setGeometry(229, 165, 189, 34);

    m_staticText5 = makeLabel(this, mSaisie::efDebit(), Qt::AlignRight, 12);
    m_staticText5->setObjectName(QStringLiteral("StaticText5"));
    m_staticText5->setGeometry(20, 250, 60, 34);

    m_staticText6 = makeLabel(this, mSaisie::efCredit(), Qt::AlignRight, 12);
    m_staticText6->setObjectName(QStringLiteral("StaticText6"));
    m_staticText6->setGeometry(224, 250, 60, 34);

    m_fieldMois = makeField(this, QStringLiteral("12"), mSaisie::HelpMois());
    m_fieldMois->setObjectName(QStringLiteral("FieldMois"));
    m_fieldMois->setGeometry(82, 70, 27, 34);
    m_fieldMois->setAccessibleName(mSaisie::efMois());
    // Never shown: this field only carries the month codes between Get, the month boxes and the
    // record that OK builds.
    m_fieldMois->setEnabled(false);
    m_fieldMois->hide();

    m_fieldAnnee = makeField(this, QStringLiteral("2000"), QString());
    m_fieldAnnee->setObjectName(QStringLiteral("FieldAnnee"));
    m_fieldAnnee->setGeometry(156, 107, 53, 34);
    m_fieldAnnee->setAccessibleName(mSaisie::efAnnee());
    // Hidden and disabled. Get writes the record's year here, and PushButton1_Pressed does not
    // read it back into the record.
    m_fieldAnnee->setEnabled(false);
    m_fieldAnnee->hide();

    m_menuType = makePopup(this, mSaisie::HelpMenuType());
    m_menuType->setObjectName(QStringLiteral("MenuType"));
    m_menuType->setGeometry(229, 125, 186, 34);

    // The twelve months: a letter above each box; only January's letter
    // comes from the catalogue.
    const QString letters[12] = {mSaisie::efM1(),      QStringLiteral("F"), QStringLiteral("M"),
                                 QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("J"),
                                 QStringLiteral("J"), QStringLiteral("A"), QStringLiteral("S"),
                                 QStringLiteral("O"), QStringLiteral("N"), QStringLiteral("D")};
    const int labelNumbers[12] = {3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const QStringList monthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                    QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                    QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                    QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    for (int m = 0; m < 12; ++m) {
        // Months are placed 20 pixels apart from x = 112, so January sits at 112 and December at
        // 112 + 20 × 11 = 332.
        const int left = 112 + 20 * m;
        QLabel *label = makeLabel(this, letters[m], Qt::AlignHCenter, 12);
        // Label names follow labelNumbers: StaticText3, StaticText4, then StaticText7 to
        // StaticText16. StaticText5 and StaticText6 are left for the amount labels.
        label->setObjectName(QStringLiteral("StaticText%1").arg(labelNumbers[m]));
        label->setGeometry(left, 40, 16, 34);
        // Both arrays are indexed 0..11 for months 1..12; monthLabel and monthBox do the
        // conversion.
        m_monthLabels[size_t(m)] = label;
        auto *box = new QCheckBox(this);
        // Box names are zero-padded month numbers: month 1 gives cb01 and month 12 gives cb12.
        box->setObjectName(QStringLiteral("cb%1").arg(m + 1, 2, 10, QLatin1Char('0')));
        box->setGeometry(left, 75, 20, 20);
        box->setChecked(false);
        box->setAccessibleName(monthNames.at(m));
        m_monthBoxes[size_t(m)] = box;
    }

    m_cbBeep = new QCheckBox(mSaisie::emettreson(), this);
    m_cbBeep->setObjectName(QStringLiteral("cbBeep"));
    m_cbBeep->setGeometry(36, 300, 279, 34);
    m_cbBeep->setFont(sized(m_cbBeep->font(), 12));
    m_cbBeep->setToolTip(mSaisie::HelpcbBeep());
    m_cbBeep->setAccessibleName(m_cbBeep->text());
    m_cbBeep->setChecked(false);

    m_pushButton2 = new QPushButton(mSaisie::Aujourdhui(), this);
    m_pushButton2->setObjectName(QStringLiteral("PushButton2"));
    m_pushButton2->setGeometry(29, 107, 117, 34);
    m_pushButton2->setAutoDefault(false);
    m_pushButton2->setAccessibleName(m_pushButton2->text());

    shell::nameByLabel(m_fieldJour, m_staticText1);
    shell::nameByLabel(m_fieldDebit, m_staticText5);
    shell::nameByLabel(m_fieldCredit, m_staticText6);
    formkit::nameOperationPopups(m_menuType, m_menuCategorie, m_menuLibelle);
    formkit::nameDayArrows(m_arrowsJour, m_fieldJour);

    // Shows routines::SansTitre() until Get writes the ledger's title.
    m_labelCompte = makeLabel(this, routines::SansTitre(), Qt::AlignHCenter, 0);
    m_labelCompte->setObjectName(QStringLiteral("LabelCompte"));
    m_labelCompte->setGeometry(47, 5, 382, 34);

    m_pushButton1->setAutoDefault(false);

    // Keyboard order: the order of creation (controls without focus are passed over).
    QList<QWidget *> order = {m_fieldJour,   m_fieldLibelle, m_fieldDebit, m_fieldCredit,
                              m_pushButton1, m_menuLibelle,  m_menuCategorie, m_menuType};
    // The boxes join the chain from January to December, the order in which m_monthBoxes was
    // filled.
    for (QCheckBox *box : m_monthBoxes)
        order.append(box);
    order << m_cbBeep << m_pushButton2;
    // Links each control to the next, starting at index 1 so that every pair (i-1, i) is linked
    // once. The chain runs day, description, debit, credit, OK, the popups, the twelve boxes,
    // beep, Today.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    // Handlers.
    m_fieldJour->installEventFilter(this);
    // Up and down clicks and wheel turns over the arrows each step the day by one.
    formkit::connectArrows(m_arrowsJour, this, &SaisieAutoAnnee::ArrowsJour_UpPressed,
                           &SaisieAutoAnnee::ArrowsJour_DownPressed, &SaisieAutoAnnee::ArrowsJour_MouseWheel);
    // The clicked(bool) signal is adapted through a lambda because the handler takes no arguments.
    connect(m_pushButton1, &QPushButton::clicked, this, [this] { PushButton1_Pressed(); });
    connect(m_pushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
    // Choosing the row already shown applies its template again.
    formkit::connectTemplatePopup(m_menuLibelle, this, &SaisieAutoAnnee::MenuLibelle_SelectionChanged);
}

QLabel *SaisieAutoAnnee::monthLabel(int m) const
{
    // A month outside 1..12 gives nullptr instead of reading past the array.
    return m >= 1 && m <= 12 ? m_monthLabels[size_t(m - 1)] : nullptr;
}

QCheckBox *SaisieAutoAnnee::monthBox(int m) const
{
    return m >= 1 && m <= 12 ? m_monthBoxes[size_t(m - 1)] : nullptr;
}

// ---------------------------------------------------------------------------
// Window events

void SaisieAutoAnnee::Event_Opening()
{
    // Filled quietly: no row is selected and no template applied.
    formkit::fillPreferencePopups(m_menuCategorie, m_menuLibelle, m_menuType);
}

// Does nothing. The position is saved only when the window closes, by Event_Closing.
void SaisieAutoAnnee::Event_Moved() {}

void SaisieAutoAnnee::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    Event_Moved();
}

void SaisieAutoAnnee::closeEvent(QCloseEvent *event)
{
    // Event_Closing runs before the base handler. The event stays accepted, so the window then
    // deletes itself.
    Event_Closing();
    QWidget::closeEvent(event);
}

void SaisieAutoAnnee::Event_Closing()
{
    // Repeated calls do nothing after the first. The flag also makes instance() and existing()
    // treat this window as gone.
    if (m_closed)
        return;
    m_closed = true;
    // With no list window, or one with no ledger, there is no account to hold the position.
    if (!m_compte || !m_compte->pWindow())
        return;
    Account &acc = m_compte->pWindow()->account();
    // The position is stored in the ledger's account, and Get reads it back from there on the next
    // load.
    acc.SaisieAutoAnneeTop = pos().y();
    acc.SaisieAutoAnneeLeft = pos().x();
}

bool SaisieAutoAnnee::Event_MouseWheel(int, int, int, int deltaY)
{
    // Only the vertical delta counts. Its sign picks the direction and its size is ignored, so
    // each call steps the day by one at most.
    stepDay(deltaY);
    return false;
}

void SaisieAutoAnnee::wheelEvent(QWheelEvent *event)
{
    // A turn over the day field or its arrows has stepped the day already.
    QWidget *under = childAt(event->position().toPoint());
    if (under == m_fieldJour || under == m_arrowsJour) {
        event->accept();
        return;
    }
    // A turn anywhere else in the window also steps the day; the position is passed in window
    // coordinates.
    const QPoint p = event->position().toPoint();
    Event_MouseWheel(p.x(), p.y(), event->angleDelta().x(), event->angleDelta().y());
    event->accept();
}

void SaisieAutoAnnee::keyPressEvent(QKeyEvent *event)
{
    // Return presses the default button from every control (a text field
    // passes the key on to the window).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked, so Return runs the same validation as a mouse press on OK.
        m_pushButton1->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SaisieAutoAnnee::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fieldJour && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint p = wheel->position().toPoint();
        // The coordinates are in the day field's own frame, because the event was delivered to
        // that field.
        FieldJour_MouseWheel(p.x(), p.y(), wheel->angleDelta().x(), wheel->angleDelta().y());
        // Stepped once: the turn goes no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Loading

void SaisieAutoAnnee::Get(WAutoAnnee *owner, int row, const oLigne &line)
{
    // A null owner leaves the dialog exactly as it was.
    if (!owner)
        return;
    m_compte = owner;
    // The ledger is kept separately from the owner, so OK can tell whether the list window has
    // since switched to another account.
    m_ledger = owner->pWindow();
    m_labelCompte->setText(m_ledger ? m_ledger->Title() : routines::SansTitre());
    m_labelCompte->setAccessibleName(m_labelCompte->text());
    m_numOp = row;
    // A new operation (row -1) gets identity 0. Otherwise the model's id for the row is stored,
    // and OK later turns that id back into a row.
    m_idOp = row >= 0 ? owner->model()->idAt(row) : 0;
    if (m_ledger) {
        const Account &acc = m_ledger->account();
        // The saved position is clamped to ±32000 before narrowing to int, so an out-of-range
        // stored value still gives a usable coordinate.
        move(int(std::clamp<qint64>(acc.SaisieAutoAnneeLeft, -32000, 32000)),
             int(std::clamp<qint64>(acc.SaisieAutoAnneeTop, -32000, 32000)));
    }
    // The beep box is ticked only when pointage equals the beep mark.
    m_cbBeep->setChecked(line.pointage == autoannual::beepMark());
    m_fieldJour->setText(line.jour);
    m_fieldMois->setText(line.mois);
    m_fieldAnnee->setText(line.annee);
    SelNature(line.nature);
    m_fieldLibelle->setText(line.description);
    // The cursor is put at 0 so that a long description shows its start.
    m_fieldLibelle->setCursorPosition(0);
    SelCategorie(line.code);
    m_fieldDebit->setText(line.debit);
    m_fieldCredit->setText(line.credit);
    // All boxes are cleared first, so months from a previous load do not linger.
    for (QCheckBox *box : m_monthBoxes)
        box->setChecked(false);
    const QString codes = m_fieldMois->text();
    // The codes are read two characters at a time: "0103" gives "01" and "03", which tick January
    // and March. A piece outside 01..12, or a trailing single character, ticks nothing.
    for (qsizetype pos = 0; pos < codes.size(); pos += 2) {
        const QString piece = codes.mid(pos, 2);
        for (int m = 1; m <= 12; ++m)
            if (piece == QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')))
                m_monthBoxes[size_t(m - 1)]->setChecked(true);
    }
    // Focus and selection go to the day, so typing replaces it.
    m_fieldJour->setFocus(Qt::OtherFocusReason);
    m_fieldJour->selectAll();
}

// ---------------------------------------------------------------------------
// Day stepping

void SaisieAutoAnnee::JourUp()
{
    // steppedDay computes the new day from the current text. The cursor is then placed after at
    // most two characters.
    m_fieldJour->setText(QString::number(formkit::steppedDay(m_fieldJour->text(), +1)));
    m_fieldJour->setCursorPosition(std::min<int>(2, int(m_fieldJour->text().size())));
    m_fieldJour->update();
}

void SaisieAutoAnnee::JourDown()
{
    m_fieldJour->setText(QString::number(formkit::steppedDay(m_fieldJour->text(), -1)));
    m_fieldJour->setCursorPosition(std::min<int>(2, int(m_fieldJour->text().size())));
    m_fieldJour->update();
}

void SaisieAutoAnnee::stepDay(int deltaY)
{
    // A deltaY of 0, as from a purely horizontal turn, leaves the day unchanged.
    if (deltaY > 0)
        JourUp();
    else if (deltaY < 0)
        JourDown();
}

bool SaisieAutoAnnee::FieldJour_MouseWheel(int, int, int, int deltaY)
{
    stepDay(deltaY);
    return false;
}

bool SaisieAutoAnnee::ArrowsJour_MouseWheel(int, int, int, int deltaY)
{
    stepDay(deltaY);
    return false;
}

void SaisieAutoAnnee::ArrowsJour_UpPressed() { JourUp(); }

void SaisieAutoAnnee::ArrowsJour_DownPressed() { JourDown(); }

void SaisieAutoAnnee::PushButton2_Pressed()
{
    // Writes today's day of the month from seams::today() without padding (5 for the fifth). OK
    // later rewrites it through routines::formatagedate.
    m_fieldJour->setText(QString::number(seams::today().day()));
}

// ---------------------------------------------------------------------------
// Selections

void SaisieAutoAnnee::SelNature(const QString &text)
{
    const int i = findInList(routines::ListeNature, routines::nbNature, text);
    // A type not in the list shows the fifth type (the automatic transfer of
    // the default list).
    selectRow(m_menuType, i >= 0 ? i : 4);
}

void SaisieAutoAnnee::SelType(const QString &text)
{
    // Unlike SelNature, a type that is not found is passed on as findInList's result, with no
    // fallback row.
    selectRow(m_menuType, findInList(routines::ListeNature, routines::nbNature, text));
}

void SaisieAutoAnnee::SelCategorie(const QString &text)
{
    selectRow(m_menuCategorie,
              findInList(routines::ListeCategories, routines::NbCategories, text));
}

// ---------------------------------------------------------------------------
// Description templates

void SaisieAutoAnnee::MenuLibelle_SelectionChanged()
{
    // The popup was filled when the dialog was built. When the preferences
    // have changed the templates since, the row stands for the template whose
    // description it shows; a row with none left behind it is not read.
    const int r = formkit::templateOfRow(m_menuLibelle, m_menuLibelle->currentIndex());
    if (r < 0)
        return;
    const formkit::TemplateFields t = formkit::templateFields(r);
    // The description, category and type are always replaced by the template's values.
    m_fieldLibelle->setText(t.description);
    SelCategorie(t.category);
    SelType(t.type);
    // Amounts are filled only where the field is empty, so an amount the user already typed
    // survives choosing a template.
    if (m_fieldDebit->text().isEmpty())
        m_fieldDebit->setText(t.debit);
    if (m_fieldCredit->text().isEmpty())
        m_fieldCredit->setText(t.credit);
}

// ---------------------------------------------------------------------------
// OK

void SaisieAutoAnnee::PushButton1_Pressed()
{
    oLigne record;
    // A ticked beep box stores the beep mark; an unticked one leaves pointage empty.
    record.pointage = m_cbBeep->isChecked() ? autoannual::beepMark() : QString();

    // The day is read as a number. Because the test is written as a negation, NaN fails it just as
    // 0 or 32 do.
    const double day = routines::Util2Dble(singleLine(m_fieldJour->text()));
    if (!(day >= 1 && day <= 31)) {
        Erreurs::ErreurStr(Erreurs::erreur02(), this);
        return;
    }
    // The formatted day is written into the field itself, so it shows in the dialog even if a
    // later check fails.
    m_fieldJour->setText(routines::formatagedate(singleLine(m_fieldJour->text()), 2));
    record.jour = m_fieldJour->text();

    // months[0] is January. codesOfMonths turns the ticked boxes into the months text, which goes
    // into the hidden field as Get would have put it.
    std::array<bool, 12> months{};
    for (int m = 0; m < 12; ++m)
        months[size_t(m)] = m_monthBoxes[size_t(m)]->isChecked();
    m_fieldMois->setText(autoannual::codesOfMonths(months));
    // With no month ticked the text is empty, and saving stops with erreur03.
    if (m_fieldMois->text().isEmpty()) {
        Erreurs::ErreurStr(Erreurs::erreur03(), this);
        return;
    }
    record.mois = m_fieldMois->text();
    // When no type is selected, the record gets an empty nature instead of an error.
    record.nature = m_menuType->currentIndex() >= 0 ? singleLine(m_menuType->currentText()) : QString();

    // The check is on the raw text, so a description made only of spaces passes it before
    // singleLine is applied.
    if (m_fieldLibelle->text().isEmpty()) {
        Erreurs::ErreurStr(Erreurs::erreur06(), this);
        return;
    }
    record.description = singleLine(m_fieldLibelle->text());

    if (m_menuCategorie->currentIndex() < 0) {
        Erreurs::ErreurStr(Erreurs::erreur07(), this);
        return;
    }
    record.code = singleLine(m_menuCategorie->currentText());

    // Both amount fields are checked together. A non-empty error text is shown and stops the save;
    // otherwise the returned debit and credit strings go into the record.
    const formkit::AmountCheck amounts = formkit::checkAmounts(m_fieldDebit->text(), m_fieldCredit->text());
    if (!amounts.error.isEmpty()) {
        Erreurs::ErreurStr(amounts.error, this);
        return;
    }
    record.debit = amounts.debit;
    record.credit = amounts.credit;

    // The operation goes to the account it was loaded from, and a modified
    // one replaces the very row that was loaded.
    WAutoAnnee *owner = m_compte.data();
    Fenetre1 *ledger = m_ledger.data();
    // The list window may have been deleted, or get() may have moved it to another ledger since
    // Get. In either case nothing is written.
    if (!owner || !ledger || owner->pWindow() != ledger) {
        Erreurs::ErreurStr(mAutoAnnee::CompteDisparu(), this);
        return;
    }
    // Row -1 marks a new operation, which AjouteOperation places by its day and first month.
    if (m_numOp < 0) {
        owner->AjouteOperation(record);
    } else {
        // The loaded row is found again by its identity, because drags, additions or deletions may
        // have moved it.
        const int row = owner->model()->rowOfId(m_idOp);
        if (row < 0) {
            Erreurs::ErreurStr(mAutoAnnee::OperationDisparue(), this);
            return;
        }
        // m_numOp follows the row to its current position.
        m_numOp = row;
        owner->EcritOperation(row, record);
    }
    // CopyOpAuto writes the list into the ledger's stored rows and hides the shared dialog, which
    // is this window.
    owner->CopyOpAuto();
    ledger->bmodif = true;
    // Plays entry 0 of gSonorisation. QList::value returns a default entry when the list is empty.
    Erreurs::JoueSon(routines::gSonorisation.value(0));
    // The window is hidden, not closed, so it and its position remain for the next Get.
    hide();
}
