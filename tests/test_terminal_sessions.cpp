// The built suite in a real pseudo-terminal: key waits take one key press
// without Enter and without echo, the screen is really cleared, programs
// start each other through the menu, and the break key ends a long run
// with the terminal restored and the printed lines on paper.
#include <gtest/gtest.h>

#include <string>

#include "files.h"
#include "pty_session.h"
#include "texts.h"

using namespace vorella::testing;

namespace {

const std::string kBin = VORELLA_BIN_DIR;
constexpr const char* kMenuPrompt = "Enter your choice (1 to 11 or X): ";
constexpr const char* kClear = "\x1b[H\x1b[2J";

// Sends keys and waits until `expected` appears in what follows.
void answer(PtySession& session, const std::string& keys, const std::string& expected) {
    const std::size_t from = session.output.size();
    send_keys(session, keys);
    ASSERT_TRUE(wait_for_output(session, expected, 10, from))
        << "after sending '" << keys << "' waited for '" << expected << "'; output tail:\n"
        << session.output.substr(session.output.size() > 600 ? session.output.size() - 600 : 0);
}

}  // namespace

TEST(terminal_sessions, every_program_from_the_menu_and_back) {
    TemporaryFolder dir;
    PtySession s = start_in_pty(kBin + "/sorpel", dir.path, {"VORELLA_PRINTER=" + dir.printer()});
    ASSERT_TRUE(wait_for_output(s, kMenuPrompt));
    EXPECT_NE(s.output.find(kClear), std::string::npos) << "the menu clears the screen";

    // DORANT: the banner's key wait takes one key, no Enter, and does not echo it.
    answer(s, "1\r", "Press any key to continue...");
    const std::size_t before_key = s.output.size();
    answer(s, "#", "For a printed copy of run enter P (return). For screen only enter (return).  ");
    EXPECT_EQ(s.output.find('#', before_key), std::string::npos) << "the key of a key wait is not echoed";
    answer(s, "\r", "Gregorian [G], Julian Day Number [J] or X to Exit: ");
    answer(s, "J\r", "Enter Julian Day Number (or X to return to previous menu): ");
    answer(s, "2451545\r", "Enter Julian Day Number");
    EXPECT_NE(s.output.find("This date is Sabbath (Sat.), 1 Jan 2000 CE (Gregorian)"), std::string::npos);
    answer(s, "x\r", "Gregorian [G], Julian Day Number [J] or X to Exit: ");
    answer(s, "X\r", kMenuPrompt);

    // VESPRA: its start screen has no key wait.
    answer(s, "5\r", "X to exit: ");
    answer(s, "X\r", kMenuPrompt);

    // PELLAN.
    answer(s, "6\r", "Press any key to continue...");
    answer(s, " ", "For screen only enter <return>:  ");
    answer(s, "\r", "Enter Year (or X to exit): ");
    answer(s, "X\r", kMenuPrompt);

    // MIRETH.
    answer(s, "3\r", "Press any key to continue...");
    answer(s, "\r", "X to exit. ");
    answer(s, "x\r", kMenuPrompt);

    // BRENNIK: a key at its banner, the screen only, back to the menu.
    answer(s, "4\r", "Press any key to continue...");
    answer(s, " ", "For screen only enter (return).  ");
    answer(s, "\r", "C for a civil year or X to exit: ");
    answer(s, "X\r", kMenuPrompt);

    send_keys(s, "X\r");
    EXPECT_EQ(wait_for_exit(s), 0);
    EXPECT_TRUE(terminal_in_line_mode(s));
    EXPECT_GE(count_of(s.output, "VORELLA CALENDAR MENU"), 5u) << "the menu is drawn afresh after each program";
    close_session(s);
}

TEST(terminal_sessions, break_key_ends_a_long_search_with_the_printed_years_on_paper) {
    TemporaryFolder dir;
    PtySession s = start_in_pty(kBin + "/mireth", dir.path, {"VORELLA_PRINTER=" + dir.printer()});
    ASSERT_TRUE(wait_for_output(s, "Press any key to continue..."));
    answer(s, "k", "X to exit. ");
    answer(s, "C\r", "just enter (return).  ");
    answer(s, "P\r", "Do you want the Introduction printed (Y/N) ? ");
    answer(s, "N\r", "Enter first year of run (or J for Jordan Crossing or X to exit): ");
    answer(s, "-6000\r", "Enter final year of run: ");
    answer(s, "1e15\r", "Abib 1 is");
    ASSERT_TRUE(wait_for_output(s, "-5000 (BCE)", 20)) << "the run goes on through the years";
    send_keys(s, "\x03");
    EXPECT_EQ(wait_for_exit(s), 130);
    EXPECT_TRUE(terminal_in_line_mode(s));

    const std::string paper = read_file(dir.printer());
    EXPECT_NE(paper.find("First year of run is"), std::string::npos);
    EXPECT_NE(paper.find("The seventh day is the Sabbath."), std::string::npos) << "selected years were printed";
    EXPECT_EQ(paper.substr(paper.size() - 2), "\n\n") << "the last printed year is complete";
    close_session(s);
}

TEST(terminal_sessions, break_key_ends_a_long_easter_table) {
    TemporaryFolder dir;
    PtySession s = start_in_pty(kBin + "/sorpel", dir.path, {"VORELLA_PRINTER=" + dir.printer()});
    ASSERT_TRUE(wait_for_output(s, kMenuPrompt));
    answer(s, "10\r", "press <ENTER> to view on monitor:");
    answer(s, "P\r", "  or X to exit. ");
    answer(s, "T\r", "Enter First Year of run, E to use ordinary Easter program or X to exit:  ");
    answer(s, "1\r", "Enter Final Year of run: ");
    answer(s, "1e12\r", " Year       'Good Friday'  Easter Sunday");
    ASSERT_TRUE(wait_for_output(s, "\r\n 5000 ", 20)) << "the table runs on";
    send_keys(s, "\x03");
    EXPECT_EQ(wait_for_exit(s), 130);
    EXPECT_TRUE(terminal_in_line_mode(s));

    const std::string paper = read_file(dir.printer());
    EXPECT_NE(paper.find(" 4999 "), std::string::npos) << "printed rows before the break are on paper";
    EXPECT_EQ(paper.back(), '\n') << "the last printed row is complete";
    close_session(s);
}
