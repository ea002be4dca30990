#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "evening_report.h"
#include "files.h"
#include "crescent_month.h"
#include "crescent_report.h"
#include "modern_sky/zone_clock.h"
#include "month_dialogue.h"
#include "session.h"
#include "vespra.h"
#include "wyster.h"
#include "wyster_texts.h"
#include "zone.h"

using namespace vorella;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using Lines = std::vector<std::string>;

namespace {

// The key that goes on when a month's report has filled the screen.
const std::string kPauseKey = " ";

const std::string kUnitsLineEnd = "arcmin";  // the last word of the modern heading

// The suite's rows of a WYSTER report page: every other row after the headings.
Lines suite_rows_of(const Lines& page) {
    const auto units = std::find_if(page.begin(), page.end(), [](const std::string& line) {
        return line.size() >= kUnitsLineEnd.size() &&
               line.compare(line.size() - kUnitsLineEnd.size(), kUnitsLineEnd.size(), kUnitsLineEnd) == 0;
    });
    Lines rows;
    int row = 0;  // the suite's row first, then the modern row and the chance
    for (auto it = units + 1; it < page.end(); ++it) {
        if (*it == kPressAnyKeyLine) continue;  // the screen was full
        const bool suite_row = row == 0;
        if (suite_row && (it->empty() || !std::isdigit(static_cast<unsigned char>((*it)[0])))) break;
        if (suite_row) rows.push_back(*it);
        row = (row + 1) % 3;
    }
    return rows;
}

// The rows of the first evening table of a VESPRA Holy Days report.
Lines vespra_rows(const std::string& year) {
    const auto result = run_session(run_vespra, "H\n\n" + year + "\n");
    const Lines page = lines_of(last_page(result.screen));
    auto it = std::find(page.begin(), page.end(), std::string(kEveningHeadingLine2));
    Lines rows;
    for (++it; it < page.end() && !it->empty() && std::isdigit(static_cast<unsigned char>((*it)[0])); ++it)
        rows.push_back(*it);
    return rows;
}

// The page of one month at a place (keys of the place dialogue).
Lines wyster_page(const std::string& place_keys, const std::string& year, const std::string& month) {
    const auto result =
        run_session(run_wyster, "k\n" + place_keys + year + "\n" + month + "\n" + kPauseKey + kPauseKey + kPauseKey);
    return lines_of(last_page(result.screen));
}

bool has_line(const Lines& lines, std::string_view wanted) {
    return std::find(lines.begin(), lines.end(), std::string(wanted)) != lines.end();
}

}  // namespace

TEST(wyster, at_jerusalem_the_suites_rows_are_vespras) {
    struct Case {
        std::string year, month, lunation;
    };
    // The new moon that begins each year's Holy Days, by its Gregorian month;
    // lunations before 1900 count back from it with their sign.
    const Case cases[] = {{"1996", "3", "1190"}, {"2000", "4", "1240"}, {"2024", "4", "1537"}, {"-500", "3", "-29681"}};
    for (const Case& c : cases) {
        const Lines page = wyster_page("\n", c.year, c.month);
        const Lines expected = vespra_rows(c.year);
        ASSERT_FALSE(expected.empty()) << c.year;
        EXPECT_EQ(suite_rows_of(page), expected) << c.year;
        ASSERT_GE(page.size(), 2u);
        EXPECT_NE(page[1].find(", lunation " + c.lunation), std::string::npos) << page[1];
    }
}

