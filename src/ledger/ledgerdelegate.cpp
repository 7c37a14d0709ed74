/*
 * Paints ledger cells in cell-local coordinates: paint translates the painter to the cell's
 * top-left, so the background, selection veil, grid lines and text all work in a rect at (0, 0).
 * Columns given an offset by setDecimalColumn are drawn by shell::drawAmount. Every other column
 * is elided on the right within textRoom, and helpEvent shows its whole text as a tooltip only
 * when it would not fit that same room.
 */
#include "ledger/ledgerdelegate.h"

#include "document/account.h"
#include "document/columns.h"
#include "shell/amountdisplay.h"
#include "shell/textfit.h"

#include <QPainter>


LedgerDelegate::LedgerDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void LedgerDelegate::paintBackground(QPainter &painter, const QRect &cell, const QModelIndex &index)
{
    const QColor colour = index.data(Qt::BackgroundRole).value<QColor>();
    // With no valid background colour the method returns before the today mark, so the mark only
    // appears on a cell that also has a background colour.
    if (!colour.isValid())
        return;
    // Rebuilding the colour from rgb() drops its alpha, so a translucent role colour is painted
    // opaque.
    painter.fillRect(cell, QColor(colour.rgb()));
    if (index.data(Account::TodayMarkRole).toBool()) {
        const QPen previous = painter.pen();
        painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
        // Example: a cell at left 0 and 100 wide gives x = 97; the flat-capped 3-pixel pen centred
        // on 97.5 covers whole pixel columns 96 to 98 instead of blending across half pixels.
        const int x = cell.left() + cell.width() - 3;
        painter.drawLine(QPointF(x + 0.5, cell.top()), QPointF(x + 0.5, cell.top() + cell.height()));
        painter.setPen(previous);
    }
}

void LedgerDelegate::setDecimalColumn(int column, int offset) { m_decimalOffsets.insert(column, offset); }

void LedgerDelegate::setGridLines(bool horizontal, bool vertical)
{
    m_horizontal = horizontal;
    m_vertical = vertical;
}

QRect LedgerDelegate::textRoom(const QRect &cell)
{
    // Two pixels of margin on the left and one on the right; paint and helpEvent both measure with
    // it, so the tooltip appears exactly when the painted text is elided.
    return cell.adjusted(2, 0, -1, 0);
}

bool LedgerDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    // Amount columns never get the whole-text tooltip and go straight to the base behaviour.
    if (!m_decimalOffsets.contains(index.column())) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const int room = textRoom(QRect(0, 0, option.rect.width(), option.rect.height())).width();
        // The tip is offered only when the text's width in the cell's font exceeds the room; a
        // true answer ends the event here.
        if (shell::showWholeTextTip(event, view, text, QFontMetrics(option.font).horizontalAdvance(text) > room))
            return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void LedgerDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const int column = index.column();
    const QRect cell = option.rect;

    // The restore at the end also drops the translation, pen and font set below.
    painter->save();
    painter->translate(cell.topLeft());
    const QRect local(0, 0, cell.width(), cell.height());

    // Background and the today mark.
    paintBackground(*painter, local, index);

    // The selection is a veil over the row's own colours.
    if (option.state & QStyle::State_Selected) {
        QColor veil = option.palette.color(QPalette::Active, QPalette::Highlight);
        // 110 of 255 lets the row's own background and the today mark show through the highlight.
        veil.setAlpha(110);
        painter->fillRect(local, veil);
    }

    if (m_horizontal || m_vertical) {
        // A pen of width 0 is one pixel wide; each cell draws only its own bottom and right edges,
        // so neighbouring cells share one line.
        painter->setPen(QPen(option.palette.color(QPalette::Mid), 0));
        if (m_horizontal)
            painter->drawLine(0, local.height() - 1, local.width() - 1, local.height() - 1);
        if (m_vertical)
            painter->drawLine(local.width() - 1, 0, local.width() - 1, local.height() - 1);
    }

    // Text colour: the list's normal one unless the row asks for another.
    const QColor foreground = index.data(Qt::ForegroundRole).value<QColor>();
    painter->setPen(foreground.isValid() ? foreground
                                         : option.palette.color(QPalette::Active, QPalette::Text));

    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        if (m_decimalOffsets.contains(column)) {
            shell::drawAmount(*painter, local, text, option.font, m_decimalOffsets.value(column));
        } else {
            painter->setFont(option.font);
            const QFontMetrics metrics(option.font);
            const QRect textRect = textRoom(local);
            const QString shown = metrics.elidedText(text, Qt::ElideRight, textRect.width());
            painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
    }
    painter->restore();
}
