/*
 * Builds a fixed-size, window-modal sheet over one ledger that asks whether to post the automatic
 * operations that have fallen due, with the account's title under the question. Get() points the
 * sheet at a ledger and refreshes the label and the accessible name; it shows nothing, so the
 * caller shows the sheet afterwards. OK hides the sheet, records Accepted and, while the ledger
 * still exists, posts its automatic operations and recomputes its balances. Cancel and Escape only
 * hide it and record Rejected.
 */
#include "ledger/ecritopautosdial.h"
#include "shell/textlook.h"

#include "foundations/mdialogs.h"
#include "foundations/routines.h"
#include "ledger/fenetre1.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

EcritOpAutosDial::EcritOpAutosDial(Fenetre1 *ledger) : QDialog(ledger)
{
    setObjectName(QStringLiteral("EcritOpAutosDial"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(496, 186);
    setSizeGripEnabled(false);

    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(12, 17, 55, 53);
    m_canvas->setAttribute(Qt::WA_TranslucentBackground);
    m_canvas->setFocusPolicy(Qt::NoFocus);

    m_question = new QLabel(mDialogs::EcrireAutos(), this);
    m_question->setObjectName(QStringLiteral("STerreur"));
    m_question->setGeometry(79, 30, 354, 34);
    m_question->setWordWrap(true);
    m_question->setTextFormat(Qt::PlainText);
    m_question->setAlignment(Qt::AlignCenter);
    shell::setLayoutFontSize(m_question, 12);

    m_compteLabel = new QLabel(routines::SansTitre(), this);
    m_compteLabel->setObjectName(QStringLiteral("LabelCompte"));
    m_compteLabel->setGeometry(79, 65, 347, 34);
    m_compteLabel->setAlignment(Qt::AlignCenter);
    m_compteLabel->setTextFormat(Qt::PlainText);

    m_cancel = new QPushButton(mDialogs::bAnnuler(), this);
    m_cancel->setObjectName(QStringLiteral("PushButton2"));
    m_cancel->setGeometry(288, 122, 85, 34);
    m_cancel->setAutoDefault(false);

    m_ok = new QPushButton(routines::bOK(), this);
    m_ok->setObjectName(QStringLiteral("PushButton1"));
    m_ok->setGeometry(395, 122, 69, 34);
    m_ok->setAutoDefault(false);
    m_ok->setDefault(true);   // Return presses OK whatever has the focus; Escape runs reject(), i.e. Cancel

    for (QLabel *label : {m_question, m_compteLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }

    setTabOrder(m_ok, m_cancel);
    // Set first with the untitled name; Get() sets it again once the account is known.
    setAccessibleName(m_question->text() + QLatin1Char(' ') + m_compteLabel->text());

    connect(m_ok, &QPushButton::clicked, this, &EcritOpAutosDial::PushButton1_Pressed);
    connect(m_cancel, &QPushButton::clicked, this, &EcritOpAutosDial::PushButton2_Pressed);
}

void EcritOpAutosDial::Get(Fenetre1 *f)
{
    // Held through QPointer: if the ledger is destroyed while the sheet waits, data() gives
    // nullptr and OK posts nothing.
    m_compte = f;
    m_compteLabel->setText(f ? f->Title() : routines::SansTitre());
    // The sheet has no title: screen readers name it by its question and
    // the account it is about.
    setAccessibleName(m_question->text() + QLatin1Char(' ') + m_compteLabel->text());
}

void EcritOpAutosDial::PushButton1_Pressed()
{
    // Hidden first: the posting runs on the ledger, no longer blocked.
    hide();
    // Only the result is recorded, with no call to done(); the sheet is hidden, not closed or
    // deleted.
    setResult(QDialog::Accepted);
    if (Fenetre1 *f = m_compte.data()) {
        f->AjouteOpAuto();
        // The balances are recomputed after the posting, so the ledger's balance fields include
        // the new operations.
        f->CalcSolde();
    }
}

void EcritOpAutosDial::PushButton2_Pressed()
{
    hide();
    setResult(QDialog::Rejected);
}

// Escape and any other rejection take the Cancel path, so both end the same way: hidden, with
// Rejected.
void EcritOpAutosDial::reject() { PushButton2_Pressed(); }