TEST(wyster, a_session_on_the_screen_from_the_banner_to_the_menu) {
    const auto result = run_session(run_wyster, "k\n\n2024\n3\n N\n51.5\n-0.13\n\nLondon\n\n2024\n6\n X\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"SORPEL.EXE"});
    EXPECT_EQ(result.printer, "");
    const Lines screen = lines_of(result.screen);
    ASSERT_GE(screen.size(), 3u);
    EXPECT_EQ(screen[0], "\f" + std::string(36, ' ') + "WYSTER" + std::string(21, ' ') + "Ver. 1.0");
    EXPECT_TRUE(has_line(screen, "Press any key to continue..."));
    for (const std::string& line : screen) EXPECT_LE(line.size(), 80u) << line;

    const Lines page = lines_of(last_page(result.screen));
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page[0], "Place: London  51.5 N  0.13 W  zone UTC+00:00");
    EXPECT_EQ(page[1].rfind("New Moon of June 2024: 6 Jun 2024 12:38 UT, lunation", 0), 0u) << page[1];
    const Lines rows = suite_rows_of(page);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].rfind("6 Jun 2024", 0), 0u) << rows[0];
    // Every evening's two rows fit 80 columns; so does the legend, which
    // the first report of the run has under it and the second has not.
    for (const std::string& line : screen) EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(std::count_if(screen.begin(), screen.end(),
                            [](const std::string& line) { return line.rfind("Yallop  A  q > 0.216", 0) == 0; }),
              1);
    EXPECT_FALSE(has_line(page, "Yallop  A  q > 0.216    easily seen with the naked eye"));
    EXPECT_EQ(page.back(), std::string(wyster_texts::kMainPrompt) + " X");
}

TEST(wyster, a_printed_session_pages_with_form_feeds_and_never_splits_a_month) {
    const auto result =
        run_session(run_wyster, "kP\nY\n\n2024\n3\n 2024\n4\n N\n-33.9\n151.2\n22\nSydney\n\n2024\n1\n X\n");
    EXPECT_EQ(result.status, 0);
    const Lines printer = lines_of(result.printer);
    ASSERT_GE(printer.size(), 3u);
    EXPECT_EQ(printer[0], std::string(36, ' ') + "WYSTER" + std::string(25, ' ') + "ver 1.0");
    EXPECT_EQ(printer[1], "");
    EXPECT_EQ(printer[2].rfind("   WYSTER shows how the crescent", 0), 0u);
    // Pages of at most 60 lines, each after the first begun by a form feed and the title.
    std::vector<Lines> pages(1);
    for (const std::string& line : printer) {
        if (line == "\f") {
            pages.emplace_back();
        } else {
            pages.back().push_back(line);
        }
    }
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_LE(pages[i].size(), 60u) << "page " << i;
        if (i > 0) {
            EXPECT_EQ(pages[i][0], std::string(36, ' ') + "WYSTER") << "page " << i;
        }
        // Each report whole on its page: as many listings end as places begin them.
        const auto count_of = [&](const std::string& start) {
            return std::count_if(pages[i].begin(), pages[i].end(),
                                 [&](const std::string& line) { return line.rfind(start, 0) == 0; });
        };
        EXPECT_EQ(count_of("Place: "), count_of("The suite's test sees")) << "page " << i;
        // The legend once a run, under the first report.
        EXPECT_EQ(count_of("Odeh    A"), i == 1 ? 1 : 0) << "page " << i;
    }
    const std::string march = "New Moon of March 2024:";
    const std::string april = "New Moon of April 2024:";
    const std::string january = "New Moon of January 2024:";
    auto on_page = [&](std::size_t i, const std::string& start) {
        return std::any_of(pages[i].begin(), pages[i].end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    // The first report fits under the introduction, its legend (a block of
    // its own) does not and begins the next page.
    EXPECT_TRUE(on_page(0, march));
    EXPECT_EQ(pages[1].at(2).rfind("Suite: hours after noon", 0), 0u);  // under the title
    EXPECT_TRUE(on_page(1, april));
    EXPECT_TRUE(on_page(2, january));
    EXPECT_TRUE(on_page(2, "Place: Sydney  33.9 S  151.2 E  zone UTC+10:00"));
    // The screen never shows what is for paper alone.
    EXPECT_EQ(result.screen.find("ver 1.0"), std::string::npos);
}

TEST(wyster, a_printed_listing_of_twelve_evenings_and_its_legend_keep_within_the_page) {
    // Reykjavik, August 2025: twelve evenings of three lines each; the
    // legend under them goes to a page of its own rather than past the end.
    const auto result = run_session(run_wyster, "kP\nN\n64.15\n-21.94\n12\n\n\n2025\n8\n          X\n");
    std::vector<std::size_t> lengths(1, 0);
    for (const std::string& line : lines_of(result.printer)) {
        if (line == "\f") {
            lengths.push_back(0);
        } else {
            ++lengths.back();
        }
    }
    ASSERT_EQ(lengths.size(), 2u);
    for (const std::size_t length : lengths) EXPECT_LE(length, 60u);
    EXPECT_NE(result.printer.find("\nChance  "), std::string::npos);
}

TEST(wyster, bad_replies_ask_again_and_x_returns_to_the_menu) {
    // Years are whole numbers written as such: a date, letters after the
    // digits, an exponent or a fraction are not years. X at the month goes back.
    const auto result = run_session(
        run_wyster, "k\n\n\nabc\n5000\n1995.5\n-2000\n2026-03-15\n2026abc\n1e3\n2024\nX\n2024\n13\n0\n2.5\n3\n xx\nx\n");
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"SORPEL.EXE"});
    const Lines screen = lines_of(result.screen);
    auto count = [&](std::string_view line) { return std::count(screen.begin(), screen.end(), std::string(line)); };
    EXPECT_EQ(count(kYearRangeLine), 8);
    EXPECT_EQ(count(kMonthRangeLine), 3);
    EXPECT_EQ(count(std::string(kMonthPrompt) + "X"), 1);
    const Lines page = lines_of(last_page(result.screen));
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page[1].rfind("New Moon of March 2024:", 0), 0u);
    const auto xx = std::find(page.begin(), page.end(), std::string(wyster_texts::kMainPrompt) + "xx");
    ASSERT_NE(xx, page.end());
    EXPECT_EQ(*(xx + 1), kYearRangeLine);
}

