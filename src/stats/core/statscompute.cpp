/*
 * Computes the statistics tables of a ledger period and formats them for display.
 * computeStatistics turns the period texts into a row span, builds one line per configured
 * category, type and description, plus "other" and total lines where they apply. It then adds the
 * budgets and accumulates each ledger row onto its lines using NameIndex lookups. rowsOf and the
 * per-table functions turn the cent totals into text rows. pieSlices then picks the positive
 * category amounts and assigns each a hue. PeriodTexts and StatsSettings read from, and
 * PeriodTexts writes back to, the globals in routines.
 */
#include "stats/core/statscompute.h"

#include "document/account.h"
#include "document/amountcodec.h"
#include "foundations/mdialogs.h"
#include "foundations/routines.h"
#include "transfer/tableprint.h"

#include <QDate>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace stats {

// ---- period -------------------------------------------------------------------------

PeriodTexts PeriodTexts::fromSettings()
{
    // The six period texts come from the routines globals, start first and end second.
    return {routines::StatJourDebut, routines::StatMoisDebut, routines::statAnneeDebut,
            routines::StatJourFin,   routines::statMoisFin,   routines::statAnneeFin};
}

void PeriodTexts::toSettings() const
{
    routines::StatJourDebut = startDay;
    routines::StatMoisDebut = startMonth;
    routines::statAnneeDebut = startYear;
    routines::StatJourFin = endDay;
    routines::statMoisFin = endMonth;
    routines::statAnneeFin = endYear;
}

namespace {

int wholeNumber(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Any text that is not a whole number becomes 0, which QDate rejects as a day or month.
    return ok ? v : 0;
}

QDate dateOf(const QString &day, const QString &month, const QString &year)
{
    return QDate(wholeNumber(year), wholeNumber(month), wholeNumber(day));
}

} // namespace

qint64 periodDays(const PeriodTexts &period)
{
    const QDate start = dateOf(period.startDay, period.startMonth, period.startYear);
    const QDate end = dateOf(period.endDay, period.endMonth, period.endYear);
    // An invalid start or end date makes the period 0 days long.
    if (!start.isValid() || !end.isValid())
        return 0;
    // daysTo leaves out the end day: the first to the last day of a 365-day year gives 364.
    return start.daysTo(end);
}

