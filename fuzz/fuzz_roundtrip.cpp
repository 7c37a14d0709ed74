// Feeds arbitrary bytes to every way operations and balances enter an account
// from outside: the ledger's Paste, the Paste of the monthly and of the
// annual list, File > Import of .txt and .csv text, and the initial balance
// typed into its field. After each, the account is written and read back: the
// document must open whole (not refused, not damaged) and give the same rows,
// lists and balances, every balance within the range and the exact sum, but
// for what the reader itself converts (a mark "x" is read as "X"; a typed
// balance is written as the number it stands for); a paste followed by a
// sort by another column, whose running balances run in the list's order,
// must open whole too, counting exactly in date order. A part of the account
// exported as a document of its own, made of operations the bytes describe
// (among them the largest amounts, so that its balances run past fifteen
// digits), must read back whole too, starting from the balance before its
// first operation, when its balances stay within the range, and as damage
// or counting exactly when they do not.

#include "autoannual/core/annualclipboard.h"
#include "autoannual/core/annualrows.h"
#include "automonthly/core/monthlylist.h"
#include "document/account.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "transfer/clipboardcodec.h"
#include "transfer/texttransfer.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const QDate kToday(2024, 2, 10);

// An account with a few rows, a monthly and an annual operation, so that what
// comes in goes among rows already there.
void seed(Account &a)
{
    a.TriListOperation = 1;
    a.FieldSoldeInit = QStringLiteral("100.00");
    a.FieldSoldeBanque = QStringLiteral("100.00");
    a.joursaisie = QStringLiteral("10");
    a.moissaisie = QStringLiteral("2");
    a.anneesaisie = QStringLiteral("2024");
    a.numerocheque = QStringLiteral("123456");
    a.gDateAuto = 202402;
    std::vector<oLigne> rows(3);
    const char *dates[3][3] = {{"1", "1", "2024"}, {"29", "2", "2024"}, {"15", "2", "2024"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].jour = QString::fromLatin1(dates[i][0]);
        rows[i].mois = QString::fromLatin1(dates[i][1]);
        rows[i].annee = QString::fromLatin1(dates[i][2]);
        rows[i].pointage = i == 1 ? QStringLiteral("X") : QStringLiteral(" ");
        rows[i].nature = QStringLiteral("Card");
        rows[i].description = QStringLiteral("Seed %1").arg(i);
        rows[i].code = QStringLiteral("Misc");
        rows[i].debit = QStringLiteral("12.50");
        rows[i].solde = QStringLiteral("0");
    }
    a.insertOperations(rows);
    a.FieldOpAutoMois = {{" ", "05", "Card", "Rent", "House", "500.00", "", ""}};
    oLigne annual;
    annual.pointage = autoannual::beepMark();
    annual.jour = QStringLiteral("15");
    annual.mois = QStringLiteral("0104");
    annual.nature = QStringLiteral("Card");
    annual.description = QStringLiteral("Tax");
    annual.code = QStringLiteral("Taxes");
    annual.credit = QStringLiteral("40.00");
    a.FieldOpAutoAnnee = {autoannual::renderRow(annual)};
    a.CalcSolde();
    a.CalcSoldeBanque();
}

[[noreturn]] void fail(const char *how, const char *what, const QString &got = {}, const QString &want = {})
{
    std::fprintf(stderr, "%s: read back differs: %s\n  read:    \"%s\"\n  written: \"%s\"\n", how, what,
                 qPrintable(got), qPrintable(want));
    std::abort();
}

// Whether every running balance of `b`, in date order, is the exact sum of
// its initial balance and the rows up to it.
bool countsExactly(const Account &b)
{
    qint64 sum = 0;
    const QString init = routines::Util2File(b.FieldSoldeInit);
    if (routines::AmountTooLarge(init))
        return false;
    for (const QChar ch : init)
        if (ch.isDigit())
            sum = sum * 10 + ch.digitValue();
    if (init.startsWith(QLatin1Char('-')))
        sum = -sum;
    const int n = b.count();
    for (int k = 0; k < n; ++k) {
        const int row = b.TriListOperation < 0 ? n - 1 - k : k;
        sum += b.cellCents(row, 6) - b.cellCents(row, 5);
        if (b.cellCents(row, 7) != sum)
            return false;
    }
    return true;
}

