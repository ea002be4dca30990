/*
 * Follows the search for the first evening on which the new crescent may be seen. For a lunation,
 * run_evening_table goes evening by evening, turns each sky into a visibility number and that into
 * a verdict, and keeps a row for it. The first verdict other than not_visible ends the search and
 * fixes the ambiguity and the first day of the month. Two further tests cover searches that end
 * without such a verdict.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "evening_sky.h"
#include "evening_table.h"
#include "new_moon.h"
#include "year_start.h"

using namespace vorella;

// Each limit is inclusive at its upper end: 45 is still not visible, 45.000001 is not. NaN
// compares false with every limit, so it needs the lowest verdict, which lets the search go on.
TEST(evening_table, verdict_limits_belong_to_the_lower_verdict) {
    struct Case { double vn; Verdict verdict; };
    const Case cases[] = {
        {-18.2, Verdict::not_visible},           {45, Verdict::not_visible},
        {45.000001, Verdict::probably_not_visible}, {48.3, Verdict::probably_not_visible},
        {48.300001, Verdict::probably_visible},  {52.4, Verdict::probably_visible},
        {52.400001, Verdict::visible},           {90, Verdict::visible},
        {std::nan(""), Verdict::not_visible},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict_for(c.vn), c.verdict) << c.vn;
}

// not_visible is absent because it does not end a search.
TEST(evening_table, a_verdict_that_ends_the_search_gives_its_ambiguity) {
    EXPECT_EQ(ambiguity_of(Verdict::probably_not_visible), Ambiguity::possibly_earlier);
    EXPECT_EQ(ambiguity_of(Verdict::probably_visible), Ambiguity::possibly_later);
    EXPECT_EQ(ambiguity_of(Verdict::visible), Ambiguity::certain);
}

TEST(evening_table, visibility_number_weighs_the_azimuth_difference) {
    struct Case { double sun_azimuth; double moon_azimuth; double altitude; double vn; };
    const Case cases[] = {
        {100, 90, 0, 10},            // difference exactly 10: unchanged
        {90, 103, 0, 13},            // exactly 13: unchanged
        {100, 88.5, 0, 11.5},
        {100, 95, 0, 5 + 0.54 * 5},  // below 10: 0.46 x + 5.4
        {100, 100, 0, 5.4},
        {80, 100, 0, 20 + 0.41 * 20 - 5.33},  // above 13: 1.41 x - 5.33
        {100, 90, 10, 51},
        {100, 90, -2, 1.8},
    };
    // The expected sums are written in another form than the formula may use, so the comparison
    // allows a few units in the last place.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(visibility_number(c.sun_azimuth, c.moon_azimuth, c.altitude), c.vn)
            << c.sun_azimuth << " " << c.moon_azimuth << " " << c.altitude;
}

TEST(evening_table, rows_of_1995_are_the_evenings_examined_in_order) {
    const ReferenceSite site = jerusalem_site();
    const EveningTable table = run_evening_table(1178, site);
    EXPECT_EQ(table.lunation, 1178);
    // Must stop the test on failure, because the loop below indexes verdicts, which has three
    // entries.
    ASSERT_EQ(table.rows.size(), 3u);
    // One delta_t, taken from the conjunction, serves all evenings of the table. With the same
    // inputs the recomputed skies must match exactly, hence no tolerance.
    const double delta_t = compute_conjunction(1178).delta_t;
    const Verdict verdicts[] = {Verdict::not_visible, Verdict::not_visible, Verdict::visible};
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const EveningRow& row = table.rows[i];
        EXPECT_EQ(row.day, 2449807 + static_cast<double>(i)) << i;  // 30 Mar 1995 onwards
        EXPECT_EQ(row.sky.day, row.day) << i;
        const EveningSky sky = compute_evening_sky(site, row.day, delta_t);
        EXPECT_EQ(row.sky.moon_altitude, sky.moon_altitude) << i;
        EXPECT_EQ(row.visibility_number, visibility_number(sky)) << i;
        EXPECT_EQ(row.verdict, verdicts[i]) << i;
    }
    const EveningTableResult& r = table.result;
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.day, 2449809);
    EXPECT_EQ(r.ambiguity, Ambiguity::certain);
    EXPECT_EQ(r.first_day_of_month, 2449810);
    // The result repeats the evening that ended the search, so it has to agree with the last row.
    EXPECT_EQ(r.sky.day, r.day);
    EXPECT_EQ(r.sunset_local_mean_hours, r.sky.sunset_local_mean_hours);
    EXPECT_EQ(r.visibility_number, table.rows.back().visibility_number);
}

// The month normally begins the day after the deciding evening: 2449809 gives 2449810. After
// "Prob. Not Vis" the crescent is taken as seen one evening later, so 2449868 gives 2449870, and
// the doubt is that the month began a day earlier.
TEST(evening_table, first_day_of_month_follows_the_ambiguity) {
    // Lunation 1180 ends on "Prob. Not Vis" (30 May 1995), 1186 on "Prob. Visible" (23 Nov 1995).
    struct Case { double k; double day; Ambiguity ambiguity; double first_day; };
    const Case cases[] = {
        {1180, 2449868, Ambiguity::possibly_earlier, 2449870},
        {1186, 2450045, Ambiguity::possibly_later, 2450046},
        {1178, 2449809, Ambiguity::certain, 2449810},
    };
    for (const Case& c : cases) {
        const EveningTableResult r = run_evening_table(c.k, jerusalem_site()).result;
        EXPECT_EQ(r.day, c.day) << c.k;
        EXPECT_EQ(r.ambiguity, c.ambiguity) << c.k;
        EXPECT_EQ(r.first_day_of_month, c.first_day) << c.k;
    }
}

TEST(evening_table, gives_up_when_the_day_can_no_longer_move_on) {
    // Year 1e15: the day number no longer moves when one is added.
    const double k = lunation_for_year(1e15, false);
    const double first = compute_conjunction(k).first_evening;
    // Checks the premise: if the day could still advance, the search would not end for the reason
    // tested here.
    ASSERT_EQ(first + 1, first);
    const EveningTable table = run_evening_table(k, jerusalem_site());
    EXPECT_FALSE(table.result.found);
    // Zero is what the field holds when nothing was found, so found must be read before this day
    // is used.
    EXPECT_EQ(table.result.first_day_of_month, 0);
    EXPECT_EQ(table.rows.size(), 1u) << "one row of the evening that cannot move on";
}

TEST(evening_table, gives_up_after_kMaxEvenings_evenings) {
    // Near the pole in spring the sun does not set: no evening has a
    // sunset, and the search ends at its bound instead of running on.
    const ReferenceSite polar = make_reference_site(0, 89, 12, 0.5, 1.45);
    const EveningTable table = run_evening_table(1178, polar);
    EXPECT_FALSE(table.result.found);
    EXPECT_EQ(table.rows.size(), static_cast<std::size_t>(kMaxEvenings));
    // Rows are one day apart without gaps, so the last lies kMaxEvenings - 1 days after the first.
    EXPECT_EQ(table.rows.back().day, table.rows.front().day + kMaxEvenings - 1);
}
