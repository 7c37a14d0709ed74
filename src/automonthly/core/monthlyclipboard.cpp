// Copying monthly rows to the clipboard as tagged lines, and reading pasted
// lines into monthly rows.

#include "automonthly/core/monthlylist.h"

#include "foundations/routines.h"

namespace {

const QString kGeneral = QStringLiteral("general");
const QString kAutoMois = QStringLiteral("automois");
const QString kAutoAnnee = QStringLiteral("autoannee");

bool isTag(const QString &text, const QString &tag)
{
    return text.compare(tag, Qt::CaseInsensitive) == 0;
}

bool knownTag(const QString &text)
{
    return isTag(text, kGeneral) || isTag(text, kAutoMois) || isTag(text, kAutoAnnee);
}

// The lines of a clipboard text: each ends at a carriage return (a line
// feed, alone or after the return, ends it too); nothing after the last end.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

// An amount checked as a typed amount is, in display form; false when refused.
bool typedAmount(const QString &text, QString &out)
{
    QString cleaned = text;
    if (!routines::CheckFloat(cleaned))
        return false;
    out = routines::Util2Util(cleaned);
    return true;
}

} // namespace

QList<MonthlyPasteLine> readMonthlyPaste(const QString &text)
{
    QList<MonthlyPasteLine> out;
    const QStringList lines = splitLines(text);
    if (lines.isEmpty() || !knownTag(lines.first().section(QLatin1Char('\t'), 8, 8)))
        return out;
    for (const QString &line : lines) {
        if (line.isEmpty())
            break;
        const QStringList fields = line.split(QLatin1Char('\t'));
        auto field = [&fields](int n) { return n <= fields.size() ? fields.at(n - 1) : QString(); };
        const QString tag = field(9);

        QString day;
        if (isTag(tag, kGeneral))
            day = QString::number(routines::Date2jour(field(2)));
        else if (isTag(tag, kAutoMois) || isTag(tag, kAutoAnnee))
            day = field(2).left(2);
        else
            break;

        MonthlyPasteLine pasted;
        const double dayNumber = routines::Util2Dble(day);
        QString debit, credit;
        if (dayNumber < 1 || dayNumber > 31)
            pasted.status = MonthlyPasteLine::BadDay;
        else if (!typedAmount(field(6), debit) || !typedAmount(field(7), credit))
            pasted.status = MonthlyPasteLine::BadAmount;
        pasted.cells = {QStringLiteral(" "), day, field(3), field(4), field(5), debit, credit};
        out << pasted;
    }
    return out;
}

QString monthlyCopyText(const QList<QStringList> &rows, const QString &tag)
{
    QString text;
    for (const QStringList &cells : rows) {
        for (int c = 0; c < 7; ++c) {
            text += c < cells.size() ? cells.at(c) : QString();
            text += QLatin1Char('\t');
        }
        text += QLatin1Char(' ');
        text += QLatin1Char('\t');
        text += tag;
        text += QLatin1Char('\r');
    }
    return text;
}
