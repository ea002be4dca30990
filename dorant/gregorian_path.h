// The Gregorian path: a proleptic Gregorian date to the day, month and
// year of the Creation calendar.
#pragma once

#include "console.h"
#include "creation_dates.h"
#include "dorant_steps.h"
#include "evening_sky.h"
#include "report.h"

namespace vorella {

// The searches of a reading as the conversion ran them: each year start
// and each month-start table (screen, and printer when printing).
void report_gregorian_searches(Console& console, PrintRun& run, const CreationReading& reading);

// The Gregorian day prompt and its conversions, until the user leaves.
DorantStep run_gregorian_path(Console& console, PrintRun& run, const ReferenceSite& site);

}  // namespace vorella
