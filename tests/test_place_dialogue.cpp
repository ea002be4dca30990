/*
 * Feeds typed replies to the place dialogue and checks the Place it returns, the messages on the
 * screen and the heading lines written from a Place. An empty latitude gives Jerusalem; a number
 * leads on through longitude, zone, name and height; a known name needs only the height. The Place
 * carries the same position twice, as suite_site and sky_site, with opposite signs of longitude,
 * and the tests hold both to the typed values. The later tests call the heading and the table
 * parser directly, without a session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "named_places.h"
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
    // The session hands back only its status and texts, so the place leaves the lambda by
    // reference. Going back with X would give a default Place.
    Place place;
    const auto result = run_session([&](Console& c) {
        place = ask_place(c).value_or(Place{});
        return 0;
    }, keys);
    // The keys must answer every prompt up to the height: with too few the dialogue never returns,
    // and the caller would compare a default Place.
    EXPECT_FALSE(result.ended_by_end_of_input) << keys;
    if (screen) *screen = lines_of(result.screen);
    return place;
}

// The screen lines that are the dialogue's messages.
Lines messages_of(const Lines& screen) {
    // Lines are compared whole, so prompts with their echoed replies are passed over. Other
    // notices, such as the one for a name cut short, are not in this list and are not returned.
    const std::string_view messages[] = {kNotANumberLine,     kLatitudeFormLine,   kLongitudeFormLine,
                                         kLatitudeRangeLine,  kLongitudeRangeLine, kZoneRangeLine,
                                         kHeightRangeLine,    kClosestNamesLine};
    Lines found;
    // Order and repeats are kept, so a caller can match one message to each refused reply.
    for (const std::string& line : screen)
        if (std::find(std::begin(messages), std::end(messages), line) != std::end(messages)) found.push_back(line);
    return found;
}

// Noon UT of 15 January and 15 July 2024: winter and summer of each hemisphere.
constexpr double kJanuary2024 = 2460325.0;
// Julian days begin at noon, hence whole numbers; the two dates are 182 days apart in a leap year.
constexpr double kJuly2024 = 2460507.0;

}  // namespace

TEST(place_dialogue, an_empty_latitude_is_jerusalem_with_the_suites_own_site) {
    const Place place = place_from("\n");
    EXPECT_TRUE(place.is_jerusalem);
    EXPECT_EQ(place.name, "Jerusalem");
    // The suite's site is compared with jerusalem_site(), whereas the sky site below is pinned to
    // its own literal coordinates and zone.
    const ReferenceSite expected = jerusalem_site();
    EXPECT_EQ(place.suite_site.longitude_degrees, expected.longitude_degrees);
    EXPECT_EQ(place.suite_site.latitude_degrees, expected.latitude_degrees);
    EXPECT_EQ(place.suite_site.zone_clock_at_ut_noon, expected.zone_clock_at_ut_noon);
    EXPECT_EQ(place.suite_site.sunset_offset_minutes, expected.sunset_offset_minutes);
    EXPECT_EQ(place.suite_site.moonset_offset_minutes, expected.moonset_offset_minutes);
    EXPECT_EQ(place.sky_site.latitude_degrees, 31.78);
    EXPECT_EQ(place.sky_site.longitude_degrees, 35.244);
    EXPECT_EQ(place.sky_site.zone_hours, 2);
    EXPECT_EQ(place.zone.text, "UTC+02:00");
}

TEST(place_dialogue, typed_places_give_both_sites_and_every_form_of_zone) {
    struct Case {
        // Five replies in the order of the prompts: latitude, longitude, zone, name, height.
        std::string keys;
        double latitude, longitude;
        std::string zone;
        double winter_offset_hours, summer_offset_hours;  // in January and July 2024
        std::string name;
        double height;
    };
    // An unsigned zone number is the local clock at noon UT, so 12 is taken off: 22 gives +10, 6.5
    // gives -5.5 and 24 gives +12. A signed number is the offset itself, as hours, hours and
    // minutes, or four digits. An empty longitude or height is 0, but only an empty latitude means
    // Jerusalem; a typed 0 does not.
    const Case cases[] = {
        {"51.5\n-0.13\n\nLondon\n\n", 51.5, -0.13, "UTC+00:00", 0, 0, "London", 0},     // empty zone: Greenwich
        {"-33.9\n151.2\n22\n  Sydney  \n5\n", -33.9, 151.2, "UTC+10:00", 10, 10, "Sydney", 5},  // the old reply
        {"0\n\n6.5\n\n\n", 0, 0, "UTC-05:30", -5.5, -5.5, "", 0},                      // 0 is the equator
        {"-43.95\n-176.55\n+13:45\nChatham\n\n", -43.95, -176.55, "UTC+13:45", 13.75, 13.75, "Chatham", 0},
        {"1\n-157.4\n+14\n\n\n", 1, -157.4, "UTC+14:00", 14, 14, "", 0},
        {"-36.85\n174.76\npacific/auckland\n\n\n", -36.85, 174.76, "Pacific/Auckland", 13, 12, "", 0},
        {"40.71\n-74.01\nAmerica/New_York\n\n9000\n", 40.71, -74.01, "America/New_York", -5, -4, "", 9000},
        {"51.5\n0\nZ\n\n\n", 51.5, 0, "UTC+00:00", 0, 0, "", 0},
        {"90\n180\n24\nPole\n\n", 90, 180, "UTC+12:00", 12, 12, "Pole", 0},  // the limits themselves
        {"-90\n-180\n-1200\n\n\n", -90, -180, "UTC-12:00", -12, -12, "", 0},
    };
    for (const Case& c : cases) {
        const Place place = place_from(c.keys);
        EXPECT_FALSE(place.is_jerusalem) << c.keys;
        EXPECT_EQ(place.name, c.name) << c.keys;
        EXPECT_EQ(place.zone.text, c.zone) << c.keys;
        EXPECT_EQ(place.height_metres, c.height) << c.keys;
        EXPECT_EQ(place.sky_site.height_metres, c.height) << c.keys;
        EXPECT_EQ(place.suite_site.latitude_degrees, c.latitude) << c.keys;
        // The suite counts west as positive and the sky site east, so 151.2 typed is -151.2 here
        // and 151.2 below. Mixing the two would put the place on the other side of Greenwich.
        EXPECT_EQ(place.suite_site.longitude_degrees, -c.longitude) << "east negative: " << c.keys;
        EXPECT_EQ(place.suite_site.sunset_offset_minutes, 0) << c.keys;
        EXPECT_EQ(place.suite_site.moonset_offset_minutes, 0) << c.keys;
        EXPECT_EQ(place.sky_site.latitude_degrees, c.latitude) << c.keys;
        EXPECT_EQ(place.sky_site.longitude_degrees, c.longitude) << c.keys;
        // The offset is asked for a given day, not stored once: Pacific/Auckland gives 13 in
        // January, its summer, and 12 in July, while a typed offset gives the same in both.
        EXPECT_EQ(modern_sky::zone_offset_hours_at(place.sky_site, kJanuary2024), c.winter_offset_hours) << c.keys;
        EXPECT_EQ(modern_sky::zone_offset_hours_at(place.sky_site, kJuly2024), c.summer_offset_hours) << c.keys;
    }
}

TEST(place_dialogue, places_by_name_take_coordinates_and_zone_from_the_zone_tables) {
    struct Case {
        std::string reply;
        std::string name, zone;
        double latitude, longitude;
    };
    // zone1970.tab: Europe/London +513030-0000731, America/New_York
    // +404251-0740023, America/Sao_Paulo -2332-04637, Pacific/Chatham -4357-17633.
    const Case cases[] = {
        {"London", "London", "Europe/London", 51.5083, -0.1253},
        {"  new   york ", "New York", "America/New_York", 40.7142, -74.0064},
        {"america/new_york", "New York", "America/New_York", 40.7142, -74.0064},
        {"Sao_Paulo", "Sao Paulo", "America/Sao_Paulo", -23.5333, -46.6167},
        {"CHATHAM", "Chatham", "Pacific/Chatham", -43.95, -176.55},
    };
    for (const Case& c : cases) {
        // The second reply is the height, left empty; a place found by name skips the longitude,
        // zone and name prompts. Letter case, extra blanks and underscores in the reply make no
        // difference.
        const Place place = place_from(c.reply + "\n\n");
        EXPECT_EQ(place.name, c.name) << c.reply;
        EXPECT_EQ(place.zone.text, c.zone) << c.reply;
        // The tables' degrees, minutes and seconds come out rounded to four decimals: +513030 is
        // 51 + 30/60 + 30/3600 = 51.50833..., expected as 51.5083. The tolerance of 1e-9 would not
        // pass the unrounded value.
        EXPECT_NEAR(place.latitude_degrees, c.latitude, 1e-9) << c.reply;
        EXPECT_NEAR(place.longitude_degrees, c.longitude, 1e-9) << c.reply;
        EXPECT_FALSE(place.is_jerusalem) << c.reply;
    }
    // Chatham keeps its own clock, 45 minutes off the hour, with daylight saving.
    const Place chatham = place_from("Chatham\n\n");
    // This January is summer time, so the 13.75 equals the fixed +13:45 typed in the test above,
    // but here July falls back to 12.75.
    EXPECT_EQ(modern_sky::zone_offset_hours_at(chatham.sky_site, kJanuary2024), 13.75);
    EXPECT_EQ(modern_sky::zone_offset_hours_at(chatham.sky_site, kJuly2024), 12.75);
}

TEST(place_dialogue, an_unknown_name_lists_the_closest_and_asks_again) {
    Lines screen;
    const Place place = place_from("Lodon\nLondon\n250\n", &screen);
    // The bare name shows that the zone tables answered; a gazetteer place would carry its region
    // and country, as in the list checked below.
    EXPECT_EQ(place.name, "London");
    EXPECT_EQ(place.height_metres, 250);
    const auto listed = std::find(screen.begin(), screen.end(), std::string(kClosestNamesLine));
    ASSERT_NE(listed, screen.end());
    // The heading could be the last line of the screen, so the next line is checked to exist
    // before it is read.
    ASSERT_NE(listed + 1, screen.end());
    EXPECT_EQ(*(listed + 1), "   London, ENG, GB (Europe/London)");  // from the gazetteer
    const PlaceLookup lookup = find_named_place("Lodon");
    EXPECT_FALSE(lookup.place);
    EXPECT_EQ(lookup.closest.size(), kClosestPlaces);
    // An empty reply means Jerusalem only in the dialogue; the lookup itself finds no place for
    // it.
    EXPECT_FALSE(find_named_place("").place);
}

TEST(place_dialogue, bad_values_write_their_message_and_ask_the_same_prompt_again) {
    Lines screen;
    // In order: latitude refuses three replies and takes -33.9; longitude refuses 181 and 21.94W
    // and takes 151.2; the zone refuses four and takes 22; after the name, the height refuses -5,
    // 9001 and "high", and the empty reply gives 0.
    const Place place = place_from(
        "64.15N\n91\n-90.5\n-33.9\n181\n21.94W\n151.2\n25\n0\n+15:00\nMars/Olympus\n22\nSydney\n-5\n9001\nhigh\n\n",
        &screen);
    const std::string latitude_form(kLatitudeFormLine), latitude(kLatitudeRangeLine),
        longitude(kLongitudeRangeLine), longitude_form(kLongitudeFormLine), zone(kZoneRangeLine),
        height(kHeightRangeLine), not_a_number(kNotANumberLine);
    // Twelve refusals, twelve messages. A number with a compass letter gets the message about
    // form, one beyond the limits the message about range, and every bad zone the same message,
    // whether a number or an unknown name.
    EXPECT_EQ(messages_of(screen), (Lines{latitude_form, latitude, latitude, longitude, longitude_form, zone, zone, zone,
                                          zone, height, height, not_a_number}));
    // Earlier answers stay: only the refused entry is asked again.
    EXPECT_EQ(place.latitude_degrees, -33.9);
    EXPECT_EQ(place.longitude_degrees, 151.2);
    EXPECT_EQ(place.zone.text, "UTC+10:00");
    EXPECT_EQ(place.name, "Sydney");
    EXPECT_EQ(place.height_metres, 0);
    // Only the start of the line is compared, because the echoed reply follows the prompt on the
    // same line.
    const auto latitude_prompts = std::count_if(screen.begin(), screen.end(), [](const std::string& line) {
        return line.rfind(std::string(kLatitudePrompt), 0) == 0;
    });
    // Three refused latitudes and the accepted one.
    EXPECT_EQ(latitude_prompts, 4);
}

TEST(place_dialogue, names_lose_control_characters_and_a_cut_is_said) {
    const std::string long_name(40, 'a');
    Lines screen;
    EXPECT_EQ(place_from("1\n1\n\n" + long_name + "\n\n", &screen).name, std::string(kPlaceNameLength, 'a'));
    EXPECT_NE(std::find(screen.begin(), screen.end(),
                        "The name is cut to 30 characters: " + std::string(kPlaceNameLength, 'a')),
              screen.end());
    // Only the escape character itself is dropped; the printable "[2J" after it stays as part of
    // the name.
    EXPECT_EQ(place_from("1\n1\n\nTel\x1b[2J Aviv\n\n", &screen).name, "Tel[2J Aviv");
    // The screen is that of the run just above: dropping a control character is not a cut, so no
    // notice appears.
    EXPECT_EQ(std::count_if(screen.begin(), screen.end(),
                            [](const std::string& line) { return line.rfind("The name is cut", 0) == 0; }),
              0);
    // Characters, not bytes: 29 letters and a two-byte letter are 30; 40 é
    // (two bytes each) and 40 日 (three) keep 30 of theirs.
    EXPECT_EQ(place_from("1\n1\n\n" + std::string(29, 'b') + "\xc3\xa9x\n\n").name, std::string(29, 'b') + "\xc3\xa9");
    std::string e_acute, thirty_e_acute, sun, thirty_suns;
    for (int i = 0; i < 40; ++i) e_acute += "\xc3\xa9", sun += "\xe6\x97\xa5";
    for (int i = 0; i < 30; ++i) thirty_e_acute += "\xc3\xa9", thirty_suns += "\xe6\x97\xa5";
    // The cut falls between whole characters: 30 of these take 60 bytes, and 30 of the three-byte
    // ones below take 90. A cut at 30 bytes would keep only 15 and 10.
    EXPECT_EQ(place_from("1\n1\n\n" + e_acute + "\n\n").name, thirty_e_acute);
    EXPECT_EQ(place_from("1\n1\n\n" + sun + "\n\n").name, thirty_suns);
}

TEST(place_dialogue, towns_of_the_gazetteer_with_their_zone_height_and_namesakes) {
    struct Case {
        std::string keys;
        std::string name, zone;
        double latitude, height;
        bool namesakes_said;
    };
    // An empty height takes the gazetteer's, and a typed one replaces it. Another spelling of a
    // town finds it under its listed name, accents may be left out, and a country after the comma
    // chooses among towns of one name. The namesake notice appears only where the name as typed
    // fits several.
    const Case cases[] = {
        {"Mecca\n\n", "Mecca, 14, SA", "Asia/Riyadh", 21.4266, 333, true},  // the gazetteer's height
        {"makkah\n10\n", "Mecca, 14, SA", "Asia/Riyadh", 21.4266, 10, false},
        {"Mecca, US\n\n", "Mecca, CA, US", "America/Los_Angeles", 33.5722, 0, false},  // below the sea: 0
        {"tromso\n\n", "Tromsø, 54, NO", "Europe/Oslo", 69.6489, 0, false},  // no height in GeoNames
    };
    for (const Case& c : cases) {
        Lines screen;
        const Place place = place_from(c.keys, &screen);
        EXPECT_EQ(place.name, c.name) << c.keys;
        EXPECT_EQ(place.zone.text, c.zone) << c.keys;
        EXPECT_EQ(place.latitude_degrees, c.latitude) << c.keys;
        EXPECT_EQ(place.height_metres, c.height) << c.keys;
        const bool said = std::find(screen.begin(), screen.end(), std::string(kNamesakeLines[0])) != screen.end();
        EXPECT_EQ(said, c.namesakes_said) << c.keys;
        // The count in the Place must agree with the notice on the screen, since the heading takes
        // its "most populous of 2" from the Place later, when the dialogue is over.
        EXPECT_EQ(place.namesakes > 0, c.namesakes_said) << c.keys;
    }
    Lines screen;
    place_from("Mecca\n\n", &screen);
    EXPECT_NE(std::find(screen.begin(), screen.end(), "Mecca, 14, SA: the most populous of 2 places so named."),
              screen.end());
    // The prompt offers the town's own height, 333 m, and the empty reply adds nothing after it,
    // so the whole line can be compared.
    EXPECT_NE(std::find(screen.begin(), screen.end(),
                        std::string(kOwnHeightPromptStart) + "333 m): "),
              screen.end());
    const Place mecca = place_from("Mecca\n\n");
    const Lines heading = place_heading_lines(mecca, kJanuary2024, kJanuary2024);
    ASSERT_EQ(heading.size(), 2u);
    EXPECT_EQ(heading[0], "Place: Mecca, 14, SA  (most populous of 2 so named)  21.4266 N  39.8256 E");
    // Continuation lines are indented by seven blanks, the width of "Place: ". Only the beginning
    // is compared, so the zone's text is left open here.
    EXPECT_EQ(heading[1].rfind("       333 m  ", 0), 0u) << heading[1];
}

TEST(place_dialogue, x_at_the_first_prompt_goes_back) {
    // The last case shows that X still goes back when the first prompt is asked again after an
    // unknown name.
    for (const std::string keys : {"X\n", "x\n", "Lodon\nX\n"}) {
        // Starts with a value, so that the check below passes only if ask_place itself returned an
        // empty optional.
        std::optional<Place> place = Place{};
        const auto result = run_session([&](Console& c) {
            place = ask_place(c);
            return 0;
        }, keys);
        EXPECT_FALSE(result.ended_by_end_of_input) << keys;
        EXPECT_FALSE(place) << keys;
    }
}

TEST(place_dialogue, end_of_input_ends_the_dialogue) {
    const auto result = run_session([](Console& c) {
        // Only the latitude is answered, so the input runs out at the longitude prompt, and the
        // session has to report that.
        ask_place(c);
        return 5;
    }, "51.5\n");
    EXPECT_TRUE(result.ended_by_end_of_input);
}

TEST(place_heading, name_coordinates_height_and_the_zones_offsets_in_the_span) {
    // The span is 31 days long, but a fixed zone has one offset throughout, so one is written. A
    // height of 0 is left out.
    EXPECT_EQ(place_heading_lines(jerusalem_place(), kJanuary2024, kJanuary2024 + 31),
              (Lines{"Place: Jerusalem  31.78 N  35.244 E  zone UTC+02:00"}));
    // fixed_zone takes minutes, so -4 * 60 is UTC-04:00. Signs become the letters S and W, and
    // without a name the line starts at the coordinates.
    EXPECT_EQ(place_heading_lines(make_place(-33.9, -70.65, fixed_zone(-4 * 60), ""), kJanuary2024, kJanuary2024),
              (Lines{"Place: 33.9 S  70.65 W  zone UTC-04:00"}));
    EXPECT_EQ(place_heading_lines(make_place(69.65, 18.96, fixed_zone(60), "Tromso", 120), 0, 0),
              (Lines{"Place: Tromso  69.65 N  18.96 E  120 m  zone UTC+01:00"}));
    // London in March 2024: GMT, then summer time from 31 March 01:00 UT.
    const Place london = make_place(51.5, -0.13, *parse_zone("Europe/London"), "London");
    // The span runs from 1 March to 1 April 2024, 0h UT, and so holds the change. Its time is
    // given on the new clock: 01:00 UT is 02:00 at UTC+01:00.
    EXPECT_EQ(place_heading_lines(london, 2460370.5, 2460401.5),
              (Lines{"Place: London  51.5 N  0.13 W  zone Europe/London UTC+00:00,",
                     "       from 31 Mar 02:00 UTC+01:00"}));
    // No change falls within these ten days, so only the offset in force is written.
    EXPECT_EQ(place_heading_lines(london, kJuly2024, kJuly2024 + 10),
              (Lines{"Place: London  51.5 N  0.13 W  zone Europe/London UTC+01:00"}));
    // Coordinates are written to nine significant digits. With the name at its full 30 characters
    // the first line has 65; the zone would bring it to 81, so it moves to a line of its own.
    const Lines long_lines = place_heading_lines(
        make_place(-12.3456789012, 123.456789012, fixed_zone(570), std::string(kPlaceNameLength, 'n')), 0, 0);
    ASSERT_EQ(long_lines.size(), 2u);
    EXPECT_EQ(long_lines[0], "Place: " + std::string(kPlaceNameLength, 'n') + "  12.3456789 S  123.456789 E");
    EXPECT_EQ(long_lines[1], "       zone UTC+09:30");
}

TEST(named_places, table_coordinates_of_both_forms) {
    struct Case {
        std::string text;
        bool valid;
        double latitude, longitude;
    };
    // Degrees take two digits in a latitude and three in a longitude, followed by minutes and
    // perhaps seconds. The sign covers the whole value: -3352 is -(33 + 52/60). Refused are a
    // longitude one digit short, a missing sign and anything left over at the end.
    const Case cases[] = {
        {"+4230+00131", true, 42.5, 1 + 31 / 60.0},
        {"+404251-0740023", true, 40 + 42 / 60.0 + 51 / 3600.0, -(74 + 0 / 60.0 + 23 / 3600.0)},
        {"-3352+15113", true, -(33 + 52 / 60.0), 151 + 13 / 60.0},
        {"+4230+0013", false, 0, 0},
        {"4230+00131", false, 0, 0},
        {"+4230+00131x", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto coordinates = table_coordinates(c.text);
        // Stops the test on a mismatch, because the lines below read the optional's value.
        ASSERT_EQ(coordinates.has_value(), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_NEAR(coordinates->latitude_degrees, c.latitude, 1e-12) << c.text;
        EXPECT_NEAR(coordinates->longitude_degrees, c.longitude, 1e-12) << c.text;
    }
    // Every place of the tables has coordinates on the Earth and a zone the database knows.
    ASSERT_GT(named_places().size(), 300u);
    for (const NamedPlace& place : named_places()) {
        EXPECT_LE(std::fabs(place.latitude_degrees), 90) << place.zone;
        EXPECT_LE(std::fabs(place.longitude_degrees), 180) << place.zone;
        // Each zone must parse, since a place found by name takes its zone from here without
        // asking the user for one.
        EXPECT_TRUE(parse_zone(place.zone)) << place.zone;
    }
}
