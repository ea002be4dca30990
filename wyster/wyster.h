// WYSTER: the new crescent seen from any place, by the suite's own test
// and by the modern criteria.
#pragma once

#include "console.h"

namespace vorella {

// Banner, introduction, printing choice and place, then the year and
// month loop until X starts SORPEL. Returns the exit status: 0 when SORPEL
// was started, 1 when it could not be.
int run_wyster(Console& console);

}  // namespace vorella
