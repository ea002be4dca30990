/*
 * Runs the suite's main menu from one table, which supplies the lines shown, the replies accepted
 * and what each reply does. A reply either starts a separate executable, runs a section inside
 * this process or ends the menu. A section returns here and the menu is drawn again, while a
 * successful program start ends the loop.
 */
#include "sorpel.h"

#include <string>
#include <string_view>

#include "lumbra.h"
#include "quintel.h"
#include "report.h"
#include "sorpel_texts.h"

namespace vorella {

namespace {

namespace texts = sorpel_texts;

// Each action needs its own case in run_sorpel: an entry whose action has none would only bring
// the prompt back.
enum class MenuAction { start, lumbra, quintel, exit };

struct MenuEntry {
    std::string_view choice;     // the exact text typed
    std::string_view list_line;  // empty: not shown
    MenuAction action;
    // Empty for the other actions, which never read it.
    std::string_view program;    // executable started by MenuAction::start
};

// The entries in the order the replies are matched.
constexpr MenuEntry kMenuEntries[] = {
    {"1", "1  DORANT     Converts dates between Gregorian and Vorella Calendars.", MenuAction::start, "DORANT.EXE"},
    {"2", "2  WYSTER     Calculates the visibility of New Moon at different localities.", MenuAction::start,
     "WYSTER.EXE"},
    {"3", "3  MIRETH     Calculates the time of the Creation and of the Jordan Crossing.", MenuAction::start,
     "MIRETH.EXE"},
    {"4", "4  BRENNIK    Calculates the time of the Great Flood.", MenuAction::start, "BRENNIK.EXE"},
    {"5", "5  VESPRA     Calculates the Annual Holy Days for year and start of each month.", MenuAction::start,
     "VESPRA.EXE"},
    {"6", "6  PELLAN     Calculates the real time of the crucifixion.", MenuAction::start, "PELLAN.EXE"},
    {"7", "7  LUMBRA     Calculates the time of the astronomical moon phases.", MenuAction::lumbra, {}},
    {"8", "8  OSKEL      Calculates 'corrected' Radiocarbon Dates.", MenuAction::start, "OSKEL.EXE"},
    {"9", "9  NURVAL     Calculates the rising and setting times of the sun and moon.", MenuAction::start,
     "NURVAL.EXE"},
    {"10", "10 QUINTEL    Calculates the dates of 'Good Friday' and 'Easter Sunday'", MenuAction::quintel, {}},
    {"11", "11 ZETHRO     Calculates Holy Days using modern Jewish calendar system.", MenuAction::start,
     "ZETHRO.COM"},
    {"X", "X  EXIT TO SYSTEM", MenuAction::exit, {}},
    {"x", {}, MenuAction::exit, {}},
    {"Q", {}, MenuAction::exit, {}},
    {"q", {}, MenuAction::exit, {}},
};

void show_menu(Console& console) {
    clear_screen(console);
    move_to_column(console, Target::screen, texts::kMenuTitleColumn);
    put_text(console, Target::screen, texts::kMenuTitle, true);
    show_lines(console, texts::kMenuIntroduction);
    for (const MenuEntry& entry : kMenuEntries) {
        // The entries without a line are further spellings of the exit reply, accepted but not
        // listed.
        if (!entry.list_line.empty()) put_text(console, Target::screen, entry.list_line, true);
    }
}

// Asks until a reply is exactly one of the choices; the prompt alone is
// asked again, below the last reply.
const MenuEntry& ask_choice(Console& console) {
    for (;;) {
        move_to_column(console, Target::screen, texts::kChoicePromptColumn);
        const std::string reply = ask_text(console, texts::kChoicePrompt);
        for (const MenuEntry& entry : kMenuEntries) {
            // The whole reply must match, so "10" is not taken for "1". The entry returned lies in
            // the constant table and stays valid after the reply is gone.
            if (reply == entry.choice) return entry;
        }
    }
}

}  // namespace

int run_sorpel(Console& console) {
    for (;;) {
        show_menu(console);
        // A break inside the switch leaves only the switch, so this flag is what ends the prompt
        // loop. It stays false after a failed start, because show_menu clears the screen and would
        // wipe out the message.
        for (bool redraw = false; !redraw;) {
            const MenuEntry& entry = ask_choice(console);
            switch (entry.action) {
                case MenuAction::start:
                    if (start_program(console, std::string(entry.program))) return 0;
                    break;  // its "Cannot start" line is written: the prompt again
                case MenuAction::lumbra:
                    run_lumbra(console);
                    // The section has cleared the menu from the screen, so it must be drawn again
                    // before the next prompt.
                    redraw = true;
                    break;
                case MenuAction::quintel:
                    run_quintel(console);
                    redraw = true;
                    break;
                case MenuAction::exit:
                    return 0;
            }
        }
    }
}

}  // namespace vorella
