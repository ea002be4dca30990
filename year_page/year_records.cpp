/*
 * Gathers the results a page is drawn from, handing one site to the three lookups that take it;
 * nothing is checked here, so callers test found() before build_year_page.
 */
#include "year_records.h"

#include "evening_sky.h"

namespace vorella::year_page {

YearRecords year_records(long long year) {
    const double civil_year = static_cast<double>(year);
    const ReferenceSite site = jerusalem_site();
    YearRecords records;
    records.year = year;
    records.start_before = find_year_start(civil_year - 1, false, site);
    records.months_before = month_starts_of_year(civil_year - 1, false, site);
    records.months = month_starts_of_year(civil_year, false, site);
    records.comparison = compare_calendars(civil_year);
    return records;
}

}  // namespace vorella::year_page
