#include "zethro.h"

#include <cmath>
#include <optional>
#include <string>

#include "numbers.h"
#include "range_listing.h"
#include "report.h"
#include "year_report.h"
#include "zethro_texts.h"

namespace vorella {

namespace {

namespace texts = zethro_texts;

// The introduction and the printing question, whose answer holds for the
// whole run.
void show_introduction(Console& console, PrintRun& run) {
    clear_screen(console);
    put_title_line(console, Target::screen, texts::kTitleColumn, texts::kTitle, texts::kVersionColumn,
                   texts::kScreenVersion);
    show_lines(console, texts::kIntroduction);
    put_text(console, Target::screen, texts::kEntryLine, true);
    if (!ask_printing_question(console, run, texts::kPrintingPrompt)) return;
    put_title_line(console, Target::printer, texts::kTitleColumn, texts::kTitle, texts::kVersionColumn,
                   texts::kPrinterVersion);
    end_line(console, Target::printer);
    run.printer_line_count = texts::kPageTitleLines;
    const std::string reply = ask_introduction_question(console, texts::kIntroductionPrompt);
    if (is_letter_reply(reply, 'Y')) {
        print_lines(console, texts::kIntroduction);
        print_lines(console, texts::kPrintedClosing);
        print_lines(console, kMakerContactLines);
        run.printer_line_count += static_cast<double>(std::size(texts::kIntroduction) + std::size(texts::kPrintedClosing) +
                                                      std::size(kMakerContactLines));
    }
    flush_output(console);
}

// A whole year within the years the program shows, written as a whole
// number ("1e3" and "2026.0" are none); nothing for anything else.
std::optional<double> year_of(const std::string& reply) {
    const std::optional<double> value = whole_year_value(reply);
    if (!value || std::fabs(*value) > texts::kYearLimit) return std::nullopt;
    return *value;
}

// Asks until the reply is a year, or X when `may_leave`; an empty reply
// asks again at once, any other reply after saying what is wanted.
// Returns nothing for X.
std::optional<double> ask_range_year(Console& console, std::string_view prompt, bool may_leave) {
    for (;;) {
        const std::string reply = ask_text(console, prompt);
        if (may_leave && is_letter_reply(reply, 'X')) return std::nullopt;
        if (const auto year = year_of(reply)) return year;
        if (!reply.empty()) put_text(console, Target::screen, texts::kRangeYearError, true);
    }
}

// The two range prompts and the listing; X at the first goes back.
void run_range(Console& console, PrintRun& run) {
    for (;;) {
        const std::optional<double> first = ask_range_year(console, texts::kFirstYearPrompt, true);
        if (!first) return;
        const std::optional<double> last = ask_range_year(console, texts::kLastYearPrompt, false);
        if (*last < *first) {
            put_text(console, Target::screen, texts::kLastBeforeFirstError, true);
            continue;
        }
        report_range_listing(console, run, *first, *last);
        return;
    }
}

}  // namespace

int run_zethro(Console& console) {
    show_banner_page(console, texts::kBannerTitleColumn, texts::kTitle, texts::kBannerVersionColumn,
                     texts::kBannerVersion);
    PrintRun run;
    show_introduction(console, run);
    for (;;) {
        const std::string reply = ask_text(console, texts::kYearPrompt);
        if (is_letter_reply(reply, 'X')) return return_to_menu(console, MenuSpelling::upper_case) ? 0 : 1;
        if (is_letter_reply(reply, 'R')) {
            run_range(console, run);
        } else if (const auto year = year_of(reply)) {
            report_year_comparison(console, run, *year);
        } else if (!reply.empty()) {
            put_text(console, Target::screen, texts::kYearPromptError, true);
        }
    }
}

}  // namespace vorella
