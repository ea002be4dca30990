// The instants at which a smooth function of time crosses zero.
//
// find_crossings
//   Given:   f        a function of the instant (Julian Date) returning a
//                     double, positive when the body is above its horizon
//            begin, end   the span searched, Julian Dates
//            step     sampling interval, days (an hour for the sun and moon)
//            out      where the crossings are appended, in time order
//   Notes:   f is sampled every step over the span. Each pair of samples of
//            opposite sign brackets a crossing. Where three samples in a row
//            have one sign, the parabola through them is checked for an
//            extremum of the other sign between them (a body that just grazes
//            its horizon); f is taken there and, when it has crossed, two
//            brackets are made. Each bracket is narrowed by regula falsi with
//            the Illinois step, falling back to halving, to under a second.
//            A crossing at a sample exactly zero counts as above.
//
// sample_times, crossings_in_samples
//   The same in two steps, for a caller that samples several functions at
//   the same instants at once: the instants of the samples, then the
//   crossings of one function among its samples at them (f is asked again
//   for the grazing checks and the refinement).
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "civil_days.h"

namespace vorella::modern_sky {

struct Crossing {
    double jd = 0;
    bool rising = false;  // from below to above
};

inline constexpr double kOneSecondDays = 1.0 / kSecondsPerDay;
inline constexpr double kOneHourDays = 1.0 / 24.0;

template <typename F>
double refine_crossing(F& f, double a, double fa, double b, double fb) {
    // Illinois variant: a side kept twice has its value halved, so the
    // bracket shrinks from both ends; every fourth step halves the bracket
    // outright, so the count of steps is bounded whatever f does.
    int side = 0;
    for (int iteration = 0; iteration < 100 && b - a > kOneSecondDays; ++iteration) {
        double c = (iteration % 4 == 3 || fa == fb) ? 0.5 * (a + b) : (a * fb - b * fa) / (fb - fa);
        if (!(c > a && c < b)) c = 0.5 * (a + b);
        const double fc = f(c);
        if ((fc >= 0) == (fb >= 0)) {
            b = c;
            fb = fc;
            if (side == -1) fa *= 0.5;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1) fb *= 0.5;
            side = 1;
        }
        if (fc == 0) return c;
    }
    return 0.5 * (a + b);
}

struct CrossingSample {
    double t;
    double v;
};

// The crossings among samples of f taken every step (samples in time
// order, evenly spaced): the grazing checks, then each bracket refined.
template <typename F>
void crossings_in_samples(F& f, std::vector<CrossingSample> samples, std::vector<Crossing>& out) {
    if (samples.size() < 2) return;
    const double h = samples[1].t - samples[0].t;
    const size_t sampled = samples.size();

    // Grazing checks: a parabola through three samples of one sign whose
    // vertex lies between them with the other sign.
    for (size_t i = 0; i + 2 < sampled; ++i) {
        const double y0 = samples[i].v, y1 = samples[i + 1].v, y2 = samples[i + 2].v;
        const bool above = y1 >= 0;
        if ((y0 >= 0) != above || (y2 >= 0) != above) continue;
        const double a = 0.5 * (y0 + y2) - y1;  // y = a x^2 + b x + y1, x in steps from the middle
        const double b = 0.5 * (y2 - y0);
        if (a == 0) continue;
        const double x = -b / (2 * a);
        if (x <= -1 || x >= 1) continue;
        const double vertex = y1 - b * b / (4 * a);
        if ((vertex >= 0) == above) continue;
        const double t = samples[i + 1].t + x * h;
        samples.push_back({t, f(t)});
    }
    if (samples.size() > sampled)
        std::sort(samples.begin(), samples.end(),
                  [](const CrossingSample& l, const CrossingSample& r) { return l.t < r.t; });

    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const CrossingSample& a = samples[i];
        const CrossingSample& b = samples[i + 1];
        if ((a.v >= 0) == (b.v >= 0) || b.t <= a.t) continue;
        out.push_back({refine_crossing(f, a.t, a.v, b.t, b.v), b.v >= 0});
    }
}

// The instants of the samples of a span: as many equal steps of at most
// step as cover it, the last instant exactly end.
inline std::vector<double> sample_times(double begin, double end, double step) {
    const int intervals = std::max(1, static_cast<int>(std::ceil((end - begin) / step)));
    const double h = (end - begin) / intervals;
    std::vector<double> times;
    times.reserve(intervals + 1);
    for (int i = 0; i <= intervals; ++i) times.push_back(i == intervals ? end : begin + i * h);
    return times;
}

template <typename F>
void find_crossings(F f, double begin, double end, double step, std::vector<Crossing>& out) {
    std::vector<CrossingSample> samples;
    const std::vector<double> times = sample_times(begin, end, step);
    samples.reserve(times.size() + 8);
    for (double t : times) samples.push_back({t, f(t)});
    crossings_in_samples(f, std::move(samples), out);
}

}  // namespace vorella::modern_sky
