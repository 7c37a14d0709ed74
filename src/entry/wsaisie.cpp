/*
 * A fixed-size tool window for entering one operation in an account: date fields with arrows,
 * type, category and template popups, an editable description list, debit, credit and cheque
 * fields, and a mark box. Set attaches an account and loads the date it remembers, and Get loads a
 * row, or a blank form for a new operation. OK gathers the fields into operationform::check,
 * writes the checked date parts back to the field texts and to the account, and hands the record
 * to operationform::write. afterWritten then updates the description list and the cheque counter
 * and empties the form. The event filter routes key, wheel, mouse-move and focus-out events from
 * the child controls to the named handlers, and a second button posts the automatic operations of
 * the chosen month through posting::postChosenMonth.
 */
#include "entry/wsaisie.h"
#include "document/columns.h"

#include "document/account.h"
#include "shell/amountdisplay.h"
#include "shell/controlnames.h"
#include "shell/formkit.h"
#include "shell/textlook.h"
#include "shell/windowrole.h"
#include "foundations/erreurs.h"
#include "foundations/mdialogs.h"
#include "foundations/mspoken.h"
#include "foundations/msaisie.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "document/operationform.h"
#include "document/posting.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <new>

using namespace document;   // the column names

namespace {

// Unlike fieldValue, it gives a double. It is used where the text may hold a large cheque number,
// or where a month and year are range-checked as numbers.
double leadingValue(const QString &text) { return routines::leadingNumber(text); }
using operationform::fieldValue;
using operationform::sevenDigits;
using operationform::sevenDigitsOf;

using formkit::findInList;
using formkit::selectFromList;
using formkit::selectRow;

// The window has a fixed size, so every control is placed by absolute pixel coordinates rather
// than by a layout.
void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(left, top, width, height);
}

// Labels are centred, never wrap and cannot be selected, with black text. A size of 0 points
// leaves the default font, as the account title label uses.
QLabel *makeLabel(QWidget *parent, const QString &text, int points)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    if (points > 0)
        shell::setLayoutFontSize(label, points);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}

using formkit::TypedLength;

// A positive maxLength installs a TypedLength validator owned by the field. 0 installs none, so
// the amount and cheque fields take text of any length.
QLineEdit *makeField(QWidget *parent, const QString &text, int maxLength, Qt::Alignment align)
{
    auto *field = new QLineEdit(text, parent);
    if (maxLength > 0)
        field->setValidator(new TypedLength(maxLength, field));
    field->setAlignment(align);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::Text, QColor(0, 0, 0));
    field->setPalette(pal);
    return field;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

wSaisie::wSaisie(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    // The order matters: CreateControls must build the controls before Event_Opening fills their
    // popups and colours the cheque label.
    shell::exposeAsFrame(this);
    Layout();
    CreateControls();
    Event_Opening();
    shell::wrapLongToolTips();
}

wSaisie::~wSaisie() = default;

// The count comes from the DateFields helper, which tracks the month and year currently in the
// fields.
qint64 wSaisie::NbreJoursDuMoisSaisie() const { return m_dates->daysInMonth(); }

void wSaisie::Layout()
{
    setWindowTitle(mSaisie::TitreSaisieOp());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // The size matches the pixel positions given in CreateControls.
    setFixedSize(450, 289);
    // The window is deleted once closed. closeEvent runs Event_Closing before that, so the account
    // still receives the window's position.
    setAttribute(Qt::WA_DeleteOnClose);
}

