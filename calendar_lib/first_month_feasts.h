// The feasts of the first month (Abib) of a Creation year: the days of
// Abib 1, the Passover, the Feast of Unleavened Bread, the Wave Offering
// and Pentecost, from the year start.
//
// first_month_feasts
//   Given:   start   the year start (its Abib 1 and ambiguity)
//   Returns: FirstMonthFeasts, day numbers
//   Notes:   the Wave Offering is the Sunday on or before Abib 21, always
//            one of the seven days of Unleavened Bread; Pentecost is seven
//            weeks after it. Weekdays use the threshold of the calendar
//            programs (kWeekdayThreshold).
#pragma once

#include <string_view>

#include "evening_table.h"
#include "year_start.h"

namespace vorella {

struct FirstMonthFeasts {
    double abib1 = 0;
    double passover = 0;                // Abib 14
    double unleavened_bread_first = 0;  // Abib 15
    double unleavened_bread_last = 0;   // Abib 21
    double abib21_weekday = 0;          // 0 Sunday .. 6 Sabbath
    double wave_offering = 0;           // the Sunday within the feast
    double pentecost = 0;               // 49 days after the Wave Offering
    Ambiguity ambiguity = Ambiguity::certain;
};

FirstMonthFeasts first_month_feasts(const YearStart& start);

// The line written before Abib 1 when the month start may be a day earlier
// or later: it holds for Abib 1, the Passover and the Feast of Unleavened
// Bread. Empty when the month start is certain.
std::string_view first_month_ambiguity_line(Ambiguity ambiguity);

// The note written after the Sunday feasts when a one-day shift of Abib 1
// would carry Abib 21 across the end of the week; empty otherwise.
// abib21_weekday is 0 Sunday .. 6 Sabbath.
std::string_view week_note(double abib21_weekday, Ambiguity ambiguity);

}  // namespace vorella
