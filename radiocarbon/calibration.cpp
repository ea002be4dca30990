#include "calibration.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vorella::radiocarbon {

namespace {

// A year whose probability is below this share of the highest can never
// be among the years that hold 95.45 %: the whole curve holds at most
// 10^5 such years, 10^-10 of the probability together.
constexpr double kNegligibleShare = 1e-15;

// An exponent below which e^q is no double: the year has no weight.
constexpr double kNoWeight = -745;
// The best year's exponent above which the weights are taken as they are:
// its own weight, e^q / s, stays a normal double.
constexpr double kSmallestUnshiftedExponent = -600;

// The number of combined sigmas within which a year of the curve fits the
// age: the half-width of the 95.45 % interval of a normal distribution.
constexpr double kFittingSigmas = 2;

// The highest-density set of `level`: the years of highest probability,
// first, until they hold the level, and every year as probable as the last
// of them (a curve's rows rounded to whole years make equal neighbours,
// and no one of them is the fewest's rather than another); returned as
// runs of consecutive years.
std::vector<CalendarRange> highest_density_ranges(const Calibration& c, const std::vector<std::size_t>& by_probability,
                                                  double level) {
    std::vector<std::size_t> chosen;
    double held = 0;
    double least = 0;  // the probability of the last year taken
    for (const std::size_t i : by_probability) {
        const double p = c.probability[i];
        if (held >= level && p < least) break;
        chosen.push_back(i);
        held += p;
        least = p;
    }
    std::sort(chosen.begin(), chosen.end());
    std::vector<CalendarRange> ranges;
    for (const std::size_t i : chosen) {
        const int year = c.first_year + static_cast<int>(i);
        if (ranges.empty() || ranges.back().to != year - 1) ranges.push_back({year, year, 0});
        ranges.back().to = year;
        ranges.back().probability += c.probability[i];
    }
    return ranges;
}

// The year that fits the age best: its exponent -d^2 / (2 s^2) and d.
struct BestFit {
    double exponent = -INFINITY;
    double age_less_curve = 0;
};

// The probabilities of the years, not yet normalised: e^(q - shift) / s
// for each year, walking the curve's segments from the young end, with
// q = -d^2 / (2 s^2); probability[i] is the year of cal BP oldest_bp - i.
// A year whose factor falls below the smallest double has none.
BestFit weigh_years(const Curve& curve, RadiocarbonAge age, int youngest_bp, int oldest_bp, double shift,
                    std::vector<double>& probability) {
    const double variance = age.error * age.error;
    BestFit best;
    std::size_t segment = 1;  // points[segment - 1].cal_bp <= t <= points[segment].cal_bp
    for (int t = youngest_bp; t <= oldest_bp; ++t) {
        while (curve.points[segment].cal_bp < t) ++segment;
        const CurvePoint& a = curve.points[segment - 1];
        const CurvePoint& b = curve.points[segment];
        const double f = (t - a.cal_bp) / (b.cal_bp - a.cal_bp);
        const double mu = a.age + f * (b.age - a.age);
        const double sigma_c = a.age_error + f * (b.age_error - a.age_error);
        const double s2 = variance + sigma_c * sigma_c;
        const double d = age.age - mu;
        const double q = -d * d / (2 * s2);
        if (q > best.exponent) best = {q, d};
        probability[static_cast<std::size_t>(oldest_bp - t)] =
            q - shift < kNoWeight ? 0 : std::exp(q - shift) / std::sqrt(s2);
    }
    return best;
}

CurveFit fit_of(const Calibration& c, double best_sigmas, double age_less_curve_at_best) {
    if (best_sigmas > kFittingSigmas)
        return age_less_curve_at_best < 0 ? CurveFit::younger_than_curve : CurveFit::older_than_curve;
    const bool oldest_held = c.ranges_95.front().from == c.first_year;
    const bool youngest_held = c.ranges_95.back().to == c.last_year();
    if (oldest_held && youngest_held) return CurveFit::past_both_ends;
    if (oldest_held) return CurveFit::past_older_end;
    if (youngest_held) return CurveFit::past_younger_end;
    return CurveFit::within;
}

}  // namespace

bool age_in_range(double age) { return std::isfinite(age) && std::fabs(age) <= kAgeLimit; }
bool error_in_range(double error) { return std::isfinite(error) && error > 0 && error <= kErrorLimit; }

double Calibration::probability_of(int year) const {
    if (year < first_year || year > last_year()) return 0;
    return probability[static_cast<std::size_t>(year - first_year)];
}

CurveValue curve_value(const Curve& curve, double cal_bp) {
    const std::vector<CurvePoint>& points = curve.points;
    // The first point at or after cal_bp; the segment ends there.
    auto after = std::lower_bound(points.begin(), points.end(), cal_bp,
                                  [](const CurvePoint& p, double t) { return p.cal_bp < t; });
    if (after == points.begin()) return {after->age, after->age_error};
    if (after == points.end()) return {points.back().age, points.back().age_error};
    const CurvePoint& b = *after;
    const CurvePoint& a = *(after - 1);
    const double f = (cal_bp - a.cal_bp) / (b.cal_bp - a.cal_bp);
    return {a.age + f * (b.age - a.age), a.age_error + f * (b.age_error - a.age_error)};
}

Calibration calibrate(const Curve& curve, RadiocarbonAge age) {
    const int youngest_bp = static_cast<int>(std::ceil(curve.points.front().cal_bp));
    const int oldest_bp = static_cast<int>(std::floor(curve.points.back().cal_bp));
    const std::size_t years = static_cast<std::size_t>(oldest_bp - youngest_bp + 1);

    Calibration c;
    c.age = age;
    c.first_year = year_of_cal_bp(oldest_bp);
    c.probability.resize(years);

    // Weighed as they are, unless the age is so far from every year of
    // the curve that their weights vanish: then again, relative to the
    // year that fits best (1/s differs far less than e^745 between years).
    BestFit best = weigh_years(curve, age, youngest_bp, oldest_bp, 0, c.probability);
    if (best.exponent < kSmallestUnshiftedExponent)
        best = weigh_years(curve, age, youngest_bp, oldest_bp, best.exponent, c.probability);
    const double total = std::accumulate(c.probability.begin(), c.probability.end(), 0.0);
    for (double& p : c.probability) p /= total;

    // The years that can be among the highest-density ranges, highest
    // first; equal probabilities keep the older year first.
    std::vector<std::size_t> by_probability;
    const double* most = &*std::max_element(c.probability.begin(), c.probability.end());
    for (std::size_t i = 0; i < years; ++i)
        if (c.probability[i] >= *most * kNegligibleShare) by_probability.push_back(i);
    std::stable_sort(by_probability.begin(), by_probability.end(),
                     [&](std::size_t x, std::size_t y) { return c.probability[x] > c.probability[y]; });
    c.ranges_68 = highest_density_ranges(c, by_probability, kLevel68);
    c.ranges_95 = highest_density_ranges(c, by_probability, kLevel95);
    c.mode = c.first_year + static_cast<int>(by_probability.front());

    double below = 0;
    for (std::size_t i = 0; i < years; ++i) {
        below += c.probability[i];
        if (below >= 0.5) {
            c.median = c.first_year + static_cast<int>(i);
            break;
        }
    }
    c.fit = fit_of(c, std::sqrt(-2 * best.exponent), best.age_less_curve);
    return c;
}

}  // namespace vorella::radiocarbon
