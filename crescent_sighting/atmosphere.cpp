#include "crescent_sighting/atmosphere.h"

#include <algorithm>
#include <cmath>

#include "modern_sky/observer.h"

namespace vorella::crescent_sighting {

namespace {

using modern_sky::kDegree;

// Scale heights of the air's gas and of its aerosol, metres.
constexpr double kGasScaleHeight = 8200;
constexpr double kAerosolScaleHeight = 1500;
// The V band's coefficients at sea level: Rayleigh, the aerosol before its
// humidity and season, the ozone and the water vapour per unit of their
// factors.
constexpr double kRayleighV = 0.1066;
constexpr double kAerosolV = 0.1;
constexpr double kOzoneV = 0.031;
constexpr double kWaterV = 0.031;
// The aerosol's rise and fall over the year, a share of its mean.
constexpr double kAerosolSeasonShare = 0.33;
// The ozone layer's height over the earth's radius, km.
constexpr double kOzoneHeightKm = 20;
constexpr double kEarthRadiusKm = 6378;
// Beyond the horizon the sky terms take this air mass.
constexpr double kHorizonAirMass = 40;

// The night sky's V brightness at the zenith, in the model's units, and
// the part of it that follows the sun's 11-year cycle from its 1992 peak.
constexpr double kNightSkyV = 1e-13;
constexpr double kSolarCycleShare = 0.3;
constexpr double kSolarCycleYears = 11;
constexpr double kSolarCycleEpoch = 1992;
// The sun's V magnitude less the model's reference magnitude.
constexpr double kSunLessReferenceV = -26.74 - (-11.05);
// The model's unit of brightness in nanolamberts.
constexpr double kUnitsPerNanolambert = 1.11e-15;

double season_angle(double month) { return (month - 3.0) * 30.0 * kDegree; }

double dimming(double magnitudes) { return std::pow(10.0, -0.4 * magnitudes); }

// The scattering of light by the air at an angle rho (degrees) from its
// source: aerosol forward scattering, the aureole and Rayleigh's term.
double scattering(double rho) {
    const double c = std::cos(rho * kDegree);
    return 6.2e7 / (rho * rho) + std::pow(10.0, 6.15 - rho / 40.0) + std::pow(10.0, 5.36) * (1.06 + c * c);
}

}  // namespace

ExtinctionCoefficients v_extinction(const AirConditions& air) {
    ExtinctionCoefficients k;
    if (air.extinction_override > 0) {
        k.total = air.extinction_override;
        return k;
    }
    const double h = air.elevation_metres;
    const double s = season_angle(air.month);
    const double latitude = air.latitude_degrees * kDegree;
    const double rh = std::clamp(air.humidity_percent, 0.0, kMostHumidityPercent);

    k.rayleigh = kRayleighV * std::exp(-h / kGasScaleHeight);

    const double humidity_factor = rh > 0 ? 1.0 - 0.32 / std::log(rh / 100.0) : 1.0;
    const double hemisphere = latitude < 0 ? -1.0 : 1.0;
    const double season = 1.0 + kAerosolSeasonShare * hemisphere * std::sin(s);
    k.aerosol = kAerosolV * std::exp(-h / kAerosolScaleHeight) * std::pow(humidity_factor, 1.33) * season;

    k.ozone = kOzoneV * (3.0 + 0.4 * (latitude * std::cos(s) - std::cos(3.0 * latitude))) / 3.0;
    k.water = kWaterV * 0.94 * (rh / 100.0) * std::exp(air.temperature_celsius / 15.0) * std::exp(-h / kGasScaleHeight);
    k.total = k.rayleigh + k.aerosol + k.ozone + k.water;
    return k;
}

double extinction_magnitudes(const ExtinctionCoefficients& k, double zenith_degrees) {
    const double z = std::min(zenith_degrees, 90.0) * kDegree;
    const double c = std::cos(z);
    const double gas = 1.0 / (c + 0.0286 * std::exp(-10.5 * c));
    if (k.rayleigh == 0 && k.aerosol == 0 && k.ozone == 0 && k.water == 0) return k.total * gas;
    const double aerosol = 1.0 / (c + 0.0123 * std::exp(-24.5 * c));
    const double t = std::sin(z) / (1.0 + kOzoneHeightKm / kEarthRadiusKm);
    const double ozone = 1.0 / std::sqrt(1.0 - t * t);
    return (k.rayleigh + k.water) * gas + k.aerosol * aerosol + k.ozone * ozone;
}

double sky_air_mass(double zenith_degrees) {
    if (zenith_degrees >= 90) return kHorizonAirMass;
    const double c = std::cos(zenith_degrees * kDegree);
    return std::min(kHorizonAirMass, 1.0 / (c + 0.025 * std::exp(-11.0 * c)));
}

double twilight_sky_nanolamberts(double k, double zenith_degrees, double sun_altitude_degrees,
                                 double sun_distance_degrees, double year) {
    const double x = sky_air_mass(zenith_degrees);
    const double through = dimming(k * x);
    const double sin_z = std::sin(std::min(zenith_degrees, 90.0) * kDegree);

    const double cycle = 1.0 + kSolarCycleShare * std::cos(2.0 * M_PI * (year - kSolarCycleEpoch) / kSolarCycleYears);
    const double night = kNightSkyV * cycle * (0.4 + 0.6 / std::sqrt(1.0 - 0.96 * sin_z * sin_z)) * through;

    const double rho = std::max(sun_distance_degrees, 0.1);
    const double sun_through = dimming(k * sky_air_mass(90.0 - sun_altitude_degrees));
    const double daylight = std::pow(10.0, -0.4 * (kSunLessReferenceV + 43.27)) * (1.0 - through) *
                            (scattering(rho) * sun_through + 440000.0 * (1.0 - sun_through));
    const double twilight =
        std::pow(10.0, -0.4 * (kSunLessReferenceV + 32.5 - sun_altitude_degrees - zenith_degrees / (360.0 * k))) *
        (100.0 / rho) * (1.0 - through);
    return (night + std::min(daylight, twilight)) / kUnitsPerNanolambert;
}

double nanolamberts_of_surface_magnitude(double v) { return 34.08 * std::exp(20.7233 - 0.92104 * v); }

double surface_magnitude_of_nanolamberts(double b) { return (20.7233 - std::log(b / 34.08)) / 0.92104; }

}  // namespace vorella::crescent_sighting
