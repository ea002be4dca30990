// DORANT's conversions between the Creation calendar and civil dates, as
// the user sees them: the page of one conversion on the screen and on
// paper, the month-start searches it runs, and the result lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "creation_path.h"
#include "day_numbers.h"
#include "dorant.h"
#include "evening_report.h"
#include "evening_table.h"
#include "gregorian_path.h"
#include "numbers.h"
#include "session.h"
#include "year_start.h"

using namespace vorella;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;

namespace {

using Lines = std::vector<std::string>;

const std::string kCreationDay = "Enter Day of Month [Creation] (or X to return to previous menu): ";
const std::string kGregorianDay = "Enter Day of Month [Gregorian] (or X to return to previous menu): ";
const std::string kHeading1 = "  Date            Sun         Moon (at Sunset)  Approx  Visibility #  Visible?";
const std::string kHeading2 = "            Sunset  Azimuth  Altitude  Azimuth  Moonset";
const std::string kMove = "Visible New Moon seen before vernal Equinox. Next month begins New Year.";
const std::string kScreenNotice = "Your Year input is probably not possible.";
const std::string kPrinterNotice = "This Year input is probably not possible.";

// What the printer holds before the first conversion of a printed run
// whose introduction was not printed: the title, an empty line, and the
// empty line that closes the start.
constexpr std::size_t kPrinterStartLines = 3;

struct Conversion {
    Lines page;     // the screen after the conversion's clear, up to the next prompt
    Lines printed;  // the printer lines of the conversion
};

// Runs one conversion in a printed run: `path` is "c" or "g", the entry
// is day, month and year.
Conversion convert(const std::string& path, const std::string& entry) {
    const auto result = run_session(run_dorant, "\nP\nN\n" + path + "\n" + entry + "\n");
    const Lines printer = lines_of(result.printer);
    return {lines_of(last_page(result.screen)),
            Lines(printer.begin() + static_cast<long>(std::min(kPrinterStartLines, printer.size())), printer.end())};
}

// The order of the steps on a page: each evening table by the date of its
// first row, each equinox line and each move message.
Lines outline(const Lines& page) {
    Lines steps;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == kHeading2 && i + 1 < page.size()) steps.push_back("table " + trim_blanks(page[i + 1].substr(0, 12)));
        if (page[i].rfind("Vernal Equinox JD:", 0) == 0) steps.push_back("equinox");
        if (page[i] == kMove) steps.push_back("move");
    }
    return steps;
}

// The printed copy of a page: the screen lines without the screen notice
// and the closing prompt, with the printer notice after the echo line.
Lines printed_copy(const Lines& page, bool printer_notice) {
    Lines copy;
    for (std::size_t i = 0; i + 1 < page.size(); ++i) {
        if (page[i] == kScreenNotice) continue;
        copy.push_back(page[i]);
        if (page[i].rfind("Initial Date is", 0) == 0 && printer_notice) copy.push_back(kPrinterNotice);
    }
    return copy;
}

Lines tail_of(const Lines& lines, std::size_t count) {
    return Lines(lines.end() - static_cast<long>(std::min(count, lines.size())), lines.end());
}

}  // namespace

TEST(dorant_creation_path, first_day_of_6001_is_the_day_after_the_stopping_evening) {
    const Conversion c = convert("c", "1\n1\n6001");
    const Lines page = {
        "Initial Date is 1/1/6001 Creation Years",
        kHeading1,
        kHeading2,
        "7 Apr 1997   6:03    98.24    .6515     96.96     6:09      8.66    Not Visible",
        "8 Apr 1997   6:03    98.69    13.71     93.75     7:14      63.8      Visible",
        "Vernal Equinox JD: 2450528.082   Visible New Moon JD: 2450547.193",
        "This date is Wednesday, 9 Apr 1997 CE (Gregorian)",
        "Julian Day Number: 2450548 ",
        "",
        "",
        kCreationDay,
    };
    EXPECT_EQ(c.page, page);
    EXPECT_EQ(c.printed, printed_copy(page, false));
}

