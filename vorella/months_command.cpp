// vorella months FIRST [LAST]: the first days of the fourteen months from
// the spring of each year, as VESPRA's new-moon listing gives them.
#include "command.h"
#include "suite_results.h"

namespace vorella {

namespace {

const Layout kLayout = {
    .command = "months",
    .extra_keys = {"month"},
    .name_width = 9,
    .ics = true,
};

YearEvents month_events(long long year, const CommandLine&) {
    const suite::MonthStartsOfYear months = suite::month_starts(static_cast<double>(year));
    YearEvents result;
    if (!months.found) {
        result.failure = "no crescent found for year " + std::to_string(year);
        return result;
    }
    const std::string label = suite::year_heading(months.year, suite::EraStyle::plain);
    for (std::size_t i = 0; i < months.months.size(); ++i) {
        const suite::DatedDay& day = months.months[i];
        const long long month = static_cast<long long>(i) + 1;
        Event event;
        event.year = year;
        event.year_label = label;
        event.name = "Month " + std::to_string(month);
        event.day_number = day.day_number;
        event.weekday = day.weekday;
        event.text_date = suite::weekday_and_date_text(day.day_number, day.weekday);
        event.note = day.note;
        event.extra.push_back({"month", integer_value(month)});
        result.events.push_back(std::move(event));
    }
    return result;
}

void add_options(CLI::App&, CommandLine&) {}

int run(const CommandLine& line) {
    const YearRange range = year_range(line.positionals, 0, false);
    // The fourteenth month of a year begins in the spring of the next.
    if (line.format == Format::ics) require_ics_years(range.first, range.last + 1);
    warn_outside_accurate_range(range.first, range.last);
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
        "evening before.\n"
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
