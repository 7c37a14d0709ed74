// The form kit on bare controls: three date fields stepped as one date, and
// the selection of a preference list's entry in a popup.

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <optional>

#include "shell/formkit.h"
#include "testsupport.h"

// Tests the form kit on bare line edits and a combo box; each test gets a fresh WindowFixture,
// built by init and destroyed by cleanup, so no state carries from one test to the next.
class TestFormKit : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;

private slots:
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void datesStepAsOneDate_data()
    {
        QTest::addColumn<QString>("start");   // d/m/y
        QTest::addColumn<QString>("steps");   // D d M m Y y (up, down)
        QTest::addColumn<QString>("end");
        QTest::newRow("day within the month") << "5/3/2024" << "D" << "6/3/2024";
        // 2024 is a leap year, so stepping up from 29 February rolls into March rather than
        // reaching a 30th.
        QTest::newRow("day past the month's end") << "29/2/2024" << "D" << "1/3/2024";
        QTest::newRow("day before the first") << "1/3/2024" << "d" << "29/2/2024";
        QTest::newRow("day past the year's end") << "31/12/2023" << "D" << "1/1/2024";
        // February 2023 has 28 days, so stepping the month up from 31 January clamps the day to
        // 28.
        QTest::newRow("month clamps the day") << "31/1/2023" << "M" << "28/2/2023";
        QTest::newRow("month before January") << "15/1/2024" << "m" << "15/12/2023";
        // 2025 has no 29 February, so the year step clamps the day to 28.
        QTest::newRow("leap year left") << "29/2/2024" << "Y" << "28/2/2025";
    }
    void datesStepAsOneDate()
    {
        QFETCH(QString, start);
        QFETCH(QString, steps);
        QFETCH(QString, end);
        QLineEdit day, month, year;
        int changes = 0;
        // The callback counts changes; writing the start date must fire it at least once.
        formkit::DateFields dates(&day, &month, &year, [&changes] { ++changes; });
        const QStringList s = start.split(u'/');
        dates.write(s[0], s[1], s[2]);
        QVERIFY(changes > 0);
        // Each letter runs one step in order; a letter the switch does not list runs nothing.
        for (QChar c : steps) {
            switch (c.unicode()) {
            case 'D': dates.dayUp(); break;
            case 'd': dates.dayDown(); break;
            case 'M': dates.monthUp(); break;
            case 'm': dates.monthDown(); break;
            case 'Y': dates.yearUp(); break;
            case 'y': dates.yearDown(); break;
            }
        }
        // The expected values carry no leading zeros, so each field must read, for example, "6"
        // rather than "06".
        QCOMPARE(day.text() + u'/' + month.text() + u'/' + year.text(), end);
    }

    // A date written whole is clamped to its own month only.
    void writeClampsToItsOwnMonth()
    {
        QLineEdit day, month, year;
        formkit::DateFields dates(&day, &month, &year);
        dates.write(QStringLiteral("31"), QStringLiteral("1"), QStringLiteral("2024"));
        // The day 29 is checked against February 2024, which has 29 days, so it stays 29 and is
        // not held to the 31 of the January written before.
        dates.write(QStringLiteral("29"), QStringLiteral("2"), QStringLiteral("2024"));
        QCOMPARE(day.text(), QStringLiteral("29"));
        QCOMPARE(dates.daysInMonth(), 29);
        // April has 30 days, so a written 31 becomes 30.
        dates.write(QStringLiteral("31"), QStringLiteral("4"), QStringLiteral("2024"));
        QCOMPARE(day.text(), QStringLiteral("30"));
    }

    // The popup's rows came from the list when the form opened; the list
    // may have changed since.
    void selectionInAPopup()
    {
        QComboBox popup;
        popup.addItems({"Card", "Cheque", "Transfer"});
        const QStringList list{"Card", "Cheque", "Transfer"};
        // The match ignores case, so "cheque" selects row 1, "Cheque".
        formkit::selectFromList(&popup, list, 3, QStringLiteral("cheque"));
        QCOMPARE(popup.currentIndex(), 1);
        formkit::selectFromList(&popup, list, 3, QStringLiteral("Cash"));
        QCOMPARE(popup.currentIndex(), -1);
        const QStringList changed{"Cash", "Card", "Cheque", "Transfer"};
        // Transfer is entry 3 of the changed list but row 2 of the popup; setting index 3 on a
        // three-row combo box would leave nothing selected, so the row must be found by its text.
        formkit::selectFromList(&popup, changed, 4, QStringLiteral("Transfer"));
        QCOMPARE(popup.currentText(), QStringLiteral("Transfer"));
        // Only the first two entries, Cash and Card, are searched, so Transfer is not found.
        formkit::selectFromList(&popup, changed, 2, QStringLiteral("Transfer"));   // beyond the count
        QCOMPARE(popup.currentIndex(), -1);
        // A count of 99, past the list's size, still finds "CASH" at entry 0.
        QCOMPARE(formkit::findInList(changed, 99, QStringLiteral("CASH")), 0);
    }
};

QTEST_MAIN(TestFormKit)
#include "tst_formkit.moc"
