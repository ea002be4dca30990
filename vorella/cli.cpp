/*
 * Turns a list of arguments into an answer, or into an exit status with a one-line reason.
 * run_vorella and run_in_memory both go through run_arguments, which registers the commands as
 * subcommands, parses, checks the option values, fills one CommandLine and calls the chosen
 * command. Trouble on the way comes back as an Ending, and the two callers decide where its
 * message goes. The subcommands share the variables the parser writes to, so these must live until
 * the command has run. Help is refilled to the terminal's width and then written like an answer.
 */
#include "cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command.h"
#include "ordered_pipeline.h"
#include "shown_text.h"
#include "utf8.h"

namespace vorella {

namespace {

// The footer below writes this limit out as a number, so the two have to be changed together.
constexpr unsigned kMostJobs = kMaxPipelineThreads;

constexpr std::string_view kDescription =
    "vorella: the Vorella calendar suite's answers for scripts and calendar apps.\n"
    "Every date is the one the suite's dialogue programs show for the same input.";

// Lines are broken by hand to stay within 80 columns: fitted_help would refill a longer one by
// itself and leave its last words on a short line of their own.
constexpr std::string_view kFooter =
    "Run 'vorella help COMMAND' (or 'vorella COMMAND --help') for a command's own\n"
    "help, its year numbering and its own keys.\n"
    "\n"
    "Years: holydays, convert, easter, phases, hebrew and flood count years\n"
    "astronomically (0 is 1 BCE, -4003 is 4004 BCE); months and search read a\n"
    "negative year as counted before the common era without a year 0 (-4003 is\n"
    "4003 BCE), as VESPRA's new-moon listing and MIRETH do. Years outside\n"
    "-6000..10000 give a warning on standard error, and the result (hebrew only\n"
    "with --compare: the fixed calendar is exact for every year, but warns\n"
    "outside -9999..9999, where its months have drifted into other civil years).\n"
    "crescent, map and riseset take -1999..3000, astronomical, where their modern\n"
    "ephemeris holds. The text tables name a year as historians count it, without\n"
    "a year 0: 2026 CE, 1 BCE for year 0, 4004 BCE for -4003 (or for -4004 as\n"
    "months and search read it).\n"
    "\n"
    "Formats (--format): text, an aligned table (the default); csv, RFC 4180 with a\n"
    "header row; json, an array of objects; ics, RFC 5545 iCalendar (holydays,\n"
    "months, phases, easter, riseset, hebrew; Gregorian years 1 to 9999 only);\n"
    "svg, a drawing (calibrate, map); none computes every answer and writes\n"
    "nothing (the benchmark's measure of the computation). calendar writes a page\n"
    "instead: html (the default) or svg, for the civil years 1 to 9999.\n"
    "Keys of every csv row and json object (map's grid has its own), in this order:\n"
    "  year            the year asked, as the command reads it\n"
    "  event           the event's name\n"
    "  day_number      the Julian Day Number of the civil day\n"
    "  civil_date      the date as the suite shows it: ISO, Julian calendar\n"
    "                  before 15 October 1582, Gregorian from then\n"
    "  calendar        \"julian\" or \"gregorian\", the calendar of civil_date\n"
    "  gregorian       the proleptic Gregorian ISO date\n"
    "  weekday         Sunday, Monday, ... Friday, Sabbath\n"
    "  weekday_number  0 (Sunday) to 6 (Sabbath), as the dialogue counts it\n"
    "  continuous_weekday  0 (Sunday) to 6 (Saturday) by the unbroken week: the\n"
    "                  day number plus one, modulo seven (see below)\n"
    "  time, utc_offset, utc   (phases only) the zone's clock \"HH:MM\", its\n"
    "                  offset \"+HH:MM\", and the moment in UTC \"YYYY-MM-DDTHH:MMZ\"\n"
    "  note            a sentence on how the day may move where its month start\n"
    "                  is uncertain (\"Could be one day later: ...\"), or \"\";\n"
    "                  in hebrew the feast's date in the fixed calendar\n"
    "followed by the command's own keys.\n"
    "The dialogues' weekday runs one day late up to a day of their own, as their\n"
    "formulae have it: holydays, months, convert and flood up to day number\n"
    "1170722 (6 April 1508 BCE, Julian), search up to 1300000 (17 March 1154\n"
    "BCE); there weekday and weekday_number are one day after continuous_weekday\n"
    "(day number 0 is a Monday; the suite says Tuesday). After those days, and in\n"
    "phases, easter, hebrew, crescent and riseset always, the two agree. A script\n"
    "that needs the week as it ran reads continuous_weekday.\n"
    "In iCalendar, Holy Days, month starts, Easter days and the fixed calendar's\n"
    "feasts are all-day events on their proleptic Gregorian date (a day of the\n"
    "suite begins at sunset the evening before, as the description says); a\n"
    "feast of seven days is one event over them (DTEND the day after its last),\n"
    "and a day two month starts of months share is one event. Phases, risings\n"
    "and settings are timed events in UTC; risings and settings carry the place\n"
    "(LOCATION, GEO). UIDs are made of the command, the year or date and the\n"
    "event (for riseset the place and the UTC date, whatever the zone), so a\n"
    "calendar that imports a file again updates its events. DTSTAMP is the time\n"
    "of the run, or SOURCE_DATE_EPOCH when set.\n"
    "\n"
    "Places (crescent, riseset): --place NAME (and map's --mark NAME), a city or\n"
    "zone name of the system's zone tables, else a town of the gazetteer of the\n"
    "suite, with or without accents, as \"Mecca, US\" or \"Paris, TX, US\" among\n"
    "namesakes (vorella places NAME lists them), or --lat and --lon; --zone an\n"
    "offset (+05:30, Z) or a zone name, its daylight saving time applied at each\n"
    "event; --elevation M metres above the sea. Number options are a sign,\n"
    "digits, an optional point and exponent, and nothing else (not 0x10, not\n"
    "' 10').\n"
    "\n"
    "--jobs N computes N years (map: N rows of places) at once, N from 1 to 256\n"
    "(default: every core vorella may run on, or VORELLA_THREADS when set); the\n"
    "output is the same for any N, in year order. The commands of one answer\n"
    "(convert, crescent, riseset, calibrate) have no --jobs.\n"
    "\n"
    "Exit status: 0 done; 1 no answer for a year (too far from the present), the land\n"
    "outlines of map are not installed, or the output could not be written (a\n"
    "run over years that stops closes what it opened, a JSON array or a\n"
    "calendar); 2 a bad command line, with one line on standard error and nothing\n"
    "on standard output; 141 (SIGPIPE) the output's reader went away, as when it\n"
    "is piped into head: vorella ends at once, as other tools do. calibrate exits\n"
    "with 1 when its curve file cannot be read or parsed, scorecard when its\n"
    "record file cannot, places when the name gives no place.";

// A message as one line on standard error: its line ends are blanks, and
// the control characters of what it quotes from the command line are
// written as escapes.
std::string shown_message(std::string text) {
    // Line ends become blanks before the escaping, so a message of several lines reads as one
    // sentence and not as text with escapes in it. The blanks this leaves at the end are then
    // removed.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return with_controls_escaped(text);
}

// How a command line ended: its exit status and, for a bad command line or
// no answer, the one line that says why.
struct Ending {
    // The helpers here give 1 or 2; after a command has run, it is whatever its run function
    // returned.
    int status = 0;
    // Empty means that nothing more is written to standard error, whatever the status is.
    std::string message;
};

// Status 2 also makes run_vorella add the hint to --help after the message.
Ending usage_error(const std::string& message) { return {2, message}; }

// An option given with an empty value (--jobs '', --zone=) is a bad
// command line, never the option's default.
void require_option_values(const CLI::App& command) {
    for (const CLI::Option* option : command.get_options()) {
        // Positionals are passed over, and so are options that may stand without a value, such as
        // flags, for which an empty result is no mistake.
        if (!option->nonpositional() || option->get_expected_min() == 0) continue;
        for (const std::string& value : option->results())
            if (value.empty()) throw UsageError{option->get_name() + " '' is empty: give a value or leave it out"};
    }
}

// No answer, or none written where asked: one line; exit status 1.
Ending no_result(const std::string& message) { return {1, message}; }

Format format_of(const std::string& text, const Command& command) {
    // An empty text stands for a --format that was not given; an empty value typed by the user has
    // been refused before by require_option_values.
    if (text.empty() || text == "text") return Format::text;
    if (text == "csv") return Format::csv;
    if (text == "json") return Format::json;
    if (text == "ics" && command.ics) return Format::ics;
    if (text == "svg" && command.svg) return Format::svg;
    if (text == "none") return Format::none;  // computes without writing: for the benchmark
    // Reaching this point with ics means that the format exists but this command lacks it, so the
    // message names the command instead of calling the word unknown.
    if (text == "ics")
        throw UsageError{"format 'ics' is not offered by '" + std::string(command.name) + "': text, csv, json" +
                         (command.svg ? ", svg" : "") + " or none"};
    throw UsageError{"format '" + text + "' is not one of text, csv, json" + (command.ics ? ", ics" : "") +
                     (command.svg ? ", svg" : "") + " or none"};
}

unsigned jobs_of(const std::string& text) {
    // Without --jobs the pipeline chooses the number of threads itself.
    if (text.empty()) return pipeline_thread_count();
    // The order of the tests matters: stoul throws on text without digits and on numbers too large
    // for it, so both are ruled out first. Thus -1 fails on its sign, 00000 on its length and 0 on
    // its value, while 0008 is read as 8.
    if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 4 || std::stoul(text) == 0 ||
        std::stoul(text) > kMostJobs)
        throw UsageError{"--jobs '" + text + "' is not a whole number from 1 to " + std::to_string(kMostJobs)};
    return static_cast<unsigned>(std::stoul(text));
}

// The help is read in an 80-column terminal. The formatter writes each
// description on one line from column 24, however long: a line that runs
// past the 80th column is broken between words, and an option's description
// goes on under its column (its own further lines joined to it first).
constexpr std::size_t kHelpWidth = 80;
// Has to equal the column_width that run_arguments gives the formatter; otherwise option lines are
// not recognised and their descriptions wrap at the wrong indent.
constexpr std::size_t kDescriptionColumn = 24;

// The size in bytes would count an accented letter more than once and break lines too early.
std::size_t columns_of(const std::string& line) { return utf8_length(line); }

// Splits the help into lines, copies those that fit unchanged, and refills the others word by
// word, each new line starting at the indent of the text it continues.
std::string fitted_help(const std::string& help) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(help.substr(start, end - start));
    // Whatever follows the last line end is not wrapped; it is added as it stands at the end, and
    // is empty when the help ends with a line end.
    const std::string rest = help.substr(start);

