#include "evening_sky.h"

#include <cmath>

#include "astro_constants.h"
#include "moon.h"
#include "sun.h"

namespace vorella {

namespace {

constexpr double EARLY_EPOCH_JDE = 2415020.0278;       // the epoch 40 minutes later, for early evenings
constexpr double EVENING_DAY_FRACTION = 0.25;          // 18:00 local mean time, days after noon
constexpr double EARLY_EVENING_DAY_FRACTION = 0.2222;  // the same, less the early-epoch shift
constexpr double SUNSET_ALTITUDE_SINE = -0.01454;      // sun's centre at about -0 deg 50'
constexpr double DEGREES_PER_HOUR = 15;
constexpr double HOURS_PER_DEGREE = 0.066667;          // 1 / 15, held to six decimals
constexpr double SIDEREAL_PER_SOLAR = 1.002737908;     // sidereal hours per solar hour
constexpr double SIDEREAL_HALF_DAY = 12.032854896;     // 12 solar hours in sidereal hours
constexpr double MOON_MOTION_FACTOR = 0.034;           // moonset delay per hour from sunset

// Dynamical-time argument of sunset.
double sunset_instant(const ReferenceSite& site, double day, double delta_t, double sunset_local_mean_hours) {
    const double epoch = day >= EARLY_EPOCH_JD ? EPOCH_JDE : EARLY_EPOCH_JDE;
    return (sunset_local_mean_hours / HOURS_PER_DAY + day + delta_t + site.lon_day - epoch) / DAYS_PER_CENTURY;
}

// Mean sidereal time at Greenwich, hours, at 0h UT of the day after the
// date. The formula counts from JD 2415020.0 to an instant at 0h UT; the day
// number is the Julian Date at 12:00 UT of the date, so day - 2415019.5 is
// (day + 0.5) - 2415020, the count to 0h UT of the next date. That is one
// day after the midnight that begins the date, about 3.9 minutes of sidereal
// time ahead of it; the moon's hour angle and moonset are built on this value.
double sidereal_time_hours(double day) {
    const double t0 = (day - 2415019.5) / DAYS_PER_CENTURY;
    const double t0_squared = t0 * t0;
    return reduce_hours(6.6460656 + 2400.051262 * t0 + 0.00002581 * t0_squared);
}

// Sunset and the sun's azimuth, from the sun at the evening instant.
void set_sunset(EveningSky& sky, const ReferenceSite& site, const SolarPosition& sun) {
    const double sin_declination = sun.sin_declination;
    const double declination = arcsine(sin_declination);
    const double cos_hour_angle = (SUNSET_ALTITUDE_SINE - site.sin_latitude * sin_declination) /
                                  (std::cos(declination) * site.cos_latitude);
    sky.sunset_local_mean_hours = (HALF_PI - arcsine(cos_hour_angle)) * RADIAN_TO_HOURS - sun.equation_of_time_hours;
    sky.sunset_hours = sky.sunset_local_mean_hours + site.lon_corr_hours + site.sunset_offset_hours;
    sky.sun_azimuth = (HALF_PI - arcsine(-sin_declination / site.cos_latitude)) / RAD;
}

struct MoonEquatorial {
    double sin_declination;
    double declination;
    double cos_declination;   // used by the moonset and the altitude alike
    double right_ascension_hours;
};

// Each sine and cosine of one angle is taken once, the pair together.
struct SineCosine {
    double sine;
    double cosine;
};

SineCosine sine_cosine(double angle) {
    SineCosine sc;
    ::sincos(angle, &sc.sine, &sc.cosine);
    return sc;
}

MoonEquatorial moon_equatorial(const LunarPosition& moon, double obliquity) {
    const SineCosine latitude = sine_cosine(moon.latitude);
    const SineCosine tilt = sine_cosine(obliquity);
    const SineCosine longitude = sine_cosine(moon.longitude);
    MoonEquatorial eq;
    eq.sin_declination = latitude.sine * tilt.cosine + latitude.cosine * tilt.sine * longitude.sine;
    eq.declination = arcsine(eq.sin_declination);
    eq.cos_declination = std::cos(eq.declination);
    const double y = longitude.sine * tilt.cosine - std::tan(moon.latitude) * tilt.sine;
    const double x = longitude.cosine;
    eq.right_ascension_hours = quadrant_angle(y, x) * RADIAN_TO_HOURS;
    return eq;
}

// Approximate moonset on the zone clock, hours after 12:00.
double moonset_hours(const ReferenceSite& site, const MoonEquatorial& eq, double parallax, double sidereal_time,
                     double delta_t, double sunset_hours) {
    const double cos_hour_angle = ((0.7275 * parallax - 0.5666667) * RAD - site.sin_latitude * eq.sin_declination) /
                                  (eq.cos_declination * site.cos_latitude);
    const double hour_angle = (HALF_PI - arcsine(cos_hour_angle)) * RADIAN_TO_HOURS;

    const double u = sidereal_time - eq.right_ascension_hours - 0.065712 * delta_t + 12;
    const double transit = u > 0 ? 24 - u : -u;

    double m = hour_angle + transit + site.lon_corr_hours + site.moonset_offset_hours;
    if (m > HOURS_PER_DAY) m = m - HOURS_PER_DAY;
    m = m + (m - sunset_hours) * MOON_MOTION_FACTOR;
    if (m > HOURS_PER_DAY) m = m - HOURS_PER_DAY;
    return m;
}

// The moon's azimuth and altitude at sunset, degrees.
void set_moon_horizontal(EveningSky& sky, const ReferenceSite& site, const MoonEquatorial& eq, double sidereal_time) {
    const double hour_angle_hours = SIDEREAL_PER_SOLAR * sky.sunset_hours + SIDEREAL_HALF_DAY - site.lon_corr_hours -
                                    eq.right_ascension_hours + sidereal_time;
    const double H = hour_angle_hours / RADIAN_TO_HOURS;
    const SineCosine hour_angle = sine_cosine(H);
    const double y = hour_angle.sine;
    const double x = hour_angle.cosine * site.sin_latitude - std::tan(eq.declination) * site.cos_latitude;
    sky.moon_azimuth = quadrant_angle(y, x) / RAD;
    const double sin_altitude = site.sin_latitude * eq.sin_declination +
                                site.cos_latitude * eq.cos_declination * hour_angle.cosine;
    sky.moon_altitude = arcsine(sin_altitude) / RAD;
}

}  // namespace

ReferenceSite make_reference_site(double longitude_degrees, double latitude_degrees, double zone_clock_at_ut_noon,
                                  double sunset_offset_minutes, double moonset_offset_minutes) {
    ReferenceSite site;
    site.longitude_degrees = longitude_degrees;
    site.latitude_degrees = latitude_degrees;
    site.zone_clock_at_ut_noon = zone_clock_at_ut_noon;
    site.sunset_offset_minutes = sunset_offset_minutes;
    site.moonset_offset_minutes = moonset_offset_minutes;
    site.zone_hours = 12 - zone_clock_at_ut_noon;
    site.lon_corr_hours = (longitude_degrees - site.zone_hours * DEGREES_PER_HOUR) * HOURS_PER_DEGREE;
    site.lon_day = longitude_degrees / 360;
    site.latitude_rad = RAD * latitude_degrees;
    const SineCosine latitude = sine_cosine(site.latitude_rad);
    site.sin_latitude = latitude.sine;
    site.cos_latitude = latitude.cosine;
    site.sunset_offset_hours = sunset_offset_minutes / MINUTES_PER_HOUR;
    site.moonset_offset_hours = moonset_offset_minutes / MINUTES_PER_HOUR;
    return site;
}

ReferenceSite jerusalem_site() { return make_reference_site(-35.244, 31.78, 14, 0.5, 1.45); }

double evening_instant(const ReferenceSite& site, double day, double delta_t) {
    if (day >= EARLY_EPOCH_JD)
        return (day + EVENING_DAY_FRACTION + site.lon_day + delta_t - EPOCH_JDE) / DAYS_PER_CENTURY;
    return (day + site.lon_day + EARLY_EVENING_DAY_FRACTION + delta_t - EPOCH_JDE) / DAYS_PER_CENTURY;
}

EveningSky compute_evening_sky(const ReferenceSite& site, double day, double delta_t) {
    EveningSky sky;
    sky.day = day;

    const SolarPosition sun = compute_solar_position(evening_instant(site, day, delta_t));
    set_sunset(sky, site, sun);

    sky.sunset_t = sunset_instant(site, day, delta_t, sky.sunset_local_mean_hours);
    const LunarPosition moon = compute_lunar_position(sky.sunset_t);
    const MoonEquatorial eq = moon_equatorial(moon, sun.obliquity);

    const double sidereal_time = sidereal_time_hours(day);
    sky.moonset_hours = moonset_hours(site, eq, moon.parallax, sidereal_time, delta_t, sky.sunset_hours);
    set_moon_horizontal(sky, site, eq, sidereal_time);
    return sky;
}

}  // namespace vorella
