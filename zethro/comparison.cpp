/*
 * Sets the crescent calendar's days beside the fixed calendar's for one year. compare_calendars
 * obtains both years, lines their days up in a local table of pairs, and turns each pair into a
 * MatchedDay whose reason comes from difference_reason.
 */
#include "comparison.h"

#include <cmath>

namespace vorella {

namespace {

// The enum's value is the index, so feasts must be stored in FixedFeast order.
double fixed_day(const FixedCalendarYear& fixed, FixedFeast feast) {
    return fixed.feasts[static_cast<std::size_t>(feast)].first_day;
}

}  // namespace

DifferenceReason difference_reason(double difference, bool counted_to_a_sunday) {
    if (difference == 0) return DifferenceReason::none;
    // Tested before the Sunday count, so a Pentecost 28 days off is put down to the month, one 3
    // days off to the Sunday. The sign does not matter: -20 is a month's too.
    if (std::fabs(difference) >= kMonthDifference) return DifferenceReason::month;
    return counted_to_a_sunday ? DifferenceReason::sunday : DifferenceReason::days;
}

CalendarComparison compare_calendars(double year) {
    CalendarComparison comparison;
    comparison.year = year;
    comparison.fixed = fixed_calendar_year(year);
    comparison.crescent = crescent_holy_days(year);
    const FixedCalendarYear& fixed = comparison.fixed;
    const CrescentHolyDays& crescent = comparison.crescent;
    const FirstMonthFeasts& abib = crescent.first_month;

    // 1 Nisan is 13 days before the Passover of 14 Nisan.
    const double first_of_nisan = fixed_day(fixed, FixedFeast::passover) - 13;
    struct Pair {
        std::string_view crescent_name;
        std::string_view fixed_name;
        double crescent_day;
        bool crescent_found;
        double fixed_day;
        bool counted_to_a_sunday;
    };
    const bool first = crescent.found;
    // Kept apart from first, so the spring days are still compared when the seventh month has no
    // crescent.
    const bool seventh = crescent.seventh_month_found;
    // The order is fixed: kPesachRow and kRoshHashanahRow pick rows 2 and 5 by position.
    const Pair pairs[kMatchedDayCount] = {
        {"Abib 1", "1 Nisan", abib.abib1, first, first_of_nisan, false},
        {"Passover", "14 Nisan", abib.passover, first, fixed_day(fixed, FixedFeast::passover), false},
        {"Unleavened Bread", "Pesach", abib.unleavened_bread_first, first, fixed_day(fixed, FixedFeast::pesach),
         false},
        {"Abib 21", "Pesach VII", abib.unleavened_bread_last, first, fixed_day(fixed, FixedFeast::pesach_vii),
         false},
        {"Pentecost", "Shavuot", abib.pentecost, first, fixed_day(fixed, FixedFeast::shavuot), true},
        {"Trumpets", "Rosh Hashanah", crescent.trumpets, seventh, fixed_day(fixed, FixedFeast::rosh_hashanah), false},
        {"Atonement", "Yom Kippur", crescent.atonement, seventh, fixed_day(fixed, FixedFeast::yom_kippur), false},
        {"Tabernacles", "Sukkot", crescent.tabernacles_first, seventh, fixed_day(fixed, FixedFeast::sukkot), false},
        {"Great Last Day", "Shemini Atzeret", crescent.great_last_day, seventh,
         fixed_day(fixed, FixedFeast::shemini_atzeret), false},
    };
    for (std::size_t i = 0; i < kMatchedDayCount; ++i) {
        const Pair& pair = pairs[i];
        MatchedDay& day = comparison.days[i];
        day.crescent_name = pair.crescent_name;
        day.fixed_name = pair.fixed_name;
        day.fixed_day = pair.fixed_day;
        // Crescent day and difference stay 0 here, so readers must look at the reason before
        // taking 0 for the same day.
        if (!pair.crescent_found) {
            day.reason = DifferenceReason::no_crescent;
            continue;
        }
        day.crescent_day = pair.crescent_day;
        day.difference = pair.crescent_day - pair.fixed_day;
        day.reason = difference_reason(day.difference, pair.counted_to_a_sunday);
    }
    return comparison;
}

}  // namespace vorella
