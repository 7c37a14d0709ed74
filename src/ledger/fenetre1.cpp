// The ledger window: building, layout with its edge locks, the list (sorting,
// painting, selection, double-click, context menu), the command buttons, the
// window's life (activation, minimising, closing with the save question,
// autosave), Save / Save As and the opening of a document.

#include "ledger/fenetre1.h"
#include "document/columns.h"

#include "shell/amountdisplay.h"
#include "shell/textfit.h"
#include "shell/textlook.h"
#include "shell/menubar1.h"
#include "document/account.h"
#include "document/mdocument.h"
#include "foundations/erreurs.h"
#include "foundations/filetypes.h"
#include "foundations/mfiles.h"
#include "foundations/mdialogs.h"
#include "foundations/mfenetre1.h"
#include "foundations/mmenu.h"
#include "foundations/oligne.h"
#include "foundations/pictures.h"
#include "foundations/routines.h"
#include "foundations/safefile.h"
#include "foundations/seams.h"
#include "foundations/sheets.h"
#include "foundations/mspoken.h"
#include "ledger/ecritopautosdial.h"
#include "ledger/ledgerdelegate.h"
#include "shell/dialogs.h"
#include "shell/listwindow.h"
#include "shell/windowhooks.h"
#include "shell/windowrole.h"

#include <QApplication>
#include <QHash>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <new>
#include <cmath>

using namespace document;   // the column names

namespace {

// Frames of the controls at the window's built size (750 x 300).
constexpr int kBuiltWidth = 750;
constexpr int kBuiltHeight = 300;
// The "12 point" fonts of the window, in the same units as the frames, so
// that texts fit the controls whatever the screen's resolution.
constexpr int kFontSize12 = 12;

bool isPointed(const QString &mark) { return Account::isPointedMark(mark); }

QString soundSlot(int slot)
{
    return slot < routines::gSonorisation.size() ? routines::gSonorisation.at(slot) : QString();
}

} // namespace

// ---------------------------------------------------------------------------
// Building

Fenetre1::Fenetre1(QWidget *parent)
    : QMainWindow(parent),
      m_account(new Account(this)),
      bmodif(m_account->bmodif),
      TriListOperation(m_account->TriListOperation),
      gDateAuto(m_account->gDateAuto),
      NumLigneAjourdhui(m_account->NumLigneAjourdhui)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_account->frameProvider = [this] { return contentFrame(); };
    m_account->widthsProvider = [this] { return columnWidths(); };
    // Whoever recomputes the balances (this window, its entry window, a
    // posting), the two balance fields follow.
    connect(m_account, &Account::balancesChanged, this, &Fenetre1::refreshBalanceFields);
    connect(m_account, &Account::modifiedChanged, this, [this](bool modified) {
        setWindowModified(modified);
        updateMenuEnabling();
    });

    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
    shell::wrapLongToolTips();
}

Fenetre1::~Fenetre1()
{
    if (myWsaisie)
        myWsaisie->close();
}

Account &Fenetre1::account() { return *m_account; }
const Account &Fenetre1::account() const { return *m_account; }

QList<QStringList> &Fenetre1::FieldOpAutoMois() { return m_account->FieldOpAutoMois; }
QList<QStringList> &Fenetre1::FieldOpAutoAnnee() { return m_account->FieldOpAutoAnnee; }

QString Fenetre1::Title() const { return windowTitle(); }
void Fenetre1::setTitle(const QString &title) { setWindowTitle(title); }

void Fenetre1::Layout()
{
    setTitle(routines::SansTitre());
    m_central = listwindow::buildFrame(this, kBuiltWidth, kBuiltHeight);
}

