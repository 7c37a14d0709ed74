/*
 * Builds the rows of the statistics detail and serves them to views as a flat table. `fill` scans
 * an account's rows, either a 1-based range or the whole ledger filtered by two date numbers. It
 * keeps the rows whose type, description or category cell matches the label, converts their debit
 * and credit texts to cents, appends a separator row and a Total row, and then runs `CalCumul`.
 * `sortByColumn` reorders the rows through an index permutation and remaps persistent indexes, but
 * it does not recompute the accumulation. The fill colours come from the amounts through
 * `lineFill`, with opposite row parity on screen and on paper.
 */
#include "statdetail/core/detailrows.h"

#include "document/account.h"
#include "document/amountcodec.h"
#include "foundations/mdialogs.h"
#include "foundations/routines.h"
#include "stats/core/statscompute.h"
#include "transfer/tableprint.h"

#include <QBrush>

#include <algorithm>
#include <numeric>

namespace statdetail {

namespace {

// Static storage, so that `cell` can return a reference that stays valid for out-of-range
// requests.
const QString kEmpty;

// A whole number from a decimal text of the saved period ("7", "07", "2024").
std::optional<int> periodNumber(const QString &text)
{
    // Trimming lets " 7" parse; an empty or non-numeric text makes `toInt` fail, which gives
    // nullopt.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Checks the year, the month and the day against that month's length from `routines::nbjoursMois`;
// day 7, month 3, year 2024 gives 20240307, so numeric order is calendar order.
std::optional<qint64> periodDate(const QString &day, const QString &month, const QString &year)
{
    const auto d = periodNumber(day), m = periodNumber(month), y = periodNumber(year);
    if (!d || !m || !y || *y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1
        || *d > routines::nbjoursMois(*m, *y))
        return std::nullopt;
    return qint64(*y) * 10000 + qint64(*m) * 100 + qint64(*d);
}

} // namespace

std::optional<std::pair<qint64, qint64>> periodDates(const stats::PeriodTexts &period)
{
    const auto from = periodDate(period.startDay, period.startMonth, period.startYear);
    const auto to = periodDate(period.endDay, period.endMonth, period.endYear);
    // A reversed period (from 20240310 to 20240301) gives nullopt; it is not swapped.
    if (!from || !to || *from > *to)
        return std::nullopt;
    return std::make_pair(*from, *to);
}

std::optional<std::pair<qint64, qint64>> savedStatisticsPeriod()
{
    return periodDates(stats::PeriodTexts::fromSettings());
}

bool isChequeNumber(QStringView type)
{
    // The statistics' own rule, so that a detail and its line agree.
    return stats::isNumberText(type.toString());
}

QString chequeLineName()
{
    // Capped by both the setting and the list size, so `at()` stays inside the list.
    const qint64 n = std::min<qint64>(routines::nbNature, routines::ListeNature.size());
    if (n <= 0)
        return QString();
    const QString cheque = routines::nature00();
    qint64 line = 0;
    // Keeps the last match; with no match `line` stays 0, which gives the first type.
    for (qint64 i = 0; i < n; ++i)
        if (routines::ListeNature.at(i).compare(cheque, Qt::CaseInsensitive) == 0)
            line = i;
    return routines::ListeNature.at(line);
}

QColor tinted(const QColor &colour, const QColor &evenRows)
{
    return tableprint::blend(colour, evenRows);
}

QColor lineFill(qint64 debitCents, qint64 creditCents, bool even)
{
    // Only whether each amount is non-zero matters, not its sign or size.
    return tableprint::rowFill(debitCents != 0, creditCents != 0, even);
}

// ---------------------------------------------------------------------------

DetailRows::DetailRows(QObject *parent) : QAbstractTableModel(parent) {}

DetailRows::~DetailRows() = default;

int DetailRows::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no children, which keeps the model flat.
    return parent.isValid() ? 0 : count();
}

int DetailRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant DetailRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || index.column() >= kColumns)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Debit, credit and cumul, the columns from `ColDebit` on, are right-aligned.
        return int((index.column() >= ColDebit ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return QBrush(windowFill(index.row()));
    default:
        return QVariant();
    }
}

QVariant DetailRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return QVariant();
    // A heading text with fewer TAB fields than columns gives empty headings through `value()`.
    return mDialogs::efenteteDetailStat().split(QLatin1Char('\t')).value(section);
}

void DetailRows::clear()
{
    beginResetModel();
    m_rows.clear();
    // The totals are reset with the rows, so a later Total row never carries old sums.
    m_totalDebit = m_totalCredit = 0;
    endResetModel();
}

