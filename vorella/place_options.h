// The place of vorella crescent and vorella riseset: --place or --lat and
// --lon, --zone and --elevation, as the place dialogue of WYSTER and NURVAL
// asks them.
#pragma once

#include <string>

#include "command.h"
#include "place.h"

namespace CLI {
class App;
}

namespace vorella {

// Adds --place, --lat, --lon, --zone and --elevation to the command.
void add_place_options(CLI::App& command, CommandLine& line, bool place_required);

// The place of the command line: a place of the zone tables by --place
// (its coordinates and zone), or --lat and --lon together, or Jerusalem
// when none is given (unless a place is required). The zone of --zone, an
// offset such as +03:00 or a zone name, replaces the place's own; without
// it Jerusalem keeps its own clock, a named place its zone, and other
// places take UTC. Throws UsageError.
Place place_of(const CommandLine& line, bool place_required);

// YEAR MONTH from the positionals: a whole year the modern ephemeris
// covers and a month 1..12. Throws UsageError.
struct YearMonth {
    int year = 0;
    int month = 0;
};
YearMonth year_month_of(const CommandLine& line);

// The lines, each with its line end, on standard output.
void write_lines(const std::vector<std::string>& lines);

}  // namespace vorella
