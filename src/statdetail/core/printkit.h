#pragma once
// The pieces shared by the statistics printouts: the column widths of a
// printed table, the page header and the boxed table header. Positions are in
// points; line n of a page has its baseline at the text height times n. Each
// piece draws only on pages of the printed range, yet advances the page and
// line numbers all the same.

#include <QString>
#include <QStringList>

#include <vector>

namespace statdetail {

class PrintSurface;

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
void printPageHeader(PrintSurface &g, const QString &title, int page, int &line);

// The date the page header shows.
QString printDateText();

// The boxed header row of a table on the current line, pen width 2: each
// column's heading (field i + 1 of `headings` split at TAB) centred in a box.
// The box's vertical rules run from `verticalOffset` points below the
// previous baseline to `verticalOffset` below this line's baseline; the
// top and bottom rules lie 2 points below them. Adds 1 to `line`.
void printTableHeader(PrintSurface &g, const QString &headings, const QString &widthSetting,
                      int columns, int page, int &line, int verticalOffset = 2);

} // namespace statdetail
