// MIRETH: the verdict tables, the run steps and the printer pages, and
// whole sessions of the two searches. Evening rows and equinox lines are
// taken from the independently computed year starts in tests/data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "evening_report.h"
#include "evening_table.h"
#include "mireth.h"
#include "mireth_texts.h"
#include "report.h"
#include "search.h"
#include "session.h"
#include "year_start.h"

using namespace vorella;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using vorella::testing::SessionOptions;
using vorella::testing::SessionResult;
using Lines = std::vector<std::string>;

namespace {

// The banner's key, then the section choice.
const std::string kToCreation = "\nc\n";
const std::string kToJordan = "\nj\n";

const std::string kCreationPrompt = "Enter first year of run (or J for Jordan Crossing or X to exit): ";
const std::string kJordanPrompt = "Enter first Year of run (or C for Creation section or X to exit): ";
const std::string kCreationPreface = "   For a printed copy of the years in which Abib 1 could be on Sunday please";
const std::string kCreationPrintingPrompt = "enter P (return). For screen display only, just enter (return).  ";
const std::string kJordanPreface = "   For a printed copy of the years in which the Passover could be on the";
const std::string kJordanPrintingPrompt =
    "Sabbath, enter P (return). For screen display only, just enter (return).  ";
const std::string kIntroductionQuestion = "Do you want the Introduction printed (Y/N) ? ";
const std::string kHeading1 = std::string(kEveningHeadingLine1);
const std::string kHeading2 = std::string(kEveningHeadingLine2);

SessionResult mireth_session(const std::string& keys, const SessionOptions& options = {}) {
    return run_session(run_mireth, keys, options);
}

// The lines of a text from the first line equal to `from` on; empty when there is none.
Lines lines_from(const std::string& text, const std::string& from) {
    const Lines all = lines_of(text);
    const auto start = std::find(all.begin(), all.end(), from);
    return Lines(start, all.end());
}

// The screen lines of a year's verdict: from its first text to the next prompt.
Lines verdict_lines(const std::string& screen) {
    Lines found;
    bool inside = false;
    for (const std::string& line : lines_of(screen)) {
        if (line.rfind("Abib 1 is", 0) == 0 || line.rfind("Passover is", 0) == 0) inside = true;
        if (line.rfind("Enter first", 0) == 0) inside = false;
        if (inside) found.push_back(line);
    }
    return found;
}

}  // namespace

// --- run steps and pages ---------------------------------------------------------

TEST(mireth_run_steps, end_at_the_final_year_and_where_years_cannot_be_counted) {
    const double two_53 = 9007199254740992.0;
    struct Case {
        double year, final_year;
        RunStep step;
    } cases[] = {
        {1995, 2000, RunStep::next_year},
        {2000, 2000, RunStep::run_complete},
        {-4003, -4002, RunStep::next_year},
        {1995.5, 1996, RunStep::run_complete},
        {two_53 - 1, 1e17, RunStep::next_year},
        {1.7, 3, RunStep::next_year},        // 2.7 - 1.7 is not exactly 1, but 2.7 is the next year
        {2047.3, 2050, RunStep::next_year},
        {-0.3, 5, RunStep::next_year},
        {-1e17, -1e17 + 1000, RunStep::years_uncountable},
        {two_53, 1e17, RunStep::years_uncountable},      // year + 1 is the year itself
        {two_53 + 2, 1e17, RunStep::years_uncountable},  // year + 1 rounds two years on
        {two_53, two_53, RunStep::run_complete},
        {1e300, 1e301, RunStep::years_uncountable},
    };
    for (const Case& c : cases) EXPECT_EQ(step_after(c.year, c.final_year), c.step) << c.year << " " << c.final_year;
}

