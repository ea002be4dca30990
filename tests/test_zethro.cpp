/*
 * Scripted keystrokes are fed to run_zethro, and the captured screen and printer texts are
 * compared with expected lines. In both texts a form feed parts one page from the next, so the
 * tests cut out a page by searching for it and then split it into lines. Two tests go below the
 * dialogue and call compare_calendars, side_by_side_lines and range_row directly. The final test
 * runs the built menu program in a pseudo-terminal, where real key handling, the printer file and
 * the return to the menu come into play. The expected 2026 report is kept once, in two parts,
 * because the screen shows the parts on separate pages and the printer puts them on one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "calendar_comparison.h"
#include "date_texts.h"
#include "evening_sky.h"
#include "holy_days.h"
#include "files.h"
#include "pty_session.h"
#include "range_listing.h"
#include "report.h"
#include "sections.h"
#include "session.h"
#include "year_report.h"
#include "zethro.h"

using namespace vorella;
using vorella::testing::banner_middle_lines;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using vorella::testing::slice;
using vorella::testing::title_line;
using Lines = std::vector<std::string>;

namespace {

// The prompts end without a line break, so a typed reply stands on the same screen line. The tests
// therefore build expected lines as prompt + reply, and the trailing blanks here are part of the
// comparison.
const std::string kYearPrompt = "Enter Year (or R for a range of years or X to exit): ";
const std::string kFirstYearPrompt = "First year of range (or X to go back): ";
const std::string kLastYearPrompt = "Last year of range: ";
const std::string kPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
const std::string kYearError = "Please enter a whole year from -9999 to 9999, R or X.";
// The range prompts have their own message, which offers neither R nor X. It must stay distinct
// from kYearError, since the tests tell by the wording which prompt refused the reply.
const std::string kRangeError = "Please enter a whole year from -9999 to 9999.";

// The final empty string is the blank line between the two calendars when they share a page. The
// test of the two-page screen form leaves it out with end() - 1 and expects the key prompt in its
// place.
const Lines kFixedLines2026 = {
    "2026 CE",
    "The fixed Hebrew calendar:",
    "Hebrew year 5786 (from Tishri 2025): a common year of 354 days, regular.",
    "Hebrew year 5787 (from Tishri 2026): a leap year of 385 days, complete.",
    "Molad of Nisan 5786: Wednesday, 18 Mar 2026, 22 hours 625 parts",
    "Molad of Tishri 5787: Sabbath (Sat.), 12 Sep 2026, 2 hours 1063 parts",
    "Passover (14 Nisan 5786) is Wednesday, 1 Apr 2026",
    "Pesach (15 Nisan) is Thursday, 2 Apr 2026",
    "Pesach VII (21 Nisan) is Wednesday, 8 Apr 2026",
    "Shavuot (6 Sivan) is Friday, 22 May 2026",
    "Rosh Hashanah (1 Tishri 5787) is Sabbath (Sat.), 12 Sep 2026",
    "Yom Kippur (10 Tishri) is Monday, 21 Sep 2026",
    "Sukkot (15 to 21 Tishri) runs from Sabbath (Sat.), 26 Sep 2026",
    "to Friday, 2 Oct 2026",
    "Shemini Atzeret (22 Tishri) is Sabbath (Sat.), 3 Oct 2026",
    "",
};

// The crescent dates are VESPRA's for 2026.
const Lines kSideBySide2026 = {
    "Crescent calendar                    Fixed calendar                       Days",
    "Abib 1            Sat 21 Mar 2026    1 Nisan         Thu 19 Mar 2026        +2",
    "Passover          Fri  3 Apr 2026    14 Nisan        Wed  1 Apr 2026        +2",
    "Unleavened Bread  Sat  4 Apr 2026    Pesach          Thu  2 Apr 2026        +2",
    "Abib 21           Fri 10 Apr 2026    Pesach VII      Wed  8 Apr 2026        +2",
    "   Days apart: the visible crescent against the molad and the postponements.",
    "Pentecost         Sun 24 May 2026    Shavuot         Fri 22 May 2026        +2",
    "   Pentecost is counted to a Sunday; Shavuot is always 6 Sivan.",
    "Trumpets          Mon 14 Sep 2026    Rosh Hashanah   Sat 12 Sep 2026        +2",
    "Atonement         Wed 23 Sep 2026    Yom Kippur      Mon 21 Sep 2026        +2",
    "Tabernacles       Mon 28 Sep 2026    Sukkot          Sat 26 Sep 2026        +2",
    "Great Last Day    Mon  5 Oct 2026    Shemini Atzeret Sat  3 Oct 2026        +2",
    "   Days apart: the visible crescent against the molad and the postponements.",
};

// Joins both parts into the single-page form, which appears when the run is printed and no key
// wait divides the report.
Lines report_2026() {
    Lines lines = kFixedLines2026;
    lines.insert(lines.end(), kSideBySide2026.begin(), kSideBySide2026.end());
    return lines;
}

// The screen lines after the last screen clear, without the prompt that follows them.
Lines last_report(const std::string& screen) {
    Lines page = lines_of(last_page(screen));
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test. It also drops a prompt line that already carries a reply. The empty check comes first
    // because back() needs at least one line.
    if (!page.empty() && page.back().rfind(kYearPrompt, 0) == 0) page.pop_back();
    return page;
}

// Compares whole lines, so a line that merely contains the text is not counted.
std::size_t count_of(const Lines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

TEST(zethro, banner_and_introduction_fit_the_screen) {
    const auto result = run_session(run_zethro, "k");
    const std::string& screen = result.screen;
    // The search starts at 1 because position 0 holds the form feed of the banner's own page;
    // starting at 0 would find that one and leave an empty banner.
    const auto second_clear = screen.find('\f', 1);
    ASSERT_EQ(screen.front(), '\f');
    ASSERT_NE(second_clear, std::string::npos);
    Lines banner = {title_line(33, "ZETHRO", 57, "Ver. 1.0"), ""};
    for (const std::string& line : banner_middle_lines()) banner.push_back(line);
    banner.insert(banner.end(), {"", "Press any key to continue..."});
    // The banner is what lies between the two form feeds: it starts at 1 and has second_clear - 1
    // characters.
    EXPECT_EQ(lines_of(screen.substr(1, second_clear - 1)), banner);

    // Title, introduction, entry line and the printing question: one screen of 24 lines.
    const Lines introduction = lines_of(last_page(screen));
    ASSERT_EQ(introduction.size(), 23u);
    // The version is spelled in three ways: "Ver. 1.0" on the banner, "ver. 1.0" above the
    // introduction and "ver 1.0" on paper. Each test compares its own spelling exactly.
    EXPECT_EQ(introduction.front(), title_line(36, "ZETHRO", 67, "ver. 1.0"));
    EXPECT_EQ(introduction[21], "   Years are astronomical: enter 1 BCE as 0 and 4004 BCE as -4003 (return).");
    EXPECT_EQ(introduction.back(), kPrintingPrompt);
    for (const std::string& line : introduction) EXPECT_LT(line.size(), 80u) << line;
}

// In these scripts the first k answers the banner without Enter, and the next line answers the
// printing question, where an empty line means screen only. After the year, one more k is needed
// between the two calendars, but only in a run that is not printed.
TEST(zethro, year_2026_on_the_screen_and_on_its_own_printed_page) {
    // On the screen alone: the fixed calendar, a key, then both calendars under the year line again.
    const auto screen_only = run_session(run_zethro, "k\n2026\nk");
    const std::string& screen = screen_only.screen;
    const auto second_page = screen.rfind('\f');
    // rfind also accepts a match at its start position, so the search for the earlier page has to
    // begin one character before the form feed already found.
    const auto first_page = screen.rfind('\f', second_page - 1);
    Lines first = Lines(kFixedLines2026.begin(), kFixedLines2026.end() - 1);
    first.push_back("Press any key to continue...");
    EXPECT_EQ(lines_of(screen.substr(first_page + 1, second_page - first_page - 1)), first);
    Lines second = {"2026 CE", ""};
    second.insert(second.end(), kSideBySide2026.begin(), kSideBySide2026.end());
    // The second page must repeat the year line, since the first page with its heading has been
    // cleared by then.
    EXPECT_EQ(last_report(screen), second);
    EXPECT_TRUE(screen_only.printer.empty());

    // Printed: no key wait, one screen page and one printed page.

    const auto printed = run_session(run_zethro, "kP\nY\n2026\n");
    EXPECT_EQ(last_report(printed.screen), report_2026());
    const std::string& printer = printed.printer;
    // On paper a page break is a form feed followed by a line break. Both characters are skipped
    // later with feed + 2, so the next page starts with its title and not with an empty line.
    const auto feed = printer.find("\f\n");
    ASSERT_NE(feed, std::string::npos);
    // The title and the introduction, then the report on a page of its own.
    const Lines front = lines_of(printer.substr(0, feed));
    EXPECT_EQ(front.front(), title_line(36, "ZETHRO", 67, "ver 1.0"));
    EXPECT_EQ(front[2], "   This program gives the Holy Days of the fixed Hebrew calendar, the one in");
    EXPECT_EQ(front.back(), std::string(kMakerContactLines[1]));
    // 35 blanks put the title at column 36, the same place title_line(36, ...) gives it on the
    // front page. Pages after the first carry no version text.
    Lines page = {std::string(35, ' ') + "ZETHRO", ""};
    const Lines report = report_2026();
    page.insert(page.end(), report.begin(), report.end());
    // The comparison takes everything after the first page break, so it also fails if the report
    // spills onto a further page or anything is printed after it.
    EXPECT_EQ(lines_of(printer.substr(feed + 2)), page);
}

TEST(zethro, years_a_month_apart_and_years_shown_in_the_julian_calendar) {
    const std::string screen = run_session(run_zethro, "k\n31\nk").screen;
    // Counted over the whole screen text and not just the last page, so the calendar note must
    // appear on one of the two pages and may not be repeated on the other.
    EXPECT_EQ(count_of(lines_of(screen), "Dates before 15 Oct 1582 are Julian Calendar Dates."), 1u);
    const Lines report = last_report(screen);
    ASSERT_GT(report.size(), 3u);
    EXPECT_EQ(report[0], "31 CE");
    // VESPRA's Passover of 31, 23 April in the Gregorian calendar, is 25 April in the Julian.
    const Lines rows = {
        "Passover          Wed 25 Apr 31      14 Nisan        Mon 26 Mar 31         +30",
        "Great Last Day    Sun 28 Oct 31      Shemini Atzeret Thu 27 Sep 31         +31",
        "   A month apart: the equinox rule against the 19-year cycle.",
    };
    // The day differences can be checked by hand: from 26 March to 25 April is 5 + 25 = 30 days,
    // and from 27 September to 28 October is 3 + 28 = 31.
    for (const std::string& row : rows) EXPECT_EQ(count_of(report, row), 1u) << row;
    EXPECT_EQ(report.back(), rows.back());

    // No key follows the year here, so the last page is still the fixed calendar's, with the key
    // prompt at its end. Year -9999 is named 1 + 9999 = 10000 BCE.
    const Lines far_back = last_report(run_session(run_zethro, "k\n-9999\n").screen);
    EXPECT_EQ(far_back[0], "10000 BCE");
    // The Hebrew year at the start of a civil year is that year plus 3760: 2026 gives 5786 and
    // -9999 gives -6239. The line stands at index 3, against 2 in the 2026 list, because this
    // report has one more line above it, the note on Julian dates.
    EXPECT_EQ(far_back[3], "Hebrew year -6239 (from Tishri -10000): a common year of 354 days, regular.");
    for (const std::string& line : far_back) EXPECT_LT(line.size(), 80u) << line;
}

// The crescent days the comparison pairs with the fixed calendar's are
// those of VESPRA's Holy Days report, with its notes.
TEST(zethro, crescent_days_are_vespras) {
    for (const double year : {2026.0, 1995.0, 31.0, -1509.0, 2029.0, -4003.0, 1582.0, 3000.0}) {
        // The memory console gets no input and nothing turns printing on, so report_year leaves
        // its complete text in the screen buffer.
        Console console = make_memory_console("");
        PrintRun run;
        report_year(console, run, holy_days_of_year(year, jerusalem_site()));
        const Lines vespra = lines_of(screen_text(console));
        const CalendarComparison comparison = compare_calendars(year);
        // Checked before any day is looked up, because the lines below are built from the crescent
        // days and mean nothing for a year without a crescent.
        ASSERT_TRUE(comparison.crescent.found) << year;
        auto day = [&](MatchedFeast feast) { return matched_day(comparison, feast).crescent_day; };
        // weekday_and_date_text starts with a blank, as in " Sunday, 16 Apr 1995", so the labels
        // below end without one. The Pentecost line uses date_text, which has no leading blank,
        // and its label therefore brings its own.
        auto with_weekday = [](double z) { return weekday_and_date_text(day_texts(z)); };
        const Lines expected = {
            "Abib 1 is" + with_weekday(day(MatchedFeast::abib_1)),
            "Passover is" + with_weekday(day(MatchedFeast::passover)),
            "The Feast of Unleavened Bread runs from" + with_weekday(day(MatchedFeast::unleavened_bread)),
            "to" + with_weekday(day(MatchedFeast::abib_21)),
            "First-fruits  (Pentecost) is Sunday, " + date_text(day_texts(day(MatchedFeast::pentecost))),
            "Feast of Trumpets is" + with_weekday(day(MatchedFeast::trumpets)),
            "The Day of Atonement is" + with_weekday(day(MatchedFeast::atonement)),
            "The Feast of Tabernacles (Ingathering) runs from" + with_weekday(day(MatchedFeast::tabernacles)),
            "The Great Last Day is" + with_weekday(day(MatchedFeast::great_last_day)),
        };
        for (const std::string& line : expected) EXPECT_EQ(count_of(vespra, line), 1u) << year << ": " << line;
        // The notes depend on the year, so the two reports are held to equal counts instead of a
        // fixed number: both must have the note or both must lack it.
        const Lines notes = side_by_side_lines(comparison);
        for (const char* note : {"Abib 1, Passover and Feast of Unleavened Bread are possibly one day earlier.",
                                 "Abib 1, Passover and Feast of Unleavened Bread are possibly one day later."})
            EXPECT_EQ(count_of(vespra, note), count_of(notes, note)) << year << ": " << note;
        // The autumn notes are worded differently in the two reports. One opens a list with a
        // heading and the other says it in a single line, so the heading is matched with that
        // line.
        EXPECT_EQ(count_of(vespra, "The following Holy Days could be one day earlier:"),
                  count_of(notes, "Trumpets to the Great Last Day are possibly one day earlier."))
            << year;
        EXPECT_EQ(count_of(vespra, "The following Holy Days could be one day later:"),
                  count_of(notes, "Trumpets to the Great Last Day are possibly one day later."))
            << year;
    }
}

TEST(zethro, range_listing_waits_for_a_key_after_each_screenful) {
    // 1900 to 1960: 19 rows under the first heading, then 20 after each key.
    const std::string keys = "k\nR\n1900\n1960\nabc";  // a, b and c are the three keys
    const auto result = run_session(run_zethro, keys);
    // The waits do not clear the screen, so the whole listing from 1900 to 1960, key prompts
    // included, is one page here.
    const Lines page = lines_of(last_page(result.screen));
    ASSERT_GE(page.size(), 4u);
    EXPECT_EQ(page[0], "Pesach and Rosh Hashanah from 1900 to 1960");
    EXPECT_EQ(page[1], "");
    EXPECT_EQ(page[2], "        Pesach         Unleavened Bread     Rosh Hashanah  Trumpets");
    EXPECT_EQ(page[3], "Year    (fixed)        (crescent)     Days  (fixed)        (crescent)     Days");
    EXPECT_EQ(page[4], "1900    14 Apr 1900    16 Apr 1900      +2  24 Sep 1900    27 Sep 1900      +3");

    std::vector<std::size_t> waits;
    for (std::size_t i = 0; i < page.size(); ++i)
        if (page[i] == "Press any key to continue...") waits.push_back(i);
    ASSERT_EQ(waits.size(), 3u);
    // Four heading lines and 19 rows come first, so the first prompt is at index 23. Each later
    // block has two repeated heading lines and 20 rows, which puts the next prompts at 46 and 69.
    // The three blocks hold 59 of the 61 years; 1959 and 1960 follow the last key.
    EXPECT_EQ(waits[0], 4u + 19);
    EXPECT_EQ(waits[1], waits[0] + 3 + 20);
    EXPECT_EQ(waits[2], waits[1] + 3 + 20);
    EXPECT_EQ(page[waits[0] + 1], page[2]);
    EXPECT_EQ(page[waits[0] + 3].substr(0, 4), "1919");
    EXPECT_EQ(page[page.size() - 2].substr(0, 4), "1960");
    EXPECT_EQ(page.back(), kYearPrompt);

    // Without a key the listing ends there with the input.
    const auto cut = run_session(run_zethro, "k\nR\n1900\n1960\n");
    EXPECT_TRUE(cut.ended_by_end_of_input);
    EXPECT_EQ(lines_of(cut.screen).back(), "Press any key to continue...");
}

// Each column of a range row stands apart: split at runs of two blanks, a
// row is its seven fields (year, two dates, days, two dates, days) and each
// field is one of its kind, also for the widest years and differences.
TEST(zethro, range_rows_keep_their_columns_apart) {
    const std::regex date(R"(\d{1,2} [A-Z][a-z]{2} -?\d+)");
    // A difference of no days is written as a bare 0, so a sign is demanded only of other numbers.
    const std::regex days(R"([+-]\d+|0)");
    // Steps of 97 years share no factor with 19, so the 165 sampled years reach every place in the
    // 19-year cycle as well as negative, short and four-digit years.
    for (double year = -6000; year <= 10000; year = year + 97) {
        const std::string row = range_row(compare_calendars(year));
        ASSERT_LE(row.size(), 80u) << row;
        std::vector<std::string> fields;
        for (std::size_t at = 0; at < row.size();) {
            // Two blanks mark a gap because a date has single blanks inside it. If two columns
            // came within one blank of each other, their fields would merge and the count would
            // drop below seven.
            const std::size_t gap = row.find("  ", at);
            // When no gap is left, gap is npos and the length reaches past the end of the row,
            // which substr cuts to the remaining text. The break must follow the push, or the last
            // field would be lost.
            fields.push_back(row.substr(at, gap - at));
            if (gap == std::string::npos) break;
            at = row.find_first_not_of(' ', gap);
        }
        ASSERT_EQ(fields.size(), 7u) << row;
        EXPECT_EQ(fields[0], signed_year_text(year)) << row;
        for (std::size_t i : {1u, 2u, 4u, 5u}) EXPECT_TRUE(std::regex_match(fields[i], date)) << row;
        for (std::size_t i : {3u, 6u}) EXPECT_TRUE(std::regex_match(fields[i], days)) << row;
    }
}

TEST(zethro, printed_range_listing_has_pages_with_title_and_heading) {
    const auto result = run_session(run_zethro, "kP\nN\nR\n1500\n1700\n");
    EXPECT_EQ(count_of(lines_of(last_page(result.screen)), "Press any key to continue..."), 0u);
    const std::string& printer = result.printer;
    // Pages are parted by form-feed lines; the run's first page, which holds
    // only its title without the printed introduction, takes the listing.
    std::vector<Lines> pages;
    // The loop ends only at the break, after the text behind the last page break has been stored,
    // so the final page is included although no form feed follows it.
    for (std::size_t at = 0;;) {
        const std::size_t next = printer.find("\f\n", at);
        pages.push_back(lines_of(printer.substr(at, next == std::string::npos ? next : next - at)));
        if (next == std::string::npos) break;
        at = next + 2;
    }
    ASSERT_EQ(pages.size(), 4u);  // 201 years: 53 on the first page, 56 on each other
    const std::string title = std::string(35, ' ') + "ZETHRO";
    // The first page has seven lines above its rows and the later pages have four. With 53 and 56
    // rows, both kinds of full page come to 60 lines, the limit checked below.
    EXPECT_EQ(slice(pages[0], 0, 4), (Lines{title + std::string(25, ' ') + "ver 1.0", "",
                                            "Pesach and Rosh Hashanah from 1500 to 1700",
                                            "Dates before 15 Oct 1582 are Julian Calendar Dates."}));
    for (std::size_t i = 1; i < pages.size(); ++i) {
        EXPECT_EQ(slice(pages[i], 0, 3),
                  (Lines{title, "", "        Pesach         Unleavened Bread     Rosh Hashanah  Trumpets"}));
    }
    std::size_t rows = 0;
    for (const Lines& lines : pages) {
        EXPECT_LE(lines.size(), 60u);
        // A row is recognised by a 1 at the start and a blank after four characters, which fits
        // each year from 1500 to 1700 but no heading. The length test guards the index, and the
        // true or false result is added as 1 or 0.
        for (const std::string& line : lines) rows += line.size() > 4 && line[0] == '1' && line[4] == ' ';
    }
    EXPECT_EQ(rows, 201u);
    EXPECT_EQ(pages[0].size(), 60u);
    EXPECT_EQ(pages.back().back().substr(0, 4), "1700");
    // The switch to the Gregorian calendar inside the listing.
    EXPECT_EQ(count_of(pages[1], "1582     7 Apr 1582     9 Apr 1582      +2  17 Sep 1582    20 Sep 1582      +3"), 1u);
    // Both feasts of 1582 fall before 15 October, so that row is wholly Julian and this one is the
    // first in Gregorian dates. Full pages put 1553 to 1608 on the second page.
    EXPECT_EQ(count_of(pages[1], "1583     7 Apr 1583     8 Apr 1583      +1  17 Sep 1583    19 Sep 1583      +2"), 1u);
}

TEST(zethro, replies_that_are_no_year_are_asked_again) {
    const auto result =
        run_session(run_zethro, "k\n\nabc\n2026.5\n10000\n-10000\n1e3x\n2 026\nY\n1.995e3\n2026.\n2026-03-15\n");
    const Lines lines = lines_of(last_page(result.screen));
    // The first prompt stands alone because an empty reply is asked again without an error
    // message. Every other refused reply gives two lines, the prompt with the reply and then the
    // message.
    Lines expected = {kYearPrompt, kYearPrompt + "abc", kYearError};
    // The form counts as well as the value: "1.995e3" and "2026." are whole numbers in range but
    // are refused, and 10000 and -10000 lie just outside the limits.
    for (const char* reply : {"2026.5", "10000", "-10000", "1e3x", "2 026", "Y", "1.995e3", "2026.", "2026-03-15"}) {
        expected.push_back(kYearPrompt + reply);
        expected.push_back(kYearError);
    }
    expected.push_back(kYearPrompt);  // where the input ends
    // Only the tail is compared, since the introduction stands above these lines on the same page.
    EXPECT_EQ(slice(lines, lines.size() - expected.size(), expected.size()), expected);

    // Accepted: a sign, blanks around; years named as historians count
    // them, without a year 0: year 0 is 1 BCE, -1 is 2 BCE.
    struct Case { const char* reply; const char* first_line; };
    const Case cases[] = {{" 1995 ", "1995 CE"}, {"+31", "31 CE"}, {"1", "1 CE"},        {"-0", "1 BCE"},
                          {"0", "1 BCE"},        {"-1", "2 BCE"},  {"-4003", "4004 BCE"}, {"9999", "9999 CE"},
                          {"-9999", "10000 BCE"}};
    // Each case runs a fresh session that ends at the key wait, so the last page is the fixed
    // calendar's and its first line names the year.
    for (const Case& c : cases)
        EXPECT_EQ(last_report(run_session(run_zethro, std::string("k\n") + c.reply + "\n").screen).front(),
                  c.first_line) << c.reply;
}

TEST(zethro, range_prompts_ask_again_and_x_goes_back) {
    // A last year before the first throws away both and returns to the first prompt, so 2000 has
    // to be replaced by 2001. An empty last year only repeats its own prompt and keeps the first
    // year. R and X are taken in either case.
    const auto result = run_session(run_zethro, "k\nR\nx\nr\nabc\n2000\n1999\n2001\n\n2001\n");
    const Lines lines = lines_of(result.screen);
    const auto first = std::find(lines.begin(), lines.end(), kYearPrompt + "R");
    ASSERT_NE(first, lines.end());
    const Lines expected = {
        kYearPrompt + "R",
        kFirstYearPrompt + "x",
        kYearPrompt + "r",
        kFirstYearPrompt + "abc",
        kRangeError,
        kFirstYearPrompt + "2000",
        kLastYearPrompt + "1999",
        "The last year comes before the first.",
        kFirstYearPrompt + "2001",
        kLastYearPrompt,
        kLastYearPrompt + "2001",
    };
    EXPECT_EQ(Lines(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
    const Lines page = lines_of(last_page(result.screen));
    EXPECT_EQ(page.front(), "Pesach and Rosh Hashanah from 2001 to 2001");
    // Even a range of one year has the full heading, so its single row is at index 4. It fills no
    // screen, and the year prompt follows without a key wait.
    EXPECT_EQ(page[4].substr(0, 4), "2001");
    EXPECT_EQ(page.back(), kYearPrompt);
}

TEST(zethro, x_starts_the_menu) {
    const auto result = run_session(run_zethro, "k\n2026\nkX\n");
    EXPECT_EQ(result.started_programs, Lines{"SORPEL.EXE"});
    EXPECT_EQ(result.status, 0);
    vorella::testing::SessionOptions options;
    // The program is made unstartable under its plain lower-case name, while the record of started
    // programs and the error message show it as SORPEL.EXE.
    options.unstartable_programs = {"sorpel"};
    const auto failed = run_session(run_zethro, "k\nx\n", options);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(lines_of(failed.screen).back(), "Cannot start SORPEL.EXE: No such file or directory");
}

// The built suite in a real terminal: menu choice 11 starts ZETHRO, whose
// banner waits for one key without Enter; a printed run reaches the printer
// file; X comes back to the menu.
TEST(zethro, started_from_the_menu_in_a_terminal) {
    using namespace vorella::testing;
    const TemporaryFolder directory;
    ASSERT_FALSE(directory.path.empty());
    const std::string printer = directory.printer();
    PtySession s = start_in_pty(std::string(VORELLA_BIN_DIR) + "/sorpel", directory.path,
                                {"VORELLA_PRINTER=" + printer});
    auto answer = [&s](const std::string& keys, const std::string& expected) {
        // The position is taken before the keys are sent so that only new output can match. The
        // year prompt comes up several times, and without this an earlier one would satisfy the
        // wait at once.
        const std::size_t from = s.output.size();
        send_keys(s, keys);
        return wait_for_output(s, expected, 10, from);
    };
    const std::string menu_prompt = "Enter your choice (1 to 11 or X): ";
    ASSERT_TRUE(wait_for_output(s, menu_prompt));
    ASSERT_TRUE(answer("11\r", "Press any key to continue..."));
    // The blank is sent without a carriage return. If the banner waited for a whole line, the
    // printing question would not appear and the test would stop here.
    ASSERT_TRUE(answer(" ", kPrintingPrompt));
    ASSERT_TRUE(answer("P\r", "Do you want the Introduction printed (Y/N)? "));
    ASSERT_TRUE(answer("N\r", kYearPrompt));
    ASSERT_TRUE(answer("2026\r", kYearPrompt));
    ASSERT_TRUE(answer("R\r", kFirstYearPrompt));
    ASSERT_TRUE(answer("2000\r", kLastYearPrompt));
    // This run is printed, so 101 years are listed without a key wait and the year prompt is the
    // next thing to wait for.
    ASSERT_TRUE(answer("2100\r", kYearPrompt));
    ASSERT_TRUE(answer("X\r", menu_prompt));
    send_keys(s, "X\r");
    EXPECT_EQ(wait_for_exit(s), 0);
    // The banner's single-key wait needs the terminal out of line mode, so this checks that line
    // mode is back once the programs have ended. It must come before the session is closed.
    EXPECT_TRUE(terminal_in_line_mode(s));
    close_session(s);

    // The printer file is read only after the menu program has exited, when nothing more is being
    // written to it.
    const Lines lines = lines_of(read_file(printer));
    EXPECT_EQ(count_of(lines, kSideBySide2026[2]), 1u);
    EXPECT_EQ(count_of(lines, "2026     2 Apr 2026     4 Apr 2026      +2  12 Sep 2026    14 Sep 2026      +2"), 1u);
    EXPECT_EQ(lines.back().substr(0, 4), "2100");
}
