// The monthly automatic operations window: building, layout with its edge
// locks, the list and its total line, the commands, the context menu, the
// menu items, copy and paste, and the write-back into the ledger.

#include "automonthly/wautomois.h"
#include "shell/amountdisplay.h"
#include "shell/textfit.h"
#include "shell/textlook.h"

#include "shell/menubar1.h"
#include "automonthly/core/mautomois.h"
#include "automonthly/core/monthlylist.h"
#include "automonthly/saisieautomois.h"
#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/mdialogs.h"
#include "foundations/mfenetre1.h"
#include "foundations/mmenu.h"
#include "foundations/msaisie.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "ledger/fenetre1.h"
#include "document/windowframes.h"
#include "shell/dialogs.h"
#include "shell/formkit.h"
#include "shell/listwindow.h"
#include "shell/windowhooks.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The size the window is built at; placeControls measures growth against it.
constexpr int kBuiltWidth = 750;
constexpr int kBuiltHeight = 300;
constexpr int kFontSize12 = 12;
// One width entry for each of the eight columns. The last is 0, and applyColumnWidths hides column
// 7 whenever its width comes out 0.
const QString kColumnWidths = QStringLiteral("3%,10%,9%,1*,13%,10%,10%,0");

// The shared window; as a QPointer it reads as null once the window is deleted on close.
QPointer<WAutoMois> g_window;

// Plays the sound at index `slot` of gSonorisation: 1 for Add, 2 for Modify.
void joueSlot(int slot) { Erreurs::JoueSon(routines::gSonorisation.value(slot)); }

// Matches `eventName` against handler names such as "Event_Opening" or

// Draws the amounts of the debit and credit columns lined up on their
// decimal separator, which stands `offset` points from the cell's right edge
// (a negative offset is to the left of it), and the type whole, in a smaller
// font when its column is narrow.
class DecimalDelegate : public listwindow::TextCellDelegate {
public:
    DecimalDelegate(int offset, QObject *parent) : TextCellDelegate(parent), m_offset(offset) {}

protected:
    bool paintsText(const QModelIndex &index) const override
    {
        // Only the type, debit and credit columns (2, 5, 6) are drawn by this delegate; the rest
        // use the base delegate's drawing.
        return index.column() == kTypeColumn || index.column() == 5 || index.column() == 6;
    }

    void paintText(QPainter *painter, const QStyleOptionViewItem &opt, const QString &text) const override
    {
        painter->save();
        // The text colour follows the selection state, so selected rows stay readable.
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        if (opt.index.column() == kTypeColumn)
            shell::drawFittedText(*painter, opt.rect.adjusted(kTextMargin, 0, -kTextMargin, 0),
                                  Qt::AlignLeft | Qt::AlignVCenter, text, opt.font);
        else
            shell::drawAmount(*painter, opt.rect, text, opt.font, m_offset);
        // The painter state saved above is restored, so the pen does not leak into later cells.
        painter->restore();
    }

    // A type too long even at the smallest readable size is whole in its tip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (index.column() == kTypeColumn) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            // A tip is shown only when the type's text does not fit its cell.
            if (shell::showElidedTextTip(event, view, opt.text, opt.font,
                                         opt.rect.adjusted(kTextMargin, 0, -kTextMargin, 0).width()))
                return true;
        }
        return TextCellDelegate::helpEvent(event, view, option, index);
    }

private:
    static constexpr int kTypeColumn = 2;
    static constexpr int kTextMargin = 3;
    int m_offset;
};

// The list and the total line: fixed columns and rows, nothing dragged.
void setupList(QTableView *list, const QFont &font)
{
    listwindow::setupRowList(list, font);
    list->setDragEnabled(false);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum section size of 0 lets column 7 shrink to no width at all.
    list->horizontalHeader()->setMinimumSectionSize(0);
}

} // namespace

// ---------------------------------------------------------------------------
// The opener and the shared instance

