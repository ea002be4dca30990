#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "clock_texts.h"
#include "ephem_reference.h"
#include "modern_sky/rise_set.h"
#include "month_dialogue.h"
#include "place_dialogue.h"
#include "nurval.h"
#include "rise_set_report.h"
#include "session.h"

using namespace vorella;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using Lines = std::vector<std::string>;

namespace {

// The key that goes on when a month's table has filled the screen.
const std::string kPauseKey = " ";

// The two pages of a month's report: the rising and setting table, then
// the twilight table (the screen is cleared before each).
struct ReportPages {
    Lines rise_set;
    Lines twilight;
};

ReportPages nurval_pages(const std::string& place_keys, const std::string& year, const std::string& month) {
    // A key when the first table fills the screen, one between the tables,
    // one when the second fills it.
    const auto result =
        run_session(run_nurval, "k\n" + place_keys + year + "\n" + month + "\n" + kPauseKey + kPauseKey + kPauseKey);
    const std::string& screen = result.screen;
    const std::size_t last = screen.rfind('\f');
    const std::size_t before = last == std::string::npos || last == 0 ? std::string::npos : screen.rfind('\f', last - 1);
    if (before == std::string::npos) return {};
    return {lines_of(screen.substr(before + 1, last - before - 1)), lines_of(screen.substr(last + 1))};
}

Lines nurval_page(const std::string& place_keys, const std::string& year, const std::string& month) {
    return nurval_pages(place_keys, year, month).rise_set;
}

// The rows of the days: the lines that begin with a day of the month.
Lines day_rows(const Lines& page) {
    Lines rows;
    for (const std::string& line : page) {
        if (line.size() > 4 && line[3] == ' ' && std::isdigit(static_cast<unsigned char>(line[2]))) rows.push_back(line);
    }
    return rows;
}

// Minutes after the zone's midnight of an "hh:mm" cell, or -1 for a dash.
int minutes_of(const std::string& row, std::size_t column) {
    const std::string cell = row.substr(column - 1, 5);
    if (cell.find(':') == std::string::npos) return -1;
    return std::stoi(cell.substr(0, 2)) * 60 + std::stoi(cell.substr(3, 2));
}

// Every rising and setting of a body in a span, by PyEphem, as JD UT.
std::vector<std::pair<char, double>> ephem_events(const std::string& body, double latitude, double longitude,
                                                  double begin, double end) {
    std::ostringstream request;
    request.precision(12);
    request << "events " << body << " " << latitude << " " << longitude << " " << begin << " " << end;
    std::vector<std::pair<char, double>> events;
    for (const auto& answer : vorella::testing::ask_ephem({request.str()})) {
        for (std::size_t i = 0; i + 1 < answer.size(); i += 2) events.emplace_back(answer[i][0], std::stod(answer[i + 1]));
    }
    return events;
}

}  // namespace

TEST(nurval, a_month_at_jerusalem_agrees_with_pyephem_to_the_minute) {
    if (!vorella::testing::ephem_available()) GTEST_SKIP() << "no python3-ephem";
    const Lines rows = day_rows(nurval_page("\n", "2024", "3"));
    ASSERT_EQ(rows.size(), 31u);
    // Day number of 1 March 2024 and Jerusalem's zone, UT + 2.
    const DayNumber first_day = 2460371;
    const double zone_hours = 2;
    const double begin = modern_sky::zone_midnight(first_day, zone_hours);
    const double end = modern_sky::zone_midnight(first_day + 31, zone_hours);
    struct Column {
        std::string body;
        char kind;
        std::size_t column;
    };
    const Column columns[] = {{"sun", 'r', 17}, {"sun", 's', 25}, {"moon", 'r', 46}, {"moon", 's', 56}};
    int compared = 0;
    for (const Column& c : columns) {
        const auto events = ephem_events(c.body, 31.78, 35.244, begin, end);
        ASSERT_FALSE(events.empty()) << c.body;
        for (std::size_t day = 0; day < rows.size(); ++day) {
            const double midnight = modern_sky::zone_midnight(first_day + static_cast<DayNumber>(day), zone_hours);
            const auto found = std::find_if(events.begin(), events.end(), [&](const auto& e) {
                return e.first == c.kind && e.second >= midnight && e.second < midnight + 1;
            });
            const int shown = minutes_of(rows[day], c.column);
            if (found == events.end()) {
                EXPECT_EQ(shown, -1) << rows[day];
                continue;
            }
            const double reference = (found->second - midnight) * 1440;
            EXPECT_LE(std::fabs(shown - reference), 1.0) << rows[day] << " " << c.body << c.kind;
            ++compared;
        }
    }
    EXPECT_GE(compared, 120);
}

