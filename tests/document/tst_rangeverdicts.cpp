// Whether a change would take a balance out of the range: the account's
// verdicts (changeLeavesRange and balancesInRange) against a count made here
// from scratch. The rows are read from the account's cells and put in date
// order here (date, then rank); the records of a change are written into a
// copy of the account by its own insertion, which puts each past every row
// of its date, while rows taken out, marks and a new initial balance are
// applied to the rows read; the running balances and the bank balance are
// then summed in 128 bits. The accounts are random, with balances that keep
// coming to the ends of the range, and are asked in every state the list
// can be in: by date either way with the running balances just counted, by
// another column, and with the balances stale after a change. Cases at the
// exact ends of the range and at the edges of the blocks of 512 rows come
// first, by hand.

#include "document/account.h"
#include "document/documenttest.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"

#include <QDate>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Wide = __int128;
constexpr qint64 kMax = routines::kMaxCents;   // 9,999,999,999,999.99

bool inRange(Wide v) { return v >= -Wide(kMax) && v <= Wide(kMax); }

// Whole cents in the en_US display form: "-1,234.56".
QString amountText(qint64 cents)
{
    const bool negative = cents < 0;
    const quint64 u = negative ? 0 - quint64(cents) : quint64(cents);
    QString whole = QString::number(u / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.')
           + QStringLiteral("%1").arg(u % 100, 2, 10, QLatin1Char('0'));
}
// An amount cell: empty for no amount.
QString cellAmount(qint64 cents) { return cents == 0 ? QString() : amountText(cents); }

// The cents of an en_US display-form text ("" is 0), at any size; nothing
// for a text of another form.
std::optional<Wide> readAmount(const QString &text)
{
    if (text.isEmpty())
        return Wide(0);
    qsizetype i = 0;
    const bool negative = text.at(0) == QLatin1Char('-');
    if (negative)
        ++i;
    Wide whole = 0;
    int digits = 0;
    for (; i < text.size() && text.at(i) != QLatin1Char('.'); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(',') && digits > 0)
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || digits > 30)
            return std::nullopt;
        whole = whole * 10 + (c.unicode() - '0');
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    Wide cents = whole * 100;
    if (i < text.size()) {
        const QString fraction = text.mid(i + 1);
        if (fraction.isEmpty() || fraction.size() > 2)
            return std::nullopt;
        int f = 0;
        for (const QChar c : fraction) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            f = f * 10 + (c.unicode() - '0');
        }
        cents += fraction.size() == 1 ? f * 10 : f;
    }
    return negative ? -cents : cents;
}

// "dd/mm/yyyy" as yyyymmdd; -1 for another form.
qint64 readDate(const QString &text)
{
    const QStringList p = text.split(QLatin1Char('/'));
    if (p.size() != 3)
        return -1;
    bool okDay = false, okMonth = false, okYear = false;
    const int d = p[0].toInt(&okDay), m = p[1].toInt(&okMonth), y = p[2].toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return -1;
    return qint64(y) * 10000 + m * 100 + d;
}

bool pointed(const QString &mark)
{
    return mark.size() == 1 && (mark.at(0) == QLatin1Char('x') || mark.at(0) == QLatin1Char('X'));
}

// The type cell of the records a change inserts into the copy, so that they
// are found again there: "+" and the record's index.
QString addedTag(int index) { return QStringLiteral("+%1").arg(index); }
int addedIndex(const QString &type) { return type.startsWith(QLatin1Char('+')) ? type.mid(1).toInt() : -1; }

// One row of an account in date order.
struct Line {
    qint64 date = 0, rank = 0;
    int row = 0;   // its row in the list
    Wide debit = 0, credit = 0;
    bool pointed = false;
    int added = -1;   // the record it came from, in a copy
    Wide delta() const { return credit - debit; }
};

// The account's balances in date order, counted here.
struct Model {
    Wide init = 0;
    std::vector<Line> lines;      // date order
    std::vector<Wide> balance;    // after each line
    std::vector<Wide> highFrom;   // the highest balance from each line on
    std::vector<Wide> lowFrom;
    Wide bank = 0;
    bool within = true;           // every amount and balance in the range
    QString problem;              // a cell the count could not read

    Wide before(size_t position) const { return position == 0 ? init : balance[position - 1]; }
    // The position a record of that date takes: past every row of its date.
    size_t gapOf(qint64 date) const
    {
        return size_t(std::upper_bound(lines.begin(), lines.end(), date,
                                       [](qint64 d, const Line &l) { return d < l.date; })
                      - lines.begin());
    }
    Wide highest() const { return std::max({init, bank, lines.empty() ? init : highFrom[0]}); }
    Wide lowest() const { return std::min({init, bank, lines.empty() ? init : lowFrom[0]}); }
};

void countBalances(Model &m);

Model modelOf(const Account &a, const QString &initial)
{
    Model m;
    const std::optional<Wide> init = readAmount(initial);
    if (!init) {
        m.problem = QStringLiteral("initial balance \"%1\"").arg(initial);
        return m;
    }
    m.init = *init;
    m.lines.reserve(size_t(a.count()));
    for (int r = 0; r < a.count(); ++r) {
        Line l;
        l.row = r;
        l.date = readDate(a.cell(r, 1));
        // No rank (a row written into an empty list out of date order)
        // comes first in its day.
        bool rankOk = true;
        const QString &rank = a.cell(r, 8);
        l.rank = rank.isEmpty() ? 0 : rank.toLongLong(&rankOk);
        const std::optional<Wide> debit = readAmount(a.cell(r, 5)), credit = readAmount(a.cell(r, 6));
        if (l.date < 0 || !rankOk || !debit || !credit) {
            m.problem = QStringLiteral("row %1: %2").arg(r).arg(a.rowCells(r).join(QLatin1Char('|')));
            return m;
        }
        l.debit = *debit;
        l.credit = *credit;
        l.pointed = pointed(a.cell(r, 0));
        l.added = addedIndex(a.cell(r, 2));
        m.lines.push_back(l);
    }
    // Date, then rank; rows of equal date and rank keep their list order.
    std::stable_sort(m.lines.begin(), m.lines.end(), [](const Line &x, const Line &y) {
        return x.date != y.date ? x.date < y.date : x.rank < y.rank;
    });
    countBalances(m);
    return m;
}

// The balances of the lines in their order, from the initial balance.
void countBalances(Model &m)
{
    const size_t n = m.lines.size();
    m.balance.resize(n);
    m.highFrom.resize(n);
    m.lowFrom.resize(n);
    Wide running = m.init, bank = m.init;
    m.within = inRange(m.init);
    for (size_t k = 0; k < n; ++k) {
        const Line &l = m.lines[k];
        m.within = m.within && inRange(l.debit) && inRange(l.credit);
        running += l.delta();
        m.balance[k] = running;
        m.within = m.within && inRange(running);
        if (l.pointed)
            bank += l.delta();
    }
    m.bank = bank;
    m.within = m.within && inRange(bank);
    for (size_t k = n; k-- > 0;) {
        m.highFrom[k] = k + 1 < n ? std::max(m.balance[k], m.highFrom[k + 1]) : m.balance[k];
        m.lowFrom[k] = k + 1 < n ? std::min(m.balance[k], m.lowFrom[k + 1]) : m.balance[k];
    }
}

// A change as a door asks about it.
struct Change {
    QString kind;
    std::optional<QString> initial;
    std::vector<oLigne> added;
    QList<int> removed;
    QList<int> marked;
    QString mark;
    bool emptyAddedList = false;   // hand an empty list of records rather than none

