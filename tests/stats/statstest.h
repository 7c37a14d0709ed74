#pragma once
// The small hand-made account the statistics tests share: three categories,
// three types and three description templates in the settings, and a month
// of operations that exercises every kind of line.

#include <QDate>
#include <QList>
#include <QLocale>
#include <QRect>
#include <QStringList>

#include "document/account.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

namespace statstest {

// Today 15/03/2024 on a 1440x875 screen, English amounts, the settings' lists
// as below.
inline void resetState()
{
    seams::resetAll();
    seams::setToday(QDate(2024, 3, 15));
    seams::setMainScreenArea(QRect(0, 0, 1440, 875));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    routines::InitSettings();
    routines::ListeCategories = QStringList{"Food", "Car", "Home", QString()};
    routines::NbCategories = 3;
    routines::ListeNature = QStringList{"Cheque", "Card", "Transfer", QString()};
    routines::nbNature = 3;
    routines::ListeLibelles = QStringList{"Supermarket\tFood\tCard\t \t ", "Fuel\tCar\tCard\t \t ",
                                          "Salary\tWork\tTransfer\t \t ", QString()};
    routines::NbLibelles = 3;
    routines::gColorPaires = QColor(0xEE, 0xEE, 0xFF);
}

struct Op {
    QString date, type, description, category, debit, credit;
};

// January 2024, then one operation in February.
inline QList<Op> januaryOps()
{
    return {
        {"01/01/2024", "Card", "Supermarket", "Food", "10.00", ""},
        {"05/01/2024", "1234", "Rent", "Home", "500.00", ""},          // a cheque
        {"10/01/2024", "card", "FUEL", "car", "40.00", ""},             // other letter case
        {"15/01/2024", "Transfer", "Salary", "Work", "", "2,000.00"},   // unlisted category
        {"20/01/2024", "Mystery", "supermarket", "", "5.00", ""},       // unlisted type, no category
        {"03/02/2024", "Card", "Supermarket", "Food", "20.00", ""},
    };
}

// Fills an account with `ops` (ascending dates), sorted ascending (1) or
// descending (-1).
inline void fill(Account &a, const QList<Op> &ops, qint64 sortState = 1)
{
    int rank = 1;
    for (const Op &op : ops)
        a.appendOperationRow({" ", op.date, op.type, op.description, op.category, op.debit, op.credit,
                              QString(), QString::number(rank++)});
    a.TriListOperation = 1;
    if (sortState < 0)
        a.TriParDateDown();
}

} // namespace statstest
