/*
 * A single Preferences window edits a working copy of the settings: Event_Opening fills five pages
 * of absolutely placed controls from prefs::PrefsCopy::fromSettings and the colour globals, the
 * edit buttons change only the lists and controls, and OK gathers them with workingCopy and
 * commits them. Colours and the cheque flag are written to routines at once by the picker and the
 * cheque buttons, so Cancel keeps them. The pages are not real tab contents: every control is a
 * child of the window, and showPage hides all but the current page's controls. g_live holds the
 * one open window and is cleared on close and destruction.
 */
#include "prefs/preferences.h"
#include "shell/textlook.h"

#include "foundations/erreurs.h"
#include "foundations/filetypes.h"
#include "foundations/mdialogs.h"
#include "foundations/mfenetre1.h"
#include "foundations/msaisie.h"
#include "foundations/mspoken.h"
#include "foundations/pictures.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "prefs/core/prefscopy.h"
#include "shell/controlnames.h"
#include "shell/dialogs.h"
#include "shell/windowrole.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The one open window; QPointer reads as null once that window is deleted, and instance() then
// builds a new one.
QPointer<Preferences> g_live;

// The fixed window size that every absolute position passed to place() assumes.
constexpr int kWindowWidth = 690;
constexpr int kWindowHeight = 545;
// The least distance from the decimal separator to the cell's right edge; paint moves the
// separator further left when the decimals are wider.
constexpr int kAmountOffset = 20;   // decimal point this far left of the cell's right edge

// Amount columns: the decimal separators line up kAmountOffset pixels left of
// the cell's right edge.
class DecimalDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The standard item is drawn with its text cleared, so selection and background come from
        // the style, then the amount is drawn on top at its own position.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        // Blank cells, such as the " " of a zero amount, get only the style's background.
        if (text.trimmed().isEmpty())
            return;
        const QString sep = routines::DecimalSeparator();
        // lastIndexOf takes the last separator as the decimal one; with no separator the whole
        // text counts as the left part, so it ends kAmountOffset pixels before the right edge.
        const qsizetype dot = sep.isEmpty() ? -1 : text.lastIndexOf(sep);
        const QString whole = dot < 0 ? text : text.left(dot);
        const QFontMetrics fm(opt.font);
        // The decimals always fit inside the cell.
        const int offset = std::max(kAmountOffset, fm.horizontalAdvance(text.mid(whole.size())) + 3);
        // Example: right edge 77, offset 21 and a whole part 30 pixels wide start the text at x =
        // 77 - 21 - 30 = 26.
        const int x = opt.rect.right() - offset - fm.horizontalAdvance(whole);
        painter->save();
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(opt.font);
        // Clipping keeps a long whole part from spilling into the column to the left.
        painter->setClipRect(opt.rect);
        painter->drawText(QRect(x, opt.rect.top(), opt.rect.right() - x + 1, opt.rect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
};

// A flat single-level list with fixed, unclickable headers and no sorting, so the row order the
// user drags into is the order workingCopy reads back.
QTreeWidget *makeList(QWidget *parent, const QStringList &headers)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows can be dragged to another place, never into one another.
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDropIndicatorShown(true);
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    // Only the invisible root accepts drops and makeRow gives rows no ItemIsDropEnabled, so a
    // dragged row lands between rows at the top level.
    list->invisibleRootItem()->setFlags(list->invisibleRootItem()->flags() | Qt::ItemIsDropEnabled);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setSortingEnabled(false);
    QHeaderView *header = list->header();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    return list;
}

QTreeWidgetItem *makeRow(const QStringList &cells)
{
    auto *item = new QTreeWidgetItem(cells);
    // No ItemIsEditable: cell texts change only through the edit row and its buttons.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren);
    return item;
}

void appendRows(QTreeWidget *list, const QList<QStringList> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &cells : rows)
        items << makeRow(cells);
    // All rows are inserted in one call.
    list->addTopLevelItems(items);
}

QStringList columnTexts(const QTreeWidget *list, int column = 0)
{
    QStringList out;
    const int n = list->topLevelItemCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// The selected rows, lowest first.
QList<int> selectedRows(const QTreeWidget *list)
{
    QList<int> rows;
    const QList<QTreeWidgetItem *> items = list->selectedItems();
    rows.reserve(items.size());
    for (QTreeWidgetItem *item : items)
        rows << list->indexOfTopLevelItem(item);
    // selectedItems follows the order of selection, not of the list; sorting makes rows.first()
    // the topmost selected row, the one the single-row actions act on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString textOfSelectedRow(const QComboBox *popup)
{
    // With no row chosen (index -1) the cell text is empty, whatever the popup displays.
    return popup->currentIndex() < 0 ? QString() : popup->currentText();
}

} // namespace

// ---- ColorRect ---------------------------------------------------------------------

ColorRect::ColorRect(QWidget *parent) : QAbstractButton(parent)
{
    // paintEvent covers every pixel, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // A click reports on the press itself; the keyboard and a screen
    // reader's press action come through clicked().
    connect(this, &QAbstractButton::clicked, this, [this] { emit mouseDown(width() / 2, height() / 2); });
}

void ColorRect::setFill(const QColor &colour)
{
    m_fill = colour;
    update();
}

void ColorRect::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_fill);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // Shrunk by one pixel on the right and bottom so the 1-pixel outline lies inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        // The focus ring: the highlight inside the border, with a white line
        // inside it, seen on a light fill as on a dark one.
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(rect().adjusted(2, 2, -2, -2));
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void ColorRect::mousePressEvent(QMouseEvent *event)
{
    // A mouse press reports mouseDown here; neither mouse handler passes the event on to
    // QAbstractButton, so a mouse click never emits clicked() and the picker opens once per click,
    // while the keyboard path through clicked() reports the centre as its point.
    if (event->button() == Qt::LeftButton)
        emit mouseDown(event->position().toPoint().x(), event->position().toPoint().y());
    event->accept();
}

void ColorRect::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void ColorRect::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter act like Space, but an auto-repeated key is ignored, so holding it opens
    // the picker once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);   // Space
}

// ---- Preferences: life ------------------------------------------------------------------

Preferences *Preferences::instance()
{
    // g_live is set before AddMenuHandlers and Event_Opening, so existing() already returns the
    // window while it is being filled.
    if (!g_live) {
        auto *w = new Preferences;
        g_live = w;
        w->AddMenuHandlers();
        w->Event_Opening();
    }
    return g_live;
}

// Never creates a window; null when none is open.
Preferences *Preferences::existing() { return g_live; }

QColorDialog *Preferences::ColorPicker1() const { return m_colorPicker; }

Preferences::Preferences() : QWidget(nullptr)
{
    shell::exposeAsFrame(this);
    // Closing deletes the window; closeEvent or the destructor clears g_live.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    // CreateControls runs after Layout, so the fixed size and the layout font are in place when
    // the controls are made.
    CreateControls();
}

