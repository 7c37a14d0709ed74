#include "shell/textfit.h"

#include "shell/amountdisplay.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeaderV2>
#include <QTableView>

#include <algorithm>

namespace shell {

namespace {

int advance(const QFont &font, const QString &text) { return QFontMetrics(font).horizontalAdvance(text); }

} // namespace

QFont fontToFit(const QFont &font, const QString &text, int room, bool *fits)
{
    QFont f = font;
    int pixels = pixelSizeOf(font);
    while (advance(f, text) > room && pixels > kSmallestAmountPixels) {
        --pixels;
        f.setPixelSize(pixels);
    }
    if (fits)
        *fits = advance(f, text) <= room;
    return f;
}

FittedText fitText(const QFont &font, const QString &text, int room)
{
    FittedText out;
    bool fits = true;
    out.font = fontToFit(font, text, std::max(room, 0), &fits);
    out.text = fits ? text : QFontMetrics(out.font).elidedText(text, Qt::ElideRight, std::max(room, 0));
    return out;
}

void drawFittedText(QPainter &painter, const QRect &rect, int alignment, const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return;
    const FittedText fitted = fitText(font, text, rect.width());
    painter.save();
    painter.setFont(fitted.font);
    painter.drawText(rect, alignment | Qt::TextSingleLine, fitted.text);
    painter.restore();
}

// ---- header ----------------------------------------------------------------------------

FittingHeader::FittingHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

QFont FittingHeader::sectionFont(int logical) const
{
    if (model()) {
        const QVariant v = model()->headerData(logical, orientation(), Qt::FontRole);
        if (v.isValid() && v.canConvert<QFont>())
            return v.value<QFont>().resolve(font());
    }
    return font();
}

QRect FittingHeader::labelRect(int logical, const QRect &section) const
{
    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logical);
    opt.rect = section;
    return style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
}

int FittingHeader::labelRoom(int logical) const
{
    return labelRect(logical, QRect(0, 0, sectionSize(logical), height())).width();
}

FittedText FittingHeader::headingOf(int logical) const
{
    const QString text = model() ? model()->headerData(logical, orientation(), Qt::DisplayRole).toString()
                                 : QString();
    return fitText(sectionFont(logical), text, labelRoom(logical));
}

void FittingHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    const QString text = opt.text;
    // The section (its frame and any sort arrow) without its text...
    opt.text.clear();
    // (The style leaves the painter's clip as it found it only when there
    // was one: its state is kept around the call.)
    painter->save();
    painter->setBrushOrigin(rect.topLeft());
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
    if (text.isEmpty())
        return;
    // ...then the text, whole, in the font that fits.
    opt.text = text;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    const FittedText fitted = fitText(sectionFont(logicalIndex), text, label.width());
    painter->save();
    painter->setFont(fitted.font);
    style()->drawItemText(painter, label, int(opt.textAlignment) | Qt::TextSingleLine, opt.palette,
                          isEnabled(), fitted.text, QPalette::ButtonText);
    painter->restore();
}

FittingHeader *fitHeadings(QTableView *view)
{
    if (!view)
        return nullptr;
    if (auto *existing = qobject_cast<FittingHeader *>(view->horizontalHeader()))
        return existing;
    auto *header = new FittingHeader(view);
    view->setHorizontalHeader(header);
    return header;
}

namespace {

class ResizeWatch : public QObject {
public:
    ResizeWatch(QWidget *watched, std::function<void()> resized) : QObject(watched), m_resized(std::move(resized))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && m_resized)
            m_resized();
        return false;
    }

private:
    std::function<void()> m_resized;
};

} // namespace

void onResize(QWidget *watched, std::function<void()> resized)
{
    if (watched)
        new ResizeWatch(watched, std::move(resized));
}

} // namespace shell
