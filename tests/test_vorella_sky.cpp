// vorella crescent and vorella riseset: the keys of their JSON and CSV, and
// the same evenings and days as WYSTER and NURVAL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command_run.h"
#include "crescent_month.h"
#include "crescent_report.h"
#include "evening_report.h"
#include "modern_sky/rise_set.h"
#include "place.h"
#include "session.h"
#include "vespra.h"

using namespace vorella;
using vorella::testing::CommandRun;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;

namespace {

// vorella with fixed arguments.
CommandRun run_vorella(const std::string& arguments) { return vorella::testing::run_vorella_command(arguments); }

const std::vector<std::string> kCrescentKeys = {
    "date", "visibility_number", "verdict", "sunset", "moonset", "lag_minutes", "age_hours", "arcv", "arcl", "daz",
    "w_arcmin", "q", "q_class", "arcv_topocentric", "w_topocentric_arcmin", "v", "v_zone", "moon_state",
    "best_minute", "best_time", "best_altitude", "best_azimuth", "margin_mag", "probability_eye",
    "margin_binoculars_mag", "probability_binoculars", "extinction_k", "sunset_zone", "moonset_zone",
    "best_time_zone"};
const std::vector<std::string> kRiseSetKeys = {
    "date",          "sunrise",           "sunset",           "moonrise",       "moonset",
    "daylight_minutes", "moon_illuminated_fraction", "sunrise_2", "sunset_2",  "moonrise_2",
    "moonset_2",     "noon",              "civil_dawn",       "civil_dusk",     "nautical_dawn",
    "nautical_dusk", "astronomical_dawn", "astronomical_dusk", "sunrise_azimuth", "sunset_azimuth",
    "sunrise_zone", "sunset_zone", "moonrise_zone", "moonset_zone", "sunrise_2_zone", "sunset_2_zone",
    "moonrise_2_zone", "moonset_2_zone", "noon_zone", "civil_dawn_zone", "civil_dusk_zone", "nautical_dawn_zone",
    "nautical_dusk_zone", "astronomical_dawn_zone", "astronomical_dusk_zone"};

std::vector<std::string> csv_header(const std::string& csv) {
    std::vector<std::string> keys;
    std::string key;
    for (const char c : csv.substr(0, csv.find('\r'))) {
        if (c == ',') {
            keys.push_back(key);
            key.clear();
        } else {
            key += c;
        }
    }
    keys.push_back(key);
    return keys;
}

bool ends_with(const std::vector<std::string>& all, const std::vector<std::string>& tail) {
    return all.size() >= tail.size() && std::equal(tail.begin(), tail.end(), all.end() - tail.size());
}

// An ISO 8601 instant ("2024-03-31T05:37:13Z", "2024-03-31T06:37:13+01:00")
// as seconds since 1970 UTC, and its offset in seconds.
struct Instant {
    long long utc_seconds = 0;
    long offset_seconds = 0;
};
Instant instant_of(const std::string& text) {
    std::tm time{};
    int offset_hours = 0, offset_minutes = 0;
    char sign = 'Z';
    EXPECT_GE(std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c%d:%d", &time.tm_year, &time.tm_mon, &time.tm_mday,
                          &time.tm_hour, &time.tm_min, &time.tm_sec, &sign, &offset_hours, &offset_minutes),
              7)
        << text;
    time.tm_year -= 1900;
    time.tm_mon -= 1;
    const long offset = (sign == '-' ? -1 : sign == '+' ? 1 : 0) * (offset_hours * 3600L + offset_minutes * 60L);
    return {static_cast<long long>(timegm(&time)) - offset, offset};
}

