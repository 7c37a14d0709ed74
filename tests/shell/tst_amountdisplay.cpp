// Where an amount is drawn in a cell aligned on its decimal separator, a
// short text fitted to its room, and tooltips' wrapped form.

#include "foundations/seams.h"
#include "shell/amountdisplay.h"
#include "shell/textfit.h"
#include "shell/textlook.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QtTest>

class TestAmountDisplay : public QObject {
    Q_OBJECT

    QFont m_font;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_font = QFont(QStringLiteral("DejaVu Sans Mono"));
        m_font.setPixelSize(12);
    }

    void placement_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("placed");   // "separator" at the line, "shifted", "smaller", "hashes"
        QTest::newRow("usual") << 80 << -30 << "1,234.50" << "separator";
        QTest::newRow("no decimals") << 80 << -30 << "12" << "separator";
        QTest::newRow("decimals wider than the offset") << 80 << -10 << "1,234.50" << "separator";
        QTest::newRow("moves right") << 100 << -40 << "-1,234,567.89" << "shifted";
        QTest::newRow("smaller font") << 70 << -20 << "-1,234,567.89" << "smaller";
        QTest::newRow("far too narrow") << 20 << -20 << "-1,234,567.89" << "hashes";
    }
    void placement()
    {
        QFETCH(int, width);
        QFETCH(int, offset);
        QFETCH(QString, text);
        QFETCH(QString, placed);
        const QRect cell(100, 0, width, 18);
        const shell::AmountPlacement p = shell::placeAmount(cell, text, m_font, offset);
        const QFontMetrics fm(p.font);
        // Always inside the cell.
        QVERIFY(p.left >= cell.left() + shell::kAmountMargin);
        QVERIFY(p.left + fm.horizontalAdvance(p.text) <= cell.left() + cell.width() - shell::kAmountMargin);
        const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
        const int head = fm.horizontalAdvance(dot < 0 ? text : text.left(dot));
        if (placed == QLatin1String("separator")) {
            QCOMPARE(p.text, text);
            QCOMPARE(p.font.pixelSize(), 12);
            // The separator on its line, unless the decimals would then
            // pass the cell's edge: then they end at the edge.
            const int line = std::min(cell.left() + cell.width() + offset,
                                      cell.left() + cell.width() - shell::kAmountMargin
                                          - fm.horizontalAdvance(text.mid(dot < 0 ? text.size() : dot)));
            QCOMPARE(p.left + head, line);
        } else if (placed == QLatin1String("shifted")) {
            QCOMPARE(p.text, text);
            QCOMPARE(p.font.pixelSize(), 12);
            QCOMPARE(p.left, cell.left() + shell::kAmountMargin);
            QVERIFY(p.left + head > cell.left() + cell.width() + offset);
        } else if (placed == QLatin1String("smaller")) {
            QCOMPARE(p.text, text);
            QVERIFY(p.font.pixelSize() < 12 && p.font.pixelSize() >= shell::kSmallestAmountPixels);
        } else {
            QVERIFY(!p.text.isEmpty());
            QCOMPARE(p.text, QString(p.text.size(), QLatin1Char('#')));
        }
    }

    // An amount field steps its font down while its text is too wide, and
    // back up when it fits again; past the smallest size it shows the text's
    // start, its sign and leading digits.
    // A text keeps its font when it fits, gets a smaller one when it does
    // not, and is elided only when even the smallest size is too wide.
    void fittedText_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("amount");
        QTest::addColumn<QString>("shown");   // "as is", "smaller", "elided"
        QFont seven = m_font;
        seven.setPixelSize(shell::kSmallestAmountPixels);
        const int atSeven = QFontMetrics(seven).horizontalAdvance(QStringLiteral("12,345.67"));
        QTest::newRow("fits") << 200 << "Auto Transf." << false << "as is";
        QTest::newRow("narrow column") << 70 << "Auto Transf." << false << "smaller";
        QTest::newRow("exactly its width") << QFontMetrics(m_font).horizontalAdvance(QStringLiteral("Total"))
                                           << "Total" << false << "as is";
        QTest::newRow("far too narrow") << 20 << "Progressive Balance" << false << "elided";
        QTest::newRow("no room at all") << 0 << "Debit" << false << "elided";
        // Below the readable size only an amount goes on.
        QTest::newRow("amount below a text's size") << atSeven << "12,345.67" << true << "smaller";
        QTest::newRow("text in an amount's room") << atSeven << "12,345.67" << false << "elided";
        QTest::newRow("amount far too narrow") << 20 << "12,345.67" << true << "elided";
    }
    void fittedText()
    {
        QFETCH(int, room);
        QFETCH(QString, text);
        QFETCH(bool, amount);
        QFETCH(QString, shown);
        const shell::FittedText fitted =
            shell::fitText(m_font, text, room, amount ? shell::FitKind::Amount : shell::FitKind::Text);
        const int size = shell::pixelSizeOf(fitted.font);
        const int smallest = amount ? shell::kSmallestAmountPixels : shell::kReadableTextPixels;
        if (shown == QLatin1String("as is")) {
            QCOMPARE(fitted.text, text);
            QCOMPARE(size, 12);
            QVERIFY(!fitted.elided);
        } else if (shown == QLatin1String("smaller")) {
            QCOMPARE(fitted.text, text);
            QVERIFY(!fitted.elided);
            QVERIFY(size < 12 && size >= smallest);
            // The largest size that fits: one pixel more would not.
            QFont larger = fitted.font;
            larger.setPixelSize(size + 1);
            QVERIFY(QFontMetrics(larger).horizontalAdvance(text) > room);
        } else {
            QCOMPARE(size, smallest);
            QVERIFY(fitted.elided);
            QVERIFY(fitted.text != text);
            QVERIFY(fitted.text.isEmpty() || fitted.text.endsWith(QChar(0x2026)));
        }
        QVERIFY(QFontMetrics(fitted.font).horizontalAdvance(fitted.text) <= room);
    }

    // A heading stays on one line down to a readable size, then breaks at a
    // space onto two lines; only when neither holds it is it elided.
    void fittedHeading_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");   // empty: elided on one line
        const int twoWords = QFontMetrics(m_font).horizontalAdvance(QStringLiteral("Progressive"));
        QTest::newRow("fits") << 300 << "Progressive Balance" << QStringList{"Progressive Balance"};
        QTest::newRow("two lines") << twoWords << "Progressive Balance" << QStringList{"Progressive", "Balance"};
        QTest::newRow("one word, smaller") << 60 << "Accumulation" << QStringList{"Accumulation"};
        QTest::newRow("too narrow for both") << 20 << "Progressive Balance" << QStringList{};
    }
    void fittedHeading()
    {
        QFETCH(int, room);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const shell::FittedHeading heading = shell::fitHeading(m_font, text, room);
        if (lines.isEmpty()) {
            QCOMPARE(heading.lines.size(), 1);
            QVERIFY(heading.lines.first().endsWith(QChar(0x2026)));
            QVERIFY(heading.elided);
        } else {
            QCOMPARE(heading.lines, lines);
            QVERIFY(!heading.elided);
        }
        // Never below the readable size, on one line or two.
        QVERIFY(shell::pixelSizeOf(heading.font) >= shell::kReadableTextPixels);
        for (const QString &line : heading.lines)
            QVERIFY(QFontMetrics(heading.font).horizontalAdvance(line) <= room);
    }

    // A fitting header measures each heading once per width: sections
    // resized back and forth between widths already seen measure nothing
    // again, until the header's font changes.
    void headingsMeasuredOncePerWidth()
    {
        QStandardItemModel model(1, 3);
        model.setHorizontalHeaderLabels({QStringLiteral("Progressive Balance"), QStringLiteral("Annual Total"),
                                         QStringLiteral("Accumulation")});
        QTableView view;
        shell::FittingHeader *header = shell::fitHeadings(&view);
        view.setModel(&model);
        header->setFont(m_font);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto widths = [&](int w) {
            for (int c = 0; c < 3; ++c)
                header->resizeSection(c, w + 10 * c);
            QCoreApplication::processEvents();
            view.viewport()->repaint();
            header->repaint();
        };
        widths(40);
        widths(120);
        const qint64 measured = header->measuredHeadings();
        QVERIFY(measured > 0);
        for (int pass = 0; pass < 3; ++pass) {
            widths(40);
            widths(120);
        }
        QCOMPARE(header->measuredHeadings(), measured);
        // A new width is measured, once.
        widths(70);
        const qint64 afterNewWidth = header->measuredHeadings();
        QVERIFY(afterNewWidth > measured);
        widths(70);
        QCOMPARE(header->measuredHeadings(), afterNewWidth);
        // Another font: every heading measured afresh.
        QFont larger = m_font;
        larger.setPixelSize(14);
        header->setFont(larger);
        widths(70);
        QVERIFY(header->measuredHeadings() > afterNewWidth);
        // A heading given a longer text takes its two lines at once.
        header->setFont(m_font);
        widths(120);
        const int oneLine = header->height();
        model.setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("Annual Total of every month of the year")));
        QCoreApplication::processEvents();
        QVERIFY2(header->height() > oneLine, qPrintable(QStringLiteral("%1 <= %2").arg(header->height()).arg(oneLine)));
    }

    void amountFieldKeepsItsTextWhole()
    {
        QLineEdit field;
        field.setFont(m_font);
        field.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field.setGeometry(0, 0, 90, 34);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        shell::keepAmountWhole(&field);
        field.setText(QStringLiteral("-1,233,567.89"));
        QVERIFY(field.font().pixelSize() < 12);
        QVERIFY(QFontMetrics(field.font()).horizontalAdvance(field.text()) <= shell::textRoom(&field));
        field.setText(QStringLiteral("12.00"));
        QCOMPARE(field.font().pixelSize(), 12);
        field.setText(QStringLiteral("-1,233,567.89"));
        field.resize(200, 34);
        QTRY_COMPARE(field.font().pixelSize(), 12);
        // A balance shown read-only.
        field.setReadOnly(true);
        field.resize(20, 34);
        QTRY_COMPARE(field.font().pixelSize(), shell::kSmallestAmountPixels);
        QCOMPARE(field.cursorPosition(), 0);
    }

    void wrappedToolTip()
    {
        QCOMPARE(shell::wrappedToolTip(QString()), QString());
        const QString rich = QStringLiteral("<b>bold</b>");
        QCOMPARE(shell::wrappedToolTip(rich), rich);
        const QString wrapped = shell::wrappedToolTip(QStringLiteral("a < b & c\rnext"));
        QVERIFY(Qt::mightBeRichText(wrapped));
        QVERIFY(wrapped.contains(QStringLiteral("a &lt; b &amp; c<br>next")));
        QVERIFY(wrapped.contains(QStringLiteral("width=\"%1\"").arg(shell::kToolTipWidth)));
    }

    void layoutSizes()
    {
        QCOMPARE(shell::layoutFont(m_font, 9).pixelSize(), 9);
        QCOMPARE(shell::layoutFont(m_font, 0), m_font);
    }
};

QTEST_MAIN(TestAmountDisplay)
#include "tst_amountdisplay.moc"
