// The modern sky without an outside reference: Delta T, the crossing search, the track against the direct evaluation,
// the criteria's class tables, polar days and nights.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "modern_sky/conjunction.h"
#include "modern_sky/crescent.h"
#include "modern_sky/crossings.h"
#include "modern_sky/delta_t.h"
#include "modern_sky/ephemeris.h"
#include "modern_sky/observer.h"
#include "modern_sky/rise_set.h"

using namespace vorella;
using namespace vorella::modern_sky;

namespace {

double jd_of_year(double year) { return 2451545.0 + (year - 2000.0) * 365.25; }

TEST(modern_delta_t, pieces_meet_at_their_boundaries) {
    // The published polynomials join to within a second or so; a wrong
    // coefficient or a wrong origin of a piece opens a gap of many seconds.
    const double boundaries[] = {-500, 500, 1600, 1700, 1800, 1860, 1900, 1920,
                                 1941, 1961, 1986, 2005, 2050, 2150};
    for (double year : boundaries) {
        const double before = delta_t_seconds(jd_of_year(year) - 1e-6);
        const double after = delta_t_seconds(jd_of_year(year) + 1e-6);
        EXPECT_NEAR(before, after, 1.5) << year;
    }
}

TEST(modern_delta_t, values_of_the_model) {
    struct Case {
        double year, seconds, tolerance;
    };
    const Case cases[] = {
        {-1000, 25400, 100},  // the canon's table of the model
        {0, 10600, 30},       {1000, 1570, 10}, {1900, -2.8, 0.1}, {1950, 29.1, 0.1},
        {2000, 63.9, 0.1},
    };
    for (const Case& c : cases) EXPECT_NEAR(delta_t_seconds(jd_of_year(c.year)), c.seconds, c.tolerance) << c.year;
    EXPECT_NEAR(terrestrial_time(2451545.0) - 2451545.0, 63.86 / 86400.0, 1e-6);
}

TEST(modern_crossings, finds_each_crossing_with_its_direction) {
    // Zeros at 0.3, 0.55 and 0.8 of a day; above zero before 0.3 and
    // between 0.55 and 0.8.
    const auto f = [](double t) { return -(t - 0.3) * (t - 0.55) * (t - 0.8); };
    std::vector<Crossing> found;
    find_crossings(f, 0.0, 1.0, kOneHourDays, found);
    ASSERT_EQ(found.size(), 3u);
    const double expected[] = {0.3, 0.55, 0.8};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(found[i].jd, expected[i], kOneSecondDays);
    EXPECT_FALSE(found[0].rising);
    EXPECT_TRUE(found[1].rising);
    EXPECT_FALSE(found[2].rising);
}

TEST(modern_crossings, catches_a_graze_between_two_samples) {
    // Above zero for only 20 minutes, between two hourly samples.
    const double top = 10.0 / 24.0 + 0.3 / 24.0;
    const double half_width = 10.0 / 1440.0;
    const auto f = [&](double t) { return half_width * half_width - (t - top) * (t - top); };
    std::vector<Crossing> found;
    find_crossings(f, 0.0, 1.0, kOneHourDays, found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0].rising);
    EXPECT_NEAR(found[0].jd, top - half_width, kOneSecondDays);
    EXPECT_FALSE(found[1].rising);
    EXPECT_NEAR(found[1].jd, top + half_width, kOneSecondDays);

    std::vector<Crossing> none;
    find_crossings([](double t) { return 1.0 + t * t; }, 0.0, 1.0, kOneHourDays, none);
    EXPECT_TRUE(none.empty());
}

// A small fixed pseudo-random sequence, the same on every machine.
struct Sequence {
    std::uint64_t state;
    double next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    }
};

