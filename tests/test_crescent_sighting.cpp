// The physical model of a crescent sighting: each part against the
// published formulas' own numbers, then the evening's chance as the air and
// the moon's age change it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "crescent_sighting/atmosphere.h"
#include "crescent_sighting/crescent_light.h"
#include "crescent_sighting/eye.h"
#include "crescent_sighting/sighting.h"
#include "modern_sky/conjunction.h"
#include "modern_sky/crescent.h"

using namespace vorella::crescent_sighting;
using namespace vorella::modern_sky;

namespace {

struct ExtinctionCase {
    double elevation, latitude, month, humidity, temperature;
    double rayleigh, aerosol, ozone, water;
};

}  // namespace

// Each term worked apart (in Python) from the formulas of the 1998
// listing: its own example air (1000 m, 30 N in February, 40 % and 15 C,
// K in V 0.219) and the same at sea level, a dry high site, a humid
// tropical one, and the south in its summer.
TEST(crescent_sighting_air, extinction_terms_for_stated_heights_and_humidities) {
    const ExtinctionCase cases[] = {
        {0, 30, 2, 40, 15, 0.10660, 0.12437, 0.03287, 0.03168},
        {1000, 30, 2, 40, 15, 0.09436, 0.06385, 0.03287, 0.02805},
        {2400, 31, 3, 20, 5, 0.07955, 0.02570, 0.03345, 0.00607},
        {0, 10, 7, 90, 28, 0.10660, 0.82273, 0.02706, 0.16960},
        {0, -34, 1, 60, 22, 0.10660, 0.24554, 0.03063, 0.07579},
    };
    for (const ExtinctionCase& c : cases) {
        const ExtinctionCoefficients k = v_extinction({c.elevation, c.latitude, c.month, c.humidity, c.temperature, 0});
        EXPECT_NEAR(k.rayleigh, c.rayleigh, 5e-5) << c.elevation << " m, " << c.humidity << " %";
        EXPECT_NEAR(k.aerosol, c.aerosol, 5e-5) << c.elevation << " m, " << c.humidity << " %";
        EXPECT_NEAR(k.ozone, c.ozone, 5e-5) << c.elevation << " m, " << c.humidity << " %";
        EXPECT_NEAR(k.water, c.water, 5e-5) << c.elevation << " m, " << c.humidity << " %";
        EXPECT_NEAR(k.total, k.rayleigh + k.aerosol + k.ozone + k.water, 1e-12);
    }
    EXPECT_NEAR(v_extinction({1000, 30, 2, 40, 15, 0}).total, 0.2191, 5e-5);
    // The override replaces the computed coefficient whole.
    const ExtinctionCoefficients given = v_extinction({0, 30, 2, 40, 15, 0.35});
    EXPECT_EQ(given.total, 0.35);
    EXPECT_NEAR(extinction_magnitudes(given, 0), 0.35 / (1 + 0.0286 * std::exp(-10.5)), 1e-12);
}

TEST(crescent_sighting_air, air_mass_and_dimming_toward_the_horizon) {
    const ExtinctionCoefficients k = v_extinction({0, 30, 2, 40, 15, 0});
    // One air mass at the zenith; about 2 at 60 degrees; near 40 on the
    // horizon for the sky's terms, and beyond it.
    EXPECT_NEAR(extinction_magnitudes(k, 0), k.total, 2e-3);
    EXPECT_NEAR(extinction_magnitudes(k, 60), 2 * k.total, 0.01);
    EXPECT_NEAR(sky_air_mass(0), 1.0, 1e-4);
    EXPECT_NEAR(sky_air_mass(90), 40.0, 1e-9);
    EXPECT_GT(extinction_magnitudes(k, 88), 10 * k.total);
}

TEST(crescent_sighting_air, surface_brightness_conversions) {
    // Krisciunas and Schaefer's eq. 1 and their dark sky at Mauna Kea:
    // 21.587 mag per square second is 79.0 nL; the conversions are each
    // other's inverse.
    EXPECT_NEAR(nanolamberts_of_surface_magnitude(21.587), 79.0, 0.05);
    for (double v : {4.0, 12.5, 22.0})
        EXPECT_NEAR(surface_magnitude_of_nanolamberts(nanolamberts_of_surface_magnitude(v)), v, 1e-9);
}