TEST(wyster, l_shows_the_legend_again) {
    const auto result = run_session(run_wyster, "kP\nN\n\n2024\n3\n L\n X\n");
    const Lines printer = lines_of(result.printer);
    EXPECT_EQ(std::count(printer.begin(), printer.end(), std::string(crescent_legend_lines().front())), 2);
    const Lines page = lines_of(last_page(result.screen));
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.front(), crescent_legend_lines().front());
}

TEST(wyster, a_menu_that_cannot_start_ends_with_status_1) {
    vorella::testing::SessionOptions options;
    options.unstartable_programs = {"sorpel"};
    const auto result = run_session(run_wyster, "k\n\nX\n", options);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.screen.find("Cannot start SORPEL.EXE"), std::string::npos);
}

TEST(wyster, a_month_without_a_new_moon_takes_the_last_before_it) {
    const Lines page = wyster_page("\n", "2014", "2");
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page[1], "February 2014 has no new moon; the last one before it is taken.");
    EXPECT_EQ(page[2].rfind("New Moon of February 2014: 30 Jan 2014", 0), 0u) << page[2];
}

TEST(wyster, where_the_suites_formulae_fail_it_says_so_and_lists_three_evenings) {
    // 80 N in June: the sun does not set, by either sky.
    const Lines page = wyster_page("80\n15\n13\n\n\n", "2024", "6");
    const Lines rows = suite_rows_of(page);
    ASSERT_EQ(rows.size(), 3u);
    for (const std::string& row : rows) {
        EXPECT_NE(row.find("The suite's formulae find no sunset or moonset here."), std::string::npos) << row;
    }
    EXPECT_TRUE(has_line(page, "        No sunset this evening: the sun stays up or stays down."));
    EXPECT_TRUE(has_line(page, "The suite's formulae cannot judge this new moon here: the sun or the moon"));
    for (const std::string& line : page) EXPECT_EQ(line.find("nan"), std::string::npos) << line;
}

