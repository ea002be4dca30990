#include "modern_sky/ephemeris.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

#include "modern_sky/delta_t.h"

namespace vorella::modern_sky {

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kLightDay = ERFA_DC;  // speed of light, au per day
// Mass of the Moon over the mass of the Earth and Moon together.
constexpr double kMoonMassFraction = 1.0 / (1.0 + 81.30056);

double length(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

Vector3 rotate(const double (&r)[3][3], const Vector3& v) {
    Vector3 out{};
    for (int i = 0; i < 3; ++i) out[i] = r[i][0] * v[0] + r[i][1] * v[1] + r[i][2] * v[2];
    return out;
}

// ERFA takes a Julian Date as two parts; J2000 plus the rest keeps the
// precision of the fraction.
struct TwoPart {
    double whole;
    double rest;
};
TwoPart two_part(double jd) { return {kJ2000, jd - kJ2000}; }

struct Frame {
    double matrix[3][3];
    double equation_of_origins;
    double true_obliquity;
};

Frame frame_at(double jd_tt) {
    const TwoPart tt = two_part(jd_tt);
    double dpsi, deps, epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    Frame f{};
    eraPn06a(tt.whole, tt.rest, &dpsi, &deps, &epsa, rb, rp, rbp, rn, f.matrix);
    double x, y;
    eraBpn2xy(f.matrix, &x, &y);
    f.equation_of_origins = eraEors(f.matrix, eraS06(tt.whole, tt.rest, x, y));
    f.true_obliquity = epsa + deps;
    return f;
}

// The moon in the GCRS at the time its light left it, as seen now.
Vector3 moon_gcrs(double jd_tt) {
    const TwoPart tt = two_part(jd_tt);
    double pv[2][3];
    eraMoon98(tt.whole, tt.rest, pv);
    const Vector3 position{pv[0][0], pv[0][1], pv[0][2]};
    const double light_time = length(position) / kLightDay;
    return {pv[0][0] - light_time * pv[1][0], pv[0][1] - light_time * pv[1][1],
            pv[0][2] - light_time * pv[1][2]};
}

// The sun as seen from the Earth's centre: the reversed heliocentric
// position of the Earth, aberrated by the Earth's barycentric velocity.
Vector3 aberrated_sun(const Vector3& earth_heliocentric, const Vector3& earth_velocity) {
    const double distance = length(earth_heliocentric);
    double direction[3] = {-earth_heliocentric[0] / distance, -earth_heliocentric[1] / distance,
                           -earth_heliocentric[2] / distance};
    double v[3] = {earth_velocity[0] / kLightDay, earth_velocity[1] / kLightDay,
                   earth_velocity[2] / kLightDay};
    const double bm1 = std::sqrt(1.0 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    double apparent[3];
    eraAb(direction, v, distance, bm1, apparent);
    return {apparent[0] * distance, apparent[1] * distance, apparent[2] * distance};
}

GeocentricSky assemble(double jd_ut, double jd_tt, const Frame& frame, const Vector3& sun_gcrs,
                       const Vector3& moon) {
    GeocentricSky sky;
    sky.jd_ut = jd_ut;
    sky.jd_tt = jd_tt;
    sky.sun = rotate(frame.matrix, sun_gcrs);
    sky.moon = rotate(frame.matrix, moon);
    sky.equation_of_origins = frame.equation_of_origins;
    sky.true_obliquity = frame.true_obliquity;
    return sky;
}

// Chebyshev nodes on [-1, 1] and the fit and sum of a series.
double chebyshev_node(int k, int terms) { return std::cos(M_PI * (k + 0.5) / terms); }

double series_time(double begin, double end, double x) {
    return 0.5 * (begin + end) + 0.5 * (end - begin) * x;
}

// A series of `terms` terms (at most Terms) fitted at as many nodes; the
// coefficients past `terms` stay zero.
template <int Dims, int Terms, typename Sample>
ChebyshevSeries<Dims, Terms> fit_series(double begin, double end, int terms, Sample sample) {
    ChebyshevSeries<Dims, Terms> series;
    series.begin = begin;
    series.end = end;
    std::array<std::array<double, Dims>, Terms> values{};
    for (int k = 0; k < terms; ++k) values[k] = sample(series_time(begin, end, chebyshev_node(k, terms)));
    for (int j = 0; j < terms; ++j) {
        std::array<double, Dims> sum{};
        for (int k = 0; k < terms; ++k) {
            const double weight = std::cos(M_PI * j * (k + 0.5) / terms);
            for (int d = 0; d < Dims; ++d) sum[d] += values[k][d] * weight;
        }
        for (int d = 0; d < Dims; ++d) series.coefficients[j][d] = 2.0 * sum[d] / terms;
    }
    return series;
}

// Clenshaw's recurrence over the first `terms` terms; the first
// coefficient counts half.
template <int Dims, int Terms>
std::array<double, Dims> sum_series(const ChebyshevSeries<Dims, Terms>& series, int terms, double t) {
    const double x = (2.0 * t - series.begin - series.end) / (series.end - series.begin);
    std::array<double, Dims> b1{}, b2{};
    for (int j = terms - 1; j >= 1; --j) {
        for (int d = 0; d < Dims; ++d) {
            const double b0 = 2.0 * x * b1[d] - b2[d] + series.coefficients[j][d];
            b2[d] = b1[d];
            b1[d] = b0;
        }
    }
    std::array<double, Dims> out{};
    for (int d = 0; d < Dims; ++d) out[d] = x * b1[d] - b2[d] + 0.5 * series.coefficients[0][d];
    return out;
}

// The Earth-Moon barycentre, heliocentric: position and velocity.
void barycentre_at(double jd_ut, Vector3& position, Vector3& velocity) {
    const TwoPart tt = two_part(terrestrial_time(jd_ut));
    double pvh[2][3], pvb[2][3], pvm[2][3];
    eraEpv00(tt.whole, tt.rest, pvh, pvb);
    eraMoon98(tt.whole, tt.rest, pvm);
    for (int i = 0; i < 3; ++i) {
        position[i] = pvh[0][i] + kMoonMassFraction * pvm[0][i];
        velocity[i] = pvh[1][i] + kMoonMassFraction * pvm[1][i];
    }
}

// Newton's divided differences on the doubled nodes: where two equal nodes
// meet, the first difference is the rate given there.
HermiteSeries fit_hermite(const double* times, int count) {
    HermiteSeries h;
    h.count = 2 * count;
    Vector3 position[3], velocity[3];
    for (int i = 0; i < count; ++i) barycentre_at(times[i], position[i], velocity[i]);
    for (int i = 0; i < h.count; ++i) h.nodes[i] = times[i / 2];
    for (int d = 0; d < 3; ++d) {
        double q[6][6] = {};
        for (int i = 0; i < h.count; ++i) q[i][0] = position[i / 2][d];
        for (int i = 1; i < h.count; ++i) {
            for (int j = 1; j <= i; ++j) {
                if (j == 1 && i % 2 == 1) {
                    q[i][1] = velocity[i / 2][d];
                } else {
                    q[i][j] = (q[i][j - 1] - q[i - 1][j - 1]) / (h.nodes[i] - h.nodes[i - j]);
                }
            }
        }
        for (int i = 0; i < h.count; ++i) h.coefficients[i][d] = q[i][i];
    }
    return h;
}

// p(t) = sum c[i] prod (t - z[k]), k < i, and its derivative, by Horner.
void sum_hermite(const HermiteSeries& h, double t, Vector3& value, Vector3& rate) {
    for (int d = 0; d < 3; ++d) {
        double p = h.coefficients[h.count - 1][d];
        double dp = 0;
        for (int i = h.count - 2; i >= 0; --i) {
            dp = dp * (t - h.nodes[i]) + p;
            p = p * (t - h.nodes[i]) + h.coefficients[i][d];
        }
        value[d] = p;
        rate[d] = dp;
    }
}

// The sky from a track's frame and barycentre, with the moon given in the
// GCRS: what the pieces are fitted to.
GeocentricSky interpolated_sky(const SkyTrack& track, double jd_ut, const Vector3& moon) {
    const std::array<double, kFrameValues> f = sum_series(track.frame, kFrameTerms, jd_ut);
    Frame frame{};
    for (int i = 0; i < 9; ++i) frame.matrix[i / 3][i % 3] = f[i];
    frame.equation_of_origins = f[9];
    frame.true_obliquity = f[10];

    // The Earth is the barycentre less the moon's share; the moon's
    // light-time correction (about a kilometre) is below notice here.
    Vector3 barycentre{}, barycentre_velocity{};
    sum_hermite(track.barycentre, jd_ut, barycentre, barycentre_velocity);
    Vector3 earth{};
    for (int i = 0; i < 3; ++i) earth[i] = barycentre[i] - kMoonMassFraction * moon[i];
    // The velocity for the aberration: the moon's share (12 m/s) moves the
    // sun by under 0.01" and is left out, and so is the sun's barycentric
    // motion, which is smaller still.
    const Vector3 sun = aberrated_sun(earth, barycentre_velocity);
    return assemble(jd_ut, terrestrial_time(jd_ut), frame, sun, moon);
}

}  // namespace

GeocentricSky geocentric_sky(double jd_ut) {
    const double jd_tt = terrestrial_time(jd_ut);
    const TwoPart tt = two_part(jd_tt);
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt.whole, tt.rest, pvh, pvb);
    const Vector3 sun = aberrated_sun({pvh[0][0], pvh[0][1], pvh[0][2]}, {pvb[1][0], pvb[1][1], pvb[1][2]});
    return assemble(jd_ut, jd_tt, frame_at(jd_tt), sun, moon_gcrs(jd_tt));
}

SkyTrack make_sky_track(double jd_ut_begin, double jd_ut_end) {
    SkyTrack track;
    track.begin = jd_ut_begin;
    track.end = jd_ut_end;
    const double span = jd_ut_end - jd_ut_begin;

    // Six days hold the barycentre to a cubic within 0.1"; longer spans
    // take a middle node as well.
    const bool short_span = span <= 6.0;
    track.frame = fit_series<kFrameValues, kFrameTerms>(jd_ut_begin, jd_ut_end, kFrameTerms, [](double jd_ut) {
        const Frame f = frame_at(terrestrial_time(jd_ut));
        std::array<double, kFrameValues> v{};
        for (int i = 0; i < 9; ++i) v[i] = f.matrix[i / 3][i % 3];
        v[9] = f.equation_of_origins;
        v[10] = f.true_obliquity;
        return v;
    });

    const double nodes[3] = {jd_ut_begin, short_span ? jd_ut_end : 0.5 * (jd_ut_begin + jd_ut_end), jd_ut_end};
    track.barycentre = fit_hermite(nodes, short_span ? 2 : 3);

    const int pieces = std::max(1, static_cast<int>(std::ceil(span / kPieceDays)));
    const double piece_length = span / pieces;
    for (int p = 0; p < pieces; ++p) {
        const double begin = jd_ut_begin + p * piece_length;
        const double end = p + 1 == pieces ? jd_ut_end : begin + piece_length;
        track.pieces.push_back(fit_series<6, kPieceTerms>(begin, end, kPieceTerms, [&](double jd_ut) {
            const GeocentricSky sky = interpolated_sky(track, jd_ut, moon_gcrs(terrestrial_time(jd_ut)));
            return std::array<double, 6>{sky.sun[0], sky.sun[1], sky.sun[2], sky.moon[0], sky.moon[1], sky.moon[2]};
        }));
    }
    return track;
}

GeocentricSky geocentric_sky(const SkyTrack& track, double jd_ut) {
    const int pieces = static_cast<int>(track.pieces.size());
    const double piece_length = (track.end - track.begin) / pieces;
    const int p = std::clamp(static_cast<int>(std::floor((jd_ut - track.begin) / piece_length)), 0, pieces - 1);
    const std::array<double, 6> v = sum_series(track.pieces[p], kPieceTerms, jd_ut);
    GeocentricSky sky;
    sky.jd_ut = jd_ut;
    sky.jd_tt = terrestrial_time(jd_ut);
    sky.sun = {v[0], v[1], v[2]};
    sky.moon = {v[3], v[4], v[5]};
    // Only the two angles of the frame; its matrix went into the pieces.
    const double x = (2.0 * jd_ut - track.frame.begin - track.frame.end) / (track.frame.end - track.frame.begin);
    static_assert(kFrameTerms == 2, "the frame is a straight line");
    const auto& c = track.frame.coefficients;
    sky.equation_of_origins = 0.5 * c[0][9] + c[1][9] * x;
    sky.true_obliquity = 0.5 * c[0][10] + c[1][10] * x;
    return sky;
}

}  // namespace vorella::modern_sky
