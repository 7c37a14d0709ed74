// The print layout kit and the printed ledger: what the printout draws, on a
// recording surface (texts, fills and rules with their places, colours, pen
// widths and sheets), and the pages of real PDF files.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "../document/documenttest.h"
#include "document/account.h"
#include "foundations/mfenetre1.h"
#include "foundations/routines.h"
#include "transfer/ledgerprint.h"
#include "transfer/recordingsurface.h"
#include "transfer/tableprint.h"

namespace {

int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// A ledger of `n` operations, one a day from 1 January 2024.
void fill(Account &a, int n)
{
    a.TriListOperation = 1;
    a.FieldSoldeInit = QStringLiteral("1,000.00");
    a.FieldSoldeBanque = QStringLiteral("1,010.00");
    std::vector<oLigne> v;
    QDate d(2024, 1, 1);
    for (int i = 0; i < n; ++i, d = d.addDays(1))
        v.push_back(documenttest::op(QString::number(d.day()), QString::number(d.month()),
                                     QString::number(d.year()), QStringLiteral("Op %1").arg(i),
                                     i % 2 ? QStringLiteral("1.00") : QString(),
                                     i % 2 ? QString() : QStringLiteral("2.00"), i % 3 ? " " : "x"));
    a.insertOperations(v);
    a.CalcSolde();
}

struct Pdf {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QPdfWriter writer{&buffer};
    Pdf()
    {
        buffer.open(QIODevice::WriteOnly);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    }
};

transfer::LedgerPrintInfo info(const Account &a)
{
    transfer::LedgerPrintInfo i;
    i.title = QStringLiteral("Account.qxv");
    i.bankBalance = a.FieldSoldeBanque;
    i.initBalance = a.FieldSoldeInit;
    i.columnWidths = a.columnWidths;
    i.today = QDate(2024, 3, 15);
    return i;
}

// The left edges of the ledger's eight columns on a surface 560 wide
// (widths 11, 56, 44, 200, 56, 56, 56, 56), and the table's right edge.
const QList<double> kColumnLeft{15, 26, 82, 126, 326, 382, 438, 494, 550};

QList<DrawnItem> linesOf(const RecordingSurface &g, double penWidth)
{
    QList<DrawnItem> out;
    for (const DrawnItem &i : g.ofKind(DrawnItem::Line))
        if (i.penWidth == penWidth)
            out << i;
    return out;
}

QList<DrawnItem> itemsAt(const RecordingSurface &g, DrawnItem::Kind kind, double y)
{
    QList<DrawnItem> out;
    for (const DrawnItem &i : g.ofKind(kind))
        if (i.y1 == y)
            out << i;
    return out;
}

} // namespace

class TstLedgerPrint : public QObject {
    Q_OBJECT
private slots:
    void init() { documenttest::resetState(); }

