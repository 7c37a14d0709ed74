/*
 * Converts amounts between whole cents and their display, balance, simple and file text forms, and
 * reads cheque numbers, dates and leading integers, each giving what the matching routines
 * function gives. The constructor reads the locale's decimal and grouping marks once and decides
 * whether the fast path applies. It then runs every fast formatter and both parsers on fixed
 * sample cents against routines; any mismatch turns the fast path off. Each public conversion
 * tests m_fast and otherwise hands the work to routines. The parsers try a strict digit scanner
 * first and pass any text it rejects to routines, with roundedCents turning the resulting double
 * into cents.
 */
#include "document/amountcodec.h"

#include "foundations/routines.h"

#include <cmath>

namespace document {

namespace {

// The cents of a number as routines rounds it when it writes it (on its
// shortest decimal text: 1.005 gives 1.01), so that a balance counts the
// cents its text will be written with; false when they do not fit qint64.
// Within the range (routines::kMaxCents) the number is the exact one.
bool roundedCents(double value, qint64 &cents)
{
    // Infinity and NaN have no cents; rejecting them first also keeps them out of the range test
    // below.
    if (!std::isfinite(value))
        return false;
    const double c = value * 100.0;
    // Just inside qint64's limit of about 9.22e18, so the cents gathered from the text below
    // cannot overflow.
    if (c > 9.0e18 || c < -9.0e18)
        return false;
    // The digits of the written text are joined, skipping the sign and the decimal point, and the
    // sign is applied afterwards: "-12.34" gives 1234, then -1234.
    const QString text = routines::Dble2File(value);
    cents = 0;
    for (const QChar ch : text)
        if (ch.isDigit())
            cents = cents * 10 + (ch.unicode() - '0');
    if (text.startsWith(QLatin1Char('-')))
        cents = -cents;
    return true;
}

// What a number that no qint64 holds counts for in a damaged document's
// recovered rows: nothing (such a number never enters through a door).
qint64 roundCents(double value)
{
    qint64 cents = 0;
    // roundedCents returns false before it touches cents, so a non-finite or too-large value
    // yields 0.
    return roundedCents(value, cents) ? cents : 0;
}

// Whole digits that the parsers below read straight into cents: 16 whole
// digits and two decimals fit qint64, every value of the range with room.
constexpr int kExactWholeDigits = 16;
// Every amount routines allows fits the digit cap the fast parsers use, so that cap never turns an
// in-range amount away.
static_assert(routines::kMaxAmountDigits <= kExactWholeDigits);

// ASCII 0–9 only; QChar::isDigit would also accept digits from other scripts, which the cents
// arithmetic cannot use.
inline bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

} // namespace

AmountCodec::AmountCodec()
{
    const QString dec = routines::DecimalSeparator();
    m_group = routines::GroupSeparator();
    // The fast path needs a decimal mark of one character that is neither a digit nor a minus
    // sign. It also needs either no grouping or a group mark of one character that is not a digit
    // and differs from the decimal mark. Otherwise the scanners could not tell the parts of a
    // number apart.
    m_fast = dec.size() == 1 && !isDigit(dec.at(0)) && dec != QLatin1String("-")
             && (m_group.isEmpty() || (m_group.size() == 1 && m_group != dec && !isDigit(m_group.at(0))));
    if (!m_fast)
        return;
    m_dec = dec.at(0);
    // The samples cover zero, both signs, single cents, whole units, grouping thresholds and large
    // values.
    static const qint64 samples[] = {0, 1, -1, 5, -5, 50, -50, 99, 100, -100, 123456, -123456,
                                     123456789, -123456789, 100000000000LL, -99999999999LL};
    for (qint64 c : samples) {
        const double x = double(c) / 100.0;
        // m_fast is already true here, so each centsTo* call runs the fast path that is being
        // compared with routines.
        if (centsToUtil(c) != routines::Dble2Util(x) || centsToSolde(c) != routines::Dble2Util_solde(x)
            || centsToSimple(c) != routines::Dble2UtilSple(x) || centsToFile(c) != routines::Dble2File(x)) {
            m_fast = false;
            return;
        }
        // Both parsers must read routines' own output back to the exact sample cents.
        if (utilCents(routines::Dble2Util_solde(x)) != c || fileCents(QStringView(routines::Dble2File(x))) != c) {
            m_fast = false;
            return;
        }
    }
}

// Writes the sign, the whole digits with a group mark every three digits counted from the right,
// the decimal mark and exactly two decimals. The magnitude is taken unsigned, so the smallest
// qint64 negates without overflow. Example: -123456 cents with ',' grouping gives whole 1234 and
// frac 56, written "-1,234", then m_dec, then "56".
qsizetype AmountCodec::format(char16_t *buf, qint64 cents, bool group) const
{
    const bool neg = cents < 0;
    const quint64 a = neg ? quint64(0) - quint64(cents) : quint64(cents);
    const quint64 whole = a / 100, frac = a % 100;
    char digits[24];
    int n = 0;
    quint64 w = whole;
    do {
        digits[n++] = char('0' + w % 10);
        w /= 10;
    } while (w);
    qsizetype k = 0;
    if (neg)
        buf[k++] = u'-';
    const char16_t sep = group && !m_group.isEmpty() ? m_group.at(0).unicode() : 0;
    for (int i = n - 1; i >= 0; --i) {
        buf[k++] = char16_t(digits[i]);
        // i counts the digits still to come, so a mark follows whenever a multiple of three
        // remain: 1234 writes 1, a mark, then 234.
        if (sep && i > 0 && i % 3 == 0)
            buf[k++] = sep;
    }
    buf[k++] = m_dec.unicode();
    buf[k++] = char16_t('0' + frac / 10);
    buf[k++] = char16_t('0' + frac % 10);
    return k;
}

QString AmountCodec::grouped(qint64 cents, bool group) const
{
    // 48 units exceed the longest form: at most 17 whole digits, 5 group marks, the sign, the
    // decimal mark and two decimals.
    char16_t buf[48];
    const qsizetype k = format(buf, cents, group);
    return QString(reinterpret_cast<const QChar *>(buf), k);
}

void AmountCodec::setSolde(QString &cell, qint64 cents) const
{
    if (!m_fast) {
        cell = centsToSolde(cents);
        return;
    }
    char16_t buf[48];
    const qsizetype k = format(buf, cents, !m_group.isEmpty());
    const QStringView v(buf, k);
    // Comparing first leaves a cell that already reads this way untouched, so recomputing an
    // unchanged balance builds no new string.
    if (cell != v)
        cell = v.toString();
}

QString AmountCodec::centsToUtil(qint64 cents) const
{
    if (!m_fast)
        return routines::Dble2Util(double(cents) / 100.0);
    // Unlike centsToSolde, display form writes zero as an empty cell.
    if (cents == 0)
        return QString();
    return grouped(cents, !m_group.isEmpty());
}

QString AmountCodec::centsToSolde(qint64 cents) const
{
    if (!m_fast)
        return routines::Dble2Util_solde(double(cents) / 100.0);
    return grouped(cents, !m_group.isEmpty());
}

QString AmountCodec::centsToSimple(qint64 cents) const
{
    if (!m_fast)
        return routines::Dble2UtilSple(double(cents) / 100.0);
    // Simple form is the grouped form without group marks.
    return grouped(cents, false);
}

// Writes '.' and no grouping whatever the locale, so it needs no instance state and is static.
QString AmountCodec::centsToFile(qint64 cents)
{
    QString out;
    const bool neg = cents < 0;
    quint64 a = neg ? quint64(0) - quint64(cents) : quint64(cents);
    if (neg)
        out += QLatin1Char('-');
    out += QString::number(a / 100);
    out += QLatin1Char('.');
    const quint64 frac = a % 100;
    out += QLatin1Char(char('0' + frac / 10));
    out += QLatin1Char(char('0' + frac % 10));
    return out;
}

// Produces the same text as centsToFile, built straight onto out with no temporary string for each
// amount.
void AmountCodec::appendFile(QString &out, qint64 cents) const
{
    if (!m_fast) {
        out += routines::Dble2File(double(cents) / 100.0);
        return;
    }
    const bool neg = cents < 0;
    quint64 a = neg ? quint64(0) - quint64(cents) : quint64(cents);
    if (neg)
        out += QLatin1Char('-');
    char digits[24];
    int n = 0;
    quint64 w = a / 100;
    do {
        digits[n++] = char('0' + w % 10);
        w /= 10;
    } while (w);
    while (n)
        out += QLatin1Char(digits[--n]);
    out += QLatin1Char('.');
    const quint64 frac = a % 100;
    out += QLatin1Char(char('0' + frac / 10));
    out += QLatin1Char(char('0' + frac % 10));
}

void AmountCodec::appendUtil2File(QString &out, QStringView text) const
{
    if (!m_fast) {
        out += routines::Util2File(text.toString());
        return;
    }
    // utilCents gives 0 both for a written zero and for a number beyond qint64; appendFileOf tells
    // the two apart.
    appendFileOf(out, text, utilCents(text));
}

void AmountCodec::appendFileOf(QString &out, QStringView text, qint64 cents) const
{
    // A non-empty amount of no cents is either a written zero or beyond what
    // qint64 cents hold: routines writes both as they are.
    if (cents == 0 && !text.isEmpty())
        out += routines::Util2File(text.toString());
    else
        appendFile(out, cents);
}

qint64 AmountCodec::utilCents(QStringView text) const
{
    qint64 cents = 0;
    if (!exactUtilCents(text, cents))
        return 0;
    return cents;
}

bool AmountCodec::utilCentsInRange(QStringView text, qint64 &cents) const
{
    qint64 c = 0;
    // The range test follows the exact parse, so on either failure the caller's cents are left
    // unchanged.
    if (!exactUtilCents(text, c) || !routines::centsInRange(c))
        return false;
    cents = c;
    return true;
}

// Empty text is zero. Any text the fast scanner rejects goes to routines::Util2Dble and
// roundedCents, so the result agrees with routines. Example with ',' grouping and '.' decimal:
// "1,234.5" gives whole 1234 and frac 50, so 123450 cents.
bool AmountCodec::exactUtilCents(QStringView text, qint64 &cents) const
{
    cents = 0;
    if (text.isEmpty())
        return true;
    if (m_fast) {
        // [-]d{1,3}(G ddd)*[D d{0,2}] or [-]d+[D d{0,2}]
        qsizetype i = 0;
        const qsizetype n = text.size();
        bool neg = false;
        if (text[0] == QLatin1Char('-')) {
            neg = true;
            ++i;
        }
        quint64 whole = 0;
        int digitsInGroup = 0, totalDigits = 0;
        bool sawGroup = false, ok = true;
        while (i < n && ok) {
            const QChar c = text[i];
            if (isDigit(c)) {
                whole = whole * 10 + (c.unicode() - '0');
                ++digitsInGroup;
                ++totalDigits;
                if (totalDigits > kExactWholeDigits)
                    ok = false;
                ++i;
            } else if (!m_group.isEmpty() && c == m_group.at(0)) {
                // A mark may not lead, the first group holds one to three digits and every later
                // group exactly three; "12,34" passes here but fails the completeness test below.
                if (digitsInGroup == 0 || (sawGroup && digitsInGroup != 3) || (!sawGroup && digitsInGroup > 3))
                    ok = false;
                sawGroup = true;
                digitsInGroup = 0;
                ++i;
            } else {
                break;
            }
        }
        // The group after the last mark must be complete. A failure here falls through to
        // routines; it does not return false.
        if (ok && totalDigits > 0 && (!sawGroup || digitsInGroup == 3)) {
            quint64 frac = 0;
            bool good = true;
            if (i < n) {
                if (text[i] != m_dec) {
                    good = false;
                } else {
                    ++i;
                    int fd = 0;
                    // At most two decimals are read; a third digit stops the loop and the i != n
                    // test sends the text to routines.
                    while (i < n && isDigit(text[i]) && fd < 2) {
                        frac = frac * 10 + (text[i].unicode() - '0');
                        ++fd;
                        ++i;
                    }
                    // A single decimal is tenths: "0.5" becomes 50 cents.
                    if (fd == 1)
                        frac *= 10;
                    if (i != n)
                        good = false;
                }
            }
            if (good) {
                // With at most 16 whole digits, whole*100+frac fits qint64.
                const qint64 c = qint64(whole * 100 + frac);
                cents = neg ? -c : c;
                return true;
            }
        }
    }
    return roundedCents(routines::Util2Dble(text.toString()), cents);
}

template <typename View>
static bool fastFileCents(View text, qint64 &out)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool neg = false;
    if (n && text[0] == '-') {
        neg = true;
        ++i;
    }
    quint64 whole = 0;
    int digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        whole = whole * 10 + quint64(text[i] - '0');
        if (++digits > kExactWholeDigits)
            return false;
        ++i;
    }
    if (digits == 0)
        return false;
    quint64 frac = 0;
    if (i < n) {
        if (text[i] != '.')
            return false;
        ++i;
        int fd = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9' && fd < 2) {
            frac = frac * 10 + quint64(text[i] - '0');
            ++fd;
            ++i;
        }
        // fd == 0 refuses "12."; i != n refuses a third decimal or any trailing text.
        if (fd == 0 || i != n)
            return false;
        if (fd == 1)
            frac *= 10;
    }
    const qint64 c = qint64(whole * 100 + frac);
    out = neg ? -c : c;
    return true;
}

