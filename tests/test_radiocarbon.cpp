// The radiocarbon module: the curve reader, the calibration against cases
// known by hand, the combination test and its chi-squared point, and the
// written report and drawing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "calibration_report.h"
#include "calibration_svg.h"
#include "chi_square.h"
#include "combination.h"
#include "installed_files.h"
#include "year_texts.h"

using namespace vorella::radiocarbon;

namespace {

const Curve& intcal20() {
    static const Curve curve = [] {
        CurveReading reading = read_installed_curve();
        if (!reading.curve) throw std::runtime_error(problem_text(reading.problem));
        return *reading.curve;
    }();
    return curve;
}

// A made-up curve through the given (cal BP, age) points, with one error
// throughout, as the text of a curve file.
std::string curve_text(const std::vector<std::pair<int, int>>& points, int error) {
    std::string text = "# cal BP, 14C age, sigma, Delta 14C, sigma\n";
    for (const auto& [cal_bp, age] : points)
        text += std::to_string(cal_bp) + "," + std::to_string(age) + "," + std::to_string(error) + ",0,0\n";
    return text;
}

Curve made_up_curve(const std::vector<std::pair<int, int>>& points, int error) {
    CurveReading reading = read_curve(curve_text(points, error), "made up");
    EXPECT_TRUE(reading.curve.has_value()) << problem_text(reading.problem);
    return *reading.curve;
}

// The age is the calendar age: cal BP t has the radiocarbon age t.
Curve straight_curve(int error) { return made_up_curve({{0, 0}, {10000, 10000}, {20000, 20000}}, error); }

double sum_of(const std::vector<CalendarRange>& ranges) {
    double sum = 0;
    for (const CalendarRange& r : ranges) sum += r.probability;
    return sum;
}

}  // namespace

TEST(radiocarbon_curve, rows_in_either_order_with_commas_or_blanks) {
    const struct {
        const char* text;
        std::size_t points;
    } cases[] = {
        {"# comment\n20,200,5,0,0\n10,100,5,0,0\n0,0,5,0,0\n", 3},  // old to young, as IntCal's files run
        {"0, 0, 5, 0, 0\r\n10 ,100,5 ,0,0\r\n\r\n", 2},             // young to old, blanks, CRLF, an empty line
        // A byte-order mark, blanks, no last line end.
        {"\xEF\xBB\xBF"
         "0 0 5 0 0\n10\t100  5 0 0",
         2},
    };
    for (const auto& c : cases) {
        const CurveReading reading = read_curve(c.text, "test");
        ASSERT_TRUE(reading.curve.has_value()) << c.text << ": " << problem_text(reading.problem);
        const std::vector<CurvePoint>& points = reading.curve->points;
        ASSERT_EQ(points.size(), c.points) << c.text;
        EXPECT_EQ(points.front().cal_bp, 0);
        EXPECT_EQ(points[1].age, 100);
        EXPECT_EQ(points[1].age_error, 5);
        EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                                   [](const CurvePoint& a, const CurvePoint& b) { return a.cal_bp < b.cal_bp; }));
    }
}

// Numbers are read as std::from_chars reads them, to the last bit, in the
// plain decimal form nearly every field has and in every other.
TEST(radiocarbon_curve, numbers_read_as_from_chars_reads_them) {
    for (const std::string number : {"0.1", "-0.3", "99999.99999", "12345.6789012345", "1.0000000000000001",
                                     "0007.50", "1e3", "-2.5E1", ".5", "5.", "-0", "8.589973e4"}) {
        const CurveReading reading = read_curve("0," + number + ",5,0,0\n10,0,5,0,0\n", "test");
        ASSERT_TRUE(reading.curve.has_value()) << number << ": " << problem_text(reading.problem);
        double expected = 0;
        std::from_chars(number.data(), number.data() + number.size(), expected);
        EXPECT_EQ(reading.curve->points[0].age, expected) << number;
        EXPECT_EQ(std::signbit(reading.curve->points[0].age), std::signbit(expected)) << number;
    }
}

