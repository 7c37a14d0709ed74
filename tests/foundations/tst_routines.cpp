/*
 * Tests the routines module: its global settings and default lists, the conversions of amounts
 * between their file, display, simple and balance texts, the date helpers, the decoding of
 * imported bytes, and the constant texts kept in the catalogue. init() sets the default QLocale to
 * US English before every slot, and slots that need another locale set it themselves. The
 * locale-dependent routines follow QLocale::setDefault at their next call. startValues() is
 * declared first so it sees the globals before any slot changes them. cleanupTestCase() puts back
 * the system locale and the start settings.
 */
#include "foundations/catalogue.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"

#include <QLocale>
#include <QStringDecoder>
#include <QTest>

#include <cmath>

using namespace routines;

namespace {

// Locales the amount tests run in: English (grouping comma, decimal point),
// French (grouping narrow no-break space, decimal comma), German (grouping
// point, decimal comma), and German without grouping.
QLocale localeNamed(const QString &name)
{
    // Maps a short name to a locale. Any unknown name stops the run through qFatal, so a mistyped
    // row cannot fall back to some default locale.
    if (name == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    if (name == QLatin1String("fr"))
        return QLocale(QLocale::French, QLocale::France);
    if (name == QLatin1String("de"))
        return QLocale(QLocale::German, QLocale::Germany);
    if (name == QLatin1String("de-nogroup")) {
        QLocale l(QLocale::German, QLocale::Germany);
        // OmitGroupSeparator makes the locale write numbers without grouping while it keeps the
        // decimal comma.
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }
    if (name == QLatin1String("C"))
        return QLocale::c();
    qFatal("unknown locale %s", qPrintable(name));
    // qFatal does not return, and this return only satisfies the function's type.
    return QLocale();
}

// NNBSP is the French locale's grouping character. NBSP, the ordinary no-break space, is accepted
// as typed grouping in several rows, while NNBSP is refused under English.
const QString NNBSP = QString(QChar(0x202F));   // French grouping separator
const QString NBSP = QString(QChar(0x00A0));

} // namespace

class TestRoutines : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs slots in declaration order. initSettingsRestoresStartValues later calls
    // startValues directly to reuse its checks.
    void startValues();
    void init();
    void cleanupTestCase();

    void oLigneIsTenEmptyTexts();

    void separators_data();
    void separators();
    void localeChangeTakesEffectAtNextCall();

    void chiffre_data();
    void chiffre();
    void checkFloat_data();
    void checkFloat();

    void asc2Dble_data();
    void asc2Dble();
    void util2Dble_data();
    void util2Dble();

    void fileForm_data();
    void fileForm();
    void displayForms_data();
    void displayForms();
    void formsReadBack_data();
    void formsReadBack();
    void compositeConversions_data();
    void compositeConversions();

    void formatagedate_data();
    void formatagedate();
    void digitsText_data();
    void digitsText();
    void dateParts_data();
    void dateParts();
    void dateNumOrdersDates();
    void nbjoursMois_data();
    void nbjoursMois();
    void correctionDate_data();
    void correctionDate();
    void frac_data();
    void frac();

    void corrigeTexteBytes_data();
    void corrigeTexteBytes();
    void corrigeTexteInPlace();
    void macRomanTableMatchesPlatform();
    void remplaceVirgule2Tab();

    void initSettingsRestoresStartValues();
    void defaultLists();
    void constantTexts_data();
    void constantTexts();
    void constantTextsAreOneModule();
};

// Runs first: the values the module initialisers give, before anything is read.
void TestRoutines::startValues()
{
    // The lists start pre-sized with empty strings (11, 15, 11 and 7 entries), while their counts
    // all start at zero.
    QCOMPARE(ListeCategories.size(), 11);
    QCOMPARE(ListeLibelles.size(), 15);
    QCOMPARE(ListeNature.size(), 11);
    QCOMPARE(gSonorisation.size(), 7);
    for (const QStringList *l : {&ListeCategories, &ListeLibelles, &ListeNature, &gSonorisation})
        for (const QString &s : *l)
            QVERIFY(s.isEmpty());
    QCOMPARE(NbCategories, 0);
    QCOMPARE(NbLibelles, 0);
    QCOMPARE(nbNature, 0);
    QCOMPARE(gPrefCheque, 0);
    for (const QColor *c : {&gColorDebit, &gColorCredit, &gColorPaires, &gColorPointees,
                            &gColorSoldeNegatif, &gColorSoldePositif})
        QCOMPARE(*c, QColor(0, 0, 0));
    // The pointing colour starts red, while every other colour starts black.
    QCOMPARE(gColorPointage, QColor(255, 0, 0));
    QCOMPARE(gDebutOrFin, 0);
    QVERIFY(!gSaisieDateJour && !gSauvegardeAuto && !gLignesHori && !gLignesVerti
            && !gNoPrintColor && !gRepereDateJour);
    QCOMPARE(gPrefsTop, 50);
    QCOMPARE(gPrefsLeft, 20);
    QCOMPARE(gPrefsWidth, 679);
    QCOMPARE(gPrefsHeight, 349);
    for (const QString *s : {&StatJourDebut, &StatMoisDebut, &statAnneeDebut, &StatJourFin,
                             &statMoisFin, &statAnneeFin})
        QVERIFY(s->isEmpty());
    // kFinListe is the largest signed 32-bit value, held in a 64-bit integer.
    QCOMPARE(kFinListe, qint64(2147483647));
}

void TestRoutines::init()
{
    // Every slot starts in US English: comma grouping, decimal point.
    QLocale::setDefault(localeNamed(QStringLiteral("en")));
}

void TestRoutines::cleanupTestCase()
{
    QLocale::setDefault(QLocale::system());
    // InitSettings() here undoes what defaultLists and the other slots left in the globals.
    InitSettings();
}

