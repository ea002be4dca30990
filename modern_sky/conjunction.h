// New moons by the modern ephemeris.
//
// A conjunction is the instant at which the moon's and the sun's apparent
// geocentric ecliptic longitudes (true ecliptic and equinox of date) are
// equal.
//
// conjunction_near
//   Given:   jd_ut   an instant within about five days of a new moon
//   Returns: the instant of that conjunction, Julian Date UT, to a tenth of
//            a second (the longitudes agree to better than 0.05")
//   Notes:   Newton's method on the difference of the longitudes, from
//            jd_ut; the sun from one eraEpv00 (ephemeris.h, BarycentreOrbit),
//            the moon from one eraMoon98 a step, a few steps in all.
//
// conjunction_of_lunation
//   Given:   lunation   the count of mean new moons from the one of
//                       6 January 2000 (lunation 0), negative before it
//   Returns: the conjunction of that lunation, Julian Date UT
//
// first_conjunction_of_month
//   Given:   year, month   Gregorian (proleptic)
//            zone_hours    zone clock minus UT; the month runs from the
//                          zone's midnight of its first day to the one that
//                          follows its last day
//   Returns: MonthConjunction: the first conjunction in the month, or, when
//            the month has none (a February may miss one), the last one
//            before it, with in_month saying which.
//   Notes:   the forms with a SkySite count the month on the site's zone
//            clock (zone_clock.h), daylight saving time included.
//
// conjunctions_in_month
//   Given:   year, month, zone_hours as above
//   Returns: every conjunction in the month, in order: one, two (about one
//            month in thirty holds a second new moon) or none, each with
//            in_month true.
//
// conjunction_nearest
//   Given:   jd_ut   any instant
//   Returns: the conjunction nearest to it (in_month true), with its
//            lunation.
#pragma once

#include <vector>

namespace vorella::modern_sky {

struct SkySite;

double conjunction_near(double jd_ut);

double conjunction_of_lunation(long lunation);

struct MonthConjunction {
    double jd_ut = 0;
    long lunation = 0;
    bool in_month = false;
};

MonthConjunction first_conjunction_of_month(int year, int month, double zone_hours = 0);
MonthConjunction first_conjunction_of_month(int year, int month, const SkySite& site);

std::vector<MonthConjunction> conjunctions_in_month(int year, int month, double zone_hours = 0);
std::vector<MonthConjunction> conjunctions_in_month(int year, int month, const SkySite& site);

MonthConjunction conjunction_nearest(double jd_ut);

}  // namespace vorella::modern_sky
