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

// The four window modules whose entries this test checks against the reference table. ownEntries
// keeps only entries from these modules, so tables registered under any other module name do not
// affect the order and translation tests.
const QStringList kModules{QStringLiteral("mFenetre1"), QStringLiteral("mMenu"), QStringLiteral("mSaisie"),
                           QStringLiteral("mDialogs")};

// Reads a text written as the reference tables write it: quoted pieces, and the
// words TAB, CR and NBSP between them, separated by single blanks. A piece ends
// at the quote that is followed by the end or by one of the three words.
QString fromNotation(const QString &cell)
{
    // Each word of the notation stands for one character: TAB is a tab, CR a carriage return (not
    // a line feed) and NBSP a no-break space. Static, so the map is built once and shared by every
    // call.
    static const QHash<QString, QChar> words{{QStringLiteral("TAB"), QChar(0x09)},
                                             {QStringLiteral("CR"), QChar(0x0D)},
                                             {QStringLiteral("NBSP"), QChar(0xA0)}};
    // Returns the word starting at position at only if it is followed by the end of the cell or by
    // a blank; otherwise it returns an empty string. So "TAB TAB" yields "TAB" at 0, while "TABLE"
    // yields nothing.
    auto wordAt = [&](qsizetype at) -> QString {
        for (auto it = words.cbegin(); it != words.cend(); ++it) {
            const qsizetype end = at + it.key().size();
            // The end check comes before cell.at(end), so a word that ends the cell never reads
            // past its last character.
            if (QStringView(cell).mid(at).startsWith(it.key()) && (end == cell.size() || cell.at(end) == u' '))
                return it.key();
        }
        return {};
    };
    // Pieces and words are read left to right and appended as they come, so the order of the
    // notation is the order of the text.
    QString text;
    qsizetype i = 0;
    while (i < cell.size()) {
        // A quoted piece may itself contain quotes, as in "Preferences" inside the tooltips. Only
        // a quote followed by the end of the cell, or by a blank and then a word, closes the
        // piece.
        if (cell.at(i) == u'"') {
            qsizetype close = i;
            // Worked example, "say "Hi" now" (14 characters). The quote at 5 is followed by H, so
            // it does not close. The quote at 8 is followed by a blank and "now", which is not a
            // word, so it does not close either. The quote at 13 is last, so it closes, and the
            // piece is say "Hi" now.
            do {
                close = cell.indexOf(u'"', close + 1);
                // The result starts with '<', which englishDefaults rejects. A badly written
                // reference row therefore fails the test instead of being compared as text.
                if (close < 0)
                    return QStringLiteral("<unterminated piece>");
            } while (close + 1 < cell.size() && !(cell.at(close + 1) == u' ' && !wordAt(close + 2).isEmpty()));
            // Takes the characters between the opening and closing quotes. Blanks inside the
            // quotes are kept, so "end " keeps its trailing blank.
            text += cell.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            // Outside a quote only a word may appear. Anything else, such as a stray letter or a
            // double blank, yields the error marker, which also starts with '<'.
            const QString word = wordAt(i);
            if (word.isEmpty())
                return QStringLiteral("<bad notation>");
            text += words.value(word);
            i += word.size();
        }
        // Exactly one character is skipped after each item without checking what it is. This is
        // why items must be separated by single blanks.
        if (i < cell.size())
            ++i; // the blank between two items
    }
    return text;
}

// One reference row: the module, the entry name within the module, and the English text decoded
// from the notation.
struct ExpectedRow {
    QString module;
    QString name;
    std::optional<QString> text; // none: a text of our own choosing
};

