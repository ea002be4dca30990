#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "easter.h"

using namespace vorella;

namespace {

struct Date {
    long day;
    long month;
};

long floor_div(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
long floor_mod(long a, long b) { return a - b * floor_div(a, b); }

// Gregorian Easter by Knuth's epact method (TAOCP 1.3.2, exercise 14):
// golden number, century corrections, epact, the full moon after the
// equinox and the Sunday after it.
Date knuth_gregorian_easter(long y) {
    const long golden = floor_mod(y, 19) + 1;
    const long century = floor_div(y, 100) + 1;
    const long skipped_leap_days = floor_div(3 * century, 4) - 12;
    const long moon_correction = floor_div(8 * century + 5, 25) - 5;
    const long sunday_key = floor_div(5 * y, 4) - skipped_leap_days - 10;
    long epact = floor_mod(11 * golden + 20 + moon_correction - skipped_leap_days, 30);
    if ((epact == 25 && golden > 11) || epact == 24) ++epact;
    long n = 44 - epact;  // the paschal full moon, a day counted in March
    if (n < 21) n += 30;
    n = n + 7 - floor_mod(sunday_key + n, 7);
    return n > 31 ? Date{n - 31, 4} : Date{n, 3};
}

// Julian-calendar Easter: the full moon of the golden number from the old
// table of paschal full moons, then the first Sunday after it by counting
// the days of the Julian calendar.
Date table_julian_easter(long y) {
    // Paschal full moons for golden numbers 1..19, as days after 21 March.
    static const long full_moon_after_march_21[] = {15, 4, 23, 12, 1, 20, 9, 28, 17, 6,
                                                    25, 14, 3, 22, 11, 0, 19, 8, 27};
    const long full_moon = 21 + full_moon_after_march_21[floor_mod(y, 19)];  // day counted in March
    // Julian Day Number of "0 March" of year y in the Julian calendar, so
    // that day d of March (or d - 31 of April) is march_0 + d.
    const long years = y + 4800;
    const long march_0 = 365 * years + floor_div(years, 4) - 32083;
    long easter = full_moon + 1;
    while (floor_mod(march_0 + easter + 1, 7) != 0) ++easter;  // JDN + 1 mod 7 is 0 on a Sunday
    return easter > 31 ? Date{easter - 31, 4} : Date{easter, 3};
}

}  // namespace

TEST(easter, dates_of_known_years) {
    struct Case {
        double year;
        double day, month;
        double friday_day, friday_month;
    };
    const Case cases[] = {
        {1994, 3, 4, 1, 4},   {1961, 2, 4, 31, 3},  {2000, 23, 4, 21, 4}, {2008, 23, 3, 21, 3},
        {1818, 22, 3, 20, 3}, {1582, 15, 4, 13, 4}, {1583, 10, 4, 8, 4},  {0, 11, 4, 9, 4},
        {-1, 20, 4, 18, 4},   {2285, 22, 3, 20, 3}, {1943, 25, 4, 23, 4}, {2038, 25, 4, 23, 4},
    };
    for (const Case& c : cases) {
        const EasterDate easter = easter_date(c.year);
        const EasterDate friday = good_friday(easter);
        EXPECT_EQ(easter.day, c.day) << c.year;
        EXPECT_EQ(easter.month, c.month) << c.year;
        EXPECT_EQ(friday.day, c.friday_day) << c.year;
        EXPECT_EQ(friday.month, c.friday_month) << c.year;
    }
}

TEST(easter, computus_changes_at_1583) {
    EXPECT_TRUE(uses_julian_computus(1582));
    EXPECT_FALSE(uses_julian_computus(1583));
    EXPECT_TRUE(uses_julian_computus(-1));
}

TEST(easter, good_friday_crosses_into_march) {
    struct Case {
        double easter_day, easter_month, friday_day, friday_month;
    };
    const Case cases[] = {{1, 4, 30, 3}, {2, 4, 31, 3}, {3, 4, 1, 4}, {25, 4, 23, 4}, {22, 3, 20, 3}};
    for (const Case& c : cases) {
        const EasterDate friday = good_friday({c.easter_day, c.easter_month});
        EXPECT_EQ(friday.day, c.friday_day) << c.easter_day << "/" << c.easter_month;
        EXPECT_EQ(friday.month, c.friday_month) << c.easter_day << "/" << c.easter_month;
    }
}

TEST(easter, remainders_are_those_of_floor_division) {
    struct Case {
        double x, m, remainder;
    };
    const Case cases[] = {{0, 19, 0},  {18, 19, 18}, {19, 19, 0},       {-1, 19, 18},       {-19, 19, 0},
                          {-20, 7, 1}, {2000, 100, 0}, {1999, 100, 99}, {-4003, 4, 1}, {143, 31, 19}};
    for (const Case& c : cases) EXPECT_EQ(easter_remainder(c.x, c.m), c.remainder) << c.x << " mod " << c.m;
}

TEST(easter, gregorian_agrees_with_the_epact_method) {
    for (long y = 1583; y <= 40000; ++y) {
        const Date expected = knuth_gregorian_easter(y);
        const EasterDate easter = gregorian_easter(static_cast<double>(y));
        ASSERT_EQ(easter.day, expected.day) << y;
        ASSERT_EQ(easter.month, expected.month) << y;
    }
}

TEST(easter, julian_agrees_with_the_table_of_full_moons) {
    for (long y = -4800; y <= 1582; ++y) {
        const Date expected = table_julian_easter(y);
        const EasterDate easter = julian_easter(static_cast<double>(y));
        ASSERT_EQ(easter.day, expected.day) << y;
        ASSERT_EQ(easter.month, expected.month) << y;
    }
}

// The table and every other caller take Easter of a whole year below 2^51
// from the whole-number steps; the dates must be those of the floating
// form everywhere there. Every year of 6,000,000 around the reform (more
// than the Gregorian rule's whole cycle of 5,700,000 years, and the Julian
// one's 532 many times over), random whole years of every binary length up
// to the limit on both sides of zero, and the neighbours of each power of
// two and ten and of the limit itself, where the floating quotients lose
// their last bits first.
TEST(easter, whole_number_steps_give_the_dates_of_the_floating_form) {
    std::vector<double> years;
    for (double y = -300000; y < 5700000; ++y) years.push_back(y);
    std::mt19937_64 random(20270104);
    for (int bits = 0; bits < 51; ++bits) {
        std::uniform_int_distribution<long long> in_band(1LL << bits, (2LL << bits) - 1);
        for (int i = 0; i < 40000; ++i) {
            const double y = static_cast<double>(in_band(random));
            years.push_back(y);
            years.push_back(-y);
        }
    }
    std::vector<double> landmarks{kWholeNumberEasterYears, kFirstGregorianEasterYear};
    for (int bits = 0; bits <= 51; ++bits) landmarks.push_back(std::ldexp(1.0, bits));
    for (double ten = 1; ten < kWholeNumberEasterYears; ten *= 10) landmarks.push_back(ten);
    for (double landmark : landmarks) {
        for (double step = -1000; step <= 1000; ++step) {
            if (std::fabs(landmark + step) < kWholeNumberEasterYears) {
                years.push_back(landmark + step);
                years.push_back(-(landmark + step));
            }
        }
    }

    std::size_t mismatches = 0;
    for (double y : years) {
        ASSERT_TRUE(has_whole_number_easter(y)) << y;
        const EasterDate floating = uses_julian_computus(y) ? julian_easter(y) : gregorian_easter(y);
        const EasterDate whole = easter_date(y);
        const int march_day = easter_march_day(y);
        const bool same = whole.day == floating.day && whole.month == floating.month &&
                          march_day == static_cast<int>(floating.month == kApril ? floating.day + 31 : floating.day);
        if (!same && ++mismatches <= 10) {
            ADD_FAILURE() << "year " << static_cast<long long>(y) << ": floating " << floating.day << "/"
                          << floating.month << ", whole " << whole.day << "/" << whole.month << ", day in March "
                          << march_day;
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

// Fractional years and years from the limit on keep the floating form.
TEST(easter, other_years_keep_the_floating_form) {
    for (double y : {1995.5, -4003.25, kWholeNumberEasterYears, -kWholeNumberEasterYears, 1e17, -1e17, 1e300}) {
        EXPECT_FALSE(has_whole_number_easter(y)) << y;
        const EasterDate floating = uses_julian_computus(y) ? julian_easter(y) : gregorian_easter(y);
        const EasterDate date = easter_date(y);
        EXPECT_EQ(date.day, floating.day) << y;
        EXPECT_EQ(date.month, floating.month) << y;
    }
}