TEST(modern_sky_track, agrees_with_the_direct_evaluation) {
    // The interpolated track against every series evaluated at the instant,
    // at 100 instants and sites in each span; 0.5" is 1.4e-4 degrees. The
    // spans take the moon through 3, 4, 5 and 6 nodes a piece, in one piece
    // or several.
    Sequence random{2024};
    const double spans[][2] = {{2415021.0, 2415056.0}, {2451540.0, 2451545.0}, {2488060.0, 2488100.0},
                               {2299150.0, 2299183.0}, {2460380.3, 2460381.8}, {2433000.6, 2433002.7},
                               {2444444.4, 2444451.8}, {2470000.1, 2470031.2}, {2405000.5, 2405040.5}};
    double worst = 0;
    for (const auto& span : spans) {
        const SkyTrack track = make_sky_track(span[0], span[1]);
        for (int i = 0; i < 100; ++i) {
            const double jd = span[0] + random.next() * (span[1] - span[0]);
            const SkySite site = sky_site(-60 + 120 * random.next(), -180 + 360 * random.next(), 0);
            const SunMoonSky direct = observe(site, geocentric_sky(jd));
            const SunMoonSky tracked = observe(site, geocentric_sky(track, jd));
            const double c = std::cos(direct.moon.altitude * M_PI / 180);
            worst = std::max({worst, std::fabs(direct.moon.altitude - tracked.moon.altitude),
                              std::fabs(std::remainder(direct.moon.azimuth - tracked.moon.azimuth, 360.0)) * c,
                              std::fabs(direct.sun.altitude - tracked.sun.altitude),
                              std::fabs(direct.moon_horizontal_parallax - tracked.moon_horizontal_parallax)});
        }
    }
    std::printf("track within %.3f\"\n", worst * 3600);
    EXPECT_LT(worst, 0.5 / 3600);
}

TEST(modern_sky_track, the_parts_a_search_asks_are_the_whole_sky) {
    // The sun, the moon and the sidereal time a search takes from a track
    // one at a time are those of the track's whole sky at the instant.
    const SkyTrack track = make_sky_track(2460370.4, 2460401.5);
    for (double jd = 2460370.4; jd <= 2460401.5; jd += 0.37) {
        const GeocentricSky sky = geocentric_sky(track, jd);
        Vector3 sun{}, moon{};
        track_sun_and_moon(track, jd, sun, moon);
        const Vector3 sun_alone = track_sun(track, jd), moon_alone = track_moon(track, jd);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(sun[i], sky.sun[i], 1e-12) << jd;
            EXPECT_NEAR(sun_alone[i], sky.sun[i], 1e-12) << jd;
            EXPECT_NEAR(moon[i], sky.moon[i], 1e-14) << jd;
            EXPECT_NEAR(moon_alone[i], sky.moon[i], 1e-14) << jd;
        }
        const double sidereal = earth_rotation_angle(jd) - sky.equation_of_origins;
        EXPECT_NEAR(std::remainder(track_sidereal_time(track, jd) - sidereal, 2 * M_PI), 0.0, 1e-12) << jd;
    }
}

TEST(modern_sky_track, the_earth_rotation_angle_of_the_iau) {
    // 2 pi (0.7790572732640 + 1.00273781191135448 Du): at J2000 the
    // constant alone; a day later one turn and the daily excess more.
    struct Case {
        double jd, turns;
    };
    const Case cases[] = {{2451545.0, 0.7790572732640},
                          {2451546.0, 0.7790572732640 + 0.00273781191135448},
                          {2451545.0 - 36525.0, 0.7790572732640 - 0.00273781191135448 * 36525.0},
                          {2460390.25, 0.7790572732640 + 0.25 + 0.00273781191135448 * 8845.25}};
    for (const Case& c : cases)
        EXPECT_NEAR(std::remainder(earth_rotation_angle(c.jd) - 2 * M_PI * c.turns, 2 * M_PI), 0.0, 1e-9) << c.jd;
}

double arcseconds_between(const Vector3& a, const Vector3& b) {
    const Vector3 c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]), a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) *
           180 / M_PI * 3600;
}

