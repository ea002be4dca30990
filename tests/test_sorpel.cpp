/*
 * Plays whole menu sessions from a string of typed replies and checks the resulting screen text,
 * started programs and exit status. The screen is cut to its last page and split into lines, which
 * are compared with the title, list and prompt constants below. Those constants are shared by the
 * page check, the redraw count and the comparison with the manual page, so a change to the menu's
 * wording has to be made here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files.h"
#include "session.h"
#include "sorpel.h"

using namespace vorella;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::read_file;
using vorella::testing::run_session;
using Lines = std::vector<std::string>;

namespace {

// Holds no form feed: last_page hands back the text after it, while menu_draws puts it in front
// again to recognise a fresh page.
const std::string kTitleLine = std::string(27, ' ') + "VORELLA CALENDAR MENU                     ver 5.1";
const std::string kChoicePrompt = std::string(27, ' ') + "Enter your choice (1 to 11 or X): ";

// The text up to the first blank of each entry is also what the manual page must list, in this
// order.
const Lines kListLines = {
    "1  DORANT     Converts dates between Gregorian and Vorella Calendars.",
    "2  WYSTER     Calculates the visibility of New Moon at different localities.",
    "3  MIRETH     Calculates the time of the Creation and of the Jordan Crossing.",
    "4  BRENNIK    Calculates the time of the Great Flood.",
    "5  VESPRA     Calculates the Annual Holy Days for year and start of each month.",
    "6  PELLAN     Calculates the real time of the crucifixion.",
    "7  LUMBRA     Calculates the time of the astronomical moon phases.",
    "8  OSKEL      Calculates 'corrected' Radiocarbon Dates.",
    "9  NURVAL     Calculates the rising and setting times of the sun and moon.",
    "10 QUINTEL    Calculates the dates of 'Good Friday' and 'Easter Sunday'",
    "11 ZETHRO     Calculates Holy Days using modern Jewish calendar system.",
    "X  EXIT TO SYSTEM",
};

// The menu page: title, ten introduction lines, the list, then the prompt.
void expect_menu_page(const Lines& page) {
    // The sum is 24, so page[23], the highest index used below, exists once this holds.
    ASSERT_GE(page.size(), 1u + 10 + 12 + 1);
    EXPECT_EQ(page[0], kTitleLine);
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(page[i].empty()) << i;
    EXPECT_EQ(Lines(page.begin() + 11, page.begin() + 23), kListLines);
    // Only the start is compared, because a typed reply is echoed on the same line after the
    // prompt.
    EXPECT_EQ(page[23].substr(0, kChoicePrompt.size()), kChoicePrompt);
}

// Counts full page draws: a line matches only when the form feed stands directly before the title,
// so a repeated prompt adds nothing.
std::size_t menu_draws(const std::string& screen) {
    const Lines lines = lines_of(screen);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "\f" + kTitleLine));
}

}  // namespace

TEST(sorpel_menu, menu_page) {
    const auto result = run_session(run_sorpel, "");
    ASSERT_EQ(result.screen.front(), '\f');
    const Lines page = lines_of(last_page(result.screen));
    expect_menu_page(page);
    EXPECT_EQ(page.size(), 24u);
    EXPECT_EQ(page[23], kChoicePrompt);
    // At most 79 characters a line.
    for (const std::string& line : page) EXPECT_LT(line.size(), 80u) << line;
}

TEST(sorpel_menu, each_choice_starts_its_program_and_ends_the_menu) {
    struct Case {
        std::string reply;
        std::string program;
    };
    // Choices 7 and 10 are absent because they run as sections inside the menu and are tested
    // further down. The reply " 5 " shows that blanks around a choice are ignored.
    const Case cases[] = {
        {"1", "DORANT.EXE"}, {"2", "WYSTER.EXE"}, {"3", "MIRETH.EXE"}, {"4", "BRENNIK.EXE"},  {"5", "VESPRA.EXE"},
        {"6", "PELLAN.EXE"}, {"8", "OSKEL.EXE"},  {"9", "NURVAL.EXE"}, {"11", "ZETHRO.COM"}, {" 5 ", "VESPRA.EXE"},
    };
    for (const Case& c : cases) {
        const auto result = run_session(run_sorpel, c.reply + "\nX\n");
        EXPECT_EQ(result.started_programs, std::vector<std::string>{c.program}) << c.reply;
        EXPECT_EQ(result.status, 0) << c.reply;
        EXPECT_FALSE(result.ended_by_end_of_input) << c.reply;
    }
}

TEST(sorpel_menu, exit_replies_end_without_starting_anything) {
    for (const std::string reply : {"X", "x", "Q", "q"}) {
        // The 1 after the exit reply is a probe: a menu that read on would start DORANT.EXE and
        // the list would not be empty.
        const auto result = run_session(run_sorpel, reply + "\n1\n");
        EXPECT_TRUE(result.started_programs.empty()) << reply;
        EXPECT_EQ(result.status, 0) << reply;
        EXPECT_FALSE(result.ended_by_end_of_input) << reply;
    }
}

// Replies are compared as text, not as numbers: 01 and 1.0 are refused although both equal 1. The
// empty reply leaves a bare prompt, and the closing X brings the page to eight prompt lines under
// one title.
TEST(sorpel_menu, replies_that_match_no_choice_print_only_the_prompt_again) {
    const auto result = run_session(run_sorpel, "\n0\n12\n01\n1.0\nxx\nexit\nX\n");
    const Lines page = lines_of(last_page(result.screen));
    EXPECT_EQ(Lines(page.begin() + 23, page.end()),
              (Lines{kChoicePrompt, kChoicePrompt + "0", kChoicePrompt + "12", kChoicePrompt + "01",
                     kChoicePrompt + "1.0", kChoicePrompt + "xx", kChoicePrompt + "exit", kChoicePrompt + "X"}));
    EXPECT_TRUE(result.started_programs.empty());
    EXPECT_EQ(menu_draws(result.screen), 1u);
}

TEST(sorpel_menu, a_program_that_cannot_start_asks_the_choice_again) {
    vorella::testing::SessionOptions options;
    // Named in lower case without extension, while the screen message shows WYSTER.EXE. Replies 2
    // and 4 therefore fail and stay out of started_programs, and reply 1 starts the only program
    // listed.
    options.unstartable_programs = {"wyster", "brennik"};
    const auto result = run_session(run_sorpel, "2\n4\n1\n", options);
    const Lines page = lines_of(last_page(result.screen));
    EXPECT_EQ(Lines(page.begin() + 23, page.end()),
              (Lines{kChoicePrompt + "2", "Cannot start WYSTER.EXE: No such file or directory", kChoicePrompt + "4",
                     "Cannot start BRENNIK.EXE: No such file or directory", kChoicePrompt + "1"}));
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"DORANT.EXE"});
}

TEST(sorpel_menu, sections_return_to_a_redrawn_menu) {
    struct Case {
        std::string name;
        std::string keys;        // from the choice to the section's X
        std::string first_line;  // of the section's first screen
    };
    const Case cases[] = {
        {"LUMBRA", "7\nk\n\nX\n", "\f   The Vorella Calendar Suite, made by its developers for the Vorella"},
        {"QUINTEL", "10\n\nX\n", "\f" + std::string(26, ' ') + "QUINTEL                         Ver. 2.0"},
    };
    for (const Case& c : cases) {
        // Going through the section twice gives three menu draws: the opening one and one after
        // each return. The final q is echoed on the last of them.
        const auto result = run_session(run_sorpel, c.keys + c.keys + "q\n");
        const Lines lines = lines_of(result.screen);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.first_line), 2) << c.name;
        EXPECT_EQ(menu_draws(result.screen), 3u) << c.name;
        expect_menu_page(lines_of(last_page(result.screen)));
        EXPECT_TRUE(result.started_programs.empty()) << c.name;
        EXPECT_FALSE(result.ended_by_end_of_input) << c.name;
    }
}

// The manual page lists the menu's choices in the menu's own order: the
// choice of each entry under USAGE (".TP", then ".B choice") before the
// sections of its own.
TEST(sorpel_menu, manual_page_lists_the_choices_in_the_menus_order) {
    const Lines page = lines_of(read_file(VORELLA_SOURCE_DIR "/man/sorpel.1"));
    const auto usage = std::find(page.begin(), page.end(), ".SH USAGE");
    // The search begins at USAGE, so an earlier heading of the same name cannot match. If USAGE
    // itself is absent, this also yields the end and the assertion stops the test before the loop.
    const auto sections = std::find(usage, page.end(), ".SS LUMBRA");
    ASSERT_NE(sections, page.end());
    Lines listed;
    // The bound on line + 1 keeps the look at the following line in front of the first section.
    // Dropping three characters removes the ".B " and leaves the choice, such as 10.
    for (auto line = usage; line + 1 < sections; ++line)
        if (*line == ".TP" && line[1].rfind(".B ", 0) == 0) listed.push_back(line[1].substr(3));
    Lines menu;
    // Cuts each entry at its first blank, so "10 QUINTEL ..." becomes 10 and the exit entry
    // becomes X.
    for (const std::string& line : kListLines) menu.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(listed, menu);
}
