#pragma once
// The working copy of one account's annual automatic operations, as the table
// model the annual operations window's list shows: nine cells per row (see
// annualrows.h), column 8 kept but not shown. Every row carries an identity
// that no other row of any list takes, so an operation loaded for
// modification is found again after rows were added, deleted or moved.
// Rows can be moved by dragging inside the list (internal moves only).

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

class AnnualModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 9;

    explicit AnnualModel(QObject *parent = nullptr);

    // ---- model ---------------------------------------------------------------
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    // A drop of rows of this list moves them before `row` (or the row of
    // `parent` when dropped on it); no row is copied.
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;

    // ---- rows ------------------------------------------------------------------
    int count() const { return int(m_rows.size()); }
    QString cell(int row, int column) const;      // empty outside the list
    QStringList rowCells(int row) const;          // nine cells
    QList<QStringList> rows() const;
    quint64 idAt(int row) const;                  // 0 outside the list
    int rowOfId(quint64 id) const;                // -1 when gone
    // Inserts a row before `index` (0..count()); returns its identity.
    quint64 insertRowCells(int index, const QStringList &cells);
    void setRowCells(int row, const QStringList &cells);
    void removeRowAt(int row);
    // Replaces every row; the rows take new identities, or keep `ids` when
    // it holds one identity per row.
    void setRows(const QList<QStringList> &rows, const QList<quint64> &ids = {});
    QList<quint64> ids() const;

signals:
    // Rows were moved by a drop (the new order is in the model already).
    void rowsReordered();

private:
    struct Row {
        QStringList cells;
        quint64 id = 0;
    };
    static QStringList nineCells(const QStringList &cells);
    QList<Row> m_rows;
};
