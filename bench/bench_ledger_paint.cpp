// Benchmark: one screenful of the ledger list painted offscreen, in a ledger
// holding 100,000 operations (target: at most 16 ms).

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "document/account.h"
#include "foundations/memoryuse.h"
#include "foundations/routines.h"
#include "ledger/fenetre1.h"

// Fills a window with 100,000 operations and scrolls to the middle. It then paints the list's
// viewport 30 times into an offscreen image, each time at a different scroll position, and prints
// the median and worst paint times.
int main(int argc, char **argv)
{
    memoryuse::keepFreedMemory();   // as the program does
    // A platform plugin already named in the environment is kept, and the offscreen one is forced
    // only when none is set. This must come before QApplication is built, since the application
    // reads it at construction.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    routines::InitSettings();
    // The colours are fixed after InitSettings, so every run paints with the same values whatever
    // the stored settings hold.
    routines::gColorDebit = QColor(255, 220, 220);
    routines::gColorCredit = QColor(220, 255, 220);
    routines::gColorPaires = QColor(245, 245, 245);
    routines::gColorPointees = QColor(230, 230, 255);
    routines::gColorSoldeNegatif = QColor(255, 200, 200);
    routines::gColorSoldePositif = QColor(200, 255, 200);
    routines::gRepereDateJour = true;

    constexpr int kOperations = 100000;
    Fenetre1 w;
    Account &a = w.account();
    const QStringList descriptions{"Rent", "Groceries", "Salary", "Fuel", "Phone", "Insurance",
                                   "Restaurant", "Pharmacy", "Books", "Transfer to savings"};
    const QStringList categories{"Home", "Food", "Work", "Car", "Leisure"};
    // 20 years from 2004, about 14 operations a day on average spread evenly.
    for (int i = 0; i < kOperations; ++i) {
        // Integer division spreads the 100,000 rows over 7305 days. For example, i = 50,000 falls
        // on day 3652. The largest product, 99,999 × 7305 (about 730 million), stays within int.
        const QDate d = QDate(2004, 1, 1).addDays(i * 7305 / kOperations);
        // Every ninth operation is a credit, starting with i = 0. Its amount goes in the credit
        // field and the debit field stays empty.
        const bool credit = i % 9 == 0;
        // The modulo keeps amounts between 1.00 and 500.99. For example, i = 2000 gives 74,000 %
        // 50,000 = 24,000, which is 241.00.
        const double amount = 1.0 + (i * 37 % 50000) / 100.0;
        // The multiple-of-3 test comes first, so i = 21 gets "X" and not "x". Every eleventh row
        // carries a number instead of "CB". Credits are written at ten times the amount.
        a.appendOperationRow(QStringList{i % 3 == 0 ? QStringLiteral("X") : (i % 7 == 0 ? QStringLiteral("x") : QStringLiteral(" ")),
                              d.toString(QStringLiteral("dd/MM/yyyy")),
                              i % 11 == 0 ? QString::number(1000000 + i) : QStringLiteral("CB"),
                              descriptions.at(i % descriptions.size()),
                              categories.at(i % categories.size()),
                              credit ? QString() : routines::Dble2Util(amount),
                              credit ? routines::Dble2Util(amount * 10) : QString(),
                              QString(),
                              QString::number(i % 5 + 1)});
    }
    a.FieldSoldeInit = QStringLiteral("1000.00");
    a.TriListOperation = 1;
    // CalcSolde runs only after the opening balance and TriListOperation are set, so it works from
    // those values.
    a.CalcSolde();
    w.resize(1000, 800);
    w.show();
    // Lets show and layout finish before the list and its viewport size are read.
    QCoreApplication::processEvents();

    QTableView *list = w.ListOperation();
    list->verticalScrollBar()->setValue(kOperations / 2);
    w.NumLigneAjourdhui = kOperations / 2 + 3;
    QCoreApplication::processEvents();

    QWidget *viewport = list->viewport();
    // The image is sized in device pixels (logical size times the ratio) and then tagged with the
    // ratio, so render draws in logical coordinates.
    QImage image(viewport->size() * viewport->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(viewport->devicePixelRatio());

    // Warm-up, then timed rounds.
    for (int i = 0; i < 3; ++i)
        viewport->render(&image);
    std::vector<double> times;
    for (int i = 0; i < 30; ++i) {
        // The positions run from 25,000 to 25,000 + 29 × 997 = 53,913, so each timed round paints
        // a different set of rows.
        list->verticalScrollBar()->setValue(kOperations / 4 + i * 997);
        QElapsedTimer t;
        t.start();
        viewport->render(&image);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    // After sorting the 30 times, index 15 is taken as the median and the last entry is the worst.
    std::sort(times.begin(), times.end());
    // std::max guards against a zero row height. The division counts whole rows only, for example
    // 760 / 24 = 31.
    const int rowsShown = viewport->height() / std::max(1, list->rowHeight(0));
    std::printf("ledger paint: one screenful (%d rows x 8 columns, %dx%d) of a %d-operation ledger: "
                "median %.2f ms, worst %.2f ms (target <= 16 ms)\n",
                rowsShown, viewport->width(), viewport->height(), kOperations,
                times[times.size() / 2], times.back());
    // Clears the modified flag before the window is destroyed when main returns.
    w.bmodif = false;
    return 0;
}
