// What the ways of running a program in a test share (a whole run, a
// session through pipes, a session in a pseudo-terminal): the child's start,
// reading what it writes, waiting for a text, and its exit status as a shell
// gives it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace vorella::testing {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start);

// Appends what `fd` has within `wait_ms`; false once it is closed.
bool read_available(int fd, std::string& output, int wait_ms);

// Reads `fd` into `output` until `text` stands in it at or after `from`,
// or `timeout_seconds` have passed, or `fd` is closed.
bool wait_for_text(int fd, std::string& output, std::string_view text, double timeout_seconds,
                   std::size_t from);

// In a forked child: moves to `directory` (unless empty), removes
// VORELLA_PRINTER from the environment (a developer's own printer file is
// never written) and adds the entries ("NAME=value"), gives SIGPIPE its
// default action back (a test may ignore it; an ignored signal stays
// ignored across exec), then runs arguments[0], looked up in PATH when it
// has no slash. Never returns: 126 when the folder is missing, 127 when
// the program cannot run.
[[noreturn]] void exec_child(const std::vector<std::string>& arguments, const std::string& directory,
                             const std::vector<std::string>& environment);

// The status of a waited-for child: its exit status, or 128 + the signal
// that ended it.
int status_of(int wait_status);

}  // namespace vorella::testing
