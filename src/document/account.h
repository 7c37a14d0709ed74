#pragma once
// The account of one open document, as data: the operation rows (a table
// model the ledger list shows directly), the hidden lists of monthly and
// annual automatic operations, the two balance texts and every property the
// document saves. The ledger window Fenetre1 holds one Account and forwards
// its methods of the same names here. No widget lives in this file.

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/documentfwd.h"

class QIODevice;
struct oLigne;
namespace SafeFile {
struct Written;
}

namespace document {

// One operation row: 8 visible cells and the hidden rank (cell 8).
struct OperationRow {
    static constexpr int kCells = 9;
    std::array<QString, kCells> cells;
    quint64 id = 0;   // stable identity, never reused within an Account
    // Whole cents of the debit and credit cells (valid while amountsKnown).
    qint64 debitCents = 0, creditCents = 0;
    // The running balance as computed, in cents (valid while soldeKnown);
    // while soldeLazy is set the text of cell 7 is made from it when first
    // read.
    qint64 soldeCents = 0;
    bool amountsKnown = false;
    bool soldeKnown = false;
    bool soldeLazy = false;
    // The debit or credit cell's text is made from its cents when first read
    // (the reader leaves it so: most cells are never shown).
    bool debitLazy = false;
    bool creditLazy = false;
    // Counted in the account's running bank sum: its debit and credit when
    // its mark is pointed, nothing otherwise. A row leaves the sum before its
    // mark or amounts change, so what it added is read from them again.
    bool inBank = false;
};

// The order of two rows in a list sorted by date, oldest first: by date, then
// by rank within the day, at any rank (<0, 0 or >0).
int compareDateAndRank(const OperationRow &a, const OperationRow &b);

class AmountCodec;
enum class FrameWindow;
struct FrameRecord;

// The account's "modified since last saved" flag under its old name: reads
// as a bool, and assigning to it goes through Account::setModified(), so the
// change is announced. New code calls isModified()/setModified().
class ModifiedFlag {
public:
    explicit ModifiedFlag(Account *account) : m_account(account) {}
    ModifiedFlag(const ModifiedFlag &) = delete;
    ModifiedFlag &operator=(const ModifiedFlag &other) { return *this = bool(other); }
    operator bool() const;
    ModifiedFlag &operator=(bool on);
private:
    Account *m_account;
};

// What the reader found. `accepted` false means the document was refused:
// nothing must be attached to the file; show `message` (already a catalogue
// text) through Erreurs::ErreurStr and title the window "Untitled".
struct LectureResult {
    bool accepted = false;
    QString message;
    // Accepted, but the lines do not fit the layout the document announces:
    // what could be read is in the account, which must not be attached to
    // the file it came from.
    bool damaged = false;

    // Ledger window frame read from the document, already kept on the main
    // display (apply it to the window).
    QRect windowFrame;
    bool hasWindowFrame = false;

    // Column widths of the ledger list to apply (width-list text).
    QString columnWidths;

    // Closing steps. listPosition: 1-based row to bring near the middle of
    // the list, 0 for the top; only meaningful when rowCount() >= 2.
    qint64 listPosition = 0;
    // Number of months of automatic operations that are due (0 when the
    // account has no automatic operation). 1 has already been posted when a
    // posting hook was given to Lecture; 2 or more: ask through
    // EcritOpAutosDial (askForDueMonths is then true).
    int dueMonths = 0;
    bool askForDueMonths = false;
    qint64 version = 0;
};

// The refusal of a document file that could not be read at all (a lack of
// memory, a loop of links, no permission): the system's reason, and no
// word of damage, since the document itself may be sound.
QString unreadableFileMessage(const QString &reason);

// Options of one read. postOneDueMonth is called at the closing step that
// posts exactly one due month (the ledger's AjouteOpAuto followed by
// CalcSolde); when unset, the reader only reports dueMonths.
struct LectureOptions {
    std::function<void(int dueMonths)> postOneDueMonth;
};

class Account : public QAbstractTableModel {
    Q_OBJECT
public:
    // What the ledger list paints, besides the cell's text (DisplayRole):
    // Qt::BackgroundRole the cell's colour, Qt::ForegroundRole the text
    // colour when the row asks for one (else none), and:
    enum Roles {
        IdRole = Qt::UserRole + 1,  // the row's stable identity
        PointedRole,                // bool: the mark is "x" or "X"
        DebitCentsRole,             // qint64 whole cents of the row's amounts
        CreditCentsRole,
        BalanceCentsRole,
        TodayMarkRole,              // bool: this cell carries the today mark
    };
    static constexpr int kColumns = OperationRow::kCells;   // 9, column 8 hidden

