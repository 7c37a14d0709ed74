/*
 * Runs the shared window that lists one ledger's annual automatic operations, together with their
 * month-by-month recapitulation. get() rebuilds the AnnualModel from the ledger's stored rows,
 * ordering each row by day and first month, and fills the recap table. From then on the model is
 * the working copy. writeRowsBack copies it into the ledger after a deletion, a paste, a drag, a
 * save from the dialog, and on closing. Adding and modifying go through the shared SaisieAutoAnnee
 * dialog, which calls back AjouteOperation or EcritOperation, while m_batch lets a paste insert
 * many rows with one selection and one recap at the end.
 */
#include "autoannual/wautoannee.h"
#include "shell/amountdisplay.h"
#include "shell/textfit.h"
#include "shell/textlook.h"

#include "shell/menubar1.h"
#include "autoannual/core/annualclipboard.h"
#include "autoannual/core/annualmodel.h"
#include "autoannual/core/annualrows.h"
#include "autoannual/saisieautoannee.h"
#include "automonthly/core/mautomois.h"
#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/mdialogs.h"
#include "foundations/mfenetre1.h"
#include "foundations/mmenu.h"
#include "foundations/msaisie.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "document/windowframes.h"
#include "shell/dialogs.h"
#include "shell/formkit.h"
#include "shell/listwindow.h"
#include "shell/windowhooks.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

// The built size in pixels. placeControls positions controls for this size and spreads any extra
// width and height into the list and recap.
constexpr int kBuiltWidth = 750;
constexpr int kBuiltHeight = 300;
constexpr int kFontSize12 = 12;

// Read by instance() and existing(). The QPointer turns null once the closed window deletes
// itself.
QPointer<WAutoAnnee> &sharedWindow()
{
    static QPointer<WAutoAnnee> window;
    return window;
}

// Draws the amount columns with their decimal separators in one vertical
// line, `offset` pixels from the column's right edge (a negative offset moves
// the line to the left). Other columns are drawn as usual.
class DecimalDelegate : public listwindow::TextCellDelegate {
public:
    using TextCellDelegate::TextCellDelegate;

    // Each column has one offset; calling again for the same column replaces it.
    void setDecimalColumn(int column, int offset) { m_offsets[column] = offset; }

protected:
    // Only columns that were given an offset are claimed for custom painting.
    bool paintsText(const QModelIndex &index) const override { return m_offsets.contains(index.column()); }

    void paintText(QPainter *painter, const QStyleOptionViewItem &opt, const QString &text) const override
    {
        const int offset = m_offsets.value(opt.index.column());
        painter->save();
        // Disabled cells use the disabled colour group and selected cells the highlighted-text
        // colour, so the drawn text matches the view's state.
        const QPalette::ColorGroup group =
            (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected)
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        // A long amount moves right so that its first digits stay in the
        // cell, or gets smaller; it is never cut.
        shell::drawAmount(*painter, opt.rect, text, opt.font, offset);
        // Restoring the painter keeps the pen change from reaching later cells.
        painter->restore();
    }

private:
    QHash<int, int> m_offsets;
};

// Draws the recapitulation's cells with a margin of one pixel, so that an
// amount uses the whole width of its narrow month column; a sum wider than
// that is drawn whole in a smaller font, never cut into another number.
class TightDelegate : public listwindow::TextCellDelegate {
public:
    using TextCellDelegate::TextCellDelegate;

protected:
    void paintText(QPainter *painter, const QStyleOptionViewItem &opt, const QString &text) const override
    {
        const QRect r = opt.rect.adjusted(1, 0, -1, 0);
        painter->save();
        const QPalette::ColorGroup group =
            (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected)
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        // The row's name, then its amounts.
        shell::drawFittedText(*painter, r, int(opt.displayAlignment), text, opt.font,
                              opt.index.column() == 0 ? shell::FitKind::Text : shell::FitKind::Amount);
        painter->restore();
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The tooltip is judged on the same one-pixel inner width used for painting.
        if (shell::showElidedTextTip(event, view, opt.text, opt.font, opt.rect.adjusted(1, 0, -1, 0).width(),
                                     index.column() == 0 ? shell::FitKind::Text : shell::FitKind::Amount))
            return true;
        // When no tip is needed, the base delegate handles the event.
        return TextCellDelegate::helpEvent(event, view, option, index);
    }
};

