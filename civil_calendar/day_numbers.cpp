#include "day_numbers.h"

#include <cmath>
#include <limits>

namespace vorella {

namespace {

// Day number to date: the calendar's day-of-era count A (the Gregorian
// correction already applied, or not for the Julian calendar) becomes day,
// month and year; a fraction of the day number stays in the day.
CivilDate date_from_era_count(double a) {
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);  // years since -4716
    const double d = std::floor(365.25 * c);            // days before that year's March
    const double e = std::floor((b - d) / 30.6001);     // month counted from March, [4, 15]
    CivilDate date;
    date.day = b - d - std::floor(30.6001 * e);
    date.month = e < 13.5 ? e - 1 : e - 13;
    date.year = date.month > 2.5 ? c - 4716 : c - 4715;
    return date;
}

}  // namespace

DayNumberConversion gregorian_to_day_number(double day, double month, double year) {
    if (month < 3) {  // January and February count as months 13 and 14 of the year before
        year = year - 1;
        month = month + 12;
    }
    const double a = std::floor(year / 100);
    const double b = 2 - a + std::floor(a / 4);  // Gregorian correction
    DayNumberConversion result;
    result.day_number = std::floor(365.25 * year) + std::floor(30.6001 * month + 30.6001) + day + 1720995 + b;
    result.adjusted_year = year;
    result.adjusted_month = month;
    return result;
}

CivilDate day_number_to_gregorian(double z) {
    const double alpha = std::floor((z - 1867216.25) / 36524.25);  // centuries since 1 Mar 400 (Gregorian)
    return date_from_era_count(z + 1 + alpha - std::floor(alpha / 4));
}

CivilDate day_number_to_julian(double z) { return date_from_era_count(z); }

double julian_to_day_number(double day, double month, double year) {
    if (month < 3) {  // January and February count as months 13 and 14 of the year before
        year = year - 1;
        month = month + 12;
    }
    return std::floor(365.25 * year) + std::floor(30.6001 * month + 30.6001) + day + 1720995;
}

namespace {

CivilDay whole_day(const CivilDate& date) {
    return {static_cast<std::int64_t>(date.year), static_cast<int>(date.month), static_cast<int>(date.day)};
}

// A whole day number of the walked span.
bool walked_whole_day(double day_number) {
    return day_number >= static_cast<double>(kFirstWalkedDay) && day_number <= static_cast<double>(kLastWalkedDay) &&
           day_number == static_cast<double>(static_cast<DayNumber>(day_number));
}

}  // namespace

CivilDay gregorian_date_of(double day_number) {
    if (walked_whole_day(day_number)) return gregorian_day_of(static_cast<DayNumber>(day_number));
    return whole_day(day_number_to_gregorian(day_number));
}

CivilDay julian_date_of(double day_number) {
    if (walked_whole_day(day_number)) return julian_day_of(static_cast<DayNumber>(day_number));
    return whole_day(day_number_to_julian(day_number));
}

double plain_weekday_number(double z) { return weekday_number(z, -std::numeric_limits<double>::infinity()); }

double weekday_number(double z, double threshold) {
    const double p = (z + 1) / 7;
    double w = (p - std::floor(p)) * 7;
    if (z <= threshold) w = w + 1;  // the old count runs one day later
    w = std::floor(w + 0.01);
    if (w > 6) w = w - 7;
    return w;
}

}  // namespace vorella
