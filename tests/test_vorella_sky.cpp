// vorella crescent and vorella riseset: the keys of their JSON and CSV, and
// the same evenings and days as WYSTER and NURVAL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command_run.h"
#include "crescent_month.h"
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
    "w_arcmin", "q", "q_class", "arcv_topocentric", "w_topocentric_arcmin", "v", "v_zone"};
const std::vector<std::string> kRiseSetKeys = {"date",    "sunrise",          "sunset",
                                               "moonrise", "moonset",         "daylight_minutes",
                                               "moon_illuminated_fraction"};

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

}  // namespace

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
        EXPECT_EQ(e["verdict"], std::string(verdict_word(expected.suite.verdict)));
        EXPECT_NEAR(e["visibility_number"].get<double>(), expected.suite.visibility_number, 1e-4);
        EXPECT_NEAR(e["q"].get<double>(), expected.modern.q, 1e-4);
        EXPECT_EQ(e["q_class"], std::string(1, expected.modern.q_class));
        EXPECT_EQ(e["v_zone"], std::string(1, expected.modern.v_zone));
        EXPECT_TRUE(e["sunset"].is_string());
        EXPECT_EQ(e["sunset"].get<std::string>().back(), 'Z');
        EXPECT_TRUE(e["arcv"].is_number());
    }
    EXPECT_EQ(evenings[0]["date"], "2024-04-08");
    EXPECT_NE(evenings.back()["verdict"], "Not Visible");  // the evening that ended the search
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
}

TEST(vorella_sky_commands, bad_command_lines_are_status_2) {
    const char* const cases[] = {
        "riseset 2024 3",                          // riseset needs a place
        "riseset 2024 3 --lat 10",                 // both coordinates
        "crescent 2024 13",                        // month
        "crescent 3001 1",                         // beyond the modern ephemeris
        "crescent 2024 1 --lat 91 --lon 0",        // latitude
        "crescent 2024 1 --lat 10 --lon 10 --zone Nowhere/Atall",
        "crescent 2024 1 --format ics",
        "crescent 1995-02-29",                     // no such day
        "crescent 3001-01-01",                     // beyond the modern ephemeris
        "crescent 1995-3",                         // not a date
        "crescent 1995-03-31 --format svg",        // a picture only of map
        "map 2024-02-30",                          // no such day
        "map 2024-04-09 2024-04-10",               // one date
        "map 2024-04-09 --step 0.1",               // finer than a quarter degree
        "map 2024-04-09 --step 11",
        "map 2024-04-09 --criterion danjon",
        "map 2024-04-09 --mark 91,0",              // latitude of a mark
        "map 2024-04-09 --mark 10",
        "map 2024-04-09 --format ics",
    };
    for (const char* arguments : cases) EXPECT_EQ(run_vorella(arguments).status, 2) << arguments;
}
