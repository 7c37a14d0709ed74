#pragma once
// Printed tables: the page layout shared by the ledger, statistics and
// statistics detail printouts.
//
// A page is laid out in numbered text lines one text height apart: a text on
// line n has its baseline at y = n x text height (points, from the top-left
// corner of the page). A page counter and a line counter are passed by
// reference from routine to routine. Pages outside the range the user chose
// are laid out exactly like the others, but every drawing call is skipped, so
// no trace of them reaches the sheets; a new sheet is started only between two
// pages that are both drawn (PrintSurface::breakPage does this).
//
//   tableprint::PrintSurface    a QPainter over a QPagedPaintDevice (QPdfWriter,
//                               or the QPrinter a window got from its print
//                               dialog), in points, with the page range test
//   tableprint::columnWidths    widths from a list's column-width text
//                               ("2%,10%,8%,1*,10%,10%,10%,10%,0")
//   tableprint::pageHeader      title (bold, centred), date, "Page n"; line := 3
//   tableprint::balancesBlock   two labelled amounts; line += 2
//   tableprint::tableHeader     boxed headings, one box per column; line += 1
//   tableprint::blend / clampedColor   row tints, channels kept in 0..255
//
// No widget here: a window opens the print dialog, then hands its printer to
// PrintSurface.

#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace tableprint {

class PrintSurface {
public:
    // Paints on `device` (begins the painter). Pages firstPage..lastPage (both
    // 1-based) are drawn; 0 for either means no limit on that side.
    explicit PrintSurface(QPagedPaintDevice *device, qint64 firstPage = 0, qint64 lastPage = 0);
    ~PrintSurface();
    PrintSurface(const PrintSurface &) = delete;
    PrintSurface &operator=(const PrintSurface &) = delete;

    bool isActive() const;

    // Page size in points.
    double width() const { return m_width; }
    double height() const { return m_height; }
    qint64 firstPage() const { return m_first; }
    qint64 lastPage() const { return m_last; }
    // The range test: the page is drawn.
    bool drawn(qint64 page) const;

    // Font: face name (substituted by a fixed-pitch face when missing) and
    // size in points; bold, italic and underline switched off.
    void setFont(const QString &name, int size);
    void setBold(bool bold);
    bool bold() const { return m_font.bold(); }
    void setPenSize(double size);
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    // Line height of the current font, and a text's width.
    double textHeight() const { return m_textHeight; }
    double textWidth(const QString &text) const;

    // Drawing: text by its baseline, lines, filled rectangles. Callers make
    // the range test first (see `drawn`).
    void drawText(double x, double baseline, const QString &text);
    void drawLine(double x1, double y1, double x2, double y2);
    void fillRect(double x, double y, double w, double h, const QColor &color);

    // Moves on to the next page: page += 1 and line := 1; a new sheet is
    // started when both the page left and the new page are drawn.
    void breakPage(qint64 &page, qint64 &line);
    // Sheets started so far (1 for the first one).
    qint64 sheets() const { return m_sheets; }

    QPainter &painter() { return m_painter; }

private:
    void applyFont();
    QPagedPaintDevice *m_device;
    QPainter m_painter;
    QFont m_font;
    QColor m_color = Qt::black;
    double m_penSize = 1.0;
    double m_width = 0, m_height = 0, m_textHeight = 0;
    qint64 m_first = 1, m_last = 0;
    qint64 m_sheets = 1;
};

// Integer width of each of `columnCount` columns, from a width text of
// comma-separated entries: "p%" is p per cent of the surface width, "n*" and
// "0" take what the fixed columns leave (surface width - their sum - 25, the
// same for each such column), a plain number is that many points.
QList<qint64> columnWidths(const QString &widthText, int columnCount, double surfaceWidth);

// Page header on line 1: the date (short locale format) at x = 15, `title`
// in bold centred by its plain width, and "Page n" ending 10 points inside
// the right edge. Sets line to 3.
void pageHeader(PrintSurface &s, const QString &title, qint64 page, qint64 &line,
                const QDate &today);

// Two labelled values on the current line (baselines at line x whole part of
// the text height): label1 plain at x = 15 and value1 bold after it; label2
// plain from the middle of the page and value2 bold after it. line += 2.
void balancesBlock(PrintSurface &s, qint64 page, qint64 &line, const QString &label1,
                   const QString &value1, const QString &label2, const QString &value2);

// Boxed table header on the current line from x = 15: one box per column
// with its heading (field i of the TAB-separated `headings`) centred in it;
// pen size 2 for the box, 1 afterwards. line += 1.
void tableHeader(PrintSurface &s, qint64 page, qint64 &line, const QList<qint64> &widths,
                 const QString &headings);

// A colour with each channel brought into 0..255.
QColor clampedColor(int red, int green, int blue);
// The tint of a row: each channel c - (255 - p), kept within 0..255.
QColor blend(const QColor &colour, const QColor &preference);

} // namespace tableprint
