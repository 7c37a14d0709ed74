/*
 * Holds the monthly automatic operations as a flat Qt table model whose rows are kept in ascending
 * day order. Each row is owned through a unique_ptr and carries its cells plus an id taken from
 * m_nextId, so a row can be followed across inserts and moves. CalIndex bisects the list to give a
 * 1-based place for a day, and Classement/insertRow insert there. RemplaceOperation rewrites a row
 * and moves it only when its day no longer fits, while sortByDay reorders everything and remaps
 * persistent indexes. Totals are summed in integer cents and turned back into text.
 */
#include "automonthly/core/monthlylist.h"

#include "foundations/oligne.h"
#include "foundations/routines.h"

#include <algorithm>
#include <cmath>

MonthlyAutoList::MonthlyAutoList(QObject *parent) : QAbstractTableModel(parent) {}

int MonthlyAutoList::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has children, so the model stays a flat table.
    return parent.isValid() ? 0 : count();
}

int MonthlyAutoList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant MonthlyAutoList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || index.column() >= kColumns)
        return {};
    // Display, edit and accessibility roles all answer the same cell text, and IdRole answers the
    // row's id.
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return m_rows[size_t(index.row())]->cells[size_t(index.column())];
    if (role == IdRole)
        return m_rows[size_t(index.row())]->id;
    return {};
}

QVariant MonthlyAutoList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section >= 0 && section < m_headings.size() ? m_headings.at(section) : QString();
}

void MonthlyAutoList::setHeadingLine(const QString &line)
{
    // Headings come from one tab-separated line; a section past the split headings shows an empty
    // string.
    m_headings = line.split(QLatin1Char('\t'));
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

QString MonthlyAutoList::cell(int row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= kColumns)
        return QString();
    return m_rows[size_t(row)]->cells[size_t(column)];
}

QStringList MonthlyAutoList::rowCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < kColumns; ++c)
        cells << cell(row, c);
    return cells;
}

quint64 MonthlyAutoList::idAt(int row) const
{
    // An out-of-range row yields id 0, which rowOfId answers with -1.
    return row >= 0 && row < count() ? m_rows[size_t(row)]->id : 0;
}

int MonthlyAutoList::rowOfId(quint64 id) const
{
    if (id == 0)
        return -1;
    for (int r = 0; r < count(); ++r)
        if (m_rows[size_t(r)]->id == id)
            return r;
    return -1;
}

// Replaces all rows at once: a cell 0 of " " survives only for an empty input row, and cells past
// the seventh are ignored. Each row gets a fresh id.
void MonthlyAutoList::load(const QList<QStringList> &rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(size_t(rows.size()));
    for (const QStringList &cells : rows) {
        auto row = std::make_unique<Row>();
        row->cells[0] = QStringLiteral(" ");
        for (int c = 0; c < 7 && c < cells.size(); ++c)
            row->cells[size_t(c)] = cells.at(c);
        row->id = m_nextId++;
        m_rows.push_back(std::move(row));
    }
    endResetModel();
}

bool MonthlyAutoList::holds(const QList<QStringList> &rows) const
{
    // Ids are ignored: only the count and the first seven cells are compared, with a missing input
    // cell taken as empty.
    if (rows.size() != count())
        return false;
    for (int r = 0; r < count(); ++r) {
        const QStringList &cells = rows.at(r);
        for (int c = 0; c < 7; ++c) {
            const QString other = c < cells.size() ? cells.at(c) : QString();
            if (m_rows[size_t(r)]->cells[size_t(c)] != other)
                return false;
        }
    }
    return true;
}

QList<QStringList> MonthlyAutoList::ledgerRows() const
{
    QList<QStringList> rows;
    rows.reserve(count());
    for (const std::unique_ptr<Row> &row : m_rows) {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << row->cells[size_t(c)];
        // An empty eighth cell is appended to every row handed back.
        cells << QString();
        rows << cells;
    }
    return rows;
}

qint64 MonthlyAutoList::dayValue(const QString &day)
{
    // The day is truncated, so "12.7" ranks as 12. A non-finite value counts as 0, and the clamp
    // keeps the conversion to qint64 defined.
    const double v = std::trunc(routines::Util2Dble(day));
    if (!std::isfinite(v))
        return 0;
    return qint64(std::clamp(v, -9.0e15, 9.0e15));
}

// Returns a 1-based insertion place. With days 3, 10, 20, a key of 15 probes 10 (low becomes 3),
// then 20 (high becomes 2); the loop stops and returns 3, placing the row between them. A key of
// 10 hits probe 2 and returns 2, before the existing 10. A key of 25 returns 4 and is appended. An
// empty list always gives 1.
qint64 MonthlyAutoList::CalIndex(const QString &day) const
{
    const qint64 n = count();
    if (n == 0)
        return 1;
    const qint64 key = dayValue(day);
    qint64 low = 1, high = n;
    qint64 probeDay = 0, probe = 0;
    for (;;) {
        if (key == probeDay || high < low)
            return key <= probeDay ? probe : probe + 1;
        probe = (low + high) / 2;
        // Probes are 1-based positions, while m_rows is 0-based.
        probeDay = dayValue(m_rows[size_t(probe - 1)]->cells[1]);
        if (key < probeDay)
            high = probe - 1;
        else
            low = probe + 1;
    }
}

