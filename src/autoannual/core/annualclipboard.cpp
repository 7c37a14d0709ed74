#include "autoannual/core/annualclipboard.h"

#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "transfer/clipboardcodec.h"

#include <algorithm>

namespace autoannual {

QString clipboardLines(const QList<QStringList> &rows, const QString &tag)
{
    clip::LineWriter writer(clip::tagFromText(tag));
    writer.reserve(rows.size());
    for (const QStringList &row : rows)
        writer.add(row.mid(0, 7), row.value(8));
    return writer.text();
}

bool validMonthCodes(const QString &codes)
{
    if (codes.isEmpty() || codes.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < codes.size(); i += 2) {
        const QChar a = codes.at(i), b = codes.at(i + 1);
        if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9')
            return false;
        const int month = (a.unicode() - '0') * 10 + (b.unicode() - '0');
        if (month < 1 || month > 12)
            return false;
    }
    return true;
}

QList<oLigne> pastedRecords(const QString &text, int currentMonth, bool *refused)
{
    QList<oLigne> records;
    if (refused)
        *refused = false;
    const QList<clip::Line> lines = clip::decode(text);
    // Only a text whose first line is tagged is pasted; it ends at the first
    // line of another tag.
    if (lines.isEmpty() || lines.first().tag == clip::Tag::None)
        return records;
    const QDate month(2000, std::clamp(currentMonth, 1, 12), 1);
    for (const clip::Line &line : lines) {
        if (line.tag == clip::Tag::None)
            break;
        oLigne record = clip::annualRecord(line, month);
        // A single month is written as a month code of two digits.
        if (line.tag != clip::Tag::AutoAnnee)
            record.mois = routines::formatagedate(record.mois, 2);
        // Checked as the monthly list checks its pasted lines: a day of 1 to
        // 31, amounts as typed amounts are; and months the dialog could
        // have ticked. A refused line is left out.
        const double day = routines::Util2Dble(record.jour);
        if (day < 1 || day > 31 || !validMonthCodes(record.mois) || !clip::checkAmounts(record)) {
            if (refused)
                *refused = true;
            continue;
        }
        records.append(record);
    }
    return records;
}

} // namespace autoannual
