// The clipboard line codec shared by the ledger and both automatic lists.

#include <QtTest>

#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/routines.h"
#include "transfer/clipboardcodec.h"

class TstClipboardCodec : public QObject {
    Q_OBJECT
private slots:
    // init() runs before every test function and sets the default locale to US English, the locale
    // the amounts in these tests are written in ("1,234.50", "12.50").
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // encodeLedgerLines() checks that every encoded line carries seven fields, an extra column and
    // the tag's text, separated by TAB and ended by CR.
    void encodeLedgerLines()
    {
        // A LineWriter builds its lines under the single tag it is given, so each line it adds
        // gets "general".
        clip::LineWriter w(clip::Tag::General);
        w.add(QStringList{"x", "05/03/2024", "Card", "Bakery", "Food", "1,234.50", ""});
        w.add(QStringList{"", "06/03/2024", "Cheque", "Rent", "House", "", "12.00"});
        // An empty field stays an empty string between two TABs, and a writer that is given no
        // extra column writes a single blank there. That makes nine TAB-separated columns per
        // line: seven fields, " " and "general".
        QCOMPARE(w.text(), QStringLiteral("x\t05/03/2024\tCard\tBakery\tFood\t1,234.50\t\t \tgeneral\r"
                                          "\t06/03/2024\tCheque\tRent\tHouse\t\t12.00\t \tgeneral\r"));
        // encodeLine takes the extra column as given ("010407") and writes AutoAnnee as
        // "autoannee". The first field, given as UTF-8 bytes, comes out as the single character
        // U+266A.
        QCOMPARE(clip::encodeLine({"\xe2\x99\xaa", "05JFMAMJJASOND", "Card", "Gas", "Car", "10.00", ""},
                                  "010407", clip::Tag::AutoAnnee),
                 QStringLiteral("\u266a\t05JFMAMJJASOND\tCard\tGas\tCar\t10.00\t\t010407\tautoannee\r"));
    }

