// The monthly automatic operation entry dialog: building, loading, the day
// steppers, Today, description templates, validation and hand-over.

#include "automonthly/saisieautomois.h"
#include "shell/amountdisplay.h"
#include "shell/textlook.h"

#include "automonthly/core/mautomois.h"
#include "automonthly/core/monthlylist.h"
#include "automonthly/wautomois.h"
#include "document/account.h"
#include "entry/updownarrows.h"
#include "foundations/erreurs.h"
#include "foundations/msaisie.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

QPointer<SaisieAutoMois> g_dialog;

constexpr int kWidth = 430;
constexpr int kHeight = 364;

// Limits what the user types to `length` characters, leaving the program
// free to write a longer text.
class TypedLength : public QValidator {
public:
    TypedLength(int length, QObject *parent) : QValidator(parent), m_length(length) {}
    State validate(QString &input, int &) const override
    {
        return input.size() > m_length ? Invalid : Acceptable;
    }

private:
    int m_length;
};

// A TAB, CR or LF would break the lines and fields the operation is stored
// and copied in: each is kept as a space.
QString withoutBreaks(QString text)
{
    for (QChar &c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

// Index of the first entry of list[0..count-1] equal to `text`, case ignored.
int findInList(const QStringList &list, qint64 count, const QString &text)
{
    const qint64 n = std::min<qint64>(count, list.size());
    for (qint64 i = 0; i < n; ++i)
        if (list.at(int(i)).compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The row of `popup` that stands for the entry of list[0..count-1] equal to
// `text` (case ignored): the row of the same index while the popup still
// shows that entry, else the popup's row of that text; -1 when none.
int popupRow(const QComboBox *popup, const QStringList &list, qint64 count, const QString &text)
{
    const int i = findInList(list, count, text);
    if (i < 0)
        return -1;
    if (i < popup->count() && popup->itemText(i).compare(list.at(i), Qt::CaseInsensitive) == 0)
        return i;
    return popup->findText(list.at(i), Qt::MatchFixedString);
}


QLabel *makeLabel(QWidget *parent, const QString &text, bool twelvePoints)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    if (twelvePoints)
        shell::setLayoutFontSize(label, 12);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    label->setAccessibleName(text);
    return label;
}

QLineEdit *makeField(QWidget *parent, const QString &text, const QString &tooltip)
{
    auto *field = new QLineEdit(text, parent);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    field->setPalette(pal);
    if (!tooltip.isEmpty())
        field->setToolTip(tooltip);
    shell::setLayoutFontSize(field, 12);
    return field;
}

QComboBox *makePopup(QWidget *parent, const QString &tooltip)
{
    auto *popup = new QComboBox(parent);
    popup->setToolTip(tooltip);
    popup->setAccessibleName(tooltip);
    shell::setLayoutFontSize(popup, 12);
    return popup;
}

QString slot(int n) { return routines::gSonorisation.value(n); }

} // namespace

// ---------------------------------------------------------------------------
// The shared instance

SaisieAutoMois *SaisieAutoMois::instance()
{
    if (!existing()) {
        g_dialog = new SaisieAutoMois;
        g_dialog->show();
    }
    return g_dialog.data();
}

SaisieAutoMois *SaisieAutoMois::existing()
{
    return g_dialog && !g_dialog->m_closed ? g_dialog.data() : nullptr;
}

SaisieAutoMois::SaisieAutoMois() : QWidget(nullptr, Qt::Tool)
{
    Layout();
    CreateControls();
    Event_Opening();
}

SaisieAutoMois::~SaisieAutoMois()
{
    if (g_dialog == this)
        g_dialog = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void SaisieAutoMois::Layout()
{
    setWindowTitle(mSaisie::TitreSaisieOpMensuelles());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_DeleteOnClose);
}

void SaisieAutoMois::CreateControls()
{
    m_fieldJour = makeField(this, QStringLiteral("15"), mSaisie::HelpJour());
    m_fieldJour->setValidator(new TypedLength(2, m_fieldJour));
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
    m_fieldMois = makeField(this, QStringLiteral("12"), QString());
    m_fieldMois->setGeometry(70, 70, 27, 34);
    m_fieldAnnee = makeField(this, QStringLiteral("2000"), QString());
    m_fieldAnnee->setGeometry(127, 70, 48, 34);

    m_staticText1 = makeLabel(this, mSaisie::efJour(), true);
    m_staticText1->setGeometry(1, 34, 48, 34);

    m_arrowsJour = new UpDownArrows(this);
    m_arrowsJour->setGeometry(41, 70, 13, 34);
    m_arrowsJour->setFocusPolicy(Qt::NoFocus);
    m_arrowsJour->setAccessibleName(mSaisie::HelpJour());

    m_pushButton1 = new QPushButton(routines::bOK(), this);
    m_pushButton1->setGeometry(282, 300, 118, 34);
    shell::setLayoutFontSize(m_pushButton1, 12);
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
    m_pushButton2->setAutoDefault(false);

    m_labelCompte = makeLabel(this, routines::SansTitre(), false);
    m_labelCompte->setGeometry(51, 0, 350, 34);

    // The three hidden carriers: never seen, never focused.
    for (QLineEdit *hidden : {m_fieldMois, m_fieldAnnee, m_fieldPointage}) {
        hidden->setEnabled(false);
        hidden->setFocusPolicy(Qt::NoFocus);
        hidden->hide();
    }
    m_fieldMois->setAccessibleName(mSaisie::efMois());
    m_fieldAnnee->setAccessibleName(mSaisie::efAnnee());
    m_fieldPointage->setAccessibleName(mSaisie::efPointage());
    for (QLineEdit *f : {m_fieldJour, m_fieldLibelle, m_fieldDebit, m_fieldCredit})
        f->setAccessibleName(f->toolTip());
    for (QPushButton *b : {m_pushButton1, m_pushButton2}) {
        b->setAccessibleName(b->text());
        // A click leaves the focus in the field being typed in.
        b->setFocusPolicy(Qt::TabFocus);
    }

    QWidget *order[] = {m_fieldJour,   m_fieldLibelle,  m_fieldDebit, m_fieldCredit, m_pushButton1,
                        m_menuLibelle, m_menuCategorie, m_menuType,   m_pushButton2};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // ---- bindings ----
    m_fieldJour->installEventFilter(this);
    for (QLineEdit *f : {m_fieldJour, m_fieldLibelle, m_fieldDebit, m_fieldCredit}) {
        connect(f, &QLineEdit::textChanged, this, [f](const QString &text) {
            const QString clean = withoutBreaks(text);
            if (clean != text) {
                const int cursor = f->cursorPosition();
                const QSignalBlocker block(f);
                f->setText(clean);
                f->setCursorPosition(cursor);
            }
        });
    }
    connect(m_arrowsJour, &UpDownArrows::upPressed, this, [this] { ArrowsJour_UpPressed(); });
    connect(m_arrowsJour, &UpDownArrows::downPressed, this, [this] { ArrowsJour_DownPressed(); });
    connect(m_arrowsJour, &UpDownArrows::wheelTurned, this,
            [this](int x, int y, int dx, int dy) { ArrowsJour_MouseWheel(x, y, dx, dy); });
    connect(m_pushButton1, &QPushButton::clicked, this, [this] { PushButton1_Pressed(); });
    connect(m_pushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
    connect(m_menuLibelle, &QComboBox::currentIndexChanged, this, [this](int) { MenuLibelle_SelectionChanged(); });
    // Choosing the template already shown applies it again.
    connect(m_menuLibelle, &QComboBox::activated, this, [this](int index) {
        if (index == m_menuLibelle->currentIndex())
            MenuLibelle_SelectionChanged();
    });
    // A type chosen by the user replaces a kept one.
    connect(m_menuType, &QComboBox::activated, this, [this](int) {
        m_keptType.clear();
        m_menuType->setPlaceholderText(QString());
    });
}

// ---------------------------------------------------------------------------
// Events

bool SaisieAutoMois::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fieldJour && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint p = wheel->position().toPoint();
        return FieldJour_MouseWheel(p.x(), p.y(), wheel->angleDelta().x(), wheel->angleDelta().y());
    }
    return QWidget::eventFilter(watched, event);
}

void SaisieAutoMois::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter that no control took press the default button; the
    // cancel key presses nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_pushButton1->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SaisieAutoMois::closeEvent(QCloseEvent *event)
{
    Event_Closing();
    QWidget::closeEvent(event);
}

void SaisieAutoMois::Event_Opening()
{
    // Filled quietly: no row selected afterwards, no template applied.
    const QSignalBlocker b1(m_menuCategorie), b2(m_menuLibelle), b3(m_menuType);
    const qint64 nbCat = std::min<qint64>(routines::NbCategories, routines::ListeCategories.size());
    for (qint64 i = 0; i < nbCat; ++i)
        m_menuCategorie->addItem(routines::ListeCategories.at(int(i)));
    const qint64 nbLib = std::min<qint64>(routines::NbLibelles, routines::ListeLibelles.size());
    for (qint64 i = 0; i < nbLib; ++i)
        m_menuLibelle->addItem(routines::ListeLibelles.at(int(i)).section(QLatin1Char('\t'), 0, 0));
    const qint64 nbNat = std::min<qint64>(routines::nbNature, routines::ListeNature.size());
    for (qint64 i = 0; i < nbNat; ++i)
        m_menuType->addItem(routines::ListeNature.at(int(i)));
    m_menuCategorie->setCurrentIndex(-1);
    m_menuLibelle->setCurrentIndex(-1);
    m_menuType->setCurrentIndex(-1);
}

void SaisieAutoMois::Event_Closing()
{
    if (m_closed)
        return;
    m_closed = true;
    Fenetre1 *ledger = m_compte ? m_compte->pWindow() : nullptr;
    if (!ledger)
        return;
    Account &acc = ledger->account();
    acc.SaisieAutoMensTop = pos().y();
    acc.SaisieAutoMensLeft = pos().x();
}

// ---------------------------------------------------------------------------
// Loading and the popups

void SaisieAutoMois::Get(WAutoMois *owner, qint64 row, const oLigne &record)
{
    m_compte = owner;
    m_numOp = row;
    m_ledger = owner ? owner->pWindow() : nullptr;
    m_idOp = owner && row >= 0 ? owner->model()->idAt(int(row)) : 0;

    if (m_ledger) {
        const Account &acc = m_ledger->account();
        move(int(acc.SaisieAutoMensLeft), int(acc.SaisieAutoMensTop));
        m_labelCompte->setText(m_ledger->Title());
        m_labelCompte->setAccessibleName(m_ledger->Title());
    }
    m_fieldPointage->setText(record.pointage);
    m_fieldJour->setText(record.jour);
    m_fieldMois->setText(record.mois);
    m_fieldAnnee->setText(record.annee);
    SelNature(record.nature);
    m_fieldLibelle->setText(record.description);
    m_fieldLibelle->home(false);
    SelCategorie(record.code);
    m_fieldDebit->setText(record.debit);
    m_fieldCredit->setText(record.credit);
    m_fieldJour->setFocus(Qt::OtherFocusReason);
    m_fieldJour->selectAll();
}

void SaisieAutoMois::SelCategorie(const QString &category)
{
    m_menuCategorie->setCurrentIndex(
        popupRow(m_menuCategorie, routines::ListeCategories, routines::NbCategories, category));
}

void SaisieAutoMois::SelType(const QString &type)
{
    m_keptType.clear();
    m_menuType->setPlaceholderText(QString());
    m_menuType->setCurrentIndex(popupRow(m_menuType, routines::ListeNature, routines::nbNature, type));
}

void SaisieAutoMois::SelNature(const QString &type)
{
    m_keptType.clear();
    m_menuType->setPlaceholderText(QString());
    const int i = popupRow(m_menuType, routines::ListeNature, routines::nbNature, type);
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
        m_menuType->setPlaceholderText(type);
    }
}

