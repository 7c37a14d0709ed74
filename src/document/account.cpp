#include "document/account.h"
#include "document/columns.h"

#include "document/amountcodec.h"
#include "foundations/memoryuse.h"
#include "foundations/mfenetre1.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

#include <QIODevice>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <unordered_map>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

using namespace document;   // the column names

using document::AmountCodec;
using document::dateNum;
using document::leadingInt;
using document::leadingNumber;

namespace {
const QString kEmpty;

bool isPointed(const QString &mark) { return Account::isPointedMark(mark); }

// The hash of a text for the standard tables the commands use: an
// insertion into a QHash of Qt 6.4 allocates in noexcept code and ends the
// program when its memory runs short, where a standard table throws
// std::bad_alloc before it changes.
struct TextHash {
    size_t operator()(const QString &text) const noexcept { return size_t(qHash(text)); }
};

// Rows order by date, then by rank within the day. A key holds both as the
// date number x scale + rank, where the scale, a power of ten, is above
// every rank of the rows keyed together: 10000 unless a day of them holds
// ranks past 9999.
constexpr qint64 kRankScale = 10000;

// A row's rank as it orders its day: the cell's leading number, within 0 to
// kMaxRank (the reader takes no other, and insertion writes no other).
qint64 rankOf(const OperationRow &r) { return std::clamp<qint64>(leadingInt(r.cells[kRank]), 0, kMaxRank); }

// A date number kept within what a key of any scale holds (99999999 is year
// 9999, month 99, day 99).
qint64 keyDay(qint64 dateNumber) { return std::clamp<qint64>(dateNumber, -99999999, 99999999); }

// The smallest scale above `rank`.
qint64 rankScaleAbove(qint64 rank)
{
    qint64 scale = kRankScale;
    while (scale <= rank)
        scale *= 10;
    return scale;
}

qint64 dateKey(const OperationRow &r, qint64 scale) { return keyDay(dateNum(r.cells[kDate])) * scale + rankOf(r); }

// Numbers the ranks of the day of rows[at] again from 1 in list order, in
// the direction the ranks grow (down the list, or up it when the newest come
// first); gives the first and last index of the day.
template <typename Keep>
std::pair<size_t, size_t> numberDayAgain(std::vector<OperationRow *> &rows, size_t at, bool down, const Keep &keep)
{
    const QString &date = rows[at]->cells[kDate];
    size_t first = at, last = at;
    while (first > 0 && rows[first - 1]->cells[kDate] == date)
        --first;
    while (last + 1 < rows.size() && rows[last + 1]->cells[kDate] == date)
        ++last;
    for (size_t k = 0; k <= last - first; ++k) {
        OperationRow &row = *rows[down ? last - k : first + k];
        keep(row, kRank);
        row.cells[kRank] = routines::digitsText(k + 1);
    }
    return {first, last};
}

// The digits a key of that scale is written with: 8 for the date, and the
// rank's (12 for the usual scale).
int keyWidth(qint64 scale)
{
    int width = 8;
    for (; scale > 1; scale /= 10)
        ++width;
    return width;
}
} // namespace

namespace document {
int compareDateAndRank(const OperationRow &a, const OperationRow &b)
{
    const qint64 da = keyDay(dateNum(a.cells[kDate])), db = keyDay(dateNum(b.cells[kDate]));
    if (da != db)
        return da < db ? -1 : 1;
    const qint64 ra = rankOf(a), rb = rankOf(b);
    return ra == rb ? 0 : (ra < rb ? -1 : 1);
}
} // namespace document

Account::Account(QObject *parent) : QAbstractTableModel(parent)
{
    ListeBudget = QStringList(6);
}

// ---------------------------------------------------------------------------
// model

int Account::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }
int Account::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant Account::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count() || index.column() < 0
        || index.column() >= kColumns)
        return {};
    const OperationRow &r = *m_rows[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // A text still to be made needs memory: without it the cell shows
        // nothing this time, and the view's paint goes on.
        try {
            return cellText(r, index.column());
        } catch (const std::bad_alloc &) {
            return {};
        }
    }
    const int column = index.column();
    switch (role) {
    case IdRole:
        return r.id;
    case Qt::BackgroundRole:
        return cellBackground(index.row(), column);
    case Qt::ForegroundRole:
        if (column != kBalance && isPointedThisSession(r.cells[kMark]))
            return routines::gColorPointage;
        return {};
    case PointedRole:
        return isPointedMark(r.cells[kMark]);
    case DebitCentsRole:
        return amountCents(r, kDebit);
    case CreditCentsRole:
        return amountCents(r, kCredit);
    case BalanceCentsRole:
        return amountCents(r, kBalance);
    case TodayMarkRole:
        return routines::gRepereDateJour && column == kMark && index.row() == NumLigneAjourdhui;
    default:
        return {};
    }
}

bool Account::isPointedMark(const QString &mark)
{
    return mark.size() == 1 && (mark.at(0) == QLatin1Char('x') || mark.at(0) == QLatin1Char('X'));
}

bool Account::isPointedThisSession(const QString &mark) { return mark == QLatin1String("x"); }

QColor Account::darken(const QColor &c, const QColor &p)
{
    return QColor(std::max(0, c.red() - (255 - p.red())), std::max(0, c.green() - (255 - p.green())),
                  std::max(0, c.blue() - (255 - p.blue())));
}

QColor Account::cellBackground(int row, int column) const
{
    if (row < 0 || row >= count())
        return QColor();
    const OperationRow &r = *m_rows[size_t(row)];
    if (column == kBalance)
        return amountCents(r, kBalance) < 0 ? routines::gColorSoldeNegatif : routines::gColorSoldePositif;
    const qint64 d = amountCents(r, kDebit);
    const qint64 k = amountCents(r, kCredit);
    QColor colour(255, 255, 255);
    if (d != 0 && k == 0)
        colour = darken(colour, routines::gColorDebit);
    if (d == 0 && k != 0)
        colour = darken(colour, routines::gColorCredit);
    if (row % 2 == 0)
        colour = darken(colour, routines::gColorPaires);
    if (isPointedMark(r.cells[kMark]))
        colour = darken(colour, routines::gColorPointees);
    return colour;
}

QVariant Account::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const QStringList titles = mFenetre1::efentete().split(QLatin1Char('\t'));
        if (section >= 0 && section < titles.size())
            return titles.at(section);
        return QString();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool Account::removeRows(int row, int n, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || n <= 0 || row + n > count())
        return false;
    roomToRetire(size_t(n));
    beginRemoveRows(QModelIndex(), row, row + n - 1);
    noteRowsRemoved(row, n);
    for (int i = row; i < row + n; ++i)
        retireRow(m_rows[size_t(i)]);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + n);
    endRemoveRows();
    return true;
}

// ---------------------------------------------------------------------------
// rows

const QString &Account::cell(int row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= kColumns)
        return kEmpty;
    return cellText(*m_rows[size_t(row)], column);
}

qint64 Account::cellCents(int row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= kColumns)
        return 0;
    return amountCents(*m_rows[size_t(row)], column);
}

const QString &Account::cellText(const OperationRow &row, int column) const
{
    if ((column == kDebit && row.debitLazy) || (column == kCredit && row.creditLazy))
        settleAmountTexts(row);
    if (column == kBalance && row.soldeLazy) {
        // Rows are owned by the pool as non-const objects.
        auto &r = const_cast<OperationRow &>(row);
        r.cells[kBalance] = m_soldeCodec ? m_soldeCodec->centsToSolde(r.soldeCents) : codec().centsToSolde(r.soldeCents);
        r.soldeLazy = false;
    }
    return row.cells[size_t(column)];
}

void Account::settleAmountTexts(const OperationRow &row) const
{
    // Rows are owned by the pool as non-const objects.
    auto &r = const_cast<OperationRow &>(row);
    const AmountCodec &forms = m_amountTextCodec ? *m_amountTextCodec : codec();
    if (r.debitLazy) {
        r.cells[kDebit] = forms.centsToUtil(r.debitCents);
        r.debitLazy = false;
    }
    if (r.creditLazy) {
        r.cells[kCredit] = forms.centsToUtil(r.creditCents);
        r.creditLazy = false;
    }
}

qint64 Account::amountCents(const OperationRow &row, int column) const
{
    if (column == kBalance && row.soldeKnown)
        return row.soldeCents;
    if ((column == kDebit || column == kCredit) && !row.amountsKnown) {
        auto &r = const_cast<OperationRow &>(row);
        r.debitCents = codec().utilCents(r.cells[kDebit]);
        r.creditCents = codec().utilCents(r.cells[kCredit]);
        r.amountsKnown = true;
    }
    if (column == kDebit)
        return row.debitCents;
    if (column == kCredit)
        return row.creditCents;
    return codec().utilCents(cellText(row, column));
}

void Account::setRowCell(OperationRow &row, int column, const QString &text)
{
    if (column == kDebit || column == kCredit || column == kBalance)
        noteAllBalancesStale();
    writeRowCell(row, column, text);
}

void Account::setRowCellAt(int r, int column, const QString &text)
{
    if (column == kDebit || column == kCredit || column == kBalance)
        noteRowChanged(r);
    writeRowCell(*m_rows[size_t(r)], column, text);
}

void Account::writeRowCell(OperationRow &row, int column, const QString &text)
{
    keepAsItWas(row, column);
    // The amounts are read from the texts again once one of them changes:
    // both texts are made first (nothing has changed yet if that fails).
    if (column == kDebit || column == kCredit)
        settleAmountTexts(row);
    if (column == kMark || column == kDebit || column == kCredit)
        noteRowOut(&row, true);
    row.cells[size_t(column)] = text;
    if (column == kDebit || column == kCredit)
        row.amountsKnown = false;
    if (column == kBalance)
        row.soldeLazy = row.soldeKnown = false;
}

const document::AmountCodec &Account::codec() const
{
    // The amount forms follow the default locale; a new one takes effect at
    // the next use.
    const QLocale current;
    if (!m_codec || current != m_codecLocale) {
        m_codec = std::make_shared<AmountCodec>();
        m_codecLocale = current;
    }
    return *m_codec;
}

void Account::setCellNoSignal(int row, int column, const QString &text)
{
    if (row < 0 || row >= count() || column < 0 || column >= kColumns)
        return;
    setRowCellAt(row, column, text);
}

void Account::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= count() || column < 0 || column >= kColumns)
        return;
    setRowCellAt(row, column, text);
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

QStringList Account::rowCells(int row) const
{
    QStringList out;
    if (row < 0 || row >= count())
        return out;
    for (int c = 0; c < kColumns; ++c)
        out << cellText(*m_rows[size_t(row)], c);
    return out;
}

quint64 Account::idAt(int row) const
{
    if (row < 0 || row >= count())
        return 0;
    return m_rows[size_t(row)]->id;
}

int Account::rowOfId(quint64 id) const
{
    if (id == 0)
        return -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->id == id)
            return int(i);
    return -1;
}

