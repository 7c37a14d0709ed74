#pragma once
// The working copy of one account's monthly automatic operations, as the
// monthly window shows it: a table model of eight text columns (mark, day,
// type, description, category, debit, credit, and an always-empty eighth
// column), kept in order of day by insertion, with the debit and credit
// totals summed in whole cents. No widget lives here.
//
// Every row carries a stable identity that survives insertions, deletions
// and moves, so that an entry dialog can find again the very operation it
// loaded, wherever it has gone since.

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

struct oLigne;

class MonthlyAutoList : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    enum Roles { IdRole = Qt::UserRole + 1 };

    explicit MonthlyAutoList(QObject *parent = nullptr);

    // ---- model ----------------------------------------------------------
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The headings: one TAB-separated line, a field per column.
    void setHeadingLine(const QString &line);

    // ---- rows -----------------------------------------------------------
    int count() const { return int(m_rows.size()); }
    QString cell(int row, int column) const;        // empty out of range
    QStringList rowCells(int row) const;            // 8 cells
    quint64 idAt(int row) const;                    // 0 out of range
    int rowOfId(quint64 id) const;                  // -1 when gone

    // Replaces every row by `rows` (8 cells each, missing cells empty,
    // column 7 left empty), in their order; every row gets a new identity.
    void load(const QList<QStringList> &rows);
    // Whether the rows hold exactly these cells (columns 0 to 6), in order.
    bool holds(const QList<QStringList> &rows) const;
    // The rows as the ledger keeps them: 8 cells, column 7 empty.
    QList<QStringList> ledgerRows() const;

    // ---- insertion in order of day ---------------------------------------
    // Position (from 1) of a day by bisection over column 1; a day that reads
    // as 0 on a non-empty list gives 0, a place that names no row.
    qint64 CalIndex(const QString &day) const;
    // Inserts the record at `position` (from 1; kept within 1..count()+1)
    // as mark, day, type, description, category, debit, credit. Returns
    // the new row.
    int Classement(qint64 position, const oLigne &record);
    // Writes the record's day in two digits (in the record itself) and
    // inserts it at the place of its day. Returns the new row.
    int EcritOperation(oLigne &record);
    // Replaces the cells of `row` (columns 0 to 6) by the record, its day in
    // two digits in the record itself, keeping the row's identity; a row
    // whose new day no longer fits between its neighbours moves to the
    // place of that day. Returns the row it ends at; -1 for no such row.
    int RemplaceOperation(int row, oLigne &record);
    bool removeAt(int row);
    // Stable sort by day (column 1); true when the order changed.
    bool sortByDay();

    // ---- totals ------------------------------------------------------------
    qint64 debitCents() const;
    qint64 creditCents() const;
    // The totals in amount display form, empty for exactly 0.
    QString debitTotal() const;
    QString creditTotal() const;

    // Whole cents of a display-form amount (non-numbers read as 0).
    static qint64 cents(const QString &amount);
    // The display form of whole cents, empty for 0.
    static QString centsText(qint64 cents);
    // The number that a day text reads as, fraction dropped.
    static qint64 dayValue(const QString &day);

private:
    struct Row {
        std::array<QString, kColumns> cells;
        quint64 id = 0;
    };
    static void fill(Row &row, const oLigne &record);
    // The place (0-based) where a row of `day` goes, leaving out `skip`.
    bool fitsAt(int row) const;
    int insertRow(qint64 position, std::unique_ptr<Row> row);

    // Rows are held by pointer, so that an insertion moves pointers only.
    std::vector<std::unique_ptr<Row>> m_rows;
    QStringList m_headings;
    quint64 m_nextId = 1;
};

// ---- clipboard lines --------------------------------------------------------

// One pasted line made into a monthly operation, or the reason it was not.
struct MonthlyPasteLine {
    enum Status { Accepted, BadDay, BadAmount };
    Status status = Accepted;
    // mark " ", day, type, description, category, debit and credit, the
    // amounts checked and cleaned as typed amounts are.
    QStringList cells;

    // The record the list writes for this line (no balance).
    oLigne record() const;
};

// The lines of a clipboard text that the monthly list takes in: each line
// read by its own tag ("general", "automois", "autoannee", case ignored).
// Reading stops at an empty line and at a line with no known tag; nothing is
// read when the first line has none. A line whose day does not read as 1 to
// 31 is BadDay, one whose debit or credit is refused as typed amounts are is
// BadAmount; both are left out of the list.
QList<MonthlyPasteLine> readMonthlyPaste(const QString &text);

// The clipboard text of monthly rows: per row its cells 0 to 6, a blank and
// the tag, TAB-separated, ended by a carriage return.
QString monthlyCopyText(const QList<QStringList> &rows, const QString &tag);
