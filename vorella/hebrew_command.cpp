// vorella hebrew FIRST [LAST] [--compare]: the feast days of the fixed
// Hebrew calendar in each civil year, as ZETHRO gives them, and with
// --compare the crescent calendar's matching days beside them.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>

#include "civil_dates.h"
#include "day_numbers.h"
#include "command.h"
#include "date_texts.h"
#include "calendar_comparison.h"
#include "hebrew_calendar.h"
#include "hebrew_texts.h"

namespace vorella {

namespace {

const Layout kLayout = {
    .command = "hebrew",
    .extra_keys = {"name", "hebrew_date", "hebrew_year", "last_gregorian"},
    .name_width = 20,
    .ics = true,
};

const Layout kComparedLayout = {
    .command = "hebrew",
    .extra_keys = {"name", "hebrew_date", "hebrew_year", "last_gregorian", "crescent_event", "crescent_day_number",
                   "crescent_gregorian", "difference_days", "comparison"},
    .name_width = 20,
    .ics = true,
};

bool comparing(const CommandLine& line) { return line.options.count("compare") != 0; }

// The fixed calendar's mean year is some seven minutes longer than the
// seasons' year, so its months drift through the civil year: beyond these
// years Nisan of Hebrew year Y + 3760 no longer falls in civil year Y (in
// 99999 its Passover lies in June of 100000). The days are still those the
// calendar's rules give.
constexpr long long kFirstYearOfNisanRule = -9999;
constexpr long long kLastYearOfNisanRule = 9999;

void warn_outside_nisan_rule(const CommandLine& line, long long first, long long last) {
    if (first >= kFirstYearOfNisanRule && last <= kLastYearOfNisanRule) return;
    const long long example = first < kFirstYearOfNisanRule ? first : last;
    warn(line, "year " + std::to_string(example) + " lies outside " + std::to_string(kFirstYearOfNisanRule) + ".." +
                   std::to_string(kLastYearOfNisanRule) +
                   ", where the fixed calendar has drifted through the seasons and its Nisan may fall in another "
                   "civil year");
}

// A day as ZETHRO writes a fixed-calendar day: the weekday word and the
// civil date (Julian before 15 October 1582), without the blank that parts
// it from a label: "Thursday, 2 Apr 2026".
std::string fixed_calendar_date_text(double day_number) { return weekday_and_civil_date_text(day_number).substr(1); }

// The crescent calendar's day matched with a feast: the pair whose fixed
// day is the feast's first day (each feast has a day of its own).
const MatchedDay* matched_day_of(const CalendarComparison& comparison, const FixedFeastDay& feast) {
    const MatchedDay* found = nullptr;
    for (const MatchedDay& matched : comparison.days) {
        if (matched.fixed_day == feast.first_day) found = &matched;
    }
    return found;
}

// In iCalendar a feast of several days is one event over its days: Sukkot
// over its seven, and Pesach from 15 to 21 Nisan, its seventh day's event
// left out.
void join_feast_spans(std::vector<Event>& events) {
    const std::string_view pesach = fixed_feast_name(FixedFeast::pesach);
    const std::string_view pesach_vii = fixed_feast_name(FixedFeast::pesach_vii);
    const auto seventh = std::find_if(events.begin(), events.end(), [&](const Event& e) { return e.name == pesach_vii; });
    for (Event& event : events) {
        if (event.name == pesach && seventh != events.end()) event.last_day_number = seventh->day_number;
    }
    if (seventh != events.end()) events.erase(seventh);
}

YearEvents hebrew_events(long long year, const CommandLine& line) {
    const bool compare = comparing(line);
    // The comparison holds the fixed calendar's year too: one computation serves both.
    const double civil_year = static_cast<double>(year);
    const CalendarComparison comparison =
        compare ? compare_calendars(civil_year) : CalendarComparison{civil_year, fixed_calendar_year(civil_year), {}, {}};
    YearEvents result;
    if (!comparison.fixed.found) {
        result.failure = "the fixed calendar does not count year " + std::to_string(year);
        return result;
    }
    if (compare && !comparison.crescent.found) {
        result.failure = too_far_message(year);
        return result;
    }
    const std::string label = era_year_text(static_cast<double>(year));
    for (const FixedFeastDay& feast : comparison.fixed.feasts) {
        const std::string name(fixed_feast_name(feast.feast));
        Event event;
        event.year = year;
        event.year_label = label;
        event.name = name;
        event.day_number = feast.first_day;
        event.weekday = feast.weekday;
        event.text_date = fixed_calendar_date_text(feast.first_day);
        if (feast.last_day != feast.first_day) event.last_day_number = feast.last_day;
        event.extra.push_back({"name", text_value(name)});
        event.note = fixed_date_sentence(feast.hebrew_date);
        event.extra.push_back({"hebrew_date", text_value(hebrew_date_text(feast.hebrew_date, true))});
        event.extra.push_back({"hebrew_year", integer_value(static_cast<long long>(feast.hebrew_date.year))});
        event.extra.push_back({"last_gregorian", text_value(iso_date(gregorian_date_of(feast.last_day)))});
        if (compare) {
            const MatchedDay* matched = matched_day_of(comparison, feast);
            // A feast without a matching pair keeps an empty day.
            const MatchedDay day = matched ? *matched : MatchedDay{};
            const std::string_view crescent_name = matched ? crescent_day_name(day.feast) : std::string_view();
            event.extra.push_back({"crescent_event", text_value(std::string(crescent_name))});
            event.extra.push_back({"crescent_day_number", integer_value(static_cast<long long>(day.crescent_day))});
            event.extra.push_back({"crescent_gregorian", text_value(iso_date(gregorian_date_of(day.crescent_day)))});
            event.extra.push_back({"difference_days", integer_value(static_cast<long long>(day.difference))});
            event.extra.push_back(
                {"comparison", text_value(comparison_sentence(crescent_name, day.crescent_day, day.difference)), true});
        }
        result.events.push_back(std::move(event));
    }
    if (line.format == Format::ics) join_feast_spans(result.events);
    return result;
}

void add_options(CLI::App& command, CommandLine& line) {
    command.add_flag_callback(
        "--compare", [&line] { line.options["compare"] = "yes"; },
        "the crescent calendar's matching day beside each feast, and the difference in days")
        ->disable_flag_override();
}

int run(const CommandLine& line) {
    const YearRange range = year_range(line.positionals, 0, false);
    if (line.format == Format::ics) require_ics_years(range.first, range.last);
    // The fixed calendar is whole-number arithmetic, exact for every year
    // vorella reads; only the crescent calendar loses its accuracy, and
    // far from today the civil year holds other Hebrew months.
    warn_outside_nisan_rule(line, range.first, range.last);
    if (comparing(line)) warn_outside_accurate_range(line, range.first, range.last);
    return run_years(line, comparing(line) ? kComparedLayout : kLayout, range, hebrew_events);
}

}  // namespace

extern const Command kHebrewCommand = {
    .name = "hebrew",
    .summary = "the feast days of the fixed Hebrew calendar in each year",
    .positionals_help = "FIRST [LAST]",
    .details =
        "For each civil year from FIRST to LAST (default: FIRST alone): the feast\n"
        "days of the fixed Hebrew calendar in use today, as ZETHRO computes them from\n"
        "the molad, the 19-year cycle and the postponements: the Passover (14 Nisan),\n"
        "Pesach (15 Nisan), Pesach VII (21 Nisan), Shavuot (6 Sivan), Rosh Hashanah\n"
        "(1 Tishri), Yom Kippur (10 Tishri), Sukkot (15 to 21 Tishri) and Shemini\n"
        "Atzeret (22 Tishri). Each date is the civil day whose daytime holds the\n"
        "feast day; it begins at dusk of the evening before. The weekday is the\n"
        "plain count of the week.\n"
        "\n"
        "--compare adds the crescent calendar's matching day (VESPRA's Holy Days):\n"
        "the Feast of Unleavened Bread beside Pesach, Trumpets beside Rosh Hashanah,\n"
        "and so on, with the difference in days (crescent minus fixed).\n"
        "\n"
        "Years are astronomical, as VESPRA numbers them: 0 is 1 BCE. Civil year Y\n"
        "holds Nisan of Hebrew year Y + 3760 and Tishri of Hebrew year Y + 3761.\n"
        "The fixed calendar's year is some seven minutes longer than the seasons'\n"
        "year, so its months drift through the civil year: outside -9999..9999\n"
        "that rule no longer holds (in 99999 the Passover falls in June of\n"
        "100000), and such years give a warning on standard error, and the days\n"
        "the calendar's rules give. With --compare, years outside -6000..10000\n"
        "also warn, as the crescent calendar loses its accuracy there.\n"
        "\n"
        "In iCalendar Sukkot and Pesach (15 to 21 Nisan) are one event each over\n"
        "their days, and Pesach VII is the last day of Pesach's.\n"
        "\n"
        "Own keys (csv, json): name (the feast's name, as event), hebrew_date (\"15\n"
        "Nisan 5786\"), hebrew_year, last_gregorian (the last day, ISO; Sukkot lasts\n"
        "seven days); with --compare also crescent_event, crescent_day_number,\n"
        "crescent_gregorian, difference_days and comparison (a sentence: \"The\n"
        "crescent calendar's Passover is Friday, 3 Apr 2026, 2 days later.\").\n"
        "\n"
        "Example:\n"
        "  vorella hebrew 2026 --compare\n",
    .ics = true,
    .over_years = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
