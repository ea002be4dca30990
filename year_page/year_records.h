// The library's records a civil year's page is drawn from: the month
// starts of the two crescent years the civil year touches, and the
// comparison of the two calendars, which holds the crescent calendar's
// Holy Days of the year.
//
// year_records
//   Given:   year   civil year, 1 to 9999 (astronomical and common-era
//                   numbering agree there)
//   Returns: YearRecords at Jerusalem: the year start of year - 1 (its
//            Abib 1 begins the crescent year that 1 January falls in), the
//            month starts from the spring of year - 1 and from the spring
//            of year (together every month from that Abib to the spring
//            after 31 December), and compare_calendars(year)
//   Notes:   the records are those the month listing, the Holy Days report
//            and the comparison of the two calendars give, so that every
//            date on the page is theirs. found() is false when one of them
//            found no crescent.
#pragma once

#include "calendar_comparison.h"
#include "month_starts.h"
#include "year_start.h"

namespace vorella::year_page {

struct YearRecords {
    long long year = 0;
    YearStart start_before;            // of year - 1
    MonthStartsOfYear months_before;   // from the spring of year - 1
    MonthStartsOfYear months;          // from the spring of year
    CalendarComparison comparison;     // of year; comparison.crescent holds its Holy Days

    bool found() const {
        return start_before.found && months_before.found && months.found && comparison.crescent.found;
    }
};

YearRecords year_records(long long year);

}  // namespace vorella::year_page
