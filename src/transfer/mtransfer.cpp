/*
 * Defines each mTransfer text from the QF_MTRANSFER_TEXTS list and registers a table of the same
 * entries with the catalogue during static initialisation.
 */
#include "transfer/mtransfer.h"

#include <QCoreApplication>

#define QF_MTRANSFER_DEFINE(name, text) QF_CATALOGUE_DEFINE_TEXT(mTransfer, name, text)

namespace mTransfer {
QF_MTRANSFER_TEXTS(QF_MTRANSFER_DEFINE)
} // namespace mTransfer

#define QF_MTRANSFER_ROW(name, text) QF_CATALOGUE_ENTRY(mTransfer, name, text)
static const CatalogueEntry kMTransferTable[] = {QF_MTRANSFER_TEXTS(QF_MTRANSFER_ROW)};
static const bool kMTransferRegistered = catalogue::registerTable(kMTransferTable);
