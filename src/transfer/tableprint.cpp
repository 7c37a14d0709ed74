/*
 * Lays out printed tables on a PrintSurface in points, with the baseline of line n at n times the
 * text height. Callers pass page and line by reference: pageHeader, balancesBlock and tableHeader
 * advance line, breakWhenFull breaks the page when the line's baseline would pass the bottom, and
 * printRow draws one band without moving line. Drawing is skipped for pages outside the surface's
 * range, while measuring and line counting still run, so later pages lay out the same. Texts too
 * wide for their room are shrunk, then condensed, by fitText, whose results the surface caches.
 */
#include "transfer/tableprint.h"

#include "foundations/routines.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace tableprint {

namespace {

// Truncates toward zero; NaN, infinities and values beyond ±9e18 give 0 instead of overflowing the
// cast.
qint64 trunc64(double v)
{
    if (!(v > -9.0e18 && v < 9.0e18))
        return 0;
    return qint64(v);   // toward zero
}

// The leading number of a text (decimal point allowed), 0 when none.
double leadingNumber(QStringView text)
{
    // Skips leading blanks, then takes an optional sign and ASCII digits with at most one point;
    // e.g. " -12.5mm" gives -12.5 and "abc" gives 0.
    qsizetype k = 0;
    while (k < text.size() && text[k] == QLatin1Char(' '))
        ++k;
    const qsizetype start = k;
    if (k < text.size() && (text[k] == QLatin1Char('-') || text[k] == QLatin1Char('+')))
        ++k;
    bool digits = false, point = false;
    while (k < text.size()) {
        const QChar c = text[k];
        if (c.isDigit() && c.unicode() < 128)
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
        ++k;
    }
    // A sign or point with no digit after it, such as "-.", gives 0 instead of being converted.
    if (!digits)
        return 0;
    return text.mid(start, k - start).toString().toDouble();
}

} // namespace

// ---------------------------------------------------------------------------

QList<qint64> columnWidths(const QString &widthText, int columnCount, double surfaceWidth)
{
    // Entries are comma-separated: "n%" is a share of the surface width and "*" takes the
    // leftover, as does any entry reading as 0, a missing one included; anything else is a width
    // in points.
    const QStringList entries = widthText.split(QLatin1Char(','));
    QList<qint64> widths;
    widths.reserve(columnCount);
    qint64 sum = 0;
    for (int i = 0; i < columnCount; ++i) {
        const QString entry = i < entries.size() ? entries.at(i) : QString();
        qint64 w = 0;
        if (entry.endsWith(QLatin1Char('%'))) {
            const double p = leadingNumber(QStringView(entry).chopped(1));
            w = trunc64((p / 100.0) * surfaceWidth);
        } else if (entry.endsWith(QLatin1Char('*'))) {
            w = 0;
        } else {
            w = trunc64(leadingNumber(entry));
        }
        widths.append(w);
        sum += w;
    }
    // Each zero width gets the whole rest, not a share of it: surface 500 with "100,*,50" gives
    // 100, 325, 50; with two zero columns, each would get 325.
    const qint64 rest = trunc64(surfaceWidth - double(sum) - 25.0);
    for (qint64 &w : widths)
        if (w == 0)
            w = rest;
    return widths;
}

QString dateText(const QDate &date)
{
    // Formatted in the system locale's short date format.
    return QLocale().toString(date, QLocale::ShortFormat);
}

void pageHeader(PrintSurface &s, const QString &title, qint64 page, qint64 &line, const QDate &today)
{
    const bool draw = s.drawn(page);
    // Centred by its plain width, drawn in bold on the bold line height.
    const double titleWidth = s.textWidth(title);
    s.setBold(true);
    if (draw)
        s.drawText((s.width() - double(trunc64(titleWidth))) / 2.0, s.textHeight(), title);
    s.setBold(false);
    const double t = s.textHeight();
    if (draw)
        s.drawText(kLeft, t, dateText(today));
    const QString pageText = routines::PageN() + QString::number(page);
    const double w = s.textWidth(pageText);
    if (draw)
        s.drawText(s.width() - double(trunc64(w)) - 10, t, pageText);
    line = 3;
}

