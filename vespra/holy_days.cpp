// The Holy Days section: its entry, its year loop and the year report.
#include <cmath>

#include "date_texts.h"
#include "day_numbers.h"
#include "evening_report.h"
#include "evening_table.h"
#include "first_month_report.h"
#include "numbers.h"
#include "report.h"
#include "sections.h"
#include "seventh_month_feasts.h"
#include "vespra_texts.h"
#include "year_start.h"

namespace vorella {

namespace {

constexpr double kJubileeCycle = 50;         // years from one Jubilee to the next
constexpr double kSabbathCycle = 7;          // years from one Sabbath year to the next

constexpr std::string_view kPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
constexpr std::string_view kIntroductionPrompt = "Do you want the Introduction printed (Y/N)? ";
constexpr std::string_view kYearPrompt = "Enter Year (or N to use Newmoon program or X to exit): ";

void show_holy_days_introduction(Console& console) {
    put_text(console, Target::screen, vespra_texts::kHolyDaysOpening, true);
    show_lines(console, vespra_texts::kSkyMethodLines);
    show_lines(console, vespra_texts::kChronologyLines);
    put_text(console, Target::screen, vespra_texts::kHolyDaysEntryLine, true);
}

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
    if (!ask_printing_question(console, run, kPrintingPrompt)) return;
    put_title_line(console, Target::printer, 32, "VORELLA HOLY DAYS", 70, "ver 7.0");
    end_line(console, Target::printer);
    const std::string reply = ask_introduction_question(console, kIntroductionPrompt);
    if (is_letter_reply(reply, 'Y')) print_holy_days_introduction(console);
}

// The ordinal ending of a Jubilee count, chosen by its last digit alone
// (so 11 reads "11st" and 12 "12nd", as the calendar has always printed them).
std::string_view ordinal_suffix(double count) {
    const double last_digit = count - 10 * std::floor(count / 10);
    if (last_digit == 1) return "st";
    if (last_digit == 2) return "nd";
    if (last_digit == 3) return "rd";
    return "th";
}

}  // namespace

std::string sabbath_jubilee_line(double year_after_creation) {
    const double jubilee = (year_after_creation - 1) / kJubileeCycle;
    const double within_jubilee = jubilee - std::floor(jubilee);              // [0, 1)
    const double within_sabbath = within_jubilee * kJubileeCycle / kSabbathCycle + 0.001;
    if (within_jubilee <= 0) {
        if (jubilee == 0) return "This is a special 'Jubilee' Year.";
        return "This is the" + number_text(jubilee) + std::string(ordinal_suffix(jubilee)) + " Jubilee Year";
    }
    if (within_sabbath - std::floor(within_sabbath) <= 0.1) return "This is a Sabbath Year.";
    return {};
}

std::string_view seventh_month_ambiguity_line(Ambiguity ambiguity) {
    switch (ambiguity) {
        case Ambiguity::possibly_earlier: return vespra_texts::kSeventhMonthPossiblyEarlier;
        case Ambiguity::possibly_later: return vespra_texts::kSeventhMonthPossiblyLater;
        case Ambiguity::certain: break;
    }
    return {};
}

void report_seventh_month_feasts(Console& console, PrintRun& run, double lunation, const ReferenceSite& site) {
    const SeventhMonthFeasts feasts = seventh_month_feasts(lunation, site);
    report_evening_table(console, run, feasts.table);
    const EveningTableResult& month = feasts.table.result;
    if (!month.found) return;
    if (const std::string_view line = seventh_month_ambiguity_line(month.ambiguity); !line.empty())
        report_text(console, run, line, true);

    report_feast_line(console, run, "Feast of Trumpets is", feasts.trumpets, true);
    report_feast_line(console, run, "The Day of Atonement is", feasts.atonement, true);
    report_feast_line(console, run, "The Feast of Tabernacles (Ingathering) runs from", feasts.tabernacles_first, true);
    report_feast_line(console, run, "to", feasts.tabernacles_last, true);
    report_feast_line(console, run, "The Great Last Day is", feasts.great_last_day, true);
}

void report_year(Console& console, PrintRun& run, double year, const ReferenceSite& site) {
    clear_screen(console);
    if (is_printing(run, console)) end_line(console, Target::printer);
    report_number(console, run, year);
    report_text(console, run, era_word(year), true);

    const double year_after_creation = year + kCreationYearOffset;
    report_text(console, run, vespra_texts::kYearAfterCreationOpening);
    report_number(console, run, year_after_creation);
    report_text(console, run, vespra_texts::kYearAfterCreationClosing, true);
    if (const std::string line = sabbath_jubilee_line(year_after_creation); !line.empty())
        report_text(console, run, line, true);

    const YearStart start = find_year_start(year, false, site);
    report_year_start(console, run, start);
    // A year beyond the calculation: the table has said so; nothing to list.
    if (!start.found) return;
    report_first_month_feasts(console, run, start, SundayForm::plain);
    report_seventh_month_feasts(console, run, start.lunation, site);
    end_printed_record(console);
}

VespraNext run_holy_days_section(Console& console) {
    PrintRun run;
    enter_holy_days_section(console, run);
    const ReferenceSite site = jerusalem_site();
    for (;;) {
        const std::string reply = ask_text(console, kYearPrompt);
        if (is_letter_reply(reply, 'N')) return VespraNext::listing;
        if (is_letter_reply(reply, 'X')) return return_from_vespra(console);
        if (const auto year = year_from_reply(reply)) report_year(console, run, *year, site);
    }
}

}  // namespace vorella
