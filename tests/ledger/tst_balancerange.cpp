// Every door through which a value enters an account, driven on a real
// ledger window offscreen, with values that take a balance just to the end
// of the range of amounts and balances, or one cent past it: the initial
// balance typed and committed by Return, typed and left, typed and saved
// while the field is still open; Paste, Import, the posting of automatic
// operations, the entry window's OK and the deletion of a row. Inside, the change is made and the balance shown is the exact
// sum; outside, it is refused with the numeric-value message and the account
// stays as it was.

#include "document/account.h"
#include "entry/wsaisie.h"
#include "entrytest.h"
#include "foundations/erreurs.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"
#include "shell/dialogs.h"
#include "testsupport.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

enum class Door { Return, Left, SavedOpen, Paste, Import, Posting, Entry, Delete };

// Display form in the current locale of a file-form amount.
QString shown(const char *file) { return routines::File2Util(QString::fromLatin1(file)); }

// The initial balance line of a saved document.
QString initialLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.endsWith("// Initial balance"))
            return QString::fromLatin1(line.first(line.indexOf('\t')));
    return {};
}

} // namespace

class TestBalanceRange : public QObject {
    Q_OBJECT
private slots:
    void everyDoorKeepsTheRange_data();
    void everyDoorKeepsTheRange();
    void cleanup();

private:
    std::optional<testsupport::WindowFixture> m_fx;
    QList<QPointer<Fenetre1>> m_windows;
};

void TestBalanceRange::cleanup()
{
    ledgertest::deleteLedgers(m_windows);
    m_fx.reset();
}

void TestBalanceRange::everyDoorKeepsTheRange_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("door");
    // What the door takes: the initial balance typed, or the credit of the
    // operation that comes in, as a file-form amount.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("inside");

    // The account: an initial balance of 9,999,999,999,000.00 and a credit
    // of 1.00 on 01/03/2024. A typed initial balance of 9,999,999,999,998.99
    // takes the balance to 9,999,999,999,999.99, the end of the range; an
    // operation that comes in with a credit of 998.99 does the same, and so
    // does the deletion of a debit of 998.99 that a credit of as much follows.
    const QList<QPair<const char *, QLocale>> locales{
        {"en", QLocale(QLocale::English, QLocale::UnitedStates)},
        {"de", QLocale(QLocale::German, QLocale::Germany)}};
    const QList<QPair<const char *, Door>> doors{{"Return", Door::Return},   {"left", Door::Left},
                                                 {"saved open", Door::SavedOpen}, {"paste", Door::Paste},
                                                 {"import", Door::Import}, {"posting", Door::Posting},
                                                 {"entry window", Door::Entry}, {"delete", Door::Delete}};
    for (const auto &[lname, locale] : locales)
        for (const auto &[dname, door] : doors) {
            const bool typed = door == Door::Return || door == Door::Left || door == Door::SavedOpen;
            QTest::addRow("%s, %s, inside", dname, lname)
                << locale << int(door) << QByteArray(typed ? "9999999999998.99" : "998.99") << true;
            QTest::addRow("%s, %s, one cent outside", dname, lname)
                << locale << int(door) << QByteArray(typed ? "9999999999999.00" : "999.00") << false;
        }
    // Where "," groups, "9999999999999,99" is the number the field shows:
    // 999,999,999,999,999.00, far outside.
    QTest::addRow("Return, en, a comma that groups")
        << locales[0].second << int(Door::Return) << QByteArray("9999999999999,99") << false;
}