void TestRoutines::oLigneIsTenEmptyTexts()
{
    oLigne l;
    const QString *fields[] = {&l.jour, &l.mois, &l.annee, &l.pointage, &l.nature,
                               &l.description, &l.code, &l.debit, &l.credit, &l.solde};
    for (const QString *f : fields)
        QVERIFY(f->isEmpty());
    // oLigne holds its ten texts and nothing else.
    static_assert(sizeof(oLigne) == 10 * sizeof(QString));
    // Declaration order is the record's field order.
    QVERIFY(reinterpret_cast<const char *>(&l.jour) < reinterpret_cast<const char *>(&l.mois));
    QVERIFY(reinterpret_cast<const char *>(&l.credit) < reinterpret_cast<const char *>(&l.solde));
}

// ---- locale separators --------------------------------------------------------------

void TestRoutines::separators_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland);
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("de without grouping") << localeNamed(QStringLiteral("de-nogroup"));
}

// The separators equal those found from sample numbers: the second character
// of 0.1, and of 1000.1 formatted with grouping (none when it is a digit).
void TestRoutines::separators()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const QString tenth = locale.toString(0.1);
    const QString thousand = locale.toString(1000.1, 'f', 1);
    QCOMPARE(DecimalSeparator(), tenth.mid(1, 1));
    // Example: English formats 1000.1 as "1,000.1", so the group mark is ",". The no-grouping
    // German locale gives "1000,1", whose second character is the digit '0', so the expected group
    // separator is empty.
    const QString expectedGroup = thousand.at(1).isDigit() ? QString() : thousand.mid(1, 1);
    QCOMPARE(GroupSeparator(), expectedGroup);
}

void TestRoutines::localeChangeTakesEffectAtNextCall()
{
    QCOMPARE(Dble2Util(1234.5), QStringLiteral("1,234.50"));
    // Under English the comma is a grouping mark, so "1,5" reads as 15. After the switch to German
    // the same calls give "1.234,50" and 1.5 without any reset, while the file form keeps its
    // point.
    QCOMPARE(Util2Dble(QStringLiteral("1,5")), 15.0);
    QLocale::setDefault(localeNamed(QStringLiteral("de")));
    QCOMPARE(Dble2Util(1234.5), QStringLiteral("1.234,50"));
    QCOMPARE(Util2Dble(QStringLiteral("1,5")), 1.5);
    QCOMPARE(Dble2File(1234.5), QStringLiteral("1234.50"));
}

// ---- typed amounts -------------------------------------------------------------------

void TestRoutines::chiffre_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digit");
    for (char c = '0'; c <= '9'; ++c)
        QTest::addRow("%c", c) << QString(QLatin1Char(c)) << true;
    QTest::newRow("empty") << QString() << false;
    // '/' and ':' sit just before and after the digits in ASCII. Empty text is also refused.
    QTest::newRow("slash") << QStringLiteral("/") << false;
    QTest::newRow("colon") << QStringLiteral(":") << false;
    QTest::newRow("letter") << QStringLiteral("a") << false;
    QTest::newRow("space") << QStringLiteral(" ") << false;
    QTest::newRow("minus") << QStringLiteral("-") << false;
}

void TestRoutines::chiffre()
{
    QFETCH(QString, text);
    QFETCH(bool, digit);
    QCOMPARE(Chiffre(text), digit);
}

void TestRoutines::checkFloat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("cleaned");   // the text afterwards (unchanged when refused)

    // grouping comma, decimal point
    QTest::newRow("en grouped") << "en" << "1,234.56" << true << "1234.56";
    QTest::newRow("en spaces around") << "en" << " 12.5 " << true << "12.5";
    QTest::newRow("en no-break space") << "en" << "1" + NBSP + "234.5" << true << "1234.5";
    QTest::newRow("en negative") << "en" << "-7" << true << "-7";
    QTest::newRow("en empty") << "en" << "" << true << "";
    QTest::newRow("en two points") << "en" << "12.3.4" << false << "12.3.4";
    QTest::newRow("en 1.2.3") << "en" << "1.2.3" << false << "1.2.3";
    QTest::newRow("en letter") << "en" << "12a" << false << "12a";
    QTest::newRow("en currency") << "en" << "12$" << false << "12$";
    QTest::newRow("en euro") << "en" << QString("12") + QChar(0x20AC) << false << QString("12") + QChar(0x20AC);
    // Plain spaces are dropped elsewhere, but a minus must be the very first character, so " -5"
    // is refused.
    QTest::newRow("en minus after space") << "en" << " -5" << false << " -5";
    QTest::newRow("en minus inside") << "en" << "1-5" << false << "1-5";
    QTest::newRow("en trailing minus") << "en" << "5-" << false << "5-";
    QTest::newRow("en leading plus dropped") << "en" << "+5.25" << true << "5.25";
    QTest::newRow("en plus inside") << "en" << "5+1" << false << "5+1";
    QTest::newRow("en plus then minus") << "en" << "+-5" << false << "+-5";
    // Under English the comma is only a grouping mark, so it is dropped wherever it sits: "12,50"
    // becomes "1250".
    QTest::newRow("en comma is a grouping mark") << "en" << "12,50" << true << "1250";
    QTest::newRow("en narrow nbsp is no space") << "en" << "1" + NNBSP + "234" << false << "1" + NNBSP + "234";

    // grouping narrow no-break space, decimal comma
    QTest::newRow("fr space grouping") << "fr" << "1 234,56" << true << "1234,56";
    QTest::newRow("fr locale grouping") << "fr" << "1" + NNBSP + "234,56" << true << "1234,56";
    QTest::newRow("fr points dropped") << "fr" << "1.234,56" << true << "1234,56";
    // Under French the point is dropped like a grouping mark and the comma stays the decimal, so
    // "1,234.56" becomes "1,23456".
    QTest::newRow("fr english typing") << "fr" << "1,234.56" << true << "1,23456";
    QTest::newRow("fr two commas") << "fr" << "1,2,3" << false << "1,2,3";
    QTest::newRow("fr negative") << "fr" << "-0,5" << true << "-0,5";

    // grouping point, decimal comma
    QTest::newRow("de grouped") << "de" << "1.234,56" << true << "1234,56";
    // Even without grouping, the German locale drops points and refuses a second comma.
    QTest::newRow("de no grouping: points dropped") << "de-nogroup" << "1.234.567,8" << true << "1234567,8";
    QTest::newRow("de no grouping: two commas") << "de-nogroup" << "1,2,3" << false << "1,2,3";
}

