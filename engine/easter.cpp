#include "easter.h"

#include <cmath>

#include "day_numbers.h"

namespace vorella {

namespace {

constexpr double DAYS_OF_MARCH = 31;

// x mod m and the quotient rounded down, also for negative x.
constexpr std::int64_t floor_mod(std::int64_t x, std::int64_t m) {
    const std::int64_t r = x % m;
    return r < 0 ? r + m : r;
}

// A date from its day counted in March.
EasterDate date_of_march_day(int march_day) {
    if (march_day > DAYS_OF_MARCH) return {static_cast<double>(march_day) - DAYS_OF_MARCH, kApril};
    return {static_cast<double>(march_day), kMarch};
}

}  // namespace

bool has_whole_number_easter(double y) { return std::fabs(y) < kWholeNumberEasterYears && y == std::floor(y); }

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

// The steps of gregorian_easter on whole numbers; y >= 1583 keeps every
// quotient and remainder non-negative. `days` is 31 times the month plus
// the day less one, so the day in March is days - 92.
int whole_gregorian_easter_march_day(std::int64_t y) {
    const std::int64_t a = y % 19;
    const std::int64_t b = y / 100;
    const std::int64_t c = y % 100;
    const std::int64_t d = b / 4;
    const std::int64_t e = b % 4;
    const std::int64_t f = (b + 8) / 25;
    const std::int64_t g = (b - f + 1) / 3;
    const std::int64_t h = (19 * a + b - d - g + 15) % 30;
    const std::int64_t i = c / 4;
    const std::int64_t k = c % 4;
    const std::int64_t l = (32 + 2 * e + 2 * i - h - k) % 7;  // the sum is 0 .. 86
    const std::int64_t m = (a + 11 * h + 22 * l) / 451;
    return static_cast<int>(h + l - 7 * m + 114 - 92);
}

// The steps of julian_easter on whole numbers, negative years included.
int whole_julian_easter_march_day(std::int64_t y) {
    const std::int64_t a = floor_mod(y, 4);
    const std::int64_t b = floor_mod(y, 7);
    const std::int64_t c = floor_mod(y, 19);
    const std::int64_t d = (19 * c + 15) % 30;
    const std::int64_t e = (2 * a + 4 * b - d + 34) % 7;  // the sum is 5 .. 64
    return static_cast<int>(d + e + 114 - 92);
}

bool uses_julian_computus(double y) { return y < kFirstGregorianEasterYear; }

int easter_march_day(double y) {
    const auto whole = static_cast<std::int64_t>(y);
    return uses_julian_computus(y) ? whole_julian_easter_march_day(whole) : whole_gregorian_easter_march_day(whole);
}

EasterDate easter_date(double y) {
    if (has_whole_number_easter(y)) return date_of_march_day(easter_march_day(y));
    return uses_julian_computus(y) ? julian_easter(y) : gregorian_easter(y);
}

EasterDate good_friday(const EasterDate& easter) {
    EasterDate friday{easter.day - 2, easter.month};
    if (friday.day <= 0) {
        friday.day = friday.day + DAYS_OF_MARCH;
        friday.month = friday.month - 1;
    }
    return friday;
}

EasterOfYear easter_of_year(double y) {
    EasterOfYear result;
    result.year = y;
    result.julian_computus = uses_julian_computus(y);
    const EasterDate sunday = easter_date(y);
    const EasterDate friday = good_friday(sunday);
    const auto day_number = [&](const EasterDate& date) {
        return result.julian_computus ? julian_to_day_number(date.day, date.month, y)
                                      : gregorian_to_day_number(date.day, date.month, y).day_number;
    };
    result.easter_day_number = day_number(sunday);
    result.good_friday_day_number = day_number(friday);
    return result;
}

}  // namespace vorella
