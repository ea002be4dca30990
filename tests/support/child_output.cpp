/*
 * Gives the test runners their common child handling: exec_child turns a forked child into the
 * program, read_available and wait_for_text gather its output into a string the caller keeps, and
 * status_of turns the result of waitpid into one number.
 */
#include "child_output.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorella::testing {

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool read_available(int fd, std::string& output, int wait_ms) {
    if (fd < 0) return false;
    pollfd ready{fd, POLLIN, 0};
    // Nothing to read yet is not an end, so a timeout still gives true.
    if (::poll(&ready, 1, wait_ms) <= 0) return true;
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    output.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool wait_for_text(int fd, std::string& output, std::string_view text, double timeout_seconds,
                   std::size_t from) {
    const auto start = Clock::now();
    while (output.find(text, from) == std::string::npos) {
        // The time is checked between reads of at most 20 ms, so a silent program cannot hold the
        // wait much past its limit.
        if (seconds_since(start) > timeout_seconds) return false;
        if (!read_available(fd, output, 20)) return output.find(text, from) != std::string::npos;
    }
    return true;
}

void exec_child(const std::vector<std::string>& arguments, const std::string& directory,
                const std::vector<std::string>& environment) {
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(126);
    ::unsetenv("VORELLA_PRINTER");
    // putenv keeps the pointer itself, so the strings must stay alive until exec.
    for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
    ::signal(SIGPIPE, SIG_DFL);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

int status_of(int wait_status) {
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    // A child ended by SIGKILL (9) gives 137.
    if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
    return -1;
}

}  // namespace vorella::testing
