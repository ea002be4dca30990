// The two calendars of one civil year, day by matching day: the fixed
// Hebrew calendar's feasts beside the crescent calendar's Holy Days.
//
// compare_calendars
//   Given:   year   civil year, astronomical (year 0 is 1 BCE), whole
//   Returns: CalendarComparison: the fixed calendar's year, the crescent
//            calendar's Holy Days at Jerusalem (holy_days_of_year), and for
//            each pair of matching days the two day numbers, the difference
//            in days (crescent minus fixed) and why they differ
//   Notes:   1 Nisan, which is no feast, is set beside Abib 1: it is 13
//            days before the Passover of 14 Nisan. When the crescent
//            calendar has no date for a month (a year beyond the
//            calculation) its days are left at 0 with the reason
//            no_crescent. Nothing is written: ZETHRO's year report and
//            range listing and vorella's hebrew command lay it out.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "hebrew_calendar.h"
#include "holy_days.h"

namespace vorella {

// Why two matching days differ.
enum class DifferenceReason {
    none,        // the same day
    days,        // a few days: the visible crescent against the molad and the postponements
    month,       // about a month: the equinox rule against the 19-year cycle
    sunday,      // Pentecost is counted to a Sunday, Shavuot is a fixed day of Sivan
    no_crescent, // the crescent calendar has no date for the day
};

// A difference of at least this many days is a month's.
inline constexpr double kMonthDifference = 20;

DifferenceReason difference_reason(double difference, bool counted_to_a_sunday);

// The pairs of matching days, in the order of the year.
enum class MatchedFeast {
    abib_1,            // Abib 1 and 1 Nisan
    passover,          // Abib 14 and 14 Nisan
    unleavened_bread,  // Abib 15 and Pesach
    abib_21,           // Abib 21 and Pesach VII
    pentecost,         // Pentecost and Shavuot
    trumpets,          // Trumpets and Rosh Hashanah
    atonement,         // Atonement and Yom Kippur
    tabernacles,       // the first day of Tabernacles and Sukkot
    great_last_day,    // the Great Last Day and Shemini Atzeret
};
inline constexpr std::size_t kMatchedDayCount = 9;

// The names of the two days of a pair, as the comparison writes them:
// "Unleavened Bread" beside "Pesach", "Abib 1" beside "1 Nisan".
std::string_view crescent_day_name(MatchedFeast feast);
std::string_view fixed_day_name(MatchedFeast feast);

struct MatchedDay {
    MatchedFeast feast = MatchedFeast::abib_1;
    double crescent_day = 0;         // day number; 0 when the crescent has none
    double fixed_day = 0;            // day number
    double difference = 0;           // crescent_day - fixed_day
    DifferenceReason reason = DifferenceReason::none;
};

struct CalendarComparison {
    double year = 0;
    FixedCalendarYear fixed;
    HolyDaysOfYear crescent;
    std::array<MatchedDay, kMatchedDayCount> days{};  // in MatchedFeast order
};

CalendarComparison compare_calendars(double year);

inline const MatchedDay& matched_day(const CalendarComparison& comparison, MatchedFeast feast) {
    return comparison.days[static_cast<std::size_t>(feast)];
}

}  // namespace vorella