Preferences::~Preferences()
{
    // closeEvent has usually cleared g_live already; the check leaves a newer window's pointer
    // untouched.
    if (g_live == this)
        g_live = nullptr;
}

void Preferences::Layout()
{
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(mDialogs::efPreferences());
    setAccessibleName(windowTitle());
    // An ordinary window with a title and a minimise button, no close button,
    // not resizable.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(kWindowWidth, kWindowHeight);
    // The controls are laid out for a 12-unit system font: 12 pixels here,
    // whatever the screen's resolution, so every caption fits its place.
    setFont(shell::layoutFont(font(), 12));
}

void Preferences::place(QWidget *w, int page, int left, int top, int width, int height)
{
    // Positions are given in window coordinates, and for a control inside another widget that
    // widget's offset is subtracted. Example: the group box sits at (44, 315), so a radio button
    // placed at (375, 340) gets geometry (331, 25) in the box.
    QPoint origin(0, 0);
    if (w->parentWidget() && w->parentWidget() != this)
        origin = w->parentWidget()->mapTo(this, QPoint(0, 0));
    w->setGeometry(left - origin.x(), top - origin.y(), width, height);
    // Only direct children on pages 1 to 5 are recorded for showPage; radio buttons follow their
    // group box, and page 0 controls (OK, Cancel, the panel) are never hidden.
    if (page >= 1 && w->parentWidget() == this)
        m_pages[size_t(page)] << w;
}

void Preferences::showPage(int page)
{
    // Page p belongs to tab p - 1; every recorded control of another page is hidden.
    for (int p = 1; p <= 5; ++p) {
        for (QWidget *w : std::as_const(m_pages[size_t(p)]))
            w->setVisible(p == page);
    }
}

