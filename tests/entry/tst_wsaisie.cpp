// The operation entry window, driven through its controls on a real ledger.

#include "document/account.h"
#include "shell/updownarrows.h"
#include "entry/wsaisie.h"
#include "entrytest.h"
#include "foundations/errorwindow.h"
#include "foundations/erreurs.h"
#include "foundations/oligne.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "testsupport.h"

#include <optional>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>

namespace {

using testsupport::typeInto;

// Types into the combo box's own line edit, so it serves only editable combos such as the
// description box.
void typeInto(QComboBox *combo, const QString &text)
{
    typeInto(combo->lineEdit(), text);
}

// One wheel notch (or any delta) over a widget.
void wheel(QWidget *w, int dy)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    // The angle delta is (0, dy); 120 is one notch, but each event steps a date field once
    // whatever its size: from 10/5/2024, "wJ+ wJ+ wM- wA+" with deltas 120, 120, -120 and 360
    // gives 12/4/2025.
    QWheelEvent ev(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    // Sent straight to the widget and handled before the call returns, without passing through its
    // window.
    QApplication::sendEvent(w, &ev);
}

void clickUp(UpDownArrows *a)
{
    // Clicks 4 pixels below the top edge, inside the upper half of the arrow pair.
    QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, QPoint(a->width() / 2, 4));
}

void clickDown(UpDownArrows *a)
{
    // Clicks 4 pixels above the bottom edge, inside the lower half.
    QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, QPoint(a->width() / 2, a->height() - 4));
}

using testsupport::errorShown;

void dismissError()
{
    // Hides the error sheet if one exists, so a message from one test is not read by the next.
    if (ErreurWindow *sheet = ErreurWindow::existing())
        sheet->hide();
}

QString date(const wSaisie *w)
{
    // Joins the three date fields exactly as shown, with no padding, so the checks tell "5/3/2024"
    // typed from "05/03/2024" normalised.
    return w->FieldJour()->text() + QLatin1Char('/') + w->FieldMois()->text() + QLatin1Char('/')
        + w->FieldAnnee()->text();
}

int indexOf(QComboBox *combo, const QString &text)
{
    // MatchFixedString finds the exact text regardless of letter case; -1 when missing, which as a
    // current index selects nothing.
    return combo->findText(text, Qt::MatchFixedString);
}

} // namespace

class TstWSaisie : public QObject {
    Q_OBJECT

private:
    // Both are QPointer, so cleanup and the QTRY checks see null once a window has been deleted.
    QPointer<Fenetre1> ledger;
    QPointer<wSaisie> w;
    // Emplaced in init and reset in cleanup; its recorded sounds are read through fx->sounds.
    std::optional<testsupport::WindowFixture> fx;

    Account &acc() { return ledger->account(); }

    // Opens the ledger's entry window as Add does and prepares a new operation.
    void openEntry()
    {
        // Creates the ledger's entry window or brings back the existing one, then waits for it to
        // be active, since the Return keys and focus checks need a focused window.
        ledger->showEntryWindow();
        w = entryOf(ledger);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Get(-1) prepares a new operation: no row loaded, so pNumOp is -1.
        w->Get(-1);
    }

    // The month and year typed, the account unmodified, and the button for
    // that month's automatic operations pressed.
    void pressMonthButton(const QString &month, const QString &year)
    {
        // A QVERIFY here returns only from this helper, which is why its callers check
        // currentTestFailed before going on.
        openEntry();
        typeInto(w->FieldMois(), month);
        typeInto(w->FieldAnnee(), year);
        QVERIFY(w->EcritOpMens()->isEnabled());
        // Cleared just before the press so that a set flag afterwards can only come from what the
        // button wrote.
        ledger->bmodif = false;
        QTest::mouseClick(w->EcritOpMens(), Qt::LeftButton);
    }

    // Fills the form for a new operation, date typed day last.
    void fill(const QString &day, const QString &month, const QString &year, const QString &type,
              const QString &description, const QString &category, const QString &debit,
              const QString &credit)
    {
        // Month and year first, the day last, so the day typed is the one the form holds; an empty
        // type or category selects no row.
        typeInto(w->FieldMois(), month);
        typeInto(w->FieldAnnee(), year);
        typeInto(w->FieldJour(), day);
        w->MenuType()->setCurrentIndex(type.isEmpty() ? -1 : indexOf(w->MenuType(), type));
        typeInto(w->FieldLibelle(), description);
        w->MenuCategorie()->setCurrentIndex(category.isEmpty() ? -1 : indexOf(w->MenuCategorie(), category));
        typeInto(w->FieldDebit(), debit);
        typeInto(w->FieldCredit(), credit);
    }

    void pressOK() { QTest::mouseClick(w->BouttonOK(), Qt::LeftButton); }

    void add(const QString &day, const QString &month, const QString &year, const QString &description,
             const QString &debit, const QString &credit, const QString &type = QStringLiteral("Card"))
    {
        // Each call starts from a cleared form; the category is always "Cash" and the type "Card"
        // unless given.
        w->Get(-1);
        fill(day, month, year, type, description, QStringLiteral("Cash"), debit, credit);
        pressOK();
        QCOMPARE(errorShown(), QString());
    }

private slots:
    void init()
    {
        fx.emplace();
        // Index 0, "Glass", is the sound OK plays when it writes; "---" stands for no sound, as
        // ok_playsTheValidationSound shows by setting index 0 to it.
        routines::gSonorisation = {QStringLiteral("Glass"), QStringLiteral("Pop"), QStringLiteral("Frog"),
                                   QStringLiteral("Funk"), QStringLiteral("Ping"), QStringLiteral("Basso"),
                                   QStringLiteral("---")};
        ledger = new Fenetre1;
        acc().seedNew();
        acc().FieldSoldeInit = QStringLiteral("100.00");
        // A year-and-month value: 202402 is February 2024; the automatic-operations button is
        // enabled for a month later than this one.
        acc().gDateAuto = 202402;
        ledger->refreshBalanceFields();
        ledger->show();
    }

    void cleanup()
    {
        // The sheet is hidden first, then the ledger is deleted, which also deletes its entry
        // window; a window with no ledger, as worksOnABareAccount leaves, is deleted by the next
        // check.
        dismissError();
        if (ledger) {
            ledger->bmodif = false;
            delete ledger;
        }
        if (w)
            delete w;
        fx.reset();
    }

    // ---- layout ---------------------------------------------------------------

