// The account document reader: the current layout and every older one.
//
// The whole file is read at once and split into lines at CR, LF or CRLF.
// Before anything of the account changes, the layout that the first line's
// version and the counts announce is checked against the lines present, and
// every value against the forms its writer wrote. A document whose version
// is out of range, or that neither starts with a number nor shows a layout,
// is refused and leaves the account untouched. One whose lines do not fit
// its layout exactly, that holds a value in no written form or a NUL byte, is
// read for what it holds and reported as damaged, so that it is never written
// back over its file: its groups are placed by the comments of its value
// lines, the kinds of its list lines and the budget lines that end it, and a
// damaged version line is told by the layout the rest fits.

#include "document/account.h"
#include "document/columns.h"

#include "document/amountcodec.h"
#include "document/mdocument.h"
#include "document/windowframes.h"
#include "foundations/erreurs.h"
#include "foundations/mfiles.h"
#include "foundations/routines.h"
#include "foundations/safefile.h"
#include "foundations/seams.h"

#include <QHash>
#include <QIODevice>
#include <QtAlgorithms>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>
#ifdef QF_PROFILE_READER
#include <QElapsedTimer>
#include <cstdio>

#define PHASE(name) std::fprintf(stderr, "  %-12s %6.1f ms\n", name, double(phaseTimer.nsecsElapsed()) / 1e6), phaseTimer.restart()
#else
#define PHASE(name) (void)0
#endif

using document::AmountCodec;
using namespace document;   // the column names

namespace {

constexpr qsizetype kInternLimit = 200000;

// The bytes of the eight-byte word `w` equal to `c`: the high bit of each
// such byte, and of no other.
inline quint64 bytesEqual(quint64 w, char c)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL, kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const quint64 x = w ^ (kOnes * uchar(c));   // a zero byte for each byte equal to c
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Calls onTab(offset) for each TAB of the `n` bytes at `p` that comes before
// the first LF or CR, looking at several bytes at a time; returns the offset
// of that LF or CR (`n` when there is none).
template <typename OnTab>
qsizetype scanLine(const char *p, qsizetype n, OnTab onTab)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: one bit a byte.
    const __m128i tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        unsigned tabs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, tab)));
        const unsigned ends = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(b, cr))));
        const unsigned at = ends ? qCountTrailingZeroBits(ends) : 16;
        if (ends)
            tabs &= (1u << at) - 1;   // only the TABs before the line's end
        for (; tabs; tabs &= tabs - 1)
            onTab(i + qsizetype(qCountTrailingZeroBits(tabs)));
        if (ends)
            return i + qsizetype(at);
    }
#endif
    // Eight bytes at a time: the high bit of a byte.
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        quint64 tabs = bytesEqual(w, '\t');
        const quint64 ends = bytesEqual(w, '\n') | bytesEqual(w, '\r');
        const unsigned at = ends ? qCountTrailingZeroBits(ends) >> 3 : 8;
        if (ends)
            tabs &= at ? ~quint64(0) >> (64 - 8 * at) : 0;
        for (; tabs; tabs &= tabs - 1)
            onTab(i + qsizetype(qCountTrailingZeroBits(tabs) >> 3));
        if (ends)
            return i + qsizetype(at);
    }
    for (; i < n && p[i] != '\n' && p[i] != '\r'; ++i)
        if (p[i] == '\t')
            onTab(i);
    return i;
}

// Splits a line at TAB into at most N fields (missing ones stay empty) as
// its TABs are met; counts the TABs of the whole line.
template <size_t N>
struct FieldSplitter {
    FieldSplitter(const char *line, std::array<QByteArrayView, N> &fields) : start(line), out(fields)
    {
        for (auto &f : out)
            f = {};
    }
    void operator()(qsizetype tab)
    {
        if (k < N) {
            out[k++] = QByteArrayView(start + from, tab - from);
            from = tab + 1;
        }
        ++tabs;
    }
    // The last field, once the line's length is known.
    void end(qsizetype length)
    {
        if (k < N && start)
            out[k] = QByteArrayView(start + from, length - from);
    }
    const char *start;
    std::array<QByteArrayView, N> &out;
    qsizetype from = 0;
    size_t k = 0;
    qsizetype tabs = 0;
};

// A cursor over the lines of the text: lines end at LF, CR or CRLF.
class Lines {
public:
    explicit Lines(const QByteArray &data) : m_p(data.constData()), m_n(data.size())
    {
        if (m_n >= 3 && uchar(m_p[0]) == 0xEF && uchar(m_p[1]) == 0xBB && uchar(m_p[2]) == 0xBF)
            m_pos = 3;
    }
    bool atEnd() const { return m_pos >= m_n; }
    qsizetype pos() const { return m_pos; }
    void seek(qsizetype pos) { m_pos = pos; }
    // The next line; an empty view past the end.
    QByteArrayView take()
    {
        if (m_pos >= m_n)
            return {};
        const char *start = m_p + m_pos;
        const qsizetype rest = m_n - m_pos;
        // The line ends at the first LF, or at a CR before it (CRLF is one
        // ending); only the line itself is searched for a CR.
        const void *nl = std::memchr(start, '\n', size_t(rest));
        qsizetype len = nl ? static_cast<const char *>(nl) - start : rest;
        if (const void *cr = std::memchr(start, '\r', size_t(len))) {
            len = static_cast<const char *>(cr) - start;
            m_pos += len + (len + 1 < rest && start[len + 1] == '\n' ? 2 : 1);
        } else {
            m_pos += len + (nl ? 1 : 0);
        }
        return QByteArrayView(start, len);
    }
    // The next line, as take() gives it, with onTab(offset) called for each
    // TAB of it in order: one walk over its bytes.
    template <typename OnTab>
    QByteArrayView takeWithTabs(OnTab onTab)
    {
        if (m_pos >= m_n)
            return {};
        const char *start = m_p + m_pos;
        const qsizetype rest = m_n - m_pos;
        const qsizetype len = scanLine(start, rest, onTab);
        if (len < rest && start[len] == '\r')
            m_pos += len + (len + 1 < rest && start[len + 1] == '\n' ? 2 : 1);
        else
            m_pos += len + (len < rest ? 1 : 0);
        return QByteArrayView(start, len);
    }
    // The next line split at TAB into at most N fields (missing ones stay
    // empty), and in `tabs` the number of TABs of the whole line.
    template <size_t N>
    QByteArrayView takeFields(std::array<QByteArrayView, N> &out, qsizetype &tabs)
    {
        FieldSplitter<N> split(m_pos < m_n ? m_p + m_pos : nullptr, out);
        const QByteArrayView line = takeWithTabs([&split](qsizetype tab) { split(tab); });
        split.end(line.size());
        tabs = split.tabs;
        return line;
    }
    // Skips k lines; false when the text ends before them.
    bool skip(qint64 k)
    {
        for (qint64 i = 0; i < k; ++i) {
            if (atEnd())
                return false;
            take();
        }
        return true;
    }

private:
    const char *m_p;
    qsizetype m_n;
    qsizetype m_pos = 0;
};

QByteArrayView firstField(QByteArrayView line)
{
    const qsizetype t = line.indexOf('\t');
    return t < 0 ? line : line.first(t);
}

// The number of TABs in a line.
qsizetype tabCount(QByteArrayView line)
{
    qsizetype k = 0;
    scanLine(line.data(), line.size(), [&k](qsizetype) { ++k; });
    return k;
}

// Splits a line at TAB into at most N fields (missing ones stay empty);
// returns the number of TABs of the whole line.
template <size_t N>
qsizetype splitFields(QByteArrayView line, std::array<QByteArrayView, N> &out)
{
    FieldSplitter<N> split(line.data(), out);
    split.end(scanLine(line.data(), line.size(), [&split](qsizetype tab) { split(tab); }));
    return split.tabs;
}

