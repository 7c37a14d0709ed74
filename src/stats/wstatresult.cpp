#include "stats/wstatresult.h"
#include "shell/textlook.h"

#include "shell/menubar1.h"
#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/mdialogs.h"
#include "foundations/mfenetre1.h"
#include "foundations/msaisie.h"
#include "foundations/pictures.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "foundations/mspoken.h"
#include "shell/controlnames.h"
#include "shell/dialogs.h"
#include "shell/listwindow.h"
#include "shell/windowhooks.h"
#include "stats/mypopupmenu.h"
#include "stats/pielegend.h"
#include "stats/statslist.h"
#include "stats/core/detailrequest.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace {

constexpr int kBuiltWidth = 858;
constexpr int kBuiltHeight = 766;
constexpr int kMinWidth = 660;
constexpr int kMinHeight = 700;
constexpr int kSplitterLeast = 300;   // least top of the splitter
constexpr int kChartRoom = 200;       // room the drag keeps for the charts

QPointer<WStatResult> s_instance;

QFont sizedFont(const QFont &base, int pixels, bool bold = false)
{
    QFont f = shell::layoutFont(base, pixels);
    f.setBold(bold);
    return f;
}

// The leading whole number of a saved text ("01" -> 1, "2024" -> 2024, "" -> 0).
int savedNumber(const QString &text)
{
    return int(std::trunc(std::clamp(routines::Asc2Dble(text), -1.0e9, 1.0e9)));
}

// A saved year worth listing: four digits.
bool plausibleYear(int year) { return year >= 1000 && year <= 9999; }

void selectClamped(QComboBox *popup, int row)
{
    if (popup->count() == 0)
        return;
    popup->setCurrentIndex(std::clamp(row, 0, popup->count() - 1));
}

QStringList templateDescriptions()
{
    return stats::StatsSettings::fromRoutines().descriptions;
}

// Closes the statistics window when a ledger window closes, whichever
// ledger the statistics show: a closed ledger hides itself (a minimised one
// is hidden by the window system, which this does not count).
class LedgerClosingWatch : public QObject {
public:
    explicit LedgerClosingWatch(WStatResult *window) : QObject(window), m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            auto *ledger = qobject_cast<Fenetre1 *>(watched);
            if (ledger && !ledger->isVisible())
                m_window->close();
        }
        return false;
    }

private:
    WStatResult *m_window;
};

// Runs `work`; a lack of memory in it ends here and is told. For the
// handlers of the period's controls, which their signals call (Qt's signal
// code lets no exception through): the controls stay as far as the handler
// got, the results as they were (a computation looks after its own).
template <typename Work>
void refusedWithoutMemory(QWidget *window, Work &&work)
{
    try {
        work();
    } catch (const std::bad_alloc &) {
        Erreurs::refusedForMemory(window);
    }
}

// The one pie series of a chart (made with the chart).
QPieSeries *pieSeriesOf(QChartView *view)
{
    const QList<QAbstractSeries *> series = view->chart()->series();
    return series.isEmpty() ? nullptr : qobject_cast<QPieSeries *>(series.first());
}

PieLegend *legendOf(QChartView *view)
{
    // Read as a const list: a list shared with the chart and read through
    // a non-const one would be copied first, and a failed copy of a Qt 6.4
    // list writes through a null pointer.
    const QList<QGraphicsItem *> items = view->chart()->childItems();
    for (QGraphicsItem *item : items)
        if (auto *legend = dynamic_cast<PieLegend *>(item))
            return legend;
    return nullptr;
}

// A chart's slices and legend, made before the chart shows them.
struct ChartContent {
    QString name;   // the series' name; null: the name it has
    QList<stats::PieSlice> slices;
    QList<PieLegend::Entry> entries;
    PieLegend::Layout layout;
};

// The pie of one amount column (1 debit, 2 credit) of the category rows.
ChartContent chartContent(QChartView *view, const QList<QStringList> &categoryRows, int amountColumn)
{
    ChartContent content;
    content.name = routines::SYMBOLEMONAIE();
    content.slices = stats::pieSlices(categoryRows, amountColumn, routines::NbCategories);
    content.entries.reserve(content.slices.size());
    for (const stats::PieSlice &s : std::as_const(content.slices))
        content.entries << PieLegend::Entry{s.color, s.label};
    if (const PieLegend *legend = legendOf(view))
        content.layout = legend->layoutOf(content.entries);
    return content;
}

// An empty pie, made of nothing that allocates (an empty legend's layout
// is the pie's square alone).
ChartContent noChartContent(QChartView *view)
{
    ChartContent content;
    if (const PieLegend *legend = legendOf(view))
        content.layout = legend->layoutOf({});
    return content;
}

void showChartContent(QChartView *view, const ChartContent &content)
{
    if (QPieSeries *series = pieSeriesOf(view)) {
        if (!content.name.isNull())
            series->setName(content.name);
        series->clear();
        for (const stats::PieSlice &s : content.slices) {
            QPieSlice *slice = series->append(s.label, s.value);
            slice->setColor(s.color);
            slice->setBorderColor(QColor(0xFF, 0xFF, 0xFF));
            slice->setLabelColor(QColor(0, 0, 0));
        }
    }
    if (PieLegend *legend = legendOf(view))
        legend->setEntries(content.entries, content.layout);
}

} // namespace

// While a batch is open, the computations asked for are put off; the last
// batch to close runs one computation when any was asked for. Programmatic
// changes of several popups (a Today button, a month's day refit, Get) thus
// compute once, on the complete period. Closing is an explicit call at the
// end of the work: a batch left early, by an exception on its way out, only
// counts itself out (the computation it put off is dropped), for a
// destructor must run nothing that can fail.
class WStatResult::Batch {
public:
    explicit Batch(WStatResult *w) : m_w(w) { ++m_w->m_batchDepth; }
    ~Batch()
    {
        if (m_open && --m_w->m_batchDepth == 0)
            m_w->m_computationPending = false;
    }
    void close()
    {
        m_open = false;
        if (--m_w->m_batchDepth == 0 && m_w->m_computationPending) {
            m_w->m_computationPending = false;
            m_w->computeNow();
        }
    }
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

private:
    WStatResult *m_w;
    bool m_open = true;
};

