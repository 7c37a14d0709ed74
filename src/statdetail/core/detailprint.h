#pragma once
// Printing of the statistics detail: every row of the detail as it stands
// (in its current order) as a boxed table with coloured rows under a page
// header, over as many pages as needed.

#include <QString>

namespace tableprint { class PrintSurface; }

namespace statdetail {

class DetailRows;
using tableprint::PrintSurface;

// The font of the whole printout.
inline const QString kDetailPrintFont = QStringLiteral("Monaco");
inline constexpr int kDetailPrintFontSize = 9;

// The page header of the detail window, titled `title`; sets `line` to 3.
void detailPageHeader(PrintSurface &g, const QString &title, qint64 &page, qint64 &line);
// The boxed table header of the detail list; adds 1 to `line`.
void detailTableHeader(PrintSurface &g, qint64 &page, qint64 &line);
// Every row of `rows` from the given position, with page breaks (page header
// and table header again on each new page); returns with the page of the
// last row and the line below it. Nothing for an empty list.
void detailOperations(PrintSurface &g, const DetailRows &rows, const QString &title, qint64 &page,
                      qint64 &line);
// The whole printout: font, page 1, line 1, page header, table header, rows.
void printDetail(PrintSurface &g, const DetailRows &rows, const QString &title);

} // namespace statdetail