// The platform's number reading: leading numeric part, 0 when none.
std::optional<double> numberOf(QByteArrayView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = false;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double v = text.sliced(start, i - start).toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

qint64 toInt(double v)
{
    if (!(v > -9.0e18 && v < 9.0e18))
        return v < 0 ? std::numeric_limits<qint64>::min() / 2 : std::numeric_limits<qint64>::max() / 2;
    return qint64(v);   // truncated toward zero
}

qint64 intOf(QByteArrayView text) { return toInt(numberOf(text).value_or(0.0)); }

qint64 countOf(QByteArrayView line) { return std::max<qint64>(0, intOf(firstField(line))); }

// Texts met before, by their bytes: an open-addressed table of hashes (kept
// at most half full) over the entries, which never move. The hash reads
// eight bytes at a time and starts from the process's seed, so that no file
// can be written to make its texts collide.
class TextTable {
public:
    static quint64 hashOf(QByteArrayView v)
    {
        const char *p = v.data();
        qsizetype n = v.size();
        static const quint64 seed = quint64(size_t(QHashSeed::globalSeed()));
        quint64 h = (seed ^ quint64(n)) * 0x9E3779B97F4A7C15ULL;
        auto mix = [&h](quint64 w) {
            h = (h ^ w) * 0xFF51AFD7ED558CCDULL;
            h ^= h >> 32;
        };
        for (; n >= 8; p += 8, n -= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            mix(w);
        }
        if (n > 0) {
            quint64 w = 0;
            std::memcpy(&w, p, size_t(n));
            mix(w);
        }
        return h ^ (h >> 29);
    }
    const QString *find(QByteArrayView v, quint64 hash) const
    {
        if (m_slots.empty())
            return nullptr;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (!slot.entry)
                return nullptr;
            if (slot.hash == hash && slot.entry->key.size() == v.size()
                && (v.isEmpty() || std::memcmp(slot.entry->key.constData(), v.data(), size_t(v.size())) == 0))
                return &slot.entry->value;
        }
    }
    // `v` is not in the table yet.
    const QString &insert(QByteArrayView v, quint64 hash, QString value)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            grow();
        m_entries.push_back({v.toByteArray(), std::move(value)});
        place({hash, &m_entries.back()});
        return m_entries.back().value;
    }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    void clear()
    {
        m_slots = {};
        m_entries = {};
    }

private:
    struct Entry {
        QByteArray key;
        QString value;
    };
    struct Slot {
        quint64 hash = 0;
        Entry *entry = nullptr;
    };
    void place(const Slot &s)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = size_t(s.hash) & mask;
        while (m_slots[i].entry)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
    void grow()
    {
        std::vector<Slot> old(std::max<size_t>(64, m_slots.size() * 2));
        old.swap(m_slots);
        for (const Slot &s : old)
            if (s.entry)
                place(s);
    }
    std::vector<Slot> m_slots;
    std::deque<Entry> m_entries;
};

class Decoder {
public:
    explicit Decoder(bool utf8) : m_utf8(utf8) {}
    QString operator()(QByteArrayView v) const
    {
        if (v.isEmpty())
            return QString();
        if (m_utf8 || v.isValidUtf8())
            return QString::fromUtf8(v);
        return routines::CorrigeTexte(v.toByteArray());
    }
    // Shares one QString between equal texts (types, categories, dates...).
    // A column whose texts seldom repeat stops being shared: keeping them
    // would cost more than it saves.
    const QString &intern(QByteArrayView v)
    {
        if (!m_sharing) {
            m_scratch = (*this)(v);
            return m_scratch;
        }
        ++m_lookups;
        const quint64 hash = TextTable::hashOf(v);
        if (const QString *known = m_cache.find(v, hash)) {
            ++m_hits;
            return *known;
        }
        if (m_cache.size() >= kInternLimit || (m_lookups >= 4096 && m_hits * 2 < m_lookups)) {
            m_sharing = false;
            m_cache.clear();
            m_scratch = (*this)(v);
            return m_scratch;
        }
        return m_cache.insert(v, hash, (*this)(v));
    }

private:
    bool m_utf8;
    bool m_sharing = true;
    qint64 m_lookups = 0, m_hits = 0;
    TextTable m_cache;
    QString m_scratch;
};

template <typename F>
const QString &cached(TextTable &cache, QByteArrayView v, QString &scratch, F make)
{
    const quint64 hash = TextTable::hashOf(v);
    if (const QString *known = cache.find(v, hash))
        return *known;
    if (cache.size() >= kInternLimit) {
        scratch = make(v);
        return scratch;
    }
    return cache.insert(v, hash, make(v));
}

// The date correction of a read date: a well-formed date whose day fits its
// month is kept as it is; anything else goes through routines.
QString correctedDate(const QString &date)
{
    if (date.size() == 10 && date.at(2) == QLatin1Char('/') && date.at(5) == QLatin1Char('/')) {
        bool ok = true;
        for (int p : {0, 1, 3, 4, 6, 7, 8, 9})
            if (date.at(p).unicode() < '0' || date.at(p).unicode() > '9') {
                ok = false;
                break;
            }
        if (ok) {
            const qint64 d = document::dateNum(date);
            const qint64 day = d % 100, month = (d / 100) % 100, year = d / 10000;
            if (day <= routines::nbjoursMois(month, year))
                return date;
        }
    }
    return routines::CorrectionDate(date);
}

bool validMonthNumber(qint64 x)
{
    if (x < 0)
        return false;
    const qint64 y = x / 100, m = x % 100;
    return y >= 1000 && y <= 9999 && m >= 0 && m <= 12;
}

// A count as the writer writes it: digits only (an old document may add
// ".00"), in its first field. Anything else, "1e18" or an empty line among
// them, is a damaged count.
std::optional<qint64> plainCount(QByteArrayView line)
{
    QByteArrayView f = firstField(line).trimmed();
    const qsizetype dot = f.indexOf('.');
    if (dot >= 0) {
        const QByteArrayView decimals = f.sliced(dot + 1);
        if (!std::all_of(decimals.begin(), decimals.end(), [](char c) { return c == '0'; }))
            return std::nullopt;
        f = f.first(dot);
    }
    if (f.isEmpty() || f.size() > 15 || !std::all_of(f.begin(), f.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return f.toLongLong();
}

// The least number of TABs of each kind of line. A line of one kind never
// passes for another: a value line has one TAB or none, a budget line two or
// three, automatic operations six to nine, operations eight or nine. So a line
// end gained or lost, which shifts every following line by one, shows where a
// line of one kind stands in the place of another.
constexpr qsizetype kOperationTabs = 6;
constexpr qsizetype kAutomaticTabs = 5;
// A budget line is its category and two amounts; the current layout adds a
// TAB and a comment, which a document may lack.
constexpr qsizetype kBudgetTabs = 2;
constexpr QByteArrayView kBudgetComment("// one line of budget");

qint64 frameRowCount(qint64 v) { return v < -380 ? 32 : (v < -370 ? 28 : 10); }

bool blankLine(QByteArrayView line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Takes up to `count` lines that have at least `tabs` TABs; returns how many
// it took, stopping at the first line that has fewer or at the end.
qint64 takeLinesOfKind(Lines &lines, qint64 count, qsizetype tabs)
{
    qint64 k = 0;
    while (k < count && !lines.atEnd()) {
        Lines probe = lines;
        qsizetype found = 0;
        probe.takeWithTabs([&found](qsizetype) { ++found; });
        if (found < tabs)
            break;
        lines = probe;
        ++k;
    }
    return k;
}

// The next line that has at least `tabs` TABs; the lines before it are passed
// over (in an exact document there are none).
QByteArrayView nextOfKind(Lines &lines, qsizetype tabs)
{
    while (!lines.atEnd()) {
        const QByteArrayView line = lines.take();
        if (tabCount(line) >= tabs)
            return line;
    }
    return {};
}

// How many lines from `from` up to `to` have at least `tabs` TABs.
qint64 linesOfKindBetween(const QByteArray &bytes, qsizetype from, qsizetype to, qsizetype tabs)
{
    Lines lines(bytes);
    lines.seek(from);
    qint64 k = 0;
    while (!lines.atEnd() && lines.pos() < to)
        if (tabCount(lines.take()) >= tabs)
            ++k;
    return k;
}

// The value line, from `from` on, whose comment is `comment` (its whole text
// after its one TAB).
std::optional<qsizetype> findComment(const QByteArray &bytes, qsizetype from, QByteArrayView comment)
{
    Lines lines(bytes);
    lines.seek(from);
    while (!lines.atEnd()) {
        const qsizetype at = lines.pos();
        const QByteArrayView line = lines.take();
        const qsizetype t = line.indexOf('\t');
        if (t >= 0 && line.sliced(t + 1) == comment)
            return at;
    }
    return std::nullopt;
}

// ---- value forms -------------------------------------------------------------

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number as the writer writes it: digits, with "-" before them when
// negative.
bool wholeNumberShape(QByteArrayView t)
{
    if (!t.isEmpty() && t[0] == '-')
        t = t.sliced(1);
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), isDigit);
}

// A number in file form: digits, "-" before them when negative, and a
// decimal part after a point ("1.00", "-4.00", "1234.5"; a comma in older
// writers).
bool fileNumberShape(QByteArrayView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && t[i] == '-')
        ++i;
    const qsizetype start = i;
    while (i < n && isDigit(t[i]))
        ++i;
    if (i == start)
        return false;
    if (i < n && (t[i] == '.' || t[i] == ',')) {
        const qsizetype decimals = ++i;
        while (i < n && isDigit(t[i]))
            ++i;
        if (i == decimals)
            return false;
    }
    return i == n;
}

