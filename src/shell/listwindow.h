#pragma once
// What the document-style windows share around their lists: the frame of a
// main window that carries the menu bar, the rows a list has selected, the
// Modify / Delete / Copy / Paste context menu of a list of operations, the
// menu items such a window enables, copying rows to the clipboard, the
// widths of columns given as a width list, and a window's frame kept in the
// account.

#include <QList>
#include <QRect>
#include <QSize>
#include <QStyledItemDelegate>
#include <QString>
#include <QStringList>

#include <functional>

#include "document/documentfwd.h"

class QLabel;
class QMainWindow;
class QMenu;
class QTableView;
class QWidget;

namespace document {
enum class FrameWindow;
}

namespace listwindow {

// Builds the frame of `window`: a content widget of at least
// builtWidth x builtHeight (at most 32000 each way), a title bar with close,
// minimise and zoom buttons, the menu bar attached, and the window sized to
// the content plus the bar. Returns the content widget.
QWidget *buildFrame(QMainWindow *window, int builtWidth, int builtHeight);
// The height of the window's own menu bar above its content: 0 when it has
// none, when it is hidden, and when the bar is the system's.
int menuBarHeight(const QMainWindow *window);
// The label that names the account a window shows ("LabelCompte"): centred,
// on one line, black, not selectable; "Untitled" until a ledger is shown.
QLabel *makeAccountLabel(QWidget *parent);
// Runs the menu bar's enabling again (after a selection or activation change).
void refreshMenuEnabling();

// The first selected row of `list`, -1 for none.
int firstSelectedRow(const QTableView *list);

// The entries of an operation list's context menu.
enum class RowCommand { None, Modify, Delete, Copy, Paste };
// Adds Modify, Delete, a separator, Copy and Paste to `menu`.
void addRowCommands(QMenu *menu);
// The entry whose text is `itemText` (case ignored).
RowCommand rowCommandOf(const QString &itemText);
// Shows a context menu over `list` when it asks for one: `construct` fills
// it (false shows none) and `chosen` receives the text of the entry chosen.
void connectContextMenu(QTableView *list, QWidget *owner,
                        std::function<bool(QMenu *, int, int)> construct,
                        std::function<void(const QString &)> chosen);

// The menu items a window of automatic operations enables: Save, its own
// Options item disabled (named `ownItem`), and with a row selected Copy, and
// Paste when the clipboard holds text.
void enableRowWindowItems(const QString &ownItem, bool rowSelected);

// Copies rows first..first+count-1 (those below rowCount) to the clipboard
// as `encode` writes them; with nothing to copy the clipboard stays.
void copyRows(int first, int count, int rowCount, const std::function<QStringList(int)> &cellsOf,
              const std::function<QString(const QList<QStringList> &)> &encode);

// Column widths from a width list ("3%,16%,1*,0"): per cent of `total`, a
// plain number in pixels, and the starred column takes what the others leave
// but at least `starMinimum`.
QList<int> columnWidths(const QString &list, int total, int columns, int starMinimum);

// Keeps a window's place (its outer top-left) and content size in the account.
void storeFrame(Account &account, document::FrameWindow window, const QRect &geometry,
                const QSize &content);

// A delegate that draws a cell as the style does (background, selection,
// focus) but for its text, which paintText draws; cells for which paintsText
// is false are drawn entirely by the style.
class TextCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    virtual bool paintsText(const QModelIndex &) const { return true; }
    // `text` is never empty; `opt` is the cell's option, its text cleared.
    virtual void paintText(QPainter *painter, const QStyleOptionViewItem &opt, const QString &text) const = 0;
};

} // namespace listwindow
