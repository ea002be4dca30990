// Pesach and Rosh Hashanah of both calendars for a range of years, one
// line a year, paged on the screen and on the printer.
#pragma once

#include <string>

#include "calendar_comparison.h"
#include "console.h"
#include "report.h"

namespace vorella {

// One line: the year, Pesach (15 Nisan) and the crescent's first day of
// Unleavened Bread (Abib 15) with their difference in days, Rosh Hashanah
// and the crescent's Feast of Trumpets with theirs.
std::string range_row(const CalendarComparison& comparison);

// The listing from first to last (whole years, first <= last). Without
// printing the screen waits for a key after each screenful; with printing
// each printed page begins with a form feed, the title and the heading.
void report_range_listing(Console& console, PrintRun& run, double first, double last);

}  // namespace vorella
