/*
 * Checks the fields of the operation entry form and writes the resulting operation into an
 * account. check walks the fields in a fixed order (month, year, day, type, description, category,
 * amounts), fills the record as it goes and stops at the first error with its Erreurs text. Month
 * and year are normalised before the day is checked against that month's length. write takes a
 * checked record and refuses it when a balance would leave range. Otherwise, inside allOrNothing,
 * it replaces the loaded row or adds a new one, then recomputes the balances and updates the
 * description index.
 */
#include "document/operationform.h"

#include "document/account.h"
#include "document/amountcodec.h"
#include "foundations/erreurs.h"
#include "foundations/routines.h"

#include <algorithm>
#include <cmath>

namespace document::operationform {

qint64 fieldValue(const QString &text)
{
    const double v = std::trunc(routines::leadingNumber(text));
    // trunc drops the decimals, and the clamp keeps huge or infinite values within qint64 before
    // the cast.
    return qint64(std::clamp(v, -9.0e15, 9.0e15));
}

double checkedValue(const QString &text)
{
    const QString sep = routines::DecimalSeparator();
    // Unlike fieldValue, passes the locale's decimal mark, or '.' when there is none, to
    // leadingNumber.
    return routines::leadingNumber(text, sep.isEmpty() ? QLatin1Char('.') : sep.at(0));
}

QString sevenDigitsOf(double value)
{
    const double v = std::clamp(std::trunc(value), -9.0e15, 9.0e15);
    const qint64 n = qint64(v);
    // Pads the magnitude to seven digits and puts the sign in front: -42 gives "-0000042".
    const QString digits = QStringLiteral("%1").arg(n < 0 ? -n : n, 7, 10, QLatin1Char('0'));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

QString sevenDigits(const QString &text) { return document::chequeForm(text); }

qint64 daysInMonth(const QString &month, const QString &year)
{
    return routines::nbjoursMois(fieldValue(month), fieldValue(year));
}

QString clampedDay(const QString &day, const QString &month, const QString &year)
{
    const qint64 d = fieldValue(day);
    const qint64 n = daysInMonth(month, year);
    // A day out of range is pulled to the nearest valid one: 0 gives "1", and 31 in a 30-day month
    // gives "30". A valid day keeps its typed text.
    if (d < 1)
        return QStringLiteral("1");
    if (d > n)
        return QString::number(n);
    return day;
}

Check check(const Fields &f)
{
    Check c;
    c.record.pointage = f.mark;
    QString day = f.day;
    QString year = f.year;

    // Month.
    const double m = checkedValue(f.month);
    if (m < 1 || m > 12) {
        c.error = Erreurs::erreur03();
        return c;
    }
    c.month = routines::formatagedate(f.month, 2);
    // When formatting changed the month text, the day is first brought within the new month's
    // length and only then checked.
    if (c.month != f.month)
        day = clampedDay(day, c.month, year);
    c.record.mois = c.month;
    // Year.
    const double y = checkedValue(year);
    if (y < 1900 || y > 2100) {
        // dayBeforeCheck is set even on this error, so the caller gets the day already adjusted
        // for the month.
        c.dayBeforeCheck = day;
        c.error = Erreurs::erreur04();
        return c;
    }
    c.year = routines::formatagedate(year, 4);
    if (c.year != year)
        day = clampedDay(day, c.month, c.year);
    c.record.annee = c.year;
    c.dayBeforeCheck = day;
    // Day.
    const double d = checkedValue(day);
    if (d < 1 || d > double(daysInMonth(c.month, c.year))) {
        c.error = Erreurs::erreur02();
        return c;
    }
    c.day = routines::formatagedate(day, 2);
    c.record.jour = c.day;
    // Type.
    if (f.typeRow < 0) {
        c.error = Erreurs::erreur05();
        return c;
    }
    // For a cheque, the record's type cell holds the cheque number instead of the type text.
    c.cheque = f.typeText.compare(routines::nature00(), Qt::CaseInsensitive) == 0;
    c.record.nature = c.cheque ? f.chequeNumber : f.typeText;
    // Description.
    if (f.description.isEmpty()) {
        c.error = Erreurs::erreur06();
        return c;
    }
    c.record.description = f.description;
    // Category.
    if (f.categoryRow < 0) {
        c.error = Erreurs::erreur07();
        return c;
    }
    c.record.code = f.categoryText;
    // Amounts: a single blank counts as nothing typed.
    QString debit = f.debit;
    QString credit = f.credit;
    // The cleared flags tell the caller that a lone blank was removed.
    if (debit == QLatin1String(" ")) {
        debit.clear();
        c.debitCleared = true;
    }
    if (credit == QLatin1String(" ")) {
        credit.clear();
        c.creditCleared = true;
    }
    if (debit.isEmpty() && credit.isEmpty()) {
        c.error = Erreurs::erreur08();
        return c;
    }
    if (!routines::CheckFloat(debit)) {
        c.error = Erreurs::erreur10();
        return c;
    }
    c.record.debit = routines::Util2Util(debit);
    if (!routines::CheckFloat(credit)) {
        c.error = Erreurs::erreur10();
        return c;
    }
    c.record.credit = routines::Util2Util(credit);
    return c;
}

Written write(Account &account, oLigne record, quint64 loadedId, bool modification)
{
    Written written;
    // Only a modification with a non-zero id looks up its row; a negative row means the record is
    // added instead of replacing one.
    const int loadedRow = modification && loadedId != 0 ? account.rowOfId(loadedId) : -1;
    // Refused, the account as it was, when a balance would leave the range.
    {
        const std::vector<oLigne> added{record};
        Account::RangeChange change;
        change.added = &added;
        if (loadedRow >= 0)
            change.removed.append(loadedRow);
        // The range test runs before any change, so a refusal leaves the account as it was.
        if (account.changeLeavesRange(change)) {
            written.outOfRange = true;
            return written;
        }
    }
    const QString description = record.description;
    account.allOrNothing(1, [&] {
        written.row = loadedRow >= 0 ? account.RemplaceOperation(loadedRow, record) : account.EcritOperation(record);
        // A negative row becomes bad_alloc, so allOrNothing receives the failure as an exception.
        if (written.row < 0)
            throw std::bad_alloc();
        if (modification)
            account.setModified(true);
        // The balances are recomputed after the row is placed, so they include it.
        account.CalcSolde();
        account.CalcSoldeBanque();
        // A new description takes its place in the index by bisection
        // (letter case ignored, in the index's own order).
        written.indexRow = account.insertIntoIndex(description);
    });
    written.replaced = loadedRow >= 0;
    return written;
}

} // namespace document::operationform
