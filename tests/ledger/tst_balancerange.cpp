// Every door through which a value enters an account, driven on a real
// ledger window offscreen, with values that take a balance just to the end
// of the range of amounts and balances, or one cent past it: the initial
// balance typed and committed by Return, typed and left, typed and saved
// while the field is still open; Paste, Import of .txt and .csv files, the
// posting of automatic operations, the entry window's OK on a new or a loaded
// operation, the deletion of a row, and pointing or unpointing a row by the
// Pointing button or by a double click. Inside, the change is made and the
// balance shown is the exact sum; outside, it is refused with the
// numeric-value message and the account stays as it was.
//
// The balances the range bounds are the account's in date order, whatever
// column the list is sorted by, and start from the committed initial balance,
// whatever an open initial balance field holds: the same doors are walked
// with the list sorted by description over an account whose sums in list
// order leave the range while its balances in date order do not, and with
// the initial balance field open on a value of its own.

#include "document/account.h"
#include "entry/wsaisie.h"
#include "entrytest.h"
#include "foundations/erreurs.h"
#include "foundations/errorwindow.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "ledger/fenetre1.h"
#include "ledger/ledgertest.h"
#include "shell/dialogs.h"
#include "shell/menubar1.h"
#include "testsupport.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

enum class Door {
    Return, Left, SavedOpen,   // the initial balance field
    Paste, ImportTxt, ImportCsv, Posting, Entry, Modify, Delete,
    PointButton, PointDoubleClick, UnpointButton, UnpointDoubleClick
};

const QList<QPair<const char *, Door>> kDoors{
    {"Return", Door::Return},
    {"left", Door::Left},
    {"saved open", Door::SavedOpen},
    {"paste", Door::Paste},
    {"import .txt", Door::ImportTxt},
    {"import .csv", Door::ImportCsv},
    {"posting", Door::Posting},
    {"entry window", Door::Entry},
    {"entry window, loaded operation", Door::Modify},
    {"delete", Door::Delete},
    {"point by the button", Door::PointButton},
    {"point by a double click", Door::PointDoubleClick},
    {"unpoint by the button", Door::UnpointButton},
    {"unpoint by a double click", Door::UnpointDoubleClick},
};

bool typedDoor(Door d) { return d == Door::Return || d == Door::Left || d == Door::SavedOpen; }
bool pointingDoor(Door d)
{
    return d == Door::PointButton || d == Door::PointDoubleClick || d == Door::UnpointButton
           || d == Door::UnpointDoubleClick;
}
bool unpointing(Door d) { return d == Door::UnpointButton || d == Door::UnpointDoubleClick; }
// Doors that bring a new operation into the account.
bool addingDoor(Door d)
{
    return d == Door::Paste || d == Door::ImportTxt || d == Door::ImportCsv || d == Door::Posting
           || d == Door::Entry;
}

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Display form in the current locale of a file-form amount.
QString shown(const char *file) { return routines::File2Util(QString::fromLatin1(file)); }

// A number of cents in file form ("-1234.05"), and as a user types it.
QString fileForm(qint64 cents)
{
    const qint64 m = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(m / 100)
        .arg(m % 100, 2, 10, QLatin1Char('0'));
}
QString typedForm(qint64 cents) { return fileForm(cents).replace(QLatin1Char('.'), routines::DecimalSeparator()); }
qint64 centsOf(const QString &text) { return qRound64(routines::Util2Dble(text) * 100); }
qint64 fileCents(const QString &text) { return qRound64(routines::File2Dble(text) * 100); }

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

// The account as the range sees it, counted here from its cells: the rows by
// date and rank, the initial balance and every running balance after it, the
// bank balance.
struct DateOrder {
    QStringList rows;   // date, type, description, category, debit, credit (cents), pointed
    qint64 highest = 0, lowest = 0, bank = 0;
    // The balance farthest from zero.
    qint64 extreme() const { return std::max({highest, -lowest, bank, -bank}); }
};

