/*
 * Places and draws amounts in list cells aligned on the decimal separator, and keeps amount line
 * edits showing their whole text. placeAmount asks fontToFit for a font that fits the cell's inner
 * width. When none fits, it falls back to a row of '#' at the smallest size; otherwise it clamps
 * the text's left edge between the alignment point and the cell margins. drawAmount paints that
 * placement, clipped to the cell. keepAmountWhole attaches one named fitter per field, which
 * refits the font on text changes, resizes, shows and focus loss, always starting from the font
 * the field had when the fitter was attached.
 */
#include "shell/amountdisplay.h"

#include "foundations/routines.h"
#include "shell/textfit.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace shell {

// A font set in points reports a pixel size of -1, so the resolved QFontInfo supplies the size it
// actually draws at.
int pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

namespace {

int advance(const QFont &font, const QString &text) { return QFontMetrics(font).horizontalAdvance(text); }

} // namespace

AmountPlacement placeAmount(const QRect &cell, const QString &text, const QFont &font, int offset)
{
    AmountPlacement out;
    out.font = font;
    out.text = text;
    // The room runs from first to end, one past the last pixel. For example, a cell at x=100 of
    // width 60 gives first 102 and end 158, so 56 pixels.
    const int first = cell.left() + kAmountMargin;
    const int end = cell.left() + cell.width() - kAmountMargin;   // past the last pixel
    if (text.isEmpty()) {
        out.left = first;
        return out;
    }
    bool fits = true;
    // fits says whether the returned font holds the text in end − first pixels; when it is false,
    // the hash row below is used instead.
    out.font = fontToFit(font, text, end - first, &fits);
    if (!fits) {
        // No size shows the whole amount: a mark that reads as no number.
        out.font = font;
        out.font.setPixelSize(kSmallestAmountPixels);
        const int hash = std::max(1, advance(out.font, QStringLiteral("#")));
        // The row gets as many '#' as the room holds at one hash's width, e.g. 56 / 5 gives 11,
        // and never fewer than one. It is then chopped while it is still too wide.
        out.text = QString(std::max(1, (end - first) / hash), QLatin1Char('#'));
        while (out.text.size() > 1 && advance(out.font, out.text) > end - first)
            out.text.chop(1);
        out.left = first;
        return out;
    }
    const QString separator = routines::DecimalSeparator();
    // With no separator in the text, or an empty separator, the whole amount counts as the integer
    // part, so its right end sits on the alignment line.
    const qsizetype at = separator.isEmpty() ? -1 : text.lastIndexOf(separator);
    const int head = advance(out.font, at < 0 ? text : text.left(at));
    // Example: a cell at 100, width 60, offset -20 gives anchor 140. A head of 30 puts left at
    // 110, inside [102, 158 − text width]. A head of 45 would clamp up to 102. std::clamp needs
    // first ≤ end − width, which holds because the font fits end − first.
    const int anchor = cell.left() + cell.width() + offset;
    // Leading digits stay in the cell; the end of the amount too.
    out.left = std::clamp(anchor - head, first, end - advance(out.font, text));
    return out;
}

void drawAmount(QPainter &painter, const QRect &cell, const QString &text, const QFont &font, int offset)
{
    // An empty amount draws nothing at all.
    if (text.isEmpty())
        return;
    const AmountPlacement place = placeAmount(cell, text, font, offset);
    painter.save();
    painter.setFont(place.font);
    // The clip keeps the text inside the cell even where the drawing rectangle reaches past it.
    painter.setClipRect(cell, Qt::IntersectClip);
    const int width = advance(place.font, place.text) + 1;
    painter.drawText(QRect(place.left, cell.top(), width, cell.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, place.text);
    painter.restore();
}

int textRoom(const QLineEdit *field)
{
    // Builds the frame option the way a line edit describes itself to the style, so the style's
    // contents rectangle matches the text area. The field's text margins are removed next.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame()
                           ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    contents = contents.marginsRemoved(field->textMargins());
    // The line edit keeps two pixels at each side and one for the cursor.
    return contents.width() - 2 * 2 - 1;
}

namespace {

const QString kName = QStringLiteral("quillfen-amount-fitter");

// The fitter is a child of the field, so it dies with it. Its object name lets keepAmountWhole
// find it, and m_font is the base every fit starts from, so a shrunk font grows back when the text
// gets shorter.
class AmountFieldFitter : public QObject {
public:
    explicit AmountFieldFitter(QLineEdit *field) : QObject(field), m_field(field), m_font(field->font())
    {
        setObjectName(kName);
        // The fitter refits on every text change, typing included.
        connect(field, &QLineEdit::textChanged, this, [this] { fit(); });
        field->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only while the field is whole: a widget being destroyed still sends
        // events (hide, focus) after it stopped being a line edit.
        if (watched == m_field && !m_fitting && qobject_cast<QLineEdit *>(watched)) {
            switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::FocusOut:
                fit();
                break;
            default:
                break;
            }
        }
        // The filter never consumes an event; the field still handles each one.
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        // The QPointer reads as null once the field is destroyed, and the cast rejects an object
        // that is no longer a line edit.
        auto *field = qobject_cast<QLineEdit *>(m_field.data());
        if (!field || m_fitting)
            return;
        // setFont and setCursorPosition can raise events that reach the filter; m_fitting keeps
        // them from starting a nested fit.
        m_fitting = true;
        const QString text = field->text();
        bool fits = true;
        const QFont font = fontToFit(m_font, text, textRoom(field), &fits);
        // The font is set only when it differs, so an unchanged fit sets nothing.
        if (field->font() != font)
            field->setFont(font);
        // Too wide even so: the start of the amount is what it shows.
        if (!fits && (field->isReadOnly() || !field->hasFocus()))
            field->setCursorPosition(0);
        m_fitting = false;
    }

    QPointer<QObject> m_field;
    QFont m_font;
    bool m_fitting = false;
};

} // namespace

void keepAmountWhole(QLineEdit *field)
{
    // Gives at most one fitter per field: a second call finds the direct child named kName and
    // does nothing. A null field is ignored.
    if (field && !field->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly))
        new AmountFieldFitter(field);
}

} // namespace shell
