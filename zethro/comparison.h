// The two calendars of one civil year, day by matching day.
//
// compare_calendars
//   Given:   year   civil year, astronomical (year 0 is 1 BCE), whole
//   Returns: CalendarComparison: the fixed calendar's year, the crescent
//            calendar's Holy Days, and for each pair of matching days the
//            difference in days (crescent minus fixed) and why they differ
//   Notes:   computes only; the writers of the year report and the range
//            listing turn it into lines.
#pragma once

#include <array>
#include <string_view>

#include "crescent_side.h"
#include "hebrew_calendar.h"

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

struct MatchedDay {
    std::string_view crescent_name;  // "Passover"
    std::string_view fixed_name;     // "14 Nisan"
    double crescent_day = 0;         // day number; 0 when the crescent has none
    double fixed_day = 0;            // day number
    double difference = 0;           // crescent_day - fixed_day
    DifferenceReason reason = DifferenceReason::none;
};

inline constexpr std::size_t kMatchedDayCount = 9;

struct CalendarComparison {
    double year = 0;
    FixedCalendarYear fixed;
    CrescentHolyDays crescent;
    // Abib 1, Passover (Abib 14), Unleavened Bread (Abib 15), Abib 21,
    // Pentecost, Trumpets, Atonement, Tabernacles, the Great Last Day.
    std::array<MatchedDay, kMatchedDayCount> days{};
};

CalendarComparison compare_calendars(double year);

// The matching days the range listing shows: Unleavened Bread beside
// Pesach, Trumpets beside Rosh Hashanah.
inline constexpr std::size_t kPesachRow = 2;
inline constexpr std::size_t kRoshHashanahRow = 5;

}  // namespace vorella
