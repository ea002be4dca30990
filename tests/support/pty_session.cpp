/*
 * Runs a program in a pseudo-terminal of 25 rows by 80 columns, where it behaves as at a real
 * screen. start_in_pty makes it the leader of the terminal's session, while start_job_in_pty puts
 * a small leader process above it, as a shell would be. Both fill a PtySession, whose master end
 * carries the keys in and the screen out for the other functions.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "child_output.h"
#include "files.h"

namespace vorella::testing {

namespace {

bool read_available(PtySession& session, int wait_ms) {
    return vorella::testing::read_available(session.master_fd, session.output, wait_ms);
}

// The environment of a program in the terminal: the test's entries and the
// terminal type the console's screen clearing is written for.
std::vector<std::string> in_terminal(std::vector<std::string> environment) {
    // Added last, so it replaces a TERM among the test's own entries when exec_child puts them in
    // one by one.
    environment.push_back("TERM=xterm");
    return environment;
}

}  // namespace

PtySession start_in_pty(const std::string& program, const std::string& directory,
                        const std::vector<std::string>& environment) {
    PtySession session;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    session.pid = ::forkpty(&session.master_fd, nullptr, nullptr, &size);
    if (session.pid == 0) {
        exec_child({program}, directory, in_terminal(environment));
    }
    return session;
}

// The terminal's stop key has no effect on a process group without a parent elsewhere in its
// session. The leader here is that parent, so the program can be stopped and continued as a
// shell's job.
PtySession start_job_in_pty(const std::string& program, const std::string& directory,
                            const std::vector<std::string>& environment) {
    // Carries the job's process number from the leader back to the test, which is not the job's
    // parent and could not learn it from fork.
    int pid_pipe[2];
    if (::pipe(pid_pipe) != 0) return {};
    PtySession session;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    session.leader_pid = ::forkpty(&session.master_fd, nullptr, nullptr, &size);
    if (session.leader_pid == 0) {
        ::close(pid_pipe[0]);
        const pid_t job = ::fork();
        // Both the job and the leader set the process group, so it is in place whichever runs
        // first. SIGTTOU is ignored meanwhile because taking the foreground from a background
        // group would stop the job.
        if (job == 0) {
            // The job's own process group, in the terminal's foreground.
            ::setpgid(0, 0);
            ::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
            ::signal(SIGTTOU, SIG_DFL);
            exec_child({program}, directory, in_terminal(environment));
        }
        ::setpgid(job, job);
        if (::write(pid_pipe[1], &job, sizeof job) != static_cast<ssize_t>(sizeof job)) _exit(125);
        ::close(pid_pipe[1]);
        int wait_status = 0;
        // Without WUNTRACED waitpid returns for an ended job only, so a stopped one keeps the
        // leader waiting.
        while (::waitpid(job, &wait_status, 0) < 0) {
        }
        // Passes the result on as an exit status: a job ended by SIGINT (2) makes the leader exit
        // with 130, which status_of then gives unchanged.
        _exit(status_of(wait_status));
    }
    ::close(pid_pipe[1]);
    // Blocks until the leader has written the number; if it ends before that, the read comes up
    // short and the pid becomes -1.
    if (::read(pid_pipe[0], &session.pid, sizeof session.pid) != static_cast<ssize_t>(sizeof session.pid))
        session.pid = -1;
    ::close(pid_pipe[0]);
    return session;
}

bool wait_until_stopped(const PtySession& session, double timeout_seconds) {
    const auto start = Clock::now();
    while (seconds_since(start) < timeout_seconds) {
        const std::string text = read_file("/proc/" + std::to_string(session.pid) + "/stat");
        // pid (name) state ...: the state follows the closing parenthesis.
        const auto close = text.rfind(')');
        // The search runs from the end because the name may itself hold a parenthesis: in "12 (a)
        // b) T 1" the last one is followed by a blank and then the state, two characters on. T is
        // a process stopped by a signal.
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'T') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void send_keys(PtySession& session, std::string_view keys) {
    std::size_t done = 0;
    while (done < keys.size()) {
        // A write may take only part of the keys, so the rest is sent from where it ended.
        const ssize_t n = ::write(session.master_fd, keys.data() + done, keys.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

bool wait_for_output(PtySession& session, std::string_view text, double timeout_seconds, std::size_t from) {
    return wait_for_text(session.master_fd, session.output, text, timeout_seconds, from);
}

int wait_for_exit(PtySession& session, double timeout_seconds) {
    const auto start = Clock::now();
    for (;;) {
        read_available(session, 10);
        int wait_status = 0;
        // waitpid works only on direct children, so for a job the leader is waited for and its
        // status stands for the job's.
        const pid_t waited = session.leader_pid > 0 ? session.leader_pid : session.pid;
        const pid_t done = ::waitpid(waited, &wait_status, WNOHANG);
        if (done == waited) {
            // Collects what the program wrote just before it ended; the poll leaves the loop once
            // nothing more is ready.
            while (read_available(session, 10) && seconds_since(start) < timeout_seconds) {
                pollfd fd{session.master_fd, POLLIN, 0};
                if (::poll(&fd, 1, 0) <= 0) break;
            }
            session.exit_status = status_of(wait_status);
            return session.exit_status;
        }
        if (seconds_since(start) > timeout_seconds) {
            ::kill(session.pid, SIGKILL);
            if (session.leader_pid > 0) ::kill(session.leader_pid, SIGKILL);
            ::waitpid(waited, &wait_status, 0);
            return -1;
        }
    }
}

bool terminal_in_line_mode(const PtySession& session) {
    termios mode{};
    if (::tcgetattr(session.master_fd, &mode) != 0) return false;
    // Both flags must be set: whole-line input and echo, the state a program reading single keys
    // usually switches off and has to restore.
    return (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO);
}

void close_session(PtySession& session) {
    if (session.exit_status < 0 && session.pid > 0) {
        ::kill(session.pid, SIGKILL);
        if (session.leader_pid > 0) ::kill(session.leader_pid, SIGKILL);
        int wait_status = 0;
        ::waitpid(session.leader_pid > 0 ? session.leader_pid : session.pid, &wait_status, 0);
    }
    if (session.master_fd >= 0) ::close(session.master_fd);
    session.master_fd = -1;
}

}  // namespace vorella::testing