    explicit Account(QObject *parent = nullptr);
    ~Account() override;

    // ---- model ----------------------------------------------------------
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // ---- the rules of a row ---------------------------------------------
    // A pointed mark: "x" or "X" (whatever the case), as the bank balance,
    // the background and pointing read it.
    static bool isPointedMark(const QString &mark);
    // A mark pointed while the document is open: exactly "x" (the reader and
    // the export write "X"); such a row's text is drawn in the pointing colour.
    static bool isPointedThisSession(const QString &mark);
    // The colour of a cell's background: white darkened by the debit, credit,
    // even-row and pointed colours that apply; the balance column takes the
    // negative or positive balance colour instead. Invalid out of range.
    QColor cellBackground(int row, int column) const;
    // White darkened: every component of `c` lowered by the distance of `p`
    // from white, never below 0.
    static QColor darken(const QColor &c, const QColor &p);

    // The order of the description index: letter case aside, so that two
    // forms of one description meet and collapse; the exact text breaks ties.
    static bool descriptionBefore(const QString &x, const QString &y);
    // Adds a description the index does not hold (whatever its case) at its
    // place; false when it was there already.
    bool addToDescriptionIndex(const QString &description);
    // The same by bisection, saying where: the description's row in the
    // index, or -1 when it was there already.
    int insertIntoIndex(const QString &description);

    // ---- rows -----------------------------------------------------------
    int count() const { return int(m_rows.size()); }
    const QString &cell(int row, int column) const;            // empty text when out of range
    void setCell(int row, int column, const QString &text);    // emits dataChanged
    QStringList rowCells(int row) const;                       // 9 cells
    // Whole cents of an amount cell (5, 6 or 7) as routines::Util2Dble reads
    // its text, without making the text of a computed balance; 0 out of range.
    qint64 cellCents(int row, int column) const;
    quint64 idAt(int row) const;                               // 0 when out of range
    int rowOfId(quint64 id) const;                             // -1 when gone
    // Appends a row at the end (reader, imports): 9 cells, missing ones empty.
    int appendOperationRow(const QStringList &cells);
    // Inserts a row before `row` (0..count()); returns its row.
    int insertOperationRow(int row, const QStringList &cells);
    void removeOperationRow(int row);
    // Removes the given rows (any order, duplicates ignored). Everything it
    // asks of memory is taken before the rows change: a lack of it throws
    // std::bad_alloc with the account as it was.
    void removeOperationRows(const QList<int> &rows);

    void clearOperations();

    // ---- the range of balances (routines::kMaxCents) -----------------------
    // The balances the range bounds are the account's in date order: the
    // initial balance, the running balance after each row as the rows
    // follow one another by date and rank, and the bank balance; whatever
    // order the list shows. The initial balance is the committed one
    // (FieldSoldeInit), never what an open field holds.
    //
    // A change as the doors describe it: each member left empty is not part
    // of the change.
    struct RangeChange {
        // The initial balance after the change, display form.
        std::optional<QString> initial;
        // Records inserted where EcritOperation / insertOperations put them.
        const std::vector<oLigne> *added = nullptr;
        // List rows taken out (any order, duplicates ignored).
        QList<int> removed;
        // List rows whose mark becomes `mark` (pointing or unpointing).
        QList<int> marked;
        QString mark;
    };
    // Whether every amount and balance lies within the range now.
    bool balancesInRange() const;
    // Whether a door refuses the change: it would take a balance out of the
    // range while every balance lies within it now. An account already
    // beyond the range (a damaged document's, read for what it holds)
    // takes any change, so that it can be mended. Every door asks this
    // before it changes the account.
    bool changeLeavesRange(const RangeChange &change) const;
    // The same for the changes the doors make.
    bool changeLeavesRange(const std::vector<oLigne> &added, const QList<int> &removed = {}) const
    {
        RangeChange change;
        change.added = &added;
        change.removed = removed;
        return changeLeavesRange(change);
    }
    bool initialLeavesRange(const QString &initial) const
    {
        RangeChange change;
        change.initial = initial;
        return changeLeavesRange(change);
    }
    bool removalLeavesRange(const QList<int> &rows) const
    {
        RangeChange change;
        change.removed = rows;
        return changeLeavesRange(change);
    }
    bool markingLeavesRange(const QList<int> &rows, const QString &mark) const
    {
        RangeChange change;
        change.marked = rows;
        change.mark = mark;
        return changeLeavesRange(change);
    }
    // The time spent in changeLeavesRange since the program started, in
    // milliseconds (what the doors' checks cost).
    static double rangeCheckMilliseconds();