    Account::RangeChange asked() const
    {
        Account::RangeChange c;
        c.initial = initial;
        if (!added.empty() || emptyAddedList)
            c.added = &added;
        c.removed = removed;
        c.marked = marked;
        c.mark = mark;
        return c;
    }
};

QString recordText(const oLigne &o)
{
    return QStringLiteral("%1/%2/%3 debit \"%4\" credit \"%5\" mark \"%6\"")
        .arg(o.jour, o.mois, o.annee, o.debit, o.credit, o.pointage);
}

QString rowsText(const QList<int> &rows)
{
    QStringList out;
    for (qsizetype i = 0; i < rows.size() && i < 40; ++i)
        out << QString::number(rows[i]);
    if (rows.size() > 40)
        out << QStringLiteral("... (%1 rows)").arg(rows.size());
    return out.join(QLatin1Char(','));
}

QString changeText(const Change &c)
{
    QStringList out{c.kind};
    if (c.initial)
        out << QStringLiteral("initial \"%1\"").arg(*c.initial);
    for (size_t i = 0; i < c.added.size() && i < 40; ++i)
        out << QStringLiteral("add %1").arg(recordText(c.added[i]));
    if (c.added.size() > 40)
        out << QStringLiteral("... (%1 records)").arg(c.added.size());
    if (!c.removed.isEmpty())
        out << QStringLiteral("remove rows %1").arg(rowsText(c.removed));
    if (!c.marked.isEmpty())
        out << QStringLiteral("mark rows %1 \"%2\"").arg(rowsText(c.marked), c.mark);
    return out.join(QStringLiteral("; "));
}

// The rows of the account, in list order, for a failure message.
QString accountText(const Account &a)
{
    QStringList out{QStringLiteral("initial \"%1\", sort state %2, %3 rows")
                        .arg(a.FieldSoldeInit)
                        .arg(a.TriListOperation)
                        .arg(a.count())};
    if (a.count() <= 40) {
        for (int r = 0; r < a.count(); ++r) {
            QStringList cells = a.rowCells(r);
            cells[7].clear();
            out << QStringLiteral("  %1: %2").arg(r).arg(cells.join(QLatin1Char('|')));
        }
    }
    return out.join(QLatin1Char('\n'));
}

// The account once the change is made, counted here. Without records, the
// rows of `before` (the account as it is) are taken out and marked here;
// with records, the change is made on a copy rebuilt from the cells (the
// records inserted by the account's own insertion, after the rows of their
// date) and counted in date order. `problem` tells where the records did
// not land past every row of their date in their own order.
Model modelAfter(const Account &a, const Change &c, const Model &before)
{
    if (c.added.empty()) {
        Model m;
        m.problem = before.problem;
        if (c.initial) {
            const std::optional<Wide> init = readAmount(*c.initial);
            if (!init)
                m.problem = QStringLiteral("initial balance \"%1\"").arg(*c.initial);
            m.init = init.value_or(0);
        } else {
            m.init = before.init;
        }
        m.lines.reserve(before.lines.size());
        std::vector<char> gone(before.lines.size()), marked(before.lines.size());
        for (int r : c.removed)
            if (r >= 0 && r < int(gone.size()))
                gone[size_t(r)] = 1;
        for (int r : c.marked)
            if (r >= 0 && r < int(marked.size()))
                marked[size_t(r)] = 1;
        for (Line l : before.lines) {
            if (gone[size_t(l.row)])
                continue;
            if (marked[size_t(l.row)])
                l.pointed = pointed(c.mark);
            m.lines.push_back(l);
        }
        countBalances(m);
        return m;
    }
    Account copy;
    const int n = a.count();
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        for (int col = 0; col < Account::kColumns; ++col)
            cells << (col == 7 ? QString() : a.cell(r, col));
        copy.appendOperationRow(cells);
    }
    for (int r : c.marked)
        if (r >= 0 && r < n)
            copy.setCell(r, 0, c.mark);
    copy.removeOperationRows(c.removed);
    copy.FieldSoldeInit = c.initial ? *c.initial : a.FieldSoldeInit;
    if (!c.added.empty()) {
        copy.headerPressed(1, true);
        std::vector<oLigne> records = c.added;
        for (size_t i = 0; i < records.size(); ++i)
            records[i].nature = addedTag(int(i));
        copy.insertOperations(records);
    }
    Model m = modelOf(copy, copy.FieldSoldeInit);
    if (!m.problem.isEmpty())
        return m;
    // Within a date, the rows that were there, then the records in the
    // order they were given.
    for (size_t k = 1; k < m.lines.size(); ++k) {
        const Line &x = m.lines[k - 1], &y = m.lines[k];
        if (x.date == y.date && x.added >= 0 && y.added < x.added) {
            m.problem = QStringLiteral("record %1 is not past every row of %2").arg(x.added).arg(x.date);
            break;
        }
    }
    return m;
}

// Makes the change on the account itself, as a door that asked would.
void apply(Account &a, const Change &c)
{
    for (int r : c.marked)
        if (r >= 0 && r < a.count())
            a.setCell(r, 0, c.mark);
    a.removeOperationRows(c.removed);
    if (c.initial)
        a.FieldSoldeInit = *c.initial;
    if (!c.added.empty()) {
        std::vector<oLigne> records = c.added;
        a.insertOperations(records);
    }
}

oLigne record(QDate date, qint64 debit, qint64 credit, const QString &mark, bool padded = true,
              const QString &description = QStringLiteral("New"))
{
    oLigne o;
    o.jour = padded ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString::number(date.day());
    o.mois = padded ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) : QString::number(date.month());
    o.annee = QString::number(date.year());
    o.pointage = mark;
    o.nature = QStringLiteral("CB");
    o.description = description;
    o.code = QStringLiteral("Misc");
    o.debit = cellAmount(debit);
    o.credit = cellAmount(credit);
    return o;
}

QDate dateOf(qint64 yyyymmdd) { return QDate(int(yyyymmdd / 10000), int(yyyymmdd / 100 % 100), int(yyyymmdd % 100)); }

const QDate kFirstDay(2021, 1, 1);

// ---------------------------------------------------------------------------
// the random accounts and changes

class Dice {
public:
    explicit Dice(quint32 seed) : m_random(seed) {}
    int below(int n) { return n <= 0 ? 0 : int(m_random.bounded(n)); }
    qint64 upTo(qint64 n) { return n <= 0 ? 0 : qint64(m_random.generate64() % (quint64(n) + 1)); }
    bool chance(int percent) { return below(100) < percent; }
    qint64 sign() { return chance(50) ? 1 : -1; }
    template <typename T, size_t N>
    const T &pick(const std::array<T, N> &items)
    {
        return items[size_t(below(int(N)))];
    }

private:
    QRandomGenerator m_random;
};