// Column widths from a width list; the starred column keeps at least 20 pixels.
QList<int> widthsOf(const QString &list, int total, int columns)
{
    return listwindow::columnWidths(list, total, columns, 20);
}

// A list window with no ledger yet has nothing to mark.
void markModified(Fenetre1 *ledger)
{
    if (ledger)
        ledger->bmodif = true;
}

} // namespace

// ---------------------------------------------------------------------------
// Installation and the shared instance

void installAnnualAutoWindow()
{
    shell::setWindowOpener(shell::WindowKind::AnnualAuto, [](QWidget *widget) {
        // Only a ledger window opens the list; any other widget is ignored.
        auto *ledger = qobject_cast<Fenetre1 *>(widget);
        if (!ledger)
            return;
        WAutoAnnee *window = WAutoAnnee::instance();
        listwindow::bringToFront(window);
        // The ledger keeps a pointer to the list window, set before get() loads it.
        ledger->myWautoAnnee = window;
        window->get(ledger);
    });
}

WAutoAnnee *WAutoAnnee::instance()
{
    QPointer<WAutoAnnee> &shared = sharedWindow();
    // A window that has closed but is not yet deleted counts as gone, so a new one is built.
    if (shared && !shared->m_closed)
        return shared;
    shared = new WAutoAnnee;
    shared->show();
    return shared;
}

WAutoAnnee *WAutoAnnee::existing()
{
    const QPointer<WAutoAnnee> &shared = sharedWindow();
    // Never creates a window; closed or deleted gives nullptr.
    return shared && !shared->m_closed ? shared.data() : nullptr;
}

WAutoAnnee::WAutoAnnee() : QMainWindow(nullptr)
{
    // Closing deletes the window, which nulls the shared pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
    // Must come after CreateControls, because it casts the list's delegate, which must already be
    // the DecimalDelegate.
    Event_Opening();
}

WAutoAnnee::~WAutoAnnee() = default;

bool WAutoAnnee::IsEventImplemented(const QString &eventName)
{
    return formkit::answersEvent(eventName, {"Boutonsaisie_Pressed", "ButtonModif_Pressed", "ButtonSup_Pressed",
                                             "ListOperation_ConstructContextualMenu",
                                             "ListOperation_SelectionChanged",
                                             "ListOperation_ContextualMenuItemSelected", "Event_MenuBarSelected",
                                             "Event_Opening", "Event_Closing"});
}

void WAutoAnnee::Layout()
{
    setWindowTitle(mSaisie::TitreWAutoAnnee());
    m_central = listwindow::buildFrame(this, kBuiltWidth, kBuiltHeight);
}

