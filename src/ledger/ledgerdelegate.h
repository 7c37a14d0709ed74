#pragma once
// Paints the cells of the ledger list from the model's roles: the background
// and text colours and the today mark the account gives (Account::Roles), the
// grid lines the preferences ask for, the selection as a veil over the
// colours, and the amount columns aligned on their decimals.

#include <QHash>
#include <QStyledItemDelegate>

class LedgerDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LedgerDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // A text elided in its cell is whole in the cell's tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The cell's background colour and, on the cell that carries it, the
    // today mark, in `cell` (the ledger's background handler paints the same).
    static void paintBackground(QPainter &painter, const QRect &cell, const QModelIndex &index);

    void setGridLines(bool horizontal, bool vertical);
    bool horizontalLines() const { return m_horizontal; }
    bool verticalLines() const { return m_vertical; }

    // Aligns `column` on the decimal separator, whose left edge then stands
    // `offset` pixels from the cell's right edge (negative: to its left);
    // such an amount is never cut into another number (shell/amountdisplay.h).
    void setDecimalColumn(int column, int offset);
    bool isDecimalColumn(int column) const { return m_decimalOffsets.contains(column); }
    int decimalOffset(int column) const { return m_decimalOffsets.value(column); }

    // The ledger's amount columns' offset.
    static constexpr int kAmountOffset = -20;

private:
    // Where a text cell's text is drawn in a cell at (0, 0).
    static QRect textRoom(const QRect &cell);
    bool m_horizontal = false;
    bool m_vertical = false;
    QHash<int, int> m_decimalOffsets;
};