    // ---- frames of the windows (document/windowframes.h) ------------------
    // A window's frame as one record, read from and written to the
    // properties below through the one table the reader and writer use.
    document::FrameRecord frame(document::FrameWindow window) const;
    void setFrame(document::FrameWindow window, const document::FrameRecord &record);

    // ---- modified since last saved ---------------------------------------
    bool isModified() const { return m_modified; }
    // Emits modifiedChanged when the flag changes.
    void setModified(bool on = true);
    ModifiedFlag bmodif{this};

    // ---- saved and window state (names as the ledger uses them) ----------
    qint64 TriListOperation = 0;
    qint64 gDateAuto = 0;
    QString numerocheque;
    QString moissaisie;
    QString joursaisie;
    QString anneesaisie;
    qint64 NbBudget = 0;
    QStringList ListeBudget;          // six empty entries at creation
    QStringList LbIndex;              // description index, in descriptionBefore order
    qint64 SaisieLeft = 100, SaisieTop = 100;
    qint64 NumOpEdit = -1;
    qint64 SaisieAutoMensLeft = 50, SaisieAutoMensTop = 50;
    qint64 wStatistiquesLeft = 50, wStatistiquesTop = 50, wStatistiquesHeight = 505,
           wStatistiquesWidth = 660;
    qint64 SaisieAutoAnneeLeft = 50, SaisieAutoAnneeTop = 50;
    qint64 wAutoAnneeLeft = 50, wAutoAnneeTop = 50, wAutoAnneeHeight = 342, wAutoAnneeWidth = 745;
    qint64 wAutoMoisTop = 50, wAutoMoisLeft = 50, wAutoMoisHeight = 378, wAutoMoisWidth = 745;
    qint64 wBudgetTop = 50, wBudgetLeft = 50, wBudgetHeight = 606, wBudgetWidth = 650;
    qint64 wStatistiquesMiddle = 0, wBudgetMiddle = 0;
    qint64 wDetailStatLeft = 50, wDetailStatTop = 50, wDetailStatHeight = 297, wDetailStatWidth = 747;
    qint64 NumLigneAjourdhui = 0;

    // Hidden lists: FieldOpAutoMois rows have 8 cells, FieldOpAutoAnnee 9.
    QList<QStringList> FieldOpAutoMois;
    QList<QStringList> FieldOpAutoAnnee;

    // Balance texts: the initial balance (simple amount form) and the bank
    // balance (balance display form).
    QString FieldSoldeInit;
    QString FieldSoldeBanque;

    // The ledger window's frame and list column widths as last known; the
    // writer asks frameProvider / widthsProvider first when they are set.
    QRect windowFrame{10, 50, 750, 300};
    QString columnWidths = QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0");
    std::function<QRect()> frameProvider;
    std::function<QString()> widthsProvider;

    // A new account (File > New) seeded as the application does it.
    void seedNew();

    // ---- commands as a whole ----------------------------------------------
    // Runs `change` as one command: it is done whole, or, when it runs short
    // of memory (std::bad_alloc, passed on), the account is left exactly as
    // it was: the same rows with the same cells in the same order, the sort
    // state, the initial balance, both balances and the modified flag. What
    // the way back needs is taken before `change` runs, or before the change
    // it is for (a row changed in place is kept as it was first); `newRows`
    // is at most how many rows it makes. A command that does not count the
    // running balances again (`counts` false) spares what keeping them
    // takes. Within a command, another runs as part of it.
    void allOrNothing(size_t newRows, const std::function<void()> &change, bool counts = true);
    // The initial balance's commit as one command: `text` becomes the
    // initial balance (the account modified when it differs), and both
    // balances are counted again; with no operation the bank balance is the
    // initial balance itself. False, the account as it was, when a balance
    // would leave the range; std::bad_alloc, the account as it was, without
    // the memory.
    bool commitInitialBalance(const QString &text);
    // The deletion of `rows` (any order, duplicates ignored) as one command,
    // with both balances counted again and the account modified. False,
    // the account as it was, when a balance would leave the range;
    // std::bad_alloc, the account as it was, without the memory.
    bool deleteOperations(const QList<int> &rows);