namespace {
// The first blocks of rows are small, so that a small account takes little
// memory; the others are of 2 MB, given large pages where the system has them
// (a document of a million rows then takes its memory in about a hundred and
// thirty steps rather than sixty-five thousand).
constexpr size_t kSmallBlocks = 8;
constexpr size_t kSmallBlockRows = 1024;
constexpr size_t kLargeBlockBytes = size_t(2) << 20;
constexpr size_t kLargeBlockRows = kLargeBlockBytes / sizeof(OperationRow);

size_t blockRows(size_t block) { return block < kSmallBlocks ? kSmallBlockRows : kLargeBlockRows; }

// An account that held room for more rows than this gives its memory back
// to the system when it closes: a million rows with their texts take some
// four hundred MB, not to be kept once the account is gone. A smaller one
// (a hundred thousand rows take some forty MB) leaves its memory to the
// allocator, which serves the next open, import or save from it rather
// than from pages faulted in afresh.
constexpr size_t kGiveBackRows = 250000;

// A fresh block of rows: a small one, or a large one on large pages.
OperationRow *newBlock(size_t block)
{
    if (block < kSmallBlocks)
        return static_cast<OperationRow *>(::operator new(sizeof(OperationRow) * kSmallBlockRows));
    void *p = std::aligned_alloc(kLargeBlockBytes, kLargeBlockBytes);
    if (!p)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(p, kLargeBlockBytes, MADV_HUGEPAGE);
#endif
    return static_cast<OperationRow *>(p);
}

void deleteBlock(size_t block, OperationRow *rows)
{
    if (block < kSmallBlocks)
        ::operator delete(rows);
    else
        std::free(rows);
}

// Room for one element more, growing as the vector itself would, so that
// the push or insert that follows never asks for memory.
template <typename T>
void roomForOneMore(std::vector<T> &v)
{
    if (v.size() == v.capacity())
        v.reserve(std::max<size_t>(16, v.capacity() * 2));
}

// Room for `more` elements more, growing at least as the vector itself
// would, so that pushes up to that many never ask for memory.
template <typename T>
void roomFor(std::vector<T> &v, size_t more)
{
    const size_t wanted = v.size() + more;
    if (wanted > v.capacity())
        v.reserve(std::max(wanted, v.capacity() * 2));
}
} // namespace

void Account::addRowBlock()
{
    roomForOneMore(m_blocks);
    const size_t block = m_blocks.size();
    OperationRow *rows = nullptr;
    if (block >= kSmallBlocks && !m_spareBlocks.empty()) {
        rows = m_spareBlocks.back();
        m_spareBlocks.pop_back();
    } else {
        rows = newBlock(block);
    }
    m_blocks.push_back(rows);
    m_lastBlockUsed = 0;
}

// The memory a large account needed goes back to the system when it
// closes: its blocks of rows, the bytes kept from its last save, and then
// whatever else of it the allocator kept. A small account leaves the
// allocator as it is.
Account::~Account()
{
    // Large: room for more than kGiveBackRows rows, or bytes kept from a
    // save. A smaller account's memory is left to the allocator, which
    // serves the next account from it without faulting its pages in again.
    const size_t largeBlocks = (m_blocks.size() > kSmallBlocks ? m_blocks.size() - kSmallBlocks : 0) + m_spareBlocks.size();
    const bool large = kSmallBlocks * kSmallBlockRows + largeBlocks * kLargeBlockRows > kGiveBackRows
                       || !m_keptBytes.isNull();
    freeRowBlocks(false);
    for (OperationRow *rows : m_spareBlocks)
        deleteBlock(kSmallBlocks, rows);
    if (!large)
        return;
    std::vector<OperationRow *>().swap(m_spareBlocks);
    std::vector<OperationRow *>().swap(m_rows);
    std::vector<OperationRow *>().swap(m_free);
    std::vector<OperationRow *>().swap(m_bankPending);
    m_keptBytes = QByteArray();
    LbIndex = QStringList();
    memoryuse::giveBackFreedMemory();
}

OperationRow *Account::allocRow()
{
    OperationRow *r;
    if (!m_free.empty()) {
        r = m_free.back();
        m_free.pop_back();
    } else {
        if (m_blocks.empty() || m_lastBlockUsed == blockRows(m_blocks.size() - 1))
            addRowBlock();
        r = new (m_blocks.back() + m_lastBlockUsed) OperationRow;
        ++m_lastBlockUsed;
    }
    r->id = m_nextId++;
    return r;
}

void Account::reserveOneRow()
{
    roomForOneMore(m_rows);
    roomForOneMore(m_free);
    if (m_free.empty() && (m_blocks.empty() || m_lastBlockUsed == blockRows(m_blocks.size() - 1)))
        addRowBlock();
}

void Account::freeRowBlocks(bool keepLarge)
{
    // The large blocks are kept for this account's next rows (the same
    // document read again) when the room to list them is there; the others
    // go back to the allocator.
    if (keepLarge && m_blocks.size() > kSmallBlocks) {
        try {
            m_spareBlocks.reserve(m_spareBlocks.size() + m_blocks.size() - kSmallBlocks);
        } catch (const std::bad_alloc &) {
            keepLarge = false;
        }
    }
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        std::destroy_n(m_blocks[b], b + 1 == m_blocks.size() ? m_lastBlockUsed : blockRows(b));
        if (keepLarge && b >= kSmallBlocks)
            m_spareBlocks.push_back(m_blocks[b]);
        else
            deleteBlock(b, m_blocks[b]);
    }
    m_blocks.clear();
    m_lastBlockUsed = 0;
}

void Account::releaseRow(OperationRow *row)
{
    noteRowOut(row, false);
    for (QString &c : row->cells)
        c = QString();
    row->id = 0;
    row->amountsKnown = false;
    row->debitLazy = row->creditLazy = false;
    row->soldeKnown = row->soldeLazy = false;
    row->inBank = false;
    // Listed for reuse; the commands take the room for it beforehand. Were
    // there none, the row would stay unused in its block until the
    // account's rows are freed.
    try {
        m_free.push_back(row);
    } catch (const std::bad_alloc &) {
    }
}

void Account::roomToRetire(size_t n)
{
    // The rows a command keeps go back to the pool when it ends: room for
    // them as well.
    roomFor(m_free, m_releaseAtEnd.size() + n);
    if (m_commandDepth > 0)
        roomFor(m_releaseAtEnd, n);
}

void Account::retireRow(OperationRow *row)
{
    if (m_commandDepth == 0) {
        releaseRow(row);
        return;
    }
    noteRowOut(row, false);
    m_releaseAtEnd.push_back(row);
}

void Account::keepAsItWas(OperationRow &row, int column)
{
    if (m_commandDepth == 0 || row.id >= m_commandFirstId)
        return;
    roomForOneMore(m_cellsAsTheyWere);
    m_cellsAsTheyWere.push_back({&row, row.cells[size_t(column)], row.debitCents, row.creditCents, row.soldeCents,
                                 column, row.amountsKnown, row.debitLazy, row.creditLazy, row.soldeKnown,
                                 row.soldeLazy});
}

void Account::releaseAllRows()
{
    noteAllBalancesStale();
    m_bankValid = false;
    m_bankPending.clear();
    m_rows.clear();
    m_free.clear();
    freeRowBlocks(true);
}

OperationRow &Account::newRow()
{
    OperationRow *r = allocRow();
    noteAllBalancesStale();
    noteRowIn(r);
    m_rows.push_back(r);
    return *r;
}

int Account::appendOperationRow(const QStringList &cells)
{
    return insertOperationRow(count(), cells);
}

int Account::insertOperationRow(int row, const QStringList &cells)
{
    row = std::clamp(row, 0, count());
    OperationRow *r = allocRow();
    for (int c = 0; c < kColumns && c < cells.size(); ++c)
        r->cells[size_t(c)] = cells.at(c);
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(m_rows.begin() + row, r);
    noteRowsInserted(row, 1);
    noteRowIn(r);
    endInsertRows();
    return row;
}

void Account::removeOperationRow(int row)
{
    removeRows(row, 1);
}

void Account::removeOperationRows(const QList<int> &asked)
{
    // The rows as a list of our own: a copy of the caller's list that Qt
    // could not allocate would not say so.
    std::vector<int> rows;
    rows.reserve(size_t(asked.size()));
    for (int r : asked)
        if (r >= 0 && r < count())
            rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    size_t runs = 0;
    for (size_t k = 0; k < rows.size(); ++k)
        runs += k == 0 || rows[k] != rows[k - 1] + 1;
    roomToRetire(rows.size());
    if (runs > 64) {
        // Many scattered rows: one pass over the list, not one per run (each
        // run would move every row below it).
        std::vector<OperationRow *> kept;
        kept.reserve(m_rows.size() - rows.size());
        beginResetModel();
        noteAllBalancesStale();
        size_t next = 0;
        for (size_t r = 0; r < m_rows.size(); ++r) {
            if (next < rows.size() && rows[next] == int(r)) {
                ++next;
                retireRow(m_rows[r]);
            } else {
                kept.push_back(m_rows[r]);
            }
        }
        m_rows.swap(kept);
        endResetModel();
        return;
    }
    // From the bottom, in runs, so that earlier rows keep their numbers.
    int i = int(rows.size()) - 1;
    while (i >= 0) {
        int hi = rows[i];
        int lo = hi;
        while (i > 0 && rows[i - 1] == lo - 1) {
            --i;
            lo = rows[i];
        }
        --i;
        if (lo >= 0 && hi < count())
            removeRows(lo, hi - lo + 1);
    }
}

void Account::clearOperations()
{
    beginResetModel();
    releaseAllRows();
    endResetModel();
}

void Account::seedNew()
{
    const QDate today = seams::today();
    windowFrame = QRect(10, seams::mainScreenArea().top() + 23, windowFrame.width(), 300);
    SaisieLeft = 650;
    SaisieTop = 50;
    SaisieAutoMensLeft = 650;
    SaisieAutoMensTop = 50;
    SaisieAutoAnneeLeft = 650;
    SaisieAutoAnneeTop = 50;
    FieldSoldeInit = routines::Asc2UtilSple(QStringLiteral("123456.78"));
    FieldSoldeBanque = FieldSoldeInit;
    joursaisie = QString::number(today.day());
    moissaisie = QString::number(today.month());
    anneesaisie = QString::number(today.year());
    numerocheque = QStringLiteral("123456");
    routines::StatJourDebut = joursaisie;
    routines::StatMoisDebut = moissaisie;
    routines::statAnneeDebut = anneesaisie;
    routines::StatJourFin = joursaisie;
    routines::statMoisFin = moissaisie;
    routines::statAnneeFin = anneesaisie;
    gDateAuto = qint64(today.year()) * 100 + today.month() - 1;
    TriListOperation = 1;
    setModified(false);
}

// ---------------------------------------------------------------------------
// insertion

int Account::EcritOperation(oLigne &record)
{
    // An operation there is no memory for is refused, the account as it was
    // (a view that ran short once the row was in leaves it in).
    const int before = count();
    try {
        return insertRecord(record);
    } catch (const std::bad_alloc &) {
        // Within a command, its way back puts everything back.
        if (m_commandDepth > 0)
            throw;
        if (count() == before)
            return -1;
    }
    // In, though a view could not follow: where the record's identity is.
    setModified(true);
    for (int r = 0; r < count(); ++r)
        if (m_rows[size_t(r)]->id == m_nextId - 1)
            return r;
    return -1;
}

int Account::insertRecord(oLigne &record)
{
    record.jour = routines::formatagedate(record.jour, 2);
    record.mois = routines::formatagedate(record.mois, 2);
    record.annee = routines::formatagedate(record.annee, 4);
    qint64 p = CalIndex(record.jour, record.mois, record.annee);
    p = std::clamp<qint64>(p, 1, count() + 1);
    Classement(p, record);
    setModified(true);
    return int(p - 1);
}

OperationRow *Account::detachRow(int row)
{
    OperationRow *r = m_rows[size_t(row)];
    beginRemoveRows(QModelIndex(), row, row);
    noteRowsRemoved(row, 1);
    noteRowOut(r, false);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return r;
}

