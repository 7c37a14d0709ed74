#pragma once
// The statistics printout's own pieces, on the table layout of
// transfer/tableprint.h: the rows of a statistics table and the two pie
// charts side by side.

#include <QString>

#include <functional>

#include "transfer/printsurface.h"
#include "transfer/tableprint.h"

namespace stats {

// A table as the statistics printout reads it.
struct PrintedTable {
    int rows = 0;
    int columns = 0;
    QString widthSetting;                         // e.g. "1*,15%,15%,15%"
    std::function<QString(int row, int column)> cell;
    int debitColumn = 1;                          // read as the row's debit
    int creditColumn = 2;                         // and credit for its fill
};

// Every row of a statistics table from the given position, one line each,
// with page breaks (`pageStart` draws the page and table headers of a new
// page). Second, fourth, ... rows tinted (white without print colours),
// column 0 left-aligned, the others right-aligned 3 points short of their
// cell's right edge, grey rules as the preferences ask. Returns with the page
// of the last row and the line below it; nothing for a table without rows.
void printTableRows(tableprint::PrintSurface &g, const PrintedTable &table,
                    const tableprint::PageStart &pageStart, qint64 &page, qint64 &line);

// The printed width of a chart image, and its height for a chart of the
// given size (the chart's proportions; never below 0, 0 for a chart with no
// width).
inline constexpr int kChartPrintWidth = 250;
int chartPrintHeight(double chartWidth, double chartHeight);

// One chart to print: its drawing, and whether it holds anything to show.
struct PrintedChart {
    tableprint::PrintSurface::VectorPaint paint;
    bool empty = true;
};

// The two charts side by side from x 15 and 265, their top on the current
// line, each kChartPrintWidth wide and `chartHeight` high. An empty chart is
// not drawn. When they do not fit below the current line but would fit on a
// page under its header, they go to a new page (`pageHeader` draws its
// header). The line then moves below them. Nothing happens when both charts
// are empty or their height is 0.
void printChartsSideBySide(tableprint::PrintSurface &g, const PrintedChart &debit, const PrintedChart &credit,
                           int chartHeight, const tableprint::PageStart &pageHeader, qint64 &page,
                           qint64 &line);

} // namespace stats
