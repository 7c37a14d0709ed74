#pragma once
// Export of operations as tab-separated (.txt) and comma-separated (.csv)
// text, and import of both forms, over an Account and bytes.
//
// A line is one operation, ten fields in this order: mark, day, month, year,
// type, description, category, debit, credit, balance. In the .txt form each
// field is followed by a TAB; in the .csv form each field is put between
// double quotes and followed by a comma. Amounts are written with no grouping,
// the locale's decimal separator and two decimals ("-1234.50", "0.00"). A
// double quote inside a .csv field is doubled; a TAB, CR or LF inside any field
// is written as a blank, so no field can break a line. Lines end with LF. The
// file is Mac Roman, or UTF-8 as a whole when a character has no Mac Roman
// form.
//
// The import reads UTF-8 (with or without a byte order mark) when the bytes
// are valid UTF-8, Mac Roman otherwise; lines end at CR, LF or CRLF and empty
// lines are skipped. Each line is checked whole before it is taken; the first
// refused amount stops the import, keeping the lines before it (the balance
// column, a sum, is checked as a number of any length). No control
// character stays in a field, and a day beyond its month's length is lowered
// to it, as the document reader does (transfer/fieldcheck.h). The rows go
// into date order through the account's insertion; both balances are
// computed once at the end.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include "document/documentfwd.h"

namespace transfer {

enum class TextForm { Tab, Csv };

// The form a file name asks for, by its last four characters compared without
// regard to case: ".txt" or ".csv"; nothing for any other name.
std::optional<TextForm> textFormOfName(const QString &fileName);

// The 0-based rows an export or a printout takes. `first` is 1-based; a
// positive `last` is the 1-based last row (every row in between, selected or
// not); a negative `last` asks for -last rows of `selectedRows` (0-based),
// found in list order from row `first` on.
QList<int> chosenRows(int rowCount, qint64 first, qint64 last, const QList<int> &selectedRows);

// ---- export -----------------------------------------------------------------

// The amount of a display-form cell as exported: "-####0.00" with the
// locale's decimal separator (an empty cell gives "0.00").
QString exportAmount(const QString &cell);

// The text of the chosen rows in that form, one line per row, each ended by
// LF. A mark "x" of a written row becomes "X" in the account itself.
QString exportText(Account &account, TextForm form, qint64 first, qint64 last,
                   const QList<int> &selectedRows = {});

// The bytes of an export text: Mac Roman, or UTF-8 for the whole text when
// one of its characters has no Mac Roman form.
QByteArray exportBytes(const QString &text);

// exportBytes(exportText(...)) built chunk by chunk, without the whole text.
QByteArray exportFileBytes(Account &account, TextForm form, qint64 first, qint64 last,
                           const QList<int> &selectedRows = {});

// Writes the chosen rows to `path` through the safe writer: the old file
// stays whole when the write fails. False, with `error` set, on failure.
bool exportToFile(Account &account, const QString &path, TextForm form, qint64 first, qint64 last,
                  const QList<int> &selectedRows = {}, QString *error = nullptr);

// ---- import -----------------------------------------------------------------

// False for bytes that are no text: a NUL byte or another control character
// that text files do not hold (TAB, LF, VT, FF, CR and ESC are allowed).
bool looksLikeText(const QByteArray &bytes);

// The text of imported bytes: UTF-8 (a leading byte order mark dropped) when
// they are valid UTF-8, Mac Roman otherwise.
QString decodeText(const QByteArray &bytes);

// The .csv field that starts at the 1-based `position` of `line`; the position
// moves to the start of the next field, or past the end of the line. A quoted
// field runs to its closing quote ("" inside it stands for one quote), and the
// one character after that quote, the separator, is skipped; an unquoted field
// runs to the next comma.
QString ExtraireChamp(QStringView line, qsizetype &position);

// The first ten fields of a line of that form (missing ones empty), each
// control character in them made a blank (transfer::cleanField).
QStringList lineFields(QStringView line, TextForm form);

struct ImportResult {
    int added = 0;        // operations inserted
    bool refused = false; // stopped early, or nothing read (`message` says why)
    QString message;      // a catalogue text to show, empty when all went well
};

// The largest file File > Import reads (SafeFile::ReadRegular): far beyond
// any export, so that only a pipe, a device or a runaway file is refused.
inline constexpr qint64 kMaxImportSize = 256LL * 1024 * 1024;

// Reads the bytes of a file of that form into the account. Operations that
// would take a balance of the account out of the range are refused all
// together (Erreurs::erreur10), the account left as it was.
ImportResult importBytes(Account &account, const QByteArray &bytes, TextForm form);

} // namespace transfer
