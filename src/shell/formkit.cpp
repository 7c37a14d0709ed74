#include "shell/formkit.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace formkit {

int findInList(const QStringList &list, qint64 count, const QString &text)
{
    const qint64 n = std::min<qint64>(count, list.size());
    for (qint64 i = 0; i < n; ++i) {
        if (list.at(int(i)).compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void selectRow(QComboBox *popup, int index)
{
    popup->setCurrentIndex(index >= 0 && index < popup->count() ? index : -1);
}

void selectFromList(QComboBox *popup, const QStringList &list, qint64 count, const QString &text)
{
    const int i = findInList(list, count, text);
    if (i >= 0 && i < popup->count() && popup->itemText(i).compare(list.at(i), Qt::CaseInsensitive) == 0) {
        popup->setCurrentIndex(i);
        return;
    }
    popup->setCurrentIndex(i >= 0 ? popup->findText(list.at(i), Qt::MatchFixedString) : -1);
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
    if (m_writing)
        return;
    if (m_changed)
        m_changed();
    recomputeDays();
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
    field->setCursorPosition(std::min<int>(cursor, int(field->text().size())));
    field->update();
}

void DateFields::dayUp()
{
    const qint64 d = operationform::fieldValue(m_day->text());
    qint64 next;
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

} // namespace formkit
