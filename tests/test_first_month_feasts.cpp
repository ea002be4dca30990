/*
 * Derives the spring feasts from Abib 1 and checks both the day numbers and the lines reported
 * about them. A YearStart goes into first_month_feasts, whose result report_first_month_feasts
 * writes to the screen and, if the run is chosen, to the printer. The doubt about Abib 1 adds an
 * opening line, and a closing one when it would also move the Wave Offering and Pentecost by a
 * week. The Sunday form affects the printer copy alone.
 */
#include <gtest/gtest.h>

#include "day_numbers.h"
#include "first_month_feasts.h"
#include "first_month_report.h"
#include "session.h"

using namespace vorella;
using vorella::testing::lines_of;

namespace {

// These neighbouring days put Abib 21, which is 20 days later, on either side of the week's end.
// Moving Abib 1 from one to the other moves the Wave Offering by a whole week.
constexpr double kSunday2Apr1995 = 2449810;  // Abib 21 then falls on Sabbath 22 Apr 1995
constexpr double kMonday3Apr1995 = 2449811;  // Abib 21 then falls on Sunday 23 Apr 1995

// Sets the fields the feasts are worked out from, without running a crescent search.
YearStart year_start(double abib1, Ambiguity ambiguity) {
    YearStart start;
    start.abib1_jd = abib1;
    start.ambiguity = ambiguity;
    start.found = true;
    return start;
}

// Screen and printer lines are kept apart because the two can differ in the form of their Sunday
// dates.
struct Written {
    std::vector<std::string> screen;
    std::vector<std::string> printer;
};

// Each call uses a new console and run, so nothing carries over between calls. With printing false
// the printer list comes back empty.
Written feasts(double abib1, Ambiguity ambiguity, SundayForm form, bool printing) {
    Console console = make_memory_console("");
    PrintRun run;
    run.chosen = printing;
    report_first_month_feasts(console, run, first_month_feasts(year_start(abib1, ambiguity)), form);
    return {lines_of(screen_text(console)), lines_of(printer_text(console))};
}

}  // namespace

// Tries all 21 pairs of weekday and ambiguity. Weekday 0 is Sunday and 6 the Sabbath. A Sabbath
// Abib 21 that moves a day later becomes a Sunday and takes the Wave Offering with it; a Sunday
// Abib 21 that moves a day earlier loses it to the Sunday before. Other pairs stay within the same
// week.
TEST(first_month_feasts, week_shift_only_when_abib_21_crosses_the_week_end) {
    for (double weekday = 0; weekday <= 6; ++weekday) {
        for (Ambiguity ambiguity : {Ambiguity::possibly_earlier, Ambiguity::possibly_later, Ambiguity::certain}) {
            WeekShift expected = WeekShift::none;
            if (weekday == 6 && ambiguity == Ambiguity::possibly_later) expected = WeekShift::week_later;
            if (weekday == 0 && ambiguity == Ambiguity::possibly_earlier) expected = WeekShift::week_earlier;
            EXPECT_EQ(week_shift(weekday, ambiguity), expected) << weekday << " " << static_cast<int>(ambiguity);
        }
    }
}

// Abib 21 is 2449810 + 20 = 2449830, a Sabbath. The Sunday before it is 2449824, 16 April, which
// is Abib 15, and 49 days later comes 4 June.
TEST(first_month_feasts, abib_21_on_the_sabbath_puts_the_wave_offering_on_abib_15) {
    const Written written = feasts(kSunday2Apr1995, Ambiguity::possibly_later, SundayForm::plain, false);
    const std::vector<std::string> expected = {
        "Abib 1, Passover and Feast of Unleavened Bread are possibly one day later.",
        "Abib 1 is Sunday, 2 Apr 1995",
        "Passover is Sabbath (Sat.), 15 Apr 1995",
        "The Feast of Unleavened Bread runs from Sunday, 16 Apr 1995",
        "to Sabbath (Sat.), 22 Apr 1995",
        "The Wave Offering (the First-fruit) is Sunday, 16 Apr 1995",
        "First-fruits  (Pentecost) is Sunday, 4 Jun 1995",
        "If Abib 1 is later then Wave Offering and Pentecost are one week later.",
    };
    EXPECT_EQ(written.screen, expected);
    EXPECT_TRUE(written.printer.empty());
}