void TestRoutines::checkFloat()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, cleaned);
    QLocale::setDefault(localeNamed(locale));
    QString text = typed;
    QCOMPARE(CheckFloat(text), accepted);
    QCOMPARE(text, cleaned);
    // Empty results are skipped. A non-empty cleaned text must pass a second check and come back
    // unchanged.
    if (accepted && !cleaned.isEmpty()) {
        // What the check leaves is read back by the display-form reader.
        QString again = cleaned;
        QVERIFY(CheckFloat(again));
        QCOMPARE(again, cleaned);
    }
}

// ---- readers ---------------------------------------------------------------------------

void TestRoutines::asc2Dble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // As the rows show, the last '.' or ',' is the decimal mark and earlier ones are grouping:
    // "1.234,56" and "1,234.56" both give 1234.56, and a single mark is decimal ("1,234" gives
    // 1.234). Letters and currency are skipped, and a minus counts only before the first digit.
    QTest::newRow("file form") << "1234.56" << 1234.56;
    QTest::newRow("continental") << "1.234,56" << 1234.56;
    QTest::newRow("english") << "1,234.56" << 1234.56;
    QTest::newRow("french grouping") << "1" + NNBSP + "234,56" << 1234.56;
    QTest::newRow("comma decimal") << "1,5" << 1.5;
    QTest::newRow("1.234") << "1.234" << 1.234;
    QTest::newRow("1,234") << "1,234" << 1.234;
    QTest::newRow("negative") << "-12.30" << -12.3;
    QTest::newRow("double minus") << "--5" << -5.0;
    QTest::newRow("trailing minus") << "12-" << 12.0;
    QTest::newRow("5-") << "5-" << 5.0;
    // A minus between digits is skipped, so "1-2" reads as 12.
    QTest::newRow("minus between digits") << "1-2" << 12.0;
    QTest::newRow("currency before") << "EUR 12,50" << 12.5;
    QTest::newRow("minus before currency") << "-$1,000.25" << -1000.25;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("space") << " " << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("minus only") << "-" << 0.0;
    QTest::newRow("mark only") << "." << 0.0;
    QTest::newRow("leading mark") << ".5" << 0.5;
    QTest::newRow("integer") << "60" << 60.0;
    QTest::newRow("many groups") << "1.234.567,89" << 1234567.89;
}

void TestRoutines::asc2Dble()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // The result is the same in all four locales, and File2Dble agrees with Asc2Dble on every row.
    for (const char *loc : {"en", "fr", "de", "C"}) {
        QLocale::setDefault(localeNamed(QLatin1String(loc)));
        QCOMPARE(Asc2Dble(text), value);
        QCOMPARE(File2Dble(text), value);
    }
}

void TestRoutines::util2Dble_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Util2Dble follows the current locale and stops at the first character it cannot use. "12abc"
    // gives 12. "1.234,56" under English gives 1.234, because the comma comes after the decimal
    // point.
    QTest::newRow("en display") << "en" << "1,234.50" << 1234.5;
    QTest::newRow("en negative display") << "en" << "-1,234,567.89" << -1234567.89;
    QTest::newRow("en plain") << "en" << "1234.5" << 1234.5;
    QTest::newRow("en balance zero") << "en" << "0.00" << 0.0;
    QTest::newRow("en leading point") << "en" << ".5" << 0.5;
    QTest::newRow("en stops at letter") << "en" << "12abc" << 12.0;
    QTest::newRow("en stops at second point") << "en" << "1.234,56" << 1.234;
    // A grouping comma not followed by a digit ends the number, as does a leading one (",5" gives
    // 0).
    QTest::newRow("en comma not between digits") << "en" << "12,.5" << 12.0;
    QTest::newRow("en not a number") << "en" << "abc" << 0.0;
    QTest::newRow("en empty") << "en" << "" << 0.0;
    QTest::newRow("en minus only") << "en" << "-" << 0.0;
    QTest::newRow("en trailing minus ignored") << "en" << "5-" << 5.0;
    QTest::newRow("en leading group mark") << "en" << ",5" << 0.0;
    // U+2212, the Unicode minus sign, is read like '-'.
    QTest::newRow("en minus sign character") << "en" << QString(QChar(0x2212)) + "5.5" << -5.5;
    QTest::newRow("en leading blanks") << "en" << "  12.5" << 12.5;
    QTest::newRow("fr display") << "fr" << "-1" + NNBSP + "234,50" << -1234.5;
    QTest::newRow("fr no-break space grouping") << "fr" << "1" + NBSP + "234,50" << 1234.5;
    QTest::newRow("fr simple") << "fr" << "-1234,50" << -1234.5;
    // Under French the point is neither grouping nor decimal, so reading stops there: "1.5" gives
    // 1.
    QTest::newRow("fr point stops") << "fr" << "1.5" << 1.0;
    QTest::newRow("de display") << "de" << "1.234,56" << 1234.56;
    QTest::newRow("de english text") << "de" << "1,234.56" << 1.234;
    // Without grouping, the German locale stops at the first point, so "1.234,56" gives 1.
    QTest::newRow("de-nogroup point stops") << "de-nogroup" << "1.234,56" << 1.0;
}

void TestRoutines::util2Dble()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    QLocale::setDefault(localeNamed(locale));
    QCOMPARE(Util2Dble(text), value);
}

// ---- writers ---------------------------------------------------------------------------

