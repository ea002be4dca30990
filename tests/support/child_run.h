// One whole run of a program from a test: its arguments, the text on its
// standard input, then its standard output, standard error and exit status.
// For the built programs run as a script runs them, and for the reference
// tools (hebcal, python3-ephem) the tests compare with. No shell: no
// argument is ever read as shell syntax.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorella::testing {

struct ChildRequest {
    std::vector<std::string> arguments;    // the program first; looked up in PATH when it has no slash
    std::string input;                     // its standard input, then end of input
    std::string directory;                 // its working folder; the test's own when empty
    std::vector<std::string> environment;  // entries "NAME=value" added (VORELLA_PRINTER is removed first)
    std::string output_file;               // standard output written to this existing file or device instead
    // When given, standard output is handed over one line at a time (without
    // its line end) instead of being kept: for long outputs read as they come.
    std::function<void(std::string_view line)> each_line;
    double timeout_seconds = 60;           // then the program is killed and the status is -1
};

struct ChildRun {
    std::string out;  // standard output (empty with output_file or each_line)
    std::string err;  // standard error
    int status = -1;  // exit status, 128 + the signal that ended it, -1 after the timeout
};

ChildRun run_child(const ChildRequest& request);

// The words (split at blanks) of each line of a run's standard output, for
// the reference tools that answer a line per question; the run's status
// and standard error in `run` when given.
std::vector<std::vector<std::string>> words_of_output_lines(ChildRequest request, ChildRun* run = nullptr);

// A built dialogue program with keys on its standard input, in `directory`.
ChildRun run_with_keys(const std::string& program, const std::string& directory, const std::string& keys,
                       const std::vector<std::string>& environment = {}, double timeout_seconds = 20);

}  // namespace vorella::testing
