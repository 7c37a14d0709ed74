#include "autoannual/saisieautoannee.h"
#include "shell/amountdisplay.h"
#include "shell/textlook.h"

#include "autoannual/core/annualmodel.h"
#include "autoannual/core/annualrows.h"
#include "autoannual/core/mautoannee.h"
#include "autoannual/wautoannee.h"
#include "document/account.h"
#include "entry/updownarrows.h"
#include "foundations/erreurs.h"
#include "foundations/msaisie.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

QPointer<SaisieAutoAnnee> &sharedDialog()
{
    static QPointer<SaisieAutoAnnee> dialog;
    return dialog;
}

// Index of the first entry of list[0..count-1] equal to `text`, case
// ignored; -1 when none.
int findInList(const QStringList &list, qint64 count, const QString &text)
{
    const qint64 n = std::min<qint64>(count, list.size());
    for (qint64 i = 0; i < n; ++i)
        if (list.at(int(i)).compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Selects row `index` of a popup, or no row when it has no such row.
void selectPopupRow(QComboBox *popup, int index)
{
    popup->setCurrentIndex(index >= 0 && index < popup->count() ? index : -1);
}

// A TAB, carriage return or line feed in a typed text would split a stored
// field or line: each is kept as a blank.
QString singleLine(QString text)
{
    for (QChar &c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

// The integer part of the number a day text begins with (0 for none).
qint64 dayNumber(const QString &text)
{
    const double v = std::trunc(routines::Util2Dble(text));
    if (!std::isfinite(v))
        return 0;
    return qint64(std::clamp(v, -1.0e15, 1.0e15));
}

QFont sized(QFont font, int pixels)
{
    return shell::layoutFont(font, pixels);
}

QLabel *makeLabel(QWidget *parent, const QString &text, Qt::Alignment align, int pixels)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFont(sized(label->font(), pixels));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    label->setAccessibleName(text);
    return label;
}

QLineEdit *makeField(QWidget *parent, const QString &text, const QString &tip)
{
    auto *field = new QLineEdit(text, parent);
    QPalette p = field->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::Text, QColor(0, 0, 0));
    field->setPalette(p);
    field->setFont(sized(field->font(), 12));
    field->setToolTip(tip);
    return field;
}

QComboBox *makePopup(QWidget *parent, const QString &tip)
{
    auto *popup = new QComboBox(parent);
    popup->setFont(sized(popup->font(), 12));
    popup->setToolTip(tip);
    popup->setAccessibleName(tip);
    return popup;
}

} // namespace

// ---------------------------------------------------------------------------
// The shared instance

SaisieAutoAnnee *SaisieAutoAnnee::instance()
{
    QPointer<SaisieAutoAnnee> &shared = sharedDialog();
    if (shared && !shared->m_closed)
        return shared;
    shared = new SaisieAutoAnnee;
    shared->show();
    return shared;
}

SaisieAutoAnnee *SaisieAutoAnnee::existing()
{
    const QPointer<SaisieAutoAnnee> &shared = sharedDialog();
    return shared && !shared->m_closed ? shared.data() : nullptr;
}

SaisieAutoAnnee::SaisieAutoAnnee() : QWidget(nullptr, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    Event_Opening();
}

SaisieAutoAnnee::~SaisieAutoAnnee() = default;

void SaisieAutoAnnee::Layout()
{
    setWindowTitle(mSaisie::TitreSaisieOpAnnuelles());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(449, 372);
}

void SaisieAutoAnnee::CreateControls()
{
    m_fieldJour = makeField(this, QStringLiteral("15"), mSaisie::HelpJour());
    m_fieldJour->setObjectName(QStringLiteral("FieldJour"));
    m_fieldJour->setGeometry(36, 70, 27, 34);
    m_fieldJour->setMaxLength(2);
    m_fieldJour->setAccessibleName(mSaisie::efJour());

    m_fieldLibelle = makeField(this, QString(), mSaisie::HelpFieldLibelle());
    m_fieldLibelle->setObjectName(QStringLiteral("FieldLibelle"));
    m_fieldLibelle->setGeometry(20, 165, 195, 34);
    m_fieldLibelle->setAccessibleName(mSaisie::HelpFieldLibelle());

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
    m_arrowsJour->setFocusPolicy(Qt::NoFocus);
    m_arrowsJour->setAccessibleName(mSaisie::HelpJour());

    m_pushButton1 = new QPushButton(routines::bOK(), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setGeometry(330, 300, 71, 34);
    m_pushButton1->setFont(sized(m_pushButton1->font(), 12));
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
    m_fieldMois->setEnabled(false);
    m_fieldMois->hide();

    m_fieldAnnee = makeField(this, QStringLiteral("2000"), QString());
    m_fieldAnnee->setObjectName(QStringLiteral("FieldAnnee"));
    m_fieldAnnee->setGeometry(156, 107, 53, 34);
    m_fieldAnnee->setAccessibleName(mSaisie::efAnnee());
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
        const int left = 112 + 20 * m;
        QLabel *label = makeLabel(this, letters[m], Qt::AlignHCenter, 12);
        label->setObjectName(QStringLiteral("StaticText%1").arg(labelNumbers[m]));
        label->setGeometry(left, 40, 16, 34);
        m_monthLabels[size_t(m)] = label;
        auto *box = new QCheckBox(this);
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

    m_labelCompte = makeLabel(this, routines::SansTitre(), Qt::AlignHCenter, 0);
    m_labelCompte->setObjectName(QStringLiteral("LabelCompte"));
    m_labelCompte->setGeometry(47, 5, 382, 34);

    m_pushButton1->setAutoDefault(false);

    // Keyboard order: the order of creation (controls without focus are passed over).
    QList<QWidget *> order = {m_fieldJour,   m_fieldLibelle, m_fieldDebit, m_fieldCredit,
                              m_pushButton1, m_menuLibelle,  m_menuCategorie, m_menuType};
    for (QCheckBox *box : m_monthBoxes)
        order.append(box);
    order << m_cbBeep << m_pushButton2;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    // Handlers.
    m_fieldJour->installEventFilter(this);
    connect(m_arrowsJour, &UpDownArrows::upPressed, this, [this] { ArrowsJour_UpPressed(); });
    connect(m_arrowsJour, &UpDownArrows::downPressed, this, [this] { ArrowsJour_DownPressed(); });
    connect(m_arrowsJour, &UpDownArrows::wheelTurned, this,
            [this](int x, int y, int dx, int dy) { ArrowsJour_MouseWheel(x, y, dx, dy); });
    connect(m_pushButton1, &QPushButton::clicked, this, [this] { PushButton1_Pressed(); });
    connect(m_pushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
    connect(m_menuLibelle, &QComboBox::currentIndexChanged, this,
            [this](int) { MenuLibelle_SelectionChanged(); });
    // Choosing the row already shown applies its template again.
    connect(m_menuLibelle, &QComboBox::activated, this, [this](int index) {
        if (index == m_menuLibelle->currentIndex())
            MenuLibelle_SelectionChanged();
    });
}

QLabel *SaisieAutoAnnee::monthLabel(int m) const
{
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

void SaisieAutoAnnee::Event_Moved() {}

void SaisieAutoAnnee::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    Event_Moved();
}

void SaisieAutoAnnee::closeEvent(QCloseEvent *event)
{
    Event_Closing();
    QWidget::closeEvent(event);
}

void SaisieAutoAnnee::Event_Closing()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!m_compte || !m_compte->pWindow())
        return;
    Account &acc = m_compte->pWindow()->account();
    acc.SaisieAutoAnneeTop = pos().y();
    acc.SaisieAutoAnneeLeft = pos().x();
}

bool SaisieAutoAnnee::Event_MouseWheel(int, int, int, int deltaY)
{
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
    const QPoint p = event->position().toPoint();
    Event_MouseWheel(p.x(), p.y(), event->angleDelta().x(), event->angleDelta().y());
    event->accept();
}

void SaisieAutoAnnee::keyPressEvent(QKeyEvent *event)
{
    // Return presses the default button from every control (a text field
    // passes the key on to the window).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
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
    if (!owner)
        return;
    m_compte = owner;
    m_ledger = owner->pWindow();
    m_labelCompte->setText(m_ledger ? m_ledger->Title() : routines::SansTitre());
    m_labelCompte->setAccessibleName(m_labelCompte->text());
    m_numOp = row;
    m_idOp = row >= 0 ? owner->model()->idAt(row) : 0;
    if (m_ledger) {
        const Account &acc = m_ledger->account();
        move(int(std::clamp<qint64>(acc.SaisieAutoAnneeLeft, -32000, 32000)),
             int(std::clamp<qint64>(acc.SaisieAutoAnneeTop, -32000, 32000)));
    }
    m_cbBeep->setChecked(line.pointage == autoannual::beepMark());
    m_fieldJour->setText(line.jour);
    m_fieldMois->setText(line.mois);
    m_fieldAnnee->setText(line.annee);
    SelNature(line.nature);
    m_fieldLibelle->setText(line.description);
    m_fieldLibelle->setCursorPosition(0);
    SelCategorie(line.code);
    m_fieldDebit->setText(line.debit);
    m_fieldCredit->setText(line.credit);
    for (QCheckBox *box : m_monthBoxes)
        box->setChecked(false);
    const QString codes = m_fieldMois->text();
    for (qsizetype pos = 0; pos < codes.size(); pos += 2) {
        const QString piece = codes.mid(pos, 2);
        for (int m = 1; m <= 12; ++m)
            if (piece == QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')))
                m_monthBoxes[size_t(m - 1)]->setChecked(true);
    }
    m_fieldJour->setFocus(Qt::OtherFocusReason);
    m_fieldJour->selectAll();
}

// ---------------------------------------------------------------------------
// Day stepping

void SaisieAutoAnnee::JourUp()
{
    const qint64 n = dayNumber(m_fieldJour->text());
    m_fieldJour->setText(QString::number(n < 31 ? n + 1 : 1));
    m_fieldJour->setCursorPosition(std::min<int>(2, int(m_fieldJour->text().size())));
    m_fieldJour->update();
}

void SaisieAutoAnnee::JourDown()
{
    const qint64 n = dayNumber(m_fieldJour->text());
    m_fieldJour->setText(QString::number(n > 1 ? n - 1 : 31));
    m_fieldJour->setCursorPosition(std::min<int>(2, int(m_fieldJour->text().size())));
    m_fieldJour->update();
}

void SaisieAutoAnnee::stepDay(int deltaY)
{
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
    m_fieldJour->setText(QString::number(seams::today().day()));
}

// ---------------------------------------------------------------------------
// Selections

void SaisieAutoAnnee::SelNature(const QString &text)
{
    const int i = findInList(routines::ListeNature, routines::nbNature, text);
    // A type not in the list shows the fifth type (the automatic transfer of
    // the default list).
    selectPopupRow(m_menuType, i >= 0 ? i : 4);
}

void SaisieAutoAnnee::SelType(const QString &text)
{
    selectPopupRow(m_menuType, findInList(routines::ListeNature, routines::nbNature, text));
}

void SaisieAutoAnnee::SelCategorie(const QString &text)
{
    selectPopupRow(m_menuCategorie,
                   findInList(routines::ListeCategories, routines::NbCategories, text));
}

// ---------------------------------------------------------------------------
// Description templates

void SaisieAutoAnnee::MenuLibelle_SelectionChanged()
{
    const int i = m_menuLibelle->currentIndex();
    if (i < 0)
        return;
    // The list may have changed since the popup was filled: a row past its
    // last template applies nothing.
    const qint64 n = std::min<qint64>(routines::NbLibelles, routines::ListeLibelles.size());
    if (i >= n)
        return;
    const QStringList fields = routines::ListeLibelles.at(i).split(QLatin1Char('\t'));
    auto field = [&fields](int k) { return fields.value(k - 1); };
    m_fieldLibelle->setText(field(1));
    SelCategorie(field(2));
    SelType(field(3));
    auto amount = [](const QString &fileForm) {
        QString text = routines::File2Util(fileForm);
        if (routines::Util2Dble(text) == 0)
            text.clear();
        return text;
    };
    const QString d = amount(field(4));
    const QString c = amount(field(5));
    if (m_fieldDebit->text().isEmpty())
        m_fieldDebit->setText(d);
    if (m_fieldCredit->text().isEmpty())
        m_fieldCredit->setText(c);
}

// ---------------------------------------------------------------------------
// OK

void SaisieAutoAnnee::PushButton1_Pressed()
{
    oLigne record;
    record.pointage = m_cbBeep->isChecked() ? autoannual::beepMark() : QString();

    const double day = routines::Util2Dble(singleLine(m_fieldJour->text()));
    if (!(day >= 1 && day <= 31)) {
        Erreurs::ErreurStr(Erreurs::erreur02(), this);
        return;
    }
    m_fieldJour->setText(routines::formatagedate(singleLine(m_fieldJour->text()), 2));
    record.jour = m_fieldJour->text();

    std::array<bool, 12> months{};
    for (int m = 0; m < 12; ++m)
        months[size_t(m)] = m_monthBoxes[size_t(m)]->isChecked();
    m_fieldMois->setText(autoannual::codesOfMonths(months));
    if (m_fieldMois->text().isEmpty()) {
        Erreurs::ErreurStr(Erreurs::erreur03(), this);
        return;
    }
    record.mois = m_fieldMois->text();
    record.nature = m_menuType->currentIndex() >= 0 ? singleLine(m_menuType->currentText()) : QString();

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

    if (m_fieldDebit->text().isEmpty() && m_fieldCredit->text().isEmpty()) {
        Erreurs::ErreurStr(Erreurs::erreur08(), this);
        return;
    }
    QString debit = singleLine(m_fieldDebit->text());
    if (!routines::CheckFloat(debit)) {
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
        return;
    }
    record.debit = routines::Util2Util(debit);
    QString credit = singleLine(m_fieldCredit->text());
    if (!routines::CheckFloat(credit)) {
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
        return;
    }
    record.credit = routines::Util2Util(credit);

    // The operation goes to the account it was loaded from, and a modified
    // one replaces the very row that was loaded.
    WAutoAnnee *owner = m_compte.data();
    Fenetre1 *ledger = m_ledger.data();
    if (!owner || !ledger || owner->pWindow() != ledger) {
        Erreurs::ErreurStr(mAutoAnnee::CompteDisparu(), this);
        return;
    }
    if (m_numOp < 0) {
        owner->AjouteOperation(record);
    } else {
        const int row = owner->model()->rowOfId(m_idOp);
        if (row < 0) {
            Erreurs::ErreurStr(mAutoAnnee::OperationDisparue(), this);
            return;
        }
        m_numOp = row;
        owner->EcritOperation(row, record);
    }
    owner->CopyOpAuto();
    ledger->bmodif = true;
    Erreurs::JoueSon(routines::gSonorisation.value(0));
    hide();
}
