// The two searches over a range of years, one year at a time: the years in
// which Abib 1 could fall on a Sunday, so that the seventh day of the
// Creation week is the Sabbath (reckoned at 42 E, 38.5 N), and the years in
// which the Passover could fall on the Sabbath, so that the Wave Offering
// is the next day, as at the crossing of the Jordan (35.6 E, 31.83 N).
//
// searched_year
//   Given:   search  which of the two
//            year    civil year as entered; a negative year is counted
//                    before the common era without a year 0
//            site    search_site(search)
//   Returns: SearchedYear: the year start at the site, the reported day
//            (Abib 1, or the Passover 13 days later) with its weekday as
//            the searches count it (kMirethWeekdayThreshold), and the
//            year's verdict
//   Notes:   found is false when the year start found no crescent (a year
//            beyond the calculation); nothing after it is computed.
//
// year_verdict
//   Given:   search, the doubt of the month start, the reported day's
//            weekday (0 Sunday .. 6 Sabbath)
//   Returns: YearVerdict: whether the year is singled out and the remark
//            it brings
//   Notes:   a certain month start singles out a Sunday Abib 1 or a
//            Sabbath Passover; a month start that may be a day later or
//            earlier also singles out the day before or after it, and the
//            wanted day itself with a remark that the move would lose it.
//
// Nothing here is written: MIRETH and vorella's search command lay the
// records out, with the words below.
#pragma once

#include <string>
#include <string_view>

#include "evening_sky.h"
#include "evening_table.h"
#include "year_start.h"

namespace vorella {

enum class YearSearch { creation, jordan };

// The remark of a singled-out year.
enum class SearchRemark {
    none,
    seventh_day_is_sabbath,            // creation, certain Sunday (on paper only)
    sabbath_if_abib_1_later,           // creation, Sabbath possibly a day later
    not_sabbath_if_abib_1_later,       // creation, Sunday possibly a day later
    sabbath_if_abib_1_earlier,         // creation, Monday possibly a day earlier
    not_sabbath_if_abib_1_earlier,     // creation, Sunday possibly a day earlier
    wave_offering_next_day,            // jordan, certain Sabbath
    next_day_if_passover_later,        // jordan, Friday possibly a day later
    next_day_unless_passover_later,    // jordan, Sabbath possibly a day later
    next_day_if_passover_earlier,      // jordan, Sunday possibly a day earlier
    next_day_unless_passover_earlier,  // jordan, Sabbath possibly a day earlier
};

struct YearVerdict {
    bool selected = false;                   // the year is singled out (and printed, when printing)
    SearchRemark remark = SearchRemark::none;
};

YearVerdict year_verdict(YearSearch search, Ambiguity ambiguity, double weekday);

// The observing site of a search: its longitude and latitude, with the
// zone clock and the sunset and moonset offsets of Jerusalem.
ReferenceSite search_site(YearSearch search);

struct SearchedYear {
    YearSearch search = YearSearch::creation;
    double year = 0;                           // as entered
    YearStart start;                           // at the search's site, the year read before the common era
    // When found:
    double reported_day = 0;                   // day number of Abib 1 or the Passover
    double weekday = 0;                        // of reported_day (kMirethWeekdayThreshold)
    Ambiguity ambiguity = Ambiguity::certain;  // of the month start
    YearVerdict verdict;
    bool found = false;                        // false: the year start found no crescent
};

SearchedYear searched_year(YearSearch search, double year, const ReferenceSite& site);

// The words before the reported day's weekday and date: "Abib 1 is",
// "Passover is (though possibly one day later)" ...
std::string_view verdict_first_text(YearSearch search, Ambiguity ambiguity);
// The remark on the screen (a line of its own; empty for none and for a
// remark that is printed only) and on paper (the printed year's last line).
std::string_view remark_screen_line(SearchRemark remark);
std::string_view remark_printed_line(SearchRemark remark);

// A searched year's verdict and remark as whole sentences, for the records
// written one year at a time: "Abib 1 falls on a Sunday, though possibly
// one day later.", "If Abib 1 is a day later, the seventh day is not the
// Sabbath."; the remark is empty for none.
std::string verdict_sentence(YearSearch search, Ambiguity ambiguity, double weekday);
std::string_view remark_sentence(SearchRemark remark);

}  // namespace vorella
