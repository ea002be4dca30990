// The built programs driven through pipes, as a script would drive them:
// the menu starts DORANT, DORANT comes back to the menu, and the printer
// file receives a printed run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "files.h"
#include "texts.h"

using namespace vorella::testing;

namespace {

const std::string kBinDir = VORELLA_BIN_DIR;
const std::string kMenuTitle = "VORELLA CALENDAR MENU                     ver 5.1";
const std::string kChoicePrompt = std::string(27, ' ') + "Enter your choice (1 to 11 or X): ";

// A program run with the keys on its standard input in `folder`, printing
// into the folder's printer file; a run that outlives the guard is killed.
ChildRun run_through_pipes(const std::string& program, const std::string& keys, const TemporaryFolder& folder) {
    return run_with_keys(program, folder.path, keys, {"VORELLA_PRINTER=" + folder.printer()}, 30);
}

}  // namespace

TEST(end_to_end_pipe, menu_starts_dorant_and_dorant_comes_back_to_the_menu) {
    TemporaryFolder directory;
    ASSERT_FALSE(directory.path.empty());
    // Menu: 1. DORANT: key wait, screen only, J, a day number, back, X to the menu. Menu: X.
    const std::string keys = std::string("1\n") + "k" + "\n" + "J\n" + "2451545\n" + "x\n" + "X\n" + "X\n";
    const ChildRun run = run_through_pipes(kBinDir + "/sorpel", keys, directory);
    EXPECT_EQ(run.status, 0);

    const auto dorant = run.out.find("DORANT ");
    const auto result = run.out.find("This date is Sabbath (Sat.), 1 Jan 2000 CE (Gregorian)\n");
    const auto menu_again = run.out.rfind("\f" + std::string(27, ' ') + kMenuTitle + "\n");
    ASSERT_NE(dorant, std::string::npos);
    ASSERT_NE(result, std::string::npos);
    ASSERT_NE(menu_again, std::string::npos);
    EXPECT_EQ(run.out.find("\f" + std::string(27, ' ') + kMenuTitle + "\n"), 0u);
    EXPECT_LT(dorant, result);
    EXPECT_LT(result, menu_again);
    EXPECT_EQ(count_of(run.out, kMenuTitle), 2u);
    EXPECT_EQ(lines_of(run.out).back(), kChoicePrompt + "X");
}

// A key wait takes one whole character, as in a terminal: the banner's key
// as é, 日 or a four-byte character leaves nothing for the next reply, so
// the run is the one a plain letter gives. A character cut short takes
// what there is of it and no more.
TEST(end_to_end_pipe, a_key_wait_takes_one_whole_utf8_character) {
    const TemporaryFolder folder;
    const std::string rest = "\n\n31\nX\n";
    const ChildRun plain = run_through_pipes(kBinDir + "/pellan", "a" + rest, folder);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_NE(plain.out.find("Passover"), std::string::npos);
    for (const std::string key : {"\xc3\xb1", "\xe6\x97\xa5", "\xf0\x9f\x8c\x99", "\xe6\x97"}) {
        const ChildRun run = run_through_pipes(kBinDir + "/pellan", key + rest, folder);
        EXPECT_EQ(run.out, plain.out) << key;
    }
}

TEST(end_to_end_pipe, a_missing_program_is_reported_and_the_choice_asked_again) {
    TemporaryFolder directory;
    ASSERT_FALSE(directory.path.empty());
    // The menu alone in a folder of its own: BRENNIK is neither beside it
    // nor in the current folder.
    const std::string menu = directory.path + "/sorpel";
    std::filesystem::copy_file(kBinDir + "/sorpel", menu);
    const ChildRun run = run_through_pipes(menu, "4\nq\n", directory);
    ::unlink(menu.c_str());
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], kChoicePrompt + "4");
    EXPECT_EQ(lines[lines.size() - 2], "Cannot start BRENNIK.EXE: No such file or directory");
    EXPECT_EQ(lines[lines.size() - 1], kChoicePrompt + "q");
}

TEST(end_to_end_pipe, a_printed_moon_phase_run_reaches_the_printer_file) {
    TemporaryFolder directory;
    ASSERT_FALSE(directory.path.empty());
    const ChildRun run = run_through_pipes(kBinDir + "/sorpel", "7\nkP\n2000\n", directory);
    EXPECT_EQ(run.status, 0);
    const std::string printer = read_file(directory.printer());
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
    TemporaryFolder directory;
    ASSERT_FALSE(directory.path.empty());
    const ChildRun run = run_through_pipes(kBinDir + "/sorpel", read_file(data + "keys.txt"), directory);
    const std::string printer = read_file(directory.printer());
    EXPECT_EQ(run.status, 0);

    if (const char* update = std::getenv("VORELLA_UPDATE_TRANSCRIPTS"); update && std::string(update) == "1") {
        std::ofstream(data + "screen.txt") << run.out;
        std::ofstream(data + "printer.txt") << printer;
        GTEST_SKIP() << "transcripts written";
    }
    const std::vector<std::string> expected_screen = lines_of(read_file(data + "screen.txt"));
    const std::vector<std::string> expected_printer = lines_of(read_file(data + "printer.txt"));
    const std::vector<std::string> screen = lines_of(run.out);
    const std::vector<std::string> paper = lines_of(printer);
    for (std::size_t i = 0; i < std::max(screen.size(), expected_screen.size()); ++i) {
        ASSERT_EQ(i < screen.size() ? screen[i] : "<none>", i < expected_screen.size() ? expected_screen[i] : "<none>")
            << "screen line " << i + 1;
    }
    for (std::size_t i = 0; i < std::max(paper.size(), expected_printer.size()); ++i) {
        ASSERT_EQ(i < paper.size() ? paper[i] : "<none>", i < expected_printer.size() ? expected_printer[i] : "<none>")
            << "printer line " << i + 1;
    }
    EXPECT_EQ(run.out, read_file(data + "screen.txt"));
    EXPECT_EQ(printer, read_file(data + "printer.txt"));
}

// Far beyond the accurate range the last bits of a lunar argument reach a
// printed digit: the moon's altitude on the last evening of year 71039 at the
// Creation site prints -32.48 when each argument is summed as its series
// writes it, and -32.49 when the parts are added in another order.
TEST(end_to_end_pipe, a_far_year_row_keeps_the_digits_of_the_written_formulas) {
    TemporaryFolder directory;
    ASSERT_FALSE(directory.path.empty());
    const ChildRun run = run_through_pipes(kBinDir + "/mireth", "\nc\n\n71039\n71039\n", directory);
    EXPECT_EQ(run.status, 0);
    const std::string row = std::string(21, ' ') + "89.94   -32.48     222.2     nan:nan   48.0  Prob. Not Vis\n";
    EXPECT_NE(run.out.find("10 Nov 71038 3909277740319:00\n" + row), std::string::npos) << run.out;
}
