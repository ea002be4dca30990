#include "modern_sky/ephemeris.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

#include "civil_days.h"
#include "modern_sky/delta_t.h"

namespace vorella::modern_sky {

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kLightDay = ERFA_DC;  // speed of light, au per day
constexpr double kAuKm = ERFA_DAU / 1000.0;
// Mass of the Moon over the mass of the Earth and Moon together.
constexpr double kMoonMassFraction = 1.0 / (1.0 + 81.30056);
// The sun's mass over the Earth's and Moon's together.
constexpr double kSunOverEarthMoon = 328900.56;
// Gravitational parameters, au^3 per day^2: the sun's (the Gaussian
// constant squared), and the Earth's and Moon's together (398600.4418 and
// 4902.800 km^3 per s^2).
constexpr double kGaussianConstant = 0.01720209895;  // radians per day
constexpr double kSunGM = kGaussianConstant * kGaussianConstant;
constexpr double kEarthMoonGM =
    (398600.4418 + 4902.800) * kSecondsPerDay * kSecondsPerDay / (kAuKm * kAuKm * kAuKm);

double dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Vector3& v) { return std::sqrt(dot(v, v)); }

Vector3 rotate(const double (&r)[3][3], const Vector3& v) {
    Vector3 out{};
    for (int i = 0; i < 3; ++i) out[i] = r[i][0] * v[0] + r[i][1] * v[1] + r[i][2] * v[2];
    return out;
}

Vector3 rotate_back(const double (&r)[3][3], const Vector3& v) {
    Vector3 out{};
    for (int i = 0; i < 3; ++i) out[i] = r[0][i] * v[0] + r[1][i] * v[1] + r[2][i] * v[2];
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
    double cio_locator;  // s, radians
};

Frame frame_at(double jd_tt) {
    const TwoPart tt = two_part(jd_tt);
    double dpsi, deps, epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    Frame f{};
    eraPn06a(tt.whole, tt.rest, &dpsi, &deps, &epsa, rb, rp, rbp, rn, f.matrix);
    double x, y;
    eraBpn2xy(f.matrix, &x, &y);
    f.cio_locator = eraS06(tt.whole, tt.rest, x, y);
    f.equation_of_origins = eraEors(f.matrix, f.cio_locator);
    f.true_obliquity = epsa + deps;
    return f;
}

// The same frame with the 77 terms of the IAU 2000B nutation in place of
// the 1365 of 2000A, and the CIO locator s given: the two nutations part by
// about a milliarcsecond, and far less in how they change over a month, so
// this frame tells how the frame turns, at a sixteenth of the cost.
Frame short_nutation_frame_at(double jd_tt, double cio_locator) {
    const TwoPart tt = two_part(jd_tt);
    double dpsi, deps, epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    eraNut00b(tt.whole, tt.rest, &dpsi, &deps);
    Frame f{};
    eraPn06(tt.whole, tt.rest, dpsi, deps, &epsa, rb, rp, rbp, rn, f.matrix);
    f.cio_locator = cio_locator;
    f.equation_of_origins = eraEors(f.matrix, cio_locator);
    f.true_obliquity = epsa + deps;
    return f;
}

std::array<double, kFrameValues> frame_values(const Frame& f) {
    std::array<double, kFrameValues> v{};
    for (int i = 0; i < 9; ++i) v[i] = f.matrix[i / 3][i % 3];
    v[9] = f.equation_of_origins;
    v[10] = f.true_obliquity;
    return v;
}

// The general precession in longitude, arcseconds per Julian century and
// per century squared (IAU 2006), and the obliquity of J2000, arcseconds.
constexpr double kPrecessionRate = 5028.796195;
constexpr double kPrecessionRateGrowth = 2.0 * 1.1054348;
constexpr double kObliquityJ2000 = 84381.406;
constexpr double kArcsecond = M_PI / (180.0 * 3600.0);
constexpr double kDaysPerCentury = 36525.0;

