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

QList<oLigne> pastedRecords(const QString &text, int currentMonth)
{
    QList<oLigne> records;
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
        records.append(record);
    }
    return records;
}

} // namespace autoannual
