// The checks of an operation form as a pure function of its field texts:
// the first error in the order the form checks, the date fields rewritten
// as far as the checks went, the operation when every check passes.

#include "document/operationform.h"
#include "foundations/erreurs.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

#include <QtTest>

using operationform::Fields;

namespace {

// A form that passes every check: 5 March 2024, card, "Bakery", Food, 2.50.
Fields goodForm()
{
    Fields f;
    f.mark = QStringLiteral(" ");
    f.day = QStringLiteral("5");
    // Month "3" and day "5" are one digit on purpose: a passing date check writes them back as
    // "03" and "05", and the month rewrite is what clamps or lifts the day in the rows below.
    f.month = QStringLiteral("3");
    f.year = QStringLiteral("2024");
    f.typeRow = 1;
    f.typeText = QStringLiteral("Card");
    f.chequeNumber = QStringLiteral("0000042");
    f.description = QStringLiteral("Bakery");
    f.categoryRow = 2;
    f.categoryText = QStringLiteral("Food");
    f.debit = QStringLiteral("2.50");
    return f;
}

} // namespace

class TestOperationForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Amounts such as "2.50" and "10.00" use '.' as the decimal point, so the default locale
        // is fixed before any check reads or formats them.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Seams and settings are reset once before the first row, so every row starts from the
        // same shared state.
        seams::resetAll();
        routines::InitSettings();
    }

    void checks_data()
    {
        QTest::addColumn<QStringList>("changes");     // "field=value"
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("dateFields");  // month, year, day written back ("-" = none)
        QTest::addColumn<QString>("nature");

        // The month, year and day written back when the date checks pass on goodForm's "3", "2024"
        // and "5".
        const QStringList good{"03", "2024", "05"};
        QTest::newRow("accepted") << QStringList{} << QString() << good << "Card";
        // The month is checked first: when it fails, nothing is written back, and the nature stays
        // empty because the type check is never reached.
        QTest::newRow("month 13") << QStringList{"month=13"} << Erreurs::erreur03()
                                  << QStringList{"-", "-", "-"} << "";
        QTest::newRow("month empty") << QStringList{"month="} << Erreurs::erreur03()
                                     << QStringList{"-", "-", "-"} << "";
        // The year is checked after the month, so the month has already been rewritten to "03"
        // when the year is refused.
        QTest::newRow("year 1899") << QStringList{"year=1899"} << Erreurs::erreur04()
                                   << QStringList{"03", "-", "-"} << "";
        // A two-digit "24" gets the same error as 1899 and is not read as 2024.
        QTest::newRow("year two digits") << QStringList{"year=24"} << Erreurs::erreur04()
                                         << QStringList{"03", "-", "-"} << "";
        // With the month typed as "03" there is no rewrite, so day 0 reaches the day check and is
        // refused after month and year are written back.
        QTest::newRow("day 0") << QStringList{"month=03", "day=0"} << Erreurs::erreur02()
                               << QStringList{"03", "2024", "-"} << "";
        // With goodForm's month "3", the rewrite to "03" clamps the day as typing does and turns 0
        // into "01", so the same day passes.
        QTest::newRow("day 0 lifted by the month rewrite") << QStringList{"day=0"} << QString()
                                                           << QStringList{"03", "2024", "01"} << "Card";
        // "02" unchanged: the day typed last stays 31 and is refused...
        QTest::newRow("31 February as typed") << QStringList{"month=02", "day=31"} << Erreurs::erreur02()
                                              << QStringList{"02", "2024", "-"} << "";
        // ...while "2" becomes "02", which clamps the day as typing does.
        QTest::newRow("month rewritten clamps the day") << QStringList{"month=2", "day=31"} << QString()
                                                        << QStringList{"02", "2024", "29"} << "Card";
        // Every date check has passed here, so all three date fields are written back; the nature
        // is still empty because the type check failed.
        QTest::newRow("no type") << QStringList{"typeRow=-1"} << Erreurs::erreur05() << good << "";
        // A type text of "cheque" makes the nature the cheque number instead of the type text.
        QTest::newRow("cheque takes its number") << QStringList{"typeText=cheque"} << QString() << good
                                                 << "0000042";
        // From here on the type check has passed, so the refused record already carries the nature
        // "Card".
        QTest::newRow("no description") << QStringList{"description="} << Erreurs::erreur06() << good << "Card";
        QTest::newRow("no category") << QStringList{"categoryRow=-1"} << Erreurs::erreur07() << good << "Card";
        // Debit " " beside goodForm's empty credit leaves both amounts blank, which has its own
        // error.
        QTest::newRow("blank amounts") << QStringList{"debit= "} << Erreurs::erreur08() << good << "Card";
        // Text that is not wholly a number is refused: "2x" for its trailing letter and "1.2.3"
        // for its second point.
        QTest::newRow("debit not a number") << QStringList{"debit=2x"} << Erreurs::erreur10() << good << "Card";
        QTest::newRow("credit not a number") << QStringList{"credit=1.2.3"} << Erreurs::erreur10() << good
                                             << "Card";
        // The first failing check wins.
        QTest::newRow("month before description") << QStringList{"month=0", "description="}
                                                  << Erreurs::erreur03() << QStringList{"-", "-", "-"} << "";
    }

    void checks()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, error);
        QFETCH(QStringList, dateFields);
        QFETCH(QString, nature);

        // Each change overrides one field of the good form, so each row isolates the check it
        // targets; unknown names are ignored.
        Fields f = goodForm();
        for (const QString &change : changes) {
            const QString name = change.section(u'=', 0, 0);
            // section from index 1 keeps everything after the first '=', so "month=" sets an empty
            // month and "debit= " a single blank.
            const QString value = change.section(u'=', 1);
            if (name == "day") f.day = value;
            else if (name == "month") f.month = value;
            else if (name == "year") f.year = value;
            else if (name == "typeRow") f.typeRow = value.toInt();
            else if (name == "typeText") f.typeText = value;
            else if (name == "description") f.description = value;
            else if (name == "categoryRow") f.categoryRow = value.toInt();
            else if (name == "debit") f.debit = value;
            else if (name == "credit") f.credit = value;
        }
        const operationform::Check c = operationform::check(f);
        QCOMPARE(c.error, error);
        QCOMPARE(c.accepted(), error.isEmpty());
        // A date field the check never reached is null and is shown as "-"; an empty but non-null
        // string would compare as "" and fail the row.
        auto shown = [](const QString &field) { return field.isNull() ? QStringLiteral("-") : field; };
        QCOMPARE(QStringList({shown(c.month), shown(c.year), shown(c.day)}), dateFields);
        QCOMPARE(c.record.nature, nature);
        // On acceptance the category text becomes the record's code, the mark becomes its
        // pointage, and the debit keeps its text as typed.
        if (c.accepted()) {
            QCOMPARE(c.record.description, QStringLiteral("Bakery"));
            QCOMPARE(c.record.code, QStringLiteral("Food"));
            QCOMPARE(c.record.debit, QStringLiteral("2.50"));
            QCOMPARE(c.record.credit, QString());
            QCOMPARE(c.record.pointage, QStringLiteral(" "));
        }
    }

    // A blank debit beside a real credit is accepted: the debit is emptied and flagged as cleared,
    // and the credit "10" comes back with two decimals as "10.00".
    void blankAmountIsEmptied()
    {
        Fields f = goodForm();
        f.debit = QStringLiteral(" ");
        f.credit = QStringLiteral("10");
        const operationform::Check c = operationform::check(f);
        QVERIFY(c.accepted());
        QVERIFY(c.debitCleared);
        QVERIFY(!c.creditCleared);
        QCOMPARE(c.record.debit, QString());
        QCOMPARE(c.record.credit, QStringLiteral("10.00"));
    }

    // sevenDigits pads the whole-number part with zeros to seven digits: "43" gives "0000043" and
    // an empty text gives "0000000"; a fraction or trailing text is dropped, a longer number is
    // kept, and a minus sign goes before the padding.
    void sevenDigitForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("form");
        QTest::newRow("short") << "43" << "0000043";
        QTest::newRow("empty") << "" << "0000000";
        QTest::newRow("fraction dropped") << "12.9" << "0000012";
        QTest::newRow("longer kept") << "123456789" << "123456789";
        QTest::newRow("negative") << "-5" << "-0000005";
        QTest::newRow("text after") << "77abc" << "0000077";
        // Twenty digits come back unchanged, so the digits are kept as text and never rounded
        // through a double.
        QTest::newRow("more digits than a double holds") << "12345678901234567890" << "12345678901234567890";
    }
    void sevenDigitForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, form);
        QCOMPARE(operationform::sevenDigits(text), form);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestOperationForm)
#include "tst_operationform.moc"