void installMonthlyAutoWindow()
{
    shell::setWindowOpener(shell::WindowKind::MonthlyAuto, [](QWidget *w) {
        auto *ledger = qobject_cast<Fenetre1 *>(w);
        // An opener called with a widget that is not a ledger does nothing.
        if (!ledger)
            return;
        WAutoMois *window = WAutoMois::instance();
        listwindow::bringToFront(window);
        // The ledger keeps a pointer to the window; Get then loads that ledger's rows.
        ledger->myWautoMois = window;
        window->Get(ledger);
    });
}

WAutoMois *WAutoMois::instance()
{
    // A new window shows itself in its constructor.
    if (!existing())
        g_window = new WAutoMois;
    return g_window.data();
}

WAutoMois *WAutoMois::existing()
{
    // A window that has started closing counts as absent, so the opener builds a new one.
    return g_window && !g_window->m_closed ? g_window.data() : nullptr;
}

WAutoMois::WAutoMois() : QMainWindow(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The model must exist before CreateControls puts it in the list. Event_Opening must follow
    // CreateControls, because it sets delegates on both views.
    m_model = new MonthlyAutoList(this);
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
    show();
}

WAutoMois::~WAutoMois()
{
    // The shared pointer is cleared only when it still names this window.
    if (g_window == this)
        g_window = nullptr;
}

bool WAutoMois::IsEventImplemented(const QString &eventName)
{
    return formkit::answersEvent(eventName, {"ListOperation_ConstructContextualMenu", "ListOperation_SelectionChanged",
                                    "ListOperation_ContextualMenuItemSelected", "Boutonsaisie_Pressed",
                                    "ButtonModif_Pressed", "ButtonSup_Pressed", "Event_Opening",
                                    "Event_Closing", "Event_MenuBarSelected"});
}

// ---------------------------------------------------------------------------
// Building

void WAutoMois::Layout()
{
    setWindowTitle(mSaisie::TitreWAutoMois());
    m_central = listwindow::buildFrame(this, kBuiltWidth, kBuiltHeight);
}

void WAutoMois::CreateControls()
{
    QWidget *c = m_central;
    const QFont listFont = shell::layoutFont(QFont(QStringLiteral("Courrier")), kFontSize12);

    // 0. The list, headed by the heading line.
    m_list = new QTableView(c);
    shell::fitHeadings(m_list);
    m_list->setObjectName(QStringLiteral("ListOperation"));
    // The headings are set before the model is given to the view.
    m_model->setHeadingLine(mDialogs::efenteteOpAutoMois());
    m_list->setModel(m_model);
    setupList(m_list, listFont);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->horizontalHeader()->setSectionsClickable(true);
    // Each row is the list font's height plus 4 points.
    m_list->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont).height() + 4);
    // With a custom context menu policy, connectContextMenu builds and handles the menu.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setAccessibleName(mSaisie::TitreWAutoMois());

    // 1-3. The buttons.
    m_buttons = listwindow::makeRowButtons(c);
    m_boutonsaisie = m_buttons.add;
    m_buttonModif = m_buttons.modify;
    m_buttonSup = m_buttons.remove;

    // 4. The total line: one row, no heading, no scroll bar.
    m_totalModel = new QStandardItemModel(0, 8, this);
    m_total = new QTableView(c);
    m_total->setObjectName(QStringLiteral("TotalOperation"));
    m_total->setModel(m_totalModel);
    setupList(m_total, listFont);
    m_total->horizontalHeader()->hide();
    m_total->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_total->verticalHeader()->setDefaultSectionSize(20);
    m_total->setAccessibleName(mFenetre1::bTotalMensuel().trimmed());

    // 5. The account's name.
    m_labelCompte = listwindow::makeAccountLabel(c);

    QWidget::setTabOrder(m_list, m_boutonsaisie);
    QWidget::setTabOrder(m_boutonsaisie, m_buttonModif);
    QWidget::setTabOrder(m_buttonModif, m_buttonSup);
    // The tab chain runs list, Add, Modify, Remove, total line.
    QWidget::setTabOrder(m_buttonSup, m_total);

    // Handlers.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ListOperation_SelectionChanged(); });
    listwindow::connectContextMenu(
        m_list, this,
        [this](QMenu *menu, int x, int y) { return ListOperation_ConstructContextualMenu(menu, x, y); },
        [this](const QString &item) { ListOperation_ContextualMenuItemSelected(item); });
    // A click on the Date heading puts the rows back in order of day, the
    // order in which new rows are placed; the other headings do nothing.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Only a click on column 1 (the date) sorts.
        if (column == 1)
            TriParJour();
    });
    connect(m_boutonsaisie, &QPushButton::clicked, this, [this] { Boutonsaisie_Pressed(); });
    connect(m_buttonModif, &QPushButton::clicked, this, [this] { ButtonModif_Pressed(); });
    connect(m_buttonSup, &QPushButton::clicked, this, [this] { ButtonSup_Pressed(); });

    // The list's scroll bar coming or going changes the width its columns share.
    shell::onResize(m_list->viewport(), [this] { applyColumnWidths(); });

    // Placing needs every control built, so it comes last.
    placeControls();
}

