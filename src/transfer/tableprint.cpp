#include "transfer/tableprint.h"

#include "foundations/routines.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace tableprint {

namespace {

qint64 trunc64(double v)
{
    if (!(v > -9.0e18 && v < 9.0e18))
        return 0;
    return qint64(v);   // toward zero
}

// The leading number of a text (decimal point allowed), 0 when none.
double leadingNumber(QStringView text)
{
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
    if (!digits)
        return 0;
    return text.mid(start, k - start).toString().toDouble();
}

} // namespace

// ---------------------------------------------------------------------------

QList<qint64> columnWidths(const QString &widthText, int columnCount, double surfaceWidth)
{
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
    const qint64 rest = trunc64(surfaceWidth - double(sum) - 25.0);
    for (qint64 &w : widths)
        if (w == 0)
            w = rest;
    return widths;
}

QString dateText(const QDate &date)
{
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
    const double h = double(trunc64(s.textHeight()));
    const double y = double(line) * h;
    const double wb = s.textWidth(label1);
    if (draw)
        s.drawText(15, y, label1);
    s.setBold(true);
    if (draw)
        s.drawText(double(trunc64(wb)) + 20, y, value1);
    s.setBold(false);
    const double wi = s.textWidth(label2);
    if (draw)
        s.drawText(s.width() / 2 + 10, y, label2);
    s.setBold(true);
    if (draw)
        s.drawText(s.width() / 2 + 10 + double(trunc64(wi)) + 10, y, value2);
    s.setBold(false);
    line += 2;
}

void tableHeader(PrintSurface &s, qint64 page, qint64 &line, const QList<qint64> &widths,
                 const QString &headings, double ruleOffset)
{
    const bool draw = s.drawn(page);
    const QStringList heads = headings.split(QLatin1Char('\t'));
    const double t = s.textHeight();
    s.setPenWidth(2);
    const double top = t * double(line - 1) + 2;
    const double bottom = t * double(line) + 2;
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
        const double hw = s.textWidth(head);
        if (draw) {
            if (hw <= w - 2 * kCellMargin) {
                s.drawText(x + (w - double(trunc64(hw))) / 2.0, t * double(line), head);
            } else {
                const FittedFont fitted(s, head, w - 2 * kCellMargin);
                s.drawText(x + (w - fitted.width()) / 2.0, t * double(line), head);
            }
            s.drawLine(x2, ruleTop, x2, ruleBottom);
        }
        x = x2;
    }
    s.setPenWidth(1);
    line += 1;
}

FittedFont::FittedFont(PrintSurface &s, const QString &text, double room) : m_s(s), m_size(s.textSize())
{
    m_width = s.textWidth(text);
    if (m_width <= room || text.isEmpty())
        return;
    // Smaller, while the text stays readable...
    int size = m_size;
    while (m_width > room && size > kSmallestPrintSize) {
        --size;
        s.setTextSize(size);
        m_width = s.textWidth(text);
    }
    // ...then narrower, down to the room there is.
    if (m_width > room && room > 0) {
        int stretch = std::max(1, int(100.0 * room / m_width));
        s.setTextSize(size, stretch);
        m_width = s.textWidth(text);
        while (m_width > room && stretch > 1) {
            --stretch;
            s.setTextSize(size, stretch);
            m_width = s.textWidth(text);
        }
    }
}

FittedFont::~FittedFont()
{
    if (m_s.textSize() != m_size || m_s.textStretch() != 100)
        m_s.setTextSize(m_size);
}

void breakPage(PrintSurface &s, qint64 &page, qint64 &line, const PageStart &start)
{
    s.breakPage(page, line);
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
    const QColor previous = s.color();
    s.setColor(kGrey);
    s.drawLine(x1, y1, x2, y2);
    s.setColor(previous);
}

} // namespace

void printRow(PrintSurface &s, qint64 page, qint64 line, const QList<qint64> &widths, int columns,
              const std::function<QString(int column)> &cell, const QColor &fill, const RowLook &look)
{
    columns = int(std::min<qsizetype>(columns, widths.size()));
    const bool draw = s.drawn(page);
    const double t = s.textHeight();
    const double top = t * double(line - 1) + 2;
    const double bottom = t * double(line) + 2;
    const double fillTop = t * double(line - 1) + 4;
    const QColor black(0, 0, 0);
    if (routines::gLignesVerti && draw)
        greyRule(s, kLeft, top, kLeft, bottom);
    double x = kLeft;
    for (int k = 0; k < columns; ++k) {
        const double w = double(widths[k]);
        const QString text = cell ? cell(k) : QString();
        // Filled just before its text: the fill hides what the text before
        // it ran into this cell.
        if (draw)
            s.fillRect(x + 1, fillTop, w, t, fill);
        s.setColor(black);
        if (draw && !text.isEmpty()) {
            if (k >= look.firstRightColumn) {
                const FittedFont fitted(s, text, w - 2 * kCellMargin);
                s.drawText(x + w - fitted.width() - kCellMargin, t * double(line), text);
            } else {
                s.drawText(x + kCellMargin, t * double(line), text);
            }
        }
        if (routines::gLignesHori && draw)
            greyRule(s, x, bottom, x + w, bottom);
        x += w;
        if (routines::gLignesVerti && draw)
            greyRule(s, x, top, x, bottom);
    }
    s.setColor(black);
}

QColor rowFill(bool debit, bool credit, bool even, bool pointed)
{
    QColor colour(255, 255, 255);
    if (debit && !credit)
        colour = routines::gColorDebit;
    else if (credit && !debit)
        colour = routines::gColorCredit;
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
    return clampedColor(c.red() - (255 - p.red()), c.green() - (255 - p.green()),
                        c.blue() - (255 - p.blue()));
}

} // namespace tableprint
