// Runs a built program in a real pseudo-terminal, for what only a terminal
// shows: raw key waits, echo, screen clearing and the break key.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace vorella::testing {

struct PtySession {
    pid_t pid = -1;         // the program
    pid_t leader_pid = -1;  // the session leader standing in for a shell, when there is one
    int master_fd = -1;
    std::string output;  // everything the program wrote to the terminal so far
    int exit_status = -1;
};

// Starts `program` with no arguments in a new 80x25 pseudo-terminal, in
// `directory`, with the given extra environment entries ("NAME=value").
PtySession start_in_pty(const std::string& program, const std::string& directory,
                        const std::vector<std::string>& environment);

// As start_in_pty, with a session leader that acts as a job-control shell:
// the program runs as the terminal's foreground job in a process group of
// its own, so Ctrl-Z really stops it (a program that leads its own session
// would not be stopped by Ctrl-Z). The leader ends with the program's status.
PtySession start_job_in_pty(const std::string& program, const std::string& directory,
                            const std::vector<std::string>& environment);

// Whether the program is stopped (Ctrl-Z, SIGSTOP), within `timeout_seconds`.
bool wait_until_stopped(const PtySession& session, double timeout_seconds = 10);

void send_keys(PtySession& session, std::string_view keys);

// Reads output until `text` has appeared after position `from` (or the
// timeout passes, or the program ends); returns whether it appeared.
bool wait_for_output(PtySession& session, std::string_view text, double timeout_seconds = 10,
                     std::size_t from = 0);

// Waits for the program to end; returns its exit status (128 + signal when
// killed), or -1 after the timeout (the program is then killed).
int wait_for_exit(PtySession& session, double timeout_seconds = 10);

// Whether the terminal is back in line mode with echo.
bool terminal_in_line_mode(const PtySession& session);

void close_session(PtySession& session);

}  // namespace vorella::testing
