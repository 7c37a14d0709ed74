// The confirmation sheets, driven as the user would: shown window-modally on a
// real window, answered with Return, Escape or a click, or by a queued answer.

#include "foundations/mdialogs.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "foundations/sheets.h"
#include "testsupport.h"

#include <optional>

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

class TstSheets : public QObject {
    Q_OBJECT

private slots:
    // Order matters: the fixture exists before the window is made. Every sound slot is reset to
    // "---", which is silence, so a test hears only the slots it sets itself. The wait for
    // exposure is needed because the sheets are shown window-modally on this real window.
    void init();
    // Undoes init in reverse order: the window is destroyed while the fixture is still in place,
    // and only then is the fixture reset.
    void cleanup();

    // Runs first: the opening sound of the first SaveChanges of the run.
    void alertSoundOnEveryRequest();

    void saveChangesLayout();
    void suppressionLayout();
    void saveChangesAnswers_data();
    void saveChangesAnswers();
    void suppressionAnswers_data();
    void suppressionAnswers();
    void queuedAnswerShowsNothing();
    void eachRequestHasItsOwnSheet();
    void twoWindowsDoNotShareAnswers();
    void windowClosedUnderTheSheetCancels();
    void fixtureCancelsAndCountsAnUnansweredSheet();
    void noWindowIsApplicationModal();

private:
    using Action = std::function<void(QDialog *)>;
    // Installs an observer that runs `action` on the shown sheet from the
    // event loop, i.e. while the requester is waiting for its answer.
    void answerWith(Action action);

    // Optional so that a test can reset it and emplace it again with its own options partway
    // through a run.
    std::optional<testsupport::WindowFixture> m_fx;
    std::unique_ptr<QMainWindow> m_window;
    // Every dialog the observer saw. Each QPointer goes null when its sheet is deleted, which is
    // how the tests prove a sheet is gone once answered.
    QList<QPointer<QDialog>> m_shown;
};

using testsupport::makeWindow;

