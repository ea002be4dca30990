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
//   in the two long series (eraEpv00 and the 1365 nutation terms, some 40 us
//   each). A track evaluates them at a few instants of a span and
//   interpolates: the moon from eraMoon98 at the nodes of Chebyshev pieces
//   of at most 11 days of 12 terms, the Earth-Moon barycentre (the Earth's smooth part) by Hermite
//   interpolation through its positions and velocities at the span's ends
//   (and its middle when the span is over 6 days), and the frame (the
//   matrix, the equation of the origins and the obliquity) by a straight
//   line, a Chebyshev series of 2 terms: precession is all but linear over
//   a month, and the nutation's bend over it stays under 0.3". From these
//   the sun and
//   moon of date are fitted in the same pieces as the moon, so that a
//   sample costs one sum of a series. The track stays within 0.5" of the
//   direct evaluation over a span of up to 40 days; beyond the
//   span it extrapolates and should not be asked.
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

}  // namespace vorella::modern_sky
