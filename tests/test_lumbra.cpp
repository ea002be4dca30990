/*
 * Checks the moon phase calculation and the LUMBRA dialogue built on it. The first group of tests
 * calls the phase functions directly and compares them with fixed cases or with reference_phase,
 * which evaluates the same formula from the term tables here, so a wrong coefficient on one side
 * shows up as a difference. The second group feeds typed replies through run_session and compares
 * the captured screen and printer text line by line. Replies are used up in order: a key for the
 * banner, the printing answer, then years, N with a zone, or X.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calculation_bound.h"
#include "lumbra.h"
#include "moon_phases.h"
#include "report.h"
#include "session.h"

using namespace vorella;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using Lines = std::vector<std::string>;

namespace {

// The trailing blanks belong to the prompts: a typed reply is echoed right after them, so tests
// expect kYearPrompt + "n" as one screen line.
const std::string kYearPrompt = "Enter Year (or N to select a new time zone, or X to exit):  ";
const std::string kZonePrompt = "Enter 1 to 24 or <return>: ";
const std::string kHeading1 = "Astron New Moon     First Quarter         Full Moon         Last Quarter";
const std::string kHeading2 = "Time    Date        Time   Date         Time   Date          Time   Date";

// The first, second and last rows of 2000 at Greenwich; the times agree
// with the published phases of that year within two minutes.
const std::string kRow2000First = "22:31   7/12         0:49  16/12        17:31  22/12        14:04  29/12        ";
// A row is four cells of 20 characters with no separator, hence the blanks at the end. Dates are
// day/month.
const std::string kRow2000Second = "18:13   6/1         13:33  14/1          4:40  21/1          7:57  28/1         ";
// The fourteenth row starts on 25 December 2000 and runs on into January of the next year.
const std::string kRow2000Last = "17:21  25/12        22:31   2/1         20:24   9/1         12:35  16/1         ";

// Gives run_lumbra the int-returning shape that run_session is handed throughout this file.
int run_lumbra_session(Console& console) {
    run_lumbra(console);
    return 0;
}

// Keys up to the year prompt: the key wait and the printing reply.
std::string entry_keys(bool printing) { return printing ? "kP\n" : "k\n"; }

// --- an independent evaluation of the phase formula, from term tables ------

struct SeriesTerm {
    // In days at t = 0, because the sum of the series is added to a Julian date.
    double coefficient;
    double per_century;  // coefficient change per century
    int m, mp, f;        // multiples of M, M' and F in the sine's argument
};

// New and full moon share one table; the quarters need other coefficients and two more terms. Only
// the first term, in M alone, changes with the century.
constexpr SeriesTerm kNewFullTerms[] = {
    {0.1734, -0.000393, 1, 0, 0}, {0.0021, 0, 2, 0, 0},  {-0.4068, 0, 0, 1, 0}, {0.0161, 0, 0, 2, 0},
    {-0.0004, 0, 0, 3, 0},        {0.0104, 0, 0, 0, 2},  {-0.0051, 0, 1, 1, 0}, {-0.0074, 0, 1, -1, 0},
    {0.0004, 0, 1, 0, 2},         {-0.0004, 0, -1, 0, 2}, {-0.0006, 0, 0, 1, 2}, {0.0010, 0, 0, -1, 2},
    {0.0005, 0, 1, 2, 0},
};

constexpr SeriesTerm kQuarterTerms[] = {
    {0.1721, -0.0004, 1, 0, 0}, {0.0021, 0, 2, 0, 0},   {-0.6280, 0, 0, 1, 0}, {0.0089, 0, 0, 2, 0},
    {-0.0004, 0, 0, 3, 0},      {0.0079, 0, 0, 0, 2},   {-0.0119, 0, 1, 1, 0}, {-0.0047, 0, 1, -1, 0},
    {0.0003, 0, 1, 0, 2},       {-0.0004, 0, -1, 0, 2}, {-0.0006, 0, 0, 1, 2}, {0.0021, 0, 0, -1, 2},
    {0.0003, 0, 1, 2, 0},       {0.0004, 0, 1, -2, 0},  {-0.0003, 0, 2, 1, 0},
};

// Brings the angle into one turn before converting. With floor this also holds for negative
// angles: -30 gives -30 + 360 = 330. At 100000 lunations the angles reach tens of millions of
// degrees, and without the reduction the rounding in the conversion factor would grow with them.
double turn_radians(double degrees) { return (degrees - 360 * std::floor(degrees / 360)) * 0.01745329251993; }

// The angles are in radians and t in centuries. Taking the table by reference lets N follow its
// length, so a term added to a table is summed without further change.
template <std::size_t N>
double series(const SeriesTerm (&terms)[N], double t, double M, double Mp, double F) {
    double sum = 0;
    for (const SeriesTerm& term : terms) {
        sum += (term.coefficient + term.per_century * t) * std::sin(term.m * M + term.mp * Mp + term.f * F);
    }
    return sum;
}

// The zone's time of the phase before the early-epoch shift and Delta T,
// and the Delta T to take off.
struct ReferencePhase {
    // A Julian date moved by zone / 24 of a day, so its fraction counts from midnight in the zone,
    // not from noon.
    double zone_time;
    // In days. It is kept apart because the early-epoch test looks at zone_time before this is
    // taken off.
    double delta_t;
};

// k counts lunations from the new moon at the start of 1900, with .25, .5 and .75 for the later
// phases. The mean phase comes first, then the periodic correction, then the zone.
ReferencePhase reference_phase(double k, double zone) {
    // Centuries from 1900 at 1236.85 lunations each: k = 1237 gives t of about 1.0001.
    const double t = k / 1236.85;
    const double jde = 2415020.75933 + 29.53058868 * k + 0.0001178 * t * t - 0.000000155 * t * t * t +
                       0.00033 * std::sin(turn_radians(166.56 + 132.87 * t - 0.009173 * t * t));
    const double M = turn_radians(359.2242 + 29.10535608 * k - 0.0000333 * t * t - 0.00000347 * t * t * t);
    const double Mp = turn_radians(306.0253 + 385.81691806 * k + 0.0107306 * t * t + 0.00001236 * t * t * t);
    const double F = turn_radians(21.2964 + 390.6705065 * k - 0.0016528 * t * t - 0.00000239 * t * t * t);
    // With floor the fraction is right below zero too: -10.75 - (-11) = 0.25, a first quarter.
    // Quarters are exact in binary, so the comparisons with == below are reliable.
    const double quarter = k - std::floor(k);
    double correction = 0;
    if (quarter == 0 || quarter == 0.5) {
        correction = series(kNewFullTerms, t, M, Mp, F);
    } else {
        const double adjustment = 0.0028 - 0.0004 * std::cos(M) + 0.0003 * std::cos(Mp);
        // The adjustment, about 0.0028 day or four minutes, makes a first quarter later and a last
        // quarter earlier.
        correction = series(kQuarterTerms, t, M, Mp, F) + (quarter == 0.25 ? adjustment : -adjustment);
    }
    // Julian days begin at noon, so zone 12, Greenwich, adds exactly the half day that makes the
    // fraction start at midnight. The Delta T polynomial is in minutes, hence the division by
    // 1440.
    return {jde + correction + zone / 24, (0.41 + 1.2053 * t + 0.4992 * t * t) / 1440};
}

}  // namespace

// Below zero the fraction must be counted upward from the next lower whole number: -10.25 lies
// 0.75 above -11 and is a last quarter, not a first.
TEST(lumbra_phases, kind_follows_the_quarter_also_below_zero) {
    struct Case {
        double k;
        PhaseKind kind;
    };
    const Case cases[] = {
        {1237, PhaseKind::new_moon},       {1237.25, PhaseKind::first_quarter}, {1237.5, PhaseKind::full_moon},
        {1237.75, PhaseKind::last_quarter}, {-10, PhaseKind::new_moon},         {-10.75, PhaseKind::first_quarter},
        {-10.5, PhaseKind::full_moon},      {-10.25, PhaseKind::last_quarter},  {-0.75, PhaseKind::first_quarter},
    };
    for (const Case& c : cases) EXPECT_EQ(phase_kind(c.k), c.kind) << c.k;
}

TEST(lumbra_phases, instants_agree_with_the_formula_from_tables) {
    // Whole lunations, quarters and full moons from before -6000 to after
    // 10000, negative lunations included; the early-epoch shift applies
    // before the boundary JD 1483746 (about -650).
    for (double k = -100000; k <= 100000; k += 1234.25) {
        // The outer step ends in .25, so k itself may be any quarter; adding all four still covers
        // each kind of phase at every start.
        for (double quarter : {0.0, 0.25, 0.5, 0.75}) {
            const ReferencePhase reference = reference_phase(k + quarter, 12);
            double expected = reference.zone_time;
            // The boundary is compared with the zone's time before Delta T comes off; swapping
            // this step with the next could put a phase close to the boundary on the other side.
            if (expected < 1483746) expected -= 0.02778;
            expected -= reference.delta_t;
            EXPECT_NEAR(phase_instant(k + quarter, 12), expected, 1e-7) << k + quarter;
        }
    }
}

TEST(lumbra_phases, early_epoch_shift_applies_before_the_boundary_only) {
    // Lunation -31536 falls just before JD 1483746, the first quarter after it just after.
    const ReferencePhase before = reference_phase(-31536, 12);
    const ReferencePhase after = reference_phase(-31535.75, 12);
    // Both asserts make sure the two phases really straddle the boundary; otherwise the
    // differences below would prove nothing.
    ASSERT_LT(before.zone_time, 1483746);
    ASSERT_GT(after.zone_time, 1483746);
    // The reference leaves the shift out, so the difference is the shift itself: 0.02778 day, or
    // 40 minutes. Near these dates doubles are about 2e-10 apart, which leaves room for a
    // tolerance of 1e-9.
    EXPECT_NEAR(before.zone_time - before.delta_t - phase_instant(-31536, 12), 0.02778, 1e-9);
    EXPECT_NEAR(after.zone_time - after.delta_t - phase_instant(-31535.75, 12), 0, 1e-9);
}

TEST(lumbra_phases, zone_shifts_every_phase_by_its_hours_from_greenwich) {
    // A run starts one lunation before the one returned: 1237 - 1 = 1236 is the new moon of 7
    // December 1999 that opens the table for 2000.
    const double first = phase_run_lunation(2000) - 1;
    for (int step = 0; step < kPhasesPerRun; ++step) {
        const double k = first + 0.25 * step;
        EXPECT_NEAR(phase_instant(k, 14) - phase_instant(k, 12), 2.0 / 24, 1e-9) << k;
        EXPECT_NEAR(phase_instant(k, 1) - phase_instant(k, 12), -11.0 / 24, 1e-9) << k;
    }
}

TEST(lumbra_phases, run_lunation_of_a_year) {
    struct Case {
        double year, k0;
    };
    // At 12.3685 lunations a year from 1900 the expected values are the products rounded up:
    // 1236.85 gives 1237, -12.37 gives -12. The year -650 gives about -31539.7, which must become
    // -31539, where rounding to the nearest would give -31540.
    const Case cases[] = {{2000, 1237}, {1900, 0}, {1899, -12}, {2122, 2746}, {-650, -31539}};
    for (const Case& c : cases) EXPECT_EQ(phase_run_lunation(c.year), c.k0) << c.year;
}

TEST(lumbra_phases, cells_take_the_mask_of_their_month_and_minutes) {
    struct Case {
        PhaseTime time;
        std::string cell;
    };
    // The fields are hour, minute, day, month. Hour and day are padded with blanks on the left and
    // the minute with a zero, while the month is followed by enough blanks to make 20 characters.
    const Case cases[] = {
        {{18, 13, 6, 1}, "18:13   6/1         "},  {{22, 31, 7, 12}, "22:31   7/12        "},
        {{0, 49, 16, 12}, " 0:49  16/12        "}, {{4, 5, 21, 1}, " 4:05  21/1         "},
        {{13, 0, 30, 10}, "13:00  30/10        "}, {{24, 0, 17, 8}, "24:00  17/8         "},
        {{9, 9, 9, 9}, " 9:09   9/9         "},   {{23, 10, 31, 11}, "23:10  31/11        "},
    };
    for (const Case& c : cases) EXPECT_EQ(phase_cell(c.time), c.cell);
}

TEST(lumbra_phases, minute_rounded_to_60_moves_to_the_next_hour_but_not_the_next_day) {
    struct Case {
        double k;
        double hours_at_least;  // the unrounded time lies in the last half minute of its hour
        std::string cell;
    };
    // For example 14.99166 hours is 14 hours and just under 59.5 minutes; the minute rounds to 60
    // and the cell shows 15:00. After 23 hours it becomes 24:00 with the date left as it was.
    const Case cases[] = {
        {1034.5, 14.99166, "15:00  23/8         "},
        {1038.5, 1.99166, " 2:00  20/12        "},
        {2753.5, 23.99166, "24:00  17/8         "},
        {2974, 23.99166, "24:00  14/6         "},
    };
    for (const Case& c : cases) {
        const double instant = phase_instant(c.k, 12);
        const double hours = (instant - std::floor(instant)) * 24;
        ASSERT_GE(hours, c.hours_at_least) << c.k;
        // The ceiling is the next full hour, so the two asserts pin the time to the end of the
        // intended hour before the cell is compared.
        ASSERT_LT(hours, std::ceil(c.hours_at_least)) << c.k;
        EXPECT_EQ(phase_cell(phase_time(c.k, 12)), c.cell) << c.k;
    }
}

TEST(lumbra_phases, runs_far_from_1900_cannot_be_counted_in_quarters) {
    EXPECT_TRUE(phase_run_countable(1237));
    EXPECT_TRUE(phase_run_countable(-1e15));
    // From 2^51 on, neighbouring doubles are 0.5 apart, so k + 0.25 can no longer be held; 1e15
    // lies below that and still takes quarter steps.
    EXPECT_FALSE(phase_run_countable(0x1p51));
    EXPECT_FALSE(phase_run_countable(-0x1p51));
    EXPECT_FALSE(phase_run_countable(phase_run_lunation(1e300)));
}

// --- the section's dialogue ----------------------------------------------------

TEST(lumbra, banner_without_title_then_introduction_and_printing_question) {
    const auto result = run_session(run_lumbra_session, "k\n");
    const std::string& screen = result.screen;
    // Searching from position 1 skips the form feed that opens the first page, so this finds the
    // start of the introduction page.
    const auto second_clear = screen.find('\f', 1);
    ASSERT_EQ(screen.front(), '\f');
    ASSERT_NE(second_clear, std::string::npos);

    Lines banner = vorella::testing::banner_middle_lines();
    banner.insert(banner.end(), {"", "", "Press any key to continue..."});
    EXPECT_EQ(lines_of(screen.substr(1, second_clear - 1)), banner);

    const Lines introduction = lines_of(last_page(screen));
    // Title, twelve lines of text, an empty line, then the printing question and the year prompt,
    // where the input runs out.
    ASSERT_EQ(introduction.size(), 1u + 12 + 1 + 2);
    EXPECT_EQ(introduction[0], std::string(30, ' ') + "LUMBRA                      Ver. 3.0");
    for (int i = 1; i <= 12; ++i) EXPECT_FALSE(introduction[i].empty()) << i;
    EXPECT_EQ(introduction[13], "");
    EXPECT_EQ(introduction[14], "For a printed copy of run enter P (return). For screen only enter (return).  ");
    EXPECT_EQ(introduction[15], kYearPrompt);
}

TEST(lumbra, year_2000_at_greenwich) {
    const auto result = run_session(run_lumbra_session, entry_keys(false) + "2000\n");
    const Lines page = lines_of(last_page(result.screen));
    // Five header lines, fourteen rows at 5 to 18, an empty line and the next year prompt.
    ASSERT_EQ(page.size(), 5u + 14 + 2);
    EXPECT_EQ(page[0], "Main Year of run is  2000 CE     Time Zone is 12 ");
    EXPECT_EQ(Lines(page.begin() + 1, page.begin() + 5), (Lines{"", kHeading1, kHeading2, ""}));
    EXPECT_EQ(page[5], kRow2000First);
    EXPECT_EQ(page[6], kRow2000Second);
    EXPECT_EQ(page[18], kRow2000Last);
    EXPECT_EQ(page[19], "");
    EXPECT_EQ(page[20], kYearPrompt);
    EXPECT_TRUE(result.printer.empty());
}

TEST(lumbra, zone_14_shows_every_time_two_hours_later) {
    const auto result = run_session(run_lumbra_session, entry_keys(false) + "N\n14\n2000\n");
    const Lines page = lines_of(last_page(result.screen));
    ASSERT_GE(page.size(), 7u);
    EXPECT_EQ(page[0], "Main Year of run is  2000 CE     Time Zone is 14 ");
    // 22:31 on 7/12 plus two hours passes midnight, so the date has to move to 8/12 along with the
    // time.
    EXPECT_EQ(page[5], " 0:31   8/12         2:49  16/12        19:31  22/12        16:04  29/12        ");
    EXPECT_EQ(page[6], "20:13   6/1         15:33  14/1          6:40  21/1          9:57  28/1         ");
}

TEST(lumbra, zone_dialogue_takes_return_as_greenwich_and_repeats_the_prompt_alone) {
    // 25 and -3 are outside 1 to 24 and only bring the zone prompt back, while a word also gets a
    // line asking for a number. The empty reply then sets zone 12.
    const auto result = run_session(run_lumbra_session, entry_keys(false) + "n\n25\n-3\nnoon\n\n-500\n");
    const Lines lines = lines_of(result.screen);
    const Lines expected = {
        kYearPrompt + "n",
        "To get results for a time zone other than Greenwich, enter the location's zone",
        "time when it is noon at Greenwich. Press <return> only for Greenwich time.",
        kZonePrompt + "25",
        kZonePrompt + "-3",
        kZonePrompt + "noon",
        "Please enter a number.",
        kZonePrompt,
        kYearPrompt + "-500",
    };
    ASSERT_GE(lines.size(), expected.size());
    const auto first = std::find(lines.begin(), lines.end(), kYearPrompt + "n");
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(Lines(first, first + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(lines_of(last_page(result.screen))[0], "Main Year of run is -500 (BCE)     Time Zone is 12 ");
}

TEST(lumbra, fractional_zone_is_used_as_entered) {
    const auto result = run_session(run_lumbra_session, entry_keys(false) + "N\n5.5\n2000\n");
    const Lines page = lines_of(last_page(result.screen));
    ASSERT_GE(page.size(), 6u);
    EXPECT_EQ(page[0], "Main Year of run is  2000 CE     Time Zone is 5.5 ");
    // 5.5 is 6.5 hours behind Greenwich: 22:31 becomes 16:01 on the same day.
    EXPECT_EQ(page[5].substr(0, 12), "16:01   7/12");
}

TEST(lumbra, year_replies_without_a_number_ask_again) {
    // A plain 0 is accepted as a year but 00 is not, and x1 neither exits nor counts as a number.
    const auto result = run_session(run_lumbra_session, entry_keys(false) + "abc\n\n00\nx1\n0\n");
    const Lines lines = lines_of(result.screen);
    const auto first = std::find(lines.begin(), lines.end(), kYearPrompt + "abc");
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(Lines(first, first + 5),
              (Lines{kYearPrompt + "abc", kYearPrompt, kYearPrompt + "00", kYearPrompt + "x1", kYearPrompt + "0"}));
    EXPECT_EQ(lines_of(last_page(result.screen))[0], "Main Year of run is  0 CE     Time Zone is 12 ");
}

TEST(lumbra, years_too_far_are_refused_with_a_line) {
    // Too far for quarter steps (1e300, -2e14), and a run whose phases come
    // out in other years (1e6).
    const std::string refusal(kYearTooFarLine);
    // -2e14 years is about -2.5e15 lunations, beyond the 2^51 limit for quarter steps.
    const auto result = run_session(run_lumbra_session, entry_keys(false) + "1e300\n-2e14\n1e6\nX\n");
    const Lines lines = lines_of(result.screen);
    const auto first = std::find(lines.begin(), lines.end(), kYearPrompt + "1e300");
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(Lines(first, first + 7), (Lines{kYearPrompt + "1e300", refusal, kYearPrompt + "-2e14", refusal,
                                              kYearPrompt + "1e6", refusal, kYearPrompt + "X"}));
    // Shows that X ended the session, not the lack of further input.
    EXPECT_FALSE(result.ended_by_end_of_input);
}

TEST(lumbra, printed_run_has_front_matter_header_and_an_empty_line_under_each_row) {
    const auto result = run_session(run_lumbra_session, entry_keys(true) + "2000\n");
    const Lines printer = lines_of(result.printer);
    // Title and empty line, eleven lines of introduction, an empty line and the year line, two
    // headings and an empty line, then two lines per row. Row r, counted from 0, is thus at 18 +
    // 2r, which puts the last one at 44.
    ASSERT_EQ(printer.size(), 2u + 11 + 2 + 3 + 14 * 2);
    EXPECT_EQ(printer[0], std::string(27, ' ') + "LUMBRA                      Ver. 3.0");
    EXPECT_EQ(printer[1], "");
    // The printed introduction has one line fewer than the screen's twelve and must not mention
    // -6000.
    for (int i = 2; i < 13; ++i) {
        EXPECT_FALSE(printer[i].empty()) << i;
        EXPECT_EQ(printer[i].find("-6000"), std::string::npos) << i;
    }
    EXPECT_EQ(Lines(printer.begin() + 13, printer.begin() + 20),
              (Lines{"", "Main Year of run is  2000 CE     Time Zone is 12 ", kHeading1, kHeading2, "",
                     kRow2000First, ""}));
    EXPECT_EQ(printer[20], kRow2000Second);
    EXPECT_EQ(printer[44], kRow2000Last);
    EXPECT_EQ(printer[45], "");
}

TEST(lumbra, printer_pages_at_58_lines_and_pages_continue_across_runs) {
    // The count starts at 14; a run adds 5 and 2 per row: 47 after the first
    // run, then 52 and the third row of the second run reaches 58.
    const auto result = run_session(run_lumbra_session, entry_keys(true) + "2000\n2000\n");
    const Lines printer = lines_of(result.printer);
    const auto feed = std::find(printer.begin(), printer.end(), "\f");
    ASSERT_NE(feed, printer.end());
    const std::size_t at = static_cast<std::size_t>(feed - printer.begin());
    const std::size_t second_run = 13 + 5 + 28;  // front matter, first run
    // The third row is taken from the output itself, so this fixes where the feed falls, not that
    // row's text.
    EXPECT_EQ(Lines(printer.begin() + static_cast<long>(second_run), printer.begin() + static_cast<long>(at)),
              (Lines{"", "Main Year of run is  2000 CE     Time Zone is 12 ", kHeading1, kHeading2, "",
                     kRow2000First, "", kRow2000Second, "", printer[second_run + 9], ""}));
    EXPECT_EQ(Lines(feed, feed + 7),
              (Lines{"\f", std::string(30, ' ') + "LUMBRA", "",
                     "Starting date (Year) of run was 2000 CE     Time Zone is 12 ", kHeading1, kHeading2, ""}));
    // The new page counts 7: eleven more rows bring it to 29, no second feed.
    EXPECT_EQ(std::count(printer.begin(), printer.end(), "\f"), 1);
    // Three of the fourteen rows were printed before the feed, so eleven remain, each with its
    // empty line.
    EXPECT_EQ(printer.size(), at + 7 + 11 * 2);
}

TEST(lumbra, a_new_visit_starts_the_count_and_the_zone_afresh) {
    // Zone 14 and most of a page in the first visit; the second visit prints
    // a full run at Greenwich without a page break.
    const auto twice = [](Console& console) {
        run_lumbra(console);
        run_lumbra(console);
        return 0;
    };
    // X leaves the first visit, so the second needs its own banner key and printing reply before
    // the year.
    const auto result = run_session(twice, entry_keys(true) + "N\n14\n2000\nX\n" + entry_keys(true) + "2000\n");
    const Lines printer = lines_of(result.printer);
    // Had the count of 47 been carried over, the second run would have reached 58 and caused a
    // feed.
    EXPECT_EQ(std::count(printer.begin(), printer.end(), "\f"), 0);
    EXPECT_EQ(std::count(printer.begin(), printer.end(), "Main Year of run is  2000 CE     Time Zone is 12 "), 1);
    EXPECT_EQ(std::count(printer.begin(), printer.end(), "Main Year of run is  2000 CE     Time Zone is 14 "), 1);
}
