// The printed layout of the statistics detail, drawn on a recording surface:
// page header, boxed table header, rows with their fills, texts and rules,
// the closing rule, page breaks and the printed range, row colours.

#include <QtTest>

#include "document/account.h"
#include "foundations/routines.h"
#include "statdetail/core/detailprint.h"
#include "statdetail/core/detailrows.h"
#include "foundations/seams.h"
#include "transfer/tableprint.h"
#include "transfer/recordingsurface.h"

using statdetail::DetailRows;

namespace {

// `n` Food operations, debits of 1.00, 2.00, ... (every third a credit).
void fillFood(Account &a, int n)
{
    for (int i = 1; i <= n; ++i) {
        const QString amount = QString::number(i) + QStringLiteral(".00");
        const bool credit = i % 3 == 0;
        a.appendOperationRow({"", QStringLiteral("%1/01/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                              "Card", QStringLiteral("Item %1").arg(i), "Food", credit ? "" : amount,
                              credit ? amount : "", "", "1"});
    }
}

// The detail of the Food category over every row of `a`.
void fillDetail(DetailRows &rows, const Account &a)
{
    statdetail::DetailQuery q;
    q.label = QStringLiteral("Food");
    q.kind = 1;
    q.first = 1;
    q.last = a.count();
    rows.fill(a, q);
}

void fillRows(DetailRows &rows, Account &a, int n)
{
    fillFood(a, n);
    fillDetail(rows, a);
}

int count(const RecordingSurface &g, const QString &text)
{
    return int(g.texts().count(text));
}

} // namespace

class TestDetailPrint : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        routines::InitSettings();
        const QColor white(255, 255, 255);
        routines::gColorDebit = routines::gColorCredit = routines::gColorPaires = white;
    }

    // An amount wider than its cell (debit, credit or accumulation) is
    // printed whole inside it in a smaller font, ending on the cell's right
    // edge, at a readable size; one that fits keeps the font as it is.
    void wideAmountsStayInTheirCells()
    {
        Account a;
        a.appendOperationRow({"", "02/01/2024", "Card", "Car", "Food", "1,234,567.89", "", "", "1"});
        a.appendOperationRow({"", "03/01/2024", "Card", "Bread", "Food", "", "12,345,678.90", "", "1"});
        a.appendOperationRow({"", "04/01/2024", "Card", "Milk", "Food", "1.00", "", "", "1"});
        DetailRows rows;
        fillDetail(rows, a);
        RecordingSurface g;
        statdetail::printDetail(g, rows, QStringLiteral("Food"));
        const QList<double> left{15, 25, 75, 120, 325, 380, 435, 490};
        int amounts = 0;
        for (const DrawnItem &t : g.ofKind(DrawnItem::Text)) {
            if (t.y1 <= 30 || t.x1 < 325)   // the headers, the texts before the amounts
                continue;
            int k = 4;
            while (k < 6 && t.x1 >= left[k + 1])
                ++k;
            const double right = t.x1 + t.width(9);
            QVERIFY2(t.x1 >= left[k] + 1 && qAbs(right - left[k + 1]) < 1e-9,
                     qPrintable(QStringLiteral("\"%1\" at %2..%3").arg(t.text).arg(t.x1).arg(right)));
            QVERIFY(t.size >= tableprint::kSmallestPrintSize);
            QCOMPARE(t.size < 9 || t.stretch < 100, 6.0 * t.text.size() > 55 - 4);
            ++amounts;
        }
        QVERIFY(amounts >= 6);
        QVERIFY(g.findText(QStringLiteral("1,234,567.89")));
        QVERIFY(g.findText(QStringLiteral("12,345,678.90")));
    }

    // What the sheet shows (tableFaults): each fill covers its line's
    // glyphs from top to bottom, so that a description running on is hidden
    // whole under the amounts' fills; one running past the table is cut at
    // its edge, where no cell covers it; no two texts show over each other.
    void whatTheSheetShows_data()
    {
        QTest::addColumn<double>("surfaceWidth");
        QTest::newRow("500 wide") << 500.0;
        QTest::newRow("300 wide") << 300.0;
    }
    void whatTheSheetShows()
    {
        QFETCH(double, surfaceWidth);
        routines::gColorDebit = QColor(255, 220, 220);
        Account a;
        a.appendOperationRow({"x", "02/01/2024", "Depot Count", "Health insurance for the whole family, dental care"
                              " included, and the optician's bill of the summer", "Food", "1,234,567.89", "", "", "1"});
        a.appendOperationRow({"", "03/01/2024", "Transfer", "Bakery", "Food", "", "12,345,678.90", "", "1"});
        DetailRows rows;
        fillDetail(rows, a);
        RecordingSurface g(surfaceWidth, 400);
        statdetail::printDetail(g, rows, QStringLiteral("Food"));
        double right = tableprint::kLeft;
        for (qint64 w : tableprint::columnWidths(QStringLiteral("2%,10%,9%,1*,11%,11%,11%"), 7, surfaceWidth))
            right += double(w);
        const QStringList faults = tableFaults(g, right);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        const DrawnItem *description = g.findText(a.cell(0, 3));
        QVERIFY(description);
        QCOMPARE(description->clipRight, right);
    }

    // Page 1: the page header on line 1, the table header on line 3, the
    // rows from line 4, each cell filled, its text placed and its right rule
    // drawn, and one closing rule under the last row.
    void firstPageLayout()
    {
        Account a;
        DetailRows rows;
        fillRows(rows, a, 2);   // two operations, the separator, the Total row
        RecordingSurface g;
        statdetail::printDetail(g, rows, QStringLiteral("Food - Home"));

        QCOMPARE(g.family, QStringLiteral("Monaco"));
        QCOMPARE(g.pointSize, 9);
        QCOMPARE(g.sheets(), qint64(1));

        // Page header: the title measured in regular (66) and drawn in bold.
        const DrawnItem *title = g.findText(QStringLiteral("Food - Home"));
        QVERIFY(title);
        QCOMPARE(title->x1, (500 - 66) / 2.0);
        QCOMPARE(title->y1, 12.0);
        QVERIFY(title->bold);
        const DrawnItem *date = g.findText(tableprint::dateText(seams::today()));
        QVERIFY(date);
        QCOMPARE(date->x1, 15.0);
        QCOMPARE(date->y1, 10.0);
        QVERIFY(!date->bold);
        const DrawnItem *pageNo = g.findText(QStringLiteral("Page 1"));
        QVERIFY(pageNo);
        QCOMPARE(pageNo->x1, 500.0 - 36 - 10);

        // Table header on line 3: pen 2; rules across at 22 and 31 (inside
        // the header line's band, which ends at 32), vertical rules from 22
        // to 32 to meet the rows' rules.
        const DrawnItem *heading = g.findText(QStringLiteral("Description"));
        QVERIFY(heading);
        QCOMPARE(heading->y1, 30.0);
        QCOMPARE(heading->x1, 120 + (205 - 66) / 2.0);
        QList<DrawnItem> headerRules;
        for (const DrawnItem &i : g.ofKind(DrawnItem::Line))
            if (i.penWidth == 2)
                headerRules << i;
        QCOMPARE(headerRules.size(), 1 + 7 * 3);
        QCOMPARE(headerRules[0].x1, 15.0);
        QCOMPARE(headerRules[0].y1, 22.0);
        QCOMPARE(headerRules[0].y2, 32.0);
        QCOMPARE(headerRules[1].y1, 22.0);   // top rule of column 0
        QCOMPARE(headerRules[2].y1, 31.0);   // bottom rule
        QCOMPARE(headerRules.last().x1, 490.0);

        // Rows: line 4 for the first, its cells over its glyphs' band, from
        // y 32 to 42.
        // Every cell of the four rows filled, from 1 point inside its left
        // edge.
        const QList<double> left{15, 25, 75, 120, 325, 380, 435, 490};
        for (int r = 0; r < 4; ++r) {
            const QList<qsizetype> under = cellFills(g, 0, 32 + 10 * r, left);
            for (int k = 0; k < 7; ++k) {
                QVERIFY2(under[k] >= 0, qPrintable(QStringLiteral("row %1 cell %2").arg(r).arg(k)));
                QCOMPARE(g.items[under[k]].y2, 10.0);
            }
        }
        QCOMPARE(firstFillAt(g, 32)->x1, 16.0);
        const DrawnItem *desc = g.findText(QStringLiteral("Item 1"));
        QVERIFY(desc);
        QCOMPARE(desc->x1, 123.0);
        QCOMPARE(desc->y1, 40.0);
        QCOMPARE(desc->color, QColor(0, 0, 0));
        // Amounts end on the cell's right edge: debit column 325 to 380.
        const DrawnItem *debit = g.findText(QStringLiteral("1.00"));
        QVERIFY(debit);
        QCOMPARE(debit->x1, 380.0 - 24);
        const DrawnItem *total = g.findText(QStringLiteral("Total"));
        QVERIFY(total);
        QCOMPARE(total->y1, 70.0);

        // Thin rules: per row a left rule and 7 right rules, then the one
        // closing rule under the last row.
        QList<DrawnItem> thin;
        for (const DrawnItem &i : g.ofKind(DrawnItem::Line))
            if (i.penWidth == 1)
                thin << i;
        QCOMPARE(thin.size(), 4 * 8 + 1);
        QCOMPARE(thin[0].x1, 15.0);
        QCOMPARE(thin[0].y1, 32.0);
        QCOMPARE(thin[0].y2, 42.0);
        const DrawnItem closing = thin.last();
        QCOMPARE(closing.x1, 15.0);
        QCOMPARE(closing.x2, 490.0);
        QCOMPARE(closing.y1, 72.0);   // the last row's band ends there
        QCOMPARE(closing.y2, 72.0);
        for (const DrawnItem &i : thin)
            QCOMPARE(i.color, QColor(0, 0, 0));
    }

    // 17 rows fit a page of 200 points (lines 4 to 20); each page repeats
    // the headers, and only the list's last row has a closing rule.
    void pageBreaks()
    {
        Account a;
        DetailRows rows;
        fillRows(rows, a, 40);   // 42 rows: 17 + 17 + 8
        RecordingSurface g;
        statdetail::printDetail(g, rows, QStringLiteral("Food - Home"));
        QCOMPARE(g.sheets(), qint64(3));
        for (int s = 0; s < 3; ++s) {
            QVERIFY(g.texts(s).contains(QStringLiteral("Page %1").arg(s + 1)));
            QCOMPARE(g.texts(s).count(QStringLiteral("Accumulation")), 1);
        }
        // Row 17 on line 20 of page 1, row 18 on line 4 of page 2.
        const DrawnItem *last1 = g.findText(QStringLiteral("Item 17"));
        const DrawnItem *first2 = g.findText(QStringLiteral("Item 18"));
        QCOMPARE(last1->sheet, 0);
        QCOMPARE(last1->y1, 200.0);
        QCOMPARE(first2->sheet, 1);
        QCOMPARE(first2->y1, 40.0);
        int closing = 0;
        for (const DrawnItem &i : g.ofKind(DrawnItem::Line))
            if (i.y1 == i.y2 && i.penWidth == 1)
                ++closing;
        QCOMPARE(closing, 1);
    }

    // Pages 2 to 3 of four: page 2 on the first sheet, page 3 on a second,
    // nothing of pages 1 and 4.
    void printedRange()
    {
        Account a;
        DetailRows rows;
        fillRows(rows, a, 60);   // 62 rows: 17 + 17 + 17 + 11
        RecordingSurface g(500, 200, 2, 3);
        statdetail::printDetail(g, rows, QStringLiteral("Food - Home"));
        QCOMPARE(g.sheets(), qint64(2));
        QCOMPARE(count(g, QStringLiteral("Page 1")), 0);
        QCOMPARE(count(g, QStringLiteral("Page 4")), 0);
        QVERIFY(g.texts(0).contains(QStringLiteral("Page 2")));
        QVERIFY(g.texts(1).contains(QStringLiteral("Page 3")));
        QVERIFY(!g.findText(QStringLiteral("Item 17")));
        QVERIFY(g.findText(QStringLiteral("Item 18")));
        QVERIFY(g.findText(QStringLiteral("Item 51")));
        QVERIFY(!g.findText(QStringLiteral("Item 52")));
        QVERIFY(!g.findText(QStringLiteral("Total")));
    }

    // Debit-only rows in the debit colour, credit-only in the credit colour,
    // the separator white, the second, fourth, ... rows tinted.
    void rowColours()
    {
        routines::gColorDebit = QColor(255, 220, 220);
        routines::gColorCredit = QColor(220, 255, 220);
        routines::gColorPaires = QColor(240, 240, 240);
        Account a;
        DetailRows rows;
        fillRows(rows, a, 3);   // debit, debit, credit, separator, Total
        RecordingSurface g;
        statdetail::printDetail(g, rows, QStringLiteral("Food - Home"));
        // Rows on lines 4 to 8, their bands from 32, 42, ...
        QCOMPARE(firstFillAt(g, 32)->color, QColor(255, 220, 220));
        QCOMPARE(firstFillAt(g, 42)->color, QColor(240, 205, 205));
        QCOMPARE(firstFillAt(g, 52)->color, QColor(220, 255, 220));
        QCOMPARE(firstFillAt(g, 62)->color, QColor(240, 240, 240));   // separator, 4th
        QCOMPARE(firstFillAt(g, 72)->color, QColor(255, 255, 255));   // Total: both sums

        routines::gNoPrintColor = true;
        RecordingSurface plain;
        statdetail::printDetail(plain, rows, QStringLiteral("Food - Home"));
        for (const DrawnItem &i : plain.ofKind(DrawnItem::Fill))
            QCOMPARE(i.color, QColor(255, 255, 255));
    }

    // An empty list: the two headers on page 1, no row, no closing rule.
    void emptyList()
    {
        DetailRows rows;
        RecordingSurface g;
        statdetail::printDetail(g, rows, QStringLiteral("x"));
        QVERIFY(g.ofKind(DrawnItem::Fill).isEmpty());
        QCOMPARE(g.ofKind(DrawnItem::Line).size(), 1 + 7 * 3);
        QVERIFY(g.findText(QStringLiteral("Page 1")));
    }
};

QTEST_GUILESS_MAIN(TestDetailPrint)
#include "tst_detailprint.moc"