void TestBalanceRange::everyDoorKeepsTheRange()
{
    QFETCH(QLocale, locale);
    QFETCH(int, door);
    QFETCH(QByteArray, value);
    QFETCH(bool, inside);
    testsupport::WindowFixture::Options options;
    options.today = QDate(2024, 3, 15);
    options.locale = locale;
    m_fx.emplace(options);
    routines::gSauvegardeAuto = false;

    auto *w = new Fenetre1;
    m_windows << w;
    Account &a = w->account();
    a.TriListOperation = 1;
    a.FieldSoldeInit = shown("9999999999000.00");
    a.appendOperationRow({" ", "01/03/2024", "Card", "Gift", "Misc", "", shown("1.00"), "", "1"});
    a.gDateAuto = 202403;
    ledgertest::settleAndShow(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const QString initBefore = a.FieldSoldeInit;
    QCOMPARE(a.cell(0, 7), shown("9999999999001.00"));
    const QString largest = routines::File2Util_solde(QStringLiteral("9999999999999.99"));

    // The value as the user or the file gives it in this locale.
    QString text = QString::fromLatin1(value);
    if (!text.contains(QLatin1Char(',')))
        text.replace(QLatin1Char('.'), routines::DecimalSeparator());
    const Door d = Door(door);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("account.qxv"));
    if (d == Door::Delete) {
        a.appendOperationRow({" ", "02/03/2024", "Card", "Spent", "Misc", shown(value.constData()), "", "", "1"});
        a.appendOperationRow({" ", "03/03/2024", "Card", "Back", "Misc", "", shown(value.constData()), "", "1"});
        w->CalcSolde();
        w->CalcSoldeBanque();
        a.bmodif = false;
    }
    const int countBefore = a.count();
    const QString lastBefore = a.cell(countBefore - 1, 7);
    int countAfter = countBefore;
    switch (d) {
    case Door::Return:
    case Door::Left:
    case Door::SavedOpen: {
        QLineEdit *field = w->FieldSoldeInit();
        seams::setTicks(5000);
        QTest::mouseClick(field, Qt::LeftButton);
        seams::setTicks(5100);
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(!field->isReadOnly());
        testsupport::typeInto(field, text);
        if (d == Door::Return) {
            QTest::keyClick(field, Qt::Key_Return);
            if (!inside) {
                // Refused: the field stays open for a correction; leaving it
                // gives back the value before.
                QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
                w->SearchField1()->setFocus();
            }
        } else if (d == Door::Left) {
            w->SearchField1()->setFocus();
            if (!inside)
                QTRY_COMPARE(testsupport::errorShown(), Erreurs::erreur10());
        } else {
            w->myFile = path;
            w->_FileSave_Action();
            if (!inside)
                QTRY_COMPARE(testsupport::errorShown(), Erreurs::erreur10());
            // What was written is what the account holds now.
            QCOMPARE(initialLine(path), routines::Util2File(a.FieldSoldeInit));
        }
        QTRY_VERIFY(field->isReadOnly());
        QCOMPARE(field->text(), a.FieldSoldeInit);
        if (inside) {
            QCOMPARE(routines::Util2File(a.FieldSoldeInit), QStringLiteral("9999999999998.99"));
            if (d != Door::Left) {   // leaving the field recomputes nothing
                QCOMPARE(a.cell(0, 7), largest);
                QCOMPARE(w->FieldSoldeBanque()->text(), shown("9999999999998.99"));
            }
        }
        break;
    }
    case Door::Paste: {
        shell::setClipboardText(QStringLiteral(" \t05/03/2024\tCard\tPasted\tMisc\t\t%1\t \tgeneral\r").arg(text));
        w->_EditPaste_Action();
        if (!inside)
            QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
        countAfter = 2;
        break;
    }
    case Door::Import: {
        w->ImporterTXT(QStringLiteral(" \t05\t03\t2024\tCard\tImported\tMisc\t\t%1\t\r\n").arg(text).toUtf8());
        if (!inside)
            QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
        countAfter = 2;
        break;
    }
    case Door::Posting: {
        a.FieldOpAutoMois = {{" ", "05", "Card", "Auto", "Misc", "", shown(value.constData()), ""}};
        a.gDateAuto = 202402;
        w->AjouteOpAuto();
        if (!inside) {
            QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
            QCOMPARE(a.gDateAuto, qint64(202402));   // the month is still due
        } else {
            QCOMPARE(a.gDateAuto, qint64(202403));
        }
        countAfter = 2;
        break;
    }
    case Door::Entry: {
        QTest::mouseClick(w->Boutonsaisie(), Qt::LeftButton);
        wSaisie *entry = entryOf(w);
        QVERIFY(entry);
        entry->FieldJour()->setText(QStringLiteral("5"));
        entry->FieldMois()->setText(QStringLiteral("3"));
        entry->FieldAnnee()->setText(QStringLiteral("2024"));
        entry->MenuType()->setCurrentIndex(entry->MenuType()->findText(routines::nature01(), Qt::MatchFixedString));
        entry->MenuCategorie()->setCurrentIndex(
            entry->MenuCategorie()->findText(routines::Categorie01(), Qt::MatchFixedString));
        entry->FieldLibelle()->setEditText(QStringLiteral("Entered"));
        entry->FieldCredit()->setText(text);
        QTest::mouseClick(entry->BouttonOK(), Qt::LeftButton);
        if (!inside)
            QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
        countAfter = 2;
        break;
    }
    case Door::Delete: {
        w->ListOperation()->selectRow(1);
        QCOMPARE(w->selectedRows(), QList<int>{1});
        seams::queueSheetAnswer(QStringLiteral("Delete"));
        QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
        if (!inside)
            QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
        countAfter = 2;
        break;
    }
    }

    if (inside) {
        QCOMPARE(a.count(), countAfter);
        if (countAfter != countBefore || d == Door::Delete)
            QCOMPARE(a.cell(a.count() - 1, 7), largest);
        QVERIFY(a.balancesInRange());
    } else {
        // The account as it was.
        QCOMPARE(a.count(), countBefore);
        QCOMPARE(a.FieldSoldeInit, initBefore);
        QCOMPARE(a.cell(countBefore - 1, 7), lastBefore);
    }
}

QTEST_MAIN(TestBalanceRange)
#include "tst_balancerange.moc"