void balancesBlock(PrintSurface &s, qint64 page, qint64 &line, const QString &label1,
                   const QString &value1, const QString &label2, const QString &value2)
{
    const bool draw = s.drawn(page);
    // Unlike table lines, this uses the text height truncated to whole points.
    const double h = double(trunc64(s.textHeight()));
    const double y = double(line) * h;
    const double wb = s.textWidth(label1);
    if (draw)
        s.drawText(15, y, label1);
    s.setBold(true);
    // The value starts 20 points past the label's start at 15 plus its truncated width, i.e. 5
    // points after the label.
    if (draw)
        s.drawText(double(trunc64(wb)) + 20, y, value1);
    s.setBold(false);
    const double wi = s.textWidth(label2);
    // The second pair starts 10 points right of the page's middle.
    if (draw)
        s.drawText(s.width() / 2 + 10, y, label2);
    s.setBold(true);
    if (draw)
        s.drawText(s.width() / 2 + 10 + double(trunc64(wi)) + 10, y, value2);
    s.setBold(false);
    // Two lines: the balances and a blank line before the table header.
    line += 2;
}

Band lineBand(const PrintSurface &s, qint64 line)
{
    const double t = s.textHeight();
    return Band{t * double(line) - s.textAscent(), t};
}

void tableHeader(PrintSurface &s, qint64 page, qint64 &line, const QList<qint64> &widths,
                 const QString &headings, double ruleOffset)
{
    const bool draw = s.drawn(page);
    const QStringList heads = headings.split(QLatin1Char('\t'));
    const double t = s.textHeight();
    s.setPenWidth(2);
    // The box's top rule sits 2 points below the previous line's baseline.
    const double top = t * double(line - 1) + 2;
    // Within this line's band, whose glyphs the first row's fills must not
    // reach into.
    const double bottom = std::min(t * double(line) + 2, lineBand(s, line).bottom() - 1);
    // The vertical rules run from the previous baseline to this one, both shifted by ruleOffset.
    const double ruleTop = t * double(line - 1) + ruleOffset;
    const double ruleBottom = t * double(line) + ruleOffset;
    if (draw)
        s.drawLine(kLeft, ruleTop, kLeft, ruleBottom);
    double x = kLeft;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const double w = double(widths[i]);
        const double x2 = x + w;
        if (draw) {
            s.drawLine(x, top, x2, top);
            s.drawLine(x, bottom, x2, bottom);
        }
        const QString head = heads.value(i);
        if (draw) {
            // FittedFont shrinks the font for this heading and restores it when the if block ends.
            const FittedFont fitted(s, head, w - 2 * kCellMargin);
            // Centred by its whole width in the font as it is, by its fitted
            // width in a smaller one.
            const double at = x + (w - (fitted.changed() ? fitted.width() : double(trunc64(fitted.width())))) / 2.0;
            if (fitted.fits())
                s.drawText(at, t * double(line), head);
            else   // even condensed too wide: cut at the box's inner edges
                s.drawTextWithin(at, t * double(line), head, x + 1, x2 - 1);
        }
        if (draw)
            s.drawLine(x2, ruleTop, x2, ruleBottom);
        x = x2;
    }
    s.setPenWidth(1);
    line += 1;
}