// ---- names --------------------------------------------------------------------------

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isNumberText(const QString &text)
{
    // After trimming, only ASCII digits count. An empty text, a sign or an inner space makes it
    // not a number.
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty())
        return false;
    return std::all_of(t.cbegin(), t.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

StatsSettings StatsSettings::fromRoutines()
{
    auto entries = [](const QStringList &list, qint64 count) {
        QStringList out;
        // Takes the first count entries. The count is clamped to the list's size, and a negative
        // count takes none.
        const qint64 n = std::clamp<qint64>(count, 0, list.size());
        out.reserve(n);
        for (qint64 i = 0; i < n; ++i)
            out << list.at(i);
        return out;
    };
    StatsSettings s;
    s.categories = entries(routines::ListeCategories, routines::NbCategories);
    s.types = entries(routines::ListeNature, routines::nbNature);
    for (const QString &t : entries(routines::ListeLibelles, routines::NbLibelles))
        s.descriptions << t.section(QLatin1Char('\t'), 0, 0);
    s.chequeName = routines::nature00();
    return s;
}

BudgetLine parseBudgetLine(const QString &line)
{
    // A budget line is tab-separated: category, monthly amount, yearly amount.
    const QStringList f = line.split(QLatin1Char('\t'));
    BudgetLine b;
    b.category = f.value(0);
    b.monthly = routines::Util2Dble(f.value(1));
    b.yearly = routines::Util2Dble(f.value(2));
    return b;
}

namespace {

// The rows of a name list that equal a text, found once per distinct text.
// The tables are standard hash maps: an insertion into a QHash of Qt 6.4
// that finds no memory ends the program (the insertion is noexcept), where
// these throw std::bad_alloc and keep what they held.
class NameIndex {
public:
    // Maps each case-folded name to all of its positions, so a name listed twice gives two rows.
    explicit NameIndex(const QStringList &names)
    {
        for (int k = 0; k < names.size(); ++k)
            m_folded[names.at(k).toCaseFolded()].append(k);
    }
    // The rows equal to `text`; the reference holds until the next call.
    const QList<int> &rowsOf(const QString &text)
    {
        // Most texts recur: a small table keyed on the text's length and
        // ends answers them without hashing the whole text.
        const qsizetype n = text.size();
        // Worked example: a 4-character text starting with 'R' (82) and ending with 't' (116)
        // gives 124 + 574 + 116 = 814, and 814 mod 256 = 46. An empty text always uses slot 0.
        const uint slot = n == 0 ? 0
                                 : (uint(n) * 31u + text.front().unicode() * 7u + text.back().unicode())
                                       % kSlots;
        Recent &recent = m_recent[slot];
        // A hit needs the exact text. Two texts sharing a slot simply replace each other.
        if (recent.known && recent.text == text)
            return recent.rows;
        // m_seen is keyed on the exact text and remembers the case-folded match, or an empty list
        // when nothing matches.
        auto it = m_seen.find(text);
        if (it == m_seen.end()) {
            const auto folded = m_folded.find(text.toCaseFolded());
            it = m_seen.emplace(text, folded == m_folded.end() ? QList<int>() : folded->second).first;
        }
        recent.text = text;
        // The returned reference points into the slot's entry, which a later call landing in the
        // same slot overwrites.
        recent.rows = it->second;
        recent.known = true;
        return recent.rows;
    }

private:
    static constexpr uint kSlots = 256;
    struct Recent {
        QString text;
        QList<int> rows;
        bool known = false;
    };
    std::unordered_map<QString, QList<int>> m_folded;
    std::unordered_map<QString, QList<int>> m_seen;
    Recent m_recent[kSlots];
};

QList<StatsLine> linesNamed(const QStringList &names)
{
    QList<StatsLine> lines;
    // The extra room is for the "other" and total lines that callers append.
    lines.reserve(names.size() + 2);
    for (const QString &n : names) {
        StatsLine l;
        l.name = n;
        lines << l;
    }
    return lines;
}

StatsLine namedLine(const QString &name)
{
    StatsLine l;
    l.name = name;
    return l;
}

} // namespace

StatsResult computeStatistics(Account &account, const PeriodTexts &period,
                              const StatsSettings &settings)
{
    StatsResult r;
    const qint64 n = account.count();
    if (n == 0)
        return r;

    r.indexDebut = account.CalIndexDebut(period.startDay, period.startMonth, period.startYear);
    r.indexFin = account.CalIndexFin(period.endDay, period.endMonth, period.endYear);
    // A negative TriListOperation means the ledger lists its operations newest first, so the start
    // and end indices come in reverse order.
    const bool descending = account.TriListOperation < 0;
    // A span where indexFin does not come after indexDebut (or, in descending order, before it) is
    // refused, and the result keeps its empty tables.
    if ((!descending && r.indexFin - r.indexDebut <= 0)
        || (descending && r.indexFin - r.indexDebut >= 0)) {
        r.outcome = StatsOutcome::Refused;
        return r;
    }
    r.outcome = StatsOutcome::Computed;

    // The lines, in the order of the settings.
    r.categories = linesNamed(settings.categories);
    r.categories << namedLine(mDialogs::AutresCodes()) << namedLine(mDialogs::Total());
    r.types = linesNamed(settings.types);
    // The cheque row is the last type whose name matches the cheque name. It falls back to row 0
    // when none matches, and is -1 when there are no types.
    int chequeRow = settings.types.isEmpty() ? -1 : 0;
    for (int k = 0; k < settings.types.size(); ++k)
        if (sameName(settings.types.at(k), settings.chequeName))
            chequeRow = k;
    r.descriptions = linesNamed(settings.descriptions);
    r.descriptions << namedLine(mDialogs::AutresCodes()) << namedLine(mDialogs::Total());
    const int nCat = int(settings.categories.size());
    const int nDesc = int(settings.descriptions.size());

    // The period for the budgets, counted in calendar days.
    const double seconds = double(periodDays(period)) * 86400.0;
    // This is days / 365. For example, 364 days give about 0.997 years and 11.97 months.
    r.years = seconds / 60 / 60 / 24 / 365;
    r.months = r.years * 12;

    const document::AmountCodec codec;
    // NbBudget is clamped to the list's length, so a larger count never reads past it.
    const qint64 nbBudget = std::clamp<qint64>(account.NbBudget, 0, account.ListeBudget.size());
    for (qint64 i = 0; i < nbBudget; ++i) {
        const BudgetLine b = parseBudgetLine(account.ListeBudget.at(i));
        // Worked example: 100 a month and 0 a year over 12 months gives 1200.
        const double value = b.monthly * r.months + b.yearly * r.years;
        const qint64 cents = codec.utilCents(routines::Dble2Util(value));
        // The budget goes onto every category line with that name, whatever its case.
        for (StatsLine &line : r.categories)
            if (sameName(b.category, line.name)) {
                line.hasBudget = true;
                line.budgetCents = cents;
            }
    }

    // After the swap, indexDebut is never after indexFin, so the loop below runs forward in either
    // order.
    if (descending)
        std::swap(r.indexDebut, r.indexFin);

    NameIndex categoryIndex(settings.categories);
    NameIndex typeIndex(settings.types);
    NameIndex descriptionIndex(settings.descriptions);
    // These references stay valid because no line is added to the lists after this point.
    StatsLine &otherCategories = r.categories[nCat];
    StatsLine &otherDescriptions = r.descriptions[nDesc];
    // The span is clamped to the ledger's rows 1..n, which are read at row j - 1.
    const qint64 first = std::clamp<qint64>(r.indexDebut, 1, n);
    const qint64 last = std::clamp<qint64>(r.indexFin, 1, n);
    for (qint64 j = first; j <= last; ++j) {
        const int row = int(j - 1);
        // Ledger columns used: 2 is the type, 3 the description, 4 the category, and 5 and 6 the
        // debit and credit in cents.
        const QString &type = account.cell(row, 2);
        const QString &description = account.cell(row, 3);
        const QString &category = account.cell(row, 4);
        const qint64 debit = account.cellCents(row, 5);
        const qint64 credit = account.cellCents(row, 6);
        r.totalDebitCents += debit;
        r.totalCreditCents += credit;

        const QList<int> &cats = categoryIndex.rowsOf(category);
        // An unknown category goes onto the "other" line. A known one adds to every line of that
        // name.
        if (cats.isEmpty()) {
            otherCategories.debitCents += debit;
            otherCategories.creditCents += credit;
        }
        for (int k : cats) {
            r.categories[k].debitCents += debit;
            r.categories[k].creditCents += credit;
        }

        // Type and description lines also count operations; category lines only add amounts.
        auto countOn = [debit, credit](StatsLine &line) {
            ++line.count;
            line.debitCents += debit;
            line.creditCents += credit;
        };
        // A type made only of digits goes onto the cheque row. A non-numeric type that matches no
        // name is counted on no type line.
        if (isNumberText(type)) {
            if (chequeRow >= 0)
                countOn(r.types[chequeRow]);
        } else {
            for (int k : typeIndex.rowsOf(type))
                countOn(r.types[k]);
        }

        const QList<int> &descs = descriptionIndex.rowsOf(description);
        // An unmatched description adds its amounts to the "other" line without counting the
        // operation.
        if (descs.isEmpty()) {
            otherDescriptions.debitCents += debit;
            otherDescriptions.creditCents += credit;
        }
        for (int k : descs)
            countOn(r.descriptions[k]);
    }

    StatsLine &categoryTotal = r.categories[nCat + 1];
    // The totals are the sums over all the rows read, not the sum of the lines above them.
    categoryTotal.debitCents = r.totalDebitCents;
    categoryTotal.creditCents = r.totalCreditCents;
    StatsLine &descriptionTotal = r.descriptions[nDesc + 1];
    descriptionTotal.debitCents = r.totalDebitCents;
    descriptionTotal.creditCents = r.totalCreditCents;
    return r;
}

// ---- rows ---------------------------------------------------------------------------

namespace {

QString countText(qint64 count)
{
    // A zero count is shown as an empty cell.
    return count == 0 ? QString() : QString::number(count);
}

// A row of four cells. Appended one by one: a list made from a brace list
// does not check its allocation in Qt 6.4, and without the memory writes
// through a null pointer instead of throwing std::bad_alloc.
QStringList rowOf(const QString &a, const QString &b, const QString &c, const QString &d)
{
    QStringList row;
    row.reserve(4);
    row << a << b << c << d;
    return row;
}

QList<QStringList> countedRows(const QList<StatsLine> &lines, const document::AmountCodec &codec)
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const StatsLine &l : lines)
        rows << rowOf(l.name, countText(l.count), codec.centsToUtil(l.debitCents),
                      codec.centsToUtil(l.creditCents));
    return rows;
}