DateOrder inDateOrder(const Account &a)
{
    std::vector<int> rows(size_t(a.count()));
    for (int r = 0; r < a.count(); ++r)
        rows[size_t(r)] = r;
    std::stable_sort(rows.begin(), rows.end(), [&a](int x, int y) {
        const qint64 dx = routines::DateNum(a.cell(x, 1)), dy = routines::DateNum(a.cell(y, 1));
        return dx != dy ? dx < dy : a.cell(x, 8).toLongLong() < a.cell(y, 8).toLongLong();
    });
    DateOrder d;
    qint64 balance = centsOf(a.FieldSoldeInit);
    d.highest = d.lowest = d.bank = balance;
    for (int r : rows) {
        const qint64 delta = a.cellCents(r, 6) - a.cellCents(r, 5);
        const bool pointed = Account::isPointedMark(a.cell(r, 0));
        balance += delta;
        d.highest = std::max(d.highest, balance);
        d.lowest = std::min(d.lowest, balance);
        if (pointed)
            d.bank += delta;
        d.rows << QStringList{a.cell(r, 1), a.cell(r, 2), a.cell(r, 3), a.cell(r, 4),
                              QString::number(a.cellCents(r, 5)), QString::number(a.cellCents(r, 6)),
                              pointed ? QStringLiteral("pointed") : QString()}
                      .join(QLatin1Char('|'));
    }
    return d;
}

// The highest running balance were the rows summed in the order the list shows.
qint64 highestInListOrder(const Account &a)
{
    qint64 balance = centsOf(a.FieldSoldeInit), highest = balance;
    for (int r = 0; r < a.count(); ++r)
        highest = std::max(highest, balance += a.cellCents(r, 6) - a.cellCents(r, 5));
    return highest;
}

// Everything a refused change must leave as it was.
struct Snapshot {
    QList<QStringList> rows;
    QString initial, bank;
    bool modified = false;
    bool operator==(const Snapshot &) const = default;
};
Snapshot snapshot(const Account &a)
{
    Snapshot s;
    for (int r = 0; r < a.count(); ++r)
        s.rows << a.rowCells(r);
    s.initial = a.FieldSoldeInit;
    s.bank = a.FieldSoldeBanque;
    s.modified = a.isModified();
    return s;
}

// How a row looks: its cells' background and text colours.
QVariantList lookOf(const Account &a, int row)
{
    QVariantList look;
    for (int c = 0; c < 8; ++c)
        look << a.data(a.index(row, c), Qt::BackgroundRole) << a.data(a.index(row, c), Qt::ForegroundRole);
    return look;
}

int rowOf(const Account &a, const QString &description)
{
    for (int r = 0; r < a.count(); ++r)
        if (a.cell(r, 3) == description)
            return r;
    return -1;
}

QPoint markOf(Fenetre1 *w, int row)
{
    return w->ListOperation()->visualRect(w->account().index(row, 0)).center();
}

void clickRow(Fenetre1 *w, int row)
{
    QTest::mouseClick(w->ListOperation()->viewport(), Qt::LeftButton, {}, markOf(w, row));
}