// Each instant's _zone key is the same moment on the zone's clock in force:
// in London on 31 March 2024 the clock goes from +00:00 to +01:00 at 01:00 UTC.
void expect_zone_instants(const nlohmann::json& rows, const std::vector<std::string>& keys) {
    constexpr long long kChange = 1711846800;  // 2024-03-31T01:00:00Z
    std::size_t compared = 0;
    for (const nlohmann::json& row : rows) {
        for (const std::string& key : keys) {
            ASSERT_EQ(row[key].is_null(), row[key + "_zone"].is_null()) << key << " " << row["date"];
            if (row[key].is_null()) continue;
            const Instant utc = instant_of(row[key]);
            const Instant zone = instant_of(row[key + "_zone"]);
            EXPECT_EQ(zone.utc_seconds, utc.utc_seconds) << row[key + "_zone"];
            EXPECT_EQ(zone.offset_seconds, utc.utc_seconds < kChange ? 0 : 3600) << row[key + "_zone"];
            ++compared;
        }
    }
    EXPECT_GT(compared, rows.size());
}

}  // namespace

TEST(vorella_riseset, each_instant_also_stands_on_the_zone_clock_with_its_offset) {
    const CommandRun month = run_vorella("riseset 2024 3 --place London --format json");
    ASSERT_EQ(month.status, 0);
    expect_zone_instants(nlohmann::json::parse(month.out),
                         {"sunrise", "sunset", "moonrise", "moonset", "sunrise_2", "sunset_2", "moonrise_2",
                          "moonset_2", "noon", "civil_dawn", "civil_dusk", "nautical_dawn", "nautical_dusk",
                          "astronomical_dawn", "astronomical_dusk"});
    // The text table's clock times are those of the _zone keys.
    const nlohmann::json last =
        nlohmann::json::parse(run_vorella("riseset 2024-03-31 --place London --format json").out);
    const std::string table = run_vorella("riseset 2024-03-31 --place London").out;
    EXPECT_NE(table.find(" 31 Sunday      06:37   19:33 "), std::string::npos) << table;
    EXPECT_EQ(last[0]["sunrise_zone"], "2024-03-31T06:37:13+01:00");
    const CommandRun evenings = run_vorella("crescent 2024-03-10 --place London --evenings 30 --format json");
    ASSERT_EQ(evenings.status, 0);
    expect_zone_instants(nlohmann::json::parse(evenings.out), {"sunset", "moonset", "best_time"});
}

TEST(vorella_crescent, json_evenings_are_wysters_with_every_key) {
    const CommandRun run = run_vorella("crescent 2024 4 --format json");
    ASSERT_EQ(run.status, 0);
    const nlohmann::json evenings = nlohmann::json::parse(run.out);
    const CrescentMonth month = compute_crescent_month(jerusalem_place(), 2024, 4);
    ASSERT_EQ(evenings.size(), month.evenings.size());
    for (std::size_t i = 0; i < evenings.size(); ++i) {
        const nlohmann::json& e = evenings[i];
        for (const std::string& key : kCrescentKeys) EXPECT_TRUE(e.contains(key)) << key;
        const JudgedEvening& expected = month.evenings[i];
        EXPECT_EQ(e["verdict"], std::string(verdict_whole_words(expected.suite.verdict)));
        EXPECT_NEAR(e["visibility_number"].get<double>(), expected.suite.visibility_number, 1e-4);
        EXPECT_NEAR(e["q"].get<double>(), expected.modern.q, 1e-4);
        EXPECT_EQ(e["q_class"], std::string(1, expected.modern.q_class));
        EXPECT_EQ(e["v_zone"], std::string(1, expected.modern.v_zone));
        EXPECT_TRUE(e["sunset"].is_string());
        EXPECT_EQ(e["sunset"].get<std::string>().back(), 'Z');
        EXPECT_TRUE(e["arcv"].is_number());
        EXPECT_NEAR(e["probability_eye"].get<double>(), expected.sighting.eye.probability, 5e-4);
        EXPECT_NEAR(e["probability_binoculars"].get<double>(), expected.sighting.binoculars.probability, 5e-4);
        if (expected.sighting.judged) {
            EXPECT_EQ(e["best_minute"].get<int>(), expected.sighting.eye.minute);
            EXPECT_NEAR(e["margin_mag"].get<double>(), expected.sighting.eye.margin, 5e-3);
        } else {
            EXPECT_TRUE(e["best_minute"].is_null());
        }
    }
    EXPECT_EQ(evenings[0]["date"], "2024-04-08");
    EXPECT_NE(evenings.back()["verdict"], "Not Visible");  // the evening that ended the search
}

