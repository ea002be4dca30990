/*
 * Formats dates for table columns, writes counted result lines and pads text to fixed columns.
 * Columns count from 1, and a text that has outrun its column is still kept apart by one blank.
 */
#include "zethro_lines.h"

#include "date_texts.h"
#include "day_numbers.h"
#include "hebrew_calendar.h"
#include "numbers.h"
#include "report.h"

namespace vorella {

namespace {

constexpr std::string_view kShortWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

std::string column_date_text(double z) {
    const CivilDate date = civil_date(z);
    std::string text = date.day < 10 ? " " : "";
    text += date_text(date);
    return text;
}

std::string short_weekday_and_civil_date_text(double z) {
    const double weekday = hebrew_weekday(z);
    // The range test guards the array index; any other value leaves the weekday word empty.
    const std::string_view word = weekday >= 0 && weekday <= 6 ? kShortWeekdays[static_cast<std::size_t>(weekday)] : "";
    return std::string(word) + " " + column_date_text(z);
}

void report_line(Console& console, PrintRun& run, std::string_view line) {
    report_text(console, run, line, true);
    if (is_printing(run, console)) run.printer_line_count = run.printer_line_count + 1;
}

void pad_to_column(std::string& line, std::size_t column) {
    // Padding a 4-character line to column 9 adds 9 - 1 - 4 = 4 blanks, so the next text starts in
    // column 9.
    if (line.size() + 1 < column) {
        line.append(column - 1 - line.size(), ' ');
    } else {
        line += ' ';
    }
}

void put_right_aligned(std::string& line, std::string_view text, std::size_t last_column) {
    if (line.size() + text.size() < last_column) {
        line.append(last_column - line.size() - text.size(), ' ');
    } else {
        line += ' ';
    }
    line += text;
}

}  // namespace vorella
