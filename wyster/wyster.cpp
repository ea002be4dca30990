#include "wyster.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "crescent_month.h"
#include "crescent_report.h"
#include "numbers.h"
#include "place_dialogue.h"
#include "report.h"
#include "wyster_texts.h"

namespace vorella {

namespace {

namespace texts = wyster_texts;

// A printed page holds at most this many lines; a month's report is never
// split, so a report that would pass the limit begins a new page.
constexpr double kPageLineLimit = 60;

void show_introduction(Console& console) {
    clear_screen(console);
    put_title_line(console, Target::screen, texts::kTitleColumn, texts::kTitle, texts::kVersionColumn,
                   texts::kVersion);
    end_line(console, Target::screen);
    show_lines(console, texts::kIntroduction);
    end_line(console, Target::screen);
}

// The printer title, an empty line and, when asked for, the introduction
// with an empty line after it. Returns the printer lines written.
double print_front_matter(Console& console) {
    put_title_line(console, Target::printer, texts::kPrinterTitleColumn, texts::kTitle,
                   texts::kPrinterVersionColumn, texts::kPrinterVersion);
    end_line(console, Target::printer);
    double lines = 2;
    const std::string reply = ask_introduction_question(console, texts::kIntroductionPrompt);
    if (is_letter_reply(reply, 'Y')) {
        print_lines(console, texts::kIntroduction);
        end_line(console, Target::printer);
        lines += static_cast<double>(std::size(texts::kIntroduction)) + 1;
    }
    return lines;
}

// The year of the main prompt's reply, or nothing to ask again; a number
// outside the modern ephemeris's years says so first.
std::optional<int> year_of(Console& console, const std::string& reply) {
    const std::optional<double> year = year_from_reply(reply);
    if (!year) return std::nullopt;
    if (*year != std::floor(*year) || *year < kFirstModernYear || *year > kLastModernYear) {
        put_text(console, Target::screen, texts::kYearRangeLine, true);
        return std::nullopt;
    }
    return static_cast<int>(*year);
}

int ask_month(Console& console) {
    for (;;) {
        const double month = ask_number(console, texts::kMonthPrompt);
        if (month >= 1 && month <= 12 && month == std::floor(month)) return static_cast<int>(month);
        put_text(console, Target::screen, texts::kMonthRangeLine, true);
    }
}

// The report on the screen, and on the printer when printing: a report
// that would overfill the printed page starts a new one.
void report_month(Console& console, PrintRun& run, const CrescentMonth& month) {
    const std::vector<std::string> lines = crescent_report_lines(month);
    clear_screen(console);
    for (const std::string& line : lines) put_text(console, Target::screen, line, true);
    if (!is_printing(run, console)) return;
    const double needed = static_cast<double>(lines.size()) + 1;  // and an empty line after it
    if (run.printer_line_count + needed > kPageLineLimit) {
        start_page_with_form_feed(console, run, texts::kPrinterTitleColumn, texts::kTitle);
    }
    for (const std::string& line : lines) put_text(console, Target::printer, line, true);
    end_line(console, Target::printer);
    run.printer_line_count += needed;
    flush_output(console);
}

}  // namespace

int run_wyster(Console& console) {
    show_banner_page(console, texts::kTitleColumn, texts::kTitle, texts::kVersionColumn, texts::kVersion);
    show_introduction(console);
    PrintRun run;
    if (ask_printing_question(console, run, texts::kPrintingPrompt)) run.printer_line_count = print_front_matter(console);
    Place place = ask_place(console);

    for (;;) {
        const std::string reply = ask_text(console, texts::kYearPrompt);
        if (is_letter_reply(reply, 'X')) return return_to_menu(console) ? 0 : 1;
        if (is_letter_reply(reply, 'N')) {
            place = ask_place(console);
            continue;
        }
        const std::optional<int> year = year_of(console, reply);
        if (!year) continue;
        const int month = ask_month(console);
        report_month(console, run, compute_crescent_month(place, *year, month));
    }
}

}  // namespace vorella