TEST(vorella_crescent, evenings_asked_for_are_listed_whatever_the_verdicts) {
    // Jerusalem, April 2024: both tests see the crescent on the second
    // evening; asked for, the listing runs on past it or stops before it,
    // each evening the one the rule's listing has on that date.
    const std::vector<JudgedEvening> ruled = compute_crescent_month(jerusalem_place(), 2024, 4).evenings;
    ASSERT_EQ(ruled.size(), 2u);
    for (const std::size_t asked : {std::size_t{1}, std::size_t{30}}) {
        const CommandRun run = run_vorella("crescent 2024 4 --format json --evenings " + std::to_string(asked));
        ASSERT_EQ(run.status, 0);
        const nlohmann::json evenings = nlohmann::json::parse(run.out);
        ASSERT_EQ(evenings.size(), asked);
        EXPECT_EQ(evenings[0]["date"], "2024-04-08");
        for (std::size_t i = 0; i < std::min(asked, ruled.size()); ++i)
            EXPECT_NEAR(evenings[i]["q"].get<double>(), ruled[i].modern.q, 1e-4);
        EXPECT_EQ(evenings.back()["date"], asked == 1 ? "2024-04-08" : "2024-05-07");
    }
    // The text says where each test saw it, among the evenings listed or not.
    const std::vector<std::string> one = lines_of(run_vorella("crescent 2024 4 --evenings 1").out);
    EXPECT_NE(std::find(one.begin(), one.end(), "Yallop's class stays below B for 1 evening."), one.end());
}

TEST(vorella_crescent, csv_header_and_nulls_where_nothing_is_judged) {
    const CommandRun csv = run_vorella("crescent 2024 6 --lat 51.5 --lon -0.13 --format csv");
    ASSERT_EQ(csv.status, 0);
    EXPECT_TRUE(ends_with(csv_header(csv.out), kCrescentKeys));
    // 80 N in June: no sunset, and the suite's formulae give no numbers.
    const CommandRun polar = run_vorella("crescent 2024 6 --lat 80 --lon 15 --format json");
    ASSERT_EQ(polar.status, 0);
    for (const nlohmann::json& e : nlohmann::json::parse(polar.out)) {
        EXPECT_TRUE(e["sunset"].is_null());
        EXPECT_TRUE(e["q"].is_null());
        EXPECT_TRUE(e["visibility_number"].is_null());
    }
}

TEST(vorella_crescent, the_air_options_move_the_chance_and_bad_ones_are_refused) {
    // Jerusalem, 10 February 2024, on the edge of the eye's reach: damp air
    // hides what dry air from a hill shows; the text has the chance's line.
    auto eye = [](const std::string& options) {
        const CommandRun run = run_vorella("crescent 2024 2 --format json " + options);
        EXPECT_EQ(run.status, 0) << options;
        return nlohmann::json::parse(run.out)[1]["probability_eye"].get<double>();
    };
    const double plain = eye("");
    EXPECT_LT(eye("--humidity 85"), plain);
    EXPECT_GT(eye("--lat 31.78 --lon 35.244 --zone +02:00 --elevation 800 --humidity 20"), plain);
    EXPECT_LT(eye("--extinction 0.6"), 0.01);
    const CommandRun text = run_vorella("crescent 2024 2");
    EXPECT_NE(text.out.find("\nChance  17:"), std::string::npos) << text.out;
    for (const std::string bad : {"--humidity 100", "--humidity -1", "--temperature 80", "--extinction 0",
                                  "--extinction 9", "--humidity x"}) {
        const CommandRun run = run_vorella("crescent 2024 2 " + bad);
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_EQ(run.out, "") << bad;
    }
}

