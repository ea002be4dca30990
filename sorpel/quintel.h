// QUINTEL, SORPEL's Easter section: the traditional dates of 'Good Friday'
// and Easter Sunday for one year or for a table of years.
#pragma once

#include "console.h"
#include "report.h"

namespace vorella {

// Runs the section from its title page until X at one of its prompts. Each
// visit has its own printing choice.
void run_quintel(Console& console);

// The single-year line of a year not below 0: "'Good Friday' is ... Easter
// Sunday is ...", on the screen and, when printing, the printer.
void report_easter_line(Console& console, const PrintRun& run, double year);

// The table from first to final year (whole years, first <= final), with
// its header, screen pauses or printer pages.
void report_easter_table(Console& console, PrintRun& run, double first, double final_year);

}  // namespace vorella
