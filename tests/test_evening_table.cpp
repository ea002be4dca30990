#include <gtest/gtest.h>

#include "evening_table.h"
#include "new_moon.h"
#include "session.h"
#include "year_start.h"

using namespace vorella;
using vorella::testing::lines_of;

TEST(evening_table, verdict_limits_belong_to_the_lower_verdict) {
    struct Case { double vn; const char* word; int column; double flag; };
    const Case cases[] = {
        {-18.2, "Not Visible", 69, 0},       {45, "Not Visible", 69, 0},
        {45.000001, "Prob. Not Vis", 67, 1}, {48.3, "Prob. Not Vis", 67, 1},
        {48.300001, "Prob. Visible", 67, 2}, {52.4, "Prob. Visible", 67, 2},
        {52.400001, "Visible", 71, 3},       {90, "Visible", 71, 3},
    };
    for (const Case& c : cases) {
        const Verdict v = verdict_for(c.vn);
        EXPECT_EQ(v.word, c.word) << c.vn;
        EXPECT_EQ(v.column, c.column) << c.vn;
        EXPECT_EQ(v.ambiguity_flag, c.flag) << c.vn;
    }
}

TEST(evening_table, visibility_number_weighs_the_azimuth_difference) {
    struct Case { double sun_azimuth; double moon_azimuth; double altitude; double vn; };
    const Case cases[] = {
        {100, 90, 0, 10},            // difference exactly 10: unchanged
        {90, 103, 0, 13},            // exactly 13: unchanged
        {100, 88.5, 0, 11.5},
        {100, 95, 0, 5 + 0.54 * 5},  // below 10: 0.46 x + 5.4
        {100, 100, 0, 5.4},
        {80, 100, 0, 20 + 0.41 * 20 - 5.33},  // above 13: 1.41 x - 5.33
        {100, 90, 10, 51},
        {100, 90, -2, 1.8},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(visibility_number(c.sun_azimuth, c.moon_azimuth, c.altitude), c.vn)
            << c.sun_azimuth << " " << c.moon_azimuth << " " << c.altitude;
}

TEST(evening_table, row_texts_are_cut_never_rounded) {
    struct Case { double value; std::size_t length; const char* text; };
    const Case cases[] = {
        {64.07871, 6, " 64.07"}, {-2.326956, 6, "-2.326"}, {51.886235, 5, " 51.8"},
        {64.079999, 6, " 64.07"}, {0.9078123, 6, " .9078"}, {-0.1497, 6, "-.1497"},
        {115.6789, 6, " 115.6"}, {6, 6, " 6"},
    };
    for (const Case& c : cases) EXPECT_EQ(cut_number_text(c.value, c.length), c.text) << c.value;
}

TEST(evening_table, time_texts) {
    struct Case { double hours; const char* text; };
    const Case cases[] = {
        {4.9036, " 4:54"}, {5.9494, " 5:56"}, {10.0625, " 10:03"}, {0, " 0:00"},
        {6.99999, " 6:59"}, {-0.5, "-1:30"},
    };
    for (const Case& c : cases) EXPECT_EQ(time_text(c.hours), c.text) << c.hours;
}

TEST(evening_table, evening_dates_are_proleptic_gregorian) {
    struct Case { double day; const char* text; };
    const Case cases[] = {
        {2460322, "12 Jan 2024"}, {1483746, "4 Apr -650"}, {2451544, "31 Dec 1999"},
        {2451545, "1 Jan 2000"},  {259082, "29 Mar -4003"},
    };
    for (const Case& c : cases) EXPECT_EQ(evening_date_text(c.day), c.text) << c.day;
}

TEST(evening_table, a_long_date_pushes_the_row_to_the_next_line) {
    Console console = make_memory_console("");
    EveningSky sky;
    sky.day = -2000010;  // a year of five digits and a sign
    sky.sunset_hours = 4.9036;
    sky.moonset_hours = 5.9494;
    sky.sun_azimuth = 64.07871;
    sky.moon_altitude = -2.326956;
    sky.moon_azimuth = 70;
    put_evening_row(console, Target::screen, sky, 51.886235);
    const auto lines = lines_of(screen_text(console));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "22 Jan -10188");  // 13 characters: past column 13
    EXPECT_EQ(lines[1], std::string(12, ' ') + " 4:54    64.07   -2.326     70        5:56      51.8  Prob. Visible");
}