// Builds the reference table in the exact order the catalogue must list its entries. The table is
// rebuilt and re-parsed on every call, and each test that needs it calls this separately.
QList<ExpectedRow> expectedRows()
{
    QList<ExpectedRow> rows;
    // A null cell gives no text; otherwise the cell is read as UTF-8 so that bullets, guillemets
    // and the accented characters reach the notation reader intact.
    auto row = [&rows](const char *module, const char *name, const char *cell) {
        rows.append({QString::fromLatin1(module), QString::fromLatin1(name),
                     cell ? std::optional<QString>(fromNotation(QString::fromUtf8(cell))) : std::nullopt});
    };
    // mFenetre1
    row("mFenetre1", "soldebanque", R"tbl("Bank balance")tbl");
    row("mFenetre1", "SoldeInit", R"tbl("Init. balance")tbl");
    row("mFenetre1", "efListeOperations", R"tbl("Operations list")tbl");
    row("mFenetre1", "bSaisie", R"tbl("Add")tbl");
    row("mFenetre1", "bModifNom", R"tbl("Modif.")tbl");
    row("mFenetre1", "bSupprimer", R"tbl("Delete")tbl");
    row("mFenetre1", "bPointage", R"tbl("Pointing")tbl");
    // Seven TABs between eight column titles; shapesOfSpecialTexts checks the same count
    // independently.
    row("mFenetre1", "efentete", R"tbl("P" TAB "Date" TAB "type" TAB "Description" TAB "Category" TAB "Debit" TAB "Credit" TAB "Progressive Balance")tbl");
    row("mFenetre1", "helpSoldeBanque", R"tbl("Quillfen comput the balance by added only the pointed operations. That you let to compare this amount with your bank balance. If you observe a gap, it's on erreur somewhere, it's your challenge to find her.")tbl");
    row("mFenetre1", "helpBSaisie", R"tbl("Added a window to enter new operations.")tbl");
    row("mFenetre1", "helpbModif", R"tbl("Let edition of selected operation")tbl");
    row("mFenetre1", "helpbSupprimer", R"tbl("Let to delete a selected operation(s).")tbl");
    row("mFenetre1", "helpbPointage", R"tbl("Point the operation by adding a cross in start of the line. The bank balance is calculate by adding only the pointed operations. That let to compare the amount calculate by your bank and the amount calculate by Quillfen.")tbl");
    row("mFenetre1", "HelpSoldeInit", R"tbl("Balance before you enter a first operation. To edit just double click")tbl");
    row("mFenetre1", "bPrint", R"tbl("Print")tbl");
    row("mFenetre1", "bPrintSelection", R"tbl("Print the selection")tbl");
    row("mFenetre1", "HelpbPrint", R"tbl("Print the entirely file or some selected lines")tbl");
    row("mFenetre1", "bDePointage", R"tbl("Del. Pointing")tbl");
    row("mFenetre1", "Budget", R"tbl("Budget")tbl");
    row("mFenetre1", "efentetebudget", R"tbl("Category" TAB "Montly" TAB "Yearly")tbl");
    row("mFenetre1", "Tabcategorie", R"tbl("Category")tbl");
    row("mFenetre1", "TabType", R"tbl("Type")tbl");
    row("mFenetre1", "efEnteteStat", R"tbl("Category" TAB "Real Debit" TAB "Real Credit" TAB "Budgeted Debit" TAB "Budgeted Credit")tbl");
    row("mFenetre1", "efEnteteStatType", R"tbl("Type" TAB "Number" TAB "Debit" TAB "Credit")tbl");
    row("mFenetre1", "objectif", R"tbl("Objective")tbl");
    row("mFenetre1", "BilanMensuel", R"tbl("Monthly balance (Debit-Credit)")tbl");
    row("mFenetre1", "MoyenneProgressive", R"tbl("Progressive average")tbl");
    row("mFenetre1", "bTotalMensuel", R"tbl("Monthly total : ")tbl");
    row("mFenetre1", "HelpTableauStatistiques", R"tbl("Find")tbl");
    row("mFenetre1", "Titleapropos", R"tbl("About Quillfen")tbl");
    row("mFenetre1", "TabDescription", R"tbl("Description")tbl");
    row("mFenetre1", "efEnteteStatDescription", R"tbl("Description" TAB "Number" TAB "Debit" TAB "Credit")tbl");
    // mMenu
    row("mMenu", "mFichier", R"tbl("File")tbl");
    row("mMenu", "mOuvrir", R"tbl("Open...")tbl");
    row("mMenu", "mImporter", R"tbl("Import...")tbl");
    row("mMenu", "mExporter", R"tbl("Export...")tbl");
    row("mMenu", "mSauvegarder", R"tbl("Save")tbl");
    row("mMenu", "mSauvegarderSous", R"tbl("Save As...")tbl");
    row("mMenu", "mImprimer", R"tbl("Print...")tbl");
    row("mMenu", "mQuitter", R"tbl("Quit")tbl");
    row("mMenu", "mApropos", R"tbl("About Quillfen...")tbl");
    row("mMenu", "mEdition", R"tbl("Edit")tbl");
    row("mMenu", "mAnnuler", R"tbl("Undo")tbl");
    row("mMenu", "mCouper", R"tbl("Cut")tbl");
    // This text is also checked letter for letter in shapesOfSpecialTexts and is one of the
    // context-menu texts that must stay distinct.
    row("mMenu", "mCopier", R"tbl("Copie")tbl");
    row("mMenu", "mColler", R"tbl("Paste")tbl");
    row("mMenu", "mEffacer", R"tbl("Delete")tbl");
    row("mMenu", "mCalcul", R"tbl("Calculation")tbl");
    row("mMenu", "mSoldeBanque", R"tbl("Bank balance")tbl");
    row("mMenu", "mSoldeProgressif", R"tbl("Progressive balance")tbl");
    row("mMenu", "mStatistiques", R"tbl("Statistics")tbl");
    row("mMenu", "mOptions", R"tbl("Options")tbl");
    row("mMenu", "mOperationsAutoMensuelles", R"tbl("Monthly Auto Operations")tbl");
    row("mMenu", "mOperationsAutoAnnuelles", R"tbl("Annual Auto Operations")tbl");
    row("mMenu", "mPreferences", R"tbl("Preferences...")tbl");
    row("mMenu", "mNouveau", R"tbl("New")tbl");
    row("mMenu", "mImprimerSelect", R"tbl("Print the selection...")tbl");
    row("mMenu", "mFermer", R"tbl("Close")tbl");
    row("mMenu", "mFormatImpression", R"tbl("Print setup...")tbl");
    row("mMenu", "mModifier", R"tbl("Modify")tbl");
    row("mMenu", "mExporterSelect", R"tbl("Export the selection...")tbl");
    row("mMenu", "mBudget", R"tbl("Budget")tbl");
    // mSaisie
    row("mSaisie", "efJour", R"tbl("Day")tbl");
    row("mSaisie", "efMois", R"tbl("Month")tbl");
    row("mSaisie", "efAnnee", R"tbl("Year")tbl");
    row("mSaisie", "efNcheque", R"tbl("Bank Check")tbl");
    row("mSaisie", "efDebit", R"tbl("Debit")tbl");
    row("mSaisie", "efCredit", R"tbl("Credit")tbl");
    row("mSaisie", "bEcritureOpeAuto", R"tbl("Writing monthly auto operations")tbl");
    row("mSaisie", "HelpAnnee", R"tbl("Click on the arrows or scroll up / down to increase or decrease.")tbl");
    // The two blanks after "add," are part of the reference text, and the quoted word inside the
    // piece stays because its closing quote is followed by "in", not by a word.
    row("mSaisie", "HelpMenuType", R"tbl("Select the item that you want. If You want to add,  del or modify some items, choose "Preferences" in menu application.")tbl");
    row("mSaisie", "helpMenuLibelle", R"tbl("Select the item that you want or enter directly in top field. If You want to add, del or modify some items, choose "Preferences" in menu application.")tbl");
    row("mSaisie", "helpFieldCheque", R"tbl("Number of next bank check")tbl");
    row("mSaisie", "HelpFieldLibelle", R"tbl("Enter your comment or select the item that you want in menu below.")tbl");
    row("mSaisie", "helpMenuCategorie", R"tbl("Select the item that you want. If You want to add,  del or modify some items, choose "Preferences" in menu application.")tbl");
    row("mSaisie", "helpFieldDebit", R"tbl("Enter here the debit value.")tbl");
    row("mSaisie", "helpFieldCredit", R"tbl("Enter here the credit value.")tbl");
    // The blank before CR sits inside the first piece, so the text reads "will write. " followed
    // directly by a carriage return.
    row("mSaisie", "HelpOpMens", R"tbl("The monthly and annual automatic operations will add. Only operation correspondent with select month will write. " CR "To edit automatic operations, see the item "Auto. Monthly/Annual Operations" in menu "Options". It is possible to activate the button by maintaining the key "Option" or "Alt" inserted.")tbl");
    row("mSaisie", "TitreWAutoMois", R"tbl("Montly automatic operations")tbl");
    row("mSaisie", "TitreWAutoAnnee", R"tbl("Yearly automatic operations")tbl");
    row("mSaisie", "TitreSaisieOpMensuelles", R"tbl("Seizure / Modif montly automatic operations")tbl");
    row("mSaisie", "TitreSaisieOpAnnuelles", R"tbl("Seizure / modif. Yearly automatic operation")tbl");
    row("mSaisie", "emettreson", R"tbl("Play a beep when is writing.")tbl");
    row("mSaisie", "HelpcbBeep", R"tbl("You will warn by a beep when this operation will write.")tbl");
    row("mSaisie", "efPointage", R"tbl("Pointing")tbl");
    row("mSaisie", "efM1", R"tbl("J")tbl");
    row("mSaisie", "TitreSaisieOp", R"tbl("Seizure / Modification")tbl");
    row("mSaisie", "Aujourdhui", R"tbl("Today")tbl");
    row("mSaisie", "HelpJour", R"tbl("Click on the arrows or scroll up / down to increase or decrease.")tbl");
    row("mSaisie", "HelpMois", R"tbl("Click on the arrows or scroll up / down to increase or decrease.")tbl");
    // mDialogs
    row("mDialogs", "efEnregistrerModif", R"tbl("Record modifications before closing ?")tbl");
    row("mDialogs", "bNePasEnregistrer", R"tbl("Don't record")tbl");
    row("mDialogs", "bEnregistrer", R"tbl("Record")tbl");
    row("mDialogs", "bAnnuler", R"tbl("Cancel")tbl");
    row("mDialogs", "TitreSuppressionOperation", R"tbl("Delete Operation")tbl");
    row("mDialogs", "efVoulezVousSupprimer", R"tbl("Do you want to delete operation(s) ?")tbl");
    row("mDialogs", "bSupprimerDg", R"tbl("Delete")tbl");
    row("mDialogs", "EcrireAutos", R"tbl("Would you want to write auto operations to ?")tbl");
    row("mDialogs", "efRechercher", R"tbl("Search")tbl");
    // "Category " ends with a blank here, while the yearly header at the next row puts the blank
    // in front. Both are checked column by column in shapesOfSpecialTexts.
    row("mDialogs", "efenteteOpAutoMois", R"tbl(" " TAB "Date" TAB "Type" TAB "Description" TAB "Category " TAB "Debit" TAB "Credit" TAB "Balance")tbl");
    row("mDialogs", "efenteteOpAutoAnnuelles", R"tbl(" " TAB "Date" TAB "Type" TAB "Description" TAB " Category" TAB "Debit" TAB "Credit" TAB "Annual Total")tbl");
    row("mDialogs", "efenteteOpAutoAnRecap", R"tbl(" " TAB "Jan" TAB "Feb" TAB "Mar" TAB "Apr" TAB "May" TAB "Jun" TAB "Jui" TAB "Aug" TAB "Sep" TAB "Oct" TAB "Nov" TAB "Dec" TAB "Total")tbl");
    row("mDialogs", "TitreStatistiques", R"tbl("Statistics")tbl");
    row("mDialogs", "efDebut", R"tbl("Beginning")tbl");
    row("mDialogs", "efFin", R"tbl("End")tbl");
    // A single bullet, a blank-framed label and 57 dashes, 73 characters in all.
    row("mDialogs", "AutresCodes", R"tbl("• Another Codes ---------------------------------------------------------")tbl");
    row("mDialogs", "Total", R"tbl("••Total . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .")tbl");
    row("mDialogs", "TitreDetailStat", R"tbl("Statistics detail")tbl");
    row("mDialogs", "efenteteDetailStat", R"tbl("P" TAB "Date" TAB "Type" TAB "Description" TAB "Debit" TAB "Credit" TAB "Accumulation")tbl");
    row("mDialogs", "efTotal12mois", R"tbl("Total over the last 12 months")tbl");
    row("mDialogs", "bValidationModif", R"tbl("Validate modif.")tbl");
    row("mDialogs", "efProposDesc", R"tbl("Software to manage your banking account.")tbl");
    row("mDialogs", "efAuteur", R"tbl("Author")tbl");
    row("mDialogs", "efEcritiMac", nullptr); // a one-line credit of our own
    // One blank, not an empty string.
    row("mDialogs", "efTraducteur", R"tbl(" ")tbl");
    row("mDialogs", "efPreferences", R"tbl("Preferences")tbl");
    row("mDialogs", "efNatures", R"tbl("Type")tbl");
    row("mDialogs", "efCategories", R"tbl("Category")tbl");
    row("mDialogs", "efLibelles", R"tbl("Description")tbl");
    row("mDialogs", "efDivers", R"tbl("Miscellaneous")tbl");
    row("mDialogs", "efSonorisation", R"tbl("Sounding")tbl");
    row("mDialogs", "bCreer", R"tbl("Create")tbl");
    row("mDialogs", "helpBcreerNature", R"tbl("Enter a new type of expense, and click here.")tbl");
    row("mDialogs", "HelpBCreerCat", R"tbl("Enter a new type of category, and click here.")tbl");
    row("mDialogs", "helpBcreerLibelle", R"tbl("Enter a new description and validate by click here.")tbl");
    row("mDialogs", "helpBvalidation", R"tbl("Validate the modification of selected line.")tbl");
    row("mDialogs", "helpbsupprimerPrefs", R"tbl("Let to delete the selected line.")tbl");
    // NBSP on both sides of the word sits inside the guillemets, giving 19 characters.
    row("mDialogs", "bAjoutNatureCheque", R"tbl("Add type «" NBSP "Cheque" NBSP "»")tbl");
    row("mDialogs", "helpBAjoutChequeNature", R"tbl("Adds the "Check" expense nature, with serial number management.")tbl");
    // The two trailing TABs produce two empty final columns when the text is split on tabs.
    row("mDialogs", "efEnteteLibellesPrefs", R"tbl("Description" TAB "Category" TAB "Type" TAB "Debit" TAB "Credit" TAB TAB)tbl");
    row("mDialogs", "efCouleurLignesCredits", R"tbl("Color of credit lines")tbl");
    row("mDialogs", "ChoisirCouleurCredit", R"tbl("Choose the color of credit lines")tbl");
    row("mDialogs", "efCouleurLignesDebits", R"tbl("Color of debit lines")tbl");
    row("mDialogs", "ChoisirCouleurDebit", R"tbl("Choose the color of debit lines")tbl");
    row("mDialogs", "efCouleurSoldeNegatif", R"tbl("negative balance color")tbl");
    row("mDialogs", "ChoisirCouleurSoldeNegatif", R"tbl("Choose the color of negative balances")tbl");
    row("mDialogs", "efCouleurSoldePositif", R"tbl("Positive balance color")tbl");
    row("mDialogs", "ChoisirCouleurSoldePositif", R"tbl("Choose the color of positive or null balances")tbl");
    row("mDialogs", "efCouleurLignesPaires", R"tbl("Color of lines paire")tbl");
    row("mDialogs", "ChoisirCouleurPaires", R"tbl("Choose the color of paire lines")tbl");
    row("mDialogs", "efCouleurLignesPointees", R"tbl("Color of lines pointed")tbl");
    row("mDialogs", "ChoisirCouleurPointees", R"tbl("Choose the color of pointed lines")tbl");
    row("mDialogs", "HelpSelectCouleur", R"tbl("Click to open the color dialog.")tbl");
    row("mDialogs", "CbPrintColor", R"tbl("Don't print the background colors")tbl");
    row("mDialogs", "helpNoPrintColorLines", R"tbl("The color attributed to lines will not print")tbl");
    row("mDialogs", "CbLignesHoriNom", R"tbl("Adds horizontal lines to separate operations.")tbl");
    row("mDialogs", "helpLignesHorizontales", R"tbl("Operations are separate by lines.")tbl");
    row("mDialogs", "CbLignesVertiNom", R"tbl("Adds vertical lines to separate columns.")tbl");
    row("mDialogs", "helpLignesVerticales", R"tbl("Columns are separate by lines.")tbl");
    row("mDialogs", "CbRepDateJour", R"tbl("Displays a mark on the line corresponding to today's date.")tbl");
    row("mDialogs", "helpCbRepereDateJour", R"tbl("Allows you to visually locate the line closest to the current date in the list of operations.")tbl");
    row("mDialogs", "gbPositionListe", R"tbl("Position of operations list when the window open.")tbl");
    row("mDialogs", "rbDebutListeNom", R"tbl("Start of list")tbl");
    row("mDialogs", "HelpDebutListe", R"tbl("When you open account, Quillfen posting the first operation on a list.")tbl");
    row("mDialogs", "rbFinListeNom", R"tbl("End of list")tbl");
    row("mDialogs", "HelpFinListe", R"tbl("When you open account, Quillfen posting the end of operations list.")tbl");
    row("mDialogs", "rbNonPointeeNom", R"tbl("First operation not pointing")tbl");
    row("mDialogs", "HelpNonPointee", R"tbl("When you open account, Quillfen posting the first operation not pointing.")tbl");
    row("mDialogs", "rbDateJourNom", R"tbl("Current date")tbl");
    row("mDialogs", "HelpDateJour", R"tbl("When you open account, the list of the operations will be positioned at the current date.")tbl");
    row("mDialogs", "cbProposeDateJour", R"tbl("Put the daytime date when the data entry window open.")tbl");
    // Two CR words join three sentences; neither the Qt strings nor the reader add a line feed.
    row("mDialogs", "helpProposerDateJour", R"tbl("At the open window of enter." CR "If deactivate, the date will be the last use." CR "If activate, the date will be today's date.")tbl");
    row("mDialogs", "cbSauvegardeAuto", R"tbl("Automatic save every 30 seconds.")tbl");
    row("mDialogs", "helpSauvegardeAuto", R"tbl("Save automatiquely in file.")tbl");
    row("mDialogs", "efValidSaisie", R"tbl("Validation of data entry")tbl");
    row("mDialogs", "efOpenSaisie", R"tbl("Open data entry window")tbl");
    row("mDialogs", "efModifOpe", R"tbl("Modification of operation")tbl");
    row("mDialogs", "efSupOpe", R"tbl("Delete of operation")tbl");
    row("mDialogs", "efAlerte", R"tbl("Error and alert")tbl");
    row("mDialogs", "efMusiqueIntroNom", R"tbl("Played when you open Quillfen")tbl");
    row("mDialogs", "bChoisir", R"tbl("Select")tbl");
    row("mDialogs", "efTitreSelectSon", R"tbl("Select the .mp3 file to play")tbl");
    return rows;
}

// Keeps catalogue::entries() in its own order but drops every module not in kModules.
QList<CatalogueEntry> ownEntries()
{
    QList<CatalogueEntry> own;
    // Entries are compared by module name, not by pointer, so any table whose module string reads
    // the same is kept.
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
    // The disambiguation passed here must be the entry name, because the catalogue asks for module
    // as context, English text as source and name as disambiguation.
    OneKeyTranslator(QString context, QString source, QString disambiguation, QString translation)
        : m_context(std::move(context)), m_source(std::move(source)), m_disambiguation(std::move(disambiguation)),
          m_translation(std::move(translation))
    {
    }

    // Reports that the translator has content, since a QTranslator with no file loaded would
    // otherwise count as empty.
    bool isEmpty() const override { return false; }

    // Returning an empty string means "not translated", so Qt falls through to other translators
    // and finally to the source text. Only the exact (context, source, disambiguation) triple gets
    // the replacement.
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int = -1) const override
    {
        const QString ctx = QString::fromUtf8(context);
        const QString dis = QString::fromUtf8(disambiguation);
        // Records context.disambiguation, which for a catalogue lookup spells the entry's key;
        // lookupAsksForTheKey relies on that.
        if (!ctx.startsWith(u'Q')) // Qt asks for its own texts (layout direction) too
            requests.append(ctx + u'.' + dis);
        if (ctx == m_context && QString::fromUtf8(sourceText) == m_source && dis == m_disambiguation)
            return m_translation;
        return {};
    }

    // Mutable because translate is const; tests read it after removing the translator to count and
    // compare the lookups made.
    mutable QStringList requests;

private:
    QString m_context, m_source, m_disambiguation, m_translation;
};

} // namespace

// QtTest runs these private slots in declaration order. So registeredTablesAreListed runs before
// translationSourceListsEveryEntry, and the latter compares against whatever catalogue::entries()
// lists by then.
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
    // Words can follow one another between pieces; CR and NBSP decode to U+000D and U+00A0.
    QCOMPARE(fromNotation(QStringLiteral(R"("a" CR "b" NBSP "c")")), QStringLiteral("a\rb\u00A0c"));
    // The second TAB is last in the cell; wordAt accepts it because end equals the cell size.
    QCOMPARE(fromNotation(QStringLiteral(R"("x" TAB TAB)")), QStringLiteral("x\t\t"));
    // Quotes inside a piece survive when they are not followed by blank-plus-word.
    QCOMPARE(fromNotation(QStringLiteral(R"("say "Hi" now")")), QStringLiteral("say \"Hi\" now"));
    QCOMPARE(fromNotation(QStringLiteral(R"(" ")")), QStringLiteral(" "));
    // The quote after "end " is followed by a blank and TAB, so it closes the piece and the
    // trailing blank is kept.
    QCOMPARE(fromNotation(QStringLiteral(R"("end " TAB "x")")), QStringLiteral("end \tx"));
}

// One data row per reference row that has a text. The efEcritiMac row has none and is skipped
// here; ownCreditIsOneLine checks it instead. The row is named by its key, so a failure names the
// entry.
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
    // Also catches a reference cell that happened to start with '<', since no such default is
    // expected.
    QVERIFY(!expected.startsWith(u'<')); // the reference text was read
    const std::optional<CatalogueEntry> entry = catalogue::find(key);
    QVERIFY2(entry, qPrintable(key));
    // With an empty language and no translator installed, the text function must return its
    // English default unchanged.
    QCOMPARE(entry->text({}), expected);
    // Compares the stored default as well, so the entry's field and its function cannot drift
    // apart.
    QCOMPARE(QString::fromUtf8(entry->englishDefault), expected);
}

