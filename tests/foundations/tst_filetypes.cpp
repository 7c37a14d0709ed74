// The declared file types and the filters the file dialogs are given.

#include "foundations/filetypes.h"

#include <QtTest>

// Slots run in declaration order. undeclaredThenDeclaredOnce must come first, because it needs a
// process in which Declare() has not yet been called.
class TstFileTypes : public QObject {
    Q_OBJECT

private slots:
    void undeclaredThenDeclaredOnce();
    void descriptors_data();
    void descriptors();
    void filters_data();
    void filters();
    void offers_data();
    void offers();
};

void TstFileTypes::undeclaredThenDeclaredOnce()
{
    // Before the declaration nothing is known.
    QVERIFY(!FileTypes::IsDeclared());
    // Before Declare() the accessors return null and All() is empty.
    QVERIFY(!FileTypes::DocQxv());
    QVERIFY(FileTypes::All().isEmpty());
    QVERIFY(!FileTypes::Registered(QStringLiteral("Document")));

    FileTypes::Declare();
    QVERIFY(FileTypes::IsDeclared());
    const QList<const FileType *> all = FileTypes::All();
    QStringList names;
    for (const FileType *t : all) {
        names << QString(*t);
        // Looking up a type by its name must return the very object that All() lists.
        QCOMPARE(FileTypes::Registered(t->name), t);   // registered on declaration
    }
    // QString(*t) gives the type's name. All() keeps this fixed order of five types.
    QCOMPARE(names, (QStringList{"Document", "audio/mp3", "audio/MPG3", "text/csv", "text/tab"}));
    QCOMPARE(all, (QList<const FileType *>{FileTypes::DocQxv(), FileTypes::AudioMp3(), FileTypes::AudioMPG3(),
                                           FileTypes::TextCsv(), FileTypes::TextTab()}));

    // A second declaration changes nothing.
    const FileType *doc = FileTypes::DocQxv();
    // A second Declare() keeps both the count and the object pointers the same, so pointers taken
    // earlier stay valid.
    FileTypes::Declare();
    QCOMPARE(FileTypes::All().size(), 5);
    QCOMPARE(FileTypes::DocQxv(), doc);
}

void TstFileTypes::descriptors_data()
{
    FileTypes::Declare();
    // Declare() runs here as well, so this slot works when it is run alone; running it again has
    // no effect. Each type pointer is stored without its type and cast back in descriptors().
    QTest::addColumn<const void *>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QString>("typeCode");
    QTest::addColumn<QString>("creatorCode");
    QTest::addColumn<QString>("mime");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QString>("conformsTo");
    QTest::addColumn<QString>("identifier");
    // The lambda returns the new row, so that the remaining columns can be chained onto it.
    const auto row = [](const char *tag, const FileType *t) -> QTestData & {
        return QTest::newRow(tag) << static_cast<const void *>(t);
    };
    row("DocQxv", FileTypes::DocQxv()) << "Document" << QStringList{".qxv"} << "KTWd" << "KTWB" << "text" << false
                                       << "public.text" << "org.quillfen.account";
    // The two audio types share the extensions .mp3 and .swa and the same MIME type. They differ
    // in name and type code.
    row("AudioMp3", FileTypes::AudioMp3()) << "audio/mp3" << QStringList{".mp3", ".swa"} << "Mp3 " << "TVOD"
                                           << "audio/mpeg" << true << "" << "public.data";
    row("AudioMPG3", FileTypes::AudioMPG3()) << "audio/MPG3" << QStringList{".mp3", ".swa"} << "MPG3" << "TVOD"
                                             << "audio/mpeg" << true << "" << "public.data";
    row("TextCsv", FileTypes::TextCsv()) << "text/csv" << QStringList{".csv"} << "????" << "????" << "text/csv"
                                         << true << "" << "public.text";
    row("TextTab", FileTypes::TextTab()) << "text/tab" << QStringList{".txt"} << "TEXT" << "????" << "text" << true
                                         << "" << "public.text";
}