// An amount of everyday size, from one cent.
qint64 smallAmount(Dice &d)
{
    switch (d.below(4)) {
    case 0:
        return 1 + d.upTo(98);
    case 1:
        return 1 + d.upTo(99'999);
    case 2:
        return 1 + d.upTo(99'999'999);
    default:
        return 1;
    }
}

// A balance at an end of the range, near one, or at one of the large swings.
qint64 edgeBalance(Dice &d)
{
    const qint64 sign = d.sign();
    switch (d.below(7)) {
    case 0:
        return sign * kMax;
    case 1:
        return sign * (kMax - d.upTo(3));
    case 2:
        return sign * (kMax - d.upTo(100'000));
    case 3:
        return sign * (600'000'000'000'000 + d.upTo(200) - 100);   // 6,000,000,000,000.00
    case 4:
        return sign * (999'000'000'000'000 + d.upTo(999'999'999'999));   // from 9,990,000,000,000.00
    case 5:
        return sign * (kMax - 600'000'000'000'000 + d.upTo(2) - 1);
    default:
        return sign * d.upTo(1'000'000);
    }
}

// An amount that takes `delta` as credit minus debit: one cell, or now and
// then both.
std::pair<qint64, qint64> split(Dice &d, qint64 delta)
{
    if (d.chance(12)) {
        const qint64 debit = smallAmount(d);
        if (inRange(Wide(delta) + debit) && delta + debit >= 0)
            return {debit, delta + debit};
    }
    return delta < 0 ? std::pair<qint64, qint64>{-delta, 0} : std::pair<qint64, qint64>{0, delta};
}

const std::array<QString, 12> kDescriptions{
    QStringLiteral("Rent"),   QStringLiteral("salary"), QStringLiteral("Grocer"), QStringLiteral("bakery"),
    QStringLiteral("Fuel"),   QStringLiteral("Gift"),   QStringLiteral("transfer"), QStringLiteral("Bonds"),
    QStringLiteral("Refund"), QStringLiteral("Tax"),    QStringLiteral("Pharmacy"), QStringLiteral("Zoo")};
const std::array<QString, 5> kCategories{QStringLiteral("Food"), QStringLiteral("Home"), QStringLiteral("Car"),
                                         QStringLiteral("Pay"), QString()};
const std::array<QString, 4> kTypes{QStringLiteral("CB"), QStringLiteral("Chq"), QStringLiteral("Vir"),
                                    QStringLiteral("Prlv")};
const std::array<QString, 4> kPointedMarks{QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("x"),
                                           QStringLiteral("X")};
const std::array<QString, 4> kOtherMarks{QStringLiteral(" "), QString(), QStringLiteral("v"), QStringLiteral("x ")};

// The rows of a new account, in date order: a walk of the running and the
// bank balance that comes to the ends of the range without leaving it, at
// `edgePercent` of the rows, at both ends or at one (`side` 1 the high end,
// -1 the low one).
std::vector<oLigne> walk(Dice &d, int n, qint64 init, int edgePercent, int side)
{
    auto edge = [&] {
        const qint64 b = edgeBalance(d);
        return side == 0 ? b : side * (b < 0 ? -b : b);
    };
    const int span = 1 + d.below(1100);   // days, up to three years
    std::vector<int> days(static_cast<size_t>(n));
    for (int &day : days)
        day = d.below(span);
    std::sort(days.begin(), days.end());
    std::vector<oLigne> rows;
    rows.reserve(size_t(n));
    Wide running = init, bank = init;
    for (int i = 0; i < n; ++i) {
        bool isPointed = d.chance(25);
        const int how = d.below(100);
        Wide delta;
        if (how < edgePercent)
            delta = edge() - running;
        else if (how < edgePercent + edgePercent / 3 && isPointed)
            delta = edge() - bank;
        else if (how < edgePercent + edgePercent / 3)
            delta = d.sign() * (d.chance(50) ? 600'000'000'000'000 : 999'999'999'999'999 - d.upTo(3));
        else if (how < edgePercent + edgePercent / 3 + 5)
            delta = 0;
        else
            delta = d.sign() * smallAmount(d);
        if (!inRange(delta) || !inRange(running + delta))
            delta = -delta;
        if (!inRange(delta) || !inRange(running + delta))
            delta = 0;
        if (isPointed && !inRange(bank + delta))
            isPointed = false;
        running += delta;
        if (isPointed)
            bank += delta;
        const auto [debit, credit] = split(d, qint64(delta));
        oLigne o = record(kFirstDay.addDays(days[size_t(i)]), debit, credit,
                          isPointed ? d.pick(kPointedMarks) : d.pick(kOtherMarks), d.chance(80), d.pick(kDescriptions));
        o.nature = d.pick(kTypes);
        o.code = d.pick(kCategories);
        rows.push_back(o);
    }
    return rows;
}

// Builds the account from rows in date order, in one of the ways a list is
// filled: written in bulk or in pieces oldest first, one by one newest
// first, or appended with their ranks in any order and then sorted.
QString build(Dice &d, Account &a, std::vector<oLigne> rows)
{
    switch (d.below(4)) {
    case 0:
        a.TriListOperation = 1;
        a.insertOperations(rows);
        a.CalcSolde();
        return QStringLiteral("written at once");
    case 1: {
        a.TriListOperation = 1;
        size_t at = 0;
        while (at < rows.size()) {
            const size_t piece = std::min(rows.size() - at, size_t(d.chance(50) ? 1 + d.below(10) : 64 + d.below(300)));
            std::vector<oLigne> batch(rows.begin() + qsizetype(at), rows.begin() + qsizetype(at + piece));
            a.insertOperations(batch);
            at += piece;
            if (d.chance(20))
                a.CalcSolde();
        }
        a.CalcSolde();
        return QStringLiteral("written in pieces");
    }
    case 2:
        a.TriListOperation = -1;
        for (oLigne &o : rows)
            a.EcritOperation(o);
        a.CalcSolde();
        return QStringLiteral("written one by one, newest first");
    default: {
        std::vector<QStringList> cells;
        int rank = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const oLigne &o = rows[i];
            const QString date = QStringLiteral("%1/%2/%3").arg(routines::formatagedate(o.jour, 2),
                                                                routines::formatagedate(o.mois, 2), o.annee);
            rank = i > 0 && cells.back()[1] == date ? rank + 1 : 1;
            cells.push_back({o.pointage, date, o.nature, o.description, o.code, o.debit, o.credit, QString(),
                             QString::number(rank)});
        }
        for (size_t i = cells.size(); i > 1; --i)
            std::swap(cells[i - 1], cells[size_t(d.below(int(i)))]);
        for (const QStringList &c : cells)
            a.appendOperationRow(c);
        a.headerPressed(1, d.chance(50));
        return QStringLiteral("appended with ranks, then sorted");
    }
    }
}

// A date for a record: a present row's, the day before the first or after
// the last, or any day of the span.
QDate recordDate(Dice &d, const Model &m)
{
    const int how = d.below(10);
    if (!m.lines.empty() && how < 5)
        return dateOf(m.lines[size_t(d.below(int(m.lines.size())))].date);
    if (!m.lines.empty() && how == 5)
        return dateOf(m.lines.front().date).addDays(-1);
    if (!m.lines.empty() && how == 6)
        return dateOf(m.lines.back().date).addDays(1);
    return kFirstDay.addDays(d.below(1200) - 30);
}

// A record of any amount.
oLigne plainRecord(Dice &d, const Model &m)
{
    const Wide delta = d.chance(70) ? Wide(d.sign() * smallAmount(d)) : Wide(edgeBalance(d));
    const auto [debit, credit] = split(d, qint64(delta));
    return record(recordDate(d, m), debit, credit, d.chance(30) ? d.pick(kPointedMarks) : d.pick(kOtherMarks),
                  d.chance(70));
}

// The nudge past, to or just short of an end: one cent over, exactly at it
// or one cent under.
qint64 nudge(Dice &d) { return qint64(d.below(3)) - 1; }

// A record that takes the highest (or lowest) balance from its place on, or
// the bank balance, to an end of the range or one cent either side of it.
oLigne edgeRecord(Dice &d, const Model &m)
{
    const QDate date = recordDate(d, m);
    const size_t gap = m.gapOf(date.year() * 10000 + date.month() * 100 + date.day());
    const bool up = d.chance(50);
    const bool toBank = d.chance(20);
    Wide reach;
    if (toBank)
        reach = m.bank;
    else if (up)
        reach = gap < m.lines.size() ? std::max(m.before(gap), m.highFrom[gap]) : m.before(gap);
    else
        reach = gap < m.lines.size() ? std::min(m.before(gap), m.lowFrom[gap]) : m.before(gap);
    Wide delta = up ? Wide(kMax) - reach + nudge(d) : -Wide(kMax) - reach - nudge(d);
    if (!inRange(delta) && d.chance(80))
        delta = up ? kMax : -kMax;
    const auto [debit, credit] = split(d, qint64(std::clamp(delta, Wide(-2 * kMax), Wide(2 * kMax))));
    return record(date, debit, credit, toBank || d.chance(20) ? d.pick(kPointedMarks) : d.pick(kOtherMarks),
                  d.chance(70));
}

// Rows of the list to take out: any, or among a few, the one that moves the
// balances after it nearest to an end of the range.
int rowToRemove(Dice &d, const Model &m)
{
    const int n = int(m.lines.size());
    if (d.chance(40))
        return m.lines[size_t(d.below(n))].row;
    size_t best = size_t(d.below(n));
    Wide bestMargin = -1;
    for (int tries = 0; tries < 8; ++tries) {
        const size_t p = size_t(d.below(n));
        const Wide delta = m.lines[p].delta();
        Wide margin = 0;
        if (p + 1 < m.lines.size()) {
            const Wide high = m.highFrom[p + 1] - delta, low = m.lowFrom[p + 1] - delta;
            margin = std::min(high > kMax ? high - kMax : kMax - high, low < -kMax ? -kMax - low : low + kMax);
        } else {
            margin = Wide(kMax);
        }
        if (m.lines[p].pointed) {
            const Wide bank = m.bank - delta;
            margin = std::min(margin, bank > 0 ? (bank > kMax ? bank - kMax : kMax - bank)
                                               : (bank < -kMax ? -kMax - bank : bank + kMax));
        }
        if (bestMargin < 0 || margin < bestMargin) {
            bestMargin = margin;
            best = p;
        }
    }
    return m.lines[best].row;
}

QList<int> rowsToRemove(Dice &d, const Model &m, int count)
{
    QList<int> rows;
    for (int i = 0; i < count && !m.lines.empty(); ++i)
        rows << rowToRemove(d, m);
    if (!rows.isEmpty() && d.chance(15))
        rows << rows.front();   // a row named twice
    return rows;
}

std::optional<QString> newInitial(Dice &d, const Model &m)
{
    switch (d.below(5)) {
    case 0:
        return amountText(edgeBalance(d));
    case 1:
        return d.chance(50) ? QStringLiteral("10,000,000,000,000.00") : QStringLiteral("-10,000,000,000,000.00");
    case 2:
        return amountText(qint64(std::clamp(m.init + d.sign() * smallAmount(d), Wide(-2 * kMax), Wide(2 * kMax))));
    default: {
        // The highest (or lowest) balance moved to an end, or a cent either side.
        const Wide shift = d.chance(50) ? Wide(kMax) - m.highest() + nudge(d) : -Wide(kMax) - m.lowest() - nudge(d);
        return amountText(qint64(std::clamp(m.init + shift, Wide(-2 * kMax), Wide(2 * kMax))));
    }
    }
}

// Rows to point (or unpoint): any few, or the one that takes the bank
// balance nearest to an end.
void marking(Dice &d, const Model &m, Change &c)
{
    const bool point = d.chance(60);
    c.mark = point ? d.pick(kPointedMarks) : d.pick(kOtherMarks);
    const int n = int(m.lines.size());
    if (n == 0)
        return;
    if (d.chance(50)) {
        for (int i = 1 + d.below(d.chance(20) ? 40 : 4); i > 0; --i)
            c.marked << m.lines[size_t(d.below(n))].row;
        return;
    }
    size_t best = size_t(d.below(n));
    Wide bestMargin = -1;
    for (int tries = 0; tries < 12; ++tries) {
        const size_t p = size_t(d.below(n));
        const Line &l = m.lines[p];
        if (l.pointed == point)
            continue;
        const Wide bank = point ? m.bank + l.delta() : m.bank - l.delta();
        const Wide margin = bank >= 0 ? (bank > kMax ? bank - kMax : kMax - bank)
                                      : (bank < -kMax ? -kMax - bank : bank + kMax);
        if (bestMargin < 0 || margin < bestMargin) {
            bestMargin = margin;
            best = p;
        }
    }
    c.marked << m.lines[best].row;
}

Change randomChange(Dice &d, const Model &m)
{
    Change c;
    const bool any = !m.lines.empty();
    auto records = [&](int count, int edgePercent = 50) {
        for (int i = 0; i < count; ++i)
            c.added.push_back(d.chance(edgePercent) ? edgeRecord(d, m) : plainRecord(d, m));
    };
    switch (d.below(11)) {
    case 0:
        c.kind = QStringLiteral("insert one");
        c.added.push_back(plainRecord(d, m));
        break;
    case 1:
        c.kind = QStringLiteral("insert one at an end");
        c.added.push_back(edgeRecord(d, m));
        break;
    case 2:
        c.kind = QStringLiteral("insert several");
        records(d.chance(15) ? 64 + d.below(30) : 2 + d.below(7));
        break;
    case 3:
        c.kind = QStringLiteral("remove one");
        c.removed = rowsToRemove(d, m, any ? 1 : 0);
        break;
    case 4:
        c.kind = QStringLiteral("remove several");
        c.removed = rowsToRemove(d, m, any ? 2 + d.below(d.chance(20) ? 100 : 6) : 0);
        break;
    case 5: {
        // The row taken out and written again, changed: its amount by a
        // cent or to an end, its date, or as it was (it goes to the end of
        // its day).
        c.kind = QStringLiteral("modify");
        if (!any) {
            records(1);
            break;
        }
        const size_t p = size_t(d.below(int(m.lines.size())));
        const Line &l = m.lines[p];
        c.removed << l.row;
        const int how = d.below(4);
        if (how == 3) {
            c.added.push_back(edgeRecord(d, m));
            break;
        }
        Wide delta = l.delta();
        if (how == 0)
            delta += nudge(d);
        const QDate date = how == 1 ? recordDate(d, m) : dateOf(l.date);
        const auto [debit, credit] = split(d, qint64(std::clamp(delta, Wide(-2 * kMax), Wide(2 * kMax))));
        c.added.push_back(record(date, debit, credit, l.pointed ? QStringLiteral("x") : QStringLiteral(" ")));
        break;
    }
    case 6:
        c.kind = QStringLiteral("insert several and remove several");
        records(1 + d.below(5), 20);
        c.removed = rowsToRemove(d, m, any ? 1 + d.below(5) : 0);
        break;
    case 7:
        c.kind = QStringLiteral("new initial balance");
        c.initial = newInitial(d, m);
        break;
    case 8:
        c.kind = QStringLiteral("marking");
        marking(d, m, c);
        break;
    case 9:
        c.kind = QStringLiteral("everything at once");
        c.initial = newInitial(d, m);
        records(1 + d.below(4));
        c.removed = rowsToRemove(d, m, any ? 1 + d.below(3) : 0);
        marking(d, m, c);
        break;
    default:
        c.kind = QStringLiteral("nothing");
        c.emptyAddedList = d.chance(50);
        break;
    }
    return c;
}

QString verdict(bool within) { return within ? QStringLiteral("in range") : QStringLiteral("beyond the range"); }

// The verdicts a seed gave, to show the cases were not all of one kind.
struct Tally {
    int refused = 0, taken = 0, beyondBefore = 0;
};

} // namespace

class tst_RangeVerdicts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        documenttest::resetState();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The count here reads the amounts as the account does.
        for (qint64 cents : {qint64(0), qint64(1), qint64(-1), qint64(123456), -kMax, kMax, kMax + 1,
                             qint64(600'000'000'000'000)}) {
            QCOMPARE(routines::Util2Dble(amountText(cents)), double(cents) / 100.0);
            QCOMPARE(readAmount(amountText(cents)), std::optional<Wide>(cents));
        }
    }
    void init()
    {
        documenttest::resetState();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // ---- by hand, at the exact ends ----------------------------------------
    // Rows one per day (or `perDay` per day) from 01/01/2021, without amounts
    // but those `amounts` gives as "position:debit:credit:mark" (positions
    // in date order). A record "position:debit:credit:mark" takes the date
    // of that row, so goes past every row of that day; -1 is the day before
    // the first row, `rows` the day after the last. `removed` and `marked`
    // name positions in date order; a new initial balance of "keep" is none.
    void edges_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("perDay");
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("newInitial");
        QTest::addColumn<bool>("inRangeBefore");
        QTest::addColumn<bool>("refused");
        // The account (initial balance, rows, rows a day, amounts), the
        // change (records, rows taken out, rows marked and their mark, new
        // initial balance) and the verdicts.
        auto edge = [](const QString &name, const QString &initial, int rows, int perDay, const QString &amounts,
                       const QString &added, const QString &removed, const QString &marked, const QString &mark,
                       const QString &newInitial, bool inRangeBefore, bool refused) {
            QTest::newRow(qPrintable(name)) << initial << rows << perDay << amounts << added << removed << marked
                                            << mark << newInitial << inRangeBefore << refused;
        };

        const QString keep = QStringLiteral("keep");
        const QString top = QStringLiteral("9,999,999,999,999.99");
        const QString past = QStringLiteral("10,000,000,000,000.00");
        const QString under = QStringLiteral("9,999,999,999,999.98");

        // The end of the range itself, and one cent past it.
        edge("empty: initial at the end", "0", 0, 1, "", "", "", "", "", top, true, false);
        edge("empty: initial one cent past", "0", 0, 1, "", "", "", "", "", past, true, true);
        edge("empty: initial at the low end", "0", 0, 1, "", "", "", "", "", "-" + top, true, false);
        edge("empty: initial one cent below", "0", 0, 1, "", "", "", "", "", "-" + past, true, true);
        edge("empty: credit to the end", "0", 0, 1, "", "0::" + top, "", "", "", keep, true, false);
        edge("empty: credit past the largest amount", "0", 0, 1, "", "0::" + past, "", "", "", keep, true, true);
        edge("empty: debit one cent below", "-0.01", 0, 1, "", "0:" + top + ":", "", "", "", keep, true, true);
        edge("empty: nothing", top, 0, 1, "", "", "", "", "", keep, true, false);
        edge("balance at the end, a credit after it", "0", 2, 1, "0::" + top, "1::0.01", "", "", "", keep, true, true);
        edge("balance at the end, a debit after it", "0", 2, 1, "0::" + top, "1:0.01:", "", "", "", keep, true, false);
        edge("balance at the end, initial raised a cent", "0", 2, 1, "0::" + top, "", "", "", "", "0.01", true, true);
        edge("balance at the end, initial lowered a cent", "0", 2, 1, "0::" + top, "", "", "", "", "-0.01", true,
             false);
        edge("balance one cent past: anything goes", "0.01", 2, 1, "0::" + top, "1::0.01", "", "", "", keep, false,
             false);
        edge("balance one cent past: the removal that mends it", "0.01", 2, 1, "0::" + top, "", "0", "", "", keep,
             false, false);
        edge("an amount past the largest", "0", 2, 1, "0:" + past + ":" + past, "1::0.01", "", "", "", keep, false,
             false);
        edge("a credit then a debit of a day, in that order", "0", 2, 1, "0::" + top, "0::0.01;0:0.01:", "", "", "",
             keep, true, true);
        edge("a debit then a credit of a day, in that order", "0", 2, 1, "0::" + top, "0:0.01:;0::0.01", "", "", "",
             keep, true, false);

        // The first and the last place.
        edge("first place moves the last balance past", "0", 1100, 1, "1099::" + top, "-1::0.01", "", "", "", keep,
             true, true);
        edge("first place, a debit", "0", 1100, 1, "1099::" + top, "-1:0.01:", "", "", "", keep, true, false);
        edge("last place, past the end", "0", 1100, 1, "0::" + top, "1100::0.01", "", "", "", keep, true, true);
        edge("last place, a debit", "0", 1100, 1, "0::" + top, "1100:0.01:", "", "", "", keep, true, false);
        edge("last day, past its every row", "0", 1100, 4, "1099::" + top, "1099::0.01", "", "", "", keep, true, true);
        edge("low end: first place", "-" + top, 1100, 1, "", "-1:0.01:", "", "", "", keep, true, true);
        edge("low end: last place", "-" + top, 1100, 1, "", "1100:0.01:", "", "", "", keep, true, true);
        edge("low end: a credit first", "-" + top, 1100, 1, "", "-1::0.01", "", "", "", keep, true, false);

        // The edges of the blocks: a peak a cent under the end at row P,
        // brought back at P+1, and a credit of 0.02 on the last day.
        for (int p : {511, 512, 513}) {
            const QString amounts = QStringLiteral("%1::%2;%3:%2:;1099::0.02").arg(p).arg(under).arg(p + 1);
            auto name = [&](const char *what) {
                return QStringLiteral("peak at %1: %2").arg(p).arg(QLatin1String(what));
            };
            auto at = [&](int position, const QString &debit, const QString &credit) {
                return QStringLiteral("%1:%2:%3").arg(position).arg(debit, credit);
            };
            const QString back = QString::number(p + 1);
            edge(name("a cent before it, to the end"), "0", 1100, 1, amounts, at(p - 1, "", "0.01"), "", "", "", keep,
                 true, false);
            edge(name("two cents before it, past"), "0", 1100, 1, amounts, at(p - 1, "", "0.02"), "", "", "", keep,
                 true, true);
            edge(name("two cents after it"), "0", 1100, 1, amounts, at(p, "", "0.02"), "", "", "", keep, true, true);
            edge(name("two cents after the way back"), "0", 1100, 1, amounts, at(p + 1, "", "0.02"), "", "", "", keep,
                 true, false);
            edge(name("the way back removed"), "0", 1100, 1, amounts, "", back, "", "", keep, true, true);
            edge(name("the peak removed"), "0", 1100, 1, amounts, "", QString::number(p), "", "", keep, true, false);
            edge(name("the way back moved to the last day"), "0", 1100, 1, amounts, at(1099, under, ""), back, "", "",
                 keep, true, true);
            edge(name("the way back one cent larger"), "0", 1100, 1, amounts, at(p + 1, top, ""), back, "", "", keep,
                 true, false);
            edge(name("initial raised two cents"), "0", 1100, 1, amounts, "", "", "", "", "0.02", true, true);
        }
        // Two rows a day: a record of the peak's day goes past the way back.
        for (int p : {2, 510, 512}) {
            const QString amounts = QStringLiteral("%1::%2;%3:%2:").arg(p).arg(top).arg(p + 1);
            edge(QStringLiteral("day of the peak at %1: past its way back").arg(p), "0", 1100, 2, amounts,
                 QStringLiteral("%1::0.01").arg(p), "", "", "", keep, true, false);
            edge(QStringLiteral("day of the peak at %1: the day before it").arg(p), "0", 1100, 2, amounts,
                 QStringLiteral("%1::0.01").arg(p - 1), "", "", "", keep, true, true);
        }

        // The row that brings the balances back.
        const QString back = "1::" + top + ";2:" + top + ":;3::0.01";
        edge("small: the way back removed", "0", 4, 1, back, "", "2", "", "", keep, true, true);
        edge("small: the peak removed", "0", 4, 1, back, "", "1", "", "", keep, true, false);
        edge("small: both removed", "0", 4, 1, back, "", "1,2", "", "", keep, true, false);
        edge("small: the last removed", "0", 4, 1, back, "", "3", "", "", keep, true, false);
        edge("small: the way back a cent smaller", "0", 4, 1, back, "2:" + under + ":", "2", "", "", keep, true, false);
        edge("small: the way back moved past the last", "0", 4, 1, back, "3:" + top + ":", "2", "", "", keep, true,
             true);

        // The bank balance: at the end, with the running balance back at 0.
        const QString bank = "0::" + top + ":x;1:" + top + ":: ;2::0.01: ";
        edge("bank: pointing a credit", "0", 3, 1, bank, "", "", "2", "x", keep, true, true);
        edge("bank: pointing a credit, capital mark", "0", 3, 1, bank, "", "", "2", "X", keep, true, true);
        edge("bank: a mark that does not point", "0", 3, 1, bank, "", "", "2", "xx", keep, true, false);
        edge("bank: pointing a debit", "0", 3, 1, bank, "", "", "1", "x", keep, true, false);
        edge("bank: unpointing", "0", 3, 1, bank, "", "", "0", " ", keep, true, false);
        edge("bank: a pointed row pointed again", "0", 3, 1, bank, "", "", "0,2", "x", keep, true, true);
        edge("bank: pointing a row removed", "0", 3, 1, bank, "", "2", "2", "x", keep, true, false);
        edge("bank: pointing, the pointed row removed", "0", 3, 1, bank, "", "0", "2", "x", keep, true, false);
        edge("bank: a pointed record", "0", 3, 1, bank, "3::0.01:x", "", "", "", keep, true, true);
        edge("bank: a record not pointed", "0", 3, 1, bank, "3::0.01: ", "", "", "", keep, true, false);
        edge("bank: initial raised a cent", "0", 3, 1, bank, "", "", "", "", "0.01", true, true);
        edge("bank: already past", "0", 3, 1, bank + ";2::0.01:x", "", "", "2", " ", keep, false, false);
    }
    void edges()
    {
        QFETCH(QString, initial);
        QFETCH(int, rows);
        QFETCH(int, perDay);
        QFETCH(QString, amounts);
        QFETCH(QString, added);
        QFETCH(QString, removed);
        QFETCH(QString, marked);
        QFETCH(QString, mark);
        QFETCH(QString, newInitial);
        QFETCH(bool, inRangeBefore);
        QFETCH(bool, refused);

        auto dayOf = [&](int position) { return kFirstDay.addDays(position < 0 ? -1 : position / perDay); };
        auto fields = [](const QString &entry) {
            QStringList f = entry.split(QLatin1Char(':'));
            while (f.size() < 4)
                f << QStringLiteral(" ");
            return f;
        };
        std::vector<oLigne> plain;   // the rows without their amounts
        for (int k = 0; k < rows; ++k)
            plain.push_back(record(dayOf(k), 0, 0, QStringLiteral(" "), true,
                                   QStringLiteral("d%1").arg((k * 7919 + 13) % 10007)));
        std::vector<oLigne> base = plain;
        std::vector<int> withAmounts;
        for (const QString &entry : amounts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList f = fields(entry);
            withAmounts.push_back(f[0].toInt());
            oLigne &o = base[size_t(withAmounts.back())];
            o.debit = f[1];
            o.credit = f[2];
            o.pointage = f[3];
        }
        auto positions = [](const QString &list) {
            QList<int> out;
            for (const QString &p : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
                out << p.toInt();
            return out;
        };

        // The states of the list the cases are asked in.
        enum class State { UpCurrent, DownCurrent, UpNeverCounted, UpAmountsSince, DownAmountsSince, InitialChanged,
                           UpCountedAgain, DownCountedAgain, ByDescription, ByDebit, ByBalance, ByMark };
        const std::vector<std::pair<State, QString>> states{
            {State::UpCurrent, QStringLiteral("oldest first, balances current")},
            {State::DownCurrent, QStringLiteral("newest first, balances current")},
            {State::UpNeverCounted, QStringLiteral("oldest first, balances never counted")},
            {State::UpAmountsSince, QStringLiteral("oldest first, the amounts set since the balances were counted")},
            {State::DownAmountsSince, QStringLiteral("newest first, the amounts set since the balances were counted")},
            {State::InitialChanged, QStringLiteral("oldest first, the initial balance set since")},
            {State::UpCountedAgain, QStringLiteral("oldest first, a row written since and the balances counted again")},
            {State::DownCountedAgain,
             QStringLiteral("newest first, a row written since and the balances counted again")},
            {State::ByDescription, QStringLiteral("by description")},
            {State::ByDebit, QStringLiteral("by debit, largest first")},
            {State::ByBalance, QStringLiteral("by balance")},
            {State::ByMark, QStringLiteral("by mark, descending")},
        };
        // The accounts are made once for the cases that follow one another
        // on the same rows, which ask them in turn (as the doors ask one
        // account again and again).
        const QString key =
            QStringList{initial, QString::number(rows), QString::number(perDay), amounts}.join(QLatin1Char('|'));
        if (key != m_builtKey) {
            m_built.clear();
            m_builtKey.clear();
            for (const auto &[state, name] : states) {
                const bool amountsSince = state == State::UpAmountsSince || state == State::DownAmountsSince;
                Built built;
                built.account = std::make_unique<Account>();
                built.name = name;
                Account &a = *built.account;
                a.TriListOperation = 1;
                a.FieldSoldeInit = state == State::InitialChanged ? QStringLiteral("1.00") : initial;
                std::vector<oLigne> written = amountsSince ? plain : base;
                a.insertOperations(written);
                QCOMPARE(a.count(), rows);
                std::vector<quint64> &ids = built.ids;
                for (int r = 0; r < rows; ++r)
                    ids.push_back(a.idAt(r));
                switch (state) {
                case State::UpCurrent:
                case State::UpAmountsSince:
                    a.CalcSolde();
                    break;
                case State::DownCurrent:
                case State::DownAmountsSince:
                    a.headerPressed(1, false);
                    break;
                case State::UpNeverCounted:
                    break;
                case State::InitialChanged:
                    a.CalcSolde();
                    a.FieldSoldeInit = initial;
                    break;
                case State::UpCountedAgain:
                case State::DownCountedAgain: {
                    // A row without amounts written into the second block, and
                    // the balances counted again from it on.
                    if (state == State::UpCountedAgain)
                        a.CalcSolde();
                    else
                        a.headerPressed(1, false);
                    oLigne blank = record(dayOf(std::min(rows, 700)), 0, 0, QStringLiteral(" "));
                    a.EcritOperation(blank);
                    a.CalcSolde();
                    break;
                }
                case State::ByDescription:
                    a.headerPressed(3, true);
                    break;
                case State::ByDebit:
                    a.headerPressed(5, false);
                    break;
                case State::ByBalance:
                    a.CalcSolde();
                    a.headerPressed(7, true);
                    break;
                case State::ByMark:
                    a.headerPressed(0, false);
                    break;
                }
                if (amountsSince) {
                    for (int p : withAmounts) {
                        const int r = a.rowOfId(ids[size_t(p)]);
                        a.setCell(r, 0, base[size_t(p)].pointage);
                        a.setCell(r, 5, base[size_t(p)].debit);
                        a.setCell(r, 6, base[size_t(p)].credit);
                    }
                }
                m_built.push_back(std::move(built));
            }
            m_builtKey = key;
        }

        for (size_t i = 0; i < m_built.size(); ++i) {
            Account &a = *m_built[i].account;
            const std::vector<quint64> &ids = m_built[i].ids;
            const QString &name = m_built[i].name;
            auto rowOf = [&](int position) { return a.rowOfId(ids[size_t(position)]); };

            Change c;
            c.kind = QStringLiteral("by hand");
            if (newInitial != QLatin1String("keep"))
                c.initial = newInitial;
            for (const QString &entry : added.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QStringList f = fields(entry);
                const int position = f[0].toInt();
                oLigne o = record(dayOf(position), 0, 0, f[3]);
                o.debit = f[1];
                o.credit = f[2];
                c.added.push_back(o);
            }
            for (int p : positions(removed))
                c.removed << rowOf(p);
            for (int p : positions(marked))
                c.marked << rowOf(p);
            c.mark = mark;

            const QString where = name + QStringLiteral(": ") + changeText(c);
            // The count here says what the case says, from the list in date
            // order and in another order.
            if (i == 0 || states[i].first == State::ByDescription || rows <= 100) {
                const Model before = modelOf(a, a.FieldSoldeInit);
                const Model after = modelAfter(a, c, before);
                QVERIFY2(before.problem.isEmpty() && after.problem.isEmpty(),
                         qPrintable(before.problem + after.problem));
                QVERIFY2(before.within == inRangeBefore, qPrintable(QStringLiteral("the count before: ") + where));
                QVERIFY2((before.within && !after.within) == refused,
                         qPrintable(QStringLiteral("the count: ") + where));
            }

            QVERIFY2(a.balancesInRange() == inRangeBefore, qPrintable(QStringLiteral("balancesInRange, ") + where));
            QVERIFY2(a.changeLeavesRange(c.asked()) == refused,
                     qPrintable(QStringLiteral("changeLeavesRange, ") + where));
            // Asked again: the answer does not change with what it kept.
            QVERIFY2(a.changeLeavesRange(c.asked()) == refused, qPrintable(QStringLiteral("asked again, ") + where));
            if (!c.initial && c.added.empty() && c.marked.isEmpty())
                QVERIFY2(a.removalLeavesRange(c.removed) == refused,
                         qPrintable(QStringLiteral("removalLeavesRange, ") + where));
            if (!c.initial && c.marked.isEmpty() && !c.added.empty())
                QVERIFY2(a.changeLeavesRange(c.added, c.removed) == refused,
                         qPrintable(QStringLiteral("records, ") + where));
            if (!c.initial && c.added.empty() && c.removed.isEmpty() && !c.marked.isEmpty())
                QVERIFY2(a.markingLeavesRange(c.marked, c.mark) == refused,
                         qPrintable(QStringLiteral("markingLeavesRange, ") + where));
            if (c.initial && c.added.empty() && c.removed.isEmpty() && c.marked.isEmpty())
                QVERIFY2(a.initialLeavesRange(*c.initial) == refused,
                         qPrintable(QStringLiteral("initialLeavesRange, ") + where));
        }
    }

    // A damaged account (an amount past the largest, read from a document
    // for what it holds) mended by taking out the rows that held it, at the
    // end of its date order: its balances are within the range again, and a
    // change that would take one out of it is refused.
    void mendedByRemovingItsLastRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("damaged");   // rows at the end holding an amount past the largest
        QTest::addColumn<int>("order");     // 1 oldest first, -1 newest first, 3 by description
        QTest::addColumn<bool>("countedAgain");
        QTest::newRow("oldest first, counted again") << 3 << 1 << 1 << true;
        QTest::newRow("oldest first, two rows, counted again") << 3 << 2 << 1 << true;
        QTest::newRow("oldest first, second block, counted again") << 700 << 1 << 1 << true;
        QTest::newRow("oldest first, not counted again") << 3 << 1 << 1 << false;
        QTest::newRow("newest first, counted again") << 3 << 1 << -1 << true;
        QTest::newRow("newest first, second block, counted again") << 700 << 1 << -1 << true;
        QTest::newRow("by description, counted again") << 3 << 1 << 3 << true;
    }
    void mendedByRemovingItsLastRows()
    {
        QFETCH(int, rows);
        QFETCH(int, damaged);
        QFETCH(int, order);
        QFETCH(bool, countedAgain);
        Account a;
        a.TriListOperation = 1;
        a.FieldSoldeInit = QStringLiteral("0.00");
        std::vector<oLigne> written;
        for (int k = 0; k < rows; ++k) {
            const bool bad = k >= rows - damaged;
            written.push_back(record(kFirstDay.addDays(k), bad ? kMax + 1 : 0, bad ? kMax + 1 : (k == 0 ? 100 : 0),
                                     QStringLiteral(" "), true, QStringLiteral("d%1").arg((k * 7919 + 13) % 10007)));
        }
        a.insertOperations(written);
        if (order == 1)
            a.CalcSolde();
        else
            a.headerPressed(order == -1 ? 1 : order, order != -1);
        QVERIFY(!a.balancesInRange());

        QList<int> last;
        for (int k = rows - damaged; k < rows; ++k)
            last << (order == -1 ? rows - 1 - k : k);
        if (order == 3) {
            // By description, the rows that hold the amount are found by it.
            last.clear();
            for (int r = 0; r < a.count(); ++r)
                if (!a.cell(r, 5).isEmpty())
                    last << r;
        }
        a.removeOperationRows(last);
        if (countedAgain)
            a.CalcSolde();
        QCOMPARE(modelOf(a, a.FieldSoldeInit).within, true);

        // 1.00 and the largest credit on the day after the last row.
        const std::vector<oLigne> past{record(kFirstDay.addDays(rows), 0, kMax, QStringLiteral(" "))};
        QVERIFY(a.balancesInRange());
        QVERIFY(a.changeLeavesRange(past));
    }

    // ---- random accounts -------------------------------------------------------
    // Each account of a row has its own seed, `seed` + its number, printed
    // with a failure: a row of that seed, one account and the same largest
    // size replays it.
    void randomChanges_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("largest");   // rows an account holds at most
        QTest::newRow("small accounts") << 1000u << 40 << 40;
        QTest::newRow("a few blocks") << 2000u << 8 << 1600;
        QTest::newRow("several blocks") << 3000u << 6 << 3000;
    }
    void randomChanges()
    {
        QFETCH(quint32, seed);
        QFETCH(int, accounts);
        QFETCH(int, largest);

        // Verdicts by the list's state: in date order with the balances just
        // counted, or any other.
        std::array<Tally, 2> tally{};
        std::map<QString, Tally> byKind;
        for (int k = 0; k < accounts; ++k) {
            const quint32 accountSeed = seed + quint32(k);
            Dice d(accountSeed);
            Account a;
            const int n = d.chance(10) ? d.below(3) : d.below(largest + 1);
            const qint64 init = d.chance(30) ? 0 : edgeBalance(d);
            a.FieldSoldeInit = d.chance(10) && init == 0 ? QString() : amountText(init);
            const int edgePercent = d.pick(std::array<int, 4>{1, 4, 12, 40});
            const int side = d.below(3) - 1;
            const QString how = build(d, a, walk(d, n, init, edgePercent, side))
                                + QStringLiteral(", %1% of the rows at an end").arg(edgePercent);
            // The balances were just counted (by the account's CalcSolde).
            bool counted = true;
            QString history = how;

            for (int step = 0; step < 10; ++step) {
                // The list's state for this step.
                const int order = d.below(100);
                if (order < 20) {
                    if (a.TriListOperation != 1)
                        a.headerPressed(1, true);
                    else
                        a.CalcSolde();
                    counted = true;
                    history += QStringLiteral(", by date oldest first");
                } else if (order < 35) {
                    if (a.TriListOperation != -1)
                        a.headerPressed(1, false);
                    else
                        a.CalcSolde();
                    counted = true;
                    history += QStringLiteral(", by date newest first");
                } else if (order < 50) {
                    const int column = d.pick(std::array<int, 7>{0, 2, 3, 4, 5, 6, 7});
                    const bool ascending = d.chance(50);
                    a.headerPressed(column, ascending);
                    history += QStringLiteral(", by column %1 %2").arg(column).arg(ascending ? "up" : "down");
                } else if (order < 75 && a.count() > 0) {
                    // Stale balances: a cell or the initial balance set
                    // without the balances counted, as a door that asked
                    // would set it (now and then whatever the answer).
                    const Model m = modelOf(a, a.FieldSoldeInit);
                    QVERIFY2(m.problem.isEmpty(), qPrintable(m.problem));
                    Model edited = m;
                    const size_t position = size_t(d.below(a.count()));
                    Line &line = edited.lines[position];
                    const int r = line.row;
                    const int what = d.below(4);
                    if (what == 0) {
                        const Wide delta =
                            d.chance(50) ? Wide(d.sign() * smallAmount(d)) : edgeBalance(d) - m.before(position);
                        const auto [debit, credit] =
                            split(d, qint64(std::clamp(delta, Wide(-2 * kMax), Wide(2 * kMax))));
                        line.debit = debit;
                        line.credit = credit;
                        countBalances(edited);
                        if (edited.within || d.chance(10)) {
                            a.setCell(r, 5, cellAmount(debit));
                            a.setCell(r, 6, cellAmount(credit));
                            history += QStringLiteral(", row %1 set to debit \"%2\" credit \"%3\"")
                                           .arg(r)
                                           .arg(cellAmount(debit), cellAmount(credit));
                        }
                    } else if (what == 1) {
                        const QString initial = *newInitial(d, m);
                        edited.init = readAmount(initial).value_or(0);
                        countBalances(edited);
                        if (edited.within || d.chance(10)) {
                            a.FieldSoldeInit = initial;
                            history += QStringLiteral(", initial set to %1").arg(initial);
                        }
                    } else {
                        // A mark: the running balances stay current, the
                        // bank balance does not.
                        const QString mark = d.chance(50) ? QStringLiteral("x") : QStringLiteral(" ");
                        line.pointed = pointed(mark);
                        countBalances(edited);
                        if (edited.within || d.chance(10)) {
                            a.setCell(r, 0, mark);
                            history += QStringLiteral(", row %1 marked \"%2\"").arg(r).arg(mark);
                        }
                    }
                    counted = false;
                }
                const bool fast = counted && (a.TriListOperation == 1 || a.TriListOperation == -1);

                const Model before = modelOf(a, a.FieldSoldeInit);
                QVERIFY2(before.problem.isEmpty(), qPrintable(before.problem));
                auto where = [&](int item) {
                    return QStringLiteral("seed %1 (rows up to %2), step %3, case %4 (%5)\n%6")
                        .arg(accountSeed)
                        .arg(largest)
                        .arg(step)
                        .arg(item)
                        .arg(history)
                        .arg(accountText(a));
                };
                if (a.balancesInRange() != before.within)
                    QFAIL(qPrintable(QStringLiteral("balancesInRange says %1, counted %2: %3")
                                         .arg(verdict(!before.within), verdict(before.within), where(-1))));

                Change last;
                bool lastWithin = true;
                for (int item = 0; item < 12; ++item) {
                    const Change c = randomChange(d, before);
                    const Model after = modelAfter(a, c, before);
                    QVERIFY2(after.problem.isEmpty(), qPrintable(after.problem + QStringLiteral(": ") + changeText(c)));
                    const bool expected = before.within && !after.within;
                    const bool actual = a.changeLeavesRange(c.asked());
                    if (actual != expected) {
                        const QString message =
                            QStringLiteral("changeLeavesRange says %1, counted %2 (balances %3 before, %4 after)\n"
                                           "change: %5\n%6")
                                .arg(actual ? QStringLiteral("refused") : QStringLiteral("taken"),
                                     expected ? QStringLiteral("refused") : QStringLiteral("taken"),
                                     verdict(before.within), verdict(after.within), changeText(c), where(item));
                        QFAIL(qPrintable(message));
                    }
                    Tally &t = tally[fast ? 0 : 1];
                    Tally &kind = byKind[c.kind];
                    for (Tally *each : {&t, &kind}) {
                        each->refused += expected;
                        each->taken += before.within && !expected;
                        each->beyondBefore += !before.within;
                    }
                    last = c;
                    lastWithin = after.within;
                }

                // The account changes, as a door that asked would change it
                // (now and then whatever the answer), and its balances are
                // counted again or left stale.
                if (d.chance(70) && (lastWithin || d.chance(8))) {
                    apply(a, last);
                    history += QStringLiteral(", ") + changeText(last);
                    counted = false;
                    if (d.chance(50)) {
                        a.CalcSolde();
                        counted = a.TriListOperation == 1 || a.TriListOperation == -1;
                        history += QStringLiteral(", counted");
                    }
                }
            }
        }
        // Both verdicts came up in both states, and for every kind of change
        // that can be refused.
        for (const Tally &t : tally) {
            QVERIFY2(t.refused >= 10 && t.taken >= 10,
                     qPrintable(QStringLiteral("%1 refused, %2 taken").arg(t.refused).arg(t.taken)));
        }
        for (const auto &[kind, t] : byKind) {
            if (kind == QLatin1String("nothing"))
                QCOMPARE(t.refused, 0);
            else
                QVERIFY2(t.refused > 0 && t.taken > 0,
                         qPrintable(QStringLiteral("%1: %2 refused, %3 taken").arg(kind).arg(t.refused).arg(t.taken)));
        }
    }

private:
    // The accounts of the last hand-made rows, one in each state of the list.
    struct Built {
        std::unique_ptr<Account> account;
        std::vector<quint64> ids;   // by position in date order
        QString name;
    };
    QString m_builtKey;
    std::vector<Built> m_built;
};

QTEST_GUILESS_MAIN(tst_RangeVerdicts)
#include "tst_rangeverdicts.moc"