// Each control keeps its distances to the window edges it is locked to.
void WAutoMois::placeControls()
{
    // A resize can arrive before CreateControls has built the list.
    if (!m_list)
        return;
    // Growth over the built size, never negative: a central area of 900 by 360 gives dx 150 and dy
    // 60, so the list is 900 wide and 231 high and the total line sits at y 330.
    const int dx = std::max(m_central->width(), kBuiltWidth) - kBuiltWidth;
    const int dy = std::max(m_central->height(), kBuiltHeight) - kBuiltHeight;
    m_list->setGeometry(-1, 80, 750 + dx, 171 + dy);
    m_boutonsaisie->setGeometry(8, 42, 120, 34);
    m_buttonModif->setGeometry(135, 42, 120, 34);
    m_buttonSup->setGeometry(260, 42, 120, 34);
    m_total->setGeometry(0, 270 + dy, 750 + dx, 30);
    m_labelCompte->setGeometry(82, 6, 624 + dx, 34);
    applyColumnWidths();
}

void WAutoMois::applyColumnWidths()
{
    if (!m_list || !m_total)
        return;
    // The viewport's width leaves out a shown scroll bar. Before the list is visible, it is
    // replaced by the list's width less its frames.
    int room = m_list->viewport()->width();
    if (!m_list->isVisible() || room <= 0)
        room = m_list->width() - 2 * m_list->frameWidth();
    const QList<int> widths = listwindow::columnWidths(kColumnWidths, room, 8, 0);
    // The total line's columns stand under the list's, whether or not the
    // list shows its scroll bar: its first column makes up for where its
    // cells start, the others are the list's.
    const int shift = (m_total->x() + m_total->frameWidth()) - (m_list->x() + m_list->frameWidth());
    QList<int> totals = widths;
    totals[0] = std::max(0, widths[0] - shift);
    for (int col = 0; col < 8; ++col) {
        m_list->horizontalHeader()->resizeSection(col, widths.at(col));
        m_total->horizontalHeader()->resizeSection(col, totals.at(col));
    }
    // Column 7 is hidden in both views whenever its computed width is 0.
    m_list->setColumnHidden(7, widths[7] == 0);
    m_total->setColumnHidden(7, widths[7] == 0);
}

void WAutoMois::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeControls();
}

void WAutoMois::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The menu items' enabling is refreshed when the window is activated.
    listwindow::refreshMenuEnablingOnActivation(this, event);
}

QString WAutoMois::totalCell(int column) const
{
    // Before Get has added the total row, every total cell reads as empty.
    if (m_totalModel->rowCount() < 1)
        return QString();
    return m_totalModel->index(0, column).data().toString();
}

