// The sun and moon in the sky of a site.
//
// SkySite
//   latitude_degrees    geodetic latitude, north positive
//   longitude_degrees   east positive
//   zone_hours          the site's zone clock minus UT, hours (+2 for
//                       Jerusalem's standard time), when it has no zone_rule
//   zone_rule           the zone's daylight saving rule (zone_clock.h), or
//                       null for the fixed zone_hours; the zone counts the
//                       civil day of an evening and the days of a month
//   height_metres       above the WGS84 ellipsoid (sea level); it lifts the
//                       site, and dips the sea horizon of rising and setting
//                       (rise_set.h)
//
// observe
//   Given:   site, sky (a GeocentricSky of ephemeris.h)
//   Returns: SunMoonSky; every angle in degrees
//              jd_ut                     the instant, Julian Date UT
//              sun, moon                 topocentric places (BodyPlace)
//              sun_geocentric,
//              moon_geocentric           the same bodies as seen from the
//                                        Earth's centre, altitude and azimuth
//                                        on the site's horizon
//              moon_horizontal_parallax  equatorial horizontal parallax
//              moon_semidiameter         geocentric, 0.27245 x parallax
//              moon_semidiameter_topocentric
//                                        augmented for the moon's
//                                        topocentric altitude h:
//                                        SD (1 + sin h sin parallax)
//              elongation                sun to moon, geocentric
//              elongation_topocentric    sun to moon, from the site
//              illuminated_fraction      moon's lit fraction of the disc, 0..1,
//                                        geocentric phase angle
//   BodyPlace:
//              altitude                  of the centre, no refraction
//              altitude_refracted        with refraction for 1010 hPa and
//                                        10 C (Saemundsson's formula)
//              azimuth                   from north toward east, 0..360
//              distance_km
//              right_ascension,
//              declination               apparent, true equator and equinox of
//                                        date (topocentric or geocentric as the
//                                        place is)
//   Notes:   polar motion is taken as zero; the altitude is measured from the
//            plane normal to the ellipsoid at the site. Diurnal aberration
//            (at most 0.3") is left out.
#pragma once

#include <cmath>
#include <memory>

#include "modern_sky/ephemeris.h"
#include "modern_sky/zone_clock.h"

namespace vorella::modern_sky {

// Radians per degree: the places below are in degrees, ERFA works in radians.
inline constexpr double kDegree = M_PI / 180.0;

struct SkySite {
    double latitude_degrees = 0;
    double longitude_degrees = 0;
    double zone_hours = 0;
    std::shared_ptr<const ZoneRule> zone_rule;
    double height_metres = 0;
};

// Jerusalem at sea level: 31.78 N, 35.244 E, zone clock UT + 2.
SkySite jerusalem_sky_site();
// A site at sea level on a fixed zone clock.
SkySite sky_site(double latitude_degrees, double longitude_degrees, double zone_hours);

struct BodyPlace {
    double altitude = 0;
    double altitude_refracted = 0;
    double azimuth = 0;
    double distance_km = 0;
    double right_ascension = 0;
    double declination = 0;
};

struct SunMoonSky {
    double jd_ut = 0;
    BodyPlace sun;
    BodyPlace moon;
    BodyPlace sun_geocentric;
    BodyPlace moon_geocentric;
    double moon_horizontal_parallax = 0;
    double moon_semidiameter = 0;
    double moon_semidiameter_topocentric = 0;
    double elongation = 0;
    double elongation_topocentric = 0;
    double illuminated_fraction = 0;
};

SunMoonSky observe(const SkySite& site, const GeocentricSky& sky);

// Refraction in degrees for a true (airless) altitude in degrees: Saemundsson's
// 1.02' / tan(h + 10.3 / (h + 5.11)), held at its -1 degree value below that
// and faded to nothing at -90, where a formula for the air has no meaning.
double refraction_degrees(double true_altitude);

// The moon's illuminated fraction of its disc, 0..1, from the geocentric
// phase angle.
double moon_illuminated_fraction(const GeocentricSky& sky);

// Airless altitudes (degrees) used by the rise and set search, cheaper than
// a whole observe(): the sun's topocentric centre, and the moon's centre
// seen from the Earth's centre on the site's horizon, with the moon's
// equatorial horizontal parallax (degrees).
struct SiteAxes {
    Vector3 position_au{};  // site on the ellipsoid, terrestrial frame
    Vector3 east{}, north{}, up{};
    double longitude_rad = 0;
    double horizon_dip_degrees = 0;  // of the sea horizon seen from the site's height
};
SiteAxes site_axes(const SkySite& site);

double sun_altitude(const SiteAxes& axes, const GeocentricSky& sky);
double moon_geocentric_altitude(const SiteAxes& axes, const GeocentricSky& sky, double& parallax);

// The same two altitudes as sines, for a search that asks them at every
// sample: the site's place and zenith turned into the true equator and
// equinox of date once for an instant (sidereal_time: apparent, radians),
// then one dot product for each body's place of date; and the sine of the
// moon's equatorial horizontal parallax.
struct SiteOfDate {
    Vector3 position_au{};
    Vector3 up{};
    Vector3 east{};
};
SiteOfDate site_of_date(const SiteAxes& axes, double sidereal_time);
SiteOfDate site_of_date(const SiteAxes& axes, double cos_sidereal_time, double sin_sidereal_time);
double sun_altitude_sine(const SiteOfDate& site, const Vector3& sun_of_date);
// How far the sun stands east of the site's meridian, as the sine of the
// angle between its direction and the meridian's plane: positive before
// the sun's transit, negative after it.
double sun_east_of_meridian_sine(const SiteOfDate& site, const Vector3& sun_of_date);
double moon_geocentric_altitude_sine(const SiteOfDate& site, const Vector3& moon_of_date);
double moon_horizontal_parallax_sine(const Vector3& moon);

// The dip of the sea horizon from a height above it, degrees: 1.76' times
// the square root of the height in metres, the dip of the nautical
// almanacs, which holds the terrestrial refraction of the ray that grazes
// the sea; 0 at sea level and below.
double horizon_dip_degrees(double height_metres);

// Angle between two directions, degrees.
double separation_degrees(const Vector3& a, const Vector3& b);

}  // namespace vorella::modern_sky