// Compares the whole ordered key list, including efEcritiMac, whose key is listed even without a
// reference text. Adding, dropping, renaming or moving any entry fails here.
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

// 32 + 30 + 28 + 82 = 172 entries, matching the reference rows per module.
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
    // Counts over all entries rather than ownEntries; a bool adds 0 or 1, and other modules never
    // match.
    for (const CatalogueEntry &entry : catalogue::entries())
        n += QString::fromLatin1(entry.module) == module;
    QCOMPARE(n, count);
}

// Runs over every entry, including registered tables. A repeated key fails at its second
// occurrence and names it.
void tst_catalogue::keysAreUnique()
{
    QSet<QString> seen;
    for (const CatalogueEntry &entry : catalogue::entries()) {
        const QString key = entry.key();
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
        // key() must be exactly module, a dot, then name, with no change of case; find and the
        // translator records depend on that form.
        QCOMPARE(key, QString::fromLatin1(entry.module) + u'.' + QString::fromLatin1(entry.name));
        // Every entry needs a text function; a null pointer would make entry.text({}) unusable in
        // the other tests.
        QVERIFY(entry.text);
    }
}

void tst_catalogue::findByKey()
{
    const auto soldeInit = catalogue::find(u"mFenetre1.SoldeInit");
    QVERIFY(soldeInit);
    // find returns the very function the window code calls, compared by address.
    QVERIFY(soldeInit->text == &mFenetre1::SoldeInit);
    QVERIFY(!catalogue::find(u"mFenetre1.soldeinit")); // the case of the name is part of the key
    QVERIFY(!catalogue::find(u"mfenetre1.SoldeInit"));
    // A name without its module, or an empty key, finds nothing.
    QVERIFY(!catalogue::find(u"SoldeInit"));
    QVERIFY(!catalogue::find(u""));
}

