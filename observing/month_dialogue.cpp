#include "month_dialogue.h"

#include <cmath>

#include "crescent_month.h"
#include "numbers.h"
#include "place_dialogue.h"

namespace vorella {

namespace {

// A 24-line screen: the lines of a report shown above the key-wait line;
// the last line of a report may still take that line's place, with the
// prompt after it on the screen's last line.
constexpr std::size_t kScreenLinesBeforePause = 22;
constexpr std::size_t kScreenLinesAfterPause = 1;

}  // namespace

std::string month_and_year_text(int year, int month) {
    static constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",
                                                       "May",     "June",     "July",      "August",
                                                       "September", "October", "November", "December"};
    return std::string(kMonthNames[month - 1]) + " " + std::to_string(year);
}

std::optional<int> modern_year_of(Console& console, const std::string& reply) {
    const std::optional<double> year = year_from_reply(reply);
    if (!year) return std::nullopt;
    if (*year != std::floor(*year) || *year < kFirstModernYear || *year > kLastModernYear) {
        put_text(console, Target::screen, kYearRangeLine, true);
        return std::nullopt;
    }
    return static_cast<int>(*year);
}

int ask_month(Console& console) {
    for (;;) {
        const double month = ask_number(console, kMonthPrompt);
        if (month >= 1 && month <= 12 && month == std::floor(month)) return static_cast<int>(month);
        put_text(console, Target::screen, kMonthRangeLine, true);
    }
}

void report_page(Console& console, PrintRun& run, const std::vector<std::string>& lines, int title_column,
                 std::string_view title) {
    clear_screen(console);
    const bool printing = is_printing(run, console);
    const double needed = static_cast<double>(lines.size()) + 1;
    if (printing && run.printer_line_count + needed > kPrintedPageLines) {
        start_page_with_form_feed(console, run, title_column, title);
    }
    // A report longer than the screen stops when the screen is full, so
    // its first lines can be read before the rest scrolls them away. Each
    // line is printed as it is shown, a record of its own: a run that ends
    // before the report does (at the pause, by end of input or a signal)
    // has on paper what the screen showed.
    std::size_t lines_on_screen = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines_on_screen == kScreenLinesBeforePause && lines.size() - n > kScreenLinesAfterPause) {
            put_text(console, Target::screen, kPressAnyKeyLine, true);
            wait_any_key(console);
            lines_on_screen = 0;
        }
        put_text(console, Target::screen, lines[n], true);
        if (printing) {
            put_text(console, Target::printer, lines[n], true);
            end_printed_record(console);
        }
        ++lines_on_screen;
    }
    if (!printing) return;
    end_line(console, Target::printer);
    run.printer_line_count += needed;
    end_printed_record(console);
    flush_output(console);
}

namespace {

void show_introduction(Console& console, const MonthProgram& program) {
    clear_screen(console);
    put_title_line(console, Target::screen, program.title_column, program.title, program.version_column,
                   program.version);
    end_line(console, Target::screen);
    show_lines(console, program.introduction, program.introduction_lines);
    end_line(console, Target::screen);
}

// The printer title, an empty line and, when asked for, the introduction
// with an empty line after it. Returns the printer lines written.
double print_front_matter(Console& console, const MonthProgram& program) {
    put_title_line(console, Target::printer, program.printer_title_column, program.title,
                   program.printer_version_column, program.printer_version);
    end_line(console, Target::printer);
    double lines = 2;
    const std::string reply = ask_introduction_question(console, kIntroductionPrompt);
    if (is_letter_reply(reply, 'Y')) {
        print_lines(console, program.introduction, program.introduction_lines);
        end_line(console, Target::printer);
        lines += static_cast<double>(program.introduction_lines) + 1;
    }
    return lines;
}

}  // namespace

int run_month_program(Console& console, const MonthProgram& program) {
    show_banner_page(console, program.title_column, program.title, program.version_column, program.version);
    show_introduction(console, program);
    PrintRun run;
    if (ask_printing_question(console, run, kPrintingPrompt)) run.printer_line_count = print_front_matter(console, program);
    Place place = ask_place(console);

    for (;;) {
        const std::string reply = ask_text(console, kMainPrompt);
        if (is_letter_reply(reply, 'X')) return return_to_menu(console) ? 0 : 1;
        if (is_letter_reply(reply, 'N')) {
            place = ask_place(console);
            continue;
        }
        const std::optional<int> year = modern_year_of(console, reply);
        if (!year) continue;
        const int month = ask_month(console);
        report_page(console, run, program.report_lines(place, *year, month), program.printer_title_column,
                    program.title);
    }
}

}  // namespace vorella
