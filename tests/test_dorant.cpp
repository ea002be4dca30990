// DORANT sessions driven from the keyboard: the start pages, the date-system
// menu, the Julian Day Number path, and the entry prompts of the Creation
// and Gregorian paths with their limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dorant.h"
#include "dorant_texts.h"
#include "report.h"
#include "session.h"

using namespace vorella;
using vorella::testing::lines_of;
using vorella::testing::run_session;
using vorella::testing::banner_middle_lines;
using vorella::testing::slice;
using vorella::testing::title_line;

namespace {

using Lines = std::vector<std::string>;

// The two titles differ in more than the device: the screen has 31 blanks and "Ver." with a full
// stop, the printer 28 blanks and "Ver" without one. They can't share one constant.
const std::string kScreenTitle = std::string(26, ' ') + "DORANT" + std::string(31, ' ') + "Ver. 7.1";
const std::string kPrinterTitle = std::string(26, ' ') + "DORANT" + std::string(28, ' ') + "Ver 7.1";
// The menu takes two screen lines. Only the second is a prompt, so a typed reply shows up at the
// end of that line, and expected lines are built as prompt plus reply.
const std::string kMenuLine = "Enter Initial Date System- Creation [C],";
const std::string kMenuPrompt = "Gregorian [G], Julian Day Number [J] or X to Exit: ";
const std::string kJulianPrompt = "Enter Julian Day Number (or X to return to previous menu): ";
const std::string kCreationDay = "Enter Day of Month [Creation] (or X to return to previous menu): ";
const std::string kCreationMonth = "Enter Month (as a number) [Creation]: ";
const std::string kCreationYear = "Enter Year After Creation (1 C.Y. = 4003 B.C.E.): ";
const std::string kGregorianDay = "Enter Day of Month [Gregorian] (or X to return to previous menu): ";
const std::string kGregorianMonth = "Enter Month (as a number) [Gregorian]: ";
const std::string kGregorianYear = "Enter Gregorian Year (Enter B.C.E. [B.C.] years as - then year): ";
// Refusals differ by field. Letters typed for a day get this same message, while letters typed for
// a month get "Please enter a number." instead.
const std::string kDayRefused = "This entry is not possible, please try again.";
const std::string kMonthRefused = "Your Month input is not possible, please try again.";
const std::string kTooLarge = "Your Year input is too large for an accurate calculation, please try again.";
const std::string kTooSmall = "Your Year input is too small for an accurate calculation, please try again.";

// The length follows the array in the program's own texts, but the printer check below relies on
// fixed positions up to index 15.
Lines screen_introduction() {
    return Lines(std::begin(dorant_texts::kIntroductionLines), std::end(dorant_texts::kIntroductionLines));
}

// The two arguments must be different vectors, since inserting a vector's own range into itself is
// undefined.
void append(Lines& to, const Lines& lines) { to.insert(to.end(), lines.begin(), lines.end()); }

// The screen lines from the first date-system menu on.
Lines from_menu(const Lines& lines) {
    // Stops at the first match, so later returns to the menu stay in the result. The whole line
    // must be equal: a menu line with a form feed in front would not be found.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == kMenuLine) return Lines(lines.begin() + static_cast<long>(i), lines.end());
    }
    // With no menu on the screen the result is empty, which fails the size checks or comparisons
    // in the tests instead of passing unnoticed.
    return {};
}

// The menu and what follows, in a session that starts with a key for the
// banner and an empty printing reply.
Lines lines_from_menu(const std::string& keys_after_start) {
    // The first newline answers "Press any key to continue...", the second is the empty printing
    // reply. With that reply the introduction question is not asked, so the next key typed already
    // belongs to the menu.
    return from_menu(lines_of(run_session(run_dorant, "\n\n" + keys_after_start).screen));
}

}  // namespace