void WAutoAnnee::CreateControls()
{
    QWidget *c = m_central;
    const QFont font12 = shell::layoutFont(font(), kFontSize12);

    m_buttons = listwindow::makeRowButtons(c);
    m_boutonsaisie = m_buttons.add;
    m_buttonModif = m_buttons.modify;
    m_buttonSup = m_buttons.remove;
    for (QPushButton *b : {m_boutonsaisie, m_buttonModif, m_buttonSup})
        b->setFont(font12);

    // The list of operations.
    m_model = new AnnualModel(this);
    m_list = new QTableView(c);
    shell::fitHeadings(m_list);
    m_list->setObjectName(QStringLiteral("ListOperation"));
    m_list->setAccessibleName(mSaisie::TitreWAutoAnnee());
    m_list->setModel(m_model);
    // The ninth column stays hidden, and applyColumnWidths sizes every column but the last.
    m_list->setColumnHidden(8, true);
    listwindow::setupRowList(m_list, shell::layoutFont(QFont(QStringLiteral("Courrier")), kFontSize12));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows are reordered by dragging them inside the list.
    m_list->setDragEnabled(true);
    m_list->setAcceptDrops(true);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setDropIndicatorShown(true);
    // Drops insert between rows instead of overwriting the row underneath.
    m_list->setDragDropOverwriteMode(false);
    QHeaderView *header = m_list->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(4);
    // The view is the delegate's parent; Event_Opening later sets its decimal columns.
    m_list->setItemDelegate(new DecimalDelegate(m_list));

    // The month-by-month recapitulation.
    const QStringList recapHeadings = mDialogs::efenteteOpAutoAnRecap().split(QLatin1Char('\t'));
    m_total = new QTableWidget(0, autoannual::kRecapCells, c);
    shell::fitHeadings(m_total);
    m_total->setObjectName(QStringLiteral("TotalOperation"));
    m_total->setAccessibleName(recapHeadings.join(QLatin1Char(' ')).trimmed());
    m_total->setHorizontalHeaderLabels(recapHeadings.mid(0, autoannual::kRecapCells));
    listwindow::setupRowList(m_total, shell::layoutFont(QFont(QStringLiteral("Courrier")), kFontSize12));
    m_total->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed 20-pixel rows with no vertical scroll bar, so the recap fits the 65-pixel strip that
    // placeControls gives it.
    m_total->verticalHeader()->setDefaultSectionSize(20);
    m_total->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_total->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_total->setDragEnabled(false);
    m_total->setItemDelegate(new TightDelegate(m_total));

    m_labelCompte = listwindow::makeAccountLabel(c);

    QWidget::setTabOrder(m_boutonsaisie, m_buttonModif);
    QWidget::setTabOrder(m_buttonModif, m_buttonSup);
    QWidget::setTabOrder(m_buttonSup, m_list);
    QWidget::setTabOrder(m_list, m_total);

    placeControls();

    // Handlers.
    connect(m_boutonsaisie, &QPushButton::clicked, this, [this] { Boutonsaisie_Pressed(); });
    connect(m_buttonModif, &QPushButton::clicked, this, [this] { ButtonModif_Pressed(); });
    connect(m_buttonSup, &QPushButton::clicked, this, [this] { ButtonSup_Pressed(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ListOperation_SelectionChanged(); });
    // get() resets the model, so the buttons are refreshed from that reset as well as from
    // selection changes.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ListOperation_SelectionChanged(); });
    listwindow::connectContextMenu(
        m_list, this,
        [this](QMenu *menu, int x, int y) { return ListOperation_ConstructContextualMenu(menu, x, y); },
        [this](const QString &item) { ListOperation_ContextualMenuItemSelected(item); });
    // Rows moved by dragging reach the ledger at once.
    connect(m_model, &AnnualModel::rowsReordered, this, [this] {
        writeRowsBack();
        markModified(m_window);
    });
    // Viewport resizes reach eventFilter, which recomputes the column widths.
    m_list->viewport()->installEventFilter(this);
}

void WAutoAnnee::placeControls()
{
    if (!m_list)
        return;
    // Sizes never drop below the built size, so dx and dy are never negative. A 900 by 400 area
    // gives dx 150 and dy 100: the label, list and recap widen by 150, and the list grows by 100
    // while the recap moves down by 100.
    const int w = std::max(m_central->width(), kBuiltWidth);
    const int h = std::max(m_central->height(), kBuiltHeight);
    const int dx = w - kBuiltWidth;
    const int dy = h - kBuiltHeight;
    m_labelCompte->setGeometry(76, 6, 624 + dx, 34);
    m_boutonsaisie->setGeometry(9, 40, 101, 34);
    m_buttonModif->setGeometry(128, 40, 71, 34);
    m_buttonSup->setGeometry(211, 40, 88, 34);
    m_list->setGeometry(-1, 80, 750 + dx, 157 + dy);
    m_total->setGeometry(0, 237 + dy, 750 + dx, 65);
    applyColumnWidths();
}

void WAutoAnnee::applyColumnWidths()
{
    if (!m_list)
        return;
    // The width the columns share is the view minus its frame on both sides, minus the scroll bar
    // when it is visible. For example, 750 wide with frame 1 and a 16-pixel bar gives 732.
    const int listWidth = m_list->width() - 2 * m_list->frameWidth()
                          - (m_list->verticalScrollBar() && m_list->verticalScrollBar()->isVisible()
                                 ? m_list->verticalScrollBar()->width()
                                 : 0);
    const QList<int> widths =
        widthsOf(QStringLiteral("3%,16%,9%,1*,13%,10%,10%,10%,0"), listWidth, AnnualModel::kColumns);
    for (int col = 0; col < AnnualModel::kColumns - 1; ++col)
        m_list->horizontalHeader()->resizeSection(col, widths.at(col));
    const int totalWidth = m_total->width() - 2 * m_total->frameWidth();
    const QList<int> recap = widthsOf(
        QStringLiteral("7%,7%,7%,7%,7%,7%,7%,7%,7%,7%,7%,7%,7%,9%"), totalWidth, autoannual::kRecapCells);
    for (int col = 0; col < autoannual::kRecapCells; ++col)
        m_total->horizontalHeader()->resizeSection(col, recap.at(col));
}

void WAutoAnnee::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeControls();
}

