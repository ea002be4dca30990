/*
 * Shows MIRETH's start pages and then moves between its two sections. Each section returns where
 * to go next, and the loop follows until another program was started or could not be, which gives
 * exit status 0 or 1. Both sections run through the same function and differ in the section table
 * passed to it.
 */
#include "mireth.h"

#include "mireth_texts.h"
#include "report.h"
#include "search.h"

namespace vorella {

namespace {

constexpr int kProgramTitleColumn = 12;
// Title and version are one text here, with the gap between them made of spaces, so a longer title
// needs fewer spaces to keep the version in place.
constexpr std::string_view kProgramTitle = "MIRETH                                                     ver. 7.0";

void show_introduction_page(Console& console) {
    clear_screen(console);
    move_to_column(console, Target::screen, kProgramTitleColumn);
    put_text(console, Target::screen, kProgramTitle, true);
    end_line(console, Target::screen);
    show_lines(console, mireth_texts::kProgramIntroduction);
    end_line(console, Target::screen);
}

// Other replies get no message; both lines of the question are simply written again.
MirethNext choose_section(Console& console) {
    for (;;) {
        put_text(console, Target::screen, "Enter C to use Creation Date program, J to use Jordan Crossing or", true);
        const std::string reply = ask_text(console, "X to exit. ");
        if (is_letter_reply(reply, 'C')) return MirethNext::creation;
        if (is_letter_reply(reply, 'J')) return MirethNext::jordan;
        if (is_letter_reply(reply, 'X')) return return_from_mireth(console);
    }
}

}  // namespace

int run_mireth(Console& console) {
    show_banner_page(console, kProgramTitleColumn, kProgramTitle);
    show_introduction_page(console);
    // Lives outside the loop so that the reply about the printed introduction outlasts a section:
    // one entered without printing does not ask anew and finds the earlier reply.
    MirethState state;
    MirethNext next = choose_section(console);
    // The sections hand over to each other as often as the user likes.
    for (;;) {
        switch (next) {
            case MirethNext::creation: next = run_section(console, kCreationSection, state); break;
            case MirethNext::jordan: next = run_section(console, kJordanSection, state); break;
            case MirethNext::program_started: return 0;
            case MirethNext::start_failed: return 1;
        }
    }
}

}  // namespace vorella