void Fenetre1::CreateControls()
{
    QWidget *c = m_central;

    // 1. The list of operations.
    m_list = new QTableView(c);
    // Headings too wide for their column are drawn whole in a smaller font.
    shell::fitHeadings(m_list);
    m_list->setObjectName(QStringLiteral("ListOperation"));
    m_list->setAccessibleName(mFenetre1::efListeOperations());
    // While the model inserts or removes rows (a deletion of a scattered
    // selection removes one run of rows after another), the selection's
    // handler runs once afterwards instead of once per run. Connected before
    // the list takes the model, so that these run before the selection
    // model reacts to the same change.
    connect(m_account, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++m_rowsChanging; });
    connect(m_account, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { ++m_rowsChanging; });
    m_list->setModel(m_account);
    m_list->setColumnHidden(8, true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setDragEnabled(false);
    // Tab leaves the list for the next control instead of moving between cells.
    m_list->setTabKeyNavigation(false);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setCornerButtonEnabled(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setAttribute(Qt::WA_MacShowFocusRect, false);
    const QFont listFont = shell::layoutFont(QFont(QStringLiteral("Courrier")), kFontSize12);
    m_list->setFont(listFont);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont).height() + 4);
    QHeaderView *header = m_list->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setSortIndicatorShown(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(4);
    m_delegate = new LedgerDelegate(this);
    m_list->setItemDelegate(m_delegate);

    // 3. The labels, buttons and fields, in their creation order.
    m_staticText1 = new QLabel(mFenetre1::efListeOperations(), c);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    {
        QPalette p = m_staticText1->palette();
        p.setColor(QPalette::WindowText, QColor(128, 0, 64));
        m_staticText1->setPalette(p);
    }

    const QFont font12 = shell::layoutFont(font(), kFontSize12);

    m_boutonsaisie = new QPushButton(mFenetre1::bSaisie(), c);
    m_boutonsaisie->setObjectName(QStringLiteral("Boutonsaisie"));
    m_boutonsaisie->setToolTip(mFenetre1::helpBSaisie());

    m_buttonModif = new QPushButton(mFenetre1::bModifNom(), c);
    m_buttonModif->setObjectName(QStringLiteral("ButtonModif"));
    m_buttonModif->setToolTip(mFenetre1::helpbModif());
    m_buttonModif->setFont(font12);
    m_buttonModif->setEnabled(false);

    m_staticText2 = new QLabel(mFenetre1::SoldeInit(), c);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    m_staticText2->setFont(font12);
    m_staticText2->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    m_buttonSup = new QPushButton(mFenetre1::bSupprimer(), c);
    m_buttonSup->setObjectName(QStringLiteral("ButtonSup"));
    m_buttonSup->setToolTip(mFenetre1::helpbSupprimer());
    m_buttonSup->setFont(font12);
    m_buttonSup->setEnabled(false);

    QFont monaco = shell::layoutFont(QFont(QStringLiteral("Monaco")), kFontSize12);
    monaco.setStyleHint(QFont::Monospace);

    m_fieldSoldeBanque = new QLineEdit(c);
    m_fieldSoldeBanque->setObjectName(QStringLiteral("FieldSoldeBanque"));
    m_fieldSoldeBanque->setFont(monaco);
    m_fieldSoldeBanque->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fieldSoldeBanque->setReadOnly(true);
    m_fieldSoldeBanque->setToolTip(mFenetre1::helpSoldeBanque());
    m_fieldSoldeBanque->setAccessibleName(mFenetre1::soldebanque());

    m_staticText3 = new QLabel(mFenetre1::soldebanque(), c);
    m_staticText3->setObjectName(QStringLiteral("StaticText3"));
    m_staticText3->setFont(font12);

    m_buttonPointage = new QPushButton(mFenetre1::bPointage(), c);
    m_buttonPointage->setObjectName(QStringLiteral("ButtonPointage"));
    m_buttonPointage->setToolTip(mFenetre1::helpbPointage());
    m_buttonPointage->setFont(font12);
    m_buttonPointage->setEnabled(false);

    // 12. The autosave timer.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(30000);
    m_timer1->setSingleShot(false);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
    m_timer1->start();

    m_boutonPrint = new QPushButton(mFenetre1::bPrint(), c);
    m_boutonPrint->setObjectName(QStringLiteral("BoutonPrint"));
    m_boutonPrint->setToolTip(mFenetre1::HelpbPrint());

    m_canvas1 = new QLabel(c);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setAttribute(Qt::WA_TranslucentBackground);
    m_canvas1->setPixmap(Images::Piggy_small());
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    // It only decorates the window's corner: screen readers pass it by.
    shell::hideFromScreenReaders(m_canvas1);

    m_fieldSoldeInit = new QLineEdit(c);
    m_fieldSoldeInit->setObjectName(QStringLiteral("FieldSoldeInit"));
    QFont monacoLower = shell::layoutFont(QFont(QStringLiteral("monaco")), kFontSize12);
    monacoLower.setStyleHint(QFont::Monospace);
    m_fieldSoldeInit->setFont(monacoLower);
    m_fieldSoldeInit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_fieldSoldeInit->setReadOnly(true);
    m_fieldSoldeInit->setToolTip(mFenetre1::HelpSoldeInit());
    m_fieldSoldeInit->setAccessibleName(mFenetre1::SoldeInit());
    m_fieldSoldeInit->setAttribute(Qt::WA_MacShowFocusRect, false);
    for (QLineEdit *field : {m_fieldSoldeBanque, m_fieldSoldeInit}) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        field->setPalette(p);
        // A large balance keeps its sign and its leading digits in view.
        shell::keepAmountWhole(field);
    }

    m_searchField1 = new QLineEdit(c);
    m_searchField1->setObjectName(QStringLiteral("SearchField1"));
    m_searchField1->setPlaceholderText(mDialogs::efRechercher());
    m_searchField1->setAccessibleName(mDialogs::efRechercher());
    m_searchField1->setClearButtonEnabled(true);

    m_searchNext = new QToolButton(c);
    m_searchNext->setObjectName(QStringLiteral("SearchNext"));
    m_searchNext->setAutoRaise(true);
    m_searchNext->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_searchNext->setIcon(QIcon(Images::FlecheDroite()));
    m_searchNext->setIconSize(QSize(24, 17));
    m_searchNext->setFocusPolicy(Qt::StrongFocus);
    m_searchNext->setAccessibleName(Spoken::bSearchNext());

    m_searchPrevious = new QToolButton(c);
    m_searchPrevious->setObjectName(QStringLiteral("SearchPrevious"));
    m_searchPrevious->setAutoRaise(true);
    m_searchPrevious->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_searchPrevious->setIcon(QIcon(Images::FlecheGauche()));
    m_searchPrevious->setIconSize(QSize(24, 17));
    m_searchPrevious->setFocusPolicy(Qt::StrongFocus);
    m_searchPrevious->setAccessibleName(Spoken::bSearchPrevious());

    // Stacking: the later control lies above the earlier one.
    m_boutonPrint->raise();

    // Keyboard focus order.
    for (QLabel *label : {m_staticText1, m_staticText2, m_staticText3})
        label->setFocusPolicy(Qt::NoFocus);
    QWidget::setTabOrder(m_list, m_boutonsaisie);
    QWidget::setTabOrder(m_boutonsaisie, m_buttonModif);
    QWidget::setTabOrder(m_buttonModif, m_buttonSup);
    QWidget::setTabOrder(m_buttonSup, m_fieldSoldeBanque);
    QWidget::setTabOrder(m_fieldSoldeBanque, m_buttonPointage);
    QWidget::setTabOrder(m_buttonPointage, m_boutonPrint);
    QWidget::setTabOrder(m_boutonPrint, m_fieldSoldeInit);
    QWidget::setTabOrder(m_fieldSoldeInit, m_searchField1);
    QWidget::setTabOrder(m_searchField1, m_searchNext);
    QWidget::setTabOrder(m_searchNext, m_searchPrevious);

    // Event handlers.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (column < 0 || column >= kVisibleLedgerColumns)
            return;
        // The list applies the press to the column's direction first: a
        // press on the column it is sorted by reverses it, any other column
        // keeps its own direction (ascending when it has none yet).
        const std::array<int, 8> directions = m_sortDirection;
        const int sortColumn = m_sortColumn;
        int &dir = m_sortDirection[column];
        if (m_sortColumn == column)
            dir = dir == 1 ? -1 : 1;
        else if (dir == 0)
            dir = 1;
        // Without the memory for the sort, the rows stay as they were.
        try {
            ListOperation_HeaderPressed(column);
        } catch (const std::bad_alloc &) {
            m_sortDirection = directions;
            m_sortColumn = sortColumn;
            updateSortIndicator();
            Erreurs::refusedForMemory(this);
        }
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int, int, int) {
        if (m_applyingWidths)
            return;
        QStringList widths;
        for (int col = 0; col < 8; ++col)
            widths << QString::number(m_list->horizontalHeader()->sectionSize(col));
        widths << QStringLiteral("0");
        m_columnWidths = widths.join(QLatin1Char(','));
    });
    connect(m_account, &Account::sortedByColumn, this, [this](int column, bool ascending) {
        if (column < 0 || column >= kVisibleLedgerColumns)
            return;
        const int dir = ascending ? 1 : -1;
        m_sortDirection[column] = dir;
        if (column == kDate) {
            m_sortDirection[0] = dir;
            m_sortDirection[4] = dir;
        }
        m_sortColumn = column;
        updateSortIndicator();
    });
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex &) {
        ListOperation_DoublePressed();
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_rowsChanging > 0)
            scheduleSelectionChanged();
        else
            ListOperation_SelectionChanged();
    });
    // The mark and the amounts colour the whole row (background, text): when
    // one of them changes, every cell of the changed rows is painted again.
    connect(m_account, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
        if (!topLeft.isValid() || !bottomRight.isValid())
            return;
        const bool colours = topLeft.column() <= 0 || (topLeft.column() <= 6 && bottomRight.column() >= 5);
        if (!colours)
            return;
        const int y0 = m_list->rowViewportPosition(topLeft.row());
        const int y1 = m_list->rowViewportPosition(bottomRight.row()) + m_list->rowHeight(bottomRight.row());
        const QRect band(0, y0, m_list->viewport()->width(), y1 - y0);
        m_list->viewport()->update(band.intersected(m_list->viewport()->rect()));
    });
    connect(m_account, &QAbstractItemModel::modelReset, this, [this] { ListOperation_SelectionChanged(); });
    connect(m_account, &QAbstractItemModel::rowsRemoved, this, [this] {
        m_rowsChanging = std::max(0, m_rowsChanging - 1);
        scheduleSelectionChanged();
    });
    connect(m_account, &QAbstractItemModel::rowsInserted, this, [this] {
        m_rowsChanging = std::max(0, m_rowsChanging - 1);
    });
    listwindow::connectContextMenu(
        m_list, this,
        [this](QMenu *menu, int x, int y) { return ListOperation_ConstructContextualMenu(menu, x, y); },
        [this](const QString &item) { ListOperation_ContextualMenuItemSelected(item); });

    connect(m_boutonsaisie, &QPushButton::clicked, this, [this] { Boutonsaisie_Pressed(); });
    connect(m_buttonModif, &QPushButton::clicked, this, [this] { ButtonModif_Pressed(); });
    connect(m_buttonSup, &QPushButton::clicked, this, [this] { ButtonSup_Pressed(); });
    connect(m_buttonPointage, &QPushButton::clicked, this, [this] { ButtonPointage_Pressed(); });
    connect(m_boutonPrint, &QPushButton::clicked, this, [this] { BoutonPrint_Pressed(); });

    connect(m_searchField1, &QLineEdit::textChanged, this, [this] { SearchField1_TextChanged(); });
    connect(m_searchNext, &QToolButton::clicked, this, [this] { SearchNext_Pressed(); });
    connect(m_searchPrevious, &QToolButton::clicked, this, [this] { SearchPrevious_Pressed(); });

    // Key presses that reach the window, and the initial balance field's
    // mouse, key and focus events.
    for (QWidget *w : c->findChildren<QWidget *>())
        w->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    placeControls();
    setColumnWidths(QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0"));
}

