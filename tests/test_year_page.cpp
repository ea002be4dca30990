// The page of a civil year: its months hold every civil day once, and each
// day carries the crescent calendar's date and the Holy Days the dialogues
// give (VESPRA's printed 1995, PELLAN's 31 of the README's session).
#include "year_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "page_texts.h"
#include "year_records.h"

namespace {

using namespace vorella::year_page;
using vorella::HolyDay;

// Takes each test through the same two steps, the year's records and then the page built from
// them. A year without records fails the test under its number but does not stop the helper, as
// EXPECT_TRUE lets the code run on.
YearPage page_of(long long year) {
    const YearRecords records = year_records(year);
    EXPECT_TRUE(records.found()) << year;
    return build_year_page(records);
}

// Finds the day by its printed number and not by its position, because the two part in October
// 1582, where the 15th stands at index 4. The month runs from 1 to 12. The result refers into the
// page, so callers keep the page in a named variable for as long as they use the cell.
const DayCell& cell_of(const YearPage& page, int month, int day) {
    const std::vector<DayCell>& days = page.months[static_cast<std::size_t>(month) - 1].days;
    const auto cell = std::find_if(days.begin(), days.end(), [&](const DayCell& c) { return c.day == day; });
    EXPECT_NE(cell, days.end()) << month << "/" << day;
    return *cell;
}

// Follows the year as one chain of days. The previous cell is carried over the ends of months, so
// the first day of a month is held against the last day of the month before. Together with the
// month lengths this shows a missing or doubled day wherever it stands.
TEST(year_page, every_civil_day_stands_once_in_its_month_with_the_weekdays_running_on) {
    const struct {
        long long year;
        // Counts of cells, not numbers of last days: October 1582 has 4 + 17 = 21 cells although
        // its last day is the 31st.
        std::vector<int> lengths;
        // Tells whether 1 January is a Julian date. For 1582 it is true even though that year ends
        // in the Gregorian calendar.
        bool julian;
    } cases[] = {
        {2026, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}, false},
        {2024, {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}, false},
        {1900, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}, false},  // no leap day in the Gregorian calendar
        {1500, {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}, true},   // a leap day in the Julian
        {31, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}, true},
        // Thursday 4 October is followed by Friday 15 October.
        {1582, {31, 28, 31, 30, 31, 30, 31, 31, 30, 21, 30, 31}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const YearPage page = page_of(c.year);
        // Null until the first day is passed, since 1 January has no earlier cell on the page to
        // be compared with.
        const DayCell* previous = nullptr;
        for (std::size_t m = 0; m < 12; ++m) {
            const CivilMonth& month = page.months[m];
            EXPECT_EQ(month.month, static_cast<int>(m) + 1);
            EXPECT_EQ(static_cast<int>(month.days.size()), c.lengths[m]) << month.month;
            for (const DayCell& cell : month.days) {
                if (previous) {
                    // Day numbers ignore the change of calendars: 15 October 1582 must be exactly
                    // one more than 4 October, though the printed day jumps by eleven.
                    EXPECT_EQ(cell.day_number, previous->day_number + 1);
                    EXPECT_EQ(cell.weekday, (previous->weekday + 1) % 7);
                }
                previous = &cell;
            }
        }
        EXPECT_EQ(page.months.front().days.front().julian, c.julian);
        EXPECT_EQ(page.months.front().days.front().day, 1);
        EXPECT_EQ(page.months.back().days.back().day, 31);
    }
    // The loop checks only lengths and steps, so the two days beside the gap are also pinned by
    // name: weekday 4 is Thursday and weekday 5 is Friday, with the calendar changing between
    // them.
    const YearPage page = page_of(1582);
    EXPECT_EQ(cell_of(page, 10, 4).weekday, 4);
    EXPECT_TRUE(cell_of(page, 10, 4).julian);
    EXPECT_EQ(cell_of(page, 10, 15).weekday, 5);
    EXPECT_FALSE(cell_of(page, 10, 15).julian);
}

TEST(year_page, crescent_dates_count_the_days_of_each_month_from_abib) {
    for (const long long year : {1995LL, 1999LL, 2026LL, 31LL}) {
        SCOPED_TRACE(year);
        const YearPage page = page_of(year);
        const DayCell* previous = nullptr;
        for (const CivilMonth& month : page.months)
            for (const DayCell& cell : month.days) {
                // The civil year opens in the middle of a crescent year, so the first cell is
                // taken as it stands and the rules of succession start with the second.
                if (previous && cell.month_begins()) {
                    // A month of 29 or 30 days ends the day before.
                    EXPECT_GE(previous->crescent_day, 29) << cell.day_number;
                    EXPECT_LE(previous->crescent_day, 30) << cell.day_number;
                    // The number goes up by one or falls back to 1. The fall is accepted after any
                    // month, because a year can have a thirteenth: in 1999 month 13 begins on 20
                    // March and month 1 on 18 April.
                    EXPECT_TRUE(cell.crescent_month == previous->crescent_month + 1 || cell.crescent_month == 1);
                } else if (previous) {
                    EXPECT_EQ(cell.crescent_day, previous->crescent_day + 1) << cell.day_number;
                    EXPECT_EQ(cell.crescent_month, previous->crescent_month);
                }
                const bool abib_1 = std::find(cell.holy_days.begin(), cell.holy_days.end(), HolyDay::abib_1) !=
                                    cell.holy_days.end();
                // Comparing the two truth values checks both directions: the mark must stand on
                // 1/1 and must be absent from every other day.
                EXPECT_EQ(abib_1, cell.crescent_month == 1 && cell.crescent_day == 1) << cell.day_number;
                previous = &cell;
            }
    }
}