    // ---- insertion (date order with ranks) ------------------------------
    // Normalises the record's date in place, inserts it at its date, sets
    // bmodif; returns the new row (0-based), or -1 when there is no memory
    // for it (the account is then as it was).
    int EcritOperation(oLigne &record);
    // Insertion position (1-based) of a date; re-sorts by date when needed.
    qint64 CalIndex(const QString &day, const QString &month, const QString &year);
    // Inserts the record at 1-based position p and gives it its rank. A lack
    // of memory throws std::bad_alloc before the account changes.
    void Classement(qint64 p, const oLigne &record);
    // Sorts the rows by date in the direction of the sort state when they
    // are sorted otherwise (the order insertion places a row by).
    void bringIntoDateOrder();
    // Inserts many records at once, each exactly where EcritOperation would
    // put it were they written one after the other in this order (dates
    // padded in place, ranks within the day, bmodif set), in one pass over
    // the rows: O(n + m log m). Returns each record's row, in input order.
    // All or nothing: without the memory, std::bad_alloc with the account
    // as it was.
    QList<int> insertOperations(std::vector<oLigne> &records);
    // Removes `row` (when it exists) and adds the record; returns the new
    // row, or -1 when there is no memory for it (the account as it was,
    // its list order and sort state too).
    int RemplaceOperation(int row, oLigne &record);
    qint64 CalIndexUp(const QString &day, const QString &month, const QString &year) const;
    qint64 CalindexDown(const QString &day, const QString &month, const QString &year) const;
    // Positions (1-based) of the first row on/after and last row on/before a
    // date, within 1..count() (CalIndex may re-sort first).
    qint64 CalIndexDebut(const QString &day, const QString &month, const QString &year);
    qint64 CalIndexFin(const QString &day, const QString &month, const QString &year);

    // ---- sorting --------------------------------------------------------
    void TriParDateUp();
    void TriParDateDown();
    // Plain sort of the rows by a visible column (0..7): stable, keys
    // computed once; emits layoutAboutToBeChanged/layoutChanged. Returns
    // false for a column that has no comparison (the rows stay as they are).
    bool sortByColumn(int column, bool ascending);
    // The header press on a column, data side: the sort state rule (doubling
    // that stops before it overflows; column 1 sets 1 or -1 by `ascending`),
    // the sort, the running balance after a date sort, bmodif. One command:
    // without the memory, std::bad_alloc with the account as it was.
    void headerPressed(int column, bool ascending);
    // The row comparison of the ledger: -1 / 1 as the list hook answers,
    // 0 when the column has no comparison.
    int compareRows(int row1, int row2, int column) const;

    // ---- balances and index ---------------------------------------------
    void CalcSolde();
    void CalcSoldeBanque();
    void InitlbIndex();
    void UtiliserLibelleCategories();

    // ---- writer ---------------------------------------------------------
    // Writes the document (rows first..last, 1-based; last <= 0: the
    // `selectedRows` (0-based), -last of them). Does not touch bmodif.
    QByteArray documentBytes(qint64 first, qint64 last, bool flag = false,
                             const QList<int> &selectedRows = {}) const;
    bool SaveOperations(QIODevice &device, qint64 first, qint64 last, bool flag = false,
                        const QList<int> &selectedRows = {}) const;
    // Writes the whole account to `path` atomically; clears bmodif only when
    // the file was committed. False: nothing changed on disk. `written`
    // receives the written file's stamp and content hash.
    bool saveToFile(const QString &path, bool flag = false, QString *error = nullptr,
                    SafeFile::Written *written = nullptr);
    // Export of a range or a selection to a document file (bmodif kept).
    bool exportToFile(const QString &path, qint64 first, qint64 last,
                      const QList<int> &selectedRows = {}) const;
    // Whether the part that documentBytes(first, last, ..., selectedRows)
    // writes keeps its own balances within the range as it reads back: a
    // selection leaves rows out, so that its running balances are other
    // sums than the account's. An export that would not is refused.
    bool partStaysInRange(qint64 first, qint64 last, const QList<int> &selectedRows = {}) const;

