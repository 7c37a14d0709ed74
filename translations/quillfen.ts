<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>Document</name>
    <message>
        <source>This account file cannot be read: it is damaged or incomplete.</source>
        <comment>efDocumentIllisible</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This account file is damaged or incomplete: what could be read is shown in a new untitled account. The file itself is left as it is; use Save As to keep the account elsewhere.</source>
        <comment>efDocumentRecovered</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Erreurs</name>
    <message>
        <source>The start and end dates are illogical</source>
        <comment>erreur01</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect day</source>
        <comment>erreur02</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect month</source>
        <comment>erreur03</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect year</source>
        <comment>erreur04</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No selected nature</source>
        <comment>erreur05</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wording is empty</source>
        <comment>erreur06</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select one category</source>
        <comment>erreur07</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debit and credit are empty</source>
        <comment>erreur08</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect numeric value.</source>
        <comment>erreur10</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file registration hasn&apos;t realized.</source>
        <comment>erreur11</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This line cannot be deleted, because it is imperative for a good functioning of Quillfen.</source>
        <comment>erreur13</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This line cannot be modified, because it is imperative for a good functioning of Quillfen.</source>
        <comment>erreur14</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The details of this line is not available</source>
        <comment>Erreur15</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File already open</source>
        <comment>Erreur16</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error not anticiped by the programer.</source>
        <comment>Erreur17</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The version of Quillfen in your possession is too old to read this account file.</source>
        <comment>Erreur18</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>This account file was changed by another program since this window read or saved it. Write this window&apos;s account over it, or keep the other version and save this account under another name?</source>
        <comment>efFileChanged</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <comment>bOverwrite</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <comment>bKeepTheirsSaveAs</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <comment>efReason</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account was saved, but the system could not confirm that the change of file reached the disk. If the computer stops before it does, the previous version of the file may come back.</source>
        <comment>efSavedNotConfirmed</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>Find previous</source>
        <comment>bSearchPrevious</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next</source>
        <comment>bSearchNext</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Divider between the category list and the charts</source>
        <comment>efStatsSplitter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase day</source>
        <comment>bDayUp</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease day</source>
        <comment>bDayDown</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase month</source>
        <comment>bMonthUp</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease month</source>
        <comment>bMonthDown</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase year</source>
        <comment>bYearUp</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease year</source>
        <comment>bYearDown</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description template</source>
        <comment>efTemplate</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the beginning to today</source>
        <comment>bTodayStart</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the end to today</source>
        <comment>bTodayEnd</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <comment>efCaution</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the mark of today&apos;s date looks</source>
        <comment>efTodayMarkSample</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type to add or change</source>
        <comment>efEditType</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category to add or change</source>
        <comment>efEditCategory</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description to add or change</source>
        <comment>efEditDescription</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Divider between the budget list and the chart</source>
        <comment>efBudgetSplitter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category&apos;s last thirteen months against its budget</source>
        <comment>efBudgetChart</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mAutoAnnee</name>
    <message>
        <source>This operation no longer exists in its account: it was deleted or the list was loaded again.</source>
        <comment>OperationDisparue</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account of this operation is no longer shown in the list of annual operations.</source>
        <comment>CompteDisparu</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mAutoMois</name>
    <message>
        <source>This monthly automatic operation no longer exists: it was not modified.</source>
        <comment>efOperationDisparue</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account of this monthly automatic operation is no longer shown: nothing was written.</source>
        <comment>efCompteDisparu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some pasted lines were not added: their day or their amount is not correct.</source>
        <comment>efCollageRefuse</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mDialogs</name>
    <message>
        <source>Record modifications before closing ?</source>
        <comment>efEnregistrerModif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t record</source>
        <comment>bNePasEnregistrer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <comment>bEnregistrer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>bAnnuler</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Operation</source>
        <comment>TitreSuppressionOperation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete operation(s) ?</source>
        <comment>efVoulezVousSupprimer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>bSupprimerDg</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you want to write auto operations to ?</source>
        <comment>EcrireAutos</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <comment>efRechercher</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 	Date	Type	Description	Category 	Debit	Credit	Balance</source>
        <comment>efenteteOpAutoMois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 	Date	Type	Description	 Category	Debit	Credit	Annual Total</source>
        <comment>efenteteOpAutoAnnuelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 	Jan	Feb	Mar	Apr	May	Jun	Jui	Aug	Sep	Oct	Nov	Dec	Total</source>
        <comment>efenteteOpAutoAnRecap</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <comment>TitreStatistiques</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beginning</source>
        <comment>efDebut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <comment>efFin</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Another Codes ---------------------------------------------------------</source>
        <comment>AutresCodes</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>••Total . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .</source>
        <comment>Total</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics detail</source>
        <comment>TitreDetailStat</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P	Date	Type	Description	Debit	Credit	Accumulation</source>
        <comment>efenteteDetailStat</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total over the last 12 months</source>
        <comment>efTotal12mois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate modif.</source>
        <comment>bValidationModif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software to manage your banking account.</source>
        <comment>efProposDesc</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author</source>
        <comment>efAuteur</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written in C++ with the Qt toolkit.</source>
        <comment>efEcritiMac</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> </source>
        <comment>efTraducteur</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <comment>efPreferences</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <comment>efNatures</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <comment>efCategories</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <comment>efLibelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <comment>efDivers</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounding</source>
        <comment>efSonorisation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <comment>bCreer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a new type of expense, and click here.</source>
        <comment>helpBcreerNature</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a new type of category, and click here.</source>
        <comment>HelpBCreerCat</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a new description and validate by click here.</source>
        <comment>helpBcreerLibelle</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate the modification of selected line.</source>
        <comment>helpBvalidation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let to delete the selected line.</source>
        <comment>helpbsupprimerPrefs</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add type «਌heque&#xa0;»</source>
        <comment>bAjoutNatureCheque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds the &quot;Check&quot; expense nature, with serial number management.</source>
        <comment>helpBAjoutChequeNature</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description	Category	Type	Debit	Credit		</source>
        <comment>efEnteteLibellesPrefs</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color of credit lines</source>
        <comment>efCouleurLignesCredits</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the color of credit lines</source>
        <comment>ChoisirCouleurCredit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color of debit lines</source>
        <comment>efCouleurLignesDebits</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the color of debit lines</source>
        <comment>ChoisirCouleurDebit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>negative balance color</source>
        <comment>efCouleurSoldeNegatif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the color of negative balances</source>
        <comment>ChoisirCouleurSoldeNegatif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Positive balance color</source>
        <comment>efCouleurSoldePositif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the color of positive or null balances</source>
        <comment>ChoisirCouleurSoldePositif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color of lines paire</source>
        <comment>efCouleurLignesPaires</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the color of paire lines</source>
        <comment>ChoisirCouleurPaires</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color of lines pointed</source>
        <comment>efCouleurLignesPointees</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the color of pointed lines</source>
        <comment>ChoisirCouleurPointees</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to open the color dialog.</source>
        <comment>HelpSelectCouleur</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t print the background colors</source>
        <comment>CbPrintColor</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The color attributed to lines will not print</source>
        <comment>helpNoPrintColorLines</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds horizontal lines to separate operations.</source>
        <comment>CbLignesHoriNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operations are separate by lines.</source>
        <comment>helpLignesHorizontales</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds vertical lines to separate columns.</source>
        <comment>CbLignesVertiNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns are separate by lines.</source>
        <comment>helpLignesVerticales</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays a mark on the line corresponding to today&apos;s date.</source>
        <comment>CbRepDateJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allows you to visually locate the line closest to the current date in the list of operations.</source>
        <comment>helpCbRepereDateJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position of operations list when the window open.</source>
        <comment>gbPositionListe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start of list</source>
        <comment>rbDebutListeNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When you open account, Quillfen posting the first operation on a list.</source>
        <comment>HelpDebutListe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End of list</source>
        <comment>rbFinListeNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When you open account, Quillfen posting the end of operations list.</source>
        <comment>HelpFinListe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First operation not pointing</source>
        <comment>rbNonPointeeNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When you open account, Quillfen posting the first operation not pointing.</source>
        <comment>HelpNonPointee</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current date</source>
        <comment>rbDateJourNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When you open account, the list of the operations will be positioned at the current date.</source>
        <comment>HelpDateJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the daytime date when the data entry window open.</source>
        <comment>cbProposeDateJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At the open window of enter.<byte value="xd"/>If deactivate, the date will be the last use.<byte value="xd"/>If activate, the date will be today&apos;s date.</source>
        <comment>helpProposerDateJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic save every 30 seconds.</source>
        <comment>cbSauvegardeAuto</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save automatiquely in file.</source>
        <comment>helpSauvegardeAuto</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validation of data entry</source>
        <comment>efValidSaisie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open data entry window</source>
        <comment>efOpenSaisie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modification of operation</source>
        <comment>efModifOpe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete of operation</source>
        <comment>efSupOpe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error and alert</source>
        <comment>efAlerte</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Played when you open Quillfen</source>
        <comment>efMusiqueIntroNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <comment>bChoisir</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the .mp3 file to play</source>
        <comment>efTitreSelectSon</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mFenetre1</name>
    <message>
        <source>Bank balance</source>
        <comment>soldebanque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Init. balance</source>
        <comment>SoldeInit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operations list</source>
        <comment>efListeOperations</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <comment>bSaisie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modif.</source>
        <comment>bModifNom</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>bSupprimer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pointing</source>
        <comment>bPointage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P	Date	type	Description	Category	Debit	Credit	Progressive Balance</source>
        <comment>efentete</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillfen comput the balance by added only the pointed operations. That you let to compare this amount with your bank balance. If you observe a gap, it&apos;s on erreur somewhere, it&apos;s your challenge to find her.</source>
        <comment>helpSoldeBanque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added a window to enter new operations.</source>
        <comment>helpBSaisie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let edition of selected operation</source>
        <comment>helpbModif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let to delete a selected operation(s).</source>
        <comment>helpbSupprimer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point the operation by adding a cross in start of the line. The bank balance is calculate by adding only the pointed operations. That let to compare the amount calculate by your bank and the amount calculate by Quillfen.</source>
        <comment>helpbPointage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance before you enter a first operation. To edit just double click</source>
        <comment>HelpSoldeInit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <comment>bPrint</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the selection</source>
        <comment>bPrintSelection</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the entirely file or some selected lines</source>
        <comment>HelpbPrint</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del. Pointing</source>
        <comment>bDePointage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget</source>
        <comment>Budget</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category	Montly	Yearly</source>
        <comment>efentetebudget</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <comment>Tabcategorie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <comment>TabType</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category	Real Debit	Real Credit	Budgeted Debit	Budgeted Credit</source>
        <comment>efEnteteStat</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type	Number	Debit	Credit</source>
        <comment>efEnteteStatType</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objective</source>
        <comment>objectif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly balance (Debit-Credit)</source>
        <comment>BilanMensuel</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progressive average</source>
        <comment>MoyenneProgressive</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly total : </source>
        <comment>bTotalMensuel</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <comment>HelpTableauStatistiques</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Quillfen</source>
        <comment>Titleapropos</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <comment>TabDescription</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description	Number	Debit	Credit</source>
        <comment>efEnteteStatDescription</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mMenu</name>
    <message>
        <source>File</source>
        <comment>mFichier</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open...</source>
        <comment>mOuvrir</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import...</source>
        <comment>mImporter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <comment>mExporter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <comment>mSauvegarder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <comment>mSauvegarderSous</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <comment>mImprimer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <comment>mQuitter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Quillfen...</source>
        <comment>mApropos</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>mEdition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <comment>mAnnuler</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <comment>mCouper</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copie</source>
        <comment>mCopier</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <comment>mColler</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>mEffacer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculation</source>
        <comment>mCalcul</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bank balance</source>
        <comment>mSoldeBanque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progressive balance</source>
        <comment>mSoldeProgressif</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <comment>mStatistiques</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <comment>mOptions</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly Auto Operations</source>
        <comment>mOperationsAutoMensuelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annual Auto Operations</source>
        <comment>mOperationsAutoAnnuelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences...</source>
        <comment>mPreferences</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <comment>mNouveau</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the selection...</source>
        <comment>mImprimerSelect</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <comment>mFermer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print setup...</source>
        <comment>mFormatImpression</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <comment>mModifier</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the selection...</source>
        <comment>mExporterSelect</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget</source>
        <comment>mBudget</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mSaisie</name>
    <message>
        <source>Day</source>
        <comment>efJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <comment>efMois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <comment>efAnnee</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bank Check</source>
        <comment>efNcheque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debit</source>
        <comment>efDebit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credit</source>
        <comment>efCredit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing monthly auto operations</source>
        <comment>bEcritureOpeAuto</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on the arrows or scroll up / down to increase or decrease.</source>
        <comment>HelpAnnee</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the item that you want. If You want to add,  del or modify some items, choose &quot;Preferences&quot; in menu application.</source>
        <comment>HelpMenuType</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the item that you want or enter directly in top field. If You want to add, del or modify some items, choose &quot;Preferences&quot; in menu application.</source>
        <comment>helpMenuLibelle</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of next bank check</source>
        <comment>helpFieldCheque</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your comment or select the item that you want in menu below.</source>
        <comment>HelpFieldLibelle</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the item that you want. If You want to add,  del or modify some items, choose &quot;Preferences&quot; in menu application.</source>
        <comment>helpMenuCategorie</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter here the debit value.</source>
        <comment>helpFieldDebit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter here the credit value.</source>
        <comment>helpFieldCredit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The monthly and annual automatic operations will add. Only operation correspondent with select month will write. <byte value="xd"/>To edit automatic operations, see the item &quot;Auto. Monthly/Annual Operations&quot; in menu &quot;Options&quot;. It is possible to activate the button by maintaining the key &quot;Option&quot; or &quot;Alt&quot; inserted.</source>
        <comment>HelpOpMens</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Montly automatic operations</source>
        <comment>TitreWAutoMois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yearly automatic operations</source>
        <comment>TitreWAutoAnnee</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seizure / Modif montly automatic operations</source>
        <comment>TitreSaisieOpMensuelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seizure / modif. Yearly automatic operation</source>
        <comment>TitreSaisieOpAnnuelles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play a beep when is writing.</source>
        <comment>emettreson</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You will warn by a beep when this operation will write.</source>
        <comment>HelpcbBeep</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pointing</source>
        <comment>efPointage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>J</source>
        <comment>efM1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seizure / Modification</source>
        <comment>TitreSaisieOp</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <comment>Aujourdhui</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on the arrows or scroll up / down to increase or decrease.</source>
        <comment>HelpJour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on the arrows or scroll up / down to increase or decrease.</source>
        <comment>HelpMois</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mTransfer</name>
    <message>
        <source>This file is not a text file of operations: nothing was imported.</source>
        <comment>efPasTexte</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be written. Nothing was changed on the disk.</source>
        <comment>efEcritureImpossible</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <comment>efLectureImpossible</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printout could not be started.</source>
        <comment>efImpressionImpossible</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>routines</name>
    <message>
        <source>Page </source>
        <comment>PageN</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordinary spent</source>
        <comment>Categorie00</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash</source>
        <comment>Categorie01</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Car</source>
        <comment>Categorie02</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microcomputing</source>
        <comment>Categorie03</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>House</source>
        <comment>Categorie04</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bank transfer</source>
        <comment>Categorie05</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra Spent</source>
        <comment>Categorie06</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refund operation</source>
        <comment>Categorie07</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profes. operation</source>
        <comment>Categorie08</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holidays</source>
        <comment>Categorie09</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxes</source>
        <comment>Categorie10</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supermarket	Ordinary spent	Card	 	 </source>
        <comment>Libelle00</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Personnel cash	Cash	Card	60	 </source>
        <comment>Libelle01</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restaurant	Extra spent	Card	 	 </source>
        <comment>Libelle02</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telephone	Ordinary spent	Transfert	 	 </source>
        <comment>Libelle03</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gasoline	CAR	Card	 	 </source>
        <comment>Libelle04</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Health Insurance	Refund operation	Transfert	 	 </source>
        <comment>Libelle05</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complementary	Refund operation	Transfert	 	 </source>
        <comment>Libelle06</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Count	Bank transfer	Transfer	 	 </source>
        <comment>Libelle07</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depot count	Bank transfer	Transfer	 	 </source>
        <comment>Libelle08</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cheque</source>
        <comment>nature00</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depot Count</source>
        <comment>nature01</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer</source>
        <comment>nature02</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card</source>
        <comment>nature03</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Transf.</source>
        <comment>nature04</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <comment>SansTitre</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JFMAMJJASOND</source>
        <comment>kLettresMois</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <comment>bOK</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>$</source>
        <comment>SYMBOLEMONAIE</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