// Abib 21 is 2449831, already a Sunday, so no step back is made. Both Sundays come out one week
// after those of the previous test although Abib 1 moved by one day, which is the shift the
// closing lines announce.
TEST(first_month_feasts, abib_21_on_a_sunday_is_the_wave_offering_itself) {
    const Written written = feasts(kMonday3Apr1995, Ambiguity::possibly_earlier, SundayForm::plain, false);
    const std::vector<std::string> expected = {
        "Abib 1, Passover and Feast of Unleavened Bread are possibly one day earlier.",
        "Abib 1 is Monday, 3 Apr 1995",
        "Passover is Sunday, 16 Apr 1995",
        "The Feast of Unleavened Bread runs from Monday, 17 Apr 1995",
        "to Sunday, 23 Apr 1995",
        "The Wave Offering (the First-fruit) is Sunday, 23 Apr 1995",
        "First-fruits  (Pentecost) is Sunday, 11 Jun 1995",
        "If Abib 1 is earlier then Wave Offering and Pentecost are one week earlier.",
    };
    EXPECT_EQ(written.screen, expected);
}

// With a certain Abib 1 the opening and closing lines about doubt disappear, leaving six lines.
TEST(first_month_feasts, printer_copy_is_plain_or_slashed_only_in_the_sunday_lines) {
    const Written plain = feasts(kSunday2Apr1995, Ambiguity::certain, SundayForm::plain, true);
    const Written slashed = feasts(kSunday2Apr1995, Ambiguity::certain, SundayForm::slashed, true);
    const std::vector<std::string> screen = {
        "Abib 1 is Sunday, 2 Apr 1995",
        "Passover is Sabbath (Sat.), 15 Apr 1995",
        "The Feast of Unleavened Bread runs from Sunday, 16 Apr 1995",
        "to Sabbath (Sat.), 22 Apr 1995",
        "The Wave Offering (the First-fruit) is Sunday, 16 Apr 1995",
        "First-fruits  (Pentecost) is Sunday, 4 Jun 1995",
    };
    EXPECT_EQ(plain.screen, screen);
    EXPECT_EQ(plain.printer, screen);
    EXPECT_EQ(slashed.screen, screen);
    std::vector<std::string> slashed_paper = screen;
    slashed_paper[4] = "The Wave Offering (the First-fruit) is Sunday, 16/ Apr /1995";
    slashed_paper[5] = "First-fruits  (Pentecost) is Sunday, 4/ Jun /1995";
    EXPECT_EQ(slashed.printer, slashed_paper);
}

TEST(first_month_feasts, slashed_year_keeps_its_minus_sign) {
    const Written written = feasts(1170013, Ambiguity::certain, SundayForm::slashed, true);  // Abib 1 of -1509
    // The lines are read by index below, so a wrong count must end the test first.
    ASSERT_EQ(written.printer.size(), 6u);
    // The sign belongs to the year and follows the slash; the screen keeps spaces even in the
    // slashed form.
    EXPECT_EQ(written.printer[4], "The Wave Offering (the First-fruit) is Sunday, 28/ Apr /-1509");
    EXPECT_EQ(written.screen[4], "The Wave Offering (the First-fruit) is Sunday, 28 Apr -1509");
}

// The days of the block follow from Abib 1 alone; the Wave Offering is the
// Sunday on or before Abib 21 whatever weekday Abib 1 has.
TEST(first_month_feasts, the_wave_offering_is_the_sunday_within_the_feast) {
    // Seven consecutive days give Abib 1 each weekday once.
    for (double abib1 = kSunday2Apr1995; abib1 < kSunday2Apr1995 + 7; ++abib1) {
        const FirstMonthFeasts f = first_month_feasts(year_start(abib1, Ambiguity::certain));
        EXPECT_EQ(f.passover, abib1 + 13);
        EXPECT_EQ(f.unleavened_bread_first, abib1 + 14);
        EXPECT_EQ(f.unleavened_bread_last, abib1 + 20);
        EXPECT_EQ(f.abib21_weekday, weekday_number(f.unleavened_bread_last, kWeekdayThreshold));
        // Abib 15 to 21 are seven days and so hold exactly one Sunday. This check and the two
        // range checks after it therefore allow a single day.
        EXPECT_EQ(weekday_number(f.wave_offering, kWeekdayThreshold), 0) << abib1;
        EXPECT_GE(f.wave_offering, f.unleavened_bread_first) << abib1;
        EXPECT_LE(f.wave_offering, f.unleavened_bread_last) << abib1;
        // Seven full weeks, so Pentecost is a Sunday too.
        EXPECT_EQ(f.pentecost, f.wave_offering + 49);
    }
}
