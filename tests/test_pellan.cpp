/*
 * Plays whole PELLAN sessions from strings of keys and compares the screen, the paper, the exit
 * status and the programs started with what is expected. The keys follow the order of the prompts:
 * one key to leave the banner, the printing reply, after P a reply about printing the
 * introduction, then years until X or the end of the keys. A form feed starts each screen page, so
 * last_page gives the answer to the latest year, with the next year prompt as its last line.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "evening_report.h"
#include "pellan.h"
#include "report.h"
#include "session.h"
#include "transcripts.h"
#include "year_start.h"

using namespace vorella;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using vorella::testing::banner_middle_lines;
using vorella::testing::slice;
using vorella::testing::title_line;
using vorella::testing::year_start_transcript;
using Lines = std::vector<std::string>;

namespace {

// The trailing blank counts: a typed reply is echoed straight after it, so a refused "abc" leaves
// the line kYearPrompt + "abc".
const std::string kYearPrompt = "Enter Year (or X to exit): ";
const std::string kEntryLine = "   Enter year as numbers only. ie- enter 31 C.E. (A.D.) as 31 <return>.";
const std::string kPrintingPrompt = "For a printed copy of run enter P <return>. For screen only enter <return>:  ";

// The dates hang together: Passover is day 14 of Abib (10 + 13 = 23 Apr), the seven days of
// Unleavened Bread run from 24 to 30 Apr inclusive, the Wave Offering is the Sunday among them,
// and Pentecost falls 49 days after it (27 Apr + 49 = 15 Jun).
const Lines kFeasts31 = {
    "Abib 1 is Thursday, 10 Apr 31",
    "Passover is Wednesday, 23 Apr 31",
    "The Feast of Unleavened Bread runs from Thursday, 24 Apr 31",
    "to Wednesday, 30 Apr 31",
    "The Wave Offering (the First-fruit) is Sunday, 27 Apr 31",
    "First-fruits  (Pentecost) is Sunday, 15 Jun 31",
};

}  // namespace

TEST(pellan, banner_page_and_introduction_page) {
    const auto result = run_session(run_pellan, "k");
    const std::string screen = result.screen;
    // The search starts at 1 because the banner page opens with its own form feed at 0; the next
    // one ends it.
    const auto second_clear = screen.find('\f', 1);
    ASSERT_EQ(screen.front(), '\f');
    ASSERT_NE(second_clear, std::string::npos);

    Lines banner = {title_line(33, "PELLAN", 57, "Ver. 7.0"), ""};
    for (const std::string& line : banner_middle_lines()) banner.push_back(line);
    banner.push_back("");
    banner.push_back("Press any key to continue...");
    EXPECT_EQ(lines_of(screen.substr(1, second_clear - 1)), banner);

    const Lines introduction = lines_of(last_page(screen));
    // One title, 21 lines of introduction, then the entry line and the printing prompt: 24 lines,
    // the last two at indexes 22 and 23.
    ASSERT_EQ(introduction.size(), 1u + 21 + 2);
    EXPECT_EQ(introduction[0], title_line(22, "PELLAN", 67, "ver. 7.0"));
    for (const std::string& line : slice(introduction, 1, 21)) EXPECT_FALSE(line.empty());
    EXPECT_EQ(introduction[22], kEntryLine);
    EXPECT_EQ(introduction[23], kPrintingPrompt);
}

TEST(pellan, year_31_printed_shows_the_slashed_sunday_dates_only_on_paper) {
    const auto result = run_session(run_pellan, "kp\nY\n31\n");
    const Lines page = lines_of(last_page(result.screen));
    const Lines year_start = year_start_transcript("31");
    Lines expected = {" 31 CE"};
    expected.insert(expected.end(), year_start.begin(), year_start.end());
    expected.insert(expected.end(), kFeasts31.begin(), kFeasts31.end());
    expected.push_back(kYearPrompt);
    EXPECT_EQ(page, expected);

    // On paper: the title, the printed introduction, a blank line, then the same lines.
    const Lines printer = lines_of(result.printer);
    Lines paper = {title_line(22, "PELLAN", 67, "ver 7.0"), ""};
    const Lines screen_pages = lines_of(result.screen);
    // The introduction's wording is taken from the screen: the entry line is the fixed point, and
    // the 21 lines before it are the introduction.
    const auto entry = std::find(screen_pages.begin(), screen_pages.end(), kEntryLine);
    ASSERT_NE(entry, screen_pages.end());
    paper.insert(paper.end(), entry - 21, entry);
    paper.push_back("   Visibility number is setting time difference times illuminated fraction.");
    paper.insert(paper.end(), std::begin(kMakerContactLines), std::end(kMakerContactLines));
    paper.push_back("");
    // The year prompt, last in expected, is not printed. Without it the Wave Offering and
    // Pentecost are the last two lines, which the next two statements replace by index.
    paper.insert(paper.end(), expected.begin(), expected.end() - 1);
    paper[paper.size() - 2] = "The Wave Offering (the First-fruit) is Sunday, 27/ Apr /31";
    paper[paper.size() - 1] = "First-fruits  (Pentecost) is Sunday, 15/ Jun /31";
    EXPECT_EQ(printer, paper);
}

TEST(pellan, introduction_not_printed_and_negative_years) {
    const auto result = run_session(run_pellan, "kP\nno\nn\n-1509\n");
    const Lines printer = lines_of(result.printer);
    ASSERT_GE(printer.size(), 4u);
    // With the introduction declined, its two neighbouring blank lines meet, and the year comes
    // fourth.
    EXPECT_EQ(slice(printer, 0, 4), (Lines{title_line(22, "PELLAN", 67, "ver 7.0"), "", "", "-1509 (BCE)"}));
    const Lines page = lines_of(last_page(result.screen));
    EXPECT_EQ(page.front(), "-1509 (BCE)");
    // Used as typed: the dates are those of astronomical year -1509.
    EXPECT_NE(std::find(page.begin(), page.end(), "Abib 1 is Sunday, 14 Apr -1509"), page.end());
    EXPECT_EQ(printer.back(), "First-fruits  (Pentecost) is Sunday, 16/ Jun /-1509");
}

TEST(pellan, year_replies) {
    struct Case { const char* keys; const char* first_line; };
    // The empty reply after k chooses screen only. "1995abc" counts as 1995, while an empty reply,
    // "abc" and "00" are each asked again, although a single "0" is a year. A null first_line
    // leaves only the closing prompt to check.
    const Case cases[] = {
        {"k\n0\n", " 0 CE"},
        {"k\n1995abc\n", " 1995 CE"},
        {"k\n\nabc\n00\n31\n", " 31 CE"},
        {"k\n1e300\n", nullptr},
    };
    for (const Case& c : cases) {
        const Lines page = lines_of(last_page(run_session(run_pellan, c.keys).screen));
        EXPECT_EQ(page.back(), kYearPrompt) << c.keys;
        if (c.first_line) {
            EXPECT_EQ(page.front(), c.first_line) << c.keys;
        }
    }
    const Lines refused = lines_of(last_page(run_session(run_pellan, "k\n\nabc\n00\n").screen));
    EXPECT_EQ(slice(refused, refused.size() - 4, 4),
              (Lines{kYearPrompt, kYearPrompt + "abc", kYearPrompt + "00", kYearPrompt}));
    // Years the calculation cannot place: no crescent at all (1e300), day
    // numbers no longer counted one by one (4e9), an Abib 1 outside the
    // year asked (1e6); one line each, no table and nothing on paper.
    for (const char* year : {"1e300", "4e9", "1e6", "-1e6"}) {
        SCOPED_TRACE(year);
        // Printing is switched on here, so that a printer text without a table shows the year was
        // refused before anything of it was printed.
        const auto result = run_session(run_pellan, std::string("kP\nN\n") + year + "\n");
        const Lines beyond = lines_of(result.screen);
        ASSERT_GE(beyond.size(), 2u);
        EXPECT_EQ(beyond[beyond.size() - 2], kYearTooFarLine);
        EXPECT_EQ(beyond.back(), kYearPrompt);
        EXPECT_EQ(result.screen.find("nan"), std::string::npos);
        EXPECT_EQ(result.printer.find("Visibility"), std::string::npos) << "no table on paper";
    }
}

TEST(pellan, x_starts_the_menu) {
    const auto result = run_session(run_pellan, "k\n31\nX\n");
    EXPECT_EQ(result.started_programs, Lines{"SORPEL.EXE"});
    EXPECT_EQ(result.status, 0);
    vorella::testing::SessionOptions options;
    // The program is named here without its extension and in small letters, though the message
    // shows SORPEL.EXE. A failed start ends the run with status 1.
    options.unstartable_programs = {"sorpel"};
    const auto failed = run_session(run_pellan, "k\nx\n", options);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(lines_of(failed.screen).back(), "Cannot start SORPEL.EXE: No such file or directory");
}
