// vorella months FIRST [LAST]: the first days of the fourteen months from
// the spring of each year, as VESPRA's new-moon listing gives them.
#include <algorithm>

#include "civil_dates.h"
#include "command.h"
#include "date_texts.h"
#include "month_starts.h"

namespace vorella {

namespace {

const Layout kLayout = {
    .command = "months",
    .extra_keys = {"month"},
    .name_width = 9,
    .ics = true,
};

// The month starts of VESPRA's listing for a year as entered (a negative
// year counted before the common era).
MonthStartsOfYear listed_month_starts(long long year) {
    return month_starts_of_year(static_cast<double>(year), true, jerusalem_site());
}

// The day numbers of a year's month starts; none when the year is not asked.
std::vector<double> month_start_days(long long year, YearRange range) {
    std::vector<double> days;
    if (year < range.first || year > range.last) return days;
    for (const MonthStart& month : listed_month_starts(year).months) days.push_back(month.first_day);
    return days;
}

bool holds(const std::vector<double>& days, double day) { return std::find(days.begin(), days.end(), day) != days.end(); }

// In iCalendar one event a day: the listing of a year reaches into the
// spring of the next, whose own listing begins with the same month starts.
// Such a day is the later year's event ("Month 1, Month 14 of 2026") and
// the earlier year's is left out. A UID is made of the day, so that a file
// of either year imported after the other updates the day's event.
void one_event_a_day(long long year, const CommandLine& line, std::vector<Event>& events) {
    const YearRange range = year_range(line.positionals, 0, false);
    const std::vector<double> before = month_start_days(year - 1, range);
    const std::vector<double> after = month_start_days(year + 1, range);
    const MonthStartsOfYear previous = before.empty() ? MonthStartsOfYear{} : listed_month_starts(year - 1);
    std::vector<Event> kept;
    for (Event& event : events) {
        if (holds(after, event.day_number)) continue;
        for (std::size_t i = 0; i < previous.months.size(); ++i) {
            if (previous.months[i].first_day != event.day_number) continue;
            event.name += ", Month " + std::to_string(i + 1) + " of " + era_year_text(astronomical_year_of_entered(previous.year));
        }
        event.uid = "months-" + compact_date(gregorian_date_of(event.day_number)) + "@vorella.calendar";
        kept.push_back(std::move(event));
    }
    events = std::move(kept);
}

YearEvents month_events(long long year, const CommandLine& line) {
    const MonthStartsOfYear months = listed_month_starts(year);
    YearEvents result;
    if (!months.found) {
        result.failure = too_far_message(year);
        return result;
    }
    const std::string label = era_year_text(astronomical_year_of_entered(months.year));
    for (std::size_t i = 0; i < months.months.size(); ++i) {
        const MonthStart& day = months.months[i];
        const long long month = static_cast<long long>(i) + 1;
        Event event;
        event.year = year;
        event.year_label = label;
        event.name = "Month " + std::to_string(month);
        event.day_number = day.first_day;
        event.weekday = day.weekday;
        event.text_date = weekday_and_date_text(day.first_day, day.weekday);
        event.note = std::string(month_start_doubt_sentence(day.ambiguity));
        event.extra.push_back({"month", integer_value(month)});
        result.events.push_back(std::move(event));
    }
    if (line.format == Format::ics) one_event_a_day(year, line, result.events);
    return result;
}

void add_options(CLI::App&, CommandLine&) {}

int run(const CommandLine& line) {
    const YearRange range = year_range(line.positionals, 0, false);
    // The fourteenth month of a year begins in the spring of the next.
    if (line.format == Format::ics) require_ics_years(range.first, range.last + 1);
    warn_outside_accurate_range(line, range.first, range.last);
    return run_years(line, kLayout, range, month_events);
}

}  // namespace

extern const Command kMonthsCommand = {
    .name = "months",
    .summary = "the first day of each of fourteen months from the spring of each year",
    .positionals_help = "FIRST [LAST]",
    .details =
        "For each year from FIRST to LAST (default: FIRST alone): the first day of\n"
        "fourteen months, from the month whose crescent comes in March or April of\n"
        "the year, each with its weekday and, where the crescent was uncertain, the\n"
        "note that it could be one day earlier or later. The dates are those of\n"
        "VESPRA's new-moon listing for the same year; the first month listed need\n"
        "not be Abib (no equinox test is made). Each day begins at sunset the\n"
        "evening before. In iCalendar a day is one event: where a year's listing\n"
        "reaches the month starts of the next year asked, the day is the later\n"
        "year's (\"Month 1, Month 14 of 2026 CE\"); a UID is made of the date, so\n"
        "that importing either year's file after the other updates the day.\n"
        "\n"
        "Years are read as VESPRA's listing reads them: a negative year is counted\n"
        "before the common era without a year 0, so -4003 is 4003 BCE, whose dates\n"
        "carry the astronomical year -4002.\n"
        "\n"
        "Own keys (csv, json): month (1 to 14, counted from the first month listed).\n"
        "\n"
        "Example:\n"
        "  vorella months 1995 --format csv\n",
    .ics = true,
    .over_years = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
