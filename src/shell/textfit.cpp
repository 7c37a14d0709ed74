/*
 * Shrinks a font one pixel at a time until a text fits a given width, then elides it once a size
 * floor is reached, and builds headings on one line or split onto two. FittingHeader, a horizontal
 * QHeaderView, paints each section's text with fitHeading() and raises its own height to the
 * tallest two-line heading. Heights are recomputed per section when a section is resized, and for
 * all sections when the count, the model's headings, the font or the style change. Free helpers
 * draw fitted text, show the whole text as a tooltip when it was elided, and call back on a
 * widget's resize.
 */
#include "shell/textfit.h"

#include "shell/amountdisplay.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeaderV2>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace shell {

namespace {

int advance(const QFont &font, const QString &text) { return QFontMetrics(font).horizontalAdvance(text); }

} // namespace

// Starts at pixelSizeOf(font) and steps down while the text is wider than room and the size is
// above smallest: text 120 px wide at 14 px with room 100 tries 13, 12 and so on. A text that
// already fits comes back in the font unchanged; `fits` reports the width at the last size tried.
QFont fontToFit(const QFont &font, const QString &text, int room, bool *fits, int smallest)
{
    QFont f = font;
    int pixels = pixelSizeOf(font);
    while (advance(f, text) > room && pixels > smallest) {
        --pixels;
        f.setPixelSize(pixels);
    }
    if (fits)
        *fits = advance(f, text) <= room;
    return f;
}

// A negative room counts as 0. Amounts may shrink to kSmallestAmountPixels, other text only to
// kReadableTextPixels. Past that floor the text is elided, and `elided` is set only when the
// elided text differs from the input.
FittedText fitText(const QFont &font, const QString &text, int room, FitKind kind)
{
    FittedText out;
    bool fits = true;
    const int smallest = kind == FitKind::Amount ? kSmallestAmountPixels : kReadableTextPixels;
    out.font = fontToFit(font, text, std::max(room, 0), &fits, smallest);
    if (!fits) {
        out.text = QFontMetrics(out.font).elidedText(text, Qt::ElideRight, std::max(room, 0));
        out.elided = out.text != text;
    } else {
        out.text = text;
    }
    return out;
}

void drawFittedText(QPainter &painter, const QRect &rect, int alignment, const QString &text, const QFont &font,
                    FitKind kind)
{
    // Nothing is drawn for an empty text. TextSingleLine keeps a newline from wrapping, and
    // save/restore returns the painter's own font.
    if (text.isEmpty())
        return;
    const FittedText fitted = fitText(font, text, rect.width(), kind);
    painter.save();
    painter.setFont(fitted.font);
    painter.drawText(rect, alignment | Qt::TextSingleLine, fitted.text);
    painter.restore();
}

bool showElidedTextTip(QHelpEvent *event, QAbstractItemView *view, const QString &text, const QFont &font,
                       int room, FitKind kind)
{
    // An empty text never counts as elided, so it never gets a tip.
    return showWholeTextTip(event, view, text, !text.isEmpty() && fitText(font, text, room, kind).elided);
}

bool showWholeTextTip(QHelpEvent *event, QAbstractItemView *view, const QString &text, bool elided)
{
    // false leaves the event to the caller; true means the tip was shown and the event is handled.
    if (!event || event->type() != QEvent::ToolTip || text.isEmpty() || !elided)
        return false;
    QToolTip::showText(event->globalPos(), text, view);
    return true;
}

// ---- headings ----------------------------------------------------------------------------

