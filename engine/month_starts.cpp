/*
 * Lists consecutive months by running one evening table per lunation, starting from the lunation
 * of the given year and stepping by one. Each table yields a month's first day, and that day also
 * closes the month before it. The doubt texts word the ambiguity stored with each month.
 */
#include "month_starts.h"

#include "calculation_bound.h"
#include "day_numbers.h"
#include "year_start.h"

namespace vorella {

MonthStartsOfYear month_starts_of_year(double year, bool historical_bce, const ReferenceSite& site) {
    MonthStartsOfYear result;
    result.year = year;
    double k = lunation_for_year(year, historical_bce);
    for (int number = 1; number <= kMonthsListed; ++number) {
        EveningTable table = run_evening_table(k, site);
        if (!table.result.found) {
            // Without rows there is no evening to compare with the year, so the year counts as too
            // far. The table is handed on only when the year is within the calculation.
            result.too_far = table.rows.empty() || !within_calculation(table.rows.front().sky.day,
                                                                          astronomical_year_of(year, historical_bce));
            if (!result.too_far) result.unfinished_table = std::move(table);
            return result;
        }
        MonthStart month;
        month.number = number;
        month.crescent_evening = table.result.day;
        month.first_day = table.result.first_day_of_month;
        month.weekday = weekday_number(month.first_day, kWeekdayThreshold);
        // Like the other readings of the table, this must come before the table is moved into the
        // month.
        month.verdict = table.rows.back().verdict;
        month.ambiguity = table.result.ambiguity;
        month.table = std::move(table);
        // Only the first month is tested against the year; the later ones follow it lunation by
        // lunation.
        if (result.months.empty() && !within_calculation(month.first_day, astronomical_year_of(year, historical_bce))) {
            result.too_far = true;
            return result;
        }
        // This must run before push_back, while back() is still the earlier month: first days 100
        // and 129 give it a length of 29.
        if (!result.months.empty()) result.months.back().length = month.first_day - result.months.back().first_day;
        result.months.push_back(std::move(month));
        k = k + 1;
    }
    result.found = true;
    return result;
}

std::string_view month_start_doubt_sentence(Ambiguity ambiguity) {
    switch (ambiguity) {
        case Ambiguity::possibly_later: return "Could be one day later: the month's crescent may be seen a day later.";
        case Ambiguity::possibly_earlier:
            return "Could be one day earlier: the month's crescent may be seen a day earlier.";
        case Ambiguity::certain: break;
    }
    return {};
}

std::string_view counted_day_doubt_sentence(Ambiguity ambiguity) {
    switch (ambiguity) {
        case Ambiguity::possibly_later:
            return "Could be one day later: the crescent that began its month may be seen a day later.";
        case Ambiguity::possibly_earlier:
            return "Could be one day earlier: the crescent that began its month may be seen a day earlier.";
        case Ambiguity::certain: break;
    }
    return {};
}

// These are bare words without capital or full stop, to be set into a line; the two functions
// above give whole sentences.
std::string_view month_start_doubt_words(Ambiguity ambiguity) {
    switch (ambiguity) {
        case Ambiguity::possibly_later: return "possibly one day later";
        case Ambiguity::possibly_earlier: return "possibly one day earlier";
        case Ambiguity::certain: break;
    }
    return {};
}

}  // namespace vorella