    std::string fitted;
    // The index moves on inside the body, because a long line may take the lines after it along.
    for (std::size_t i = 0; i < lines.size();) {
        const std::string& line = lines[i++];
        if (columns_of(line) <= kHelpWidth) {
            fitted += line + '\n';
            continue;
        }
        const std::size_t lead = line.find_first_not_of(' ');
        // An option line has its name at offset 2 and its description starting exactly at offset
        // 24, after a blank. An indented paragraph usually fails the second test and wraps under
        // its own first word.
        const bool option_line = lead == 2 && line.size() > kDescriptionColumn &&
                                 line[kDescriptionColumn - 1] == ' ' && line[kDescriptionColumn] != ' ';
        const std::size_t indent = option_line || lead == kDescriptionColumn ? kDescriptionColumn : lead;
        std::string text = line.substr(indent);
        // Only descriptions take in the lines below them, and only while those start exactly at
        // the description's column. Without this, the end of a broken line would stand alone above
        // the old continuation. Other text is refilled one line at a time.
        if (indent == kDescriptionColumn)
            while (i < lines.size() && lines[i].size() > indent && lines[i].find_first_not_of(' ') == indent)
                text += ' ' + lines[i++].substr(indent);

        // For an option line this prefix holds the option's name, so it is written once; the lines
        // that follow begin with blanks of the same width.
        std::string out = line.substr(0, indent);
        std::size_t used = indent;
        // True at the start of each output line. A word too long for the width is then still
        // written, past the 80th column, where otherwise an empty line would come out before it.
        bool first_word = true;
        for (std::size_t at = 0; at < text.size();) {
            // After the last blank find returns npos, which min turns into the end of the text, so
            // the last word needs no case of its own.
            const std::size_t next = std::min(text.find(' ', at), text.size());
            const std::string word = text.substr(at, next - at);
            at = next + 1;
            // Two blanks in a row give an empty word; dropping it closes the gap in the refilled
            // line.
            if (word.empty()) continue;
            // The 1 is the blank before the word. With 75 columns used, a word of four letters
            // ends exactly at 80 and stays, while one of five would reach 81 and opens a new line.
            if (!first_word && used + 1 + columns_of(word) > kHelpWidth) {
                fitted += out + '\n';
                out = std::string(indent, ' ');
                used = indent;
                first_word = true;
            }
            if (!first_word) {
                out += ' ';
                ++used;
            }
            out += word;
            used += columns_of(word);
            first_word = false;
        }
        // The loop writes a line only when the next word does not fit, so the last one is still
        // waiting here.
        fitted += out + '\n';
    }
    return fitted + rest;
}