void SaisieAutoMois::MenuLibelle_SelectionChanged()
{
    int r = m_menuLibelle->currentIndex();
    if (r < 0)
        return;
    // The popup was filled when the dialog was built. When the preferences
    // have changed the templates since, the row stands for the template whose
    // description it shows; a row with none left behind it is not read.
    const qint64 n = std::min<qint64>(routines::NbLibelles, routines::ListeLibelles.size());
    const QString shown = m_menuLibelle->itemText(r);
    auto describes = [&shown](qint64 i) {
        return routines::ListeLibelles.at(int(i)).section(QLatin1Char('\t'), 0, 0) == shown;
    };
    if (r >= n || !describes(r)) {
        r = -1;
        for (qint64 i = 0; i < n && r < 0; ++i)
            if (describes(i))
                r = int(i);
        if (r < 0)
            return;
    }
    const QStringList fields = routines::ListeLibelles.at(r).split(QLatin1Char('\t'));
    auto field = [&fields](int k) { return k <= fields.size() ? fields.at(k - 1) : QString(); };

    m_fieldLibelle->setText(field(1));
    m_fieldLibelle->home(false);
    SelCategorie(field(2));
    SelType(field(3));
    auto amount = [](const QString &fileForm) {
        QString a = routines::File2Util(fileForm);
        if (routines::Util2Dble(a) == 0)
            a.clear();
        return a;
    };
    const QString d = amount(field(4));
    const QString c = amount(field(5));
    if (m_fieldDebit->text().isEmpty())
        m_fieldDebit->setText(d);
    if (m_fieldCredit->text().isEmpty())
        m_fieldCredit->setText(c);
}

