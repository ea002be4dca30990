// Civil dates of a day number in the forms vorella writes: the date as the
// suite shows it (Julian calendar before 15 October 1582, Gregorian from
// then) with the name of its calendar, the reading of ISO 8601 dates and
// the iCalendar date (the ISO 8601 text itself is iso_date.h's).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "civil_days.h"
#include "iso_date.h"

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

// "20240131", the form of an iCalendar DATE (years 1 to 9999 only).
std::string compact_date(const CivilDay& date);

}  // namespace vorella