TEST(modern_sky_track, the_sun_and_moon_near_an_orbit_s_epoch) {
    // The GCRS sun and moon from one barycentre orbit, turned into the
    // frame of date, against the direct evaluation, up to five days either
    // side of the orbit's epoch.
    for (double epoch : {2415100.3, 2451545.0, 2488000.7}) {
        const BarycentreOrbit orbit = barycentre_orbit(epoch);
        double worst_sun = 0, worst_moon = 0;
        for (double days = -5.0; days <= 5.0; days += 0.5) {
            const double jd = epoch + days;
            const GcrsSunMoon near = gcrs_sun_and_moon(orbit, jd);
            const GeocentricSky direct = geocentric_sky(jd);
            double m[3][3];
            eraPnm06a(direct.jd_tt, 0.0, m);
            Vector3 sun{}, moon{};
            for (int i = 0; i < 3; ++i) {
                sun[i] = m[i][0] * near.sun[0] + m[i][1] * near.sun[1] + m[i][2] * near.sun[2];
                moon[i] = m[i][0] * near.moon[0] + m[i][1] * near.moon[1] + m[i][2] * near.moon[2];
            }
            worst_sun = std::max(worst_sun, arcseconds_between(sun, direct.sun));
            worst_moon = std::max(worst_moon, arcseconds_between(moon, direct.moon));
        }
        EXPECT_LT(worst_sun, 0.05) << epoch;
        EXPECT_LT(worst_moon, 0.001) << epoch;
    }
}

TEST(modern_observer, refraction_at_the_horizon_and_above) {
    // Saemundsson's formula gives about 29' at the true horizon, 1' at 45
    // degrees; below -1 degree it fades and never jumps.
    EXPECT_NEAR(refraction_degrees(0) * 60, 28.9, 0.2);
    EXPECT_NEAR(refraction_degrees(45) * 60, 1.0, 0.05);
    EXPECT_NEAR(refraction_degrees(-1.0 - 1e-9), refraction_degrees(-1.0), 1e-6);
    EXPECT_NEAR(refraction_degrees(-90), 0.0, 1e-12);
}

TEST(modern_crescent, yallop_classes_at_their_limits) {
    struct Case {
        double q;
        char letter;
    };
    const Case cases[] = {{0.2161, 'A'}, {0.216, 'B'},   {-0.0139, 'B'}, {-0.014, 'C'}, {-0.1599, 'C'},
                          {-0.160, 'D'}, {-0.2319, 'D'}, {-0.232, 'E'},  {-0.2929, 'E'}, {-0.293, 'F'},
                          {-5.0, 'F'},   {3.0, 'A'}};
    for (const Case& c : cases) EXPECT_EQ(yallop_class(c.q), c.letter) << c.q;
}

TEST(modern_crescent, odeh_zones_at_their_limits) {
    struct Case {
        double v;
        char letter;
    };
    const Case cases[] = {{5.65, 'A'}, {5.6499, 'B'}, {2.0, 'B'}, {1.9999, 'C'},
                          {-0.96, 'C'}, {-0.9601, 'D'}, {-20, 'D'}, {40, 'A'}};
    for (const Case& c : cases) EXPECT_EQ(odeh_zone(c.v), c.letter) << c.v;
}

TEST(modern_crescent, every_letter_has_a_meaning) {
    for (char letter : {'A', 'B', 'C', 'D', 'E', 'F'}) EXPECT_STRNE(yallop_meaning(letter), "") << letter;
    for (char letter : {'A', 'B', 'C', 'D'}) EXPECT_STRNE(odeh_meaning(letter), "") << letter;
    EXPECT_STREQ(yallop_meaning('G'), "");
    EXPECT_STREQ(odeh_meaning('E'), "");
}

TEST(modern_crescent, the_width_curves) {
    // With no width the crescent needs 11.8371 degrees of arc of vision by
    // Yallop and 7.1651 by Odeh; at W = 1' the curves are 6.1446 and 1.4726.
    EXPECT_NEAR(yallop_q(11.8371, 0), 0.0, 1e-12);
    EXPECT_NEAR(odeh_v(7.1651, 0), 0.0, 1e-12);
    EXPECT_NEAR(yallop_q(6.1446, 1.0), 0.0, 1e-12);
    EXPECT_NEAR(odeh_v(1.4726, 1.0), 0.0, 1e-12);
}

TEST(modern_conjunction, known_new_moons) {
    // New moons as the almanacs give them, UT, to the minute.
    struct Case {
        CivilDay date;
        int hour, minute;
    };
    const Case cases[] = {{{2000, 1, 6}, 18, 14}, {{2024, 3, 10}, 9, 0}};
    for (const Case& c : cases) {
        const MonthConjunction m = first_conjunction_of_month(c.date.year, c.date.month);
        EXPECT_TRUE(m.in_month);
        const double expected = gregorian_day_number_of(c.date) - 0.5 + (c.hour + c.minute / 60.0) / 24.0;
        EXPECT_NEAR(m.jd_ut, expected, 1.0 / 1440.0) << c.date.year;
    }
}