// The crescent of 18 March 2018 comes before the equinox: the year begins a
// lunation later, and month 3 is searched at once as lunation K + 3.
TEST(dorant_creation_path, moved_year_takes_the_move_into_the_month_offset) {
    const Conversion c = convert("c", "5\n3\n6022");
    const Lines page = {
        "Initial Date is 5/3/6022 Creation Years",
        kHeading1,
        kHeading2,
        "17 Mar 2018  5:48    88.59   -1.061     86.00     5:47      2.23    Not Visible",
        "18 Mar 2018  5:49    89.05    10.77     83.87     6:45      51.9  Prob. Visible",
        "Vernal Equinox JD: 2458198.172   Visible New Moon JD: 2458196.183",
        kMove,
        kHeading1,
        kHeading2,
        "13 Jun 2018  6:45    117.6   -5.162     116.6     6:21     -15.3    Not Visible",
        "14 Jun 2018  6:46    117.7    7.139     109.9     7:27      38.2    Not Visible",
        "15 Jun 2018  6:46    117.7    19.27     102.6     8:29      95.0      Visible",
        "This date is Wednesday, 20 Jun 2018 CE (Gregorian)",
        "Julian Day Number: 2458290 ",
        "",
        "",
        kCreationDay,
    };
    EXPECT_EQ(c.page, page);
    EXPECT_EQ(c.printed, printed_copy(page, false));
}

TEST(dorant_creation_path, results_labels_and_year_notices) {
    struct Case {
        std::string entry;
        Lines steps;
        Lines result;  // the civil result block
        bool screen_notice;
        bool printer_notice;
    };
    const std::vector<Case> cases = {
        // Abib 1 of year 1 after Creation is Sunday 29 March 4003 BCE.
        {"1\n1\n1", {"table 27 Mar -4003", "equinox"},
         {"This date is Sunday, 29 Mar 4003 BCE (Gregorian)",
          "Julian Day Number: 259082  This date is also 30 Apr 4003 BCE (Julian)"}, false, false},
        // Abib 14 of the year 31 is Wednesday 23 April 31.
        {"14\n1\n4035", {"table 8 Apr 31", "equinox"},
         {"This date is Wednesday, 23 Apr 31 CE (Gregorian)",
          "Julian Day Number: 1732495  This date is also 25 Apr 31 CE (Julian)"}, false, false},
        // "Prob. Not Vis" on 12 April 1975: day 1 is two days later.
        {"1\n1\n5979", {"table 11 Apr 1975", "equinox"},
         {"This date is (possibly a day earlier) Monday, 14 Apr 1975 CE (Gregorian)",
          "Julian Day Number: 2442517 "}, false, false},
        // "Prob. Visible" on 4 April 2011.
        {"1\n1\n6015", {"table 3 Apr 2011", "equinox"},
         {"This date is (possibly a day later) Tuesday, 5 Apr 2011 CE (Gregorian)",
          "Julian Day Number: 2455657 "}, false, false},
        {"1.5\n1\n6001", {"table 7 Apr 1997", "equinox"},
         {"This date is Wednesday, 9.5 Apr 1997 CE (Gregorian)", "Julian Day Number: 2450548.5 "}, false, false},
        {"1\n1\n0", {"table 7 Apr -4004", "equinox"},
         {"This date is Wednesday, 9 Apr 4004 BCE (Gregorian)",
          "Julian Day Number: 258728  This date is also 11 May 4004 BCE (Julian)"}, true, false},
        {"1\n1\n-1", {"table 20 Mar -4005", "equinox", "move", "table 19 Apr -4005"},
         {"This date is Sabbath (Sat.), 21 Apr 4005 BCE (Gregorian)",
          "Julian Day Number: 258374  This date is also 23 May 4005 BCE (Julian)"}, true, true},
    };
    for (const Case& k : cases) {
        const Conversion c = convert("c", k.entry);
        ASSERT_FALSE(c.page.empty()) << k.entry;
        EXPECT_EQ(c.page.front() == kScreenNotice, k.screen_notice) << k.entry;
        EXPECT_EQ(outline(c.page), k.steps) << k.entry;
        Lines expected_tail = k.result;
        expected_tail.insert(expected_tail.end(), {"", "", kCreationDay});
        EXPECT_EQ(tail_of(c.page, expected_tail.size()), expected_tail) << k.entry;
        EXPECT_EQ(c.printed, printed_copy(c.page, k.printer_notice)) << k.entry;
    }
}

