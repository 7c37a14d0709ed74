/*
 * Holds rows of text in a table model and shows them in a read-only table view that selects whole
 * rows. A private delegate paints each cell: left-aligned and cut to fit, or lined up on the
 * decimal separator. The list passes row edits through to the model. To sort, it builds a
 * permutation of row numbers and hands it to the model's reorder, which moves persistent indexes
 * so the selection follows its rows. Three hooks set by the owner are consulted while sorting,
 * painting and handling header clicks: rowComparison, paintCellBackground and headerPressed.
 * Column widths are derived again from the stored width text on every resize.
 */
#include "stats/statslist.h"

#include "foundations/routines.h"
#include "shell/amountdisplay.h"
#include "shell/textfit.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>

// ---- model -----------------------------------------------------------------------------

StatsListModel::StatsListModel(int columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

int StatsListModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: only the invisible root has rows, and any valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StatsListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant StatsListModel::data(const QModelIndex &index, int role) const
{
    // Display and accessible text both come from the cell text. Other roles give an empty variant,
    // so the view falls back to its defaults for font, colour and alignment.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return cell(index.row(), index.column());
}

QVariant StatsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return m_headings.value(section);
}

void StatsListModel::setHeadings(const QStringList &headings)
{
    // Headings past the column count are dropped. Columns without a heading read as empty, because
    // value() past the end gives a default string.
    m_headings = headings.mid(0, m_columns);
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

QString StatsListModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // A row shorter than the column count yields an empty text for a missing column instead of
    // reading out of range.
    return m_rows.at(row).value(column);
}

