#include "crescent_side.h"

#include "console.h"
#include "day_numbers.h"
#include "evening_sky.h"
#include "evening_table.h"
#include "year_start.h"

namespace vorella {

namespace {

constexpr double kSeventhMonthLunations = 6;  // from the first month to the seventh
constexpr double kPentecostDays = 49;         // seven weeks after the Wave Offering

}  // namespace

CrescentHolyDays crescent_holy_days(double year) {
    // The engine writes its evening tables while it computes; they go to a
    // console of their own that nobody reads.
    Console silent = make_memory_console("");
    const ReferenceSite site = jerusalem_site();
    CrescentHolyDays days;

    const YearStart start = find_year_start(silent, year, false, site, false);
    if (!start.found) return days;
    days.found = true;
    days.first_month_ambiguity = start.ambiguity;
    days.abib1 = start.abib1_jd;
    days.passover = days.abib1 + 13;
    days.unleavened_bread_first = days.passover + 1;
    days.unleavened_bread_last = days.unleavened_bread_first + 6;
    // The Sunday on or before Abib 21, by the weekday VESPRA gives that day.
    days.wave_offering = days.unleavened_bread_last - weekday_number(days.unleavened_bread_last, kWeekdayThreshold);
    days.pentecost = days.wave_offering + kPentecostDays;

    const EveningTableResult month = run_evening_table(silent, start.lunation + kSeventhMonthLunations, site, false);
    if (!month.found) return days;
    days.seventh_month_found = true;
    days.seventh_month_ambiguity = month.ambiguity_flag;
    days.trumpets = month.first_day_of_month;
    days.atonement = days.trumpets + 9;
    days.tabernacles_first = days.atonement + 5;
    days.tabernacles_last = days.tabernacles_first + 6;
    days.great_last_day = days.tabernacles_last + 1;
    return days;
}

}  // namespace vorella
