#include "transfer/printsurface.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>

#include <algorithm>
#include <limits>

namespace tableprint {

PrintSurface::PrintSurface(qint64 firstPage, qint64 lastPage)
    : m_first(firstPage > 0 ? firstPage : 1),
      m_last(lastPage > 0 ? lastPage : std::numeric_limits<qint64>::max())
{
}

void PrintSurface::setFont(const QString &name, int size)
{
    m_fits.clear();
    setFontFace(name, size);
}

void PrintSurface::breakPage(qint64 &page, qint64 &line)
{
    const bool leftDrawn = drawn(page);
    ++page;
    line = 1;
    if (leftDrawn && drawn(page)) {
        newSheet();
        ++m_sheets;
    }
}

// ---------------------------------------------------------------------------

PainterSurface::PainterSurface(QPagedPaintDevice &device, qint64 firstPage, qint64 lastPage)
    : PrintSurface(firstPage, lastPage), m_device(&device)
{
    if (!m_painter.begin(&device))
        return;
    // Everything is laid out in points.
    const double scale = device.logicalDpiX() / 72.0;
    const double scaleY = device.logicalDpiY() / 72.0;
    m_painter.scale(scale, scaleY);
    m_width = device.width() / scale;
    m_height = device.height() / scaleY;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    setFont(QStringLiteral("Courier"), 9);
    // A printer used for an earlier job may still hold, as its own, the last
    // pen it drew with, and a new painter's default black pen would not be
    // handed to it: a change of pen makes the first drawing pass it on.
    setPenWidth(1);
    setColor(Qt::white);
    setColor(Qt::black);
}

PainterSurface::~PainterSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PainterSurface::isActive() const { return m_painter.isActive(); }

void PainterSurface::applyFont()
{
    m_painter.setFont(m_font);
    m_metrics = QFontMetricsF(m_font, m_device);
    m_textHeight = m_metrics.height();
    m_ascent = m_metrics.ascent();
    // The face's widest character, or twice its line height: a glyph taken
    // from another face (an ideogram, a symbol) may be wider than any of its
    // own.
    m_widestChar = std::max(m_metrics.maxWidth(), 2 * m_textHeight);
}

void PainterSurface::setFontFace(const QString &name, int size)
{
    m_font = QFont(name);
    m_font.setStyleHint(QFont::TypeWriter);
    // Sizes are in points; the painter already works in points.
    m_font.setPixelSize(std::max(1, size));
    m_font.setStretch(QFont::Unstretched);
    m_font.setBold(false);
    m_font.setItalic(false);
    m_font.setUnderline(false);
    applyFont();
}

void PainterSurface::setTextSize(int size, int stretch)
{
    m_font.setPixelSize(std::max(1, size));
    m_font.setStretch(std::clamp(stretch, 1, 4000));
    applyFont();
}

void PainterSurface::setBold(bool bold)
{
    if (m_font.bold() == bold)
        return;
    m_font.setBold(bold);
    applyFont();
}

void PainterSurface::applyPen()
{
    QPen pen(m_color);
    pen.setWidthF(m_penWidth);
    m_painter.setPen(pen);
}

void PainterSurface::setPenWidth(double width)
{
    m_penWidth = width;
    applyPen();
}

void PainterSurface::setColor(const QColor &colour)
{
    m_color = colour;
    applyPen();
}

double PainterSurface::textWidth(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    return m_metrics.horizontalAdvance(text);
}

void PainterSurface::drawText(double x, double baseline, const QString &text)
{
    if (!text.isEmpty())
        m_painter.drawText(QPointF(x, baseline), text);
}

void PainterSurface::drawTextWithin(double x, double baseline, const QString &text, double left, double right)
{
    if (text.isEmpty() || !(right > left))
        return;
    // Cut at both sides only: the whole height of the line and more.
    const double h = m_textHeight;
    m_painter.save();
    m_painter.setClipRect(QRectF(left, baseline - 2 * h, right - left, 4 * h), Qt::IntersectClip);
    m_painter.drawText(QPointF(x, baseline), text);
    m_painter.restore();
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2)
{
    m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterSurface::fillRect(double x, double y, double w, double h, const QColor &colour)
{
    m_painter.fillRect(QRectF(x, y, w, h), colour);
}

void PainterSurface::drawVector(const QRectF &target, const VectorPaint &paint)
{
    m_painter.save();
    paint(m_painter, target);
    m_painter.restore();
}

void PainterSurface::newSheet()
{
    if (m_painter.isActive())
        m_device->newPage();
}

} // namespace tableprint