// An amount as the older writers showed it: digits grouped and split by "."
// and "," (the rightmost is the decimal point), blanks, apostrophes (' or ’,
// in UTF-8 or Mac Roman) or no-break spaces between the groups, "-" before
// them when negative.
bool shownNumberShape(QByteArrayView t)
{
    qsizetype i = 0;
    qsizetype n = t.size();
    while (i < n && t[i] == ' ')
        ++i;
    while (n > i && t[n - 1] == ' ')
        --n;
    if (i < n && t[i] == '-')
        ++i;
    bool digits = false;
    while (i < n) {
        const uchar c = uchar(t[i]);
        if (isDigit(char(c))) {
            digits = true;
            ++i;
        } else if (c == '.' || c == ',' || c == ' ' || c == '\'' || c == 0xA0 || c == 0xCA || c == 0xD5) {
            // 0xA0, 0xCA: a no-break space in the old single-byte encodings;
            // 0xD5: the right single quote of Mac Roman.
            ++i;
        } else if (c == 0xC2 && i + 1 < n && uchar(t[i + 1]) == 0xA0) {
            i += 2;
        } else if (c == 0xE2 && i + 2 < n && uchar(t[i + 1]) == 0x80
                   && (uchar(t[i + 2]) == 0xAF || uchar(t[i + 2]) == 0x99)) {
            i += 3;   // a narrow no-break space, or the right single quote ’
        } else {
            return false;
        }
    }
    return digits;
}

// The largest sort state and frame value the account holds: a header press
// doubles the sort state up to it, and every sum of a frame value with a
// screen measure stays within 64 bits.
constexpr qint64 kHeldLimit = qint64(1) << 62;

// A whole number as the writer writes it ("-40", "0123"), within what the
// account holds: its value, read exactly; nothing for any other text.
std::optional<qint64> heldWhole(QByteArrayView t)
{
    if (!wholeNumberShape(t))
        return std::nullopt;
    const bool negative = t[0] == '-';
    quint64 x = 0;
    for (char c : negative ? t.sliced(1) : t) {
        x = x * 10 + quint64(c - '0');
        if (x > quint64(kHeldLimit))
            return std::nullopt;
    }
    return negative ? -qint64(x) : qint64(x);
}

// A value without the blanks that follow it: the older writers may have
// left one before the TAB and comment, and their readers took the leading
// number.
QByteArrayView withoutTrailingBlanks(QByteArrayView t)
{
    while (!t.isEmpty() && t.back() == ' ')
        t.chop(1);
    return t;
}

bool amountTooLarge(QByteArrayView field)
{
    return field.size() > routines::kMaxAmountDigits && routines::AmountTooLarge(QString::fromLatin1(field));
}

// An amount or a balance field: empty for no amount; the file form from
// version -224 on, the shown form before; never beyond the range of amounts
// and balances (routines::kMaxCents).
bool amountShape(QByteArrayView t, bool fileForm)
{
    if (t.isEmpty())
        return true;
    return (fileForm ? fileNumberShape(t) : shownNumberShape(t)) && !amountTooLarge(t);
}

// A balance line of the older layouts is read whole: its first field is the
// amount, and what follows its TAB is a comment without digits, or more of
// the same number.
bool wholeLineAmountShape(QByteArrayView line)
{
    const qsizetype t = line.indexOf('\t');
    if (t < 0)
        return amountShape(line, false);
    const QByteArrayView rest = line.sliced(t + 1);
    if (!amountShape(line.first(t), false) || amountTooLarge(line))
        return false;
    return std::none_of(rest.begin(), rest.end(), isDigit) || shownNumberShape(rest);
}

// A date as dd/mm/yyyy digits; what the digits say is corrected when read.
bool dateShape(QByteArrayView d)
{
    if (d.size() != 10 || d[2] != '/' || d[5] != '/')
        return false;
    for (int p : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!isDigit(d[p]))
            return false;
    return true;
}

// A running balance as written with its row. The reader counts the
// balances again in date order, which the doors keep within the range; the
// written one ran in the order the list was sorted in, by any column, and
// may lie beyond the range there: any sum whole cents hold is one the
// program wrote. Only where the balances are shown as written (no sort
// state) does the range hold for it as for an amount.
bool runningBalanceShape(QByteArrayView t, bool fileForm, bool recounted)
{
    if (!recounted)
        return amountShape(t, fileForm);
    // Seventeen whole digits: every sum whole cents (qint64) hold.
    constexpr int kWrittenSumDigits = 17;
    return t.isEmpty()
        || ((fileForm ? fileNumberShape(t) : shownNumberShape(t))
            && (t.size() <= kWrittenSumDigits
                || !routines::AmountTooLarge(QString::fromLatin1(t), kWrittenSumDigits)));
}

// Whether the values of an operation line, split into `f`, are in the forms
// its writer wrote: the date as dd/mm/yyyy digits, the amounts and the
// balance as amounts, the rank as a number; in the current layout the line
// also holds exactly its nine TABs (`tabs`). Checked as each line is read.
bool operationWellFormed(const std::array<QByteArrayView, 9> &f, qsizetype tabs, qint64 v, bool balancesRecounted)
{
    const bool fileForm = v <= -224;
    // The writers of -300 to -499 wrote the rank as the list showed it,
    // grouped past a thousand ("1,001.00").
    return (v > -500 || tabs == 9) && dateShape(f[1]) && amountShape(f[5], fileForm) && amountShape(f[6], fileForm)
        && runningBalanceShape(f[7], fileForm, balancesRecounted)
        && (v > -300 || f[8].isEmpty() || (v > -500 ? shownNumberShape(f[8]) : fileNumberShape(f[8])));
}

// ---- where the groups stand --------------------------------------------------

// The place of each group of a document (offsets of lines in the text). For
// an exact document it is what the counts announce; for a damaged one, what
// the lines still show: the comments of the value lines, the kinds of the
// list lines, the budget lines at the end.
struct Layout {
    qint64 v = 0;
    bool exact = false;
    qsizetype operations = 0;   // the first operation line
    qint64 n = 0;               // operation lines
    qsizetype balances = 0;     // the initial balance line
    qsizetype monthlyCount = 0;
    qsizetype monthly = 0;
    qint64 m = 0;
    qsizetype annual = 0;
    qint64 a = 0;
    qsizetype statistics = 0;   // statistics period, frames, last automatic month
    qsizetype tailEnd = 0;      // the budget count line, or the end
    qsizetype budget = 0;       // the first budget line
    qint64 b = 0;
};

// The rows of the value lines from the initial balance to the cheque number,
// and those from the statistics period to the last automatic month, by their
// comments.
constexpr std::array<const char *, 6> kHeadComments = {
    "// Initial balance", "// bank balance", "// day for entry", "// month for entry", "// year for entry",
    "// next cheque number"};

std::vector<QByteArrayView> tailComments(qint64 v)
{
    std::vector<QByteArrayView> c = {"// start day for statistics", "// start month for statistics",
                                     "// start annual for statistics", "// last day for statistics",
                                     "// last month for statistics", "// last annual for statistics",
                                     "// horizontal position of the main window",
                                     "// vertical position of the main window", "// width of the main window",
                                     "// height of the main window"};
    for (const document::FrameLine &line : document::frameLines())
        if (line.readBelow == 0 || v < line.readBelow)
            c.emplace_back(line.comment);
    c.emplace_back("// last month where automatic operations were written");
    return c;
}

