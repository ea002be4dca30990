// The Creation path: a date of the Creation calendar (day of the month,
// month number counted from Abib, year after Creation) to its civil day.
#pragma once

#include "console.h"
#include "creation_dates.h"
#include "dorant_steps.h"
#include "evening_sky.h"
#include "report.h"

namespace vorella {

// The searches of a reading as the conversion ran them: every evening
// table, the equinox line and, when the crescent came before the
// equinox, the move message (screen, and printer when printing).
void report_creation_searches(Console& console, PrintRun& run, const CivilReading& reading);

// The Creation day prompt and its conversions, until the user leaves.
DorantStep run_creation_path(Console& console, PrintRun& run, const ReferenceSite& site);

}  // namespace vorella