// ---- splitter bar -----------------------------------------------------------------

StatsSplitter::StatsSplitter(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void StatsSplitter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPixmap grip = Images::poignee();
    if (!grip.isNull())
        p.drawTiledPixmap(rect(), grip);
}

void StatsSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    m_dragging = mouseDown ? mouseDown(pos.x(), pos.y()) : false;
    event->accept();
}

void StatsSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        const QPoint pos = event->position().toPoint();
        if (mouseDrag)
            mouseDrag(pos.x(), pos.y());
        event->accept();
        return;
    }
    m_dragging = m_dragging && (event->buttons() & Qt::LeftButton);
    QWidget::mouseMoveEvent(event);
}

void StatsSplitter::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (mouseEnter)
        mouseEnter();
}

// ---- shared instance ----------------------------------------------------------------

WStatResult *WStatResult::instance()
{
    if (!s_instance) {
        s_instance = new WStatResult;
        s_instance->show();
    }
    return s_instance;
}

WStatResult *WStatResult::existing() { return s_instance; }


WStatResult::WStatResult(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    new LedgerClosingWatch(this);
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
}

WStatResult::~WStatResult()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// ---- building ---------------------------------------------------------------------------

void WStatResult::Layout()
{
    setWindowTitle(mDialogs::TitreStatistiques());
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("content"));
    m_central->setMinimumSize(kMinWidth, kMinHeight);
    m_central->setMaximumSize(32000, 32000);
    setCentralWidget(m_central);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    MenuBar1::instance()->attachTo(this);
    m_central->resize(kBuiltWidth, kBuiltHeight);
    m_contentSize = QSize(kBuiltWidth, kBuiltHeight);
    resize(kBuiltWidth, kBuiltHeight + menuBarHeight());
    m_central->installEventFilter(this);
}

