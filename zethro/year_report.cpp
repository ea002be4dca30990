/*
 * Builds the report of one year as lists of finished text lines and writes them out.
 * report_year_comparison runs compare_calendars once, then passes the fixed part to
 * fixed_calendar_lines and the whole comparison to side_by_side_lines. Both return their lines
 * without touching the console, so paging, printing and the wait for a key are decided in one
 * place.
 */
#include "year_report.h"

#include "date_texts.h"
#include "evening_report.h"
#include "hebrew_texts.h"
#include "holy_days.h"
#include "numbers.h"
#include "report.h"
#include "zethro_lines.h"
#include "zethro_texts.h"

namespace vorella {

namespace {

namespace texts = zethro_texts;

// Columns of the side-by-side rows (counted from 1).
constexpr std::size_t kCrescentDateColumn = 19;
constexpr std::size_t kFixedNameColumn = 38;
constexpr std::size_t kFixedDateColumn = 54;
// The column where a difference ends, not where it starts, so that numbers of different lengths
// line up on the right.
constexpr std::size_t kDifferenceLastColumn = 78;

// An empty result means that no line is due: side_by_side_lines tests for it, so none and
// no_crescent add nothing below their rows.
std::string_view reason_line(DifferenceReason reason) {
    switch (reason) {
        case DifferenceReason::days:
            return "   Days apart: the visible crescent against the molad and the postponements.";
        case DifferenceReason::month:
            return "   A month apart: the equinox rule against the 19-year cycle.";
        case DifferenceReason::sunday:
            return "   Pentecost is counted to a Sunday; Shavuot is always 6 Sivan.";
        case DifferenceReason::none:
        case DifferenceReason::no_crescent:
            break;
    }
    return {};
}

// The year in brackets is the civil year of the Hebrew year's first day, so 5786, which began in
// September 2025, reads as from Tishri 2025.
std::string hebrew_year_line(const HebrewYear& year) {
    return "Hebrew year " + signed_year_text(year.year) + " (from Tishri " +
           signed_year_text(civil_date(year.first_day).year) + "): a " + (year.leap ? "leap" : "common") +
           " year of " + bare_number_text(year.length) + " days, " + std::string(hebrew_year_kind_word(year.kind)) + ".";
}

// The literal after the year ends at the colon without a blank, so the gap before the weekday has
// to come from the date text.
std::string molad_line(std::string_view month, double hebrew_year, const Molad& molad) {
    return "Molad of " + std::string(month) + " " + signed_year_text(hebrew_year) + ":" +
           weekday_and_civil_date_text(molad.day_number) + ", " + bare_number_text(molad.hours) + " hours " +
           bare_number_text(molad.parts) + " parts";
}

}  // namespace

std::string year_heading(double year) { return era_year_text(year); }

std::vector<std::string> fixed_calendar_lines(const FixedCalendarYear& fixed) {
    std::vector<std::string> lines;
    lines.push_back("The fixed Hebrew calendar:");
    lines.push_back(hebrew_year_line(fixed.spring_year));
    lines.push_back(hebrew_year_line(fixed.autumn_year));
    // A Hebrew year begins in Tishri, so the Nisan and the Tishri of one civil year belong to two
    // Hebrew years: each molad is read from its own.
    lines.push_back(molad_line("Nisan", fixed.spring_year.year, fixed.spring_year.molad_nisan));
    lines.push_back(molad_line("Tishri", fixed.autumn_year.year, fixed.autumn_year.molad_tishri));
    for (const FixedFeastDay& day : fixed.feasts) {
        // The first feast of each half of the year names the Hebrew year too.
        const bool with_year = day.feast == FixedFeast::passover || day.feast == FixedFeast::rosh_hashanah;
        const std::string_view name = day.feast == FixedFeast::passover ? "Passover" : fixed_feast_name(day.feast);
        if (day.last_day == day.first_day) {
            lines.push_back(std::string(name) + " (" + hebrew_date_text(day.hebrew_date, with_year) + ") is" +
                            weekday_and_civil_date_text(day.first_day));
            continue;
        }
        const HebrewDate& date = day.hebrew_date;
        // The end is counted on from the first day within the same month: a feast from the 15th
        // whose last day is 6 days later reads 15 to 21. Its civil end date goes on a second line.
        lines.push_back(std::string(name) + " (" + bare_number_text(date.day) + " to " +
                        bare_number_text(date.day + day.last_day - day.first_day) + " " +
                        std::string(hebrew_month_name(date.year, date.month)) + ") runs from" +
                        weekday_and_civil_date_text(day.first_day));
        lines.push_back("to" + weekday_and_civil_date_text(day.last_day));
    }
    return lines;
}

std::vector<std::string> side_by_side_lines(const CalendarComparison& comparison) {
    std::vector<std::string> lines;
    std::string heading = "Crescent calendar";
    pad_to_column(heading, kFixedNameColumn);
    heading += "Fixed calendar";
    put_right_aligned(heading, "Days", kDifferenceLastColumn);
    lines.push_back(heading);
    // The rows still follow, so the fixed calendar's days are listed even then.
    if (!comparison.crescent.found) lines.push_back(std::string(kNoCrescentMessage));

    for (std::size_t i = 0; i < kMatchedDayCount; ++i) {
        const MatchedDay& day = comparison.days[i];
        std::string row(crescent_day_name(day.feast));
        pad_to_column(row, kCrescentDateColumn);
        // The reason is tested before the crescent's values are used: with no_crescent a dash
        // takes the date's place and the Days column stays empty.
        row += day.reason == DifferenceReason::no_crescent ? "-" : short_weekday_and_civil_date_text(day.crescent_day);
        pad_to_column(row, kFixedNameColumn);
        row += fixed_day_name(day.feast);
        pad_to_column(row, kFixedDateColumn);
        row += short_weekday_and_civil_date_text(day.fixed_day);
        if (day.reason != DifferenceReason::no_crescent)
            put_right_aligned(row, signed_days_text(day.difference), kDifferenceLastColumn);
        lines.push_back(row);
        // The end test comes first, so the last row never reads days[i + 1] beyond the matched
        // days. With the reasons days, days, month, the line for days follows the second row and
        // the one for month the third.
        const bool last_of_run = i + 1 == kMatchedDayCount || comparison.days[i + 1].reason != day.reason;
        if (const std::string_view reason = reason_line(day.reason); last_of_run && !reason.empty())
            lines.emplace_back(reason);
    }

    const HolyDaysOfYear& crescent = comparison.crescent;
    // The first month's note needs only a year start, while the two lines on the seventh month
    // need crescent.found.
    if (crescent.start.found) {
        if (const std::string_view line = holy_day_note_line(first_month_note(crescent.first_month.ambiguity));
            !line.empty())
            lines.emplace_back(line);
    }
    const Ambiguity seventh_month = crescent.seventh_month.table.result.ambiguity;
    if (crescent.found && seventh_month == Ambiguity::possibly_earlier)
        lines.emplace_back("Trumpets to the Great Last Day are possibly one day earlier.");
    if (crescent.found && seventh_month == Ambiguity::possibly_later)
        lines.emplace_back("Trumpets to the Great Last Day are possibly one day later.");
    return lines;
}

void report_year_comparison(Console& console, PrintRun& run, double year) {
    clear_screen(console);
    const bool printing = is_printing(run, console);
    // A page that holds only its title (the first, when the introduction
    // was not printed) takes the report; any other starts a new page.
    if (printing && run.printer_line_count > texts::kPageTitleLines)
        start_page_with_form_feed(console, run, texts::kTitleColumn, texts::kTitle);
    const CalendarComparison comparison = compare_calendars(year);
    report_line(console, run, year_heading(year));
    // Every day of the report lies in its civil year or next to it.
    if (year <= kLastJulianYear) report_line(console, run, texts::kJulianNote);
    for (const std::string& line : fixed_calendar_lines(comparison.fixed)) report_line(console, run, line);
    // The whole report is taller than the screen: without printing the
    // screen shows it in two pages, the second under the year line again.
    // A printed run goes on at once, as the long lists of the suite do.
    if (!printing_chosen(run)) {
        // The order matters: the key line must stand before the wait, and the screen may be
        // cleared only after it, or the fixed calendar's lines would vanish unread.
        put_text(console, Target::screen, kPressAnyKeyLine, true);
        wait_any_key(console);
        clear_screen(console);
        put_text(console, Target::screen, year_heading(year), true);
    }
    report_line(console, run, "");
    for (const std::string& line : side_by_side_lines(comparison)) report_line(console, run, line);
    if (printing) end_printed_record(console);
}

}  // namespace vorella