void DetailRows::fill(const Account &account, const DetailQuery &query)
{
    beginResetModel();
    m_rows.clear();
    m_totalDebit = m_totalCredit = 0;

    const document::AmountCodec codec;
    // Account column 2 for type, 3 for description, and 4 for category or any other kind value.
    const int matchColumn = query.kind == KindType ? 2 : (query.kind == KindDescription ? 3 : 4);
    const QString chequeLine = query.kind == KindType ? chequeLineName() : QString();
    const bool takesCheques =
        !chequeLine.isEmpty() && query.label.compare(chequeLine, Qt::CaseInsensitive) == 0;

    const qint64 n = account.count();
    // An `end` of -1 means no iteration when `first > last`, in either mode.
    qint64 begin = 0, end = -1;   // 0-based rows, inclusive
    // Both dates are needed; with only one set, the row range is used and no date filter applies.
    const bool byDates = query.fromDate && query.toDate;
    if (query.first <= query.last) {
        if (byDates) {
            begin = 0;
            end = n - 1;
        } else {
            // Clamps to the account: first 0, last 50 and n 20 give rows 0..19; a `first` beyond n
            // leaves begin > end.
            begin = std::max<qint64>(query.first, 1) - 1;
            end = std::min<qint64>(query.last, n) - 1;
        }
    }

    for (qint64 r = begin; r <= end; ++r) {
        const int row = int(r);
        const QString &key = account.cell(row, matchColumn);
        // A numbered cheque bypasses label matching: it is kept only on the cheque line and is
        // skipped on every other type line, even one whose label equals its number.
        if (query.kind == KindType && isChequeNumber(key)) {
            // A numbered cheque counts on the cheque's line only.
            if (!takesCheques)
                continue;
        } else if (key.compare(query.label, Qt::CaseInsensitive) != 0) {
            continue;
        }
        const QString &date = account.cell(row, 1);
        const qint64 dateNum = document::dateNum(date);
        // Both bounds are inclusive.
        if (byDates && (dateNum < *query.fromDate || dateNum > *query.toDate))
            continue;
        Row out;
        // Account columns 0 to 3 fill mark, date, type and description; account columns 5 and 6
        // fill debit and credit. The category cell is not shown, and the cumul cell waits for
        // `CalCumul`.
        for (int c = 0; c < 4; ++c)
            out.cells[size_t(c)] = account.cell(row, c);
        out.cells[ColDebit] = account.cell(row, 5);
        out.cells[ColCredit] = account.cell(row, 6);
        out.debit = codec.utilCents(out.cells[ColDebit]);
        out.credit = codec.utilCents(out.cells[ColCredit]);
        out.date = dateNum;
        out.source = account.idAt(row);
        // The totals sum only the operation rows, never the summary rows.
        m_totalDebit += out.debit;
        m_totalCredit += out.credit;
        m_rows.push_back(std::move(out));
    }

    // Appended even when no operation matched, so the model then has exactly two rows; the bullet
    // in its date cell is what `isSummaryRow` and `order` test.
    Row separator;
    separator.summary = true;
    separator.cells[ColMark] = QStringLiteral(" ");
    separator.cells[ColDate] = kSeparatorDate;
    separator.cells[ColDebit] = kSeparatorAmount;
    separator.cells[ColCredit] = kSeparatorAmount;
    m_rows.push_back(std::move(separator));

    // The date text "• " sorts after the separator's "•", and the Total row carries the sums as
    // cents, so amount sorting places it by the totals.
    Row total;
    total.summary = true;
    total.cells[ColMark] = QStringLiteral(" ");
    total.cells[ColDate] = kTotalDate;
    total.cells[ColDescription] = QStringLiteral("Total");
    total.cells[ColDebit] = codec.centsToUtil(m_totalDebit);
    total.cells[ColCredit] = codec.centsToUtil(m_totalCredit);
    total.debit = m_totalDebit;
    total.credit = m_totalCredit;
    m_rows.push_back(std::move(total));

    // The reset ends before `CalCumul`, so its `dataChanged` refers to rows the view already
    // knows.
    endResetModel();
    CalCumul();
}

const QString &DetailRows::cell(int row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= kColumns)
        return kEmpty;
    return m_rows[size_t(row)].cells[size_t(column)];
}

bool DetailRows::isSummaryRow(int row) const
{
    const QString &date = cell(row, ColDate);
    // Decided by the date cell's first character, not by the `summary` flag, matching the test in
    // `order`.
    return !date.isEmpty() && date.at(0) == QChar(0x2022);
}

qint64 DetailRows::debitCents(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].debit : 0;
}

qint64 DetailRows::creditCents(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].credit : 0;
}

qint64 DetailRows::cumulCents(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].cumul : 0;
}