// Reads what the program wrote: it must be taken whole, with its rows.
void readExactly(Account &b, const QByteArray &written, const char *how, int rows)
{
    const LectureResult r = b.LectureBytes(written);
    if (!r.accepted)
        fail(how, "refused", r.message);
    if (r.damaged)
        fail(how, "damaged");
    if (b.count() != rows)
        fail(how, "row count", QString::number(b.count()), QString::number(rows));
}

// Writes the account and reads it back; the two must hold the same account.
// `typedInitial`: the initial balance is a text as typed, which the document
// holds as the number it stands for.
void roundTrip(Account &a, const char *how, bool typedInitial = false)
{
    const QByteArray written = a.documentBytes(1, a.count());
    Account b;
    readExactly(b, written, how, a.count());
    for (int row = 0; row < a.count(); ++row) {
        for (int c = 0; c < 8; ++c) {
            QString want = a.cell(row, c);
            if (c == 0 && want == QLatin1String("x"))
                want = QStringLiteral("X");
            if (b.cell(row, c) != want)
                fail(how, "operation cell", b.cell(row, c), want);
        }
        if (b.cellCents(row, 5) != a.cellCents(row, 5) || b.cellCents(row, 6) != a.cellCents(row, 6))
            fail(how, "amount in cents", b.cell(row, 5), a.cell(row, 5));
        if (routines::leadingNumber(b.cell(row, 8)) != routines::leadingNumber(a.cell(row, 8)))
            fail(how, "rank", b.cell(row, 8), a.cell(row, 8));
    }
    if (typedInitial ? routines::Util2File(b.FieldSoldeInit) != routines::Util2File(a.FieldSoldeInit)
                     : b.FieldSoldeInit != a.FieldSoldeInit)
        fail(how, "initial balance", b.FieldSoldeInit, a.FieldSoldeInit);
    // Written again, the balance lines are the same.
    const QList<QByteArray> again = b.documentBytes(1, b.count()).split('\n'), before = written.split('\n');
    for (int k : {4, 5})
        if (again.value(k + b.count()) != before.value(k + a.count()))
            fail(how, "balance written again", QString::fromUtf8(again.value(k + b.count())),
                 QString::fromUtf8(before.value(k + a.count())));
    // Every balance is exact, in the range.
    if (b.FieldSoldeBanque != a.FieldSoldeBanque)
        fail(how, "bank balance", b.FieldSoldeBanque, a.FieldSoldeBanque);
    if (!b.balancesInRange() || !countsExactly(b))
        fail(how, "balances out of the range or not the exact sums");
    if (b.FieldOpAutoMois.size() != a.FieldOpAutoMois.size())
        fail(how, "monthly count");
    for (qsizetype i = 0; i < a.FieldOpAutoMois.size(); ++i)
        for (int c = 0; c < 8; ++c)
            if (b.FieldOpAutoMois[i].value(c) != a.FieldOpAutoMois[i].value(c))
                fail(how, "monthly cell", b.FieldOpAutoMois[i].value(c), a.FieldOpAutoMois[i].value(c));
    if (b.FieldOpAutoAnnee.size() != a.FieldOpAutoAnnee.size())
        fail(how, "annual count");
    for (qsizetype i = 0; i < a.FieldOpAutoAnnee.size(); ++i)
        for (int c = 0; c < 9; ++c)
            if (b.FieldOpAutoAnnee[i].value(c) != a.FieldOpAutoAnnee[i].value(c))
                fail(how, "annual cell", b.FieldOpAutoAnnee[i].value(c), a.FieldOpAutoAnnee[i].value(c));
}

