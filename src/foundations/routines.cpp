/*
 * Converts amounts, dates and stored byte texts, and sets the default preference values. Amounts
 * come in three forms: the file form (plain, '.' decimal), the user form (locale decimal and
 * grouping, empty for zero) and loose ASCII. Every conversion passes through a double, which
 * std::from_chars parses and which is written back by rounding its fixed text to cents. Dates are
 * "dd/mm/yyyy" texts, cut by position and read with leadingNumber. Byte texts are decoded as UTF-8
 * when valid and otherwise through a Mac Roman table. The separators follow the default QLocale at
 * each call, so a locale change affects every later parse and output.
 */
#include "foundations/routines.h"

#include <QLocale>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace routines {

namespace {

// ---- locale separators --------------------------------------------------------
// QLocale() is a cheap handle on the shared default locale, so the separators are
// looked up at every call without caching.
struct Separators {
    // Stays '.' when the locale reports an empty decimal point.
    QChar decimal = QLatin1Char('.');
    QChar group;            // null when the locale does not group
};

Separators currentSeparators()
{
    const QLocale loc;
    Separators s;
    const QString dec = loc.decimalPoint();
    if (!dec.isEmpty())
        s.decimal = dec.at(0);
    // With OmitGroupSeparator set, group stays null and groupedForm writes no grouping.
    if (!(loc.numberOptions() & QLocale::OmitGroupSeparator)) {
        const QString grp = loc.groupSeparator();
        // A group character is kept only when it is neither a digit nor the decimal separator, so
        // the parsers never confuse it with either.
        if (!grp.isEmpty() && !grp.at(0).isDigit() && grp.at(0) != s.decimal)
            s.group = grp.at(0);
    }
    return s;
}

inline bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

inline bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    // Space, no-break space and narrow no-break space count as blanks; callers test tab
    // separately.
    return u == 0x0020 || u == 0x00A0 || u == 0x202F;
}


using CharBuf = QVarLengthArray<char, 64>;

// buf holds only ASCII digits, an optional leading '-' and an optional '.', as built by the
// readers here; an empty buffer or one with no number, such as "-", gives 0.
double parseAscii(const CharBuf &buf)
{
    if (buf.isEmpty())
        return 0.0;
    double value = 0.0;
    const auto res = std::from_chars(buf.constData(), buf.constData() + buf.size(), value);
    // On out-of-range the largest finite double is returned with the buffer's sign, e.g. a
    // 400-digit integer gives DBL_MAX.
    if (res.ec == std::errc::result_out_of_range)
        return buf.front() == '-' ? -std::numeric_limits<double>::max()
                                  : std::numeric_limits<double>::max();
    if (res.ec != std::errc())
        return 0.0;
    return value;
}

