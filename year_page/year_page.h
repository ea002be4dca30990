// A civil year at a glance: the twelve civil months as grids of days, each
// day with its date in the crescent calendar, the month starts with the
// verdict of their crescent, the Holy Days, and around the grids the
// Creation years the civil year touches and the fixed Hebrew calendar's
// feasts beside the crescent's. The HTML and SVG writers lay it out.
//
// build_year_page
//   Given:   records   the year's records (year_records.h), found
//   Returns: YearPage: the civil months of records.year (Julian calendar
//            before 15 October 1582, Gregorian from then, so October 1582
//            has 21 days), each day with its weekday, its crescent month
//            counted from Abib (1 to 13) and its day in that month (1 to
//            30), the month start's verdict and doubt on day 1, and the Holy
//            Days that fall on it
//   Notes:   a day of the crescent calendar begins at sunset on the
//            evening before the civil day it is shown on. The days before
//            Abib 1 belong to the crescent year begun the spring before.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "year_records.h"

namespace vorella::year_page {

struct DayCell {
    double day_number = 0;
    int day = 0;                 // of the civil month, 1 to 31
    int weekday = 0;             // 0 Sunday .. 6 Sabbath
    bool julian = false;         // a date of the Julian calendar
    int crescent_month = 0;      // 1 (Abib) to 13
    int crescent_day = 0;        // 1 to 30
    // On day 1 of a crescent month: the crescent's verdict and the doubt of the month start.
    Verdict verdict = Verdict::visible;
    Ambiguity ambiguity = Ambiguity::certain;
    std::vector<HolyDay> holy_days;  // in HolyDay order; at most two share a day

    bool month_begins() const { return crescent_day == 1; }
    bool sabbath() const { return weekday == 6; }
};

struct CivilMonth {
    int month = 0;               // 1 January .. 12 December
    std::vector<DayCell> days;   // in order; weekdays run on without a gap
};

// A Creation year as far as the civil year holds it.
struct CreationYearSpan {
    double year_after_creation = 0;
    double first_day = 0;        // day numbers of the first and last day in the civil year
    double last_day = 0;
    RestYear rest;
};

// A feast of the fixed calendar and the crescent calendar's day set beside it.
struct ComparedFeast {
    FixedFeastDay fixed;
    MatchedFeast crescent = MatchedFeast::passover;
    double crescent_day = 0;     // day number
    double difference = 0;       // crescent day minus fixed day
};

struct YearPage {
    long long year = 0;
    std::array<CreationYearSpan, 2> creation_years;  // the year before Abib 1, and from it
    std::array<CivilMonth, 12> months;
    std::vector<HolyDayNote> holy_day_notes;         // each note of the year's Holy Days once, in their order
    std::vector<ComparedFeast> comparison;           // the fixed calendar's feasts, in their order
};

// records.found() must hold.
YearPage build_year_page(const YearRecords& records);

}  // namespace vorella::year_page
