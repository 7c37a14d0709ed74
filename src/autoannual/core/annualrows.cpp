/*
 * Computes the texts and numbers behind annual operation rows. Month codes become pieces, a
 * twelve-month set and a letter mask, and a set of months becomes codes again. Amounts pass
 * through whole cents so that sums stay exact, and records and nine-cell rows convert both ways.
 * insertionIndex bisects on day-and-month keys to place a new row, and recapitulation adds each
 * row's debit and credit into every month its codes name, which recapRows turns into text.
 */
#include "autoannual/core/annualrows.h"

#include "foundations/msaisie.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"

#include <cmath>

namespace autoannual {

QString beepMark() { return QString(QChar(0x266A)); }

namespace {

// The number the first two characters of a text begin with (0 for none).
int leadingTwo(const QString &text)
{
    return int(routines::Date2jour(text));
}

QString cellOf(const QStringList &cells, int column)
{
    return column < cells.size() ? cells.at(column) : QString();
}

} // namespace

// ---- month codes ------------------------------------------------------------

QList<int> monthPieces(const QString &codes)
{
    QList<int> pieces;
    // (size+1)/2 pieces: five characters give three pieces, the last one a single character.
    pieces.reserve((codes.size() + 1) / 2);
    for (qsizetype pos = 0; pos < codes.size(); pos += 2)
        pieces.append(leadingTwo(codes.mid(pos, 2)));
    return pieces;
}

std::array<bool, 12> activeMonths(const QString &codes)
{
    std::array<bool, 12> months{};
    for (int m : monthPieces(codes))
        if (m >= 1 && m <= 12)
            months[size_t(m - 1)] = true;
    return months;
}

QString monthMask(const QString &codes)
{
    // A translated letter list of another length still gives twelve
    // characters: a missing letter is taken from the English one.
    static const QString english = QStringLiteral("JFMAMJJASOND");
    const QString letters = routines::kLettresMois();
    const std::array<bool, 12> months = activeMonths(codes);
    QString mask(12, QLatin1Char('.'));
    for (int i = 0; i < 12; ++i)
        if (months[size_t(i)])
            mask[i] = i < letters.size() ? letters.at(i) : english.at(i);
    return mask;
}

QString codesOfMonths(const std::array<bool, 12> &months)
{
    QString codes;
    for (int i = 0; i < 12; ++i)
        if (months[size_t(i)])
            codes += QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    return codes;
}

// ---- amounts ----------------------------------------------------------------

qint64 amountCents(const QString &displayAmount)
{
    if (displayAmount.isEmpty())
        return 0;
    const double v = routines::Util2Dble(displayAmount);
    // Values that are not finite or exceed 9e16 give 0, which keeps the product with 100 inside
    // the qint64 range for llround.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e16)
        return 0;
    return qint64(std::llround(v * 100.0));
}

QString centsText(qint64 cents)
{
    return routines::Dble2Util(double(cents) / 100.0);
}

qint64 annualTotalCents(const QString &debit, const QString &credit, const QString &codes)
{
    // Example: debit 1000 cents, credit 0 and codes "0106" give -1000 for each of two months, so
    // the total is -2000.
    const qint64 once = amountCents(credit) - amountCents(debit);
    qint64 total = 0;
    for (bool active : activeMonths(codes))
        if (active)
            total += once;
    return total;
}

// ---- rows -----------------------------------------------------------------------

QString twoDigitDay(const QString &day)
{
    return routines::formatagedate(day.left(2), 2);
}

QStringList renderRow(const oLigne &record)
{
    QStringList cells;
    cells.reserve(kRowCells);
    // Cell 1 joins the day's first two characters, a blank and the mask; cell 7 is the annual
    // total, written through centsText.
    cells << record.pointage
          << record.jour.left(2) + QLatin1Char(' ') + monthMask(record.mois)
          << record.nature << record.description << record.code << record.debit << record.credit
          << centsText(annualTotalCents(record.debit, record.credit, record.mois)) << record.mois;
    return cells;
}

oLigne recordOfRow(const QStringList &cells)
{
    oLigne record;
    record.pointage = cellOf(cells, 0);
    record.jour = cellOf(cells, 1);
    record.nature = cellOf(cells, 2);
    record.description = cellOf(cells, 3);
    record.code = cellOf(cells, 4);
    record.debit = cellOf(cells, 5);
    record.credit = cellOf(cells, 6);
    record.mois = cellOf(cells, 8);
    return record;
}

oLigne recordForModify(const QStringList &cells)
{
    oLigne record = recordOfRow(cells);
    // Cell 1 holds the day followed by the mask, so only its first two characters are kept as the
    // day.
    record.jour = record.jour.left(2);
    return record;
}

// ---- order -------------------------------------------------------------------------

qint64 newRowKey(const QString &day, const QString &monthCode)
{
    // Example: day "15" with month code "04" gives 415.
    return qint64(leadingTwo(monthCode)) * 100 + leadingTwo(day);
}

qint64 rowKey(const QString &cell1)
{
    return qint64(leadingTwo(cell1.right(2))) * 100 + leadingTwo(cell1.left(2));
}

int insertionIndex(int rowCount, const std::function<QString(int)> &cell1At,
                   const QString &day, const QString &monthCode)
{
    if (rowCount <= 0)
        return 0;
    const qint64 K = newRowKey(day, monthCode);
    int low = 1;
    int high = rowCount;
    int p = 0;
    qint64 P = 0;
    // The search stops early on an exact key match, which leaves the new row placed before the
    // matching row.
    while (K != P && high >= low) {
        p = (low + high) / 2;
        P = rowKey(cell1At(p - 1));
        if (K >= P)
            low = p + 1;
        else
            high = p - 1;
    }
    // K not above the last probe's key puts the row before that probe, otherwise after it.
    // Example: keys 105, 210, 320 and K 215 probe 210, then 320, and give index 2.
    int index = K <= P ? p - 1 : p;
    // A key of 0 meets the starting key before any probe (index -1).
    if (index < 0)
        index = 0;
    if (index > rowCount)
        index = rowCount;
    return index;
}

// ---- recapitulation -------------------------------------------------------------------

qint64 Recap::totalDebit() const
{
    qint64 t = 0;
    for (qint64 v : debit)
        t += v;
    return t;
}

qint64 Recap::totalCredit() const
{
    qint64 t = 0;
    for (qint64 v : credit)
        t += v;
    return t;
}

Recap recapitulation(int rowCount, const std::function<QString(int, int)> &cellAt)
{
    Recap recap;
    // empty is set from the row count alone, so rows with no valid month codes still make a
    // non-empty recapitulation of zeros.
    recap.empty = rowCount <= 0;
    for (int r = 0; r < rowCount; ++r) {
        const qint64 d = amountCents(cellAt(r, 5));
        const qint64 c = amountCents(cellAt(r, 6));
        const QString codes = cellAt(r, 8);
        for (qsizetype pos = 0; pos < codes.size(); pos += 2) {
            const int m = leadingTwo(codes.mid(pos, 2));
            if (m < 1 || m > 12)
                continue;
            recap.debit[size_t(m - 1)] += d;
            recap.credit[size_t(m - 1)] += c;
        }
    }
    return recap;
}

Recap recapitulation(const QList<QStringList> &rows)
{
    return recapitulation(int(rows.size()),
                          [&rows](int r, int c) { return cellOf(rows.at(r), c); });
}

QList<QStringList> recapRows(const Recap &recap)
{
    QList<QStringList> rows;
    // An empty list gives no rows at all rather than two rows of zeros.
    if (recap.empty)
        return rows;
    QStringList debit{mSaisie::efDebit()};
    QStringList credit{mSaisie::efCredit()};
    for (int m = 0; m < 12; ++m) {
        debit << centsText(recap.debit[size_t(m)]);
        credit << centsText(recap.credit[size_t(m)]);
    }
    debit << centsText(recap.totalDebit());
    credit << centsText(recap.totalCredit());
    rows << debit << credit;
    return rows;
}

} // namespace autoannual
