// The entry window's description popup as operations with new descriptions
// are written: the account's index and the popup gain the new description
// in its place, exactly as refilling them from a sorted index would show.

#include "document/account.h"
#include "entry/wsaisie.h"
#include "entrytest.h"
#include "foundations/errorwindow.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {

using testsupport::errorShown;
using testsupport::typeInto;

// Lists the combo box's item texts in row order, so a whole popup can be checked in one QCOMPARE
// against a list; an empty combo gives an empty list, which equals an empty index.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The index after the plain addition: appended, the whole index sorted.
void plainAdd(QStringList &index, const QString &description)
{
    // A description already held in any letter case adds nothing: with "rent" in the index, "RENT"
    // and "Rent" leave it as it was, which is why the test then expects the popup's current row
    // unchanged.
    if (index.contains(description, Qt::CaseInsensitive))
        return;
    index.append(description);
    // Stable sort with letter case ignored first; only texts equal apart from case fall back to
    // the case-sensitive comparison, so "Rent" would sort before "rent" because 'R' comes before
    // 'r' in UTF-16.
    std::stable_sort(index.begin(), index.end(), [](const QString &x, const QString &y) {
        const int c = x.compare(y, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x < y;
    });
}

} // namespace

class TstDescriptionPopup : public QObject {
    Q_OBJECT
private:
    // QPointer fields turn null when their widget is deleted, so cleanup deletes the ledger only
    // if it still exists.
    QPointer<Fenetre1> ledger;
    QPointer<wSaisie> w;
    // Handed to the seams in init and taken back in cleanup, before the seams are reset.
    seams::RecordingSoundSink sounds;

    Account &acc() { return ledger->account(); }

    // Writes one new operation: Get(-1) prepares the form, the date goes month, year, then day,
    // and the description is set as edit text rather than typed key by key; the OK click must
    // raise no error message.
    void add(const QString &description)
    {
        w->Get(-1);
        typeInto(w->FieldMois(), QStringLiteral("3"));
        typeInto(w->FieldAnnee(), QStringLiteral("2024"));
        typeInto(w->FieldJour(), QStringLiteral("4"));
        w->MenuType()->setCurrentIndex(w->MenuType()->findText(QStringLiteral("Card"), Qt::MatchFixedString));
        w->FieldLibelle()->setEditText(description);
        w->MenuCategorie()->setCurrentIndex(
            w->MenuCategorie()->findText(QStringLiteral("Cash"), Qt::MatchFixedString));
        typeInto(w->FieldDebit(), QStringLiteral("1.00"));
        QTest::mouseClick(w->BouttonOK(), Qt::LeftButton);
        QCOMPARE(errorShown(), QString());
    }

    // What the popup shows when it is filled afresh from the index.
    void compareWithRefill()
    {
        // A second window, never shown, attached to the same account, fills its popup from the
        // index as a new window does; the window under test must match it in items, current row
        // and current text.
        wSaisie fresh;
        fresh.Set(&acc(), QStringLiteral("fresh"));
        QCOMPARE(itemsOf(w->FieldLibelle()), itemsOf(fresh.FieldLibelle()));
        QCOMPARE(w->FieldLibelle()->currentIndex(), fresh.FieldLibelle()->currentIndex());
        QCOMPARE(w->FieldLibelle()->currentText(), fresh.FieldLibelle()->currentText());
    }

private slots:
    // Each test starts from fixed seams: today is 5 March 2024, a known screen area, and US
    // English so amounts such as "1.00" read as entered.
    void init()
    {
        seams::resetAll();
        seams::setToday(QDate(2024, 3, 5));
        seams::setMainScreenArea(QRect(0, 0, 1920, 1080));
        seams::setSoundSink(&sounds);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        routines::InitSettings();
        // The default lists must hold the "Card" type and the "Cash" category that add selects by
        // text, or its OK would raise an error.
        routines::ListesParDefaut();
        ledger = new Fenetre1;
        acc().seedNew();
        acc().FieldSoldeInit = QStringLiteral("100.00");
        ledger->show();
    }