// Places every control at its frame, keeping the distances to the window
// edges each one is locked to.
void Fenetre1::placeControls()
{
    if (!m_list)
        return;
    const int w = std::max(m_central->width(), kBuiltWidth);
    const int h = std::max(m_central->height(), kBuiltHeight);
    const int dx = w - kBuiltWidth;
    const int dy = h - kBuiltHeight;

    m_list->setGeometry(0, 110, 750 + dx, 194 + dy);
    m_staticText1->setGeometry(13, 13, 180, 28);
    m_boutonsaisie->setGeometry(4, 53, 96, 34);
    m_buttonModif->setGeometry(106, 53, 80, 34);
    m_staticText2->setGeometry(630 + dx, 55, 105, 16);
    m_buttonSup->setGeometry(192, 53, 83, 34);
    m_fieldSoldeBanque->setGeometry(460, 5, 90, 34);
    m_staticText3->setGeometry(363, 13, 90, 16);
    m_buttonPointage->setGeometry(280, 53, 119, 34);
    m_boutonPrint->setGeometry(176, 5, 169, 34);
    m_canvas1->setGeometry(656 + dx, 0, 55, 45);
    m_fieldSoldeInit->setGeometry(630 + dx, 71, 100, 34);
    m_searchField1->setGeometry(411, 53, 204, 34);
    m_searchNext->setGeometry(524, 88, 26, 19);
    m_searchPrevious->setGeometry(497, 88, 26, 19);
}

void Fenetre1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeControls();
    applyColumnWidths();
}

// ---------------------------------------------------------------------------
// Column widths

void Fenetre1::setColumnWidths(const QString &widthList)
{
    m_columnWidths = widthList;
    applyColumnWidths();
}

QString Fenetre1::columnWidths() const { return m_columnWidths; }

void Fenetre1::applyColumnWidths()
{
    if (!m_list)
        return;
    // Sizing a section can break a heading onto two lines: the header grows,
    // the viewport shrinks (and may gain its scroll bar), and its resize asks
    // for the widths again from inside the loop below. That asks for one
    // more pass of the loop instead, so that no section is sized outside it
    // and taken for a width the user dragged.
    if (m_applyingWidths) {
        m_widthsAgain = true;
        return;
    }
    m_applyingWidths = true;
    for (int pass = 0; pass < 4; ++pass) {
        m_widthsAgain = false;
        applyColumnWidthsOnce();
        if (!m_widthsAgain)
            break;
    }
    m_applyingWidths = false;
}

