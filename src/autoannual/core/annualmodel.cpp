/*
 * Holds the rows of an annual operations list as a Qt table model: each row has nine text cells
 * and an identity drawn from one atomic counter. Views read cells through data() and headerData().
 * The window edits rows through insertRowCells, setRowCells, removeRowAt and setRows, and each of
 * these sends the model's begin/end or dataChanged notifications. A drag writes the sorted row
 * numbers together with the model's address, and only a drop back onto the same model is accepted.
 * That drop moves the rows one by one, by identity, through moveRows, then emits rowsReordered.
 */
#include "autoannual/core/annualmodel.h"

#include "foundations/mdialogs.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>
#include <atomic>

namespace {

const QString kRowsMime = QStringLiteral("application/x-quillfen-annual-rows");

quint64 nextId()
{
    // The counter starts at zero and is pre-incremented, so the first identity is 1 and 0 stays
    // free to mean "no row" in idAt and rowOfId.
    static std::atomic<quint64> counter{0};
    return ++counter;
}

} // namespace

AnnualModel::AnnualModel(QObject *parent) : QAbstractTableModel(parent) {}

int AnnualModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int AnnualModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant AnnualModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || index.column() >= kColumns)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows.at(index.row()).cells.at(index.column());
    // Columns 5 to 7 (debit, credit, annual total) are right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() >= 5 && index.column() <= 7)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant AnnualModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // One heading per column from the catalogue text; the month codes have none.
    return mDialogs::efenteteOpAutoAnnuelles().split(QLatin1Char('\t')).value(section);
}

Qt::ItemFlags AnnualModel::flags(const QModelIndex &index) const
{
    // Only the root accepts drops; rows are drag sources but not drop targets.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

Qt::DropActions AnnualModel::supportedDropActions() const { return Qt::MoveAction; }
Qt::DropActions AnnualModel::supportedDragActions() const { return Qt::MoveAction; }

QStringList AnnualModel::mimeTypes() const { return {kRowsMime}; }

QMimeData *AnnualModel::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rows;
    for (const QModelIndex &i : indexes)
        if (i.isValid() && !rows.contains(i.row()))
            rows.append(i.row());
    // Sorting makes the rows move in list order, whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The list's own address keeps a drop from another list out.
    out << quintptr(this) << rows;
    auto *mime = new QMimeData;
    mime->setData(kRowsMime, bytes);
    return mime;
}

bool AnnualModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                  const QModelIndex &) const
{
    if (!data || action != Qt::MoveAction || !data->hasFormat(kRowsMime))
        return false;
    QDataStream in(data->data(kRowsMime));
    quintptr source = 0;
    in >> source;
    // A drag from any other model carries another address and is refused.
    return source == quintptr(this);
}

bool AnnualModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                               const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, 0, parent))
        return false;
    QDataStream in(data->data(kRowsMime));
    quintptr source = 0;
    QList<int> rows;
    in >> source >> rows;
    if (rows.isEmpty())
        return false;
    int destination = row;
    // A negative row means the drop landed on an item or past the end; that item's row or the end
    // is used, then clamped to 0..count().
    if (destination < 0)
        destination = parent.isValid() ? parent.row() : count();
    destination = std::clamp(destination, 0, count());
    // The rows are one block when the list has single selection; moved one
    // by one otherwise, keeping their order.
    bool moved = false;
    int insertAt = destination;
    QList<quint64> order;
    // Identities are taken before any move, because each move shifts the row numbers the drag
    // recorded.
    for (int r : rows)
        order.append(idAt(r));
    for (quint64 id : order) {
        const int from = rowOfId(id);
        if (from < 0)
            continue;
        int to = insertAt;
        // A row already at the insertion point, or just before it, stays put and the next row goes
        // after it. Example: in A,B,C,D, dragging B and D to 1 leaves B (insertAt becomes 2), then
        // moves D from 3 to 2, giving A,B,D,C.
        if (from == to || from + 1 == to) {
            insertAt = from + 1;
            continue;
        }
        if (moveRows(QModelIndex(), from, 1, QModelIndex(), to)) {
            moved = true;
            // Moving down, the row lands at to-1, so the next one goes at to; moving up, it lands
            // at to, so the next one goes at to+1.
            insertAt = from < to ? to : to + 1;
        }
    }
    if (moved)
        emit rowsReordered();
    // The view must not remove the dragged rows afterwards: nothing is
    // reported as dropped.
    return false;
}

