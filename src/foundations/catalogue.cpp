/*
 * Builds the program's text catalogue from the four window text modules' X-macro lists plus tables
 * registered at run time, and serves lookups and a translation source from it. lookup sends an
 * empty language to the application's installed translators and a named one to a translator loaded
 * once per language. entries() concatenates the built-in tables, then the registered ones in
 * registration order; find() and tsDocument() both walk that list. registerTable keeps one table
 * per module, comparing module names by content rather than by pointer.
 */
#include "foundations/catalogue.h"

#include "foundations/mdialogs.h"
#include "foundations/mfenetre1.h"
#include "foundations/mmenu.h"
#include "foundations/msaisie.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamWriter>

#include <map>
#include <memory>
#include <vector>

QString CatalogueEntry::key() const
{
    // Module "mMenu" and name "mCopier" give "mMenu.mCopier"; find() compares this key
    // case-sensitively.
    return QString::fromLatin1(module) + QLatin1Char('.') + QString::fromLatin1(name);
}

namespace {

#define QF_ROW_MFENETRE1(name, text) QF_CATALOGUE_ENTRY(mFenetre1, name, text)
#define QF_ROW_MMENU(name, text) QF_CATALOGUE_ENTRY(mMenu, name, text)
#define QF_ROW_MSAISIE(name, text) QF_CATALOGUE_ENTRY(mSaisie, name, text)
#define QF_ROW_MDIALOGS(name, text) QF_CATALOGUE_ENTRY(mDialogs, name, text)

const CatalogueEntry kMFenetre1[] = {QF_MFENETRE1_TEXTS(QF_ROW_MFENETRE1)};
const CatalogueEntry kMMenu[] = {QF_MMENU_TEXTS(QF_ROW_MMENU)};
const CatalogueEntry kMSaisie[] = {QF_MSAISIE_TEXTS(QF_ROW_MSAISIE)};
const CatalogueEntry kMDialogs[] = {QF_MDIALOGS_TEXTS(QF_ROW_MDIALOGS)};

// Tables that other modules add (their own constant texts, error messages).
std::vector<std::span<const CatalogueEntry>> &registeredTables()
{
    // A function-local static is built on first use, so a registration made from another object
    // file's static initialiser finds the vector ready whatever the initialisation order.
    static std::vector<std::span<const CatalogueEntry>> tables;
    return tables;
}

// Translators for explicitly requested languages, loaded once per language;
// a language without a translation file maps to null.
QTranslator *translatorFor(const QString &language)
{
    // Misses are cached too, as null, so a language without a file is searched for only once; the
    // translators live until exit, so returned pointers stay valid.
    static std::map<QString, std::unique_ptr<QTranslator>> cache;
    auto it = cache.find(language);
    if (it != cache.end())
        return it->second.get();

    std::unique_ptr<QTranslator> translator;
    // A language names a file: accept locale names only, nothing that could
    // reach outside the translation folders.
    static const QRegularExpression localeName(QStringLiteral("^[A-Za-z]{2,8}([_-][A-Za-z0-9]{1,8})*$"));
    // Names such as "fr_FR" or "pt-BR" pass; anything holding a dot or slash fails, and the
    // failure is cached as null like a missing file.
    if (localeName.match(language).hasMatch()) {
        const QString file = QStringLiteral("quillfen_") + language + QStringLiteral(".qm");
        // Resources are tried before the executable's folder; without a QCoreApplication the
        // second path is left empty and skipped below.
        const QStringList folders{
            QStringLiteral(":/i18n"),
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + QStringLiteral("/translations")
                                         : QString()};
        for (const QString &folder : folders) {
            if (folder.isEmpty())
                continue;
            const QString path = QDir(folder).filePath(file);
            // A fresh translator per folder, so a failed load from the resources leaves nothing
            // behind for the next attempt.
            auto candidate = std::make_unique<QTranslator>();
            if (QFile::exists(path) && candidate->load(path)) {
                translator = std::move(candidate);
                break;
            }
        }
    }
    QTranslator *result = translator.get();
    cache.emplace(language, std::move(translator));
    return result;
}

} // namespace

namespace catalogue {

QString lookup(const char *module, const char *englishDefault, const char *name, const QString &language)
{
    // The installed translators fall back to the source text themselves, so no English default is
    // needed here.
    if (language.isEmpty())
        return QCoreApplication::translate(module, englishDefault, name);
    if (QTranslator *translator = translatorFor(language)) {
        const QString text = translator->translate(module, englishDefault, name);
        // A null result means the file has no entry for this module, source and name; a non-null
        // empty translation would be returned as it is.
        if (!text.isNull())
            return text;
    }
    return QString::fromUtf8(englishDefault);
}

QList<CatalogueEntry> entries()
{
    QList<CatalogueEntry> all;
    // The built-in tables always come first, in this fixed order.
    const std::span<const CatalogueEntry> own[] = {kMFenetre1, kMMenu, kMSaisie, kMDialogs};
    for (const auto &table : own)
        all.append(QList<CatalogueEntry>(table.begin(), table.end()));
    for (const auto &table : registeredTables())
        all.append(QList<CatalogueEntry>(table.begin(), table.end()));
    return all;
}

std::optional<CatalogueEntry> find(QStringView key)
{
    // Rebuilds the whole list on every call and returns the first entry whose key matches.
    for (const CatalogueEntry &entry : entries()) {
        if (entry.key() == key)
            return entry;
    }
    return std::nullopt;
}

QByteArray tsDocument(const QString &language)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    if (!language.isEmpty())
        xml.writeAttribute(QStringLiteral("language"), language);

    const QList<CatalogueEntry> all = entries();
    // One context per module: the inner loop below rescans all entries for each module, keeping
    // each module's own order.
    QStringList modules; // in order of first appearance
    for (const CatalogueEntry &entry : all) {
        const QString module = QString::fromLatin1(entry.module);
        if (!modules.contains(module))
            modules.append(module);
    }
    for (const QString &module : modules) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), module);
        for (const CatalogueEntry &entry : all) {
            if (QLatin1StringView(entry.module) != module)
                continue;
            xml.writeStartElement(QStringLiteral("message"));
            // A CR in element text would come back as LF: write it as a character reference.
            xml.writeStartElement(QStringLiteral("source"));
            // "Line1\rLine2" is written as "Line1", then &#13;, then "Line2".
            const QStringList lines = QString::fromUtf8(entry.englishDefault).split(QLatin1Char('\r'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    xml.writeEntityReference(QStringLiteral("#13"));
                xml.writeCharacters(lines.at(i));
            }
            xml.writeEndElement();
            xml.writeTextElement(QStringLiteral("comment"), QString::fromLatin1(entry.name));
            xml.writeStartElement(QStringLiteral("translation"));
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("unfinished"));
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

bool registerTable(std::span<const CatalogueEntry> table)
{
    // A module is listed once, however often (or from however many places)
    // its table is registered.
    if (table.empty())
        return true;
    // A table's module is judged by its first entry alone.
    const QByteArrayView module(table.front().module);
    const std::span<const CatalogueEntry> own[] = {kMFenetre1, kMMenu, kMSaisie, kMDialogs};
    for (const auto &known : own) {
        // A built-in module is never appended, so its entries cannot be listed twice.
        if (QByteArrayView(known.front().module) == module)
            return true;
    }
    auto &tables = registeredTables();
    for (const auto &known : tables) {
        if (QByteArrayView(known.front().module) == module)
            return true;
    }
    // The span is kept, not copied, so the registered array must outlive every later call to
    // entries().
    tables.push_back(table);
    return true;
}

} // namespace catalogue
