/*
 * Runs BRENNIK's whole dialogue on fixed keys and compares the screen pages, the printed paper,
 * the exit status and the programs started with expected lines. The key strings are positional:
 * the first k answers the banner's key wait, the reply after it answers the printing question, and
 * the rest are menu letters, years and a k at the pause between the two reckonings. The two
 * reports of 2026 are shared expectations, split over pages on the screen and run together when
 * printing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brennik.h"
#include "report.h"
#include "session.h"

using namespace vorella;
using vorella::testing::banner_middle_lines;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using vorella::testing::SessionOptions;
using vorella::testing::title_line;
using Lines = std::vector<std::string>;

namespace {

const std::string kChoiceLine = "Enter H for the Hebrew text, G for the Septuagint, S for the Samaritan text,";
const std::string kChoicePrompt = "A for a Year After Creation, C for a civil year or X to exit: ";
// The two blanks at the end belong to the prompt. after_introduction looks for it as a whole line,
// so it finds it only when the reply was empty and nothing is echoed behind it.
const std::string kPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
const std::string kChoiceError = "Please enter H, G, S, A, C or X.";
const std::string kYearError = "Please enter a whole year, or X to go back.";

// The report of civil year 2026 (Year 6030), whose dates are those of
// VESPRA's listings of 2026 and 2027.
const Lines kYearLine = {"This is Year 6030 After Creation, from the spring of 2026 CE."};
// The Days column counts from the Flood's 17/2: 5 May to 30 Sep 2026 is 148 days, the sum
// 29+30+29+30+30 of months 2 to 6. The year runs 384 days, from 21 Mar 2026 to 9 Apr 2027, so it
// has thirteen months; its 17/2 is day 45, which puts the next 1/1 at 384 - 45 = 339.
const Lines kSpring2026 = {
    "",
    "Months counted from Abib, the first month in spring:",
    "The year begins on Sabbath (Sat.), 21 Mar 2026 (1/1),",
    "the next year on Friday, 9 Apr 2027.",
    "Verse Event               Day   Date                         Days First evening",
    "7:11  The Flood begins    17/2  Tuesday, 5 May 2026             0 Visible",
    "8:4   The ark rests       17/7  Wednesday, 30 Sep 2026        148 Visible",
    "8:5   The tops are seen   1/10  Friday, 11 Dec 2026           220 Prob. Visible",
    "                                (possibly one day later)",
    "8:13  The waters dried up 1/1   Friday, 9 Apr 2027            339 Visible",
    "8:14  The earth is dry    27/2  Thursday, 3 Jun 2027          394 Visible",
    "From 17/2 to 17/7: 148 days, in months of 29, 30, 29, 30 and 30 days;",
    "the narrative's 150 are five months of 30 days (7:24; 8:3).",
    "In the ark, from 17/2 to 27/2 of the next year: 394 days.",
};
// The month lengths come in another order than in spring, but 30+29+30+30+29 is again 148 and this
// year too has 384 days, so the day counts equal those of kSpring2026 while the dates differ.
const Lines kAutumn2026 = {
    "",
    "Months counted from the seventh month, in autumn:",
    "The year begins on Monday, 14 Sep 2026 (1/1),",
    "the next year on Sunday, 3 Oct 2027.",
    "Verse Event               Day   Date                         Days First evening",
    "7:11  The Flood begins    17/2  Thursday, 29 Oct 2026           0 Visible",
    "8:4   The ark rests       17/7  Friday, 26 Mar 2027           148 Visible",
    "8:5   The tops are seen   1/10  Sunday, 6 Jun 2027            220 Prob. Visible",
    "                                (possibly one day later)",
    "8:13  The waters dried up 1/1   Sunday, 3 Oct 2027            339 Visible",
    "8:14  The earth is dry    27/2  Sabbath (Sat.), 27 Nov 2027   394 Visible",
    "From 17/2 to 17/7: 148 days, in months of 30, 29, 30, 30 and 29 days;",
    "the narrative's 150 are five months of 30 days (7:24; 8:3).",
    "In the ark, from 17/2 to 27/2 of the next year: 394 days.",
};

// Nothing is put between the parts: the blank line before a reckoning is the empty string that
// opens its list.
Lines joined(std::initializer_list<Lines> parts) {
    Lines lines;
    for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// The screen pages of a pipe transcript, split at its screen clears.
std::vector<Lines> pages_of(const std::string& screen) {
    std::vector<Lines> pages;
    // `at` stands on a form feed, which at + 1 skips, so a transcript has to begin with a screen
    // clear or it loses its first character. After the last page `next` is npos, which is beyond
    // the size and ends the loop. An empty transcript gives no pages.
    for (std::size_t at = 0; at < screen.size();) {
        const std::size_t next = screen.find('\f', at + 1);
        pages.push_back(lines_of(screen.substr(at + 1, next == std::string::npos ? next : next - at - 1)));
        at = next;
    }
    return pages;
}

// The lines a session wrote after the introduction's printing question.
Lines after_introduction(const std::string& screen) {
    const Lines lines = lines_of(screen);
    const auto question = std::find(lines.begin(), lines.end(), kPrintingPrompt);
    // When the question is missing the result is empty, so the comparison fails instead of
    // stepping past the end.
    return Lines(question == lines.end() ? lines.end() : question + 1, lines.end());
}

}  // namespace

TEST(brennik, banner_and_introduction_fit_the_screen) {
    // The input ends at the printing question, so there are just two pages and the prompt stands
    // last with no reply behind it.
    const auto result = run_session(run_brennik, "k");
    const std::vector<Lines> pages = pages_of(result.screen);
    ASSERT_EQ(pages.size(), 2u);
    // The version is spelled "Ver." here, "ver." on the introduction and "ver" without a point on
    // paper, and the banner has columns of its own.
    Lines banner = {title_line(33, "BRENNIK", 57, "Ver. 1.0"), ""};
    const Lines maker = banner_middle_lines();
    banner.insert(banner.end(), maker.begin(), maker.end());
    banner.insert(banner.end(), {"", "Press any key to continue..."});
    EXPECT_EQ(pages[0], banner);

    const Lines& introduction = pages[1];
    EXPECT_LE(introduction.size(), 24u);
    EXPECT_EQ(introduction.front(), title_line(36, "BRENNIK", 67, "ver. 1.0"));
    EXPECT_EQ(introduction.back(), kPrintingPrompt);
    // Below 80, not up to it: the console breaks the line after its 80th character, so a full line
    // would be followed by an empty one.
    for (const std::string& line : introduction) EXPECT_LT(line.size(), 80u) << line;
}

TEST(brennik, a_civil_year_on_the_screen_shows_each_reckoning_on_a_page_of_its_own) {
    // The empty reply after k chooses the screen only; the second k answers the pause between the
    // reckonings, and X leaves for the menu program. Pages 0 and 1 are the banner and the
    // introduction.
    const auto result = run_session(run_brennik, "k\nC\n2026\nkX\n");
    const std::vector<Lines> pages = pages_of(result.screen);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[2], joined({kYearLine, kSpring2026, {"Press any key to continue..."}}));
    EXPECT_EQ(pages[3], joined({kYearLine, kAutumn2026, {kChoiceLine, kChoicePrompt + "X"}}));
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"SORPEL.EXE"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.printer.empty());

    // The same year typed as a Year After Creation.
    const auto typed = run_session(run_brennik, "k\nA\n6030\nk");
    // 6030 is 2026 + 4004, so both ways of asking lead to one report. The input ends at the choice
    // here, so no X follows the prompt.
    EXPECT_EQ(lines_of(last_page(typed.screen)), joined({kYearLine, kAutumn2026, {kChoiceLine, kChoicePrompt}}));
}

TEST(brennik, each_chronology_names_its_text_and_year) {
    struct Case {
        std::string letter;
        Lines heading;
    };
    // The BCE years are the Year minus 4004, counted with a year 0: 1656 - 4004 = -2348, which is
    // written 2349 BCE. The small g checks that a letter is taken in either case.
    const Case cases[] = {
        {"H",
         {"The 600th year of Noah by the Hebrew text (Genesis 5; 7:6):",
          "This is Year 1656 After Creation, from the spring of 2349 BCE.",
          "Dates before 15 Oct 1582 are Julian Calendar Dates."}},
        {"g",
         {"The 600th year of Noah by the Greek Septuagint (Genesis 5; 7:6):",
          "This is Year 2242 After Creation, from the spring of 1763 BCE.",
          "Dates before 15 Oct 1582 are Julian Calendar Dates."}},
        {"S",
         {"The 600th year of Noah by the Samaritan text (Genesis 5; 7:6):",
          "This is Year 1307 After Creation, from the spring of 2698 BCE.",
          "Dates before 15 Oct 1582 are Julian Calendar Dates."}},
    };
    for (const Case& c : cases) {
        const std::vector<Lines> pages = pages_of(run_session(run_brennik, "k\n" + c.letter + "\nk").screen);
        // The pages are indexed below, so a wrong count has to end the test here.
        ASSERT_EQ(pages.size(), 4u) << c.letter;
        const Lines& spring = pages[2];
        EXPECT_EQ(Lines(spring.begin(), spring.begin() + 3), c.heading) << c.letter;
        // Three heading lines and the reckoning's blank line come first, hence index 4; the next
        // page has only the year line above that blank, hence index 2.
        EXPECT_EQ(spring[4], "Months counted from Abib, the first month in spring:");
        // The second page repeats the year line.
        EXPECT_EQ(pages[3].front(), c.heading[1]);
        EXPECT_EQ(pages[3][2], "Months counted from the seventh month, in autumn:");
    }
}

TEST(brennik, bad_replies_say_what_is_wanted_and_ask_again) {
    // An empty reply asks again without an error line, at the choice and at the year alike. Of the
    // two x replies at the end, the first goes back from the year question and the second ends the
    // run.
    const std::string keys = "k\nQ\n\nA\nabc\n16.5\n\nX\nC\n1e999\n1e3\nx\nx\n";
    const auto result = run_session(run_brennik, keys);
    const Lines expected = {
        kChoiceLine, kChoicePrompt + "Q", kChoiceError,                  // a letter that chooses nothing
        kChoiceLine, kChoicePrompt,                                       // an empty reply asks again
        kChoiceLine, kChoicePrompt + "A",
        "Year After Creation (or X to go back): abc", kYearError,
        "Year After Creation (or X to go back): 16.5", kYearError,       // not a whole year
        "Year After Creation (or X to go back): ",
        "Year After Creation (or X to go back): X",                      // back to the choice
        kChoiceLine, kChoicePrompt + "C",
        "Civil year (or X to go back): 1e999", kYearError,               // too large for a number
        "Civil year (or X to go back): 1e3", kYearError,                 // a year is written in digits
        "Civil year (or X to go back): x",
        kChoiceLine, kChoicePrompt + "x",
    };
    EXPECT_EQ(after_introduction(result.screen), expected);
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"SORPEL.EXE"});

    // When the menu cannot be started, X still ends the run, but with status 1 and the reason as
    // the last line on the screen.
    SessionOptions no_menu;
    no_menu.unstartable_programs = {"sorpel"};
    const auto failed = run_session(run_brennik, "k\nX\n", no_menu);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(lines_of(failed.screen).back(), "Cannot start SORPEL.EXE: No such file or directory");
}

TEST(brennik, years_beyond_the_range_are_warned_and_beyond_the_calculation_said) {
    const Lines far = lines_of(last_page(run_session(run_brennik, "k\nC\n-7000\n").screen));
    ASSERT_GE(far.size(), 3u);
    // -7000 counts a year 0 and so is 7001 BCE; -7000 + 4004 = -2996, whose minus sign takes the
    // place of the blank before the number.
    EXPECT_EQ(far[0], "This is Year-2996 After Creation, from the spring of 7001 BCE.");
    EXPECT_EQ(far[2], "Keep within -6000 to 10000: beyond, the calculation loses its accuracy.");

    // 1e15 is refused as 1e3 is in the test above, and the question then takes the year written in
    // digits. The report starts a new page, so last_page leaves the refusal out.
    const Lines beyond = lines_of(last_page(run_session(run_brennik, "k\nC\n1e15\n100000000000000\n").screen));
    const Lines expected = {
        "This is Year 100000000004004 After Creation, from the spring of 100000000000000 CE.",
        "Keep within -6000 to 10000: beyond, the calculation loses its accuracy.",
        "This year lies too far from the present to be computed.",
        kChoiceLine,
        kChoicePrompt,
    };
    // The year line is longer than the screen and wraps at its 80th column.
    Lines unwrapped = beyond;
    ASSERT_GE(unwrapped.size(), 2u);
    // The line has 83 characters: 80 fill the first row and "CE." goes to the second, so joining
    // the two rows gives it back.
    unwrapped[0] += unwrapped[1];
    unwrapped.erase(unwrapped.begin() + 1);
    EXPECT_EQ(unwrapped, expected);
}

TEST(brennik, a_printed_run_puts_each_year_on_a_page_with_both_reckonings) {
    // P chooses paper and N leaves the introduction out; the same year is given twice so that the
    // second report shows the change of page.
    const auto result = run_session(run_brennik, "kP\nN\nC\n2026\nC\n2026\n");
    // Printing: no key wait between the reckonings on the screen.
    EXPECT_EQ(lines_of(last_page(result.screen)),
              joined({kYearLine, kSpring2026, kAutumn2026, {kChoiceLine, kChoicePrompt}}));
    const std::string title = title_line(36, "BRENNIK", 67, "ver 1.0");
    const Lines report = joined({kYearLine, kSpring2026, kAutumn2026});
    // The first page holds only its title and takes the first year; the
    // second year starts a page.
    const Lines expected =
        joined({{title, ""}, report, {"\f", std::string(35, ' ') + "BRENNIK", ""}, report});
    // The form feed is a line of its own. The title after it is the bare name behind 35 blanks,
    // which is column 36 as on the first page, but without the version.
    EXPECT_EQ(lines_of(result.printer), expected);

    // With the introduction: the introduction has the first page.
    const Lines introduced = lines_of(run_session(run_brennik, "kP\nY\nH\n").printer);
    ASSERT_GT(introduced.size(), 30u);
    EXPECT_EQ(introduced[2], "   This program finds the days of the Great Flood in the Vorella calendar.");
    EXPECT_EQ(std::count(introduced.begin(), introduced.end(), "\f"), 1);
    const auto feed = std::find(introduced.begin(), introduced.end(), "\f");
    // Counted from the form feed, +1 is the title, +2 the blank line and +3 the first line of the
    // report; the check keeps the access below inside the list.
    ASSERT_LT(feed + 3, introduced.end());
    EXPECT_EQ(*(feed + 3), "The 600th year of Noah by the Hebrew text (Genesis 5; 7:6):");
}