void Account::allOrNothing(size_t newRows, const std::function<void()> &change, bool counts)
{
    if (m_commandDepth > 0) {
        // Room to give this part's new rows back to the pool too.
        roomFor(m_free, newRows);
        change();
        return;
    }
    // The way back: the list as it is, room to give the new rows back to
    // the pool, and the forms the balances are counted with.
    std::vector<OperationRow *> &before = m_commandRowsBefore;
    // The running balances as the rows show them. Counted again on the way
    // back when that gives them again: the list in date order, its balances
    // counted from the initial balance since the last change. Otherwise (a
    // list sorted by another column, a balance left to be counted, an
    // initial balance noted without a count) they are kept as they are,
    // before the rows change when the command counts them, else before a
    // count it makes all the same (keepShownBalances).
    bool countAgain = false;
    try {
        before = m_rows;
        roomFor(m_free, newRows + 2);
        roomFor(m_releaseAtEnd, newRows + 2);
        const AmountCodec &forms = codec();
        const bool byDate = TriListOperation == 1 || TriListOperation == -1;
        countAgain = byDate && !m_soldeAllStale && m_staleLo < 0 && m_soldeRows == m_rows.size()
                     && m_soldeAscending == (TriListOperation > 0) && m_soldeCodec == m_codec
                     && m_soldeInit == forms.utilCents(FieldSoldeInit);
        m_keepShownBalances = !countAgain;
        if (m_keepShownBalances && counts)
            keepShownBalances();
    } catch (const std::bad_alloc &) {
        // Nothing changed yet.
        endCommand();
        throw;
    }
    const bool soldeAllStale = m_soldeAllStale;
    const int staleLo = m_staleLo, staleHi = m_staleHi;
    const qint64 soldeInit = m_soldeInit;
    const bool soldeAscending = m_soldeAscending;
    const size_t soldeRows = m_soldeRows;
    const std::shared_ptr<AmountCodec> soldeCodec = m_soldeCodec;
    const qint64 sortState = TriListOperation;
    const qint64 numOpEdit = NumOpEdit;
    const bool wasModified = m_modified;
    const QString initial = FieldSoldeInit;
    const QString bank = FieldSoldeBanque;
    const quint64 firstNewId = m_nextId;
    m_commandFirstId = firstNewId;
    ++m_commandDepth;
    try {
        change();
    } catch (const std::bad_alloc &) {
        --m_commandDepth;
        // Back as it was, asking for no memory: the list put back, the rows
        // changed in place as they were, the rows the change made given back
        // to the pool, and the balances as they were shown. What the views
        // ask for on the way may fail without harm. When the list holds the
        // same rows in the same order, the views keep their places (a
        // selection, an index kept) and hear only that the cells changed.
        const bool sameList = m_rows == before;
        try {
            if (!sameList)
                beginResetModel();
        } catch (...) {
        }
        m_rows.swap(before);
        m_releaseAtEnd.clear();
        for (auto it = m_cellsAsTheyWere.rbegin(); it != m_cellsAsTheyWere.rend(); ++it) {
            OperationRow &row = *it->row;
            row.cells[size_t(it->column)] = it->text;
            row.debitCents = it->debitCents;
            row.creditCents = it->creditCents;
            row.soldeCents = it->soldeCents;
            row.amountsKnown = it->amountsKnown;
            row.debitLazy = it->debitLazy;
            row.creditLazy = it->creditLazy;
            row.soldeKnown = it->soldeKnown;
            row.soldeLazy = it->soldeLazy;
        }
        m_cellsAsTheyWere.clear();
        for (OperationRow *row : before)
            if (row->id >= firstNewId)
                releaseRow(row);
        TriListOperation = sortState;
        NumOpEdit = numOpEdit;
        FieldSoldeInit = initial;
        FieldSoldeBanque = bank;
        m_bankValid = false;
        m_bankPending.clear();
        if (countAgain) {
            noteAllBalancesStale();
        } else {
            // Counted within the command: the balances as they were shown.
            for (size_t i = 0; i < m_shownBalances.size(); ++i) {
                OperationRow &row = *m_rows[i];
                const ShownBalance &shown = m_shownBalances[i];
                row.soldeCents = shown.cents;
                row.soldeKnown = shown.known;
                row.soldeLazy = shown.lazy;
                if (!(row.soldeKnown && row.soldeLazy))
                    row.cells[kBalance] = shown.text;
            }
            m_soldeAllStale = soldeAllStale;
            m_staleLo = staleLo;
            m_staleHi = staleHi;
            m_soldeInit = soldeInit;
            m_soldeAscending = soldeAscending;
            m_soldeRows = soldeRows;
            m_soldeCodec = soldeCodec;
            // The extremes are counted again with the next balances.
            m_blocksValid = false;
        }
        try {
            if (!sameList)
                endResetModel();
            else if (!m_rows.empty())
                emit dataChanged(index(0, 0), index(count() - 1, kColumns - 1));
        } catch (...) {
        }
        if (countAgain) {
            try {
                CalcSolde();
            } catch (...) {
            }
        }
        try {
            setModified(wasModified);
        } catch (...) {
        }
        endCommand();
        throw;
    }
    --m_commandDepth;
    m_cellsAsTheyWere.clear();
    for (OperationRow *row : m_releaseAtEnd)
        releaseRow(row);
    m_releaseAtEnd.clear();
    endCommand();
}

void Account::endCommand()
{
    // What a large account's way back needed goes back to the allocator.
    std::vector<OperationRow *>().swap(m_commandRowsBefore);
    std::vector<ShownBalance>().swap(m_shownBalances);
    m_keepShownBalances = false;
}

void Account::keepShownBalances()
{
    // Once per command, before its first count changes them: the list
    // as the command found it, each row's balance as it was shown.
    m_shownBalances.reserve(m_commandRowsBefore.size());
    for (const OperationRow *row : m_commandRowsBefore)
        m_shownBalances.push_back({row->soldeCents, row->soldeKnown && row->soldeLazy ? QString() : row->cells[kBalance],
                                   row->soldeKnown, row->soldeLazy});
    m_keepShownBalances = false;
}

bool Account::commitInitialBalance(const QString &text)
{
    if (initialLeavesRange(text))
        return false;
    allOrNothing(0, [&] {
        if (text != FieldSoldeInit) {
            FieldSoldeInit = text;
            setModified(true);   // the initial balance is part of the document
        }
        CalcSolde();
        CalcSoldeBanque();
        // With no operation the bank balance is the initial balance itself.
        if (m_rows.empty())
            FieldSoldeBanque = routines::Dble2Util_solde(routines::Util2Dble(FieldSoldeInit));
    });
    return true;
}

bool Account::deleteOperations(const QList<int> &rows)
{
    if (removalLeavesRange(rows))
        return false;
    allOrNothing(0, [&] {
        removeOperationRows(rows);
        setModified(true);
        CalcSolde();
        CalcSoldeBanque();
        // Nothing is left to point: the bank balance is the initial balance.
        if (m_rows.empty())
            FieldSoldeBanque = routines::Dble2Util_solde(routines::Util2Dble(FieldSoldeInit));
    });
    return true;
}

void Account::bringIntoDateOrder()
{
    if (m_rows.empty())
        return;
    if (TriListOperation < 0) {
        if (TriListOperation != -1)
            TriParDateDown();
    } else if (TriListOperation != 1) {
        TriParDateUp();
    }
}

qint64 Account::CalIndex(const QString &day, const QString &month, const QString &year)
{
    if (m_rows.empty())
        return 1;
    bringIntoDateOrder();
    return TriListOperation < 0 ? CalindexDown(day, month, year) : CalIndexUp(day, month, year);
}

