// Several radiocarbon ages of one sample or one event: their weighted
// mean, and the test of whether they can be ages of one thing.
//
// combine_ages
//   Given:   ages   two or more ages r_i +- sigma_i (years BP, sigma_i > 0)
//   Returns: Combination:
//            mean         r = sum(r_i / sigma_i^2) / sum(1 / sigma_i^2),
//                         with its error 1 / sqrt(sum(1 / sigma_i^2))
//            t            T = sum((r_i - r)^2 / sigma_i^2)
//            degrees      n - 1
//            chi2_limit   the 5 % point of chi-squared with n - 1 degrees
//                         of freedom
//            agree        T <= chi2_limit: the ages may be of one thing,
//                         and the mean is calibrated in their place
//   Reference: G. K. Ward and S. R. Wilson, Procedures for comparing and
//            combining radiocarbon age determinations: a critique,
//            Archaeometry 20 (1978) 19-31.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calibration.h"

namespace vorella::radiocarbon {

// The share of chi-squared above the limit: the ages are said not to
// agree when T would be that unlikely for ages of one thing.
inline constexpr double kAgreementSignificance = 0.05;

struct Combination {
    RadiocarbonAge mean;
    double t = 0;
    int degrees = 0;
    double chi2_limit = 0;
    bool agree = false;
};

Combination combine_ages(const std::vector<RadiocarbonAge>& ages);

// The ages of one sample (or one event) calibrated: combined first when
// asked and there are two or more, then the mean calibrated when they
// agree, and each age on its own otherwise.
struct SampleCalibration {
    std::string sample;  // its name; "" for none
    std::string curve_name;
    std::vector<RadiocarbonAge> ages;        // as given
    std::optional<Combination> combination;  // when two or more ages were combined
    std::vector<Calibration> calibrations;   // the mean's alone, or one per age in their order
};

SampleCalibration calibrate_sample(const Curve& curve, std::vector<RadiocarbonAge> ages, bool combine,
                                   std::string sample = {});

// The same in steps, for a writer that writes each calibration and frees
// it before the next is made: the sample with its ages and combination
// and no calibrations yet, and the ages calibrate_sample calibrates, in
// its order (each then calibrate(curve, age)).
SampleCalibration uncalibrated_sample(const Curve& curve, std::vector<RadiocarbonAge> ages, bool combine,
                                      std::string sample = {});
std::vector<RadiocarbonAge> calibrated_ages(const SampleCalibration& sample);

// Whether the calibrations are of the combined mean rather than of the ages one by one.
inline bool calibrates_mean(const SampleCalibration& s) { return s.combination && s.combination->agree; }

}  // namespace vorella::radiocarbon
