// The form kit on bare controls: three date fields stepped as one date, and
// the selection of a preference list's entry in a popup.

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <optional>

#include "foundations/erreurs.h"
#include "foundations/routines.h"
#include "shell/formkit.h"
#include "testsupport.h"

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
        QTest::newRow("day past the month's end") << "29/2/2024" << "D" << "1/3/2024";
        QTest::newRow("day before the first") << "1/3/2024" << "d" << "29/2/2024";
        QTest::newRow("day past the year's end") << "31/12/2023" << "D" << "1/1/2024";
        QTest::newRow("month clamps the day") << "31/1/2023" << "M" << "28/2/2023";
        QTest::newRow("month before January") << "15/1/2024" << "m" << "15/12/2023";
        QTest::newRow("leap year left") << "29/2/2024" << "Y" << "28/2/2025";
    }
    void datesStepAsOneDate()
    {
        QFETCH(QString, start);
        QFETCH(QString, steps);
        QFETCH(QString, end);
        QLineEdit day, month, year;
        int changes = 0;
        formkit::DateFields dates(&day, &month, &year, [&changes] { ++changes; });
        const QStringList s = start.split(u'/');
        dates.write(s[0], s[1], s[2]);
        QVERIFY(changes > 0);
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
        QCOMPARE(day.text() + u'/' + month.text() + u'/' + year.text(), end);
    }

    // A date written whole is clamped to its own month only.
    void writeClampsToItsOwnMonth()
    {
        QLineEdit day, month, year;
        formkit::DateFields dates(&day, &month, &year);
        dates.write(QStringLiteral("31"), QStringLiteral("1"), QStringLiteral("2024"));
        dates.write(QStringLiteral("29"), QStringLiteral("2"), QStringLiteral("2024"));
        QCOMPARE(day.text(), QStringLiteral("29"));
        QCOMPARE(dates.daysInMonth(), 29);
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
        formkit::selectFromList(&popup, list, 3, QStringLiteral("cheque"));
        QCOMPARE(popup.currentIndex(), 1);
        formkit::selectFromList(&popup, list, 3, QStringLiteral("Cash"));
        QCOMPARE(popup.currentIndex(), -1);
        const QStringList changed{"Cash", "Card", "Cheque", "Transfer"};
        formkit::selectFromList(&popup, changed, 4, QStringLiteral("Transfer"));
        QCOMPARE(popup.currentText(), QStringLiteral("Transfer"));
        formkit::selectFromList(&popup, changed, 2, QStringLiteral("Transfer"));   // beyond the count
        QCOMPARE(popup.currentIndex(), -1);
        QCOMPARE(formkit::findInList(changed, 99, QStringLiteral("CASH")), 0);
    }

    // A day field standing alone wraps within 1..31 and never looks at a month.
    void aLoneDayWraps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qint64>("day");
        QTest::newRow("up") << "30" << +1 << qint64(31);
        QTest::newRow("up past 31") << "31" << +1 << qint64(1);
        QTest::newRow("down") << "2" << -1 << qint64(1);
        QTest::newRow("down past 1") << "1" << -1 << qint64(31);
        QTest::newRow("empty up") << "" << +1 << qint64(1);
        QTest::newRow("empty down") << "" << -1 << qint64(31);
        QTest::newRow("leading number") << "7x" << +1 << qint64(8);
        QTest::newRow("beyond 31 down") << "45" << -1 << qint64(44);
    }
    void aLoneDayWraps()
    {
        QFETCH(QString, text);
        QFETCH(int, direction);
        QFETCH(qint64, day);
        QCOMPARE(formkit::steppedDay(text, direction), day);
    }

    // OK's amount checks in the forms of automatic operations.
    void amountChecks_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("error");
        QTest::newRow("both empty") << "" << "" << Erreurs::erreur08();
        QTest::newRow("debit not a number") << "12x" << "" << Erreurs::erreur10();
        QTest::newRow("credit not a number") << "" << "abc" << Erreurs::erreur10();
        QTest::newRow("debit only") << "12.50" << "" << QString();
        QTest::newRow("credit only") << "" << "3" << QString();
    }
    void amountChecks()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, error);
        const formkit::AmountCheck check = formkit::checkAmounts(debit, credit);
        QCOMPARE(check.error, error);
        if (error.isEmpty()) {
            QCOMPARE(check.debit, routines::Util2Util(debit));
            QCOMPARE(check.credit, routines::Util2Util(credit));
            QVERIFY(!(check.debit + check.credit).isEmpty());
        }
    }

    // A template popup's row follows its description once the templates
    // have changed; the amounts show in the display form, zero as empty.
    void templateRows()
    {
        const QStringList saved = routines::ListeLibelles;
        const qint64 savedCount = routines::NbLibelles;
        routines::ListeLibelles = {"Rent\tHome\tCard\t500\t0", "Salary\tWork\tTransfer\t0\t2000"};
        routines::NbLibelles = 2;
        QComboBox categories, templates, types;
        formkit::fillPreferencePopups(&categories, &templates, &types);
        QCOMPARE(templates.count(), 2);
        QCOMPARE(templates.itemText(1), QStringLiteral("Salary"));
        QCOMPARE(templates.currentIndex(), -1);
        QCOMPARE(formkit::templateOfRow(&templates, 1), 1);
        routines::ListeLibelles = {"Gas\tHome\tCard\t40\t0", "Rent\tHome\tCard\t500\t0",
                                   "Salary\tWork\tTransfer\t0\t2000"};
        routines::NbLibelles = 3;
        QCOMPARE(formkit::templateOfRow(&templates, 1), 2);
        routines::NbLibelles = 2;
        QCOMPARE(formkit::templateOfRow(&templates, 1), -1);
        QCOMPARE(formkit::templateAmount(QStringLiteral("0")), QString());
        const formkit::TemplateFields t = formkit::templateFields(2);
        QCOMPARE(t.description, QStringLiteral("Salary"));
        QCOMPARE(t.category, QStringLiteral("Work"));
        QCOMPARE(t.type, QStringLiteral("Transfer"));
        QCOMPARE(t.debit, QString());
        QCOMPARE(t.credit, formkit::templateAmount(QStringLiteral("2000")));
        routines::ListeLibelles[0] = QStringLiteral("Short");   // fields missing at the end
        QCOMPARE(formkit::templateFields(0).category, QString());
        QVERIFY(!formkit::templateAmount(QStringLiteral("500")).isEmpty());
        QCOMPARE(formkit::singleLine(QStringLiteral("a\tb\rc\nd")), QStringLiteral("a b c d"));
        routines::ListeLibelles = saved;
        routines::NbLibelles = savedCount;
    }
};

QTEST_MAIN(TestFormKit)
#include "tst_formkit.moc"