double longitude_difference_arcseconds(double jd_ut) {
    // The moon's apparent longitude less the sun's, on the true ecliptic
    // of date, with every series evaluated at the instant.
    const GeocentricSky sky = geocentric_sky(jd_ut);
    const auto longitude = [&](const Vector3& v) {
        const double c = std::cos(sky.true_obliquity), s = std::sin(sky.true_obliquity);
        return std::atan2(c * v[1] + s * v[2], v[0]);
    };
    return std::remainder(longitude(sky.moon) - longitude(sky.sun), 2 * M_PI) * 180 / M_PI * 3600;
}

TEST(modern_conjunction, the_longitudes_agree_at_every_new_moon) {
    // Over 1900-2100 and beyond, at the instant found the longitudes by the
    // full evaluation agree to far better than the moon's motion in a
    // tenth of a second (0.05").
    double worst = 0;
    for (long lunation = -4000; lunation <= 4000; lunation += 97) {
        const double jd = conjunction_of_lunation(lunation);
        worst = std::max(worst, std::fabs(longitude_difference_arcseconds(jd)));
    }
    std::printf("new moons: longitudes within %.4f\"\n", worst);
    EXPECT_LT(worst, 0.05);
}

TEST(modern_conjunction, found_from_five_days_either_side) {
    const double new_moon = conjunction_of_lunation(300);
    for (double days : {-5.0, -2.5, -0.3, 0.0, 1.0, 3.5, 5.0})
        EXPECT_NEAR(conjunction_near(new_moon + days), new_moon, 0.1 / 86400) << days;
}

TEST(modern_conjunction, a_february_without_a_new_moon_takes_the_last_before) {
    // 2014 had new moons on 30 January and 1 March and none in February.
    const MonthConjunction m = first_conjunction_of_month(2014, 2);
    EXPECT_FALSE(m.in_month);
    const UtcDateTime t = utc_date_time(m.jd_ut);
    EXPECT_EQ(t.date.month, 1);
    EXPECT_EQ(t.date.day, 30);
    EXPECT_EQ(first_conjunction_of_month(2014, 3).lunation, m.lunation + 1);
    // The zone decides the month: the 1 March 08:00 UT new moon falls on
    // 28 February on a clock ten hours behind.
    EXPECT_TRUE(first_conjunction_of_month(2014, 2, -10.0).in_month);
}

TEST(modern_conjunction, a_month_with_two_new_moons_lists_both_and_the_nearest_is_found_from_any_day) {
    // March 1995: new moons on 1 March 11:48 and 31 March 02:09 UT.
    const std::vector<MonthConjunction> march = conjunctions_in_month(1995, 3);
    ASSERT_EQ(march.size(), 2u);
    EXPECT_EQ(march[0].jd_ut, first_conjunction_of_month(1995, 3).jd_ut);
    EXPECT_EQ(march[1].lunation, march[0].lunation + 1);
    EXPECT_EQ(utc_date_time(march[1].jd_ut).date.day, 31);
    EXPECT_TRUE(conjunctions_in_month(2014, 2).empty());
    EXPECT_EQ(conjunctions_in_month(2024, 4).size(), 1u);
    // From each noon of the month the nearer of the two, by the day it lies
    // closer to; and from mid-April the one after it.
    const struct {
        CivilDay date;
        std::size_t which;
    } cases[] = {{{1995, 2, 20}, 0}, {{1995, 3, 15}, 0}, {{1995, 3, 16}, 1}, {{1995, 3, 31}, 1}, {{1995, 4, 14}, 1}};
    for (const auto& c : cases) {
        const MonthConjunction nearest = conjunction_nearest(static_cast<double>(gregorian_day_number_of(c.date)));
        EXPECT_EQ(nearest.jd_ut, march[c.which].jd_ut) << c.date.month << "-" << c.date.day;
        EXPECT_EQ(nearest.lunation, march[c.which].lunation);
    }
    EXPECT_GT(conjunction_nearest(static_cast<double>(gregorian_day_number_of({1995, 4, 16}))).jd_ut, march[1].jd_ut + 20);
}

