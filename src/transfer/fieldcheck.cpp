#include "transfer/fieldcheck.h"

#include "foundations/oligne.h"
#include "foundations/routines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace transfer {

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

bool needsCleaning(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return isControl(c) || c.isSurrogate() || c.unicode() == kByteOrderMark;
    });
}

} // namespace

void cleanField(QString &text)
{
    if (!needsCleaning(text))
        return;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (isControl(c)) {
            out += QLatin1Char(' ');
        } else if (c.unicode() == kByteOrderMark) {
            continue;   // invisible, and a document reader drops it at a field's start
        } else if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    text = out;
}

QString cleanField(QStringView text)
{
    QString out = text.toString();
    cleanField(out);
    return out;
}

namespace {

// The digits routines::formatagedate keeps of a date field: its number,
// rounded, without its sign, cut to its last `modulo` digits.
qint64 dateDigits(const QString &text, qint64 modulo)
{
    const double v = std::round(routines::leadingNumber(text));
    qint64 n;
    if (!(v == v))
        n = 0;
    else if (v >= 9.2e18 || v <= -9.2e18)
        n = std::numeric_limits<qint64>::max();
    else
        n = qint64(std::trunc(v));
    return (n < 0 ? -n : n) % modulo;
}

} // namespace

// What formatting each part (routines::formatagedate) and correcting the date
// made of them (routines::CorrectionDate) give, without making either text.
void settleDate(oLigne &record)
{
    qint64 day = dateDigits(record.jour, 100);
    const qint64 month = dateDigits(record.mois, 100);
    const qint64 year = dateDigits(record.annee, 10000);
    day = std::min(day, routines::nbjoursMois(month, year));
    record.jour = routines::digitsText(day, 2);
    record.mois = routines::digitsText(month, 2);
    record.annee = routines::digitsText(year, 4);
}

QString settledAmount(const QString &display)
{
    return routines::Util2Dble(display) == 0 ? QString() : display;
}

} // namespace transfer
