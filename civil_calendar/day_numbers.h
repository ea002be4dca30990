// Day numbers and the civil calendars.
//
// A day number is the Julian Day Number of a civil day: the Julian Date at
// 12:00 UT (2451545 is 1 January 2000). All values are doubles and INT is
// the floor, so the conversions hold for negative day numbers too.
#pragma once

namespace vorella {

// Day numbers up to and including the threshold get a weekday one later
// than the astronomical count.
inline constexpr double kWeekdayThreshold = 1170722;         // DORANT, VESPRA, PELLAN
inline constexpr double kMirethWeekdayThreshold = 1300000;   // MIRETH

// The first day number of the Gregorian calendar (15 October 1582).
inline constexpr double kFirstGregorianDay = 2299161;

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

// 0 Sunday .. 6 Saturday (the Sabbath).
double weekday_number(double z, double threshold);

}  // namespace vorella
