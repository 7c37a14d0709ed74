/*
 * Runs the single statistics detail window: a main window whose table view shows a
 * statdetail::DetailRows model, painted cell by cell by a local delegate. Get takes the ledger,
 * restores the frame kept in its account and fills the model from a DetailQuery. A header click
 * updates the per-column direction in m_sortDirection and then calls ListOpSel_HeaderPressed,
 * which sorts the model and, for an ascending date order, recomputes the accumulation. Closing
 * writes the frame back into the account. Printing opens a tableprint surface and threads one page
 * and line counter through the page header, the table header and the rows, in that order.
 * installStatisticsDetail connects the statistics hook to DetailStat::open.
 */
#include "statdetail/detailstat.h"
#include "shell/textfit.h"
#include "shell/textlook.h"

#include "shell/menubar1.h"
#include "document/account.h"
#include "foundations/mdialogs.h"
#include "ledger/fenetre1.h"
#include "shell/dialogs.h"
#include "shell/listwindow.h"
#include "stats/core/detailrequest.h"
#include "statdetail/core/detailprint.h"
#include "transfer/printsurface.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {

// The smallest content size. placeControls and Get never lay the window out below it.
constexpr int kBuiltWidth = 750;
constexpr int kBuiltHeight = 300;
// The strip kept below the list.
constexpr int kStripBelowList = 14;
// Room kept at the right of the amount columns (their decimal alignment).
constexpr int kAmountOffset = 20;

// A QPointer, because the window deletes itself on close (WA_DeleteOnClose). The pointer then
// reads null, and instance() builds a fresh window.
QPointer<DetailStat> s_instance;

// Paints the detail list's cells: the line colour of the row (the window's
// handler), the selection in the list's highlight, the amount columns
// right-aligned kAmountOffset short of their right edge.
class DetailDelegate : public QStyledItemDelegate {
public:
    // The window is the delegate's Qt parent and the source of each row's background through
    // ListOpSel_PaintCellBackground.
    explicit DetailDelegate(DetailStat *window) : QStyledItemDelegate(window), m_window(window) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        painter->save();
        // Everything below draws in cell-local coordinates with the origin at the cell's top left.
        // ListOpSel_PaintCellBackground relies on this, since it fills from (0, 0).
        painter->translate(cell.topLeft());
        const QRect local(0, 0, cell.width(), cell.height());
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(local, option.palette.color(QPalette::Active, QPalette::Highlight));
        else
            m_window->ListOpSel_PaintCellBackground(*painter, local, index.row(), index.column());

        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            painter->setFont(option.font);
            painter->setPen(option.palette.color(QPalette::Active,
                                                 selected ? QPalette::HighlightedText : QPalette::Text));
            const QFontMetrics metrics(option.font);
            // Every column from ColDebit onward counts as an amount, so this depends on the amount
            // columns coming last in DetailRows.
            const bool amount = index.column() >= statdetail::DetailRows::ColDebit;
            QRect textRect = local.adjusted(2, 0, 0, 0);
            const bool description = index.column() == statdetail::DetailRows::ColDescription;
            // The 4 is the 2-pixel margin kept on each side of the text.
            if (!description && metrics.horizontalAdvance(text) > local.width() - 4) {
                // An amount, a date or a type too wide for its cell (the list's
                // scroll bar takes its width from the columns): whole, in a
                // smaller font, never cut into another number or date.
                shell::drawFittedText(*painter, local.adjusted(2, 0, -2, 0),
                                      (amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text,
                                      option.font, amount ? shell::FitKind::Amount : shell::FitKind::Text);
                painter->restore();
                return;
            }
            if (amount) {
                // Worked example: a 100-pixel cell with text 60 wide gives room 36, clamped to a
                // right inset of 20. Text 95 wide gives room 1, raised to 2. Text wider than 96
                // never gets here, because it takes the fitted branch above.
                const int room = local.width() - 4 - metrics.horizontalAdvance(text);
                textRect = local.adjusted(2, 0, -std::clamp(room, 2, kAmountOffset), 0);
            }
            // A description wider than its cell is cut at the cell's edge.
            painter->setClipRect(local);
            const int flags = (amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            painter->drawText(textRect, flags | Qt::TextSingleLine, text);
        }
        painter->restore();
    }

    // A text too long even at the smallest size it is drawn at is whole in
    // its tip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const bool amount = index.column() >= statdetail::DetailRows::ColDebit;
        // Only non-description columns get the full-text tip, and only when showElidedTextTip
        // handles the event. Everything else falls through to the default tooltip handling.
        if (index.column() != statdetail::DetailRows::ColDescription
            && shell::showElidedTextTip(event, view, index.data(Qt::DisplayRole).toString(), option.font,
                                        option.rect.width() - 4,
                                        amount ? shell::FitKind::Amount : shell::FitKind::Text))
            return true;
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    DetailStat *m_window;
};

} // namespace

