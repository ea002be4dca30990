// What WYSTER and NURVAL share: the whole dialogue of a program that
// reports on a month at a place, the year and month of its main prompt,
// and a report written as one page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "place.h"
#include "report.h"

namespace vorella {

inline constexpr std::string_view kPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
inline constexpr std::string_view kIntroductionPrompt = "Do you want the Introduction printed (Y/N)? ";
inline constexpr std::string_view kMainPrompt = "Enter Year (or N for a new place, or X to exit): ";
inline constexpr std::string_view kMonthPrompt = "Enter Month (1 to 12, or X to go back): ";
inline constexpr std::string_view kYearRangeLine = "Enter a whole year from -1999 to 3000.";
inline constexpr std::string_view kMonthRangeLine = "The month must be a whole number from 1 to 12.";

// The year of a main prompt reply, or nothing to ask again: an empty reply
// asks again without a message, any reply that is not a whole year of the
// modern ephemeris's range (digits with an optional sign: "2026-03-15",
// "2026abc" and "1e3" are none) writes kYearRangeLine first.
std::optional<int> modern_year_of(Console& console, const std::string& reply);

// Asks kMonthPrompt until the reply is a whole month 1..12, writing
// kMonthRangeLine after any other reply; nothing for X (go back).
std::optional<int> ask_month(Console& console);

// The lines on a cleared screen and, when printing, on the printer with an
// empty line after them: report_blocks (paged_report.h) with one block.
void report_page(Console& console, PrintRun& run, const std::vector<std::string>& lines, int title_column,
                 std::string_view title);

// A key of the main prompt besides a year, N and X, and what it does.
struct MainPromptKey {
    char letter = 0;
    void (*run)(Console& console, PrintRun& run, const Place& place) = nullptr;
};

// A program that reports on a month at a place: its titles, its
// introduction, its main prompt and keys, the report pages of a month, and
// the legend under its first report of a run. The report of a month may
// first ask the user something on the console (WYSTER: which of a month's
// two new moons).
struct MonthProgram {
    std::string_view title;
    int title_column = 0;            // of the banner and the introduction
    int version_column = 0;
    std::string_view version;
    int printer_title_column = 0;    // of the printed pages
    int printer_version_column = 0;
    std::string_view printer_version;
    const std::string_view* introduction = nullptr;
    std::size_t introduction_lines = 0;
    std::string_view main_prompt = kMainPrompt;
    std::vector<MainPromptKey> keys;
    // Each page a report of its own; the screen waits for a key between them.
    std::vector<std::vector<std::string>> (*report_pages)(Console& console, const Place& place, int year,
                                                          int month) = nullptr;
    std::vector<std::string> (*legend_lines)() = nullptr;  // none when null
};

// The whole dialogue: banner page, introduction, printing question (with
// the printed introduction when asked for), the place, then the main
// prompt: a year and a month give the month's report pages (the first of
// the run with the legend under it), N asks for a new place, a program's
// own key does its part (WYSTER's L and M), X starts the menu again.
// Returns the exit status: 1 when the menu cannot be started.
int run_month_program(Console& console, const MonthProgram& program);

}  // namespace vorella