// What a run wrote must have reached standard output: a full disk or a
// closed output is a failure, never "done".
int checked_output(int status) {
    // Output may still sit in the buffer, so it is flushed first to make a failure show here and
    // not unseen at exit. ferror adds the failures of earlier writes.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    // Kept at once, because the fprintf below may change errno before strerror reads it.
    const int error = errno;
    std::fprintf(stderr, "vorella: cannot write the output: %s\n", std::strerror(error));
    // A status that already tells of a failure is kept; only a success turns into 1.
    return status == 0 ? 1 : status;
}

using Subcommands = std::vector<std::pair<const Command*, CLI::App*>>;

// Each command as a subcommand of the parser: its arguments, its --format
// and --jobs where it has them and its own options, read into `line`,
// `format_text` and `jobs_text`.
Subcommands add_commands(CLI::App& app, const std::vector<const Command*>& all, CommandLine& line,
                         std::string& format_text, std::string& jobs_text) {
    // The parser owns the subcommands these pointers lead to, so the list must not outlive `app`.
    Subcommands commands;
    // Every subcommand is bound to the same line, format_text and jobs_text. They cannot overwrite
    // one another's values because run_arguments allows at most one command a line.
    for (const Command* command : all) {
        CLI::App* sub = app.add_subcommand(std::string(command->name), std::string(command->summary));
        sub->footer(std::string(command->details));
        // Options may also stand after or between the positionals.
        sub->positionals_at_end(false);
        sub->add_option("arguments", line.positionals, std::string(command->positionals_help))->allow_extra_args();
        // A command with its own format adds --format in add_options, which is not given
        // format_text; that text then stays empty.
        if (!command->own_format)
            sub->add_option("--format", format_text,
                            command->ics   ? "text (default), csv, json, ics, or none (writes nothing)"
                            : command->svg ? "text (default), csv, json, svg, or none (writes nothing)"
                                           : "text (default), csv, json, or none (writes nothing)");
        // Only a run over years or over places has work to share among cores.
        if (command->over_years) sub->add_option("--jobs", jobs_text, "years computed at once (default: every core)");
        if (command->over_places) sub->add_option("--jobs", jobs_text, "rows of places computed at once (default: every core)");
        command->add_options(*sub, line);
        // The pair lets run_arguments get from the subcommand that was parsed back to the command
        // to run.
        commands.emplace_back(command, sub);
    }
    return commands;
}