void TestRoutines::fileForm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("file");
    // The file form has two decimals, a point and no grouping. Halves round away from zero even
    // where the double lies just below them (1.005, 2.675). A result of zero never carries a sign,
    // and NaN gives "0.00".
    QTest::newRow("1234.5") << 1234.5 << "1234.50";
    QTest::newRow("-1234.567") << -1234.567 << "-1234.57";
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("minus zero") << -0.0 << "0.00";
    QTest::newRow("0.004") << 0.004 << "0.00";
    QTest::newRow("-0.004 has no sign") << -0.004 << "0.00";
    QTest::newRow("-0.5") << -0.5 << "-0.50";
    QTest::newRow("12.999") << 12.999 << "13.00";
    QTest::newRow("sum near 13") << 12.9999999999 << "13.00";
    QTest::newRow("-12.9999999999") << -12.9999999999 << "-13.00";
    QTest::newRow("1000000") << 1000000.0 << "1000000.00";
    QTest::newRow("half cent up") << 1.005 << "1.01";
    QTest::newRow("half cent away from zero") << -1.005 << "-1.01";
    QTest::newRow("2.675") << 2.675 << "2.68";
    QTest::newRow("0.125") << 0.125 << "0.13";
    QTest::newRow("-0.005") << -0.005 << "-0.01";
    // 0.1 + 0.2 is slightly above 0.3 as a double, and still gives "0.30".
    QTest::newRow("0.1+0.2") << (0.1 + 0.2) << "0.30";
    QTest::newRow("99.995 carries") << 99.995 << "100.00";
    QTest::newRow("9999.999 carries") << 9999.999 << "10000.00";
    // 1e15 + 0.5 is exact in a double, so the cents survive at this size.
    QTest::newRow("large") << 1e15 + 0.5 << "1000000000000000.50";
    QTest::newRow("huge") << 1e20 << "100000000000000000000.00";
    QTest::newRow("nan") << std::nan("") << "0.00";
}

// File form is the same in every locale; the simple form differs only by the
// decimal separator.
void TestRoutines::fileForm()
{
    QFETCH(double, value);
    QFETCH(QString, file);
    for (const char *loc : {"en", "fr", "de"}) {
        QLocale::setDefault(localeNamed(QLatin1String(loc)));
        QCOMPARE(Dble2File(value), file);
        QString simple = file;
        // The simple form is the file form with the locale's decimal mark: 1234.5 under German
        // gives "1234,50".
        simple.replace(QLatin1Char('.'), DecimalSeparator());
        QCOMPARE(Dble2UtilSple(value), simple);
        // Reading the file form must match reading a fresh Dble2File of the value. For NaN the
        // expected value is given directly as 0.
        QCOMPARE(Asc2Dble(file), std::isnan(value) ? 0.0 : Asc2Dble(Dble2File(value)));
    }
}

void TestRoutines::displayForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("balance");
    // Dble2Util shows an exact zero as empty, but a value that only rounds to zero as "0.00".
    // Dble2Util_solde always writes the number.
    QTest::newRow("en zero") << "en" << 0.0 << "" << "0.00";
    QTest::newRow("en minus zero") << "en" << -0.0 << "" << "0.00";
    QTest::newRow("en rounds to zero") << "en" << 0.001 << "0.00" << "0.00";
    QTest::newRow("en negative rounds to zero") << "en" << -0.001 << "0.00" << "0.00";
    QTest::newRow("en -1234.5") << "en" << -1234.5 << "-1,234.50" << "-1,234.50";
    QTest::newRow("en 100") << "en" << 100.0 << "100.00" << "100.00";
    QTest::newRow("en 100000") << "en" << 100000.0 << "100,000.00" << "100,000.00";
    QTest::newRow("en 999.999") << "en" << 999.999 << "1,000.00" << "1,000.00";
    QTest::newRow("en millions") << "en" << 1234567.891 << "1,234,567.89" << "1,234,567.89";
    QTest::newRow("en -0.5") << "en" << -0.5 << "-0.50" << "-0.50";
    QTest::newRow("fr -1234.5") << "fr" << -1234.5 << "-1" + NNBSP + "234,50" << "-1" + NNBSP + "234,50";
    QTest::newRow("fr zero") << "fr" << 0.0 << "" << "0,00";
    QTest::newRow("de millions") << "de" << 1234567.5 << "1.234.567,50" << "1.234.567,50";
    QTest::newRow("de-nogroup") << "de-nogroup" << 1234567.5 << "1234567,50" << "1234567,50";
    // The C locale has no grouping, so the display form has none either.
    QTest::newRow("C no grouping") << "C" << 1234567.5 << "1234567.50" << "1234567.50";
}

void TestRoutines::displayForms()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, display);
    QFETCH(QString, balance);
    QLocale::setDefault(localeNamed(locale));
    QCOMPARE(Dble2Util(value), display);
    QCOMPARE(Dble2Util_solde(value), balance);
}

// Every form the program writes is read back exactly by Util2Dble, and the
// display form survives CheckFloat and Util2Util unchanged in value.
void TestRoutines::formsReadBack_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *loc : {"en", "fr", "de", "de-nogroup", "C"})
        QTest::newRow(loc) << QString::fromLatin1(loc);
}

void TestRoutines::formsReadBack()
{
    QFETCH(QString, locale);
    QLocale::setDefault(localeNamed(locale));
    // The values cover single cents, signs, values just below a thousand, and a trillion with a
    // quarter.
    const double values[] = {0.01, -0.01, 0.5, 7, -7.25, 999.99, 1000, -1234.5, 1234567.89,
                             -98765432.1, 1e12 + 0.25};
    for (double v : values) {
        // The expected value is the input rounded to cents: 999.99 stays, and 1e12 + 0.25 keeps
        // its .25.
        const double cents = std::round(v * 100) / 100;
        QCOMPARE(Util2Dble(Dble2Util(v)), cents);
        QCOMPARE(Util2Dble(Dble2Util_solde(v)), cents);
        QCOMPARE(Util2Dble(Dble2UtilSple(v)), cents);
        QCOMPARE(Asc2Dble(Dble2File(v)), cents);
        // Asc2Dble, which ignores the locale, must also read the display form of every locale.
        QCOMPARE(Asc2Dble(Dble2Util(v)), cents);
        QString typed = Dble2Util(v);
        QVERIFY2(CheckFloat(typed), qPrintable(Dble2Util(v)));
        QCOMPARE(Util2Dble(typed), cents);
        // CheckFloat removes grouping ("1,234.50" becomes "1234.50"), and Util2Util must give back
        // the original display text.
        QCOMPARE(Util2Util(typed), Dble2Util(v));
    }
}

