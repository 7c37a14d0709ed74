// Feeds arbitrary bytes to the account document reader. Every input must be
// read (whole, or as damaged) or refused with a message. What an accepted
// document is written as must be accepted again, with the same rows and
// contents; a document read whole must be written whole. A damaged one is
// written as it was recovered, and may read back damaged again (its sums,
// or the balances it shows as written, beyond the range).

#include "document/account.h"
#include "document/amountcodec.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    seams::setToday(QDate(2024, 3, 15));
    seams::setMainScreenArea(QRect(0, 25, 1440, 875));
    routines::InitSettings();
    routines::ListesParDefaut();
    return 0;
}

// Equal to the cent, or, beyond the digits a double holds exactly, equal
// to the precision of a double.
static bool sameAmount(double x, double y)
{
    return std::fabs(x - y) < 0.005 || std::fabs(x - y) <= 1e-14 * std::max(std::fabs(x), std::fabs(y));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Account a;
    const LectureResult r = a.LectureBytes(bytes);
    auto check = [](bool ok, const char *what) {
        if (!ok) {
            std::fprintf(stderr, "read back differs: %s\n", what);
            std::abort();
        }
    };
    if (!r.accepted) {
        check(!r.message.isEmpty() && a.count() == 0 && !r.damaged, "refused without a message, or with rows");
        return 0;
    }
    // What the program writes, it reads back, whatever it was read from.
    const QByteArray written = a.documentBytes(1, a.count());
    Account b;
    const LectureResult again = b.LectureBytes(written);
    check(again.accepted, "written document refused");
    check(b.count() == a.count(), "number of rows");
    // A document read whole is written whole. A damaged one keeps what was
    // recovered of it: sums beyond the range stay beyond it, and the written
    // document reads back damaged for them.
    check(r.damaged || !again.damaged, "read whole, written damaged");
    check(b.balancesInRange() == a.balancesInRange(), "balances within the range");
    check(a.balancesInRange() || again.damaged, "sums beyond the range read back whole");
    // No line of the written document shifts: every group reads back whole.
    // Automatic operations come back cell for cell, the amounts by value (a
    // zero kept as "0.00" from an old document reads back as no amount).
    auto sameAutomatic = [](const QList<QStringList> &x, const QList<QStringList> &y, int cells) {
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            for (int c = 0; c < cells; ++c) {
                const bool same = (c == 5 || c == 6)
                    ? sameAmount(routines::Util2Dble(x[i].value(c)), routines::Util2Dble(y[i].value(c)))
                    : x[i].value(c) == y[i].value(c);
                if (!same)
                    return false;
            }
        }
        return true;
    };
    check(sameAutomatic(b.FieldOpAutoMois, a.FieldOpAutoMois, 8), "monthly automatic operations");
    check(sameAutomatic(b.FieldOpAutoAnnee, a.FieldOpAutoAnnee, 9), "annual automatic operations");
    // Budget entries short of their two amounts come back with empty ones.
    auto padded = [](QStringList l, qint64 n) {
        l = l.mid(0, n);
        for (QString &e : l)
            for (qsizetype t = e.count(QLatin1Char('\t')); t < 2; ++t)
                e += QLatin1Char('\t');
        return l;
    };
    check(b.NbBudget == a.NbBudget && b.ListeBudget.mid(0, b.NbBudget) == padded(a.ListeBudget, a.NbBudget),
          "budget");
    check(b.numerocheque == a.numerocheque, "cheque number");
    check(b.joursaisie == a.joursaisie && b.moissaisie == a.moissaisie && b.anneesaisie == a.anneesaisie,
          "entry date");
    check(b.gDateAuto == a.gDateAuto, "last automatic month");
    check(b.TriListOperation == a.TriListOperation, "sort state");
    check(b.FieldSoldeInit == a.FieldSoldeInit, "initial balance");
    check(sameAmount(routines::Util2Dble(b.FieldSoldeBanque), routines::Util2Dble(a.FieldSoldeBanque)),
          "bank balance");
    // Dates come back in order; an impossible day that an old layout kept is
    // lowered to the month's length when the written document is read.
    for (int r = 0; r < a.count(); ++r)
        check(b.cell(r, 1) == routines::CorrectionDate(a.cell(r, 1)), "dates in order");
    // Every row comes back cell for cell: the texts as they are, the amounts
    // and running balances to the cent, the rank by its number (a rank the
    // reader did not take is written as 0).
    for (int r = 0; r < a.count(); ++r) {
        for (int c : {0, 2, 3, 4})
            check(b.cell(r, c) == a.cell(r, c), "texts of a row");
        for (int c : {5, 6, 7})
            check(b.cellCents(r, c) == a.cellCents(r, c), "amounts of a row");
        check(document::leadingInt(b.cell(r, 8)) == document::leadingInt(a.cell(r, 8)), "rank of a row");
    }
    return 0;
}
