// The statistics tables' row printer and the side-by-side charts, drawn on a
// recording surface: cell fills and texts, grey rules as the preferences
// ask, row colours, page breaks and the printed range; chart sizes, empty
// charts, charts moved to the next page.

#include <QtTest>

#include "foundations/routines.h"
#include "stats/core/statsprint.h"
#include "transfer/recordingsurface.h"

using stats::PrintedChart;
using stats::PrintedTable;

namespace {

// A category table of `n` rows: name, real debit, real credit, budget.
PrintedTable table(const QList<QStringList> &rows)
{
    PrintedTable t;
    t.rows = int(rows.size());
    t.columns = 4;
    t.widthSetting = QStringLiteral("1*,15%,15%,15%");
    t.cell = [rows](int r, int c) { return rows.value(r).value(c); };
    t.debitColumn = 1;
    t.creditColumn = 2;
    return t;
}

QList<QStringList> manyRows(int n)
{
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i)
        rows << QStringList{QStringLiteral("Cat %1").arg(i), QStringLiteral("%1.00").arg(i), "", ""};
    return rows;
}

PrintedChart chart(bool empty)
{
    PrintedChart c;
    c.empty = empty;
    c.paint = [](QPainter &, const QRectF &) {};
    return c;
}

} // namespace

class TestStatsPrint : public QObject {
    Q_OBJECT

    int m_headers = 0;
    tableprint::PageStart headerCounter()
    {
        return [this](qint64 &, qint64 &line) {
            ++m_headers;
            line = 4;   // page header (3) and table header (+1)
        };
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        routines::InitSettings();
        const QColor white(255, 255, 255);
        routines::gColorDebit = routines::gColorCredit = routines::gColorPaires = white;
        m_headers = 0;
    }

    // A row on line 4: fills from 32 to 42 (its glyphs' band) starting 1 point right of each
    // cell, column 0 from x + 3, the others ending 3 points short of the
    // cell's right edge; no rule without the preferences.
    void rowGeometry()
    {
        RecordingSurface g;   // W 500: widths 250, 75, 75, 75
        qint64 page = 1, line = 4;
        stats::printTableRows(g, table({{"Food", "1,234.50", "", "99.00"}}), headerCounter(), page, line);
        QCOMPARE(line, 5);
        QCOMPARE(page, 1);
        // No text runs on: the four cells filled at once, before the texts.
        const QList<DrawnItem> fills = g.ofKind(DrawnItem::Fill);
        QCOMPARE(fills.size(), 1);
        QCOMPARE(fills[0].x1, 16.0);
        QCOMPARE(fills[0].y1, 32.0);
        QCOMPARE(fills[0].x2, 250.0 + 3 * 75);
        QCOMPARE(fills[0].y2, 10.0);
        QCOMPARE(g.items.first().kind, DrawnItem::Fill);
        QCOMPARE(g.findText(QStringLiteral("Food"))->x1, 18.0);
        QCOMPARE(g.findText(QStringLiteral("Food"))->y1, 40.0);
        QCOMPARE(g.findText(QStringLiteral("1,234.50"))->x1, 265.0 + 75 - 48 - 3);
        QCOMPARE(g.findText(QStringLiteral("99.00"))->x1, 415.0 + 75 - 30 - 3);
        QVERIFY(g.ofKind(DrawnItem::Line).isEmpty());
        QCOMPARE(g.color(), QColor(0, 0, 0));
    }

