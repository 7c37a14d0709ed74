#pragma once
// What a printout draws on: the pages of a print job in points from the top
// left corner of the printable area, texts placed by their baseline, and the
// range of pages the user chose. Every printed table (the ledger, the
// statistics, the statistics detail) is laid out on this surface by
// tableprint.h.
//
//   tableprint::PrintSurface    the surface: measures, drawing calls, the
//                               printed range and the page break rule
//   tableprint::PainterSurface  the surface on a paged device (QPdfWriter, or
//                               the QPrinter a window got from its print
//                               dialog); tests use a surface that records
//                               what is drawn
//
// No widget here: a window opens the print dialog, then hands its printer to
// PainterSurface.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

#include "foundations/fitcache.h"

class QPagedPaintDevice;

namespace tableprint {

class PrintSurface {
public:
    virtual ~PrintSurface() = default;
    PrintSurface(const PrintSurface &) = delete;
    PrintSurface &operator=(const PrintSurface &) = delete;

    // The printable area in points.
    virtual double width() const = 0;
    virtual double height() const = 0;

    // The printed range (pages from 1) and the range test: pages outside it
    // are laid out like the others, but nothing of them is drawn.
    qint64 firstPage() const { return m_first; }
    qint64 lastPage() const { return m_last; }
    bool drawn(qint64 page) const { return m_first <= page && page <= m_last; }

    // Font: face name (a missing face is substituted by a fixed-pitch one)
    // and size in points; bold, italic and underline switched off. The
    // fits kept (fitText) are forgotten.
    void setFont(const QString &name, int size);
    virtual void setBold(bool bold) = 0;
    virtual bool bold() const = 0;
    // Line height of the current font (its ascent above the baseline and
    // its descent below, one line's glyphs from top to bottom), the ascent
    // alone, a text's width in it, and a width no character of it passes,
    // nor one that a face standing in for a missing glyph draws (a text of
    // n characters is at most n times as wide).
    virtual double textHeight() const = 0;
    virtual double textAscent() const = 0;
    virtual double textWidth(const QString &text) const = 0;
    virtual double charWidthBound() const = 0;
    // A smaller face of the current font, for a text that does not fit its
    // room: `size` points (the font's own size at most) and `stretch` per
    // cent of its width (100: as it is). setFont, and this call with the
    // font's size and 100, go back to the font as it was set.
    virtual void setTextSize(int size, int stretch = 100) = 0;
    virtual int textSize() const = 0;
    virtual int textStretch() const = 0;

    // The drawing colour and pen width of texts and lines.
    virtual void setColor(const QColor &colour) = 0;
    virtual QColor color() const = 0;
    virtual void setPenWidth(double width) = 0;
    virtual double penWidth() const = 0;

    // Drawing: a text on one line by its baseline (the same cut off left of
    // x = left and right of x = right), a line, a filled rectangle. Callers
    // make the range test first (`drawn`).
    virtual void drawText(double x, double baseline, const QString &text) = 0;
    virtual void drawTextWithin(double x, double baseline, const QString &text, double left, double right) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void fillRect(double x, double y, double w, double h, const QColor &colour) = 0;
    // A vector drawing placed into `target`: `paint` draws onto the
    // surface's painter (in points) into the rectangle it is given.
    using VectorPaint = std::function<void(QPainter &painter, const QRectF &target)>;
    virtual void drawVector(const QRectF &target, const VectorPaint &paint) = 0;

    // Moves on to the next page: page += 1 and line := 1; a new sheet is
    // started only when both the page left and the new page are drawn.
    void breakPage(qint64 &page, qint64 &line);
    // Sheets started so far (1 for the first one).
    qint64 sheets() const { return m_sheets; }

    // How a text is fitted to a room in the face set by setFont (tableprint's
    // fitText): the size and condensing it is drawn at, and its width there.
    struct TextFit {
        int size = 0;
        int stretch = 100;
        double width = 0;
    };
    // The face's look a fit is measured in, besides the face itself.
    struct FitFont {
        int size = 0;
        int stretch = 100;
        bool bold = false;
        bool operator==(const FitFont &) const = default;
    };
    // The fits measured on this surface, by text, room and look; forgotten
    // when the face changes.
    FitCache<FitFont, TextFit> &fits() { return m_fits; }

protected:
    // Pages firstPage..lastPage (1-based) are drawn; 0 for either means no
    // limit on that side.
    PrintSurface(qint64 firstPage, qint64 lastPage);
    // Sets the face, as setFont tells.
    virtual void setFontFace(const QString &name, int size) = 0;
    // Starts a new sheet.
    virtual void newSheet() = 0;

private:
    qint64 m_first = 1;
    qint64 m_last = 0;
    qint64 m_sheets = 1;
    FitCache<FitFont, TextFit> m_fits;
};

// The surface on a paged paint device: a QPainter scaled to points.
class PainterSurface : public PrintSurface {
public:
    // Paints on `device` (begins the painter).
    explicit PainterSurface(QPagedPaintDevice &device, qint64 firstPage = 0, qint64 lastPage = 0);
    ~PainterSurface() override;

    bool isActive() const;
    QPainter &painter() { return m_painter; }

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    void setBold(bool bold) override;
    bool bold() const override { return m_font.bold(); }
    double textHeight() const override { return m_textHeight; }
    double textAscent() const override { return m_ascent; }
    double textWidth(const QString &text) const override;
    double charWidthBound() const override { return m_widestChar; }
    void setTextSize(int size, int stretch = 100) override;
    int textSize() const override { return m_font.pixelSize(); }
    int textStretch() const override { return m_font.stretch() > 0 ? m_font.stretch() : 100; }
    void setColor(const QColor &colour) override;
    QColor color() const override { return m_color; }
    void setPenWidth(double width) override;
    double penWidth() const override { return m_penWidth; }
    void drawText(double x, double baseline, const QString &text) override;
    void drawTextWithin(double x, double baseline, const QString &text, double left, double right) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void fillRect(double x, double y, double w, double h, const QColor &colour) override;
    void drawVector(const QRectF &target, const VectorPaint &paint) override;

protected:
    void setFontFace(const QString &name, int size) override;
    void newSheet() override;

private:
    void applyFont();
    void applyPen();
    QPagedPaintDevice *m_device;
    QPainter m_painter;
    QFont m_font;
    QColor m_color = Qt::black;
    double m_penWidth = 1.0;
    // The current font's measures, taken once each time it changes.
    QFontMetricsF m_metrics{QFont()};
    double m_width = 0, m_height = 0, m_textHeight = 0, m_ascent = 0, m_widestChar = 0;
};

} // namespace tableprint
