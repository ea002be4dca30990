// The air between the eye and the crescent: its extinction in the V band
// and the brightness of the twilight sky, by Schaefer's model.
//
// AirConditions
//   elevation_metres     the observer's height above the sea
//   latitude_degrees     north positive
//   month                1..12 (a fraction within the month allowed): the
//                        season of the aerosol and ozone terms
//   humidity_percent     relative humidity, 0..100
//   temperature_celsius  of the air at the observer
//   extinction_override  when above zero, the V-band coefficient K
//                        (magnitudes per air mass) taken as given instead of
//                        the one computed; its terms then read zero but K
//
// v_extinction
//   Given:   AirConditions
//   Returns: ExtinctionCoefficients, magnitudes per air mass in V
//              rayleigh   0.1066 exp(-h / 8200)
//              aerosol    0.1 exp(-h / 1500) (1 - 0.32 / ln(RH/100))^1.33
//                         (1 + 0.33 sgn(lat) sin S), S = (month - 3) 30
//                         degrees: a third more in the hemisphere's summer
//                         half, a third less in its winter (the equator
//                         counted north, where the listing's sign is
//                         undefined)
//              ozone      0.031 (3 + 0.4 (lat cos S - cos 3 lat)) / 3, the
//                         latitude in radians
//              water      0.031 0.94 (RH/100) exp(T / 15) exp(-h / 8200)
//              total      their sum (or the override)
//   Notes:   h the elevation in metres, RH the humidity, T the temperature
//            in degrees Celsius. The humidity factor grows without bound
//            toward 100 % (fog, where nothing is seen): the humidity is
//            taken from 0 to kMostHumidityPercent; 0 % leaves the factor
//            at 1.
//
// extinction_magnitudes
//   Given:   coefficients, zenith distance of the target (degrees, with
//            refraction)
//   Returns: the dimming in magnitudes: (rayleigh + water) Xg + aerosol Xa
//            + ozone Xo, the air masses of gas, aerosol and the ozone
//            layer at 20 km:
//              Xg = 1 / (cos Z + 0.0286 exp(-10.5 cos Z))
//              Xa = 1 / (cos Z + 0.0123 exp(-24.5 cos Z))
//              Xo = 1 / sqrt(1 - (sin Z / (1 + 20 / 6378))^2)
//            With an override: K Xg.
//
// sky_air_mass
//   The air mass of the sky brightness terms, 1 / (cos Z + 0.025
//   exp(-11 cos Z)), and 40 at and beyond the horizon.
//
// twilight_sky_nanolamberts
//   Given:   k (V-band coefficient), zenith distance of the point looked at,
//            the sun's airless altitude and its angular distance from the
//            point (degrees), the year (the night sky's solar cycle)
//   Returns: the sky's brightness there in nanolamberts: the night sky
//            (1e-13 units in V, 30 % up and down over the 11-year cycle
//            from 1992, brightened toward the horizon by
//            0.4 + 0.6 / sqrt(1 - 0.96 sin^2 Z) and dimmed by the air
//            10^(-0.4 k X)) plus the lesser of the daylight and the
//            twilight terms:
//              daylight  10^(-0.4 (Ms - Mo + 43.27)) (1 - 10^(-0.4 k X))
//                        (F(rho) C + 440000 (1 - C)),  C = 10^(-0.4 k Xs)
//              twilight  10^(-0.4 (Ms - Mo + 32.5 - hs - Z / (360 k)))
//                        (100 / rho) (1 - 10^(-0.4 k X))
//            with Ms - Mo = -26.74 + 11.05 in V, hs the sun's altitude, rho
//            its distance from the point, Xs the sun's air mass, and the
//            scattering function F(rho) = 6.2e7 / rho^2 + 10^(6.15 - rho/40)
//            + 10^5.36 (1.06 + cos^2 rho). Units of 1.11e-15 to the
//            nanolambert. The moon's own light on the sky is left out: it
//            is the target, and a young crescent lights the sky around it
//            less than the twilight by many magnitudes.
//
// nanolamberts_of_surface_magnitude, surface_magnitude_of_nanolamberts
//   B = 34.08 exp(20.7233 - 0.92104 V), V in magnitudes per square second
//   of arc, and its inverse.
//
//   Reference: B. E. Schaefer, Astronomy and the limits of vision, Vistas
//            in Astronomy 36 (1993) 311-361; B. E. Schaefer, To the visual
//            limits, Sky & Telescope 95 (May 1998) 57-60, whose program
//            VISLIMIT.BAS gives the constants above (its extinction
//            subroutine, lines 1000-1300, and its sky, lines 2000-2460);
//            K. Krisciunas and B. E. Schaefer, A model of the brightness of
//            moonlight, PASP 103 (1991) 1033-1039, eq. 1 for the surface
//            brightness. The twilight term's last factor is taken with the
//            air mass of the point looked at, 1 - 10^(-0.4 k X), like the
//            daylight and the moonlight terms beside it.
#pragma once

namespace vorella::crescent_sighting {

struct AirConditions {
    double elevation_metres = 0;
    double latitude_degrees = 0;
    double month = 1;
    double humidity_percent = 40;
    double temperature_celsius = 15;
    double extinction_override = 0;
};

// What a user is given when they set nothing.
inline constexpr double kDefaultHumidityPercent = 40;
inline constexpr double kDefaultTemperatureCelsius = 15;
// The most humid air the aerosol's formula is taken at, percent.
inline constexpr double kMostHumidityPercent = 99;

struct ExtinctionCoefficients {
    double rayleigh = 0;
    double aerosol = 0;
    double ozone = 0;
    double water = 0;
    double total = 0;
};

ExtinctionCoefficients v_extinction(const AirConditions& air);

double extinction_magnitudes(const ExtinctionCoefficients& k, double zenith_degrees);

double sky_air_mass(double zenith_degrees);

double twilight_sky_nanolamberts(double k, double zenith_degrees, double sun_altitude_degrees,
                                 double sun_distance_degrees, double year);

double nanolamberts_of_surface_magnitude(double magnitudes_per_square_arcsec);
double surface_magnitude_of_nanolamberts(double nanolamberts);

}  // namespace vorella::crescent_sighting
