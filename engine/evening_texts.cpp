#include "evening_texts.h"

#include <cmath>

#include "astro_constants.h"
#include "calculation_bound.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "line_width.h"
#include "numbers.h"

namespace vorella {

namespace {

// Row columns.
constexpr int kSunsetColumn = 13;
constexpr int kSunAzimuthColumn = 21;
constexpr int kMoonAltitudeColumn = 30;
constexpr int kMoonAzimuthColumn = 40;
constexpr int kMoonsetColumn = 50;
constexpr int kVisibilityColumn = 60;
constexpr std::size_t kAngleLength = 6;
constexpr std::size_t kVisibilityLength = 5;

// The verdict words end at column 79 or 80.
int verdict_column(Verdict verdict) {
    switch (verdict) {
        case Verdict::visible: return 71;
        case Verdict::probably_visible:
        case Verdict::probably_not_visible: return 67;
        case Verdict::not_visible: break;
    }
    return 69;
}

// The time text of `hours` appended to a row.
void append_time_text(std::string& text, double hours) {
    const double h = std::floor(hours);
    const double m = std::floor((hours - std::floor(hours)) * MINUTES_PER_HOUR);
    append_number_text(text, h);
    text += m < 10 ? ":0" : ":";
    append_number_digits(text, m);
}

}  // namespace

std::string cut_number_text(double value, std::size_t length) { return number_text_prefix(value, length); }

std::string time_text(double hours) {
    std::string text;
    append_time_text(text, hours);
    return text;
}

std::string evening_date_text(double day) { return date_text(day_number_to_gregorian(day)); }

std::string_view verdict_word(Verdict verdict) {
    switch (verdict) {
        case Verdict::visible: return "Visible";
        case Verdict::probably_visible: return "Prob. Visible";
        case Verdict::probably_not_visible: return "Prob. Not Vis";
        case Verdict::not_visible: break;
    }
    return "Not Visible";
}

std::string_view verdict_whole_words(Verdict verdict) {
    switch (verdict) {
        case Verdict::visible: return "Visible";
        case Verdict::probably_visible: return "Prob. Visible";
        case Verdict::probably_not_visible: return "Prob. Not Visible";
        case Verdict::not_visible: break;
    }
    return "Not Visible";
}

std::string signed_time_text(double hours) {
    std::string text = time_text(std::fabs(hours));
    if (hours < 0) text[0] = '-';  // in the sign's place, which time_text leaves blank
    return text;
}

namespace {

// The row by the console's column rules, field after field: a field that
// starts past its column moves to that column of the next line.
void compose_evening_row_by_columns(ComposedLine& line, const EveningRow& row, RowTimes times) {
    const EveningSky& sky = row.sky;
    const auto time = times == RowTimes::suite ? time_text : signed_time_text;
    put_text(line, evening_date_text(sky.day));
    if (times == RowTimes::signed_whole && line.column >= kSunsetColumn) {
        put_text(line, " ");
    } else {
        move_to_column(line, kSunsetColumn);
    }
    put_text(line, time(sky.sunset_hours));
    move_to_column(line, kSunAzimuthColumn);
    put_text(line, cut_number_text(sky.sun_azimuth, kAngleLength));
    move_to_column(line, kMoonAltitudeColumn);
    put_text(line, cut_number_text(sky.moon_altitude, kAngleLength));
    move_to_column(line, kMoonAzimuthColumn);
    put_text(line, cut_number_text(sky.moon_azimuth, kAngleLength));
    move_to_column(line, kMoonsetColumn);
    put_text(line, time(sky.moonset_hours));
    move_to_column(line, kVisibilityColumn);
    put_text(line, cut_number_text(row.visibility_number, kVisibilityLength));
    move_to_column(line, verdict_column(row.verdict));
    put_text(line, verdict_word(row.verdict));
}

// Blanks up to `column` of a text that holds one line; false when the text
// already reaches it.
bool pad_to_column(std::string& text, int column) {
    const auto start = static_cast<std::size_t>(column - 1);
    if (text.size() > start) return false;
    text.append(start - text.size(), ' ');
    return true;
}

// The row as every row within the calculation stands: each field where the
// one before it ended, on one line shorter than the line width. False, with
// the text left to be composed again, when a field runs past the next
// column.
bool compose_evening_row_on_one_line(std::string& text, const EveningRow& row) {
    const EveningSky& sky = row.sky;
    append_date_text(text, day_number_to_gregorian(sky.day));
    if (!pad_to_column(text, kSunsetColumn)) return false;
    append_time_text(text, sky.sunset_hours);
    if (!pad_to_column(text, kSunAzimuthColumn)) return false;
    append_number_text_prefix(text, sky.sun_azimuth, kAngleLength);
    if (!pad_to_column(text, kMoonAltitudeColumn)) return false;
    append_number_text_prefix(text, sky.moon_altitude, kAngleLength);
    if (!pad_to_column(text, kMoonAzimuthColumn)) return false;
    append_number_text_prefix(text, sky.moon_azimuth, kAngleLength);
    if (!pad_to_column(text, kMoonsetColumn)) return false;
    append_time_text(text, sky.moonset_hours);
    if (!pad_to_column(text, kVisibilityColumn)) return false;
    append_number_text_prefix(text, row.visibility_number, kVisibilityLength);
    if (!pad_to_column(text, verdict_column(row.verdict))) return false;
    text += verdict_word(row.verdict);
    return text.size() < static_cast<std::size_t>(kColumnsPerLine);
}

}  // namespace

// Rows within the calculation, with the suite's times, are laid out
// directly on one line; the column rules are needed only where a field
// overflows (a date of five digits and a sign), and give the same bytes as
// the direct way elsewhere.
void compose_evening_row(ComposedLine& line, const EveningRow& row, RowTimes times) {
    if (times == RowTimes::suite && line.column == 1 && line.text.empty()) {
        if (compose_evening_row_on_one_line(line.text, row)) {
            line.column = static_cast<int>(line.text.size()) + 1;
            return;
        }
        clear_line(line);
    }
    compose_evening_row_by_columns(line, row, times);
}

std::string evening_row_text(const EveningRow& row, RowTimes times) {
    ComposedLine line;
    compose_evening_row(line, row, times);
    return std::move(line.text);
}

std::string equinox_line_text(double equinox_jd, double crescent_jd) {
    return "Vernal Equinox JD:" + short_number_text(equinox_jd) + "   Visible New Moon JD:" +
           short_number_text(crescent_jd);
}

void append_evening_table_lines(WholeLines& lines, const EveningTable& table) {
    append_line(lines, kEveningHeadingLine1);
    append_line(lines, kEveningHeadingLine2);
    ComposedLine line;
    for (const EveningRow& row : table.rows) {
        clear_line(line);
        compose_evening_row(line, row);
        append_line(lines, line);
    }
    if (!table.result.found) append_line(lines, kNoCrescentMessage);
}

void append_year_start_lines(WholeLines& lines, const YearStart& start) {
    if (start.too_far) {
        append_line(lines, kYearTooFarLine);
        return;
    }
    append_evening_table_lines(lines, start.first_table);
    if (!start.first_table.result.found) return;
    append_line(lines, equinox_line_text(start.equinox_jd, start.crescent_jd));
    if (!start.moved_table) return;
    append_line(lines, kMoveMessage);
    append_evening_table_lines(lines, *start.moved_table);
}

std::string year_start_text(const YearStart& start) {
    WholeLines lines;
    append_year_start_lines(lines, start);
    return std::move(lines.text);
}

}  // namespace vorella