    // ---- reader ---------------------------------------------------------
    // Reads a document into this (new) account. On refusal the account is
    // left as it was created.
    LectureResult Lecture(QIODevice &device, const LectureOptions &options = {});
    LectureResult LectureBytes(const QByteArray &bytes, const LectureOptions &options = {});
    // The same, the reader taking the text over: it gives the memory of the
    // part it has read back as it goes.
    LectureResult LectureBytes(QByteArray &&bytes, const LectureOptions &options = {});

    // Months due between gDateAuto and `today`'s month (0 when none or in
    // the future).
    int dueMonthCount() const;

signals:
    // A sort by `column` in that direction was applied to the rows (the view
    // updates its sort indicator).
    void sortedByColumn(int column, bool ascending);

signals:
    // After CalcSolde or CalcSoldeBanque: the balance texts may have changed.
    void balancesChanged();
    // The modified flag changed (setModified).
    void modifiedChanged(bool modified);

private:
    bool m_modified = false;
    // The rows of the part documentBytes writes, in list order, and the part's
    // initial balance in file form.
    std::vector<int> partRows(qint64 first, qint64 last, const QList<int> &selectedRows) const;
    QString partInitial(const std::vector<int> &rows, qint64 first, qint64 last) const;
private:
    OperationRow &newRow();                 // appended, with a new identity
    OperationRow *allocRow();               // from the pool, with a new identity
    void releaseRow(OperationRow *row);     // back to the pool, cells cleared
    void releaseAllRows();
    void setCellNoSignal(int row, int column, const QString &text);
    // Cell text (cells 5 to 7 made from their cents when needed) and amount
    // cents.
    const QString &cellText(const OperationRow &row, int column) const;
    // Makes the row's debit and credit texts left to be made.
    void settleAmountTexts(const OperationRow &row) const;
    qint64 amountCents(const OperationRow &row, int column) const;
    // A cell change whose row is not known by number: every balance is
    // recomputed by the next CalcSolde.
    void setRowCell(OperationRow &row, int column, const QString &text);
    // The same for row `r` of the list: only the balances from it on go stale.
    void setRowCellAt(int r, int column, const QString &text);
    void writeRowCell(OperationRow &row, int column, const QString &text);

    // What changed since the last CalcSolde / CalcSoldeBanque, so that they
    // redo only that.
    void noteRowsInserted(int row, int n);
    void noteRowsRemoved(int row, int n);
    void noteRowChanged(int row);
    void noteAllBalancesStale();
    void noteRowIn(OperationRow *row);    // a row entering the list
    // A row leaving the list, or (stays) about to change its mark or amounts.
    void noteRowOut(OperationRow *row, bool stays);
    const document::AmountCodec &codec() const;

    mutable std::shared_ptr<document::AmountCodec> m_codec;
    // The forms of the last running-balance computation, for the texts it
    // leaves to be made.
    std::shared_ptr<document::AmountCodec> m_soldeCodec;
    // The forms the last read document's amounts were read in, for the
    // debit and credit texts it leaves to be made.
    std::shared_ptr<document::AmountCodec> m_amountTextCodec;

    // Running balances: valid except from the rows m_staleLo..m_staleHi
    // (list rows; the balances are stale from m_staleLo down the list when
    // they run ascending, from m_staleHi up when descending). A full pass is
    // due when m_soldeAllStale is set or the initial balance, the direction,
    // the amount forms or the number of rows differ from the last pass.
    bool m_soldeAllStale = true;
    int m_staleLo = -1, m_staleHi = -1;   // -1: nothing stale
    qint64 m_soldeInit = 0;
    bool m_soldeAscending = true;
    size_t m_soldeRows = 0;

    // Bank balance: the exact sum over the rows counted in (inBank) of
    // their pointed credit minus debit; rows that
    // entered or changed since wait in m_bankPending.
    // Kept up by the range checks as well (a cache: mutable).
    mutable bool m_bankValid = false;
    mutable __int128 m_bankSum = 0;
    mutable size_t m_bankRows = 0;
    mutable std::vector<OperationRow *> m_bankPending;
    // The sum over the pointed rows, brought up to date (a full pass when
    // it is not kept up); what the bank balance adds to the initial one.
    __int128 pointedSum() const;

