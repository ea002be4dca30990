// Constants and angle helpers shared by the astronomical routines.
//
// Every routine works in doubles with these exact values: the printed rows
// truncate their digits, so a constant with more or fewer digits, or a
// helper that takes another road to the same angle, can change what is
// printed.
#pragma once

#include <cmath>

namespace vorella {

inline constexpr double RAD = 0.01745329251993;              // radians per degree
inline constexpr double RADIAN_TO_HOURS = 3.8197186342055;   // hours per radian (12 / pi)
inline constexpr double HALF_PI = 1.570796326795;            // pi / 2, radians
inline constexpr double PI = 3.1415926535898;                // radians

// Units of time, and the epoch of the time argument T.
inline constexpr double HOURS_PER_DAY = 24;
inline constexpr double MINUTES_PER_HOUR = 60;
inline constexpr double DAYS_PER_CENTURY = 36525;            // Julian century
inline constexpr double EPOCH_JDE = 2415020;                 // JDE of T = 0 (noon of 0 January 1900)

// Mean lunations in a Julian century: Tk = k / LUNATIONS_PER_CENTURY.
inline constexpr double LUNATIONS_PER_CENTURY = 1236.85;

// The crescent is judged 15 minutes after sunset.
inline constexpr double CRESCENT_AFTER_SUNSET_HOURS = 0.25;

// Instants before noon of 11 April -650 (Julian calendar) are taken
// 40 minutes earlier.
inline constexpr double EARLY_EPOCH_JD = 1483746;            // Julian Day
inline constexpr double EARLY_EPOCH_SHIFT_DAYS = 0.02778;    // days (40 minutes)

// An instant (Julian Day) with the early-epoch shift applied: strictly
// before the boundary it is taken 40 minutes earlier.
inline double early_epoch_adjusted(double jd) {
    return jd < EARLY_EPOCH_JD ? jd - EARLY_EPOCH_SHIFT_DAYS : jd;
}

// An angle in degrees reduced to one turn, [0, 360) also for negative x.
inline double reduce_degrees(double x) { return x - 360 * std::floor(x / 360); }

// Hours reduced to one day, [0, 24).
inline double reduce_hours(double x) { return x - HOURS_PER_DAY * std::floor(x / HOURS_PER_DAY); }

// Arcsine through the arctangent, radians.
inline double arcsine(double x) { return std::atan(x / std::sqrt(1 - x * x)); }

// Arccosine as pi/2 less the arcsine, radians.
inline double arccosine(double x) { return HALF_PI - arcsine(x); }

// The angle atan(y / x) carried into its quadrant, radians: pi is added
// when x < 0, 2 pi when y < 0 and x > 0. With y or x exactly 0 the
// arctangent is kept as it is.
inline double quadrant_angle(double y, double x) {
    const double angle = std::atan(y / x);
    if (y > 0 && x < 0) return angle + PI;
    if (y < 0 && x < 0) return angle + PI;
    if (y < 0 && x > 0) return angle + 2 * PI;
    return angle;
}

}  // namespace vorella