void WAutoAnnee::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    listwindow::refreshMenuEnablingOnActivation(this, event);
}

bool WAutoAnnee::eventFilter(QObject *watched, QEvent *event)
{
    // The list's scroll bar coming or going changes the width the columns share.
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::Resize)
        applyColumnWidths();
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Selection

int WAutoAnnee::selectedRow() const { return listwindow::firstSelectedRow(m_list); }

void WAutoAnnee::selectRow(int row)
{
    // A row out of range, including the -1 from an empty load, clears the selection instead.
    if (row < 0 || row >= m_model->count()) {
        m_list->clearSelection();
        return;
    }
    m_list->selectRow(row);
    // scrollTo keeps the chosen row in view.
    m_list->scrollTo(m_model->index(row, 0));
}

void WAutoAnnee::ListOperation_SelectionChanged() { listwindow::showRowSelected(m_buttons, selectedRow() >= 0); }

// ---------------------------------------------------------------------------
// Window events and menus

void WAutoAnnee::Event_Opening()
{
    QFont listFont = m_list->font();
    // Only the family changes; the size chosen by setupRowList is kept.
    listFont.setFamily(QStringLiteral("Courier"));
    m_list->setFont(listFont);
    auto *delegate = static_cast<DecimalDelegate *>(m_list->itemDelegate());
    // Columns 5, 6 and 7 align their decimals 20 pixels left of the right edge.
    for (int col : {5, 6, 7})
        delegate->setDecimalColumn(col, -20);
    // The months and the total are centred (set on every cell as it is written).
    m_totalCentred = true;
}

void WAutoAnnee::AddMenuHandlers() { listwindow::registerRowWindowItems(this); }

void WAutoAnnee::Event_MenuBarSelected()
{
    // Row items are enabled only when a row is selected.
    listwindow::enableRowWindowItems(QStringLiteral("OpAutoAnnee"), selectedRow() >= 0);
}

bool WAutoAnnee::_FileFermer_Action()
{
    close();
    return false;
}

bool WAutoAnnee::_FileSave_Action()
{
    if (m_window)
        m_window->Enregistre(false);
    return false;
}

bool WAutoAnnee::_EditCopyM_Action()
{
    const int row = selectedRow();
    // Copies the selected row. With nothing selected the count is 0, and the clipboard keeps its
    // contents.
    Copy2Clipboard(row, row >= 0 ? 1 : 0, QStringLiteral("autoannee"));
    return false;
}

bool WAutoAnnee::_EditPaste_Action()
{
    Paste4Clipboard(selectedRow());
    return false;
}

void WAutoAnnee::closeEvent(QCloseEvent *event)
{
    Event_Closing();
    // The event is accepted unconditionally, so closing cannot be refused, and the window then
    // deletes itself.
    event->accept();
}

void WAutoAnnee::Event_Closing()
{
    if (m_closed)
        return;
    m_closed = true;
    // The rows are written back, and the dialog is closed, while m_window is still set.
    CopyOpAuto();
    // Closed, not just hidden, so the dialog saves its position and a later instance() builds a
    // new one.
    if (SaisieAutoAnnee *dialog = SaisieAutoAnnee::existing())
        dialog->close();
    storeFrame();
}

void WAutoAnnee::storeFrame()
{
    if (!m_window)
        return;
    listwindow::storeFrame(m_window->account(), document::FrameWindow::Annual, geometry(),
                           m_central->size());
}

void WAutoAnnee::writeBackBeforeClosing(QWidget *ledger)
{
    // Acts only while open, and only for the ledger this window shows; for any other ledger it
    // does nothing.
    if (m_closed || !m_window || ledger != m_window.data())
        return;
    writeRowsBack();
    storeFrame();
}

// ---------------------------------------------------------------------------
// Rows

int WAutoAnnee::CalIndex(const QString &day, const QString &month) const
{
    // The insertion index reads column 1 of the existing rows to place the new day and month among
    // them.
    return autoannual::insertionIndex(
        m_model->count(), [this](int row) { return m_model->cell(row, 1); }, day, month);
}

