#include "transfer/tableprint.h"

#include "foundations/routines.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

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

PrintSurface::PrintSurface(QPagedPaintDevice *device, qint64 firstPage, qint64 lastPage)
    : m_device(device)
{
    m_first = firstPage > 0 ? firstPage : 1;
    m_last = lastPage > 0 ? lastPage : std::numeric_limits<qint64>::max();
    if (!m_painter.begin(device))
        return;
    // Everything is laid out in points.
    const double scale = device->logicalDpiX() / 72.0;
    const double scaleY = device->logicalDpiY() / 72.0;
    m_painter.scale(scale, scaleY);
    m_width = device->width() / scale;
    m_height = device->height() / scaleY;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    setFont(QStringLiteral("Courier"), 9);
    // A printer used for an earlier job may still hold, as its own, the last
    // pen it drew with, and a new painter's default black pen would not be
    // handed to it: a change of pen makes the first drawing pass it on.
    setPenSize(1);
    setColor(Qt::white);
    setColor(Qt::black);
}

PrintSurface::~PrintSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PrintSurface::isActive() const { return m_painter.isActive(); }

bool PrintSurface::drawn(qint64 page) const { return m_first <= page && page <= m_last; }

void PrintSurface::applyFont()
{
    m_painter.setFont(m_font);
    m_textHeight = QFontMetricsF(m_font, m_device).height();
}

void PrintSurface::setFont(const QString &name, int size)
{
    m_font = QFont(name);
    m_font.setStyleHint(QFont::TypeWriter);
    // Sizes are in points; the painter already works in points.
    m_font.setPixelSize(std::max(1, size));
    m_font.setBold(false);
    m_font.setItalic(false);
    m_font.setUnderline(false);
    applyFont();
}

void PrintSurface::setBold(bool bold)
{
    if (m_font.bold() == bold)
        return;
    m_font.setBold(bold);
    applyFont();
}

void PrintSurface::setPenSize(double size)
{
    m_penSize = size;
    QPen pen(m_color);
    pen.setWidthF(size);
    m_painter.setPen(pen);
}

void PrintSurface::setColor(const QColor &color)
{
    m_color = color;
    setPenSize(m_penSize);
}

double PrintSurface::textWidth(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    return QFontMetricsF(m_font, m_device).horizontalAdvance(text);
}

void PrintSurface::drawText(double x, double baseline, const QString &text)
{
    if (!text.isEmpty())
        m_painter.drawText(QPointF(x, baseline), text);
}

void PrintSurface::drawLine(double x1, double y1, double x2, double y2)
{
    m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PrintSurface::fillRect(double x, double y, double w, double h, const QColor &color)
{
    m_painter.fillRect(QRectF(x, y, w, h), color);
}

void PrintSurface::breakPage(qint64 &page, qint64 &line)
{
    const bool leftDrawn = drawn(page);
    ++page;
    line = 1;
    if (leftDrawn && drawn(page) && m_painter.isActive()) {
        m_device->newPage();
        ++m_sheets;
    }
}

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

void pageHeader(PrintSurface &s, const QString &title, qint64 page, qint64 &line, const QDate &today)
{
    const bool draw = s.drawn(page);
    const double t = s.textHeight();
    const double titleWidth = s.textWidth(title);
    s.setBold(true);
    if (draw)
        s.drawText((s.width() - double(trunc64(titleWidth))) / 2.0, t, title);
    s.setBold(false);
    if (draw)
        s.drawText(15, t, QLocale().toString(today, QLocale::ShortFormat));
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
                 const QString &headings)
{
    const bool draw = s.drawn(page);
    const QStringList heads = headings.split(QLatin1Char('\t'));
    const double t = s.textHeight();
    s.setPenSize(2);
    const double top = t * double(line - 1) + 2;
    const double bottom = t * double(line) + 2;
    if (draw)
        s.drawLine(15, top, 15, bottom);
    double x = 15;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const double w = double(widths[i]);
        const double x2 = x + w;
        if (draw) {
            s.drawLine(x, top, x2, top);
            s.drawLine(x, bottom, x2, bottom);
        }
        const QString head = i < heads.size() ? heads.at(i) : QString();
        const double hw = s.textWidth(head);
        if (draw) {
            s.drawText(x + (w - double(trunc64(hw))) / 2.0, t * double(line), head);
            s.drawLine(x2, top, x2, bottom);
        }
        x = x2;
    }
    s.setPenSize(1);
    line += 1;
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
