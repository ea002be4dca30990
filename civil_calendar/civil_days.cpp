/*
 * Converts between civil dates and whole day numbers in integer arithmetic, for the Julian
 * calendar, the Gregorian one and the suite's own, which changes over in October 1582. Both
 * directions go through a year that begins in March, so the leap day falls at its end and needs no
 * special case. The month listing and the date-time split are built on these conversions. Nothing
 * is stored between calls.
 */
#include "civil_days.h"

#include <cmath>

namespace vorella {

namespace {

// Rounds toward minus infinity where C++ division truncates toward zero: -1 / 400 gives 0 there,
// here -1. Years and day numbers before an era's start thus get a negative era and a non-negative
// remainder, as the ranges below require.
DayNumber floor_div(DayNumber a, DayNumber b) {
    DayNumber q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Day counts after Hinnant: a year begins on 1 March so that the leap day
// ends it; era counts whole cycles (400 Gregorian years, 4 Julian ones),
// yoe the year of the era, doy the day of that shifted year, doe the day of
// the era.
DayNumber gregorian_day_number(const CivilDay& d) {
    const DayNumber y = d.year - (d.month <= 2 ? 1 : 0);
    const DayNumber era = floor_div(y, 400);
    const DayNumber yoe = y - era * 400;                                          // [0, 399]
    const DayNumber mp = (d.month + 9) % 12;                                      // [0, 11], 0 = March
    // (153 * mp + 2) / 5 is the number of days before the month: 0 for March, 31 for April, 61 for
    // May.
    const DayNumber doy = (153 * mp + 2) / 5 + d.day - 1;                         // [0, 365]
    const DayNumber doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                  // [0, 146096]
    return era * 146097 + doe + 1721120;                                          // 1 March of year 0
}

DayNumber julian_day_number(const CivilDay& d) {
    const DayNumber y = d.year - (d.month <= 2 ? 1 : 0);
    const DayNumber era = floor_div(y, 4);
    const DayNumber yoe = y - era * 4;                                            // [0, 3]
    const DayNumber mp = (d.month + 9) % 12;                                      // [0, 11]
    const DayNumber doy = (153 * mp + 2) / 5 + d.day - 1;                         // [0, 365]
    return era * 1461 + yoe * 365 + doy + 1721118;                                // 1 March of year 0
}

CivilDay from_march_based(DayNumber y, DayNumber doy) {
    // Inverts the month formula: doy 30 gives 152 / 153 = 0, 31 March; doy 31 gives 157 / 153 = 1,
    // 1 April.
    const DayNumber mp = (5 * doy + 2) / 153;                                     // [0, 11]
    CivilDay d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);                       // [1, 31]
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);                        // [1, 12]
    d.year = y + (d.month <= 2 ? 1 : 0);
    return d;
}

}  // namespace

CivilDay julian_day_of(DayNumber day_number) {
    const DayNumber z = day_number - 1721118;
    const DayNumber era = floor_div(z, 1461);
    const DayNumber doe = z - era * 1461;                                         // [0, 1460]
    // The last day of the era is a leap day: without the correction 1460 / 365 would give year 4
    // instead of 3.
    const DayNumber yoe = (doe - doe / 1460) / 365;                               // [0, 3]
    const DayNumber doy = doe - 365 * yoe;                                        // [0, 365]
    return from_march_based(era * 4 + yoe, doy);
}

namespace {

// The skipped 5 to 14 October 1582 count as Julian here, which days_of_month relies on to drop
// them.
bool before_gregorian_reform(const CivilDay& d) {
    if (d.year != 1582) return d.year < 1582;
    if (d.month != 10) return d.month < 10;
    return d.day < 15;
}

int month_length_guess_limit(int month) { return month == 2 ? 29 : 31; }

}  // namespace

DayNumber day_number_of(const CivilDay& date) {
    return before_gregorian_reform(date) ? julian_day_number(date) : gregorian_day_number(date);
}

DayNumber gregorian_day_number_of(const CivilDay& date) { return gregorian_day_number(date); }

DayNumber julian_day_number_of(const CivilDay& date) { return julian_day_number(date); }

CivilDay gregorian_day_of(DayNumber day_number) {
    const DayNumber z = day_number - 1721120;
    const DayNumber era = floor_div(z, 146097);
    const DayNumber doe = z - era * 146097;                                       // [0, 146096]
    // Takes out the leap days so that 365 divides evenly: doe 146096 becomes 146096 - 100 + 4 - 1
    // = 145999, year 399.
    const DayNumber yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const DayNumber doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    return from_march_based(era * 400 + yoe, doy);
}

CivilDay civil_day_of(DayNumber day_number) {
    return day_number < kFirstGregorianDay ? julian_day_of(day_number) : gregorian_day_of(day_number);
}

// Tries each candidate day and keeps those that survive the round trip: 5 October 1582 becomes
// 2299161 and returns as 15 October. In that month days[4] is therefore the 15th, so an index is
// not always day - 1.
int days_of_month(std::int64_t year, int month, DayNumber (&days)[31]) {
    int count = 0;
    for (int day = 1; day <= month_length_guess_limit(month); ++day) {
        const CivilDay date{year, month, day};
        const DayNumber z = day_number_of(date);
        const CivilDay back = civil_day_of(z);
        // A date past the month's end or inside the reform's gap comes back
        // as another date.
        if (back.year != year || back.month != month || back.day != day) continue;
        days[count++] = z;
    }
    return count;
}

int weekday_of(DayNumber day_number) {
    return static_cast<int>((day_number + 1) - floor_div(day_number + 1, 7) * 7);
}

UtcDateTime utc_date_time(double jd_ut) {
    // Whole seconds counted from the midnight that begins day number 0.
    const double seconds = std::round((jd_ut + 0.5) * kSecondsPerDay);
    // Splitting after the rounding lets 23:59:59.6 carry into the next date as 00:00:00.
    const double days = std::floor(seconds / kSecondsPerDay);
    const DayNumber second_of_day = static_cast<DayNumber>(seconds - days * kSecondsPerDay);  // [0, 86399]
    UtcDateTime t;
    t.date = gregorian_day_of(static_cast<DayNumber>(days));
    t.hour = static_cast<int>(second_of_day / 3600);
    t.minute = static_cast<int>(second_of_day / 60 % 60);
    t.second = static_cast<int>(second_of_day % 60);
    return t;
}

}  // namespace vorella
