#include "transfer/clipboardcodec.h"

#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/routines.h"
#include "transfer/fieldcheck.h"

#include <algorithm>

namespace clip {

using transfer::cleanField;

namespace {

const QString kGeneral = QStringLiteral("general");
const QString kAutoMois = QStringLiteral("automois");
const QString kAutoAnnee = QStringLiteral("autoannee");

bool breaksLine(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

void appendSafe(QString &out, QStringView text)
{
    if (std::none_of(text.begin(), text.end(), breaksLine)) {
        out += text;
        return;
    }
    for (QChar c : text)
        out += breaksLine(c) ? QLatin1Char(' ') : c;
}

// The leading decimal number of a text (0 when none), as routines reads it.
qint64 leadingNumber(QStringView text)
{
    qint64 v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        if (v < 1000000000)
            v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

const QString kBlank = QStringLiteral(" ");

// A decoded field (transfer::cleanField); the tag and the blank extra field
// that every line carries share one text.
QString fieldText(QStringView field, qsizetype at)
{
    if (at == 8) {
        for (const QString *tag : {&kGeneral, &kAutoMois, &kAutoAnnee})
            if (field == *tag)
                return *tag;
    } else if (at == 7 && field == kBlank) {
        return kBlank;
    }
    return cleanField(field);
}

} // namespace

QString tagText(Tag tag)
{
    switch (tag) {
    case Tag::General: return kGeneral;
    case Tag::AutoMois: return kAutoMois;
    case Tag::AutoAnnee: return kAutoAnnee;
    case Tag::None: break;
    }
    return QString();
}

Tag tagFromText(QStringView text)
{
    if (text.compare(kGeneral, Qt::CaseInsensitive) == 0)
        return Tag::General;
    if (text.compare(kAutoMois, Qt::CaseInsensitive) == 0)
        return Tag::AutoMois;
    if (text.compare(kAutoAnnee, Qt::CaseInsensitive) == 0)
        return Tag::AutoAnnee;
    return Tag::None;
}

QString lineSafe(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), breaksLine))
        return text;
    QString out;
    appendSafe(out, text);
    return out;
}

void LineWriter::add(const std::array<QStringView, 7> &cells, QStringView extra)
{
    for (QStringView c : cells) {
        appendSafe(m_text, c);
        m_text += QLatin1Char('\t');
    }
    appendSafe(m_text, extra);
    m_text += QLatin1Char('\t');
    m_text += m_tag;
    m_text += QLatin1Char('\r');
}

void LineWriter::add(const QStringList &cells, const QString &extra)
{
    std::array<QStringView, 7> v;
    for (int i = 0; i < 7; ++i)
        v[size_t(i)] = i < cells.size() ? QStringView(cells.at(i)) : QStringView();
    add(v, extra);
}

QString encodeLine(const QStringList &cells, const QString &extra, Tag tag)
{
    LineWriter w(tag);
    w.add(cells, extra);
    return w.text();
}

namespace {

// Room for every line of a text (a line ends at a CR or LF, or at the end).
qsizetype lineRoom(QStringView text)
{
    return std::count_if(text.begin(), text.end(),
                         [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); })
        + 1;
}

// Reads the line that starts at `pos` into `line` and moves `pos` past its
// end; false, and `line` untouched, at an empty line or at the end.
bool readLine(QStringView text, qsizetype &pos, Line &line)
{
    const qsizetype n = text.size();
    qsizetype end = pos;
    while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
        ++end;
    if (end == pos)
        return false;   // an empty line ends the text
    qsizetype f = 0, start = pos;
    for (qsizetype k = pos; k <= end && f < 9; ++k) {
        if (k == end || text[k] == QLatin1Char('\t')) {
            // No control character stays inside a field.
            line.fields[size_t(f)] = fieldText(text.mid(start, k - start), f);
            ++f;
            start = k + 1;
        }
    }
    for (; f < 9; ++f)
        line.fields[size_t(f)] = QString();
    line.tag = tagFromText(line.fields[8]);
    pos = end;
    if (pos < n && text[pos] == QLatin1Char('\r'))
        ++pos;
    if (pos < n && text[pos] == QLatin1Char('\n'))
        ++pos;
    return true;
}

} // namespace

