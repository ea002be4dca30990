/*
 * Works out the crescent calendar's feast days of a year at Jerusalem in two steps: the year
 * start, then the seventh month reckoned from its lunation. A step that fails leaves the later
 * fields at their defaults.
 */
#include "crescent_side.h"

#include "evening_sky.h"
#include "seventh_month_feasts.h"
#include "year_start.h"

namespace vorella {

CrescentHolyDays crescent_holy_days(double year) {
    const ReferenceSite site = jerusalem_site();
    CrescentHolyDays days;

    const YearStart start = find_year_start(year, false, site);
    if (!start.found) return days;
    days.found = true;
    days.first_month = first_month_feasts(start);

    const SeventhMonthFeasts seventh = seventh_month_feasts(start.lunation, site);
    // found stays true here, with the first month already filled in.
    if (!seventh.table.result.found) return days;
    days.seventh_month_found = true;
    days.seventh_month_ambiguity = seventh.table.result.ambiguity;
    days.trumpets = seventh.trumpets;
    days.atonement = seventh.atonement;
    days.tabernacles_first = seventh.tabernacles_first;
    days.tabernacles_last = seventh.tabernacles_last;
    days.great_last_day = seventh.great_last_day;
    return days;
}

}  // namespace vorella
