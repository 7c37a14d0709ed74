// The preferences file: location, the layout-500 writer, the reader of every
// older layout, defaults, clamping, short files, and safe writing.

#include <QtTest>

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

#include "app/capplication.h"
#include "foundations/routines.h"
#include "foundations/safefile.h"
#include "foundations/seams.h"

#include "memorylimit.h"

namespace {

const QRect kArea(0, 25, 1280, 775);

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(bytes) == bytes.size();
}

void lecture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Capplication::LecturePrefs(buffer);
}

QStringList usedEntries(const QStringList &list, qint64 count)
{
    return list.mid(0, count);
}

// An old-layout file. `head` holds the version/count lines; every later
// section is written in the order all layouts share, with reserved lines and
// the cheque line only where the layout has them.
QByteArray oldLayout(const QList<QByteArray> &head, const QList<QByteArray> &categories,
                     const QList<QByteArray> &descriptions, const QList<QByteArray> &types,
                     bool chequeLine, bool reservedLines)
{
    QList<QByteArray> lines = head;
    lines += categories;
    lines << QByteArray::number(descriptions.size());
    lines += descriptions;
    lines << QByteArray::number(types.size());
    lines += types;
    if (chequeLine)
        lines << "0";
    lines << "10" << "20" << "30";        // credit
    lines << "40" << "50" << "60";        // debit
    lines << "1000";                      // list position
    lines << "1" << "0";                  // entry date, autosave
    if (reservedLines)
        lines << "111" << "111" << "111" << "111";
    lines << "0" << "1" << "1";           // horizontal, vertical, no print colour
    lines << "70" << "80" << "90";        // even lines
    lines << "0";                         // today mark
    lines << "Basso" << "Blow" << "" << "Frog" << "Funk" << "Glass" << "/music/start.mp3";
    lines << "60" << "30" << "700" << "400";
    lines << "1" << "2" << "3" << "4" << "5" << "6" << "7" << "8" << "9";
    return lines.join('\n') + '\n';
}

// Every setting past the three lists, in one line, so a fixture's expected
// reading fits in one table cell.
QString otherSettings()
{
    auto rgb = [](const QColor &c) { return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue()); };
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringList{
        "credit=" + rgb(routines::gColorCredit), "debit=" + rgb(routines::gColorDebit),
        "list=" + QString::number(routines::gDebutOrFin),
        "date=" + flag(routines::gSaisieDateJour), "auto=" + flag(routines::gSauvegardeAuto),
        "hori=" + flag(routines::gLignesHori), "verti=" + flag(routines::gLignesVerti),
        "noprint=" + flag(routines::gNoPrintColor), "even=" + rgb(routines::gColorPaires),
        "today=" + flag(routines::gRepereDateJour),
        "sounds=" + routines::gSonorisation.join(u'|'),
        QStringLiteral("frame=%1,%2,%3,%4").arg(routines::gPrefsTop).arg(routines::gPrefsLeft)
            .arg(routines::gPrefsWidth).arg(routines::gPrefsHeight),
        "dotted=" + rgb(routines::gColorPointees), "negative=" + rgb(routines::gColorSoldeNegatif),
        "positive=" + rgb(routines::gColorSoldePositif)}
        .join(u' ');
}

} // namespace

class TestPrefsFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir *m_cwd = nullptr;
    QTemporaryDir *m_config = nullptr;
    QString m_oldCwd;

