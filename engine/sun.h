// The sun's position and the equation of time at one instant.
//
// compute_solar_position
//   Given:   T   Julian centuries of 36525 days since JDE 2415020.0,
//                dynamical time
//   Returns: SolarPosition
//              node                    longitude of the moon's node as the
//                                      solar theory uses it, not reduced (radians)
//              obliquity               obliquity of the ecliptic with the node
//                                      term (radians)
//              mean_longitude          mean longitude, reduced (radians)
//              mean_anomaly            mean anomaly, reduced (radians)
//              eccentricity            of the earth's orbit
//              equation_of_time_hours  apparent minus mean solar time (hours)
//              equation_of_centre      (radians)
//              apparent_longitude      with perturbations, aberration and
//                                      nutation; not reduced (radians)
//              sin_declination         sine of the declination
//   Notes:   low-precision solar theory of "Astronomical Formulae for
//            Calculators"; the equation of time uses the factor
//            3.819718634, which has fewer digits than the radian-to-hour
//            factor used elsewhere.
#pragma once

namespace vorella {

struct SolarPosition {
    double node = 0;
    double obliquity = 0;
    double mean_longitude = 0;
    double mean_anomaly = 0;
    double eccentricity = 0;
    double equation_of_time_hours = 0;
    double equation_of_centre = 0;
    double apparent_longitude = 0;
    double sin_declination = 0;
};

SolarPosition compute_solar_position(double T);

}  // namespace vorella
