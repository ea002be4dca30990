// vorella holydays FIRST [LAST]: the Holy Days of each year, as VESPRA's
// Holy Days report gives them.
#include "command.h"
#include "date_texts.h"
#include "holy_day_names.h"
#include "holy_days.h"

namespace vorella {

namespace {

// The two extra keys stand in the order in which holy_day_events pushes them into each event's
// extra.
const Layout kLayout = {
    .command = "holydays",
    .extra_keys = {"year_after_creation", "year_note"},
    .name_width = 37,
    .ics = true,
};

// In iCalendar a feast of seven days is one event over its days, as a
// calendar app shows a feast: its first day's event spans to its last, and
// the last day's event is left out.
struct FeastSpan {
    HolyDay first;
    HolyDay last;
    // Replaces the name of the first day's event; the last day's event takes its own name away
    // with it.
    std::string_view name;
};
constexpr FeastSpan kFeastSpans[] = {
    {HolyDay::unleavened_bread_first, HolyDay::unleavened_bread_last, "Feast of Unleavened Bread"},
    {HolyDay::tabernacles_first, HolyDay::tabernacles_last, "Feast of Tabernacles"},
};

// Pairs events and days by position: events[i] must have been made from days.days[i], so this runs
// on the full, unsorted list that holy_day_events has just built. Days that begin or end no span
// pass through unchanged.
void join_feast_spans(const HolyDaysOfYear& days, std::vector<Event>& events) {
    std::vector<Event> joined;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const HolyDay day = days.days[i].holy_day;
        bool last_of_span = false;
        for (const FeastSpan& span : kFeastSpans) {
            if (day == span.last) last_of_span = true;
            if (day != span.first) continue;
            events[i].name = std::string(span.name);
            // The HolyDay value serves as the index, so days.days must hold its entries in the
            // enum's order. The number set is the last day itself, not the day after: a feast from
            // day 100 to day 106 gets 106, and the iCalendar writer adds one to end it at 107.
            events[i].last_day_number = days.days[static_cast<std::size_t>(span.last)].day_number;
        }
        // Dropping the last day's event loses nothing the span needs, since its day number was
        // read from days and not from events.
        if (!last_of_span) joined.push_back(std::move(events[i]));
    }
    events = std::move(joined);
}

// Gives one year's events, or a failure text and no events when the year's days are not found.
YearEvents holy_day_events(long long year, const CommandLine& line) {
    const HolyDaysOfYear days = holy_days_of_year(static_cast<double>(year), jerusalem_site());
    YearEvents result;
    if (!days.found) {
        result.failure = too_far_message(year);
        return result;
    }
    const std::string label = era_year_text(days.year);
    const std::string rest_line = rest_year_sentence(days.rest);
    std::string heading = label + ": " + year_after_creation_line(days.year_after_creation) + ".";
    // The sentence is empty in a year that is neither Sabbath nor Jubilee; the test keeps a stray
    // blank off the heading's end.
    if (!rest_line.empty()) heading += " " + rest_line;
    for (const DatedHolyDay& day : days.days) {
        Event event;
        event.year = year;
        event.year_label = label;
        // Each event of the year carries the same heading, which lets a writer such as the HTML
        // table print it once, where it changes.
        event.group_heading = heading;
        event.name = std::string(holy_day_name(day.holy_day));
        event.day_number = day.day_number;
        event.weekday = day.weekday;
        event.text_date = weekday_and_date_text(day.day_number, day.weekday);
        event.note = std::string(holy_day_note_sentence(day.note));
        event.extra.push_back({"year_after_creation", integer_value(static_cast<long long>(days.year_after_creation))});
        // Pushed even when empty, so that each record has the same keys.
        event.extra.push_back({"year_note", text_value(rest_line)});
        result.events.push_back(std::move(event));
    }
    // Joined only after the loop, when events and days still match one to one; the other formats
    // keep a feast's first and last day as two events.
    if (line.format == Format::ics) join_feast_spans(days, result.events);
    return result;
}

void add_options(CLI::App&, CommandLine&) {}

// For iCalendar the range is checked before the warning and before the first year is computed;
// run_years then gets holy_day_events as the function that makes a year's events.
int run(const CommandLine& line) {
    const YearRange range = year_range(line.positionals, 0, false);
    if (line.format == Format::ics) require_ics_years(range.first, range.last);
    warn_outside_accurate_range(line, range.first, range.last);
    return run_years(line, kLayout, range, holy_day_events);
}

}  // namespace

// A const at namespace scope is local to its file by default; extern lets other files link to this
// one.
extern const Command kHolydaysCommand = {
    .name = "holydays",
    .summary = "the Holy Days of each year, with the Sabbath and Jubilee years",
    .positionals_help = "FIRST [LAST]",
    .details =
        "For each year from FIRST to LAST (default: FIRST alone): the year after\n"
        "Creation with its Sabbath or Jubilee line, Abib 1, the Passover (Abib 14),\n"
        "the Feast of Unleavened Bread (first and last day), the Wave Offering,\n"
        "Pentecost, the Feast of Trumpets, the Day of Atonement, the Feast of\n"
        "Tabernacles (first and last day) and the Great Last Day, each with its\n"
        "weekday and, where the crescent was uncertain, the note that the day could\n"
        "be one day earlier or later. The dates are those of VESPRA's Holy Days\n"
        "report for the same year; each day begins at sunset the evening before.\n"
        "In iCalendar the Feasts of Unleavened Bread and of Tabernacles are one\n"
        "event each over their seven days.\n"
        "\n"
        "Years are astronomical, as VESPRA reads them: 0 is 1 BCE and -4003 is\n"
        "4004 BCE.\n"
        "\n"
        "Own keys (csv, json): year_after_creation (integer), year_note (the\n"
        "Sabbath or Jubilee line, \"\" for neither).\n"
        "\n"
        "Examples:\n"
        "  vorella holydays 2026\n"
        "  vorella holydays 2025 2030 --format ics > holydays.ics\n",
    .ics = true,
    .over_years = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
