/*
 * Helpers for the document-style windows, built on Qt widgets and the shared menu bar. buildFrame
 * and restoreFrame both add menuBarHeight to a content size, and storeFrame keeps only the content
 * size, so a frame stored and later restored comes back with the same content area.
 * showRowSelected and refreshMenuEnablingOnActivation both run the menu bar's enabling again
 * through refreshMenuEnabling. The context menu passes the chosen entry's text to a handler, which
 * runRowCommand maps back to a command by comparing it with the same catalogue captions that
 * addRowCommands put in the menu.
 */
#include "shell/listwindow.h"

#include "document/account.h"
#include "document/windowframes.h"
#include "foundations/erreurs.h"
#include "foundations/mfenetre1.h"
#include "foundations/mmenu.h"
#include "foundations/routines.h"
#include "foundations/sheets.h"
#include "shell/dialogs.h"
#include "shell/menubar1.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace listwindow {

QWidget *buildFrame(QMainWindow *window, int builtWidth, int builtHeight)
{
    auto *central = new QWidget(window);
    // The built size is a floor: restoreFrame also never makes the content smaller than it.
    central->setMinimumSize(builtWidth, builtHeight);
    central->setMaximumSize(32000, 32000);
    window->setCentralWidget(central);
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    MenuBar1::instance()->attachTo(window);
    // The resize comes after the bar is attached, since menuBarHeight measures the bar that
    // menuWidget returns; the window ends as the content plus that bar.
    window->resize(builtWidth, builtHeight + menuBarHeight(window));
    return central;
}

int menuBarHeight(const QMainWindow *window)
{
    const auto *bar = qobject_cast<const QMenuBar *>(window->menuWidget());
    // A native bar sits outside the window and a hidden one takes no room, so neither adds height.
    // sizeHint is used because it is known before the window is shown.
    if (!bar || bar->isHidden() || bar->isNativeMenuBar())
        return 0;
    return bar->sizeHint().height();
}

