#pragma once
// Moved to shell/updownarrows.h; kept so that code written before the move still builds.
#include "shell/updownarrows.h"