// A run of value lines. In an exact document, or a damaged one whose run
// still has its number of lines, the rows are its lines in order; otherwise
// each row is the line that carries the row's comment, the lines between two
// rows so found stand for the rows between them when there are as many, and
// the lines that end a cut text for the rows that follow the last one found
// (the last line when its value is whole, its TAB written). A row whose line
// is lost reads as an empty line.
class ValueRun {
public:
    ValueRun(const QByteArray &bytes, qsizetype from, qsizetype to, std::vector<QByteArrayView> comments, bool exact)
        : m_lines(bytes), m_comments(std::move(comments))
    {
        m_lines.seek(from);
        m_to = to;
        if (exact)
            return;
        Lines probe = m_lines;
        while (!probe.atEnd() && probe.pos() < to)
            m_run.push_back(probe.take());
        if (qsizetype(m_run.size()) == qsizetype(m_comments.size()))
            return;
        for (QByteArrayView line : m_run)
            if (std::find(m_comments.begin(), m_comments.end(), commentOf(line)) != m_comments.end())
                m_byComment = true;
        if (m_byComment)
            place(probe.atEnd(), !bytes.endsWith('\n') && !bytes.endsWith('\r'));
    }
    QByteArrayView take()
    {
        const size_t row = m_row++;
        if (!m_byComment)
            return m_lines.pos() < m_to ? m_lines.take() : QByteArrayView();
        if (row >= m_lineOf.size() || m_lineOf[row] < 0)
            return {};
        return m_run[size_t(m_lineOf[row])];
    }

private:
    static QByteArrayView commentOf(QByteArrayView line)
    {
        const qsizetype t = line.indexOf('\t');
        return t < 0 ? QByteArrayView() : line.sliced(t + 1);
    }
    // The line of each row. `atEnd`: the run ends the text, which `cut`
    // ends inside its last line.
    void place(bool atEnd, bool cut)
    {
        const qsizetype rows = qsizetype(m_comments.size()), lines = qsizetype(m_run.size());
        m_lineOf.assign(size_t(rows), -1);
        // The rows whose comments are there. The same comment may stand on
        // more than one row: the k-th of them takes the k-th such line.
        for (qsizetype row = 0; row < rows; ++row) {
            auto k = std::count(m_comments.begin(), m_comments.begin() + row, m_comments[size_t(row)]);
            for (qsizetype i = 0; i < lines; ++i)
                if (commentOf(m_run[size_t(i)]) == m_comments[size_t(row)] && k-- == 0) {
                    m_lineOf[size_t(row)] = i;
                    break;
                }
        }
        // The rows between two found in order, and those after the last.
        qsizetype lastRow = -1, lastLine = -1;
        for (qsizetype row = 0; row <= rows; ++row) {
            if (row < rows && m_lineOf[size_t(row)] < 0)
                continue;
            const qsizetype line = row < rows ? m_lineOf[size_t(row)] : lines;
            if (line <= lastLine)
                return;   // found out of order: nothing more is placed
            const qsizetype gapRows = row - lastRow - 1, gapLines = line - lastLine - 1;
            if (gapRows > 0 && gapRows == gapLines) {
                for (qsizetype k = 1; k <= gapRows; ++k)
                    m_lineOf[size_t(lastRow + k)] = lastLine + k;
            } else if (row == rows && atEnd && gapLines > 0 && gapLines < gapRows) {
                for (qsizetype k = 1; k <= gapLines; ++k)
                    if (!(cut && lastLine + k == lines - 1 && m_run.back().indexOf('\t') < 0))
                        m_lineOf[size_t(lastRow + k)] = lastLine + k;
            }
            lastRow = row;
            lastLine = line;
        }
    }
    Lines m_lines;
    qsizetype m_to = 0;
    std::vector<QByteArrayView> m_comments;
    std::vector<QByteArrayView> m_run;
    std::vector<qsizetype> m_lineOf;
    size_t m_row = 0;
    bool m_byComment = false;
};