TEST(wyster, a_moon_below_the_horizon_shows_f_and_d_without_numbers) {
    // 65 N, 18 W in September 2024: the moon sets before the sun from the
    // fourth evening on.
    const Lines north = wyster_page("65\n-18\n\n\n\n", "2024", "9");
    EXPECT_TRUE(has_line(north, "        20:07  19:40   -27 114.2   -1.3   51.7   51.7   5.61       - F      - D"));
}

TEST(wyster, the_listing_goes_on_until_both_tests_have_seen_the_crescent) {
    struct Case {
        std::string place_keys, year, month;
        std::size_t evenings;
        std::string end;
    };
    const Case cases[] = {
        // Jerusalem, March 2024: both on the second evening.
        {"\n", "2024", "3", 2, "Yallop's class B or better on evening 2."},
        // Jerusalem, August 2024: the suite's search ends on the second
        // evening with Prob. Not Vis; the third, Visible, is listed too.
        {"\n", "2024", "8", 3, "Yallop's class B or better on evening 2."},
        // Reykjavik, August 2025: the suite's test says Visible on the fifth
        // evening with the moon below the horizon; Yallop's never reaches B.
        {"64.15\n-21.94\n+00:00\n\n\n", "2025", "8", 12, "Yallop's class stays below B for 12 evenings."},
    };
    for (const Case& c : cases) {
        const Lines page = wyster_page(c.place_keys, c.year, c.month);
        EXPECT_EQ(suite_rows_of(page).size(), c.evenings) << c.year << " " << c.month;
        EXPECT_TRUE(has_line(page, c.end)) << c.year << " " << c.month;
    }
}

TEST(wyster, a_zone_far_from_the_place_keeps_the_date_and_time_apart) {
    // 30 N 170 E on UTC-11:00: the suite's evening of 26 February by the
    // place's mean time is the clock's evening of the 25th; its date of
    // twelve characters still has a blank before the time.
    const Lines page = wyster_page("30\n170\n-11:00\n\n\n", "-1999", "2");
    const Lines rows = suite_rows_of(page);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].substr(0, 27), "25 Feb -1999  7:37   79.75 ");
    for (const std::string& row : rows) EXPECT_LE(row.size(), 80u) << row;
}

TEST(wyster, both_rows_of_a_line_are_the_evening_of_its_date_on_the_zone_clock) {
    // Places whose clock runs about a day ahead of their mean time or behind
    // it, where the suite's formulae date a sunset by the day before or after
    // the clock's date, and one near its zone's meridian.
    struct Case {
        double latitude, longitude;
        std::string zone;
        int year, month;
    };
    const Case cases[] = {
        {-43.95, -176.55, "+13:45", 2024, 4},            // 25.5 hours ahead
        {-43.95, -176.55, "Pacific/Chatham", 2024, 4},   // the same, on Chatham's clock
        {1.87, -157.4, "Pacific/Kiritimati", 2024, 4},   // 24.5 hours ahead
        {-16, 179, "-12:00", 2024, 4},                   // 23.9 hours behind
        {30, 170, "-11:00", -1999, 2},                   // 22.3 hours behind
        {-36.85, 174.76, "Pacific/Auckland", 2024, 1},   // 1.4 hours ahead, on summer time
    };
    for (const Case& c : cases) {
        const std::string name = c.zone + " " + std::to_string(c.year) + "-" + std::to_string(c.month);
        const std::optional<Zone> zone = parse_zone(c.zone);
        ASSERT_TRUE(zone) << name;
        const Place place = make_place(c.latitude, c.longitude, *zone, "");
        const CrescentMonth month = compute_crescent_month(place, c.year, c.month);
        const Lines lines = crescent_report_lines(month);
        ASSERT_GE(month.evenings.size(), 2u) << name;
        for (const JudgedEvening& evening : month.evenings) {
            const modern_sky::CrescentEvening& modern = evening.modern;
            ASSERT_TRUE(modern.has_sunset && evening.suite_found) << name;
            const double offset_days = modern_sky::zone_offset_hours_at(place.sky_site, modern.sunset_jd_ut) / 24;
            // The date the line shows is the clock's date (noon to noon) of the modern sunset.
            const double day = std::floor(modern.sunset_jd_ut + offset_days);
            const std::string row = suite_row_text(evening);
            const std::string date = evening_date_text(day);
            EXPECT_EQ(row.substr(0, date.size() + 1), date + " ") << name << ": " << row;
            EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << name << ": " << row;
            // The suite's sunset as written, hours after that date's noon,
            // within an hour of the modern one; and so the modern moon's age
            // within an hour and a half of the suite's sunset (the best time
            // comes up to an hour after sunset).
            std::istringstream fields(row.substr(date.size()));
            std::string sunset_text;
            fields >> sunset_text;
            const bool before_noon = sunset_text[0] == '-';
            const std::size_t colon = sunset_text.find(':');
            ASSERT_NE(colon, std::string::npos) << name << ": " << row;
            const double hours = std::stod(sunset_text.substr(before_noon, colon - before_noon)) +
                                 std::stod(sunset_text.substr(colon + 1)) / 60;
            const double suite_sunset_jd_ut = day + (before_noon ? -hours : hours) / 24 - offset_days;
            EXPECT_NEAR(suite_sunset_jd_ut * 24, modern.sunset_jd_ut * 24, 1) << name << ": " << row;
            EXPECT_NEAR((suite_sunset_jd_ut - month.conjunction.jd_ut) * 24, modern.moon_age_hours, 1.5)
                << name << ": " << row;
        }
    }
}

