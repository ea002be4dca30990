// Year after year: the year reached in one go is the one a loop adding one
// reaches, bit for bit, wherever the additions round.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "year_steps.h"

using vorella::year_after_steps;

namespace {

constexpr double kTwo52 = 4503599627370496.0;
constexpr double kTwo53 = 9007199254740992.0;

// Compares year_after_steps with the loop for every step count up to `steps`.
void expect_same_as_the_loop(double first, std::uint64_t steps) {
    double year = first;
    for (std::uint64_t n = 0; n <= steps; ++n) {
        const double reached = year_after_steps(first, n);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(reached), std::bit_cast<std::uint64_t>(year))
            << "from " << first << " (" << std::hexfloat << first << std::defaultfloat << ") after " << n
            << " steps: " << reached << " instead of " << year;
        year = year + 1;
    }
}

}  // namespace

TEST(year_steps, every_step_count_gives_the_year_of_the_loop) {
    const double starts[] = {
        0, -0.0, 1995, -6000, -4003, 1e15,              // whole years
        -4003.5, 0.1, -0.3, 1.7, 2047.3, -1000.3,        // fractions crossing zero and powers of two
        1023.9999999999999, 2047.9999999999998, std::nextafter(1.0, 2.0), std::nextafter(-1.0, 0.0),
        1e-5, -1e-5, 1e-300, -1e-300, 5e-324,            // too fine for any addition to keep them
        kTwo52 - 1.5, kTwo52 - 0.5, kTwo52 - 2.75,       // fractions up to the last binade that has them
        kTwo53 - 100, kTwo53 - 1, kTwo53, kTwo53 + 2, kTwo53 + 4,  // one no longer moves the year
        -kTwo53, -kTwo53 - 2, -kTwo53 - 4, -kTwo53 - 6, // from below -2^53 a tie may move it once
        1e300, -1e300,
    };
    for (double first : starts) expect_same_as_the_loop(first, 3000);
}

TEST(year_steps, random_fractional_years) {
    std::mt19937_64 random(20240405);
    std::uniform_real_distribution<double> exponent(-12, 53);
    for (int n = 0; n < 300; ++n) {
        const double magnitude = std::exp2(exponent(random));
        const double first = (random() & 1 ? -magnitude : magnitude);
        expect_same_as_the_loop(first, 600);
    }
}

TEST(year_steps, long_runs_across_many_powers_of_two) {
    struct Case {
        double first;
        std::uint64_t steps;
    } cases[] = {
        {0.1, 1u << 22},
        {-3000000.7, 1u << 23},          // through zero and up past 2^22
        {kTwo53 - 5000000, 6000000},     // reaches 2^53 and stays there
        {-kTwo53 - 6, 1u << 22},
    };
    for (const Case& c : cases) {
        double year = c.first;
        for (std::uint64_t n = 0; n < c.steps; ++n) year = year + 1;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(year_after_steps(c.first, c.steps)), std::bit_cast<std::uint64_t>(year))
            << c.first << " after " << c.steps;
    }
    // Far beyond any loop: a run from year 0 ends on 2^53 however long it goes.
    EXPECT_EQ(year_after_steps(0, std::uint64_t{1} << 62), kTwo53);
    EXPECT_EQ(year_after_steps(-1e6, std::uint64_t{1} << 60), kTwo53);
}

TEST(year_steps, years_that_are_not_numbers_stay_as_they_are) {
    EXPECT_TRUE(std::isnan(year_after_steps(std::nan(""), 5)));
    EXPECT_EQ(year_after_steps(INFINITY, 5), INFINITY);
    EXPECT_EQ(year_after_steps(-INFINITY, 5), -INFINITY);
}

// The count of a run's years is that of the loop that visits them: each
// year after the first while it is at most the final year.
TEST(year_steps, years_through_counts_the_years_the_loop_visits) {
    using vorella::years_through;
    const auto loop_count = [](double first, double final_year) {
        std::uint64_t count = 1;
        for (double year = first; year + 1 <= final_year && year + 1 != year; year = year + 1) ++count;
        return count;
    };
    struct Case { double first, final_year; };
    const Case cases[] = {
        {-6000, 10000}, {1995, 1995},  {1995, 1995.9}, {1995.5, 1996.4}, {1995.5, 1996.5}, {-0.3, 2.7},
        {0.1, 4100.1},  {-4003.5, -4003}, {2047.3, 2050.3}, {1e-300, 3}, {kTwo52 - 10.5, kTwo52 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(years_through(c.first, c.final_year, 1u << 30), loop_count(c.first, c.final_year))
            << c.first << " .. " << c.final_year;
    }
    struct Bound { double first, final_year; std::uint64_t most, count; };
    const Bound bounds[] = {
        {1, 1000000, 1000, 1000},               // longer than the bound
        {1, 10, 0, 0},       {1, 10, 1, 1},     // bounds below one year
        {5, 4, 100, 1},                         // a final year before the first: the first alone
        {std::nan(""), 10, 100, 1},
        {kTwo52, kTwo52 + 4, 100, 100},         // where adding one rounds: no count
        {-kTwo53, 0, 100, 100},   {0, INFINITY, 100, 100},
    };
    for (const Bound& b : bounds) {
        EXPECT_EQ(years_through(b.first, b.final_year, b.most), b.count) << b.first << " .. " << b.final_year;
    }
}
