/*
 * Ties each kept part of a window's frame to an Account property, the comment written after its
 * value, the check applied when reading and the layout where it first appears, all in one constant
 * table. frameLines hands the table out in order, and frameField looks up one (window, part) pair
 * in it. Account::frame and setFrame use frameField to move a whole FrameRecord into or out of the
 * account's properties, skipping any part the table lacks. The table is the only shared state and
 * is constant, so calls need no order.
 */
#include "document/windowframes.h"

#include "document/account.h"

namespace document {

namespace {
using W = FrameWindow;
using P = FramePart;
using C = FrameLine::Check;

// Rows follow the document's line order, and frameLines returns them in this order, so moving a
// row moves its line in the document. Only the budget splitter row has wholeLine set. The negative
// readBelow values mark rows that older layouts lack; zero marks rows present in every layout.
const FrameLine kLines[] = {
    {W::Entry, P::Left, &Account::SaisieLeft, "// horizontal position of the input window", C::Left, 50, 0, false},
    {W::Entry, P::Top, &Account::SaisieTop, "// vertical position of the input window", C::Top, 50, 0, false},
    {W::MonthlyForm, P::Left, &Account::SaisieAutoMensLeft,
     "// horizontal position of the window for entering monthly automatic operations", C::Left, 50, 0, false},
    {W::MonthlyForm, P::Top, &Account::SaisieAutoMensTop,
     "// vertical position of the window for entering monthly automatic operations", C::Top, 50, 0, false},
    {W::Monthly, P::Left, &Account::wAutoMoisLeft,
     "// horizontal position of the window for entering monthly  operations", C::Left, 50, -370, false},
    {W::Monthly, P::Top, &Account::wAutoMoisTop,
     "// horizontal position of the window for entering monthly  operations", C::Top, 50, -370, false},
    {W::Monthly, P::Width, &Account::wAutoMoisWidth, "// width of the window for entering monthly  operations",
     C::AtLeast, 750, -370, false},
    {W::Monthly, P::Height, &Account::wAutoMoisHeight, "// height of the window for entering monthly  operations",
     C::Height, 300, -370, false},
    {W::AnnualForm, P::Left, &Account::SaisieAutoAnneeLeft,
     "// horizontal position of the window for entering annual automatic operations", C::Left, 50, 0, false},
    {W::AnnualForm, P::Top, &Account::SaisieAutoAnneeTop,
     "// vertical position of the window for entering annual automatic operations", C::Top, 50, 0, false},
    {W::Annual, P::Left, &Account::wAutoAnneeLeft,
     "// horizontal position of the window for entering annual operations", C::Left, 50, -370, false},
    {W::Annual, P::Top, &Account::wAutoAnneeTop, "// vertical position of the window for entering annual operations",
     C::Top, 50, -370, false},
    {W::Annual, P::Width, &Account::wAutoAnneeWidth, "// width of the window for entering annual operations",
     C::AtLeast, 750, -370, false},
    {W::Annual, P::Height, &Account::wAutoAnneeHeight, "// height of the window for entering annual operations",
     C::Height, 300, -370, false},
    {W::Statistics, P::Left, &Account::wStatistiquesLeft, "// horizontal position of the statistics window",
     C::Left, 660, -370, false},
    {W::Statistics, P::Top, &Account::wStatistiquesTop, "// vertical position of the statistics window", C::Top,
     700, -370, false},
    {W::Statistics, P::Width, &Account::wStatistiquesWidth, "// width of the statistics window", C::AtLeast, 660,
     -370, false},
    {W::Statistics, P::Height, &Account::wStatistiquesHeight, "// height of the statistics window", C::AtLeast,
     700, -370, false},
    {W::Statistics, P::Middle, &Account::wStatistiquesMiddle, "// middle of the statistics window", C::Splitter,
     200, -370, false},
    {W::Detail, P::Left, &Account::wDetailStatLeft, "// horizontal position of the statistics detail window",
     C::Left, 50, -380, false},
    {W::Detail, P::Top, &Account::wDetailStatTop, "// vertical position of the statistics detail window", C::Top,
     50, -380, false},
    {W::Detail, P::Width, &Account::wDetailStatWidth, "// width of the statistics detail window", C::AtLeast, 750,
     -380, false},
    {W::Detail, P::Height, &Account::wDetailStatHeight, "// height of the statistics detail window", C::AtLeast,
     300, -380, false},
    {W::Budget, P::Left, &Account::wBudgetLeft, "// horizontal position of the budget window", C::Left, 50, -370,
     false},
    {W::Budget, P::Top, &Account::wBudgetTop, "// vertical position of the budget window", C::Top, 50, -370, false},
    {W::Budget, P::Width, &Account::wBudgetWidth, "// width of the budget window", C::AtLeast, 750, -370, false},
    {W::Budget, P::Height, &Account::wBudgetHeight, "// height of the budget window", C::Height, 606, -370, false},
    {W::Budget, P::Middle, &Account::wBudgetMiddle, "// middle of the budget window", C::Splitter, 100, -370, true},
};
} // namespace

// The span points at the static array itself, so it stays valid for the whole program.
std::span<const FrameLine> frameLines() { return kLines; }

// A pair absent from the table yields nullptr, which callers treat as "not kept". For example,
// Entry has no Width row.
qint64 Account::*frameField(FrameWindow window, FramePart part)
{
    // This is a linear scan, and the first matching row wins, so a duplicated pair would never
    // reach its later rows.
    for (const FrameLine &line : kLines) {
        if (line.window == window && line.part == part)
            return line.field;
    }
    // Reached for parts a window does not keep, such as Middle for every window except Statistics
    // and Budget.
    return nullptr;
}

} // namespace document

document::FrameRecord Account::frame(document::FrameWindow window) const
{
    using document::FramePart;
    // Starts all zero, so any part without a row stays 0. For example, frame(Entry) returns only
    // left and top, with width, height and middle all 0.
    document::FrameRecord r;
    // Copies the property only when frameField finds a row, so a missing part never dereferences a
    // null member pointer.
    auto get = [&](FramePart part, qint64 &out) {
        if (qint64 Account::*field = document::frameField(window, part))
            out = this->*field;
    };
    get(FramePart::Left, r.left);
    get(FramePart::Top, r.top);
    get(FramePart::Width, r.width);
    get(FramePart::Height, r.height);
    get(FramePart::Middle, r.middle);
    // Returns the record by value, so changing it does not touch the account until setFrame is
    // called.
    return r;
}

// Is the inverse of frame. Values for parts the window does not keep are dropped, so
// setFrame(Entry, record) with a width of 800 changes only left and top.
void Account::setFrame(document::FrameWindow window, const document::FrameRecord &record)
{
    using document::FramePart;
    // The null check here skips absent parts; without it, the assignment would go through a null
    // member pointer.
    auto set = [&](FramePart part, qint64 value) {
        if (qint64 Account::*field = document::frameField(window, part))
            this->*field = value;
    };
    set(FramePart::Left, record.left);
    set(FramePart::Top, record.top);
    set(FramePart::Width, record.width);
    set(FramePart::Height, record.height);
    set(FramePart::Middle, record.middle);
}
