#include "place_options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <optional>

#include "civil_dates.h"
#include "crescent_month.h"
#include "civil_days.h"
#include "zones.h"

namespace vorella {

namespace {

std::optional<double> option_number(const CommandLine& line, const std::string& name) {
    const auto found = line.options.find(name);
    if (found == line.options.end() || found->second.empty()) return std::nullopt;
    const std::optional<double> value = number_of_text(found->second);
    if (!value) throw UsageError{"--" + name + " '" + found->second + "' is not a number"};
    return value;
}

}  // namespace

std::optional<double> number_of_text(const std::string& text) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.empty() || used != text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void add_place_options(CLI::App& command, CommandLine& line, bool place_required) {
    command.add_option("--lat", line.options["lat"],
                       std::string("latitude in degrees, north positive (-90 to 90)") +
                           (place_required ? "" : "; default Jerusalem"));
    command.add_option("--lon", line.options["lon"], "longitude in degrees, east positive (-180 to 180)");
    command.add_option("--zone", line.options["zone"],
                       std::string("the zone clock of the times: an offset from UTC (+03:00, -0530, Z) or a\n"
                                   "zone name (Europe/Paris), its offset in the middle of the month; default\n") +
                           (place_required ? "UTC" : "UTC, Jerusalem's own +02:00 when no place is given"));
}

Place place_of(const CommandLine& line, int year, int month, bool place_required) {
    const std::optional<double> latitude = option_number(line, "lat");
    const std::optional<double> longitude = option_number(line, "lon");
    if (latitude.has_value() != longitude.has_value() || (place_required && !latitude)) {
        throw UsageError{"give both --lat and --lon"};
    }
    if (latitude && (*latitude < kLowestLatitude || *latitude > kHighestLatitude)) {
        throw UsageError{"--lat must lie from -90 to 90"};
    }
    if (longitude && (*longitude < kWestmostLongitude || *longitude > kEastmostLongitude)) {
        throw UsageError{"--lon must lie from -180 to 180"};
    }
    const auto zone_option = line.options.find("zone");
    const bool zone_given = zone_option != line.options.end() && !zone_option->second.empty();
    Place place = latitude ? make_place(*latitude, *longitude, kGreenwichZoneClock, "") : jerusalem_place();
    if (!zone_given) return place;

    const std::optional<Zone> zone = parse_zone(zone_option->second);
    if (!zone) {
        throw UsageError{"zone '" + zone_option->second + "' is neither an offset such as +02:00 nor a known zone name"};
    }
    const long middle = gregorian_day_number_of({year, month, 15});
    const double zone_clock =
        kGreenwichZoneClock + offset_minutes_at(*zone, static_cast<double>(middle), 12 * 60) / 60.0;
    // Jerusalem on another clock keeps its own offsets, so that its rows
    // move with the clock alone.
    const ReferenceSite& site = place.suite_site;
    place.zone_clock_at_ut_noon = zone_clock;
    place.suite_site = make_reference_site(site.longitude_degrees, site.latitude_degrees, zone_clock,
                                           site.sunset_offset_minutes, site.moonset_offset_minutes);
    place.sky_site.zone_hours = zone_offset_hours(zone_clock);
    return place;
}

YearMonth year_month_of(const CommandLine& line) {
    if (line.positionals.size() != 2) throw UsageError{"give YEAR and MONTH"};
    const long long year = whole_year(line.positionals[0], "YEAR");
    const std::string& month_text = line.positionals[1];
    if (month_text.empty() || month_text.size() > 2 || month_text.find_first_not_of("0123456789") != std::string::npos) {
        throw UsageError{"MONTH '" + month_text + "' is not a month from 1 to 12"};
    }
    const long long month = std::stoll(month_text);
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
    DateAsked asked{static_cast<int>(date->year), date->month, date->day, 0};
    asked.day_number = gregorian_day_number_of({asked.year, asked.month, asked.day});
    const CivilDay back = gregorian_day_of(asked.day_number);
    if (date->month < 1 || date->month > 12 || back.month != asked.month || back.day != asked.day) {
        throw UsageError{"DATE '" + text + "' is not a day of the Gregorian calendar"};
    }
    return asked;
}

void write_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace vorella
