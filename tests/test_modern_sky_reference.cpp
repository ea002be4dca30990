// The modern sky against an independent ephemeris: Debian's python3-ephem
// (PyEphem), asked at test time through tests/modern_sky/ephem_reference.py.
// Skipped where /usr/bin/python3 cannot import ephem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "ephem_reference.h"
#include "civil_days.h"
#include "modern_sky/conjunction.h"
#include "modern_sky/crescent.h"
#include "modern_sky/delta_t.h"
#include "modern_sky/ephemeris.h"
#include "modern_sky/observer.h"
#include "modern_sky/rise_set.h"

using namespace vorella::modern_sky;
using vorella::testing::ask_ephem;
using vorella::testing::ephem_available;

namespace {

// Builds one request for the Python script: the name, then the values, separated by spaces. A name
// may itself hold a space, as "events sun" does, and it then counts as two words of the request.
std::string request(const char* name, std::initializer_list<double> values) {
    std::ostringstream out;
    // Twelve significant digits leave five decimals on a seven-digit Julian day, a step of 0.00001
    // day or 0.86 s, so an instant is rounded by at most 0.43 s on its way to the reference. With
    // the default six digits a Julian day would lose even its whole days.
    out.precision(12);
    out << name;
    for (double v : values) out << " " << v;
    return out.str();
}

// A linear congruential generator whose product wraps modulo 2^64, which unsigned arithmetic
// defines. The shift keeps the top 53 bits, as many as a double holds exactly, and the division by
// 2^53 brings them below 1.
struct Sequence {
    std::uint64_t state;
    double next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    }
};

// Midnight UT at the start of 1 January 1900 and of 1 January 2100. They lie 73049 days apart, and
// the random instants and days below are drawn between them.
constexpr double kJd1900 = 2415020.5;
constexpr double kJd2100 = 2488069.5;

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the helper and the test would go on. It comes before the first ask_ephem of each
// test.
#define REQUIRE_EPHEM()                                                        \
    if (!ephem_available()) GTEST_SKIP() << "/usr/bin/python3 has no ephem"

// Compares 300 random instants and sites between 60 S and 60 N. The requests go to PyEphem in one
// batch, and answer i belongs to sample i, so the two vectors must grow together.
TEST(modern_sky_reference, moon_and_sun_altitude_and_azimuth_1900_to_2100) {
    REQUIRE_EPHEM();
    Sequence random{1900};
    struct Sample {
        double jd;
        SkySite site;
    };
    std::vector<Sample> samples;
    std::vector<std::string> requests;
    for (int i = 0; i < 300; ++i) {
        const Sample s{kJd1900 + random.next() * (kJd2100 - kJd1900),
                       sky_site(-60 + 120 * random.next(), -180 + 360 * random.next(), 0)};
        samples.push_back(s);
        requests.push_back(request("altaz", {s.jd, s.site.latitude_degrees, s.site.longitude_degrees}));
    }
    const auto answers = ask_ephem(requests);
    // An ASSERT, since the loop below indexes the answers by sample and would read past their end
    // if some were missing.
    ASSERT_EQ(answers.size(), samples.size());
    double worst_moon = 0, worst_sun = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const SunMoonSky ours = observe(samples[i].site, geocentric_sky(samples[i].jd));
        // An "altaz" answer holds the moon's altitude and azimuth, then the sun's altitude and
        // azimuth, all in degrees.
        const double moon_alt = std::stod(answers[i][0]), moon_az = std::stod(answers[i][1]);
        const double sun_alt = std::stod(answers[i][2]), sun_az = std::stod(answers[i][3]);
        // Azimuth differences are taken as arcs on the sky, so that a moon
        // near the zenith does not count its wide azimuth swing.
        const double moon_arc = std::fabs(std::remainder(ours.moon.azimuth - moon_az, 360.0)) *
                                std::cos(moon_alt * M_PI / 180);
        // The remainder folds the difference into -180 to 180, so azimuths of 359.999 and 0.001
        // differ by 0.002 and not by 359.998. The cosine then shrinks it: at altitude 60 an
        // azimuth difference of 0.01 degree counts as 0.005.
        const double sun_arc =
            std::fabs(std::remainder(ours.sun.azimuth - sun_az, 360.0)) * std::cos(sun_alt * M_PI / 180);
        worst_moon = std::max({worst_moon, std::fabs(ours.moon.altitude - moon_alt), moon_arc});
        worst_sun = std::max({worst_sun, std::fabs(ours.sun.altitude - sun_alt), sun_arc});
    }
    // Kept in the test's XML report as well as printed, so that the margin below the limits can be
    // followed even when the test passes.
    RecordProperty("worst_moon_arcsec", std::to_string(worst_moon * 3600));
    RecordProperty("worst_sun_arcsec", std::to_string(worst_sun * 3600));
    std::printf("moon within %.2f\", sun within %.2f\"\n", worst_moon * 3600, worst_sun * 3600);
    // The limits are in degrees, while the printed values are in arcseconds: 0.01 is 36" for the
    // moon and 0.002 is 7.2" for the sun.
    EXPECT_LT(worst_moon, 0.01);
    EXPECT_LT(worst_sun, 0.002);
}

