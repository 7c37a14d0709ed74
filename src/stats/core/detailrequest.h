#pragma once
// What the statistics window asks of its detail: the operations behind one
// line of one of its tables over the period it computed. The window asks
// through a hook that the application installs, so that neither window
// includes the other.

#include "stats/core/statscompute.h"

#include <QString>

#include <functional>

class Fenetre1;

namespace stats {

struct DetailRequest {
    QString label;      // the line's name
    int kind = 1;       // 1 category, 2 type, 3 description
    // The ledger rows of the period, 1-based and inclusive (first > last:
    // the period holds none).
    qint64 first = 1;
    qint64 last = 0;
    // The period the window computed its lines for: the detail lists the
    // operations of that period, whatever the saved period is by now.
    PeriodTexts period;
};

// Opens (or refills) the detail of `request` for `ledger`.
using DetailOpener = std::function<void(Fenetre1 *ledger, const DetailRequest &request)>;

// Installs or replaces the opener; an empty function removes it.
void setDetailOpener(DetailOpener opener);
// Runs the installed opener; false when none is installed.
bool openDetail(Fenetre1 *ledger, const DetailRequest &request);

} // namespace stats
