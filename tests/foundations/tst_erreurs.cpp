// The error path: the sixteen messages, and the one shared error sheet shown
// on a real window without waiting for the user.

#include "foundations/catalogue.h"
#include "foundations/erreurs.h"
#include "foundations/errorwindow.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "testsupport.h"

#include <optional>

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>
#include <memory>

using testsupport::makeWindow;

// Each test slot runs between init() and cleanup(), so it starts with a new fixture, a known sound
// table and an exposed main window, and it leaves no sheet visible behind it.
class TstErreurs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void messages_data();
    void messages();

    void reportShowsSheetOnWindowWithoutWaiting();
    void returnPressesOkEscapeDoesNot();
    void sheetIsReusedAndMessageReplaced();
    void silentSlotStillShowsSheet_data();
    void silentSlotStillShowsSheet();
    void longAndEmptyMessagesKeepTheLayout();
    void reportFromAnotherWindowMovesTheSheet();
    void noParentAndVanishedParentDoNotCrash();

private:
    // The fixture is held in an optional so that init() can build a fresh one and cleanup() can
    // destroy it. The tests read the sounds it recorded through m_fx->sounds.
    std::optional<testsupport::WindowFixture> m_fx;
    // The window that reports are normally attached to. It is destroyed in cleanup() only after
    // the shared sheet has been hidden.
    std::unique_ptr<QMainWindow> m_window;
};

void TstErreurs::init()
{
    m_fx.emplace();
    // Seven sound slots are all set to "---", and only slot 5 is then given a name. A report is
    // therefore expected to ask for exactly one sound, "Basso".
    routines::gSonorisation = QStringList(7, QStringLiteral("---"));
    routines::gSonorisation[5] = QStringLiteral("Basso");
    m_window.reset(makeWindow(QStringLiteral("Account.qxv")));
    // Waiting for exposure makes sure the window is really on screen before any report hangs a
    // window-modal sheet on it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TstErreurs::cleanup()
{
    // The sheet is shared across tests and is only hidden here, never deleted. The next test
    // therefore starts with the sheet existing but not visible.
    if (ErreurWindow *sheet = ErreurWindow::existing())
        sheet->hide();
    // The window is released before the fixture, which is the reverse of the order init() built
    // them in.
    m_window.reset();
    m_fx.reset();
}

void TstErreurs::messages_data()
{
    // Each row pairs a catalogue key, the text the accessor returns and the English text expected.
    // Keys follow the accessors' own capitalisation, so rows 15 to 18 use "Erreurs.Erreur".
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("01") << "Erreurs.erreur01" << Erreurs::erreur01() << "The start and end dates are illogical";
    QTest::newRow("02") << "Erreurs.erreur02" << Erreurs::erreur02() << "Incorrect day";
    QTest::newRow("03") << "Erreurs.erreur03" << Erreurs::erreur03() << "Incorrect month";
    QTest::newRow("04") << "Erreurs.erreur04" << Erreurs::erreur04() << "Incorrect year";
    QTest::newRow("05") << "Erreurs.erreur05" << Erreurs::erreur05() << "No selected nature";
    QTest::newRow("06") << "Erreurs.erreur06" << Erreurs::erreur06() << "The wording is empty";
    QTest::newRow("07") << "Erreurs.erreur07" << Erreurs::erreur07() << "Select one category";
    QTest::newRow("08") << "Erreurs.erreur08" << Erreurs::erreur08() << "Debit and credit are empty";
    QTest::newRow("10") << "Erreurs.erreur10" << Erreurs::erreur10() << "Incorrect numeric value.";
    QTest::newRow("11") << "Erreurs.erreur11" << Erreurs::erreur11() << "The file registration hasn't realized.";
    QTest::newRow("13") << "Erreurs.erreur13" << Erreurs::erreur13()
                        << "This line cannot be deleted, because it is imperative for a good functioning of Quillfen.";
    QTest::newRow("14") << "Erreurs.erreur14" << Erreurs::erreur14()
                        << "This line cannot be modified, because it is imperative for a good functioning of Quillfen.";
    QTest::newRow("15") << "Erreurs.Erreur15" << Erreurs::Erreur15() << "The details of this line is not available";
    QTest::newRow("16") << "Erreurs.Erreur16" << Erreurs::Erreur16() << "File already open";
    QTest::newRow("17") << "Erreurs.Erreur17" << Erreurs::Erreur17() << "Error not anticiped by the programer.";
    QTest::newRow("18") << "Erreurs.Erreur18" << Erreurs::Erreur18()
                        << "The version of Quillfen in your possession is too old to read this account file.";
}

void TstErreurs::messages()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The accessor's own text is compared first, so a wrong message fails before the catalogue
    // lookup runs.
    QCOMPARE(text, expected);
    // Each message is a catalogue entry under its exact key.
    const std::optional<CatalogueEntry> entry = catalogue::find(key);
    QVERIFY2(entry.has_value(), qPrintable(key));
    QCOMPARE(entry->key(), key);
    QCOMPARE(QString::fromUtf8(entry->englishDefault), expected);
    // text() with an empty language argument is expected to give the same English text as the
    // stored default.
    QCOMPARE(entry->text(QString()), expected);
}

