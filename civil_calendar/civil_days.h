// Civil days: the Julian and Gregorian calendars in whole numbers.
//
// A day number is the Julian Day Number of a civil day: the Julian Date at
// 12:00 UT of that day (2451545 is 1 January 2000). Years are astronomical
// (year 0 is 1 BCE, -1 is 2 BCE). The suite's own calendar is the Julian
// one before 15 October 1582 and the Gregorian one from that day on; the
// conversions below name the calendar they use. These are the integer forms
// the modern sky and vorella's writers use; the floating conversions whose
// digits the dialogues print are in day_numbers.h.
#pragma once

#include <cstdint>

namespace vorella {

using DayNumber = std::int64_t;

// The units of a day, for the sky's instants (Julian Dates) and the
// clocks' minutes and seconds.
inline constexpr int kMinutesPerDay = 24 * 60;
inline constexpr int kSecondsPerDay = 24 * 60 * 60;

// The first day number of the Gregorian calendar: 15 October 1582, which
// followed 4 October 1582 of the Julian calendar.
inline constexpr DayNumber kFirstGregorianDay = 2299161;

struct CivilDay {
    std::int64_t year = 0;  // astronomical; vorella takes years far beyond the accurate range
    int month = 0;          // [1, 12]
    int day = 0;            // [1, 31]
};

// Day number of a proleptic Gregorian date, whatever the epoch.
DayNumber gregorian_day_number_of(const CivilDay& date);
// Day number of a Julian calendar date, whatever the epoch.
DayNumber julian_day_number_of(const CivilDay& date);
// Day number of a date of the suite's calendar; the date must exist there
// (5 to 14 October 1582 do not).
DayNumber day_number_of(const CivilDay& date);

// Proleptic Gregorian date of a day number, whatever the epoch; for
// date-times written in ISO form.
CivilDay gregorian_day_of(DayNumber day_number);
// Julian calendar date of a day number, whatever the epoch.
CivilDay julian_day_of(DayNumber day_number);
// Date of the suite's calendar for a day number.
CivilDay civil_day_of(DayNumber day_number);

// The days of a month of the suite's calendar, in order: 28 to 31 day
// numbers, or 21 for October 1582, whose 5th to 14th were never counted.
// Returns the count written into days (at most 31).
int days_of_month(std::int64_t year, int month, DayNumber (&days)[31]);

// 0 Sunday .. 6 Saturday, the astronomical count.
int weekday_of(DayNumber day_number);

// A UT instant split into a proleptic Gregorian date and a time of day,
// rounded to the whole second.
struct UtcDateTime {
    CivilDay date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
UtcDateTime utc_date_time(double jd_ut);

}  // namespace vorella