// Reads "-1,234.50" the locale's way (group 4 of the amount forms).
double readLocaleNumber(QStringView text, const Separators &sep)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Leading blanks and tabs are skipped; blanks after the sign are not.
    while (i < n && (isBlank(text[i]) || text[i] == QLatin1Char('\t')))
        ++i;
    CharBuf buf;
    // Both the ASCII hyphen and U+2212 MINUS SIGN mark a negative number.
    if (i < n && (text[i] == QLatin1Char('-') || text[i].unicode() == 0x2212)) {
        buf.append('-');
        ++i;
    }
    bool intDigits = false;
    while (i < n) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            buf.append(char(c.unicode()));
            intDigits = true;
            ++i;
        } else if (c != sep.decimal && intDigits && isGroupMark(c, sep.group) && i + 1 < n
                   && isAsciiDigit(text[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    bool fracDigits = false;
    // The fraction is read only if the decimal separator directly follows the integer part; its
    // digits go after an ASCII '.' so from_chars can read them.
    if (i < n && text[i] == sep.decimal) {
        ++i;
        buf.append('.');
        while (i < n && isAsciiDigit(text[i])) {
            buf.append(char(text[i].unicode()));
            fracDigits = true;
            ++i;
        }
    }
    // Text with no digit at all, such as "-" or a word, gives 0.
    if (!intDigits && !fracDigits)
        return 0.0;
    return parseAscii(buf);
}

// Safe slices of a date text "dd/mm/yyyy": short texts give short (or empty) parts.
QStringView dayPart(QStringView d) { return d.first(qMin<qsizetype>(2, d.size())); }
// Takes up to two characters from index 3: "05/1" gives "1", and texts of three characters or
// fewer give an empty part.
QStringView monthPart(QStringView d)
{
    if (d.size() <= 3)
        return {};
    return d.sliced(3, qMin<qsizetype>(2, d.size() - 3));
}
// The last four characters, whatever the day and month widths: "5/3/24" gives "3/24", whose
// leading number is 3.
QStringView yearPart(QStringView d) { return d.last(qMin<qsizetype>(4, d.size())); }

// NaN, the only value unequal to itself, gives 0. Values at or beyond ±9.2e18 clamp to ±INT64_MAX
// so the cast cannot overflow. Other values drop their fraction toward zero, e.g. -2.7 gives -2.
qint64 truncToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (v <= -9.2e18)
        return -std::numeric_limits<qint64>::max();
    return qint64(std::trunc(v));
}

// ---- amounts rounded to cents -------------------------------------------------
// The number is rounded on its shortest decimal text, so what reads as a half
// cent (1.005, 2.675) goes away from zero, and 12.9999999999 gives 13.00.
struct Cents {
    bool negative = false;
    QByteArray units;   // integer part, digits only, at least one digit
    char cents[2] = {'0', '0'};
};

// to_chars writes |value| in shortest fixed form, e.g. 1.005 as "1.005". The integer digits and
// the first two fraction digits are joined ("100"). A third fraction digit of 5 or more adds one
// with carry ("101", so 1.01). Digits after the third are ignored.
Cents roundToCents(double value)
{
    Cents r;
    // Infinities and NaN come out as 0.00.
    if (!std::isfinite(value))
        value = 0.0;
    // 512 bytes exceed the longest fixed form of any double; if to_chars still failed, end equals
    // buf and the amount reads as 0.00.
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    const char *end = res.ec == std::errc() ? res.ptr : buf;
    const char *p = buf;
    QByteArray digits;   // integer digits followed by two cents digits
    while (p < end && *p >= '0' && *p <= '9')
        digits.append(*p++);
    if (digits.isEmpty())
        digits.append('0');
    char frac[3] = {'0', '0', '0'};
    if (p < end && *p == '.') {
        ++p;
        for (int k = 0; k < 3 && p < end; ++k)
            frac[k] = *p++;
    }
    digits.append(frac[0]);
    digits.append(frac[1]);
    if (frac[2] >= '5') {
        qsizetype k = digits.size() - 1;
        while (k >= 0) {
            if (digits[k] == '9') {
                digits[k] = '0';
                --k;
            } else {
                digits[k] = char(digits[k] + 1);
                break;
            }
        }
        // A carry past the first digit adds a new one: 99.995 gives "9999", then "0000", then
        // "10000", that is 100.00.
        if (k < 0)
            digits.prepend('1');
    }
    r.cents[0] = digits[digits.size() - 2];
    r.cents[1] = digits[digits.size() - 1];
    r.units = digits.left(digits.size() - 2);
    // Leading zeros are stripped but one digit always remains, so 0.5 gives units "0" and cents
    // "50".
    qsizetype lead = 0;
    while (lead < r.units.size() - 1 && r.units[lead] == '0')
        ++lead;
    r.units.remove(0, lead);
    // A negative value that rounds to 0.00, such as -0.004, loses its sign, so "-0.00" never
    // appears.
    const bool zero = r.units == "0" && r.cents[0] == '0' && r.cents[1] == '0';
    r.negative = value < 0 && !zero;
    return r;
}

// Sign, ungrouped units, the given decimal character and two cents digits: -1234.567 with '.'
// gives "-1234.57".
QString plainForm(double value, QChar decimal)
{
    const Cents c = roundToCents(value);
    QString out;
    out.reserve(c.units.size() + 4);
    if (c.negative)
        out += QLatin1Char('-');
    out += QLatin1String(c.units);
    out += decimal;
    out += QLatin1Char(c.cents[0]);
    out += QLatin1Char(c.cents[1]);
    return out;
}

QString groupedForm(double value)
{
    const Separators sep = currentSeparators();
    const Cents c = roundToCents(value);
    QString out;
    out.reserve(c.units.size() + c.units.size() / 3 + 4);
    if (c.negative)
        out += QLatin1Char('-');
    const qsizetype n = c.units.size();
    for (qsizetype k = 0; k < n; ++k) {
        // A separator goes before each digit that starts a group of three counted from the right:
        // units "1234567" (n = 7) get one at k = 1 and k = 4, giving 1,234,567 in an English
        // locale.
        if (k > 0 && (n - k) % 3 == 0 && !sep.group.isNull())
            out += sep.group;
        out += QLatin1Char(c.units[k]);
    }
    out += sep.decimal;
    out += QLatin1Char(c.cents[0]);
    out += QLatin1Char(c.cents[1]);
    return out;
}

// Pads the magnitude to at least four digits, adds the sign, then keeps the rightmost width
// characters. padded(5, 2) is "05", padded(2024, 2) is "24", padded(-5, 2) is "05" with the sign
// cut, and a width of 0 or less gives an empty text.
QString padded(qint64 number, qint64 width)
{
    QString s = QString::number(number < 0 ? -number : number).rightJustified(4, QLatin1Char('0'));
    if (number < 0)
        s.prepend(QLatin1Char('-'));
    if (width <= 0)
        return QString();
    return s.right(width);
}

// Mac Roman, bytes 0x80 to 0xFF (the bytes below are ASCII).
constexpr std::array<char16_t, 128> kMacRoman = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Built once: ASCII in the low half, the built-in table in the high half. The high half is
// replaced by the platform's "macintosh" decoder when that decoder exists and turns all 128 high
// bytes into exactly 128 characters without error, which keeps byte and index aligned.
const std::array<char16_t, 256> &macRomanTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 128; ++b) {
            t[b] = char16_t(b);
            t[128 + b] = kMacRoman[b];
        }
        QStringDecoder platform("macintosh", QStringDecoder::Flag::Stateless);
        if (platform.isValid()) {
            QByteArray high;
            for (int b = 128; b < 256; ++b)
                high.append(char(b));
            const QString decoded = platform.decode(high);
            if (decoded.size() == 128 && !platform.hasError()) {
                for (int b = 0; b < 128; ++b)
                    t[128 + b] = decoded.at(b).unicode();
            }
        }
        return t;
    }();
    return table;
}

