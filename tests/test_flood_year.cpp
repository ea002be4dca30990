#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "date_texts.h"
#include "evening_sky.h"
#include "flood_year.h"
#include "holy_days.h"
#include "month_starts.h"

using namespace vorella;

namespace {

struct ExpectedDay {
    std::string date;  // civil date text
    double days_from_start;
    Ambiguity ambiguity;
};

std::vector<ExpectedDay> days_of(const FloodReckoning& reckoning) {
    std::vector<ExpectedDay> days;
    for (const FloodDay& day : reckoning.days)
        days.push_back({civil_date_text(day.day_number), day.days_from_start, day.ambiguity});
    return days;
}

bool operator==(const ExpectedDay& a, const ExpectedDay& b) {
    return a.date == b.date && a.days_from_start == b.days_from_start && a.ambiguity == b.ambiguity;
}

std::ostream& operator<<(std::ostream& out, const ExpectedDay& day) {
    return out << day.date << " day " << day.days_from_start << " doubt " << static_cast<int>(day.ambiguity);
}

const HolyDaysOfYear& holy_days_of(double year) {
    static std::map<double, HolyDaysOfYear> years;
    auto found = years.find(year);
    if (found == years.end()) found = years.emplace(year, holy_days_of_year(year, jerusalem_site())).first;
    return found->second;
}

double holy_day(double year, HolyDay day) { return holy_days_of(year).days[static_cast<std::size_t>(day)].day_number; }

}  // namespace