void TstFileTypes::descriptors()
{
    QFETCH(const void *, type);
    QFETCH(QString, name);
    QFETCH(QStringList, extensions);
    QFETCH(QString, typeCode);
    QFETCH(QString, creatorCode);
    QFETCH(QString, mime);
    QFETCH(bool, imported);
    QFETCH(QString, conformsTo);
    QFETCH(QString, identifier);
    const auto *t = static_cast<const FileType *>(type);
    QVERIFY(t);
    QCOMPARE(QString(*t), name);
    QCOMPARE(t->extensionList(), extensions);
    QCOMPARE(t->typeCode, typeCode);
    // Type and creator codes are always four characters long. A trailing space counts, as in "Mp3
    // ".
    QCOMPARE(t->typeCode.size(), 4);
    QCOMPARE(t->creatorCode, creatorCode);
    QCOMPARE(t->creatorCode.size(), 4);
    QCOMPARE(t->mimeType, mime);
    QCOMPARE(t->imported, imported);
    QCOMPARE(t->conformsTo, conformsTo);
    QCOMPARE(t->identifier, identifier);
}

void TstFileTypes::filters_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("filter");
    QTest::newRow("open") << "Document" << "Document (*.qxv)";
    // With several types, the first entry joins every name and every pattern, and one entry per
    // type follows, all separated by ";;". Example: "text/tab;text/csv" gives "text/tab, text/csv
    // (*.txt *.csv);;text/tab (*.txt);;text/csv (*.csv)".
    QTest::newRow("export") << "Document;text/tab;text/csv"
                            << "Document, text/tab, text/csv (*.qxv *.txt *.csv);;Document (*.qxv);;"
                               "text/tab (*.txt);;text/csv (*.csv)";
    QTest::newRow("import") << "text/tab;text/csv"
                            << "text/tab, text/csv (*.txt *.csv);;text/tab (*.txt);;text/csv (*.csv)";
    QTest::newRow("music") << "audio/mp3;audio/MPG3"
                           << "audio/mp3, audio/MPG3 (*.mp3 *.swa);;audio/mp3 (*.mp3 *.swa);;"
                              "audio/MPG3 (*.mp3 *.swa)";
    // Unknown names are dropped. If one type is left, the filter has no joined entry.
    QTest::newRow("unknown skipped") << "Spreadsheet;Document" << "Document (*.qxv)";
    // A repeated name is kept once, and an empty list gives an empty filter.
    QTest::newRow("repeated once") << "Document;Document" << "Document (*.qxv)";
    QTest::newRow("empty") << "" << "";
}

void TstFileTypes::filters()
{
    QFETCH(QString, names);
    QFETCH(QString, filter);
    QCOMPARE(FileTypes::Filter(names), filter);
}

void TstFileTypes::offers_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("offered");
    // The extension match ignores case and looks only at the final suffix. "Bank.qxv.bak" and a
    // bare ".qxv" are refused.
    QTest::newRow("open qxv") << "Document" << "/home/me/Bank.qxv" << true;
    QTest::newRow("open QXV") << "Document" << "BANK.QXV" << true;
    QTest::newRow("open txt") << "Document" << "Bank.txt" << false;
    QTest::newRow("open qxv.bak") << "Document" << "Bank.qxv.bak" << false;
    QTest::newRow("open bare extension") << "Document" << ".qxv" << false;
    QTest::newRow("export txt") << "Document;text/tab;text/csv" << "Bank.txt" << true;
    QTest::newRow("export csv") << "Document;text/tab;text/csv" << "Bank.csv" << true;
    QTest::newRow("export qxv") << "Document;text/tab;text/csv" << "Bank.qxv" << true;
    // The import list holds only the text types, so a .qxv file is not offered.
    QTest::newRow("import qxv") << "text/tab;text/csv" << "Bank.qxv" << false;
    QTest::newRow("music mp3") << "audio/mp3;audio/MPG3" << "intro.mp3" << true;
    QTest::newRow("music swa") << "audio/mp3;audio/MPG3" << "intro.swa" << true;
    QTest::newRow("music wav") << "audio/mp3;audio/MPG3" << "intro.wav" << false;
}

void TstFileTypes::offers()
{
    QFETCH(QString, names);
    QFETCH(QString, file);
    QFETCH(bool, offered);
    QCOMPARE(FileTypes::Offers(names, file), offered);
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstFileTypes)
#include "tst_filetypes.moc"
