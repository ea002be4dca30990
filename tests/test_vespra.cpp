/*
 * Plays whole VESPRA sessions from scripted key strings and compares the screen and printer text
 * they leave, line by line, with literal lines and recorded transcripts. A key string is read in
 * order: the choice at the start screen, the answer to the printing question (and to the
 * introduction question after P), then years. Where the keys run out at a prompt, that bare prompt
 * is the last line of the last page, so many cases end by checking for it. The 1995 listing months
 * and feast lines are shared expectations tied to lunation 1178. One listing case leaves the
 * dialogue out and calls the report directly on a memory console, to watch its line count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "evening_report.h"
#include "report.h"
#include "sections.h"
#include "session.h"
#include "transcripts.h"
#include "vespra.h"
#include "year_start.h"

using namespace vorella;
using vorella::testing::last_page;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using vorella::testing::banner_middle_lines;
using vorella::testing::slice;
using vorella::testing::title_line;
using vorella::testing::evening_table_transcript;
using vorella::testing::transcript_lines;
using vorella::testing::year_start_transcript;
using Lines = std::vector<std::string>;

namespace {

// Prompts are matched as whole lines, trailing space included. A typed reply shows up on the same
// line, so a refused reply reads as the prompt plus the reply, and the prompt now waiting reads as
// the prompt alone.
const std::string kHolyDaysPrompt = "Enter Year (or N to use Newmoon program or X to exit): ";
const std::string kListingPrompt = "Enter Year (or H to use Vorella Holy Days program or X to exit): ";
const std::string kPageBreak = "Press any key when next page is ready.";

// Appends the parts in the order given, so an expected page can be written as a mix of literal
// lines and transcript blocks. An empty string inside a part counts as a blank line and is kept.
Lines joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}


Lines contact_lines() { return Lines(std::begin(kMakerContactLines), std::end(kMakerContactLines)); }

// The pages of a pipe transcript, one per screen clear.
std::vector<Lines> pages_of(const std::string& screen) {
    // Text before the first form feed belongs to no page and is dropped. With "\fA\fB" the first
    // form feed is at 0 and the next at 2, which gives "A"; the second has none after it, so its
    // page runs to the end and gives "B".
    std::vector<Lines> pages;
    std::size_t start = 0;
    while ((start = screen.find('\f', start)) != std::string::npos) {
        const std::size_t next = screen.find('\f', start + 1);
        pages.push_back(lines_of(screen.substr(start + 1, next == std::string::npos ? next : next - start - 1)));
        // One step past the current form feed is enough, since the next search finds the following
        // one. Without the step the loop would find the same form feed for ever.
        start = start + 1;
    }
    return pages;
}

// The dates hang together by counting from Abib 1 as day 1: 2 April plus 13 days is Passover on 15
// April, the seven days of Unleavened Bread run from 16 to 22 April, and 49 days after 16 April is
// 4 June. The moved-year test relies on this block being six lines long.
const Lines kFirstMonth1995 = {
    "Abib 1 is Sunday, 2 Apr 1995",
    "Passover is Sabbath (Sat.), 15 Apr 1995",
    "The Feast of Unleavened Bread runs from Sunday, 16 Apr 1995",
    "to Sabbath (Sat.), 22 Apr 1995",
    "The Wave Offering (the First-fruit) is Sunday, 16 Apr 1995",
    "First-fruits  (Pentecost) is Sunday, 4 Jun 1995",
};
// Counted from Trumpets on 27 September as day 1, Atonement is day 10 (6 October), Tabernacles
// runs from day 15 to day 21 (11 to 17 October) and the Great Last Day is day 22.
const Lines kSeventhMonth1995 = {
    "Feast of Trumpets is Wednesday, 27 Sep 1995",
    "The Day of Atonement is Friday, 6 Oct 1995",
    "The Feast of Tabernacles (Ingathering) runs from Wednesday, 11 Oct 1995",
    "to Tuesday, 17 Oct 1995",
    "The Great Last Day is Wednesday, 18 Oct 1995",
};

}  // namespace

// --- start screen and leaving ----------------------------------------------------

TEST(vespra_start, start_screen_and_a_choice_that_fits_nothing) {
    // Neither reply is accepted, and "HH" shows that a doubled letter is not taken as H. The keys
    // then run out, so the third question stands unanswered at the end of the page.
    const auto result = run_session(run_vespra, "q\nHH\n");
    const Lines lines = lines_of(last_page(result.screen));
    const Lines middle = banner_middle_lines();
    const Lines head = joined({{title_line(30, "VORELLA CALENDAR", 60, "Ver. 7.0"), ""}, middle, {"", ""}});
    // The page must hold the head, ten introduction lines, a blank line and at least six choice
    // lines before any of it is cut into slices.
    ASSERT_GE(lines.size(), head.size() + 10 + 1 + 6);
    EXPECT_EQ(slice(lines, 0, head.size()), head);
    // Ten introduction lines, a blank line, then the choice; a refused choice asks both lines again.
    for (const std::string& line : slice(lines, head.size(), 10)) EXPECT_FALSE(line.empty());
    const Lines choice = {
        "",
        "Enter H to use Vorella Holy Days program, N for a listing of Newmoons or",
        "X to exit: q",
        "Enter H to use Vorella Holy Days program, N for a listing of Newmoons or",
        "X to exit: HH",
        "Enter H to use Vorella Holy Days program, N for a listing of Newmoons or",
        "X to exit: ",
    };
    // The length of 100 reaches past the end of the page, so an extra line after the last prompt
    // would make the comparison fail as well.
    EXPECT_EQ(slice(lines, head.size() + 10, 100), choice);
    EXPECT_TRUE(result.started_programs.empty());
}

TEST(vespra_start, x_starts_the_menu_from_every_main_prompt) {
    // X is tried at the start screen, at the Holy Days year prompt and at the listing's year
    // prompt, and once after going from section to section. The empty line after each h or n
    // answers that section's printing question with screen only.
    const char* keys[] = {"x\n", "X\n", "h\n\nX\n", "n\n\nx\n", "h\n\nn\n\nh\n\nx\n"};
    for (const char* k : keys) {
        const auto result = run_session(run_vespra, k);
        EXPECT_EQ(result.started_programs, Lines{"SORPEL.EXE"}) << k;
        EXPECT_EQ(result.status, 0) << k;
        // Status 0 alone would not tell a proper exit from running out of keys, so the session
        // must also have ended before its input did.
        EXPECT_FALSE(result.ended_by_end_of_input) << k;
    }
}

TEST(vespra_start, menu_that_cannot_start_ends_with_status_1) {
    vorella::testing::SessionOptions options;
    // The program is named in lower case without its extension here, while the message on the
    // screen names SORPEL.EXE.
    options.unstartable_programs = {"sorpel"};
    const auto result = run_session(run_vespra, "h\n\nx\n", options);
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(result.ended_by_end_of_input);
    EXPECT_EQ(lines_of(result.screen).back(), "Cannot start SORPEL.EXE: No such file or directory");
}

// --- Holy Days ------------------------------------------------------------------------

TEST(vespra_holy_days, section_entry_ends_with_the_entry_line_and_the_printing_question) {
    // "PP" is refused and the printing question comes again; the empty reply then chooses the
    // screen only and leads straight to the year prompt, with no introduction question.
    const auto result = run_session(run_vespra, "h\nPP\n\n");
    const Lines page = lines_of(last_page(result.screen));
    EXPECT_EQ(page.front(), title_line(28, "VORELLA HOLY DAYS", 59, "Ver. 7.0"));
    const Lines end = {
        "   Enter B.C.E. (B.C.) years as - . ie-enter 4003 B.C.E. as -4003 (return).",
        "For a printed copy of run enter P (return). For screen only enter (return).  PP",
        "For a printed copy of run enter P (return). For screen only enter (return).  ",
        kHolyDaysPrompt,
    };
    EXPECT_EQ(slice(page, page.size() - 4, 4), end);
    EXPECT_TRUE(result.printer.empty());
}

TEST(vespra_holy_days, report_of_1995_on_the_screen) {
    // The year begins with lunation 1178; the seventh month is lunation 1184.
    const auto result = run_session(run_vespra, "h\n\n1995\n");
    // The whole page is compared, so the order of the blocks is fixed too: year lines, the year's
    // start, first-month feasts, the table of the seventh month, its feasts, then the prompt. The
    // Creation year is 1995 + 4004 = 5999.
    const Lines expected = joined({
        {" 1995 CE", "This is Year 5999 After Creation"},
        year_start_transcript("1995"),
        kFirstMonth1995,
        evening_table_transcript(1184),
        kSeventhMonth1995,
        {kHolyDaysPrompt},
    });
    EXPECT_EQ(lines_of(last_page(result.screen)), expected);
    EXPECT_TRUE(result.printer.empty());
}

TEST(vespra_holy_days, printing_sends_every_result_line_to_paper_after_a_blank_line) {
    const auto result = run_session(run_vespra, "h\np\nN\n1995\n1997\n");
    const std::vector<Lines> pages = pages_of(result.screen);
    ASSERT_EQ(pages.size(), 4u);  // start screen, section entry, 1995, 1997
    // The paper has its own title line, with other columns and a lower-case "ver", so it can't be
    // copied from the screen page.
    Lines expected = {title_line(32, "VORELLA HOLY DAYS", 70, "ver 7.0"), ""};
    for (std::size_t i = 2; i < 4; ++i) {
        expected.push_back("");
        // The last line of each screen page is the next year prompt, which belongs to the dialogue
        // and must not reach the paper.
        expected.insert(expected.end(), pages[i].begin(), pages[i].end() - 1);  // all but the prompt
    }
    EXPECT_EQ(lines_of(result.printer), expected);
    // 1997 + 4004 = 6001, which is 120 × 50 + 1, so the 120th Jubilee falls on the year after 6000
    // full years.
    EXPECT_EQ(pages[3][2], "This is the 120th Jubilee Year");
}

TEST(vespra_holy_days, printed_introduction_replaces_the_entry_line) {
    const auto result = run_session(run_vespra, "h\nP\nmaybe\ny\n");
    const Lines page = lines_of(last_page(result.screen));
    const auto entry = std::find(page.begin(), page.end(),
                                 "   Enter B.C.E. (B.C.) years as - . ie-enter 4003 B.C.E. as -4003 (return).");
    ASSERT_NE(entry, page.end());
    // The introduction is taken from the screen page itself, from after its title up to the entry
    // line. The paper then has two lines about how years are printed in place of the one about how
    // they are entered.
    const Lines expected = joined({
        {title_line(32, "VORELLA HOLY DAYS", 70, "ver 7.0"), ""},
        Lines(page.begin() + 1, entry),
        {"   B.C.E. (B.C.) years print as - . ie 4003 B.C.E. prints as -4003.",
         "Results given in Day/Month/Year format are Gregorian Calendar Dates."},
    });
    const Lines printer = lines_of(result.printer);
    EXPECT_EQ(slice(printer, 0, expected.size()), expected);
    // Then the Passover line and the contact lines, and nothing else.
    EXPECT_EQ(slice(printer, expected.size() + 1, 100), contact_lines());
    EXPECT_EQ(slice(page, page.size() - 3, 3),
              (Lines{"Do you want the Introduction printed (Y/N)? maybe",
                     "Do you want the Introduction printed (Y/N)? y", kHolyDaysPrompt}));
}

// A null feast_line means that only the first three lines and the closing prompt are checked for
// that reply.
TEST(vespra_holy_days, year_replies_and_their_first_lines) {
    struct Case {
        const char* reply;
        Lines first_lines;      // year line, Creation line and the line after it
        const char* feast_line;  // a line the report must hold, or nothing
    };
    const std::string heading(kEveningHeadingLine1);
    // The Creation year is the reply plus 4004, fractions included: 0 gives 4004, 1995.5 gives
    // 5999.5 and -4003 gives 1. Letters after the number are ignored. The Sabbath years 6000 and
    // 6008 are eight apart, not seven, because the Jubilee year 6001 lies between them and the
    // count of seven goes on from there. A year that is neither goes straight on to the heading of
    // the evening table.
    const Case cases[] = {
        {"0", {" 0 CE", "This is Year 4004 After Creation", heading}, nullptr},
        {"1995abc", {" 1995 CE", "This is Year 5999 After Creation", heading}, "Abib 1 is Sunday, 2 Apr 1995"},
        {" 1995.5 ", {" 1995.5 CE", "This is Year 5999.5 After Creation", heading}, nullptr},
        {"1996", {" 1996 CE", "This is Year 6000 After Creation", "This is a Sabbath Year."}, nullptr},
        {"2004", {" 2004 CE", "This is Year 6008 After Creation", "This is a Sabbath Year."}, nullptr},
        {"1997", {" 1997 CE", "This is Year 6001 After Creation", "This is the 120th Jubilee Year"}, nullptr},
        {"-4003", {"-4003 BCE", "This is Year 1 After Creation", "This is a special 'Jubilee' Year."},
         "Abib 1 is Sunday, 29 Mar -4003"},
        {"31", {" 31 CE", "This is Year 4035 After Creation", heading}, "Passover is Wednesday, 23 Apr 31"},
    };
    for (const Case& c : cases) {
        const auto result = run_session(run_vespra, std::string("h\n\n") + c.reply + "\n");
        const Lines page = lines_of(last_page(result.screen));
        EXPECT_EQ(slice(page, 0, 3), c.first_lines) << c.reply;
        if (c.feast_line) {
            EXPECT_NE(std::find(page.begin(), page.end(), c.feast_line), page.end()) << c.reply;
        }
        EXPECT_EQ(page.back(), kHolyDaysPrompt) << c.reply;
    }
}

TEST(vespra_holy_days, replies_without_a_year_ask_again_silently) {
    // The first empty line after h answers the printing question; the second is the first year
    // reply. "00" and "-0" are refused although a plain "0" is taken as a year, and 1e999 is too
    // large for a double.
    const auto result = run_session(run_vespra, "h\n\n\nabc\n00\n1e999\n-0\n");
    const Lines page = lines_of(last_page(result.screen));
    const Lines expected = {
        kHolyDaysPrompt, kHolyDaysPrompt + "abc", kHolyDaysPrompt + "00",
        kHolyDaysPrompt + "1e999", kHolyDaysPrompt + "-0", kHolyDaysPrompt,
    };
    // Five refused replies and the waiting prompt are six lines in a row, which proves that no
    // message comes between them.
    EXPECT_EQ(slice(page, page.size() - 6, 6), expected);
}

TEST(vespra_holy_days, moved_year_takes_its_seventh_month_from_the_new_lunation) {
    // The crescent of lunation 1227 comes before the equinox: the year begins with 1228.
    const Lines year_start = transcript_lines("jerusalem_tables.txt", "year_start 1999");
    // The recorded year start must itself hold the move message; otherwise the case would no
    // longer exercise a moved year and could pass for the wrong reason.
    ASSERT_NE(std::find(year_start.begin(), year_start.end(), std::string(kMoveMessage)), year_start.end());
    const auto result = run_session(run_vespra, "h\n\n1999\n");
    const Lines page = lines_of(last_page(result.screen));
    EXPECT_EQ(slice(page, 2, year_start.size()), year_start);
    // The leading 2 stands for the year line and the Creation line. The table expected here is
    // lunation 1228 + 6 = 1234; counting from the crescent that was passed over would give 1233.
    const std::size_t seventh = 2 + year_start.size() + 6;  // after the six first-month lines
    const Lines table = evening_table_transcript(1228 + 6);
    EXPECT_EQ(slice(page, seventh, table.size()), table);
}

TEST(vespra_holy_days, years_beyond_the_calculation_go_back_to_the_prompt) {
    // No crescent at all, and an Abib 1 found outside the year (1e6, where
    // it once came out in November 999515 with nan rows).
    for (const char* year : {"1e15", "1e300", "1e6", "-1e6"}) {
        const auto result = run_session(run_vespra, std::string("h\n\n") + year + "\n");
        const Lines page = lines_of(last_page(result.screen));
        ASSERT_GE(page.size(), 2u);
        // The notice must be directly above the new prompt, so nothing of a report may follow it.
        EXPECT_EQ(page[page.size() - 2], std::string(kYearTooFarLine)) << year;
        EXPECT_EQ(page.back(), kHolyDaysPrompt) << year;
        EXPECT_EQ(result.screen.find("nan"), std::string::npos) << year;
        // A feast line must not slip out before the notice either, so the whole page is searched
        // for a line that begins with the Abib 1 text.
        EXPECT_TRUE(std::none_of(page.begin(), page.end(),
                                 [](const std::string& l) { return l.rfind("Abib 1 is", 0) == 0; }))
            << year;
    }
}

TEST(vespra_holy_days, sections_ask_the_printing_question_on_every_entry) {
    // Printed Holy Days, then a listing on the screen only, then Holy Days printed again.
    const auto result = run_session(run_vespra, "h\np\nn\n1995\nn\n\n1995\nh\nP\nn\n1995\n");
    const Lines printer = lines_of(result.printer);
    const std::string printer_title = title_line(32, "VORELLA HOLY DAYS", 70, "ver 7.0");
    EXPECT_EQ(std::count(printer.begin(), printer.end(), printer_title), 2);
    EXPECT_EQ(std::count(printer.begin(), printer.end(), " 1995 CE"), 2);
    // A printing choice carried over from the first Holy Days visit would put the listing's month
    // lines on paper. The counts of two above show that both printed visits did reach it.
    EXPECT_TRUE(std::none_of(printer.begin(), printer.end(),
                             [](const std::string& l) { return l.rfind("First Day of Month", 0) == 0; }));
}

// --- New-moon listing -------------------------------------------------------------------

namespace {

// Entry n is the first day of lunation 1178 + n. Entry 0 is the same day as Abib 1 and entry 6 the
// same day as Trumpets in the Holy Days lines, and the gaps are 29 or 30 days. The remarks in
// brackets are part of the expected text.
const Lines kFirstDays1995 = {
    "First Day of Month is Sunday, 2 Apr 1995",
    "First Day of Month is Tuesday, 2 May 1995",
    "First Day of Month is (possibly one day earlier) Thursday, 1 Jun 1995",
    "First Day of Month is Friday, 30 Jun 1995",
    "First Day of Month is Sunday, 30 Jul 1995",
    "First Day of Month is Tuesday, 29 Aug 1995",
    "First Day of Month is Wednesday, 27 Sep 1995",
    "First Day of Month is Thursday, 26 Oct 1995",
    "First Day of Month is (possibly one day later) Friday, 24 Nov 1995",
    "First Day of Month is Sunday, 24 Dec 1995",
    "First Day of Month is Monday, 22 Jan 1996",
    "First Day of Month is Wednesday, 21 Feb 1996",
    "First Day of Month is Thursday, 21 Mar 1996",
    "First Day of Month is Sabbath (Sat.), 20 Apr 1996",
};

// A listing as a string of events: M for a month's first-day line, P for a page break.
std::string listing_events(const Lines& page) {
    // "MMMMMPM" means five months, a page break and one more month. Month lines are matched by
    // their beginning, because the date differs, and the notice as a whole line.
    std::string events;
    for (const std::string& line : page) {
        if (line.rfind("First Day of Month is", 0) == 0) events += 'M';
        if (line == kPageBreak) events += 'P';
    }
    return events;
}

}  // namespace

TEST(vespra_listing, listing_of_1995_on_the_screen) {
    const auto result = run_session(run_vespra, "n\n\n1995\n");
    Lines expected = {" 1995 CE", ""};
    for (std::size_t month = 0; month < 14; ++month) {
        // The months are lunations 1178 to 1191, each written as its table, its first-day line and
        // a blank line.
        const Lines table = evening_table_transcript(1178 + static_cast<int>(month));
        expected.insert(expected.end(), table.begin(), table.end());
        expected.push_back(kFirstDays1995[month]);
        expected.push_back("");
    }
    expected.push_back(kListingPrompt);
    EXPECT_EQ(lines_of(last_page(result.screen)), expected);
    // The start screen counts the months the listing gives.
    EXPECT_NE(result.screen.find("new moon for fourteen months, from March or April"), std::string::npos);
}

TEST(vespra_listing, section_entry_and_its_printed_introduction) {
    const auto result = run_session(run_vespra, "N\nP\nY\n");
    const Lines page = lines_of(last_page(result.screen));
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(slice(page, 0, 2), (Lines{title_line(34, "NEW MOONS", 64, "Ver. 7.0"), ""}));
    const auto version_line = std::find(page.begin(), page.end(),
                                        "   This version begins its calculations for March/April of the year entered.");
    ASSERT_NE(version_line, page.end());
    EXPECT_EQ(*(version_line + 1), "   Enter BCE (BC) years as - . ie-enter 4003 BCE as -4003 (return).");
    EXPECT_EQ(*(version_line + 2), "Results given in Day/Month/Year format are Gregorian Calendar Dates.");
    EXPECT_EQ(*(version_line + 7),
              "For a printed copy of run enter P (return). For screen only enter (return).  P");
    // The printed introduction stops before the screen's version line and goes on with lines of
    // its own. The whole printer text is compared, so nothing more may be on paper while no year
    // has been given.
    const Lines expected = joined({
        {title_line(34, "NEW MOONS", 68, "ver 6.0"), ""},
        Lines(page.begin() + 2, version_line),
        {"   This version calculates the months according to Vorella calendar,",
         "approximately from March to March.",
         "   B.C.E. (B.C.) years print as - , then year. ie 4003 B.C.E. prints as -4003.",
         "Results given in Day/Month/Year format are Gregorian Calendar Dates."},
        contact_lines(),
        {""},
    });
    EXPECT_EQ(lines_of(result.printer), expected);
}

TEST(vespra_listing, first_lunations_of_fractional_and_negative_years) {
    const auto fractional = lines_of(last_page(run_session(run_vespra, "n\n\n1989.5\n").screen));
    EXPECT_EQ(slice(fractional, 0, 2), (Lines{" 1989.5 CE", ""}));
    // Lunation 1110 is 68 before 1178, about 2008 days before April 1995, which is the start of
    // October 1989. The half year in the reply thus moves the start of the listing and is not cut
    // off.
    const Lines table_1110 = evening_table_transcript(1110);
    EXPECT_EQ(slice(fractional, 2, table_1110.size()), table_1110);

    // A year before the common era is counted without a year 0: -4003 lists -4002.
    const auto negative = lines_of(last_page(run_session(run_vespra, "n\n\n-4003\n").screen));
    EXPECT_EQ(slice(negative, 0, 2), (Lines{"-4003 BCE", ""}));
    const auto first_day = std::find_if(negative.begin(), negative.end(),
                                        [](const std::string& l) { return l.rfind("First Day", 0) == 0; });
    ASSERT_NE(first_day, negative.end());
    EXPECT_EQ(*first_day, "First Day of Month is (possibly one day earlier) Friday, 19 Mar -4002");
}

TEST(vespra_listing, printer_pages_at_54_lines_and_the_count_survives_between_listings) {
    // Spare line ends after each year serve the key waits; the rest are empty replies.
    const std::string listing = "1995\n\n\n\n";
    // Each listing has three spare line ends. The first uses two of them at its page breaks and
    // the second only one; what is left over is read as empty year replies, which ask again
    // without clearing the screen and so add no page.
    const auto result = run_session(run_vespra, "n\np\nn\n" + listing + listing + "h\n\nn\np\nn\n" + listing);
    const std::vector<Lines> pages = pages_of(result.screen);
    ASSERT_EQ(pages.size(), 7u);  // start, listing entry, two listings, Holy Days entry, listing entry, listing
    // From 19 + 2: breaks after months 5 and 13; the second listing goes on from
    // 9 and breaks after month 7; a new visit to the section starts at 19 again.
    EXPECT_EQ(listing_events(pages[2]), "MMMMMPMMMMMMMMPM");
    EXPECT_EQ(listing_events(pages[3]), "MMMMMMMPMMMMMMM");
    EXPECT_EQ(listing_events(pages[6]), "MMMMMPMMMMMMMMPM");

    const Lines printer = lines_of(result.printer);
    // The title at the head of a page has no version text, which keeps the section's own title
    // line, with its "ver 6.0", out of the count below.
    const std::string page_title = std::string(34, ' ') + "NEW MOONS";
    std::size_t page_titles = 0;
    // The bounds leave two lines on either side of each candidate, so the neighbours read in the
    // loop exist.
    for (std::size_t i = 2; i + 2 < printer.size(); ++i) {
        if (printer[i] != page_title) continue;
        ++page_titles;
        // A break comes only between months: above the title are the last month's first-day line
        // and its blank line, and below it a blank line and the next table's heading.
        EXPECT_EQ(printer[i - 2].rfind("First Day of Month is", 0), 0u) << i;
        EXPECT_EQ(printer[i - 1], "");
        EXPECT_EQ(printer[i + 1], "");
        EXPECT_EQ(printer[i + 2], std::string(kEveningHeadingLine1));
    }
    // Two breaks in the first listing, one in the second and two in the listing of the new visit
    // make five.
    EXPECT_EQ(page_titles, 5u);
    // The screen shows a blank line before the page-break notice.
    const auto notice = std::find(pages[2].begin(), pages[2].end(), kPageBreak);
    ASSERT_NE(notice, pages[2].end());
    EXPECT_EQ(*(notice - 1), "");
    EXPECT_EQ(*(notice - 2), "");  // the blank line that ends every month
}

TEST(vespra_listing, page_break_when_the_count_reaches_54_exactly) {
    struct Case { const char* year; const char* events; };
    // A break is due when the count reaches 54, not when it passes it; a test for more than 54
    // would put the first break of 1991 a month later. In 2002 the last break comes although no
    // month follows it.
    const Case cases[] = {
        {"1991", "MMMMMPMMMMMMMMPM"},  // 54 after the fifth month
        {"2002", "MMMMMMPMMMMMMMMP"},  // 54 after the fourteenth: the listing ends with a break
    };
    for (const Case& c : cases) {
        // The first line end closes the year reply, and the other two serve the two page breaks
        // that each of these years has.
        const auto result = run_session(run_vespra, std::string("n\np\nn\n") + c.year + "\n\n\n");
        EXPECT_EQ(listing_events(lines_of(last_page(result.screen))), c.events) << c.year;
    }
}

TEST(vespra_listing, without_printing_the_count_stays_and_no_page_breaks) {
    // The console has no keys, and the report is called without the dialogue, so the starting
    // count can be chosen freely.
    Console console = make_memory_console("");
    PrintRun run;
    // Starting at 40, the count would reach 54 well within these 28 months if unprinted lines were
    // counted, and a page break would show.
    run.printer_line_count = 40;
    const MonthStartsOfYear months = month_starts_of_year(1995, true, jerusalem_site());
    report_month_listing(console, run, months);
    report_month_listing(console, run, months);
    EXPECT_EQ(run.printer_line_count, 40);
    EXPECT_EQ(screen_text(console).find(kPageBreak), std::string::npos);
    EXPECT_TRUE(printer_text(console).empty());
}

TEST(vespra_listing, years_beyond_the_calculation_go_back_to_the_prompt) {
    for (const char* year : {"1e15", "1e6"}) {
        const auto result = run_session(run_vespra, std::string("n\nP\nN\n") + year + "\n");
        const Lines page = lines_of(last_page(result.screen));
        ASSERT_GE(page.size(), 2u);
        EXPECT_EQ(page[page.size() - 2], std::string(kYearTooFarLine)) << year;
        EXPECT_EQ(page.back(), kListingPrompt) << year;
        // The whole screen is searched for the table heading, so the refusal must come before the
        // first month is written and not partway through a listing.
        EXPECT_EQ(result.screen.find(kEveningHeadingLine1), std::string::npos) << year;
        EXPECT_EQ(result.screen.find("nan"), std::string::npos) << year;
        EXPECT_EQ(result.printer.find("Visibility"), std::string::npos) << "no table on paper";
    }
}
