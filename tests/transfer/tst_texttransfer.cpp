// Export of operations as .txt and .csv text and import of both forms, on an
// account without a window.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "../document/documenttest.h"
#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "transfer/fieldcheck.h"
#include "transfer/mtransfer.h"
#include "transfer/texttransfer.h"

using transfer::TextForm;

namespace {

// The two default locales the tests switch between: with kUs amounts use a decimal point and comma
// grouping, with kDe a decimal comma and point grouping, so each one decides how amounts are
// written and read.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kDe(QLocale::German, QLocale::Germany);

// Appends the cells as one visible row, in the column order listed above smallLedger, so each test
// can state its rows literally.
void addRow(Account &a, const QStringList &cells) { a.appendOperationRow(cells); }

// Mark, date, type, description, category, debit, credit, balance.
void smallLedger(Account &a, bool comma)
{
    // The comma ledger holds the same values in the German form, to match the default locale that
    // the comma cases set. The marks cover lower-case "x", upper-case "X", a blank and an empty
    // cell, and the last row has no amounts at all.
    if (comma) {
        addRow(a, {"x", "05/03/2024", "Card", "Bakery", "Food", "1.234,50", "", "-20,10"});
        addRow(a, {"X", "06/03/2024", "123456", "Rent", "House", "", "12,00", "123.456,78"});
        addRow(a, {" ", "07/03/2024", "Card", "Gas", "Car", "3,00", "", "0,00"});
        addRow(a, {"", "08/03/2024", "Card", "Gift", "Misc", "", "", ""});
    } else {
        addRow(a, {"x", "05/03/2024", "Card", "Bakery", "Food", "1,234.50", "", "-20.10"});
        addRow(a, {"X", "06/03/2024", "123456", "Rent", "House", "", "12.00", "123,456.78"});
        addRow(a, {" ", "07/03/2024", "Card", "Gas", "Car", "3.00", "", "0.00"});
        addRow(a, {"", "08/03/2024", "Card", "Gift", "Misc", "", "", ""});
    }
}

// Reads the eight visible columns, mark through balance, so two rows can be compared whole; column
// 8 and beyond is left out.
QStringList visibleRow(const Account &a, int r)
{
    QStringList cells;
    for (int c = 0; c < 8; ++c)
        cells << a.cell(r, c);
    return cells;
}

} // namespace