// The monthly list's Paste, as its window runs it over the list's model.
void pasteMonthly(Account &a, const QString &text)
{
    MonthlyAutoList list;
    list.load(a.FieldOpAutoMois);
    for (const MonthlyPasteLine &line : readMonthlyPaste(text)) {
        if (line.status != MonthlyPasteLine::Accepted)
            continue;
        oLigne record = line.record();
        list.EcritOperation(record);
    }
    a.FieldOpAutoMois = list.ledgerRows();
}

// The annual list's Paste, as its window runs it over its rows.
void pasteAnnual(Account &a, const QString &text)
{
    QList<QStringList> rows = a.FieldOpAutoAnnee;
    for (oLigne record : autoannual::pastedRecords(text, kToday.month())) {
        record.jour = autoannual::twoDigitDay(record.jour);
        const int at = autoannual::insertionIndex(
            int(rows.size()), [&rows](int r) { return rows.at(r).value(1); }, record.jour, record.mois.left(2));
        rows.insert(at, autoannual::renderRow(record));
    }
    a.FieldOpAutoAnnee = rows;
}

// A part of the account exported as a document: operations made from the
// bytes (four bytes each: day, kind, amount), among them the largest amounts
// the program takes, so that the balance before the part runs long; then a
// range of rows (`range`) or a selection of them, chosen by the bytes too.
void exportedPart(const QByteArray &bytes, bool range)
{
    Account a;
    seed(a);
    std::vector<oLigne> rows;
    const qsizetype n = std::min<qsizetype>(bytes.size() / 4, 300);
    for (qsizetype i = 0; i < n; ++i) {
        const auto *c = reinterpret_cast<const uchar *>(bytes.constData() + 4 * i);
        oLigne o;
        o.jour = QString::number(1 + c[0] % 28);
        o.mois = QString::number(1 + (c[0] >> 5) % 3);
        o.annee = QStringLiteral("2024");
        o.pointage = c[1] & 1 ? QStringLiteral("X") : QStringLiteral(" ");
        o.nature = QStringLiteral("Card");
        o.description = QStringLiteral("Row %1").arg(i);
        o.code = QStringLiteral("Misc");
        const QString amount = c[1] & 2 ? QStringLiteral("9,999,999,999,999.99")
                                        : routines::Dble2Util(double(c[2] * 256 + c[3]) / 100.0);
        (c[1] & 4 ? o.credit : o.debit) = amount;
        rows.push_back(o);
    }
    // As an account of an older build may hold them: its balances may leave
    // the range.
    a.insertOperations(rows);
    a.CalcSolde();
    a.CalcSoldeBanque();
    const int count = a.count();
    const uchar pick = bytes.isEmpty() ? 0 : uchar(bytes.back());
    QList<int> chosen;
    QByteArray written;
    if (range) {
        const int first = 1 + pick % count, last = first + (bytes.size() > 1 ? uchar(bytes[0]) : 0) % (count - first + 1);
        for (int r = first - 1; r < last; ++r)
            chosen << r;
        written = a.documentBytes(first, last);
    } else {
        for (int r = 0; r < count; ++r)
            if ((uchar(bytes.isEmpty() ? 0 : bytes.at(r % bytes.size())) ^ pick) & (1 << (r % 8)))
                chosen << r;
        if (chosen.isEmpty())
            return;
        written = a.documentBytes(chosen.first() + 1, -chosen.size(), false, chosen);
    }
    const char *how = range ? "exported range" : "exported selection";
    const bool inRange = range ? a.partStaysInRange(chosen.first() + 1, chosen.last() + 1)
                               : a.partStaysInRange(chosen.first() + 1, -chosen.size(), chosen);
    if (!inRange) {
        // The program refuses such an export; written all the same, it
        // reads as damage, or counts exactly.
        Account b;
        const LectureResult r = b.LectureBytes(written);
        if (!r.accepted)
            fail(how, "refused", r.message);
        if (!r.damaged && (!b.balancesInRange() || !countsExactly(b)))
            fail(how, "out of the range, attached");
        return;
    }
    Account b;
    readExactly(b, written, how, int(chosen.size()));
    // The initial balance reads back as written, and is written again so.
    const QList<QByteArray> lines = written.split('\n');
    const QByteArray initial = lines.value(4 + b.count()).split('\t').first();
    // (The simple form of the locale the target runs in is the file form.)
    if (b.FieldSoldeInit.toLatin1() != initial)
        fail(how, "initial balance", b.FieldSoldeInit, QString::fromLatin1(initial));
    if (b.documentBytes(1, b.count()).split('\n').value(4 + b.count()) != lines.value(4 + b.count()))
        fail(how, "initial balance written again");
    if (!countsExactly(b))
        fail(how, "running balances are not the exact sums");
    // A range of the account in date order has the same running balances.
    if (range) {
        for (int i = 0; i < b.count(); ++i)
            if (b.cellCents(i, 7) != a.cellCents(chosen[i], 7))
                fail(how, "running balance", b.cell(i, 7), a.cell(chosen[i], 7));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    seams::setToday(kToday);
    seams::setMainScreenArea(QRect(0, 25, 1440, 875));
    routines::InitSettings();
    routines::ListesParDefaut();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte chooses the way in; the rest is what comes in. (One way
    // per input keeps each run short: an account is costly to build under
    // the sanitizers.)
    if (size == 0)
        return 0;
    const int way = data[0] % 14;
    ++data;
    --size;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The clipboard holds text: the bytes as UTF-8, or as UTF-16 so that any
    // code unit (a lone surrogate among them) can reach the paste.
    QString text;
    if (way % 2 == 0) {
        text = QString::fromUtf8(bytes);
    } else {
        text.resize(qsizetype(size / 2));
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));
    }
    Account a;
    seed(a);
    switch (way / 2) {
    case 0:
        clip::pasteIntoLedger(a, text, kToday);
        roundTrip(a, "ledger paste");
        break;
    case 1:
        pasteMonthly(a, text);
        roundTrip(a, "monthly paste");
        break;
    case 2:
        pasteAnnual(a, text);
        roundTrip(a, "annual paste");
        break;
    case 3: {
        const transfer::TextForm form = way % 2 == 0 ? transfer::TextForm::Tab : transfer::TextForm::Csv;
        transfer::importBytes(a, bytes, form);
        roundTrip(a, form == transfer::TextForm::Tab ? "import .txt" : "import .csv");
        break;
    }
    case 4: {
        // The initial balance field takes any text; its commit refuses what
        // would take a balance out of the range. A line edit holds no line
        // end. The odd ways type a number of up to 40 digits made of the
        // bytes, so that long balances come often.
        if (way % 2 == 1) {
            text.clear();
            if (!bytes.isEmpty() && (uchar(bytes[0]) & 1))
                text += QLatin1Char('-');
            const qsizetype point = bytes.isEmpty() ? -1 : uchar(bytes[0]) >> 1;
            for (qsizetype i = 1; i < std::min<qsizetype>(bytes.size(), 41); ++i) {
                if (i == point)
                    text += uchar(bytes[0]) & 2 ? QLatin1Char(',') : QLatin1Char('.');
                text += QLatin1Char(char('0' + uchar(bytes[i]) % 10));
            }
        }
        text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        if (!a.initialLeavesRange(text))
            a.FieldSoldeInit = text;
        a.CalcSolde();
        a.CalcSoldeBanque();
        roundTrip(a, "typed initial balance", true);
        break;
    }
    case 6: {
        // Pasted, then sorted by another column: the running balances run in
        // the list's order, which may take them past the range; what is
        // written so reads back whole, its balances counted in date order.
        clip::pasteIntoLedger(a, text, kToday);
        const uchar pick = bytes.isEmpty() ? 0 : uchar(bytes.back());
        a.headerPressed(2 + pick % 6, pick & 8);
        a.CalcSolde();
        a.CalcSoldeBanque();
        Account b;
        readExactly(b, a.documentBytes(1, a.count()), "sorted paste", a.count());
        if (!b.balancesInRange() || !countsExactly(b))
            fail("sorted paste", "balances out of the range or not the exact sums");
        break;
    }
    default:
        exportedPart(bytes, way % 2 == 0);
        break;
    }
    return 0;
}
