// Speed of the ledger transfer: export and import of 100,000 operations,
// clipboard copy and paste of 10,000 rows through the ledger window, and the
// printed ledger to PDF. Each figure is printed beside its target; the imports
// into an empty ledger and the paste are medians of five runs.

#include "document/account.h"
#include "foundations/memoryuse.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "shell/dialogs.h"
#include "transfer/ledgerprint.h"
#include "transfer/tableprint.h"
#include "transfer/texttransfer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPdfWriter>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// A deterministic generator: the same start state gives the same records on every run, so figures
// compare across runs.
class Lcg {
public:
    // One linear congruential step; the unsigned arithmetic wraps modulo 2^32.
    quint32 next() { return m_state = m_state * 1664525u + 1013904223u; }
    // Drops the low eight bits, the least varied ones of such a generator, before reducing to
    // 0..n-1. n must be positive.
    int below(int n) { return int((next() >> 8) % quint32(n)); }

private:
    quint32 m_state = 20240315u;
};

// Builds n operations. A nonzero seed first advances the generator that many steps, so the set
// differs from the seed-0 one. Days run 1 to 28, valid in any month, and years 2005 to 2024. About
// a third of the rows are marked "x", since below(3) gives 0 one time in three, and about three
// quarters are debits.
std::vector<oLigne> records(int n, quint32 seed = 0)
{
    Lcg rnd;
    for (quint32 i = 0; i < seed; ++i)
        rnd.next();
    std::vector<oLigne> v;
    v.reserve(size_t(n));
    const QStringList words{"Supermarket", "Rent", "Salary", "Gasoline", "Restaurant", "Telephone"};
    for (int i = 0; i < n; ++i) {
        oLigne o;
        o.jour = QString::number(1 + rnd.below(28));
        o.mois = QString::number(1 + rnd.below(12));
        o.annee = QString::number(2005 + rnd.below(20));
        o.pointage = rnd.below(3) ? QStringLiteral(" ") : QStringLiteral("x");
        o.nature = QStringLiteral("Card");
        // The appended index makes every description distinct.
        o.description = words[rnd.below(int(words.size()))] + QStringLiteral(" %1").arg(i);
        o.code = QStringLiteral("Ordinary spent");
        // Amounts run from 0.01 to 5000.00, in whole cents.
        const double amount = (1 + rnd.below(500000)) / 100.0;
        if (rnd.below(4))
            o.debit = routines::Dble2Util(amount);
        else
            o.credit = routines::Dble2Util(amount);
        v.push_back(o);
    }
    return v;
}

// Sets the sort state and the initial balance before inserting the rows, then computes the running
// balances and the bank balance. Every ledger in this benchmark is prepared this way.
void fill(Account &a, int n, quint32 seed = 0)
{
    a.TriListOperation = 1;
    a.FieldSoldeInit = QStringLiteral("1000.00");
    std::vector<oLigne> v = records(n, seed);
    a.insertOperations(v);
    a.CalcSolde();
    a.CalcSoldeBanque();
}

constexpr int kRuns = 5;

