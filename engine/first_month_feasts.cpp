/*
 * Counts the feast days forward from the year start's Abib 1, each from a day already set, so the
 * assignments must keep their order. The weekday of Abib 21 places the last two and, with the
 * ambiguity, decides the week shift.
 */
#include "first_month_feasts.h"

#include "day_numbers.h"

namespace vorella {

namespace {

constexpr double kPassoverOffset = 13;             // Abib 14 after Abib 1
constexpr double kUnleavenedBreadOffset = 1;       // Abib 15 after Abib 14
constexpr double kUnleavenedBreadLastOffset = 6;   // Abib 21 after Abib 15
constexpr double kPentecostOffset = 49;            // seven weeks after the Wave Offering
constexpr double kDaysPerWeek = 7;

constexpr double kSunday = 0;
constexpr double kSabbath = 6;

}  // namespace

FirstMonthFeasts first_month_feasts(const YearStart& start) {
    FirstMonthFeasts feasts;
    feasts.ambiguity = start.ambiguity;
    feasts.abib1 = start.abib1_jd;
    feasts.passover = feasts.abib1 + kPassoverOffset;
    feasts.unleavened_bread_first = feasts.passover + kUnleavenedBreadOffset;
    feasts.unleavened_bread_last = feasts.unleavened_bread_first + kUnleavenedBreadLastOffset;
    feasts.abib21_weekday = weekday_number(feasts.unleavened_bread_last, kWeekdayThreshold);
    // The Sunday on or before Abib 21: back by its weekday number.
    feasts.wave_offering = feasts.unleavened_bread_last + (kDaysPerWeek - feasts.abib21_weekday) - kDaysPerWeek;
    // With Abib 1 on day 1000, Abib 21 is 1020; if its weekday is 3, the Wave Offering is 1017 and
    // this 1066.
    feasts.pentecost = feasts.wave_offering + kPentecostOffset;
    feasts.week_shift = week_shift(feasts.abib21_weekday, feasts.ambiguity);
    return feasts;
}

WeekShift week_shift(double abib21_weekday, Ambiguity ambiguity) {
    // One day later, Abib 21 would itself be the Sunday, seven days after the one now counted.
    if (abib21_weekday == kSabbath && ambiguity == Ambiguity::possibly_later) return WeekShift::week_later;
    // One day earlier, it would be a Sabbath, whose Sunday lies six days further back.
    if (abib21_weekday == kSunday && ambiguity == Ambiguity::possibly_earlier) return WeekShift::week_earlier;
    return WeekShift::none;
}

}  // namespace vorella
