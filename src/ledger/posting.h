#pragma once
// Moved to document/posting.h; kept so that code written before the move still builds.
#include "document/posting.h"
