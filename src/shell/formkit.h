#pragma once
// What the operation forms share (the entry window, and the forms of the
// monthly and annual automatic-operation windows): finding and selecting an
// entry of a preference list in a popup, the up/down arrows of the date
// fields, the labels, fields and popups of the two forms of automatic
// operations, and (from document/operationform.h) reading the fields, the
// seven-digit cheque form and the checks of OK.

#include <QComboBox>
#include <QStringList>
#include <QValidator>

#include <functional>
#include <initializer_list>

#include "document/operationform.h"
#include "shell/updownarrows.h"

class QLabel;
class QLineEdit;

namespace formkit {

// The controls of the forms of automatic operations: a black label on one
// line, not selectable, its text also its spoken name, aligned `horizontal`
// and centred vertically, at the layout size `pixels` (0: the system's); a
// field in black on white at size 12 with its tooltip (none when empty); a
// popup at size 12 whose tooltip is also its spoken name.
QLabel *makeLabel(QWidget *parent, const QString &text, Qt::Alignment horizontal, int pixels);
QLineEdit *makeField(QWidget *parent, const QString &text, const QString &tip);
QComboBox *makePopup(QWidget *parent, const QString &tip);

// What screen readers say for the controls every operation form has: the
// type, category and template popups (no label stands beside them), and the
// day arrows (named as buttons, pressed by Up and Down in the day field).
void nameOperationPopups(QComboBox *types, QComboBox *categories, QComboBox *templates);
void nameDayArrows(UpDownArrows *arrows, QLineEdit *day);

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
// The row that selectFromList selects; -1 for none.
int rowInPopup(const QComboBox *popup, const QStringList &list, qint64 count, const QString &text);

// Fills the category, template and type popups from the preference lists
// (a template's row shows its description), quietly: no signal runs and each
// ends with no selected row.
void fillPreferencePopups(QComboBox *categories, QComboBox *templates, QComboBox *types);
// The template that row `row` of the template popup stands for: the template
// of the same index while it still has the description the row shows, else
// the first template with that description (the preferences may have changed
// the templates since the popup was filled); -1 when none.
int templateOfRow(const QComboBox *templates, int row);
// A template's amount (file form) as a field shows it; empty for zero.
QString templateAmount(const QString &fileForm);
// The fields of template `index` (a valid index of the list of templates):
// its description, category, type, and its amounts as a field shows them.
struct TemplateFields {
    QString description, category, type, debit, credit;
};
TemplateFields templateFields(int index);

// Limits what the user types to `length` characters. Unlike a maximum
// length, it leaves the program free to write a longer text (a year stepped
// past 9999 stays whole).
class TypedLength : public QValidator {
public:
    TypedLength(int length, QObject *parent) : QValidator(parent), m_length(length) {}
    State validate(QString &input, int &) const override
    {
        return input.size() > m_length ? Invalid : Acceptable;
    }

private:
    int m_length;
};

// A TAB, CR or LF would break the lines and fields an operation is stored and
// copied in: each becomes a space.
QString singleLine(QString text);

// The amount checks of OK in the forms of automatic operations: an error
// message when both amounts are empty or one is not a number (each read as
// one line); else the two amounts in their display form.
struct AmountCheck {
    QString error;   // empty when accepted
    QString debit, credit;
};
AmountCheck checkAmounts(const QString &debit, const QString &credit);

// Connects a form's arrow pair to its handlers: the up and down presses, and
// a wheel turn over the arrows (pointer position and deltas).
template <class Form>
void connectArrows(UpDownArrows *arrows, Form *form, void (Form::*up)(), void (Form::*down)(),
                   bool (Form::*wheel)(int, int, int, int))
{
    QObject::connect(arrows, &UpDownArrows::upPressed, form, [form, up] { (form->*up)(); });
    QObject::connect(arrows, &UpDownArrows::downPressed, form, [form, down] { (form->*down)(); });
    QObject::connect(arrows, &UpDownArrows::wheelTurned, form,
                     [form, wheel](int x, int y, int dx, int dy) { (form->*wheel)(x, y, dx, dy); });
}

// Connects the template popup to the handler that applies the chosen
// template: a change of row applies it, and choosing the row already
// shown applies it again.
template <class Form>
void connectTemplatePopup(QComboBox *templates, Form *form, void (Form::*apply)())
{
    QObject::connect(templates, &QComboBox::currentIndexChanged, form, [form, apply](int) { (form->*apply)(); });
    QObject::connect(templates, &QComboBox::activated, form, [templates, form, apply](int index) {
        if (index == templates->currentIndex())
            (form->*apply)();
    });
}

// A day field that stands alone (no month beside it), stepped by `direction`
// (+1 or -1) within 1..31: the integer part of the number the text begins
// with (0 for none), plus one below 31 else 1, minus one above 1 else 31.
qint64 steppedDay(const QString &dayText, int direction);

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

// Whether a window answers an event asked for by name, among its `handlers`
// ("ButtonSup_Pressed"): the handler's name itself, the bare window event
// ("Opening" for "Event_Opening") or the control's event written
// "ButtonSup.Pressed"; case ignored.
bool answersEvent(const QString &eventName, std::initializer_list<const char *> handlers);

} // namespace formkit
