// The statistics window when memory runs short: each allocation of a
// statistics command fails in turn (tests/allocationfailure.h), alone or
// with every one after it, in a child process that inherits the real window
// built offscreen on a small ledger. The program never ends, the lack of
// memory never leaves the window's handlers (the ledger's command passes it
// to the menu bar's dispatch, as every command may), the ledger's account
// stays as it was (or as the whole command leaves it), and the window shows
// the results it showed, or the new ones, or none, and says why.

#include "allocationfailure.h"

#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/errorwindow.h"
#include "foundations/routines.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"
#include "stats/core/statscompute.h"
#include "stats/mypopupmenu.h"
#include "stats/pielegend.h"
#include "stats/statslist.h"
#include "stats/statstest.h"
#include "stats/statswindowtest.h"
#include "stats/wstatresult.h"
#include "testsupport.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QPieSeries>
#include <QPieSlice>
#include <QtTest>

#include <optional>


namespace {

// Qt's widgets, painting and charts write through the null pointer of an
// allocation that failed (Qt 6.4): their own allocations are spared, and
// what is failed is the window's code and what it asks of Qt's containers
// and texts.
const QStringList kSparedLibraries{QStringLiteral("libQt6Widgets.so"), QStringLiteral("libQt6Gui.so"),
                                   QStringLiteral("libQt6Charts.so")};

// What the window shows of a computation: its lists, the rows of the result
// it keeps, its pies with their legends, its totals.
struct Shown {
    QList<QList<QStringList>> lists;
    QList<QList<QStringList>> computed;
    QStringList debit, credit;
    double totalDebit = 0.0, totalCredit = 0.0;
    bool operator==(const Shown &) const = default;

