#pragma once
// What a top-level window is to screen readers. Qt tells the accessibility
// bus that a QMainWindow is a frame and a QDialog a dialog, but a window
// built on a plain QWidget (the entry window, Preferences, the budget, the
// forms of automatic operations, the About window) would be announced as a
// mere filler. Each such window names its role here, first thing in its
// constructor, before anything asks for its accessible interface. Pictures
// that only decorate are hidden from screen readers here too.

class QWidget;

namespace shell {

// `window` is a window of its own (a frame) to screen readers.
void exposeAsFrame(QWidget *window);
// `window` is a dialog to screen readers.
void exposeAsDialog(QWidget *window);
// A plain widget that only holds named controls (a pair of arrows) is a
// group to screen readers, not a filler.
void exposeAsGroup(QWidget *widget);
// A picture that only decorates (the ledger's corner picture) is left out
// of the tree screen readers walk: its parent does not list it among its
// children. Called as the picture is made, before
// anything asks for its parent's accessible interface.
void hideFromScreenReaders(QWidget *decoration);

} // namespace shell
