// VESPRA's two sections and the way the dialogue moves between them.
#pragma once

#include <string>
#include <string_view>

#include "console.h"
#include "evening_sky.h"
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
void report_year(Console& console, PrintRun& run, double year, const ReferenceSite& site);

// The Sabbath or Jubilee line of a year counted from Creation; empty when
// the year is neither.
std::string sabbath_jubilee_line(double year_after_creation);

// Trumpets, Atonement, Tabernacles and the Great Last Day: the month six
// lunations after the one that began the year, with its evening table.
void report_seventh_month_feasts(Console& console, PrintRun& run, double lunation, const ReferenceSite& site);

// --- New-moon listing ------------------------------------------------------------

// Section entry and its year loop; returns on H (Holy Days) or X (the menu).
VespraNext run_listing_section(Console& console);

// The first days of fourteen months from March or April of the year, with
// the printer paged by key waits.
void report_month_listing(Console& console, PrintRun& run, double year, const ReferenceSite& site);

}  // namespace vorella
