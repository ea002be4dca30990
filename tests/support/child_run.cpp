/*
 * Starts a program with its standard streams on pipes, feeds it input while draining both outputs
 * in one poll loop, then reaps it and reports what it wrote and how it ended. run_child does this
 * work; the other two functions build or extend a request for it, one of them taking the output
 * through the each_line callback. A descriptor set to -1 is finished with, and the loop lasts
 * until both outputs close, poll fails or the time is up.
 */
#include "child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "child_output.h"

namespace vorella::testing {

namespace {

// Hands every whole line of `pending` to `take` and keeps the rest.
void hand_over_lines(std::string& pending, const std::function<void(std::string_view)>& take) {
    // For "ab\ncd\ne" this passes on "ab" and "cd" and leaves "e" for the next read. The views
    // point into pending, so take must copy what it keeps, and the erase waits until the last
    // call.
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
        take(std::string_view(pending).substr(start, end - start));
    }
    pending.erase(0, start);
}

}  // namespace

ChildRun run_child(const ChildRequest& request) {
    ChildRun run;
    int input[2], output[2], errors[2];
    // Close-on-exec matters most for input[1]: a program still holding that write end would never
    // see its end of input. dup2 clears the flag on its copies, so the standard streams survive
    // exec.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC) != 0)
        return run;
    // A program that ends before it has read all its input must not end
    // the test with it.
    ::signal(SIGPIPE, SIG_IGN);
    const pid_t pid = ::fork();
    if (pid < 0) return run;
    if (pid == 0) {
        ::dup2(input[0], STDIN_FILENO);
        if (request.output_file.empty()) {
            ::dup2(output[1], STDOUT_FILENO);
        } else {
            // Nothing in the started program then holds output[1], so that pipe closes at exec and
            // the loop counts it as finished.
            const int fd = ::open(request.output_file.c_str(), O_WRONLY);
            if (fd < 0) ::_exit(126);
            ::dup2(fd, STDOUT_FILENO);
        }
        ::dup2(errors[1], STDERR_FILENO);
        exec_child(request.arguments, request.directory, request.environment);
    }
    ::close(input[0]);
    ::close(output[1]);
    ::close(errors[1]);
    int keyboard = input[1];
    ::fcntl(keyboard, F_SETFL, ::fcntl(keyboard, F_GETFL) | O_NONBLOCK);
    std::size_t written = 0;
    if (request.input.empty()) {
        ::close(keyboard);
        keyboard = -1;
    }

    // The input is written as the pipe takes it while both outputs are
    // read, so a program echoing its input never waits on the test.
    std::string pending;
    int open_outputs = 2;
    bool timed_out = false;
    const auto start = Clock::now();
    while (open_outputs > 0) {
        const double left = request.timeout_seconds - seconds_since(start);
        if (left <= 0) {
            timed_out = true;
            break;
        }
        // poll skips negative descriptors and sets their revents to 0, so finished streams can
        // stay in the array.
        pollfd ready[3] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}, {keyboard, POLLOUT, 0}};
        // Adding 1 rounds up: with 0.0004 s left the wait is 1 ms rather than 0, which would spin.
        if (::poll(ready, 3, static_cast<int>(left * 1000) + 1) < 0 && errno != EINTR) break;
        if (keyboard >= 0 && (ready[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(keyboard, request.input.data() + written, request.input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // EAGAIN means a full pipe, so the rest waits for a later round; another error, such
            // as EPIPE, gives up on the input. Closing after the last byte is what signals end of
            // input.
            if ((n < 0 && errno != EAGAIN) || written == request.input.size()) {
                ::close(keyboard);
                keyboard = -1;
            }
        }
        for (int i = 0; i < 2; ++i) {
            int& fd = i == 0 ? output[0] : errors[0];
            if (fd < 0 || !(ready[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(fd);
                fd = -1;
                --open_outputs;
                continue;
            }
            std::string& into = i == 1 ? run.err : request.each_line ? pending : run.out;
            into.append(buffer, static_cast<std::size_t>(n));
            if (i == 0 && request.each_line) hand_over_lines(pending, request.each_line);
        }
    }
    if (keyboard >= 0) ::close(keyboard);
    if (output[0] >= 0) ::close(output[0]);
    if (errors[0] >= 0) ::close(errors[0]);
    if (timed_out) ::kill(pid, SIGKILL);
    int wait_status = 0;
    while (::waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    // A last line without a line end is still in pending.
    if (request.each_line && !pending.empty()) request.each_line(pending);
    // After a timeout, -1 stands in place of the 137 (128 + 9) that SIGKILL would give.
    run.status = timed_out ? -1 : status_of(wait_status);
    return run;
}

ChildRun run_with_keys(const std::string& program, const std::string& directory, const std::string& keys,
                       const std::vector<std::string>& environment, double timeout_seconds) {
    ChildRequest request;
    request.arguments = {program};
    request.input = keys;
    request.directory = directory;
    request.environment = environment;
    request.timeout_seconds = timeout_seconds;
    return run_child(request);
}

std::vector<std::vector<std::string>> words_of_output_lines(ChildRequest request, ChildRun* run) {
    std::vector<std::vector<std::string>> lines;
    // A blank line adds an empty entry, so indices keep matching the output lines.
    request.each_line = [&lines](std::string_view line) {
        std::istringstream words{std::string(line)};
        std::vector<std::string> words_of_line;
        for (std::string w; words >> w;) words_of_line.push_back(w);
        lines.push_back(words_of_line);
    };
    const ChildRun finished = run_child(request);
    if (run) *run = finished;
    return lines;
}

}  // namespace vorella::testing