void WStatResult::CreateControls()
{
    QWidget *c = m_central;
    const QFont base = font();

    auto rectangle = [c](const char *name, const QString &accessible) {
        auto *r = new QFrame(c);
        r->setObjectName(QString::fromLatin1(name));
        r->setFrameStyle(QFrame::Box | QFrame::Plain);
        r->setLineWidth(1);
        r->setAutoFillBackground(true);
        QPalette p = r->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        r->setPalette(p);
        r->setAccessibleName(accessible);
        return r;
    };
    auto label = [c](const char *name, const QString &text, const QFont &f, Qt::Alignment align) {
        auto *l = new QLabel(text, c);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(f);
        l->setAlignment(align);
        l->setWordWrap(false);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        l->setPalette(p);
        l->setAccessibleName(text);
        return l;
    };
    auto popup = [c](const char *name, int from, int to, const QString &accessible) {
        auto *m = new myPopUpMenu(c);
        m->setObjectName(QString::fromLatin1(name));
        for (int i = from; i <= to && from > 0; ++i)
            m->addItem(QString::number(i));
        if (m->count() > 0)
            m->setCurrentIndex(0);
        m->setAccessibleName(accessible);
        return m;
    };
    // A button reads its caption, or `spoken` when the caption alone does
    // not tell which of two alike it is.
    auto button = [c](const char *name, const QString &caption, const QString &spoken) {
        auto *b = new QPushButton(caption, c);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setAccessibleName(spoken);
        return b;
    };
    const QFont big = sizedFont(base, 24, true);
    const QFont small = sizedFont(base, 12);
    const QString debut = mDialogs::efDebut();
    const QString fin = mDialogs::efFin();
    auto named = [](const QString &group, const QString &field) { return group + QLatin1Char(' ') + field; };

    // The end group, then the start group, as the window has always built them.
    m_rectangle2 = rectangle("Rectangle2", fin);
    m_rectangle2->setGeometry(332, 10, 319, 115);
    m_staticText8 = label("StaticText8", fin, big, Qt::AlignLeft | Qt::AlignVCenter);
    m_staticText8->setGeometry(342, 46, 98, 34);
    m_todayFin = button("PushButtonTodayFin", mSaisie::Aujourdhui(), Spoken::bTodayEnd());
    m_todayFin->setGeometry(452, 80, 117, 34);
    m_popAnneeFin = popup("PopAnneeFin", 0, -1, named(fin, mSaisie::efAnnee()));
    m_popAnneeFin->setGeometry(565, 46, 83, 34);
    m_popMoisFin = popup("PopMoisFin", 1, 12, named(fin, mSaisie::efMois()));
    m_popMoisFin->setGeometry(505, 46, 55, 34);
    m_staticText6 = label("StaticText6", mSaisie::efAnnee(), small, Qt::AlignCenter);
    m_staticText6->setGeometry(568, 11, 59, 34);
    m_staticText5 = label("StaticText5", mSaisie::efMois(), small, Qt::AlignCenter);
    m_staticText5->setGeometry(509, 11, 35, 34);
    m_staticText4 = label("StaticText4", mSaisie::efJour(), small, Qt::AlignCenter);
    m_staticText4->setGeometry(451, 11, 35, 34);
    m_popJourFin = popup("PopJourFin", 1, 31, named(fin, mSaisie::efJour()));
    m_popJourFin->setGeometry(446, 46, 53, 34);

    m_rectangle1 = rectangle("Rectangle1", debut);
    m_rectangle1->setGeometry(7, 10, 323, 115);
    m_todayDeb = button("PushButtonTodayDeb", mSaisie::Aujourdhui(), Spoken::bTodayStart());
    m_todayDeb->setGeometry(128, 80, 117, 34);
    m_popAnneeDeb = popup("PopAnneeDeb", 0, -1, named(debut, mSaisie::efAnnee()));
    m_popAnneeDeb->setGeometry(245, 46, 83, 34);
    m_popMoisDeb = popup("PopMoisDeb", 1, 12, named(debut, mSaisie::efMois()));
    m_popMoisDeb->setGeometry(186, 46, 55, 34);
    m_popJourDeb = popup("PopJourDeb", 1, 31, named(debut, mSaisie::efJour()));
    m_popJourDeb->setGeometry(128, 46, 55, 34);
    m_staticText7 = label("StaticText7", debut, big, Qt::AlignLeft | Qt::AlignVCenter);
    m_staticText7->setGeometry(8, 46, 118, 34);
    // The large captions keep their size where the font allows, else shrink to fit.
    for (QLabel *l : {m_staticText7, m_staticText8}) {
        QFont f = l->font();
        // A few pixels spare: a bold glyph's ink may stand past its advance.
        while (f.pixelSize() > 12 && QFontMetrics(f).boundingRect(l->text()).width() + 4 > l->width())
            f.setPixelSize(f.pixelSize() - 1);
        l->setFont(f);
    }
    m_staticText3 = label("StaticText3", mSaisie::efAnnee(), small, Qt::AlignCenter);
    m_staticText3->setGeometry(245, 11, 65, 34);
    m_staticText2 = label("StaticText2", mSaisie::efMois(), small, Qt::AlignCenter);
    m_staticText2->setGeometry(187, 11, 46, 34);
    m_staticText1 = label("StaticText1", mSaisie::efJour(), small, Qt::AlignCenter);
    m_staticText1->setGeometry(134, 11, 35, 34);

    // Each period list is linked to the label above it, which names it with
    // its group ("Start Day"): on Linux a reader names a list by that link,
    // the list's own name being its current value.
    const std::pair<QComboBox *, QLabel *> periodLabels[] = {
        {m_popJourDeb, m_staticText1}, {m_popMoisDeb, m_staticText2}, {m_popAnneeDeb, m_staticText3},
        {m_popJourFin, m_staticText4}, {m_popMoisFin, m_staticText5}, {m_popAnneeFin, m_staticText6}};
    for (const auto &[list, caption] : periodLabels)
        shell::nameByLabel(list, caption, list->accessibleName());

    // The tab panel and what stands on its pages.
    m_tabPanel2 = new QTabWidget(c);
    m_tabPanel2->setObjectName(QStringLiteral("TabPanel2"));
    m_tabPanel2->addTab(new QWidget, mFenetre1::Tabcategorie());
    m_tabPanel2->addTab(new QWidget, mFenetre1::TabType());
    m_tabPanel2->addTab(new QWidget, mFenetre1::TabDescription());
    m_tabPanel2->setCurrentIndex(0);
    m_tabPanel2->setGeometry(14, 127, 824, 619);
    m_tabPanel2->setAccessibleName(QStringList{mFenetre1::Tabcategorie(), mFenetre1::TabType(),
                                               mFenetre1::TabDescription()}
                                       .join(QLatin1String(", ")));

    QFont listFont(QStringLiteral("Courrier"));
    listFont.setStyleHint(QFont::Monospace);
    listFont = shell::layoutFont(listFont, 12);
    auto list = [c, &listFont](const char *name, const QString &headings, const QString &widths,
                               QAbstractItemView::SelectionMode mode, const QString &accessible) {
        auto *l = new StatsList(4, c);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(listFont);
        l->setHeadings(headings);
        l->setColumnWidths(widths);
        l->setSelectionMode(mode);
        l->setAccessibleName(accessible);
        return l;
    };
    m_listCategory = list("ListResultatCategory", mFenetre1::efEnteteStat(),
                          QStringLiteral("1*,15%,15%,15%"), QAbstractItemView::SingleSelection,
                          mFenetre1::Tabcategorie());
    m_listCategory->setToolTip(mFenetre1::HelpTableauStatistiques());
    m_listCategory->setGeometry(20, 168, 812, 223);
    m_listType = list("ListResultatType", mFenetre1::efEnteteStatType(),
                      QStringLiteral("1*,10%,15%, 15%"), QAbstractItemView::ExtendedSelection,
                      mFenetre1::TabType());
    m_listType->setGeometry(20, 164, 812, 576);

    m_splitter = new StatsSplitter(c);
    m_splitter->setObjectName(QStringLiteral("LigneSeparatrice"));
    m_splitter->setAccessibleName(Spoken::efStatsSplitter());
    m_splitter->setGeometry(20, 391, 812, 10);

    auto chart = [c](const char *name, const QString &title) {
        auto *ch = new QChart;
        ch->setTitle(title);
        const QFont f = shell::layoutFont(ch->titleFont(), 11);
        ch->setTitleFont(f);
        ch->setTitleBrush(QColor(0, 0, 0));
        ch->setBackgroundBrush(QColor(0xFF, 0xFF, 0xFF));
        ch->setBackgroundRoundness(0);
        // The chart's own legend cuts long names and takes half the
        // width from the pie: this one lays both out (stats/pielegend.h).
        ch->legend()->setVisible(false);
        ch->setMargins(QMargins(6, 6, 6, 6));
        new PieLegend(ch, f);
        // One pie for good: a computation changes its slices.
        auto *series = new QPieSeries;
        // The details of a slice show while the pointer is over it.
        QObject::connect(series, &QPieSeries::hovered, series, [](QPieSlice *slice, bool state) {
            slice->setLabel(state ? QStringLiteral("%1: %2").arg(slice->label().section(QLatin1Char(':'), 0, 0),
                                                                 routines::Dble2Util(slice->value()))
                                  : slice->label().section(QLatin1Char(':'), 0, 0));
            slice->setLabelVisible(state);
        });
        ch->addSeries(series);
        auto *view = new QChartView(ch, c);
        view->setObjectName(QString::fromLatin1(name));
        view->setRenderHint(QPainter::Antialiasing);
        view->setFocusPolicy(Qt::NoFocus);
        view->setFrameStyle(QFrame::NoFrame);
        view->setBackgroundBrush(QColor(0xFF, 0xFF, 0xFF));
        // A short window may leave a chart no room at all.
        ch->setMinimumSize(0, 0);
        view->setMinimumSize(0, 0);
        view->setAccessibleName(title);
        return view;
    };
    m_graphDebit = chart("GraphiqueDebit", mSaisie::efDebit());
    m_graphDebit->setGeometry(20, 401, 406, 340);
    m_graphCredit = chart("GraphiqueCredit", mSaisie::efCredit());
    m_graphCredit->setGeometry(426, 401, 406, 340);

    m_listDescription = list("ListResultatDescription", mFenetre1::efEnteteStatDescription(),
                             QStringLiteral("1*,10%,15%, 15%"), QAbstractItemView::ExtendedSelection,
                             mFenetre1::TabDescription());
    m_listDescription->setGeometry(20, 165, 812, 576);

    // Both charts start with their empty dataset.
    drawGraph(m_graphDebit, 1);
    drawGraph(m_graphCredit, 2);
    showPage(0);

    // Keyboard focus: the list, then the start group, then the end group.
    setTabOrder(m_tabPanel2, m_listCategory);
    setTabOrder(m_listCategory, m_todayDeb);
    setTabOrder(m_todayDeb, m_popAnneeDeb);
    setTabOrder(m_popAnneeDeb, m_popMoisDeb);
    setTabOrder(m_popMoisDeb, m_popJourDeb);
    setTabOrder(m_popJourDeb, m_todayFin);
    setTabOrder(m_todayFin, m_popAnneeFin);
    setTabOrder(m_popAnneeFin, m_popMoisFin);
    setTabOrder(m_popMoisFin, m_popJourFin);

    // Handlers.
    connect(m_todayFin, &QPushButton::clicked, this, [this] { PushButtonTodayFin_Pressed(); });
    connect(m_popAnneeFin, &QComboBox::currentIndexChanged, this, [this] { PopAnneeFin_SelectionChanged(); });
    connect(m_popMoisFin, &QComboBox::currentIndexChanged, this, [this] { PopMoisFin_SelectionChanged(); });
    connect(m_popJourFin, &QComboBox::currentIndexChanged, this, [this] { PopJourFin_SelectionChanged(); });
    connect(m_todayDeb, &QPushButton::clicked, this, [this] { PushButtonTodayDeb_Pressed(); });
    connect(m_popAnneeDeb, &QComboBox::currentIndexChanged, this, [this] { PopAnneeDeb_SelectionChanged(); });
    connect(m_popMoisDeb, &QComboBox::currentIndexChanged, this, [this] { PopMoisDeb_SelectionChanged(); });
    connect(m_popJourDeb, &QComboBox::currentIndexChanged, this, [this] { PopJourDeb_SelectionChanged(); });
    connect(m_tabPanel2, &QTabWidget::currentChanged, this, [this](int page) { showPage(page); });

    m_listCategory->headerPressed = [this](int c) { return ListResultatCategory_HeaderPressed(c); };
    m_listCategory->rowComparison = [this](int a, int b, int c, int &r) {
        return ListResultatCategory_RowComparison(a, b, c, r);
    };
    m_listCategory->paintCellBackground = [this](QPainter &g, const QRect &cell, int row, int col) {
        return ListResultatCategory_PaintCellBackground(g, cell, row, col);
    };
    connect(m_listCategory, &StatsList::doublePressed, this, [this] { ListResultatCategory_DoublePressed(); });

    m_listType->headerPressed = [this](int c) { return ListResultatType_HeaderPressed(c); };
    m_listType->rowComparison = [this](int a, int b, int c, int &r) {
        return ListResultatType_RowComparison(a, b, c, r);
    };
    m_listType->paintCellBackground = [this](QPainter &g, const QRect &cell, int row, int col) {
        return ListResultatType_PaintCellBackground(g, cell, row, col);
    };
    connect(m_listType, &StatsList::doublePressed, this, [this] { ListResultatType_DoublePressed(); });

    m_splitter->mouseDown = [this](int x, int y) { return LigneSeparatrice_MouseDown(x, y); };
    m_splitter->mouseDrag = [this](int x, int y) { LigneSeparatrice_MouseDrag(x, y); };
    m_splitter->mouseEnter = [this] { LigneSeparatrice_MouseEnter(); };

    m_listDescription->headerPressed = [this](int c) { return ListResultatDescription_HeaderPressed(c); };
    m_listDescription->rowComparison = [this](int a, int b, int c, int &r) {
        return ListResultatDescription_RowComparison(a, b, c, r);
    };
    m_listDescription->paintCellBackground = [this](QPainter &g, const QRect &cell, int row, int col) {
        return ListResultatDescription_PaintCellBackground(g, cell, row, col);
    };
    connect(m_listDescription, &StatsList::doublePressed, this,
            [this] { ListResultatDescription_DoublePressed(); });

    for (StatsList *l : {m_listCategory, m_listType, m_listDescription})
        connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [l] { l->viewport()->update(); });
}

