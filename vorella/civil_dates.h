// Civil dates of a day number in the forms vorella writes: the date as the
// suite shows it (Julian calendar before 15 October 1582, Gregorian from
// then) with the name of its calendar, and ISO 8601 texts of civil days.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "civil_days.h"

namespace vorella {

// The date as the suite shows a civil day, by the suite's own conversions
// (day_numbers.h): Julian before the first Gregorian day, Gregorian from it.
struct ShownDate {
    CivilDay date;
    std::string_view calendar;  // "julian" or "gregorian"
};
ShownDate shown_date_of(double day_number);
// The same, with the day's proleptic Gregorian date already at hand.
ShownDate shown_date_of(double day_number, const CivilDay& gregorian);

// A whole number with an optional sign, of at most 13 characters, or nothing.
std::optional<long long> whole_number(std::string_view text);

// "Y-M-D" with an optional sign before the year (1995-04-15, -0650-04-04):
// its three numbers, or nothing when the text is not of that form (each part
// at most 13 characters). Whether the day exists is left to the caller.
std::optional<CivilDay> parse_iso_date(std::string_view text);

// ISO 8601: "1995-04-15"; a year outside 0..9999 carries its sign and at
// least four digits ("-0650-04-04", "+10000-01-01").
std::string iso_date(const CivilDay& date);

// The same text in a buffer of its own, for writers that format many dates
// and want no string built per date.
struct IsoDateText {
    // Sign, up to 20 digits of year, "-MM-DD"; room for 20 digits of month
    // and day as well, so that no date, however far beyond the calculation,
    // writes past the end.
    char characters[64];
    std::size_t size = 0;
    std::string_view view() const { return {characters, size}; }
};
IsoDateText iso_date_text(const CivilDay& date);
// "20240131", the form of an iCalendar DATE (years 1 to 9999 only).
std::string compact_date(const CivilDay& date);

}  // namespace vorella