void Preferences::CreateControls()
{
    auto button = [this](const char *name, const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // No auto-default: Return in an edit field is routed by returnPresses below instead of
        // going to whichever button last had focus.
        b->setAutoDefault(false);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        b->setAccessibleName(caption);
        return b;
    };
    auto field = [this](const char *name, const QString &accessible) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setAccessibleName(accessible);
        return e;
    };
    auto label = [this](const char *name, const QString &text, QWidget *parent = nullptr) {
        auto *l = new QLabel(text, parent ? parent : this);
        l->setObjectName(QLatin1String(name));
        l->setAccessibleName(text);
        return l;
    };
    auto check = [this](const char *name, const QString &caption, const QString &tip) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        c->setToolTip(tip);
        c->setAccessibleName(caption);
        return c;
    };
    auto rect = [this](const char *name) {
        auto *r = new ColorRect(this);
        r->setObjectName(QLatin1String(name));
        r->setToolTip(mDialogs::HelpSelectCouleur());
        return r;
    };
    auto popup = [this](const QString &name, const QString &accessible) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        c->setAccessibleName(accessible);
        return c;
    };

    m_buttonOK = button("ButtonOK", routines::bOK(), QString());
    place(m_buttonOK, 0, 578, 509, 71, 34);
    connect(m_buttonOK, &QPushButton::clicked, this, &Preferences::ButtonOK_Pressed);

    m_tabPanel = new QTabWidget(this);
    m_tabPanel->setObjectName(QStringLiteral("TabPanel1"));
    m_tabPanel->setAccessibleName(mDialogs::efPreferences());
    // The tab pages stay empty widgets: every control is a child of the window and shown or hidden
    // by showPage.
    for (const QString &caption : {mDialogs::efNatures(), mDialogs::efCategories(), mDialogs::efLibelles(),
                                   mDialogs::efDivers(), mDialogs::efSonorisation()})
        m_tabPanel->addTab(new QWidget, caption);
    place(m_tabPanel, 0, 8, 10, 674, 495);

    // Page 2: Category
    m_listCategories = makeList(this, {mDialogs::efCategories()});
    m_listCategories->setObjectName(QStringLiteral("ListCategories"));
    m_listCategories->setAccessibleName(mDialogs::efCategories());
    place(m_listCategories, 2, 174, 43, 342, 373);
    connect(m_listCategories, &QTreeWidget::itemSelectionChanged, this, &Preferences::ListCategories_SelectionChanged);

    m_editCategories = field("EditCategories", Spoken::efEditCategory());
    place(m_editCategories, 2, 174, 425, 342, 34);
    connect(m_editCategories, &QLineEdit::textChanged, this, &Preferences::EditCategories_TextChanged);

    m_butCatNew = button("ButCatNew", mDialogs::bCreer(), mDialogs::HelpBCreerCat());
    place(m_butCatNew, 2, 130, 465, 77, 34);
    connect(m_butCatNew, &QPushButton::clicked, this, &Preferences::ButCatNew_Pressed);
    m_butCatModif = button("ButCatModif", mDialogs::bValidationModif(), mDialogs::helpBvalidation());
    m_butCatModif->setDefault(true);
    place(m_butCatModif, 2, 318, 465, 125, 34);
    connect(m_butCatModif, &QPushButton::clicked, this, &Preferences::ButCatModif_Pressed);
    m_butCatDel = button("ButCatDel", mFenetre1::bSupprimer(), mDialogs::helpbsupprimerPrefs());
    place(m_butCatDel, 2, 221, 465, 85, 34);
    connect(m_butCatDel, &QPushButton::clicked, this, &Preferences::ButCatDel_Pressed);

    // Page 1: Type (its list comes later)
    m_editTypes = field("EditTypes", Spoken::efEditType());
    place(m_editTypes, 1, 160, 425, 164, 34);
    connect(m_editTypes, &QLineEdit::textChanged, this, &Preferences::EditTypes_TextChanged);
    m_butTypeNew = button("ButTypeNew", mDialogs::bCreer(), mDialogs::helpBcreerNature());
    place(m_butTypeNew, 1, 130, 465, 72, 34);
    connect(m_butTypeNew, &QPushButton::clicked, this, &Preferences::ButTypeNew_Pressed);
    m_butTypeModif = button("ButTypeModif", mDialogs::bValidationModif(), mDialogs::helpBvalidation());
    m_butTypeModif->setDefault(true);
    place(m_butTypeModif, 1, 319, 465, 123, 34);
    connect(m_butTypeModif, &QPushButton::clicked, this, &Preferences::ButTypeModif_Pressed);
    m_butTypeDel = button("ButTypeDel", mFenetre1::bSupprimer(), mDialogs::helpbsupprimerPrefs());
    place(m_butTypeDel, 1, 216, 465, 85, 34);
    connect(m_butTypeDel, &QPushButton::clicked, this, &Preferences::ButTypeDel_Pressed);

    // Page 3: Description
    m_editLibelles = field("EditLibelles", Spoken::efEditDescription());
    place(m_editLibelles, 3, 23, 425, 235, 34);
    connect(m_editLibelles, &QLineEdit::textChanged, this, &Preferences::EditLibelles_TextChanged);

    // The headings text is split on TAB and cut to five columns, one for each TemplateRow field in
    // the order workingCopy reads them.
    const QStringList headings = mDialogs::efEnteteLibellesPrefs().split(QLatin1Char('\t')).mid(0, 5);
    m_listLibelles = makeList(this, headings);
    m_listLibelles->setObjectName(QStringLiteral("ListLibelles"));
    m_listLibelles->setAccessibleName(mDialogs::efLibelles());
    m_listLibelles->header()->setStretchLastSection(false);
    // The five widths total 626 pixels inside the 643-pixel list, which also holds the
    // always-shown vertical scroll bar.
    const int widths[5] = {240, 115, 115, 78, 78};
    for (int c = 0; c < 5; ++c)
        m_listLibelles->setColumnWidth(c, widths[c]);
    place(m_listLibelles, 3, 22, 43, 643, 373);
    connect(m_listLibelles, &QTreeWidget::itemSelectionChanged, this, &Preferences::ListLibelles_SelectionChanged);

    m_butLibNew = button("ButLibNew", mDialogs::bCreer(), mDialogs::helpBcreerLibelle());
    place(m_butLibNew, 3, 281, 465, 70, 34);
    connect(m_butLibNew, &QPushButton::clicked, this, &Preferences::ButLibNew_Pressed);
    m_butLibModif = button("ButLibModif", mDialogs::bValidationModif(), mDialogs::helpBvalidation());
    m_butLibModif->setDefault(true);
    place(m_butLibModif, 3, 465, 465, 131, 34);
    connect(m_butLibModif, &QPushButton::clicked, this, &Preferences::ButLibModif_Pressed);
    m_butLibDel = button("ButLibDel", mFenetre1::bSupprimer(), mDialogs::helpbsupprimerPrefs());
    place(m_butLibDel, 3, 364, 465, 85, 34);
    connect(m_butLibDel, &QPushButton::clicked, this, &Preferences::ButLibDel_Pressed);

    m_menuCategories = popup(QStringLiteral("MenuCategories"), mDialogs::efCategories());
    place(m_menuCategories, 3, 265, 425, 110, 34);
    m_menuTypes = popup(QStringLiteral("MenuTypes"), mDialogs::efNatures());
    place(m_menuTypes, 3, 380, 425, 110, 34);
    // No label stands beside these two lists: unseen ones carry their names.
    shell::nameWithoutLabel(m_menuCategories, mDialogs::efCategories());
    shell::nameWithoutLabel(m_menuTypes, mDialogs::efNatures());

    // Page 4: Miscellaneous
    QLabel *staticText2 = label("StaticText2", mDialogs::efCouleurLignesDebits());
    place(staticText2, 4, 329, 50, 183, 34);
    m_rectCredit = rect("RectCredit");
    place(m_rectCredit, 4, 251, 47, 41, 40);
    connect(m_rectCredit, &ColorRect::mouseDown, this, &Preferences::RectCredit_MouseDown);
    m_rectDebit = rect("RectDebit");
    place(m_rectDebit, 4, 527, 48, 41, 40);
    connect(m_rectDebit, &ColorRect::mouseDown, this, &Preferences::RectDebit_MouseDown);

    m_editDebit = field("EditDebit", mSaisie::efDebit());
    place(m_editDebit, 3, 493, 425, 75, 34);
    // The event filter reports focus entering the amount fields; see eventFilter.
    m_editDebit->installEventFilter(this);
    m_editCredit = field("EditCredit", mSaisie::efCredit());
    place(m_editCredit, 3, 572, 425, 75, 34);
    m_editCredit->installEventFilter(this);

    m_cbSaisieDateJour = check("CbSaisieDateJour", mDialogs::cbProposeDateJour(), mDialogs::helpProposerDateJour());
    place(m_cbSaisieDateJour, 4, 43, 420, 573, 34);
    m_cbSaveAuto = check("cbSaveAuto", mDialogs::cbSauvegardeAuto(), mDialogs::helpSauvegardeAuto());
    place(m_cbSaveAuto, 4, 44, 455, 625, 34);
    m_cbLignesVerti = check("CbLignesVerti", mDialogs::CbLignesVertiNom(), mDialogs::helpLignesVerticales());
    place(m_cbLignesVerti, 4, 44, 245, 492, 34);
    m_cbLignesHori = check("CbLignesHori", mDialogs::CbLignesHoriNom(), mDialogs::helpLignesHorizontales());
    place(m_cbLignesHori, 4, 44, 210, 479, 34);
    m_rectPaires = rect("RectPaires");
    place(m_rectPaires, 4, 251, 132, 41, 40);
    connect(m_rectPaires, &ColorRect::mouseDown, this, &Preferences::RectPaires_MouseDown);
    QLabel *staticText3 = label("StaticText3", mDialogs::efCouleurLignesPaires());
    place(staticText3, 4, 53, 134, 183, 34);

    // Page 5: Sounding
    const QStringList sounds = prefs::soundChoices();
    auto son = [&](int index) {
        auto *c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Son(%1)").arg(index));
        c->setProperty("controlIndex", index);
        c->addItems(sounds);
        c->setCurrentIndex(0);
        // Each popup's index is captured, so Son_SelectionChanged knows which slot changed.
        connect(c, &QComboBox::currentIndexChanged, this, [this, index] { Son_SelectionChanged(index); });
        m_son[size_t(index)] = c;
        return c;
    };
    const QString soundLabels[6] = {mDialogs::efValidSaisie(), mDialogs::efOpenSaisie(), mDialogs::efModifOpe(),
                                    mDialogs::efSupOpe(), mSaisie::efPointage(), mDialogs::efAlerte()};
    QLabel *soundCaptions[6];
    place(soundCaptions[0] = label("StaticText4", soundLabels[0]), 5, 36, 60, 203, 34);
    place(son(0), 5, 296, 60, 287, 34);
    place(son(1), 5, 296, 95, 287, 34);
    place(soundCaptions[1] = label("StaticText5", soundLabels[1]), 5, 36, 95, 211, 34);
    place(son(2), 5, 297, 130, 287, 34);
    place(soundCaptions[2] = label("StaticText6", soundLabels[2]), 5, 37, 130, 211, 34);
    place(soundCaptions[3] = label("StaticText7", soundLabels[3]), 5, 36, 165, 211, 34);
    place(son(3), 5, 296, 165, 287, 34);
    place(soundCaptions[4] = label("StaticText8", soundLabels[4]), 5, 36, 200, 211, 34);
    place(son(4), 5, 296, 200, 287, 34);
    place(soundCaptions[5] = label("StaticText9", soundLabels[5]), 5, 36, 235, 211, 34);
    place(son(5), 5, 296, 235, 288, 34);
    // Each sound list is linked to its label: on Linux a reader names a list
    // by that link, the list's own name being its current value ("---").
    for (int i = 0; i < 6; ++i)
        shell::nameByLabel(m_son[size_t(i)], soundCaptions[i]);
    place(label("StaticText10", mDialogs::efMusiqueIntroNom()), 5, 36, 275, 248, 34);
    m_efMusiqueIntro = field("efMusiqueIntro", mDialogs::efMusiqueIntroNom());
    // Read-only: only PushButton1_Pressed sets or clears the music path.
    m_efMusiqueIntro->setReadOnly(true);
    m_efMusiqueIntro->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(m_efMusiqueIntro, 5, 296, 275, 288, 34);
    m_pushButton1 = button("PushButton1", mDialogs::bChoisir(), QString());
    place(m_pushButton1, 5, 595, 275, 69, 34);
    connect(m_pushButton1, &QPushButton::clicked, this, &Preferences::PushButton1_Pressed);

    // Page 4: the list position, in one exclusive group
    m_groupBox1 = new QGroupBox(mDialogs::gbPositionListe(), this);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_groupBox1->setAccessibleName(mDialogs::gbPositionListe());
    place(m_groupBox1, 4, 44, 315, 573, 100);
    m_positionGroup = new QButtonGroup(this);
    m_positionGroup->setExclusive(true);
    auto radio = [this](const char *name, const QString &caption, const QString &tip) {
        auto *r = new QRadioButton(caption, m_groupBox1);
        r->setObjectName(QLatin1String(name));
        r->setToolTip(tip);
        r->setAccessibleName(caption);
        m_positionGroup->addButton(r);
        return r;
    };
    m_rbFinListe = radio("rbFinListe", mDialogs::rbFinListeNom(), mDialogs::HelpFinListe());
    place(m_rbFinListe, 4, 375, 340, 193, 34);
    m_rbNonPointee = radio("rbNonPointee", mDialogs::rbNonPointeeNom(), mDialogs::HelpNonPointee());
    place(m_rbNonPointee, 4, 57, 375, 268, 34);
    m_rbDebutListe = radio("rbDebutListe", mDialogs::rbDebutListeNom(), mDialogs::HelpDebutListe());
    place(m_rbDebutListe, 4, 57, 340, 210, 34);
    m_rbDateJour = radio("rbDateJour", mDialogs::rbDateJourNom(), mDialogs::HelpDateJour());
    // This radio button keeps the application font instead of the window's layout font.
    m_rbDateJour->setFont(QApplication::font());
    place(m_rbDateJour, 4, 375, 375, 185, 34);

    place(label("StaticText11", mDialogs::efCouleurLignesPointees()), 4, 329, 134, 183, 34);
    m_rectPointees = rect("RectPointees");
    place(m_rectPointees, 4, 527, 132, 41, 40);
    connect(m_rectPointees, &ColorRect::mouseDown, this, &Preferences::RectPointees_MouseDown);
    place(label("StaticText1", mDialogs::efCouleurLignesCredits()), 4, 53, 50, 194, 34);

    // Page 1: the type list and the cheque button
    m_listTypes = makeList(this, {mDialogs::efNatures()});
    m_listTypes->setObjectName(QStringLiteral("ListTypes"));
    m_listTypes->setAccessibleName(mDialogs::efNatures());
    place(m_listTypes, 1, 160, 43, 164, 373);
    connect(m_listTypes, &QTreeWidget::itemSelectionChanged, this, &Preferences::ListTypes_SelectionChanged);
    m_butAjoutCheque = button("ButAjoutCheque", mDialogs::bAjoutNatureCheque(), mDialogs::helpBAjoutChequeNature());
    place(m_butAjoutCheque, 1, 336, 259, 298, 34);
    connect(m_butAjoutCheque, &QPushButton::clicked, this, &Preferences::ButAjoutCheque_Pressed);

    // Page 4: the balance colours, the print and today-mark options
    m_rectSoldeNegatif = rect("RectSoldeNegatif");
    place(m_rectSoldeNegatif, 4, 251, 90, 41, 40);
    connect(m_rectSoldeNegatif, &ColorRect::mouseDown, this, &Preferences::RectSoldeNegatif_MouseDown);
    place(label("Label1", mDialogs::efCouleurSoldeNegatif()), 4, 53, 92, 194, 34);
    place(label("Label2", mDialogs::efCouleurSoldePositif()), 4, 329, 92, 194, 34);
    m_rectSoldePositif = rect("RectSoldePositif");
    place(m_rectSoldePositif, 4, 527, 90, 41, 40);
    connect(m_rectSoldePositif, &ColorRect::mouseDown, this, &Preferences::RectSoldePositif_MouseDown);
    m_cbNoPrintColor = check("CbNoPrintColor", mDialogs::CbPrintColor(), mDialogs::helpNoPrintColorLines());
    place(m_cbNoPrintColor, 4, 44, 175, 468, 34);
    m_cbRepereDateJour = check("CbRepereDateJour", mDialogs::CbRepDateJour(), mDialogs::helpCbRepereDateJour());
    place(m_cbRepereDateJour, 4, 44, 280, 516, 34);
    m_canvas1 = label("Canvas1", QString());
    // A sample of the mark, named apart from the option's box beside it.
    m_canvas1->setAccessibleName(Spoken::efTodayMarkSample());
    m_canvas1->setPixmap(Images::RepereDate());
    m_canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The sample takes neither focus nor mouse clicks, so clicks pass through to whatever lies
    // beneath it.
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    m_canvas1->setAttribute(Qt::WA_TransparentForMouseEvents);
    place(m_canvas1, 4, 487, 269, 130, 39);

    // Each colour swatch is named by the label beside it.
    const std::pair<ColorRect *, const char *> swatchLabels[] = {
        {m_rectCredit, "StaticText1"},  {m_rectDebit, "StaticText2"},       {m_rectPaires, "StaticText3"},
        {m_rectPointees, "StaticText11"}, {m_rectSoldeNegatif, "Label1"}, {m_rectSoldePositif, "Label2"}};
    // The captions are direct children of the window, so a direct-children search finds them by
    // object name; a caption not found leaves its swatch unnamed.
    for (const auto &[swatch, caption] : swatchLabels)
        if (auto *l = findChild<QLabel *>(QLatin1String(caption), Qt::FindDirectChildrenOnly))
            shell::nameByLabel(swatch, l);
    if (auto *l = findChild<QLabel *>(QStringLiteral("StaticText10"), Qt::FindDirectChildrenOnly))
        shell::nameByLabel(m_efMusiqueIntro, l);

    m_buttonAnnuler = button("ButtonAnnuler", mDialogs::bAnnuler(), QString());
    place(m_buttonAnnuler, 0, 399, 509, 100, 34);
    connect(m_buttonAnnuler, &QPushButton::clicked, this, &Preferences::ButtonAnnuler_Pressed);
    // The cancel button answers the Escape key.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape clicks Cancel through the button, so the same slot runs as for a mouse click.
    connect(escape, &QShortcut::activated, m_buttonAnnuler, &QPushButton::click);

    // The colour picker: a colour dialog of this window, with opacity, shown
    // beside the window by a click on a rectangle.
    m_colorPicker = new QColorDialog(this);
    m_colorPicker->setObjectName(QStringLiteral("ColorPicker1"));
    // Not the platform dialog, so the resize, move and title set in openColorPicker act on a Qt
    // widget; non-modal, so this window stays usable while the picker is open.
    m_colorPicker->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    m_colorPicker->setModal(false);
    m_colorPicker->setWindowModality(Qt::NonModal);
    // colorSelected fires when the user accepts a colour in the dialog.
    connect(m_colorPicker, &QColorDialog::colorSelected, this, &Preferences::ColorPicker1_ColorSelected);

    // Return presses the page's "Validate modif." while it is enabled.
    auto returnPresses = [](QLineEdit *edit, QPushButton *target) {
        connect(edit, &QLineEdit::returnPressed, target, [target] {
            // A disabled Validate button ignores Return, so Return changes no row while Modify is
            // off.
            if (target->isEnabled())
                target->click();
        });
    };
    returnPresses(m_editTypes, m_butTypeModif);
    returnPresses(m_editCategories, m_butCatModif);
    for (QLineEdit *e : {m_editLibelles, m_editDebit, m_editCredit})
        returnPresses(e, m_butLibModif);

    // Columns 3 and 4 hold the debit and credit amounts.
    m_listLibelles->setItemDelegateForColumn(3, new DecimalDelegate(m_listLibelles));
    m_listLibelles->setItemDelegateForColumn(4, new DecimalDelegate(m_listLibelles));

    // Controls on page 0 and the page panel: the pages' controls stand above the panel.
    m_tabPanel->lower();
    // The panel opens on its first tab, which is page 1.
    showPage(1);
    connect(m_tabPanel, &QTabWidget::currentChanged, this, [this](int index) {
        // showPage runs before TabPanel1_PanelChanged, so the popups are rebuilt with the new page
        // already shown.
        showPage(index + 1);
        TabPanel1_PanelChanged();
    });
}

