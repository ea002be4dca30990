// Rising and setting of the sun and moon, and a month's table of them.
//
// The definitions: the upper limb on the sea horizon with 34' of
// refraction. For the sun, its topocentric centre at -0 deg 50'. For the
// moon, its centre seen from the Earth's centre (on the site's horizon) at
// h0 = 0.7275 pi - 0 deg 34', pi the horizontal parallax at that moment;
// this h0 already holds the parallax that lifts the geocentric moon above
// the topocentric one (pi less the semi-diameter 0.2725 pi), which is why it
// is taken against the geocentric altitude. From a height above the sea
// both are lowered by the horizon's dip (observer.h). Times are refined to
// a second.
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
//            from the zone's midnight to the next, on the clock in force
//            (zone_clock.h: daylight saving time moves its midnights)
//   RiseSetDay:
//            day_number          Julian Day Number of the civil date
//            date, weekday       the civil date, 0 Sunday .. 6 Saturday
//            midnight_jd_ut      the zone's 0:00 that begins the day, JD UT
//            sunrise, sunset,
//            moonrise, moonset   RiseSetEvent: the instants of that event in
//                                the day, in time order (none, one, or two
//                                when the moon, or the sun near the polar
//                                circles, comes round twice)
//            sun                 SunDay: rises or sets that day, or stays up
//                                (polar day) or down (polar night) all day
//            daylight_minutes    time the sun's centre is above -0 deg 50'
//                                (and the horizon's dip) during the day:
//                                sunset less sunrise on an ordinary day, 1440
//                                in polar day, 0 in polar night
//            sunrise_azimuth,
//            sunset_azimuth      of the sun's centre at the first sunrise and
//                                sunset, degrees from north toward east
//            noon                the sun's transit of the meridian (solar
//                                noon), also when it stays below the horizon
//            twilight            for the civil, nautical and astronomical
//                                depths (kTwilightDepths): dawn, the sun's
//                                topocentric centre rising through the depth
//                                below the horizon (airless, no dip), and
//                                dusk, setting through it
//            moon_illuminated_fraction  at midnight_jd_ut, 0..1
//   Notes:   an event belongs to the day of its time rounded to the minute,
//            so that 23:59:45 is 00:00 of the next day, never of its own.
#pragma once

#include <array>
#include <iterator>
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
    bool found = false;
    double jd_ut = 0;               // the first of the day
    bool another_same_day = false;
    double second_jd_ut = 0;        // the second, when another_same_day
};

enum class SunDay { rises_or_sets, up_all_day, down_all_day };

// The depths of the sun's centre below the horizon that end the civil,
// nautical and astronomical twilights, degrees.
enum class Twilight { civil, nautical, astronomical };
inline constexpr double kTwilightDepths[] = {6, 12, 18};
inline constexpr std::size_t kTwilightCount = std::size(kTwilightDepths);

struct TwilightEnds {
    RiseSetEvent dawn;
    RiseSetEvent dusk;
};

struct RiseSetDay {
    DayNumber day_number = 0;
    CivilDay date;
    int weekday = 0;
    double midnight_jd_ut = 0;
    RiseSetEvent sunrise;
    RiseSetEvent sunset;
    RiseSetEvent moonrise;
    RiseSetEvent moonset;
    SunDay sun = SunDay::rises_or_sets;
    double daylight_minutes = 0;
    double sunrise_azimuth = 0;
    double sunset_azimuth = 0;
    RiseSetEvent noon;
    std::array<TwilightEnds, kTwilightCount> twilight{};
    double moon_illuminated_fraction = 0;
};

struct RiseSetMonth {
    SkySite site;
    int year = 0;
    int month = 0;
    bool whole_month = true;  // false: the days of rise_set_days, a part of it
    std::vector<RiseSetDay> days;
};

RiseSetMonth rise_set_month(const SkySite& site, int year, int month);

// The days of a month, or one day alone (a first day and a count of days
// within one month): the same table for a part of it.
RiseSetMonth rise_set_days(const SkySite& site, int year, int month, int first_day, int day_count);

// The zone's midnight that begins a civil day, Julian Date UT.
double zone_midnight(DayNumber day_number, double zone_hours);
double zone_midnight(const SkySite& site, DayNumber day_number);

}  // namespace vorella::modern_sky
