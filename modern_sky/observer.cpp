/*
 * Turns the geocentric sun and moon of one instant into what a site on Earth sees: direction,
 * distance, size, separation and phase. A site's coordinates first become Earth-fixed axes, which
 * do not depend on time and can serve many instants. Sidereal time then turns those axes into the
 * equator of date, where the site's position can be subtracted from a body's. observe does this
 * for both bodies at once, while the smaller functions give a single altitude or sine. Vectors are
 * in au, and no state is kept between calls.
 */
#include "modern_sky/observer.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace vorella::modern_sky {

namespace {

constexpr double kAuKm = ERFA_DAU / 1000.0;
constexpr double kEquatorialRadiusKm = 6378.137;  // WGS84
// Geocentric semi-diameter of the moon over its horizontal parallax: the
// moon's radius in Earth equatorial radii.
constexpr double kMoonRadiusInEarthRadii = 0.27245;

double dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Vector3& v) { return std::sqrt(dot(v, v)); }

// Apparent sidereal time (radians): the Earth rotation angle less the
// equation of the origins.
double sidereal_time(const GeocentricSky& sky) {
    // Not reduced to 0..2 pi, which does no harm because the result is only used through its
    // cosine and sine.
    return earth_rotation_angle(sky.jd_ut) - sky.equation_of_origins;
}

// A true-of-date vector turned into the terrestrial frame (polar motion zero).
Vector3 terrestrial(const Vector3& v, double gast) {
    const double c = std::cos(gast), s = std::sin(gast);
    // A vector whose right ascension equals gast lands on the x axis, the Greenwich meridian;
    // of_date is the inverse turn.
    return {c * v[0] + s * v[1], -s * v[0] + c * v[1], v[2]};
}

// An angle in radians brought into 0..2 pi.
double normalized_radians(double angle) { return angle - 2.0 * M_PI * std::floor(angle / (2.0 * M_PI)); }

// The vector may start at the site or at the Earth's centre; the axes are the site's either way.
// Altitude and azimuth need the turned vector, right ascension and declination the unturned one.
BodyPlace place_of(const SiteAxes& axes, const Vector3& from_site_tod, double gast) {
    const Vector3 v = terrestrial(from_site_tod, gast);
    BodyPlace place;
    const double r = length(v);
    place.altitude = std::asin(dot(v, axes.up) / r) / kDegree;
    place.altitude_refracted = place.altitude + refraction_degrees(place.altitude);
    // Counted from north through east: due west gives atan2 = -90 degrees, brought to 270.
    place.azimuth = normalized_radians(std::atan2(dot(v, axes.east), dot(v, axes.north))) / kDegree;
    place.distance_km = r * kAuKm;
    place.right_ascension = normalized_radians(std::atan2(from_site_tod[1], from_site_tod[0])) / kDegree;
    place.declination = std::asin(from_site_tod[2] / r) / kDegree;
    return place;
}

Vector3 minus(const Vector3& a, const Vector3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// A terrestrial-frame vector turned into the true-of-date frame.
Vector3 of_date(const Vector3& v, double c, double s) { return {c * v[0] - s * v[1], s * v[0] + c * v[1], v[2]}; }

double horizontal_parallax(const Vector3& moon) {
    return std::asin(moon_horizontal_parallax_sine(moon)) / kDegree;
}

}  // namespace

SkySite jerusalem_sky_site() { return sky_site(31.78, 35.244, 2.0); }

SkySite sky_site(double latitude_degrees, double longitude_degrees, double zone_hours) {
    SkySite site;
    site.latitude_degrees = latitude_degrees;
    site.longitude_degrees = longitude_degrees;
    site.zone_hours = zone_hours;
    return site;
}

double moon_illuminated_fraction(const GeocentricSky& sky) {
    // Phase angle at the moon, between the directions to the Earth and to the sun.
    const Vector3 moon_to_earth{-sky.moon[0], -sky.moon[1], -sky.moon[2]};
    const double phase_angle = separation_degrees(moon_to_earth, minus(sky.sun, sky.moon));
    // Phase angle 0 gives 1 (full), 90 gives 0.5, 180 gives 0 (new).
    return 0.5 * (1.0 + std::cos(phase_angle * kDegree));
}

double refraction_degrees(double true_altitude) {
    constexpr double kLowestModelled = -1.0;
    // Held at -1 degree because the formula's inner divisor reaches zero at -5.11.
    const double h = true_altitude < kLowestModelled ? kLowestModelled : true_altitude;
    const double arcmin = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * kDegree);
    double refraction = arcmin / 60.0;
    // Fades the value at -1 degree (about 0.65) linearly to zero at -90, with no jump at the join:
    // at -45.5 the factor is 44.5 / 89 = 0.5.
    if (true_altitude < kLowestModelled) refraction *= (true_altitude + 90.0) / (kLowestModelled + 90.0);
    return refraction;
}