    static Shown empty()
    {
        Shown s;
        s.lists = s.computed = {{}, {}, {}};
        return s;
    }
};

QStringList pieOf(QChartView *view)
{
    QStringList out;
    for (QAbstractSeries *series : view->chart()->series())
        if (auto *pie = qobject_cast<QPieSeries *>(series))
            for (QPieSlice *slice : pie->slices())
                out << slice->label() + QLatin1Char('=') + QString::number(slice->value());
    for (QGraphicsItem *item : view->chart()->childItems())
        if (auto *legend = dynamic_cast<PieLegend *>(item))
            for (const PieLegend::Line &line : legend->layout().lines)
                out << QStringLiteral("legend ") + line.name;
    return out;
}

Shown shownBy(WStatResult *w)
{
    Shown s;
    for (StatsList *list : {w->ListResultatCategory(), w->ListResultatType(), w->ListResultatDescription()}) {
        s.lists << list->rows();
        // A list whose view missed a change of its rows is no list to show.
        if (list->verticalHeader()->count() != list->rowCount())
            s.lists.last() << QStringList{QStringLiteral("view of %1 rows").arg(list->verticalHeader()->count())};
    }
    s.computed = {stats::categoryRows(w->result()), stats::typeRows(w->result()),
                  stats::descriptionRows(w->result())};
    s.debit = pieOf(w->GraphiqueDebit());
    s.credit = pieOf(w->GraphiqueCredit());
    s.totalDebit = w->TotalDebit;
    s.totalCredit = w->TotalCredit;
    return s;
}

QString describe(const Shown &shown)
{
    return QStringLiteral("lists of %1, %2, %3 rows, a result of %4, %5, %6 rows, pies \"%7\" and \"%8\", totals %9 and %10")
        .arg(shown.lists[0].size())
        .arg(shown.lists[1].size())
        .arg(shown.lists[2].size())
        .arg(shown.computed[0].size())
        .arg(shown.computed[1].size())
        .arg(shown.computed[2].size())
        .arg(shown.debit.join(u','), shown.credit.join(u','))
        .arg(shown.totalDebit)
        .arg(shown.totalCredit);
}

// Every cell and identity of every row, the sort state and the modified flag.
QStringList accountOf(Fenetre1 *ledger)
{
    const Account &a = ledger->account();
    QStringList out{QStringLiteral("sort %1, modified %2").arg(a.TriListOperation).arg(a.isModified())};
    for (int row = 0; row < a.count(); ++row) {
        QStringList cells{QString::number(a.idAt(row))};
        for (int c = 0; c < Account::kColumns; ++c)
            cells << a.cell(row, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void setSavedPeriod(const QStringList &p)
{
    routines::StatJourDebut = p[0];
    routines::StatMoisDebut = p[1];
    routines::statAnneeDebut = p[2];
    routines::StatJourFin = p[3];
    routines::statMoisFin = p[4];
    routines::statAnneeFin = p[5];
}

// Selects a popup's row as the user's choice does, without its signal: the
// command is the handler that the signal calls.
void preselect(QComboBox *popup, const QString &text)
{
    const QSignalBlocker block(popup);
    popup->setCurrentIndex(popup->findText(text));
}

} // namespace

class TestStatsMemory : public QObject {
    Q_OBJECT
    std::optional<testsupport::WindowFixture> m_fx;
    QList<QPointer<Fenetre1>> m_ledgers;

    // The January ledger with the statistics of January open on it, the
    // error sheet made and hidden (as a running program has it) and the
    // ledger in front; its list sorted by description when `byDescription`.
    WStatResult *openJanuary(bool byDescription)
    {
        statstest::resetState();
        setSavedPeriod({"1", "1", "2024", "31", "1", "2024"});
        auto *ledger = new Fenetre1;
        statstest::fill(ledger->account(), statstest::januaryOps());
        ledger->setTitle(QStringLiteral("Account.qxv"));
        m_ledgers << ledger;
        ledgertest::settleAndShow(ledger);
        ledger->runMenuHandler(QStringLiteral("CalculStatistiques"));
        WStatResult *w = WStatResult::existing();
        if (!w)
            return nullptr;
        Erreurs::ErreurStr(QStringLiteral("ready"), w);
        ErreurWindow::existing()->hide();
        ledger->activateWindow();
        if (!QTest::qWaitForWindowActive(ledger))
            return nullptr;
        // Sorted once the ledger is in front: its activation puts the rows
        // back in date order.
        if (byDescription)
            ledger->account().headerPressed(3, true);
        ledger->account().bmodif = false;
        return w;
    }

    void closeAll()
    {
        statswindowtest::closeStatisticsWindows(m_ledgers);
    }

    // Sets the window up for `command` and returns the command itself: the
    // handler that a control's signal calls, the control as the user left
    // it, or the ledger's menu handler.
    std::function<void()> prepare(WStatResult *w, const QString &command)
    {
        if (command == QLatin1String("end month")) {   // February: the day list refits
            preselect(w->PopMoisFin(), QStringLiteral("2"));
            return [w] { w->PopMoisFin_SelectionChanged(); };
        }
        if (command == QLatin1String("start after the end")) {
            preselect(w->PopAnneeDeb(), QStringLiteral("2025"));
            return [w] { w->PopAnneeDeb_SelectionChanged(); };
        }
        if (command == QLatin1String("end day")) {
            preselect(w->PopJourFin(), QStringLiteral("10"));
            return [w] { w->PopJourFin_SelectionChanged(); };
        }
        // The ledger's Statistics command, on a saved period that the
        // window takes up again.
        setSavedPeriod({"15", "1", "2024", "29", "2", "2024"});
        Fenetre1 *ledger = m_ledgers.first();
        return [ledger] { ledger->runMenuHandler(QStringLiteral("CalculStatistiques")); };
    }

private slots:
    void initTestCase()
    {
        if (!allocfail::kAvailable)
            QSKIP("the address sanitizer keeps the allocator for its own");
    }

    void init()
    {
        testsupport::WindowFixture::Options options;
        options.today = QDate(2024, 3, 15);
        options.screen = QRect(0, 0, 1440, 875);
        m_fx.emplace(options);
        installStatisticsWindow();
    }

    void cleanup()
    {
        closeAll();
        m_fx.reset();
    }

    // A month of the end: a batch (the day list refits) and one computation.
    // A start after the end: refused with its own message. The ledger's
    // Statistics command: the ledger sorted by date, the window attached,
    // the saved period restored in a batch, one computation; a lack of
    // memory it does not look after itself goes to the menu bar's dispatch,
    // which refuses the command. A day of the end while the ledger is
    // sorted by description: the computation puts the rows back in date
    // order first (the sort itself, memory staying short, is
    // document/tst_sortmemory's).
    void commandWithoutMemory_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("byDescription");
        QTest::addColumn<allocfail::Mode>("mode");
        const auto row = [](const char *tag, const char *command, bool byDescription, allocfail::Mode mode) {
            QTest::addRow("%s, %s", tag, allocfail::modeName(mode))
                << QString::fromLatin1(command) << byDescription << mode;
        };
        for (allocfail::Mode mode : {allocfail::Mode::OnlyNth, allocfail::Mode::FromNthOn}) {
            row("a month of the end", "end month", false, mode);
            row("a start after the end", "start after the end", false, mode);
            row("the ledger's Statistics command", "Statistics command", false, mode);
        }
        row("a day of the end, the ledger sorted by description", "end day", true, allocfail::Mode::OnlyNth);
    }
    void commandWithoutMemory()
    {
        QFETCH(QString, command);
        QFETCH(bool, byDescription);
        QFETCH(allocfail::Mode, mode);

        // What the command does with all the memory it asks for.
        WStatResult *w = openJanuary(byDescription);
        QVERIFY(w);
        const Shown shownBefore = shownBy(w);
        const QStringList accountBefore = accountOf(m_ledgers.first());
        prepare(w, command)();
        const Shown shownAfter = shownBy(w);
        const QString messageAfter = testsupport::errorShown();
        const QStringList accountAfter = accountOf(m_ledgers.first());
        QVERIFY(shownAfter != shownBefore);
        QCOMPARE(accountAfter != accountBefore, byDescription || command == QLatin1String("Statistics command"));
        closeAll();

        // The same command, each allocation failing in turn.
        w = openJanuary(byDescription);
        QVERIFY(w);
        QCOMPARE(shownBy(w), shownBefore);
        QCOMPARE(accountOf(m_ledgers.first()), accountBefore);
        QVERIFY(testsupport::errorShown().isEmpty());
        Fenetre1 *ledger = m_ledgers.first();
        const std::function<void()> run = prepare(w, command);
        const bool toTheMenuBar = command == QLatin1String("Statistics command");
        const QString notEnoughMemory = Erreurs::notEnoughMemory();
        // Memory that stays short may leave no room for a message.
        const bool silenceAllowed = mode == allocfail::Mode::FromNthOn;
        const auto verify = [&](bool threw) {
            QStringList wrong;
            if (threw && !toTheMenuBar)
                wrong << QStringLiteral("the lack of memory left the window's handler");
            const QStringList account = accountOf(ledger);
            if (account != accountBefore && account != accountAfter)
                wrong << QStringLiteral("the account changed: ") + account.join(QLatin1String("; "));
            const Shown shown = shownBy(w);
            const QString message = testsupport::errorShown();
            if (shown == shownAfter && !threw) {
                // Done; a message of its own may have found no memory.
                if (message != messageAfter && (messageAfter.isEmpty() || (message != notEnoughMemory
                                                                           && !(silenceAllowed && message.isEmpty()))))
                    wrong << QStringLiteral("the new results, with the message \"%1\"").arg(message);
            } else if (shown == shownBefore || shown == Shown::empty()) {
                // Refused: told, by the window or (an exception) by the menu bar.
                if (message != notEnoughMemory && !((silenceAllowed || threw) && message.isEmpty()))
                    wrong << QStringLiteral("%1 results, with the message \"%2\"")
                                 .arg(shown == shownBefore ? QStringLiteral("the former") : QStringLiteral("no"),
                                      message);
            } else {
                wrong << QStringLiteral("results neither former, new nor none: ") + describe(shown);
            }
            return wrong.join(QLatin1String("; "));
        };
        const allocfail::Report r = allocfail::failEachAllocation(mode, run, verify, 5000, kSparedLibraries);
        QVERIFY(r.points > 0);
        QVERIFY2(r.faults.isEmpty(), qPrintable(QStringLiteral("%1 faults in %2 points:\n").arg(r.faults.size()).arg(r.points)
                                                + r.faults.mid(0, 20).join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestStatsMemory)
#include "tst_statsmemory.moc"
