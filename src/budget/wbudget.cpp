/*
 * Runs the budget window, of which one is shared at a time: a list of category rows with a monthly
 * and a yearly amount and a final Total row, three fields to edit the selected row, and a chart of
 * the ledger's thirteen-month debits and credits for that row. Init fills the list and restores
 * the frame stored in a ledger's account, then selects the first row. Selecting a row fills the
 * fields, sums the thirteen months into debitMois and creditMois and calls DrawGraphe. "Validate
 * modif." writes the fields back to the row, recomputes the Total row and redraws. OK writes the
 * rows and frame into the account; both buttons only hide the window. A dragged splitter divides
 * the list from the fields and chart, and resizing keeps the controls locked to their edges.
 */
#include "budget/wbudget.h"
#include "shell/amountdisplay.h"
#include "shell/textlook.h"

#include "budget/core/budgetlines.h"
#include "document/account.h"
#include "foundations/mdialogs.h"
#include "foundations/mfenetre1.h"
#include "foundations/mspoken.h"
#include "foundations/msaisie.h"
#include "foundations/pictures.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "shell/windowhooks.h"
#include "shell/windowrole.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QCloseEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The property of the value axis that keeps the tick count its nice
// numbers gave, which a short chart lowers and a taller one gives back.
const char kNiceTicks[] = "quillfenNiceTicks";

// The chart's axis labels read whole at every height the splitter allows.
// The month labels stand upright only when they do not fit across (upright
// labels need a height that a chart under a low splitter does not have,
// and there they would be cut into "202…"); the value axis keeps as many
// ticks as leave each label its own height (a label given less is cut to
// "…").
void fitAxisLabels(QChart *chart, QBarCategoryAxis *months, QValueAxis *values)
{
    // Changing the label angle or the tick count can change the plot area, whose plotAreaChanged
    // connection calls this function again; the flag makes that nested call return at once.
    static bool fitting = false;
    if (fitting)
        return;
    fitting = true;
    const QStringList labels = months->categories();
    if (!labels.isEmpty()) {
        const QFontMetrics monthMetrics(months->labelsFont());
        int widest = 0;
        for (const QString &label : labels)
            widest = std::max(widest, monthMetrics.horizontalAdvance(label));
        // The plot width is shared evenly among the labels. For example, 650 pixels over 13 labels
        // gives 50 each, so labels up to 44 pixels wide lie flat (the 6-pixel margin), and wider
        // ones turn to -90.
        const int perMonth = int(chart->plotArea().width()) / int(labels.size());
        const int angle = widest + 6 <= perMonth ? 0 : -90;
        if (months->labelsAngle() != angle)
            months->setLabelsAngle(angle);
    }
    // This is the tick count applyNiceNumbers chose in DrawGraphe. An unset property reads as 0,
    // which becomes 2.
    const int nice = std::max(values->property(kNiceTicks).toInt(), 2);
    // Each label has the plot's height over the tick count, less a padding
    // of four pixels above and below.
    const qreal labelHeight = QFontMetricsF(values->labelsFont()).height() + 2 * 4 + 2;
    // For example, a plot 120 pixels high with 26-pixel labels gives room for 4. The clamp keeps
    // at least two ticks on a tiny chart and never more than the nice count on a tall one.
    const int room = int(chart->plotArea().height() / labelHeight);
    const int ticks = std::clamp(room, 2, nice);
    if (values->tickCount() != ticks)
        values->setTickCount(ticks);
    // Whole amounts on the value axis unless its steps are smaller than one.
    const double step = (values->max() - values->min()) / std::max(ticks - 1, 1);
    values->setLabelFormat(step < 1.0 ? QStringLiteral("%.2f") : QStringLiteral("%.0f"));
    fitting = false;
}

// The pointer clears itself when the window is deleted (the window is deleted on close), so
// instance() then builds a new one.
QPointer<WBudget> g_budget;

// Built size of the window's content area.
constexpr int kBuiltWidth = 766;
// placeLockedControls measures its growth from this size, so every hard-coded position below
// assumes a 766 × 716 content area.
constexpr int kBuiltHeight = 716;
// "Validate modif." stands on the row of the three fields it validates, after
// the yearly field, its right edge under the list's: clear of the fields and
// of the chart below them.
constexpr int kValidateLeft = 630;
// The built splitter top of 331 plus 14 gives the fields' built y of 345.
constexpr int kFieldsBelowSplitter = 14;
// Offset of the decimal separator of the amount columns from their right edge.
constexpr int kDecimalOffset = -20;

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrid(166, 166, 166);

