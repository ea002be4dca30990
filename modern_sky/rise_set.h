// Rising and setting of the sun and moon, and a month's table of them.
//
// The definitions: the upper limb on the sea horizon with 34' of
// refraction. For the sun, its topocentric centre at -0 deg 50'. For the
// moon, its centre seen from the Earth's centre (on the site's horizon) at
// h0 = 0.7275 pi - 0 deg 34', pi the horizontal parallax at that moment;
// this h0 already holds the parallax that lifts the geocentric moon above
// the topocentric one (pi less the semi-diameter 0.2725 pi), which is why it
// is taken against the geocentric altitude. Times are refined to a second.
//
// sun_crossings, moon_crossings
//   Given:   track (covering the span), axes of the site, span begin and end
//            (Julian Dates UT), out
//   Returns: every rising and setting in the span, in time order, appended
//            to out (crossings.h: hourly samples, grazes caught).
//
// rise_set_month
//   Given:   site, year and month of the suite's calendar (Julian before
//            15 October 1582)
//   Returns: RiseSetMonth, one RiseSetDay per day of the month; a day runs
//            from the zone's midnight to the next (site.zone_hours)
//   RiseSetDay:
//            day_number          Julian Day Number of the civil date
//            date, weekday       the civil date, 0 Sunday .. 6 Saturday
//            midnight_jd_ut      the zone's 0:00 that begins the day, JD UT
//            sunrise, sunset,
//            moonrise, moonset   RiseSetEvent: the first of its kind in the
//                                day (jd_ut), whether there is one at all, and
//                                whether a second came the same day
//            sun                 SunDay: rises or sets that day, or stays up
//                                (polar day) or down (polar night) all day
//            daylight_minutes    time the sun's centre is above -0 deg 50'
//                                during the day: sunset less sunrise on an
//                                ordinary day, 1440 in polar day, 0 in polar
//                                night
//            moon_illuminated_fraction  at midnight_jd_ut, 0..1
#pragma once

#include <vector>

#include "civil_days.h"
#include "modern_sky/crossings.h"
#include "modern_sky/ephemeris.h"
#include "modern_sky/observer.h"

namespace vorella::modern_sky {

// The sun's centre at rising and setting, degrees: 16' semi-diameter and
// 34' refraction below the horizon.
inline constexpr double kSunRiseSetAltitude = -50.0 / 60.0;
// Refraction at the horizon, degrees.
inline constexpr double kHorizonRefraction = 34.0 / 60.0;
// The moon's parallax less its semi-diameter, per unit parallax.
inline constexpr double kMoonParallaxLessRadius = 0.7275;

// The moon's geocentric centre at rising and setting, degrees, for a
// horizontal parallax in degrees.
inline double moon_rise_set_altitude(double parallax) {
    return kMoonParallaxLessRadius * parallax - kHorizonRefraction;
}

void sun_crossings(const SkyTrack& track, const SiteAxes& axes, double begin, double end,
                   std::vector<Crossing>& out);
void moon_crossings(const SkyTrack& track, const SiteAxes& axes, double begin, double end,
                    std::vector<Crossing>& out);

struct RiseSetEvent {
    bool happens = false;
    double jd_ut = 0;
    bool another_same_day = false;
};

enum class SunDay { rises_or_sets, up_all_day, down_all_day };

struct RiseSetDay {
    long day_number = 0;
    CivilDay date;
    int weekday = 0;
    double midnight_jd_ut = 0;
    RiseSetEvent sunrise;
    RiseSetEvent sunset;
    RiseSetEvent moonrise;
    RiseSetEvent moonset;
    SunDay sun = SunDay::rises_or_sets;
    double daylight_minutes = 0;
    double moon_illuminated_fraction = 0;
};

struct RiseSetMonth {
    SkySite site;
    int year = 0;
    int month = 0;
    std::vector<RiseSetDay> days;
};

RiseSetMonth rise_set_month(const SkySite& site, int year, int month);

// The zone's midnight that begins a civil day, Julian Date UT.
double zone_midnight(long day_number, double zone_hours);

}  // namespace vorella::modern_sky