// ---------------------------------------------------------------------------
// The shared instance

DetailStat *DetailStat::instance()
{
    // Builds a new window when none exists, including after the previous one closed and was
    // deleted.
    if (!s_instance)
        s_instance = new DetailStat;
    return s_instance;
}

DetailStat *DetailStat::existing()
{
    return s_instance;
}

DetailStat *DetailStat::open(Fenetre1 *ledger, qint64 first, qint64 last, const QString &label, int kind,
                             const stats::PeriodTexts &period)
{
    // Get runs before show, so the window already has its frame and rows when it first appears.
    DetailStat *window = instance();
    window->Get(ledger, first, last, label, kind, period);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// The order matters: Layout builds the central frame that CreateControls parents the list on, and
// Event_Opening then creates the page set-up printer.
DetailStat::DetailStat() : QMainWindow(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
}

DetailStat::~DetailStat()
{
    // PageSetup is a raw pointer the window owns, so it is deleted here.
    delete PageSetup;
    PageSetup = nullptr;
}

void DetailStat::Layout()
{
    setObjectName(QStringLiteral("DetailStat"));
    setWindowTitle(mDialogs::TitreDetailStat());
    // The central frame is built at the minimum size; placeControls later resizes the list to fill
    // it.
    m_central = listwindow::buildFrame(this, kBuiltWidth, kBuiltHeight);
    m_central->setAutoFillBackground(true);
    QPalette p = m_central->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 255));
    m_central->setPalette(p);
}

void DetailStat::CreateControls()
{
    m_list = new QTableView(m_central);
    shell::fitHeadings(m_list);
    m_list->setObjectName(QStringLiteral("ListOpSel"));
    m_list->setAccessibleName(mDialogs::TitreDetailStat());
    // The model is parented to the window and lives as long as it does.
    m_rows = new statdetail::DetailRows(this);
    m_list->setModel(m_rows);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setDragEnabled(false);
    m_list->setTabKeyNavigation(false);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setCornerButtonEnabled(false);
    // No horizontal scroll bar, because applyColumnWidths shares the viewport's width among the
    // columns.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_list->setFocusPolicy(Qt::StrongFocus);
    QFont listFont(QStringLiteral("Monaco"));
    listFont.setStyleHint(QFont::Monospace);
    listFont = shell::layoutFont(listFont, 12);
    m_list->setFont(listFont);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height: the list font's line height plus 4 pixels.
    m_list->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont).height() + 4);
    QHeaderView *header = m_list->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setSortIndicatorShown(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(4);
    m_list->setItemDelegate(new DetailDelegate(this));

    // Worked example: the first click on a column finds direction 0 and sets 1 (ascending). A
    // second click on the same column, now the sorted one, flips it to -1. Clicking another column
    // keeps that column's own direction.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (column < 0 || column >= statdetail::DetailRows::kColumns)
            return;
        // A press on the column the list is sorted by reverses it; any other
        // column keeps its own direction (ascending when it has none yet).
        int &dir = m_sortDirection[column];
        if (m_sortColumn == column)
            dir = dir == 1 ? -1 : 1;
        else if (dir == 0)
            dir = 1;
        ListOpSel_HeaderPressed(column);
    });
    // The list's scroll bar coming or going changes the width its columns share.
    shell::onResize(m_list->viewport(), [this] { applyColumnWidths(); });
    placeControls();
}

void DetailStat::placeControls()
{
    if (!m_list)
        return;
    // The list is never laid out smaller than the minimum size, even when the central frame is
    // smaller.
    const int w = std::max(m_central->width(), kBuiltWidth);
    const int h = std::max(m_central->height(), kBuiltHeight);
    // The list fills the frame except for a kStripBelowList-pixel strip at the bottom.
    m_list->setGeometry(0, 0, w, h - kStripBelowList);
    applyColumnWidths();
}

void DetailStat::applyColumnWidths()
{
    // Each comma-separated entry in kDetailColumnWidths is one of three forms: a percentage of the
    // available width, a pixel count, or '*' for the remainder. A missing or non-numeric entry
    // yields width 0.
    const QStringList entries = kDetailColumnWidths.split(QLatin1Char(','));
    int total = m_list->viewport()->width();
    // While the list is hidden or its viewport has no width yet, the list's width less both frame
    // sides is used instead.
    if (!m_list->isVisible() || total <= 0)
        total = m_list->width() - 2 * m_list->frameWidth();
    int widths[statdetail::DetailRows::kColumns] = {};
    int used = 0;
    int star = -1;
    for (int col = 0; col < statdetail::DetailRows::kColumns; ++col) {
        const QString e = entries.value(col).trimmed();
        if (e.endsWith(QLatin1Char('*'))) {
            // Only the first '*' entry receives the remainder. Any later '*' entry keeps width 0.
            star = star < 0 ? col : star;
            continue;
        }
        // int() truncates. Worked example with total 750: 2% gives 15, 10% gives 75, 9% gives 67
        // (from 67.5), and each 11% gives 82 (from 82.5).
        widths[col] = e.endsWith(QLatin1Char('%')) ? int(total * e.chopped(1).toDouble() / 100.0)
                                                   : e.toInt();
        used += widths[col];
    }
    if (star >= 0)
        widths[star] = std::max(20, total - used);
    for (int col = 0; col < statdetail::DetailRows::kColumns; ++col)
        m_list->horizontalHeader()->resizeSection(col, widths[col]);
}

