#pragma once
// The Preferences window's working copy of the settings, and the rules its
// editors follow, without any widget.
//
// The window loads a PrefsCopy from the settings when it opens, keeps the
// user's edits in its controls, gathers them into a PrefsCopy again on OK and
// commits that copy to the settings of `routines`. Colours and the cheque flag
// are not part of the copy: the window writes them at once.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

namespace prefs {

// ---- text ------------------------------------------------------------------------
// A name or a cell as one line of one field: every TAB, CR and LF becomes a
// space (the preferences file is read line by line and templates field by
// field on TAB).
QString oneLineText(const QString &text);

// ---- description templates -----------------------------------------------------------
// One template as the window's list shows it.
struct TemplateRow {
    QString description;
    QString category;
    QString type;
    QString debit;    // " " for no amount, else an amount text
    QString credit;   // as debit
    bool operator==(const TemplateRow &) const = default;
};

// A stored record "description TAB category TAB type TAB debit TAB credit"
// (a missing field reads as empty; a TAB after the fifth field is ignored) as
// list cells: amounts in the display form, " " when they read as zero.
TemplateRow templateRowFromRecord(const QString &record);
// The record stored for a list row: five fields, amounts in the file form
// (" " stays " "), no TAB at the end.
QString templateRecordFromRow(const TemplateRow &row);

// The amount rule of the template editor: `typed` checked and cleaned by
// routines::CheckFloat (a failed check asks for the system beep through
// *beep and keeps the text as typed), " " when it reads as zero. Create's
// debit first goes through the display form (`throughDisplayForm`).
QString templateAmountCell(const QString &typed, bool throughDisplayForm, bool *beep);

// ---- type and category lists ------------------------------------------------------------
// The cheque type (routines::nature00) and the automatic transfer type
// (routines::nature04), compared without regard to case.
bool isChequeType(const QString &name);
bool isAutoTransferType(const QString &name);

// Delete in the type list: the row `row` goes, except the automatic transfer
// type, which stays (refused). Deleting the cheque type switches cheque
// numbering off (the caller sets routines::gPrefCheque).
struct TypeDeletion {
    QStringList remaining;
    bool refused = false;        // the row is the automatic transfer type
    bool chequeRemoved = false;  // the row was the cheque type
};
TypeDeletion deleteTypeRow(const QStringList &rows, int row);
// Modify in the type list: the cheque type's row cannot be renamed.
bool typeRowCanBeRenamed(const QString &currentName);

// ---- sounds ------------------------------------------------------------------------------
// The fifteen rows of a sound popup: "---" then the fourteen sound names.
QStringList soundChoices();
// The row of a sound popup that shows `slot` (first equal row ignoring case),
// 0 ("---") when none does.
int soundChoiceRow(const QString &slot);

// ---- list position ---------------------------------------------------------------------------
enum class ListPosition { Start, FirstUnpointed, Today, End };
// Below 10: start; exactly 100 and 1000: their choice; anything else: end.
ListPosition positionForCode(qint64 code);
qint64 codeForPosition(ListPosition position);

// ---- the copy ------------------------------------------------------------------------------------
struct PrefsCopy {
    QStringList types;
    QStringList categories;
    QList<TemplateRow> templates;
    ListPosition position = ListPosition::Start;
    bool saisieDateJour = false;
    bool sauvegardeAuto = false;
    bool lignesHori = false;
    bool lignesVerti = false;
    bool noPrintColor = false;
    bool repereDateJour = false;
    std::array<QString, 7> sounds;   // slots 0..5 sound names, 6 the music path

    // The settings as they stand.
    static PrefsCopy fromSettings();
    // Writes the copy into the settings: the three lists with their counts,
    // the list position, the six option flags and the seven sound slots.
    void commit() const;
};

// ---- colour picker -----------------------------------------------------------------------
// The frame of the colour picker of a window whose frame is `window`: 20
// pixels beyond its right edge, level with its top, whenever a picker of
// `picker` size fits there within `screen` (the available area of the
// window's screen); otherwise moved back just enough to lie within the
// screen, its top-left kept on the screen when the picker is larger than it.
QRect colourPickerFrame(const QRect &window, const QSize &picker, const QRect &screen);

} // namespace prefs
