// The month starts of a year: the first days of fourteen months from the
// spring of a year, one evening table after another, as the new-moon
// listing gives them for preparing a solar-lunar calendar.
//
// month_starts_of_year
//   Given:   year            civil year as entered; a fraction starts the
//                            months during the year (1989.5: September)
//            historical_bce  read a negative year as counted before the
//                            common era without a year 0 (the listing's
//                            reading: -4003 is astronomical -4002)
//            site            the observing site
//   Returns: MonthStartsOfYear: for each month from the lunation of the
//            year's spring (lunation_for_year) its number (1 to 14), the
//            evening table that found its crescent, its first day as a day
//            number with the weekday, the verdict of the evening that
//            began it, the one-day doubt, and its length in days when the
//            next month's start is known
//   Notes:   no equinox test is made: the first month need not be Abib.
//            The months stop at the first evening table that finds no
//            crescent (years beyond the calculation; the later months
//            would fare no better): found is false, months holds those
//            before it and unfinished_table the table that gave up. The
//            last month listed has no known length (its successor is not
//            computed); a month of 29 or 30 days reads as such. Nothing is
//            written: VESPRA's listing and vorella's months command lay
//            the record out.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "evening_sky.h"
#include "evening_table.h"

namespace vorella {

// The listing shows the first days of this many months from the year's spring.
inline constexpr int kMonthsListed = 14;

struct MonthStart {
    int number = 0;                            // 1 for the first month listed .. kMonthsListed
    EveningTable table;                        // the evenings examined; the last one saw the crescent
    double crescent_evening = 0;               // day number of that evening (table.result.day)
    double first_day = 0;                      // day number of day 1 (table.result.first_day_of_month)
    double weekday = 0;                        // of first_day, 0 Sunday .. 6 Sabbath (kWeekdayThreshold)
    Verdict verdict = Verdict::visible;        // of the crescent evening: visible, probably_visible
                                               // or probably_not_visible
    Ambiguity ambiguity = Ambiguity::certain;  // the one-day doubt of first_day, from the verdict
    std::optional<double> length;              // days from first_day to the next month's first day;
                                               // empty for the last month listed
};

struct MonthStartsOfYear {
    double year = 0;                           // as entered
    std::vector<MonthStart> months;            // kMonthsListed of them when found
    std::optional<EveningTable> unfinished_table;  // when not found: the table that found no crescent
    bool found = false;                        // false: a month found no crescent, or too far
    bool too_far = false;                      // the year lies beyond the calculation: the first
                                               // month's day, or evening, is no answer for it
};

MonthStartsOfYear month_starts_of_year(double year, bool historical_bce, const ReferenceSite& site);

// The words of a month start's doubt: "possibly one day later" or
// "possibly one day earlier"; empty when the start is certain.
std::string_view month_start_doubt_words(Ambiguity ambiguity);

// The doubt as a whole sentence about the day a month begins ("Could be one
// day later: the month's crescent may be seen a day later."); empty when
// the start is certain.
std::string_view month_start_doubt_sentence(Ambiguity ambiguity);
// The same about a day counted in such a month (the Flood's days).
std::string_view counted_day_doubt_sentence(Ambiguity ambiguity);

}  // namespace vorella