// Printed years that precede each new page, for both sections and both
// introduction replies: the introduction leaves the count at 24, its
// absence sets it to 4, and a fresh page (count 2) holds eight years.
TEST(mireth_pages, new_pages_follow_the_fifth_or_eighth_printed_year_then_every_eighth) {
    const std::string creation_page = std::string(24, ' ') + "CREATION DATES-ABIB 1                  ver 7.0";
    const std::string jordan_page = std::string(27, ' ') + "JORDAN CROSSING";
    struct Case {
        std::string keys;
        int first_page_after;
        std::string page_title_line;
    } cases[] = {
        {kToCreation + "P\ny\n1800\n2100\n", 5, creation_page},
        {kToCreation + "P\nN\n1800\n2100\n", 8, creation_page},
        {kToJordan + "p\nY\n1800\n2100\n", 5, jordan_page},
        {kToJordan + "P\nn\n1800\n2100\n", 8, jordan_page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Lines printer = lines_of(mireth_session(c.keys).printer);
        std::vector<int> pages_after;
        int records = 0;
        for (std::size_t i = 0; i < printer.size(); ++i) {
            if (printer[i] == kHeading1) ++records;
            if (printer[i] != "\f") continue;
            pages_after.push_back(records);
            ASSERT_LT(i + 2, printer.size());
            EXPECT_EQ(printer[i + 1], c.page_title_line);
            EXPECT_EQ(printer[i + 2], "");
        }
        std::vector<int> expected;
        for (int r = c.first_page_after; r <= records; r += 8) expected.push_back(r);
        ASSERT_GE(expected.size(), 3u) << "the range must fill several pages";
        EXPECT_EQ(pages_after, expected);
    }
}

// --- sessions ----------------------------------------------------------------------

TEST(mireth_session, start_pages_and_section_prompt) {
    const Lines maker_lines = vorella::testing::banner_middle_lines();
    const std::string title = std::string(11, ' ') + "MIRETH" + std::string(53, ' ') + "ver. 7.0";

    const SessionResult result = mireth_session("\nq\n\nx\n");
    Lines expected = {"\f" + title, ""};
    expected.insert(expected.end(), maker_lines.begin(), maker_lines.end());
    expected.insert(expected.end(), {"", "Press any key to continue...", "\f" + title, ""});
    for (std::string_view line : mireth_texts::kProgramIntroduction) expected.emplace_back(line);
    expected.insert(expected.end(), {
        "",
        "Enter C to use Creation Date program, J to use Jordan Crossing or",
        "X to exit. q",
        "Enter C to use Creation Date program, J to use Jordan Crossing or",
        "X to exit. ",
        "Enter C to use Creation Date program, J to use Jordan Crossing or",
        "X to exit. x",
    });
    EXPECT_EQ(lines_of(result.screen), expected);
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"SORPEL.EXE"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.printer, "");
}

TEST(mireth_session, a_menu_that_cannot_start_ends_with_status_one) {
    SessionOptions options;
    options.unstartable_programs = {"sorpel"};
    for (const std::string& keys : {std::string("\nX\n"), kToCreation + "\nx\n", kToJordan + "\nX\n"}) {
        const SessionResult result = mireth_session(keys, options);
        EXPECT_EQ(result.status, 1) << keys;
        EXPECT_EQ(lines_of(result.screen).back(), "Cannot start SORPEL.EXE: No such file or directory") << keys;
    }
}

