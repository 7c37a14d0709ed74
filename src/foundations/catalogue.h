#pragma once
// The text catalogue: every user-visible text of the program is one entry of a
// catalogue module (a namespace such as mFenetre1 or mMenu) and is fetched by
// calling the function named after the entry, e.g. mFenetre1::soldebanque().
//
// Each entry has a module, a name (unique within its module), a key
// "<module>.<name>" (case kept exactly) and an English default. Each lookup
// asks Qt's translation system with the module as context, the English default
// as source text and the entry's name as disambiguation, so a translator can
// replace every key on its own even where two entries read the same in English.
// Nothing is cached: every call looks its text up afresh.
//
// A module declares its texts once, as an X-macro list of (name, English
// default) pairs, and uses the helpers below both to declare and to define its
// functions; catalogue::entries() lists every entry from the same lists.
//
//   // mymodule.h
//   #define QF_MYMODULE_TEXTS(X) X(bOK, "OK") X(bNon, "No")
//   namespace mymodule { QF_MYMODULE_TEXTS(QF_CATALOGUE_DECLARE_TEXT) }
//
//   // mymodule.cpp
//   #define QF_MYMODULE_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(mymodule, name, text)
//   namespace mymodule { QF_MYMODULE_TEXTS(QF_MYMODULE_DEFINE) }
//   #define QF_MYMODULE_ROW(name, text) QF_CATALOGUE_ENTRY(mymodule, name, text)
//   static const CatalogueEntry kMyModuleTable[] = { QF_MYMODULE_TEXTS(QF_MYMODULE_ROW) };
//   static const bool kRegistered = catalogue::registerTable(kMyModuleTable);
//
// (A registration made from a static initialiser only runs when the object file
// is linked, i.e. when something in the program calls one of its functions.)

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>

struct CatalogueEntry {
    const char *module;          // "mFenetre1"
    const char *name;            // "soldebanque"
    const char *englishDefault;  // UTF-8, exactly as shown without translation
    QString (*text)(const QString &language);  // the entry's function

    // "<module>.<name>", the key translations are stored under.
    QString key() const;
};

namespace catalogue {

// The one lookup behind every text function. An empty language means the
// language the platform chose for the user (the translators installed on the
// application); the program always passes the empty language. A non-empty
// language (a locale name such as "fr_FR") is looked up in the translation
// file "quillfen_<language>.qm" among the application's resources (":/i18n")
// or in the "translations" folder beside the executable; without a
// translation the English default comes back unchanged.
QString lookup(const char *module, const char *englishDefault, const char *name,
               const QString &language = {});

// Every entry of every catalogue module known to the program: the text
// modules of the windows first, then the tables registered by other modules,
// in registration order. Each module's entries are in the module's order.
QList<CatalogueEntry> entries();

// The entry with this key ("mMenu.mCopier"; case-sensitive), if any.
std::optional<CatalogueEntry> find(QStringView key);

// A translation source file (Qt's .ts format) for the given language listing
// every entry of entries(): one context per module, each entry's English
// default as source text and its name as disambiguation (<comment>), with an
// unfinished, empty translation. Translators fill it in and compile it to the
// "quillfen_<language>.qm" that the lookup loads.
QByteArray tsDocument(const QString &language);

// Adds a module's table to entries(). A table of a module that is already
// listed (the same table again, or another copy of it) is ignored. Returns
// true so that it can initialise a static constant.
bool registerTable(std::span<const CatalogueEntry> table);

} // namespace catalogue

// Declares one text function inside a module's namespace.
#define QF_CATALOGUE_DECLARE_TEXT(name, text) QString name(const QString &language = {});

// Defines one text function inside a module's namespace.
#define QF_CATALOGUE_DEFINE_TEXT(module, name, text)                                 \
    QString name(const QString &language)                                           \
    {                                                                               \
        return ::catalogue::lookup(#module, text, #name, language);                 \
    }

// One table row; use it at namespace scope (outside the module's namespace):
//   #define ROW(name, text) QF_CATALOGUE_ENTRY(mymodule, name, text)
#define QF_CATALOGUE_ENTRY(module, name, text) CatalogueEntry{#module, #name, text, &module::name},
