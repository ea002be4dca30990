#include "sun.h"

#include <cmath>

#include "astro_constants.h"

namespace vorella {

namespace {

constexpr double EQUATION_OF_TIME_HOURS_PER_RADIAN = 3.819718634;   // 12 / pi, short form

// The sines and cosines of the mean longitude L and anomaly M that the
// equation of time and the equation of centre share, each taken once.
struct MeanAngleSines {
    double sin_2L;
    double cos_2L;
    double sin_4L;
    double sin_M;
    double sin_2M;
    double sin_3M;
};

MeanAngleSines mean_angle_sines(double L, double M) {
    MeanAngleSines s;
    ::sincos(2 * L, &s.sin_2L, &s.cos_2L);
    s.sin_4L = std::sin(4 * L);
    s.sin_M = std::sin(M);
    s.sin_2M = std::sin(2 * M);
    s.sin_3M = std::sin(3 * M);
    return s;
}

// Equation of time, hours, from the sines of the mean longitude and anomaly,
// the eccentricity e and y = tan^2(obliquity / 2).
double equation_of_time(const MeanAngleSines& s, double e, double y) {
    return (y * s.sin_2L - 2 * e * s.sin_M + 4 * e * y * s.sin_M * s.cos_2L - 0.5 * (y * y) * s.sin_4L -
            1.25 * (e * e) * s.sin_2M) *
           EQUATION_OF_TIME_HOURS_PER_RADIAN;
}

}  // namespace

SolarPosition compute_solar_position(double T) {
    const double T2 = T * T;
    const double T3 = T * T * T;
    SolarPosition sun;

    const double node = (259.18 - 1934.142 * T) * RAD;
    sun.node = node;
    double sin_node;
    double cos_node;
    ::sincos(node, &sin_node, &cos_node);
    const double obliquity =
        (23.452294 - 0.0130125 * T - 0.00000164 * T2 + 0.000000503 * T3 + 0.00256 * cos_node) * RAD;
    sun.obliquity = obliquity;

    // Perturbations by Venus (P1, P2), Jupiter (P3), the moon (P4) and a
    // long-period term (P5).
    const double p1 = reduce_degrees(153.23 + 22518.7541 * T) * RAD;
    const double p2 = reduce_degrees(216.57 + 45037.5082 * T) * RAD;
    const double p3 = reduce_degrees(312.69 + 32964.3577 * T) * RAD;
    const double p4 = reduce_degrees(350.74 + 445267.1142 * T - 0.00144 * T2) * RAD;
    const double p5 = reduce_degrees(231.19 + 20.2 * T) * RAD;

    const double L = reduce_degrees(279.69668 + 36000.76892 * T + 0.0003025 * T2) * RAD;
    const double M = reduce_degrees(358.47583 + 35999.04975 * T - 0.00015 * T2 - 0.0000033 * T3) * RAD;
    const double e = 0.01675104 - 0.0000418 * T - 0.000000126 * T2;
    sun.mean_longitude = L;
    sun.mean_anomaly = M;
    sun.eccentricity = e;

    const double half_obliquity_tangent = std::tan(obliquity / 2);
    const double y = half_obliquity_tangent * half_obliquity_tangent;
    const MeanAngleSines sines = mean_angle_sines(L, M);
    sun.equation_of_time_hours = equation_of_time(sines, e, y);

    const double C = ((1.91946 - 0.004789 * T - 0.000014 * T2) * sines.sin_M +
                      (0.020094 - 0.0001 * T) * sines.sin_2M + 0.000293 * sines.sin_3M) *
                     RAD;
    sun.equation_of_centre = C;

    sun.apparent_longitude = L + C +
                             (0.00134 * std::cos(p1) + 0.00154 * std::cos(p2) + 0.002 * std::cos(p3) +
                              0.00179 * std::sin(p4) + 0.00178 * std::sin(p5) - 0.00569 -
                              0.00479 * sin_node) *
                                 RAD;
    sun.sin_declination = std::sin(obliquity) * std::sin(sun.apparent_longitude);
    return sun;
}

}  // namespace vorella
