#pragma once
// Printed tables: the page layout of the ledger, statistics and statistics
// detail printouts, on a PrintSurface (printsurface.h).
//
// A page is laid out in numbered text lines one text height apart: a text on
// line n has its baseline at y = n x text height (points, from the top-left
// corner of the page). A page counter and a line counter are passed by
// reference from routine to routine. Pages outside the range the user chose
// are laid out exactly like the others, but every drawing call is skipped, so
// no trace of them reaches the sheets; a new sheet is started only between two
// pages that are both drawn (PrintSurface::breakPage does this).
//
//   tableprint::columnWidths    widths from a list's column-width text
//                               ("2%,10%,8%,1*,10%,10%,10%,10%,0")
//   tableprint::pageHeader      date, title (bold, centred), "Page n"; line := 3
//   tableprint::balancesBlock   two labelled amounts; line += 2
//   tableprint::tableHeader     boxed headings, one box per column; line += 1
//   tableprint::breakPage       the next page and what heads it
//   tableprint::lineBand        the height a line of a table takes: its
//                               glyphs from top to bottom
//   tableprint::printRow        one row of a table: fills, texts, grey rules
//   tableprint::FittedFont      an amount or heading wider than its cell drawn
//                               in a smaller font (fitText: measured once per
//                               text, room and font), condensed to the cell
//                               when it must be
//   tableprint::rowFill, blend  row colours, channels kept in 0..255

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

#include "transfer/printsurface.h"

namespace tableprint {

// Left edge of every printed table, chart and date.
inline constexpr int kLeft = 15;

// Integer width of each of `columnCount` columns, from a width text of
// comma-separated entries: "p%" is p per cent of the surface width, "n*" and
// "0" take what the fixed columns leave (surface width - their sum - 25, the
// same for each such column), a plain number is that many points.
QList<qint64> columnWidths(const QString &widthText, int columnCount, double surfaceWidth);

// The date as the page header shows it (the locale's short format).
QString dateText(const QDate &date);

// Page header on line 1: the date at x = 15, `title` in bold centred by its
// plain width, and "Page n" ending 10 points inside the right edge. Sets
// line to 3.
void pageHeader(PrintSurface &s, const QString &title, qint64 page, qint64 &line, const QDate &today);

// Two labelled values on the current line (baselines at line x whole part of
// the text height): label1 plain at x = 15 and value1 bold after it; label2
// plain from the middle of the page and value2 bold after it. line += 2.
void balancesBlock(PrintSurface &s, qint64 page, qint64 &line, const QString &label1,
                   const QString &value1, const QString &label2, const QString &value2);

// The smallest size, in points, an amount or a heading is printed at; one
// that is still too wide there is printed condensed to its cell's width.
inline constexpr int kSmallestPrintSize = 7;
// Room kept between such a text and each side of its cell.
inline constexpr double kCellMargin = 3;

// How `text` fits `room` points in the surface's current font: its size
// stepped down one point at a time to kSmallestPrintSize, then condensed
// (as far as it goes when there is no room at all); a text that fits keeps
// the font as it is. Measured once per text, room and font on a surface
// (PrintSurface::fits); the surface's font is left as it was.
PrintSurface::TextFit fitText(PrintSurface &s, const QString &text, double room);

// While it lives, the surface's font is the one `text` fits `room` points
// in (fitText). The font is set back when it goes.
class FittedFont {
public:
    FittedFont(PrintSurface &s, const QString &text, double room);
    ~FittedFont();
    FittedFont(const FittedFont &) = delete;
    FittedFont &operator=(const FittedFont &) = delete;