void tst_catalogue::ownCreditIsOneLine()
{
    // The one entry without a reference text; only its shape is checked. It must be non-blank and
    // free of tab, CR and line feed.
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
    // Seven tabs, none leading or trailing, so splitting gives eight columns and none of them is
    // empty.
    QCOMPARE(entete.count(u'\t'), 7);
    QVERIFY(!entete.startsWith(u'\t') && !entete.endsWith(u'\t'));
    QCOMPARE(entete.split(u'\t').size(), 8);

    const QString autres = mDialogs::AutresCodes();
    // 73 = 1 bullet (U+2022) + 15 for " Another Codes " + 57 dashes.
    QCOMPARE(autres.size(), 73);
    QCOMPARE(autres, QString(QChar(0x2022)) + QStringLiteral(" Another Codes ") + QString(57, u'-'));
    const QString total = mDialogs::Total();
    // 87 = 2 bullets + 5 for "Total" + 40 repetitions of " ." (80 characters).
    QCOMPARE(total.size(), 87);
    QCOMPARE(total, QString(2, QChar(0x2022)) + QStringLiteral("Total") + QStringLiteral(" .").repeated(40));
    QCOMPARE(mDialogs::efTraducteur(), QStringLiteral(" "));

    // Split keeps empty parts, so the leading " " column and the trailing blank of "Category " are
    // compared exactly.
    QCOMPARE(mDialogs::efenteteOpAutoMois().split(u'\t'),
             QStringList({" ", "Date", "Type", "Description", "Category ", "Debit", "Credit", "Balance"}));
    const QStringList annuelles = mDialogs::efenteteOpAutoAnnuelles().split(u'\t');
    QCOMPARE(annuelles.size(), 8);
    QCOMPARE(annuelles.at(4), QStringLiteral(" Category"));
    const QStringList recap = mDialogs::efenteteOpAutoAnRecap().split(u'\t');
    QCOMPARE(recap.size(), 14);
    // Index 0 is the blank column, so index 7 is the seventh month label.
    QCOMPARE(recap.at(7), QStringLiteral("Jui"));
    QCOMPARE(mDialogs::efenteteDetailStat().split(u'\t').size(), 7);
    // The two trailing tabs give two empty strings at the end of the split.
    QCOMPARE(mDialogs::efEnteteLibellesPrefs().split(u'\t'),
             QStringList({"Description", "Category", "Type", "Debit", "Credit", "", ""}));

    const QString cheque = mDialogs::bAjoutNatureCheque();
    // 19 = "Add type " (9) + « + NBSP + "Cheque" (6) + NBSP + ».
    QCOMPARE(cheque.size(), 19);
    QCOMPARE(cheque, QStringLiteral("Add type ") + QChar(0xAB) + QChar(0xA0) + QStringLiteral("Cheque") + QChar(0xA0)
                         + QChar(0xBB));

    // Line breaks in these texts are carriage returns only, never line feeds.
    QCOMPARE(mDialogs::helpProposerDateJour().count(u'\r'), 2);
    QVERIFY(!mDialogs::helpProposerDateJour().contains(u'\n'));
    QVERIFY(mSaisie::HelpOpMens().contains(QStringLiteral("will write. \rTo edit")));
    QCOMPARE(mSaisie::HelpOpMens().count(u'\r'), 1);
    // Two of the three menu tooltips have a double blank after "add,", and the third has a single
    // one; the difference is checked as it stands.
    QVERIFY(mSaisie::HelpMenuType().contains(QStringLiteral("add,  del")));
    QVERIFY(mSaisie::helpMenuCategorie().contains(QStringLiteral("add,  del")));
    QVERIFY(mSaisie::helpMenuLibelle().contains(QStringLiteral("add, del")));
    // Each question ends with a blank before the question mark.
    for (const QString &question :
         {mDialogs::efEnregistrerModif(), mDialogs::efVoulezVousSupprimer(), mDialogs::EcrireAutos()})
        QVERIFY2(question.endsWith(QStringLiteral(" ?")), qPrintable(question));

    // The five tab labels of the preferences make "Type" CR ... "Sounding".
    const QString tabs = QStringList{mDialogs::efNatures(), mDialogs::efCategories(), mDialogs::efLibelles(),
                                     mDialogs::efDivers(), mDialogs::efSonorisation()}
                             .join(u'\r');
    // The five labels are joined with CR here only to compare them in one string.
    QCOMPARE(tabs, QStringLiteral("Type\rCategory\rDescription\rMiscellaneous\rSounding"));
    QCOMPARE(mMenu::mCopier(), QStringLiteral("Copie"));
}

