#include "year_page.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "date_texts.h"
#include "day_numbers.h"

namespace vorella::year_page {

namespace {

// The Julian calendar's 1 January lies within this many days of the
// Gregorian one in the years 1 to 9999 (ten days at most before 1583).
constexpr double kCalendarsApart = 20;

// The first day number of civil year `year`.
double first_civil_day(double year) {
    double z = gregorian_to_day_number(1, 1, year).day_number - kCalendarsApart;
    while (civil_date(z).year < year) z = z + 1;
    return z;
}

// The months of both listings once each, in order: the listing of the
// spring before runs on into the months the year's own listing begins with.
std::vector<const MonthStart*> months_in_order(const YearRecords& records) {
    std::vector<const MonthStart*> months;
    for (const MonthStart& month : records.months_before.months) months.push_back(&month);
    for (const MonthStart& month : records.months.months)
        if (month.table.lunation > months.back()->table.lunation) months.push_back(&month);
    return months;
}

// The crescent month that holds day z: the last month begun on or before it.
const MonthStart& month_holding(const std::vector<const MonthStart*>& months, double z) {
    std::size_t i = 0;
    while (i + 1 < months.size() && months[i + 1]->first_day <= z) ++i;
    return *months[i];
}

std::vector<ComparedFeast> compared_feasts(const CalendarComparison& comparison) {
    std::vector<ComparedFeast> feasts;
    for (const FixedFeastDay& fixed : comparison.fixed.feasts) {
        // The crescent day set beside a feast is the pair whose fixed day is its first day.
        for (const MatchedDay& matched : comparison.days)
            if (matched.fixed_day == fixed.first_day)
                feasts.push_back({fixed, matched.feast, matched.crescent_day, matched.difference});
    }
    return feasts;
}

std::vector<HolyDayNote> notes_of(const HolyDaysOfYear& holy_days) {
    std::vector<HolyDayNote> notes;
    for (const DatedHolyDay& day : holy_days.days)
        if (day.note != HolyDayNote::none && std::find(notes.begin(), notes.end(), day.note) == notes.end())
            notes.push_back(day.note);
    return notes;
}

}  // namespace

YearPage build_year_page(const YearRecords& records) {
    const double year = static_cast<double>(records.year);
    const double first_day = first_civil_day(year);
    const double last_day = first_civil_day(year + 1) - 1;
    const HolyDaysOfYear& holy_days = records.comparison.crescent;
    const YearStart& start_before = records.start_before;
    const YearStart& start = holy_days.start;
    const std::vector<const MonthStart*> months = months_in_order(records);
    if (months.front()->table.lunation > start_before.lunation || months.back()->first_day <= last_day)
        throw std::logic_error("the month starts do not cover the civil year");

    YearPage page;
    page.year = records.year;
    page.creation_years = {{
        {year - 1 + kCreationYearOffset, first_day, start.abib1_jd - 1, rest_year_of(year - 1 + kCreationYearOffset)},
        {holy_days.year_after_creation, start.abib1_jd, last_day, holy_days.rest},
    }};
    page.holy_day_notes = notes_of(holy_days);
    page.comparison = compared_feasts(records.comparison);

    for (double z = first_day; z <= last_day; z = z + 1) {
        const CivilDate date = civil_date(z);
        CivilMonth& civil_month = page.months[static_cast<std::size_t>(date.month) - 1];
        civil_month.month = static_cast<int>(date.month);

        const MonthStart& month = month_holding(months, z);
        // Months count from Abib of the crescent year that holds the month.
        const double abib = month.first_day >= start.abib1_jd ? start.lunation : start_before.lunation;

        DayCell cell;
        cell.day_number = z;
        cell.day = static_cast<int>(date.day);
        cell.weekday = static_cast<int>(weekday_number(z, kWeekdayThreshold));
        cell.julian = z < kFirstGregorianDay;
        cell.crescent_month = static_cast<int>(month.table.lunation - abib) + 1;
        cell.crescent_day = static_cast<int>(z - month.first_day) + 1;
        cell.verdict = month.verdict;
        cell.ambiguity = month.ambiguity;
        for (const DatedHolyDay& holy_day : holy_days.days)
            if (holy_day.day_number == z) cell.holy_days.push_back(holy_day.holy_day);
        civil_month.days.push_back(std::move(cell));
    }
    return page;
}

}  // namespace vorella::year_page
