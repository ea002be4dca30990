// The report channel and the dialogue steps every program shares.
//
// Results go to the screen and, when the run's printing choice is on, to
// the printer as well; each has its own column. Prompts, replies and error
// messages go to the screen only.
#pragma once

#include <string>
#include <string_view>

#include "console.h"

namespace vorella {

// Zone starts of tables written as zone items.
inline constexpr int kZoneStarts[] = {1, 15, 29, 43, 57, 71};

// --- writing to one target -------------------------------------------------

void put_text(Console& console, Target target, std::string_view text, bool line_end = false);
void put_number(Console& console, Target target, double value, bool line_end = false);
void end_line(Console& console, Target target);
// Puts the next character at `column`; past it, continues at that column of the next line.
void move_to_column(Console& console, Target target, int column);
// Writes the text, then moves to the next zone start (or ends the line from column 71 on).
void put_zone_item(Console& console, Target target, std::string_view text);

// --- writing a result line: screen, then printer when printing -------------

void report_text(Console& console, std::string_view text, bool line_end = false);
void report_number(Console& console, double value, bool line_end = false);
void report_end_line(Console& console);
void report_column(Console& console, int column);

// --- screen and keyboard -----------------------------------------------------

void clear_screen(Console& console);
void wait_any_key(Console& console);
// Writes the prompt as given, reads a line, returns it with blanks trimmed.
std::string ask_text(Console& console, std::string_view prompt);
// As ask_text, for a number; an empty reply is 0; anything that is not a
// number as a whole writes "Please enter a number." and asks again.
double ask_number(Console& console, std::string_view prompt);

// Whether a reply is the one-letter answer, in upper or lower case ("X" or "x").
bool answers(std::string_view reply, char upper_case_letter);

// Starts the named program. On success the running program is over: the
// real console never returns, the in-memory one records the name and
// returns true. On failure writes "Cannot start <name>: <reason>" and
// returns false.
bool start_program(Console& console, const std::string& name);

// --- shared dialogue pages ----------------------------------------------------

// A title line: the title at its column and the version word at its own.
void put_title_line(Console& console, Target target, int title_column, std::string_view title,
                    int version_column, std::string_view version);

// The maker's lines in the middle of a banner page.
void put_banner_middle_lines(Console& console, Target target);
// The two contact lines that end several introductions.
inline constexpr std::string_view kMakerContactLines[] = {
    "   Questions and comments are welcome: write to the makers of the Vorella",
    "   Calendar Suite, who also send the accompanying text documents on request.",
};

inline constexpr std::string_view kPressAnyKeyLine = "Press any key to continue...";

// Clear, the title line (the title at its column, and the version word at
// its own when one is given), empty line, maker's lines, empty line,
// "Press any key to continue...", key wait.
void show_banner_page(Console& console, int title_column, std::string_view title, int version_column = 0,
                      std::string_view version = {});

// Asks the printing question until the reply is P, p or empty; sets and
// returns the printing choice. A preface line (MIRETH) is written before
// each asking. A printer that cannot be opened writes
// "Printer not ready: <path>: <reason>" and asks again. With
// empty_line_after_reply (QUINTEL) every reply is followed by an empty
// screen line.
bool ask_printing_question(Console& console, std::string_view prompt,
                           std::string_view preface_line = {}, bool empty_line_after_reply = false);

// Asks until the reply is Y, y, N or n and returns it.
std::string ask_introduction_question(Console& console, std::string_view prompt);

// Writes lines to the printer, one printer line each.
void print_lines(Console& console, const std::string_view* lines, std::size_t count);
template <std::size_t N>
void print_lines(Console& console, const std::string_view (&lines)[N]) {
    print_lines(console, lines, N);
}
// Writes lines to the screen, one screen line each.
void show_lines(Console& console, const std::string_view* lines, std::size_t count);
template <std::size_t N>
void show_lines(Console& console, const std::string_view (&lines)[N]) {
    show_lines(console, lines, N);
}

// --- printer paging --------------------------------------------------------------

// Form-feed way: a printer line holding the form feed alone, the count set
// to 2, the page title at its column and an empty printer line.
void start_page_with_form_feed(Console& console, int title_column, std::string_view title);
// Key-wait way: an empty screen line, "Press any key when next page is ready.",
// the count set to 2, a key wait, the page title at its column on the
// printer and an empty printer line.
void start_page_after_key(Console& console, int title_column, std::string_view title);

}  // namespace vorella