FittedHeading fitHeading(const QFont &font, const QString &text, int room)
{
    FittedHeading out;
    room = std::max(room, 0);
    // One line, down to a readable size.
    bool fits = true;
    QFont one = fontToFit(font, text, room, &fits);
    // The floor is the smaller of kReadableHeadingPixels and the font's own size, so a font
    // already below the readable heading size is not refused for its own size.
    if (fits && pixelSizeOf(one) >= std::min(kReadableHeadingPixels, pixelSizeOf(font))) {
        out.font = one;
        out.lines = QStringList{text};
        return out;
    }
    // Two lines, broken at the space that makes the longer line shortest,
    // no smaller than a readable size.
    const int smallest = std::min(kReadableTextPixels, pixelSizeOf(font));
    const QFontMetrics metrics(font);
    qsizetype best = -1;
    int bestWidth = 0;
    // at > 0 skips a space at index 0. Each space splits the text, and the split whose wider half
    // is narrowest in the original font wins; on a tie the earlier space stays.
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0; at = text.indexOf(QLatin1Char(' '), at + 1)) {
        const int width = std::max(metrics.horizontalAdvance(text.left(at)),
                                   metrics.horizontalAdvance(text.mid(at + 1)));
        if (best < 0 || width < bestWidth) {
            best = at;
            bestWidth = width;
        }
    }
    if (best > 0) {
        const QString first = text.left(best);
        const QString second = text.mid(best + 1);
        // Only the wider half drives the shrinking, but both halves are checked again at the new
        // size.
        const QString longer = advance(font, first) >= advance(font, second) ? first : second;
        QFont two = fontToFit(font, longer, room, &fits, smallest);
        if (fits && advance(two, first) <= room && advance(two, second) <= room) {
            out.font = two;
            out.lines = QStringList{first, second};
            return out;
        }
    }
    // Even so too wide: one line at the readable size, elided.
    const FittedText fitted = fitText(font, text, room);
    out.font = fitted.font;
    out.lines = QStringList{fitted.text};
    out.elided = fitted.elided;
    return out;
}

// ---- header ------------------------------------------------------------------------------

FittingHeader::FittingHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // A heading broken onto two lines, or back onto one, changes the height
    // the header needs.
    // Only the resized section's heading can change lines.
    connect(this, &QHeaderView::sectionResized, this, [this](int logical) { refreshHeight(logical); });
    // A change in the section count can add or remove two-line headings anywhere, so all sections
    // are measured again.
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { refreshHeight(); });
}

void FittingHeader::setModel(QAbstractItemModel *model)
{
    // The connection to the previous model is dropped so that its heading changes no longer reach
    // this header.
    disconnect(m_headingsChanged);
    QHeaderView::setModel(model);
    // A heading of another text may need another number of lines.
    if (model)
        m_headingsChanged = connect(model, &QAbstractItemModel::headerDataChanged, this,
                                    [this](Qt::Orientation changed, int, int) {
                                        // Only headings of this header's orientation affect its
                                        // height.
                                        if (changed == orientation())
                                            refreshHeight();
                                    });
}

QFont FittingHeader::sectionFont(int logical) const
{
    if (model()) {
        const QVariant v = model()->headerData(logical, orientation(), Qt::FontRole);
        // The model's font is resolved against the header's font, so attributes the model leaves
        // unset come from the header.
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
    // The room is the label rectangle the style gives for a section of the current size and header
    // height, so margins and any sort indicator space are left out.
    return labelRect(logical, QRect(0, 0, sectionSize(logical), height())).width();
}

FittedHeading FittingHeader::fitted(const QFont &font, const QString &text, int room) const
{
    // m_fits.fit gets the text, room and font, with fitHeading() to compute the result; m_fits is
    // cleared whenever the font or style changes.
    return m_fits.fit(text, room, font, [&] { return fitHeading(font, text, room); });
}

FittedHeading FittingHeader::headingOf(int logical) const
{
    const QString text = model() ? model()->headerData(logical, orientation(), Qt::DisplayRole).toString()
                                 : QString();
    return fitted(sectionFont(logical), text, labelRoom(logical));
}

bool FittingHeader::viewportEvent(QEvent *event)
{
    // A tooltip supplied by the model wins. Otherwise the whole heading is shown only when its
    // fitted form is elided.
    if (event->type() == QEvent::ToolTip && model()) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int logical = logicalIndexAt(help->pos());
        if (logical >= 0
            && !model()->headerData(logical, orientation(), Qt::ToolTipRole).toString().isEmpty())
            return QHeaderView::viewportEvent(event);
        if (logical >= 0 && headingOf(logical).elided) {
            QToolTip::showText(help->globalPos(),
                               model()->headerData(logical, orientation(), Qt::DisplayRole).toString(), this);
            return true;
        }
    }
    return QHeaderView::viewportEvent(event);
}

