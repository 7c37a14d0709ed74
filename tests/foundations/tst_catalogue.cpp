// The text catalogue of the windows: every key with its exact English default,
// the size and order of each module, the form of the keys, and that a
// translation replaces exactly the key it was made for.

#include "foundations/catalogue.h"
#include "foundations/mdialogs.h"
#include "foundations/mfenetre1.h"
#include "foundations/mmenu.h"
#include "foundations/msaisie.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QStringList kModules{QStringLiteral("mFenetre1"), QStringLiteral("mMenu"), QStringLiteral("mSaisie"),
                           QStringLiteral("mDialogs")};

// Reads a text written as the reference tables write it: quoted pieces, and the
// words TAB, CR and NBSP between them, separated by single blanks. A piece ends
// at the quote that is followed by the end or by one of the three words.
QString fromNotation(const QString &cell)
{
    static const QHash<QString, QChar> words{{QStringLiteral("TAB"), QChar(0x09)},
                                             {QStringLiteral("CR"), QChar(0x0D)},
                                             {QStringLiteral("NBSP"), QChar(0xA0)}};
    auto wordAt = [&](qsizetype at) -> QString {
        for (auto it = words.cbegin(); it != words.cend(); ++it) {
            const qsizetype end = at + it.key().size();
            if (QStringView(cell).mid(at).startsWith(it.key()) && (end == cell.size() || cell.at(end) == u' '))
                return it.key();
        }
        return {};
    };
    QString text;
    qsizetype i = 0;
    while (i < cell.size()) {
        if (cell.at(i) == u'"') {
            qsizetype close = i;
            do {
                close = cell.indexOf(u'"', close + 1);
                if (close < 0)
                    return QStringLiteral("<unterminated piece>");
            } while (close + 1 < cell.size() && !(cell.at(close + 1) == u' ' && !wordAt(close + 2).isEmpty()));
            text += cell.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const QString word = wordAt(i);
            if (word.isEmpty())
                return QStringLiteral("<bad notation>");
            text += words.value(word);
            i += word.size();
        }
        if (i < cell.size())
            ++i; // the blank between two items
    }
    return text;
}

struct ExpectedRow {
    QString module;
    QString name;
    std::optional<QString> text; // none: a text of our own choosing
};

