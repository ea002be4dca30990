#include <gtest/gtest.h>

#include "astro_constants.h"
#include "moon.h"

using namespace vorella;

TEST(moon, position_agrees_with_a_reference_ephemeris) {
    // 1992 April 12, 0h dynamical time (JDE 2448724.5): longitude
    // 133.162655, latitude -3.229126, parallax 0.991990 degrees.
    const LunarPosition p = compute_lunar_position((2448724.5 - 2415020) / 36525);
    EXPECT_NEAR(p.longitude / RAD, 133.162655, 0.005);
    EXPECT_NEAR(p.latitude / RAD, -3.229126, 0.002);
    EXPECT_NEAR(p.parallax, 0.991990, 0.0002);
}

TEST(moon, stays_sound_far_from_1900) {
    // Year -4003 and year 9999: latitude within the orbit's tilt, parallax
    // between perigee and apogee.
    for (double T : {-59.0, -59.03, 0.0, 80.99}) {
        const LunarPosition p = compute_lunar_position(T);
        EXPECT_LT(std::fabs(p.latitude / RAD), 5.35) << T;
        EXPECT_GT(p.parallax, 0.89) << T;
        EXPECT_LT(p.parallax, 1.03) << T;
    }
}

TEST(moon, longitude_moves_about_13_degrees_a_day) {
    // The mean longitude stays in degrees until the series is added: a
    // longitude taken for radians would not move like the moon.
    for (double T : {-59.0, 0.0, 0.95}) {
        double step = (compute_lunar_position(T + 1 / 36525.0).longitude - compute_lunar_position(T).longitude) / RAD;
        step = reduce_degrees(step + 180) - 180;
        EXPECT_GT(step, 11.5) << T;
        EXPECT_LT(step, 15.5) << T;
    }
}