void tst_catalogue::contextMenuTextsDiffer()
{
    // The list context menus recognise the chosen item by its text.
    const QStringList texts{mFenetre1::bPointage(), mMenu::mModifier(), mFenetre1::bSupprimer(), mMenu::mCopier(),
                            mMenu::mColler()};
    // Case folding means two texts differing only in case would also collide and shrink the set
    // below five.
    QSet<QString> folded;
    for (const QString &text : texts)
        folded.insert(text.toCaseFolded());
    QCOMPARE(folded.size(), texts.size());
}

// One row per window entry, including efEcritiMac, since a lookup needs only the key and not a
// reference text.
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
    // Guillemets and a trailing blank make the translation unlike any English default and show
    // that whitespace is returned untouched.
    const QString translation = QStringLiteral("«") + key + QStringLiteral("» ");

    OneKeyTranslator translator(module, english, name, translation);
    // Fails at once if Qt refuses the translator, rather than comparing an untranslated result.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString got = entry->text({});
    // Removed before any QCOMPARE: a failing comparison returns from the function, and a
    // translator left installed would point to this destroyed stack object.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(got, translation);
    // Exactly one lookup outside Qt's own contexts, and it spells the key. A second lookup or a
    // wrong module or name would show here.
    QCOMPARE(translator.requests, QStringList{key});
}