void Fenetre1::applyColumnWidthsOnce()
{
    const QStringList entries = m_columnWidths.split(QLatin1Char(','));
    // The viewport's width once the list is laid out; before that, the
    // list's inner width.
    int total = m_list->viewport()->width();
    if (!m_list->isVisible() || total <= 0)
        total = m_list->width() - 2 * m_list->frameWidth();
    // A width list read from a document may hold anything: every width is
    // kept within 0 to the window's largest width.
    constexpr double kMaxWidth = 32000;
    std::array<int, 8> widths{};
    qint64 used = 0;
    int star = -1;
    for (int col = 0; col < 8; ++col) {
        const QString e = col < entries.size() ? entries.at(col).trimmed() : QString();
        if (e.endsWith(QLatin1Char('*'))) {
            star = star < 0 ? col : star;
            continue;
        }
        double width = 0;
        if (e.isEmpty())
            width = 60;
        else if (e.endsWith(QLatin1Char('%')))
            width = total * e.chopped(1).toDouble() / 100.0;
        else
            width = e.toDouble();
        if (!std::isfinite(width))
            width = 0;
        widths[col] = int(std::lround(std::clamp(width, 0.0, kMaxWidth)));
        used += widths[col];
    }
    if (star >= 0)
        widths[star] = int(std::clamp<qint64>(total - used, 20, qint64(kMaxWidth)));
    for (int col = 0; col < 8; ++col)
        m_list->horizontalHeader()->resizeSection(col, widths[col]);
}

// ---------------------------------------------------------------------------
// Selection helpers

QList<int> Fenetre1::selectedRows() const
{
    QList<int> rows;
    const QItemSelection selection = m_list->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection)
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows << r;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int Fenetre1::firstSelectedRow() const
{
    int first = -1;
    const QItemSelection selection = m_list->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection)
        if (first < 0 || range.top() < first)
            first = range.top();
    return first;
}

int Fenetre1::selectedRowCount() const { return int(selectedRows().size()); }

bool Fenetre1::isRowSelected(int row) const
{
    return row >= 0 && m_list->selectionModel()->isSelected(m_account->index(row, 0));
}

void Fenetre1::selectRow(int row)
{
    if (row < 0 || row >= m_account->count()) {
        m_list->clearSelection();
        return;
    }
    m_list->selectionModel()->select(m_account->index(row, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->selectionModel()->setCurrentIndex(m_account->index(row, 0), QItemSelectionModel::NoUpdate);
}

void Fenetre1::scrollRowToMiddle(int row)
{
    if (row < 0 || row >= m_account->count())
        return;
    m_list->scrollTo(m_account->index(row, 0), QAbstractItemView::PositionAtCenter);
}

// ---------------------------------------------------------------------------
// Account methods

qint64 Fenetre1::CalIndex(const QString &day, const QString &month, const QString &year)
{
    return m_account->CalIndex(day, month, year);
}

void Fenetre1::CalcSolde()
{
    m_account->CalcSolde();
    refreshBalanceFields();
}

void Fenetre1::CalcSoldeBanque()
{
    m_account->CalcSoldeBanque();
    refreshBalanceFields();
}

int Fenetre1::EcritOperation(oLigne &record)
{
    const int row = m_account->EcritOperation(record);
    showWrittenOperation(m_account->idAt(row), false);
    return row;
}

int Fenetre1::RemplaceOperation(int row, oLigne &record)
{
    const int newRow = m_account->RemplaceOperation(row, record);
    showWrittenOperation(m_account->idAt(newRow), true);
    return newRow;
}

void Fenetre1::showWrittenOperation(quint64 id, bool centre)
{
    const int row = id == 0 ? -1 : m_account->rowOfId(id);
    if (row < 0)
        return;
    selectRow(row);
    if (centre) {
        scrollRowToMiddle(row);
        return;
    }
    const QRect visible = m_list->viewport()->rect();
    const QRect rowRect = m_list->visualRect(m_account->index(row, 0));
    if (!visible.contains(rowRect))
        scrollRowToMiddle(row);
}

void Fenetre1::TriParDateUp() { m_account->TriParDateUp(); }
void Fenetre1::TriParDateDown() { m_account->TriParDateDown(); }
void Fenetre1::InitlbIndex() { m_account->InitlbIndex(); }

bool Fenetre1::SaveOperations(QIODevice &device, qint64 first, qint64 last, bool flag)
{
    return m_account->SaveOperations(device, first, last, flag, selectedRows());
}

void Fenetre1::refreshBalanceFields()
{
    if (!m_fieldSoldeInit)
        return;
    // An open field keeps what is being typed.
    if (!m_soldeInitDeverrouille && m_fieldSoldeInit->text() != m_account->FieldSoldeInit)
        m_fieldSoldeInit->setText(m_account->FieldSoldeInit);
    if (m_fieldSoldeBanque->text() != m_account->FieldSoldeBanque)
        m_fieldSoldeBanque->setText(m_account->FieldSoldeBanque);
}

// ---------------------------------------------------------------------------
// Save, Save As, reading

bool Fenetre1::fileChangedOnDisk() const
{
    // A file name set from outside (not read or saved here) has no stamp to
    // compare with.
    if (myFile.isEmpty() || myFile != m_stampedFile)
        return false;
    if (SafeFile::Stamp::of(myFile) != m_fileStamp)
        return true;
    // Same size, time and file: another writer may still have rewritten it
    // and put its time back; only the content tells. The file is read whole
    // here, once per save: cheap beside writing it.
    if (!m_fileHash)
        return false;
    const std::optional<quint64> now = SafeFile::HashOfFile(myFile);
    return now && *now != *m_fileHash;
}

bool Fenetre1::isOpenDocumentFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const SafeFile::Location wanted = SafeFile::Locate(path);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        const auto *ledger = qobject_cast<Fenetre1 *>(w);
        if (!ledger || ledger->myFile.isEmpty())
            continue;
        if (SafeFile::Locate(ledger->myFile).sameFileAs(wanted))
            return true;
    }
    return false;
}

