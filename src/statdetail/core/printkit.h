#pragma once
// The pieces shared by the statistics printouts: the column widths of a
// printed table, the page header and the boxed table header. Positions are in
// points; line n of a page has its baseline at the text height times n. Each
// piece draws only on pages of the printed range, yet advances the page and
// line numbers all the same.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "statdetail/core/printsurface.h"

namespace statdetail {

// Left edge of every printed table, chart and date.
inline constexpr int kPrintLeft = 15;

// The printed widths of `columns` columns from a column-width setting such
// as "1*,15%,15%,15%": "p%" is p percent of `pageWidth`, truncated; "n*" is a
// column taking the rest; a plain number is taken in points. Every column
// left at 0 then gets pageWidth - total - 25, truncated.
std::vector<int> printColumnWidths(const QString &setting, int columns, double pageWidth);

// The page header on line 1: the date from x 15, the title in bold and
// centred, "Page " and the page number ending 10 points short of the right
// edge. Sets `line` to 3.
void printPageHeader(PrintSurface &g, const QString &title, qint64 page, qint64 &line);

// The date the page header shows.
QString printDateText();

// The boxed header row of a table on the current line, pen width 2: each
// column's heading (field i + 1 of `headings` split at TAB) centred in a box.
// The box's vertical rules run from `verticalOffset` points below the
// previous baseline to `verticalOffset` below this line's baseline; the
// top and bottom rules lie 2 points below them. Adds 1 to `line`.
void printTableHeader(PrintSurface &g, const QString &headings, const QString &widthSetting,
                      int columns, qint64 page, qint64 &line, int verticalOffset = 2);

// A table as the statistics printouts read it.
struct PrintedTable {
    int rows = 0;
    int columns = 0;
    QString widthSetting;                         // e.g. "1*,15%,15%,15%"
    std::function<QString(int row, int column)> cell;
    int debitColumn = 1;                          // read as the row's debit
    int creditColumn = 2;                         // and credit for its fill
};

// Draws the page header of a new page, then the table header, advancing
// page and line.
using PageStart = std::function<void(qint64 &page, qint64 &line)>;

// Starts a new page: the page number grows, the line is 1, a new sheet is
// started when the page left and the new page are both printed, and
// `header` draws what heads the page.
void breakPage(PrintSurface &g, qint64 &page, qint64 &line, const PageStart &header);

// Every row of a statistics table from the given position, one line each,
// with page breaks (`pageStart` draws the page and table headers of a new
// page). Fills in the line colours (second, fourth, ... rows tinted; white
// without print colours), column 0 left-aligned, the others right-aligned
// 3 points short of their cell's right edge, grey rules as the preferences
// ask. Returns with the page of the last row and the line below it; nothing
// for a table without rows.
void printTableRows(PrintSurface &g, const PrintedTable &table, const PageStart &pageStart, qint64 &page,
                    qint64 &line);

// The printed width of a chart image, and its height for a chart of the
// given size (the chart's proportions; never below 0, 0 for a chart with no
// width).
inline constexpr int kChartPrintWidth = 250;
int chartPrintHeight(double chartWidth, double chartHeight);

// One chart to print: its drawing, and whether it holds anything to show.
struct PrintedChart {
    PrintSurface::VectorPaint paint;
    bool empty = true;
};

// The two charts side by side from x 15 and 265, their top on the current
// line, each kChartPrintWidth wide and `chartHeight` high. An empty chart is
// not drawn. When they do not fit below the current line but would fit on a
// page under its header, they go to a new page (`pageHeader` draws its
// header). The line then moves below them. Nothing happens when both charts
// are empty or their height is 0.
void printChartsSideBySide(PrintSurface &g, const PrintedChart &debit, const PrintedChart &credit,
                           int chartHeight, const PageStart &pageHeader, qint64 &page, qint64 &line);

} // namespace statdetail
