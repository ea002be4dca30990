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
// Margin on how far a true new moon can stray from the mean one, days.
constexpr double kTrueFromMean = 0.75;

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

// The mean new moon of a lunation taken back to UT; Delta T reaches a day
// in the far past.
double mean_new_moon_ut(long lunation) {
    const double mean_jde = kMeanNewMoon2000 + kSynodicMonth * static_cast<double>(lunation);
    return mean_jde - delta_t_seconds(mean_jde) / 86400.0;
}

double conjunction_of_lunation(long lunation) { return conjunction_near(mean_new_moon_ut(lunation)); }

MonthConjunction first_conjunction_of_month(int year, int month, double zone_hours) {
    const long first_day = gregorian_day_number_of(CivilDay{year, month, 1});
    const int next_year = month == 12 ? year + 1 : year;
    const int next_month = month == 12 ? 1 : month + 1;
    const double month_begin = first_day - 0.5 - zone_hours / 24.0;
    const double month_end = gregorian_day_number_of(CivilDay{next_year, next_month, 1}) - 0.5 - zone_hours / 24.0;

    // The lunation whose mean new moon comes last before the month: the
    // true one is at most 15 hours off, so the one before it lies a month
    // before the month begins. A true new moon is only sought where it can
    // fall in the month, or when the month has none and the last one
    // before it is wanted.
    long lunation = floor_to_long((month_begin - kMeanNewMoon2000) / kSynodicMonth);
    long before = lunation - 1;
    for (;; ++lunation) {
        if (mean_new_moon_ut(lunation) + kTrueFromMean < month_begin) {
            before = lunation;
            continue;
        }
        const double jd = conjunction_of_lunation(lunation);
        if (jd >= month_end) break;
        if (jd >= month_begin) return {jd, lunation, true};
        before = lunation;
    }
    return {conjunction_of_lunation(before), before, false};
}

}  // namespace vorella::modern_sky