// Draws the amount columns aligned on the decimal separator: the separator
// of every row stands at the same place, `offset` pixels from the column's
// right edge, less the room of two decimals.
class DecimalDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The value is negative, so the anchor moves left from the right edge by that many pixels.
    int offset = kDecimalOffset;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The category label column is drawn the ordinary way.
        if (index.column() == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The style draws background, selection and focus from a copy whose text is cleared; the
        // text is then drawn by hand in two parts.
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const QFontMetrics fm(opt.font);
        const QString dec = routines::DecimalSeparator();
        // Take a right edge at 300, an offset of -20 and a width of 18 for the separator and "00":
        // the anchor is at 262. The whole part ends at 262 and the separator with its decimals
        // starts there.
        const int anchor = opt.rect.right() + offset - fm.horizontalAdvance(dec + QStringLiteral("00"));
        // Text without a separator is drawn wholly to the left of the anchor, as if it had no
        // decimals.
        const qsizetype at = text.lastIndexOf(dec);
        const QString whole = at < 0 ? text : text.left(at);
        const QString rest = at < 0 ? QString() : text.mid(at);
        const int wholeWidth = fm.horizontalAdvance(whole);
        painter->save();
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(opt.font);
        const QRect r = opt.rect;
        // The clip keeps an amount wider than its cell from painting over the next column.
        painter->setClipRect(r);
        painter->drawText(QRect(anchor - wholeWidth, r.top(), wholeWidth, r.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, whole);
        if (!rest.isEmpty())
            painter->drawText(QRect(anchor, r.top(), fm.horizontalAdvance(rest) + 1, r.height()),
                              Qt::AlignVCenter | Qt::AlignLeft, rest);
        painter->restore();
    }
};

// The field has a white base and black text whatever the palette is, and its accessible name is
// the given text.
QLineEdit *makeField(QWidget *parent, const char *name, bool readOnly, const QString &accessible)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(readOnly);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, kWhite);
    pal.setColor(QPalette::Text, kBlack);
    field->setPalette(pal);
    field->setAccessibleName(accessible);
    return field;
}

// Builds a label in black text that speaks its own text as its accessible name.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, Qt::Alignment align)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(align);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kBlack);
    label->setPalette(pal);
    label->setAccessibleName(text);
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(caption);
    return button;
}

} // namespace

// The splitter between the list and the lower half: a 10-pixel bar drawn
// with the handle picture, dragged with the mouse.
class BudgetSplitter : public QWidget {
public:
    // The tiled handle picture covers the whole bar, so no system background is drawn first; if
    // the picture is null, nothing is painted.
    explicit BudgetSplitter(WBudget *window) : QWidget(window), m_window(window)
    {
        setObjectName(QStringLiteral("Canvas1"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_NoSystemBackground);
        setAccessibleName(Spoken::efBudgetSplitter());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QPixmap handle = Images::poignee();
        if (!handle.isNull())
            p.drawTiledPixmap(rect(), handle);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint pos = event->position().toPoint();
        // Canvas1_MouseDown always returns true. Accepting the press gives the bar the mouse, so
        // the drag's move events keep arriving here even when the pointer leaves the bar.
        if (m_window->Canvas1_MouseDown(pos.x(), pos.y()))
            event->accept();
        else
            event->ignore();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The drag moves only while the left button is held. The position is in the bar's own
        // coordinates, so y is an offset from the bar's top.
        if (event->buttons() & Qt::LeftButton) {
            const QPoint pos = event->position().toPoint();
            m_window->Canvas1_MouseDrag(pos.x(), pos.y());
        }
    }
    void enterEvent(QEnterEvent *event) override
    {
        QWidget::enterEvent(event);
        m_window->Canvas1_MouseEnter();
    }

private:
    WBudget *m_window;
};

// ---------------------------------------------------------------------------
// The shared window

WBudget *WBudget::instance()
{
    // A window is created on first use, and again after the previous one was closed (closeEvent
    // clears g_budget) or deleted.
    if (!g_budget)
        g_budget = new WBudget;
    return g_budget;
}

// This can return null and never creates a window; the closer in installBudgetWindow relies on
// that.
WBudget *WBudget::existing() { return g_budget; }

WBudget::WBudget() : QWidget(nullptr)
{
    // Layout fixes the size and m_handledSize before CreateControls places the children at their
    // built positions.
    shell::exposeAsFrame(this);
    Layout();
    CreateControls();
    AddMenuHandlers();
}

WBudget::~WBudget()
{
    // closeEvent may already have cleared the pointer and a newer window may hold it, so it is
    // cleared only if it still names this window.
    if (g_budget == this)
        g_budget = nullptr;
}

void WBudget::Layout()
{
    setWindowTitle(mFenetre1::Budget());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint);
    // Closing deletes the window; OK and Cancel only hide it, so it survives for the next open.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(750, 600);
    setMaximumSize(32000, 32000);
    resize(kBuiltWidth, kBuiltHeight);
    // Recording the built size keeps the first resizeEvent at that size from calling
    // Event_Resized.
    m_handledSize = QSize(kBuiltWidth, kBuiltHeight);
}