void TestRoutines::compositeConversions_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("Util2Util empty") << "en" << "Util2Util" << "" << "";
    // Util2Util of "0" gives empty text, like Dble2Util of zero. Util2File of empty text gives
    // "0.00".
    QTest::newRow("Util2Util zero") << "en" << "Util2Util" << "0" << "";
    QTest::newRow("Util2Util normalises") << "en" << "Util2Util" << "1234.5" << "1,234.50";
    QTest::newRow("Util2Util fr") << "fr" << "Util2Util" << "-1234,5" << "-1" + NNBSP + "234,50";
    QTest::newRow("Util2File empty") << "en" << "Util2File" << "" << "0.00";
    QTest::newRow("Util2File display") << "en" << "Util2File" << "-1,234.50" << "-1234.50";
    QTest::newRow("Util2File fr") << "fr" << "Util2File" << "1" + NNBSP + "234,56" << "1234.56";
    // File2Util of a lone space gives empty text. Asc2UtilSple of empty text gives "0.00".
    QTest::newRow("File2Util space") << "en" << "File2Util" << " " << "";
    QTest::newRow("File2Util 60") << "en" << "File2Util" << "60" << "60.00";
    QTest::newRow("File2Util de") << "de" << "File2Util" << "1234.5" << "1.234,50";
    QTest::newRow("Asc2Util continental") << "en" << "Asc2Util" << "1.234,56" << "1,234.56";
    QTest::newRow("Asc2UtilSple fr") << "fr" << "Asc2UtilSple" << "-1,234.5" << "-1234,50";
    QTest::newRow("Asc2UtilSple empty") << "en" << "Asc2UtilSple" << "" << "0.00";
    QTest::newRow("File2UtilSple de") << "de" << "File2UtilSple" << "1234.5" << "1234,50";
    QTest::newRow("File2Util_solde zero") << "fr" << "File2Util_solde" << "0.00" << "0,00";
    QTest::newRow("File2Util_solde en") << "en" << "File2Util_solde" << "-1234.5" << "-1,234.50";
}

void TestRoutines::compositeConversions()
{
    QFETCH(QString, locale);
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QLocale::setDefault(localeNamed(locale));
    QString got;
    // Dispatching on the function's name lets one table cover seven converters. An unknown name
    // fails the row.
    if (function == QLatin1String("Util2Util")) got = Util2Util(input);
    else if (function == QLatin1String("Util2File")) got = Util2File(input);
    else if (function == QLatin1String("File2Util")) got = File2Util(input);
    else if (function == QLatin1String("Asc2Util")) got = Asc2Util(input);
    else if (function == QLatin1String("Asc2UtilSple")) got = Asc2UtilSple(input);
    else if (function == QLatin1String("File2UtilSple")) got = File2UtilSple(input);
    else if (function == QLatin1String("File2Util_solde")) got = File2Util_solde(input);
    else QFAIL("unknown function");
    QCOMPARE(got, output);
}

// ---- dates -----------------------------------------------------------------------------

void TestRoutines::formatagedate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<QString>("result");
    // formatagedate reads the number at the start of the text, rounds it and keeps its last
    // `width` digits, padded with zeros: "123" at width 2 gives "23".
    QTest::newRow("7,2") << "7" << qint64(2) << "07";
    QTest::newRow("empty,2") << "" << qint64(2) << "00";
    QTest::newRow("123,2") << "123" << qint64(2) << "23";
    QTest::newRow("24,4") << "24" << qint64(4) << "0024";
    QTest::newRow("2024,4") << "2024" << qint64(4) << "2024";
    QTest::newRow("12345,4") << "12345" << qint64(4) << "2345";
    // 7.6 rounds to 8 and is padded to "08".
    QTest::newRow("rounds") << "7.6" << qint64(2) << "08";
    QTest::newRow("reads the start") << "05/03" << qint64(2) << "05";
    QTest::newRow("not a number") << "abc" << qint64(2) << "00";
    QTest::newRow("already padded") << "09" << qint64(2) << "09";
    QTest::newRow("width 0") << "7" << qint64(0) << "";
    // Padding stops at four digits: width 6 still gives "0007", and width 0 gives empty text.
    QTest::newRow("wider than padding") << "7" << qint64(6) << "0007";
}

void TestRoutines::formatagedate()
{
    QFETCH(QString, text);
    QFETCH(qint64, width);
    QFETCH(QString, result);
    QCOMPARE(routines::formatagedate(text, width), result);
}

// The texts kept in tables and those made on demand meet at their edges.
void TestRoutines::digitsText_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("result");
    // digitsText pads with zeros up to the width and never cuts digits. A negative number is not
    // padded.
    QTest::newRow("0") << qint64(0) << 1 << "0";
    QTest::newRow("7") << qint64(7) << 1 << "7";
    QTest::newRow("7,2") << qint64(7) << 2 << "07";
    QTest::newRow("0,2") << qint64(0) << 2 << "00";
    QTest::newRow("99,2") << qint64(99) << 2 << "99";
    QTest::newRow("100") << qint64(100) << 1 << "100";
    QTest::newRow("100,2") << qint64(100) << 2 << "100";
    QTest::newRow("7,4") << qint64(7) << 4 << "0007";
    QTest::newRow("99,4") << qint64(99) << 4 << "0099";
    // Rows sit on both sides of 100, 1900 and 2200.
    QTest::newRow("1899,4") << qint64(1899) << 4 << "1899";
    QTest::newRow("1900,4") << qint64(1900) << 4 << "1900";
    QTest::newRow("1900") << qint64(1900) << 1 << "1900";
    QTest::newRow("2199,4") << qint64(2199) << 4 << "2199";
    QTest::newRow("2200,4") << qint64(2200) << 4 << "2200";
    QTest::newRow("2024,6") << qint64(2024) << 6 << "002024";
    QTest::newRow("negative") << qint64(-5) << 1 << "-5";
    QTest::newRow("negative,2") << qint64(-5) << 2 << "-5";
    QTest::newRow("large") << qint64(123456789) << 4 << "123456789";
}

