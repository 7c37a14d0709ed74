// The account document writer: version -500, one value per line (value, TAB,
// comment), UTF-8, LF line ends.

#include "document/account.h"
#include "document/columns.h"

#include "document/amountcodec.h"
#include "document/windowframes.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>
#include <utility>
#include "foundations/safefile.h"

using namespace document;   // the column names

using document::AmountCodec;
using document::leadingInt;
using document::chequeForm;

namespace {

// The text made before it is encoded, in characters (whole lines).
constexpr qsizetype kPartChars = 1 << 15;

// The bytes of a large account's last save, emptied, are kept with the
// account for its next save: their memory is then in place, where new
// memory of that size would be taken from the system and faulted in page by
// page. (Smaller buffers are used again by the allocator itself.) They go
// with their account.
constexpr qsizetype kKeptBytesLeast = qsizetype(32) << 20;

// A TAB, CR or LF inside a value would shift every following line of the
// document: it is written as a space.
void appendClean(QString &out, const QString &text)
{
    const qsizetype start = out.size();
    out += text;
    for (qsizetype i = start; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (c == u'\t' || c == u'\r' || c == u'\n')
            out[i] = QLatin1Char(' ');
    }
}

void appendLineClean(QString &out, const QString &text)
{
    // Budget lines keep their TABs (category, monthly, yearly) but no line end.
    const qsizetype start = out.size();
    out += text;
    for (qsizetype i = start; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (c == u'\r' || c == u'\n')
            out[i] = QLatin1Char(' ');
    }
}

void valueLine(QString &out, const QString &value, QLatin1StringView comment)
{
    appendClean(out, value);
    out += QLatin1Char('\t');
    out += comment;
    out += QLatin1Char('\n');
}

void numberLine(QString &out, qint64 value, QLatin1StringView comment)
{
    out += QString::number(value);
    out += QLatin1Char('\t');
    out += comment;
    out += QLatin1Char('\n');
}

} // namespace

std::vector<int> Account::partRows(qint64 first, qint64 last, const QList<int> &selectedRows) const
{
    const qint64 n = count();
    std::vector<int> rows;
    if (last > 0) {
        const qint64 lo = std::max<qint64>(first, 1);
        const qint64 hi = std::min<qint64>(last, n);
        for (qint64 r = lo; r <= hi; ++r)
            rows.push_back(int(r - 1));
    } else {
        const qint64 wanted = -last;
        QList<int> sel = selectedRows;
        std::sort(sel.begin(), sel.end());
        sel.erase(std::unique(sel.begin(), sel.end()), sel.end());
        for (int r : sel) {
            if (qint64(rows.size()) >= wanted)
                break;
            if (r >= 0 && r < n)
                rows.push_back(r);
        }
    }
    return rows;
}

QString Account::partInitial(const std::vector<int> &rows, qint64 first, qint64 last) const
{
    const AmountCodec &codec = this->codec();
    const qint64 n = count();
    // Initial balance. The whole account, or a part that holds the account's
    // earliest operation, starts from the initial balance field; any other
    // part starts from the balance before its earliest operation, whatever
    // the order of the list.
    // A balance field in file form, with the cents the account counts.
    auto balanceFileForm = [&codec](const QString &text) {
        QString form;
        codec.appendUtil2File(form, text);
        return form;
    };
    QString init;
    const bool whole = last > 0 && first <= 1 && last >= n;
    if (whole || rows.empty()) {
        init = balanceFileForm(FieldSoldeInit);
    } else {
        // Earliest by date and rank; between equal keys the one the running
        // balance reaches first (the top for a positive sort state).
        auto earlier = [&](int a, int b) {
            if (const int c = compareDateAndRank(*m_rows[size_t(a)], *m_rows[size_t(b)]))
                return c < 0;
            return TriListOperation < 0 ? a > b : a < b;
        };
        int e = rows.front();
        for (int r : rows)
            if (earlier(r, e))
                e = r;
        int accountFirst = 0;
        for (int r = 1; r < n; ++r)
            if (earlier(r, accountFirst))
                accountFirst = r;
        if (e == accountFirst) {
            init = balanceFileForm(FieldSoldeInit);
        } else {
            // The balance before the part in date order, whatever the order
            // of the list: the initial balance and every earlier row.
            __int128 b = codec.utilCents(FieldSoldeInit);
            for (int r = 0; r < n; ++r)
                if (earlier(r, e))
                    b += amountCents(*m_rows[size_t(r)], kCredit) - amountCents(*m_rows[size_t(r)], kDebit);
            init = codec.centsToFile(qint64(std::clamp<__int128>(b, -std::numeric_limits<qint64>::max(),
                                                                 std::numeric_limits<qint64>::max())));
        }
    }
    return init;
}

