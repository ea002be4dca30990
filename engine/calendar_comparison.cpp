/*
 * Sets the two calendars of one civil year side by side and supplies the day names and reasons
 * that go with the result. compare_calendars computes both years into the record it returns, lays
 * their matching days out in a local table, then walks that table once to fill in the day numbers,
 * difference and reason of each pair. A row's position becomes its MatchedFeast value, so the
 * table and the enum must keep the same order.
 */
#include "calendar_comparison.h"

#include <cmath>

#include "evening_sky.h"

namespace vorella {

namespace {

double fixed_day(const FixedCalendarYear& fixed, FixedFeast feast) {
    return fixed.feasts[static_cast<std::size_t>(feast)].first_day;
}

}  // namespace

std::string_view crescent_day_name(MatchedFeast feast) {
    switch (feast) {
        case MatchedFeast::abib_1: return "Abib 1";
        case MatchedFeast::passover: return "Passover";
        case MatchedFeast::unleavened_bread: return "Unleavened Bread";
        case MatchedFeast::abib_21: return "Abib 21";
        case MatchedFeast::pentecost: return "Pentecost";
        case MatchedFeast::trumpets: return "Trumpets";
        case MatchedFeast::atonement: return "Atonement";
        case MatchedFeast::tabernacles: return "Tabernacles";
        case MatchedFeast::great_last_day: return "Great Last Day";
    }
    return {};
}

std::string_view fixed_day_name(MatchedFeast feast) {
    switch (feast) {
        case MatchedFeast::abib_1: return "1 Nisan";
        case MatchedFeast::passover: return "14 Nisan";
        case MatchedFeast::unleavened_bread: return "Pesach";
        case MatchedFeast::abib_21: return "Pesach VII";
        case MatchedFeast::pentecost: return "Shavuot";
        case MatchedFeast::trumpets: return "Rosh Hashanah";
        case MatchedFeast::atonement: return "Yom Kippur";
        case MatchedFeast::tabernacles: return "Sukkot";
        case MatchedFeast::great_last_day: return "Shemini Atzeret";
    }
    return {};
}

// The order of the tests matters: equal days give none even for Pentecost, and a gap of 20 days or
// more in either direction is a month before the Sunday count is considered. So -29 gives month,
// while 3 gives sunday for Pentecost and days for the other pairs.
DifferenceReason difference_reason(double difference, bool counted_to_a_sunday) {
    if (difference == 0) return DifferenceReason::none;
    if (std::fabs(difference) >= kMonthDifference) return DifferenceReason::month;
    return counted_to_a_sunday ? DifferenceReason::sunday : DifferenceReason::days;
}

CalendarComparison compare_calendars(double year) {
    CalendarComparison comparison;
    comparison.year = year;
    comparison.fixed = fixed_calendar_year(year);
    comparison.crescent = holy_days_of_year(year, jerusalem_site());
    const FixedCalendarYear& fixed = comparison.fixed;
    const HolyDaysOfYear& crescent = comparison.crescent;
    const FirstMonthFeasts& abib = crescent.first_month;
    const SeventhMonthFeasts& seventh = crescent.seventh_month;

    // 1 Nisan is 13 days before the Passover of 14 Nisan.
    const double first_of_nisan = fixed_day(fixed, FixedFeast::passover) - 13;
    struct Pair {
        double crescent_day;
        bool crescent_found;
        double fixed_day;
        bool counted_to_a_sunday;
    };
    // The spring rows, Pentecost included, depend on the year start alone, the autumn rows on the
    // found of the whole record. Keeping the flags apart lets the first five pairs be compared
    // even when the last four have no crescent date.
    const bool first = crescent.start.found;
    const bool seventh_found = crescent.found;
    const Pair pairs[kMatchedDayCount] = {
        {abib.abib1, first, first_of_nisan, false},
        {abib.passover, first, fixed_day(fixed, FixedFeast::passover), false},
        {abib.unleavened_bread_first, first, fixed_day(fixed, FixedFeast::pesach), false},
        {abib.unleavened_bread_last, first, fixed_day(fixed, FixedFeast::pesach_vii), false},
        {abib.pentecost, first, fixed_day(fixed, FixedFeast::shavuot), true},
        {seventh.trumpets, seventh_found, fixed_day(fixed, FixedFeast::rosh_hashanah), false},
        {seventh.atonement, seventh_found, fixed_day(fixed, FixedFeast::yom_kippur), false},
        {seventh.tabernacles_first, seventh_found, fixed_day(fixed, FixedFeast::sukkot), false},
        {seventh.great_last_day, seventh_found, fixed_day(fixed, FixedFeast::shemini_atzeret), false},
    };
    for (std::size_t i = 0; i < kMatchedDayCount; ++i) {
        const Pair& pair = pairs[i];
        MatchedDay& day = comparison.days[i];
        day.feast = static_cast<MatchedFeast>(i);
        day.fixed_day = pair.fixed_day;
        // The fixed day is already stored here, but crescent_day and difference keep their initial
        // 0, so a difference of 0 means the same day only when the reason is none.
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