void Preferences::AddMenuHandlers()
{
    registerMenuHandler(QStringLiteral("FileFermer"), [this] { return _FileFermer_Action(); });
}

// ---- opening, tab change, OK, Cancel, closing ---------------------------------------------------

void Preferences::loadSounds()
{
    // The flag is saved and restored rather than cleared, so a caller that set it keeps it; while
    // it is set, index changes play no sound.
    const bool was = pInitialisation;
    pInitialisation = true;
    for (int j = 0; j < 6; ++j)
        m_son[size_t(j)]->setCurrentIndex(prefs::soundChoiceRow(routines::gSonorisation.value(j)));
    m_efMusiqueIntro->setText(routines::gSonorisation.value(6));
    pInitialisation = was;
}

void Preferences::rebuildPopups(bool keepChoice)
{
    // On opening the blank row is empty; later rebuilds use " " as the blank row.
    const QString blank = keepChoice ? QStringLiteral(" ") : QString();
    auto rebuild = [&](QComboBox *popup, QTreeWidget *list, void (Preferences::*select)(const QString &)) {
        // before and chosen record the popup's choice before clear() discards it. Example: with
        // "Food" chosen at popup row 3 and then deleted from the category list, SelCategorie finds
        // no match and picks the blank row.
        const int before = popup->currentIndex();
        const QString chosen = popup->currentText();
        popup->clear();
        popup->addItem(blank);
        // The popups are rebuilt from the lists as they stand, so names created, renamed or
        // deleted on the other pages show at once.
        popup->addItems(columnTexts(list));
        // Nothing is chosen unless the old choice is restored below.
        popup->setCurrentIndex(-1);
        // A name chosen in the edit row stays chosen (the blank row when the
        // name is gone from its list).
        if (keepChoice && before == 0)
            popup->setCurrentIndex(0);
        else if (keepChoice && before > 0)
            (this->*select)(chosen);
    };
    rebuild(m_menuCategories, m_listCategories, &Preferences::SelCategorie);
    rebuild(m_menuTypes, m_listTypes, &Preferences::SelType);
}

