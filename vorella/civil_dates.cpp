#include "civil_dates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "suite_results.h"

namespace vorella {

double julian_to_day_number(double day, double month, double year) {
    if (month < 3) {
        year = year - 1;
        month = month + 12;
    }
    // The library's Gregorian formula without its century correction B.
    return std::floor(365.25 * year) + std::floor(30.6001 * month + 30.6001) + day + 1720995;
}

namespace {

CalendarDate calendar_date(const suite::DayMonthYear& date) {
    return {static_cast<long long>(date.year), static_cast<int>(date.month), static_cast<int>(date.day)};
}

}  // namespace

CalendarDate gregorian_date_of(double day_number) { return calendar_date(suite::gregorian_of(day_number)); }
CalendarDate julian_date_of(double day_number) { return calendar_date(suite::julian_of(day_number)); }

CivilDay civil_day_of(double day_number) {
    if (day_number < suite::first_gregorian_day()) return {julian_date_of(day_number), "julian"};
    return {gregorian_date_of(day_number), "gregorian"};
}

std::string iso_date(const CalendarDate& date) {
    char text[40];
    if (date.year >= 0 && date.year <= 9999) {
        std::snprintf(text, sizeof text, "%04lld-%02d-%02d", date.year, date.month, date.day);
    } else {
        std::snprintf(text, sizeof text, "%c%04lld-%02d-%02d", date.year < 0 ? '-' : '+', std::llabs(date.year),
                      date.month, date.day);
    }
    return text;
}

std::string compact_date(const CalendarDate& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%04lld%02d%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace vorella
