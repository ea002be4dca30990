// The report of one year: the fixed calendar's year and feast days, then
// the matching days of both calendars side by side.
#pragma once

#include <string>
#include <vector>

#include "calendar_comparison.h"
#include "console.h"
#include "report.h"

namespace vorella {

// The Hebrew years the civil year touches, the moladot of Nisan and
// Tishri, and the feast days with their weekdays and civil dates.
std::vector<std::string> fixed_calendar_lines(const FixedCalendarYear& fixed);

// A heading, one line per pair of matching days (crescent calendar, fixed
// calendar, difference in days), a reason line after each run of rows that
// differ for the same reason, and the crescent calendar's notes on months
// that could begin a day earlier or later.
std::vector<std::string> side_by_side_lines(const CalendarComparison& comparison);

// Clears the screen and writes the year's report; when the run prints, on
// a new printed page. Without printing the screen waits for a key after
// the fixed calendar's lines and shows the two calendars side by side on a
// page of their own.
void report_year_comparison(Console& console, PrintRun& run, double year);

// The year line at the top of a report: "2026 CE", "4004 BCE" for -4003.
std::string year_heading(double year);

}  // namespace vorella
