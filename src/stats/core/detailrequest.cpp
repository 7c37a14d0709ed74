/*
 * Holds the single detail opener in a function-local static. setDetailOpener replaces it, and
 * openDetail runs it, answering false when it is empty.
 */
#include "stats/core/detailrequest.h"

#include <utility>

namespace stats {

namespace {
DetailOpener &opener()
{
    static DetailOpener installed;
    return installed;
}
} // namespace

void setDetailOpener(DetailOpener o) { opener() = std::move(o); }

bool openDetail(Fenetre1 *ledger, const DetailRequest &request)
{
    if (!opener())
        return false;
    opener()(ledger, request);
    return true;
}

} // namespace stats
