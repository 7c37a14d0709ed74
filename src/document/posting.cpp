#include "document/posting.h"

#include "document/account.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"

#include <cmath>
#include <vector>

namespace posting {

double valeur(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    const int digitsStart = i;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128)
        ++i;
    bool anyDigit = i > digitsStart;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        const int afterPoint = i + 1;
        int j = afterPoint;
        while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128)
            ++j;
        if (j > afterPoint || anyDigit) {
            anyDigit = anyDigit || j > afterPoint;
            i = j;
        }
    }
    if (!anyDigit)
        return 0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0;
}

// ---- search -------------------------------------------------------------------

bool ligneContient(const Account &account, int row, const QString &text)
{
    for (int column = 0; column < 8; ++column)
        if (account.cell(row, column).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

qint64 ChercherSuivant(const Account &account, const QString &text, qint64 first)
{
    const qint64 n = account.count();
    if (first < 1 || first > n)
        return -1;
    for (qint64 r = first; r <= n; ++r)
        if (ligneContient(account, int(r - 1), text))
            return r;
    for (qint64 r = 1; r <= first; ++r)
        if (ligneContient(account, int(r - 1), text))
            return r;
    return -1;
}

qint64 ChercherPrecedent(const Account &account, const QString &text, qint64 first)
{
    const qint64 n = account.count();
    if (first < 1 || first > n)
        return -1;
    for (qint64 r = first; r >= 1; --r)
        if (ligneContient(account, int(r - 1), text))
            return r;
    for (qint64 r = n; r >= first; --r)
        if (ligneContient(account, int(r - 1), text))
            return r;
    return -1;
}

// ---- date range -------------------------------------------------------------------

qint64 dateCible(const QString &jour, const QString &mois, const QString &annee)
{
    const double t = valeur(annee) * 10000.0 + valeur(mois) * 100.0 + valeur(jour);
    return qint64(std::trunc(t));
}

namespace {
qint64 dateLigne(const Account &account, qint64 r)   // r from 1
{
    return routines::DateNum(account.cell(int(r - 1), 1));
}
} // namespace

qint64 indexDebut(const Account &account, qint64 r, qint64 T, bool ascending)
{
    const qint64 n = account.count();
    if (n == 0)
        return 1;
    qint64 k = r;
    if (ascending) {
        while (k > 1 && dateLigne(account, k - 1) >= T)
            --k;
        return k > n ? n : k;
    }
    while (k <= n && dateLigne(account, k) >= T)
        ++k;
    return k - 1 < 1 ? 1 : k - 1;
}

qint64 indexFin(const Account &account, qint64 r, qint64 /*T*/, bool ascending)
{
    const qint64 n = account.count();
    if (n == 0)
        return 1;
    if (ascending)
        return r <= 1 ? 1 : r - 1;
    return r > n ? n : r;
}

// ---- pointing -------------------------------------------------------------------

bool estPointe(const QString &mark)
{
    return mark.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
}

bool pointe(Account &account, const QList<int> &rows)
{
    if (rows.isEmpty())
        return false;
    const bool etaitPointe = estPointe(account.cell(rows.first(), 0));
    const QString mark = etaitPointe ? QStringLiteral(" ") : QStringLiteral("x");
    for (int row : rows)
        account.setCell(row, 0, mark);
    return !etaitPointe;
}

// ---- automatic operations -------------------------------------------------------

namespace {
QString jourBorne(const QString &jour, qint64 longueur)
{
    if (valeur(jour) > double(longueur))
        return QString::number(longueur);
    return jour;
}

QString cellule(const QStringList &row, int column) { return row.value(column); }

// The operation an automatic operation's row makes on the given date: its
// type, description, category, debit and credit.
oLigne ligneAuto(const QStringList &row, const QString &jour, const QString &mois,
                 const QString &annee)
{
    oLigne ligne;
    ligne.jour = jour;
    ligne.mois = mois;
    ligne.annee = annee;
    ligne.nature = cellule(row, 2);
    ligne.description = cellule(row, 3);
    ligne.code = cellule(row, 4);
    ligne.debit = cellule(row, 5);
    ligne.credit = cellule(row, 6);
    return ligne;
}
} // namespace

void EcritOpAutoMois(const QList<QStringList> &autoMois, const QString &mois,
                     const QString &annee, const Ecriture &ecrit)
{
    const qint64 longueur =
        routines::nbjoursMois(qint64(valeur(mois)), qint64(valeur(annee)));
    for (const QStringList &row : autoMois) {
        oLigne ligne = ligneAuto(row, jourBorne(cellule(row, 1).left(2), longueur), mois, annee);
        ecrit(ligne);
    }
}

void EcritOpAutoAnnee(const QList<QStringList> &autoAnnee, const QString &mois,
                      const QString &annee, const Ecriture &ecrit,
                      const std::function<void()> &sonne)
{
    const double moisVoulu = valeur(mois);
    const qint64 an = qint64(valeur(annee));
    for (const QStringList &row : autoAnnee) {
        const QString jour = cellule(row, 1).left(2);
        const QString codes = cellule(row, 8);
        for (int pos = 0; pos < codes.size(); pos += 2) {
            const QString groupe = codes.mid(pos, 2);
            if (valeur(groupe) != moisVoulu)
                continue;
            if (cellule(row, 0) == QStringLiteral("♪") && sonne)
                sonne();
            oLigne ligne = ligneAuto(
                row, jourBorne(jour, routines::nbjoursMois(qint64(valeur(groupe)), an)), groupe, annee);
            ecrit(ligne);
        }
    }
}

qint64 moisCourant(const QDate &today) { return qint64(today.year()) * 100 + today.month(); }

QList<QPair<QString, QString>> moisDus(qint64 gDateAuto, const QDate &today)
{
    QList<QPair<QString, QString>> dus;
    const qint64 T = moisCourant(today);
    if (gDateAuto < 100000 || gDateAuto > 999999)
        return dus;
    for (qint64 m = gDateAuto + 1; m <= T; ++m) {
        const qint64 mm = m % 100;
        if (mm == 0)
            continue;
        if (mm > 12) {
            m = (m / 100) * 100 + 99;   // the values up to next year's month 00 write nothing
            continue;
        }
        dus.append({QStringLiteral("%1").arg(mm, 2, 10, QLatin1Char('0')),
                    QString::number(m / 100)});
    }
    return dus;
}

namespace {
// Inserts through the account's ordinary insertion and remembers the
// identity of the last operation written.
struct LastWritten {
    Account &account;
    quint64 id = 0;
    void operator()(oLigne &ligne)
    {
        const int row = account.EcritOperation(ligne);
        if (row >= 0)
            id = account.idAt(row);
    }
};
} // namespace

quint64 postMonthly(Account &account, const QString &mois, const QString &annee)
{
    LastWritten last{account};
    EcritOpAutoMois(account.FieldOpAutoMois, mois, annee, [&last](oLigne &l) { last(l); });
    return last.id;
}

quint64 postAnnual(Account &account, const QString &mois, const QString &annee,
                   const std::function<void()> &sonne)
{
    LastWritten last{account};
    EcritOpAutoAnnee(account.FieldOpAutoAnnee, mois, annee, [&last](oLigne &l) { last(l); }, sonne);
    return last.id;
}

quint64 postMonths(Account &account, const QList<QPair<QString, QString>> &months,
                   const std::function<void()> &sonne)
{
    std::vector<oLigne> lignes;
    const auto ajoute = [&lignes](oLigne &l) { lignes.push_back(l); };
    for (const auto &[mois, annee] : months) {
        EcritOpAutoAnnee(account.FieldOpAutoAnnee, mois, annee, ajoute, sonne);
        EcritOpAutoMois(account.FieldOpAutoMois, mois, annee, ajoute);
    }
    if (lignes.empty())
        return 0;
    const QList<int> rows = account.insertOperations(lignes);
    return rows.isEmpty() ? 0 : account.idAt(rows.last());
}

} // namespace posting