TEST(modern_rise_set, polar_day_and_polar_night) {
    const SkySite longyearbyen = sky_site(78.22, 15.65, 1.0);
    const RiseSetMonth june = rise_set_month(longyearbyen, 2024, 6);
    ASSERT_EQ(june.days.size(), 30u);
    for (const RiseSetDay& d : june.days) {
        EXPECT_EQ(d.sun, SunDay::up_all_day);
        EXPECT_FALSE(d.sunrise.found);
        EXPECT_FALSE(d.sunset.found);
        EXPECT_DOUBLE_EQ(d.daylight_minutes, 1440.0);
    }
    const RiseSetMonth december = rise_set_month(longyearbyen, 2024, 12);
    for (const RiseSetDay& d : december.days) {
        EXPECT_EQ(d.sun, SunDay::down_all_day);
        EXPECT_DOUBLE_EQ(d.daylight_minutes, 0.0);
    }
    // The moon at 78 degrees stays up or down for days at a time.
    int without_moonrise = 0;
    for (const RiseSetDay& d : december.days) without_moonrise += d.moonrise.found ? 0 : 1;
    EXPECT_GE(without_moonrise, 5);
}

TEST(modern_rise_set, a_month_of_days_on_the_zone_clock) {
    const SkySite jerusalem = jerusalem_sky_site();
    const RiseSetMonth march = rise_set_month(jerusalem, 2024, 3);
    ASSERT_EQ(march.days.size(), 31u);
    int without_moonrise = 0, without_moonset = 0;
    for (const RiseSetDay& d : march.days) {
        const double next = d.midnight_jd_ut + 1.0;
        for (const RiseSetEvent* e : {&d.sunrise, &d.sunset, &d.moonrise, &d.moonset}) {
            if (!e->found) continue;
            EXPECT_GE(e->jd_ut, d.midnight_jd_ut);
            EXPECT_LT(e->jd_ut, next);
            EXPECT_FALSE(e->another_same_day);
        }
        EXPECT_EQ(d.sun, SunDay::rises_or_sets);
        EXPECT_NEAR(d.daylight_minutes, (d.sunset.jd_ut - d.sunrise.jd_ut) * 1440.0, 1e-6);
        without_moonrise += d.moonrise.found ? 0 : 1;
        without_moonset += d.moonset.found ? 0 : 1;
    }
    // A lunar day is 24 h 50 min: one day a month misses each event.
    EXPECT_EQ(without_moonrise, 2);  // 2 and 31 March
    EXPECT_EQ(without_moonset, 1);   // 16 March
    EXPECT_FALSE(march.days[1].moonrise.found);
    EXPECT_FALSE(march.days[15].moonset.found);
    // New moon on the 10th, full moon on the 25th.
    EXPECT_LT(march.days[9].moon_illuminated_fraction, 0.01);
    EXPECT_GT(march.days[24].moon_illuminated_fraction, 0.99);
}

