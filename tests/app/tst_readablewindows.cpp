// What a user reads in the windows at the frames they open with: every
// heading, amount and legend drawn whole (never cut, never elided into a
// shorter number) inside its cell, the charts' pies of a useful size, and
// the monthly total line under the list's own columns.

#include "app/capplication.h"
#include "app/windowwiring.h"
#include "autoannual/wautoannee.h"
#include "automonthly/wautomois.h"
#include "budget/wbudget.h"
#include "document/account.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"
#include "shell/textlook.h"
#include "shell/windowhooks.h"
#include "statdetail/detailstat.h"
#include "stats/statslist.h"
#include "stats/wstatresult.h"
#include "testsupport.h"
#include "textrecorder.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QGraphicsScene>
#include <QPainter>
#include <QPieSeries>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolTip>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QtTest>

#include <algorithm>
#include <optional>

namespace {

using textrecorder::DrawnText;

const QChar kEllipsis(0x2026);

// An annual row: day, month codes, description, category, debit, credit.
QStringList annualRow(const QString &codes, const QString &debit, const QString &credit)
{
    return {QString(), QStringLiteral("05"), QStringLiteral("Transfer"), QStringLiteral("Insurance"),
            QStringLiteral("House"), debit, credit, QString(), codes};
}

int pixelsOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// An amount as lists show it (or the row of "#" of one too wide for any
// size, or its start elided at the smallest size).
bool isAmount(const QString &text)
{
    static const QRegularExpression amount(
        QStringLiteral("^(-?[0-9][0-9,. \\x{00a0}\\x{202f}]*[.,][0-9]{2}|#+|-?[0-9][0-9,.]*\\x{2026})$"));
    return amount.match(text.trimmed()).hasMatch();
}

// The tooltip shown for a help event at `local` in `viewport`, as plain text
// ("" when none shows).
QString tipAt(QWidget *viewport, const QPoint &local)
{
    QToolTip::showText(QPoint(), QString());   // hides at once
    QHelpEvent help(QEvent::ToolTip, local, viewport->mapToGlobal(local));
    QApplication::sendEvent(viewport, &help);
    if (!QToolTip::isVisible())
        return QString();
    const QString shown = QToolTip::text();
    QToolTip::showText(QPoint(), QString());
    return Qt::mightBeRichText(shown) ? QTextDocumentFragment::fromHtml(shown).toPlainText() : shown;
}

// Every text of `view` but its amounts is drawn at 8 px or more, and every
// elided one (cell or heading) is whole in the tooltip where it is drawn.
QStringList smallOrTiplessTexts(QTableView *view, const QList<textrecorder::DrawnText> &texts)
{
    QStringList faults;
    QHeaderView *header = view->horizontalHeader();
    for (const textrecorder::DrawnText &t : texts) {
        if (pixelsOf(t.font) < 8 && !isAmount(t.text))
            faults << QStringLiteral("\"%1\" drawn at %2 px").arg(t.text).arg(pixelsOf(t.font));
        if (!t.text.contains(kEllipsis))
            continue;
        const QPoint centre = t.box.center().toPoint();
        QString whole, tip;
        if (header->isVisible() && header->geometry().contains(centre)) {
            const QPoint local = header->viewport()->mapFrom(view, centre);
            whole = view->model()->headerData(header->logicalIndexAt(local), Qt::Horizontal).toString();
            tip = tipAt(header->viewport(), local);
        } else {
            const QPoint local = view->viewport()->mapFrom(view, centre);
            whole = view->indexAt(local).data().toString();
            tip = tipAt(view->viewport(), local);
        }
        if (whole.isEmpty() || tip != whole)
            faults << QStringLiteral("\"%1\" elided, its tip is \"%2\" for \"%3\"").arg(t.text, tip, whole);
    }
    return faults;
}

// The texts drawn inside `area` (in the control's coordinates).
QList<DrawnText> textsIn(const QList<DrawnText> &texts, const QRectF &area)
{
    QList<DrawnText> out;
    for (const DrawnText &t : texts)
        if (area.intersects(t.box))
            out << t;
    return out;
}

QString describe(const QList<DrawnText> &texts)
{
    QStringList parts;
    for (const DrawnText &t : texts)
        parts << QStringLiteral("\"%1\" %2px [%3..%4]")
                     .arg(t.text)
                     .arg(t.font.pixelSize() > 0 ? t.font.pixelSize() : QFontInfo(t.font).pixelSize())
                     .arg(t.box.left())
                     .arg(t.box.right());
    return parts.join(QStringLiteral(", "));
}

// `text` is drawn whole in `cell`: one drawn text inside the cell equal to
// it, whose width in the font it was drawn in fits the cell.
QString wholeIn(const QList<DrawnText> &texts, const QString &text, const QRect &cell)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return QString();
    const QList<DrawnText> inside = textsIn(texts, QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5));
    for (const DrawnText &t : inside) {
        if (t.text.trimmed() != wanted)
            continue;
        if (t.clipped)
            return QStringLiteral("\"%1\" is cut by the clip").arg(wanted);
        const int width = QFontMetrics(t.font).horizontalAdvance(t.text.trimmed());
        if (width > cell.width())
            return QStringLiteral("\"%1\" is %2 px wide in a %3 px cell").arg(wanted).arg(width).arg(cell.width());
        if (t.box.left() < cell.left() - 0.5 || t.box.right() > cell.left() + cell.width() + 0.5)
            return QStringLiteral("\"%1\" drawn at %2..%3, outside its cell %4..%5")
                .arg(wanted)
                .arg(t.box.left())
                .arg(t.box.right())
                .arg(cell.left())
                .arg(cell.left() + cell.width());
        return QString();
    }
    // A heading broken onto lines: the lines, top to bottom, make the text.
    QList<DrawnText> lines = inside;
    std::sort(lines.begin(), lines.end(), [](const DrawnText &a, const DrawnText &b) { return a.box.top() < b.box.top(); });
    QStringList words;
    bool whole = lines.size() > 1;
    for (const DrawnText &t : lines) {
        words << t.text.trimmed();
        whole = whole && !t.clipped && QFontMetrics(t.font).horizontalAdvance(t.text.trimmed()) <= cell.width()
                && t.box.left() >= cell.left() - 0.5 && t.box.right() <= cell.left() + cell.width() + 0.5
                && t.box.top() >= cell.top() - 0.5 && t.box.bottom() <= cell.top() + cell.height() + 0.5;
    }
    if (whole && words.join(QLatin1Char(' ')) == wanted)
        return QString();
    return QStringLiteral("\"%1\" not drawn whole in its cell; drawn there: %2").arg(wanted, describe(inside));
}

