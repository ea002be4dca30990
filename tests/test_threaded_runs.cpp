// Long runs computed on worker threads and written in order: MIRETH's
// searches and QUINTEL's table write exactly what a one-thread run writes,
// through the in-memory console, through pipes, and up to the break key in
// a pseudo-terminal.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "child_run.h"
#include "date_texts.h"
#include "files.h"
#include "mireth.h"
#include "numbers.h"
#include "pty_session.h"
#include "quintel.h"
#include "session.h"

using namespace vorella;
using namespace vorella::testing;

namespace {

const std::string kBin = VORELLA_BIN_DIR;

// More worker threads than the runs below have blocks in a few cases, and
// fewer in others; not a count the machine has to have.
constexpr const char* kSeveralThreads = "7";

// Sets VORELLA_THREADS for the life of the object.
class ThreadCount {
public:
    explicit ThreadCount(const char* count) { ::setenv("VORELLA_THREADS", count, 1); }
    ~ThreadCount() { ::unsetenv("VORELLA_THREADS"); }
};

int run_quintel_session(Console& console) {
    run_quintel(console);
    return 0;
}

SessionResult session_with_threads(int (*dialogue)(Console&), const std::string& keys, const char* threads) {
    const ThreadCount count(threads);
    return run_session(dialogue, keys);
}

void expect_same_session(int (*dialogue)(Console&), const std::string& keys) {
    const SessionResult one = session_with_threads(dialogue, keys, "1");
    const SessionResult several = session_with_threads(dialogue, keys, kSeveralThreads);
    EXPECT_EQ(several.screen, one.screen) << "keys: " << keys;
    EXPECT_EQ(several.printer, one.printer) << "keys: " << keys;
    EXPECT_EQ(several.status, one.status) << "keys: " << keys;
    EXPECT_EQ(several.ended_by_end_of_input, one.ended_by_end_of_input) << "keys: " << keys;
    EXPECT_EQ(several.started_programs, one.started_programs) << "keys: " << keys;
}

struct PipedRun {
    std::string screen;
    std::string printer;
    int status = -1;
};

// Runs a built program in a fresh folder with the keys on a pipe to its
// standard input, its screen read from a pipe, and the given thread count.
PipedRun run_through_pipes(const std::string& program, const std::string& keys, const std::string& threads) {
    const TemporaryFolder dir;
    const ChildRun run =
        run_with_keys(program, dir.path, keys, {"VORELLA_PRINTER=" + dir.printer(), "VORELLA_THREADS=" + threads}, 60);
    return {run.out, read_file(dir.printer()), run.status};
}

// Keys: MIRETH's banner key and section letter, printing with or without
// the introduction, then the range. QUINTEL: printing or not, the table
// mode and the range; from the menu, choice 10 comes first.
std::string mireth_keys(char section, const std::string& introduction, const std::string& first,
                        const std::string& final_year) {
    return std::string("\n") + section + "\nP\n" + introduction + "\n" + first + "\n" + final_year + "\n";
}
std::string quintel_keys(const std::string& printing, const std::string& first, const std::string& final_year) {
    return printing + "\nT\n" + first + "\n" + final_year + "\n";
}

// A printed text cut around its run header: what comes before the line
// that holds `marker`, and what follows the empty line that ends the header
// (a header that names a far final year takes two lines).
struct AroundHeader {
    std::string before;
    std::string after;
};
AroundHeader around_header(const std::string& text, const std::string& marker) {
    const auto at = text.find(marker);
    if (at == std::string::npos) return {text, {}};
    const auto line_start = text.rfind('\n', at);
    const auto header_end = text.find("\n\n", at);
    return {text.substr(0, line_start == std::string::npos ? 0 : line_start + 1),
            header_end == std::string::npos ? std::string() : text.substr(header_end + 2)};
}

// Sends keys and waits until `expected` appears in what follows.
void answer(PtySession& session, const std::string& keys, const std::string& expected) {
    const std::size_t from = session.output.size();
    send_keys(session, keys);
    ASSERT_TRUE(wait_for_output(session, expected, 20, from))
        << "after sending '" << keys << "' waited for '" << expected << "'";
}

}  // namespace

// --- the in-memory console: whole sessions, one thread against several ------

