/*
 * Implements the ledger helpers of posting.h: wrap-around text search over the rows, pointing or
 * unpointing a selection, and posting automatic operations. EcritOpAutoMois and EcritOpAutoAnnee
 * build one oLigne per matching row of the hidden lists and hand each to a Writer. The post
 * functions collect those lines in a vector, check the whole batch against the range of balances
 * once through inRange, and then insert them with Account::insertOperations. postChosenMonth and
 * postDueMonths run the insertion and the running-balance recount inside Account::allOrNothing.
 * postDueMonths moves gDateAuto only once the months went in.
 */
#include "document/posting.h"
#include "document/columns.h"

#include "document/account.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"

#include <cmath>
#include <vector>

using namespace document;   // the column names

namespace document::posting {

// ---- search -------------------------------------------------------------------

bool rowContains(const Account &account, int row, const QString &text)
{
    // Only the visible columns are scanned, so text that exists only in the hidden rank column
    // never matches.
    for (int column = 0; column < kVisibleLedgerColumns; ++column)
        if (account.cell(row, column).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

qint64 ChercherSuivant(const Account &account, const QString &text, qint64 first)
{
    const qint64 n = account.count();
    if (first < 1 || first > n)
        return -1;
    // Rows here are 1-based and are turned into 0-based rows for rowContains. With n=5 and
    // first=4, the rows tried are 4, 5, then 1, 2, 3, 4.
    for (qint64 r = first; r <= n; ++r)
        if (rowContains(account, int(r - 1), text))
            return r;
    for (qint64 r = 1; r <= first; ++r)
        if (rowContains(account, int(r - 1), text))
            return r;
    return -1;
}

qint64 ChercherPrecedent(const Account &account, const QString &text, qint64 first)
{
    const qint64 n = account.count();
    if (first < 1 || first > n)
        return -1;
    for (qint64 r = first; r >= 1; --r)
        if (rowContains(account, int(r - 1), text))
            return r;
    // This is the backward wrap. With n=5 and first=2, the rows tried are 2, 1, then 5, 4, 3, 2.
    for (qint64 r = n; r >= first; --r)
        if (rowContains(account, int(r - 1), text))
            return r;
    return -1;
}

// ---- date range -------------------------------------------------------------------

// ---- pointing -------------------------------------------------------------------

bool isPointed(const QString &mark) { return Account::isPointedMark(mark); }

Pointing togglePointed(Account &account, const QList<int> &rows)
{
    if (rows.isEmpty())
        return Pointing::Unpointed;
    // The first row alone decides the new state, so a mixed selection comes out all pointed or all
    // unpointed.
    const bool wasPointed = isPointed(account.cell(rows.first(), kMark));
    const QString mark = wasPointed ? QStringLiteral(" ") : QStringLiteral("x");
    // The range is checked before any cell changes, so a refusal leaves every mark as it was.
    if (account.markingLeavesRange(rows, mark))
        return Pointing::OutOfRange;
    // The marks, the bank balance recount and the modified flag are made as one step.
    account.allOrNothing(0, [&] {
        for (int row : rows)
            account.setCell(row, kMark, mark);
        account.CalcSoldeBanque();
        account.setModified(true);
    }, false);
    return wasPointed ? Pointing::Unpointed : Pointing::Pointed;
}

// ---- automatic operations -------------------------------------------------------

namespace {
// Only a day beyond the month is clamped. Day "31" in a 30-day month gives "30", while "0" or a
// text stays as it is.
QString clampedDay(const QString &jour, qint64 longueur)
{
    if (routines::leadingNumber(jour) > double(longueur))
        return QString::number(longueur);
    return jour;
}

// value() gives an empty string past the row's end, so a short row yields empty fields rather than
// failing.
QString cellOf(const QStringList &row, int column) { return row.value(column); }

// The operation an automatic operation's row makes on the given date: its
// type, description, category, debit and credit.
oLigne autoOperation(const QStringList &row, const QString &jour, const QString &mois,
                 const QString &annee)
{
    oLigne ligne;
    ligne.jour = jour;
    ligne.mois = mois;
    ligne.annee = annee;
    ligne.nature = cellOf(row, kMonthlyType);
    ligne.description = cellOf(row, kMonthlyDescription);
    ligne.code = cellOf(row, kMonthlyCategory);
    ligne.debit = cellOf(row, kMonthlyDebit);
    ligne.credit = cellOf(row, kMonthlyCredit);
    return ligne;
}
} // namespace

void EcritOpAutoMois(const QList<QStringList> &autoMois, const QString &mois,
                     const QString &annee, const Writer &ecrit)
{
    // The month's length comes from the leading numbers of the month and year texts, and is
    // computed once for every row.
    const qint64 longueur =
        routines::nbjoursMois(qint64(routines::leadingNumber(mois)), qint64(routines::leadingNumber(annee)));
    for (const QStringList &row : autoMois) {
        // Only the first two characters of the day cell are taken before clamping.
        oLigne ligne = autoOperation(row, clampedDay(cellOf(row, kMonthlyDay).left(2), longueur), mois, annee);
        ecrit(ligne);
    }
}

void EcritOpAutoAnnee(const QList<QStringList> &autoAnnee, const QString &mois,
                      const QString &annee, const Writer &ecrit,
                      const std::function<void()> &sonne)
{
    const double moisVoulu = routines::leadingNumber(mois);
    const qint64 an = qint64(routines::leadingNumber(annee));
    for (const QStringList &row : autoAnnee) {
        const QString jour = cellOf(row, kAnnualDay).left(2);
        const QString codes = cellOf(row, kAnnualMonths);
        // The month codes are read two characters at a time. "0106" gives "01" and "06", and each
        // pair equal to the wanted month posts once, so a month listed twice posts twice.
        for (int pos = 0; pos < codes.size(); pos += 2) {
            const QString groupe = codes.mid(pos, 2);
            if (routines::leadingNumber(groupe) != moisVoulu)
                continue;
            // The sound is played before the write, and only for a cell of exactly "♪" with a
            // callback given.
            if (cellOf(row, kAnnualSound) == QStringLiteral("♪") && sonne)
                sonne();
            oLigne ligne = autoOperation(
                row, clampedDay(jour, routines::nbjoursMois(qint64(routines::leadingNumber(groupe)), an)), groupe, annee);
            ecrit(ligne);
        }
    }
}

// For example, year 1234 and month 5 give 123405.
qint64 currentMonth(const QDate &today) { return qint64(today.year()) * 100 + today.month(); }

QList<QPair<QString, QString>> dueMonths(qint64 gDateAuto, const QDate &today)
{
    QList<QPair<QString, QString>> dus;
    const qint64 T = currentMonth(today);
    // Anything but a six-digit number gives no due months at all.
    if (gDateAuto < 100000 || gDateAuto > 999999)
        return dus;
    // m walks through year*100+month numbers. From 123411 to 123502 it yields 123412; then 123413
    // jumps to 123499, whose increment reaches 123500, which is skipped; then 123501 and 123502.
    for (qint64 m = gDateAuto + 1; m <= T; ++m) {
        const qint64 mm = m % 100;
        if (mm == 0)
            continue;
        if (mm > 12) {
            m = (m / 100) * 100 + 99;   // the values up to next year's month 00 write nothing
            continue;
        }
        // The month is padded to two digits, and the year is written as the plain number.
        dus.append({QStringLiteral("%1").arg(mm, 2, 10, QLatin1Char('0')),
                    QString::number(m / 100)});
    }
    return dus;
}

namespace {
// Whether the operations may go in: within the range of balances. Sets
// `*outOfRange` either way when given.
bool inRange(const Account &account, const std::vector<oLigne> &lignes, bool *outOfRange)
{
    // An empty batch always fits, and changeLeavesRange is not consulted for it.
    const bool fits =
        lignes.empty() || !account.changeLeavesRange(lignes);
    if (outOfRange)
        *outOfRange = !fits;
    return fits;
}

// Inserts each where the account's ordinary insertion puts it, written one
// after the other, all or none, and gives the identity of the last one.
quint64 writeEach(Account &account, std::vector<oLigne> &lignes, bool *outOfRange)
{
    // *outOfRange is written before the early return, so a caller's flag is reset even when
    // nothing is posted.
    if (!inRange(account, lignes, outOfRange) || lignes.empty())
        return 0;
    const QList<int> rows = account.insertOperations(lignes);
    return rows.isEmpty() ? 0 : account.idAt(rows.last());
}
} // namespace

quint64 postMonthly(Account &account, const QString &mois, const QString &annee, bool *outOfRange)
{
    std::vector<oLigne> lignes;
    // The lines are collected first, so that the range check covers the whole batch at once.
    EcritOpAutoMois(account.FieldOpAutoMois, mois, annee, [&lignes](oLigne &l) { lignes.push_back(l); });
    return writeEach(account, lignes, outOfRange);
}

quint64 postAnnual(Account &account, const QString &mois, const QString &annee,
                   const std::function<void()> &sonne, bool *outOfRange)
{
    std::vector<oLigne> lignes;
    EcritOpAutoAnnee(account.FieldOpAutoAnnee, mois, annee, [&lignes](oLigne &l) { lignes.push_back(l); }, sonne);
    return writeEach(account, lignes, outOfRange);
}

MonthPosted postChosenMonth(Account &account, const QString &mois, const QString &annee,
                            const std::function<void()> &sonne)
{
    MonthPosted posted;
    std::vector<oLigne> lignes;
    const auto ajoute = [&lignes](oLigne &l) { lignes.push_back(l); };
    EcritOpAutoMois(account.FieldOpAutoMois, mois, annee, ajoute);
    // This count separates the monthly lines from the annual ones that follow. The code relies on
    // insertOperations returning rows in the order of lignes: rows[monthly-1] is then the last
    // monthly line.
    const size_t monthly = lignes.size();
    int sounds = 0;
    // Sounds are only counted here and are played once the writing succeeded.
    EcritOpAutoAnnee(account.FieldOpAutoAnnee, mois, annee, ajoute, [&sounds] { ++sounds; });
    if (!inRange(account, lignes, &posted.outOfRange) || lignes.empty())
        return posted;
    account.allOrNothing(lignes.size(), [&] {
        const QList<int> rows = account.insertOperations(lignes);
        account.CalcSolde();
        if (monthly > 0)
            posted.lastMonthly = account.idAt(rows.at(qsizetype(monthly) - 1));
        if (lignes.size() > monthly)
            posted.lastAnnual = account.idAt(rows.last());
    });
    // Written: a sound that cannot be played changes nothing of that.
    if (sonne) {
        // A memory failure while sounding is swallowed, so the posting that was written stands.
        try {
            for (int k = 0; k < sounds; ++k)
                sonne();
        } catch (const std::bad_alloc &) {
        }
    }
    return posted;
}

quint64 postMonths(Account &account, const QList<QPair<QString, QString>> &months,
                   const std::function<void()> &sonne, bool *outOfRange)
{
    std::vector<oLigne> lignes;
    const auto ajoute = [&lignes](oLigne &l) { lignes.push_back(l); };
    // For each month, the annual operations come before the monthly ones.
    for (const auto &[mois, annee] : months) {
        EcritOpAutoAnnee(account.FieldOpAutoAnnee, mois, annee, ajoute, sonne);
        EcritOpAutoMois(account.FieldOpAutoMois, mois, annee, ajoute);
    }
    if (!inRange(account, lignes, outOfRange) || lignes.empty())
        return 0;
    const QList<int> rows = account.insertOperations(lignes);
    return rows.isEmpty() ? 0 : account.idAt(rows.last());
}

MonthsPosted postDueMonths(Account &account, const QDate &today, const std::function<void()> &sonne)
{
    MonthsPosted posted;
    const qint64 current = currentMonth(today);
    // Nothing is due when gDateAuto already reaches the current month, and gDateAuto is left
    // unchanged.
    if (account.gDateAuto >= current)
        return posted;
    const QList<QPair<QString, QString>> months = dueMonths(account.gDateAuto, today);
    if (!months.isEmpty()) {
        account.allOrNothing(0, [&] {
            posted.last = postMonths(account, months, sonne, &posted.outOfRange);
            if (!posted.outOfRange)
                account.CalcSolde();
        });
        // On refusal the function returns before gDateAuto moves, so the same months stay due.
        if (posted.outOfRange)
            return posted;
    }
    // This line is also reached when no month is due, as with a malformed gDateAuto. The marker
    // then jumps to the current month without posting anything.
    account.gDateAuto = current;
    return posted;
}

} // namespace document::posting
