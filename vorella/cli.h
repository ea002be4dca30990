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

namespace vorella {

int run_vorella(int argc, char** argv);

}  // namespace vorella
