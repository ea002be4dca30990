#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "events.h"
#include "json_stream.h"

using namespace vorella;


namespace {

// The significant digits of a JSON number: no sign, point, exponent or
// leading and trailing zeros.
std::string significant_digits(const std::string& number) {
    std::string digits;
    for (const char c : number.substr(0, number.find_first_of("eE"))) {
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

}  // namespace

// Every number of the events and the map is a text with fixed decimals;
// its JSON is the value of that text in the form the parsed and dumped
// text had, with the text's own digits: where the dump wrote more digits
// than the value needs (79159.06969999999 for 79159.0697) the number
// keeps the fixed decimals. Millions of values with 0 to 7 decimals over
// every magnitude the outputs hold (and far beyond, where the exponent
// form or more than 15 digits take over), the neighbours of the powers of
// ten where the form changes, zeros and negative values.
TEST(json_stream, fixed_decimals_are_written_as_their_value_with_their_digits) {
    std::vector<std::string> texts;
    std::mt19937_64 random(20270104);
    for (int decimals = 0; decimals <= 7; ++decimals) {
        for (int exponent = -9; exponent <= 17; ++exponent) {
            std::uniform_real_distribution<double> in_decade(std::pow(10.0, exponent), std::pow(10.0, exponent + 1));
            for (int i = 0; i < 8000; ++i) {
                const double value = in_decade(random);
                texts.push_back(number_value(value, decimals).text);
                texts.push_back(number_value(-value, decimals).text);
            }
        }
        for (double ten = 1e-8; ten <= 1e17; ten *= 10) {
            for (double near : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 1e300), ten - 1, ten + 1}) {
                texts.push_back(number_value(near, decimals).text);
                texts.push_back(number_value(-near, decimals).text);
            }
        }
        texts.push_back(number_value(0, decimals).text);
        texts.push_back(number_value(-0.0, decimals).text);
    }
    for (const char* text : {"90", "-179.75", "0.25", "-0", "-0.00", "100.0", "0.00001", "123456789012345678901",
                             "79159.0697", "4.2100"})
        texts.push_back(text);
    ASSERT_GT(texts.size(), 3000000u);

    std::size_t mismatches = 0;
    std::size_t longer_dumps = 0;
    std::string out;
    for (const std::string& text : texts) {
        out.clear();
        JsonStream json(out);
        json.fixed_number(text);
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
        const std::string dump = parsed.dump();
        const nlohmann::ordered_json back = nlohmann::ordered_json::parse(out);
        const bool same_value = back == parsed && back.is_number_integer() == parsed.is_number_integer() &&
                                std::signbit(back.get<double>()) == std::signbit(parsed.get<double>());
        bool same_form = out == dump && json_number_of_fixed(text) == out;
        if (!same_form && significant_digits(out).size() < significant_digits(dump).size() &&
            significant_digits(out) == significant_digits(text)) {
            ++longer_dumps;  // the dump's digits were not the shortest
            same_form = true;
        }
        if ((!same_value || !same_form) && ++mismatches <= 10)
            ADD_FAILURE() << text << ": " << out << ", dumped " << dump;
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_LT(longer_dumps, texts.size() / 1000) << "the dump's form is the rule, its longer digits the exception";
}

// Texts: the escapes of JSON as the dump wrote them, whole UTF-8 characters
// as they are, and a broken byte as U+FFFD, never refused.
TEST(json_stream, texts_are_escaped_and_broken_utf8_is_replaced) {
    struct Case {
        std::string text, json;
    };
    const Case cases[] = {
        {"Passover (Abib 14)", "\"Passover (Abib 14)\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\b\f\n\r\t\x01\x1f\x7f", "\"\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\""},
        {"S\xC3\xA3o Paulo \xE2\x82\xAC \xF0\x9F\x8C\x99", "\"S\xC3\xA3o Paulo \xE2\x82\xAC \xF0\x9F\x8C\x99\""},
        {"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\""},
        {"\xC3", "\"\xEF\xBF\xBD\""},                          // cut short at the end
        {"\xE2\x82x", "\"\xEF\xBF\xBD\xEF\xBF\xBD" "x\""},      // cut short before an ASCII byte
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},          // an overlong form
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
    };
    for (const Case& c : cases) {
        std::string out;
        JsonStream(out).text(c.text);
        EXPECT_EQ(out, c.json) << c.text;
        const bool valid = c.json.find("\xEF\xBF\xBD") == std::string::npos || c.text.find("\xEF\xBF\xBD") != std::string::npos;
        if (valid) {
            EXPECT_EQ(out, nlohmann::json(c.text).dump()) << c.text;
        }
    }
}

// Objects, arrays and records one after another, as the writers use them.
TEST(json_stream, members_and_records_are_separated_as_the_dump_separates_them) {
    std::string out;
    JsonStream json(out);
    for (int record = 0; record < 2; ++record) {
        if (record > 0) out += ",\n";
        json.start_record();
        json.begin_object();
        json.key("year");
        json.integer(-4003);
        json.key("ranges");
        json.begin_array();
        for (int i = 0; i < 2; ++i) {
            json.begin_object();
            json.key("p");
            json.real(0.1 * (i + 1));
            json.end_object();
        }
        json.end_array();
        json.key("empty");
        json.begin_array();
        json.end_array();
        json.key("agree");
        json.boolean(record == 0);
        json.key("mean");
        json.null();
        json.key("age");
        json.real(2450);
        json.end_object();
    }
    const nlohmann::ordered_json object = {{"year", -4003},
                                           {"ranges", {{{"p", 0.1}}, {{"p", 0.2}}}},
                                           {"empty", nlohmann::ordered_json::array()},
                                           {"agree", true},
                                           {"mean", nullptr},
                                           {"age", 2450.0}};
    nlohmann::ordered_json second = object;
    second["agree"] = false;
    EXPECT_EQ(out, object.dump() + ",\n" + second.dump());
}
