// Printing of the statistics window lives here.

#include "stats/wstatresult.h"

void WStatResult::Print() {}