QList<ExpectedRow> expectedRows()
{
    QList<ExpectedRow> rows;
    auto row = [&rows](const char *module, const char *name, const char *cell) {
        rows.append({QString::fromLatin1(module), QString::fromLatin1(name),
                     cell ? std::optional<QString>(fromNotation(QString::fromUtf8(cell))) : std::nullopt});
    };
    // mFenetre1
    row("mFenetre1", "soldebanque", R"spec("Bank balance")spec");
    row("mFenetre1", "SoldeInit", R"spec("Init. balance")spec");
    row("mFenetre1", "efListeOperations", R"spec("Operations list")spec");
    row("mFenetre1", "bSaisie", R"spec("Add")spec");
    row("mFenetre1", "bModifNom", R"spec("Modif.")spec");
    row("mFenetre1", "bSupprimer", R"spec("Delete")spec");
    row("mFenetre1", "bPointage", R"spec("Pointing")spec");
    row("mFenetre1", "efentete", R"spec("P" TAB "Date" TAB "type" TAB "Description" TAB "Category" TAB "Debit" TAB "Credit" TAB "Progressive Balance")spec");
    row("mFenetre1", "helpSoldeBanque", R"spec("Quillfen comput the balance by added only the pointed operations. That you let to compare this amount with your bank balance. If you observe a gap, it's on erreur somewhere, it's your challenge to find her.")spec");
    row("mFenetre1", "helpBSaisie", R"spec("Added a window to enter new operations.")spec");
    row("mFenetre1", "helpbModif", R"spec("Let edition of selected operation")spec");
    row("mFenetre1", "helpbSupprimer", R"spec("Let to delete a selected operation(s).")spec");
    row("mFenetre1", "helpbPointage", R"spec("Point the operation by adding a cross in start of the line. The bank balance is calculate by adding only the pointed operations. That let to compare the amount calculate by your bank and the amount calculate by Quillfen.")spec");
    row("mFenetre1", "HelpSoldeInit", R"spec("Balance before you enter a first operation. To edit just double click")spec");
    row("mFenetre1", "bPrint", R"spec("Print")spec");
    row("mFenetre1", "bPrintSelection", R"spec("Print the selection")spec");
    row("mFenetre1", "HelpbPrint", R"spec("Print the entirely file or some selected lines")spec");
    row("mFenetre1", "bDePointage", R"spec("Del. Pointing")spec");
    row("mFenetre1", "Budget", R"spec("Budget")spec");
    row("mFenetre1", "efentetebudget", R"spec("Category" TAB "Montly" TAB "Yearly")spec");
    row("mFenetre1", "Tabcategorie", R"spec("Category")spec");
    row("mFenetre1", "TabType", R"spec("Type")spec");
    row("mFenetre1", "efEnteteStat", R"spec("Category" TAB "Real Debit" TAB "Real Credit" TAB "Budgeted Debit" TAB "Budgeted Credit")spec");
    row("mFenetre1", "efEnteteStatType", R"spec("Type" TAB "Number" TAB "Debit" TAB "Credit")spec");
    row("mFenetre1", "objectif", R"spec("Objective")spec");
    row("mFenetre1", "BilanMensuel", R"spec("Monthly balance (Debit-Credit)")spec");
    row("mFenetre1", "MoyenneProgressive", R"spec("Progressive average")spec");
    row("mFenetre1", "bTotalMensuel", R"spec("Monthly total : ")spec");
    row("mFenetre1", "HelpTableauStatistiques", R"spec("Find")spec");
    row("mFenetre1", "Titleapropos", R"spec("About Quillfen")spec");
    row("mFenetre1", "TabDescription", R"spec("Description")spec");
    row("mFenetre1", "efEnteteStatDescription", R"spec("Description" TAB "Number" TAB "Debit" TAB "Credit")spec");
    // mMenu
    row("mMenu", "mFichier", R"spec("File")spec");
    row("mMenu", "mOuvrir", R"spec("Open...")spec");
    row("mMenu", "mImporter", R"spec("Import...")spec");
    row("mMenu", "mExporter", R"spec("Export...")spec");
    row("mMenu", "mSauvegarder", R"spec("Save")spec");
    row("mMenu", "mSauvegarderSous", R"spec("Save As...")spec");
    row("mMenu", "mImprimer", R"spec("Print...")spec");
    row("mMenu", "mQuitter", R"spec("Quit")spec");
    row("mMenu", "mApropos", R"spec("About Quillfen...")spec");
    row("mMenu", "mEdition", R"spec("Edit")spec");
    row("mMenu", "mAnnuler", R"spec("Undo")spec");
    row("mMenu", "mCouper", R"spec("Cut")spec");
    row("mMenu", "mCopier", R"spec("Copie")spec");
    row("mMenu", "mColler", R"spec("Paste")spec");
    row("mMenu", "mEffacer", R"spec("Delete")spec");
    row("mMenu", "mCalcul", R"spec("Calculation")spec");
    row("mMenu", "mSoldeBanque", R"spec("Bank balance")spec");
    row("mMenu", "mSoldeProgressif", R"spec("Progressive balance")spec");
    row("mMenu", "mStatistiques", R"spec("Statistics")spec");
    row("mMenu", "mOptions", R"spec("Options")spec");
    row("mMenu", "mOperationsAutoMensuelles", R"spec("Monthly Auto Operations")spec");
    row("mMenu", "mOperationsAutoAnnuelles", R"spec("Annual Auto Operations")spec");
    row("mMenu", "mPreferences", R"spec("Preferences...")spec");
    row("mMenu", "mNouveau", R"spec("New")spec");
    row("mMenu", "mImprimerSelect", R"spec("Print the selection...")spec");
    row("mMenu", "mFermer", R"spec("Close")spec");
    row("mMenu", "mFormatImpression", R"spec("Print setup...")spec");
    row("mMenu", "mModifier", R"spec("Modify")spec");
    row("mMenu", "mExporterSelect", R"spec("Export the selection...")spec");
    row("mMenu", "mBudget", R"spec("Budget")spec");
    // mSaisie
    row("mSaisie", "efJour", R"spec("Day")spec");
    row("mSaisie", "efMois", R"spec("Month")spec");
    row("mSaisie", "efAnnee", R"spec("Year")spec");
    row("mSaisie", "efNcheque", R"spec("Bank Check")spec");
    row("mSaisie", "efDebit", R"spec("Debit")spec");
    row("mSaisie", "efCredit", R"spec("Credit")spec");
    row("mSaisie", "bEcritureOpeAuto", R"spec("Writing monthly auto operations")spec");
    row("mSaisie", "HelpAnnee", R"spec("Click on the arrows or scroll up / down to increase or decrease.")spec");
    row("mSaisie", "HelpMenuType", R"spec("Select the item that you want. If You want to add,  del or modify some items, choose "Preferences" in menu application.")spec");
    row("mSaisie", "helpMenuLibelle", R"spec("Select the item that you want or enter directly in top field. If You want to add, del or modify some items, choose "Preferences" in menu application.")spec");
    row("mSaisie", "helpFieldCheque", R"spec("Number of next bank check")spec");
    row("mSaisie", "HelpFieldLibelle", R"spec("Enter your comment or select the item that you want in menu below.")spec");
    row("mSaisie", "helpMenuCategorie", R"spec("Select the item that you want. If You want to add,  del or modify some items, choose "Preferences" in menu application.")spec");
    row("mSaisie", "helpFieldDebit", R"spec("Enter here the debit value.")spec");
    row("mSaisie", "helpFieldCredit", R"spec("Enter here the credit value.")spec");
    row("mSaisie", "HelpOpMens", R"spec("The monthly and annual automatic operations will add. Only operation correspondent with select month will write. " CR "To edit automatic operations, see the item "Auto. Monthly/Annual Operations" in menu "Options". It is possible to activate the button by maintaining the key "Option" or "Alt" inserted.")spec");
    row("mSaisie", "TitreWAutoMois", R"spec("Montly automatic operations")spec");
    row("mSaisie", "TitreWAutoAnnee", R"spec("Yearly automatic operations")spec");
    row("mSaisie", "TitreSaisieOpMensuelles", R"spec("Seizure / Modif montly automatic operations")spec");
    row("mSaisie", "TitreSaisieOpAnnuelles", R"spec("Seizure / modif. Yearly automatic operation")spec");
    row("mSaisie", "emettreson", R"spec("Play a beep when is writing.")spec");
    row("mSaisie", "HelpcbBeep", R"spec("You will warn by a beep when this operation will write.")spec");
    row("mSaisie", "efPointage", R"spec("Pointing")spec");
    row("mSaisie", "efM1", R"spec("J")spec");
    row("mSaisie", "TitreSaisieOp", R"spec("Seizure / Modification")spec");
    row("mSaisie", "Aujourdhui", R"spec("Today")spec");
    row("mSaisie", "HelpJour", R"spec("Click on the arrows or scroll up / down to increase or decrease.")spec");
    row("mSaisie", "HelpMois", R"spec("Click on the arrows or scroll up / down to increase or decrease.")spec");
    // mDialogs
    row("mDialogs", "efEnregistrerModif", R"spec("Record modifications before closing ?")spec");
    row("mDialogs", "bNePasEnregistrer", R"spec("Don't record")spec");
    row("mDialogs", "bEnregistrer", R"spec("Record")spec");
    row("mDialogs", "bAnnuler", R"spec("Cancel")spec");
    row("mDialogs", "TitreSuppressionOperation", R"spec("Delete Operation")spec");
    row("mDialogs", "efVoulezVousSupprimer", R"spec("Do you want to delete operation(s) ?")spec");
    row("mDialogs", "bSupprimerDg", R"spec("Delete")spec");
    row("mDialogs", "EcrireAutos", R"spec("Would you want to write auto operations to ?")spec");
    row("mDialogs", "efRechercher", R"spec("Search")spec");
    row("mDialogs", "efenteteOpAutoMois", R"spec(" " TAB "Date" TAB "Type" TAB "Description" TAB "Category " TAB "Debit" TAB "Credit" TAB "Balance")spec");
    row("mDialogs", "efenteteOpAutoAnnuelles", R"spec(" " TAB "Date" TAB "Type" TAB "Description" TAB " Category" TAB "Debit" TAB "Credit" TAB "Annual Total")spec");
    row("mDialogs", "efenteteOpAutoAnRecap", R"spec(" " TAB "Jan" TAB "Feb" TAB "Mar" TAB "Apr" TAB "May" TAB "Jun" TAB "Jui" TAB "Aug" TAB "Sep" TAB "Oct" TAB "Nov" TAB "Dec" TAB "Total")spec");
    row("mDialogs", "TitreStatistiques", R"spec("Statistics")spec");
    row("mDialogs", "efDebut", R"spec("Beginning")spec");
    row("mDialogs", "efFin", R"spec("End")spec");
    row("mDialogs", "AutresCodes", R"spec("• Another Codes ---------------------------------------------------------")spec");
    row("mDialogs", "Total", R"spec("••Total . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .")spec");
    row("mDialogs", "TitreDetailStat", R"spec("Statistics detail")spec");
    row("mDialogs", "efenteteDetailStat", R"spec("P" TAB "Date" TAB "Type" TAB "Description" TAB "Debit" TAB "Credit" TAB "Accumulation")spec");
    row("mDialogs", "efTotal12mois", R"spec("Total over the last 12 months")spec");
    row("mDialogs", "bValidationModif", R"spec("Validate modif.")spec");
    row("mDialogs", "efProposDesc", R"spec("Software to manage your banking account.")spec");
    row("mDialogs", "efAuteur", R"spec("Author")spec");
    row("mDialogs", "efEcritiMac", nullptr); // a one-line credit of our own
    row("mDialogs", "efTraducteur", R"spec(" ")spec");
    row("mDialogs", "efPreferences", R"spec("Preferences")spec");
    row("mDialogs", "efNatures", R"spec("Type")spec");
    row("mDialogs", "efCategories", R"spec("Category")spec");
    row("mDialogs", "efLibelles", R"spec("Description")spec");
    row("mDialogs", "efDivers", R"spec("Miscellaneous")spec");
    row("mDialogs", "efSonorisation", R"spec("Sounding")spec");
    row("mDialogs", "bCreer", R"spec("Create")spec");
    row("mDialogs", "helpBcreerNature", R"spec("Enter a new type of expense, and click here.")spec");
    row("mDialogs", "HelpBCreerCat", R"spec("Enter a new type of category, and click here.")spec");
    row("mDialogs", "helpBcreerLibelle", R"spec("Enter a new description and validate by click here.")spec");
    row("mDialogs", "helpBvalidation", R"spec("Validate the modification of selected line.")spec");
    row("mDialogs", "helpbsupprimerPrefs", R"spec("Let to delete the selected line.")spec");
    row("mDialogs", "bAjoutNatureCheque", R"spec("Add type «" NBSP "Cheque" NBSP "»")spec");
    row("mDialogs", "helpBAjoutChequeNature", R"spec("Adds the "Check" expense nature, with serial number management.")spec");
    row("mDialogs", "efEnteteLibellesPrefs", R"spec("Description" TAB "Category" TAB "Type" TAB "Debit" TAB "Credit" TAB TAB)spec");
    row("mDialogs", "efCouleurLignesCredits", R"spec("Color of credit lines")spec");
    row("mDialogs", "ChoisirCouleurCredit", R"spec("Choose the color of credit lines")spec");
    row("mDialogs", "efCouleurLignesDebits", R"spec("Color of debit lines")spec");
    row("mDialogs", "ChoisirCouleurDebit", R"spec("Choose the color of debit lines")spec");
    row("mDialogs", "efCouleurSoldeNegatif", R"spec("negative balance color")spec");
    row("mDialogs", "ChoisirCouleurSoldeNegatif", R"spec("Choose the color of negative balances")spec");
    row("mDialogs", "efCouleurSoldePositif", R"spec("Positive balance color")spec");
    row("mDialogs", "ChoisirCouleurSoldePositif", R"spec("Choose the color of positive or null balances")spec");
    row("mDialogs", "efCouleurLignesPaires", R"spec("Color of lines paire")spec");
    row("mDialogs", "ChoisirCouleurPaires", R"spec("Choose the color of paire lines")spec");
    row("mDialogs", "efCouleurLignesPointees", R"spec("Color of lines pointed")spec");
    row("mDialogs", "ChoisirCouleurPointees", R"spec("Choose the color of pointed lines")spec");
    row("mDialogs", "HelpSelectCouleur", R"spec("Click to open the color dialog.")spec");
    row("mDialogs", "CbPrintColor", R"spec("Don't print the background colors")spec");
    row("mDialogs", "helpNoPrintColorLines", R"spec("The color attributed to lines will not print")spec");
    row("mDialogs", "CbLignesHoriNom", R"spec("Adds horizontal lines to separate operations.")spec");
    row("mDialogs", "helpLignesHorizontales", R"spec("Operations are separate by lines.")spec");
    row("mDialogs", "CbLignesVertiNom", R"spec("Adds vertical lines to separate columns.")spec");
    row("mDialogs", "helpLignesVerticales", R"spec("Columns are separate by lines.")spec");
    row("mDialogs", "CbRepDateJour", R"spec("Displays a mark on the line corresponding to today's date.")spec");
    row("mDialogs", "helpCbRepereDateJour", R"spec("Allows you to visually locate the line closest to the current date in the list of operations.")spec");
    row("mDialogs", "gbPositionListe", R"spec("Position of operations list when the window open.")spec");
    row("mDialogs", "rbDebutListeNom", R"spec("Start of list")spec");
    row("mDialogs", "HelpDebutListe", R"spec("When you open account, Quillfen posting the first operation on a list.")spec");
    row("mDialogs", "rbFinListeNom", R"spec("End of list")spec");
    row("mDialogs", "HelpFinListe", R"spec("When you open account, Quillfen posting the end of operations list.")spec");
    row("mDialogs", "rbNonPointeeNom", R"spec("First operation not pointing")spec");
    row("mDialogs", "HelpNonPointee", R"spec("When you open account, Quillfen posting the first operation not pointing.")spec");
    row("mDialogs", "rbDateJourNom", R"spec("Current date")spec");
    row("mDialogs", "HelpDateJour", R"spec("When you open account, the list of the operations will be positioned at the current date.")spec");
    row("mDialogs", "cbProposeDateJour", R"spec("Put the daytime date when the data entry window open.")spec");
    row("mDialogs", "helpProposerDateJour", R"spec("At the open window of enter." CR "If deactivate, the date will be the last use." CR "If activate, the date will be today's date.")spec");
    row("mDialogs", "cbSauvegardeAuto", R"spec("Automatic save every 30 seconds.")spec");
    row("mDialogs", "helpSauvegardeAuto", R"spec("Save automatiquely in file.")spec");
    row("mDialogs", "efValidSaisie", R"spec("Validation of data entry")spec");
    row("mDialogs", "efOpenSaisie", R"spec("Open data entry window")spec");
    row("mDialogs", "efModifOpe", R"spec("Modification of operation")spec");
    row("mDialogs", "efSupOpe", R"spec("Delete of operation")spec");
    row("mDialogs", "efAlerte", R"spec("Error and alert")spec");
    row("mDialogs", "efMusiqueIntroNom", R"spec("Played when you open Quillfen")spec");
    row("mDialogs", "bChoisir", R"spec("Select")spec");
    row("mDialogs", "efTitreSelectSon", R"spec("Select the .mp3 file to play")spec");
    return rows;
}

QList<CatalogueEntry> ownEntries()
{
    QList<CatalogueEntry> own;
    for (const CatalogueEntry &entry : catalogue::entries()) {
        if (kModules.contains(QString::fromLatin1(entry.module)))
            own.append(entry);
    }
    return own;
}

// Translates exactly one (context, source text, disambiguation) and records
// every request it receives for a context other than Qt's own.
class OneKeyTranslator : public QTranslator
{
public:
    OneKeyTranslator(QString context, QString source, QString disambiguation, QString translation)
        : m_context(std::move(context)), m_source(std::move(source)), m_disambiguation(std::move(disambiguation)),
          m_translation(std::move(translation))
    {
    }

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int = -1) const override
    {
        const QString ctx = QString::fromUtf8(context);
        const QString dis = QString::fromUtf8(disambiguation);
        if (!ctx.startsWith(u'Q')) // Qt asks for its own texts (layout direction) too
            requests.append(ctx + u'.' + dis);
        if (ctx == m_context && QString::fromUtf8(sourceText) == m_source && dis == m_disambiguation)
            return m_translation;
        return {};
    }

    mutable QStringList requests;

private:
    QString m_context, m_source, m_disambiguation, m_translation;
};

} // namespace

class tst_catalogue : public QObject
{
    Q_OBJECT

private slots:
    void notationReader();
    void englishDefaults_data();
    void englishDefaults();
    void tableCoversEveryKeyInOrder();
    void countPerModule_data();
    void countPerModule();
    void keysAreUnique();
    void findByKey();
    void ownCreditIsOneLine();
    void shapesOfSpecialTexts();
    void contextMenuTextsDiffer();
    void lookupAsksForTheKey_data();
    void lookupAsksForTheKey();
    void translationReplacesExactlyOneKey();
    void noArgumentEqualsEmptyLanguage();
    void explicitLanguage();
    void registeredTablesAreListed();
    void translationSourceListsEveryEntry();
};

void tst_catalogue::notationReader()
{
    // The reader the expected texts go through must itself be right.
    QCOMPARE(fromNotation(QStringLiteral(R"("A" TAB "B")")), QStringLiteral("A\tB"));
    QCOMPARE(fromNotation(QStringLiteral(R"("a" CR "b" NBSP "c")")), QStringLiteral("a\rb\u00A0c"));
    QCOMPARE(fromNotation(QStringLiteral(R"("x" TAB TAB)")), QStringLiteral("x\t\t"));
    QCOMPARE(fromNotation(QStringLiteral(R"("say "Hi" now")")), QStringLiteral("say \"Hi\" now"));
    QCOMPARE(fromNotation(QStringLiteral(R"(" ")")), QStringLiteral(" "));
    QCOMPARE(fromNotation(QStringLiteral(R"("end " TAB "x")")), QStringLiteral("end \tx"));
}

void tst_catalogue::englishDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    for (const ExpectedRow &row : expectedRows()) {
        if (!row.text)
            continue;
        const QString key = row.module + u'.' + row.name;
        QTest::newRow(qPrintable(key)) << key << *row.text;
    }
}

void tst_catalogue::englishDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QVERIFY(!expected.startsWith(u'<')); // the reference text was read
    const std::optional<CatalogueEntry> entry = catalogue::find(key);
    QVERIFY2(entry, qPrintable(key));
    QCOMPARE(entry->text({}), expected);
    QCOMPARE(QString::fromUtf8(entry->englishDefault), expected);
}

