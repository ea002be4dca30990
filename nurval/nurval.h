// NURVAL: rising and setting of the sun and moon at any place, a month at
// a time.
#pragma once

#include "console.h"

namespace vorella {

// Banner, introduction, printing choice and place, then the year and
// month loop until X starts SORPEL. Returns the exit status: 0 when SORPEL
// was started, 1 when it could not be.
int run_nurval(Console& console);

}  // namespace vorella
