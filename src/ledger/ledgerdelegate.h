#pragma once
// Paints the cells of the ledger list: the background and text colour that the
// ledger window chooses (preference colours, today mark), the grid lines the
// preferences ask for, the selection as a veil over the colours, and the amount
// columns aligned on their decimals.

#include <QStyledItemDelegate>

class Fenetre1;

class LedgerDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LedgerDelegate(Fenetre1 *ledger);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    void setGridLines(bool horizontal, bool vertical);
    bool horizontalLines() const { return m_horizontal; }
    bool verticalLines() const { return m_vertical; }

    // Room kept at the right of the amount columns (their decimal alignment).
    static constexpr int kAmountOffset = 20;

private:
    Fenetre1 *m_ledger;
    bool m_horizontal = false;
    bool m_vertical = false;
};