void tst_catalogue::translationReplacesExactlyOneKey()
{
    // "Delete" has three entries; a translation of the Edit menu's leaves the
    // button and the deletion sheet in English.
    OneKeyTranslator menuOnly(QStringLiteral("mMenu"), QStringLiteral("Delete"), QStringLiteral("mEffacer"),
                              QStringLiteral("Effacer"));
    // Nothing is compared until the translator is removed, for the same reason as in
    // lookupAsksForTheKey.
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

    // Source text is HelpJour's English, which HelpMois and HelpAnnee share; only the
    // disambiguation HelpMois tells the three apart.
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
            // target is an element of the same list, so comparing the module and name pointers
            // finds exactly its own entry.
            const bool isTarget = all.at(i).module == target.module && all.at(i).name == target.name;
            if (got != (isTarget ? QStringLiteral("\x01translated") : english.at(i))) {
                // QFAIL returns from the function, so the translator is removed first.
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
    // The translation is found only if all three call forms take the user's translators.
    OneKeyTranslator translator(QStringLiteral("mFenetre1"), QStringLiteral("Bank balance"),
                                QStringLiteral("soldebanque"), QStringLiteral("Solde banque"));
    QCoreApplication::installTranslator(&translator);
    // Three spellings of "no language": no argument, a null QString and an empty one. All must
    // give the user's translation.
    const QString none = mFenetre1::soldebanque();
    const QString empty = mFenetre1::soldebanque(QString());
    const QString emptyLiteral = mFenetre1::soldebanque(QStringLiteral(""));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(none, QStringLiteral("Solde banque"));
    QCOMPARE(empty, none);
    QCOMPARE(emptyLiteral, none);
    // Three lookups, and the set of one shows they all asked for the same context and name.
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
    // No translation file exists for this name, so the English default comes back even though the
    // user's translator would answer.
    const QString xx = mMenu::mFichier(QStringLiteral("xx_YY"));
    // A name that looks like a file path is no language and also gives English.
    const QString path = mMenu::mFichier(QStringLiteral("../../etc/passwd"));
    const QString blank = mMenu::mFichier(QStringLiteral(" "));
    // Without a language the user's translator applies, which shows it was installed and would
    // have been used above.
    const QString own = mMenu::mFichier();
    QCoreApplication::removeTranslator(&user);
    QCOMPARE(xx, QStringLiteral("File"));
    QCOMPARE(path, QStringLiteral("File"));
    QCOMPARE(blank, QStringLiteral("File"));
    QCOMPARE(own, QStringLiteral("Fichier"));
}

// Text function for the probe table; it goes through the same catalogue::lookup as the window
// entries.
QString probeText(const QString &language)
{
    return catalogue::lookup("tstProbe", "Probe", "probe", language);
}

void tst_catalogue::registeredTablesAreListed()
{
    // Static arrays, so they outlive this function in case the registry keeps referring to them.
    static const CatalogueEntry probe[] = {{"tstProbe", "probe", "Probe", &probeText}};
    // Size before registering, so the test holds whatever else is already listed.
    const qsizetype before = catalogue::entries().size();
    QVERIFY(catalogue::registerTable(probe));
    // Registering the same array again still succeeds, but adds nothing.
    QVERIFY(catalogue::registerTable(probe)); // twice is once
    static const CatalogueEntry copy[] = {{"tstProbe", "probe", "Probe", &probeText}};
    // A different array with the same module also succeeds without adding a second copy.
    QVERIFY(catalogue::registerTable(copy)); // so is a second copy of the module
    static const CatalogueEntry intruder[] = {{"mMenu", "mFichier", "File", &probeText}};
    // A table naming a window module already listed succeeds too, but its entry does not replace
    // or join the real mMenu.mFichier.
    QVERIFY(catalogue::registerTable(intruder)); // and a window module listed already
    const QList<CatalogueEntry> after = catalogue::entries();
    // Of the four calls, only the first added an entry.
    QCOMPARE(after.size(), before + 1);
    // New tables are appended after the existing entries.
    QCOMPARE(after.constLast().key(), QStringLiteral("tstProbe.probe"));
    const auto found = catalogue::find(u"tstProbe.probe");
    QVERIFY(found);
    // No translator is installed, so the probe returns its English text through lookup.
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
        // The root element carries the target language requested above.
        if (xml.name() == u"TS") {
            sawLanguage = xml.attributes().value(QStringLiteral("language")) == u"fr_FR";
        } else if (xml.name() == u"name") {
            // The context's name element gives the module; it stays set for all messages that
            // follow until the next context.
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"comment") {
            // The key is recorded at the comment, which holds the entry name, so each message must
            // give its source before its comment.
            comment = xml.readElementText();
            const QString key = context + u'.' + comment;
            keys.append(key);
            sources.insert(key, source);
        }
    }
    // An XML error would otherwise end the loop early and leave a shorter key list.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(sawLanguage);

    QStringList expected;
    // The expected list is taken from catalogue::entries() at this point, so any table registered
    // earlier must appear in the document too.
    for (const CatalogueEntry &entry : catalogue::entries()) {
        expected.append(entry.key());
        // A missing key gives an empty value here, and a default that does not survive escaping
        // shows as a mismatch.
        QCOMPARE(sources.value(entry.key()), QString::fromUtf8(entry.englishDefault));
    }
    // Same keys, same count, same order as the catalogue.
    QCOMPARE(keys, expected);
    // Carriage returns must survive the write and read round trip as CR characters.
    QCOMPARE(sources.value(QStringLiteral("mDialogs.helpProposerDateJour")).count(u'\r'), 2);
}

// A core application without a GUI is enough here; it is what installTranslator and the
// translators' lookups run under.
QTEST_GUILESS_MAIN(tst_catalogue)
#include "tst_catalogue.moc"