void WAutoAnnee::classement(int index, const oLigne &record)
{
    // Out-of-range indexes are clamped: -3 becomes 0, and count + 5 becomes count.
    index = std::clamp(index, 0, m_model->count());
    m_model->insertRowCells(index, autoannual::renderRow(record));
    if (!m_batch)
        CalculTotal();
}

int WAutoAnnee::AjouteOperation(oLigne &record)
{
    // The day goes through twoDigitDay before placing, as get() does for stored rows, so both are
    // placed alike.
    record.jour = autoannual::twoDigitDay(record.jour);
    // Only the first two characters of the months text, the first month code, decide the position.
    const int index = CalIndex(record.jour, record.mois.left(2));
    classement(index, record);
    if (!m_batch) {
        // Outside a paste the new row is selected. In a batch, the caller selects once at the end.
        selectRow(index);
        CalculTotal();
    }
    // The index is where the row was inserted; later inserts can shift it.
    return index;
}

void WAutoAnnee::EcritOperation(int row, const oLigne &record)
{
    // A row out of range writes nothing.
    if (row < 0 || row >= m_model->count())
        return;
    // The row is rewritten where it stands; its position is not recomputed from the new day or
    // months.
    m_model->setRowCells(row, autoannual::renderRow(record));
    if (!m_batch)
        CalculTotal();
}

void WAutoAnnee::get(Fenetre1 *ledger)
{
    if (!ledger)
        return;
    const bool sameLedger = m_window.data() == ledger;
    // The dialog belongs to the account shown: another account hides it.
    if (!sameLedger)
        if (SaisieAutoAnnee *dialog = SaisieAutoAnnee::existing())
            dialog->hide();
    m_window = ledger;
    listwindow::showAccountName(m_labelCompte, ledger->Title());

    // The stored rows, each placed as an addition places it; one
    // recapitulation at the end.
    const QList<QStringList> &stored = ledger->FieldOpAutoAnnee();
    // The rows are built in a separate list and the model is set once, instead of inserting into
    // the model row by row.
    QList<QStringList> rows;
    rows.reserve(stored.size());
    int last = -1;
    for (const QStringList &cells : stored) {
        oLigne record = autoannual::recordOfRow(cells);
        record.jour = autoannual::twoDigitDay(record.jour);
        // Uses the same rule as CalIndex, applied to the list being built.
        const int index = autoannual::insertionIndex(
            int(rows.size()), [&rows](int r) { return rows.at(r).at(1); }, record.jour,
            record.mois.left(2));
        rows.insert(index, autoannual::renderRow(record));
        // last is where the most recently placed stored row landed, and it is selected after
        // loading. An empty list leaves -1, so nothing is selected.
        last = index;
    }
    // Loaded again for the same account unchanged: the rows keep their
    // identities (an operation open in the dialog stays the same).
    const QList<quint64> ids = sameLedger && rows == m_model->rows() ? m_model->ids() : QList<quint64>();
    m_model->setRows(rows, ids);
    CalculTotal();
    selectRow(last);
    ListOperation_SelectionChanged();

    // The frame is restored last, after the rows are in place.
    listwindow::restoreFrame(this, ledger->account(), document::FrameWindow::Annual, kBuiltWidth, kBuiltHeight);
}

void WAutoAnnee::writeRowsBack()
{
    // The ledger's stored rows are replaced as a whole by the model's rows.
    if (m_window)
        m_window->FieldOpAutoAnnee() = m_model->rows();
}

void WAutoAnnee::CopyOpAuto()
{
    writeRowsBack();
    // Hides the shared dialog, whichever list it was loaded for.
    if (SaisieAutoAnnee *dialog = SaisieAutoAnnee::existing())
        dialog->hide();
}

void WAutoAnnee::CalculTotal()
{
    const autoannual::Recap recap = autoannual::recapitulation(
        m_model->count(), [this](int row, int column) { return m_model->cell(row, column); });
    const QList<QStringList> rows = autoannual::recapRows(recap);
    // Cleared first, so when there are no recap rows the table stays empty.
    m_total->setRowCount(0);
    if (rows.isEmpty())
        return;
    const bool centred = m_totalCentred;
    m_total->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < autoannual::kRecapCells; ++c) {
            auto *item = new QTableWidgetItem(rows.at(r).value(c));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Column 0 keeps its default alignment; the other columns are centred when
            // m_totalCentred is set.
            if (centred && c >= 1)
                item->setTextAlignment(Qt::AlignCenter);
            // The first and last columns are bold.
            if (c == 0 || c == autoannual::kRecapCells - 1) {
                QFont f = m_total->font();
                f.setBold(true);
                item->setFont(f);
            }
            m_total->setItem(r, c, item);
        }
    }
}