    void fieldsThatWouldBreakALineBecomeBlanks()
    {
        // A blank mark and a blank extra column are kept as they are. Only the TAB, LF and CR
        // inside a field are replaced.
        const QString line = clip::encodeLine({" ", "05", "Ca\trd", "two\nlines", "a\rb", "", ""},
                                              " ", clip::Tag::AutoMois);
        QCOMPARE(line, QStringLiteral(" \t05\tCa rd\ttwo lines\ta b\t\t\t \tautomois\r"));
        // Decoding the written line gives back one line whose description is the blanked text, so
        // nothing in a field can split a line on the way back.
        const QList<clip::Line> lines = clip::decode(line);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].fields[3], QStringLiteral("two lines"));
        QCOMPARE(lines[0].tag, clip::Tag::AutoMois);
    }

    void decodeLinesEachWithItsTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tags");      // per line
        QTest::addColumn<QStringList>("descriptions");
        // With CR endings, each line keeps its own tag even when the tags differ from line to
        // line.
        QTest::newRow("cr ended") << "a\t01/01/2024\tt\td1\tc\t\t\t \tgeneral\r"
                                     "a\t02\tt\td2\tc\t\t\t \tautomois\r"
                                  << QStringList{"general", "automois"} << QStringList{"d1", "d2"};
        // The tag is matched without regard to case ("GENERAL"), and the last line needs no line
        // end.
        QTest::newRow("last line without cr, case of tag")
            << "\t01/01/2024\tt\td1\tc\t\t\t \tGENERAL" << QStringList{"general"} << QStringList{"d1"};
        // LF and CRLF end lines as CR does, so CRLF does not produce an empty line between the two
        // lines.
        QTest::newRow("lf and crlf ends") << "\t1\tt\td1\tc\t\t\t \tautomois\n\t2\tt\td2\tc\t\t\t \tautomois\r\n"
                                          << QStringList{"automois", "automois"} << QStringList{"d1", "d2"};
        // The empty line between the two CRs stops decoding, so the second line is never read.
        QTest::newRow("empty line ends the text") << "\t1\tt\td1\tc\t\t\t \tautomois\r\r\t2\tt\td2\tc\t\t\t \tautomois\r"
                                                  << QStringList{"automois"} << QStringList{"d1"};
        // Lines short of fields are still returned. The missing fields read as empty, and the tag
        // is unknown, whose tagText is empty; "not a line" gives an empty description.
        QTest::newRow("short line and unknown tag") << "x\t01/02/2024\tt\td1\rnot a line\r"
                                                    << QStringList{"", ""} << QStringList{"d1", ""};
        // Columns after the tag are dropped, and the tag is still read.
        QTest::newRow("extra fields ignored") << "\t1\tt\td1\tc\t\t\t \tautomois\tmore\r"
                                              << QStringList{"automois"} << QStringList{"d1"};
        QTest::newRow("empty text") << QString() << QStringList{} << QStringList{};
    }
    void decodeLinesEachWithItsTag()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tags);
        QFETCH(QStringList, descriptions);
        const QList<clip::Line> lines = clip::decode(text);
        // The line count is compared first, so indexing tags[i] and descriptions[i] below stays in
        // range; fields[3] is the description.
        QCOMPARE(lines.size(), tags.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(clip::tagText(lines[i].tag), tags[i]);
            QCOMPARE(lines[i].fields[3], descriptions[i]);
        }
    }

    void roundTripKeepsEveryField()
    {
        // Quotes and commas pass through unchanged, because only TAB, CR and LF separate lines and
        // fields.
        const QStringList cells{"X", "31/12/2025", "123456", "Desc with \"quote\", comma", "Cat", "-1,000.00", "0.01"};
        const QList<clip::Line> lines = clip::decode(clip::encodeLine(cells, " ", clip::Tag::General));
        QCOMPARE(lines.size(), 1);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(lines[0].fields[size_t(i)], cells[i]);
        // extra() gives back the eighth column, the blank passed to encodeLine.
        QCOMPARE(lines[0].extra(), QStringLiteral(" "));
    }

    void ledgerRecordOfEachTag_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("jour");
        QTest::addColumn<QString>("mois");
        QTest::addColumn<QString>("annee");
        // The four dates give a 31-day month, a 30-day month, a February of 28 days (2025) and one
        // of 29 days (2024), so the clamping of days can be seen.
        const QDate dec(2026, 12, 10), nov(2026, 11, 10), feb(2025, 2, 1), feb24(2024, 2, 1);
        // A general line takes day, month and year from its date, without leading zeros
        // ("05/03/2024" gives "5", "3", "2024"). With no date, all three are "0".
        QTest::newRow("general") << "x\t05/03/2024\tCard\tB\tF\t1.00\t\t \tgeneral" << dec << "x" << "5" << "3" << "2024";
        QTest::newRow("general no date") << "x\t\tCard\tB\tF\t1.00\t\t \tgeneral" << dec << "x" << "0" << "0" << "0";
        // A monthly line keeps its day text ("05") and takes month and year from today.
        QTest::newRow("monthly") << " \t05\tCard\tB\tF\t1.00\t\t \tautomois" << dec << "" << "05" << "12" << "2026";
        // The day is brought down to the length of today's month: 31 in November gives 30, 30 in
        // February 2025 gives 28, and 31 in February 2024 gives 29.
        QTest::newRow("monthly 31 in november") << " \t31\tCard\tB\tF\t1.00\t\t \tautomois" << nov << "" << "30" << "11" << "2026";
        QTest::newRow("monthly 30 in february") << " \t30\tCard\tB\tF\t1.00\t\t \tautomois" << feb << "" << "28" << "2" << "2025";
        QTest::newRow("leap february") << " \t31\tCard\tB\tF\t1.00\t\t \tautomois" << feb24 << "" << "29" << "2" << "2024";
        // An annual line takes its day from the first two characters of "07JFMAMJJASOND". Its
        // U+266A mark becomes an empty mark in the ledger.
        QTest::newRow("annual with beep") << "\u266a\t07JFMAMJJASOND\tCard\tB\tF\t1.00\t\t0104\tautoannee" << dec << "" << "07" << "12" << "2026";
    }
    void ledgerRecordOfEachTag()
    {
        QFETCH(QString, line);
        QFETCH(QDate, today);
        const QList<clip::Line> lines = clip::decode(line);
        QCOMPARE(lines.size(), 1);
        const oLigne r = clip::ledgerRecord(lines[0], today);
        QTEST(r.pointage, "mark");
        QTEST(r.jour, "jour");
        QTEST(r.mois, "mois");
        QTEST(r.annee, "annee");
        QCOMPARE(r.nature, QStringLiteral("Card"));
        QCOMPARE(r.description, QStringLiteral("B"));
        QCOMPARE(r.code, QStringLiteral("F"));
        QCOMPARE(r.debit, QStringLiteral("1.00"));
        // A record built from a clipboard line always starts with a balance of "0", whatever the
        // tag.
        QCOMPARE(r.solde, QStringLiteral("0"));
    }

    void monthlyAndAnnualRecords()
    {
        const QDate today(2026, 4, 2);
        const QList<clip::Line> lines = clip::decode(
            QStringLiteral("x\t09/08/2024\tT\tD1\tC\t\t2.00\t \tgeneral\r"
                           " \t03\tT\tD2\tC\t1.00\t\t \tautomois\r"
                           "\u266a\t12JFMAMJJASOND\tT\tD3\tC\t1.00\t\t010407\tautoannee\r"));
        QCOMPARE(lines.size(), 3);
        // A monthly record built from a general line gets a blank mark in place of "x" and the day
        // of its date without a leading zero ("09/08/2024" gives "9"). The credit is kept.
        const oLigne m0 = clip::monthlyRecord(lines[0]);
        QCOMPARE(m0.pointage, QStringLiteral(" "));
        QCOMPARE(m0.jour, QStringLiteral("9"));
        QCOMPARE(m0.credit, QStringLiteral("2.00"));
        // From an annual line, the day is again the first two characters of the second field
        // ("12JFMAMJJASOND" gives "12").
        QCOMPARE(clip::monthlyRecord(lines[2]).jour, QStringLiteral("12"));
        // An annual record takes its month from a general line's date ("09/08/2024" gives "8"),
        // and from today (April gives "4") when the line is monthly.
        QCOMPARE(clip::annualRecord(lines[0], today).mois, QStringLiteral("8"));
        QCOMPARE(clip::annualRecord(lines[1], today).mois, QStringLiteral("4"));
        const oLigne a2 = clip::annualRecord(lines[2], today);
        // From an annual line, the month column takes the extra column "010407" unchanged, and the
        // mark turns blank.
        QCOMPARE(a2.mois, QStringLiteral("010407"));
        QCOMPARE(a2.pointage, QStringLiteral(" "));
        QCOMPARE(a2.description, QStringLiteral("D3"));
    }

    void amountsCheckedAsTyped_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("debitOut");
        QTest::addColumn<QString>("creditOut");
        // checkAmounts accepts the grouped display form as it is and writes a plain amount in
        // two-decimal form ("12.5" gives "12.50"). A zero credit becomes empty.
        QTest::newRow("display form") << "1,234.50" << "" << true << "1,234.50" << "";
        QTest::newRow("plain") << "12.5" << "0" << true << "12.50" << "";
        // When an amount does not read, checkAmounts returns false and both amounts keep their
        // typed text, including a debit that would otherwise have been accepted.
        QTest::newRow("letters") << "abc" << "" << false << "abc" << "";
        QTest::newRow("bad credit") << "1.00" << "1.2.3" << false << "1.00" << "1.2.3";
        // Amounts that round to zero at two decimals ("0.001" and "-0.004") are emptied, and the
        // check still succeeds.
        QTest::newRow("reads as zero") << "0.001" << "-0.004" << true << "" << "";
    }
    void amountsCheckedAsTyped()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        oLigne r;
        r.debit = debit;
        r.credit = credit;
        QTEST(clip::checkAmounts(r), "ok");
        QTEST(r.debit, "debitOut");
        QTEST(r.credit, "creditOut");
    }

    // No control character stays inside a field: each becomes a blank, as
    // TAB, CR and LF do when a line is written; a lone surrogate, which no
    // document can hold, becomes the replacement character.
    void controlCharactersInAFieldBecomeBlanks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "a b";
        QTest::newRow("C0 and ESC") << QStringLiteral("\u0001a\u001b\u000b\u000c") << " a   ";
        QTest::newRow("DEL and C1") << QStringLiteral("\u007fa\u0085\u009f") << " a  ";
        QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + "a" + QChar(0xDC00) << "\uFFFDa\uFFFD";
        // Byte order marks are removed outright rather than blanked, so "a" and "b" end up next to
        // each other.
        QTest::newRow("byte order marks dropped") << QStringLiteral("\uFEFF\uFEFFa\uFEFFb") << "ab";
        // A valid surrogate pair counts as one character and stays whole.
        QTest::newRow("pair kept") << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F600");
        QTest::newRow("plain text kept") << QStringLiteral("Caf\u00e9 \u266a") << QStringLiteral("Caf\u00e9 \u266a");
    }
    void controlCharactersInAFieldBecomeBlanks()
    {
        QFETCH(QString, field);
        QFETCH(QString, decoded);
        // The field is placed in the description position of an otherwise complete general line,
        // so any change seen comes only from the cleaning of that field.
        const QList<clip::Line> lines =
            clip::decode(QStringLiteral("x\t05/03/2024\tT\t") + field + QStringLiteral("\tC\t1.00\t\t \tgeneral\r"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].fields[3], decoded);
        QCOMPARE(lines[0].tag, clip::Tag::General);
    }

    // The ledger's Paste without its window: lines short of fields go in,
    // read by the first line's tag, and dates come in as the document reader
    // reads them back.
    void pasteIntoTheLedger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");   // date and description, list order
        QTest::addColumn<QString>("message");
        // g is a complete general line. Each row is compared as its date, a blank and its
        // description. With TriListOperation at 1, the rows come out in date order, as the
        // expected lists show.
        const QString g = QStringLiteral("x\t05/03/2024\tT\tFull\tC\t1.00\t\t \tgeneral\r");
        QTest::newRow("short line read as general")
            << g + QStringLiteral("\t06/03/2024\tT\tShort\r") + g
            << QStringList{"05/03/2024 Full", "05/03/2024 Full", "06/03/2024 Short"} << QString();
        // A short line after a monthly line is read as monthly. Day 09, with the month and year of
        // 10 February 2024, gives 09/02/2024.
        QTest::newRow("short line after a monthly line")
            << QStringLiteral(" \t07\tT\tMonthly\tC\t1.00\t\t \tautomois\r \t09\tT\tShort\r")
            << QStringList{"07/02/2024 Monthly", "09/02/2024 Short"} << QString();
        QTest::newRow("unknown tag read by the first")
            << g + QStringLiteral("\t06/03/2024\tT\tOther\tC\t\t2.00\t \tsomething\r")
            << QStringList{"05/03/2024 Full", "06/03/2024 Other"} << QString();
        // A line of one field goes in with a date of 00/00/0000 and an empty description, and it
        // sorts first.
        QTest::newRow("line of one field") << g + QStringLiteral("lonely\r")
                                           << QStringList{"00/00/0000 ", "05/03/2024 Full"} << QString();
        // Days past the month are brought down: 53/08/2008 gives 31/08/2008, 31/02/2024 gives
        // 29/02/2024, 31/04/2023 gives 30/04/2023, and 30/02/2023 gives 28/02/2023.
        QTest::newRow("day beyond the month")
            << QStringLiteral("\t53/08/2008\tT\tA\tC\t\t\t \tgeneral\r\t31/02/2024\tT\tB\tC\t\t\t \tgeneral\r"
                              "\t31/04/2023\tT\tC\tC\t\t\t \tgeneral\r\t30/02/2023\tT\tD\tC\t\t\t \tgeneral\r")
            << QStringList{"31/08/2008 A", "28/02/2023 D", "30/04/2023 C", "29/02/2024 B"} << QString();
        // Dates with zeros, or with a month of 13, are kept exactly as written.
        QTest::newRow("dates the program writes kept")
            << QStringLiteral("\t00/00/0000\tT\tA\tC\t\t\t \tgeneral\r\t00/13/0024\tT\tB\tC\t\t\t \tgeneral\r"
                              "\t31/13/2024\tT\tC\tC\t\t\t \tgeneral\r")
            << QStringList{"00/00/0000 A", "00/13/0024 B", "31/13/2024 C"} << QString();
        // The debit "abc" stops the paste at the short line. The first line goes in, the line
        // after it does not, and the message is erreur10.
        QTest::newRow("short line with a bad amount stops")
            << g + QStringLiteral("\t06/03/2024\tT\tShort\tC\tabc\r") + g
            << QStringList{"05/03/2024 Full"} << Erreurs::erreur10();
        // Two credits of 13 digits take the running balance, and the bank
        // balance when they are pointed, past the range: nothing goes in.
        QTest::newRow("bank balance past the range")
            << QStringLiteral("x\t05/03/2024\tT\tOne\tC\t\t9999999999999\t \tgeneral\r"
                              "X\t06/03/2024\tT\tTwo\tC\t\t1\t \tgeneral\r")
            << QStringList{} << Erreurs::erreur10();
        QTest::newRow("running balance past the range")
            << QStringLiteral(" \t05/03/2024\tT\tOne\tC\t\t9999999999999\t \tgeneral\r"
                              "\t06/03/2024\tT\tTwo\tC\t\t1\t \tgeneral\r")
            << QStringList{} << Erreurs::erreur10();
        // 9,999,999,999,999 plus 0.99 gives 9,999,999,999,999.99, which still goes in. The top of
        // the range is therefore that value.
        QTest::newRow("to the end of the range")
            << QStringLiteral("x\t05/03/2024\tT\tOne\tC\t\t9999999999999\t \tgeneral\r"
                              "X\t06/03/2024\tT\tTwo\tC\t\t0.99\t \tgeneral\r")
            << QStringList{"05/03/2024 One", "06/03/2024 Two"} << QString();
        // When the first line has no tag, nothing is pasted and no message is given.
        QTest::newRow("first line untagged: nothing") << QStringLiteral("\t06/03/2024\tT\tShort\r") + g
                                                      << QStringList{} << QString();
    }
    void pasteIntoTheLedger()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        Account a;
        // The expected row orders above depend on this sort setting.
        a.TriListOperation = 1;
        // The date 10 February 2024 supplies the month and year of any monthly line.
        const clip::LedgerPaste pasted = clip::pasteIntoLedger(a, text, QDate(2024, 2, 10));
        QStringList got;
        for (int r = 0; r < a.count(); ++r)
            got << a.cell(r, 1) + QLatin1Char(' ') + a.cell(r, 3);
        QCOMPARE(got, rows);
        // pasted.rows holds the rows that went in, so a refused paste gives none.
        QCOMPARE(pasted.rows.size(), rows.size());
        QCOMPARE(pasted.message, message);
    }

    // A NUL byte pasted into the ledger no longer makes the document
    // unreadable: what the paste shows is what is read back.
    void pastedRowsReadBackFromTheDocument()
    {
        Account a;
        a.TriListOperation = 1;
        // The NUL in the description and the U+0001 in the category become blanks, and 31/02/2024
        // becomes 29/02/2024. In date order, the short line (31/08/2008) is row 0 and this line is
        // row 1.
        const QString text = QStringLiteral("x\t31/02/2024\tT\tNul") + QChar(0) + QStringLiteral("here\tC\u0001\t1.00\t\t \tgeneral\r"
                                            "\t53/08/2008\tT\tShort\r");
        QCOMPARE(clip::pasteIntoLedger(a, text, QDate(2024, 2, 10)).rows.size(), 2);
        QCOMPARE(a.cell(1, 3), QStringLiteral("Nul here"));
        Account b;
        // The account is written out as document bytes and read into a fresh account. The reader
        // must accept the data without marking it damaged.
        const LectureResult r = b.LectureBytes(a.documentBytes(1, a.count()));
        QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
        QCOMPARE(b.count(), 2);
        for (int row = 0; row < 2; ++row)
            for (int c = 1; c < 8; ++c)
                QCOMPARE(b.cell(row, c), a.cell(row, c));
        QCOMPARE(b.cell(1, 1), QStringLiteral("29/02/2024"));
        QCOMPARE(b.FieldSoldeBanque, a.FieldSoldeBanque);
    }

    // Only the bank balance leaves the range (the running balances come
    // back under it): the paste is refused all the same, the account as it
    // was. At the end of the range it goes in and reads back exact.
    void bankBalanceStaysInTheRange_data()
    {
        QTest::addColumn<QString>("secondCredit");
        QTest::addColumn<bool>("taken");
        QTest::newRow("end of the range") << "0.99" << true;
        QTest::newRow("one cent past it") << "1.00" << false;
    }
    void bankBalanceStaysInTheRange()
    {
        QFETCH(QString, secondCredit);
        QFETCH(bool, taken);
        Account a;
        a.TriListOperation = 1;
        a.FieldSoldeInit = QStringLiteral("1.00");
        // The balances start at an initial 1.00, minus a debit of 5,000,000,000,000.00 that is not
        // pointed, so the bank balance stays at 1.00.
        a.appendOperationRow({" ", "04/03/2024", "T", "Before", "C", "5,000,000,000,000.00", "", "", "1"});
        // The running and bank balances are computed before the paste, so the paste's check starts
        // from them.
        a.CalcSolde();
        a.CalcSoldeBanque();
        const QString text = QStringLiteral("x\t05/03/2024\tT\tOne\tC\t\t9999999999998.00\t \tgeneral\r"
                                            "x\t06/03/2024\tT\tTwo\tC\t\t%1\t \tgeneral\r")
                                 .arg(secondCredit);
        const clip::LedgerPaste pasted = clip::pasteIntoLedger(a, text, QDate(2024, 2, 10));
        // The two credits are both pointed. With 0.99, the bank balance is 1.00 +
        // 9,999,999,999,998.00 + 0.99 = 9,999,999,999,999.99. With 1.00, it would reach
        // 10,000,000,000,000.00, and nothing goes in.
        QCOMPARE(pasted.rows.size(), taken ? 2 : 0);
        QCOMPARE(pasted.message, taken ? QString() : Erreurs::erreur10());
        // A refused paste leaves only the row that was there before.
        QCOMPARE(a.count(), taken ? 3 : 1);
        if (!taken) {
            QCOMPARE(a.FieldSoldeBanque, QStringLiteral("1.00"));
            return;
        }
        QCOMPARE(a.FieldSoldeBanque, QStringLiteral("9,999,999,999,999.99"));
        // The last running balance is 1.00 - 5,000,000,000,000.00 + 9,999,999,999,998.00 + 0.99 =
        // 4,999,999,999,999.99, which stays under the top of the range.
        QCOMPARE(a.cell(2, 7), QStringLiteral("4,999,999,999,999.99"));
        Account b;
        const LectureResult r = b.LectureBytes(a.documentBytes(1, a.count()));
        QVERIFY2(r.accepted && !r.damaged, qPrintable(r.message));
        QCOMPARE(b.FieldSoldeBanque, QStringLiteral("9,999,999,999,999.99"));
        QCOMPARE(b.count(), 3);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(b.cell(row, 7), a.cell(row, 7));
    }
};

// The test runs without a GUI application, since the codec needs no display.
QTEST_GUILESS_MAIN(TstClipboardCodec)
#include "tst_clipboardcodec.moc"
