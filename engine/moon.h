// The moon's geocentric position at one instant.
//
// compute_lunar_position
//   Given:   T   Julian centuries of 36525 days since JDE 2415020.0,
//                dynamical time
//   Returns: LunarPosition
//              longitude  geocentric ecliptic longitude (radians); not
//                         reduced after the series is added
//              latitude   geocentric ecliptic latitude (radians)
//              parallax   equatorial horizontal parallax (degrees)
//   Notes:   low-precision lunar theory of "Astronomical Formulae for
//            Calculators": mean arguments with small additive terms, then
//            50 longitude, 45 latitude and 30 parallax terms summed in their
//            listed order. No nutation is added to the longitude.
#pragma once

namespace vorella {

struct LunarPosition {
    double longitude = 0;
    double latitude = 0;
    double parallax = 0;
};

LunarPosition compute_lunar_position(double T);

}  // namespace vorella