TEST(dorant_gregorian_path, first_of_january_2000_is_searched_from_the_year_start_of_1999) {
    const Conversion c = convert("g", "1\n1\n2000");
    const Lines page = {
        "Initial Date is 1/1/2000 CE (Gregorian).",
        kHeading1,
        kHeading2,
        "17 Mar 1999  5:48    88.40   -3.909     86.98     5:33     -9.97    Not Visible",
        "18 Mar 1999  5:49    88.87    9.350     84.42     6:38      45.7  Prob. Not Vis",
        "Vernal Equinox JD: 2451258.567   Visible New Moon JD: 2451257.183",
        kMove,
        kHeading1,
        kHeading2,
        "15 Apr 1999  6:08    101.5   -9.661     99.81     5:24     -33.4    Not Visible",
        "16 Apr 1999  6:08    101.9    4.011     96.95     6:32      24.1    Not Visible",
        "17 Apr 1999  6:09    102.3    17.73     93.90     7:40      81.9      Visible",
        kHeading1,
        kHeading2,
        "7 Dec 1999   4:35    63.11   -1.811     69.76     4:29      1.02    Not Visible",
        "8 Dec 1999   4:35    62.98    5.978     62.14     5:11      30.2    Not Visible",
        "9 Dec 1999   4:35    62.86    13.74     54.41     5:56      65.6      Visible",
        "This day is the Sabbath (Sat.), 23/9/6003 Creation Years",
        "Julian Day Number: 2451545 ",
        "",
        kGregorianDay,
    };
    EXPECT_EQ(c.page, page);
    EXPECT_EQ(c.printed, printed_copy(page, false));
}

