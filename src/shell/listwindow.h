#pragma once
// What the document-style windows share around their lists: the frame of a
// main window that carries the menu bar, the rows a list has selected, the
// Add / Modify / Delete buttons over a list of operations and its Modify /
// Delete / Copy / Paste context menu, the settings such a list starts with,
// the menu items such a window enables, copying rows to the clipboard, the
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

class QEvent;
class QFont;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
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
// Shows the account's name in such a label (its text and its spoken name).
void showAccountName(QLabel *label, const QString &title);
// Shows `window` in front and active (opening a shared window for a ledger).
void bringToFront(QWidget *window);
// Runs the menu bar's enabling again (after a selection or activation change).
void refreshMenuEnabling();
// For a window's changeEvent: the enabling runs again when it becomes active.
void refreshMenuEnablingOnActivation(const QWidget *window, const QEvent *event);

// The first selected row of `list`, -1 for none.
int firstSelectedRow(const QTableView *list);

// What a list of operations (or its total line) starts with: whole rows, one
// at a time, nothing edited in place, no grid, no row headings, no
// horizontal scroll bar, Tab leaving the list, headings that neither move
// nor stretch nor light up, in `font`. Dragging, resizing and the vertical
// scroll bar are each window's own.
void setupRowList(QTableView *list, const QFont &font);

// The Add, Modify and Delete buttons over a list of operations: captions,
// tooltips and spoken names from the catalogue, Modify and Delete disabled
// until a row is selected, none of them a default button.
struct RowButtons {
    QPushButton *add = nullptr;
    QPushButton *modify = nullptr;
    QPushButton *remove = nullptr;
};
RowButtons makeRowButtons(QWidget *parent);
// Modify and Delete follow whether a row is selected, and the menu items too.
void showRowSelected(const RowButtons &buttons, bool rowSelected);
// Asks whether to delete the selected operation (the sheet plays its alert)
// and, when the answer is Delete, plays the deletion sound: true to delete.
bool confirmDelete(QWidget *window);

// The entries of an operation list's context menu.
enum class RowCommand { None, Modify, Delete, Copy, Paste };
// Adds Modify, Delete, a separator, Copy and Paste to `menu`.
void addRowCommands(QMenu *menu);
// The entry whose text is `itemText` (case ignored).
RowCommand rowCommandOf(const QString &itemText);
// What a window of automatic operations does for those entries.
struct RowCommands {
    std::function<void()> modify, remove, copy, paste;
};
// Runs the entry whose text is `itemText`; an unknown text does nothing.
void runRowCommand(const QString &itemText, const RowCommands &commands);
// Shows a context menu over `list` when it asks for one: `construct` fills
// it (false shows none) and `chosen` receives the text of the entry chosen.
void connectContextMenu(QTableView *list, QWidget *owner,
                        std::function<bool(QMenu *, int, int)> construct,
                        std::function<void(const QString &)> chosen);

// Registers the menu items a window of automatic operations answers, File >
// Close, File > Save, Copy and Paste, to its handlers of those names.
template <typename Window>
void registerRowWindowItems(Window *window)
{
    window->registerMenuHandler(QStringLiteral("FileFermer"), [window] { return window->_FileFermer_Action(); });
    window->registerMenuHandler(QStringLiteral("FileSave"), [window] { return window->_FileSave_Action(); });
    window->registerMenuHandler(QStringLiteral("EditCopyM"), [window] { return window->_EditCopyM_Action(); });
    window->registerMenuHandler(QStringLiteral("EditPaste"), [window] { return window->_EditPaste_Action(); });
}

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
// Puts `window` back at the frame kept in the account: its place, and its
// content size at least builtWidth x builtHeight, the menu bar added.
void restoreFrame(QMainWindow *window, const Account &account, document::FrameWindow which, int builtWidth,
                  int builtHeight);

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