    void cleanup()
    {
        if (ErreurWindow *sheet = ErreurWindow::existing())
            sheet->hide();
        if (ledger) {
            // Cleared so the ledger is deleted as one holding no unsaved changes.
            ledger->bmodif = false;
            delete ledger;
        }
        seams::setSoundSink(nullptr);
        seams::resetAll();
    }

    void newDescriptionsTakeTheirPlace_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("added");
        // Additions land first ("Apple"), inside and last ("zzz"); "RENT", "Rent" and "école"
        // differ from held entries only by letter case, while "ecole" differs by its accent and so
        // is new.
        QTest::newRow("first, middle, last, case variants")
            << QStringList{"Bakery", "rent", "Zoo", "École"}
            << QStringList{"Apple", "RENT", "Market", "zzz", "ecole", "école", "bakery 2", "Rent"};
        // Starts from an empty index; "only" then repeats "Only" in another letter case and must
        // add nothing.
        QTest::newRow("empty index") << QStringList{} << QStringList{"Only", "only", "Another"};
    }

    void newDescriptionsTakeTheirPlace()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, added);
        for (const QString &d : existing)
            acc().appendOperationRow({QStringLiteral(" "), QStringLiteral("01/03/2024"), QStringLiteral("Card"), d,
                                      QStringLiteral("Cash"), QStringLiteral("1.00"), QStringLiteral("0.00"),
                                      QString(), QStringLiteral("1")});
        // Rebuilds the index from the operations just appended, before the entry window opens and
        // fills its popup from it.
        acc().InitlbIndex();
        ledger->showEntryWindow();
        w = entryOf(ledger);
        QVERIFY(w);
        // Model of the index, advanced by plainAdd beside each real addition and compared with
        // both the account's index and the popup.
        QStringList plain = acc().LbIndex;
        QCOMPARE(itemsOf(w->FieldLibelle()), plain);

        for (int i = 0; i < added.size(); ++i) {
            // The popup's current row does not change what an addition leaves.
            if (w->FieldLibelle()->count() > 1)
                w->FieldLibelle()->setCurrentIndex(w->FieldLibelle()->count() - 1);
            const int currentBefore = w->FieldLibelle()->currentIndex();
            const qsizetype sizeBefore = plain.size();
            add(added.at(i));
            plainAdd(plain, added.at(i));
            QCOMPARE(acc().LbIndex, plain);
            QCOMPARE(itemsOf(w->FieldLibelle()), plain);
            // Only a description that grew the index must match a fresh fill; otherwise the
            // popup's current row must stay where it was.
            if (plain.size() > sizeBefore)
                compareWithRefill();
            else   // already there, letter case aside: the popup is left alone
                QCOMPARE(w->FieldLibelle()->currentIndex(), currentBefore);
            // The written operation's description is cleared from the form in both cases.
            QVERIFY(w->FieldLibelle()->currentText().isEmpty());
        }
    }

    // A popup that no longer matches the index is filled afresh.
    void popupOutOfStepIsRefilled()
    {
        acc().LbIndex = {QStringLiteral("Bakery"), QStringLiteral("Rent")};
        ledger->showEntryWindow();
        w = entryOf(ledger);
        QVERIFY(w);
        // Changed behind the open popup's back, so the popup and the index disagree before the
        // next addition.
        acc().LbIndex.prepend(QStringLiteral("Aardvark"));
        add(QStringLiteral("Market"));
        // The popup now shows the whole index, "Aardvark" included, with "Market" in its sorted
        // place.
        QCOMPARE(itemsOf(w->FieldLibelle()),
                 (QStringList{"Aardvark", "Bakery", "Market", "Rent"}));
        compareWithRefill();
    }
};

QTEST_MAIN(TstDescriptionPopup)
#include "tst_descriptionpopup.moc"
