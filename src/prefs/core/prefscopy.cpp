/*
 * Widget-free rules behind the Preferences window, and PrefsCopy, which moves the edited values in
 * and out of the global settings in routines. fromSettings keeps only the entries each count marks
 * as in use and turns stored template records into list rows. commit does the reverse, writing
 * each list back with its count and one trailing empty entry. Template amounts pass between the
 * file form of the records and the display form of the list through the routines conversions, with
 * " " standing for a zero amount in both.
 */
#include "prefs/core/prefscopy.h"

#include "foundations/routines.h"
#include "foundations/soundnames.h"

namespace prefs {

QString oneLineText(const QString &text)
{
    QString out = text;
    // Each QChar is replaced in place in the copy, so a text without TAB, CR or LF comes back
    // equal.
    for (QChar &c : out) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return out;
}

namespace {

// A stored amount as the list shows it: " " when it reads as zero.
QString displayAmount(const QString &field)
{
    return routines::File2Dble(field) == 0 ? QStringLiteral(" ") : routines::File2Util(field);
}

QString storedAmount(const QString &cell)
{
    return cell == QLatin1String(" ") ? cell : routines::Util2File(cell);
}

} // namespace

TemplateRow templateRowFromRecord(const QString &record)
{
    // value() gives an empty string for each missing field, so a short record still fills all five
    // members.
    const QStringList f = record.split(QLatin1Char('\t'));
    TemplateRow row;
    row.description = f.value(0);
    row.category = f.value(1);
    row.type = f.value(2);
    row.debit = displayAmount(f.value(3));
    row.credit = displayAmount(f.value(4));
    return row;
}

QString templateRecordFromRow(const TemplateRow &row)
{
    const QChar tab(u'\t');
    // The fields are joined in the order templateRowFromRecord reads them, so a row read and
    // written back keeps each field in its place.
    return row.description + tab + row.category + tab + row.type + tab + storedAmount(row.debit) + tab
           + storedAmount(row.credit);
}

QString templateAmountCell(const QString &typed, bool throughDisplayForm, bool *beep)
{
    QString t = throughDisplayForm ? routines::Util2Util(typed) : typed;
    QString cleaned = t;
    // The check works on the copy `cleaned`, so a failed check leaves t exactly as typed, or as
    // the display form made it.
    if (routines::CheckFloat(cleaned))
        t = cleaned;
    else if (beep)
        *beep = true;
    // The zero test runs on the cleaned text or, after a failed check, on the text as typed.
    if (routines::Util2Dble(t) == 0)
        t = QStringLiteral(" ");
    // Applied last, so even a text kept as typed cannot carry a TAB into the stored record.
    return oneLineText(t);
}

bool isChequeType(const QString &name)
{
    return name.compare(routines::nature00(), Qt::CaseInsensitive) == 0;
}

bool isAutoTransferType(const QString &name)
{
    return name.compare(routines::nature04(), Qt::CaseInsensitive) == 0;
}

TypeDeletion deleteTypeRow(const QStringList &rows, int row)
{
    TypeDeletion out;
    out.remaining.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString &name = rows.at(i);
        // Every row but `row` is kept; at `row` the cheque type is dropped with chequeRemoved set,
        // the automatic transfer type is kept with refused set, and any other name is simply
        // dropped. A `row` outside the list keeps every row and sets no flag.
        if (i != row) {
            out.remaining << name;
        } else if (isChequeType(name)) {
            out.chequeRemoved = true;
        } else if (isAutoTransferType(name)) {
            out.refused = true;
            out.remaining << name;
        }
    }
    return out;
}

bool typeRowCanBeRenamed(const QString &currentName)
{
    return !isChequeType(currentName);
}

QStringList soundChoices()
{
    // Popup row i + 1 shows sound name i, behind the "---" of row 0.
    return QStringList{QStringLiteral("---")} + Sons::names();
}

int soundChoiceRow(const QString &slot)
{
    const QStringList rows = soundChoices();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).compare(slot, Qt::CaseInsensitive) == 0)
            return i;
    }
    // An unknown or empty slot selects the "---" row.
    return 0;
}