// Opens a menu of the window's bar and chooses an item, as with the mouse.
void chooseMenuItem(Fenetre1 *w, const QString &menuName, const QString &itemName)
{
    QMenuBar *bar = w->menuBar();
    QMenu *menu = MenuBar1::instance()->menu(menuName);
    QAction *title = nullptr;
    for (QAction *a : bar->actions())
        if (a->menu() == menu)
            title = a;
    QVERIFY(title);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QTRY_VERIFY(menu->isVisible());
    QAction *item = MenuBar1::instance()->item(itemName);
    QVERIFY(item);
    QVERIFY2(item->isEnabled(), qPrintable(itemName));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

// Opens the initial balance field by two quick clicks and types `text`.
void openAndType(Fenetre1 *w, const QString &text) { testsupport::openAndType(w->FieldSoldeInit(), text); }

// Once the error sheet has come to the front: OK, and the ledger in front.
void dismissMessage(Fenetre1 *w)
{
    ErreurWindow *sheet = ErreurWindow::existing();
    QVERIFY(sheet && sheet->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(sheet));
    QTest::mouseClick(sheet->PushButton1(), Qt::LeftButton);
    QTRY_VERIFY(!sheet->isVisible());
    w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
}

// Saves the document through File > Save and reads the file back: the
// reader judges the balances in date order, and finds the same account.
void savesAndReadsBack(Fenetre1 *w, const QString &path)
{
    const Account &a = w->account();
    w->myFile = path;
    w->_FileSave_Action();
    QVERIFY(!a.isModified());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    Account b;
    const LectureResult read = b.Lecture(f);
    QVERIFY(read.accepted);
    QVERIFY2(!read.damaged, "the saved document reads back as damaged");
    QCOMPARE(centsOf(b.FieldSoldeInit), centsOf(a.FieldSoldeInit));
    const DateOrder was = inDateOrder(a), back = inDateOrder(b);
    QCOMPARE(back.rows, was.rows);
    QCOMPARE(back.highest, was.highest);
    QCOMPARE(back.bank, was.bank);
    QVERIFY(b.balancesInRange());
}

// What the door is asked to do.
struct DoorWork {
    Door door;
    QString amount;        // as typed or as a file or the clipboard gives it, in the locale
    QDate date;            // of the operation coming in
    QString target;        // description of the row worked on: loaded, deleted, pointed
    QString path;          // where Save writes; imports are written beside it
    bool fieldOpen = false;   // the initial balance field is open and must stay so
};

// What a door needs done before: the row it works on selected, the entry
// window opened (on that row for a loaded operation).
void prepareDoor(Fenetre1 *w, const DoorWork &work)
{
    const Account &a = w->account();
    switch (work.door) {
    case Door::Paste:   // Edit > Paste asks for a selection
        clickRow(w, 0);
        break;
    case Door::Entry:
        QTest::mouseClick(w->Boutonsaisie(), Qt::LeftButton);
        QVERIFY(entryOf(w));
        break;
    case Door::Modify:
        clickRow(w, rowOf(a, work.target));
        QTest::mouseClick(w->ButtonModif(), Qt::LeftButton);
        QVERIFY(entryOf(w));
        QCOMPARE(entryOf(w)->FieldLibelle()->currentText(), work.target);
        break;
    case Door::Delete:
    case Door::PointButton:
    case Door::PointDoubleClick:
    case Door::UnpointButton:
    case Door::UnpointDoubleClick:
        clickRow(w, rowOf(a, work.target));
        QCOMPARE(w->selectedRows(), QList<int>{rowOf(a, work.target)});
        break;
    default:
        break;
    }
}

// The door itself, as the user goes through it. With the initial balance
// field open, the user keeps it so: Edit > Clear rather than the Delete
// button, and the entry window brought to the front for its OK.
void goThrough(Fenetre1 *w, const DoorWork &work)
{
    Account &a = w->account();
    const QString day = work.date.toString(QStringLiteral("dd")), month = work.date.toString(QStringLiteral("MM")),
                  year = work.date.toString(QStringLiteral("yyyy"));
    switch (work.door) {
    case Door::Return:
        QTest::keyClick(w->FieldSoldeInit(), Qt::Key_Return);
        break;
    case Door::Left:
        w->SearchField1()->setFocus();
        break;
    case Door::SavedOpen:
        w->myFile = work.path;
        w->_FileSave_Action();
        break;
    case Door::Paste:
        shell::setClipboardText(QStringLiteral(" \t%1/%2/%3\tCard\tPasted\tMisc\t\t%4\t \tgeneral\r")
                                    .arg(day, month, year, work.amount));
        chooseMenuItem(w, QStringLiteral("EditMenu"), QStringLiteral("EditPaste"));
        break;
    case Door::ImportTxt:
    case Door::ImportCsv: {
        const bool csv = work.door == Door::ImportCsv;
        const QString file = work.path + (csv ? QStringLiteral(".csv") : QStringLiteral(".txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((csv ? QStringLiteral("\" \",\"%1\",\"%2\",\"%3\",\"Card\",\"Imported\",\"Misc\",\"\",\"%4\",\"\",\n")
                     : QStringLiteral(" \t%1\t%2\t%3\tCard\tImported\tMisc\t\t%4\t\r\n"))
                    .arg(day, month, year, work.amount)
                    .toUtf8());
        f.close();
        seams::queueFileAnswer(file);
        chooseMenuItem(w, QStringLiteral("FileMenu"), QStringLiteral("FileImport"));
        break;
    }
    case Door::Posting:
        a.FieldOpAutoMois = {{" ", day, "Card", "Auto", "Misc", "", routines::Util2Util(work.amount), ""}};
        a.gDateAuto = 202402;
        w->AjouteOpAuto();
        break;
    case Door::Entry:
    case Door::Modify: {
        wSaisie *entry = entryOf(w);
        QVERIFY(entry);
        if (work.fieldOpen) {
            entry->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(entry));
        }
        if (work.door == Door::Entry) {
            entry->FieldJour()->setText(day);
            entry->FieldMois()->setText(month);
            entry->FieldAnnee()->setText(year);
            entry->MenuType()->setCurrentIndex(
                entry->MenuType()->findText(routines::nature01(), Qt::MatchFixedString));
            entry->MenuCategorie()->setCurrentIndex(
                entry->MenuCategorie()->findText(routines::Categorie01(), Qt::MatchFixedString));
            entry->FieldLibelle()->setEditText(QStringLiteral("Entered"));
            entry->FieldCredit()->setText(work.amount);
        } else {
            // The loaded operation's amount, debit or credit as it is.
            QLineEdit *amount = entry->FieldDebit()->text().isEmpty() ? entry->FieldCredit() : entry->FieldDebit();
            amount->setText(work.amount);
        }
        QTest::mouseClick(entry->BouttonOK(), Qt::LeftButton);
        break;
    }
    case Door::Delete:
        seams::queueSheetAnswer(QStringLiteral("Delete"));
        if (work.fieldOpen)
            chooseMenuItem(w, QStringLiteral("EditMenu"), QStringLiteral("EditClear"));
        else
            QTest::mouseClick(w->ButtonSup(), Qt::LeftButton);
        break;
    case Door::PointButton:
    case Door::UnpointButton:
        QTest::mouseClick(w->ButtonPointage(), Qt::LeftButton);
        break;
    case Door::PointDoubleClick:
    case Door::UnpointDoubleClick:
        QTest::mouseDClick(w->ListOperation()->viewport(), Qt::LeftButton, {}, markOf(w, w->firstSelectedRow()));
        break;
    }
}

