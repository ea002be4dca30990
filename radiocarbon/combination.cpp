/*
 * Averages the ages of a sample by their errors, tests whether they scatter more than those errors
 * allow, and calibrates either the mean or each age. calibrate_sample fills the sample through
 * uncalibrated_sample first, since calibrated_ages chooses by the combination stored there.
 */
#include "combination.h"

#include <cmath>

#include "chi_square.h"

namespace vorella::radiocarbon {

Combination combine_ages(const std::vector<RadiocarbonAge>& ages) {
    double weights = 0;
    double weighted_ages = 0;
    for (const RadiocarbonAge& a : ages) {
        const double w = 1 / (a.error * a.error);
        weights += w;
        weighted_ages += w * a.age;
    }
    Combination c;
    c.mean = {weighted_ages / weights, 1 / std::sqrt(weights)};
    for (const RadiocarbonAge& a : ages) {
        const double d = a.age - c.mean.age;
        // Ages 1000 and 1100, both with error 30, have mean 1050 and T = 2 * 2500 / 900 = 5.56,
        // above the limit of 3.84 for one degree, so they disagree.
        c.t += d * d / (a.error * a.error);
    }
    c.degrees = static_cast<int>(ages.size()) - 1;
    c.chi2_limit = chi_square_upper_point(c.degrees, kAgreementSignificance);
    c.agree = c.t <= c.chi2_limit;
    return c;
}

SampleCalibration uncalibrated_sample(const Curve& curve, std::vector<RadiocarbonAge> ages, bool combine,
                                      std::string sample) {
    SampleCalibration s;
    s.sample = std::move(sample);
    s.curve_name = curve.name;
    s.ages = std::move(ages);
    // Reads s.ages because ages was moved from above; a single age would leave zero degrees of
    // freedom.
    if (combine && s.ages.size() >= 2) s.combination = combine_ages(s.ages);
    return s;
}

std::vector<RadiocarbonAge> calibrated_ages(const SampleCalibration& s) {
    if (calibrates_mean(s)) return {s.combination->mean};
    return s.ages;
}

SampleCalibration calibrate_sample(const Curve& curve, std::vector<RadiocarbonAge> ages, bool combine,
                                   std::string sample) {
    SampleCalibration s = uncalibrated_sample(curve, std::move(ages), combine, std::move(sample));
    for (const RadiocarbonAge& age : calibrated_ages(s)) s.calibrations.push_back(calibrate(curve, age));
    return s;
}

}  // namespace vorella::radiocarbon