// The moon in the GCRS at the time its light left it, as seen now, and its
// rate. The light time is |p| / c, so the place is p - (|p| / c) v, whose
// rate is v less (|p|' / c) v and (|p| / c) a; the acceleration a is the
// Earth's and Moon's pull alone (the sun's tide adds a hundredth of it).
// eraMoon98's velocity is the moon's motion in the ecliptic of date turned
// into the GCRS; the turning of that ecliptic itself (the general
// precession, 50" a year about the ecliptic pole) adds r x w to it, 0.14"
// a day at the moon's distance, which the rate here takes in.
struct MoonPlace {
    Vector3 geometric{};  // au, at the instant itself
    Vector3 velocity{};   // geometric, au per day
    Vector3 apparent{};   // au
    Vector3 rate{};       // of the apparent place, au per day
};

MoonPlace moon_place(double jd_tt) {
    const TwoPart tt = two_part(jd_tt);
    double pv[2][3];
    eraMoon98(tt.whole, tt.rest, pv);
    const Vector3 p{pv[0][0], pv[0][1], pv[0][2]};
    const double centuries = tt.rest / kDaysPerCentury;
    const double turn = (kPrecessionRate + kPrecessionRateGrowth * centuries) * kArcsecond / kDaysPerCentury;
    const Vector3 w{0.0, -std::sin(kObliquityJ2000 * kArcsecond) * turn, std::cos(kObliquityJ2000 * kArcsecond) * turn};
    const Vector3 v{pv[1][0] + p[1] * w[2] - p[2] * w[1], pv[1][1] + p[2] * w[0] - p[0] * w[2],
                    pv[1][2] + p[0] * w[1] - p[1] * w[0]};
    const double r = length(p);
    const double light_time = r / kLightDay;
    const double light_time_rate = dot(p, v) / r / kLightDay;
    const double pull = kEarthMoonGM / (r * r * r);
    MoonPlace m;
    for (int i = 0; i < 3; ++i) {
        m.geometric[i] = p[i];
        m.velocity[i] = v[i];
        m.apparent[i] = p[i] - light_time * v[i];
        m.rate[i] = v[i] * (1.0 - light_time_rate) + light_time * pull * p[i];
    }
    return m;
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

// Position and velocity on a Kepler orbit dt days after a given state, by
// the f and g functions with Kepler's equation written in the change of the
// eccentric anomaly (Battin, An Introduction to the Mathematics and Methods
// of Astrodynamics, section 4.3). Elliptic orbits only.
void keplerian_state(const Vector3& r0, const Vector3& v0, double gm, double dt, Vector3& r, Vector3& v) {
    const double distance0 = length(r0);
    const double a = 1.0 / (2.0 / distance0 - dot(v0, v0) / gm);  // semi-major axis
    const double n = std::sqrt(gm / (a * a * a));                  // mean motion
    const double sigma = dot(r0, v0) / std::sqrt(gm);
    const double root_a = std::sqrt(a);
    const double c1 = 1.0 - distance0 / a;  // e cos E0
    const double c2 = sigma / root_a;       // e sin E0
    // n dt = dE - e cos E0 sin dE + e sin E0 (1 - cos dE), by Newton's
    // method; with e under 0.02 it settles in three or four steps.
    double dE = n * dt;
    for (int i = 0; i < 8; ++i) {
        const double s = std::sin(dE), c = std::cos(dE);
        const double step = (dE - c1 * s + c2 * (1.0 - c) - n * dt) / (1.0 - c1 * c + c2 * s);
        dE -= step;
        if (std::fabs(step) < 1e-15) break;
    }
    const double s = std::sin(dE), c = std::cos(dE);
    const double distance = a + (distance0 - a) * c + sigma * root_a * s;
    const double f = 1.0 - a / distance0 * (1.0 - c);
    const double g = dt + (s - dE) / n;
    const double f_rate = -std::sqrt(gm * a) / (distance * distance0) * s;
    const double g_rate = 1.0 - a / distance * (1.0 - c);
    for (int i = 0; i < 3; ++i) {
        r[i] = f * r0[i] + g * v0[i];
        v[i] = f_rate * r0[i] + g_rate * v0[i];
    }
}

// The planets whose pull moves the Earth-Moon barycentre off its ellipse by
// more than a hundredth of an arcsecond in three weeks: their body number
// for eraPlan94 and the sun's mass over theirs (with their moons).
struct Perturber {
    int plan94_body;
    double sun_mass_ratio;
};
constexpr Perturber kPerturbers[] = {
    {2, 408523.71},   // Venus
    {4, 3098703.59},  // Mars
    {5, 1047.3486},   // Jupiter
    {6, 3497.898},    // Saturn
};

// The planets' pull on the barycentre less their pull on the sun, au per
// day^2. Plan94's places are good to arcseconds within 1000-3000 and drift
// outside; a pull a hundred-thousandth of the sun's needs far less.
Vector3 planetary_perturbation(double jd_tt, const Vector3& barycentre) {
    const TwoPart tt = two_part(jd_tt);
    Vector3 acceleration{};
    for (const Perturber& p : kPerturbers) {
        double pv[2][3];
        eraPlan94(tt.whole, tt.rest, p.plan94_body, pv);
        const Vector3 planet{pv[0][0], pv[0][1], pv[0][2]};
        const Vector3 toward{planet[0] - barycentre[0], planet[1] - barycentre[1], planet[2] - barycentre[2]};
        const double d = length(toward), r = length(planet);
        const double gm = kSunGM / p.sun_mass_ratio;
        for (int i = 0; i < 3; ++i)
            acceleration[i] += gm * (toward[i] / (d * d * d) - planet[i] / (r * r * r));
    }
    return acceleration;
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

// Clenshaw's recurrence over the first Used terms of the Count values
// from First; the first coefficient counts half. The counts are fixed at
// compile time so that the loops unroll: a search sums these at every
// sample.
template <int First, int Count, int Used, int Dims, int Terms>
std::array<double, Count> sum_series_part(const ChebyshevSeries<Dims, Terms>& series, double t) {
    static_assert(First + Count <= Dims && Used <= Terms && Used >= 1);
    const double x = (2.0 * t - series.begin - series.end) / (series.end - series.begin);
    std::array<double, Count> b1{}, b2{};
    for (int j = Used - 1; j >= 1; --j) {
        for (int d = 0; d < Count; ++d) {
            const double b0 = 2.0 * x * b1[d] - b2[d] + series.coefficients[j][First + d];
            b2[d] = b1[d];
            b1[d] = b0;
        }
    }
    std::array<double, Count> out{};
    for (int d = 0; d < Count; ++d) out[d] = x * b1[d] - b2[d] + 0.5 * series.coefficients[0][First + d];
    return out;
}

template <int Dims, int Terms>
std::array<double, Dims> sum_series(const ChebyshevSeries<Dims, Terms>& series, double t) {
    return sum_series_part<0, Dims, Terms>(series, t);
}

// The coefficients of a series of 2n terms whose values and rates (per
// day) are given at the n Chebyshev nodes of its span: Hermite
// interpolation, each node giving two equations. The first coefficient
// counts half, as in the sums above. Solved by Gaussian elimination with
// partial pivoting; at most 6 nodes.
template <int Dims, int Terms>
void fit_values_and_rates(ChebyshevSeries<Dims, Terms>& series, int first_value, int nodes,
                          const Vector3* values, const Vector3* rates) {
    constexpr int kMaxUnknowns = 12;
    const int unknowns = 2 * nodes;
    double a[kMaxUnknowns][kMaxUnknowns + 3] = {};
    const double per_day = 2.0 / (series.end - series.begin);  // dx/dt
    for (int k = 0; k < nodes; ++k) {
        const double theta = M_PI * (k + 0.5) / nodes;
        for (int j = 0; j < unknowns; ++j) {
            // T_j(cos theta) = cos j theta, and its slope j sin j theta / sin theta.
            a[2 * k][j] = (j == 0 ? 0.5 : 1.0) * std::cos(j * theta);
            a[2 * k + 1][j] = j * std::sin(j * theta) / std::sin(theta) * per_day;
        }
        for (int d = 0; d < 3; ++d) {
            a[2 * k][unknowns + d] = values[k][d];
            a[2 * k + 1][unknowns + d] = rates[k][d];
        }
    }
    for (int col = 0; col < unknowns; ++col) {
        int pivot = col;
        for (int row = col + 1; row < unknowns; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        if (pivot != col)
            for (int j = 0; j < unknowns + 3; ++j) std::swap(a[col][j], a[pivot][j]);
        for (int row = col + 1; row < unknowns; ++row) {
            const double factor = a[row][col] / a[col][col];
            for (int j = col; j < unknowns + 3; ++j) a[row][j] -= factor * a[col][j];
        }
    }
    for (int d = 0; d < 3; ++d) {
        for (int row = unknowns - 1; row >= 0; --row) {
            double sum = a[row][unknowns + d];
            for (int j = row + 1; j < unknowns; ++j) sum -= a[row][j] * series.coefficients[j][first_value + d];
            series.coefficients[row][first_value + d] = sum / a[row][row];
        }
    }
}

// Newton's divided differences on the doubled nodes: where two equal nodes
// meet, the first difference is the rate given there.
HermiteSeries fit_hermite(const double* times, const Vector3* position, const Vector3* velocity, int count) {
    HermiteSeries h;
    h.count = 2 * count;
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

// The frame of a track: the IAU 2006/2000A frame at the middle of the span,
// turned as the short-nutation frame turns. The line through the
// short-nutation frame at the two Chebyshev nodes of a straight line
// (where a line through a gentle bend errs least) is moved by what the full
// nutation adds at the middle, a few milliarcseconds that stay put over a
// month.
ChebyshevSeries<kFrameValues, kFrameTerms> fit_frame(double begin, double end) {
    static_assert(kFrameTerms == 2, "the frame is a straight line");
    ChebyshevSeries<kFrameValues, kFrameTerms> series;
    series.begin = begin;
    series.end = end;
    const Frame full = frame_at(terrestrial_time(series_time(begin, end, 0.0)));
    const double x_high = chebyshev_node(0, 2), x_low = chebyshev_node(1, 2);
    const auto high = frame_values(short_nutation_frame_at(terrestrial_time(series_time(begin, end, x_high)),
                                                           full.cio_locator));
    const auto low = frame_values(short_nutation_frame_at(terrestrial_time(series_time(begin, end, x_low)),
                                                          full.cio_locator));
    const auto middle = frame_values(
        short_nutation_frame_at(terrestrial_time(series_time(begin, end, 0.0)), full.cio_locator));
    const auto exact = frame_values(full);
    for (int i = 0; i < kFrameValues; ++i) {
        series.coefficients[0][i] = 2.0 * (exact[i] + 0.5 * (high[i] + low[i]) - middle[i]);
        series.coefficients[1][i] = (high[i] - low[i]) / (x_high - x_low);
    }
    return series;
}

// The frame of a track at an instant, and the rate of its matrix per day.
Frame frame_of_track(const ChebyshevSeries<kFrameValues, kFrameTerms>& series, double jd_ut) {
    const std::array<double, kFrameValues> f = sum_series(series, jd_ut);
    Frame frame{};
    for (int i = 0; i < 9; ++i) frame.matrix[i / 3][i % 3] = f[i];
    frame.equation_of_origins = f[9];
    frame.true_obliquity = f[10];
    return frame;
}

void frame_matrix_rate(const ChebyshevSeries<kFrameValues, kFrameTerms>& series, double (&rate)[3][3]) {
    const double per_day = 2.0 / (series.end - series.begin);
    for (int i = 0; i < 9; ++i) rate[i / 3][i % 3] = series.coefficients[1][i] * per_day;
}

BarycentreOrbit orbit_through(double jd_tt, const MoonPlace& moon) {
    const TwoPart tt = two_part(jd_tt);
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt.whole, tt.rest, pvh, pvb);
    BarycentreOrbit orbit;
    orbit.epoch_jd_tt = jd_tt;
    for (int i = 0; i < 3; ++i) {
        orbit.position[i] = pvh[0][i] + kMoonMassFraction * moon.geometric[i];
        orbit.velocity[i] = pvh[1][i] + kMoonMassFraction * moon.velocity[i];
        orbit.sun_barycentric_velocity[i] = pvb[1][i] - pvh[1][i];
    }
    orbit.perturbation = planetary_perturbation(jd_tt, orbit.position);
    return orbit;
}

// The barycentre's heliocentric place and velocity at an instant (TT).
void barycentre_state(const BarycentreOrbit& orbit, double jd_tt, Vector3& position, Vector3& velocity) {
    const double dt = jd_tt - orbit.epoch_jd_tt;
    keplerian_state(orbit.position, orbit.velocity, kSunGM * (1.0 + 1.0 / kSunOverEarthMoon), dt, position,
                    velocity);
    for (int i = 0; i < 3; ++i) {
        position[i] += 0.5 * orbit.perturbation[i] * dt * dt;
        velocity[i] += orbit.perturbation[i] * dt;
    }
}

// The sun of the GCRS seen from the Earth, from the barycentre's orbit and
// the moon's geometric place; the Earth's velocity about the solar
// system's barycentre for the aberration, less the moon's share where it is
// known (it moves the sun by under 0.01").
Vector3 sun_from_orbit(const BarycentreOrbit& orbit, double jd_tt, const Vector3& moon_geometric,
                       const Vector3& moon_velocity, Vector3* earth_velocity_out = nullptr) {
    Vector3 barycentre{}, barycentre_velocity{};
    barycentre_state(orbit, jd_tt, barycentre, barycentre_velocity);
    Vector3 earth{}, earth_velocity{}, barycentric_velocity{};
    for (int i = 0; i < 3; ++i) {
        earth[i] = barycentre[i] - kMoonMassFraction * moon_geometric[i];
        earth_velocity[i] = barycentre_velocity[i] - kMoonMassFraction * moon_velocity[i];
        barycentric_velocity[i] = earth_velocity[i] + orbit.sun_barycentric_velocity[i];
    }
    if (earth_velocity_out) *earth_velocity_out = earth_velocity;
    return aberrated_sun(earth, barycentric_velocity);
}

// How many nodes the moon of a piece is fitted through (values and rates,
// so twice as many terms), for a piece of the given length in days: the
// fewest that hold the moon within 0.01" of eraMoon98 between the nodes.
int moon_nodes_for(double piece_length) {
    if (piece_length <= 2.0) return 3;
    if (piece_length <= 5.2) return 4;
    if (piece_length <= 7.5) return 5;
    return 6;
}
// The sun of date, smooth but for the Earth's monthly swing about the
// barycentre, takes 6 terms over a piece.
constexpr int kSunTerms = 6;

struct TrackLayout {
    int pieces;
    double piece_length;
    int moon_nodes;
};

TrackLayout layout_of(double begin, double end) {
    TrackLayout layout;
    layout.pieces = std::max(1, static_cast<int>(std::ceil((end - begin) / kPieceDays)));
    layout.piece_length = (end - begin) / layout.pieces;
    layout.moon_nodes = moon_nodes_for(layout.piece_length);
    return layout;
}

int piece_index(const SkyTrack& track, double jd_ut) {
    const int pieces = static_cast<int>(track.pieces.size());
    const double piece_length = (track.end - track.begin) / pieces;
    return std::clamp(static_cast<int>(std::floor((jd_ut - track.begin) / piece_length)), 0, pieces - 1);
}

// The multipliers of a piece's terms at an instant: T_0 / 2 (the first
// coefficient counts half), T_1, ... T_11, by their recurrence.
using PieceBasis = std::array<double, kPieceTerms>;

PieceBasis piece_basis(const ChebyshevSeries<6, kPieceTerms>& piece, double jd_ut) {
    const double x = (2.0 * jd_ut - piece.begin - piece.end) / (piece.end - piece.begin);
    PieceBasis basis;
    double previous = 1.0, current = x;
    basis[0] = 0.5;
    basis[1] = x;
    for (int j = 2; j < kPieceTerms; ++j) {
        const double next = 2.0 * x * current - previous;
        basis[j] = next;
        previous = current;
        current = next;
    }
    return basis;
}

// The Count values from First of a piece summed over its first Used terms.
// The sum of each value is split between two accumulators, the even terms
// and the odd, so that its additions need not wait on one another: a
// search sums these at every sample. With |T_j| <= 1 the direct sum is as
// exact as Clenshaw's recurrence.
template <int First, int Used>
Vector3 sum_with_basis(const ChebyshevSeries<6, kPieceTerms>& piece, const PieceBasis& basis) {
    static_assert(First + 3 <= 6 && Used <= kPieceTerms && Used % 2 == 0);
    Vector3 even{}, odd{};
    for (int j = 0; j < Used; j += 2) {
        for (int d = 0; d < 3; ++d) {
            even[d] += piece.coefficients[j][First + d] * basis[j];
            odd[d] += piece.coefficients[j + 1][First + d] * basis[j + 1];
        }
    }
    return {even[0] + odd[0], even[1] + odd[1], even[2] + odd[2]};
}

}  // namespace

double earth_rotation_angle(double jd_ut) {
    // The IAU 2000 expression 2 pi (0.7790572732640 + 1.00273781191135448 Du),
    // Du the UT1 days from J2000, with the whole turns of the whole days
    // taken out first so that the fraction keeps its digits. A floor does
    // what eraEra00's fmod does, far faster; the angle may fall outside
    // 0..2 pi, which only its sine and cosine ever see.
    constexpr double kEraAtJ2000 = 0.7790572732640;           // turns
    constexpr double kEraExcessPerDay = 0.00273781191135448;  // turns per day beyond one
    const double days = jd_ut - kJ2000;
    const double day_fraction = days - std::floor(days);
    return 2.0 * M_PI * (day_fraction + kEraAtJ2000 + kEraExcessPerDay * days);
}

GeocentricSky geocentric_sky(double jd_ut) {
    const double jd_tt = terrestrial_time(jd_ut);
    const TwoPart tt = two_part(jd_tt);
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt.whole, tt.rest, pvh, pvb);
    const Vector3 sun = aberrated_sun({pvh[0][0], pvh[0][1], pvh[0][2]}, {pvb[1][0], pvb[1][1], pvb[1][2]});
    return assemble(jd_ut, jd_tt, frame_at(jd_tt), sun, moon_place(jd_tt).apparent);
}

BarycentreOrbit barycentre_orbit(double jd_ut) {
    const double jd_tt = terrestrial_time(jd_ut);
    return orbit_through(jd_tt, moon_place(jd_tt));
}

GcrsSunMoon gcrs_sun_and_moon(const BarycentreOrbit& orbit, double jd_ut) {
    const double jd_tt = terrestrial_time(jd_ut);
    const MoonPlace moon = moon_place(jd_tt);
    GcrsSunMoon out;
    Vector3 earth_velocity{};
    out.sun = sun_from_orbit(orbit, jd_tt, moon.geometric, moon.velocity, &earth_velocity);
    for (int i = 0; i < 3; ++i) out.sun_rate[i] = -earth_velocity[i];
    out.moon = moon.apparent;
    out.moon_rate = moon.rate;
    return out;
}

SkyTrack make_sky_track(double jd_ut_begin, double jd_ut_end) {
    SkyTrack track;
    track.begin = jd_ut_begin;
    track.end = jd_ut_end;
    track.frame = fit_frame(jd_ut_begin, jd_ut_end);
    double matrix_rate[3][3];
    frame_matrix_rate(track.frame, matrix_rate);
    const TrackLayout layout = layout_of(jd_ut_begin, jd_ut_end);
    const int n = layout.moon_nodes;

    // The moon from eraMoon98 at every piece's nodes.
    struct MoonNode {
        double jd_ut;
        double jd_tt;
        MoonPlace moon;
    };
    std::vector<MoonNode> nodes;
    nodes.reserve(layout.pieces * n);
    for (int p = 0; p < layout.pieces; ++p) {
        const double begin = jd_ut_begin + p * layout.piece_length;
        const double end = p + 1 == layout.pieces ? jd_ut_end : begin + layout.piece_length;
        for (int k = 0; k < n; ++k) {
            const double jd_ut = series_time(begin, end, chebyshev_node(k, n));
            const double jd_tt = terrestrial_time(jd_ut);
            nodes.push_back({jd_ut, jd_tt, moon_place(jd_tt)});
        }
    }

    // The barycentre's orbit through the moon's node nearest the middle
    // (eraEpv00 once there).
    const double middle = 0.5 * (jd_ut_begin + jd_ut_end);
    const MoonNode* nearest = &nodes.front();
    for (const MoonNode& node : nodes)
        if (std::fabs(node.jd_ut - middle) < std::fabs(nearest->jd_ut - middle)) nearest = &node;
    const BarycentreOrbit orbit = orbit_through(nearest->jd_tt, nearest->moon);

    for (int p = 0; p < layout.pieces; ++p) {
        const double begin = jd_ut_begin + p * layout.piece_length;
        const double end = p + 1 == layout.pieces ? jd_ut_end : begin + layout.piece_length;
        ChebyshevSeries<6, kPieceTerms> piece;
        piece.begin = begin;
        piece.end = end;

        // The moon of date through its places and rates at the nodes; the
        // frame's own turning adds to the rate.
        Vector3 values[6], rates[6];
        for (int k = 0; k < n; ++k) {
            const MoonNode& node = nodes[p * n + k];
            const Frame frame = frame_of_track(track.frame, node.jd_ut);
            values[k] = rotate(frame.matrix, node.moon.apparent);
            const Vector3 turned = rotate(frame.matrix, node.moon.rate);
            const Vector3 turning = rotate(matrix_rate, node.moon.apparent);
            for (int d = 0; d < 3; ++d) rates[k][d] = turned[d] + turning[d];
        }
        fit_values_and_rates(piece, 3, n, values, rates);

        // The sun of date from the barycentre's orbit, the moon's share of
        // the Earth's place taken from the moon just fitted.
        const auto sun = fit_series<3, kPieceTerms>(begin, end, kSunTerms, [&](double jd_ut) {
            const Frame frame = frame_of_track(track.frame, jd_ut);
            const std::array<double, 3> moon_of_date = sum_series_part<3, 3, kPieceTerms>(piece, jd_ut);
            const Vector3 moon = rotate_back(frame.matrix, {moon_of_date[0], moon_of_date[1], moon_of_date[2]});
            const double jd_tt = terrestrial_time(jd_ut);
            const Vector3 s = rotate(frame.matrix, sun_from_orbit(orbit, jd_tt, moon, Vector3{}));
            return std::array<double, 3>{s[0], s[1], s[2]};
        });
        for (int j = 0; j < kSunTerms; ++j)
            for (int d = 0; d < 3; ++d) piece.coefficients[j][d] = sun.coefficients[j][d];
        track.pieces.push_back(piece);
    }

    // The barycentre itself through the span's ends and middle, for whoever
    // reads the track; the pieces took it from its orbit.
    const double times[3] = {jd_ut_begin, 0.5 * (jd_ut_begin + jd_ut_end), jd_ut_end};
    Vector3 positions[3], velocities[3];
    for (int i = 0; i < 3; ++i)
        barycentre_state(orbit, terrestrial_time(times[i]), positions[i], velocities[i]);
    track.barycentre = fit_hermite(times, positions, velocities, 3);
    return track;
}

GeocentricSky geocentric_sky(const SkyTrack& track, double jd_ut) {
    const std::array<double, 6> v = sum_series(track.pieces[piece_index(track, jd_ut)], jd_ut);
    GeocentricSky sky;
    sky.jd_ut = jd_ut;
    sky.jd_tt = terrestrial_time(jd_ut);
    sky.sun = {v[0], v[1], v[2]};
    sky.moon = {v[3], v[4], v[5]};
    // Only the two angles of the frame; its matrix went into the pieces.
    const double x = (2.0 * jd_ut - track.frame.begin - track.frame.end) / (track.frame.end - track.frame.begin);
    const auto& c = track.frame.coefficients;
    sky.equation_of_origins = 0.5 * c[0][9] + c[1][9] * x;
    sky.true_obliquity = 0.5 * c[0][10] + c[1][10] * x;
    return sky;
}

Vector3 track_sun(const SkyTrack& track, double jd_ut) {
    const auto& piece = track.pieces[piece_index(track, jd_ut)];
    return sum_with_basis<0, kSunTerms>(piece, piece_basis(piece, jd_ut));
}

Vector3 track_moon(const SkyTrack& track, double jd_ut) {
    // Terms past the piece's own count are zero and add nothing.
    const auto& piece = track.pieces[piece_index(track, jd_ut)];
    return sum_with_basis<3, kPieceTerms>(piece, piece_basis(piece, jd_ut));
}

void track_sun_and_moon(const SkyTrack& track, double jd_ut, Vector3& sun, Vector3& moon) {
    const auto& piece = track.pieces[piece_index(track, jd_ut)];
    const PieceBasis basis = piece_basis(piece, jd_ut);
    sun = sum_with_basis<0, kSunTerms>(piece, basis);
    moon = sum_with_basis<3, kPieceTerms>(piece, basis);
}

double track_sidereal_time(const SkyTrack& track, double jd_ut) {
    const double x = (2.0 * jd_ut - track.frame.begin - track.frame.end) / (track.frame.end - track.frame.begin);
    const auto& c = track.frame.coefficients;
    return earth_rotation_angle(jd_ut) - (0.5 * c[0][9] + c[1][9] * x);
}

}  // namespace vorella::modern_sky
