/*
 * Builds the three confirmation sheets (save changes, delete operations, file changed on disk)
 * with fixed pixel layouts. Every request goes through runSheet, which shows a fresh sheet, waits
 * in a local event loop and then deletes it. Each sheet stores the text of the chosen button in
 * m_buttonPressed before ending through done(), accept() or reject(). runSheet reads only that
 * text, so the dialog's result code never reaches callers. Each Ask plays the alert first and only
 * then checks the scripted-answer queue, so a queued answer skips the sheet but not the sound.
 */
#include "foundations/sheets.h"
#include "foundations/textsize.h"

#include "foundations/erreurs.h"
#include "foundations/mdialogs.h"
#include "foundations/mfiles.h"
#include "foundations/mspoken.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {

// CustomizeWindowHint drops the default title-bar hints, and WindowTitleHint adds back only the
// title, which names the document.
constexpr Qt::WindowFlags kSheetFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// The system's font at a layout's text size (0: the system's size).
QFont systemFont(int size) { return textsize::layoutFont(QApplication::font(), size); }

QLabel *questionLabel(QWidget *parent, const QString &text, const QRect &geometry)
{
    // The object name matches the accessor name, so a dialog observer can find the label among the
    // sheet's children.
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("StaticText1"));
    label->setGeometry(geometry);
    label->setFont(systemFont(12));
    label->setWordWrap(true);
    // Plain text keeps a catalogue string that contains markup characters from being read as rich
    // text, and black text is forced whatever the palette says.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}

QPushButton *sheetButton(QWidget *parent, const char *name, const QString &caption,
                         const QRect &geometry, int pointSize)
{
    auto *button = new QPushButton(caption, parent);
    // The name passed in matches the accessor name, so an observer can locate the button with
    // findChild.
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setFont(systemFont(pointSize));
    // Return always answers the default button, whichever button has focus.
    button->setAutoDefault(false);
    return button;
}

// The title of a question about the document of `window`: its window's
// title, or the catalogue's name for an untitled document.
QString documentTitle(QWidget *window)
{
    // window->window() climbs to the top-level window, so a child widget passed as `window` still
    // yields the document's title.
    const QString document = window ? window->window()->windowTitle() : QString();
    return document.isEmpty() ? routines::SansTitre() : document;
}

// Shows a sheet modally on its window (application-modal without one) and
// waits for its answer. The sheet belongs to this one request and is deleted
// before returning, so no answer can reach another window's request.
template <typename Sheet>
QString runSheet(Sheet *created)
{
    // The QPointer becomes null if the observer or the closing parent window deletes the sheet,
    // and every later access checks it.
    QPointer<Sheet> sheet(created);
    sheet->setWindowModality(sheet->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    if (QWidget *top = sheet->parentWidget()) {
        const QRect frame = top->frameGeometry();
        // The sheet is centred horizontally on the parent's frame and placed at the top of its
        // client area. With a frame at x 100, 800 wide, and a 468-wide sheet, x = 100 + (800 -
        // 468) / 2 = 266.
        sheet->move(frame.left() + (frame.width() - sheet->width()) / 2, top->geometry().top());
    }
    sheet->show();
    sheet->activateWindow();
    // An observer may click a button here; the sheet is then hidden or gone, and the loop below is
    // skipped.
    seams::notifyDialogShown(sheet);

    if (sheet && sheet->isVisible()) {
        QEventLoop loop;
        QObject::connect(sheet, &QDialog::finished, &loop, &QEventLoop::quit);
        // Quitting on destroyed as well keeps the loop from running on after the sheet dies
        // without emitting finished.
        QObject::connect(sheet, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
    }

    // A sheet that vanished with its window (or ended without a button)
    // cancels: the caller then keeps everything as it was.
    QString answer = sheet ? sheet->ButtonPressed() : QString();
    if (answer.isEmpty())
        answer = QStringLiteral("Cancel");
    // Deleting a null QPointer's data is a no-op, so a sheet already destroyed is handled too.
    delete sheet.data();
    return answer;
}

} // namespace

// ---------------------------------------------------------------------------

CautionCanvas::CautionCanvas(QWidget *parent) : QWidget(parent)
{
    // The icon tells what kind of question or message it stands beside.
    setAccessibleName(Spoken::efCaution());
    // With no focus, tab navigation skips the icon. The translucent background lets the icon sit
    // over the sheet's own background.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void CautionCanvas::paintEvent(QPaintEvent *)
{
    // The icon is the smaller of the style's message-box size and the canvas's shorter side. If
    // the style reports 64, a 46 by 46 canvas draws the icon at 46.
    const int size = qMin(style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this),
                          qMin(width(), height()));
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this);
    QPainter p(this);
    p.drawPixmap(0, 0, icon.pixmap(size, size));
}

