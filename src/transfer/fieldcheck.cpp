#include "transfer/fieldcheck.h"

#include "foundations/oligne.h"
#include "foundations/routines.h"

#include <algorithm>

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

void settleDate(oLigne &record)
{
    const QString date = routines::formatagedate(record.jour, 2) + QLatin1Char('/')
        + routines::formatagedate(record.mois, 2) + QLatin1Char('/') + routines::formatagedate(record.annee, 4);
    const QString settled = routines::CorrectionDate(date);
    record.jour = settled.left(2);
    record.mois = settled.mid(3, 2);
    record.annee = settled.right(4);
}

QString settledAmount(const QString &display)
{
    return routines::Util2Dble(display) == 0 ? QString() : display;
}

} // namespace transfer
