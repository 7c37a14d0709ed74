// The ledger's export, import, clipboard and print commands driven on a real
// window offscreen, with the file and print dialogs answered by the test.

#include "shell/menubar1.h"
#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/mmenu.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"
#include "shell/dialogs.h"
#include "testsupport.h"

#include <optional>
#include "transfer/mtransfer.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An unreadable or missing file reads as an empty array, so a comparison against expected bytes
// fails instead of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY in a void helper records the failure and returns from the helper only; the calling test
// goes on, already marked failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Counts page objects. The lookahead skips "/Pages", the page-tree node, so a PDF with one /Pages
// node and three /Page objects gives 3. Reading it as Latin-1 keeps one character per byte, so
// binary streams cannot break the search.
int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// The size of the first page of a PDF, from its media box.
QSizeF pdfPageSize(const QByteArray &pdf)
{
    // Takes the first /MediaBox's four numbers as lower-left x, y and upper-right x, y. Width is
    // the third minus the first, and height the fourth minus the second: [0 0 595 842] gives 595
    // by 842. With no match the result is an empty QSizeF, which fails the orientation checks.
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    if (!m.hasMatch())
        return QSizeF();
    return QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                  m.captured(4).toDouble() - m.captured(2).toDouble());
}

// The fill colour ("r g b") of the first text drawn in a PDF from this
// program, read from its compressed page contents.
QString firstTextColour(const QByteArray &pdf)
{
    qsizetype at = 0;
    // "endstream" and other text also contain "stream". Only a keyword followed by an optional CR
    // and then an LF starts a stream's data; anything else moves the search on.
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        qsizetype start = at + 6;
        if (pdf.mid(start, 1) == "\r")
            ++start;
        if (pdf.mid(start, 1) != "\n") {
            at = start;
            continue;
        }
        ++start;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        // The raw bytes between that newline and the next "endstream" are the compressed contents.
        QByteArray zipped = pdf.mid(start, end - start);
        // qUncompress wants the size first; it grows its buffer as needed.
        zipped.prepend(QByteArray("\0\0\x10\0", 4));
        // A stream that does not decompress gives an empty array, which holds no " Tj", so the
        // loop moves to the next stream.
        const QByteArray contents = qUncompress(zipped);
        // Takes the first text-showing operator. The colour in force for it is set by the last "
        // scn" before it, and the colour space by the "cs " before that. For "/CS0 cs 0 0 0 scn
        // ... (Rent) Tj" the text between them, simplified, is "0 0 0".
        const qsizetype text = contents.indexOf(" Tj");
        if (text >= 0) {
            const qsizetype scn = contents.lastIndexOf(" scn", text);
            const qsizetype cs = contents.lastIndexOf("cs ", scn);
            if (scn >= 0 && cs >= 0)
                return QString::fromLatin1(contents.mid(cs + 3, scn - cs - 3)).simplified();
        }
        // Resumes after "endstream" (9 characters), so a page without text makes the loop try the
        // next stream. If no stream has text, the result is an empty string.
        at = end + 9;
    }
    return QString();
}

// Reads one column of the account model in row order: 0 is the mark, 1 the date, 3 the
// description.
QStringList column(Fenetre1 *w, int col)
{
    QStringList out;
    for (int r = 0; r < w->account().count(); ++r)
        out << w->account().cell(r, col);
    return out;
}

// Runs a menu item through the menu bar with `w` in front.
bool dispatch(Fenetre1 *w, const char *item)
{
    // The menu bar acts on the window in front, so `w` must be active first. If activation times
    // out, false is returned and the caller's QVERIFY fails before any command runs.
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return false;
    return MenuBar1::instance()->Dispatch(QString::fromLatin1(item));
}