TEST(threaded_runs, mireth_sessions_write_what_one_thread_writes) {
    const std::string cases[] = {
        // Printed with the introduction: selected years, page after page.
        mireth_keys('c', "y", "-4100", "-3800"),
        // Jordan without the introduction, then a second run in the same visit.
        mireth_keys('j', "n", "1990", "2150") + "-1300\n-1200\n",
        // On the screen only (no printing question answered P).
        "\nc\n\n1000\n1100\n",
        // Fractional years: bits lost where a power of two is crossed.
        mireth_keys('c', "n", "0.001", "300"),
        mireth_keys('j', "n", "-40.3", "90"),
        // Runs that stop early: no crescent, and from 2^53 on.
        mireth_keys('c', "n", "1e15", "1e16"),
        mireth_keys('j', "n", "9007199254740980", "1e17"),
        // A final year before the first is asked again; X leaves for the menu.
        mireth_keys('c', "n", "2000", "1990") + "2010\nx\n",
    };
    for (const std::string& keys : cases) expect_same_session(run_mireth, keys);
}

// Each worker starts from the year the one-year-after-another loop reaches,
// which for a fraction is not the first year plus a count (0.001 + 4 is
// 4.001, the loop's fourth year 4.0009999999999994).
TEST(threaded_runs, fractional_years_are_the_years_the_loop_reaches) {
    const SessionResult result = session_with_threads(run_mireth, mireth_keys('c', "n", "0.001", "40"), kSeveralThreads);
    std::size_t at = 0;
    double year = 0.001;
    for (int n = 1; n < 40; ++n) {
        year = year + 1;
        std::string announced = "\n";
        announced += number_item(year);
        announced += parenthesized_era_word(year);
        announced += '\n';
        at = result.screen.find(announced, at);
        ASSERT_NE(at, std::string::npos) << "year " << n << " announced as " << announced;
    }
    EXPECT_NE(result.screen.find("\n 4.000999999999999 CE\n"), std::string::npos);
}

TEST(threaded_runs, quintel_sessions_write_what_one_thread_writes) {
    const std::string cases[] = {
        // Printed: pages with their form feeds and headings.
        quintel_keys("P", "1", "20000"),
        // On the screen: a pause every page, each taking one key, and the
        // end of input at a pause.
        quintel_keys("", "1583", "2700") + std::string(30, 'k') + "\n",
        quintel_keys("", "1", "3000") + "abc",
        // Up to 2^53, where adding one no longer moves the year.
        quintel_keys("P", "9007199254738000", "1e17"),
        quintel_keys("P", "-1e300", "5"),
        // Fractional replies take whole years; a final year before the first.
        quintel_keys("P", "1990.7", "2400.2") + "2000\n1990\n" + "E\n2024\nX\n",
    };
    for (const std::string& keys : cases) expect_same_session(run_quintel_session, keys);
}

// --- the built programs through pipes -----------------------------------------

TEST(threaded_runs, long_ranges_through_pipes_are_the_same_with_one_thread_and_several) {
    struct Case {
        std::string program;
        std::string keys;
    } cases[] = {
        {"mireth", mireth_keys('c', "y", "-6000", "-2000")},
        {"mireth", mireth_keys('j', "n", "1", "4000")},
        {"sorpel", "10\n" + quintel_keys("P", "-50000", "250000")},
    };
    for (const Case& c : cases) {
        const PipedRun one = run_through_pipes(kBin + "/" + c.program, c.keys, "1");
        const PipedRun several = run_through_pipes(kBin + "/" + c.program, c.keys, kSeveralThreads);
        EXPECT_EQ(one.status, 0);
        EXPECT_EQ(several.status, 0);
        EXPECT_GT(one.printer.size(), 100000u) << "a long printed run: " << c.keys;
        EXPECT_TRUE(several.screen == one.screen) << c.program << " screen differs for keys " << c.keys;
        EXPECT_TRUE(several.printer == one.printer) << c.program << " printer differs for keys " << c.keys;
    }
}

// --- the break key in a pseudo-terminal ----------------------------------------

