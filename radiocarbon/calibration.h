// The calibration of a radiocarbon age on a curve: the probability of
// each calendar year, the highest-density ranges at 68.27 % and 95.45 %,
// the median and the mode.
//
// calibrate
//   Given:   curve   a calibration curve (curve.h)
//            age     r +- sigma, radiocarbon years BP; sigma > 0 and both
//                    within the limits below (age_in_range, error_in_range)
//   Returns: Calibration, with calendar years as astronomical year numbers
//            (year 0 is 1 BCE; cal BP t is the year 1950 - t):
//            first_year, probability
//                    the probability of each whole calendar year the curve
//                    spans, oldest first, summing to 1:
//                      p(t) ~ exp(-(r - mu(t))^2 / (2 s(t)^2)) / s(t),
//                      s(t)^2 = sigma^2 + sigma_c(t)^2,
//                    mu and sigma_c the curve interpolated linearly to t
//            ranges_68, ranges_95
//                    the fewest years that hold 68.27 % and 95.45 % of the
//                    probability (the years of highest probability first,
//                    with every year as probable as the last one taken),
//                    joined into runs of consecutive years, oldest first,
//                    each with the probability it holds
//            median  the year at which the probability summed from the
//                    oldest year reaches one half
//            mode    the year of highest probability (the oldest of equals)
//            fit     whether the 95.45 % range lies within the curve (below)
//   Notes:   When the age is so far from every year of the curve that the
//            factors e^(...) would all vanish, they are taken relative to
//            the year that fits best, so any age still gives a
//            distribution, which `fit` then says is no answer:
//            no year of the curve within two combined sigmas (s(t)) of the
//            age means the age is younger or older than the whole curve; a
//            95.45 % range that holds the curve's first or last year runs
//            past that end of the curve, and the probability the curve
//            cannot show beyond it is missing from the ranges.
#pragma once

#include <vector>

#include "curve.h"

namespace vorella::radiocarbon {

struct RadiocarbonAge {
    double age = 0;    // years BP (before 1950)
    double error = 0;  // one sigma, years
};

// Ages and errors the calibration takes: beyond every curve, short of
// where the sums lose their precision.
inline constexpr double kAgeLimit = 100000;    // |age| at most, years BP
inline constexpr double kErrorLimit = 100000;  // error above 0 and at most, years
bool age_in_range(double age);
bool error_in_range(double error);

// The probabilities the ranges hold: one and two standard deviations of a
// normal distribution.
inline constexpr double kLevel68 = 0.6827;
inline constexpr double kLevel95 = 0.9545;

// The calendar year of cal BP 0.
inline constexpr int kYearOfZeroCalBp = 1950;
inline constexpr int year_of_cal_bp(int cal_bp) { return kYearOfZeroCalBp - cal_bp; }
inline constexpr int cal_bp_of_year(int year) { return kYearOfZeroCalBp - year; }

// Consecutive calendar years, astronomical, from <= to.
struct CalendarRange {
    int from = 0;
    int to = 0;
    double probability = 0;
};

enum class CurveFit {
    within,            // the 95.45 % range lies within the curve
    past_younger_end,  // it holds the curve's youngest year
    past_older_end,    // it holds the curve's oldest year
    past_both_ends,
    younger_than_curve,  // no year of the curve fits; the age is younger: modern or bomb carbon
    older_than_curve,    // no year of the curve fits; the age is older
};

struct Calibration {
    RadiocarbonAge age;
    int first_year = 0;               // astronomical year of probability[0], the curve's oldest year
    std::vector<double> probability;  // one per year, oldest first
    std::vector<CalendarRange> ranges_68;
    std::vector<CalendarRange> ranges_95;
    int median = 0;
    int mode = 0;
    CurveFit fit = CurveFit::within;

    int last_year() const { return first_year + static_cast<int>(probability.size()) - 1; }
    double probability_of(int year) const;  // 0 outside the curve's years
};

Calibration calibrate(const Curve& curve, RadiocarbonAge age);

// The curve's age and error interpolated linearly to a calendar year
// within its span.
struct CurveValue {
    double age = 0;
    double age_error = 0;
};
CurveValue curve_value(const Curve& curve, double cal_bp);

// Whether the calibration gives its ranges, median and mode: only when the
// 95.45 % range lies within the curve.
inline bool has_ranges(const Calibration& calibration) { return calibration.fit == CurveFit::within; }

}  // namespace vorella::radiocarbon
