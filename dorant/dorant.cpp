/*
 * Runs DORANT's dialogue as a loop over steps. The banner, the introduction and the printing
 * question come once, before the loop; the print run and the site made there are then passed on to
 * the sections. A section keeps asking until the user leaves it and returns the next step, on
 * which the loop dispatches. Leaving the main menu tries to start the menu program, and whether
 * that succeeded decides the exit status.
 */
#include "dorant.h"

#include <string>

#include "civil_result.h"
#include "creation_path.h"
#include "dorant_steps.h"
#include "dorant_texts.h"
#include "evening_sky.h"
#include "gregorian_path.h"
#include "numbers.h"
#include "report.h"

namespace vorella {

namespace {

namespace texts = dorant_texts;

void put_screen_title(Console& console) {
    put_title_line(console, Target::screen, texts::kTitleColumn, texts::kTitle, texts::kScreenVersionColumn,
                   texts::kScreenVersion);
}

// Title, empty line, sixteen introduction lines and another empty line: 19 lines stand on the
// screen before the printing question.
void show_introduction(Console& console) {
    clear_screen(console);
    put_screen_title(console);
    end_line(console, Target::screen);
    show_lines(console, texts::kIntroductionLines);
    end_line(console, Target::screen);
}

// The printing question and, when the run is printed, the printer's title
// and the printed introduction on request.
void choose_printing(Console& console, PrintRun& run) {
    // A run that is not printed ends here, so the printer gets no title and the question about a
    // printed introduction is not asked.
    if (!ask_printing_question(console, run, texts::kPrintingPrompt)) return;
    put_title_line(console, Target::printer, texts::kTitleColumn, texts::kTitle, texts::kPrinterVersionColumn,
                   texts::kPrinterVersion);
    end_line(console, Target::printer);
    const std::string reply = ask_introduction_question(console, texts::kIntroductionPrompt);
    // The title is already on paper at this point; a reply other than Y leaves it there without
    // the introduction.
    if (is_letter_reply(reply, 'Y')) print_lines(console, texts::kPrintedIntroductionLines);
}

// DORANT names the menu program in lower case.
DorantStep return_from_dorant(Console& console) {
    // A successful start leads to exit status 0 in run_dorant, a failed one to 1.
    return return_to_menu(console, MenuSpelling::lower_case) ? DorantStep::menu_started : DorantStep::start_failed;
}

// A reply that matches none of the four letters gets no message: the loop writes the menu line and
// the prompt again.
DorantStep ask_date_system(Console& console) {
    for (;;) {
        put_text(console, Target::screen, texts::kMenuLine, true);
        const std::string reply = ask_text(console, texts::kMenuPrompt);
        if (is_letter_reply(reply, 'C')) return DorantStep::creation_day;
        if (is_letter_reply(reply, 'G')) return DorantStep::gregorian_day;
        if (is_letter_reply(reply, 'J')) return DorantStep::julian_day;
        if (is_letter_reply(reply, 'X')) return return_from_dorant(console);
    }
}

// Any reply but X is a day number: its leading number, or 0 without one.
DorantStep run_julian_day_path(Console& console, const PrintRun& run) {
    for (;;) {
        const std::string reply = ask_text(console, texts::kJulianDayPrompt);
        // X has to be tested before the reply is read as a number, or it would count as 0 and be
        // reported as day number 0.
        if (is_letter_reply(reply, 'X')) return DorantStep::menu;
        report_civil_result(console, run, "This date is", number_value(reply));
    }
}

}  // namespace

int run_dorant(Console& console) {
    show_banner_page(console, texts::kTitleColumn, texts::kTitle, texts::kScreenVersionColumn, texts::kScreenVersion);
    show_introduction(console);
    // One print run serves the whole program, so the printing choice made here holds in whichever
    // section the user goes to.
    PrintRun run;
    choose_printing(console, run);
    const ReferenceSite site = jerusalem_site();
    report_end_line(console, run);

    DorantStep step = DorantStep::menu;
    for (;;) {
        switch (step) {
            case DorantStep::menu: step = ask_date_system(console); break;
            case DorantStep::julian_day: step = run_julian_day_path(console, run); break;
            case DorantStep::creation_day: step = run_creation_path(console, run, site); break;
            case DorantStep::gregorian_day: step = run_gregorian_path(console, run, site); break;
            // The two final steps return from the function; a break would leave only the switch,
            // and the loop would meet the same step again.
            case DorantStep::menu_started: return 0;
            case DorantStep::start_failed: return 1;
        }
    }
}

}  // namespace vorella
