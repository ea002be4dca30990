/*
 * Turns computed evening tables into text and compares it character for character. The first tests
 * cover the small formatters for numbers, times, dates and verdicts; later ones build on them
 * through put_evening_row, which writes one row to a chosen target, and through
 * report_evening_table and show_evening_table, which write whole tables. Memory consoles keep
 * screen and printer text apart, so a test can see which one received a line. A PrintRun passed to
 * report_evening_table decides whether the printer gets a copy, and its line count grows with the
 * lines printed.
 */
#include <gtest/gtest.h>

#include "evening_report.h"
#include "evening_table.h"
#include "new_moon.h"
#include "session.h"
#include "year_start.h"

using namespace vorella;
using vorella::testing::lines_of;

namespace {

// Two heading lines and three rows, for lunation 1178 at Jerusalem. Spacing counts, since the
// tests compare the whole string, trailing newline included.
const std::string kTableOf1995 =
    "  Date            Sun         Moon (at Sunset)  Approx  Visibility #  Visible?\n"
    "            Sunset  Azimuth  Altitude  Azimuth  Moonset\n"
    "30 Mar 1995  5:57    94.41   -6.294     99.02     5:30     -18.2    Not Visible\n"
    "31 Mar 1995  5:57    94.87    5.002     96.63     6:26      26.7    Not Visible\n"
    "1 Apr 1995   5:58    95.32    16.06     94.14     7:21      71.8      Visible\n";

// The count starts at a nonzero value in the tests so that adding to it can be told from
// overwriting it.
PrintRun printing_run(double line_count) {
    PrintRun run;
    run.chosen = true;
    run.printer_line_count = line_count;
    return run;
}

}  // namespace

// The length includes the sign place, which is a space for positive values. With length 6,
// 64.079999 keeps " 64.07", where rounding would give 64.08. A zero before the point is dropped,
// which leaves room for one more decimal, and a short number such as 6 is not padded.
TEST(evening_report, row_texts_are_cut_never_rounded) {
    struct Case { double value; std::size_t length; const char* text; };
    const Case cases[] = {
        {64.07871, 6, " 64.07"}, {-2.326956, 6, "-2.326"}, {51.886235, 5, " 51.8"},
        {64.079999, 6, " 64.07"}, {0.9078123, 6, " .9078"}, {-0.1497, 6, "-.1497"},
        {115.6789, 6, " 115.6"}, {6, 6, " 6"},
    };
    for (const Case& c : cases) EXPECT_EQ(cut_number_text(c.value, c.length), c.text) << c.value;
}

// Minutes are cut as well: 6.99999 hours stays 6:59 and never becomes 6:60. The hour is rounded
// down, so -0.5 is hour -1 plus 30 minutes, written -1:30.
TEST(evening_report, time_texts) {
    struct Case { double hours; const char* text; };
    const Case cases[] = {
        {4.9036, " 4:54"}, {5.9494, " 5:56"}, {10.0625, " 10:03"}, {0, " 0:00"},
        {6.99999, " 6:59"}, {-0.5, "-1:30"},
    };
    for (const Case& c : cases) EXPECT_EQ(time_text(c.hours), c.text) << c.hours;
}

TEST(evening_report, evening_dates_are_proleptic_gregorian) {
    struct Case { double day; const char* text; };
    const Case cases[] = {
        {2460322, "12 Jan 2024"}, {1483746, "4 Apr -650"}, {2451544, "31 Dec 1999"},
        {2451545, "1 Jan 2000"},  {259082, "29 Mar -4003"},
    };
    for (const Case& c : cases) EXPECT_EQ(evening_date_text(c.day), c.text) << c.day;
}

TEST(evening_report, verdict_words) {
    EXPECT_EQ(verdict_word(Verdict::not_visible), "Not Visible");
    EXPECT_EQ(verdict_word(Verdict::probably_not_visible), "Prob. Not Vis");
    EXPECT_EQ(verdict_word(Verdict::probably_visible), "Prob. Visible");
    EXPECT_EQ(verdict_word(Verdict::visible), "Visible");
}