QList<QStringList> categoryRows(const StatsResult &result, const document::AmountCodec &codec)
{
    QList<QStringList> rows;
    rows.reserve(result.categories.size());
    for (const StatsLine &l : result.categories)
        rows << rowOf(l.name, codec.centsToUtil(l.debitCents), codec.centsToUtil(l.creditCents),
                      l.hasBudget ? codec.centsToUtil(l.budgetCents) : QString());
    return rows;
}

} // namespace

QList<QStringList> categoryRows(const StatsResult &result)
{
    return categoryRows(result, document::AmountCodec());
}

QList<QStringList> typeRows(const StatsResult &result)
{
    return countedRows(result.types, document::AmountCodec());
}

QList<QStringList> descriptionRows(const StatsResult &result)
{
    return countedRows(result.descriptions, document::AmountCodec());
}

StatsRows rowsOf(const StatsResult &result)
{
    const document::AmountCodec codec;
    StatsRows rows;
    rows.categories = categoryRows(result, codec);
    rows.types = countedRows(result.types, codec);
    rows.descriptions = countedRows(result.descriptions, codec);
    return rows;
}

// ---- pie charts ---------------------------------------------------------------------

double sliceHue(int row, qint64 categoryCount)
{
    // Worked example with 4 categories: row 0 gives hue 0; row 1 gives share 0.2 and ((0.3)/2 +
    // 0.5) × 0.9 = 0.585; row 2 gives 0.4 / 2 × 0.9 = 0.18. Even rows fall in the lower hues and
    // odd rows in the upper ones.
    const double share = double(row) / double(categoryCount + 1);
    if (row % 2 == 0)
        return share / 2 * 9 / 10;
    return ((share + 0.1) / 2 + 0.5) * 9 / 10;
}

QList<PieSlice> pieSlices(const QList<QStringList> &categoryRows, int amountColumn,
                          qint64 categoryCount)
{
    QList<PieSlice> slices;
    for (int i = 0; i < categoryRows.size(); ++i) {
        const QStringList &row = categoryRows.at(i);
        const double v = routines::Util2Dble(row.value(amountColumn));
        // Rows whose amount is not positive (including NaN) or whose name starts with the
        // two-character marker get no slice.
        if (!(v > 0.0) || row.value(0).startsWith(QStringLiteral("••")))
            continue;
        PieSlice s;
        // The slice keeps its row index so that its hue, and any caller, can match it back to its
        // table row.
        s.row = i;
        s.label = row.value(0);
        s.value = v;
        s.hue = sliceHue(i, categoryCount);
        // Every slice gets full saturation and brightness; only the hue varies.
        s.color = QColor::fromHsvF(float(s.hue), 1.0f, 1.0f);
        slices << s;
    }
    return slices;
}

// ---- line colours -------------------------------------------------------------------

QColor lineColour(bool hasDebit, bool hasCredit, bool tinted)
{
    // The statistics lines use the same fill as the printed table rows.
    return tableprint::rowFill(hasDebit, hasCredit, tinted);
}

} // namespace stats