// ---------------------------------------------------------------------------
// Commands

void WAutoAnnee::Boutonsaisie_Pressed()
{
    if (!m_window)
        return;
    const Account &acc = m_window->account();
    oLigne line;
    // A new operation starts with a single-space pointage and the account's entry day and month.
    line.pointage = QStringLiteral(" ");
    line.jour = acc.joursaisie;
    line.mois = acc.moissaisie;
    // Sound 1 for adding and sound 2 for modifying; the dialog plays sound 0 when it saves.
    Erreurs::JoueSon(routines::gSonorisation.value(1));
    SaisieAutoAnnee *dialog = SaisieAutoAnnee::instance();
    dialog->show();
    dialog->raise();
    // Row -1 tells Get that this is a new operation.
    dialog->Get(this, -1, line);
}

void WAutoAnnee::ButtonModif_Pressed() { ModifOperation(); }

void WAutoAnnee::ButtonSup_Pressed() { SupOperations(); }

void WAutoAnnee::ModifOperation()
{
    const int row = selectedRow();
    if (row < 0 || !m_window)
        return;
    // Builds the dialog's record from the selected row's cells.
    const oLigne line = autoannual::recordForModify(m_model->rowCells(row));
    Erreurs::JoueSon(routines::gSonorisation.value(2));
    SaisieAutoAnnee *dialog = SaisieAutoAnnee::instance();
    dialog->show();
    dialog->raise();
    dialog->Get(this, row, line);
    CalculTotal();
}

void WAutoAnnee::SupOperations()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    if (!listwindow::confirmDelete(this))
        return;
    // One row is removed: the one that selectedRow() returns.
    m_model->removeRowAt(row);
    // Writes the shorter list into the ledger and hides the dialog.
    CopyOpAuto();
    markModified(m_window);
    CalculTotal();
}

bool WAutoAnnee::ListOperation_ConstructContextualMenu(QMenu *base, int, int)
{
    listwindow::addRowCommands(base);
    return true;
}

bool WAutoAnnee::ListOperation_ContextualMenuItemSelected(const QString &itemText)
{
    // Four actions, in this order: modify, delete, copy, paste.
    listwindow::runRowCommand(itemText, {[this] { ModifOperation(); }, [this] { SupOperations(); },
                                         [this] { _EditCopyM_Action(); }, [this] { _EditPaste_Action(); }});
    return false;
}

// ---------------------------------------------------------------------------
// Clipboard

void WAutoAnnee::Copy2Clipboard(int first, int count, const QString &tag)
{
    // Nothing selected: the clipboard keeps what it holds.
    listwindow::copyRows(
        first, count, m_model->count(), [this](int r) { return m_model->rowCells(r); },
        [&tag](const QList<QStringList> &rows) { return autoannual::clipboardLines(rows, tag); });
}

void WAutoAnnee::Paste4Clipboard(int)
{
    const QString text = shell::clipboardText();
    if (text.isEmpty())
        return;
    bool refused = false;
    // The text is parsed using today's month. refused is set when part of the text was not
    // accepted.
    const QList<oLigne> records = autoannual::pastedRecords(text, seams::today().month(), &refused);
    if (records.isEmpty()) {
        // When there is nothing usable, the refusal message appears only if refused was set.
        if (refused)
            Erreurs::ErreurStr(mAutoMois::efCollageRefuse(), this);
        return;
    }
    // While m_batch is set, AjouteOperation neither selects a row nor recomputes the recap for
    // each insert.
    m_batch = true;
    quint64 lastId = 0;
    // Each record is a copy, because AjouteOperation rewrites its day.
    for (oLigne record : records) {
        const int row = AjouteOperation(record);
        // An id is kept instead of an index, because a later pasted row placed ahead of this one
        // would shift its index.
        lastId = m_model->idAt(row);
    }
    m_batch = false;
    // The last pasted row is found again by its id and selected.
    selectRow(m_model->rowOfId(lastId));
    CopyOpAuto();
    markModified(m_window);
    CalculTotal();
    // Rows were added but part of the text was refused, so the message follows the inserts.
    if (refused)
        Erreurs::ErreurStr(mAutoMois::efCollageRefuse(), this);
}