// The swings account. From an initial balance of 0.00, a debit of x ("Spent") and a credit of x
// ("Back"), then the balance swings four times between 0.00 and
// 9,000,000,000,000.00 and ends at 100.00; "Credit 1" is pointed, so is the
// pair when it is to be unpointed:
//
//   02/03  Spent      debit  x                  -x
//   03/03  Back       credit x                   0
//   05/03  Credit 1 x credit 9,000,000,000,000   9,000,000,000,000
//   06/03  Debit 1    debit  9,000,000,000,000   0
//   07/03  Credit 2   credit 9,000,000,000,000   9,000,000,000,000
//   08/03  Debit 2    debit  9,000,000,000,000   0
//   09/03  Credit 3   credit 100.00              100.00
//
// the bank balance 9,000,000,000,000.00. Each door raises the balance
// farthest from zero by x, to the committed initial balance +
// 9,000,000,000,000.00 + x: an initial balance of x typed; a credit of x
// coming in on 01/03; "Debit 1" loaded and lowered to 9,000,000,000,000 - x;
// "Spent" deleted; "Back" pointed; "Spent" unpointed. Sorted by description,
// the credits come first: summed in list order, the balances leave the range.
constexpr qint64 kSwing = 900'000'000'000'000;   // 9,000,000,000,000.00
const QDate kComingIn(2024, 3, 1);

QString targetOf(Door d)
{
    switch (d) {
    case Door::Modify:
        return QStringLiteral("Debit 1");
    case Door::Delete:
    case Door::UnpointButton:
    case Door::UnpointDoubleClick:
        return QStringLiteral("Spent");
    case Door::PointButton:
    case Door::PointDoubleClick:
        return QStringLiteral("Back");
    default:
        return {};
    }
}

// The door's amount for a raise of x.
QString amountFor(Door d, qint64 x)
{
    return typedForm(d == Door::Modify ? kSwing - x : x);
}

} // namespace

class TestBalanceRange : public QObject {
    Q_OBJECT
private slots:
    void everyDoorKeepsTheRange_data();
    void everyDoorKeepsTheRange();
    void everyDoorJudgesInDateOrderFromTheCommittedValue_data();
    void everyDoorJudgesInDateOrderFromTheCommittedValue();
    void autosaveLeavesTheTypingAlone_data();
    void autosaveLeavesTheTypingAlone();
    void cleanup();

private:
    // A ledger window shown and in front, on an account of `rows` (mark,
    // date, description, debit, credit; amounts in file form), each of the
    // first type and category of the lists, in date order, with that
    // committed initial balance; unmodified.
    Fenetre1 *openLedger(const QLocale &locale, const char *initial, const QList<QStringList> &rows);
    // The swings account (above), x its pair's amount.
    Fenetre1 *openSwings(const QLocale &locale, qint64 x, bool pairPointed);

    std::optional<testsupport::WindowFixture> m_fx;
    QList<QPointer<Fenetre1>> m_windows;
};

void TestBalanceRange::cleanup()
{
    ledgertest::deleteLedgers(m_windows);
    m_fx.reset();
}

