// The geocentric sky: apparent places of the sun and moon, and the Earth's
// orientation, at an instant of Universal Time.
//
// geocentric_sky (instant)
//   Given:   jd_ut   Julian Date, Universal Time (UT1; UTC is taken for it,
//                    they differ by less than 0.9 s)
//   Returns: GeocentricSky
//              jd_ut, jd_tt          the instant in UT and in TT (Delta T
//                                    from delta_t.h)
//              sun, moon             apparent geocentric positions, au, in the
//                                    true equator and equinox of date
//              equation_of_origins   radians; apparent sidereal time is the
//                                    Earth rotation angle less this
//              true_obliquity        radians, mean obliquity plus nutation
//   Notes:   the Earth from eraEpv00, the Moon from eraMoon98, the bias-
//            precession-nutation matrix and the nutation from eraPn06a (IAU
//            2006 precession, IAU 2000A nutation), the equation of the
//            origins from eraS06 and eraEors. The sun is the Earth's
//            heliocentric position reversed and then shifted by the annual
//            aberration of the Earth's barycentric velocity (eraAb); the
//            sun's own motion during the light time (under 0.01") is left
//            out. The moon is its geometric place at the time its light
//            left it; it moves round the sun with the Earth, so the annual
//            aberration does not apply to it.
//   Reference: IERS Conventions (2010), chapter 5; ERFA documentation of
//            each routine named.
//
// SkyTrack, make_sky_track, geocentric_sky (track, instant)
//   A sky searched hour by hour over a month would spend most of its time
//   in the long series (eraEpv00 and the 1365 terms of the 2000A nutation,
//   some 45 us each; eraMoon98 some 6 us). A track evaluates them at a few
//   instants of a span and interpolates:
//   - the frame (the matrix, the equation of the origins and the obliquity)
//     by a straight line, a Chebyshev series of 2 terms: eraPn06a and eraS06
//     once, at the middle, and the line's slope from the 77-term IAU 2000B
//     nutation; precession is all but linear over a month, and the
//     nutation's bend over it stays under 0.3";
//   - the Earth-Moon barycentre (the Earth's smooth part) on the Kepler
//     ellipse of its eraEpv00 place and velocity at one instant near the
//     middle, with the pull of Venus, Mars, Jupiter and Saturn (eraPlan94)
//     at that instant added as a constant acceleration: within 0.05" over
//     20 days either side. The barycentre field holds it by Hermite
//     interpolation through the span's ends and middle;
//   - the moon of date in Chebyshev pieces of at most 11 days through its
//     eraMoon98 places and rates at 3 to 6 nodes a piece, as the piece's
//     length asks (Hermite interpolation, twice as many terms as nodes,
//     within 0.03" of eraMoon98), and the sun of date in the same pieces
//     with 6 terms.
//   A sample costs one sum of a series. The track stays within 0.5" of the
//   direct evaluation over a span of up to 40 days, most of it the frame's
//   straight line; beyond the span it extrapolates and should not be
//   asked. A month's track costs one eraPn06a, one eraEpv00 and 18
//   eraMoon98.
//
// track_sun, track_moon, track_sun_and_moon, track_sidereal_time
//   The sun or the moon of date alone, or both (au, true equator and
//   equinox of date), and the apparent sidereal time (radians, not reduced
//   to 0..2 pi) from a track: what a search for risings and settings asks
//   at every sample, the values geocentric_sky (track) gives.
//
// earth_rotation_angle
//   The IAU 2000 Earth rotation angle for a Julian Date UT1, radians, not
//   reduced to 0..2 pi; apparent sidereal time is it less the equation of
//   the origins.
//
// BarycentreOrbit, barycentre_orbit, gcrs_sun_and_moon
//   The sun and moon near an instant for the price of one eraEpv00: the
//   barycentre's orbit as a track has it, with its epoch at jd_ut; then, at
//   any instant within a few days of it, the apparent sun and moon in the
//   GCRS (as geocentric_sky has them before the turn to the equator of date:
//   the sun aberrated, the moon at the time its light left it, au) and their
//   rates (au per day; the sun's without the slow turn of its aberration),
//   for one eraMoon98 each. Within 0.01" of the direct evaluation over two
//   days either side, 0.05" over five.
#pragma once

#include <array>
#include <vector>

namespace vorella::modern_sky {

using Vector3 = std::array<double, 3>;

struct GeocentricSky {
    double jd_ut = 0;
    double jd_tt = 0;
    Vector3 sun{};
    Vector3 moon{};
    double equation_of_origins = 0;
    double true_obliquity = 0;
};

GeocentricSky geocentric_sky(double jd_ut);

// A Chebyshev series of a vector of Dims values over [begin, end].
template <int Dims, int Terms>
struct ChebyshevSeries {
    double begin = 0;
    double end = 0;
    std::array<std::array<double, Dims>, Terms> coefficients{};
};

// The frame's values in a series: the 9 matrix elements row by row, the
// equation of the origins, the true obliquity.
inline constexpr int kFrameValues = 11;
inline constexpr int kFrameTerms = 2;
// Sun and moon of date in pieces: 6 values (sun, then moon, au) in a
// series of kPieceTerms terms over at most kPieceDays.
inline constexpr int kPieceTerms = 12;
inline constexpr double kPieceDays = 11.0;

// A Hermite interpolant of a vector in Newton's form: through the values
// and rates at 2 or 3 nodes, each node counted twice.
struct HermiteSeries {
    int count = 0;                          // doubled nodes, 4 or 6
    std::array<double, 6> nodes{};          // jd_ut
    std::array<Vector3, 6> coefficients{};  // divided differences, au and days
};

struct SkyTrack {
    double begin = 0;  // jd_ut
    double end = 0;
    ChebyshevSeries<kFrameValues, kFrameTerms> frame;
    HermiteSeries barycentre;  // Earth-Moon barycentre, heliocentric
    // What a search asks at every sample, ready made from the above.
    std::vector<ChebyshevSeries<6, kPieceTerms>> pieces;  // sun and moon of date
};

SkyTrack make_sky_track(double jd_ut_begin, double jd_ut_end);

GeocentricSky geocentric_sky(const SkyTrack& track, double jd_ut);

Vector3 track_sun(const SkyTrack& track, double jd_ut);
Vector3 track_moon(const SkyTrack& track, double jd_ut);
void track_sun_and_moon(const SkyTrack& track, double jd_ut, Vector3& sun, Vector3& moon);
double track_sidereal_time(const SkyTrack& track, double jd_ut);

double earth_rotation_angle(double jd_ut);

struct BarycentreOrbit {
    double epoch_jd_tt = 0;
    Vector3 position{};                  // heliocentric, au
    Vector3 velocity{};                  // au per day
    Vector3 perturbation{};              // the planets' pull, au per day^2
    Vector3 sun_barycentric_velocity{};  // the sun's about the solar system's barycentre, au per day
};

BarycentreOrbit barycentre_orbit(double jd_ut);

struct GcrsSunMoon {
    Vector3 sun{};
    Vector3 sun_rate{};
    Vector3 moon{};
    Vector3 moon_rate{};
};

GcrsSunMoon gcrs_sun_and_moon(const BarycentreOrbit& orbit, double jd_ut);

}  // namespace vorella::modern_sky