TEST(crescent_sighting_air, the_twilight_sky_darkens_with_the_sun_and_away_from_it) {
    const double k = 0.25;
    // Night: the zenith near the listing's 1e-13 units (90 nL, about
    // 21.6 mag per square second) in a year of the mean of the cycle.
    const double night = twilight_sky_nanolamberts(k, 0, -40, 120, 1994.75);
    EXPECT_NEAR(night, 1e-13 / 1.11e-15 * std::pow(10.0, -0.4 * k / (1 + 0.025 * std::exp(-11.0))), 3);
    // Each degree the sun sinks darkens the twilight by nearly a magnitude
    // (the listing's -hs term) until the night sky takes over.
    double previous = twilight_sky_nanolamberts(k, 85, -2, 10, 2000);
    for (double sun = -4; sun >= -12; sun -= 2) {
        const double b = twilight_sky_nanolamberts(k, 85, sun, 10, 2000);
        EXPECT_NEAR(surface_magnitude_of_nanolamberts(b) - surface_magnitude_of_nanolamberts(previous), 2.0, 0.1);
        previous = b;
    }
    EXPECT_GT(twilight_sky_nanolamberts(k, 85, -6, 10, 2000), twilight_sky_nanolamberts(k, 85, -6, 30, 2000));
}

TEST(crescent_sighting_eye, thresholds_at_stated_sky_brightness) {
    // A dark sky of 21.8 mag per square second gives the naked-eye limit of
    // about 6.5 of the 1990 paper; the day eye takes over above 1500 nL.
    EXPECT_NEAR(limiting_magnitude(nanolamberts_of_surface_magnitude(21.8), kNakedEye), 6.53, 0.01);
    EXPECT_NEAR(magnitude_of_illuminance(threshold_illuminance(0)), -16.57 + 2.5 * 9.8, 1e-4);
    EXPECT_NEAR(threshold_illuminance(1e5), 4.4668e-9 * std::pow(1 + std::sqrt(1.2589e-6 * 1e5), 2), 1e-15);
    // The limit falls as the sky brightens, with no step where the eyes
    // change.
    EXPECT_NEAR(limiting_magnitude(1499.9, kNakedEye), limiting_magnitude(1500.1, kNakedEye), 0.35);
    EXPECT_GT(limiting_magnitude(1e3, kNakedEye), limiting_magnitude(1e6, kNakedEye));
    // Binoculars reach deeper than the eye at every sky; the pupil narrows
    // from 7.9 mm in the dark to about 2 mm by day.
    for (double b : {10.0, 1e3, 1e5, 1e7}) EXPECT_GT(limiting_magnitude(b, kBinoculars7x50), limiting_magnitude(b, kNakedEye) + 1.5);
    EXPECT_NEAR(eye_pupil_mm(1e-3), 7.9, 0.05);
    EXPECT_NEAR(eye_pupil_mm(3.1416e5), 4.9, 1e-3);
    EXPECT_LT(eye_pupil_mm(1e10), 2.1);
}

TEST(crescent_sighting_eye, probability_from_the_margin) {
    EXPECT_NEAR(sighting_probability(0), 0.5, 1e-12);
    EXPECT_NEAR(sighting_probability(kObserverSpread), 0.8413, 1e-4);
    EXPECT_NEAR(sighting_probability(-2 * kObserverSpread), 0.0228, 1e-4);
    EXPECT_GT(sighting_probability(3), 0.999);
}

TEST(crescent_sighting_moon, magnitude_by_phase_and_the_crescent_s_shape) {
    // Krisciunas and Schaefer: the full moon -12.73 at the mean distance,
    // -10.0 or so at quarter (alpha 90), fainter at perigee's opposite.
    EXPECT_NEAR(moon_magnitude(0, kMeanMoonDistanceKm), -12.73, 1e-9);
    EXPECT_NEAR(moon_magnitude(90, kMeanMoonDistanceKm), -12.73 + 2.34 + 0.26244, 1e-9);
    EXPECT_NEAR(moon_magnitude(170, 405000) - moon_magnitude(170, kMeanMoonDistanceKm), 5 * std::log10(405000 / 384400.0), 1e-12);
    // The crescent: its middle 15.5' (1 - cos E); the cusps lost below
    // Danjon's 7 degrees, the whole half circle kept when it is wide.
    const double sd = 15.5 / 60;
    EXPECT_EQ(crescent_shape(sd, 6.5).light_share, 0);
    EXPECT_EQ(crescent_shape(sd, 6.5).length_degrees, 0);
    const CrescentShape young = crescent_shape(sd, 10);
    EXPECT_NEAR(young.width_arcsec, 930 * (1 - std::cos(10 * M_PI / 180)), 1e-9);
    EXPECT_GT(young.length_degrees, 90);
    EXPECT_LT(young.length_degrees, 180);
    const CrescentShape older = crescent_shape(sd, 40);
    EXPECT_GT(older.length_degrees, 170);
    EXPECT_GT(older.light_share, 0.95);
    EXPECT_GT(older.light_share, young.light_share);
}

