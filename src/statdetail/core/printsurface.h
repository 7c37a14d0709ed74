#pragma once
// The printer graphics that the statistics printouts draw on, in points from
// the top left corner of the printable area, texts placed by their baseline.
// PainterSurface is the table printer of the ledger's printout
// (tableprint::PrintSurface: the painter in points, the fonts, the printed
// range and the sheets); tests use a surface that records what is drawn.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

#include "transfer/tableprint.h"

class QPagedPaintDevice;

namespace statdetail {

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // The printable area (W, H) and the printed range (F, L; pages from 1).
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual qint64 firstPage() const = 0;
    virtual qint64 lastPage() const = 0;
    bool pagePrinted(qint64 page) const { return page >= firstPage() && page <= lastPage(); }

    // The current font and its measures.
    virtual void setFont(const QString &family, int pointSize) = 0;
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
    // A vector drawing placed into `target`: `paint` draws onto the
    // surface's painter (in points) into the rectangle it is given.
    using VectorPaint = std::function<void(QPainter &painter, const QRectF &target)>;
    virtual void drawVector(const QRectF &target, const VectorPaint &paint) = 0;
    // The next page: page + 1, line 1, and a new sheet when the page left
    // and the new page are both printed.
    virtual void breakPage(qint64 &page, qint64 &line) = 0;
};

// The table printer on a paged device (a printer, a PDF writer). The
// printed range is given by the caller (0 for an open end).
class PainterSurface : public PrintSurface {
public:
    explicit PainterSurface(QPagedPaintDevice &device, qint64 firstPage = 0, qint64 lastPage = 0);

    bool isActive() const { return m_kit.isActive(); }
    tableprint::PrintSurface &kit() { return m_kit; }

    double width() const override { return m_kit.width(); }
    double height() const override { return m_kit.height(); }
    qint64 firstPage() const override { return m_kit.firstPage(); }
    qint64 lastPage() const override { return m_kit.lastPage(); }

    void setFont(const QString &family, int pointSize) override { m_kit.setFont(family, pointSize); }
    void setBold(bool bold) override { m_kit.setBold(bold); }
    bool bold() const override { return m_kit.bold(); }
    double textHeight() const override { return m_kit.textHeight(); }
    double textWidth(const QString &text) const override { return m_kit.textWidth(text); }

    void setColor(const QColor &colour) override { m_kit.setColor(colour); }
    QColor color() const override { return m_kit.color(); }
    void setPenWidth(double width) override;
    double penWidth() const override { return m_penWidth; }
    void drawText(const QString &text, double x, double baseline) override { m_kit.drawText(x, baseline, text); }
    void drawLine(double x1, double y1, double x2, double y2) override { m_kit.drawLine(x1, y1, x2, y2); }
    void fillRect(double x, double y, double w, double h) override;
    void drawVector(const QRectF &target, const VectorPaint &paint) override;
    void breakPage(qint64 &page, qint64 &line) override { m_kit.breakPage(page, line); }

private:
    tableprint::PrintSurface m_kit;
    double m_penWidth = 1;
};

} // namespace statdetail