TEST(radiocarbon_curve, a_file_that_does_not_parse_is_refused_with_its_line) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"0,0,5,0,0\n10,100,5,0\n", "line 2: 4 fields where a row has five numbers"},
        {"# a\n\n0,0,5,0,0\n10,abc,5,0,0\n", "line 4: 'abc' is not a number"},
        {"0,0,5,0,0\n10,100,5,0,0,7\n", "line 2: 6 fields where a row has five numbers"},
        {"0,0,5,0,0\nroot:x:0:0:root:/root:/bin/bash\n", "line 2: 1 field where a row has five numbers"},
        {"0,0,5,0,0\n10,,5,0,0\n", "line 2: '' is not a number"},
        {"0,0,5,0,0\n10,nan,5,0,0\n", "line 2: 'nan' is not a number"},
        {"0,0,5,0,0\n10,1e999,5,0,0\n", "line 2: '1e999' is not a number"},
        {"0,0,5,0,0\n10,100,-5,0,0\n", "line 2: an error is negative"},
        {"0,0,5,0,0\n10,100,5,0,-1\n", "line 2: an error is negative"},
        {"0,0,5,0,0\n0,10,5,0,0\n", "line 2: calendar age 0 cal BP repeats the row before it"},
        {"0,0,5,0,0\n10,100,5,0,0\n5,50,5,0,0\n",
         "line 3: calendar age 5 cal BP breaks the order of the rows before it"},
        {"# only a comment\n", "fewer than two rows of numbers: no curve"},
        {"0,0,5,0,0\n", "fewer than two rows of numbers: no curve"},
        {"0.2,0,5,0,0\n0.7,10,5,0,0\n", "the rows span less than two whole calendar years: no curve"},
        // Mixed separators, and a number run into its neighbour.
        {"0,0,5,0,0\n10,100 5,0,0,0\n", "line 2: '100 5' is not a number"},
        {"0,0,5,0,0\n10x 100 5 0 0\n", "line 2: '10x' is not a number"},
        // Values a curve cannot hold: the whole years, the sums and the
        // picture's axes would overflow or lose every probability.
        {"0,0,5,0,0\n1e9,100,5,0,0\n", "line 2: calendar age 1e+09 is not from -100000 to 100000 cal BP"},
        {"0,0,5,0,0\n-3e9,100,5,0,0\n", "line 2: calendar age -3e+09 is not from -100000 to 100000 cal BP"},
        {"0,0,5,0,0\n10,1e9,5,0,0\n", "line 2: radiocarbon age 1e+09 is not from -100000 to 100000 years BP"},
        {"0,0,5,0,0\n10,100,1e160,0,0\n", "line 2: error 1e+160 is not at most 100000 years"},
        {"0,0,5,0,0\n100000,100000,100000,0,0\n-100000,0,5,0,0\n",
         "line 3: calendar age -100000 cal BP breaks the order of the rows before it"},
        // A quoted field shows its controls escaped: a line cannot retitle
        // or clear the terminal that shows the message.
        {"0,0,5,0,0\n10,\x1b]0;owned\x07\x1b[2J,5,0,0\n", "line 2: '\\x1b]0;owned\\x07\\x1b[2J' is not a number"},
    };
    for (const auto& c : cases) {
        const CurveReading reading = read_curve(c.text, "test");
        EXPECT_FALSE(reading.curve.has_value()) << c.text;
        EXPECT_EQ(problem_text(reading.problem), c.problem) << c.text;
    }
    const std::string long_comment = "# " + std::string(4094, 'x');
    EXPECT_TRUE(read_curve(long_comment + "\n0,0,5,0,0\n10,100,5,0,0\n", "test").curve.has_value());
    EXPECT_EQ(problem_text(read_curve("0,0,5,0,0\n" + long_comment + "x\n10,100,5,0,0\n", "test").problem),
              "line 2: longer than 4096 bytes");
    const CurveReading missing = read_curve_file("/nonexistent/curve.14c", "x");
    EXPECT_FALSE(missing.curve.has_value());
    EXPECT_EQ(problem_text(missing.problem), "cannot read /nonexistent/curve.14c: No such file or directory");
    EXPECT_EQ(problem_text(read_curve_file("/tmp", "x").problem), "cannot read /tmp: it is a folder");
}