// The layout that the version and the counts announce, when the text is
// exactly that: every count a plain number, every announced line present and
// of its kind, nothing after the last line but blank lines, and the last line
// whole. One changed byte in a count or a line end shifts every line after
// it: such a document is never taken for the account it was.
std::optional<Layout> exactLayout(const QByteArray &bytes, qint64 v)
{
    Layout L;
    L.v = v;
    L.exact = true;
    Lines lines(bytes);
    const QByteArrayView firstLine = lines.take();
    std::optional<qint64> n;
    if (v < 0) {
        if ((v <= -350 && !lines.skip(1)) || (v <= -180 && !lines.skip(1)) || lines.atEnd())
            return std::nullopt;
        n = plainCount(lines.take());
    } else {
        n = plainCount(firstLine);
        if (n && *n != v)
            return std::nullopt;
    }
    if (!n)
        return std::nullopt;
    L.operations = lines.pos();
    L.n = *n;
    if (takeLinesOfKind(lines, L.n, kOperationTabs) != L.n)
        return std::nullopt;
    L.balances = lines.pos();
    if (!lines.skip(6) || lines.atEnd())
        return std::nullopt;
    L.monthlyCount = lines.pos();
    const std::optional<qint64> m = plainCount(lines.take());
    L.monthly = lines.pos();
    if (!m || takeLinesOfKind(lines, *m, kAutomaticTabs) != *m || lines.atEnd())
        return std::nullopt;
    L.m = *m;
    const std::optional<qint64> a = plainCount(lines.take());
    L.annual = lines.pos();
    if (!a || takeLinesOfKind(lines, *a, kAutomaticTabs) != *a)
        return std::nullopt;
    L.a = *a;
    L.statistics = lines.pos();
    if (!lines.skip(6 + frameRowCount(v)) || lines.atEnd())
        return std::nullopt;
    lines.take();   // the last month of automatic operations
    L.tailEnd = lines.pos();
    if (v <= -290) {
        if (lines.atEnd())
            return std::nullopt;
        const std::optional<qint64> b = plainCount(lines.take());
        if (!b)
            return std::nullopt;
        L.budget = lines.pos();
        L.b = *b;
        for (qint64 j = 0; j < *b; ++j) {
            if (lines.atEnd())
                return std::nullopt;
            const QByteArrayView line = lines.take();
            const qsizetype tabs = tabCount(line);
            if ((v <= -500 || j == *b - 1) && tabs < kBudgetTabs)
                return std::nullopt;
            // In the current layout a TAB more stands inside the entry or its
            // comment: either way the line is not what the writer wrote.
            if (v <= -500 && tabs > kBudgetTabs + 1)
                return std::nullopt;
            if (v <= -500 && tabs == kBudgetTabs) {
                // Without its comment: the comment glued to the yearly amount
                // (its TAB lost), or a last line that may have been cut short.
                if (line.endsWith(kBudgetComment))
                    return std::nullopt;
                if (lines.atEnd() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
                    return std::nullopt;
            }
        }
    }
    // Harmless: blank lines, or lines of blanks, after the last line.
    while (!lines.atEnd())
        if (!blankLine(lines.take()))
            return std::nullopt;
    return L;
}

// The lines that trail the text, blank lines left out.
std::vector<std::pair<qsizetype, QByteArrayView>> linesFrom(const QByteArray &bytes, qsizetype from)
{
    std::vector<std::pair<qsizetype, QByteArrayView>> out;
    Lines lines(bytes);
    lines.seek(from);
    while (!lines.atEnd()) {
        const qsizetype at = lines.pos();
        out.emplace_back(at, lines.take());
    }
    while (!out.empty() && blankLine(out.back().second))
        out.pop_back();
    return out;
}

// The groups of a damaged document, as far as they can still be placed: the
// value lines by their comments where they carry them, the operations and
// automatic operations as the lines of their kind between them, the budget
// lines at the end of the text. A group whose place is lost is empty.
Layout damagedLayout(const QByteArray &bytes, qint64 v)
{
    Layout L;
    L.v = v;
    Lines lines(bytes);
    lines.take();
    if (v < 0) {
        if (v <= -350)
            lines.take();
        if (v <= -180)
            lines.take();
        lines.take();   // the count: the lines present say how many there are
    }
    L.operations = lines.pos();
    if (const auto at = findComment(bytes, L.operations, kHeadComments[0])) {
        L.balances = *at;
        L.n = linesOfKindBetween(bytes, L.operations, *at, kOperationTabs);
    } else {
        L.n = takeLinesOfKind(lines, std::numeric_limits<qint64>::max(), kOperationTabs);
        L.balances = lines.pos();
    }
    Lines c(bytes);
    if (const auto at = findComment(bytes, L.balances, "// number of monthly automatic operations")) {
        L.monthlyCount = *at;
    } else {
        c.seek(L.balances);
        c.skip(6);
        L.monthlyCount = c.pos();
    }
    c.seek(L.monthlyCount);
    c.take();
    L.monthly = c.pos();
    qsizetype annualCount;
    if (const auto at = findComment(bytes, L.monthly, "// number of annual automatic operations")) {
        annualCount = *at;
        L.m = linesOfKindBetween(bytes, L.monthly, annualCount, kAutomaticTabs);
    } else {
        L.m = takeLinesOfKind(c, std::numeric_limits<qint64>::max(), kAutomaticTabs);
        annualCount = c.pos();
    }
    c.seek(annualCount);
    c.take();
    L.annual = c.pos();
    if (const auto at = findComment(bytes, L.annual, "// start day for statistics")) {
        L.statistics = *at;
        L.a = linesOfKindBetween(bytes, L.annual, L.statistics, kAutomaticTabs);
    } else {
        L.a = takeLinesOfKind(c, std::numeric_limits<qint64>::max(), kAutomaticTabs);
        L.statistics = c.pos();
    }

    const auto rest = linesFrom(bytes, L.statistics);
    const qsizetype tailRows = 6 + frameRowCount(v) + 1;
    if (v > -290) {
        L.tailEnd = rest.empty() ? L.statistics : rest.back().first + 1;
        L.budget = L.tailEnd;
        return L;
    }
    // The budget count: by its comment; else the line before the budget
    // lines that end the text, when it counts them; else where it should be.
    std::optional<size_t> count;
    for (size_t i = 0; i < rest.size() && !count; ++i) {
        const QByteArrayView line = rest[i].second;
        const qsizetype t = line.indexOf('\t');
        if (t >= 0 && line.sliced(t + 1) == QByteArrayView("// number of lines for budget"))
            count = i;
    }
    if (!count) {
        size_t k = 0;
        while (k < rest.size() && rest[rest.size() - 1 - k].second.count('\t') >= kBudgetTabs)
            ++k;
        if (k < rest.size() && plainCount(rest[rest.size() - 1 - k].second) == qint64(k))
            count = rest.size() - 1 - k;
    }
    if (!count && rest.size() > size_t(tailRows))
        count = size_t(tailRows);
    if (!count) {
        L.tailEnd = rest.empty() ? L.statistics : rest.back().first + 1;
        L.budget = L.tailEnd;
        return L;
    }
    L.tailEnd = rest[*count].first;
    L.budget = *count + 1 < rest.size() ? rest[*count + 1].first : L.tailEnd;
    if (v <= -500) {
        for (size_t i = *count + 1; i < rest.size(); ++i)
            if (rest[i].second.count('\t') >= kBudgetTabs)
                ++L.b;
    } else {
        L.b = std::min<qint64>(countOf(rest[*count].second), qint64(rest.size() - *count - 1));
    }
    return L;
}

// Where the decimal part of an older sort state begins: at its "." or ","
// (-1 when it has none).
qsizetype sortStatePoint(QByteArrayView t)
{
    const qsizetype point = t.indexOf('.');
    return point >= 0 ? point : t.indexOf(',');
}

// Whether every value of an exact document, its operation lines apart (see
// operationWellFormed), is in a form its writer wrote: numbers as numbers,
// dates as dd/mm/yyyy digits, amounts as amounts. Any other value ("1e18",
// "0x7fffffff", a number in a date field) would be read as another one: the
// document is damaged. In the current layout, whose writer is known line by
// line, a line also holds exactly its TABs: one more or one less moves a
// value into the field of another.
bool valuesWellFormed(const QByteArray &bytes, const Layout &L, bool utf8)
{
    const qint64 v = L.v;
    const bool fileForm = v <= -224;
    const bool current = v <= -500;
    // A value line of the current layout: the value, then at most a TAB and
    // its comment.
    // An older layout's value may be followed by blanks, which its reader
    // passed over.
    auto value = [&](QByteArrayView line) {
        if (current && tabCount(line) > 1)
            return std::optional<QByteArrayView>();
        return std::optional<QByteArrayView>(current ? firstField(line) : withoutTrailingBlanks(firstField(line)));
    };
    auto tabsAre = [&](QByteArrayView line, qsizetype tabs) { return !current || tabCount(line) == tabs; };
    // The current writer writes UTF-8 only: any other byte is damage (older
    // layouts may hold the texts of an older encoding).
    if (current && !utf8)
        return false;
    Lines lines(bytes);
    const auto version = value(lines.take());
    if (!version || (v < 0 && !wholeNumberShape(*version)))
        return false;
    if (v <= -350) {
        // The sort state: a whole number in file form ("1.00", "-4.00"), the
        // older writers with the decimal comma too ("1,00"), within what a
        // header press can make of it.
        const auto sort = value(lines.take());
        if (!sort)
            return false;
        const qsizetype point = current ? sort->indexOf('.') : sortStatePoint(*sort);
        const QByteArrayView decimals = point < 0 ? QByteArrayView() : sort->sliced(point + 1);
        if (!heldWhole(point < 0 ? *sort : sort->first(point)) || (point >= 0 && decimals.isEmpty())
            || !std::all_of(decimals.begin(), decimals.end(), [](char c) { return c == '0'; }))
            return false;
    }
    while (lines.pos() < L.operations)   // the column widths and the count
        if (!value(lines.take()))
            return false;
    // The operation lines are checked as they are read (operationWellFormed).
    lines.seek(L.balances);
    // Both balances lie within the range as every amount does.
    for (int k = 0; k < 2; ++k) {
        const QByteArrayView line = lines.take();
        const auto amount = value(line);
        if (!amount || (fileForm ? !amountShape(*amount, true) : !wholeLineAmountShape(line)))
            return false;
    }
    for (int k = 0; k < 3; ++k)   // the entry date: texts as held
        if (!value(lines.take()))
            return false;
    const auto cheque = value(lines.take());
    if (!cheque || (!cheque->isEmpty() && !wholeNumberShape(*cheque)))
        return false;
    // Automatic operations: every layout took the shown forms.
    std::array<QByteArrayView, 9> g;
    for (const auto &[count, from, tabs] : {std::tuple{L.monthlyCount, L.monthly, qsizetype(7)},
                                            {L.annual, L.annual, qsizetype(9)}}) {
        lines.seek(count);
        if (count != from && !value(lines.take()))
            return false;
        for (qint64 i = 0; i < (from == L.monthly ? L.m : L.a); ++i) {
            const QByteArrayView line = lines.take();
            splitFields(line, g);
            if (!tabsAre(line, tabs) || !amountShape(g[5], false) || !amountShape(g[6], false))
                return false;
        }
        if (from == L.monthly && !value(lines.take()))   // the annual count
            return false;
    }
    // The statistics period is text as held; the frames are whole numbers.
    lines.seek(L.statistics);
    for (int k = 0; k < 6; ++k)
        if (!value(lines.take()))
            return false;
    for (qint64 i = 0; i < frameRowCount(v); ++i) {
        const auto frame = value(lines.take());
        if (!frame || !heldWhole(*frame))
            return false;
    }
    const auto lastMonth = value(lines.take());
    if (!lastMonth || (!lastMonth->isEmpty() && !wholeNumberShape(*lastMonth)))
        return false;
    if (v <= -290 && !value(lines.take()))   // the budget count
        return false;
    return true;
}

// The text of a document that holds NUL bytes, as far as it can be read: a
// run of NUL bytes that ends the text (the zero-filled tail a crash can
// leave) cuts it there, and every other run stands as one U+FFFD, so that no
// line or field moves and no value is taken for another.
QByteArray withoutNulBytes(const QByteArray &bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\0')
        --end;
    QByteArray out;
    out.reserve(end + 16);
    for (qsizetype i = 0; i < end;) {
        const qsizetype nul = bytes.indexOf('\0', i);
        const qsizetype stop = nul < 0 || nul > end ? end : nul;
        out.append(bytes.constData() + i, stop - i);
        i = stop;
        if (i < end) {
            out.append("\xEF\xBF\xBD");
            while (i < end && bytes[i] == '\0')
                ++i;
        }
    }
    return out;
}

// Gives the memory of a text the reader owns back to the system, page by
// page, once the rows made from it are in place: a large document then never
// holds all its text and all its rows at once. Only for a text held by the
// reader alone: a part given back reads as zeros, so it is never read again.
class PagesBehind {
public:
    PagesBehind(const QByteArray &bytes, bool owned)
    {
#ifdef Q_OS_LINUX
        const long page = ::sysconf(_SC_PAGESIZE);
        if (!owned || page <= 0 || bytes.size() < kLeast || !bytes.isDetached())
            return;
        m_page = quintptr(page);
        m_begin = quintptr(bytes.constData());
        m_end = m_begin + quintptr(bytes.size());
        m_done = (m_begin + m_page - 1) & ~(m_page - 1);   // the first whole page
#else
        Q_UNUSED(bytes);
        Q_UNUSED(owned);
#endif
    }
    // Gives back the whole pages before both `a` and `b` (null: not in the
    // way), a step at a time.
    void before(const char *a, const char *b)
    {
#ifdef Q_OS_LINUX
        if (!m_page)
            return;
        quintptr limit = m_end;
        for (const char *p : {a, b})
            if (p && quintptr(p) >= m_begin && quintptr(p) < limit)
                limit = quintptr(p);
        if (!a)
            return;
        limit &= ~(m_page - 1);
        if (limit < m_done + kStep)
            return;
        ::madvise(reinterpret_cast<void *>(m_done), size_t(limit - m_done), MADV_DONTNEED);
        m_done = limit;
#else
        Q_UNUSED(a);
        Q_UNUSED(b);
#endif
    }

private:
    // Smaller texts are kept whole: the memory of a text this large is taken
    // fresh from the system for every read anyway, while a smaller one's is
    // mostly used again, and would then have to be taken afresh.
    static constexpr qsizetype kLeast = 32 << 20;
    static constexpr quintptr kStep = 1 << 20;
    quintptr m_page = 0, m_begin = 0, m_end = 0, m_done = 0;
};

struct Screen {
    qint64 AL, AT, AW, AH;
    static Screen now()
    {
        const QRect r = seams::mainScreenArea();
        return {r.left(), r.top(), r.width(), r.height()};
    }
};

void leftCheck(qint64 &x, qint64 m)
{
    const Screen s = Screen::now();
    if (x < s.AL)
        x = s.AL;
    if (s.AW - m < x)
        x = s.AW - m;
}

void topCheck(qint64 &x, qint64 m)
{
    const Screen s = Screen::now();
    if (x < s.AT + 23)
        x = s.AT + 23;
    if (s.AH - m < x)
        x = s.AH - m;
}

void heightCheck(qint64 &h, qint64 minimum, qint64 &top)
{
    const Screen s = Screen::now();
    if (h < minimum)
        h = minimum;
    if (s.AH - 23 < h)
        h = s.AH - 23;
    if (s.AT + s.AH + 23 < top + h) {
        top = 50;
        h = s.AT + s.AH - 50 + 23;
    }
}

void splitterCheck(qint64 &middle, qint64 distance, qint64 height)
{
    if (middle >= height - distance)
        middle = height / 2;
}

QRect clampRect(qint64 l, qint64 t, qint64 w, qint64 h)
{
    auto c = [](qint64 x) { return int(std::clamp<qint64>(x, -1000000000LL, 1000000000LL)); };
    return QRect(c(l), c(t), c(w), c(h));
}

} // namespace

