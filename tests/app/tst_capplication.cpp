// The application object: version data, New, Open and the desktop's open
// requests, "File already open" by file identity, refused documents, the
// hand-over of documents from a second launch, start-up music, quitting, and
// closing or quitting with an initial balance still typed into its field.

#include "app/apptest.h"

#include <QFileDialog>
#include <QFileOpenEvent>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QWindow>

#include <atomic>

#include "app/apropos.h"
#include "app/election.h"
#include "shell/dialogs.h"
#include "shell/menubar1.h"
#include "document/account.h"
#include "foundations/errorwindow.h"
#include "foundations/erreurs.h"
#include "foundations/mmenu.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "testsupport.h"

#include <optional>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

QList<Fenetre1 *> ledgers()
{
    QList<Fenetre1 *> list;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *ledger = qobject_cast<Fenetre1 *>(w))
            list << ledger;
    }
    return list;
}

Fenetre1 *ledgerWithFile(const QString &path)
{
    for (Fenetre1 *ledger : ledgers()) {
        if (QFileInfo(ledger->myFile).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
            return ledger;
    }
    return nullptr;
}

// A document written by the program's own writer.
bool writeDocument(const QString &path)
{
    Account account;
    account.FieldSoldeInit = QStringLiteral("100.00");
    account.FieldSoldeBanque = QStringLiteral("100.00");
    account.gDateAuto = qint64(seams::today().year()) * 100 + seams::today().month();
    account.TriListOperation = 1;
    return account.saveToFile(path);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

using testsupport::errorShown;

void dismissError()
{
    if (ErreurWindow *sheet = ErreurWindow::existing(); sheet && sheet->isVisible())
        sheet->PushButton1()->click();
}

} // namespace

class TestCapplication : public QObject {
    Q_OBJECT

private:
    QTemporaryDir *m_dir = nullptr;
    std::optional<testsupport::WindowFixture> m_fx;

private slots:
    void init()
    {
        testsupport::WindowFixture::Options options;
        options.screen = QRect(0, 27, 1440, 873);
        options.today = QDate(2026, 3, 5);
        options.locale = QLocale::c();
        m_fx.emplace(options);
        Capplication::PrefsParDefaut();
        m_dir = new QTemporaryDir();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        dismissError();
        deleteLedgersQuietly();
        delete apropos::existing();
        delete m_dir;
        m_dir = nullptr;
        m_fx.reset();
        QLocale::setDefault(QLocale::c());
    }

    void versionData()
    {
        QCOMPARE(App(), qobject_cast<Capplication *>(qApp));
        QCOMPARE(Capplication::LongVersion(), QStringLiteral("Quillfen 5.1.6"));
        QCOMPARE(Capplication::ShortVersion(), QStringLiteral("5.1.6"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("5.1.6"));
        QCOMPARE(Capplication::MajorVersion * 100 + Capplication::MinorVersion * 10 + Capplication::BugVersion, 516);
        QCOMPARE(Capplication::StageCode, 3);
        QCOMPARE(Capplication::NonReleaseVersion, 1);
        for (const char *name : {"FileOuvrir", "FileNew", "OptPrefs", "aproposquillfen"})
            QVERIFY(App()->hasMenuHandler(QString::fromLatin1(name)));
    }

    // New: an untitled, unmodified account with the odd first values.
    void newDocument_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<qint64>("dateAuto");
        QTest::newRow("March, point") << QDate(2026, 3, 5) << QLocale::c() << "123456.78" << qint64(202602);
        QTest::newRow("January, comma") << QDate(2027, 1, 31) << QLocale(QLocale::French, QLocale::France)
                                        << "123456,78" << qint64(202700);
    }
    void newDocument()
    {
        QFETCH(QDate, today);
        QFETCH(QLocale, locale);
        QFETCH(QString, balance);
        QFETCH(qint64, dateAuto);
        seams::setToday(today);
        QLocale::setDefault(locale);

        Fenetre1 *w = App()->NewDoc();
        QVERIFY(w->isVisible());
        QCOMPARE(w->Title(), routines::SansTitre());
        QVERIFY(w->myFile.isEmpty());
        QCOMPARE(w->geometry().left(), 10);
        QCOMPARE(w->geometry().top(), 27 + 23);
        QVERIFY(w->menuWidget());   // the window carries the menu bar
        QCOMPARE(w->geometry().height() - w->menuWidget()->sizeHint().height(), 300);
        const Account &a = w->account();
        QCOMPARE(QList<qint64>({a.SaisieLeft, a.SaisieTop, a.SaisieAutoMensLeft, a.SaisieAutoMensTop,
                                a.SaisieAutoAnneeLeft, a.SaisieAutoAnneeTop}),
                 QList<qint64>({650, 50, 650, 50, 650, 50}));
        QCOMPARE(w->FieldSoldeInit()->text(), balance);
        QCOMPARE(w->FieldSoldeBanque()->text(), balance);
        QCOMPARE(a.joursaisie, QString::number(today.day()));
        QCOMPARE(a.moissaisie, QString::number(today.month()));
        QCOMPARE(a.anneesaisie, QString::number(today.year()));
        QCOMPARE(a.numerocheque, QStringLiteral("123456"));
        QCOMPARE(QStringList({routines::StatJourDebut, routines::StatMoisDebut, routines::statAnneeDebut,
                              routines::StatJourFin, routines::statMoisFin, routines::statAnneeFin}),
                 QStringList({QString::number(today.day()), QString::number(today.month()),
                              QString::number(today.year()), QString::number(today.day()),
                              QString::number(today.month()), QString::number(today.year())}));
        QCOMPARE(a.gDateAuto, dateAuto);
        QCOMPARE(w->TriListOperation, 1);
        QVERIFY(!w->bmodif);

        // A second New gives a second window, same title, same place.
        Fenetre1 *second = App()->NewDoc();
        QVERIFY(second != w);
        QCOMPARE(second->geometry().topLeft(), w->geometry().topLeft());
    }

    // Open...: the file dialog's answer opens the document; cancelling does nothing.
    void openThroughTheMenu()
    {
        const QString path = m_dir->filePath("Compte.qxv");
        QVERIFY(writeDocument(path));
        seams::queueFileAnswer(QString());
        App()->FichierOuvrir();
        QCOMPARE(ledgers().size(), 0);

        seams::queueFileAnswer(path);
        QVERIFY(MenuBar1::instance()->Dispatch("FileOuvrir"));
        Fenetre1 *w = ledgerWithFile(path);
        QVERIFY(w);
        QCOMPARE(w->Title(), QStringLiteral("Compte.qxv"));
        QCOMPARE(errorShown(), QString());
    }

    // The same file, however its path is spelled, is "already open"; another
    // file of the same name in another folder opens.
    void alreadyOpenComparesFiles()
    {
        QDir(m_dir->path()).mkpath("a");
        QDir(m_dir->path()).mkpath("b");
        const QString first = m_dir->filePath("a/Compte.qxv");
        const QString sameName = m_dir->filePath("b/Compte.qxv");
        QVERIFY(writeDocument(first));
        QVERIFY(writeDocument(sameName));
        QVERIFY(QFile::link(first, m_dir->filePath("link.qxv")));
        // A hard link is the same file under another name, as a second mount is.
        QVERIFY(::link(QFile::encodeName(first).constData(),
                       QFile::encodeName(m_dir->filePath("hard.qxv")).constData()) == 0);

        seams::queueFileAnswer(first);
        App()->FichierOuvrir();
        QCOMPARE(ledgers().size(), 1);

        const QStringList spellings{first, m_dir->filePath("b/../a/Compte.qxv"), m_dir->filePath("link.qxv"),
                                    m_dir->filePath("hard.qxv")};
        for (const QString &spelling : spellings) {
            m_fx->sounds.clear();
            seams::queueFileAnswer(spelling);
            App()->FichierOuvrir();
            QCOMPARE(ledgers().size(), 1);
            QCOMPARE(errorShown(), Erreurs::Erreur16());
            dismissError();
        }

        seams::queueFileAnswer(sameName);
        App()->FichierOuvrir();
        QCOMPARE(errorShown(), QString());
        QCOMPARE(ledgers().size(), 2);
        QVERIFY(ledgerWithFile(first) != ledgerWithFile(sameName));
        QCOMPARE(Capplication::findOpenDocument(sameName), ledgerWithFile(sameName));
    }

    // A new document in a window titled like a file is not that file.
    void titleIsNotIdentity()
    {
        const QString path = m_dir->filePath("Untitled");
        QVERIFY(writeDocument(path));
        App()->NewDoc();
        QCOMPARE(Capplication::findOpenDocument(path), nullptr);
        seams::queueFileAnswer(path);
        App()->FichierOuvrir();
        QCOMPARE(errorShown(), QString());
        QCOMPARE(ledgers().size(), 2);
    }

    // The desktop asking for an open document brings it to the front; no message.
    void desktopRequestForOpenDocument()
    {
        const QString path = m_dir->filePath("Compte.qxv");
        QVERIFY(writeDocument(path));
        App()->Event_DocumentOpened(path);
        Fenetre1 *w = ledgerWithFile(path);
        QVERIFY(w);
        Fenetre1 *other = App()->NewDoc();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));

        QFileOpenEvent event(path);
        QCoreApplication::sendEvent(App(), &event);
        QCOMPARE(ledgers().size(), 2);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
        QCOMPARE(errorShown(), QString());

        App()->Event_DocumentOpened(QString());
        QCOMPARE(ledgers().size(), 2);
    }

    // A document the reader refuses, or a file that cannot be read, is never
    // attached: the window stays untitled and without a file.
    void refusedDocumentIsNotAttached_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("version 600") << QByteArray("600\tversion\n") << true;
        QTest::newRow("version -600") << QByteArray("-600\tversion\n") << true;
        QTest::newRow("missing file") << QByteArray() << false;
    }
    void refusedDocumentIsNotAttached()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        const QString path = m_dir->filePath("Future.qxv");
        if (exists)
            QVERIFY(writeBytes(path, content));
        App()->Event_DocumentOpened(path);
        QCOMPARE(ledgers().size(), 1);
        Fenetre1 *w = ledgers().constFirst();
        QVERIFY(w->myFile.isEmpty());
        QCOMPARE(w->Title(), routines::SansTitre());
        QVERIFY(!errorShown().isEmpty());
        if (exists)
            QCOMPARE(errorShown(), Erreurs::Erreur18());
        QCOMPARE(Capplication::findOpenDocument(path), nullptr);
        dismissError();
        if (exists) {
            // Saving it never writes over the refused file.
            seams::queueFileAnswer(QString());   // Save As cancelled
            w->bmodif = true;
            QVERIFY(!w->Enregistre(false));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
    }

    // Paths from the command line: options skipped, file URLs turned into paths.
    void documentArguments()
    {
        QDir::setCurrent(m_dir->path());
        const QStringList paths = Capplication::DocumentArguments(
            {"--reverse", "Compte.qxv", "file:///tmp/My%20Account.qxv", "", "--", "-odd.qxv"});
        QCOMPARE(paths, QStringList({m_dir->filePath("Compte.qxv"), "/tmp/My Account.qxv",
                                     m_dir->filePath("-odd.qxv")}));
    }

    // A second launch hands its documents to the running instance.
    void secondLaunchForwardsDocuments()
    {
        const QString path = m_dir->filePath("Compte 100% sûr.qxv");
        QVERIFY(writeDocument(path));
        QVERIFY(!Capplication::ForwardToRunningInstance({path}, 200));   // nobody listens yet

        QVERIFY(App()->ListenForOtherInstances());
        bool forwarded = false;
        QThread *launch = QThread::create([&forwarded, path] {
            forwarded = Capplication::ForwardToRunningInstance({path}, 3000);
        });
        launch->start();
        QTRY_VERIFY(launch->isFinished());
        delete launch;
        QVERIFY(forwarded);
        QTRY_VERIFY(ledgerWithFile(path));

        // Asked again, it is already open: no second window.
        QThread *again = QThread::create([path] { Capplication::ForwardToRunningInstance({path}, 3000); });
        again->start();
        QTRY_VERIFY(again->isFinished());
        delete again;
        QTest::qWait(50);
        QCOMPARE(ledgers().size(), 1);

        // Something that is not a request is dropped; the program goes on.
        QThread *junk = QThread::create([] {
            QLocalSocket socket;
            socket.connectToServer(Capplication::InstancePlace().socket);
            if (socket.waitForConnected(2000)) {
                socket.write(QByteArray(3 << 20, 'x'));
                socket.waitForBytesWritten(2000);
                socket.waitForDisconnected(2000);
            }
        });
        junk->start();
        QTRY_VERIFY(junk->isFinished());
        delete junk;
        QCOMPARE(ledgers().size(), 1);

        App()->StopListening();
        QVERIFY(!Capplication::ForwardToRunningInstance({path}, 200));
    }

    // The running copy answers a launch while its window thread is busy, as
    // while it opens a very large document: the launch is answered at once
    // and ends, and the document opens when the event loop comes back.
    void launchIsAnsweredWhileTheProgramIsBusy()
    {
        const QString path = m_dir->filePath("Busy.qxv");
        QVERIFY(writeDocument(path));
        QVERIFY(App()->ListenForOtherInstances());
        std::atomic<bool> forwarded = false;
        QThread *launch = QThread::create([&forwarded, path] {
            forwarded = Capplication::ForwardToRunningInstance({path}, 1000);
        });
        launch->start();
        QThread::msleep(2500);   // busy: no event is handled meanwhile
        QVERIFY(launch->isFinished());
        delete launch;
        QVERIFY(forwarded);
        QVERIFY(!ledgerWithFile(path));
        QTRY_VERIFY(ledgerWithFile(path));
        App()->StopListening();
    }

    // A launch without a document brings the running copy forward: the menu
    // bar's own window while no document is open, else the ledger used last,
    // shown again when it was minimised.
    void secondLaunchWithoutDocumentBringsProgramForward()
    {
        auto launchAlone = [] {
            bool forwarded = false;
            QThread *launch = QThread::create([&forwarded] {
                forwarded = Capplication::ForwardToRunningInstance({}, 3000);
            });
            launch->start();
            QTRY_VERIFY(launch->isFinished());
            delete launch;
            QVERIFY(forwarded);
        };
        QVERIFY(App()->ListenForOtherInstances());
        QMainWindow *barWindow = MenuBar1::instance()->applicationWindow();
        barWindow->hide();
        launchAlone();
        QTRY_VERIFY(barWindow->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), barWindow);
        barWindow->hide();

        const QString first = m_dir->filePath("First.qxv");
        const QString second = m_dir->filePath("Second.qxv");
        QVERIFY(writeDocument(first));
        QVERIFY(writeDocument(second));
        Fenetre1 *one = App()->openDocument(first);
        Fenetre1 *two = App()->openDocument(second);
        one->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), one);
        one->showMinimized();
        two->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), two);
        // The user goes back to the first and minimises it; the program is
        // then left in the background.
        one->showNormal();
        one->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), one);
        one->showMinimized();
        QTRY_VERIFY(one->isMinimized());
        launchAlone();
        QTRY_VERIFY(!one->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), one);
        QVERIFY(!barWindow->isVisible());
        App()->StopListening();
    }

    // The name of the running copy: a launch never takes it from a live copy
    // (which keeps every request), takes over only a socket of this user
    // that nobody answers on, and removes only its own socket file when it
    // stops, never one that a successor made under the name.
    void socketNameStaysWithTheLiveCopy()
    {
        const QString name = m_dir->filePath("copy");
        using L = InstanceListener::Listen;
        auto delivered = [&name](const QString &path) {
            return election::handOver(name, {path}, 2000) == election::HandOver::Delivered;
        };
        {
            InstanceListener first;
            InstanceListener second;
            QCOMPARE(first.listen(name), L::Listening);
            struct stat mode {};
            QCOMPARE(::lstat(QFile::encodeName(name).constData(), &mode), 0);
            QVERIFY(S_ISSOCK(mode.st_mode));
            QCOMPARE(mode.st_mode & 077, 0u);   // this user's only
            QCOMPARE(second.listen(name), L::NameTaken);
            QCOMPARE(second.listen(name, false), L::NameTaken);
            QVERIFY(!second.isListening());
            QVERIFY(delivered("/a.qxv"));
            QCOMPARE(first.takeRequests(), (QList<QStringList>{{"/a.qxv"}}));
            QVERIFY(second.takeRequests().isEmpty());

            // Someone removed the first copy's socket file; a successor made
            // its own under the name. The first one stopping leaves it.
            QVERIFY(QFile::remove(name));
            QCOMPARE(second.listen(name), L::Listening);
            first.close();
            QVERIFY(QFileInfo(name).exists());
            QVERIFY(delivered("/b.qxv"));
            QCOMPARE(second.takeRequests(), (QList<QStringList>{{"/b.qxv"}}));
            // Its own file goes with it.
            second.close();
            QVERIFY(!QFileInfo::exists(name));
            QCOMPARE(election::handOver(name, {}, 500), election::HandOver::NoCopy);
        }
        // A socket left by a run that ended abnormally: taken over only when
        // allowed (under the election lock).
        {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray encoded = QFile::encodeName(name);
            std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()) + 1);
            QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
            ::close(fd);
            InstanceListener copy;
            QCOMPARE(copy.listen(name, false), L::Failed);
            QVERIFY(QFileInfo(name).exists());
            QCOMPARE(copy.listen(name, true), L::Listening);
            QVERIFY(delivered("/c.qxv"));
            QCOMPARE(copy.takeRequests(), (QList<QStringList>{{"/c.qxv"}}));
        }
        // A file that is no socket is never removed.
        {
            QVERIFY(writeBytes(name, "mine"));
            InstanceListener copy;
            QCOMPARE(copy.listen(name, true), L::Failed);
            QFile f(name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("mine"));
        }
    }

    // The election goes by its lock: a launch that cannot get it while
    // another launch holds it never runs as a copy of its own, and takes it
    // once it is given up. A lock whose holder ended is free at once,
    // whatever its file holds (a launch killed between making the file and
    // writing it leaves it empty). Without any lock to take, the name alone
    // still keeps a second copy out.
    void electionGoesByItsLock()
    {
        const QString name = m_dir->filePath("elected");
        const QString lockPath = m_dir->filePath("elected.lock");
        const QByteArray encodedLock = QFile::encodeName(lockPath);
        // Another launch's hold: a lock on its own opening of the file.
        const int held = ::open(encodedLock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        {
            InstanceListener launch;
            QCOMPARE(election::run(name, lockPath, {"/a.qxv"}, launch, 300), election::Outcome::Unanswered);
            QVERIFY(!launch.isListening());
        }
        {
            // While it is held, a copy that runs still takes the documents.
            InstanceListener running;
            QCOMPARE(running.listen(name), InstanceListener::Listen::Listening);
            InstanceListener launch;
            QCOMPARE(election::run(name, lockPath, {"/b.qxv"}, launch, 300), election::Outcome::HandedOver);
            QCOMPARE(running.takeRequests(), (QList<QStringList>{{"/b.qxv"}}));
        }
        // Given up while a launch waits for it: that launch runs.
        QThread *release = QThread::create([held] {
            QThread::msleep(300);
            ::close(held);
        });
        release->start();
        {
            InstanceListener launch;
            QCOMPARE(election::run(name, lockPath, {}, launch, 60000), election::Outcome::Running);
        }
        release->wait();
        delete release;

        // Left behind: an empty file, a file of another program's lock
        // format, and the lock of a launch that was killed holding it.
        auto runsAtOnce = [&] {
            InstanceListener launch;
            return election::run(name, lockPath, {}, launch, 60000) == election::Outcome::Running;
        };
        QVERIFY(writeBytes(lockPath, ""));
        QVERIFY(runsAtOnce());
        QVERIFY(writeBytes(lockPath, "4242\nquillfen\nsomehost\n"));
        QVERIFY(runsAtOnce());
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t holder = ::fork();
        if (holder == 0) {
            const int fd = ::open(encodedLock.constData(), O_RDWR);
            const char taken = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &taken, 1);
            ::pause();
            ::_exit(0);
        }
        QVERIFY(holder > 0);
        ::close(ready[1]);
        char taken = 0;
        QCOMPARE(::read(ready[0], &taken, 1), ssize_t(1));
        ::close(ready[0]);
        QCOMPARE(taken, 'y');
        {
            InstanceListener launch;
            QCOMPARE(election::run(name, lockPath, {}, launch, 300), election::Outcome::Unanswered);
        }
        ::kill(holder, SIGKILL);
        QCOMPARE(::waitpid(holder, nullptr, 0), holder);
        QVERIFY(runsAtOnce());

        // No lock can be made: the first launch runs, the next hands over.
        const QString noLock = m_dir->filePath("no folder/elected.lock");
        InstanceListener first;
        InstanceListener second;
        QCOMPARE(election::run(name, noLock, {}, first, 2000), election::Outcome::Running);
        QCOMPARE(election::run(name, noLock, {"/c.qxv"}, second, 2000), election::Outcome::HandedOver);
        QCOMPARE(first.takeRequests(), (QList<QStringList>{{"/c.qxv"}}));
    }

    // The socket and the lock live in a folder of this user's alone: the
    // session's runtime folder when it is one, else a folder of the user's
    // own in the cache folder; never in a folder that another user made or
    // may use, nor through a link.
    void socketAndLockLiveInAPrivateFolder_data()
    {
        QTest::addColumn<QString>("runtime");   // what XDG_RUNTIME_DIR names
        QTest::addColumn<bool>("used");         // whether it is used
        QTest::newRow("the session's runtime folder") << "private" << true;
        QTest::newRow("a folder others may enter") << "open" << false;
        QTest::newRow("a link to a private folder") << "link" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("no runtime folder named") << "" << false;
    }
    void socketAndLockLiveInAPrivateFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, used);
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldTemp = qgetenv("TMPDIR");
        auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
            qputenv("HOME", oldHome);
            qputenv("TMPDIR", oldTemp);
        });
        const QString home = m_dir->filePath("home");
        const QString temp = m_dir->filePath("tmp");
        QVERIFY(QDir().mkpath(home));
        QVERIFY(QDir().mkpath(temp));
        qputenv("HOME", QFile::encodeName(home));
        qputenv("TMPDIR", QFile::encodeName(temp));
        const QString folder = m_dir->filePath("runtime");
        QVERIFY(QDir().mkpath(m_dir->filePath("private")));
        QVERIFY(QFile::setPermissions(m_dir->filePath("private"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (runtime == QLatin1String("private"))
            QVERIFY(QFile::rename(m_dir->filePath("private"), folder));
        else if (runtime == QLatin1String("open"))
            QVERIFY(QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        else if (runtime == QLatin1String("link"))
            QVERIFY(QFile::link(m_dir->filePath("private"), folder));
        else if (runtime == QLatin1String("file"))
            QVERIFY(writeBytes(folder, ""));
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));

        const election::Place place = Capplication::InstancePlace();
        QVERIFY(!place.socket.isEmpty());
        const QString chosen = QFileInfo(place.socket).path();
        QCOMPARE(place.socket, QDir(chosen).filePath(Capplication::InstanceName()));
        QCOMPARE(place.lock, place.socket + ".lock");
        if (used)
            QCOMPARE(chosen, folder);
        else
            QVERIFY2(chosen != folder && chosen != m_dir->filePath("private"), qPrintable(chosen));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(chosen).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_mode & 077, 0u);
        // What was there is left as it was.
        if (runtime == QLatin1String("open")) {
            QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, 0777u);
        }

        // The folder used when the runtime folder will not do is checked too:
        // once others may use it, there is none, and the program runs alone.
        if (!used && !chosen.startsWith(temp)) {
            QCOMPARE(::chmod(QFile::encodeName(chosen).constData(), 0755), 0);
            QVERIFY(Capplication::InstancePlace().socket.isEmpty());
            QVERIFY(!Capplication::ForwardToRunningInstance({}, 200));
            QVERIFY(!App()->ListenForOtherInstances());
        }
    }

    // The Open and Save As dialogs start in the document's folder, or in
    // the folder of the last file chosen in this run; never in the
    // program's working folder.
    void fileDialogsStartInTheDocumentsFolder()
    {
        QDir(m_dir->path()).mkpath("a");
        QDir(m_dir->path()).mkpath("b");
        QDir(m_dir->path()).mkpath("work");
        QDir::setCurrent(m_dir->filePath("work"));
        const QString inA = m_dir->filePath("a/Compte.qxv");
        const QString inB = m_dir->filePath("b/Other.qxv");
        QVERIFY(writeDocument(inA));
        QVERIFY(writeDocument(inB));
        shell::setLastFolder(QString());

        QStringList started;
        seams::setDialogObserver([&started](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files)
                return;
            started << QFileInfo(files->directory().absolutePath()).canonicalFilePath();
            QTimer::singleShot(0, files, &QDialog::reject);
        });
        auto canonical = [](const QString &path) { return QFileInfo(path).canonicalFilePath(); };

        // Open, with a document in front: its folder.
        Fenetre1 *a = App()->openDocument(inA);
        a->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), a);
        App()->FichierOuvrir();
        QCOMPARE(started.value(0), canonical(m_dir->filePath("a")));
        // Save As of a document that has a file: the file's folder.
        QVERIFY(!a->EnregistreSous());
        QCOMPARE(started.value(1), canonical(m_dir->filePath("a")));

        // A file chosen in b makes b the folder where the next dialogs start
        // when no document in front has one.
        seams::queueFileAnswer(inB);
        App()->FichierOuvrir();
        QTRY_VERIFY(ledgerWithFile(inB));
        deleteLedgersQuietly();
        App()->FichierOuvrir();
        QCOMPARE(started.value(2), canonical(m_dir->filePath("b")));
        Fenetre1 *untitled = App()->NewDoc();
        QVERIFY(!untitled->EnregistreSous());
        QCOMPARE(started.value(3), canonical(m_dir->filePath("b")));
        QCOMPARE(started.size(), 4);
        seams::setDialogObserver({});
        shell::setLastFolder(QString());
    }

    // The user's language is installed from the program's translations
    // folder when a translation for it is there; else the texts stay English.
    void translationOfTheUsersLanguage()
    {
        const QString folder = QStringLiteral(QF_TEST_DATA "/translations");
        const QString missing = m_dir->path();
        QVERIFY(!Capplication::InstallTranslator(QLocale(QLocale::German, QLocale::Germany), {missing, folder}));
        QCOMPARE(mMenu::mOuvrir(), QStringLiteral("Open..."));
        QVERIFY(Capplication::InstallTranslator(QLocale(QLocale::French, QLocale::Canada), {missing, folder}));
        QCOMPARE(mMenu::mOuvrir(), QString::fromUtf8("Ouvrir\u2026"));
        QCOMPARE(mMenu::mSauvegarder(), QStringLiteral("Save"));   // not translated there
        // Installing again replaces the translation; none leaves English.
        QVERIFY(!Capplication::InstallTranslator(QLocale(QLocale::German, QLocale::Germany), {folder}));
        QCOMPARE(mMenu::mOuvrir(), QStringLiteral("Open..."));

        const QStringList folders = Capplication::TranslationFolders();
        const QString program = QCoreApplication::applicationDirPath();
        QCOMPARE(folders, (QStringList{QDir::cleanPath(program + "/translations"),
                                       QDir::cleanPath(program + "/../share/quillfen/translations")}));
    }

    // The start-up music is slot 6's file, links followed; nothing for "---"
    // or a missing file.
    void startupMusic()
    {
        const QString music = m_dir->filePath("My Music/start.mp3");
        QDir(m_dir->path()).mkpath("My Music");
        QVERIFY(writeBytes(music, "ID3"));
        QVERIFY(QFile::link(music, m_dir->filePath("alias.mp3")));
        const QString canonical = QFileInfo(music).canonicalFilePath();
        const QList<QPair<QString, QStringList>> cases{
            {"---", {}},
            {m_dir->filePath("nothing.mp3"), {}},
            {music, {canonical}},
            {m_dir->filePath("alias.mp3"), {canonical}},
            {QString(music).replace(" ", "\\ "), {canonical}},
            {"start.mp3", {}},
        };
        Capplication::setPrefsFolder(m_dir->path());
        for (const auto &c : cases) {
            Capplication::PrefsParDefaut();
            routines::gSonorisation[6] = c.first;
            QVERIFY(Capplication::SavePrefs());
            m_fx->sounds.clear();
            App()->Event_Opening();
            QCOMPARE(m_fx->sounds.music, c.second);
            QCOMPARE(routines::gSonorisation.value(6), c.first);
        }
        QVERIFY(ledgers().isEmpty());   // no window opens at start-up
    }

    // A launch answered while the windows were closing for a quit is not
    // lost: its document opens and the program stays.
    void launchAnsweredDuringTheQuitKeepsTheProgram()
    {
        Capplication::setPrefsFolder(m_dir->path());
        const QString path = m_dir->filePath("Late.qxv");
        QVERIFY(writeDocument(path));
        QVERIFY(App()->ListenForOtherInstances());
        std::atomic<bool> forwarded = false;
        QThread *launch = QThread::create([&forwarded, path] {
            forwarded = Capplication::ForwardToRunningInstance({path}, 3000);
        });
        launch->start();
        // Answered, and not yet taken by the event loop.
        QVERIFY(launch->wait(5000));
        delete launch;
        QVERIFY(forwarded);
        QVERIFY(!App()->Quitter());
        QVERIFY(ledgerWithFile(path));
        QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath("Quillfen prefs")));
        QCoreApplication::processEvents();
        QCOMPARE(ledgers().size(), 1);
        App()->StopListening();
    }

    // A document the user opens or creates while a question of the quit is
    // up ends the quit once that question is answered: the program stays
    // with it and writes no preferences yet.
    void documentOpenedDuringTheQuestionEndsTheQuit_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("File > Open...") << true;
        QTest::newRow("File > New") << false;
    }
    void documentOpenedDuringTheQuestionEndsTheQuit()
    {
        QFETCH(bool, open);
        Capplication::setPrefsFolder(m_dir->path());
        routines::gSauvegardeAuto = false;
        const QString path = m_dir->filePath("Opened.qxv");
        QVERIFY(writeDocument(path));
        QPointer<Fenetre1> asked = App()->NewDoc();
        asked->bmodif = true;
        QPointer<Fenetre1> opened;
        seams::setDialogObserver([&](QWidget *dialog) {
            if (open) {
                seams::queueFileAnswer(path);
                App()->FichierOuvrir();
                opened = ledgerWithFile(path);
            } else {
                opened = App()->NewDoc();
            }
            QPointer<QWidget> sheet(dialog);
            QTimer::singleShot(0, dialog, [sheet] {
                if (auto *button = sheet ? sheet->findChild<QPushButton *>("NoSave") : nullptr)
                    button->click();
            });
        });
        QVERIFY(!App()->Quitter());
        seams::setDialogObserver({});
        QVERIFY(!App()->isQuitting());
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        QTRY_VERIFY(!asked);
        QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath("Quillfen prefs")));
    }

    // Quitting asks every ledger; one refusal stops it; else the preferences
    // are written.
    void quitting()
    {
        Capplication::setPrefsFolder(m_dir->path());
        const QString prefs = QDir(m_dir->path()).filePath("Quillfen prefs");
        Fenetre1 *w = App()->NewDoc();
        QPointer<Fenetre1> guard(w);
        w->bmodif = true;
        routines::gSauvegardeAuto = false;

        seams::queueSheetAnswer("Cancel");
        QVERIFY(!App()->Quitter());
        QVERIFY(guard);
        QVERIFY(guard->isVisible());
        QVERIFY(!QFile::exists(prefs));

        // The quit item has no handler of the program: it quits.
        seams::queueSheetAnswer("NoSave");
        QVERIFY(MenuBar1::instance()->Dispatch("FileQuit"));
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
        QVERIFY(QFile::exists(prefs));
        QFile f(prefs);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().count('\n'), 70);
    }

    // An event handler that runs short of memory, in a way no command of
    // its own looks after, is refused with the message; the program and
    // the event loop go on.
    void eventHandlerWithoutMemoryIsRefused()
    {
        struct RunsShort : QObject {
            bool event(QEvent *e) override
            {
                if (e->type() == QEvent::User)
                    throw std::bad_alloc();
                return QObject::event(e);
            }
        } handler;
        QEvent event(QEvent::User);
        QVERIFY(QCoreApplication::sendEvent(&handler, &event));
        QTRY_COMPARE(testsupport::errorShown(), Erreurs::notEnoughMemory());
        ErreurWindow::existing()->close();
        // Posted events are delivered the same way, from the event loop.
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        QTRY_COMPARE(testsupport::errorShown(), Erreurs::notEnoughMemory());
        ErreurWindow::existing()->close();
    }

    // An initial balance typed into its open field, without Return, is
    // settled before closing or quitting decides whether to ask: a changed
    // value gets the save question like any other change. Placed after
    // quitting(): a quit writes the preferences once per run.
    void typedInitialBalanceIsSettledOnClosing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("autosave");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("answer");   // "" = no question expected
        QTest::addColumn<QString>("typed");
        const QString fits = QStringLiteral("1500.00");
        // Beyond the range of balances: refused and given back its value
        // before; the window stays so that the message is seen.
        const QString beyond = QStringLiteral("99999999999999999.00");

        for (const char *way : {"Ctrl+W", "Ctrl+Q", "close button"}) {
            // Automatic save writes a document that has a file, silently.
            QTest::addRow("%s, autosave, file", way) << QString::fromLatin1(way) << true << true << QString() << fits;
            for (const char *answer : {"Save", "NoSave", "Cancel"}) {
                QTest::addRow("%s, file, %s", way, answer)
                    << QString::fromLatin1(way) << false << true << QString::fromLatin1(answer) << fits;
                QTest::addRow("%s, untitled, %s", way, answer)
                    << QString::fromLatin1(way) << false << false << QString::fromLatin1(answer) << fits;
                // An untitled document has nowhere to be saved automatically.
                QTest::addRow("%s, autosave, untitled, %s", way, answer)
                    << QString::fromLatin1(way) << true << false << QString::fromLatin1(answer) << fits;
            }
            QTest::addRow("%s, file, beyond the range", way)
                << QString::fromLatin1(way) << false << true << QString() << beyond;
            QTest::addRow("%s, autosave, file, beyond the range", way)
                << QString::fromLatin1(way) << true << true << QString() << beyond;
        }
    }
    void typedInitialBalanceIsSettledOnClosing()
    {
        QFETCH(QString, way);
        QFETCH(bool, autosave);
        QFETCH(bool, withFile);
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        const bool refused = typed != QLatin1String("1500.00");
        routines::gSauvegardeAuto = autosave;
        const QString path = m_dir->filePath("Account.qxv");
        const QString savedAs = m_dir->filePath("Saved As.qxv");
        QByteArray before;
        QPointer<Fenetre1> w;
        if (withFile) {
            QVERIFY(writeDocument(path));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            before = f.readAll();
            w = App()->openDocument(path);
            QCOMPARE(w->myFile, path);
        } else {
            w = App()->NewDoc();
        }
        QVERIFY(!w->bmodif);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));

        // Two quick clicks open the field; the value is typed, no Return.
        QLineEdit *field = w->FieldSoldeInit();
        const QString initialBefore = field->text();
        testsupport::openAndType(field, typed);
        QVERIFY(field->hasFocus());
        QVERIFY(!w->bmodif);

        if (!answer.isEmpty())
            seams::queueSheetAnswer(answer);
        if (answer == QLatin1String("Save") && !withFile)
            seams::queueFileAnswer(savedAs);
        QSignalSpy asked(w.data(), &Fenetre1::closeRequested);
        if (way == QLatin1String("Ctrl+W"))
            QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
        else if (way == QLatin1String("Ctrl+Q"))
            QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
        else
            w->windowHandle()->close();   // as the window manager's close button does
        QTRY_COMPARE(asked.count(), 1);

        // The question was asked (its answer taken) exactly when expected;
        // an unexpected one fails the fixture.
        QVERIFY(!seams::takeSheetAnswer());
        QVERIFY(!seams::takeFileAnswer());
        QCOMPARE(m_fx->unansweredSheets, 0);

        if (refused) {
            // Nothing written, nothing asked: the window stays with the
            // value from before, locked, and the message says why.
            QTRY_COMPARE(testsupport::errorShown(), Erreurs::erreur10());
            QVERIFY(w && w->isVisible());
            QVERIFY(!App()->isQuitting());
            QVERIFY(field->isReadOnly());
            QCOMPARE(field->text(), initialBefore);
            QCOMPARE(w->account().FieldSoldeInit, initialBefore);
            QVERIFY(!w->bmodif);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
            ErreurWindow::existing()->close();
            return;
        }
        const bool written = answer == QLatin1String("Save") || (autosave && withFile && answer.isEmpty());
        const QString target = withFile ? path : savedAs;
        if (written) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            Account reread;
            QVERIFY(reread.Lecture(f).accepted);
            QCOMPARE(reread.FieldSoldeInit, QStringLiteral("1500.00"));
        } else if (withFile) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        } else {
            QVERIFY(!QFile::exists(savedAs));
        }

        if (answer == QLatin1String("Cancel")) {
            // The window stays, the value committed as Return would have.
            QVERIFY(w);
            QVERIFY(w->isVisible());
            QVERIFY(!App()->isQuitting());
            QVERIFY(field->isReadOnly());
            QCOMPARE(field->text(), QStringLiteral("1500.00"));
            QCOMPARE(w->account().FieldSoldeInit, QStringLiteral("1500.00"));
            QCOMPARE(w->FieldSoldeBanque()->text(), QStringLiteral("1500.00"));
            QVERIFY(w->bmodif);
        } else {
            QVERIFY(!w || !w->isVisible());
        }
    }
};

QF_APP_TEST_MAIN(TestCapplication)
#include "tst_capplication.moc"