// Parses the arguments (those after the program's name) among the
// commands and runs the command they name. `output` says where the answer
// goes; `forced` is the format the server asks for, whatever the
// arguments say (html, which the command line does not offer), and
// `forced_jobs` the years or rows it computes at once.
Ending run_arguments(const std::vector<std::string>& given, const std::vector<const Command*>& all,
                     const Output& output, std::optional<Format> forced, std::optional<unsigned> forced_jobs) {
    CLI::App app{std::string(kDescription), "vorella"};
    app.set_version_flag("--version", "vorella " + std::string(kVersion));
    app.footer(std::string(kFooter));
    // The same width as kDescriptionColumn, by which fitted_help finds the descriptions.
    app.get_formatter()->column_width(24);
    // One command a line: a command's name among another's arguments
    // ("search months 1 2") is an argument of the first, not a second command.
    app.require_subcommand(0, 1);

    // Declared before the options are bound to it and kept until the command has run, since the
    // parser fills it in place.
    CommandLine line;
    line.output = output;
    // Help takes the same way out as an answer, so a run in memory finds it in its output text,
    // with status 0.
    const auto write_help = [&line](const std::string& help) {
        write_answer(line, fitted_help(help));
        return Ending{};
    };
    std::string format_text;
    std::string jobs_text;
    const Subcommands commands = add_commands(app, all, line, format_text, jobs_text);
    // "vorella help [COMMAND]" is read here: the parser keeps "help" for itself.
    const auto command_help = [&](const std::string& name) -> const CLI::App* {
        for (const auto& [command, sub] : commands)
            if (command->name == name) return sub;
        return nullptr;
    };
    // Only a leading help is handled here; in later places the word is left to the parser as an
    // argument.
    if (!given.empty() && given[0] == "help") {
        if (given.size() == 1) return write_help(app.help());
        // The third word is the one named, as the first that is too many.
        if (given.size() > 2) return usage_error("help takes one command, not '" + given[2] + "'");
        const CLI::App* sub = command_help(given[1]);
        if (!sub) return usage_error("unknown command '" + given[1] + "'");
        return write_help(sub->help("vorella"));
    }

    // Negative years are values, not options.
    std::vector<std::string> arguments(given.rbegin(), given.rend());

    try {
        // The vector form of parse takes its arguments from the back, hence the reversed copy: for
        // months 2026 it holds 2026 and then months.
        app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        // The parser stops at --help by throwing. A subcommand already marked as parsed shows
        // whose help was meant; without one it is the program's.
        for (const auto& [command, sub] : commands) {
            if (!sub->parsed()) continue;
            return write_help(sub->help("vorella"));
        }
        return write_help(app.help());
    } catch (const CLI::CallForVersion&) {
        write_answer(line, "vorella " + std::string(kVersion) + "\n");
        return {};
    } catch (const CLI::ParseError& e) {
        // The help and version exceptions are ParseErrors too, so this handler has to come after
        // theirs, or --help would end with status 2.
        return usage_error(e.what());
    }

    // At most one subcommand can have been parsed, so the body below runs once or not at all.
    for (const auto& [command, sub] : commands) {
        if (!sub->parsed()) continue;
        // A command may end by throwing: UsageError gives status 2, NoAnswer and OutputFailure
        // give 1.
        try {
            // Has to come before format_of and jobs_of, which take an empty text for an option
            // that was not given and would accept --format ''.
            require_option_values(*sub);
            if (!command->own_format) line.format = format_of(format_text, *command);
            line.format_given = !format_text.empty();
            // Applied after format_of, so a bad --format among the arguments is still refused even
            // though its value would be replaced here.
            if (forced) {
                line.format = *forced;
                line.format_given = true;
            }
            // jobs_of is evaluated even when forced_jobs has a value, so a bad --jobs is an error
            // in both cases. Commands without years or places keep the default of 1.
            if (command->over_years || command->over_places) line.jobs = forced_jobs.value_or(jobs_of(jobs_text));
            // The message stays empty even for a status other than 0, so nothing is added to what
            // the command itself has reported.
            return {command->run(line), ""};
        } catch (const UsageError& e) {
            return usage_error(e.message);
        } catch (const NoAnswer& e) {
            return no_result(e.message);
        } catch (const OutputFailure& e) {
            return no_result(e.message);
        }
    }
    // Reached when the arguments parse but name no command, as with an empty command line, which
    // require_subcommand lets through.
    return usage_error("a command is missing");
}

}  // namespace

