// vorella crescent YEAR MONTH | DATE [--place NAME | --lat LAT --lon LON]
// [--zone Z] [--evenings N]: the evenings after the month's new moon (or the
// one nearest to DATE) at a place, by the suite's own test and by the modern
// criteria, as WYSTER shows them.
#include <CLI/CLI.hpp>

#include "clock_texts.h"
#include "command.h"
#include "crescent_month.h"
#include "crescent_report.h"
#include "iso_date.h"
#include "evening_texts.h"
#include "civil_days.h"
#include "modern_sky/conjunction.h"
#include "place_options.h"

namespace vorella {

namespace {

// Thirty keys, in the order in which evening_event, add_chance and add_zone_times push their
// values: eighteen, nine and three. A CSV row has no keys of its own, so an evening must give all
// thirty, null where there is nothing to say. A new key goes at the same place here and in each
// branch that writes that group.
const Layout kLayout = {
    .command = "crescent",
    .extra_keys = {"date", "visibility_number", "verdict", "sunset", "moonset", "lag_minutes", "age_hours", "arcv",
                   "arcl", "daz", "w_arcmin", "q", "q_class", "arcv_topocentric", "w_topocentric_arcmin", "v",
                   "v_zone", "moon_state", "best_minute", "best_time", "best_altitude", "best_azimuth", "margin_mag",
                   "probability_eye", "margin_binoculars_mag", "probability_binoculars", "extinction_k",
                   "sunset_zone", "moonset_zone", "best_time_zone"},
    .name_width = 10,
};

// The flag alone decides, and jd_ut is not turned into text when the event does not happen; a
// leftover number there cannot reach the output.
Value instant_or_null(bool happens, double jd_ut) { return happens ? text_value(iso_utc_text(jd_ut)) : null_value(); }

// The physical model's chance: the naked eye's best minute and what it
// sees then, and the binoculars' best; null where there is no crescent to
// look for (no sunset, the moon set first, before the new moon).
void add_chance(Event& event, const crescent_sighting::SightingChance& chance) {
    // Both branches push the same nine keys in the same order. Without a judged crescent the two
    // probabilities are written as "0.000" and not as null: there is an answer, that nobody sees
    // it, while a best minute, a margin or an extinction has no value to give.
    auto add = [&](std::string_view key, Value value) { event.extra.push_back({key, std::move(value)}); };
    if (!chance.judged) {
        for (const std::string_view key : {"best_minute", "best_time", "best_altitude", "best_azimuth", "margin_mag"})
            add(key, null_value());
        add("probability_eye", number_value(0, 3));
        add("margin_binoculars_mag", null_value());
        add("probability_binoculars", number_value(0, 3));
        add("extinction_k", null_value());
        return;
    }
    add("best_minute", number_value(chance.eye.minute, 0));
    add("best_time", text_value(iso_utc_text(chance.eye.jd_ut)));
    add("best_altitude", number_value(chance.eye.moon_altitude, 2));
    add("best_azimuth", number_value(chance.eye.moon_azimuth, 2));
    add("margin_mag", number_value(chance.eye.margin, 2));
    add("probability_eye", number_value(chance.eye.probability, 3));
    add("margin_binoculars_mag", number_value(chance.binoculars.margin, 2));
    add("probability_binoculars", number_value(chance.binoculars.probability, 3));
    add("extinction_k", number_value(chance.extinction.total, 3));
}

// The evening's sunset, moonset and best time again on the zone's clock in
// force, with its offset, as the text table shows them.
void add_zone_times(Event& event, const modern_sky::SkySite& site, const JudgedEvening& evening) {
    // The conditions are those of the UTC fields sunset, moonset and best_time, so that an instant
    // and its twin on the zone's clock are null together. Change one and the other has to follow.
    const modern_sky::CrescentEvening& modern = evening.modern;
    const auto on_zone_clock = [&](bool happens, double jd_ut) {
        return happens ? text_value(iso_zone_text(jd_ut, site)) : null_value();
    };
    event.extra.push_back({"sunset_zone", on_zone_clock(modern.has_sunset, modern.sunset_jd_ut)});
    event.extra.push_back(
        {"moonset_zone", on_zone_clock(modern.has_sunset && modern.has_moonset, modern.moonset_jd_ut)});
    event.extra.push_back({"best_time_zone", on_zone_clock(evening.sighting.judged, evening.sighting.eye.jd_ut)});
}

// Turns one judged evening into an event: first the fields common to all commands, then the thirty
// own ones. The year is the month's and not the evening's: an evening in January that is listed
// under a December new moon keeps the year of that December, while the date key shows its own.
Event evening_event(const CrescentMonth& month, const JudgedEvening& evening, std::size_t index) {
    const modern_sky::CrescentEvening& modern = evening.modern;
    Event event;
    event.year = month.year;
    // The index counts from 0 and the name from 1, so the first evening is "Evening 1".
    event.name = "Evening " + std::to_string(index + 1);
    // The suite's day is read before suite_found is looked at, so it must hold the evening's day
    // even where the formulae fail. Only the visibility number and the verdict depend on that
    // flag.
    event.day_number = evening.suite.day;
    event.weekday = weekday_of(static_cast<DayNumber>(evening.suite.day));
    event.text_date = evening_date_text(evening.suite.day);
    const CivilDay date = gregorian_day_of(static_cast<DayNumber>(evening.suite.day));
    auto add = [&](std::string_view key, Value value) { event.extra.push_back({key, std::move(value)}); };
    add("date", text_value(iso_date(date)));
    add("visibility_number",
        evening.suite_found ? number_value(evening.suite.visibility_number, 4) : null_value());
    add("verdict",
        evening.suite_found ? text_value(std::string(verdict_whole_words(evening.suite.verdict))) : null_value());
    add("sunset", instant_or_null(modern.has_sunset, modern.sunset_jd_ut));
    add("moonset", instant_or_null(modern.has_sunset && modern.has_moonset, modern.moonset_jd_ut));
    // This branch writes nulls for the thirteen keys from lag_minutes to moon_state, then joins
    // the same two helpers as the normal path. Leaving early without them would shorten the CSV
    // row and shift what follows.
    if (!modern.has_sunset) {
        // Nothing is judged on an evening without a sunset.
        for (const std::string_view key : {"lag_minutes", "age_hours", "arcv", "arcl", "daz", "w_arcmin", "q",
                                           "q_class", "arcv_topocentric", "w_topocentric_arcmin", "v", "v_zone",
                                           "moon_state"})
            add(key, null_value());
        add_chance(event, evening.sighting);
        add_zone_times(event, month.place.sky_site, evening);
        return event;
    }
    // The lag runs from sunset to moonset and so needs both. The values after it are written on
    // any evening with a sunset, also when the moon does not set.
    add("lag_minutes", modern.has_moonset ? number_value(modern.lag_minutes, 1) : null_value());
    add("age_hours", number_value(modern.moon_age_hours, 2));
    add("arcv", number_value(modern.arcv, 3));
    add("arcl", number_value(modern.arcl, 3));
    add("daz", number_value(modern.daz, 3));
    add("w_arcmin", number_value(modern.w_arcmin, 3));
    add("q", number_value(modern.q, 4));
    // The class is a single character. This constructor makes a string of it, whereas
    // std::to_string would write its character code, 65 for 'A'.
    add("q_class", text_value(std::string(1, modern.q_class)));
    add("arcv_topocentric", number_value(modern.arcv_topocentric, 3));
    add("w_topocentric_arcmin", number_value(modern.w_topocentric_arcmin, 3));
    add("v", number_value(modern.v, 3));
    add("v_zone", text_value(std::string(1, modern.v_zone)));
    add("moon_state", text_value(std::string(moon_state_words(modern))));
    add_chance(event, evening.sighting);
    add_zone_times(event, month.place.sky_site, evening);
    return event;
}

// Three groups of options, read back in crescent_asked: the place by place_of, the air by air_of
// and the number of evenings by evenings_asked.
void add_options(CLI::App& command, CommandLine& line) {
    add_place_options(command, line, false);
    add_air_options(command, line);
    command.add_option("--evenings", line.options["evenings"], "list this many evenings, 1 to 30, whatever the verdicts");
}

// --evenings N, or 0 for as many as the listing's rule gives.
std::size_t evenings_asked(const CommandLine& line) {
    // Zero can stand for "not asked" because an explicit 0 is refused below. An empty value counts
    // as not given, since add_options has already created the entry.
    const auto given = line.options.find("evenings");
    if (given == line.options.end() || given->second.empty()) return 0;
    const std::string bad = "--evenings '" + given->second + "' is not a number of evenings from 1 to 30";
    const long long count = whole_number(given->second, bad);
    // The range is tested while the count is still signed. Cast first, -1 would become a huge
    // std::size_t. The 30 in the message and in the help is written out by hand, so it has to be
    // changed together with kMostEveningsAsked.
    if (count < 1 || count > static_cast<long long>(kMostEveningsAsked)) throw UsageError{bad};
    return static_cast<std::size_t>(count);
}

// YEAR MONTH: the month's first new moon; DATE: the new moon nearest to
// that date's 12:00 UT, so that any new moon, also a month's second, can
// be asked for.
CrescentMonth crescent_asked(const CommandLine& line) {
    // The number of arguments picks the form: exactly one is a DATE, and anything else, none
    // included, goes to year_month_of. The two ways differ only in how they choose the
    // conjunction; place, air and number of evenings are read alike.
    if (line.positionals.size() == 1) {
        // A whole Julian Day Number is noon UT, so the date's number can serve as the instant
        // without an added half day: 1995-03-31 is 2449808, which is 12:00 UT of that day.
        const DateAsked date = modern_date_of(line.positionals[0]);
        return compute_crescent_of_new_moon(place_of(line, false),
                                            modern_sky::conjunction_nearest(static_cast<double>(date.day_number)),
                                            air_of(line), evenings_asked(line));
    }
    const YearMonth asked = year_month_of(line);
    return compute_crescent_month(place_of(line, false), asked.year, asked.month, air_of(line), evenings_asked(line));
}

// Refuses iCalendar before anything is computed. Text and HTML then print the ready lines of the
// report with the legend under them, while the other formats get one event for each evening, so a
// value added to evening_event does not show in the text table by itself.
int run(const CommandLine& line) {
    if (line.format == Format::ics) throw UsageError{"crescent has no iCalendar form"};
    const CrescentMonth month = crescent_asked(line);
    if (line.format == Format::text || line.format == Format::html) {
        std::vector<std::string> lines = crescent_report_lines(month);
        lines.push_back("");
        // The loop keeps the returned list alive until it ends, so the strings can be moved out of
        // it instead of copied.
        for (std::string& legend : crescent_legend_lines()) lines.push_back(std::move(legend));
        write_lines(line, lines);
        return 0;
    }
    std::vector<Event> events;
    // The position is handed on because the evening's name is made from it. The order of
    // month.evenings is therefore both the order and the numbering of the output.
    for (std::size_t i = 0; i < month.evenings.size(); ++i) events.push_back(evening_event(month, month.evenings[i], i));
    return write_events(line, kLayout, events);
}

}  // namespace

// The ics member is left unset here and in the layout, in keeping with the refusal at the top of
// run.
extern const Command kCrescentCommand = {
    .name = "crescent",
    .summary = "the evenings after a month's new moon at any place, by both tests",
    .positionals_help = "YEAR MONTH | DATE",
    .details =
        "The first conjunction of the month (Gregorian; the last one before it\n"
        "when the month has none), or with one DATE (YEAR-MONTH-DAY, Gregorian) the\n"
        "conjunction nearest to that date's 12:00 UT, so that a month's second new\n"
        "moon can be asked for too; and the evenings after it, as WYSTER lists\n"
        "them: for each evening the suite's own evening row computed at the place\n"
        "(at Jerusalem VESPRA's) and the modern criteria at the best time, Yallop's\n"
        "q and Odeh's V with their classes. The evenings go on until the suite's\n"
        "verdict is Prob. Visible or Visible and Yallop's class B or better, at\n"
        "least two and at most twelve (three where the suite's formulae fail);\n"
        "--evenings N (1 to 30) lists N evenings whatever the verdicts. Without a\n"
        "place it is Jerusalem. The times are on the zone's clock in force at each\n"
        "evening (daylight saving time included). Years run from -1999 to 3000,\n"
        "astronomical (0 is 1 BCE).\n"
        "\n"
        "Own keys (csv, json): date, visibility_number, verdict (the suite's, in\n"
        "whole words: \"Not Visible\", \"Prob. Not Visible\", \"Prob. Visible\" or\n"
        "\"Visible\"), sunset, moonset (UTC), lag_minutes, age_hours, arcv, arcl,\n"
        "daz, w_arcmin, q, q_class, arcv_topocentric, w_topocentric_arcmin, v,\n"
        "v_zone, moon_state (\"up\"; \"below horizon\" at the best time, or \"before\n"
        "new moon\": then q_class is F and v_zone D whatever q and v are); null\n"
        "where there is no value (no sunset, no moonset, or the suite's formulae\n"
        "fail).\n"
        "\n"
        "Chance (a third line in text; csv, json): the physical model of the\n"
        "crescent against the twilight sky, scanned minute by minute from sunset\n"
        "to moonset: best_minute (after sunset) and best_time (UTC) for the naked\n"
        "eye, best_altitude and best_azimuth of the moon then, margin_mag (the\n"
        "crescent's magnitudes above the faintest light the eye sees there),\n"
        "probability_eye (the share of normal observers who see it, 0 to 1), the\n"
        "same through 7x50 binoculars (margin_binoculars_mag,\n"
        "probability_binoculars), and extinction_k, the air's V-band coefficient\n"
        "(from --elevation, the latitude, the month, --humidity and --temperature,\n"
        "or --extinction). It is the chance in clear air for a normal eye that\n"
        "looks at the right place: clouds, haze, a town's light and the observer's\n"
        "practice are not in it.\n"
        "\n"
        "Last (csv, json): sunset_zone, moonset_zone and best_time_zone, the same\n"
        "instants on the zone's clock in force with its offset\n"
        "(\"2024-04-09T19:33:12+03:00\"), as the text table shows them.\n"
        "\n"
        "Examples:\n"
        "  vorella crescent 2024 3\n"
        "  vorella crescent 1995-03-31      the second new moon of March 1995\n"
        "  vorella crescent 2024 4 --place London --format json\n"
        "  vorella crescent 2024 2 --elevation 800 --humidity 20\n"
        "  vorella crescent 2024 4 --evenings 20\n",
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
