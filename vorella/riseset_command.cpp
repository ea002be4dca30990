// vorella riseset YEAR MONTH | DATE (--place NAME | --lat LAT --lon LON)
// [--zone Z] [--elevation M]: the rising and setting of the sun and moon,
// the twilights and the sun's transit for each day of a month or one day,
// as NURVAL gives them.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <string>

#include "clock_texts.h"
#include "civil_days.h"
#include "command.h"
#include "crescent_month.h"
#include "iso_date.h"
#include "modern_sky/rise_set.h"
#include "place_options.h"
#include "rise_set_report.h"

namespace vorella {

namespace {


// The keys come in the order day_event adds its values. The first 20 are the date, the 15 instants
// in UTC and four plain numbers; the last 15 are the same instants on the zone's clock. day_event
// finds that last block by counting back from the end, so no key may follow it, and a new instant
// needs a key in both parts.
const Layout kDayLayout = {
    .command = "riseset",
    .extra_keys = {"date", "sunrise", "sunset", "moonrise", "moonset", "daylight_minutes",
                   "moon_illuminated_fraction", "sunrise_2", "sunset_2", "moonrise_2", "moonset_2", "noon",
                   "civil_dawn", "civil_dusk", "nautical_dawn", "nautical_dusk", "astronomical_dawn",
                   "astronomical_dusk", "sunrise_azimuth", "sunset_azimuth", "sunrise_zone", "sunset_zone",
                   "moonrise_zone", "moonset_zone", "sunrise_2_zone", "sunset_2_zone", "moonrise_2_zone",
                   "moonset_2_zone", "noon_zone", "civil_dawn_zone", "civil_dusk_zone", "nautical_dawn_zone",
                   "nautical_dusk_zone", "astronomical_dawn_zone", "astronomical_dusk_zone"},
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

// A day's row: its instants in UTC where the table has them, and after the
// azimuths the same instants on the zone's clock in force with its offset,
// in the same order (the last keys of kDayLayout).
Event day_event(const modern_sky::RiseSetDay& day, const modern_sky::SkySite& site) {
    using modern_sky::Twilight;
    // Year and day name follow the table's own calendar, while the "date" value below is converted
    // to the Gregorian one. Before 15 October 1582 the two differ: the Julian 4 October 1582 is
    // the Gregorian 14 October.
    Event event;
    event.year = day.date.year;
    event.name = "Day " + std::to_string(day.date.day);
    event.day_number = static_cast<double>(day.day_number);
    event.weekday = day.weekday;
    auto add = [&](std::string_view key, Value value) { event.extra.push_back({key, std::move(value)}); };
    struct Instant {
        bool found;
        double jd_ut;
    };
    // Collects the instants in the order they are written, for the second pass that gives them on
    // the zone's clock.
    std::vector<Instant> instants;
    // An instant that does not happen is recorded too, with found false. Leaving it out would
    // shift the later instants onto the wrong _zone keys, and its jd_ut must not be read.
    const auto instant = [&](std::string_view key, bool happens, double jd_ut) {
        add(key, happens ? text_value(iso_utc_text(jd_ut)) : null_value());
        instants.push_back({happens, jd_ut});
    };
    const auto first = [&](std::string_view key, const modern_sky::RiseSetEvent& e) {
        instant(key, e.found, e.jd_ut);
    };
    // The second event of a kind has its own flag and time within the same RiseSetEvent, so it is
    // null on a day with a single one.
    const auto second = [&](std::string_view key, const modern_sky::RiseSetEvent& e) {
        instant(key, e.another_same_day, e.second_jd_ut);
    };
    // Returns a copy of the entry, with the enum's value as the index into day.twilight; the dawn
    // or dusk taken from it lives until the call that uses it ends.
    const auto twilight = [&](Twilight depth) { return day.twilight[static_cast<std::size_t>(depth)]; };
    const CivilDay gregorian = gregorian_day_of(day.day_number);
    add("date", text_value(iso_date(gregorian)));
    first("sunrise", day.sunrise);
    first("sunset", day.sunset);
    first("moonrise", day.moonrise);
    first("moonset", day.moonset);
    // These two are numbers on each day, with no null case, even when the sun neither rises nor
    // sets.
    add("daylight_minutes", number_value(day.daylight_minutes, 1));
    add("moon_illuminated_fraction", number_value(day.moon_illuminated_fraction, 3));
    second("sunrise_2", day.sunrise);
    second("sunset_2", day.sunset);
    second("moonrise_2", day.moonrise);
    second("moonset_2", day.moonset);
    first("noon", day.noon);
    first("civil_dawn", twilight(Twilight::civil).dawn);
    first("civil_dusk", twilight(Twilight::civil).dusk);
    first("nautical_dawn", twilight(Twilight::nautical).dawn);
    first("nautical_dusk", twilight(Twilight::nautical).dusk);
    first("astronomical_dawn", twilight(Twilight::astronomical).dawn);
    first("astronomical_dusk", twilight(Twilight::astronomical).dusk);
    // The azimuth belongs to the first rising or setting of the day and is null when there is
    // none; a second one has no azimuth key.
    add("sunrise_azimuth", day.sunrise.found ? number_value(day.sunrise_azimuth, 2) : null_value());
    add("sunset_azimuth", day.sunset.found ? number_value(day.sunset_azimuth, 2) : null_value());
    // With 35 keys and 15 recorded instants this is 20, the index of "sunrise_zone". It holds
    // because instant() records once per call, whether or not the event happens.
    const std::size_t first_zone_key = kDayLayout.extra_keys.size() - instants.size();
    for (std::size_t i = 0; i < instants.size(); ++i)
        add(kDayLayout.extra_keys[first_zone_key + i],
            instants[i].found ? text_value(iso_zone_text(instants[i].jd_ut, site)) : null_value());
    return event;
}

// The place in a UID: "59.33n18.07e". Tables of two places imported into
// one calendar must not replace each other's days.
std::string uid_place_text(const Place& place) {
    const auto degrees = [](double value, char positive, char negative) {
        char text[40];
        // The sign becomes a letter: -74.01 gives "74.01w", and 0 counts as north or east. The g
        // format drops trailing zeros, so 59.330 and 59.33 give the same UID.
        std::snprintf(text, sizeof text, "%.10g%c", std::fabs(value), value < 0 ? negative : positive);
        return std::string(text);
    };
    return degrees(place.latitude_degrees, 'n', 's') + degrees(place.longitude_degrees, 'e', 'w');
}

// A rising or setting as a timed event in UTC, to the minute. Its UID names
// the place, the UTC date, the event and, for the second of its kind that
// UTC day, "-2": nothing of the zone, so that a table of the same place on
// another clock updates these events instead of adding them again.
struct TimedEvents {
    // A reference, like events below: both must outlive this object. The events vector is also
    // searched for earlier UIDs, so it has to hold the whole answer so far.
    const Place& place;
    std::string place_text;
    std::vector<Event>& events;

    void add(const modern_sky::RiseSetDay& day, double jd_ut, std::string_view name) {
        // Julian dates begin at noon, so half a day is added to count from midnight. Rounding
        // comes before the split into day and minute: 23:59:40 becomes minute 0 of the next day,
        // not minute 1440 of this one. For example, 2460462.75 gives day 2460463 and minute 360,
        // or 06:00.
        const double minutes = std::round((jd_ut + 0.5) * kMinutesPerDay);  // from the midnight of day number 0
        const double utc_day = std::floor(minutes / kMinutesPerDay);
        Event event;
        event.year = day.date.year;
        event.name = std::string(name);
        event.day_number = utc_day;
        event.minute_of_day = static_cast<int>(minutes - utc_day * kMinutesPerDay);
        // Taken from the UTC day, not from the table's row: a sunrise at 04:30 on a clock nine
        // hours ahead falls at 19:30 UTC on the day before.
        event.weekday = weekday_of(static_cast<DayNumber>(utc_day));
        // A place without a name is described by its coordinates alone, with no leading comma.
        event.location = place.name.empty() ? coordinates_text(place) : place.name + ", " + coordinates_text(place);
        event.geo = Geo{place.latitude_degrees, place.longitude_degrees};
        std::string lower(name);
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char may hold.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The first ten characters are the date for the four-digit years iCalendar can take,
        // giving a stem such as "riseset-59.33n18.07e-2024-06-01-sunrise".
        const std::string stem = "riseset-" + place_text + "-" + iso_utc_text(jd_ut).substr(0, 10) + "-" + lower;
        int same = 1;
        // Counts the events already stored whose UID begins with the stem. The first of its kind
        // on a UTC date gets no suffix and the next gets "-2", even when the two come from
        // different rows of the table, as one UTC day can touch two local days.
        for (const Event& other : events)
            if (other.uid.rfind(stem, 0) == 0) ++same;
        event.uid = stem + (same > 1 ? "-" + std::to_string(same) : "") + "@vorella.calendar";
        events.push_back(std::move(event));
    }

    // Adds none, one or two events for a row; the time of each is read after its own flag is
    // tested.
    void add(const modern_sky::RiseSetDay& day, const modern_sky::RiseSetEvent& e, std::string_view name) {
        if (e.found) add(day, e.jd_ut, name);
        if (e.another_same_day) add(day, e.second_jd_ut, name);
    }
};

// The days asked: YEAR MONTH, or DATE alone (YEAR-MONTH-DAY of the table's
// calendar, Julian before 15 October 1582).
struct DaysAsked {
    YearMonth month;
    // The defaults stand for a whole month. 31 covers the longest, and run passes it on unchanged
    // for shorter months too.
    int first_day = 1;
    int day_count = 31;
};

DaysAsked days_asked(const CommandLine& line) {
    if (line.positionals.empty() || line.positionals.size() > 2) throw UsageError{"give YEAR and MONTH, or a DATE"};
    // Sets the month alone, so first_day and day_count keep their defaults.
    if (line.positionals.size() == 2) return {year_month_of(line)};
    const std::string& text = line.positionals[0];
    // parse_date puts " date" after this word, so a failure reads "the date '...' is not
    // YEAR-MONTH-DAY".
    const CivilDay date = parse_date(text, "the");
    if (date.year < kFirstModernYear || date.year > kLastModernYear) {
        throw UsageError{"YEAR must lie from -1999 to 3000, where the modern ephemeris holds"};
    }
    // The date is turned into a day number and back, and must return with the same month and day.
    // 2023-02-30 comes back as a day in March, and 1582-10-10 lies in the gap between the
    // calendars, so both are refused. The range tests come first so that the conversion gets no
    // month 13 or day 0.
    const bool real = date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31 &&
                      civil_day_of(day_number_of(date)).day == date.day &&
                      civil_day_of(day_number_of(date)).month == date.month;
    if (!real) throw UsageError{"date '" + text + "' is not a day of the calendar (Julian before 1582-10-15)"};
    return {{static_cast<int>(date.year), date.month}, date.day, 1};
}

// The true makes the place required, so there is no fall back to Jerusalem; run has to pass the
// same value to place_of.
void add_options(CLI::App& command, CommandLine& line) { add_place_options(command, line, true); }

int run(const CommandLine& line) {
    // Both the days and the place are checked before the ephemeris is used, so a wrong argument
    // throws before any table is computed.
    const DaysAsked asked = days_asked(line);
    const Place place = place_of(line, true);
    const modern_sky::RiseSetMonth month = modern_sky::rise_set_days(place.sky_site, asked.month.year, asked.month.month,
                                                                     asked.first_day, asked.day_count);
    if (line.format == Format::text || line.format == Format::html) {
        std::vector<std::string> lines = rise_set_report_lines(place, month);
        // The empty line separates the rising and setting table from the twilight table.
        lines.push_back("");
        for (std::string& l : twilight_report_lines(place, month)) lines.push_back(std::move(l));
        write_lines(line, lines);
        return 0;
    }
    std::vector<Event> events;
    if (line.format == Format::ics) {
        // Fills the events vector above through its reference, so that vector is what write_events
        // receives. Noon and the twilights are not added; they appear in the other formats.
        TimedEvents timed{place, uid_place_text(place), events};
        for (const modern_sky::RiseSetDay& day : month.days) {
            timed.add(day, day.sunrise, "Sunrise");
            timed.add(day, day.sunset, "Sunset");
            timed.add(day, day.moonrise, "Moonrise");
            timed.add(day, day.moonset, "Moonset");
        }
        // As kEventLayout is timed, write_events checks the UTC date of each event and throws
        // UsageError outside the years 1 to 9999 before writing anything. A table for year -500
        // therefore works as CSV but not as iCalendar.
        return write_events(line, kEventLayout, events);
    }
    // One row for each day, including days on which nothing rises or sets, whose instants are
    // null.
    for (const modern_sky::RiseSetDay& day : month.days) events.push_back(day_event(day, place.sky_site));
    return write_events(line, kDayLayout, events);
}

}  // namespace

// The details text lists the keys by hand, so a change to kDayLayout has to be made there too.
extern const Command kRisesetCommand = {
    .name = "riseset",
    .summary = "rising, setting and twilight, a month or a day, at any place",
    .positionals_help = "YEAR MONTH | YEAR-MONTH-DAY",
    .details =
        "Each day of the month (Gregorian; Julian before 15 October 1582, as the\n"
        "suite's dates are), or the one DATE (YEAR-MONTH-DAY in that calendar), at\n"
        "the place, as NURVAL's tables give them: the upper limb on a sea horizon\n"
        "with 34' of refraction (lowered by the dip of the horizon from\n"
        "--elevation), from the modern ephemeris; the sun's transit (noon); the\n"
        "ends of civil, nautical and astronomical twilight (the sun's centre 6,\n"
        "12 and 18 degrees below the horizon, without refraction); the sun's\n"
        "azimuth at rising and setting. A day runs from midnight to midnight on\n"
        "the zone's clock in force (daylight saving time moves them), and an event\n"
        "belongs to the day of its time rounded to the minute. The text tables are\n"
        "on that clock; CSV and JSON give one row a day with the instants in UTC\n"
        "and on that clock,\n"
        "null on a day without that event; iCalendar has one timed event in UTC\n"
        "for each rising and setting, with the place's LOCATION and GEO, and UIDs\n"
        "of the place, the UTC date and the event, whatever the zone. Years run\n"
        "from -1999 to 3000, astronomical (0 is 1 BCE).\n"
        "\n"
        "Own keys (csv, json): date, sunrise, sunset, moonrise, moonset,\n"
        "daylight_minutes, moon_illuminated_fraction (at the zone's midnight),\n"
        "sunrise_2, sunset_2, moonrise_2, moonset_2 (a second of its kind that\n"
        "day, where the moon, or the sun near the polar circles, comes round twice;\n"
        "a day holds at most two), noon, civil_dawn, civil_dusk, nautical_dawn,\n"
        "nautical_dusk, astronomical_dawn, astronomical_dusk (the first of each\n"
        "that day), sunrise_azimuth, sunset_azimuth (degrees from north toward\n"
        "east); then each instant again on the zone's clock in force, with its\n"
        "offset, under its key and _zone (sunrise_zone \"2024-06-01T04:36:10+02:00\",\n"
        "... astronomical_dusk_zone), as the text tables show them.\n"
        "\n"
        "Examples:\n"
        "  vorella riseset 2024 6 --place Stockholm\n"
        "  vorella riseset 2024-03-10 --lat 40.71 --lon -74.01 --zone America/New_York\n",
    .ics = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
