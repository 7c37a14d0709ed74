#include "transfer/texttransfer.h"

#include "document/account.h"
#include "document/amountcodec.h"
#include "foundations/erreurs.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/safefile.h"
#include "transfer/fieldcheck.h"
#include "transfer/mtransfer.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace transfer {

namespace {

bool breaksLine(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A field as it goes into a line: TAB, CR and LF become blanks; in the .csv
// form it is quoted, with its quotes doubled.
void appendField(QString &out, QStringView field, TextForm form)
{
    const bool csv = form == TextForm::Csv;
    if (csv)
        out += QLatin1Char('"');
    const bool plain = std::none_of(field.begin(), field.end(), [csv](QChar c) {
        return breaksLine(c) || (csv && c == QLatin1Char('"'));
    });
    if (plain) {
        out += field;
    } else {
        for (QChar c : field) {
            if (breaksLine(c))
                out += QLatin1Char(' ');
            else if (csv && c == QLatin1Char('"'))
                out += QLatin1String("\"\"");
            else
                out += c;
        }
    }
    if (csv)
        out += QLatin1String("\",");
    else
        out += QLatin1Char('\t');
}

} // namespace

std::optional<TextForm> textFormOfName(const QString &fileName)
{
    const QString end = fileName.right(4);
    if (end.compare(QLatin1String(".txt"), Qt::CaseInsensitive) == 0)
        return TextForm::Tab;
    if (end.compare(QLatin1String(".csv"), Qt::CaseInsensitive) == 0)
        return TextForm::Csv;
    return std::nullopt;
}

QList<int> chosenRows(int rowCount, qint64 first, qint64 last, const QList<int> &selectedRows)
{
    QList<int> rows;
    if (first < 1)
        first = 1;
    if (last > 0) {
        last = std::min<qint64>(last, rowCount);
        for (qint64 r = first; r <= last; ++r)
            rows.append(int(r - 1));
        return rows;
    }
    qint64 n = -last;
    QList<int> selected = selectedRows;
    std::sort(selected.begin(), selected.end());
    for (int r : selected) {
        if (n <= 0)
            break;
        if (r < first - 1 || r >= rowCount || (!rows.isEmpty() && rows.constLast() == r))
            continue;
        rows.append(r);
        --n;
    }
    return rows;
}

// ---- export -----------------------------------------------------------------

QString exportAmount(const QString &cell)
{
    return routines::Dble2UtilSple(routines::Util2Dble(cell));
}

namespace {

// Builds the lines of the chosen rows chunk by chunk: `sink` receives each
// chunk of about 32,000 characters, and the last one.
template <typename Sink>
void writeLines(Account &account, TextForm form, const QList<int> &rows, Sink sink)
{
    QString out;
    constexpr qsizetype kChunk = 32000;
    out.reserve(kChunk + 4096);
    // Whole cents where they hold the amount exactly; routines otherwise.
    const document::AmountCodec codec;
    const QString decimal = routines::DecimalSeparator();
    const bool pointDecimal = decimal == QLatin1String(".");
    auto appendAmount = [&](int row, int column) {
        const qint64 cents = account.cellCents(row, column);
        if (cents == 0) {
            const QString &cell = account.cell(row, column);
            if (!cell.isEmpty()) {
                appendField(out, exportAmount(cell), form);
                return;
            }
        }
        if (form == TextForm::Csv)
            out += QLatin1Char('"');
        const qsizetype start = out.size();
        codec.appendFile(out, cents);
        if (!pointDecimal) {
            const qsizetype point = out.lastIndexOf(QLatin1Char('.'));
            if (point >= start)
                out.replace(point, 1, decimal);
        }
        if (form == TextForm::Csv)
            out += QLatin1String("\",");
        else
            out += QLatin1Char('\t');
    };
    const QString lower = QStringLiteral("x");
    const QString upper = QStringLiteral("X");
    for (int r : rows) {
        if (account.cell(r, 0) == lower)
            account.setCell(r, 0, upper);
        const QString &date = account.cell(r, 1);
        appendField(out, account.cell(r, 0), form);
        appendField(out, QStringView(date).left(2), form);
        appendField(out, QStringView(date).mid(3, 2), form);
        appendField(out, QStringView(date).right(4), form);
        appendField(out, account.cell(r, 2), form);
        appendField(out, account.cell(r, 3), form);
        appendField(out, account.cell(r, 4), form);
        appendAmount(r, 5);
        appendAmount(r, 6);
        appendAmount(r, 7);
        out += QLatin1Char('\n');
        if (out.size() >= kChunk) {
            sink(out);
            out.clear();
        }
    }
    if (!out.isEmpty())
        sink(out);
}

} // namespace

QString exportText(Account &account, TextForm form, qint64 first, qint64 last,
                   const QList<int> &selectedRows)
{
    const QList<int> rows = chosenRows(account.count(), first, last, selectedRows);
    QString text;
    text.reserve(rows.size() * 80);
    writeLines(account, form, rows, [&text](const QString &chunk) { text += chunk; });
    return text;
}

QByteArray exportBytes(const QString &text)
{
    QStringEncoder macRoman("macintosh");
    if (macRoman.isValid()) {
        QByteArray bytes = macRoman.encode(text);
        if (!macRoman.hasError())
            return bytes;
    }
    return text.toUtf8();
}

QByteArray exportFileBytes(Account &account, TextForm form, qint64 first, qint64 last,
                           const QList<int> &selectedRows)
{
    const QList<int> rows = chosenRows(account.count(), first, last, selectedRows);
    QByteArray bytes;
    bytes.reserve(rows.size() * 80);
    QStringEncoder macRoman("macintosh");
    if (macRoman.isValid()) {
        writeLines(account, form, rows, [&](const QString &chunk) {
            if (!macRoman.hasError())
                bytes += macRoman.encode(chunk);
        });
        if (!macRoman.hasError())
            return bytes;
    }
    // A character without a Mac Roman form: the whole file in UTF-8 (the
    // marks changed by the first pass read the same the second time).
    bytes.clear();
    writeLines(account, form, rows, [&bytes](const QString &chunk) { bytes += chunk.toUtf8(); });
    return bytes;
}

bool exportToFile(Account &account, const QString &path, TextForm form, qint64 first, qint64 last,
                  const QList<int> &selectedRows, QString *error)
{
    return SafeFile::Write(path, exportFileBytes(account, form, first, last, selectedRows), error);
}

// ---- import -----------------------------------------------------------------

bool looksLikeText(const QByteArray &bytes)
{
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != 0x1B)
            return false;
    }
    return true;
}