    void layout_controlsAtTheirFrames()
    {
        wSaisie fresh;
        // The window has a fixed size: its minimum and maximum equal it.
        QCOMPARE(fresh.size(), QSize(450, 289));
        QCOMPARE(fresh.minimumSize(), QSize(450, 289));
        QCOMPARE(fresh.maximumSize(), QSize(450, 289));
        QVERIFY(fresh.windowFlags() & Qt::Tool);
        QVERIFY(!(fresh.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Seizure / Modification"));

        // Each control's geometry inside the window, as x, y, width and height.
        const struct { QWidget *w; QRect r; } frames[] = {
            {fresh.FieldJour(), {13, 56, 27, 34}},      {fresh.StaticText1(), {6, 35, 53, 16}},
            {fresh.FieldMois(), {70, 56, 27, 34}},      {fresh.StaticText2(), {59, 35, 57, 16}},
            {fresh.FieldAnnee(), {116, 56, 59, 34}},    {fresh.StaticText3(), {127, 35, 68, 16}},
            {fresh.FieldDebit(), {308, 165, 122, 34}},
            {fresh.StaticText5(), {245, 165, 60, 34}},  {fresh.StaticText6(), {245, 201, 60, 34}},
            {fresh.FieldCredit(), {308, 201, 122, 34}}, {fresh.ArrowsJour(), {41, 56, 16, 34}},
            {fresh.ArrowsMois(), {98, 56, 13, 34}},     {fresh.ArrowsAnnee(), {176, 56, 13, 34}},
            {fresh.MenuType(), {216, 54, 216, 34}},     {fresh.FieldCheque(), {300, 90, 130, 34}},
            {fresh.MenuCategorie(), {221, 130, 211, 34}}, {fresh.MenuLibelle(), {13, 165, 194, 34}},
            {fresh.BouttonOK(), {376, 247, 56, 34}},    {fresh.PushButtonToday(), {41, 90, 117, 34}},
            {fresh.CBpointage(), {41, 211, 100, 20}},   {fresh.FieldLibelle(), {10, 130, 197, 34}},
            {fresh.EcritOpMens(), {13, 247, 358, 34}},  {fresh.LabelCompte(), {52, 0, 364, 34}},
            {fresh.FieldPointage(), {6, 238, 80, 22}},
        };
        for (const auto &f : frames)
            QCOMPARE(f.w->geometry(), f.r);
        // The cheque label may only grow to the left, never over the Today button.
        const QRect chequeLabel = fresh.StaticText4()->geometry();
        // The cheque label's right edge is fixed at x 292 (207 plus a width of 86, less one); it
        // may only widen leftward, and must stay clear of the Today button, whose right edge is 41
        // + 117 - 1 = 157.
        QCOMPARE(chequeLabel.right(), 207 + 86 - 1);
        QCOMPARE(chequeLabel.top(), 91);
        QCOMPARE(chequeLabel.height(), 34);
        QVERIFY(chequeLabel.width() >= 86);
        QVERIFY(chequeLabel.left() > fresh.PushButtonToday()->geometry().right());

        // What a fresh window shows before it is attached.
        QCOMPARE(date(&fresh), QStringLiteral("15/12/2000"));
        // December, the month of the window's initial date, has 31 days.
        QCOMPARE(fresh.NbreJoursDuMoisSaisie(), 31);
        QCOMPARE(fresh.LabelCompte()->text(), QStringLiteral("Untitled"));
        QVERIFY(fresh.FieldCheque()->text().isEmpty());
        QVERIFY(!fresh.CBpointage()->isChecked());
        QVERIFY(fresh.FieldPointage()->isHidden());
        QCOMPARE(fresh.ArrowsJour()->focusPolicy(), Qt::NoFocus);
        // The popups hold the lists, in list order, none selected.
        QCOMPARE(fresh.MenuType()->count(), int(routines::nbNature));
        QCOMPARE(fresh.MenuType()->itemText(0), routines::ListeNature.at(0));
        QCOMPARE(fresh.MenuCategorie()->count(), int(routines::NbCategories));
        QCOMPARE(fresh.MenuLibelle()->count(), int(routines::NbLibelles));
        QCOMPARE(fresh.MenuLibelle()->itemText(1), QStringLiteral("Personnel cash"));
        // The popups are filled but none has a current row, so no type, category or template is
        // applied.
        QCOMPARE(fresh.MenuType()->currentIndex(), -1);
        QCOMPARE(fresh.MenuCategorie()->currentIndex(), -1);
        QCOMPARE(fresh.MenuLibelle()->currentIndex(), -1);
        // Empty until Set gives the window an account's index.
        QCOMPARE(fresh.FieldLibelle()->count(), 0);
        // Filling the template popup applies no template.
        QVERIFY(fresh.FieldLibelle()->currentText().isEmpty());
        QVERIFY(fresh.FieldDebit()->text().isEmpty());
        QVERIFY(fresh.FieldCredit()->text().isEmpty());
        QVERIFY(fresh.FieldCheque()->isEnabled());

        // The user types at most 2, 2 and 4 characters in the date fields,
        // any number in the amounts and the cheque number.
        const struct { QLineEdit *f; QString typed; QString kept; } limits[] = {
            {fresh.FieldJour(), "123", "12"},   {fresh.FieldMois(), "123", "12"},
            {fresh.FieldAnnee(), "20245", "2024"}, {fresh.FieldDebit(), "123456789012", "123456789012"},
            {fresh.FieldCheque(), "123456789012", "123456789012"},
        };
        // Each field is cleared and typed into; the date fields keep only 2, 2 and 4 characters,
        // the amounts and the cheque number all twelve.
        for (const auto &l : limits) {
            l.f->clear();
            QTest::keyClicks(l.f, l.typed);
            QCOMPARE(l.f->text(), l.kept);
        }
    }

    void layout_picture()
    {
        // Two descriptions, so the picture shows a filled popup.
        acc().LbIndex = {QStringLiteral("Bakery"), QStringLiteral("Rent")};
        openEntry();
        QVERIFY(w->isVisible());
        const QImage img = w->grab().toImage();
        // Grabbed at the screen's pixel ratio, so the image is the window's logical size times
        // that ratio.
        QCOMPARE(img.size(), QSize(450, 289) * img.devicePixelRatio());
        const QString out = QDir::temp().filePath(QStringLiteral("wsaisie.png"));
        QVERIFY(img.save(out));

        // A cheque loaded for modification.
        oLigne l;
        l.jour = QStringLiteral("07");
        l.mois = QStringLiteral("02");
        l.annee = QStringLiteral("2024");
        l.pointage = QStringLiteral("x");
        l.nature = QStringLiteral("0123456");
        l.description = QStringLiteral("Rent");
        l.code = QStringLiteral("House");
        l.debit = QStringLiteral("1,250.00");
        // Written into the ledger as row 0; its type "0123456" starts with a digit, so loading it
        // shows a cheque.
        ledger->EcritOperation(l);
        w->Get(0);
        QVERIFY(!w->grab().isNull());
        testsupport::saveShot(w, QStringLiteral("wsaisie-loaded"));
        testsupport::saveShot(ledger, QStringLiteral("wsaisie-ledger"));
    }

    void layout_keyboardOrder()
    {
        // January 2020 lies before the proposed date, so the automatic-operations button is
        // enabled and takes part in the Tab chain.
        acc().gDateAuto = 202001;   // the automatic-operations button enabled
        openEntry();
        QVERIFY(w->EcritOpMens()->isEnabled());
        // The last entry repeats the Day field: Tab from the last control comes back to the first.
        const QList<QWidget *> expected{
            w->FieldJour(), w->FieldMois(), w->FieldAnnee(), w->FieldLibelle(), w->FieldDebit(),
            w->FieldCredit(), w->CBpointage(), w->FieldCheque(), w->MenuType(), w->PushButtonToday(),
            w->MenuLibelle(), w->MenuCategorie(), w->BouttonOK(), w->EcritOpMens(), w->FieldJour()};
        // The window opens with the keyboard focus in the Day field.
        QCOMPARE(QApplication::focusWidget(), w->FieldJour());
        for (int i = 1; i < expected.size(); ++i) {
            // Tab is sent to whichever widget holds the focus now, so each step follows the
            // window's own chain.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *f = QApplication::focusWidget();
            // The description combo box takes the focus through its text.
            if (f == w->FieldLibelle()->lineEdit())
                f = w->FieldLibelle();
            QVERIFY2(f == expected.at(i), qPrintable(QStringLiteral("step %1: %2").arg(i).arg(
                                              f ? QString::fromLatin1(f->metaObject()->className()) : QString())));
        }
    }

    void opening_chequeNumberingOff()
    {
        // Cheque numbering off: the field is disabled and its label greyed.
        routines::gPrefCheque = 0;
        openEntry();
        QVERIFY(!w->FieldCheque()->isEnabled());
        QCOMPARE(w->StaticText4()->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        // It still shows the ledger's next cheque number.
        QCOMPARE(w->FieldCheque()->text(), QStringLiteral("123456"));
    }

    // ---- attachment and lifecycle ----------------------------------------------

    void set_takesTheLedgersState()
    {
        // Position, description index, proposed date, cheque counter and title are all set on the
        // ledger before the window opens, to see each one carried over.
        acc().SaisieLeft = 321;
        acc().SaisieTop = 123;
        acc().LbIndex = {QStringLiteral("Bakery"), QStringLiteral("Rent")};
        acc().joursaisie = QStringLiteral("29");
        acc().moissaisie = QStringLiteral("2");
        acc().anneesaisie = QStringLiteral("2024");
        acc().numerocheque = QStringLiteral("0000777");
        ledger->setTitle(QStringLiteral("Home.qxv"));
        // Cleared so that placing the window at the stored position can be shown not to mark the
        // ledger modified.
        ledger->bmodif = false;
        openEntry();

        QCOMPARE(w->pCompte(), &ledger->account());
        QCOMPARE(entryOf(ledger), w.data());
        QCOMPARE(w->pos(), QPoint(321, 123));
        QCOMPARE(w->LabelCompte()->text(), QStringLiteral("Home.qxv"));
        QCOMPARE(w->FieldLibelle()->count(), 2);
        QCOMPARE(w->FieldLibelle()->itemText(0), QStringLiteral("Bakery"));
        // A leap day proposed by the ledger survives whatever the fields held.
        QCOMPARE(date(w), QStringLiteral("29/2/2024"));
        // February 2024 has 29 days, so the proposed day 29 is kept.
        QCOMPARE(w->NbreJoursDuMoisSaisie(), 29);
        QCOMPARE(w->FieldCheque()->text(), QStringLiteral("0000777"));
        // A new operation starts with a single blank as its mark.
        QCOMPARE(w->FieldPointage()->text(), QStringLiteral(" "));
        // -1: no existing row is loaded, so OK adds a new operation.
        QCOMPARE(w->pNumOp(), -1);
        // Placing the window where the ledger keeps it is not a change.
        QVERIFY(!ledger->bmodif);
    }

    // The entry window needs no ledger: it works on the account it was given
    // and announces each operation it wrote, and the account its balances.
    void worksOnABareAccount()
    {
        Account account;
        account.seedNew();
        account.FieldSoldeInit = QStringLiteral("50.00");
        // A window with no ledger, attached directly to an account that lives on the stack.
        QPointer<wSaisie> bare = new wSaisie();
        bare->Set(&account, QStringLiteral("Bare.qxv"));
        bare->show();
        // Spied before the first write, so each count covers that write alone.
        QSignalSpy written(bare.data(), &wSaisie::operationWritten);
        QSignalSpy balances(&account, &Account::balancesChanged);
        bare->Get(-1);
        // Swapped so that fill and pressOK, which act on w, drive the bare window; at the end it
        // is deleted and w takes back its earlier value.
        qSwap(w, bare);
        fill(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Card"),
             QStringLiteral("Bakery"), QStringLiteral("Cash"), QStringLiteral("2.50"), QString());
        pressOK();
        QCOMPARE(errorShown(), QString());
        QCOMPARE(account.count(), 1);
        QCOMPARE(written.size(), 1);
        // The signal carries the written operation's identity and whether the ledger should centre
        // it.
        QCOMPARE(written.at(0).at(0).toULongLong(), account.idAt(0));
        QCOMPARE(written.at(0).at(1).toBool(), false);   // a new operation: shown, not centred
        // At least once, since a write may announce the balances more than once.
        QVERIFY(balances.size() >= 1);
        QVERIFY(account.isModified());

        // Modifying it replaces that very operation and asks for it centred.
        w->Get(0);
        // The loaded operation's debit is typed over; column 5 of the account holds the debit.
        typeInto(w->FieldDebit(), QStringLiteral("3.00"));
        pressOK();
        QCOMPARE(account.count(), 1);
        // Still one row: the loaded operation was replaced, not added again.
        QCOMPARE(account.cell(0, 5), QStringLiteral("3.00"));
        QCOMPARE(written.size(), 2);
        QCOMPARE(written.at(1).at(0).toULongLong(), account.idAt(0));
        QCOMPARE(written.at(1).at(1).toBool(), true);
        delete w.data();
        w = bare;
    }

    // Moving the window stores its position in the account at once and marks the ledger modified.
    void closing_storesPositionAndForgetsTheWindow()
    {
        openEntry();
        ledger->bmodif = false;
        w->move(400, 220);
        QCOMPARE(acc().SaisieLeft, 400);
        QCOMPARE(acc().SaisieTop, 220);
        QVERIFY(ledger->bmodif);   // the position is part of the document

        ledger->bmodif = false;
        // Closing keeps the stored position, adds no modification and drops the ledger's
        // reference; the window itself goes later, hence the QTRY.
        w->close();
        QVERIFY(!ledger->myWsaisie);
        QCOMPARE(acc().SaisieLeft, 400);
        QVERIFY(!ledger->bmodif);
        QTRY_VERIFY(!w);   // the window is gone

        // The next Add opens a new window at the stored place, with the
        // lists as the preferences hold them now.
        routines::ListeNature.append(QStringLiteral("Barter"));
        // The count is kept equal to the list size, as the window reads both.
        routines::nbNature = routines::ListeNature.size();
        routines::gPrefCheque = 0;
        // Add on the ledger makes a new window at the stored place, filled from the lists as they
        // are now.
        QTest::mouseClick(ledger->Boutonsaisie(), Qt::LeftButton);
        w = entryOf(ledger);
        QVERIFY(w);
        QCOMPARE(w->pos(), QPoint(400, 220));
        QCOMPARE(w->MenuType()->itemText(w->MenuType()->count() - 1), QStringLiteral("Barter"));
        QVERIFY(!w->FieldCheque()->isEnabled());

        // Closing the ledger closes its entry window first.
        w->move(410, 230);
        // The move set the modified flag, so closing the ledger asks whether to save; this queued
        // answer declines.
        seams::queueSheetAnswer(QStringLiteral("NoSave"));
        // The ledger closes its entry window along with itself.
        ledger->close();
        QTRY_VERIFY(!w);
    }

    void closing_withTheErrorSheetUp()
    {
        // OK on an empty form raises a message on the entry window.
        openEntry();
        pressOK();   // empty form: a message on the entry window
        QVERIFY(!errorShown().isEmpty());
        // Closed while the message is up.
        w->close();
        QTRY_VERIFY(!w);
        // The next entry window reports its errors as well.
        QTest::mouseClick(ledger->Boutonsaisie(), Qt::LeftButton);
        w = entryOf(ledger);
        QVERIFY(w);
        typeInto(w->FieldMois(), QStringLiteral("3"));
        typeInto(w->FieldAnnee(), QStringLiteral("1800"));
        QTest::keyClick(w->FieldAnnee(), Qt::Key_Return);
        QCOMPARE(errorShown(), Erreurs::erreur04());
    }

    void twoLedgers_eachHasItsOwnEntryWindow()
    {
        // The first ledger's window opens first, so w stays that ledger's window while the second
        // is made.
        openEntry();
        QPointer<Fenetre1> other = new Fenetre1;
        other->account().seedNew();
        other->show();
        QTest::mouseClick(other->Boutonsaisie(), Qt::LeftButton);
        QPointer<wSaisie> w2 = entryOf(other);
        QVERIFY(w2);
        QVERIFY(w2 != w);
        QCOMPARE(w2->pCompte(), &other->account());

        // fill and pressOK act on w, so the operation must land only in the first ledger's
        // account.
        fill(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Card"),
             QStringLiteral("Mine"), QStringLiteral("Cash"), QStringLiteral("2"), QString());
        pressOK();
        QCOMPARE(acc().count(), 1);
        QCOMPARE(other->account().count(), 0);

        other->bmodif = false;
        // Deleting the second ledger deletes its window and leaves the first one open.
        delete other;
        QTRY_VERIFY(!w2);
        QVERIFY(w);
    }

    // ---- loading and the selection menus ----------------------------------------

    void get_loadsARowForModification_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("menuType");
        QTest::addColumn<QString>("menuCategory");
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<bool>("ticked");

        // "X" and "x" tick the pointing box, " " and "" leave it unticked; a type that starts with
        // a digit loads as a cheque and shows that number instead of the counter; a type in the
        // list is found in any letter case; an unlisted type or category selects nothing.
        QTest::newRow("cheque number") << "X" << "0123456" << "Cash" << "Cheque" << "Cash" << "0123456" << true;
        QTest::newRow("listed type, other case") << "x" << "CARD" << "house" << "Card" << "House" << "0000999" << true;
        QTest::newRow("unknown type and category") << " " << "Barter" << "Gifts" << "" << "" << "0000999" << false;
        QTest::newRow("digit-led text is a cheque") << "" << "7up" << "Cash" << "Cheque" << "Cash" << "7up" << false;
    }

    void get_loadsARowForModification()
    {
        QFETCH(QString, mark);
        QFETCH(QString, type);
        QFETCH(QString, category);
        QFETCH(QString, menuType);
        QFETCH(QString, menuCategory);
        QFETCH(QString, cheque);
        QFETCH(bool, ticked);

        // The counter the cheque field shows when the loaded type is no cheque.
        acc().numerocheque = QStringLiteral("0000999");
        oLigne l;
        l.jour = QStringLiteral("07");
        l.mois = QStringLiteral("01");
        l.annee = QStringLiteral("2024");
        l.pointage = mark;
        l.nature = type;
        l.description = QStringLiteral("Bakery");
        l.code = category;
        l.debit = QStringLiteral("12.30");
        // Written as the only row, so it loads as row 0.
        ledger->EcritOperation(l);
        openEntry();
        w->Get(0);

        QCOMPARE(w->pNumOp(), 0);
        QCOMPARE(date(w), QStringLiteral("07/01/2024"));
        QCOMPARE(w->MenuType()->currentText(), menuType);
        QCOMPARE(w->MenuCategorie()->currentText(), menuCategory);
        QCOMPARE(w->FieldCheque()->text(), cheque);
        QCOMPARE(w->FieldLibelle()->currentText(), QStringLiteral("Bakery"));
        QCOMPARE(w->FieldDebit()->text(), QStringLiteral("12.30"));
        QCOMPARE(w->FieldCredit()->text(), QString());
        QCOMPARE(w->CBpointage()->isChecked(), ticked);
        // The mark stays as read.
        QCOMPARE(w->FieldPointage()->text(), mark);
        // The mark as read is also kept as the window's saved mark.
        QCOMPARE(w->PointageSave(), mark);

        // Preparing a new operation afterwards clears the form.
        w->Get(-1);
        // Get(-1) after a load clears the form and forgets the row; the cheque field shows the
        // counter again and the mark is a single blank.
        QCOMPARE(w->pNumOp(), -1);
        QCOMPARE(w->MenuType()->currentIndex(), -1);
        QCOMPARE(w->FieldCheque()->text(), QStringLiteral("0000999"));
        QVERIFY(w->FieldDebit()->text().isEmpty());
        QVERIFY(!w->CBpointage()->isChecked());
        QCOMPARE(w->FieldPointage()->text(), QStringLiteral(" "));
    }

    void template_fillsWithoutOverwritingTypedAmounts()
    {
        openEntry();
        // "Personnel cash TAB Cash TAB Card TAB 60 TAB blank"
        w->FieldCredit()->setText(QStringLiteral("5.00"));   // as a loaded row would
        // Selecting a template row fills description, category, type and amounts from its record;
        // the template's debit 60 shows as "60.00".
        w->MenuLibelle()->setCurrentIndex(1);
        QCOMPARE(w->FieldLibelle()->currentText(), QStringLiteral("Personnel cash"));
        QCOMPARE(w->MenuCategorie()->currentText(), QStringLiteral("Cash"));
        QCOMPARE(w->MenuType()->currentText(), QStringLiteral("Card"));
        QCOMPARE(w->FieldDebit()->text(), QStringLiteral("60.00"));
        // The template's credit is blank, so the untyped credit is emptied.
        QCOMPARE(w->FieldCredit()->text(), QString());   // not typed: replaced

        // A typed credit is kept; the debit still follows the template.
        typeInto(w->FieldCredit(), QStringLiteral("7"));
        // Typing into the credit sets its typed flag, which keeps the next template from replacing
        // it.
        QVERIFY(w->CreditSaisie());
        // Supermarket carries no amounts: the untyped debit is emptied while the typed credit
        // stays "7".
        w->MenuLibelle()->setCurrentIndex(0);   // Supermarket, no amounts
        QCOMPARE(w->FieldLibelle()->currentText(), QStringLiteral("Supermarket"));
        QCOMPARE(w->FieldDebit()->text(), QString());
        QCOMPARE(w->FieldCredit()->text(), QStringLiteral("7"));
    }

    void template_typedFlagOutlivesAdd()
    {
        openEntry();
        // Typing sets the debit's typed flag.
        typeInto(w->FieldDebit(), QStringLiteral("9"));
        QVERIFY(w->DebitSaisie());
        // Add again without OK: the field is emptied, the flag stays.
        QTest::mouseClick(ledger->Boutonsaisie(), Qt::LeftButton);
        // Add again empties the field but leaves the flag set, so the next template keeps the
        // debit empty rather than writing 60.
        QVERIFY(w->FieldDebit()->text().isEmpty());
        QVERIFY(w->DebitSaisie());
        w->MenuLibelle()->setCurrentIndex(1);   // template with a debit of 60
        QVERIFY(w->FieldDebit()->text().isEmpty());

        // A template record with fewer fields leaves the rest unselected.
        const QString lonely = w->MenuLibelle()->itemText(2);
        // The list's record 2 becomes its description alone, with no category, type or amounts.
        routines::ListeLibelles[2] = lonely;   // the description alone
        // A shorter record leaves every missing part unselected or empty.
        w->MenuLibelle()->setCurrentIndex(2);
        QCOMPARE(w->FieldLibelle()->currentText(), lonely);
        QCOMPARE(w->MenuCategorie()->currentIndex(), -1);
        QCOMPARE(w->MenuType()->currentIndex(), -1);
        QCOMPARE(w->FieldCredit()->text(), QString());
    }

    void template_listsChangedWhileOpen()
    {
        openEntry();
        // The preferences change the lists under an open window, whose popups
        // keep the rows they opened with: a row never stands for another
        // entry, and nothing fails.
        const QString personnel = routines::ListeLibelles.at(1);   // the popup's row 1
        // Record 0 now holds another description, and record 1 is still the popup's row 1; the
        // popup's rows are not refilled.
        routines::ListeLibelles = {QStringLiteral("Other\tHouse\tCard\t5.00\t "), personnel};
        // Counts are kept equal to the new list sizes.
        routines::NbLibelles = 2;
        routines::ListeCategories = {QStringLiteral("Cash")};
        routines::NbCategories = 1;
        routines::ListeNature.append(QStringLiteral("Barter"));
        routines::nbNature = routines::ListeNature.size();
        // Row 1 still applies the record it opened with.
        w->MenuLibelle()->setCurrentIndex(1);
        QCOMPARE(w->FieldLibelle()->currentText(), QStringLiteral("Personnel cash"));
        QCOMPARE(w->FieldDebit()->text(), QStringLiteral("60.00"));
        QCOMPARE(w->MenuCategorie()->currentText(), QStringLiteral("Cash"));
        // A template the list no longer holds applies nothing.
        w->FieldDebit()->clear();
        // Row 0 showed Supermarket, which the new list no longer holds, so nothing changes: the
        // description stays "Personnel cash" and the emptied debit stays empty.
        w->MenuLibelle()->setCurrentIndex(0);
        QCOMPARE(w->FieldLibelle()->currentText(), QStringLiteral("Personnel cash"));
        QVERIFY(w->FieldDebit()->text().isEmpty());
        // A type that the popup does not list selects nothing.
        w->SelNature(QStringLiteral("Barter"));
        QCOMPARE(w->MenuType()->currentIndex(), -1);
        // A category finds its own row, not the row of its new index.
        w->SelCategorie(QStringLiteral("Cash"));
        QCOMPARE(w->MenuCategorie()->currentText(), QStringLiteral("Cash"));
        // With the list emptied, selecting a template applies nothing and raises no failure.
        routines::ListeLibelles.clear();
        routines::NbLibelles = 0;
        w->MenuLibelle()->setCurrentIndex(2);
        QCOMPARE(w->FieldLibelle()->currentText(), QStringLiteral("Personnel cash"));
    }

    void pointingBox_setsTheMark()
    {
        openEntry();
        // Ticking sets the mark to "x"; unticking leaves it empty, not the single blank of a new
        // form.
        QTest::mouseClick(w->CBpointage(), Qt::LeftButton);
        QCOMPARE(w->FieldPointage()->text(), QStringLiteral("x"));
        QTest::mouseClick(w->CBpointage(), Qt::LeftButton);
        QCOMPARE(w->FieldPointage()->text(), QString());
    }

    // ---- date fields ------------------------------------------------------------

    void dates_stepping_data()
    {
        QTest::addColumn<QString>("start");   // d/m/y
        QTest::addColumn<QString>("steps");   // sequence of J+ J- M+ M- A+ A- (arrows) or wJ+ ... (wheel)
        QTest::addColumn<QString>("expected");

        // The day is clamped into the new month: 31 January 2024 goes to 29 February, and a second
        // M+ keeps 29 in March.
        QTest::newRow("month up into leap February") << "31/1/2024" << "M+" << "29/2/2024";
        QTest::newRow("month up into common February") << "31/1/2023" << "M+" << "28/2/2023";
        QTest::newRow("clamped day is not restored") << "31/1/2024" << "M+ M+" << "29/3/2024";
        QTest::newRow("month down into February") << "31/3/2023" << "M-" << "28/2/2023";
        // A leap day stepped one year on becomes 28 February, and stepping back does not restore
        // 29.
        QTest::newRow("year up from leap day") << "29/2/2024" << "A+" << "28/2/2025";
        QTest::newRow("year up then down") << "29/2/2024" << "A+ A-" << "28/2/2024";
        QTest::newRow("day up, common Feb end") << "28/2/2023" << "J+" << "1/3/2023";
        QTest::newRow("day up, leap Feb") << "28/2/2024" << "J+ J+" << "1/3/2024";
        QTest::newRow("day down into leap Feb") << "1/3/2024" << "J-" << "29/2/2024";
        QTest::newRow("day down into common Feb") << "1/3/2023" << "J-" << "28/2/2023";
        QTest::newRow("day up over the year") << "31/12/2024" << "J+" << "1/1/2025";
        QTest::newRow("day down over the year") << "1/1/2025" << "J-" << "31/12/2024";
        QTest::newRow("month up over the year") << "15/12/2024" << "M+" << "15/1/2025";
        QTest::newRow("month down over the year") << "15/1/2025" << "M-" << "15/12/2024";
        // From 29/2/2000, A- lands on 28/2/1999, and A+ brings 28/2/2000 without restoring the
        // 29th.
        QTest::newRow("2000 is leap, 1900 is not") << "29/2/2000" << "A- A+" << "28/2/2000";
        // Each wheel event steps once whatever its delta; a zero delta steps nothing.
        QTest::newRow("wheel steps once per event") << "10/5/2024" << "wJ+ wJ+ wM- wA+" << "12/4/2025";
        QTest::newRow("wheel on the arrows") << "10/5/2024" << "wAJ- wAM+" << "9/6/2024";
        QTest::newRow("wheel with zero delta") << "10/5/2024" << "wJ0" << "10/5/2024";
        // The year has no upper bound when stepped, and may pass four digits although typing keeps
        // only four.
        QTest::newRow("year steps unbounded") << "1/1/2100" << "A+" << "1/1/2101";
        QTest::newRow("year past four digits") << "1/1/9999" << "A+" << "1/1/10000";
        // The keyboard: Up and Down in a date field press its arrows.
        QTest::newRow("keys step as the arrows") << "10/5/2024" << "kJ+ kJ+ kM- kA+" << "12/4/2025";
        QTest::newRow("key down across a year") << "1/1/2024" << "kJ-" << "31/12/2023";
        // A click on a half of the pair, and a screen reader's press action.
        QTest::newRow("clicks on the halves") << "10/5/2024" << "cJ+ cM- cA-" << "11/4/2023";
        // From 10/5/2024: day down to 9, month up to 6, year up to 2025.
        QTest::newRow("press actions") << "10/5/2024" << "pJ- pM+ pA+" << "9/6/2025";
    }

    void dates_stepping()
    {
        QFETCH(QString, start);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        // The start date becomes the ledger's proposed date, so the window opens showing it
        // exactly as written.
        const QStringList d = start.split(QLatin1Char('/'));
        acc().joursaisie = d[0];
        acc().moissaisie = d[1];
        acc().anneesaisie = d[2];
        openEntry();
        QCOMPARE(date(w), start);

        // Codes: J, M and A name the day, month and year; "w" is a wheel on a field or, with "wA",
        // on its arrows; "k" is an arrow key in the field, "c" a click on one half of the arrows,
        // "p" that half's accessible press action.
        for (const QString &s : steps.split(QLatin1Char(' '))) {
            if (s == QLatin1String("J+")) clickUp(w->ArrowsJour());
            else if (s == QLatin1String("J-")) clickDown(w->ArrowsJour());
            else if (s == QLatin1String("M+")) clickUp(w->ArrowsMois());
            else if (s == QLatin1String("M-")) clickDown(w->ArrowsMois());
            else if (s == QLatin1String("A+")) clickUp(w->ArrowsAnnee());
            else if (s == QLatin1String("A-")) clickDown(w->ArrowsAnnee());
            else if (s == QLatin1String("wJ+")) wheel(w->FieldJour(), 120);
            else if (s == QLatin1String("wJ0")) wheel(w->FieldJour(), 0);
            else if (s == QLatin1String("wM-")) wheel(w->FieldMois(), -120);
            else if (s == QLatin1String("wA+")) wheel(w->FieldAnnee(), 360);
            else if (s == QLatin1String("wAJ-")) wheel(w->ArrowsJour(), -120);
            else if (s == QLatin1String("wAM+")) wheel(w->ArrowsMois(), 15);
            else if (s.size() == 3 && QStringLiteral("kcp").contains(s[0])) {
                // The second letter picks the pair of arrows and the field: J, M, otherwise the
                // year.
                UpDownArrows *arrows = s[1] == QLatin1Char('J') ? w->ArrowsJour()
                                       : s[1] == QLatin1Char('M') ? w->ArrowsMois() : w->ArrowsAnnee();
                QLineEdit *field = s[1] == QLatin1Char('J') ? w->FieldJour()
                                   : s[1] == QLatin1Char('M') ? w->FieldMois() : w->FieldAnnee();
                const bool up = s[2] == QLatin1Char('+');
                // The up or down half as a button of its own, for the click and the press action.
                QAbstractButton *half = up ? arrows->upButton() : arrows->downButton();
                if (s[0] == QLatin1Char('k'))
                    QTest::keyClick(field, up ? Qt::Key_Up : Qt::Key_Down);
                else if (s[0] == QLatin1Char('c'))
                    QTest::mouseClick(half, Qt::LeftButton);
                else
                    QAccessible::queryAccessibleInterface(half)->actionInterface()->doAction(
                        QAccessibleActionInterface::pressAction());
            } else QFAIL(qPrintable(s));
        }
        // Every way of stepping reaches the same date.
        QCOMPARE(date(w), expected);
        // The arrows never take the focus away from the day field.
        QVERIFY(w->FieldJour()->hasFocus() || !w->isActiveWindow());
    }

    void dates_oddFieldContents()
    {
        openEntry();
        // Empty day: up gives 1.
        w->FieldJour()->clear();
        // An empty day stepped up gives 1.
        clickUp(w->ArrowsJour());
        QCOMPARE(w->FieldJour()->text(), QStringLiteral("1"));
        // Empty year: up gives 1; "0" down gives -1.
        w->FieldAnnee()->clear();
        // An empty year stepped up gives 1, and 0 stepped down gives -1: the year has no lower
        // bound either.
        clickUp(w->ArrowsAnnee());
        QCOMPARE(w->FieldAnnee()->text(), QStringLiteral("1"));
        w->FieldAnnee()->setText(QStringLiteral("0"));
        clickDown(w->ArrowsAnnee());
        QCOMPARE(w->FieldAnnee()->text(), QStringLiteral("-1"));
        // Month typed 13: down gives 12; typed again and left: 12 on focus loss.
        w->FieldAnnee()->setText(QStringLiteral("2024"));
        typeInto(w->FieldMois(), QStringLiteral("13"));
        // Month 13 stepped down gives 12; stepped up it counts as past December and gives January
        // of the next year, 2025.
        clickDown(w->ArrowsMois());
        QCOMPARE(w->FieldMois()->text(), QStringLiteral("12"));
        typeInto(w->FieldMois(), QStringLiteral("13"));
        clickUp(w->ArrowsMois());
        QCOMPARE(date(w).section(QLatin1Char('/'), 1), QStringLiteral("1/2025"));
        typeInto(w->FieldMois(), QStringLiteral("0"));
        // Moving the focus away from a month of 0 turns it into 1.
        w->FieldJour()->setFocus();   // the month field loses the focus
        QCOMPARE(w->FieldMois()->text(), QStringLiteral("1"));
        // Empty month: down gives 12 of the year before.
        w->FieldMois()->clear();
        // An empty month stepped down gives December of the year before: 2025 gives 12/2024.
        clickDown(w->ArrowsMois());
        QCOMPARE(date(w).section(QLatin1Char('/'), 1), QStringLiteral("12/2024"));
        // Empty day: down gives the last day of the month before; left, "1".
        typeInto(w->FieldMois(), QStringLiteral("3"));
        // An empty day in March 2024 stepped down gives the last day of February, 29 in that leap
        // year.
        typeInto(w->FieldJour(), QString());
        clickDown(w->ArrowsJour());
        QCOMPARE(date(w), QStringLiteral("29/2/2024"));
        typeInto(w->FieldJour(), QStringLiteral("ab"));
        w->FieldMois()->setFocus();
        // Letters left in the day field turn into 1 when the field loses the focus.
        QCOMPARE(w->FieldJour()->text(), QStringLiteral("1"));
        w->FieldAnnee()->setText(QStringLiteral("2025"));

        // A day typed beyond April is clamped only when the day field is left.
        typeInto(w->FieldMois(), QStringLiteral("4"));
        // Day 31 in April stays as typed while the field keeps the focus.
        typeInto(w->FieldJour(), QStringLiteral("31"));
        QCOMPARE(w->FieldJour()->text(), QStringLiteral("31"));
        // Leaving the day field clamps it to April's last day, 30.
        w->FieldMois()->setFocus();
        QCOMPARE(w->FieldJour()->text(), QStringLiteral("30"));
        // Before it is left, the up arrow carries it into May.
        typeInto(w->FieldJour(), QStringLiteral("31"));
        // Still in the field, 31 stepped up counts as past April's end and moves to 1 May.
        clickUp(w->ArrowsJour());
        QCOMPARE(date(w), QStringLiteral("1/5/2025"));

        // Typing a year key by key over 29 February 2024 leaves 28.
        w->FieldJour()->setText(QStringLiteral("29"));
        // The day is clamped as soon as the fields shown make 29 too many, and stays 28 once they
        // reach February 2024.
        typeInto(w->FieldMois(), QStringLiteral("2"));
        typeInto(w->FieldAnnee(), QStringLiteral("2024"));
        QCOMPARE(date(w), QStringLiteral("28/2/2024"));
    }

    void dates_today()
    {
        acc().joursaisie = QStringLiteral("10");
        acc().moissaisie = QStringLiteral("3");
        acc().anneesaisie = QStringLiteral("2023");
        openEntry();
        // Today is set after opening, so the button reads it when pressed, not when the window
        // opened.
        seams::setToday(QDate(2024, 2, 29));
        QTest::mouseClick(w->PushButtonToday(), Qt::LeftButton);
        // Today fills all three fields, unpadded, whatever the proposed date was.
        QCOMPARE(date(w), QStringLiteral("29/2/2024"));
        seams::setToday(QDate(2024, 3, 5));
        QTest::mouseClick(w->PushButtonToday(), Qt::LeftButton);
        QCOMPARE(date(w), QStringLiteral("5/3/2024"));
    }

    // ---- validation ---------------------------------------------------------------

    void ok_validation_data()
    {
        // The form fields in order: day, month, year, type, description, category, debit, credit.
        QTest::addColumn<QStringList>("form");   // day, month, year, type, description, category, debit, credit
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("dateAfter");   // the fields after the failed press

        const QString ok = QString();
        auto row = [](const char *name, QStringList form, const QString &message, const char *after) {
            QTest::newRow(name) << form << message << QString::fromLatin1(after);
        };
        // The date after the press shows how far the checks got: a failing month leaves all three
        // fields as typed.
        row("month 0", {"5", "0", "2024", "Card", "Bread", "Cash", "3", ""}, Erreurs::erreur03(), "5/0/2024");
        row("month 13 left in the field", {"5", "13", "2024", "Card", "Bread", "Cash", "3", ""}, Erreurs::erreur03(), "5/13/2024");
        row("month letters", {"5", "ab", "2024", "Card", "Bread", "Cash", "3", ""}, Erreurs::erreur03(), "5/ab/2024");
        // The checks go month, year, then day: here the month passed and was normalised to "03",
        // the year failed, so the day was never reached and stays "5".
        row("year 1899, month normalised", {"5", "3", "1899", "Card", "Bread", "Cash", "3", ""}, Erreurs::erreur04(), "5/03/1899");
        row("year 2101", {"5", "03", "2101", "Card", "Bread", "Cash", "3", ""}, Erreurs::erreur04(), "5/03/2101");
        // The year must have four digits, between 1900 and 2100: 1899, 2101 and 24 are refused.
        row("two-digit year", {"5", "03", "24", "Card", "Bread", "Cash", "3", ""}, Erreurs::erreur04(), "5/03/24");
        // 29 February is refused in 2023, 1900 and 2100, none of them leap years.
        row("29 Feb 2023", {"29", "02", "2023", "Card", "Bread", "Cash", "3", ""}, Erreurs::erreur02(), "29/02/2023");
        row("29 Feb 1900", {"29", "02", "1900", "Card", "Bread", "Cash", "3", ""}, Erreurs::erreur02(), "29/02/1900");
        row("29 Feb 2100", {"29", "02", "2100", "Card", "Bread", "Cash", "3", ""}, Erreurs::erreur02(), "29/02/2100");
        row("31 April typed last", {"31", "04", "2024", "Card", "Bread", "Cash", "3", ""}, Erreurs::erreur02(), "31/04/2024");
        // Once the date passes, all three fields are normalised, the day padded to "05"; the type,
        // description, category and amounts are checked after it.
        row("no type", {"5", "03", "2024", "", "Bread", "Cash", "3", ""}, Erreurs::erreur05(), "05/03/2024");
        row("empty description", {"5", "03", "2024", "Card", "", "Cash", "3", ""}, Erreurs::erreur06(), "05/03/2024");
        row("no category", {"5", "03", "2024", "Card", "Bread", "", "3", ""}, Erreurs::erreur07(), "05/03/2024");
        row("no amount", {"5", "03", "2024", "Card", "Bread", "Cash", "", ""}, Erreurs::erreur08(), "05/03/2024");
        // A single blank counts as no amount, while two blanks with a debit of 0 are accepted.
        row("one-blank debit", {"5", "03", "2024", "Card", "Bread", "Cash", " ", ""}, Erreurs::erreur08(), "05/03/2024");
        row("debit trailing minus", {"5", "03", "2024", "Card", "Bread", "Cash", "12-", ""}, Erreurs::erreur10(), "05/03/2024");
        row("debit with a letter", {"5", "03", "2024", "Card", "Bread", "Cash", "12a", ""}, Erreurs::erreur10(), "05/03/2024");
        row("two decimal points", {"5", "03", "2024", "Card", "Bread", "Cash", "1.234.56", ""}, Erreurs::erreur10(), "05/03/2024");
        row("credit letters", {"5", "03", "2024", "Card", "Bread", "Cash", "3", "zz"}, Erreurs::erreur10(), "05/03/2024");
        // With both amounts wrong, a single message is shown.
        row("both letters: one message", {"5", "03", "2024", "Card", "Bread", "Cash", "aa", "bb"}, Erreurs::erreur10(), "05/03/2024");
        // A wrong month is reported before the wrong year and before every empty field.
        row("month checked before year", {"5", "0", "1800", "", "", "", "", ""}, Erreurs::erreur03(), "5/0/1800");
    }

    void ok_validation()
    {
        QFETCH(QStringList, form);
        QFETCH(QString, message);
        QFETCH(QString, dateAfter);

        openEntry();
        // What OK would change is captured before the press: row count, cheque counter, bank
        // balance, modified flag.
        const int rows = acc().count();
        const QString cheque = acc().numerocheque;
        const QString bank = ledger->FieldSoldeBanque()->text();
        ledger->bmodif = false;

        // Everything but the date first; then the date, the month or the day
        // typed last, and Return pressed in that field (the field keeps the
        // focus, so the text reaches OK as typed).
        w->MenuType()->setCurrentIndex(form[3].isEmpty() ? -1 : indexOf(w->MenuType(), form[3]));
        typeInto(w->FieldLibelle(), form[4]);
        w->MenuCategorie()->setCurrentIndex(form[5].isEmpty() ? -1 : indexOf(w->MenuCategorie(), form[5]));
        typeInto(w->FieldDebit(), form[6]);
        typeInto(w->FieldCredit(), form[7]);
        // For month errors the month is typed last and confirmed there, since leaving a month
        // field normalises it (0 would become 1); otherwise the day goes last, so a day such as 31
        // in April reaches OK unclamped.
        const bool monthLast = message == Erreurs::erreur03();
        typeInto(w->FieldAnnee(), form[2]);
        if (monthLast) {
            typeInto(w->FieldJour(), form[0]);
            typeInto(w->FieldMois(), form[1]);
        } else {
            typeInto(w->FieldMois(), form[1]);
            typeInto(w->FieldJour(), form[0]);
        }
        const QString descriptionBefore = w->FieldLibelle()->currentText();
        fx->sounds.clear();
        // Return in the field that still holds the focus presses OK.
        QTest::keyClick(monthLast ? w->FieldMois() : w->FieldJour(), Qt::Key_Return);

        QCOMPARE(errorShown(), message);
        QCOMPARE(date(w), dateAfter);
        // The sheet takes the activation; the field being edited keeps its text.
        QTest::qWait(20);
        QCOMPARE(date(w), dateAfter);
        // Nothing reached the ledger.
        QCOMPARE(acc().count(), rows);
        QCOMPARE(acc().numerocheque, cheque);
        QCOMPARE(ledger->FieldSoldeBanque()->text(), bank);
        QVERIFY(!ledger->bmodif);
        // A refused operation adds nothing to the description index.
        QVERIFY(acc().LbIndex.isEmpty());
        QCOMPARE(w->FieldLibelle()->currentText(), descriptionBefore);
        QCOMPARE(w->pNumOp(), -1);
        // The validation sound plays only when an operation is written.
        QVERIFY(!fx->sounds.sounds.contains(QStringLiteral("Glass")));
        QVERIFY(w->isVisible());
    }

    void ok_validationWritesTheValidatedDateParts()
    {
        openEntry();
        fill(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("1899"), QStringLiteral("Card"),
             QStringLiteral("Bread"), QStringLiteral("Cash"), QStringLiteral("3"), QString());
        pressOK();
        QCOMPARE(errorShown(), Erreurs::erreur04());
        // The month, which passed its check, is stored as the account's proposed month in its
        // normalised form.
        QCOMPARE(acc().moissaisie, QStringLiteral("03"));   // the month passed its test
        // The year failed its check, so the proposed year is not set to 1899.
        QCOMPARE(acc().anneesaisie, QStringLiteral("2024"));
    }

    // ---- hand-over ------------------------------------------------------------------

    void ok_insertsInDateOrderWithRunningBalance()
    {
        openEntry();
        // Written out of date order: 10 March, 2 March, then 10 and 11 March.
        add(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Rent"),
            QStringLiteral("50"), QString());
        add(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Salary"),
            QString(), QStringLiteral("1,000.5"));
        add(QStringLiteral("10"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("Bakery"),
            QStringLiteral("-12.5"), QString());
        // Two blanks and zero: accepted, recorded with no amount.
        add(QStringLiteral("11"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("Nothing"),
            QStringLiteral("0"), QStringLiteral("  "));

        QCOMPARE(acc().count(), 4);
        QCOMPARE(acc().cell(0, 1), QStringLiteral("02/03/2024"));
        // Credit "1,000.5" is recorded as "1,000.50"; column 6 holds credits.
        QCOMPARE(acc().cell(0, 6), QStringLiteral("1,000.50"));
        QCOMPARE(acc().cell(1, 3), QStringLiteral("Rent"));
        // Written after Rent on the same day, Bakery goes last of its day.
        QCOMPARE(acc().cell(2, 3), QStringLiteral("Bakery"));   // last of its day
        // A negative debit is kept negative, and raises the balance.
        QCOMPARE(acc().cell(2, 5), QStringLiteral("-12.50"));
        QCOMPARE(acc().cell(3, 5), QString());
        QCOMPARE(acc().cell(3, 6), QString());
        // Running balance from 100.00: +1,000.50 gives 1,100.50, -50.00 gives 1,050.50, the debit
        // of -12.50 adds 12.50 to give 1,063.00, and the empty operation leaves 1,063.00.
        QCOMPARE(acc().cell(0, 7), QStringLiteral("1,100.50"));
        QCOMPARE(acc().cell(1, 7), QStringLiteral("1,050.50"));
        QCOMPARE(acc().cell(2, 7), QStringLiteral("1,063.00"));
        QCOMPARE(acc().cell(3, 7), QStringLiteral("1,063.00"));
        QVERIFY(ledger->bmodif);
        // The last written operation, at row 3, is left selected in the ledger.
        QCOMPARE(ledger->firstSelectedRow(), 3);

        // The description index grew, sorted, and the combo box lists it.
        QCOMPARE(acc().LbIndex, (QStringList{"Bakery", "Nothing", "Rent", "Salary"}));
        // The description combo box lists the four descriptions in the index's order.
        QCOMPARE(w->FieldLibelle()->count(), 4);
        QCOMPARE(w->FieldLibelle()->itemText(0), QStringLiteral("Bakery"));
        // The form keeps date and type, clears the rest.
        QCOMPARE(date(w), QStringLiteral("11/03/2024"));
        QCOMPARE(acc().joursaisie, QStringLiteral("11"));
        QCOMPARE(w->MenuType()->currentText(), QStringLiteral("Card"));
        QCOMPARE(w->FieldLibelle()->currentText(), QString());
        QCOMPARE(w->MenuCategorie()->currentIndex(), -1);
        QVERIFY(w->FieldDebit()->text().isEmpty());
        QVERIFY(w->FieldCredit()->text().isEmpty());
        // The typed flag of the debit is cleared along with the field.
        QVERIFY(!w->DebitSaisie());
        QCOMPARE(w->pNumOp(), -1);

        // A second press fails: the description was emptied.
        pressOK();
        // The description was emptied, so a second OK fails on it.
        QCOMPARE(errorShown(), Erreurs::erreur06());
    }

    void ok_accepted_data()
    {
        QTest::addColumn<QStringList>("form");   // day, month, year, description, debit, credit
        QTest::addColumn<QStringList>("row");    // date, description, debit, credit of the recorded row
        // Year bounds 1900 and 2100 are accepted, as are both leap days; a blanks-only description
        // is recorded unchanged.
        QTest::newRow("29 Feb 2024") << QStringList{"29", "02", "2024", "Bread", "3", ""}
                                     << QStringList{"29/02/2024", "Bread", "3.00", ""};
        QTest::newRow("29 Feb 2000") << QStringList{"29", "02", "2000", "Bread", "3", ""}
                                     << QStringList{"29/02/2000", "Bread", "3.00", ""};
        QTest::newRow("bounds of the year") << QStringList{"31", "12", "2100", "Bread", "3", ""}
                                            << QStringList{"31/12/2100", "Bread", "3.00", ""};
        QTest::newRow("blanks-only description") << QStringList{"5", "3", "2024", "   ", "3", ""}
                                                 << QStringList{"05/03/2024", "   ", "3.00", ""};
        // A space as digit grouping is read too: "1 234.5" is recorded as "1,234.50".
        QTest::newRow("both amounts") << QStringList{"5", "3", "2024", "Swap", "1 234.5", "7"}
                                      << QStringList{"05/03/2024", "Swap", "1,234.50", "7.00"};
        QTest::newRow("grouped debit") << QStringList{"5", "3", "1900", "Bread", "1,234.56", ""}
                                       << QStringList{"05/03/1900", "Bread", "1,234.56", ""};
    }

    void ok_accepted()
    {
        QFETCH(QStringList, form);
        QFETCH(QStringList, row);
        openEntry();
        fill(form[0], form[1], form[2], QStringLiteral("Card"), QString(), QStringLiteral("Cash"), form[4],
             form[5]);
        // The description is typed last and confirmed with Return in its own box, so it reaches OK
        // exactly as typed, blanks included.
        typeInto(w->FieldLibelle(), form[3]);
        QTest::keyClick(w->FieldLibelle(), Qt::Key_Return);
        QCOMPARE(errorShown(), QString());
        QCOMPARE(acc().count(), 1);
        QCOMPARE(acc().cell(0, 1), row[0]);
        QCOMPARE(acc().cell(0, 3), row[1]);
        QCOMPARE(acc().cell(0, 5), row[2]);
        QCOMPARE(acc().cell(0, 6), row[3]);
    }

    void ok_descriptionIndexSortsAsTheReader()
    {
        // The index keeps the order the document reader gives it: letter
        // case aside, so that it reads the same after the document is reopened.
        acc().LbIndex = {QStringLiteral("Apple"), QStringLiteral("Zed")};
        openEntry();
        add(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("bakery"),
            QStringLiteral("2"), QString());
        // The lower-case "bakery" sorts between "Apple" and "Zed" because letter case is ignored.
        QCOMPARE(acc().LbIndex, (QStringList{"Apple", "bakery", "Zed"}));
        QCOMPARE(w->FieldLibelle()->itemText(1), QStringLiteral("bakery"));
        // Another letter case of a known description (pasted, so that no
        // completion changes it) adds nothing.
        w->Get(-1);
        fill(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Card"),
             QString(), QStringLiteral("Cash"), QStringLiteral("2"), QString());
        // Another letter case of "Zed" is set as the edit text directly; it adds no index entry
        // but the operation keeps it as entered.
        w->FieldLibelle()->setEditText(QStringLiteral("ZED"));
        pressOK();
        QCOMPARE(errorShown(), QString());
        QCOMPARE(acc().LbIndex, (QStringList{"Apple", "bakery", "Zed"}));
        QCOMPARE(w->FieldLibelle()->count(), 3);
        QCOMPARE(acc().cell(1, 3), QStringLiteral("ZED"));   // recorded as entered

        // Rebuilt from the operations alone, the index holds only "bakery" and "ZED": the two
        // entries set by hand belonged to no operation.
        acc().InitlbIndex();
        QCOMPARE(acc().LbIndex, (QStringList{"bakery", "ZED"}));   // the reader's own order
    }

    void ok_monthNormalisationClampsTheDay()
    {
        openEntry();
        // Month shown as "4": normalising it to "04" is a change of its text,
        // which brings day 31 back to 30 before the day is checked.
        fill(QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("2024"), QStringLiteral("Card"),
             QStringLiteral("Bread"), QStringLiteral("Cash"), QStringLiteral("2"), QString());
        // Day 31 is typed last and Return pressed in the day field, so the day field is never left
        // and 31 reaches OK unclamped.
        typeInto(w->FieldJour(), QStringLiteral("31"));
        QTest::keyClick(w->FieldJour(), Qt::Key_Return);
        QCOMPARE(errorShown(), QString());
        // OK normalises the month "4" to "04", which changes its text and clamps 31 to 30 before
        // the day is checked; the operation is written on 30 April.
        QCOMPARE(acc().cell(0, 1), QStringLiteral("30/04/2024"));
        QCOMPARE(date(w), QStringLiteral("30/04/2024"));
        QCOMPARE(acc().joursaisie, QStringLiteral("30"));
        QCOMPARE(acc().moissaisie, QStringLiteral("04"));
    }

    void ok_returnPressesOK()
    {
        openEntry();
        fill(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Card"),
             QStringLiteral("Bread"), QStringLiteral("Cash"), QStringLiteral("2"), QString());
        // Return in an amount field presses OK.
        QTest::keyClick(w->FieldDebit(), Qt::Key_Return);
        QCOMPARE(acc().count(), 1);
        QCOMPARE(acc().cell(0, 3), QStringLiteral("Bread"));

        // Also from a popup menu and the pointing box; Escape cancels nothing.
        fill(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Card"),
             QStringLiteral("Milk"), QStringLiteral("Cash"), QStringLiteral("2"), QString());
        // Enter on the category popup presses OK too.
        QTest::keyClick(w->MenuCategorie(), Qt::Key_Enter);
        QCOMPARE(acc().count(), 2);
        fill(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Card"),
             QStringLiteral("Eggs"), QStringLiteral("Cash"), QStringLiteral("2"), QString());
        // Escape on the pointing box neither closes the window nor clears the form.
        QTest::keyClick(w->CBpointage(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QCOMPARE(w->FieldLibelle()->currentText(), QStringLiteral("Eggs"));
        // Return on the pointing box presses OK.
        QTest::keyClick(w->CBpointage(), Qt::Key_Return);
        QCOMPARE(acc().count(), 3);
        QCOMPARE(errorShown(), QString());
    }

    void ok_returnLeavesTheAmountsUntyped()
    {
        openEntry();
        fill(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Card"),
             QStringLiteral("Bread"), QStringLiteral("Cash"), QString(), QString());
        typeInto(w->FieldDebit(), QStringLiteral("2"));
        // The Return that presses OK does not mark the debit as typed.
        QTest::keyClick(w->FieldDebit(), Qt::Key_Return);
        QCOMPARE(acc().count(), 1);
        // After the write the debit does not count as typed, so the next template may fill it.
        QVERIFY(!w->DebitSaisie());
        // So the next template fills the debit.
        w->MenuLibelle()->setCurrentIndex(1);   // debit 60
        QCOMPARE(w->FieldDebit()->text(), QStringLiteral("60.00"));
        // Any other key released in the field still counts.
        QTest::keyClick(w->FieldDebit(), Qt::Key_Right);
        QVERIFY(w->DebitSaisie());
    }

    void ok_playsTheValidationSound()
    {
        openEntry();
        fx->sounds.clear();
        add(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Bread"),
            QStringLiteral("2"), QString());
        // A write plays the sound at index 0 of the sound list once.
        QCOMPARE(fx->sounds.sounds, QStringList{QStringLiteral("Glass")});
        // "---" at index 0 silences the write.
        routines::gSonorisation[0] = QStringLiteral("---");
        fx->sounds.clear();
        add(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Milk"),
            QStringLiteral("2"), QString());
        QVERIFY(fx->sounds.sounds.isEmpty());
    }

    void ok_pointingBoxMarksTheOperation()
    {
        openEntry();
        fill(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Card"),
             QStringLiteral("Bread"), QStringLiteral("Cash"), QStringLiteral("20"), QString());
        // The box is ticked before OK, so the operation is written marked.
        QTest::mouseClick(w->CBpointage(), Qt::LeftButton);
        pressOK();
        QCOMPARE(acc().cell(0, 0), QStringLiteral("x"));
        // The bank balance counts the marked operation: 100.00 - 20.00 = 80.00.
        QCOMPARE(ledger->FieldSoldeBanque()->text(), QStringLiteral("80.00"));
        // After the write the box is unticked and the mark emptied.
        QVERIFY(!w->CBpointage()->isChecked());
        QCOMPARE(w->FieldPointage()->text(), QString());
    }

    // ---- cheque numbering --------------------------------------------------------------

    void cheques_numbering()
    {
        openEntry();
        // The counter as the seeded account holds it, six digits.
        QCOMPARE(w->FieldCheque()->text(), QStringLiteral("123456"));
        // Another type: the counter takes the seven-digit form, the field keeps its text.
        add(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Bread"),
            QStringLiteral("2"), QString());
        // Writing an operation of another type rewrites the counter in seven digits while the
        // field keeps showing its old text.
        QCOMPARE(acc().numerocheque, QStringLiteral("0123456"));
        QCOMPARE(w->FieldCheque()->text(), QStringLiteral("123456"));

        // A cheque: its number takes the type's place, the counter moves on.
        w->Get(-1);
        // A new form shows the counter in its seven-digit form.
        QCOMPARE(w->FieldCheque()->text(), QStringLiteral("0123456"));
        fill(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Cheque"),
             QStringLiteral("Plumber"), QStringLiteral("House"), QStringLiteral("80"), QString());
        pressOK();
        QCOMPARE(errorShown(), QString());
        // A cheque's number is recorded in the type column (2), and the counter moves on by one.
        QCOMPARE(acc().cell(1, 2), QStringLiteral("0123456"));
        QCOMPARE(acc().numerocheque, QStringLiteral("0123457"));
        QCOMPARE(w->FieldCheque()->text(), QStringLiteral("0123457"));

        // A number typed by hand.
        w->Get(-1);
        fill(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Cheque"),
             QStringLiteral("Doctor"), QStringLiteral("House"), QStringLiteral("30"), QString());
        typeInto(w->FieldCheque(), QStringLiteral("42"));
        pressOK();
        // A number typed by hand is recorded as typed, and the counter continues after it, padded
        // to seven digits: 42 gives 0000043.
        QCOMPARE(acc().cell(2, 2), QStringLiteral("42"));
        QCOMPARE(acc().numerocheque, QStringLiteral("0000043"));

        // Modifying a cheque does not move the counter; the field shows the counter.
        w->Get(1);
        // Row 1 is the cheque of 5 March; loading it shows its own number and selects "Cheque".
        QCOMPARE(w->FieldCheque()->text(), QStringLiteral("0123456"));
        QCOMPARE(w->MenuType()->currentText(), QStringLiteral("Cheque"));
        w->MenuCategorie()->setCurrentIndex(indexOf(w->MenuCategorie(), QStringLiteral("House")));
        pressOK();
        QCOMPARE(errorShown(), QString());
        QCOMPARE(acc().numerocheque, QStringLiteral("0000043"));
        // After the modification the field shows the counter, which did not move.
        QCOMPARE(w->FieldCheque()->text(), QStringLiteral("0000043"));
        QCOMPARE(acc().count(), 3);

        // An empty cheque field: accepted, empty type, counter 0000001.
        w->Get(-1);
        fill(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Cheque"),
             QStringLiteral("Gift"), QStringLiteral("House"), QStringLiteral("9"), QString());
        typeInto(w->FieldCheque(), QString());
        pressOK();
        QCOMPARE(errorShown(), QString());
        // With the cheque field empty the operation is accepted with an empty type, and the
        // counter restarts at 0000001.
        QCOMPARE(acc().numerocheque, QStringLiteral("0000001"));
    }

    // ---- modification by identity ----------------------------------------------------------

    void modify_replacesTheLoadedOperation_data()
    {
        QTest::addColumn<QString>("change");   // what happens to the ledger between load and OK
        QTest::addColumn<int>("countAfter");
        // The count after: the loaded operation is replaced; with the row above deleted one fewer;
        // with an earlier operation posted one more; with the loaded operation itself deleted, OK
        // writes it again as a new one.
        QTest::newRow("nothing") << "none" << 3;
        QTest::newRow("sorted by description") << "sort" << 3;
        QTest::newRow("sorted by date descending") << "down" << 3;
        QTest::newRow("row above deleted") << "delete-above" << 2;
        QTest::newRow("operation posted before it") << "insert-before" << 4;
        QTest::newRow("loaded operation deleted") << "delete-loaded" << 3;
    }

    void modify_replacesTheLoadedOperation()
    {
        QFETCH(QString, change);
        QFETCH(int, countAfter);

        openEntry();
        add(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Alpha"),
            QStringLiteral("1"), QString());
        add(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Beta"),
            QStringLiteral("2"), QString());
        add(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Zulu"),
            QStringLiteral("3"), QString());

        // Load "Beta" through the ledger's Modify.
        ledger->selectRow(1);
        // Modif. on the ledger loads the selected row into the entry window.
        QTest::mouseClick(ledger->ButtonModif(), Qt::LeftButton);
        QCOMPARE(w->FieldLibelle()->currentText(), QStringLiteral("Beta"));
        const quint64 betaId = acc().idAt(1);
        // The window holds the loaded operation's identity, not only its row, so the changes
        // below, which move or remove rows, cannot make OK replace another operation.
        QCOMPARE(w->pIdOp(), betaId);

        if (change == QLatin1String("sort")) {
            ledger->ListOperation_HeaderPressed(3);   // by description
            ledger->ListOperation_HeaderPressed(3);   // twice: descending, Beta moves
        } else if (change == QLatin1String("down")) {
            ledger->TriParDateDown();
        } else if (change == QLatin1String("delete-above")) {
            // Removes Alpha, shifting Beta up one row.
            acc().removeOperationRow(0);
        } else if (change == QLatin1String("insert-before")) {
            oLigne l;
            l.jour = QStringLiteral("01");
            l.mois = QStringLiteral("01");
            l.annee = QStringLiteral("2024");
            l.nature = QStringLiteral("Card");
            l.description = QStringLiteral("Early");
            l.code = QStringLiteral("Cash");
            l.debit = QStringLiteral("4.00");
            // Written on 1 January, it goes before every other operation.
            ledger->EcritOperation(l);
        } else if (change == QLatin1String("delete-loaded")) {
            // Removes the loaded operation itself, found by its identity.
            acc().removeOperationRow(acc().rowOfId(betaId));
        }

        typeInto(w->FieldLibelle(), QStringLiteral("Beta changed"));
        typeInto(w->FieldDebit(), QStringLiteral("20"));
        pressOK();
        QCOMPARE(errorShown(), QString());

        QCOMPARE(acc().count(), countAfter);
        QStringList descriptions;
        for (int r = 0; r < acc().count(); ++r)
            descriptions << acc().cell(r, 3);
        // The old description is gone and the new one appears exactly once, with the debit typed
        // and the loaded date.
        QVERIFY2(!descriptions.contains(QStringLiteral("Beta")), qPrintable(descriptions.join(',')));
        QCOMPARE(descriptions.count(QStringLiteral("Beta changed")), 1);
        // The others are all still there.
        QVERIFY(descriptions.contains(QStringLiteral("Zulu")));
        // Alpha is gone only where the test removed it.
        if (change != QLatin1String("delete-above"))
            QVERIFY(descriptions.contains(QStringLiteral("Alpha")));
        const int row = int(descriptions.indexOf(QStringLiteral("Beta changed")));
        QCOMPARE(acc().cell(row, 5), QStringLiteral("20.00"));
        QCOMPARE(acc().cell(row, 1), QStringLiteral("02/03/2024"));
        // After the write no row is loaded any more.
        QCOMPARE(w->pNumOp(), -1);
        QVERIFY(ledger->bmodif);

        // The next complete entry is a new operation.
        add(QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("Next"),
            QStringLiteral("1"), QString());
        // The next full entry adds an operation rather than replacing one.
        QCOMPARE(acc().count(), countAfter + 1);
    }

    // ---- automatic operations of a chosen month ------------------------------------------------

    void autos_enablingRule_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("enabled");
        // With the last written month March 2024, only a later month enables the button; an empty
        // month counts as later when the year is later.
        QTest::newRow("next month") << "4" << "2024" << true;
        QTest::newRow("same month") << "3" << "2024" << false;
        QTest::newRow("earlier year") << "12" << "2023" << false;
        QTest::newRow("empty month, later year") << "" << "2025" << true;
    }

    void autos_enablingRule()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(bool, enabled);
        acc().gDateAuto = 202403;
        openEntry();
        // The year is typed before the month, so the last keystroke is in the month field.
        typeInto(w->FieldAnnee(), year);
        typeInto(w->FieldMois(), month);
        QCOMPARE(w->EcritOpMens()->isEnabled(), enabled);
    }

    void autos_writeTheMonthShown()
    {
        acc().gDateAuto = 202403;
        // A monthly record with day 31 and a debit of 500.00.
        ledger->FieldOpAutoMois() << QStringList{" ", "31", "Transfer", "Rent", "House", "500.00", "", ""};
        // An annual record with day 15 and a debit of 90.00.
        ledger->FieldOpAutoAnnee() << QStringList{"", "15 JFMAMJJASOND", "Card", "Insurance", "Car", "90.00", "", "1,080.00", "010203040506070809101112"};
        pressMonthButton(QStringLiteral("6"), QStringLiteral("2024"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(errorShown(), QString());

        // June only; the monthly one on the 30th (clamped), the annual on the 15th.
        QCOMPARE(acc().count(), 2);
        // Only June 2024 is written; the annual operation goes on the 15th, first in date order.
        QCOMPARE(acc().cell(0, 1), QStringLiteral("15/06/2024"));
        QCOMPARE(acc().cell(0, 3), QStringLiteral("Insurance"));
        // The monthly day 31 is clamped to June's last day, 30.
        QCOMPARE(acc().cell(1, 1), QStringLiteral("30/06/2024"));
        // 100.00 - 90.00 - 500.00 = -490.00.
        QCOMPARE(acc().cell(1, 7), QStringLiteral("-490.00"));   // running balance recomputed
        // The last written month becomes June 2024.
        QCOMPARE(ledger->gDateAuto, 202406);
        // The chosen month and year become the account's proposed date, unpadded.
        QCOMPARE(acc().moissaisie, QStringLiteral("6"));
        QCOMPARE(acc().anneesaisie, QStringLiteral("2024"));
        // The button is disabled again, since the month shown is no longer later than the last
        // written one.
        QVERIFY(!w->EcritOpMens()->isEnabled());
        QVERIFY(ledger->bmodif);   // by the insertions
    }

    // The month's operations are judged together and go in together: when
    // together they would take a balance out of the range, neither goes in,
    // the message says so and the month stays to be written.
    void autos_monthRefusedWhole()
    {
        acc().gDateAuto = 202403;
        acc().FieldSoldeInit = QStringLiteral("0.00");
        // A credit of 9,999,999,999,998.99 from a zero initial balance puts the balance near the
        // top of its range.
        acc().appendOperationRow({" ", "15/06/2024", "Transfer", "Inheritance", "Family", "", "9,999,999,999,998.99", "", "1"});
        acc().CalcSolde();
        // Two June credits of 2.00 each; together they would carry the balance out of the range.
        ledger->FieldOpAutoMois() << QStringList{" ", "20", "Transfer", "Refund", "House", "", "2.00", ""};
        ledger->FieldOpAutoAnnee() << QStringList{"", "21 JFMAMJJASOND", "Card", "Bonus", "Car", "", "2.00", "", "06"};
        pressMonthButton(QStringLiteral("6"), QStringLiteral("2024"));
        if (QTest::currentTestFailed())
            return;
        // Both are refused at once with erreur10: no row is added, the last written month stays
        // March, the button stays enabled and the ledger unmodified.
        QCOMPARE(errorShown(), Erreurs::erreur10());
        QCOMPARE(acc().count(), 1);
        QCOMPARE(ledger->gDateAuto, 202403);
        QVERIFY(w->EcritOpMens()->isEnabled());
        QVERIFY(!ledger->bmodif);
    }

    void autos_optionKeyAndWheelEnable()
    {
        acc().gDateAuto = 202403;
        ledger->FieldOpAutoMois() << QStringList{" ", "05", "Transfer", "Rent", "House", "500.00", "", ""};
        // The pointer reaches the entry window only where no other window lies.
        ledger->setGeometry(0, 0, 750, 300);
        acc().SaisieLeft = 0;
        acc().SaisieTop = 340;
        openEntry();
        typeInto(w->FieldMois(), QStringLiteral("1"));
        typeInto(w->FieldAnnee(), QStringLiteral("2024"));
        // January 2024 is not later than March 2024, so the button is disabled.
        QVERIFY(!w->EcritOpMens()->isEnabled());

        // Moving over the disabled button without Alt: stays disabled.
        QTest::mouseMove(w->EcritOpMens(), QPoint(20, 10));
        QVERIFY(!w->EcritOpMens()->isEnabled());
        // With Alt held (its current state), the move enables it; the event
        // itself carries no modifier.
        seams::setKeyboardModifiers(Qt::AltModifier);
        QTest::mouseMove(w->EcritOpMens(), QPoint(30, 12));
        QVERIFY(w->EcritOpMens()->isEnabled());
        // The click writes January's operation and moves the last written month back to January
        // 2024.
        QTest::mouseClick(w->EcritOpMens(), Qt::LeftButton);
        QCOMPARE(acc().count(), 1);
        QCOMPARE(acc().cell(0, 1), QStringLiteral("05/01/2024"));
        QCOMPARE(ledger->gDateAuto, 202401);   // moved back to the chosen month
        // Disabled after the write, even with Alt still held.
        QVERIFY(!w->EcritOpMens()->isEnabled());   // even with Alt still held

        // A wheel event over the disabled button enables it, whatever its delta.
        seams::setKeyboardModifiers(std::nullopt);
        // Retyping the month re-applies the rule, disabling the button again.
        typeInto(w->FieldMois(), QStringLiteral("1"));
        QVERIFY(!w->EcritOpMens()->isEnabled());
        // A wheel event with a zero delta still enables the disabled button.
        wheel(w->EcritOpMens(), 0);
        QVERIFY(w->EcritOpMens()->isEnabled());

        // The same, handed to the window at the button's place, as the
        // platform delivers it.
        typeInto(w->FieldMois(), QStringLiteral("1"));
        QVERIFY(!w->EcritOpMens()->isEnabled());
        // The button's geometry is in window coordinates, so its centre is a point in the window,
        // where Qt finds the widget that receives the event.
        const QPointF at = w->EcritOpMens()->geometry().center();
        QWheelEvent ev(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->windowHandle(), &ev);
        QVERIFY(w->EcritOpMens()->isEnabled());
    }

    void autos_refusals_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        // The month is checked before the year; an empty month is refused like 13, and 1900 and
        // 2100 are accepted.
        QTest::newRow("month 13") << "13" << "2024" << Erreurs::erreur03();
        QTest::newRow("empty month") << "" << "2024" << Erreurs::erreur03();
        QTest::newRow("year 1899") << "5" << "1899" << Erreurs::erreur04();
        QTest::newRow("year 2101") << "5" << "2101" << Erreurs::erreur04();
        QTest::newRow("both wrong: month first") << "0" << "3000" << Erreurs::erreur03();
        QTest::newRow("year 1900 accepted") << "5" << "1900" << QString();
        QTest::newRow("year 2100 accepted") << "5" << "2100" << QString();
    }

    void autos_refusals()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, message);
        acc().gDateAuto = 202403;
        ledger->FieldOpAutoMois() << QStringList{" ", "05", "Transfer", "Rent", "House", "500.00", "", ""};
        openEntry();
        w->FieldMois()->setText(month);
        w->FieldAnnee()->setText(year);
        w->FieldJour()->setText(QStringLiteral("35"));   // the day plays no part
        // The wheel enables the button whatever the month shown, so the click reaches the checks.
        wheel(w->EcritOpMens(), 120);
        QTest::mouseClick(w->EcritOpMens(), Qt::LeftButton);
        QCOMPARE(errorShown(), message);
        if (message.isEmpty()) {
            // Accepted: the one monthly record is written.
            QCOMPARE(acc().count(), 1);
        } else {
            QCOMPARE(acc().count(), 0);
            QCOMPARE(ledger->gDateAuto, 202403);
            // Refused: nothing written, the last written month unchanged, and the button stays
            // enabled.
            QVERIFY(w->EcritOpMens()->isEnabled());
        }
    }
};

QTEST_MAIN(TstWSaisie)
#include "tst_wsaisie.moc"
