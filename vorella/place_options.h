// The place of vorella crescent and vorella riseset: --place or --lat and
// --lon, --zone and --elevation, as the place dialogue of WYSTER and NURVAL
// asks them.
#pragma once

#include <string>

#include "command.h"
#include "crescent_sighting/sighting.h"
#include "named_places.h"
#include "place.h"

namespace CLI {
class App;
}

namespace vorella {

// The place of the zone tables of that name (named_places.h); an unknown
// name throws UsageError naming the option and the closest names.
NamedPlace named_place_of(const std::string& name, std::string_view option);

// Adds --place, --lat, --lon, --zone and --elevation to the command.
void add_place_options(CLI::App& command, CommandLine& line, bool place_required);

// The place of the command line: a place of the zone tables by --place
// (its coordinates and zone), or --lat and --lon together, or Jerusalem
// when none is given (unless a place is required). The zone of --zone, an
// offset such as +03:00 or a zone name, replaces the place's own; without
// it Jerusalem keeps its own clock, a named place its zone, and other
// places take UTC. Throws UsageError.
Place place_of(const CommandLine& line, bool place_required);

// Adds --humidity, --temperature and --extinction: the air of the physical
// model's chance of a sighting (crescent_sighting/sighting.h).
void add_air_options(CLI::App& command, CommandLine& line);

// The air of the command line: humidity 0 to 99 % (default 40),
// temperature -60 to 60 C (default 15), and a given V-band extinction
// coefficient above 0 and at most 5 magnitudes per air mass, or the one
// computed. Throws UsageError.
crescent_sighting::SightingConditions air_of(const CommandLine& line);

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
    DayNumber day_number = 0;
};
DateAsked modern_date_of(const std::string& text);

// The lines, each with its line end, where the answer goes (in a page:
// preformatted).
void write_lines(const CommandLine& line, const std::vector<std::string>& lines);

}  // namespace vorella