// Processor time of the process so far (every thread), in ms: on a loaded
// machine it tells the work apart from the waiting.
double cpuMs()
{
    timespec ts {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    // Seconds and nanoseconds are both turned into milliseconds and added.
    return double(ts.tv_sec) * 1.0e3 + double(ts.tv_nsec) / 1.0e6;
}

// An odd count gives the middle element and an even count the mean of the two middle ones; five
// runs give v[2]. The vector must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(const char *what, double value, double target)
{
    // Pads the label to 58 columns and marks OVER when the value exceeds the target.
    std::printf("%-58s %9.1f ms  target <= %.0f ms  %s\n", what, value, target, value <= target ? "ok" : "OVER");
}

// The timing includes building the writer. The inner block ends the surface's life before the
// clock is read, so its teardown is counted too; the page count is read while the surface still
// exists.
double printMs(const Account &a, const QString &path, qint64 *pages)
{
    QElapsedTimer t;
    t.start();
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    transfer::LedgerPrintInfo info;
    info.title = QStringLiteral("Bench.qxv");
    info.bankBalance = a.FieldSoldeBanque;
    info.initBalance = a.FieldSoldeInit;
    info.columnWidths = a.columnWidths;
    info.today = QDate(2024, 3, 15);
    {
        tableprint::PainterSurface s(writer);
        // Prints rows 1 through count, numbered from one.
        transfer::printLedger(s, a, info, 1, a.count());
        *pages = s.sheets();
    }
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does (QF_BENCH_FREE_MEMORY: the allocator's own ways,
    // for comparison).
    if (!qEnvironmentVariableIsSet("QF_BENCH_FREE_MEMORY"))
        memoryuse::keepFreedMemory();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    seams::setToday(QDate(2024, 3, 15));
    routines::InitSettings();
    // Set after InitSettings, so these colours are the ones in force during the run.
    routines::gColorDebit = QColor(255, 230, 230);
    routines::gColorCredit = QColor(230, 255, 230);
    routines::gColorPaires = QColor(245, 245, 245);
    routines::gColorPointees = QColor(230, 230, 255);
    // Holds the window export and the PDFs; it is removed when dir goes out of scope at the end of
    // main.
    QTemporaryDir dir;

    // ---- export and import --------------------------------------------------
    // Imports into an empty ledger: medians of five (the machine may be
    // shared), the runs of the two forms taken in turn after one untimed
    // import of each, so that both meet the allocator in the same state (the
    // first imports of a process take their memory fresh from the system);
    // the other figures are single runs.
    Account source;
    // The same 100,000-row source feeds the exports and, at the end, the 100,000-row print.
    fill(source, 100000);
    QElapsedTimer t;
    const transfer::TextForm forms[] = {transfer::TextForm::Tab, transfer::TextForm::Csv};
    QByteArray bytes[2];
    double exports[2] = {};
    for (int k = 0; k < 2; ++k) {
        t.start();
        // Exports all rows, 1 through count; each form is timed only once.
        bytes[k] = transfer::exportFileBytes(source, forms[k], 1, source.count());
        exports[k] = double(t.nsecsElapsed()) / 1e6;
    }
    // The untimed first imports described above; each result is dropped with its empty account.
    for (int k = 0; k < 2; ++k) {
        Account empty;
        empty.TriListOperation = 1;
        transfer::importBytes(empty, bytes[k], forms[k]);
    }
    std::vector<double> imports[2], importsCpu[2];
    int added[2] = {};
    // The outer loop runs over the runs and the inner over the forms, so tab and csv runs
    // alternate.
    for (int i = 0; i < kRuns; ++i) {
        for (int k = 0; k < 2; ++k) {
            Account empty;
            empty.TriListOperation = 1;
            // Processor time is read before the clock starts and after it stops, so both spans
            // cover the whole import.
            const double cpu0 = cpuMs();
            t.start();
            const transfer::ImportResult r1 = transfer::importBytes(empty, bytes[k], forms[k]);
            imports[k].push_back(double(t.nsecsElapsed()) / 1e6);
            importsCpu[k].push_back(cpuMs() - cpu0);
            // Only the last run's count is kept. Each run imports into a fresh empty ledger, so
            // every count should be 100,000.
            added[k] = r1.added;
        }
    }
    for (int k = 0; k < 2; ++k) {
        const bool tab = forms[k] == transfer::TextForm::Tab;
        report(tab ? "export 100,000 operations (.txt)" : "export 100,000 operations (.csv)", exports[k], 200);
        report(tab ? "import 100,000 into an empty ledger (.txt)" : "import 100,000 into an empty ledger (.csv)",
               median(imports[k]), tab ? 1000 : 400);
        std::printf("  of which processor time %.1f ms\n", median(importsCpu[k]));

        Account full;
        // Seed 7 makes the existing rows differ from the imported ones. The check below expects
        // all 100,000 to be added, giving 200,000 rows.
        fill(full, 100000, 7);
        t.start();
        const transfer::ImportResult r2 = transfer::importBytes(full, bytes[k], forms[k]);
        report(tab ? "import into a ledger of 100,000 (.txt)" : "import into a ledger of 100,000 (.csv)",
               double(t.nsecsElapsed()) / 1e6, 1500);
        if (added[k] != 100000 || r2.added != 100000 || full.count() != 200000)
            std::printf("  unexpected counts: %d %d %d\n", added[k], r2.added, full.count());
    }

    // ---- export from the ledger window (the list shows the marks it changes) --
    {
        auto *w = new Fenetre1;
        fill(w->account(), 100000);
        w->show();
        const QString path = dir.filePath(QStringLiteral("window.txt"));
        t.start();
        w->ExporterTXT(path, 1, w->account().count());
        report("export 100,000 operations from the ledger window (.txt)", double(t.nsecsElapsed()) / 1e6, 200);
        w->account().bmodif = false;
        delete w;
    }

    // ---- clipboard through the ledger window ----------------------------------
    {
        auto *from = new Fenetre1;
        fill(from->account(), 10000);
        from->show();
        QTableView *list = from->ListOperation();
        // Selecting every row makes the copy cover all 10,000.
        list->selectAll();
        t.start();
        from->_EditCopyM_Action();
        report("copy 10,000 rows", double(t.nsecsElapsed()) / 1e6, 300);

        std::vector<double> pastes, pastesCpu;
        for (int i = 0; i < kRuns; ++i) {
            auto *to = new Fenetre1;
            // Seed 3 gives the target rows of its own. Each run builds a new window, so every
            // paste meets 10,000 rows and should leave 20,000.
            fill(to->account(), 10000, 3);
            to->show();
            const double cpu0 = cpuMs();
            t.start();
            to->_EditPaste_Action();
            pastes.push_back(double(t.nsecsElapsed()) / 1e6);
            pastesCpu.push_back(cpuMs() - cpu0);
            if (to->account().count() != 20000)
                std::printf("  unexpected count after paste: %d\n", to->account().count());
            to->account().bmodif = false;
            delete to;
        }
        report("paste 10,000 rows into a ledger of 10,000 (median)", median(pastes), 60);
        std::printf("  of which processor time %.1f ms\n", median(pastesCpu));

        // The paste's share that keeps the balances within the range.
        std::vector<oLigne> records;
        // Rebuilds the copied rows as records holding only the date, the mark, the debit and the
        // credit. The date splits as dd/MM/yyyy: "05/11/2012" gives 05, 11 and 2012.
        for (int r = 0; r < from->account().count(); ++r) {
            const QString date = from->account().cell(r, 1);
            oLigne o;
            o.jour = date.left(2);
            o.mois = date.mid(3, 2);
            o.annee = date.mid(6);
            o.pointage = from->account().cell(r, 0);
            o.debit = from->account().cell(r, 5);
            o.credit = from->account().cell(r, 6);
            records.push_back(o);
        }
        // A target with the same seed-3 rows as the paste targets, left unshown; the check is
        // timed on it five times.
        auto *to = new Fenetre1;
        fill(to->account(), 10000, 3);
        std::vector<double> checks;
        for (int i = 0; i < kRuns; ++i) {
            t.start();
            // True means the change would take a balance out of the range; these rows are not
            // expected to.
            const bool refused = to->account().changeLeavesRange(records);
            checks.push_back(double(t.nsecsElapsed()) / 1e6);
            if (refused)
                std::printf("  unexpected refusal of the paste\n");
        }
        std::printf("  of which the range check of the balances %.1f ms (median)\n", median(checks));
        to->account().bmodif = false;
        delete to;
        from->account().bmodif = false;
        delete from;
    }

    // Leaves before the printing section when the variable is set.
    if (qEnvironmentVariableIsSet("QF_BENCH_NO_PRINT"))   // import and paste alone, for profiling
        return 0;

    // ---- printing ------------------------------------------------------------
    {
        Account small;
        fill(small, 10000);
        qint64 pages10 = 0, pages100 = 0;
        // The 10,000-row print runs first, since its time sets the target for the 100,000-row
        // print.
        const double ms10 = printMs(small, dir.filePath(QStringLiteral("10k.pdf")), &pages10);
        report("print 10,000 operations to PDF", ms10, 3000);
        const double ms100 = printMs(source, dir.filePath(QStringLiteral("100k.pdf")), &pages100);
        // The target scales with the measured figure: 12 times it for ten times the rows.
        report("print 100,000 operations to PDF (12x the 10,000 figure)", ms100, 12 * ms10);
        // %lld matches qint64.
        std::printf("  pages: %lld and %lld\n", pages10, pages100);
    }
    return 0;
}