class TstTextTransfer : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. Shared document state is reset and the US locale restored, because
    // several tests change the default locale and must not pass it on to the next one.
    void init()
    {
        documenttest::resetState();
        QLocale::setDefault(kUs);
    }
    void cleanupTestCase() { QLocale::setDefault(kUs); }

    // In every expected line the date is split into day, month and year, which gives ten fields.
    // Amounts lose their grouping and empty amounts are written as zero. A lower-case "x" is
    // written as "X", and each line ends with a separator before its newline. CSV quotes every
    // field, empty ones included.
    void exportBytesOfASmallLedger_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("txt, point") << false << int(TextForm::Tab)
            << QByteArray("X\t05\t03\t2024\tCard\tBakery\tFood\t1234.50\t0.00\t-20.10\t\n"
                          "X\t06\t03\t2024\t123456\tRent\tHouse\t0.00\t12.00\t123456.78\t\n"
                          " \t07\t03\t2024\tCard\tGas\tCar\t3.00\t0.00\t0.00\t\n"
                          "\t08\t03\t2024\tCard\tGift\tMisc\t0.00\t0.00\t0.00\t\n");
        QTest::newRow("csv, point") << false << int(TextForm::Csv)
            << QByteArray("\"X\",\"05\",\"03\",\"2024\",\"Card\",\"Bakery\",\"Food\",\"1234.50\",\"0.00\",\"-20.10\",\n"
                          "\"X\",\"06\",\"03\",\"2024\",\"123456\",\"Rent\",\"House\",\"0.00\",\"12.00\",\"123456.78\",\n"
                          "\" \",\"07\",\"03\",\"2024\",\"Card\",\"Gas\",\"Car\",\"3.00\",\"0.00\",\"0.00\",\n"
                          "\"\",\"08\",\"03\",\"2024\",\"Card\",\"Gift\",\"Misc\",\"0.00\",\"0.00\",\"0.00\",\n");
        QTest::newRow("txt, comma") << true << int(TextForm::Tab)
            << QByteArray("X\t05\t03\t2024\tCard\tBakery\tFood\t1234,50\t0,00\t-20,10\t\n"
                          "X\t06\t03\t2024\t123456\tRent\tHouse\t0,00\t12,00\t123456,78\t\n"
                          " \t07\t03\t2024\tCard\tGas\tCar\t3,00\t0,00\t0,00\t\n"
                          "\t08\t03\t2024\tCard\tGift\tMisc\t0,00\t0,00\t0,00\t\n");
        QTest::newRow("csv, comma") << true << int(TextForm::Csv)
            << QByteArray("\"X\",\"05\",\"03\",\"2024\",\"Card\",\"Bakery\",\"Food\",\"1234,50\",\"0,00\",\"-20,10\",\n"
                          "\"X\",\"06\",\"03\",\"2024\",\"123456\",\"Rent\",\"House\",\"0,00\",\"12,00\",\"123456,78\",\n"
                          "\" \",\"07\",\"03\",\"2024\",\"Card\",\"Gas\",\"Car\",\"3,00\",\"0,00\",\"0,00\",\n"
                          "\"\",\"08\",\"03\",\"2024\",\"Card\",\"Gift\",\"Misc\",\"0,00\",\"0,00\",\"0,00\",\n");
    }
    // Traced: the debit "1,234.50" is written as "1234.50", and under kDe "1.234,50" is written as
    // "1234,50". The decimal mark in the output follows the default locale.
    void exportBytesOfASmallLedger()
    {
        QFETCH(bool, comma);
        QFETCH(int, form);
        QFETCH(QByteArray, bytes);
        QLocale::setDefault(comma ? kDe : kUs);
        Account a;
        smallLedger(a, comma);
        // The flag is cleared first, so the final check shows that export leaves it unset even
        // though it rewrites the mark.
        a.bmodif = false;
        // The export is given a first and a last row, here 1 and the row count, so the whole
        // ledger is written.
        const QString text = transfer::exportText(a, TextForm(form), 1, a.count());
        QCOMPARE(transfer::exportBytes(text), bytes);
        // The exported "x" reads "X" in the ledger now; nothing is marked modified.
        QCOMPARE(a.cell(0, 0), QStringLiteral("X"));
        QVERIFY(!a.bmodif);
    }

    void exportOfASelectionWithGaps()
    {
        Account a;
        smallLedger(a, false);
        // Row 2 gets a lower-case mark too, so the test can show that an unselected row keeps its
        // "x".
        a.setCell(2, 0, QStringLiteral("x"));
        // Rows 1 and 3 (0-based) selected: first = 2, last = -2.
        const QString text = transfer::exportText(a, TextForm::Tab, 2, -2, {1, 3});
        QCOMPARE(text.count(u'\n'), 2);
        QVERIFY(text.startsWith(QStringLiteral("X\t06\t")));
        QVERIFY(text.contains(QStringLiteral("\n\t08\t03\t2024\t")));
        // Row 0 and row 2 were not written: their "x" stays.
        QCOMPARE(a.cell(0, 0), QStringLiteral("x"));
        QCOMPARE(a.cell(2, 0), QStringLiteral("x"));
        // The expected lists fit this reading of a negative last: take the selected rows in sorted
        // order, from 0-based index first−1 on, and at most |last| of them. Sorted, {0,4,2,9,7} is
        // 0,2,4,7,9; from index 2 that leaves 2,4,7,9, and three of those give 2,4,7.
        QCOMPARE(transfer::chosenRows(10, 3, -3, {0, 4, 2, 9, 7}), (QList<int>{2, 4, 7}));
        // A first of 4 past a last of 3, with nothing selected, yields no rows.
        QCOMPARE(transfer::chosenRows(10, 4, 3, {}), QList<int>{});
    }

    // No field may add a line or a separator. A tab, CR or LF inside a field becomes one blank
    // each, so "\r\n" becomes two blanks. CSV doubles embedded quotes and keeps commas inside the
    // quoted field.
    void noFieldBreaksALine()
    {
        Account a;
        addRow(a, {"", "01/02/2024", "Ty\tpe", "Say \"hi\", then\r\nleave", "Cat\nX", "1.00", "", "-1.00"});
        const QByteArray txt = transfer::exportBytes(transfer::exportText(a, TextForm::Tab, 1, 1));
        QCOMPARE(txt, QByteArray("\t01\t02\t2024\tTy pe\tSay \"hi\", then  leave\tCat X\t1.00\t0.00\t-1.00\t\n"));
        const QByteArray csv = transfer::exportBytes(transfer::exportText(a, TextForm::Csv, 1, 1));
        QCOMPARE(csv, QByteArray("\"\",\"01\",\"02\",\"2024\",\"Ty pe\",\"Say \"\"hi\"\", then  leave\",\"Cat X\","
                                 "\"1.00\",\"0.00\",\"-1.00\",\n"));
        // Read back: one row, the quote whole and the comma inside its field.
        Account b;
        // An empty message means the import was not refused. The doubled quotes come back as
        // single quotes.
        const transfer::ImportResult r = transfer::importBytes(b, csv, TextForm::Csv);
        QCOMPARE(r.added, 1);
        QVERIFY(r.message.isEmpty());
        QCOMPARE(b.cell(0, 3), QStringLiteral("Say \"hi\", then  leave"));
        QCOMPARE(b.cell(0, 4), QStringLiteral("Cat X"));
        QCOMPARE(b.cell(0, 5), QStringLiteral("1.00"));
    }

    // The export picks one character set for the whole file. It uses Mac Roman when every
    // character has a Mac Roman form, and UTF-8 otherwise.
    void characterSetOfTheExport()
    {
        Account a;
        addRow(a, {"", "01/02/2024", "Card", QString::fromUtf8("Caf\u00e9 \u20ac"), "Food", "1.00", "", ""});
        const QByteArray mac = transfer::exportBytes(transfer::exportText(a, TextForm::Tab, 1, 1));
        QVERIFY(mac.contains("Caf\x8e \xdb"));   // Mac Roman
        addRow(a, {"", "02/02/2024", "Card", QString::fromUtf8("Concert \u266a"), "Fun", "1.00", "", ""});
        const QByteArray utf8 = transfer::exportBytes(transfer::exportText(a, TextForm::Tab, 1, 2));
        // One character has no Mac Roman form: the whole file is UTF-8.
        QVERIFY(utf8.contains("Caf\xc3\xa9 \xe2\x82\xac"));
        QVERIFY(utf8.contains("Concert \xe2\x99\xaa"));
        // Both read back as they were written.
        for (const QByteArray &bytes : {mac, utf8}) {
            Account b;
            // Import works out the character set from the bytes alone; no encoding is passed in.
            // The first file holds one row, the second two.
            QCOMPARE(transfer::importBytes(b, bytes, TextForm::Tab).added, bytes == mac ? 1 : 2);
            QCOMPARE(b.cell(0, 3), QString::fromUtf8("Caf\u00e9 \u20ac"));
        }
    }

    // The file bytes are built chunk by chunk; they are those of the whole
    // text, also when a character late in the file needs UTF-8.
    void fileBytesEqualTheWholeText_data()
    {
        QTest::addColumn<bool>("late");
        QTest::newRow("mac roman") << false;
        QTest::newRow("utf-8 because of the last row") << true;
    }
    void fileBytesEqualTheWholeText()
    {
        QFETCH(bool, late);
        // Two identical accounts are used because an export rewrites marks in its account. Each
        // export path therefore starts from the same unexported ledger.
        Account a, b;
        for (Account *acc : {&a, &b}) {
            // Every third row (i % 3 == 0) carries a lower-case mark. The 2000 rows make the
            // output large enough to pass the size bound checked below.
            for (int i = 0; i < 2000; ++i)
                addRow(*acc, {i % 3 ? " " : "x", "01/02/2024", "Card", QString::fromUtf8("Caf\u00e9 %1").arg(i), "Food",
                              "1,234.56", "", "-3.00"});
            if (late)
                addRow(*acc, {"", "02/02/2024", "Card", QString::fromUtf8("Concert \u266a"), "Fun", "1.00", "", ""});
        }
        const QByteArray whole = transfer::exportBytes(transfer::exportText(a, TextForm::Csv, 1, a.count()));
        const QByteArray chunks = transfer::exportFileBytes(b, TextForm::Csv, 1, b.count());
        QVERIFY(chunks.size() > 64000);
        QCOMPARE(chunks, whole);
        // Without the late row the whole file is Mac Roman, so no UTF-8 bytes appear. With it,
        // even the earlier rows are written in UTF-8.
        QCOMPARE(whole.contains("Caf\xc3\xa9"), late);
        // The chunked path also upper-cases the marks it writes.
        QCOMPARE(b.cell(0, 0), QStringLiteral("X"));
    }

    void exportWritesSafelyAndReportsFailure()
    {
        QTemporaryDir dir;
        Account a;
        smallLedger(a, false);
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        QString error;
        // The empty braces pass no selection. On success the file holds the four ledger rows, one
        // line each.
        QVERIFY(transfer::exportToFile(a, path, TextForm::Tab, 1, a.count(), {}, &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().count('\n'), 4);
        f.close();
        const QString bad = dir.filePath(QStringLiteral("missing/folder/out.csv"));
        // A path inside a folder that does not exist must make the call return false, fill the
        // error text and leave no file behind.
        QVERIFY(!transfer::exportToFile(a, bad, TextForm::Csv, 1, a.count(), {}, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(bad));
    }

    void formOfAFileName_data()
    {
        QTest::addColumn<QString>("name");
        // The value -1 marks names for which textFormOfName returns no form.
        QTest::addColumn<int>("form");   // -1 none
        QTest::newRow("txt") << "a.txt" << int(TextForm::Tab);
        QTest::newRow("CSV upper") << "B.CSV" << int(TextForm::Csv);
        QTest::newRow("qxv") << "c.qxv" << -1;
        // A bare "txt" with no dot has no extension, so no form is found. "B.CSV" shows that the
        // extension is matched without regard to case.
        QTest::newRow("none") << "txt" << -1;
    }
    void formOfAFileName()
    {
        QFETCH(QString, name);
        QFETCH(int, form);
        const std::optional<TextForm> f = transfer::textFormOfName(name);
        QCOMPARE(f ? int(*f) : -1, form);
    }

    void fieldScanner_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");   // the first ten
        // lineFields always returns ten fields, padded with empty strings, so e is the expected
        // result for an empty line.
        const QStringList e(10);
        auto f = [&e](const QStringList &head) {
            QStringList out = head;
            while (out.size() < 10)
                out << QString();
            return out;
        };
        QTest::newRow("quoted comma kept") << "\"a,b\",c" << f({"a,b", "c"});
        QTest::newRow("unquoted ends at comma, last read whole") << "a b,c d" << f({"a b", "c d"});
        // The character right after a closing quote is taken as the separator and dropped. So in
        // "\"a\"xb,c" the x vanishes and "b" becomes a field of its own.
        QTest::newRow("quoted then another character loses it") << "\"a\"xb,c" << f({"a", "b", "c"});
        QTest::newRow("doubled quote is one quote") << "\"say \"\"hi\"\"\",n" << f({"say \"hi\"", "n"});
        QTest::newRow("empty quoted field") << "\"\",\"x\"," << f({"", "x"});
        QTest::newRow("quote inside an unquoted field") << "ab\"c,d" << f({"ab\"c", "d"});
        // Only a quote in the first position opens a quoted field. After a leading blank, the
        // quotes are kept as text.
        QTest::newRow("leading blank means unquoted") << " \"a\",b" << f({" \"a\"", "b"});
        QTest::newRow("unclosed quote runs to the end") << "\"abc" << f({"abc"});
        // Each doubled quote collapses to one quote. Four quotes in a row therefore give a field
        // holding a single quote.
        QTest::newRow("doubled quotes at both ends") << "\"\"\"a\"\"\",\"\"\"\"" << f({"\"a\"", "\""});
        QTest::newRow("unclosed after a doubled quote") << "\"a\"\"b" << f({"a\"b"});
        QTest::newRow("empty line") << "" << e;
    }
    void fieldScanner()
    {
        QFETCH(QString, line);
        QTEST(transfer::lineFields(line, TextForm::Csv), "fields");
    }

    // A .txt line is split at its TABs; a field holding anything but
    // printable ASCII is cleaned as every field is (transfer::cleanField),
    // one of printable ASCII alone is taken as it lies.
    void tabFieldScanner_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");   // the first ten
        auto f = [](const QStringList &head) {
            QStringList out = head;
            while (out.size() < 10)
                out << QString();
            return out;
        };
        // lone is a high surrogate with no partner, which becomes the replacement character. pair
        // is one character outside the Basic Multilingual Plane, held as a valid surrogate pair,
        // and is kept unchanged.
        const QString lone = QString(QChar(0xD800));
        const QString pair = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("empty line") << "" << f({});
        QTest::newRow("trailing tab, empty fields kept")
            << "X\t01\t\t2024\t" << f({"X", "01", "", "2024", ""});
        QTest::newRow("past the tenth field dropped")
            << "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl" << f({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
        QTest::newRow("tenth field ended by its tab")
            << "a\tb\tc\td\te\tf\tg\th\ti\tj\t" << f({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
        QTest::newRow("printable ascii as it lies") << " ~!\"#,;\t{|}" << f({" ~!\"#,;", "{|}"});
        QTest::newRow("letters beyond ascii kept")
            << QString::fromUtf8("Caf\u00e9\t\u00a0\u20ac") << f({QString::fromUtf8("Caf\u00e9"), QString::fromUtf8("\u00a0\u20ac")});
        QTest::newRow("C0, DEL and C1 become blanks")
            << QString::fromUtf8("a\x01" "b\tc\x7f\t\u0085d\u009f") << f({"a b", "c ", " d "});
        QTest::newRow("byte order mark dropped, in the middle and alone")
            << QString::fromUtf8("a\ufeffb\t\ufeff\tc") << f({"ab", "", "c"});
        QTest::newRow("lone surrogate replaced, a pair kept")
            << QStringLiteral("a") + lone + QStringLiteral("\t") + pair + QStringLiteral("\tz")
            << f({QStringLiteral("a") + QChar(QChar::ReplacementCharacter), pair, "z"});
        QTest::newRow("a field to clean beside plain ones")
            << QStringLiteral("plain\tve\x0brt\tplain") << f({"plain", "ve rt", "plain"});
    }
    void tabFieldScanner()
    {
        QFETCH(QString, line);
        QTEST(transfer::lineFields(line, TextForm::Tab), "fields");
    }

    // The date a record settles to is what formatting each part and
    // correcting the date made of them give.
    void settledDateIsTheFormattedCorrectedDate_data()
    {
        QTest::addColumn<QString>("jour");
        QTest::addColumn<QString>("mois");
        QTest::addColumn<QString>("annee");
        QTest::addColumn<QString>("settled");
        // Each expected date is the day and month padded to two digits and the year to four, then
        // corrected to the month's length. For example, 31/02/2023 becomes 28/02/2023, and
        // 29/02/1900 becomes 28/02 because 1900 is not a leap year.
        QTest::newRow("plain") << "5" << "3" << "2024" << "05/03/2024";
        QTest::newRow("day beyond February") << "31" << "02" << "2023" << "28/02/2023";
        QTest::newRow("leap year") << "30" << "2" << "2024" << "29/02/2024";
        QTest::newRow("century not leap") << "29" << "2" << "1900" << "28/02/1900";
        QTest::newRow("thirty days") << "31" << "11" << "2021" << "30/11/2021";
        // A two-digit year is only padded, so "24" becomes 0024, not 2024.
        QTest::newRow("short year") << "7" << "3" << "24" << "07/03/0024";
        QTest::newRow("signs dropped") << "-5" << "-4" << "-2024" << "05/04/2024";
        // Only the last digits that fit are kept. Traced: 123 gives 23, 104 gives 04 and 12345
        // gives 2345.
        QTest::newRow("last digits kept") << "123" << "104" << "12345" << "23/04/2345";
        // Parts are rounded. Traced: 2.6 gives 3, 1.5 gives 2 and 2000.4 gives 2000.
        QTest::newRow("rounded") << "2.6" << "1.5" << "2000.4" << "03/02/2000";
        // Blanks around a number are ignored, and text or an empty part reads as zero. A zero
        // month leaves day 31 as it is.
        QTest::newRow("blanks and text") << " 31 " << "abc" << "" << "31/00/0000";
        QTest::newRow("huge") << "99999999999999999999" << "9" << "1e5" << "07/09/0001";
    }
    void settledDateIsTheFormattedCorrectedDate()
    {
        QFETCH(QString, jour);
        QFETCH(QString, mois);
        QFETCH(QString, annee);
        oLigne r;
        r.jour = jour;
        r.mois = mois;
        r.annee = annee;
        // settleDate rewrites jour, mois and annee of the record in place.
        transfer::settleDate(r);
        const QString made = r.jour + QLatin1Char('/') + r.mois + QLatin1Char('/') + r.annee;
        // Ties settleDate to the two routines. If either routine changes and settleDate does not
        // follow it, this comparison fails.
        QCOMPARE(made, routines::CorrectionDate(routines::formatagedate(jour, 2) + QLatin1Char('/')
                                                + routines::formatagedate(mois, 2) + QLatin1Char('/')
                                                + routines::formatagedate(annee, 4)));
        QTEST(made, "settled");
    }

    void importOfHandMadeFiles_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("commaLocale");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("message");
        // The test sorts by date, so firstRow is the row with the earliest date. Its balance cell
        // is blanked before the comparison.
        QTest::addColumn<QStringList>("firstRow");   // the row of the earliest date

        // The message that every refused import in these rows is expected to report.
        const QString bad = Erreurs::erreur10();
        // The year "24" settles to 0024, which sorts before 2024, so the Gas row comes first. Its
        // empty credit and balance stay empty.
        QTest::newRow("txt crlf") << int(TextForm::Tab)
            << QByteArray("X\t5\t3\t2024\tCard\tBakery\tFood\t1234.50\t0.00\t-20.10\t\r\n"
                          " \t6\t3\t24\tCard\tGas\tCar\t3.00\t\t\t\r\n")
            << false << 2 << QString()
            << QStringList{" ", "06/03/0024", "Card", "Gas", "Car", "3.00", "", ""};
        // A lone CR also ends a line, and empty lines add nothing. A line of seven fields leaves
        // the amounts empty, and 31/2/2023 settles to 28/02/2023.
        QTest::newRow("txt cr only, empty lines, seven fields") << int(TextForm::Tab)
            << QByteArray("\r\r \t31\t2\t2023\tCard\tShort\tCar\r\r") << false << 1 << QString()
            << QStringList{" ", "28/02/2023", "Card", "Short", "Car", "", "", ""};
        // A day beyond its month is lowered as the document reader lowers it,
        // so the account does not change between a save and the next open.
        QTest::newRow("day beyond the month") << int(TextForm::Csv)
            << QByteArray("\"\",\"53\",\"08\",\"2008\",\"T\",\"D\",\"C\",\"1.00\",\"\",\"\",\n") << false << 1 << QString()
            << QStringList{"", "31/08/2008", "T", "D", "C", "1.00", "", ""};
        // Every control character becomes one blank. So "D" followed by two of them reads as "D"
        // and two blanks.
        QTest::newRow("control characters become blanks") << int(TextForm::Tab)
            << QByteArray("x\v\t1\t1\t2024\tT\x1b\tD\xc2\x85\x7f\tC\f\t1.00\t\t\t\n") << false << 1 << QString()
            << QStringList{"x ", "01/01/2024", "T ", "D  ", "C ", "1.00", "", ""};
        // Rows that take a balance past the range: none goes in.
        QTest::newRow("running balance past the range") << int(TextForm::Tab)
            << QByteArray("X\t1\t1\t2024\tT\tA\tC\t9999999999999\t\t\t\n"
                          "X\t2\t1\t2024\tT\tB\tC\t1.00\t\t\t\n") << false << 0 << bad << QStringList{};
        // Traced: 9999999999999 + 0.99 = 9999999999999.99, the end of the range, so both rows go
        // in. The row just before this one adds 1.00 and goes past the range, which refuses the
        // whole file. The amount shows US grouping.
        QTest::newRow("running balance at the end of the range") << int(TextForm::Tab)
            << QByteArray("X\t1\t1\t2024\tT\tA\tC\t9999999999999\t\t\t\n"
                          "X\t2\t1\t2024\tT\tB\tC\t0.99\t\t\t\n") << false << 2 << QString()
            << QStringList{"X", "01/01/2024", "T", "A", "C", "9,999,999,999,999.00", "", ""};
        // The balance column is a sum: a number of any length, but a number.
        QTest::newRow("balance of 21 digits") << int(TextForm::Tab)
            << QByteArray("X\t1\t1\t2024\tT\tA\tC\t1.00\t\t-123456789012345678901.00\t\n") << false << 1
            << QString() << QStringList{"X", "01/01/2024", "T", "A", "C", "1.00", "", ""};
        // The letter O in the balance field makes that field no number, so the whole file is
        // refused.
        QTest::newRow("balance with a letter") << int(TextForm::Csv)
            << QByteArray("\"X\",\"1\",\"1\",\"2024\",\"T\",\"A\",\"C\",\"1.00\",\"\",\"12O.00\",\n") << false << 0
            << bad << QStringList{};
        // An amount that rounds to 0.00 is stored as an empty cell. That holds for the debit
        // 0.0018030 and the credit -0.004 alike.
        QTest::newRow("amount that reads as zero is no amount") << int(TextForm::Csv)
            << QByteArray("\"X\",\"2\",\"3\",\"2048\",\"T\",\"D\",\"C\",\"0.0018030\",\"-0.004\",\"\",\n") << false << 1 << QString()
            << QStringList{"X", "02/03/2048", "T", "D", "C", "", "", ""};
        // Byte order marks inside fields are removed. The type field holds only a mark and so
        // becomes empty.
        QTest::newRow("byte order marks inside the text dropped") << int(TextForm::Csv)
            << QByteArray("\"X\",\"1\",\"1\",\"2024\",\xef\xbb\xbf,\"D\xef\xbb\xbf\",\"C\",\"1.00\",,,\n") << false << 1 << QString()
            << QStringList{"X", "01/01/2024", "", "D", "C", "1.00", "", ""};
        // The running balances stay within the range, the bank balance of
        // the pointed rows would not.
        QTest::newRow("only the bank balance past the range") << int(TextForm::Tab)
            << QByteArray("X\t1\t1\t2024\tT\tA\tC\t9000000000000\t\t\t\n"
                          " \t2\t1\t2024\tT\tB\tC\t\t9000000000000\t\t\n"
                          "X\t3\t1\t2024\tT\tC\tC\t9000000000000\t\t\t\n") << false << 0 << bad << QStringList{};
        // A tab inside a quoted CSV field becomes a blank, as every tab in a field does.
        QTest::newRow("csv field holding a tab") << int(TextForm::Csv)
            << QByteArray("\"\",\"1\",\"1\",\"2024\",\"T\",\"a\tb\",\"C\",\"1.00\",\"\",\"\",\n") << false << 1 << QString()
            << QStringList{"", "01/01/2024", "T", "a b", "C", "1.00", "", ""};
        // The grouped debit "1,234.50" is read as a number and kept in its grouped form. The zero
        // credit becomes empty. The last field has no quotes and no trailing comma.
        QTest::newRow("csv quoted commas, unquoted last field") << int(TextForm::Csv)
            << QByteArray("\"X\",\"01\",\"02\",\"2024\",\"Card\",\"Food, drinks\",\"Food\",\"1,234.50\",0.00,1.00\n")
            << false << 1 << QString()
            << QStringList{"X", "01/02/2024", "Card", "Food, drinks", "Food", "1,234.50", "", ""};
        // Unquoted fields and LF line ends work too, and an empty balance field is allowed.
        QTest::newRow("csv unquoted fields and lf") << int(TextForm::Csv)
            << QByteArray(" ,7,7,2021,Card,Plain,Misc,2.00,,\n") << false << 1 << QString()
            << QStringList{" ", "07/07/2021", "Card", "Plain", "Misc", "2.00", "", ""};
        // These bytes are read as Mac Roman, and the expected letters are what that decoding
        // gives.
        QTest::newRow("mac roman bytes") << int(TextForm::Tab)
            << QByteArray("\t1\t1\t2024\tCarte\tCaf\x8e cr\x8fme\tF\x90te\t1.00\t\t\t\n") << false << 1 << QString()
            << QStringList{"", "01/01/2024", "Carte", QString::fromUtf8("Caf\u00e9 cr\u00e8me"),
                           QString::fromUtf8("F\u00eate"), "1.00", "", ""};
        // A leading byte order mark is dropped before the mark field is read.
        QTest::newRow("utf-8 with bom") << int(TextForm::Tab)
            << QByteArray("\xef\xbb\xbfX\t1\t1\t2024\tCarte\tCaf\xc3\xa9\tF\t1.00\t\t\t\n") << false << 1 << QString()
            << QStringList{"X", "01/01/2024", "Carte", QString::fromUtf8("Caf\u00e9"), "F", "1.00", "", ""};
        // A file whose first line is a header is refused, and even its valid second line is not
        // added.
        QTest::newRow("header line adds nothing") << int(TextForm::Csv)
            << QByteArray("\"P\",\"Day\",\"Month\",\"Year\",\"Type\",\"Description\",\"Category\",\"Debit\",\"Credit\",\"Balance\",\n"
                          "\"X\",\"01\",\"02\",\"2024\",\"Card\",\"A\",\"Food\",\"1.00\",\"0.00\",\"1.00\",\n")
            << false << 0 << bad << QStringList{};
        // The rows read before the bad credit are added, and the bad line and all after it are
        // not. The result still counts as refused.
        QTest::newRow("bad credit on the third line") << int(TextForm::Tab)
            << QByteArray("\t1\t1\t2024\tT\tOne\tC\t1.00\t\t\t\n"
                          "\t2\t1\t2024\tT\tTwo\tC\t2.00\t\t\t\n"
                          "\t3\t1\t2024\tT\tThree\tC\t3.00\tabc\t\t\n"
                          "\t4\t1\t2024\tT\tFour\tC\t4.00\t\t\t\n")
            << false << 2 << bad
            << QStringList{"", "01/01/2024", "T", "One", "C", "1.00", "", ""};
        // Under kDe the point in "12.50" is grouping, so the amount reads as 1250 and shows as
        // "1.250,00".
        QTest::newRow("point read as grouping where the decimal is a comma") << int(TextForm::Tab)
            << QByteArray("\t1\t1\t2024\tT\tOne\tC\t12.50\t\t\t\n") << true << 1 << QString()
            << QStringList{"", "01/01/2024", "T", "One", "C", "1.250,00", "", ""};
        // Bytes that are not text are refused with their own message, and nothing is added.
        QTest::newRow("binary") << int(TextForm::Tab)
            << (QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(3, '\0') + QByteArray("\rIHDR\t1\t1\t2024\tT\tOne\tC\t1.00\t\t\t\n"))
            << false << 0 << mTransfer::efPasTexte() << QStringList{};
    }
    void importOfHandMadeFiles()
    {
        QFETCH(int, form);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, commaLocale);
        QFETCH(int, added);
        QFETCH(QString, message);
        QFETCH(QStringList, firstRow);
        // The locale must be set before the import, since it decides how the amounts are parsed.
        QLocale::setDefault(commaLocale ? kDe : kUs);
        Account a;
        // An ascending date sort makes row 0 the earliest operation, the one that firstRow
        // describes.
        a.TriListOperation = 1;
        const transfer::ImportResult r = transfer::importBytes(a, bytes, TextForm(form));
        QCOMPARE(r.added, added);
        QCOMPARE(a.count(), added);
        QCOMPARE(r.message, message);
        // The refused flag must agree with the message: refused exactly when a message is
        // reported.
        QCOMPARE(r.refused, !message.isEmpty());
        if (!firstRow.isEmpty()) {
            QStringList row = visibleRow(a, 0);
            row[7] = QString();   // the balance is recomputed over the account
            QCOMPARE(row, firstRow);
        }
    }

    void importGoesIntoDateOrderWithBalances()
    {
        Account a;
        a.TriListOperation = 1;
        // Traced from the initial 100.00: Earlier −1 gives 99, Existing −10 gives 89, Same day +1
        // gives 90 and Later −5 gives 85. The imported balance 999.00 is ignored.
        a.FieldSoldeInit = QStringLiteral("100.00");
        oLigne o = documenttest::op("10", "01", "2024", "Existing", "10.00", "");
        a.EcritOperation(o);
        // Cleared so the final check shows that the import sets it.
        a.bmodif = false;
        const QByteArray bytes("X\t15\t01\t2024\tT\tLater\tC\t5.00\t\t999.00\t\n"
                               "\t10\t01\t2024\tT\tSame day\tC\t\t1.00\t\t\n"
                               "\t01\t01\t2024\tT\tEarlier\tC\t1.00\t\t\t\n");
        QCOMPARE(transfer::importBytes(a, bytes, TextForm::Tab).added, 3);
        QCOMPARE(documenttest::column(a, 3), (QStringList{"Earlier", "Existing", "Same day", "Later"}));
        // Column 8 counts operations within a day. Same day follows Existing on 10/01 and so gets
        // 2.
        QCOMPARE(documenttest::column(a, 8), (QStringList{"1", "1", "2", "1"}));
        QCOMPARE(documenttest::column(a, 7), (QStringList{"99.00", "89.00", "90.00", "85.00"}));
        // Only Later carries a mark, so the bank balance is 100 − 5 = 95.
        QCOMPARE(a.FieldSoldeBanque, QStringLiteral("95.00"));
        QVERIFY(a.bmodif);
    }

    // Many records at once land exactly where single insertions put them.
    void bulkInsertionMatchesSingleInsertions_data()
    {
        QTest::addColumn<int>("sortState");
        QTest::addColumn<int>("count");
        QTest::newRow("ascending") << 1 << 150;
        QTest::newRow("descending") << -1 << 150;
        QTest::newRow("sorted by another column") << 4 << 150;
        QTest::newRow("a few, descending") << -1 << 7;
    }
    // insertOperations must leave every column and the sort state exactly as one EcritOperation
    // per record would. It returns, for each record in order, the row where that record landed.
    void bulkInsertionMatchesSingleInsertions()
    {
        QFETCH(int, sortState);
        QFETCH(int, count);
        // Days cycle over 1–5 and months over 1–3, so many records share a date. Their order
        // within a day therefore matters.
        auto records = [count] {
            std::vector<oLigne> v;
            for (int i = 0; i < count; ++i)
                v.push_back(documenttest::op(QString::number(1 + (i * 7) % 5), QString::number(1 + i % 3), "2024",
                                             QStringLiteral("new %1").arg(i), "1.00", ""));
            return v;
        };
        auto seed = [sortState](Account &a) {
            a.TriListOperation = 1;
            for (int i = 0; i < 40; ++i) {
                oLigne o = documenttest::op(QString::number(1 + i % 6), QString::number(1 + i % 2), "2024",
                                            QStringLiteral("old %1").arg(i), "", "2.00");
                a.EcritOperation(o);
            }
            // -1 sorts by date descending, and any other value except 1 sorts by column
            // sortState−1; TriListOperation is then set to the same state.
            if (sortState == -1)
                a.TriParDateDown();
            else if (sortState != 1)
                a.headerPressed(sortState - 1, true);
            a.TriListOperation = sortState;
        };
        Account one, bulk;
        seed(one);
        seed(bulk);
        std::vector<oLigne> v1 = records();
        for (oLigne &o : v1)
            one.EcritOperation(o);
        std::vector<oLigne> v2 = records();
        const QList<int> rows = bulk.insertOperations(v2);
        // The bulk path must end in the same sort state as the single path.
        QCOMPARE(bulk.TriListOperation, one.TriListOperation);
        // Date, description and the within-day number are compared. Together they show where each
        // record landed.
        for (int c : {1, 3, 8})
            QCOMPARE(documenttest::column(bulk, c), documenttest::column(one, c));
        for (size_t i = 0; i < v2.size(); ++i)
            QCOMPARE(bulk.cell(rows[qsizetype(i)], 3), QStringLiteral("new %1").arg(i));
    }

    void exportThenImportGivesTheSameOperations_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("comma");
        QTest::newRow("txt") << int(TextForm::Tab) << false;
        QTest::newRow("csv") << int(TextForm::Csv) << false;
        QTest::newRow("csv, comma locale") << int(TextForm::Csv) << true;
    }
    // Descriptions hold a comma and quotes to test the escaping. Debits and credits alternate, and
    // every third row is marked "x".
    void exportThenImportGivesTheSameOperations()
    {
        QFETCH(int, form);
        QFETCH(bool, comma);
        QLocale::setDefault(comma ? kDe : kUs);
        Account a;
        a.TriListOperation = 1;
        a.FieldSoldeInit = comma ? QStringLiteral("50,00") : QStringLiteral("50.00");
        for (int i = 0; i < 12; ++i) {
            oLigne o = documenttest::op(QString::number(1 + i), "4", "2025", QStringLiteral("Op, \"%1\"").arg(i),
                                        i % 2 ? QString() : routines::Dble2Util(1234.5 + i),
                                        i % 2 ? routines::Dble2Util(7.25 * i) : QString(), i % 3 ? " " : "x");
            a.EcritOperation(o);
        }
        // The balance column is filled before export. Import recomputes it from the same initial
        // balance, so visible rows match whole.
        a.CalcSolde();
        const QByteArray bytes = transfer::exportBytes(transfer::exportText(a, TextForm(form), 1, a.count()));
        Account b;
        b.TriListOperation = 1;
        // b starts from the same initial balance, so its recomputed balances match a's.
        b.FieldSoldeInit = a.FieldSoldeInit;
        QCOMPARE(transfer::importBytes(b, bytes, TextForm(form)).added, a.count());
        for (int r = 0; r < a.count(); ++r)
            QCOMPARE(visibleRow(b, r), visibleRow(a, r));
    }

    // Running balances at both ends of the range: the export imports back
    // whole, and the account's document reads back with the same balances.
    void exportAtTheEndsOfTheRangeImportsWhole_data() { exportThenImportGivesTheSameOperations_data(); }
    // Traced with L = 9999999999999.99 and an initial −L: rows 0 and 1 credit L, giving balances 0
    // and L; rows 2 and 3 debit L, giving 0 and −L. The two ends of the range are both reached.
    void exportAtTheEndsOfTheRangeImportsWhole()
    {
        QFETCH(int, form);
        QFETCH(bool, comma);
        QLocale::setDefault(comma ? kDe : kUs);
        const QString largest = routines::Dble2Util(9999999999999.99);
        Account a;
        a.TriListOperation = 1;
        a.FieldSoldeInit = routines::Dble2Util(-9999999999999.99);
        for (int i = 0; i < 4; ++i) {
            oLigne o = documenttest::op(QString::number(1 + i), "4", "2025", QStringLiteral("Pay %1").arg(i),
                                        i >= 2 ? largest : QString(), i >= 2 ? QString() : largest, i == 0 ? "x" : " ");
            a.EcritOperation(o);
        }
        a.CalcSolde();
        a.CalcSoldeBanque();
        QVERIFY(a.balancesInRange());
        QCOMPARE(a.cell(1, 7), routines::Asc2Util(QStringLiteral("9999999999999.99")));
        QCOMPARE(a.cell(3, 7), routines::Asc2Util(QStringLiteral("-9999999999999.99")));
        const QByteArray bytes = transfer::exportBytes(transfer::exportText(a, TextForm(form), 1, a.count()));
        // The export writes the largest amount without grouping, with the locale's decimal mark.
        QVERIFY(bytes.contains(comma ? "9999999999999,99" : "9999999999999.99"));
        Account b;
        b.TriListOperation = 1;
        b.FieldSoldeInit = a.FieldSoldeInit;
        const transfer::ImportResult r = transfer::importBytes(b, bytes, TextForm(form));
        QCOMPARE(r.message, QString());
        QCOMPARE(r.added, a.count());
        for (int row = 0; row < a.count(); ++row)
            QCOMPARE(visibleRow(b, row), visibleRow(a, row));
        // Only row 0 is marked, so the bank balance is −L + L = 0.
        QCOMPARE(b.FieldSoldeBanque, routines::Dble2Util_solde(0.0));
        Account c;
        // b's document is written and read back into c. It must be accepted undamaged, with the
        // same bank balance and rows.
        const LectureResult read = c.LectureBytes(b.documentBytes(1, b.count()));
        QVERIFY2(read.accepted && !read.damaged, qPrintable(read.message));
        QCOMPARE(c.FieldSoldeBanque, b.FieldSoldeBanque);
        for (int row = 0; row < b.count(); ++row)
            QCOMPARE(visibleRow(c, row), visibleRow(b, row));
    }
};

// Runs the tests with a console application only, since the account needs no window.
QTEST_GUILESS_MAIN(TstTextTransfer)
#include "tst_texttransfer.moc"