Fenetre1 *TestBalanceRange::openLedger(const QLocale &locale, const char *initial, const QList<QStringList> &rows)
{
    testsupport::WindowFixture::Options options;
    options.today = QDate(2024, 3, 15);
    options.locale = locale;
    m_fx.emplace(options);
    routines::gSauvegardeAuto = false;

    auto *w = new Fenetre1;
    m_windows << w;
    Account &a = w->account();
    a.TriListOperation = 1;
    a.FieldSoldeInit = shown(initial);
    QString lastDate;
    int rank = 0;
    for (const QStringList &r : rows) {
        rank = r.at(1) == lastDate ? rank + 1 : 1;
        lastDate = r.at(1);
        a.appendOperationRow({r.at(0), r.at(1), routines::nature01(), r.at(2), routines::Categorie01(),
                              r.at(3).isEmpty() ? QString() : shown(qPrintable(r.at(3))),
                              r.at(4).isEmpty() ? QString() : shown(qPrintable(r.at(4))), "",
                              QString::number(rank)});
    }
    a.gDateAuto = 202403;
    ledgertest::settleAndShow(w);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        QTest::qFail("the ledger did not come to the front", __FILE__, __LINE__);
    return w;
}

Fenetre1 *TestBalanceRange::openSwings(const QLocale &locale, qint64 x, bool pairPointed)
{
    const QString pair = pairPointed ? QStringLiteral("x") : QStringLiteral(" ");
    const QString swing = fileForm(kSwing), amount = fileForm(x);
    return openLedger(locale, "0.00",
                      {{pair, "02/03/2024", "Spent", amount, ""},
                       {pair, "03/03/2024", "Back", "", amount},
                       {"x", "05/03/2024", "Credit 1", "", swing},
                       {" ", "06/03/2024", "Debit 1", swing, ""},
                       {" ", "07/03/2024", "Credit 2", "", swing},
                       {" ", "08/03/2024", "Debit 2", swing, ""},
                       {" ", "09/03/2024", "Credit 3", "", "100.00"}});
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
    // do the credit of 1.00 raised by 998.99, the deletion of a debit of
    // 998.99 that a credit of as much follows, and pointing that credit or
    // unpointing that debit while the credit of 1.00 is pointed.
    const QList<QPair<const char *, QLocale>> locales{{"en", kEnglish}, {"de", kGerman}};
    for (const auto &[lname, locale] : locales)
        for (const auto &[dname, door] : kDoors) {
            const bool typed = typedDoor(door);
            QTest::addRow("%s, %s, inside", dname, lname)
                << locale << int(door) << QByteArray(typed ? "9999999999998.99" : "998.99") << true;
            QTest::addRow("%s, %s, one cent outside", dname, lname)
                << locale << int(door) << QByteArray(typed ? "9999999999999.00" : "999.00") << false;
        }
    // Where "," groups, "9999999999999,99" is the number the field shows:
    // 999,999,999,999,999.00, far outside.
    QTest::addRow("Return, en, a comma that groups")
        << kEnglish << int(Door::Return) << QByteArray("9999999999999,99") << false;
}