namespace {

struct EveningChance {
    CrescentEvening evening;
    SightingChance chance;
};

std::vector<EveningChance> chances(const SkySite& site, int year, int month, int count,
                                   const SightingConditions& conditions) {
    const MonthConjunction c = first_conjunction_of_month(year, month, site.zone_hours);
    std::vector<EveningChance> out;
    for (const CrescentEvening& e : crescent_evenings(site, c.jd_ut, count)) {
        const SkyTrack track = crescent_evening_track(site, e.day_number);
        out.push_back({e, crescent_sighting_chance(site, track, e, conditions)});
    }
    return out;
}

}  // namespace

TEST(crescent_sighting_evening, the_chance_rises_with_the_moon_s_age) {
    // Jerusalem, May 2024: 13 hours old (Yallop's E) it is lost in the
    // twilight, a day later it is plain, and each evening after it is
    // better seen; binoculars always do at least as well as the eye.
    const std::vector<EveningChance> may = chances(jerusalem_sky_site(), 2024, 5, 3, {});
    ASSERT_EQ(may.size(), 3u);
    EXPECT_LT(may[0].chance.eye.probability, 0.05);
    EXPECT_GT(may[1].chance.eye.probability, 0.95);
    for (std::size_t i = 0; i < may.size(); ++i) {
        const EveningChance& e = may[i];
        ASSERT_TRUE(e.chance.judged);
        EXPECT_GE(e.chance.binoculars.margin, e.chance.eye.margin);
        if (i > 0) {
            EXPECT_GT(e.chance.eye.margin, may[i - 1].chance.eye.margin);
        }
        // The best minute lies between sunset and moonset, the moon up and
        // the sun down, and names its own instant.
        const SightingMoment& best = e.chance.eye;
        EXPECT_GE(best.minute, 0);
        EXPECT_LE(best.minute, e.evening.lag_minutes);
        EXPECT_NEAR(best.jd_ut, e.evening.sunset_jd_ut + best.minute / 1440.0, 1e-9);
        EXPECT_GT(best.moon_altitude, 0);
        EXPECT_LT(best.sun_altitude, 0);
        EXPECT_NEAR(best.probability, sighting_probability(best.margin), 1e-12);
    }
}

TEST(crescent_sighting_evening, the_chance_falls_with_humidity_and_rises_with_height) {
    // Jerusalem, 10 February 2024, 17 hours old (Yallop's C): a crescent
    // on the edge of the naked eye's reach.
    const SkySite sea_level = jerusalem_sky_site();
    double previous = 2;
    for (double humidity : {10.0, 25.0, 40.0, 60.0, 80.0}) {
        const EveningChance e = chances(sea_level, 2024, 2, 1, {.humidity_percent = humidity})[0];
        ASSERT_TRUE(e.chance.judged);
        EXPECT_LT(e.chance.eye.probability, previous) << humidity << " %";
        previous = e.chance.eye.probability;
    }
    const double at_sea = chances(sea_level, 2024, 2, 1, {})[0].chance.eye.probability;
    EXPECT_GT(at_sea, 0.05);
    EXPECT_LT(at_sea, 0.95);
    SkySite hill = sea_level;
    hill.height_metres = 800;
    EXPECT_GT(chances(hill, 2024, 2, 1, {})[0].chance.eye.probability, at_sea);
    // A given extinction coefficient replaces the air's: a hazy 0.6 hides it.
    EXPECT_LT(chances(sea_level, 2024, 2, 1, {.extinction_override = 0.6})[0].chance.eye.probability, 0.01);
}

TEST(crescent_sighting_evening, nothing_to_judge_without_a_crescent_above_the_horizon) {
    // Jerusalem, 11 January 2024: three hours after the conjunction the
    // moon sets before the sun.
    const EveningChance first = chances(jerusalem_sky_site(), 2024, 1, 1, {})[0];
    EXPECT_LE(first.evening.lag_minutes, 0);
    EXPECT_FALSE(first.chance.judged);
    EXPECT_EQ(first.chance.eye.probability, 0);
    // Longyearbyen in June: no sunset, nothing judged.
    const SkySite svalbard = sky_site(78.22, 15.65, 1.0);
    const MonthConjunction c = first_conjunction_of_month(2024, 6, 1.0);
    for (const CrescentEvening& e : crescent_evenings(svalbard, c.jd_ut, 2))
        EXPECT_FALSE(crescent_sighting_chance(svalbard, crescent_evening_track(svalbard, e.day_number), e, {}).judged);
}