TEST(modern_sky_reference, delta_t_follows_the_observed_values) {
    // PyEphem keeps a table of observed Delta T for the twentieth century;
    // the model stays within two seconds of it.
    REQUIRE_EPHEM();
    std::vector<std::string> requests;
    std::vector<double> jds;
    // Steps of five are exact in a double, so the loop does reach 2010 and takes 22 samples.
    for (double year = 1905; year <= 2010; year += 5) {
        // A decimal year becomes a Julian day by counting Julian years of 365.25 days from J2000:
        // 1905 gives 2451545 - 34698.75 = 2416846.25.
        jds.push_back(2451545.0 + (year - 2000) * 365.25);
        requests.push_back(request("deltat", {jds.back()}));
    }
    const auto answers = ask_ephem(requests);
    ASSERT_EQ(answers.size(), jds.size());
    for (size_t i = 0; i < jds.size(); ++i)
        EXPECT_NEAR(delta_t_seconds(jds[i]), std::stod(answers[i][0]), 2.0) << jds[i];
}

TEST(modern_sky_reference, new_moons_1900_to_2100) {
    REQUIRE_EPHEM();
    std::vector<double> ours;
    std::vector<std::string> requests;
    // A century holds about 1237 lunations, so the range spans the two centuries. A step of 103
    // lunations is some 8.3 years, and the loop takes 25 new moons, the last at lunation 1235.
    for (long lunation = -1237; lunation <= 1236; lunation += 103) {
        ours.push_back(conjunction_of_lunation(lunation));
        // The reference is handed an instant two days before our new moon rather than the new moon
        // itself. New moons lie about 29.5 days apart, so the one before is still some 27 days
        // further back and cannot be mistaken for it.
        requests.push_back(request("newmoon", {ours.back() - 2.0}));
    }
    const auto answers = ask_ephem(requests);
    ASSERT_EQ(answers.size(), ours.size());
    double worst = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        worst = std::max(worst, std::fabs(ours[i] - std::stod(answers[i][0])) * 86400.0);
        // Half a minute is allowed, 0.5 / 1440 of a day, while the worst difference is kept in
        // seconds for the printout.
        EXPECT_NEAR(ours[i], std::stod(answers[i][0]), 0.5 / 1440.0) << ours[i];
    }
    std::printf("new moons: worst %.1f s\n", worst);
}

// One rising or setting as PyEphem gives it; rising is false for a setting.
struct Event {
    double jd;
    bool rising;
};

