// The preferences file "Quillfen prefs": where it lives, its reader (every
// layout it has had) and its writer (layout 500).

#include "app/capplication.h"

#include "foundations/routines.h"
#include "foundations/safefile.h"
#include "foundations/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <new>
#include <limits>
#include <sys/stat.h>

namespace {

QString g_prefsFolder;
// The preferences file that existed at start-up but could not be read: its
// content is unknown, so quitting must not replace it with the defaults.
QString g_unreadablePrefs;

// One bound for the file, shared by its writer and its reader, so that
// whatever a quit writes the next start reads, and a start never spends
// long on a file no quit wrote.
constexpr qint64 kMaxPrefsSize = Capplication::kMaxPrefsSize;

// Whether anything (a file, a folder, a link, even a dangling one) has that
// name.
bool isEntry(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// ---- reading ------------------------------------------------------------------

// Reads one layout (any version) from the file's bytes into the settings.
void readLayout(QByteArrayView data);

// The leading decimal number of a value, truncated toward zero; 0 when the
// value does not begin with a number. Leading blanks are skipped; the result
// saturates instead of overflowing.
qint64 leadingNumber(QByteArrayView value)
{
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n && (value.at(i) == ' ' || value.at(i) == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (value.at(i) == '-' || value.at(i) == '+')) {
        negative = value.at(i) == '-';
        ++i;
    }
    constexpr qint64 kMax = std::numeric_limits<qint64>::max() / 10 - 10;
    qint64 result = 0;
    while (i < n && value.at(i) >= '0' && value.at(i) <= '9') {
        if (result < kMax)
            result = result * 10 + (value.at(i) - '0');
        ++i;
    }
    return negative ? -result : result;
}

// The value of a line: the text before its first TAB.
QByteArrayView lineValue(QByteArrayView line)
{
    const qsizetype tab = line.indexOf('\t');
    return tab < 0 ? line : line.first(tab);
}

// The end of the line that starts at `from`: its first CR or LF, or the end.
qsizetype lineEnd(QByteArrayView data, qsizetype from)
{
    const char *const begin = data.data();
    const char *p = begin + from;
    const char *const end = begin + data.size();
    while (p != end && *p != '\n' && *p != '\r')
        ++p;
    return p - begin;
}

// The lines of the file, split at CR LF, CR or LF, read one after the other
// as views of the bytes: the file is held once, whatever its lines.
class PrefsReader {
public:
    explicit PrefsReader(QByteArrayView data) : m_data(data)
    {
        for (qsizetype at = 0; at < m_data.size(); ++m_lines)
            at = nextLine(at);
    }

    bool atEnd() const { return m_next >= m_lines; }
    qsizetype remaining() const { return m_lines - m_next; }
    QByteArrayView line()
    {
        if (atEnd())
            return {};
        const qsizetype end = lineEnd(m_data, m_at);
        const QByteArrayView line = m_data.sliced(m_at, end - m_at);
        m_at = afterEnd(end);
        ++m_next;
        return line;
    }
    QByteArrayView value() { return lineValue(line()); }
    qint64 number() { return leadingNumber(value()); }
    // A count: never negative, never more than the lines left.
    qint64 count()
    {
        const qint64 n = number();
        return std::clamp<qint64>(n, 0, remaining());
    }
    // A colour of three lines; all three 0 (missing lines among them) gives
    // white.
    QColor colour()
    {
        const int r = int(std::clamp<qint64>(number(), 0, 255));
        const int g = int(std::clamp<qint64>(number(), 0, 255));
        const int b = int(std::clamp<qint64>(number(), 0, 255));
        return (r == 0 && g == 0 && b == 0) ? QColor(255, 255, 255) : QColor(r, g, b);
    }

private:
    // Where the next line starts, past the end of a line (CR LF, CR or LF).
    qsizetype afterEnd(qsizetype end) const
    {
        if (end < m_data.size() && m_data.at(end) == '\r' && end + 1 < m_data.size() && m_data.at(end + 1) == '\n')
            ++end;
        return end + 1;
    }
    qsizetype nextLine(qsizetype from) const { return afterEnd(lineEnd(m_data, from)); }

    QByteArrayView m_data;
    qsizetype m_lines = 0;
    qsizetype m_next = 0;
    qsizetype m_at = 0;
};

// The text of a list's line, made once for lines alike that follow one
// another (a list padded by hand or by another program): they share it.
class SameAsBefore {
public:
    template <typename Make>
    const QString &of(QByteArrayView raw, Make make)
    {
        if (!m_made || raw != m_raw) {
            m_text = make(raw);
            m_raw = raw;
            m_made = true;
        }
        return m_text;
    }

private:
    QByteArrayView m_raw;
    QString m_text;
    bool m_made = false;
};

// A text of a list as the file holds it, decoded for the layout's version.
QString decodeText(QByteArrayView raw, bool convert)
{
    return convert ? routines::CorrigeTexte(raw.toByteArray()) : QString::fromUtf8(raw);
}

void resizeList(QStringList &list, qint64 count)
{
    // Grown rather than made at its size: a lack of memory then throws
    // std::bad_alloc instead of leaving a list without its memory.
    QStringList sized;
    sized.resize(count + 1);
    list = std::move(sized);
}

// Top and left of the Preferences window fitted into the main screen.
void fitPrefsFrame()
{
    const QRect area = seams::mainScreenArea();
    if (routines::gPrefsTop < area.top())
        routines::gPrefsTop = area.top();
    if (routines::gPrefsTop > qint64(area.top()) + area.height() - 100)
        routines::gPrefsTop = qint64(area.top()) + area.height() - 100;
    if (routines::gPrefsLeft < area.left())
        routines::gPrefsLeft = area.left();
    if (routines::gPrefsLeft > qint64(area.left()) + area.width() - 50)
        routines::gPrefsLeft = qint64(area.left()) + area.width() - 50;
}

// ---- writing ------------------------------------------------------------------

// A list text or sound slot on one line of its own: TAB, CR and LF would cut
// it or shift every following line, so they go out as spaces.
QString oneLineText(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

// A description template keeps its TABs (they separate its fields); only line
// breaks go out as spaces.
QString oneLineTemplate(QString text)
{
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

class PrefsWriter {
public:
    void line(const QString &value, const QString &comment)
    {
        m_out += value.toUtf8();
        m_out += '\t';
        m_out += comment.toUtf8();
        m_out += '\n';
    }
    void number(qint64 value, const QString &comment) { line(QString::number(value), comment); }
    void flag(bool on, const QString &onComment, const QString &offComment)
    {
        line(on ? QStringLiteral("1") : QStringLiteral("0"), on ? onComment : offComment);
    }
    void colour(const QColor &c, const QString &r, const QString &g, const QString &b)
    {
        number(c.red(), r);
        number(c.green(), g);
        number(c.blue(), b);
    }
    QByteArray bytes() const { return m_out; }

private:
    QByteArray m_out;
};

qint64 boundedCount(qint64 count, const QStringList &list)
{
    return std::clamp<qint64>(count, 0, list.size());
}

} // namespace

// ---- where the file is ----------------------------------------------------------

void Capplication::setPrefsFolder(const QString &folder) { g_prefsFolder = folder; }

QString Capplication::PrefsFolder()
{
    if (!g_prefsFolder.isEmpty())
        return g_prefsFolder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString Capplication::PrefsFilePath()
{
    // A file of that name in the current folder wins, but only when it exists.
    const QFileInfo relative(PrefsFileName());
    if (relative.exists() && !relative.isDir())
        return relative.absoluteFilePath();
    return QDir(PrefsFolder()).filePath(PrefsFileName());
}

// ---- defaults ---------------------------------------------------------------------

void Capplication::PrefsParDefaut()
{
    routines::ListesParDefaut();
    const QColor white(255, 255, 255);
    routines::gColorCredit = white;
    routines::gColorDebit = white;
    routines::gColorPaires = white;
    routines::gColorPointees = white;
    routines::gColorSoldeNegatif = white;
    routines::gColorSoldePositif = white;
    routines::gDebutOrFin = 0;
    routines::gSaisieDateJour = false;
    routines::gSauvegardeAuto = false;
    routines::gLignesHori = false;
    routines::gLignesVerti = false;
    routines::gNoPrintColor = false;
    routines::gRepereDateJour = true;
    if (routines::gSonorisation.size() < 7)
        routines::gSonorisation.resize(7);
    for (int i = 0; i < 7; ++i)
        routines::gSonorisation[i] = QStringLiteral("---");
}

// ---- reading ------------------------------------------------------------------------

void Capplication::ReadPrefs()
{
    // The values of a run without a readable file.
    PrefsParDefaut();
    g_unreadablePrefs.clear();
    const QString path = PrefsFilePath();
    // The file a save writes, found the same way: none yet (a link to a
    // file or a folder not there yet included) means the defaults, and the
    // quit makes the file where it can.
    const SafeFile::Location where = SafeFile::Locate(path);
    if ((where.ok() && !where.stamp.exists) || where.error == ENOENT)
        return;
    // Only a regular file is read: a pipe would block the start-up and a
    // device would never end. Anything the writer writes is read back.
    // A file larger than any the writer writes is refused before it is
    // read; the bytes of one that is not are read as they are, once.
    QByteArray bytes;
    QString why;
    bool read = where.ok() && SafeFile::ReadRegular(path, bytes, kMaxPrefsSize, &why);
    if (!where.ok())
        why = SafeFile::SystemReason(where.error);
    if (read) {
        try {
            readLayout(bytes);
        } catch (const std::bad_alloc &) {
            // Lists too long for the memory left: none of it is kept.
            PrefsParDefaut();
            why = SafeFile::SystemReason(ENOMEM);
            read = false;
        }
    }
    if (!read) {
        qWarning("Quillfen: the preferences file %s cannot be read (%s); defaults are used "
                 "and the file is kept as it is",
                 qPrintable(path), qPrintable(why));
        g_unreadablePrefs = path;
    }
}

void Capplication::LecturePrefs(QIODevice &file)
{
    readLayout(file.readAll());
}

namespace {

void readLayout(QByteArrayView data)
{
    // A text editor may have put a byte-order mark in front of line 1.
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    // A file that ends early reads as if every missing line were an empty
    // line: a count or a number of 0 (a flag off, a frame value that leaves
    // the setting as it was), an empty text, a white colour. An empty file
    // thus gives empty category and description lists, a type list holding
    // only the cheque type and every option off.
    PrefsReader in(data);

    // Version and category count.
    const qint64 n = in.number();
    qint64 version;
    qint64 nbCategories;
    if (n < 0) {
        version = 300;
        nbCategories = std::min<qint64>(-n, in.remaining());
    } else if (n <= 300) {
        version = 100;
        nbCategories = std::min<qint64>(n, in.remaining());
    } else {
        version = n;
        nbCategories = in.count();
    }
    const bool convert = version == 100;

    routines::NbCategories = nbCategories;
    resizeList(routines::ListeCategories, nbCategories);
    const auto decoded = [convert](QByteArrayView raw) { return decodeText(raw, convert); };
    SameAsBefore category;
    for (qint64 i = 0; i < nbCategories; ++i) {
        // An empty value is the empty entry the list was made with.
        if (const QByteArrayView value = in.value(); !value.isEmpty())
            routines::ListeCategories[i] = category.of(value, decoded);
    }

    const qint64 nbLibelles = in.count();
    routines::NbLibelles = nbLibelles;
    resizeList(routines::ListeLibelles, nbLibelles);
    // A template is the line's first five fields, each followed by a TAB
    // (the comment dropped, missing fields empty).
    const QString emptyTemplate(5, u'\t');
    const auto templateOf = [&](QByteArrayView line) {
        QString text = decodeText(line, convert);
        if (version < 310)
            routines::RemplaceVirgule2Tab(text);
        qsizetype at = -1;
        int tabs = 0;
        while (tabs < 5 && (at = text.indexOf(u'\t', at + 1)) >= 0)
            ++tabs;
        if (tabs == 5)
            text.truncate(at + 1);
        else
            text += QStringView(emptyTemplate).first(5 - tabs);
        return text;
    };
    SameAsBefore libelle;
    for (qint64 i = 0; i < nbLibelles; ++i)
        routines::ListeLibelles[i] = libelle.of(in.line(), templateOf);

    const qint64 nbNature = in.count();
    routines::nbNature = nbNature;
    resizeList(routines::ListeNature, nbNature);
    bool chequePresent = false;
    SameAsBefore nature;
    const QString cheque = routines::nature00();
    for (qint64 i = 0; i < nbNature; ++i) {
        const QByteArrayView raw = in.value();
        if (!raw.isEmpty()) {
            const QString asRead = convert ? QString::fromLatin1(raw) : QString::fromUtf8(raw);
            if (asRead.compare(cheque, Qt::CaseInsensitive) == 0)
                chequePresent = true;
            routines::ListeNature[i] = nature.of(raw, decoded);
        }
    }

    if (version >= 390) {
        routines::gPrefCheque = in.number();
    } else {
        routines::gPrefCheque = 1;
    }
    if (routines::gPrefCheque > 0 && !chequePresent) {
        routines::nbNature += 1;
        if (routines::ListeNature.size() < routines::nbNature + 1)
            routines::ListeNature.resize(routines::nbNature + 1);
        routines::ListeNature[routines::nbNature - 1] = cheque;
    }

    routines::gColorCredit = in.colour();
    routines::gColorDebit = in.colour();
    routines::gDebutOrFin = in.number();
    routines::gSaisieDateJour = in.number() > 0;
    routines::gSauvegardeAuto = in.number() > 0;
    if (version >= 310) {
        for (int i = 0; i < 4; ++i)
            in.line();
    }
    routines::gLignesHori = in.number() > 0;
    routines::gLignesVerti = in.number() > 0;
    routines::gNoPrintColor = in.number() > 0;
    routines::gColorPaires = in.colour();
    routines::gRepereDateJour = in.number() > 0;

    if (routines::gSonorisation.size() < 7)
        routines::gSonorisation.resize(7);
    for (int i = 0; i < 7; ++i) {
        const QString slot = QString::fromUtf8(in.value());
        routines::gSonorisation[i] = slot.isEmpty() ? QStringLiteral("---") : slot;
    }

    qint64 *frame[] = {&routines::gPrefsTop, &routines::gPrefsLeft, &routines::gPrefsWidth,
                       &routines::gPrefsHeight};
    for (qint64 *value : frame) {
        const qint64 v = in.number();
        if (v != 0)
            *value = v;
    }
    fitPrefsFrame();

    routines::gColorPointees = in.colour();
    routines::gColorSoldeNegatif = in.colour();
    routines::gColorSoldePositif = in.colour();
    // Any further line is ignored.
}

} // namespace

// ---- writing -------------------------------------------------------------------------

QByteArray Capplication::PrefsBytes()
{
    PrefsWriter out;
    out.number(500, QStringLiteral(" //*** version of Quillfen ***/"));

    const qint64 nbCat = boundedCount(routines::NbCategories, routines::ListeCategories);
    out.number(nbCat, QStringLiteral(" // Number of Categories"));
    for (qint64 i = 0; i < nbCat; ++i)
        out.line(oneLineText(routines::ListeCategories.at(i)),
                 QStringLiteral(" // Category ") + QString::number(i + 1));

    const qint64 nbLib = boundedCount(routines::NbLibelles, routines::ListeLibelles);
    out.number(nbLib, QStringLiteral(" // Number of Comments"));
    for (qint64 i = 0; i < nbLib; ++i)
        out.line(oneLineTemplate(routines::ListeLibelles.at(i)),
                 QStringLiteral(" // Comment ") + QString::number(i + 1));

    const qint64 nbNat = boundedCount(routines::nbNature, routines::ListeNature);
    out.number(nbNat, QStringLiteral(" // Number of Natures"));
    for (qint64 i = 0; i < nbNat; ++i)
        out.line(oneLineText(routines::ListeNature.at(i)),
                 QStringLiteral(" // Nature") + QString::number(i + 1));

    out.number(routines::gPrefCheque, QStringLiteral(" // Nature Cheque"));
    out.colour(routines::gColorCredit, QStringLiteral(" // Color of credits : red component"),
               QStringLiteral(" // Color of credits : green component"),
               QStringLiteral(" // Color of credits : blue component"));
    out.colour(routines::gColorDebit, QStringLiteral(" // Color of debits : red component"),
               QStringLiteral(" // Color of debits : green component"),
               QStringLiteral(" // Color of debits : blue component"));
    out.number(routines::gDebutOrFin,
               QStringLiteral(" // scrollbar position of the list of operations, 100 first line "
                              "not pointed, 1000 current date, 0 start of list"));
    out.flag(routines::gSaisieDateJour,
             QStringLiteral(" // current date displayed when opening the input window"),
             QStringLiteral(" // last date displayed when opening the input window"));
    out.flag(routines::gSauvegardeAuto, QStringLiteral(" // Automatique backup: ON"),
             QStringLiteral(" // Automatique backup: OFF"));
    const QString reserved = QStringLiteral("// For Mac only, another number is used by Windows version");
    out.line(QStringLiteral("111"), u' ' + reserved);
    out.line(QStringLiteral("111"), reserved);
    out.line(QStringLiteral("111"), u' ' + reserved);
    out.line(QStringLiteral("111"), u' ' + reserved);
    out.flag(routines::gLignesHori, QStringLiteral(" // Preference about horizontal lines : ON"),
             QStringLiteral(" // Preference about horizontal lines : OFF"));
    out.flag(routines::gLignesVerti, QStringLiteral(" // Preference about vertical lines : ON"),
             QStringLiteral(" // Preference about vertical lines : OFF"));
    out.flag(routines::gNoPrintColor, QStringLiteral(" // Preference about coloring even lines: ON"),
             QStringLiteral(" // Preference about coloring even lines: OFF"));
    out.colour(routines::gColorPaires, QStringLiteral(" // Color of even lines : red component"),
               QStringLiteral(" // Color of even green : red component"),
               QStringLiteral(" // Color of even blue : red component"));
    out.flag(routines::gRepereDateJour,
             QStringLiteral(" // Pour souligner la ligne à la date du jour"),
             QStringLiteral(" // Pour ne pas souligner la ligne à la date du jour"));
    for (int i = 0; i < 7; ++i) {
        const QString slot = i < routines::gSonorisation.size() ? routines::gSonorisation.at(i) : QString();
        out.line(oneLineText(slot), QStringLiteral(" // Sonorisation: ") + QString::number(i + 1));
    }
    out.number(routines::gPrefsTop, QStringLiteral(" // Top position of preferences window"));
    out.number(routines::gPrefsLeft, QStringLiteral(" // Left position of preferences window"));
    out.number(routines::gPrefsWidth, QStringLiteral(" // Width position of preferences window"));
    out.number(routines::gPrefsHeight, QStringLiteral(" // Height position of preferences window"));
    out.colour(routines::gColorPointees, QStringLiteral(" // Color of dotted lines: Red componant"),
               QStringLiteral(" // Color of dotted lines: Green componant"),
               QStringLiteral(" // Color of dotted lines: Blue componant"));
    out.colour(routines::gColorSoldeNegatif,
               QStringLiteral(" // Color of negative balances: Red componant"),
               QStringLiteral(" // Color of negative balances: Green componant"),
               QStringLiteral(" // Color of negative balances: Blue componant"));
    out.colour(routines::gColorSoldePositif,
               QStringLiteral(" // Color of positive balances: Red componant"),
               QStringLiteral(" // Color of positive balances: Green componant"),
               QStringLiteral(" // Color of positive balances: Blue componant"));
    return out.bytes();
}

bool Capplication::SavePrefs()
{
    const QString path = PrefsFilePath();
    if (!g_unreadablePrefs.isEmpty() && path == g_unreadablePrefs && isEntry(path)) {
        qWarning("Quillfen: the preferences file %s could not be read at start-up; "
                 "it is not replaced", qPrintable(path));
        return false;
    }
    const QByteArray bytes = PrefsBytes();
    // What the next start could not read is not written: the file keeps
    // the settings it holds.
    if (bytes.size() > kMaxPrefsSize) {
        qWarning("Quillfen: the preferences (%lld bytes) are larger than the program reads back; "
                 "the file %s is kept as it is",
                 static_cast<long long>(bytes.size()), qPrintable(path));
        return false;
    }
    // The user's preferences folder is made at the first quit. A link is
    // written through to its target as a document is, and a folder it
    // names that is not there is not made.
    if (!isEntry(path))
        QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!SafeFile::Write(path, bytes, &error)) {
        qWarning("Quillfen: cannot write the preferences file %s: %s", qPrintable(path),
                 qPrintable(error));
        return false;
    }
    return true;
}