qint64 AmountCodec::fileCents(QByteArrayView text) const
{
    if (text.isEmpty())
        return 0;
    qint64 c = 0;
    if (fastFileCents(text, c))
        return c;
    // The fallback goes through Asc2Dble, and roundCents counts any number beyond qint64 as 0.
    return roundCents(routines::Asc2Dble(QString::fromUtf8(text)));
}

bool AmountCodec::plainFileCents(QByteArrayView text, qint64 &cents) const
{
    return m_fast && !text.isEmpty() && fastFileCents(text, cents);
}

QString AmountCodec::file2Util(QByteArrayView text) const
{
    qint64 c = 0;
    // Empty text counts as zero cents and so gives centsToUtil(0), the empty display form.
    if (m_fast && (text.isEmpty() || fastFileCents(text, c)))
        return centsToUtil(c);
    return routines::File2Util(QString::fromUtf8(text));
}

QString AmountCodec::file2Solde(QByteArrayView text) const
{
    qint64 c = 0;
    if (m_fast && (text.isEmpty() || fastFileCents(text, c)))
        return centsToSolde(c);
    return routines::File2Util_solde(QString::fromUtf8(text));
}

QString AmountCodec::file2Simple(QByteArrayView text) const
{
    qint64 c = 0;
    if (m_fast && (text.isEmpty() || fastFileCents(text, c)))
        return centsToSimple(c);
    return routines::File2UtilSple(QString::fromUtf8(text));
}

