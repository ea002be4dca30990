// The feasts of the seventh month of a Creation year: the Feast of
// Trumpets, the Day of Atonement, the Feast of Tabernacles and the Great
// Last Day.
//
// seventh_month_feasts
//   Given:   lunation   the lunation that began the year (YearStart::lunation)
//            site       the observing site
//   Returns: SeventhMonthFeasts: the evening table of the month six
//            lunations later and, when it found a crescent, the day
//            numbers of the feasts
//   Notes:   the month's ambiguity (table.result.ambiguity) holds for all
//            five days. Nothing is written.
#pragma once

#include "evening_sky.h"
#include "evening_table.h"

namespace vorella {

struct SeventhMonthFeasts {
    EveningTable table;  // of the seventh month's lunation
    // When table.result found a crescent:
    double trumpets = 0;           // day 1
    double atonement = 0;          // day 10
    double tabernacles_first = 0;  // day 15
    double tabernacles_last = 0;   // day 21
    double great_last_day = 0;     // day 22
};

SeventhMonthFeasts seventh_month_feasts(double lunation, const ReferenceSite& site);

}  // namespace vorella