TEST(radiocarbon_curve, intcal20_is_installed_beside_the_programs) {
    const Curve& curve = intcal20();
    EXPECT_EQ(curve.name, "IntCal20, Northern Hemisphere (Reimer et al. 2020)");
    ASSERT_EQ(curve.points.size(), 9501u);
    EXPECT_EQ(curve.points.front().cal_bp, 0);
    EXPECT_EQ(curve.points.front().age, 199);
    EXPECT_EQ(curve.points.back().cal_bp, 55000);
    EXPECT_EQ(curve.points.back().age, 50100);
    EXPECT_EQ(curve.points.back().age_error, 1024);
    // The file, read through its buffer in pieces that cut lines, holds the
    // numbers of its text read whole, field by field.
    const std::optional<std::string> path = vorella::find_data_file(kInstalledCurveFile);
    ASSERT_TRUE(path.has_value());
    std::ifstream file(*path);
    std::vector<CurvePoint> expected;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        double value[3];
        const char* at = line.data();
        for (double& v : value) at = std::from_chars(at, line.data() + line.size(), v).ptr + 1;
        expected.push_back({value[0], value[1], value[2]});
    }
    std::reverse(expected.begin(), expected.end());
    ASSERT_EQ(expected.size(), curve.points.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(curve.points[i].cal_bp, expected[i].cal_bp) << i;
        EXPECT_EQ(curve.points[i].age, expected[i].age) << i;
        EXPECT_EQ(curve.points[i].age_error, expected[i].age_error) << i;
    }
    // Between two rows five years apart: linear.
    const CurveValue v = curve_value(curve, 5002);
    const CurveValue a = curve_value(curve, 5000);
    const CurveValue b = curve_value(curve, 5005);
    EXPECT_NEAR(v.age, a.age + 0.4 * (b.age - a.age), 1e-9);
}

TEST(radiocarbon_years, as_the_suite_writes_and_counts_them) {
    const struct {
        int year;
        const char* text;
        int cal_bp;
        int after_creation;
    } cases[] = {
        {-1374, "1375 BCE", 3324, 2630}, {31, "31 CE", 1919, 4035},    {0, "1 BCE", 1950, 4004},
        {1, "1 CE", 1949, 4005},         {2026, "2026 CE", -76, 6030}, {-4003, "4004 BCE", 5953, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendar_year_text(c.year), c.text);
        EXPECT_EQ(cal_bp_of_year(c.year), c.cal_bp);
        EXPECT_EQ(year_of_cal_bp(c.cal_bp), c.year);
        EXPECT_EQ(year_after_creation(c.year), c.after_creation);
    }
    // Round years across the era: 1 CE follows 1 BCE, so there is no year 0 to label.
    EXPECT_EQ(round_years(-1000, 999, 4), (std::vector<int>{-999, -499, 500}));
    EXPECT_EQ(round_years(-760, -410, 5), (std::vector<int>{-699, -599, -499}));
}

// On a straight stretch the radiocarbon age maps onto the calendar as it
// is: a normal distribution centred on the age, whose width is the age's
// error and the curve's together.
TEST(radiocarbon_calibration, a_straight_curve_gives_the_normal_distribution) {
    const Curve curve = straight_curve(30);
    const Calibration c = calibrate(curve, {5000, 40});  // s = sqrt(40^2 + 30^2) = 50
    const int centre = year_of_cal_bp(5000);
    EXPECT_EQ(c.fit, CurveFit::within);
    EXPECT_EQ(c.mode, centre);
    EXPECT_EQ(c.median, centre);
    ASSERT_EQ(c.ranges_68.size(), 1u);
    ASSERT_EQ(c.ranges_95.size(), 1u);
    // One and two sigmas either side, to the year.
    EXPECT_NEAR(c.ranges_68[0].from, centre - 50, 1);
    EXPECT_NEAR(c.ranges_68[0].to, centre + 50, 1);
    EXPECT_NEAR(c.ranges_95[0].from, centre - 100, 1);
    EXPECT_NEAR(c.ranges_95[0].to, centre + 100, 1);
    // The density itself: the normal's, year by year.
    for (const int offset : {0, 25, 50, 100}) {
        const double expected = std::exp(-offset * offset / (2.0 * 50 * 50)) / (50 * std::sqrt(2 * M_PI));
        EXPECT_NEAR(c.probability_of(centre + offset), expected, 1e-6) << offset;
        EXPECT_NEAR(c.probability_of(centre - offset), expected, 1e-6) << offset;
    }
}

