// Printing of the statistics window, on a recording surface and to a real
// PDF: the page header, the category table with its two charts, the type
// table, the description table with the Description tab in front, charts
// moved to the next page, an empty chart left out, the print dialog
// starting afresh, cancelling.

#include <QtTest>

#include <QChartView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "testsupport.h"

#include <optional>
#include "document/account.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "stats/core/statsprint.h"
#include "transfer/printsurface.h"
#include "transfer/recordingsurface.h"
#include "stats/statslist.h"
#include "stats/wstatresult.h"

namespace {

QStringList op(const QString &date, const QString &type, const QString &desc, const QString &cat,
               const QString &debit, const QString &credit)
{
    return {"", date, type, desc, cat, debit, credit, QString(), "1"};
}

void fillLedger(Fenetre1 &w, bool withDebits = true)
{
    Account &a = w.account();
    if (withDebits) {
        a.appendOperationRow(op("02/01/2024", "Card", "Supermarket", "Ordinary spent", "52.50", ""));
        a.appendOperationRow(op("05/01/2024", "0001234", "Gasoline", "Car", "60.00", ""));
    }
    a.appendOperationRow(op("07/01/2024", "Transfer", "Current Count", "Bank transfer", "", "2,000.00"));
    a.appendOperationRow(op("10/01/2024", "Card", "Restaurant", "Extra Spent", withDebits ? "35.00" : "", ""));
    a.appendOperationRow(op("15/01/2024", "Transfer", "Health Insurance", "Refund operation", "", "25.00"));
    a.TriListOperation = 1;
    a.bmodif = false;
}

void setPeriod()
{
    routines::StatJourDebut = QStringLiteral("1");
    routines::StatMoisDebut = QStringLiteral("1");
    routines::statAnneeDebut = QStringLiteral("2024");
    routines::StatJourFin = QStringLiteral("31");
    routines::statMoisFin = QStringLiteral("1");
    routines::statAnneeFin = QStringLiteral("2024");
}

int pdfPageCount(const QByteArray &bytes)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    return int(QString::fromLatin1(bytes).count(page));
}

} // namespace

class TestWStatResultPrint : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;

private:
    QPointer<Fenetre1> m_ledger;
    QPointer<WStatResult> m_window;
    QTemporaryDir m_dir;

    WStatResult *openStatistics(bool withDebits = true)
    {
        m_ledger = new Fenetre1;
        m_ledger->setTitle(QStringLiteral("Bank"));
        fillLedger(*m_ledger, withDebits);
        m_ledger->show();
        m_window = WStatResult::instance();
        m_window->show();
        m_window->Get(m_ledger);
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("statistics window not exposed");
        return m_window;
    }