void Preferences::Event_Opening()
{
    // Lists and options come from the settings through PrefsCopy; the colours and the cheque flag
    // are read straight from routines below.
    const prefs::PrefsCopy copy = prefs::PrefsCopy::fromSettings();

    QList<QStringList> rows;
    rows.reserve(copy.categories.size());
    for (const QString &name : copy.categories)
        rows << QStringList{name};
    appendRows(m_listCategories, rows);
    rows.clear();
    for (const QString &name : copy.types)
        rows << QStringList{name};
    appendRows(m_listTypes, rows);
    rows.clear();
    for (const prefs::TemplateRow &t : copy.templates)
        rows << QStringList{t.description, t.category, t.type, t.debit, t.credit};
    appendRows(m_listLibelles, rows);

    // The cheque button is usable only while cheque numbering is off.
    m_butAjoutCheque->setEnabled(routines::gPrefCheque == 0);
    // Every edit button starts disabled; selections and typing enable them.
    for (QPushButton *b : {m_butTypeNew, m_butTypeModif, m_butTypeDel, m_butLibNew, m_butLibModif, m_butLibDel,
                           m_butCatNew, m_butCatModif, m_butCatDel})
        b->setEnabled(false);

    m_rectCredit->setFill(routines::gColorCredit);
    m_rectDebit->setFill(routines::gColorDebit);

    switch (copy.position) {
    case prefs::ListPosition::Start: m_rbDebutListe->setChecked(true); break;
    case prefs::ListPosition::FirstUnpointed: m_rbNonPointee->setChecked(true); break;
    case prefs::ListPosition::Today: m_rbDateJour->setChecked(true); break;
    case prefs::ListPosition::End: m_rbFinListe->setChecked(true); break;
    }

    m_cbSaisieDateJour->setChecked(copy.saisieDateJour);
    m_cbRepereDateJour->setChecked(copy.repereDateJour);
    m_cbSaveAuto->setChecked(copy.sauvegardeAuto);

    // Empty blank row and nothing chosen in either popup.
    rebuildPopups(false);

    m_cbLignesHori->setChecked(copy.lignesHori);
    m_cbLignesVerti->setChecked(copy.lignesVerti);
    m_cbNoPrintColor->setChecked(copy.noPrintColor);

    m_rectPaires->setFill(routines::gColorPaires);
    m_rectPointees->setFill(routines::gColorPointees);
    m_rectSoldeNegatif->setFill(routines::gColorSoldeNegatif);
    m_rectSoldePositif->setFill(routines::gColorSoldePositif);

    // The sound popups and the music field show the current slots from the
    // start, so OK never replaces a sound the user did not change.
    loadSounds();

    const QRect area = seams::mainScreenArea();
    int top = int(routines::gPrefsTop);
    // Example: a stored top of 0 on an area whose top is 0 moves the window down to 23; a left
    // below 1 becomes 1.
    if (top < area.top() + 23)
        top = area.top() + 23;
    int left = int(routines::gPrefsLeft);
    if (left < 1)
        left = 1;
    move(left, top);
}

void Preferences::TabPanel1_PanelChanged()
{
    // Rebuilding the popups and reloading the sounds change popup indexes; the flag keeps those
    // changes from playing sounds.
    pInitialisation = true;
    rebuildPopups(true);
    // The sound popups and the music field are set back to the stored slots at each tab change.
    loadSounds();
    pInitialisation = false;
}