void tst_catalogue::tableCoversEveryKeyInOrder()
{
    QStringList expected;
    for (const ExpectedRow &row : expectedRows())
        expected.append(row.module + u'.' + row.name);
    QStringList actual;
    for (const CatalogueEntry &entry : ownEntries())
        actual.append(entry.key());
    QCOMPARE(actual, expected);
}

void tst_catalogue::countPerModule_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<int>("count");
    QTest::newRow("mFenetre1") << "mFenetre1" << 32;
    QTest::newRow("mMenu") << "mMenu" << 30;
    QTest::newRow("mSaisie") << "mSaisie" << 28;
    QTest::newRow("mDialogs") << "mDialogs" << 82;
}

void tst_catalogue::countPerModule()
{
    QFETCH(QString, module);
    QFETCH(int, count);
    int n = 0;
    for (const CatalogueEntry &entry : catalogue::entries())
        n += QString::fromLatin1(entry.module) == module;
    QCOMPARE(n, count);
}

void tst_catalogue::keysAreUnique()
{
    QSet<QString> seen;
    for (const CatalogueEntry &entry : catalogue::entries()) {
        const QString key = entry.key();
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
        QCOMPARE(key, QString::fromLatin1(entry.module) + u'.' + QString::fromLatin1(entry.name));
        QVERIFY(entry.text);
    }
}

