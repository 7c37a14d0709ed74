// Ledger commands: the initial balance field, search, the date range lookup,
// pointing, modifying, deleting, and posting of automatic operations.

#include "ledger/fenetre1.h"

#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/mfenetre1.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "foundations/sheets.h"
#include "ledger/ecritopautosdial.h"
#include "document/posting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The initial balance field's two looks.
void setLocked(QLineEdit *field, bool locked)
{
    field->setReadOnly(locked);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, locked ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xFF, 0x00, 0x00));
    field->setPalette(palette);
}

// The tick count, 60 a second, from the millisecond clock.
qint64 ticks60() { return seams::ticks() * 60 / 1000; }

void playSlot(int slot) { Erreurs::JoueSon(routines::gSonorisation.value(slot)); }

} // namespace

// ---- initial balance field ----------------------------------------------------

bool Fenetre1::FieldSoldeInit_MouseDown(int, int)
{
    const qint64 t = ticks60();
    // The first mouse-down has nothing to pair with, whatever the clock
    // read then (it may well read 0 the first time it is asked).
    if (m_soldeInitClic && t - TicksFieldInit <= 20) {
        if (!m_soldeInitDeverrouille) {
            m_soldeInitAvant = FieldSoldeInit()->text();
            m_soldeInitDeverrouille = true;
        }
        setLocked(FieldSoldeInit(), false);
        seams::soundSink().beep();
    }
    TicksFieldInit = t;
    m_soldeInitClic = true;
    return false;
}

bool Fenetre1::FieldSoldeInit_KeyDown(const QString &key)
{
    if (key != QString(QChar(13)) && key != QString(QChar(3)))
        return false;
    // A value that would take a balance out of the range is refused; the
    // field stays as it was, open for a correction. So does one there is
    // no memory to commit.
    return !commitSoldeInit();
}

bool Fenetre1::soldeInitFits() const
{
    // The text as the balances read it (a "," that the locale groups with
    // is grouping here too), with every balance it gives.
    return !m_account->initialLeavesRange(m_fieldSoldeInit->text());
}

bool Fenetre1::commitSoldeInit()
{
    QLineEdit *field = FieldSoldeInit();
    const QString text = field->text();
    // The account takes the value and counts both balances as one command.
    if (!Erreurs::commandDone(this, [&] { return account().commitInitialBalance(text); })) {
        // Said: leaving the field says nothing more.
        m_soldeInitRefused = true;
        return false;
    }
    // Committed: the field is locked again, and the next unlock notes the
    // value it starts from. Nothing here changes the account.
    m_soldeInitDeverrouille = false;
    m_soldeInitAvant = text;
    bModifSoldeInit = true;
    try {
        setLocked(field, true);
        field->deselect();
        refreshBalanceFields();
    } catch (const std::bad_alloc &) {
    }
    return true;
}

bool Fenetre1::settleSoldeInit()
{
    if (!m_soldeInitDeverrouille)
        return true;
    // As Return would: committed when it fits, else the value before.
    bool fits = false;
    try {
        fits = soldeInitFits();
    } catch (const std::bad_alloc &) {
        Erreurs::refusedForMemory(this);
        return false;
    }
    if (fits)
        return commitSoldeInit();
    FieldSoldeInit_FocusLost();
    return true;
}

void Fenetre1::FieldSoldeInit_FocusLost()
{
    // A text that would take a balance out of the range never goes with the
    // document: the field takes back the value it had before it was opened.
    if (m_soldeInitDeverrouille && !soldeInitFits()) {
        FieldSoldeInit()->setText(m_soldeInitAvant);
        // Said once: at Return, or now when the field was left without it.
        if (!m_soldeInitRefused)
            QTimer::singleShot(0, this, [this] { Erreurs::ErreurStr(Erreurs::erreur10(), this); });
    }
    m_soldeInitRefused = false;
    setLocked(FieldSoldeInit(), true);
    // A text typed and not committed stays in the field and goes with the
    // document (which is then modified); nothing is recomputed.
    noteSoldeInit();
}

void Fenetre1::noteSoldeInit()
{
    const QString text = FieldSoldeInit()->text();
    account().FieldSoldeInit = text;
    if (m_soldeInitDeverrouille && text != m_soldeInitAvant)
        account().setModified(true);   // the initial balance is part of the document
    // Locked again: the next unlock notes the value it starts from.
    m_soldeInitDeverrouille = false;
    m_soldeInitAvant = text;
}

// ---- search ---------------------------------------------------------------------

qint64 Fenetre1::ChercherSuivant(const QString &text, qint64 first)
{
    return posting::ChercherSuivant(account(), text, first);
}

qint64 Fenetre1::ChercherPrecedent(const QString &text, qint64 first)
{
    return posting::ChercherPrecedent(account(), text, first);
}

namespace {
void showFound(Fenetre1 *f, qint64 found)
{
    if (found < 1) {
        seams::soundSink().beep();
        return;
    }
    const int row = int(found - 1);
    f->selectRow(row);
    f->ListOperation()->scrollTo(f->account().index(row, 0), QAbstractItemView::EnsureVisible);
}
} // namespace

void Fenetre1::SearchField1_TextChanged()
{
    const QString text = SearchField1()->text();
    if (text.isEmpty())
        return;
    const int s = firstSelectedRow();
    showFound(this, ChercherSuivant(text, s < 0 ? 1 : s + 1));
}

