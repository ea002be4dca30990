// VESPRA's two sections and the way the dialogue moves between them.
#pragma once

#include <string>
#include <string_view>

#include "console.h"
#include "evening_sky.h"
#include "evening_table.h"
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


// The line written before the seventh month's feasts when they may be a
// day earlier or later; empty when the month start is certain.
std::string_view seventh_month_ambiguity_line(Ambiguity ambiguity);

// Trumpets, Atonement, Tabernacles and the Great Last Day: the month six
// lunations after the one that began the year, with its evening table.
void report_seventh_month_feasts(Console& console, PrintRun& run, double lunation, const ReferenceSite& site);

// --- New-moon listing ------------------------------------------------------------

// The listing shows the first days of this many months from the year's spring.
inline constexpr double kMonthsListed = 14;

// The words before the weekday and date of a month's first day, with the
// doubt of the month start in parentheses.
std::string_view first_day_label(Ambiguity ambiguity);

// Section entry and its year loop; returns on H (Holy Days) or X (the menu).
VespraNext run_listing_section(Console& console);

// The first days of fourteen months from March or April of the year, with
// the printer paged by key waits.
void report_month_listing(Console& console, PrintRun& run, double year, const ReferenceSite& site);

}  // namespace vorella
