#pragma once
// Helpers shared by the account's tests: a known starting state, an
// operation record, and a column of the account read as texts.

#include <QDate>
#include <QRect>
#include <QStringList>

#include "document/account.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

namespace documenttest {

// Today 15/03/2024 on a 1440x900 screen, settings at their defaults.
inline void resetState()
{
    seams::resetAll();
    seams::setToday(QDate(2024, 3, 15));
    seams::setMainScreenArea(QRect(0, 25, 1440, 875));
    routines::InitSettings();
}

// An operation of type "CB" and category "Food".
inline oLigne op(const QString &day, const QString &month, const QString &year, const QString &desc,
                 const QString &debit, const QString &credit, const QString &mark = QStringLiteral(" "))
{
    oLigne o;
    o.jour = day;
    o.mois = month;
    o.annee = year;
    o.pointage = mark;
    o.nature = QStringLiteral("CB");
    o.description = desc;
    o.code = QStringLiteral("Food");
    o.debit = debit;
    o.credit = credit;
    return o;
}

inline QStringList column(const Account &a, int c)
{
    QStringList out;
    for (int r = 0; r < a.count(); ++r)
        out << a.cell(r, c);
    return out;
}

} // namespace documenttest