void WBudget::CreateControls()
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListCategories"));
    m_list->setAccessibleName(mFenetre1::Budget());
    m_list->setColumnCount(3);
    // The heading text is tab-separated, one part per column.
    m_list->setHeaderLabels(mFenetre1::efentetebudget().split(QLatin1Char('\t')));
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setSortingEnabled(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setFrameShape(QFrame::StyledPanel);
    m_list->header()->setSectionsMovable(false);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setStretchLastSection(false);
    // The fixed sections take the widths applyColumnWidths gives them.
    m_list->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->setItemDelegate(new DecimalDelegate(m_list));
    // Every resize of the viewport re-shares the column widths through eventFilter.
    m_list->viewport()->installEventFilter(this);
    m_list->setGeometry(5, 0, 756, 331);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            &WBudget::ListCategories_SelectionChanged);

    // The same headings become the accessible names of the three fields; value() gives an empty
    // name for a missing part.
    const QStringList headings = mFenetre1::efentetebudget().split(QLatin1Char('\t'));
    m_efCategorie = makeField(this, "efCategorie", true, headings.value(0));
    m_efCategorie->setGeometry(31, 345, 337, 34);
    m_efMensuel = makeField(this, "efMensuel", false, headings.value(1));
    m_efMensuel->setGeometry(388, 345, 100, 34);
    m_efAnnuel = makeField(this, "efAnnuel", false, headings.value(2));
    m_efAnnuel->setGeometry(511, 345, 100, 34);

    m_butBudgetModif = makeButton(this, "ButBudgetModif", mDialogs::bValidationModif());
    shell::setLayoutFontSize(m_butBudgetModif, 12);
    m_butBudgetModif->setDefault(true);
    m_butBudgetModif->setGeometry(kValidateLeft, 345, 131, 34);
    connect(m_butBudgetModif, &QPushButton::clicked, this, &WBudget::ButBudgetModif_Pressed);
    // Return in an amount field validates the row, as the default button does.
    for (QLineEdit *field : {m_efMensuel, m_efAnnuel})
        connect(field, &QLineEdit::returnPressed, m_butBudgetModif, &QPushButton::click);

    m_pushButton1 = makeButton(this, "PushButton1", routines::bOK());
    m_pushButton1->setDefault(true);
    m_pushButton1->setGeometry(643, 675, 100, 34);
    connect(m_pushButton1, &QPushButton::clicked, this, &WBudget::PushButton1_Pressed);

    m_pushButton2 = makeButton(this, "PushButton2", mDialogs::bAnnuler());
    m_pushButton2->setAutoDefault(false);
    m_pushButton2->setGeometry(515, 675, 100, 34);
    connect(m_pushButton2, &QPushButton::clicked, this, &WBudget::PushButton2_Pressed);

    m_label1 = makeLabel(this, "Label1", mDialogs::efTotal12mois(), Qt::AlignLeft | Qt::AlignVCenter);
    m_label1->setGeometry(9, 640, 255, 34);
    m_label2 = makeLabel(this, "Label2", mSaisie::efDebit(), Qt::AlignCenter);
    m_label2->setGeometry(10, 675, 75, 34);
    m_label3 = makeLabel(this, "Label3", mSaisie::efCredit(), Qt::AlignCenter);
    m_label3->setGeometry(210, 675, 75, 34);

    m_tfDebit = makeField(this, "TFdebit", true, mSaisie::efDebit());
    m_tfDebit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tfDebit->setGeometry(90, 675, 100, 34);
    m_tfCredit = makeField(this, "TFcredit", true, mSaisie::efCredit());
    m_tfCredit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tfCredit->setGeometry(290, 675, 100, 34);
    // Long amounts keep their sign and leading digits in view.
    for (QLineEdit *amount : {m_efAnnuel, m_tfDebit, m_tfCredit})
        shell::keepAmountWhole(amount);

    m_canvas1 = new BudgetSplitter(this);
    // The bar starts directly under the list, which spans y 0 .. 331.
    m_canvas1->setGeometry(5, 331, 640, 10);

    auto *chart = new QChart;
    const QFont chartFont = shell::layoutFont(font(), 11);
    chart->setFont(chartFont);
    chart->setBackgroundBrush(kWhite);
    chart->setBackgroundRoundness(0);
    // The chart takes the height the splitter leaves it, however small.
    chart->setMinimumSize(1, 1);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(chartFont);
    chart->legend()->setLabelColor(kBlack);
    m_axisX = new QBarCategoryAxis(chart);
    m_axisY = new QValueAxis(chart);
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(m_axisX), static_cast<QAbstractAxis *>(m_axisY)}) {
        axis->setGridLineColor(kGrid);
        axis->setLabelsColor(kBlack);
        axis->setLabelsFont(chartFont);
        axis->setLinePenColor(kGrid);
    }
    // Thirteen month labels: a smaller face, turned upright when they do not
    // fit across (fitAxisLabels), so that each shows whole under its point.
    const QFont monthFont = shell::layoutFont(chartFont, 8);
    m_axisX->setLabelsFont(monthFont);
    // The month labels start upright; fitAxisLabels lays them flat once the plot width shows they
    // fit.
    m_axisX->setLabelsAngle(-90);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    m_graphique = new QChartView(chart, this);
    m_graphique->setObjectName(QStringLiteral("graphique"));
    m_graphique->setAccessibleName(Spoken::efBudgetChart());
    m_graphique->setRenderHint(QPainter::Antialiasing);
    m_graphique->setFocusPolicy(Qt::NoFocus);
    m_graphique->setGeometry(5, 420, 756, 215);
    // The axis labels are refitted whenever the plot area changes, for example after a splitter
    // drag or a window resize.
    connect(chart, &QChart::plotAreaChanged, this, [this] { fitAxisLabels(this->chart(), m_axisX, m_axisY); });

    // This first call runs before the list is shown, so it uses the fallback width.
    applyColumnWidths();
}

