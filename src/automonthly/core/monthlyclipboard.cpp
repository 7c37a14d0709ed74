// Copying monthly rows to the clipboard as tagged lines, and reading pasted
// lines into monthly rows, through the shared clipboard line codec.

#include "automonthly/core/monthlylist.h"

#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "transfer/clipboardcodec.h"

oLigne MonthlyPasteLine::record() const
{
    oLigne r;
    r.pointage = cells.value(0);
    r.jour = cells.value(1);
    r.nature = cells.value(2);
    r.description = cells.value(3);
    r.code = cells.value(4);
    r.debit = cells.value(5);
    r.credit = cells.value(6);
    r.solde = QStringLiteral("0");
    return r;
}

QList<MonthlyPasteLine> readMonthlyPaste(const QString &text)
{
    QList<MonthlyPasteLine> out;
    const QList<clip::Line> lines = clip::decode(text);
    if (lines.isEmpty() || lines.first().tag == clip::Tag::None)
        return out;
    for (const clip::Line &line : lines) {
        // Each line is read by its own tag; one with none ends the paste.
        if (line.tag == clip::Tag::None)
            break;
        oLigne record = clip::monthlyRecord(line);
        MonthlyPasteLine pasted;
        const double day = routines::Util2Dble(record.jour);
        if (day < 1 || day > 31)
            pasted.status = MonthlyPasteLine::BadDay;
        else if (!clip::checkAmounts(record))
            pasted.status = MonthlyPasteLine::BadAmount;
        pasted.cells = {QStringLiteral(" "), record.jour, record.nature, record.description,
                        record.code, record.debit, record.credit};
        out << pasted;
    }
    return out;
}

QString monthlyCopyText(const QList<QStringList> &rows, const QString &tag)
{
    clip::LineWriter writer(clip::tagFromText(tag));
    writer.reserve(rows.size());
    for (const QStringList &cells : rows)
        writer.add(cells);
    return writer.text();
}
