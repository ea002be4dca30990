/*
 * Checks the fixed Hebrew calendar from its month arithmetic up to the feasts of a civil year. The
 * molad of Tishri gives a weekday and time, the postponements turn it into 1 Tishri, two
 * neighbouring 1 Tishris give a year's length, and that length settles its months and so each
 * date. Known years are compared with fixed figures, while long ranges are walked day by day to
 * show that the conversions in both directions agree. Days, years and months are all doubles
 * holding whole numbers, and a value that is no valid year or date comes back as NaN or as not
 * found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "day_numbers.h"
#include "hebrew_calendar.h"

using namespace vorella;

namespace {

// Proleptic Gregorian ISO date of a day number: "2026-04-02", "-3760-09-07".
std::string iso(double z) {
    const CivilDate date = day_number_to_gregorian(z);
    char text[32];
    // The year is not padded, so tables must write year 1 as "1-03-26"; month and day are padded
    // to two digits. The fields are doubles, hence %.0f rather than an integer format.
    std::snprintf(text, sizeof text, "%.0f-%02.0f-%02.0f", date.year, date.month, date.day);
    return text;
}

// The feast's enumerator is its index in the array, so the order of FixedFeast and of the records
// must stay the same.
double feast_day(const FixedCalendarYear& year, FixedFeast feast) {
    return year.feasts[static_cast<std::size_t>(feast)].first_day;
}

}  // namespace

// Figures of these years are those hebcal gives.
TEST(hebrew_calendar, feasts_of_known_civil_years) {
    // A civil year touches two Hebrew years: spring_length belongs to the one that holds Pesach,
    // autumn_length to the one that begins at Rosh Hashanah.
    struct Case {
        double civil_year;
        const char* passover;  // 14 Nisan
        const char* pesach;    // 15 Nisan
        const char* shavuot;
        const char* rosh_hashanah;
        double spring_length;
        double autumn_length;
    };
    const Case cases[] = {
        {2026, "2026-04-01", "2026-04-02", "2026-05-22", "2026-09-12", 354, 385},  // the next year is a leap year
        {2013, "2013-03-25", "2013-03-26", "2013-05-15", "2013-09-05", 353, 385},  // earliest Pesach of 1900-2100
        {2043, "2043-04-24", "2043-04-25", "2043-06-14", "2043-10-05", 385, 353},  // latest Pesach of 1900-2100
        {1929, "1929-04-24", "1929-04-25", "1929-06-14", "1929-10-05", 385, 353},  // the same, with a deficient year
        {2024, "2024-04-22", "2024-04-23", "2024-06-12", "2024-10-03", 383, 355},  // Pesach after Adar II
        {1, "1-03-26", "1-03-27", "1-05-16", "1-09-06", 355, 383},
        {9999, "9999-05-24", "9999-05-25", "9999-07-14", "9999-11-04", 385, 354},
    };
    for (const Case& c : cases) {
        const FixedCalendarYear year = fixed_calendar_year(c.civil_year);
        ASSERT_TRUE(year.found) << c.civil_year;
        // The Hebrew year changes in autumn: 2026 has its spring feasts in 5786 and its autumn
        // feasts in 5787.
        EXPECT_EQ(year.spring_year.year, c.civil_year + 3760);
        EXPECT_EQ(year.autumn_year.year, c.civil_year + 3761);
        EXPECT_EQ(iso(feast_day(year, FixedFeast::passover)), c.passover) << c.civil_year;
        EXPECT_EQ(iso(feast_day(year, FixedFeast::pesach)), c.pesach) << c.civil_year;
        // The offsets are differences of day of the month: Pesach VII is 21 Nisan, 6 days after
        // the 15th, and the 10th, 15th and 22nd of Tishri lie 9, 14 and 21 days after the 1st.
        EXPECT_EQ(feast_day(year, FixedFeast::pesach_vii), feast_day(year, FixedFeast::pesach) + 6) << c.civil_year;
        EXPECT_EQ(iso(feast_day(year, FixedFeast::shavuot)), c.shavuot) << c.civil_year;
        EXPECT_EQ(iso(feast_day(year, FixedFeast::rosh_hashanah)), c.rosh_hashanah) << c.civil_year;
        EXPECT_EQ(feast_day(year, FixedFeast::yom_kippur), feast_day(year, FixedFeast::rosh_hashanah) + 9);
        EXPECT_EQ(feast_day(year, FixedFeast::sukkot), feast_day(year, FixedFeast::rosh_hashanah) + 14);
        EXPECT_EQ(feast_day(year, FixedFeast::shemini_atzeret), feast_day(year, FixedFeast::rosh_hashanah) + 21);
        EXPECT_EQ(year.spring_year.length, c.spring_length) << c.civil_year;
        EXPECT_EQ(year.autumn_year.length, c.autumn_length) << c.civil_year;
        // Common years end at 355 days and leap years start at 383, so any limit between them
        // separates the two kinds.
        EXPECT_EQ(year.autumn_year.leap, c.autumn_length > 370) << c.civil_year;
    }
}

TEST(hebrew_calendar, feast_records_carry_names_dates_weekdays_and_the_week_of_sukkot) {
    const FixedCalendarYear year = fixed_calendar_year(2026);
    struct Expected { const char* name; double day; double month; double year; double weekday; };
    // Rows follow the order of FixedFeast. Weekdays count from Sunday as 0, so Wednesday 1 April
    // 2026 is 3 and Sabbath 12 September is 6.
    const Expected expected[kFixedFeastCount] = {
        {"Passover (14 Nisan)", 14, kNisan, 5786, 3}, {"Pesach", 15, kNisan, 5786, 4},
        {"Pesach VII", 21, kNisan, 5786, 3},          {"Shavuot", 6, kSivan, 5786, 5},
        {"Rosh Hashanah", 1, kTishri, 5787, 6},       {"Yom Kippur", 10, kTishri, 5787, 1},
        {"Sukkot", 15, kTishri, 5787, 6},             {"Shemini Atzeret", 22, kTishri, 5787, 6},
    };
    for (std::size_t i = 0; i < kFixedFeastCount; ++i) {
        const FixedFeastDay& day = year.feasts[i];
        EXPECT_EQ(fixed_feast_name(day.feast), expected[i].name);
        EXPECT_EQ(day.hebrew_date.day, expected[i].day) << expected[i].name;
        EXPECT_EQ(day.hebrew_date.month, expected[i].month) << expected[i].name;
        EXPECT_EQ(day.hebrew_date.year, expected[i].year) << expected[i].name;
        EXPECT_EQ(day.weekday, expected[i].weekday) << expected[i].name;
        // Only Sukkot spans several days in these records: seven, 15 to 21 Tishri, so last_day is
        // first_day + 6. In 2026 that is 26 September to 2 October.
        EXPECT_EQ(day.last_day, day.first_day + (day.feast == FixedFeast::sukkot ? 6 : 0)) << expected[i].name;
    }
    EXPECT_EQ(iso(year.feasts[static_cast<std::size_t>(FixedFeast::sukkot)].last_day), "2026-10-02");
}

// Each way Rosh Hashanah is moved on from the day of its molad, with the
// molad of Tishri (weekday, hours since 6 pm, parts) that causes it.
TEST(hebrew_calendar, rosh_hashanah_and_the_postponements) {
    struct Case {
        double year;
        double weekday, hours, parts;  // of the molad of Tishri
        const char* rosh_hashanah;
        double days_moved;
    };
    // Noon is 18 hours here. The two rarer rules keep year lengths legal. A common year starting
    // from Tuesday 9 h 204 p would put the next molad 4 days 8 h 876 p further in the week, at
    // Sabbath 18 h 0 p, which moves to Monday and makes 356 days. Without the Monday rule the leap
    // year before could shrink to 382 days.
    const Case cases[] = {
        {5787, 6, 2, 1063, "2026-09-12", 0},   // Sabbath morning: the day of the molad
        {5780, 0, 11, 905, "2019-09-30", 1},   // never on a Sunday
        {5786, 1, 18, 187, "2025-09-23", 1},   // at or after noon: the next day
        {5781, 4, 20, 701, "2020-09-19", 2},   // after noon on Thursday, never on a Friday: Sabbath
        {5789, 2, 9, 368, "2028-09-21", 2},    // common year, Tuesday from 9 h 204 p: Thursday
        {5766, 1, 16, 876, "2005-10-04", 1},   // after a leap year, Monday from 15 h 589 p: Tuesday
        {5840, 2, 4, 711, "2079-09-26", 0},    // Tuesday early in a common year stays
        {1, 1, 5, 204, "-3760-09-07", 0},      // the epoch
    };
    for (const Case& c : cases) {
        const Molad molad = molad_of_tishri(c.year);
        EXPECT_EQ(molad.weekday, c.weekday) << c.year;
        EXPECT_EQ(molad.hours, c.hours) << c.year;
        EXPECT_EQ(molad.parts, c.parts) << c.year;
        // The molad's day number names the day that began at 6 pm the evening before, so its
        // weekday must match the one counted from the parts.
        EXPECT_EQ(hebrew_weekday(molad.day_number), molad.weekday) << c.year;
        const double first_day = rosh_hashanah_day(c.year);
        EXPECT_EQ(iso(first_day), c.rosh_hashanah) << c.year;
        EXPECT_EQ(first_day - molad.day_number, c.days_moved) << c.year;
    }
    EXPECT_EQ(rosh_hashanah_day(1), 347998);
    EXPECT_EQ(hebrew_weekday(347998), 1);  // a Monday
    // The same day reads 7 October in the Julian calendar and 7 September in the proleptic
    // Gregorian one of the table above. Years are counted with a year 0, which makes 3761 BCE the
    // year -3760.
    const CivilDate epoch = day_number_to_julian(347998);
    EXPECT_EQ(epoch.day, 7);
    EXPECT_EQ(epoch.month, 10);
    EXPECT_EQ(epoch.year, -3760);  // 3761 BCE
}

TEST(hebrew_calendar, molad_of_nisan) {
    // hebcal: Wednesday 4:34 pm and 13 parts, that is 22 hours 625 parts after 6 pm on Tuesday.
    const Molad nisan = molad_of_nisan(5786);
    // A minute has 18 parts, so 4:34 pm and 13 parts is 22 hours and 34 * 18 + 13 = 625 parts
    // after 6 pm. The day is therefore already Wednesday, 3.
    EXPECT_EQ(nisan.weekday, 3);
    EXPECT_EQ(nisan.hours, 22);
    EXPECT_EQ(nisan.parts, 625);
    EXPECT_EQ(iso(nisan.day_number), "2026-03-18");
    // Six months after Tishri in a common year, seven in a leap year.
    EXPECT_EQ(molad_of_nisan(5786).day_number, molad_of_month(months_before_hebrew_year(5786) + 6).day_number);
    EXPECT_EQ(molad_of_nisan(5787).day_number, molad_of_month(months_before_hebrew_year(5787) + 7).day_number);
    // Before the epoch the count runs backward by whole mean months.
    const Molad before = molad_of_month(-1);
    // Month 0 is the molad of the epoch, 5 h 204 p. Going back 29 days 12 h 793 p makes the time
    // negative, so one more day is borrowed, 30 in all, and its 25920 parts are added: 5604 +
    // 25920 - 13753 = 17771 parts, or 16 h 491 p.
    EXPECT_EQ(before.day_number, 347998 - 30);
    EXPECT_EQ(before.hours * 1080 + before.parts, 5 * 1080 + 204 + 25920 - (12 * 1080 + 793));
}

TEST(hebrew_calendar, leap_years_of_the_cycle_and_the_six_kinds_of_year) {
    for (double year = 5777; year <= 5795; ++year) {  // one cycle: 5777 is its first year
        // 5776 is 304 * 19, so in_cycle runs from 1 to 19.
        const double in_cycle = year - 5776;
        const bool leap = in_cycle == 3 || in_cycle == 6 || in_cycle == 8 || in_cycle == 11 || in_cycle == 14 ||
                          in_cycle == 17 || in_cycle == 19;
        EXPECT_EQ(is_hebrew_leap_year(year), leap) << year;
        EXPECT_EQ(months_in_hebrew_year(year), leap ? 13 : 12) << year;
    }
    // Years 1 to 3 hold 12 + 12 + 13 months, and a whole cycle holds 12 * 12 + 7 * 13 = 235.
    EXPECT_EQ(months_before_hebrew_year(4), 37);
    EXPECT_EQ(months_before_hebrew_year(20) - months_before_hebrew_year(1), 235);

    struct Case { double year; double length; HebrewYearKind kind; double heshvan, kislev; };
    // Heshvan and Kislev alone absorb the difference between the kinds: 29 and 29, 29 and 30, or
    // 30 and 30 days. A leap year adds the 30 days of Adar I, so 353 becomes 383.
    const Case cases[] = {
        {5781, 353, HebrewYearKind::deficient, 29, 29}, {5786, 354, HebrewYearKind::regular, 29, 30},
        {5780, 355, HebrewYearKind::complete, 30, 30},  {5765, 383, HebrewYearKind::deficient, 29, 29},
        {5806, 384, HebrewYearKind::regular, 29, 30},   {5787, 385, HebrewYearKind::complete, 30, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hebrew_year_length(c.year), c.length) << c.year;
        EXPECT_EQ(hebrew_year_kind(c.year), c.kind) << c.year;
        EXPECT_EQ(hebrew_month_length(c.year, kHeshvan), c.heshvan) << c.year;
        EXPECT_EQ(hebrew_month_length(c.year, kKislev), c.kislev) << c.year;
    }
    EXPECT_EQ(hebrew_year_kind_word(HebrewYearKind::deficient), "deficient");
    EXPECT_EQ(hebrew_month_name(5787, kAdar), "Adar I");
    EXPECT_EQ(hebrew_month_name(5786, kAdar), "Adar");
    EXPECT_EQ(hebrew_month_name(5787, kAdarII), "Adar II");
    // A common year gives month 13 a length of 0 instead of an error, which lets the sum over 13
    // months in the next test serve both kinds of year.
    EXPECT_EQ(hebrew_month_length(5786, kAdarII), 0);
    EXPECT_EQ(hebrew_month_length(5787, kAdar), 30);
}

// Across years before the epoch, around it and far ahead: every year is
// 353..355 or 383..385 days filled by its months, and walking day by day
// the date moves on by one day and through the months in their order.
TEST(hebrew_calendar, days_walk_through_the_months_and_convert_back) {
    const double ranges[][2] = {{-4000, 10}, {5700, 5800}, {13700, 13800}};
    for (const auto& range : ranges) {
        // Starting from the day before the range lets its very first day pass through the same
        // checks. Since previous is carried on from year to year, the step over each new year is
        // checked too.
        HebrewDate previous = hebrew_from_day_number(rosh_hashanah_day(range[0]) - 1);
        for (double year = range[0]; year < range[1]; ++year) {
            const double length = hebrew_year_length(year);
            const double lengths[] = {353, 354, 355, 383, 384, 385};
            ASSERT_NE(std::find(std::begin(lengths), std::end(lengths), length), std::end(lengths)) << year;
            double months = 0;
            for (double month = 1; month <= 13; ++month) months += hebrew_month_length(year, month);
            ASSERT_EQ(months, length) << year;

            const double first = rosh_hashanah_day(year);
            for (double z = first; z < first + length; ++z) {
                const HebrewDate date = hebrew_from_day_number(z);
                ASSERT_EQ(day_number_from_hebrew(date), z) << z;
                if (date.day > 1) {
                    ASSERT_EQ(date.day, previous.day + 1) << z;
                    ASSERT_EQ(date.month, previous.month) << z;
                } else {
                    ASSERT_EQ(previous.day, hebrew_month_length(previous.year, previous.month)) << z;
                    // Months are numbered from Nisan although the year begins at Tishri. Nisan
                    // follows month 13 in a leap year and Adar in a common one; in a leap year
                    // Adar goes on to Adar II by the last case.
                    const double expected_month = previous.month == kElul                       ? kTishri
                                                  : previous.month == 13                         ? kNisan
                                                  : previous.month == kAdar && !is_hebrew_leap_year(year) ? kNisan
                                                                                                 : previous.month + 1;
                    ASSERT_EQ(date.month, expected_month) << z;
                }
                // The year number moves on only at 1 Tishri; passing from Adar to Nisan leaves it
                // unchanged.
                ASSERT_EQ(date.year, previous.month == kElul && date.day == 1 ? previous.year + 1 : previous.year) << z;
                previous = date;
            }
        }
    }
}

TEST(hebrew_calendar, far_years_and_values_that_are_no_year) {
    // Day numbers near year 1e13 are about 3.65e15, still below 2^53, so a double holds them to
    // the whole day.
    for (const double year : {1e13, -1e13, 123456789012.0, -987654321.0}) {
        ASSERT_TRUE(hebrew_year_in_range(year));
        const double first = rosh_hashanah_day(year);
        const double length = hebrew_year_length(year);
        EXPECT_EQ(first, std::floor(first)) << year;
        EXPECT_TRUE(length == 353 || length == 354 || length == 355 || length == 383 || length == 384 ||
                    length == 385)
            << year;
        const HebrewDate last_day = hebrew_from_day_number(first + length - 1);
        EXPECT_EQ(last_day.year, year);
        EXPECT_EQ(last_day.month, kElul);
        EXPECT_EQ(last_day.day, 29);
        // 15 Nisan always comes 163 days before the next 1 Tishri.
        EXPECT_EQ(day_number_from_hebrew({15, kNisan, year}), first + length - 163) << year;
    }
    // Both Hebrew years must be in range. Here the autumn year is exactly 1e13; one civil year
    // later it would be 1e13 + 1, though the spring year would still fit.
    EXPECT_TRUE(fixed_calendar_year(1e13 - 3761).found);
    EXPECT_FALSE(fixed_calendar_year(1e13 - 3760).found);
    for (const double civil_year : {1e13 + 1, 2026.5, 1e300, -1e300, std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(fixed_calendar_year(civil_year).found) << civil_year;
        EXPECT_TRUE(std::isnan(rosh_hashanah_day(civil_year))) << civil_year;
        // The half makes 2026.5 * 366 + 0.5 = 741699.5, which is no whole day. At 1e300 the half
        // is lost in rounding and the size alone rules the value out.
        EXPECT_TRUE(std::isnan(hebrew_from_day_number(civil_year * 366 + 0.5).year)) << civil_year;
    }
    // A day past the end of its month is refused, not carried over into 1 Sivan.
    EXPECT_TRUE(std::isnan(day_number_from_hebrew({30, kIyyar, 5786})));  // Iyyar has 29 days
    EXPECT_TRUE(std::isnan(day_number_from_hebrew({1, kAdarII, 5786})));  // a common year
}
