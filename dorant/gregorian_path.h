// The Gregorian path: a proleptic Gregorian date to the day, month and
// year of the Creation calendar.
#pragma once

#include "console.h"
#include "dorant_steps.h"
#include "evening_sky.h"

namespace vorella {

// The Creation reading of a civil day.
struct CreationReading {
    double day_number = 0;  // of the civil date entered
    double day = 0;         // day of the month
    double month = 0;       // month number, 1 from Abib
    double year = 0;        // years after Creation
    double ambiguity = 0;   // flag of the last month-start search: 1, 2 or 3
    bool found = false;     // false: a month-start search gave up
};

// Finds the Creation year by year starts, stepping back a year while the
// date lies on or before the first stopping evening, then the month by
// month-start searches around an estimate. Every search writes its evening
// table (screen, and printer when printing).
CreationReading gregorian_date_to_creation(Console& console, const ReferenceSite& site, double day, double month,
                                           double year);

// The Gregorian day prompt and its conversions, until the user leaves.
DorantStep run_gregorian_path(Console& console, const ReferenceSite& site);

}  // namespace vorella
