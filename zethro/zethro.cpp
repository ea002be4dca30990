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
const IntroductionPage kIntroductionPage = {
    .title_column = texts::kTitleColumn,
    .title = texts::kTitle,
    .version_column = texts::kVersionColumn,
    .screen_version = texts::kScreenVersion,
    .printer_version = texts::kPrinterVersion,
    .introduction = texts::kIntroduction,
    .entry_line = kAstronomicalYearsEntryLine,
    .printed_closing = kAstronomicalYearsPrintedLines,
    .printing_prompt = texts::kPrintingPrompt,
    .introduction_prompt = texts::kIntroductionPrompt,
};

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
    show_introduction_page(console, run, kIntroductionPage);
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