PrintSurface::TextFit fitText(PrintSurface &s, const QString &text, double room)
{
    // The cache key includes size, stretch and boldness, so the same text and room in another look
    // is measured again.
    const PrintSurface::FitFont look{s.textSize(), s.textStretch(), s.bold()};
    return s.fits().fit(text, room, look, [&] {
        PrintSurface::TextFit fit{look.size, look.stretch, s.textWidth(text)};
        if (fit.width <= room || text.isEmpty())
            return fit;
        // Smaller, while the text stays readable...
        while (fit.width > room && fit.size > kSmallestPrintSize) {
            --fit.size;
            s.setTextSize(fit.size);
            fit.width = s.textWidth(text);
        }
        // ...then narrower, down to the room there is (as far as it goes
        // when there is none).
        if (fit.width > room) {
            // The first stretch scales by room over width (room 60, width 80 gives 75 per cent),
            // then steps down by one until the text fits or reaches 1; a room of 0 or less starts
            // at 1.
            fit.stretch = std::max(1, int(100.0 * std::max(room, 0.0) / fit.width));
            s.setTextSize(fit.size, fit.stretch);
            fit.width = s.textWidth(text);
            while (fit.width > room && fit.stretch > 1) {
                --fit.stretch;
                s.setTextSize(fit.size, fit.stretch);
                fit.width = s.textWidth(text);
            }
        }
        // The starting look is set back, so computing a fit leaves no font change behind.
        s.setTextSize(look.size, look.stretch);
        return fit;
    });
}

FittedFont::FittedFont(PrintSurface &s, const QString &text, double room)
    : m_s(s), m_size(s.textSize()), m_stretch(s.textStretch())
{
    const PrintSurface::TextFit fit = fitText(s, text, room);
    m_width = fit.width;
    // An empty text fits any room, even a negative one.
    m_fits = fit.width <= room || text.isEmpty();
    m_changed = fit.size != m_size || fit.stretch != m_stretch;
    // The fitted face stays on the surface for the drawing that follows, until the destructor
    // runs.
    if (m_changed)
        s.setTextSize(fit.size, fit.stretch);
}

FittedFont::~FittedFont()
{
    // Restores the size and stretch taken at construction, only when they differ.
    if (m_s.textSize() != m_size || m_s.textStretch() != m_stretch)
        m_s.setTextSize(m_size, m_stretch);
}

void breakPage(PrintSurface &s, qint64 &page, qint64 &line, const PageStart &start)
{
    s.breakPage(page, line);
    // start, when set, draws the new page's headers and moves line past them.
    if (start)
        start(page, line);
}

bool breakWhenFull(PrintSurface &s, qint64 &page, qint64 &line, const PageStart &start)
{
    if (!(s.textHeight() * double(line) > s.height()))
        return false;
    breakPage(s, page, line, start);
    return true;
}

namespace {

const QColor kGrey(0xB3, 0xB3, 0xB3);

// A thin grey rule; the drawing colour is kept.
void greyRule(PrintSurface &s, double x1, double y1, double x2, double y2)
{
    // The caller's colour is saved and restored around the grey line.
    const QColor previous = s.color();
    s.setColor(kGrey);
    s.drawLine(x1, y1, x2, y2);
    s.setColor(previous);
}

} // namespace

bool isWider(PrintSurface &s, const QString &text, double room)
{
    // Measured only when even its characters at the widest might not fit,
    // and then once per text and font.
    return double(text.size()) * s.charWidthBound() > room
           && fitText(s, text, std::numeric_limits<double>::infinity()).width > room;
}

void drawRunningOn(PrintSurface &s, double x, double baseline, const QString &text, double right)
{
    // The text is cut only at the row's right end, not at its own cell; fills drawn later hide
    // what runs into the next cells.
    if (isWider(s, text, right - x))
        s.drawTextWithin(x, baseline, text, x, right);
    else
        s.drawText(x, baseline, text);
}

int fillRun(PrintSurface &s, const QList<qint64> &widths, int from, int columns, double x, const Band &band,
            const QColor &fill, const std::function<bool(int column)> &runsOn)
{
    int last = from;
    double w = double(widths[from]);
    // The fill extends over the following cells until a cell whose text runs on; the cell after
    // that is filled later, once that text has been drawn.
    while (last + 1 < columns && !runsOn(last)) {
        ++last;
        w += double(widths[last]);
    }
    // The fill starts 1 point right of the cell edge and covers the sum of the run's widths.
    s.fillRect(x + 1, band.top, w, band.height, fill);
    return last;
}