bool Account::partStaysInRange(qint64 first, qint64 last, const QList<int> &selectedRows) const
{
    std::vector<int> rows = partRows(first, last, selectedRows);
    const QString init = partInitial(rows, first, last);
    // A part that ends with the account's last row carries its bank balance.
    if (routines::AmountTooLarge(init) || (last == count() && routines::AmountTooLarge(FieldSoldeBanque)))
        return false;
    // As the part reads back: in date and rank order from its initial
    // balance, each row with the running balance it is written with.
    std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
        return compareDateAndRank(*m_rows[size_t(a)], *m_rows[size_t(b)]) < 0;
    });
    qint64 balance = codec().fileCents(QStringView(init));
    __int128 bank = balance;
    for (int r : rows) {
        const OperationRow &row = *m_rows[size_t(r)];
        const qint64 delta = amountCents(row, kCredit) - amountCents(row, kDebit);
        if (isPointedMark(row.cells[kMark]))
            bank += delta;
        // The running balance written with the row is read again in date
        // order, unless no sort state says how it ran.
        if (!routines::addInRange(balance, delta, balance)
            || (TriListOperation == 0 && !routines::centsInRange(amountCents(row, kBalance))))
            return false;
    }
    return bank >= -routines::kMaxCents && bank <= routines::kMaxCents;
}

