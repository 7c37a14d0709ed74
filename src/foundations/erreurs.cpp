#include "foundations/erreurs.h"

#include "foundations/mfiles.h"
#include "foundations/safefile.h"

#include <cerrno>

// The texts only: ErreurStr lives with the error sheet (errorwindow.cpp) and
// JoueSon with the sounds (sounds.cpp), on the widget side of the program.

#define QF_ERREURS_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(Erreurs, name, text)

namespace Erreurs {

QF_ERREURS_TEXTS(QF_ERREURS_DEFINE)

QString notEnoughMemory()
{
    return Files::efNotEnoughMemory() + QLatin1Char('\n') + Files::efReason().arg(SafeFile::SystemReason(ENOMEM));
}

} // namespace Erreurs

#define QF_ERREURS_ROW(name, text) QF_CATALOGUE_ENTRY(Erreurs, name, text)
static const CatalogueEntry kErreursTable[] = {QF_ERREURS_TEXTS(QF_ERREURS_ROW)};
static const bool kErreursRegistered = catalogue::registerTable(kErreursTable);