void TestRoutines::digitsText()
{
    QFETCH(qint64, number);
    QFETCH(int, width);
    QFETCH(QString, result);
    QCOMPARE(routines::digitsText(number, width), result);
}

void TestRoutines::dateParts_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<qint64>("day");
    QTest::addColumn<qint64>("month");
    QTest::addColumn<qint64>("year");
    QTest::addColumn<qint64>("number");
    // The number is year * 10000 + month * 100 + day. Day 5, month 0 and year 2024 give 20240005.
    QTest::newRow("05/03/2024") << "05/03/2024" << qint64(5) << qint64(3) << qint64(2024) << qint64(20240305);
    QTest::newRow("31/12/2023") << "31/12/2023" << qint64(31) << qint64(12) << qint64(2023) << qint64(20231231);
    QTest::newRow("01/01/2024") << "01/01/2024" << qint64(1) << qint64(1) << qint64(2024) << qint64(20240101);
    // Without leading zeros the parts are read at the wrong places.
    QTest::newRow("5/3/2024") << "5/3/2024" << qint64(5) << qint64(0) << qint64(2024) << qint64(20240005);
    // Short and malformed texts give what their characters hold, never a crash.
    QTest::newRow("empty") << "" << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("one char") << "7" << qint64(7) << qint64(0) << qint64(7) << qint64(70007);
    QTest::newRow("day and slash") << "05/" << qint64(5) << qint64(0) << qint64(5) << qint64(50005);
    QTest::newRow("letters") << "ab/cd/efgh" << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("four chars") << "05/0" << qint64(5) << qint64(0) << qint64(5) << qint64(50005);
}

void TestRoutines::dateParts()
{
    QFETCH(QString, date);
    QFETCH(qint64, day);
    QFETCH(qint64, month);
    QFETCH(qint64, year);
    QFETCH(qint64, number);
    QCOMPARE(Date2jour(date), day);
    QCOMPARE(Date2mois(date), month);
    QCOMPARE(Date2annee(date), year);
    QCOMPARE(DateNum(date), number);
}

void TestRoutines::dateNumOrdersDates()
{
    QDate d(1999, 12, 25);
    qint64 previous = 0;
    // 800 consecutive days from a late-December start cross several year ends and a 29-day
    // February. DateNum must match the formula and grow strictly at each day.
    for (int k = 0; k < 800; ++k, d = d.addDays(1)) {
        const QString text = d.toString(QStringLiteral("dd/MM/yyyy"));
        const qint64 n = DateNum(text);
        QCOMPARE(n, qint64(d.year()) * 10000 + d.month() * 100 + d.day());
        QVERIFY(n > previous);
        previous = n;
    }
}

void TestRoutines::nbjoursMois_data()
{
    QTest::addColumn<qint64>("month");
    QTest::addColumn<qint64>("year");
    QTest::addColumn<qint64>("days");
    // Years divisible by 400 are leap years, other century years are not. Months 0 and 13, out of
    // range, are given 31 days.
    QTest::newRow("Feb 2000") << qint64(2) << qint64(2000) << qint64(29);
    QTest::newRow("Feb 2024") << qint64(2) << qint64(2024) << qint64(29);
    QTest::newRow("Feb 1900") << qint64(2) << qint64(1900) << qint64(28);
    QTest::newRow("Feb 2100") << qint64(2) << qint64(2100) << qint64(28);
    QTest::newRow("Feb 2023") << qint64(2) << qint64(2023) << qint64(28);
    QTest::newRow("Jan") << qint64(1) << qint64(2023) << qint64(31);
    QTest::newRow("Apr") << qint64(4) << qint64(2023) << qint64(30);
    QTest::newRow("Jun") << qint64(6) << qint64(2023) << qint64(30);
    QTest::newRow("Sep") << qint64(9) << qint64(2023) << qint64(30);
    QTest::newRow("Nov") << qint64(11) << qint64(2023) << qint64(30);
    QTest::newRow("Dec") << qint64(12) << qint64(2023) << qint64(31);
    QTest::newRow("month 0") << qint64(0) << qint64(2024) << qint64(31);
    QTest::newRow("month 13") << qint64(13) << qint64(2024) << qint64(31);
}

void TestRoutines::nbjoursMois()
{
    QFETCH(qint64, month);
    QFETCH(qint64, year);
    QFETCH(qint64, days);
    QCOMPARE(routines::nbjoursMois(month, year), days);
    // The QDate cross-check is made only for real months.
    if (month >= 1 && month <= 12)
        QCOMPARE(routines::nbjoursMois(month, year), qint64(QDate(int(year), int(month), 1).daysInMonth()));
}

void TestRoutines::correctionDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("corrected");
    // A day beyond the month's length is lowered to the month's last day, with the leap-year rule
    // applied. Day 00 and valid dates are kept, and empty text becomes "00/00/0000".
    QTest::newRow("31/02/2023") << "31/02/2023" << "28/02/2023";
    QTest::newRow("31/04/2024") << "31/04/2024" << "30/04/2024";
    QTest::newRow("31/11/2023") << "31/11/2023" << "30/11/2023";
    QTest::newRow("30/02/2000") << "30/02/2000" << "29/02/2000";
    QTest::newRow("29/02/1900") << "29/02/1900" << "28/02/1900";
    QTest::newRow("29/02/2024 stays") << "29/02/2024" << "29/02/2024";
    QTest::newRow("00/05/2024 stays") << "00/05/2024" << "00/05/2024";
    QTest::newRow("15/07/2024 stays") << "15/07/2024" << "15/07/2024";
    QTest::newRow("empty") << "" << "00/00/0000";
}

