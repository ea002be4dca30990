// What WYSTER and NURVAL share besides the place: the year and month of
// their main prompt, and a report written as one page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "report.h"

namespace vorella {

inline constexpr std::string_view kMainPrompt = "Enter Year (or N for a new place, or X to exit): ";
inline constexpr std::string_view kMonthPrompt = "Enter Month (1 to 12): ";
inline constexpr std::string_view kYearRangeLine = "Enter a whole year from -1999 to 3000.";
inline constexpr std::string_view kMonthRangeLine = "The month must be a whole number from 1 to 12.";

// The year of a main prompt reply, or nothing to ask again: a reply with
// no number asks again without a message, a number that is not a whole
// year of the modern ephemeris's range writes kYearRangeLine first.
std::optional<int> modern_year_of(Console& console, const std::string& reply);

// Asks kMonthPrompt until the reply is a whole month 1..12, writing
// kMonthRangeLine after any other number.
int ask_month(Console& console);

// "March 2024".
std::string month_and_year_text(int year, int month);

// A printed page holds at most this many lines.
inline constexpr double kPrintedPageLines = 60;

// The lines on a cleared screen and, when printing, on the printer with an
// empty line after them. On the screen a report longer than the screen
// waits for a key ("Press any key to continue...") when the screen is full. A report is never split: one that would pass the
// page's last line starts a new page, the form-feed way, with the title.
void report_page(Console& console, PrintRun& run, const std::vector<std::string>& lines, int title_column,
                 std::string_view title);

}  // namespace vorella