void selectRows(Fenetre1 *w, const QList<int> &rows)
{
    // Clears first, so an empty list leaves nothing selected. Each row is selected whole, through
    // its column-0 index and the Rows flag.
    QTableView *list = w->ListOperation();
    list->clearSelection();
    for (int r : rows)
        list->selectionModel()->select(w->account().index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// init builds a fresh fixture for each test function and data row, and cleanup destroys it. m_dir
// belongs to the test object and lasts for the whole run, so files from one row are still there in
// the next.
class TestTransferCommands : public QObject {
    Q_OBJECT
private slots:
    // US English for the whole run, so amounts format and parse as "1,000.00" and "50.00", as the
    // expected strings assume.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        testsupport::WindowFixture::Options options;
        // A fixed today keeps date-dependent results stable; pasteReadsEachLineByItsTag overrides
        // it per row.
        options.today = QDate(2024, 3, 15);
        m_fx.emplace(options);
        // The sound names are set before each test; exportReportsAFailedWrite expects "Basso" from
        // this list.
        routines::gSonorisation = QStringList{"Glass", "Hero", "Morse", "Purr", "Pop", "Basso", "---"};
        QVERIFY(m_dir.isValid());
    }

    void cleanup()
    {
        // The ledgers go before the fixture they were built under. QPointer entries of windows
        // already destroyed are null.
        ledgertest::deleteLedgers(m_windows);
        m_fx.reset();
    }

    // ---- export ---------------------------------------------------------------

    void exportOfTheLedgerOrTheSelection_data()
    {
        // A single selected row still exports every row, since only a multi-row selection narrows
        // the export. An upper-case ".TXT" extension is accepted too.
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("nothing selected, csv") << QList<int>{} << "out.csv" << QStringList{"Rent", "Bread", "Salary", "Gas"};
        QTest::newRow("one row selected: every row") << QList<int>{1} << "out.TXT"
                                                     << QStringList{"Rent", "Bread", "Salary", "Gas"};
        QTest::newRow("two rows with a gap") << QList<int>{0, 2} << "out.txt" << QStringList{"Rent", "Salary"};
    }
    void exportOfTheLedgerOrTheSelection()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QString, name);
        QFETCH(QStringList, descriptions);
        Fenetre1 *w = fourRows();
        selectRows(w, selected);
        const QString path = m_dir.filePath(name);
        // The queued path answers the next file dialog in place of a user.
        seams::queueFileAnswer(path);
        QVERIFY(dispatch(w, "FileExporter"));
        const QByteArray bytes = readAll(path);
        const QList<QByteArray> lines = bytes.split('\n');
        // Splitting on '\n' gives one more piece than lines because the last line ends too: four
        // rows give five pieces.
        QCOMPARE(lines.size(), descriptions.size() + 1);   // the last line ends too
        for (int i = 0; i < descriptions.size(); ++i)
            QVERIFY2(lines[i].contains(descriptions[i].toLatin1()), lines[i].constData());
        // Exported marks "x" read "X"; the document is not modified.
        if (selected.isEmpty())
            QCOMPARE(w->account().cell(1, 0), QStringLiteral("X"));
        // Exporting changes what is written, not the document, so its modified flag stays clear.
        QVERIFY(!w->bmodif);
        QVERIFY(testsupport::errorShown().isEmpty());
    }

    void exportChecksTheNameBeforeTouchingAFile()
    {
        Fenetre1 *w = fourRows();
        const QString path = m_dir.filePath(QStringLiteral("keep.doc"));
        // The existing bytes let the test see that the refused ".doc" name was checked before the
        // file was opened for writing.
        writeFile(path, "precious");
        seams::queueFileAnswer(path);
        // The action is called directly, without the menu bar, so no window activation is needed.
        w->_FileExporter_Action();
        QCOMPARE(testsupport::errorShown(), Erreurs::erreur11());
        QCOMPARE(readAll(path), QByteArray("precious"));
    }

    void exportReportsAFailedWrite()
    {
        Fenetre1 *w = fourRows();
        // The folders do not exist, so opening for writing fails and no file is created.
        const QString path = m_dir.filePath(QStringLiteral("no/such/folder/out.csv"));
        seams::queueFileAnswer(path);
        w->_FileExporter_Action();
        QCOMPARE(testsupport::errorShown(), mTransfer::efEcritureImpossible());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(m_fx->sounds.sounds, QStringList{"Basso"});   // the error sound
    }

    void exportOfAnEmptyLedgerAsksNothing()
    {
        // A ledger with no rows.
        Fenetre1 *w = ledger();
        seams::queueFileAnswer(m_dir.filePath(QStringLiteral("x.txt")));
        w->_FileExporter_Action();
        // The queued answer is still there: no dialog was shown.
        QVERIFY(seams::takeFileAnswer().has_value());
    }

    void exportOfADocument()
    {
        // Rows 0 and 3 are selected, so the ".qxv" export holds Rent and Gas only. Lecture reading
        // it into a second window proves it is a readable document.
        Fenetre1 *w = fourRows();
        selectRows(w, {0, 3});
        const QString path = m_dir.filePath(QStringLiteral("part.qxv"));
        seams::queueFileAnswer(path);
        w->_FileExporter_Action();
        Fenetre1 *other = ledger();
        QVERIFY(other->Lecture(path));
        QCOMPARE(column(other, 3), (QStringList{"Rent", "Gas"}));
    }

    // An export never writes over the file of an open document, whatever
    // name leads to it: the proposed name (the window's title) kept in the
    // document's folder, another window's document, a link to it, a hard
    // link. "File already open", and the document's file stays whole. A
    // name of its own is exported as usual.
    void exportOverAnOpenDocumentIsRefused_data()
    {
        // "own", "other", "link", "hard", "dots" and "free" select the ways of naming the file
        // built below.
        QTest::addColumn<QString>("chosen");   // how the file is named in the dialog
        QTest::addColumn<bool>("refused");
        QTest::newRow("its own file, the proposed name") << "own" << true;
        QTest::newRow("another open document") << "other" << true;
        QTest::newRow("a link to its file") << "link" << true;
        QTest::newRow("a hard link to its file") << "hard" << true;
        QTest::newRow("its folder through dots") << "dots" << true;
        QTest::newRow("a file of its own") << "free" << false;
    }
    void exportOverAnOpenDocumentIsRefused()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, refused);
        Fenetre1 *w = fourRows();
        // Both windows are saved to real files first, so their paths belong to open documents.
        // Their bytes are kept to prove no export touched them.
        const QString own = m_dir.filePath(QStringLiteral("Account.qxv"));
        w->setTitle(QStringLiteral("Account.qxv"));
        seams::queueFileAnswer(own);
        QVERIFY(w->EnregistreSous());
        Fenetre1 *other = fourRows();
        const QString otherFile = m_dir.filePath(QStringLiteral("Other.qxv"));
        other->setTitle(QStringLiteral("Other.qxv"));
        seams::queueFileAnswer(otherFile);
        QVERIFY(other->EnregistreSous());
        const QByteArray ownBytes = readAll(own);
        const QByteArray otherBytes = readAll(otherFile);

        QString path;
        if (chosen == QLatin1String("own")) {
            // The title joined with the temporary folder is the same path as `own`.
            path = QDir(m_dir.path()).filePath(w->Title());
        } else if (chosen == QLatin1String("other")) {
            path = otherFile;
        } else if (chosen == QLatin1String("link")) {
            path = m_dir.filePath(QStringLiteral("link.qxv"));
            // A symbolic link, a second name through which `own` can be reached.
            QVERIFY(QFile::link(own, path));
        } else if (chosen == QLatin1String("hard")) {
            path = m_dir.filePath(QStringLiteral("hard.qxv"));
            // A hard link shares `own`'s data under another name, so only a check of the file
            // itself, not its name, can tell them apart.
            QVERIFY(::link(QFile::encodeName(own).constData(), QFile::encodeName(path).constData()) == 0);
        } else if (chosen == QLatin1String("dots")) {
            QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("sub")));
            // "sub/.." leads back to m_dir, so this names Account.qxv through extra path parts.
            path = m_dir.path() + QStringLiteral("/sub/../Account.qxv");
        } else {
            path = m_dir.filePath(QStringLiteral("Selection.qxv"));
        }
        // Selecting Rent and Bread lets the "free" row check that only the selection was written:
        // Bread present, Salary absent.
        selectRows(w, {0, 1});
        seams::queueFileAnswer(path);
        w->_FileExporter_Action();
        // Every refused case shows Erreur16, and the accepted one shows no error at all.
        QCOMPARE(testsupport::errorShown(), refused ? Erreurs::Erreur16() : QString());
        QCOMPARE(readAll(own), ownBytes);
        QCOMPARE(readAll(otherFile), otherBytes);
        QCOMPARE(w->Title(), QStringLiteral("Account.qxv"));
        QVERIFY(!w->bmodif);
        if (!refused) {
            QVERIFY(readAll(path).contains("Bread"));
            QVERIFY(!readAll(path).contains("Salary"));
        }
        // m_dir outlives the data row, and a link cannot be made over an existing name, so these
        // files are removed for the next row.
        QFile::remove(m_dir.filePath(QStringLiteral("link.qxv")));
        QFile::remove(m_dir.filePath(QStringLiteral("hard.qxv")));
        QFile::remove(m_dir.filePath(QStringLiteral("Selection.qxv")));
    }

    // ---- import ---------------------------------------------------------------

    void importIntoTheLedger_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("modified");
        // Fields are day, month, year in that order. The rows are placed in date order among the
        // existing ones: 01/01 goes first, and 02/03 follows Bread, which has the same date. The
        // comma inside quotes stays in the description.
        QTest::newRow("csv in date order") << "in.csv"
            << QByteArray("\"X\",\"02\",\"03\",\"2024\",\"Card\",\"Imported, late\",\"Misc\",\"1.00\",\"0.00\",\"0.00\",\r\n"
                          "\" \",\"01\",\"01\",\"2024\",\"Card\",\"Imported early\",\"Misc\",\"0.00\",\"2.00\",\"0.00\",\r\n")
            << QStringList{"Imported early", "Rent", "Bread", "Imported, late", "Salary", "Gas"} << QString() << true;
        // "one" is not an amount, so the import stops with erreur10; the whole line before it,
        // "Good", is kept.
        QTest::newRow("bad amount keeps the whole lines before") << "in.txt"
            << QByteArray("\t05\t03\t2024\tCard\tGood\tMisc\t1.00\t\t\t\n\t06\t03\t2024\tCard\tBad\tMisc\tone\t\t\t\n")
            << QStringList{"Rent", "Bread", "Salary", "Gas", "Good"} << Erreurs::erreur10() << true;
        QTest::newRow("binary file") << "in.txt" << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\t1\t1\t2024\n", 17)
            << QStringList{"Rent", "Bread", "Salary", "Gas"} << mTransfer::efPasTexte() << false;
        // The ".dat" name is refused with erreur11 and nothing is read.
        QTest::newRow("other name") << "in.dat" << QByteArray("\t1\t1\t2024\tCard\tX\tMisc\t1.00\t\t\t\n")
            << QStringList{"Rent", "Bread", "Salary", "Gas"} << Erreurs::erreur11() << true;
    }
    void importIntoTheLedger()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, descriptions);
        QFETCH(QString, message);
        QFETCH(bool, modified);
        Fenetre1 *w = fourRows();
        const QString path = m_dir.filePath(name);
        writeFile(path, bytes);
        seams::queueFileAnswer(path);
        QVERIFY(dispatch(w, "FileImport"));
        QCOMPARE(column(w, 3), descriptions);
        QCOMPARE(testsupport::errorShown(), message);
        QCOMPARE(w->bmodif, modified);
        // Both balances follow the rows.
        w->account().CalcSolde();
        w->account().CalcSoldeBanque();
        QCOMPARE(w->FieldSoldeBanque()->text(), w->account().FieldSoldeBanque);
    }

    // Only a regular file is read: a pipe with no writer, a device behind a
    // link or a folder is refused at once with the read failure's text, and
    // nothing changes.
    void importReadsOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("folder") << "folder";
    }
    void importReadsOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        Fenetre1 *w = fourRows();
        // Cleared so that any change made by a failed import would show in the flag.
        w->account().bmodif = false;
        const QString path = m_dir.filePath(QStringLiteral("in-%1.txt").arg(kind));
        // Opening a FIFO for reading with no writer blocks, and /dev/zero never ends. The 5-second
        // bound proves these are refused before any reading starts.
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            QVERIFY(QDir().mkpath(path));
        // All three kinds are refused with the read-failure text, and the four rows remain.
        seams::queueFileAnswer(path);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(dispatch(w, "FileImport"));
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(testsupport::errorShown(), mTransfer::efLectureImpossible());
        QCOMPARE(w->account().count(), 4);
        QVERIFY(!w->bmodif);
    }

    // ---- clipboard ------------------------------------------------------------

    void copyTakesExactlyTheSelectedRows()
    {
        Fenetre1 *w = fourRows();
        selectRows(w, {0, 2});
        QVERIFY(dispatch(w, "EditCopym"));
        // Each copied row is nine tab-separated fields ended by CR: mark, date, method,
        // description, category, debit, credit, a blank field and the tag "general".
        QCOMPARE(shell::clipboardText(),
                 QStringLiteral(" \t01/03/2024\tCard\tRent\tHouse\t50.00\t\t \tgeneral\r"
                                " \t03/03/2024\tCard\tSalary\tJob\t\t1,000.00\t \tgeneral\r"));
        // The list's context menu copies the same way.
        shell::setClipboardText(QString());
        selectRows(w, {3});
        w->ListOperation_ContextualMenuItemSelected(mMenu::mCopier());
        QCOMPARE(shell::clipboardText(), QStringLiteral(" \t04/03/2024\tCard\tGas\tCar\t30.00\t\t \tgeneral\r"));
        // Nothing selected: the clipboard keeps its text.
        shell::setClipboardText(QStringLiteral("kept"));
        selectRows(w, {});
        w->_EditCopyM_Action();
        w->ListOperation_ContextualMenuItemSelected(mMenu::mCopier());
        QCOMPARE(shell::clipboardText(), QStringLiteral("kept"));
        // Paste from the context menu.
        shell::setClipboardText(QStringLiteral("x\t09/03/2024\tCard\tPasted\tMisc\t1.00\t\t \tgeneral\r"));
        w->ListOperation_ContextualMenuItemSelected(mMenu::mColler());
        // The pasted row is dated 09/03, after every existing row, so it lands at index 4.
        QCOMPARE(w->account().cell(4, 3), QStringLiteral("Pasted"));
    }

    // The copy by first row and count takes a contiguous block, whatever is
    // selected; a count below 1 empties the clipboard's text.
    void copyOfABlockOfRows_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("descriptions");
        // A block reaching past the end is cut to the rows that exist: from row 3 with count 5,
        // only Gas.
        QTest::newRow("two rows") << 1 << 2 << QStringList{"Bread", "Salary"};
        QTest::newRow("block past the end") << 3 << 5 << QStringList{"Gas"};
        QTest::newRow("count 0") << 0 << 0 << QStringList{};
        QTest::newRow("count negative") << 2 << -1 << QStringList{};
    }
    void copyOfABlockOfRows()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QStringList, descriptions);
        Fenetre1 *w = fourRows();
        // A selection of rows 0 and 3 is set to show that Copy2Clipboard ignores it.
        selectRows(w, {0, 3});
        shell::setClipboardText(QStringLiteral("before"));
        w->Copy2Clipboard(first, count, QStringLiteral("general"));
        const QString text = shell::clipboardText();
        QStringList got;
        // SkipEmptyParts drops the empty piece after the final CR. Field 7 is a blank and field 8
        // is the tag passed in.
        for (const QString &line : text.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            QCOMPARE(fields.size(), 9);
            QCOMPARE(fields.at(7), QStringLiteral(" "));
            QCOMPARE(fields.at(8), QStringLiteral("general"));
            got << fields.at(3);
        }
        QCOMPARE(got, descriptions);
        // With no rows the text is empty, not "before", so the clipboard was overwritten.
        if (descriptions.isEmpty())
            QCOMPARE(text, QString());
        else
            QVERIFY(text.endsWith(QLatin1Char('\r')));
    }

    void copyInOneLedgerPasteInAnother()
    {
        Fenetre1 *a = fourRows();
        selectRows(a, {1, 3});
        a->_EditCopyM_Action();
        Fenetre1 *b = fourRows();
        b->account().bmodif = false;
        b->_EditPaste_Action();
        // The copies of Bread and Gas are placed by date next to their originals. They keep
        // Bread's "x" mark and carry 2 in column 8, where the rows already there have 1.
        QCOMPARE(column(b, 3), (QStringList{"Rent", "Bread", "Bread", "Salary", "Gas", "Gas"}));
        QCOMPARE(column(b, 0), (QStringList{" ", "x", "x", " ", " ", " "}));
        QCOMPARE(column(b, 8), (QStringList{"1", "1", "2", "1", "1", "2"}));
        QVERIFY(b->bmodif);
        // Balances include the pasted rows; the last pasted row is selected.
        QCOMPARE(b->account().cell(5, 7), QStringLiteral("970.00"));
        QCOMPARE(b->FieldSoldeBanque()->text(), QStringLiteral("80.00"));
        QCOMPARE(b->selectedRows(), QList<int>{5});
    }

    void pasteReadsEachLineByItsTag_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("dates");    // of the rows added, in list order
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QString>("message");
        // Day 31 of a monthly line in November 2024 becomes the 30th, the last day of that month,
        // and the row's mark comes out empty.
        QTest::newRow("monthly day clamped, empty mark") << QDate(2024, 11, 10)
            << " \t31\tCard\tM\tMisc\t1.00\t\t \tautomois\r"
            << QStringList{"30/11/2024"} << QStringList{""} << QString();
        // Day 30 of February 2024 becomes the 29th. The "♪" mark is not kept.
        QTest::newRow("annual line keeps no beep mark") << QDate(2024, 2, 10)
            << "\u266a\t30JFMAMJJASOND\tCard\tA\tMisc\t1.00\t\t0102\tautoannee\r"
            << QStringList{"29/02/2024"} << QStringList{""} << QString();
        // The "general" line keeps its own date and "x". The "automois" line takes day 05 in
        // today's month, December 2024.
        QTest::newRow("mixed tags, each its own") << QDate(2024, 12, 10)
            << "x\t05/06/2024\tCard\tG\tMisc\t1.00\t\t \tgeneral\r \t05\tCard\tM\tMisc\t1.00\t\t \tautomois\r"
            << QStringList{"05/06/2024", "05/12/2024"} << QStringList{"x", ""} << QString();
        // The second line's amount "abc" stops the paste with erreur10; the first line is kept.
        QTest::newRow("bad amount stops") << QDate(2024, 12, 10)
            << "x\t05/06/2024\tCard\tG\tMisc\t1.00\t\t \tgeneral\rx\t06/06/2024\tCard\tG\tMisc\tabc\t\t \tgeneral\r"
            << QStringList{"05/06/2024"} << QStringList{"x"} << Erreurs::erreur10();
        // A line with only four fields is read with the first line's "general" tag, and 31/06
        // becomes 30/06.
        QTest::newRow("short line goes in, by the first line's tag") << QDate(2024, 12, 10)
            << "x\t05/06/2024\tCard\tG\tMisc\t1.00\t\t \tgeneral\rx\t31/06/2024\tCard\tShort\r"
            << QStringList{"05/06/2024", "30/06/2024"} << QStringList{"x", "x"} << QString();
        // Text with no operations adds nothing and shows no error.
        QTest::newRow("not operations") << QDate(2024, 12, 10) << "hello world" << QStringList{}
            << QStringList{} << QString();
    }
    void pasteReadsEachLineByItsTag()
    {
        QFETCH(QDate, today);
        QFETCH(QString, text);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, marks);
        QFETCH(QString, message);
        // Set before the ledger is created, since the dates of monthly and annual lines follow
        // today.
        seams::setToday(today);
        Fenetre1 *w = ledger();
        shell::setClipboardText(text);
        w->_EditPaste_Action();
        QCOMPARE(column(w, 1), dates);
        QCOMPARE(column(w, 0), marks);
        QCOMPARE(testsupport::errorShown(), message);
        // The document is modified exactly when rows were added.
        QCOMPARE(w->bmodif, !dates.isEmpty());
    }

    // ---- printing -------------------------------------------------------------

    void printButtonAndMenuItems()
    {
        Fenetre1 *w = fourRows();
        // 200 more rows make the printout run to at least three pages.
        for (int i = 0; i < 200; ++i)
            w->account().appendOperationRow({" ", "20/03/2024", "Card", QStringLiteral("More %1").arg(i), "Misc",
                                             "1.00", "", "", QString::number(i + 1)});
        const QString pdf = m_dir.filePath(QStringLiteral("ledger.pdf"));
        QPrinter &printer = w->PageSetup();
        // Each call returns the same printer object, so settings made here reach the window's
        // later jobs.
        QCOMPARE(&w->PageSetup(), &printer);   // one page set-up per window
        // PDF output to a file lets the test count the pages and read back what was printed.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);

        // Cancelled: nothing printed.
        seams::queueDialogAnswer(false);
        w->_FilePrint_Action();
        QVERIFY(!QFile::exists(pdf));

        seams::queueDialogAnswer(true);
        QVERIFY(dispatch(w, "FilePrint"));
        const int whole = pdfPages(readAll(pdf));
        QVERIFY(whole >= 3);

        // Pages 2 to 3 only.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        seams::queueDialogAnswer(true);
        w->_FilePrint_Action();
        QCOMPARE(pdfPages(readAll(pdf)), 2);
        printer.setPrintRange(QPrinter::AllPages);

        // The button prints the selection when more than one row is selected.
        // The job before ended on a grey rule: this one still starts in black.
        routines::gLignesHori = true;
        seams::queueDialogAnswer(true);
        w->_FilePrint_Action();
        // The first text is checked both for the whole ledger and for the selection printed after
        // it.
        QCOMPARE(firstTextColour(readAll(pdf)), QStringLiteral("0 0 0"));
        selectRows(w, {0, 3});
        // With two rows selected the button's label changes, and clicking it prints those rows on
        // a single page.
        QCOMPARE(w->BoutonPrint()->text(), QStringLiteral("Print the selection"));
        seams::queueDialogAnswer(true);
        QTest::mouseClick(w->BoutonPrint(), Qt::LeftButton);
        QCOMPARE(pdfPages(readAll(pdf)), 1);
        QCOMPARE(firstTextColour(readAll(pdf)), QStringLiteral("0 0 0"));

        // Page set-up: the dialog works on the window's own printer settings.
        seams::queueDialogAnswer(true);
        QVERIFY(dispatch(w, "FilePrintSetup"));
        // After the page set-up dialog is accepted, the file name set earlier is still there, so
        // the dialog worked on this printer's settings.
        QCOMPARE(printer.outputFileName(), pdf);
    }

    // Landscape chosen in the real page set-up dialog (Print setup...) reaches
    // the next printouts of the window, and only that window's.
    void orientationFromPrintSetupReachesTheNextPrintout()
    {
        Fenetre1 *w = fourRows();
        QPrinter &printer = w->PageSetup();
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString before = m_dir.filePath(QStringLiteral("before.pdf"));
        printer.setOutputFileName(before);
        seams::queueDialogAnswer(true);
        w->_FilePrint_Action();
        // The portrait baseline: the height is greater than the width.
        const QSizeF portrait = pdfPageSize(readAll(before));
        QVERIFY(portrait.height() > portrait.width());

        bool shown = false;
        // The observer sees each dialog as it is shown. The single shot runs once the dialog's own
        // event loop is running, and Qt drops it if the dialog has already been destroyed.
        seams::setDialogObserver([&shown](QWidget *dialog) {
            shown = true;
            QTimer::singleShot(0, dialog, [dialog] {
                auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape"));
                QVERIFY(landscape);
                landscape->click();
                qobject_cast<QDialog *>(dialog)->accept();
            });
        });
        QVERIFY(dispatch(w, "FilePrintSetup"));
        // The observer is cleared, so the later print dialogs are left alone.
        seams::setDialogObserver({});
        QVERIFY(shown);

        const QString after = m_dir.filePath(QStringLiteral("after.pdf"));
        printer.setOutputFileName(after);
        // The file is removed before each job so a stale file cannot pass. Both jobs must give the
        // portrait size transposed, proving the landscape choice lasts beyond one printout.
        for (int i = 0; i < 2; ++i) {   // and the printout after it
            QFile::remove(after);
            seams::queueDialogAnswer(true);
            w->_FilePrint_Action();
            const QSizeF landscape = pdfPageSize(readAll(after));
            QCOMPARE(landscape, portrait.transposed());
        }

        // Another ledger starts from the default page set-up.
        Fenetre1 *other = fourRows();
        QVERIFY(other != w);
        // A new window's printer is portrait, so the orientation set above belongs to `w` alone.
        QCOMPARE(other->PageSetup().pageLayout().orientation(), QPageLayout::Portrait);
    }

    void menuEnablingOfTheTransferItems()
    {
        Fenetre1 *w = fourRows();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        MenuBar1 *bar = MenuBar1::instance();
        shell::setClipboardText(QStringLiteral("text"));
        selectRows(w, {});
        // With text on the clipboard and nothing selected, the file items are enabled, while print
        // selection, copy and paste are not. Selecting two rows enables those three.
        bar->UpdateEnabling();
        for (const char *name : {"FileImport", "FileExporter", "FilePrint", "FilePrintSetup"})
            QVERIFY2(bar->item(QString::fromLatin1(name))->isEnabled(), name);
        for (const char *name : {"FilePrintSelect", "EditCopym", "EditPaste"})
            QVERIFY2(!bar->item(QString::fromLatin1(name))->isEnabled(), name);
        selectRows(w, {1, 2});
        bar->UpdateEnabling();
        for (const char *name : {"FilePrintSelect", "EditCopym", "EditPaste"})
            QVERIFY2(bar->item(QString::fromLatin1(name))->isEnabled(), name);
    }

