// The folder the ledger's file dialogs start in: Export and Import start in
// the document's folder when it has one, else in the folder of the last file
// an operation succeeded with; a write that failed leaves that folder alone.

#include "document/account.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"
#include "shell/dialogs.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// Notes the folder each file dialog starts in and cancels it.
struct FolderProbe {
    QStringList folders;
    FolderProbe()
    {
        seams::setDialogObserver([this](QWidget *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog))
                folders << QDir(files->directory()).absolutePath();
            if (auto *d = qobject_cast<QDialog *>(dialog)) {
                QPointer<QDialog> guard(d);
                QTimer::singleShot(0, d, [guard] {
                    if (guard)
                        guard->reject();
                });
            }
        });
    }
    ~FolderProbe() { seams::setDialogObserver({}); }
};

} // namespace

class TestDialogFolders : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;
    QList<QPointer<Fenetre1>> m_windows;
    QTemporaryDir m_dir;

    QString folder(const QString &name)
    {
        QDir(m_dir.path()).mkpath(name);
        return QDir(m_dir.filePath(name)).absolutePath();
    }

    Fenetre1 *twoRows(const QString &file = QString())
    {
        auto *w = new Fenetre1;
        m_windows << w;
        w->account().TriListOperation = 1;
        w->account().appendOperationRow({" ", "01/03/2024", "Card", "Rent", "House", "50.00", "", "", "1"});
        w->account().appendOperationRow({" ", "02/03/2024", "Card", "Bread", "Food", "10.00", "", "", "1"});
        w->myFile = file;
        return ledgertest::settleAndShow(w);
    }

private slots:
    void init()
    {
        testsupport::WindowFixture::Options options;
        options.today = QDate(2024, 3, 15);
        m_fx.emplace(options);
        QVERIFY(m_dir.isValid());
        shell::setLastFolder(folder(QStringLiteral("last")));
    }

    void cleanup()
    {
        ledgertest::deleteLedgers(m_windows);
        shell::setLastFolder(QString());
        m_fx.reset();
    }

    // A write that failed leaves the remembered folder as it was: the next
    // Import does not start where nothing could be written.
    void failedWriteIsNotRemembered_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");   // relative to the test folder, or absolute
        QTest::newRow("export: the name is a folder") << "export" << "blocked/out.txt";
        QTest::newRow("export: document form") << "export" << "blocked/out.qxv";
        QTest::newRow("export into /proc") << "export" << "/proc/out.txt";
        QTest::newRow("save as: the name is a folder") << "save as" << "blocked/out.qxv";
    }
    void failedWriteIsNotRemembered()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        // A folder standing where the file would go: no write can succeed,
        // whoever runs the test.
        QDir(m_dir.path()).mkpath(QStringLiteral("blocked/out.txt"));
        QDir(m_dir.path()).mkpath(QStringLiteral("blocked/out.qxv"));
        const QString path = target.startsWith(QLatin1Char('/')) ? target : m_dir.filePath(target);
        Fenetre1 *w = twoRows();
        seams::queueFileAnswer(path);
        if (command == QLatin1String("export"))
            w->_FileExporter_Action();
        else
            QVERIFY(!w->EnregistreSous());
        QVERIFY(!testsupport::errorShown().isEmpty());
        QCOMPARE(shell::lastFolder(), folder(QStringLiteral("last")));

        FolderProbe probe;
        w->_FileImport_Action();
        QCOMPARE(probe.folders, QStringList{folder(QStringLiteral("last"))});
    }

    // A file written or read makes its folder the next dialog's.
    void successfulOperationsAreRemembered()
    {
        Fenetre1 *w = twoRows();
        const QString exported = QDir(folder(QStringLiteral("out"))).filePath(QStringLiteral("rows.txt"));
        seams::queueFileAnswer(exported);
        w->_FileExporter_Action();
        QVERIFY(QFile::exists(exported));
        QCOMPARE(shell::lastFolder(), folder(QStringLiteral("out")));

        const QString imported = QDir(folder(QStringLiteral("in"))).filePath(QStringLiteral("rows.txt"));
        QVERIFY(QFile::copy(exported, imported));
        seams::queueFileAnswer(imported);
        w->_FileImport_Action();
        QCOMPARE(w->account().count(), 4);
        QCOMPARE(shell::lastFolder(), folder(QStringLiteral("in")));

        const QString saved = QDir(folder(QStringLiteral("docs"))).filePath(QStringLiteral("bank.qxv"));
        seams::queueFileAnswer(saved);
        QVERIFY(w->EnregistreSous());
        QCOMPARE(shell::lastFolder(), folder(QStringLiteral("docs")));
    }

    // Export and Import start in the document's folder, as Open and Save As
    // do; an untitled ledger's start in the folder remembered.
    void exportAndImportStartInTheDocumentsFolder_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved document") << true;
        QTest::newRow("untitled ledger") << false;
    }
    void exportAndImportStartInTheDocumentsFolder()
    {
        QFETCH(bool, saved);
        const QString doc = folder(QStringLiteral("doc"));
        Fenetre1 *w = twoRows(saved ? QDir(doc).filePath(QStringLiteral("bank.qxv")) : QString());
        const QString expected = saved ? doc : folder(QStringLiteral("last"));
        FolderProbe probe;
        w->_FileExporter_Action();
        w->_FileImport_Action();
        QVERIFY(!w->EnregistreSous());
        QCOMPARE(probe.folders, (QStringList{expected, expected, expected}));
        QCOMPARE(shell::lastFolder(), folder(QStringLiteral("last")));
    }
};

QTEST_MAIN(TestDialogFolders)
#include "tst_dialogfolders.moc"
