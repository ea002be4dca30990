// Runs the built vorella with a fixed command line and gives back what it
// wrote and its exit status, for the tests of its commands.
#pragma once

#include <string>
#include <vector>

namespace vorella::testing {

struct CommandRun {
    std::string out;
    int status = -1;
};

// `arguments` are fixed texts of the test, split at blanks (no shell reads
// them). Standard error is dropped, or written into `out` after standard
// output's lines when `with_errors`.
CommandRun run_vorella_command(const std::string& arguments, bool with_errors = false);
// The same with the arguments as given, one of them holding blanks if need be.
CommandRun run_vorella_command(const std::vector<std::string>& arguments, bool with_errors = false);

}  // namespace vorella::testing