// Ties civil dates to crescent dates, Holy Days and weekdays. The rows also agree among
// themselves: in 1995 the Wave Offering is on 16 April, and 49 days later, the fiftieth day
// counting both ends, is Pentecost on 4 June.
TEST(year_page, holy_days_stand_on_the_days_the_dialogues_give) {
    const struct {
        long long year;
        int month, day;
        const char* crescent_date;
        // The complete list in its order, so an extra Holy Day fails as well as a missing one.
        // Empty stands for a day without any, such as 1 April 1995.
        std::vector<HolyDay> holy_days;
        // Counted from 0 for Sunday to 6 for Saturday.
        int weekday;
    } cases[] = {
        // VESPRA's printed Holy Days of 1995.
        {1995, 4, 2, "1/1", {HolyDay::abib_1}, 0},
        {1995, 4, 15, "1/14", {HolyDay::passover}, 6},
        {1995, 4, 16, "1/15", {HolyDay::unleavened_bread_first, HolyDay::wave_offering}, 0},
        {1995, 4, 22, "1/21", {HolyDay::unleavened_bread_last}, 6},
        {1995, 6, 4, "3/4", {HolyDay::pentecost}, 0},
        {1995, 9, 27, "7/1", {HolyDay::trumpets}, 3},
        {1995, 10, 6, "7/10", {HolyDay::atonement}, 5},
        {1995, 10, 18, "7/22", {HolyDay::great_last_day}, 3},
        {1995, 4, 1, "12/30", {}, 6},
        // PELLAN's 31: Abib 1 Thursday 10 April and the Passover Wednesday 23
        // April (proleptic Gregorian) are 12 and 25 April in the Julian calendar.
        {31, 4, 12, "1/1", {HolyDay::abib_1}, 4},
        {31, 4, 25, "1/14", {HolyDay::passover}, 3},
        {31, 6, 17, "3/7", {HolyDay::pentecost}, 0},
        // 1999: the crescent that began 20 March came before the equinox, so
        // its month is the thirteenth of the year before; Abib begins a month later.
        {1999, 3, 20, "13/1", {}, 6},
        {1999, 4, 18, "1/1", {HolyDay::abib_1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        const YearPage page = page_of(c.year);
        const DayCell& cell = cell_of(page, c.month, c.day);
        EXPECT_EQ(crescent_date_text(cell), c.crescent_date);
        EXPECT_EQ(cell.holy_days, c.holy_days);
        EXPECT_EQ(cell.weekday, c.weekday);
    }
}

TEST(year_page, a_month_start_says_its_verdict_and_doubt_as_the_listing_does) {
    // 1995's Abib: "Visible", no doubt; December 2026: "Prob. Visible", possibly a day later.
    const YearPage year_1995 = page_of(1995);
    const DayCell& abib = cell_of(year_1995, 4, 2);
    EXPECT_EQ(month_begins_text(abib), "Month 1");
    EXPECT_EQ(verdict_text(abib), "Visible");
    // A certain month start gives an empty text, not a phrase saying that there is no doubt.
    EXPECT_EQ(doubt_text(abib), "");
    const YearPage year_2026 = page_of(2026);
    const DayCell& tenth = cell_of(year_2026, 12, 11);
    EXPECT_EQ(month_begins_text(tenth), "Month 10");
    EXPECT_EQ(verdict_text(tenth), "Prob. Visible");
    EXPECT_EQ(doubt_text(tenth), "possibly one day later");
}

// A civil year holds parts of two crescent years, so the page has two creation lines. They meet at
// Abib 1: in 2026 the first ends on 20 March and the second begins on 21 March.
TEST(year_page, the_creation_years_and_the_fixed_calendar_frame_the_months) {
    const YearPage page = page_of(2026);
    EXPECT_EQ(creation_year_lines(page),
              (std::vector<std::string>{
                  "1 Jan to 20 Mar 2026: This is Year 6029 After Creation. This is a Sabbath Year.",
                  "21 Mar to 31 Dec 2026: This is Year 6030 After Creation.",
              }));
    EXPECT_EQ(title_text(page), "The Vorella calendar of 2026 CE");
    EXPECT_EQ(civil_calendar_text(page_of(1582)),
              "Civil dates in the Julian calendar to 4 October, in the Gregorian from 15 October");
    // As `vorella hebrew 2026 --compare` gives it.
    ASSERT_EQ(page.comparison.size(), 8u);
    // The last cell is the distance in days from the fixed calendar's feast to the crescent one:
    // from 2 April to 4 April is +2. The size is asserted beforehand because rows 1 and 7 are
    // reached by index.
    EXPECT_EQ(comparison_cells(page.comparison[1]),
              (std::vector<std::string>{"Pesach", "15 Nisan 5786", "Thursday, 2 Apr 2026", "Unleavened Bread",
                                        "Sabbath (Sat.), 4 Apr 2026", "+2"}));
    EXPECT_EQ(comparison_cells(page.comparison[7])[0], "Shemini Atzeret");
}

}  // namespace
