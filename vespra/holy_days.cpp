// The Holy Days section: its entry, its year loop and the year report.
#include "calculation_bound.h"
#include "date_texts.h"
#include "evening_report.h"
#include "evening_table.h"
#include "first_month_report.h"
#include "holy_days.h"
#include "numbers.h"
#include "report.h"
#include "sections.h"
#include "seventh_month_feasts.h"
#include "vespra_texts.h"

namespace vorella {

namespace {

// The wording names both replies. What counts as a P is decided in ask_printing_question, so a
// change to the words here changes no behaviour.
constexpr std::string_view kPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
constexpr std::string_view kIntroductionPrompt = "Do you want the Introduction printed (Y/N)? ";
constexpr std::string_view kYearPrompt = "Enter Year (or N to use Newmoon program or X to exit): ";

// Ends with the entry line on B.C.E. years, because the reader will soon type a year. The printed
// introduction has closing lines in that place.
void show_holy_days_introduction(Console& console) {
    put_text(console, Target::screen, vespra_texts::kHolyDaysOpening, true);
    show_lines(console, vespra_texts::kSkyMethodLines);
    show_lines(console, vespra_texts::kChronologyLines);
    put_text(console, Target::screen, vespra_texts::kHolyDaysEntryLine, true);
}

// Writes to the printer target directly and does not look at the run's printing choice. It must
// therefore be called only after that choice was made, as enter_holy_days_section does.
void print_holy_days_introduction(Console& console) {
    put_text(console, Target::printer, vespra_texts::kHolyDaysOpening, true);
    print_lines(console, vespra_texts::kSkyMethodLines);
    print_lines(console, vespra_texts::kChronologyLines);
    print_lines(console, vespra_texts::kHolyDaysPrintedClosing);
    print_lines(console, kMakerContactLines);
}

void enter_holy_days_section(Console& console, PrintRun& run) {
    clear_screen(console);
    put_title_line(console, Target::screen, 28, "VORELLA HOLY DAYS", 59, "Ver. 7.0");
    show_holy_days_introduction(console);
    // Leaving here keeps the printer untouched: the printed title and the question about the
    // introduction belong to a printed run only.
    if (!ask_printing_question(console, run, kPrintingPrompt)) return;
    put_title_line(console, Target::printer, 32, "VORELLA HOLY DAYS", 70, "ver 7.0");
    end_line(console, Target::printer);
    const std::string reply = ask_introduction_question(console, kIntroductionPrompt);
    // Any reply but Y, an empty one included, leaves the introduction off the paper. The title
    // above is printed in either case.
    if (is_letter_reply(reply, 'Y')) print_holy_days_introduction(console);
}

// Trumpets, Atonement, Tabernacles and the Great Last Day: the seventh
// month's evening table, its note line and the five feast lines.
void report_seventh_month_feasts(Console& console, PrintRun& run, const SeventhMonthFeasts& feasts) {
    // The table is reported before the result is tested, so a month without a crescent still shows
    // the evenings that were examined.
    report_evening_table(console, run, feasts.table);
    const EveningTableResult& month = feasts.table.result;
    if (!month.found) return;
    // A month start that calls for no remark gives an empty line, and then nothing is written, not
    // even a blank line.
    if (const std::string_view line = holy_day_note_line(seventh_month_note(month.ambiguity)); !line.empty())
        report_text(console, run, line, true);

    report_feast_line(console, run, "Feast of Trumpets is", feasts.trumpets, true);
    report_feast_line(console, run, "The Day of Atonement is", feasts.atonement, true);
    report_feast_line(console, run, "The Feast of Tabernacles (Ingathering) runs from", feasts.tabernacles_first, true);
    report_feast_line(console, run, "to", feasts.tabernacles_last, true);
    report_feast_line(console, run, "The Great Last Day is", feasts.great_last_day, true);
}

}  // namespace

void report_year(Console& console, PrintRun& run, const HolyDaysOfYear& year) {
    // A year the calculation cannot place gets one screen line, and
    // nothing on paper.
    if (year.start.too_far) {
        put_text(console, Target::screen, kYearTooFarLine, true);
        return;
    }
    clear_screen(console);
    // Parts this year from whatever is already on the paper. The screen was just cleared and needs
    // no such line.
    if (is_printing(run, console)) end_line(console, Target::printer);
    report_number(console, run, year.year);
    report_text(console, run, era_word(year.year), true);

    // Three calls build one line: only the last passes true, so the number stands between the
    // opening and closing words.
    report_text(console, run, kYearAfterCreationOpening);
    report_number(console, run, year.year_after_creation);
    report_text(console, run, kYearAfterCreationClosing, true);
    if (const std::string line = rest_year_line(year.rest); !line.empty()) report_text(console, run, line, true);

    report_year_start(console, run, year.start);
    // No crescent found: the table has said so; nothing to list.
    if (!year.start.found) return;
    report_first_month_feasts(console, run, year.first_month, SundayForm::plain);
    report_seventh_month_feasts(console, run, year.seventh_month);
    end_printed_record(console);
}

// The printing choice in run is asked once and then holds for each year entered during this visit.
// The loop has no end condition; only N and X leave it.
VespraNext run_holy_days_section(Console& console) {
    PrintRun run;
    enter_holy_days_section(console, run);
    const ReferenceSite site = jerusalem_site();
    for (;;) {
        const std::string reply = ask_text(console, kYearPrompt);
        if (is_letter_reply(reply, 'N')) return VespraNext::listing;
        if (is_letter_reply(reply, 'X')) return return_from_vespra(console);
        // The letters are tested first, so a reply reaches this line only when it is neither N nor
        // X. One that gives no year is passed over without a message, and the prompt simply comes
        // again.
        if (const auto year = year_from_reply(reply)) report_year(console, run, holy_days_of_year(*year, site));
    }
}

}  // namespace vorella
