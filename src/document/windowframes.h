#pragma once
// Where the account keeps the frames of its windows (the entry window, the
// automatic-operation windows and their forms, statistics, detail, budget):
// one table gives, line by line in document order, the account property, the
// line's comment, the check the reader applies and the oldest layout that
// holds the line. The reader and the writer both walk it, so what is read and
// what is written cannot drift apart, and a window reads and writes its frame
// as one record through Account::frame / setFrame.

#include "document/documentfwd.h"
#include <QtGlobal>

#include <span>


namespace document {

// The windows whose frame the document keeps (the ledger's own frame is
// written first, apart: Account::windowFrame).
enum class FrameWindow {
    Entry,          // the operation entry window (position only)
    MonthlyForm,    // form of a monthly automatic operation (position only)
    Monthly,        // monthly automatic operations
    AnnualForm,     // form of an annual automatic operation (position only)
    Annual,         // annual automatic operations
    Statistics,     // statistics (with its splitter)
    Detail,         // statistics detail
    Budget,         // budget (with its splitter)
};

enum class FramePart { Left, Top, Width, Height, Middle };

// A frame as one record; a part a window does not keep stays 0.
struct FrameRecord {
    qint64 left = 0, top = 0, width = 0, height = 0, middle = 0;
};

struct FrameLine {
    FrameWindow window;
    FramePart part;
    qint64 Account::*field;
    const char *comment;            // the comment written after the value
    // What the reader does with the value it read:
    enum class Check {
        Left,        // kept on screen, `limit` from the right edge
        Top,         // kept below the top panel, `limit` from the bottom
        AtLeast,     // raised to `limit`
        Height,      // at least `limit`, within the screen; may move the top
        Splitter,    // halved when within `limit` of the window's height
    } check;
    qint64 limit;
    // Layout version the line appeared in: read only from documents whose
    // version number is below it (the numbers are negative); 0: always there.
    qint64 readBelow;
    // Read from the whole line rather than its first field.
    bool wholeLine;
};

// The lines, in document order.
std::span<const FrameLine> frameLines();
// The account property holding a part of a window's frame; nullptr when the
// document keeps no such part for that window.
qint64 Account::*frameField(FrameWindow window, FramePart part);

} // namespace document