TEST(radiocarbon_calibration, probabilities_sum_to_one_and_ranges_hold_their_levels) {
    const struct {
        RadiocarbonAge age;
        CurveFit fit;
    } cases[] = {
        {{2450, 25}, CurveFit::within},    {{3000, 30}, CurveFit::within},          {{100, 10}, CurveFit::within},
        {{45000, 1000}, CurveFit::within}, {{200, 20}, CurveFit::past_younger_end},
    };
    for (const auto& k : cases) {
        const Calibration c = calibrate(intcal20(), k.age);
        SCOPED_TRACE(k.age.age);
        EXPECT_EQ(c.fit, k.fit);
        double total = 0;
        for (const double p : c.probability) total += p;
        EXPECT_NEAR(total, 1, 1e-12);
        for (const auto& [ranges, level] : {std::pair{&c.ranges_68, kLevel68}, std::pair{&c.ranges_95, kLevel95}}) {
            // The fewest years: at least the level, and less without the least probable of them.
            EXPECT_GE(sum_of(*ranges), level);
            double least = 1;
            for (const CalendarRange& r : *ranges)
                for (int year = r.from; year <= r.to; ++year) least = std::min(least, c.probability_of(year));
            double above_least = 0;
            for (const CalendarRange& r : *ranges)
                for (int year = r.from; year <= r.to; ++year)
                    if (c.probability_of(year) > least) above_least += c.probability_of(year);
            EXPECT_LT(above_least, level);
            // And no year outside them is more probable than the least of them.
            for (int year = c.first_year; year <= c.last_year(); ++year) {
                const bool inside = std::any_of(ranges->begin(), ranges->end(),
                                                [&](const CalendarRange& r) { return r.from <= year && year <= r.to; });
                if (!inside) {
                    ASSERT_LT(c.probability_of(year), least) << year;
                }
            }
            for (std::size_t i = 0; i < ranges->size(); ++i) {
                const CalendarRange& r = (*ranges)[i];
                EXPECT_LE(r.from, r.to);
                if (i > 0) {
                    EXPECT_GT(r.from, (*ranges)[i - 1].to + 1);  // runs apart, oldest first
                }
                double held = 0;
                for (int year = r.from; year <= r.to; ++year) held += c.probability_of(year);
                EXPECT_NEAR(r.probability, held, 1e-12);
            }
        }
        // Every year of the 68.27 % ranges is within a 95.45 % range; the mode is in both.
        for (const CalendarRange& inner : c.ranges_68)
            EXPECT_TRUE(std::any_of(c.ranges_95.begin(), c.ranges_95.end(), [&](const CalendarRange& outer) {
                return outer.from <= inner.from && inner.to <= outer.to;
            }));
        EXPECT_TRUE(std::any_of(c.ranges_68.begin(), c.ranges_68.end(),
                                [&](const CalendarRange& r) { return r.from <= c.mode && c.mode <= r.to; }));
    }
}

// Ages the curve cannot place give no range, and the calibration says which end.
TEST(radiocarbon_calibration, edges_of_the_curve) {
    const struct {
        RadiocarbonAge age;
        CurveFit fit;
    } cases[] = {
        {{0, 20}, CurveFit::younger_than_curve},  // below the curve's least age (95 BP about 1900 CE)
        {{-1500, 30}, CurveFit::younger_than_curve},
        {{200, 20}, CurveFit::past_younger_end},  // the curve ends at 199 BP in 1950
        {{60000, 500}, CurveFit::older_than_curve},
        {{50000, 1500}, CurveFit::past_older_end},  // the curve begins at 50100 BP
        {{45000, 1000}, CurveFit::within},
    };
    for (const auto& k : cases) {
        const Calibration c = calibrate(intcal20(), k.age);
        EXPECT_EQ(c.fit, k.fit) << k.age.age;
        EXPECT_EQ(has_ranges(c), k.fit == CurveFit::within) << k.age.age;
    }
    // A curve as old at both ends as the age, and far older between them.
    const Curve valley = made_up_curve({{0, 100}, {500, 600}, {1000, 100}}, 10);
    EXPECT_EQ(calibrate(valley, {100, 10}).fit, CurveFit::past_both_ends);
    // An age that fits nowhere still gives a distribution summing to one.
    const Calibration far = calibrate(intcal20(), {-100000, 1});
    double total = 0;
    for (const double p : far.probability) total += p;
    EXPECT_NEAR(total, 1, 1e-12);
}