QRect WStatResult::frameOf(const QWidget *control) const
{
    if (!control)
        return {};
    if (control->parentWidget() == m_central)
        return control->geometry();
    return QRect(control->mapTo(m_central, QPoint(0, 0)), control->size());
}

void WStatResult::setFrameOf(QWidget *control, const QRect &frame)
{
    if (!control)
        return;
    // A control never gets a negative size (a short window leaves the charts no room).
    control->setGeometry(frame.left(), frame.top(), std::max(0, frame.width()),
                         std::max(0, frame.height()));
}

void WStatResult::showPage(int page)
{
    m_listCategory->setVisible(page == 0);
    m_splitter->setVisible(page == 0);
    m_graphDebit->setVisible(page == 0);
    m_graphCredit->setVisible(page == 0);
    m_listType->setVisible(page == 1);
    m_listDescription->setVisible(page == 2);
}

// The edges a control keeps its distance to when the content is resized.
void WStatResult::anchorControls(const QSize &oldSize, const QSize &newSize)
{
    const int dx = newSize.width() - oldSize.width();
    const int dy = newSize.height() - oldSize.height();
    if (dx == 0 && dy == 0)
        return;
    auto grow = [this](QWidget *w, int dw, int dh) {
        const QRect r = frameOf(w);
        setFrameOf(w, QRect(r.left(), r.top(), r.width() + dw, r.height() + dh));
    };
    auto shift = [this](QWidget *w, int mx, int my) { setFrameOf(w, frameOf(w).translated(mx, my)); };
    grow(m_tabPanel2, dx, dy);
    grow(m_listCategory, dx, 0);
    grow(m_splitter, dx, 0);
    shift(m_graphDebit, 0, dy);
    shift(m_graphCredit, dx, dy);
    grow(m_listType, dx, dy);
    grow(m_listDescription, dx, dy);
}