void FittingHeader::changeEvent(QEvent *event)
{
    QHeaderView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The stored fits were made with the old metrics, so they are dropped before the heights
        // are measured again.
        m_fits.clear();
        refreshHeight();
    }
}

int FittingHeader::twoLineHeight(int logical) const
{
    // Hidden or zero-width sections need no extra height.
    if (isSectionHidden(logical) || sectionSize(logical) <= 0)
        return 0;
    const FittedHeading heading = headingOf(logical);
    if (heading.lines.size() < 2)
        return 0;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, this);
    return 2 * QFontMetrics(heading.font).height() + 2 * margin + 2;
}

void FittingHeader::refreshHeight(int logical)
{
    // All sections are measured when none is named or the stored list no longer matches count();
    // otherwise only the named section is. A named index past the end updates nothing.
    if (logical < 0 || m_sectionHeights.size() != count()) {
        m_sectionHeights.resize(count());
        for (int section = 0; section < count(); ++section)
            m_sectionHeights[section] = twoLineHeight(section);
    } else if (logical < count()) {
        m_sectionHeights[logical] = twoLineHeight(logical);
    }
    const int needed = m_sectionHeights.isEmpty() ? 0 : *std::max_element(m_sectionHeights.cbegin(),
                                                                           m_sectionHeights.cend());
    // The geometry is announced only when the tallest need actually changes, which keeps repeated
    // resizes from relaying out the view.
    if (needed == m_twoLineHeight)
        return;
    m_twoLineHeight = needed;
    updateGeometry();
    emit geometriesChanged();
}

QSize FittingHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // The base hint's height is only raised, never lowered.
    if (size.isValid())
        size.setHeight(std::max(size.height(), m_twoLineHeight));
    return size;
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
    // Brush patterns in the section start at its own corner instead of the header's.
    painter->setBrushOrigin(rect.topLeft());
    // With the text cleared, the style draws the frame and any sort arrow; the text is then drawn
    // by hand below.
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
    if (text.isEmpty())
        return;
    // ...then the text, whole, in the font and on the lines that fit.
    opt.text = text;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    const FittedHeading heading = fitted(sectionFont(logicalIndex), text, label.width());
    const int lineHeight = QFontMetrics(heading.font).height();
    // The block of lines is centred in the label: two lines of 16 px in a label 40 px high start 4
    // px below its top.
    const int top = label.top() + (label.height() - lineHeight * int(heading.lines.size())) / 2;
    // Only the horizontal part of the alignment is kept, because each line is centred vertically
    // in its own strip.
    const int horizontal = int(opt.textAlignment & Qt::AlignHorizontal_Mask);
    painter->save();
    painter->setFont(heading.font);
    for (int i = 0; i < heading.lines.size(); ++i)
        style()->drawItemText(painter, QRect(label.left(), top + i * lineHeight, label.width(), lineHeight),
                              horizontal | Qt::AlignVCenter | Qt::TextSingleLine, opt.palette, isEnabled(),
                              heading.lines.at(i), QPalette::ButtonText);
    painter->restore();
}

FittingHeader *fitHeadings(QTableView *view)
{
    if (!view)
        return nullptr;
    // A view that already has a FittingHeader keeps it, so calling this again does not replace the
    // header.
    if (auto *existing = qobject_cast<FittingHeader *>(view->horizontalHeader()))
        return existing;
    auto *header = new FittingHeader(view);
    view->setHorizontalHeader(header);
    return header;
}

namespace {

// Parented to the watched widget, so the watch is deleted along with it.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QWidget *watched, std::function<void()> resized) : QObject(watched), m_resized(std::move(resized))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning false lets every event, resizes included, still reach the widget.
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
    // A null widget is ignored. Each call adds another watch, and the watch cannot be removed
    // apart from its widget.
    if (watched)
        new ResizeWatch(watched, std::move(resized));
}

} // namespace shell