QString decodeText(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    QStringDecoder macRoman("macintosh");
    if (macRoman.isValid())
        return macRoman.decode(bytes);
    return routines::MacRomanIntegre(bytes);
}

QString ExtraireChamp(QStringView line, qsizetype &position)
{
    const qsizetype n = line.size();
    qsizetype i = position - 1;
    if (i < 0)
        i = 0;
    if (i >= n) {
        position = i + 2;
        return QString();
    }
    QString field;
    if (line[i] == QLatin1Char('"')) {
        ++i;
        // A run up to the next quote at a time; a doubled quote is one.
        for (;;) {
            qsizetype quote = i;
            while (quote < n && line[quote] != QLatin1Char('"'))
                ++quote;
            field += line.sliced(i, quote - i);
            i = quote;
            if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                field += QLatin1Char('"');
                i += 2;
                continue;
            }
            break;
        }
        // Past the closing quote and the separator after it.
        position = i + 3;
        return field;
    }
    qsizetype end = i;
    while (end < n && line[end] != QLatin1Char(','))
        ++end;
    field = line.mid(i, end - i).toString();
    position = end + 2;
    return field;
}

namespace {

constexpr int kLineFields = 10;
using LineFields = std::array<QString, kLineFields>;

// The first ten fields of a line (missing ones null), each cleaned of
// control characters. A .txt line is looked at once, as it is split at its
// TABs: a field of printable ASCII alone, the usual case, has nothing to
// clean and is not looked at again.
void splitLine(QStringView line, TextForm form, LineFields &fields)
{
    if (form == TextForm::Csv) {
        // No control character stays inside a field (a TAB of a .csv field
        // among them).
        qsizetype p = 1;
        for (QString &f : fields) {
            f = ExtraireChamp(line, p);
            cleanField(f);
        }
        return;
    }
    int k = 0;
    qsizetype start = 0;
    bool plain = true;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i <= n && k < kLineFields; ++i) {
        const char16_t c = i < n ? line[i].unicode() : u'\t';
        if (c == u'\t') {
            fields[size_t(k)] = line.sliced(start, i - start).toString();
            if (!plain)
                cleanField(fields[size_t(k)]);
            ++k;
            start = i + 1;
            plain = true;
        } else if (c < 0x20 || c >= 0x7F) {
            plain = false;
        }
    }
    for (; k < kLineFields; ++k)
        fields[size_t(k)] = QString();
}

} // namespace

