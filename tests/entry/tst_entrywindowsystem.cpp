// The ledger's Add on a real X server with a window manager: whichever way
// Add is chosen (the space bar on the focused button, a click sent through
// the server, the button's press action as a screen reader or voice control
// runs it), and Modif. too, the entry window becomes the active window with
// the keyboard focus in its Day field, so that the digits the user types
// next go there and not into the ledger's fields. Checked the first time
// (the entry window is made) and again once the user went back to the
// ledger (the window already exists, behind it). `make test` runs it on a
// private X server with a window manager; run by hand offscreen every test
// skips.
//
//     scripts/with-window-manager.sh build/tst_entrywindowsystem

#include "entrytest.h"
#include "testsupport.h"
#include "windowsystem.h"

#include <optional>

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QScreen>
#include <QTableView>
#include <QWindow>
#include <QtTest>

#include "document/account.h"
#include "entry/wsaisie.h"
#include "ledger/fenetre1.h"

class TestEntryWindowSystem : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;
    std::optional<XServer> m_x;
    QPointer<Fenetre1> m_ledger;

private slots:
    void initTestCase() { CONNECT_TO_WINDOW_SYSTEM(m_x); }

    void init()
    {
        m_fx.emplace(onTheRealScreen());
        m_ledger = new Fenetre1;
        m_ledger->setTitle(QStringLiteral("Household.qxv"));
        m_ledger->account().appendOperationRow(
            {" ", "02/03/2024", "Card", "Supermarket", "Food", "12.50", "", "", "1"});
        m_ledger->CalcSolde();
        // The entry window opens below the ledger, clear of its buttons.
        m_ledger->account().SaisieLeft = 100;
        m_ledger->account().SaisieTop = 560;
        m_ledger->bmodif = false;
        m_ledger->setGeometry(100, 100, 750, 300);
        m_ledger->show();
        m_ledger->raise();
        m_ledger->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_ledger, kWindowSystemMs));
    }

    void cleanup()
    {
        if (m_ledger) {
            if (wSaisie *entry = entryOf(m_ledger))
                delete entry;
            m_ledger->bmodif = false;
            delete m_ledger.data();
        }
        m_fx.reset();
    }

    void addGivesTheEntryWindowTheKeyboard_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("space bar") << QStringLiteral("space");
        QTest::newRow("click") << QStringLiteral("click");
        QTest::newRow("press action") << QStringLiteral("action");
        // Modif. brings the same window up, on the selected operation.
        QTest::newRow("Modif., space bar") << QStringLiteral("modify");
    }

    void addGivesTheEntryWindowTheKeyboard()
    {
        QFETCH(QString, way);
        const QString initialBalance = m_ledger->FieldSoldeInit()->text();
        const QStringList days{QStringLiteral("07"), QStringLiteral("23")};
        for (const QString &day : days) {
            const bool again = day != days.first();
            if (again) {
                // The user goes back to the ledger: a click in its list.
                QTableView *list = m_ledger->ListOperation();
                m_x->click(list->viewport()->mapToGlobal(QPoint(40, 10)));
                QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == m_ledger, kWindowSystemMs);
                QTRY_VERIFY_WITH_TIMEOUT(m_x->activeWindow() == m_ledger->windowHandle()->winId(), kWindowSystemMs);
            }
            pressAdd(way);
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY_WITH_TIMEOUT(entryOf(m_ledger), kWindowSystemMs);
            wSaisie *entry = entryOf(m_ledger);
            QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activeWindow() == entry,
                                      qPrintable(QStringLiteral("%1: the active window is %2")
                                                     .arg(again ? "again" : "first",
                                                          QApplication::activeWindow()
                                                              ? QApplication::activeWindow()->windowTitle()
                                                              : QStringLiteral("none"))),
                                      kWindowSystemMs);
            // The window manager holds it active too: the server sends it the keys.
            QTRY_COMPARE_WITH_TIMEOUT(m_x->activeWindow(), XServer::XWindow(entry->windowHandle()->winId()), kWindowSystemMs);
            QCOMPARE(QApplication::focusWidget(), entry->FieldJour());
            // So a screen reader hears: the window is active, its Day field focused.
            QVERIFY(QAccessible::queryAccessibleInterface(entry)->state().active);
            QAccessibleInterface *dayField = QAccessible::queryAccessibleInterface(entry->FieldJour());
            QVERIFY(dayField->state().focused);
            QCOMPARE(dayField->text(QAccessible::Name), QStringLiteral("Day"));
            testsupport::saveShot(entry, QStringLiteral("entry-after-add-%1-%2").arg(way, again ? "again" : "first"));
            screenShot(QStringLiteral("add-%1-%2").arg(way, again ? "again" : "first"));

            // The digits typed next replace the selected day.
            m_x->type(day);
            QTRY_COMPARE_WITH_TIMEOUT(entry->FieldJour()->text(), day, kWindowSystemMs);
            QCOMPARE(m_ledger->FieldSoldeInit()->text(), initialBalance);
            QCOMPARE(m_ledger->SearchField1()->text(), QString());
        }
    }

private:
    void pressAdd(const QString &way)
    {
        QPushButton *add = m_ledger->Boutonsaisie();
        if (way == QLatin1String("modify")) {
            m_ledger->ListOperation()->selectRow(0);
            QPushButton *modify = m_ledger->ButtonModif();
            QVERIFY(modify->isEnabled());
            modify->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY_WITH_TIMEOUT(modify->hasFocus(), kWindowSystemMs);
            QSignalSpy pressed(modify, &QPushButton::clicked);
            m_x->key(' ');
            QTRY_VERIFY2_WITH_TIMEOUT(pressed.count() == 1,
                                      qPrintable(QStringLiteral("the space bar did not press Modif.; X's active window %1, the ledger %2")
                                                     .arg(m_x->activeWindow())
                                                     .arg(m_ledger->windowHandle()->winId())),
                                      kWindowSystemMs);
        } else if (way == QLatin1String("space")) {
            add->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY_WITH_TIMEOUT(add->hasFocus(), kWindowSystemMs);
            QSignalSpy pressed(add, &QPushButton::clicked);
            m_x->key(' ');
            QTRY_VERIFY2_WITH_TIMEOUT(pressed.count() == 1,
                                      qPrintable(QStringLiteral("the space bar did not press Add; X's active window %1, the ledger %2")
                                                     .arg(m_x->activeWindow())
                                                     .arg(m_ledger->windowHandle()->winId())),
                                      kWindowSystemMs);
        } else if (way == QLatin1String("click")) {
            m_x->click(add->mapToGlobal(add->rect().center()));
        } else {
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(add);
            QVERIFY(button && button->actionInterface());
            QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
    }
};

QF_WINDOW_SYSTEM_TEST_MAIN(TestEntryWindowSystem)

#include "tst_entrywindowsystem.moc"
