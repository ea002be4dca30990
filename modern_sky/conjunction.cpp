#include "modern_sky/conjunction.h"

#include <cmath>
#include <vector>

#include "modern_sky/civil_days.h"
#include "modern_sky/crossings.h"
#include "modern_sky/delta_t.h"
#include "modern_sky/ephemeris.h"

namespace vorella::modern_sky {

namespace {

// The mean new moon of 6 January 2000 (JDE) and the mean synodic month,
// days; close enough to UT for a starting guess.
constexpr double kMeanNewMoon2000 = 2451550.09766;
constexpr double kSynodicMonth = 29.530588861;
// The true new moon stays within about 15 hours of the mean one; the
// search looks two days either side.
constexpr double kSearchHalfWidth = 2.0;
constexpr double kSearchStep = 6.0 / 24.0;

double ecliptic_longitude(const Vector3& v, double obliquity) {
    // The true equator of date turned about the equinox onto the ecliptic.
    const double c = std::cos(obliquity), s = std::sin(obliquity);
    const double y = c * v[1] + s * v[2];
    return std::atan2(y, v[0]);
}

// Moon's longitude less the sun's, radians, in (-pi, pi].
double longitude_difference(const GeocentricSky& sky) {
    double d = ecliptic_longitude(sky.moon, sky.true_obliquity) -
               ecliptic_longitude(sky.sun, sky.true_obliquity);
    d = std::remainder(d, 2.0 * M_PI);
    return d;
}

long floor_to_long(double x) { return static_cast<long>(std::floor(x)); }

}  // namespace

double conjunction_near(double jd_ut) {
    const double begin = jd_ut - kSearchHalfWidth;
    const double end = jd_ut + kSearchHalfWidth;
    const SkyTrack track = make_sky_track(begin, end);
    std::vector<Crossing> crossings;
    // Within four days of a new moon the difference runs from negative to
    // positive once and does not reach opposition, where it would wrap.
    find_crossings([&](double t) { return longitude_difference(geocentric_sky(track, t)); }, begin, end,
                   kSearchStep, crossings);
    double best = jd_ut;
    double best_distance = 1e9;
    for (const Crossing& c : crossings) {
        if (!c.rising) continue;
        if (std::fabs(c.jd - jd_ut) < best_distance) {
            best = c.jd;
            best_distance = std::fabs(c.jd - jd_ut);
        }
    }
    return best;
}

double conjunction_of_lunation(long lunation) {
    const double mean_jde = kMeanNewMoon2000 + kSynodicMonth * static_cast<double>(lunation);
    // Delta T reaches a day in the far past; the guess is taken back to UT.
    return conjunction_near(mean_jde - delta_t_seconds(mean_jde) / 86400.0);
}

MonthConjunction first_conjunction_of_month(int year, int month, double zone_hours) {
    const long first_day = gregorian_day_number_of(CivilDay{year, month, 1});
    const int next_year = month == 12 ? year + 1 : year;
    const int next_month = month == 12 ? 1 : month + 1;
    const double month_begin = first_day - 0.5 - zone_hours / 24.0;
    const double month_end = gregorian_day_number_of(CivilDay{next_year, next_month, 1}) - 0.5 - zone_hours / 24.0;

    // Start two lunations early by the mean motion and walk forward.
    long lunation = floor_to_long((month_begin - kMeanNewMoon2000) / kSynodicMonth) - 1;
    MonthConjunction last_before;
    for (;; ++lunation) {
        const double jd = conjunction_of_lunation(lunation);
        if (jd >= month_end) break;
        if (jd >= month_begin) return {jd, lunation, true};
        last_before = {jd, lunation, false};
    }
    return last_before;
}

}  // namespace vorella::modern_sky
