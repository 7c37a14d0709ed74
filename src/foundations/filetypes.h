#pragma once
// The file types the program's file dialogs offer, and the filter strings
// built from their names ("Document;text/tab;text/csv").

#include <QList>
#include <QString>
#include <QStringList>

struct FileType {
    QString name;          // the name filters refer to
    QString extensions;    // ".mp3;.swa"
    QString typeCode;      // four characters, "????" for none
    QString creatorCode;   // four characters, "????" for none
    QString mimeType;
    bool imported = false; // true for types that belong to others
    QString conformsTo;
    QString identifier;

    QStringList extensionList() const;   // {".mp3", ".swa"}
    QStringList patterns() const;        // {"*.mp3", "*.swa"}
    bool matches(const QString &fileName) const;   // by extension, any case
    // Converting a type to text yields its name (and registers it on first use).
    operator QString() const;
};

namespace FileTypes {

// Declares and registers the five types, once; later calls do nothing.
void Declare();
bool IsDeclared();

// The declared types (nullptr before Declare()).
const FileType *DocQxv();
const FileType *AudioMp3();
const FileType *AudioMPG3();
const FileType *TextCsv();
const FileType *TextTab();

// The five types in declaration order (empty before Declare()).
QList<const FileType *> All();
// A registered type by name (exact name), or nullptr.
const FileType *Registered(const QString &name);

// A Qt file-dialog filter for a ";"-separated list of type names. With more
// than one type, a first entry offers all of them together. Declares the types
// when that has not been done yet; unknown names are skipped.
// Filter("Document") == "Document (*.qxv)"
QString Filter(const QString &names);
// Whether a file of that name belongs to one of the named types.
bool Offers(const QString &names, const QString &fileName);

} // namespace FileTypes