void StatsListModel::setCell(int row, int column, const QString &text)
{
    // Out-of-range writes are ignored. Every stored row already holds m_columns entries because
    // setRows pads short rows.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return;
    m_rows[row][column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

void StatsListModel::setRows(const QList<QStringList> &rows)
{
    // The new rows are made whole before the views are told: without the
    // memory for them, the list keeps its rows and its views know nothing.
    QList<QStringList> whole = rows;
    // Padding happens only when some row is short. With 4 columns, a row of size 2 gains two empty
    // strings. Rows longer than the column count are kept as they are.
    if (std::any_of(rows.cbegin(), rows.cend(), [this](const QStringList &r) { return r.size() < m_columns; }))
        for (QStringList &r : whole)
            while (r.size() < m_columns)
                r << QString();
    // This is a full reset rather than row inserts, so views drop their selection and current
    // index.
    beginResetModel();
    m_rows.swap(whole);
    endResetModel();
}

void StatsListModel::reorder(const QList<int> &order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as selection and current index, are read after the about-to-change
    // signal so views can save their state first.
    const QModelIndexList before = persistentIndexList();
    QList<int> newRowOf(m_rows.size());
    QList<QStringList> sorted;
    sorted.reserve(m_rows.size());
    // order[k] is the old row that becomes row k, and newRowOf is its inverse. Example: order
    // {2,0,1} puts old row 2 first, and newRowOf becomes {1,2,0}.
    for (int k = 0; k < order.size(); ++k) {
        sorted << m_rows.at(order.at(k));
        newRowOf[order.at(k)] = k;
    }
    m_rows = std::move(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after << index(newRowOf.value(i.row()), i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- painting ----------------------------------------------------------------------------

namespace {

// Paints a cell in layers: first the list's paintCellBackground hook, then the style's selection
// highlight, then the text in black or the highlighted-text colour.
class StatsDelegate : public QStyledItemDelegate {
public:
    explicit StatsDelegate(StatsList *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The text is taken out of the option so that the style's CE_ItemViewItem paints only the
        // selection background, not a second copy of the text.
        opt.text.clear();
        const bool selected = opt.state & QStyle::State_Selected;

        // Saving and restoring around the hook keeps any pen, brush or clip it sets from reaching
        // the text drawing.
        painter->save();
        bool drawn = false;
        if (m_list->paintCellBackground)
            drawn = m_list->paintCellBackground(*painter, opt.rect, index.row(), index.column());
        painter->restore();
        // A hook that returns true owns the whole cell: no highlight and no text are drawn.
        if (drawn)
            return;
        if (selected) {
            const QWidget *w = opt.widget;
            QStyle *style = w ? w->style() : nullptr;
            if (style)
                style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        }

        painter->save();
        painter->setFont(opt.font);
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : QColor(0, 0, 0));
        const QRect r = opt.rect;
        if (m_list->columnAlignment(index.column()) == StatsList::Alignment::Decimal) {
            // The separator where textLeft puts it; an amount too wide for
            // its cell is drawn whole in a smaller font, never cut.
            const QFontMetrics listMetrics(m_list->font());
            const int offset = m_list->columnAlignmentOffset(index.column()) - 5
                               - listMetrics.horizontalAdvance(routines::DecimalSeparator() + QStringLiteral("00"));
            shell::drawAmount(*painter, r, text, opt.font, offset);
            painter->restore();
            return;
        }
        // Default columns are cut with an ellipsis 2 pixels short of the right edge. Example: a
        // cell from x 0 to 99 starts its text at 4 and allows 93 pixels.
        const int left = m_list->textLeft(r, index.column(), text);
        const QFontMetrics fm(opt.font);
        QString shown = text;
        if (m_list->columnAlignment(index.column()) == StatsList::Alignment::Default)
            shown = fm.elidedText(text, Qt::ElideRight, r.right() - left - 2);
        // The clip, not the drawing rectangle, keeps the text inside the cell.
        painter->setClipRect(r);
        painter->drawText(QRect(left, r.top(), r.right() - left + 1 + 400, r.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        painter->restore();
    }

    // A text elided in its cell is whole in the cell's tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (m_list->columnAlignment(index.column()) == StatsList::Alignment::Default) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            const int left = m_list->textLeft(opt.rect, index.column(), opt.text);
            // This is the same width test as paint's elision, so the tooltip shows exactly when
            // the text was cut.
            const bool elided = QFontMetrics(opt.font).horizontalAdvance(opt.text) > opt.rect.right() - left - 2;
            if (shell::showWholeTextTip(event, view, opt.text, elided))
                return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    // The list is the delegate's QObject parent, so it outlives the delegate.
    StatsList *m_list;
};

} // namespace

// ---- list ----------------------------------------------------------------------------------

StatsList::StatsList(int columns, QWidget *parent)
    : QTableView(parent), m_model(new StatsListModel(columns, this)), m_columns(columns),
      m_alignment(columns, Alignment::Default), m_offset(columns, 0),
      m_order(columns, Qt::AscendingOrder)
{
    shell::fitHeadings(this);
    setModel(m_model);
    setItemDelegate(new StatsDelegate(this));
    // Sorting is done by the list's own header handling, not the view's built-in sorting. Cells
    // are never edited.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView *h = horizontalHeader();
    h->setSectionsClickable(true);
    h->setSectionsMovable(false);
    // With fixed sections, widths come only from applyColumnWidths; the user cannot drag them.
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setStretchLastSection(false);
    h->setHighlightSections(false);
    h->setSortIndicatorShown(false);
    h->setMinimumSectionSize(4);
    h->setTextElideMode(Qt::ElideRight);
    connect(h, &QHeaderView::sectionClicked, this, &StatsList::onHeaderClicked);
}

void StatsList::setHeadings(const QString &tabText)
{
    m_model->setHeadings(tabText.split(QLatin1Char('\t')));
}

QStringList StatsList::headings() const
{
    QStringList out;
    for (int c = 0; c < m_columns; ++c)
        out << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

void StatsList::setColumnWidths(const QString &widthList)
{
    m_widthList = widthList;
    applyColumnWidths();
}

void StatsList::applyColumnWidths()
{
    // Each comma-separated part sets one column. A part ending in '*' takes what is left, 'N%'
    // takes a share of the viewport width, and anything else is a pixel count. Example: a viewport
    // of 800 with "1*,15%,15%,15%" gives 120 each to columns 1 to 3 and 800-360=440 to column 0.
    const QStringList parts = m_widthList.split(QLatin1Char(','));
    const int total = viewport()->width();
    QList<int> widths(m_columns, -1);
    int used = 0;
    int starColumn = -1;
    for (int c = 0; c < m_columns && c < parts.size(); ++c) {
        const QString p = parts.at(c).trimmed();
        if (p.endsWith(QLatin1Char('*'))) {
            // When several parts end in '*', the last one takes the leftover. The earlier ones
            // keep -1 and end up with width 0.
            starColumn = c;
        } else if (p.endsWith(QLatin1Char('%'))) {
            widths[c] = int(total * p.chopped(1).toDouble() / 100.0);
            used += widths[c];
        } else {
            widths[c] = p.toInt();
            used += widths[c];
        }
    }
    if (starColumn >= 0)
        widths[starColumn] = std::max(0, total - used);
    // Columns with no part, because there are fewer parts than columns, keep -1 and are set to
    // width 0.
    for (int c = 0; c < m_columns; ++c)
        setColumnWidth(c, std::max(0, widths[c]));
}

void StatsList::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Percentages and the star column follow the viewport width, so widths are derived again on
    // every resize.
    applyColumnWidths();
}

void StatsList::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The base class handles the click first; only a left double click asks for detail.
    if (event->button() == Qt::LeftButton)
        emit doublePressed();
}

void StatsList::keyPressEvent(QKeyEvent *event)
{
    // Return, or Enter on the keypad, opens the selected line as a double
    // click does; with a modifier, or without a selected row, the keys do
    // what they did.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is removed so that Enter on the keypad counts as unmodified.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && listIndex() >= 0) {
        event->accept();
        emit doublePressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

int StatsList::rowCount() const { return m_model->rowCount(); }
QString StatsList::cell(int row, int column) const { return m_model->cell(row, column); }
void StatsList::setCell(int row, int column, const QString &text) { m_model->setCell(row, column, text); }
void StatsList::setRows(const QList<QStringList> &rows) { m_model->setRows(rows); }

void StatsList::addRow(const QStringList &cells)
{
    // Each added row copies every row and resets the model, so views lose their selection.
    QList<QStringList> r = m_model->rows();
    r << cells;
    m_model->setRows(r);
}

void StatsList::deleteAllRows() { m_model->setRows({}); }
QList<QStringList> StatsList::rows() const { return m_model->rows(); }

int StatsList::listIndex() const
{
    // Returns the lowest selected row number, whatever order the selection model reports the rows
    // in.
    const QModelIndexList rows = selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex &i : rows)
        if (first < 0 || i.row() < first)
            first = i.row();
    return first;
}

bool StatsList::isRowSelected(int row) const
{
    return selectionModel()->isRowSelected(row, QModelIndex());
}

void StatsList::selectRow(int row)
{
    // Any row out of range, including -1, clears the selection instead.
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    selectionModel()->select(m_model->index(row, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The current index moves without touching the selection, so keyboard navigation continues
    // from this row.
    selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

void StatsList::setColumnAlignment(int column, Alignment alignment)
{
    if (column >= 0 && column < m_columns) {
        m_alignment[column] = alignment;
        viewport()->update();
    }
}

StatsList::Alignment StatsList::columnAlignment(int column) const
{
    // Columns out of range read as Default, so lookups never index past the per-column lists.
    return m_alignment.value(column, Alignment::Default);
}

void StatsList::setColumnAlignmentOffset(int column, int offset)
{
    if (column >= 0 && column < m_columns) {
        m_offset[column] = offset;
        viewport()->update();
    }
}

int StatsList::columnAlignmentOffset(int column) const { return m_offset.value(column, 0); }

int StatsList::textLeft(const QRect &rect, int column, const QString &text) const
{
    if (columnAlignment(column) != Alignment::Decimal)
        return rect.left() + 4;
    // The decimal separator of every cell stands at one place, two digits'
    // room from the right edge, moved by the column's offset.
    const QFontMetrics fm(font());
    const QString sep = routines::DecimalSeparator();
    // Example: right edge 199, separator plus "00" 20 pixels wide, offset -20 gives an anchor of
    // 199-4-20-20=155. A text "12,50" whose "12" is 14 pixels wide then starts at 141.
    const int anchor = rect.right() - 4 - fm.horizontalAdvance(sep + QStringLiteral("00"))
                       + columnAlignmentOffset(column);
    // The last separator is used. A text without one counts whole as the part before, so it ends
    // at the anchor.
    const qsizetype at = text.lastIndexOf(sep);
    const int before = fm.horizontalAdvance(at < 0 ? text : text.left(at));
    return anchor - before;
}

void StatsList::setSortColumn(int column)
{
    // Any column out of range, including -1, means no sort column and hides the indicator.
    m_sortColumn = (column >= 0 && column < m_columns) ? column : -1;
    horizontalHeader()->setSortIndicatorShown(m_sortColumn >= 0);
    horizontalHeader()->setSortIndicator(m_sortColumn,
                                         m_sortColumn >= 0 ? m_order[m_sortColumn] : Qt::AscendingOrder);
}

Qt::SortOrder StatsList::columnSortOrder(int column) const
{
    return m_order.value(column, Qt::AscendingOrder);
}

void StatsList::sortNow()
{
    const int c = m_sortColumn;
    if (c < 0)
        return;
    const int n = rowCount();
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // The comparator reads cells by old row number, which holds because the model is untouched
    // until reorder.
    auto compare = [this, c](int a, int b) {
        int result = 0;
        if (rowComparison && rowComparison(a, b, c, result))
            return result;
        return QString::compare(cell(a, c), cell(b, c), Qt::CaseInsensitive);
    };
    const bool ascending = m_order[c] == Qt::AscendingOrder;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Descending swaps the arguments instead of negating the result. Equal rows then compare
        // false both ways, and the stable sort keeps their order.
        return ascending ? compare(a, b) < 0 : compare(b, a) < 0;
    });
    m_model->reorder(order);
    viewport()->update();
}

void StatsList::onHeaderClicked(int column)
{
    if (column < 0 || column >= m_columns)
        return;
    // The direction flips only on a second press of the current sort column. A press on another
    // column uses that column's stored direction.
    if (column == m_sortColumn)
        m_order[column] = m_order[column] == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                : Qt::AscendingOrder;
    // The flip comes before the hook, so a hook that sorts by itself sees the new direction.
    if (headerPressed && headerPressed(column))
        return;
    setSortColumn(column);
    sortNow();
}
