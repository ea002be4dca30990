// vorella's command line: the commands, their options and help, and the
// exit statuses.
//
//   0  the answer was written (also --help, help COMMAND and --version)
//   1  no answer: no crescent can be found for a year (the message names it),
//      or calibrate's curve file cannot be read or parsed (the line named)
//   2  a bad command line: one line on standard error naming the bad
//      command, option or value, with a hint to --help; nothing on
//      standard output (also iCalendar asked for years outside 1..9999)
//   141  killed by SIGPIPE: the output's reader went away
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "writers.h"

namespace vorella {

struct Command;

// The command line of the program: the commands of all_commands() and
// `more_commands` (those the program adds, as the server).
int run_vorella(int argc, char** argv, const std::vector<const Command*>& more_commands = {});

// A command line run in memory, as the server runs one: the text it would
// write on standard output, the one line it would write on standard error
// (without "vorella: " and the hint), its warnings, and its exit status.
struct MemoryRun {
    int status = 0;
    std::string output;
    std::string message;
    std::vector<std::string> warnings;
};
struct MemoryRunOptions {
    std::optional<Format> format;   // the format written, whatever the arguments say (html)
    std::optional<unsigned> jobs;   // years or rows computed at once (default: as --jobs gives)
    std::string ics_timestamp;      // iCalendar's DTSTAMP ("": the moment of the run)
    std::string ics_refresh_interval;  // a feed's time between fetches, "" for none
};
MemoryRun run_in_memory(const std::vector<std::string>& arguments, const MemoryRunOptions& options);

}  // namespace vorella
