#include "ledger/ecritopautosdial.h"

#include "ledger/fenetre1.h"

#include <QLabel>
#include <QPushButton>

EcritOpAutosDial::EcritOpAutosDial(Fenetre1 *ledger) : QDialog(ledger)
{
    m_canvas = new QWidget(this);
    m_question = new QLabel(this);
    m_compteLabel = new QLabel(this);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    connect(m_ok, &QPushButton::clicked, this, &EcritOpAutosDial::PushButton1_Pressed);
    connect(m_cancel, &QPushButton::clicked, this, &EcritOpAutosDial::PushButton2_Pressed);
}

void EcritOpAutosDial::Get(Fenetre1 *f) { m_compte = f; }

void EcritOpAutosDial::PushButton1_Pressed()
{
    if (Fenetre1 *f = m_compte.data())
    {
        f->AjouteOpAuto();
        f->CalcSolde();
    }
    hide();
}

void EcritOpAutosDial::PushButton2_Pressed() { hide(); }

void EcritOpAutosDial::reject() { PushButton2_Pressed(); }
