/*
 * Runs a console session that asks for a place once, then loops over years and months, sending
 * each month's pages to the screen and, if chosen, the printer. run_month_program drives the loop,
 * and what differs between programs comes in through MonthProgram's texts and function pointers.
 * One PrintRun passes from the printing question through every key action and report, while the
 * Place changes only through N. An empty optional from the year or month question sends control
 * back to the main prompt.
 */
#include "month_dialogue.h"

#include <algorithm>
#include <cmath>

#include "crescent_month.h"
#include "numbers.h"
#include "paged_report.h"
#include "place_dialogue.h"

namespace vorella {

std::optional<int> modern_year_of(Console& console, const std::string& reply) {
    if (reply.empty()) return std::nullopt;
    const std::optional<double> year = whole_year_value(reply);
    // The range is checked on the double, so a value too large for int is refused before the cast
    // below.
    if (!year || *year < kFirstModernYear || *year > kLastModernYear) {
        put_text(console, Target::screen, kYearRangeLine, true);
        return std::nullopt;
    }
    return static_cast<int>(*year);
}

std::optional<int> ask_month(Console& console) {
    for (;;) {
        const std::string reply = ask_text(console, kMonthPrompt);
        // Leaving here drops the year already typed, since the caller then asks its main prompt
        // again.
        if (is_letter_reply(reply, 'X')) return std::nullopt;
        const std::optional<double> month = whole_year_value(reply);
        if (month && *month >= 1 && *month <= 12) return static_cast<int>(*month);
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
    double lines = 2;
    // Asked after the title is on paper, so the title is printed whatever the reply.
    const std::string reply = ask_introduction_question(console, kIntroductionPrompt);
    if (is_letter_reply(reply, 'Y')) {
        print_lines(console, program.introduction, program.introduction_lines);
        end_line(console, Target::printer);
        // Must match what was written: a 10-line introduction gives 2 + 10 + 1 = 13.
        lines += static_cast<double>(program.introduction_lines) + 1;
    }
    return lines;
}

}  // namespace

int run_month_program(Console& console, const MonthProgram& program) {
    show_banner_page(console, program.title_column, program.title, program.version_column, program.version);
    show_introduction(console, program);
    PrintRun run;
    // The front matter is written without the PrintRun, so its lines are entered in the count
    // here, before any report adds to the run.
    if (ask_printing_question(console, run, kPrintingPrompt)) run.printer_line_count = print_front_matter(console, program);
    std::optional<Place> first_place = ask_place(console);
    // With no earlier place to fall back on, X here ends the program, unlike X after N in the
    // loop.
    if (!first_place) return return_to_menu(console) ? 0 : 1;
    Place place = *first_place;
    // A program without a legend starts as if it were already written, so the null pointer is
    // never called.
    bool legend_written = program.legend_lines == nullptr;

    for (;;) {
        const std::string reply = ask_text(console, program.main_prompt);
        if (is_letter_reply(reply, 'X')) return return_to_menu(console) ? 0 : 1;
        if (is_letter_reply(reply, 'N')) {
            // X there keeps the place there was.
            if (std::optional<Place> new_place = ask_place(console)) place = *new_place;
            continue;
        }
        // X and N are taken before this search, so a program key with either letter would never
        // run; of two keys with the same letter the first wins.
        const auto key = std::find_if(program.keys.begin(), program.keys.end(),
                                      [&](const MainPromptKey& k) { return is_letter_reply(reply, k.letter); });
        if (key != program.keys.end()) {
            key->run(console, run, place);
            continue;
        }
        const std::optional<int> year = modern_year_of(console, reply);
        if (!year) continue;
        const std::optional<int> month = ask_month(console);
        if (!month) continue;
        const std::vector<std::vector<std::string>> pages = program.report_pages(console, place, *year, *month);
        // The legend once a run, under the first report: a block of its own
        // after the report's last page, so that on paper it starts a new
        // page where the two together would pass the page's end.
        std::vector<std::string> legend;
        // A month that yields no pages leaves the legend pending for the next report.
        if (!legend_written && !pages.empty()) {
            legend = program.legend_lines();
            legend_written = true;
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The wait comes before every page but the first: three pages give two waits, and the
            // last page returns straight to the main prompt.
            if (i > 0) {
                put_text(console, Target::screen, kPressAnyKeyLine, true);
                wait_any_key(console);
            }
            // With three pages the legend joins the third (i = 2); with a single page it joins
            // that one.
            if (i + 1 == pages.size() && !legend.empty()) {
                report_blocks(console, run, {pages[i], legend}, program.printer_title_column, program.title);
            } else {
                report_page(console, run, pages[i], program.printer_title_column, program.title);
            }
        }
    }
}

}  // namespace vorella
