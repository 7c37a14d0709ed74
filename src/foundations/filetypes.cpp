/*
 * Declares the five file types once into one process-wide State, builds file-dialog filters from
 * ";"-separated type names, and tells whether a file name belongs to any of them. Each declared
 * type is owned by a unique_ptr, so the pointers in the group, the accessors and the registry stay
 * valid while the vector grows. Converting a type to QString records it in a name registry, where
 * the first type of a name wins. Filter and Offers both go through named(), which calls Declare
 * first and then resolves each name through that registry.
 */
#include "foundations/filetypes.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <vector>

namespace {

// Shared by every function here through state(); the five named pointers stay nullptr and the
// group stays empty until Declare runs.
struct State {
    bool declared = false;
    std::vector<std::unique_ptr<FileType>> owned;
    QList<const FileType *> group;
    const FileType *docQxv = nullptr;
    const FileType *audioMp3 = nullptr;
    const FileType *audioMPG3 = nullptr;
    const FileType *textCsv = nullptr;
    const FileType *textTab = nullptr;
    // The program's registry of types, by name; what file dialogs filter by.
    QHash<QString, const FileType *> registry;
};

State &state()
{
    static State s;
    return s;
}

// Copies the values into owned storage, appends the copy to the group, and registers it under its
// name.
const FileType *declare(const FileType &values)
{
    State &s = state();
    s.owned.push_back(std::make_unique<FileType>(values));
    const FileType *type = s.owned.back().get();
    s.group.append(type);
    (void)QString(*type);   // registers it
    return type;
}

} // namespace

// Trims each ";"-separated part, drops empty ones and adds a missing dot: "mp3; .swa;" gives
// {".mp3", ".swa"}.
QStringList FileType::extensionList() const
{
    QStringList list;
    for (const QString &ext : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString e = ext.trimmed();
        if (!e.isEmpty())
            list << (e.startsWith(QLatin1Char('.')) ? e : QLatin1Char('.') + e);
    }
    return list;
}

QStringList FileType::patterns() const
{
    QStringList list;
    for (const QString &ext : extensionList())
        list << QLatin1Char('*') + ext;
    return list;
}

// The name must be longer than the extension: "a.MP3" matches ".mp3", but ".mp3" alone does not.
bool FileType::matches(const QString &fileName) const
{
    for (const QString &ext : extensionList())
        if (fileName.size() > ext.size() && fileName.endsWith(ext, Qt::CaseInsensitive))
            return true;
    return false;
}

// contains() keeps the first type registered under a name; a later type with the same name does
// not replace it in the registry.
FileType::operator QString() const
{
    State &s = state();
    if (!s.registry.contains(name))
        s.registry.insert(name, this);
    return name;
}

namespace FileTypes {

// The flag is set before any type is declared, so later calls return at once.
void Declare()
{
    State &s = state();
    if (s.declared)
        return;
    s.declared = true;
    //                        name           extensions   type    creator  MIME          imported conforms       identifier
    s.docQxv = declare({QStringLiteral("Document"), QStringLiteral(".qxv"), QStringLiteral("KTWd"),
                        QStringLiteral("KTWB"), QStringLiteral("text"), false,
                        QStringLiteral("public.text"), QStringLiteral("org.quillfen.account")});
    s.audioMp3 = declare({QStringLiteral("audio/mp3"), QStringLiteral(".mp3;.swa"), QStringLiteral("Mp3 "),
                          QStringLiteral("TVOD"), QStringLiteral("audio/mpeg"), true, QString(),
                          QStringLiteral("public.data")});
    s.audioMPG3 = declare({QStringLiteral("audio/MPG3"), QStringLiteral(".mp3;.swa"), QStringLiteral("MPG3"),
                           QStringLiteral("TVOD"), QStringLiteral("audio/mpeg"), true, QString(),
                           QStringLiteral("public.data")});
    s.textCsv = declare({QStringLiteral("text/csv"), QStringLiteral(".csv"), QStringLiteral("????"),
                         QStringLiteral("????"), QStringLiteral("text/csv"), true, QString(),
                         QStringLiteral("public.text")});
    s.textTab = declare({QStringLiteral("text/tab"), QStringLiteral(".txt"), QStringLiteral("TEXT"),
                         QStringLiteral("????"), QStringLiteral("text"), true, QString(),
                         QStringLiteral("public.text")});
}

bool IsDeclared() { return state().declared; }

const FileType *DocQxv() { return state().docQxv; }
const FileType *AudioMp3() { return state().audioMp3; }
const FileType *AudioMPG3() { return state().audioMPG3; }
const FileType *TextCsv() { return state().textCsv; }
const FileType *TextTab() { return state().textTab; }

QList<const FileType *> All() { return state().group; }

const FileType *Registered(const QString &name)
{
    return state().registry.value(name, nullptr);
}

namespace {

// Unknown names are skipped and a repeated name adds its type only once; "" gives an empty list.
QList<const FileType *> named(const QString &names)
{
    Declare();
    QList<const FileType *> types;
    for (const QString &part : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const FileType *type = Registered(part.trimmed()); type && !types.contains(type))
            types << type;
    return types;
}

QString entry(const QString &label, const QStringList &patterns)
{
    return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

// Filter("Document;text/csv") gives "Document, text/csv (*.qxv *.csv);;Document (*.qxv);;text/csv
// (*.csv)"; an empty or all-unknown list gives "".
QString Filter(const QString &names)
{
    const QList<const FileType *> types = named(names);
    QStringList entries;
    // The combined entry drops patterns already listed, ignoring case: "audio/mp3;audio/MPG3"
    // combine to "*.mp3 *.swa", not four patterns.
    if (types.size() > 1) {
        QStringList labels;
        QStringList all;
        for (const FileType *type : types) {
            labels << type->name;
            for (const QString &p : type->patterns())
                if (!all.contains(p, Qt::CaseInsensitive))
                    all << p;
        }
        entries << entry(labels.join(QStringLiteral(", ")), all);
    }
    for (const FileType *type : types)
        entries << entry(type->name, type->patterns());
    return entries.join(QStringLiteral(";;"));
}

// Declares the types through named(), so it works before Declare has been called elsewhere.
bool Offers(const QString &names, const QString &fileName)
{
    for (const FileType *type : named(names))
        if (type->matches(fileName))
            return true;
    return false;
}

} // namespace FileTypes