TEST(radiocarbon_chi_square, five_percent_points) {
    const struct {
        int degrees;
        double point;
    } cases[] = {{1, 3.841459},   {2, 5.991465},   {3, 7.814728},    {4, 9.487729},
                 {10, 18.307038}, {30, 43.772972}, {100, 124.342113}};
    for (const auto& c : cases) EXPECT_NEAR(chi_square_upper_point(c.degrees, 0.05), c.point, 1e-6) << c.degrees;
    EXPECT_NEAR(chi_square_upper_point(1, 0.3173105), 1, 1e-6);  // one sigma of a normal, squared
    EXPECT_NEAR(regularized_upper_gamma(1, 2), std::exp(-2.0), 1e-14);
}

TEST(radiocarbon_combination, weighted_mean_and_the_test_at_its_limit) {
    // Two ages of equal error: T = d^2 / 200, against 3.841459 for one degree of freedom.
    const double limit_difference = std::sqrt(3.841458820694811 * 200);  // 27.718 years
    const Combination inside = combine_ages({{1000, 10}, {1000 + limit_difference - 0.001, 10}});
    const Combination outside = combine_ages({{1000, 10}, {1000 + limit_difference + 0.001, 10}});
    EXPECT_TRUE(inside.agree);
    EXPECT_FALSE(outside.agree);
    EXPECT_EQ(inside.degrees, 1);
    EXPECT_NEAR(inside.chi2_limit, 3.841459, 1e-6);
    EXPECT_NEAR(inside.t, 3.841459, 5e-4);

    // Weights 1/sigma^2: 1/100, 1/400, 1/400.
    const Combination three = combine_ages({{2450, 10}, {2500, 20}, {2400, 20}});
    EXPECT_NEAR(three.mean.age, 2450, 1e-9);
    EXPECT_NEAR(three.mean.error, 1 / std::sqrt(0.015), 1e-9);
    EXPECT_NEAR(three.t, 2500.0 / 400 + 2500.0 / 400, 1e-9);
    EXPECT_EQ(three.degrees, 2);
    EXPECT_NEAR(three.chi2_limit, 5.991465, 1e-6);
    EXPECT_FALSE(three.agree);  // 12.5 > 5.99
}

TEST(radiocarbon_combination, agreeing_ages_calibrate_their_mean_and_others_one_by_one) {
    const Curve curve = straight_curve(0);
    const SampleCalibration agree = calibrate_sample(curve, {{5000, 20}, {5010, 20}, {4995, 25}}, true, "Beam 4");
    ASSERT_TRUE(agree.combination.has_value());
    EXPECT_TRUE(calibrates_mean(agree));
    ASSERT_EQ(agree.calibrations.size(), 1u);
    EXPECT_DOUBLE_EQ(agree.calibrations[0].age.age, agree.combination->mean.age);
    EXPECT_EQ(agree.sample, "Beam 4");

    const SampleCalibration disagree = calibrate_sample(curve, {{5000, 20}, {5200, 20}}, true);
    EXPECT_FALSE(calibrates_mean(disagree));
    ASSERT_EQ(disagree.calibrations.size(), 2u);
    EXPECT_EQ(disagree.calibrations[1].age.age, 5200);

    const SampleCalibration apart = calibrate_sample(curve, {{5000, 20}, {5010, 20}}, false);
    EXPECT_FALSE(apart.combination.has_value());
    EXPECT_EQ(apart.calibrations.size(), 2u);
    EXPECT_FALSE(calibrate_sample(curve, {{5000, 20}}, true).combination.has_value());
}

