/*
 * Shows the start screen once, asks for a section by letter, and then runs sections in a loop
 * until one of them reports that the program is over. A section does not start the other one
 * itself: it returns a VespraNext value, and the loop in run_vespra acts on it, so moving back and
 * forth does not deepen the call stack. Leaving with X goes through return_from_vespra, whose two
 * results become the exit statuses 0 and 1.
 */
#include "vespra.h"

#include "report.h"
#include "sections.h"
#include "vespra_texts.h"

namespace vorella {

namespace {

// Title, maker's lines and the introduction of both sections.
void show_start_screen(Console& console) {
    clear_screen(console);
    put_title_line(console, Target::screen, 30, "VORELLA CALENDAR", 60, "Ver. 7.0");
    end_line(console, Target::screen);
    put_banner_middle_lines(console, Target::screen);
    end_line(console, Target::screen);
    end_line(console, Target::screen);
    show_lines(console, vespra_texts::kProgramIntroduction);
    end_line(console, Target::screen);
}

VespraNext choose_section(Console& console) {
    // A reply that matches none of the three letters brings the whole question again; the returns
    // are the only way out.
    for (;;) {
        put_text(console, Target::screen,
                 "Enter H to use Vorella Holy Days program, N for a listing of Newmoons or", true);
        const std::string reply = ask_text(console, "X to exit: ");
        if (is_letter_reply(reply, 'H')) return VespraNext::holy_days;
        if (is_letter_reply(reply, 'N')) return VespraNext::listing;
        if (is_letter_reply(reply, 'X')) return return_from_vespra(console);
    }
}

}  // namespace

VespraNext return_from_vespra(Console& console) {
    return return_to_menu(console) ? VespraNext::program_started : VespraNext::start_failed;
}

int run_vespra(Console& console) {
    show_start_screen(console);
    VespraNext next = choose_section(console);
    // The sections hand over to each other as often as the user likes.
    for (;;) {
        // The two section values replace next and go round again; the two final values leave the
        // function, so nothing has to stand after the loop.
        switch (next) {
            case VespraNext::holy_days: next = run_holy_days_section(console); break;
            case VespraNext::listing: next = run_listing_section(console); break;
            case VespraNext::program_started: return 0;
            case VespraNext::start_failed: return 1;
        }
    }
}

}  // namespace vorella
