// The traditional dates of Easter Sunday and 'Good Friday'.
//
// easter_date
//   Given:   y  whole year (astronomical numbering, negative years allowed)
//   Returns: EasterDate, day and month (3 March, 4 April)
//   Notes:   from 1583 on the anonymous Gregorian computus, before it the
//            Julian-calendar rule, both in the form of "Astronomical
//            Formulae for Calculators". The integer steps of that form are
//            carried out in doubles (gregorian_easter, julian_easter): every
//            remainder is the fraction of x / m times m, rounded. For whole
//            years within kWholeNumberEasterYears of zero each such step is
//            exact, so easter_date takes the same steps in whole numbers
//            there (a few multiplications where the doubles divide); other
//            years (fractions, and magnitudes where x / m no longer holds
//            the remainder) keep the floating form and its dates.
//
// easter_march_day
//   Given:   y  a year for which has_whole_number_easter holds
//   Returns: Easter Sunday of easter_date as a day counted in March:
//            22 .. 56, where 32 is 1 April; the rows of a table are laid
//            out from it.
#pragma once

#include <cstdint>

namespace vorella {

// The first year computed with the Gregorian computus.
inline constexpr double kFirstGregorianEasterYear = 1583;

inline constexpr double kMarch = 3;
inline constexpr double kApril = 4;

// Whole years of smaller magnitude get their dates from the whole-number
// steps. For a whole x below 2^51 in magnitude and a divisor m of the
// rules (at most 100) the double nearest x / m is within 2^-53 |x| / m, so
// at most 1 / (4m) from it: its fraction times m lies within a quarter of
// the true remainder, which rounding then gives, and its floor is the
// true quotient. Every other step works on small whole numbers.
inline constexpr double kWholeNumberEasterYears = 2251799813685248.0;  // 2^51

struct EasterDate {
    double day = 0;
    double month = 0;
};

// x mod m, non-negative: the fraction of x / m times m, rounded.
double easter_remainder(double x, double m);

// The floating form of the two rules, step by step as the formulae give it.
EasterDate gregorian_easter(double y);
EasterDate julian_easter(double y);

// The same two rules in whole numbers, as days counted in March, for
// |y| < kWholeNumberEasterYears (the Gregorian one for y >= 1583).
int whole_gregorian_easter_march_day(std::int64_t y);
int whole_julian_easter_march_day(std::int64_t y);

// The Gregorian computus from 1583 on, the Julian one before.
EasterDate easter_date(double y);
// Whether y is a whole year of magnitude below kWholeNumberEasterYears.
bool has_whole_number_easter(double y);
int easter_march_day(double y);
bool uses_julian_computus(double y);

// Two days before Easter; a day of 0 or less falls in the month before.
EasterDate good_friday(const EasterDate& easter);

// The two days of a year as civil days: the day numbers of 'Good Friday'
// and Easter Sunday, their dates read in the calendar of the rule that
// found them (Julian before kFirstGregorianEasterYear).
struct EasterOfYear {
    double year = 0;
    bool julian_computus = false;
    double good_friday_day_number = 0;
    double easter_day_number = 0;
};
EasterOfYear easter_of_year(double y);

}  // namespace vorella
