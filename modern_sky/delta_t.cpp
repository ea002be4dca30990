#include "modern_sky/delta_t.h"

#include "civil_days.h"

namespace vorella::modern_sky {

namespace {

constexpr double kJulianYearDays = 365.25;
constexpr double kJ2000 = 2451545.0;  // 2000 January 1.5, as a decimal year 2000.0 + 0.5/365.25

// Horner evaluation of c[0] + c[1] x + c[2] x^2 + ..., highest power last.
template <int N>
double polynomial(const double (&c)[N], double x) {
    double sum = c[N - 1];
    for (int i = N - 2; i >= 0; --i) sum = sum * x + c[i];
    return sum;
}

// The long-term parabola, u in centuries from 1820.
double long_term(double year) {
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
}

}  // namespace

double delta_t_seconds(double jd_ut) {
    const double year = 2000.0 + (jd_ut - kJ2000) / kJulianYearDays;

    // Coefficients in seconds, increasing powers of the argument given.
    static const double k_500bce_500ce[] = {10583.6, -1014.41, 33.78311, -5.952053,
                                            -0.1798452, 0.022174192, 0.0090316521};  // u = y/100
    static const double k_500_1600[] = {1574.2, -556.01, 71.23472, 0.319781,
                                        -0.8503463, -0.005050998, 0.0083572073};     // u = (y-1000)/100
    static const double k_1600_1700[] = {120.0, -0.9808, -0.01532, 1.0 / 7129.0};    // t = y-1600
    static const double k_1700_1800[] = {8.83, 0.1603, -0.0059285, 0.00013336,
                                         -1.0 / 1174000.0};                         // t = y-1700
    static const double k_1800_1860[] = {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436,
                                         0.0000121272, -0.0000001699, 0.000000000875};  // t = y-1800
    static const double k_1860_1900[] = {7.62, 0.5737, -0.251754, 0.01680668,
                                         -0.0004473624, 1.0 / 233174.0};            // t = y-1860
    static const double k_1900_1920[] = {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197};  // t = y-1900
    static const double k_1920_1941[] = {21.20, 0.84493, -0.076100, 0.0020936};     // t = y-1920
    static const double k_1941_1961[] = {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0}; // t = y-1950
    static const double k_1961_1986[] = {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0}; // t = y-1975
    static const double k_1986_2005[] = {63.86, 0.3345, -0.060374, 0.0017275,
                                         0.000651814, 0.00002373599};               // t = y-2000
    static const double k_2005_2050[] = {62.92, 0.32217, 0.005589};                 // t = y-2000

    if (year < -500.0) return long_term(year);
    if (year < 500.0) return polynomial(k_500bce_500ce, year / 100.0);
    if (year < 1600.0) return polynomial(k_500_1600, (year - 1000.0) / 100.0);
    if (year < 1700.0) return polynomial(k_1600_1700, year - 1600.0);
    if (year < 1800.0) return polynomial(k_1700_1800, year - 1700.0);
    if (year < 1860.0) return polynomial(k_1800_1860, year - 1800.0);
    if (year < 1900.0) return polynomial(k_1860_1900, year - 1860.0);
    if (year < 1920.0) return polynomial(k_1900_1920, year - 1900.0);
    if (year < 1941.0) return polynomial(k_1920_1941, year - 1920.0);
    if (year < 1961.0) return polynomial(k_1941_1961, year - 1950.0);
    if (year < 1986.0) return polynomial(k_1961_1986, year - 1975.0);
    if (year < 2005.0) return polynomial(k_1986_2005, year - 2000.0);
    if (year < 2050.0) return polynomial(k_2005_2050, year - 2000.0);
    // The bridge to the long-term parabola, which it meets in 2150.
    if (year < 2150.0) return long_term(year) - 0.5628 * (2150.0 - year);
    return long_term(year);
}

double terrestrial_time(double jd_ut) {
    return jd_ut + delta_t_seconds(jd_ut) / kSecondsPerDay;
}

}  // namespace vorella::modern_sky
