/*
 * Turns the moon's phase, distance and elongation into a brightness for the whole disc and the
 * share of it left between the cusps; the two functions share no state.
 */
#include "crescent_sighting/crescent_light.h"

#include <algorithm>
#include <cmath>

#include "modern_sky/observer.h"

namespace vorella::crescent_sighting {

namespace {
using modern_sky::kDegree;
}

double moon_magnitude(double phase_angle_degrees, double distance_km) {
    const double a = std::fabs(phase_angle_degrees);
    return -12.73 + 0.026 * a + 4e-9 * a * a * a * a + 5.0 * std::log10(distance_km / kMeanMoonDistanceKm);
}

CrescentShape crescent_shape(double semidiameter_degrees, double elongation_degrees) {
    CrescentShape shape;
    shape.width_arcsec = semidiameter_degrees * 3600.0 * (1.0 - std::cos(elongation_degrees * kDegree));
    // Returns with length and share zero, and keeps a zero width out of the division below. A
    // width of 13.86 gives a half of 60 degrees, length 120, share 0.866 - 0.524 = 0.342.
    if (shape.width_arcsec <= kCuspWidthArcsec) return shape;
    const double half = std::acos(std::clamp(kCuspWidthArcsec / shape.width_arcsec, 0.0, 1.0));
    shape.length_degrees = 2.0 * half / kDegree;
    shape.light_share = std::sin(half) - half * std::cos(half);
    return shape;
}

}  // namespace vorella::crescent_sighting