int run_vorella(int argc, char** argv, const std::vector<const Command*>& more_commands) {
    // A reader that goes away (vorella ... | head) ends vorella by SIGPIPE
    // in every command, also when the caller had it ignored: 141 in a shell.
    std::signal(SIGPIPE, SIG_DFL);
    // A copy, since all_commands() returns a constant list that the added commands must not
    // change.
    std::vector<const Command*> commands = all_commands();
    commands.insert(commands.end(), more_commands.begin(), more_commands.end());
    // min keeps the start inside argv when argc is 0 and otherwise skips the program's name. The
    // empty values after the commands mean standard output, no forced format and no forced number
    // of jobs.
    const Ending ending =
        run_arguments(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), commands, {}, {}, {});
    if (!ending.message.empty()) {
        // Puts the answer written so far ahead of the message when both streams go to the same
        // terminal.
        std::fflush(stdout);
        std::fprintf(stderr, ending.status == 2 ? "vorella: %s (see 'vorella --help')\n" : "vorella: %s\n",
                     shown_message(ending.message).c_str());
    }
    // Checked after failed runs too, so a lost output is reported even when the status is already
    // set.
    return checked_output(ending.status);
}

// Unlike run_vorella it leaves signals and standard output alone: the caller gets the status and
// message as values.
MemoryRun run_in_memory(const std::vector<std::string>& arguments, const MemoryRunOptions& options) {
    MemoryRun run;
    Output output;
    // Both pointers lead into `run`, which outlives the call below, so what the command writes
    // lands directly in the result.
    output.text = &run.output;
    output.warnings = &run.warnings;
    output.ics_timestamp = options.ics_timestamp;
    output.ics_refresh_interval = options.ics_refresh_interval;
    // Only the commands of all_commands() are known here; one that was added through more_commands
    // is answered as unknown.
    const Ending ending = run_arguments(arguments, all_commands(), output, options.format, options.jobs);
    run.status = ending.status;
    // Cleaned as on the command line, so it is one line here as well; it stays empty when there is
    // nothing to report.
    run.message = shown_message(ending.message);
    return run;
}

}  // namespace vorella
