// Quitting ends the program: the real start-up and event loop run in a child
// process (prog_quitscript) that plays a script of user actions; the program
// must end by itself, after asking each modified document once, with its
// preferences written. The runs start together and are checked one by one.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

#include "document/account.h"
#include "foundations/seams.h"

namespace {

struct Scenario {
    const char *tag;
    const char *script;
    int documents;
    QStringList asked;   // "asked <window title>", one per save sheet shown
    // What the script printed of the open ledgers and of second launches.
    QStringList reports = {};
};

const QList<Scenario> &scenarios()
{
    static const QList<Scenario> list{
        // No document: only the menu bar's own window is left on screen.
        {"no document, Ctrl+Q", "splash:20,wait:150,key", 0, {}},
        {"no document, File > Quit", "splash:20,wait:150,menu", 0, {}},
        {"no document, bar window closed", "splash:20,wait:150,closebar", 0, {}},
        {"during the splash", "wait:100,key", 0, {}},
        // Documents: each modified one is asked once.
        {"one document", "splash:20,wait:150,modify,answer:NoSave,key", 1, {"asked a0.qxv"}},
        {"two documents", "splash:20,wait:150,modify,answer:NoSave,answer:NoSave,menu", 2,
         {"asked a0.qxv", "asked a1.qxv"}},
        // A cancelled quit, then Quit again: the second one ends the program.
        {"cancelled, then again", "splash:20,wait:150,modify,answer:Cancel,key,wait:100,answer:NoSave,key", 1,
         {"asked a0.qxv", "asked a0.qxv"}},
        // With no document left, after a quit that a document refused.
        {"cancelled, document closed, then again",
         "splash:20,wait:150,modify,answer:Cancel,menu,wait:100,answer:NoSave,closeledgers,wait:150,key", 1,
         {"asked a0.qxv", "asked a0.qxv"}},
        // A document handed over while a question of the quit is up ends the
        // quit once that question is answered: the program stays with it,
        // and asks about it like any other at the next quit.
        {"handed over during the question, Record",
         "splash:20,wait:150,modify,answer:Save@launch:b.qxv,key,wait:200,ledgers,modify,answer:NoSave,key", 1,
         {"asked a0.qxv", "asked b.qxv"}, {"launch ended 0", "ledgers b.qxv"}},
        {"opened by the desktop during the question, Don't record",
         "splash:20,wait:150,modify,answer:NoSave@open:b.qxv,menu,wait:200,ledgers,modify,answer:NoSave,key", 1,
         {"asked a0.qxv", "asked b.qxv"}, {"ledgers b.qxv"}},
        // The documents not asked about yet stay open too.
        // ("?": the one not asked about before.)
        {"handed over during the first of two questions",
         "splash:20,wait:150,modify,answer:NoSave@launch:b.qxv,key,wait:200,ledgers,answer:NoSave,key", 2,
         {"asked a0.qxv", "asked a1.qxv"}, {"launch ended 0", "ledgers ? b.qxv"}},
        // The very document being asked about: it opens again once recorded.
        {"the document asked about handed over",
         "splash:20,wait:150,modify,answer:Save@launch:a0.qxv,key,wait:200,ledgers,key", 1,
         {"asked a0.qxv"}, {"launch ended 0", "ledgers a0.qxv"}},
    };
    return list;
}

bool writeDocument(const QString &path)
{
    Account account;
    account.FieldSoldeInit = QStringLiteral("100.00");
    account.FieldSoldeBanque = QStringLiteral("100.00");
    account.gDateAuto = qint64(seams::today().year()) * 100 + seams::today().month();
    account.TriListOperation = 1;
    return account.saveToFile(path);
}

QString folderOf(const char *tag)
{
    return QString::fromLatin1(tag).replace(u' ', u'_').remove(u',').remove(u'>');
}

} // namespace

class TestQuit : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::map<QString, std::unique_ptr<QProcess>> m_runs;

private slots:
    // Every run starts at once; each check below waits for its own.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const Scenario &s : scenarios()) {
            const QString folder = QDir(m_dir.path()).filePath(folderOf(s.tag));
            QVERIFY(QDir().mkpath(folder));
            QStringList paths;
            for (int i = 0; i < s.documents; ++i) {
                paths << QDir(folder).filePath(QStringLiteral("a%1.qxv").arg(i));
                QVERIFY(writeDocument(paths.constLast()));
            }
            // The document another launch or the desktop may hand over.
            QVERIFY(writeDocument(QDir(folder).filePath(QStringLiteral("b.qxv"))));
            auto process = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("QF_QUIT_SCRIPT"), QString::fromLatin1(s.script));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
            env.insert(QStringLiteral("QUILLFEN_INSTANCE_NAME"),
                       QStringLiteral("quillfen-quit-%1-%2").arg(QCoreApplication::applicationPid())
                           .arg(folderOf(s.tag)));
            process->setProcessEnvironment(env);
            process->setWorkingDirectory(folder);
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QStringLiteral(QF_TEST_PROGRAMS "/prog_quitscript"), paths);
            m_runs[QString::fromLatin1(s.tag)] = std::move(process);
        }
    }

    void cleanupTestCase()
    {
        for (auto &[tag, process] : m_runs) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(2000);
            }
        }
    }

    void quitEndsTheProgram_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<int>("documents");
        for (const Scenario &s : scenarios())
            QTest::newRow(s.tag) << QString::fromLatin1(s.tag) << s.asked << s.reports << s.documents;
    }

    void quitEndsTheProgram()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, reports);
        QFETCH(int, documents);
        QProcess &process = *m_runs.at(tag);
        QVERIFY(process.waitForStarted(5000) || process.state() == QProcess::NotRunning);
        const bool finished = process.state() == QProcess::NotRunning || process.waitForFinished(30000);
        const QStringList lines =
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(finished, qPrintable(lines.join(u'|')));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QStringList seen = lines.filter(QStringLiteral("asked"));
        seen.sort();
        QCOMPARE(seen, asked);
        QStringList reported;
        QStringList notAsked;
        for (int i = 0; i < documents; ++i)
            notAsked << QStringLiteral("a%1.qxv").arg(i);
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("asked ")))
                notAsked.removeAll(line.mid(6));
            if (line.startsWith(QLatin1String("ledgers")) || line.startsWith(QLatin1String("launch ")))
                reported << (notAsked.isEmpty() ? line : QString(line).replace(notAsked.constFirst(), "?"));
        }
        QCOMPARE(reported, reports);
        QCOMPARE(lines.value(lines.size() - 1), QStringLiteral("ended 0"));
        // The preferences were written on the way out.
        const QString folder = QDir(m_dir.path()).filePath(folderOf(tag.toLatin1().constData()));
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("Quillfen prefs"))));
    }
};

QTEST_GUILESS_MAIN(TestQuit)
#include "tst_quit.moc"
