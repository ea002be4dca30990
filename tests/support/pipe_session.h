// Runs a built program with pipes for its keyboard and screen, for what a
// script sees as it talks with it: echoed replies, a screen nobody reads,
// signals, end of input (a whole run with its keys at once: child_run.h).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace vorella::testing {

struct PipeSession {
    pid_t pid = -1;
    int keyboard_fd = -1;  // the program's standard input; -1 once closed
    int screen_fd = -1;    // the program's standard output
    std::string output;    // everything read from the screen so far
    int exit_status = -1;
};

// Starts `program` with no arguments in `directory`, with VORELLA_PRINTER
// removed from its environment and the given entries ("NAME=value") added.
// `keyboard_file`, when given, is opened as its standard input instead of a pipe.
PipeSession start_with_pipes(const std::string& program, const std::string& directory,
                             const std::vector<std::string>& environment, const std::string& keyboard_file = {});

void send_keys(PipeSession& session, std::string_view keys);
// End of input for the program.
void close_keyboard(PipeSession& session);

bool wait_for_output(PipeSession& session, std::string_view text, double timeout_seconds = 10,
                     std::size_t from = 0);

// Waits for the program to end, reading its screen unless `read_screen` is
// false; returns its exit status (128 + signal when killed), or -1 after the
// timeout (the program is then killed).
int wait_for_exit(PipeSession& session, double timeout_seconds = 20, bool read_screen = true);

void close_session(PipeSession& session);

}  // namespace vorella::testing