void wSaisie::CreateControls()
{
    const Qt::Alignment centred = Qt::AlignCenter;

    // The texts 15, 12 and 2000 only fill the fields until Set or Get writes a real date.
    m_fieldJour = makeField(this, QStringLiteral("15"), 2, centred);
    place(m_fieldJour, 13, 56, 27, 34);
    m_fieldJour->setToolTip(mSaisie::HelpJour());

    m_staticText1 = makeLabel(this, mSaisie::efJour(), 12);
    place(m_staticText1, 6, 35, 53, 16);

    m_fieldMois = makeField(this, QStringLiteral("12"), 2, centred);
    place(m_fieldMois, 70, 56, 27, 34);
    m_fieldMois->setToolTip(mSaisie::HelpMois());

    m_staticText2 = makeLabel(this, mSaisie::efMois(), 12);
    place(m_staticText2, 59, 35, 57, 16);

    m_fieldAnnee = makeField(this, QStringLiteral("2000"), 4, centred);
    place(m_fieldAnnee, 116, 56, 59, 34);
    m_fieldAnnee->setToolTip(mSaisie::HelpAnnee());
    // The helper works on the three fields together. The lambda it is given re-runs SetBtOpeAutos,
    // so the automatic-operations button can follow the month in the fields.
    m_dates = std::make_unique<formkit::DateFields>(m_fieldJour, m_fieldMois, m_fieldAnnee,
                                                    [this] { SetBtOpeAutos(); });

    m_staticText3 = makeLabel(this, mSaisie::efAnnee(), 12);
    place(m_staticText3, 127, 35, 68, 16);

    m_staticText4 = makeLabel(this, mSaisie::efNcheque(), 12);
    {
        // The label grows to the left (towards free space) when the system
        // font needs more room than its frame gives; its right edge stays.
        const int need = m_staticText4->fontMetrics().horizontalAdvance(m_staticText4->text()) + 6;
        // The right edge stays at 207 + 86 = 293. For example, a need of 100 gives extra 14 (left
        // 193, width 100), and a need of 200 is capped at extra 40 (left 167, width 126).
        const int extra = std::clamp(need - 86, 0, 40);
        place(m_staticText4, 207 - extra, 91, 86 + extra, 34);
    }

    // Length 0 installs no validator, so an amount can be typed at any length.
    m_fieldDebit = makeField(this, QString(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    place(m_fieldDebit, 308, 165, 122, 34);
    m_fieldDebit->setToolTip(mSaisie::helpFieldDebit());

    m_staticText5 = makeLabel(this, mSaisie::efDebit(), 12);
    place(m_staticText5, 245, 165, 60, 34);

    m_staticText6 = makeLabel(this, mSaisie::efCredit(), 12);
    place(m_staticText6, 245, 201, 60, 34);

    m_fieldCredit = makeField(this, QString(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    place(m_fieldCredit, 308, 201, 122, 34);
    m_fieldCredit->setToolTip(mSaisie::helpFieldCredit());
    // A long amount keeps its sign and leading digits in view.
    shell::keepAmountWhole(m_fieldDebit);
    shell::keepAmountWhole(m_fieldCredit);

    // Each arrow pair sits just right of its date field.
    m_arrowsJour = new UpDownArrows(this);
    place(m_arrowsJour, 41, 56, 16, 34);
    m_arrowsMois = new UpDownArrows(this);
    place(m_arrowsMois, 98, 56, 13, 34);
    m_arrowsAnnee = new UpDownArrows(this);
    place(m_arrowsAnnee, 176, 56, 13, 34);

    m_menuType = new QComboBox(this);
    place(m_menuType, 216, 54, 216, 34);
    m_menuType->setToolTip(mSaisie::HelpMenuType());

    m_fieldCheque = makeField(this, QString(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    place(m_fieldCheque, 300, 90, 130, 34);
    m_fieldCheque->setToolTip(mSaisie::helpFieldCheque());

    m_menuCategorie = new QComboBox(this);
    place(m_menuCategorie, 221, 130, 211, 34);
    m_menuCategorie->setToolTip(mSaisie::helpMenuCategorie());
    shell::setLayoutFontSize(m_menuCategorie, 12);

    m_menuLibelle = new QComboBox(this);
    place(m_menuLibelle, 13, 165, 194, 34);
    m_menuLibelle->setToolTip(mSaisie::helpMenuLibelle());

    m_bouttonOK = new QPushButton(routines::bOK(), this);
    place(m_bouttonOK, 376, 247, 56, 34);
    m_bouttonOK->setDefault(true);

    m_pushButtonToday = new QPushButton(mSaisie::Aujourdhui(), this);
    place(m_pushButtonToday, 41, 90, 117, 34);

    m_cbPointage = new QCheckBox(mSaisie::efPointage(), this);
    place(m_cbPointage, 41, 211, 100, 20);

    // Its rows come only from the account's description index. NoInsert keeps typed text from
    // adding a row, and inline completion is case-insensitive.
    m_fieldLibelle = new QComboBox(this);
    m_fieldLibelle->setEditable(true);
    m_fieldLibelle->setInsertPolicy(QComboBox::NoInsert);
    m_fieldLibelle->setDuplicatesEnabled(true);
    m_fieldLibelle->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_fieldLibelle->completer()->setCompletionMode(QCompleter::InlineCompletion);
    place(m_fieldLibelle, 10, 130, 197, 34);
    {
        QPalette pal = m_fieldLibelle->lineEdit()->palette();
        pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
        pal.setColor(QPalette::Text, QColor(0, 0, 0));
        m_fieldLibelle->lineEdit()->setPalette(pal);
    }

    m_ecritOpMens = new QPushButton(mSaisie::bEcritureOpeAuto(), this);
    place(m_ecritOpMens, 13, 247, 358, 34);
    // The tooltip's two lines are joined by a carriage return.
    m_ecritOpMens->setToolTip(QString(mSaisie::HelpOpMens()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_ecritOpMens->setMouseTracking(true);
    m_ecritOpMens->setAutoDefault(false);
    {
        // Not dimmed while the window is inactive.
        QPalette pal = m_ecritOpMens->palette();
        // Every colour role of the inactive group is copied from the active group.
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            pal.setColor(QPalette::Inactive, r, pal.color(QPalette::Active, r));
        }
        m_ecritOpMens->setPalette(pal);
    }

    // The account title shows the untitled name until Set gives the real title.
    m_labelCompte = makeLabel(this, routines::SansTitre(), 0);
    place(m_labelCompte, 52, 0, 364, 34);

    // This hidden, disabled field holds the mark text. The check box writes it, Get loads it, and
    // OK reads it as the record's mark.
    m_fieldPointage = makeField(this, QString(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    place(m_fieldPointage, 6, 238, 80, 22);
    shell::setLayoutFontSize(m_fieldPointage, 12);
    m_fieldPointage->setEnabled(false);
    m_fieldPointage->setFocusPolicy(Qt::NoFocus);
    m_fieldPointage->hide();

    m_pushButtonToday->setAutoDefault(false);
    // A click on a button leaves the focus in the field being edited, so the
    // field's text reaches the button's handler as typed (Tab still reaches
    // the buttons).
    for (QPushButton *b : {m_bouttonOK, m_pushButtonToday, m_ecritOpMens})
        b->setFocusPolicy(Qt::TabFocus);
    // This runs before the toggled connection below, so it leaves m_fieldPointage as it is.
    m_cbPointage->setChecked(false);

    // What screen readers say: each field by the label beside it, the lists
    // without one by what they hold, each arrow by what it does.
    shell::nameByLabel(m_fieldJour, m_staticText1);
    shell::nameByLabel(m_fieldMois, m_staticText2);
    shell::nameByLabel(m_fieldAnnee, m_staticText3);
    shell::nameByLabel(m_fieldCheque, m_staticText4);
    shell::nameByLabel(m_fieldDebit, m_staticText5);
    shell::nameByLabel(m_fieldCredit, m_staticText6);
    // The three popups get their spoken names from formkit.
    formkit::nameOperationPopups(m_menuType, m_menuCategorie, m_menuLibelle);
    shell::nameWithoutLabel(m_fieldLibelle, mDialogs::efLibelles());
    m_fieldPointage->setAccessibleName(mSaisie::efPointage());
    m_arrowsJour->setSpokenNames(mSaisie::efJour(), Spoken::bDayUp(), Spoken::bDayDown());
    m_arrowsMois->setSpokenNames(mSaisie::efMois(), Spoken::bMonthUp(), Spoken::bMonthDown());
    m_arrowsAnnee->setSpokenNames(mSaisie::efAnnee(), Spoken::bYearUp(), Spoken::bYearDown());
    // Up and Down in a date field press its arrows.
    m_arrowsJour->stepWithKeys(m_fieldJour);
    m_arrowsMois->stepWithKeys(m_fieldMois);
    m_arrowsAnnee->stepWithKeys(m_fieldAnnee);

    // Keyboard order: the tab indexes of the layout.
    QWidget *order[] = {m_fieldJour, m_fieldMois, m_fieldAnnee, m_fieldLibelle, m_fieldDebit,
                        m_fieldCredit, m_cbPointage, m_fieldCheque, m_menuType, m_pushButtonToday,
                        m_menuLibelle, m_menuCategorie, m_bouttonOK, m_ecritOpMens};
    // Each pair of neighbours is chained, which gives 13 calls for the 14 widgets.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // ---- bindings ----
    for (QObject *o : {static_cast<QObject *>(m_fieldJour), static_cast<QObject *>(m_fieldMois),
                       static_cast<QObject *>(m_fieldAnnee), static_cast<QObject *>(m_fieldDebit),
                       static_cast<QObject *>(m_fieldCredit), static_cast<QObject *>(m_fieldCheque),
                       static_cast<QObject *>(m_fieldLibelle),
                       static_cast<QObject *>(m_fieldLibelle->lineEdit()),
                       static_cast<QObject *>(m_ecritOpMens)})
        o->installEventFilter(this);

    // A changed month or year may leave the day out of range for the month, so both text changes
    // lead to CorrectJour.
    connect(m_fieldMois, &QLineEdit::textChanged, this, [this] { FieldMois_TextChanged(); });
    connect(m_fieldAnnee, &QLineEdit::textChanged, this, [this] { FieldAnnee_TextChanged(); });

    // Up, down and wheel on each arrow pair go to the handlers for its field.
    formkit::connectArrows(m_arrowsJour, this, &wSaisie::ArrowsJour_UpPressed, &wSaisie::ArrowsJour_DownPressed,
                           &wSaisie::ArrowsJour_MouseWheel);
    formkit::connectArrows(m_arrowsMois, this, &wSaisie::ArrowsMois_UpPressed, &wSaisie::ArrowsMois_DownPressed,
                           &wSaisie::ArrowsMois_MouseWheel);
    formkit::connectArrows(m_arrowsAnnee, this, &wSaisie::ArrowsAnnee_UpPressed, &wSaisie::ArrowsAnnee_DownPressed,
                           &wSaisie::ArrowsAnnee_MouseWheel);

    // Choosing the row already selected applies its template again.
    formkit::connectTemplatePopup(m_menuLibelle, this, &wSaisie::MenuLibelle_SelectionChanged);
    connect(m_bouttonOK, &QPushButton::clicked, this, [this] { BouttonOK_Pressed(); });
    connect(m_pushButtonToday, &QPushButton::clicked, this, [this] { PushButtonToday_Pressed(); });
    // The toggled state is not passed on: CBpointage_ValueChanged reads it back from the box.
    connect(m_cbPointage, &QCheckBox::toggled, this, [this](bool) { CBpointage_ValueChanged(); });
    connect(m_ecritOpMens, &QPushButton::clicked, this, [this] { EcritOpMens_Pressed(); });
}

// ---------------------------------------------------------------------------
// Qt events routed to the handlers

bool wSaisie::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the date, amount, cheque and description controls, including the
    // line edit inside the description list, and on the automatic-operations button.
    const QEvent::Type type = event->type();

    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Return and Enter press the default button from every text control.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && watched != m_ecritOpMens) {
            // Return in the description list while its drop-down is open is left to the list.
            if (watched == m_fieldLibelle || watched == m_fieldLibelle->lineEdit()) {
                if (m_fieldLibelle->view() && m_fieldLibelle->view()->isVisible())
                    return false;   // the list is open: Return picks its row
            }
            // The release of the key that pressed OK is no typing in the
            // field: a successful OK leaves the amounts marked as not typed.
            if (!key->isAutoRepeat())
                m_okKeyDown = key->key();
            // click() runs BouttonOK_Pressed at once, and returning true keeps the key from the
            // field. For example, Return in the debit field writes the operation, and afterWritten
            // clears m_debitSaisie.
            m_bouttonOK->click();
            return true;
        }
    } else if (type == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The release of the recorded key only clears the record. Otherwise the Return that just
        // emptied the form would mark the debit field as typed again. Any other non-repeated
        // release in the debit or credit field marks that amount as typed.
        if (!key->isAutoRepeat() && m_okKeyDown != 0 && key->key() == m_okKeyDown) {
            m_okKeyDown = 0;
        } else if (!key->isAutoRepeat()) {
            if (watched == m_fieldDebit)
                FieldDebit_KeyUp(key->text());
            else if (watched == m_fieldCredit)
                FieldCredit_KeyUp(key->text());
        }
    } else if (type == QEvent::Wheel) {
        // The wheel handlers return false, so the field still gets the event after the step.
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint p = wheel->position().toPoint();
        const int dx = wheel->angleDelta().x();
        const int dy = wheel->angleDelta().y();
        if (watched == m_fieldJour)
            return FieldJour_MouseWheel(p.x(), p.y(), dx, dy);
        if (watched == m_fieldMois)
            return FieldMois_MouseWheel(p.x(), p.y(), dx, dy);
        if (watched == m_fieldAnnee)
            return FieldAnnee_MouseWheel(p.x(), p.y(), dx, dy);
        if (watched == m_ecritOpMens)
            return EcritOpMens_MouseWheel(p.x(), p.y(), dx, dy);
    } else if (type == QEvent::MouseMove) {
        if (watched == m_ecritOpMens) {
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            EcritOpMens_MouseMove(p.x(), p.y());
        }
    } else if (type == QEvent::FocusOut) {
        // Only the user leaving the field counts: the window losing its
        // activation (an error sheet coming up) or a popup opening leaves
        // the field's text as it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Activation and popup focus changes are passed on without correcting the date.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QWidget::eventFilter(watched, event);
        // Only the day and month are corrected on leaving. The year is corrected as it is typed,
        // through its text-change handler.
        if (watched == m_fieldJour)
            FieldJour_FocusLost();
        else if (watched == m_fieldMois)
            FieldMois_FocusLost();
    }
    return QWidget::eventFilter(watched, event);
}

// This only sees key presses no filtered control consumed.
void wSaisie::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter that no control took (popups, check box, buttons)
    // press the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_bouttonOK->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void wSaisie::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The base handler runs first, then the new position is compared with the account's stored
    // one.
    Event_Moved();
}

void wSaisie::closeEvent(QCloseEvent *event)
{
    // Event_Closing runs before the base handler, while m_compte is still reachable.
    Event_Closing();
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------------------
// Opening, attachment, moving and closing

void wSaisie::Event_Opening()
{
    // The popups are filled quietly and end with no selected row.
    formkit::fillPreferencePopups(m_menuCategorie, m_menuLibelle, m_menuType);

    QPalette pal = m_staticText4->palette();
    // With the cheque preference at 1 the cheque field is usable and its label black. Otherwise it
    // is disabled and the label grey. The Disabled colour is set too, so the label's own enabled
    // state does not change its colour.
    if (routines::gPrefCheque == 1) {
        m_fieldCheque->setEnabled(true);
        pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 0, 0));
    } else {
        m_fieldCheque->setEnabled(false);
        pal.setColor(QPalette::WindowText, QColor(128, 128, 128));
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    }
    m_staticText4->setPalette(pal);

    // The day range is recomputed for the date now in the fields.
    NbreJoursSaisie();
}

Account *wSaisie::pCompte() const { return m_compte.data(); }

void wSaisie::Set(Account *account, const QString &title)
{
    // A null account is ignored, and the window keeps any account it had.
    if (!account)
        return;
    // m_compte is set before move, so the moveEvent that move may cause finds the stored position
    // equal to the new one and does not mark the account modified.
    m_compte = account;
    Account &acc = *account;

    move(int(acc.SaisieLeft), int(acc.SaisieTop));
    m_labelCompte->setText(title);

    m_fieldLibelle->clear();
    // The description list is rebuilt from the account's index.
    m_fieldLibelle->addItems(acc.LbIndex);

    // A single space is neither X nor x, so the form starts unmarked.
    m_fieldPointage->setText(QStringLiteral(" "));
    writeDate(acc.joursaisie, acc.moissaisie, acc.anneesaisie);
    SelNature(QString());
    m_fieldLibelle->setEditText(QString());
    SelCategorie(QString());
    m_fieldDebit->clear();
    // Both amounts start as not typed, so a template chosen next may fill them.
    m_debitSaisie = false;
    m_fieldCredit->clear();
    m_creditSaisie = false;
    {
        // Blocking signals keeps CBpointage_ValueChanged from replacing the space with empty text.
        const QSignalBlocker block(m_cbPointage);
        m_cbPointage->setChecked(false);
    }
    // The day field gets focus with its text selected, so typing replaces it.
    m_fieldJour->setFocus(Qt::OtherFocusReason);
    m_fieldJour->selectAll();
}

void wSaisie::Event_Moved()
{
    if (!m_compte)
        return;
    Account &acc = *m_compte;
    const QPoint p = pos();
    // Placing the window where the ledger keeps it is no change of the document.
    if (p.x() == acc.SaisieLeft && p.y() == acc.SaisieTop)
        return;
    // Any other position marks the account modified and is stored.
    acc.setModified(true);
    acc.SaisieLeft = p.x();
    acc.SaisieTop = p.y();
}

void wSaisie::Event_Closing()
{
    // m_closed makes the position save and the closing signal happen once, however many close
    // events arrive.
    if (!m_compte || m_closed)
        return;
    m_closed = true;
    Account &acc = *m_compte;
    const QPoint p = pos();
    // The position is stored without marking the account modified, unlike in Event_Moved.
    acc.SaisieLeft = p.x();
    acc.SaisieTop = p.y();
    emit closing();
}

// ---------------------------------------------------------------------------
// Loading an operation and the selection menus

void wSaisie::Get(int row)
{
    if (!m_compte)
        return;
    Account &acc = *m_compte;
    // An out-of-range row is loaded as a new operation (-1).
    if (row < 0 || row >= acc.count())
        row = -1;

    m_numOp = row;
    if (row < 0) {
        // Identity 0 marks a new operation for operationform::write.
        m_idOp = 0;
        m_fieldPointage->setText(QStringLiteral(" "));
        writeDate(acc.joursaisie, acc.moissaisie, acc.anneesaisie);
        SelNature(QString());
        m_fieldLibelle->setEditText(QString());
        SelCategorie(QString());
        m_fieldDebit->clear();
        m_fieldCredit->clear();
    } else {
        // The identity, not the row index, lets the write find this operation again after the list
        // has been re-sorted.
        m_idOp = acc.idAt(row);
        const QString mark = acc.cell(row, kMark);
        m_fieldPointage->setText(mark);
        m_pointageSave = mark;
        const QString date = acc.cell(row, kDate);
        // The date cell is cut by position: for example "05/03/2024" gives day "05", month "03"
        // and year "2024".
        writeDate(date.left(2), date.mid(3, 2), date.right(4));
        SelNature(acc.cell(row, kType));
        m_fieldLibelle->setEditText(acc.cell(row, kDescription));
        SelCategorie(acc.cell(row, kCategory));
        m_fieldDebit->setText(acc.cell(row, kDebit));
        m_fieldCredit->setText(acc.cell(row, kCredit));
    }

    {
        // The loaded mark stays as read ("X" stays "X").
        const QSignalBlocker block(m_cbPointage);
        const QString mark = m_fieldPointage->text();
        // Both X and x check the box. Blocked signals keep the mark text exactly as loaded until
        // the user toggles the box.
        m_cbPointage->setChecked(mark == QLatin1String("X") || mark == QLatin1String("x"));
    }
    m_fieldJour->setFocus(Qt::OtherFocusReason);
    m_fieldJour->selectAll();
}

void wSaisie::SelType(const QString &type)
{
    // This selects the type row matching the text in the nature list.
    selectFromList(m_menuType, routines::ListeNature, routines::nbNature, type);
}

void wSaisie::SelCategorie(const QString &category)
{
    selectFromList(m_menuCategorie, routines::ListeCategories, routines::NbCategories, category);
}

void wSaisie::SelNatureCheque()
{
    selectFromList(m_menuType, routines::ListeNature, routines::nbNature, routines::nature00());
}

void wSaisie::SelNature(const QString &type)
{
    // A known type is selected. A type starting with a digit is a cheque number: for example
    // "1234567" goes into the cheque field and the cheque nature is selected. Anything else,
    // including empty text (whose null first character is no digit), leaves no type selected and
    // shows the account's next cheque number.
    if (findInList(routines::ListeNature, routines::nbNature, type) >= 0) {
        selectFromList(m_menuType, routines::ListeNature, routines::nbNature, type);
        return;
    }
    const QChar first = type.isEmpty() ? QChar() : type.at(0);
    if (first.unicode() >= '0' && first.unicode() <= '9') {
        m_fieldCheque->setText(type);
        SelNatureCheque();
        return;
    }
    selectRow(m_menuType, -1);
    if (m_compte)
        m_fieldCheque->setText(m_compte->numerocheque);
}

void wSaisie::MenuLibelle_SelectionChanged()
{
    // The row stands for the template of the same index; when the
    // preferences have changed the templates since the window opened, the
    // template whose description the row shows is taken, if any.
    const int r = formkit::templateOfRow(m_menuLibelle, m_menuLibelle->currentIndex());
    if (r < 0)
        return;
    const formkit::TemplateFields t = formkit::templateFields(r);
    m_fieldLibelle->setEditText(t.description);
    SelCategorie(t.category);
    SelType(t.type);
    // An amount the user has typed since the form was emptied is kept, and only untouched amounts
    // take the template's values.
    if (!m_debitSaisie)
        m_fieldDebit->setText(t.debit);
    if (!m_creditSaisie)
        m_fieldCredit->setText(t.credit);
}

void wSaisie::CBpointage_ValueChanged()
{
    // Checking writes a lowercase x and unchecking writes empty text, whatever mark was loaded.
    m_fieldPointage->setText(m_cbPointage->isChecked() ? QStringLiteral("x") : QString());
}

void wSaisie::FieldDebit_KeyUp(const QString &key)
{
    Q_UNUSED(key);
    // The released key is not used: any release in the field counts as typing.
    m_debitSaisie = true;
}

void wSaisie::FieldCredit_KeyUp(const QString &key)
{
    Q_UNUSED(key);
    m_creditSaisie = true;
}

// ---------------------------------------------------------------------------
// Date fields

void wSaisie::writeDate(const QString &day, const QString &month, const QString &year)
{
    // The date texts go through the DateFields helper, which keeps the day within the month.
    m_dates->write(day, month, year);
}

void wSaisie::NbreJoursSaisie() { m_dates->recomputeDays(); }

void wSaisie::CorrectJour() { m_dates->correctDay(); }

void wSaisie::JourUp() { m_dates->dayUp(); }
void wSaisie::JourDown() { m_dates->dayDown(); }
void wSaisie::MoisUp() { m_dates->monthUp(); }
void wSaisie::MoisDown() { m_dates->monthDown(); }
void wSaisie::AnneeUp() { m_dates->yearUp(); }
void wSaisie::AnneeDown() { m_dates->yearDown(); }

// A wheel turn away from the user steps up and one towards the user steps down. Horizontal-only
// turns (dy 0) do nothing.
bool wSaisie::FieldJour_MouseWheel(int, int, int, int dy)
{
    if (dy > 0)
        JourUp();
    else if (dy < 0)
        JourDown();
    return false;
}

void wSaisie::FieldJour_FocusLost()
{
    CorrectJour();
}

bool wSaisie::FieldMois_MouseWheel(int, int, int, int dy)
{
    if (dy > 0)
        MoisUp();
    else if (dy < 0)
        MoisDown();
    return false;
}

void wSaisie::FieldMois_TextChanged()
{
    CorrectJour();
}

void wSaisie::FieldMois_FocusLost()
{
    // Out-of-range months are clamped with the cursor at the end: for example "15" becomes "12".
    // CorrectJour then fits the day to the clamped month.
    const qint64 m = fieldValue(m_fieldMois->text());
    if (m < 1) {
        m_fieldMois->setText(QStringLiteral("1"));
        m_fieldMois->setCursorPosition(1);
    } else if (m > 12) {
        m_fieldMois->setText(QStringLiteral("12"));
        m_fieldMois->setCursorPosition(2);
    }
    CorrectJour();
}

bool wSaisie::FieldAnnee_MouseWheel(int, int, int, int dy)
{
    if (dy > 0)
        AnneeUp();
    else if (dy < 0)
        AnneeDown();
    return false;
}

void wSaisie::FieldAnnee_TextChanged()
{
    CorrectJour();
}

// Wheel turns over an arrow pair act as turns over its field.
bool wSaisie::ArrowsJour_MouseWheel(int x, int y, int dx, int dy)
{
    return FieldJour_MouseWheel(x, y, dx, dy);
}

void wSaisie::ArrowsJour_UpPressed()
{
    JourUp();
}

void wSaisie::ArrowsJour_DownPressed()
{
    JourDown();
}

bool wSaisie::ArrowsMois_MouseWheel(int x, int y, int dx, int dy)
{
    return FieldMois_MouseWheel(x, y, dx, dy);
}

void wSaisie::ArrowsMois_UpPressed()
{
    MoisUp();
}

void wSaisie::ArrowsMois_DownPressed()
{
    MoisDown();
}

bool wSaisie::ArrowsAnnee_MouseWheel(int x, int y, int dx, int dy)
{
    return FieldAnnee_MouseWheel(x, y, dx, dy);
}

void wSaisie::ArrowsAnnee_UpPressed()
{
    AnneeUp();
}

void wSaisie::ArrowsAnnee_DownPressed()
{
    AnneeDown();
}

void wSaisie::PushButtonToday_Pressed()
{
    // Today's date is written as plain numbers, with no leading zero.
    const QDate today = seams::today();
    writeDate(QString::number(today.day()), QString::number(today.month()),
              QString::number(today.year()));
}

// ---------------------------------------------------------------------------
// OK: validation and hand-over

void wSaisie::BouttonOK_Pressed()
{
    if (!m_compte)
        return;
    Account &acc = *m_compte;
    auto fail = [this](const QString &message) { Erreurs::ErreurStr(message, this); };

    // The form's texts and popup rows are gathered for one check in operationform.
    operationform::Fields fields;
    fields.mark = m_fieldPointage->text();
    fields.day = m_fieldJour->text();
    fields.month = m_fieldMois->text();
    fields.year = m_fieldAnnee->text();
    fields.typeRow = m_menuType->currentIndex();
    // With no row selected the text is empty.
    fields.typeText = fields.typeRow >= 0 ? m_menuType->itemText(fields.typeRow) : QString();
    fields.chequeNumber = m_fieldCheque->text();
    fields.description = m_fieldLibelle->currentText();
    fields.categoryRow = m_menuCategorie->currentIndex();
    fields.categoryText = fields.categoryRow >= 0 ? m_menuCategorie->itemText(fields.categoryRow) : QString();
    fields.debit = m_fieldDebit->text();
    fields.credit = m_fieldCredit->text();
    const operationform::Check checked = operationform::check(fields);

    // The date fields take their checked form as far as the checks went
    // (a changed month or year clamps the day, as typing it does), and the
    // form remembers them for the next entry.
    if (!checked.month.isNull()) {
        m_fieldMois->setText(checked.month);
        acc.moissaisie = checked.month;
    }
    if (!checked.year.isNull()) {
        m_fieldAnnee->setText(checked.year);
        acc.anneesaisie = checked.year;
        // A new year can change the length of February, so the day range is recomputed.
        NbreJoursSaisie();
    }
    // Writing the month or year text above runs CorrectJour through textChanged, which may alter
    // the day. The checked day is therefore written last, so it stands.
    if (!checked.day.isNull()) {
        m_fieldJour->setText(checked.day);
        acc.joursaisie = checked.day;
    }
    if (checked.debitCleared)
        m_fieldDebit->clear();
    if (checked.creditCleared)
        m_fieldCredit->clear();
    // The fields keep what was typed, apart from any amount the check cleared, and the error is
    // shown.
    if (!checked.accepted()) {
        fail(checked.error);
        return;
    }
    oLigne record = checked.record;
    const bool cheque = checked.cheque;
    const QString description = record.description;

    // Hand-over: a new operation, or the replacement of the loaded one,
    // found again by its identity wherever the list has moved it, with both
    // balances and the description index; refused, the account as it was,
    // when a balance would leave the range, and without the memory for it
    // (the form keeps what was typed).
    const bool modification = m_numOp != -1;
    // The list's row count is taken before the write, so afterWritten can tell whether the index
    // grew by exactly one.
    const qsizetype popupRows = m_fieldLibelle->count();
    operationform::Written written;
    // The lambda returns false when a balance would leave the range.
    if (!Erreurs::commandDone(this, [&] {
            written = operationform::write(acc, record, m_idOp, modification);
            return !written.outOfRange;
        }))
        return;
    // The operation is in: what follows only shows it and readies the form.
    // Without the memory for that, the account stays as written.
    try {
        // A bad_alloc here is swallowed, because the operation is already in the account.
        afterWritten(written, description, cheque, modification, popupRows);
    } catch (const std::bad_alloc &) {
    }
}

void wSaisie::afterWritten(const operationform::Written &written, const QString &description, bool cheque,
                           bool modification, qsizetype popupRows)
{
    Account &acc = *m_compte;
    const int indexRow = written.indexRow;
    // The ledger is told the written operation's identity and whether it replaced one.
    emit operationWritten(acc.idAt(written.row), written.replaced);

    // The popup gains the new description's row.
    if (indexRow >= 0) {
        // If the index grew by exactly one row, that row is inserted at its place. For example, 10
        // list rows against an index of 11 inserts one row. Any other difference rebuilds the
        // list.
        if (popupRows + 1 == acc.LbIndex.size()) {
            m_fieldLibelle->insertItem(indexRow, description);
            // Setting the current index moves the edit text, so the description is written again
            // below.
            m_fieldLibelle->setCurrentIndex(0);   // as after filling the popup afresh
        } else {
            rebuildLibelleRows();
        }
        m_fieldLibelle->setEditText(description);
    }

    // Cheque counter.
    if (!modification) {
        // For a new cheque, the typed number plus one becomes the account's counter: for example
        // "1234" gives 1235, passed to sevenDigitsOf. For other new operations, the field's text,
        // in seven-digit form, becomes the counter.
        if (cheque) {
            acc.numerocheque = sevenDigitsOf(std::trunc(leadingValue(m_fieldCheque->text())) + 1);
            m_fieldCheque->setText(sevenDigits(acc.numerocheque));
        } else {
            acc.numerocheque = sevenDigits(m_fieldCheque->text());
        }
    } else {
        // After a replacement the counter is left as it was, and the form returns to adding:
        // m_numOp -1 and identity 0.
        m_fieldCheque->setText(sevenDigits(acc.numerocheque));
        m_numOp = -1;
        m_idOp = 0;
    }

    // Empty the form for the next entry.
    m_fieldPointage->clear();
    m_fieldLibelle->setEditText(QString());
    m_menuLibelle->setCurrentIndex(-1);
    m_menuCategorie->setCurrentIndex(-1);
    m_fieldDebit->clear();
    // The cursor goes back to the start with no selection.
    m_fieldDebit->home(false);
    m_debitSaisie = false;
    m_fieldCredit->clear();
    m_fieldCredit->home(false);
    m_creditSaisie = false;
    {
        const QSignalBlocker block(m_cbPointage);
        m_cbPointage->setChecked(false);
    }

    // The first sound preference plays, or the empty value if the list has none.
    Erreurs::JoueSon(routines::gSonorisation.value(0));
}

void wSaisie::rebuildLibelleRows()
{
    if (!m_compte)
        return;
    // The typed text survives the clear and refill.
    const QString text = m_fieldLibelle->currentText();
    m_fieldLibelle->clear();
    m_fieldLibelle->addItems(m_compte->LbIndex);
    m_fieldLibelle->setEditText(text);
}

// ---------------------------------------------------------------------------
// Automatic operations of a chosen month

void wSaisie::SetBtOpeAutos()
{
    if (!m_compte)
        return;
    // The button is enabled only for a month after the last one posted: for example March 2024
    // gives 202403, which is greater than 202402 and enables the button. An equal value leaves it
    // disabled.
    const qint64 m = fieldValue(m_fieldMois->text());
    const qint64 y = fieldValue(m_fieldAnnee->text());
    m_ecritOpMens->setEnabled(y * 100 + m > m_compte->gDateAuto);
}

void wSaisie::EcritOpMens_MouseMove(int, int)
{
    // Holding Alt while moving over the button enables it for any month. Without Alt, the normal
    // rule applies again.
    if (seams::keyboardModifiers() & Qt::AltModifier)
        m_ecritOpMens->setEnabled(true);
    else
        SetBtOpeAutos();
}

bool wSaisie::EcritOpMens_MouseWheel(int, int, int, int)
{
    // A wheel turn over the button enables it for any month.
    m_ecritOpMens->setEnabled(true);
    return false;
}

void wSaisie::EcritOpMens_Pressed()
{
    if (!m_compte)
        return;
    // The month must be 1 to 12 and the year 1900 to 2100 before anything is posted.
    const double m = leadingValue(m_fieldMois->text());
    if (m < 1 || m > 12) {
        Erreurs::ErreurStr(Erreurs::erreur03(), this);
        return;
    }
    const double y = leadingValue(m_fieldAnnee->text());
    if (y < 1900 || y > 2100) {
        Erreurs::ErreurStr(Erreurs::erreur04(), this);
        return;
    }
    // The month and year go to the posting as their texts.
    const QString month = m_fieldMois->text();
    const QString year = m_fieldAnnee->text();
    Account &acc = *m_compte;
    // The month's monthly and annual operations go in as one insertion, or
    // not at all: refused when a balance would leave the range, and without
    // the memory for them. Either way the month is not recorded as written.
    posting::MonthPosted posted;
    if (!Erreurs::commandDone(this, [&] {
            // The callback plays the Blow sound.
            posted = posting::postChosenMonth(acc, month, year, [] { Erreurs::JoueSon(QStringLiteral("Blow")); });
            return !posted.outOfRange;
        }))
        return;
    // The month is recorded only after the posting succeeds.
    acc.moissaisie = month;
    acc.anneesaisie = year;
    // For example, year 2024 and month 3 give 202403, after which SetBtOpeAutos keeps the button
    // disabled for that month.
    acc.gDateAuto = qint64(std::trunc(100 * y + m));
    m_ecritOpMens->setEnabled(false);
    // The month is written and recorded: without the memory to show its
    // operations, the ledger shows them at its next refresh.
    try {
        // A zero identity means that kind of operation was not posted, and nothing is sent for it.
        if (posted.lastMonthly)
            emit operationWritten(posted.lastMonthly, true);
        if (posted.lastAnnual)
            emit operationWritten(posted.lastAnnual, true);
    } catch (const std::bad_alloc &) {
    }
}