TEST(mireth_session, sections_switch_and_repeat_their_entry_pages) {
    const SessionResult result = mireth_session(kToCreation + "\nj\nP\nn\nc\np\ny\nj\n\nX\n");
    std::vector<Lines> pages;
    for (const std::string& line : lines_of(result.screen)) {
        if (!line.empty() && line[0] == '\f') pages.emplace_back();
        if (!pages.empty()) pages.back().push_back(line);
    }
    const std::string creation_title =
        std::string(1, '\f').append(24, ' ').append("CREATION DATES-ABIB 1             ver. 7.0");
    const std::string jordan_title =
        std::string(1, '\f').append(25, ' ').append("THE JORDAN CROSSING                Ver. 7.0");
    // The last lines of each entry page: the printing question and what follows it.
    const std::vector<std::pair<std::string, Lines>> expected = {
        {creation_title, {"", kCreationPreface, kCreationPrintingPrompt, kCreationPrompt + "j"}},
        {jordan_title,
         {"", kJordanPreface, kJordanPrintingPrompt + "P", kIntroductionQuestion + "n", kJordanPrompt + "c"}},
        {creation_title,
         {"", kCreationPreface, kCreationPrintingPrompt + "p", kIntroductionQuestion + "y", kCreationPrompt + "j"}},
        {jordan_title, {"", kJordanPreface, kJordanPrintingPrompt, kJordanPrompt + "X"}},
    };
    ASSERT_EQ(pages.size(), 2 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Lines& page = pages[2 + i];
        const Lines& tail = expected[i].second;
        EXPECT_EQ(page.front(), expected[i].first);
        ASSERT_GT(page.size(), tail.size());
        EXPECT_EQ(Lines(page.end() - static_cast<long>(tail.size()), page.end()), tail) << "page " << i;
    }
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"SORPEL.EXE"});

    // Each printed entry: its printer title and an empty line; the
    // introduction only after Y, ending with an empty line.
    const Lines printer = lines_of(result.printer);
    const std::string jordan_printed = std::string(29, ' ') + "THE JORDAN CROSSING                ver 7.0";
    const std::string creation_printed = std::string(29, ' ') + "CREATION DATES-ABIB 1                 ver 7.0";
    ASSERT_GE(printer.size(), 5u);
    EXPECT_EQ(Lines(printer.begin(), printer.begin() + 4), (Lines{jordan_printed, "", creation_printed, ""}));
    // The printed introduction says what a printed run does instead of how to enter one.
    const Lines introduction(printer.begin() + 4, printer.end());
    const auto printed = [&](std::string_view line) {
        return std::find(introduction.begin(), introduction.end(), line) != introduction.end();
    };
    using namespace mireth_texts;
    EXPECT_TRUE(std::all_of(std::begin(kCreationPrintedRun), std::end(kCreationPrintedRun), printed));
    EXPECT_TRUE(std::none_of(std::begin(kCreationRunDialogue), std::end(kCreationRunDialogue), printed));
    EXPECT_TRUE(std::none_of(std::begin(kYearEntryLines), std::end(kYearEntryLines), printed));
    EXPECT_EQ(introduction.back(), "");
}

TEST(mireth_session, first_and_final_year_replies) {
    const SessionResult result = mireth_session(kToCreation + "\nabc\n\n00\n1994abc\n1990\nten\n1994\n");
    const Lines lines = lines_from(result.screen, kCreationPrompt + "abc");
    const Lines expected = {
        kCreationPrompt + "abc",
        kCreationPrompt,
        kCreationPrompt + "00",
        kCreationPrompt + "1994abc",
        "Enter final year of run: 1990",
        "Final year must come after starting year.",
        "Enter final year of run: ten",
        "Please enter a number.",
        "Enter final year of run: 1994",
        "\fFirst year:  1994 CE        Last year:  1994 CE",
    };
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
}

TEST(mireth_session, years_zero_and_minus_one_are_the_same_astronomical_year) {
    const SessionResult result = mireth_session(kToCreation + "\n0\n0\n-1\n-1\n");
    // Each run is a page of its own: the header, then the year up to the next prompt.
    std::vector<Lines> runs;
    for (const std::string& line : lines_of(result.screen)) {
        if (line.rfind("\fFirst year:", 0) == 0) runs.push_back({line});
        else if (line.rfind("Enter first", 0) == 0 && !runs.empty()) runs.back().push_back("(prompt)");
        else if (!runs.empty() && runs.back().back() != "(prompt)") runs.back().push_back(line);
    }
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0][0], "\fFirst year:  0 CE           Last year:  0 CE");
    EXPECT_EQ(runs[1][0], "\fFirst year: -1 (BCE)        Last year: -1 (BCE)");
    ASSERT_GT(runs[0].size(), 6u);
    EXPECT_EQ(runs[0][1], kHeading1);
    EXPECT_EQ(Lines(runs[0].begin() + 1, runs[0].end()), Lines(runs[1].begin() + 1, runs[1].end()));
}

