#include "lumbra.h"

#include <string>

#include "calculation_bound.h"
#include "date_texts.h"
#include "moon_phases.h"
#include "numbers.h"
#include "report.h"
#include "sorpel_texts.h"

namespace vorella {

namespace {

namespace texts = sorpel_texts;

constexpr double kGreenwichZone = 12;
constexpr double kFirstZone = 1;
constexpr double kLastZone = 24;
constexpr double kEntryPrinterLineCount = 14;
constexpr double kPageLimit = 58;
constexpr double kLineCountAfterPageHeader = 7;

// Clear, the maker's lines, two empty lines and a key wait: this banner has no title.
void show_banner(Console& console) {
    clear_screen(console);
    put_banner_middle_lines(console, Target::screen);
    end_line(console, Target::screen);
    end_line(console, Target::screen);
    put_text(console, Target::screen, kPressAnyKeyLine, true);
    wait_any_key(console);
}

void show_introduction(Console& console) {
    clear_screen(console);
    move_to_column(console, Target::screen, texts::kLumbraTitleColumn);
    put_text(console, Target::screen, texts::kLumbraTitle, true);
    show_lines(console, texts::kLumbraIntroduction);
    end_line(console, Target::screen);
}

// The printed introduction: the title, an empty line and every line but the range.
void print_front_matter(Console& console) {
    move_to_column(console, Target::printer, texts::kLumbraPrinterTitleColumn);
    put_text(console, Target::printer, texts::kLumbraTitle, true);
    end_line(console, Target::printer);
    std::size_t index = 0;
    for (std::string_view line : texts::kLumbraIntroduction) {
        if (index++ != texts::kLumbraRangeLine) put_text(console, Target::printer, line, true);
    }
}

// The zone's clock reading at Greenwich noon; 0 (an empty reply) is Greenwich.
double ask_zone(Console& console) {
    show_lines(console, texts::kZoneLines);
    for (;;) {
        double zone = ask_number(console, texts::kZonePrompt);
        if (zone == 0) zone = kGreenwichZone;
        if (zone >= kFirstZone && zone <= kLastZone) return zone;
    }
}

// "<label> 2000 CE     Time Zone is 12 " on one target, with the line end.
void put_run_header(Console& console, Target target, std::string_view label, double year, double zone) {
    put_text(console, target, label);
    put_number(console, target, year);
    put_text(console, target, parenthesized_era_word(year));
    put_text(console, target, "     Time Zone is");
    put_number(console, target, zone, true);
}

void put_headings(Console& console, Target target) {
    for (std::string_view line : texts::kPhaseHeadingLines) put_text(console, target, line, true);
    end_line(console, target);
}

// A new printer page: form feed, "LUMBRA", the run again as the starting date, the headings.
void start_phase_page(Console& console, PrintRun& run, double year, double zone) {
    start_page_with_form_feed(console, run, texts::kLumbraTitleColumn, texts::kLumbraPageTitle);
    put_run_header(console, Target::printer, "Starting date (Year) of run was", year, zone);
    put_headings(console, Target::printer);
    run.printer_line_count = kLineCountAfterPageHeader;
}

}  // namespace

void report_phase_run(Console& console, PrintRun& run, const PhaseRun& phases) {
    const double year = phases.year;
    const double zone = phases.zone;
    clear_screen(console);
    put_run_header(console, Target::screen, "Main Year of run is ", year, zone);
    end_line(console, Target::screen);
    if (is_printing(run, console)) {
        end_line(console, Target::printer);
        put_run_header(console, Target::printer, "Main Year of run is ", year, zone);
        run.printer_line_count += 2;
    }
    put_headings(console, Target::screen);
    if (is_printing(run, console)) {
        put_headings(console, Target::printer);
        run.printer_line_count += 3;
    }

    for (const PhaseOfRun& phase : phases.phases) {
        const std::string cell = phase_cell(phase.time);
        // Four cells fill the 80 columns: the screen wraps by itself.
        put_text(console, Target::screen, cell);
        if (!is_printing(run, console)) continue;
        put_text(console, Target::printer, cell);
        if (phase.kind != PhaseKind::last_quarter) continue;
        // The full row wrapped already; this line end leaves an empty line under it.
        end_line(console, Target::printer);
        run.printer_line_count += 2;
        if (run.printer_line_count >= kPageLimit) start_phase_page(console, run, year, zone);
    }
    end_line(console, Target::screen);
}

void run_lumbra(Console& console) {
    show_banner(console);
    show_introduction(console);
    PrintRun run;
    if (ask_printing_question(console, run, texts::kLumbraPrintingPrompt)) print_front_matter(console);
    double zone = kGreenwichZone;
    run.printer_line_count = kEntryPrinterLineCount;

    for (;;) {
        const std::string reply = ask_text(console, texts::kLumbraYearPrompt);
        if (is_letter_reply(reply, 'X')) return;
        if (is_letter_reply(reply, 'N')) {
            zone = ask_zone(console);
            continue;
        }
        const auto year = year_from_reply(reply);
        if (!year) continue;
        const PhaseRun phases = phase_run_of_year(*year, zone);
        if (!phases.found) {
            put_text(console, Target::screen, kYearTooFarLine, true);
            continue;
        }
        report_phase_run(console, run, phases);
    }
}

}  // namespace vorella
