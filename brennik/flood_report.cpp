#include "flood_report.h"

#include <string_view>

#include "brennik_texts.h"
#include "date_texts.h"
#include "evening_report.h"
#include "month_starts.h"
#include "numbers.h"

namespace vorella {

namespace {

namespace texts = brennik_texts;

// Columns of the table of days (counted from 1).
constexpr int kEventColumn = 7;
constexpr int kDayMonthColumn = 27;
constexpr int kDateColumn = 33;
constexpr std::size_t kDaysLastColumn = 65;
constexpr int kVerdictColumn = 67;

// The years the suite's formulae are made for.
constexpr double kFirstAccurateYear = -6000;
constexpr double kLastAccurateYear = 10000;
// The last year with days in the Julian calendar.
constexpr double kLastJulianYear = 1582;

// "Sabbath (Sat.), 30 Sep -2348": the weekday word of the report lines
// and the civil date, Julian before 15 October 1582.
std::string weekday_and_civil_date(double day_number, double weekday) {
    return std::string(weekday_word(weekday).substr(1)) + civil_date_text(day_number);
}

// "17/2": day and month as the narrative numbers them.
std::string day_month_text(int day, int month) { return std::to_string(day) + "/" + std::to_string(month); }

// Blanks so that a text ends at `last_column` of the composed line.
void put_right_aligned(ComposedLine& line, std::string_view text, std::size_t last_column) {
    const std::size_t end = static_cast<std::size_t>(line.column) + text.size() - 1;
    if (end < last_column) put_text(line, std::string(last_column - end, ' '));
    put_text(line, text);
}

std::string table_heading() {
    ComposedLine line;
    put_text(line, "Verse");
    move_to_column(line, kEventColumn);
    put_text(line, "Event");
    move_to_column(line, kDayMonthColumn);
    put_text(line, "Day");
    move_to_column(line, kDateColumn);
    put_text(line, "Date");
    put_right_aligned(line, "Days", kDaysLastColumn);
    move_to_column(line, kVerdictColumn);
    put_text(line, "First evening");
    return line.text;
}

std::string day_row(const FloodDay& day) {
    ComposedLine line;
    put_text(line, day.date.verse);
    move_to_column(line, kEventColumn);
    put_text(line, day.date.name);
    move_to_column(line, kDayMonthColumn);
    put_text(line, day_month_text(day.date.day, day.date.month));
    move_to_column(line, kDateColumn);
    put_text(line, weekday_and_civil_date(day.day_number, day.weekday));
    put_right_aligned(line, bare_number_text(day.days_from_start), kDaysLastColumn);
    move_to_column(line, kVerdictColumn);
    put_text(line, verdict_word(day.verdict));
    return line.text;
}

// "29, 30, 29, 30 and 30".
std::string month_lengths_text(const std::array<double, 5>& lengths) {
    std::string text;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (i > 0) text += i + 1 == lengths.size() ? " and " : ", ";
        text += bare_number_text(lengths[i]);
    }
    return text;
}

}  // namespace

std::string year_line(const FloodYear& year) {
    return "This is Year" + number_item(year.year_after_creation) + "After Creation, from the spring of " +
           era_year_text(year.civil_year) + ".";
}

std::vector<std::string> flood_heading_lines(const FloodYear& year, std::optional<Chronology> chronology) {
    std::vector<std::string> lines;
    if (chronology)
        lines.push_back("The 600th year of Noah by the " + std::string(chronology_name(*chronology)) +
                        " (Genesis 5; 7:6):");
    lines.push_back(year_line(year));
    if (year.civil_year <= kLastJulianYear) lines.emplace_back(texts::kJulianNote);
    if (year.civil_year < kFirstAccurateYear || year.civil_year + 1 > kLastAccurateYear)
        lines.emplace_back(texts::kOutsideRangeLine);
    return lines;
}

std::vector<std::string> reckoning_lines(const FloodReckoning& reckoning) {
    std::vector<std::string> lines;
    lines.emplace_back(reckoning.reckoning == Reckoning::spring ? texts::kSpringHeading : texts::kAutumnHeading);
    lines.push_back("The year begins on" + std::string(weekday_word(reckoning.first_weekday)) +
                    civil_date_text(reckoning.first_day) + " (1/1),");
    lines.push_back("the next year on" + std::string(weekday_word(reckoning.next_first_weekday)) +
                    civil_date_text(reckoning.next_first_day) + ".");
    lines.push_back(table_heading());
    for (const FloodDay& day : reckoning.days) {
        lines.push_back(day_row(day));
        if (const std::string_view doubt = month_start_doubt_words(day.ambiguity); !doubt.empty())
            lines.push_back(std::string(kDateColumn - 1, ' ') + "(" + std::string(doubt) + ")");
    }
    lines.push_back("From 17/2 to 17/7:" + number_item(reckoning.span_days) + "days, in months of " +
                    month_lengths_text(reckoning.span_month_lengths) + " days;");
    lines.push_back("the narrative's" + number_item(kNarrativeSpanDays) + "are five months of" +
                    number_item(kNarrativeMonthDays) + "days (" + std::string(kNarrativeSpanVerses) + ").");
    lines.push_back("In the ark, from 17/2 to 27/2 of the next year:" + number_item(reckoning.days_in_ark) + "days.");
    return lines;
}

namespace {

// One result line on the screen and, when the run prints, the printer,
// whose line count grows by one.
void report_line(Console& console, PrintRun& run, std::string_view line) {
    report_text(console, run, line, true);
    if (is_printing(run, console)) run.printer_line_count = run.printer_line_count + 1;
}

void report_lines(Console& console, PrintRun& run, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) report_line(console, run, line);
}

}  // namespace

void report_flood_year(Console& console, PrintRun& run, double year_after_creation,
                       std::optional<Chronology> chronology) {
    clear_screen(console);
    const bool printing = is_printing(run, console);
    // A page that holds only its title (the first, when the introduction
    // was not printed) takes the report; any other starts a new page.
    if (printing && run.printer_line_count > texts::kPageTitleLines)
        start_page_with_form_feed(console, run, texts::kTitleColumn, texts::kTitle);

    const FloodYear year = flood_year(year_after_creation, jerusalem_site());
    report_lines(console, run, flood_heading_lines(year, chronology));
    if (!year.found) {
        report_line(console, run, kYearTooFarLine);
        end_printed_record(console);
        return;
    }
    for (const FloodReckoning& reckoning : year.reckonings) {
        // On the screen alone the autumn reckoning has a page of its own,
        // under the year line again; a printed run goes on at once, also
        // once its printer has failed.
        if (reckoning.reckoning == Reckoning::autumn && !printing_chosen(run)) {
            put_text(console, Target::screen, kPressAnyKeyLine, true);
            wait_any_key(console);
            clear_screen(console);
            put_text(console, Target::screen, year_line(year), true);
        }
        report_line(console, run, "");
        report_lines(console, run, reckoning_lines(reckoning));
    }
    end_printed_record(console);
}

}  // namespace vorella
