#include "modern_sky/conjunction.h"

#include <erfa.h>

#include <cmath>

#include "civil_days.h"
#include "modern_sky/delta_t.h"
#include "modern_sky/ephemeris.h"
#include "modern_sky/observer.h"

namespace vorella::modern_sky {

namespace {

// The mean new moon of 6 January 2000 (JDE) and the mean synodic month,
// days; close enough to UT for a starting guess.
constexpr double kMeanNewMoon2000 = 2451550.09766;
constexpr double kSynodicMonth = 29.530588861;
// Margin on how far a true new moon can stray from the mean one, days.
constexpr double kTrueFromMean = 0.75;
// Newton's steps stop when the last one was under a hundredth of a second;
// a step is already far below that once the guess is within a minute.
constexpr double kSettledDays = 0.01 / kSecondsPerDay;
constexpr int kMostSteps = 20;
// The barycentre's orbit is taken afresh when the search has gone this far
// from the instant it was taken at, days; within it the sun stays within
// 0.01" of the direct evaluation.
constexpr double kOrbitReach = 2.0;

// Longitude and its rate in the ecliptic for a place and its rate there.
void longitude_and_rate(const double (&ecliptic)[3][3], const Vector3& gcrs, const Vector3& gcrs_rate,
                        double& longitude, double& rate) {
    double p[3], v[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = ecliptic[i][0] * gcrs[0] + ecliptic[i][1] * gcrs[1] + ecliptic[i][2] * gcrs[2];
        v[i] = ecliptic[i][0] * gcrs_rate[0] + ecliptic[i][1] * gcrs_rate[1] + ecliptic[i][2] * gcrs_rate[2];
    }
    longitude = std::atan2(p[1], p[0]);
    rate = (p[0] * v[1] - p[1] * v[0]) / (p[0] * p[0] + p[1] * p[1]);
}

long floor_to_long(double x) { return static_cast<long>(std::floor(x)); }

}  // namespace

double conjunction_near(double jd_ut) {
    // Newton's method on the moon's apparent longitude less the sun's. Both
    // are taken in the mean ecliptic of date (eraEcm06): the true ecliptic
    // of date differs from it by the nutation in longitude, a turn about
    // the ecliptic's pole that moves both longitudes alike, so their
    // difference is the same. Over the few days of the search the ecliptic
    // itself stands still to far below a milliarcsecond. The difference
    // grows by 11 to 15 degrees a day, never slower, so from within about
    // five days of a new moon the steps close on it without wrapping.
    double ecliptic[3][3];
    const double jd_tt = terrestrial_time(jd_ut);
    eraEcm06(2451545.0, jd_tt - 2451545.0, ecliptic);
    BarycentreOrbit orbit = barycentre_orbit(jd_ut);
    double orbit_instant = jd_ut;
    double t = jd_ut;
    for (int step = 0; step < kMostSteps; ++step) {
        if (std::fabs(t - orbit_instant) > kOrbitReach) {
            orbit = barycentre_orbit(t);
            orbit_instant = t;
        }
        const GcrsSunMoon sky = gcrs_sun_and_moon(orbit, t);
        double moon, moon_rate, sun, sun_rate;
        longitude_and_rate(ecliptic, sky.moon, sky.moon_rate, moon, moon_rate);
        longitude_and_rate(ecliptic, sky.sun, sky.sun_rate, sun, sun_rate);
        const double difference = std::remainder(moon - sun, 2.0 * M_PI);
        const double correction = difference / (moon_rate - sun_rate);
        t -= correction;
        if (std::fabs(correction) < kSettledDays) break;
    }
    return t;
}

// The mean new moon of a lunation taken back to UT; Delta T reaches a day
// in the far past.
double mean_new_moon_ut(long lunation) {
    const double mean_jde = kMeanNewMoon2000 + kSynodicMonth * static_cast<double>(lunation);
    return mean_jde - delta_t_seconds(mean_jde) / kSecondsPerDay;
}

double conjunction_of_lunation(long lunation) { return conjunction_near(mean_new_moon_ut(lunation)); }

namespace {

// A month on a zone clock, from the midnight of its first day to the one
// that follows its last day, Julian Dates UT.
struct MonthSpan {
    double begin = 0;
    double end = 0;
};

MonthSpan month_span(int year, int month, const SkySite& site) {
    const int next_year = month == 12 ? year + 1 : year;
    const int next_month = month == 12 ? 1 : month + 1;
    const DayNumber first_day = gregorian_day_number_of(CivilDay{year, month, 1});
    const DayNumber next_first_day = gregorian_day_number_of(CivilDay{next_year, next_month, 1});
    return {zone_instant(site, first_day, 0), zone_instant(site, next_first_day, 0)};
}

SkySite site_on_fixed_zone(double zone_hours) {
    SkySite site;
    site.zone_hours = zone_hours;
    return site;
}

// Calls found(conjunction) for each conjunction of the month in order and
// returns the last one before the month. The lunation whose mean new moon
// comes last before the month is where the walk starts: the true one is at
// most 15 hours off, so the one before it lies a month before the month
// begins. A true new moon is only sought where it can fall in the month,
// or for the last one before it.
template <class Found>
MonthConjunction walk_month(const MonthSpan& span, Found found) {
    long lunation = floor_to_long((span.begin - kMeanNewMoon2000) / kSynodicMonth);
    long before = lunation - 1;
    for (;; ++lunation) {
        if (mean_new_moon_ut(lunation) + kTrueFromMean < span.begin) {
            before = lunation;
            continue;
        }
        const double jd = conjunction_of_lunation(lunation);
        if (jd >= span.end) break;
        if (jd >= span.begin) {
            if (!found(MonthConjunction{jd, lunation, true})) return {};
        } else {
            before = lunation;
        }
    }
    return {conjunction_of_lunation(before), before, false};
}

}  // namespace

MonthConjunction first_conjunction_of_month(int year, int month, double zone_hours) {
    return first_conjunction_of_month(year, month, site_on_fixed_zone(zone_hours));
}

MonthConjunction first_conjunction_of_month(int year, int month, const SkySite& site) {
    MonthConjunction first;
    const MonthConjunction before = walk_month(month_span(year, month, site), [&](const MonthConjunction& c) {
        first = c;
        return false;  // the first is enough
    });
    return first.in_month ? first : before;
}

std::vector<MonthConjunction> conjunctions_in_month(int year, int month, double zone_hours) {
    return conjunctions_in_month(year, month, site_on_fixed_zone(zone_hours));
}

std::vector<MonthConjunction> conjunctions_in_month(int year, int month, const SkySite& site) {
    std::vector<MonthConjunction> found;
    walk_month(month_span(year, month, site), [&](const MonthConjunction& c) {
        found.push_back(c);
        return true;
    });
    return found;
}

MonthConjunction conjunction_nearest(double jd_ut) {
    // The mean new moon nearest to the instant, and its neighbours: the
    // true new moons stray from the mean ones by under a day, far less
    // than half a month, so the nearest true one is among these three.
    const long middle = std::lround((jd_ut - kMeanNewMoon2000) / kSynodicMonth);
    MonthConjunction nearest{conjunction_of_lunation(middle), middle, true};
    for (const long lunation : {middle - 1, middle + 1}) {
        const double jd = conjunction_of_lunation(lunation);
        if (std::fabs(jd - jd_ut) < std::fabs(nearest.jd_ut - jd_ut)) nearest = {jd, lunation, true};
    }
    return nearest;
}

}  // namespace vorella::modern_sky