// This defines one accessor per menu item, each looking up the menu bar action whose name is the
// accessor's own name.
#define QF_WAUTOMOIS_DEFINE_ITEM(name) \
    QAction *WAutoMois::name() const { return MenuBar1::instance()->item(QStringLiteral(#name)); }
QF_WAUTOMOIS_MENU_ITEMS(QF_WAUTOMOIS_DEFINE_ITEM)
#undef QF_WAUTOMOIS_DEFINE_ITEM

// ---------------------------------------------------------------------------
// Selection

int WAutoMois::selectedRow() const { return listwindow::firstSelectedRow(m_list); }

void WAutoMois::selectRow(int row)
{
    // A row out of range, such as -1 from rowOfId, clears the selection.
    if (row < 0 || row >= m_model->count()) {
        m_list->clearSelection();
        return;
    }
    // The whole row becomes current and selected and is scrolled into view.
    m_list->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect
                                                  | QItemSelectionModel::Rows);
    m_list->scrollTo(m_model->index(row, 0));
}

// ---------------------------------------------------------------------------
// List methods

void WAutoMois::Get(Fenetre1 *ledger)
{
    if (!ledger)
        return;
    // The close hook is moved only when the ledger changes; the previous ledger's connection is
    // dropped, so its close no longer acts here.
    if (m_ledger != ledger) {
        if (m_ledger)
            disconnect(m_ledger, &Fenetre1::closeRequested, this, nullptr);
        // The ledger about to ask whether to save first gets this window's
        // rows, so that the answer covers them.
        connect(ledger, &Fenetre1::closeRequested, this, [this, ledger] {
            // The ledger is checked again when the signal comes, so a hook left behind acts only
            // for the ledger this window shows.
            if (m_ledger != ledger)
                return;
            // When the write-back changed the ledger's rows, the ledger is marked modified, so its
            // save question covers this window's edits.
            if (CopyOpAuto())
                markModified();
            storeFrame();
        });
    }
    // Worked out before m_ledger is replaced.
    const bool sameLedger = m_ledger == ledger;
    m_ledger = ledger;
    listwindow::showAccountName(m_labelCompte, ledger->Title());

    // Reopened on the same, unchanged rows, the rows keep their identities
    // (an entry dialog open on one of them still finds it).
    if (!sameLedger || !m_model->holds(ledger->FieldOpAutoMois()))
        m_model->load(ledger->FieldOpAutoMois());
    m_list->clearSelection();
    ListOperation_SelectionChanged();

    // This creates the single total row when it is missing: column 0 holds a blank and the others
    // are empty.
    if (m_totalModel->rowCount() != 1) {
        m_totalModel->setRowCount(0);
        m_totalModel->appendRow({new QStandardItem(QStringLiteral(" "))});
        for (int col = 1; col < 8; ++col)
            m_totalModel->setItem(0, col, new QStandardItem(QString()));
    }
    // The total's label sits in the description column (3).
    m_totalModel->item(0, 3)->setText(mFenetre1::bTotalMensuel());
    updateTotals();

    // The stored frame is restored for this account before the controls are placed to fit it.
    listwindow::restoreFrame(this, ledger->account(), document::FrameWindow::Monthly, kBuiltWidth, kBuiltHeight);
    placeControls();
}

void WAutoMois::updateTotals()
{
    if (m_totalModel->rowCount() != 1) {
        m_totalModel->setRowCount(0);
        m_totalModel->appendRow({new QStandardItem(QStringLiteral(" "))});
        for (int col = 1; col < 8; ++col)
            m_totalModel->setItem(0, col, new QStandardItem(QString()));
    }
    // The totals go in the debit and credit columns (5 and 6), empty for a zero total.
    m_totalModel->item(0, 5)->setText(m_model->debitTotal());
    m_totalModel->item(0, 6)->setText(m_model->creditTotal());
}

qint64 WAutoMois::CalIndex(const QString &day) const { return m_model->CalIndex(day); }

void WAutoMois::Classement(qint64 position, const oLigne &record) { m_model->Classement(position, record); }

void WAutoMois::EcritOperation(oLigne &record)
{
    // The model inserts at the day's place and rewrites the record's day; the new row is selected
    // and the list written back.
    const int row = m_model->EcritOperation(record);
    selectRow(row);
    CopyOpAuto();
}

void WAutoMois::RemplaceOperation(int row, oLigne &record)
{
    // This is read before the replacement, because the row may move; only a row that was selected
    // follows its move.
    const bool wasSelected = selectedRow() == row;
    const int at = m_model->RemplaceOperation(row, record);
    // For a row the model does not hold, nothing changes and nothing is written back.
    if (at < 0)
        return;
    if (wasSelected)
        selectRow(at);
    CopyOpAuto();
}

void WAutoMois::SupOperations()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    if (!listwindow::confirmDelete(this))
        return;
    // The selection is cleared right after the removal, then the buttons and the ledger are
    // updated.
    m_model->removeAt(row);
    // No row is selected afterwards (the view would move the selection on).
    m_list->selectionModel()->clear();
    ListOperation_SelectionChanged();
    CopyOpAuto();
    markModified();
}

bool WAutoMois::CopyOpAuto()
{
    // Without a ledger nothing is written, and the result is false.
    if (!m_ledger)
        return false;
    QList<QStringList> &target = m_ledger->FieldOpAutoMois();
    // Compared before the overwrite; the result tells whether the ledger's rows differed.
    const bool changed = !m_model->holds(target);
    target = m_model->ledgerRows();
    // The totals are refreshed on every write-back.
    updateTotals();
    return changed;
}

void WAutoMois::markModified()
{
    if (m_ledger)
        m_ledger->bmodif = true;
}

void WAutoMois::TriParJour()
{
    // When the sort changes nothing, the ledger is neither written nor marked modified.
    if (!m_model->sortByDay())
        return;
    CopyOpAuto();
    markModified();
}

// ---------------------------------------------------------------------------
// Commands

void WAutoMois::Boutonsaisie_Pressed()
{
    if (!m_ledger)
        return;
    const Account &acc = m_ledger->account();
    oLigne record;
    // A new operation starts with a blank mark and the account's entry day, month and year.
    record.pointage = QStringLiteral(" ");
    record.jour = acc.joursaisie;
    record.mois = acc.moissaisie;
    record.annee = acc.anneesaisie;
    joueSlot(1);
    SaisieAutoMois *dialog = SaisieAutoMois::instance();
    dialog->show();
    dialog->raise();
    // The dialog is shown before Get, which then moves it to its stored position.
    dialog->Get(this, -1, record);
}

void WAutoMois::ButtonModif_Pressed() { ModifOperation(); }

void WAutoMois::ButtonSup_Pressed() { SupOperations(); }

void WAutoMois::ModifOperation()
{
    const int row = selectedRow();
    if (row < 0 || !m_ledger)
        return;
    oLigne record;
    record.pointage = m_model->cell(row, 0);
    // Only the first two characters of the day cell are passed to the dialog.
    record.jour = m_model->cell(row, 1).left(2);
    record.nature = m_model->cell(row, 2);
    record.description = m_model->cell(row, 3);
    record.code = m_model->cell(row, 4);
    record.debit = m_model->cell(row, 5);
    record.credit = m_model->cell(row, 6);
    // Column 7, which the model leaves empty, goes in as the balance.
    record.solde = m_model->cell(row, 7);
    joueSlot(2);
    SaisieAutoMois *dialog = SaisieAutoMois::instance();
    dialog->show();
    dialog->raise();
    dialog->Get(this, row, record);
}

// The row buttons are enabled only while a row is selected.
void WAutoMois::ListOperation_SelectionChanged() { listwindow::showRowSelected(m_buttons, selectedRow() >= 0); }

bool WAutoMois::ListOperation_ConstructContextualMenu(QMenu *base, int, int)
{
    listwindow::addRowCommands(base);
    return true;
}

bool WAutoMois::ListOperation_ContextualMenuItemSelected(const QString &itemText)
{
    // The four commands are passed in the order modify, delete, copy, paste.
    listwindow::runRowCommand(itemText, {[this] { ModifOperation(); }, [this] { SupOperations(); },
                                         [this] { _EditCopyM_Action(); }, [this] { _EditPaste_Action(); }});
    return false;
}

// ---------------------------------------------------------------------------
// Copy and paste

void WAutoMois::Copy2Clipboard(int first, int count, const QString &tag)
{
    // Nothing to copy leaves the clipboard as it was.
    listwindow::copyRows(
        first, count, m_model->count(), [this](int r) { return m_model->rowCells(r); },
        [&tag](const QList<QStringList> &rows) { return monthlyCopyText(rows, tag); });
}

void WAutoMois::Paste4Clipboard(int)
{
    const QString text = shell::clipboardText();
    // An empty clipboard changes nothing.
    if (text.isEmpty())
        return;
    const QList<MonthlyPasteLine> lines = readMonthlyPaste(text);
    // The last accepted line is tracked by identity, because later insertions shift rows; a value
    // of 0 means no line was accepted.
    quint64 lastId = 0;
    bool refused = false;
    for (const MonthlyPasteLine &line : lines) {
        if (line.status != MonthlyPasteLine::Accepted) {
            refused = true;
            continue;
        }
        oLigne record = line.record();
        // Each accepted line is inserted at the place of its day, without a write-back for each
        // line.
        lastId = m_model->idAt(m_model->EcritOperation(record));
    }
    if (lastId != 0) {
        // Written back once, after the last line.
        selectRow(m_model->rowOfId(lastId));
        CopyOpAuto();
        markModified();
    }
    // Refused lines bring a message after the accepted ones are already written; those stay in the
    // list.
    if (refused)
        Erreurs::ErreurStr(mAutoMois::efCollageRefuse(), this);
}

// ---------------------------------------------------------------------------
// Window events and menus

void WAutoMois::AddMenuHandlers() { listwindow::registerRowWindowItems(this); }

void WAutoMois::Event_Opening()
{
    // Debit and credit line up on their decimal separator, 20 points left
    // of the column's right edge, in the list and in the total line alike.
    m_list->setItemDelegate(new DecimalDelegate(-20, m_list));
    // Each view gets its own delegate, parented to that view.
    m_total->setItemDelegate(new DecimalDelegate(-20, m_total));
}

void WAutoMois::closeEvent(QCloseEvent *event)
{
    // The close is always accepted.
    Event_Closing();
    event->accept();
}

void WAutoMois::Event_Closing()
{
    if (m_closed)
        return;
    m_closed = true;
    // The rows are written back, the entry dialog is closed because its window is going, and the
    // frame is stored.
    CopyOpAuto();
    if (SaisieAutoMois *dialog = SaisieAutoMois::existing())
        dialog->close();
    storeFrame();
}

void WAutoMois::storeFrame()
{
    if (!m_ledger)
        return;
    // The window's geometry and its central size are stored in the account, for Get to restore.
    listwindow::storeFrame(m_ledger->account(), document::FrameWindow::Monthly, geometry(),
                           m_central->size());
}

void WAutoMois::Event_MenuBarSelected()
{
    // The row items are enabled only while a row is selected.
    listwindow::enableRowWindowItems(QStringLiteral("OpAutoMois"), selectedRow() >= 0);
}

bool WAutoMois::_FileFermer_Action()
{
    // close() runs closeEvent, and with it the write-back.
    close();
    return false;
}

bool WAutoMois::_FileSave_Action()
{
    if (m_ledger)
        m_ledger->Enregistre(false);
    return false;
}

bool WAutoMois::_EditCopyM_Action()
{
    const int row = selectedRow();
    // With no row selected the count is 0. The tag is one that readMonthlyPaste takes back.
    Copy2Clipboard(row, row >= 0 ? 1 : 0, QStringLiteral("automois"));
    return false;
}

bool WAutoMois::_EditPaste_Action()
{
    // Pasted lines go to the places of their days, whatever row is selected.
    Paste4Clipboard(selectedRow());
    return false;
}
