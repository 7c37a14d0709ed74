#pragma once
// Fast amount and date conversions for the account's bulk paths (reading,
// writing, balances, sorting). Each gives exactly what the matching routines
// function gives: on the texts it recognises it works on whole cents, on any
// other text it asks routines. A codec is built for one bulk operation and
// checks itself against routines on sample values when it is built; when the
// locale's forms are not the ones it knows, every call goes to routines.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "foundations/routines.h"

namespace document {

class AmountCodec {
public:
    AmountCodec();

    // Cents of routines::Util2Dble(text) (display, balance or simple form);
    // 0 for a number no qint64 holds.
    qint64 utilCents(QStringView text) const;
    // The cents of a display-form text as utilCents counts them, when they lie
    // within the range of amounts and balances (routines::kMaxCents); false,
    // with `cents` untouched, for a text beyond it.
    bool utilCentsInRange(QStringView text, qint64 &cents) const;
    // Cents of routines::Asc2Dble / File2Dble(text).
    qint64 fileCents(QByteArrayView text) const;
    qint64 fileCents(QStringView text) const;

    QString centsToUtil(qint64 cents) const;       // Dble2Util: "" for 0
    QString centsToSolde(qint64 cents) const;      // Dble2Util_solde
    // Dble2Util_solde into `cell`, leaving it alone when it already reads so.
    void setSolde(QString &cell, qint64 cents) const;
    QString centsToSimple(qint64 cents) const;     // Dble2UtilSple
    static QString centsToFile(qint64 cents);      // Dble2File
    void appendFile(QString &out, qint64 cents) const;   // Dble2File appended
    // Dble2File of `cents` appended, the cents being those of `text` (display
    // form); amounts too large for whole cents are converted from the text.
    void appendFileOf(QString &out, QStringView text, qint64 cents) const;

    // Display form of a text as routines::Util2File would give it, appended.
    void appendUtil2File(QString &out, QStringView text) const;

    // The reader's conversions of a file-form (or older, lenient) amount:
    // routines::File2Util / Asc2Util, File2Util_solde, File2UtilSple /
    // Asc2UtilSple, each exactly.
    QString file2Util(QByteArrayView text) const;
    QString file2Solde(QByteArrayView text) const;
    QString file2Simple(QByteArrayView text) const;

    bool fast() const { return m_fast; }
    // The cents of a file-form amount that reads the plain way, for which
    // file2Util gives exactly centsToUtil(cents) and fileCents those cents;
    // false for any other text.
    bool plainFileCents(QByteArrayView text, qint64 &cents) const;

private:
    bool exactUtilCents(QStringView text, qint64 &cents) const;
    QString grouped(qint64 cents, bool group) const;
    // Writes the form into buf (at least 48 units); returns its length.
    qsizetype format(char16_t *buf, qint64 cents, bool group) const;
    QChar m_dec;
    QString m_group;    // empty: no grouping
    bool m_fast = false;
};

// Cheque form: the leading number of a text with at least seven digits
// ("123456" -> "0123456", "" -> "0000000").
QString chequeForm(const QString &text);
// routines::DateNum of a "dd/mm/yyyy" text.
qint64 dateNum(QStringView date);
// Leading whole number of a text ("1.00" -> 1, "" -> 0, "x" -> 0), read past
// the locale's grouping marks as the display form writes them ("1,001.00" ->
// 1001 where "," groups): the rank of a row read from a document.
qint64 leadingInt(QStringView text);
// The leading number of a text (one reader for the whole program).
using routines::leadingNumber;

} // namespace document