ListPosition positionForCode(qint64 code)
{
    // Zero and negative codes also count as below 10.
    if (code < 10)
        return ListPosition::Start;
    if (code == routines::kNonPointee)
        return ListPosition::FirstUnpointed;
    if (code == routines::kDateJour)
        return ListPosition::Today;
    return ListPosition::End;
}

qint64 codeForPosition(ListPosition position)
{
    switch (position) {
    case ListPosition::Start: return routines::kDebutListe;
    case ListPosition::FirstUnpointed: return routines::kNonPointee;
    case ListPosition::Today: return routines::kDateJour;
    // End leaves the switch and gets the end-of-list code below.
    case ListPosition::End: break;
    }
    return routines::kFinListe;
}

namespace {

QStringList entriesInUse(const QStringList &list, qint64 count)
{
    // Example: a count of 5 over a list of 3 entries gives all 3; a negative count gives none.
    const qint64 n = qBound<qint64>(0, count, list.size());
    return list.mid(0, n);
}

// Count, list of count + 1 entries, entries 0 .. count-1 (the settings' own rule).
void replaceList(QStringList &list, qint64 &count, const QStringList &rows)
{
    // Example: rows {A, B} leave count 2 and the list {A, B, ""}.
    count = rows.size();
    list = rows;
    list.append(QString());
}

} // namespace

PrefsCopy PrefsCopy::fromSettings()
{
    PrefsCopy c;
    c.categories = entriesInUse(routines::ListeCategories, routines::NbCategories);
    c.types = entriesInUse(routines::ListeNature, routines::nbNature);
    const QStringList records = entriesInUse(routines::ListeLibelles, routines::NbLibelles);
    c.templates.reserve(records.size());
    for (const QString &record : records)
        c.templates << templateRowFromRecord(record);
    c.position = positionForCode(routines::gDebutOrFin);
    c.saisieDateJour = routines::gSaisieDateJour;
    c.sauvegardeAuto = routines::gSauvegardeAuto;
    c.lignesHori = routines::gLignesHori;
    c.lignesVerti = routines::gLignesVerti;
    c.noPrintColor = routines::gNoPrintColor;
    c.repereDateJour = routines::gRepereDateJour;
    // value() yields an empty slot for any index past the stored vector.
    for (int j = 0; j < 7; ++j)
        c.sounds[j] = routines::gSonorisation.value(j);
    return c;
}

void PrefsCopy::commit() const
{
    replaceList(routines::ListeNature, routines::nbNature, types);
    replaceList(routines::ListeCategories, routines::NbCategories, categories);
    QStringList records;
    records.reserve(templates.size());
    for (const TemplateRow &row : templates)
        records << templateRecordFromRow(row);
    replaceList(routines::ListeLibelles, routines::NbLibelles, records);
    routines::gDebutOrFin = codeForPosition(position);
    routines::gSaisieDateJour = saisieDateJour;
    routines::gSauvegardeAuto = sauvegardeAuto;
    routines::gLignesHori = lignesHori;
    routines::gLignesVerti = lignesVerti;
    routines::gNoPrintColor = noPrintColor;
    routines::gRepereDateJour = repereDateJour;
    // Grown to seven slots before indexing; a longer vector keeps its extra slots untouched.
    if (routines::gSonorisation.size() < 7)
        routines::gSonorisation.resize(7);
    for (int j = 0; j < 7; ++j)
        routines::gSonorisation[j] = sounds[j];
}

QRect colourPickerFrame(const QRect &window, const QSize &picker, const QRect &screen)
{
    // Example: a window at (100, 50) and 690 wide puts the frame's left at 100 + 690 + 20 = 810
    // and its top at 50.
    QRect frame(QPoint(window.x() + window.width() + 20, window.y()), picker);
    // An empty screen area gives no bound, so the frame stays beside the window.
    if (screen.isEmpty())
        return frame;
    // Example: with a screen right of 1279, a 600-wide frame at 810 (right 1409) moves to left
    // 680. The left and top checks come after these, so they win when the picker is larger than
    // the screen.
    if (frame.right() > screen.right())
        frame.moveRight(screen.right());
    if (frame.bottom() > screen.bottom())
        frame.moveBottom(screen.bottom());
    if (frame.left() < screen.left())
        frame.moveLeft(screen.left());
    if (frame.top() < screen.top())
        frame.moveTop(screen.top());
    return frame;
}

} // namespace prefs
