/*
 * Runs a console dialogue that takes one year after another and reports the Passover week of each
 * as reckoned for Jerusalem. The banner and introduction come first, because the printing answer
 * given there is kept in a PrintRun that every later report is passed. Each usable year then goes
 * through the year start calculation, whose single result feeds both the evening tables and the
 * first month's feasts. The loop ends only when X is entered, which hands control back to the
 * menu.
 */
#include "pellan.h"

#include <cmath>
#include <string_view>

#include "calculation_bound.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "evening_report.h"
#include "evening_sky.h"
#include "first_month_feasts.h"
#include "first_month_report.h"
#include "numbers.h"
#include "report.h"
#include "year_start.h"

namespace vorella {

namespace {

constexpr std::string_view kPrintingPrompt =
    "For a printed copy of run enter P <return>. For screen only enter <return>:  ";
constexpr std::string_view kIntroductionPrompt = "Do you want the Introduction printed (Y/N)? ";
constexpr std::string_view kYearPrompt = "Enter Year (or X to exit): ";

// The introduction, on the screen and on paper alike.
constexpr std::string_view kIntroduction[] = {
    "   This program shows all the possible dates of the death and resurrection of",
    "the Messiah for the year you choose.",
    "   The Passover, the preparation day, is always Abib 14. The next day, which",
    "begins at dusk, is the first day of the Feast of Unleavened Bread, an annual",
    "Sabbath.",
    "   Each month begins on the evening the new moon is first seen, so Abib 14",
    "falls on a different day of the week from year to year, and it need not be",
    "a Friday.",
    "   The only sign that was given was that of three days and three nights in",
    "the heart of the earth, counted from the Passover.",
    "   In the year 31 the Passover was on a Wednesday. The three days and three",
    "nights then run from dusk on Wednesday to dusk on Saturday, the weekly",
    "Sabbath, and the annual Sabbath, the first day of Unleavened Bread, fell on",
    "the Thursday.",
    "   The Wave Offering of the first-fruits is always on the Sunday within the",
    "Feast of Unleavened Bread, and Pentecost follows it seven weeks later, again",
    "on a Sunday.",
    "   Each day of the calendar begins at dusk of the evening before the given",
    "Gregorian date and ends at dusk of the evening of that date, so the results",
    "are the dates on which the days end.",
    "   The dates are computed for Jerusalem.",
};

constexpr std::string_view kEntryLine = "   Enter year as numbers only. ie- enter 31 C.E. (A.D.) as 31 <return>.";
// Goes to paper only, after the introduction; the entry line above is its counterpart for the
// screen, where the years are typed.
constexpr std::string_view kPrintedVisibilityLine =
    "   Visibility number is setting time difference times illuminated fraction.";

// The screen part is shown on every run; everything after the printing question is for paper and
// is skipped when that question returns false.
void introduce_and_choose_printing(Console& console, PrintRun& run) {
    clear_screen(console);
    put_title_line(console, Target::screen, 22, "PELLAN", 67, "ver. 7.0");
    show_lines(console, kIntroduction);
    put_text(console, Target::screen, kEntryLine, true);
    if (!ask_printing_question(console, run, kPrintingPrompt)) return;
    put_title_line(console, Target::printer, 22, "PELLAN", 67, "ver 7.0");
    end_line(console, Target::printer);
    const std::string reply = ask_introduction_question(console, kIntroductionPrompt);
    // Only N leaves the introduction off the paper; any other reply that reaches this test, Y or
    // not, prints it.
    if (is_letter_reply(reply, 'N')) return;
    print_lines(console, kIntroduction);
    put_text(console, Target::printer, kPrintedVisibilityLine, true);
    print_lines(console, kMakerContactLines);
}

// The Passover week of one year: the year line, the year start with its
// evening tables, and the feasts of the first month. A year the
// calculation cannot place gets one screen line instead, and nothing on
// paper.
void report_passover_week(Console& console, PrintRun& run, double year, const ReferenceSite& site) {
    const YearStart start = find_year_start(year, false, site);
    if (!start.found) {
        put_text(console, Target::screen, kYearTooFarLine, true);
        // Leaving before the screen is cleared keeps the previous year's results in view above the
        // message.
        return;
    }
    clear_screen(console);
    // Clearing affects the screen alone, so on paper an empty line sets this year off from what
    // was printed before it.
    if (is_printing(run, console)) end_line(console, Target::printer);
    report_number(console, run, year);
    report_text(console, run, parenthesized_era_word(year), true);
    report_year_start(console, run, start);
    // Takes the same start as the tables above, so the feasts are counted from the very evening
    // reported there.
    report_first_month_feasts(console, run, first_month_feasts(start), SundayForm::slashed);
}

}  // namespace

int run_pellan(Console& console) {
    show_banner_page(console, 33, "PELLAN", 57, "Ver. 7.0");
    PrintRun run;
    introduce_and_choose_printing(console, run);
    const ReferenceSite site = jerusalem_site();
    for (;;) {
        const std::string reply = ask_text(console, kYearPrompt);
        // X is tested before the reply is read as a year; the exit status is 0 when the menu
        // starts and 1 when it does not.
        if (is_letter_reply(reply, 'X')) return return_to_menu(console) ? 0 : 1;
        // A reply that gives no year reports nothing here, and the loop simply asks again.
        if (const auto year = year_from_reply(reply)) report_passover_week(console, run, *year, site);
    }
}

}  // namespace vorella