// Ctrl-C during a threaded run ends it with status 130 and the terminal in
// line mode; the printer file holds the beginning of what a one-thread run
// prints, up to the end of a printed record or page. (The run in the
// terminal has a far final year; apart from that header line, its paper is
// compared with a finite one-thread run that goes well past the break.)
TEST(threaded_runs, break_key_leaves_a_prefix_of_the_one_thread_run_on_paper) {
    struct Case {
        std::string program;
        std::vector<std::pair<std::string, std::string>> dialogue;  // keys, then the text awaited
        std::string running;       // a screen text that shows the run is well on its way
        std::string reference_keys;  // the same run with a near final year, through pipes
        std::string header_marker;   // in the printed header line that names the final year
        std::string record_end;      // how every printed record and page ends
    } cases[] = {
        {"mireth",
         {{"k", "X to exit. "},
          {"C\r", "just enter (return).  "},
          {"P\r", "Do you want the Introduction printed (Y/N) ? "},
          {"N\r", "Enter first year of run (or J for Jordan Crossing or X to exit): "},
          {"-6000\r", "Enter final year of run: "},
          {"1e15\r", "Abib 1 is"}},
         "-5000 (BCE)",
         mireth_keys('c', "N", "-6000", "-1000"),
         "Last year of run is",
         "\n\n"},
        {"sorpel",
         {{"10\r", "press <ENTER> to view on monitor:"},
          {"P\r", "  or X to exit. "},
          {"T\r", "Enter First Year of run, E to use ordinary Easter program or X to exit:  "},
          {"1\r", "Enter Final Year of run: "},
          {"1e12\r", " Year       'Good Friday'  Easter Sunday"}},
         "\r\n 5000 ",
         "10\n" + quintel_keys("P", "1", "300000"),
         "Last year of run:",
         "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        TemporaryFolder dir;
        PtySession s = start_in_pty(kBin + "/" + c.program, dir.path,
                                    {"VORELLA_PRINTER=" + dir.printer(), std::string("VORELLA_THREADS=") + kSeveralThreads});
        ASSERT_TRUE(wait_for_output(s, c.program == "mireth" ? "Press any key to continue..." : "Enter your choice"));
        for (const auto& [keys, awaited] : c.dialogue) answer(s, keys, awaited);
        ASSERT_TRUE(wait_for_output(s, c.running, 30)) << "the run goes on";
        send_keys(s, "\x03");
        EXPECT_EQ(wait_for_exit(s, 20), 130);
        EXPECT_TRUE(terminal_in_line_mode(s));
        close_session(s);

        const std::string paper = read_file(dir.printer());
        const PipedRun reference = run_through_pipes(kBin + "/" + c.program, c.reference_keys, "1");
        const AroundHeader stopped = around_header(paper, c.header_marker);
        const AroundHeader full = around_header(reference.printer, c.header_marker);
        ASSERT_FALSE(stopped.after.empty()) << "records were printed before the break";
        EXPECT_EQ(stopped.before, full.before);
        EXPECT_LT(stopped.after.size(), full.after.size()) << "the reference run goes past the break";
        EXPECT_TRUE(full.after.starts_with(stopped.after)) << "the paper is the beginning of the full run";
        EXPECT_TRUE(stopped.after.ends_with(c.record_end)) << "the paper ends where a record or page ends";
    }
}

// Ctrl-C at a screen pause of a threaded table, while the workers wait for
// room ahead of the writer: the program ends at once, status 130, and the
// terminal is back in line mode.
TEST(threaded_runs, break_key_at_a_pause_of_a_threaded_table) {
    TemporaryFolder dir;
    PtySession s = start_in_pty(kBin + "/sorpel", dir.path,
                                {"VORELLA_PRINTER=" + dir.printer(), std::string("VORELLA_THREADS=") + kSeveralThreads});
    ASSERT_TRUE(wait_for_output(s, "Enter your choice"));
    answer(s, "10\r", "press <ENTER> to view on monitor:");
    answer(s, "\r", "  or X to exit. ");
    answer(s, "T\r", "Enter First Year of run, E to use ordinary Easter program or X to exit:  ");
    answer(s, "1\r", "Enter Final Year of run: ");
    answer(s, "1e12\r", "Press any key to continue...");
    answer(s, " ", "Press any key to continue...");
    send_keys(s, "\x03");
    EXPECT_EQ(wait_for_exit(s, 20), 130);
    EXPECT_TRUE(terminal_in_line_mode(s));
    close_session(s);
}
