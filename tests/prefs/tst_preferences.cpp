// The Preferences window built offscreen and driven through its controls:
// opening, OK and Cancel over every kind of setting, the type, category and
// template editors, colours with their picker, sounds and the start-up music,
// the layout of the five pages, and a new user's round trip to the
// preferences file.

#include "app/apptest.h"
#include "shell/menubar1.h"
#include "document/account.h"
#include "foundations/erreurs.h"
#include "foundations/errorwindow.h"
#include "foundations/mdialogs.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "prefs/core/prefscopy.h"
#include "prefs/preferences.h"
#include "testsupport.h"

#include <functional>
#include <optional>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using testsupport::errorShown;
using testsupport::typeInto;

// Clicks the first button of the error sheet when one is showing; when no sheet exists or it is
// hidden this does nothing, so cleanup can call it after every test whatever happened.
void dismissError()
{
    // existing() can return null, so the pointer is checked before its visibility is asked for.
    if (ErreurWindow *sheet = ErreurWindow::existing(); sheet && sheet->isVisible())
        QTest::mouseClick(sheet->PushButton1(), Qt::LeftButton);
}

// Collects the text of one column from each top-level item in list order; an empty tree gives an
// empty list, which compares equal to an inUse slice of count zero.
QStringList rowsOf(const QTreeWidget *list, int column = 0)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// Reads the five columns of one row in heading order (description, category, type, debit, credit);
// the row must exist.
QStringList templateRow(const QTreeWidget *list, int row)
{
    QStringList out;
    for (int c = 0; c < 5; ++c)
        out << list->topLevelItem(row)->text(c);
    return out;
}

// Includes every entry of the popup, the blank first one too, so the expected list must start with
// it.
QStringList popupRows(const QComboBox *popup)
{
    QStringList out;
    for (int i = 0; i < popup->count(); ++i)
        out << popup->itemText(i);
    return out;
}

// The routines lists keep spare entries past their count, so only the first count entries are
// compared; with {"Cheque", "Card", "Auto Transf.", "Transfer", ""} and a count of 4 the trailing
// empty entry is dropped, and a count larger than the list gives the whole list.
QStringList inUse(const QStringList &list, qint64 count) { return list.mid(0, count); }

// Clicks row `row`, with Ctrl to add it to the selection.
void clickRow(QTreeWidget *list, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    QVERIFY(item);
    // The row is scrolled into view first, since the click lands at its visual rectangle and a row
    // outside the viewport could not be hit.
    list->scrollToItem(item);
    // The click goes to the viewport at the row's centre; with Ctrl the tree's extended selection
    // adds the row instead of replacing the selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualItemRect(item).center());
}

void choose(QComboBox *popup, const QString &text)
{
    // MatchFixedString compares whole texts without regard to case, so "cash" would find "Cash"; a
    // missing entry fails the test with the text as its message.
    const int i = popup->findText(text, Qt::MatchFixedString);
    QVERIFY2(i >= 0, qPrintable(text));
    // Setting the index programmatically still emits the popup's change signals, which is what
    // makes the sound popups play their preview in soundPreview.
    popup->setCurrentIndex(i);
}

void click(QAbstractButton *b)
{
    // Only a visible, enabled button is clicked, so a control left on another page or switched off
    // fails here instead of silently doing nothing.
    QVERIFY(b->isVisible());
    QVERIFY(b->isEnabled());
    // Radio buttons and check boxes answer on their mark or caption.
    const bool marked = qobject_cast<QRadioButton *>(b) || qobject_cast<QCheckBox *>(b);
    // Check boxes and radio buttons are clicked 8 pixels in from the left at half their height;
    // other buttons get the default point, the centre of the widget.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, marked ? QPoint(8, b->height() / 2) : QPoint());
}

// Counts the paintings of a widget.
class PaintCounter : public QObject {
public:
    // The counter watches one widget through an event filter; count starts at zero and only grows,
    // so tests read it before and after an action.
    explicit PaintCounter(QWidget *w) : m_w(w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Only paint events of the watched widget are counted; events of other objects pass
        // untouched.
        if (o == m_w && e->type() == QEvent::Paint)
            ++count;
        // Returning false lets the paint go on, so counting never changes what is drawn.
        return false;
    }

private:
    // The watched widget is not owned and must outlive the counter.
    QWidget *m_w;
};

} // namespace

// Qt Test runs initTestCase once, then each private slot in declaration order wrapped in init and
// cleanup; a _data slot feeds its test one row per run.
class TestPreferences : public QObject {
    Q_OBJECT

    std::optional<testsupport::WindowFixture> m_fx;
    // Temporary directory used as the preferences folder and for the music file; it is removed
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_music;   // a file the music chooser can pick

    // Opens the window through its menu item, as a user would, and returns the single Preferences
    // instance or null if none was made.
    Preferences *openPrefs()
    {
        MenuBar1::Item("OptPrefs")->trigger();
        Preferences *w = Preferences::existing();
        if (w)
            [&] { QVERIFY(QTest::qWaitForWindowExposed(w)); }();
        return w;
    }
    // Tab indexes are 0 Type, 1 Category, 2 Description, 3 Miscellaneous and 4 Sounding, matching
    // the captions test.
    void page(Preferences *w, int index) { w->TabPanel1()->setCurrentIndex(index); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The preferences folder points at the temporary directory, so ReadPrefs in init finds no
        // file and the file written in newUserSession lands there.
        Capplication::setPrefsFolder(m_dir.path());
        // US English fixes the number forms the tests compare, such as the grouped "1,234.50"
        // shown in the template edit row.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // A small file whose first bytes are the ID3 tag marker; startupMusicChooser expects it to
        // be played, while a path that does not exist is not.
        m_music = QDir(m_dir.path()).filePath("intro.mp3");
        QFile f(m_music);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ID3");
        f.close();
        // The canonical path resolves any symbolic links in the temporary path, so it equals
        // exactly the text the chooser stores and the settings keep.
        m_music = QFileInfo(m_music).canonicalFilePath();
        installPreferencesWindow();
    }

    void init()
    {
        // Each test gets a fresh fixture whose usable screen starts at y 25; the opening test
        // relies on that for its window top of 25 + 23 = 48.
        testsupport::WindowFixture::Options options;
        options.screen = QRect(0, 25, 1600, 1000);
        m_fx.emplace(options);
        // Reading with no file resets the settings, undoing whatever the previous test committed
        // with OK.
        Capplication::ReadPrefs();   // no file: the defaults
        // The even-line colour is set explicitly because opening and colours compare against this
        // grey.
        routines::gColorPaires = QColor(240, 240, 240);
        // The recorded sounds are cleared so each test sees only the sounds it caused.
        m_fx->sounds.clear();
    }

    void cleanup()
    {
        // A leftover error sheet is closed first, before the windows it may belong to are deleted.
        dismissError();
        // Deleting a null pointer does nothing, so this is safe when the test already closed the
        // window.
        delete Preferences::existing();
        deleteLedgersQuietly();
        // Resetting the optional destroys the fixture, which init rebuilds for the next test.
        m_fx.reset();
    }

    // ---- opening ------------------------------------------------------------------------

