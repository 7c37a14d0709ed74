// Feeds arbitrary bytes to the account document reader. Every input must be
// read or refused with a message; an accepted one must be writable and read
// back to the same document.

#include "document/account.h"
#include "foundations/routines.h"
#include "foundations/seams.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    seams::setToday(QDate(2024, 3, 15));
    seams::setMainScreenArea(QRect(0, 25, 1440, 875));
    routines::InitSettings();
    routines::ListesParDefaut();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Account a;
    const LectureResult r = a.LectureBytes(bytes);
    if (!r.accepted) {
        if (r.message.isEmpty() || a.count() != 0)
            std::abort();
        return 0;
    }
    // What the program writes, it reads back.
    const QByteArray written = a.documentBytes(1, a.count());
    Account b;
    const LectureResult again = b.LectureBytes(written);
    if (!again.accepted || b.count() != a.count())
        std::abort();
    return 0;
}