// Every heading of `columns` and `headingsOnly`, and every cell of
// `columns`, drawn whole.
QStringList unreadableIn(QTableView *view, const QList<int> &columns, const QList<int> &headingsOnly)
{
    QStringList faults;
    const QList<DrawnText> texts = textrecorder::textsOf(view);
    QHeaderView *header = view->horizontalHeader();
    QAbstractItemModel *model = view->model();
    for (int column : columns + headingsOnly) {
        if (view->isColumnHidden(column))
            continue;
        if (header->isVisible()) {
            const QRect section(header->pos().x() + header->sectionViewportPosition(column), header->pos().y(),
                                header->sectionSize(column), header->height());
            const QString fault =
                wholeIn(texts, model->headerData(column, Qt::Horizontal).toString(), section);
            if (!fault.isEmpty())
                faults << QStringLiteral("heading %1: %2").arg(column).arg(fault);
        }
        for (int row = 0; row < model->rowCount() && columns.contains(column); ++row) {
            const QModelIndex index = model->index(row, column);
            QRect cell = view->visualRect(index);
            if (!cell.isValid() || !view->viewport()->rect().intersects(cell))
                continue;
            cell.translate(view->viewport()->pos());
            const QString fault = wholeIn(texts, index.data().toString(), cell);
            if (!fault.isEmpty())
                faults << QStringLiteral("row %1 column %2: %3").arg(row).arg(column).arg(fault);
        }
    }
    return faults;
}

// The texts drawn in `area` that are cut (an ellipsis, a clip) or leave
// it, and those of `wholeTexts` not drawn whole.
QStringList cutTexts(const QList<DrawnText> &texts, const QRectF &area, const QStringList &wholeTexts)
{
    QStringList faults;
    for (const DrawnText &t : texts) {
        if (t.text.contains(kEllipsis) || t.text.contains(QLatin1String("...")) || t.clipped)
            faults << QStringLiteral("cut: \"%1\"").arg(t.text);
        else if (!area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.box))
            faults << QStringLiteral("\"%1\" leaves the chart").arg(t.text);
    }
    for (const QString &whole : wholeTexts) {
        bool found = false;
        for (const DrawnText &t : texts)
            found = found || t.text.trimmed() == whole;
        if (!found)
            faults << QStringLiteral("\"%1\" not drawn whole: %2").arg(whole, describe(texts));
    }
    return faults;
}

