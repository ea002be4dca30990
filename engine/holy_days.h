// The Holy Days of a year: the feasts of the first and seventh months, the
// year after Creation with its Sabbath or Jubilee, and the doubt notes, as
// the Holy Days report gives them at Jerusalem.
//
// holy_days_of_year
//   Given:   year   civil year, astronomical (year 0 is 1 BCE), as the Holy
//                   Days report reads it; a fraction is kept for the lunation
//            site   the observing site
//   Returns: HolyDaysOfYear: the year after Creation and its year of rest;
//            the year start (its evening tables and equinox); the feasts of
//            the first month; the seventh month's evening table and feasts;
//            and the eleven Holy Days as one list in HolyDay order, each
//            with its day number, weekday and note
//   Notes:   the first month's doubt holds for Abib 1, the Passover and the
//            Feast of Unleavened Bread; the Wave Offering and Pentecost move
//            only by a week, when a one-day move of Abib 1 carries Abib 21
//            across the week's end; the seventh month's doubt holds for its
//            five days. When the year start finds no crescent (a year beyond
//            the calculation) nothing after it is computed; found is false
//            also when the seventh month finds none. Nothing is written:
//            VESPRA's Holy Days report and vorella lay the record out.
//
// rest_year_of
//   Given:   year_after_creation   the Creation year (civil year + 4004)
//   Returns: RestYear: a Jubilee in every fiftieth year from Creation's
//            year 1, a Sabbath year in the seventh of each seven within
//            the fifty, otherwise none
//   Notes:   the fifty-year count is in doubles; a Sabbath year is one
//            whose place among the seven lies within 0.1 of a whole number
//            (after adding 0.001), as the calendar has always counted it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "evening_sky.h"
#include "evening_table.h"
#include "first_month_feasts.h"
#include "seventh_month_feasts.h"
#include "year_start.h"

namespace vorella {

// The year line of a Holy Days report: the opening, the year after
// Creation as a number item, the closing: "This is Year 5999 After Creation"
// ("This is Year -49 After Creation" before Creation).
inline constexpr std::string_view kYearAfterCreationOpening = "This is Year";
inline constexpr std::string_view kYearAfterCreationClosing = "After Creation";
std::string year_after_creation_line(double year_after_creation);

enum class RestKind { none, sabbath, jubilee };

struct RestYear {
    RestKind kind = RestKind::none;
    double jubilee = 0;  // when a Jubilee: its number from Creation (0: Creation's own year 1;
                         // negative before it)
};

RestYear rest_year_of(double year_after_creation);

// "This is a Sabbath Year.", "This is the 121st Jubilee Year", "This is a
// special 'Jubilee' Year."; empty for neither. The ordinal ending follows
// the last digit alone ("11st", "12nd"), as the calendar has always
// printed it.
std::string rest_year_line(const RestYear& rest);
// The same as a whole sentence, for the records, with the ordinal as
// English writes it ("This is the 111th Jubilee Year.", "This is the 1st
// Jubilee Year before Creation."); empty for neither.
std::string rest_year_sentence(const RestYear& rest);

enum class HolyDay {
    abib_1,
    passover,                // Abib 14
    unleavened_bread_first,  // Abib 15
    unleavened_bread_last,   // Abib 21
    wave_offering,
    pentecost,
    trumpets,                // day 1 of the seventh month
    atonement,
    tabernacles_first,
    tabernacles_last,
    great_last_day,
};
inline constexpr int kHolyDayCount = 11;

// The note beside a Holy Day: how it may move when its month start is in doubt.
enum class HolyDayNote {
    none,
    first_month_possibly_earlier,    // Abib 1, the Passover, Unleavened Bread: a day earlier
    first_month_possibly_later,      // ... a day later
    week_earlier_if_abib_1_earlier,  // the Wave Offering and Pentecost: a week earlier
    week_later_if_abib_1_later,      // ... a week later
    seventh_month_possibly_earlier,  // the seventh month's feasts: a day earlier
    seventh_month_possibly_later,    // ... a day later
};

// The line the Holy Days report writes for a note (once before or after
// the days it concerns); empty for none.
std::string_view holy_day_note_line(HolyDayNote note);

// The note as a whole sentence about the one day that carries it, for the
// records written one day at a time ("Could be one day later: the crescent
// of the seventh month may be seen a day later."); empty for none.
std::string_view holy_day_note_sentence(HolyDayNote note);

// The note as a whole sentence about the days it concerns, for a page that
// lists a year's notes apart from its days; empty for none.
std::string_view holy_day_note_summary(HolyDayNote note);

struct DatedHolyDay {
    HolyDay holy_day = HolyDay::abib_1;
    double day_number = 0;
    double weekday = 0;  // 0 Sunday .. 6 Sabbath (kWeekdayThreshold)
    HolyDayNote note = HolyDayNote::none;
};

struct HolyDaysOfYear {
    double year = 0;                 // astronomical, as entered
    double year_after_creation = 0;  // year + kCreationYearOffset
    RestYear rest;                   // of year_after_creation
    YearStart start;                 // the year start, with its evening tables
    // When start.found:
    FirstMonthFeasts first_month;
    SeventhMonthFeasts seventh_month;  // its evening table; the feasts when table.result.found
    // When found: the eleven days of first_month and seventh_month as one list,
    // in HolyDay order (days[i].holy_day == HolyDay(i)).
    std::vector<DatedHolyDay> days;
    bool found = false;              // the year start and the seventh month both found a crescent
};

HolyDaysOfYear holy_days_of_year(double year, const ReferenceSite& site);

// The note of the first month's days, of the two Sunday feasts and of the
// seventh month's days.
HolyDayNote first_month_note(Ambiguity ambiguity);
HolyDayNote sunday_feasts_note(WeekShift shift);
HolyDayNote seventh_month_note(Ambiguity ambiguity);

}  // namespace vorella