void Fenetre1::reportSaveFailure(const QString &reason)
{
    QString message = Erreurs::erreur11();
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + Files::efReason().arg(reason);
    Erreurs::ErreurStr(message, this);
}

bool Fenetre1::writeDocument(const QString &path, bool flag, bool automatic, bool settle)
{
    // What is typed goes with the document only through the field's check.
    if (settle && !settleSoldeInit())
        return false;
    QString reason;
    SafeFile::Written written;
    if (!m_account->saveToFile(path, flag, &reason, &written)) {
        // The autosave tries again at each tick, silently once the user
        // knows: the account stays modified and Save As stays open to them.
        if (!automatic || !m_saveFailureShown)
            reportSaveFailure(reason);
        m_saveFailureShown = true;
        return false;
    }
    m_saveFailureShown = false;
    m_stampedFile = path;
    m_fileStamp = written.stamp;
    m_fileHash = written.hash;
    if (written.folderUnsynced && !m_unconfirmedSaveShown) {
        m_unconfirmedSaveShown = true;
        Erreurs::ErreurStr(Files::efSavedNotConfirmed(), this);
    }
    return true;
}

void Fenetre1::autoSave(bool flag, bool timer)
{
    // Automatic saving never writes over a file another program changed:
    // the user's own Save asks first.
    if (!myFile.isEmpty() && routines::gSauvegardeAuto && !fileChangedOnDisk())
        writeDocument(myFile, flag, true, !timer);
}

bool Fenetre1::Enregistre(bool flag)
{
    if (myFile.isEmpty())
        return EnregistreSous();
    if (fileChangedOnDisk()) {
        // Another writer's version is never replaced without the user's word.
        const QString answer = FileChanged::Ask(this);
        if (answer == QLatin1String("SaveAs"))
            return EnregistreSous();
        if (answer != QLatin1String("Overwrite"))
            return false;
    }
    return writeDocument(myFile, flag, false);
}

bool Fenetre1::EnregistreSous()
{
    if (!Title().endsWith(QLatin1String(".qxv"), Qt::CaseInsensitive))
        setTitle(Title() + QStringLiteral(".qxv"));

    QString suggested = Title();
    if (!myFile.isEmpty())
        suggested = QFileInfo(myFile).absoluteDir().filePath(Title());
    const QString path = shell::askSaveFile(this, mMenu::mSauvegarderSous(),
                                            FileTypes::Filter(QStringLiteral("Document")), suggested);
    if (path.isEmpty())
        return false;

    if (!writeDocument(path, false, false))
        return false;
    myFile = path;
    setTitle(QFileInfo(path).fileName());
    shell::rememberFolder(path);
    return true;
}

bool Fenetre1::Lecture(const QString &path)
{
    LectureOptions options;
    options.postOneDueMonth = [this](int) {
        AjouteOpAuto();
        CalcSolde();
    };

    // Stamped before reading: a change made while it is read shows later as
    // a change, never the other way round.
    const SafeFile::Stamp stamp = SafeFile::Stamp::of(path);
    LectureResult result;
    QByteArray bytes;
    QString reason;
    std::optional<quint64> hash;
    if (SafeFile::ReadRegular(path, bytes, SafeFile::kMaxReadSize, &reason)) {
        hash = SafeFile::ContentHash(bytes);
        result = m_account->LectureBytes(std::move(bytes), options);
    } else {
        result = m_account->LectureBytes(QByteArray(), options);
        result.message = document::unreadableFileMessage(reason);
    }
    bytes = QByteArray();

    if (!result.accepted) {
        myFile.clear();
        setTitle(routines::SansTitre());
        refreshBalanceFields();
        Erreurs::ErreurStr(result.message, this);
        return false;
    }

    if (result.damaged) {
        // What could be read is shown, apart from its file: no save or
        // autosave can write this reading over the document.
        myFile.clear();
        setTitle(routines::SansTitre());
        bmodif = true;
    } else {
        myFile = path;
        m_stampedFile = path;
        m_fileStamp = stamp;
        m_fileHash = hash;
        setTitle(QFileInfo(path).fileName());
    }
    if (result.hasWindowFrame && result.windowFrame.isValid()) {
        const QRect f = result.windowFrame;
        setGeometry(f.left(), f.top(), std::max(f.width(), kBuiltWidth),
                    std::max(f.height(), kBuiltHeight) + menuBarHeight());
    }
    if (!result.columnWidths.isEmpty())
        setColumnWidths(result.columnWidths);
    refreshBalanceFields();

    show();
    raise();
    activateWindow();

    // Position of the list.
    if (m_account->count() >= 2) {
        m_list->doItemsLayout();   // scroll ranges for the rows just read
        const qint64 p = result.listPosition;
        const int rowHeight = std::max(1, m_list->verticalHeader()->defaultSectionSize());
        const double shown = std::trunc(double(m_list->viewport()->height()) / rowHeight);
        if (p <= 0) {
            m_list->scrollToTop();
        } else if (double(p) >= shown / 2) {
            // The chosen row near the middle of the list.
            m_list->verticalScrollBar()->setValue(int(std::min<qint64>(
                qint64(double(p) - shown / 2), m_list->verticalScrollBar()->maximum())));
        } else {
            m_list->scrollTo(m_account->index(int(p - 1), 0));
        }
    }

    if (result.damaged) {
        // The recovered account is said first; its due months wait for the
        // user's own posting.
        Erreurs::ErreurStr(Document::efDocumentRecovered(), this);
        return true;
    }
    // Two or more months of automatic operations due: ask first, without
    // waiting for the answer.
    if (result.askForDueMonths)
        ShowEcritOpAutosDial();
    return true;
}

// ---------------------------------------------------------------------------
// Sorting

int Fenetre1::columnSortDirection(int column) const
{
    return column >= 0 && column < kVisibleLedgerColumns ? m_sortDirection[column] : 0;
}

