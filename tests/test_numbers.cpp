#include <gtest/gtest.h>

#include <cmath>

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
