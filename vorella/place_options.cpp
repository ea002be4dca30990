/*
 * Turns the place, air and date arguments of a command line into checked values, and writes a
 * report's lines as its answer. The add functions bind each option to a text in the line's options
 * under its bare name; once CLI11 has parsed the command line, place_of and air_of look the same
 * names up again and convert the texts. A key must therefore be spelled alike on both sides. Input
 * out of range or in conflict ends in a thrown UsageError, so a caller that gets a value back has
 * one that passed the checks here.
 */
#include "place_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>

#include "civil_dates.h"
#include "markup/markup.h"
#include "civil_days.h"
#include "crescent_month.h"
#include "named_places.h"
#include "zone.h"

namespace vorella {

namespace {

// Registering an option already creates its entry, with an empty text, so finding the key does not
// show that the option was given. Null stands for both a missing and an empty entry. The pointer
// leads into the line's own options and holds only as long as they do.
const std::string* option_text(const CommandLine& line, const std::string& name) {
    const auto found = line.options.find(name);
    return found == line.options.end() || found->second.empty() ? nullptr : &found->second;
}

// Keeps "not given" (nullopt) apart from a given 0, which place_of needs for a latitude on the
// equator.
std::optional<double> option_number(const CommandLine& line, const std::string& name) {
    const std::string* text = option_text(line, name);
    if (!text) return std::nullopt;
    return decimal_option(*text, "--" + name);
}

}  // namespace

// The option's name serves the message only. With no close names the message ends after the
// gazetteer; with two, the first follows "; the closest: " and the second a plain "; ".
NamedPlace named_place_of(const std::string& name, std::string_view option) {
    const PlaceLookup lookup = find_named_place(name);
    if (lookup.place) return *lookup.place;
    std::string message = std::string(option) + " '" + name + "' is no place of the zone tables or the gazetteer";
    for (std::size_t i = 0; i < lookup.closest.size(); ++i)
        message += (i == 0 ? "; the closest: " : "; ") + named_place_label(lookup.closest[i]) + " (" + lookup.closest[i].zone + ")";
    throw UsageError{message};
}

// place_required changes only the help texts here; CLI11 is not told that anything is mandatory.
// The rule itself is enforced in place_of, so a command must pass the same value to both.
void add_place_options(CLI::App& command, CommandLine& line, bool place_required) {
    command.add_option("--place", line.options["place"],
                       std::string("a place by name: a city or zone name of the system's\n"
                                   "zone tables (London, \"new york\", Asia/Kolkata) or a\n"
                                   "town of GeoNames (Mecca, tromso, \"Mecca, US\", \"Paris,\n"
                                   "TX, US\"; see vorella places), any case, accents or\n"
                                   "none, giving its latitude, longitude, zone and height") +
                           (place_required ? "" : "; default\nJerusalem"));
    command.add_option("--lat", line.options["lat"], "latitude in degrees, north positive (-90 to 90),\nwith --lon");
    command.add_option("--lon", line.options["lon"], "longitude in degrees, east positive (-180 to\n180), with --lat");
    command.add_option("--zone", line.options["zone"],
                       std::string("the zone clock of the times: an offset from UTC (+03:00,\n"
                                   "-0530, Z) or a zone name (Europe/Paris), its daylight\n"
                                   "saving time applied at each event; default the zone of\n"
                                   "--place, else UTC") +
                           (place_required ? "" : " (Jerusalem's own +02:00 when no place\nis given)"));
    command.add_option("--elevation", line.options["elevation"],
                       "height above the sea in metres (0 to 9000, default a\n"
                       "town's own, else 0): the sea horizon of the rising and\n"
                       "setting dips by 1.76' times its square root");
}

// The place is settled first, with a zone of its own, and --zone then replaces just that zone.
Place place_of(const CommandLine& line, bool place_required) {
    const std::optional<double> latitude = option_number(line, "lat");
    const std::optional<double> longitude = option_number(line, "lon");
    const std::string* place_name = option_text(line, "place");
    if (place_name && (latitude || longitude)) throw UsageError{"give --place or --lat and --lon, not both"};
    // The first test catches one coordinate without the other. Past it, a missing latitude means
    // that both are missing, so the second test need not look at the longitude.
    if (latitude.has_value() != longitude.has_value() || (place_required && !latitude && !place_name)) {
        throw UsageError{place_required ? "give --place, or both --lat and --lon" : "give both --lat and --lon"};
    }
    if (latitude && (*latitude < kLowestLatitude || *latitude > kHighestLatitude)) {
        throw UsageError{"--lat must lie from -90 to 90"};
    }
    if (longitude && (*longitude < kWestmostLongitude || *longitude > kEastmostLongitude)) {
        throw UsageError{"--lon must lie from -180 to 180"};
    }
    const std::optional<double> elevation = option_number(line, "elevation");
    // From here on a missing elevation and a given 0 look the same; where the difference matters,
    // the optional is asked again.
    const double height = elevation.value_or(0);
    if (height < 0 || height > kHighestHeightMetres) throw UsageError{"--elevation must lie from 0 to 9000 metres"};

    Place place;
    if (place_name) {
        const NamedPlace found = named_place_of(*place_name, "--place");
        // A given elevation, even 0, is passed on as a value, while nullopt tells make_named_place
        // that none was given. Adding 0 turns a negative zero, which passes the range check for
        // "-0", into plain 0.
        const std::optional<Place> named =
            make_named_place(found, elevation ? std::optional<double>(height + 0) : std::nullopt);
        if (!named) throw UsageError{"the zone " + found.zone + " of --place is not in the zone database"};
        place = *named;
    } else if (latitude) {
        place = make_place(*latitude, *longitude, fixed_zone(0), "", height + 0);
    } else {
        // Reached only when no place is required and none was given. A height of 100 is refused
        // here, as it would have no place to apply to.
        if (height != 0) throw UsageError{"--elevation needs --place or --lat and --lon"};
        place = jerusalem_place();
    }
    const std::string* zone_text = option_text(line, "zone");
    if (!zone_text) return place;
    const std::optional<Zone> zone = parse_zone(*zone_text);
    if (!zone) {
        throw UsageError{"zone '" + *zone_text +
                         "' is neither an offset from -12:00 to +14:00 (+02:00, -0530, Z) nor a known zone name"};
    }
    return place_on_zone(place, *zone);
}

// The defaults and limits in these help texts are written out by hand, while air_of takes its
// defaults from constants; a change to one needs the other.
void add_air_options(CLI::App& command, CommandLine& line) {
    command.add_option("--humidity", line.options["humidity"],
                       "relative humidity of the air in percent (0 to 99, default\n40) for the chance of a sighting");
    command.add_option("--temperature", line.options["temperature"],
                       "temperature of the air in degrees Celsius (-60 to 60,\ndefault 15) for the chance of a sighting");
    command.add_option("--extinction", line.options["extinction"],
                       "the V-band extinction coefficient K in magnitudes per air\nmass (above 0, at most 5), instead of "
                       "the one computed\nfrom the height, latitude, season and humidity");
}

crescent_sighting::SightingConditions air_of(const CommandLine& line) {
    crescent_sighting::SightingConditions air;
    air.humidity_percent = option_number(line, "humidity").value_or(crescent_sighting::kDefaultHumidityPercent);
    if (air.humidity_percent < 0 || air.humidity_percent > crescent_sighting::kMostHumidityPercent) {
        throw UsageError{"--humidity must lie from 0 to 99"};
    }
    air.temperature_celsius =
        option_number(line, "temperature").value_or(crescent_sighting::kDefaultTemperatureCelsius);
    if (air.temperature_celsius < -60 || air.temperature_celsius > 60) {
        throw UsageError{"--temperature must lie from -60 to 60"};
    }
    if (const std::optional<double> k = option_number(line, "extinction")) {
        // Put as a negated "inside the range", so that a value that is not a number would be
        // refused as well.
        if (!(*k > 0 && *k <= 5)) throw UsageError{"--extinction must be above 0 and at most 5"};
        // Set only when the option is given; otherwise the field keeps the initial state of
        // SightingConditions.
        air.extinction_override = *k;
    }
    return air;
}

YearMonth year_month_of(const CommandLine& line) {
    if (line.positionals.size() != 2) throw UsageError{"give YEAR and MONTH"};
    const long long year = whole_year(line.positionals[0], "YEAR");
    const std::string& month_text = line.positionals[1];
    // One or two digits and nothing else, so stoll below can neither fail nor overflow. "1x", "-1"
    // and "007" stop here; "00" and "13" pass and are refused by the range test further down.
    if (month_text.empty() || month_text.size() > 2 || month_text.find_first_not_of("0123456789") != std::string::npos) {
        throw UsageError{"MONTH '" + month_text + "' is not a month from 1 to 12"};
    }
    const long long month = std::stoll(month_text);
    // The year must be in range before it is narrowed to int at the return.
    if (year < kFirstModernYear || year > kLastModernYear) {
        throw UsageError{"YEAR must lie from -1999 to 3000, where the modern ephemeris holds"};
    }
    if (month < 1 || month > 12) throw UsageError{"MONTH must lie from 1 to 12"};
    return {static_cast<int>(year), static_cast<int>(month)};
}

DateAsked modern_date_of(const std::string& text) {
    const std::optional<CivilDay> date = parse_iso_date(text);
    if (!date) throw UsageError{"DATE '" + text + "' is not YEAR-MONTH-DAY"};
    if (date->year < kFirstModernYear || date->year > kLastModernYear) {
        throw UsageError{"DATE's year must lie from -1999 to 3000, where the modern ephemeris holds"};
    }
    // The day number is a placeholder until the next line fills it.
    DateAsked asked{static_cast<int>(date->year), date->month, date->day, 0};
    asked.day_number = gregorian_day_number_of({asked.year, asked.month, asked.day});
    // The date is checked by going to a day number and back: a day its month does not have cannot
    // come back as itself. 30 February 2023, counted on as 2 March, returns month 3 instead of 2
    // and is refused.
    const CivilDay back = gregorian_day_of(asked.day_number);
    if (date->month < 1 || date->month > 12 || back.month != asked.month || back.day != asked.day) {
        throw UsageError{"DATE '" + text + "' is not a day of the Gregorian calendar"};
    }
    return asked;
}

// Each text gets its own line end, so callers pass lines without one. For a page the whole report
// is escaped before the pre element is put around it; the other way round, the tags themselves
// would show as text.
void write_lines(const CommandLine& line, const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& text : lines) out += text + "\n";
    // In a page, the report keeps its columns.
    if (line.format == Format::html) out = "<pre class=\"report\">" + markup::escaped(out) + "</pre>\n";
    write_answer(line, out);
}

}  // namespace vorella
