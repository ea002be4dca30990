// The feasts of the first month (Abib) of a Creation year: the days of
// Abib 1, the Passover, the Feast of Unleavened Bread, the Wave Offering
// and Pentecost, from the year start.
//
// first_month_feasts
//   Given:   start   the year start (its Abib 1 and ambiguity)
//   Returns: FirstMonthFeasts, day numbers, with the doubt of Abib 1 and
//            how it moves the Sunday feasts
//   Notes:   the Wave Offering is the Sunday on or before Abib 21, always
//            one of the seven days of Unleavened Bread; Pentecost is seven
//            weeks after it. A one-day move of Abib 1 moves them a week
//            only when it carries Abib 21 across the end of the week.
//            Weekdays use the threshold of the calendar programs
//            (kWeekdayThreshold). holy_days.h gives the words of the notes.
#pragma once

#include "evening_table.h"
#include "year_start.h"

namespace vorella {

// How the Wave Offering and Pentecost would move with a doubtful Abib 1.
enum class WeekShift {
    none,          // a one-day move keeps Abib 21 in the same week
    week_earlier,  // Abib 21 on a Sunday, Abib 1 possibly a day earlier
    week_later,    // Abib 21 on the Sabbath, Abib 1 possibly a day later
};
// abib21_weekday is 0 Sunday .. 6 Sabbath.
WeekShift week_shift(double abib21_weekday, Ambiguity ambiguity);

struct FirstMonthFeasts {
    double abib1 = 0;
    double passover = 0;                // Abib 14
    double unleavened_bread_first = 0;  // Abib 15
    double unleavened_bread_last = 0;   // Abib 21
    double abib21_weekday = 0;          // 0 Sunday .. 6 Sabbath
    double wave_offering = 0;           // the Sunday within the feast
    double pentecost = 0;               // 49 days after the Wave Offering
    Ambiguity ambiguity = Ambiguity::certain;  // of Abib 1, the Passover and Unleavened Bread
    WeekShift week_shift = WeekShift::none;    // of the Wave Offering and Pentecost
};

FirstMonthFeasts first_month_feasts(const YearStart& start);

}  // namespace vorella