TEST(nurval, a_session_on_the_screen_and_its_table) {
    const auto result = run_session(run_nurval, "k\n\n2024\n3\n   x\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"SORPEL.EXE"});
    EXPECT_EQ(result.printer, "");
    const std::string& screen = result.screen;
    const std::size_t twilight = screen.rfind('\f');
    const std::size_t first = screen.rfind('\f', twilight - 1) + 1;
    const Lines page = lines_of(screen.substr(first, twilight - first));
    ASSERT_GE(page.size(), 4u);
    EXPECT_EQ(page[0], "Place: Jerusalem  31.78 N  35.244 E  zone UTC+02:00");
    EXPECT_EQ(page[1], "Sun and moon in March 2024, times on the zone clock");
    // The month is longer than a 24-line screen: the screen waits for a key
    // when it is full, before the rest scrolls the first days away.
    ASSERT_GT(page.size(), 23u);
    EXPECT_EQ(page[22], std::string(kPressAnyKeyLine));
    const Lines rows = day_rows(page);
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0].substr(0, 13), "  1 Friday   ");
    EXPECT_EQ(rows[1].substr(0, 12), "  2 Sabbath ");
    // A day on which the moon does not rise shows a dash in its column.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return minutes_of(r, 46) < 0; }), 2);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return minutes_of(r, 56) < 0; }), 1);
    for (const std::string& line : page) EXPECT_LE(line.size(), 79u) << line;
    // Then the twilight table on a screen of its own.
    const Lines second = lines_of(screen.substr(twilight + 1));
    ASSERT_GE(second.size(), 4u);
    EXPECT_EQ(second[1], "Twilight and noon in March 2024, times on the zone clock");
    EXPECT_EQ(day_rows(second).size(), 31u);
    for (const std::string& line : second) EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(second.back(), std::string(kMainPrompt) + "x");
}

TEST(nurval, polar_day_and_polar_night_say_so) {
    struct Case {
        std::string month;
        std::string sun_text;
        std::string daylight;
    };
    const Case cases[] = {{"6", "sun up all day", "24:00"}, {"12", "sun down all day", "00:00"}};
    for (const Case& c : cases) {
        const Lines page = nurval_page("69.65\n18.96\n13\nTromso\n\n", "2024", c.month);
        const Lines rows = day_rows(page);
        ASSERT_GE(rows.size(), 30u);
        for (const std::string& row : rows) {
            EXPECT_EQ(row.substr(15, c.sun_text.size()), c.sun_text) << row;
            EXPECT_EQ(row.substr(33, 5), c.daylight) << row;
        }
        EXPECT_NE(std::find(page.begin(), page.end(),
                            "Sun up all day: it does not set (the midnight sun); sun down all day: it"),
                  page.end());
    }
}

TEST(nurval, a_printed_run_puts_each_table_on_one_page) {
    const auto result =
        run_session(run_nurval, "kP\nN\n\n2024\n3\n   N\n-33.9\n151.2\n22\nSydney\n\n2024\n6\n   X\n");
    std::vector<Lines> pages(1);
    for (const std::string& line : lines_of(result.printer)) {
        if (line == "\f") pages.emplace_back();
        else pages.back().push_back(line);
    }
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0][0], std::string(36, ' ') + "NURVAL" + std::string(25, ' ') + "ver 1.0");
    EXPECT_EQ(pages[1][0], std::string(36, ' ') + "NURVAL");
    EXPECT_EQ(day_rows(pages[0]).size(), 31u);
    EXPECT_EQ(day_rows(pages[1]).size(), 31u);  // the twilight of March
    EXPECT_EQ(day_rows(pages[2]).size(), 30u);
    EXPECT_NE(std::find(pages[2].begin(), pages[2].end(), "Place: Sydney  33.9 S  151.2 E  zone UTC+10:00"),
              pages[2].end());
    for (const Lines& page : pages) EXPECT_LE(page.size(), 60u);
}

// X at the place prompt goes back: at the start to the menu, after N to
// the year prompt with the place kept.
TEST(nurval, x_at_the_place_prompt_goes_back) {
    const auto at_start = run_session(run_nurval, "k\nx\n");
    EXPECT_EQ(at_start.status, 0);
    EXPECT_EQ(at_start.started_programs, std::vector<std::string>{"SORPEL.EXE"});
    EXPECT_EQ(at_start.screen.find("Enter Year"), std::string::npos);
    const auto after_n = run_session(run_nurval, "k\nMecca\n\nN\nX\n2024\n3\n   X\n");
    EXPECT_EQ(after_n.started_programs, std::vector<std::string>{"SORPEL.EXE"});
    const std::size_t twilight = after_n.screen.rfind('\f');
    const std::size_t first = after_n.screen.rfind('\f', twilight - 1) + 1;
    const Lines page = lines_of(after_n.screen.substr(first, twilight - first));
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page[0], "Place: Mecca, 14, SA  (most populous of 2 so named)  21.4266 N  39.8256 E");
}