void TestBalanceRange::everyDoorKeepsTheRange()
{
    QFETCH(QLocale, locale);
    QFETCH(int, door);
    QFETCH(QByteArray, value);
    QFETCH(bool, inside);
    const Door d = Door(door);
    const bool pointing = pointingDoor(d);
    // The pair a deletion or a pointing works on.
    const QString pairMark = unpointing(d) ? QStringLiteral("x") : QStringLiteral(" ");
    QList<QStringList> rows{{pointing ? "x" : " ", "01/03/2024", "Gift", "", "1.00"}};
    if (d == Door::Delete || pointing)
        rows << QStringList{pairMark, "02/03/2024", "Spent", QString::fromLatin1(value), ""}
             << QStringList{pairMark, "03/03/2024", "Back", "", QString::fromLatin1(value)};
    Fenetre1 *w = openLedger(locale, "9999999999000.00", rows);
    QVERIFY(w);
    Account &a = w->account();
    const QString initBefore = a.FieldSoldeInit;
    QCOMPARE(a.cell(0, 7), shown("9999999999001.00"));
    const QString largest = routines::File2Util_solde(QStringLiteral("9999999999999.99"));

    // The value as the user or the file gives it in this locale.
    QString text = QString::fromLatin1(value);
    if (!text.contains(QLatin1Char(',')))
        text.replace(QLatin1Char('.'), routines::DecimalSeparator());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("account.qxv"));
    DoorWork work{d, text, QDate(2024, 3, 5), QString(), path};
    if (d == Door::Modify) {
        // The credit of 1.00 raised by the value.
        work.target = QStringLiteral("Gift");
        work.amount = typedForm(centsOf(shown(value.constData())) + 100);
    } else if (d == Door::Delete || d == Door::UnpointButton || d == Door::UnpointDoubleClick) {
        work.target = QStringLiteral("Spent");
    } else if (pointing) {
        work.target = QStringLiteral("Back");
    }
    prepareDoor(w, work);
    const int countBefore = a.count();
    const QString lastBefore = a.cell(countBefore - 1, 7);
    const Snapshot before = snapshot(a);
    const int target = rowOf(a, work.target);
    const QString markBefore = a.cell(target, 0);
    const QVariantList lookBefore = target >= 0 ? lookOf(a, target) : QVariantList();
    const QString buttonBefore = w->ButtonPointage()->text();
    int countAfter = countBefore;

    if (typedDoor(d)) {
        QLineEdit *field = w->FieldSoldeInit();
        openAndType(w, text);
        goThrough(w, work);
        if (d == Door::Return) {
            if (!inside) {
                // Refused: the field stays open for a correction, also once
                // the message is in front; leaving it gives back the value
                // before.
                QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
                dismissMessage(w);
                QVERIFY(!field->isReadOnly());
                QCOMPARE(field->text(), text);
                QCOMPARE(a.FieldSoldeInit, initBefore);
                w->SearchField1()->setFocus();
            }
        } else if (d == Door::Left) {
            if (!inside)
                QTRY_COMPARE(testsupport::errorShown(), Erreurs::erreur10());
        } else {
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
    } else {
        goThrough(w, work);
        if (!inside)
            QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
        else
            QCOMPARE(testsupport::errorShown(), QString());
        if (addingDoor(d))
            countAfter = countBefore + 1;
        if (d == Door::Delete)
            countAfter = countBefore - 1;
        if (d == Door::Posting)   // refused, the month is still due
            QCOMPARE(a.gDateAuto, inside ? qint64(202403) : qint64(202402));
    }

    if (inside) {
        QCOMPARE(a.count(), countAfter);
        if (addingDoor(d) || d == Door::Delete || d == Door::Modify)
            QCOMPARE(a.cell(a.count() - 1, 7), largest);
        if (pointing) {
            QCOMPARE(a.cell(target, 0), unpointing(d) ? QStringLiteral(" ") : QStringLiteral("x"));
            QCOMPARE(w->FieldSoldeBanque()->text(), largest);
            QVERIFY(a.isModified());
        }
        QVERIFY(a.balancesInRange());
        QCOMPARE(inDateOrder(a).extreme(), routines::kMaxCents);
        savesAndReadsBack(w, path);
    } else {
        // The account as it was.
        QCOMPARE(a.count(), countBefore);
        QCOMPARE(a.FieldSoldeInit, initBefore);
        QCOMPARE(a.cell(countBefore - 1, 7), lastBefore);
        if (d != Door::SavedOpen)   // the save itself clears the flag
            QVERIFY(snapshot(a) == before);
        if (pointing) {
            // The mark and the row's look as they were.
            QCOMPARE(a.cell(target, 0), markBefore);
            QCOMPARE(lookOf(a, target), lookBefore);
            QCOMPARE(w->ButtonPointage()->text(), buttonBefore);
            QVERIFY(!a.isModified());
        }
    }
}

// The swings account, its list in date order or sorted by description, its
// initial balance field closed or open on a value of its own, walked through
// every door by x one cent inside or outside the range.
void TestBalanceRange::everyDoorJudgesInDateOrderFromTheCommittedValue_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("door");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<bool>("sorted");
    // What the open field holds, in file form; empty: the field is closed.
    QTest::addColumn<QString>("typed");

    constexpr qint64 inside = 99'999'999'999'999;     // 999,999,999,999.99
    constexpr qint64 outside = 100'000'000'000'000;   // 1,000,000,000,000.00
    const QList<QPair<const char *, QLocale>> locales{{"en", kEnglish}, {"fr", kFrench}};
    for (const auto &[lname, locale] : locales)
        for (const auto &[dname, door] : kDoors) {
            QTest::addRow("sorted by description, %s, %s, inside", dname, lname)
                << locale << int(door) << inside << true << QString();
            QTest::addRow("sorted by description, %s, %s, one cent outside", dname, lname)
                << locale << int(door) << outside << true << QString();
        }
    // Judged from what the open field holds, x inside would be refused
    // beside 500,000,000,000.00, and x outside taken beside
    // -500,000,000,000.00; judged from the committed 0.00, the other way
    // round.
    for (const auto &[lname, locale] : locales)
        for (const auto &[dname, door] : kDoors) {
            if (typedDoor(door))
                continue;
            QTest::addRow("field open, %s, %s, inside", dname, lname)
                << locale << int(door) << inside << false << QStringLiteral("500000000000.00");
            QTest::addRow("field open, %s, %s, one cent outside", dname, lname)
                << locale << int(door) << outside << false << QStringLiteral("-500000000000.00");
        }
}

