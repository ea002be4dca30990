/*
 * Checks the sun's computed position against reference values for one date, and the range of its
 * reduced angles over many centuries.
 */
#include <gtest/gtest.h>

#include "astro_constants.h"
#include "sun.h"

using namespace vorella;

TEST(sun, position_agrees_with_a_reference_ephemeris) {
    // 1992 October 13, 0h dynamical time (JDE 2448908.5): mean longitude
    // 201.80720, mean anomaly 278.99397, eccentricity 0.016711668, centre
    // -1.89732, apparent longitude 199.90895, obliquity 23.43999,
    // declination -7.78507 degrees; equation of time 13 min 42.6 s.
    const SolarPosition s = compute_solar_position((2448908.5 - 2415020) / 36525);
    EXPECT_NEAR(s.mean_longitude / RAD, 201.80720, 0.002);
    EXPECT_NEAR(s.mean_anomaly / RAD, 278.99397, 0.005);
    EXPECT_NEAR(s.eccentricity, 0.016711668, 1e-6);
    EXPECT_NEAR(s.equation_of_centre / RAD, -1.89732, 0.001);
    EXPECT_NEAR(s.apparent_longitude / RAD, 199.90895, 0.01);
    EXPECT_NEAR(s.obliquity / RAD, 23.43999, 0.001);
    EXPECT_NEAR(arcsine(s.sin_declination) / RAD, -7.78507, 0.005);
    // 13 min 42.6 s is 13.71 minutes, or 0.2285 hours.
    EXPECT_NEAR(s.equation_of_time_hours, (13 + 42.6 / 60) / 60, 0.002);
}

TEST(sun, reduced_angles_stay_in_one_turn_for_any_century) {
    // Negative centuries matter because a plain remainder keeps the sign and would fall below 0.
    for (double T : {-80.0, -59.03, -0.5, 0.0, 0.9, 81.0}) {
        const SolarPosition s = compute_solar_position(T);
        EXPECT_GE(s.mean_longitude, 0) << T;
        EXPECT_LT(s.mean_longitude, 360 * RAD) << T;
        EXPECT_GE(s.mean_anomaly, 0) << T;
        EXPECT_LT(s.mean_anomaly, 360 * RAD) << T;
    }
}
