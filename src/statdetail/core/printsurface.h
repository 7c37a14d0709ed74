#pragma once
// The printer graphics that the statistics printouts draw on, in points from
// the top left corner of the printable area, texts placed by their baseline.
// PainterSurface draws on a paged device (a printer, a PDF writer); tests use
// a surface that records what is drawn.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace statdetail {

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // The printable area (W, H) and the printed range (F, L; pages from 1).
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual int firstPage() const = 0;
    virtual int lastPage() const = 0;
    bool pagePrinted(int page) const { return page >= firstPage() && page <= lastPage(); }

    // The current font and its measures.
    virtual void setFont(const QString &family, double pointSize) = 0;
    virtual void setBold(bool bold) = 0;
    virtual bool bold() const = 0;
    virtual double textHeight() const = 0;
    virtual double textWidth(const QString &text) const = 0;

    // Drawing, in the current colour.
    virtual void setColor(const QColor &colour) = 0;
    virtual QColor color() const = 0;
    virtual void setPenWidth(double width) = 0;
    virtual double penWidth() const = 0;
    virtual void drawText(const QString &text, double x, double baseline) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void fillRect(double x, double y, double w, double h) = 0;
    // A vector drawing placed into `target` (points): `paint` draws onto the
    // surface's painter into the rectangle it is given (device units).
    using VectorPaint = std::function<void(QPainter &painter, const QRectF &deviceTarget)>;
    virtual void drawVector(const QRectF &target, const VectorPaint &paint) = 0;
    // Starts the next sheet of the job.
    virtual void nextSheet() = 0;
};

// A surface on a paged paint device. The printed range is given by the
// caller (a printer's dialog range; 0 for an open end).
class PainterSurface : public PrintSurface {
public:
    PainterSurface(QPagedPaintDevice &device, int firstPage = 0, int lastPage = 0);
    ~PainterSurface() override;

    bool isActive() const { return m_painter.isActive(); }
    QPainter &painter() { return m_painter; }
    // Device units per point.
    double scale() const { return m_scale; }

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    int firstPage() const override { return m_first; }
    int lastPage() const override { return m_last; }

    void setFont(const QString &family, double pointSize) override;
    void setBold(bool bold) override;
    bool bold() const override { return m_font.bold(); }
    double textHeight() const override;
    double textWidth(const QString &text) const override;

    void setColor(const QColor &colour) override { m_color = colour; }
    QColor color() const override { return m_color; }
    void setPenWidth(double width) override { m_penWidth = width; }
    double penWidth() const override { return m_penWidth; }
    void drawText(const QString &text, double x, double baseline) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void fillRect(double x, double y, double w, double h) override;
    void drawVector(const QRectF &target, const VectorPaint &paint) override;
    void nextSheet() override;

private:
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    QFont m_font;
    QColor m_color = QColor(0, 0, 0);
    double m_penWidth = 1;
    double m_scale = 1;
    double m_width = 0;
    double m_height = 0;
    int m_first = 1;
    int m_last = 1;
};

} // namespace statdetail
