// The crescent calendar's Holy Days of a year, as VESPRA lists them, for
// setting beside the fixed calendar.
//
// crescent_holy_days
//   Given:   year   civil year, astronomical (year 0 is 1 BCE), as VESPRA's
//                   Holy Days section reads it
//   Returns: CrescentHolyDays, day numbers as VESPRA computes them at Jerusalem
//   Notes:   this file is the only place where ZETHRO calls the crescent
//            engine (the year start and the evening table of the seventh
//            month); it writes nothing.
#pragma once

namespace vorella {

struct CrescentHolyDays {
    bool found = false;               // false: no crescent for the first month (a year beyond the calculation)
    double first_month_ambiguity = 0; // 1 the month may begin a day earlier, 2 a day later, 3 no doubt
    double abib1 = 0;
    double passover = 0;              // Abib 14
    double unleavened_bread_first = 0;  // Abib 15
    double unleavened_bread_last = 0;   // Abib 21
    double wave_offering = 0;         // the Sunday within the Feast of Unleavened Bread
    double pentecost = 0;             // seven weeks later

    bool seventh_month_found = false;
    double seventh_month_ambiguity = 0;
    double trumpets = 0;              // day 1 of the seventh month
    double atonement = 0;             // day 10
    double tabernacles_first = 0;     // day 15
    double tabernacles_last = 0;      // day 21
    double great_last_day = 0;        // day 22
};

CrescentHolyDays crescent_holy_days(double year);

}  // namespace vorella
