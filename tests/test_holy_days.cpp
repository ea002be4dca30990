/*
 * Checks the eleven Holy Days that holy_days_of_year works out for a civil year at the Jerusalem
 * site, and the words written about them. The result carries the start of the year, its first and
 * seventh months, the dated days with a note on doubtful month starts, and the kind of rest year.
 * The rest year depends only on the year after Creation: rest_year_of classifies it, and separate
 * functions word it for the dialogue and for the records.
 */
#include <gtest/gtest.h>

#include "day_numbers.h"
#include "holy_days.h"
#include "month_starts.h"

using namespace vorella;

namespace {

double day_of(double day, double month, double year) { return gregorian_to_day_number(day, month, year).day_number; }

}  // namespace

// The Holy Days of 1995 as the printed page of the Holy Days report gives them.
TEST(holy_days, the_eleven_days_of_1995_in_order) {
    struct Day { double day, month; double weekday; };
    // Rows follow the order of HolyDay, not of the calendar: 22 April stands before the second 16
    // April. That Sunday and 4 June are 49 days apart.
    const Day expected[kHolyDayCount] = {
        {2, 4, 0}, {15, 4, 6}, {16, 4, 0}, {22, 4, 6}, {16, 4, 0}, {4, 6, 0},
        {27, 9, 3}, {6, 10, 5}, {11, 10, 3}, {17, 10, 2}, {18, 10, 3},
    };
    const HolyDaysOfYear year = holy_days_of_year(1995, jerusalem_site());
    ASSERT_TRUE(year.found);
    EXPECT_EQ(year.year_after_creation, 5999);
    EXPECT_EQ(year.rest.kind, RestKind::none);
    // The loop below indexes days by position, so a wrong size has to end the test here.
    ASSERT_EQ(year.days.size(), static_cast<std::size_t>(kHolyDayCount));
    for (int i = 0; i < kHolyDayCount; ++i) {
        const DatedHolyDay& day = year.days[static_cast<std::size_t>(i)];
        EXPECT_EQ(day.holy_day, static_cast<HolyDay>(i));
        EXPECT_EQ(day.day_number, day_of(expected[i].day, expected[i].month, 1995)) << i;
        EXPECT_EQ(day.weekday, expected[i].weekday) << i;
        EXPECT_EQ(day.note, HolyDayNote::none) << i;
    }
    // These dates are held in more than one place of the result, and the copies must agree.
    EXPECT_EQ(year.first_month.abib1, year.start.abib1_jd);
    EXPECT_EQ(year.seventh_month.trumpets, year.days[static_cast<std::size_t>(HolyDay::trumpets)].day_number);
}

// Each group of days carries its own note: the first month's four days,
// the two Sunday feasts, the seventh month's five days.
TEST(holy_days, notes_of_doubtful_month_starts) {
    // The Sunday feasts have their own column because a shift of Abib 1 by a day moves them by a
    // whole week or not at all: in 2024 the first month is doubtful, yet they carry no note.
    struct Case { double year; HolyDayNote first, sunday, seventh; };
    const Case cases[] = {
        {1065, HolyDayNote::first_month_possibly_earlier, HolyDayNote::week_earlier_if_abib_1_earlier, HolyDayNote::none},
        {1288, HolyDayNote::first_month_possibly_later, HolyDayNote::week_later_if_abib_1_later,
         HolyDayNote::seventh_month_possibly_earlier},
        {2024, HolyDayNote::first_month_possibly_later, HolyDayNote::none, HolyDayNote::seventh_month_possibly_later},
    };
    for (const Case& c : cases) {
        const HolyDaysOfYear year = holy_days_of_year(c.year, jerusalem_site());
        ASSERT_TRUE(year.found) << c.year;
        for (const DatedHolyDay& day : year.days) {
            const int i = static_cast<int>(day.holy_day);
            // Indices 0 to 3 are the first month's days, 4 and 5 the Sunday feasts, 6 to 10 the
            // seventh month's days.
            const HolyDayNote expected = i < 4 ? c.first : i < 6 ? c.sunday : c.seventh;
            EXPECT_EQ(day.note, expected) << c.year << " " << i;
        }
    }
}

// Without a start of the year the list of days stays empty, so found must be tested before a day
// is looked up by its HolyDay index.
TEST(holy_days, a_year_beyond_the_calculation_has_no_days) {
    const HolyDaysOfYear year = holy_days_of_year(1e15, jerusalem_site());
    EXPECT_FALSE(year.found);
    EXPECT_FALSE(year.start.found);
    EXPECT_TRUE(year.days.empty());
}

