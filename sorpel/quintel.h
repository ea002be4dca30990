// QUINTEL, SORPEL's Easter section: the traditional dates of 'Good Friday'
// and Easter Sunday for one year or for a table of years.
#pragma once

#include "console.h"

namespace vorella {

// Runs the section from its title page until X at one of its prompts.
void run_quintel(Console& console);

// The single-year line of a year not below 0: "'Good Friday' is ... Easter
// Sunday is ...", on the screen and, when printing, the printer.
void print_easter_line(Console& console, double year);

// The table from first to final year (whole years, first <= final), with
// its header, screen pauses or printer pages.
void print_easter_table(Console& console, double first, double final_year);

}  // namespace vorella