TEST(dorant_gregorian_path, creation_day_second_reading_and_searches) {
    struct Case {
        std::string entry;
        Lines steps;
        Lines result;  // the lines after the last evening table
        bool notice;
    };
    const std::vector<Case> cases = {
        // Four days before Abib 1 of 1997: the year start of 1996 is searched
        // as well, and the day falls in the 13th month.
        {"5\n4\n1997", {"table 7 Apr 1997", "equinox", "table 19 Mar 1996", "equinox", "table 8 Mar 1997"},
         {"This day is the Sabbath (Sat.), 26/13/6000 Creation Years", "Julian Day Number: 2450544 "}, false},
        // Day 1 after a "Prob. Visible" evening.
        {"5\n4\n2011", {"table 3 Apr 2011", "equinox"},
         {"This day is the Third day (Tues), 1/1/6015 Creation Years",
          "Possibly the last day of the previous month.", "Julian Day Number: 2455657 "}, false},
        {"6\n4\n2011", {"table 3 Apr 2011", "equinox"},
         {"This day is the Fourth day (Wed), 2/1/6015 Creation Years",
          "Possibly the Fourth day (Wed), 1/1/6015 Creation Years", "Julian Day Number: 2455658 "}, false},
        // Day 1 after a "Prob. Not Vis" evening: it may be a day later in the month.
        {"14\n4\n1975", {"table 11 Apr 1975", "equinox"},
         {"This day is the Second day (Mon), 1/1/5979 Creation Years",
          "Possibly the Second day (Mon), 2/1/5979 Creation Years", "Julian Day Number: 2442517 "}, false},
        // The day after a "Prob. Not Vis" evening belongs to the month before.
        {"19\n3\n1999",
         {"table 17 Mar 1999", "equinox", "move", "table 15 Apr 1999", "table 27 Mar 1998", "equinox",
          "table 17 Mar 1999", "table 16 Feb 1999"},
         {"This day is the Sixth day (Fri), 30/12/6002 Creation Years", "Julian Day Number: 2451257 "}, false},
        // ... also when that month is the first of the year: the day is then
        // the last of the year before, here a year of 13 months.
        {"13\n4\n1975", {"table 11 Apr 1975", "equinox", "table 12 Mar 1975"},
         {"This day is the First day (Sun), 30/13/5978 Creation Years", "Julian Day Number: 2442516 "}, false},
        // The year before (1961) began a lunation late, so it has 12 months
        // and this is the last day of its 12th.
        {"6\n4\n1962", {"table 4 Apr 1962", "equinox", "table 6 Mar 1962"},
         {"This day is the Sixth day (Fri), 30/12/5965 Creation Years", "Julian Day Number: 2437761 "}, false},
        {"23\n4\n31", {"table 8 Apr 31", "equinox"},
         {"This day is the Fourth day (Wed), 14/1/4035 Creation Years",
          "Julian Day Number: 1732495  This date is also 25 Apr 31 CE (Julian)"}, false},
        {"14\n10\n1582", {"table 2 Apr 1582", "equinox", "table 26 Sep 1582"},
         {"This day is the Fifth day (Thurs), 15/7/5586 Creation Years",
          "Julian Day Number: 2299160  This date is also 4 Oct 1582 CE (Julian)"}, false},
        {"15\n10\n1582", {"table 2 Apr 1582", "equinox", "table 26 Sep 1582"},
         {"This day is the Sixth day (Fri), 16/7/5586 Creation Years", "Julian Day Number: 2299161 "}, false},
        // The day is not tested against the month: 31 February is 2 March.
        {"31\n2\n2000", {"table 17 Mar 1999", "equinox", "move", "table 15 Apr 1999", "table 5 Feb 2000"},
         {"This day is the Fifth day (Thurs), 24/11/6003 Creation Years",
          "Possibly the Fifth day (Thurs), 25/11/6003 Creation Years", "Julian Day Number: 2451606 "}, false},
        {"1\n1\n-4005", {"table 31 Mar -4006", "equinox", "table 21 Dec -4006"},
         {"This day is the Second day (Mon), 9/10/-2 Creation Years",
          "Julian Day Number: 258264  This date is also 2 Feb 4005 BCE (Julian)"}, true},
    };
    for (const Case& k : cases) {
        const Conversion c = convert("g", k.entry);
        ASSERT_FALSE(c.page.empty()) << k.entry;
        EXPECT_EQ(c.page.front() == kScreenNotice, k.notice) << k.entry;
        EXPECT_EQ(outline(c.page), k.steps) << k.entry;
        Lines expected_tail = k.result;
        expected_tail.insert(expected_tail.end(), {"", kGregorianDay});
        EXPECT_EQ(tail_of(c.page, expected_tail.size()), expected_tail) << k.entry;
        EXPECT_EQ(c.printed, printed_copy(c.page, k.notice)) << k.entry;
    }
}

// Near the pole the sun does not set in spring: no evening shows a
// crescent, the engine gives up, and the conversion says so and asks for
// the next date instead of stepping back without end.
TEST(dorant_conversions, a_search_that_finds_no_crescent_returns_to_the_prompt) {
    const ReferenceSite polar = make_reference_site(-35, 89, 14, 0.5, 1.45);
    const std::string not_converted = "This date cannot be converted; please enter another date.";
    struct Case {
        const char* name;
        std::function<int(Console&)> path;
        std::string keys;
        std::string prompt;
    };
    const std::vector<Case> cases = {
        {"gregorian", [&](Console& c) { PrintRun run; return static_cast<int>(run_gregorian_path(c, run, polar)); },
         "1\n7\n2000\n",
         kGregorianDay},
        {"creation", [&](Console& c) { PrintRun run; return static_cast<int>(run_creation_path(c, run, polar)); },
         "1\n4\n6004\n",
         kCreationDay},
    };
    for (const Case& k : cases) {
        const auto result = run_session(k.path, k.keys);
        const Lines page = lines_of(last_page(result.screen));
        ASSERT_GE(page.size(), 3u) << k.name;
        EXPECT_EQ(tail_of(page, 3), (Lines{std::string(kNoCrescentMessage), not_converted, k.prompt})) << k.name;
        EXPECT_TRUE(result.ended_by_end_of_input) << k.name;
    }
}
