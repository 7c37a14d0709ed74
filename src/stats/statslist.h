#pragma once
// A result list of the statistics window: text cells in four columns, header
// presses that sort through a row-comparison hook, cell backgrounds painted
// through a hook, and columns aligned on the decimal separator.

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>

#include <functional>

class QPainter;

class StatsListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StatsListModel(int columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setHeadings(const QStringList &headings);
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    void setRows(const QList<QStringList> &rows);
    const QList<QStringList> &rows() const { return m_rows; }
    // Puts the rows in the order of `order` (old row numbers, one each).
    void reorder(const QList<int> &order);

private:
    int m_columns;
    QStringList m_headings;
    QList<QStringList> m_rows;
};

class StatsList : public QTableView {
    Q_OBJECT
public:
    enum class Alignment { Default, Decimal };

    StatsList(int columns, QWidget *parent = nullptr);

    StatsListModel *listModel() const { return m_model; }

    // Headings: one TAB-separated text, one field per column; fields beyond
    // the column count are not shown.
    void setHeadings(const QString &tabText);
    QStringList headings() const;
    // Column widths: "N%" is N per cent of the list's width, "1*" takes what
    // the others leave ("1*,15%,15%,15%").
    void setColumnWidths(const QString &widthList);
    QString columnWidths() const { return m_widthList; }

    // ---- rows ---------------------------------------------------------
    int rowCount() const;
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    void setRows(const QList<QStringList> &rows);
    void addRow(const QStringList &cells);
    void deleteAllRows();
    QList<QStringList> rows() const;

    // ---- selection ----------------------------------------------------
    int listIndex() const;               // first selected row, -1 for none
    bool isRowSelected(int row) const;
    void selectRow(int row);              // only that row (-1 clears)

    // ---- alignment of the cells ---------------------------------------
    void setColumnAlignment(int column, Alignment alignment);
    Alignment columnAlignment(int column) const;
    void setColumnAlignmentOffset(int column, int offset);
    int columnAlignmentOffset(int column) const;
    // Left edge of a cell's text as drawn in a cell `rect` (tests and printing).
    int textLeft(const QRect &rect, int column, const QString &text) const;

    // ---- sorting --------------------------------------------------------
    // The sort column (-1 for none) and the direction the list holds for a
    // column: a second press on the header of the sort column reverses it.
    int sortColumn() const { return m_sortColumn; }
    void setSortColumn(int column);
    Qt::SortOrder columnSortOrder(int column) const;
    // Sorts the rows now by the sort column in its direction, with a stable
    // sort; the selected rows stay selected.
    void sortNow();

    // Row comparison: (row1, row2, column, result) -> true when the hook
    // decided (result -1, 0 or 1), false for the default text order (texts
    // compared without regard to case).
    std::function<bool(int, int, int, int &)> rowComparison;
    // Cell background: (painter, cell rectangle, row, column) -> false to let
    // the list draw its selection and text as usual.
    std::function<bool(QPainter &, const QRect &, int, int)> paintCellBackground;
    // Header press: (column) -> true when handled (the list does not sort on its own).
    std::function<bool(int)> headerPressed;

signals:
    // A double click on the list, or Return or Enter while a row is
    // selected: the line's detail is asked for.
    void doublePressed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyColumnWidths();
    void onHeaderClicked(int column);

    StatsListModel *m_model;
    int m_columns;
    QString m_widthList;
    QList<Alignment> m_alignment;
    QList<int> m_offset;
    QList<Qt::SortOrder> m_order;
    int m_sortColumn = -1;
};