TEST(nurval, bad_replies_ask_again) {
    const auto result = run_session(run_nurval, "k\n95\n0\n10\n\n\n\nabc\n3001\n1582\nx\n1582\n10\n   X\n");
    const Lines screen = lines_of(result.screen);
    EXPECT_EQ(std::count(screen.begin(), screen.end(), std::string(kLatitudeRangeLine)), 1);
    EXPECT_EQ(std::count(screen.begin(), screen.end(), std::string(kYearRangeLine)), 2);
    EXPECT_EQ(std::count(screen.begin(), screen.end(), std::string(kMonthPrompt) + "x"), 1);  // x at the month goes back
    const std::string& text = result.screen;
    const std::size_t twilight = text.rfind('\f');
    const std::size_t first = text.rfind('\f', twilight - 1) + 1;
    const Lines page = lines_of(text.substr(first, twilight - first));
    ASSERT_GE(page.size(), 2u);
    // October 1582: the Julian calendar to the 4th, the Gregorian from the 15th.
    EXPECT_EQ(page[0], "Place: 0 N  10 E  zone UTC+00:00");
    EXPECT_EQ(page[2], "The Julian calendar to the 4th, the Gregorian from the 15th.");
    EXPECT_EQ(day_rows(page).size(), 21u);
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"SORPEL.EXE"});
}

TEST(nurval, chatham_on_its_clock_three_quarters_past_the_hour_agrees_with_pyephem) {
    // Chatham in summer keeps UTC+13:45, which the old reply (1 to 24)
    // could not say: typed as an offset, and as a name with its daylight saving.
    if (std::system("/usr/bin/python3 -c 'import ephem' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3-ephem";
    const DayNumber first_day = 2460311;  // 1 January 2024
    const double zone_hours = 13.75;
    for (const std::string& keys : {std::string("-43.95\n-176.55\n+13:45\n\n\n"), std::string("Chatham\n\n")}) {
        const ReportPages pages = nurval_pages(keys, "2024", "1");
        const Lines rows = day_rows(pages.rise_set);
        ASSERT_EQ(rows.size(), 31u) << keys;
        const auto events = ephem_events("sun", -43.95, -176.55, modern_sky::zone_midnight(first_day, zone_hours),
                                         modern_sky::zone_midnight(first_day + 31, zone_hours));
        int compared = 0;
        for (std::size_t day = 0; day < rows.size(); ++day) {
            const double midnight = modern_sky::zone_midnight(first_day + static_cast<DayNumber>(day), zone_hours);
            for (const auto& [kind, column] : {std::pair{'r', std::size_t{17}}, std::pair{'s', std::size_t{25}}}) {
                // A lambda takes the binding through a variable of its own:
                // C++20 lets it name the binding, Debian's clang 14 does not.
                const char event_kind = kind;
                const auto found = std::find_if(events.begin(), events.end(), [&](const auto& e) {
                    return e.first == event_kind && e.second >= midnight && e.second < midnight + 1;
                });
                ASSERT_NE(found, events.end()) << rows[day];
                EXPECT_LE(std::fabs(minutes_of(rows[day], column) - (found->second - midnight) * 1440), 1.0) << rows[day];
                ++compared;
            }
        }
        EXPECT_EQ(compared, 62) << keys;
    }
}

TEST(nurval, the_twilight_table_and_its_dashes_where_the_sun_does_not_go_deep_enough) {
    // Stockholm in June: the sun never reaches 18 degrees below the horizon,
    // nor 12 in the middle of the month; the civil twilight still ends.
    const Lines page = nurval_pages("Stockholm\n\n", "2024", "6").twilight;
    const Lines rows = day_rows(page);
    ASSERT_EQ(rows.size(), 30u);
    const std::string& midsummer = rows[20];
    EXPECT_EQ(midsummer.substr(15, 5), "  -  ") << midsummer;   // astronomical dawn
    EXPECT_EQ(midsummer.substr(22, 5), "  -  ") << midsummer;   // nautical dawn
    EXPECT_NE(midsummer.substr(29, 5).find(':'), std::string::npos) << midsummer;  // civil dawn
    EXPECT_NE(midsummer.substr(36, 5).find(':'), std::string::npos) << midsummer;  // noon
    EXPECT_NE(std::find(page.begin(), page.end(), "Place: Stockholm  59.3333 N  18.05 E  zone Europe/Stockholm UTC+02:00"),
              page.end());
    for (const std::string& line : page) EXPECT_LE(line.size(), 79u) << line;
}