void tst_catalogue::findByKey()
{
    const auto soldeInit = catalogue::find(u"mFenetre1.SoldeInit");
    QVERIFY(soldeInit);
    QVERIFY(soldeInit->text == &mFenetre1::SoldeInit);
    QVERIFY(!catalogue::find(u"mFenetre1.soldeinit")); // the case of the name is part of the key
    QVERIFY(!catalogue::find(u"mfenetre1.SoldeInit"));
    QVERIFY(!catalogue::find(u"SoldeInit"));
    QVERIFY(!catalogue::find(u""));
}

void tst_catalogue::ownCreditIsOneLine()
{
    const QString credit = mDialogs::efEcritiMac();
    QVERIFY(!credit.trimmed().isEmpty());
    for (QChar c : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n')})
        QVERIFY(!credit.contains(c));
}

void tst_catalogue::shapesOfSpecialTexts()
{
    // Written out character by character, independently of the tables.
    QCOMPARE(mFenetre1::bTotalMensuel(), QStringLiteral("Monthly total : "));
    const QString entete = mFenetre1::efentete();
    QCOMPARE(entete.count(u'\t'), 7);
    QVERIFY(!entete.startsWith(u'\t') && !entete.endsWith(u'\t'));
    QCOMPARE(entete.split(u'\t').size(), 8);

    const QString autres = mDialogs::AutresCodes();
    QCOMPARE(autres.size(), 73);
    QCOMPARE(autres, QString(QChar(0x2022)) + QStringLiteral(" Another Codes ") + QString(57, u'-'));
    const QString total = mDialogs::Total();
    QCOMPARE(total.size(), 87);
    QCOMPARE(total, QString(2, QChar(0x2022)) + QStringLiteral("Total") + QStringLiteral(" .").repeated(40));
    QCOMPARE(mDialogs::efTraducteur(), QStringLiteral(" "));

    QCOMPARE(mDialogs::efenteteOpAutoMois().split(u'\t'),
             QStringList({" ", "Date", "Type", "Description", "Category ", "Debit", "Credit", "Balance"}));
    const QStringList annuelles = mDialogs::efenteteOpAutoAnnuelles().split(u'\t');
    QCOMPARE(annuelles.size(), 8);
    QCOMPARE(annuelles.at(4), QStringLiteral(" Category"));
    const QStringList recap = mDialogs::efenteteOpAutoAnRecap().split(u'\t');
    QCOMPARE(recap.size(), 14);
    QCOMPARE(recap.at(7), QStringLiteral("Jui"));
    QCOMPARE(mDialogs::efenteteDetailStat().split(u'\t').size(), 7);
    QCOMPARE(mDialogs::efEnteteLibellesPrefs().split(u'\t'),
             QStringList({"Description", "Category", "Type", "Debit", "Credit", "", ""}));

    const QString cheque = mDialogs::bAjoutNatureCheque();
    QCOMPARE(cheque.size(), 19);
    QCOMPARE(cheque, QStringLiteral("Add type ") + QChar(0xAB) + QChar(0xA0) + QStringLiteral("Cheque") + QChar(0xA0)
                         + QChar(0xBB));

    QCOMPARE(mDialogs::helpProposerDateJour().count(u'\r'), 2);
    QVERIFY(!mDialogs::helpProposerDateJour().contains(u'\n'));
    QVERIFY(mSaisie::HelpOpMens().contains(QStringLiteral("will write. \rTo edit")));
    QCOMPARE(mSaisie::HelpOpMens().count(u'\r'), 1);
    QVERIFY(mSaisie::HelpMenuType().contains(QStringLiteral("add,  del")));
    QVERIFY(mSaisie::helpMenuCategorie().contains(QStringLiteral("add,  del")));
    QVERIFY(mSaisie::helpMenuLibelle().contains(QStringLiteral("add, del")));
    for (const QString &question :
         {mDialogs::efEnregistrerModif(), mDialogs::efVoulezVousSupprimer(), mDialogs::EcrireAutos()})
        QVERIFY2(question.endsWith(QStringLiteral(" ?")), qPrintable(question));

    // The five tab labels of the preferences make "Type" CR ... "Sounding".
    const QString tabs = QStringList{mDialogs::efNatures(), mDialogs::efCategories(), mDialogs::efLibelles(),
                                     mDialogs::efDivers(), mDialogs::efSonorisation()}
                             .join(u'\r');
    QCOMPARE(tabs, QStringLiteral("Type\rCategory\rDescription\rMiscellaneous\rSounding"));
    QCOMPARE(mMenu::mCopier(), QStringLiteral("Copie"));
}

void tst_catalogue::contextMenuTextsDiffer()
{
    // The list context menus recognise the chosen item by its text.
    const QStringList texts{mFenetre1::bPointage(), mMenu::mModifier(), mFenetre1::bSupprimer(), mMenu::mCopier(),
                            mMenu::mColler()};
    QSet<QString> folded;
    for (const QString &text : texts)
        folded.insert(text.toCaseFolded());
    QCOMPARE(folded.size(), texts.size());
}

void tst_catalogue::lookupAsksForTheKey_data()
{
    QTest::addColumn<QString>("key");
    for (const CatalogueEntry &entry : ownEntries())
        QTest::newRow(qPrintable(entry.key())) << entry.key();
}

void tst_catalogue::lookupAsksForTheKey()
{
    // Each function asks the translators for its own module and name, and a
    // translation for its key (and English text) comes back unchanged.
    QFETCH(QString, key);
    const std::optional<CatalogueEntry> entry = catalogue::find(key);
    QVERIFY(entry);
    const QString module = QString::fromLatin1(entry->module);
    const QString name = QString::fromLatin1(entry->name);
    const QString english = QString::fromUtf8(entry->englishDefault);
    const QString translation = QStringLiteral("«") + key + QStringLiteral("» ");

    OneKeyTranslator translator(module, english, name, translation);
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString got = entry->text({});
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(got, translation);
    QCOMPARE(translator.requests, QStringList{key});
}

void tst_catalogue::translationReplacesExactlyOneKey()
{
    // "Delete" has three entries; a translation of the Edit menu's leaves the
    // button and the deletion sheet in English.
    OneKeyTranslator menuOnly(QStringLiteral("mMenu"), QStringLiteral("Delete"), QStringLiteral("mEffacer"),
                              QStringLiteral("Effacer"));
    QCoreApplication::installTranslator(&menuOnly);
    const QString menu = mMenu::mEffacer();
    const QString button = mFenetre1::bSupprimer();
    const QString sheet = mDialogs::bSupprimerDg();
    // The three tooltips that read the same in English are separate too.
    const QString jour = mSaisie::HelpJour();
    QCoreApplication::removeTranslator(&menuOnly);
    QCOMPARE(menu, QStringLiteral("Effacer"));
    QCOMPARE(button, QStringLiteral("Delete"));
    QCOMPARE(sheet, QStringLiteral("Delete"));

    OneKeyTranslator moisOnly(QStringLiteral("mSaisie"), jour, QStringLiteral("HelpMois"),
                              QStringLiteral("Mois : flèches ou molette."));
    QCoreApplication::installTranslator(&moisOnly);
    const QStringList helps{mSaisie::HelpJour(), mSaisie::HelpMois(), mSaisie::HelpAnnee()};
    QCoreApplication::removeTranslator(&moisOnly);
    QCOMPARE(helps, QStringList({jour, QStringLiteral("Mois : flèches ou molette."), jour}));

    // Over the whole catalogue: translating any one key changes that text only.
    const QList<CatalogueEntry> all = ownEntries();
    QStringList english;
    for (const CatalogueEntry &entry : all)
        english.append(entry.text({}));
    for (const CatalogueEntry &target : all) {
        OneKeyTranslator one(QString::fromLatin1(target.module), QString::fromUtf8(target.englishDefault),
                             QString::fromLatin1(target.name), QStringLiteral("\x01translated"));
        QCoreApplication::installTranslator(&one);
        for (qsizetype i = 0; i < all.size(); ++i) {
            const QString got = all.at(i).text({});
            const bool isTarget = all.at(i).module == target.module && all.at(i).name == target.name;
            if (got != (isTarget ? QStringLiteral("\x01translated") : english.at(i))) {
                QCoreApplication::removeTranslator(&one);
                QFAIL(qPrintable(QStringLiteral("translating %1 changed %2 to \"%3\"")
                                     .arg(target.key(), all.at(i).key(), got)));
            }
        }
        QCoreApplication::removeTranslator(&one);
    }
}

void tst_catalogue::noArgumentEqualsEmptyLanguage()
{
    OneKeyTranslator translator(QStringLiteral("mFenetre1"), QStringLiteral("Bank balance"),
                                QStringLiteral("soldebanque"), QStringLiteral("Solde banque"));
    QCoreApplication::installTranslator(&translator);
    const QString none = mFenetre1::soldebanque();
    const QString empty = mFenetre1::soldebanque(QString());
    const QString emptyLiteral = mFenetre1::soldebanque(QStringLiteral(""));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(none, QStringLiteral("Solde banque"));
    QCOMPARE(empty, none);
    QCOMPARE(emptyLiteral, none);
    QCOMPARE(translator.requests.size(), 3);
    QCOMPARE(QSet<QString>(translator.requests.begin(), translator.requests.end()).size(), 1);
}

void tst_catalogue::explicitLanguage()
{
    // A language asked for by name is looked up in its own translation file,
    // not in the translators chosen for the user; without one, or for a name
    // that is no language at all, the English default comes back.
    OneKeyTranslator user(QStringLiteral("mMenu"), QStringLiteral("File"), QStringLiteral("mFichier"),
                          QStringLiteral("Fichier"));
    QCoreApplication::installTranslator(&user);
    const QString xx = mMenu::mFichier(QStringLiteral("xx_YY"));
    const QString path = mMenu::mFichier(QStringLiteral("../../etc/passwd"));
    const QString blank = mMenu::mFichier(QStringLiteral(" "));
    const QString own = mMenu::mFichier();
    QCoreApplication::removeTranslator(&user);
    QCOMPARE(xx, QStringLiteral("File"));
    QCOMPARE(path, QStringLiteral("File"));
    QCOMPARE(blank, QStringLiteral("File"));
    QCOMPARE(own, QStringLiteral("Fichier"));
}

QString probeText(const QString &language)
{
    return catalogue::lookup("tstProbe", "Probe", "probe", language);
}

void tst_catalogue::registeredTablesAreListed()
{
    static const CatalogueEntry probe[] = {{"tstProbe", "probe", "Probe", &probeText}};
    const qsizetype before = catalogue::entries().size();
    QVERIFY(catalogue::registerTable(probe));
    QVERIFY(catalogue::registerTable(probe)); // twice is once
    static const CatalogueEntry copy[] = {{"tstProbe", "probe", "Probe", &probeText}};
    QVERIFY(catalogue::registerTable(copy)); // so is a second copy of the module
    static const CatalogueEntry intruder[] = {{"mMenu", "mFichier", "File", &probeText}};
    QVERIFY(catalogue::registerTable(intruder)); // and a window module listed already
    const QList<CatalogueEntry> after = catalogue::entries();
    QCOMPARE(after.size(), before + 1);
    QCOMPARE(after.constLast().key(), QStringLiteral("tstProbe.probe"));
    const auto found = catalogue::find(u"tstProbe.probe");
    QVERIFY(found);
    QCOMPARE(found->text({}), QStringLiteral("Probe"));
    // The windows' own modules stay first, in their order.
    QCOMPARE(after.constFirst().key(), QStringLiteral("mFenetre1.soldebanque"));
}

void tst_catalogue::translationSourceListsEveryEntry()
{
    // Read back, the .ts gives each entry's module, name and English default
    // exactly, TAB, CR, no-break spaces and quotes included.
    const QByteArray ts = catalogue::tsDocument(QStringLiteral("fr_FR"));
    QXmlStreamReader xml(ts);
    QStringList keys;
    QHash<QString, QString> sources;
    QString context, source, comment;
    bool sawLanguage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"TS") {
            sawLanguage = xml.attributes().value(QStringLiteral("language")) == u"fr_FR";
        } else if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"comment") {
            comment = xml.readElementText();
            const QString key = context + u'.' + comment;
            keys.append(key);
            sources.insert(key, source);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(sawLanguage);

    QStringList expected;
    for (const CatalogueEntry &entry : catalogue::entries()) {
        expected.append(entry.key());
        QCOMPARE(sources.value(entry.key()), QString::fromUtf8(entry.englishDefault));
    }
    QCOMPARE(keys, expected);
    QCOMPARE(sources.value(QStringLiteral("mDialogs.helpProposerDateJour")).count(u'\r'), 2);
}

QTEST_MAIN(tst_catalogue)
#include "tst_catalogue.moc"