void Fenetre1::setColumnSortDirection(int column, int direction)
{
    if (column >= 0 && column < kVisibleLedgerColumns)
        m_sortDirection[column] = direction > 0 ? 1 : (direction < 0 ? -1 : 0);
}

bool Fenetre1::ListOperation_HeaderPressed(int column)
{
    if (column < 0 || column >= kVisibleLedgerColumns)
        return false;
    bool ascending = m_sortDirection[column] == 1;
    if (column == kDate) {
        const int dir = ascending ? 1 : -1;
        m_sortDirection[1] = dir;
        m_sortDirection[0] = dir;
        m_sortDirection[4] = dir;
    } else if (m_sortDirection[column] == 0) {
        m_sortDirection[column] = 1;
        ascending = true;
    }
    // The data side: the sort state, the sort itself, the running balance
    // after a sort by date, the modified flag. One command: without the
    // memory for it, std::bad_alloc with the rows as they were.
    m_account->headerPressed(column, ascending);
    m_sortColumn = column;
    // Sorted: without the memory to show it, the rows stay sorted.
    try {
        updateSortIndicator();
        if (column == kDate)
            refreshBalanceFields();
        updateMenuEnabling();
    } catch (const std::bad_alloc &) {
    }
    return true;
}

bool Fenetre1::ListOperation_RowComparison(int row1, int row2, int column, int &result) const
{
    const int r = m_account->compareRows(row1, row2, column);
    if (r == 0)
        return false;
    result = r;
    return true;
}

void Fenetre1::updateSortIndicator()
{
    QHeaderView *header = m_list->horizontalHeader();
    if (m_sortColumn < 0 || m_sortColumn > 7) {
        header->setSortIndicatorShown(false);
        return;
    }
    header->setSortIndicatorShown(true);
    header->setSortIndicator(m_sortColumn, m_sortDirection[m_sortColumn] == -1 ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder);
}

// ---------------------------------------------------------------------------
// Painting

QColor Fenetre1::cellBackground(int row, int column) const
{
    return m_account->cellBackground(row, column);
}

bool Fenetre1::ListOperation_PaintCellBackground(QPainter &g, const QRect &cell, int row, int column)
{
    if (row < 0 || row >= m_account->count())
        return false;
    LedgerDelegate::paintBackground(g, cell, m_account->index(row, column));
    return false;
}

bool Fenetre1::ListOperation_PaintCellText(QPainter &g, int row, int column, int, int)
{
    if (row < 0 || row >= m_account->count())
        return false;
    const QColor colour = m_account->data(m_account->index(row, column), Qt::ForegroundRole).value<QColor>();
    if (colour.isValid())
        g.setPen(colour);
    return false;
}

// ---------------------------------------------------------------------------
// Selection, double-click, context menu

void Fenetre1::ListOperation_SelectionChanged()
{
    m_selectionChangePending = false;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        m_buttonModif->setEnabled(false);
        m_buttonSup->setEnabled(false);
        m_buttonPointage->setEnabled(false);
        m_buttonPointage->setText(mFenetre1::bPointage());
    } else {
        m_buttonModif->setEnabled(true);
        m_buttonSup->setEnabled(true);
        m_buttonPointage->setEnabled(true);
        m_buttonPointage->setText(isPointed(m_account->cell(rows.first(), kMark)) ? mFenetre1::bDePointage()
                                                                               : mFenetre1::bPointage());
    }
    m_boutonPrint->setText(rows.size() > 1 ? mFenetre1::bPrintSelection() : mFenetre1::bPrint());
    updateMenuEnabling();
}

// Runs the selection's handler once, after the current batch of row changes.
void Fenetre1::scheduleSelectionChanged()
{
    if (m_selectionChangePending)
        return;
    m_selectionChangePending = true;
    QMetaObject::invokeMethod(this, [this] {
        if (m_selectionChangePending)
            ListOperation_SelectionChanged();
    }, Qt::QueuedConnection);
}

void Fenetre1::ListOperation_DoublePressed()
{
    // The row under the double click alone, as the Pointing button would.
    QList<int> rows;
    try {
        if (const int r = firstSelectedRow(); r >= 0)
            rows.append(r);
    } catch (const std::bad_alloc &) {
        Erreurs::refusedForMemory(this);
        return;
    }
    pointRows(rows);
}

bool Fenetre1::ListOperation_ConstructContextualMenu(QMenu *base, int, int)
{
    base->addAction(mFenetre1::bPointage());
    listwindow::addRowCommands(base);
    return true;
}