int DetailStat::menuBarHeight() const { return listwindow::menuBarHeight(this); }

void DetailStat::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeControls();
}

// Each menu-item accessor looks up the shared menu bar's action under the same name as the
// accessor.
#define QF_DETAILSTAT_DEFINE_ITEM(name) \
    QAction *DetailStat::name() const { return MenuBar1::instance()->item(QStringLiteral(#name)); }
QF_DETAILSTAT_MENU_ITEMS(QF_DETAILSTAT_DEFINE_ITEM)
#undef QF_DETAILSTAT_DEFINE_ITEM

// ---------------------------------------------------------------------------
// Events and menus

void DetailStat::AddMenuHandlers()
{
    // Menu commands are dispatched by item name to the matching _Action methods.
    registerMenuHandler(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
    registerMenuHandler(QStringLiteral("FilePrintSetup"), [this] { return _FilePrintSetup_Action(); });
    registerMenuHandler(QStringLiteral("FileFermer"), [this] { return _FileFermer_Action(); });
    registerMenuHandler(QStringLiteral("FileSave"), [this] { return _FileSave_Action(); });
}

void DetailStat::Event_Opening()
{
    // A high-resolution printer made at opening. Print and PrintSetup recreate it if it is ever
    // null.
    PageSetup = new QPrinter(QPrinter::HighResolution);
    // Columns 4 to 6 are aligned on their decimals, kAmountOffset short of
    // their right edge (the delegate draws them so).
}

void DetailStat::Event_Closing()
{
    // The frame goes back into the ledger it came from, while that ledger is
    // open; it is not a change of the document's content.
    if (!pCompte)
        return;
    Account &a = pCompte->account();
    a.wDetailStatLeft = geometry().left();
    a.wDetailStatTop = geometry().top();
    // The stored size is that of the central frame, without the menu bar; Get adds menuBarHeight
    // back when restoring it.
    a.wDetailStatHeight = m_central->height();
    a.wDetailStatWidth = m_central->width();
}

void DetailStat::closeEvent(QCloseEvent *event)
{
    // The flag makes the frame be written only once, even if closeEvent arrives more than once.
    if (!m_closingHandled) {
        m_closingHandled = true;
        Event_Closing();
    }
    event->accept();
}

void DetailStat::Event_MenuBarSelected()
{
    // Save only while the ledger the rows came from is open.
    if (QAction *item = FileSave())
        item->setEnabled(!pCompte.isNull());
    if (QAction *item = FilePrint())
        item->setEnabled(true);
}

bool DetailStat::_FilePrint_Action()
{
    Print();
    return false;
}

bool DetailStat::_FilePrintSetup_Action()
{
    PrintSetup();
    return false;
}

bool DetailStat::_FileFermer_Action()
{
    close();
    return false;
}

bool DetailStat::_FileSave_Action()
{
    // Nothing is saved if the ledger has closed in the meantime.
    if (pCompte)
        pCompte->Enregistre(false);
    return false;
}

// ---------------------------------------------------------------------------
// Filling and ordering

void DetailStat::Get(Fenetre1 *ledger, qint64 first, qint64 last, const QString &label, int kind,
                     const stats::PeriodTexts &period)
{
    // The title is also the text the printouts put in their page header and rows (see
    // PrintEntetePage and PrintOperations).
    setWindowTitle(label + QStringLiteral(" - ") + (ledger ? ledger->Title() : QString()));
    pCompte = ledger;
    m_indexdebut = first;
    m_indexFin = last;
    // Without a ledger the rows are emptied and the window keeps its current geometry and sort
    // state.
    if (!ledger) {
        m_rows->clear();
        return;
    }
    const Account &a = ledger->account();
    // The stored width and height are clamped to 0..32000 and then raised to at least the minimum
    // size. For example, a stored width of 0 becomes 750, and a stored height of 500 becomes 500
    // plus the menu bar height.
    setGeometry(int(a.wDetailStatLeft), int(a.wDetailStatTop),
                std::max(int(std::clamp<qint64>(a.wDetailStatWidth, 0, 32000)), kBuiltWidth),
                std::max(int(std::clamp<qint64>(a.wDetailStatHeight, 0, 32000)), kBuiltHeight)
                    + menuBarHeight());

    statdetail::DetailQuery query;
    query.label = label;
    query.kind = kind;
    query.first = first;
    query.last = last;
    // When the period texts give a date pair, the query carries those dates; otherwise only first
    // and last select the rows.
    if (const auto dates = statdetail::periodDates(period)) {
        query.fromDate = dates->first;
        query.toDate = dates->second;
    }
    m_rows->fill(ledger->account(), query);
    // A new list has no sorted column.
    m_sortColumn = -1;
    std::fill(std::begin(m_sortDirection), std::end(m_sortDirection), 0);
    m_list->horizontalHeader()->setSortIndicatorShown(false);
    m_list->scrollToTop();
}

void DetailStat::CalCumul()
{
    m_rows->CalCumul();
}

int DetailStat::columnSortDirection(int column) const
{
    // Columns outside the list answer 0, meaning no direction.
    return column >= 0 && column < statdetail::DetailRows::kColumns ? m_sortDirection[column] : 0;
}

bool DetailStat::ListOpSel_HeaderPressed(int column)
{
    // Out-of-range columns are ignored but still reported as handled.
    if (column < 0 || column >= statdetail::DetailRows::kColumns)
        return true;
    // A caller that skips the header lambda still gets an ascending first sort.
    if (m_sortDirection[column] == 0)
        m_sortDirection[column] = 1;
    const bool ascending = m_sortDirection[column] == 1;
    m_sortColumn = column;
    m_rows->sortByColumn(column, ascending);
    // Only an ascending date order leads this method to call CalCumul.
    if (column == statdetail::DetailRows::ColDate && ascending)
        CalCumul();
    QHeaderView *header = m_list->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    return true;
}

bool DetailStat::ListOpSel_RowComparison(int row1, int row2, int column, int &result) const
{
    const int r = m_rows->compareRows(row1, row2, column);
    // When the rows compare equal, result is left untouched and false is returned.
    if (r == 0)
        return false;
    result = r;
    return true;
}

bool DetailStat::ListOpSel_PaintCellBackground(QPainter &g, const QRect &cell, int row, int) const
{
    // Rows past the model's end, or any row when the model is empty, are left unpainted.
    if (m_rows->count() == 0 || row >= m_rows->count())
        return false;
    // Selected rows are skipped here because the delegate has already filled them with the
    // highlight.
    if (m_list->selectionModel() && m_list->selectionModel()->isRowSelected(row, QModelIndex()))
        return false;
    // Fills in the cell-local coordinates set up by the delegate's translate.
    g.fillRect(QRect(0, 0, cell.width(), cell.height()), m_rows->windowFill(row));
    return false;
}

// ---------------------------------------------------------------------------
// Printing

void DetailStat::Print()
{
    if (!PageSetup)
        PageSetup = new QPrinter(QPrinter::HighResolution);
    // When the print dialog is declined, nothing is printed.
    if (!shell::askPrint(this, *PageSetup))
        return;
    printOn(*PageSetup);
}

void DetailStat::PrintSetup()
{
    if (!PageSetup)
        PageSetup = new QPrinter(QPrinter::HighResolution);
    // The page set-up dialog is shown without a parent window.
    shell::askPageSetup(nullptr, *PageSetup);
}

void DetailStat::printOn(QPrinter &printer)
{
    // The range chosen in the dialog (0 for an open end).
    tableprint::PainterSurface surface(printer, printer.fromPage(), printer.toPage());
    // If the surface could not start painting on the printer, nothing is drawn.
    if (!surface.isActive())
        return;
    surface.setFont(statdetail::kDetailPrintFont, statdetail::kDetailPrintFontSize);
    // Pages and lines count from 1. The three steps below advance the same page and line through
    // their references, so their order is the order of the printout.
    qint64 page = 1;
    qint64 line = 1;
    PrintEntetePage(surface, page, line);
    PrintEnteteTableau(surface, page, line);
    PrintOperations(surface, page, line);
}

void DetailStat::PrintEntetePage(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    statdetail::detailPageHeader(g, windowTitle(), page, line);
}

void DetailStat::PrintEnteteTableau(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    statdetail::detailTableHeader(g, page, line);
}

void DetailStat::PrintOperations(tableprint::PrintSurface &g, qint64 &page, qint64 &line)
{
    statdetail::detailOperations(g, *m_rows, windowTitle(), page, line);
}

// ---------------------------------------------------------------------------

void installStatisticsDetail()
{
    // Unpacks the statistics request into DetailStat::open's arguments.
    stats::setDetailOpener([](Fenetre1 *ledger, const stats::DetailRequest &request) {
        DetailStat::open(ledger, request.first, request.last, request.label, request.kind, request.period);
    });
}