QWidget *WBudget::Canvas1() const { return m_canvas1; }

QChart *WBudget::chart() const { return m_graphique->chart(); }

int WBudget::splitterTop() const { return m_canvas1->y(); }

void WBudget::AddMenuHandlers()
{
    // The FileFermer menu action closes the window.
    registerMenuHandler(QStringLiteral("FileFermer"), [this] { return _FileFermer_Action(); });
}

bool WBudget::_FileFermer_Action()
{
    close();
    return false;
}

// ---------------------------------------------------------------------------
// Layout

void WBudget::placeBelowSplitter(int top)
{
    // `top` is the new y of the splitter bar. The list ends at it, the fields row sits 14 below,
    // the chart starts 75 below, and the chart ends 80 above the content bottom. For example, with
    // h = 716 and top = 331 the chart spans 406 .. 636.
    const int h = contentHeight();
    m_canvas1->setGeometry(m_canvas1->x(), top, m_canvas1->width(), 10);
    m_list->setGeometry(m_list->x(), m_list->y(), m_list->width(), top - m_list->y());
    const int chartTop = top + 75;
    // placeLockedControls later keeps this same bottom gap when the window is resized.
    m_chartBottomGap = 80;
    m_graphique->setGeometry(m_graphique->x(), chartTop, m_graphique->width(), h - chartTop - 80);
    for (QWidget *control : std::initializer_list<QWidget *>{m_efCategorie, m_efMensuel, m_efAnnuel, m_butBudgetModif})
        control->move(control->x(), top + kFieldsBelowSplitter);
}

