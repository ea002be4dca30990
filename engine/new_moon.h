// The true new moon of a lunation, and Delta T.
//
// compute_conjunction
//   Given:   k          lunation number, whole; 0 is the new moon of 1 January 1900
//   Returns: Conjunction
//              k              the lunation number given
//              centuries      Tk = k / 1236.85, Julian centuries since 1900
//              jde            true conjunction, dynamical time, after the
//                             early-epoch shift (Julian Ephemeris Day)
//              delta_t        Delta T, dynamical minus universal time (days)
//              jd             jde - delta_t, universal time (Julian Day)
//              first_evening  day number (noon UT) of the civil date whose
//                             evening is examined first for the crescent
//   Notes:   mean phase with the periodic corrections of the low-precision
//            theory of "Astronomical Formulae for Calculators"; angles in
//            degrees are reduced to one turn before they become radians.
#pragma once

namespace vorella {

struct Conjunction {
    double k = 0;
    double centuries = 0;
    double jde = 0;
    double delta_t = 0;
    double jd = 0;
    double first_evening = 0;
};

Conjunction compute_conjunction(double k);

// Day number of the first evening examined after a conjunction at jd (UT):
// the civil date of jd, or the next one when the conjunction comes after
// 16:48 UT (a fraction above 0.7 of the day counted from noon).
double first_evening_of(double jd);

// Periodic correction of a new or full moon, days, to be added to the mean
// phase. centuries is Tk; M (sun's mean anomaly), Mp (moon's mean anomaly)
// and F (moon's argument of latitude) are in radians. The thirteen terms
// are summed in a fixed order from the first.
double new_moon_correction(double centuries, double M, double Mp, double F);

// Delta T in days for Tk centuries since 1900: a polynomial in minutes / 1440.
double delta_t_days(double centuries);

}  // namespace vorella