TEST(vorella_riseset, json_days_with_every_key_and_null_for_a_missing_moonrise) {
    const CommandRun run = run_vorella("riseset 2024 3 --lat 31.78 --lon 35.244 --zone +02:00 --format json");
    ASSERT_EQ(run.status, 0);
    const nlohmann::json days = nlohmann::json::parse(run.out);
    ASSERT_EQ(days.size(), 31u);
    for (const nlohmann::json& day : days) {
        for (const std::string& key : kRiseSetKeys) EXPECT_TRUE(day.contains(key)) << key;
    }
    EXPECT_EQ(days[1]["date"], "2024-03-02");
    EXPECT_TRUE(days[1]["moonrise"].is_null());  // NURVAL shows a dash that day
    EXPECT_EQ(days[0]["sunrise"], "2024-03-01T04:05:50Z");
    EXPECT_NEAR(days[0]["daylight_minutes"].get<double>(), 691.3, 0.05);
    const CommandRun csv = run_vorella("riseset 2024 3 --lat 31.78 --lon 35.244 --format csv");
    EXPECT_TRUE(ends_with(csv_header(csv.out), kRiseSetKeys));
}

TEST(vorella_crescent, exports_carry_whole_words_and_why_a_class_is_f) {
    // Reykjavik, August 2025: a moon below the horizon at the best time is
    // F and D, and says so; the suite's verdicts in whole words.
    const CommandRun run = run_vorella("crescent 2025 8 --lat 64.15 --lon -21.94 --zone +00:00 --format json");
    ASSERT_EQ(run.status, 0);
    const nlohmann::json evenings = nlohmann::json::parse(run.out);
    ASSERT_EQ(evenings.size(), 12u);  // Yallop's class never reaches B
    const std::vector<std::string> verdicts = {"Not Visible", "Prob. Not Visible", "Prob. Visible", "Visible"};
    for (const nlohmann::json& e : evenings) {
        if (!e["verdict"].is_null()) {
            EXPECT_NE(std::find(verdicts.begin(), verdicts.end(), e["verdict"].get<std::string>()), verdicts.end());
        }
        if (e["moon_state"] == "below horizon") {
            EXPECT_EQ(e["q_class"], "F");
        }
    }
    EXPECT_EQ(evenings[1]["moon_state"], "below horizon");
    EXPECT_EQ(evenings[0]["moon_state"], "up");
    // A "Prob. Not Vis" of the screen is written whole.
    const CommandRun london = run_vorella("crescent 2024 4 --place London --format csv");
    EXPECT_EQ(london.out.find("Prob. Not Vis,"), std::string::npos);
}

TEST(vorella_riseset, a_second_rising_or_setting_of_a_day_is_kept) {
    // Tromso on UTC, May 2024: the moon rises at 00:59:59 and again at 23:57
    // on the 7th, which NURVAL's table marks with * and the exports keep in
    // moonrise_2; so for the sun's risings on the 12th, at the edge of the
    // midnight sun.
    const CommandRun run = run_vorella("riseset 2024 5 --lat 69.65 --lon 18.96 --format json");
    ASSERT_EQ(run.status, 0);
    const nlohmann::json days = nlohmann::json::parse(run.out);
    ASSERT_EQ(days.size(), 31u);
    EXPECT_EQ(days[6]["moonrise"], "2024-05-07T00:59:59Z");
    EXPECT_EQ(days[6]["moonrise_2"], "2024-05-07T23:57:00Z");
    EXPECT_EQ(days[11]["sunrise_2"], "2024-05-12T23:57:49Z");
    int seconds = 0;
    for (const nlohmann::json& day : days) {
        for (const std::string key : {"sunrise_2", "sunset_2", "moonrise_2", "moonset_2"}) {
            if (day[key].is_null()) continue;
            const std::string first = key.substr(0, key.size() - 2);
            ASSERT_TRUE(day[first].is_string()) << day["date"];
            EXPECT_LT(day[first].get<std::string>(), day[key].get<std::string>()) << day["date"];
            ++seconds;
        }
    }
    EXPECT_EQ(seconds, 3);
    const CommandRun text = run_vorella("riseset 2024 5 --lat 69.65 --lon 18.96");
    EXPECT_NE(text.out.find("  7 Tuesday"), std::string::npos);
    EXPECT_NE(text.out.find("01:00*"), std::string::npos) << text.out;
}

