// Ledger commands: the initial balance field, search, the date range lookup,
// pointing, modifying, deleting, and posting of automatic operations.

#include "ledger/fenetre1.h"

#include "foundations/oligne.h"
#include "ledger/ecritopautosdial.h"

bool Fenetre1::FieldSoldeInit_MouseDown(int, int) { return false; }
bool Fenetre1::FieldSoldeInit_KeyDown(const QString &) { return false; }
void Fenetre1::FieldSoldeInit_FocusLost() {}

void Fenetre1::SearchField1_TextChanged() {}
void Fenetre1::SearchNext_Pressed() {}
void Fenetre1::SearchPrevious_Pressed() {}
qint64 Fenetre1::ChercherSuivant(const QString &, qint64) { return -1; }
qint64 Fenetre1::ChercherPrecedent(const QString &, qint64) { return -1; }

qint64 Fenetre1::CalIndexDebut(const QString &, const QString &, const QString &) { return 1; }
qint64 Fenetre1::CalIndexFin(const QString &, const QString &, const QString &) { return 1; }

void Fenetre1::PointageOperations() {}
void Fenetre1::ModifOperation() {}
void Fenetre1::SupOperations() {}
int Fenetre1::RemplaceOperationId(quint64, oLigne &) { return -1; }

void Fenetre1::EcritOpAutoMois(const QString &, const QString &) {}
void Fenetre1::EcritOpAutoAnnee(const QString &, const QString &) {}
void Fenetre1::AjouteOpAuto() {}

EcritOpAutosDial *Fenetre1::OpAutosDial()
{
    if (!m_opAutosDial)
        m_opAutosDial = new EcritOpAutosDial(this);
    return m_opAutosDial;
}

void Fenetre1::ShowEcritOpAutosDial()
{
    EcritOpAutosDial *sheet = OpAutosDial();
    sheet->Get(this);
    sheet->open();
}
