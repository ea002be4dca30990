// BRENNIK: the days of the Great Flood in the crescent calendar, driven
// through a console.
#pragma once

#include "console.h"

namespace vorella {

// Runs BRENNIK from its banner page until it starts another program or the
// keyboard ends; returns the exit status.
int run_brennik(Console& console);

}  // namespace vorella