TEST(mireth_session, single_year_run_on_screen_and_printer) {
    const SessionResult result = mireth_session(kToCreation + "P\nn\n1995\n1995\n");
    EXPECT_EQ(lines_of(last_page(result.screen)), (Lines{
        "First year:  1995 CE        Last year:  1995 CE",
        kHeading1,
        kHeading2,
        "30 Mar 1995  5:33    94.78   -5.959     100.2     5:05     -16.5    Not Visible",
        "31 Mar 1995  5:34    95.28    4.930     96.56     6:04      26.2    Not Visible",
        "1 Apr 1995   5:35    95.77    15.57     92.79     7:02      70.6      Visible",
        "Vernal Equinox JD: 2449797.598   Visible New Moon JD: 2449809.192",
        "Abib 1 is Sunday, 2 Apr 1995",
        kCreationPrompt,
    }));
    EXPECT_EQ(lines_of(result.printer), (Lines{
        std::string(29, ' ') + "CREATION DATES-ABIB 1                 ver 7.0",
        "",
        "First year of run is  1995 CE" + std::string(13, ' ') + "Last year of run is  1995 CE",
        "",
        " 1995 CE",
        kHeading1,
        kHeading2,
        "1 Apr 1995   5:35    95.77    15.57     92.79     7:02      70.6      Visible",
        "Vernal Equinox JD: 2449797.598   Visible New Moon JD: 2449809.192",
        "Abib 1 is Sunday, 2 Apr 1995",
        "The seventh day is the Sabbath.",
        "",
    }));
}

// The printer after the section's title and empty line: the run header and
// the printed record of the one selected year.
TEST(mireth_session, printed_records_of_selected_years) {
    struct Case {
        std::string keys;
        Lines printed;
    } cases[] = {
        // The crescent came before the equinox: the final evening of the
        // second table, the equinox line of the first lunation tried.
        {kToCreation + "P\nN\n416\n416\n",
         {"First year of run is  416 CE" + std::string(14, ' ') + "Last year of run is  416 CE", "", " 416 CE",
          kHeading1, kHeading2,
          "16 Apr 416   5:48    103.1    19.79     91.62     7:38      92.6      Visible",
          "Vernal Equinox JD: 1873080.026   Visible New Moon JD: 1873077.183", "Abib 1 is Sunday, 17 Apr 416",
          "The seventh day is the Sabbath.", ""}},
        // A BCE year: the date's astronomical year with the loop year's era.
        {kToCreation + "P\nN\n-4396\n-4396\n",
         {"First year of run is -4396 (BCE)          Last year of run is -4396 (BCE)", "", "-4395 (BCE)", kHeading1,
          kHeading2, "8 Apr -4395  5:29    98.64    9.590     100.7     6:31      45.6  Prob. Not Vis",
          "Vernal Equinox JD: 115901.6393   Visible New Moon JD: 115918.1888",
          "Abib 1 is (though possibly one day earlier) Monday, 10 Apr -4395",
          "If Abib 1 is day earlier then the seventh day is the Sabbath.", ""}},
        // Jordan: no empty line after the header; the Passover's date.
        {kToJordan + "P\nN\n-1990\n-1990\n",
         {"First year of run: -1990 (BCE)            Last year of run: -1990 (BCE)", "-1989 (BCE)", kHeading1,
          kHeading2, "7 Apr -1989  5:55    97.55    10.09     98.90     6:51      47.4  Prob. Not Vis",
          "Vernal Equinox JD: 994672.9644   Visible New Moon JD: 994690.1891",
          "Passover is (though possibly one day earlier) Sabbath (Sat.), 22 Apr -1989",
          "If Passover is not day earlier then the Wave Offering is the next day.", ""}},
    };
    for (const Case& c : cases) {
        const Lines printer = lines_of(mireth_session(c.keys).printer);
        ASSERT_GE(printer.size(), 2u) << c.keys;
        EXPECT_EQ(Lines(printer.begin() + 2, printer.end()), c.printed) << c.keys;
    }
}

