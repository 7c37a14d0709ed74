// Feeds arbitrary bytes to the import of .txt and .csv text and to the
// clipboard reader. Every input must be read or refused without a crash, the
// import must never add half a line, and what it adds must export and read
// back to the same number of operations.

#include "document/account.h"
#include "foundations/routines.h"
#include "foundations/seams.h"
#include "transfer/clipboardcodec.h"
#include "transfer/texttransfer.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    seams::setToday(QDate(2024, 3, 15));
    routines::InitSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (transfer::TextForm form : {transfer::TextForm::Tab, transfer::TextForm::Csv}) {
        Account a;
        a.TriListOperation = 1;
        const transfer::ImportResult r = transfer::importBytes(a, bytes, form);
        if (r.added != a.count() || (r.refused && r.message.isEmpty()))
            std::abort();
        const QByteArray exported = transfer::exportBytes(transfer::exportText(a, form, 1, a.count()));
        Account b;
        b.TriListOperation = 1;
        if (transfer::importBytes(b, exported, form).added != a.count())
            std::abort();
    }
    // The clipboard reader: every line it returns becomes a record.
    const QString text = QString::fromUtf8(bytes);
    for (const clip::Line &line : clip::decode(text)) {
        oLigne r = clip::ledgerRecord(line, QDate(2024, 2, 10));
        clip::checkAmounts(r);
        clip::monthlyRecord(line);
        clip::annualRecord(line, QDate(2024, 2, 10));
    }
    return 0;
}
