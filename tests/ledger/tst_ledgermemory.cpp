// The ledger's commands under a memory limit, each run in a child process
// (tests/memorylimit.h) on a document opened in the real window: a command
// there is no memory for is refused with a message, the document stays open
// with its changes, and its file is untouched.

#include <QtTest>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>

#include "document/account.h"
#include "document/documenttest.h"
#include "entry/wsaisie.h"
#include "foundations/erreurs.h"
#include "foundations/errorwindow.h"
#include "foundations/mfiles.h"
#include "foundations/safefile.h"
#include "ledger/fenetre1.h"
#include "memorylimit.h"
#include "shell/menubar1.h"
#include "testsupport.h"

namespace {

constexpr int kRows = 200000;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestLedgerMemory : public QObject {
    Q_OBJECT

private:
    std::optional<testsupport::WindowFixture> m_fx;

private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than any limit left to the test");
#endif
    }
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    // Ctrl+S: the failed-save message with the system's reason. Adding an
    // operation in the entry window: the list of rows, read to its size,
    // has no room for it; the form keeps what was typed. Copying every
    // row: a command that does not look after its memory itself, refused
    // all the same. A press on a column's heading: the rows keep their
    // order and their sort state.
    void commandsWithoutMemoryAreRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Ctrl+S") << "save";
        QTest::newRow("add an operation") << "add";
        QTest::newRow("copy every row") << "copy";
        QTest::newRow("sort by description") << "sort";
        QTest::newRow("delete every row") << "delete";
        QTest::newRow("point every row") << "point";
    }
    void commandsWithoutMemoryAreRefused()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.qxv"));
        {
            const QByteArray bytes = documenttest::repeatedDocument(kRows);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        const QByteArray before = readAll(path);
        QPointer<Fenetre1> w = new Fenetre1;
        QVERIFY(w->Lecture(path));
        QCOMPARE(w->account().count(), kRows);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));

        wSaisie entry;
        entry.Set(&w->account(), w->Title());
        entry.Get(-1);
        entry.FieldJour()->setText(QStringLiteral("16"));
        entry.FieldMois()->setText(QStringLiteral("4"));
        entry.FieldAnnee()->setText(QStringLiteral("2024"));
        entry.MenuType()->setCurrentIndex(1);
        entry.MenuCategorie()->setCurrentIndex(1);
        entry.FieldLibelle()->setEditText(QStringLiteral("Added"));
        entry.FieldDebit()->setText(QStringLiteral("1.00"));
        if (command == QLatin1String("copy") || command == QLatin1String("delete") || command == QLatin1String("point"))
            w->ListOperation()->selectAll();
        const QString firstMark = w->account().cell(0, 0);
        // The error sheet made before the limit, as a running program has it.
        Erreurs::ErreurStr(QStringLiteral("ready"), w);
        ErreurWindow::existing()->hide();
        w->account().setCell(0, 3, QStringLiteral("Changed"));
        w->bmodif = true;

        const QString expected = command == QLatin1String("save")
                                     ? Erreurs::erreur11() + QLatin1Char('\n')
                                           + Files::efReason().arg(SafeFile::SystemReason(ENOMEM))
                                     : Erreurs::notEnoughMemory();
        const memorylimit::ChildResult child = memorylimit::runWithMemoryRoom(2LL * 1024 * 1024, [&] {
            if (command == QLatin1String("save"))
                MenuBar1::instance()->Dispatch(QStringLiteral("FileSave"));
            else if (command == QLatin1String("copy"))
                MenuBar1::instance()->Dispatch(QStringLiteral("EditCopyM"));
            else if (command == QLatin1String("sort"))
                emit w->ListOperation()->horizontalHeader()->sectionClicked(3);
            else if (command == QLatin1String("delete")) {
                seams::queueSheetAnswer(QStringLiteral("Delete"));
                w->ButtonSup_Pressed();
            } else if (command == QLatin1String("point"))
                w->ButtonPointage_Pressed();
            else
                entry.BouttonOK_Pressed();
            if (testsupport::errorShown() != expected)
                return 1;
            if (!w || !w->isVisible() || !w->bmodif)
                return 2;
            if (w->account().count() != kRows || w->account().cell(0, 3) != QLatin1StringView("Changed"))
                return 3;
            if (command == QLatin1String("add") && entry.FieldLibelle()->currentText() != QLatin1StringView("Added"))
                return 4;
            if (w->account().cell(1, 3) != QLatin1StringView("Groceries 2") || w->account().TriListOperation != 1)
                return 5;
            if (w->account().cell(0, 0) != firstMark || w->account().cell(kRows - 1, 0) != firstMark)
                return 6;
            return 0;
        });
        QVERIFY2(child.succeeded(), qPrintable(child.describe()));
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("large.qxv")});

        // With the memory, the same command goes through.
        if (command == QLatin1String("add")) {
            entry.BouttonOK_Pressed();
            QCOMPARE(w->account().count(), kRows + 1);
        } else if (command == QLatin1String("sort")) {
            emit w->ListOperation()->horizontalHeader()->sectionClicked(3);
            QVERIFY(w->account().cell(1, 3) != QLatin1StringView("Groceries 2"));
        } else if (command == QLatin1String("delete")) {
            seams::queueSheetAnswer(QStringLiteral("Delete"));
            w->ButtonSup_Pressed();
            QCOMPARE(w->account().count(), 0);
        } else if (command == QLatin1String("point")) {
            w->ButtonPointage_Pressed();
            QVERIFY(w->account().cell(kRows - 1, 0) != firstMark);
        } else if (command == QLatin1String("save")) {
            QVERIFY(MenuBar1::instance()->Dispatch(QStringLiteral("FileSave")));
            QVERIFY(!w->bmodif);
            QVERIFY(readAll(path).contains("Changed"));
        }
        QVERIFY(testsupport::errorShown().isEmpty());
        w->bmodif = false;
        w->close();
    }
};

QTEST_MAIN(TestLedgerMemory)
#include "tst_ledgermemory.moc"