void TestRoutines::correctionDate()
{
    QFETCH(QString, date);
    QFETCH(QString, corrected);
    QCOMPARE(CorrectionDate(date), corrected);
}

void TestRoutines::frac_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("fraction");
    QTest::newRow("2.75") << 2.75 << 0.75;
    // Frac returns x minus its floor, so it lies in [0, 1): -1.25 - (-2) = 0.75.
    QTest::newRow("-1.25") << -1.25 << 0.75;
    QTest::newRow("3") << 3.0 << 0.0;
    QTest::newRow("-3") << -3.0 << 0.0;
    QTest::newRow("0") << 0.0 << 0.0;
}

void TestRoutines::frac()
{
    QFETCH(double, x);
    QFETCH(double, fraction);
    QCOMPARE(Frac(x), fraction);
}

// ---- text ------------------------------------------------------------------------------

void TestRoutines::corrigeTexteBytes_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("text");
    // Valid UTF-8 stays UTF-8, and any other bytes are decoded with the Mac Roman table.
    QTest::newRow("ascii") << QByteArray("Supermarket\t12.50") << "Supermarket\t12.50";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("utf-8 stays") << QByteArray("Caf\xC3\xA9 \xE2\x82\xAC") << QString::fromUtf8("Café €");
    QTest::newRow("mac roman accents") << QByteArray("Caf\x8E \x88 l'\x8Etude") << QString::fromUtf8("Café à l'étude");
    QTest::newRow("mac roman punctuation") << QByteArray("l\xD5""argent \xD2x\xD3 \xC9")
                                           << QString::fromUtf8("l’argent “x” …");
    QTest::newRow("mac roman capitals") << QByteArray("\x83l\x8Fve \x80 \x84") << QString::fromUtf8("Élève Ä Ñ");
    // A truncated UTF-8 sequence does not count as UTF-8, so the whole text goes through the Mac
    // Roman table.
    QTest::newRow("truncated utf-8 is not utf-8") << QByteArray("ab\xC3") << QString::fromUtf8("ab√");
}

void TestRoutines::corrigeTexteBytes()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, text);
    QCOMPARE(CorrigeTexte(raw), text);
}

// The in-place form takes a text whose characters are the bytes as read in
// Latin-1, and leaves text that is already decoded alone.
void TestRoutines::corrigeTexteInPlace()
{
    // fromLatin1 puts each byte into one character, so the in-place form sees the same bytes the
    // byte form would.
    QString macRoman = QString::fromLatin1("Caf\x8E \x8F");
    CorrigeTexte(macRoman);
    QCOMPARE(macRoman, QString::fromUtf8("Café è"));

    QString utf8 = QString::fromLatin1("Caf\xC3\xA9");
    CorrigeTexte(utf8);
    QCOMPARE(utf8, QString::fromUtf8("Café"));

    // Text holding characters above U+00FF is expected to stay as it is.
    QString decoded = QString::fromUtf8("Café ♪");
    CorrigeTexte(decoded);
    QCOMPARE(decoded, QString::fromUtf8("Café ♪"));

    QString ascii = QStringLiteral("plain text");
    CorrigeTexte(ascii);
    QCOMPARE(ascii, QStringLiteral("plain text"));
}

void TestRoutines::macRomanTableMatchesPlatform()
{
    QByteArray all;
    // All 256 byte values, in order.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString builtin = MacRomanIntegre(all);
    QCOMPARE(builtin.size(), 256);
    // Bytes below 128 must map to the same ASCII characters.
    QCOMPARE(builtin.left(128), QString::fromLatin1(all.left(128)));
    QCOMPARE(builtin.at(0x8E), QChar(0x00E9));
    QCOMPARE(builtin.at(0xDB), QChar(0x20AC));
    // No byte may map to the replacement character.
    QVERIFY(!builtin.contains(QChar(QChar::ReplacementCharacter)));
    QStringDecoder platform("macintosh");
    // When the platform has no "macintosh" decoder, only the comparison is skipped, and the
    // built-in checks above have already run.
    if (!platform.isValid())
        QSKIP("the platform has no Mac Roman converter; the built-in table is used");
    QCOMPARE(builtin, platform.decode(all));
}

void TestRoutines::remplaceVirgule2Tab()
{
    QString t = QStringLiteral("Supermarket,Ordinary spent,Card, , ,");
    RemplaceVirgule2Tab(t);
    // Every comma becomes a tab, including those before spaces and at the end. Other punctuation
    // is kept.
    QCOMPARE(t, QStringLiteral("Supermarket\tOrdinary spent\tCard\t \t \t"));
    QString none = QStringLiteral("no comma; here.");
    RemplaceVirgule2Tab(none);
    QCOMPARE(none, QStringLiteral("no comma; here."));
}

// ---- settings ----------------------------------------------------------------------------

void TestRoutines::initSettingsRestoresStartValues()
{
    // One global of each kind is changed, then InitSettings() runs and startValues' checks are
    // repeated.
    ListesParDefaut();
    gColorDebit = Qt::white;
    gColorPointage = Qt::blue;
    gDebutOrFin = kFinListe;
    gSauvegardeAuto = true;
    gRepereDateJour = true;
    gSonorisation[6] = QStringLiteral("/tmp/music.mp3");
    gPrefsWidth = 1;
    statAnneeFin = QStringLiteral("2024");
    InitSettings();
    // Calling a test slot directly reuses its checks, and any failure is reported under this slot.
    startValues();
}