// The texts a chart draws on screen that are cut or leave its view.
QStringList cutTextsOf(QChartView *view, const QStringList &wholeTexts)
{
    return cutTexts(textrecorder::textsOf(view), QRectF(QPointF(0, 0), QSizeF(view->size())), wholeTexts);
}

// The same on paper: the printout draws the chart's scene scaled into its
// place on the page.
QStringList cutTextsOnPaper(QChartView *view, const QStringList &wholeTexts)
{
    const QSize page(600, 600 * view->height() / std::max(view->width(), 1));
    textrecorder::Device paper(page);
    {
        QPainter painter(&paper);
        view->chart()->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(page)),
                                       QRectF(QPointF(0, 0), QSizeF(view->size())), Qt::IgnoreAspectRatio);
    }
    return cutTexts(paper.texts, QRectF(QPointF(0, 0), QSizeF(page)), wholeTexts);
}

QStringList legendOf(QChartView *view)
{
    QStringList out;
    for (QAbstractSeries *series : view->chart()->series())
        if (auto *pie = qobject_cast<QPieSeries *>(series))
            for (QPieSlice *slice : pie->slices())
                if (slice->value() > 0)
                    out << slice->label().section(QLatin1Char(':'), 0, 0);
    return out;
}

double pieDiameter(QChartView *view)
{
    for (QAbstractSeries *series : view->chart()->series())
        if (auto *pie = qobject_cast<QPieSeries *>(series)) {
            const QRectF plot = view->chart()->plotArea();
            return std::min(plot.width(), plot.height()) * pie->pieSize();
        }
    return 0;
}

} // namespace

class TestReadableWindows : public QObject {
    Q_OBJECT

    std::optional<testsupport::WindowFixture> m_fx;
    QPointer<Fenetre1> m_ledger;

    // A ledger whose amounts are as wide as a household's get: sums of
    // thousands in every month, totals of tens of thousands, every default
    // category in use, and more monthly operations than the list shows.
    Fenetre1 *makeLedger()
    {
        auto *w = new Fenetre1;
        w->setTitle(QStringLiteral("Household.qxv"));
        Account &a = w->account();
        a.FieldSoldeInit = QStringLiteral("1,000.00");
        a.FieldSoldeBanque = a.FieldSoldeInit;
        a.TriListOperation = 1;
        const QStringList categories = routines::ListeCategories.mid(0, int(routines::NbCategories));
        int day = 1;
        for (const QString &category : categories) {
            const QString date = QStringLiteral("%1/03/2024").arg(day++, 2, 10, QLatin1Char('0'));
            a.appendOperationRow({" ", date, QStringLiteral("Card"), QStringLiteral("Household"), category,
                                  QStringLiteral("12,345.67"), QString(), QString(), QString::number(day)});
            a.appendOperationRow({" ", date, QStringLiteral("Transfer"), QStringLiteral("Salary"), category,
                                  QString(), QStringLiteral("23,456.78"), QString(), QString::number(day)});
        }
        // More operations of the first category than its detail shows at once.
        for (int i = 0; i < 12; ++i)
            a.appendOperationRow({" ", QStringLiteral("%1/03/2024").arg(20 + i), QStringLiteral("Card"),
                                  QStringLiteral("Groceries"), categories.value(0), QStringLiteral("1,234.56"),
                                  QString(), QString(), QString::number(40 + i)});
        a.FieldOpAutoAnnee = {annualRow(QStringLiteral("010203040506070809101112"), QStringLiteral("2,481.00"), QString()),
                              annualRow(QStringLiteral("010203040506070809101112"), QStringLiteral("9,864.67"),
                                        QStringLiteral("12,345.67")),
                              annualRow(QStringLiteral("0612"), QStringLiteral("1,000.00"), QString())};
        for (int i = 0; i < 14; ++i)
            a.FieldOpAutoMois << QStringList{QString(), QString::number(1 + i), routines::ListeNature.value(4),
                                             QStringLiteral("Rent"), QStringLiteral("House"),
                                             QStringLiteral("12,345.67"), QStringLiteral("2,481.00"), QString()};
        a.joursaisie = QStringLiteral("15");
        a.moissaisie = QStringLiteral("03");
        a.anneesaisie = QStringLiteral("2024");
        w->resize(800, 400);
        m_ledger = w;
        return ledgertest::settleAndShow(w);
    }

