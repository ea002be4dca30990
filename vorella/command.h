// A vorella command: its name and help, the options it adds to the
// command line, and how it runs. Each command lives in a file of its own
// and is listed once in commands.cpp.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "civil_days.h"
#include "events.h"
#include "writers.h"

namespace CLI {
class App;
}

namespace vorella {

inline constexpr std::string_view kVersion = "1.0.0";

// Where a command writes its answer: standard output and standard error,
// or, when the server runs a command in memory, a text and a list of
// warnings that it turns into its reply.
struct Output {
    std::string* text = nullptr;                   // nullptr: standard output
    std::vector<std::string>* warnings = nullptr;  // nullptr: standard error
    std::string ics_timestamp;                     // "": the moment of the run (or SOURCE_DATE_EPOCH)
    std::string ics_refresh_interval;              // a feed's time between fetches ("PT12H"), "" for a file
};

// What the command line gave a command.
struct CommandLine {
    std::vector<std::string> positionals;
    std::map<std::string, std::string> options;  // a command's own options, by name without dashes
    std::map<std::string, std::vector<std::string>> repeated_options;  // those that may be given more than once
    Format format = Format::text;
    bool format_given = false;  // --format was on the command line
    unsigned jobs = 1;  // years computed at once; 1 for the commands of one answer
    Output output;
};

// The answer's text, to where the command line's output goes.
void write_answer(const CommandLine& line, std::string_view text);
// A warning line ("year ... lies outside ..."), without "vorella: warning: ".
void warn(const CommandLine& line, const std::string& message);

// A bad command line: one line naming the bad thing; exit status 2.
struct UsageError {
    std::string message;
};
// No answer for a value the suite cannot compute: exit status 1.
struct NoAnswer {
    std::string message;
};
// The one message of a year beyond the calculation (calculation_bound.h):
// "year 1000000 lies too far from the present to be computed"; `what`
// names the year another way ("the year of 1995-04-15").
std::string too_far_message(long long year);
std::string too_far_message(std::string_view what);
// The answer could not be written where the command line said: exit status 1.
struct OutputFailure {
    std::string message;
};

struct Command {
    std::string_view name;
    std::string_view summary;           // one line for the command list
    std::string_view positionals_help;  // "FIRST [LAST]"
    std::string_view details;           // the rest of its help: numbering, keys, examples
    bool ics = false;                   // offers --format ics
    bool over_years = false;            // runs over a range of years: offers --jobs
    bool over_places = false;           // computes a grid of places: offers --jobs too
    bool svg = false;                   // offers --format svg, a drawing it writes itself
    bool own_format = false;            // writes a page, not events: adds its own --format
    void (*add_options)(CLI::App& command, CommandLine& line);
    int (*run)(const CommandLine& line);
};

const std::vector<const Command*>& all_commands();

// --- shared by the commands -----------------------------------------------------

struct YearRange {
    long long first = 0;
    long long last = 0;
};

// FIRST [LAST] from the positionals (LAST defaults to FIRST; `last_required`
// makes it required); whole years only.
YearRange year_range(const std::vector<std::string>& positionals, std::size_t first_index, bool last_required);
long long whole_year(const std::string& text, std::string_view what);

// A whole number of at most 13 characters, its sign included
// (civil_dates.h). Throws UsageError{what}.
long long whole_number(std::string_view text, const std::string& what);

// "Y-M-D" with an optional sign before the year: 1995-04-15, -0650-04-04
// (civil_dates.h). Throws UsageError naming the calendar ("Gregorian date
// '...' is not YEAR-MONTH-DAY"); the day is not checked against its month.
CivilDay parse_date(const std::string& text, std::string_view calendar);

// The astronomical year of a year typed as VESPRA's listing and MIRETH read
// it, a negative year counted before the common era without a year 0:
// -4003 (4003 BCE) is -4002.
inline double astronomical_year_of_entered(double entered) { return entered < 0 ? entered + 1 : entered; }

// The value of a number option: an optional sign, digits with an optional
// point and an optional exponent, as the dialogues' number prompts read a
// number, and nothing around it ("0x10", " 10", "10m", "inf" are none).
// Throws UsageError naming the option; decimal_value gives nothing instead.
double decimal_option(const std::string& text, std::string_view name);
std::optional<double> decimal_value(const std::string& text);

// The warning for years beyond the calculation's range, on standard error.
void warn_outside_accurate_range(const CommandLine& line, long long first, long long last);

// iCalendar dates run from year 1 to 9999: a UsageError for other years.
void require_ics_years(long long first, long long last);

// The events of one year, or why there are none.
struct YearEvents {
    std::vector<Event> events;
    std::string failure;  // non-empty: no answer for this year (exit status 1)
};

// Computes the years of the range with line.jobs threads and writes their
// events in year order in the chosen format. Returns the exit status.
int run_years(const CommandLine& line, const Layout& layout, YearRange range,
              YearEvents (*compute)(long long year, const CommandLine& line));

// Every date of the events lies in iCalendar's years 1 to 9999 of the
// Gregorian calendar: a UsageError naming the first that does not.
void require_ics_dates(const Layout& layout, const std::vector<Event>& events);

// Writes events that need no per-year work (convert); iCalendar's dates
// are checked first.
int write_events(const CommandLine& line, const Layout& layout, const std::vector<Event>& events);

}  // namespace vorella
