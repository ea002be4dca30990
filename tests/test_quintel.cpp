/*
 * Runs the quintel console program on scripted replies and compares the text it sends to screen
 * and printer, mostly as whole lines. A test hands run_session the replies as one string, splits
 * the captured output with lines_of, and then cuts out the part it checks, either by index, from a
 * known prompt line, or from the last page of the screen. Expected screen lines join a prompt and
 * the reply typed to it, since the session echoes input. A new session is run for each script, so
 * no state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quintel.h"
#include "report.h"
#include "session.h"

using namespace vorella;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using vorella::testing::banner_middle_lines;
using vorella::testing::slice;
using vorella::testing::title_line;
using Lines = std::vector<std::string>;

namespace {

// The prompts are matched exactly, blanks included: kModePrompt begins with two blanks and
// kFirstYearPrompt ends with two.
const std::string kPrintingPrompt = "Enter P to print results of this run, or press <ENTER> to view on monitor:";
const std::string kModeLine = "Enter E to use ordinary Easter program, T to make a Table of Easter dates";
const std::string kModePrompt = "  or X to exit. ";
const std::string kYearPrompt = "Enter Year (or T to use Table program or X to exit): ";
const std::string kFirstYearPrompt = "Enter First Year of run, E to use ordinary Easter program or X to exit:  ";
const std::string kFinalYearPrompt = "Enter Final Year of run: ";
const std::string kHeading = " Year       'Good Friday'  Easter Sunday";
const std::string kPause = "Press any key to continue...";

// Gives run_quintel the int-returning form used with run_session. The result is a constant 0, so
// the tests judge a run by its output.
int run_quintel_session(Console& console) {
    run_quintel(console);
    return 0;
}

// The screen lines from the one that holds `from` on, `count` of them.
Lines lines_from(const Lines& lines, const std::string& from, std::size_t count) {
    const auto first = std::find(lines.begin(), lines.end(), from);
    // A missing line comes back as a one-line list naming the text, so the caller's comparison
    // fails with a message that shows what was sought.
    if (first == lines.end()) return {"(no line \"" + from + "\")"};
    // Near the end of the screen the slice is cut short, so output that stops too early fails the
    // comparison instead of reading past the end. The cast keeps the comparison with the iterator
    // distance signed.
    const auto last = lines.end() - first < static_cast<long>(count) ? lines.end() : first + static_cast<long>(count);
    return Lines(first, last);
}

// Title, maker's lines, the eight introduction lines and the empty lines between.
void expect_front_matter(const Lines& lines, std::size_t from, const std::string& first_line) {
    // The block is 1 title + 1 empty + 4 maker's lines + 1 empty + 8 introduction lines + 1 empty
    // = 16, and the highest index read below is from + 15.
    ASSERT_GE(lines.size(), from + 16);
    EXPECT_EQ(lines[from], first_line);
    EXPECT_EQ(lines[from + 1], "");
    const Lines middle = banner_middle_lines();
    EXPECT_EQ(Lines(lines.begin() + static_cast<long>(from + 2), lines.begin() + static_cast<long>(from + 6)), middle);
    EXPECT_EQ(lines[from + 6], "");
    // The introduction's wording is left open; its lines just have to hold something.
    for (std::size_t i = from + 7; i < from + 15; ++i) EXPECT_FALSE(lines[i].empty()) << i;
    EXPECT_EQ(lines[from + 15], "");
}

}  // namespace

TEST(quintel, title_page_and_printing_question_with_an_empty_line_after_every_reply) {
    const auto result = run_session(run_quintel_session, "p p\nPP\n\nQ\nx\n");
    const Lines lines = lines_of(result.screen);
    const std::string title = std::string(26, ' ') + "QUINTEL                         Ver. 2.0";
    expect_front_matter(lines, 0, "\f" + title);
    // Neither "p p" nor "PP" counts as P, so the question returns until the empty reply chooses
    // the monitor. Comparing through to the end also catches surplus lines.
    EXPECT_EQ(Lines(lines.begin() + 16, lines.end()),
              (Lines{kPrintingPrompt + "p p", "", kPrintingPrompt + "PP", "", kPrintingPrompt, "", kModeLine,
                     kModePrompt + "Q", kModeLine, kModePrompt + "x"}));
    // Shows that the x ended the run, not the script running out.
    EXPECT_FALSE(result.ended_by_end_of_input);
    EXPECT_TRUE(result.printer.empty());
}

TEST(quintel, printing_sends_the_front_matter_and_a_printer_that_is_not_ready_asks_again) {
    const auto printed = run_session(run_quintel_session, " P \nX\n");
    const Lines printer = lines_of(printed.printer);
    ASSERT_EQ(printer.size(), 16u);
    // The printed title has no form feed in front, unlike the one on the screen.
    expect_front_matter(printer, 0, std::string(26, ' ') + "QUINTEL                         Ver. 2.0");

    vorella::testing::SessionOptions options;
    options.printer_failure = "Permission denied";
    // After the refused P, the empty reply to the repeated question goes on to the screen, and X
    // then leaves.
    const auto refused = run_session(run_quintel_session, "P\n\nX\n", options);
    EXPECT_EQ(lines_from(lines_of(refused.screen), kPrintingPrompt + "P", 5),
              (Lines{kPrintingPrompt + "P", "", "Printer not ready: printer.txt: Permission denied",
                     kPrintingPrompt, ""}));
}

TEST(quintel, single_year_lines) {
    struct Case {
        std::string reply;
        std::string line;
    };
    // The calendar changes between 1582, marked Julian, and 1583, whose line ends in a plain
    // blank. The 1961 case puts the two days in different months, and "1994abc" is read by its
    // leading digits.
    const Case cases[] = {
        {"1994", "'Good Friday' is 1 April, 1994     Easter Sunday is 3 April, 1994 "},
        {"1961", "'Good Friday' is 31 March, 1961     Easter Sunday is 2 April, 1961 "},
        {"2000", "'Good Friday' is 21 April, 2000     Easter Sunday is 23 April, 2000 "},
        {"2008", "'Good Friday' is 21 March, 2008     Easter Sunday is 23 March, 2008 "},
        {"1818", "'Good Friday' is 20 March, 1818     Easter Sunday is 22 March, 1818 "},
        {"1583", "'Good Friday' is 8 April, 1583     Easter Sunday is 10 April, 1583 "},
        {"1582", "'Good Friday' is 13 April, 1582     Easter Sunday is 15 April, 1582  Julian"},
        {"0", "'Good Friday' is 9 April, 0     Easter Sunday is 11 April, 0  Julian"},
        {"1994abc", "'Good Friday' is 1 April, 1994     Easter Sunday is 3 April, 1994 "},
    };
    for (const Case& c : cases) {
        // The script stops after the year, so the last line expected is the year prompt still
        // waiting for a reply.
        const auto result = run_session(run_quintel_session, "\nE\n" + c.reply + "\n");
        EXPECT_EQ(lines_from(lines_of(result.screen), kYearPrompt + c.reply, 4),
                  (Lines{kYearPrompt + c.reply, c.line, "", kYearPrompt}))
            << c.reply;
    }
}

TEST(quintel, single_year_refuses_negative_years_and_replies_without_a_number) {
    const auto result = run_session(run_quintel_session, "\nE\n-1\nabc\n00\n\nX\n");
    // Of these replies -1 alone gets a message; abc, 00 and the empty one just bring the prompt
    // back. A single 0, by contrast, is a valid year in single_year_lines.
    EXPECT_EQ(lines_from(lines_of(result.screen), kYearPrompt + "-1", 10),
              (Lines{kYearPrompt + "-1", "This date is not possible, use CE dates only.", "", kYearPrompt + "abc", "",
                     kYearPrompt + "00", "", kYearPrompt, "", kYearPrompt + "X"}));
    EXPECT_FALSE(result.ended_by_end_of_input);
}

TEST(quintel, printed_single_year_line) {
    const auto result = run_session(run_quintel_session, "P\nE\n1961\n");
    const Lines printer = lines_of(result.printer);
    // 16 lines of front matter and the one result, which therefore stands at index 16.
    ASSERT_EQ(printer.size(), 17u);
    EXPECT_EQ(printer[16], "'Good Friday' is 31 March, 1961     Easter Sunday is 2 April, 1961 ");
}

TEST(quintel, table_of_years_with_negative_years_and_right_aligned_days) {
    const auto result = run_session(run_quintel_session, "\nT\n-1\n1.9\n");
    EXPECT_EQ(lines_from(lines_of(result.screen), kFirstYearPrompt + "-1", 3),
              (Lines{kFirstYearPrompt + "-1", kFinalYearPrompt + "1.9", "-1 "}));
    // The final year 1.9 counts as 1, giving rows for -1, 0 and 1. Years without a minus sign have
    // a blank in its place, which keeps the columns in line.
    EXPECT_EQ(lines_of(last_page(result.screen)),
              (Lines{"First year of run: -1     Last year of run:  1 ", "", kHeading,
                     "-1             18 April      20 April",
                     " 0              9 April      11 April",
                     " 1             25 March      27 March", "", kFirstYearPrompt}));
}

TEST(quintel, table_of_one_year_and_printed_table) {
    const auto result = run_session(run_quintel_session, "P\nT\n1994\n1994\n");
    EXPECT_EQ(lines_of(last_page(result.screen)),
              (Lines{"First year of run:  1994     Last year of run:  1994 ", "", kHeading,
                     " 1994           1 April       3 April", "", kFirstYearPrompt}));
    const Lines printer = lines_of(result.printer);
    // The printed first line has one blank before the first year where the screen has two.
    EXPECT_EQ(Lines(printer.begin() + 16, printer.end()),
              (Lines{"First year of run: 1994     Last year of run:  1994 ", "", kHeading,
                     " 1994           1 April       3 April"}));
}

TEST(quintel, final_year_before_first_asks_for_both_again) {
    const auto result = run_session(run_quintel_session, "\nT\n2000\n1990\n0\nabc\n0\n");
    // 1990 after 2000 discards both years, while abc repeats the final-year question alone. 0 to 0
    // is accepted, as equal years are in order.
    EXPECT_EQ(lines_from(lines_of(result.screen), kFirstYearPrompt + "2000", 11),
              (Lines{kFirstYearPrompt + "2000", kFinalYearPrompt + "1990", " 2000 ",
                     "Final year must come after starting year.", "", kFirstYearPrompt + "0",
                     kFinalYearPrompt + "abc", "Please enter a number.", kFinalYearPrompt + "0", " 0 ",
                     "\fFirst year of run:  0     Last year of run:  0 "}));
}

TEST(quintel, modes_hand_over_to_each_other_and_x_leaves_from_each_prompt) {
    for (const std::string keys : {"\nX\n", "\nE\nX\n", "\nT\nX\n", "\nE\nT\nE\nt\nx\n", "\nT\ne\nT\nX\n"}) {
        const auto result = run_session(run_quintel_session, keys);
        EXPECT_FALSE(result.ended_by_end_of_input) << keys;
    }
    const auto result = run_session(run_quintel_session, "\nT\nE\nt\n");
    // The change of mode leads straight to the other program's year prompt, without passing the
    // mode question again.
    EXPECT_EQ(lines_from(lines_of(result.screen), kModePrompt + "T", 7),
              (Lines{kModePrompt + "T", "", kFirstYearPrompt + "E", "", kYearPrompt + "t", "", kFirstYearPrompt}));
}

TEST(quintel, screen_pauses_after_19_rows_then_after_every_21) {
    // The a and b answer the two pauses, one key each and without <ENTER>.
    const auto result = run_session(run_quintel_session, "\nT\n2000\n2050\nab");
    const Lines page = lines_of(last_page(result.screen));
    // 51 years make 19 + 21 + 11 rows. Around them stand 3 opening lines, a pause and a repeated
    // heading at both breaks, and an empty line with the prompt at the end: 60 lines.
    ASSERT_EQ(page.size(), 3u + 19 + 2 + 21 + 2 + 11 + 2);
    EXPECT_EQ(page[2], kHeading);
    EXPECT_EQ(page[3].substr(0, 6), " 2000 ");
    EXPECT_EQ(page[21].substr(0, 6), " 2018 ");
    EXPECT_EQ(page[22], kPause);
    EXPECT_EQ(page[23], kHeading);
    EXPECT_EQ(page[24].substr(0, 6), " 2019 ");
    EXPECT_EQ(page[44].substr(0, 6), " 2039 ");
    EXPECT_EQ(page[45], kPause);
    EXPECT_EQ(page[46], kHeading);
    EXPECT_EQ(page[57].substr(0, 6), " 2050 ");
    EXPECT_EQ(page[59], kFirstYearPrompt);
}

TEST(quintel, printed_table_pages_after_43_rows_then_after_every_58_without_screen_pauses) {
    const auto result = run_session(run_quintel_session, "P\nT\n1\n150\n");
    const Lines screen = lines_of(result.screen);
    EXPECT_EQ(std::count(screen.begin(), screen.end(), kPause), 0);
    const Lines printer = lines_of(result.printer);
    // 16 lines of front matter, 3 opening lines, 150 rows, and a form feed with a heading at both
    // breaks. The rows fall into 43, 58 and 49, so the breaks come after years 43 and 101.
    ASSERT_EQ(printer.size(), 16u + 3 + 150 + 2 * 2);
    EXPECT_EQ(printer[18], kHeading);
    EXPECT_EQ(printer[19].substr(0, 6), " 1    ");
    EXPECT_EQ(printer[61].substr(0, 6), " 43   ");
    // The slice fixes the form feed and the heading; the row after them is filled in from the
    // output itself and checked by its year on the next line.
    EXPECT_EQ(Lines(printer.begin() + 62, printer.begin() + 65), (Lines{"\f", kHeading, printer[64]}));
    EXPECT_EQ(printer[64].substr(0, 6), " 44   ");
    EXPECT_EQ(printer[121].substr(0, 6), " 101  ");
    EXPECT_EQ(printer[122], "\f");
    EXPECT_EQ(printer[123], kHeading);
    EXPECT_EQ(printer[124].substr(0, 6), " 102  ");
}

TEST(quintel, table_of_years_beyond_counting_ends_with_a_line) {
    // From 2^53 on, adding one to a year gives the same year.
    const auto result = run_session(run_quintel_session, "\nT\n9007199254740990\n9007199254741000\nX\n");
    const Lines page = lines_of(last_page(result.screen));
    // Counting goes 9007199254740990, ...991, ...992, which is 2^53, and stops there, short of the
    // final year asked for. That gives 3 opening lines, 3 rows, then the notice, an empty line and
    // the prompt.
    ASSERT_EQ(page.size(), 3u + 3 + 3);
    EXPECT_EQ(page[3].substr(0, 18), " 9007199254740990 ");
    EXPECT_EQ(page[5].substr(0, 18), " 9007199254740992 ");
    EXPECT_EQ(page[6], "The years cannot be counted one by one beyond this one: the table ends here.");
    EXPECT_EQ(page[8], kFirstYearPrompt + "X");
    EXPECT_FALSE(result.ended_by_end_of_input);
}