void drawFittedToEnd(PrintSurface &s, double end, double baseline, const QString &text, double room,
                     double left, double right)
{
    // The text is right-aligned at end by its fitted width; if even the condensed face is too
    // wide, it is cut to left..right.
    const FittedFont fitted(s, text, room);
    if (fitted.fits())
        s.drawText(end - fitted.width(), baseline, text);
    else
        s.drawTextWithin(end - fitted.width(), baseline, text, left, right);
}

void printRow(PrintSurface &s, qint64 page, qint64 line, const QList<qint64> &widths, int columns,
              const std::function<QString(int column)> &cell, const QColor &fill, const RowLook &look)
{
    // columns is capped at the number of widths given.
    columns = int(std::min<qsizetype>(columns, widths.size()));
    const bool draw = s.drawn(page);
    const double t = s.textHeight();
    const double baseline = t * double(line);
    QStringList texts;
    texts.reserve(columns);
    for (int k = 0; k < columns; ++k)
        texts << (cell ? cell(k) : QString());
    // A left-aligned text may run on past the next cell's left edge, where
    // that cell's fill begins; an amount stays in its cell.
    const auto runsOn = [&](int k) {
        // Only columns before firstRightColumn can run on, judged against the cell width less the
        // margin, plus 1.
        return k < look.firstRightColumn && isWider(s, texts[k], double(widths[k]) - kCellMargin + 1);
    };
    // The line's whole height: the fill of the next cell hides all of a
    // text that runs on into it, and the next line's fills meet this one's.
    const Band band = lineBand(s, line);
    // The horizontal rule sits 2 points under the baseline but stays half a point inside the band.
    const double under = std::min(baseline + 2, band.bottom() - 0.5);
    double right = kLeft;
    for (int k = 0; k < columns; ++k)
        right += double(widths[k]);
    const QColor black(0, 0, 0);
    if (routines::gLignesVerti && draw)
        greyRule(s, kLeft, band.top, kLeft, band.bottom());
    double x = kLeft;
    int filled = -1;
    for (int k = 0; k < columns; ++k) {
        const double w = double(widths[k]);
        const QString &text = texts[k];
        // Filled before its text, and after the text before it when that
        // one may run on: the fill hides what it ran into this cell.
        if (draw && k > filled)
            filled = fillRun(s, widths, k, columns, x, band, fill, runsOn);
        s.setColor(black);
        if (draw && !text.isEmpty()) {
            // Columns from firstRightColumn on are right-aligned, fitted within both margins and
            // cut to the cell; earlier columns are left-aligned and may run on to the row's right
            // end.
            if (k >= look.firstRightColumn)
                drawFittedToEnd(s, x + w - kCellMargin, baseline, text, w - 2 * kCellMargin, x + 1, x + w);
            else
                drawRunningOn(s, x + kCellMargin, baseline, text, right);
        }
        if (routines::gLignesHori && draw)
            greyRule(s, x, under, x + w, under);
        x += w;
        if (routines::gLignesVerti && draw)
            greyRule(s, x, band.top, x, band.bottom());
    }
    s.setColor(black);
}

QColor rowFill(bool debit, bool credit, bool even, bool pointed)
{
    QColor colour(255, 255, 255);
    // A row with both or neither of debit and credit stays white before tinting.
    if (debit && !credit)
        colour = routines::gColorDebit;
    else if (credit && !debit)
        colour = routines::gColorCredit;
    // Tints add up: an even, pointed row is blended twice.
    if (even)
        colour = blend(colour, routines::gColorPaires);
    if (pointed)
        colour = blend(colour, routines::gColorPointees);
    return colour;
}

QColor clampedColor(int red, int green, int blue)
{
    return QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

QColor blend(const QColor &c, const QColor &p)
{
    // Each channel is lowered by how far p's channel is below 255, then clamped: c red 200 with p
    // red 230 gives 175, and a white p leaves c unchanged.
    return clampedColor(c.red() - (255 - p.red()), c.green() - (255 - p.green()),
                        c.blue() - (255 - p.blue()));
}

} // namespace tableprint