bool WStatResult::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_central && event->type() == QEvent::Resize) {
        const QSize now = m_central->size();
        anchorControls(m_contentSize, now);
        m_contentSize = now;
        Event_Resized();
    }
    return QMainWindow::eventFilter(watched, event);
}

int WStatResult::menuBarHeight() const { return listwindow::menuBarHeight(this); }

// ---- period popups --------------------------------------------------------------------

// Each handler of the period's controls ends a lack of memory itself
// (refusedWithoutMemory): their signals call them.
void WStatResult::PushButtonTodayFin_Pressed()
{
    refusedWithoutMemory(this, [this] { selectToday(m_popJourFin, m_popMoisFin, m_popAnneeFin); });
}

void WStatResult::monthOrYearChanged(void (WStatResult::*fitDays)())
{
    refusedWithoutMemory(this, [this, fitDays] {
        Batch batch(this);
        (this->*fitDays)();
        UpdateWStatResult();
        batch.close();
    });
}

void WStatResult::PopAnneeFin_SelectionChanged() { monthOrYearChanged(&WStatResult::NbreJoursFin); }

void WStatResult::PopMoisFin_SelectionChanged() { monthOrYearChanged(&WStatResult::NbreJoursFin); }

void WStatResult::PopJourFin_SelectionChanged() { refusedWithoutMemory(this, [this] { UpdateWStatResult(); }); }

void WStatResult::PushButtonTodayDeb_Pressed()
{
    refusedWithoutMemory(this, [this] { selectToday(m_popJourDeb, m_popMoisDeb, m_popAnneeDeb); });
}

void WStatResult::PopAnneeDeb_SelectionChanged() { monthOrYearChanged(&WStatResult::NbreJoursDebut); }

void WStatResult::PopMoisDeb_SelectionChanged() { monthOrYearChanged(&WStatResult::NbreJoursDebut); }

void WStatResult::PopJourDeb_SelectionChanged() { refusedWithoutMemory(this, [this] { UpdateWStatResult(); }); }

// Today's day, month and year, each selected by its text. The month and year
// go first, so that the day list already fits today's month; a value without
// a row (today's year beyond the listed years) is left as it is.
void WStatResult::selectToday(myPopUpMenu *day, myPopUpMenu *month, myPopUpMenu *year)
{
    Batch batch(this);
    const QDate today = seams::today();
    auto select = [](QComboBox *popup, int value) {
        const int row = popup->findText(QString::number(value), Qt::MatchExactly);
        if (row >= 0)
            popup->setCurrentIndex(row);
    };
    select(month, today.month());
    select(year, today.year());
    select(day, today.day());
    batch.close();
}

void WStatResult::NbreJoursDebut() { refitDays(m_popJourDeb, m_popMoisDeb, m_popAnneeDeb); }

void WStatResult::NbreJoursFin() { refitDays(m_popJourFin, m_popMoisFin, m_popAnneeFin); }

void WStatResult::refitDays(myPopUpMenu *day, myPopUpMenu *month, myPopUpMenu *year)
{
    Batch batch(this);
    const int d = day->currentIndex() + 1;
    const int m = month->currentIndex() + 1;
    const int y = year->currentIndex() < 0 ? 0 : savedNumber(year->currentText());
    const int n = int(routines::nbjoursMois(m, y));
    QStringList days;
    days.reserve(n);
    for (int i = 1; i <= n; ++i)
        days << QString::number(i);
    const QSignalBlocker block(day);
    day->clear();
    day->addItems(days);
    day->setCurrentIndex(-1);
    // The refit itself is a change of the day popup's selection.
    if (d > 0)
        day->setCurrentIndex(n < d ? n - 1 : d - 1);
    emit day->currentIndexChanged(day->currentIndex());
    batch.close();
}

// ---- attaching a ledger ---------------------------------------------------------------