bool Fenetre1::ListOperation_ContextualMenuItemSelected(const QString &itemText)
{
    if (itemText.compare(mFenetre1::bPointage(), Qt::CaseInsensitive) == 0) {
        if (firstSelectedRow() >= 0)
            PointageOperations();
        return false;
    }
    switch (listwindow::rowCommandOf(itemText)) {
    case listwindow::RowCommand::Modify:
        // With no row to modify, the entry window opens on a new operation,
        // as the Add button opens it.
        if (firstSelectedRow() >= 0)
            ButtonModif_Pressed();
        else
            Boutonsaisie_Pressed();
        break;
    case listwindow::RowCommand::Delete:
        if (firstSelectedRow() >= 0)
            SupOperations();
        break;
    case listwindow::RowCommand::Copy:
        // The clipboard commands are the ledger's Copy and Paste menu items.
        runMenuHandler(QStringLiteral("EditCopyM"));
        break;
    case listwindow::RowCommand::Paste:
        runMenuHandler(QStringLiteral("EditPaste"));
        break;
    case listwindow::RowCommand::None:
        break;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Command buttons

QWidget *Fenetre1::showEntryWindow()
{
    if (!myWsaisie)
        shell::openWindow(shell::WindowKind::Entry, this);
    if (!myWsaisie)
        return nullptr;
    // In front and active, so that what the user types next goes to it.
    listwindow::bringToFront(myWsaisie);
    return myWsaisie;
}

void Fenetre1::Boutonsaisie_Pressed()
{
    Erreurs::JoueSon(soundSlot(1));
    if (showEntryWindow())
        emit entryFormRequested(-1);
}

void Fenetre1::ButtonModif_Pressed()
{
    showEntryWindow();
    ModifOperation();
}

void Fenetre1::ButtonSup_Pressed() { SupOperations(); }

void Fenetre1::ButtonPointage_Pressed() { PointageOperations(); }

// ---------------------------------------------------------------------------
// Window events

void Fenetre1::Event_Opening()
{
    // Debit, credit and balance line up on their decimal separators.
    using namespace document;
    for (int column : {int(kDebit), int(kCredit), int(kBalance)})
        m_delegate->setDecimalColumn(column, LedgerDelegate::kAmountOffset);
    // Keep the window's top below the desktop's top panel.
    const QRect area = seams::mainScreenArea();
    if (y() < area.top() + 23)
        move(x(), area.top() + 23);
}

void Fenetre1::Event_Activated()
{
    const QDate today = seams::today();
    m_delegate->setGridLines(routines::gLignesHori, routines::gLignesVerti);
    NumLigneAjourdhui = m_account->CalIndexDebut(QString::number(today.day()),
                                                 QString::number(today.month()),
                                                 QString::number(today.year()))
                        - 1;
    m_list->viewport()->update();
}

void Fenetre1::Event_Deactivated() {}

void Fenetre1::Event_Minimized()
{
    if (myWsaisie)
        myWsaisie->hide();
}

void Fenetre1::Event_Maximized()
{
    setColumnWidths(QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%"));
}

bool Fenetre1::Event_KeyDown(const QString &)
{
    if (bModifSoldeInit) {
        CalcSolde();
        CalcSoldeBanque();
        bModifSoldeInit = false;
    }
    return false;
}

bool Fenetre1::Event_CancelClosing(bool)
{
    emit closeRequested();
    // 1. The entry window closes first, whatever comes next.
    if (myWsaisie)
        myWsaisie->close();
    // The annual operations window serving this ledger writes its list and
    // frame back first, so that the save below covers them.
    if (myWautoAnnee)
        QMetaObject::invokeMethod(myWautoAnnee.data(), "writeBackBeforeClosing", Q_ARG(QWidget *, this));
    // An initial balance still open in its field is settled before anything
    // is decided, as Save does: its value is then part of the account that
    // is saved or asked about (the field's focus-out would come too late).
    // The window stays when it could not be committed (no memory for it:
    // the field keeps what was typed), or when it was refused for the range
    // and given back its value before, so that the message is seen.
    const bool fieldOpen = m_soldeInitDeverrouille;
    const QString typed = fieldOpen ? m_fieldSoldeInit->text() : QString();
    if (!settleSoldeInit())
        return true;
    if (fieldOpen && m_fieldSoldeInit->text() != typed)
        return true;
    // 2. A document with a file under automatic saving is saved silently.
    // Never over a file another program changed: the question below asks.
    autoSave(false);
    // 3. Nothing to ask about.
    if (!account().isModified())
        return false;
    // 4-5. Ask.
    const QString answer = SaveChanges::Ask(this);
    if (answer == QLatin1String("NoSave"))
        return false;
    if (answer == QLatin1String("Cancel"))
        return true;
    if (answer == QLatin1String("Save")) {
        // The window closes only when the account was written: a cancelled
        // Save As or a failed write keeps it open with its changes.
        const bool saved = myFile.isEmpty() ? EnregistreSous() : Enregistre(false);
        return !saved;
    }
    return false;
}

void Fenetre1::Event_Closing()
{
    m_timer1->stop();
    if (myWsaisie)
        myWsaisie->close();
    if (myWautoMois)
        myWautoMois->close();
    if (myWautoAnnee)
        myWautoAnnee->close();
    shell::closeWindow(shell::WindowKind::Budget);
}

void Fenetre1::Timer1_Action() { autoSave(true, true); }

void Fenetre1::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClosing(false)) {
        event->ignore();
        return;
    }
    Event_Closing();
    event->accept();
}

void Fenetre1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            // Bringing the list into date order for today's mark is a
            // command: without the memory for it the list stays as it is,
            // and the window comes to the front all the same.
            try {
                Event_Activated();
                updateMenuEnabling();
            } catch (const std::bad_alloc &) {
            }
        } else {
            Event_Deactivated();
        }
    } else if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        if ((windowState() & Qt::WindowMinimized) && !(change->oldState() & Qt::WindowMinimized))
            Event_Minimized();
        if ((windowState() & Qt::WindowMaximized) && !(change->oldState() & Qt::WindowMaximized))
            Event_Maximized();
    }
}

void Fenetre1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    refreshBalanceFields();
    applyColumnWidths();
}