TEST(evening_table, table_of_1995_to_screen_and_printer) {
    Console console = make_memory_console("");
    console.printer_line_count = 7;
    const EveningTableResult r = run_evening_table(console, 1178, jerusalem_site(), true);
    const std::string expected =
        "  Date            Sun         Moon (at Sunset)  Approx  Visibility #  Visible?\n"
        "            Sunset  Azimuth  Altitude  Azimuth  Moonset\n"
        "30 Mar 1995  5:57    94.41   -6.294     99.02     5:30     -18.2    Not Visible\n"
        "31 Mar 1995  5:57    94.87    5.002     96.63     6:26      26.7    Not Visible\n"
        "1 Apr 1995   5:58    95.32    16.06     94.14     7:21      71.8      Visible\n";
    EXPECT_EQ(screen_text(console), expected);
    EXPECT_EQ(printer_text(console), expected);
    EXPECT_EQ(console.printer_line_count, 7 + 2 + 3);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.day, 2449809);
    EXPECT_EQ(r.ambiguity_flag, 3);
    EXPECT_EQ(r.first_day_of_month, 2449810);
    EXPECT_EQ(r.sky.day, r.day);
    EXPECT_EQ(r.sunset_local_mean_hours, r.sky.sunset_local_mean_hours);
    EXPECT_EQ(r.visibility_number, visibility_number(r.sky));
}

TEST(evening_table, first_day_of_month_follows_the_flag) {
    // Lunation 1180 ends on "Prob. Not Vis" (30 May 1995), 1186 on "Prob. Visible" (23 Nov 1995).
    struct Case { double k; double day; double flag; double first_day; };
    const Case cases[] = {{1180, 2449868, 1, 2449870}, {1186, 2450045, 2, 2450046}, {1178, 2449809, 3, 2449810}};
    for (const Case& c : cases) {
        Console console = make_memory_console("");
        const EveningTableResult r = run_evening_table(console, c.k, jerusalem_site(), false);
        EXPECT_EQ(r.day, c.day) << c.k;
        EXPECT_EQ(r.ambiguity_flag, c.flag) << c.k;
        EXPECT_EQ(r.first_day_of_month, c.first_day) << c.k;
        EXPECT_EQ(printer_text(console), "") << c.k;
        EXPECT_EQ(console.printer_line_count, 0) << c.k;
    }
}

TEST(evening_table, the_recorded_row_matches_the_last_table_row) {
    // The row printed again from a result (MIRETH's record) is the table's last row.
    Console table = make_memory_console("");
    const EveningTableResult r = run_evening_table(table, 1180, jerusalem_site(), false);
    Console record = make_memory_console("");
    put_evening_row(record, Target::printer, r.sky, r.visibility_number);
    EXPECT_EQ(printer_text(record), lines_of(screen_text(table)).back() + "\n");
    EXPECT_NE(printer_text(record).find("  Prob. Not Vis\n"), std::string::npos);
}

TEST(evening_table, gives_up_after_a_bounded_number_of_evenings) {
    // Year 1e15: the day number no longer moves when one is added.
    const double k = lunation_for_year(1e15, false);
    const double first = compute_conjunction(k).first_evening;
    ASSERT_EQ(first + 1, first);
    Console console = make_memory_console("");
    console.printer_line_count = 3;
    const EveningTableResult r = run_evening_table(console, k, jerusalem_site(), true);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.ambiguity_flag, 0);
    const auto lines = lines_of(screen_text(console));
    EXPECT_EQ(lines.back(), kNoCrescentMessage);
    EXPECT_EQ(lines_of(printer_text(console)).back(), kNoCrescentMessage);
    EXPECT_EQ(console.printer_line_count, 3 + 2 + 1 + 1) << "one row of the evening that cannot move on";
}

TEST(evening_table, gives_up_after_kMaxEvenings_evenings) {
    // Near the pole in spring the sun does not set: no evening has a
    // sunset, and the search ends at its bound instead of running on.
    const ReferenceSite polar = make_reference_site(0, 89, 12, 0.5, 1.45);
    Console console = make_memory_console("");
    const EveningTableResult r = run_evening_table(console, 1178, polar, false);
    EXPECT_FALSE(r.found);
    const auto lines = lines_of(screen_text(console));
    EXPECT_EQ(lines.back(), kNoCrescentMessage);
    EXPECT_EQ(lines.size(), 2u + kMaxEvenings + 1);
}