void Fenetre1::SearchNext_Pressed()
{
    const QString text = SearchField1()->text();
    if (text.isEmpty())
        return;
    const int s = firstSelectedRow();
    const qint64 n = account().count();
    qint64 start = 1;
    if (s >= 0 && s + 1 < n)
        start = s + 2;
    showFound(this, ChercherSuivant(text, start));
}

void Fenetre1::SearchPrevious_Pressed()
{
    const QString text = SearchField1()->text();
    if (text.isEmpty())
        return;
    const int s = firstSelectedRow();
    const qint64 n = account().count();
    const qint64 start = s <= 0 ? n : s;
    showFound(this, ChercherPrecedent(text, start));
}

// ---- date range -------------------------------------------------------------------

qint64 Fenetre1::CalIndexDebut(const QString &jour, const QString &mois, const QString &annee)
{
    return account().CalIndexDebut(jour, mois, annee);
}

qint64 Fenetre1::CalIndexFin(const QString &jour, const QString &mois, const QString &annee)
{
    return account().CalIndexFin(jour, mois, annee);
}

// ---- pointing, modifying, deleting ------------------------------------------------

void Fenetre1::PointageOperations() { pointRows(selectedRows()); }

void Fenetre1::pointRows(const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    // The marks, the bank balance and the modified flag as one command.
    posting::Pointing done = posting::Pointing::OutOfRange;
    if (!Erreurs::commandDone(this, [&] {
            done = posting::togglePointed(account(), rows);
            return done != posting::Pointing::OutOfRange;
        }))
        return;
    // Done: without the memory to show it, the account stays as it is.
    try {
        playSlot(4);
        ButtonPointage()->setText(done == posting::Pointing::Pointed ? mFenetre1::bDePointage()
                                                                     : mFenetre1::bPointage());
    } catch (const std::bad_alloc &) {
    }
}

void Fenetre1::ModifOperation()
{
    const int row = firstSelectedRow();
    if (row < 0 || !myWsaisie)
        return;
    playSlot(2);
    emit entryFormRequested(row);
    account().setModified(true);
}

void Fenetre1::SupOperations()
{
    // The operations asked about, by identity: while the sheet waits, the
    // floating entry window can still add or replace operations and move
    // the rows.
    std::vector<quint64> ids;
    try {
        const QList<int> asked = selectedRows();
        if (asked.isEmpty())
            return;
        ids.reserve(size_t(asked.size()));
        for (int row : asked)
            ids.push_back(account().idAt(row));
        std::sort(ids.begin(), ids.end());
    } catch (const std::bad_alloc &) {
        Erreurs::refusedForMemory(this);
        return;
    }
    // Ask plays the alert sound (slot 5) before the sheet.
    if (Suppression::Ask(this) != QStringLiteral("Delete"))
        return;
    // The rows, both balances and the modified flag as one command.
    if (!Erreurs::commandDone(this, [&] {
            playSlot(3);
            QList<int> rows;
            rows.reserve(qsizetype(ids.size()));
            for (int row = 0, n = account().count(); row < n && size_t(rows.size()) < ids.size(); ++row)
                if (std::binary_search(ids.begin(), ids.end(), account().idAt(row)))
                    rows.append(row);
            return account().deleteOperations(rows);
        }))
        return;
    // Done: without the memory to show it, the account stays as it is.
    try {
        refreshBalanceFields();
        ListOperation_SelectionChanged();
    } catch (const std::bad_alloc &) {
    }
}

int Fenetre1::RemplaceOperationId(quint64 id, oLigne &ligne)
{
    const int row = id == 0 ? -1 : account().rowOfId(id);
    const int written = row >= 0 ? RemplaceOperation(row, ligne) : EcritOperation(ligne);
    if (written >= 0)
        account().setModified(true);
    return written;
}

// ---- automatic operations ---------------------------------------------------------

void Fenetre1::EcritOpAutoMois(const QString &mois, const QString &annee)
{
    bool outOfRange = false;
    if (const quint64 last = posting::postMonthly(account(), mois, annee, &outOfRange))
        showWrittenOperation(last, true);
    if (outOfRange)
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
}

void Fenetre1::EcritOpAutoAnnee(const QString &mois, const QString &annee)
{
    bool outOfRange = false;
    if (const quint64 last = posting::postAnnual(account(), mois, annee,
                                                 [] { Erreurs::JoueSon(QStringLiteral("Blow")); }, &outOfRange))
        showWrittenOperation(last, true);
    if (outOfRange)
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
    CalcSolde();
}

void Fenetre1::AjouteOpAuto()
{
    // All the due months at once: their rows are merged into the list in
    // one pass and the balance is computed once, as posting them month
    // after month would leave it. Refused for the range or without the
    // memory, nothing is written and the months stay due.
    posting::MonthsPosted posted;
    if (!Erreurs::commandDone(this, [&] {
            posted = posting::postDueMonths(account(), seams::today(), [] { Erreurs::JoueSon(QStringLiteral("Blow")); });
            return !posted.outOfRange;
        }))
        return;
    // Written: without the memory to show it, the rows stay written.
    try {
        if (posted.last)
            showWrittenOperation(posted.last, true);
    } catch (const std::bad_alloc &) {
    }
}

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
    seams::notifyDialogShown(sheet, false);   // answered later, through its signals
}
