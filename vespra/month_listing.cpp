// The new-moon listing section: the first days of fourteen months from
// March or April of a year, for preparing a solar-lunar calendar.
#include "calculation_bound.h"
#include "date_texts.h"
#include "evening_report.h"
#include "evening_table.h"
#include "month_starts.h"
#include "numbers.h"
#include "report.h"
#include "sections.h"
#include "vespra_texts.h"

namespace vorella {

namespace {

// Printer lines already on the first page when a listing section starts.
constexpr double kFirstPageLineCount = 19;
constexpr double kPageLineLimit = 54;
constexpr double kYearHeadingLines = 2;   // the year line and the blank line after it
constexpr double kMonthResultLines = 2;   // the first-day line and the blank line after it

constexpr std::string_view kPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
constexpr std::string_view kIntroductionPrompt = "Do you want the Introduction printed (Y/N)? ";
constexpr std::string_view kYearPrompt = "Enter Year (or H to use Vorella Holy Days program or X to exit): ";

void print_listing_introduction(Console& console) {
    put_text(console, Target::printer, vespra_texts::kListingOpening, true);
    print_lines(console, vespra_texts::kSkyMethodLines);
    print_lines(console, vespra_texts::kListingPrintedClosing);
    print_lines(console, kMakerContactLines);
    end_line(console, Target::printer);
}

void enter_listing_section(Console& console, PrintRun& run) {
    clear_screen(console);
    put_title_line(console, Target::screen, 34, "NEW MOONS", 64, "Ver. 7.0");
    end_line(console, Target::screen);
    put_text(console, Target::screen, vespra_texts::kListingOpening, true);
    show_lines(console, vespra_texts::kSkyMethodLines);
    show_lines(console, vespra_texts::kListingScreenClosing);
    if (ask_printing_question(console, run, kPrintingPrompt)) {
        put_title_line(console, Target::printer, 34, "NEW MOONS", 68, "ver 6.0");
        end_line(console, Target::printer);
        const std::string reply = ask_introduction_question(console, kIntroductionPrompt);
        if (is_letter_reply(reply, 'Y')) print_listing_introduction(console);
    }
    // The count starts here whether or not anything was printed.
    run.printer_line_count = kFirstPageLineCount;
}

}  // namespace

std::string first_day_label(Ambiguity ambiguity) {
    std::string label = "First Day of Month is";
    if (const std::string_view doubt = month_start_doubt_words(ambiguity); !doubt.empty())
        label += " (" + std::string(doubt) + ")";
    return label;
}

void report_month_listing(Console& console, PrintRun& run, const MonthStartsOfYear& months) {
    // A year the calculation cannot place gets one screen line, and
    // nothing on paper.
    if (months.too_far) {
        put_text(console, Target::screen, kYearTooFarLine, true);
        return;
    }
    clear_screen(console);
    report_number(console, run, months.year);
    report_text(console, run, era_word(months.year), true);
    report_end_line(console, run);
    // The pages are counted, and their pauses made, as the printing choice
    // says: a printer that fails leaves every pause of the printed run.
    if (printing_chosen(run)) run.printer_line_count = run.printer_line_count + kYearHeadingLines;

    for (const MonthStart& month : months.months) {
        report_evening_table(console, run, month.table);
        // The first-day line and an empty line after it.
        const std::string line = first_day_label(month.ambiguity) + weekday_and_date_text(day_texts(month.first_day));
        report_text(console, run, line, true);
        report_end_line(console, run);
        end_printed_record(console);
        if (printing_chosen(run)) {
            run.printer_line_count = run.printer_line_count + kMonthResultLines;
            if (run.printer_line_count >= kPageLineLimit) start_page_after_key(console, run, 35, "NEW MOONS");
        }
    }
    // A year beyond the calculation: the table says so; the later months
    // would fare no better.
    if (months.unfinished_table) report_evening_table(console, run, *months.unfinished_table);
}

VespraNext run_listing_section(Console& console) {
    PrintRun run;
    enter_listing_section(console, run);
    const ReferenceSite site = jerusalem_site();
    for (;;) {
        const std::string reply = ask_text(console, kYearPrompt);
        if (is_letter_reply(reply, 'H')) return VespraNext::holy_days;
        if (is_letter_reply(reply, 'X')) return return_from_vespra(console);
        if (const auto year = year_from_reply(reply))
            report_month_listing(console, run, month_starts_of_year(*year, true, site));
    }
}

}  // namespace vorella
