// The written form of a sample's calibration, as OSKEL shows and prints it
// and `vorella calibrate` writes it as text: lines of at most 79
// characters, so that none fills the 80th column of a screen or a page.
#pragma once

#include <string>
#include <vector>

#include "combination.h"

namespace vorella::radiocarbon {

using ReportLines = std::vector<std::string>;

// The report in blocks, each to be kept together on a screen or a page:
//   - the sample's name (when it has one), the curve's, and for a
//     combination the ages, their weighted mean, T against the 5 % point
//     and whether they agree;
//   - for each calibration: its age, the ranges at 68.27 % and at 95.45 %
//     with their shares of the probability, in BCE/CE, cal BP and Years
//     After Creation, the median and the mode; or why there are no ranges;
//   - after each calibration that has ranges: the picture of its
//     distribution (distribution_picture).
std::vector<ReportLines> calibration_report(const SampleCalibration& sample);

// The first line of a calibration's block: "Radiocarbon age 2450 +/- 25 BP",
// "Age 2 of 3: ...", "Weighted mean 2451.4 +/- 15.2 BP".
std::string calibration_heading(const SampleCalibration& sample, std::size_t index);

// The report in its parts, for a writer that writes each calibration as
// it is made: the first block (the sample, the curve, the combination),
// then the blocks of the index-th of `count` calibrations, which need not
// be in sample.calibrations (uncalibrated_sample, calibrated_ages).
ReportLines report_head(const SampleCalibration& sample);
std::vector<ReportLines> calibration_blocks(const SampleCalibration& sample, std::size_t index, std::size_t count,
                                            const Calibration& calibration);

// Why a calibration has no ranges (it runs past an end of the curve, or
// the age is beyond the whole curve), in lines of at most `width`.
ReportLines no_range_lines(const Calibration& calibration, std::size_t width = 79);

// The ranges of a calibration that has them, as its block writes them:
// for each level a heading and one line a range (BCE/CE, cal BP, Years
// After Creation, share), then the median and the mode; none without ranges.
ReportLines range_table_lines(const Calibration& calibration);

// The blocks as one text, an empty line between two blocks.
std::string report_text(const std::vector<ReportLines>& blocks);

// The probability of the calendar years of the 95.45 % span as columns of
// `#`, 12 lines high and 71 columns wide after a margin, the 68.27 % and
// 95.45 % ranges marked beneath and the years written under them.
ReportLines distribution_picture(const Calibration& calibration);

// "2450", "2451.3": a number of years with at most one decimal.
std::string years_text(double years);

}  // namespace vorella::radiocarbon