TEST(flood_year, chronologies_give_noahs_600th_year_counted_as_the_other_programs_count) {
    struct Case {
        Chronology chronology;
        double year_after_creation;
        double civil_year;
        std::string name;
    };
    const Case cases[] = {
        {Chronology::hebrew, 1656, -2348, "Hebrew text"},
        {Chronology::septuagint, 2242, -1762, "Greek Septuagint"},
        {Chronology::samaritan, 1307, -2697, "Samaritan text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flood_year_after_creation(c.chronology), c.year_after_creation) << c.name;
        EXPECT_EQ(civil_year_of(c.year_after_creation), c.civil_year) << c.name;
        EXPECT_EQ(chronology_name(c.chronology), c.name);
    }
    // The count of VESPRA's "This is Year N After Creation": 2026 is Year 6030.
    EXPECT_EQ(year_after_creation_of(2026), 6030);
    EXPECT_EQ(holy_days_of(2026).year_after_creation, year_after_creation_of(2026));
    EXPECT_EQ(civil_year_of(1), -4003);
}

// 2026 has thirteen months: the spring year's next 1/1 is the fourteenth
// month of VESPRA's listing of 2026, and the autumn year's seventh month is
// the thirteenth, before Abib of 2027. The dates are those of the listings
// of 2026 and 2027.
TEST(flood_year, days_of_2026_in_both_reckonings_are_the_listings_month_starts) {
    const FloodYear year = flood_year(6030, jerusalem_site());
    ASSERT_TRUE(year.found);
    EXPECT_EQ(year.civil_year, 2026);
    const FloodReckoning& spring = year.reckonings[0];
    const FloodReckoning& autumn = year.reckonings[1];
    ASSERT_EQ(spring.reckoning, Reckoning::spring);
    ASSERT_EQ(autumn.reckoning, Reckoning::autumn);

    EXPECT_EQ(civil_date_text(spring.first_day), "21 Mar 2026");
    EXPECT_EQ(civil_date_text(spring.next_first_day), "9 Apr 2027");
    const std::vector<ExpectedDay> spring_days = {
        {"5 May 2026", 0, Ambiguity::certain},           // month 2 began 19 Apr 2026
        {"30 Sep 2026", 148, Ambiguity::certain},        // month 7: 14 Sep 2026
        {"11 Dec 2026", 220, Ambiguity::possibly_later}, // month 10: 11 Dec 2026, possibly a day later
        {"9 Apr 2027", 339, Ambiguity::certain},         // month 1 of 2027
        {"3 Jun 2027", 394, Ambiguity::certain},         // month 2 of 2027: 8 May 2027
    };
    EXPECT_EQ(days_of(spring), spring_days);
    EXPECT_EQ(spring.span_month_lengths, (std::array<double, 5>{29, 30, 29, 30, 30}));
    EXPECT_EQ(spring.span_days, 148);
    EXPECT_EQ(spring.days_in_ark, 394);

    EXPECT_EQ(civil_date_text(autumn.first_day), "14 Sep 2026");
    EXPECT_EQ(civil_date_text(autumn.next_first_day), "3 Oct 2027");
    const std::vector<ExpectedDay> autumn_days = {
        {"29 Oct 2026", 0, Ambiguity::certain},          // month 2: 13 Oct 2026
        {"26 Mar 2027", 148, Ambiguity::certain},        // month 7: 10 Mar 2027, the thirteenth of 2026
        {"6 Jun 2027", 220, Ambiguity::possibly_later},  // month 10: 6 Jun 2027, possibly a day later
        {"3 Oct 2027", 339, Ambiguity::certain},         // the seventh month of 2027
        {"27 Nov 2027", 394, Ambiguity::certain},        // the eighth: 1 Nov 2027
    };
    EXPECT_EQ(days_of(autumn), autumn_days);
    EXPECT_EQ(autumn.span_month_lengths, (std::array<double, 5>{30, 29, 30, 30, 29}));
    EXPECT_EQ(autumn.days_in_ark, 394);
    EXPECT_EQ(autumn.days[0].verdict, Verdict::visible);
    EXPECT_EQ(autumn.days[2].verdict, Verdict::probably_visible);
}

// Each reckoning's years begin where the Holy Days say: in spring with
// Abib 1 of the civil year and of the next, in autumn with their Feasts of
// Trumpets; every day is a month start of the listings plus its day less one.
TEST(flood_year, years_begin_with_the_holy_days_year_starts_and_days_lie_on_listed_months) {
    for (const Chronology chronology : kChronologies) {
        const FloodYear year = flood_year(flood_year_after_creation(chronology), jerusalem_site());
        ASSERT_TRUE(year.found);
        const double civil = year.civil_year;
        const FloodReckoning& spring = year.reckonings[0];
        const FloodReckoning& autumn = year.reckonings[1];
        EXPECT_EQ(spring.first_day, holy_day(civil, HolyDay::abib_1)) << civil;
        EXPECT_EQ(spring.next_first_day, holy_day(civil + 1, HolyDay::abib_1)) << civil;
        EXPECT_EQ(autumn.first_day, holy_day(civil, HolyDay::trumpets)) << civil;
        EXPECT_EQ(autumn.next_first_day, holy_day(civil + 1, HolyDay::trumpets)) << civil;

        std::vector<double> listed;
        for (const double listing_year : {civil, civil + 1})
            for (const MonthStart& month : month_starts_of_year(listing_year, false, jerusalem_site()).months)
                listed.push_back(month.first_day);
        for (const FloodReckoning& reckoning : year.reckonings) {
            for (const FloodDay& day : reckoning.days) {
                EXPECT_NE(std::find(listed.begin(), listed.end(), day.month_first_day), listed.end()) << civil;
                EXPECT_EQ(day.day_number, day.month_first_day + day.date.day - 1);
                EXPECT_EQ(day.days_from_start, day.day_number - reckoning.days[0].day_number);
            }
            double span = 0;
            for (const double length : reckoning.span_month_lengths) {
                EXPECT_TRUE(length == 29 || length == 30) << civil;
                span += length;
            }
            EXPECT_EQ(reckoning.span_days, span) << civil;
        }
    }
}

TEST(flood_year, a_year_beyond_the_calculation_is_not_found) {
    EXPECT_FALSE(flood_year(1e15, jerusalem_site()).found);
}