QByteArray Account::documentBytes(qint64 first, qint64 last, bool flag, const QList<int> &selectedRows) const
{
    Q_UNUSED(flag);
    const QDate today = seams::today();
    const AmountCodec &codec = this->codec();
    const qint64 n = count();

    // The rows to write, in list order.
    const std::vector<int> rows = partRows(first, last, selectedRows);

    // The text is made a part at a time in `out` and each part, ended at a
    // line end, appended to `bytes` as UTF-8: the whole document is never held
    // as text (twice the size of its bytes) beside its bytes.
    QByteArray bytes = std::exchange(m_keptBytes, QByteArray());
    bytes.resize(0);   // keeps the capacity
    bytes.reserve(qsizetype(rows.size()) * 112 + 8192);   // pages beyond the used part are never touched
    QString out;
    out.reserve(kPartChars + 4096);
    const auto encodePart = [&] {
        bytes += out.toUtf8();
        out.resize(0);   // keeps the capacity
    };

    numberLine(out, -500, QLatin1StringView(" // version number"));
    out += QString::number(TriListOperation) + QLatin1String(".00");
    out += QLatin1String("\t // direction of sorting (1 from oldest to newest, -1 from newest to oldest, 2 or -2 other sorts)\n");
    valueLine(out, widthsProvider ? widthsProvider() : columnWidths, QLatin1StringView(" // columns width"));
    numberLine(out, qint64(rows.size()), QLatin1StringView(" // number of operations: number of lines"));

    for (int r : rows) {
        const OperationRow &row = *m_rows[size_t(r)];
        for (int c = 0; c < 5; ++c) {
            appendClean(out, row.cells[size_t(c)]);
            out += QLatin1Char('\t');
        }
        for (int c = 5; c < 8; ++c) {
            if (c == 7 && !row.soldeKnown)
                codec.appendUtil2File(out, row.cells[kBalance]);
            else if (c == 7)
                codec.appendFile(out, amountCents(row, c));
            else
                codec.appendFileOf(out, row.cells[size_t(c)], amountCents(row, c));
            out += QLatin1Char('\t');
        }
        out += QString::number(leadingInt(row.cells[kRank]));
        out += QLatin1String("\t\n");
        if (out.size() >= kPartChars)
            encodePart();
    }

    valueLine(out, partInitial(rows, first, last), QLatin1StringView("// Initial balance"));
    QString bank = QStringLiteral("0.00");
    if (last == n) {
        bank.clear();
        codec.appendUtil2File(bank, FieldSoldeBanque);
    }
    valueLine(out, bank, QLatin1StringView("// bank balance"));
    valueLine(out, joursaisie, QLatin1StringView("// day for entry"));
    valueLine(out, moissaisie, QLatin1StringView("// month for entry"));
    valueLine(out, anneesaisie, QLatin1StringView("// year for entry"));
    valueLine(out, chequeForm(numerocheque), QLatin1StringView("// next cheque number"));

    // One automatic operation per line, its first `cells` cells each ended by
    // a tab: debit and credit (cells 5 and 6) as amounts, the others as text.
    const auto autoOperationLine = [&](const QStringList &r, int cells) {
        for (int c = 0; c < cells; ++c) {
            if (c == 5 || c == 6)
                codec.appendUtil2File(out, r.value(c));
            else
                appendClean(out, r.value(c));
            out += QLatin1Char('\t');
        }
        out += QLatin1Char('\n');
    };
    numberLine(out, FieldOpAutoMois.size(), QLatin1StringView("// number of monthly automatic operations"));
    for (const QStringList &r : FieldOpAutoMois)
        autoOperationLine(r, 7);
    numberLine(out, FieldOpAutoAnnee.size(), QLatin1StringView("// number of annual automatic operations"));
    for (const QStringList &r : FieldOpAutoAnnee)
        autoOperationLine(r, 9);

    valueLine(out, routines::StatJourDebut, QLatin1StringView("// start day for statistics"));
    valueLine(out, routines::StatMoisDebut, QLatin1StringView("// start month for statistics"));
    valueLine(out, routines::statAnneeDebut, QLatin1StringView("// start annual for statistics"));
    valueLine(out, routines::StatJourFin, QLatin1StringView("// last day for statistics"));
    valueLine(out, routines::statMoisFin, QLatin1StringView("// last month for statistics"));
    valueLine(out, routines::statAnneeFin, QLatin1StringView("// last annual for statistics"));

    const QRect frame = frameProvider ? frameProvider() : windowFrame;
    numberLine(out, frame.left(), QLatin1StringView("// horizontal position of the main window"));
    numberLine(out, frame.top(), QLatin1StringView("// vertical position of the main window"));
    numberLine(out, frame.width(), QLatin1StringView("// width of the main window"));
    numberLine(out, frame.height(), QLatin1StringView("// height of the main window"));
    for (const document::FrameLine &line : document::frameLines())
        numberLine(out, this->*line.field, QLatin1StringView(line.comment));

    QString lastMonth = QString::number(gDateAuto);
    if (lastMonth.size() != 6)
        lastMonth = QString::number(qint64(today.year()) * 100 + today.month());
    valueLine(out, lastMonth, QLatin1StringView("// last month where automatic operations were written"));

    const qint64 nb = std::max<qint64>(0, NbBudget);
    numberLine(out, nb, QLatin1StringView("// number of lines for budget"));
    for (qint64 j = 0; j < nb; ++j) {
        const QString entry = ListeBudget.value(j);
        appendLineClean(out, entry);
        // An entry short of its two amounts gets their empty fields, so that
        // the comment is never read back as part of the entry.
        for (qsizetype tabs = entry.count(QLatin1Char('\t')); tabs < 2; ++tabs)
            out += QLatin1Char('\t');
        out += QLatin1String("\t// one line of budget\n");
    }
    encodePart();
    return bytes;
}

bool Account::SaveOperations(QIODevice &device, qint64 first, qint64 last, bool flag,
                             const QList<int> &selectedRows) const
{
    try {
        const QByteArray bytes = documentBytes(first, last, flag, selectedRows);
        return device.write(bytes) == bytes.size();
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool Account::saveToFile(const QString &path, bool flag, QString *error, SafeFile::Written *written)
{
    // A save there is no memory for is refused as a file that cannot be
    // written: the file is not touched and the account stays modified.
    QByteArray bytes;
    try {
        bytes = documentBytes(1, count(), flag, {});
    } catch (const std::bad_alloc &) {
        if (error)
            *error = SafeFile::SystemReason(ENOMEM);
        return false;
    }
    const bool saved = SafeFile::Write(path, bytes, error, written);
    if (bytes.capacity() >= kKeptBytesLeast && bytes.isDetached())
        m_keptBytes = std::move(bytes);
    if (!saved)
        return false;
    setModified(false);
    return true;
}

bool Account::exportToFile(const QString &path, qint64 first, qint64 last, const QList<int> &selectedRows) const
{
    try {
        return SafeFile::Write(path, documentBytes(first, last, false, selectedRows));
    } catch (const std::bad_alloc &) {
        return false;
    }
}
