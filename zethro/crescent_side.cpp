#include "crescent_side.h"

#include "evening_sky.h"
#include "year_start.h"

namespace vorella {

namespace {

constexpr double kSeventhMonthLunations = 6;  // from the first month to the seventh

}  // namespace

CrescentHolyDays crescent_holy_days(double year) {
    const ReferenceSite site = jerusalem_site();
    CrescentHolyDays days;

    const YearStart start = find_year_start(year, false, site);
    if (!start.found) return days;
    days.found = true;
    days.first_month = first_month_feasts(start);

    const EveningTableResult month = run_evening_table(start.lunation + kSeventhMonthLunations, site).result;
    if (!month.found) return days;
    days.seventh_month_found = true;
    days.seventh_month_ambiguity = month.ambiguity;
    days.trumpets = month.first_day_of_month;
    days.atonement = days.trumpets + 9;
    days.tabernacles_first = days.atonement + 5;
    days.tabernacles_last = days.tabernacles_first + 6;
    days.great_last_day = days.tabernacles_last + 1;
    return days;
}

}  // namespace vorella
