#include <gtest/gtest.h>

#include "astro_constants.h"
#include "day_numbers.h"
#include "evening_sky.h"
#include "new_moon.h"
#include "numbers.h"

using namespace vorella;

TEST(evening_sky, site_derived_values) {
    const ReferenceSite j = jerusalem_site();
    EXPECT_EQ(j.longitude_degrees, -35.244);
    EXPECT_EQ(j.latitude_degrees, 31.78);
    EXPECT_EQ(j.zone_hours, -2);
    EXPECT_EQ(j.lon_corr_hours, (-35.244 + 30) * 0.066667);
    EXPECT_EQ(j.lon_day, -35.244 / 360);
    EXPECT_EQ(j.latitude_rad, RAD * 31.78);
    EXPECT_EQ(j.sunset_offset_hours, 0.5 / 60);
    EXPECT_EQ(j.moonset_offset_hours, 1.45 / 60);
    // A site 42 degrees east on the same zone clock: local mean time 48 minutes ahead.
    EXPECT_NEAR(make_reference_site(-42, 38.5, 14, 0.5, 1.45).lon_corr_hours, -0.8, 1e-5);
}

TEST(evening_sky, jerusalem_sunset_and_the_young_moon) {
    // 1 April 1995, the evening after the conjunction of 31 March 02:09 UT:
    // sunset 17:58 zone time, sun 5.3 degrees north of west, moon 16 degrees up.
    const ReferenceSite site = jerusalem_site();
    const Conjunction c = compute_conjunction(1178);
    const EveningSky sky = compute_evening_sky(site, 2449809, c.delta_t);
    EXPECT_EQ(sky.day, 2449809);
    EXPECT_NEAR(sky.sunset_hours, 5 + 58.5 / 60, 1.0 / 60);
    EXPECT_NEAR(sky.sunset_hours - sky.sunset_local_mean_hours, site.lon_corr_hours + site.sunset_offset_hours, 1e-12);
    EXPECT_NEAR(sky.sun_azimuth, 95.3, 0.1);
    EXPECT_NEAR(sky.moon_altitude, 16.06, 0.01);
    EXPECT_GT(sky.moonset_hours, sky.sunset_hours + 1);
}

TEST(evening_sky, moon_sets_before_the_sun_on_the_evening_before_the_conjunction) {
    const Conjunction c = compute_conjunction(1178);
    const EveningSky sky = compute_evening_sky(jerusalem_site(), 2449807, c.delta_t);  // 30 March 1995
    EXPECT_LT(sky.moon_altitude, 0);
    EXPECT_LT(sky.moonset_hours, sky.sunset_hours);
}

TEST(evening_sky, early_epoch_evenings_start_strictly_before_the_boundary) {
    // Evenings before day 1483746 are taken 40 minutes earlier, both for the
    // sun's instant and for the moon's: one step of 1.0278 days, at the
    // boundary and nowhere else.
    const ReferenceSite site = jerusalem_site();
    const double dt = delta_t_days(-31535 / 1236.85);
    auto sun_step = [&](double day) { return (evening_instant(site, day + 1, dt) - evening_instant(site, day, dt)) * 36525; };
    auto moon_step = [&](double day) {
        return (compute_evening_sky(site, day + 1, dt).sunset_t - compute_evening_sky(site, day, dt).sunset_t) * 36525;
    };
    EXPECT_NEAR(sun_step(1483744), 1, 1e-7);
    EXPECT_NEAR(sun_step(1483745), 1.0278, 1e-7);
    EXPECT_NEAR(sun_step(1483746), 1, 1e-7);
    EXPECT_NEAR(moon_step(1483744), 1, 0.001);
    EXPECT_NEAR(moon_step(1483745), 1.0278, 0.001);
    EXPECT_NEAR(moon_step(1483746), 1, 0.001);
}

TEST(evening_sky, azimuths_and_moonset_stay_in_range_through_years) {
    const ReferenceSite site = jerusalem_site();
    for (double first : {259000.0, 1483700.0, 2449800.0, 5300000.0}) {
        const double dt = delta_t_days((first - 2415020) / 36524.22);
        for (double day = first; day < first + 400; day = day + 1) {
            const EveningSky sky = compute_evening_sky(site, day, dt);
            ASSERT_GE(sky.sun_azimuth, 0) << day;
            ASSERT_LE(sky.sun_azimuth, 180) << day;
            ASSERT_GE(sky.moon_azimuth, 0) << day;
            ASSERT_LT(sky.moon_azimuth, 360) << day;
            ASSERT_LE(sky.moonset_hours, 24) << day;
            ASSERT_GE(sky.moon_altitude, -90) << day;
            ASSERT_LE(sky.moon_altitude, 90) << day;
        }
    }
}

// Year 71039 at the Creation site: the evening of 10 November 71038 after the
// conjunction of lunation 855134. Its moon altitude lies just above -32.49,
// and the printed row cuts it to -32.48; a lunar argument whose parts are
// added in another order than its series writes them moves it below.
TEST(evening_sky, a_far_evening_keeps_the_digits_of_the_written_formulas) {
    const ReferenceSite creation_site = make_reference_site(-42, 38.5, 14, 0.5, 1.45);
    const Conjunction c = compute_conjunction(855134);
    const double day = gregorian_to_day_number(10, 11, 71038).day_number;
    ASSERT_EQ(c.first_evening, day - 1);
    const EveningSky sky = compute_evening_sky(creation_site, day, c.delta_t);
    EXPECT_EQ(number_text_prefix(sky.moon_altitude, 6), "-32.48");
    EXPECT_EQ(number_text_prefix(sky.moon_azimuth, 6), " 222.2");
}
