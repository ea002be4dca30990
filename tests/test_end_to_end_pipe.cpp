// The built programs driven through pipes, as a script would drive them:
// the menu starts DORANT, DORANT comes back to the menu, and the printer
// file receives a printed run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kBinDir = VORELLA_BIN_DIR;
const std::string kMenuTitle = "VORELLA CALENDAR MENU                     ver 5.1";
const std::string kChoicePrompt = std::string(27, ' ') + "Enter your choice (1 to 11 or X): ";

struct PipeRun {
    std::string output;
    int status = -1;  // exit status, 128 + signal when killed
};

// A fresh directory for the run's working directory and printer file.
struct TemporaryDirectory {
    std::string path;
    TemporaryDirectory() {
        char name[] = "/tmp/vorella_pipe_XXXXXX";
        if (::mkdtemp(name)) path = name;
    }
    ~TemporaryDirectory() {
        if (path.empty()) return;
        ::unlink((path + "/printer.txt").c_str());
        ::rmdir(path.c_str());
    }
};

// Runs the program with the keys on its standard input and collects its
// standard output until it ends. A run that outlives the guard is killed.
PipeRun run_through_pipes(const std::string& program, const std::string& keys, const std::string& directory) {
    PipeRun run;
    int to_child[2];
    int from_child[2];
    if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) return run;
    const std::string printer = "VORELLA_PRINTER=" + directory + "/printer.txt";
    const pid_t pid = ::fork();
    if (pid < 0) return run;
    if (pid == 0) {
        ::dup2(to_child[0], STDIN_FILENO);
        ::dup2(from_child[1], STDOUT_FILENO);
        ::close(to_child[0]);
        ::close(to_child[1]);
        ::close(from_child[0]);
        ::close(from_child[1]);
        if (::chdir(directory.c_str()) != 0) ::_exit(126);
        ::putenv(const_cast<char*>(printer.c_str()));
        char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
        ::execv(program.c_str(), arguments);
        ::_exit(127);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    // The keys fit in the pipe; closing it gives the program its end of input.
    std::size_t written = 0;
    while (written < keys.size()) {
        const ssize_t n = ::write(to_child[1], keys.data() + written, keys.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(to_child[1]);

    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buffer[4096];
    for (;;) {
        pollfd ready{from_child[0], POLLIN, 0};
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(guard - std::chrono::steady_clock::now()).count());
        if (left <= 0 || ::poll(&ready, 1, left) <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = ::read(from_child[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(from_child[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(end_to_end_pipe, menu_starts_dorant_and_dorant_comes_back_to_the_menu) {
    TemporaryDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    // Menu: 1. DORANT: key wait, screen only, J, a day number, back, X to the menu. Menu: X.
    const std::string keys = std::string("1\n") + "k" + "\n" + "J\n" + "2451545\n" + "x\n" + "X\n" + "X\n";
    const PipeRun run = run_through_pipes(kBinDir + "/sorpel", keys, directory.path);
    EXPECT_EQ(run.status, 0);

    const auto dorant = run.output.find("DORANT ");
    const auto result = run.output.find("This date is Sabbath (Sat.), 1 Jan 2000 CE (Gregorian)\n");
    const auto menu_again = run.output.rfind("\f" + std::string(27, ' ') + kMenuTitle + "\n");
    ASSERT_NE(dorant, std::string::npos);
    ASSERT_NE(result, std::string::npos);
    ASSERT_NE(menu_again, std::string::npos);
    EXPECT_EQ(run.output.find("\f" + std::string(27, ' ') + kMenuTitle + "\n"), 0u);
    EXPECT_LT(dorant, result);
    EXPECT_LT(result, menu_again);
    EXPECT_EQ(count_of(run.output, kMenuTitle), 2u);
    EXPECT_EQ(lines_of(run.output).back(), kChoicePrompt + "X");
}

TEST(end_to_end_pipe, a_missing_program_is_reported_and_the_choice_asked_again) {
    TemporaryDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    // The menu alone in a folder of its own: BRENNIK is neither beside it
    // nor in the current folder.
    const std::string menu = directory.path + "/sorpel";
    std::filesystem::copy_file(kBinDir + "/sorpel", menu);
    const PipeRun run = run_through_pipes(menu, "4\nq\n", directory.path);
    ::unlink(menu.c_str());
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = lines_of(run.output);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], kChoicePrompt + "4");
    EXPECT_EQ(lines[lines.size() - 2], "Cannot start BRENNIK.EXE: No such file or directory");
    EXPECT_EQ(lines[lines.size() - 1], kChoicePrompt + "q");
}

TEST(end_to_end_pipe, a_printed_moon_phase_run_reaches_the_printer_file) {
    TemporaryDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    const PipeRun run = run_through_pipes(kBinDir + "/sorpel", "7\nkP\n2000\n", directory.path);
    EXPECT_EQ(run.status, 0);
    const std::string printer = file_text(directory.path + "/printer.txt");
    EXPECT_NE(printer.find("Main Year of run is  2000 CE     Time Zone is 12 \n"), std::string::npos);
    EXPECT_NE(printer.find("\n18:13   6/1         13:33  14/1          4:40  21/1          7:57  28/1         \n\n"),
              std::string::npos);
}

// One long printed session through every program from the menu: DORANT's
// three paths, VESPRA's Holy Days and a paged new-moon listing, PELLAN,
// both MIRETH searches, LUMBRA in two zones and QUINTEL in both modes.
// Screen and printer are compared whole with the transcripts kept in
// tests/data/suite_session (checked line by line when they were made).
// VORELLA_UPDATE_TRANSCRIPTS=1 writes the transcripts anew instead.
TEST(end_to_end_pipe, a_printed_session_through_every_program_matches_its_transcript) {
    const std::string data = std::string(VORELLA_SOURCE_DIR) + "/tests/data/suite_session/";
    TemporaryDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    const PipeRun run = run_through_pipes(kBinDir + "/sorpel", file_text(data + "keys.txt"), directory.path);
    const std::string printer = file_text(directory.path + "/printer.txt");
    EXPECT_EQ(run.status, 0);

    if (const char* update = std::getenv("VORELLA_UPDATE_TRANSCRIPTS"); update && std::string(update) == "1") {
        std::ofstream(data + "screen.txt") << run.output;
        std::ofstream(data + "printer.txt") << printer;
        GTEST_SKIP() << "transcripts written";
    }
    const std::vector<std::string> expected_screen = lines_of(file_text(data + "screen.txt"));
    const std::vector<std::string> expected_printer = lines_of(file_text(data + "printer.txt"));
    const std::vector<std::string> screen = lines_of(run.output);
    const std::vector<std::string> paper = lines_of(printer);
    for (std::size_t i = 0; i < std::max(screen.size(), expected_screen.size()); ++i) {
        ASSERT_EQ(i < screen.size() ? screen[i] : "<none>", i < expected_screen.size() ? expected_screen[i] : "<none>")
            << "screen line " << i + 1;
    }
    for (std::size_t i = 0; i < std::max(paper.size(), expected_printer.size()); ++i) {
        ASSERT_EQ(i < paper.size() ? paper[i] : "<none>", i < expected_printer.size() ? expected_printer[i] : "<none>")
            << "printer line " << i + 1;
    }
    EXPECT_EQ(run.output, file_text(data + "screen.txt"));
    EXPECT_EQ(printer, file_text(data + "printer.txt"));
}

// Far beyond the accurate range the last bits of a lunar argument reach a
// printed digit: the moon's altitude on the last evening of year 71039 at the
// Creation site prints -32.48 when each argument is summed as its series
// writes it, and -32.49 when the parts are added in another order.
TEST(end_to_end_pipe, a_far_year_row_keeps_the_digits_of_the_written_formulas) {
    TemporaryDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    const PipeRun run = run_through_pipes(kBinDir + "/mireth", "\nc\n\n71039\n71039\n", directory.path);
    EXPECT_EQ(run.status, 0);
    const std::string row = std::string(21, ' ') + "89.94   -32.48     222.2     nan:nan   48.0  Prob. Not Vis\n";
    EXPECT_NE(run.output.find("10 Nov 71038 3909277740319:00\n" + row), std::string::npos) << run.output;
}
