// The civil calendar: known days of both calendars and of the suite's, the
// days of a month, UT instants as dates; and a walk over every day from
// -6000 to 10000 in which each day follows the one before in both
// calendars and the suite's floating conversions give the whole-number
// ones' days.
#include <gtest/gtest.h>

#include <cstdint>

#include "civil_days.h"
#include "day_numbers.h"

using namespace vorella;

namespace {

TEST(civil_days, day_numbers_of_dates_in_both_calendars) {
    struct Case {
        CivilDay date;
        DayNumber day_number;
    };
    const Case cases[] = {
        {{2000, 1, 1}, 2451545},  {{1582, 10, 4}, 2299160}, {{1582, 10, 15}, 2299161},
        {{-4712, 1, 1}, 0},       {{1, 1, 1}, 1721424},     {{1900, 3, 1}, 2415080},
        {{1500, 2, 29}, 2268992}, {{-4713, 12, 31}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(day_number_of(c.date), c.day_number) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        const CivilDay back = civil_day_of(c.day_number);
        EXPECT_EQ(back.year, c.date.year);
        EXPECT_EQ(back.month, c.date.month);
        EXPECT_EQ(back.day, c.date.day);
    }
    // The Julian 4 October 1582 was the Gregorian 14 October.
    const CivilDay gregorian = gregorian_day_of(2299160);
    EXPECT_EQ(gregorian.day, 14);
    EXPECT_EQ(gregorian_day_number_of({1582, 10, 14}), 2299160);
}

TEST(civil_days, every_day_number_comes_back) {
    for (DayNumber z = -1000000; z < 3500000; z += 97) {
        EXPECT_EQ(day_number_of(civil_day_of(z)), z);
        EXPECT_EQ(gregorian_day_number_of(gregorian_day_of(z)), z);
    }
}

TEST(civil_days, days_of_a_month) {
    DayNumber days[31];
    struct Case {
        int year, month, count;
    };
    const Case cases[] = {{2024, 2, 29}, {1900, 2, 28}, {1500, 2, 29}, {2023, 4, 30}, {2023, 12, 31}, {1582, 10, 21}};
    for (const Case& c : cases) EXPECT_EQ(days_of_month(c.year, c.month, days), c.count) << c.year << "-" << c.month;
    // October 1582 steps from the 4th to the 15th, one day later in the week.
    ASSERT_EQ(days_of_month(1582, 10, days), 21);
    EXPECT_EQ(days[4] - days[3], 1);
    EXPECT_EQ(civil_day_of(days[4]).day, 15);
    EXPECT_EQ(weekday_of(days[3]), 4);  // Thursday
    EXPECT_EQ(weekday_of(2451545), 6);  // 1 January 2000, a Saturday
}

TEST(civil_days, utc_date_time_rounds_to_the_second) {
    struct Case {
        double jd;
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {2451545.0, 2000, 1, 1, 12, 0, 0},
        {2451545.5 - 0.2 / 86400, 2000, 1, 2, 0, 0, 0},  // 0.2 s before midnight
        {2451544.5 + 59.6 / 86400, 2000, 1, 1, 0, 1, 0},
        {2299160.5, 1582, 10, 15, 0, 0, 0},  // proleptic Gregorian throughout
    };
    for (const Case& c : cases) {
        const UtcDateTime t = utc_date_time(c.jd);
        EXPECT_EQ(t.date.year, c.year);
        EXPECT_EQ(t.date.month, c.month);
        EXPECT_EQ(t.date.day, c.day);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(t.second, c.second);
    }
}

bool gregorian_leap(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
bool julian_leap(std::int64_t year) { return year % 4 == 0; }

// The day after a date, from the month lengths alone.
CivilDay next_day(const CivilDay& d, bool leap) {
    static constexpr int kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int length = d.month == 2 && leap ? 29 : kMonthLengths[d.month - 1];
    if (d.day < length) return {d.year, d.month, d.day + 1};
    if (d.month < 12) return {d.year, d.month + 1, 1};
    return {d.year + 1, 1, 1};
}

bool same_day(const CivilDay& a, const CivilDay& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }
bool same_day(const CivilDate& floating, const CivilDay& d) {
    return floating.year == static_cast<double>(d.year) && floating.month == d.month && floating.day == d.day;
}

// Every day from 1 January -6000 to 31 December 10000 (Gregorian; the walk
// covers the same span of the Julian calendar within a few weeks).
TEST(civil_days, every_day_from_minus_6000_to_10000_follows_the_day_before_in_both_calendars) {
    const DayNumber first = gregorian_day_number_of({-6000, 1, 1});
    const DayNumber last = gregorian_day_number_of({10000, 12, 31});
    // gregorian_date_of and julian_date_of take the whole-number road on this span.
    ASSERT_EQ(first, kFirstWalkedDay);
    ASSERT_EQ(last, kLastWalkedDay);
    CivilDay gregorian = gregorian_day_of(first);
    CivilDay julian = julian_day_of(first);
    int weekday = weekday_of(first);
    int failures = 0;
    auto fail = [&failures](DayNumber z, const char* what) {
        if (++failures <= 10) ADD_FAILURE() << "day number " << z << ": " << what;
    };
    ASSERT_TRUE(same_day(gregorian, {-6000, 1, 1}));
    for (DayNumber z = first; z <= last; ++z) {
        if (z > first) {
            const CivilDay next_gregorian = next_day(gregorian, gregorian_leap(gregorian.year));
            const CivilDay next_julian = next_day(julian, julian_leap(julian.year));
            gregorian = gregorian_day_of(z);
            julian = julian_day_of(z);
            weekday = (weekday + 1) % 7;
            if (!same_day(gregorian, next_gregorian)) fail(z, "the Gregorian date does not follow the day before");
            if (!same_day(julian, next_julian)) fail(z, "the Julian date does not follow the day before");
            if (weekday_of(z) != weekday) fail(z, "the weekday does not follow the day before");
        }
        if (gregorian_day_number_of(gregorian) != z) fail(z, "the Gregorian date does not come back");
        if (julian_day_number_of(julian) != z) fail(z, "the Julian date does not come back");
        if (!same_day(civil_day_of(z), z < kFirstGregorianDay ? julian : gregorian)) fail(z, "the suite's date");

        // The suite's floating conversions give the same days both ways.
        const double zf = static_cast<double>(z);
        if (!same_day(day_number_to_gregorian(zf), gregorian)) fail(z, "day_number_to_gregorian");
        if (!same_day(day_number_to_julian(zf), julian)) fail(z, "day_number_to_julian");
        const double g = gregorian_to_day_number(gregorian.day, gregorian.month, static_cast<double>(gregorian.year)).day_number;
        if (g != zf) fail(z, "gregorian_to_day_number");
        if (julian_to_day_number(julian.day, julian.month, static_cast<double>(julian.year)) != zf)
            fail(z, "julian_to_day_number");
        if (!same_day(gregorian_date_of(zf), gregorian) || !same_day(julian_date_of(zf), julian))
            fail(z, "the whole days of the floating conversions");
    }
    EXPECT_TRUE(same_day(gregorian, {10000, 12, 31}));
    EXPECT_EQ(failures, 0);
}

// The Julian calendar's own known days: its epoch and the reform's eve.
TEST(civil_days, julian_calendar_days) {
    EXPECT_EQ(julian_day_number_of({-4712, 1, 1}), 0);
    EXPECT_EQ(julian_day_number_of({1582, 10, 4}), 2299160);
    EXPECT_EQ(julian_day_number_of({1582, 10, 5}), kFirstGregorianDay);
    EXPECT_TRUE(same_day(julian_day_of(2451545), {1999, 12, 19}));
    EXPECT_TRUE(same_day(julian_day_of(-1), {-4713, 12, 31}));
}

// vorella takes years far beyond any calendar's use: the whole-number
// calendar holds them, and the floating conversions still agree there.
TEST(civil_days, years_in_the_billions) {
    const CivilDay far{3000000000, 3, 1};
    const DayNumber z = gregorian_day_number_of(far);
    EXPECT_TRUE(same_day(gregorian_day_of(z), far));
    EXPECT_TRUE(same_day(gregorian_day_of(z - 1), {3000000000, 2, 29}));  // a multiple of 400: a leap year
    EXPECT_TRUE(same_day(gregorian_date_of(static_cast<double>(z)), far));
}

}  // namespace
