#pragma once
// Helpers shared by the tests that drive windows: typing as a user does,
// reading the error sheet, and a plain window for sheets to attach to.

#include <QLineEdit>
#include <QMainWindow>
#include <QString>
#include <QtTest>

#include "foundations/errorwindow.h"

namespace testsupport {

// Types a whole new text into a field, as a user who first selects it all.
inline void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
}

// The message of the error sheet while it is shown, else "".
inline QString errorShown()
{
    ErreurWindow *sheet = ErreurWindow::existing();
    return sheet && sheet->isVisible() ? sheet->message() : QString();
}

// A shown 750x300 window with that title, for sheets to attach to.
inline QMainWindow *makeWindow(const QString &title)
{
    auto *w = new QMainWindow;
    w->setWindowTitle(title);
    w->setCentralWidget(new QWidget);
    w->resize(750, 300);
    w->show();
    return w;
}

} // namespace testsupport
