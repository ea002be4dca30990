// vorella convert DATE: one date in every form, as DORANT gives it.
#include <CLI/CLI.hpp>

#include <cmath>

#include "civil_dates.h"
#include "command.h"
#include "day_numbers.h"
#include "suite_results.h"

namespace vorella {

namespace {

constexpr int kLastCreationMonth = 13;

const Layout kLayout = {
    .command = "convert",
    .extra_keys = {"julian", "creation_date", "creation_day", "creation_month", "creation_year"},
    .text_as_record = true,
};

// A day that exists in its calendar: converted to its day number and back.
void require_real_day(const CivilDay& date, double day_number, bool julian, const std::string& text) {
    const CivilDay back = julian ? julian_date_of(day_number) : gregorian_date_of(day_number);
    if (date.month < 1 || date.month > 12 || date.day < 1 || back.year != date.year || back.month != date.month ||
        back.day != date.day)
        throw UsageError{"date '" + text + "' is not a day of the " + (julian ? "Julian" : "Gregorian") + " calendar"};
}

Event converted_event(const suite::ConvertedDate& converted, const std::string& input) {
    Event event;
    const CivilDay gregorian = gregorian_date_of(converted.day_number);
    event.year = gregorian.year;
    event.name = input;
    event.day_number = converted.day_number;
    event.weekday = converted.weekday;
    event.text_date = suite::weekday_and_date_text(converted.day_number, converted.weekday);
    event.note = converted.creation_note;
    const bool julian_too = converted.day_number < kFirstGregorianDay;
    event.extra.push_back({"julian", julian_too ? text_value(iso_date(julian_date_of(converted.day_number)))
                                                : null_value()});
    const suite::CreationDate& creation = converted.creation;
    const auto whole = [](double value) { return static_cast<long long>(value); };
    event.extra.push_back({"creation_date", text_value(std::to_string(whole(creation.day)) + "/" +
                                                       std::to_string(whole(creation.month)) + "/" +
                                                       std::to_string(whole(creation.year)))});
    event.extra.push_back({"creation_day", integer_value(whole(creation.day))});
    event.extra.push_back({"creation_month", integer_value(whole(creation.month))});
    event.extra.push_back({"creation_year", integer_value(whole(creation.year))});
    return event;
}

void add_options(CLI::App& command, CommandLine& line) {
    command.add_option("--jd", line.options["jd"], "a Julian Day Number (whole)");
    command.add_option("--gregorian", line.options["gregorian"], "a proleptic Gregorian date, YEAR-MONTH-DAY");
    command.add_option("--julian", line.options["julian"], "a Julian calendar date, YEAR-MONTH-DAY");
    command.add_option("--creation", line.options["creation"],
                       "a Creation date, DAY/MONTH/YEAR (month 1 to 13, years after Creation)");
}

int run(const CommandLine& line) {
    std::vector<std::pair<std::string, std::string>> given;
    for (const auto& [name, value] : line.options)
        if (!value.empty()) given.emplace_back(name, value);
    if (line.positionals.size() > 1) throw UsageError{"unexpected argument '" + line.positionals[1] + "'"};
    if (line.positionals.size() == 1) given.emplace_back("gregorian", line.positionals[0]);
    if (given.empty()) throw UsageError{"a date is missing: DATE, --jd, --gregorian, --julian or --creation"};
    if (given.size() > 1) throw UsageError{"give one date only, not --" + given[0].first + " and --" + given[1].first};
    const auto& [form, text] = given[0];

    suite::ConvertedDate converted;
    if (form == "creation") {
        const std::string what = "Creation date '" + text + "' is not DAY/MONTH/YEAR";
        const std::size_t first = text.find('/');
        const std::size_t second = first == std::string::npos ? std::string::npos : text.find('/', first + 1);
        if (second == std::string::npos) throw UsageError{what};
        suite::CreationDate date;
        date.day = static_cast<double>(whole_number(std::string_view(text).substr(0, first), what));
        date.month = static_cast<double>(whole_number(std::string_view(text).substr(first + 1, second - first - 1), what));
        date.year = static_cast<double>(whole_number(std::string_view(text).substr(second + 1), what));
        if (date.day < 1 || date.day > 31) throw UsageError{"Creation day " + std::to_string(whole_number(std::string_view(text).substr(0, first), what)) + " is not 1 to 31"};
        if (date.month < 1 || date.month > kLastCreationMonth)
            throw UsageError{"Creation month in '" + text + "' is not 1 to 13"};
        const long long civil_year = static_cast<long long>(date.year - kCreationYearOffset);
        warn_outside_accurate_range(line, civil_year, civil_year);
        converted = suite::convert_creation(date);
    } else {
        double day_number = 0;
        if (form == "jd") {
            day_number = static_cast<double>(whole_number(text, "Julian Day Number '" + text + "' is not a whole number"));
        } else {
            const bool julian = form == "julian";
            const CivilDay date = parse_date(text, julian ? "Julian" : "Gregorian");
            day_number = julian ? julian_to_day_number(date.day, date.month, static_cast<double>(date.year))
                                : suite::gregorian_day_number(date.day, date.month, static_cast<double>(date.year));
            require_real_day(date, day_number, julian, text);
        }
        const CivilDay gregorian = gregorian_date_of(day_number);
        warn_outside_accurate_range(line, gregorian.year, gregorian.year);
        converted = suite::convert_gregorian(gregorian.day, gregorian.month, static_cast<double>(gregorian.year));
    }
    if (!converted.found) throw NoAnswer{"no crescent found for the year of " + text};
    return write_events(line, kLayout, {converted_event(converted, text)});
}

}  // namespace

extern const Command kConvertCommand = {
    .name = "convert",
    .summary = "one date in every form: day number, Gregorian, Julian, Creation",
    .positionals_help = "[DATE] [--jd N | --gregorian Y-M-D | --julian Y-M-D | --creation D/M/Y]",
    .details =
        "One date in every form, as DORANT gives it: the Julian Day Number, the\n"
        "weekday, the proleptic Gregorian date, the Julian calendar date (before\n"
        "15 October 1582), and the Creation date (day/month/year after Creation)\n"
        "with DORANT's note where the month start is uncertain. A bare DATE is a\n"
        "Gregorian YEAR-MONTH-DAY.\n"
        "\n"
        "Years are astronomical: 0 is 1 BCE, -4003 is 4004 BCE. Creation year CY\n"
        "begins in the spring of the civil year CY - 4004.\n"
        "\n"
        "Own keys (csv, json): julian (ISO date, null from 15 October 1582 on),\n"
        "creation_date (\"D/M/Y\"), creation_day, creation_month, creation_year; the\n"
        "event key holds the date as given and the note DORANT's second reading.\n"
        "\n"
        "Examples:\n"
        "  vorella convert 1995-04-15\n"
        "  vorella convert --creation 1/1/6001 --format json\n",
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
