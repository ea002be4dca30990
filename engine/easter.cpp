#include "easter.h"

#include <cmath>

namespace vorella {

namespace {

constexpr double DAYS_OF_MARCH = 31;

}  // namespace

double easter_remainder(double x, double m) {
    const double quotient = x / m;
    return std::floor((quotient - std::floor(quotient)) * m + 0.5);
}

EasterDate gregorian_easter(double y) {
    const double a = easter_remainder(y, 19);                   // place in the 19-year cycle
    const double b = std::floor(y / 100);                       // century
    const double c = easter_remainder(y, 100);                  // year of the century
    const double d = std::floor(b / 4);
    const double e = easter_remainder(b, 4);
    const double f = std::floor((b + 8) / 25);
    const double g = std::floor((b - f + 1) / 3);               // lunar correction
    const double h = easter_remainder(19 * a + b - d - g + 15, 30);  // epact-like, [0, 29]
    const double i = std::floor(c / 4);
    const double k = easter_remainder(c, 4);
    const double l = easter_remainder(32 + 2 * e + 2 * i - h - k, 7);  // days to Sunday, [0, 6]
    const double m = std::floor((a + 11 * h + 22 * l) / 451);
    const double days = h + l - 7 * m + 114;
    return {easter_remainder(days, 31) + 1, std::floor(days / 31)};
}

EasterDate julian_easter(double y) {
    const double a = easter_remainder(y, 4);
    const double b = easter_remainder(y, 7);
    const double c = easter_remainder(y, 19);
    const double d = easter_remainder(19 * c + 15, 30);          // days to the full moon, [0, 29]
    const double e = easter_remainder(2 * a + 4 * b - d + 34, 7);  // days to Sunday, [0, 6]
    const double days = d + e + 114;
    return {easter_remainder(days, 31) + 1, std::floor(days / 31)};
}

bool uses_julian_computus(double y) { return y < kFirstGregorianEasterYear; }

EasterDate easter_date(double y) { return uses_julian_computus(y) ? julian_easter(y) : gregorian_easter(y); }

EasterDate good_friday(const EasterDate& easter) {
    EasterDate friday{easter.day - 2, easter.month};
    if (friday.day <= 0) {
        friday.day = friday.day + DAYS_OF_MARCH;
        friday.month = friday.month - 1;
    }
    return friday;
}

}  // namespace vorella