    void columnWidths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<qint64>>("widths");
        QTest::newRow("ledger on 560") << "2%,10%,8%,1*,10%,10%,10%,10%,0" << 8 << 560.0
                                       << QList<qint64>{11, 56, 44, 200, 56, 56, 56, 56};
        QTest::newRow("29% of 100 truncates") << "29%" << 1 << 100.0 << QList<qint64>{28};
        QTest::newRow("fixed") << "80,1*" << 2 << 300.0 << QList<qint64>{80, 195};
        QTest::newRow("two shares take the rest each") << "10%,1*,2*" << 3 << 200.0
                                                       << QList<qint64>{20, 155, 155};
        QTest::newRow("missing entry") << "50%" << 2 << 200.0 << QList<qint64>{100, 75};
        QTest::newRow("detail on 500") << "2%,10%,9%,1*,11%,11%,11%" << 7 << 500.0
                                       << QList<qint64>{10, 50, 45, 205, 55, 55, 55};
        QTest::newRow("blank before a field") << "1*,10%,15%, 15%" << 4 << 500.0
                                              << QList<qint64>{275, 50, 75, 75};
        QTest::newRow("points and missing field") << "100,1*" << 3 << 500.0 << QList<qint64>{100, 375, 375};
    }
    void columnWidths()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(double, width);
        QTEST(tableprint::columnWidths(text, count, width), "widths");
    }

    void blendedColoursStayInRange()
    {
        routines::gColorDebit = QColor(230, 230, 255);
        routines::gColorPaires = QColor(240, 240, 240);
        routines::gColorPointees = QColor(200, 255, 200);
        Account a;
        a.appendOperationRow({"X", "01/01/2024", "T", "odd", "C", "", "5.00", ""});
        a.appendOperationRow({"x", "02/01/2024", "T", "even", "C", "1.00", "", ""});
        a.appendOperationRow({" ", "03/01/2024", "T", "both", "C", "1.00", "1.00", ""});
        a.appendOperationRow({" ", "04/01/2024", "T", "neither", "C", "", "", ""});
        routines::gColorCredit = QColor(255, 255, 255);
        QCOMPARE(transfer::rowColour(a, 1), QColor(160, 215, 185));
        QCOMPARE(transfer::rowColour(a, 0), QColor(200, 255, 200));
        QCOMPARE(transfer::rowColour(a, 2), QColor(255, 255, 255));
        QCOMPARE(transfer::rowColour(a, 3), QColor(240, 240, 240));
        // Dark colours: channels below 0 are brought to 0, not wrapped.
        routines::gColorDebit = QColor(20, 100, 200);
        routines::gColorPaires = QColor(10, 200, 250);
        routines::gColorPointees = QColor(30, 30, 30);
        QCOMPARE(transfer::rowColour(a, 1), QColor(0, 0, 0));
        QCOMPARE(tableprint::blend(QColor(20, 100, 200), QColor(10, 200, 250)), QColor(0, 45, 195));
        routines::gNoPrintColor = true;
        QCOMPARE(transfer::rowColour(a, 1), QColor(255, 255, 255));
    }

    // What the first page of each kind of printout draws, on a recording
    // surface 560 wide (text height 10, 12 in bold; 6 points a character, 7
    // in bold): the page header, the balances block of a whole-ledger
    // printout only, the boxed table header with all eight headings, then
    // the rows, each cell in its column, the balance column left out of a
    // selection, each row in the colour of its place in the ledger.
    void firstPageOfEachPrintout_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("selected");   // empty: the whole ledger
        QTest::addColumn<bool>("balances");
        QTest::addColumn<double>("headerBaseline");
        QTest::addColumn<double>("firstRowBaseline");
        QTest::addColumn<int>("columns");
        QTest::newRow("whole ledger") << 4 << QList<int>{} << true << 50.0 << 60.0 << 8;
        QTest::newRow("selection") << 5 << QList<int>{1, 3, 4} << false << 30.0 << 40.0 << 7;
        QTest::newRow("empty ledger") << 0 << QList<int>{} << false << 30.0 << 40.0 << 8;
    }
    void firstPageOfEachPrintout()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, selected);
        QFETCH(bool, balances);
        QFETCH(double, headerBaseline);
        QFETCH(double, firstRowBaseline);
        QFETCH(int, columns);
        routines::gColorDebit = QColor(255, 220, 220);
        routines::gColorCredit = QColor(220, 255, 220);
        routines::gColorPaires = QColor(240, 240, 240);
        routines::gColorPointees = QColor(220, 220, 255);
        Account a;
        fill(a, rows);
        transfer::LedgerPrintInfo i = info(a);
        i.selectedRows = selected;
        RecordingSurface g(560, 800);
        if (selected.isEmpty())
            transfer::printLedger(g, a, i, 1, a.count());
        else
            transfer::printLedger(g, a, i, selected.first() + 1, -selected.size());

        QCOMPARE(g.family, QStringLiteral("Courrier"));
        QCOMPARE(g.pointSize, 9);
        QCOMPARE(g.sheets(), qint64(1));
        // Page header: the title centred by its plain width (66), in bold;
        // the date at the left; "Page 1" ending 10 points inside the edge.
        const DrawnItem *title = g.findText(QStringLiteral("Account.qxv"));
        QVERIFY(title);
        QVERIFY(title->bold);
        QCOMPARE(title->x1, (560 - 66) / 2.0);
        QCOMPARE(title->y1, 12.0);
        const DrawnItem *date = g.findText(tableprint::dateText(QDate(2024, 3, 15)));
        QVERIFY(date);
        QCOMPARE(QPointF(date->x1, date->y1), QPointF(15, 10));
        QVERIFY(!date->bold);
        const DrawnItem *pageText = g.findText(QStringLiteral("Page 1"));
        QVERIFY(pageText);
        QCOMPARE(QPointF(pageText->x1, pageText->y1), QPointF(560 - 36 - 10, 10));
        QVERIFY(!pageText->bold);

        // The balances block: labels plain, amounts bold, on line 3.
        const DrawnItem *bankLabel = g.findText(mFenetre1::soldebanque());
        const DrawnItem *initLabel = g.findText(mFenetre1::SoldeInit());
        const DrawnItem *bank = g.findText(QStringLiteral("1,010.00"));
        const DrawnItem *init = g.findText(QStringLiteral("1,000.00"));
        QCOMPARE(bankLabel != nullptr, balances);
        QCOMPARE(initLabel != nullptr, balances);
        QCOMPARE(bank != nullptr, balances);
        QCOMPARE(init != nullptr, balances);
        if (balances) {
            QCOMPARE(QPointF(bankLabel->x1, bankLabel->y1), QPointF(15, 30));
            QVERIFY(!bankLabel->bold);
            QCOMPARE(QPointF(bank->x1, bank->y1), QPointF(15 + 6 * 12 + 5, 30));
            QVERIFY(bank->bold);
            QCOMPARE(QPointF(initLabel->x1, initLabel->y1), QPointF(290, 30));
            QCOMPARE(QPointF(init->x1, init->y1), QPointF(290 + 6 * 13 + 10, 30));
            QVERIFY(init->bold);
        }

        // The table header: eight boxes, the balance's included, each
        // heading centred in its box, in a smaller font when wider than the
        // box; pen 2 for the box only.
        const QStringList headings = mFenetre1::efentete().split(QLatin1Char('\t'));
        QCOMPARE(headings.size(), 8);
        for (int k = 0; k < 8; ++k) {
            const DrawnItem *h = g.findText(headings[k]);
            QVERIFY2(h, qPrintable(headings[k]));
            QCOMPARE(h->y1, headerBaseline);
            const double w = kColumnLeft[k + 1] - kColumnLeft[k];
            if (6 * headings[k].size() <= w - 6) {
                QCOMPARE(h->x1, kColumnLeft[k] + (w - 6 * headings[k].size()) / 2.0);
                QCOMPARE(h->size, 9);
            } else {
                QVERIFY(h->size < 9 || h->stretch < 100);
                QCOMPARE(h->x1, kColumnLeft[k] + (w - h->width(9)) / 2.0);
                QVERIFY(h->x1 >= kColumnLeft[k] + 3 - 1e-9);
            }
        }
        const QList<DrawnItem> box = linesOf(g, 2);
        QCOMPARE(box.size(), 1 + 8 * 3);
        for (const DrawnItem &l : box) {
            QVERIFY(l.y1 >= headerBaseline - 8 && l.y2 <= headerBaseline + 2);
            QVERIFY(l.x1 >= 15 && l.x2 <= 550);
            QCOMPARE(l.color, QColor(0, 0, 0));
        }
        QVERIFY(linesOf(g, 1).isEmpty());   // no grey rule unless asked

        // The rows, one a line below the header, packed in ledger order.
        const QList<int> printed = selected.isEmpty() ? [&] {
            QList<int> all;
            for (int r = 0; r < rows; ++r)
                all << r;
            return all;
        }() : selected;
        for (const DrawnItem &f : g.ofKind(DrawnItem::Fill))
            QVERIFY(f.y1 >= firstRowBaseline - 8 && f.y1 <= firstRowBaseline - 8 + 10 * (printed.size() - 1));
        for (int j = 0; j < printed.size(); ++j) {
            const int row = printed[j];
            const double baseline = firstRowBaseline + 10 * j;
            // Each printed cell filled in the row's colour, from 1 point
            // inside its left edge, as wide as its column, over the line's
            // whole height: its glyphs' 8 points above the baseline and 2
            // below; nothing filled past the printed cells.
            const QList<qsizetype> under = cellFills(g, 0, baseline - 8, kColumnLeft.mid(0, columns + 1));
            for (int k = 0; k < columns; ++k) {
                QVERIFY2(under[k] >= 0, qPrintable(QStringLiteral("row %1 cell %2").arg(row).arg(k)));
                QCOMPARE(g.items[under[k]].y2, 10.0);
                QCOMPARE(g.items[under[k]].color, transfer::rowColour(a, row));
            }
            for (const DrawnItem &f : itemsAt(g, DrawnItem::Fill, baseline - 8))
                QVERIFY(f.x1 >= kColumnLeft[0] + 1 && f.x1 + f.x2 <= kColumnLeft[columns] + 1);
            // Each cell in its column: 0..4 from 3 points inside the left
            // edge, 5..7 ending 3 points inside the right edge; black.
            const QList<DrawnItem> texts = itemsAt(g, DrawnItem::Text, baseline);
            for (int k = 0; k < 8; ++k) {
                const QString cell = a.cell(row, k);
                if (cell.trimmed().isEmpty())
                    continue;
                const DrawnItem *t = nullptr;
                for (const DrawnItem &d : texts)
                    if (d.text == cell && (k < 5 ? d.x1 < kColumnLeft[5] : d.x1 >= kColumnLeft[5] - 6 * cell.size()))
                        t = &d;
                if (k >= columns) {
                    QVERIFY2(!t, qPrintable(QStringLiteral("balance printed on row %1").arg(row)));
                    continue;
                }
                QVERIFY2(t, qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(k)));
                const double x = k < 5 ? kColumnLeft[k] + 3 : kColumnLeft[k + 1] - 6 * cell.size() - 3;
                QCOMPARE(t->x1, x);
                QCOMPARE(t->color, QColor(0, 0, 0));
                QVERIFY(!t->bold);
            }
        }
        // Nothing below the last row (or the header's box).
        const double bottom = printed.isEmpty() ? headerBaseline + 2 : firstRowBaseline + 10 * (printed.size() - 1);
        for (const DrawnItem &d : g.items)
            QVERIFY(d.y1 <= bottom);
    }

    // Grey rules as the preferences ask: under each printed cell, at the
    // row's left edge and after each printed cell (no rule closes the
    // balance column of a selection), thin and grey; the texts stay black.
    void greyRulesAsThePreferencesAsk_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("selection");
        for (bool selection : {false, true}) {
            const char *what = selection ? "selection" : "whole";
            QTest::addRow("%s, none", what) << false << false << selection;
            QTest::addRow("%s, horizontal", what) << true << false << selection;
            QTest::addRow("%s, vertical", what) << false << true << selection;
            QTest::addRow("%s, both", what) << true << true << selection;
        }
    }
    void greyRulesAsThePreferencesAsk()
    {
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        QFETCH(bool, selection);
        routines::gLignesHori = horizontal;
        routines::gLignesVerti = vertical;
        Account a;
        fill(a, 3);
        transfer::LedgerPrintInfo i = info(a);
        RecordingSurface g(560, 800);
        if (selection) {
            i.selectedRows = {0, 2};
            transfer::printLedger(g, a, i, 1, -2);
        } else {
            transfer::printLedger(g, a, i, 1, a.count());
        }
        const int columns = selection ? 7 : 8;
        const int printed = selection ? 2 : 3;
        const double firstBaseline = selection ? 40 : 60;
        const QList<DrawnItem> rules = linesOf(g, 1);
        QCOMPARE(rules.size(), printed * ((horizontal ? columns : 0) + (vertical ? columns + 1 : 0)));
        for (int j = 0; j < printed; ++j) {
            const double baseline = firstBaseline + 10 * j;
            QList<double> under, beside;
            for (const DrawnItem &l : rules) {
                QCOMPARE(l.color, QColor(0xB3, 0xB3, 0xB3));
                // Under the row inside its band, where the next row's fills
                // leave it whole; beside it over the band's height.
                if (l.y1 == l.y2 && l.y1 == baseline + 1.5) {
                    under << l.x1;
                    QCOMPARE(l.x2 - l.x1, kColumnLeft[under.size()] - kColumnLeft[under.size() - 1]);
                } else if (l.x1 == l.x2 && l.y1 == baseline - 8) {
                    QCOMPARE(l.y2, baseline + 2);
                    beside << l.x1;
                }
            }
            QCOMPARE(under, horizontal ? kColumnLeft.mid(0, columns) : QList<double>());
            QCOMPARE(beside, vertical ? kColumnLeft.mid(0, columns + 1) : QList<double>());
        }
        for (const DrawnItem &t : g.ofKind(DrawnItem::Text))
            QCOMPARE(t.color, QColor(0, 0, 0));
    }

    // Cells that do not fit their column: each cell is filled just before
    // its text, so that a type, description or category running on is
    // hidden under the next cell's fill; an amount or a heading wider than
    // its cell is printed whole in a smaller font inside it, at a readable
    // size, so that no two of them overlap.
    void wideCellsStayInTheirColumns_data()
    {
        QTest::addColumn<double>("surfaceWidth");
        QTest::addColumn<bool>("selection");
        QTest::newRow("560 wide") << 560.0 << false;
        QTest::newRow("400 wide") << 400.0 << false;
        QTest::newRow("selection, 400 wide") << 400.0 << true;
    }
    void wideCellsStayInTheirColumns()
    {
        QFETCH(double, surfaceWidth);
        QFETCH(bool, selection);
        routines::gColorDebit = QColor(255, 220, 220);
        Account a;
        a.TriListOperation = 1;
        a.appendOperationRow({" ", "01/01/2024", "Depot Count", "Bakery", "Professional operations",
                              "98,765.43", "", "-1,234,567.89", "1"});
        a.appendOperationRow({"x", "02/01/2024", "Card", "A description far longer than its column can hold",
                              "Food", "", "-12,345,678.90", "12,345,678,901.23", "1"});
        a.appendOperationRow({" ", "03/01/2024", "Cheque", "Rent", "House", "1.00", "", "5.00", "1"});
        transfer::LedgerPrintInfo i = info(a);
        RecordingSurface g(surfaceWidth, 800);
        if (selection) {
            i.selectedRows = {0, 1, 2};
            transfer::printLedger(g, a, i, 1, -3);
        } else {
            transfer::printLedger(g, a, i, 1, a.count());
        }
        const int columns = selection ? 7 : 8;
        const QList<qint64> widths = tableprint::columnWidths(a.columnWidths, 8, surfaceWidth);
        QList<double> left{15};
        for (qint64 w : widths)
            left << left.last() + double(w);
        // Which column a text drawn at x (its left edge) starts in.
        auto columnAt = [&](double x) {
            for (int k = 0; k < 8; ++k)
                if (x >= left[k] && x < left[k + 1])
                    return k;
            return -1;
        };
        const QStringList headings = mFenetre1::efentete().split(QLatin1Char('\t'));
        const double headerBaseline = selection ? 30 : 50;
        for (const DrawnItem &t : g.ofKind(DrawnItem::Text)) {
            const bool heading = t.y1 == headerBaseline;
            const bool row = t.y1 > headerBaseline;
            const int k = columnAt(t.x1);
            if (!heading && !(row && k >= 5))
                continue;
            // Whole, in its own cell, 3 points from its edges, readable.
            QVERIFY2(k >= 0, qPrintable(t.text));
            if (heading)
                QCOMPARE(t.text, headings.value(k));
            const double right = t.x1 + t.width(9);
            QVERIFY2(t.x1 >= left[k] + 3 - 1e-9 && right <= left[k + 1] - 3 + 1e-9,
                     qPrintable(QStringLiteral("\"%1\" at %2..%3 in %4..%5")
                                    .arg(t.text).arg(t.x1).arg(right).arg(left[k]).arg(left[k + 1])));
            QVERIFY2(t.size >= tableprint::kSmallestPrintSize, qPrintable(t.text));
            // A smaller font only where the text needs it.
            QCOMPARE(t.size < 9 || t.stretch < 100, 6.0 * t.text.size() > left[k + 1] - left[k] - 6);
        }
        for (int r = 0; r < a.count(); ++r)
            for (int k = 5; k < columns; ++k)
                if (!a.cell(r, k).isEmpty())
                    QVERIFY2(g.findText(a.cell(r, k)), qPrintable(a.cell(r, k)));
        // Row by row, a cell's fill comes before its own text, and after
        // the text before it where that one runs on into the cell: the fill
        // of the category's neighbour hides the category's overrun.
        const double firstBaseline = headerBaseline + 10;
        for (int r = 0; r < a.count(); ++r) {
            const double baseline = firstBaseline + 10 * r;
            const QList<qsizetype> under = cellFills(g, 0, baseline - 8, left.mid(0, columns + 1));
            qsizetype previous = -1;   // the text before, when it runs on
            for (int k = 0; k < columns; ++k) {
                QVERIFY2(under[k] >= 0, qPrintable(QStringLiteral("row %1 cell %2").arg(r).arg(k)));
                QVERIFY(under[k] > previous);
                previous = -1;
                for (qsizetype i = 0; i < g.items.size(); ++i) {
                    const DrawnItem &t = g.items[i];
                    if (t.kind == DrawnItem::Text && t.y1 == baseline && columnAt(t.x1) == k) {
                        QVERIFY(under[k] < i);
                        if (t.x1 + t.width(9) > left[k + 1] + 1)
                            previous = i;
                    }
                }
            }
        }
        // The category running on is covered by the debit's fill: it starts
        // on the next cell, which is filled after it.
        const DrawnItem *category = g.findText(QStringLiteral("Professional operations"));
        QVERIFY(category);
        QVERIFY(category->x1 + category->width(9) > left[5]);
    }

    // What the sheet shows, cell by cell (tableFaults): every fill covers
    // its line's glyphs from top to bottom, so that a text running on into
    // the next cell is hidden there whole, not a tick above or below its
    // fill; nothing shows past the table's right edge, where no next cell
    // covers a text running on; no two texts show over each other,
    // headings included. The project's fixtures case3 and case4 leave the
    // balance column a point or a few: its heading and amounts stay in it.
    void whatTheSheetShows_data()
    {
        QTest::addColumn<QString>("fixture");   // empty: cells running on
        QTest::addColumn<double>("surfaceWidth");
        QTest::addColumn<bool>("selection");
        QTest::newRow("cells running on, 560 wide") << QString() << 560.0 << false;
        QTest::newRow("cells running on, 400 wide") << QString() << 400.0 << false;
        QTest::newRow("cells running on, selection") << QString() << 400.0 << true;
        QTest::newRow("case3") << QStringLiteral("case3.qxv") << 560.0 << false;
        QTest::newRow("case4") << QStringLiteral("case4.qxv") << 560.0 << false;
    }
    void whatTheSheetShows()
    {
        QFETCH(QString, fixture);
        QFETCH(double, surfaceWidth);
        QFETCH(bool, selection);
        routines::gColorDebit = QColor(255, 220, 220);
        routines::gLignesHori = true;
        routines::gLignesVerti = true;
        Account a;
        if (fixture.isEmpty()) {
            a.TriListOperation = 1;
            a.appendOperationRow({" ", "01/01/2024", "Card", "Health insurance for the whole family", "Health",
                                  "1,234.56", "", "-1,234.56", "1"});
            a.appendOperationRow({"x", "02/01/2024", "Transfer", "Bakery", "Bakery and pastry shop, everything",
                                  "12.40", "", "-12,247,401.28", "1"});
            a.appendOperationRow({" ", "03/01/2024", "Depot Count", "Salary",
                                  "Professional operations and outside employment", "", "2,500.00",
                                  "9,876,543,210.99", "1"});
        } else {
            QFile f(QDir::cleanPath(QStringLiteral(QF_TEST_DATA "/../../document/data/readback/") + fixture));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(a.LectureBytes(f.readAll()).accepted);
        }
        QVERIFY(a.count() > 0);
        transfer::LedgerPrintInfo i = info(a);
        RecordingSurface g(surfaceWidth, 800);
        if (selection) {
            for (int r = 0; r < a.count(); ++r)
                i.selectedRows << r;
            transfer::printLedger(g, a, i, 1, -a.count());
        } else {
            transfer::printLedger(g, a, i, 1, a.count());
        }
        double right = tableprint::kLeft;
        for (qint64 w : tableprint::columnWidths(a.columnWidths, 8, surfaceWidth))
            right += double(w);
        const QStringList faults = tableFaults(g, right);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Every heading and cell is drawn, cut or not.
        for (const QString &heading : mFenetre1::efentete().split(QLatin1Char('\t')))
            QVERIFY2(g.findText(heading), qPrintable(heading));
        for (int r = 0; r < a.count(); ++r)
            for (int k = 0; k < (selection ? 7 : 8); ++k)
                if (!a.cell(r, k).trimmed().isEmpty())
                    QVERIFY2(g.findText(a.cell(r, k)), qPrintable(a.cell(r, k)));
    }

    // Each text is fitted to its cell once per text, room and font, however
    // many pages repeat it: the headings on every page, the same amounts on
    // every row.
    void eachTextFittedOnce()
    {
        Account a;
        a.TriListOperation = 1;
        for (int r = 0; r < 60; ++r)
            a.appendOperationRow({" ", "01/01/2024", "Card", QStringLiteral("Op %1").arg(r), "Food",
                                  r % 2 ? "1.00" : "", r % 2 ? "" : "2.00", "12,345,678.00", "1"});
        RecordingSurface g(560, 200);
        transfer::printLedger(g, a, info(a), 1, a.count());
        QVERIFY(g.sheets() >= 4);
        // Eight headings; "1.00" in the debit column, "2.00" in the credit
        // column (each as wide as the other), the balance; the date, which
        // may run on into the next cell (60 points in a column of 56).
        QCOMPARE(g.fits().measured(), qint64(8 + 2 + 1 + 1));
        QCOMPARE(g.findText(QStringLiteral("Progressive Balance"), 3)->stretch,
                 g.findText(QStringLiteral("Progressive Balance"))->stretch);
        // A new font forgets them.
        g.setFont(QStringLiteral("Courrier"), 9);
        const qint64 before = g.fits().measured();
        tableprint::fitText(g, QStringLiteral("1.00"), 50);
        QCOMPARE(g.fits().measured(), before + 1);
    }

    // Pages 2 to 3 of a four-page ledger (15 rows on page 1 under the
    // balances, 17 on the others, on a page 200 high): two sheets, each with
    // its own page header and table header; nothing of pages 1 and 4.
    void pageRangeOnPaper()
    {
        routines::gLignesHori = true;
        Account a;
        fill(a, 60);
        RecordingSurface g(560, 200, 2, 3);
        transfer::printLedger(g, a, info(a), 1, a.count());
        QCOMPARE(g.sheets(), qint64(2));
        QCOMPARE(g.texts(0).first(), QStringLiteral("Account.qxv"));
        QCOMPARE(g.findText(QStringLiteral("Page 2"))->sheet, 0);
        QCOMPARE(g.findText(QStringLiteral("Page 3"))->sheet, 1);
        for (const char *absent : {"Page 1", "Page 4", "Op 14", "Op 49"})
            QVERIFY2(!g.findText(QString::fromLatin1(absent)), absent);
        QVERIFY(!g.findText(mFenetre1::soldebanque()));
        QCOMPARE(g.texts().count(QStringLiteral("Account.qxv")), 2);
        QCOMPARE(g.texts().count(QStringLiteral("Progressive Balance")), 2);
        QCOMPARE(g.findText(QStringLiteral("Progressive Balance"), 1)->sheet, 1);
        // Each sheet's rows from line 4, the last one on line 20.
        for (const auto &[op, sheet, y] : {std::tuple{"Op 15", 0, 40.0}, std::tuple{"Op 31", 0, 200.0},
                                            std::tuple{"Op 32", 1, 40.0}, std::tuple{"Op 48", 1, 200.0}}) {
            const DrawnItem *t = g.findText(QString::fromLatin1(op));
            QVERIFY2(t, op);
            QCOMPARE(t->sheet, sheet);
            QCOMPARE(t->y1, y);
        }
        for (const DrawnItem &d : g.items)
            QVERIFY(d.sheet == 0 || d.sheet == 1);
        // 34 rows filled, and nothing else.
        QSet<std::pair<int, double>> bands;
        for (const DrawnItem &f : g.ofKind(DrawnItem::Fill))
            bands.insert({f.sheet, f.y1});
        QCOMPARE(bands.size(), 34);
    }

    void linesAdvanceAlsoOnPagesOutsideTheRange()
    {
        Pdf pdf;
        tableprint::PainterSurface s(pdf.writer, 2, 3);
        QVERIFY(s.isActive());
        QVERIFY(!s.drawn(1));
        QVERIFY(s.drawn(2));
        QVERIFY(s.drawn(3));
        QVERIFY(!s.drawn(4));
        qint64 page = 1, line = 1;
        tableprint::pageHeader(s, QStringLiteral("T"), page, line, QDate(2024, 1, 1));
        QCOMPARE(line, 3);
        tableprint::balancesBlock(s, page, line, "a", "1", "b", "2");
        QCOMPARE(line, 5);
        tableprint::tableHeader(s, page, line, {10, 20}, QStringLiteral("x\ty"));
        QCOMPARE(line, 6);
        QVERIFY(!s.bold());
        s.breakPage(page, line);   // 1 -> 2: page 1 was not drawn, no new sheet
        QCOMPARE(page, 2);
        QCOMPARE(line, 1);
        QCOMPARE(s.sheets(), 1);
        s.breakPage(page, line);   // 2 -> 3: both drawn
        QCOMPARE(s.sheets(), 2);
        s.breakPage(page, line);   // 3 -> 4: page 4 is not drawn
        QCOMPARE(s.sheets(), 2);
    }

    void pageCountFollowsTheCapacity_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("selection");
        QTest::newRow("empty ledger") << 0 << false;
        QTest::newRow("one page") << 10 << false;
        QTest::newRow("several pages") << 400 << false;
        QTest::newRow("selection of every other row") << 400 << true;
    }
    void pageCountFollowsTheCapacity()
    {
        QFETCH(int, rows);
        QFETCH(bool, selection);
        Account a;
        fill(a, rows);
        transfer::LedgerPrintInfo i = info(a);
        qint64 printed = rows;
        Pdf pdf;
        int expected = 1;
        {
            tableprint::PainterSurface s(pdf.writer);
            s.setFont(QStringLiteral("Courrier"), 9);
            const qint64 lastLine = qint64(s.height() / s.textHeight());
            if (selection) {
                for (int r = 1; r < rows; r += 2)
                    i.selectedRows << r;
                printed = i.selectedRows.size();
            }
            const qint64 firstPage = lastLine - (selection ? 3 : 5);
            const qint64 otherPages = lastLine - 3;
            if (printed > firstPage)
                expected += int((printed - firstPage + otherPages - 1) / otherPages);
            if (selection)
                transfer::printLedger(s, a, i, i.selectedRows.first() + 1, -printed);
            else
                transfer::printLedger(s, a, i, 1, rows);
            QCOMPARE(s.sheets(), expected);
        }
        QCOMPARE(pdfPages(pdf.bytes), expected);
    }

    void pageRangeDrawsOnlyItsPages()
    {
        routines::gColorDebit = QColor(255, 225, 225);
        routines::gColorCredit = QColor(225, 255, 225);
        routines::gColorPaires = QColor(245, 245, 245);
        routines::gColorPointees = QColor(225, 225, 255);
        routines::gLignesHori = true;
        routines::gLignesVerti = true;
        Account a;
        fill(a, 300);
        Pdf all;
        qint64 total = 0;
        {
            tableprint::PainterSurface s(all.writer);
            transfer::printLedger(s, a, info(a), 1, a.count());
            total = s.sheets();
        }
        QVERIFY(total >= 5);
        // QF_LOOK_PDF=<file> keeps the whole printout to look at.
        if (qEnvironmentVariableIsSet("QF_LOOK_PDF")) {
            QFile out(qEnvironmentVariable("QF_LOOK_PDF"));
            if (out.open(QIODevice::WriteOnly))
                out.write(all.bytes);
        }
        Pdf range;
        {
            tableprint::PainterSurface s(range.writer, 2, 3);
            transfer::printLedger(s, a, info(a), 1, a.count());
        }
        QCOMPARE(pdfPages(range.bytes), 2);
        Pdf last;
        {
            tableprint::PainterSurface s(last.writer, total, total + 5);
            transfer::printLedger(s, a, info(a), 1, a.count());
        }
        QCOMPARE(pdfPages(last.bytes), 1);
        // The same printouts drawn on recording surfaces of the PDF's size:
        // the sheets carry the pages asked for and nothing else.
        auto pagesDrawn = [&](qint64 first, qint64 last) {
            tableprint::PainterSurface size(range.writer);
            RecordingSurface g(size.width(), size.height(), first, last);
            g.setFont(QStringLiteral("Courrier"), 9);
            transfer::printLedger(g, a, info(a), 1, a.count());
            QStringList pages;
            for (const QString &t : g.texts())
                if (t.startsWith(QStringLiteral("Page ")))
                    pages << t;
            return std::pair{pages, g.sheets()};
        };
        QCOMPARE(pagesDrawn(2, 3), (std::pair{QStringList{"Page 2", "Page 3"}, qint64(2)}));
        QCOMPARE(pagesDrawn(total, total + 5), (std::pair{QStringList{QStringLiteral("Page %1").arg(total)}, qint64(1)}));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstLedgerPrint test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ledgerprint.moc"
