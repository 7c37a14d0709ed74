#pragma once
// Moved to shell/menuhandler.h; kept so that code written before the move still builds.
#include "shell/menuhandler.h"
