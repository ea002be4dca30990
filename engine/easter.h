// The traditional dates of Easter Sunday and 'Good Friday'.
//
// easter_date
//   Given:   y  whole year (astronomical numbering, negative years allowed)
//   Returns: EasterDate, day and month (3 March, 4 April)
//   Notes:   from 1583 on the anonymous Gregorian computus, before it the
//            Julian-calendar rule, both in the form of "Astronomical
//            Formulae for Calculators". The integer steps are carried out
//            in doubles; every remainder is the fraction of x / m times m,
//            rounded, which is exact for the whole numbers involved.
#pragma once

namespace vorella {

// The first year computed with the Gregorian computus.
inline constexpr double kFirstGregorianEasterYear = 1583;

inline constexpr double kMarch = 3;
inline constexpr double kApril = 4;

struct EasterDate {
    double day = 0;
    double month = 0;
};

// x mod m, non-negative: the fraction of x / m times m, rounded.
double easter_remainder(double x, double m);

EasterDate gregorian_easter(double y);
EasterDate julian_easter(double y);

// The Gregorian computus from 1583 on, the Julian one before.
EasterDate easter_date(double y);
bool uses_julian_computus(double y);

// Two days before Easter; a day of 0 or less falls in the month before.
EasterDate good_friday(const EasterDate& easter);

}  // namespace vorella
