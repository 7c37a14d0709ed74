// The monthly automatic operation entry dialog: building, loading, the day
// steppers, Today, description templates, validation and hand-over.

#include "automonthly/saisieautomois.h"
#include "shell/amountdisplay.h"
#include "shell/controlnames.h"
#include "shell/textlook.h"

#include "automonthly/core/mautomois.h"
#include "automonthly/core/monthlylist.h"
#include "automonthly/wautomois.h"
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

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Holds the one shared dialog. As a QPointer it reads as null once the widget is deleted, which
// WA_DeleteOnClose brings about after a close, so instance() then builds a fresh dialog.
QPointer<SaisieAutoMois> g_dialog;

// The fixed size that Layout gives the window; every geometry set in CreateControls lies inside
// 430 by 364.
constexpr int kWidth = 430;
constexpr int kHeight = 364;

using formkit::selectFromList;
using formkit::singleLine;


// The labels sit centred, at size 12 or the system's.
QLabel *makeLabel(QWidget *parent, const QString &text, bool twelvePoints)
{
    return formkit::makeLabel(parent, text, Qt::AlignHCenter, twelvePoints ? 12 : 0);
}

using formkit::makeField;
using formkit::makePopup;

// The sound name at index n of gSonorisation; OK plays slot 0 after a successful hand-over.
QString slot(int n) { return routines::gSonorisation.value(n); }

// Matches `eventName` against handler names such as "Event_Opening" or

} // namespace

// ---------------------------------------------------------------------------
// The shared instance

SaisieAutoMois *SaisieAutoMois::instance()
{
    // existing() gives null both when there is no dialog and when the current one has run
    // Event_Closing, so a dialog that is closing is replaced rather than reused. Only a new dialog
    // is shown here; callers show and raise an existing, possibly hidden, one themselves.
    if (!existing()) {
        g_dialog = new SaisieAutoMois;
        g_dialog->show();
    }
    return g_dialog.data();
}

SaisieAutoMois *SaisieAutoMois::existing()
{
    // m_closed is set by Event_Closing, so a dialog counts as gone as soon as it starts closing,
    // before its deletion has happened.
    return g_dialog && !g_dialog->m_closed ? g_dialog.data() : nullptr;
}

// The order matters: Layout sets the flags and delete-on-close first, and Event_Opening fills the
// popups, which exist only after CreateControls.
SaisieAutoMois::SaisieAutoMois() : QWidget(nullptr, Qt::Tool)
{
    shell::exposeAsDialog(this);
    Layout();
    CreateControls();
    Event_Opening();
}

SaisieAutoMois::~SaisieAutoMois()
{
    // The shared pointer is cleared only when it still names this dialog, so deleting an older
    // dialog cannot drop a newer one.
    if (g_dialog == this)
        g_dialog = nullptr;
}

bool SaisieAutoMois::IsEventImplemented(const QString &eventName)
{
    // Exactly these nine handler names are answered; any other name gets false.
    return formkit::answersEvent(eventName, {"FieldJour_MouseWheel", "ArrowsJour_MouseWheel", "ArrowsJour_UpPressed",
                                    "ArrowsJour_DownPressed", "PushButton1_Pressed",
                                    "MenuLibelle_SelectionChanged", "PushButton2_Pressed", "Event_Opening",
                                    "Event_Closing"});
}

// ---------------------------------------------------------------------------
// Building

void SaisieAutoMois::Layout()
{
    setWindowTitle(mSaisie::TitreSaisieOpMensuelles());
    // The Tool flag is repeated so the window stays a tool window. CustomizeWindowHint with the
    // hints listed leaves out a maximise button, which a fixed-size window could not use.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(kWidth, kHeight);
    // Closing deletes the widget, and g_dialog then reads as null.
    setAttribute(Qt::WA_DeleteOnClose);
}