// The controls keep their distances to the edges they are locked to; the
// chart, locked to all four, stretches both ways.
void WBudget::placeLockedControls()
{
    const int w = width();
    const int h = contentHeight();
    // dx and dy are the growth over the built size. For example, a window 866 wide gives dx = 100,
    // so the list is 856 wide and OK sits at x 743. The left-hand totals keep their x and follow
    // only the bottom edge.
    const int dx = w - kBuiltWidth;
    const int dy = h - kBuiltHeight;
    m_list->resize(756 + dx, m_list->height());
    // The chart keeps its top (set by the splitter) and stretches down to the bottom gap, never
    // below zero height.
    m_graphique->setGeometry(m_graphique->x(), m_graphique->y(), 756 + dx,
                             std::max(h - m_graphique->y() - m_chartBottomGap, 0));
    m_butBudgetModif->move(kValidateLeft + dx, m_butBudgetModif->y());
    m_pushButton1->move(643 + dx, 675 + dy);
    m_pushButton2->move(515 + dx, 675 + dy);
    m_label1->move(9, 640 + dy);
    m_label2->move(10, 675 + dy);
    m_label3->move(210, 675 + dy);
    m_tfDebit->move(90, 675 + dy);
    m_tfCredit->move(290, 675 + dy);
}

void WBudget::applyColumnWidths()
{
    // The viewport's width once the list is laid out; before that, the
    // list's inner width.
    int total = m_list->viewport()->width();
    // The viewport's width cannot be relied on until the list is shown.
    if (!m_list->isVisible() || total <= 0)
        total = m_list->width() - 2 * m_list->frameWidth();
    // Each amount column gets a fifth and the category column the rest. For example, 750 pixels
    // gives 150, 150 and 450.
    const int share = std::max(total, 0) / 5;
    m_list->setColumnWidth(1, share);
    m_list->setColumnWidth(2, share);
    m_list->setColumnWidth(0, std::max(total - 2 * share, 0));
}

bool WBudget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        applyColumnWidths();
    // Returning the base result lets the resize go on as usual.
    return QWidget::eventFilter(watched, event);
}

void WBudget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Controls are placed on every resize. Event_Resized runs only when the size really changed
    // and not while Init restores the stored frame.
    placeLockedControls();
    if (size() != m_handledSize) {
        m_handledSize = size();
        if (!m_restoring)
            Event_Resized();
    }
}

void WBudget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Moves caused by Init's setGeometry are not written back to the account.
    if (!m_restoring)
        Event_Moved();
}

void WBudget::closeEvent(QCloseEvent *event)
{
    // Event_Closing stores the frame in the account before the close is accepted.
    Event_Closing();
    event->accept();
    // The next use creates a new window, also before this one is deleted.
    if (g_budget == this)
        g_budget = nullptr;
}

// ---------------------------------------------------------------------------
// Splitter and frame

bool WBudget::Canvas1_MouseDown(int /*x*/, int y)
{
    // yy keeps the press offset inside the bar; each drag moves the bar by the pointer's offset
    // from it. For example, pressed at 4 and dragged to 24, the bar moves down 20.
    yy = y;
    return true;
}

void WBudget::Canvas1_MouseDrag(int /*x*/, int y)
{
    int top = m_canvas1->y() + y - int(yy);
    // The top is kept at least 100 and at most 300 above the content bottom. When the content is
    // under 400 high, the second check wins and the top goes below 100.
    if (top < 100)
        top = 100;
    if (top > contentHeight() - 300)
        top = contentHeight() - 300;
    placeBelowSplitter(top);
}

void WBudget::Canvas1_MouseEnter()
{
    m_canvas1->setCursor(Qt::SplitVCursor);
}

void WBudget::Event_Resized()
{
    const int h = contentHeight();
    // After a shrink, the splitter moves up so that 300 pixels stay below it.
    if (h - m_canvas1->y() < 300) {
        placeBelowSplitter(h - 300);
        update();
    }
}

void WBudget::Event_Moved()
{
    // There is nothing to store before Init has given the window a ledger.
    if (!pCompte)
        return;
    Account &a = pCompte->account();
    a.wBudgetLeft = geometry().x();
    a.wBudgetTop = geometry().y();
    // The list height is stored as the splitter top; Init hands it back to placeBelowSplitter, and
    // the two agree while the list starts at y 0.
    a.wBudgetMiddle = m_list->height();
}