void TstErreurs::reportShowsSheetOnWindowWithoutWaiting()
{
    // Reported from a control inside the window: the sheet goes on the window.
    QWidget *control = m_window->centralWidget();
    // The control passed in is the central widget, yet the test expects the sheet's parent to be
    // the top-level window itself.
    Erreurs::ErreurStr(Erreurs::erreur02(), control);

    ErreurWindow *sheet = ErreurWindow::existing();
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->parentWidget(), m_window.get());
    // Window modality blocks only this window. With no parent the sheet becomes application-modal
    // instead (see noParentAndVanishedParentDoNotCrash).
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);
    QCOMPARE(sheet->message(), QStringLiteral("Incorrect day"));
    QCOMPARE(sheet->STerreur()->text(), QStringLiteral("Incorrect day"));
    QCOMPARE(sheet->size(), QSize(502, 163));
    // Minimum equal to maximum means the sheet cannot be resized. The same 502 by 163 size is
    // checked again for long and empty messages.
    QCOMPARE(sheet->minimumSize(), sheet->maximumSize());
    QVERIFY(sheet->windowTitle().isEmpty());
    // There is no close button in the title bar, so OK is the only way to dismiss the sheet.
    QVERIFY(!(sheet->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(sheet->PushButton1()->text(), routines::bOK());
    QCOMPARE(sheet->PushButton1()->geometry(), QRect(413, 109, 69, 34));
    QCOMPARE(sheet->STerreur()->geometry(), QRect(74, 34, 354, 68));
    QCOMPARE(sheet->Canvas1()->geometry(), QRect(7, 12, 55, 53));
    // The error sound (slot 5) was asked for, once.
    QCOMPARE(m_fx->sounds.sounds, QStringList{QStringLiteral("Basso")});
}

void TstErreurs::returnPressesOkEscapeDoesNot()
{
    Erreurs::ErreurStr(Erreurs::erreur06(), m_window.get());
    ErreurWindow *sheet = ErreurWindow::existing();
    QVERIFY(sheet && sheet->isVisible());

    // Escape, sent to the button or to the sheet, leaves the message up.
    QTest::keyClick(sheet->PushButton1(), Qt::Key_Escape);
    QVERIFY(sheet->isVisible());
    QTest::keyClick(sheet, Qt::Key_Escape);
    QVERIFY(sheet->isVisible());
    sheet->reject();
    // Even a direct reject() call is expected to leave the sheet up, so only accepting it hides
    // it.
    QVERIFY(sheet->isVisible());

    // Return on the sheet acts as OK, because the button is the default one.
    QTest::keyClick(sheet, Qt::Key_Return);
    QVERIFY(!sheet->isVisible());

    // Enter (keypad) and a mouse click on OK do the same.
    Erreurs::ErreurStr(Erreurs::erreur06(), m_window.get());
    QVERIFY(sheet->isVisible());
    QTest::keyClick(sheet->PushButton1(), Qt::Key_Enter);
    QVERIFY(!sheet->isVisible());
    Erreurs::ErreurStr(Erreurs::erreur06(), m_window.get());
    QTest::mouseClick(sheet->PushButton1(), Qt::LeftButton);
    QVERIFY(!sheet->isVisible());
    // After three dismissals existing() still returns the same object. Dismissing hides the sheet,
    // and the following reports reuse that object.
    QCOMPARE(ErreurWindow::existing(), sheet);   // hidden, never closed
}

void TstErreurs::sheetIsReusedAndMessageReplaced()
{
    Erreurs::ErreurStr(Erreurs::erreur03(), m_window.get());
    ErreurWindow *first = ErreurWindow::existing();
    QVERIFY(first);

    // A second report while the sheet is up: one sheet, the second message.
    Erreurs::ErreurStr(Erreurs::erreur04(), m_window.get());
    QCOMPARE(ErreurWindow::existing(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->message(), Erreurs::erreur04());
    // Counting ErreurWindow children of the window proves that no second sheet was created under
    // it.
    QCOMPARE(m_window->findChildren<ErreurWindow *>().size(), 1);

    // After OK the same sheet comes back with the next message.
    QTest::mouseClick(first->PushButton1(), Qt::LeftButton);
    QVERIFY(!first->isVisible());
    QCOMPARE(first->message(), Erreurs::erreur04());   // kept until replaced
    Erreurs::ErreurStr(Erreurs::Erreur16(), m_window.get());
    // instance() is expected to hand back the object existing() gave, not a new one.
    QCOMPARE(ErreurWindow::instance(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->message(), QStringLiteral("File already open"));
    // Three sounds are heard, one for each report: erreur03, erreur04 (sent while the sheet was
    // already up) and Erreur16.
    QCOMPARE(m_fx->sounds.sounds.size(), 3);
}

void TstErreurs::silentSlotStillShowsSheet_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("heard");
    // "---", the empty string and an unknown name give no sound. A known name typed in lower case
    // is expected to be heard with its capital, "Glass".
    QTest::newRow("silence") << "---" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("unknown") << "Trumpet" << QStringList();
    QTest::newRow("lower case") << "glass" << QStringList{"Glass"};
}

void TstErreurs::silentSlotStillShowsSheet()
{
    QFETCH(QString, slot);
    QFETCH(QStringList, heard);
    // Only slot 5 is changed. The sheet must appear whatever that slot holds.
    routines::gSonorisation[5] = slot;
    Erreurs::ErreurStr(Erreurs::erreur07(), m_window.get());
    QVERIFY(ErreurWindow::existing()->isVisible());
    QCOMPARE(m_fx->sounds.sounds, heard);
}

void TstErreurs::longAndEmptyMessagesKeepTheLayout()
{
    // Joining the two longest messages gives a text far wider than the label. The label must wrap
    // it rather than grow.
    const QString longMessage = Erreurs::erreur13() + QLatin1Char(' ') + Erreurs::erreur14();
    Erreurs::ErreurStr(longMessage, m_window.get());
    ErreurWindow *sheet = ErreurWindow::existing();
    QCOMPARE(sheet->message(), longMessage);
    QVERIFY(sheet->STerreur()->wordWrap());
    QVERIFY(sheet->STerreur()->alignment() & Qt::AlignHCenter);
    QCOMPARE(sheet->size(), QSize(502, 163));
    // The label keeps the 354 by 68 size checked in reportShowsSheetOnWindowWithoutWaiting.
    QCOMPARE(sheet->STerreur()->size(), QSize(354, 68));

    // An empty message still shows the sheet, with its OK button, at its fixed size.
    Erreurs::ErreurStr(QString(), m_window.get());
    QVERIFY(sheet->isVisible());
    QVERIFY(sheet->message().isEmpty());
    QVERIFY(sheet->PushButton1()->isVisible());
    QCOMPARE(sheet->size(), QSize(502, 163));
}

void TstErreurs::reportFromAnotherWindowMovesTheSheet()
{
    std::unique_ptr<QMainWindow> other(makeWindow(QStringLiteral("Other.qxv")));
    Erreurs::ErreurStr(Erreurs::erreur01(), m_window.get());
    ErreurWindow *sheet = ErreurWindow::existing();
    Erreurs::ErreurStr(Erreurs::erreur10(), other.get());
    QCOMPARE(ErreurWindow::existing(), sheet);
    // A report made for a second window reparents the same sheet onto that window instead of
    // creating another.
    QCOMPARE(sheet->parentWidget(), other.get());
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->message(), Erreurs::erreur10());
    QTest::keyClick(sheet, Qt::Key_Return);
    QVERIFY(!sheet->isVisible());
    // Take it back before `other` goes, so it lives on for the next test.
    Erreurs::ErreurStr(Erreurs::erreur01(), m_window.get());
    QCOMPARE(sheet->parentWidget(), m_window.get());
}

void TstErreurs::noParentAndVanishedParentDoNotCrash()
{
    Erreurs::ErreurStr(Erreurs::Erreur17(), nullptr);
    ErreurWindow *sheet = ErreurWindow::existing();
    QVERIFY(sheet && sheet->isVisible());
    QVERIFY(!sheet->parentWidget());
    // A report with no parent window is expected to give an application-modal sheet.
    QCOMPARE(sheet->windowModality(), Qt::ApplicationModal);
    QTest::keyClick(sheet, Qt::Key_Return);
    QVERIFY(!sheet->isVisible());

    // The window the sheet hangs on is destroyed: the next report still works.
    {
        // The block destroys `doomed` at its closing brace while the sheet still hangs on it.
        std::unique_ptr<QMainWindow> doomed(makeWindow(QStringLiteral("Doomed.qxv")));
        Erreurs::ErreurStr(Erreurs::Erreur18(), doomed.get());
        QCOMPARE(ErreurWindow::existing()->parentWidget(), doomed.get());
    }
    Erreurs::ErreurStr(Erreurs::Erreur18(), m_window.get());
    // The test only asks that a sheet exists, is visible and shows the new message. It does not
    // require the sheet to be the same object as before.
    QVERIFY(ErreurWindow::existing());
    QVERIFY(ErreurWindow::existing()->isVisible());
    QCOMPARE(ErreurWindow::existing()->message(), Erreurs::Erreur18());
}

// QTEST_MAIN makes a full application object, which the real windows and the sheet need.
QTEST_MAIN(TstErreurs)
#include "tst_erreurs.moc"
