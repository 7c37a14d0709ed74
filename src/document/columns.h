#pragma once
// The cells of the three lists of an account, by name. The ledger's rows
// (Account, shown by the ledger list) have nine cells, the last one hidden;
// the hidden lists of monthly and annual automatic operations have eight and
// nine.

namespace document {

// A row of the ledger.
enum LedgerColumn : int {
    kMark = 0,          // "x" when pointed, " " otherwise
    kDate = 1,          // "dd/mm/yyyy"
    kType = 2,          // type, or the cheque number
    kDescription = 3,
    kCategory = 4,
    kDebit = 5,         // amount display form, empty for none
    kCredit = 6,
    kBalance = 7,       // running balance
    kRank = 8,          // hidden: order within the day
    kLedgerColumns = 9,
    kVisibleLedgerColumns = 8,
};

// The largest rank a row holds. Ranks count the operations added to a day
// (a deletion leaves its gap); a day whose next rank would pass this one is
// numbered again from 1, so that no rank goes beyond the rows a list can hold,
// and the reader takes a larger one (or a negative one) for damage.
inline constexpr long long kMaxRank = 2147483647;

// A row of the monthly automatic operations.
enum MonthlyAutoColumn : int {
    kMonthlyMark = 0,
    kMonthlyDay = 1,            // day of the month, two digits
    kMonthlyType = 2,
    kMonthlyDescription = 3,
    kMonthlyCategory = 4,
    kMonthlyDebit = 5,          // amount display form
    kMonthlyCredit = 6,
    kMonthlyUnused = 7,         // always empty, never written
    kMonthlyColumns = 8,
};

// A row of the annual automatic operations.
enum AnnualAutoColumn : int {
    kAnnualSound = 0,           // "♪" when writing it plays a sound
    kAnnualDay = 1,             // the day, followed by the month mask
    kAnnualType = 2,
    kAnnualDescription = 3,
    kAnnualCategory = 4,
    kAnnualDebit = 5,           // amount display form
    kAnnualCredit = 6,
    kAnnualTotal = 7,           // annual total, as stored
    kAnnualMonths = 8,          // two-digit month numbers, concatenated
    kAnnualColumns = 9,
};

} // namespace document
