#include "nurval.h"

#include <optional>
#include <string>

#include "modern_sky/rise_set.h"
#include "month_dialogue.h"
#include "nurval_texts.h"
#include "place_dialogue.h"
#include "report.h"
#include "rise_set_report.h"

namespace vorella {

namespace {

namespace texts = nurval_texts;

void show_introduction(Console& console) {
    clear_screen(console);
    put_title_line(console, Target::screen, texts::kTitleColumn, texts::kTitle, texts::kVersionColumn,
                   texts::kVersion);
    end_line(console, Target::screen);
    show_lines(console, texts::kIntroduction);
    end_line(console, Target::screen);
}

// The printer title, an empty line and, when asked for, the introduction
// with an empty line after it. Returns the printer lines written.
double print_front_matter(Console& console) {
    put_title_line(console, Target::printer, texts::kPrinterTitleColumn, texts::kTitle,
                   texts::kPrinterVersionColumn, texts::kPrinterVersion);
    end_line(console, Target::printer);
    double lines = 2;
    const std::string reply = ask_introduction_question(console, texts::kIntroductionPrompt);
    if (is_letter_reply(reply, 'Y')) {
        print_lines(console, texts::kIntroduction);
        end_line(console, Target::printer);
        lines += static_cast<double>(std::size(texts::kIntroduction)) + 1;
    }
    return lines;
}

}  // namespace

int run_nurval(Console& console) {
    show_banner_page(console, texts::kTitleColumn, texts::kTitle, texts::kVersionColumn, texts::kVersion);
    show_introduction(console);
    PrintRun run;
    if (ask_printing_question(console, run, texts::kPrintingPrompt)) run.printer_line_count = print_front_matter(console);
    Place place = ask_place(console);

    for (;;) {
        const std::string reply = ask_text(console, kMainPrompt);
        if (is_letter_reply(reply, 'X')) return return_to_menu(console) ? 0 : 1;
        if (is_letter_reply(reply, 'N')) {
            place = ask_place(console);
            continue;
        }
        const std::optional<int> year = modern_year_of(console, reply);
        if (!year) continue;
        const int month = ask_month(console);
        const modern_sky::RiseSetMonth table = modern_sky::rise_set_month(place.sky_site, *year, month);
        report_page(console, run, rise_set_report_lines(place, table), texts::kPrinterTitleColumn, texts::kTitle);
    }
}

}  // namespace vorella