    // The lowest and highest running balance and the largest amount of each
    // block of kRangeBlock rows in the order the balances run (block k:
    // the k-th block from where they start), kept by CalcSolde, so that a
    // range check finds the extremes of any stretch of rows without a pass
    // over them. Valid while m_blocksValid and the balances are current.
    std::vector<qint64> m_blockLow, m_blockHigh, m_blockAmount;
    bool m_blocksValid = false;
    // Whether every running balance was counted from `init` in date order
    // by the last CalcSolde and nothing changed since (the blocks with them).
    bool balancesCurrent(qint64 init) const;
    // The one evaluation behind balancesInRange and changeLeavesRange:
    // whether every balance lies within the range once `change` is made
    // (`change` null: as the account is). With `assumeNowInRange`, the
    // rows' own amounts and the present balances are known to be within.
    bool balancesWithin(const RangeChange *change, bool assumeNowInRange) const;
    mutable QLocale m_codecLocale;

    // Rows live in blocks of raw storage, each row constructed when it is
    // first handed out (a fresh block is not written whole before use); the
    // list holds pointers, so moving a row moves one pointer. Released rows
    // stay constructed and wait in m_free.
    std::vector<OperationRow *> m_rows;
    std::vector<OperationRow *> m_blocks;
    size_t m_lastBlockUsed = 0;   // rows constructed in the last block
    std::vector<OperationRow *> m_free;
    // Large blocks this account gave back (its rows read again), for its
    // next rows; freed with the account.
    std::vector<OperationRow *> m_spareBlocks;
    void addRowBlock();
    // EcritOperation's insertion: a lack of memory throws std::bad_alloc,
    // before the account changes as long as the list was in date order.
    int insertRecord(oLigne &record);
    // Takes row `row` out of the list without giving it back to the pool:
    // its cells stay for the way back.
    OperationRow *detachRow(int row);
    int m_commandDepth = 0;
    // Rows a command took out of the list, kept whole until the outermost
    // command is done (its way back puts them back), then given back.
    std::vector<OperationRow *> m_releaseAtEnd;
    // A row taken out of the list: given back to the pool, or within a
    // command kept for its way back. Asks for no memory after
    // roomToRetire(n) for the n rows to come.
    void retireRow(OperationRow *row);
    void roomToRetire(size_t n);
    // The first identity the outermost command under way may give: the
    // rows from it on are its own, given back by its way back.
    quint64 m_commandFirstId = 0;
    // A cell of a row of the list, as it was before the command under way
    // changed it in place, with what the row knew of its amounts.
    struct KeptCell {
        OperationRow *row;
        QString text;
        qint64 debitCents, creditCents, soldeCents;
        int column;
        bool amountsKnown, debitLazy, creditLazy, soldeKnown, soldeLazy;
    };
    std::vector<KeptCell> m_cellsAsTheyWere;
    // Before a cell of a row of the list changes in place within a command:
    // kept as it is. Throws std::bad_alloc before anything changed.
    void keepAsItWas(OperationRow &row, int column);
    void headerPressedNow(int column, bool ascending);
    // The list as the outermost command under way found it.
    std::vector<OperationRow *> m_commandRowsBefore;
    // The running balances as the rows showed them when the command
    // began, in that list's order, when its way back cannot count them
    // again: kept before the command first counts them.
    struct ShownBalance {
        qint64 cents;
        QString text;   // empty while the text is left to be made from the cents
        bool known, lazy;
    };
    std::vector<ShownBalance> m_shownBalances;
    bool m_keepShownBalances = false;
    void keepShownBalances();
    // What the outermost command kept for its way back, given back.
    void endCommand();
    // insertOperations within its command.
    QList<int> insertOperationsNow(std::vector<oLigne> &records);
    // Room for one row more in the list, the free list and the pool: the
    // insertion that follows asks for no memory. Throws std::bad_alloc with
    // the account unchanged.
    void reserveOneRow();
    void freeRowBlocks(bool keepLarge);
    // The bytes of this account's last large save, emptied, for its next one.
    mutable QByteArray m_keptBytes;
    // The reader; `owned`: the text is held by the reader alone, which may
    // give back the memory of what it has read.
    LectureResult readText(const QByteArray &bytes, const LectureOptions &options, bool owned);
    LectureResult refusedForMemory(const LectureOptions &options);
    quint64 m_nextId = 1;
};

inline ModifiedFlag::operator bool() const { return m_account->isModified(); }
inline ModifiedFlag &ModifiedFlag::operator=(bool on)
{
    m_account->setModified(on);
    return *this;
}

} // namespace document