prefs::PrefsCopy Preferences::workingCopy() const
{
    prefs::PrefsCopy c;
    // Every value is read back from the controls, lists in their current row order.
    c.types = columnTexts(m_listTypes);
    c.categories = columnTexts(m_listCategories);
    const int n = m_listLibelles->topLevelItemCount();
    c.templates.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem *item = m_listLibelles->topLevelItem(i);
        // Cell texts are taken as shown: the amounts stay in the display form until
        // templateRecordFromRow converts them on commit.
        c.templates << prefs::TemplateRow{item->text(0), item->text(1), item->text(2), item->text(3), item->text(4)};
    }
    // The radio buttons are read in turn; with none checked the position reads as the end of the
    // list.
    if (m_rbDebutListe->isChecked())
        c.position = prefs::ListPosition::Start;
    else if (m_rbNonPointee->isChecked())
        c.position = prefs::ListPosition::FirstUnpointed;
    else if (m_rbDateJour->isChecked())
        c.position = prefs::ListPosition::Today;
    else
        c.position = prefs::ListPosition::End;
    c.saisieDateJour = m_cbSaisieDateJour->isChecked();
    c.sauvegardeAuto = m_cbSaveAuto->isChecked();
    c.lignesHori = m_cbLignesHori->isChecked();
    c.lignesVerti = m_cbLignesVerti->isChecked();
    c.noPrintColor = m_cbNoPrintColor->isChecked();
    c.repereDateJour = m_cbRepereDateJour->isChecked();
    // A popup left on row 0 gives the slot the text "---".
    for (int j = 0; j < 6; ++j)
        c.sounds[size_t(j)] = m_son[size_t(j)]->currentText();
    c.sounds[6] = m_efMusiqueIntro->text();
    return c;
}

void Preferences::ButtonOK_Pressed()
{
    // Committed before the sound plays, so slot 0 plays the newly chosen sound.
    workingCopy().commit();
    Erreurs::JoueSon(routines::gSonorisation.value(0));
    closeColorPicker();
    close();
    // Open ledgers paint again with the new settings.
    repaintLedgers();
}

void Preferences::ButtonAnnuler_Pressed()
{
    closeColorPicker();
    // Cancel discards the working copy, but colours and the cheque flag already written to the
    // settings stay.
    close();
}

bool Preferences::_FileFermer_Action()
{
    close();
    return false;
}

void Preferences::Event_Closing()
{
    // The window's position and size are kept in the settings; Event_Opening reads the position
    // back.
    routines::gPrefsTop = y();
    routines::gPrefsLeft = x();
    routines::gPrefsWidth = width();
    routines::gPrefsHeight = height();
}

void Preferences::closeEvent(QCloseEvent *event)
{
    // m_closing makes the geometry save and cleanup run once even if the close arrives again.
    if (!m_closing) {
        m_closing = true;
        Event_Closing();
        // The colour picker belongs to this window and goes with it.
        closeColorPicker();
        if (g_live == this)
            g_live = nullptr;
    }
    // Always accepted: nothing here can refuse the close.
    event->accept();
}

void Preferences::closeColorPicker()
{
    // Hidden, not deleted: the picker is a child of this window and is deleted with it.
    if (m_colorPicker && m_colorPicker->isVisible())
        m_colorPicker->hide();
}

void Preferences::repaintLedgers()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        // Only visible ledger windows are repainted; update() schedules a repaint of each one's
        // list viewport.
        if (auto *ledger = qobject_cast<Fenetre1 *>(w); ledger && ledger->isVisible())
            ledger->ListOperation()->viewport()->update();
    }
}

bool Preferences::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_editDebit)
            EditDebit_FocusReceived();
        else if (watched == m_editCredit)
            EditCredit_FocusReceived();
    }
    // The event is never consumed, so the field still takes focus normally.
    return QWidget::eventFilter(watched, event);
}

// ---- types and categories ----------------------------------------------------------------------------

namespace {

// The selection and typing rules, one editor (types or categories).
void listSelectionRule(QTreeWidget *list, QLineEdit *edit, QPushButton *create, QPushButton *modify,
                       QPushButton *del)
{
    const QList<int> rows = selectedRows(list);
    if (rows.size() == 1) {
        // setText emits textChanged when the text changes, which runs the page's TextChanged slot
        // and enables Create for a non-empty name.
        edit->setText(list->topLevelItem(rows.first())->text(0));
        modify->setEnabled(true);
    } else {
        edit->clear();
        modify->setEnabled(false);
        create->setEnabled(false);
    }
    // With no row Delete is off; with one or more it is on and acts on the topmost selected row
    // only.
    if (rows.isEmpty()) {
        del->setEnabled(false);
        create->setEnabled(false);
    } else {
        del->setEnabled(true);
    }
}

void rebuildList(QTreeWidget *list, const QStringList &names)
{
    // clear() deletes the old rows, so no row is selected afterwards.
    list->clear();
    QList<QStringList> rows;
    rows.reserve(names.size());
    for (const QString &name : names)
        rows << QStringList{name};
    appendRows(list, rows);
}

} // namespace

void Preferences::ListTypes_SelectionChanged()
{
    listSelectionRule(m_listTypes, m_editTypes, m_butTypeNew, m_butTypeModif, m_butTypeDel);
}

void Preferences::EditTypes_TextChanged()
{
    m_butTypeNew->setEnabled(!m_editTypes->text().isEmpty());
}

void Preferences::ButTypeNew_Pressed()
{
    // A name is required; an existing name can be added again, as no duplicate check is made.
    if (m_editTypes->text().isEmpty())
        return;
    // The new row goes at the end of the list.
    m_listTypes->addTopLevelItem(makeRow({prefs::oneLineText(m_editTypes->text())}));
    m_editTypes->clear();
}

void Preferences::ButTypeModif_Pressed()
{
    const QList<int> rows = selectedRows(m_listTypes);
    if (rows.isEmpty())
        return;
    QTreeWidgetItem *item = m_listTypes->topLevelItem(rows.first());
    // Only the topmost selected row is renamed, and the cheque type's row is refused with an
    // error.
    if (!prefs::typeRowCanBeRenamed(item->text(0))) {
        Erreurs::ErreurStr(Erreurs::erreur14(), this);
        return;
    }
    item->setText(0, prefs::oneLineText(m_editTypes->text()));
    m_editTypes->clear();
    // Clearing a selection in the template list runs ListLibelles_SelectionChanged, which empties
    // the template edit row.
    m_listLibelles->clearSelection();
}

