// Feeds arbitrary bytes to the account document reader. Every input must be
// read (whole, or as damaged) or refused with a message; an accepted one must
// be writable and read back whole to the same document.

#include "document/account.h"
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
    if (!r.accepted) {
        if (r.message.isEmpty() || a.count() != 0)
            std::abort();
        return 0;
    }
    // What the program writes, it reads back.
    const QByteArray written = a.documentBytes(1, a.count());
    Account b;
    const LectureResult again = b.LectureBytes(written);
    // What the program writes is never damaged, whatever it was read from.
    if (!again.accepted || again.damaged || b.count() != a.count())
        std::abort();
    // No line of the written document shifts: every group reads back whole.
    auto check = [](bool ok, const char *what) {
        if (!ok) {
            std::fprintf(stderr, "read back differs: %s\n", what);
            std::abort();
        }
    };
    // Monthly rows come back cell for cell, the amounts by value (a zero kept
    // as "0.00" from an old document reads back as no amount).
    auto sameMonthly = [](const QList<QStringList> &x, const QList<QStringList> &y) {
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            for (int c = 0; c < 8; ++c) {
                const bool same = (c == 5 || c == 6)
                    ? sameAmount(routines::Util2Dble(x[i].value(c)), routines::Util2Dble(y[i].value(c)))
                    : x[i].value(c) == y[i].value(c);
                if (!same)
                    return false;
            }
        }
        return true;
    };
    check(sameMonthly(b.FieldOpAutoMois, a.FieldOpAutoMois), "monthly automatic operations");
    check(b.FieldOpAutoAnnee.size() == a.FieldOpAutoAnnee.size(), "annual automatic operations");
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
    // Dates come back in order; an impossible day that an old layout kept is
    // lowered to the month's length when the written document is read.
    for (int r = 0; r < a.count(); ++r)
        check(b.cell(r, 1) == routines::CorrectionDate(a.cell(r, 1)), "dates in order");
    return 0;
}
