#pragma once
// Amount and date text conversions, the application-wide settings with their
// start values, and the module's constant texts.
//
// Amount forms:
//   file form     "-1234.50"   no grouping, "." and two digits (documents, prefs)
//   display form  "-1,234.50"  locale grouping and decimal separator; "" for zero
//   balance form  display form, but zero gives "0.00" (locale decimal separator)
//   simple form   "-1234,50"   file form with the locale's decimal separator
// Rounding to cents: halves go away from zero, judged on the shortest decimal
// text of the number (1.005 -> 1.01, 12.9999999999 -> 13.00); a negative value
// that rounds to zero cents is written without a sign.
//
// Locale separators are taken from QLocale() at every call, so a change of the
// default locale takes effect at once.

#include "foundations/catalogue.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// clang-format off
#define QF_ROUTINES_TEXTS(X) \
    X(PageN, "Page ") \
    X(Categorie00, "Ordinary spent") \
    X(Categorie01, "Cash") \
    X(Categorie02, "Car") \
    X(Categorie03, "Microcomputing") \
    X(Categorie04, "House") \
    X(Categorie05, "Bank transfer") \
    X(Categorie06, "Extra Spent") \
    X(Categorie07, "Refund operation") \
    X(Categorie08, "Profes. operation") \
    X(Categorie09, "Holidays") \
    X(Categorie10, "Taxes") \
    X(Libelle00, "Supermarket\tOrdinary spent\tCard\t \t ") \
    X(Libelle01, "Personnel cash\tCash\tCard\t60\t ") \
    X(Libelle02, "Restaurant\tExtra spent\tCard\t \t ") \
    X(Libelle03, "Telephone\tOrdinary spent\tTransfert\t \t ") \
    X(Libelle04, "Gasoline\tCAR\tCard\t \t ") \
    X(Libelle05, "Health Insurance\tRefund operation\tTransfert\t \t ") \
    X(Libelle06, "Complementary\tRefund operation\tTransfert\t \t ") \
    X(Libelle07, "Current Count\tBank transfer\tTransfer\t \t ") \
    X(Libelle08, "Depot count\tBank transfer\tTransfer\t \t ") \
    X(nature00, "Cheque") \
    X(nature01, "Depot Count") \
    X(nature02, "Transfer") \
    X(nature03, "Card") \
    X(nature04, "Auto Transf.") \
    X(SansTitre, "Untitled") \
    X(kLettresMois, "JFMAMJJASOND") \
    X(bOK, "OK") \
    X(SYMBOLEMONAIE, "$")
// clang-format on

