#pragma once
// Moved to shell/menubar1.h; kept so that code written before the move still builds.
#include "shell/menubar1.h"