private slots:
    void init()
    {
        seams::resetAll();
        seams::setMainScreenArea(kArea);
        routines::InitSettings();
        m_oldCwd = QDir::currentPath();
        m_cwd = new QTemporaryDir();
        m_config = new QTemporaryDir();
        QVERIFY(m_cwd->isValid() && m_config->isValid());
        QDir::setCurrent(m_cwd->path());
        Capplication::setPrefsFolder(m_config->path());
    }
    void cleanup()
    {
        QDir::setCurrent(m_oldCwd);
        Capplication::setPrefsFolder(QString());
        delete m_cwd;
        delete m_config;
        m_cwd = m_config = nullptr;
        seams::resetAll();
    }

    // Without any file the defaults come in, and the first quit writes the
    // 70-line file into the user's folder, byte for byte.
    void firstRunWritesTheDefaultFile()
    {
        QCOMPARE(Capplication::PrefsFilePath(), QDir(m_config->path()).filePath("Quillfen prefs"));
        Capplication::ReadPrefs();
        QCOMPARE(routines::NbCategories, 11);
        QCOMPARE(routines::NbLibelles, 9);
        QCOMPARE(routines::nbNature, 5);
        QCOMPARE(routines::gPrefCheque, 1);
        QCOMPARE(routines::gSonorisation.value(6), QStringLiteral("---"));
        QCOMPARE(routines::gColorDebit, QColor(255, 255, 255));
        QVERIFY(routines::gRepereDateJour);
        QVERIFY(!QFile::exists(Capplication::PrefsFilePath()));   // nothing written on reading

        QVERIFY(Capplication::SavePrefs());
        const QByteArray written = readAll(Capplication::PrefsFilePath());
        const QByteArray expected = readAll(QStringLiteral(QF_TEST_DATA "/prefs-default-500.txt"));
        QCOMPARE(written.count('\n'), 70);
        const QList<QByteArray> got = written.split('\n');
        const QList<QByteArray> want = expected.split('\n');
        for (int i = 0; i < qMin(got.size(), want.size()); ++i)
            QCOMPARE(got.at(i), want.at(i));
        QCOMPARE(written, expected);
        QVERIFY(!QFile::exists(m_cwd->filePath("Quillfen prefs")));
    }

    // A file in the current folder is read and rewritten; the user's folder
    // stays untouched.
    void relativeFileIsUsedWhenItExists()
    {
        const QByteArray fixture = readAll(QStringLiteral(QF_TEST_DATA "/prefs-default-500.txt"));
        QByteArray mine = fixture;
        mine.replace("Cash\t // Category 2", "Pocket money\t // Category 2");
        QVERIFY(writeFile(m_cwd->filePath("Quillfen prefs"), mine));
        QCOMPARE(QFileInfo(Capplication::PrefsFilePath()).canonicalFilePath(),
                 QFileInfo(m_cwd->filePath("Quillfen prefs")).canonicalFilePath());

        Capplication::ReadPrefs();
        QCOMPARE(routines::ListeCategories.value(1), QStringLiteral("Pocket money"));
        routines::gSauvegardeAuto = true;
        QVERIFY(Capplication::SavePrefs());
        QVERIFY(readAll(m_cwd->filePath("Quillfen prefs")).contains("1\t // Automatique backup: ON\n"));
        QVERIFY(!QFile::exists(QDir(m_config->path()).filePath("Quillfen prefs")));
    }

    // What the writer writes, the reader reads back, with the documented
    // exceptions (templates gain a trailing TAB, black becomes white, an empty
    // sound slot becomes "---").
    void roundTrip()
    {
        Capplication::PrefsParDefaut();
        routines::NbCategories = 2;
        routines::ListeCategories = {QStringLiteral("Café"), QStringLiteral("Rent"), QString()};
        routines::NbLibelles = 2;
        routines::ListeLibelles = {QStringLiteral("Bread\tCafé\tCard\t2.50\t "),
                                   QStringLiteral("Pay\tRent\tTransfer\t \t1200.00\t"), QString()};
        routines::nbNature = 2;
        routines::ListeNature = {QStringLiteral("Card"), QStringLiteral("Transfer"), QString()};
        routines::gPrefCheque = 0;
        routines::gColorCredit = QColor(1, 2, 3);
        routines::gColorDebit = QColor(0, 0, 0);
        routines::gColorPaires = QColor(200, 201, 202);
        routines::gColorPointees = QColor(10, 0, 0);
        routines::gColorSoldeNegatif = QColor(255, 0, 0);
        routines::gColorSoldePositif = QColor(0, 128, 0);
        routines::gDebutOrFin = 2147483647;
        routines::gSaisieDateJour = true;
        routines::gSauvegardeAuto = true;
        routines::gLignesHori = true;
        routines::gLignesVerti = false;
        routines::gNoPrintColor = true;
        routines::gRepereDateJour = false;
        routines::gSonorisation = {QStringLiteral("Ping"), QString(), QStringLiteral("Pop"), QStringLiteral("Tink"),
                                   QStringLiteral("Hero"), QStringLiteral("Basso"), QStringLiteral("/m/a b.mp3")};
        routines::gPrefsTop = 120;
        routines::gPrefsLeft = 300;
        routines::gPrefsWidth = 700;
        routines::gPrefsHeight = 420;

        const QByteArray bytes = Capplication::PrefsBytes();
        QCOMPARE(bytes.count('\n'), 45 + 2 + 2 + 2);
        routines::InitSettings();
        lecture(bytes);

        QCOMPARE(usedEntries(routines::ListeCategories, routines::NbCategories),
                 QStringList({"Café", "Rent"}));
        QCOMPARE(routines::ListeCategories.size(), 3);   // count + 1, last one empty
        QCOMPARE(usedEntries(routines::ListeLibelles, routines::NbLibelles),
                 QStringList({"Bread\tCafé\tCard\t2.50\t \t", "Pay\tRent\tTransfer\t \t1200.00\t"}));
        QCOMPARE(usedEntries(routines::ListeNature, routines::nbNature), QStringList({"Card", "Transfer"}));
        QCOMPARE(routines::gPrefCheque, 0);
        QCOMPARE(routines::gColorCredit, QColor(1, 2, 3));
        QCOMPARE(routines::gColorDebit, QColor(255, 255, 255));
        QCOMPARE(routines::gColorPaires, QColor(200, 201, 202));
        QCOMPARE(routines::gColorPointees, QColor(10, 0, 0));
        QCOMPARE(routines::gColorSoldeNegatif, QColor(255, 0, 0));
        QCOMPARE(routines::gColorSoldePositif, QColor(0, 128, 0));
        QCOMPARE(routines::gDebutOrFin, 2147483647);
        QVERIFY(routines::gSaisieDateJour);
        QVERIFY(routines::gSauvegardeAuto);
        QVERIFY(routines::gLignesHori);
        QVERIFY(!routines::gLignesVerti);
        QVERIFY(routines::gNoPrintColor);
        QVERIFY(!routines::gRepereDateJour);
        QCOMPARE(routines::gSonorisation,
                 QStringList({"Ping", "---", "Pop", "Tink", "Hero", "Basso", "/m/a b.mp3"}));
        QCOMPARE(routines::gPrefsTop, 120);
        QCOMPARE(routines::gPrefsLeft, 300);
        QCOMPARE(routines::gPrefsWidth, 700);
        QCOMPARE(routines::gPrefsHeight, 420);
    }

    // Hand-written files of each older layout, read at start-up, then saved
    // as layout 500 and read again: the settings survive the upgrade.
    void olderLayoutFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("templates");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<qint64>("cheque");
        QTest::addColumn<QString>("others");

        // Line 1 is the count; old Mac text is converted, description commas split fields.
        QTest::newRow("count on line 1")
            << "prefs-layout-100.txt" << QStringList{"Café", "Rent", "Car"}
            << QStringList{"Bread\tCafé\tCard\t2.50\t \t", "Pay\tRent\tTransfer\t \t1200.00\t"}
            << QStringList{"Card", "Transfer", "Cheque"} << qint64(1)
            << "credit=10,20,30 debit=255,255,255 list=100 date=1 auto=0 hori=1 verti=0 noprint=0 "
               "even=255,255,255 today=1 sounds=Basso|Blow|---|Frog|---|Glass|/Music/start.mp3 "
               "frame=25,640,679,500 dotted=1,2,3 negative=255,255,255 positive=7,8,9";
        // Negated count; a template of two fields gets three empty ones.
        QTest::newRow("negated count")
            << "prefs-layout-300.txt" << QStringList{"Café", "Savings"}
            << QStringList{"Croissant\tCafé\tCard\t1.20\t \t", "Rent\tSavings\t\t\t\t"}
            << QStringList{"CHEQUE", "Card"} << qint64(1)
            << "credit=255,0,0 debit=0,128,0 list=0 date=0 auto=1 hori=0 verti=1 noprint=1 "
               "even=240,240,240 today=0 sounds=Ping|Pop|Tink|Hero|Submarine|Sosumi|--- "
               "frame=300,1230,640,349 dotted=255,255,255 negative=255,200,200 positive=200,255,200";
        // A version line, but still commas in descriptions (a category keeps its comma).
        QTest::newRow("version 305")
            << "prefs-layout-305.txt" << QStringList{"Food, drink"}
            << QStringList{"Lunch\tFood\t drink\tCard\t12\t"}
            << QStringList{"Card", "Transfer", "Auto Transf.", "Cheque"} << qint64(1)
            << "credit=1,1,1 debit=2,2,2 list=1000 date=0 auto=0 hori=1 verti=1 noprint=0 "
               "even=3,3,3 today=1 sounds=---|---|---|---|---|---|--- "
               "frame=50,20,700,420 dotted=4,4,4 negative=5,5,5 positive=6,6,6";
        // Reserved lines, no cheque line; commas inside a field stay.
        QTest::newRow("version 350")
            << "prefs-layout-350.txt" << QStringList{"Gifts", "Car"}
            << QStringList{"Gift, birthday\tGifts\tCard\t \t \t", "Fuel\tCar\tCheque\t40.00\t \t"}
            << QStringList{"Cheque", "Card"} << qint64(1)
            << "credit=100,110,120 debit=130,140,150 list=2147483647 date=1 auto=1 hori=0 verti=0 "
               "noprint=1 even=160,170,180 today=0 "
               "sounds=Glass|---|---|Basso|---|Funk|/home/me/Music/fanfare.mp3 "
               "frame=120,300,680,350 dotted=190,200,210 negative=220,230,240 positive=250,251,252";
        // The cheque line says 0: no cheque type is added.
        QTest::newRow("version 450")
            << "prefs-layout-450.txt" << QStringList{"Misc"}
            << QStringList{"Coffee, tea\tMisc\tCard\t3.10\t \t"}
            << QStringList{"Card", "Transfer"} << qint64(0)
            << "credit=11,12,13 debit=14,15,16 list=100 date=0 auto=1 hori=1 verti=1 noprint=1 "
               "even=17,18,19 today=1 sounds=Frog|Pop|Ping|Tink|Hero|Basso|--- "
               "frame=700,1230,650,330 dotted=21,22,23 negative=24,25,26 positive=27,28,29";
    }
    void olderLayoutFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, templates);
        QFETCH(QStringList, types);
        QFETCH(qint64, cheque);
        QFETCH(QString, others);

        const QString path = Capplication::PrefsFilePath();
        QVERIFY(writeFile(path, readAll(QStringLiteral(QF_TEST_DATA "/") + fixture)));
        for (int pass = 0; pass < 2; ++pass) {
            routines::InitSettings();
            Capplication::ReadPrefs();
            QCOMPARE(usedEntries(routines::ListeCategories, routines::NbCategories), categories);
            QCOMPARE(usedEntries(routines::ListeLibelles, routines::NbLibelles), templates);
            QCOMPARE(usedEntries(routines::ListeNature, routines::nbNature), types);
            QCOMPARE(routines::ListeCategories.size(), categories.size() + 1);
            QCOMPARE(routines::ListeLibelles.size(), templates.size() + 1);
            QCOMPARE(routines::gPrefCheque, cheque);
            QCOMPARE(otherSettings(), others);
            if (pass == 0) {
                QVERIFY(Capplication::SavePrefs());
                const QByteArray upgraded = readAll(path);
                QVERIFY(upgraded.startsWith("500\t"));
                QCOMPARE(upgraded.count('\n'), 45 + categories.size() + templates.size() + types.size());
            }
        }
    }

    // Where the version line leads the reader: category count, text
    // conversion, description commas, reserved lines and the cheque line.
    void versionBoundaries_data()
    {
        QTest::addColumn<QList<QByteArray>>("head");
        QTest::addColumn<bool>("chequeLine");
        QTest::addColumn<bool>("reservedLines");
        QTest::addColumn<bool>("commasBecomeTabs");
        QTest::addColumn<bool>("converted");
        QTest::addColumn<qint64>("expectedCheque");

        // Line 1 up to 300 is the category count itself (texts converted).
        QTest::newRow("count on line 1 (up to 300)") << QList<QByteArray>{"2"} << false << false << true << true << qint64(1);
        QTest::newRow("0 categories") << QList<QByteArray>{"0"} << false << false << true << true << qint64(1);
        QTest::newRow("negated count, taken as read") << QList<QByteArray>{"-2"} << false << false << true << false << qint64(1);
        QTest::newRow("301") << QList<QByteArray>{"301", "2"} << false << false << true << false << qint64(1);
        QTest::newRow("309") << QList<QByteArray>{"309", "2"} << false << false << true << false << qint64(1);
        QTest::newRow("310") << QList<QByteArray>{"310", "2"} << false << true << false << false << qint64(1);
        QTest::newRow("389") << QList<QByteArray>{"389", "2"} << false << true << false << false << qint64(1);
        QTest::newRow("390") << QList<QByteArray>{"390", "2"} << true << true << false << false << qint64(0);
        QTest::newRow("499") << QList<QByteArray>{"499", "2"} << true << true << false << false << qint64(0);
        QTest::newRow("500") << QList<QByteArray>{"500", "2"} << true << true << false << false << qint64(0);
    }
    void versionBoundaries()
    {
        QFETCH(QList<QByteArray>, head);
        QFETCH(bool, chequeLine);
        QFETCH(bool, reservedLines);
        QFETCH(bool, commasBecomeTabs);
        QFETCH(bool, converted);
        QFETCH(qint64, expectedCheque);

        const bool noCategories = head.constFirst() == "0";
        // "Caf\x8E" is "Café" in the old Mac encoding.
        const QList<QByteArray> categories =
            noCategories ? QList<QByteArray>{} : QList<QByteArray>{"Caf\x8E", "Rent\t // comment"};
        const QList<QByteArray> descriptions{"Bread,Caf\x8E,Card,2.50, ", "Pay\tRent\tTransfer"};
        const QList<QByteArray> types{"Card", "Transfer"};
        lecture(oldLayout(head, categories, descriptions, types, chequeLine, reservedLines));

        const QString cafe = converted ? QStringLiteral("Café") : QString::fromUtf8("Caf\x8E");
        if (noCategories) {
            QCOMPARE(routines::NbCategories, 0);
        } else {
            QCOMPARE(routines::NbCategories, 2);
            QCOMPARE(routines::ListeCategories.value(0), cafe);
            QCOMPARE(routines::ListeCategories.value(1), QStringLiteral("Rent"));
        }
        QCOMPARE(routines::NbLibelles, 2);
        const QString first = commasBecomeTabs ? QStringLiteral("Bread\t") + cafe + QStringLiteral("\tCard\t2.50\t \t")
                                               : QStringLiteral("Bread,") + cafe + QStringLiteral(",Card,2.50, \t\t\t\t\t");
        QCOMPARE(routines::ListeLibelles.value(0), first);
        QCOMPARE(routines::ListeLibelles.value(1), QStringLiteral("Pay\tRent\tTransfer\t\t\t"));
        QCOMPARE(routines::gPrefCheque, expectedCheque);
        if (expectedCheque > 0) {
            QCOMPARE(routines::nbNature, 3);
            QCOMPARE(routines::ListeNature.value(2), routines::nature00());
        } else {
            QCOMPARE(routines::nbNature, 2);
        }
        // Everything after lines up whatever the layout.
        QCOMPARE(routines::gColorCredit, QColor(10, 20, 30));
        QCOMPARE(routines::gColorDebit, QColor(40, 50, 60));
        QCOMPARE(routines::gDebutOrFin, 1000);
        QVERIFY(routines::gSaisieDateJour);
        QVERIFY(!routines::gSauvegardeAuto);
        QVERIFY(!routines::gLignesHori);
        QVERIFY(routines::gLignesVerti);
        QVERIFY(routines::gNoPrintColor);
        QCOMPARE(routines::gColorPaires, QColor(70, 80, 90));
        QVERIFY(!routines::gRepereDateJour);
        QCOMPARE(routines::gSonorisation,
                 QStringList({"Basso", "Blow", "---", "Frog", "Funk", "Glass", "/music/start.mp3"}));
        QCOMPARE(routines::gPrefsTop, 60);
        QCOMPARE(routines::gPrefsLeft, 30);
        QCOMPARE(routines::gPrefsWidth, 700);
        QCOMPARE(routines::gPrefsHeight, 400);
        QCOMPARE(routines::gColorPointees, QColor(1, 2, 3));
        QCOMPARE(routines::gColorSoldeNegatif, QColor(4, 5, 6));
        QCOMPARE(routines::gColorSoldePositif, QColor(7, 8, 9));
    }

    // Line 1 "300" is still a category count (old text converted); "301" is a
    // version, and the count follows on line 2.
    void line1Of300And301()
    {
        lecture("300\nCaf\x8E\n1\nA,B,C,1, \n");
        QCOMPARE(usedEntries(routines::ListeCategories, routines::NbCategories),
                 QStringList({"Café", "1", "A,B,C,1, "}));   // the count took every line left

        routines::InitSettings();
        lecture("301\n1\nCaf\x8E\n1\nA,B,C,1, \n0\n");
        QCOMPARE(usedEntries(routines::ListeCategories, routines::NbCategories),
                 QStringList({QString::fromUtf8("Caf\x8E")}));
        QCOMPARE(usedEntries(routines::ListeLibelles, routines::NbLibelles), QStringList({"A\tB\tC\t1\t \t"}));
        QCOMPARE(usedEntries(routines::ListeNature, routines::nbNature), QStringList({"Cheque"}));
    }

    // The cheque type is appended when the flag asks for it and it is missing
    // (letter case ignored).
    void chequeType_data()
    {
        QTest::addColumn<QByteArray>("types");
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("missing, flag 1") << QByteArray("Card\nTransfer") << QByteArray("1")
                                         << QStringList{"Card", "Transfer", "Cheque"};
        QTest::newRow("missing, flag 0") << QByteArray("Card\nTransfer") << QByteArray("0")
                                         << QStringList{"Card", "Transfer"};
        QTest::newRow("other case") << QByteArray("CHEQUE\nCard") << QByteArray("1")
                                    << QStringList{"CHEQUE", "Card"};
        QTest::newRow("empty list, flag 1") << QByteArray() << QByteArray("1") << QStringList{"Cheque"};
    }
    void chequeType()
    {
        QFETCH(QByteArray, types);
        QFETCH(QByteArray, flag);
        QFETCH(QStringList, expected);
        const int nbTypes = types.isEmpty() ? 0 : int(types.count('\n') + 1);
        QByteArray file = "500\n0\n0\n" + QByteArray::number(nbTypes) + "\n";
        if (!types.isEmpty())
            file += types + "\n";
        file += flag + "\n";
        lecture(file);
        QCOMPARE(usedEntries(routines::ListeNature, routines::nbNature), expected);
        QCOMPARE(routines::NbCategories, 0);
        QCOMPARE(routines::NbLibelles, 0);
    }

    // Counts beyond the lines present, negative counts and colour components
    // outside 0..255 are clamped; nothing is indexed outside a list.
    void clampsCountsAndColours()
    {
        Capplication::PrefsParDefaut();
        lecture("500\n999999999999\nA\nB\n");
        QCOMPARE(routines::NbCategories, 2);
        QCOMPARE(usedEntries(routines::ListeCategories, routines::NbCategories), QStringList({"A", "B"}));

        Capplication::PrefsParDefaut();
        QByteArray file = "500\n-4\n-7\n0\n1\n"
                          "999\n-5\n128\n"          // credit
                          "0\n0\n300\n";            // debit
        lecture(file);
        QCOMPARE(routines::NbCategories, 0);
        QCOMPARE(routines::NbLibelles, 0);
        QCOMPARE(routines::nbNature, 1);            // the cheque type alone
        QCOMPARE(routines::gColorCredit, QColor(255, 0, 128));
        QCOMPARE(routines::gColorDebit, QColor(0, 0, 255));

        // A huge count on line 1 (old layout) does not allocate or crash.
        Capplication::PrefsParDefaut();
        lecture("-9223372036854775807\nX\n");
        QCOMPARE(routines::NbCategories, 1);
        QCOMPARE(routines::ListeCategories.value(0), QStringLiteral("X"));
    }

    // The Preferences window's frame is fitted into the main screen; zero
    // values leave the frame as it was.
    void framesAreFitted_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("inside") << QByteArray("100\n200\n650\n300") << QList<qint64>{100, 200, 650, 300};
        QTest::newRow("above the area") << QByteArray("3\n-40\n650\n300") << QList<qint64>{25, 0, 650, 300};
        QTest::newRow("below the area") << QByteArray("5000\n5000\n650\n300") << QList<qint64>{700, 1230, 650, 300};
        QTest::newRow("zeros keep") << QByteArray("0\n0\n0\n0") << QList<qint64>{77, 88, 99, 111};
    }
    void framesAreFitted()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QList<qint64>, expected);
        routines::gPrefsTop = 77;
        routines::gPrefsLeft = 88;
        routines::gPrefsWidth = 99;
        routines::gPrefsHeight = 111;
        QList<QByteArray> lines = Capplication::PrefsBytes().split('\n');
        const QList<QByteArray> values = frame.split('\n');
        int first = -1;
        for (int i = 0; i < lines.size() && first < 0; ++i) {
            if (lines.at(i).endsWith("// Top position of preferences window"))
                first = i;
        }
        QVERIFY(first > 0);
        for (int i = 0; i < 4; ++i)
            lines[first + i] = values.at(i) + "\t // frame";
        lecture(lines.join('\n'));
        QCOMPARE(QList<qint64>({routines::gPrefsTop, routines::gPrefsLeft, routines::gPrefsWidth,
                                routines::gPrefsHeight}),
                 expected);
    }

    // A file cut short reads every missing line as an empty line: a count
    // or a number of 0 (flags off, the cheque flag off from version 390 on,
    // a frame value that leaves the setting as it was), an empty sound slot
    // ("---"), colour components of 0 (white when all three are). An empty
    // file is a version-100 file: empty category and description lists, and
    // a type list holding only the cheque type.
    void truncatedFile_data()
    {
        QTest::addColumn<int>("keptLines");
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("templates");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QColor>("credit");
        QTest::addColumn<bool>("todayMark");
        QTest::addColumn<QString>("sound3");
        QTest::addColumn<qint64>("prefsTop");
        const QColor white(255, 255, 255);
        const QStringList allTypes{"Cheque", "Depot Count", "Transfer", "Card", "Auto Transf."};
        QTest::newRow("empty") << 0 << 0 << 0 << QStringList{"Cheque"} << white << false << "---" << qint64(60);
        QTest::newRow("version only") << 1 << 0 << 0 << QStringList{} << white << false << "---" << qint64(60);
        QTest::newRow("inside the categories") << 5 << 3 << 0 << QStringList{} << white << false << "---"
                                               << qint64(60);
        QTest::newRow("after the types") << 29 << 11 << 9 << allTypes << white << false << "---" << qint64(60);
        QTest::newRow("inside a colour") << 31 << 11 << 9 << allTypes << QColor(7, 0, 0) << false << "---"
                                         << qint64(60);
        QTest::newRow("inside the sounds") << 53 << 11 << 9 << allTypes << QColor(7, 255, 255) << true << "Ping"
                                           << qint64(60);
        QTest::newRow("all but the last colour") << 67 << 11 << 9 << allTypes << QColor(7, 255, 255) << true
                                                 << "Ping" << qint64(80);
    }
    void truncatedFile()
    {
        QFETCH(int, keptLines);
        QFETCH(int, categories);
        QFETCH(int, templates);
        QFETCH(QStringList, types);
        QFETCH(QColor, credit);
        QFETCH(bool, todayMark);
        QFETCH(QString, sound3);
        QFETCH(qint64, prefsTop);
        QByteArray full = readAll(QStringLiteral(QF_TEST_DATA "/prefs-default-500.txt"));
        QList<QByteArray> lines = full.split('\n');
        // Values that tell a line read from a missing one.
        lines[30] = "7\t // credit red";             // line 31
        lines[36] = "100\t // list position";        // line 37
        lines[52] = "Ping\t // Sonorisation: 3";     // line 53
        lines[57] = "80\t // Top";                   // line 58
        const QByteArray cut = lines.mid(0, keptLines).join('\n');
        QDir(m_config->path()).mkpath(".");
        QVERIFY(writeFile(Capplication::PrefsFilePath(), cut));

        routines::gPrefsTop = 60;
        routines::gPrefCheque = 5;
        Capplication::ReadPrefs();
        QCOMPARE(routines::NbCategories, categories);
        QCOMPARE(routines::ListeCategories.size(), categories + 1);
        if (categories > 2)
            QCOMPARE(routines::ListeCategories.value(2), QStringLiteral("Car"));
        QCOMPARE(routines::NbLibelles, templates);
        QCOMPARE(routines::ListeNature.mid(0, routines::nbNature), types);
        QCOMPARE(routines::gPrefCheque, keptLines == 0 || keptLines >= 30 ? 1 : 0);
        QCOMPARE(routines::gColorCredit, credit);
        QCOMPARE(routines::gColorDebit, QColor(255, 255, 255));
        QCOMPARE(routines::gDebutOrFin, keptLines >= 37 ? 100 : 0);
        QVERIFY(!routines::gSaisieDateJour && !routines::gSauvegardeAuto && !routines::gLignesHori
                && !routines::gLignesVerti && !routines::gNoPrintColor);
        QCOMPARE(routines::gRepereDateJour, todayMark);
        QCOMPARE(routines::gSonorisation, (QStringList{"---", "---", sound3, "---", "---", "---", "---"}));
        QCOMPARE(routines::gPrefsTop, prefsTop);
        QCOMPARE(routines::gColorSoldePositif, QColor(255, 255, 255));
    }

    // Garbage never stops the program from starting.
    void garbageFile()
    {
        QByteArray junk;
        for (int i = 0; i < 4096; ++i)
            junk += char((i * 7919) % 256);
        lecture(junk);
        lecture("abc\n\n\n\t\t\n-\n+\n99999999999999999999999999999\n");
        lecture(QByteArray(10000, '\n'));
        QVERIFY(routines::NbCategories >= 0);
        QVERIFY(routines::ListeCategories.size() == routines::NbCategories + 1);
    }

    // A TAB, CR or LF inside a list text would cut the text or shift every
    // later line: they are written as spaces.
    void lineBreaksAndTabsInTexts()
    {
        Capplication::PrefsParDefaut();
        routines::ListeCategories[0] = QStringLiteral("Food\tand drink");
        routines::ListeNature[1] = QStringLiteral("Direct\r\ndebit");
        routines::ListeLibelles[0] = QStringLiteral("Shop\nweekly\tFood and drink\tCard\t \t ");
        routines::gSonorisation[6] = QStringLiteral("/music/a\tb.mp3");
        const QByteArray bytes = Capplication::PrefsBytes();
        QCOMPARE(bytes.count('\n'), 70);
        QVERIFY(!bytes.contains('\r'));

        routines::InitSettings();
        lecture(bytes);
        QCOMPARE(routines::ListeCategories.value(0), QStringLiteral("Food and drink"));
        QCOMPARE(routines::ListeNature.value(1), QStringLiteral("Direct  debit"));
        QCOMPARE(routines::ListeLibelles.value(0), QStringLiteral("Shop weekly\tFood and drink\tCard\t \t \t"));
        QCOMPARE(routines::gSonorisation.value(6), QStringLiteral("/music/a b.mp3"));
        QCOMPARE(routines::nbNature, 5);
        QCOMPARE(routines::gPrefsHeight, 349);
    }

    // CR LF and CR line ends read like LF; a byte-order mark is skipped.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("eol");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("LF") << QByteArray("\n") << QByteArray();
        QTest::newRow("CRLF") << QByteArray("\r\n") << QByteArray();
        QTest::newRow("CR") << QByteArray("\r") << QByteArray();
        QTest::newRow("BOM") << QByteArray("\n") << QByteArray("\xEF\xBB\xBF");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, eol);
        QFETCH(QByteArray, start);
        QByteArray file = readAll(QStringLiteral(QF_TEST_DATA "/prefs-default-500.txt"));
        file.replace("\n", eol);
        file.prepend(start);
        lecture(file);
        QCOMPARE(routines::NbCategories, 11);
        QCOMPARE(routines::ListeCategories.value(10), QStringLiteral("Taxes"));
        QCOMPARE(routines::gSonorisation.value(6), QStringLiteral("---"));
        QCOMPARE(routines::gColorSoldePositif, QColor(255, 255, 255));
        QCOMPARE(routines::gPrefsHeight, 349);
    }

    // A preferences "file" that cannot be read (here a folder) gives the
    // defaults and nothing crashes, at start or at quit.
    void unreadableFile()
    {
        QVERIFY(QDir(m_config->path()).mkpath("Quillfen prefs"));
        routines::InitSettings();
        Capplication::ReadPrefs();
        QCOMPARE(routines::NbCategories, 11);
        QCOMPARE(routines::gSonorisation.value(0), QStringLiteral("---"));
        QVERIFY(!Capplication::SavePrefs());
        QVERIFY(QFileInfo(Capplication::PrefsFilePath()).isDir());
    }

    // A pipe or a device in the file's place neither blocks the start-up nor
    // is read without end, and a file larger than the program ever writes
    // is refused by its size, before any of it is read: the defaults are
    // used, the log gives the reason, and quitting leaves the file as it is.
    void specialFilesAreNotRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("error");
        QTest::newRow("pipe") << "pipe" << qint64(-1) << EINVAL;
        QTest::newRow("link to an endless device") << "zero" << qint64(-1) << EINVAL;
        QTest::newRow("a byte beyond the largest file written")
            << "huge" << Capplication::kMaxPrefsSize + 1 << EFBIG;
        QTest::newRow("200 MB") << "huge" << qint64(200) * 1024 * 1024 << EFBIG;
    }
    void specialFilesAreNotRead()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, size);
        QFETCH(int, error);
        const QString path = Capplication::PrefsFilePath();
        if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == QLatin1String("huge")) {
            // Sparse: no disk space taken.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(size));
        }
        routines::InitSettings();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("cannot be read \\(%1\\)").arg(QRegularExpression::escape(SafeFile::SystemReason(error)))));
        Capplication::ReadPrefs();
        QCOMPARE(routines::ListeCategories.value(1), QStringLiteral("Cash"));   // the defaults
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("it is not replaced")));
        QVERIFY(!Capplication::SavePrefs());
        const QFileInfo info(path);
        if (kind == QLatin1String("pipe"))
            QVERIFY(!info.isFile());
        else if (kind == QLatin1String("zero"))
            QVERIFY(info.isSymLink());
        else
            QCOMPARE(info.size(), size);
    }

    // One bound for writer and reader: preferences just within it are
    // written and read back whole; past it they are not written and the file
    // keeps what it held.
    void theWriterWritesWhatTheReaderReads()
    {
        Capplication::PrefsParDefaut();
        QVERIFY(Capplication::SavePrefs());
        const QByteArray defaults = readAll(Capplication::PrefsFilePath());
        const QString name = QStringLiteral("A category of a list grown far beyond any use ");
        QStringList names;
        const auto setNames = [&names] {
            routines::NbCategories = names.size();
            routines::ListeCategories = names + QStringList{QString()};
        };
        // Past the bound first, counting each category's line: its name
        // and number, TAB, comment.
        const auto lineOf = [&name](qint64 i) {
            return (name + QString::number(i) + QStringLiteral("\t // Category ") + QString::number(i + 1) + u'\n')
                .toUtf8()
                .size();
        };
        const qint64 lineSize = lineOf(999999);   // the longest
        setNames();
        for (qint64 total = Capplication::PrefsBytes().size(); total <= Capplication::kMaxPrefsSize;
             total += lineOf(names.size()))
            names << name + QString::number(names.size());
        setNames();
        // Just within the bound: written, and read back whole.
        qint64 size = 0;
        while ((size = Capplication::PrefsBytes().size()) > Capplication::kMaxPrefsSize) {
            names.resize(names.size() - std::max<qint64>(1, (size - Capplication::kMaxPrefsSize) / lineSize));
            setNames();
        }
        QVERIFY(size > Capplication::kMaxPrefsSize - lineSize);
        QVERIFY(Capplication::SavePrefs());
        routines::InitSettings();
        Capplication::ReadPrefs();
        QCOMPARE(usedEntries(routines::ListeCategories, routines::NbCategories), names);
        // One category more: past the bound, not written; the file kept.
        const QByteArray written = readAll(Capplication::PrefsFilePath());
        names << name + QStringLiteral("and one more");
        setNames();
        QVERIFY(Capplication::PrefsBytes().size() > Capplication::kMaxPrefsSize);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("larger than the program reads back")));
        QVERIFY(!Capplication::SavePrefs());
        QCOMPARE(readAll(Capplication::PrefsFilePath()), written);
        QVERIFY(written != defaults);
    }

    // A file within the bound whose lists are more than the memory left can
    // hold (every line an empty category) is refused as an unreadable one:
    // the defaults, the file kept; never an abort. Run in a child under a
    // memory limit (tests/memorylimit.h).
    void listsBeyondTheMemoryLeftAreRefused()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than any limit left to the test");
