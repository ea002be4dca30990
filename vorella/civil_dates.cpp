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

namespace {

// Digits of a number of at least `width` digits, zeros in front.
void append_digits(std::string& out, unsigned long long value, int width) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i) out += '0';
    while (count > 0) out += digits[--count];
}

}  // namespace

std::string iso_date(const CalendarDate& date) {
    std::string text;
    text.reserve(16);
    if (date.year < 0 || date.year > 9999) text += date.year < 0 ? '-' : '+';
    append_digits(text, static_cast<unsigned long long>(std::llabs(date.year)), 4);
    text += '-';
    append_digits(text, static_cast<unsigned long long>(date.month), 2);
    text += '-';
    append_digits(text, static_cast<unsigned long long>(date.day), 2);
    return text;
}

std::string compact_date(const CalendarDate& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%04lld%02d%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace vorella
