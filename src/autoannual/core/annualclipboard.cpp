#include "autoannual/core/annualclipboard.h"

#include "foundations/oligne.h"
#include "foundations/routines.h"

namespace autoannual {

namespace {

const QChar kTab(u'\t');
const QChar kCr(u'\r');

enum class Tag { None, General, AutoMois, AutoAnnee };

Tag tagOf(const QString &field)
{
    if (field.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return Tag::General;
    if (field.compare(QLatin1String("automois"), Qt::CaseInsensitive) == 0)
        return Tag::AutoMois;
    if (field.compare(QLatin1String("autoannee"), Qt::CaseInsensitive) == 0)
        return Tag::AutoAnnee;
    return Tag::None;
}

QString twoDigits(qint64 n)
{
    return routines::formatagedate(QString::number(n), 2);
}

} // namespace

QString clipboardLines(const QList<QStringList> &rows, const QString &tag)
{
    QString text;
    for (const QStringList &row : rows) {
        for (int c : {0, 1, 2, 3, 4, 5, 6, 8}) {
            text += c < row.size() ? row.at(c) : QString();
            text += kTab;
        }
        text += tag;
        text += kCr;
    }
    return text;
}

QList<oLigne> pastedRecords(const QString &text, int currentMonth)
{
    QList<oLigne> records;
    if (text.isEmpty())
        return records;
    const QStringList lines = text.split(kCr);
    if (tagOf(lines.first().split(kTab).value(8)) == Tag::None)
        return records;
    for (const QString &line : lines) {
        if (line.isEmpty())
            break;
        const QStringList f = line.split(kTab);
        const Tag tag = tagOf(f.value(8));
        if (tag == Tag::None)
            break;
        oLigne record;
        record.pointage = QStringLiteral(" ");
        const QString date = f.value(1);
        switch (tag) {
        case Tag::General:
            record.jour = QString::number(routines::Date2jour(date));
            record.mois = twoDigits(routines::Date2mois(date));
            break;
        case Tag::AutoMois:
            record.jour = date.left(2);
            record.mois = twoDigits(currentMonth);
            break;
        case Tag::AutoAnnee:
        case Tag::None:
            record.jour = date.left(2);
            record.mois = f.value(7);
            break;
        }
        record.nature = f.value(2);
        record.description = f.value(3);
        record.code = f.value(4);
        record.debit = f.value(5);
        record.credit = f.value(6);
        records.append(record);
    }
    return records;
}

} // namespace autoannual
