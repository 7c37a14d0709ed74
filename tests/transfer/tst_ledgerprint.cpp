// The print layout kit and the printed ledger, drawn into PDF files.

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>

#include "../document/documenttest.h"
#include "document/account.h"
#include "foundations/routines.h"
#include "transfer/ledgerprint.h"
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
        // Pages left out leave no trace: two sheets weigh less than the whole.
        QVERIFY(range.bytes.size() < all.bytes.size());
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstLedgerPrint test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ledgerprint.moc"
