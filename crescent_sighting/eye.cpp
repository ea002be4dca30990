/*
 * Finds how faint a point source can be and still be seen against a given sky, and turns the
 * margin over that limit into a probability. The limit is worked in foot-candles and converted to
 * magnitudes, and an instrument changes both the sky fed to the threshold and the gain added after
 * it.
 */
#include "crescent_sighting/eye.h"

#include <algorithm>
#include <cmath>

namespace vorella::crescent_sighting {

namespace {

// The threshold's constants, night eye and day eye.
constexpr double kNightC1 = 1.5849e-10;  // 10^-9.8
constexpr double kNightC2 = 1.2589e-2;   // 10^-1.9
constexpr double kDayC1 = 4.4668e-9;     // 10^-8.35
constexpr double kDayC2 = 1.2589e-6;     // 10^-5.9

// Magnitude of a source giving one foot-candle outside the air.
constexpr double kFootCandleMagnitude = -16.57;
constexpr double kNanolambertsPerCandela = 3.1416e5;  // in one cd/m^2

}  // namespace

double threshold_illuminance(double b) {
    b = std::max(b, 0.0);
    // The branches nearly meet here: at 1500, which still counts as night, they give about 4.53e-9
    // and 4.86e-9.
    const bool day = b > kDayEyeFrom;
    const double c1 = day ? kDayC1 : kNightC1;
    const double c2 = day ? kDayC2 : kNightC2;
    const double root = 1.0 + std::sqrt(c2 * b);
    return c1 * root * root;
}

double magnitude_of_illuminance(double foot_candles) { return kFootCandleMagnitude - 2.5 * std::log10(foot_candles); }

double illuminance_of_magnitude(double magnitude) { return std::pow(10.0, -0.4 * (magnitude - kFootCandleMagnitude)); }

double eye_pupil_mm(double b) {
    // The floor keeps the logarithm finite for a black sky.
    const double luminance = std::max(b, 1e-6) / kNanolambertsPerCandela;
    return 4.9 - 3.0 * std::tanh(0.4 * std::log10(luminance));
}

double limiting_magnitude(double b, const Optics& optics) {
    if (optics.aperture_mm <= 0) return magnitude_of_illuminance(threshold_illuminance(b));
    const double pupil = eye_pupil_mm(b);
    const double exit_pupil = optics.aperture_mm / optics.magnification;
    // For 7x50 and a 5 mm pupil the exit pupil of 7.14 mm is wider, so the sky loses only the
    // transmission; reach is 7, gain 39.2, about 4 magnitudes.
    const double seen_sky = b * optics.transmission * std::min(1.0, (exit_pupil / pupil) * (exit_pupil / pupil));
    const double reach = std::min(optics.aperture_mm / pupil, optics.magnification);
    const double gain = optics.transmission * reach * reach;
    return magnitude_of_illuminance(threshold_illuminance(seen_sky)) + 2.5 * std::log10(gain);
}

double sighting_probability(double margin) { return 0.5 * std::erfc(-margin / (kObserverSpread * std::sqrt(2.0))); }

}  // namespace vorella::crescent_sighting