void TestBalanceRange::everyDoorJudgesInDateOrderFromTheCommittedValue()
{
    QFETCH(QLocale, locale);
    QFETCH(int, door);
    QFETCH(qint64, x);
    QFETCH(bool, sorted);
    QFETCH(QString, typed);
    const Door d = Door(door);
    const bool open = !typed.isEmpty();
    const bool pointing = pointingDoor(d);
    Fenetre1 *w = openSwings(locale, x, unpointing(d));
    QVERIFY(w);
    Account &a = w->account();
    QLineEdit *field = w->FieldSoldeInit();
    QCOMPARE(inDateOrder(a).extreme(), kSwing);
    QCOMPARE(a.FieldSoldeBanque, routines::File2Util_solde(fileForm(kSwing)));
    if (sorted) {
        QHeaderView *header = w->ListOperation()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
        QCOMPARE(a.cell(0, 3), QStringLiteral("Back"));
        QCOMPARE(a.cell(1, 3), QStringLiteral("Credit 1"));
        QVERIFY(highestInListOrder(a) > routines::kMaxCents);
        a.bmodif = false;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("account.qxv"));
    const DoorWork work{d, amountFor(d, x), kComingIn, targetOf(d), path, open};
    prepareDoor(w, work);

    const QString typedText = typedForm(fileCents(typed));
    if (open) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        openAndType(w, typedText);
    }
    if (sorted) {   // still sorted by description as the door opens
        QCOMPARE(a.TriListOperation, qint64(2));
        QCOMPARE(a.cell(0, 3), QStringLiteral("Back"));
    }
    const QString committed = a.FieldSoldeInit;
    const Snapshot before = snapshot(a);
    const DateOrder orderBefore = inDateOrder(a);
    const int target = rowOf(a, work.target);
    const QString markBefore = a.cell(target, 0);
    const QVariantList lookBefore = target >= 0 ? lookOf(a, target) : QVariantList();
    const QString buttonBefore = w->ButtonPointage()->text();
    // The value the change is judged from: the committed one. A click on the
    // Pointing button or in the list leaves an open field, which commits
    // what it holds first (it fits with the rows as they are).
    const bool leftByTheClick = open && pointing;
    const qint64 from = leftByTheClick ? centsOf(typedText) : centsOf(committed);
    const bool taken = from + kSwing + x <= routines::kMaxCents;

    if (typedDoor(d)) {
        openAndType(w, work.amount);
        goThrough(w, work);
        if (d == Door::Return && !taken) {
            QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
            QVERIFY(snapshot(a) == before);
            // (The window back in front brings its list back into date
            // order, a change of its own.)
            dismissMessage(w);
            QVERIFY(!field->isReadOnly());   // open for a correction
            w->SearchField1()->setFocus();
        }
        QTRY_VERIFY(field->isReadOnly());
    } else {
        goThrough(w, work);
    }

    if (open) {
        QCOMPARE(field->text(), typedText);
        if (leftByTheClick) {
            QVERIFY(field->isReadOnly());
            QCOMPARE(a.FieldSoldeInit, typedText);
        } else {
            QVERIFY(!field->isReadOnly());
            QCOMPARE(a.FieldSoldeInit, committed);
        }
    }

    if (taken) {
        QCOMPARE(testsupport::errorShown(), QString());
        if (typedDoor(d))
            QCOMPARE(routines::Util2File(a.FieldSoldeInit), fileForm(x));
        if (addingDoor(d))
            QCOMPARE(a.count(), int(before.rows.size()) + 1);
        if (d == Door::Delete) {
            QCOMPARE(a.count(), int(before.rows.size()) - 1);
            QCOMPARE(rowOf(a, work.target), -1);
        }
        if (d == Door::Modify)
            QCOMPARE(a.cellCents(rowOf(a, work.target), 5), kSwing - x);
        if (pointing) {
            QCOMPARE(a.cell(rowOf(a, work.target), 0), unpointing(d) ? QStringLiteral(" ") : QStringLiteral("x"));
            QCOMPARE(centsOf(w->FieldSoldeBanque()->text()), from + kSwing + x);
            QVERIFY(a.isModified());
        }
        if (d != Door::Left)   // leaving the field recomputes nothing
            QCOMPARE(centsOf(a.FieldSoldeBanque), inDateOrder(a).bank);
        QCOMPARE(inDateOrder(a).extreme(), from + kSwing + x);
        QVERIFY(a.balancesInRange());
    } else {
        QCOMPARE(inDateOrder(a).rows, orderBefore.rows);
        Snapshot now = snapshot(a);
        if (leftByTheClick) {
            QVERIFY(now.modified);   // the committed initial balance is a change
            now.initial = before.initial;
            now.modified = before.modified;
        }
        if (d == Door::SavedOpen)
            now.modified = before.modified;   // the save itself clears the flag
        if (!leftByTheClick)
            QCOMPARE(a.FieldSoldeInit, committed);
        if (d != Door::Return) {   // said, answered and compared above
            QTRY_COMPARE(testsupport::errorShown(), Erreurs::erreur10());
            QVERIFY(now == before);
        }
        if (pointing) {
            // The mark and the row's look as they were.
            QCOMPARE(a.cell(target, 0), markBefore);
            QCOMPARE(lookOf(a, target), lookBefore);
            QCOMPARE(w->ButtonPointage()->text(), buttonBefore);
        }
    }

    if (open && !leftByTheClick) {
        // Return then commits what the field holds when it fits with the
        // rows as they now are: 500,000,000,000.00 no longer does once x is
        // taken; -500,000,000,000.00 does.
        if (!taken) {
            // The message in front and answered left the field as typed.
            dismissMessage(w);
            QVERIFY(!field->isReadOnly());
            QCOMPARE(field->text(), typedText);
            QCOMPARE(a.FieldSoldeInit, committed);
        }
        if (w->window() != QApplication::activeWindow()) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        const bool fits = centsOf(typedText) + kSwing + (taken ? x : 0) <= routines::kMaxCents;
        QTest::keyClick(field, Qt::Key_Return);
        if (fits) {
            QCOMPARE(testsupport::errorShown(), QString());
            QVERIFY(field->isReadOnly());
            QCOMPARE(routines::Util2File(a.FieldSoldeInit), typed);
            QCOMPARE(centsOf(w->FieldSoldeBanque()->text()), inDateOrder(a).bank);
        } else {
            QCOMPARE(testsupport::errorShown(), Erreurs::erreur10());
            dismissMessage(w);
            QVERIFY(!field->isReadOnly());
            QCOMPARE(field->text(), typedText);
            QCOMPARE(a.FieldSoldeInit, committed);
            w->SearchField1()->setFocus();   // left: the value before comes back
            QTRY_VERIFY(field->isReadOnly());
            QCOMPARE(field->text(), committed);
            QCOMPARE(a.FieldSoldeInit, committed);
        }
        QVERIFY(a.balancesInRange());
    }
    if (taken || open)
        savesAndReadsBack(w, path);
}

