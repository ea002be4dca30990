/*
 * Drives a program step by step over two pipes. start_with_pipes forks it and fills the
 * PipeSession the other functions work on; whatever they read collects in its `output`, where
 * wait_for_output searches. wait_for_exit reaps the program, and close_session ends whatever is
 * still running and closes the descriptors.
 */
#include "pipe_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "child_output.h"

namespace vorella::testing {

namespace {

bool read_available(PipeSession& session, int wait_ms) {
    // The full name is needed: the function around it hides the shared one of the same name.
    return vorella::testing::read_available(session.screen_fd, session.output, wait_ms);
}

}  // namespace

PipeSession start_with_pipes(const std::string& program, const std::string& directory,
                             const std::vector<std::string>& environment, const std::string& keyboard_file) {
    PipeSession session;
    int keyboard[2];
    int screen[2];
    if (::pipe2(keyboard, O_CLOEXEC) != 0 || ::pipe2(screen, O_CLOEXEC) != 0) return session;
    session.pid = ::fork();
    if (session.pid == 0) {
        if (keyboard_file.empty()) {
            ::dup2(keyboard[0], STDIN_FILENO);
        } else {
            const int fd = ::open(keyboard_file.c_str(), O_RDONLY);
            if (fd < 0) _exit(126);
            ::dup2(fd, STDIN_FILENO);
        }
        ::dup2(screen[1], STDOUT_FILENO);
        exec_child({program}, directory, environment);
    }
    ::close(keyboard[0]);
    ::close(screen[1]);
    session.keyboard_fd = keyboard[1];
    // Keys are written as the pipe takes them, so a program echoing them
    // never waits on a test that waits on it.
    ::fcntl(session.keyboard_fd, F_SETFL, ::fcntl(session.keyboard_fd, F_GETFL) | O_NONBLOCK);
    session.screen_fd = screen[0];
    // The pipe is made even when a file serves as keyboard; its writing end has no use then.
    if (!keyboard_file.empty()) close_keyboard(session);
    return session;
}

void send_keys(PipeSession& session, std::string_view keys) {
    std::size_t done = 0;
    while (session.keyboard_fd >= 0 && done < keys.size()) {
        pollfd fd{session.keyboard_fd, POLLOUT, 0};
        // Waits at most 10 ms for room, so the screen below is read regularly even while the
        // keyboard pipe is full.
        if (::poll(&fd, 1, 10) == 1) {
            const ssize_t n = ::write(session.keyboard_fd, keys.data() + done, keys.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
            if (n < 0 && errno != EAGAIN) return;
        }
        read_available(session, 0);  // a program echoing a long reply must not block on its screen
    }
}

void close_keyboard(PipeSession& session) {
    if (session.keyboard_fd >= 0) ::close(session.keyboard_fd);
    // The -1 makes a second call harmless and ends the loop in send_keys.
    session.keyboard_fd = -1;
}

bool wait_for_output(PipeSession& session, std::string_view text, double timeout_seconds, std::size_t from) {
    return wait_for_text(session.screen_fd, session.output, text, timeout_seconds, from);
}

int wait_for_exit(PipeSession& session, double timeout_seconds, bool read_screen) {
    const auto start = Clock::now();
    for (;;) {
        if (read_screen) {
            // Reading while waiting matters: a program blocked on a full screen pipe would never
            // exit.
            read_available(session, 10);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        int wait_status = 0;
        if (::waitpid(session.pid, &wait_status, WNOHANG) == session.pid) {
            // Output written just before the exit may still be in the pipe. The separate poll ends
            // the loop when nothing is left, since read_available also gives true for an empty
            // pipe that is still open.
            while (read_screen && read_available(session, 0)) {
                pollfd fd{session.screen_fd, POLLIN, 0};
                if (::poll(&fd, 1, 0) <= 0) break;
            }
            session.exit_status = status_of(wait_status);
            return session.exit_status;
        }
        if (seconds_since(start) > timeout_seconds) {
            ::kill(session.pid, SIGKILL);
            ::waitpid(session.pid, &wait_status, 0);
            // Differs from the -1 of a running program, so close_session does not signal or wait
            // for a process already reaped.
            session.exit_status = -2;
            return -1;
        }
    }
}

void close_session(PipeSession& session) {
    // Still -1 means the program was never reaped here; it is killed and waited for so that no
    // process is left behind.
    if (session.exit_status == -1 && session.pid > 0) {
        ::kill(session.pid, SIGKILL);
        int wait_status = 0;
        ::waitpid(session.pid, &wait_status, 0);
    }
    close_keyboard(session);
    if (session.screen_fd >= 0) ::close(session.screen_fd);
    session.screen_fd = -1;
}

}  // namespace vorella::testing
