// vorella convert DATE: one date in every form, as DORANT gives it.
#include <CLI/CLI.hpp>

#include <cmath>

#include "civil_dates.h"
#include "command.h"
#include "creation_dates.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "month_starts.h"

namespace vorella {

namespace {

// The upper bound for a Creation month, as a leap year has a thirteenth. It is the same for all
// years: run tests it before the year itself is looked at.
constexpr int kLastCreationMonth = 13;

// The extra keys stand in the order in which converted_event pushes its values. The CSV header is
// made from this list while a CSV row holds values without keys, so a key moved here and not there
// would put values under the wrong heading.
const Layout kLayout = {
    .command = "convert",
    .extra_keys = {"julian", "creation_date", "creation_day", "creation_month", "creation_year"},
    .text_as_record = true,
};

// A day that exists in its calendar: converted to its day number and back.
void require_real_day(const CivilDay& date, double day_number, bool julian, const std::string& text) {
    // Taking the number back to a date catches days a plain range test lets through: 30 February
    // has a month from 1 to 12 and a day above 0, but no day number can give it back. The caller
    // converts first and checks afterwards, so day_number may come from an impossible date and
    // must not be used before this returns.
    const CivilDay back = julian ? julian_date_of(day_number) : gregorian_date_of(day_number);
    if (date.month < 1 || date.month > 12 || date.day < 1 || back.year != date.year || back.month != date.month ||
        back.day != date.day)
        throw UsageError{"date '" + text + "' is not a day of the " + (julian ? "Julian" : "Gregorian") + " calendar"};
}

// The day in every form: its day number, weekday as DORANT counts it,
// Creation date and the note of DORANT's second reading or doubt.
Event converted_event(double day_number, const CreationDate& creation, std::string note, const std::string& input) {
    Event event;
    const CivilDay gregorian = gregorian_date_of(day_number);
    event.year = gregorian.year;
    event.name = input;
    event.day_number = day_number;
    event.weekday = weekday_number(day_number, kWeekdayThreshold);
    event.text_date = weekday_and_date_text(day_number, event.weekday);
    event.note = std::move(note);
    // The first Gregorian day itself already gets null, as the comparison is strict. Only the day
    // number counts, not the form of the input, so a late date given with --julian has a null
    // julian value too.
    const bool julian_too = day_number < kFirstGregorianDay;
    event.extra.push_back({"julian", julian_too ? text_value(iso_date(julian_date_of(day_number))) : null_value()});
    // The Creation parts are doubles. Without the cast std::to_string would write 1 as "1.000000",
    // and the date could not read "1/1/6001".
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
    // Indexing creates an empty entry for each name and CLI11 keeps a reference to it, to be
    // filled when the command line is parsed. The line must therefore outlive the parsing, and the
    // container must not move its entries when another is added. An option that was not given
    // stays an empty string, which is how run tells it apart.
    command.add_option("--jd", line.options["jd"], "a Julian Day Number (whole)");
    command.add_option("--gregorian", line.options["gregorian"], "a proleptic Gregorian date, YEAR-MONTH-DAY");
    command.add_option("--julian", line.options["julian"], "a Julian calendar date, YEAR-MONTH-DAY");
    command.add_option("--creation", line.options["creation"],
                       "a Creation date, DAY/MONTH/YEAR (month 1 to 13, years after Creation)");
}

// Collects the dates given, insists on exactly one, then takes one of two ways. A Creation date is
// converted to a day number and shown as it was typed; the other forms become a day number first,
// and the Creation date is worked out from that. Wrong input ends in UsageError, a year the
// reckoning cannot reach in NoAnswer.
int run(const CommandLine& line) {
    std::vector<std::pair<std::string, std::string>> given;
    for (const auto& [name, value] : line.options)
        if (!value.empty()) given.emplace_back(name, value);
    if (line.positionals.size() > 1) throw UsageError{"unexpected argument '" + line.positionals[1] + "'"};
    // A bare DATE is filed under the same name as --gregorian, so from here on the two are one
    // form. Giving both is refused as two dates, even when they are equal.
    if (line.positionals.size() == 1) given.emplace_back("gregorian", line.positionals[0]);
    if (given.empty()) throw UsageError{"a date is missing: DATE, --jd, --gregorian, --julian or --creation"};
    if (given.size() > 1) throw UsageError{"give one date only, not --" + given[0].first + " and --" + given[1].first};
    const auto& [form, text] = given[0];

    if (form == "creation") {
        const std::string what = "Creation date '" + text + "' is not DAY/MONTH/YEAR";
        const std::size_t first = text.find('/');
        // The second search is skipped when there is no first slash, because npos + 1 would wrap
        // to 0 and search from the start again. For "1/1/6001" first is 1 and second is 3, which
        // cuts the text into "1", "1" and "6001".
        const std::size_t second = first == std::string::npos ? std::string::npos : text.find('/', first + 1);
        if (second == std::string::npos) throw UsageError{what};
        CreationDate date;
        date.day = static_cast<double>(whole_number(std::string_view(text).substr(0, first), what));
        date.month = static_cast<double>(whole_number(std::string_view(text).substr(first + 1, second - first - 1), what));
        date.year = static_cast<double>(whole_number(std::string_view(text).substr(second + 1), what));
        if (date.day < 1 || date.day > 31) throw UsageError{"Creation day " + std::to_string(whole_number(std::string_view(text).substr(0, first), what)) + " is not 1 to 31"};
        if (date.month < 1 || date.month > kLastCreationMonth)
            throw UsageError{"Creation month in '" + text + "' is not 1 to 13"};
        // The accuracy warning needs a civil year before the day is known, so the one in which the
        // Creation year begins is used: with the 4004 of the help text, 6001 gives 1997.
        const long long civil_year = static_cast<long long>(date.year - kCreationYearOffset);
        warn_outside_accurate_range(line, civil_year, civil_year);
        const CivilReading reading = creation_date_to_day_number(jerusalem_site(), date);
        if (!reading.found) throw NoAnswer{too_far_message("the year of " + text)};
        return write_events(line, kLayout,
                            {converted_event(reading.day_number, date,
                                             std::string(counted_day_doubt_sentence(reading.ambiguity)), text)});
    }
    double day_number = 0;
    if (form == "jd") {
        // A day number needs no check like require_real_day, since each whole number names a day.
        day_number = static_cast<double>(whole_number(text, "Julian Day Number '" + text + "' is not a whole number"));
    } else {
        const bool julian = form == "julian";
        const CivilDay date = parse_date(text, julian ? "Julian" : "Gregorian");
        day_number = julian ? julian_to_day_number(date.day, date.month, static_cast<double>(date.year))
                            : gregorian_to_day_number(date.day, date.month, static_cast<double>(date.year)).day_number;
        require_real_day(date, day_number, julian, text);
    }
    // All three forms meet here as a day number, and the Creation date is found from its Gregorian
    // date. A Julian date is thus never handed to the Creation reckoning directly.
    const CivilDay gregorian = gregorian_date_of(day_number);
    warn_outside_accurate_range(line, gregorian.year, gregorian.year);
    const CreationReading reading =
        gregorian_date_to_creation(jerusalem_site(), gregorian.day, gregorian.month, static_cast<double>(gregorian.year));
    if (!reading.found) throw NoAnswer{too_far_message("the year of " + text)};
    return write_events(line, kLayout,
                        {converted_event(reading.day_number, {reading.day, reading.month, reading.year},
                                         second_reading_sentence(reading), text)});
}

}  // namespace

// A const object at namespace scope is private to its source unless declared extern, and the
// command list could not link to it. The functions named here stay in the unnamed namespace, so
// other commands can use the names run and add_options as well.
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
        "event key holds the date as given and the note DORANT's second reading, as a\n"
        "sentence.\n"
        "\n"
        "Examples:\n"
        "  vorella convert 1995-04-15\n"
        "  vorella convert --creation 1/1/6001 --format json\n",
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
