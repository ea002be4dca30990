#include "wyster.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "crescent_month.h"
#include "crescent_report.h"
#include "numbers.h"
#include "month_dialogue.h"
#include "place_dialogue.h"
#include "report.h"
#include "wyster_texts.h"

namespace vorella {

namespace {

namespace texts = wyster_texts;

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

int run_wyster(Console& console) {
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
        report_page(console, run, crescent_report_lines(compute_crescent_month(place, *year, month)),
                    texts::kPrinterTitleColumn, texts::kTitle);
    }
}

}  // namespace vorella