// One output character per input byte, looked up by its unsigned value; the uchar cast keeps bytes
// above 0x7F from giving negative indexes.
QString decodeWith(const std::array<char16_t, 256> &table, const QByteArray &raw)
{
    QString out(raw.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype k = 0; k < raw.size(); ++k)
        d[k] = QChar(table[uchar(raw[k])]);
    return out;
}

} // namespace

// ---- amounts ----------------------------------------------------------------------

QString DecimalSeparator() { return QString(currentSeparators().decimal); }

// Empty when the locale does not group or when currentSeparators rejected its separator.
QString GroupSeparator()
{
    const QChar g = currentSeparators().group;
    return g.isNull() ? QString() : QString(g);
}

// Compares the whole text by QString ordering, so a one-character text passes only if it is an
// ASCII digit; an empty text fails.
bool Chiffre(const QString &c)
{
    if (c.isEmpty())
        return false;
    return c.compare(QLatin1String("0")) >= 0 && c.compare(QLatin1String("9")) <= 0;
}

// Works on a copy so that text changes only on success: CheckSum cleans the copy, then
// AmountTooLarge with its default whole-digit limit rejects long whole parts.
bool CheckFloat(QString &text)
{
    QString cleaned = text;
    if (!CheckSum(cleaned) || AmountTooLarge(cleaned))
        return false;
    text = cleaned;
    return true;
}

