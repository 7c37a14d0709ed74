// Quitting ends the program: the real start-up and event loop run in a child
// process (prog_quitscript) that plays a script of user actions; the program
// must end by itself, after asking each modified document once, with its
// preferences written.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "document/account.h"
#include "foundations/seams.h"

namespace {

struct Run {
    bool finished = false;
    int exitCode = -1;
    QStringList lines;
};

bool writeDocument(const QString &path)
{
    Account account;
    account.FieldSoldeInit = QStringLiteral("100.00");
    account.FieldSoldeBanque = QStringLiteral("100.00");
    account.gDateAuto = qint64(seams::today().year()) * 100 + seams::today().month();
    account.TriListOperation = 1;
    return account.saveToFile(path);
}

} // namespace

class TestQuit : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    Run play(const QString &script, const QStringList &documents, const QString &tag)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QF_QUIT_SCRIPT"), script);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(m_dir.path()).filePath(tag));
        env.insert(QStringLiteral("QUILLFEN_INSTANCE_NAME"),
                   QStringLiteral("quillfen-quit-%1-%2").arg(QCoreApplication::applicationPid()).arg(tag));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(QF_TEST_PROGRAMS "/prog_quitscript"), documents);
        Run run;
        if (!process.waitForStarted(5000))
            return run;
        run.finished = process.waitForFinished(8000);
        if (!run.finished) {
            process.kill();
            process.waitForFinished(2000);
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        return run;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void quitEndsTheProgram_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("documents");
        QTest::addColumn<QStringList>("asked");

        // No document: only the menu bar's own window is left on screen.
        QTest::newRow("no document, Ctrl+Q") << "splash:20,wait:150,key" << 0 << QStringList();
        QTest::newRow("no document, File > Quit") << "splash:20,wait:150,menu" << 0 << QStringList();
        QTest::newRow("no document, bar window closed") << "splash:20,wait:150,closebar" << 0 << QStringList();
        QTest::newRow("during the splash") << "wait:100,key" << 0 << QStringList();
        // Documents: each modified one is asked once.
        QTest::newRow("one document") << "splash:20,wait:150,modify,answer:NoSave,key" << 1
                                      << QStringList{"asked a0.qxv"};
        QTest::newRow("two documents")
            << "splash:20,wait:150,modify,answer:NoSave,answer:NoSave,menu" << 2
            << QStringList{"asked a1.qxv", "asked a0.qxv"};
        // A cancelled quit, then Quit again: the second one ends the program.
        QTest::newRow("cancelled, then again")
            << "splash:20,wait:150,modify,answer:Cancel,key,wait:100,answer:NoSave,key" << 1
            << QStringList{"asked a0.qxv", "asked a0.qxv"};
        // With no document, after a quit that a document refused and closed.
        QTest::newRow("cancelled, document closed, then again")
            << "splash:20,wait:150,modify,answer:Cancel,menu,wait:100,answer:NoSave,closeledgers,"
               "wait:150,key"
            << 1 << QStringList{"asked a0.qxv", "asked a0.qxv"};
    }

    void quitEndsTheProgram()
    {
        QFETCH(QString, script);
        QFETCH(int, documents);
        QFETCH(QStringList, asked);

        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')
                                .remove(u',').remove(u'>');
        QDir(m_dir.path()).mkpath(tag);
        QStringList paths;
        for (int i = 0; i < documents; ++i) {
            const QString path = QDir(m_dir.path()).filePath(tag + QStringLiteral("/a%1.qxv").arg(i));
            QVERIFY(writeDocument(path));
            paths << path;
        }

        const Run run = play(script, paths, tag);
        QVERIFY2(run.finished, qPrintable(run.lines.join(u'|')));
        QCOMPARE(run.exitCode, 0);
        QStringList seen = run.lines.filter(QStringLiteral("asked"));
        seen.sort();
        QStringList wanted = asked;
        wanted.sort();
        QCOMPARE(seen, wanted);
        QCOMPARE(run.lines.value(run.lines.size() - 1), QStringLiteral("ended 0"));
        // The preferences were written on the way out.
        QVERIFY(QFile::exists(QDir(m_dir.path()).filePath(tag + QStringLiteral("/Quillfen prefs"))));
    }
};

QTEST_GUILESS_MAIN(TestQuit)
#include "tst_quit.moc"