private slots:
    void init()
    {
        testsupport::WindowFixture::Options options;
        options.today = QDate(2024, 2, 15);
        m_fx.emplace(options);
        const QColor white(255, 255, 255);
        routines::gColorDebit = routines::gColorCredit = routines::gColorPaires = white;
        setPeriod();
    }

    void cleanup()
    {
        if (m_window)
            delete m_window.data();
        if (m_ledger) {
            m_ledger->bmodif = false;
            delete m_ledger.data();
        }
        m_fx.reset();
    }

    // Category tab: the page header on line 1, the category header on line
    // 3 (four headings), the rows from line 4, the two charts below them.
    void categoryPrintout()
    {
        WStatResult *w = openStatistics();
        w->TabPanel2()->setCurrentIndex(0);
        RecordingSurface g(600, 900);
        w->printOn(g);

        QCOMPARE(g.family, QStringLiteral("Courrier"));
        QCOMPARE(g.pointSize, 9);
        const DrawnItem *title = g.findText(w->windowTitle());
        QVERIFY(title);
        QVERIFY(title->bold);
        QCOMPARE(title->y1, 12.0);
        QVERIFY(g.findText(QStringLiteral("Page 1")));
        for (const char *h : {"Category", "Real Debit", "Real Credit", "Budgeted Debit"})
            QCOMPARE(g.findText(QString::fromLatin1(h))->y1, 30.0);
        QVERIFY(!g.findText(QStringLiteral("Budgeted Credit")));

        const int rows = w->ListResultatCategory()->rowCount();
        QCOMPARE(rows, int(routines::NbCategories) + 2);
        QCOMPARE(g.findText(w->ListResultatCategory()->cell(0, 0))->y1, 40.0);
        const DrawnItem *car = g.findText(QStringLiteral("Car"));
        QVERIFY(car);
        QVERIFY(g.findText(QStringLiteral("60.00")));

        const QList<DrawnItem> charts = g.ofKind(DrawnItem::Vector);
        QCOMPARE(charts.size(), 2);
        const double top = 10.0 * (4 + rows);
        QCOMPARE(charts[0].x1, 15.0);
        QCOMPARE(charts[1].x1, 265.0);
        QCOMPARE(charts[0].y1, top);
        QCOMPARE(charts[0].x2, 250.0);
        const QSize size = w->GraphiqueDebit()->size();
        QCOMPARE(int(charts[0].y2), stats::chartPrintHeight(size.width(), size.height()));
        QCOMPARE(g.sheets(), qint64(1));
    }

    // Type tab: the type table, no charts.
    void typePrintout()
    {
        WStatResult *w = openStatistics();
        w->TabPanel2()->setCurrentIndex(1);
        RecordingSurface g(600, 900);
        w->printOn(g);
        for (const char *h : {"Type", "Number", "Debit", "Credit"})
            QVERIFY2(g.findText(QString::fromLatin1(h)), h);
        QVERIFY(!g.findText(QStringLiteral("Category")));
        QVERIFY(g.findText(QStringLiteral("Transfer")));
        QVERIFY(g.ofKind(DrawnItem::Vector).isEmpty());
    }

    // Description tab: the description table itself, not the type table.
    void descriptionPrintout()
    {
        WStatResult *w = openStatistics();
        w->TabPanel2()->setCurrentIndex(2);
        RecordingSurface g(600, 900);
        w->printOn(g);
        QCOMPARE(g.findText(QStringLiteral("Description"))->y1, 30.0);
        QVERIFY(!g.findText(QStringLiteral("Type")));
        QVERIFY(g.findText(QStringLiteral("Supermarket")));
        QVERIFY(g.findText(QStringLiteral("Health Insurance")));
        QVERIFY(!g.findText(QStringLiteral("Card")));
        // Its rows are coloured by its own Debit and Credit columns.
        routines::gColorCredit = QColor(200, 255, 200);
        RecordingSurface coloured(600, 900);
        w->printOn(coloured);
        const int row = [&] {
            for (int r = 0; r < w->ListResultatDescription()->rowCount(); ++r)
                if (w->ListResultatDescription()->cell(r, 0) == QLatin1String("Current Count"))
                    return r;
            return -1;
        }();
        QVERIFY(row >= 0);
        const DrawnItem *text = coloured.findText(QStringLiteral("Current Count"));
        bool found = false;
        for (const DrawnItem &f : coloured.ofKind(DrawnItem::Fill))
            if (f.y1 == text->y1 - 8 && f.x1 == 16) {
                QCOMPARE(f.color, QColor(200, 255, 200));
                found = true;
            }
        QVERIFY(found);
    }

    // Charts that do not fit below the table go to the next page under its
    // page header.
    void chartsGoToTheNextPage()
    {
        WStatResult *w = openStatistics();
        w->TabPanel2()->setCurrentIndex(0);
        // The rows end on line 16; the charts would end below the page.
        const QSize size = w->GraphiqueDebit()->size();
        const int chartHeight = stats::chartPrintHeight(size.width(), size.height());
        QVERIFY(chartHeight > 0);
        RecordingSurface g(600, 10 * 17 + chartHeight - 1);
        w->printOn(g);
        const QList<DrawnItem> charts = g.ofKind(DrawnItem::Vector);
        QCOMPARE(charts.size(), 2);
        QCOMPARE(charts[0].sheet, 1);
        QCOMPARE(charts[0].y1, 30.0);
        QVERIFY(g.texts(1).contains(QStringLiteral("Page 2")));
        QVERIFY(!g.texts(1).contains(QStringLiteral("Real Debit")));
    }

    // A period without debits: the empty debit chart is not printed.
    void emptyChartLeftOut()
    {
        WStatResult *w = openStatistics(false);
        w->TabPanel2()->setCurrentIndex(0);
        RecordingSurface g(600, 900);
        w->printOn(g);
        const QList<DrawnItem> charts = g.ofKind(DrawnItem::Vector);
        QCOMPARE(charts.size(), 1);
        QCOMPARE(charts[0].x1, 265.0);
    }

    // A real PDF: one page, the charts drawn as vectors (no picture in the
    // file); a cancelled print dialog prints nothing.
    void printsToPdf()
    {
        WStatResult *w = openStatistics();
        w->TabPanel2()->setCurrentIndex(0);
        const QString path = m_dir.filePath(QStringLiteral("stats.pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            tableprint::PainterSurface surface(printer);
            QVERIFY(surface.isActive());
            w->printOn(surface);
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(pdfPageCount(bytes), 1);
        QVERIFY(!bytes.contains("/Subtype /Image"));
        if (qEnvironmentVariableIsSet("QF_SHOW_WINDOWS"))
            QFile::copy(path, QStringLiteral("/tmp/statdetail-stats.pdf"));
    }

    // File > Print shows the print dialog for the window, each time on a new
    // printer set-up with the platform's defaults (what the last dialog was
    // given does not last); cancelling it prints nothing.
    void printDialogStartsAfreshAndCancelPrintsNothing()
    {
        WStatResult *w = openStatistics();
        const QString path = m_dir.filePath(QStringLiteral("cancelled.pdf"));
        QList<QPageLayout::Orientation> orientations;
        seams::setDialogObserver([&](QWidget *dialog) {
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            QVERIFY(print);
            QCOMPARE(print->parentWidget(), w);
            orientations << print->printer()->pageLayout().orientation();
            // Were the answer ignored, this would print to the file.
            print->printer()->setOutputFileName(path);
            print->printer()->setPageOrientation(QPageLayout::Landscape);
            QTimer::singleShot(0, print, &QDialog::reject);
        });
        w->Print();
        w->Print();
        seams::setDialogObserver({});
        QCOMPARE(orientations, (QList<QPageLayout::Orientation>{QPageLayout::Portrait, QPageLayout::Portrait}));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestWStatResultPrint)
#include "tst_wstatresult_print.moc"
