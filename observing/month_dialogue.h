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

// The lines on a cleared screen and, when printing, on the printer with an
// empty line after them: report_blocks (paged_report.h) with one block.
void report_page(Console& console, PrintRun& run, const std::vector<std::string>& lines, int title_column,
                 std::string_view title);

// A program that reports on a month at a place: its titles, its
// introduction, its main prompt, and the report lines of a month, which
// may first ask the user something on the console (WYSTER: which of a
// month's two new moons). A program may also take main prompt replies of
// its own besides a year, N and X (WYSTER's M): other_reply returns
// whether it took the reply; one it did not take is asked again.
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
    std::vector<std::string> (*report_lines)(Console& console, const Place& place, int year, int month) = nullptr;
    std::string_view main_prompt = kMainPrompt;
    bool (*other_reply)(Console& console, const Place& place, const std::string& reply) = nullptr;
};

// The whole dialogue: banner page, introduction, printing question (with
// the printed introduction when asked for), the place, then the main
// prompt: a year and a month give the month's report as one page, N asks
// for a new place, X starts the menu again, and other replies go to the
// program's own other_reply. Returns the exit status: 1
// when the menu cannot be started.
int run_month_program(Console& console, const MonthProgram& program);

}  // namespace vorella
