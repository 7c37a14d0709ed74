// The dialog seams shown for real offscreen: what the print dialog offers,
// and the folder a file dialog starts in (the caller's, else the folder
// remembered after an operation that succeeded, else home; never a
// pseudo-file system).

#include <QtTest>

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include "foundations/seams.h"
#include "shell/dialogs.h"

namespace {

// Watches the dialogs the seams show, notes what the test wants to know of
// each and cancels it.
struct DialogProbe {
    QStringList folders;
    QList<QAbstractPrintDialog::PrintDialogOptions> printOptions;
    QStringList offeredButtons;   // the radio buttons a dialog offered

    DialogProbe()
    {
        seams::setDialogObserver([this](QWidget *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog))
                folders << QDir(files->directory()).absolutePath();
            if (auto *print = qobject_cast<QPrintDialog *>(dialog))
                printOptions << print->options();
            if (auto *d = qobject_cast<QDialog *>(dialog)) {
                QPointer<QDialog> guard(d);
                // Once the dialog shows, what it offers is known (its
                // options panel may be folded away: a button it offers is
                // one it does not hide).
                QTimer::singleShot(0, d, [this, guard] {
                    if (!guard)
                        return;
                    const QList<QRadioButton *> buttons = guard->findChildren<QRadioButton *>();
                    for (QRadioButton *b : buttons)
                        if (!b->isHidden() && b->isEnabled())
                            offeredButtons << b->objectName();
                    guard->reject();
                });
            }
        });
    }
    ~DialogProbe() { seams::setDialogObserver({}); }
};

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString folder(const QString &name)
    {
        QDir(m_dir.path()).mkpath(name);
        return QDir(m_dir.filePath(name)).absolutePath();
    }

private slots:
    void init()
    {
        seams::resetAll();
        shell::setLastFolder(QString());
    }
    void cleanup() { shell::setLastFolder(QString()); }

    // The printouts read the page range only: the dialog offers all pages
    // and a page range, never the current page or a selection, whatever
    // range the printer was left with.
    void printDialogOffersThePageRangeOnly_data()
    {
        QTest::addColumn<int>("range");
        QTest::newRow("all pages") << int(QPrinter::AllPages);
        QTest::newRow("left at the selection") << int(QPrinter::Selection);
        QTest::newRow("left at the current page") << int(QPrinter::CurrentPage);
    }
    void printDialogOffersThePageRangeOnly()
    {
        QFETCH(int, range);
        DialogProbe probe;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPrintRange(QPrinter::PrintRange(range));
        QVERIFY(!shell::askPrint(nullptr, printer));
        QCOMPARE(probe.printOptions.size(), 1);
        const auto options = probe.printOptions.constFirst();
        QVERIFY(options.testFlag(QAbstractPrintDialog::PrintPageRange));
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
        const QString offered = probe.offeredButtons.join(QLatin1Char(','));
        QVERIFY2(probe.offeredButtons.contains(QStringLiteral("printAll"))
                     && probe.offeredButtons.contains(QStringLiteral("printRange")),
                 qPrintable(offered));
        QVERIFY2(!probe.offeredButtons.contains(QStringLiteral("printSelection"))
                     && !probe.offeredButtons.contains(QStringLiteral("printCurrentPage")),
                 qPrintable(offered));
        QVERIFY(printer.printRange() == QPrinter::AllPages || printer.printRange() == QPrinter::PageRange);
    }

    // Where an open dialog starts, from the caller's folder and the folder
    // remembered.
    void startFolder_data()
    {
        QTest::addColumn<QString>("remembered");   // a file whose folder was remembered
        QTest::addColumn<QString>("asked");        // the caller's folder
        QTest::addColumn<QString>("expected");     // "home", or a folder name of the test
        QTest::newRow("nothing: home") << QString() << QString() << "home";
        QTest::newRow("remembered folder") << "last/a.txt" << QString() << "last";
        QTest::newRow("caller's folder first") << "last/a.txt" << "doc" << "doc";
        QTest::newRow("caller's folder gone: remembered") << "last/a.txt" << "gone" << "last";
        QTest::newRow("caller's folder in /proc") << "last/a.txt" << "/proc/self" << "last";
        QTest::newRow("caller's folder /sys") << QString() << "/sys" << "home";
        QTest::newRow("caller's folder in /dev") << QString() << "/dev/shm" << "home";
    }
    void startFolder()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        folder(QStringLiteral("last"));
        folder(QStringLiteral("doc"));
        if (!remembered.isEmpty())
            shell::rememberFolder(m_dir.filePath(remembered));
        const QString callerFolder = asked.isEmpty() || asked.startsWith(QLatin1Char('/')) ? asked
                                                                                           : m_dir.filePath(asked);
        const QString want = expected == QLatin1String("home") ? QDir::homePath() : folder(expected);
        DialogProbe probe;
        QVERIFY(shell::askOpenFile(nullptr, QStringLiteral("Open"), QString(), callerFolder).isEmpty());
        QCOMPARE(probe.folders, QStringList{want});
        // A save dialog follows the same rules for a suggested path.
        const QString suggested = callerFolder.isEmpty() ? QStringLiteral("name.txt")
                                                         : QDir(callerFolder).filePath(QStringLiteral("name.txt"));
        QVERIFY(shell::askSaveFile(nullptr, QStringLiteral("Save"), QString(), suggested).isEmpty());
        QCOMPARE(probe.folders, (QStringList{want, want}));
    }

    // A folder is remembered only when the caller says the operation
    // succeeded, and never one of a pseudo-file system.
    void rememberedFolders()
    {
        const QString last = folder(QStringLiteral("last"));
        seams::queueFileAnswer(QDir(folder(QStringLiteral("chosen"))).filePath(QStringLiteral("x.txt")));
        QVERIFY(!shell::askOpenFile(nullptr, QString(), QString()).isEmpty());
        QCOMPARE(shell::lastFolder(), QString());
        shell::rememberFolder(QDir(last).filePath(QStringLiteral("x.txt")));
        QCOMPARE(shell::lastFolder(), last);
        for (const char *pseudo : {"/proc/self/status", "/sys/kernel/x", "/dev/null", "/dev/shm/x"}) {
            shell::rememberFolder(QString::fromLatin1(pseudo));
            QCOMPARE(shell::lastFolder(), last);
        }
        // One set from elsewhere in a pseudo-file system is not used.
        shell::setLastFolder(QStringLiteral("/proc/self"));
        DialogProbe probe;
        shell::askOpenFile(nullptr, QString(), QString());
        QCOMPARE(probe.folders, QStringList{QDir::homePath()});
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