TEST(holy_days, sabbath_and_jubilee_years) {
    struct Case { double year_after_creation; const char* line; };
    // The place in a 50-year cycle, (YC - 1) mod 50, decides. At 0 the year is Jubilee number (YC
    // - 1) / 50, so 6051 gives 121; at 7 or 49 it is a Sabbath year. The count of sevens restarts
    // after a Jubilee, which is why 6000 and 6008 are eight years apart around 6001. A fractional
    // year gets no line.
    const Case cases[] = {
        {5999, ""},
        {5999.5, ""},
        {4004, ""},
        {6000, "This is a Sabbath Year."},
        {6008, "This is a Sabbath Year."},
        {6050, "This is a Sabbath Year."},   // (YC - 1) mod 50 = 49
        {6051, "This is the 121st Jubilee Year"},
        {1, "This is a special 'Jubilee' Year."},
        {51, "This is the 1st Jubilee Year"},
        {101, "This is the 2nd Jubilee Year"},
        {151, "This is the 3rd Jubilee Year"},
        {201, "This is the 4th Jubilee Year"},
        {551, "This is the 11st Jubilee Year"},
        {601, "This is the 12nd Jubilee Year"},
        {5551, "This is the 111st Jubilee Year"},
        {6001, "This is the 120th Jubilee Year"},
        {-49, "This is the-1th Jubilee Year"},
        {-99, "This is the-2th Jubilee Year"},
    };
    for (const Case& c : cases) EXPECT_EQ(rest_year_line(rest_year_of(c.year_after_creation)), c.line) << c.year_after_creation;
}


// The words written for one record are whole sentences: a capital first, a
// full stop last, never a colon at the end.
TEST(holy_days, record_words_are_whole_sentences) {
    const auto whole = [](std::string_view text) {
        // The test for empty must come first, since front and back may not be called on an empty
        // view.
        return !text.empty() && text.front() >= 'A' && text.front() <= 'Z' && text.back() == '.';
    };
    for (const HolyDayNote note :
         {HolyDayNote::first_month_possibly_earlier, HolyDayNote::first_month_possibly_later,
          HolyDayNote::week_earlier_if_abib_1_earlier, HolyDayNote::week_later_if_abib_1_later,
          HolyDayNote::seventh_month_possibly_earlier, HolyDayNote::seventh_month_possibly_later}) {
        EXPECT_TRUE(whole(holy_day_note_sentence(note))) << holy_day_note_sentence(note);
        EXPECT_TRUE(whole(holy_day_note_summary(note))) << holy_day_note_summary(note);
    }
    EXPECT_EQ(holy_day_note_sentence(HolyDayNote::none), "");
    for (const Ambiguity doubt : {Ambiguity::possibly_earlier, Ambiguity::possibly_later}) {
        EXPECT_TRUE(whole(month_start_doubt_sentence(doubt))) << month_start_doubt_sentence(doubt);
        EXPECT_TRUE(whole(counted_day_doubt_sentence(doubt))) << counted_day_doubt_sentence(doubt);
    }
    EXPECT_EQ(month_start_doubt_sentence(Ambiguity::certain), "");
    // Two Jubilees, a Sabbath year (6028 mod 50 = 28) and an ordinary year (29), whose sentence is
    // empty; hence the allowance for empty text below.
    for (const double year : {4051.0, 6001.0, 6029.0, 6030.0}) {
        const std::string rest = rest_year_sentence(rest_year_of(year));
        EXPECT_TRUE(rest.empty() || whole(rest)) << year << ": " << rest;
    }
    // The records' sentences write the ordinal and a year before Creation
    // as English does, where the dialogue's line keeps its own ("11st").
    struct Case { double year_after_creation; const char* sentence; const char* year_line; };
    // 11, 111 and 113 take "th" despite their last digit, while 121 takes "st". For -49 the number
    // is (-49 - 1) / 50 = -1, written as the 1st before Creation.
    const Case cases[] = {
        {6001, "This is the 120th Jubilee Year.", "This is Year 6001 After Creation"},
        {551, "This is the 11th Jubilee Year.", "This is Year 551 After Creation"},
        {5551, "This is the 111th Jubilee Year.", "This is Year 5551 After Creation"},
        {5651, "This is the 113th Jubilee Year.", "This is Year 5651 After Creation"},
        {6051, "This is the 121st Jubilee Year.", "This is Year 6051 After Creation"},
        {-49, "This is the 1st Jubilee Year before Creation.", "This is Year -49 After Creation"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rest_year_sentence(rest_year_of(c.year_after_creation)), c.sentence);
        EXPECT_EQ(year_after_creation_line(c.year_after_creation), c.year_line);
    }
}