namespace routines {

// ---- amounts --------------------------------------------------------------
bool Chiffre(const QString &c);                 // "0".."9" (single characters); "" -> false
bool CheckFloat(QString &text);                 // validate a typed amount, clean it in place
// CheckFloat for a number that is a sum rather than a typed amount (a
// running balance): the same forms, of any length.
bool CheckSum(QString &text);
// ---- the range of amounts and balances ----------------------------------------
// The one range of the program: every amount (debit, credit, automatic
// operation, budget) and every balance (initial, running, bank) lies within
// +-kMaxCents whole cents, 9,999,999,999,999.99. A value of the range has at
// most fifteen significant digits, so it is counted in qint64 cents, written,
// read back and carried through a double exactly, and two of them never
// overflow when added. Whatever would leave the range is refused where it
// enters (typed, pasted, imported, posted, or by a deletion that changes the
// balances); a document that holds it is damaged. Nothing is ever clamped.
inline constexpr int kMaxAmountDigits = 13;                   // whole digits
inline constexpr qint64 kMaxCents = 999'999'999'999'999LL;    // 9,999,999,999,999.99
constexpr bool centsInRange(qint64 cents) { return cents >= -kMaxCents && cents <= kMaxCents; }
// `a + b` into `sum` when both and the sum lie within the range; false (and
// `sum` untouched) otherwise.
constexpr bool addInRange(qint64 a, qint64 b, qint64 &sum)
{
    if (!centsInRange(a) || !centsInRange(b) || !centsInRange(a + b))
        return false;
    sum = a + b;
    return true;
}
// Whether an amount text (display or file form, leniently: the rightmost "."
// or "," followed by one or two digits is the decimal point, every other digit
// counts as whole) lies beyond the range: more whole digits than
// kMaxAmountDigits (or `wholeDigits`). A text this lets through needs no
// rounding past the range.
bool AmountTooLarge(QStringView text, int wholeDigits = kMaxAmountDigits);
double Asc2Dble(const QString &text);           // lenient: rightmost "." or "," is the decimal point
double File2Dble(const QString &text);          // same as Asc2Dble
double Util2Dble(const QString &text);          // display/balance/simple/cleaned form, locale-aware
// The number a text begins with: blanks and tabs skipped, an optional sign,
// ASCII digits with an optional fraction after `decimal`; 0 when the text
// begins with no number (or one too large for a double). The one reader of a
// leading number: day, month and year fields, month codes, ranks.
double leadingNumber(QStringView text, QChar decimal = QLatin1Char('.'));
// Whether `c` stands for the locale's grouping mark `group` between digits.
// Space-like marks stand for one another: a locale's data may move between
// the space, the no-break space and the narrow one.
inline bool isGroupMark(QChar c, QChar group)
{
    auto spaceLike = [](QChar ch) {
        const char16_t u = ch.unicode();
        return u == 0x0020 || u == 0x00A0 || u == 0x202F;
    };
    if (group.isNull())
        return false;
    return c == group || (spaceLike(group) && spaceLike(c));
}
QString Dble2File(double value);                // file form
QString Dble2UtilSple(double value);            // simple form
QString Dble2Util(double value);                // display form, "" for exactly 0
QString Dble2Util_solde(double value);          // balance form
QString Util2Util(const QString &text);         // "" when Util2Dble(text) == 0, else display form
QString Util2File(const QString &text);         // Dble2File(Util2Dble(text))
QString File2Util(const QString &text);         // Dble2Util(File2Dble(text))
QString Asc2Util(const QString &text);          // Dble2Util(Asc2Dble(text))
QString Asc2UtilSple(const QString &text);      // Dble2UtilSple(Asc2Dble(text))
QString File2UtilSple(const QString &text);     // Dble2UtilSple(File2Dble(text))
QString File2Util_solde(const QString &text);   // Dble2Util_solde(File2Dble(text))

// Locale separators as the functions above use them (decimal separator; grouping
// separator or "" when the locale does not group).
QString DecimalSeparator();
QString GroupSeparator();

// ---- dates ("dd/mm/yyyy") -------------------------------------------------
QString formatagedate(const QString &text, qint64 width);   // "7",2 -> "07"; "24",4 -> "0024"
// A whole number in decimal, zero-padded to `width` digits when it is not
// negative (7,2 -> "07"; 7 -> "7"; 2024,4 -> "2024"). Days, months, ranks and
// the years of the calendar come from tables: many rows share their texts.
QString digitsText(qint64 number, int width = 1);
qint64 DateNum(const QString &date);            // yyyy*10000 + mm*100 + dd
qint64 Date2jour(const QString &date);          // characters 1-2
qint64 Date2mois(const QString &date);          // characters 4-5
qint64 Date2annee(const QString &date);         // last four characters
qint64 nbjoursMois(qint64 month, qint64 year);  // 28..31; 31 outside 1..12
QString CorrectionDate(const QString &date);    // clamps a too large day
double Frac(double x);                          // x - floor(x)

// ---- text -----------------------------------------------------------------
// Old documents and preferences, and imported text, may be in Mac Roman.
// CorrigeTexte(QByteArray): raw bytes -> text; valid UTF-8 is decoded as UTF-8,
// anything else as Mac Roman.
QString CorrigeTexte(const QByteArray &raw);
// CorrigeTexte(QString&): for a text whose characters are the raw bytes as read
// in Latin-1 (every character <= U+00FF): replaced by the decoded text as above.
// A text holding any character above U+00FF is already decoded and stays unchanged.
void CorrigeTexte(QString &text);
void RemplaceVirgule2Tab(QString &text);        // every "," becomes a TAB
// Mac Roman decoding by the built-in table that CorrigeTexte falls back on when
// the platform's converter lacks the encoding (exposed for tests).
QString MacRomanIntegre(const QByteArray &raw);

// ---- settings ---------------------------------------------------------------
// Lists: entries 0 .. count-1 are in use. Whoever replaces a list sets the count,
// resizes the list to count + 1 entries, then fills entries 0 .. count-1.
inline QStringList ListeCategories = QStringList(11);
inline qint64 NbCategories = 0;
inline QStringList ListeLibelles = QStringList(15);   // "desc TAB cat TAB type TAB debit TAB credit"
inline qint64 NbLibelles = 0;
inline QStringList ListeNature = QStringList(11);
inline qint64 nbNature = 0;
inline qint64 gPrefCheque = 0;                  // 1: the cheque type is in the list

inline QColor gColorDebit = QColor(0, 0, 0);
inline QColor gColorCredit = QColor(0, 0, 0);
inline QColor gColorPaires = QColor(0, 0, 0);
inline QColor gColorPointees = QColor(0, 0, 0);
inline QColor gColorSoldeNegatif = QColor(0, 0, 0);
inline QColor gColorSoldePositif = QColor(0, 0, 0);
inline QColor gColorPointage = QColor(255, 0, 0);  // never changed, never saved

// List position when a document opens.
inline constexpr qint64 kDebutListe = 0;
inline constexpr qint64 kNonPointee = 100;
inline constexpr qint64 kDateJour = 1000;
inline constexpr qint64 kFinListe = 2147483647;
inline qint64 gDebutOrFin = 0;

inline bool gSaisieDateJour = false;
inline bool gSauvegardeAuto = false;
inline bool gLignesHori = false;
inline bool gLignesVerti = false;
inline bool gNoPrintColor = false;
inline bool gRepereDateJour = false;

// Slots 0..5: sound name or "---"; slot 6: path of the start-up music or "---".
inline QStringList gSonorisation = QStringList(7);

inline qint64 gPrefsTop = 50;
inline qint64 gPrefsLeft = 20;
inline qint64 gPrefsWidth = 679;
inline qint64 gPrefsHeight = 349;

inline QString StatJourDebut;
inline QString StatMoisDebut;
inline QString statAnneeDebut;
inline QString StatJourFin;
inline QString statMoisFin;
inline QString statAnneeFin;

// Gives every setting above its start value again.
void InitSettings();
// Fills the three lists, their counts and gPrefCheque with the default lists
// (11 categories, 9 description templates, 5 types, cheque type on).
void ListesParDefaut();

// ---- constant texts -----------------------------------------------------------
// Catalogue entries "routines.<name>" (see catalogue.h): each returns the text
// for its key; the optional argument is the language, empty for the user's own.
QF_ROUTINES_TEXTS(QF_CATALOGUE_DECLARE_TEXT)

} // namespace routines