void WStatResult::Get(Fenetre1 *ledger)
{
    if (!ledger)
        return;
    Batch batch(this);
    // The period as it stood when the window was asked for: any computation
    // that runs while the popups are restored must not change what is restored.
    const stats::PeriodTexts saved = stats::PeriodTexts::fromSettings();

    pCompte = ledger;
    setWindowTitle(mDialogs::TitreStatistiques() + QStringLiteral(" - ") + ledger->Title());

    // The frame kept in the ledger, brought within the screen.
    Account &a = ledger->account();
    const QRect area = seams::mainScreenArea();
    const qint64 availableWidth = area.width();
    const qint64 availableHeight = area.height();
    if (a.wStatistiquesLeft < 1)
        a.wStatistiquesLeft = 5;
    if (a.wStatistiquesLeft > availableWidth - 100)
        a.wStatistiquesLeft = availableWidth - 100;
    if (a.wStatistiquesTop < 23)
        a.wStatistiquesTop = 23;
    if (a.wStatistiquesTop > availableHeight)
        a.wStatistiquesTop = availableHeight - 50;
    if (a.wStatistiquesWidth < kMinWidth)
        a.wStatistiquesWidth = kMinWidth;
    if (a.wStatistiquesHeight < 505)
        a.wStatistiquesHeight = 505;
    if (a.wStatistiquesMiddle < kSplitterLeast)
        a.wStatistiquesMiddle = kSplitterLeast;
    if (a.wStatistiquesMiddle > a.wStatistiquesHeight - 200)
        a.wStatistiquesMiddle = a.wStatistiquesHeight - 200;
    auto fit = [](qint64 v) { return int(std::clamp<qint64>(v, -32000, 32000)); };
    setGeometry(fit(a.wStatistiquesLeft), fit(a.wStatistiquesTop), fit(a.wStatistiquesWidth),
                fit(a.wStatistiquesHeight) + menuBarHeight());
    // The content takes its new size at once, so that what follows lays out
    // the controls within it.
    if (QLayout *l = layout())
        l->activate();
    layOutAroundSplitter(fit(a.wStatistiquesMiddle));

    // The years: those of the ledger's operations and one more, the saved
    // years and the current year.
    const int n = a.count();
    int firstYear = 0, lastYear = 0;
    auto yearOf = [&a](int row) { return int(routines::Date2annee(a.cell(row, 1))); };
    if (n > 0) {
        firstYear = std::min(yearOf(0), yearOf(n - 1));
        lastYear = std::max(yearOf(0), yearOf(n - 1));
        if (a.TriListOperation != 1 && a.TriListOperation != -1)
            for (int row = 0; row < n; ++row) {
                firstYear = std::min(firstYear, yearOf(row));
                lastYear = std::max(lastYear, yearOf(row));
            }
        lastYear += 1;
    }
    const int todayYear = seams::today().year();
    for (int y : {savedNumber(saved.startYear), savedNumber(saved.endYear), todayYear}) {
        if (!plausibleYear(y))
            continue;
        if (n == 0 || !plausibleYear(firstYear)) {
            firstYear = lastYear = y;
            continue;
        }
        firstYear = std::min(firstYear, y);
        lastYear = std::max(lastYear, y);
    }
    firstYear = std::clamp(firstYear, 1, 9999);
    lastYear = std::clamp(lastYear, firstYear, std::min(9999, firstYear + 9999));
    QStringList years;
    for (int y = firstYear; y <= lastYear; ++y)
        years << QString::number(y);
    for (myPopUpMenu *p : {m_popAnneeDeb, m_popAnneeFin}) {
        p->clear();
        p->addItems(years);
    }

    // The saved period, each row kept among the rows that exist. Months and
    // years first, so that each day list fits its month before its day is chosen.
    selectClamped(m_popMoisDeb, savedNumber(saved.startMonth) - 1);
    selectClamped(m_popMoisFin, savedNumber(saved.endMonth) - 1);
    selectClamped(m_popAnneeDeb, savedNumber(saved.startYear) - firstYear);
    selectClamped(m_popAnneeFin, savedNumber(saved.endYear) - firstYear);
    NbreJoursDebut();
    NbreJoursFin();
    selectClamped(m_popJourDeb, savedNumber(saved.startDay) - 1);
    selectClamped(m_popJourFin, savedNumber(saved.endDay) - 1);

    AffichagePossible = true;
    UpdateWStatResult();
    batch.close();
}

// The splitter at `splitterTop`, the category list down to it, the charts
// from its bottom to the tab panel's bottom edge, each half the panel wide.
void WStatResult::layOutAroundSplitter(int splitterTop)
{
    const QRect s0 = frameOf(m_splitter);
    setFrameOf(m_splitter, QRect(s0.left(), splitterTop, s0.width(), 10));
    const QRect s = frameOf(m_splitter);
    const QRect l = frameOf(m_listCategory);
    setFrameOf(m_listCategory, QRect(l.left(), l.top(), l.width(), s.top() - l.top()));
    const QRect p = frameOf(m_tabPanel2);
    const int chartTop = s.top() + s.height();
    for (QChartView *chart : {m_graphDebit, m_graphCredit}) {
        const QRect c = frameOf(chart);
        setFrameOf(chart, QRect(c.left(), chartTop, p.width() / 2, p.top() + p.height() - chartTop));
    }
}

// ---- computation ------------------------------------------------------------------------

void WStatResult::UpdateWStatResult()
{
    if (!AffichagePossible)
        return;
    if (m_batchDepth > 0) {
        m_computationPending = true;
        return;
    }
    computeNow();
}

// Everything a computation shows is made before the window changes: without
// the memory for it, the window keeps the results it showed. Without the
// memory to show what was made, the window is left empty. Either way the
// user is told, and the lack of memory goes no further.
void WStatResult::computeNow()
{
    ++m_computations;
    const bool anyOperation = pCompte && pCompte->account().count() > 0;
    stats::PeriodTexts period;
    stats::StatsResult result;
    stats::StatsRows rows;
    ChartContent debit, credit;
    try {
        if (anyOperation) {
            period = stats::PeriodTexts{m_popJourDeb->currentText(), m_popMoisDeb->currentText(),
                                        m_popAnneeDeb->currentText(), m_popJourFin->currentText(),
                                        m_popMoisFin->currentText(), m_popAnneeFin->currentText()};
            result = stats::computeStatistics(pCompte->account(), period, stats::StatsSettings::fromRoutines());
        }
        if (result.outcome == stats::StatsOutcome::Computed)
            rows = stats::rowsOf(result);
        debit = chartContent(m_graphDebit, rows.categories, 1);
        credit = chartContent(m_graphCredit, rows.categories, 2);
    } catch (const std::bad_alloc &) {
        Erreurs::refusedForMemory(this);
        return;
    }

    // The window's own state, by copies of shared texts and moves.
    if (anyOperation) {
        period.toSettings();
        indexDebut = result.indexDebut;
        indexFin = result.indexFin;
    }
    m_computedPeriod = period;
    m_result = std::move(result);
    TotalDebit = double(m_result.totalDebitCents) / 100.0;
    TotalCredit = double(m_result.totalCreditCents) / 100.0;
    try {
        // The lists come in the computed order, sorted by no column.
        m_listCategory->setRows(rows.categories);
        m_listType->setRows(rows.types);
        m_listDescription->setRows(rows.descriptions);
        if (m_result.outcome == stats::StatsOutcome::Computed)
            for (StatsList *list : {m_listCategory, m_listType, m_listDescription})
                list->setSortColumn(-1);
        showChartContent(m_graphDebit, debit);
        showChartContent(m_graphCredit, credit);
    } catch (const std::bad_alloc &) {
        showNoResults();
        Erreurs::refusedForMemory(this);
        return;
    }
    if (m_result.outcome == stats::StatsOutcome::Refused)
        refusedWithoutMemory(this, [this] { Erreurs::ErreurStr(Erreurs::erreur01(), this); });
}

