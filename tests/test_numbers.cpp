#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numbers.h"

using namespace vorella;

TEST(numbers, texts_of_values) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {2451545, " 2451545"}, {-4003, "-4003"}, {0, " 0"}, {-0.0, " 0"},
        {0.5, " .5"}, {-0.25, "-.25"}, {1.5, " 1.5"}, {2451545.5, " 2451545.5"},
        {64.07871, " 64.07871"}, {1.0 / 3, " .3333333333333333"}, {2.0 / 3, " .6666666666666666"},
        {1e16, " 10000000000000000"}, {1.5e17, " 150000000000000000"}, {1e-5, " .00001"},
        {123456789012345678.0, " 123456789012345700"}, {0.1 + 0.2, " .3"},
    };
    for (const Case& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

// The text a value must get: its "%.16g" form without a zero before the
// point. From 10^-4 to 10^16 that form has no exponent; from 10^16 on, the
// values here are whole, and their 16 significant digits are followed by
// zeros up to the units; below 10^-4 zeros follow the point before them.
std::string printf_digits(double magnitude) {
    char buffer[64];
    if (magnitude > 0 && magnitude < 1e-4) {
        std::snprintf(buffer, sizeof buffer, "%.15e", magnitude);
        const std::string form = buffer;
        const int exponent = std::atoi(form.c_str() + form.find('e') + 1);
        if (exponent < -4) {
            std::string digits = form.substr(0, 1) + form.substr(2, 15);
            while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
            return "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    }
    if (magnitude >= 1e16) {
        std::snprintf(buffer, sizeof buffer, "%.15e", magnitude);  // d.ddddddddddddddde+XX
        const std::string form = buffer;
        const int exponent = std::atoi(form.c_str() + form.find('e') + 1);
        std::string digits = form.substr(0, 1) + form.substr(2, 15);
        while (!digits.empty() && digits.back() == '0' && digits.size() > 1) digits.pop_back();
        return digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
    }
    std::snprintf(buffer, sizeof buffer, "%.16g", magnitude);
    std::string form = buffer;
    if (form.size() > 1 && form[0] == '0' && form[1] == '.') form.erase(0, 1);
    return form;
}

// Whole numbers below 2^53 take a faster road to their digits than other
// values; the text must not show it. Millions of values: random whole
// numbers of every binary and decimal length, the powers of two and ten,
// and their neighbours on both sides (one less and more, half less and
// more, the next doubles), so that the boundary of the fast road is
// crossed from both sides everywhere.
TEST(numbers, whole_numbers_get_the_text_of_the_general_form) {
    std::vector<double> values;
    std::mt19937_64 random(20240611);
    for (int bits = 0; bits < 53; ++bits) {
        std::uniform_int_distribution<unsigned long long> in_band(1ULL << bits, (2ULL << bits) - 1);
        for (int i = 0; i < 40000; ++i) values.push_back(static_cast<double>(in_band(random)));
    }
    unsigned long long power_of_ten = 1;
    for (int digits = 1; digits <= 16; ++digits, power_of_ten *= 10) {
        const unsigned long long top = std::min(power_of_ten * 10 - 1, (1ULL << 53) - 1);
        std::uniform_int_distribution<unsigned long long> of_length(power_of_ten, top);
        for (int i = 0; i < 20000; ++i) values.push_back(static_cast<double>(of_length(random)));
    }
    std::vector<double> landmarks;
    for (int bits = 0; bits <= 62; ++bits) landmarks.push_back(std::ldexp(1.0, bits));
    for (double ten = 1; ten <= 1e18; ten *= 10) landmarks.push_back(ten);
    landmarks.push_back(9007199254740991.0);  // 2^53 - 1, the largest whole number of the fast road
    for (double landmark : landmarks) {
        const double infinity = std::numeric_limits<double>::infinity();
        for (double neighbour : {landmark, landmark - 1, landmark + 1, landmark - 0.5, landmark + 0.5,
                                 std::nextafter(landmark, 0.0), std::nextafter(landmark, infinity)}) {
            values.push_back(neighbour);
        }
    }
    ASSERT_GT(values.size(), 2000000u);

    std::size_t mismatches = 0;
    for (double value : values) {
        const std::string expected = printf_digits(value);
        const bool same = number_digits(value) == expected && number_text(value) == " " + expected &&
                          number_text(-value) == (value == 0 ? " " : "-") + expected;
        if (!same && ++mismatches <= 10) {
            ADD_FAILURE() << "value " << expected << ": digits " << number_digits(value) << ", texts \""
                          << number_text(value) << "\" and \"" << number_text(-value) << "\"";
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

// Values with a fraction from 10^-4 to 2^53 (the angles, visibility
// numbers and Julian Days of the rows) take an integer road to their 16
// digits; the text must not show it. Random doubles of every binary
// exponent around that range, the neighbours of the powers of ten where
// the digit count changes, and exact ties at the 17th digit, which round
// to the even digit.
TEST(numbers, fractions_get_the_text_of_the_general_form) {
    std::vector<double> values;
    std::mt19937_64 random(20240612);
    for (int exponent = -20; exponent <= 54; ++exponent) {
        std::uniform_real_distribution<double> in_binade(std::ldexp(1.0, exponent), std::ldexp(1.0, exponent + 1));
        for (int i = 0; i < 20000; ++i) values.push_back(in_binade(random));
    }
    const double infinity = std::numeric_limits<double>::infinity();
    for (double ten = 1e-6; ten <= 1e17; ten *= 10) {
        double below = ten;
        double above = ten;
        for (int i = 0; i < 50; ++i) {
            values.push_back(below = std::nextafter(below, 0.0));
            values.push_back(above = std::nextafter(above, infinity));
        }
    }
    for (double tie : {4503599627370495.5, 4503599627370494.5, 1125899906842623.75, 1125899906842624.25,
                       9007199254740990.5, 999999999999999.5, 99999999999999.96875}) {
        values.push_back(tie);
    }
    ASSERT_GT(values.size(), 1000000u);

    std::size_t mismatches = 0;
    for (double value : values) {
        const std::string expected = printf_digits(value);
        const std::string text = number_text(-value);
        const bool same = number_digits(value) == expected && text == "-" + expected &&
                          number_text_prefix(value, 6) == (" " + expected).substr(0, 6);
        if (!same && ++mismatches <= 10) {
            ADD_FAILURE() << "value " << expected << ": digits " << number_digits(value) << ", text \"" << text
                          << "\", cut \"" << number_text_prefix(value, 6) << "\"";
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST(numbers, item_bare_and_short_forms) {
    EXPECT_EQ(number_item(2451545), " 2451545 ");
    EXPECT_EQ(number_item(-5), "-5 ");
    EXPECT_EQ(number_item(0.5), " .5 ");
    EXPECT_EQ(bare_number_text(-4003), "4003");
    EXPECT_EQ(bare_number_text(1995), "1995");
    EXPECT_EQ(short_number_text(2451624), " 2451624");
    EXPECT_EQ(short_number_text(2451624.123456), " 2451624.123");
    EXPECT_EQ(short_number_text(983456.123456), " 983456.1234");
    EXPECT_EQ(short_number_text(-1.0), "-1");
}

TEST(numbers, leading_number_of_a_text) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"12abc", 12}, {"a12", 0}, {"", 0}, {"   -4003", -4003}, {"1995abc", 1995},
        {"1989.5", 1989.5}, {".5", 0.5}, {"-.5x", -0.5}, {"1e3", 1000}, {"1e", 1}, {"2E+2z", 200},
        {"1e999", 0}, {"-", 0}, {".", 0}, {"+7", 7}, {"inf", 0}, {"nan", 0}, {"0x10", 0},
        {"\t31", 31}, {"1,5", 1}, {"00", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(number_value(c.text), c.value) << c.text;
}

TEST(numbers, whole_reply_numbers) {
    EXPECT_EQ(whole_number_value(""), 0.0);
    EXPECT_EQ(whole_number_value("   "), 0.0);
    EXPECT_EQ(whole_number_value(" 14 "), 14.0);
    EXPECT_EQ(whole_number_value("-1999.5"), -1999.5);
    EXPECT_EQ(whole_number_value("1e3"), 1000.0);
    for (const char* bad : {"abc", "12abc", "1,5", "1 2", "1e999", "--1", "e5", "inf"}) {
        EXPECT_FALSE(whole_number_value(bad).has_value()) << bad;
    }
}

TEST(numbers, year_replies) {
    EXPECT_EQ(year_from_reply("0"), 0.0);
    EXPECT_EQ(year_from_reply("1995abc"), 1995.0);
    EXPECT_EQ(year_from_reply("-4003"), -4003.0);
    for (const char* refused : {"", "00", "abc", "0.0", "1e999"}) EXPECT_FALSE(year_from_reply(refused).has_value()) << refused;
}