bool Fenetre1::eventFilter(QObject *watched, QEvent *event)
{
    // The initial balance field's commands refuse what they have no memory
    // for themselves; whatever else of them runs short is refused here,
    // never passed on to the event loop.
    try {
        switch (event->type()) {
        case QEvent::Resize:
            if (m_list && watched == m_list->viewport())
                applyColumnWidths();
            break;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            Event_KeyDown(key->text());
            if (watched == m_fieldSoldeInit) {
                QString text = key->text();
                if (key->key() == Qt::Key_Return)
                    text = QString(QChar(13));
                else if (key->key() == Qt::Key_Enter)
                    text = QString(QChar(3));
                if (FieldSoldeInit_KeyDown(text))
                    return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched == m_fieldSoldeInit) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                const QPoint p = mouse->position().toPoint();
                if (FieldSoldeInit_MouseDown(p.x(), p.y()))
                    return true;
            }
            break;
        case QEvent::FocusOut:
            // A menu that opens, or another window that comes to the front (the
            // entry window, a message, another program), takes the keys only for
            // a while: the field is not left, and gets them back as it was.
            if (watched == m_fieldSoldeInit) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                    FieldSoldeInit_FocusLost();
            }
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc &) {
        Erreurs::refusedForMemory(this);
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Menu

void Fenetre1::AddMenuHandlers()
{
    registerMenuHandler(QStringLiteral("FileSave"), [this] { return _FileSave_Action(); });
    registerMenuHandler(QStringLiteral("CalculSoldeBanque"), [this] { return _CalculSoldeBanque_Action(); });
    registerMenuHandler(QStringLiteral("FileSaveAs"), [this] { return _FileSaveAs_Action(); });
    registerMenuHandler(QStringLiteral("CalculSoldes"), [this] { return _CalculSoldes_Action(); });
    registerMenuHandler(QStringLiteral("FileFermer"), [this] { return _FileFermer_Action(); });
    registerMenuHandler(QStringLiteral("EditClear"), [this] { return _EditClear_Action(); });
    registerMenuHandler(QStringLiteral("OpAutoMois"), [this] { return _OpAutoMois_Action(); });
    registerMenuHandler(QStringLiteral("OpAutoAnnee"), [this] { return _OpAutoAnnee_Action(); });
    registerMenuHandler(QStringLiteral("CalculStatistiques"), [this] { return _CalculStatistiques_Action(); });
    registerMenuHandler(QStringLiteral("CalculBudget"), [this] { return _CalculBudget_Action(); });
    registerMenuHandler(QStringLiteral("FileImport"), [this] { return _FileImport_Action(); });
    registerMenuHandler(QStringLiteral("FileExporter"), [this] { return _FileExporter_Action(); });
    registerMenuHandler(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
    registerMenuHandler(QStringLiteral("FilePrintSelect"), [this] { return _FilePrintSelect_Action(); });
    registerMenuHandler(QStringLiteral("FilePrintSetup"), [this] { return _FilePrintSetup_Action(); });
    registerMenuHandler(QStringLiteral("EditCopyM"), [this] { return _EditCopyM_Action(); });
    registerMenuHandler(QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
}

// The shared windows a ledger opens are installed by the application; until
// one is, its item stays disabled (see windowItemAvailable).
bool Fenetre1::_OpAutoMois_Action()
{
    return shell::openWindow(shell::WindowKind::MonthlyAuto, this);
}

bool Fenetre1::_OpAutoAnnee_Action()
{
    return shell::openWindow(shell::WindowKind::AnnualAuto, this);
}

bool Fenetre1::_CalculStatistiques_Action()
{
    if (m_account->count() > 0) {
        if (TriListOperation < 0)
            TriParDateDown();
        else
            TriParDateUp();
    }
    return shell::openWindow(shell::WindowKind::Statistics, this);
}

bool Fenetre1::_CalculBudget_Action()
{
    return shell::openWindow(shell::WindowKind::Budget, this);
}

bool Fenetre1::windowItemAvailable(const QString &itemName)
{
    static const QHash<QString, shell::WindowKind> kinds = {
        {QStringLiteral("opautomois"), shell::WindowKind::MonthlyAuto},
        {QStringLiteral("opautoannee"), shell::WindowKind::AnnualAuto},
        {QStringLiteral("calculstatistiques"), shell::WindowKind::Statistics},
        {QStringLiteral("calculbudget"), shell::WindowKind::Budget},
    };
    auto it = kinds.constFind(itemName.toLower());
    return it == kinds.constEnd() || shell::hasWindowOpener(*it);
}

#define QF_FENETRE1_DEFINE_ITEM(name) \
    QAction *Fenetre1::name() const { return MenuBar1::instance()->item(QStringLiteral(#name)); }
QF_FENETRE1_MENU_ITEMS(QF_FENETRE1_DEFINE_ITEM)
#undef QF_FENETRE1_DEFINE_ITEM

// Enables the ledger's items. An item is enabled only while this ledger has a
// handler registered for it, so a command that is not wired yet never shows
// as available.
void Fenetre1::Event_MenuBarSelected()
{
    MenuBar1 *bar = MenuBar1::instance();
    auto enable = [this, bar](const char *name, bool on = true) {
        const QString itemName = QString::fromLatin1(name);
        if (QAction *item = bar->item(itemName))
            item->setEnabled(on && hasMenuHandler(itemName) && windowItemAvailable(itemName));
    };
    for (const char *name : {"FileImport", "FileExporter", "FileSave", "FilePrint", "FilePrintSetup",
                             "FileSaveAs", "CalculSoldeBanque", "CalculSoldes", "OpAutoMois",
                             "OpAutoAnnee"})
        enable(name);

    const QList<int> rows = selectedRows();
    if (!rows.isEmpty()) {
        enable("EditCopyM");
        // The clipboard's content is fetched only when Paste can be enabled
        // at all (fetching it may cost a round trip to its owner).
        if (hasMenuHandler(QStringLiteral("EditPaste")) && !shell::clipboardText().isEmpty())
            enable("EditPaste");
    }
    enable("EditClear");
    if (m_account->count() > 1)
        enable("CalculStatistiques");
    if (rows.size() > 1) {
        enable("FilePrintSelect");
        if (QAction *item = FileExporter())
            item->setText(mMenu::mExporterSelect());
    } else {
        if (QAction *item = FilePrintSelect())
            item->setEnabled(false);
        if (QAction *item = FileExporter())
            item->setText(mMenu::mExporter());
    }
}

void Fenetre1::updateMenuEnabling() { listwindow::refreshMenuEnabling(); }

int Fenetre1::menuBarHeight() const { return listwindow::menuBarHeight(this); }

// The content area's frame on the screen (what the document stores).
QRect Fenetre1::contentFrame() const
{
    return QRect(geometry().topLeft(), m_central ? m_central->size() : size());
}

bool Fenetre1::_FileSave_Action()
{
    Enregistre(false);
    return false;
}

bool Fenetre1::_FileSaveAs_Action()
{
    EnregistreSous();
    return false;
}

bool Fenetre1::_FileFermer_Action()
{
    close();
    return false;
}

bool Fenetre1::_CalculSoldes_Action()
{
    CalcSolde();
    return false;
}

bool Fenetre1::_CalculSoldeBanque_Action()
{
    CalcSoldeBanque();
    return false;
}

bool Fenetre1::_EditClear_Action()
{
    if (firstSelectedRow() >= 0)
        SupOperations();
    return false;
}