LectureResult Account::Lecture(QIODevice &device, const LectureOptions &options)
{
    return LectureBytes(device.readAll(), options);
}

LectureResult Account::LectureBytes(const QByteArray &bytes, const LectureOptions &options)
{
    try {
        return readText(bytes, options, false);
    } catch (const std::bad_alloc &) {
        return refusedForMemory(options);
    }
}

LectureResult Account::LectureBytes(QByteArray &&bytes, const LectureOptions &options)
{
    try {
        const QByteArray text = std::move(bytes);
        return readText(text, options, true);
    } catch (const std::bad_alloc &) {
        bytes = QByteArray();
        return refusedForMemory(options);
    }
}

// A document too large for the memory left is refused as a file that cannot
// be read, with the system's reason (the document itself may be sound):
// what was read of it so far is dropped, never shown as the account.
LectureResult Account::refusedForMemory(const LectureOptions &options)
{
    clearOperations();
    FieldOpAutoMois.clear();
    FieldOpAutoAnnee.clear();
    LectureResult result = readText(QByteArray(), options, false);
    result.accepted = false;
    result.message = unreadableFileMessage(SafeFile::SystemReason(ENOMEM));
    return result;
}

QString document::unreadableFileMessage(const QString &reason)
{
    return Document::efDocumentNonLu() + QLatin1Char('\n') + Files::efReason().arg(reason);
}

