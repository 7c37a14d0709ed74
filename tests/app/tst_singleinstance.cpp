// Launches of the real program that start at the same moment with the same
// document: exactly one copy keeps running and holds it; the others hand it
// over and end.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void launchesAtTheSameMomentElectOneCopy()
    {
        const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quillfen"));
        if (!QFileInfo(program).isExecutable())
            QSKIP("the program is not built beside the tests");
        QTemporaryDir home;
        const QString document = home.filePath(QStringLiteral("Account.qxv"));
        {
            QFile f(document);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("1\nX\t01/03/2024\tCB\tBread\tFood\t1.00\t0.00\t\t\n0\n0\n1\n3\n2024\n1\n0\n0\n"
                    "0\n0\n0\n0\n0\n0\n100\n100\n750\n300\n100\n100\n100\n100\n100\n100\n202403\n");
        }
        for (int trial = 0; trial < 6; ++trial) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("HOME"), home.path());
            env.insert(QStringLiteral("TMPDIR"), home.path());
            env.insert(QStringLiteral("QUILLFEN_INSTANCE_NAME"),
                       QStringLiteral("qf-election-%1-%2").arg(QCoreApplication::applicationPid()).arg(trial));
            std::vector<std::unique_ptr<QProcess>> copies;
            for (int k = 0; k < 3; ++k) {
                auto p = std::make_unique<QProcess>();
                p->setProcessEnvironment(env);
                p->setWorkingDirectory(home.path());
                p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
                copies.push_back(std::move(p));
            }
            for (auto &p : copies)
                p->start(program, {document});
            for (auto &p : copies)
                QVERIFY(p->waitForStarted(5000));
            // The copies that hand over end by themselves, with success.
            int ended = 0;
            QDeadlineTimer deadline(15000);
            while (ended < int(copies.size()) - 1 && !deadline.hasExpired()) {
                ended = 0;
                for (auto &p : copies) {
                    if (p->state() == QProcess::NotRunning) {
                        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
                        QCOMPARE(p->exitCode(), 0);
                        ++ended;
                    }
                }
                QTest::qWait(50);
            }
            QTest::qWait(300);
            int running = 0;
            for (auto &p : copies)
                running += p->state() != QProcess::NotRunning ? 1 : 0;
            for (auto &p : copies) {
                p->kill();
                p->waitForFinished(5000);
            }
            QCOMPARE(running, 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
