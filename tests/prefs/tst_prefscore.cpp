// The Preferences window's working copy and its editors' rules, without widgets:
// template records and cells, the template amount rule, the protected types,
// the list position codes, the sound rows, and the commit into the settings.

#include "foundations/routines.h"
#include "prefs/core/prefscopy.h"

#include <QLocale>
#include <QtTest>

using prefs::TemplateRow;

class TestPrefsCore : public QObject {
    Q_OBJECT

private slots:
    // Every expected string below assumes English (United States) formatting, with "," grouping
    // thousands and "." before the decimals, as in "1,234.50"; under another default locale those
    // expectations would not hold.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs before every test function, so each one starts from the same settings and lists;
    // commitRoundTrip rewrites the shared globals and would otherwise leak into the tests after
    // it.
    void init()
    {
        routines::InitSettings();
        routines::ListesParDefaut();
    }

    // A stored record shows as five cells and comes back as five fields.
    void templateRecords_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("stored");
        // A zero debit "0.00" shows as the single-space cell " ", and the credit "12.5" gains a
        // second decimal, giving "12.50"; the stored record keeps both of those forms.
        QTest::newRow("zero debit, credit 12.5")
            << "Gas\tCar\tCard\t0.00\t12.5" << QStringList{"Gas", "Car", "Card", " ", "12.50"}
            << "Gas\tCar\tCard\t \t12.50";
        // The input has a sixth, empty field after the last TAB; only five cells are kept, so the
        // stored record has no trailing TAB.
        QTest::newRow("debit 0 and a TAB after the fifth field")
            << "Gas\tCar\tCard\t0\t \t" << QStringList{"Gas", "Car", "Card", " ", " "} << "Gas\tCar\tCard\t \t ";
        // Missing text fields become empty cells, while the two missing amount fields become " ",
        // the same cell a zero amount gets.
        QTest::newRow("fields missing") << "Gas" << QStringList{"Gas", "", "", " ", " "} << "Gas\t\t\t \t ";
        // The cell shows the grouped form "1,234.50", but the stored record drops the grouping and
        // keeps "1234.50".
        QTest::newRow("grouped display form")
            << "Rent\tHome\tTransfer\t1234.5\t " << QStringList{"Rent", "Home", "Transfer", "1,234.50", " "}
            << "Rent\tHome\tTransfer\t1234.50\t ";
        QTest::newRow("negative") << "Refund\t\t\t-3.1\t" << QStringList{"Refund", "", "", "-3.10", " "}
                                  << "Refund\t\t\t-3.10\t ";
    }
    void templateRecords()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, cells);
        QFETCH(QString, stored);
        const TemplateRow row = prefs::templateRowFromRecord(record);
        QCOMPARE((QStringList{row.description, row.category, row.type, row.debit, row.credit}), cells);
        QCOMPARE(prefs::templateRecordFromRow(row), stored);
        // Whatever field count the record had on input, the stored form always has exactly four
        // TABs, which means five fields.
        QCOMPARE(prefs::templateRecordFromRow(row).count(QLatin1Char('\t')), 4);
    }

    // The amount rule: checked and cleaned, " " for zero, a beep for a text
    // that fails the check; Create's debit goes through the display form first.
    void amountRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("createDebit");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("beep");
        // For Create's debit, "12.5" passes through the display form and comes out as "12.50"; the
        // same text typed as a credit is kept unchanged as "12.5".
        QTest::newRow("create debit 12.5") << "12.5" << true << "12.50" << false;
        QTest::newRow("credit 12.5") << "12.5" << false << "12.5" << false;
        QTest::newRow("empty") << "" << false << " " << false;
        QTest::newRow("blanks") << "   " << false << " " << false;
        QTest::newRow("zero") << "0" << false << " " << false;
        // For Create's debit, text that is not a number becomes " " silently, while the same text
        // typed as a credit also becomes " " but beeps.
        QTest::newRow("create debit not a number") << "abc" << true << " " << false;
        QTest::newRow("credit not a number") << "abc" << false << " " << true;
        QTest::newRow("grouping dropped") << "1,234.50" << false << "1234.50" << false;
        QTest::newRow("create debit grouped") << "1,234.5" << true << "1234.50" << false;
        // Text that starts with a number but fails the check is kept as typed, and the beep is the
        // only signal that it failed.
        QTest::newRow("number then letters kept as typed") << "12a" << false << "12a" << true;
        // The TAB is turned into a space before the check, so the cell can never add a sixth field
        // to the stored record.
        QTest::newRow("TAB inside becomes a space") << "1\t2" << false << "1 2" << true;
        QTest::newRow("negative") << "-7" << false << "-7" << false;
    }
    void amountRule()
    {
        QFETCH(QString, typed);
        QFETCH(bool, createDebit);
        QFETCH(QString, cell);
        QFETCH(bool, beep);
        // Starting at false means the test only sees a beep if the function sets the flag to true.
        bool beeped = false;
        QCOMPARE(prefs::templateAmountCell(typed, createDebit, &beeped), cell);
        QCOMPARE(beeped, beep);
    }

    // Deleting in the type list: the automatic transfer stays, the cheque
    // type goes and switches numbering off; names compared without case.
    void protectedTypes_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("chequeRemoved");
        const QStringList types{"Cheque", "Card", "Auto Transf."};
        QTest::newRow("cheque") << types << 0 << QStringList{"Card", "Auto Transf."} << false << true;
        // Deleting the automatic transfer is refused, and the list comes back unchanged.
        QTest::newRow("auto transfer") << types << 2 << types << true << false;
        QTest::newRow("ordinary") << types << 1 << QStringList{"Cheque", "Auto Transf."} << false << false;
        QTest::newRow("cheque in capitals") << QStringList{"CHEQUE"} << 0 << QStringList{} << false << true;
        QTest::newRow("auto transfer in small letters")
            << QStringList{"a", "auto transf."} << 1 << QStringList{"a", "auto transf."} << true << false;
        // With two equal rows, the row left is "Cheque" whichever one goes, and chequeRemoved is
        // still reported.
        QTest::newRow("a second cheque row, the first goes")
            << QStringList{"Cheque", "Cheque"} << 1 << QStringList{"Cheque"} << false << true;
    }
    void protectedTypes()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, row);
        QFETCH(QStringList, remaining);
        QFETCH(bool, refused);
        QFETCH(bool, chequeRemoved);
        const prefs::TypeDeletion d = prefs::deleteTypeRow(rows, row);
        QCOMPARE(d.remaining, remaining);
        QCOMPARE(d.refused, refused);
        QCOMPARE(d.chequeRemoved, chequeRemoved);
    }

    void renamingTypes()
    {
        // The cheque name is refused here in any mix of letter cases.
        QVERIFY(!prefs::typeRowCanBeRenamed("cHeQuE"));
        // With a trailing space the name no longer matches the cheque type, so renaming it is
        // allowed.
        QVERIFY(prefs::typeRowCanBeRenamed("Cheque "));
        // The automatic transfer row cannot be deleted, yet it can be renamed.
        QVERIFY(prefs::typeRowCanBeRenamed("Auto Transf."));
        QVERIFY(prefs::typeRowCanBeRenamed(""));
    }

    void listPosition_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<int>("position");
        QTest::addColumn<qint64>("committed");
        using P = prefs::ListPosition;
        // Codes from -5 to 9 all read as Start and commit as 0.
        QTest::newRow("-5") << qint64(-5) << int(P::Start) << qint64(0);
        QTest::newRow("0") << qint64(0) << int(P::Start) << qint64(0);
        QTest::newRow("9") << qint64(9) << int(P::Start) << qint64(0);
        // Codes 10 and 50 both read as End and commit as 2147483647, the largest 32-bit int. Only
        // the codes 100 and 1000 commit back unchanged.
        QTest::newRow("10") << qint64(10) << int(P::End) << qint64(2147483647);
        QTest::newRow("50") << qint64(50) << int(P::End) << qint64(2147483647);
        QTest::newRow("100") << qint64(100) << int(P::FirstUnpointed) << qint64(100);
        QTest::newRow("1000") << qint64(1000) << int(P::Today) << qint64(1000);
        QTest::newRow("end") << qint64(2147483647) << int(P::End) << qint64(2147483647);
    }
    void listPosition()
    {
        QFETCH(qint64, code);
        QFETCH(int, position);
        QFETCH(qint64, committed);
        QCOMPARE(int(prefs::positionForCode(code)), position);
        // Reading a code and writing it back gives one fixed code per position, so any stored End
        // code, such as 50, becomes 2147483647.
        QCOMPARE(prefs::codeForPosition(prefs::positionForCode(code)), committed);
    }

    void oneLineText()
    {
        // The TAB, CR and LF each become a space, and CR LF becomes two spaces, so the text length
        // does not change.
        QCOMPARE(prefs::oneLineText("a\tb\rc\nd\r\ne"), QString("a b c d  e"));
        // Blanks at the ends are kept; the text is not trimmed.
        QCOMPARE(prefs::oneLineText(" Card "), QString(" Card "));
    }

    void soundRows()
    {
        const QStringList rows = prefs::soundChoices();
        QCOMPARE(rows, (QStringList{"---", "Basso", "Blow", "Bottle", "Frog", "Funk", "Glass", "Hero", "Morse",
                                    "Ping", "Pop", "Purr", "Sosumi", "Submarine", "Tink"}));
        // Lookup ignores letter case: "glass" finds "Glass" at row 6, counting the "---" row as
        // row 0.
        QCOMPARE(prefs::soundChoiceRow("glass"), 6);
        QCOMPARE(prefs::soundChoiceRow("TINK"), 14);
        // An empty name, a name with a trailing space and a file path all give row 0, the "---"
        // row.
        QCOMPARE(prefs::soundChoiceRow(""), 0);
        QCOMPARE(prefs::soundChoiceRow("Glass "), 0);
        QCOMPARE(prefs::soundChoiceRow("/music/intro.mp3"), 0);
    }

    // The colour picker opens 20 pixels beyond the window's right edge,
    // level with its top, where it fits; otherwise it stays on the screen.
    void colourPickerFrame_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QSize>("picker");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("frame");
        const QRect screen(0, 25, 1600, 1000);
        // Here x is 100 + 690 + 20 = 810, and y is the window top, 60.
        QTest::newRow("room on the right") << QRect(100, 60, 690, 551) << QSize(230, 415) << screen
                                           << QRect(810, 60, 230, 415);
        // 810 + 790 = 1600, which is exactly the screen's right edge, so the picker is not moved.
        QTest::newRow("exactly fits") << QRect(100, 60, 690, 551) << QSize(790, 415) << screen
                                      << QRect(810, 60, 790, 415);
        // From x = 900 + 690 + 20 = 1610 the picker would pass the right edge, so it is pulled
        // back to 1600 - 520 = 1080.
        QTest::newRow("beyond the right edge") << QRect(900, 60, 690, 551) << QSize(520, 415) << screen
                                               << QRect(1080, 60, 520, 415);
        // The bottom would be 800 + 415 = 1215, beyond the screen's bottom at 1025, so y becomes
        // 1025 - 415 = 610.
        QTest::newRow("beyond the bottom") << QRect(100, 800, 690, 551) << QSize(520, 415) << screen
                                           << QRect(810, 610, 520, 415);
        // The x would be -900 + 690 + 20 = -190, so it is clamped to the screen's left edge, 0.
        QTest::newRow("window off the left") << QRect(-900, 60, 690, 551) << QSize(520, 415) << screen
                                             << QRect(0, 60, 520, 415);
        // The window top 0 is above the screen's top at 25, so y is raised to 25.
        QTest::newRow("window above the panel") << QRect(100, 0, 690, 551) << QSize(520, 415) << screen
                                                << QRect(810, 25, 520, 415);
        // The picker at 2710 would end at 3230, past this screen's right edge at 2880, so it is
        // moved to 2880 - 520 = 2360.
        QTest::newRow("second screen") << QRect(2000, 60, 690, 551) << QSize(520, 415)
                                       << QRect(1600, 0, 1280, 1024) << QRect(2360, 60, 520, 415);
        // When the picker is larger than the screen, it is placed at the screen's top-left corner
        // and keeps its full size.
        QTest::newRow("larger than the screen") << QRect(100, 60, 690, 551) << QSize(2000, 1200) << screen
                                                << QRect(0, 25, 2000, 1200);
    }
    void colourPickerFrame()
    {
        QFETCH(QRect, window);
        QFETCH(QSize, picker);
        QFETCH(QRect, screen);
        QFETCH(QRect, frame);
        QCOMPARE(prefs::colourPickerFrame(window, picker, screen), frame);
    }

    // The copy read from the settings and committed back changes nothing but
    // the template records' form; a copy with empty lists commits zero counts.
    void commitRoundTrip()
    {
        // The debit "0" and the empty credit followed by a TAB are replaced by the stored form
        // only when commit runs.
        routines::ListeLibelles[0] = QStringLiteral("Supermarket\tOrdinary spent\tCard\t0\t\t");
        // Code 100 reads as FirstUnpointed, which commits back as 100, so this value survives the
        // round trip.
        routines::gDebutOrFin = 100;
        routines::gLignesVerti = true;
        // The path at index 6 is kept as it is, even though soundChoiceRow would give it row 0.
        routines::gSonorisation = QStringList{"Glass", "---", "Pop", "---", "Tink", "Basso", "/m/intro.mp3"};
        // Only the first nbNature entries count; anything after them in the list is not compared.
        const QStringList types = routines::ListeNature.mid(0, routines::nbNature);
        const QStringList categories = routines::ListeCategories.mid(0, routines::NbCategories);

        const prefs::PrefsCopy copy = prefs::PrefsCopy::fromSettings();
        QCOMPARE(copy.types, types);
        QCOMPARE(copy.categories, categories);
        QCOMPARE(copy.templates.size(), routines::NbLibelles);
        QCOMPARE(copy.sounds[6], QString("/m/intro.mp3"));
        copy.commit();
        QCOMPARE(routines::ListeNature.mid(0, routines::nbNature), types);
        QCOMPARE(routines::ListeCategories.mid(0, routines::NbCategories), categories);
        QCOMPARE(routines::ListeLibelles.at(0), QString("Supermarket\tOrdinary spent\tCard\t \t "));
        // The second record comes from the lists set up in init and is already in stored form, so
        // commit leaves it as it was.
        QCOMPARE(routines::ListeLibelles.at(1), QString("Personnel cash\tCash\tCard\t60.00\t "));
        QCOMPARE(routines::gDebutOrFin, qint64(100));
        QVERIFY(routines::gLignesVerti);
        QVERIFY(!routines::gLignesHori);
        QCOMPARE(routines::gSonorisation,
                 (QStringList{"Glass", "---", "Pop", "---", "Tink", "Basso", "/m/intro.mp3"}));

        // A default-built copy commits zero counts and the position code 0, the code that
        // listPosition gives for Start.
        prefs::PrefsCopy empty;
        empty.commit();
        QCOMPARE(routines::nbNature, qint64(0));
        QCOMPARE(routines::NbCategories, qint64(0));
        QCOMPARE(routines::NbLibelles, qint64(0));
        QCOMPARE(routines::gDebutOrFin, qint64(0));
    }
};

// The tests create no widgets, so the runner needs no GUI application.
QTEST_GUILESS_MAIN(TestPrefsCore)
#include "tst_prefscore.moc"
