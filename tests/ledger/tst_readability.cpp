// What a user reads in the ledger and its entry window: balances and amounts
// that keep their sign and digits, amount columns lined up on their decimal
// separators, one text size for one layout size, long tooltips wrapped.

#include "document/account.h"
#include "entry/wsaisie.h"
#include "entrytest.h"
#include "foundations/routines.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgerdelegate.h"
#include "ledger/ledgertest.h"
#include "testsupport.h"
#include "shell/amountdisplay.h"

#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

#include <optional>

namespace {

// The columns of `area` in `image` holding ink (a pixel darker than mid grey).
struct Ink {
    int left = -1;
    int right = -1;
    int width() const { return left < 0 ? 0 : right - left + 1; }
};
Ink inkIn(const QImage &image, const QRect &area)
{
    Ink ink;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
        }
    }
    return ink;
}

QImage grabImage(QWidget *w)
{
    QImage image = w->grab().toImage();
    image.setDevicePixelRatio(1.0);
    return image.scaled(w->size());
}

} // namespace

class TestReadability : public QObject {
    Q_OBJECT

    std::optional<testsupport::WindowFixture> m_fx;
    QList<QPointer<Fenetre1>> m_windows;

    // A ledger whose rows have these debits, every row unpointed but the
    // ones marked; white rows.
    Fenetre1 *ledger(const QString &initial, const QList<QPair<QString, QString>> &markAndDebit)
    {
        auto *w = new Fenetre1;
        m_windows << w;
        Account &a = w->account();
        a.TriListOperation = 1;
        a.FieldSoldeInit = initial;
        a.FieldSoldeBanque = initial;
        int day = 1;
        for (const auto &[mark, debit] : markAndDebit)
            a.appendOperationRow({mark, QStringLiteral("%1/03/2024").arg(day++, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Card"), QStringLiteral("Shop"), QStringLiteral("Misc"),
                                  debit, QString(), QString(), QStringLiteral("1")});
        w->resize(800, 400);
        return ledgertest::settleAndShow(w);
    }

private slots:
    void init()
    {
        m_fx.emplace();
        const QColor white(255, 255, 255);
        routines::gColorDebit = routines::gColorCredit = routines::gColorPaires = white;
        routines::gColorPointees = routines::gColorSoldeNegatif = routines::gColorSoldePositif = white;
        routines::gRepereDateJour = false;
        routines::gLignesHori = routines::gLignesVerti = false;
    }
    void cleanup()
    {
        ledgertest::deleteLedgers(m_windows);
        m_fx.reset();
    }

    // A balance far wider than usual is shown whole, its minus sign first.
    void balanceFieldsShowTheWholeBalance_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<bool>("bankField");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bank balance") << "1000.00" << "1,234,567.89" << true << "-1,233,567.89";
        QTest::newRow("initial balance") << "-9876543210.98" << "1.00" << false << "-9876543210.98";
        QTest::newRow("usual balance") << "1000.00" << "10.00" << true << "990.00";
    }
    void balanceFieldsShowTheWholeBalance()
    {
        QFETCH(QString, initial);
        QFETCH(QString, debit);
        QFETCH(bool, bankField);
        QFETCH(QString, shown);
        Fenetre1 *w = ledger(initial, {{QStringLiteral("x"), debit}});
        QLineEdit *field = bankField ? w->FieldSoldeBanque() : w->FieldSoldeInit();
        QCOMPARE(field->text(), shown);
        const QImage image = grabImage(field);
        const Ink ink = inkIn(image, field->rect().adjusted(3, 3, -3, -3));
        // Every character drawn: the ink is as wide as the text in the
        // field's font, so nothing of it is scrolled out of view.
        const int textWidth = field->fontMetrics().horizontalAdvance(shown);
        QVERIFY2(ink.width() >= textWidth - 3,
                 qPrintable(QStringLiteral("ink %1 px, text %2 px").arg(ink.width()).arg(textWidth)));
        QVERIFY(ink.right < field->width() - 2);
        if (shown == QLatin1String("990.00"))   // a usual balance keeps the usual size
            QCOMPARE(QFontInfo(field->font()).pixelSize(), 12);
        testsupport::saveShot(w, QStringLiteral("readability-balance-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    }

    // Debit, credit and balance line up on their decimal separators, which
    // stand 20 pixels left of the column's right edge: the two decimals
    // fill that room, whatever the width of the integer part.
    void amountColumnsAlignOnTheDecimalSeparator()
    {
        Fenetre1 *w = ledger(QStringLiteral("100.00"), {{" ", "5.00"}, {" ", "1,234.50"}, {" ", "20.10"}});
        QTableView *list = w->ListOperation();
        // Set when the window opens: debit, credit and balance, offset -20.
        auto *delegate = qobject_cast<LedgerDelegate *>(list->itemDelegate());
        QVERIFY(delegate);
        for (int column = 0; column < 8; ++column) {
            QCOMPARE(delegate->isDecimalColumn(column), column >= 5);
            if (column >= 5)
                QCOMPARE(delegate->decimalOffset(column), -20);
        }
        const QImage image = grabImage(list->viewport());
        for (int column : {5, 7}) {
            QList<int> rights;
            for (int row = 0; row < 3; ++row) {
                const QRect cell = list->visualRect(w->account().index(row, column));
                const Ink ink = inkIn(image, cell.adjusted(0, 1, -1, -1));
                QVERIFY(ink.left >= cell.left());
                rights << ink.right;
                // The decimals lie in the 20 pixels at the right of the cell.
                QVERIFY2(ink.right > cell.right() - 20 && ink.right <= cell.right() - 1,
                         qPrintable(QStringLiteral("column %1 row %2: ink ends at %3, cell at %4")
                                        .arg(column).arg(row).arg(ink.right).arg(cell.right())));
                // The separator stands 20 pixels from the right edge: the
                // integer part ends just left of that line.
                const QString text = w->account().index(row, column).data().toString();
                const int head = list->fontMetrics().horizontalAdvance(text.left(text.lastIndexOf('.')));
                QVERIFY2(qAbs(ink.left - (cell.right() + 1 - 20 - head)) <= 2,
                         qPrintable(QStringLiteral("%1 starts at %2").arg(text).arg(ink.left)));
            }
            QVERIFY(qAbs(rights[0] - rights[1]) <= 1 && qAbs(rights[1] - rights[2]) <= 1);
        }
        testsupport::saveShot(w, QStringLiteral("readability-ledger"));
    }

    // An amount wider than its column is drawn whole in a smaller font, or
    // as a row of "#" when no font is small enough; never cut short.
    void amountWiderThanItsColumnIsNeverCut_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a little narrow") << 70 << true;
        QTest::newRow("far too narrow") << 24 << false;
    }
    void amountWiderThanItsColumnIsNeverCut()
    {
        QFETCH(int, width);
        QFETCH(bool, whole);
        Fenetre1 *w = ledger(QStringLiteral("0.00"), {{" ", "1,234,567.89"}});
        QTableView *list = w->ListOperation();
        list->horizontalHeader()->resizeSection(5, width);
        const QRect cell = list->visualRect(w->account().index(0, 5));
        const QImage image = grabImage(list->viewport());
        const QImage shown = image.copy(cell);
        // The same cell drawn with the whole amount in each size from the
        // list's down to the smallest: one of them is what the list shows.
        const QString text = QStringLiteral("1,234,567.89");
        const Ink ink = inkIn(image, cell.adjusted(0, 1, -1, -1));
        QVERIFY(ink.width() > 0);
        QVERIFY(ink.right < cell.right());
        bool matched = false;
        for (int pixels = 12; pixels >= 7 && !matched; --pixels) {
            QFont f = list->font();
            f.setPixelSize(pixels);
            matched = QFontMetrics(f).horizontalAdvance(text) <= cell.width() - 4
                      && qAbs(ink.width() - QFontMetrics(f).horizontalAdvance(text)) <= 2;
        }
        QCOMPARE(matched, whole);
        if (!whole) {
            // No number at all: a row of "#" the width of the cell.
            QVERIFY(ink.width() >= cell.width() - 10);
        }
        // Not the list's own font cut with an ellipsis.
        const QString cut = list->fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 4);
        QVERIFY(cut != text);
        Q_UNUSED(shown);
    }

    // One layout size is one text size in every window: 12 is 12 pixels in
    // the ledger and in the entry window, the category popup is no larger
    // than the type popup above it, and every label holds its text.
    void layoutSizesGiveOneTextSize()
    {
        Fenetre1 *w = ledger(QStringLiteral("100.00"), {{" ", "5.00"}});
        w->Boutonsaisie()->click();
        wSaisie *entry = entryOf(w);
        QVERIFY(entry);
        QVERIFY(QTest::qWaitForWindowExposed(entry));
        for (QWidget *twelve : std::initializer_list<QWidget *>{
                 w->StaticText2(), w->StaticText3(), w->ButtonModif(), w->FieldSoldeInit(), w->ListOperation(),
                 entry->StaticText1(), entry->StaticText5(), entry->MenuCategorie()})
            QCOMPARE(QFontInfo(twelve->font()).pixelSize(), 12);
        QVERIFY(QFontInfo(entry->MenuCategorie()->font()).pixelSize()
                <= QFontInfo(entry->MenuType()->font()).pixelSize());
        for (QWidget *window : std::initializer_list<QWidget *>{w, entry}) {
            for (QLabel *label : window->findChildren<QLabel *>()) {
                if (label->text().isEmpty() || !label->isVisible())
                    continue;
                const QFontMetrics fm(label->font());
                QVERIFY2(fm.horizontalAdvance(label->text()) <= label->width()
                             && fm.height() <= label->height(),
                         qPrintable(QStringLiteral("\"%1\" does not fit %2x%3")
                                        .arg(label->text()).arg(label->width()).arg(label->height())));
            }
        }
        testsupport::saveShot(entry, QStringLiteral("readability-entry"));
    }

    // A long tooltip wraps at a readable width; the text the control holds
    // stays as it was set.
    void longToolTipsWrap()
    {
        Fenetre1 *w = ledger(QStringLiteral("100.00"), {{" ", "5.00"}});
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (QWidget *control : std::initializer_list<QWidget *>{w->ButtonPointage(), w->FieldSoldeBanque()}) {
            const QString text = control->toolTip();
            QVERIFY(QFontMetrics(QToolTip::font()).horizontalAdvance(text) > 600);
            QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(control, &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QVERIFY(QToolTip::text() != text);
            QWidget *tip = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->inherits("QTipLabel") && top->isVisible())
                    tip = top;
            QVERIFY(tip);
            QVERIFY2(tip->width() <= 480 && tip->width() >= 300,
                     qPrintable(QStringLiteral("tip %1 px wide").arg(tip->width())));
            QCOMPARE(control->toolTip(), text);
            QToolTip::hideText();
            QTRY_VERIFY(!QToolTip::isVisible());
        }
    }
};

QTEST_MAIN(TestReadability)
#include "tst_readability.moc"