    void opening()
    {
        // The record has a zero debit and a credit of 12.5; the list shows the debit as " " and
        // the credit as "12.50", as checked below.
        routines::ListeLibelles[0] = QStringLiteral("Gas\tCar\tCard\t0.00\t12.5");
        // Cheque numbering off, so the "Add type « Cheque »" button is enabled.
        routines::gPrefCheque = 0;
        routines::gColorCredit = QColor(1, 2, 3);
        routines::gColorSoldeNegatif = QColor(200, 0, 0);
        routines::gLignesHori = true;
        routines::gSauvegardeAuto = true;
        // Code 1000 marks the Current date radio button, as listPosition shows.
        routines::gDebutOrFin = 1000;
        // "glass" is found as "Glass" because popups match without case, "nothing" is not an entry
        // and shows as "---", and the seventh entry is the start-up music path.
        routines::gSonorisation = QStringList{"glass", "---", "Pop", "nothing", "Tink", "Basso", "/m/intro.mp3"};
        // A stored top of 30 lies above 25 + 23, so the window is moved down to 48; a stored left
        // of 0 becomes 1.
        routines::gPrefsTop = 30;
        routines::gPrefsLeft = 0;

        QVERIFY(MenuBar1::Item("OptPrefs")->isEnabled());
        Preferences *w = openPrefs();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Preferences"));
        QCOMPARE(w->TabPanel1()->currentIndex(), 0);
        QCOMPARE(rowsOf(w->ListTypes()), inUse(routines::ListeNature, routines::nbNature));
        QCOMPARE(rowsOf(w->ListCategories()), inUse(routines::ListeCategories, routines::NbCategories));
        // Every template row is shown, unlike the type and category lists that are compared with
        // inUse.
        QCOMPARE(w->ListLibelles()->topLevelItemCount(), int(routines::NbLibelles));
        QCOMPARE(templateRow(w->ListLibelles(), 0), (QStringList{"Gas", "Car", "Card", " ", "12.50"}));
        // This second row comes from the defaults loaded in init, not from the record set above.
        QCOMPARE(templateRow(w->ListLibelles(), 1), (QStringList{"Personnel cash", "Cash", "Card", "60.00", " "}));
        QVERIFY(w->ButAjoutCheque()->isEnabled());
        // Nothing is selected or typed yet, so every Create, Modify and Delete button starts
        // disabled.
        for (QPushButton *b : {w->ButTypeNew(), w->ButTypeModif(), w->ButTypeDel(), w->ButCatNew(),
                               w->ButCatModif(), w->ButCatDel(), w->ButLibNew(), w->ButLibModif(), w->ButLibDel()})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(w->EditTypes()->text().isEmpty());
        QCOMPARE(w->RectCredit()->fill(), QColor(1, 2, 3));
        QCOMPARE(w->RectSoldeNegatif()->fill(), QColor(200, 0, 0));
        QCOMPARE(w->RectPaires()->fill(), QColor(240, 240, 240));
        QVERIFY(w->CbLignesHori()->isChecked());
        QVERIFY(w->cbSaveAuto()->isChecked());
        QVERIFY(!w->CbLignesVerti()->isChecked());
        QVERIFY(w->rbDateJour()->isChecked());
        QVERIFY(!w->rbDebutListe()->isChecked());
        // At opening the type popup has an empty first entry followed by the types in use, and no
        // entry is current.
        QCOMPARE(popupRows(w->MenuTypes()), QStringList{""} + inUse(routines::ListeNature, routines::nbNature));
        QCOMPARE(w->MenuTypes()->currentIndex(), -1);
        // One entry per category plus the blank entry.
        QCOMPARE(w->MenuCategories()->count(), int(routines::NbCategories) + 1);
        // The sound popups show the slots from the start, silently.
        const QStringList shown{"Glass", "---", "Pop", "---", "Tink", "Basso"};
        // Each of the six sound popups shows its slot's value after the case and unknown-name
        // handling above.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w->Son(i)->currentText(), shown.at(i));
        QCOMPARE(w->efMusiqueIntro()->text(), QString("/m/intro.mp3"));
        // Filling the popups at opening must not play any preview sound.
        QVERIFY(m_fx->sounds.events.isEmpty());
        // pInitialisation must be false once the window has finished opening.
        QVERIFY(!w->pInitialisation);
        // Top kept 23 pixels below the usable area's top, left at least 1.
        QCOMPARE(w->y(), 48);
        QCOMPARE(w->x(), 1);

        // Choosing the item again brings the same window with its edits.
        typeInto(w->EditTypes(), "Loan");
        MenuBar1::Item("OptPrefs")->trigger();
        QCOMPARE(Preferences::existing(), w);
        QCOMPARE(w->EditTypes()->text(), QString("Loan"));
    }

    // OK straight after opening keeps every sound and the start-up music.
    void okWithoutChangesKeepsTheSounds()
    {
        // All seven slots are set, the last being the start-up music file, so any change made by
        // OK would show in the comparison below.
        const QStringList stored{"Glass", "Frog", "Pop", "Funk", "Tink", "Basso", m_music};
        routines::gSonorisation = stored;
        const QStringList types = inUse(routines::ListeNature, routines::nbNature);
        const QStringList libelles = inUse(routines::ListeLibelles, routines::NbLibelles);
        Preferences *w = openPrefs();
        click(w->ButtonOK());
        QVERIFY(!Preferences::existing());
        // Unchanged popups must commit exactly the stored values, including the music path.
        QCOMPARE(routines::gSonorisation, stored);
        QCOMPARE(inUse(routines::ListeNature, routines::nbNature), types);
        QCOMPARE(routines::NbLibelles, qint64(libelles.size()));
        // OK plays the validation sound once, after committing.
        QCOMPARE(m_fx->sounds.sounds, QStringList{"Glass"});
        // The frame is kept for the next opening.
        QCOMPARE(routines::gPrefsWidth, qint64(690));
        QCOMPARE(routines::gPrefsHeight, qint64(545));
    }

    // ---- OK commits, Cancel drops ----------------------------------------------------------------