TEST(wyster, daylight_saving_moves_both_rows_by_its_hour) {
    // New York, March 2024: the clocks go forward on the 10th, the evening of
    // the new moon; both evenings are on daylight time.
    const Lines page = wyster_page("New York\n\n", "2024", "3");
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page[1], "       from 10 Mar 03:00 UTC-04:00");
    const Lines rows = suite_rows_of(page);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 18), "10 Mar 2024  6:57 ");
    EXPECT_TRUE(has_line(page, "        18:58  19:34    36  14.2    7.6    8.6    3.9   0.19  -0.307 F   0.36 C"));
    // February is all on standard time: the same place an hour earlier.
    const Lines february = wyster_page("New York\n\n", "2024", "2");
    ASSERT_GE(february.size(), 1u);
    EXPECT_EQ(february[0], "Place: New York  40.7142 N  74.0064 W  zone America/New_York UTC-05:00");
}

TEST(wyster, modern_rows_fit_79_columns_at_their_widest) {
    modern_sky::CrescentEvening evening;
    evening.has_sunset = true;
    evening.has_moonset = true;
    evening.sunset_jd_ut = 2460000.25;
    evening.moonset_jd_ut = 2460000.30;
    evening.lag_minutes = -999;
    evening.moon_age_hours = -99.9;
    evening.arcv = -99.99;
    evening.arcl = 179.99;
    evening.daz = -179.94;
    evening.w_arcmin = 99.99;
    evening.q = -99.999;
    evening.q_class = 'F';
    evening.v = -199.99;
    evening.v_zone = 'D';
    const modern_sky::SkySite site = modern_sky::sky_site(0, 0, 2);
    const std::string row = modern_row_text(evening, site);
    EXPECT_LE(row.size(), 79u) << row;
    EXPECT_EQ(row.back(), 'D');
    EXPECT_NE(row.find("-99.999 F"), std::string::npos) << row;
    evening.has_moonset = false;
    EXPECT_EQ(modern_row_text(evening, site).substr(0, 26), "        20:00    -       -");
}

