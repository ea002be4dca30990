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

template <int Dims, int Terms, typename Sample>
ChebyshevSeries<Dims, Terms> fit_series(double begin, double end, Sample sample) {
    ChebyshevSeries<Dims, Terms> series;
    series.begin = begin;
    series.end = end;
    std::array<std::array<double, Dims>, Terms> values{};
    for (int k = 0; k < Terms; ++k) values[k] = sample(series_time(begin, end, chebyshev_node(k, Terms)));
    for (int j = 0; j < Terms; ++j) {
        for (int d = 0; d < Dims; ++d) {
            double sum = 0;
            for (int k = 0; k < Terms; ++k) sum += values[k][d] * std::cos(M_PI * j * (k + 0.5) / Terms);
            series.coefficients[j][d] = 2.0 * sum / Terms;
        }
    }
    return series;
}

// Clenshaw's recurrence; the first coefficient counts half.
template <int Dims, int Terms>
std::array<double, Dims> sum_series(const ChebyshevSeries<Dims, Terms>& series, double t) {
    const double x = (2.0 * t - series.begin - series.end) / (series.end - series.begin);
    std::array<double, Dims> b1{}, b2{};
    for (int j = Terms - 1; j >= 1; --j) {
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

BarycentreNode barycentre_at(double jd_ut) {
    const double jd_tt = terrestrial_time(jd_ut);
    const TwoPart tt = two_part(jd_tt);
    double pvh[2][3], pvb[2][3], pvm[2][3];
    eraEpv00(tt.whole, tt.rest, pvh, pvb);
    eraMoon98(tt.whole, tt.rest, pvm);
    BarycentreNode node;
    node.jd_ut = jd_ut;
    for (int i = 0; i < 3; ++i) {
        node.position[i] = pvh[0][i] + kMoonMassFraction * pvm[0][i];
        node.velocity[i] = pvh[1][i] + kMoonMassFraction * pvm[1][i];
    }
    return node;
}

// Hermite interpolation through positions and velocities at 2 or 3 nodes,
// by Newton's divided differences on the doubled nodes. Returns the value
// and the derivative.
void hermite(const std::array<BarycentreNode, 3>& nodes, int count, double t, Vector3& value,
             Vector3& rate) {
    constexpr int kMax = 6;
    const int n = 2 * count;
    double z[kMax];
    for (int i = 0; i < n; ++i) z[i] = nodes[i / 2].jd_ut;
    for (int d = 0; d < 3; ++d) {
        double q[kMax][kMax] = {};
        for (int i = 0; i < n; ++i) q[i][0] = nodes[i / 2].position[d];
        for (int i = 1; i < n; ++i) {
            for (int j = 1; j <= i; ++j) {
                if (j == 1 && i % 2 == 1) {
                    q[i][1] = nodes[i / 2].velocity[d];
                } else {
                    q[i][j] = (q[i][j - 1] - q[i - 1][j - 1]) / (z[i] - z[i - j]);
                }
            }
        }
        // Newton form p(t) = sum q[i][i] prod (t - z[k]), k < i, with its derivative.
        double p = q[n - 1][n - 1];
        double dp = 0;
        for (int i = n - 2; i >= 0; --i) {
            dp = dp * (t - z[i]) + p;
            p = p * (t - z[i]) + q[i][i];
        }
        value[d] = p;
        rate[d] = dp;
    }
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

    track.frame = fit_series<kFrameValues, kFrameTerms>(jd_ut_begin, jd_ut_end, [](double jd_ut) {
        const Frame f = frame_at(terrestrial_time(jd_ut));
        std::array<double, kFrameValues> v{};
        for (int i = 0; i < 9; ++i) v[i] = f.matrix[i / 3][i % 3];
        v[9] = f.equation_of_origins;
        v[10] = f.true_obliquity;
        return v;
    });

    const int pieces = std::max(1, static_cast<int>(std::ceil(span / kMoonPieceDays)));
    const double piece_length = span / pieces;
    for (int p = 0; p < pieces; ++p) {
        const double begin = jd_ut_begin + p * piece_length;
        const double end = p + 1 == pieces ? jd_ut_end : begin + piece_length;
        track.moon_pieces.push_back(fit_series<3, kMoonTerms>(
            begin, end, [](double jd_ut) { return moon_gcrs(terrestrial_time(jd_ut)); }));
    }

    // A cubic through the ends holds the barycentre within 0.1" up to six
    // days; longer spans take the middle too.
    track.barycentre_nodes = span <= 6.0 ? 2 : 3;
    if (track.barycentre_nodes == 2) {
        track.barycentre[0] = barycentre_at(jd_ut_begin);
        track.barycentre[1] = barycentre_at(jd_ut_end);
    } else {
        track.barycentre[0] = barycentre_at(jd_ut_begin);
        track.barycentre[1] = barycentre_at(0.5 * (jd_ut_begin + jd_ut_end));
        track.barycentre[2] = barycentre_at(jd_ut_end);
    }
    return track;
}

GeocentricSky geocentric_sky(const SkyTrack& track, double jd_ut) {
    const std::array<double, kFrameValues> f = sum_series(track.frame, jd_ut);
    Frame frame{};
    for (int i = 0; i < 9; ++i) frame.matrix[i / 3][i % 3] = f[i];
    frame.equation_of_origins = f[9];
    frame.true_obliquity = f[10];

    const int pieces = static_cast<int>(track.moon_pieces.size());
    const double piece_length = (track.end - track.begin) / pieces;
    int p = static_cast<int>(std::floor((jd_ut - track.begin) / piece_length));
    p = std::clamp(p, 0, pieces - 1);
    const std::array<double, 3> m = sum_series(track.moon_pieces[p], jd_ut);
    const Vector3 moon{m[0], m[1], m[2]};

    // The Earth is the barycentre less the moon's share; the moon's
    // light-time correction (about a kilometre) is below notice here.
    Vector3 barycentre{}, barycentre_velocity{};
    hermite(track.barycentre, track.barycentre_nodes, jd_ut, barycentre, barycentre_velocity);
    Vector3 earth{};
    for (int i = 0; i < 3; ++i) earth[i] = barycentre[i] - kMoonMassFraction * moon[i];
    // The velocity for the aberration: the moon's share (12 m/s) moves the
    // sun by under 0.01" and is left out, and so is the sun's barycentric
    // motion, which is smaller still.
    const Vector3 sun = aberrated_sun(earth, barycentre_velocity);
    return assemble(jd_ut, terrestrial_time(jd_ut), frame, sun, moon);
}

}  // namespace vorella::modern_sky