TEST(modern_rise_set, times_as_the_full_evaluation_finds_them) {
    // Each rising and setting of a month's table against a search of the
    // same altitude with every series evaluated at every instant, over the
    // two hours around it. Both are refined to under a second.
    struct Case {
        SkySite site;
        int year, month;
    };
    const Case cases[] = {{jerusalem_sky_site(), 2024, 3}, {sky_site(-33.87, 151.21, 10), 1923, 12},
                          {sky_site(59.95, 30.32, 3), 2071, 9}};
    double worst = 0;
    for (const Case& c : cases) {
        const RiseSetMonth table = rise_set_month(c.site, c.year, c.month);
        const SiteAxes axes = site_axes(c.site);
        const auto sun_above = [&](double jd) { return sun_altitude(axes, geocentric_sky(jd)) - kSunRiseSetAltitude; };
        const auto moon_above = [&](double jd) {
            double parallax = 0;
            const double altitude = moon_geocentric_altitude(axes, geocentric_sky(jd), parallax);
            return altitude - moon_rise_set_altitude(parallax);
        };
        for (size_t i = 0; i < table.days.size(); i += 3) {
            const RiseSetDay& d = table.days[i];
            const std::pair<const RiseSetEvent*, bool> events[] = {
                {&d.sunrise, true}, {&d.sunset, false}, {&d.moonrise, true}, {&d.moonset, false}};
            for (int k = 0; k < 4; ++k) {
                const RiseSetEvent& e = *events[k].first;
                if (!e.found) continue;
                std::vector<Crossing> found;
                if (k < 2) {
                    find_crossings(sun_above, e.jd_ut - kOneHourDays, e.jd_ut + kOneHourDays, kOneHourDays, found);
                } else {
                    find_crossings(moon_above, e.jd_ut - kOneHourDays, e.jd_ut + kOneHourDays, kOneHourDays, found);
                }
                double nearest = 1e9;
                for (const Crossing& f : found)
                    if (f.rising == events[k].second) nearest = std::min(nearest, std::fabs(f.jd - e.jd_ut) * 86400);
                worst = std::max(worst, nearest);
                EXPECT_LT(nearest, 2.0) << c.year << "-" << c.month << "-" << d.date.day << " event " << k;
            }
        }
    }
    std::printf("rising and setting within %.2f s of the full evaluation\n", worst);
}

TEST(modern_crescent, evenings_after_a_new_moon) {
    const SkySite jerusalem = jerusalem_sky_site();
    const MonthConjunction c = first_conjunction_of_month(2024, 3, jerusalem.zone_hours);
    const std::vector<CrescentEvening> evenings = crescent_evenings(jerusalem, c.jd_ut, 3);
    ASSERT_EQ(evenings.size(), 3u);
    // Conjunction 10 March 09:00 UT, before that evening's sunset.
    EXPECT_EQ(evenings[0].date.day, 10);
    for (size_t i = 0; i < evenings.size(); ++i) {
        const CrescentEvening& e = evenings[i];
        EXPECT_TRUE(e.has_sunset);
        EXPECT_TRUE(e.has_moonset);
        EXPECT_GT(e.sunset_jd_ut, c.jd_ut);
        EXPECT_NEAR(e.best_time_jd_ut, e.sunset_jd_ut + 4.0 / 9.0 * e.lag_minutes / 1440.0, 1e-9);
        EXPECT_NEAR(e.moon_age_hours, (e.best_time_jd_ut - c.jd_ut) * 24.0, 1e-9);
        EXPECT_EQ(e.q_class, yallop_class(e.q));
        EXPECT_EQ(e.v_zone, odeh_zone(e.v));
        if (i > 0) {
            EXPECT_EQ(e.day_number, evenings[i - 1].day_number + 1);
        }
    }
    // Seven hours old the crescent is out of reach; a day later it is plain.
    EXPECT_EQ(evenings[0].q_class, 'F');
    EXPECT_EQ(evenings[1].q_class, 'A');
    EXPECT_EQ(evenings[1].v_zone, 'A');
    // One evening on its own gives the same values as the list.
    const CrescentEvening alone = compute_crescent_evening(jerusalem, evenings[1].day_number, c.jd_ut);
    EXPECT_NEAR(alone.sunset_jd_ut, evenings[1].sunset_jd_ut, 2 * kOneSecondDays);
    EXPECT_NEAR(alone.q, evenings[1].q, 1e-4);
}

