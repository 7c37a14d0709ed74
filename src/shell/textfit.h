#pragma once
// Texts that do not fit their room are shown whole in a smaller font rather
// than cut: headings of lists, short cells such as a type or a month's sum,
// legends. A text other than an amount never goes below a readable size
// (kReadableTextPixels): one that does not fit even then is elided, so that
// what shows is plainly not the whole text, and its tooltip gives it whole.
// Amounts step down further, as the amount fields do.

#include "foundations/fitcache.h"
#include "shell/amountdisplay.h"

#include <QFont>
#include <QHeaderView>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QHelpEvent;
class QPainter;
class QTableView;

namespace shell {

// The smallest pixel size of a text other than an amount.
constexpr int kReadableTextPixels = 8;

// `font` stepped down one pixel at a time, to `smallest` pixels at the least
// (never above the font's own size), until `text` is at most `room` pixels
// wide. `fits` tells whether the text is that narrow in the returned font.
QFont fontToFit(const QFont &font, const QString &text, int room, bool *fits = nullptr,
                int smallest = kSmallestAmountPixels);

// What is fitted: a text, which stops at kReadableTextPixels, or an amount,
// which steps down to kSmallestAmountPixels.
enum class FitKind { Text, Amount };

// A text as it is drawn in `room` pixels: its font, and the text itself,
// whole unless even the smallest font is too wide (then elided at the right
// in that font, and `elided` is set).
struct FittedText {
    QFont font;
    QString text;
    bool elided = false;
};
FittedText fitText(const QFont &font, const QString &text, int room, FitKind kind = FitKind::Text);

// Draws `text` in `rect` fitted to its width, aligned as `alignment` says,
// in the painter's pen.
void drawFittedText(QPainter &painter, const QRect &rect, int alignment, const QString &text,
                    const QFont &font, FitKind kind = FitKind::Text);

// The tooltip of a cell whose text is drawn fitted into `room` pixels: when
// the text is elided there, shows it whole for a tooltip event and returns
// true; otherwise returns false, and the caller shows the cell's own tip.
bool showElidedTextTip(QHelpEvent *event, QAbstractItemView *view, const QString &text, const QFont &font,
                       int room, FitKind kind = FitKind::Text);
// The same for a cell that elides its text at its own size: `elided` tells
// whether it does.
bool showWholeTextTip(QHelpEvent *event, QAbstractItemView *view, const QString &text, bool elided);

// The smallest size a heading is drawn at on one line before it is broken
// onto two.
constexpr int kReadableHeadingPixels = 9;

// A heading as drawn in `room` pixels: on one line, in its font or a smaller
// one down to kReadableHeadingPixels; else on two lines broken at a space,
// in the largest font (down to kReadableTextPixels) that holds both; else
// on one line at kReadableTextPixels, elided (`elided` set).
struct FittedHeading {
    QFont font;
    QStringList lines;
    bool elided = false;
};
FittedHeading fitHeading(const QFont &font, const QString &text, int room);

// A horizontal header whose headings are drawn whole: a heading wider than
// its section is drawn in a smaller font, or on two lines (the header then
// grows to hold them), never cut at both sides. A heading that even so is
// elided is whole in its section's tooltip. Each heading is measured once
// per room and font: the fits are kept until the header's font changes.
class FittingHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FittingHeader(QWidget *parent = nullptr);

    // The heading of `logical` as it is drawn in the section's current width.
    FittedHeading headingOf(int logical) const;
    // The width a heading of `logical` has inside its section.
    int labelRoom(int logical) const;

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;

    // How many times a heading was measured (for tests and benchmarks).
    qint64 measuredHeadings() const { return m_fits.measured(); }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QMetaObject::Connection m_headingsChanged;
    // fitHeading, measured once per text, room and font.
    FittedHeading fitted(const QFont &font, const QString &text, int room) const;
    QFont sectionFont(int logical) const;
    QRect labelRect(int logical, const QRect &section) const;
    // The height the heading of `logical` needs on two lines, 0 when it is
    // on one.
    int twoLineHeight(int logical) const;
    // Measures the heading of `logical` again (every heading for -1) and
    // the header's height follows the tallest.
    void refreshHeight(int logical = -1);

    int m_twoLineHeight = 0;
    QList<int> m_sectionHeights;
    mutable FitCache<QFont, FittedHeading> m_fits;
};

// Gives `view` a FittingHeader in place of its horizontal header. Call it
// before the header is set up: the new header starts from Qt's defaults.
FittingHeader *fitHeadings(QTableView *view);

// Runs `resized` each time `watched` changes size: a list's viewport does
// when its scroll bar comes or goes, which changes the room of its columns.
void onResize(QWidget *watched, std::function<void()> resized);

} // namespace shell