void MonthlyAutoList::fill(Row &row, const oLigne &record)
{
    row.cells[0] = record.pointage;
    row.cells[1] = record.jour;
    row.cells[2] = record.nature;
    row.cells[3] = record.description;
    row.cells[4] = record.code;
    row.cells[5] = record.debit;
    row.cells[6] = record.credit;
}

int MonthlyAutoList::insertRow(qint64 position, std::unique_ptr<Row> row)
{
    // A position that names no row (a day of 0 on a non-empty list) is
    // taken as the first place rather than written outside the list.
    const int at = int(std::clamp<qint64>(position, 1, count() + 1) - 1);
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(m_rows.begin() + at, std::move(row));
    endInsertRows();
    return at;
}

int MonthlyAutoList::Classement(qint64 position, const oLigne &record)
{
    auto row = std::make_unique<Row>();
    fill(*row, record);
    row->id = m_nextId++;
    return insertRow(position, std::move(row));
}

int MonthlyAutoList::EcritOperation(oLigne &record)
{
    // The day text goes through formatagedate before ranking, so the stored text is the one that
    // was ranked.
    record.jour = routines::formatagedate(record.jour, 2);
    return Classement(CalIndex(record.jour), record);
}

// Equal neighbouring days count as fitting on either side, so a row only moves when it is strictly
// out of order.
bool MonthlyAutoList::fitsAt(int row) const
{
    const qint64 day = dayValue(m_rows[size_t(row)]->cells[1]);
    if (row > 0 && dayValue(m_rows[size_t(row - 1)]->cells[1]) > day)
        return false;
    if (row + 1 < count() && dayValue(m_rows[size_t(row + 1)]->cells[1]) < day)
        return false;
    return true;
}

// Returns the row's final index, or -1 for a row outside the list.
int MonthlyAutoList::RemplaceOperation(int row, oLigne &record)
{
    if (row < 0 || row >= count())
        return -1;
    record.jour = routines::formatagedate(record.jour, 2);
    fill(*m_rows[size_t(row)], record);
    if (fitsAt(row)) {
        emit dataChanged(index(row, 0), index(row, kColumns - 1));
        return row;
    }
    // Out of its day's place: taken out and put back where its day goes.
    beginRemoveRows(QModelIndex(), row, row);
    // The same Row object, with its id, is moved, so views following the id find it at its new
    // place.
    std::unique_ptr<Row> moved = std::move(m_rows[size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    const qint64 position = CalIndex(moved->cells[1]);
    return insertRow(position, std::move(moved));
}

bool MonthlyAutoList::removeAt(int row)
{
    if (row < 0 || row >= count())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

bool MonthlyAutoList::sortByDay()
{
    QList<qint64> days;
    days.reserve(count());
    for (const std::unique_ptr<Row> &row : m_rows)
        days << dayValue(row->cells[1]);
    // An already non-decreasing list emits no layout signals and returns false.
    if (std::is_sorted(days.begin(), days.end()))
        return false;
    emit layoutAboutToBeChanged();
    QList<int> order(count());
    for (int i = 0; i < count(); ++i)
        order[i] = i;
    // stable_sort keeps rows with equal days in their current order.
    std::stable_sort(order.begin(), order.end(), [&days](int a, int b) { return days[a] < days[b]; });
    const QModelIndexList before = persistentIndexList();
    QList<int> newRowOf(count());
    std::vector<std::unique_ptr<Row>> sorted;
    sorted.reserve(m_rows.size());
    for (int i = 0; i < order.size(); ++i) {
        newRowOf[order[i]] = i;
        sorted.push_back(std::move(m_rows[size_t(order[i])]));
    }
    m_rows = std::move(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after << index(newRowOf.value(i.row(), i.row()), i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
    return true;
}

qint64 MonthlyAutoList::cents(const QString &amount)
{
    // Amounts are rounded to whole cents, so 12.5 becomes 1250. A non-finite value counts as 0,
    // and the clamp keeps the cast defined.
    const double v = std::round(routines::Util2Dble(amount) * 100.0);
    if (!std::isfinite(v))
        return 0;
    return qint64(std::clamp(v, -9.0e17, 9.0e17));
}

QString MonthlyAutoList::centsText(qint64 cents)
{
    // A zero total is shown as empty text rather than as a zero amount.
    return cents == 0 ? QString() : routines::Dble2Util(double(cents) / 100.0);
}

qint64 MonthlyAutoList::debitCents() const
{
    qint64 sum = 0;
    // Summing integer cents avoids accumulating floating-point error across rows.
    for (const std::unique_ptr<Row> &row : m_rows)
        sum += cents(row->cells[5]);
    return sum;
}

qint64 MonthlyAutoList::creditCents() const
{
    qint64 sum = 0;
    for (const std::unique_ptr<Row> &row : m_rows)
        sum += cents(row->cells[6]);
    return sum;
}

QString MonthlyAutoList::debitTotal() const { return centsText(debitCents()); }
QString MonthlyAutoList::creditTotal() const { return centsText(creditCents()); }
