// The drawing of a sample's calibrations as one self-contained SVG file
// (no scripts, styles or fonts from elsewhere), as radiocarbon
// calibrations are drawn: for each calibration a panel with the curve as
// a band of one sigma around its age, the measured age as a normal curve
// along the radiocarbon axis, the calibrated distribution along the
// calendar axis and its 68.27 % and 95.45 % ranges as bars beneath; the
// calendar axis in BCE/CE below and in cal BP above, the radiocarbon axis
// in years BP. A calibration without ranges shows the curve, the age and
// why. The head of the report (sample, curve, combination) comes first.
#pragma once

#include <string>

#include "combination.h"

namespace vorella::radiocarbon {

std::string calibration_svg(const Curve& curve, const SampleCalibration& sample);

}  // namespace vorella::radiocarbon