TEST(dorant_session, start_pages_julian_day_numbers_and_exit_to_the_menu_program) {
    // In order: a key for the banner, P for a printed copy, Y for the introduction, q which the
    // menu refuses by asking again, j for the Julian path, four day numbers of which the third is
    // empty, x back to the menu and X to exit.
    const auto result = run_session(run_dorant, "\nP\nY\nq\nj\n2451545\n2299160\n\n2451545.5\nx\nX\n");

    // A form feed stands for clearing the screen. It ends no line, so it shows up at the front of
    // the next line written.
    Lines screen = {"\f" + kScreenTitle, ""};
    append(screen, banner_middle_lines());
    append(screen, {"", "Press any key to continue...", "\f" + kScreenTitle, ""});
    append(screen, screen_introduction());
    append(screen, {
        "",
        "For a printed copy of run enter P (return). For screen only enter (return).  P",
        "Do you want the Introduction printed? (Y/N) Y",
        "",
        kMenuLine,
        kMenuPrompt + "q",
        kMenuLine,
        kMenuPrompt + "j",
    });
    // Three lines for each day number, the last one blank. The Julian date is added for 2299160
    // and 0 but not from 2299161 on; without it the line keeps its trailing blank. A negative year
    // is shown without its sign and marked BCE, so -4713 reads 4713 BCE.
    const Lines results = {
        "This date is Sabbath (Sat.), 1 Jan 2000 CE (Gregorian)",
        "Julian Day Number: 2451545 ",
        "",
        "This date is Thursday, 14 Oct 1582 CE (Gregorian)",
        "Julian Day Number: 2299160  This date is also 4 Oct 1582 CE (Julian)",
        "",
        "This date is Tuesday, 24 Nov 4713 BCE (Gregorian)",
        "Julian Day Number: 0  This date is also 1 Jan 4712 BCE (Julian)",
        "",
        "This date is Sabbath (Sat.), 1.5 Jan 2000 CE (Gregorian)",
        "Julian Day Number: 2451545.5 ",
        "",
    };
    // The empty reply is read as 0, so it must line up with the third group of results, the one
    // for day 0.
    const char* replies[] = {"2451545", "2299160", "", "2451545.5"};
    for (int i = 0; i < 4; ++i) {
        screen.push_back(kJulianPrompt + replies[i]);
        append(screen, Lines(results.begin() + 3 * i, results.begin() + 3 * i + 3));
    }
    append(screen, {kJulianPrompt + "x", kMenuLine, kMenuPrompt + "X"});
    // The whole screen is compared, so an extra or missing line anywhere in the session fails
    // here.
    EXPECT_EQ(lines_of(result.screen), screen);

    // On paper: the title, the introduction with the line on the order of
    // dates after the two lines on Gregorian readings, then the results.
    const Lines intro = screen_introduction();
    // Paper gets no form feed, banner, menu or prompts, only the title, the introduction and the
    // results.
    Lines printer = {kPrinterTitle, ""};
    append(printer, Lines(intro.begin(), intro.begin() + 8));
    append(printer, {intro[9], intro[10], intro[8]});
    append(printer, Lines(intro.begin() + 11, intro.end()));
    printer.push_back("");
    append(printer, results);
    EXPECT_EQ(lines_of(result.printer), printer);

    // These three checks tie the fixed positions used above to their texts. If a line is added to
    // or taken from the introduction, they show that the indices have to move too.
    EXPECT_EQ(intro[8], "   All dates are entered and shown in Day/Month/Year order.");
    EXPECT_EQ(intro[14], kMakerContactLines[0]);
    EXPECT_EQ(intro[15], kMakerContactLines[1]);
    // Leaving through the menu starts the menu program, and the session ends by that exit, not
    // because the typed keys ran out.
    EXPECT_EQ(result.started_programs, std::vector<std::string>{"sorpel.exe"});
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.ended_by_end_of_input);
}