// The screen lines after each year's tables, printing off.
TEST(mireth_session, verdict_lines_on_the_screen) {
    struct Case {
        std::string keys;
        Lines lines;
    } cases[] = {
        {kToCreation + "\n1995\n1995\n", {"Abib 1 is Sunday, 2 Apr 1995"}},
        {kToCreation + "\n-4396\n-4396\n",
         {"Abib 1 is (though possibly one day earlier) Monday, 10 Apr -4395",
          "If Abib 1 is day earlier then the seventh day is the Sabbath."}},
        {kToCreation + "\n-4002\n-4002\n", {"Abib 1 is (though possibly one day later) Wednesday, 6 Apr -4001"}},
        // Day number 1287604 lies above 1170722 but not above 1300000: the
        // weekday is shifted (astronomically a Thursday).
        {kToCreation + "\n-1188\n-1188\n", {"Abib 1 is Friday, 28 Mar -1187"}},
        {kToJordan + "\n1995\n1995\n",
         {"Passover is Sabbath (Sat.), 15 Apr 1995", "The Wave Offering is the next day."}},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict_lines(mireth_session(c.keys).screen), c.lines) << c.keys;
}

TEST(mireth_session, a_run_announces_each_following_year) {
    const SessionResult result = mireth_session(kToJordan + "\n1995\n1997\n");
    Lines announced;
    for (const std::string& line : lines_of(result.screen))
        if (line.size() > 3 && line.find(' ', 1) == line.size() - 3 && line.ends_with(" CE")) announced.push_back(line);
    EXPECT_EQ(announced, (Lines{" 1996 CE", " 1997 CE"}));
    const Lines lines = lines_of(result.screen);
    const auto is_verdict = [](const std::string& line) { return line.starts_with("Passover is"); };
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), is_verdict), 3);
    EXPECT_EQ(lines_of(result.screen).back(), kJordanPrompt);
}

TEST(mireth_session, years_beyond_the_calculation_stop_the_run) {
    // Beyond the engine's bound (no crescent, or an Abib 1 outside the
    // year): its line, then the prompt.
    for (const std::string years : {"1e15\n1e16\n", "1e6\n1000010\n"}) {
        const SessionResult result = mireth_session(kToCreation + "P\nn\n" + years);
        const Lines beyond = lines_of(result.screen);
        ASSERT_GE(beyond.size(), 2u);
        EXPECT_EQ(beyond[beyond.size() - 2], kYearTooFarLine) << years;
        EXPECT_EQ(beyond.back(), kCreationPrompt) << years;
        EXPECT_EQ(result.screen.find("nan"), std::string::npos) << years;
    }

    // From 2^53 on, year + 1 no longer moves: the run stops instead of
    // repeating the same year for ever.
    const SessionResult huge = mireth_session(kToJordan + "P\nn\n9007199254740992\n1e17\nx\n");
    const Lines lines = lines_of(huge.screen);
    ASSERT_GE(lines.size(), 2u);
    // Whether the engine still finds a crescent there is its own affair;
    // when it does, the run must stop after that one year.
    const bool year_reported = !verdict_lines(huge.screen).empty();
    EXPECT_EQ(lines[lines.size() - 2],
              year_reported ? "Years beyond this one can no longer be counted one by one; the run stops here."
                            : kYearTooFarLine);
    EXPECT_EQ(lines.back(), kJordanPrompt + "x");
    EXPECT_EQ(huge.started_programs, std::vector<std::string>{"SORPEL.EXE"});
}