#endif
        const QString path = Capplication::PrefsFilePath();
        const qint64 lines = Capplication::kMaxPrefsSize - 16;
        QByteArray bytes = QByteArray::number(-lines) + '\n';
        bytes += QByteArray(lines, '\n');
        QVERIFY(writeFile(path, bytes));
        bytes.clear();
        routines::InitSettings();
        const memorylimit::ChildResult child = memorylimit::runWithMemoryRoom(64LL * 1024 * 1024, [&] {
            Capplication::ReadPrefs();
            if (routines::ListeCategories.value(1) != QStringLiteral("Cash") || routines::NbCategories != 11)
                return 1;
            if (Capplication::SavePrefs())
                return 2;
            return 0;
        });
        QVERIFY2(child.succeeded(), qPrintable(child.describe()));
        QCOMPARE(QFileInfo(path).size(), lines + QByteArray::number(-lines).size() + 1);
    }

    // Whatever a quit writes, the next start reads: long lists make a file
    // of several megabytes, read back whole; a valid file with a long tail
    // of empty lines reads as its lines say.
    void largeFilesReadBack_data()
    {
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("templates");
        QTest::newRow("200,000 categories") << 200000 << 9;
        QTest::newRow("100,000 templates") << 11 << 100000;
    }
    void largeFilesReadBack()
    {
        QFETCH(int, categories);
        QFETCH(int, templates);
        Capplication::PrefsParDefaut();
        QStringList names, templs;
        for (int i = 0; i < categories; ++i)
            names << QStringLiteral("Category number %1").arg(i);
        for (int i = 0; i < templates; ++i)
            templs << QStringLiteral("Shop %1\tFood\tCard\t%2.50\t \t").arg(i).arg(i % 1000);
        routines::NbCategories = categories;
        routines::ListeCategories = names + QStringList{QString()};
        routines::NbLibelles = templates;
        routines::ListeLibelles = templs + QStringList{QString()};
        routines::gLignesVerti = true;
        QVERIFY(Capplication::SavePrefs());
        QVERIFY(QFileInfo(Capplication::PrefsFilePath()).size() > 4 * 1024 * 1024);

        routines::InitSettings();
        Capplication::ReadPrefs();
        QCOMPARE(routines::NbCategories, categories);
        QCOMPARE(usedEntries(routines::ListeCategories, routines::NbCategories), names);
        QCOMPARE(usedEntries(routines::ListeLibelles, routines::NbLibelles), templs);
        QVERIFY(routines::gLignesVerti);
        QVERIFY(Capplication::SavePrefs());   // and written again at quit
    }
    void validFileWithALongTailReads()
    {
        const QString path = Capplication::PrefsFilePath();
        QByteArray grown = readAll(QStringLiteral(QF_TEST_DATA "/prefs-default-500.txt"));
        grown.replace("Cash\t // Category 2", "Pocket money\t // Category 2");
        grown += QByteArray(5 * 1024 * 1024, '\n');
        QVERIFY(writeFile(path, grown));
        Capplication::ReadPrefs();
        QCOMPARE(routines::ListeCategories.value(1), QStringLiteral("Pocket money"));
        QVERIFY(Capplication::SavePrefs());
        QVERIFY(readAll(path).size() < 10000);
    }

    // The file is written through the same path as a document. A link to a
    // file not there yet: the defaults at start, the link's target made at
    // quit, the link kept; a missing folder it names is not made (the quit
    // says so in the log). A loop of links: the defaults, the log says so,
    // and the quit keeps every link a link.
    void linksLeadingNowhere_data()
    {
        QTest::addColumn<QString>("target");   // "@" stands for another folder
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("logged");
        QTest::newRow("dangling link, folder there") << "@/my prefs" << true << QString();
        QTest::newRow("dangling link, relative") << "../elsewhere/my prefs" << true << QString();
        QTest::newRow("dangling link, folder missing")
            << "@/missing/my prefs" << false
            << "cannot write the preferences file .*: " + QRegularExpression::escape(std::strerror(ENOENT));
        QTest::newRow("loop of links") << "loop" << false << "could not be read at start-up; it is not replaced";
    }
    void linksLeadingNowhere()
    {
        QFETCH(QString, target);
        QFETCH(bool, written);
        QFETCH(QString, logged);
        QTemporaryDir outer;
        const QString config = outer.filePath("config");
        const QString elsewhere = outer.filePath("elsewhere");
        QVERIFY(QDir().mkpath(config) && QDir().mkpath(elsewhere));
        Capplication::setPrefsFolder(config);
        const QString link = QDir(config).filePath("Quillfen prefs");
        QStringList links{link};
        if (target == QLatin1String("loop")) {
            const QString other = QDir(config).filePath("loop");
            QVERIFY(QFile::link(other, link));
            QVERIFY(QFile::link(link, other));
            links << other;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read \\("
                                                                  + QRegularExpression::escape(std::strerror(ELOOP))));
        } else {
            QVERIFY(::symlink(QFile::encodeName(QString(target).replace(u'@', elsewhere)).constData(),
                              QFile::encodeName(link).constData()) == 0);
            // No file yet: nothing to keep, nothing to say.
            QTest::failOnWarning(QRegularExpression("cannot be read|not replaced"));
        }
        routines::InitSettings();
        routines::NbCategories = 0;
        Capplication::ReadPrefs();
        QCOMPARE(routines::NbCategories, 11);   // the defaults
        routines::ListeCategories[1] = QStringLiteral("Pocket money");
        if (!logged.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
        QCOMPARE(Capplication::SavePrefs(), written);
        for (const QString &l : std::as_const(links))
            QVERIFY2(QFileInfo(l).isSymLink(), qPrintable(l));
        QCOMPARE(QDir(config).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), links.size());
        QVERIFY(!QFileInfo::exists(QDir(elsewhere).filePath("missing")));
        if (written) {
            QVERIFY(readAll(QDir(elsewhere).filePath("my prefs")).contains("Pocket money\t // Category 2\n"));
            Capplication::ReadPrefs();
            QCOMPARE(routines::ListeCategories.value(1), QStringLiteral("Pocket money"));
        } else {
            QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        }
    }

    // A link of that name, in either place, is followed: its target is read
    // and rewritten, and the link stays a link.
    void linksAreFollowed_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("current folder") << true;
        QTest::newRow("user's folder") << false;
    }
    void linksAreFollowed()
    {
        QFETCH(bool, relative);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("my prefs");
        QByteArray mine = readAll(QStringLiteral(QF_TEST_DATA "/prefs-default-500.txt"));
        mine.replace("Cash\t // Category 2", "Pocket money\t // Category 2");
        QVERIFY(writeFile(target, mine));
        const QString link = relative ? m_cwd->filePath("Quillfen prefs")
                                      : QDir(m_config->path()).filePath("Quillfen prefs");
        QVERIFY(QFile::link(target, link));

        Capplication::ReadPrefs();
        QCOMPARE(routines::ListeCategories.value(1), QStringLiteral("Pocket money"));
        routines::gLignesHori = true;
        QVERIFY(Capplication::SavePrefs());
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(readAll(target).contains("Pocket money\t // Category 2\n"));
        QVERIFY(readAll(target).contains("1\t // Preference about horizontal lines : ON\n"));
        QCOMPARE(QDir(relative ? m_config->path() : m_cwd->path()).entryList(QDir::Files | QDir::System),
                 QStringList());
    }

    // A preferences file that exists but cannot be opened (here: no file
    // handle left) gives the defaults, and quitting does not replace it.
    void unopenableFileIsKept()
    {
        const QString path = Capplication::PrefsFilePath();
        QByteArray mine = readAll(QStringLiteral(QF_TEST_DATA "/prefs-default-500.txt"));
        mine.replace("Cash\t // Category 2", "Pocket money\t // Category 2");
        QVERIFY(writeFile(path, mine));

        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
        // The next open gets the lowest free descriptor; allow none from there.
        const int lowestFree = ::dup(0);
        QVERIFY(lowestFree >= 0);
        ::close(lowestFree);
        struct rlimit none = saved;
        none.rlim_cur = rlim_t(lowestFree);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &none), 0);
        Capplication::ReadPrefs();
        setrlimit(RLIMIT_NOFILE, &saved);

        QCOMPARE(routines::ListeCategories.value(1), QStringLiteral("Cash"));   // the defaults
        QVERIFY(!Capplication::SavePrefs());
        QCOMPARE(readAll(path), mine);

        // Once it reads again, the next run uses and writes it as usual.
        Capplication::ReadPrefs();
        QCOMPARE(routines::ListeCategories.value(1), QStringLiteral("Pocket money"));
        QVERIFY(Capplication::SavePrefs());
    }

    // A write that fails part-way keeps the previous file whole.
    void failedWriteKeepsOldFile()
    {
        const QString path = Capplication::PrefsFilePath();
        const QByteArray old = readAll(QStringLiteral(QF_TEST_DATA "/prefs-default-500.txt"));
        QVERIFY(writeFile(path, old));
        Capplication::PrefsParDefaut();
        routines::ListeCategories[0] = QStringLiteral("Changed");

        // Files may not grow beyond 100 bytes for the time of the write.
        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool ok = Capplication::SavePrefs();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!ok);
        QCOMPARE(readAll(path), old);
        QCOMPARE(QDir(m_config->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Quillfen prefs"});

        // A folder that cannot be made: reported, nothing else happens.
        Capplication::setPrefsFolder(m_config->filePath("Quillfen prefs") + "/sub");
        QVERIFY(!Capplication::SavePrefs());
        QCOMPARE(readAll(path), old);
    }
};

QTEST_MAIN(TestPrefsFile)
#include "tst_prefsfile.moc"
