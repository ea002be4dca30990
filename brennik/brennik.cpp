#include "brennik.h"

#include <optional>
#include <string>

#include "brennik_texts.h"
#include "flood_report.h"
#include "flood_year.h"
#include "numbers.h"
#include "report.h"

namespace vorella {

namespace {

namespace texts = brennik_texts;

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

// Asks until the reply is a whole year or X; an empty reply asks again at
// once, any other after saying what is wanted. Nothing for X.
std::optional<double> ask_year(Console& console, std::string_view prompt) {
    for (;;) {
        const std::string reply = ask_text(console, prompt);
        if (is_letter_reply(reply, 'X')) return std::nullopt;
        if (const auto year = whole_year_value(reply)) return *year + 0;  // "-0" is year 0, without its sign
        if (!reply.empty()) put_text(console, Target::screen, texts::kYearError, true);
    }
}

// The text chosen by its letter: H, G or S.
std::optional<Chronology> chronology_of(const std::string& reply) {
    if (is_letter_reply(reply, 'H')) return Chronology::hebrew;
    if (is_letter_reply(reply, 'G')) return Chronology::septuagint;
    if (is_letter_reply(reply, 'S')) return Chronology::samaritan;
    return std::nullopt;
}

}  // namespace

int run_brennik(Console& console) {
    show_banner_page(console, texts::kBannerTitleColumn, texts::kTitle, texts::kBannerVersionColumn,
                     texts::kBannerVersion);
    PrintRun run;
    show_introduction_page(console, run, kIntroductionPage);
    for (;;) {
        put_text(console, Target::screen, texts::kChoiceLine, true);
        const std::string reply = ask_text(console, texts::kChoicePrompt);
        if (is_letter_reply(reply, 'X')) return return_to_menu(console, MenuSpelling::upper_case) ? 0 : 1;
        if (const auto chronology = chronology_of(reply)) {
            report_flood_year(console, run, flood_year_after_creation(*chronology), chronology);
        } else if (is_letter_reply(reply, 'A')) {
            if (const auto year = ask_year(console, texts::kYearAfterCreationPrompt))
                report_flood_year(console, run, *year, std::nullopt);
        } else if (is_letter_reply(reply, 'C')) {
            if (const auto year = ask_year(console, texts::kCivilYearPrompt))
                report_flood_year(console, run, year_after_creation_of(*year), std::nullopt);
        } else if (!reply.empty()) {
            put_text(console, Target::screen, texts::kChoiceError, true);
        }
    }
}

}  // namespace vorella
