#include "transfer/fieldcheck.h"

#include "document/account.h"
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

namespace {

// 9,999,999,999,999.99, the largest amount a document holds.
constexpr qint64 kMaxCents = 999999999999999;

} // namespace

BankRoom::BankRoom(const Account &account)
    : m_cents(m_codec.utilCents(account.FieldSoldeInit))
{
    for (int r = 0; r < account.count(); ++r)
        if (Account::isPointedMark(account.cell(r, 0)))
            m_cents += account.cellCents(r, 6) - account.cellCents(r, 5);
}

size_t BankRoom::fitting(const std::vector<oLigne> &records) const
{
    auto within = [](__int128 cents) { return cents <= kMaxCents && cents >= -kMaxCents; };
    __int128 cents = m_cents;
    size_t best = within(cents) ? 0 : records.size();
    for (size_t i = 0; i < records.size(); ++i) {
        const oLigne &r = records[i];
        if (Account::isPointedMark(r.pointage))
            cents += m_codec.utilCents(r.credit) - m_codec.utilCents(r.debit);
        if (within(cents))
            best = i + 1;
    }
    return best;
}

} // namespace transfer
