// The kit the lists of automatic operations share, on bare controls: column
// widths from a width list, the row commands of the context menu, copying
// rows, the first selected row and a frame kept in the account.

#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <optional>

#include "document/account.h"
#include "document/windowframes.h"
#include "foundations/mfenetre1.h"
#include "foundations/mmenu.h"
#include "shell/dialogs.h"
#include "shell/listwindow.h"
#include "testsupport.h"

class TestListWindow : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;

private slots:
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void columnWidths_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("starMinimum");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("per cent, star and pixels") << "10%,1*,30" << 200 << 0 << QList<int>{20, 150, 30};
        QTest::newRow("star squeezed to nothing") << "60%,1*,60%" << 100 << 0 << QList<int>{60, 0, 60};
        QTest::newRow("star keeps its minimum") << "60%,1*,60%" << 100 << 20 << QList<int>{60, 20, 60};
        QTest::newRow("missing entries are 0") << "50%" << 100 << 0 << QList<int>{50, 0, 0};
    }
    void columnWidths()
    {
        QFETCH(QString, list);
        QFETCH(int, total);
        QFETCH(int, starMinimum);
        QFETCH(QList<int>, widths);
        QCOMPARE(listwindow::columnWidths(list, total, int(widths.size()), starMinimum), widths);
    }

    // The menu's entries are found again by their text, whatever its case.
    void rowCommandsRoundTrip()
    {
        QMenu menu;
        listwindow::addRowCommands(&menu);
        QStringList texts;
        for (QAction *a : menu.actions())
            if (!a->isSeparator())
                texts << a->text();
        QCOMPARE(texts, (QStringList{mMenu::mModifier(), mFenetre1::bSupprimer(), mMenu::mCopier(), mMenu::mColler()}));
        QCOMPARE(listwindow::rowCommandOf(mMenu::mModifier().toUpper()), listwindow::RowCommand::Modify);
        QCOMPARE(listwindow::rowCommandOf(mFenetre1::bSupprimer()), listwindow::RowCommand::Delete);
        QCOMPARE(listwindow::rowCommandOf(mMenu::mCopier()), listwindow::RowCommand::Copy);
        QCOMPARE(listwindow::rowCommandOf(mMenu::mColler()), listwindow::RowCommand::Paste);
        QCOMPARE(listwindow::rowCommandOf(QStringLiteral("something else")), listwindow::RowCommand::None);
    }

    // Nothing to copy leaves the clipboard as it was; rows past the list are not read.
    void copyRows()
    {
        shell::setClipboardText(QStringLiteral("kept"));
        auto cells = [](int r) { return QStringList{QString::number(r)}; };
        auto encode = [](const QList<QStringList> &rows) {
            QStringList lines;
            for (const QStringList &r : rows)
                lines << r.join(u',');
            return lines.join(u';');
        };
        listwindow::copyRows(-1, 1, 3, cells, encode);
        listwindow::copyRows(0, 0, 3, cells, encode);
        listwindow::copyRows(5, 1, 3, cells, encode);
        QCOMPARE(shell::clipboardText(), QStringLiteral("kept"));
        listwindow::copyRows(1, 5, 3, cells, encode);
        QCOMPARE(shell::clipboardText(), QStringLiteral("1;2"));
    }

    void firstSelectedRow()
    {
        QStandardItemModel model(5, 2);
        QTableView view;
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::MultiSelection);
        QCOMPARE(listwindow::firstSelectedRow(&view), -1);
        view.selectRow(3);
        view.selectRow(1);
        QCOMPARE(listwindow::firstSelectedRow(&view), 1);
    }

    // Only the window's own four parts change.
    void frameKeptInTheAccount()
    {
        Account acc;
        acc.wAutoAnneeLeft = 7;
        listwindow::storeFrame(acc, document::FrameWindow::Monthly, QRect(10, 20, 800, 400), QSize(760, 320));
        QCOMPARE(acc.wAutoMoisLeft, 10);
        QCOMPARE(acc.wAutoMoisTop, 20);
        QCOMPARE(acc.wAutoMoisWidth, 760);
        QCOMPARE(acc.wAutoMoisHeight, 320);
        QCOMPARE(acc.wAutoAnneeLeft, 7);
    }
};

QTEST_MAIN(TestListWindow)
#include "tst_listwindow.moc"
