/*
 * Runs the whole console dialogue of a program that reports on a month, with the texts and the
 * report itself supplied by a MonthProgram. After the banner, introduction, printing question and
 * place, it loops at the main prompt until X. One Place and one PrintRun live through that loop: N
 * replaces the place, while the printing state carries on from page to page. A program must supply
 * report_lines; other_reply may stay null.
 */
#include "month_dialogue.h"

#include <cmath>

#include "crescent_month.h"
#include "numbers.h"
#include "paged_report.h"
#include "place_dialogue.h"

namespace vorella {

std::string month_and_year_text(int year, int month) {
    static constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",
                                                       "May",     "June",     "July",      "August",
                                                       "September", "October", "November", "December"};
    // The month indexes the table without a check, so it must already be 1 to 12, as ask_month
    // makes sure; 3 gives "March".
    return std::string(kMonthNames[month - 1]) + " " + std::to_string(year);
}

std::optional<int> modern_year_of(Console& console, const std::string& reply) {
    const std::optional<double> year = year_from_reply(reply);
    if (!year) return std::nullopt;
    // The range is tested before the cast below, because converting a double that does not fit an
    // int is undefined. 2024.5 is turned away by the floor test.
    if (*year != std::floor(*year) || *year < kFirstModernYear || *year > kLastModernYear) {
        put_text(console, Target::screen, kYearRangeLine, true);
        return std::nullopt;
    }
    return static_cast<int>(*year);
}

int ask_month(Console& console) {
    for (;;) {
        const double month = ask_number(console, kMonthPrompt);
        // The cast is exact because only whole numbers get this far. There is no way out of this
        // loop but a valid month; N and X work at the main prompt alone.
        if (month >= 1 && month <= 12 && month == std::floor(month)) return static_cast<int>(month);
        put_text(console, Target::screen, kMonthRangeLine, true);
    }
}

void report_page(Console& console, PrintRun& run, const std::vector<std::string>& lines, int title_column,
                 std::string_view title) {
    report_blocks(console, run, {lines}, title_column, title);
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
    // The count starts with the title and its empty line and must follow what is really printed,
    // since it becomes the run's printer_line_count. With an introduction of 20 lines it ends at 2
    // + 20 + 1 = 23.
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
    // The line count is set only when printing was chosen; otherwise the run keeps its initial
    // state and the introduction question is not asked.
    if (ask_printing_question(console, run, kPrintingPrompt)) run.printer_line_count = print_front_matter(console, program);
    Place place = ask_place(console);

    for (;;) {
        const std::string reply = ask_text(console, program.main_prompt);
        if (is_letter_reply(reply, 'X')) return return_to_menu(console) ? 0 : 1;
        if (is_letter_reply(reply, 'N')) {
            place = ask_place(console);
            continue;
        }
        // X and N are tested first, so a program cannot take them over. Its own replies come
        // before the year, so that they are not read as a failed number.
        if (program.other_reply && program.other_reply(console, place, reply)) continue;
        const std::optional<int> year = modern_year_of(console, reply);
        // A rejected year goes back to the main prompt, where the user can still choose N or X,
        // and the month is not asked for.
        if (!year) continue;
        const int month = ask_month(console);
        report_page(console, run, program.report_lines(console, place, *year, month), program.printer_title_column,
                    program.title);
    }
}

}  // namespace vorella