// The window's empty state, which the window's own code makes without
// allocating; what Qt's views and charts may still ask for is as far as the
// memory left allows.
void WStatResult::showNoResults()
{
    m_result = stats::StatsResult();
    m_computedPeriod = stats::PeriodTexts();
    TotalDebit = 0.0;
    TotalCredit = 0.0;
    try {
        for (StatsList *list : {m_listCategory, m_listType, m_listDescription})
            list->deleteAllRows();
        for (QChartView *chart : {m_graphDebit, m_graphCredit})
            showChartContent(chart, noChartContent(chart));
    } catch (const std::bad_alloc &) {
    }
}

// ---- charts ------------------------------------------------------------------------------

void WStatResult::DrawGraphDebit() { drawGraph(m_graphDebit, 1); }

void WStatResult::DrawGraphCredit() { drawGraph(m_graphCredit, 2); }

void WStatResult::drawGraph(QChartView *view, int amountColumn)
{
    showChartContent(view, chartContent(view, m_listCategory ? m_listCategory->rows() : QList<QStringList>(),
                                        amountColumn));
}

// ---- result lists ------------------------------------------------------------------------

bool WStatResult::ListResultatCategory_HeaderPressed(int column)
{
    m_listCategory->setSortColumn(column);
    m_listCategory->sortNow();
    return true;
}

bool WStatResult::ListResultatType_HeaderPressed(int column)
{
    m_listType->setSortColumn(column);
    m_listType->sortNow();
    return true;
}

bool WStatResult::ListResultatDescription_HeaderPressed(int column)
{
    m_listDescription->setSortColumn(column);
    m_listDescription->sortNow();
    return true;
}

// The amount and count columns compare as numbers, a strict order (equal
// values compare equal, so the stable sort keeps their order); the name
// column keeps the list's text order.
bool WStatResult::rowComparison(StatsList *list, int row1, int row2, int column, int &result) const
{
    if (column < 1 || column > 3)
        return false;
    const double a = routines::Util2Dble(list->cell(row1, column));
    const double b = routines::Util2Dble(list->cell(row2, column));
    result = a > b ? 1 : (a < b ? -1 : 0);
    return true;
}

bool WStatResult::ListResultatCategory_RowComparison(int row1, int row2, int column, int &result)
{
    return rowComparison(m_listCategory, row1, row2, column, result);
}

bool WStatResult::ListResultatType_RowComparison(int row1, int row2, int column, int &result)
{
    return rowComparison(m_listType, row1, row2, column, result);
}

bool WStatResult::ListResultatDescription_RowComparison(int row1, int row2, int column, int &result)
{
    return rowComparison(m_listDescription, row1, row2, column, result);
}

// Rows 0, 2, 4 ... take the even-row colour, the others white; a selected
// row is left to the selection highlight.
bool WStatResult::paintCellBackground(StatsList *list, QPainter &g, const QRect &cell, int row) const
{
    if (list->rowCount() == 0 || row >= list->rowCount())
        return false;
    if (list->isRowSelected(row))
        return false;
    g.fillRect(cell, row % 2 == 0 ? routines::gColorPaires : QColor(0xFF, 0xFF, 0xFF));
    return false;
}

bool WStatResult::ListResultatCategory_PaintCellBackground(QPainter &g, const QRect &cell, int row, int)
{
    return paintCellBackground(m_listCategory, g, cell, row);
}

bool WStatResult::ListResultatType_PaintCellBackground(QPainter &g, const QRect &cell, int row, int)
{
    return paintCellBackground(m_listType, g, cell, row);
}

bool WStatResult::ListResultatDescription_PaintCellBackground(QPainter &g, const QRect &cell, int row, int)
{
    return paintCellBackground(m_listDescription, g, cell, row);
}

void WStatResult::doublePressed(StatsList *list, const QStringList &names, int kind)
{
    const int row = list->listIndex();
    if (row < 0)
        return;
    const QString name = list->cell(row, 0);
    if (stats::sameName(name, mDialogs::Total())) {
        seams::soundSink().beep();
        return;
    }
    const bool listed = !stats::sameName(name, mDialogs::AutresCodes())
                        && std::any_of(names.cbegin(), names.cend(),
                                       [&name](const QString &n) { return stats::sameName(n, name); });
    if (!listed) {
        Erreurs::ErreurStr(Erreurs::Erreur15(), this);
        return;
    }
    if (pCompte)
        stats::openDetail(pCompte, stats::DetailRequest{name, kind, indexDebut, indexFin, m_computedPeriod});
}

void WStatResult::ListResultatCategory_DoublePressed()
{
    doublePressed(m_listCategory, stats::StatsSettings::fromRoutines().categories, 1);
}

void WStatResult::ListResultatType_DoublePressed()
{
    doublePressed(m_listType, stats::StatsSettings::fromRoutines().types, 2);
}

void WStatResult::ListResultatDescription_DoublePressed()
{
    doublePressed(m_listDescription, templateDescriptions(), 3);
}

// ---- splitter ------------------------------------------------------------------------------

bool WStatResult::LigneSeparatrice_MouseDown(int, int y)
{
    yy = y;
    return true;
}