bool AnnualModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count_,
                           const QModelIndex &destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count_ < 1 || sourceRow < 0
        || sourceRow + count_ > count() || destinationChild < 0 || destinationChild > count())
        return false;
    // A destination inside the block or right after it changes nothing, and beginMoveRows would
    // refuse it.
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count_)
        return false;
    if (!beginMoveRows(QModelIndex(), sourceRow, sourceRow + count_ - 1, QModelIndex(), destinationChild))
        return false;
    QList<Row> block = m_rows.mid(sourceRow, count_);
    m_rows.remove(sourceRow, count_);
    // Removing the block first shifts later positions down by its length. Example: row 1 moved to
    // child 4 is removed, then inserted at 3, just before what was row 4.
    const int to = destinationChild > sourceRow ? destinationChild - count_ : destinationChild;
    for (int i = 0; i < count_; ++i)
        m_rows.insert(to + i, block.at(i));
    endMoveRows();
    return true;
}

QStringList AnnualModel::nineCells(const QStringList &cells)
{
    // Extra cells are cut and missing ones are filled with empty strings, so every row has exactly
    // kColumns cells; data() and cell() rely on this when indexing.
    QStringList nine = cells.mid(0, kColumns);
    while (nine.size() < kColumns)
        nine.append(QString());
    return nine;
}

QString AnnualModel::cell(int row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= kColumns)
        return QString();
    return m_rows.at(row).cells.at(column);
}

QStringList AnnualModel::rowCells(int row) const
{
    // Outside the list the result is nine empty strings, not an empty list.
    if (row < 0 || row >= count())
        return QStringList(kColumns);
    return m_rows.at(row).cells;
}

QList<QStringList> AnnualModel::rows() const
{
    QList<QStringList> out;
    out.reserve(m_rows.size());
    for (const Row &r : m_rows)
        out.append(r.cells);
    return out;
}

quint64 AnnualModel::idAt(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row).id : 0;
}

int AnnualModel::rowOfId(quint64 id) const
{
    if (id == 0)
        return -1;
    for (int r = 0; r < count(); ++r)
        if (m_rows.at(r).id == id)
            return r;
    return -1;
}

quint64 AnnualModel::insertRowCells(int index, const QStringList &cells)
{
    index = std::clamp(index, 0, count());
    beginInsertRows(QModelIndex(), index, index);
    Row row{nineCells(cells), nextId()};
    m_rows.insert(index, row);
    endInsertRows();
    return row.id;
}

void AnnualModel::setRowCells(int row, const QStringList &cells)
{
    if (row < 0 || row >= count())
        return;
    m_rows[row].cells = nineCells(cells);
    emit dataChanged(index(row, 0), index(row, kColumns - 1));
}

void AnnualModel::removeRowAt(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.remove(row);
    endRemoveRows();
}

void AnnualModel::setRows(const QList<QStringList> &rows, const QList<quint64> &ids)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    // Identities are kept only when the counts match exactly; any other ids list, an empty one
    // included, gives every row a new identity.
    const bool keep = ids.size() == rows.size();
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_rows.append(Row{nineCells(rows.at(i)), keep ? ids.at(i) : nextId()});
    endResetModel();
}

QList<quint64> AnnualModel::ids() const
{
    QList<quint64> out;
    out.reserve(m_rows.size());
    for (const Row &r : m_rows)
        out.append(r.id);
    return out;
}