// A month's table against PyEphem's risings and settings over the same
// days: for each day and kind of event, the first one within the tolerance,
// none where PyEphem has none, and the second-event flag where PyEphem has
// two. Returns the worst difference, minutes.
double compare_month(const SkySite& site, int year, int month, double tolerance_minutes) {
    const RiseSetMonth table = rise_set_month(site, year, month);
    // The reference is asked for exactly the days of the table, from the first midnight to the one
    // that ends the last day. Both come from the table, so they follow the site's zone clock.
    const double begin = table.days.front().midnight_jd_ut;
    const double end = table.days.back().midnight_jd_ut + 1.0;
    const auto answers =
        ask_ephem({request("events sun", {site.latitude_degrees, site.longitude_degrees, begin, end}),
                   request("events moon", {site.latitude_degrees, site.longitude_degrees, begin, end})});
    EXPECT_EQ(answers.size(), 2u);
    // ASSERT_EQ works only in functions that return void, so the count is checked by an EXPECT and
    // an explicit return. The huge value makes the failure plain in the printed worst as well.
    if (answers.size() != 2) return 1e9;
    double worst = 0;
    // Body 0 is the sun and 1 the moon, in the order of the two requests above.
    for (int body = 0; body < 2; ++body) {
        std::vector<Event> theirs;
        // Words come in pairs, a letter and a Julian day. The test on i + 1 ignores a last word
        // without a partner and also copes with an empty answer, where size() - 1 would wrap round
        // to a huge number.
        for (size_t i = 0; i + 1 < answers[body].size(); i += 2)
            theirs.push_back({std::stod(answers[body][i + 1]), answers[body][i] == "r"});
        for (const RiseSetDay& d : table.days) {
            for (bool rising : {true, false}) {
                const RiseSetEvent& ours = body == 0 ? (rising ? d.sunrise : d.sunset)
                                                     : (rising ? d.moonrise : d.moonset);
                // The day includes its own midnight and excludes the next, so no event counts for
                // two days. Taking front() as the day's first event below relies on the reference
                // listing its events in order of time.
                std::vector<double> same_day;
                for (const Event& e : theirs)
                    if (e.rising == rising && e.jd >= d.midnight_jd_ut && e.jd < d.midnight_jd_ut + 1.0)
                        same_day.push_back(e.jd);
                const std::string what = std::string(body == 0 ? "sun" : "moon") + (rising ? " rise " : " set ") +
                                         std::to_string(d.date.year) + "-" + std::to_string(d.date.month) + "-" +
                                         std::to_string(d.date.day) + " lat " +
                                         std::to_string(site.latitude_degrees);
                // An event within the tolerance of midnight may fall on
                // either side of it in the two ephemerides.
                const bool near_midnight = [&] {
                    // The distance to the nearer midnight, in minutes: with a tolerance of 1, an
                    // event 30 seconds after midnight gives 0.5 and the day is left out for this
                    // kind of event.
                    for (double jd : same_day)
                        if (std::min(jd - d.midnight_jd_ut, d.midnight_jd_ut + 1.0 - jd) * 1440.0 < tolerance_minutes)
                            return true;
                    // Our own event is tested too, since the reference may have put the same event
                    // on the neighbouring day, which leaves same_day empty here. Its instant is
                    // read only when found is set.
                    return ours.found && std::min(ours.jd_ut - d.midnight_jd_ut,
                                                    d.midnight_jd_ut + 1.0 - ours.jd_ut) * 1440.0 < tolerance_minutes;
                }();
                if (near_midnight) continue;
                // A day without the event on either side passes here, which is how polar days and
                // the moon's missed risings are checked.
                EXPECT_EQ(ours.found, !same_day.empty()) << what;
                EXPECT_EQ(ours.another_same_day, same_day.size() > 1) << what;
                // The EXPECT above does not leave the loop on a mismatch, so this keeps front()
                // from being called on an empty vector.
                if (!ours.found || same_day.empty()) continue;
                const double minutes = std::fabs(ours.jd_ut - same_day.front()) * 1440.0;
                worst = std::max(worst, minutes);
                EXPECT_LT(minutes, tolerance_minutes) << what;
            }
        }
    }
    return worst;
}

