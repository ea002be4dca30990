// vorella riseset YEAR MONTH --lat LAT --lon LON [--zone Z]: the rising and
// setting of the sun and moon for each day of a month, as NURVAL gives them.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <string>

#include "clock_texts.h"
#include "command.h"
#include "modern_sky/rise_set.h"
#include "place_options.h"
#include "rise_set_report.h"

namespace vorella {

namespace {

constexpr double kMinutesPerDay = 1440;

const Layout kDayLayout = {
    .command = "riseset",
    .extra_keys = {"date", "sunrise", "sunset", "moonrise", "moonset", "daylight_minutes",
                   "moon_illuminated_fraction"},
    .name_width = 10,
};

// In iCalendar every rising and setting is a timed event of its own.
const Layout kEventLayout = {
    .command = "riseset",
    .timed = true,
    .extra_keys = {},
    .name_width = 10,
    .ics = true,
};

Value instant_or_null(const modern_sky::RiseSetEvent& event) {
    return event.happens ? text_value(iso_utc_text(event.jd_ut)) : null_value();
}

Event day_event(const modern_sky::RiseSetDay& day) {
    Event event;
    event.year = day.date.year;
    event.name = "Day " + std::to_string(day.date.day);
    event.day_number = static_cast<double>(day.day_number);
    event.weekday = day.weekday;
    auto add = [&](std::string_view key, Value value) { event.extra.push_back({key, std::move(value)}); };
    const CivilDay gregorian = gregorian_day_of(day.day_number);
    add("date", text_value(iso_date_text(gregorian.year, gregorian.month, gregorian.day)));
    add("sunrise", instant_or_null(day.sunrise));
    add("sunset", instant_or_null(day.sunset));
    add("moonrise", instant_or_null(day.moonrise));
    add("moonset", instant_or_null(day.moonset));
    add("daylight_minutes", number_value(day.daylight_minutes, 1));
    add("moon_illuminated_fraction", number_value(day.moon_illuminated_fraction, 3));
    return event;
}

// The place in a UID: "59.33n18.07e". Tables of two places imported into
// one calendar must not replace each other's days.
std::string uid_place_text(const Place& place) {
    const auto degrees = [](double value, char positive, char negative) {
        char text[40];
        std::snprintf(text, sizeof text, "%.10g%c", std::fabs(value), value < 0 ? negative : positive);
        return std::string(text);
    };
    return degrees(place.latitude_degrees, 'n', 's') + degrees(place.longitude_degrees, 'e', 'w');
}

// A rising or setting as a timed event in UTC, to the minute; its UID names
// the place, the day of the table and the event.
void add_timed_event(std::vector<Event>& events, const std::string& place_text, const modern_sky::RiseSetDay& day,
                     const modern_sky::RiseSetEvent& e, std::string_view name) {
    if (!e.happens) return;
    const double minutes = std::round((e.jd_ut + 0.5) * kMinutesPerDay);  // from the midnight of day number 0
    const double utc_day = std::floor(minutes / kMinutesPerDay);
    Event event;
    event.year = day.date.year;
    event.name = std::string(name);
    event.day_number = utc_day;
    event.minute_of_day = static_cast<int>(minutes - utc_day * kMinutesPerDay);
    event.weekday = weekday_of(static_cast<DayNumber>(utc_day));
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    event.uid = "riseset-" + place_text + "-" + std::to_string(day.day_number) + "-" + lower + "@vorella.calendar";
    events.push_back(std::move(event));
}

void add_options(CLI::App& command, CommandLine& line) { add_place_options(command, line, true); }

int run(const CommandLine& line) {
    const YearMonth asked = year_month_of(line);
    if (line.format == Format::ics) require_ics_years(asked.year, asked.year);
    const Place place = place_of(line, asked.year, asked.month, true);
    const modern_sky::RiseSetMonth month = modern_sky::rise_set_month(place.sky_site, asked.year, asked.month);
    if (line.format == Format::text) {
        write_lines(rise_set_report_lines(place, month));
        return 0;
    }
    std::vector<Event> events;
    if (line.format == Format::ics) {
        const std::string place_text = uid_place_text(place);
        for (const modern_sky::RiseSetDay& day : month.days) {
            add_timed_event(events, place_text, day, day.sunrise, "Sunrise");
            add_timed_event(events, place_text, day, day.sunset, "Sunset");
            add_timed_event(events, place_text, day, day.moonrise, "Moonrise");
            add_timed_event(events, place_text, day, day.moonset, "Moonset");
        }
        return write_events(line, kEventLayout, events);
    }
    for (const modern_sky::RiseSetDay& day : month.days) events.push_back(day_event(day));
    return write_events(line, kDayLayout, events);
}

}  // namespace

extern const Command kRisesetCommand = {
    .name = "riseset",
    .summary = "sunrise, sunset, moonrise and moonset for each day of a month at any place",
    .positionals_help = "YEAR MONTH --lat LAT --lon LON [--zone Z]",
    .details =
        "Each day of the month (Gregorian; Julian before 15 October 1582, as the\n"
        "suite's dates are) at the place, as NURVAL's table gives it: the upper\n"
        "limb on a sea horizon with 34' of refraction, from the modern ephemeris.\n"
        "The text table is on the zone's clock; CSV and JSON give the instants in\n"
        "UTC, null on a day without that event; iCalendar has one timed event in\n"
        "UTC for each rising and setting. Years run from -1999 to 3000.\n"
        "\n"
        "Own keys (csv, json): date, sunrise, sunset, moonrise, moonset,\n"
        "daylight_minutes, moon_illuminated_fraction (at the zone's midnight).\n"
        "\n"
        "Example:\n"
        "  vorella riseset 2024 6 --lat 59.33 --lon 18.07 --zone Europe/Stockholm\n",
    .ics = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