QLabel *makeAccountLabel(QWidget *parent)
{
    auto *label = new QLabel(routines::SansTitre(), parent);
    label->setObjectName(QStringLiteral("LabelCompte"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    // The spoken name starts equal to the text; showAccountName keeps the two equal afterwards.
    label->setAccessibleName(label->text());
    return label;
}

void showAccountName(QLabel *label, const QString &title)
{
    label->setText(title);
    label->setAccessibleName(title);
}

void bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void refreshMenuEnabling()
{
    if (MenuBar1 *bar = MenuBar1::existing())
        bar->UpdateEnabling();
}

void refreshMenuEnablingOnActivation(const QWidget *window, const QEvent *event)
{
    // Only gaining activation counts. A window that loses it leaves the enabling to the window
    // that becomes active.
    if (event->type() == QEvent::ActivationChange && window->isActiveWindow())
        refreshMenuEnabling();
}

int firstSelectedRow(const QTableView *list)
{
    // selectedRows is not ordered by row, so the loop keeps the smallest. An empty selection
    // leaves -1.
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex &i : rows)
        if (first < 0 || i.row() < first)
            first = i.row();
    return first;
}

void setupRowList(QTableView *list, const QFont &font)
{
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setTabKeyNavigation(false);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setCornerButtonEnabled(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->setFont(font);
    list->verticalHeader()->hide();
    QHeaderView *header = list->horizontalHeader();
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
}

RowButtons makeRowButtons(QWidget *parent)
{
    auto button = [parent](const char *name, const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setAccessibleName(caption);
        // None of the buttons is a default or auto-default button, so Return typed in another
        // control presses none of them.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    RowButtons buttons;
    buttons.add = button("Boutonsaisie", mFenetre1::bSaisie(), mFenetre1::helpBSaisie());
    buttons.modify = button("ButtonModif", mFenetre1::bModifNom(), mFenetre1::helpbModif());
    buttons.remove = button("ButtonSup", mFenetre1::bSupprimer(), mFenetre1::helpbSupprimer());
    // Modify and Delete start disabled; showRowSelected enables them once a row is selected.
    buttons.modify->setEnabled(false);
    buttons.remove->setEnabled(false);
    return buttons;
}

void showRowSelected(const RowButtons &buttons, bool rowSelected)
{
    buttons.modify->setEnabled(rowSelected);
    buttons.remove->setEnabled(rowSelected);
    refreshMenuEnabling();
}

bool confirmDelete(QWidget *window)
{
    // Only the answer "Delete" (case ignored) goes on. Any other answer returns false with no
    // sound.
    if (Suppression::Ask(window).compare(QLatin1String("Delete"), Qt::CaseInsensitive) != 0)
        return false;
    Erreurs::JoueSon(routines::gSonorisation.value(3));
    return true;
}

void addRowCommands(QMenu *menu)
{
    menu->addAction(mMenu::mModifier());
    menu->addAction(mFenetre1::bSupprimer());
    menu->addSeparator();
    menu->addAction(mMenu::mCopier());
    menu->addAction(mMenu::mColler());
}

RowCommand rowCommandOf(const QString &itemText)
{
    // Entries are matched by their visible captions, taken from the same catalogue calls as
    // addRowCommands, so the two stay in step. If two captions were equal, the first test listed
    // here would win.
    auto is = [&itemText](const QString &text) { return itemText.compare(text, Qt::CaseInsensitive) == 0; };
    if (is(mMenu::mModifier()))
        return RowCommand::Modify;
    if (is(mFenetre1::bSupprimer()))
        return RowCommand::Delete;
    if (is(mMenu::mCopier()))
        return RowCommand::Copy;
    if (is(mMenu::mColler()))
        return RowCommand::Paste;
    return RowCommand::None;
}

void runRowCommand(const QString &itemText, const RowCommands &commands)
{
    switch (rowCommandOf(itemText)) {
    case RowCommand::Modify: commands.modify(); break;
    case RowCommand::Delete: commands.remove(); break;
    case RowCommand::Copy: commands.copy(); break;
    case RowCommand::Paste: commands.paste(); break;
    case RowCommand::None: break;
    }
}

void connectContextMenu(QTableView *list, QWidget *owner, std::function<bool(QMenu *, int, int)> construct,
                        std::function<void(const QString &)> chosen)
{
    // The list's context menu policy must be Qt::CustomContextMenu for this signal to be emitted;
    // it is not set here.
    QObject::connect(list, &QWidget::customContextMenuRequested, owner,
                     [list, owner, construct = std::move(construct), chosen = std::move(chosen)](const QPoint &pos) {
                         QMenu menu(owner);
                         if (!construct(&menu, pos.x(), pos.y()))
                             return;
                         // exec blocks until the menu closes. It returns null when the menu is
                         // dismissed, and then `chosen` does not run. `pos` is in viewport
                         // coordinates, hence the viewport's mapping.
                         if (QAction *item = menu.exec(list->viewport()->mapToGlobal(pos)))
                             chosen(item->text());
                     });
}

void enableRowWindowItems(const QString &ownItem, bool rowSelected)
{
    MenuBar1 *bar = MenuBar1::instance();
    // Items are only ever enabled here, never disabled, except the window's own item. With no row
    // selected, only Save and that item change.
    if (QAction *item = bar->item(QStringLiteral("FileSave")))
        item->setEnabled(true);
    if (QAction *item = bar->item(ownItem))
        item->setEnabled(false);
    if (!rowSelected)
        return;
    if (QAction *item = bar->item(QStringLiteral("EditCopym")))
        item->setEnabled(true);
    if (!shell::clipboardText().isEmpty())
        if (QAction *item = bar->item(QStringLiteral("EditPaste")))
            item->setEnabled(true);
}

void copyRows(int first, int count, int rowCount, const std::function<QStringList(int)> &cellsOf,
              const std::function<QString(const QList<QStringList> &)> &encode)
{
    if (count < 1 || first < 0)
        return;
    QList<QStringList> rows;
    // Rows at or past rowCount are skipped. For example, first 2, count 5 and rowCount 4 copy rows
    // 2 and 3; first 6 copies nothing.
    for (int r = first; r < first + count && r < rowCount; ++r)
        rows.append(cellsOf(r));
    if (rows.isEmpty())
        return;
    shell::setClipboardText(encode(rows));
}

QList<int> columnWidths(const QString &list, int total, int columns, int starMinimum)
{
    const QStringList entries = list.split(QLatin1Char(','));
    QList<int> widths(columns, 0);
    int used = 0;
    int star = -1;
    for (int c = 0; c < columns; ++c) {
        // A missing entry reads as empty and becomes 0, as does any text that is not a number.
        const QString e = entries.value(c).trimmed();
        if (e.endsWith(QLatin1Char('*'))) {
            // Only the first starred column takes the rest; a later starred column keeps width 0.
            star = star < 0 ? c : star;
            continue;
        }
        // Example: "3%,16%,1*,0" with total 500, four columns and starMinimum 50 gives 15, 80 and
        // 0 for the plain columns (95 used), and the star gets max(50, 405) = 405.
        double w = e.endsWith(QLatin1Char('%')) ? total * e.chopped(1).toDouble() / 100.0 : e.toDouble();
        if (!std::isfinite(w))
            w = 0;
        // Negative or huge values are clamped to 0..32000 before rounding, so the sum in `used`
        // stays small.
        widths[c] = int(std::lround(std::clamp(w, 0.0, 32000.0)));
        used += widths[c];
    }
    if (star >= 0)
        widths[star] = std::max(starMinimum, total - used);
    return widths;
}

void storeFrame(Account &account, document::FrameWindow window, const QRect &geometry, const QSize &content)
{
    document::FrameRecord frame = account.frame(window);
    frame.left = geometry.left();
    frame.top = geometry.top();
    // The size stored is the content without the menu bar; restoreFrame adds the bar back.
    frame.width = content.width();
    frame.height = content.height();
    account.setFrame(window, frame);
}

void restoreFrame(QMainWindow *window, const Account &account, document::FrameWindow which, int builtWidth,
                  int builtHeight)
{
    const document::FrameRecord frame = account.frame(which);
    // A never-stored frame whose fields are 0 comes back at the built size: width 0 with
    // builtWidth 600 gives 600. The clamps run in qint64, so a large stored value is cut before
    // the cast to int.
    const int width = int(std::clamp<qint64>(frame.width, builtWidth, 32000));
    const int height = int(std::clamp<qint64>(frame.height, builtHeight, 32000));
    window->setGeometry(int(std::clamp<qint64>(frame.left, -32000, 32000)),
                        int(std::clamp<qint64>(frame.top, -32000, 32000)), width,
                        height + menuBarHeight(window));
}

void TextCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!paintsText(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The text is cleared so that the style draws only the background, selection and focus;
    // paintText then draws the text over them.
    opt.text.clear();
    // Without a widget, no style background is drawn and only the text is painted.
    if (opt.widget)
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    if (!text.isEmpty())
        paintText(painter, opt, text);
}

} // namespace listwindow
