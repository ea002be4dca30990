#include "range_listing.h"

#include "date_texts.h"
#include "numbers.h"
#include "report.h"
#include "zethro_lines.h"
#include "zethro_texts.h"

namespace vorella {

namespace {

namespace texts = zethro_texts;

// Columns of a row (counted from 1): year, Pesach, Unleavened Bread, days,
// Rosh Hashanah, Trumpets, days. The days end under their heading, two
// blanks before the next date, so that a difference never reads as the
// day of the date beside it.
constexpr std::size_t kPesachColumn = 9;
constexpr std::size_t kUnleavenedBreadColumn = 24;
constexpr std::size_t kPesachDaysLastColumn = 42;
constexpr std::size_t kRoshHashanahColumn = 45;
constexpr std::size_t kTrumpetsColumn = 60;
constexpr std::size_t kTrumpetsDaysLastColumn = 78;

constexpr std::string_view kHeading[] = {
    "        Pesach         Unleavened Bread     Rosh Hashanah  Trumpets",
    "Year    (fixed)        (crescent)     Days  (fixed)        (crescent)     Days",
};

// Screen lines shown before the listing waits for a key, and the printer
// lines of a page, as QUINTEL's table counts them.
constexpr double kScreenPauseLimit = 23;
constexpr double kPrinterPageLimit = 60;

void put_heading(Console& console, Target target) {
    for (std::string_view line : kHeading) put_text(console, target, line, true);
}

void append_pair(std::string& row, const MatchedDay& day, std::size_t crescent_column, std::size_t days_last_column) {
    row += column_date_text(day.fixed_day);
    pad_to_column(row, crescent_column);
    if (day.reason == DifferenceReason::no_crescent) {
        row += "-";
        return;
    }
    row += column_date_text(day.crescent_day);
    put_right_aligned(row, signed_days_text(day.difference), days_last_column);
}

}  // namespace

std::string range_row(const CalendarComparison& comparison) {
    std::string row = signed_year_text(comparison.year);
    pad_to_column(row, kPesachColumn);
    append_pair(row, matched_day(comparison, MatchedFeast::unleavened_bread), kUnleavenedBreadColumn, kPesachDaysLastColumn);
    pad_to_column(row, kRoshHashanahColumn);
    append_pair(row, matched_day(comparison, MatchedFeast::trumpets), kTrumpetsColumn, kTrumpetsDaysLastColumn);
    return row;
}

void report_range_listing(Console& console, PrintRun& run, double first, double last) {
    clear_screen(console);
    const bool printing = is_printing(run, console);
    // A page that holds only its title (the first, when the introduction
    // was not printed) takes the report; any other starts a new page.
    if (printing && run.printer_line_count > texts::kPageTitleLines)
        start_page_with_form_feed(console, run, texts::kTitleColumn, texts::kTitle);
    report_line(console, run, "Pesach and Rosh Hashanah from" + number_text(first) + " to" + number_text(last));
    if (first <= kLastJulianYear) report_line(console, run, texts::kJulianNote);
    report_line(console, run, "");
    put_heading(console, Target::screen);
    if (printing) {
        put_heading(console, Target::printer);
        run.printer_line_count = run.printer_line_count + std::size(kHeading);
    }
    // The title line, the blank line and the heading (and the Julian note).
    double screen_line_count = 2 + std::size(kHeading) + (first <= kLastJulianYear ? 1 : 0);

    for (double year = first; year <= last; year = year + 1) {
        if (printing && run.printer_line_count >= kPrinterPageLimit) {
            start_page_with_form_feed(console, run, texts::kTitleColumn, texts::kTitle);
            put_heading(console, Target::printer);
            run.printer_line_count = run.printer_line_count + std::size(kHeading);
        }
        // A printed listing goes on without pausing, also once its printer has failed.
        if (!printing_chosen(run) && screen_line_count >= kScreenPauseLimit) {
            put_text(console, Target::screen, kPressAnyKeyLine, true);
            wait_any_key(console);
            put_heading(console, Target::screen);
            screen_line_count = 1 + std::size(kHeading);  // the key line stays on the screen
        }
        report_line(console, run, range_row(compare_calendars(year)));
        // Each printed row is a record: a run stopped in the listing keeps
        // on paper every row the screen has shown.
        if (printing) end_printed_record(console);
        screen_line_count = screen_line_count + 1;
    }
    if (printing) flush_output(console);
}

}  // namespace vorella