void TstSheets::init()
{
    m_fx.emplace();
    m_shown.clear();
    routines::gSonorisation = QStringList(7, QStringLiteral("---"));
    m_window.reset(makeWindow(QStringLiteral("Account.qxv")));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TstSheets::cleanup()
{
    m_window.reset();
    m_fx.reset();
}

// Replaces whatever observer was installed before, so the latest call decides how the next sheets
// are answered.
void TstSheets::answerWith(Action action)
{
    seams::setDialogObserver([this, action](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        // A failed check here returns from the observer only; the failure is recorded and the
        // dialog is not added to m_shown.
        QVERIFY(dialog);
        m_shown << dialog;
        QPointer<QDialog> guard(dialog);
        // The zero-delay timer runs the action from the event loop the requester is waiting in.
        // Because the dialog is the timer's context, the timer is dropped if the dialog is deleted
        // first. The guard covers the same case once the timer has fired.
        QTimer::singleShot(0, dialog, [guard, action] {
            if (guard)
                action(guard);
        });
    });
}

// The button is found by its object name only when the action runs, on the sheet actually shown,
// and is then clicked with the left button.
static std::function<void(QDialog *)> press(const char *buttonName)
{
    return [name = QString::fromLatin1(buttonName)](QDialog *d) {
        auto *button = d->findChild<QPushButton *>(name);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

// With no focusButton the name is empty and the key goes to the dialog itself. Otherwise it goes
// to the named button, which shows that the answer does not depend on focus.
static std::function<void(QDialog *)> key(Qt::Key k, const char *focusButton = nullptr)
{
    return [k, focus = QString::fromLatin1(focusButton)](QDialog *d) {
        QWidget *target = d;
        if (!focus.isEmpty()) {
            target = d->findChild<QPushButton *>(focus);
            QVERIFY(target);
        }
        QTest::keyClick(target, k);
    };
}

void TstSheets::alertSoundOnEveryRequest()
{
    // Slot 5 is the slot these sheets play when asked. "Glass" makes each request show up in the
    // fixture's sound list.
    routines::gSonorisation[5] = QStringLiteral("Glass");
    answerWith(press("Cancel"));
    // The first SaveChanges of the run is heard twice (the request, then the
    // sheet's first opening); later ones, and Suppression, once.
    QCOMPARE(SaveChanges::Ask(m_window.get()), QStringLiteral("Cancel"));
    // Two entries: this is the first SaveChanges of the run. It depends on this slot being
    // declared first.
    QCOMPARE(m_fx->sounds.sounds, (QStringList{"Glass", "Glass"}));
    m_fx->sounds.clear();
    // This is the same request again. Now only one sound is heard, so the extra one belongs to the
    // first opening only.
    QCOMPARE(SaveChanges::Ask(m_window.get()), QStringLiteral("Cancel"));
    QCOMPARE(m_fx->sounds.sounds, QStringList{"Glass"});
    m_fx->sounds.clear();
    QCOMPARE(Suppression::Ask(m_window.get()), QStringLiteral("Cancel"));
    QCOMPARE(m_fx->sounds.sounds, QStringList{"Glass"});

    // Slot 5 silent: nothing heard at all.
    m_fx->sounds.clear();
    routines::gSonorisation[5] = QStringLiteral("---");
    // The Cancel observer from above is still installed, so both sheets are answered. Only the
    // silence is checked, not the answers.
    SaveChanges::Ask(m_window.get());
    Suppression::Ask(m_window.get());
    QVERIFY(m_fx->sounds.sounds.isEmpty());
}

void TstSheets::saveChangesLayout()
{
    QPointer<SaveChanges> seen;
    bool wasVisible = false;
    // Captures by reference. The observer records the sheet and whether it was already visible
    // when handed over, then queues an Escape to answer it.
    seams::setDialogObserver([&](QWidget *w) {
        seen = qobject_cast<SaveChanges *>(w);
        wasVisible = w->isVisible();
        QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_Escape); });
    });
    // Given a child widget of the window rather than the window itself.
    SaveChanges::Ask(m_window->centralWidget());
    QVERIFY(wasVisible);
    QVERIFY(!seen);   // the sheet is gone once answered

    // Look at a sheet built the same way.
    SaveChanges sheet(m_window.get());
    QCOMPARE(sheet.size(), QSize(468, 154));
    // Equal minimum and maximum sizes mean the sheet cannot be resized.
    QCOMPARE(sheet.minimumSize(), sheet.maximumSize());
    // Titled with the document it asks about (an untitled one: "Untitled",
    // in the user's language).
    QCOMPARE(sheet.windowTitle(), m_window->windowTitle());
    QCOMPARE(SaveChanges(nullptr).windowTitle(), routines::SansTitre());
    // No close button in the title bar, so the sheet's buttons or a key are the only ways to
    // answer it.
    QVERIFY(!(sheet.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(sheet.StaticText1()->text(), mDialogs::efEnregistrerModif());
    QCOMPARE(sheet.StaticText1()->geometry(), QRect(70, 20, 303, 35));
    QCOMPARE(sheet.Save()->text(), mDialogs::bEnregistrer());
    QCOMPARE(sheet.Save()->geometry(), QRect(343, 80, 105, 35));
    QVERIFY(sheet.Save()->isDefault());
    QCOMPARE(sheet.Cancel()->text(), mDialogs::bAnnuler());
    QCOMPARE(sheet.Cancel()->geometry(), QRect(185, 80, 121, 35));
    QCOMPARE(sheet.NoSave()->text(), mDialogs::bNePasEnregistrer());
    QCOMPARE(sheet.NoSave()->geometry(), QRect(13, 80, 135, 35));
    QCOMPARE(sheet.Canvas1()->geometry(), QRect(13, 13, 46, 46));
    QCOMPARE(sheet.Canvas1()->focusPolicy(), Qt::NoFocus);
    // Tab order Save, Cancel, NoSave.
    const auto nextTab = [](QWidget *w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    QCOMPARE(nextTab(sheet.Save()), static_cast<QWidget *>(sheet.Cancel()));
    QCOMPARE(nextTab(sheet.Cancel()), static_cast<QWidget *>(sheet.NoSave()));
    // Nothing has been pressed on a sheet that was never answered.
    QVERIFY(sheet.ButtonPressed().isEmpty());
}

void TstSheets::suppressionLayout()
{
    Suppression sheet(m_window.get());
    // Parented to the window it asks for, as a window-modal sheet needs.
    QCOMPARE(sheet.parentWidget(), m_window.get());
    QCOMPARE(sheet.size(), QSize(417, 121));
    QCOMPARE(sheet.windowTitle(), mDialogs::TitreSuppressionOperation());
    QCOMPARE(sheet.StaticText1()->text(), mDialogs::efVoulezVousSupprimer());
    QCOMPARE(sheet.StaticText1()->geometry(), QRect(70, 20, 329, 42));
    QCOMPARE(sheet.Cancel()->text(), mDialogs::bAnnuler());
    QCOMPARE(sheet.Cancel()->geometry(), QRect(84, 71, 125, 34));
    // The delete button keeps the object name "Save"; press("Save") in suppressionAnswers_data
    // relies on this.
    QCOMPARE(sheet.Save()->text(), mDialogs::bSupprimerDg());
    QCOMPARE(sheet.Save()->geometry(), QRect(233, 71, 137, 34));
    QVERIFY(sheet.Save()->isDefault());
    QVERIFY(!sheet.Cancel()->isDefault());
    QCOMPARE(sheet.Canvas1()->geometry(), QRect(13, 13, 46, 46));
}

void TstSheets::saveChangesAnswers_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("answer");
    QTest::newRow("Return") << Action(key(Qt::Key_Return)) << "Save";
    QTest::newRow("Enter") << Action(key(Qt::Key_Enter)) << "Save";
    // Return answers Save even with focus on another button: the default button wins over the
    // focused one.
    QTest::newRow("Return, focus on Cancel") << Action(key(Qt::Key_Return, "Cancel")) << "Save";
    QTest::newRow("Return, focus on NoSave") << Action(key(Qt::Key_Return, "NoSave")) << "Save";
    QTest::newRow("Escape") << Action(key(Qt::Key_Escape)) << "Cancel";
    QTest::newRow("Escape, focus on Save") << Action(key(Qt::Key_Escape, "Save")) << "Cancel";
    QTest::newRow("click Record") << Action(press("Save")) << "Save";
    QTest::newRow("click Cancel") << Action(press("Cancel")) << "Cancel";
    QTest::newRow("click Don't record") << Action(press("NoSave")) << "NoSave";
    // Closing without a button reads as Cancel.
    QTest::newRow("window closed by the system")
        << Action([](QDialog *d) { d->close(); }) << "Cancel";
}

void TstSheets::saveChangesAnswers()
{
    QFETCH(Action, action);
    QFETCH(QString, answer);
    answerWith(action);
    QCOMPARE(SaveChanges::Ask(m_window.get()), answer);
    // Exactly one sheet per request, and m_shown confirms it was deleted once answered.
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(!m_shown.first());   // deleted once answered
}

void TstSheets::suppressionAnswers_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("answer");
    // Suppression answers "Delete", not "Save", even though its default button has the object name
    // "Save".
    QTest::newRow("Return") << Action(key(Qt::Key_Return)) << "Delete";
    QTest::newRow("Return, focus on Cancel") << Action(key(Qt::Key_Return, "Cancel")) << "Delete";
    QTest::newRow("Escape") << Action(key(Qt::Key_Escape)) << "Cancel";
    QTest::newRow("Escape, focus on Delete") << Action(key(Qt::Key_Escape, "Save")) << "Cancel";
    QTest::newRow("click Delete") << Action(press("Save")) << "Delete";
    QTest::newRow("click Cancel") << Action(press("Cancel")) << "Cancel";
}

void TstSheets::suppressionAnswers()
{
    QFETCH(Action, action);
    QFETCH(QString, answer);
    // Proves the observer ran. If no sheet had appeared, the checks inside it would never fail.
    QDialog *seenOn = nullptr;
    answerWith([&, action](QDialog *d) {
        seenOn = d;
        QCOMPARE(d->parentWidget(), m_window.get());
        // Asked with a window, the sheet is modal to that window only.
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        QVERIFY(d->isVisible());
        action(d);
    });
    QCOMPARE(Suppression::Ask(m_window.get()), answer);
    QVERIFY(seenOn);
}

void TstSheets::queuedAnswerShowsNothing()
{
    routines::gSonorisation[5] = QStringLiteral("Pop");
    bool shown = false;
    seams::setDialogObserver([&](QWidget *) { shown = true; });
    // Queued answers are used in order: the first by SaveChanges, the second by Suppression.
    seams::queueSheetAnswer(QStringLiteral("NoSave"));
    seams::queueSheetAnswer(QStringLiteral("Delete"));
    QCOMPARE(SaveChanges::Ask(m_window.get()), QStringLiteral("NoSave"));
    QCOMPARE(Suppression::Ask(m_window.get()), QStringLiteral("Delete"));
    QVERIFY(!shown);
    // No dialog was built on the window, not even a hidden one.
    QVERIFY(m_window->findChildren<QDialog *>().isEmpty());
    // The requester's alert is still heard.
    QCOMPARE(m_fx->sounds.sounds, (QStringList{"Pop", "Pop"}));
}

void TstSheets::eachRequestHasItsOwnSheet()
{
    answerWith(key(Qt::Key_Return));
    QCOMPARE(SaveChanges::Ask(m_window.get()), QStringLiteral("Save"));
    // A new observer for the second request. Each request must build and show a sheet of its own.
    answerWith(key(Qt::Key_Escape));
    QCOMPARE(SaveChanges::Ask(m_window.get()), QStringLiteral("Cancel"));
    QCOMPARE(m_shown.size(), 2);
    // Both sheets were deleted, and the window is left with no dialog children.
    QVERIFY(!m_shown.at(0) && !m_shown.at(1));
    QVERIFY(m_window->findChildren<QDialog *>().isEmpty());
}

void TstSheets::twoWindowsDoNotShareAnswers()
{
    // Window A asks; while its sheet is up, window B asks too and is answered
    // first. Each request must get the answer given on its own sheet.
    std::unique_ptr<QMainWindow> other(makeWindow(QStringLiteral("Other.qxv")));
    QString answerB;
    QPointer<QDialog> sheetA, sheetB;
    seams::setDialogObserver([&](QWidget *w) {
        auto *d = qobject_cast<QDialog *>(w);
        // The first sheet shown is A's; any later one is B's.
        if (!sheetA) {
            sheetA = d;
            QTimer::singleShot(0, d, [&] {
                // A nested Ask from inside A's wait. It returns only once B's sheet has been
                // answered NoSave, so A must still be showing.
                answerB = SaveChanges::Ask(other.get());   // nested request on B
                QVERIFY(sheetA);
                QVERIFY(sheetA->isVisible());   // A still waits for its own answer
                QTest::keyClick(sheetA, Qt::Key_Escape);
            });
        } else {
            sheetB = d;
            QTimer::singleShot(0, d, [d] {
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("NoSave")), Qt::LeftButton);
            });
        }
    });
    // A is answered Escape only after B returns. If answers were shared, A would see NoSave.
    const QString answerA = SaveChanges::Ask(m_window.get());
    QCOMPARE(answerB, QStringLiteral("NoSave"));
    QCOMPARE(answerA, QStringLiteral("Cancel"));
}

