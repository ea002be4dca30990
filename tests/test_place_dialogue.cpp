#include <gtest/gtest.h>

#include <algorithm>

#include "place.h"
#include "place_dialogue.h"
#include "session.h"

using namespace vorella;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using Lines = std::vector<std::string>;

namespace {

// The place a string of keys gives, with the screen lines written on the way.
Place place_from(const std::string& keys, Lines* screen = nullptr) {
    Place place;
    const auto result = run_session([&](Console& c) {
        place = ask_place(c);
        return 0;
    }, keys);
    EXPECT_FALSE(result.ended_by_end_of_input) << keys;
    if (screen) *screen = lines_of(result.screen);
    return place;
}

// The screen lines that are neither prompts nor the dialogue's own introduction.
Lines messages_of(const Lines& screen) {
    Lines messages;
    for (const std::string& line : screen) {
        if (line == kNotANumberLine || line == kLatitudeRangeLine || line == kLongitudeRangeLine ||
            line == kZoneRangeLine)
            messages.push_back(line);
    }
    return messages;
}

}  // namespace

TEST(place_dialogue, an_empty_latitude_is_jerusalem_with_the_suites_own_site) {
    const Place place = place_from("\n");
    EXPECT_TRUE(place.is_jerusalem);
    EXPECT_EQ(place.name, "Jerusalem");
    const ReferenceSite expected = jerusalem_site();
    EXPECT_EQ(place.suite_site.longitude_degrees, expected.longitude_degrees);
    EXPECT_EQ(place.suite_site.latitude_degrees, expected.latitude_degrees);
    EXPECT_EQ(place.suite_site.zone_clock_at_ut_noon, expected.zone_clock_at_ut_noon);
    EXPECT_EQ(place.suite_site.sunset_offset_minutes, expected.sunset_offset_minutes);
    EXPECT_EQ(place.suite_site.moonset_offset_minutes, expected.moonset_offset_minutes);
    EXPECT_EQ(place.sky_site.latitude_degrees, 31.78);
    EXPECT_EQ(place.sky_site.longitude_degrees, 35.244);
    EXPECT_EQ(place.sky_site.zone_hours, 2);
}

TEST(place_dialogue, other_places_give_both_sites_in_their_own_conventions) {
    struct Case {
        std::string keys;
        double latitude, longitude, zone_clock;
        std::string name;
    };
    const Case cases[] = {
        {"51.5\n-0.13\n\nLondon\n", 51.5, -0.13, 12, "London"},      // empty zone: Greenwich
        {"-33.9\n151.2\n22\n  Sydney  \n", -33.9, 151.2, 22, "Sydney"},
        {"0\n\n6.5\n\n", 0, 0, 6.5, ""},                             // 0 is the equator, not Jerusalem
        {"90\n180\n24\nPole\n", 90, 180, 24, "Pole"},                // the limits themselves
        {"-90\n-180\n1\n\n", -90, -180, 1, ""},
    };
    for (const Case& c : cases) {
        const Place place = place_from(c.keys);
        EXPECT_FALSE(place.is_jerusalem) << c.keys;
        EXPECT_EQ(place.name, c.name) << c.keys;
        EXPECT_EQ(place.suite_site.latitude_degrees, c.latitude) << c.keys;
        EXPECT_EQ(place.suite_site.longitude_degrees, -c.longitude) << "east negative: " << c.keys;
        EXPECT_EQ(place.suite_site.zone_clock_at_ut_noon, c.zone_clock) << c.keys;
        EXPECT_EQ(place.suite_site.zone_hours, 12 - c.zone_clock) << c.keys;
        EXPECT_EQ(place.suite_site.sunset_offset_minutes, 0) << c.keys;
        EXPECT_EQ(place.suite_site.moonset_offset_minutes, 0) << c.keys;
        EXPECT_EQ(place.sky_site.latitude_degrees, c.latitude) << c.keys;
        EXPECT_EQ(place.sky_site.longitude_degrees, c.longitude) << c.keys;
        EXPECT_EQ(place.sky_site.zone_hours, c.zone_clock - 12) << c.keys;
    }
}

TEST(place_dialogue, bad_values_write_their_message_and_ask_the_same_prompt_again) {
    Lines screen;
    const Place place = place_from("north\n91\n-90.5\n-33.9\n181\n1,5\n151.2\n25\n0.5\n-3\n22\nSydney\n", &screen);
    const std::string not_a_number(kNotANumberLine), latitude(kLatitudeRangeLine),
        longitude(kLongitudeRangeLine), zone(kZoneRangeLine);
    EXPECT_EQ(messages_of(screen),
              (Lines{not_a_number, latitude, latitude, longitude, not_a_number, zone, zone, zone}));
    // Earlier answers stay: only the refused entry is asked again.
    EXPECT_EQ(place.latitude_degrees, -33.9);
    EXPECT_EQ(place.longitude_degrees, 151.2);
    EXPECT_EQ(place.zone_clock_at_ut_noon, 22);
    EXPECT_EQ(place.name, "Sydney");
    const auto latitude_prompts = std::count_if(screen.begin(), screen.end(), [](const std::string& line) {
        return line.rfind(std::string(kLatitudePrompt), 0) == 0;
    });
    EXPECT_EQ(latitude_prompts, 4);
}

TEST(place_dialogue, names_lose_control_characters_and_are_cut_whole) {
    const std::string long_name(40, 'a');
    EXPECT_EQ(place_from("1\n1\n\n" + long_name + "\n").name, std::string(kPlaceNameLength, 'a'));
    EXPECT_EQ(place_from("1\n1\n\nTel\x1b[2J Aviv\n").name, "Tel[2J Aviv");
    // 29 letters and a two-byte letter: the letter does not fit and is left out whole.
    EXPECT_EQ(place_from("1\n1\n\n" + std::string(29, 'b') + "\xc3\xa9x\n").name, std::string(29, 'b'));
}

TEST(place_dialogue, end_of_input_ends_the_dialogue) {
    const auto result = run_session([](Console& c) {
        ask_place(c);
        return 5;
    }, "51.5\n");
    EXPECT_TRUE(result.ended_by_end_of_input);
}

TEST(place_heading, name_coordinates_and_zone_on_lines_of_at_most_79) {
    EXPECT_EQ(place_heading_lines(jerusalem_place()),
              (Lines{"Place: Jerusalem  31.78 N  35.244 E  zone clock 14 at 12:00 UT"}));
    EXPECT_EQ(place_heading_lines(make_place(-33.9, -70.65, 8, "")),
              (Lines{"Place: 33.9 S  70.65 W  zone clock 8 at 12:00 UT"}));
    EXPECT_EQ(place_heading_lines(make_place(69.65, 18.96, 13, "Tromso")),
              (Lines{"Place: Tromso  69.65 N  18.96 E  zone clock 13 at 12:00 UT"}));
    const Lines long_lines =
        place_heading_lines(make_place(-12.3456789012, 123.456789012, 21.5, std::string(kPlaceNameLength, 'n')));
    ASSERT_EQ(long_lines.size(), 2u);
    EXPECT_EQ(long_lines[0], "Place: " + std::string(kPlaceNameLength, 'n') + "  12.3456789 S  123.456789 E");
    EXPECT_EQ(long_lines[1], "       zone clock 21.5 at 12:00 UT");
}
