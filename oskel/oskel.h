// OSKEL: radiocarbon ages calibrated on IntCal20 (or a curve file), the
// whole dialogue driven through a console.
#pragma once

#include "console.h"

namespace vorella {

// Runs OSKEL from its banner page until it starts the menu or the
// keyboard ends; returns the exit status (1 when the menu cannot be
// started).
int run_oskel(Console& console);

}  // namespace vorella