LectureResult Account::readText(const QByteArray &bytes, const LectureOptions &options, bool owned)
{
#ifdef QF_PROFILE_READER
    QElapsedTimer phaseTimer;
    phaseTimer.start();
#endif
    LectureResult result;
    const QDate today = seams::today();
    Lines lines(bytes);
    PHASE("split");

    // ---- version ---------------------------------------------------------
    // A NUL byte is damage: what can be read around it is recovered.
    if (bytes.contains('\0')) {
        LectureResult r = readText(withoutNulBytes(bytes), options, true);
        r.damaged = r.accepted;
        return r;
    }
    const QByteArrayView firstLine = Lines(lines).take();
    const std::optional<double> first = numberOf(firstField(firstLine));
    if (first && (toInt(*first) < -599 || toInt(*first) > 599)) {
        result.version = toInt(*first);
        result.message = Erreurs::Erreur18();
        return result;
    }
    const bool utf8 = bytes.isValidUtf8();
    std::optional<Layout> found = first ? exactLayout(bytes, toInt(*first)) : std::nullopt;
    if (found && !valuesWellFormed(bytes, *found, utf8))
        found->exact = false;
    if (!found) {
        // The first line itself may be what is damaged: a layout that the
        // rest of the text fits exactly tells the version.
        for (qint64 c : {-500, -499, -380, -370, -349, -289, -179}) {
            if (first && c == toInt(*first))
                continue;
            if ((found = exactLayout(bytes, c))) {
                found->exact = false;
                break;
            }
        }
    }
    const qsizetype tab = firstLine.indexOf('\t');
    const QByteArrayView firstComment = tab < 0 ? QByteArrayView() : firstLine.sliced(tab + 1);
    if (!found && firstComment.startsWith(QByteArrayView(" // direction of sorting"))) {
        // The version line is lost: the document starts at the sort state.
        LectureResult r = LectureBytes("-500\t // version number\n" + bytes, options);
        r.damaged = r.accepted;
        return r;
    }
    if (!found) {
        // A version line that lost its number but kept its comment.
        const bool versionLine = firstComment == QByteArrayView(" // version number");
        if (!first && !versionLine) {
            result.message = Document::efDocumentIllisible();
            return result;
        }
        found = damagedLayout(bytes, first && !(versionLine && !wholeNumberShape(firstField(firstLine)))
                                             ? toInt(*first) : -500);
    }
    const Layout &layout = *found;
    const qint64 v = layout.v;
    result.version = v;
    // A damaged document is read for what it holds; the caller keeps it apart
    // from its file.
    // Whether the document is exact; its operation lines are checked as they
    // are read, below.
    bool exact = layout.exact;

    PHASE("check");
    const AmountCodec &codec = this->codec();
    Decoder dec(utf8), decMark(utf8), decType(utf8), decDescription(utf8), decCategory(utf8);
    PHASE("codec");
    lines.take();   // the first line

    // ---- sort state, column widths, operations -----------------------------
    qint64 n = v;
    if (v < 0) {
        if (v <= -350)
        {
            // A sort state as written is read exactly; anything else (a
            // damaged document) by its leading number, kept within +-2^62,
            // so that a save and a reopen never change it.
            const QByteArrayView field = withoutTrailingBlanks(firstField(lines.take()));
            const qsizetype point = sortStatePoint(field);
            if (const auto held = heldWhole(point < 0 ? field : field.first(point))) {
                TriListOperation = *held;
            } else {
                constexpr double kSortLimit = double(kHeldLimit);
                const double t = numberOf(field).value_or(0.0);
                TriListOperation = t >= kSortLimit   ? kHeldLimit
                                   : t <= -kSortLimit ? -kHeldLimit
                                                      : qint64(t);
            }
        }
        if (v <= -180) {
            const QStringList stored = dec(firstField(lines.take())).split(QLatin1Char(','));
            static const QStringList defaults =
                QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0").split(QLatin1Char(','));
            QString w;
            for (int i = 0; i < 8; ++i) {
                if (i == 3)
                    w += QStringLiteral("1*");
                else
                    w += i < stored.size() && !stored.at(i).trimmed().isEmpty() ? stored.at(i).trimmed()
                                                                                : defaults.at(i);
                w += QLatin1Char(',');
            }
            // The list reports its widths back without the final comma.
            w += QStringLiteral("0");
            columnWidths = w;
        }
    }
    // The count line is passed over: the layout says how many lines follow.
    lines.seek(layout.operations);
    n = layout.n;

    beginResetModel();
    releaseAllRows();
    m_rows.reserve(size_t(n));
    TextTable dateCache, rankCache;
    // An amount's cents, and its cell text: an amount in the plain file form
    // gives exactly the text its cents give, which is made when the cell is
    // first read (true); any other form is converted now.
    m_amountTextCodec = m_codec;
    auto amount = [&](QByteArrayView v, QString &cell, qint64 &cents) {
        if (codec.plainFileCents(v, cents))
            return true;
        cell = codec.file2Util(v);
        cents = codec.fast() ? codec.fileCents(v) : codec.utilCents(cell);
        return false;
    };
    QString scratch;
    const QString markX = QStringLiteral("X"), markSpace = QStringLiteral(" ");
    auto isZero = [](QByteArrayView a) { return a.isEmpty() || a == QByteArrayView("0.00"); };
    // Ranks 0 to 99 as their cell texts, made once.
    std::array<QString, 100> ranks;
    std::array<bool, 100> rankMade{};
    auto smallRank = [&](int k) -> const QString & {
        if (!rankMade[size_t(k)]) {
            ranks[size_t(k)] = codec.file2Util(QByteArray::number(k));
            rankMade[size_t(k)] = true;
        }
        return ranks[size_t(k)];
    };
    QString previousDate;
    bool havePrevious = false;
    qint64 counter = 1;
    QByteArrayView previousRawDate;
    QString previousCorrected;
    const bool newAmounts = v <= -224;
    const bool storedRank = v <= -300;
    const bool balancesRecomputed = TriListOperation != 0;
    // Nothing reads the text before the line read last, or before the last
    // date met, again.
    PagesBehind release(bytes, owned);
    const char *previousLine = nullptr;
    std::array<QByteArrayView, 9> f;
    bool operationsWellFormed = true;
    // A rank no insertion gives (beyond the largest, or below 0) is damage,
    // and not taken.
    auto rankWritten = [&](const QString &rank) {
        const qint64 value = document::leadingInt(rank);
        if (value >= 0 && value <= kMaxRank)
            return rank;
        operationsWellFormed = false;
        return QString();
    };
    for (qint64 i = 0; i < n; ++i) {
        // Every line of an exact document's operations is one (its layout
        // was checked): they are not counted again.
        qsizetype tabs = 0;
        const QByteArrayView line = exact ? lines.takeFields(f, tabs) : nextOfKind(lines, kOperationTabs);
        if (!exact)
            tabs = splitFields(line, f);
        release.before(previousLine, previousRawDate.data());
        previousLine = line.data();
        if (exact && operationsWellFormed && !operationWellFormed(f, tabs, v, balancesRecomputed))
            operationsWellFormed = false;
        // An amount beyond the range is not taken for another.
        for (size_t k : {size_t(5), size_t(6)})
            if (amountTooLarge(f[k]))
                f[k] = {};
        OperationRow &row = newRow();
        // mark
        if (f[0].size() == 1 && (f[0][0] == 'x' || f[0][0] == 'X'))
            row.cells[kMark] = markX;
        else if (f[0].size() == 1 && f[0][0] == ' ')
            row.cells[kMark] = markSpace;
        else if (!f[0].isEmpty())
            row.cells[kMark] = decMark.intern(f[0]);
        // date
        if (!previousRawDate.isNull() && f[1] == previousRawDate) {
            row.cells[kDate] = previousCorrected;
        } else {
            previousCorrected = cached(dateCache, f[1], scratch, [&](QByteArrayView d) { return correctedDate(dec(d)); });
            previousRawDate = f[1].isNull() ? QByteArrayView("", 0) : f[1];
            row.cells[kDate] = previousCorrected;
        }
        if (!havePrevious || row.cells[kDate] != previousDate) {
            counter = 1;
            previousDate = row.cells[kDate];
            havePrevious = true;
        }
        // A cheque number is mostly met once: it is not kept for sharing.
        if (f[2].size() >= 5 && std::all_of(f[2].begin(), f[2].end(), [](char c) { return c >= '0' && c <= '9'; }))
            row.cells[kType] = QString::fromLatin1(f[2]);
        else
            row.cells[kType] = decType.intern(f[2]);
        row.cells[kDescription] = decDescription.intern(f[3]);
        row.cells[kCategory] = decCategory.intern(f[4]);
        // "0.00" and an empty field both give an empty cell.
        if (!isZero(f[5]))
            row.debitLazy = amount(f[5], row.cells[kDebit], row.debitCents);
        if (!isZero(f[6]))
            row.creditLazy = amount(f[6], row.cells[kCredit], row.creditCents);
        row.amountsKnown = true;
        // With a sort state the closing steps compute every running balance
        // again; only a document without one keeps the balances it holds.
        if (!balancesRecomputed)
            row.cells[kBalance] = newAmounts ? codec.file2Solde(f[7]) : codec.file2Util(f[7]);
        if (storedRank) {
            const QByteArrayView r = f[8];
            if (!r.isEmpty() && r.size() <= 2 && r[0] >= '0' && r[0] <= '9'
                && (r.size() == 1 || (r[1] >= '0' && r[1] <= '9')))
                row.cells[kRank] = smallRank(r.size() == 1 ? r[0] - '0' : (r[0] - '0') * 10 + (r[1] - '0'));
            else
                row.cells[kRank] = rankWritten(cached(rankCache, r, scratch, [&](QByteArrayView t) {
                    return codec.file2Util(t);
                }));
        } else {
            if (counter < 100) {
                row.cells[kRank] = smallRank(int(counter));
            } else {
                const QByteArray c = QByteArray::number(counter);
                row.cells[kRank] = cached(rankCache, c, scratch, [&](QByteArrayView t) { return codec.file2Util(t); });
            }
            ++counter;
        }
    }
    endResetModel();
    if (!operationsWellFormed)
        exact = false;
    result.damaged = !exact;
    PHASE("operations");

    // ---- balances, entry date, cheque number ------------------------------
    ValueRun head(bytes, layout.balances, layout.monthlyCount, {kHeadComments.begin(), kHeadComments.end()}, exact);
    {
        // A balance beyond the range is not taken for another (the document
        // is damaged): the account starts from no initial balance.
        auto held = [](QByteArrayView t) { return amountTooLarge(t) ? QByteArrayView() : t; };
        if (newAmounts) {
            FieldSoldeInit = codec.file2Simple(held(firstField(head.take())));
            FieldSoldeBanque = codec.file2Solde(held(firstField(head.take())));
        } else {
            FieldSoldeInit = codec.file2Simple(held(head.take()));
            FieldSoldeBanque = codec.file2Util(held(head.take()));
        }
    }
    joursaisie = dec(firstField(head.take()));
    moissaisie = dec(firstField(head.take()));
    anneesaisie = dec(firstField(head.take()));
    numerocheque = document::chequeForm(dec(firstField(head.take())));

    // ---- automatic operations ----------------------------------------------
    lines.seek(layout.monthly);
    const qint64 m = layout.m;
    FieldOpAutoMois.clear();
    for (qint64 i = 0; i < m; ++i) {
        std::array<QByteArrayView, 7> g;
        splitFields(nextOfKind(lines, kAutomaticTabs), g);
        for (size_t k : {size_t(5), size_t(6)})
            if (amountTooLarge(g[k]))
                g[k] = {};
        QStringList r(8);
        r[0] = QStringLiteral(" ");
        for (int k = 0; k < 5; ++k)
            r[k] = dec.intern(g[size_t(k)]);
        r[5] = codec.file2Util(g[5]);
        r[6] = codec.file2Util(g[6]);
        FieldOpAutoMois << r;
    }
    lines.seek(layout.annual);
    const qint64 a = layout.a;
    FieldOpAutoAnnee.clear();
    for (qint64 i = 0; i < a; ++i) {
        std::array<QByteArrayView, 9> g;
        splitFields(nextOfKind(lines, kAutomaticTabs), g);
        for (size_t k : {size_t(5), size_t(6)})
            if (amountTooLarge(g[k]))
                g[k] = {};
        QStringList r(9);
        r[0] = QStringLiteral(" ");
        for (int k = 0; k < 5; ++k)
            r[k] = dec.intern(g[size_t(k)]);
        r[5] = codec.file2Util(g[5]);
        r[6] = codec.file2Util(g[6]);
        if (v <= -170) {
            r[7] = dec(g[7]);
            r[8] = dec(g[8]);
        } else {
            const QString dayMonth = r[1];
            r[1] = dayMonth.left(2);
            r[8] = dayMonth.mid(3, 2);
            r[7] = QStringLiteral(" ");
        }
        FieldOpAutoAnnee << r;
    }

    // ---- statistics period -------------------------------------------------
    const QString year = QString::number(today.year());
    const struct {
        QString *target;
        QString fallback;
    } stats[] = {{&routines::StatJourDebut, QStringLiteral("01")}, {&routines::StatMoisDebut, QStringLiteral("01")},
                 {&routines::statAnneeDebut, year},                {&routines::StatJourFin, QStringLiteral("31")},
                 {&routines::statMoisFin, QStringLiteral("12")},   {&routines::statAnneeFin, year}};
    ValueRun tail(bytes, layout.statistics, layout.tailEnd, tailComments(v), exact);
    for (const auto &s : stats) {
        QString t = dec(firstField(tail.take()));
        if (routines::Asc2Dble(t) == 0.0)
            t = s.fallback;
        *s.target = t;
    }

    // ---- window frames -------------------------------------------------------
    // A frame value as written is read exactly; anything else (a damaged
    // document) by its leading number.
    auto frameValue = [](QByteArrayView line, bool wholeLine) {
        if (const auto held = heldWhole(withoutTrailingBlanks(firstField(line))))
            return *held;
        return intOf(wholeLine ? line : firstField(line));
    };
    auto value = [&]() { return frameValue(tail.take(), false); };
    {
        qint64 left = value(), top = value(), width = value(), height = value();
        const Screen s = Screen::now();
        if (width < 750)
            width = 750;
        if (height < 300)
            height = 300;
        if (left < s.AL)
            left = s.AL;
        if (s.AW < width)
            width = s.AW;
        if (s.AL + s.AW < left + width)
            left = s.AL + s.AW - width;
        if (top < s.AT + 23)
            top = s.AT + 23;
        if (s.AH - 23 < height)
            height = s.AH - 23;
        if (s.AT + s.AH + 23 < top + height)
            top = s.AT + s.AH - height + 23;
        windowFrame = clampRect(left, top, width, height);
        result.windowFrame = windowFrame;
        result.hasWindowFrame = true;
    }
    for (const document::FrameLine &line : document::frameLines()) {
        // A line newer than the document's layout is not there: the
        // property keeps its initial value.
        if (line.readBelow != 0 && !(v < line.readBelow))
            continue;
        qint64 &x = this->*line.field;
        x = frameValue(tail.take(), line.wholeLine);
        using Check = document::FrameLine::Check;
        switch (line.check) {
        case Check::Left:
            leftCheck(x, line.limit);
            break;
        case Check::Top:
            topCheck(x, line.limit);
            break;
        case Check::AtLeast:
            x = std::max<qint64>(x, line.limit);
            break;
        case Check::Height:
            heightCheck(x, line.limit, this->*document::frameField(line.window, document::FramePart::Top));
            break;
        case Check::Splitter:
            splitterCheck(x, line.limit, this->*document::frameField(line.window, document::FramePart::Height));
            break;
        }
    }

    PHASE("autos+frames");
    // ---- closing steps -------------------------------------------------------
    const qint64 currentMonth = qint64(today.year()) * 100 + today.month();
    {
        const QByteArrayView lastLine = firstField(tail.take());
        qint64 g;
        if (v > -210) {
            const double y = numberOf(anneesaisie.toUtf8()).value_or(0.0);
            const double mo = numberOf(moissaisie.toUtf8()).value_or(0.0);
            g = intOf(lastLine) == 1 ? toInt(y * 100 + (mo - 1)) : toInt(y * 100 + mo);
        } else {
            g = dec(lastLine).size() == 6 ? intOf(lastLine) : currentMonth;
        }
        // Only a real month (years 1000 to 9999, months 00 to 12) is taken:
        // anything else would post the automatic operations of thousands of
        // months.
        gDateAuto = validMonthNumber(g) ? g : currentMonth;
    }
    if (routines::gSaisieDateJour) {
        joursaisie = QString::number(today.day());
        moissaisie = QString::number(today.month());
        anneesaisie = QString::number(today.year());
    }
    if (v > -210) {
        for (auto &row : m_rows) {
            setRowCell(*row, kDebit, codec.file2Util(cellText(*row, kDebit).toUtf8()));
            setRowCell(*row, kCredit, codec.file2Util(cellText(*row, kCredit).toUtf8()));
        }
        CalcSolde();
    }
    if (count() >= 2) {
        if (routines::gDebutOrFin == routines::kNonPointee) {
            auto unpointed = [&](int r) {
                const QString &mk = m_rows[size_t(r)]->cells[kMark];
                return !(mk.size() == 1 && (mk.at(0) == QLatin1Char('x') || mk.at(0) == QLatin1Char('X')));
            };
            if (TriListOperation == 1) {
                result.listPosition = count();
                for (int r = 0; r < count(); ++r)
                    if (unpointed(r)) {
                        result.listPosition = r + 1;
                        break;
                    }
            } else if (TriListOperation == -1) {
                result.listPosition = 1;
                for (int r = count() - 1; r >= 0; --r)
                    if (unpointed(r)) {
                        result.listPosition = r + 1;
                        break;
                    }
            }
        } else if (routines::gDebutOrFin == routines::kDateJour) {
            result.listPosition = CalIndex(QString::number(today.day()), QString::number(today.month()),
                                           QString::number(today.year()));
        }
    }
    if (!FieldOpAutoAnnee.isEmpty() || !FieldOpAutoMois.isEmpty()) {
        const int due = dueMonthCount();
        result.dueMonths = due;
        if (due >= 2) {
            result.askForDueMonths = true;
        } else if (due == 1 && options.postOneDueMonth) {
            options.postOneDueMonth(1);
        }
    }
    if (v > -280)
        UtiliserLibelleCategories();
    if (v <= -290) {
        lines.seek(layout.budget);
        NbBudget = layout.b;
        ListeBudget = QStringList(qsizetype(NbBudget + 1));
        for (qint64 j = 0; j < NbBudget; ++j) {
            // In a damaged document of the current layout, the lines that
            // are not budget lines are passed over.
            QByteArrayView line = exact || v > -500 ? lines.take() : nextOfKind(lines, kBudgetTabs);
            if (!exact && line.count('\t') == kBudgetTabs && line.endsWith(kBudgetComment))
                line.chop(kBudgetComment.size());
            qsizetype cut = -1, tabs = 0;
            for (qsizetype k = 0; k < line.size(); ++k)
                if (line[k] == '\t' && ++tabs == 3) {
                    cut = k;
                    break;
                }
            ListeBudget[j] = dec(cut < 0 ? line : line.first(cut));
        }
    }
    PHASE("closing");
    InitlbIndex();
    PHASE("index");
    sortByColumn(1, TriListOperation > 0);
    PHASE("sort");
    CalcSolde();
    PHASE("balance");
    // Rows each within the range whose sums are not (no writer of the
    // program makes them) are damage too: the account is shown for what it
    // holds, its sums exact, and never attached to the file.
    if (!balancesInRange())
        result.damaged = true;

    result.columnWidths = columnWidths;
    result.accepted = true;
    return result;
}