TEST(vorella_riseset, a_time_rounded_up_to_midnight_stands_on_the_next_days_line) {
    // Reykjavik on UTC, June 1912: the sun sets at 23:59:45 on the 15th,
    // shown as 00:00 on the 16th's line; the 15th has no sunset of its own,
    // and the 16th's own (00:00:56 of the 17th) stands on the 17th's line.
    const std::string arguments = "riseset 1912 6 --lat 64.15 --lon -21.94 --zone Z";
    const nlohmann::json days = nlohmann::json::parse(run_vorella(arguments + " --format json").out);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_TRUE(days[14]["sunset"].is_null());
    EXPECT_EQ(days[15]["sunset"], "1912-06-15T23:59:45Z");
    EXPECT_EQ(days[16]["sunset"], "1912-06-17T00:00:56Z");
    const std::string text = run_vorella(arguments).out;
    EXPECT_NE(text.find(" 15 Sabbath     02:57     -      21:03"), std::string::npos) << text;
    EXPECT_NE(text.find(" 16 Sunday      02:56   00:00    21:04"), std::string::npos) << text;
}

TEST(vorella_riseset, one_day_by_its_date_is_that_day_of_the_month) {
    const CommandRun month = run_vorella("riseset 2024 3 --place New_York --format json");
    const CommandRun day = run_vorella("riseset 2024-03-10 --place New_York --format json");
    ASSERT_EQ(day.status, 0);
    const nlohmann::json days = nlohmann::json::parse(day.out);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0], nlohmann::json::parse(month.out)[9]);
    // Before 15 October 1582 the date is of the Julian calendar, as the table's.
    const nlohmann::json julian = nlohmann::json::parse(run_vorella("riseset 1500-03-01 --place Rome --format json").out);
    ASSERT_EQ(julian.size(), 1u);
    EXPECT_EQ(julian[0]["civil_date"], "1500-03-01");
    EXPECT_EQ(julian[0]["calendar"], "julian");
    const CommandRun text = run_vorella("riseset 2024-03-10 --place New_York");
    EXPECT_NE(text.out.find("Sun and moon on 10 March 2024, times on the zone clock"), std::string::npos);
    EXPECT_NE(text.out.find("Twilight and noon on 10 March 2024"), std::string::npos);
}

TEST(vorella_crescent, a_date_takes_the_new_moon_nearest_it_even_a_months_second) {
    // 31 March 1995 is the second new moon of March, that of Abib 1 of 1995:
    // its suite rows at Jerusalem are those of VESPRA's Holy Days of 1995,
    // and its heading says which new moon of the month it is.
    const CommandRun run = run_vorella("crescent 1995-03-31");
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> page = lines_of(run.out);
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page[1], "Second New Moon of March 1995: 31 Mar 1995 02:08 UT, lunation 1178");
    std::vector<std::string> rows;
    for (const std::string& line : page)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) rows.push_back(line);
    const std::vector<std::string> vespra = lines_of(last_page(run_session(run_vespra, "H\n\n1995\n").screen));
    auto heading = std::find(vespra.begin(), vespra.end(), std::string(kEveningHeadingLine2));
    ASSERT_NE(heading, vespra.end());
    std::vector<std::string> expected;
    for (auto it = heading + 1; it != vespra.end() && !it->empty() && std::isdigit(static_cast<unsigned char>((*it)[0])); ++it)
        expected.push_back(*it);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(rows, expected);
    // The year and month form keeps the month's first new moon; a date some
    // days off finds the same new moon as 31 March, also in JSON.
    EXPECT_EQ(lines_of(run_vorella("crescent 1995 3").out)[1].rfind("New Moon of March 1995: 1 Mar 1995 11:48 UT", 0), 0u);
    const nlohmann::json later = nlohmann::json::parse(run_vorella("crescent 1995-04-10 --format json").out);
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later[0]["date"], "1995-03-30");
    // The month and which of its new moons it is, on the place's clock in
    // force: 30 June 2030 21:34 UT is 1 July on Israel's summer clock, still
    // 30 June on a fixed UT + 2.
    const struct {
        std::string place, heading;
    } clocks[] = {{"--place Jerusalem", "New Moon of July 2030: 30 Jun 2030 21:34 UT, lunation 1614"},
                  {"--lat 31.78 --lon 35.22 --zone +02:00",
                   "Second New Moon of June 2030: 30 Jun 2030 21:34 UT, lunation 1614"}};
    for (const auto& c : clocks) {
        const std::vector<std::string> heading = lines_of(run_vorella("crescent 2030-07-01 " + c.place).out);
        ASSERT_GE(heading.size(), 2u) << c.place;
        EXPECT_EQ(heading[1], c.heading) << c.place;
    }
}