void TestRoutines::defaultLists()
{
    // InitSettings() first, so the default lists are filled from the start values.
    InitSettings();
    ListesParDefaut();
    QCOMPARE(NbCategories, 11);
    QCOMPARE(NbLibelles, 9);
    QCOMPARE(nbNature, 5);
    QCOMPARE(gPrefCheque, 1);
    // Highest index equals the count.
    QCOMPARE(ListeCategories.size(), 12);
    QCOMPARE(ListeLibelles.size(), 10);
    QCOMPARE(ListeNature.size(), 6);
    QCOMPARE(ListeCategories.at(0), QStringLiteral("Ordinary spent"));
    QCOMPARE(ListeCategories.at(10), QStringLiteral("Taxes"));
    QCOMPARE(ListeCategories.at(10), Categorie10());
    QCOMPARE(ListeNature.at(0), QStringLiteral("Cheque"));
    QCOMPARE(ListeNature.at(4), QStringLiteral("Auto Transf."));
    QCOMPARE(ListeLibelles.at(0), QStringLiteral("Supermarket\tOrdinary spent\tCard\t \t "));
    QCOMPARE(ListeLibelles.at(8), QStringLiteral("Depot count\tBank transfer\tTransfer\t \t "));

    // Every template has five fields; template 1 carries a debit of 60.
    for (qint64 k = 0; k < NbLibelles; ++k)
        QCOMPARE(ListeLibelles.at(k).split(QLatin1Char('\t')).size(), 5);
    const QStringList personnel = ListeLibelles.at(1).split(QLatin1Char('\t'));
    QCOMPARE(personnel.at(3), QStringLiteral("60"));
    // File2Util gives "60.00" for the debit, and empty text for the " " that marks an empty field.
    QCOMPARE(File2Util(personnel.at(3)), QStringLiteral("60.00"));
    QCOMPARE(File2Util(personnel.at(4)), QString());

    // Template categories match the default categories only without regard to case.
    const QString gasolineCategory = ListeLibelles.at(4).split(QLatin1Char('\t')).at(1);
    // The template says "CAR" where the category list has "Car".
    QCOMPARE(gasolineCategory, QStringLiteral("CAR"));
    QVERIFY(ListeCategories.contains(gasolineCategory, Qt::CaseInsensitive));
    QVERIFY(!ListeCategories.contains(gasolineCategory, Qt::CaseSensitive));
    // Puts back the start values for the slots that follow.
    InitSettings();
}

void TestRoutines::constantTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");      // what the function returns
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, const QString &text, const QString &expected) {
        // The catalogue key is "routines." followed by the function's name.
        QTest::newRow(name) << QStringLiteral("routines.") + QLatin1String(name) << text << expected;
    };
    row("PageN", PageN(), "Page ");
    row("Categorie00", Categorie00(), "Ordinary spent");
    row("Categorie01", Categorie01(), "Cash");
    row("Categorie02", Categorie02(), "Car");
    row("Categorie03", Categorie03(), "Microcomputing");
    row("Categorie04", Categorie04(), "House");
    row("Categorie05", Categorie05(), "Bank transfer");
    row("Categorie06", Categorie06(), "Extra Spent");
    row("Categorie07", Categorie07(), "Refund operation");
    row("Categorie08", Categorie08(), "Profes. operation");
    row("Categorie09", Categorie09(), "Holidays");
    row("Categorie10", Categorie10(), "Taxes");
    row("Libelle00", Libelle00(), "Supermarket\tOrdinary spent\tCard\t \t ");
    row("Libelle01", Libelle01(), "Personnel cash\tCash\tCard\t60\t ");
    row("Libelle02", Libelle02(), "Restaurant\tExtra spent\tCard\t \t ");
    row("Libelle03", Libelle03(), "Telephone\tOrdinary spent\tTransfert\t \t ");
    row("Libelle04", Libelle04(), "Gasoline\tCAR\tCard\t \t ");
    row("Libelle05", Libelle05(), "Health Insurance\tRefund operation\tTransfert\t \t ");
    row("Libelle06", Libelle06(), "Complementary\tRefund operation\tTransfert\t \t ");
    row("Libelle07", Libelle07(), "Current Count\tBank transfer\tTransfer\t \t ");
    row("Libelle08", Libelle08(), "Depot count\tBank transfer\tTransfer\t \t ");
    row("nature00", nature00(), "Cheque");
    row("nature01", nature01(), "Depot Count");
    row("nature02", nature02(), "Transfer");
    row("nature03", nature03(), "Card");
    row("nature04", nature04(), "Auto Transf.");
    row("SansTitre", SansTitre(), "Untitled");
    row("kLettresMois", kLettresMois(), "JFMAMJJASOND");
    row("bOK", bOK(), "OK");
    row("SYMBOLEMONAIE", SYMBOLEMONAIE(), "$");
}

// Each constant is a catalogue entry under its key, so a translation source
// lists it and a translation can replace it.
void TestRoutines::constantTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
    const std::optional<CatalogueEntry> entry = catalogue::find(key);
    QVERIFY2(entry, qPrintable(key));
    QCOMPARE(QString::fromUtf8(entry->englishDefault), expected);
    // An empty language argument is expected to give the English default.
    QCOMPARE(entry->text({}), expected);
}

void TestRoutines::constantTextsAreOneModule()
{
    QStringList keys;
    for (const CatalogueEntry &entry : catalogue::entries())
        if (QLatin1String(entry.module) == QLatin1String("routines"))
            keys << entry.key();
    // Thirty keys match the thirty rows of constantTexts_data, and the first and last follow the
    // same order.
    QCOMPARE(keys.size(), 30);
    QCOMPARE(keys.constFirst(), QStringLiteral("routines.PageN"));
    QCOMPARE(keys.constLast(), QStringLiteral("routines.SYMBOLEMONAIE"));
    // The generated translation source carries the constant's name, checked here for SansTitre, as
    // a comment element.
    QVERIFY(catalogue::tsDocument(QString()).contains("<comment>SansTitre</comment>"));
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestRoutines)
#include "tst_routines.moc"