    void commitOrCancel_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("close");
        // Seven edits times four ways of closing give 28 rows, named for example "type, OK".
        for (const char *edit : {"type", "category", "template", "option", "position", "sound", "music"}) {
            for (const char *close : {"OK", "Cancel", "Escape", "FileFermer"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(edit, close))) << edit << close;
        }
    }
    void commitOrCancel()
    {
        QFETCH(QString, edit);
        QFETCH(QString, close);
        // All slots start at "---", so the sound and music checks below can tell a committed
        // change from the default.
        routines::gSonorisation = QStringList{"---", "---", "---", "---", "---", "---", "---"};
        const QStringList types = inUse(routines::ListeNature, routines::nbNature);
        const QStringList categories = inUse(routines::ListeCategories, routines::NbCategories);
        const QStringList libelles = inUse(routines::ListeLibelles, routines::NbLibelles);

        // Each branch makes one change on its own page and nothing else, so any other setting
        // differing afterwards shows a leak between settings.
        Preferences *w = openPrefs();
        if (edit == "type") {
            typeInto(w->EditTypes(), "Loan");
            click(w->ButTypeNew());
        } else if (edit == "category") {
            page(w, 1);
            typeInto(w->EditCategories(), "Pets");
            click(w->ButCatNew());
        } else if (edit == "template") {
            page(w, 2);
            typeInto(w->EditLibelles(), "Vet");
            choose(w->MenuCategories(), "Cash");
            choose(w->MenuTypes(), "Card");
            typeInto(w->EditDebit(), "45");
            // Description "Vet", category Cash, type Card and a debit of 45 give the record
            // appended to the expected list below.
            click(w->ButLibNew());
        } else if (edit == "option") {
            page(w, 3);
            // The default leaves horizontal lines off, so one click turns them on.
            click(w->CbLignesHori());
        } else if (edit == "position") {
            page(w, 3);
            // The default position code is 0, so choosing the current date changes it to 1000.
            click(w->rbDateJour());
        } else if (edit == "sound") {
            page(w, 4);
            choose(w->Son(2), "Pop");
        } else if (edit == "music") {
            page(w, 4);
            // The queued path is what the next file dialog returns, so no real dialog opens.
            seams::queueFileAnswer(m_music);
            click(w->PushButton1());
        }

        if (close == "OK")
            click(w->ButtonOK());
        else if (close == "Cancel")
            click(w->ButtonAnnuler());
        else if (close == "Escape")
            QTest::keyClick(w, Qt::Key_Escape);
        else {
            // File > Close of the application's menu bar, with the window in front.
            w->activateWindow();
            // File > Close acts on the front window, so the window must be active before the menu
            // is used.
            QVERIFY(QTest::qWaitForWindowActive(w));
            // Menu enabling is recomputed here for the now active window before File > Close is
            // checked.
            MenuBar1::instance()->UpdateEnabling();
            QVERIFY(MenuBar1::Item("FileFermer")->isEnabled());
            MenuBar1::Item("FileFermer")->trigger();
        }
        // Every way of closing must destroy the window; only the settings differ between OK and
        // the others.
        QVERIFY(!Preferences::existing());

        // Only OK commits; Cancel, Escape and File > Close all leave every setting as it was
        // before opening.
        const bool ok = close == "OK";
        QCOMPARE(inUse(routines::ListeNature, routines::nbNature),
                 ok && edit == "type" ? types + QStringList{"Loan"} : types);
        QCOMPARE(inUse(routines::ListeCategories, routines::NbCategories),
                 ok && edit == "category" ? categories + QStringList{"Pets"} : categories);
        // OK writes every template back in the file form.
        QStringList committed;
        for (const QString &record : libelles)
            committed << (ok ? prefs::templateRecordFromRow(prefs::templateRowFromRecord(record)) : record);
        if (ok && edit == "template")
            committed << "Vet\tCash\tCard\t45.00\t ";
        QCOMPARE(inUse(routines::ListeLibelles, routines::NbLibelles), committed);
        QCOMPARE(routines::gLignesHori, ok && edit == "option");
        QCOMPARE(routines::gDebutOrFin, ok && edit == "position" ? qint64(1000) : qint64(0));
        QCOMPARE(routines::gSonorisation.at(2), ok && edit == "sound" ? QString("Pop") : QString("---"));
        QCOMPARE(routines::gSonorisation.at(6), ok && edit == "music" ? m_music : QString("---"));

        // The next opening shows the settings as they now stand.
        w = openPrefs();
        QCOMPARE(rowsOf(w->ListTypes()), inUse(routines::ListeNature, routines::nbNature));
        QCOMPARE(w->CbLignesHori()->isChecked(), routines::gLignesHori);
        QCOMPARE(w->efMusiqueIntro()->text(), routines::gSonorisation.at(6));
    }

    // The list position: one exclusive choice, marked from the code, committed as its code.
    void listPosition_data()
    {
        // code is the setting before opening, marked the radio button expected checked, pick the
        // one clicked (empty for none) and stored the code expected after OK.
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<qint64>("stored");
        // Codes are read by range: -5 marks the list start and commits 0, and 50 marks the list
        // end and commits 2147483647.
        QTest::newRow("-5") << qint64(-5) << "rbDebutListe" << "" << qint64(0);
        QTest::newRow("50") << qint64(50) << "rbFinListe" << "" << qint64(2147483647);
        QTest::newRow("100") << qint64(100) << "rbNonPointee" << "" << qint64(100);
        QTest::newRow("1000") << qint64(1000) << "rbDateJour" << "" << qint64(1000);
        // These rows start from a code the window itself commits, then move the mark to another
        // button.
        QTest::newRow("start, then end chosen") << qint64(0) << "rbDebutListe" << "rbFinListe" << qint64(2147483647);
        QTest::newRow("end, then not pointed chosen")
            << qint64(2147483647) << "rbFinListe" << "rbNonPointee" << qint64(100);
        QTest::newRow("today, then start chosen") << qint64(1000) << "rbDateJour" << "rbDebutListe" << qint64(0);
    }
    void listPosition()
    {
        QFETCH(qint64, code);
        QFETCH(QString, marked);
        QFETCH(QString, pick);
        QFETCH(qint64, stored);
        routines::gDebutOrFin = code;
        Preferences *w = openPrefs();
        page(w, 3);
        // The four radio buttons are looked up inside GroupBox1, so a button outside the box would
        // not count.
        const QList<QRadioButton *> radios = w->GroupBox1()->findChildren<QRadioButton *>();
        QCOMPARE(radios.size(), 4);
        for (QRadioButton *r : radios) {
            QVERIFY(r->isEnabled());
            // Exactly one button is checked, the one named in marked.
            QCOMPARE(r->isChecked(), r->objectName() == marked);
        }
        if (!pick.isEmpty()) {
            click(w->findChild<QRadioButton *>(pick));
            // After the click only the picked button is checked, so the four are exclusive.
            for (QRadioButton *r : radios)
                QCOMPARE(r->isChecked(), r->objectName() == pick);
        }
        click(w->ButtonOK());
        QCOMPARE(routines::gDebutOrFin, stored);
    }

    // ---- types and categories --------------------------------------------------------------------------

    void typeEditor()
    {
        // Four types in use behind a trailing spare entry; cheque numbering on, so the add-cheque
        // button starts disabled.
        routines::ListeNature = QStringList{"Cheque", "Card", "Auto Transf.", "Transfer", ""};
        routines::nbNature = 4;
        routines::gPrefCheque = 1;
        Preferences *w = openPrefs();
        QTreeWidget *list = w->ListTypes();
        QVERIFY(!w->ButAjoutCheque()->isEnabled());

        // Typing enables Create only.
        QTest::keyClicks(w->EditTypes(), "L");
        QVERIFY(w->ButTypeNew()->isEnabled());
        QVERIFY(!w->ButTypeModif()->isEnabled());
        QTest::keyClick(w->EditTypes(), Qt::Key_Backspace);
        QVERIFY(!w->ButTypeNew()->isEnabled());

        // One row: its name in the field, all three buttons on.
        clickRow(list, 1);
        QCOMPARE(w->EditTypes()->text(), QString("Card"));
        QVERIFY(w->ButTypeNew()->isEnabled() && w->ButTypeModif()->isEnabled() && w->ButTypeDel()->isEnabled());
        // Create appends with blanks kept, the selection stays.
        typeInto(w->EditTypes(), " Loan ");
        click(w->ButTypeNew());
        QCOMPARE(rowsOf(list).last(), QString(" Loan "));
        QVERIFY(list->topLevelItem(1)->isSelected());
        QVERIFY(w->EditTypes()->text().isEmpty());
        QVERIFY(!w->ButTypeNew()->isEnabled());
        QVERIFY(w->ButTypeModif()->isEnabled());

        // The cheque row, in any case, cannot be renamed.
        list->topLevelItem(0)->setText(0, "cHEQUE");
        clickRow(list, 0);
        typeInto(w->EditTypes(), "Other");
        click(w->ButTypeModif());
        // Renaming the cheque row raises error 14 and leaves both the row and the typed text
        // unchanged.
        QCOMPARE(errorShown(), Erreurs::erreur14());
        dismissError();
        QCOMPARE(rowsOf(list).first(), QString("cHEQUE"));
        QCOMPARE(w->EditTypes()->text(), QString("Other"));
        QVERIFY(list->topLevelItem(0)->isSelected());

        // Another row takes the cheque name; the row stays selected, field emptied.
        clickRow(list, 3);
        typeInto(w->EditTypes(), "Cheque");
        click(w->ButTypeModif());
        QCOMPARE(rowsOf(list).at(3), QString("Cheque"));
        QVERIFY(w->EditTypes()->text().isEmpty());
        QVERIFY(list->topLevelItem(3)->isSelected());
        QVERIFY(w->ButTypeModif()->isEnabled() && w->ButTypeDel()->isEnabled());

        // The automatic transfer cannot be deleted.
        clickRow(list, 2);
        click(w->ButTypeDel());
        QCOMPARE(errorShown(), Erreurs::erreur13());
        dismissError();
        QCOMPARE(rowsOf(list), (QStringList{"cHEQUE", "Card", "Auto Transf.", "Cheque", " Loan "}));
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(!w->ButTypeModif()->isEnabled() && !w->ButTypeDel()->isEnabled());

        // Two rows selected: only Delete, which removes the lowest.
        clickRow(list, 4);
        clickRow(list, 1, Qt::ControlModifier);
        QVERIFY(w->EditTypes()->text().isEmpty());
        QVERIFY(!w->ButTypeNew()->isEnabled() && !w->ButTypeModif()->isEnabled() && w->ButTypeDel()->isEnabled());
        // One click removes only row 1, "Card"; " Loan " at row 4 stays.
        click(w->ButTypeDel());
        QCOMPARE(rowsOf(list), (QStringList{"cHEQUE", "Auto Transf.", "Cheque", " Loan "}));

        // Deleting the cheque row switches numbering off at once.
        clickRow(list, 0);
        click(w->ButTypeDel());
        QCOMPARE(routines::gPrefCheque, qint64(0));
        QVERIFY(w->ButAjoutCheque()->isEnabled());
        QVERIFY(errorShown().isEmpty());
        // The automatic transfer renamed is no longer protected.
        clickRow(list, 0);
        typeInto(w->EditTypes(), "Standing order");
        click(w->ButTypeModif());
        click(w->ButTypeDel());
        QVERIFY(errorShown().isEmpty());
        QCOMPARE(rowsOf(list), (QStringList{"Cheque", " Loan "}));

        // "Add type « Cheque »" appends it even when a row has that name.
        click(w->ButAjoutCheque());
        QCOMPARE(rowsOf(list), (QStringList{"Cheque", " Loan ", "Cheque"}));
        QCOMPARE(routines::gPrefCheque, qint64(1));
        QVERIFY(!w->ButAjoutCheque()->isEnabled());

        // OK commits the list exactly as shown, duplicate names and blanks included.
        click(w->ButtonOK());
        QCOMPARE(inUse(routines::ListeNature, routines::nbNature), (QStringList{"Cheque", " Loan ", "Cheque"}));
    }

    // The cheque flag is written at once and Cancel keeps it.
    void chequeFlagSurvivesCancel()
    {
        routines::gPrefCheque = 0;
        const QStringList types = inUse(routines::ListeNature, routines::nbNature);
        Preferences *w = openPrefs();
        // The add-cheque button writes gPrefCheque at once.
        click(w->ButAjoutCheque());
        QCOMPARE(routines::gPrefCheque, qint64(1));
        // Cancel drops the appended type row but not the flag, so the list and the flag disagree
        // after closing.
        click(w->ButtonAnnuler());
        QCOMPARE(routines::gPrefCheque, qint64(1));
        QCOMPARE(inUse(routines::ListeNature, routines::nbNature), types);
        // The next opening reads the flag, which is 1, so the add button starts disabled.
        w = openPrefs();
        QVERIFY(!w->ButAjoutCheque()->isEnabled());
    }

    void categoryEditor()
    {
        routines::ListeCategories = QStringList{"Home", "Car", "Food", ""};
        routines::NbCategories = 3;
        Preferences *w = openPrefs();
        page(w, 1);
        QTreeWidget *list = w->ListCategories();
        // Selecting a category copies its name into the field, as with types.
        clickRow(list, 1);
        QCOMPARE(w->EditCategories()->text(), QString("Car"));
        typeInto(w->EditCategories(), "Vehicle");
        click(w->ButCatModif());
        QCOMPARE(rowsOf(list), (QStringList{"Home", "Vehicle", "Food"}));
        // Every row goes, down to an empty list, without a message.
        while (list->topLevelItemCount() > 0) {
            clickRow(list, 0);
            click(w->ButCatDel());
            QVERIFY(errorShown().isEmpty());
        }
        // With the list empty nothing can be selected, so Delete stays off.
        QVERIFY(!w->ButCatDel()->isEnabled());
        click(w->ButtonOK());
        // OK with an empty list commits a count of zero.
        QCOMPARE(routines::NbCategories, qint64(0));
    }

    // Names typed with a TAB, CR or LF are stored with a space instead.
    void namesOnOneLine()
    {
        Preferences *w = openPrefs();
        // setText puts a raw TAB into the field; LF and CR are put in the same way below.
        w->EditTypes()->setText("Direct\tdebit");
        click(w->ButTypeNew());
        page(w, 1);
        w->EditCategories()->setText("Kids\nschool");
        click(w->ButCatNew());
        // Row 0 of the categories is renamed through Modify, so the rule holds for both Create and
        // Modify.
        clickRow(w->ListCategories(), 0);
        w->EditCategories()->setText("Daily\rspent");
        click(w->ButCatModif());
        page(w, 2);
        w->EditLibelles()->setText("Rent\tflat");
        // A template with only a description still has to give a five-field record; with the TAB
        // kept, "Rent\tflat" would split into six.
        click(w->ButLibNew());
        click(w->ButtonOK());
        QCOMPARE(routines::ListeNature.at(routines::nbNature - 1), QString("Direct debit"));
        QCOMPARE(routines::ListeCategories.at(0), QString("Daily spent"));
        // The category created with LF is the last in use, after the renamed first one.
        QCOMPARE(routines::ListeCategories.at(routines::NbCategories - 1), QString("Kids school"));
        const QString record = routines::ListeLibelles.at(routines::NbLibelles - 1);
        QCOMPARE(record.split('\t').size(), 5);
        QVERIFY(record.startsWith("Rent flat\t"));
    }

    // ---- description templates ---------------------------------------------------------------------------

    void templateEditor()
    {
        // Rent has a debit of 1234.5 and a blank credit; Salary has a blank debit and a credit of
        // 2000.
        routines::ListeLibelles = QStringList{"Rent\tHome\tTransfer\t1234.5\t ", "Salary\tWork\tTransfer\t \t2000", ""};
        routines::NbLibelles = 2;
        routines::ListeCategories = QStringList{"Home", "Work", "Car", ""};
        routines::NbCategories = 3;
        Preferences *w = openPrefs();
        page(w, 2);
        QTreeWidget *list = w->ListLibelles();

        // Selecting a template copies it into the edit row; names found without case.
        list->topLevelItem(0)->setText(1, "HOME");
        clickRow(list, 0);
        QCOMPARE(w->EditLibelles()->text(), QString("Rent"));
        QCOMPARE(w->MenuCategories()->currentText(), QString("Home"));
        QCOMPARE(w->MenuTypes()->currentText(), QString("Transfer"));
        // The debit is copied in display form with grouping; the blank credit is copied as its
        // single space.
        QCOMPARE(w->EditDebit()->text(), QString("1,234.50"));
        QCOMPARE(w->EditCredit()->text(), QString(" "));
        QVERIFY(w->ButLibNew()->isEnabled() && w->ButLibModif()->isEnabled() && w->ButLibDel()->isEnabled());

        // Validated unchanged: grouping gone, no beep, the selection cleared.
        click(w->ButLibModif());
        QCOMPARE(templateRow(list, 0), (QStringList{"Rent", "Home", "Transfer", "1234.50", " "}));
        QCOMPARE(m_fx->sounds.beeps, 0);
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(!w->ButLibNew()->isEnabled() && !w->ButLibModif()->isEnabled() && !w->ButLibDel()->isEnabled());
        QCOMPARE(w->MenuCategories()->currentIndex(), 0);

        // Validate modif. with the description emptied changes nothing.
        clickRow(list, 1);
        typeInto(w->EditLibelles(), "");
        typeInto(w->EditCredit(), "9");
        click(w->ButLibModif());
        QCOMPARE(templateRow(list, 1), (QStringList{"Salary", "Work", "Transfer", " ", "2,000.00"}));
        QVERIFY(list->topLevelItem(1)->isSelected());

        // A category not in the list shows the blank row.
        list->topLevelItem(1)->setText(1, "Job");
        clickRow(list, 0);
        clickRow(list, 1);
        QCOMPARE(w->MenuCategories()->currentIndex(), 0);
        // A credit that is not a number beeps in Validate modif. and stores " ".
        typeInto(w->EditCredit(), "lots");
        click(w->ButLibModif());
        QCOMPARE(m_fx->sounds.beeps, 1);
        QCOMPARE(templateRow(list, 1).at(4), QString(" "));
        // Each amount that fails its check beeps: two failing amounts, two beeps.
        clickRow(list, 1);
        typeInto(w->EditDebit(), "abc");
        typeInto(w->EditCredit(), "xyz");
        click(w->ButLibModif());
        QCOMPARE(m_fx->sounds.beeps, 3);
        QCOMPARE(templateRow(list, 1).mid(3), (QStringList{" ", " "}));
        // The count is set back to 1 so the next checks can see whether Create beeps.
        m_fx->sounds.beeps = 1;

        // Create: debit through the display form, credit as typed.
        typeInto(w->EditLibelles(), "Fuel");
        choose(w->MenuCategories(), "Car");
        typeInto(w->EditDebit(), "12.5");
        typeInto(w->EditCredit(), "12.5");
        click(w->ButLibNew());
        // The type popup stood on its blank row after Validate modif.
        QCOMPARE(templateRow(list, 2), (QStringList{"Fuel", "Car", " ", "12.50", "12.5"}));
        // After Create the category popup has no current entry at all, index -1, unlike after
        // Modify.
        QCOMPARE(w->MenuCategories()->currentIndex(), -1);
        QVERIFY(w->EditLibelles()->text().isEmpty());
        // A debit that is not a number: " " without a beep in Create.
        typeInto(w->EditLibelles(), "Fuel");
        typeInto(w->EditDebit(), "x");
        click(w->ButLibNew());
        QCOMPARE(templateRow(list, 3), (QStringList{"Fuel", "", "", " ", " "}));
        QCOMPARE(m_fx->sounds.beeps, 1);

        // Create with an empty description does nothing, even once an amount
        // field took the focus.
        w->EditDebit()->setFocus();
        QTRY_VERIFY(w->ButLibNew()->isEnabled());
        // With an empty description Create adds nothing, so the list still has four rows.
        click(w->ButLibNew());
        QCOMPARE(list->topLevelItemCount(), 4);

        // Two rows selected: only Delete, which removes the lowest.
        clickRow(list, 3);
        clickRow(list, 1, Qt::ControlModifier);
        QVERIFY(w->EditLibelles()->text().isEmpty());
        QVERIFY(!w->ButLibModif()->isEnabled() && w->ButLibDel()->isEnabled());
        click(w->ButLibDel());
        QCOMPARE(rowsOf(list), (QStringList{"Rent", "Fuel", "Fuel"}));
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(!w->ButLibDel()->isEnabled());

        // The committed credit "12.5" becomes "12.50" through the row-to-record round trip; the
        // row with empty category and type keeps both fields empty.
        click(w->ButtonOK());
        QCOMPARE(inUse(routines::ListeLibelles, routines::NbLibelles),
                 (QStringList{"Rent\tHome\tTransfer\t1234.50\t ", "Fuel\tCar\t \t12.50\t12.50", "Fuel\t\t\t \t "}));
    }

    // A change of page rebuilds the popups from the lists and keeps the names
    // chosen in the edit row.
    void pageChangeKeepsTheEditRow()
    {
        // The template edit row is filled first, then the page changes twice before it is used.
        Preferences *w = openPrefs();
        page(w, 2);
        typeInto(w->EditLibelles(), "Parking");
        choose(w->MenuCategories(), "Car");
        choose(w->MenuTypes(), "Card");
        typeInto(w->EditDebit(), "3");

        // A type is created on page 0 so the popups on page 2 must be rebuilt to contain it.
        page(w, 0);
        typeInto(w->EditTypes(), "Loan");
        click(w->ButTypeNew());
        page(w, 2);
        // After the rebuild the blank entry's text is a single space, whereas at opening it is
        // empty.
        QCOMPARE(w->MenuTypes()->itemText(0), QString(" "));
        QCOMPARE(w->MenuTypes()->itemText(w->MenuTypes()->count() - 1), QString("Loan"));
        // The category, type and description chosen before the page change are restored by name
        // after the rebuild.
        QCOMPARE(w->MenuCategories()->currentText(), QString("Car"));
        QCOMPARE(w->MenuTypes()->currentText(), QString("Card"));
        QCOMPARE(w->EditLibelles()->text(), QString("Parking"));
        // The new template uses the restored values: debit 3 becomes "3.00" and the blank credit "
        // ".
        click(w->ButLibNew());
        QCOMPARE(templateRow(w->ListLibelles(), w->ListLibelles()->topLevelItemCount() - 1),
                 (QStringList{"Parking", "Car", "Card", "3.00", " "}));

        // A type renamed meanwhile leaves the blank row chosen.
        choose(w->MenuTypes(), "Loan");
        page(w, 0);
        clickRow(w->ListTypes(), w->ListTypes()->topLevelItemCount() - 1);
        typeInto(w->EditTypes(), "Mortgage");
        click(w->ButTypeModif());
        page(w, 2);
        QCOMPARE(w->MenuTypes()->currentIndex(), 0);
    }

    // Rows dragged into another order are committed in that order.
    void reorderedRowsCommitInOrder()
    {
        routines::ListeCategories = QStringList{"A", "B", "C", ""};
        routines::NbCategories = 3;
        Preferences *w = openPrefs();
        QTreeWidget *list = w->ListCategories();
        // Internal-move drag lets rows be reordered within the list.
        QVERIFY(list->dragEnabled());
        QCOMPARE(list->dragDropMode(), QAbstractItemView::InternalMove);
        // Items are not drop targets, so a dropped row cannot become a child of another row.
        QVERIFY(!(list->topLevelItem(0)->flags() & Qt::ItemIsDropEnabled));
        // What a drop of the last row on top does to the list.
        list->insertTopLevelItem(0, list->takeTopLevelItem(2));
        click(w->ButtonOK());
        QCOMPARE(inUse(routines::ListeCategories, routines::NbCategories), (QStringList{"C", "A", "B"}));
    }

    // ---- colours -------------------------------------------------------------------------------------

    void colours()
    {
        // A ledger with one operation row gives the viewport something to paint with the even-line
        // colour.
        Fenetre1 *ledger = App()->NewDoc();
        ledger->account().appendOperationRow({" ", "01/03/2024", "Card", "Bread", "Food", "3.00", "", "", "1"});
        QVERIFY(QTest::qWaitForWindowExposed(ledger));
        PaintCounter painted(ledger->ListOperation()->viewport());

        Preferences *w = openPrefs();
        page(w, 3);
        // Clicking the swatch opens the shared picker titled for that swatch.
        QTest::mouseClick(w->RectPaires(), Qt::LeftButton);
        QColorDialog *picker = w->ColorPicker1();
        QVERIFY(picker);
        QVERIFY(picker->isVisible());
        QVERIFY(picker->isWindow());
        // The picker is a separate, non-modal window with an alpha channel, so the preferences
        // window stays usable while it is open.
        QVERIFY(!picker->isModal());
        QVERIFY(picker->testOption(QColorDialog::ShowAlphaChannel));
        QCOMPARE(picker->windowTitle(), mDialogs::ChoisirCouleurPaires());
        QCOMPARE(picker->currentColor(), QColor(240, 240, 240));
        // The picker opens 20 pixels to the right of the window's right edge, its top level with
        // the window's.
        QCOMPARE(picker->x(), w->x() + w->width() + 20);
        QCOMPARE(picker->y(), w->y());
        // TypeOfColor names the swatch the next chosen colour goes to.
        QCOMPARE(w->TypeOfColor, QString("RectPaires"));

        // The chosen colour is in force at once, and the ledger paints with it.
        const int before = painted.count;
        picker->setCurrentColor(QColor(10, 20, 30, 128));
        // Emitting colorSelected directly stands for the user's choice in the picker.
        emit picker->colorSelected(picker->currentColor());
        // The setting changes at once, alpha included, without waiting for OK.
        QCOMPARE(routines::gColorPaires, QColor(10, 20, 30, 128));
        QCOMPARE(w->RectPaires()->fill(), QColor(10, 20, 30, 128));
        // The ledger repaints after the change, which may happen only after events run.
        QTRY_VERIFY(painted.count > before);

        // Another rectangle takes the next colour.
        QTest::mouseClick(w->RectCredit(), Qt::LeftButton);
        QTest::mouseClick(w->RectDebit(), Qt::LeftButton);
        QCOMPARE(picker->windowTitle(), mDialogs::ChoisirCouleurDebit());
        emit picker->colorSelected(QColor(255, 0, 0));
        QCOMPARE(routines::gColorDebit, QColor(255, 0, 0));
        QCOMPARE(routines::gColorCredit, QColor(255, 255, 255));

        // Cancel closes the picker and keeps the colours.
        click(w->ButtonAnnuler());
        QVERIFY(!picker || !picker->isVisible());
        // Colours were applied when chosen, so Cancel does not undo them and the next opening
        // shows them.
        QCOMPARE(routines::gColorPaires, QColor(10, 20, 30, 128));
        w = openPrefs();
        QCOMPARE(w->RectPaires()->fill(), QColor(10, 20, 30, 128));
        QCOMPARE(w->RectDebit()->fill(), QColor(255, 0, 0));
        QVERIFY(!w->ColorPicker1()->isVisible());
    }


    // A keyboard or screen-reader user changes a colour too: each swatch is
    // a named button that takes the focus and opens the picker on its own
    // colour with Space, Return, Enter and its accessible press action.
    void swatchesAreButtons_data()
    {
        // Each row gives a swatch's object name, its expected accessible name and the picker title
        // it opens with.
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pickerTitle");
        QTest::newRow("credit lines") << "RectCredit" << mDialogs::efCouleurLignesCredits()
                                      << mDialogs::ChoisirCouleurCredit();
        QTest::newRow("debit lines") << "RectDebit" << mDialogs::efCouleurLignesDebits()
                                     << mDialogs::ChoisirCouleurDebit();
        QTest::newRow("even lines") << "RectPaires" << mDialogs::efCouleurLignesPaires()
                                    << mDialogs::ChoisirCouleurPaires();
        QTest::newRow("pointed lines") << "RectPointees" << mDialogs::efCouleurLignesPointees()
                                       << mDialogs::ChoisirCouleurPointees();
        QTest::newRow("negative balance") << "RectSoldeNegatif" << mDialogs::efCouleurSoldeNegatif()
                                          << mDialogs::ChoisirCouleurSoldeNegatif();
        QTest::newRow("positive balance") << "RectSoldePositif" << mDialogs::efCouleurSoldePositif()
                                          << mDialogs::ChoisirCouleurSoldePositif();
    }

    void swatchesAreButtons()
    {
        QFETCH(QString, swatch);
        QFETCH(QString, name);
        QFETCH(QString, pickerTitle);
        Preferences *w = openPrefs();
        page(w, 3);
        // Each swatch is found by object name as a ColorRect.
        auto *rect = w->findChild<ColorRect *>(swatch);
        QVERIFY(rect && rect->isVisible());

        // The swatch must report itself as a named button with a press action and take focus with
        // Tab, so keyboard and screen-reader users can reach it.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(rect);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(rect->focusPolicy() & Qt::TabFocus);

        QColorDialog *picker = w->ColorPicker1();
        // Before each press the picker is hidden and TypeOfColor cleared, so only a press that
        // reopens the picker and sets this swatch as target passes; the wait is up to one second.
        auto opensPicker = [&](const std::function<void()> &press) {
            picker->hide();
            w->TypeOfColor.clear();
            press();
            return QTest::qWaitFor([&] { return picker->isVisible(); }, 1000)
                   && picker->windowTitle() == pickerTitle && w->TypeOfColor == swatch;
        };
        // The keys are sent to the swatch itself, which must hold the focus first.
        rect->setFocus();
        QVERIFY(rect->hasFocus());
        QVERIFY(opensPicker([&] { QTest::keyClick(rect, Qt::Key_Space); }));
        QVERIFY(opensPicker([&] { QTest::keyClick(rect, Qt::Key_Return); }));
        QVERIFY(opensPicker([&] { QTest::keyClick(rect, Qt::Key_Enter, Qt::KeypadModifier); }));
        QVERIFY(opensPicker([&] { iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }));
        QVERIFY(opensPicker([&] { QTest::mouseClick(rect, Qt::LeftButton); }));
    }

    // Near the right edge of the screen the picker is moved back onto it,
    // its top still level with the window's.
    void pickerStaysOnTheScreen()
    {
        Preferences *w = openPrefs();
        page(w, 3);
        // The window is placed 40 pixels from the right edge, 60 below the top, so a picker 20
        // pixels to its right would stick out past the screen.
        const QRect screen = seams::mainScreenArea();
        w->move(screen.right() - w->width() - 40, screen.top() + 60);
        QTest::mouseClick(w->RectCredit(), Qt::LeftButton);
        QColorDialog *picker = w->ColorPicker1();
        QVERIFY(picker->isVisible());
        // The picker's whole frame must lie inside the usable area; the message gives its position
        // and size.
        QVERIFY2(screen.contains(picker->frameGeometry()),
                 qPrintable(QStringLiteral("picker at %1,%2 %3x%4")
                                .arg(picker->x()).arg(picker->y()).arg(picker->width()).arg(picker->height())));
        // The picker is moved left just far enough to sit flush with the screen's right edge.
        QCOMPARE(picker->frameGeometry().right(), screen.right());
        QCOMPARE(picker->y(), w->y());
    }

    // The picker belongs to the window: File > Close takes it along.
    void pickerClosesWithTheWindow()
    {
        Preferences *w = openPrefs();
        page(w, 3);
        QTest::mouseClick(w->RectSoldePositif(), Qt::LeftButton);
        // A QPointer becomes null when the picker is destroyed, which the check below waits for.
        QPointer<QColorDialog> picker = w->ColorPicker1();
        QVERIFY(picker->isVisible());
        // _FileFermer_Action is called directly and is expected to return false and to destroy the
        // window.
        QCOMPARE(w->_FileFermer_Action(), false);
        QVERIFY(!Preferences::existing());
        // Destruction of the picker is waited for rather than checked once.
        QTRY_VERIFY(picker.isNull());
        // The positive-balance colour keeps its default white, since no colour was chosen.
        QCOMPARE(routines::gColorSoldePositif, QColor(255, 255, 255));
    }

    void colourBeforeAnyRectangle()
    {
        Preferences *w = openPrefs();
        // Slot 5 is the sound played with the error sheet here.
        routines::gSonorisation[5] = QStringLiteral("Basso");
        // No swatch was clicked, so the chosen colour has no target: error 17 appears and the
        // Basso sound plays.
        emit w->ColorPicker1()->colorSelected(QColor(1, 1, 1));
        QCOMPARE(errorShown(), Erreurs::Erreur17());
        QCOMPARE(m_fx->sounds.sounds, QStringList{"Basso"});
        // None of the six colours may have taken the chosen value.
        for (const QColor &c : {routines::gColorCredit, routines::gColorDebit, routines::gColorPaires,
                                routines::gColorPointees, routines::gColorSoldeNegatif, routines::gColorSoldePositif})
            QVERIFY(c != QColor(1, 1, 1));
    }

    // ---- sounds ------------------------------------------------------------------------------------------

    void soundPreview()
    {
        // Slot 0 is "Pop" so OK's sound can be told apart from the previews.
        routines::gSonorisation = QStringList{"Pop", "---", "---", "---", "---", "---", "---"};
        Preferences *w = openPrefs();
        page(w, 4);
        // Showing the sounding page selects the stored values without playing them.
        QVERIFY(m_fx->sounds.events.isEmpty());   // the page change selects silently
        // Choosing a sound plays it once as a preview; choosing "---" plays nothing.
        choose(w->Son(3), "Glass");
        QCOMPARE(m_fx->sounds.sounds, QStringList{"Glass"});
        choose(w->Son(3), "---");
        QCOMPARE(m_fx->sounds.sounds, QStringList{"Glass"});
        // A choice not yet committed gives way to the setting at the next page change.
        choose(w->Son(0), "Tink");
        page(w, 0);
        page(w, 4);
        QCOMPARE(w->Son(0)->currentText(), QString("Pop"));
        // The sounds are cleared so the OK sound is the only one left to compare.
        m_fx->sounds.clear();
        click(w->ButtonOK());
        QCOMPARE(routines::gSonorisation.at(0), QString("Pop"));
        QCOMPARE(m_fx->sounds.sounds, QStringList{"Pop"});
    }

    void startupMusicChooser()
    {
        Preferences *w = openPrefs();
        page(w, 4);
        // The music field cannot be typed into; the chooser button is the only way to change it.
        QVERIFY(w->efMusiqueIntro()->isReadOnly());
        // A playable file: its path in the field, tried once.
        seams::queueFileAnswer(m_music);
        click(w->PushButton1());
        QCOMPARE(w->efMusiqueIntro()->text(), QDir::toNativeSeparators(m_music));
        QCOMPARE(m_fx->sounds.music, QStringList{m_music});
        // A file that cannot be played: the path stays, nothing plays.
        const QString missing = QDir(m_dir.path()).filePath("gone.mp3");
        seams::queueFileAnswer(missing);
        click(w->PushButton1());
        QCOMPARE(w->efMusiqueIntro()->text(), QDir::toNativeSeparators(missing));
        QCOMPARE(m_fx->sounds.music.size(), 1);
        // OK commits the path as shown, in native separators.
        click(w->ButtonOK());
        QCOMPARE(routines::gSonorisation.at(6), QDir::toNativeSeparators(missing));
    }

    // The field is read-only: cancelling the file dialog is the way to remove
    // the start-up music, and OK keeps the empty text.
    void cancellingTheMusicDialogRemovesTheMusic()
    {
        // The start-up music is set so there is something for the cancelled dialog to remove.
        routines::gSonorisation[6] = m_music;
        Preferences *w = openPrefs();
        page(w, 4);
        QCOMPARE(w->efMusiqueIntro()->text(), m_music);
        // An empty answer stands for a cancelled file dialog.
        seams::queueFileAnswer(QString());
        click(w->PushButton1());
        // Cancelling empties the field and plays nothing.
        QVERIFY(w->efMusiqueIntro()->text().isEmpty());
        QVERIFY(m_fx->sounds.music.isEmpty());
        click(w->ButtonOK());
        QCOMPARE(routines::gSonorisation.at(6), QString());
    }

    // ---- layout ------------------------------------------------------------------------------------------

    void layout_data()
    {
        // page 0 means a control outside the tabs, shown on every page; 1 to 5 are the tab pages
        // counted from 1, unlike the page() helper; the frame is in window coordinates.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QRect>("frame");
        // Builds one data row per control from its name, page and frame.
        auto row = [](const char *name, int page, int l, int t, int w, int h) {
            QTest::newRow(name) << QString::fromLatin1(name) << page << QRect(l, t, w, h);
        };
        // The tab widget and the OK and Cancel buttons lie outside the pages, so they show on
        // every page.
        row("TabPanel1", 0, 8, 10, 674, 495);
        row("ButtonAnnuler", 0, 399, 509, 100, 34);
        row("ButtonOK", 0, 578, 509, 71, 34);
        row("ListTypes", 1, 160, 43, 164, 373);
        row("ButAjoutCheque", 1, 336, 259, 298, 34);
        row("EditTypes", 1, 160, 425, 164, 34);
        row("ButTypeNew", 1, 130, 465, 72, 34);
        row("ButTypeDel", 1, 216, 465, 85, 34);
        row("ButTypeModif", 1, 319, 465, 123, 34);
        row("ListCategories", 2, 174, 43, 342, 373);
        row("EditCategories", 2, 174, 425, 342, 34);
        row("ButCatNew", 2, 130, 465, 77, 34);
        row("ButCatDel", 2, 221, 465, 85, 34);
        row("ButCatModif", 2, 318, 465, 125, 34);
        row("ListLibelles", 3, 22, 43, 643, 373);
        row("EditLibelles", 3, 23, 425, 235, 34);
        row("MenuCategories", 3, 265, 425, 110, 34);
        row("MenuTypes", 3, 380, 425, 110, 34);
        row("EditDebit", 3, 493, 425, 75, 34);
        row("EditCredit", 3, 572, 425, 75, 34);
        row("ButLibNew", 3, 281, 465, 70, 34);
        row("ButLibDel", 3, 364, 465, 85, 34);
        row("ButLibModif", 3, 465, 465, 131, 34);
        row("StaticText1", 4, 53, 50, 194, 34);
        row("RectCredit", 4, 251, 47, 41, 40);
        row("StaticText2", 4, 329, 50, 183, 34);
        row("RectDebit", 4, 527, 48, 41, 40);
        row("Label1", 4, 53, 92, 194, 34);
        row("RectSoldeNegatif", 4, 251, 90, 41, 40);
        row("Label2", 4, 329, 92, 194, 34);
        row("RectSoldePositif", 4, 527, 90, 41, 40);
        row("StaticText3", 4, 53, 134, 183, 34);
        row("RectPaires", 4, 251, 132, 41, 40);
        row("StaticText11", 4, 329, 134, 183, 34);
        row("RectPointees", 4, 527, 132, 41, 40);
        row("CbNoPrintColor", 4, 44, 175, 468, 34);
        row("CbLignesHori", 4, 44, 210, 479, 34);
        row("CbLignesVerti", 4, 44, 245, 492, 34);
        row("Canvas1", 4, 487, 269, 130, 39);
        row("CbRepereDateJour", 4, 44, 280, 516, 34);
        row("GroupBox1", 4, 44, 315, 573, 100);
        row("rbDebutListe", 4, 57, 340, 210, 34);
        row("rbFinListe", 4, 375, 340, 193, 34);
        row("rbNonPointee", 4, 57, 375, 268, 34);
        row("rbDateJour", 4, 375, 375, 185, 34);
        row("CbSaisieDateJour", 4, 43, 420, 573, 34);
        row("cbSaveAuto", 4, 44, 455, 625, 34);
        row("StaticText4", 5, 36, 60, 203, 34);
        // Son(n) stands for the object name of the n-th sound popup.
        row("Son(0)", 5, 296, 60, 287, 34);
        row("StaticText5", 5, 36, 95, 211, 34);
        row("Son(1)", 5, 296, 95, 287, 34);
        row("StaticText6", 5, 37, 130, 211, 34);
        row("Son(2)", 5, 297, 130, 287, 34);
        row("StaticText7", 5, 36, 165, 211, 34);
        row("Son(3)", 5, 296, 165, 287, 34);
        row("StaticText8", 5, 36, 200, 211, 34);
        row("Son(4)", 5, 296, 200, 287, 34);
        row("StaticText9", 5, 36, 235, 211, 34);
        row("Son(5)", 5, 296, 235, 288, 34);
        row("StaticText10", 5, 36, 275, 248, 34);
        row("efMusiqueIntro", 5, 296, 275, 288, 34);
        row("PushButton1", 5, 595, 275, 69, 34);
    }
    // Each run opens the window and checks one control's place, accessible name and visibility.
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QRect, frame);
        Preferences *w = openPrefs();
        // The window has a fixed 690 by 545 size.
        QCOMPARE(w->size(), QSize(690, 545));
        QWidget *c = w->findChild<QWidget *>(name);
        QVERIFY(c);
        // The control's origin is mapped into window coordinates so controls inside pages compare
        // with the window-based frames.
        QCOMPARE(QRect(c->mapTo(w, QPoint(0, 0)), c->size()), frame);
        // Every control except the tab widget needs an accessible name.
        QVERIFY(!c->accessibleName().isEmpty() || name == "TabPanel1");
        // A control of a page shows while its page is selected, and only then.
        for (int p = 1; p <= 5; ++p) {
            w->TabPanel1()->setCurrentIndex(p - 1);
            QCOMPARE(c->isVisible(), page == 0 || page == p);
        }
    }

    void captions()
    {
        Preferences *w = openPrefs();
        QTabWidget *tabs = w->TabPanel1();
        // Five pages with these captions, in this order.
        QCOMPARE(tabs->count(), 5);
        const QStringList captions{"Type", "Category", "Description", "Miscellaneous", "Sounding"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs->tabText(i), captions.at(i));
        // The guillemets are separated from the word by non-breaking spaces.
        QCOMPARE(w->ButAjoutCheque()->text(), QString::fromUtf8("Add type «\u00A0Cheque\u00A0»"));
        QCOMPARE(w->ListTypes()->headerItem()->text(0), QString("Type"));
        QCOMPARE(w->ListCategories()->columnCount(), 1);
        QCOMPARE(w->ListLibelles()->columnCount(), 5);
        QCOMPARE(rowsOf(QList<QTreeWidget *>{w->ListLibelles()}.first(), 0).size(),
                 w->ListLibelles()->topLevelItemCount());
        const QStringList headings{"Description", "Category", "Type", "Debit", "Credit"};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(w->ListLibelles()->headerItem()->text(c), headings.at(c));
        // Column widths of the template list, in heading order.
        const int widths[5] = {240, 115, 115, 78, 78};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(w->ListLibelles()->columnWidth(c), widths[c]);
        QCOMPARE(w->ListLibelles()->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Each sound popup offers 15 entries.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w->Son(i)->count(), 15);
        // OK is neither default nor auto-default, while the type Modify button is the default.
        QVERIFY(!w->ButtonOK()->isDefault() && !w->ButtonOK()->autoDefault());
        QVERIFY(w->ButTypeModif()->isDefault());
        QCOMPARE(w->ButTypeNew()->toolTip(), mDialogs::helpBcreerNature());
        QCOMPARE(w->ButCatNew()->toolTip(), mDialogs::HelpBCreerCat());
        QCOMPARE(w->RectPointees()->toolTip(), mDialogs::HelpSelectCouleur());
        QCOMPARE(w->CbSaisieDateJour()->toolTip(), mDialogs::helpProposerDateJour());
        QCOMPARE(w->rbDateJour()->text(), QString("Current date"));
        QVERIFY(!w->Canvas1()->pixmap().isNull());
        // The title bar has no close button, so the window closes only through OK, Cancel, Escape
        // or File > Close.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!w->ColorPicker1()->isVisible());

        // Pictures of the five pages for a person to look at.
        const QString dir = qEnvironmentVariable("QF_PICTURES_DIR");
        if (!dir.isEmpty()) {
            for (int i = 0; i < 5; ++i) {
                tabs->setCurrentIndex(i);
                QVERIFY(w->grab().save(QDir(dir).filePath(QStringLiteral("preferences-page%1.png").arg(i + 1))));
            }
        }
    }

    // ---- a new user's session ------------------------------------------------------------------------------

    // Runs last: it quits the application.
    void newUserSession()
    {
        // All sounds start at "---", so the two chosen below are the only sounds played before OK.
        routines::gSonorisation = QStringList{"---", "---", "---", "---", "---", "---", "---"};
        Fenetre1 *ledger = App()->NewDoc();
        ledger->account().appendOperationRow({" ", "01/03/2024", "Card", "Bread", "Food", "3.00", "", "", "1"});
        QVERIFY(QTest::qWaitForWindowExposed(ledger));
        PaintCounter painted(ledger->ListOperation()->viewport());

        Preferences *w = openPrefs();
        // The new type and category are then used in the template, which works because the popups
        // are rebuilt on each page change.
        typeInto(w->EditTypes(), "Direct debit");
        click(w->ButTypeNew());
        page(w, 1);
        typeInto(w->EditCategories(), "Pets");
        click(w->ButCatNew());
        page(w, 2);
        typeInto(w->EditLibelles(), "Vet");
        choose(w->MenuCategories(), "Pets");
        choose(w->MenuTypes(), "Direct debit");
        // A grouped amount is accepted as typed; the file stores it as "1250.50".
        typeInto(w->EditDebit(), "1,250.5");
        click(w->ButLibNew());
        page(w, 3);
        // The debit swatch is clicked so the chosen colour goes to debit lines, and the ledger
        // must repaint.
        QTest::mouseClick(w->RectDebit(), Qt::LeftButton);
        const int before = painted.count;
        emit w->ColorPicker1()->colorSelected(QColor(250, 200, 180));
        QTRY_VERIFY(painted.count > before);
        page(w, 4);
        choose(w->Son(0), "Glass");
        choose(w->Son(4), "Tink");
        // Each choice plays its preview once, in the order chosen.
        QCOMPARE(m_fx->sounds.sounds, (QStringList{"Glass", "Tink"}));
        seams::queueFileAnswer(m_music);
        click(w->PushButton1());
        QCOMPARE(m_fx->sounds.music, QStringList{m_music});
        // OK plays slot 0, now "Glass", after the two previews.
        click(w->ButtonOK());
        QCOMPARE(m_fx->sounds.sounds.last(), QString("Glass"));

        // The ledger's bmodif is cleared before quitting, and Quitter must return true.
        ledger->bmodif = false;
        QVERIFY(App()->Quitter());
        // Quitting leaves the preferences file in the temporary folder, read back here.
        QFile file(Capplication::PrefsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each line holds a value, a TAB and a comment.
        QStringList lines;
        QStringList comments;
        // Each line is split at its last TAB, so a template keeps its inner TABs in the value; a
        // line without a TAB gives the whole line for both value and comment.
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            lines << line.left(line.lastIndexOf(QLatin1Char('\t')));
            comments << line.mid(line.lastIndexOf(QLatin1Char('\t')) + 1);
        }
        QVERIFY(lines.contains("Direct debit"));
        QVERIFY(lines.contains("Pets"));
        QVERIFY(lines.contains("Vet\tPets\tDirect debit\t1250.50\t "));
        QVERIFY(lines.contains("Glass"));
        QVERIFY(lines.contains("Tink"));
        QVERIFY(lines.contains(m_music));
        // The red, green and blue components sit on three lines in a row, starting at the line
        // with this comment; the index must be found and not be the first line.
        const int debit = int(comments.indexOf(" // Color of debits : red component"));
        QVERIFY(debit > 0);
        QCOMPARE(lines.mid(debit, 3), (QStringList{"250", "200", "180"}));
        // The window's frame as it closed.
        QCOMPARE(lines.at(comments.indexOf(" // Width position of preferences window")), QString("690"));
    }
};

QF_APP_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
