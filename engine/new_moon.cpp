/*
 * Turns a lunation number into the instant of its new moon and the first evening on which to look
 * for the crescent. The mean phase, a polynomial in the lunation number, is refined by a periodic
 * series, passed through the early-epoch adjustment, and only then reduced by Delta T. The series
 * and the Delta T polynomial also serve the moon phase times.
 */
#include "new_moon.h"

#include <cmath>

#include "astro_constants.h"
#include "civil_days.h"

namespace vorella {

namespace {

// A conjunction later than 16:48 UT (0.7 day after noon) is first looked
// for on the evening of the next civil date.
constexpr double LATE_CONJUNCTION_FRACTION = 0.7;

}  // namespace

double new_moon_correction(double centuries, double M, double Mp, double F) {
    const double tk = centuries;
    double s = 0;
    s = s + (0.1734 - 0.000393 * tk) * std::sin(M);
    s = s + 0.0021 * std::sin(2 * M);
    s = s + -0.4068 * std::sin(Mp);
    s = s + 0.0161 * std::sin(2 * Mp);
    s = s + -0.0004 * std::sin(3 * Mp);
    s = s + 0.0104 * std::sin(2 * F);
    s = s + -0.0051 * std::sin(M + Mp);
    s = s + -0.0074 * std::sin(M - Mp);
    s = s + 0.0004 * std::sin(2 * F + M);
    s = s + -0.0004 * std::sin(2 * F - M);
    s = s + -0.0006 * std::sin(2 * F + Mp);
    s = s + 0.0010 * std::sin(2 * F - Mp);
    s = s + 0.0005 * std::sin(2 * Mp + M);
    return s;
}

// The polynomial gives minutes: 0.41 at 0 centuries, 2.1145 at 1, and -0.2961 at -1, where
// subtracting it moves the instant later.
double delta_t_days(double centuries) {
    const double tk = centuries;
    const double tk2 = tk * tk;
    return (0.41 + 1.2053 * tk + 0.4992 * tk2) / kMinutesPerDay;
}

// Floor keeps the fraction non-negative for negative dates: -0.2 gives day -1 and fraction 0.8,
// hence 0.
double first_evening_of(double jd) {
    const double day = std::floor(jd);
    const double fraction = jd - std::floor(jd);
    return fraction > LATE_CONJUNCTION_FRACTION ? day + 1 : day;
}

Conjunction compute_conjunction(double k) {
    Conjunction c;
    c.k = k;
    const double tk = k / LUNATIONS_PER_CENTURY;
    const double tk2 = tk * tk;
    const double tk3 = tk * tk * tk;
    c.centuries = tk;

    // Small planetary term of the mean phase, degrees.
    const double a = reduce_degrees(166.56 + 132.87 * tk - 0.009173 * tk2);
    double jde = 2415020.75933 + 29.53058868 * k + 0.0001178 * tk2 - 0.000000155 * tk3 +
                 0.00033 * std::sin(a * RAD);

    const double M = reduce_degrees(359.2242 + 29.10535608 * k - 0.0000333 * tk2 - 0.00000347 * tk3) * RAD;
    // phase_instant uses 385.81691806 here, so the two anomalies drift apart by 0.00006 degree per
    // 1000 lunations.
    const double Mp = reduce_degrees(306.0253 + 385.816918 * k + 0.0107306 * tk2 + 0.00001236 * tk3) * RAD;
    const double F = reduce_degrees(21.2964 + 390.6705065 * k - 0.0016528 * tk2 - 0.00000239 * tk3) * RAD;
    jde = jde + new_moon_correction(tk, M, Mp, F);

    c.jde = early_epoch_adjusted(jde);

    // Delta T comes from the lunation's Tk, not from the shifted instant.
    c.delta_t = delta_t_days(tk);
    c.jd = c.jde - c.delta_t;
    c.first_evening = first_evening_of(c.jd);
    return c;
}

}  // namespace vorella
