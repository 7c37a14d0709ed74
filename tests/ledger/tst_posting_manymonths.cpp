// Catching up many months of automatic operations in a real ledger window:
// what the window shows afterwards (rows, ranks, balances, the selected
// operation, the sounds) is what writing the months one after the other
// through the window's own month methods showed, the balances computed
// once at the end.

#include "document/account.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// Builds the fields of monthly operation i: the second field is the day, 1 + (i*3) % 31 padded to
// two digits (i = 4 gives "13"), and the field at index 5 holds i + 1 with ".50" (i = 4 gives
// "5.50").
QStringList monthly(int i)
{
    return {QString(), QStringLiteral("%1").arg(1 + (i * 3) % 31, 2, 10, QLatin1Char('0')), QStringLiteral("Transfer"),
            QStringLiteral("Monthly %1").arg(i), QStringLiteral("Home"), QStringLiteral("%1.50").arg(i + 1), QString(),
            QString()};
}

// Builds annual operation i: odd i get "♪" in the first field, the day 1 + (i*7) % 31 is followed
// by dashes, index 6 holds i + 10 with ".00", and the last field joins 1 + i % 12 and 1 + (i*5) %
// 12, both padded (i = 2 gives "0311").
QStringList annual(int i)
{
    return {i % 2 ? QStringLiteral("♪") : QString(),
            QStringLiteral("%1 ------------").arg(1 + (i * 7) % 31, 2, 10, QLatin1Char('0')), QStringLiteral("Card"),
            QStringLiteral("Annual %1").arg(i), QStringLiteral("Tax"), QString(), QStringLiteral("%1.00").arg(i + 10),
            QString(), QStringLiteral("%1%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + (i * 5) % 12, 2, 10, QLatin1Char('0'))};
}

// Two calls with the same sort state give identical ledgers, so that the two ways of catching up
// can be compared row for row.
Fenetre1 *makeLedger(qint64 sortState)
{
    auto *w = new Fenetre1;
    Account &a = w->account();
    a.TriListOperation = sortState;
    a.FieldSoldeInit = QStringLiteral("1000.00");
    QStringList dates = {"15/11/2021", "05/01/2022", "05/01/2022", "20/02/2023", "31/12/2023"};
    // With a negative sort state the existing rows go in newest first, matching that order.
    if (sortState < 0)
        std::reverse(dates.begin(), dates.end());
    for (int i = 0; i < dates.size(); ++i)
        a.appendOperationRow({i % 2 ? QStringLiteral("x") : QStringLiteral(" "), dates.at(i), QStringLiteral("Card"),
                              QStringLiteral("Existing %1").arg(i), QStringLiteral("Misc"), QStringLiteral("3.00"),
                              QString(), QString(), QStringLiteral("1")});
    for (int i = 0; i < 6; ++i)
        a.FieldOpAutoMois << monthly(i);
    for (int i = 0; i < 5; ++i)
        a.FieldOpAutoAnnee << annual(i);
    // Starting at 202111 leaves December 2021 as the first month both ledgers write.
    a.gDateAuto = 202111;
    return ledgertest::settleAndShow(w);
}

QList<QStringList> rowsOf(Fenetre1 *w)
{
    QList<QStringList> rows;
    for (int r = 0; r < w->account().count(); ++r)
        rows << w->account().rowCells(r);
    return rows;
}

} // namespace

class TestPostingManyMonths : public QObject {
    Q_OBJECT
private:
    // Collects the sounds played, cleared before each way of catching up so each list holds only
    // its own.
    seams::RecordingSoundSink m_sink;
    QList<QPointer<Fenetre1>> m_windows;

private slots:
    void init()
    {
        seams::resetAll();
        seams::setSoundSink(&m_sink);
        // A fixed today keeps the months caught up the same on every run.
        seams::setToday(QDate(2024, 2, 10));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        routines::InitSettings();
        routines::gSonorisation = QStringList{"---", "---", "---", "---", "---", "---", "---"};
    }

    void cleanup()
    {
        ledgertest::deleteLedgers(m_windows);
        seams::setSoundSink(nullptr);
        seams::resetAll();
    }

    void sameAsMonthByMonth_data()
    {
        QTest::addColumn<qint64>("sortState");
        // Both sort directions, since new rows must land in the right place in either.
        QTest::newRow("oldest first") << qint64(1);
        QTest::newRow("newest first") << qint64(-1);
    }

    void sameAsMonthByMonth()
    {
        QFETCH(qint64, sortState);
        Fenetre1 *plain = makeLedger(sortState);
        Fenetre1 *caught = makeLedger(sortState);
        m_windows << plain << caught;

        // Month after month through the window's own methods.
        m_sink.clear();
        // Walks 27 months: at 202113 the month wraps to 202201, and so on up to 202402.
        for (int m = 202112; m <= 202402; ++m) {
            if (m % 100 == 13)
                m = (m / 100 + 1) * 100 + 1;
            const QString mois = QStringLiteral("%1").arg(m % 100, 2, 10, QLatin1Char('0'));
            const QString annee = QString::number(m / 100);
            plain->gDateAuto = m;
            // Annual operations before monthly ones within each month, the order whose rows the
            // caught-up ledger must match.
            plain->EcritOpAutoAnnee(mois, annee);
            plain->EcritOpAutoMois(mois, annee);
        }
        plain->gDateAuto = 202402;
        plain->CalcSolde();   // as the callers of the catching up do
        const QStringList plainSounds = m_sink.sounds;

        m_sink.clear();
        caught->AjouteOpAuto();
        // The running balance is already complete: the callers' own
        // computation changes nothing.
        const QList<QStringList> afterCatchingUp = rowsOf(caught);
        caught->CalcSolde();
        QCOMPARE(rowsOf(caught), afterCatchingUp);

        // Many rows beyond the five existing ones, so the comparison covers a real catch-up and
        // not an empty one.
        QVERIFY(caught->account().count() > 64 + 5);
        QCOMPARE(rowsOf(caught), rowsOf(plain));
        QCOMPARE(caught->gDateAuto, plain->gDateAuto);
        QCOMPARE(m_sink.sounds, plainSounds);
        QCOMPARE(caught->firstSelectedRow(), plain->firstSelectedRow());
        // Exactly one row stays selected after catching up.
        QCOMPARE(caught->selectedRowCount(), 1);
        QCOMPARE(caught->FieldSoldeBanque()->text(), plain->FieldSoldeBanque()->text());
        QCOMPARE(caught->account().bmodif, plain->account().bmodif);
    }
};

QTEST_MAIN(TestPostingManyMonths)
#include "tst_posting_manymonths.moc"