    void greyRulesAsThePreferencesAsk_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("rules");
        QTest::newRow("none") << false << false << 0;
        QTest::newRow("horizontal") << true << false << 4;
        QTest::newRow("vertical") << false << true << 5;
        QTest::newRow("both") << true << true << 9;
    }

    void greyRulesAsThePreferencesAsk()
    {
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        QFETCH(int, rules);
        routines::gLignesHori = horizontal;
        routines::gLignesVerti = vertical;
        RecordingSurface g;
        qint64 page = 1, line = 4;
        stats::printTableRows(g, table({{"Food", "1.00", "", ""}}), headerCounter(), page, line);
        const QList<DrawnItem> lines = g.ofKind(DrawnItem::Line);
        QCOMPARE(lines.size(), rules);
        for (const DrawnItem &l : lines) {
            QCOMPARE(l.color, QColor(0xB3, 0xB3, 0xB3));
            QCOMPARE(l.penWidth, 1.0);
            if (l.x1 == l.x2) {   // vertical: from 32 to 42
                QCOMPARE(l.y1, 32.0);
                QCOMPARE(l.y2, 42.0);
            } else {
                QCOMPARE(l.y1, 41.5);   // inside the band
            }
        }
        // The texts stay black after a grey rule.
        for (const DrawnItem &t : g.ofKind(DrawnItem::Text))
            QCOMPARE(t.color, QColor(0, 0, 0));
    }

    // What the sheet shows (tableFaults): each fill covers its line's
    // glyphs from top to bottom, a label running past the table is cut at
    // its edge, and amounts too wide for their cells stay in them, so that
    // no two texts show over each other.
    void whatTheSheetShows()
    {
        routines::gLignesVerti = true;
        RecordingSurface g(200, 400);   // widths 85, 30, 30, 30
        qint64 page = 1, line = 4;
        const QString label = QStringLiteral("Another Codes, and everything else the categories leave out");
        stats::printTableRows(g, table({{label, "1,234,567.89", "", "12,345.00"}, {"Food", "", "98,765.43", ""}}),
                              headerCounter(), page, line);
        const QStringList faults = tableFaults(g, 15 + 85 + 3 * 30);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(g.findText(label)->clipRight, 190.0);
    }

    // Debit-only and credit-only fills, the second, fourth ... rows tinted,
    // channels kept within 0..255, white without print colours.
    void rowFills()
    {
        routines::gColorDebit = QColor(255, 200, 200);
        routines::gColorCredit = QColor(200, 255, 200);
        routines::gColorPaires = QColor(100, 240, 240);
        const QList<QStringList> rows{{"A", "1.00", "", ""},
                                      {"B", "1.00", "", ""},
                                      {"C", "", "-5.00", ""},
                                      {"D", "1.00", "2.00", ""},
                                      {"E", "", "", "300.00"}};
        RecordingSurface g;
        qint64 page = 1, line = 4;
        stats::printTableRows(g, table(rows), headerCounter(), page, line);
        // Rows on lines 4 to 8, their bands from 32, 42, ...
        QCOMPARE(firstFillAt(g, 32)->color, QColor(255, 200, 200));
        QCOMPARE(firstFillAt(g, 42)->color, QColor(100, 185, 185));   // 255+100-255, 200+240-255
        QCOMPARE(firstFillAt(g, 52)->color, QColor(200, 255, 200));   // a negative credit counts
        QCOMPARE(firstFillAt(g, 62)->color, QColor(100, 240, 240));   // both: white, tinted
        QCOMPARE(firstFillAt(g, 72)->color, QColor(255, 255, 255));   // the budget plays no part

        routines::gColorPaires = QColor(10, 10, 10);
        RecordingSurface dark;
        line = 4;
        stats::printTableRows(dark, table(rows), headerCounter(), page, line);
        QCOMPARE(firstFillAt(dark, 42)->color, QColor(10, 0, 0));

        routines::gNoPrintColor = true;
        RecordingSurface plain;
        line = 4;
        stats::printTableRows(plain, table(rows), headerCounter(), page, line);
        for (const DrawnItem &f : plain.ofKind(DrawnItem::Fill))
            QCOMPARE(f.color, QColor(255, 255, 255));
    }

    // Lines up to 20 fit 200 points; the row after goes to a new page under
    // its headers; the printed range draws pages 2 to 3 only.
    void pageBreaksAndRange()
    {
        RecordingSurface g(500, 200, 2, 3);
        qint64 page = 1, line = 4;
        stats::printTableRows(g, table(manyRows(60)), headerCounter(), page, line);
        // 17 rows a page: 17, 17, 17, 9.
        QCOMPARE(page, 4);
        QCOMPARE(line, 13);
        QCOMPARE(m_headers, 3);
        QCOMPARE(g.sheets(), qint64(2));
        QVERIFY(!g.findText(QStringLiteral("Cat 17")));
        QCOMPARE(g.findText(QStringLiteral("Cat 18"))->sheet, 0);
        QCOMPARE(g.findText(QStringLiteral("Cat 18"))->y1, 40.0);
        QCOMPARE(g.findText(QStringLiteral("Cat 35"))->sheet, 1);
        QVERIFY(!g.findText(QStringLiteral("Cat 52")));

        // A row whose baseline falls exactly on the bottom stays.
        RecordingSurface exact;
        page = 1;
        line = 20;
        stats::printTableRows(exact, table(manyRows(2)), headerCounter(), page, line);
        QCOMPARE(exact.findText(QStringLiteral("Cat 1"))->sheet, 0);
        QCOMPARE(exact.findText(QStringLiteral("Cat 2"))->sheet, 1);

        // No rows: nothing drawn, nothing moved.
        RecordingSurface empty;
        page = 1;
        line = 4;
        stats::printTableRows(empty, table({}), headerCounter(), page, line);
        QVERIFY(empty.items.isEmpty());
        QCOMPARE(line, 4);
    }

    void chartHeights_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("printed");
        QTest::newRow("window chart") << 406.0 << 340.0 << 209;
        QTest::newRow("no width") << 0.0 << 340.0 << 0;
        QTest::newRow("negative height") << 406.0 << -20.0 << 0;
        QTest::newRow("negative width") << -406.0 << 340.0 << 0;
        QTest::newRow("flat") << 406.0 << 0.0 << 0;
    }

    void chartHeights()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, printed);
        QCOMPARE(stats::chartPrintHeight(width, height), printed);
    }

    // Both charts below the rows, side by side; the line moves below them.
    void chartsSideBySide()
    {
        RecordingSurface g(500, 800);
        qint64 page = 1, line = 10;
        stats::printChartsSideBySide(g, chart(false), chart(false), 209, headerCounter(), page, line);
        const QList<DrawnItem> charts = g.ofKind(DrawnItem::Vector);
        QCOMPARE(charts.size(), 2);
        QCOMPARE(QRectF(charts[0].x1, charts[0].y1, charts[0].x2, charts[0].y2), QRectF(15, 100, 250, 209));
        QCOMPARE(QRectF(charts[1].x1, charts[1].y1, charts[1].x2, charts[1].y2), QRectF(265, 100, 250, 209));
        QCOMPARE(line, 10 + 21);
        QCOMPARE(page, 1);
    }

    // An empty chart is not printed; two empty charts take no room.
    void emptyChartsAreNotPrinted()
    {
        RecordingSurface g(500, 800);
        qint64 page = 1, line = 10;
        stats::printChartsSideBySide(g, chart(true), chart(false), 209, headerCounter(), page, line);
        QCOMPARE(g.ofKind(DrawnItem::Vector).size(), 1);
        QCOMPARE(g.ofKind(DrawnItem::Vector)[0].x1, 265.0);

        RecordingSurface none(500, 800);
        line = 10;
        stats::printChartsSideBySide(none, chart(true), chart(true), 209, headerCounter(), page, line);
        QVERIFY(none.items.isEmpty());
        QCOMPARE(line, 10);
    }

    // Charts that do not fit below the rows go to the next page, under its
    // header; on a page outside the range they are not drawn, yet the line
    // still moves past them.
    void chartsThatDoNotFitGoToTheNextPage()
    {
        RecordingSurface g(500, 300);
        qint64 page = 1, line = 20;
        stats::printChartsSideBySide(g, chart(false), chart(false), 209, headerCounter(), page, line);
        QCOMPARE(page, 2);
        QCOMPARE(m_headers, 1);
        QCOMPARE(g.sheets(), qint64(2));
        const QList<DrawnItem> charts = g.ofKind(DrawnItem::Vector);
        QCOMPARE(charts.size(), 2);
        QCOMPARE(charts[0].sheet, 1);
        QCOMPARE(charts[0].y1, 40.0);
        QCOMPARE(line, 4 + 21);

        RecordingSurface outside(500, 800, 2, 2);
        page = 1;
        line = 10;
        stats::printChartsSideBySide(outside, chart(false), chart(false), 209, headerCounter(), page, line);
        QVERIFY(outside.ofKind(DrawnItem::Vector).isEmpty());
        QCOMPARE(line, 31);
    }
};

QTEST_GUILESS_MAIN(TestStatsPrint)
#include "tst_statsprint.moc"