// The time field starts after 12 characters. A date of 13 has already passed that point, so the
// rest of the row goes to a new line behind 12 spaces and the columns stay aligned.
TEST(evening_report, a_long_date_pushes_the_row_to_the_next_line) {
    Console console = make_memory_console("");
    EveningRow row;
    row.day = -2000010;  // a year of five digits and a sign
    row.sky.day = row.day;
    row.sky.sunset_hours = 4.9036;
    row.sky.moonset_hours = 5.9494;
    row.sky.sun_azimuth = 64.07871;
    row.sky.moon_altitude = -2.326956;
    row.sky.moon_azimuth = 70;
    row.visibility_number = 51.886235;
    // 51.886235 lies above 48.3 and not above 52.4, which gives the "Prob. Visible" expected
    // below.
    row.verdict = verdict_for(row.visibility_number);
    put_evening_row(console, Target::screen, row);
    const auto lines = lines_of(screen_text(console));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "22 Jan -10188");  // 13 characters: past column 13
    EXPECT_EQ(lines[1], std::string(12, ' ') + " 4:54    64.07   -2.326     70        5:56      51.8  Prob. Visible");
}

TEST(evening_report, table_of_1995_to_screen_and_printer) {
    Console console = make_memory_console("");
    PrintRun run = printing_run(7);
    report_evening_table(console, run, run_evening_table(1178, jerusalem_site()));
    EXPECT_EQ(screen_text(console), kTableOf1995);
    EXPECT_EQ(printer_text(console), kTableOf1995);
    // The run held 7 lines; two headings and three rows bring it to 12.
    EXPECT_EQ(run.printer_line_count, 7 + 2 + 3);
}

// Both routes must give the same screen text, one with a run that was not chosen and one with no
// run at all.
TEST(evening_report, a_run_not_printed_keeps_the_printer_and_its_count) {
    const EveningTable table = run_evening_table(1178, jerusalem_site());
    Console reported = make_memory_console("");
    PrintRun run;
    run.printer_line_count = 7;
    report_evening_table(reported, run, table);
    Console shown = make_memory_console("");
    show_evening_table(shown, table);
    for (const Console* console : {&reported, &shown}) {
        EXPECT_EQ(screen_text(*console), kTableOf1995);
        EXPECT_EQ(printer_text(*console), "");
    }
    EXPECT_EQ(run.printer_line_count, 7);
}

TEST(evening_report, the_recorded_row_matches_the_last_table_row) {
    // The row printed again from a table (MIRETH's record) is the table's last row.
    const EveningTable table = run_evening_table(1180, jerusalem_site());
    Console shown = make_memory_console("");
    show_evening_table(shown, table);
    Console record = make_memory_console("");
    put_evening_row(record, Target::printer, table.rows.back());
    EXPECT_EQ(printer_text(record), lines_of(screen_text(shown)).back() + "\n");
    EXPECT_NE(printer_text(record).find("  Prob. Not Vis\n"), std::string::npos);
}

TEST(evening_report, a_search_that_gave_up_says_so_on_both_and_counts_the_line) {
    // Near year 1e15 day numbers are about 3.65e17, where neighbouring doubles lie 64 apart.
    // Adding one day changes nothing, so the search has to stop after its first row.
    const double k = lunation_for_year(1e15, false);
    Console console = make_memory_console("");
    PrintRun run = printing_run(3);
    report_evening_table(console, run, run_evening_table(k, jerusalem_site()));
    EXPECT_EQ(lines_of(screen_text(console)).back(), kNoCrescentMessage);
    EXPECT_EQ(printer_text(console), screen_text(console));
    // Three lines before, two headings, one row and the closing message make 7.
    EXPECT_EQ(run.printer_line_count, 3 + 2 + 1 + 1) << "one row of the evening that cannot move on";

    const ReferenceSite polar = make_reference_site(0, 89, 12, 0.5, 1.45);
    Console shown = make_memory_console("");
    show_evening_table(shown, run_evening_table(1178, polar));
    const auto lines = lines_of(screen_text(shown));
    EXPECT_EQ(lines.back(), kNoCrescentMessage);
    // Here the search runs to its bound, so there are kMaxEvenings rows between the two headings
    // and the message.
    EXPECT_EQ(lines.size(), 2u + kMaxEvenings + 1);
}