// A field of one to four ASCII digits as its number, else -1.
static int plainField(const QString &text)
{
    const qsizetype n = text.size();
    if (n < 1 || n > 4)
        return -1;
    int v = 0;
    for (const QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

static qint64 newDateNum(const QString &day, const QString &month, const QString &year)
{
    // The usual fields, plain digits, without the reading of numbers.
    if (const int d = plainField(day), m = plainField(month), y = plainField(year); d >= 0 && m >= 0 && y >= 0)
        return qint64(y) * 10000 + qint64(m) * 100 + d;
    const double v = leadingNumber(year) * 10000.0 + leadingNumber(month) * 100.0 + leadingNumber(day);
    if (!(v > -9.0e15 && v < 9.0e15))
        return 0;
    return qint64(v);
}

qint64 Account::CalIndexUp(const QString &day, const QString &month, const QString &year) const
{
    const qint64 n = count();
    const qint64 g = newDateNum(day, month, year);
    qint64 lo = 1, hi = n, p = 0, f = 0;
    auto dn = [&](qint64 pos) { return dateNum(m_rows[size_t(pos - 1)]->cells[kDate]); };
    while (f != g && lo <= hi) {
        p = (lo + hi) / 2;
        f = dn(p);
        if (g >= f)
            lo = p + 1;
        else
            hi = p - 1;
    }
    if (f > g)
        return p;
    if (f < g)
        return p + 1;
    qint64 q = p;
    while (q + 1 <= n && dn(q + 1) == g)
        ++q;
    return q + 1;
}

qint64 Account::CalindexDown(const QString &day, const QString &month, const QString &year) const
{
    const qint64 n = count();
    const qint64 g = newDateNum(day, month, year);
    qint64 lo = 1, hi = n, p = 0, f = 0;
    auto dn = [&](qint64 pos) { return dateNum(m_rows[size_t(pos - 1)]->cells[kDate]); };
    while (f != g && lo <= hi) {
        p = (lo + hi) / 2;
        f = dn(p);
        if (f >= g)
            lo = p + 1;
        else
            hi = p - 1;
    }
    if (f < g)
        return std::max<qint64>(1, p);
    if (f > g)
        return p + 1;
    qint64 q = p;
    while (q - 1 >= 1 && dn(q - 1) == g)
        --q;
    return std::max<qint64>(1, q);
}

void Account::Classement(qint64 p, const oLigne &record)
{
    const int n = count();
    p = std::clamp<qint64>(p, 1, n + 1);
    const int r = int(p - 1);
    auto date = [&](int k) -> const QString & { return m_rows[size_t(k)]->cells[kDate]; };
    auto rank = [&](int k) { return leadingInt(m_rows[size_t(k)]->cells[kRank]); };
    auto setRank = [&](int k, qint64 v) {
        OperationRow &row = *m_rows[size_t(k)];
        keepAsItWas(row, kRank);
        row.cells[kRank] = QString::number(v);
    };

    // Everything the insertion asks of memory is taken before the account
    // changes: a lack of it throws std::bad_alloc with the account as it
    // was. The new row's rank follows the row of its day it comes after
    // (above it when the newest come first).
    QString dateText = record.jour + QLatin1Char('/') + record.mois + QLatin1Char('/') + record.annee;
    QString rankText;
    if (TriListOperation == 1)
        rankText = QString::number(p != 1 && date(r - 1) == dateText ? rank(r - 1) + 1 : 1);
    else if (TriListOperation == -1)
        rankText = QString::number(p != n + 1 && date(r) == dateText ? rank(r) + 1 : 1);
    reserveOneRow();
    OperationRow *row = allocRow();
    row->cells[kMark] = record.pointage;
    row->cells[kDate] = std::move(dateText);
    row->cells[kType] = record.nature;
    row->cells[kDescription] = record.description;
    row->cells[kCategory] = record.code;
    row->cells[kDebit] = record.debit;
    row->cells[kCredit] = record.credit;
    row->cells[kBalance] = record.solde;
    row->cells[kRank] = std::move(rankText);
    try {
        beginInsertRows(QModelIndex(), r, r);
    } catch (const std::bad_alloc &) {
        releaseRow(row);
        throw;
    }
    m_rows.insert(m_rows.begin() + r, row);
    noteRowsInserted(r, 1);
    noteRowIn(row);
    endInsertRows();

    // The rows of the day past it (in the direction of the ranks) are
    // numbered on from it: none when the list is in date order, as
    // insertion keeps it. Without the memory for their numbers, they keep
    // theirs (a day may hold a rank twice, as a document may).
    const int total = count();
    int changedLo = r, changedHi = r;
    try {
        if (TriListOperation == 1 && p != 1) {
            for (int k = r + 1; k < total && date(k) == date(k - 1); ++k) {
                setRank(k, rank(k - 1) + 1);
                changedHi = k;
            }
        } else if (TriListOperation == -1 && p != n + 1) {
            for (int k = r; k >= 1 && date(k - 1) == date(k); --k) {
                setRank(k - 1, rank(k) + 1);
                changedLo = k - 1;
            }
        }
        // The newest rank of the day, past the largest: the day is numbered
        // again.
        if ((TriListOperation == 1 || TriListOperation == -1)
            && rank(TriListOperation == 1 ? changedHi : changedLo) > kMaxRank) {
            const auto [first, last] = numberDayAgain(m_rows, size_t(r), TriListOperation == -1,
                                                      [this](OperationRow &row, int column) { keepAsItWas(row, column); });
            changedLo = int(first);
            changedHi = int(last);
        }
    } catch (const std::bad_alloc &) {
        // Within a command, its way back puts the row and the numbers back.
        if (m_commandDepth > 0)
            throw;
    }
    if (changedLo != r || changedHi != r)
        emit dataChanged(index(changedLo, 8), index(changedHi, 8));
}

int Account::RemplaceOperation(int row, oLigne &record)
{
    // The old row leaves the list with its cells kept until the new one is
    // in; a lack of memory on the way refuses the change (-1) with the
    // account as it was, the old row back in its place.
    const quint64 id = idAt(row);
    int written = -1;
    try {
        allOrNothing(1, [&] {
            bringIntoDateOrder();
            reserveOneRow();
            OperationRow *old = nullptr;
            if (const int at = rowOfId(id); at >= 0)
                old = detachRow(at);
            written = insertRecord(record);
            if (old)
                m_releaseAtEnd.push_back(old);
            setModified(true);
            NumOpEdit = -1;
        });
    } catch (const std::bad_alloc &) {
        return -1;
    }
    return written;
}

qint64 Account::CalIndexDebut(const QString &day, const QString &month, const QString &year)
{
    CalIndex(day, month, year);
    const qint64 n = count();
    if (n == 0)
        return 1;
    const qint64 g = newDateNum(day, month, year);
    qint64 pos;
    if (TriListOperation < 0) {
        // newest first: the lowest row whose date is on or after g
        qint64 lo = 0, hi = n;   // first index with date < g
        while (lo < hi) {
            const qint64 mid = (lo + hi) / 2;
            if (dateNum(m_rows[size_t(mid)]->cells[kDate]) >= g)
                lo = mid + 1;
            else
                hi = mid;
        }
        pos = lo;   // row lo-1 is the last with date >= g -> position lo
    } else {
        qint64 lo = 0, hi = n;   // first index with date >= g
        while (lo < hi) {
            const qint64 mid = (lo + hi) / 2;
            if (dateNum(m_rows[size_t(mid)]->cells[kDate]) < g)
                lo = mid + 1;
            else
                hi = mid;
        }
        pos = lo + 1;
    }
    return std::clamp<qint64>(pos, 1, n);
}

qint64 Account::CalIndexFin(const QString &day, const QString &month, const QString &year)
{
    CalIndex(day, month, year);
    const qint64 n = count();
    if (n == 0)
        return 1;
    const qint64 g = newDateNum(day, month, year);
    qint64 pos;
    if (TriListOperation < 0) {
        qint64 lo = 0, hi = n;   // first index with date <= g
        while (lo < hi) {
            const qint64 mid = (lo + hi) / 2;
            if (dateNum(m_rows[size_t(mid)]->cells[kDate]) > g)
                lo = mid + 1;
            else
                hi = mid;
        }
        pos = lo + 1;
    } else {
        qint64 lo = 0, hi = n;   // first index with date > g
        while (lo < hi) {
            const qint64 mid = (lo + hi) / 2;
            if (dateNum(m_rows[size_t(mid)]->cells[kDate]) <= g)
                lo = mid + 1;
            else
                hi = mid;
        }
        pos = lo;
    }
    return std::clamp<qint64>(pos, 1, n);
}

// ---------------------------------------------------------------------------
// sorting

void Account::TriParDateUp()
{
    headerPressed(1, true);
    TriListOperation = 1;
}

void Account::TriParDateDown()
{
    headerPressed(1, false);
    TriListOperation = -1;
}

void Account::headerPressed(int column, bool ascending)
{
    // Only a sort by date counts the running balances again.
    allOrNothing(0, [&] { headerPressedNow(column, ascending); }, column == kDate);
}

void Account::headerPressedNow(int column, bool ascending)
{
    if (column != 1) {
        constexpr qint64 limit = std::numeric_limits<qint64>::max() / 2;
        if (TriListOperation <= limit && TriListOperation >= -limit)
            TriListOperation *= 2;
    } else {
        TriListOperation = ascending ? 1 : -1;
    }
    sortByColumn(column, ascending);
    if (TriListOperation == 1 || TriListOperation == -1)
        CalcSolde();
    setModified(true);
}

namespace {
// The date key as it follows the cell in a text sort key: all its digits,
// at least `width` (the years 1000 to 9999 give exactly that many).
QString dateKeyDigits(qint64 k, int width) { return QStringLiteral("%1").arg(k, width, 10, QLatin1Char('0')); }

// 10^width: keys below it, padded to `width` digits, order as texts as they
// do as numbers.
qint64 paddedLimit(int width)
{
    qint64 limit = 1;
    for (int i = 0; i < width && limit <= std::numeric_limits<qint64>::max() / 10; ++i)
        limit *= 10;
    return limit;
}
bool paddedDigits(qint64 k, int width) { return k >= 0 && k < paddedLimit(width); }

// The text of dateKeyDigits without a QString for the usual keys.
struct KeyDigits {
    char16_t text[32];
    qsizetype size = 0;
    KeyDigits(qint64 k, int width)
    {
        if (paddedDigits(k, width)) {
            size = width;
            for (qsizetype i = width - 1; i >= 0; --i, k /= 10)
                text[i] = char16_t(u'0' + k % 10);
        } else {
            const QString s = dateKeyDigits(k, width);
            size = std::min<qsizetype>(s.size(), 32);
            std::copy(s.utf16(), s.utf16() + size, text);
        }
    }
};

// A stable sort of (key, row) items by key, ascending or descending (items
// of equal keys keep their order), by digits of 11 bits: a few passes over
// the items. False, and the items untouched, when the keys span more than
// 2^44.
template <typename Item>
bool radixSortByKey(std::vector<Item> &items, bool ascending)
{
    if (items.size() < 2)
        return true;
    qint64 lo = items.front().key, hi = lo;
    for (const Item &it : items) {
        lo = std::min(lo, it.key);
        hi = std::max(hi, it.key);
    }
    const quint64 range = quint64(hi) - quint64(lo);
    const int bits = range ? 64 - __builtin_clzll(range) : 0;
    if (bits > 44)
        return false;
    constexpr int kDigit = 11;
    constexpr size_t kBuckets = size_t(1) << kDigit;
    std::vector<Item> other(items.size());
    std::vector<size_t> count(kBuckets + 1);
    for (int shift = 0; shift < bits; shift += kDigit) {
        auto digit = [&](const Item &it) {
            quint64 u = quint64(it.key) - quint64(lo);
            if (!ascending)
                u = range - u;
            return size_t((u >> shift) & (kBuckets - 1));
        };
        std::fill(count.begin(), count.end(), 0);
        for (const Item &it : items)
            ++count[digit(it) + 1];
        std::partial_sum(count.begin(), count.end(), count.begin());
        for (const Item &it : items)
            other[count[digit(it)]++] = it;
        items.swap(other);
    }
    return true;
}

// The order of the texts low + lowDigits and high + highDigits where `low`
// begins `high` and `rest` is what follows it there: <0, 0 or >0. The digits
// are plain ASCII, so the first unit that differs decides.
int compareBegun(QStringView rest, const KeyDigits &low, const KeyDigits &high)
{
    const qsizetype right = rest.size() + high.size;
    for (qsizetype i = 0; i < low.size && i < right; ++i) {
        const char16_t l = low.text[i];
        const char16_t r = i < rest.size() ? rest[i].unicode() : high.text[i - rest.size()];
        if (l != r)
            return l < r ? -1 : 1;
    }
    return low.size == right ? 0 : (low.size < right ? -1 : 1);
}

QString textKey(const OperationRow &r, int column, qint64 scale)
{
    // The cell followed by the date key with all its digits, so that equal
    // texts order by date and rank.
    QString s = r.cells[size_t(column)];
    s += dateKeyDigits(dateKey(r, scale), keyWidth(scale));
    return s.toCaseFolded();
}
} // namespace

int Account::compareRows(int row1, int row2, int column) const
{
    if (column < 0 || column >= kVisibleLedgerColumns || row1 < 0 || row2 < 0 || row1 >= count() || row2 >= count())
        return 0;
    const OperationRow &a = *m_rows[size_t(row1)];
    const OperationRow &b = *m_rows[size_t(row2)];
    switch (column) {
    case kDate:
        return compareDateAndRank(a, b) > 0 ? 1 : -1;
    case kDebit:
    case kCredit:
    case kBalance: {
        return amountCents(a, column) > amountCents(b, column) ? 1 : -1;
    }
    default: {
        const qint64 scale = rankScaleAbove(std::max(rankOf(a), rankOf(b)));
        return textKey(a, column, scale).compare(textKey(b, column, scale)) > 0 ? 1 : -1;
    }
    }
}

bool Account::sortByColumn(int column, bool ascending)
{
    if (column < 0 || column >= kVisibleLedgerColumns)
        return false;
    const size_t n = m_rows.size();
    std::vector<int> order;

    // Keys are made once per sort and sorted together with their rows, so
    // a comparison reads neighbouring memory.
    auto rowLessOf = [&](auto less) {
        return [ascending, less](const auto &a, const auto &b) { return ascending ? less(a, b) : less(b, a); };
    };
    auto takeOrder = [&](const auto &items) {
        order.resize(n);
        for (size_t i = 0; i < n; ++i)
            order[i] = items[i].row;
    };
    // Rows of one day usually share their date text, wherever the list has
    // put them: each stored text is read once, through a small table of
    // the texts last met.
    struct SeenDate {
        const QChar *data = nullptr;
        qsizetype size = -1;
        qint64 num = 0;
    };
    std::vector<SeenDate> seenDates(4096);
    // Keys are made with the usual scale; a rank met at or past it has all
    // the keys made again with the scale above the account's largest rank.
    qint64 rankScale = kRankScale;
    qint64 widestRank = 0;
    auto rowDateKey = [&](const OperationRow &r) {
        const QString &date = r.cells[kDate];
        SeenDate &d = seenDates[((quintptr(date.constData()) >> 4) * 0x9E3779B97F4A7C15ULL) >> 52];
        if (d.data != date.constData() || d.size != date.size() || !d.data)
            d = {date.constData(), date.size(), keyDay(dateNum(date))};
        const qint64 rank = rankOf(r);
        widestRank = std::max(widestRank, rank);
        return d.num * rankScale + rank;
    };
    // Whether the keys made so far were of too small a scale; if so, the
    // scale is widened for every row.
    auto widenRankScale = [&] {
        if (widestRank < rankScale)
            return false;
        for (const OperationRow *r : m_rows)
            widestRank = std::max(widestRank, rankOf(*r));
        rankScale = rankScaleAbove(widestRank);
        return true;
    };

    if (column == kDate || column >= kDebit) {
        auto keyOf = [&](size_t i) {
            return column == kDate ? rowDateKey(*m_rows[i]) : amountCents(*m_rows[i], column);
        };
        // Rows already in order, as a document is mostly read, are left as
        // they are without a table of keys being made.
        auto keysInOrder = [&] {
            bool inOrder = true;
            qint64 previous = 0;
            for (size_t i = 0; i < n && inOrder; ++i) {
                const qint64 key = keyOf(i);
                inOrder = i == 0 || (ascending ? previous <= key : key <= previous);
                previous = key;
            }
            return inOrder;
        };
        bool inOrder = keysInOrder();
        if (inOrder && widenRankScale())
            inOrder = keysInOrder();
        if (inOrder) {
            emit sortedByColumn(column, ascending);
            return true;
        }
        struct Item {
            qint64 key;
            int row;
        };
        std::vector<Item> items(n);
        for (size_t i = 0; i < n; ++i) {
            // After another sort the rows lie scattered: ask for the parts
            // read of a row a little ahead.
            if (i + 16 < n) {
                const OperationRow *ahead = m_rows[i + 16];
                __builtin_prefetch(&ahead->cells[kDate]);
                __builtin_prefetch(&ahead->cells[kRank]);
                __builtin_prefetch(&ahead->soldeCents);
            }
            items[i] = {keyOf(i), int(i)};
        }
        if (column == kDate && widenRankScale())
            for (Item &item : items)
                item.key = keyOf(size_t(item.row));
        auto rowLess = rowLessOf([](const Item &a, const Item &b) { return a.key < b.key; });
        if (!std::is_sorted(items.begin(), items.end(), rowLess) && !radixSortByKey(items, ascending))
            std::stable_sort(items.begin(), items.end(), rowLess);
        takeOrder(items);
    } else {
        // The order of the texts (the case-folded cell followed by the date
        // key's digits), reached through the distinct cells: each folded
        // cell gets its rank among them, and two rows of different cells
        // order by those ranks unless the lower cell begins the higher one,
        // where the digits take part and the whole texts are compared.
        // Stored texts are told apart by their storage first, in a small
        // open-addressed table kept at most half full.
        struct Stored {
            const QChar *data = nullptr;
            qsizetype size = 0;
            quint32 id = 0;
        };
        std::vector<Stored> table(1024);
        size_t used = 0;
        auto slotOf = [&table](const QChar *data, qsizetype size) -> Stored & {
            const size_t mask = table.size() - 1;
            for (size_t h = (((quintptr(data) >> 4) ^ quint64(size)) * 0x9E3779B97F4A7C15ULL) >> 16;; ++h) {
                Stored &slot = table[h & mask];
                if (!slot.data || (slot.data == data && slot.size == size))
                    return slot;
            }
        };
        // The folded texts met, each with its number. A standard table: Qt's
        // own ends the program when its memory runs short, where this one
        // throws std::bad_alloc before the rows move.
        std::unordered_map<QString, quint32, TextHash> byFolded;
        std::vector<QString> folded;
        struct Item {
            quint32 cell;   // the rank of the folded cell once ranked
            int row;
            qint64 date;
        };
        std::vector<Item> items(n);
        for (size_t i = 0; i < n; ++i) {
            const OperationRow &r = *m_rows[i];
            const QString &c = r.cells[size_t(column)];
            const QChar *data = c.constData() ? c.constData() : reinterpret_cast<const QChar *>(u"");
            Stored &slot = slotOf(data, c.size());
            if (!slot.data) {
                const QString f = c.toCaseFolded();
                auto fit = byFolded.find(f);
                quint32 id;
                if (fit != byFolded.end()) {
                    id = fit->second;
                } else {
                    id = quint32(folded.size());
                    folded.push_back(f);
                    byFolded.emplace(f, id);
                }
                slot = {data, c.size(), id};
                if (++used * 2 > table.size()) {
                    std::vector<Stored> old(table.size() * 2);
                    old.swap(table);
                    for (const Stored &o : old)
                        if (o.data)
                            slotOf(o.data, o.size) = o;
                }
                items[i] = {id, int(i), rowDateKey(r)};
            } else {
                items[i] = {slot.id, int(i), rowDateKey(r)};
            }
        }
        if (widenRankScale())
            for (Item &item : items)
                item.date = rowDateKey(*m_rows[size_t(item.row)]);
        const int width = keyWidth(rankScale);
        const qint64 padded = paddedLimit(width);
        std::vector<quint32> byRank(folded.size());
        std::iota(byRank.begin(), byRank.end(), 0u);
        std::sort(byRank.begin(), byRank.end(),
                  [&](quint32 a, quint32 b) { return folded[a] < folded[b]; });
        std::vector<quint32> rankOf(folded.size());
        for (size_t k = 0; k < byRank.size(); ++k)
            rankOf[byRank[k]] = quint32(k);
        // Whether a cell begins the next one in order (a cell that begins
        // another begins every cell between them).
        std::vector<char> beginsNext(folded.size(), 0);
        for (size_t k = 0; k + 1 < byRank.size(); ++k)
            beginsNext[k] = folded[byRank[k + 1]].startsWith(folded[byRank[k]]);
        // Families: a cell joins the family of the cells before it when one
        // of them begins it (`open` holds the cells of the family that begin
        // the last one, shortest first). A cell begins none of another
        // family's, so rows of different families order by family alone.
        std::vector<quint32> familyOf(folded.size());
        quint32 families = 0;
        {
            std::vector<size_t> open;
            for (size_t k = 0; k < byRank.size(); ++k) {
                const QString &text = folded[byRank[k]];
                while (!open.empty() && !text.startsWith(folded[byRank[open.back()]]))
                    open.pop_back();
                if (open.empty() && k > 0)
                    ++families;
                familyOf[k] = families;
                open.push_back(k);
            }
            if (!byRank.empty())
                ++families;
        }
        for (Item &item : items)
            item.cell = rankOf[item.cell];
        auto rowLess = rowLessOf([&](const Item &a, const Item &b) {
            if (a.cell == b.cell) {
                if (a.date >= 0 && a.date < padded && b.date >= 0 && b.date < padded)
                    return a.date < b.date;
                return dateKeyDigits(a.date, width) < dateKeyDigits(b.date, width);
            }
            const bool aLower = a.cell < b.cell;
            const Item &low = aLower ? a : b;
            const Item &high = aLower ? b : a;
            if (!beginsNext[low.cell])
                return aLower;
            const QString &lowText = folded[byRank[low.cell]];
            const QString &highText = folded[byRank[high.cell]];
            if (!highText.startsWith(lowText))
                return aLower;
            const int c = compareBegun(QStringView(highText).sliced(lowText.size()), KeyDigits(low.date, width),
                                       KeyDigits(high.date, width));
            return aLower ? c < 0 : c > 0;
        });
        if (!std::is_sorted(items.begin(), items.end(), rowLess)) {
            // The rows dealt out by family, keeping their order, then each
            // family sorted on its own: the same stable order, with the
            // comparisons kept within small neighbouring ranges.
            std::vector<size_t> start(size_t(families) + 1, 0);
            auto familyIndex = [&](const Item &it) {
                const quint32 f = familyOf[it.cell];
                return size_t(ascending ? f : families - 1 - f);
            };
            for (const Item &it : items)
                ++start[familyIndex(it) + 1];
            std::partial_sum(start.begin(), start.end(), start.begin());
            std::vector<Item> dealt(n);
            {
                std::vector<size_t> next(start.begin(), start.end() - 1);
                for (const Item &it : items)
                    dealt[next[familyIndex(it)]++] = it;
            }
            for (size_t f = 0; f < size_t(families); ++f)
                if (start[f + 1] - start[f] > 1)
                    std::stable_sort(dealt.begin() + qptrdiff(start[f]), dealt.begin() + qptrdiff(start[f + 1]),
                                     rowLess);
            items.swap(dealt);
        }
        takeOrder(items);
    }

    bool unchanged = true;
    for (size_t i = 0; i < n && unchanged; ++i)
        unchanged = order[i] == int(i);
    if (unchanged) {
        emit sortedByColumn(column, ascending);
        return true;
    }

    // The memory of the new order, and of the new places of the views'
    // persistent indexes, is taken before the rows move. Without it the
    // views are told that nothing moved, and the rows stay as they were.
    std::vector<int> newRowOf(n);
    std::vector<OperationRow *> sorted(n);
    for (size_t i = 0; i < n; ++i) {
        sorted[i] = m_rows[size_t(order[i])];
        newRowOf[size_t(order[i])] = int(i);
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QModelIndexList from, to;
    try {
        from = persistentIndexList();
        to.reserve(from.size());
        for (const QModelIndex &i : std::as_const(from)) {
            if (i.isValid() && i.row() < int(n))
                to << index(newRowOf[size_t(i.row())], i.column());
            else
                to << QModelIndex();
        }
    } catch (const std::bad_alloc &) {
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        throw;
    }
    m_rows.swap(sorted);
    try {
        changePersistentIndexList(from, to);
    } catch (const std::bad_alloc &) {
        // Qt moves the persistent indexes in two passes and cannot undo
        // what it did: the rows keep their new order, which the indexes
        // moved so far follow; the others keep their numbers.
    }
    noteAllBalancesStale();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit sortedByColumn(column, ascending);
    return true;
}

// ---------------------------------------------------------------------------
// balances

// A running sum of cents. The doors keep every balance of the account in
// date order within routines::kMaxCents, so in date order this is the exact
// sum; only a damaged document read for what it holds, shown in the order
// of another column, can take a sum further, and that is exact too up to
// what qint64 holds, where it stops rather than wrap round to the other sign.
static qint64 addCents(qint64 a, qint64 b)
{
    qint64 sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min() + 1;
    return sum;
}

namespace {
// The rows of one block of the balance extremes: a power of two.
constexpr int kRangeBlock = 512;
constexpr __int128 kRangeMax = routines::kMaxCents;
bool inRange128(__int128 v) { return v >= -kRangeMax && v <= kRangeMax; }
qint64 magnitude(qint64 v) { return v >= 0 ? v : (v == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -v); }

std::atomic<qint64> g_rangeCheckNanoseconds{0};
} // namespace

double Account::rangeCheckMilliseconds() { return double(g_rangeCheckNanoseconds.load()) / 1e6; }

bool Account::balancesInRange() const { return balancesWithin(nullptr, false); }

bool Account::changeLeavesRange(const RangeChange &change) const
{
    const auto start = std::chrono::steady_clock::now();
    const bool refused = balancesWithin(nullptr, false) && !balancesWithin(&change, true);
    g_rangeCheckNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    return refused;
}

bool Account::balancesCurrent(qint64 init) const
{
    return (TriListOperation == 1 || TriListOperation == -1) && m_blocksValid && !m_soldeAllStale && m_staleLo < 0
           && m_soldeCodec && m_soldeCodec == m_codec && m_soldeInit == init
           && m_soldeAscending == (TriListOperation > 0) && m_soldeRows == m_rows.size()
           && m_blockLow.size() == (m_rows.size() + kRangeBlock - 1) / kRangeBlock;
}

bool Account::balancesWithin(const RangeChange *change, bool assumeNowInRange) const
{
    const AmountCodec &c = codec();
    const int n = count();
    qint64 init0 = 0;
    const bool init0InRange = c.utilCentsInRange(FieldSoldeInit, init0);
    qint64 init1 = init0;
    if (change && change->initial) {
        if (!c.utilCentsInRange(*change->initial, init1))
            return false;
    } else if (!init0InRange) {
        return false;
    }

    // The records, each after every row of its day (as insertion puts it),
    // in their order within a day.
    struct Incoming {
        qint64 date;
        qint64 delta;   // credit - debit
        bool pointed;
        int gap;        // before the row of this position in date order
    };
    std::vector<Incoming> incoming;
    if (change && change->added) {
        incoming.reserve(change->added->size());
        for (const oLigne &r : *change->added) {
            qint64 debit = 0, credit = 0;
            if (!c.utilCentsInRange(r.debit, debit) || !c.utilCentsInRange(r.credit, credit))
                return false;
            incoming.push_back({newDateNum(r.jour, r.mois, r.annee), credit - debit, isPointed(r.pointage), 0});
        }
        std::stable_sort(incoming.begin(), incoming.end(),
                         [](const Incoming &x, const Incoming &y) { return x.date < y.date; });
    }

    // The rows in date order: the list itself when it is sorted by date
    // (from the bottom when the newest come first), else sorted here.
    const bool byDate = TriListOperation == 1 || TriListOperation == -1;
    const bool fromBottom = TriListOperation == -1;
    std::vector<int> order;
    std::vector<qint64> orderDates;
    if (!byDate && n > 0) {
        struct Key {
            qint64 day, rank;
            int row;
        };
        std::vector<Key> keys;
        keys.resize(size_t(n));
        for (int r = 0; r < n; ++r)
            keys[size_t(r)] = {keyDay(dateNum(m_rows[size_t(r)]->cells[kDate])), rankOf(*m_rows[size_t(r)]), r};
        std::stable_sort(keys.begin(), keys.end(), [](const Key &x, const Key &y) {
            return x.day != y.day ? x.day < y.day : x.rank < y.rank;
        });
        order.resize(size_t(n));
        orderDates.resize(size_t(n));
        for (int k = 0; k < n; ++k) {
            order[size_t(k)] = keys[size_t(k)].row;
            orderDates[size_t(k)] = keys[size_t(k)].day;
        }
        for (Incoming &in : incoming)
            in.date = keyDay(in.date);
    }
    auto rowAt = [&](int pos) -> const OperationRow & {
        return *m_rows[size_t(!order.empty() ? order[size_t(pos)] : (fromBottom ? n - 1 - pos : pos))];
    };
    auto dateAt = [&](int pos) { return !orderDates.empty() ? orderDates[size_t(pos)] : dateNum(rowAt(pos).cells[kDate]); };
    auto deltaOf = [&](const OperationRow &row) { return amountCents(row, kCredit) - amountCents(row, kDebit); };

    // Each record goes after every row of its day: past the last position
    // whose date is on or before its own.
    {
        int lo = 0;
        for (Incoming &in : incoming) {
            int hi = n;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (dateAt(mid) <= in.date)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            in.gap = lo;
        }
    }
    // The positions of the rows taken out.
    std::vector<int> gone;
    std::vector<int> positionOfRow;
    auto positionOf = [&](int row) {
        if (order.empty())
            return fromBottom ? n - 1 - row : row;
        if (positionOfRow.empty()) {
            positionOfRow.resize(size_t(n));
            for (int k = 0; k < n; ++k)
                positionOfRow[size_t(order[size_t(k)])] = k;
        }
        return positionOfRow[size_t(row)];
    };
    if (change && !change->removed.isEmpty()) {
        gone.reserve(size_t(change->removed.size()));
        for (int r : change->removed)
            if (r >= 0 && r < n)
                gone.push_back(positionOf(r));
        std::sort(gone.begin(), gone.end());
        gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    }

    // The running balances as they are, less the initial balance (S), by
    // position: read from the rows when they are current, else counted here.
    const bool current = byDate && init0InRange && balancesCurrent(init0);
    std::vector<__int128> sums;
    if (!current) {
        sums.resize(size_t(n));
        __int128 s = 0;
        for (int pos = 0; pos < n; ++pos) {
            const OperationRow &row = rowAt(pos);
            if (!assumeNowInRange
                && (!routines::centsInRange(amountCents(row, kDebit)) || !routines::centsInRange(amountCents(row, kCredit))))
                return false;
            s += deltaOf(row);
            sums[size_t(pos)] = s;
        }
    } else if (!assumeNowInRange) {
        for (qint64 largest : m_blockAmount)
            if (largest > routines::kMaxCents)
                return false;
    }
    auto sumAt = [&](int pos) -> __int128 {
        return current ? __int128(rowAt(pos).soldeCents) - init0 : sums[size_t(pos)];
    };
    // Whether the rows of positions [a, b), each moved by `shift`, stay
    // within the range.
    auto stretchWithin = [&](int a, int b, __int128 shift) {
        if (!current) {
            for (int pos = a; pos < b; ++pos)
                if (!inRange128(sums[size_t(pos)] + shift))
                    return false;
            return true;
        }
        qint64 lo = std::numeric_limits<qint64>::max(), hi = std::numeric_limits<qint64>::min();
        int pos = a;
        for (; pos < b && pos % kRangeBlock != 0; ++pos) {
            lo = std::min(lo, rowAt(pos).soldeCents);
            hi = std::max(hi, rowAt(pos).soldeCents);
        }
        for (; pos + kRangeBlock <= b; pos += kRangeBlock) {
            lo = std::min(lo, m_blockLow[size_t(pos / kRangeBlock)]);
            hi = std::max(hi, m_blockHigh[size_t(pos / kRangeBlock)]);
        }
        for (; pos < b; ++pos) {
            lo = std::min(lo, rowAt(pos).soldeCents);
            hi = std::max(hi, rowAt(pos).soldeCents);
        }
        return inRange128(__int128(lo) - init0 + shift) && inRange128(__int128(hi) - init0 + shift);
    };

    // The rows in date order with the change made: stretches of unchanged
    // rows, each moved by what was inserted and taken out before it, and
    // the records, each the balance before it plus its own amount.
    __int128 shift = init1;
    __int128 previous = init1;   // the balance after the last row so far
    int at = 0;
    auto runTo = [&](int end) {
        if (end <= at)
            return true;
        if (!stretchWithin(at, end, shift))
            return false;
        previous = sumAt(end - 1) + shift;
        at = end;
        return true;
    };
    size_t nextGone = 0, nextIn = 0;
    while (nextGone < gone.size() || nextIn < incoming.size()) {
        if (nextIn < incoming.size() && (nextGone == gone.size() || incoming[nextIn].gap <= gone[nextGone])) {
            const Incoming &in = incoming[nextIn++];
            if (!runTo(in.gap))
                return false;
            previous += in.delta;
            if (!inRange128(previous))
                return false;
            shift += in.delta;
        } else {
            const int pos = gone[nextGone++];
            if (!runTo(pos))
                return false;
            shift -= deltaOf(rowAt(pos));
            at = pos + 1;
        }
    }
    if (!runTo(n))
        return false;

    // The bank balance: the initial balance and the pointed rows.
    __int128 bank = init1 + pointedSum();
    if (change) {
        for (int pos : gone)
            if (isPointed(rowAt(pos).cells[kMark]))
                bank -= deltaOf(rowAt(pos));
        for (const Incoming &in : incoming)
            if (in.pointed)
                bank += in.delta;
        if (!change->marked.isEmpty()) {
            const bool pointedAfter = isPointed(change->mark);
            std::vector<int> marked;
            marked.reserve(size_t(change->marked.size()));
            for (int r : change->marked)
                if (r >= 0 && r < n)
                    marked.push_back(r);
            std::sort(marked.begin(), marked.end());
            marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
            for (int r : marked) {
                const OperationRow &row = *m_rows[size_t(r)];
                if (isPointed(row.cells[kMark]) == pointedAfter
                    || std::binary_search(gone.begin(), gone.end(), positionOf(r)))
                    continue;
                bank += pointedAfter ? deltaOf(row) : -deltaOf(row);
            }
        }
    }
    return inRange128(bank);
}

void Account::setModified(bool on)
{
    if (m_modified == on)
        return;
    m_modified = on;
    emit modifiedChanged(on);
}

void Account::noteAllBalancesStale()
{
    m_soldeAllStale = true;
    m_staleLo = m_staleHi = -1;
}

void Account::noteRowChanged(int row)
{
    if (m_soldeAllStale)
        return;
    m_staleLo = m_staleLo < 0 ? row : std::min(m_staleLo, row);
    m_staleHi = std::max(m_staleHi, row);
}

void Account::noteRowsInserted(int row, int n)
{
    m_soldeRows += size_t(n);
    if (m_soldeAllStale)
        return;
    if (m_staleLo >= 0) {
        // The stale rows at or below the insertion move down with it.
        if (m_staleLo >= row)
            m_staleLo += n;
        if (m_staleHi >= row)
            m_staleHi += n;
        m_staleLo = std::min(m_staleLo, row);
        m_staleHi = std::max(m_staleHi, row + n - 1);
    } else {
        m_staleLo = row;
        m_staleHi = row + n - 1;
    }
}

void Account::noteRowsRemoved(int row, int n)
{
    m_soldeRows -= std::min(m_soldeRows, size_t(n));
    if (m_soldeAllStale)
        return;
    auto moved = [&](int x) { return x < row ? x : (x >= row + n ? x - n : row); };
    // Ascending, the balances are stale from the row that takes the removed
    // ones' place; descending, from the row above them.
    const int above = std::max(row - 1, 0);
    if (m_staleLo >= 0) {
        m_staleLo = std::min(moved(m_staleLo), row);
        m_staleHi = std::max(moved(m_staleHi), above);
    } else {
        m_staleLo = row;
        m_staleHi = above;
    }
}

void Account::noteRowIn(OperationRow *row)
{
    if (!m_bankValid)
        return;
    try {
        m_bankPending.push_back(row);
    } catch (const std::bad_alloc &) {
        // No room to keep up: the next bank balance is a full pass.
        m_bankValid = false;
        m_bankPending.clear();
        return;
    }
    // Past this many, one full pass costs less than keeping up.
    if (m_bankPending.size() > m_rows.size() / 2 + 64) {
        m_bankValid = false;
        m_bankPending.clear();
    }
}

void Account::noteRowOut(OperationRow *row, bool stays)
{
    if (row->inBank) {
        if (isPointed(row->cells[kMark])) {
            const qint64 debit = amountCents(*row, kDebit), credit = amountCents(*row, kCredit);
            m_bankSum -= __int128(credit) - __int128(debit);
        }
        row->inBank = false;
        --m_bankRows;
    }
    if (stays)
        noteRowIn(row);
}

void Account::CalcSolde()
{
    if (m_rows.empty() || TriListOperation == 0)
        return;
    if (m_commandDepth > 0 && m_keepShownBalances)
        keepShownBalances();
    // Whole cents: the running sum never drifts. The texts are made when
    // a cell is first shown or read.
    const qint64 init = codec().utilCents(FieldSoldeInit);
    const bool ascending = TriListOperation > 0;
    const int n = count();
    bool full = m_soldeAllStale || m_soldeCodec != m_codec || init != m_soldeInit
                || ascending != m_soldeAscending || m_soldeRows != m_rows.size();
    m_soldeCodec = m_codec;
    qint64 b = init;
    auto step = [&](int r) {
        OperationRow &row = *m_rows[size_t(r)];
        b = addCents(b, -amountCents(row, 5));
        b = addCents(b, amountCents(row, 6));
        row.soldeCents = b;
        row.soldeKnown = row.soldeLazy = true;
    };
    // Only the rows from the first stale one on (in the direction the
    // balances run) are summed again, from the balance of the row before it.
    int from = ascending ? 0 : n - 1;
    if (!full) {
        if (m_staleLo < 0) {
            from = ascending ? n : -1;
        } else if (ascending) {
            from = std::min(m_staleLo, n);
            if (from > 0) {
                const OperationRow &before = *m_rows[size_t(from - 1)];
                full = !before.soldeKnown;
                b = before.soldeCents;
            }
        } else {
            from = std::min(m_staleHi, n - 1);
            if (from < n - 1) {
                const OperationRow &before = *m_rows[size_t(from + 1)];
                full = !before.soldeKnown;
                b = before.soldeCents;
            }
        }
        if (full) {
            from = ascending ? 0 : n - 1;
            b = init;
        }
    }
    // The rows lie anywhere in the pool once sorted: each is fetched a
    // little ahead of its turn.
    constexpr int kAhead = 16;
    auto fetch = [&](int r) {
        const OperationRow *ahead = m_rows[size_t(r)];
        __builtin_prefetch(&ahead->debitCents, 1);
        __builtin_prefetch(&ahead->soldeCents, 1);
    };
    // The extremes of the blocks from the first one recomputed on (a block
    // counts positions in the order the balances run). Without the memory
    // for them, the range checks count for themselves.
    const size_t blocks = (size_t(n) + kRangeBlock - 1) / kRangeBlock;
    bool keepBlocks = full || m_blocksValid;
    try {
        m_blockLow.resize(blocks);
        m_blockHigh.resize(blocks);
        m_blockAmount.resize(blocks);
    } catch (const std::bad_alloc &) {
        keepBlocks = false;
    }
    const int firstPosition = full ? 0 : (ascending ? from : n - 1 - from);
    qint64 low = 0, high = 0, largest = 0;
    auto take = [&](const OperationRow &row, int position) {
        const qint64 amount = std::max(magnitude(row.debitCents), magnitude(row.creditCents));
        if (position % kRangeBlock == 0) {
            low = high = row.soldeCents;
            largest = amount;
        } else {
            low = std::min(low, row.soldeCents);
            high = std::max(high, row.soldeCents);
            largest = std::max(largest, amount);
        }
        if ((position + 1) % kRangeBlock == 0 || position == n - 1) {
            const size_t block = size_t(position / kRangeBlock);
            m_blockLow[block] = low;
            m_blockHigh[block] = high;
            m_blockAmount[block] = largest;
        }
    };
    if (keepBlocks && n > 0) {
        // The rows of the first block before the first one recomputed (the
        // last block when rows left the end of the list, so that what they
        // held leaves its extremes).
        const int upTo = std::min(firstPosition, n);
        for (int position = upTo - upTo % kRangeBlock; position < upTo; ++position) {
            const OperationRow &row = *m_rows[size_t(ascending ? position : n - 1 - position)];
            amountCents(row, kDebit);
            take(row, position);
        }
    }
    if (ascending) {
        for (int r = from; r < n; ++r) {
            if (r + kAhead < n)
                fetch(r + kAhead);
            step(r);
            if (keepBlocks)
                take(*m_rows[size_t(r)], r);
        }
    } else {
        for (int r = from; r >= 0; --r) {
            if (r >= kAhead)
                fetch(r - kAhead);
            step(r);
            if (keepBlocks)
                take(*m_rows[size_t(r)], n - 1 - r);
        }
    }
    m_blocksValid = keepBlocks;
    m_soldeAllStale = false;
    m_staleLo = m_staleHi = -1;
    m_soldeInit = init;
    m_soldeAscending = ascending;
    m_soldeRows = m_rows.size();
    emit dataChanged(index(0, 7), index(n - 1, 7));
    emit balancesChanged();
}

// init + sum, which the doors keep within the range; beyond qint64 (a
// damaged document's recovered rows only) it stops at its ends.
static qint64 bankCents(qint64 init, __int128 sum)
{
    const __int128 b = __int128(init) + sum;
    constexpr __int128 hi = std::numeric_limits<qint64>::max(), lo = -hi;
    return qint64(std::clamp(b, lo, hi));
}

__int128 Account::pointedSum() const
{
    if (m_bankValid) {
        // Count in the rows that entered or changed since.
        for (OperationRow *row : m_bankPending) {
            if (row->id == 0 || row->inBank)
                continue;
            if (isPointed(row->cells[kMark])) {
                const qint64 debit = amountCents(*row, kDebit), credit = amountCents(*row, kCredit);
                m_bankSum += __int128(credit) - __int128(debit);
            }
            row->inBank = true;
            ++m_bankRows;
        }
        m_bankPending.clear();
        if (m_bankRows != m_rows.size())
            m_bankValid = false;
    }
    if (!m_bankValid) {
        m_bankSum = 0;
        for (OperationRow *row : m_rows) {
            if (isPointed(row->cells[kMark])) {
                const qint64 debit = amountCents(*row, kDebit), credit = amountCents(*row, kCredit);
                m_bankSum += __int128(credit) - __int128(debit);
            }
            row->inBank = true;
        }
        m_bankRows = m_rows.size();
        m_bankPending.clear();
        m_bankValid = true;
    }
    return m_bankSum;
}

void Account::CalcSoldeBanque()
{
    if (m_rows.empty())
        return;
    // The bank balance is one sum, whatever the order of the rows.
    const qint64 init = codec().utilCents(FieldSoldeInit);
    FieldSoldeBanque = codec().centsToSolde(bankCents(init, pointedSum()));
    emit balancesChanged();
}

// ---------------------------------------------------------------------------
// description index

namespace {
// What QString::compare(x, y, Qt::CaseInsensitive) compares, made once per
// text: every UTF-16 unit case-folded, a low surrogate that follows a high
// one standing for the folded code point of the pair. Two texts compare as
// these sequences do, element by element, a shorter one first.
void appendFoldedKey(std::vector<char32_t> &out, QStringView text)
{
    char32_t last = 0;
    for (const QChar c : text) {
        const char32_t unit = c.unicode();
        char32_t v = unit;
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
            v = QChar::surrogateToUcs4(char16_t(last), char16_t(unit));
        last = unit;
        if (v < 0x80)
            v = (v >= 'A' && v <= 'Z') ? v + 32 : v;
        else
            v = QChar::toCaseFolded(v);
        out.push_back(v);
    }
}

// The position of `description` in the description index (sorted letter
// case aside), and whether a text equal to it, letter case aside, is there.
qsizetype indexPosition(const QStringList &index, const QString &description, bool *present)
{
    const auto it = std::lower_bound(index.cbegin(), index.cend(), description,
                                     [](const QString &x, const QString &y) {
                                         return x.compare(y, Qt::CaseInsensitive) < 0;
                                     });
    *present = it != index.cend() && it->compare(description, Qt::CaseInsensitive) == 0;
    return it - index.cbegin();
}
} // namespace

bool Account::descriptionBefore(const QString &x, const QString &y)
{
    const int c = x.compare(y, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : x < y;
}

bool Account::addToDescriptionIndex(const QString &description)
{
    return insertIntoIndex(description) >= 0;
}

void Account::InitlbIndex()
{
    LbIndex.clear();
    if (m_rows.empty())
        return;
    // Rows read from a document share one text per distinct description, so
    // most repeated texts are dropped by their storage, in a small open-addressed
    // table; texts equal but stored apart sit side by side after the sort
    // and collapse there.
    std::vector<const QString *> work;
    {
        // Kept at most half full, so that it stays as small as the number
        // of distinct storages allows.
        std::vector<const void *> table(1024, nullptr);
        size_t used = 0;
        auto slotOf = [&table](const void *storage) -> const void *& {
            const size_t mask = table.size() - 1;
            for (size_t h = ((quintptr(storage) >> 4) * 0x9E3779B97F4A7C15ULL) >> 16;; ++h) {
                const void *&slot = table[h & mask];
                if (slot == storage || !slot)
                    return slot;
            }
        };
        bool emptySeen = false;
        for (const auto &row : m_rows) {
            const QString &d = row->cells[kDescription];
            if (d.isEmpty()) {
                if (!emptySeen)
                    work.push_back(&d);
                emptySeen = true;
                continue;
            }
            const void *storage = d.constData();
            const void *&slot = slotOf(storage);
            if (slot)
                continue;
            slot = storage;
            work.push_back(&d);
            if (++used * 2 > table.size()) {
                std::vector<const void *> old(table.size() * 2, nullptr);
                old.swap(table);
                for (const void *p : old)
                    if (p)
                        slotOf(p) = p;
            }
        }
    }
    // Letter case aside, so that two forms of one description meet and
    // collapse; the exact text breaks ties, so the order is always the same.
    // Each text's case-folded key is made once, not at every comparison.
    struct Entry {
        // The first twelve key elements, 16 bits apiece: 0 past the end,
        // the element plus one, or 0xFFFF for an element that does not fit
        // and for every one after it (equal heads then compare in full).
        quint64 head[3];
        size_t offset;
        quint32 size;
        quint32 text;   // in `work`
    };
    std::vector<char32_t> keys;
    {
        size_t total = 0;
        for (const QString *text : work)
            total += size_t(text->size());
        keys.reserve(total);
    }
    std::vector<Entry> entries;
    entries.reserve(work.size());
    // The texts are copied as their keys are made, while their storage is
    // at hand, then moved into place.
    QStringList copies;
    copies.reserve(qsizetype(work.size()));
    for (size_t w = 0; w < work.size(); ++w) {
        copies << *work[w];
        const size_t offset = keys.size();
        appendFoldedKey(keys, *work[w]);
        const size_t size = keys.size() - offset;
        quint64 head[3] = {0, 0, 0};
        bool saturated = false;
        for (size_t i = 0; i < 12; ++i) {
            quint64 e = 0;
            if (saturated || (i < size && keys[offset + i] >= 0xFFFE)) {
                saturated = true;
                e = 0xFFFF;
            } else if (i < size) {
                e = keys[offset + i] + 1;
            }
            head[i / 4] = (head[i / 4] << 16) | e;
        }
        entries.push_back({{head[0], head[1], head[2]}, offset, quint32(size), quint32(w)});
    }
    auto keyCompare = [&](const Entry &x, const Entry &y) {
        if (x.head[0] != y.head[0])
            return x.head[0] < y.head[0] ? -1 : 1;
        if (x.head[1] != y.head[1])
            return x.head[1] < y.head[1] ? -1 : 1;
        if (x.head[2] != y.head[2])
            return x.head[2] < y.head[2] ? -1 : 1;
        const char32_t *a = keys.data() + x.offset;
        const char32_t *b = keys.data() + y.offset;
        const size_t common = std::min(x.size, y.size);
        for (size_t i = 0; i < common; ++i)
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
        return x.size == y.size ? 0 : (x.size < y.size ? -1 : 1);
    };
    std::sort(entries.begin(), entries.end(), [&](const Entry &x, const Entry &y) {
        const int c = keyCompare(x, y);
        return c != 0 ? c < 0 : *work[x.text] < *work[y.text];
    });
    auto copyOf = [&](const Entry &e) -> QString & { return copies[qsizetype(e.text)]; };
    LbIndex.reserve(qsizetype(entries.size()));
    LbIndex << std::move(copyOf(entries.front()));
    for (size_t k = 1, kept = 0; k < entries.size(); ++k)
        if (keyCompare(entries[k], entries[kept]) != 0) {
            LbIndex << std::move(copyOf(entries[k]));
            kept = k;
        }
}

int Account::insertIntoIndex(const QString &description)
{
    bool present = false;
    const qsizetype at = indexPosition(LbIndex, description, &present);
    if (present)
        return -1;
    try {
        LbIndex.insert(at, description);
    } catch (const std::bad_alloc &) {
        // The index is only the descriptions' popup, made again from the
        // rows when the account is next read: without room it goes without.
        return -1;
    }
    return int(at);
}

// ---------------------------------------------------------------------------
// category codes of old documents

namespace {
// The category name a code stands for, or the cell itself. A cell that
// already is one of the names (letter case aside) is kept as it is.
QString categoryFor(const QString &cellText, const QStringList &names)
{
    for (const QString &name : names)
        if (cellText.compare(name, Qt::CaseInsensitive) == 0)
            return cellText;
    const QString code = cellText.left(2);
    for (const QString &name : names)
        if (name.left(2).compare(code, Qt::CaseInsensitive) == 0)
            return name;
    return cellText;
}
} // namespace

void Account::UtiliserLibelleCategories()
{
    QStringList names;
    const qint64 nb = std::min<qint64>(routines::NbCategories, routines::ListeCategories.size());
    for (qint64 i = 0; i < nb; ++i)
        names << routines::ListeCategories.at(i);

    // A standard table (TextHash): the read is refused without its memory.
    std::unordered_map<QString, QString, TextHash> memo;
    auto convert = [&](const QString &t) {
        auto it = memo.find(t);
        if (it != memo.end())
            return it->second;
        const QString v = categoryFor(t, names);
        memo.emplace(t, v);
        return v;
    };
    for (auto &row : m_rows)
        row->cells[kCategory] = convert(row->cells[kCategory]);
    if (!m_rows.empty())
        emit dataChanged(index(0, 4), index(count() - 1, 4));

    const QStringList w = columnWidths.split(QLatin1Char(','));
    static const QStringList defaults =
        QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0").split(QLatin1Char(','));
    auto entry = [&](int i) { return i < w.size() && !w.at(i).isEmpty() ? w.at(i) : defaults.at(i); };
    QString out;
    for (int i = 0; i < 4; ++i)
        out += entry(i) + QLatin1Char(',');
    out += QStringLiteral("72,");
    out += entry(5) + QLatin1Char(',') + entry(6) + QLatin1Char(',') + entry(7);
    columnWidths = out;

    for (QStringList &r : FieldOpAutoMois)
        if (r.size() > 4)
            r[4] = convert(r[4]);
    for (QStringList &r : FieldOpAutoAnnee)
        if (r.size() > 4)
            r[4] = convert(r[4]);
}

// ---------------------------------------------------------------------------

int Account::dueMonthCount() const
{
    const QDate t = seams::today();
    const qint64 c = qint64(t.year()) * 12 + t.month();
    const qint64 g = (gDateAuto / 100) * 12 + (gDateAuto % 100);
    const qint64 d = c - g;
    if (d <= 0)
        return 0;
    return int(std::min<qint64>(d, std::numeric_limits<int>::max()));
}

// ---------------------------------------------------------------------------
// bulk insertion

QList<int> Account::insertOperations(std::vector<oLigne> &records)
{
    QList<int> rows;
    if (records.empty())
        return rows;
    allOrNothing(records.size(), [&] { rows = insertOperationsNow(records); });
    return rows;
}

QList<int> Account::insertOperationsNow(std::vector<oLigne> &records)
{
    QList<int> rows;
    rows.reserve(qsizetype(records.size()));
    // A part of exactly its width in digits is its own formatted form (what
    // an import or a paste hands over).
    const auto format = [](QString &part, qint64 width) {
        if (part.size() != width
            || !std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            part = routines::formatagedate(part, width);
    };
    for (oLigne &r : records) {
        format(r.jour, 2);
        format(r.mois, 2);
        format(r.annee, 4);
    }
    // A few records: one by one, so that the list keeps its selection
    // (without the memory for one of them, the command's way back takes
    // the others out again).
    if (records.size() < 64) {
        for (oLigne &r : records) {
            const int row = insertRecord(r);
            for (int &earlier : rows)
                earlier += earlier >= row;
            rows.append(row);
        }
        return rows;
    }

    // Into an empty list out of date order, the first record goes in as it
    // is (it takes no rank and sorts nothing); the others follow it.
    if (m_rows.empty() && TriListOperation != 1 && TriListOperation != -1) {
        const quint64 firstId = idAt(insertRecord(records.front()));
        std::vector<oLigne> rest(std::make_move_iterator(records.begin() + 1),
                                 std::make_move_iterator(records.end()));
        const QList<int> restRows = insertOperations(rest);
        std::move(rest.begin(), rest.end(), records.begin() + 1);
        rows.append(rowOfId(firstId));
        rows.append(restRows);
        return rows;
    }

    // The rows in date order first, as CalIndex brings them (an empty list
    // is left as it is).
    if (TriListOperation < 0) {
        if (TriListOperation != -1)
            TriParDateDown();
    } else if (TriListOperation != 1) {
        TriParDateUp();
    }
    const bool down = TriListOperation < 0;

    struct Incoming {
        qint64 key;
        size_t index;
        OperationRow *row;
    };
    // Everything the merge asks of memory is taken before the rows change:
    // without it, the rows taken from the pool go back to it and nothing is
    // inserted.
    std::vector<Incoming> incoming;
    std::vector<int> position;
    std::vector<OperationRow *> merged;
    std::vector<size_t> newRows;   // where the records went, in `merged`
    // The date of each present row, read once when the bisections first ask
    // for it (kUnread until then).
    constexpr qint64 kUnread = std::numeric_limits<qint64>::min();
    std::vector<qint64> rowKeys;
    try {
        rowKeys.assign(m_rows.size(), kUnread);
        m_free.reserve(m_free.size() + records.size());
        incoming.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            const oLigne &record = records[i];
            incoming.push_back({newDateNum(record.jour, record.mois, record.annee), i, allocRow()});
            OperationRow *row = incoming.back().row;
            row->cells[0] = record.pointage;
            QString &date = row->cells[1];
            date.reserve(record.jour.size() + record.mois.size() + record.annee.size() + 2);
            date += record.jour;
            date += QLatin1Char('/');
            date += record.mois;
            date += QLatin1Char('/');
            date += record.annee;
            row->cells[2] = record.nature;
            row->cells[3] = record.description;
            row->cells[4] = record.code;
            row->cells[5] = record.debit;
            row->cells[6] = record.credit;
            row->cells[7] = record.solde;
        }
        // Ascending: a record goes after the rows of its date, so records of
        // one date keep their order. Descending: it goes above them, so
        // records of one date come out in reverse order.
        if (down)
            std::sort(incoming.begin(), incoming.end(), [](const Incoming &a, const Incoming &b) {
                return a.key != b.key ? a.key > b.key : a.index > b.index;
            });
        else
            std::stable_sort(incoming.begin(), incoming.end(),
                             [](const Incoming &a, const Incoming &b) { return a.key < b.key; });
        position.assign(records.size(), -1);
        merged.reserve(m_rows.size() + incoming.size());
        newRows.reserve(incoming.size());
    } catch (const std::bad_alloc &) {
        for (const Incoming &in : incoming)
            releaseRow(in.row);
        throw;
    }

    // The rows stay in date order, so the place of each record (after the
    // rows of its date, or above them when descending) is found by
    // bisection from the last one, and the rows between are moved as a
    // block.
    size_t e = 0;
    for (const Incoming &in : incoming) {
        size_t lo = e, hi = m_rows.size();
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            qint64 &k = rowKeys[mid];
            if (k == kUnread)
                k = dateNum(m_rows[mid]->cells[kDate]);
            if (down ? k > in.key : k <= in.key)
                lo = mid + 1;
            else
                hi = mid;
        }
        merged.insert(merged.end(), m_rows.begin() + qptrdiff(e), m_rows.begin() + qptrdiff(lo));
        e = lo;
        position[in.index] = int(merged.size());
        newRows.push_back(merged.size());
        merged.push_back(in.row);
    }
    merged.insert(merged.end(), m_rows.begin() + qptrdiff(e), m_rows.end());

    // The ranks are written before the rows are in the list: without the
    // memory for them, the records' rows go back to the pool.
    try {
        // Ranks within the day: each new row takes the next rank of its day, and
        // the rows after it on the same day (in the direction of the ranks) are
        // numbered on from it, as single insertions do. Only the days that
        // received a record are walked.
        const qsizetype n = qsizetype(merged.size());
        auto rankOf = [&](qsizetype k) { return leadingInt(merged[size_t(k)]->cells[kRank]); };
        auto sameDate = [&](qsizetype a, qsizetype b) {
            return merged[size_t(a)]->cells[kDate] == merged[size_t(b)]->cells[kDate];
        };
        // In the direction of the ranks: the rows from the top, or from the
        // bottom when descending.
        if (down)
            std::reverse(newRows.begin(), newRows.end());
        qsizetype done = 0;   // steps already walked
        std::vector<size_t> pastLargest;
        for (const size_t at : newRows) {
            const qsizetype first = down ? n - 1 - qsizetype(at) : qsizetype(at);
            if (first < done)
                continue;
            for (qsizetype step = first; step < n; ++step) {
                const qsizetype k = down ? n - 1 - step : step;
                const qsizetype prev = down ? k + 1 : k - 1;
                const bool hasPrev = prev >= 0 && prev < n && sameDate(prev, k);
                if (step == first || hasPrev)
                    keepAsItWas(*merged[size_t(k)], kRank);
                if (step == first)
                    merged[size_t(k)]->cells[kRank] = routines::digitsText(hasPrev ? rankOf(prev) + 1 : 1);
                else if (hasPrev)
                    merged[size_t(k)]->cells[kRank] = routines::digitsText(rankOf(prev) + 1);
                else
                    break;
                if (rankOf(k) > kMaxRank)
                    pastLargest.push_back(size_t(k));
                done = step + 1;
            }
        }
        // A day whose ranks went past the largest is numbered again.
        for (size_t k : pastLargest)
            if (rankOf(qsizetype(k)) > kMaxRank)
                numberDayAgain(merged, k, down, [this](OperationRow &row, int column) { keepAsItWas(row, column); });

        beginResetModel();
    } catch (const std::bad_alloc &) {
        for (const Incoming &in : incoming)
            releaseRow(in.row);
        throw;
    }
    m_rows.swap(merged);
    noteAllBalancesStale();
    for (size_t k : newRows)
        noteRowIn(m_rows[k]);
    setModified(true);
    endResetModel();

    for (int p : position)
        rows.append(p);
    return rows;
}