TEST(modern_sky_reference, a_month_at_jerusalem) {
    REQUIRE_EPHEM();
    const double worst = compare_month(jerusalem_sky_site(), 2024, 3, 1.0);
    std::printf("Jerusalem March 2024: worst %.3f min\n", worst);
}

// The third argument of each site is its zone in hours. It moves the midnights that divide the
// table into days, so the months are compared on clocks from nine hours behind UT to twelve ahead.
TEST(modern_sky_reference, rising_and_setting_to_sixty_degrees) {
    REQUIRE_EPHEM();
    struct Case {
        SkySite site;
        int year, month;
    };
    const Case cases[] = {
        {sky_site(51.48, 0.0, 0), 1900, 6},      {sky_site(-33.87, 151.21, 10), 1923, 12}, {sky_site(59.95, 30.32, 3), 1950, 6},
        {sky_site(-59.5, -70.0, -4), 1969, 7},   {sky_site(0.0, 36.8, 3), 1988, 3},         {sky_site(40.71, -74.01, -5), 2000, 1},
        {sky_site(21.42, 39.83, 3), 2023, 4},    {sky_site(-60.0, 20.0, 1), 2045, 12},      {sky_site(55.75, 37.62, 3), 2067, 9},
        {sky_site(35.68, 139.69, 9), 2099, 11},  {sky_site(-45.0, 170.0, 12), 2100, 2},     {sky_site(60.0, -150.0, -9), 2012, 12},
    };
    double worst = 0;
    for (const Case& c : cases) worst = std::max(worst, compare_month(c.site, c.year, c.month, 1.0));
    std::printf("60S..60N: worst %.3f min\n", worst);
}

// The tolerance is doubled to 2 minutes because the bodies cross the horizon at a flatter angle
// here. The sky's turning changes an altitude by at most 0.25 degree a minute at the equator but
// by 0.25 x cos 65 = 0.106 at this latitude, so the same small error in altitude becomes a longer
// one in time.
TEST(modern_sky_reference, rising_and_setting_at_sixty_five_degrees) {
    REQUIRE_EPHEM();
    struct Case {
        SkySite site;
        int year, month;
    };
    const Case cases[] = {
        {sky_site(65.0, 25.5, 2), 1910, 5},   {sky_site(65.0, -18.1, 0), 2020, 6}, {sky_site(-65.0, -64.0, -3), 2050, 12},
        {sky_site(64.9, -147.7, -9), 1975, 12}, {sky_site(65.0, 10.0, 1), 2088, 3},
    };
    double worst = 0;
    for (const Case& c : cases) worst = std::max(worst, compare_month(c.site, c.year, c.month, 2.0));
    std::printf("65 degrees: worst %.3f min\n", worst);
}

