#pragma once
// main() for tests that need the application object itself: like QTEST_MAIN,
// but the QApplication is a Capplication. Each run gets its own instance name
// (so no test ever talks to a user's running Quillfen, and parallel tests
// never meet) and its own preferences folder.

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/capplication.h"

#define QF_APP_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char *argv[])                                                           \
    {                                                                                          \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                    \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                           \
        QStandardPaths::setTestModeEnabled(true);                                              \
        Capplication::setInstanceName(QStringLiteral("quillfen-test-%1-%2")                    \
                                          .arg(QCoreApplication::applicationPid())            \
                                          .arg(QStringLiteral(#TestObject)));                  \
        QTemporaryDir prefsFolder;                                                             \
        Capplication::setPrefsFolder(prefsFolder.path());                                      \
        Capplication app(argc, argv);                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
        TestObject tc;                                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                                             \
        return QTest::qExec(&tc, argc, argv);                                                  \
    }

#include <QPointer>
#include <QWidget>

#include "ledger/fenetre1.h"

// Deletes every ledger window without asking anything (tests' cleanup).
inline void deleteLedgersQuietly()
{
    QList<QPointer<Fenetre1>> ledgers;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *ledger = qobject_cast<Fenetre1 *>(w))
            ledgers << ledger;
    }
    for (const QPointer<Fenetre1> &ledger : std::as_const(ledgers)) {
        if (ledger) {
            ledger->bmodif = false;
            delete ledger.data();
        }
    }
}