SiteAxes site_axes(const SkySite& site) {
    SiteAxes axes;
    const double phi = site.latitude_degrees * kDegree;
    const double lambda = site.longitude_degrees * kDegree;
    double xyz[3];
    // ERFA takes the longitude first, east positive, and returns metres.
    eraGd2gc(ERFA_WGS84, lambda, phi, site.height_metres, xyz);
    for (int i = 0; i < 3; ++i) axes.position_au[i] = xyz[i] / ERFA_DAU;
    const double sp = std::sin(phi), cp = std::cos(phi), sl = std::sin(lambda), cl = std::cos(lambda);
    axes.east = {-sl, cl, 0.0};
    axes.north = {-sp * cl, -sp * sl, cp};
    // The normal to the ellipsoid, since the latitude is geodetic; it is not quite the direction
    // of position_au.
    axes.up = {cp * cl, cp * sl, sp};
    axes.longitude_rad = lambda;
    axes.horizon_dip_degrees = horizon_dip_degrees(site.height_metres);
    return axes;
}

double separation_degrees(const Vector3& a, const Vector3& b) {
    // The angle from its sine and cosine keeps its precision near 0 and 180.
    const Vector3 c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return std::atan2(length(c), dot(a, b)) / kDegree;
}

SunMoonSky observe(const SkySite& site, const GeocentricSky& sky) {
    const SiteAxes axes = site_axes(site);
    const double gast = sidereal_time(sky);
    const Vector3 site_tod = site_of_date(axes, gast).position_au;
    const Vector3 sun_topo = minus(sky.sun, site_tod);
    const Vector3 moon_topo = minus(sky.moon, site_tod);

    SunMoonSky out;
    out.jd_ut = sky.jd_ut;
    out.sun = place_of(axes, sun_topo, gast);
    out.moon = place_of(axes, moon_topo, gast);
    // Seen from the Earth's centre but against the site's horizon, so these altitudes are free of
    // parallax.
    out.sun_geocentric = place_of(axes, sky.sun, gast);
    out.moon_geocentric = place_of(axes, sky.moon, gast);

    out.moon_horizontal_parallax = horizontal_parallax(sky.moon);
    out.moon_semidiameter = kMoonRadiusInEarthRadii * out.moon_horizontal_parallax;
    // The moon is nearer to the site the higher it stands: with a parallax of 0.95 degrees it
    // looks about 1.7% larger at the zenith and unchanged on the horizon.
    out.moon_semidiameter_topocentric =
        out.moon_semidiameter *
        (1.0 + std::sin(out.moon.altitude * kDegree) * std::sin(out.moon_horizontal_parallax * kDegree));
    out.elongation = separation_degrees(sky.sun, sky.moon);
    out.elongation_topocentric = separation_degrees(sun_topo, moon_topo);
    out.illuminated_fraction = moon_illuminated_fraction(sky);
    return out;
}

SiteOfDate site_of_date(const SiteAxes& axes, double sidereal_time) {
    return site_of_date(axes, std::cos(sidereal_time), std::sin(sidereal_time));
}

// The cosine and sine must belong to one angle, or the axes lose their unit length. The braces
// fill SiteOfDate in its member order: position, up, east.
SiteOfDate site_of_date(const SiteAxes& axes, double cos_sidereal_time, double sin_sidereal_time) {
    return {of_date(axes.position_au, cos_sidereal_time, sin_sidereal_time),
            of_date(axes.up, cos_sidereal_time, sin_sidereal_time),
            of_date(axes.east, cos_sidereal_time, sin_sidereal_time)};
}

// Positive while the sun is east of the meridian, negative once it is west, and zero on the
// meridian plane, above or below the pole.
double sun_east_of_meridian_sine(const SiteOfDate& site, const Vector3& sun_of_date) {
    const Vector3 from_site = minus(sun_of_date, site.position_au);
    return dot(from_site, site.east) / length(from_site);
}

// A height of 100 m gives 17.6 arcminutes, about 0.29 degrees; zero or negative heights give no
// dip.
double horizon_dip_degrees(double height_metres) {
    constexpr double kDipArcminPerRootMetre = 1.76;
    return height_metres > 0 ? kDipArcminPerRootMetre * std::sqrt(height_metres) / 60.0 : 0.0;
}

double sun_altitude_sine(const SiteOfDate& site, const Vector3& sun_of_date) {
    const Vector3 from_site = minus(sun_of_date, site.position_au);
    return dot(from_site, site.up) / length(from_site);
}

// Unlike sun_altitude_sine, this does not subtract the site's position, so a caller must allow for
// parallax, nearly a degree for the moon.
double moon_geocentric_altitude_sine(const SiteOfDate& site, const Vector3& moon_of_date) {
    return dot(moon_of_date, site.up) / length(moon_of_date);
}

double sun_altitude(const SiteAxes& axes, const GeocentricSky& sky) {
    return std::asin(sun_altitude_sine(site_of_date(axes, sidereal_time(sky)), sky.sun)) / kDegree;
}

double moon_geocentric_altitude(const SiteAxes& axes, const GeocentricSky& sky, double& parallax) {
    parallax = horizontal_parallax(sky.moon);
    return std::asin(moon_geocentric_altitude_sine(site_of_date(axes, sidereal_time(sky)), sky.moon)) / kDegree;
}

double moon_horizontal_parallax_sine(const Vector3& moon) {
    // The moon must be in au: at 384400 km the sine is 0.0166, a parallax of about 0.95 degrees.
    return kEquatorialRadiusKm / (length(moon) * kAuKm);
}

}  // namespace vorella::modern_sky
