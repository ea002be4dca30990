/*
 * Pins the conversions between day numbers and civil dates, the weekday count and the texts built
 * from them to known values. Conversion is checked from day number to date, then from date to day
 * number, then as a round trip. The text tests come last and rest on the same conversions and the
 * same weekday rule. Weekdays run from 0 for Sunday to 6 for Saturday, and years count through a
 * year 0.
 */
#include <gtest/gtest.h>

#include "date_texts.h"
#include "day_numbers.h"

using namespace vorella;

namespace {
std::string gregorian_text(double z) { return date_text(day_number_to_gregorian(z)); }
std::string julian_text(double z) { return date_text(day_number_to_julian(z)); }
}  // namespace

TEST(day_numbers, known_days_in_both_calendars) {
    struct Case { double z; const char* gregorian; const char* julian; double weekday_astronomical; };
    // Neither converter applies a changeover: the Julian column still reads 5 Oct 1582 on day
    // 2299161, and the Gregorian one runs back before 1582.
    const Case cases[] = {
        {2451545, "1 Jan 2000", "19 Dec 1999", 6},
        {2299160, "14 Oct 1582", "4 Oct 1582", 4},
        {2299161, "15 Oct 1582", "5 Oct 1582", 5},
        {0, "24 Nov -4713", "1 Jan -4712", 1},
        {1721423, "29 Dec 0", "31 Dec 0", 5},
        {1721424, "30 Dec 0", "1 Jan 1", 6},
        {2451604, "29 Feb 2000", "16 Feb 2000", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gregorian_text(c.z), c.gregorian) << c.z;
        EXPECT_EQ(julian_text(c.z), c.julian) << c.z;
        // A threshold below all these days switches the early-day shift off, leaving the plain
        // count: 2451545 + 1 leaves 6 when divided by 7, a Saturday.
        EXPECT_EQ(weekday_number(c.z, -1e300), c.weekday_astronomical) << c.z;
    }
}

TEST(day_numbers, gregorian_dates_to_day_numbers) {
    EXPECT_EQ(gregorian_to_day_number(24, 11, -4713).day_number, 0);
    EXPECT_EQ(gregorian_to_day_number(1, 1, 2000).day_number, 2451545);
    EXPECT_EQ(gregorian_to_day_number(29, 2, 2000).day_number, 2451604);
    EXPECT_EQ(gregorian_to_day_number(1, 3, 2000).day_number, 2451605);
    EXPECT_EQ(gregorian_to_day_number(31, 2, 2000).day_number, 2451606);  // read as 2 March
    const DayNumberConversion january = gregorian_to_day_number(1, 1, 2000);
    // January counts as month 13 of the year before, which puts the leap day at the end of the
    // counted year; April keeps its own year.
    EXPECT_EQ(january.adjusted_year, 1999);
    EXPECT_EQ(january.adjusted_month, 13);
    EXPECT_EQ(gregorian_to_day_number(5, 4, 2000).adjusted_year, 2000);
}

TEST(day_numbers, round_trip_over_negative_and_positive_day_numbers) {
    // Starting below 0 covers the range where truncating and flooring a quotient differ.
    for (double z = -3000000; z <= 6000000; z += 997) {
        const CivilDate date = day_number_to_gregorian(z);
        ASSERT_EQ(gregorian_to_day_number(date.day, date.month, date.year).day_number, z) << z;
    }
}

// The fraction is carried into the day of the month and leaves the weekday alone.
TEST(day_numbers, fraction_stays_in_the_day) {
    EXPECT_EQ(day_number_to_gregorian(2451545.5).day, 1.5);
    EXPECT_EQ(weekday_number(2451545.5, kWeekdayThreshold), 6);
}

TEST(day_numbers, weekday_shift_at_the_threshold) {
    // The threshold day itself is still shifted: 1170722 has the plain weekday 1 and reads 2,
    // while 1170723 reads its plain 2.
    EXPECT_EQ(weekday_number(1170721, kWeekdayThreshold), 1);
    EXPECT_EQ(weekday_number(1170722, kWeekdayThreshold), 2);
    EXPECT_EQ(weekday_number(1170723, kWeekdayThreshold), 2);
    EXPECT_EQ(weekday_number(0, kWeekdayThreshold), 2);
    EXPECT_EQ(weekday_number(1300000, kMirethWeekdayThreshold), 4);
    EXPECT_EQ(weekday_number(1300001, kMirethWeekdayThreshold), 4);
}

TEST(date_texts, words_and_texts) {
    EXPECT_EQ(month_text(1), " Jan ");
    EXPECT_EQ(month_text(12), " Dec ");
    EXPECT_EQ(weekday_word(6), " Sabbath (Sat.), ");
    EXPECT_EQ(civil_weekday_word(2), " Tuesday,");
    // The ordinal is one more than the weekday number, as Sunday is 0.
    EXPECT_EQ(creation_weekday_word(4), "the Fifth day (Thurs),");
    EXPECT_EQ(signed_year_text(-4003), "-4003");
    EXPECT_EQ(signed_year_text(0), "0");
    EXPECT_EQ(unsigned_year_text(-4003), "4003");
    EXPECT_EQ(date_text({5, 4, 2000}), "5 Apr 2000");
    EXPECT_EQ(slash_text(1, 1, 6001), " 1/1/6001");
    EXPECT_EQ(slash_text(1.5, 13, -1), " 1.5/13/-1");
}

TEST(date_texts, texts_of_a_day_number) {
    struct Case { double z; double threshold; double weekday; const char* with_weekday; const char* slashed; };
    // Day 1170027 has the plain weekday 6; the shift wraps it to 0, not 7.
    const Case cases[] = {
        {2449823, kWeekdayThreshold, 6, " Sabbath (Sat.), 15 Apr 1995", "15/ Apr /1995"},
        {2451545, kWeekdayThreshold, 6, " Sabbath (Sat.), 1 Jan 2000", "1/ Jan /2000"},
        {1170027, kWeekdayThreshold, 0, " Sunday, 28 Apr -1509", "28/ Apr /-1509"},
        // Up to the threshold the weekday is one later than the astronomical
        // count, so the day after it has the same weekday.
        {1170722, kWeekdayThreshold, 2, " Tuesday, 23 Mar -1507", "23/ Mar /-1507"},
        {1170723, kWeekdayThreshold, 2, " Tuesday, 24 Mar -1507", "24/ Mar /-1507"},
        {1170723, kMirethWeekdayThreshold, 3, " Wednesday, 24 Mar -1507", "24/ Mar /-1507"},
    };
    for (const Case& c : cases) {
        const DayTexts texts = day_texts(c.z, c.threshold);
        EXPECT_EQ(texts.weekday, c.weekday) << c.z;
        EXPECT_EQ(texts.weekday, weekday_number(c.z, c.threshold)) << c.z;
        EXPECT_EQ(weekday_and_date_text(texts), c.with_weekday) << c.z;
        EXPECT_EQ(std::string(texts.weekday_word) + date_text(texts), c.with_weekday) << c.z;
        EXPECT_EQ(slashed_date_text(texts), c.slashed) << c.z;
    }
}