// Keeps digits, the locale decimal separator and a leading '-'. Drops spaces, no-break spaces,
// group separators, '.' and a leading '+'. Rejects any other character, a second decimal
// separator, or a sign after the first position. With ',' as decimal, "1.234,50" becomes
// "1234,50". With '.' as decimal, '.' matches the decimal rule first, so "1.2.3" fails.
bool CheckSum(QString &text)
{
    const Separators sep = currentSeparators();
    QString cleaned;
    cleaned.reserve(text.size());
    bool decimalSeen = false;
    // Walk from the right so that the rightmost decimal separator is the one kept;
    // characters are collected reversed and put back in order at the end.
    for (qsizetype pos = text.size() - 1; pos >= 0; --pos) {
        const QChar c = text.at(pos);
        if (isAsciiDigit(c)) {
            cleaned += c;
        } else if (c.unicode() == 0x0020 || c.unicode() == 0x00A0) {
            continue;
        } else if (c == sep.decimal) {
            if (decimalSeen)
                return false;
            decimalSeen = true;
            cleaned += c;
        } else if ((!sep.group.isNull() && c == sep.group) || c == QLatin1Char('.')) {
            continue;
        } else if (c == QLatin1Char('-')) {
            // Position 0 is the last one visited, so a '-' is kept only when it is the first
            // character.
            if (pos != 0)
                return false;
            cleaned += c;
        } else if (c == QLatin1Char('+')) {
            // A plus sign is accepted as the first character only, and dropped.
            if (pos != 0)
                return false;
        } else {
            return false;
        }
    }
    std::reverse(cleaned.begin(), cleaned.end());
    text = cleaned;
    return true;
}

// Counts the whole-part digits, skipping non-digits and leading zeros, and reports whether they
// exceed wholeDigits; a text no longer than wholeDigits passes at once.
bool AmountTooLarge(QStringView text, int wholeDigits)
{
    if (text.size() <= wholeDigits)
        return false;
    // The whole part ends at a decimal point followed by at most two digits.
    qsizetype end = text.size();
    // Only the last three positions are searched for '.', ',' or the locale decimal. With
    // wholeDigits 3, "1234.5" ends at index 4 and counts four digits, so it is too large.
    // "00012.50" ends at index 5 and counts two.
    for (qsizetype k = text.size() - 1; k >= 0 && k >= text.size() - 3; --k) {
        const QChar c = text.at(k);
        if (c == QLatin1Char('.') || c == QLatin1Char(',') || c == currentSeparators().decimal) {
            end = k;
            break;
        }
    }
    int digits = 0;
    for (qsizetype k = 0; k < end; ++k) {
        const QChar c = text.at(k);
        if (!isAsciiDigit(c))
            continue;
        if (digits == 0 && c == QLatin1Char('0'))
            continue;   // leading zeros
        if (++digits > wholeDigits)
            return true;
    }
    return false;
}

// "1.234,56" has its last mark at index 5 and reads 1234.56. "- 12" reads -12. "12-3" reads 123
// because its '-' comes after the first digit. A text without digits reads 0.
double Asc2Dble(const QString &text)
{
    // The rightmost "." or "," is the decimal point; the others are grouping.
    // A "-" anywhere before the first digit makes the number negative.
    qsizetype lastMark = -1;
    qsizetype firstDigit = -1;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            lastMark = k;
        else if (firstDigit < 0 && isAsciiDigit(c))
            firstDigit = k;
    }
    const qsizetype minusLimit = firstDigit < 0 ? text.size() : firstDigit;
    bool negative = false;
    for (qsizetype k = 0; k < minusLimit; ++k) {
        if (text.at(k) == QLatin1Char('-')) {
            negative = true;
            break;
        }
    }
    CharBuf buf;
    if (negative)
        buf.append('-');
    bool anyDigit = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (isAsciiDigit(c)) {
            buf.append(char(c.unicode()));
            anyDigit = true;
        } else if (k == lastMark) {
            buf.append('.');
        }
    }
    if (!anyDigit)
        return 0.0;
    return parseAscii(buf);
}

