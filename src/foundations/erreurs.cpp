#include "foundations/erreurs.h"

#include "foundations/errorwindow.h"
#include "foundations/routines.h"
#include "foundations/sounds.h"

#define QF_ERREURS_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(Erreurs, name, text)

namespace Erreurs {

QF_ERREURS_TEXTS(QF_ERREURS_DEFINE)

void JoueSon(const QString &name)
{
    if (const Sons::Son *son = Sons::Trouve(name))
        son->Play();
}

void ErreurStr(const QString &message, QWidget *parent)
{
    JoueSon(routines::gSonorisation.value(5));
    ErreurWindow *sheet = ErreurWindow::instance();
    sheet->Initialisation(message);
    sheet->showOn(parent);
}

} // namespace Erreurs

#define QF_ERREURS_ROW(name, text) QF_CATALOGUE_ENTRY(Erreurs, name, text)
static const CatalogueEntry kErreursTable[] = {QF_ERREURS_TEXTS(QF_ERREURS_ROW)};
static const bool kErreursRegistered = catalogue::registerTable(kErreursTable);
