// The kit the lists of automatic operations share, on bare controls: column
// widths from a width list, the row commands of the context menu, the row
// buttons, the delete question, copying rows, the first selected row and a
// frame kept in the account and put back.

#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <optional>

#include "document/account.h"
#include "document/windowframes.h"
#include "foundations/mfenetre1.h"
#include "foundations/mmenu.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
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

    // Each entry runs its own command, once; any other text runs none.
    void rowCommandsRun()
    {
        QStringList ran;
        const listwindow::RowCommands commands{[&] { ran << "modify"; }, [&] { ran << "delete"; },
                                               [&] { ran << "copy"; }, [&] { ran << "paste"; }};
        for (const QString &text : {mMenu::mModifier(), mFenetre1::bSupprimer().toUpper(), mMenu::mCopier(),
                                    mMenu::mColler(), QStringLiteral("something else")})
            listwindow::runRowCommand(text, commands);
        QCOMPARE(ran, (QStringList{"modify", "delete", "copy", "paste"}));
    }

    // Modify and Delete wait for a selected row; none is a default button.
    void rowButtons()
    {
        QWidget parent;
        const listwindow::RowButtons b = listwindow::makeRowButtons(&parent);
        QCOMPARE(b.add->text(), mFenetre1::bSaisie());
        QCOMPARE(b.remove->objectName(), QStringLiteral("ButtonSup"));
        for (QPushButton *button : {b.add, b.modify, b.remove}) {
            QCOMPARE(button->accessibleName(), button->text());
            QVERIFY(!button->toolTip().isEmpty());
            QVERIFY(!button->autoDefault() && !button->isDefault());
        }
        QVERIFY(b.add->isEnabled());
        QVERIFY(!b.modify->isEnabled() && !b.remove->isEnabled());
        listwindow::showRowSelected(b, true);
        QVERIFY(b.modify->isEnabled() && b.remove->isEnabled());
        listwindow::showRowSelected(b, false);
        QVERIFY(!b.modify->isEnabled() && !b.remove->isEnabled());
    }

    // Only the answer Delete deletes, and only then the deletion sound plays
    // (after the sheet's alert).
    void confirmDelete_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deletes");
        QTest::newRow("Delete") << "Delete" << true;
        QTest::newRow("any case") << "delete" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void confirmDelete()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deletes);
        routines::gSonorisation[5] = QStringLiteral("Basso");
        routines::gSonorisation[3] = QStringLiteral("Submarine");
        seams::queueSheetAnswer(answer);
        QWidget window;
        QCOMPARE(listwindow::confirmDelete(&window), deletes);
        const QStringList expected = deletes ? QStringList{"Basso", "Submarine"} : QStringList{"Basso"};
        QCOMPARE(m_fx->sounds.sounds, expected);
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

    // The frame kept comes back as the window's place and content size: never
    // smaller than the layout, never beyond the window system's limits.
    void frameRestored_data()
    {
        QTest::addColumn<QRect>("stored");     // left, top, content width and height
        QTest::addColumn<QRect>("restored");   // the same, as put back
        QTest::newRow("as kept") << QRect(40, 60, 900, 500) << QRect(40, 60, 900, 500);
        QTest::newRow("smaller than the layout") << QRect(40, 60, 300, 100) << QRect(40, 60, 750, 300);
        QTest::newRow("beyond the limits") << QRect(-99999, 99999, 99999, 400) << QRect(-32000, 32000, 32000, 400);
    }
    void frameRestored()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, restored);
        Account acc;
        acc.wAutoAnneeLeft = stored.x();
        acc.wAutoAnneeTop = stored.y();
        acc.wAutoAnneeWidth = stored.width();
        acc.wAutoAnneeHeight = stored.height();
        QMainWindow window;
        QWidget *content = listwindow::buildFrame(&window, 750, 300);
        listwindow::restoreFrame(&window, acc, document::FrameWindow::Annual, 750, 300);
        QCOMPARE(window.geometry().topLeft(), restored.topLeft());
        QCOMPARE(window.geometry().width(), restored.width());
        QCOMPARE(window.geometry().height(), restored.height() + listwindow::menuBarHeight(&window));
        QVERIFY(content);
    }
};

QTEST_MAIN(TestListWindow)
#include "tst_listwindow.moc"