// File texts are read with the loose rules of Asc2Dble, so either '.' or ',' works as the decimal
// mark.
double File2Dble(const QString &text) { return Asc2Dble(text); }

// Follows the current locale and stops at the first character that does not fit, so "12 kg" reads
// 12.
double Util2Dble(const QString &text) { return readLocaleNumber(text, currentSeparators()); }

// Always '.' and no grouping, independent of the locale.
QString Dble2File(double value) { return plainForm(value, QLatin1Char('.')); }

QString Dble2UtilSple(double value) { return plainForm(value, currentSeparators().decimal); }

// Zero, including -0.0, gives the empty "no amount" text of oLigne; a nonzero value that rounds to
// nothing, such as 0.001, gives "0.00".
QString Dble2Util(double value)
{
    if (value == 0.0)
        return QString();
    return groupedForm(value);
}

// Balances always show, zero as "0.00" with the locale decimal.
QString Dble2Util_solde(double value) { return groupedForm(value); }

// Rewrites a typed amount in the user form; any text that reads as zero becomes empty.
QString Util2Util(const QString &text)
{
    const double v = Util2Dble(text);
    return v == 0.0 ? QString() : Dble2Util(v);
}

// Each converter from here on chains one parse and one write through a double, so it follows the
// rounding and empty-for-zero rules of those two functions.
QString Util2File(const QString &text) { return Dble2File(Util2Dble(text)); }
QString File2Util(const QString &text) { return Dble2Util(File2Dble(text)); }
QString Asc2Util(const QString &text) { return Dble2Util(Asc2Dble(text)); }
QString Asc2UtilSple(const QString &text) { return Dble2UtilSple(Asc2Dble(text)); }
QString File2UtilSple(const QString &text) { return Dble2UtilSple(File2Dble(text)); }
QString File2Util_solde(const QString &text) { return Dble2Util_solde(File2Dble(text)); }

// ---- dates ------------------------------------------------------------------------

QString formatagedate(const QString &text, qint64 width)
{
    // Rounds the leading number half away from zero and pads it: "7" with width 2 gives "07",
    // "2024" with width 2 gives "24", and text without leading digits gives "00".
    const double v = std::round(leadingNumber(text));
    return padded(truncToInt(v), width);
}

// Texts for 0 to 99 (plain when width is 1 or less, two digits when it is 2) and for years 1900 to
// 2199 (width up to 4) come from tables. Other numbers are formatted on demand and zero-padded to
// width only when non-negative: digitsText(5, 3) is "005", digitsText(-5, 3) is "-5".
QString digitsText(qint64 number, int width)
{
    constexpr qint64 kFirstYear = 1900, kYears = 300;
    struct Tables {
        std::array<QString, 100> plain, twoDigits;
        std::array<QString, kYears> years;
    };
    // Built on the first call and kept for the program's life.
    static const Tables tables = [] {
        Tables t;
        for (int k = 0; k < 100; ++k) {
            t.plain[size_t(k)] = QString::number(k);
            t.twoDigits[size_t(k)] = t.plain[size_t(k)].rightJustified(2, QLatin1Char('0'));
        }
        for (qint64 k = 0; k < kYears; ++k)
            t.years[size_t(k)] = QString::number(kFirstYear + k);
        return t;
    }();
    if (number >= 0 && number < 100 && width <= 2)
        return width <= 1 ? tables.plain[size_t(number)] : tables.twoDigits[size_t(number)];
    if (number >= kFirstYear && number < kFirstYear + kYears && width <= 4)
        return tables.years[size_t(number - kFirstYear)];
    const QString text = QString::number(number);
    return number >= 0 && text.size() < width ? text.rightJustified(width, QLatin1Char('0')) : text;
}