namespace {
// Lets fastFileCents compare UTF-16 units with char literals such as '-' and '0', as it does with
// a QByteArrayView.
struct U16View {
    QStringView v;
    qsizetype size() const { return v.size(); }
    char16_t operator[](qsizetype i) const { return v[i].unicode(); }
};
} // namespace

qint64 AmountCodec::fileCents(QStringView text) const
{
    if (text.isEmpty())
        return 0;
    qint64 c = 0;
    if (fastFileCents(U16View{text}, c))
        return c;
    return roundCents(routines::Asc2Dble(text.toString()));
}

// Cheque form: the leading number with at least seven digits.
QString chequeForm(const QString &text)
{
    // Skips leading whitespace, reads an optional sign and the digits after it, drops leading
    // zeros and pads to seven. Example: " -00042x" gives "42", padded to "0000042", returned as
    // "-0000042".
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    bool neg = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        neg = text.at(i) == QLatin1Char('-');
        ++i;
    }
    QString digits;
    while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9')
        digits += text.at(i++);
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // The sign is dropped when there are no digits or only zero, so "-0" gives "0000000".
    if (digits.isEmpty() || digits == QLatin1String("0"))
        neg = false;
    while (digits.size() < 7)
        digits.prepend(QLatin1Char('0'));
    return neg ? QLatin1Char('-') + digits : digits;
}