TEST(modern_sky_reference, sunset_of_evenings_1900_to_2100) {
    REQUIRE_EPHEM();
    Sequence random{2100};
    std::vector<CrescentEvening> evenings;
    std::vector<std::string> requests;
    for (int i = 0; i < 60; ++i) {
        const SkySite site = sky_site(-60 + 120 * random.next(), -180 + 360 * random.next(), 0);
        // The same place again with the whole-hour zone nearest to its longitude, so that the
        // evening belongs to the local day: 100 E gives 100 / 15 = 6.67, rounded to 7 hours.
        const SkySite zoned =
            sky_site(site.latitude_degrees, site.longitude_degrees, std::round(site.longitude_degrees / 15));
        const vorella::DayNumber day = static_cast<vorella::DayNumber>(kJd1900 + random.next() * (kJd2100 - kJd1900));
        // The last argument is the instant of the conjunction. Only the sunset is read from the
        // result here, so no real new moon is looked up and an instant one day before the day
        // number is passed.
        const CrescentEvening e = compute_crescent_evening(zoned, day, day - 1.0);
        // Skipped before either vector grows, so evening i and request i stay together. This is
        // also why the printout gives the number of evenings.
        if (!e.has_sunset) continue;
        evenings.push_back(e);
        // A window of 2.4 hours on each side of our sunset is wide enough to show a clear
        // disagreement, and at these latitudes too narrow for a sunrise to be expected in it. The
        // answer should then be one pair, "s" and its instant, as asserted below.
        requests.push_back(request("events sun", {site.latitude_degrees, site.longitude_degrees,
                                                  e.sunset_jd_ut - 0.1, e.sunset_jd_ut + 0.1}));
    }
    const auto answers = ask_ephem(requests);
    ASSERT_EQ(answers.size(), evenings.size());
    double worst = 0;
    for (size_t i = 0; i < evenings.size(); ++i) {
        ASSERT_EQ(answers[i].size(), 2u) << i;
        EXPECT_EQ(answers[i][0], "s");
        const double minutes = std::fabs(std::stod(answers[i][1]) - evenings[i].sunset_jd_ut) * 1440.0;
        worst = std::max(worst, minutes);
        // 0.2 minutes is 12 seconds.
        EXPECT_LT(minutes, 0.2) << i;
    }
    std::printf("sunset: worst %.3f min over %zu evenings\n", worst, evenings.size());
}

TEST(modern_sky_reference, crescent_arcs_at_the_best_time) {
    // ARCV, ARCL, DAZ and the parallax at Tb from PyEphem's apparent
    // geocentric places, and q and V computed from them with our formulas.
    REQUIRE_EPHEM();
    struct Case {
        SkySite site;
        int year, month;
    };
    const Case cases[] = {{jerusalem_sky_site(), 2024, 3}, {sky_site(-33.87, 151.21, 10), 1990, 5},
                          {sky_site(51.48, 0.0, 0), 1950, 9},      {sky_site(21.42, 39.83, 3), 2077, 2}};
    double worst_arc = 0, worst_q = 0, worst_v = 0;
    for (const Case& c : cases) {
        const MonthConjunction conjunction = first_conjunction_of_month(c.year, c.month, c.site.zone_hours);
        const std::vector<CrescentEvening> evenings = crescent_evenings(c.site, conjunction.jd_ut, 3);
        std::vector<std::string> requests;
        for (const CrescentEvening& e : evenings) {
            // Two requests go out for each evening, so the answers of evening i are at 2i and 2i +
            // 1: evening 2 reads answers 4 and 5.
            requests.push_back(request("geocentric", {e.best_time_jd_ut, c.site.latitude_degrees,
                                                      c.site.longitude_degrees}));
            requests.push_back(request("altaz", {e.best_time_jd_ut, c.site.latitude_degrees,
                                                 c.site.longitude_degrees}));
        }
        const auto answers = ask_ephem(requests);
        ASSERT_EQ(answers.size(), 2 * evenings.size());
        for (size_t i = 0; i < evenings.size(); ++i) {
            const CrescentEvening& e = evenings[i];
            const auto& g = answers[2 * i];
            const auto& t = answers[2 * i + 1];
            const double arcv = std::stod(g[0]) - std::stod(g[2]);
            // The azimuth difference is the sun's less the moon's, the opposite order to the
            // altitudes above, and it is folded at 360: 359 less 1 gives -2.
            const double daz = std::remainder(std::stod(g[3]) - std::stod(g[1]), 360.0);
            const double arcv_topocentric = std::stod(t[0]) - std::stod(t[2]);
            EXPECT_NEAR(e.arcv, arcv, 0.01) << c.year << " evening " << i;
            EXPECT_NEAR(e.arcl, std::stod(g[4]), 0.01) << c.year << " evening " << i;
            EXPECT_NEAR(e.daz, daz, 0.01) << c.year << " evening " << i;
            EXPECT_NEAR(e.sky.moon_horizontal_parallax, std::stod(g[5]), 0.0005) << c.year;
            EXPECT_NEAR(e.arcv_topocentric, arcv_topocentric, 0.01) << c.year << " evening " << i;
            // With ARCV off by 0.01 degree, q moves by 0.001 and V by 0.01.
            EXPECT_NEAR(e.q, yallop_q(arcv, e.w_arcmin), 0.0015);
            // The crescent's width is our own on both sides here and for q above, so these two
            // checks show the effect of the arc of vision alone.
            EXPECT_NEAR(e.v, odeh_v(arcv_topocentric, e.w_topocentric_arcmin), 0.015);
            worst_arc = std::max({worst_arc, std::fabs(e.arcv - arcv), std::fabs(e.arcl - std::stod(g[4])),
                                  std::fabs(e.daz - daz), std::fabs(e.arcv_topocentric - arcv_topocentric)});
            worst_q = std::max(worst_q, std::fabs(e.q - yallop_q(arcv, e.w_arcmin)));
            worst_v = std::max(worst_v, std::fabs(e.v - odeh_v(arcv_topocentric, e.w_topocentric_arcmin)));
        }
    }
    std::printf("crescent arcs: worst %.4f deg, q %.5f, V %.4f\n", worst_arc, worst_q, worst_v);
}

}  // namespace