// ---------------------------------------------------------------------------
// Day stepping and Today

void SaisieAutoMois::JourUp()
{
    const double n = std::trunc(routines::Util2Dble(m_fieldJour->text()));
    const qint64 day = n < 31 ? qint64(std::max(n, -9.0e15)) + 1 : 1;
    m_fieldJour->setText(QString::number(day));
    m_fieldJour->update();
}

void SaisieAutoMois::Jourdown()
{
    const double n = std::trunc(routines::Util2Dble(m_fieldJour->text()));
    const qint64 day = n > 1 ? qint64(std::min(n, 9.0e15)) - 1 : 31;
    m_fieldJour->setCursorPosition(std::min(2, int(m_fieldJour->text().size())));
    m_fieldJour->setText(QString::number(day));
    m_fieldJour->update();
}

bool SaisieAutoMois::FieldJour_MouseWheel(int, int, int, int dy)
{
    if (dy > 0)
        JourUp();
    else if (dy < 0)
        Jourdown();
    return false;
}

bool SaisieAutoMois::ArrowsJour_MouseWheel(int x, int y, int dx, int dy)
{
    return FieldJour_MouseWheel(x, y, dx, dy);
}

void SaisieAutoMois::ArrowsJour_UpPressed() { JourUp(); }
void SaisieAutoMois::ArrowsJour_DownPressed() { Jourdown(); }