TEST(dorant_session, screen_only_run_prints_nothing_and_a_failed_menu_start_ends_with_status_1) {
    vorella::testing::SessionOptions options;
    options.unstartable_programs = {"sorpel"};
    // The N is not an answer about the introduction: after an empty printing reply it reaches the
    // menu, which refuses it and asks again. Here a small x exits as the capital X did above.
    const auto result = run_session(run_dorant, "\n\nN\nj\n1\nx\nx\n", options);
    const Lines lines = from_menu(lines_of(result.screen));
    // Eleven lines of session and one failure message. The check also guards the iterator
    // arithmetic and back() below, which need lines that are not empty.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(Lines(lines.begin(), lines.end() - 1),
              (Lines{kMenuLine, kMenuPrompt + "N", kMenuLine, kMenuPrompt + "j", kJulianPrompt + "1",
                     "This date is Wednesday, 25 Nov 4713 BCE (Gregorian)",
                     "Julian Day Number: 1  This date is also 2 Jan 4712 BCE (Julian)", "", kJulianPrompt + "x",
                     kMenuLine, kMenuPrompt + "x"}));
    // rfind with position 0 tests for a prefix only; the reason after the colon is left open and
    // is printed if the check fails.
    EXPECT_EQ(lines.back().rfind("Cannot start sorpel.exe: ", 0), 0u) << lines.back();
    EXPECT_EQ(result.printer, "");
    EXPECT_EQ(result.status, 1);
}

TEST(dorant_session, julian_day_replies_are_read_as_their_leading_number) {
    // Letters after a number are dropped, and a reply with no leading number counts as 0, so "ten"
    // gives day 0 and no refusal. The keys run out after the third day number, which is why the
    // expected screen ends in a prompt without a reply.
    const Lines lines = lines_from_menu("j\n2451545abc\nten\n2299161\n");
    EXPECT_EQ(lines, (Lines{
        kMenuLine, kMenuPrompt + "j",
        kJulianPrompt + "2451545abc",
        "This date is Sabbath (Sat.), 1 Jan 2000 CE (Gregorian)",
        "Julian Day Number: 2451545 ",
        "",
        kJulianPrompt + "ten",
        "This date is Tuesday, 24 Nov 4713 BCE (Gregorian)",
        "Julian Day Number: 0  This date is also 1 Jan 4712 BCE (Julian)",
        "",
        kJulianPrompt + "2299161",
        "This date is Friday, 15 Oct 1582 CE (Gregorian)",
        "Julian Day Number: 2299161 ",
        "",
        kJulianPrompt,
    }));
}

