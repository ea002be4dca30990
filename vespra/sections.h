// VESPRA's two sections and the way the dialogue moves between them.
#pragma once

#include <string>
#include <string_view>

#include "console.h"
#include "evening_sky.h"
#include "evening_table.h"
#include "holy_days.h"
#include "month_starts.h"
#include "report.h"

namespace vorella {

// Where the dialogue goes when a section (or the start screen) is left.
enum class VespraNext {
    holy_days,        // the Holy Days section, from its entry
    listing,          // the new-moon listing section, from its entry
    program_started,  // SORPEL was started: VESPRA is over
    start_failed,     // SORPEL could not be started: VESPRA ends with status 1
};

// Starts SORPEL, the menu, and tells how that went.
VespraNext return_from_vespra(Console& console);

// --- Holy Days -----------------------------------------------------------------

// Section entry (title, introduction, printing choice) and its year loop;
// returns on N (the listing) or X (the menu). Each visit to a section has
// its own printing choice.
VespraNext run_holy_days_section(Console& console);

// The report of one year: the year lines, the year start with its evening
// tables, and the feasts of the first and seventh months.
void report_year(Console& console, PrintRun& run, const HolyDaysOfYear& year);

// --- New-moon listing ------------------------------------------------------------

// The words before the weekday and date of a month's first day, with the
// doubt of the month start in parentheses.
std::string first_day_label(Ambiguity ambiguity);

// Section entry and its year loop; returns on H (Holy Days) or X (the menu).
VespraNext run_listing_section(Console& console);

// The first days of fourteen months from March or April of the year, each
// after its evening table, with the printer paged by key waits.
void report_month_listing(Console& console, PrintRun& run, const MonthStartsOfYear& months);

}  // namespace vorella