// The autosave timer while the initial balance field is being typed in: it
// writes the committed initial balance and leaves the field open, as typed;
// Return then commits the whole value.
void TestBalanceRange::autosaveLeavesTheTypingAlone_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("en") << kEnglish;
    QTest::newRow("fr") << kFrench;
    QTest::newRow("de") << kGerman;
}

void TestBalanceRange::autosaveLeavesTheTypingAlone()
{
    QFETCH(QLocale, locale);
    Fenetre1 *w = openLedger(locale, "250.00", {{" ", "01/03/2024", "Gift", "", "1.00"}});
    QVERIFY(w);
    Account &a = w->account();
    QLineEdit *field = w->FieldSoldeInit();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("account.qxv"));
    w->myFile = path;
    w->_FileSave_Action();
    QCOMPARE(initialLine(path), QStringLiteral("250.00"));
    routines::gSauvegardeAuto = true;
    const QString committed = a.FieldSoldeInit;
    const QString whole = typedForm(150000);   // 1500.00 as typed here

    openAndType(w, whole.left(2));
    w->Timer1_Action();
    QCOMPARE(initialLine(path), QStringLiteral("250.00"));
    QVERIFY(!field->isReadOnly());
    QCOMPARE(field->text(), QStringLiteral("15"));
    QVERIFY(field->hasFocus());
    QCOMPARE(a.FieldSoldeInit, committed);
    QCOMPARE(testsupport::errorShown(), QString());

    QTest::keyClicks(field, whole.mid(2));
    QCOMPARE(field->text(), whole);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(field->isReadOnly());
    QCOMPARE(routines::Util2File(a.FieldSoldeInit), QStringLiteral("1500.00"));
    QCOMPARE(a.cell(0, 7), shown("1501.00"));
    QCOMPARE(testsupport::errorShown(), QString());
    // The next tick writes it.
    w->Timer1_Action();
    QCOMPARE(initialLine(path), QStringLiteral("1500.00"));
}

QTEST_MAIN(TestBalanceRange)
#include "tst_balancerange.moc"
