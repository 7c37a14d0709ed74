#include "statdetail/core/printsurface.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

#include <climits>

namespace statdetail {

PainterSurface::PainterSurface(QPagedPaintDevice &device, int firstPage, int lastPage)
    : m_device(device)
{
    m_first = firstPage > 0 ? firstPage : 1;
    m_last = lastPage > 0 ? lastPage : INT_MAX;
    m_scale = device.logicalDpiX() / 72.0;
    const QRectF area = device.pageLayout().paintRectPoints();
    m_width = area.width();
    m_height = area.height();
    m_painter.begin(&device);
    m_font = QFont(QStringLiteral("Courrier"));
    m_font.setPointSizeF(9);
}

PainterSurface::~PainterSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

void PainterSurface::setFont(const QString &family, double pointSize)
{
    m_font = QFont(family);
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setPointSizeF(pointSize);
    m_font.setBold(false);
    m_font.setItalic(false);
    m_font.setUnderline(false);
}

void PainterSurface::setBold(bool bold)
{
    m_font.setBold(bold);
}

double PainterSurface::textHeight() const
{
    return QFontMetricsF(m_font, &m_device).height() / m_scale;
}

double PainterSurface::textWidth(const QString &text) const
{
    return QFontMetricsF(m_font, &m_device).horizontalAdvance(text) / m_scale;
}

void PainterSurface::drawText(const QString &text, double x, double baseline)
{
    m_painter.setFont(m_font);
    m_painter.setPen(QPen(m_color));
    m_painter.drawText(QPointF(x * m_scale, baseline * m_scale), text);
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2)
{
    m_painter.setPen(QPen(m_color, m_penWidth * m_scale, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLine(QPointF(x1 * m_scale, y1 * m_scale), QPointF(x2 * m_scale, y2 * m_scale));
}

void PainterSurface::fillRect(double x, double y, double w, double h)
{
    m_painter.fillRect(QRectF(x * m_scale, y * m_scale, w * m_scale, h * m_scale), m_color);
}

void PainterSurface::drawVector(const QRectF &target, const VectorPaint &paint)
{
    m_painter.save();
    paint(m_painter, QRectF(target.left() * m_scale, target.top() * m_scale, target.width() * m_scale,
                            target.height() * m_scale));
    m_painter.restore();
}

void PainterSurface::nextSheet()
{
    m_device.newPage();
}

} // namespace statdetail
