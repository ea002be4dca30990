// The suite's own conversions between day numbers and civil dates.
//
// A day number is the Julian Day Number of a civil day: the Julian Date at
// 12:00 UT (2451545 is 1 January 2000). All values are doubles and INT is
// the floor, so the conversions hold for negative day numbers too. These
// are the formulas whose digits the dialogues print, evaluated in the order
// they are written; a fraction of a day stays in the day. Over the years
// -6000 to 10000 they give the same days as the whole-number calendars of
// civil_days.h, which the tests check day by day.
#pragma once

#include "civil_days.h"

namespace vorella {

// Day numbers up to and including the threshold get a weekday one later
// than the astronomical count.
inline constexpr double kWeekdayThreshold = 1170722;         // DORANT, VESPRA, PELLAN
inline constexpr double kMirethWeekdayThreshold = 1300000;   // MIRETH

// The Creation year that begins in the spring of civil year Y (counted
// with a year 0) is Y + kCreationYearOffset: Creation year 1 began in the
// spring of 4003 BCE.
inline constexpr double kCreationYearOffset = 4004;

struct CivilDate {
    double day = 0;
    double month = 0;
    double year = 0;
};

struct DayNumberConversion {
    double day_number = 0;
    double adjusted_year = 0;   // one less for January and February
    double adjusted_month = 0;  // 13 and 14 for January and February
};

// Proleptic Gregorian date to day number.
DayNumberConversion gregorian_to_day_number(double day, double month, double year);

// Day number to the proleptic Gregorian date; a fraction stays in the day.
CivilDate day_number_to_gregorian(double z);

// Day number to the Julian calendar date.
CivilDate day_number_to_julian(double z);

// Julian calendar date to day number: the Gregorian conversion without the
// century correction.
double julian_to_day_number(double day, double month, double year);

// The whole civil day of a whole day number by the conversions above, for
// writers that want the date in whole numbers: the day the dialogues print,
// also for years far beyond the accurate range. From 1 January -6000 to 31
// December 10000 (Gregorian) the tests walk every day and find that the
// conversions above give the days of the whole-number ones (civil_days.h):
// a whole day number there takes those, which cost a few multiplications
// where the floating steps divide and round.
inline constexpr DayNumber kFirstWalkedDay = -470395;  // 1 January -6000, Gregorian
inline constexpr DayNumber kLastWalkedDay = 5373850;   // 31 December 10000, Gregorian
CivilDay gregorian_date_of(double day_number);
CivilDay julian_date_of(double day_number);

// 0 Sunday .. 6 Saturday (the Sabbath).
double weekday_number(double z, double threshold);
// The weekday by the plain count of the week, no day shifted: for the days
// that carry no weekday of their own in the dialogues (phases, Easter).
double plain_weekday_number(double z);

}  // namespace vorella