qint64 dateNum(QStringView d)
{
    // Only ten characters with '/' in place and ASCII digits elsewhere take the arithmetic path;
    // any other text goes to routines::DateNum.
    if (d.size() == 10 && d[2] == QLatin1Char('/') && d[5] == QLatin1Char('/')) {
        static const int pos[] = {0, 1, 3, 4, 6, 7, 8, 9};
        bool ok = true;
        for (int p : pos)
            if (!isDigit(d[p])) {
                ok = false;
                break;
            }
        if (ok) {
            auto dg = [&](int p) { return qint64(d[p].unicode() - '0'); };
            const qint64 day = dg(0) * 10 + dg(1);
            const qint64 month = dg(3) * 10 + dg(4);
            const qint64 year = dg(6) * 1000 + dg(7) * 100 + dg(8) * 10 + dg(9);
            // year*10000 + month*100 + day, so numeric order follows calendar order.
            return year * 10000 + month * 100 + day;
        }
    }
    return routines::DateNum(d.toString());
}

// Skips whitespace, reads an optional sign, then digits. Once v reaches 1e17, later digits are
// read but no longer added, so v*10+9 cannot overflow.
qint64 leadingInt(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool neg = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        neg = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 v = 0;
    QChar group;
    bool groupKnown = false;
    while (i < n) {
        if (isDigit(text[i])) {
            if (v < 100000000000000000LL)
                v = v * 10 + (text[i].unicode() - '0');
            ++i;
            continue;
        }
        // A number in display form ("1,001.00") goes on past the locale's
        // grouping marks; its two decimals end it.
        if (v == 0 || i + 1 >= n || !isDigit(text[i + 1]))
            break;
        // Exactly two digits ending the text mark this character as the decimal mark: in "1.00"
        // reading stops at '.', giving 1.
        if (i + 3 == n && isDigit(text[i + 2]))
            break;
        // The locale's group mark is fetched only when a number reaches a possible mark, and only
        // once.
        if (!groupKnown) {
            const QString g = routines::GroupSeparator();
            group = g.isEmpty() ? QChar() : g.at(0);
            groupKnown = true;
        }
        // Any character that routines::isGroupMark does not accept as this group mark ends the
        // number.
        if (!routines::isGroupMark(text[i], group))
            break;
        ++i;
    }
    return neg ? -v : v;
}

} // namespace document
