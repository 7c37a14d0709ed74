/*
 * Helpers shared by forms. They create styled labels, fields and popups, name the operation popups
 * and day arrows for screen readers, look up entries of the routines lists in popups
 * case-insensitively, split templates, check amounts and step dates. The routines counts
 * (NbCategories, NbLibelles, nbNature) are capped by the list sizes before any read. A template
 * row is tab-separated: description, category, type, debit, credit. DateFields keeps day, month
 * and year fields consistent: month and year steps and written dates end in correctDay, which runs
 * the changed callback and clamps the day to the month's length.
 */
#include "shell/formkit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

#include "foundations/erreurs.h"
#include "foundations/mdialogs.h"
#include "foundations/msaisie.h"
#include "foundations/mspoken.h"
#include "foundations/routines.h"
#include "shell/controlnames.h"
#include "shell/textlook.h"

namespace formkit {

QLabel *makeLabel(QWidget *parent, const QString &text, Qt::Alignment horizontal, int pixels)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(horizontal | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    shell::setLayoutFontSize(label, pixels);
    QPalette pal = label->palette();
    // Label text is forced to black, whatever the palette it inherits.
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    // The accessible name starts as the visible text; nameByLabel may replace it later.
    label->setAccessibleName(text);
    return label;
}

QLineEdit *makeField(QWidget *parent, const QString &text, const QString &tip)
{
    auto *field = new QLineEdit(text, parent);
    QPalette pal = field->palette();
    // Fields get a white base and black text, whatever the inherited palette.
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    field->setPalette(pal);
    if (!tip.isEmpty())
        field->setToolTip(tip);
    shell::setLayoutFontSize(field, 12);
    return field;
}

QComboBox *makePopup(QWidget *parent, const QString &tip)
{
    auto *popup = new QComboBox(parent);
    popup->setToolTip(tip);
    popup->setAccessibleName(tip);
    shell::setLayoutFontSize(popup, 12);
    return popup;
}

void nameOperationPopups(QComboBox *types, QComboBox *categories, QComboBox *templates)
{
    shell::nameWithoutLabel(types, mDialogs::efNatures());
    shell::nameWithoutLabel(categories, mDialogs::efCategories());
    shell::nameWithoutLabel(templates, Spoken::efTemplate());
}

void nameDayArrows(UpDownArrows *arrows, QLineEdit *day)
{
    arrows->setSpokenNames(mSaisie::efJour(), Spoken::bDayUp(), Spoken::bDayDown());
    arrows->stepWithKeys(day);
}

int findInList(const QStringList &list, qint64 count, const QString &text)
{
    // count is the settings' own tally; capping it by the list size keeps at() in range. The
    // result is the first case-insensitive match, or -1.
    const qint64 n = std::min<qint64>(count, list.size());
    for (qint64 i = 0; i < n; ++i) {
        if (list.at(int(i)).compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void selectRow(QComboBox *popup, int index)
{
    // Any index outside the popup, -1 included, clears the selection.
    popup->setCurrentIndex(index >= 0 && index < popup->count() ? index : -1);
}

int rowInPopup(const QComboBox *popup, const QStringList &list, qint64 count, const QString &text)
{
    const int i = findInList(list, count, text);
    if (i < 0)
        return -1;
    // The popup normally mirrors the list row for row, so the same index is tried first. If the
    // text there differs, findText with MatchFixedString searches the popup case-insensitively and
    // may still return -1.
    if (i < popup->count() && popup->itemText(i).compare(list.at(i), Qt::CaseInsensitive) == 0)
        return i;
    return popup->findText(list.at(i), Qt::MatchFixedString);
}

void selectFromList(QComboBox *popup, const QStringList &list, qint64 count, const QString &text)
{
    popup->setCurrentIndex(rowInPopup(popup, list, count, text));
}

void fillPreferencePopups(QComboBox *categories, QComboBox *templates, QComboBox *types)
{
    // The first row added to an empty popup would become its selection and,
    // for the templates, apply one.
    const QSignalBlocker b1(categories), b2(templates), b3(types);
    // Entries past the count are skipped: NbCategories 3 with 5 strings adds 3 items.
    const qint64 nbCat = std::min<qint64>(routines::NbCategories, routines::ListeCategories.size());
    for (qint64 i = 0; i < nbCat; ++i)
        categories->addItem(routines::ListeCategories.at(int(i)));
    const qint64 nbLib = std::min<qint64>(routines::NbLibelles, routines::ListeLibelles.size());
    for (qint64 i = 0; i < nbLib; ++i)
        templates->addItem(routines::ListeLibelles.at(int(i)).section(QLatin1Char('\t'), 0, 0));
    const qint64 nbNat = std::min<qint64>(routines::nbNature, routines::ListeNature.size());
    for (qint64 i = 0; i < nbNat; ++i)
        types->addItem(routines::ListeNature.at(int(i)));
    // Each popup ends with no selection.
    categories->setCurrentIndex(-1);
    templates->setCurrentIndex(-1);
    types->setCurrentIndex(-1);
}

// Maps a popup row back to a template index. It tries the same index first, then the first
// template whose description is exactly equal, so duplicate descriptions resolve to the earliest.
// A negative row or no match gives -1.
int templateOfRow(const QComboBox *templates, int row)
{
    if (row < 0)
        return -1;
    const qint64 n = std::min<qint64>(routines::NbLibelles, routines::ListeLibelles.size());
    const QString shown = templates->itemText(row);
    auto describes = [&shown](qint64 i) {
        return routines::ListeLibelles.at(int(i)).section(QLatin1Char('\t'), 0, 0) == shown;
    };
    if (row < n && describes(row))
        return row;
    for (qint64 i = 0; i < n; ++i)
        if (describes(i))
            return int(i);
    return -1;
}

QString templateAmount(const QString &fileForm)
{
    QString a = routines::File2Util(fileForm);
    // An amount worth zero becomes empty, so the template field shows nothing.
    if (routines::Util2Dble(a) == 0)
        a.clear();
    return a;
}

TemplateFields templateFields(int index)
{
    // index must be a valid row of ListeLibelles; missing trailing fields read as empty through
    // value().
    const QStringList fields = routines::ListeLibelles.at(index).split(QLatin1Char('\t'));
    TemplateFields t;
    t.description = fields.value(0);
    t.category = fields.value(1);
    t.type = fields.value(2);
    t.debit = templateAmount(fields.value(3));
    t.credit = templateAmount(fields.value(4));
    return t;
}

QString singleLine(QString text)
{
    // Each tab, CR or LF becomes one space, so the length never changes.
    for (QChar &c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

AmountCheck checkAmounts(const QString &debitText, const QString &creditText)
{
    AmountCheck result;
    // Only two empty amounts give erreur08. Otherwise debit is checked before credit, and the
    // first that fails gives erreur10, leaving the later amount unset.
    if (debitText.isEmpty() && creditText.isEmpty()) {
        result.error = Erreurs::erreur08();
        return result;
    }
    QString debit = singleLine(debitText);
    if (!routines::CheckFloat(debit)) {
        result.error = Erreurs::erreur10();
        return result;
    }
    result.debit = routines::Util2Util(debit);
    QString credit = singleLine(creditText);
    if (!routines::CheckFloat(credit)) {
        result.error = Erreurs::erreur10();
        return result;
    }
    result.credit = routines::Util2Util(credit);
    return result;
}

qint64 steppedDay(const QString &dayText, int direction)
{
    // The value is truncated and clamped before the cast, so huge or non-finite text cannot
    // overflow; NaN or infinity becomes 0. Days wrap within 1..31: 40 up gives 1, 0 down gives 31,
    // 5.7 up gives 6.
    const double v = std::trunc(routines::Util2Dble(dayText));
    const qint64 n = std::isfinite(v) ? qint64(std::clamp(v, -9.0e15, 9.0e15)) : 0;
    if (direction > 0)
        return n < 31 ? n + 1 : 1;
    return n > 1 ? n - 1 : 31;
}

DateFields::DateFields(QLineEdit *day, QLineEdit *month, QLineEdit *year, std::function<void()> changed)
    : m_day(day), m_month(month), m_year(year), m_changed(std::move(changed))
{
}

void DateFields::recomputeDays()
{
    m_days = operationform::daysInMonth(m_month->text(), m_year->text());
}

void DateFields::write(const QString &day, const QString &month, const QString &year)
{
    // The clamp must measure the day against the month and year written here,
    // never against what the fields showed before: hold it until all three are in.
    m_writing = true;
    m_day->setText(day);
    m_month->setText(month);
    m_year->setText(year);
    m_writing = false;
    correctDay();
}

void DateFields::correctDay()
{
    // write sets m_writing, so a call made while its three fields are half-set does nothing; write
    // calls correctDay once they are all in.
    if (m_writing)
        return;
    if (m_changed)
        m_changed();
    recomputeDays();
    // A day below 1 becomes 1 and a day past the month's length becomes that length; 31 in a
    // 30-day month becomes 30. A day in range is left as typed.
    const qint64 d = operationform::fieldValue(m_day->text());
    if (d < 1) {
        m_day->setText(QStringLiteral("1"));
        m_day->setCursorPosition(1);
    } else if (d > m_days) {
        m_day->setText(QString::number(m_days));
        m_day->setCursorPosition(2);
    }
}

void DateFields::step(QLineEdit *field, qint64 value, int cursor)
{
    field->setText(QString::number(value));
    // The cursor is capped by the text length, so a one-digit value puts it at 1.
    field->setCursorPosition(std::min<int>(cursor, int(field->text().size())));
    field->update();
}

void DateFields::dayUp()
{
    const qint64 d = operationform::fieldValue(m_day->text());
    qint64 next;
    // Past the month's last day, the step goes to day 1 of the next month; monthUp may also roll
    // the year.
    if (d < m_days) {
        next = d + 1;
    } else {
        monthUp();
        next = 1;
    }
    step(m_day, next, 2);
}

void DateFields::dayDown()
{
    const qint64 d = operationform::fieldValue(m_day->text());
    qint64 next;
    if (d > 1) {
        next = d - 1;
    } else {
        // monthDown refreshes m_days through correctDay, so next is the previous month's last day,
        // and stepping down from January rolls the year back as well.
        monthDown();
        next = m_days;
    }
    step(m_day, next, 2);
}

void DateFields::monthUp()
{
    const qint64 m = operationform::fieldValue(m_month->text());
    qint64 next;
    if (m < 12) {
        next = m + 1;
    } else {
        yearUp();
        next = 1;
    }
    step(m_month, next, 2);
    // changed runs before the day clamp, and correctDay runs it once more.
    if (m_changed)
        m_changed();
    correctDay();
}

void DateFields::monthDown()
{
    const qint64 m = operationform::fieldValue(m_month->text());
    qint64 next;
    if (m > 1) {
        next = m - 1;
    } else {
        yearDown();
        next = 12;
    }
    step(m_month, next, 2);
    if (m_changed)
        m_changed();
    correctDay();
}

void DateFields::yearUp()
{
    // The year has no bound; its cursor goes after up to four digits.
    step(m_year, operationform::fieldValue(m_year->text()) + 1, 4);
    if (m_changed)
        m_changed();
    correctDay();
}

void DateFields::yearDown()
{
    step(m_year, operationform::fieldValue(m_year->text()) - 1, 4);
    if (m_changed)
        m_changed();
    correctDay();
}

bool answersEvent(const QString &eventName, std::initializer_list<const char *> handlers)
{
    // The name is trimmed and each '.' becomes '_', so "ButtonOK.Pressed" matches
    // "ButtonOK_Pressed". The comparison ignores case, and a handler named Event_X also answers
    // plain "X", e.g. "Opening".
    QString asked = eventName.trimmed();
    asked.replace(QLatin1Char('.'), QLatin1Char('_'));
    for (const char *h : handlers) {
        const QString handler = QLatin1String(h);
        if (asked.compare(handler, Qt::CaseInsensitive) == 0)
            return true;
        if (handler.startsWith(QLatin1String("Event_")) && asked.compare(handler.mid(6), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace formkit
