// The crescent calendar's Holy Days of a year, as VESPRA lists them, for
// setting beside the fixed calendar.
//
// crescent_holy_days
//   Given:   year   civil year, astronomical (year 0 is 1 BCE), as VESPRA's
//                   Holy Days section reads it
//   Returns: CrescentHolyDays, day numbers as VESPRA computes them at Jerusalem
//   Notes:   this file is the only place where ZETHRO calls the crescent
//            engine: the year start with the feasts of its first month,
//            and the evening table of the seventh month.
#pragma once

#include "evening_table.h"
#include "first_month_feasts.h"

namespace vorella {

struct CrescentHolyDays {
    bool found = false;             // false: no crescent for the first month (a year beyond the calculation)
    FirstMonthFeasts first_month;   // Abib 1 to Pentecost, and how firm Abib 1 is

    bool seventh_month_found = false;
    Ambiguity seventh_month_ambiguity = Ambiguity::certain;
    double trumpets = 0;            // day 1 of the seventh month
    double atonement = 0;           // day 10
    double tabernacles_first = 0;   // day 15
    double tabernacles_last = 0;    // day 21
    double great_last_day = 0;      // day 22
};

CrescentHolyDays crescent_holy_days(double year);

}  // namespace vorella
