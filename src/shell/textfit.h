#pragma once
// Texts that do not fit their room are shown whole in a smaller font rather
// than cut: headings of lists, short cells such as a type or a month's sum,
// legends. Only a text that even the smallest size cannot hold is elided,
// so that what shows is plainly not the whole text.

#include <QFont>
#include <QHeaderView>
#include <QRect>
#include <QString>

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

// A horizontal header whose headings are drawn whole: a heading wider than
// its section is drawn in a smaller font (never cut at both sides).
class FittingHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FittingHeader(QWidget *parent = nullptr);

    // The heading of `logical` as it is drawn in the section's current width.
    FittedText headingOf(int logical) const;
    // The width a heading of `logical` has inside its section.
    int labelRoom(int logical) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QFont sectionFont(int logical) const;
    QRect labelRect(int logical, const QRect &section) const;
};

// Gives `view` a FittingHeader in place of its horizontal header. Call it
// before the header is set up: the new header starts from Qt's defaults.
FittingHeader *fitHeadings(QTableView *view);

// Runs `resized` each time `watched` changes size: a list's viewport does
// when its scroll bar comes or goes, which changes the room of its columns.
void onResize(QWidget *watched, std::function<void()> resized);

} // namespace shell
