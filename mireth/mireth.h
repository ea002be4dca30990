// MIRETH: the program's whole dialogue, driven through a console.
#pragma once

#include "console.h"

namespace vorella {

// Runs MIRETH from its first screen until it starts another program or the
// keyboard ends; returns the exit status.
int run_mireth(Console& console);

}  // namespace vorella
