#pragma once
// The rows of the statistics detail: the operations of a period behind one
// statistics line (a category, a type or a description), then a separator row
// and a Total row, with a running accumulation in the last column.
//
// A small table model of its own over the operations it selected: it keeps
// their six shown cells (the texts are shared with the account's, not copied
// character by character) and their amounts in whole cents, so that the sums,
// the accumulation, the sorting and the colours never read a text twice and
// never drift. It holds no pointer into the account, so it stays valid when
// the ledger it was taken from closes. No widget lives in this file.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

#include "document/documentfwd.h"
#include "stats/core/statscompute.h"

namespace statdetail {

// The kind of statistics line a detail is asked for.
enum LineKind { KindCategory = 1, KindType = 2, KindDescription = 3 };

// The two summary rows' date cells: a summary row is a row whose date cell
// begins with the bullet.
inline const QString kSeparatorDate = QStringLiteral("\u2022");
inline const QString kTotalDate = QStringLiteral("\u2022 ");
inline const QString kSeparatorAmount = QStringLiteral("---------");

// What a detail lists.
struct DetailQuery {
    QString label;           // the statistics line's name
    int kind = KindCategory; // LineKind
    // The ledger rows scanned, 1-based and inclusive (first > last: none).
    qint64 first = 1;
    qint64 last = 0;
    // When set, the period's first and last day (year * 10000 + month * 100
    // + day): every operation of the ledger dated within them is a candidate,
    // whatever row it stands on now, and the rows above only say whether the
    // statistics found the period empty (first > last).
    std::optional<qint64> fromDate;
    std::optional<qint64> toDate;
};

// A period's six texts as two date numbers, when they form two real dates
// with the first not after the last; nothing otherwise.
std::optional<std::pair<qint64, qint64>> periodDates(const stats::PeriodTexts &period);
// The same for the saved statistics period (routines::StatJourDebut ...
// statAnneeFin).
std::optional<std::pair<qint64, qint64>> savedStatisticsPeriod();

// Whether a type text is a cheque number (digits, blanks around them
// allowed), which the statistics count on the cheque's type line only.
bool isChequeNumber(QStringView type);
// The name of the type line that receives the numbered cheques: the last
// type of the settings named as the cheque type, else the first type; empty
// when the settings have no type.
QString chequeLineName();

// A colour tinted by the even-row colour: each channel c becomes
// c + p - 255, kept within 0..255.
QColor tinted(const QColor &colour, const QColor &evenRows);
// The fill of a line from its amounts: the debit colour for a debit without
// credit, the credit colour for a credit without debit, else white; tinted
// by the even-row colour when `even`.
QColor lineFill(qint64 debitCents, qint64 creditCents, bool even);

class DetailRows : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;
    enum Column { ColMark = 0, ColDate, ColType, ColDescription, ColDebit, ColCredit, ColCumul };

    explicit DetailRows(QObject *parent = nullptr);
    ~DetailRows() override;

    // ---- model ------------------------------------------------------------
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Display text; the amount columns are right-aligned; the background is
    // the line colour of the window (first, third, ... rows tinted).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Headings: the TAB-separated fields of the detail heading text.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // ---- filling ----------------------------------------------------------
    // Empties the rows and lists the operations of `account` that `query`
    // asks for, in the account's order: those whose category (kind 1), type
    // (kind 2) or description (kind 3) equals the label without regard to
    // case (the cheque's type line also takes the numbered cheques), then the
    // separator row and the Total row, then the accumulation. Rows beyond the
    // account's end are never read.
    void fill(const Account &account, const DetailQuery &query);
    void clear();

    // ---- rows -------------------------------------------------------------
    int count() const { return int(m_rows.size()); }
    // Empty text when out of range.
    const QString &cell(int row, int column) const;
    bool isSummaryRow(int row) const;
    qint64 debitCents(int row) const;
    qint64 creditCents(int row) const;
    qint64 cumulCents(int row) const;
    qint64 totalDebitCents() const { return m_totalDebit; }
    qint64 totalCreditCents() const { return m_totalCredit; }
    // Identity of the ledger row an operation row came from (0 for a
    // summary row).
    quint64 sourceId(int row) const;

    // The running accumulation, credit minus debit from 0 at the top row,
    // in the rows' current order; summary rows are skipped and keep their
    // empty cell.
    void CalCumul();

    // ---- ordering ---------------------------------------------------------
    // The row comparison for ascending order: -1 or 1 for the date and
    // amount columns (equal keys give -1, as the list hook answers), 0 for
    // the text columns, which the list orders by their text.
    int compareRows(int row1, int row2, int column) const;
    // A stable sort of the rows by a column; rows with equal keys keep their
    // order. Dates: operations by date, then the separator, then the Total
    // row (ascending); amounts as numbers; text columns by their text without
    // regard to case. Persistent indexes (the selection) follow their rows.
    void sortByColumn(int column, bool ascending);

    // The line colour of a row as the window paints it (rows of even index,
    // counted from 0, tinted).
    QColor windowFill(int row) const;
    // The line colour of a row as it is printed (rows at even positions,
    // counted from 1, tinted); white when printing without colours.
    QColor printFill(int row) const;

private:
    struct Row {
        std::array<QString, kColumns> cells;
        qint64 debit = 0;
        qint64 credit = 0;
        qint64 cumul = 0;
        qint64 date = 0;        // date number of an operation row
        quint64 source = 0;
        bool summary = false;
    };
    // Three-way comparison for the strict ordering of a sort.
    int order(const Row &a, const Row &b, int column) const;

    std::vector<Row> m_rows;
    qint64 m_totalDebit = 0;
    qint64 m_totalCredit = 0;
};

} // namespace statdetail
