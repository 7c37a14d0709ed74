#pragma once
// Helpers shared by the account's tests: a known starting state, an
// operation record, a large document made as text, and a column of the
// account read as texts.

#include <QByteArray>
#include <QDate>
#include <QRect>
#include <QStringList>

#include "document/account.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

#include <vector>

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

// A document of `rows` operations on 03/04/2024, made as text: a document
// of one operation, its line repeated with the description and rank
// numbered. No account of that size is made and freed on the way, so that
// none is left for a test under a memory limit to take again.
inline QByteArray repeatedDocument(int rows)
{
    Account one;
    one.TriListOperation = 1;   // in date order, oldest first
    std::vector<oLigne> record{op(QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("2024"),
                                  QStringLiteral("Groceries"), QStringLiteral("12.34"), QString())};
    one.insertOperations(record);
    const QList<QByteArray> lines = one.documentBytes(1, one.count()).split('\n');
    QByteArray bytes;
    bytes.reserve(lines.size() * 64 + qsizetype(rows) * 64);
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 3) {
            bytes += QByteArray::number(rows) + lines[3].mid(1) + '\n';
        } else if (i == 4) {
            const QList<QByteArray> cells = lines[4].split('\t');
            for (int r = 1; r <= rows; ++r) {
                QList<QByteArray> row = cells;
                row[3] += ' ' + QByteArray::number(r);
                row[8] = QByteArray::number(r);
                bytes += row.join('\t') + '\n';
            }
        } else {
            bytes += lines[i];
            if (i + 1 < lines.size())
                bytes += '\n';
        }
    }
    return bytes;
}

inline QStringList column(const Account &a, int c)
{
    QStringList out;
    for (int r = 0; r < a.count(); ++r)
        out << a.cell(r, c);
    return out;
}

} // namespace documenttest