quint64 DetailRows::sourceId(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].source : 0;
}

void DetailRows::CalCumul()
{
    if (m_rows.empty())
        return;
    const document::AmountCodec codec;
    qint64 running = 0;
    for (int r = 0; r < count(); ++r) {
        Row &row = m_rows[size_t(r)];
        if (isSummaryRow(r))
            continue;
        // Credit minus debit: a debit of 1000 followed by a credit of 250 gives -1000, then -750;
        // summary rows keep cumul 0 and an empty cell.
        running = running - row.debit + row.credit;
        row.cumul = running;
        row.cells[ColCumul] = codec.centsToUtil(running);
    }
    // Signals the whole cumul column, from the first row to the last.
    emit dataChanged(index(0, ColCumul), index(count() - 1, ColCumul), {Qt::DisplayRole});
}

int DetailRows::order(const Row &a, const Row &b, int column) const
{
    auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case ColDate: {
        const bool sa = a.cells[ColDate].startsWith(QChar(0x2022));
        const bool sb = b.cells[ColDate].startsWith(QChar(0x2022));
        // Both rows are summary rows, so their date texts decide, which puts the separator before
        // the Total row.
        if (sa && sb) {
            const int c = a.cells[ColDate].compare(b.cells[ColDate], Qt::CaseInsensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        // Summary rows come after the operations when ascending.
        if (sa != sb)
            return sa ? 1 : -1;
        return three(a.date, b.date);
    }
    case ColDebit:
        return three(a.debit, b.debit);
    case ColCredit:
        return three(a.credit, b.credit);
    case ColCumul:
        // Summary rows compare as 0 in the cumul column.
        return three(a.summary ? 0 : a.cumul, b.summary ? 0 : b.cumul);
    default: {
        const int c = a.cells[size_t(column)].compare(b.cells[size_t(column)], Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
}

int DetailRows::compareRows(int row1, int row2, int column) const
{
    if (row1 < 0 || row2 < 0 || row1 >= count() || row2 >= count())
        return 0;
    if (column != ColDate && column != ColDebit && column != ColCredit && column != ColCumul)
        return 0;
    // Never 0 for a date or amount column: equal keys give -1.
    return order(m_rows[size_t(row1)], m_rows[size_t(row2)], column) > 0 ? 1 : -1;
}

void DetailRows::sortByColumn(int column, bool ascending)
{
    if (column < 0 || column >= kColumns || m_rows.empty())
        return;
    const size_t n = m_rows.size();
    // The sort works on a permutation of indexes, so each row is moved only once afterwards.
    std::vector<int> perm(n);
    std::iota(perm.begin(), perm.end(), 0);
    if (column == ColMark || column == ColType || column == ColDescription) {
        // Text columns: keys folded once, then a plain comparison.
        std::vector<QString> keys(n);
        // Folded once per row, rather than in every comparison.
        for (size_t i = 0; i < n; ++i)
            keys[i] = m_rows[i].cells[size_t(column)].toCaseFolded();
        if (ascending)
            std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        else
            std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return keys[size_t(b)] < keys[size_t(a)]; });
    } else if (ascending) {
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            return order(m_rows[size_t(a)], m_rows[size_t(b)], column) < 0;
        });
    } else {
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            return order(m_rows[size_t(b)], m_rows[size_t(a)], column) < 0;
        });
    }

    // An identity permutation emits no layout signals at all.
    bool unchanged = true;
    for (size_t i = 0; i < n && unchanged; ++i)
        unchanged = perm[i] == int(i);
    if (unchanged)
        return;

    // Must come before `m_rows` changes, so views can save their persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> sorted;
    sorted.reserve(n);
    std::vector<int> newRowOf(n);
    for (size_t i = 0; i < n; ++i) {
        sorted.push_back(std::move(m_rows[size_t(perm[i])]));
        // Maps each old row to its new position, for remapping the persistent indexes below.
        newRowOf[size_t(perm[i])] = int(i);
    }
    m_rows.swap(sorted);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &i : from)
        to << (i.isValid() && i.row() < int(n) ? index(newRowOf[size_t(i.row())], i.column()) : QModelIndex());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QColor DetailRows::windowFill(int row) const
{
    // Rows 0, 2, 4 and so on are tinted.
    return lineFill(debitCents(row), creditCents(row), row % 2 == 0);
}

QColor DetailRows::printFill(int row) const
{
    if (routines::gNoPrintColor)
        return QColor(255, 255, 255);
    // Rows 1, 3 and so on are tinted, which matches `printTableRows`, whose 1-based r equals row +
    // 1.
    return lineFill(debitCents(row), creditCents(row), (row + 1) % 2 == 0);
}

} // namespace statdetail
