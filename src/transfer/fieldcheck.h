#pragma once
// The checks every field and date of an operation passes on its way into an
// account from outside (a paste, an import), so that what is shown after it
// is what the document stores and reads back.
//
//   transfer::cleanField(text)   no control character is kept: each one (C0,
//                                DEL and C1) becomes a blank, as TAB, CR and
//                                LF already do; a lone surrogate, which no
//                                file can hold, becomes U+FFFD; a byte order
//                                mark (U+FEFF), which a UTF-8 reader drops at
//                                a field's start, is dropped
//   transfer::settleDate(record) the record's day, month and year in the form
//                                the ledger stores them (two, two and four
//                                digits), with a day beyond the month's length
//                                lowered to it, as the document reader lowers
//                                it (routines::CorrectionDate)
//   transfer::settledAmount(text) an amount in display form that reads as
//                                zero is the empty cell, as the reader reads
//                                it back ("0.00" from 0.001 among them)

#include <QString>
#include <QStringView>

struct oLigne;

namespace transfer {

// Whether a character cannot stay inside a field.
bool isControl(QChar c);

QString cleanField(QStringView text);
// The same, in place.
void cleanField(QString &text);

void settleDate(oLigne &record);

QString settledAmount(const QString &display);

} // namespace transfer