TEST(wyster, a_month_with_two_new_moons_asks_which_and_the_second_is_vespras_abib) {
    // March 1995: new moons on the 1st and the 31st. The second begins
    // Abib 1995: its suite rows at Jerusalem are VESPRA's. A reply other
    // than 1, 2 or <return> asks again; <return> takes the first.
    const auto second = run_session(run_wyster, "k\n\n1995\n3\n3\n2\n" + kPauseKey);
    const Lines screen = lines_of(second.screen);
    EXPECT_TRUE(has_line(screen, "March 1995 has two new moons: 1 Mar 1995 11:48 UT and 31 Mar 1995 02:08 UT."));
    EXPECT_TRUE(has_line(screen, wyster_texts::kWhichNewMoonLine));
    const Lines page = lines_of(last_page(second.screen));
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page[1], "Second New Moon of March 1995: 31 Mar 1995 02:08 UT, lunation 1178");
    EXPECT_EQ(suite_rows_of(page), vespra_rows("1995"));

    const Lines first = wyster_page("\n", "1995", "3\n");
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[1].rfind("New Moon of March 1995: 1 Mar 1995 11:48 UT", 0), 0u) << first[1];
    // A month of one new moon asks nothing.
    EXPECT_EQ(run_session(run_wyster, "k\n\n2024\n4\n" + kPauseKey).screen.find(wyster_texts::kWhichNewMoonPrompt),
              std::string::npos);
    // The month is counted on the clock in force: on Israel's summer clock
    // the new moon of 30 June 2030 21:34 UT falls on 1 July, which then holds
    // two; the suite's Jerusalem, on UT + 2 all year, sees one in July.
    EXPECT_TRUE(has_line(lines_of(run_session(run_wyster, "k\nJerusalem\n\n2030\n7\n" + kPauseKey).screen),
                         "July 2030 has two new moons: 30 Jun 2030 21:34 UT and 30 Jul 2030 11:11 UT."));
    EXPECT_EQ(run_session(run_wyster, "k\n\n2030\n7\n" + kPauseKey).screen.find(wyster_texts::kWhichNewMoonPrompt),
              std::string::npos);
}

TEST(wyster, m_writes_the_map_of_an_evening_to_a_file_named_for_its_date_in_the_current_folder) {
    const vorella::testing::TemporaryFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    // London, then M: X at its year, its month or its day goes back to the
    // main prompt, and a day the month does not have is asked again.
    const auto result = run_session(
        run_wyster, "k\n51.5\n-0.13\n\nLondon\n\nM\nX\nM\n2024\nX\nM\n2024\n4\nX\nM\n2024\n4\n31\nabc\n9\nX\n");
    std::filesystem::create_directory("crescent-2024-04-10.svg");
    const auto refused = run_session(run_wyster, "k\n\nM\n2024\n4\n10\nX\n");
    const std::string map = vorella::testing::read_file("crescent-2024-04-09.svg");
    std::filesystem::current_path(before);

    const Lines screen = lines_of(result.screen);
    for (const std::string& x_reply : {std::string(wyster_texts::kMapYearPrompt) + "X",
                                       std::string(kMonthPrompt) + "X",
                                       std::string("Enter Day of Month (1 to 30, or X to go back): X")}) {
        const auto back = std::find(screen.begin(), screen.end(), x_reply);
        ASSERT_NE(back, screen.end()) << x_reply;
        EXPECT_EQ(*(back + 1), std::string(wyster_texts::kMainPrompt) + "M") << x_reply;
    }
    EXPECT_TRUE(has_line(screen, "Enter Day of Month (1 to 30, or X to go back): 31"));
    EXPECT_EQ(std::count(screen.begin(), screen.end(), "The day must be a whole number from 1 to 30."), 2);
    EXPECT_TRUE(has_line(screen, "The map of the evening of 9 April 2024 is in crescent-2024-04-09.svg"));
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"SORPEL.EXE"});
    EXPECT_EQ(map.rfind("<?xml", 0), 0u);
    EXPECT_NE(map.find(">London</text>"), std::string::npos);
    EXPECT_NE(map.find(">Jerusalem</text>"), std::string::npos);
    EXPECT_NE(map.find("Yallop&#39;s classes"), std::string::npos);
    EXPECT_TRUE(has_line(lines_of(refused.screen), "Cannot write the map: crescent-2024-04-10.svg: Is a directory"));
}