void WStatResult::LigneSeparatrice_MouseDrag(int, int y)
{
    const QRect s = frameOf(m_splitter);
    int top = s.top() + y - yy;
    if (top < kSplitterLeast)
        top = kSplitterLeast;
    const QRect d = frameOf(m_graphDebit);
    const int chartBottom = d.top() + d.height();
    if (chartBottom - kChartRoom < top + s.height())
        top = chartBottom - kChartRoom - s.height();
    setFrameOf(m_splitter, QRect(s.left(), top, s.width(), s.height()));
    const QRect l = frameOf(m_listCategory);
    setFrameOf(m_listCategory, QRect(l.left(), l.top(), l.width(), top - l.top()));
    const QRect p = frameOf(m_tabPanel2);
    const int chartTop = top + s.height();
    for (QChartView *chart : {m_graphDebit, m_graphCredit}) {
        const QRect c = frameOf(chart);
        setFrameOf(chart, QRect(c.left(), chartTop, c.width(), p.top() + p.height() - chartTop));
    }
}

void WStatResult::LigneSeparatrice_MouseEnter() { m_splitter->setCursor(Qt::SplitVCursor); }

// ---- menus ----------------------------------------------------------------------------------

#define QF_WSTATRESULT_DEFINE_ITEM(name) \
    QAction *WStatResult::name() const { return MenuBar1::instance()->item(QStringLiteral(#name)); }
QF_FENETRE1_MENU_ITEMS(QF_WSTATRESULT_DEFINE_ITEM)
#undef QF_WSTATRESULT_DEFINE_ITEM

void WStatResult::AddMenuHandlers()
{
    registerMenuHandler(QStringLiteral("EditCopym"), [this] { return _EditCopy_Action(); });
    registerMenuHandler(QStringLiteral("FileFermer"), [this] { return _FileFermer_Action(); });
    registerMenuHandler(QStringLiteral("FileSave"), [this] { return _FileSave_Action(); });
    registerMenuHandler(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
}

void WStatResult::Event_MenuBarSelected()
{
    for (QAction *item : {FileSave(), FilePrint(), EditCopym()})
        if (item)
            item->setEnabled(true);
}

void WStatResult::updateMenuEnabling() { listwindow::refreshMenuEnabling(); }

// The selected rows of the category list, whichever page shows, in row
// order: name, real debit and real credit, each line ended by CR. The Total
// line is not copied; with nothing to copy the clipboard keeps its text.
bool WStatResult::_EditCopy_Action()
{
    QString text;
    for (int row = 0; row < m_listCategory->rowCount(); ++row) {
        if (!m_listCategory->isRowSelected(row))
            continue;
        if (stats::sameName(m_listCategory->cell(row, 0), mDialogs::Total()))
            continue;
        text += m_listCategory->cell(row, 0) + QLatin1Char('\t') + m_listCategory->cell(row, 1)
                + QLatin1Char('\t') + m_listCategory->cell(row, 2) + QLatin1Char('\r');
    }
    if (!text.isEmpty())
        shell::setClipboardText(text);
    return false;
}

bool WStatResult::_FileFermer_Action()
{
    close();
    return false;
}

bool WStatResult::_FileSave_Action()
{
    if (pCompte)
        pCompte->Enregistre(false);
    return false;
}

bool WStatResult::_FilePrint_Action()
{
    Print();
    return true;
}

// ---- window events --------------------------------------------------------------------------

void WStatResult::Event_Opening()
{
    for (StatsList *list : {m_listCategory, m_listType, m_listDescription})
        for (int c = 1; c <= 3; ++c) {
            list->setColumnAlignment(c, StatsList::Alignment::Decimal);
            const bool numberColumn = c == 1 && list != m_listCategory;
            list->setColumnAlignmentOffset(c, numberColumn ? 0 : -20);
        }
}

void WStatResult::Event_Resized()
{
    if (!m_splitter)
        return;
    QRect s = frameOf(m_splitter);
    if (s.top() < kSplitterLeast) {
        s.moveTop(kSplitterLeast);
        setFrameOf(m_splitter, s);
        const QRect l = frameOf(m_listCategory);
        setFrameOf(m_listCategory, QRect(l.left(), l.top(), l.width(), s.top() - l.top()));
    }
    const QRect p = frameOf(m_tabPanel2);
    const int top = s.top() + s.height();
    const int height = p.top() + p.height() - top - 5;
    const int half = int(p.width() / 2.0);
    const int width = int(p.width() / 2.0 - 5);
    setFrameOf(m_graphDebit, QRect(p.left() + 5, top, width, height));
    setFrameOf(m_graphCredit, QRect(p.left() + half, top, width, height));
}

void WStatResult::Event_Closing()
{
    if (!pCompte)
        return;
    Account &a = pCompte->account();
    a.wStatistiquesTop = geometry().top();
    a.wStatistiquesLeft = geometry().left();
    a.wStatistiquesWidth = m_central->width();
    a.wStatistiquesHeight = m_central->height();
    a.wStatistiquesMiddle = frameOf(m_splitter).top();
    const stats::PeriodTexts period{m_popJourDeb->currentText(), m_popMoisDeb->currentText(),
                                    m_popAnneeDeb->currentText(), m_popJourFin->currentText(),
                                    m_popMoisFin->currentText(), m_popAnneeFin->currentText()};
    period.toSettings();
}

void WStatResult::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        Event_Closing();
    }
    if (s_instance == this)
        s_instance = nullptr;
    event->accept();
}

void WStatResult::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateMenuEnabling();
}

// ---- installation -----------------------------------------------------------------------------

void installStatisticsWindow()
{
    shell::setWindowOpener(shell::WindowKind::Statistics, [](QWidget *widget) {
        auto *ledger = qobject_cast<Fenetre1 *>(widget);
        if (!ledger || ledger->account().count() == 0)
            return;
        WStatResult *w = WStatResult::instance();
        w->show();
        w->raise();
        w->activateWindow();
        w->Get(ledger);
    });
}
