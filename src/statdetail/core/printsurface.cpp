/*
 * Adapts the statistics print surface onto a tableprint kit and keeps the pen width itself, so
 * that penWidth() can answer what the kit was last given.
 */
#include "statdetail/core/printsurface.h"

namespace statdetail {

PainterSurface::PainterSurface(QPagedPaintDevice &device, qint64 firstPage, qint64 lastPage)
    : m_kit(&device, firstPage, lastPage)
{
}

void PainterSurface::setPenWidth(double width)
{
    m_penWidth = width;
    m_kit.setPenSize(width);
}

void PainterSurface::fillRect(double x, double y, double w, double h)
{
    m_kit.fillRect(x, y, w, h, m_kit.color());
}

void PainterSurface::drawVector(const QRectF &target, const VectorPaint &paint)
{
    QPainter &painter = m_kit.painter();
    // Saved and restored so that any pen, brush or transform the paint callback sets stays out of
    // the kit's later drawing.
    painter.save();
    paint(painter, target);
    painter.restore();
}

} // namespace statdetail