void WBudget::Event_Closing()
{
    if (!pCompte)
        return;
    Account &a = pCompte->account();
    a.wBudgetLeft = geometry().x();
    a.wBudgetTop = geometry().y();
    a.wBudgetWidth = width();
    a.wBudgetHeight = height();
    a.wBudgetMiddle = m_list->height();
}

// ---------------------------------------------------------------------------
// Budget lines

int WBudget::selectedRow() const
{
    // Returns -1 unless exactly one row is selected.
    const QList<QTreeWidgetItem *> items = m_list->selectedItems();
    if (items.size() != 1)
        return -1;
    return m_list->indexOfTopLevelItem(items.first());
}

namespace {

// Copies the three cell texts of every row in list order, so the Total row comes last.
QList<budget::BudgetRow> rowsOf(const QTreeWidget *list)
{
    QList<budget::BudgetRow> rows;
    rows.reserve(list->topLevelItemCount());
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem *item = list->topLevelItem(r);
        rows.append(budget::BudgetRow{item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

} // namespace

void WBudget::Init(Fenetre1 *ledger)
{
    // A null ledger leaves the window as it was.
    if (!ledger)
        return;
    pCompte = ledger;
    setWindowTitle(mFenetre1::Budget() + QStringLiteral(" - ") + ledger->Title());
    Account &account = ledger->account();

    // The list: one row per category of the preferences, then the Total row,
    // filled from the ledger's lines; the Total row gets the sums.
    m_list->clear();
    const QList<budget::BudgetRow> rows =
        budget::budgetRows(budget::preferenceCategories(), mDialogs::Total(), account.ListeBudget,
                           account.NbBudget);
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const budget::BudgetRow &row : rows)
        items.append(new QTreeWidgetItem(QStringList{row.label, row.monthly, row.yearly}));
    m_list->addTopLevelItems(items);

    // Fields are cleared and the button is disabled until the first row is selected below.
    m_list->clearSelection();
    m_efCategorie->setText(QString());
    m_efMensuel->setText(QString());
    m_efAnnuel->setText(QString());
    m_butBudgetModif->setEnabled(false);

    // Thirteen months: the current month of last year through this month.
    const QDate today = seams::today();
    const int month = today.month();
    const int year = today.year();
    // These row bounds are later handed to sumThirteenMonths as its first and last rows.
    indexDateDebut = ledger->CalIndexDebut(QStringLiteral("01"), QString::number(month),
                                           QString::number(year - 1));
    indexDateFin = ledger->CalIndexFin(QStringLiteral("31"), QString::number(month),
                                       QString::number(year));
    m_slots = budget::thirteenMonths(month, year);
    // Slot 0 of each mirror is zero. Zeroed sums mean the chart shows zeros until a row is summed.
    for (int i = 0; i <= budget::kSlots; ++i) {
        numMois[i] = i == 0 ? 0 : m_slots.month[i];
        numAnnee[i] = i == 0 ? 0 : m_slots.year[i];
        debitMois[i] = 0;
        creditMois[i] = 0;
    }

    // The frame stored in the ledger, corrected values written back.
    m_restoring = true;
    // A left edge below 1 becomes 5, a top below 50 becomes 50, and the width and height are
    // raised to at least the minimum width and 606. Corrected values stay in the account.
    if (account.wBudgetLeft < 1)
        account.wBudgetLeft = 5;
    if (account.wBudgetTop < 50)
        account.wBudgetTop = 50;
    account.wBudgetWidth = std::max<qint64>(account.wBudgetWidth, minimumWidth());
    if (account.wBudgetHeight < 606)
        account.wBudgetHeight = 606;
    setGeometry(int(account.wBudgetLeft), int(account.wBudgetTop), int(account.wBudgetWidth),
                int(account.wBudgetHeight));
    placeLockedControls();
    // Taking this size as handled keeps a later resize to the same size from being treated as a
    // user resize.
    m_handledSize = size();
    // The splitter top is kept between 100 and 200 above the stored height; for example, with a
    // height of 606 it is at most 406.
    if (account.wBudgetMiddle < 100)
        account.wBudgetMiddle = 100;
    if (account.wBudgetMiddle > account.wBudgetHeight - 200)
        account.wBudgetMiddle = account.wBudgetHeight - 200;
    placeBelowSplitter(int(account.wBudgetMiddle));
    m_restoring = false;

    // Selecting the first row runs ListCategories_SelectionChanged, which fills the fields, the
    // totals and the chart.
    if (QTreeWidgetItem *first = m_list->topLevelItem(0))
        m_list->setCurrentItem(first);
}

// Recomputes the totals from every row's text and writes the last computed row into the list's
// last item, which Init builds as the Total row.
void WBudget::CalculTotauxCategories()
{
    QList<budget::BudgetRow> rows = rowsOf(m_list);
    if (rows.isEmpty())
        return;
    budget::computeTotals(rows);
    QTreeWidgetItem *total = m_list->topLevelItem(m_list->topLevelItemCount() - 1);
    total->setText(1, rows.last().monthly);
    total->setText(2, rows.last().yearly);
}

void WBudget::ButBudgetModif_Pressed()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    QTreeWidgetItem *item = m_list->topLevelItem(r);
    // Each amount as typed (cleaned, or kept as typed after a beep); an
    // amount larger than the program takes beeps and leaves the cell alone.
    for (auto [field, column] : {std::pair{m_efMensuel, 1}, {m_efAnnuel, 2}}) {
        const QString typed = field->text();
        if (!budget::amountTakable(typed)) {
            seams::soundSink().beep();
            continue;
        }
        bool refused = false;
        const QString stored = budget::storedAmount(typed, &refused);
        if (refused)
            seams::soundSink().beep();
        item->setText(column, stored);
    }
    // The Total row and the chart's objective follow the new amounts. The monthly sums are not
    // redone, because the category has not changed.
    CalculTotauxCategories();
    DrawGraphe();
}

void WBudget::PushButton1_Pressed()
{
    if (pCompte) {
        // The rows become the account's budget lines with their count, the frame is saved, and
        // bmodif marks the ledger as changed.
        const QStringList lines = budget::budgetLines(rowsOf(m_list));
        Account &a = pCompte->account();
        a.ListeBudget = lines;
        a.NbBudget = lines.size();
        a.wBudgetLeft = geometry().x();
        a.wBudgetTop = geometry().y();
        a.wBudgetWidth = width();
        a.wBudgetHeight = height();
        a.wBudgetMiddle = m_list->height();
        a.bmodif = true;
    }
    // Hiding skips closeEvent, so g_budget still holds this window for the next open.
    hide();
}

void WBudget::PushButton2_Pressed()
{
    // The edits stay only in the list; the next Init rebuilds it from the account.
    hide();
}

// ---------------------------------------------------------------------------
// Thirteen-month comparison

void WBudget::ListCategories_SelectionChanged()
{
    const int r = selectedRow();
    // With no row selected, every field and total is emptied and the chart is left without series.
    if (r < 0) {
        m_efCategorie->setText(QString());
        m_efMensuel->setText(QString());
        m_efAnnuel->setText(QString());
        m_butBudgetModif->setEnabled(false);
        m_tfCredit->setText(QString());
        m_tfDebit->setText(QString());
        chart()->removeAllSeries();
        m_graphique->update();
        return;
    }
    const QTreeWidgetItem *item = m_list->topLevelItem(r);
    // Each field shows the start of its text (a long label is not scrolled
    // to its end).
    for (auto [field, column] : {std::pair{m_efCategorie, 0}, {m_efMensuel, 1}, {m_efAnnuel, 2}}) {
        field->setText(item->text(column));
        field->setCursorPosition(0);
    }
    m_butBudgetModif->setEnabled(true);
    m_tfCredit->setText(QString());
    m_tfDebit->setText(QString());
    double debit = 0, credit = 0;
    // The category is the row's label; the Total label sums every row of the account.
    CalculDebitCredit12mois(indexDateDebut, indexDateFin, m_efCategorie->text(), debit, credit);
    m_tfCredit->setText(routines::Dble2Util(credit));
    m_tfDebit->setText(routines::Dble2Util(debit));
    DrawGraphe();
}

void WBudget::CalculDebitCredit12mois(qint64 a, qint64 b, const QString &category, double &debit,
                                      double &credit)
{
    budget::MonthSums sums;
    // Without a ledger, every sum stays zero. Sums arrive in cents, so 12345 becomes 123.45.
    if (pCompte)
        sums = budget::sumThirteenMonths(pCompte->account(), a, b, category, mDialogs::Total(),
                                         m_slots);
    for (int i = 0; i <= budget::kSlots; ++i) {
        debitMois[i] = i == 0 ? 0 : double(sums.debit[i]) / 100.0;
        creditMois[i] = i == 0 ? 0 : double(sums.credit[i]) / 100.0;
    }
    debit = double(sums.debitTotal) / 100.0;
    credit = double(sums.creditTotal) / 100.0;
}

void WBudget::DrawGraphe()
{
    // The objective counts the amounts as "Validate modif." stores them.
    const int r = selectedRow();
    const QTreeWidgetItem *item = r >= 0 ? m_list->topLevelItem(r) : nullptr;
    const double yearly = budget::fieldAmount(m_efAnnuel->text(), item ? item->text(2) : QString());
    const double monthly = budget::fieldAmount(m_efMensuel->text(), item ? item->text(1) : QString());

    const budget::ChartSeries data =
        budget::chartSeries(debitMois, creditMois, m_slots, monthly, yearly);

    QChart *c = chart();
    // Old series and month labels are removed before the three lines are rebuilt.
    c->removeAllSeries();
    m_axisX->clear();
    struct Line {
        QString label;
        QColor colour;
        const QList<double> *values;
    };
    const Line lines[] = {
        {mFenetre1::BilanMensuel(), QColor(0, 0, 255), &data.balances},
        {mFenetre1::MoyenneProgressive(), QColor(0, 255, 0), &data.averages},
        {mFenetre1::objectif(), QColor(255, 0, 0), &data.objectives},
    };
    // Both bounds start at zero, so the value axis always includes zero.
    double low = 0, high = 0;
    for (const Line &line : lines) {
        auto *series = new QLineSeries;
        series->setName(line.label);
        QPen pen(line.colour);
        pen.setWidth(2);
        series->setPen(pen);
        for (qsizetype i = 0; i < line.values->size(); ++i) {
            const double v = line.values->at(i);
            // Point x runs over 0 .. 12, one per slot, oldest first.
            series->append(double(i), v);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        const QString name = line.label;
        connect(series, &QLineSeries::hovered, this, [this, name](const QPointF &point, bool state) {
            if (!state) {
                QToolTip::hideText();
                return;
            }
            // The hovered x is rounded to its slot; for example, 3.4 becomes 3, which is slot 4.
            const int slot = int(std::lround(point.x())) + 1;
            QToolTip::showText(QCursor::pos(),
                               name + QStringLiteral("\n") + budget::slotLabel(m_slots, slot)
                                   + QStringLiteral(": ") + routines::Dble2Util_solde(point.y()),
                               m_graphique);
        });
        c->addSeries(series);
        series->attachAxis(m_axisX);
        series->attachAxis(m_axisY);
    }
    m_axisX->append(data.labels);
    // A flat chart, for example all zeros, is widened to -1 .. 1 so the axis has a range.
    if (high - low < 1.0) {
        high += 1.0;
        low -= 1.0;
    }
    m_axisY->setRange(low, high);
    // applyNiceNumbers rounds the range and tick count from a start of five ticks. The property
    // keeps that count so fitAxisLabels can lower it on a short chart and give it back on a taller
    // one.
    m_axisY->setTickCount(5);
    m_axisY->applyNiceNumbers();
    m_axisY->setProperty(kNiceTicks, m_axisY->tickCount());
    fitAxisLabels(c, m_axisX, m_axisY);
}

// ---------------------------------------------------------------------------
// Wiring

void installBudgetWindow()
{
    // Only a ledger window opens the budget. The shared window is reinitialised from that ledger
    // every time, restored from minimized and brought to the front.
    shell::setWindowOpener(shell::WindowKind::Budget, [](QWidget *w) {
        auto *ledger = qobject_cast<Fenetre1 *>(w);
        if (!ledger)
            return;
        WBudget *budgetWindow = WBudget::instance();
        budgetWindow->Init(ledger);
        budgetWindow->setWindowState(budgetWindow->windowState() & ~Qt::WindowMinimized);
        budgetWindow->show();
        budgetWindow->raise();
        budgetWindow->activateWindow();
    });
    shell::setWindowCloser(shell::WindowKind::Budget, [] {
        // Closes the window only if one exists, and never creates one.
        if (WBudget *budgetWindow = WBudget::existing())
            budgetWindow->close();
    });
}