void SaisieAutoMois::CreateControls()
{
    // The day starts at 15 until Get writes the record's day.
    m_fieldJour = makeField(this, QStringLiteral("15"), mSaisie::HelpJour());
    m_fieldJour->setValidator(new formkit::TypedLength(2, m_fieldJour));
    m_fieldJour->setGeometry(6, 70, 27, 34);
    m_fieldLibelle = makeField(this, QString(), mSaisie::HelpFieldLibelle());
    m_fieldLibelle->setGeometry(12, 140, 195, 34);
    m_fieldDebit = makeField(this, QString(), mSaisie::helpFieldDebit());
    m_fieldDebit->setGeometry(83, 240, 80, 34);
    m_fieldCredit = makeField(this, QString(), mSaisie::helpFieldCredit());
    m_fieldCredit->setGeometry(294, 240, 80, 34);
    // A long amount keeps its sign and leading digits in view.
    shell::keepAmountWhole(m_fieldDebit);
    shell::keepAmountWhole(m_fieldCredit);
    // The month and year carriers start at 12 and 2000; Get and Today overwrite them.
    m_fieldMois = makeField(this, QStringLiteral("12"), QString());
    m_fieldMois->setGeometry(70, 70, 27, 34);
    m_fieldAnnee = makeField(this, QStringLiteral("2000"), QString());
    m_fieldAnnee->setGeometry(127, 70, 48, 34);

    m_staticText1 = makeLabel(this, mSaisie::efJour(), true);
    m_staticText1->setGeometry(1, 34, 48, 34);

    m_arrowsJour = new UpDownArrows(this);
    m_arrowsJour->setGeometry(41, 70, 13, 34);
    // The arrows take no focus, so the tab order and the typing cursor stay in the fields.
    m_arrowsJour->setFocusPolicy(Qt::NoFocus);

    m_pushButton1 = new QPushButton(routines::bOK(), this);
    m_pushButton1->setGeometry(282, 300, 118, 34);
    shell::setLayoutFontSize(m_pushButton1, 12);
    // Being the default button, it is also the one that keyPressEvent clicks on Return.
    m_pushButton1->setDefault(true);

    m_menuLibelle = makePopup(this, mSaisie::helpMenuLibelle());
    m_menuLibelle->setGeometry(12, 180, 195, 34);
    m_menuCategorie = makePopup(this, mSaisie::helpMenuCategorie());
    m_menuCategorie->setGeometry(221, 140, 189, 34);

    m_staticText5 = makeLabel(this, mSaisie::efDebit(), true);
    m_staticText5->setGeometry(20, 240, 60, 34);
    m_staticText6 = makeLabel(this, mSaisie::efCredit(), true);
    m_staticText6->setGeometry(223, 240, 60, 34);

    m_fieldPointage = makeField(this, QString(), QString());
    m_fieldPointage->setGeometry(6, 300, 80, 22);

    m_menuType = makePopup(this, mSaisie::HelpMenuType());
    m_menuType->setGeometry(216, 70, 186, 34);

    m_pushButton2 = new QPushButton(mSaisie::Aujourdhui(), this);
    m_pushButton2->setGeometry(41, 105, 117, 34);
    // Without auto-default, the Today button never becomes the button that Return presses while it
    // has the focus.
    m_pushButton2->setAutoDefault(false);

    m_labelCompte = makeLabel(this, routines::SansTitre(), false);
    m_labelCompte->setGeometry(51, 0, 350, 34);

    // The three hidden carriers: never seen, never focused.
    for (QLineEdit *hidden : {m_fieldMois, m_fieldAnnee, m_fieldPointage}) {
        // OK reads only the mark carrier, into record.pointage; the month and year carriers
        // receive text from Get and Today alone.
        hidden->setEnabled(false);
        hidden->setFocusPolicy(Qt::NoFocus);
        hidden->hide();
    }
    m_fieldMois->setAccessibleName(mSaisie::efMois());
    m_fieldAnnee->setAccessibleName(mSaisie::efAnnee());
    m_fieldPointage->setAccessibleName(mSaisie::efPointage());
    // Named as the annual form names them: each field by its label, the
    // description and the popups by what they hold.
    shell::nameByLabel(m_fieldJour, m_staticText1);
    shell::nameByLabel(m_fieldDebit, m_staticText5);
    shell::nameByLabel(m_fieldCredit, m_staticText6);
    m_fieldLibelle->setAccessibleName(mDialogs::efLibelles());
    formkit::nameOperationPopups(m_menuType, m_menuCategorie, m_menuLibelle);
    formkit::nameDayArrows(m_arrowsJour, m_fieldJour);
    for (QPushButton *b : {m_pushButton1, m_pushButton2}) {
        b->setAccessibleName(b->text());
        // A click leaves the focus in the field being typed in.
        b->setFocusPolicy(Qt::TabFocus);
    }

    // Every control is reachable under its own name.
    const std::pair<QWidget *, const char *> names[] = {
        {m_fieldJour, "FieldJour"},         {m_fieldLibelle, "FieldLibelle"}, {m_fieldDebit, "FieldDebit"},
        {m_fieldCredit, "FieldCredit"},     {m_fieldMois, "FieldMois"},       {m_fieldAnnee, "FieldAnnee"},
        {m_staticText1, "StaticText1"},     {m_arrowsJour, "ArrowsJour"},     {m_pushButton1, "PushButton1"},
        {m_menuLibelle, "MenuLibelle"},     {m_menuCategorie, "MenuCategorie"},
        {m_staticText5, "StaticText5"},     {m_staticText6, "StaticText6"},
        {m_fieldPointage, "FieldPointage"}, {m_menuType, "MenuType"},         {m_pushButton2, "PushButton2"},
        {m_labelCompte, "LabelCompte"},
    };
    // These object names match the handler prefixes that IsEventImplemented lists, such as
    // FieldJour, ArrowsJour and PushButton1.
    for (const auto &[control, name] : names)
        control->setObjectName(QLatin1String(name));

    QWidget *order[] = {m_fieldJour,   m_fieldLibelle,  m_fieldDebit, m_fieldCredit, m_pushButton1,
                        m_menuLibelle, m_menuCategorie, m_menuType,   m_pushButton2};
    // Each control is chained to the next in the order day, description, debit, credit, OK,
    // template, category, type, Today. The hidden carriers, labels and arrows stay out of the
    // chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // ---- bindings ----
    m_fieldJour->installEventFilter(this);
    for (QLineEdit *f : {m_fieldJour, m_fieldLibelle, m_fieldDebit, m_fieldCredit}) {
        // Each typed field is kept to one line by singleLine. When that changes the text, it is
        // written back with the field's signals blocked, so this handler does not run again on its
        // own change.
        connect(f, &QLineEdit::textChanged, this, [f](const QString &text) {
            const QString clean = singleLine(text);
            if (clean != text) {
                const int cursor = f->cursorPosition();
                const QSignalBlocker block(f);
                f->setText(clean);
                // The cursor goes back to where it stood, so typing or pasting into the middle of
                // the text goes on from the same place.
                f->setCursorPosition(cursor);
            }
        });
    }
    // The up and down clicks and the wheel over the arrows go to the three arrow handlers.
    formkit::connectArrows(m_arrowsJour, this, &SaisieAutoMois::ArrowsJour_UpPressed,
                           &SaisieAutoMois::ArrowsJour_DownPressed, &SaisieAutoMois::ArrowsJour_MouseWheel);
    connect(m_pushButton1, &QPushButton::clicked, this, [this] { PushButton1_Pressed(); });
    connect(m_pushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
    // Choosing the template already shown applies it again.
    formkit::connectTemplatePopup(m_menuLibelle, this, &SaisieAutoMois::MenuLibelle_SelectionChanged);
    // A type chosen by the user replaces a kept one.
    connect(m_menuType, &QComboBox::activated, this, [this](int) {
        // activated is emitted only for a choice the user makes, including the row already shown,
        // and never for setCurrentIndex called by code. Loading therefore never clears a kept
        // type.
        m_keptType.clear();
        m_menuType->setPlaceholderText(QString());
    });
}

// ---------------------------------------------------------------------------
// Events

bool SaisieAutoMois::eventFilter(QObject *watched, QEvent *event)
{
    // A wheel turned over the day field steps the day.
    if (watched == m_fieldJour && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint p = wheel->position().toPoint();
        // A positive vertical angle delta means the wheel was turned away from the user, which
        // steps the day up.
        return FieldJour_MouseWheel(p.x(), p.y(), wheel->angleDelta().x(), wheel->angleDelta().y());
    }
    // Every other event, and every other watched object, gets the default handling.
    return QWidget::eventFilter(watched, event);
}

void SaisieAutoMois::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter that no control took press the default button; the
    // cancel key presses nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A QPushButton's default property acts only inside a QDialog, and this is a plain
        // QWidget. Return and Enter that reach the window are therefore routed to the OK button
        // here.
        m_pushButton1->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape is swallowed, so the dialog stays open; it is closed through its title bar.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SaisieAutoMois::closeEvent(QCloseEvent *event)
{
    // Event_Closing runs before the base handler, so the position it stores is the window's
    // position at the moment of closing.
    Event_Closing();
    QWidget::closeEvent(event);
}

void SaisieAutoMois::Event_Opening()
{
    // Filled quietly: no row selected afterwards, no template applied.
    formkit::fillPreferencePopups(m_menuCategorie, m_menuLibelle, m_menuType);
}

void SaisieAutoMois::Event_Closing()
{
    // This guard makes a second close store nothing. Setting m_closed also makes existing() report
    // the dialog as gone.
    if (m_closed)
        return;
    m_closed = true;
    // m_compte is a QPointer. When the monthly window or its ledger is already gone, the position
    // is not stored.
    Fenetre1 *ledger = m_compte ? m_compte->pWindow() : nullptr;
    if (!ledger)
        return;
    Account &acc = ledger->account();
    // The position is stored in the account, and Get reads it back through move().
    acc.SaisieAutoMensTop = pos().y();
    acc.SaisieAutoMensLeft = pos().x();
}

// ---------------------------------------------------------------------------
// Loading and the popups

void SaisieAutoMois::Get(WAutoMois *owner, qint64 row, const oLigne &record)
{
    // The ledger is captured now, so that OK can refuse if the monthly window later shows another
    // ledger.
    m_compte = owner;
    m_numOp = row;
    m_ledger = owner ? owner->pWindow() : nullptr;
    // The identity is 0 for a new operation (row -1) or without an owner; idAt also gives 0 for a
    // row out of range.
    m_idOp = owner && row >= 0 ? owner->model()->idAt(int(row)) : 0;

    if (m_ledger) {
        const Account &acc = m_ledger->account();
        // The dialog opens at the position stored for this account by Event_Closing.
        move(int(acc.SaisieAutoMensLeft), int(acc.SaisieAutoMensTop));
        m_labelCompte->setText(m_ledger->Title());
        m_labelCompte->setAccessibleName(m_ledger->Title());
    }
    m_fieldPointage->setText(record.pointage);
    m_fieldJour->setText(record.jour);
    m_fieldMois->setText(record.mois);
    m_fieldAnnee->setText(record.annee);
    // SelNature runs before the description is set; loading never applies a template.
    SelNature(record.nature);
    m_fieldLibelle->setText(record.description);
    // home(false) shows the start of a long description instead of its end.
    m_fieldLibelle->home(false);
    SelCategorie(record.code);
    m_fieldDebit->setText(record.debit);
    m_fieldCredit->setText(record.credit);
    m_fieldJour->setFocus(Qt::OtherFocusReason);
    // The day is selected, so typing replaces it at once.
    m_fieldJour->selectAll();
}

void SaisieAutoMois::SelCategorie(const QString &category)
{
    selectFromList(m_menuCategorie, routines::ListeCategories, routines::NbCategories, category);
}

void SaisieAutoMois::SelType(const QString &type)
{
    // Unlike SelNature, this keeps no type that the list lacks; it is used when a template is
    // applied.
    m_keptType.clear();
    m_menuType->setPlaceholderText(QString());
    selectFromList(m_menuType, routines::ListeNature, routines::nbNature, type);
}

void SaisieAutoMois::SelNature(const QString &type)
{
    m_keptType.clear();
    m_menuType->setPlaceholderText(QString());
    // rowInPopup gives the row whose text matches, or a negative value when there is none.
    const int i = formkit::rowInPopup(m_menuType, routines::ListeNature, routines::nbNature, type);
    if (i >= 0) {
        m_menuType->setCurrentIndex(i);
    } else if (type.isEmpty()) {
        // A new operation starts on the fifth type, when there is one.
        m_menuType->setCurrentIndex(m_menuType->count() > 4 ? 4 : -1);
    } else {
        // A type no longer in the list stays the operation's type, shown in
        // the popup until the user picks another.
        m_keptType = type;
        m_menuType->setCurrentIndex(-1);
        // A combo box whose current index is -1 shows its placeholder text, so the kept type stays
        // visible.
        m_menuType->setPlaceholderText(type);
    }
}

void SaisieAutoMois::MenuLibelle_SelectionChanged()
{
    // The popup was filled when the dialog was built. When the preferences
    // have changed the templates since, the row stands for the template whose
    // description it shows; a row with none left behind it is not read.
    const int r = formkit::templateOfRow(m_menuLibelle, m_menuLibelle->currentIndex());
    // A negative value means no template lies behind the chosen row, and the fields are left
    // untouched.
    if (r < 0)
        return;
    const formkit::TemplateFields t = formkit::templateFields(r);
    m_fieldLibelle->setText(t.description);
    m_fieldLibelle->home(false);
    SelCategorie(t.category);
    SelType(t.type);
    // Template amounts fill only empty fields, so amounts already typed are kept.
    if (m_fieldDebit->text().isEmpty())
        m_fieldDebit->setText(t.debit);
    if (m_fieldCredit->text().isEmpty())
        m_fieldCredit->setText(t.credit);
}

// ---------------------------------------------------------------------------
// Day stepping and Today

void SaisieAutoMois::JourUp()
{
    // steppedDay works out the next day from the current text; the result is written back as a
    // plain number.
    m_fieldJour->setText(QString::number(formkit::steppedDay(m_fieldJour->text(), +1)));
    m_fieldJour->update();
}

void SaisieAutoMois::Jourdown()
{
    const qint64 day = formkit::steppedDay(m_fieldJour->text(), -1);
    m_fieldJour->setCursorPosition(std::min(2, int(m_fieldJour->text().size())));
    m_fieldJour->setText(QString::number(day));
    m_fieldJour->update();
}

bool SaisieAutoMois::FieldJour_MouseWheel(int, int, int, int dy)
{
    // A scroll with no vertical part (dy 0) changes nothing. The result is always false, so
    // eventFilter lets the event go on.
    if (dy > 0)
        JourUp();
    else if (dy < 0)
        Jourdown();
    return false;
}

bool SaisieAutoMois::ArrowsJour_MouseWheel(int x, int y, int dx, int dy)
{
    // The wheel over the arrows acts as it does over the day field.
    return FieldJour_MouseWheel(x, y, dx, dy);
}

void SaisieAutoMois::ArrowsJour_UpPressed() { JourUp(); }
void SaisieAutoMois::ArrowsJour_DownPressed() { Jourdown(); }

void SaisieAutoMois::PushButton2_Pressed()
{
    // seams::today supplies the date. The parts are written without padding (the 5th gives "5");
    // OK later formats the day to two digits.
    const QDate today = seams::today();
    m_fieldJour->setText(QString::number(today.day()));
    m_fieldMois->setText(QString::number(today.month()));
    m_fieldAnnee->setText(QString::number(today.year()));
}

// ---------------------------------------------------------------------------
// OK

void SaisieAutoMois::PushButton1_Pressed()
{
    // Each failure shows its message with the dialog as parent and returns, leaving the dialog
    // open and the fields as typed.
    auto fail = [this](const QString &message) { Erreurs::ErreurStr(message, this); };

    oLigne record;
    record.pointage = m_fieldPointage->text();

    // The day is read as a number and checked against 1 to 31 whatever the month, so "31" passes
    // and "0" fails with erreur02.
    const double day = routines::Util2Dble(m_fieldJour->text());
    if (day < 1 || day > 31) {
        fail(Erreurs::erreur02());
        return;
    }
    // The day is formatted by formatagedate at width 2 and written back into the field, so the
    // field shows the form that is stored.
    m_fieldJour->setText(routines::formatagedate(m_fieldJour->text(), 2));
    record.jour = m_fieldJour->text();

    const int typeRow = m_menuType->currentIndex();
    // The chosen row gives the type; with no row chosen, the kept type is used, which may be
    // empty.
    record.nature = typeRow >= 0 ? m_menuType->itemText(typeRow) : m_keptType;

    // An empty description stops OK; a category must then be chosen (erreur07).
    const QString description = singleLine(m_fieldLibelle->text());
    if (description.isEmpty()) {
        fail(Erreurs::erreur06());
        return;
    }
    record.description = description;

    const int catRow = m_menuCategorie->currentIndex();
    if (catRow < 0) {
        fail(Erreurs::erreur07());
        return;
    }
    record.code = m_menuCategorie->itemText(catRow);

    // checkAmounts returns either an error message or the cleaned debit and credit, which are then
    // stored as cleaned.
    const formkit::AmountCheck amounts = formkit::checkAmounts(m_fieldDebit->text(), m_fieldCredit->text());
    if (!amounts.error.isEmpty()) {
        fail(amounts.error);
        return;
    }
    record.debit = amounts.debit;
    record.credit = amounts.credit;

    // Hand-over, to the ledger the operation was loaded from only.
    WAutoMois *window = m_compte.data();
    Fenetre1 *ledger = m_ledger.data();
    // The hand-over is refused when the window is gone, when the ledger is gone, or when the
    // window now shows another ledger than the one at load.
    if (!window || !ledger || window->pWindow() != ledger) {
        fail(mAutoMois::efCompteDisparu());
        return;
    }
    if (m_numOp == -1) {
        // A new operation is inserted at the place of its day.
        window->EcritOperation(record);
    } else {
        // The row is found again by identity, because insertions, deletions or a sort since Get
        // may have moved it; a negative row means it was deleted.
        const int row = window->model()->rowOfId(m_idOp);
        if (row < 0) {
            fail(mAutoMois::efOperationDisparue());
            return;
        }
        window->RemplaceOperation(row, record);
        // A replacement can move the row to the place of its new day, so the number is refreshed.
        m_numOp = window->model()->rowOfId(m_idOp);
    }
    window->CopyOpAuto();
    // The ledger is marked modified even when nothing changed.
    ledger->bmodif = true;
    Erreurs::JoueSon(slot(0));
    // hide(), not close(): the dialog stays alive for instance() to reuse, and Event_Closing does
    // not run, so the position is not stored here.
    hide();
}