// Each case types its replies from the menu on; the screen then shows the
// lines given, starting with the path's first prompt. A refused reply
// writes its message and asks the same prompt again, keeping earlier
// answers; an accepted year clears the screen for the conversion.
TEST(dorant_session, entry_prompts_accept_their_limits_and_refuse_beyond_them) {
    struct Case {
        const char* name;
        std::string keys;
        Lines expected;
    };
    // Taken together, the cases fix inclusive limits: days 1 to 31 with fractions such as 1.5
    // allowed, whole months 1 to 13 for Creation and 1 to 12 for Gregorian, years -1999 to 14004
    // and -6000 to 10000. The half years just beyond show that a year is not rounded before it is
    // compared. The "probably not possible" notice does not refuse the year: it takes the form
    // feed and the initial date follows it.
    const std::vector<Case> cases = {
        {"creation day 0", "c\n0\n", {kCreationDay + "0", kDayRefused, kCreationDay}},
        {"creation day 32", "c\n32\n", {kCreationDay + "32", kDayRefused, kCreationDay}},
        {"creation day of letters", "c\nabc\n", {kCreationDay + "abc", kDayRefused, kCreationDay}},
        {"creation day 31", "c\n31\n", {kCreationDay + "31", kCreationMonth}},
        {"creation month 0", "c\n1\n0\n", {kCreationDay + "1", kCreationMonth + "0", kMonthRefused, kCreationMonth}},
        {"creation month 14", "c\n1\n14\n", {kCreationDay + "1", kCreationMonth + "14", kMonthRefused, kCreationMonth}},
        {"creation month with a fraction", "c\n1\n2.5\n",
         {kCreationDay + "1", kCreationMonth + "2.5", kMonthRefused, kCreationMonth}},
        {"creation month of letters", "c\n1\nxx\n",
         {kCreationDay + "1", kCreationMonth + "xx", "Please enter a number.", kCreationMonth}},
        {"creation month 13", "c\n1\n13\n", {kCreationDay + "1", kCreationMonth + "13", kCreationYear}},
        {"creation year 14004.5", "c\n1\n1\n14004.5\n",
         {kCreationDay + "1", kCreationMonth + "1", kCreationYear + "14004.5", kTooLarge, kCreationYear}},
        {"creation year -1999.5", "c\n1\n1\n-1999.5\n",
         {kCreationDay + "1", kCreationMonth + "1", kCreationYear + "-1999.5", kTooSmall, kCreationYear}},
        {"creation year 14004", "c\n1\n1\n14004\n",
         {kCreationDay + "1", kCreationMonth + "1", kCreationYear + "14004", "\fInitial Date is 1/1/14004 Creation Years"}},
        {"creation year -1999", "c\n1\n1\n-1999\n",
         {kCreationDay + "1", kCreationMonth + "1", kCreationYear + "-1999",
          "\fYour Year input is probably not possible.", "Initial Date is 1/1/-1999 Creation Years"}},
        {"creation year empty is 0", "c\n1.5\n2\n\n",
         {kCreationDay + "1.5", kCreationMonth + "2", kCreationYear,
          "\fYour Year input is probably not possible.", "Initial Date is 1.5/2/0 Creation Years"}},
        {"gregorian day 0", "g\n0\n", {kGregorianDay + "0", kDayRefused, kGregorianDay}},
        {"gregorian day 32", "g\n32\n", {kGregorianDay + "32", kDayRefused, kGregorianDay}},
        {"gregorian month 0", "g\n1\n0\n", {kGregorianDay + "1", kGregorianMonth + "0", kMonthRefused, kGregorianMonth}},
        {"gregorian month 13", "g\n1\n13\n",
         {kGregorianDay + "1", kGregorianMonth + "13", kMonthRefused, kGregorianMonth}},
        {"gregorian month 12", "g\n31\n12\n", {kGregorianDay + "31", kGregorianMonth + "12", kGregorianYear}},
        {"gregorian year 10000.5", "g\n1\n1\n10000.5\n",
         {kGregorianDay + "1", kGregorianMonth + "1", kGregorianYear + "10000.5", kTooLarge, kGregorianYear}},
        {"gregorian year -6000.5", "g\n1\n1\n-6000.5\n",
         {kGregorianDay + "1", kGregorianMonth + "1", kGregorianYear + "-6000.5", kTooSmall, kGregorianYear}},
        {"gregorian year 10000", "g\n1\n1\n10000\n",
         {kGregorianDay + "1", kGregorianMonth + "1", kGregorianYear + "10000",
          "\fInitial Date is 1/1/10000 CE (Gregorian)."}},
        {"gregorian year -6000", "g\n1\n1\n-6000\n",
         {kGregorianDay + "1", kGregorianMonth + "1", kGregorianYear + "-6000",
          "\fYour Year input is probably not possible.", "Initial Date is 1/1/-6000 (BCE) (Gregorian)."}},
        {"gregorian year -4004 has no notice", "g\n1\n5\n-4004\n",
         {kGregorianDay + "1", kGregorianMonth + "5", kGregorianYear + "-4004",
          "\fInitial Date is 1/5/-4004 (BCE) (Gregorian)."}},
        {"G leaves the creation day prompt", "c\nG\n", {kCreationDay + "G", kGregorianDay}},
        {"c leaves the gregorian day prompt", "g\nc\n", {kGregorianDay + "c", kCreationDay}},
        {"x goes back to the menu", "c\nx\ng\nX\n",
         {kCreationDay + "x", kMenuLine, kMenuPrompt + "g", kGregorianDay + "X", kMenuLine, kMenuPrompt}},
        {"a longer reply is a day, not a letter", "c\nGG\n", {kCreationDay + "GG", kDayRefused, kCreationDay}},
    };
    for (const Case& c : cases) {
        const Lines lines = lines_from_menu(c.keys);
        // Needed before the slice below, which would otherwise run past the end. For "creation day
        // 0" it asks for at least 2 + 3 lines. A failure here ends the test, so the cases after it
        // are not run.
        ASSERT_GE(lines.size(), 2 + c.expected.size()) << c.name;
        // Only the leading lines are compared, because after an accepted year the conversion goes
        // on writing to the screen.
        EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 2 + static_cast<long>(c.expected.size())), c.expected)
            << c.name;
    }
}
