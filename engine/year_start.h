// The start of a year: the vernal equinox and Abib 1.
//
// A year begins with Abib 1, the first day of the first month whose
// crescent is seen on or after the vernal equinox.
//
// find_year_start
//   Given:   year            civil year as entered (a fraction is kept for
//                            the lunation; the equinox takes its floor)
//            historical_bce  read a negative year as counted before the
//                            common era without a year 0 (-4003 is
//                            astronomical -4002)
//            site            the observing site
//   Returns: YearStart: the evening table of the year's lunation, the
//            equinox and crescent instants compared, and when the crescent
//            came first (moved) the evening table of the next lunation (at
//            most one move); Abib 1 and its ambiguity from the last table.
//   Notes:   when an evening table finds no crescent (only for years
//            beyond the calculation) the year start stops there: no
//            equinox is computed and found is false. The year is too_far
//            (and found false) when its Abib 1 is no answer for it
//            (within_calculation: not a finite day, or more than a year
//            from the year asked), or, without a crescent, its first evening.
//            Nothing is written: evening_texts.h lays the year start out.
#pragma once

#include <optional>

#include "evening_sky.h"
#include "evening_table.h"

namespace vorella {

// Lunation whose mean new moon is the last before about 13 April of the year.
double lunation_for_year(double year, bool historical_bce);

// The last mean new moon before the instant `years` after the start of
// year 0 (of 1 BCE when counted without a year 0): floor(years x 12.368277
// minus the lunations from that start to lunation 0 of 1900).
double mean_lunation_before(double years, bool without_year_0);

// First estimate of the March equinox of the year, Julian Ephemeris Day.
double vernal_equinox_jd(double year, bool historical_bce);

// The estimate moved by the sun's apparent longitude at it, Julian Ephemeris Day.
double refine_equinox_jd(double jde0);

// The equinox the year start uses: refined when the first estimate lies
// less than a day from the crescent, otherwise the estimate itself.
double equinox_for_crescent(double jde0, double crescent_jd);

struct YearStart {
    double lunation = 0;                      // of the month that begins the year, after a move
    EveningTable first_table;                 // of the year's lunation
    // When first_table found a crescent:
    double equinox_jd = 0;                    // refined or not, dynamical time
    double crescent_jd = 0;                   // 15 minutes after sunset on the evening before Abib 1
                                              // of the first lunation tried
    bool moved = false;                       // the crescent came before the equinox: next lunation taken
    std::optional<EveningTable> moved_table;  // of the next lunation, when moved

    // The month start of the last table run (last_table(start).result):
    EveningTableResult table;
    double evening_jd = 0;                     // table.day
    Ambiguity ambiguity = Ambiguity::certain;  // table.ambiguity
    double abib1_jd = 0;                       // table.first_day_of_month
    bool found = false;                        // false: no crescent found, or too far
    bool too_far = false;                      // the year lies beyond the calculation: its Abib 1,
                                               // or its first evening, is no answer for it
};

YearStart find_year_start(double year, bool historical_bce, const ReferenceSite& site);

// The evening table whose last evening began the year: the next
// lunation's after a move, otherwise the first.
const EveningTable& last_table(const YearStart& start);

}  // namespace vorella
