#pragma once
// Operations on the clipboard as text: one codec for the ledger and both lists
// of automatic operations.
//
// A clipboard line is nine fields joined by TAB and ended by a carriage return
// (CR): mark, date, type, description, category, debit, credit, an extra field
// and the tag naming the list the line was copied from:
//   "general"   ledger row:    date dd/mm/yyyy, extra " "
//   "automois"  monthly row:   date = the two-digit day, extra " "
//   "autoannee" annual row:    date = day + month mask, extra = month codes
// Amounts travel in the display form of the lists.
//
// Writing:
//   clip::encodeLine(cells, extra, tag)  one line from cells 0..6 of a row
//   clip::LineWriter                     appends many lines to one text
// Reading:
//   clip::decode(text)                   the lines of a clipboard text, each
//                                        with its own tag (Tag::None for a
//                                        line whose ninth field is no tag);
//                                        reading ends at the first empty line
//   clip::ledgerRecord / monthlyRecord / annualRecord
//                                        one decoded line as the record each
//                                        list inserts (oLigne), completed by
//                                        `today` where the line lacks a date
//                                        part
//   clip::checkAmounts(record)           the amounts checked as typed amounts
//                                        are, and brought to the display form
//   clip::pasteIntoLedger(account, text, today)
//                                        the ledger's Paste, without the window
//
// No widget and no clipboard access here: the windows read and write the
// clipboard through shell::clipboardText / shell::setClipboardText.

#include "document/documentfwd.h"
#include "foundations/oligne.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace clip {

enum class Tag { None, General, AutoMois, AutoAnnee };

// "general", "automois", "autoannee"; "" for Tag::None.
QString tagText(Tag tag);
// The tag a text names, compared without regard to case; Tag::None otherwise.
Tag tagFromText(QStringView text);

// One line as read: the nine fields (missing ones empty) and its tag.
struct Line {
    std::array<QString, 9> fields;   // 0 mark, 1 date, 2 type, 3 description,
                                     // 4 category, 5 debit, 6 credit, 7 extra, 8 tag
    Tag tag = Tag::None;

    const QString &mark() const { return fields[0]; }
    const QString &date() const { return fields[1]; }
    const QString &extra() const { return fields[7]; }
};

// A field text as it goes into a line: a TAB, CR or LF inside it would break
// the line, so each becomes a blank. Other texts are returned unchanged.
QString lineSafe(const QString &text);

// The line for a row: `cells` are its cells 0 to 6 (mark, date, type,
// description, category, debit, credit; missing ones empty), then `extra`
// and the tag, ended by CR.
QString encodeLine(const QStringList &cells, const QString &extra, Tag tag);

// Builds a clipboard text line by line.
class LineWriter {
public:
    explicit LineWriter(Tag tag) : m_tag(tagText(tag)) {}
    void reserve(qsizetype lines) { m_text.reserve(lines * 80); }
    // Appends one line from the seven cells; `extra` is " " for the ledger and
    // the monthly list, the month codes for the annual list.
    void add(const std::array<QStringView, 7> &cells, QStringView extra = u" ");
    void add(const QStringList &cells, const QString &extra = QStringLiteral(" "));
    const QString &text() const { return m_text; }

private:
    QString m_tag;
    QString m_text;
};

// The lines of a clipboard text. Lines end at CR, LF or CRLF; the last one
// may end without one. Reading stops at the first empty line (so at the end
// of the text). Fields beyond the ninth are ignored. Every other control
// character inside a field becomes a blank (transfer::cleanField).
QList<Line> decode(QStringView text);

// Checks the debit and credit of a record as the entry window checks typed
// amounts (routines::CheckFloat) and brings them to the display form ("" for
// an amount that reads as zero, such as 0.001). False, and the record unchanged, when either is refused.
bool checkAmounts(oLigne &record);

// The day of a line: for "general" the day of its date (dd/mm/yyyy), for the
// automatic tags the first two characters of its date field. As decimal text
// without leading zeros when it is read from a date, else as it stands.
QString lineDay(const Line &line);

// The record the ledger inserts for a line (balance "0"): "general" keeps its
// mark and date; an automatic line gets an empty mark and `today`'s month and
// year, and its day, when larger than that month's length, becomes the last
// day of the month. Day and month are not padded (the ledger's insertion pads
// them).
oLigne ledgerRecord(const Line &line, const QDate &today);

// The record the monthly list inserts: mark " ", the day as lineDay gives it
// (the list pads it), no month or year, no balance.
oLigne monthlyRecord(const Line &line);

// The record the annual list inserts: mark " "; day as lineDay gives it; `mois` holds
// the month for "general" (its date's month) and "automois" (`today`'s month)
// as decimal text, and the month codes (field 8) for "autoannee"; no year.
oLigne annualRecord(const Line &line, const QDate &today);

// What a paste into the ledger did: the rows it inserted (where they stand
// after the last insertion) and the message to show, empty when every line
// went in.
struct LedgerPaste {
    QList<int> rows;
    QString message;
};

// The ledger's Paste. Nothing when the first line carries no tag. Otherwise
// each line is read by its own tag, a line without one (fewer fields than a
// row among them) by the first line's, with its missing fields empty. The
// first line whose debit or credit is refused stops the paste with
// Erreurs::erreur10, keeping the lines before it; lines that would take a
// balance of the account out of the range (Account::changeLeavesRange)
// are refused all together with the same message. Dates are kept as the
// document reads them back: a day beyond its month's length becomes the
// last day (31/02/2024 gives 29/02/2024). The rows go in by date
// (Account::insertOperations) and both balances are computed once.
LedgerPaste pasteIntoLedger(Account &account, QStringView text, const QDate &today);

} // namespace clip