QList<Line> decode(QStringView text)
{
    QList<Line> lines;
    lines.reserve(lineRoom(text));
    qsizetype pos = 0;
    Line line;
    while (readLine(text, pos, line))
        lines.append(line);
    return lines;
}

bool checkAmounts(oLigne &record)
{
    // An empty amount is accepted and stays empty (most rows have one): it
    // is spared the reading and formatting.
    const auto settle = [](const QString &typed, QString &out) {
        if (typed.isEmpty()) {
            out = QString();
            return true;
        }
        out = typed;
        if (!routines::CheckFloat(out))
            return false;
        out = transfer::settledAmount(routines::Util2Util(out));
        return true;
    };
    QString debit, credit;
    if (!settle(record.debit, debit) || !settle(record.credit, credit))
        return false;
    record.debit = std::move(debit);
    record.credit = std::move(credit);
    return true;
}

QString lineDay(const Line &line)
{
    if (line.tag == Tag::General)
        return routines::digitsText(routines::Date2jour(line.date()));
    return line.date().left(2);
}

oLigne ledgerRecord(const Line &line, const QDate &today)
{
    oLigne r;
    r.nature = line.fields[2];
    r.description = line.fields[3];
    r.code = line.fields[4];
    r.debit = line.fields[5];
    r.credit = line.fields[6];
    r.solde = QStringLiteral("0");
    if (line.tag == Tag::General) {
        r.pointage = line.mark();
        r.jour = routines::digitsText(routines::Date2jour(line.date()));
        r.mois = routines::digitsText(routines::Date2mois(line.date()));
        r.annee = routines::digitsText(routines::Date2annee(line.date()));
    } else {
        r.pointage = QString();
        r.jour = lineDay(line);
        const qint64 days = routines::nbjoursMois(today.month(), today.year());
        if (leadingNumber(r.jour) > days)
            r.jour = routines::digitsText(days);
        r.mois = routines::digitsText(today.month());
        r.annee = routines::digitsText(today.year());
    }
    return r;
}

oLigne monthlyRecord(const Line &line)
{
    oLigne r;
    r.pointage = QStringLiteral(" ");
    r.jour = lineDay(line);
    r.nature = line.fields[2];
    r.description = line.fields[3];
    r.code = line.fields[4];
    r.debit = line.fields[5];
    r.credit = line.fields[6];
    return r;
}

oLigne annualRecord(const Line &line, const QDate &today)
{
    oLigne r = monthlyRecord(line);
    switch (line.tag) {
    case Tag::General:
        r.mois = routines::digitsText(routines::Date2mois(line.date()));
        break;
    case Tag::AutoMois:
        r.mois = routines::digitsText(today.month());
        break;
    case Tag::AutoAnnee:
        r.mois = line.extra();
        break;
    case Tag::None:
        break;
    }
    return r;
}

LedgerPaste pasteIntoLedger(Account &account, QStringView text, const QDate &today)
{
    LedgerPaste result;
    // Read line by line into the records: the lines are not kept.
    qsizetype pos = 0;
    Line line;
    if (!readLine(text, pos, line) || line.tag == Tag::None)
        return result;
    const Tag first = line.tag;
    std::vector<oLigne> records;
    records.reserve(size_t(lineRoom(text.mid(pos))) + 1);
    do {
        // A line without a tag of its own (one short of fields among them)
        // is read by the first line's.
        if (line.tag == Tag::None)
            line.tag = first;
        oLigne record = ledgerRecord(line, today);
        if (!checkAmounts(record)) {
            result.message = Erreurs::erreur10();
            break;
        }
        // The date as the document will read it back.
        transfer::settleDate(record);
        records.push_back(std::move(record));
    } while (readLine(text, pos, line));
    // Nothing goes in when a balance would leave the range.
    if (!records.empty() && account.changeLeavesRange(records)) {
        result.message = Erreurs::erreur10();
        records.clear();
    }
    if (!records.empty()) {
        // The rows and both balances, or nothing.
        account.allOrNothing(records.size(), [&] {
            result.rows = account.insertOperations(records);
            account.CalcSolde();
            account.CalcSoldeBanque();
        });
    }
    return result;
}

} // namespace clip
