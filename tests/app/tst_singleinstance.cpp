// Launches that start at the same moment: exactly one copy keeps running and
// opens every document once; the others hand theirs over and end, however
// long the running copy takes to open its own. The real program is launched,
// and the program's election code through a small helper (prog_election) that
// can be made as slow to open as a very large document.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <vector>

#include <memory>

namespace {

// One launch of prog_election; its output lines once it ended.
struct Launch {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QStringList lines() const
    {
        return QString::fromUtf8(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

QString helper() { return QDir(QStringLiteral(QF_TEST_PROGRAMS)).filePath(QStringLiteral("prog_election")); }

// Waits for every launch to end and gathers what each printed; each must
// end within a minute and exit with 0.
template <typename Launches>
void finishAll(Launches &launches, QList<QStringList> &outputs)
{
    for (Launch &launch : launches) {
        if (launch.process->state() != QProcess::NotRunning)
            QVERIFY(launch.process->waitForFinished(60000));
        QCOMPARE(launch.process->exitCode(), 0);
        outputs << launch.lines();
    }
}

// A running copy ends `lifeMs` after its event loop started, or once it opened
// `expect` documents (when not 0).
QProcessEnvironment electionEnvironment(const QString &folder, const QString &name, int openMs, int lifeMs,
                                        int expect = 0)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), folder);
    env.insert(QStringLiteral("QUILLFEN_INSTANCE_NAME"), name);
    env.insert(QStringLiteral("QF_OPEN_MS"), QString::number(openMs));
    env.insert(QStringLiteral("QF_LIFE_MS"), QString::number(lifeMs));
    env.insert(QStringLiteral("QF_EXPECT"), QString::number(expect));
    return env;
}

void start(Launch &launch, const QProcessEnvironment &env, const QStringList &documents)
{
    launch.process->setProcessEnvironment(env);
    launch.process->setProcessChannelMode(QProcess::SeparateChannels);
    launch.process->setReadChannel(QProcess::StandardOutput);
    launch.process->start(helper(), documents);
}

// What the launches of one election said, all together: how many ran, how
// many handed over, each document opened with the times it was, and when
// each running copy ran (from answering as the running copy to no longer
// taking documents, on the system's monotonic clock).
struct Tally {
    int running = 0;
    int handed = 0;
    int other = 0;
    QMap<QString, int> opened;
    QList<QPair<qint64, qint64>> runs;
    qint64 openedAt = -1;          // the running copy was done opening its own
    QList<qint64> handedAt;        // each hand-over
};

Tally tally(const QList<QStringList> &outputs)
{
    Tally t;
    for (const QStringList &lines : outputs) {
        qint64 from = -1;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("time running ")))
                from = line.section(u' ', 2).toLongLong();
            else if (line.startsWith(QLatin1String("time stopping ")))
                t.runs.append({from, line.section(u' ', 2).toLongLong()});
            else if (line.startsWith(QLatin1String("time opened ")))
                t.openedAt = line.section(u' ', 2).toLongLong();
            else if (line.startsWith(QLatin1String("time handed ")))
                t.handedAt << line.section(u' ', 2).toLongLong();
            else if (line == QLatin1String("running"))
                ++t.running;
            else if (line == QLatin1String("handed"))
                ++t.handed;
            else if (line.startsWith(QLatin1String("opened ")))
                ++t.opened[line.mid(7)];
            else
                ++t.other;
        }
    }
    return t;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    // Pairs of launches at the same moment, several pairs at once: in each
    // pair one runs and opens both launches' documents, each once. The copy
    // that runs stays until it has them all (at most 30 s), however late a
    // busy machine starts the other launch. Set QF_ELECTION_PAIRS to run more
    // (400 take a few minutes).
    void pairsLaunchedTogetherElectOneCopy()
    {
        if (!QFileInfo(helper()).isExecutable())
            QSKIP("prog_election is not built");
        const int pairs = qEnvironmentVariableIsSet("QF_ELECTION_PAIRS")
                              ? qEnvironmentVariableIntValue("QF_ELECTION_PAIRS")
                              : 12;
        constexpr int kAtOnce = 6;
        QTemporaryDir folder;
        int failures = 0;
        for (int first = 0; first < pairs; first += kAtOnce) {
            const int count = std::min(kAtOnce, pairs - first);
            std::vector<std::array<Launch, 2>> launches(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                const QString name = QStringLiteral("qf-pair-%1-%2").arg(QCoreApplication::applicationPid()).arg(first + i);
                const QProcessEnvironment env = electionEnvironment(folder.path(), name, 0, 30000, 3);
                const QString shared = QStringLiteral("/accounts/%1/Shared.qxv").arg(first + i);
                start(launches[size_t(i)][0], env, {QStringLiteral("/accounts/%1/A.qxv").arg(first + i), shared});
                start(launches[size_t(i)][1], env, {shared, QStringLiteral("/accounts/%1/B.qxv").arg(first + i)});
            }
            for (int i = 0; i < count; ++i) {
                QList<QStringList> outputs;
                finishAll(launches[size_t(i)], outputs);
                if (QTest::currentTestFailed())
                    return;
                const Tally t = tally(outputs);
                const bool good = t.running == 1 && t.handed == 1 && t.other == 0 && t.opened.size() == 3
                                  && std::all_of(t.opened.cbegin(), t.opened.cend(), [](int n) { return n == 1; });
                if (!good) {
                    ++failures;
                    qWarning() << "pair" << first + i << outputs;
                }
            }
        }
        qInfo("%d pairs, %d with other than one copy and every document opened once", pairs, failures);
        QCOMPARE(failures, 0);
    }

    // The running copy takes long to open its documents (a very large one):
    // later launches, and launches at the same moment, still hand theirs over
    // at once and end; none carries on as a second copy. It opens every
    // document once, after its own.
    void slowFirstCopyStillTakesEveryLaunch_data()
    {
        QTest::addColumn<bool>("together");
        QTest::newRow("others come while it opens") << false;
        QTest::newRow("all start at the same moment") << true;
    }
    void slowFirstCopyStillTakesEveryLaunch()
    {
        QFETCH(bool, together);
        if (!QFileInfo(helper()).isExecutable())
            QSKIP("prog_election is not built");
        constexpr int kOpenMs = 8000;
        QTemporaryDir folder;
        const QString name = QStringLiteral("qf-slow-%1-%2").arg(QCoreApplication::applicationPid()).arg(together);
        const QProcessEnvironment env = electionEnvironment(folder.path(), name, kOpenMs, 30000, 3);
        const QStringList documents{"/accounts/Big.qxv", "/accounts/Home.qxv", "/accounts/Work.qxv",
                                    "/accounts/Big.qxv"};
        std::array<Launch, 4> launches;
        if (together) {
            for (int i = 0; i < 4; ++i)
                start(launches[size_t(i)], env, {documents.at(i)});
        } else {
            start(launches[0], env, {documents.at(0)});
            QVERIFY(launches[0].process->waitForReadyRead(30000));   // "running": it now opens
            for (int i = 1; i < 4; ++i)
                start(launches[size_t(i)], env, {documents.at(i)});
        }
        QList<QStringList> outputs;
        finishAll(launches, outputs);
        if (QTest::currentTestFailed())
            return;
        const Tally t = tally(outputs);
        QCOMPARE(t.running, 1);
        QCOMPARE(t.handed, 3);
        QCOMPARE(t.other, 0);
        // The three launches handed over, and ended, before the running copy
        // was done opening: none waited for the opening.
        QCOMPARE(t.handedAt.size(), 3);
        for (qint64 at : t.handedAt)
            QVERIFY2(at < t.openedAt, "the hand-over waited for the opening");
        QCOMPARE(t.opened.keys(), (QStringList{"/accounts/Big.qxv", "/accounts/Home.qxv", "/accounts/Work.qxv"}));
        for (int n : t.opened)
            QCOMPARE(n, 1);
    }

    // Copies that live a moment while launches keep coming: a launch hands
    // over to the copy that runs, or, when that one has ended or is ending,
    // becomes the next running copy. Never do two run at once, and no
    // document is lost or opened twice.
    void copiesFollowOneAnotherWithoutOverlap()
    {
        if (!QFileInfo(helper()).isExecutable())
            QSKIP("prog_election is not built");
        constexpr int kLaunches = 24;
        QTemporaryDir folder;
        const QString name = QStringLiteral("qf-chain-%1").arg(QCoreApplication::applicationPid());
        const QProcessEnvironment env = electionEnvironment(folder.path(), name, 0, 150);
        std::array<Launch, kLaunches> launches;
        for (int i = 0; i < kLaunches; ++i) {
            start(launches[size_t(i)], env, {QStringLiteral("/accounts/chain/%1.qxv").arg(i)});
            QTest::qWait(40);
        }
        QList<QStringList> outputs;
        finishAll(launches, outputs);
        if (QTest::currentTestFailed())
            return;
        Tally t = tally(outputs);
        QVERIFY2(t.other == 0, qPrintable(QString::number(t.other)));
        QCOMPARE(t.running + t.handed, kLaunches);
        QCOMPARE(t.opened.size(), kLaunches);
        for (int n : std::as_const(t.opened))
            QCOMPARE(n, 1);
        QCOMPARE(t.runs.size(), t.running);
        std::sort(t.runs.begin(), t.runs.end());
        for (qsizetype i = 1; i < t.runs.size(); ++i)
            QVERIFY2(t.runs.at(i).first > t.runs.at(i - 1).second,
                     qPrintable(QStringLiteral("copy %1 ran from %2 while copy %3 ran until %4")
                                    .arg(i).arg(t.runs.at(i).first).arg(i - 1).arg(t.runs.at(i - 1).second)));
        qInfo("%d launches: %d ran in turn, %d handed over", kLaunches, t.running, t.handed);
    }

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
