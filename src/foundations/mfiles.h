#pragma once
// Catalogue module Files: what the program says about the files it writes,
// and about the memory a command needs.
//
// Every text is a function of the namespace that returns the text for its key
// "Files.<name>" (see foundations/catalogue.h).

#include "foundations/catalogue.h"

#include <QString>

// clang-format off
#define QF_FILES_TEXTS(X) \
    X(efFileChanged, "This account file was changed by another program since this window read or saved it. Write this window's account over it, or keep the other version and save this account under another name?") \
    X(bOverwrite, "Overwrite") \
    X(bKeepTheirsSaveAs, "Save As...") \
    X(efReason, "Reason: %1") \
    X(efNotEnoughMemory, "There is not enough memory left to do this. The account is as it was.") \
    X(efSavedNotConfirmed, "The account was saved, but the system could not confirm that the change of file reached the disk. If the computer stops before it does, the previous version of the file may come back.")
// clang-format on

namespace Files {
QF_FILES_TEXTS(QF_CATALOGUE_DECLARE_TEXT)
} // namespace Files
