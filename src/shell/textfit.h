#pragma once
// Texts that do not fit their room are shown whole in a smaller font rather
// than cut: headings of lists, short cells such as a type or a month's sum,
// legends. Only a text that even the smallest size cannot hold is elided,
// so that what shows is plainly not the whole text.

#include <QFont>
#include <QHeaderView>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QTableView;

namespace shell {

// `font` stepped down one pixel at a time, to kSmallestAmountPixels at the
// least, until `text` is at most `room` pixels wide. `fits` tells whether
// the text is that narrow in the returned font.
QFont fontToFit(const QFont &font, const QString &text, int room, bool *fits = nullptr);

// A text as it is drawn in `room` pixels: its font, and the text itself,
// whole unless even the smallest font is too wide (then elided at the right
// in that font).
struct FittedText {
    QFont font;
    QString text;
};
FittedText fitText(const QFont &font, const QString &text, int room);

// Draws `text` in `rect` fitted to its width, aligned as `alignment` says,
// in the painter's pen.
void drawFittedText(QPainter &painter, const QRect &rect, int alignment, const QString &text,
                    const QFont &font);

// The smallest size a heading is drawn at on one line before it is broken
// onto two.
constexpr int kReadableHeadingPixels = 9;

// A heading as drawn in `room` pixels: on one line, in its font or a smaller
// one down to kReadableHeadingPixels; else on two lines broken at a space,
// in the largest font (down to the smallest amount size) that holds both;
// else on one line at the smallest size, elided.
struct FittedHeading {
    QFont font;
    QStringList lines;
};
FittedHeading fitHeading(const QFont &font, const QString &text, int room);

// A horizontal header whose headings are drawn whole: a heading wider than
// its section is drawn in a smaller font, or on two lines (the header then
// grows to hold them), never cut at both sides.
class FittingHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FittingHeader(QWidget *parent = nullptr);

    // The heading of `logical` as it is drawn in the section's current width.
    FittedHeading headingOf(int logical) const;
    // The width a heading of `logical` has inside its section.
    int labelRoom(int logical) const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QFont sectionFont(int logical) const;
    QRect labelRect(int logical, const QRect &section) const;
    // The height two-line headings need, 0 when every heading is on one line.
    int twoLineHeight() const;
    void refreshHeight();

    int m_twoLineHeight = 0;
};

// Gives `view` a FittingHeader in place of its horizontal header. Call it
// before the header is set up: the new header starts from Qt's defaults.
FittingHeader *fitHeadings(QTableView *view);

// Runs `resized` each time `watched` changes size: a list's viewport does
// when its scroll bar comes or goes, which changes the room of its columns.
void onResize(QWidget *watched, std::function<void()> resized);

} // namespace shell