TEST(modern_crescent, a_moon_that_sets_before_the_sun_is_not_seen_however_wide) {
    // At 65 N in September 2024 the moon sets ever earlier before the sun on
    // the evenings after the new moon, while its crescent widens: by the
    // width curve alone the fifth evening would be class A.
    const SkySite iceland = sky_site(65.0, -18.0, 0.0);
    const MonthConjunction c = first_conjunction_of_month(2024, 9, iceland.zone_hours);
    const std::vector<CrescentEvening> evenings = crescent_evenings(iceland, c.jd_ut, 6);
    ASSERT_EQ(evenings.size(), 6u);
    const CrescentEvening& up = evenings[1];  // 3 September: sets 7 minutes after the sun
    ASSERT_GT(up.lag_minutes, 0);
    EXPECT_FALSE(up.moon_below_horizon);
    EXPECT_EQ(up.q_class, yallop_class(up.q));
    EXPECT_EQ(up.v_zone, odeh_zone(up.v));
    const CrescentEvening& down = evenings[5];  // 7 September: sets 27 minutes before it
    ASSERT_LT(down.lag_minutes, 0);
    ASSERT_EQ(yallop_class(down.q), 'A');
    ASSERT_EQ(odeh_zone(down.v), 'A');
    EXPECT_TRUE(down.moon_below_horizon);
    EXPECT_EQ(down.q_class, 'F');
    EXPECT_EQ(down.v_zone, 'D');

    // The evening before the first one after the conjunction is the old
    // moon's: however its arcs fall, it has no new crescent.
    const CrescentEvening old_moon = compute_crescent_evening(iceland, evenings[0].day_number - 1, c.jd_ut);
    ASSERT_LT(old_moon.moon_age_hours, 0);
    EXPECT_TRUE(old_moon.before_conjunction);
    EXPECT_FALSE(evenings[0].before_conjunction);
    EXPECT_EQ(old_moon.q_class, 'F');
    EXPECT_EQ(old_moon.v_zone, 'D');
}

TEST(modern_crescent, a_lag_not_above_zero_is_class_f_and_zone_d_at_every_low_lag) {
    // 62 S 58 E on 2 March 2025: the moon sets 0.6 minutes before the sun,
    // its crescent wide enough that the width curve alone says A for both.
    const SkySite south = sky_site(-62, 58, 4);
    const MonthConjunction february = first_conjunction_of_month(2025, 2, south.zone_hours);
    const CrescentEvening set = compute_crescent_evening(south, day_number_of({2025, 3, 2}), february.jd_ut);
    ASSERT_TRUE(set.has_moonset);
    EXPECT_NEAR(set.lag_minutes, -0.6, 0.1);
    ASSERT_EQ(yallop_class(set.q), 'A');
    ASSERT_EQ(odeh_zone(set.v), 'A');
    EXPECT_TRUE(set.moon_below_horizon);
    EXPECT_EQ(set.q_class, 'F');
    EXPECT_EQ(set.v_zone, 'D');

    // The first two evenings after each new moon of 2024-2025 at 54 to 69
    // degrees either side of the equator, where the moon sets within minutes
    // of the sun: the lag alone says whether the moon is gone.
    int low_lags = 0, set_first = 0;
    for (int year = 2024; year <= 2025; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (const MonthConjunction& c : conjunctions_in_month(year, month)) {
                for (double latitude = 54; latitude <= 69; latitude += 3) {
                    for (const double sign : {1.0, -1.0}) {
                        for (double longitude = -165; longitude < 180; longitude += 30) {
                            const SkySite site = sky_site(sign * latitude, longitude, std::round(longitude / 15));
                            for (const CrescentEvening& e : crescent_evenings(site, c.jd_ut, 2)) {
                                if (!e.has_sunset || !e.has_moonset || e.before_conjunction) continue;
                                SCOPED_TRACE(std::to_string(sign * latitude) + " " + std::to_string(longitude) +
                                             " day " + std::to_string(e.day_number));
                                EXPECT_EQ(e.moon_below_horizon, e.lag_minutes <= 0) << e.lag_minutes;
                                EXPECT_EQ(e.q_class, e.lag_minutes <= 0 ? 'F' : yallop_class(e.q));
                                EXPECT_EQ(e.v_zone, e.lag_minutes <= 0 ? 'D' : odeh_zone(e.v));
                                if (std::fabs(e.lag_minutes) < 2) ++low_lags;
                                if (e.lag_minutes <= 0) ++set_first;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(low_lags, 20);
    EXPECT_GT(set_first, 20);
}

TEST(modern_crescent, no_sunset_judges_nothing) {
    const SkySite high_north = sky_site(78.22, 15.65, 1.0);
    const CrescentEvening e = compute_crescent_evening(high_north, day_number_of({2024, 6, 21}), 2460480.0);
    EXPECT_FALSE(e.has_sunset);
    EXPECT_EQ(e.q_class, ' ');
    EXPECT_EQ(e.v_zone, ' ');
}

}  // namespace