    // The text's width in the font it is drawn in.
    double width() const { return m_width; }
    // Whether it fits its room there: a text still too wide (a room of a
    // few points, or none) is cut at its cell's edges by its caller.
    bool fits() const { return m_fits; }
    // Whether it is drawn smaller or condensed.
    bool changed() const { return m_changed; }

private:
    PrintSurface &m_s;
    int m_size;
    int m_stretch;
    double m_width = 0;
    bool m_fits = true;
    bool m_changed = false;
};

// The height line `line` of a table takes: from the top of its glyphs (the
// font's ascent above the baseline) one text height down to their bottom,
// so that the bands of successive lines meet.
struct Band {
    double top = 0;
    double height = 0;
    double bottom() const { return top + height; }
};
Band lineBand(const PrintSurface &s, qint64 line);

// Whether `text` is wider than `room` points in the surface's font: not
// when even its characters at the widest a character can be
// (charWidthBound) fit, which spares measuring it; else as measured once
// per text and font (fitText).
bool isWider(PrintSurface &s, const QString &text, double room);
// Fills the cells of a row from `from` (whose left edge is x) on at once,
// from 1 point inside its left edge over the line's band, up to the first
// cell whose text runs on (runsOn) or the last of `columns`, and returns
// the last cell filled. The fill of the next cell, drawn by the next call
// after that text, hides what it ran into it: on paper, each cell is filled
// just before its text, as wide as its column.
int fillRun(PrintSurface &s, const QList<qint64> &widths, int from, int columns, double x, const Band &band,
            const QColor &fill, const std::function<bool(int column)> &runsOn);
// A cell's text from x on, running on to the right as far as it goes but
// cut at x = `right`, the table's right edge, which no next cell's fill
// hides it beyond.
void drawRunningOn(PrintSurface &s, double x, double baseline, const QString &text, double right);
// An amount ending at x = `end`, in the font it fits `room` in
// (FittedFont); cut at x = left and x = right (its cell's edges) when even
// condensed it is wider.
void drawFittedToEnd(PrintSurface &s, double end, double baseline, const QString &text, double room,
                     double left, double right);

// Boxed table header on the current line from x = 15: one box per column
// with its heading (field i of the TAB-separated `headings`) centred in it,
// in a smaller font when it is wider than its box (FittedFont), cut at the
// box's inner edges when even condensed it is wider; pen width 2 for the
// box, 1 afterwards. The top rule lies 2 points below the previous line's
// baseline, the bottom rule 2 points below this line's, or higher, inside
// this line's band (lineBand), where the first row's fills leave it whole;
// the vertical rules run from `ruleOffset` points below the one baseline to
// `ruleOffset` below the other. line += 1.
void tableHeader(PrintSurface &s, qint64 page, qint64 &line, const QList<qint64> &widths,
                 const QString &headings, double ruleOffset = 2);

// Draws what heads a page (page header, table header), advancing the line.
using PageStart = std::function<void(qint64 &page, qint64 &line)>;

// The next page (PrintSurface::breakPage), then `start` draws its headers.
void breakPage(PrintSurface &s, qint64 &page, qint64 &line, const PageStart &start);
// The page break before a row: when the row's baseline would fall below the
// page (text height x line > page height), breakPage. True when it broke.
bool breakWhenFull(PrintSurface &s, qint64 &page, qint64 &line, const PageStart &start);

// How the cells of a printed row are placed.
struct RowLook {
    // Columns from this one on hold amounts, right-aligned 3 points inside
    // their cell's right edge, and in a smaller font when wider than their
    // cell (FittedFont); the others start 3 points inside its left edge and
    // may run on to the next cell, but not past the table's right edge.
    int firstRightColumn = 1;
};

// One row of a table on line `line` (nothing drawn on a page outside the
// range): each of the first `columns` cells filled in `fill` from 1 point
// inside its left edge, as wide as its column, over the line's band
// (lineBand), just before its text, so that the fill hides what the text
// before it ran into the cell, top to bottom; its text in black on the
// baseline; grey rules as the preferences ask (gLignesHori: under each
// cell, 2 points below the baseline or higher, inside the band;
// gLignesVerti: at the row's left edge and after each cell, the band's
// height). Leaves the colour black and the line unchanged.
void printRow(PrintSurface &s, qint64 page, qint64 line, const QList<qint64> &widths, int columns,
              const std::function<QString(int column)> &cell, const QColor &fill, const RowLook &look = {});

// The fill of a row: the debit colour for a debit without credit, the credit
// colour for a credit without debit, else white; tinted by the even-row
// colour when `even` and by the pointed colour when `pointed`.
QColor rowFill(bool debit, bool credit, bool even, bool pointed = false);

// A colour with each channel brought into 0..255.
QColor clampedColor(int red, int green, int blue);
// The tint of a row: each channel c - (255 - p), kept within 0..255.
QColor blend(const QColor &colour, const QColor &preference);

} // namespace tableprint
