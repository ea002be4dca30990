// The Gregorian path: a proleptic Gregorian date to the day, month and
// year of the Creation calendar.
#pragma once

#include <string>
#include <vector>

#include "console.h"
#include "dorant_steps.h"
#include "evening_sky.h"
#include "evening_table.h"
#include "report.h"
#include "year_start.h"

namespace vorella {

// The Creation reading of a civil day, with the searches that found it.
struct CreationReading {
    double day_number = 0;  // of the civil date entered
    double day = 0;         // day of the month
    double month = 0;       // month number, 1 from Abib
    double year = 0;        // years after Creation
    Ambiguity ambiguity = Ambiguity::certain;  // of the last month-start search
    bool found = false;     // false: a month-start search gave up

    std::vector<YearStart> year_starts;       // the year starts tried, the last one the date's year
    std::vector<EveningTable> month_tables;   // the month-start searches after them
};

// Finds the Creation year by year starts, stepping back a year while the
// date lies on or before the first stopping evening, then the month by
// month-start searches around an estimate. Writes nothing.
CreationReading gregorian_date_to_creation(const ReferenceSite& site, double day, double month, double year);

// The second reading written under the Creation date when the month start
// is uncertain ("Possibly the First day (Sun), 2/1/6001 Creation Years");
// empty when it is certain.
std::string second_reading_line(const CreationReading& reading);

// The searches of a reading as the conversion ran them: each year start
// and each month-start table (screen, and printer when printing).
void report_gregorian_searches(Console& console, PrintRun& run, const CreationReading& reading);

// The Gregorian day prompt and its conversions, until the user leaves.
DorantStep run_gregorian_path(Console& console, PrintRun& run, const ReferenceSite& site);

}  // namespace vorella