TEST(radiocarbon_report, lines_of_a_known_calibration) {
    const SampleCalibration s = calibrate_sample(straight_curve(30), {{5000, 40}}, false, "Beam 4");
    const std::vector<ReportLines> blocks = calibration_report(s);
    ASSERT_EQ(blocks.size(), 3u);  // head, ranges, picture
    EXPECT_EQ(blocks[0], (ReportLines{"Sample: Beam 4", "Curve: made up"}));
    const Calibration& c = s.calibrations[0];
    const ReportLines& ranges = blocks[1];
    ASSERT_EQ(ranges.size(), 7u);
    EXPECT_EQ(ranges[0], "Radiocarbon age 5000 +/- 40 BP");
    // 5050..4950 cal BP is 3101..3001 BCE, Years 904..1004 After Creation.
    const CalendarRange& r = c.ranges_68[0];
    ASSERT_EQ(r.from, -3100);
    ASSERT_EQ(r.to, -3000);
    char share[16];
    std::snprintf(share, sizeof share, "%5.1f %%", 100 * r.probability);
    EXPECT_EQ(ranges[2], std::string("  3101 BCE to 3001 BCE   5050 to 4950    904 to 1004   ") + share);
    EXPECT_EQ(ranges[1], "68.27 % probability      cal BP         After Creation     Share");
    EXPECT_EQ(ranges[5], "Median  3051 BCE (5000 cal BP), Year 954 After Creation");
    EXPECT_EQ(ranges[6], "Mode    3051 BCE (5000 cal BP), Year 954 After Creation");

    // The picture: a heading, 12 rows, the axis, two rows of range marks and the year labels.
    const ReportLines& picture = blocks[2];
    ASSERT_EQ(picture.size(), 17u);
    EXPECT_EQ(picture[0], "The probability of the years from 3151 BCE to 2951 BCE (the 95.45 % span):");
    const std::string& top = picture[1];
    const std::string& bottom = picture[12];
    EXPECT_EQ(std::count(bottom.begin(), bottom.end(), '#'), 71);  // every column of the span holds probability
    // The peak stands in the middle, the 68.27 % marks across the middle half of it.
    const std::size_t first_peak = top.find('#') - 8;
    const std::size_t last_peak = top.rfind('#') - 8;
    EXPECT_NEAR((first_peak + last_peak) / 2.0, 35, 1);
    const std::string& marks_68 = picture[14];
    ASSERT_EQ(marks_68.substr(0, 7), "68.27 %");
    EXPECT_NEAR(static_cast<double>(marks_68.find('=') - 8), 71 * 50.0 / 201, 1.5);
    EXPECT_NEAR(static_cast<double>(marks_68.rfind('=') - 8), 71 * 151.0 / 201, 1.5);
    EXPECT_EQ(picture[15], "95.45 % " + std::string(71, '='));
    EXPECT_NE(picture[16].find("3100 BCE"), std::string::npos);
}

// No line of any report reaches the 80th column.
TEST(radiocarbon_report, every_line_fits_the_screen) {
    for (const RadiocarbonAge age :
         {RadiocarbonAge{2450, 25}, {3000, 30}, {200, 20}, {45000, 1000}, {100, 10}, {0, 20}, {60000, 500}}) {
        SampleCalibration s = calibrate_sample(intcal20(), {age, {age.age + 10, age.error}}, true,
                                               "A sample whose name " + std::string(70, 'n'));
        for (const ReportLines& block : calibration_report(s))
            for (const std::string& line : block) EXPECT_LE(line.size(), 79u) << age.age << ": " << line;
    }
}

TEST(radiocarbon_svg, self_contained_with_a_panel_per_calibration) {
    const SampleCalibration s = calibrate_sample(intcal20(), {{2450, 25}, {3000, 30}}, true, "Layer <3> & \"B\"");
    const std::string svg = calibration_svg(intcal20(), s);
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"", 0),
              0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_NE(svg.find("Sample: Layer &lt;3&gt; &amp; &quot;B&quot;"), std::string::npos);
    // Nothing from elsewhere: no links, scripts, styles or images.
    for (const char* outside : {"href", "<script", "<style", "<image", "url("})
        EXPECT_EQ(svg.find(outside), std::string::npos);
    // The ages disagree: two panels, each with its title, the curve band, the age and the distribution.
    EXPECT_NE(svg.find("Age 1 of 2: 2450 +/- 25 BP"), std::string::npos);
    EXPECT_NE(svg.find("Age 2 of 2: 3000 +/- 30 BP"), std::string::npos);
    std::size_t polygons = 0;
    for (std::size_t at = svg.find("<polygon"); at != std::string::npos; at = svg.find("<polygon", at + 1)) ++polygons;
    EXPECT_EQ(polygons, 6u);
    EXPECT_NE(svg.find(">700 BCE</text>"), std::string::npos);
    EXPECT_NE(svg.find(">cal BP</text>"), std::string::npos);
    // An age without ranges says why instead of drawing a distribution.
    const std::string young = calibration_svg(intcal20(), calibrate_sample(intcal20(), {{0, 20}}, false));
    EXPECT_NE(young.find("modern or bomb age"), std::string::npos);
}
