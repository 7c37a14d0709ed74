#pragma once
// What the operation forms share (the entry window, and the forms of the
// monthly and annual automatic-operation windows): finding and selecting an
// entry of a preference list in a popup, the up/down arrows of the date
// fields, and (from document/operationform.h) reading the fields, the
// seven-digit cheque form and the checks of OK.

#include <QStringList>

#include <functional>

#include "document/operationform.h"
#include "shell/updownarrows.h"

class QComboBox;
class QLineEdit;

namespace formkit {

// Index of the first entry of list[0..count-1] equal to `text`, case
// ignored; -1 when none. Never reaches past the list's real size.
int findInList(const QStringList &list, qint64 count, const QString &text);
// Selects row `index` of `popup`, or none when it has no such row.
void selectRow(QComboBox *popup, int index);
// Selects in `popup` the row of the entry of list[0..count-1] equal to
// `text` (case ignored). The popup's rows were taken from the list when the
// window opened; when the preferences have changed the list since, the row
// of that index may hold another entry: the popup's own row of that text is
// taken then, and none when it has no such row.
void selectFromList(QComboBox *popup, const QStringList &list, qint64 count, const QString &text);

// The day, month and year fields of a form, stepped as one date: a day
// stepped past the month's end goes to the next month, a month past
// December to the next year, and a month or year change brings the day back
// within its month. `changed` runs whenever the date may have changed (a
// form enables its buttons there).
class DateFields {
public:
    DateFields(QLineEdit *day, QLineEdit *month, QLineEdit *year, std::function<void()> changed = {});

    // The days of the month the fields hold, as last computed.
    qint64 daysInMonth() const { return m_days; }
    void recomputeDays();

    // Writes a whole date (day, month, year in this order) so that the
    // fields end holding exactly that date, clamped only to its own month.
    void write(const QString &day, const QString &month, const QString &year);
    // Brings the day back within 1 and the month's length.
    void correctDay();

    void dayUp();
    void dayDown();
    void monthUp();
    void monthDown();
    void yearUp();
    void yearDown();

private:
    // Writes a step's result and puts the insertion point at `cursor`.
    static void step(QLineEdit *field, qint64 value, int cursor);

    QLineEdit *m_day;
    QLineEdit *m_month;
    QLineEdit *m_year;
    std::function<void()> m_changed;
    qint64 m_days = 0;
    bool m_writing = false;
};

} // namespace formkit