// Each part reads the leading number of its slice: "05/03/2024" gives 5, 3 and 2024; a missing or
// non-numeric part gives 0.
qint64 Date2jour(const QString &date) { return truncToInt(leadingNumber(dayPart(date))); }
qint64 Date2mois(const QString &date) { return truncToInt(leadingNumber(monthPart(date))); }
qint64 Date2annee(const QString &date) { return truncToInt(leadingNumber(yearPart(date))); }

// Packs the date as yyyymmdd, so "05/03/2024" gives 20240305, and dates with parts in range
// compare in date order.
qint64 DateNum(const QString &date)
{
    const QStringView d(date);
    return truncToInt(leadingNumber(yearPart(d)) * 10000.0 + leadingNumber(monthPart(d)) * 100.0
                      + leadingNumber(dayPart(d)));
}

// Gregorian leap rule: February has 29 days in 2000 and 2024 and 28 in 1900. Any month other than
// 2, 4, 6, 9 or 11, including 0 or 13, has 31.
qint64 nbjoursMois(qint64 month, qint64 year)
{
    switch (month) {
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    default:
        return 31;
    }
}

// Only the day is clamped to the month's length, then the date is rewritten with a two-digit day
// and month and a four-digit year: "31/02/2023" gives "28/02/2023". A day of 0 or an out-of-range
// month is kept as read.
QString CorrectionDate(const QString &date)
{
    qint64 day = Date2jour(date);
    const qint64 month = Date2mois(date);
    const qint64 year = Date2annee(date);
    const qint64 length = nbjoursMois(month, year);
    if (day > length)
        day = length;
    return padded(day, 2) + QLatin1Char('/') + padded(month, 2) + QLatin1Char('/') + padded(year, 4);
}

// Uses floor, so a negative number gives a positive fraction: Frac(-1.25) is 0.75.
double Frac(double x) { return x - std::floor(x); }

// ---- text -------------------------------------------------------------------------

QString MacRomanIntegre(const QByteArray &raw)
{
    // Uses only the built-in table, never the platform decoder.
    static const std::array<char16_t, 256> builtin = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 128; ++b) {
            t[b] = char16_t(b);
            t[128 + b] = kMacRoman[b];
        }
        return t;
    }();
    return decodeWith(builtin, raw);
}

// Valid UTF-8 is returned as decoded; any input that fails as UTF-8 is decoded whole as Mac Roman,
// one character per byte.
QString CorrigeTexte(const QByteArray &raw)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return text;
    return decodeWith(macRomanTable(), raw);
}

// Treats each character up to U+00FF as a byte. If all characters qualify and at least one is
// U+0080 or above, the bytes are decoded again: "Ã©" (bytes C3 A9) becomes "é".
void CorrigeTexte(QString &text)
{
    QByteArray raw;
    raw.reserve(text.size());
    bool high = false;
    for (const QChar c : std::as_const(text)) {
        if (c.unicode() > 0xFF)
            return;                 // already decoded text
        if (c.unicode() >= 0x80)
            high = true;
        raw.append(char(c.unicode()));
    }
    if (!high)
        return;                     // plain ASCII reads the same in every encoding
    text = CorrigeTexte(raw);
}

// Replaces every comma, wherever it appears, with a tab.
void RemplaceVirgule2Tab(QString &text) { text.replace(QLatin1Char(','), QLatin1Char('\t')); }

// ---- settings ---------------------------------------------------------------------