// ---------------------------------------------------------------------------

SaveChanges::SaveChanges(QWidget *window) : QDialog(window ? window->window() : nullptr, kSheetFlags)
{
    setObjectName(QStringLiteral("SaveChanges"));
    // Titled with the document it asks about, so that two questions (quitting
    // with two modified documents) tell which is which.
    setWindowTitle(documentTitle(window));
    // The parent is the top-level window, so window modality and the centring in runSheet apply to
    // the whole window.
    setFixedSize(468, 154);

    // Tab order: StaticText1, Save, Cancel, Canvas1, NoSave.
    m_text = questionLabel(this, mDialogs::efEnregistrerModif(), QRect(70, 20, 303, 35));
    m_save = sheetButton(this, "Save", mDialogs::bEnregistrer(), QRect(343, 80, 105, 35), 0);
    m_save->setDefault(true);
    m_cancel = sheetButton(this, "Cancel", mDialogs::bAnnuler(), QRect(185, 80, 121, 35), 0);
    m_canvas = new CautionCanvas(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(13, 13, 46, 46);
    m_noSave = sheetButton(this, "NoSave", mDialogs::bNePasEnregistrer(), QRect(13, 80, 135, 35), 0);
    // Save leads to Cancel, then NoSave; the canvas has NoFocus and so drops out of the chain.
    setTabOrder(m_save, m_cancel);
    setTabOrder(m_cancel, m_noSave);

    connect(m_save, &QPushButton::clicked, this, &SaveChanges::Save_Pressed);
    connect(m_cancel, &QPushButton::clicked, this, &SaveChanges::Cancel_Pressed);
    connect(m_noSave, &QPushButton::clicked, this, &SaveChanges::NoSave_Pressed);

    Event_Opening();
}

void SaveChanges::Event_Opening()
{
    // The alert sound of the sheet's first creation in the run, heard on top of
    // the requester's own (later sheets only have the requester's).
    static bool firstCreation = true;
    // The flag is shared by every SaveChanges ever built. Ask returns a queued answer before
    // building a sheet, so scripted answers leave the flag unused.
    if (!firstCreation)
        return;
    firstCreation = false;
    Erreurs::JoueSon(routines::gSonorisation.value(5));
}

QString SaveChanges::Ask(QWidget *window)
{
    // The alert plays even when a queued answer is taken, so a recording sink still sees it.
    Erreurs::JoueSon(routines::gSonorisation.value(5));
    if (const std::optional<QString> queued = seams::takeSheetAnswer())
        return *queued;
    return runSheet(new SaveChanges(window));
}

void SaveChanges::answer(const QString &text)
{
    m_buttonPressed = text;
    // Cancel rejects and every other answer accepts. Either way done() emits finished, which ends
    // runSheet's loop.
    done(text == QLatin1String("Cancel") ? QDialog::Rejected : QDialog::Accepted);
}

void SaveChanges::Save_Pressed() { answer(QStringLiteral("Save")); }
void SaveChanges::Cancel_Pressed() { answer(QStringLiteral("Cancel")); }
void SaveChanges::NoSave_Pressed() { answer(QStringLiteral("NoSave")); }
// Escape and window closing come through reject, so they also store "Cancel" rather than leaving
// the answer empty.
void SaveChanges::reject() { Cancel_Pressed(); }

// ---------------------------------------------------------------------------

Suppression::Suppression(QWidget *window) : QDialog(window ? window->window() : nullptr, kSheetFlags)
{
    setObjectName(QStringLiteral("Suppression"));
    setWindowTitle(mDialogs::TitreSuppressionOperation());
    setFixedSize(417, 121);

    m_canvas = new CautionCanvas(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(13, 13, 46, 46);
    m_text = questionLabel(this, mDialogs::efVoulezVousSupprimer(), QRect(70, 20, 329, 42));
    // Unlike SaveChanges, the buttons use an explicit point size of 12 rather than the system's
    // size.
    m_cancel = sheetButton(this, "Cancel", mDialogs::bAnnuler(), QRect(84, 71, 125, 34), 12);
    m_save = sheetButton(this, "Save", mDialogs::bSupprimerDg(), QRect(233, 71, 137, 34), 12);
    m_save->setDefault(true);
    // Cancel precedes Delete in tab order, while Delete stays the default that Return triggers.
    setTabOrder(m_cancel, m_save);

    connect(m_cancel, &QPushButton::clicked, this, &Suppression::Cancel_Pressed);
    connect(m_save, &QPushButton::clicked, this, &Suppression::Save_Pressed);
}

QString Suppression::Ask(QWidget *window)
{
    Erreurs::JoueSon(routines::gSonorisation.value(5));
    if (const std::optional<QString> queued = seams::takeSheetAnswer())
        return *queued;
    return runSheet(new Suppression(window));
}

void Suppression::answer(const QString &text)
{
    m_buttonPressed = text;
    done(text == QLatin1String("Cancel") ? QDialog::Rejected : QDialog::Accepted);
}

void Suppression::Cancel_Pressed() { answer(QStringLiteral("Cancel")); }
// The button named Save answers "Delete", so callers must compare against "Delete".
void Suppression::Save_Pressed() { answer(QStringLiteral("Delete")); }
void Suppression::reject() { Cancel_Pressed(); }

// ---------------------------------------------------------------------------

FileChanged::FileChanged(QWidget *window) : QDialog(window ? window->window() : nullptr, kSheetFlags)
{
    setObjectName(QStringLiteral("FileChanged"));
    setWindowTitle(documentTitle(window));
    setFixedSize(468, 174);

    m_text = questionLabel(this, Files::efFileChanged(), QRect(70, 13, 385, 85));
    auto *canvas = new CautionCanvas(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(13, 13, 46, 46);
    m_overwrite = sheetButton(this, "Overwrite", Files::bOverwrite(), QRect(13, 120, 135, 35), 0);
    m_cancel = sheetButton(this, "Cancel", mDialogs::bAnnuler(), QRect(185, 120, 121, 35), 0);
    m_saveAs = sheetButton(this, "SaveAs", Files::bKeepTheirsSaveAs(), QRect(323, 120, 132, 35), 0);
    m_saveAs->setDefault(true);
    // The captions become accessible names so that screen readers announce the button text.
    for (QPushButton *b : {m_overwrite, m_cancel, m_saveAs})
        b->setAccessibleName(b->text());
    setTabOrder(m_saveAs, m_cancel);
    setTabOrder(m_cancel, m_overwrite);

    connect(m_overwrite, &QPushButton::clicked, this, [this] { answer(QStringLiteral("Overwrite")); });
    connect(m_saveAs, &QPushButton::clicked, this, [this] { answer(QStringLiteral("SaveAs")); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer(QStringLiteral("Cancel")); });
}

QString FileChanged::Ask(QWidget *window)
{
    Erreurs::JoueSon(routines::gSonorisation.value(5));
    if (const std::optional<QString> queued = seams::takeSheetAnswer())
        return *queued;
    return runSheet(new FileChanged(window));
}

void FileChanged::answer(const QString &text)
{
    m_buttonPressed = text;
    // Every button, Cancel included, ends with accept(); runSheet reads only m_buttonPressed, so
    // the result code does not matter.
    accept();
}

void FileChanged::reject()
{
    // The answer is set before the base reject() emits finished, so runSheet already sees "Cancel"
    // when its loop ends.
    m_buttonPressed = QStringLiteral("Cancel");
    QDialog::reject();
}