void Preferences::ButTypeDel_Pressed()
{
    const QList<int> rows = selectedRows(m_listTypes);
    if (rows.isEmpty())
        return;
    // deleteTypeRow works on the texts; the list is then rebuilt from the rows it keeps, a refused
    // row included.
    const prefs::TypeDeletion outcome = prefs::deleteTypeRow(columnTexts(m_listTypes), rows.first());
    if (outcome.chequeRemoved) {
        // Cheque numbering is switched off in the settings at once, not on OK, and the cheque
        // button becomes usable again.
        routines::gPrefCheque = 0;
        m_butAjoutCheque->setEnabled(true);
    }
    if (outcome.refused)
        Erreurs::ErreurStr(Erreurs::erreur13(), this);
    rebuildList(m_listTypes, outcome.remaining);
    // The rebuilt list has no selection, so this turns Modify, Delete and Create off and empties
    // the edit row.
    ListTypes_SelectionChanged();
    m_editTypes->clear();
}

void Preferences::ButAjoutCheque_Pressed()
{
    // A second press while numbering is on adds nothing.
    if (routines::gPrefCheque != 0)
        return;
    // Written to the settings at once; the cheque type is appended to the list under its fixed
    // name.
    routines::gPrefCheque = 1;
    m_listTypes->addTopLevelItem(makeRow({routines::nature00()}));
    m_butAjoutCheque->setEnabled(false);
}

void Preferences::ListCategories_SelectionChanged()
{
    listSelectionRule(m_listCategories, m_editCategories, m_butCatNew, m_butCatModif, m_butCatDel);
}

void Preferences::EditCategories_TextChanged()
{
    m_butCatNew->setEnabled(!m_editCategories->text().isEmpty());
}

void Preferences::ButCatNew_Pressed()
{
    if (m_editCategories->text().isEmpty())
        return;
    // As with types, a category name may be added twice.
    m_listCategories->addTopLevelItem(makeRow({prefs::oneLineText(m_editCategories->text())}));
    m_editCategories->clear();
}

void Preferences::ButCatModif_Pressed()
{
    const QList<int> rows = selectedRows(m_listCategories);
    if (rows.isEmpty())
        return;
    // Categories have no protected name: the topmost selected row is renamed whatever it holds.
    m_listCategories->topLevelItem(rows.first())->setText(0, prefs::oneLineText(m_editCategories->text()));
    m_editCategories->clear();
    m_listLibelles->clearSelection();
}

void Preferences::ButCatDel_Pressed()
{
    const QList<int> rows = selectedRows(m_listCategories);
    if (rows.isEmpty())
        return;
    QStringList names = columnTexts(m_listCategories);
    // Only the topmost selected category is removed, whatever else is selected.
    names.removeAt(rows.first());
    rebuildList(m_listCategories, names);
    ListCategories_SelectionChanged();
    m_editCategories->clear();
}

// ---- description templates --------------------------------------------------------------------------

void Preferences::SelType(const QString &text)
{
    for (int i = 0; i < m_listTypes->topLevelItemCount(); ++i) {
        // Compared ignoring case; popup row i + 1 shows list row i behind the blank row 0.
        // Example: a type at list row 2 is popup row 3.
        if (m_listTypes->topLevelItem(i)->text(0).compare(text, Qt::CaseInsensitive) == 0) {
            if (i + 1 < m_menuTypes->count()) {
                m_menuTypes->setCurrentIndex(i + 1);
                return;
            }
            // A match the popup does not hold, when the list has grown since the popup was last
            // rebuilt, falls back to the blank row.
            break;
        }
    }
    // No match selects the blank row, or nothing in an empty popup.
    m_menuTypes->setCurrentIndex(m_menuTypes->count() > 0 ? 0 : -1);
}

void Preferences::SelCategorie(const QString &text)
{
    // Same rule as SelType, on the category list and popup.
    for (int i = 0; i < m_listCategories->topLevelItemCount(); ++i) {
        if (m_listCategories->topLevelItem(i)->text(0).compare(text, Qt::CaseInsensitive) == 0) {
            if (i + 1 < m_menuCategories->count()) {
                m_menuCategories->setCurrentIndex(i + 1);
                return;
            }
            break;
        }
    }
    m_menuCategories->setCurrentIndex(m_menuCategories->count() > 0 ? 0 : -1);
}

void Preferences::ListLibelles_SelectionChanged()
{
    const QList<int> rows = selectedRows(m_listLibelles);
    // Anything other than one selected row empties the edit row and leaves Modify and Create off.
    if (rows.size() != 1) {
        m_editLibelles->clear();
        m_menuCategories->setCurrentIndex(m_menuCategories->count() > 0 ? 0 : -1);
        m_menuTypes->setCurrentIndex(m_menuTypes->count() > 0 ? 0 : -1);
        m_editDebit->clear();
        m_editCredit->clear();
        m_butLibModif->setEnabled(false);
        m_butLibNew->setEnabled(false);
    } else {
        const QTreeWidgetItem *item = m_listLibelles->topLevelItem(rows.first());
        m_editLibelles->setText(item->text(0));
        // Column 2 is the type and column 1 the category; each popup falls back to its blank row
        // when the name is no longer in its list.
        SelType(item->text(2));
        SelCategorie(item->text(1));
        m_editDebit->setText(item->text(3));
        m_editCredit->setText(item->text(4));
        m_butLibModif->setEnabled(true);
    }
    // Delete stays on for any selection and removes the topmost selected row.
    if (rows.isEmpty()) {
        m_butLibDel->setEnabled(false);
        m_butLibNew->setEnabled(false);
    } else {
        m_butLibDel->setEnabled(true);
    }
}

void Preferences::EditLibelles_TextChanged()
{
    m_butLibNew->setEnabled(!m_editLibelles->text().isEmpty());
}

// Entering either amount field enables Create even with an empty description; ButLibNew then does
// nothing until a description is typed.
void Preferences::EditDebit_FocusReceived() { m_butLibNew->setEnabled(true); }

void Preferences::EditCredit_FocusReceived() { m_butLibNew->setEnabled(true); }

namespace {

// The amount rule for one amount: each amount that fails its check beeps.
QString amountCell(const QString &typed, bool throughDisplayForm)
{
    bool beep = false;
    const QString cell = prefs::templateAmountCell(typed, throughDisplayForm, &beep);
    if (beep)
        seams::soundSink().beep();
    return cell;
}

void emptyEditRow(QLineEdit *description, QComboBox *categories, QComboBox *types, QLineEdit *debit,
                  QLineEdit *credit)
{
    description->clear();
    // Index -1 chooses no row, so textOfSelectedRow gives an empty category and type until the
    // user picks one.
    categories->setCurrentIndex(-1);
    types->setCurrentIndex(-1);
    debit->clear();
    credit->clear();
}

} // namespace

void Preferences::ButLibNew_Pressed()
{
    if (m_editLibelles->text().isEmpty())
        return;
    // Only Create's debit goes through the display form first; its credit, and both amounts in
    // Modify, are cleaned as typed.
    const QString debit = amountCell(m_editDebit->text(), true);
    const QString credit = amountCell(m_editCredit->text(), false);
    // The category and type come from the popups' chosen rows; an unchosen popup or the blank row
    // gives an empty or blank cell.
    m_listLibelles->addTopLevelItem(makeRow({prefs::oneLineText(m_editLibelles->text()),
                                             prefs::oneLineText(textOfSelectedRow(m_menuCategories)),
                                             prefs::oneLineText(textOfSelectedRow(m_menuTypes)), debit, credit}));
    emptyEditRow(m_editLibelles, m_menuCategories, m_menuTypes, m_editDebit, m_editCredit);
}

