// A vorella command: its name and help, the options it adds to the
// command line, and how it runs. Each command lives in a file of its own
// and is listed once in commands.cpp.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "events.h"
#include "writers.h"

namespace CLI {
class App;
}

namespace vorella {

inline constexpr std::string_view kVersion = "1.0.0";

// What the command line gave a command.
struct CommandLine {
    std::vector<std::string> positionals;
    std::map<std::string, std::string> options;  // a command's own options, by name without dashes
    std::map<std::string, std::vector<std::string>> repeated_options;  // those that may be given more than once
    Format format = Format::text;
    bool format_given = false;  // --format was on the command line
    unsigned jobs = 1;  // years computed at once; 1 for the commands of one answer
};

// A bad command line: one line naming the bad thing; exit status 2.
struct UsageError {
    std::string message;
};
// No answer for a value the suite cannot compute: exit status 1.
struct NoAnswer {
    std::string message;
};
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

// The warning for years beyond the calculation's range, on standard error.
void warn_outside_accurate_range(long long first, long long last);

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

// Writes events that need no per-year work (convert).
int write_events(const CommandLine& line, const Layout& layout, const std::vector<Event>& events);

}  // namespace vorella
