#include <gtest/gtest.h>

#include <cmath>

#include "astro_constants.h"
#include "new_moon.h"

using namespace vorella;

TEST(new_moon, conjunctions_agree_with_observed_new_moons) {
    // True new moons in dynamical time (JDE); the low-precision series is
    // good to a few minutes.
    struct Case { double k; double jde; };
    const Case cases[] = {
        {0, 2415021.0771},    // 1900 January 1, about 13:51
        {954, 2443192.6512},  // 1977 February 18, 03:37
    };
    for (const Case& c : cases) EXPECT_NEAR(compute_conjunction(c.k).jde, c.jde, 0.003) << c.k;
}

TEST(new_moon, lunation_zero_has_the_epoch_delta_t) {
    const Conjunction c = compute_conjunction(0);
    EXPECT_EQ(c.k, 0);
    EXPECT_EQ(c.centuries, 0);
    EXPECT_EQ(c.delta_t, 0.41 / 1440);
    EXPECT_EQ(c.jd, c.jde - c.delta_t);
    EXPECT_EQ(c.first_evening, 2415021);  // 13:51 UT is before 16:48: same civil date
    // The epoch constant plus the corrections at Tk = 0.
    const double s = new_moon_correction(0, 359.2242 * RAD, 306.0253 * RAD, 21.2964 * RAD);
    EXPECT_EQ(c.jde, 2415020.75933 + 0.00033 * std::sin(166.56 * RAD) + s);
}

TEST(new_moon, delta_t_is_taken_from_the_lunation_and_grows_into_hours) {
    // Lunation -73007 (year -4003): Tk about -59 centuries.
    const Conjunction c = compute_conjunction(-73007);
    EXPECT_EQ(c.delta_t, delta_t_days(-73007 / 1236.85));
    EXPECT_GT(c.delta_t * 24, 27);
    EXPECT_EQ(c.jd, c.jde - c.delta_t);
    // Delta T moves this conjunction back across noon into the previous day.
    EXPECT_EQ(std::floor(c.jde), 259081);
    EXPECT_EQ(c.first_evening, 259080);
}

TEST(new_moon, early_epoch_shift_applies_strictly_before_the_boundary) {
    EXPECT_EQ(early_epoch_adjusted(1483746), 1483746);
    EXPECT_EQ(early_epoch_adjusted(1483745.999), 1483745.999 - 0.02778);
    EXPECT_EQ(early_epoch_adjusted(2451545), 2451545);
}

TEST(new_moon, first_evening_moves_only_for_a_fraction_above_0_7) {
    struct Case { double jd; double first_evening; };
    const Case cases[] = {
        {0.7, 0},                   // a fraction of exactly 0.7 stays
        {0.7000000000000001, 1},
        {2451545.5, 2451545},
        {2451545.75, 2451546},
        {-10.25, -10},              // fraction .75 of day -11
        {-10.5, -11},
    };
    for (const Case& c : cases) EXPECT_EQ(first_evening_of(c.jd), c.first_evening) << c.jd;
}

TEST(new_moon, consecutive_lunations_are_a_synodic_month_apart_for_any_k) {
    for (double k : {-80000.0, -73007.0, -31536.0, -1.0, 0.0, 1178.0, 100000.0}) {
        const double month = compute_conjunction(k + 1).jde - compute_conjunction(k).jde;
        EXPECT_GT(month, 29.2) << k;
        EXPECT_LT(month, 29.9) << k;
    }
}

TEST(angles, reduction_lands_in_one_turn_also_below_zero) {
    struct Case { double x; double reduced; };
    const Case cases[] = {{0, 0}, {360, 0}, {-30, 330}, {-720, 0}, {725, 5}, {-0.5, 359.5}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(reduce_degrees(c.x), c.reduced) << c.x;
    EXPECT_DOUBLE_EQ(reduce_hours(-1), 23);
    EXPECT_DOUBLE_EQ(reduce_hours(49), 1);
}

TEST(angles, quadrant_rule) {
    // (y, x) around the circle: results in [0, 2 pi); y or x exactly 0 keeps the arctangent.
    struct Case { double y; double x; double angle; };
    const Case cases[] = {
        {1, 1, PI / 4},   {1, -1, 3 * PI / 4}, {-1, -1, 5 * PI / 4}, {-1, 1, 7 * PI / 4},
        {0, 1, 0},        {0, -1, 0},          {1, 0, HALF_PI},      {-1, 0, -HALF_PI},
    };
    for (const Case& c : cases) EXPECT_NEAR(quadrant_angle(c.y, c.x), c.angle, 1e-12) << c.y << " " << c.x;
    EXPECT_NEAR(arcsine(0.5), PI / 6, 1e-12);
    EXPECT_NEAR(arccosine(0.5), PI / 3, 1e-12);
}
