/*
 * Runs month_starts_of_year for the Jerusalem site and checks the list of months it returns. One
 * test holds 1995 against fixed dates and verdicts, and the next checks that the month lengths
 * agree with the first days. The last two cover the two ways of counting years before the common
 * era and years too distant to answer. Expected dates go through the same day numbering as the
 * results, so they are compared exactly, without a tolerance.
 */
#include <gtest/gtest.h>

#include "day_numbers.h"
#include "evening_table.h"
#include "month_starts.h"

using namespace vorella;

namespace {

// The year is counted astronomically, with a year 0, so 4003 BCE has to be passed as -4002.
double day_of(double day, double month, double year) { return gregorian_to_day_number(day, month, year).day_number; }

}  // namespace

// The months of 1995 as the new-moon listing prints them: the evening of
// the crescent, the first day and the verdict of that evening.
TEST(month_starts, fourteen_months_of_1995) {
    struct Month { double evening_day, evening_month, evening_year, first_day, first_month, first_year; Verdict verdict; };
    const Month expected[] = {
        {1, 4, 1995, 2, 4, 1995, Verdict::visible},
        {1, 5, 1995, 2, 5, 1995, Verdict::visible},
        {30, 5, 1995, 1, 6, 1995, Verdict::probably_not_visible},  // day 1 two days after the evening
        {29, 6, 1995, 30, 6, 1995, Verdict::visible},
        {29, 7, 1995, 30, 7, 1995, Verdict::visible},
        {28, 8, 1995, 29, 8, 1995, Verdict::visible},
        {26, 9, 1995, 27, 9, 1995, Verdict::visible},
        {25, 10, 1995, 26, 10, 1995, Verdict::visible},
        {23, 11, 1995, 24, 11, 1995, Verdict::probably_visible},
        {23, 12, 1995, 24, 12, 1995, Verdict::visible},
        {21, 1, 1996, 22, 1, 1996, Verdict::visible},
        {20, 2, 1996, 21, 2, 1996, Verdict::visible},
        {20, 3, 1996, 21, 3, 1996, Verdict::visible},
        {19, 4, 1996, 20, 4, 1996, Verdict::visible},
    };
    const MonthStartsOfYear starts = month_starts_of_year(1995, true, jerusalem_site());
    ASSERT_TRUE(starts.found);
    EXPECT_FALSE(starts.unfinished_table);
    // Must stop the test on a mismatch: the loop runs over the result's size but also indexes
    // expected, and a longer result would read past its end.
    ASSERT_EQ(starts.months.size(), std::size(expected));
    for (std::size_t i = 0; i < starts.months.size(); ++i) {
        const MonthStart& month = starts.months[i];
        const Month& e = expected[i];
        EXPECT_EQ(month.number, static_cast<int>(i) + 1);
        EXPECT_EQ(month.crescent_evening, day_of(e.evening_day, e.evening_month, e.evening_year)) << month.number;
        EXPECT_EQ(month.first_day, day_of(e.first_day, e.first_month, e.first_year)) << month.number;
        EXPECT_EQ(month.verdict, e.verdict) << month.number;
        EXPECT_EQ(month.ambiguity, ambiguity_of(e.verdict)) << month.number;
        // The month's table has to end on the evening that decided it, with no rows after it.
        EXPECT_EQ(month.table.rows.back().day, month.crescent_evening) << month.number;
        EXPECT_EQ(month.weekday, weekday_number(month.first_day, kWeekdayThreshold)) << month.number;
    }
    // The loop takes its weekdays from weekday_number, so these two known dates pin the numbering
    // itself. They are 384 days apart, and 384 mod 7 is 6, which leads from 0 to 6.
    EXPECT_EQ(starts.months.front().weekday, 0);  // Sunday 2 Apr 1995
    EXPECT_EQ(starts.months.back().weekday, 6);   // Sabbath 20 Apr 1996
}

TEST(month_starts, each_length_reaches_the_next_first_day_and_the_last_is_unknown) {
    const MonthStartsOfYear starts = month_starts_of_year(1995, true, jerusalem_site());
    ASSERT_EQ(starts.months.size(), static_cast<std::size_t>(kMonthsListed));
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < starts.months.size(); ++i) {
        ASSERT_TRUE(starts.months[i].length) << i;
        // For example, month 3 runs from 1 June to 30 June 1995, which gives 29.
        EXPECT_EQ(*starts.months[i].length, starts.months[i + 1].first_day - starts.months[i].first_day);
        EXPECT_TRUE(*starts.months[i].length == 29 || *starts.months[i].length == 30) << i;
    }
    EXPECT_FALSE(starts.months.back().length);
}

// The listing reads -4003 as 4003 BCE, which is astronomical -4002.
TEST(month_starts, a_year_before_the_common_era_in_either_reading) {
    const MonthStartsOfYear historical = month_starts_of_year(-4003, true, jerusalem_site());
    const MonthStartsOfYear astronomical = month_starts_of_year(-4002, false, jerusalem_site());
    ASSERT_TRUE(historical.found && astronomical.found);
    EXPECT_EQ(historical.months.front().first_day, day_of(19, 3, -4002));
    EXPECT_EQ(historical.months.front().ambiguity, Ambiguity::possibly_earlier);
    for (std::size_t i = 0; i < historical.months.size(); ++i)
        EXPECT_EQ(historical.months[i].first_day, astronomical.months[i].first_day) << i;
}

TEST(month_starts, a_year_beyond_the_calculation_is_too_far) {
    // No crescent at all (1e15), and a first month found a year and more
    // from the year asked (1e6): neither is an answer.
    for (const double year : {1e15, 1e6, -1e6}) {
        const MonthStartsOfYear starts = month_starts_of_year(year, true, jerusalem_site());
        EXPECT_FALSE(starts.found) << year;
        EXPECT_TRUE(starts.too_far) << year;
        EXPECT_TRUE(starts.months.empty()) << year;
        EXPECT_FALSE(starts.unfinished_table) << year;
    }
    // A distant year that is still within reach, so the limit lies somewhere between 100000 and
    // 1e6.
    EXPECT_FALSE(month_starts_of_year(100000, true, jerusalem_site()).too_far);
}