void InitSettings()
{
    // The lists start with 11, 15 and 11 empty entries while their counts stay 0; ListesParDefaut
    // replaces both lists and counts with the defaults.
    ListeCategories = QStringList(11);
    NbCategories = 0;
    ListeLibelles = QStringList(15);
    NbLibelles = 0;
    ListeNature = QStringList(11);
    nbNature = 0;
    gPrefCheque = 0;
    // All colours start black except the pointing mark, which starts red.
    gColorDebit = QColor(0, 0, 0);
    gColorCredit = QColor(0, 0, 0);
    gColorPaires = QColor(0, 0, 0);
    gColorPointees = QColor(0, 0, 0);
    gColorSoldeNegatif = QColor(0, 0, 0);
    gColorSoldePositif = QColor(0, 0, 0);
    gColorPointage = QColor(255, 0, 0);
    gDebutOrFin = 0;
    gSaisieDateJour = false;
    gSauvegardeAuto = false;
    gLignesHori = false;
    gLignesVerti = false;
    gNoPrintColor = false;
    gRepereDateJour = false;
    gSonorisation = QStringList(7);
    gPrefsTop = 50;
    gPrefsLeft = 20;
    gPrefsWidth = 679;
    gPrefsHeight = 349;
    StatJourDebut.clear();
    StatMoisDebut.clear();
    statAnneeDebut.clear();
    StatJourFin.clear();
    statMoisFin.clear();
    statAnneeFin.clear();
}

void ListesParDefaut()
{
    const QStringList categories = {Categorie00(), Categorie01(), Categorie02(), Categorie03(),
                                    Categorie04(), Categorie05(), Categorie06(), Categorie07(),
                                    Categorie08(), Categorie09(), Categorie10()};
    const QStringList libelles = {Libelle00(), Libelle01(), Libelle02(), Libelle03(), Libelle04(),
                                  Libelle05(), Libelle06(), Libelle07(), Libelle08()};
    const QStringList natures = {nature00(), nature01(), nature02(), nature03(), nature04()};

    // With 11 categories, NbCategories becomes 11 and the list holds 12 entries, the last one
    // empty.
    auto fill = [](QStringList &list, qint64 &count, const QStringList &values) {
        count = values.size();
        list = values;
        list.append(QString());     // highest index equals the count
    };
    fill(ListeCategories, NbCategories, categories);
    fill(ListeLibelles, NbLibelles, libelles);
    fill(ListeNature, nbNature, natures);
    gPrefCheque = 1;
}

// ---- constant texts ---------------------------------------------------------------

#define QF_ROUTINES_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(routines, name, text)
// Defines the routines texts declared in the header; the same list is turned into a catalogue
// table at the end of this file.
QF_ROUTINES_TEXTS(QF_ROUTINES_DEFINE)

double leadingNumber(QStringView text, QChar decimal)
{
    // Reads an optional sign, digits and at most one decimal character, stopping at the first
    // character that fits none. With '.' as decimal, " -12.5kg" gives -12.5, "+7" gives 7 and ".5"
    // gives 0.5; text without digits gives 0.
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (isBlank(text[i]) || text[i] == QLatin1Char('\t')))
        ++i;
    CharBuf buf;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            buf.append('-');
        ++i;
    }
    bool digits = false;
    while (i < n && isAsciiDigit(text[i])) {
        buf.append(char(text[i].unicode()));
        digits = true;
        ++i;
    }
    if (i < n && text[i] == decimal) {
        ++i;
        buf.append('.');
        while (i < n && isAsciiDigit(text[i])) {
            buf.append(char(text[i].unicode()));
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return 0.0;
    // A trailing decimal mark, as in "12.", is removed before parsing.
    if (buf.back() == '.')
        buf.removeLast();
    const double v = parseAscii(buf);
    // Overflow, which parseAscii clamps to ±DBL_MAX, reads as 0 here, so a 400-digit text gives 0.
    return std::isfinite(v) && std::abs(v) < std::numeric_limits<double>::max() ? v : 0.0;
}

} // namespace routines

// The routines table is registered during static initialization; the bool only keeps
// registerTable's result.
#define QF_ROUTINES_ROW(name, text) QF_CATALOGUE_ENTRY(routines, name, text)
static const CatalogueEntry kRoutinesTable[] = {QF_ROUTINES_TEXTS(QF_ROUTINES_ROW)};
static const bool kRoutinesRegistered = catalogue::registerTable(kRoutinesTable);