void SaisieAutoMois::PushButton2_Pressed()
{
    const QDate today = seams::today();
    m_fieldJour->setText(QString::number(today.day()));
    m_fieldMois->setText(QString::number(today.month()));
    m_fieldAnnee->setText(QString::number(today.year()));
}

// ---------------------------------------------------------------------------
// OK

void SaisieAutoMois::PushButton1_Pressed()
{
    auto fail = [this](const QString &message) { Erreurs::ErreurStr(message, this); };

    oLigne record;
    record.pointage = m_fieldPointage->text();

    const double day = routines::Util2Dble(m_fieldJour->text());
    if (day < 1 || day > 31) {
        fail(Erreurs::erreur02());
        return;
    }
    m_fieldJour->setText(routines::formatagedate(m_fieldJour->text(), 2));
    record.jour = m_fieldJour->text();

    const int typeRow = m_menuType->currentIndex();
    record.nature = typeRow >= 0 ? m_menuType->itemText(typeRow) : m_keptType;

    const QString description = withoutBreaks(m_fieldLibelle->text());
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

    if (m_fieldDebit->text().isEmpty() && m_fieldCredit->text().isEmpty()) {
        fail(Erreurs::erreur08());
        return;
    }
    QString debit = withoutBreaks(m_fieldDebit->text());
    if (!routines::CheckFloat(debit)) {
        fail(Erreurs::erreur10());
        return;
    }
    record.debit = routines::Util2Util(debit);
    QString credit = withoutBreaks(m_fieldCredit->text());
    if (!routines::CheckFloat(credit)) {
        fail(Erreurs::erreur10());
        return;
    }
    record.credit = routines::Util2Util(credit);

    // Hand-over, to the ledger the operation was loaded from only.
    WAutoMois *window = m_compte.data();
    Fenetre1 *ledger = m_ledger.data();
    if (!window || !ledger || window->pWindow() != ledger) {
        fail(mAutoMois::efCompteDisparu());
        return;
    }
    if (m_numOp == -1) {
        window->EcritOperation(record);
    } else {
        const int row = window->model()->rowOfId(m_idOp);
        if (row < 0) {
            fail(mAutoMois::efOperationDisparue());
            return;
        }
        window->RemplaceOperation(row, record);
        m_numOp = window->model()->rowOfId(m_idOp);
    }
    window->CopyOpAuto();
    ledger->bmodif = true;
    Erreurs::JoueSon(slot(0));
    hide();
}
