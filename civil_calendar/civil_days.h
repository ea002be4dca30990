// Civil dates and Julian Dates for the modern sky.
//
// The calendar of a date follows the suite's rule: Julian before
// 15 October 1582, Gregorian from that day on; years are astronomical
// (year 0 is 1 BCE). A day number is the Julian Date at 12:00 UT of a
// civil day (2451545 is 1 January 2000).
#pragma once

namespace vorella::modern_sky {

struct CivilDay {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// The first day number of the Gregorian calendar (15 October 1582).
inline constexpr long kFirstGregorianDayNumber = 2299161;

// Day number of a date of the suite's calendar; the date must exist there
// (5 to 14 October 1582 do not).
long day_number_of(const CivilDay& date);

// Day number of a proleptic Gregorian date, whatever the epoch.
long gregorian_day_number_of(const CivilDay& date);

// Date of the suite's calendar for a day number.
CivilDay civil_day_of(long day_number);

// Proleptic Gregorian date for a day number, whatever the epoch; for
// date-times written in ISO form.
CivilDay gregorian_day_of(long day_number);

// The days of a month of the suite's calendar, in order: 28 to 31 day
// numbers, or 21 for October 1582, whose 5th to 14th were never counted.
// Returns the count written into days (at most 31).
int days_of_month(int year, int month, long (&days)[31]);

// 0 Sunday .. 6 Saturday, the astronomical count.
int weekday_of(long day_number);

// A UT instant split into a proleptic Gregorian date and a time of day,
// rounded to the whole second.
struct UtcDateTime {
    CivilDay date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
UtcDateTime utc_date_time(double jd_ut);

}  // namespace vorella::modern_sky
