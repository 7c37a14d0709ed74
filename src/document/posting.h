#pragma once
// Data-side helpers of the ledger commands, over the Account model and the
// hidden lists of automatic operations: the search scans, pointing the
// selected rows, and the posting of automatic operations month by month. No widget here; the ledger window adds the
// selection, the sounds and the refreshing of what it shows.

#include "document/documentfwd.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "foundations/routines.h"

struct oLigne;

namespace document::posting {

// ---- search ---------------------------------------------------------------
// True when `text` occurs, ignoring case, in one of the eight visible cells
// (columns 0..7) of `row` (0-based). The hidden rank column is not searched.
bool rowContains(const Account &account, int row, const QString &text);
// Rows counted from 1. Forward: first..N then 1..first; backward: first..1
// then N..first. -1 when first is outside 1..N or no row matches.
qint64 ChercherSuivant(const Account &account, const QString &text, qint64 first);
qint64 ChercherPrecedent(const Account &account, const QString &text, qint64 first);

// ---- date range -------------------------------------------------------------
// The rows bounding a date range are Account::CalIndexDebut and CalIndexFin
// (a bisection over the rows in date order).

// ---- pointing -----------------------------------------------------------------
bool isPointed(const QString &mark);   // "x" or "X"
// What pointing did to the rows.
enum class Pointing { Pointed, Unpointed, OutOfRange };
// Points or unpoints `rows` (0-based, ascending, not empty) as one
// command: all take the state opposite to that of the first one ("x" or
// " "), the bank balance is counted again and the account is modified.
// Refused, the rows as they were, when the bank balance would leave the
// range of balances (Account::changeLeavesRange); without the memory,
// std::bad_alloc with the account as it was.
Pointing togglePointed(Account &account, const QList<int> &rows);

// ---- automatic operations ------------------------------------------------------
using Writer = std::function<void(oLigne &)>;

// Writes every monthly automatic operation (rows of 8 cells) into month
// `mois` of year `annee`; the day is clamped to the month's length.
void EcritOpAutoMois(const QList<QStringList> &autoMois, const QString &mois,
                     const QString &annee, const Writer &ecrit);
// Writes every annual automatic operation (rows of 9 cells) whose month codes
// (cell 8) hold `mois`, once per matching code; `sonne` is called for a row
// marked "♪" just before it is written. Recomputes nothing.
void EcritOpAutoAnnee(const QList<QStringList> &autoAnnee, const QString &mois,
                      const QString &annee, const Writer &ecrit,
                      const std::function<void()> &sonne);

// The same, written into `account` through its ordinary insertion (each at
// its date). Returns the identity of the last operation written, 0 for none.
// Operations that would take a balance of the account out of the range
// (Account::changeLeavesRange) are refused all together: nothing is
// written, 0 is returned and `*outOfRange`, when given, is set.
quint64 postMonthly(Account &account, const QString &mois, const QString &annee, bool *outOfRange = nullptr);
quint64 postAnnual(Account &account, const QString &mois, const QString &annee,
                   const std::function<void()> &sonne, bool *outOfRange = nullptr);

// The operations of one chosen month, as the entry window's button writes
// them: the monthly ones, then the annual ones active in that month, as one
// insertion (each where the ordinary insertion puts it, written one after
// the other in that order), then the running balance. All or none: refused
// all together, nothing written, when a balance would leave the range
// (`outOfRange` set); without the memory, std::bad_alloc with the account
// as it was. `sonne` is called for each annual operation marked to sound,
// once they are written.
struct MonthPosted {
    bool outOfRange = false;
    quint64 lastMonthly = 0;   // identities of the last of each list written, 0 for none
    quint64 lastAnnual = 0;
};
MonthPosted postChosenMonth(Account &account, const QString &mois, const QString &annee,
                            const std::function<void()> &sonne);

// Every month of `months` in turn, each as postAnnual then postMonthly
// write it, with the rows made first and merged into the list in one pass:
// the rows, their order and their ranks within a day are those that posting
// the months one after the other gives. Returns the identity of the last
// operation written, 0 for none; refused all together as above.
// Recomputes nothing.
quint64 postMonths(Account &account, const QList<QPair<QString, QString>> &months,
                   const std::function<void()> &sonne, bool *outOfRange = nullptr);

// The months due of the account's automatic operations (after its
// gDateAuto through the month of `today`) posted as one command, as
// postMonths writes them, with the running balance; gDateAuto then moves to
// today's month. Refused for the range: nothing written, `outOfRange` set
// and the months still due. Without the memory, std::bad_alloc with the
// account as it was.
struct MonthsPosted {
    bool outOfRange = false;
    quint64 last = 0;   // the identity of the last operation written, 0 for none
};
MonthsPosted postDueMonths(Account &account, const QDate &today, const std::function<void()> &sonne);

// The months due after `gDateAuto` through the month of `today`, as
// (month "01".."12", year "yyyy") pairs in order; empty when nothing is due.
// A gDateAuto that is not a six-digit month number gives nothing.
QList<QPair<QString, QString>> dueMonths(qint64 gDateAuto, const QDate &today);
// today's year*100 + month.
qint64 currentMonth(const QDate &today);

} // namespace document::posting

// The older, shorter name.
namespace posting = document::posting;