void TstSheets::windowClosedUnderTheSheetCancels()
{
    // The asking window disappears while its sheet is up: the request ends,
    // answering Cancel, and nothing dangles.
    QMainWindow *doomed = makeWindow(QStringLiteral("Doomed.qxv"));
    // The window is deleted from the event loop while Ask waits on its sheet. Nothing deletes it
    // afterwards.
    seams::setDialogObserver([doomed](QWidget *w) {
        QTimer::singleShot(0, w, [doomed] { delete doomed; });
    });
    QCOMPARE(Suppression::Ask(doomed), QStringLiteral("Cancel"));
}

// A null window means a sheet with no parent, modal to the whole application.
void TstSheets::noWindowIsApplicationModal()
{
    answerWith([](QDialog *d) {
        QVERIFY(!d->parentWidget());
        QCOMPARE(d->windowModality(), Qt::ApplicationModal);
        QTest::keyClick(d, Qt::Key_Return);
    });
    QCOMPARE(SaveChanges::Ask(nullptr), QStringLiteral("Save"));
}

// A window test that forgets to answer a sheet is not blocked by it: the
// fixture cancels the sheet and counts it (and fails the test when told to).
void TstSheets::fixtureCancelsAndCountsAnUnansweredSheet()
{
    // Reset before emplace so that only one fixture exists at a time. The new options count
    // unanswered sheets without failing the test.
    m_fx.reset();
    testsupport::WindowFixture::Options options;
    options.unansweredSheetsFail = false;
    m_fx.emplace(options);
    // Nothing answers this sheet, so the fixture cancels it and counts it.
    QCOMPARE(SaveChanges::Ask(m_window.get()), QStringLiteral("Cancel"));
    QCOMPARE(Suppression::Ask(m_window.get()), QStringLiteral("Cancel"));
    QCOMPARE(m_fx->unansweredSheets, 2);
    // The names are listed in the order the sheets were asked.
    QCOMPARE(m_fx->unanswered, (QStringList{"SaveChanges", "Suppression"}));
    // A queued answer is an answer.
    seams::queueSheetAnswer(QStringLiteral("NoSave"));
    QCOMPARE(SaveChanges::Ask(m_window.get()), QStringLiteral("NoSave"));
    // The count is still 2: the queued answer was not counted as unanswered.
    QCOMPARE(m_fx->unansweredSheets, 2);
}

QTEST_MAIN(TstSheets)
#include "tst_sheets.moc"
