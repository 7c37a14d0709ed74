#include "ledger/ledgerdelegate.h"

#include "document/account.h"
#include "ledger/fenetre1.h"

#include <QPainter>

#include <algorithm>

LedgerDelegate::LedgerDelegate(Fenetre1 *ledger)
    : QStyledItemDelegate(ledger), m_ledger(ledger)
{
}

void LedgerDelegate::setGridLines(bool horizontal, bool vertical)
{
    m_horizontal = horizontal;
    m_vertical = vertical;
}

void LedgerDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const int row = index.row();
    const int column = index.column();
    const QRect cell = option.rect;

    painter->save();
    painter->translate(cell.topLeft());
    const QRect local(0, 0, cell.width(), cell.height());

    // Background (and the today mark) as the ledger paints them.
    m_ledger->ListOperation_PaintCellBackground(*painter, local, row, column);

    // The selection is a veil over the row's own colours.
    if (option.state & QStyle::State_Selected) {
        QColor veil = option.palette.color(QPalette::Active, QPalette::Highlight);
        veil.setAlpha(110);
        painter->fillRect(local, veil);
    }

    if (m_horizontal || m_vertical) {
        painter->setPen(QPen(option.palette.color(QPalette::Mid), 0));
        if (m_horizontal)
            painter->drawLine(0, local.height() - 1, local.width() - 1, local.height() - 1);
        if (m_vertical)
            painter->drawLine(local.width() - 1, 0, local.width() - 1, local.height() - 1);
    }

    // Text colour: the list's normal one unless the ledger changes it.
    painter->setPen(option.palette.color(QPalette::Active, QPalette::Text));
    m_ledger->ListOperation_PaintCellText(*painter, row, column, 0, 0);

    const QString text = m_ledger->account().cell(row, column);
    if (!text.isEmpty()) {
        painter->setFont(option.font);
        const QFontMetrics metrics(option.font);
        const bool amount = column >= 5 && column <= 7;
        QRect textRect = local.adjusted(2, 0, -1, 0);
        if (amount) {
            // Right-aligned, kAmountOffset from the right edge; the offset
            // gives way before an amount is cut.
            const int room = local.width() - 4 - metrics.horizontalAdvance(text);
            textRect = local.adjusted(2, 0, -std::clamp(room, 2, kAmountOffset), 0);
        }
        const int flags = (amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        const QString shown = metrics.elidedText(text, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, flags, shown);
    }
    painter->restore();
}
