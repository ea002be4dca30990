// What the two ways of running a built program in a test share (through
// pipes, and in a pseudo-terminal): reading what it writes, waiting for a
// text, and its exit status as a shell gives it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace vorella::testing {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start);

// Appends what `fd` has within `wait_ms`; false once it is closed.
bool read_available(int fd, std::string& output, int wait_ms);

// Reads `fd` into `output` until `text` stands in it at or after `from`,
// or `timeout_seconds` have passed, or `fd` is closed.
bool wait_for_text(int fd, std::string& output, std::string_view text, double timeout_seconds,
                   std::size_t from);

// The status of a waited-for child: its exit status, or 128 + the signal
// that ended it.
int status_of(int wait_status);

}  // namespace vorella::testing