namespace {

TEST(modern_sky_reference, polar_day_and_night_as_the_reference_has_them) {
    // At 78 N the sun neither rises nor sets in June and December, and the
    // moon stays up or down for days; both ephemerides must agree on which
    // days have which events.
    REQUIRE_EPHEM();
    const SkySite longyearbyen = sky_site(78.22, 15.65, 1.0);
    // In February and October the sun rises and sets on only part of the month's days at this
    // latitude, so the change to and from polar night is covered too. The tolerance of 3 minutes
    // also widens the band around midnight that is left out.
    for (int month : {2, 6, 10, 12}) compare_month(longyearbyen, 2024, month, 3.0);
}

}  // namespace

namespace {

// The instants of one kind of a reference answer ("r JD s JD ..." or "JD
// JD ...").
std::vector<double> reference_instants(const std::vector<std::string>& answer, const char* kind) {
    std::vector<double> instants;
    // A null kind means that the answer has no letters and every word is an instant, as for the
    // sun's transits.
    if (!kind) {
        for (const std::string& word : answer) instants.push_back(std::stod(word));
        return instants;
    }
    for (size_t i = 0; i + 1 < answer.size(); i += 2)
        if (answer[i] == kind) instants.push_back(std::stod(answer[i + 1]));
    return instants;
}

// The first event of each day against the reference's first of that day:
// both have one or neither (away from midnight, where the two may fall on
// either side of it). Returns the worst difference, seconds.
template <typename EventOf>
double worst_seconds(const RiseSetMonth& table, const std::vector<double>& reference, EventOf event_of,
                     const std::string& what) {
    double worst = 0;
    for (const RiseSetDay& d : table.days) {
        const RiseSetEvent& ours = event_of(d);
        // The reference may reach beyond the table's days; whatever lies outside this day is
        // dropped here. As in compare_month, front() is the first event only if the instants come
        // in order of time.
        std::vector<double> same_day;
        for (double jd : reference)
            if (jd >= d.midnight_jd_ut && jd < d.midnight_jd_ut + 1.0) same_day.push_back(jd);
        // The band around midnight is a fixed 2 minutes here, far wider than the 5 seconds allowed
        // between the two instants below.
        const auto near_midnight = [&](double jd) {
            return std::min(jd - d.midnight_jd_ut, d.midnight_jd_ut + 1.0 - jd) * 1440.0 < 2.0;
        };
        if ((ours.found && near_midnight(ours.jd_ut)) || (!same_day.empty() && near_midnight(same_day.front())))
            continue;
        const std::string day = what + " " + std::to_string(d.date.year) + "-" + std::to_string(d.date.month) + "-" +
                                std::to_string(d.date.day);
        EXPECT_EQ(ours.found, !same_day.empty()) << day;
        if (!ours.found || same_day.empty()) continue;
        const double seconds = std::fabs(ours.jd_ut - same_day.front()) * 86400.0;
        EXPECT_LT(seconds, 5.0) << day;
        worst = std::max(worst, seconds);
    }
    return worst;
}

TEST(modern_sky_reference, twilight_noon_and_the_suns_azimuths_below_sixty_degrees) {
    // The sun's centre at 6, 12 and 18 degrees below the horizon, airless,
    // its transit, and its azimuth at rising and setting, against PyEphem
    // with the horizon at those depths.
    REQUIRE_EPHEM();
    struct Case {
        SkySite site;
        int year, month;
    };
    const Case cases[] = {
        {sky_site(40.71, -74.01, -5), 2024, 3},  {sky_site(-33.87, 151.21, 10), 2024, 6},
        {sky_site(51.48, 0.0, 0), 1950, 6},      {sky_site(0.0, 36.8, 3), 1988, 12},
        {sky_site(59.5, 30.3, 3), 2071, 9},      {sky_site(-45.0, 170.0, 12), 2100, 2},
    };
    double worst_twilight = 0, worst_noon = 0, worst_azimuth = 0;
    for (const Case& c : cases) {
        const RiseSetMonth table = rise_set_month(c.site, c.year, c.month);
        // The reference is asked for one day more on each side than the table covers, since the
        // last midnight plus 1 is already the table's end. worst_seconds sorts the instants into
        // days, so the extra ones do no harm.
        const double begin = table.days.front().midnight_jd_ut - 1;
        const double end = table.days.back().midnight_jd_ut + 2;
        const double lat = c.site.latitude_degrees, lon = c.site.longitude_degrees;
        std::vector<std::string> requests;
        // The order of the requests fixes the indexes used below: one for each twilight depth,
        // then the transit, then a sunrise and a sunset for each day.
        for (double depth : kTwilightDepths) requests.push_back(request("twilight", {depth, lat, lon, begin, end}));
        requests.push_back(request("transit", {lat, lon, begin, end}));
        // Both are asked for each day even where an event was not found, because leaving one out
        // would shift the answers of all later days. Such days are passed over when the azimuths
        // are compared.
        for (const RiseSetDay& d : table.days) {
            requests.push_back(request("altaz", {d.sunrise.jd_ut, lat, lon}));
            requests.push_back(request("altaz", {d.sunset.jd_ut, lat, lon}));
        }
        const auto answers = ask_ephem(requests);
        ASSERT_EQ(answers.size(), requests.size());
        for (std::size_t depth = 0; depth < kTwilightCount; ++depth) {
            const std::string what = "depth " + std::to_string(kTwilightDepths[depth]) + " lat " + std::to_string(lat);
            const std::vector<double> rising = reference_instants(answers[depth], "r");
            const std::vector<double> setting = reference_instants(answers[depth], "s");
            const auto dawn = [depth](const RiseSetDay& d) -> const RiseSetEvent& { return d.twilight[depth].dawn; };
            const auto dusk = [depth](const RiseSetDay& d) -> const RiseSetEvent& { return d.twilight[depth].dusk; };
            worst_twilight = std::max({worst_twilight, worst_seconds(table, rising, dawn, "dawn " + what),
                                       worst_seconds(table, setting, dusk, "dusk " + what)});
        }
        const auto noon = [](const RiseSetDay& d) -> const RiseSetEvent& { return d.noon; };
        // The transit's answer follows the twilight ones, at index kTwilightCount, and is a plain
        // list of instants, hence the null kind.
        worst_noon = std::max(worst_noon, worst_seconds(table, reference_instants(answers[kTwilightCount], nullptr),
                                                        noon, "noon lat " + std::to_string(lat)));
        for (std::size_t i = 0; i < table.days.size(); ++i) {
            const RiseSetDay& d = table.days[i];
            if (!d.sunrise.found || !d.sunset.found) continue;
            // With three depths the transit is answer 3, so day 0 has its sunrise at 4 and its
            // sunset at 5, and day 1 at 6 and 7. Word 3 of an "altaz" answer is the sun's azimuth.
            const double rise = std::stod(answers[kTwilightCount + 1 + 2 * i][3]);
            const double set = std::stod(answers[kTwilightCount + 2 + 2 * i][3]);
            // No folding at 360 is needed: below sixty degrees of latitude the sun rises well to
            // the east and sets well to the west of north, where the azimuth wraps.
            worst_azimuth =
                std::max({worst_azimuth, std::fabs(rise - d.sunrise_azimuth), std::fabs(set - d.sunset_azimuth)});
        }
    }
    // Only the azimuths need a limit here; twilight and noon were already held to 5 seconds a day
    // inside worst_seconds.
    EXPECT_LT(worst_azimuth, 0.01);
    std::printf("twilight: worst %.2f s; noon: worst %.2f s; azimuths: worst %.4f deg\n", worst_twilight, worst_noon,
                worst_azimuth);
}

TEST(modern_sky_reference, rising_and_setting_from_a_height_above_the_sea) {
    // From 1600 and 3000 m the site is raised and the sea horizon dips by
    // 1.76' times the root of the height: the same definitions in PyEphem.
    REQUIRE_EPHEM();
    struct Case {
        double latitude, longitude, height;
        int year, month;
    };
    // The dip is 1.76 x 40.1 = 70.6' or 1.18 degrees from 1609 m, and 1.76 x 54.8 = 96.4' or 1.61
    // degrees from 3000 m, enough to move the events by minutes if the height were ignored.
    const Case cases[] = {{39.74, -104.99, 1609, 2024, 6}, {-16.5, -68.15, 3000, 2024, 12}};
    double worst = 0;
    for (const Case& c : cases) {
        // With zone 0 the table's days run from midnight to midnight UT, not local time. That
        // suits the comparison, since the reference's instants are sorted into the same days.
        SkySite site = sky_site(c.latitude, c.longitude, 0);
        site.height_metres = c.height;
        const RiseSetMonth table = rise_set_month(site, c.year, c.month);
        const double begin = table.days.front().midnight_jd_ut - 1, end = table.days.back().midnight_jd_ut + 2;
        const auto answers = ask_ephem({request("events_at sun", {c.latitude, c.longitude, c.height, begin, end}),
                                        request("events_at moon", {c.latitude, c.longitude, c.height, begin, end})});
        ASSERT_EQ(answers.size(), 2u);
        const std::string at = " at " + std::to_string(c.height) + " m";
        const auto sunrise = [](const RiseSetDay& d) -> const RiseSetEvent& { return d.sunrise; };
        const auto sunset = [](const RiseSetDay& d) -> const RiseSetEvent& { return d.sunset; };
        const auto moonrise = [](const RiseSetDay& d) -> const RiseSetEvent& { return d.moonrise; };
        const auto moonset = [](const RiseSetDay& d) -> const RiseSetEvent& { return d.moonset; };
        // Answer 0 is the sun's and answer 1 the moon's; each holds risings and settings together
        // and is read twice, once for each letter.
        worst = std::max({worst, worst_seconds(table, reference_instants(answers[0], "r"), sunrise, "sunrise" + at),
                          worst_seconds(table, reference_instants(answers[0], "s"), sunset, "sunset" + at),
                          worst_seconds(table, reference_instants(answers[1], "r"), moonrise, "moonrise" + at),
                          worst_seconds(table, reference_instants(answers[1], "s"), moonset, "moonset" + at)});
    }
    std::printf("from a height: worst %.2f s\n", worst);
}

}  // namespace
