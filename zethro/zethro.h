// ZETHRO: the Holy Days of the fixed Hebrew calendar beside those of the
// crescent calendar, driven through a console.
#pragma once

#include "console.h"

namespace vorella {

// Runs ZETHRO from its banner page until it starts another program or the
// keyboard ends; returns the exit status.
int run_zethro(Console& console);

}  // namespace vorella