    template <typename W>
    W *openFor(shell::WindowKind kind)
    {
        if (!shell::openWindow(kind, m_ledger))
            return nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<W *>(w); window && window->isVisible())
                return window;
        return nullptr;
    }

    DetailStat *openDetail(WStatResult *stats)
    {
        stats->ListResultatCategory()->selectRow(0);
        stats->ListResultatCategory_DoublePressed();
        return DetailStat::existing();
    }

    static void settle(QWidget *w)
    {
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { installWindows(); }

    void init()
    {
        testsupport::WindowFixture::Options options;
        options.today = QDate(2024, 3, 31);
        m_fx.emplace(options);
        // The preferences a first start writes.
        Capplication::PrefsParDefaut();
        // The statistics of March, the month of the ledger's operations.
        routines::StatJourDebut = QStringLiteral("1");
        routines::StatMoisDebut = QStringLiteral("3");
        routines::statAnneeDebut = QStringLiteral("2024");
        routines::StatJourFin = QStringLiteral("31");
        routines::statMoisFin = QStringLiteral("3");
        routines::statAnneeFin = QStringLiteral("2024");
        makeLedger();
    }

    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<WAutoAnnee *>(w) || qobject_cast<WAutoMois *>(w) || qobject_cast<WStatResult *>(w)
                || qobject_cast<DetailStat *>(w) || qobject_cast<WBudget *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<Fenetre1>> ledgers{m_ledger};
        ledgertest::deleteLedgers(ledgers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fx.reset();
    }

    // Every heading and amount of the lists, at the windows' own frames.
    void listTextsAreWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<int>>("headingsOnly");   // texts cut at their end as the ledger does
        QTest::addColumn<bool>("smallest");             // the window made as small as it goes
        struct Row {
            const char *tag;
            QString window, list;
            QList<int> columns, headingsOnly;
        };
        const QList<Row> rows{
            {"annual list", "annual", "ListOperation", {1, 2, 4, 5, 6, 7}, {}},
            {"annual recapitulation", "annual", "TotalOperation", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {}},
            {"monthly list", "monthly", "ListOperation", {1, 2, 4, 5, 6}, {}},
            {"monthly total line", "monthly", "TotalOperation", {3, 5, 6}, {}},
            {"statistics categories", "statistics", "ListResultatCategory", {0, 1, 2, 3}, {}},
            {"statistics types", "statistics", "ListResultatType", {0, 1, 2, 3}, {}},
            {"statistics descriptions", "statistics", "ListResultatDescription", {1, 2, 3}, {0}},
            {"detail", "detail", "ListOpSel", {0, 1, 2, 4, 5, 6}, {3}},
            {"ledger", "ledger", "ListOperation", {1, 2, 5, 6, 7}, {3, 4}},
        };
        for (bool smallest : {false, true})
            for (const Row &r : rows)
                QTest::newRow(qPrintable(QString::fromLatin1(r.tag) + (smallest ? QStringLiteral(", smallest") : QString())))
                    << r.window << r.list << r.columns << r.headingsOnly << smallest;
    }
    void listTextsAreWhole()
    {
        QFETCH(QString, window);
        QFETCH(QString, list);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, headingsOnly);
        QWidget *w = m_ledger;
        if (window == QLatin1String("annual"))
            w = openFor<WAutoAnnee>(shell::WindowKind::AnnualAuto);
        else if (window == QLatin1String("monthly"))
            w = openFor<WAutoMois>(shell::WindowKind::MonthlyAuto);
        else if (window != QLatin1String("ledger")) {
            auto *stats = openFor<WStatResult>(shell::WindowKind::Statistics);
            QVERIFY(stats);
            w = stats;
            if (list == QLatin1String("ListResultatType"))
                stats->TabPanel2()->setCurrentIndex(1);
            else if (list == QLatin1String("ListResultatDescription"))
                stats->TabPanel2()->setCurrentIndex(2);
            if (window == QLatin1String("detail"))
                w = openDetail(stats);
        }
        QVERIFY(w);
        settle(w);
        QFETCH(bool, smallest);
        if (smallest) {
            w->resize(1, 1);   // its minimum size
            QCoreApplication::processEvents();
        }
        auto *view = w->findChild<QTableView *>(list);
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QVERIFY(view->model()->rowCount() > 0);
        // The lists that hold more than they show have their scroll bar.
        if (window == QLatin1String("detail") || (window == QLatin1String("monthly") && list == QLatin1String("ListOperation")))
            QVERIFY(view->verticalScrollBar()->isVisible());
        testsupport::saveShot(w, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));
        QStringList faults = unreadableIn(view, columns, headingsOnly);
        faults << smallOrTiplessTexts(view, textrecorder::textsOf(view));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // A text other than an amount that does not fit its cell or heading even
    // at the smallest readable size is elided there and whole in its tip.
    void tooLongTextsAreElidedWithTheirTips_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("width");   // the column narrowed to this; 0 left as it opens
        QTest::addColumn<bool>("heading");
        QTest::addColumn<QString>("text");
        QTest::newRow("detail type") << "detail" << "ListOpSel" << 2 << 0 << false << "International standing order";
        QTest::newRow("detail type, narrow") << "detail" << "ListOpSel" << 2 << 30 << false << "Auto Transf.";
        QTest::newRow("annual total heading") << "annual" << "ListOperation" << 7 << 30 << true << "Annual Total";
        QTest::newRow("monthly type") << "monthly" << "ListOperation" << 2 << 30 << false << "Auto Transf.";
        QTest::newRow("recapitulation row name") << "annual" << "TotalOperation" << 0 << 14 << false << "Credit";
        QTest::newRow("detail heading") << "detail" << "ListOpSel" << 6 << 30 << true << "Accumulation";
    }
    void tooLongTextsAreElidedWithTheirTips()
    {
        QFETCH(QString, window);
        QFETCH(QString, list);
        QFETCH(int, column);
        QFETCH(int, width);
        QFETCH(bool, heading);
        QFETCH(QString, text);
        if (window == QLatin1String("detail"))
            m_ledger->account().setCell(0, 2, text);   // the first operation of the detail
        QWidget *w = nullptr;
        if (window == QLatin1String("annual"))
            w = openFor<WAutoAnnee>(shell::WindowKind::AnnualAuto);
        else if (window == QLatin1String("monthly"))
            w = openFor<WAutoMois>(shell::WindowKind::MonthlyAuto);
        else if (auto *stats = openFor<WStatResult>(shell::WindowKind::Statistics))
            w = openDetail(stats);
        QVERIFY(w);
        settle(w);
        auto *view = w->findChild<QTableView *>(list);
        QVERIFY(view);
        if (width > 0)
            view->horizontalHeader()->resizeSection(column, width);
        QCoreApplication::processEvents();
        testsupport::saveShot(w, QStringLiteral("elided-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));
        const QList<DrawnText> texts = textrecorder::textsOf(view);
        // The text is drawn elided where it belongs.
        QHeaderView *header = view->horizontalHeader();
        bool elided = false;
        for (const DrawnText &t : texts) {
            const QPoint centre = t.box.center().toPoint();
            const bool inHeader = header->geometry().contains(centre);
            if (inHeader != heading || !t.text.contains(kEllipsis))
                continue;
            const int at = inHeader ? header->logicalIndexAt(header->viewport()->mapFrom(view, centre))
                                    : view->indexAt(view->viewport()->mapFrom(view, centre)).column();
            elided = elided || (at == column && text.startsWith(t.text.chopped(1)));
        }
        QVERIFY2(elided, qPrintable(describe(texts)));
        const QStringList faults = smallOrTiplessTexts(view, texts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // When the monthly list shows its scroll bar, the total line's amounts
    // still stand under the list's debit and credit columns.
    void monthlyTotalsStandUnderTheirColumns()
    {
        auto *w = openFor<WAutoMois>(shell::WindowKind::MonthlyAuto);
        QVERIFY(w);
        settle(w);
        QVERIFY(w->ListOperation()->verticalScrollBar()->isVisible());
        QTableView *list = w->ListOperation();
        QTableView *total = w->TotalOperation();
        for (int column : {3, 5, 6}) {
            const int listLeft =
                list->viewport()->mapTo(w, QPoint(list->columnViewportPosition(column), 0)).x();
            const int totalLeft =
                total->viewport()->mapTo(w, QPoint(total->columnViewportPosition(column), 0)).x();
            QCOMPARE(totalLeft, listLeft);
            QCOMPARE(total->columnWidth(column), list->columnWidth(column));
        }
    }

    // The pies use their area and their legends read whole, at the frame
    // the window opens with and with the splitter as low as it goes.
    void pieChartsReadWhole_data()
    {
        QTest::addColumn<bool>("lowSplitter");
        QTest::newRow("opening frame") << false;
        QTest::newRow("lowest splitter") << true;
    }
    void pieChartsReadWhole()
    {
        QFETCH(bool, lowSplitter);
        auto *stats = openFor<WStatResult>(shell::WindowKind::Statistics);
        QVERIFY(stats);
        settle(stats);
        if (lowSplitter) {
            stats->LigneSeparatrice_MouseDown(0, 0);
            stats->LigneSeparatrice_MouseDrag(0, 5000);
            QCoreApplication::processEvents();
        }
        testsupport::saveShot(stats, lowSplitter ? QStringLiteral("statistics-low") : QStringLiteral("statistics"));
        for (QChartView *view : {stats->GraphiqueDebit(), stats->GraphiqueCredit()}) {
            const QStringList legend = legendOf(view);
            QVERIFY(!legend.isEmpty());
            QStringList faults = cutTextsOf(view, legend);
            // The names at a readable size.
            for (const DrawnText &t : textrecorder::textsOf(view))
                if (legend.contains(t.text.trimmed()) && pixelsOf(t.font) < 8)
                    faults << QStringLiteral("\"%1\" drawn at %2 px").arg(t.text).arg(pixelsOf(t.font));
            QVERIFY2(faults.isEmpty(), qPrintable(view->objectName() + QStringLiteral(": ")
                                                  + faults.join(QStringLiteral("\n"))));
            const QStringList onPaper = cutTextsOnPaper(view, legend);
            QVERIFY2(onPaper.isEmpty(), qPrintable(view->objectName() + QStringLiteral(" on paper: ")
                                                   + onPaper.join(QStringLiteral("\n"))));
            const double least = std::min(view->width(), view->height());
            QVERIFY2(pieDiameter(view) >= 0.45 * least,
                     qPrintable(QStringLiteral("%1: pie %2 px across in %3x%4")
                                    .arg(view->objectName())
                                    .arg(pieDiameter(view))
                                    .arg(view->width())
                                    .arg(view->height())));
        }
    }

    // The budget chart's labels read whole with the splitter where it opens
    // and as low as it goes.
    void budgetChartLabelsReadWhole_data()
    {
        QTest::addColumn<bool>("lowSplitter");
        QTest::addColumn<bool>("noOperations");   // amounts of cents on the value axis
        QTest::newRow("opening frame") << false << false;
        QTest::newRow("lowest splitter") << true << false;
        QTest::newRow("lowest splitter, no operations") << true << true;
    }
    void budgetChartLabelsReadWhole()
    {
        QFETCH(bool, lowSplitter);
        QFETCH(bool, noOperations);
        if (noOperations)
            m_ledger->account().clearOperations();
        auto *w = openFor<WBudget>(shell::WindowKind::Budget);
        QVERIFY(w);
        settle(w);
        if (lowSplitter) {
            w->Canvas1_MouseDown(0, 0);
            w->Canvas1_MouseDrag(0, 5000);
            QCoreApplication::processEvents();
        }
        testsupport::saveShot(w, QStringLiteral("budget-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));
        auto *view = w->findChild<QChartView *>();
        QVERIFY(view);
        QStringList months;
        for (QAbstractAxis *axis : view->chart()->axes(Qt::Horizontal))
            if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
                months = categories->categories();
        QCOMPARE(months.size(), 13);
        const QStringList faults = cutTextsOf(view, months);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // A tip of several sentences, each on its own line (CR, LF or both),
    // shows them on lines of their own.
    void toolTipsKeepTheirLines_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::newRow("CR") << "First sentence.\rSecond sentence.";
        QTest::newRow("CR LF") << "First sentence.\r\nSecond sentence.";
        QTest::newRow("LF") << "First sentence.\nSecond sentence.";
    }
    void toolTipsKeepTheirLines()
    {
        QFETCH(QString, tip);
        shell::wrapLongToolTips();
        QWidget target;
        target.setToolTip(tip);
        target.resize(100, 30);
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), target.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&target, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        const QString shown = QToolTip::text();
        QToolTip::hideText();
        // Shown as its own lines: a line break the tip's label honours.
        const bool lines = Qt::mightBeRichText(shown) ? shown.contains(QLatin1String("<br>"))
                                                      : shown.contains(QLatin1Char('\n')) && !shown.contains(QLatin1Char('\r'));
        QVERIFY2(lines, qPrintable(shown));
    }
};

QTEST_MAIN(TestReadableWindows)
#include "tst_readablewindows.moc"