TEST(vorella_map, a_mark_by_name_is_the_zone_tables_place) {
    // Tokyo of the zone tables stands at 35.6544 N, 139.7447 E: by its name
    // the picture is the one with those coordinates and that name typed.
    const std::string map = "map 2024-04-09 --step 10 --format svg --mark ";
    const CommandRun named = run_vorella(map + "tokyo");
    ASSERT_EQ(named.status, 0);
    EXPECT_NE(named.out.find(">Tokyo</text>"), std::string::npos);
    EXPECT_EQ(named.out, run_vorella(map + "35.6544,139.7447,Tokyo").out);
}

TEST(vorella_sky_commands, bad_command_lines_are_status_2) {
    const char* const cases[] = {
        "riseset 2024 3",                          // riseset needs a place
        "riseset 2024 3 --lat 10",                 // both coordinates
        "riseset 2024 3 --place London --lat 10 --lon 0",
        "riseset 2024 3 --place Lodon",
        "riseset 2024 3 --place ''",
        "riseset 2024-02-30 --place London",
        "riseset 1582-10-10 --place Rome",         // not a day of the calendar
        "riseset 2024-3 --place London",
        "riseset 1 1 --lat 31.78 --lon 35.24 --format ics",  // 1 January 1 is 30 December 0, Gregorian
        "crescent 2024 13",                        // month
        "crescent 3001 1",                         // beyond the modern ephemeris
        "crescent 2024 1 --lat 91 --lon 0",        // latitude
        "crescent 2024 1 --lat 0x10 --lon 0",      // one grammar of numbers: no hexadecimal,
        "crescent 2024 1 --lat ' 10' --lon 0",     // no blanks,
        "crescent 2024 1 --lat 10N --lon 0",       // no letters
        "crescent 2024 1 --lat inf --lon 0",
        "crescent 2024 1 --lat 10 --lon 10 --zone Nowhere/Atall",
        "crescent 2024 1 --elevation 100",         // a height needs a place
        "crescent 2024 1 --place London --elevation -1",
        "crescent 2024 1 --place London --elevation 9001",
        "crescent 2024 1 --format ics",
        "crescent 1995-02-29",                     // no such day
        "crescent 3001-01-01",                     // beyond the modern ephemeris
        "crescent 1995-3",                         // not a date
        "crescent 1995-03-31 --format svg",        // a picture only of map
        "crescent 2024 1 --evenings 0",            // 1 to 30 evenings
        "crescent 2024 1 --evenings 31",
        "crescent 2024 1 --evenings 2.5",
        "map 2024-02-30",                          // no such day
        "map 2024-04-09 2024-04-10",               // one date
        "map 2024-04-09 --step 0.1",               // finer than a quarter degree
        "map 2024-04-09 --step 11",
        "map 2024-04-09 --criterion danjon",
        "map 2024-04-09 --mark 91,0",              // latitude of a mark
        "map 2024-04-09 --mark 10",
        "map 2024-04-09 --mark Lodon",             // no place of the zone tables
        "map 2024-04-09 --format ics",
    };
    for (const char* arguments : cases) EXPECT_EQ(run_vorella(arguments).status, 2) << arguments;
    for (const char* arguments : {"crescent 2024 1 --lat 1e1 --lon -0.5", "crescent 2024 1 --lat +10. --lon .5",
                                  "riseset 2024 1 --place Europe/London --zone +01:00"})
        EXPECT_EQ(run_vorella(std::string(arguments) + " --format csv").status, 0) << arguments;
    // A place's name with a blank, in another case than the zone tables write it.
    EXPECT_EQ(vorella::testing::run_vorella_command(
                  {"riseset", "2024", "1", "--place", "buenos aires", "--elevation", "25", "--format", "csv"})
                  .status,
              0);
}
