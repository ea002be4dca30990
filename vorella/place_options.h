// The place of vorella crescent and vorella riseset: --lat, --lon and
// --zone, as the place dialogue of WYSTER and NURVAL asks them.
#pragma once

#include <optional>
#include <string>

#include "command.h"
#include "place.h"

namespace CLI {
class App;
}

namespace vorella {

// A finite number written as a whole (std::stod's forms), or nothing.
std::optional<double> number_of_text(const std::string& text);

// Adds --lat, --lon and --zone to the command.
void add_place_options(CLI::App& command, CommandLine& line, bool place_required);

// The place of the command line: Jerusalem when neither --lat nor --lon is
// given (unless required), else both must be. The zone is an offset such as
// +03:00 or a zone name, whose offset in the middle of the month is taken
// (the tables keep one zone clock a month); without --zone Jerusalem keeps
// its own clock and other places take UTC. Throws UsageError.
Place place_of(const CommandLine& line, int year, int month, bool place_required);

// YEAR MONTH from the positionals: a whole year the modern ephemeris
// covers and a month 1..12. Throws UsageError.
struct YearMonth {
    int year = 0;
    int month = 0;
};
YearMonth year_month_of(const CommandLine& line);

// DATE from a positional: a proleptic Gregorian YEAR-MONTH-DAY of a year
// the modern ephemeris covers. Throws UsageError.
struct DateAsked {
    int year = 0;
    int month = 0;
    int day = 0;
    long day_number = 0;
};
DateAsked modern_date_of(const std::string& text);

// The lines, each with its line end, on standard output.
void write_lines(const std::vector<std::string>& lines);

}  // namespace vorella
