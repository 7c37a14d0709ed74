#include "foundations/errorwindow.h"
#include "foundations/textsize.h"

#include "foundations/erreurs.h"
#include "foundations/routines.h"
#include "foundations/sheets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <new>

namespace {
QPointer<ErreurWindow> g_sheet;
}

ErreurWindow *ErreurWindow::instance()
{
    if (!g_sheet)
        g_sheet = new ErreurWindow();
    return g_sheet;
}

ErreurWindow *ErreurWindow::existing()
{
    return g_sheet;
}

ErreurWindow::ErreurWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ErreurWindow"));
    setWindowTitle(QString());
    setFixedSize(502, 163);
    setSizeGripEnabled(false);

    const QFont font12 = textsize::layoutFont(QApplication::font(), 12);

    // The icon area; the caution icon of the confirmation sheets goes there too.
    m_canvas = new CautionCanvas(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(7, 12, 55, 53);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("STerreur"));
    m_label->setGeometry(74, 34, 354, 68);
    m_label->setFont(font12);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    m_label->setAutoFillBackground(false);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    m_label->setPalette(pal);

    m_button = new QPushButton(routines::bOK(), this);
    m_button->setObjectName(QStringLiteral("PushButton1"));
    m_button->setGeometry(413, 109, 69, 34);
    m_button->setFont(font12);
    m_button->setAutoDefault(false);
    m_button->setDefault(true);
    connect(m_button, &QPushButton::clicked, this, &ErreurWindow::PushButton1_Pressed);
}

void ErreurWindow::Initialisation(const QString &s)
{
    m_label->setText(s);
    // The sheet has no title: screen readers name it by its message.
    setAccessibleName(s);
}

QString ErreurWindow::message() const
{
    return m_label->text();
}

void ErreurWindow::showOn(QWidget *parent)
{
    QWidget *top = parent ? parent->window() : nullptr;
    if (top == this)
        top = nullptr;
    const bool wasUp = isVisible();
    if (parentWidget() != top) {
        // Moving the sheet to another window hides it; it is shown again below.
        const Qt::WindowFlags flags = windowFlags();
        setParent(top, flags);
    }
    setWindowModality(top ? Qt::WindowModal : Qt::ApplicationModal);
    if (top) {
        // Centred horizontally on its window, near the top, as a sheet hangs.
        const QRect frame = top->frameGeometry();
        move(frame.left() + (frame.width() - width()) / 2, top->geometry().top());
    }
    show();
    if (wasUp && isVisible())
        raise();   // already up: bring it back to the front
    activateWindow();
    m_button->setFocus(Qt::OtherFocusReason);
}

void ErreurWindow::PushButton1_Pressed()
{
    hide();
}

void ErreurWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        m_button->click();
        return;
    case Qt::Key_Escape:
        // Not a cancel button: Escape leaves the message up.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void ErreurWindow::reject()
{
    // Only OK dismisses the error sheet.
}

void ErreurWindow::closeEvent(QCloseEvent *event)
{
    // The window system asked to close it (there is no close button): take it
    // as OK, so the parent window is never left blocked.
    event->accept();
    PushButton1_Pressed();
}

void Erreurs::ErreurStr(const QString &message, QWidget *parent)
{
    JoueSon(routines::gSonorisation.value(5));
    ErreurWindow *sheet = ErreurWindow::instance();
    sheet->Initialisation(message);
    sheet->showOn(parent);
}

bool Erreurs::commandDone(QWidget *parent, const std::function<bool()> &command)
{
    bool done = false;
    try {
        done = command();
    } catch (const std::bad_alloc &) {
        refusedForMemory(parent);
        return false;
    }
    if (!done)
        ErreurStr(erreur10(), parent);
    return done;
}

void Erreurs::refusedForMemory(QWidget *parent)
{
    // The message itself may find no memory: then nothing is said.
    try {
        ErreurStr(notEnoughMemory(), parent);
    } catch (const std::bad_alloc &) {
    }
}
