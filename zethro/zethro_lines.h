// Date texts and line writing shared by ZETHRO's reports.
#pragma once

#include <string>
#include <string_view>

#include "console.h"
#include "hebrew_texts.h"
#include "report.h"

namespace vorella {

// The civil date (civil_date_text in date_texts.h, Julian before
// 15 October 1582) with the day in two places, for a column: " 2 Apr 2026".
std::string column_date_text(double z);
// The same with the weekday word by the plain count of the week, in a
// table: "Thu  2 Apr 2026" (the day in two places).
std::string short_weekday_and_civil_date_text(double z);
// The last year with days shown in the Julian calendar.
inline constexpr double kLastJulianYear = 1582;

// One result line on the screen and, when the run prints, the printer,
// whose line count grows by one.
void report_line(Console& console, PrintRun& run, std::string_view line);

// Pads a line with blanks to the column before `column` (a line longer
// than that gets one blank).
void pad_to_column(std::string& line, std::size_t column);
// Pads, then right-aligns the text so that it ends at `last_column`.
void put_right_aligned(std::string& line, std::string_view text, std::size_t last_column);

}  // namespace vorella