QStringList lineFields(QStringView line, TextForm form)
{
    LineFields fields;
    splitLine(line, form, fields);
    return QStringList(std::make_move_iterator(fields.begin()), std::make_move_iterator(fields.end()));
}

ImportResult importBytes(Account &account, const QByteArray &bytes, TextForm form)
{
    ImportResult result;
    if (!looksLikeText(bytes)) {
        result.refused = true;
        result.message = mTransfer::efPasTexte();
        return result;
    }
    const QString text = decodeText(bytes);
    std::vector<oLigne> records;
    records.reserve(size_t(text.count(QLatin1Char('\n'))) + 1);
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        const QStringView line = QStringView(text).mid(pos, end - pos);
        pos = end;
        if (pos < n && text[pos] == QLatin1Char('\r'))
            ++pos;
        if (pos < n && text[pos] == QLatin1Char('\n'))
            ++pos;
        if (line.isEmpty())
            continue;

        LineFields f;
        splitLine(line, form, f);
        QString debit = std::move(f[7]), credit = std::move(f[8]), balance = std::move(f[9]);
        // The balance is a sum the export wrote, of any length; the running
        // balance is computed again once the rows are in.
        if (!routines::CheckFloat(debit) || !routines::CheckFloat(credit)
            || !routines::CheckSum(balance)) {
            result.refused = true;
            result.message = Erreurs::erreur10();
            break;
        }
        oLigne r;
        r.pointage = std::move(f[0]);
        r.jour = std::move(f[1]);   // formatted and corrected by settleDate below
        r.mois = std::move(f[2]);
        r.annee = std::move(f[3]);
        r.nature = std::move(f[4]);
        r.description = std::move(f[5]);
        r.code = std::move(f[6]);
        r.debit = settledAmount(routines::Asc2Util(debit));
        r.credit = settledAmount(routines::Asc2Util(credit));
        r.solde = routines::Asc2Util(balance);
        // The date as the document will read it back: 31/02/2023 is
        // 28/02/2023 from the start.
        settleDate(r);
        records.push_back(std::move(r));
    }
    // Nothing goes in when a balance would leave the range.
    if (!records.empty() && account.changeLeavesRange(records)) {
        result.refused = true;
        result.message = Erreurs::erreur10();
        records.clear();
    }
    if (!records.empty()) {
        // The rows and both balances, or nothing.
        account.allOrNothing(records.size(), [&] {
            account.insertOperations(records);
            account.CalcSolde();
            account.CalcSoldeBanque();
        });
    }
    result.added = int(records.size());
    return result;
}

} // namespace transfer
