/*
 * Checks how the start of a year is found: the year gives a lunation, its evening table gives Abib
 * 1, and a crescent that comes before the vernal equinox moves the year one lunation on. The first
 * tests take these steps singly; the later ones call find_year_start and compare the fields of its
 * result with known dates and with one another. That result is then passed to show_year_start,
 * which writes to the screen alone, or to report_year_start, which also prints when the run is
 * chosen. Memory consoles hold both texts for comparison.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "date_texts.h"
#include "day_numbers.h"
#include "evening_report.h"
#include "evening_table.h"
#include "session.h"
#include "year_start.h"

using namespace vorella;
using vorella::testing::count_of;
using vorella::testing::lines_of;

TEST(year_start, lunation_for_year) {
    struct Case { double year; bool historical_bce; double k; };
    // Half a year makes 6 lunations, 1178 to 1184, and the shift for a year before the common era
    // adds 12: -73007 becomes -72995. The sign of A, not that of the year, decides on the shift,
    // as the rows for -0.2 and -0.3 show.
    const Case cases[] = {
        {1995, false, 1178},
        {1995.5, false, 1184},     // the fraction counts for the lunation
        {1989.5, true, 1110},      // positive years are never shifted
        {31, false, -23113},
        {-4003, false, -73007},
        {-4003, true, -72995},     // as astronomical year -4002
        {-4002, false, -72995},
        {-0.2, true, -23499},      // A = 0.082: not below 0, not shifted
        {-0.3, true, -23488},      // A = -0.018: shifted by one year of lunations
        {-0.3, false, -23500},
        {0, true, -23497},
        {-1, true, -23497},        // years 0 and -1 BCE-counted are the same year
    };
    for (const Case& c : cases)
        EXPECT_EQ(lunation_for_year(c.year, c.historical_bce), c.k) << c.year << " " << c.historical_bce;
}

TEST(year_start, vernal_equinox_estimate) {
    // March equinox of 2000: 20 March, 07:35 UT (JDE 2451623.816).
    EXPECT_NEAR(vernal_equinox_jd(2000, false), 2451623.816, 0.01);
    // The limit tightens from 0.01 day, about 14 minutes, for the estimate to 0.003, about 4
    // minutes, once refined.
    EXPECT_NEAR(refine_equinox_jd(vernal_equinox_jd(2000, false)), 2451623.816, 0.003);
    struct Case { double year; bool historical_bce; double same_as_year; };
    // The fraction is dropped downwards, not towards zero: -4003.5 gives -4004 and -0.2 gives -1.
    // With the shift -0.2 ends at 0, while the positive 5.9 just becomes 5.
    const Case cases[] = {
        {1995.5, false, 1995}, {-4003.5, false, -4004}, {-4003, true, -4002},
        {-0.2, true, 0},       {-0.2, false, -1},       {5.9, true, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vernal_equinox_jd(c.year, c.historical_bce), vernal_equinox_jd(c.same_as_year, false)) << c.year;
}

TEST(year_start, refinement_only_within_less_than_a_day) {
    const double jde0 = 2451623.5;
    ASSERT_NE(refine_equinox_jd(jde0), jde0);
    // A gap of exactly one day, on either side, is already too wide; 0.5 after and 0.75 before are
    // narrow enough.
    EXPECT_EQ(equinox_for_crescent(jde0, jde0 + 1), jde0);
    EXPECT_EQ(equinox_for_crescent(jde0, jde0 - 1), jde0);
    EXPECT_EQ(equinox_for_crescent(jde0, jde0 + 12), jde0);
    EXPECT_EQ(equinox_for_crescent(jde0, jde0 + 0.5), refine_equinox_jd(jde0));
    EXPECT_EQ(equinox_for_crescent(jde0, jde0 - 0.75), refine_equinox_jd(jde0));
}

TEST(year_start, equinox_line) {
    struct Case { double equinox; double crescent; const char* line; };
    // Numbers are cut, not rounded, after ten digits: 2449797.59876 keeps three decimals as .598,
    // and 259076.27589, with six digits before the point, keeps four as .2758. Shorter numbers are
    // not padded with zeros.
    const Case cases[] = {
        {2449797.59876, 2449809.19, "Vernal Equinox JD: 2449797.598   Visible New Moon JD: 2449809.19"},
        {259076.27589, 259081.18212, "Vernal Equinox JD: 259076.2758   Visible New Moon JD: 259081.1821"},
        {2451624, 2451620.5, "Vernal Equinox JD: 2451624   Visible New Moon JD: 2451620.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equinox_line_text(c.equinox, c.crescent), c.line);
    }
}

TEST(year_start, known_year_starts) {
    // Year -4003: Abib 1 on Sunday 29 March -4003; year 31: Abib 14 on
    // Wednesday 23 April 31; both without doubt.
    struct Case { double year; double abib_day; const char* date; double weekday; double lunation; };
    const Case cases[] = {
        {-4003, 1, "29 Mar -4003", 0, -73007},
        {31, 14, "23 Apr 31", 3, -23113},
        {1995, 1, "2 Apr 1995", 0, 1178},
    };
    for (const Case& c : cases) {
        const YearStart s = find_year_start(c.year, false, jerusalem_site());
        // Abib 1 is itself day one, so Abib 14 is 13 days on: abib1_jd + 14 - 1.
        const double day = s.abib1_jd + c.abib_day - 1;
        EXPECT_TRUE(s.found) << c.year;
        EXPECT_EQ(evening_date_text(day), c.date) << c.year;
        EXPECT_EQ(weekday_number(day, kWeekdayThreshold), c.weekday) << c.year;
        EXPECT_EQ(s.ambiguity, Ambiguity::certain) << c.year;
        EXPECT_EQ(s.lunation, c.lunation) << c.year;
        EXPECT_FALSE(s.moved) << c.year;
        EXPECT_FALSE(s.moved_table) << c.year;
        EXPECT_EQ(s.first_table.lunation, c.lunation) << c.year;
        // Addresses are compared, so last_table must hand back the table inside s itself and not a
        // copy.
        EXPECT_EQ(&last_table(s), &s.first_table) << c.year;
        EXPECT_EQ(s.evening_jd, s.table.day) << c.year;
        EXPECT_EQ(s.evening_jd, s.first_table.rows.back().day) << c.year;
        EXPECT_EQ(s.abib1_jd, s.table.first_day_of_month) << c.year;
        Console console = make_memory_console("");
        show_year_start(console, s);
        EXPECT_EQ(count_of(screen_text(console), "Vernal Equinox JD:"), 1u) << c.year;
        EXPECT_EQ(printer_text(console), "") << c.year;
    }
}

TEST(year_start, crescent_is_fifteen_minutes_after_sunset_on_the_evening_before) {
    const ReferenceSite site = jerusalem_site();
    const YearStart s = find_year_start(1995, false, site);
    // The 0.25 hours are the fifteen minutes. EXPECT_EQ compares exactly, so even a reordering of
    // these additions could fail in the last bit.
    EXPECT_EQ(s.crescent_jd, (s.abib1_jd - 1) + (s.table.sunset_local_mean_hours + 0.25) / 24 + site.zone_hours / 24);
    EXPECT_EQ(s.equinox_jd, vernal_equinox_jd(1995, false));  // 12 days away: not refined
    Console console = make_memory_console("");
    show_year_start(console, s);
    EXPECT_NE(screen_text(console).find("Vernal Equinox JD: 2449797.598   Visible New Moon JD: 2449809.190\n"),
              std::string::npos);
}

TEST(year_start, a_crescent_before_the_equinox_moves_to_the_next_lunation) {
    // 1999: the crescent of 18 March comes before the equinox of 21 March.
    const YearStart s = find_year_start(1999, false, jerusalem_site());
    EXPECT_TRUE(s.found);
    EXPECT_TRUE(s.moved);
    EXPECT_EQ(s.lunation, lunation_for_year(1999, false) + 1);
    EXPECT_EQ(s.first_table.lunation, lunation_for_year(1999, false));
    ASSERT_TRUE(s.moved_table);
    EXPECT_EQ(s.moved_table->lunation, s.lunation);
    EXPECT_EQ(&last_table(s), &*s.moved_table);
    EXPECT_EQ(s.abib1_jd, s.moved_table->result.first_day_of_month);
    // The first crescent causes the move: 2451257.183 against an equinox of 2451258.567, 1.384
    // days too early. Both times stay in the result while abib1_jd goes on to the next month,
    // about 30 days after that crescent.
    EXPECT_GT(s.equinox_jd, s.crescent_jd);
    EXPECT_LT(s.crescent_jd, s.abib1_jd - 20);  // still the crescent of the first lunation
    EXPECT_EQ(evening_date_text(s.abib1_jd), "18 Apr 1999");
    EXPECT_EQ(s.ambiguity, Ambiguity::certain);

    Console console = make_memory_console("");
    PrintRun run;
    run.chosen = true;
    // Starting at 10 shows that the report adds to the count and does not reset it.
    run.printer_line_count = 10;
    report_year_start(console, run, s);
    const std::string screen = screen_text(console);
    const auto lines = lines_of(screen);
    // First table (2 rows), equinox line, message, second table (3 rows).
    ASSERT_EQ(lines.size(), 2u + 2 + 1 + 1 + 2 + 3);
    EXPECT_EQ(lines[4], "Vernal Equinox JD: 2451258.567   Visible New Moon JD: 2451257.183");
    EXPECT_EQ(lines[5], kMoveMessage);
    EXPECT_EQ(lines[6], kEveningHeadingLine1);
    EXPECT_EQ(count_of(screen, "Vernal Equinox JD:"), 1u);
    EXPECT_EQ(printer_text(console), screen);
    // Only table lines enter the count, 4 for the first table and 5 for the second: 10 + 4 + 5 =
    // 19. The equinox line and the message reach the printer uncounted.
    EXPECT_EQ(run.printer_line_count, 10 + (2 + 2) + (2 + 3));

    Console shown = make_memory_console("");
    show_year_start(shown, s);
    EXPECT_EQ(screen_text(shown), screen);
    EXPECT_EQ(printer_text(shown), "");
}

TEST(year_start, historical_bce_shifts_negative_years_by_one) {
    const ReferenceSite site = jerusalem_site();
    const YearStart a = find_year_start(-4003, true, site);
    const YearStart b = find_year_start(-4002, false, site);
    EXPECT_EQ(a.abib1_jd, b.abib1_jd);
    EXPECT_EQ(a.equinox_jd, b.equinox_jd);
    Console shifted = make_memory_console("");
    Console plain = make_memory_console("");
    show_year_start(shifted, a);
    show_year_start(plain, b);
    // Equal screens also mean that the year as asked, -4003 or -4002, is not written out.
    EXPECT_EQ(screen_text(shifted), screen_text(plain));
}

// The bound of the calculation: no crescent at all (1e15), an Abib 1 found
// a year and more from the year asked (1e6, -1e6), against the last years
// within it on either side.
TEST(year_start, a_year_beyond_the_calculation_is_too_far_and_says_so_in_one_line) {
    struct Case {
        double year;
        bool too_far;
    };
    // The neighbours 109390 and 109391 pin the upper limit to a single year; -200000 only shows
    // that a far negative year is still reached.
    for (const Case c : {Case{1e15, true}, Case{1e6, true}, Case{-1e6, true}, Case{109391, true},
                         Case{109390, false}, Case{-200000, false}, Case{31, false}}) {
        const YearStart s = find_year_start(c.year, false, jerusalem_site());
        EXPECT_EQ(s.too_far, c.too_far) << c.year;
        EXPECT_EQ(s.found, !c.too_far) << c.year;
    }
    const YearStart s = find_year_start(1e15, false, jerusalem_site());
    EXPECT_FALSE(s.moved);
    EXPECT_EQ(year_start_text(s), std::string(kYearTooFarLine) + "\n");
    Console console = make_memory_console("");
    PrintRun run;
    // Printing is switched on so that a stray equinox line would show in the printer text too.
    run.chosen = true;
    report_year_start(console, run, s);
    const std::string screen = screen_text(console);
    EXPECT_EQ(lines_of(screen).back(), kYearTooFarLine);
    EXPECT_EQ(screen.find("Vernal Equinox JD:"), std::string::npos);
    EXPECT_EQ(printer_text(console).find("Vernal Equinox JD:"), std::string::npos);
}
