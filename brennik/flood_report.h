// BRENNIK's report of the Flood's year: the year lines, and for each
// reckoning of the months its five days and two spans.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console.h"
#include "flood_year.h"
#include "report.h"

namespace vorella {

// "This is Year 1656 After Creation, from the spring of 2349 BCE."
std::string year_line(const FloodYear& year);

// The lines that head the report: the chronology when one was chosen, the
// Year After Creation with its civil year, and the notes on the calendar
// of the dates and on the accurate range.
std::vector<std::string> flood_heading_lines(const FloodYear& year, std::optional<Chronology> chronology);

// One reckoning: its heading, the first days of its two years, the table
// of the five days (a note line under a day whose month may begin a day
// earlier or later) and the two spans.
std::vector<std::string> reckoning_lines(const FloodReckoning& reckoning);

// The whole report of a year on the screen and, when printing, on a
// printed page of its own. On the screen alone each reckoning has a page,
// the second after a key.
void report_flood_year(Console& console, PrintRun& run, double year_after_creation,
                       std::optional<Chronology> chronology);

}  // namespace vorella