private:
    // Optional, so the fixture can be built in init and destroyed in cleanup for each test.
    std::optional<testsupport::WindowFixture> m_fx;
    QTemporaryDir m_dir;
    // The windows made by ledger(), deleted in cleanup. QPointer lets a window destroyed earlier
    // be skipped.
    QList<QPointer<Fenetre1>> m_windows;

    Fenetre1 *ledger()
    {
        // Sort mode 1 and an opening balance of 100.00 underlie the expected balances, such as
        // 970.00 and 80.00.
        auto *w = new Fenetre1;
        w->account().TriListOperation = 1;
        w->account().FieldSoldeInit = QStringLiteral("100.00");
        // Registered before being shown, so cleanup deletes the window even if a later check
        // fails.
        m_windows << w;
        return ledgertest::settleAndShow(w);
    }

    // Rent, Bread (pointed "x"), Salary and Gas on the 1st to the 4th of March.
    Fenetre1 *fourRows()
    {
        Fenetre1 *w = ledger();
        Account &a = w->account();
        // Rows are appended before settling, and each carries 1 in column 8. Amounts use the US
        // format set in initTestCase.
        a.appendOperationRow({" ", "01/03/2024", "Card", "Rent", "House", "50.00", "", "", "1"});
        a.appendOperationRow({"x", "02/03/2024", "Card", "Bread", "Food", "10.00", "", "", "1"});
        a.appendOperationRow({" ", "03/03/2024", "Card", "Salary", "Job", "", "1,000.00", "", "1"});
        a.appendOperationRow({" ", "04/03/2024", "Card", "Gas", "Car", "30.00", "", "", "1"});
        return ledgertest::settleAndShow(w);
    }
};

// QTEST_MAIN creates the application object that the windows and dialogs need, then runs each
// private slot as a test.
QTEST_MAIN(TestTransferCommands)
#include "tst_transfer_commands.moc"
