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

CivilDay civil_day_of(double day_number, const CalendarDate& gregorian) {
    if (day_number < suite::first_gregorian_day()) return {julian_date_of(day_number), "julian"};
    return {gregorian, "gregorian"};
}

CivilDay civil_day_of(double day_number) { return civil_day_of(day_number, gregorian_date_of(day_number)); }

namespace {

// Digits of a number of at least `width` digits, zeros in front, written
// at `out`; returns the end of what it wrote.
char* put_digits(char* out, unsigned long long value, int width) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i) *out++ = '0';
    while (count > 0) *out++ = digits[--count];
    return out;
}

}  // namespace

IsoDateText iso_date_text(const CalendarDate& date) {
    IsoDateText text;
    char* out = text.characters;
    if (date.year < 0 || date.year > 9999) *out++ = date.year < 0 ? '-' : '+';
    const unsigned long long year = date.year < 0 ? 0ull - static_cast<unsigned long long>(date.year)
                                                  : static_cast<unsigned long long>(date.year);
    out = put_digits(out, year, 4);
    *out++ = '-';
    out = put_digits(out, static_cast<unsigned long long>(date.month), 2);
    *out++ = '-';
    out = put_digits(out, static_cast<unsigned long long>(date.day), 2);
    text.size = static_cast<std::size_t>(out - text.characters);
    return text;
}

std::string iso_date(const CalendarDate& date) { return std::string(iso_date_text(date).view()); }

std::string compact_date(const CalendarDate& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%04lld%02d%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace vorella
