// The sections' entry pages, the year-range dialogue, the year loop and
// the printed record of a selected year.
#include "search.h"

#include <cmath>
#include <cstdint>

#include "date_texts.h"
#include "day_numbers.h"
#include "evening_report.h"
#include "evening_sky.h"
#include "evening_table.h"
#include "mireth_texts.h"
#include "numbers.h"
#include "ordered_pipeline.h"
#include "report.h"
#include "year_searches.h"
#include "year_steps.h"

namespace vorella {

namespace {

// The printer line count a section starts with, and the one a run starts
// with when the introduction was not printed.
constexpr double kLinesAfterIntroduction = 24;
constexpr double kLinesWithoutIntroduction = 4;

constexpr std::string_view kIntroductionPrompt = "Do you want the Introduction printed (Y/N) ? ";
constexpr std::string_view kFinalYearPrompt = "Enter final year of run: ";
constexpr std::string_view kFinalYearTooEarly = "Final year must come after starting year.";
constexpr std::string_view kYearsUncountable =
    "Years beyond this one can no longer be counted one by one; the run stops here.";

void show_entry_page(Console& console, const MirethSection& section) {
    clear_screen(console);
    move_to_column(console, Target::screen, section.title_column);
    put_text(console, Target::screen, section.title, true);
    show_lines(console, section.method_lines.data(), section.method_lines.size());
    show_lines(console, mireth_texts::kMonthAndDayLines);
    show_lines(console, section.reasoning_lines.data(), section.reasoning_lines.size());
    show_lines(console, section.run_dialogue_lines.data(), section.run_dialogue_lines.size());
    show_lines(console, mireth_texts::kYearEntryLines);
    end_line(console, Target::screen);  // an introduction page ends with an empty line
}

// The screen introduction with its dialogue paragraph replaced by what a
// printed run does, and an empty line.
void print_introduction(Console& console, const MirethSection& section) {
    print_lines(console, section.method_lines.data(), section.method_lines.size());
    print_lines(console, mireth_texts::kMonthAndDayLines);
    print_lines(console, section.reasoning_lines.data(), section.reasoning_lines.size());
    print_lines(console, section.printed_run_lines.data(), section.printed_run_lines.size());
    print_lines(console, mireth_texts::kPrintedYearLines);
    end_line(console, Target::printer);
}

void enter_section(Console& console, PrintRun& run, const MirethSection& section, MirethState& state) {
    show_entry_page(console, section);
    if (ask_printing_question(console, run, section.printing_prompt, section.printing_preface)) {
        begin_printed_title(console);
        move_to_column(console, Target::printer, section.printer_title_column);
        put_text(console, Target::printer, section.printer_title, true);
        end_line(console, Target::printer);
        end_printed_title(console);
        state.introduction_reply = ask_introduction_question(console, kIntroductionPrompt);
        if (is_letter_reply(state.introduction_reply, 'Y')) print_introduction(console, section);
    }
    run.printer_line_count = kLinesAfterIntroduction;
}

double ask_final_year(Console& console, double first_year) {
    for (;;) {
        const double final_year = ask_number(console, kFinalYearPrompt);
        if (final_year >= first_year) return final_year;
        put_text(console, Target::screen, kFinalYearTooEarly, true);
    }
}

void put_run_header(Console& console, Target target, std::string_view first_label, std::string_view final_label,
                    double first_year, double final_year) {
    std::string first_item(first_label);
    first_item += number_item(first_year);
    first_item += parenthesized_era_word(first_year);
    put_zone_item(console, target, first_item);
    put_text(console, target, final_label);
    put_number(console, target, final_year);
    put_text(console, target, parenthesized_era_word(final_year), true);
}

void start_run(Console& console, PrintRun& run, const MirethSection& section, const MirethState& state,
               double first_year, double final_year) {
    clear_screen(console);
    put_run_header(console, Target::screen, section.first_year_label, section.final_year_label, first_year,
                   final_year);
    if (is_printing(run, console)) {
        put_run_header(console, Target::printer, section.printed_first_year_label,
                       section.printed_final_year_label, first_year, final_year);
        if (section.empty_line_after_printed_header) end_line(console, Target::printer);
        end_printed_record(console);
    }
    if (is_letter_reply(state.introduction_reply, 'N')) run.printer_line_count = kLinesWithoutIntroduction;
}

// Lines a printed year adds to the printer page.
constexpr double kPrintedYearLines = 8;

// After each printed year: counts the year's lines, or starts a new page
// once the count has reached the section's limit (the year that fills the
// page is not counted again).
void control_printer_page(Console& console, PrintRun& run, const MirethSection& section) {
    if (run.printer_line_count < section.page_limit) {
        run.printer_line_count = run.printer_line_count + kPrintedYearLines;
    } else {
        start_page_with_form_feed(console, run, section.page_title_column, section.page_title);
    }
}

// One year of a run laid out as text ahead of the writer, on a worker
// thread: what the screen shows of it and, when it is selected, its
// printed record. The writer only copies the texts and pages the printer.
struct PreparedYear {
    WholeLines screen;   // every line with its line end
    WholeLines printed;  // the printed record; empty when the year is not selected
    bool found = false;  // false: the year start found no crescent
};

// "1995 CE", "-5999 (BCE)": the line that names a year.
std::string year_line(double year) {
    std::string line = number_item(year);
    line += parenthesized_era_word(year);
    return line;
}

// The printed record of a selected year: the year, the evening that began
// its month, the equinox line of the first lunation tried, the verdict
// line as the screen showed it, the remark and an empty line.
void compose_printed_record(WholeLines& record, const SearchedYear& searched, const std::string& verdict_line) {
    const YearStart& start = searched.start;
    std::string first_line = number_item(day_number_to_gregorian(searched.reported_day).year);
    first_line += parenthesized_era_word(searched.year);
    append_line(record, first_line);
    append_line(record, kEveningHeadingLine1);
    append_line(record, kEveningHeadingLine2);
    ComposedLine row;
    compose_evening_row(row, last_table(start).rows.back());
    append_line(record, row);
    append_line(record, equinox_line_text(start.equinox_jd, start.crescent_jd));
    append_line(record, verdict_line);
    append_line(record, remark_printed_line(searched.verdict.remark));
    append_line(record, "");
}

// A year of a run: the screen line that announces it (every year but the
// first, which the run header stands for), the year start (its evening
// tables and equinox line), the verdict line and remark, and, for a run
// that may print, the printed record when the year is selected.
// The year is laid out in a record an earlier year of the run held, whose
// storage it reuses.
void prepare_year(PreparedYear& prepared, const MirethSection& section, const ReferenceSite& site, double year,
                  bool announced, bool may_print) {
    clear_lines(prepared.screen);
    clear_lines(prepared.printed);
    prepared.found = false;
    WholeLines& screen = prepared.screen;
    if (announced) append_line(screen, year_line(year));
    const SearchedYear searched = searched_year(section.search, year, site);
    append_year_start_lines(screen, searched.start);
    prepared.found = searched.found;
    if (!searched.found) return;

    const std::string verdict_line = std::string(verdict_first_text(searched.search, searched.ambiguity)) +
                                     weekday_and_date_text(day_texts(searched.reported_day, kMirethWeekdayThreshold));
    append_line(screen, verdict_line);
    if (const std::string_view remark = remark_screen_line(searched.verdict.remark); !remark.empty())
        append_line(screen, remark);
    if (may_print && searched.verdict.selected) compose_printed_record(prepared.printed, searched, verdict_line);
}

// The printed record of a selected year and the printer page it may fill:
// the record ends before the next page's title, which waits for the year
// that opens that page.
void print_selected_year(Console& console, PrintRun& run, const MirethSection& section, const PreparedYear& prepared) {
    put_lines(console, Target::printer, prepared.printed);
    end_printed_record(console);
    control_printer_page(console, run, section);
}

// One year of a run on the screen and, when it is selected and printing
// is on, on the printer. False when the year start found no crescent (a
// year beyond the calculation).
bool report_year(Console& console, PrintRun& run, const MirethSection& section, const PreparedYear& prepared) {
    put_lines(console, Target::screen, prepared.screen);
    if (!prepared.found) return false;
    if (is_printing(run, console) && !prepared.printed.text.empty())
        print_selected_year(console, run, section, prepared);
    return true;
}

// Years are prepared a few at a time: one year takes some microseconds,
// so a block of four outweighs the handing over many times, and 256
// blocks ahead (a thousand years, some hundreds of kilobytes of text) keep
// every core busy between the writer's rare wake-ups.
constexpr std::uint64_t kYearsPerBlock = 4;
constexpr std::uint64_t kBlocksInFlight = 256;

// A run ends by its own rule (its final year, a year without a crescent,
// or 2^53 at the latest) long before it has this many years.
constexpr std::uint64_t kYearsWithoutEnd = std::uint64_t{1} << 62;

// The years first_year .. final_year, one after another. Worker threads
// prepare the years ahead; this thread writes them in order and ends the
// run, so a run that stops early leaves the years prepared beyond it
// unwritten. A short run starts no more workers than it has blocks.
void run_years(Console& console, PrintRun& run, const MirethSection& section, const ReferenceSite& site,
               double first_year, double final_year) {
    // Beside the workers only this thread keeps busy: a printed year is a
    // few lines.
    const PipelineShape shape{.threads = pipeline_worker_count(1),
                              .items_per_block = kYearsPerBlock,
                              .blocks_in_flight = kBlocksInFlight};
    // Printing can be turned off during a run (a printer that fails) but
    // never on, so a run that does not print at its start lays out no
    // printed records.
    const bool may_print = is_printing(run, console);
    const auto prepare = [&section, &site, first_year, may_print](std::uint64_t index, PreparedYear& prepared) {
        prepare_year(prepared, section, site, year_after_steps(first_year, index), index > 0, may_print);
    };
    double year = first_year;
    const std::uint64_t years = years_through(first_year, final_year, kYearsWithoutEnd);
    const auto write_year = [&](std::uint64_t, const PreparedYear& prepared) {
        // A year beyond the calculation: its table has said so, and the
        // years after it are further beyond still.
        if (!report_year(console, run, section, prepared)) return PipelineFlow::stop;
        switch (step_after(year, final_year)) {
            case RunStep::run_complete: return PipelineFlow::stop;
            case RunStep::years_uncountable:
                put_text(console, Target::screen, kYearsUncountable, true);
                return PipelineFlow::stop;
            case RunStep::next_year: break;
        }
        year = year + 1;
        return PipelineFlow::go_on;
    };
    run_ordered_pipeline_in_place<PreparedYear>(years, shape, prepare, write_year);
}

}  // namespace

// Creation: 42 E, 38.5 N.
const MirethSection kCreationSection = {
    .search = YearSearch::creation,
    .title_column = 25,
    .title = "CREATION DATES-ABIB 1             ver. 7.0",
    .method_lines = mireth_texts::kCreationMethod,
    .reasoning_lines = mireth_texts::kCreationReasoning,
    .run_dialogue_lines = mireth_texts::kCreationRunDialogue,
    .printed_run_lines = mireth_texts::kCreationPrintedRun,
    .printing_preface = "   For a printed copy of the years in which Abib 1 could be on Sunday please",
    .printing_prompt = "enter P (return). For screen display only, just enter (return).  ",
    .printer_title_column = 30,
    .printer_title = "CREATION DATES-ABIB 1                 ver 7.0",
    .first_year_prompt = "Enter first year of run (or J for Jordan Crossing or X to exit): ",
    .switch_letter = 'J',
    .other_section = MirethNext::jordan,
    .first_year_label = "First year: ",
    .final_year_label = "Last year: ",
    .printed_first_year_label = "First year of run is ",
    .printed_final_year_label = "Last year of run is ",
    .empty_line_after_printed_header = true,
    .page_limit = 55,
    .page_title_column = 25,
    .page_title = "CREATION DATES-ABIB 1                  ver 7.0",
};

// Jordan: 35.6 E, 31.83 N.
const MirethSection kJordanSection = {
    .search = YearSearch::jordan,
    .title_column = 26,
    .title = "THE JORDAN CROSSING                Ver. 7.0",
    .method_lines = mireth_texts::kJordanMethod,
    .reasoning_lines = mireth_texts::kJordanReasoning,
    .run_dialogue_lines = mireth_texts::kJordanRunDialogue,
    .printed_run_lines = mireth_texts::kJordanPrintedRun,
    .printing_preface = "   For a printed copy of the years in which the Passover could be on the",
    .printing_prompt = "Sabbath, enter P (return). For screen display only, just enter (return).  ",
    .printer_title_column = 30,
    .printer_title = "THE JORDAN CROSSING                ver 7.0",
    .first_year_prompt = "Enter first Year of run (or C for Creation section or X to exit): ",
    .switch_letter = 'C',
    .other_section = MirethNext::creation,
    .first_year_label = "First year of run: ",
    .final_year_label = "Last year of run: ",
    .printed_first_year_label = "First year of run: ",
    .printed_final_year_label = "Last year of run: ",
    .empty_line_after_printed_header = false,
    .page_limit = 56,
    .page_title_column = 28,
    .page_title = "JORDAN CROSSING",
};

MirethNext return_from_mireth(Console& console) {
    return return_to_menu(console) ? MirethNext::program_started : MirethNext::start_failed;
}


RunStep step_after(double year, double final_year) {
    const double next = year + 1;
    if (next > final_year || year == final_year) return RunStep::run_complete;
    // From 2^53 on a double no longer holds every whole number: year + 1
    // gives the year itself or skips one, and the run would never end.
    // (Below it a fractional year may move by 1 plus a rounding; that is
    // still the next year.)
    constexpr double kFirstUncountableYear = 9007199254740992.0;  // 2^53
    if (std::fabs(year) >= kFirstUncountableYear) return RunStep::years_uncountable;
    return RunStep::next_year;
}

MirethNext run_section(Console& console, const MirethSection& section, MirethState& state) {
    PrintRun run;
    enter_section(console, run, section, state);
    const ReferenceSite site = search_site(section.search);
    for (;;) {
        const std::string reply = ask_text(console, section.first_year_prompt);
        if (is_letter_reply(reply, section.switch_letter)) return section.other_section;
        if (is_letter_reply(reply, 'X')) return return_from_mireth(console);
        const auto first_year = year_from_reply(reply);
        if (!first_year) continue;
        const double final_year = ask_final_year(console, *first_year);
        start_run(console, run, section, state, *first_year, final_year);
        run_years(console, run, section, site, *first_year, final_year);
    }
}

}  // namespace vorella
