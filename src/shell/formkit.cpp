#include "shell/formkit.h"

#include <QComboBox>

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

} // namespace formkit
