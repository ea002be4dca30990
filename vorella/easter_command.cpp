// vorella easter FIRST [LAST]: 'Good Friday' and Easter Sunday of each
// year, by the rule QUINTEL uses for the year.
#include "civil_dates.h"
#include "command.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "easter.h"

namespace vorella {

namespace {

// The one extra key matches the one value easter_event pushes. The ics flag is set here and again
// in kEasterCommand, so a change to one concerns the other.
const Layout kLayout = {
    .command = "easter",
    .extra_keys = {"computus"},
    .name_width = 13,
    .ics = true,
};

// The date in the calendar of the rule that found it, as QUINTEL writes a
// Julian-rule date with the word Julian after it.
std::string easter_text_date(double day_number, double weekday, bool julian) {
    // A Gregorian-rule date is written straight from its day number. For the Julian rule the text
    // is put together by hand: the weekday word without its first character, the date in the
    // Julian calendar, then the word Julian.
    if (!julian) return weekday_and_date_text(day_number, weekday);
    return std::string(weekday_word(weekday).substr(1)) + date_text(day_number_to_julian(day_number)) + " Julian";
}

// The day number names the same day under either rule. The flag changes only the text date and the
// computus value, not the weekday.
Event easter_event(long long year, std::string_view name, double day_number, bool julian) {
    const double weekday = plain_weekday_number(day_number);
    Event event;
    event.year = year;
    event.year_label = era_year_text(static_cast<double>(year));
    event.name = std::string(name);
    event.day_number = day_number;
    event.weekday = weekday;
    event.text_date = easter_text_date(day_number, weekday, julian);
    event.extra.push_back({"computus", text_value(julian ? "julian" : "gregorian")});
    return event;
}

// Called by run_years for one year at a time. Both days take the rule from the same flag, so they
// cannot differ in calendar, and they are added in the order in which they fall.
YearEvents easter_events(long long year, const CommandLine&) {
    const EasterOfYear easter = easter_of_year(static_cast<double>(year));
    YearEvents result;
    result.events.push_back(
        easter_event(year, "Good Friday", easter.good_friday_day_number, easter.julian_computus));
    result.events.push_back(
        easter_event(year, "Easter Sunday", easter.easter_day_number, easter.julian_computus));
    return result;
}

// Easter has no options of its own; the empty function fills the add_options entry.
void add_options(CLI::App&, CommandLine&) {}

// The years are tested for iCalendar before run_years starts, so a refused range leaves no
// half-written calendar behind.
int run(const CommandLine& line) {
    const YearRange range = year_range(line.positionals, 0, false);
    if (line.format == Format::ics) require_ics_years(range.first, range.last);
    warn_outside_accurate_range(line, range.first, range.last);
    return run_years(line, kLayout, range, easter_events);
}

}  // namespace

extern const Command kEasterCommand = {
    .name = "easter",
    .summary = "'Good Friday' and Easter Sunday of each year",
    .positionals_help = "FIRST [LAST]",
    .details =
        "For each year from FIRST to LAST (default: FIRST alone): the traditional\n"
        "dates of 'Good Friday' and Easter Sunday, as QUINTEL computes them: the\n"
        "Gregorian computus from 1583 on, the Julian-calendar rule before (those\n"
        "dates are Julian calendar dates). They are not the Passover: for that use\n"
        "'vorella holydays'.\n"
        "\n"
        "Years are astronomical: 0 is 1 BCE.\n"
        "\n"
        "Own keys (csv, json): computus (\"gregorian\" or \"julian\").\n"
        "\n"
        "Example:\n"
        "  vorella easter 2000 2010\n",
    .ics = true,
    .over_years = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