void Preferences::ButLibModif_Pressed()
{
    const QList<int> rows = selectedRows(m_listLibelles);
    // A template keeps a description: with the description emptied, nothing changes.
    if (rows.size() != 1 || m_editLibelles->text().isEmpty())
        return;
    QTreeWidgetItem *item = m_listLibelles->topLevelItem(rows.first());
    const QString debit = amountCell(m_editDebit->text(), false);
    const QString credit = amountCell(m_editCredit->text(), false);
    item->setText(0, prefs::oneLineText(m_editLibelles->text()));
    item->setText(1, prefs::oneLineText(textOfSelectedRow(m_menuCategories)));
    item->setText(2, prefs::oneLineText(textOfSelectedRow(m_menuTypes)));
    item->setText(3, debit);
    item->setText(4, credit);
    emptyEditRow(m_editLibelles, m_menuCategories, m_menuTypes, m_editDebit, m_editCredit);
    // The selection is cleared and the rule re-run so the buttons match an empty selection.
    m_listLibelles->clearSelection();
    ListLibelles_SelectionChanged();
}

void Preferences::ButLibDel_Pressed()
{
    const QList<int> rows = selectedRows(m_listLibelles);
    if (rows.isEmpty())
        return;
    // takeTopLevelItem only detaches the row; delete frees it.
    delete m_listLibelles->takeTopLevelItem(rows.first());
    m_listLibelles->clearSelection();
    ListLibelles_SelectionChanged();
    emptyEditRow(m_editLibelles, m_menuCategories, m_menuTypes, m_editDebit, m_editCredit);
}

// ---- colours ------------------------------------------------------------------------------------

namespace {

// One colour setting: the object name of its rectangle, the routines global it writes and the
// function giving the picker's title.
struct ColourSlot {
    const char *rect;
    QColor *setting;
    QString (*title)(const QString &);
};

const std::array<ColourSlot, 6> &colourSlots()
{
    // Built once on first use; its six rows match the six rectangles made in CreateControls.
    static const std::array<ColourSlot, 6> table{{
        {"RectCredit", &routines::gColorCredit, &mDialogs::ChoisirCouleurCredit},
        {"RectDebit", &routines::gColorDebit, &mDialogs::ChoisirCouleurDebit},
        {"RectPaires", &routines::gColorPaires, &mDialogs::ChoisirCouleurPaires},
        {"RectPointees", &routines::gColorPointees, &mDialogs::ChoisirCouleurPointees},
        {"RectSoldeNegatif", &routines::gColorSoldeNegatif, &mDialogs::ChoisirCouleurSoldeNegatif},
        {"RectSoldePositif", &routines::gColorSoldePositif, &mDialogs::ChoisirCouleurSoldePositif},
    }};
    return table;
}

} // namespace

bool Preferences::openColorPicker(const QString &rectName)
{
    // Remembered so ColorPicker1_ColorSelected knows which setting the chosen colour belongs to.
    TypeOfColor = rectName;
    for (const ColourSlot &slot : colourSlots()) {
        // A name outside the table leaves the picker's colour and title as they were.
        if (rectName == QLatin1String(slot.rect)) {
            m_colorPicker->setCurrentColor(*slot.setting);
            m_colorPicker->setWindowTitle(slot.title(QString()));
            break;
        }
    }
    // 230 x 415 asked for; the picker keeps at least the size its controls
    // need. It opens beyond the window's right edge, on the window's screen.
    m_colorPicker->resize(230, 415);
    // Shown first and measured afterwards, so the size used for placing is that of the shown
    // frame.
    m_colorPicker->show();
    m_colorPicker->raise();
    const QRect window(x(), y(), width(), height());
    // The screen area is taken at the centre of this window, so the picker opens on the screen the
    // window is on.
    const QRect place = prefs::colourPickerFrame(window, m_colorPicker->frameGeometry().size(),
                                                 seams::screenAreaAt(frameGeometry().center()));
    m_colorPicker->move(place.topLeft());
    return false;
}

bool Preferences::RectCredit_MouseDown(int, int) { return openColorPicker(QStringLiteral("RectCredit")); }
bool Preferences::RectDebit_MouseDown(int, int) { return openColorPicker(QStringLiteral("RectDebit")); }
bool Preferences::RectPaires_MouseDown(int, int) { return openColorPicker(QStringLiteral("RectPaires")); }
bool Preferences::RectPointees_MouseDown(int, int) { return openColorPicker(QStringLiteral("RectPointees")); }
bool Preferences::RectSoldeNegatif_MouseDown(int, int) { return openColorPicker(QStringLiteral("RectSoldeNegatif")); }
bool Preferences::RectSoldePositif_MouseDown(int, int) { return openColorPicker(QStringLiteral("RectSoldePositif")); }

void Preferences::ColorPicker1_ColorSelected(const QColor &colour)
{
    for (const ColourSlot &slot : colourSlots()) {
        // Matched ignoring case against the rectangle remembered by openColorPicker; the setting
        // is written at once, not on OK, so Cancel keeps it.
        if (TypeOfColor.compare(QLatin1String(slot.rect), Qt::CaseInsensitive) == 0) {
            *slot.setting = colour;
            if (auto *r = findChild<ColorRect *>(QLatin1String(slot.rect)))
                r->setFill(colour);
            // The colour is in force at once: open ledgers paint with it.
            repaintLedgers();
            return;
        }
    }
    // Reached only when no rectangle name matched.
    Erreurs::ErreurStr(Erreurs::Erreur17(), this);
}

// ---- sounds ----------------------------------------------------------------------------------------

void Preferences::Son_SelectionChanged(int index)
{
    // Loading the popups plays nothing; only the user's choices do.
    if (pInitialisation)
        return;
    // The chosen name is played, "---" included.
    Erreurs::JoueSon(m_son[size_t(index)]->currentText());
}

void Preferences::PushButton1_Pressed()
{
    const QString path = shell::askOpenFile(nullptr, mDialogs::efTitreSelectSon(),
                                            FileTypes::Filter(QStringLiteral("audio/mp3;audio/MPG3")));
    // The field is read-only: cancelling the dialog is how the music is
    // removed.
    if (path.isEmpty()) {
        m_efMusiqueIntro->clear();
        return;
    }
    // Stored with the platform's separators.
    m_efMusiqueIntro->setText(QDir::toNativeSeparators(path));
    const QFileInfo info(m_efMusiqueIntro->text());
    // canonicalFilePath is empty for a path that does not exist, so only an existing regular file
    // is remembered as the folder and played.
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty() && QFileInfo(target).isFile()) {
        shell::rememberFolder(target);
        seams::soundSink().playMusic(target);
    }
}
